// Every shipped board (the announcements and every list board) as it comes on over the board on
// air, read back from the X server every 10 ms with busy processes on every core, without and
// under a window manager, on black and on the scoreboard's background (a picture, a clip). From
// the first look that is not the board on air, no look may be black, the background alone, or a
// part that stands on the board before its entrance (in the page's held look) shown alone while
// the content beside it has not come (a column without its rows). The entrance itself may animate
// in, and a busy machine may show it from its middle.
// The suite runs every board once, under the setups dealt to the boards in turn; the whole table
// (every board under every setup) runs with --gtest_also_run_disabled_tests.
#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>

#include "AnnouncementTestSupport.h"
#include "BoardOnAir.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

const QColor kBoardBefore(220, 0, 0);

// One look at the board: a pixel every kSampleStep pixels across and down.
using BoardLook = QVector<QRgb>;
constexpr int kSampleStep = 8;

// The look as a small picture (a pixel a sample), for a look after the run.
QImage pictureOf(const BoardLook& look, int width) {
  QImage image(width / kSampleStep, int(look.size()) / (width / kSampleStep), QImage::Format_RGB32);
  for (int i = 0; i < image.width() * image.height(); ++i) image.setPixel(i % image.width(), i / image.width(), look[i]);
  return image;
}

BoardLook sampled(const QImage& shot) {
  BoardLook look;
  for (int y = kSampleStep / 2; y < shot.height(); y += kSampleStep)
    for (int x = kSampleStep / 2; x < shot.width(); x += kSampleStep) look << shot.pixel(x, y);
  return look;
}

