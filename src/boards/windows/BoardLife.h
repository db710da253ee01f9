#pragma once
#include <QString>

class BoardWindow;

// Watches every board on air for life, once a second, while board windows are loaded: the stadium
// must never see a board frozen at an old clock or score. A board is stale when
// - a still of its page stands over it with no page on its way (a reload in place that was refused),
// - the process of its page has ended,
// - its page does not answer within kAnswerMs, or does not show the clock the window wrote to it,
// - its picture on the screen stays the same while the clock it shows moves (the clock in sight on
//   the stadium screen, read from the X server where the window is the one the stadium sees there),
// - it was dropped and still stands on the screen,
// and the stadium has nothing live when the display type's own board is neither on air nor on its
// way (the backdrop's last look alone). A stale board kind's own board is started afresh at once
// (BoardSwitching::RestartBoard: the scoreboard comes in a new window over it, with a page process
// of its own); a stale board over it (an announcement, a list board) is taken off the screen, so
// the live board beneath shows. Each replacement is logged with its cause.
namespace BoardLife {

// Starts the watch (the first board window does; once is enough).
void watch();
// One look at every board, as the watch's timer takes it (tests call it).
void look();

// What the watch found since the program started: how many stale boards, and the last cause.
int staleFound();
QString lastCause();

// How long a page on air may take to answer before it counts as stale.
constexpr int kAnswerMs = 5000;
// The nothing-on-air restart waits this long after the one before it, doubling to a minute while
// the board still does not come (a page that cannot be written is tried again, never in a loop).
constexpr int kRestartGapMs = 5000;

}  // namespace BoardLife
