#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// Time for the whole program: the time of day, and a steady count for measuring spans that a
// change of the system time never moves. Tests fix both and move them instead of sleeping.
namespace Clock {

QDateTime now();
QDate date();
QTime time();
// Seconds since midnight with fractions, like the classic Timer function.
double timer();
// Milliseconds of a steady clock (from an arbitrary origin): only differences mean anything.
// It never goes back, whatever happens to the time of day.
qint64 monotonicMs();

// Test seam: freeze the clock at a moment, move it, or let it follow real time again.
// setNow moves only the time of day, as a change of the system time would; advanceMs moves
// both the time of day and the steady count, as time passing does.
void setNow(const QDateTime& moment);
void advanceMs(qint64 ms);
void useRealTime();
bool isFixed();

}  // namespace Clock
