// The board windows end to end in the real web engine: pages load, fill and follow the match.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QUrl>

#include "BoardTestSupport.h"
#include "boards/pages/PageInputs.h"
#include "SamplePages.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/modMain.h"
#include "platform/AnimatedPng.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

class LiveBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    settings = {{"ST_Scoreboard", "1"}};
    modMain::BoardWidth = 640;
    modMain::BoardHeight = 200;
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    QDir().mkpath(path("logos"));
    logo.save(path("logos/home club.png"));
    logo.fill(QColor(30, 90, 220));
    logo.save(path("logos/guest.png"));
  }
};

TEST_F(LiveBoardTest, ScoreboardLoadsFillsAndFollowsTheMatch) {
  giveBuilder("BuildScoreboardPage", kScoreboardPage);
  using MatchState::set;
  set(MatchState::HomeName, "Riverside");
  set(MatchState::GuestName, "Hilltop [O]");
  set(MatchState::HomeLogo, path("logos/home club.png"));
  set(MatchState::GuestLogo, path("logos/guest.png"));
  set(MatchState::HomeEvents, "12' Adams [@]\r\n40' Brook");
  modMain::RedCardCount = {1, 0};

  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_TRUE(board.isVisible());
  // SetLogos ran again on the loaded document.
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_event",
                        R"(12' Adams <img class="img_event" src="img/b.png"><br>40' Brook)"),
            R"(12' Adams <img class="img_event" src="img/b.png"><br>40' Brook)");
  EXPECT_TRUE(board.wb->innerHTMLByName("container_logo_home").contains("home%20club.png"));
  EXPECT_EQ(board.wb->innerHTMLByName("container_card_home"), R"(<img class="img_card" src="img/rc.png">)");

  // A goal: the next ticks bring it to the page without anyone asking.
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  set(MatchState::Clock, "67:12");
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_score", "2"), "2");
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "67:12"), "67:12");
  EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest_score"), "1");
  EXPECT_TRUE(board.wb->innerHTMLByName("text_team_guest").contains("success.png"));

  // An edit of an event history waits for the send, while the live values go on.
  set(MatchState::GuestEvents, "70' Cole [!]");
  set(MatchState::GuestScore, "2");
  ASSERT_EQ(waitForSlot(board.wb, "text_team_guest_score", "2"), "2");  // a tick has run since
  EXPECT_EQ(board.wb->innerHTMLByName("text_team_guest_event"), "");
  BoardSwitching::SendChangesToBoard();
  EXPECT_TRUE(waitForSlot(board.wb, "text_team_guest_event", R"(70' Cole <img class="img_event" src="img/yc.png">)")
                  .contains("yc.png"));

  // What the stadium sees, for a look.
  set(MatchState::Line1, "Matchday 12");
  set(MatchState::ShowAdded, "1");
  set(MatchState::AddedTime, "+3");
  waitForSlot(board.wb, "text_injury_time", "+3");
  QImage shot;
  waitUntil([&] {
    shot = board.grab().toImage();
    return shot.pixelColor(320, 100) != QColor(Qt::black);
  });
  EXPECT_EQ(shot.size(), QSize(640, 200));
  EXPECT_TRUE(shot.save(screenshotPath("scoreboard.png")));
}

