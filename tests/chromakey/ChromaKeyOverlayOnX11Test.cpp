// An overlay coming on the chroma-key board, over none and over the one before, read back from the
// X server every 10 ms with busy processes on every core; the key colour taken away by a keyer
// outside the program, or by the window itself (cut to what is not the key colour, the program's
// capture window beneath showing the desktop through). The stadium sees the board as it stood until the new overlay is
// filled and its entrance in sight, then the new overlay whole: never its page bare (the key
// colour alone, before its entrance), never an older picture of it, and, keyed, never the key
// colour nor the new overlay cut to the shape of the one before.
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <iostream>

#include "ChromaKeyFixture.h"
#include "ScreenLook.h"
#include "boards/windows/BoardServices.h"
#include "chromakey/frmBoardSC.h"
#include "foundation/modMain.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/IChromaKey.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

// (A namespace of its own: the file is built into a unity batch with the others.)
namespace overlayon {

using screenlook::Look;

// The board rectangle of the fixture, seen as a grid of 40 x 20 points.
const QRect kKeyedBoard(900, 80, 800, 450);
const QColor kKeyColour(255, 0, 255);
const QColor kBeneath(90, 90, 90);  // the desktop beneath the board
const QColor kNameBox(255, 255, 255);

// The compact scoreboard: a yellow bar in the part of its page the board shows, the key colour
// elsewhere.
QString keyedScoreboardPage() {
  return QStringLiteral(
      "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
      "body{margin:0;background:#f0f;width:100vw;height:100vh;overflow:hidden}"
      "#s{position:absolute;left:10%;top:3%;width:80%;height:12%;background:#c8c800}</style></head>"
      "<body><div id='s'></div></body></html>");
}

// An overlay page: the key colour with a panel of one colour at its place (in per cent of the
// board), whose name box, once filled, is a white block. The panel comes in by an entrance that
// moves nothing (keyed, a move leaves an edge behind for a step of the key mask), a while after
// the page is let go (enterMs); its parser is held a while, as a busy machine holds it.
QString keyedOverlayPage(const char* slot, const QColor& colour, const QRect& place, int holdMs = 300,
                         int enterMs = 150) {
  return QString(
             "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
             "body{margin:0;background:#f0f;width:100vw;height:100vh;overflow:hidden}"
             "#p{position:absolute;left:%1%;top:%2%;width:%3%;height:%4%;background:%5}"
             "#n{position:absolute;left:10%;top:30%;width:80%;height:40%;background:#fff;color:#fff}"
             "#n:empty{display:none}</style>"
             "<script src='js/jquery.min.js' charset='UTF-8'></script>"
             "<script src='js/velocity.js' charset='UTF-8'></script></head><body>"
             "<div id='p'><div name='%6' id='n'></div></div>"
             "<script src='kx_enter.js' charset='UTF-8'></script>"
             "<script>$(function(){kxInKeyed('#p',{opacity:[1,1]},%8,100);});"
             "var t=Date.now();while(Date.now()-t<%7){}</script></body></html>")
      .arg(place.x())
      .arg(place.y())
      .arg(place.width())
      .arg(place.height())
      .arg(colour.name(), QString::fromLatin1(slot))
      .arg(holdMs)
      .arg(enterMs);
}

// The board's look every 10 ms while the object lives, with the time of each.
class BoardRecording {
 public:
  // steady gives what of a look must stand still (all of it when not given).
  explicit BoardRecording(std::function<Look(const Look&)> steady = {}) : steady_(std::move(steady)) {
    clock_.start();
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    look();
    timer_.start();
  }
  QList<Look> looks;

  // The last look has stood for ms, ten looks at least, counted from the look since (an index
  // into looks: what the X server shows can change a few looks after the program's step).
  bool stillFor(int ms, int since = 0) const {
    if (looks.size() <= since) return false;
    int first = int(looks.size()) - 1;
    while (first > since && screenlook::same(steady(looks[first - 1]), steady(looks.last()))) --first;
    return looks.size() - first >= 10 && times_.last() - times_[first] >= ms;
  }
  Look steady(const Look& look) const { return steady_ ? steady_(look) : look; }
  qint64 time(int look) const { return times_[look]; }

