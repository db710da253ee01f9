// Every change of board kind, read back from the X server every 10 ms while busy processes load
// every core: the stadium sees the board of the kind before, whole, until the new kind's board is
// loaded, filled and ready, then the new one. Each frame is classed: the kind before or after as
// it looks settled (filled), black, the desktop, or anything else (a page without its data, or
// half drawn). Every ordered pair of kinds, three times, from the panel's buttons and from the
// phone: without a window manager, then under openbox, on one program start, and under openbox
// with a compositor (picom, with the tests' own settings and as it comes, with its own defaults)
// on another. One wide X screen: the stadium output right of the operator's monitor, the board
// where the main window's normal placement would stand: the program's own windows never show on it.
// With an ad list (a clip, a picture, then a page) started at each arrival on the ad screen, the
// ad screen it leaves is its board only with its scoreboard filled and its media area showing one
// of the list's items (the change of kind ends the list: the ad screen comes back without it).
// Arrivals by the phone's start_playlist_ad_screen, which brings the ad screen with its list, must
// show no frame of the list's clip over the board before. The clock runs throughout: across every
// change the stadium sees each of its seconds once, in order; and while the list goes round on the
// ad screen, its page loaded and shown.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstring>
#include <iostream>
#include <xcb/xcb.h>

#include "boards/windows/BoardLife.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/PageReveal.h"
#include "boards/windows/StadiumBackdrop.h"
#include "boards/windows/frmBoard.h"
#include "adscreen/frmBoardAd.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/modStartup.h"
#include "controls/frmGuard.h"
#include "design/frmCPSettings.h"
#include "foundation/interfaces/ISettings.h"
#include "boards/windows/frmBoardGoal.h"
#include "design/frmCP_S_Design.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/WindowStyle.h"
#include "platform/capture/CaptureRegionOverlay.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/capture/WindowPicker.h"
#include "platform/capture/X11Windows.h"
#include "platform/database/Database.h"
#include "remote/RemoteServer.h"
#include "foundation/interfaces/IAdScreen.h"
#include "support/PlaylistFiles.h"
#include "support/StallWatch.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"
#include "tour/ProgramFixture.h"

namespace {

// Where the main window's normal placement on the 3840 x 1080 screen would stand (3277, 628).
const QRect kBoard(3440, 800, 320, 180);
const QColor kDesktop(90, 90, 90);
const QString kPin = QStringLiteral("530217");

// A page of one colour per kind whose name box, once filled, is a white bar near its top (the
// part of the page the chroma-key board shows). Its clock, once filled, is drawn as a strip of 16
// cells along its top edge, above the looks' points: a cyan cell at each end and the clock's
// seconds in 14 bits between them (magenta 1, black 0), drawn in the frame its text changes in.
// Its parser is held a while, as a busy machine's.
QString kindPage(const QColor& colour) {
  return QString("<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
                 "body{margin:0;background:%1;width:100vw;height:100vh;overflow:hidden}"
                 "#n{position:absolute;left:20%;top:4%;width:60%;height:10%;background:#fff;color:#fff}"
                 "#n:empty{display:none}#t{display:none}"
                 "#c{position:fixed;left:0;top:0;width:100%;height:4px;display:none}#c i{flex:1}</style></head><body>"
                 "<div name='text_team_home' id='n'></div><div name='text_chronometer' id='t'></div><div id='c'></div>"
                 "<script>(function(){var t=document.getElementById('t'),c=document.getElementById('c');"
                 "function draw(){var m=/(\\d+):(\\d\\d)/.exec(t.textContent);if(!m){c.style.display='none';return;}"
                 "var v=Number(m[1])*60+Number(m[2]),h='<i style=\"background:#0ff\"></i>';"
                 "for(var i=13;i>=0;i--)h+='<i style=\"background:'+((v>>i)&1?'#f0f':'#000')+'\"></i>';"
                 "c.innerHTML=h+'<i style=\"background:#0ff\"></i>';c.style.display='flex';}"
                 "new MutationObserver(draw).observe(t,{childList:true,characterData:true,subtree:true});draw();})();"
                 "var t=Date.now();while(Date.now()-t<300){}</script></body></html>")
      .arg(colour.name());
}

// Where the boards' pages stand in the board rectangle (the whole of it; the ad screen's
// scoreboard segment once it is known): the clock is read along the top of each.
QList<QRect>& clockPlaces() {
  static QList<QRect> places{QRect(QPoint(0, 0), kBoard.size())};
  return places;
}

// The clock a picture shows (its seconds), or -1 where no page shows one whole.
int clockIn(const QImage& shot) {
  for (const QRect& place : clockPlaces()) {
    int value = 0;
    bool whole = true;
    for (int i = 0; i < 16 && whole; ++i) {
      const QColor c = shot.pixelColor(place.x() + (2 * i + 1) * place.width() / 32, place.y() + 2);
      if (i == 0 || i == 15) whole = x11test::near(c, QColor(0, 255, 255), 40);
      else if (x11test::near(c, QColor(255, 0, 255), 40)) value = 2 * value + 1;
      else if (x11test::near(c, Qt::black, 40)) value = 2 * value;
      else whole = false;
    }
    if (whole) return value;
  }
  return -1;
}

QColor kindColour(int kind) {
  switch (kind) {
    case 1: return QColor(0, 0, 200);    // the ad screen's scoreboard segment
    case 2: return QColor(200, 200, 0);  // the chroma-key board's compact scoreboard
    case 3: return QColor(0, 150, 0);    // sponsor slider
    default: return QColor(200, 0, 0);   // standard
  }
}

const char* kindName(int kind) {
  static const char* const names[] = {"St", "Ad", "CK", "Sp"};
  return names[kind];
}

// One look at the board rectangle: a grid of 16 x 16 points, and whether any of its pixels is
// white (the ad screen shows the name box only as a thin strip, between the points).
struct Look {
  QList<QColor> points;
  bool white = false;
  int clock = -1;  // the seconds of the clock it shows (clockIn)
  qint64 atMs = 0;  // when it was taken
  qint64 queuedMs = 0;  // how long the thread that took it had waited for a CPU by then
  QList<qint64> makersQueuedMs;  // and each of the screen's makers (screenMakers)
  bool isEmpty() const { return points.isEmpty(); }
};

// The processes besides the program that make what the screen shows: the X server, and the
// compositor while one runs (whose picture of the windows is the screen's). Read at each look.
std::vector<qint64>& screenMakers() {
  static std::vector<qint64> pids;
  return pids;
}

Look lookAt(const QImage& shot) {
  static QElapsedTimer since;
  if (!since.isValid()) since.start();
  Look look;
  look.atMs = since.elapsed();
  look.queuedMs = StallWatch::queuedNs() / 1'000'000;
  for (qint64 pid : screenMakers()) look.makersQueuedMs << StallWatch::queuedNs(pid) / 1'000'000;
  if (shot.isNull()) return look;
  look.clock = clockIn(shot);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      look.points << shot.pixelColor((2 * x + 1) * shot.width() / 32, (2 * y + 1) * shot.height() / 32);
  const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height() && !look.white; ++y)
    for (int x = 0; x < rgb.width() && !look.white; ++x)
      look.white = x11test::near(QColor(rgb.pixel(x, y)), Qt::white, 40);
  return look;
}

bool holdsWhite(const Look& look) { return look.white; }

// The ad list's items, each of one colour: a clip, a picture, then a page (a web item the ad
// screen loads while the clock runs on its scoreboard).
const QColor kAdClip(0, 192, 192);
const QColor kAdPicture(230, 120, 0);
const QColor kAdPage(0, 170, 102);  // a web page's (testclips::page)

// Where a look's points stand against the ad screen's board: in the media area (clip, picture,
// page or black), or in the scoreboard segment unlike its settled look.
struct AdPoints {
  int clip = 0, picture = 0, page = 0, bars = 0, inMedia = 0, boardOff = 0;
  QString firstOff;
};

// The ad screen with its list: every point of the scoreboard segment as the settled ad screen
// shows it (filled), and the media area wholly one of the list's items; the banner strips, which
// rotate, count for nothing. Points within two pixels of a segment's edge count for neither.
struct AdBoardLook {
  Look settled;
  QRect board, media;
  AdPoints count(const Look& look) const;
  bool shows(const Look& look) const;
  // What a look showed where the ad screen's board is judged (a failure's message).
  QString describe(const Look& look) const;
};

bool same(const Look& a, const Look& b) {
  if (a.points.size() != b.points.size() || a.white != b.white) return false;
  for (int i = 0; i < a.points.size(); ++i)
    if (!x11test::near(a.points[i], b.points[i], 40)) return false;
  return true;
}

// How a look differs from another: the points off, the first of them.
QString differences(const Look& look, const Look& other) {
  if (look.points.size() != other.points.size()) return " (no reference)";
  int off = 0;
  QString first;
  for (int i = 0; i < look.points.size(); ++i)
    if (!x11test::near(look.points[i], other.points[i], 40) && off++ == 0)
      first = QString(" first at %1: %2 for %3").arg(i).arg(look.points[i].name(), other.points[i].name());
  return QString(" %1 points off%2%3").arg(off).arg(first, look.white == other.white ? "" : ", white differs");
}

