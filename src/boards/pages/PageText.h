#pragma once
#include <QString>
#include <QStringList>

// The few text and file helpers the page generator needs from the foundation: the leading-number
// rule, rounding, the media kind of a path and the lines of a list file.
namespace pagetext {

// The leading number of a text (blanks ignored); 0 when it has none.
double Val(const QString& text);
// Rounds to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double v);
// 1 video, 2 picture, 3 web page, 0 none, by the extensions of modMain::FileType*.
int GetMediaType(const QString& path, const QString& description);
// The lines of a UTF-16LE list file (CRLF between lines, empty lines kept, nothing after the last
// CRLF); none when the file is missing.
QStringList ReadListLines(const QString& path);

}  // namespace pagetext
