#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// Time of day for the whole program. Tests fix it and move it instead of sleeping.
namespace Clock {

QDateTime now();
QDate date();
QTime time();
// Seconds since midnight with fractions, like the classic Timer function.
double timer();

// Test seam: freeze the clock at a moment, move it, or let it follow real time again.
void setNow(const QDateTime& moment);
void advanceMs(qint64 ms);
void useRealTime();
bool isFixed();

}  // namespace Clock