// Some of the look's points are of the colour (each kind's page shows its own, on no other kind's board).
bool holds(const Look& look, const QColor& colour) {
  return std::any_of(look.points.begin(), look.points.end(), [&](const QColor& c) { return x11test::near(c, colour, 40); });
}

bool all(const Look& look, const QColor& colour) {
  if (look.isEmpty()) return false;
  for (const QColor& c : look.points)
    if (!x11test::near(c, colour, 40)) return false;
  return true;
}

AdPoints AdBoardLook::count(const Look& look) const {
  AdPoints n;
  for (int i = 0; i < look.points.size() && i < settled.points.size(); ++i) {
    const QPoint at((2 * (i % 16) + 1) * kBoard.width() / 32, (2 * (i / 16) + 1) * kBoard.height() / 32);
    if (media.adjusted(2, 2, -2, -2).contains(at)) {
      ++n.inMedia;
      n.clip += x11test::near(look.points[i], kAdClip, 40);
      n.picture += x11test::near(look.points[i], kAdPicture, 40);
      n.page += x11test::near(look.points[i], kAdPage, 40);
      n.bars += x11test::near(look.points[i], Qt::black, 40);
    } else if (board.adjusted(2, 2, -2, -2).contains(at) && !x11test::near(look.points[i], settled.points[i], 40)) {
      if (n.boardOff++ == 0) n.firstOff = QString(" (first %1 for %2)").arg(look.points[i].name(), settled.points[i].name());
    }
  }
  return n;
}

bool AdBoardLook::shows(const Look& look) const {
  if (look.points.size() != settled.points.size() || !look.white) return false;
  const AdPoints n = count(look);
  // (A picture of other proportions is fitted into the area, between black bars.)
  return n.boardOff == 0 && n.inMedia > 0 &&
         (n.clip == n.inMedia || n.page == n.inMedia || (n.picture + n.bars == n.inMedia && n.picture > n.inMedia / 2));
}

QString AdBoardLook::describe(const Look& look) const {
  if (look.points.size() != settled.points.size()) return QStringLiteral("no picture");
  const AdPoints n = count(look);
  return QString("media area %1 points: %2 clip, %3 picture, %4 page, %5 black; scoreboard %6 points off%7; %8white")
      .arg(n.inMedia).arg(n.clip).arg(n.picture).arg(n.page).arg(n.bars).arg(n.boardOff).arg(n.firstOff, look.white ? "" : "no ");
}

// The list's clip in the ad screen's media area while the board before (its kind's colour) stands
// around it: the clip's window came up before the ad screen's board.
bool clipOverBoard(const Look& look, int before, const AdBoardLook& ad) {
  if (look.points.size() != ad.settled.points.size()) return false;
  const AdPoints n = ad.count(look);
  if (n.inMedia == 0 || n.clip < n.inMedia / 2) return false;
  int beforeOutside = 0;
  for (int i = 0; i < look.points.size(); ++i) {
    const QPoint at((2 * (i % 16) + 1) * kBoard.width() / 32, (2 * (i / 16) + 1) * kBoard.height() / 32);
    if (!ad.media.adjusted(-2, -2, 2, 2).contains(at) && x11test::near(look.points[i], kindColour(before), 40)) ++beforeOutside;
  }
  return beforeOutside > 0;
}

// What manages the board windows on the test's display.
enum class Manager { NoWindowManager, Openbox, OpenboxAndCompositor, OpenboxAndCompositorAsItComes, OpenboxAndCompositorFading };

const char* managerName(Manager setup) {
  switch (setup) {
    case Manager::NoWindowManager: return "no window manager";
    case Manager::Openbox: return "openbox";
    case Manager::OpenboxAndCompositor: return "openbox + picom";
    case Manager::OpenboxAndCompositorFading: return "openbox + picom fading";
    default: return "openbox + picom as it comes";
  }
}

bool composited(Manager setup) {
  return setup == Manager::OpenboxAndCompositor || setup == Manager::OpenboxAndCompositorAsItComes ||
         setup == Manager::OpenboxAndCompositorFading;
}

x11test::Compositor::Look compositorLook(Manager setup) {
  if (setup == Manager::OpenboxAndCompositorAsItComes) return x11test::Compositor::Look::AsItComes;
  if (setup == Manager::OpenboxAndCompositorFading) return x11test::Compositor::Look::Fading;
  return x11test::Compositor::Look::Plain;
}

// How a round's changes are made: the panel's buttons, the phone's clicks, the phone's clicks with
// (the ad screen's arrivals with an ad list) its start_playlist_ad_screen, which brings the ad
// screen with its list, or the panel's path by the phone wherever the phone can (it has no
// chroma-key board: the panel makes the changes to and from it).
enum class Hand { Panel, Phone, PhoneList, PhoneWhereItCan };

// The hand that makes one change of a round (with an ad list or without): the phone's list start
// only for an arrival at the ad screen.
Hand handOf(Hand round, int from, int to, bool withAdList) {
  if (round == Hand::PhoneWhereItCan && (from == 2 || to == 2)) return Hand::Panel;
  if (round == Hand::PhoneWhereItCan || round == Hand::PhoneList) return withAdList && to == 1 ? Hand::PhoneList : Hand::Phone;
  return round;
}

const char* handName(Hand hand) {
  switch (hand) {
    case Hand::Panel: return "panel";
    case Hand::Phone: return "phone";
    case Hand::PhoneList: return "phone's list start";
    default: return "phone where it can";
  }
}

// What follows a round, under its setup, with each kind's settled look.
using Then = std::function<void(Manager, QHash<int, Look>&)>;

// One round of a recording: every change of its path under a setup, by a hand; then what follows
// it, if anything.
struct Round {
  Manager setup;
  Hand hand;
  Then then = {};
};

// A look a compositor that fades shows while one board fades into the next: every point between
// its colour in the one and in the other. A fade with the desktop or black is none.
bool fadeBetween(const Look& look, const Look& a, const Look& b) {
  if (look.points.size() != a.points.size() || look.points.size() != b.points.size()) return false;
  for (int i = 0; i < look.points.size(); ++i) {
    const QColor &p = look.points[i], &from = a.points[i], &to = b.points[i];
    const int d[3] = {to.red() - from.red(), to.green() - from.green(), to.blue() - from.blue()};
    const int q[3] = {p.red() - from.red(), p.green() - from.green(), p.blue() - from.blue()};
    const double length = double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2];
    const double t = length == 0 ? 0 : qBound(0.0, (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / length, 1.0);
    for (int c = 0; c < 3; ++c)
      if (std::abs(q[c] - t * d[c]) > 40) return false;
  }
  return true;
}

// What the stadium saw during one change.
struct Count {
  int filled = 0, faded = 0, black = 0, desktop = 0, other = 0, clipOverBefore = 0;
  QString firstOther;
  // The clock's seconds the stadium never saw, and the seconds it saw again after a later one.
  int skipped = 0, doubled = 0, clockRead = 0;
  // Seconds that passed while the recorder itself took no look for a second or more because it
  // waited for a CPU (a busy machine's turns of other processes; the program's own thread did not
  // stand still): whether the stadium showed them is not known.
  int unrecorded = 0;
  // Looks of a board without its clock, and seconds the stadium saw for longer than 1.4 s (the
  // clock stood still: a second is in sight for one second, a look taken every 10 ms beside it).
  int emptyClock = 0, held = 0, stoodStill = 0;
  qint64 longestMs = 0;  // the longest any second stood in sight
  qint64 longestGapMs = 0;  // the longest time between two looks (the program's own thread held)
  QString clockSteps;  // the seconds seen in order, when one was skipped or seen again
  QString jumps;  // each second seen after a jump, and the looks around it
};

// A second in sight for longer than this is counted as held (a figure); one in sight for longer
// than a stand-still's bound fails the recording. A busy machine adds to how late a second comes in
// sight (a look every 10 ms came up to 650 ms late here while the ad screen's window and player
// were made), and the second after it may come on time: a second stood up to 2.2 s so, once in
// some 400 changes, without the board standing still (the old code's stand-stills reached 2.8 s).
constexpr qint64 kMostSecondMs = 1400;
constexpr qint64 kStandStillMs = 2500;

// The longest any of the screen's makers (the program's own thread, which takes the looks, the X
// server, a compositor) waited for a CPU between two looks.
qint64 mostWaited(const Look& from, const Look& to) {
  qint64 most = to.queuedMs - from.queuedMs;
  // (A compositor started or ended between them is left out.)
  if (from.makersQueuedMs.size() == to.makersQueuedMs.size())
    for (int m = 0; m < from.makersQueuedMs.size(); ++m) most = std::max(most, to.makersQueuedMs[m] - from.makersQueuedMs[m]);
  return most;
}