// The largest difference of one channel.
int apart(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Colours closer than this count as the same (an edge drawn a little otherwise, a video's colour).
constexpr int kSame = 24;

double shareWhere(const BoardLook& look, const std::function<bool(int)>& test) {
  int n = 0;
  for (int i = 0; i < look.size(); ++i) n += test(i);
  return look.isEmpty() ? 0 : double(n) / look.size();
}

// The colour most of the look has (its background, once the board stands).
QRgb mostOf(const BoardLook& look) {
  std::map<int, std::vector<QRgb>> bins;
  for (QRgb c : look) bins[(qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | (qBlue(c) >> 4)].push_back(c);
  const auto most = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) { return a.second.size() < b.second.size(); });
  long r = 0, g = 0, b = 0;
  for (QRgb c : most->second) r += qRed(c), g += qGreen(c), b += qBlue(c);
  const long n = long(most->second.size());
  return qRgb(int(r / n), int(g / n), int(b / n));
}

// What the stadium saw of one board coming on, from its first look that was not the board before.
struct SeenComingOn {
  int looks = 0;
  int black = 0;    // wholly black, or black where the board's background stands
  int bare = 0;     // the background alone
  int partial = 0;  // a part of the board at its full look alone, most of the rest not come
  int firstWrong = -1;  // the index of the first look of those
  int partAlone = 0;    // how many samples the part alone covers
  bool clean() const { return looks > 0 && black + bare + partial == 0; }
  std::string text() const {
    return QString("%1 black, %2 bare, %3 partial of %4 looks (a part alone of %5 samples)")
        .arg(black).arg(bare).arg(partial).arg(looks).arg(partAlone).toStdString();
  }
};

// Sorts the looks against the board before, the page's held look (filled and ready, before any
// entrance: empty when it could not be taken) and the board at rest (the last look) of a board
// width pixels wide. A part alone counts while it shows and the content beside it, on its lines,
// is not yet half in.
SeenComingOn sortLooks(const QList<BoardLook>& looks, const BoardLook& held, QRgb before, int width) {
  SeenComingOn seen;
  int first = 0;
  while (first < looks.size() && shareWhere(looks[first], [&](int i) { return apart(looks[first][i], before) > 40; }) < 0.02)
    ++first;
  if (first >= looks.size()) return seen;
  const BoardLook& rest = looks.last();
  const QRgb back = mostOf(rest);
  const bool blackBack = apart(back, qRgb(0, 0, 0)) <= kSame;
  const int across = width / kSampleStep;
  const auto isContent = [&](int i) { return i >= 0 && i < rest.size() && apart(rest[i], back) > 40; };
  // (A held look that is not the page's, a picture of the view before its first frame, is left out.)
  const bool heldTaken = held.size() == rest.size() && apart(mostOf(held), back) <= kSame;
  const auto beforeEntrance = [&](int i) { return heldTaken && apart(held[i], rest[i]) <= kSame; };
  // A part alone: content at its full look before any entrance, in a line with content that an
  // entrance brings (a column between rows still to come, a box around its text still to come). A part an
  // entrance brings may already be in at the first look: a busy machine shows the entrance from
  // its middle, the parts that come first already in (a title beside the rows still on their way).
  std::vector<char> lineComesLater(rest.size() / across + 1, 0);
  for (int i = 0; i < rest.size(); ++i)
    if (isContent(i) && !beforeEntrance(i)) lineComesLater[i / across] = 1;
  QList<int> content, alone, background;
  std::vector<char> isAlone(rest.size(), 0);
  for (int i = 0; i < rest.size(); ++i) {
    if (apart(rest[i], back) <= kSame) background << i;
    if (!isContent(i)) continue;
    content << i;
    if (beforeEntrance(i) && lineComesLater[i / across]) alone << i, isAlone[i] = 1;
  }
  // The content of the lines a part alone stands in that comes with an entrance.
  QList<int> beside;
  for (int i : content)
    if (!isAlone[i] && !beforeEntrance(i) && std::any_of(alone.begin(), alone.end(), [&](int a) { return a / across == i / across; }))
      beside << i;
  // (A percent of the board at least: a few samples of a box's edge come out so on a busy machine.)
  const bool hasPartAlone = alone.size() > rest.size() / 100;
  seen.partAlone = hasPartAlone ? int(alone.size()) : 0;
  for (int at = first; at < looks.size(); ++at) {
    const BoardLook& look = looks[at];
    const int wrongBefore = seen.black + seen.bare + seen.partial;
    ++seen.looks;
    const auto dark = [&](int i) { return apart(look[i], qRgb(0, 0, 0)) <= 20; };
    int backgroundDark = 0;
    for (int i : background) backgroundDark += dark(i);
    if (shareWhere(look, dark) >= 0.995 || (!blackBack && backgroundDark * 2 >= background.size())) {
      ++seen.black;
    } else if (!blackBack && shareWhere(look, [&](int i) { return apart(look[i], back) <= kSame; }) >= 0.995) {
      ++seen.bare;
    } else if (hasPartAlone) {
      int aloneShown = 0, restIn = 0;
      for (int i : alone) aloneShown += apart(look[i], rest[i]) <= kSame;
      for (int i : beside) restIn += apart(look[i], rest[i]) <= kSame;
      if (aloneShown * 5 >= alone.size() * 4 && restIn * 2 < beside.size()) ++seen.partial;
    }
    if (seen.firstWrong < 0 && seen.black + seen.bare + seen.partial > wrongBefore) seen.firstWrong = at;
  }
  return seen;
}

// Looks at the board rectangle every 10 ms while it lives.
class LookRecorder {
 public:
  explicit LookRecorder(const QRect& board) : board_(board) {
    clock_.start();
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    look();
    timer_.start();
  }
  QList<BoardLook> looks;
  // The board has looked the same for the last ms, all of them from look since on.
  bool still(int ms, int since) const {
    if (looks.size() - since < 10 || times_.last() - times_[since] < ms) return false;
    for (int i = looks.size() - 1; i >= since && times_.last() - times_[i] <= ms; --i)
      if (shareWhere(looks[i], [&](int k) { return apart(looks[i][k], looks.last()[k]) > kSame; }) > 0.002) return false;
    return true;
  }

 private:
  void look() {
    const QImage shot = platform::ScreenCapture::grabDesktop(board_);
    if (shot.isNull()) return;
    looks << sampled(shot);
    times_ << clock_.elapsed();
  }
  QRect board_;
  QTimer timer_;
  QElapsedTimer clock_;
  QList<qint64> times_;
};

// A clip of one colour (VP9, which the web engine plays whatever codecs it was built with).
QString oneColourClip(const QString& colour) {
  const QString file = testclips::folder().path() + "/back_" + colour + ".mp4";
  if (QFile::exists(file)) return file;
  QProcess ff;
  ff.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=0x%1:size=320x180:rate=25:duration=6").arg(colour),
                      "-c:v", "libvpx-vp9", "-deadline", "realtime", "-pix_fmt", "yuv420p", file});
  if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return QString();
  return file;
}

// One shipped board: how its panel starts it with a background, and its window.
struct ShippedBoard {
  QString name;
  std::function<BoardWindow&(const QString& back)> start;
  std::function<void()> unload;
};

// Where the boards come on: the scoreboard's background (none: black, a picture, a clip), without
// or under a window manager.
struct BoardSetup {
  enum Back { Black, Picture, Clip };
  const char* name;
  Back back;
  bool openbox;
};
const BoardSetup kSetups[] = {{"black", BoardSetup::Black, false},
                              {"picture", BoardSetup::Picture, false},
                              {"clip", BoardSetup::Clip, false},
                              {"black, openbox", BoardSetup::Black, true},
                              {"clip, openbox", BoardSetup::Clip, true}};
constexpr int kSetupCount = int(std::size(kSetups));

}  // namespace

