// The four announcement boards end to end in the real web engine: started as their panels will
// start them, each page loads, is filled again once loaded, shows after the delay and is looked at.
#include <QMutex>
#include <functional>
#include <QTest>

#include "AnnouncementTestSupport.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

namespace {

using MatchState::set;

// What every announcement page shares: a dark board, a title, the side, a sponsor corner and
// the bottom score strip.
const char* kStyle = R"(<style>
body{margin:0;background:#0b1d3a;color:#fff;font-family:sans-serif;overflow:hidden;width:100vw;height:100vh}
#text_title{position:absolute;left:0;top:3%;width:100%;text-align:center;font-size:9vh;font-weight:bold;letter-spacing:.3vw}
#text_current_team_name{position:absolute;left:62%;top:22%;width:34%;text-align:center;font-size:6vh}
#container_current_team_logo img{position:absolute;left:72%;top:34%;height:30vh}
#container_current_team_logo_ghost img{position:absolute;left:-5%;top:15%;height:90vh;opacity:.12}
#container_sponsor img{position:absolute;right:2%;top:3%;height:10vh}
#container_bottom_score{position:absolute;left:0;bottom:0;width:100%;height:14%;background:#13315c;font-size:7vh}
#container_bottom_score div{position:absolute;top:10%}
#text_team_home{left:3%} #text_team_home_score{left:38%;color:#ffd200} #text_chronometer{left:46%;color:#7fff7f}
#text_team_guest_score{left:58%;color:#ffd200} #text_team_guest{right:3%}
.num{position:absolute;font-size:14vh;font-weight:bold;color:#ffd200}
.name{position:absolute;font-size:8vh}
.pic img{position:absolute;height:40vh}
.line img{position:absolute;width:50vw;height:1.2vh}
</style>)";

const char* kBottom = R"(<div id="container_bottom_score">
<div name="text_team_home" id="text_team_home"></div><div name="text_team_home_score" id="text_team_home_score"></div>
<div name="text_chronometer" id="text_chronometer"></div>
<div name="text_team_guest_score" id="text_team_guest_score"></div><div name="text_team_guest" id="text_team_guest"></div>
</div>)";

const char* kSide = R"(<div name="text_title" id="text_title"></div>
<div name="container_current_team_logo_ghost" id="container_current_team_logo_ghost"></div>
<div name="text_current_team_name" id="text_current_team_name"></div>
<div name="container_current_team_logo" id="container_current_team_logo"></div>
<div name="container_sponsor" id="container_sponsor">built</div>)";

const char* kGoal = R"(<style>
#text_goal_banner{position:absolute;left:8%;top:20%;font-size:11vh;color:#ffd200;font-weight:bold}
.ball img{position:absolute;top:22%;height:9vh} #contaniner_goal_banner_ball_1 img{left:40%}
#contaniner_goal_banner_ball_2 img{left:46%} #contaniner_goal_banner_ball_3 img{left:52%}
#text_goal_min{position:absolute;left:8%;top:64%;font-size:7vh;color:#7fff7f}
#text_player_goal_num{left:28%;top:36%} #text_player_goal_name{left:28%;top:58%}
#container_player_goal_img img{left:6%;top:34%}
</style><body>
<div name="text_goal_banner" id="text_goal_banner"></div>
<div class="ball" name="contaniner_goal_banner_ball_1" id="contaniner_goal_banner_ball_1"></div>
<div class="ball" name="contaniner_goal_banner_ball_2" id="contaniner_goal_banner_ball_2"></div>
<div class="ball" name="contaniner_goal_banner_ball_3" id="contaniner_goal_banner_ball_3"></div>
<div class="pic" name="container_player_goal_img" id="container_player_goal_img"></div>
<div class="num" name="text_player_goal_num" id="text_player_goal_num"></div>
<div class="name" name="text_player_goal_name" id="text_player_goal_name"></div>
<div name="text_goal_min" id="text_goal_min">built</div>)";

const char* kCard = R"(<style>
#container_card_row_img img{left:4%;top:20%} #container_card_type img{position:absolute;left:44%;top:30%;height:40vh}
#text_player_card_num{left:26%;top:30%} #text_player_card_name{left:26%;top:54%}
#container_player_card_img img{left:4%;top:28%}
</style><body>
<div class="line" name="container_card_row_img" id="container_card_row_img"></div>
<div name="container_card_type" id="container_card_type"></div>
<div class="pic" name="container_player_card_img" id="container_player_card_img"></div>
<div class="num" name="text_player_card_num" id="text_player_card_num"></div>
<div class="name" name="text_player_card_name" id="text_player_card_name"></div>)";

