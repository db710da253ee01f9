#pragma once
#include <QPixmap>
#include <QString>

// The small flag pictures of the twelve language columns of TBL_LANG, drawn in code.
namespace Flags {

// The flag of a language column ("EN", "ES", ... "HU"); a grey field for an unknown one.
QPixmap picture(const QString& tag, int width, int height);

}  // namespace Flags