// Counts how the clock stepped over the looks of a change: each second once, in order, none in
// sight for much longer than a second. (A second seen first and last are cut by the change's
// ends: only the seconds between are timed.)
void countClock(const QList<Look>& seen, Count& count) {
  QList<int> shown;
  QList<const Look*> first, last;  // each second's first look, and its last
  for (const Look& look : seen) {
    if (&look != &seen.first()) count.longestGapMs = std::max(count.longestGapMs, look.atMs - (&look)[-1].atMs);
    count.clockRead += look.clock >= 0;
    if (look.clock < 0) continue;
    if (shown.isEmpty() || shown.last() != look.clock) {
      shown << look.clock;
      first << &look;
      last << &look;
    }
    last.last() = &look;
  }
  QList<qint64> since;  // when each second shown came in sight
  for (const Look* look : first) since << look->atMs;
  for (int i = 1; i < shown.size(); ++i) {
    // A second may have been in sight between two looks a second or more apart when the recorder
    // waited for a CPU between them; a stand-still of the program's own thread is no excuse.
    const int jumped = shown[i] - shown[i - 1] - 1;
    const qint64 apart = first[i]->atMs - last[i - 1]->atMs;
    const qint64 beforeStood = first[i]->atMs - first[i - 1]->atMs, waited = mostWaited(*first[i - 1], *first[i]);
    const bool starved = apart >= 1000 && apart - (first[i]->queuedMs - last[i - 1]->queuedMs) < 1000;
    if (jumped > 0) (starved ? count.unrecorded : count.skipped) += jumped;
    // (Where the recorder was, said beside the seconds seen: how far apart the looks around a
    // jump were, how long of that the recorder waited for a CPU, and the longest wait of the
    // screen's makers while the second before stood: what the screen shows is the X server's and a
    // compositor's picture of the program's windows, and one kept from a CPU leaves the second
    // before on the screen while the program draws the next.)
    if (jumped > 0)
      count.jumps += QString(" %1:%2 after looks %3 ms apart (%4 ms waiting for a CPU; the screen's makers up to %5 ms of the %6 ms the second before stood)")
                         .arg(shown[i] / 60)
                         .arg(shown[i] % 60, 2, 10, QChar('0'))
                         .arg(apart)
                         .arg(first[i]->queuedMs - last[i - 1]->queuedMs)
                         .arg(waited)
                         .arg(beforeStood);
    if (shown[i] < shown[i - 1]) ++count.doubled;
    if (i >= 2) {
      const qint64 stood = since[i] - since[i - 1];
      count.longestMs = std::max(count.longestMs, stood);
      count.held += stood > kMostSecondMs;
      count.stoodStill += stood > kStandStillMs;
    }
  }
  if (count.skipped || count.unrecorded || count.doubled || count.held)
    for (int second : shown) count.clockSteps += QString(" %1:%2").arg(second / 60).arg(second % 60, 2, 10, QChar('0'));
  if (!count.jumps.isEmpty()) count.clockSteps += ";" + count.jumps;
}

// The seconds skipped, and those the recorder could not tell.
QString skippedSaid(const Count& count) {
  return count.unrecorded ? QString("%1 (and %2 between looks a second apart)").arg(count.skipped).arg(count.unrecorded)
                          : QString::number(count.skipped);
}

// The desktop beneath the boards: one colour, below every window.
std::unique_ptr<QWidget> desktop() {
  auto w = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, kDesktop);
  w->setPalette(pal);
  w->setGeometry(kBoard.adjusted(-20, -20, 20, 20));
  w->show();
  return w;
}

// The kind's board alone is on the screen, shown and filled.
bool settled(int kind) {
  BoardWindow* board = kindBoard(kind);
  if (!board || !board->isOnAir() || board->isWaitingToShow() || modMain::DisplayType != kind) return false;
  for (int other : {0, 1, 2})
    if (kindBoard(other) && kindBoard(other) != board) return false;
  return true;
}

// The kind's own board, filled, the same look for half a second. A compositor shows the screen a
// moment late: on a busy machine its last picture (the kind before) stood still for two looks
// after the new kind had come, and was taken for it.
Look settledLook(int kind) {
  Look look;
  QElapsedTimer unchanged;
  EXPECT_TRUE(waitUntil([&] {
    const Look now = lookAt(platform::ScreenCapture::grabDesktop(kBoard));
    if (!same(now, look) || !holdsWhite(now) || !holds(now, kindColour(kind))) unchanged.start();
    look = now;
    return unchanged.elapsed() >= 500;
  }, 20000)) << kindName(kind) << " never showed its filled board";
  return look;
}

// The mean difference of two pictures per colour channel of a pixel (0 to 255), the first brought
// to the second's size (as the backdrop stretches its look over its window); 255 without both.
double meanDifference(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull()) return 255;
  const QImage x = a.scaled(b.size()).convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 sum = 0;
  for (int row = 0; row < y.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < y.width(); ++col)
      sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) + std::abs(qBlue(p[col]) - qBlue(q[col]));
  }
  return double(sum) / (3.0 * y.width() * y.height());
}

// Runs a function on every Show event of the application's widgets.
class OnShow : public QObject {
 public:
  explicit OnShow(std::function<void(QObject*)> f) : f_(std::move(f)) { qApp->installEventFilter(this); }
  ~OnShow() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) f_(watched);
    return false;
  }

 private:
  std::function<void(QObject*)> f_;
};

}  // namespace

