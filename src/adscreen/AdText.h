#pragma once
#include <QString>

#include "foundation/modDatabase.h"

// What the ad screen's panels read by name: their captions and their section of the settings.
namespace AdText {
inline QString lang(const char* key) { return modDatabase::LangText(key); }
inline QString section() { return QStringLiteral("BOARD_AD"); }
}  // namespace AdText