const char* kSubst = R"(<style>
#container_in_row_img img{left:4%;top:20%} #container_out_row_img img{left:4%;top:52%}
#container_player_in_img img{left:4%;top:22%;height:28vh} #container_player_out_img img{left:4%;top:54%;height:28vh}
#text_player_in_num{left:20%;top:22%;font-size:10vh} #text_player_in_name{left:30%;top:24%}
#text_player_out_num{left:20%;top:54%;font-size:10vh} #text_player_out_name{left:30%;top:56%}
</style><body>
<div class="line" name="container_in_row_img" id="container_in_row_img"></div>
<div class="line" name="container_out_row_img" id="container_out_row_img"></div>
<div class="pic" name="container_player_in_img" id="container_player_in_img"></div>
<div class="pic" name="container_player_out_img" id="container_player_out_img"></div>
<div class="num" name="text_player_in_num" id="text_player_in_num"></div>
<div class="name" name="text_player_in_name" id="text_player_in_name"></div>
<div class="num" name="text_player_out_num" id="text_player_out_num"></div>
<div class="name" name="text_player_out_name" id="text_player_out_name"></div>)";

// The multiple-substitution page holds the panel's rows as given; it has no score strip.
const char* kMulti = R"(<style>
.container_player{position:absolute;top:24%;width:26%;font-size:5vh}
#container_in{left:12%} #container_out{left:52%}
.row{display:flex;gap:1vw;margin-bottom:1vh} .player_in_num,.player_out_num{color:#ffd200;width:4vw}
#container_in_row_img img{position:absolute;left:4%;top:24%;height:8vh}
#container_out_row_img img{position:absolute;left:44%;top:24%;height:8vh}
</style><body>
<div name="container_in_row_img" id="container_in_row_img"><img src="data:,"></div>
<div name="container_out_row_img" id="container_out_row_img"><img src="data:,"></div>
<div class="container_player" id="container_in">%IN%</div>
<div class="container_player" id="container_out">%OUT%</div>)";

QString page(const char* board, bool bottom) {
  return QString("<!DOCTYPE html><html><head><meta charset='utf-8'>") + kStyle + "</head>" + board + kSide +
         (bottom ? kBottom : "") + "</body></html>";
}


bool waitVisible(BoardWindow& w) { return waitUntil([&] { return w.isOnAir(); }); }

}  // namespace

class AnnouncementLiveTest : public AnnouncementTestBase {
 protected:
  void SetUp() override {
    AnnouncementTestBase::SetUp();
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 360;
    boardIni["TimerBeforeShow"] = "300";
    matchUnderWay("Riverside", "Hill\r\ntop", path("logos/home club.png"), path("logos/guest.png"));
    drawPicture(path("logos/home club.png"), {128, 128}, QColor(200, 30, 30), "circle");
    drawPicture(path("logos/guest.png"), {128, 128}, QColor(30, 90, 220), "circle");
    drawPicture(path("players/9.png"), {96, 128}, QColor(230, 230, 230), "rect");
    drawPicture(path("players/4.png"), {96, 128}, QColor(150, 150, 150), "rect");
    drawPicture(path("sponsors/bank.png"), {160, 60}, QColor(255, 140, 0), "rect");
    const QString img = path("kx_common/html/img/");
    drawPicture(img + "goal_ball.png", {64, 64}, Qt::white, "circle");
    drawPicture(img + "yellow-line.png", {320, 8}, QColor(255, 210, 0), "rect");
    drawPicture(img + "yc200.png", {140, 200}, QColor(255, 210, 0), "rect");
    drawPicture(img + "green-line.png", {320, 8}, QColor(0, 200, 80), "rect");
    drawPicture(img + "red-line.png", {320, 8}, QColor(220, 30, 30), "rect");
    drawPicture(img + "green-arrow.png", {48, 48}, QColor(0, 200, 80), "right");
    drawPicture(img + "red-arrow.png", {48, 48}, QColor(220, 30, 30), "left");
    modMain::CurrentSponsorImage = path("sponsors/bank.png");
    BoardServices::services().langTitle = [](const QString& handle) {
      static const QHash<QString, QString> titles = {
          {"GOAL", "GOAL"}, {"GOAL BANNER", "GOAL 2"}, {"YELLOW CARD", "YELLOW CARD"}, {"PLAYER CHANGE", "SUBSTITUTION"}};
      return titles.value(handle);
    };
  }
  // The board as the stadium sees it, kept for a look.
  void keepPicture(BoardWindow& board, const QString& name) {
    pauseForPageShot(300);  // pictures decode after the load
    const QImage shot = board.wb->snapshot();
    EXPECT_EQ(shot.size(), QSize(640, 360));
    EXPECT_TRUE(shot.save(screenshotPath(name + ".png")));
  }
  // True when the picture in the container has loaded (a broken picture has no natural width).
  // Waits a moment for it: pictures decode after the write that put them there.
  bool pictureLoaded(BoardWindow& board, const QString& imgId) {
    return waitUntil([&] {
      return board.wb
          ->evaluate("var i = document.getElementById(args); return !!(i && i.complete && i.naturalWidth > 0);", imgId)
          .toBool();
    }, 3000);
  }
};