class BoardKindsX11Test : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote(kPin, "100", kBoard));
  }
  void TearDown() override {
    remote::server().Reset();
    ProgramTest::TearDown();
  }

  // The phone's command, answered.
  static bool phone(const QString& value, const QString& command = QStringLiteral("click")) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), remote::server().Sck.LocalPort());
    if (!socket.waitForConnected(5000)) return false;
    socket.write(QStringLiteral("GET /api.html?pin=%1&cmd=%3&value=%2$ HTTP/1.1\r\nHost: stadium\r\n\r\n")
                     .arg(kPin, value, command)
                     .toLatin1());
    return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 20000);
  }

  // Every change of the path, once a round, each round under its setup and by its hand; counts per
  // change, printed as a table. With an ad list, the path is every ordered pair with the ad screen,
  // and the list is started at each arrival. One program start serves every round.
  // Three rounds under the setup: every ordered pair of the panel's four kinds in each, the changes
  // between the phone's three kinds by the phone in the first and the last, by the panel in the
  // second (the phone's click is the panel's button and the phone's answer once the board shows);
  // then what the setup holds beside them.
  static QList<Round> threeRounds(Manager setup, const Then& then) {
    return {{setup, Hand::PhoneWhereItCan}, {setup, Hand::Panel}, {setup, Hand::PhoneWhereItCan, then}};
  }
  // Under a compositor: with the tests' settings, as it comes, with the tests' settings (a round
  // from the panel alone), fading; the last setup (picom fading) ends with fastScoreboardChanges.
  void runComposited() {
    run({{Manager::OpenboxAndCompositor, Hand::PhoneWhereItCan},
         {Manager::OpenboxAndCompositorAsItComes, Hand::PhoneWhereItCan},
         {Manager::OpenboxAndCompositor, Hand::Panel},
         {Manager::OpenboxAndCompositorFading, Hand::PhoneWhereItCan,
          [this](Manager setup, QHash<int, Look>& looks) { fastScoreboardChanges(100, setup, looks); }}},
        false);
  }
  // Every setup in turn: a round of every pair with the ad screen, the phone's arrivals at the ad
  // screen by its list start and its other changes by its clicks, those with the chroma-key board
  // by the panel; then a round by the phone's clicks or by the panel, taking turns.
  // KX_AD_ROUNDS (a figure taken by hand) repeats the setups that many times.
  void runWithAdList() {
    const QList<Manager> each{Manager::NoWindowManager, Manager::Openbox, Manager::OpenboxAndCompositor,
                              Manager::OpenboxAndCompositorAsItComes, Manager::OpenboxAndCompositorFading};
    QList<Round> rounds;
    for (int i = 0; i < qMax(1, qEnvironmentVariableIntValue("KX_AD_ROUNDS")); ++i)
      for (int s = 0; s < each.size(); ++s)
        rounds << Round{each[s], Hand::PhoneWhereItCan} << Round{each[s], s % 2 == 0 ? Hand::Phone : Hand::Panel};
    // (Once, under the compositor with the tests' settings.)
    rounds[5].then = [this](Manager, QHash<int, Look>& looks) { adListRunsRound(looks); };
    run(rounds, true);
  }

  // The ad screen with its list going round (the clip, the picture, the page) while the clock runs
  // on its scoreboard: every look is the ad screen with one of the list's items whole, and the
  // stadium sees each second of the clock once, in order, while the page is made, loaded, shown
  // and left for the clip again.
  void adListRunsRound(QHash<int, Look>& looks) {
    ASSERT_TRUE(looks.contains(1));
    frmCPBoard::get()->zBoard_Click(1);
    ASSERT_TRUE(waitUntil([] { return settled(1); }, 60000));
    AdBoardLook ad;
    ad.settled = looks[1];
    ad.board = frmBoardAd::get().segments().board.rect.toRect();
    ad.media = frmBoardAd::get().segments().media.rect.toRect();
    subsystem::get<IAdScreen>().PlayListSelect(0);
    subsystem::get<IAdScreen>().PlayListStart(0);
    Look last;
    ASSERT_TRUE(waitUntil([&] { return ad.shows(last = lookAt(platform::ScreenCapture::grabDesktop(kBoard))); }, 60000))
        << "the ad list never showed: " << ad.describe(last).toStdString();
    QList<Look> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
    watch.start();
    // Until the page has shown and the clip has come after it, twice round.
    int pages = 0;
    bool onPage = false;
    QList<Look>::size_type looked = 0;
    EXPECT_TRUE(waitUntil([&] {
      for (; looked < seen.size(); ++looked) {
        const AdPoints n = ad.count(seen[looked]);
        const bool page = n.inMedia > 0 && n.page == n.inMedia;
        if (page && !onPage) ++pages;
        if (n.inMedia > 0 && n.clip == n.inMedia) onPage = false;
        else if (page) onPage = true;
      }
      return pages >= 2 && !onPage;
    }, 60000)) << "the list's page shown " << pages << " times";
    watch.stop();
    Count count;
    int bad = 0;
    QString firstBad;
    for (const Look& l : seen)
      if (!ad.shows(l) && bad++ == 0) firstBad = ad.describe(l);
    countClock(seen, count);
    std::cout << "the ad list going round on the ad screen (" << pages << " times its page): " << seen.size() << " looks, " << bad
              << " not the ad screen with one item whole" << (firstBad.isEmpty() ? "" : " (first: " + firstBad.toStdString() + ")")
              << "; clock read in " << count.clockRead << ", " << skippedSaid(count).toStdString() << " skipped, " << count.doubled
              << " seen again, " << count.held << " held over 1.4 s (longest " << count.longestMs << " ms)" << std::endl;
    EXPECT_EQ(bad, 0) << firstBad.toStdString();
    EXPECT_GT(count.clockRead, seen.size() / 2) << "the clock was read in few of the looks";
    EXPECT_EQ(count.skipped, 0) << "seconds of the clock the stadium never saw" << count.clockSteps.toStdString();
    EXPECT_EQ(count.doubled, 0) << "seconds of the clock the stadium saw again" << count.clockSteps.toStdString();
    EXPECT_EQ(count.stoodStill, 0) << "seconds of the clock the stadium saw for longer than 2.5 s" << count.clockSteps.toStdString();
    frmCPBoard::get()->zBoard_Click(0);
    ASSERT_TRUE(waitUntil([] { return settled(0); }, 60000));
  }
  // A phone's command sent without waiting for its answer, which is read as it comes.
  struct PhoneOnItsWay {
    QTcpSocket socket;
    QByteArray reply;
    bool answered() const { return socket.state() == QAbstractSocket::UnconnectedState; }
  };
  // The phone of that address (127.0.0.x: several phones, each with its own double-tap window).
  static std::unique_ptr<PhoneOnItsWay> phoneWithoutWaiting(const QString& value, int address = 1,
                                                             const QString& command = QStringLiteral("click")) {
    auto p = std::make_unique<PhoneOnItsWay>();
    PhoneOnItsWay* phone = p.get();
    phone->socket.bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(address)));
    const QByteArray request =
        QStringLiteral("GET /api.html?pin=%1&cmd=%3&value=%2$ HTTP/1.1\r\nHost: stadium\r\n\r\n").arg(kPin, value, command).toLatin1();
    QObject::connect(&phone->socket, &QTcpSocket::connected, [phone, request] { phone->socket.write(request); });
    QObject::connect(&phone->socket, &QTcpSocket::readyRead, [phone] { phone->reply += phone->socket.readAll(); });
    phone->socket.connectToHost(QStringLiteral("127.0.0.1"), remote::server().Sck.LocalPort());
    return p;
  }

  // Changes between the standard and the sponsor scoreboard from the panel and three phones, 0.15
  // to 0.9 s apart (a phone's at least a second after its last, which the remote control would
  // otherwise refuse), the last one St from a phone, while the clock runs; then ten seconds of the
  // board on air. Every look the stadium sees is either scoreboard, filled and with its clock (or a
  // fade between them); the clock's seconds come once each, in order, none held over 1.4 s; after
  // the last change the standard scoreboard shows, live, and no board had to be replaced as stale.
  // KX_FAST_SEED repeats the run's intervals.
  void fastScoreboardChanges(int changes, Manager setup, QHash<int, Look>& looks) {
    ASSERT_EQ(changes % 2, 0) << "from St, an even count ends on St";
    ASSERT_TRUE(looks.contains(0) && looks.contains(3));
    const quint32 seed = qEnvironmentVariableIsSet("KX_FAST_SEED") ? quint32(qEnvironmentVariableIntValue("KX_FAST_SEED"))
                                                                      : QRandomGenerator::global()->bounded(100000u);
    std::cout << "fast changes under " << managerName(setup) << ", seed " << seed << " (KX_FAST_SEED repeats it)" << std::endl;
    QRandomGenerator random(seed);
    const int staleBefore = BoardLife::staleFound();
    QList<Look> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
    watch.start();
    std::vector<std::unique_ptr<PhoneOnItsWay>> phones;
    QElapsedTimer lastPhone[3];
    const auto phoneFree = [&](int n) { return !lastPhone[n].isValid() || lastPhone[n].elapsed() > 1000; };
    int kind = 0, byPhone = 0;
    for (int i = 1; i <= changes; ++i) {
      kind = kind == 0 ? 3 : 0;
      const bool last = i == changes;
      const int phone = i % 3;
      if (last) waitUntil([&] { return phoneFree(phone); }, 5000);
      if (last || (random.bounded(2) == 0 && phoneFree(phone))) {
        phones.push_back(phoneWithoutWaiting(kind == 0 ? "st" : "sp", 2 + phone));
        lastPhone[phone].start();
        ++byPhone;
      } else {
        frmCPBoard::get()->zBoard_Click(kind);
      }
      // The operator's hand and the phone keep their own pace, whatever the boards do.
      const QDeadlineTimer next(last ? 0 : 150 + int(random.bounded(751u)));
      waitUntil([&] { return next.hasExpired(); }, 2000);
    }
    ASSERT_TRUE(waitUntil([&] { return phones.back()->answered(); }, 60000)) << "the last phone was never answered";
    EXPECT_TRUE(phones.back()->reply.contains("<html>!click</html>")) << phones.back()->reply.constData();
    ASSERT_TRUE(waitUntil([] { return settled(0); }, 60000));
    const qint64 settledAtMs = seen.isEmpty() ? 0 : seen.last().atMs;
    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty() && seen.last().atMs > settledAtMs + 10000; }, 30000));
    watch.stop();

    Count count;
    int afterLast = 0, staleLooks = 0;
    for (const Look& l : seen) {
      const bool after = l.atMs > settledAtMs + 1000;  // (a compositor shows the screen a moment late)
      afterLast += after;
      if (same(l, looks[0]) || same(l, looks[3])) {
        ++count.filled;
        count.emptyClock += l.clock < 0;
        staleLooks += after && !same(l, looks[0]);
      } else if (setup == Manager::OpenboxAndCompositorFading && fadeBetween(l, looks[0], looks[3])) {
        ++count.faded;
        staleLooks += after;
      } else {
        ++count.other;
        staleLooks += after;
      }
    }
    countClock(seen, count);
    const int stale = BoardLife::staleFound() - staleBefore;
    std::cout << changes << " changes (" << byPhone << " from the phone) in " << seen.size() << " looks: " << count.filled
              << " filled, " << count.faded << " faded, " << count.other << " other; clock read in " << count.clockRead << ", "
              << count.skipped << " skipped (" << count.unrecorded << " more between looks a second apart), " << count.doubled << " seen again, " << count.emptyClock << " without it, "
              << count.held << " held over 1.4 s (longest " << count.longestMs << " ms, looks " << count.longestGapMs
              << " ms apart at most); after the last: " << staleLooks << " of " << afterLast
              << " looks not the standard scoreboard; boards replaced as stale: " << stale
              << (stale ? " (last: " + BoardLife::lastCause().toStdString() + ")" : std::string()) << std::endl;
    EXPECT_EQ(count.other, 0) << "looks that were neither scoreboard, filled";
    EXPECT_EQ(count.emptyClock, 0) << "looks of a scoreboard without its clock";
    EXPECT_EQ(count.skipped, 0) << "seconds of the clock the stadium never saw" << count.clockSteps.toStdString();
    EXPECT_EQ(count.doubled, 0) << "seconds of the clock the stadium saw again" << count.clockSteps.toStdString();
    EXPECT_EQ(count.stoodStill, 0) << "seconds of the clock the stadium saw for longer than 2.5 s" << count.clockSteps.toStdString();
    EXPECT_EQ(staleLooks, 0) << "looks of another board than the standard scoreboard after the last change";
    EXPECT_EQ(stale, 0) << "boards found stale: " << BoardLife::lastCause().toStdString();
    ASSERT_NO_FATAL_FAILURE(narrowed(looks[0]));
  }

  // The scoreboard's page cannot be written for a while (a folder in its place) while two phones
  // switch between the standard and the sponsor scoreboard and the ad screen and a third sends
  // scores (which selects the MATCH tab): every look the stadium sees is a board of some kind,
  // filled, never black or the desktop; a switch to a scoreboard is answered as not done, with
  // why; once the page can be written again, the next switch to it comes.
  void unwritableScoreboard(Manager setup, QHash<int, Look>& looks) {
    ASSERT_TRUE(looks.contains(0) && looks.contains(1) && looks.contains(3));
    const QString page = path("kx_common/html/board_st.html");
    QFile::remove(page);
    ASSERT_TRUE(QDir().mkpath(page));
    QList<Look> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
    watch.start();
    // Each phone's command answered; a phone's next one comes once its double-tap window is past
    // (the other phones' commands go meanwhile).
    QHash<int, QElapsedTimer> answeredAt;
    const auto ask = [&answeredAt](const QString& value, int address, const QString& command = QStringLiteral("click")) {
      QElapsedTimer& last = answeredAt[address];
      waitUntil([&] { return !last.isValid() || last.elapsed() > 600; }, 2000);
      const auto p = phoneWithoutWaiting(value, address, command);
      const bool answered = waitUntil([&] { return p->answered(); }, 60000);
      last.start();
      return answered ? p->reply : QByteArray("(no answer)");
    };
    QStringList doneWhileUnwritable, answers;
    int score = 0;
    for (const char* kind : {"st", "sp", "ad", "st", "sp", "ad", "st", "ad", "sp"}) {
      const QByteArray reply = ask(kind, 2 + score % 2);
      answers << QString("%1: %2").arg(kind, QString::fromLatin1(reply.mid(reply.indexOf("<html>"))));
      if (QByteArray(kind) != "ad" && !reply.contains("NOT DONE")) doneWhileUnwritable << kind;
      ask(QString::number(++score), 4, QStringLiteral("set_home_score"));
    }
    QDir(page).removeRecursively();
    const QByteArray again = ask("st", 2);
    EXPECT_TRUE(again.contains("<html>!click</html>")) << again.constData();
    EXPECT_TRUE(waitUntil([] { return settled(0); }, 60000));
    watch.stop();
    int dark = 0, desktopSeen = 0, other = 0;
    for (const Look& l : seen) {
      if (same(l, looks[0]) || same(l, looks[1]) || same(l, looks[3])) continue;
      if (setup == Manager::OpenboxAndCompositorFading &&
          (fadeBetween(l, looks[0], looks[1]) || fadeBetween(l, looks[1], looks[0]) || fadeBetween(l, looks[3], looks[1]) ||
           fadeBetween(l, looks[1], looks[3])))
        continue;
      if (all(l, Qt::black)) ++dark;
      else if (all(l, kDesktop)) ++desktopSeen;
      else ++other;
    }
    std::cout << "the scoreboard's page unwritable: " << seen.size() << " looks, " << dark << " black, " << desktopSeen
              << " desktop, " << other << " other; answers: " << answers.join(" | ").toStdString() << std::endl;
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(desktopSeen, 0);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(doneWhileUnwritable.isEmpty()) << "switches to a scoreboard answered as done: " << doneWhileUnwritable.join(", ").toStdString();
  }

  // The design editor's GOAL preview on the stadium screen, then a phone's score (which selects the
  // MATCH tab and takes the preview off): the scoreboard beneath shows at once, live; the stadium
  // never keeps the preview's last look, with the score before (it stood for seconds, until the
  // scoreboard, hidden under the preview, had loaded again).
  void previewThenPhonesScore(QHash<int, Look>& looks) {
    subsystem::get<ISettings>().ShowDesignEditor(1, BoardServices::services().setting("ST_Scoreboard").toInt());
    frmCP_S_Design* editor = frmCP_S_Design::get();
    int goal = -1;
    for (int i = 0; i < frmCP_S_Design::kBoardButtons; ++i)
      if (frmCP_S_Design::BoardHandle(1, i) == "ST_Goal") goal = i;
    ASSERT_GE(goal, 0);
    editor->zCmd_Click(goal);
    ASSERT_TRUE(waitUntil([] { return frmBoardGoal::isLoaded() && frmBoardGoal::get().isOnAir() && !frmBoardGoal::get().isWaitingToShow(); }, 60000));
    // The preview as the stadium sees it once its entrance is over.
    Look preview;
    QElapsedTimer unchanged;
    ASSERT_TRUE(waitUntil([&] {
      const Look now = lookAt(platform::ScreenCapture::grabDesktop(kBoard));
      if (!same(now, preview)) unchanged.start();
      preview = now;
      return unchanged.elapsed() >= 500;
    }, 30000));
    ASSERT_FALSE(same(preview, looks[0])) << "the preview looks like the scoreboard";
    QList<Look> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
    watch.start();
    ASSERT_TRUE(phone(QStringLiteral("5"), QStringLiteral("set_home_score")));
    const qint64 answeredAtMs = seen.isEmpty() ? 0 : seen.last().atMs;
    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty() && seen.last().atMs > answeredAtMs + 3000; }, 30000));
    watch.stop();
    int stillPreview = 0, scoreboard = 0;
    for (const Look& l : seen) {
      if (l.atMs < answeredAtMs + 300) continue;  // (the X server's picture a moment behind)
      stillPreview += same(l, preview);
      scoreboard += same(l, looks[0]);
    }
    std::cout << "a phone's score over the GOAL preview: " << stillPreview << " looks of the preview after the answer, "
              << scoreboard << " of the scoreboard" << std::endl;
    EXPECT_EQ(stillPreview, 0) << "the stadium kept the preview's look after the phone's score";
    EXPECT_GT(scoreboard, 0);
    frmCP_S_Design::unload();
    ASSERT_TRUE(waitUntil([] { return settled(0); }, 60000));
  }

  // The board's width edited in the settings (320 to 200) with each board kind's own board on air
  // in turn (the standard scoreboard, the ad screen, the chroma-key board, each chosen by the
  // panel's button): the stadium sees the board of the width before, whole, until the new one
  // shows, then the new one beside the desktop; never the two together (the one before, faded out
  // by a compositor beside the new one, stood in sight for a second; the new one, raised before the
  // one before was cut away, stood beside its right part), nor the one before stretched over the
  // new rectangle (the ad screen and the chroma-key board moved to it at once and reloaded there,
  // under a still of their page before). Then back to 320, a figure: the wider board came beside the
  // backdrop's old look stretched over the new rectangle for most of a second.
  void narrowed(const Look& before) {
    for (int kind : {0, 1, 2}) {
      if (kind != 0) {
        frmCPBoard::get()->zBoard_Click(kind);
        ASSERT_TRUE(waitUntil([kind] { return settled(kind); }, 60000)) << kindName(kind);
      }
      int mixed = 0;
      QString first;
      int looks = 0;
      Look narrow;
      ASSERT_NO_FATAL_FAILURE(widthEdited(kind, 200, kind == 0 ? before : settledLook(kind), looks, mixed, first, narrow));
      std::cout << kindName(kind) << ", the width edited: " << looks << " looks, " << mixed
                << " neither the board before nor the new one" << first.toStdString() << std::endl;
      EXPECT_EQ(mixed, 0) << kindName(kind) << ": looks of the two boards together, or of one stretched:" << first.toStdString();
      int widened = 0;
      QString firstWidened;
      Look wide;
      ASSERT_NO_FATAL_FAILURE(widthEdited(kind, kBoard.width(), narrow, looks, widened, firstWidened, wide));
      std::cout << kindName(kind) << ", the width edited back: " << looks << " looks, " << widened
                << " neither the board before nor the new one" << firstWidened.toStdString() << std::endl;
    }
  }

  // The width edited through the settings panel's own field while the kind's board is on air;
  // counts the looks of the board rectangle that were neither the board before nor the one after,
  // the first of them described; after: the board's settled look at the new width.
  void widthEdited(int kind, int width, const Look& before, int& looks, int& mixed, QString& first, Look& after) {
    QList<Look> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
    watch.start();
    frmCPSettings* panel = frmCPSettings::get();
    panel->fgProp->setTextMatrix(frmCPSettings::RowWidth, 1, QString::number(width));
    panel->fgProp->RaiseAfterEdit(frmCPSettings::RowWidth, 1);
    ASSERT_TRUE(waitUntil([kind, width] { return settled(kind) && kindBoard(kind)->width() == width; }, 60000)) << kindName(kind);
    // Well past a compositor's fade (a board resized where it stands is its width at once).
    QElapsedTimer shown;
    shown.start();
    const QList<Look>::size_type shownAt = seen.size();
    ASSERT_TRUE(waitUntil([&] { return shown.elapsed() > 2000 && seen.size() > shownAt + 20; }, 30000));
    watch.stop();
    after = settledLook(kind);
    looks = int(seen.size());
    for (const Look& l : seen)
      if (!same(l, before) && !same(l, after) && mixed++ == 0)
        first = differences(l, before) + " from before;" + differences(l, after) + " from after";
  }

  void run(const QList<Round>& rounds, bool withAdList) {
    KX_REQUIRE_X11();
    // Where the time goes: the start (the program, the first kinds settled), the changes (each until
    // its kind has settled, its looks after that, the rest: a list started, a look taken), and
    // what follows them.
    QElapsedTimer spent;
    spent.start();
    const auto seconds = [](qint64 ms) { return QString::number(ms / 1000.0, 'f', 1) + " s"; };
    // What manages the windows now; a round under another setup starts or ends it between changes.
    std::unique_ptr<x11test::WindowManager> wm;
    std::unique_ptr<x11test::Compositor> compositor;
    Manager managed = Manager::NoWindowManager;
    const auto manageBy = [&](Manager setup) {
      if (setup != managed) compositor.reset();
      screenMakers() = {xvfb::serverPid()};
      managed = setup;
      if (setup == Manager::NoWindowManager) wm.reset();
      if (setup != Manager::NoWindowManager && !wm) {
        wm = std::make_unique<x11test::WindowManager>();
        ASSERT_TRUE(wm->start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
      }
      if (composited(setup) && !compositor) {
        compositor = std::make_unique<x11test::Compositor>();
        ASSERT_TRUE(compositor->start(compositorLook(setup))) << "no compositor: picom is installed by scripts/install-deps.sh";
      }
      if (compositor) screenMakers().push_back(compositor->pid());
    };
    ASSERT_NO_FATAL_FAILURE(manageBy(rounds.first().setup));
    const auto below = desktop();
    if (withAdList) {
      const QString clip = testclips::colourClip(kAdClip.name().replace('#', "0x"), 2, "640x360");
      const QString picture = testclips::picture("ad_picture.png", kAdPicture, 640, 360);
      ASSERT_FALSE(clip.isEmpty()) << "no clip: ffmpeg is installed by scripts/install-deps.sh";
      writeBytes("i_addlist_0.txt", playlistFiles::listBytes(playlistFiles::line(1, clip, "MPEG-4 video", "") +
                                                             playlistFiles::line(2, picture, "PNG image", "2") +
                                                             playlistFiles::line(3, testclips::page("ad_page.html", ""), "HTML document", "2")));
    }
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    ASSERT_TRUE(remote::server().Listening());
    MatchState::set(MatchState::HomeName, "Home");
    MatchState::set(MatchState::HomeShortName, "HOM");
    auto& builders = BoardServices::services().builders;
    builders["BuildScoreboardPage"] = [](const BoardServices::PageRequest&) { return kindPage(kindColour(modMain::DisplayType)); };
    builders["BuildChromaKeyScoreboardPage"] = [](const BoardServices::PageRequest&) { return kindPage(kindColour(2)); };
    const x11test::BusyProcesses load(QThread::idealThreadCount());

    // Every ordered pair: the panel's four kinds, the phone's three (it has no chroma-key board).
    // With the ad list, every ordered pair with the ad screen.
    // Each path starts and ends on the standard scoreboard.
    const auto tourBy = [withAdList](Hand hand) {
      if (hand == Hand::Panel || hand == Hand::PhoneWhereItCan)
        return withAdList ? QList<int>{0, 1, 2, 1, 3, 1, 0} : QList<int>{0, 1, 2, 3, 0, 2, 1, 3, 2, 0, 3, 1, 0};
      return withAdList ? QList<int>{0, 1, 3, 1, 0} : QList<int>{0, 1, 3, 0, 3, 1, 0};
    };
    QElapsedTimer listStarted;
    const auto choose = [&](int kind, Hand hand) {
      if (hand == Hand::Panel) return frmCPBoard::get()->zBoard_Click(kind);
      if (hand == Hand::PhoneList) {
        // The remote control starts a list at most once in 5 s.
        waitUntil([&] { return !listStarted.isValid() || listStarted.elapsed() > 5500; }, 10000);
        ASSERT_TRUE(phone(QStringLiteral("1"), QStringLiteral("start_playlist_ad_screen")));
        listStarted.start();
        return;
      }
      static const char* const values[] = {"st", "ad", "ck", "sp"};
      ASSERT_TRUE(phone(values[kind]));
    };
    // The first kind, settled, with the test's pages; the clock runs from here on.
    frmCPBoard::get()->zBoard_Click(1);
    ASSERT_TRUE(waitUntil([] { return settled(1); }, 60000));
    clockPlaces() = {QRect(QPoint(0, 0), kBoard.size()), frmBoardAd::get().segments().board.rect.toRect()};
    ASSERT_TRUE(phone(QStringLiteral("play"), QStringLiteral("set_chronometer")));
    QHash<int, Look> looks;  // each kind as it looks settled
    // The ad screen's look with its list: the scoreboard segment as the settled ad screen shows it.
    AdBoardLook ad;
    Look lastLook;
    const auto startAdList = [&] {
      subsystem::get<IAdScreen>().PlayListSelect(0);
      subsystem::get<IAdScreen>().PlayListStart(0);
      return waitUntil([&] { return ad.shows(lastLook = lookAt(platform::ScreenCapture::grabDesktop(kBoard))); }, 60000);
    };
    if (withAdList) {
      looks[1] = settledLook(1);
      ad.settled = looks[1];
      ad.board = frmBoardAd::get().segments().board.rect.toRect();
      ad.media = frmBoardAd::get().segments().media.rect.toRect();
      ASSERT_TRUE(startAdList()) << "the ad list never showed on the ad screen: " << ad.describe(lastLook).toStdString();
    }
    frmCPBoard::get()->zBoard_Click(0);
    ASSERT_TRUE(waitUntil([] { return settled(0); }, 60000));
    looks[0] = settledLook(0);
    const qint64 startMs = spent.elapsed();
    qint64 toSettledMs = 0, afterMs = 0, thenMs = 0;
    int changes = 0;

    QStringList table;
    int bad = 0, clipsOverBefore = 0, skipped = 0, doubled = 0, scoreboardSkipped = 0, scoreboardDoubled = 0;
    int emptyClock = 0, held = 0, stoodStill = 0;
    qint64 longestMs = 0;
    const bool oneSetup = std::all_of(rounds.begin(), rounds.end(), [&](const Round& r) { return r.setup == rounds.first().setup; });
    for (const Round& round : rounds) {
      ASSERT_NO_FATAL_FAILURE(manageBy(round.setup));
      const QList<int> tour = tourBy(round.hand);
      for (int i = 1; i < tour.size(); ++i) {
        const int from = tour[i - 1], to = tour[i];
        Count count;
        QList<Look> seen;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
        watch.start();
        QElapsedTimer changing;
        changing.start();
        ++changes;
        const Hand hand = handOf(round.hand, from, to, withAdList);
        choose(to, hand);
        ASSERT_TRUE(waitUntil([&] { return settled(to); }, 60000)) << kindName(from) << " -> " << kindName(to);
        toSettledMs += changing.restart();
        const int shownAt = seen.size();
        ASSERT_TRUE(waitUntil([&] { return seen.size() > shownAt + 30; }, 20000));
        watch.stop();
        afterMs += changing.elapsed();
        if (!looks.contains(to)) looks[to] = settledLook(to);
        // The ad screen left shows its list; the one arrived at has none yet, unless the phone's
        // list start brought it.
        const bool listLeft = withAdList && from == 1;
        // (With the ad list, the phone's list start brings the ad screen with its list.)
        const bool listArrives = hand == Hand::PhoneList;
        // (The look the fade starts from: the last settled look before the change.)
        const Look lastBefore = seen.isEmpty() ? looks[from] : seen.first();
        for (const Look& l : seen) {
          if (listArrives && from != 1 && clipOverBoard(l, from, ad)) ++count.clipOverBefore;
          if ((listLeft ? ad.shows(l) : same(l, looks[from])) || same(l, looks[to]) || (listArrives && ad.shows(l))) {
            ++count.filled;
            count.emptyClock += l.clock < 0;
          } else if (round.setup == Manager::OpenboxAndCompositorFading && fadeBetween(l, lastBefore, looks[to])) ++count.faded;
          else if (all(l, Qt::black)) ++count.black;
          else if (all(l, kDesktop)) ++count.desktop;
          else {
            ++count.other;
            if (count.firstOther.isEmpty())
              count.firstOther = l.isEmpty() ? QString("no picture")
                                             : l.points[136].name() + "/" + l.points[24].name() + ";" + differences(l, looks[from]) +
                                                   " from before;" + differences(l, looks[to]) + " from after";
          }
        }
        countClock(seen, count);
        bad += count.black + count.desktop + count.other;
        clipsOverBefore += count.clipOverBefore;
        emptyClock += count.emptyClock;
        held += count.held;
        stoodStill += count.stoodStill;
        longestMs = std::max(longestMs, count.longestMs);
        // The standard and the sponsor scoreboard are one board kind's window: told apart, as the
        // new page comes in a window of its own over the scoreboard on air.
        const bool betweenScoreboards = (from == 0 || from == 3) && (to == 0 || to == 3);
        (betweenScoreboards ? scoreboardSkipped : skipped) += count.skipped;
        (betweenScoreboards ? scoreboardDoubled : doubled) += count.doubled;
        table << QString("%1%2 -> %3: %4 filled, %5 faded, %6 black, %7 desktop, %8 bare or partial%9%10; clock read in %11, %12 skipped, %13 seen again, %14 without it, %15 held over 1.4 s (longest %16 ms, looks %17 ms apart at most)%18")
                     .arg((oneSetup ? QString() : QString(managerName(round.setup)) + ", ") + handName(hand) + ", ")
                     .arg(kindName(from), kindName(to))
                     .arg(count.filled).arg(count.faded).arg(count.black).arg(count.desktop).arg(count.other)
                     .arg(listArrives ? QString(" (%1 of them the clip over the board before)").arg(count.clipOverBefore) : QString())
                     .arg(count.firstOther.isEmpty() ? QString() : " (first " + count.firstOther + ")")
                     .arg(count.clockRead).arg(skippedSaid(count)).arg(count.doubled).arg(count.emptyClock).arg(count.held).arg(count.longestMs).arg(count.longestGapMs)
                     .arg(count.clockSteps.isEmpty() ? QString() : " (seen:" + count.clockSteps + ")");
        if (listArrives)
          ASSERT_TRUE(waitUntil([&] { return ad.shows(lastLook = lookAt(platform::ScreenCapture::grabDesktop(kBoard))); }, 60000))
              << "the phone's ad list never showed: " << ad.describe(lastLook).toStdString();
        else if (withAdList && to == 1)
          ASSERT_TRUE(startAdList()) << "the ad list never showed again: " << ad.describe(lastLook).toStdString();
      }
      if (round.then) {
        QElapsedTimer following;
        following.start();
        ASSERT_NO_FATAL_FAILURE(round.then(round.setup, looks));
        thenMs += following.elapsed();
      }
    }
    const qint64 roundsMs = spent.elapsed() - startMs - thenMs;
    std::cout << "the time: the start " << seconds(startMs).toStdString() << ", " << changes << " changes "
              << seconds(roundsMs).toStdString() << " (until settled " << seconds(toSettledMs).toStdString() << ", the looks after "
              << seconds(afterMs).toStdString() << "), what follows them " << seconds(thenMs).toStdString() << std::endl;
    std::cout << (oneSetup ? managerName(rounds.first().setup) : "each setup in turn") << (withAdList ? ", ad list" : "") << ":\n"
              << table.join('\n').toStdString() << "\nthe clock across a change between the standard and the sponsor scoreboard (St <-> Sp): "
              << scoreboardSkipped << " skipped, " << scoreboardDoubled << " seen again\nthe clock in every change: " << emptyClock
              << " looks of a board without it, " << held << " seconds held over 1.4 s (longest " << longestMs << " ms)" << std::endl;
    EXPECT_EQ(bad, 0) << "frames that were not a filled board";
    EXPECT_EQ(clipsOverBefore, 0) << "frames of the ad list's clip over the board before the ad screen";
    EXPECT_EQ(skipped, 0) << "seconds of the clock the stadium never saw across a change";
    EXPECT_EQ(doubled, 0) << "seconds of the clock the stadium saw again across a change";
    EXPECT_EQ(scoreboardSkipped, 0) << "seconds of the clock the stadium never saw across a change of the scoreboard";
    EXPECT_EQ(scoreboardDoubled, 0) << "seconds of the clock the stadium saw again across a change of the scoreboard";
    EXPECT_EQ(emptyClock, 0) << "looks of a board without its clock";
    EXPECT_EQ(stoodStill, 0) << "seconds of the clock the stadium saw for longer than 2.5 s";
  }
};

