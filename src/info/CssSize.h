#pragma once
#include <QString>

// A size as the operator types it for a style declaration: a number, optionally followed by a
// unit ("12", "5.5vh", "120%"). The typed unit is kept.
namespace CssSize {

// The size as it is stored ("5.5vh"), or "" with why set when the text is no size.
QString parse(const QString& typed, QString* why = nullptr);

}  // namespace CssSize