TEST_F(AnnouncementLiveTest, GoalBoard) {
  giveBuilder("BuildGoalPage", page(kGoal, true));
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", path("players/9.png"), "", false, "", "*", true, false);
  EXPECT_FALSE(board.isOnAir());
  ASSERT_TRUE(board.wb->waitForLoaded());
  // Filled again once the page had loaded, with the kept arguments.
  EXPECT_EQ(waitForSlot(board.wb, "text_player_goal_name", "Adams"), "Adams");
  EXPECT_EQ(board.wb->innerHTMLByName("text_goal_banner"), "GOAL&nbsp;2");
  EXPECT_EQ(board.wb->innerHTMLByName("text_current_team_name"), "Riverside");
  EXPECT_EQ(board.wb->styleTextById("text_goal_min"), "display: none;");
  EXPECT_TRUE(pictureLoaded(board, "img_goal_banner_ball_3"));
  EXPECT_TRUE(pictureLoaded(board, "img_current_team_logo"));  // a blank in the path loads too
  EXPECT_TRUE(pictureLoaded(board, "img_player_goal"));
  EXPECT_TRUE(pictureLoaded(board, "img_sponsor"));
  EXPECT_EQ(waitForSlot(board.wb, "text_team_guest", "Hill top"), "Hill top");
  EXPECT_EQ(board.wb->innerHTMLByName("text_chronometer"), "67:12");
  ASSERT_TRUE(waitVisible(board));
  EXPECT_EQ(board.geometry(), QRect(10, 20, 640, 360));

  set(MatchState::Clock, "67:15");
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "67:15"), "67:15");
  keepPicture(board, "goal-board");
}

TEST_F(AnnouncementLiveTest, CardBoard) {
  giveBuilder("BuildCardPage", page(kCard, true));
  frmBoardCard& board = frmBoardCard::get();
  board.StartForm("V", "4", "Brook", path("players/4.png"), "Y", "", "*", true);
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_player_card_name", "Brook"), "Brook");
  EXPECT_EQ(board.wb->innerHTMLByName("text_title"), "YELLOW CARD");
  EXPECT_EQ(board.wb->innerHTMLByName("text_current_team_name"), "Hill top");
  EXPECT_TRUE(pictureLoaded(board, "img_card_type"));
  EXPECT_TRUE(pictureLoaded(board, "img_card_row"));
  EXPECT_TRUE(pictureLoaded(board, "img_player_card"));
  EXPECT_TRUE(pictureLoaded(board, "img_current_team_logo"));
  ASSERT_TRUE(waitVisible(board));
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_score", "2"), "2");
  keepPicture(board, "card-board");

  // A red card whose pictures were not shipped: no broken pictures on the screen.
  QFile::remove(path("kx_common/html/img/red-line.png"));
  QFile::remove(path("kx_common/html/img/rc200.png"));
  board.StartForm("V", "4", "Brook", "", "R", "", "*", true);
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_title", ""), "");  // no red title in this test's table
  EXPECT_EQ(board.wb->innerHTMLByName("container_card_type"), "");
  EXPECT_EQ(board.wb->innerHTMLByName("container_card_row_img"), "");
  EXPECT_TRUE(waitVisible(board));
}