 private:
  void look() {
    const Look now = screenlook::lookNow(kKeyedBoard, 40, 20);
    if (now.isEmpty()) return;
    looks << now;
    times_ << clock_.elapsed();
  }
  std::function<Look(const Look&)> steady_;
  QElapsedTimer clock_;
  QTimer timer_;
  QList<qint64> times_;
};

struct KeyedOverlay {
  const char* name;
  const char* builder;
  const char* slot;
  QColor colour;
  QRect place;
  std::function<void()> start;
  int enterMs = 150;
};

// The program's capture copies this desktop rectangle.
void captureFrom(const QRect& captured) {
  modMain::CaptureLeft = captured.x();
  modMain::CaptureTop = captured.y();
  modMain::CaptureWidth = captured.width();
  modMain::CaptureHeight = captured.height();
}

// The capture window beneath the board, the board keyed by the window over it.
void keyOverTheCapture(frmBoardCK& board) {
  frmBoardSC& capture = frmBoardSC::get();
  capture.FollowBoard();
  capture.StartForm();
  board.CK_ON();
}

// The overlays in turn, each over the one before, each of its own colour and at its own place.
// The substitution's entrance begins later than a page's readiness waits for it, as a busy
// machine may begin it.
void overlaysComeOn(bool keyed) {
  KX_REQUIRE_X11();
  MatchState::set(MatchState::HomeName, "Home");
  IChromaKey& ck = subsystem::get<IChromaKey>();
  const KeyedOverlay overlays[] = {
      {"goal", "BuildChromaKeyGoalPage", "text_player_goal_name_", QColor(0, 0, 200), QRect(5, 30, 40, 60),
       [&] { ck.StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false); }},
      {"card", "BuildChromaKeyCardPage", "text_player_card_name_", QColor(0, 150, 0), QRect(55, 30, 40, 60),
       [&] { ck.StartForm_CKCard("V", "4", "Bo", QString(), "Y", QString(), "*", true); }},
      {"substitution", "BuildChromaKeySubstitutionPage", "text_player_in_name_", QColor(230, 120, 0),
       QRect(5, 72, 90, 24),
       [&] { ck.StartForm_CKSubst("H", "7", "In", "8", "Out", QString(), QString(), QString(), "*", true); }, 2000},
      {"events", "BuildChromaKeyEventsPage", "text_team_home", QColor(0, 192, 192), QRect(25, 28, 50, 40),
       [&] { frmBoardCK::get().StartForm_CKEvent("*"); }},
  };
  auto& builders = BoardServices::services().builders;
  builders["BuildChromaKeyScoreboardPage"] = [](const BoardServices::PageRequest&) { return keyedScoreboardPage(); };
  for (const KeyedOverlay& o : overlays) {
    const QString page = keyedOverlayPage(o.slot, o.colour, o.place, 300, o.enterMs);
    builders[o.builder] = [page](const BoardServices::PageRequest&) { return page; };
  }

