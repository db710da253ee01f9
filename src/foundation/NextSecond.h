#pragma once

#include <QtGlobal>
#include <functional>

class QObject;

// A page's start holds the GUI thread for a while (the engine makes the page, and for a view's
// first page its renderer: on a busy machine a second and more), and nothing of the boards on air
// is drawn meanwhile. Begun just before a second of the running match clock, that second never
// reaches the stadium screen. So while the clock counts seconds, such work waits until a new
// second has gone to the boards and been drawn, and has until the next one.
namespace NextSecond {

// The match clock runs and counts seconds (the shoot-out's clock is the time of day, which
// changes once a minute: nothing waits for it).
bool Counting();

// Runs work at once while the clock counts no seconds; otherwise just after the boards have drawn
// the next second sent in time, or after kMostWaitMs at most (the clock may stop meanwhile, or its
// seconds come late). Work whose context has gone is dropped.
void Then(QObject* context, std::function<void()> work);

// The match panel has sent the boards a new second, lateMs after its whole second: the work that
// waits runs once the boards have drawn it (after a late one the next comes too soon).
void Sent(qint64 lateMs);

inline constexpr int kDrawMs = 40;
inline constexpr int kMostWaitMs = 2100;
inline constexpr int kLateMs = 250;

}  // namespace NextSecond
