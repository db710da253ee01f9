#pragma once
#include <QString>

namespace platform {

// The leading number of a text: blanks (spaces, tabs, line ends) anywhere are ignored, then an
// optional sign, digits, a point, digits and an exponent (e or d); a text without a leading number
// gives 0 ("12abc" -> 12, " 1 2" -> 12, "-3.5e2x" -> -350). The database's VAL() and the
// program's number reading both use it; it lives here, apart from the database layer, so that a
// program without a database reads numbers the same way.
double leadingNumber(const QString& text);

}  // namespace platform