  // The desktop beneath the board, drawn before the board comes above it. Keyed, the program's
  // capture window lies beneath the board, showing the desktop captured elsewhere.
  const QRect captured(100, 600, 400, 300);
  const QRect desktopPlace = keyed ? captured : kKeyedBoard;
  QWidget desktop(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  desktop.setAutoFillBackground(true);
  QPalette pal = desktop.palette();
  pal.setColor(QPalette::Window, kBeneath);
  desktop.setPalette(pal);
  desktop.setGeometry(desktopPlace.adjusted(-20, -20, 20, 20));
  desktop.show();
  ASSERT_TRUE(waitUntil([&] { return screenlook::all(screenlook::lookNow(desktopPlace, 40, 20), kBeneath); }, 30000));
  captureFrom(captured);

  ck.StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  ASSERT_TRUE(waitUntil([&] { return b.isOnAir() && !b.isWaitingToShow(); }, 60000));
  if (keyed) keyOverTheCapture(b);
  const QColor background = keyed ? kBeneath : kKeyColour;  // where no page draws
  Look before;
  {
    const BoardRecording settling;
    ASSERT_TRUE(waitUntil([&] { return settling.stillFor(400); }, 20000));
    before = settling.looks.last();
  }
  ASSERT_GT(screenlook::count(before, background), before.size() / 2) << "the board is not over what it should be";
  const x11test::BusyProcesses load(QThread::idealThreadCount());

  QStringList table;
  for (const KeyedOverlay& o : overlays) {
    SCOPED_TRACE(o.name);
    BoardRecording seen;
    o.start();
    ASSERT_TRUE(waitUntil([&] { return b.isOverlayOnAir() && !b.isOverlayWaiting(); }, 60000));
    const int onAir = int(seen.looks.size());
    ASSERT_TRUE(waitUntil([&] { return seen.stillFor(400, onAir); }, 20000)) << "the overlay never stood still";
    const Look after = seen.looks.last();
    // The new overlay stands whole: its panel with its name, the rest of it taken away.
    const auto describe = [&](const Look& l) {
      return QString("%1 panel, %2 name, %3 key colour, %4 desktop points")
          .arg(screenlook::count(l, o.colour))
          .arg(screenlook::count(l, kNameBox))
          .arg(screenlook::count(l, kKeyColour))
          .arg(screenlook::count(l, kBeneath))
          .toStdString();
    };
    EXPECT_GT(screenlook::count(after, o.colour), 20) << describe(after);
    EXPECT_GT(screenlook::count(after, kNameBox), 10) << describe(after);
    EXPECT_GT(screenlook::count(after, background), after.size() / 3) << describe(after);
    if (keyed) EXPECT_EQ(screenlook::count(after, kKeyColour), 0) << describe(after);

    // Every look: the board as it stood, then the new overlay; nothing between, nothing back.
    int asBefore = 0, asAfter = 0, other = 0, back = 0;
    std::string firstOther;
    for (const Look& l : seen.looks) {
      if (screenlook::same(l, before)) {
        ++asBefore;
        back += asAfter > 0;
      } else if (screenlook::same(l, after)) {
        ++asAfter;
      } else if (other++ == 0) {
        firstOther = describe(l);
      }
    }
    table << QString("%1, %2: %3 before, %4 after, %5 other, %6 back")
                 .arg(keyed ? "keyed" : "key colour", o.name)
                 .arg(asBefore).arg(asAfter).arg(other).arg(back);
    EXPECT_TRUE(screenlook::same(seen.looks.first(), before)) << describe(seen.looks.first());
    EXPECT_EQ(other, 0) << "looks neither the board before nor the new overlay, of " << seen.looks.size()
                        << "; the first: " << firstOther;
    EXPECT_EQ(back, 0) << "looks of the board before after the new overlay had shown";
    before = after;
  }
  std::cout << table.join('\n').toStdString() << std::endl;
}

// A desktop rectangle whose picture changes every 30 ms: dark and light grey in turn, far from
// every colour the pages draw.
const QColor kDark(40, 40, 40);
const QColor kLight(170, 170, 170);

class MovingDesktop : public QWidget {
 public:
  explicit MovingDesktop(const QRect& place)
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {
    setAutoFillBackground(true);
    setGeometry(place);
    paintIn(kDark);
    ticks_.setInterval(30);
    QObject::connect(&ticks_, &QTimer::timeout, [this] { paintIn(dark_ ? kLight : kDark); });
    ticks_.start();
  }