TEST_F(AnnouncementLiveTest, SubstitutionBoard) {
  giveBuilder("BuildSubstitutionPage", page(kSubst, true));
  frmBoardSubst& board = frmBoardSubst::get();
  board.StartForm("H", "14", "Cole", "9", "Adams", path("players/4.png"), path("players/9.png"), "", "*", true);
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_player_out_name", "Adams"), "Adams");
  EXPECT_EQ(board.wb->innerHTMLByName("text_player_in_name"), "Cole");
  EXPECT_EQ(board.wb->innerHTMLByName("text_title"), "SUBSTITUTION");
  EXPECT_TRUE(pictureLoaded(board, "img_in_row"));
  EXPECT_TRUE(pictureLoaded(board, "img_out_row"));
  EXPECT_TRUE(pictureLoaded(board, "img_player_in"));
  EXPECT_TRUE(pictureLoaded(board, "img_player_out"));
  ASSERT_TRUE(waitVisible(board));
  keepPicture(board, "substitution-board");
}

TEST_F(AnnouncementLiveTest, MultipleSubstitutionBoard) {
  using Player = frmBoardSubstMulti::Player;
  const QString in = frmBoardSubstMulti::PlayerRows({{"14", " Cole"}, {"17", " O<Neil & Sons"}}, true);
  const QString out = frmBoardSubstMulti::PlayerRows({{"9", " Adams"}, {"5", " <b>Brook</b>"}}, false);
  BoardServices::services().builders["BuildMultiSubstitutionPage"] = [&](const BoardServices::PageRequest& r) {
    return page(kMulti, false).replace("%IN%", r.sInPlayers).replace("%OUT%", r.sOutPlayers);
  };
  frmBoardSubstMulti& board = frmBoardSubstMulti::get();
  board.StartForm("V", "", in, out, "*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_current_team_name", "Hill top"), "Hill top");
  EXPECT_TRUE(pictureLoaded(board, "img_in_row"));
  EXPECT_TRUE(pictureLoaded(board, "img_current_team_logo_ghost"));
  // The names read as typed: nothing of them became markup.
  const QStringList names =
      board.wb->evaluate("return Array.from(document.querySelectorAll('.player_in_name,.player_out_name'))"
                         ".map(function(e){return e.textContent;}).join('|');")
          .toString()
          .split('|');
  EXPECT_EQ(names, QStringList({" Cole", " O<Neil & Sons", " Adams", " <b>Brook</b>"}));
  EXPECT_EQ(board.wb->evaluate("return document.querySelectorAll('#container_out b').length;").toInt(), 0);
  ASSERT_TRUE(waitVisible(board));
  keepPicture(board, "multiple-substitution-board");
}

// A board revealed before its live tick has come (its delay the shortest, the tick held off) shows
// the live values at its first look: the clock, the scores and the names are written with the fill
// of the loaded page, not left to the tick up to 300 ms later.
TEST_F(AnnouncementLiveTest, ABoardRevealedBeforeItsTickShowsTheLiveValuesAtItsFirstLook) {
  boardIni["TimerBeforeShow"] = "10";
  const struct {
    const char* what;
    const char* builder;
    const char* board;
    std::function<BoardWindow&()> start;
  } boards[] = {
      {"goal", "BuildGoalPage", kGoal,
       [] () -> BoardWindow& {
         frmBoardGoal& b = frmBoardGoal::get();
         b.TimerBoard.stop();
         b.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
         return b;
       }},
      {"card", "BuildCardPage", kCard,
       [] () -> BoardWindow& {
         frmBoardCard& b = frmBoardCard::get();
         b.TimerBoard.stop();
         b.StartForm("V", "4", "Brook", "", "Y", "", "*", true);
         return b;
       }},
      {"substitution", "BuildSubstitutionPage", kSubst,
       [] () -> BoardWindow& {
         frmBoardSubst& b = frmBoardSubst::get();
         b.TimerBoard.stop();
         b.StartForm("H", "14", "Cole", "9", "Adams", "", "", "", "*", true);
         return b;
       }},
  };
  for (const auto& b : boards) {
    SCOPED_TRACE(b.what);
    giveBuilder(b.builder, page(b.board, true));
    // (The goal that the board announces: the clock and the score as they stand now.)
    set(MatchState::HomeScore, "3");
    set(MatchState::Clock, "71:04");
    int reveals = 0;
    BoardWindow& board = b.start();
    QObject::connect(&board, &BoardWindow::revealed, [&] { ++reveals; });
    ASSERT_TRUE(waitUntil([&] { return reveals > 0; }, 30000));
    ASSERT_FALSE(board.TimerBoard.isActive()) << "the tick was not held off";
    EXPECT_EQ(board.wb->innerHTMLByName("text_chronometer"), "71:04");
    EXPECT_EQ(board.wb->innerHTMLByName("text_team_home_score"), "3");
    EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest_score"), "1");
    EXPECT_EQ(board.wb->innerHTMLByName("text_team_home"), "Riverside");
    EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest"), "Hill top");
  }
}

