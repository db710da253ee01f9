// An overlay taken off the chroma-key board (the panel's TV-logo cross starts the scoreboard
// again, and a start of the scoreboard takes the overlay off), read back from the X server every
// 10 ms with busy processes on every core: the compact scoreboard above the overlay stays as it
// was, filled and live; it is never black, never without its texts, and its entrance is not
// played again.
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>

#include "ChromaKeyFixture.h"
#include "ScreenLook.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/IChromaKey.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

using screenlook::Look;
using screenlook::same;

// The compact scoreboard: the board's top fifth, seen as a grid of 40 x 6 points.
const QRect kScoreboard(900, 80, 800, 90);
Look lookNow() { return screenlook::lookNow(kScoreboard, 40, 6); }

bool black(const Look& look) { return screenlook::all(look, Qt::black); }
bool magentaOnly(const Look& look) { return screenlook::all(look, QColor(255, 0, 255)); }

}  // namespace

class ChromaKeyOverlayOffX11Test : public ChromaKeyTest {};

TEST_F(ChromaKeyOverlayOffX11Test, TakingAnOverlayOffLeavesTheScoreboardAboveItFilledAndLive) {
  KX_REQUIRE_X11();
  using MatchState::set;
  set(MatchState::Clock, "12:34");
  set(MatchState::HomeShortName, "HOM");
  set(MatchState::GuestShortName, "GST");
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  set(MatchState::ShowClock, "0");
  set(MatchState::ShowAdded, "0");
  IChromaKey& ck = subsystem::get<IChromaKey>();
  frmCPBoardCK* panel = frmCPBoardCK::get();
  panel->LoadFormDefaults();
  ck.StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  ASSERT_TRUE(waitUntil([&] { return b.isOnAir() && !b.isWaitingToShow(); }, 60000));

  // The scoreboard settled (its entrance over, its pictures in): the same look for a second and a
  // half, not the key colour alone. (Two looks 10 ms apart are often one frame of the X server:
  // taken so, mid-entrance, a red card drawn a moment later counted as a look without its data.)
  Look settled;
  QElapsedTimer unchanged;
  ASSERT_TRUE(waitUntil([&] {
    const Look now = lookNow();
    if (!same(now, settled) || magentaOnly(now) || black(now)) unchanged.start();
    settled = now;
    return unchanged.elapsed() >= 1500;
  }, 30000)) << "the scoreboard never settled";
  const x11test::BusyProcesses load(QThread::idealThreadCount());

  const std::pair<const char*, std::function<void()>> overlays[] = {
      {"goal", [&] { ck.StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false); }},
      {"card", [&] { ck.StartForm_CKCard("V", "4", "Bo", QString(), "Y", QString(), "*", true); }},
      {"substitution",
       [&] { ck.StartForm_CKSubst("H", "7", "In", "8", "Out", QString(), QString(), QString(), "*", true); }},
      {"events", [&] { b.StartForm_CKEvent("*"); }},
  };
  for (const auto& [kind, start] : overlays) {
    SCOPED_TRACE(kind);
    start();
    ASSERT_TRUE(waitUntil([&] { return b.isOverlayOnAir() && !b.isOverlayWaiting(); }, 60000));

    // Taken off by the panel's cross; the scoreboard's look every 10 ms until well past the
    // time of its entrance.
    int filled = 0, blackFrames = 0, other = 0;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const Look now = lookNow();
      if (same(now, settled)) ++filled;
      else if (black(now)) ++blackFrames;
      else ++other;
    });
    watch.start();
    panel->ai_windows0_Click();
    ASSERT_TRUE(waitUntil([&] { return b.pIE_1->isHidden() && b.isOnAir() && !b.isWaitingToShow(); }, 60000));
    const int after = filled + blackFrames + other;
    ASSERT_TRUE(waitUntil([&] { return filled + blackFrames + other > after + 80; }, 30000));
    watch.stop();
    EXPECT_EQ(blackFrames, 0);
    EXPECT_EQ(other, 0) << "looks without its data or in its entrance, of " << filled + blackFrames + other;
  }

  // And the scoreboard is live: the next value of the clock reaches it.
  set(MatchState::Clock, "45:00");
  EXPECT_TRUE(waitUntil([&] { return b.wb->innerHTMLByName("text_chronometer") == "45:00"; }, 10000));
}