class ShippedBoardsComeOnX11Test : public AnnouncementTestBase {
 protected:
  void SetUp() override {
    AnnouncementTestBase::SetUp();
    ASSERT_TRUE(useProgramLookups()) << Err::description().toStdString();
    boardIni["TimerBeforeShow"] = "100";
    modMain::BoardLeft = 60;
    modMain::BoardTop = 40;
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 360;
    modMain::CurrentSponsorImage.clear();
    matchUnderWay("Home FC", "Guest United", path("logos/home.png"), path("logos/guest.png"));
    drawPicture(path("logos/home.png"), {200, 200}, QColor("#C8102E"), "circle");
    drawPicture(path("logos/guest.png"), {200, 200}, QColor("#1E5AC8"), "circle");
    drawPicture(path("players/9.png"), {150, 200}, QColor("#888888"), "rect");
    fillLists();
  }
  void TearDown() override {
    PageInputs::reset();
    db::close();
    AnnouncementTestBase::TearDown();
  }
  QRect board() const { return {60, 40, 640, 360}; }

  // A few rows in every list, so that each board holds them all.
  void fillLists() {
    ASSERT_TRUE(db::execute("DELETE FROM TBL_MATCH_PLAYER"));
    ASSERT_TRUE(db::execute("DELETE FROM TBL_REFEREE"));
    for (int i = 1; i <= 4; ++i)
      ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H','%1','Player %1')").arg(i)));
    ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('HB','12','Reserve')"));
    for (const char* name : {"Main Referee", "First Assistant", "Second Assistant"})
      ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_REFEREE (team) VALUES ('%1')").arg(name)));
    PageInputs::Record& in = PageInputs::fallback();
    in.events.add({"", "home", "min", "icon", "min", "guest"})
        .add({"", "Striker", "12", "", "", ""}, {"", "", "", "0"})
        .add({"", "", "", "", "30", "Stopper"}, {"", "", "", "5"});
    in.stats.add({"", "home", "name", "guest"}).add({"", "14", "Shots", "6"}).add({"", "55%", "Possession", "45%"});
    in.results.add({"", "kind", "", "home", "result", "guest", "", "", ""})
        .add({"", "DATE", "", "Saturday"})
        .add({"", "15:30", "", "Home FC", "2 : 1", "Guest United", "", path("logos/home.png"), path("logos/guest.png")})
        .add({"", "18:00", "", "Riverside", "0 : 0", "Hilltop", "", "", ""})
        .add({"", "20:00", "", "Lakeside", "1 : 3", "Old Town", "", "", ""});
    in.table.add({"Pos", "", "Team", "P", "Pts", "logo"});
    for (int i = 1; i <= 5; ++i)
      in.table.add({QString::number(i), "", i == 2 ? "H*ome FC" : QString("Club %1").arg(i), "30", QString::number(70 - i), ""});
    in.infoText = "Welcome\r\nhome";
    in.line1Text = "Matchday 12";
    in.kickText = "Kick-off";
    in.decisionHandle = "NG";
  }

  // Every shipped board as its panel starts it.
  static std::vector<ShippedBoard> shippedBoards(const QString& picture) {
    std::vector<ShippedBoard> boards{
        {"goal",
         [picture](const QString& back) -> BoardWindow& {
           frmBoardGoal::get().StartForm("H", "9", "Striker", picture, "67'", true, back, "*", true, false);
           return frmBoardGoal::get();
         },
         [] { frmBoardGoal::unload(); }},
        {"card",
         [](const QString& back) -> BoardWindow& {
           frmBoardCard::get().StartForm("V", "4", "Stopper", "", "R", back, "*", true);
           return frmBoardCard::get();
         },
         [] { frmBoardCard::unload(); }},
        {"substitution",
         [picture](const QString& back) -> BoardWindow& {
           frmBoardSubst::get().StartForm("H", "12", "Reserve", "8", "Right Wing", picture, "", back, "*", true);
           return frmBoardSubst::get();
         },
         [] { frmBoardSubst::unload(); }},
        {"multiple substitution",
         [](const QString& back) -> BoardWindow& {
           frmBoardSubstMulti::get().StartForm("V", back, frmBoardSubstMulti::PlayerRows({{"12", " Reserve One"}, {"14", " Reserve Two"}}, true),
                                                frmBoardSubstMulti::PlayerRows({{"7", " Starter"}, {"8", " Right Wing"}}, false), "*");
           return frmBoardSubstMulti::get();
         },
         [] { frmBoardSubstMulti::unload(); }},
    };
    for (const frmBoardHTML::ListBoard& b : frmBoardHTML::boards()) {
      const QString type = QString::fromLatin1(b.type);
      boards.push_back({type,
                        [type](const QString& back) -> BoardWindow& {
                          frmBoardHTML::get().StartForm(type, "H", back, "*");
                          return frmBoardHTML::get();
                        },
                        [] { frmBoardHTML::unload(); }});
    }
    return boards;
  }