TEST_F(LiveBoardTest, ListBoardShowsAfterTheDelayAndKeepsItsTickPerType) {
  giveBuilder("BuildEventsPage",
              "<html><body style='background:#222;color:#fff'><div name='text_chronometer'></div>"
              "<div name='text_team_home_score'></div></body></html>");
  giveBuilder("BuildInfoPage",
              "<html><body style='background:#222;color:#fff'><div name='info_text'></div>"
              "<div name='text_clock_1'></div><div name='text_clock_2'></div>"
              "<div name='container_logo_board'>built</div></body></html>");
  boardIni["TimerBeforeShow"] = "200";
  MatchState::set(MatchState::Clock, "10:00");
  PageInputs::Record& info = PageInputs::fallback();  // the info panel's values
  info.infoText = "Welcome\r\nto the match";
  info.line2Text = "Enjoy";
  info.line1Clock = "1";

  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("Events", "H", "", "*");
  EXPECT_FALSE(board.isOnAir());
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "10:00"), "10:00");
  // The page lacks the name slots: the writes around them still land.
  MatchState::set(MatchState::HomeScore, "4");
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home_score", "4"), "4");
  EXPECT_TRUE(waitUntil([&] { return board.isOnAir(); }, 5000));
  EXPECT_EQ(board.geometry(), QRect(10, 20, 640, 200));

  // Switching to the info board while shown: the page is replaced and the tick follows.
  board.StartForm("Info", "", "", "*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  EXPECT_TRUE(board.isOnAir());
  EXPECT_EQ(waitForSlot(board.wb, "info_text", "Welcome<br>to the match"), "Welcome<br>to the match");
  EXPECT_EQ(board.wb->innerHTMLByName("container_logo_board"), "");  // no board logo: emptied
  Clock::setNow(QDateTime(QDate(2026, 5, 9), QTime(19, 7, 30)));
  EXPECT_EQ(waitForSlot(board.wb, "text_clock_1", "19:07"), "19:07");
  Clock::advanceMs(60000);
  EXPECT_EQ(waitForSlot(board.wb, "text_clock_1", "19:08"), "19:08");
  EXPECT_EQ(waitForSlot(board.wb, "text_clock_2", "Enjoy"), "Enjoy");
  EXPECT_TRUE(board.wb->innerHTMLByName("text_chronometer").isNull());
}

TEST_F(LiveBoardTest, ShootOutShowsTheNamesAndTheirMarksInsideTheirBoxes) {
  // The shipped scoreboard as the stadium sees it, in the penalty shoot-out.
  ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  using MatchState::set;
  set(MatchState::HomeName, "Northbridge United\r\n[O] [X] [O] [O] [X]");
  set(MatchState::GuestName, "Calder Rovers\r\n[X] [O] [O] [X] [O]");
  set(MatchState::Clock, "19:45");
  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(board.wb->waitForLoaded());
  ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();

  // Everything of a name (its letters and each mark) inside the box of the name.
  const QString inside =
      "var e = document.getElementsByName(args)[0]; if (!e) return 'missing';"
      "var b = e.parentElement.getBoundingClientRect(), r = document.createRange(); r.selectNodeContents(e);"
      "var parts = Array.from(r.getClientRects()); var marks = e.querySelectorAll('img');"
      "if (marks.length !== 5) return 'marks: ' + marks.length;"
      "for (var i = 0; i < marks.length; ++i) { if (!marks[i].complete || !marks[i].naturalWidth) return 'mark not loaded';"
      "  parts.push(marks[i].getBoundingClientRect()); }"
      "if (e.textContent.trim().length < 5) return 'no name';"
      "for (var j = 0; j < parts.length; ++j) { var q = parts[j];"
      "  if (q.width > 0 && (q.left < b.left - 0.5 || q.right > b.right + 0.5 || q.top < b.top - 0.5 || q.bottom > b.bottom + 0.5))"
      "    return 'cut: ' + [q.left, q.top, q.right, q.bottom].map(Math.round) + ' box ' + [b.left, b.top, b.right, b.bottom].map(Math.round); }"
      "return 'inside';";
  for (const char* name : {"text_team_home", "text_team_guest"}) {
    SCOPED_TRACE(name);
    QString where;
    for (int waited = 0; waited <= 5000 && where != "inside"; waited += 50) {
      QTest::qWait(50);
      where = board.wb->evaluate(inside, QString(name)).toString();
    }
    EXPECT_EQ(where, "inside");
  }
  board.wb->snapshot().save(screenshotPath("shoot_out.png"));
}