// A page that was written but cannot be loaded (here a folder stands where the file was said to
// be written) never shows: the board stays off the screen and the operator is told.
TEST_F(AnnouncementLiveTest, APageThatCannotBeLoadedNeverShowsAndIsTold) {
  giveBuilder("BuildGoalPage", page(kGoal, true));
  BoardServices::services().writeTextFile = [](const QString& file, const QString&) { return QDir().mkpath(file); };
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 30000)) << "the operator was not told";
  const QString told = Notice::told()[0];
  EXPECT_TRUE(told.contains("\"Goal\"")) << told.toStdString();
  EXPECT_TRUE(told.contains("could not be loaded")) << told.toStdString();
  EXPECT_FALSE(board.isOnAir());
  EXPECT_FALSE(board.isVisible());
  EXPECT_FALSE(board.isWaitingToShow());
  dialogs.expectAllAnswered();
}

namespace {

// Every navigation of the test waits this long before the engine starts it.
struct SlowLoads {
  explicit SlowLoads(int ms) {
    platform::WebBrowser::setLoadDelay([ms] { return ms; });
  }
  ~SlowLoads() { platform::WebBrowser::setLoadDelay(nullptr); }
};

}  // namespace

// What the program logs while the object lives.
class LogLines {
 public:
  LogLines() {
    const QMutexLocker lock(&mutex());
    lines().clear();
    previous_ = qInstallMessageHandler(&LogLines::keep);
  }
  ~LogLines() { qInstallMessageHandler(previous_); }
  QString all() const {
    const QMutexLocker lock(&mutex());
    return lines().join('\n');
  }

 private:
  static QMutex& mutex() {
    static QMutex m;
    return m;
  }
  static QStringList& lines() {
    static QStringList l;
    return l;
  }
  static void keep(QtMsgType, const QMessageLogContext&, const QString& line) {
    const QMutexLocker lock(&mutex());
    lines() << line;
  }
  QtMessageHandler previous_;
};

// A page whose first entrance never begins shows nothing but its background: however late an
// entrance may begin on a busy machine, the page is not shown without it; once its time to be
// ready is over the operator is told, and the log says what the page was waiting for.
TEST_F(AnnouncementLiveTest, APageWhoseEntranceNeverBeginsNeverShowsAndIsTold) {
  const int deadline = PageReveal::deadlineMs();
  PageReveal::setDeadlineMs(2000);
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildGoalPage",
              "<!DOCTYPE html><html><body style='margin:0;background:#0000c8'>"
              "<div name='text_player_goal_name'></div><script src='kx_enter.js' charset='UTF-8'></script>"
              "<script>document.addEventListener('DOMContentLoaded',function(){kxEntrance(function(){});});</script>"
              "</body></html>");
  const LogLines log;
  frmBoardGoal& board = frmBoardGoal::get();
  int reveals = 0;
  QObject::connect(&board, &BoardWindow::revealed, [&] { ++reveals; });
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  const bool told = waitUntil([&] { return !Notice::told().isEmpty() || reveals > 0; }, 60000);
  PageReveal::setDeadlineMs(deadline);
  ASSERT_EQ(reveals, 0) << "the page showed without its entrance";
  ASSERT_TRUE(told) << "the operator was not told; the log:\n" << log.all().toStdString();
  const QString prompt = Notice::told()[0];
  EXPECT_TRUE(prompt.contains("not ready to be shown in time")) << prompt.toStdString();
  EXPECT_FALSE(board.isOnAir());
  EXPECT_TRUE(waitUntil([&] { return log.all().contains("The page stood at: first entrance"); }, 10000))
      << log.all().toStdString();
  dialogs.expectAllAnswered();
}

