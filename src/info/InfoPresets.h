#pragma once
#include <QString>
#include <QtGlobal>

#include "platform/Palette.h"

// The eight preset buttons of the info and event panels: their faces, and the mark that stands
// for a line break in a preset's stored text (settings hold one line a value).
namespace InfoPresets {
inline constexpr qint64 kPresetOff = 3289650;
inline constexpr qint64 kPresetOn = Palette::TabGreen;
inline const QString kLineFeedMark = QStringLiteral("\u00A8");
}  // namespace InfoPresets
