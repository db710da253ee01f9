#pragma once
#include <QString>

// The program's last-error record. Platform calls never throw: a failed call returns an
// empty or false result and leaves its number and text here for code that reports errors.
namespace Err {

int number();
QString description();
void set(int number, const QString& description);
void clear();

}  // namespace Err