// A page comes on the screen when both its delay and its ready answer have come, whichever is
// last: here the delay passes long before the slow page has even loaded. Its entrance is held
// until the page it belongs to has loaded and is let go then, once: the page answers ready only
// once its entrance is in sight, and shows with it under way.
TEST_F(AnnouncementLiveTest, APageWhoseDelayPassesFirstShowsOnlyWithItsReadyAnswer) {
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildGoalPage",
              "<!DOCTYPE html><html><body style='margin:0;background:#0000c8;width:100vw;height:100vh'>"
              "<div name='text_player_goal_name' style='color:#fff;font-size:20vh'></div>"
              "<div id='entering' style='position:absolute;left:0;top:50%;width:100%;height:50%;background:#c80000;"
              "visibility:hidden'></div>"
              "<script src='kx_enter.js' charset='UTF-8'></script>"
              "<script>document.addEventListener('DOMContentLoaded',function(){kxEntrance(function(){"
              "document.getElementById('entering').style.visibility='visible';requestAnimationFrame(kxEntered);});});"
              "</script></body></html>");
  SlowLoads slow(1500);
  frmBoardGoal& board = frmBoardGoal::get();
  bool loadedAtReveal = false;
  QColor firstLook;
  int reveals = 0;
  QObject::connect(&board, &BoardWindow::revealed, [&] {
    ++reveals;
    loadedAtReveal = board.wb->isLoaded();
    firstLook = shownColour(board);
  });
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return reveals > 0 || !board.lastError().isEmpty(); }, 60000));
  EXPECT_EQ(board.lastError().toStdString(), "");
  ASSERT_EQ(reveals, 1);
  EXPECT_TRUE(loadedAtReveal) << "the board showed before its page had loaded";
  EXPECT_EQ(firstLook, QColor(200, 0, 0)) << "the first look showed " << firstLook.name().toStdString()
                                          << ", not the page with its entrance under way";
  EXPECT_EQ(board.wb->innerHTMLByName("text_player_goal_name"), "Adams");
}

// While the next page of a board on air loads behind it, the stadium keeps the look of the page
// on air (a still of it), not the next page before it is ready, nor black.
TEST_F(AnnouncementLiveTest, TheBoardOnAirKeepsItsLookWhileItsNextPageLoads) {
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildGoalPage", colouredGoalPage("#0000c8"));
  frmBoardGoal& board = frmBoardGoal::get();
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  ASSERT_TRUE(waitUntil([&] { return board.isOnAir(); }, 30000));
  const QColor blue(0, 0, 200);
  ASSERT_TRUE(waitUntil([&] { return shownColour(board) == blue; }, 30000));

  // The next goal's page is red and loads at once; its delay holds it back for a while.
  boardIni["TimerBeforeShow"] = "1500";
  giveBuilder("BuildGoalPage", colouredGoalPage("#c80000"));
  board.StartForm("V", "4", "Brook", "", "", false, "", "*", true, false);
  QStringList seen;
  const bool shown = waitUntil([&] {
    if (!board.isWaitingToShow()) return true;
    const QColor c = shownColour(board);
    if (c != blue) seen << c.name();
    return false;
  }, 30000);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(seen.isEmpty()) << "the stadium saw " << seen.join(", ").toStdString() << " before the next page was due";
  EXPECT_TRUE(waitUntil([&] { return shownColour(board) == QColor(200, 0, 0); }, 30000));
}

// The time a page has to say it is ready counts from its fill: a page that a busy machine loads
// slowly still comes on once it is loaded and ready, and the operator is told nothing.
TEST_F(AnnouncementLiveTest, APageSlowerToLoadThanTheTimeToBeReadyStillShows) {
  const int deadline = PageReveal::deadlineMs();
  PageReveal::setDeadlineMs(2000);
  boardIni["TimerBeforeShow"] = "10";
  giveBuilder("BuildGoalPage", colouredGoalPage("#0000c8"));
  SlowLoads slow(4000);
  frmBoardGoal& board = frmBoardGoal::get();
  int reveals = 0;
  QObject::connect(&board, &BoardWindow::revealed, [&] { ++reveals; });
  board.StartForm("H", "9", "Adams", "", "", false, "", "*", true, false);
  const bool shown = waitUntil([&] { return reveals > 0 || !board.lastError().isEmpty(); }, 60000);
  PageReveal::setDeadlineMs(deadline);
  ASSERT_TRUE(shown);
  EXPECT_EQ(board.lastError().toStdString(), "");
  EXPECT_EQ(reveals, 1);
  EXPECT_EQ(board.wb->innerHTMLByName("text_player_goal_name"), "Adams");
}