// A GIF of three frames of one pixel each on a canvas of the size given: a file of a hundred
// bytes that a page's engine puts together on the whole canvas, frame after frame.
QByteArray threeFrameGif(QSize canvas) {
  const auto le16 = [](int v) { return QByteArray() + char(v & 0xFF) + char(v >> 8); };
  QByteArray gif = "GIF89a" + le16(canvas.width()) + le16(canvas.height()) + QByteArray("\x80\x00\x00", 3) +
                   QByteArray("\x00\x00\x00\xff\x00\x00", 6) + QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (int i = 0; i < 3; ++i) {
    gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
    gif += QByteArray("\x2c", 1) + le16(i) + le16(0) + le16(1) + le16(1) + QByteArray(1, '\0');
    gif += QByteArray("\x02\x02\x4c\x01\x00", 5);
  }
  return gif + ';';
}

// The largest pictures an operator gives the scoreboard (an 8000 x 8000 logo, a three-frame GIF
// of 7680 x 4320): the board comes on at its time, never waiting for them, and its page never
// reads them whole; each joins the board once its copy at the board's size is made, the GIF's
// still moving. (A page that read them kept the board black for 22 to 60 s, then refused it.)
TEST_F(LiveBoardTest, TheLargestPicturesJoinTheBoardAtItsSizeAndNeverKeepItOff) {
  ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  QImage huge(8000, 8000, QImage::Format_Mono);
  huge.setColorTable({qRgb(200, 30, 30), qRgb(255, 255, 255)});
  huge.fill(0);
  ASSERT_TRUE(huge.save(path("logos/huge.png")));
  QFile gif(path("logos/wide.gif"));
  ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
  gif.write(threeFrameGif(QSize(7680, 4320)));
  gif.close();
  using MatchState::set;
  set(MatchState::HomeLogo, path("logos/huge.png"));
  set(MatchState::GuestLogo, path("logos/wide.gif"));
  set(MatchState::HomeName, "Riverside");
  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(waitUntil([&] { return board.isOnAir() && !board.isWaitingToShow(); }, 60000));
  EXPECT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();

  // No picture of the page names the files themselves; each logo comes at the board's size.
  const QString logos =
      "return Array.from(document.images).filter(function (i) { return /logo_(home|guest)/.test(i.id); })"
      ".map(function (i) { return i.id + ' ' + (/huge|wide/.test(i.src) ? 'the file itself' : i.hasAttribute('data-kx-picture') ?"
      " 'waits' : i.naturalWidth + 'x' + i.naturalHeight); }).sort().join(', ');";
  QString shown;
  EXPECT_TRUE(waitUntil([&] {
    shown = board.wb->evaluate(logos).toString();
    return !shown.isEmpty() && !shown.contains("waits") && !shown.contains("the file itself");
  }, 60000)) << shown.toStdString();
  EXPECT_EQ(shown, "img_logo_guest 960x540, img_logo_guest_ghost 960x540, img_logo_home 540x540, img_logo_home_ghost 540x540");
  // The GIF's copy moves: its frames are those of the GIF.
  const QString copy = board.wb->evaluate("return document.getElementById('img_logo_guest').src;").toString();
  QFile copied(QUrl(copy).toLocalFile());
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << copy.toStdString();
  EXPECT_TRUE(AnimatedPngHandler::isAnimated(&copied));
}

TEST_F(LiveBoardTest, AHostileNameShowsAsTypedAndRunsNothing) {
  // What a phone or a typing operator could send as a team name, on the shipped scoreboard.
  ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  const QString hostile = "<img src=x onerror=\"document.title='owned'\">FC & <b>Co</b>";
  using MatchState::set;
  set(MatchState::HomeName, hostile);
  set(MatchState::GuestName, "Calder Rovers");
  set(MatchState::Line1, "<script>document.title='owned'</script>Kick-off 15:30");
  set(MatchState::Clock, "105:00");
  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(board.wb->waitForLoaded());
  QString shown;
  waitUntil([&] {
    shown = board.wb->evaluate("var e = document.getElementsByName('text_team_home')[0]; return e ? e.innerText : '';")
                .toString();
    return shown == hostile.toUpper();
  }, 5000);
  EXPECT_EQ(shown, hostile.toUpper());  // the design sets names in capitals
  EXPECT_EQ(board.wb->evaluate("return document.querySelectorAll('#text_team_home *, #text_extra_1 *').length;").toInt(), 0);
  EXPECT_NE(board.wb->evaluate("return document.title;").toString(), "owned");
  pauseForPageShot(500);  // a painted frame for the picture to look at
  board.wb->snapshot().save(screenshotPath("hostile_name.png"));
}