// The operator's own windows beside a board on air, under openbox and picom as it comes, the main
// window where the program puts it: after a restart from what a kill left (its box telling what was
// restored), a notice told while the board runs (a board kind that cannot be shown), the question
// the close button asks, the main window dragged over the board and raised by a click, maximised
// and restored by its button, and put in full screen by the window manager. Every look of the board
// meanwhile is the board's; the boxes and the main window stand beside it, in the operator's sight.
TEST_F(BoardKindsX11Test, TheOperatorsWindowsStayOffTheBoard) {
  KX_REQUIRE_X11();
  x11test::WindowManager wm;
  ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  x11test::Compositor compositor;
  ASSERT_TRUE(compositor.start(x11test::Compositor::Look::AsItComes)) << "no compositor: picom is installed by scripts/install-deps.sh";
  const auto below = desktop();
  const auto start = [&] {
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    // The sponsor slider's page cannot be built: choosing it tells the operator, the board stays.
    BoardServices::services().builders["BuildScoreboardPage"] = [](const BoardServices::PageRequest&) {
      return modMain::DisplayType == 3 ? BoardServices::BuiltPage() : BoardServices::BuiltPage{kindPage(kindColour(0))};
    };
    frmCPBoard::get()->zBoard_Click(1);
    ASSERT_TRUE(waitUntil([] { return settled(1); }, 60000));
    frmCPBoard::get()->zBoard_Click(0);
    ASSERT_TRUE(waitUntil([] { return settled(0); }, 60000));
  };
  ASSERT_NO_FATAL_FAILURE(start());
  MatchState::set(MatchState::HomeName, "Home");
  frmCPBoard::get()->TimerSave_Timer();

  // A kill: nothing ends in order; the program starts again from the file it left.
  const QByteArray leftByAKill = readBytes("kx_open.ini");
  remote::server().Reset();
  MDIMain::unload();
  frmSplash::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  subsystem::forgetAll();
  modStartup::ReleaseSingleCopy();
  db::close();
  writeBytes("kx_open.ini", leftByAKill);
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(waitUntil([] { return Notice::showing().join(" ").contains("did not end in order"); }, 20000))
      << "no box told what the restart brought back";
  const Look board = settledLook(0);

  // Every look of the board from now on, and where each of the operator's windows stood.
  QList<Look> seen;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] { seen << lookAt(platform::ScreenCapture::grabDesktop(kBoard)); });
  watch.start();
  QStringList over;
  const auto beside = [&](const char* what) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !w->property("kxStadiumWindow").toBool() && w != below.get() && w != MDIMain::get() &&
          w->frameGeometry().intersects(kBoard))
        over << QString("%1: %2 at %3,%4 %5x%6").arg(what, w->objectName() + "/" + w->metaObject()->className())
                    .arg(w->frameGeometry().x()).arg(w->frameGeometry().y()).arg(w->frameGeometry().width()).arg(w->frameGeometry().height());
  };
  beside("the restart box");

  // The main window dragged over the board (its box told what the restart brought back) and clicked
  // where it shows beside the board: the board stays above it.
  MDIMain* main = MDIMain::get();
  const QPoint grip = main->ai_move->mapToGlobal(QPoint(40, 8));
  const QPoint by = kBoard.center() - main->frameGeometry().center();
  ASSERT_TRUE(x11test::dragTakenByWindowManager(main->ai_move, grip, by));
  ASSERT_TRUE(waitUntil([&] { return main->frameGeometry().intersects(kBoard); }, 20000));
  const QRect mainRect = main->frameGeometry();
  QPoint clickAt = mainRect.topLeft() + QPoint(10, mainRect.height() / 2);
  if (kBoard.contains(clickAt)) clickAt = mainRect.bottomRight() - QPoint(10, 10);
  ASSERT_FALSE(kBoard.contains(clickAt)) << "the main window shows nowhere beside the board";
  const QList<Look>::size_type clicked = seen.size();
  ASSERT_TRUE(x11test::xdotool({"mousemove", QString::number(clickAt.x()), QString::number(clickAt.y()), "click", "1"}));
  ASSERT_TRUE(waitUntil([&] { return seen.size() > clicked + 50; }, 20000));
  // Over it, the boxes below open over the board unless they are put beside it.

  // A board kind that cannot be shown: a notice, while the board on air stays.
  frmCPBoard::get()->zBoard_Click(3);
  ASSERT_TRUE(waitUntil([] { return Notice::showing().join(" ").contains("could not be shown"); }, 30000));
  ASSERT_TRUE(waitUntil([] { return settled(0); }, 30000));
  beside("the notice");

  // The question the close button asks, answered NO.
  bool asked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(waitUntil([] { return frmGuard::isLoaded() && frmGuard::get()->isVisible(); }, 20000));
    const QList<Look>::size_type from = seen.size();
    waitUntil([&] { return seen.size() > from + 20; }, 20000);
    asked = true;
    beside("the question");
    frmGuard::get()->zCmdNo_Click();
  });
  MDIMain::get()->ai_title_Click(2);
  ASSERT_TRUE(asked);

  // The maximise button, clicked as the operator clicks it: the window fills the operator's part of
  // the desktop beside the board, never the board (openbox keeps a frameless window as large as the
  // screen above every other); a second click puts it back where the operator reaches it, beside
  // the board.
  const auto clickOn = [](const QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    return x11test::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
  };
  const auto sawMore = [&](int looks) {
    const QList<Look>::size_type from = seen.size();
    return waitUntil([&] { return seen.size() > from + looks; }, 20000);
  };
  const auto place = [](const QWidget* w) {
    const QRect r = w->frameGeometry();
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  ASSERT_TRUE(clickOn(main->ai_title[1]));
  ASSERT_TRUE(waitUntil([&] { return main->ai_title[1]->Tag == "1" && main->width() > 1000; }, 20000)) << place(main);
  ASSERT_TRUE(sawMore(50));
  EXPECT_FALSE(main->frameGeometry().intersects(kBoard)) << "maximised over the board: " << place(main);
  EXPECT_GE(main->width(), 3000) << "maximised into less than the operator's part: " << place(main);
  ASSERT_TRUE(clickOn(main->ai_title[1]));
  ASSERT_TRUE(waitUntil([&] { return main->ai_title[1]->Tag == "0" && main->width() < 1000; }, 20000)) << place(main);
  ASSERT_TRUE(sawMore(50));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_FALSE(main->frameGeometry().intersects(kBoard)) << "restored onto the board: " << place(main);
  EXPECT_TRUE(screen.contains(main->frameGeometry())) << "restored off the screen: " << place(main);
  watch.stop();

  // The window manager's own full screen (a key, a pager) becomes the program's maximise beside the
  // board: a window in full screen stands above the stadium's.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_TRUE(x11);
  xcb_connection_t* c = x11->connection();
  const auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
  };
  xcb_client_message_event_t full{};
  full.response_type = XCB_CLIENT_MESSAGE;
  full.format = 32;
  full.window = static_cast<xcb_window_t>(main->winId());
  full.type = atom("_NET_WM_STATE");
  full.data.data32[0] = 1;  // add
  full.data.data32[1] = atom("_NET_WM_STATE_FULLSCREEN");
  full.data.data32[3] = 2;  // asked for by the operator's own tool
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&full));
  xcb_flush(c);
  EXPECT_TRUE(waitUntil([&] {
    return main->ai_title[1]->Tag == "1" && !(main->windowState() & Qt::WindowFullScreen) && main->width() > 1000 &&
           !main->frameGeometry().intersects(kBoard);
  }, 20000)) << "full screen over the board: " << place(main);
  const Look after = settledLook(0);
  EXPECT_TRUE(same(after, board)) << "the board after the full screen:" << differences(after, board).toStdString();

  int off = 0;
  QString first;
  for (const Look& l : seen)
    if (!same(l, board) && off++ == 0) first = differences(l, board);
  std::cout << seen.size() << " looks of the board, " << off << " not the board's" << first.toStdString() << std::endl;
  EXPECT_EQ(off, 0) << "looks of the board with something else over it:" << first.toStdString();
  EXPECT_TRUE(over.isEmpty()) << over.join("\n").toStdString();
}

