#pragma once
#include <QString>
#include <QtGlobal>

// The conversions and pattern match of the classic Basic runtime that the program's files,
// settings and pages rely on. Failures never throw: they set Err and give a safe value.
namespace vb {

// The leading number of a text as platform::leadingNumber reads it (blanks skipped anywhere, an optional sign,
// digits with one ".", an exponent E or D), and besides &H / &O for hexadecimal and octal.
// Reading stops at the first other character; no number gives 0.
// "5.5vh" -> 5.5, " 1 2" -> 12, "abc" -> 0, "&HFF" -> 255.
double Val(const QString& text);

// A number as the program writes it into settings, fields and pages: up to 15 significant
// digits, "." as the point, no trailing zeros (5 -> "5", 2.5 -> "2.5").
QString NumberText(double value);

// Rounds to the nearest whole number, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Whole-number conversions as stored values take them: rounded half to even; a value outside
// the type's range sets Err 6 (Overflow), gives 0 and *ok false.
bool InIntegerRange(double value);  // 16-bit: -32768..32767
qint16 CInt(double value, bool* ok = nullptr);
qint32 CLng(double value, bool* ok = nullptr);
// The sum of two 16-bit values wraps around instead of failing.
qint16 AddIntegers(qint16 a, qint16 b);

// Wildcard match, exact letter case: "*" any run (also none), "?" one character, "#" one
// digit, "[abc]" / "[a-z]" one of a list, "[!abc]" one not in it. Other characters match
// themselves. A pattern with an unclosed "[" matches nothing.
bool Like(const QString& text, const QString& pattern);

}  // namespace vb