// A text of half a million characters pasted or sent into every text of the match: the board
// gets what each box can show of it, so it goes on following the match every tick (the page
// once stood 40 s behind with such a free line, answering nothing).
TEST_F(LiveBoardTest, TheLongestTextsLeaveTheBoardFollowingTheMatch) {
  ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  using MatchState::set;
  const QString huge = QString("Lorem ipsum dolor sit amet ").repeated(20000);
  for (const MatchState::Field f : {MatchState::HomeName, MatchState::GuestName, MatchState::Line1, MatchState::Line2,
                                    MatchState::HomeEvents, MatchState::GuestEvents, MatchState::AddedTime})
    set(f, huge);
  set(MatchState::ShowAdded, "1");
  set(MatchState::Clock, "10:00");
  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  ASSERT_TRUE(board.wb->waitForLoaded());
  BoardSwitching::SendChangesToBoard();
  // Each second of the clock reaches the page within a few ticks.
  for (int second = 1; second <= 5; ++second) {
    const QString clock = QString("10:%1").arg(second, 2, 10, QLatin1Char('0'));
    set(MatchState::Clock, clock);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", clock), clock);
    EXPECT_LT(took.elapsed(), 5000) << clock.toStdString();
  }
  const int longest = board.wb->evaluate("var n = 0; document.querySelectorAll('[name^=text_]').forEach(function (e) {"
                                         " n = Math.max(n, e.textContent.length); }); return n;")
                          .toInt();
  EXPECT_LE(longest, TextLimits::EventHistory + 1);  // and the fit's "…"
  board.wb->snapshot().save(screenshotPath("longest_texts.png"));
}

// The live copy sends only what changed: ticks that repeat every value send no script at all,
// a change sends one, and a page loaded again (a rebuild under the same name) is filled whole,
// not left blank because its slots were written to the document before.
TEST_F(LiveBoardTest, TicksSendNothingUnchangedAndAReloadedPageIsFilledWhole) {
  giveBuilder("BuildScoreboardPage", kScoreboardPage);
  MatchState::set(MatchState::HomeName, "Riverside");
  MatchState::set(MatchState::Clock, "10:00");
  BoardSwitching::RestartBoard();
  frmBoard& board = frmBoard::get();
  board.TimerBoard.stop();  // the test ticks itself
  ASSERT_TRUE(board.wb->waitForLoaded());
  board.TimerBoard_Timer();
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "10:00"), "10:00");

  const int sent = board.wb->scriptsSent();
  for (int i = 0; i < 5; ++i) {
    board.TimerBoard_Timer();
    QApplication::processEvents();
  }
  EXPECT_EQ(board.wb->scriptsSent(), sent);

  MatchState::set(MatchState::Clock, "10:01");
  board.TimerBoard_Timer();
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "10:01"), "10:01");
  EXPECT_EQ(board.wb->scriptsSent(), sent + 1);

  // The same page again from disk: every slot starts empty and must be written again.
  board.StartForm("*");
  ASSERT_TRUE(board.wb->waitForLoaded());
  board.TimerBoard_Timer();
  EXPECT_EQ(waitForSlot(board.wb, "text_chronometer", "10:01"), "10:01");
  EXPECT_EQ(waitForSlot(board.wb, "text_team_home", "Riverside"), "Riverside");
}