 private:
  void paintIn(const QColor& colour) {
    dark_ = colour == kDark;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
  }
  QTimer ticks_;
  bool dark_ = true;
};

bool isCapture(const QColor& c) { return x11test::near(c, kDark, 40) || x11test::near(c, kLight, 40); }

// What of the keyed board stands still over the moving capture: every point of the capture
// counted as one colour.
Look steadyOverCapture(const Look& look) {
  Look steady = look;
  for (QColor& c : steady)
    if (isCapture(c)) c = kBeneath;
  return steady;
}

// Keyed, while the next overlay loads (its page held a while, as on a busy machine), the capture
// beneath keeps moving wherever the key cuts, and the overlay on view stays whole until the next
// stands in its place.
void captureMovesWhileTheNextOverlayLoads() {
  KX_REQUIRE_X11();
  MatchState::set(MatchState::HomeName, "Home");
  IChromaKey& ck = subsystem::get<IChromaKey>();
  auto& builders = BoardServices::services().builders;
  builders["BuildChromaKeyScoreboardPage"] = [](const BoardServices::PageRequest&) { return keyedScoreboardPage(); };
  const QString goal = keyedOverlayPage("text_player_goal_name_", QColor(0, 0, 200), QRect(5, 30, 40, 60));
  builders["BuildChromaKeyGoalPage"] = [goal](const BoardServices::PageRequest&) { return goal; };
  const QString card = keyedOverlayPage("text_player_card_name_", QColor(0, 150, 0), QRect(55, 30, 40, 60), 1500);
  builders["BuildChromaKeyCardPage"] = [card](const BoardServices::PageRequest&) { return card; };

  const QRect captured(100, 600, 400, 300);
  MovingDesktop desktop(captured.adjusted(-20, -20, 20, 20));
  desktop.show();
  ASSERT_TRUE(waitUntil([&] { return screenlook::all(steadyOverCapture(screenlook::lookNow(captured, 40, 20)), kBeneath); }, 30000));
  captureFrom(captured);

  ck.StartBoard("*");
  frmBoardCK& b = frmBoardCK::get();
  ASSERT_TRUE(waitUntil([&] { return b.isOnAir() && !b.isWaitingToShow(); }, 60000));
  keyOverTheCapture(b);
  ck.StartForm_CKGoal("H", "10", "Ann", QString(), QString(), false, QString(), "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return b.isOverlayOnAir() && !b.isOverlayWaiting(); }, 60000));
  Look before;
  {
    const BoardRecording settling(steadyOverCapture);
    ASSERT_TRUE(waitUntil([&] { return settling.stillFor(400); }, 20000)) << "the goal never stood still";
    before = settling.steady(settling.looks.last());
  }
  ASSERT_GT(screenlook::count(before, kBeneath), before.size() / 3) << "the key cuts too little of the board";
  const x11test::BusyProcesses load(QThread::idealThreadCount());

  BoardRecording seen(steadyOverCapture);
  ck.StartForm_CKCard("V", "4", "Bo", QString(), "Y", QString(), "*", true);
  ASSERT_TRUE(waitUntil([&] { return b.isOverlayOnAir() && !b.isOverlayWaiting(); }, 60000));
  const int onAir = int(seen.looks.size());
  ASSERT_TRUE(waitUntil([&] { return seen.stillFor(400, onAir); }, 20000)) << "the card never stood still";
  const Look after = seen.steady(seen.looks.last());

  // The points where the key cuts both before and after: each shows the capture moving on. One
  // picture of it standing for many looks and long (the card's load is longer still) is a frame
  // of it held; a busy machine may hold the capture a few frames, and the looks with it.
  QList<int> cut;
  for (int i = 0; i < before.size(); ++i)
    if (before[i] == kBeneath && after[i] == kBeneath) cut << i;
  ASSERT_GT(cut.size(), before.size() / 4);
  int longestLooks = 0;
  qint64 longestMs = 0;
  for (int i : cut) {
    int from = 0;
    for (int n = 1; n < seen.looks.size(); ++n) {
      if (x11test::near(seen.looks[n][i], seen.looks[from][i], 40)) continue;
      if (seen.time(n) - seen.time(from) > longestMs) {
        longestMs = seen.time(n) - seen.time(from);
        longestLooks = n - from;
      }
      from = n;
    }
  }
  std::cout << onAir << " looks while the card loaded; the capture stood still " << longestMs << " ms ("
            << longestLooks << " looks) at most" << std::endl;
  EXPECT_FALSE(longestMs >= 700 && longestLooks >= 30)
      << "a picture of the capture stood " << longestMs << " ms (" << longestLooks << " looks) while the card loaded";

  // The rest of the board: the goal whole, then the card whole; nothing between, nothing back.
  int asAfter = 0, other = 0, back = 0;
  for (const Look& l : seen.looks) {
    const Look steady = seen.steady(l);
    if (screenlook::same(steady, before))
      back += asAfter > 0;
    else if (screenlook::same(steady, after))
      ++asAfter;
    else
      ++other;
  }
  EXPECT_EQ(other, 0) << "looks neither the goal nor the card, of " << seen.looks.size();
  EXPECT_EQ(back, 0) << "looks of the goal after the card had shown";
  EXPECT_GT(screenlook::count(after, QColor(0, 150, 0)), 20);
  EXPECT_EQ(screenlook::count(after, kKeyColour), 0);
}

}  // namespace overlayon

class ChromaKeyOverlayOnX11Test : public ChromaKeyTest {};

TEST_F(ChromaKeyOverlayOnX11Test, AnOverlayComesOnWholeOverTheKeyColour) { overlayon::overlaysComeOn(false); }
TEST_F(ChromaKeyOverlayOnX11Test, AnOverlayComesOnWholeOnTheKeyedBoard) { overlayon::overlaysComeOn(true); }
TEST_F(ChromaKeyOverlayOnX11Test, TheCaptureKeepsMovingWhileTheNextOverlayLoads) {
  overlayon::captureMovesWhileTheNextOverlayLoads();
}