  bool boardBeforeInSight() const {
    const QImage shot = platform::ScreenCapture::grabDesktop(board());
    return !shot.isNull() && x11test::near(shot.pixelColor(8, 8), kBoardBefore, 20) &&
           x11test::near(shot.pixelColor(shot.width() / 2, shot.height() / 2), kBoardBefore, 20);
  }

  // Brings each of the boards on over the board before, one at a time, under setup, and sorts
  // what was seen.
  void boardsComeOnWhole(const BoardSetup& setup, const std::vector<ShippedBoard>& boards) {
    x11test::WindowManager openbox;
    if (setup.openbox) ASSERT_TRUE(openbox.start());
    QString back;
    if (setup.back == BoardSetup::Picture) back = testclips::picture("back.png", QColor(30, 110, 60), 320, 180);
    if (setup.back == BoardSetup::Clip) {
      back = oneColourClip("1E6E3C");
      ASSERT_FALSE(back.isEmpty()) << "ffmpeg made no clip";
    }
    const auto before = showBoardOnAir(board(), kBoardBefore);
    const x11test::BusyProcesses load(QThread::idealThreadCount());
    for (const ShippedBoard& b : boards) {
      SCOPED_TRACE(b.name.toStdString() + " (" + setup.name + ")");
      QList<BoardLook> looks;
      BoardLook held;
      {
        LookRecorder recorder(board());
        BoardWindow& window = b.start(back);
        ASSERT_TRUE(window.lastError().isEmpty()) << window.lastError().toStdString();
        // The page's first answer comes while its entrances are held: its look before any entrance.
        QObject heldWatch;
        QObject::connect(window.wb, &platform::WebBrowser::pageReady, &heldWatch, [&] {
          if (held.isEmpty()) held = sampled(window.wb->drawLatestFrame());
        });
        ASSERT_TRUE(waitUntil([&] { return window.isOnAir() && !window.isWaitingToShow(); }, 60000));
        // Until its entrance is over and the board stands (the goal's banner stands a second and a
        // half before it makes way for the scorer).
        const int onAirAt = int(recorder.looks.size()) - 1;
        EXPECT_TRUE(waitUntil([&] { return recorder.still(2000, onAirAt); }, 20000)) << "the board never stood still";
        looks = recorder.looks;
      }
      const SeenComingOn seen = sortLooks(looks, held, kBoardBefore.rgb(), board().width());
      std::cout << "[coming on] " << setup.name << ", " << b.name.toStdString() << ": " << seen.text() << std::endl;
      EXPECT_TRUE(seen.clean()) << seen.text();
      if (seen.firstWrong >= 0)
        pictureOf(looks[seen.firstWrong], board().width())
            .save(screenshotPath(QString("coming-on-%1-%2.png").arg(setup.name, b.name).replace(' ', '-').remove(',')));
      b.unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(waitUntil([&] { return boardBeforeInSight(); }, 30000));
    }
  }
};

// Every shipped board once, the setups dealt to the boards in turn from a place drawn per run
// (KX_BOARDS_DEAL=<n> repeats the run that printed it): each run sees every setup, and every
// board meets every setup within five runs.
TEST_F(ShippedBoardsComeOnX11Test, EveryBoardComesOnWholeUnderTheSetupDealtToIt) {
  KX_REQUIRE_X11();
  bool given = false;
  const int drawn = qEnvironmentVariable("KX_BOARDS_DEAL").toInt(&given);
  const int deal = given ? ((drawn % kSetupCount) + kSetupCount) % kSetupCount : QRandomGenerator::global()->bounded(kSetupCount);
  std::cout << "[coming on] setups dealt from " << deal << " (KX_BOARDS_DEAL=" << deal << " repeats it)" << std::endl;
  const std::vector<ShippedBoard> all = shippedBoards(path("players/9.png"));
  for (int s = 0; s < kSetupCount; ++s) {
    std::vector<ShippedBoard> dealt;
    for (int i = 0; i < int(all.size()); ++i)
      if ((i + deal) % kSetupCount == s) dealt.push_back(all[i]);
    boardsComeOnWhole(kSetups[s], dealt);
    if (HasFatalFailure()) return;
  }
}

// The whole table: every shipped board under every setup (run by hand with
// --gtest_also_run_disabled_tests, loaded, before a change of the boards' coming on is trusted).
TEST_F(ShippedBoardsComeOnX11Test, DISABLED_EveryBoardComesOnWholeUnderEverySetup) {
  KX_REQUIRE_X11();
  const std::vector<ShippedBoard> all = shippedBoards(path("players/9.png"));
  for (const BoardSetup& setup : kSetups) {
    boardsComeOnWhole(setup, all);
    if (HasFatalFailure()) return;
  }
}