// On two monitors at several scalings of Qt's (an entry each: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS
// for the stadium's monitor or for the operator's), the board on the second: the board and its
// backdrop stand at the board rectangle in the X screen's pixels, and the program reads the screen
// where it reads it: the backdrop's look as it comes (the desktop there) and after the board has
// come (the board), the still a page's curtain takes, the capture rectangle drawn on the overlay,
// and the window the picker is dropped on.
TEST_F(BoardKindsX11Test, OnScaledMonitorsTheStadiumIsReadWhereItStands) {
  KX_REQUIRE_X11();
  ASSERT_GE(QGuiApplication::screens().size(), 2)
      << "run by its CTest entries, on two monitors of Xorg's dummy driver (installed by scripts/install-deps.sh)";
  const QScreen* stadium = QGuiApplication::screenAt(platform::logicalFromDesktop(kBoard).center().toPoint());
  ASSERT_TRUE(stadium);
  std::cout << "the board's monitor at " << stadium->devicePixelRatio() << ", the operator's at "
            << QGuiApplication::primaryScreen()->devicePixelRatio() << std::endl;

  // The desktop at the board rectangle before the first board: four colours.
  x11test::PatternWindow desktopThere(kBoard);
  ASSERT_TRUE(x11test::showAndWaitDrawn(desktopThere));
  const QImage before = platform::x11::readDesktop(kBoard);
  QImage firstLook;
  const OnShow backdropShown([&](QObject* shown) {
    if (auto* backdrop = dynamic_cast<StadiumBackdrop*>(shown)) firstLook = backdrop->look();
  });
  // (The screen is read here as the X server has it, by the test's own reading, not the program's.)
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  BoardWindow* board = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    board = kindBoard(0);
    return board && board->isOnAir() && !board->isWaitingToShow();
  }, 60000)) << "the scoreboard never came on";
  StadiumBackdrop* backdrop = StadiumBackdrop::instance();
  ASSERT_TRUE(backdrop);
  const auto text = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString(); };
  EXPECT_EQ(text(platform::desktopRectOf(board)), text(kBoard)) << "the board window";
  EXPECT_EQ(text(platform::desktopRectOf(backdrop)), text(kBoard)) << "the backdrop";
  double afterTheBoard = 255;
  const bool holdsTheBoard = waitUntil([&] {
    afterTheBoard = meanDifference(backdrop->look(), platform::x11::readDesktop(kBoard));
    return afterTheBoard < 4;
  }, 20000);
  const double atItsStart = meanDifference(firstLook, before);
  std::cout << "the backdrop's look against the screen: as it came " << atItsStart << ", after the board " << afterTheBoard << std::endl;
  EXPECT_LT(atItsStart, 4) << "the backdrop came with another part of the screen than the board rectangle";
  EXPECT_TRUE(holdsTheBoard) << "the backdrop's look is not the board on the screen: mean difference " << afterTheBoard;

  // A curtain over the right half of a window on the stadium's monitor takes that half of the screen.
  const QRect beside(2000, 100, 320, 180);
  x11test::PatternWindow window(beside);
  ASSERT_TRUE(x11test::showAndWaitDrawn(window));
  auto* frame = new QWidget(&window);
  frame->setGeometry(window.width() / 2, 0, window.width() - window.width() / 2, window.height());
  auto* curtain = new PageCurtain(frame);
  ASSERT_TRUE(curtain->coverWithWhatIsSeen());
  const QImage still = curtain->pixmap().toImage();
  const QRect rightHalf(beside.x() + beside.width() / 2, beside.y(), beside.width() / 2, beside.height());
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(x11test::near(x11test::quadrantPixel(still, still.rect(), i), x11test::PatternWindow::quadrantColour(i < 2 ? 1 : 3)))
        << "quadrant " << i << " of the curtain's still: " << x11test::quadrantPixel(still, still.rect(), i).name().toStdString();
  EXPECT_LT(meanDifference(still, platform::x11::readDesktop(rightHalf)), 4);
  window.hide();

  // The capture rectangle drawn on the overlay, on the stadium's monitor beside the board.
  QPointer<platform::CaptureRegionOverlay> overlay = new platform::CaptureRegionOverlay;
  QSignalSpy drawn(overlay.data(), &platform::CaptureRegionOverlay::drawn);
  overlay->open(QRect(2100, 300, 200, 100));
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(2600, 500)) == overlay->winId(); }, 20000));
  EXPECT_EQ(text(platform::desktopRectOf(overlay)), text(platform::x11::desktopRect())) << "the overlay over the whole X screen";
  EXPECT_EQ(platform::x11::topLevelWindowAt(kBoard.center()), board->winId()) << "the overlay over the board";
  const QRect dragged(2050, 250, 400, 300);
  ASSERT_TRUE(x11test::drag(dragged.topLeft(), QPoint(dragged.width(), dragged.height())));
  ASSERT_TRUE(waitUntil([&] { return drawn.count() == 1; }, 20000));
  const QRect got = drawn.first().first().toRect();
  EXPECT_LE((got.topLeft() - dragged.topLeft()).manhattanLength() + (got.bottomRight() - dragged.bottomRight()).manhattanLength(), 4)
      << "drawn " << got.x() << "," << got.y() << " " << got.width() << "x" << got.height();
  ASSERT_TRUE(waitUntil([&] { return overlay.isNull(); }, 20000));

  // The picker, dropped on the board: the board's window, where the X server has it.
  QWidget host(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  platform::placeAtDesktopRect(&host, QRect(200, 600, 200, 100));
  auto* picker = new platform::WindowPicker(&host);
  picker->move(20, 20);
  host.show();
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(300, 690)) == host.winId(); }, 20000));
  QSignalSpy picked(picker, &platform::WindowPicker::picked);
  const QPoint icon = platform::desktopRectOf(picker).center();
  ASSERT_TRUE(x11test::xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y()), "mousedown", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picker->dragging(); }, 20000));
  for (const QPoint& at : {kBoard.center() - QPoint(10, 10), kBoard.center()})
    ASSERT_TRUE(x11test::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
  EXPECT_TRUE(waitUntil([&] { return picker->framedWindow() == board->winId(); }, 10000))
      << "framed " << picker->framedWindow() << " for the board's " << board->winId();
  ASSERT_TRUE(x11test::xdotool({"mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return picked.count() == 1; }, 20000)) << "nothing picked";
  EXPECT_EQ(text(picked.first().first().toRect()), text(kBoard));
}

// Every ordered pair of the four kinds, three times under each setup (four under a compositor),
// from the panel's buttons and from the phone; after each setup's rounds, what the setup holds
// beside them. Without a window manager, then under openbox, on one program start: the
// compositor's setups in an entry of their own.
TEST_F(BoardKindsX11Test, FromThePanelAndThePhoneWithoutAWindowManagerThenUnderOpenbox) {
  run(threeRounds(Manager::NoWindowManager, [this](Manager, QHash<int, Look>& looks) { previewThenPhonesScore(looks); }) +
          threeRounds(Manager::Openbox, [this](Manager setup, QHash<int, Look>& looks) { unwritableScoreboard(setup, looks); }),
      false);
}
TEST_F(BoardKindsX11Test, FromThePanelAndThePhoneUnderACompositor) { runComposited(); }

// Every pair with the ad screen while its list runs, under each setup in turn (without a window
// manager, under openbox, under openbox and picom with the tests' settings, as it comes and
// fading), from the panel and from the phone. Two arrivals under each setup are by the phone's
// start_playlist_ad_screen, which brings the ad screen with its list: no frame of those may show
// the list's clip over the board before (it stood there for a frame in about one arrival of ten
// while the ad screen came up with the still of the board before in its picture).
TEST_F(BoardKindsX11Test, AdListFromThePanelAndThePhone) { runWithAdList(); }
// The same arrivals on an X server without backing store, as Xorg comes unconfigured (the entry's
// own Xvfb, KX_XVFB_BACKING_STORE=off): the ad screen's media area came up with the board before
// in it until libmpv drew again, as nothing kept the picture it was painted with beneath.
TEST_F(BoardKindsX11Test, AdListStartedFromThePhoneWithoutBackingStore) {
  KX_REQUIRE_X11();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_TRUE(x11 && x11->connection());
  ASSERT_EQ(xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->backing_stores, XCB_BACKING_STORE_NOT_USEFUL)
      << "run by its CTest entry, whose X server has no backing store";
  run({{Manager::NoWindowManager, Hand::PhoneList}, {Manager::Openbox, Hand::PhoneList}}, true);
}
