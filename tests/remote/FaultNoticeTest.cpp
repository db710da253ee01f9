// A fault the operator did not ask about is told by a notice that waits on nobody: the boards, the
// phone and the timers go on while it shows, and nothing runs inside a box's event loop. The whole
// program runs in the test (tour/ProgramFixture) with its remote control on a free port; the
// phone's requests go over loopback. In the sanitized pass a use of a window freed inside a box's
// loop fails the case (the ad screen's start went on with its window deleted under it).
#include <QApplication>
#include <QDirIterator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "RemoteFixture.h"
#include "adscreen/frmBoardAd.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/MatchState.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/frmCPBoard.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/Dialogs.h"
#include "platform/web/WebBrowser.h"
#include "remote/RemoteServer.h"
#include "support/WaitUntil.h"
#include "support/SourceText.h"
#include "tour/ProgramFixture.h"

namespace {

const QByteArray kPin = "804179";

QByteArray phoneRequest(const QByteArray& query) { return "GET /api.html?pin=" + kPin + "&" + query + "$ HTTP/1.1\r\n\r\n"; }

QByteArray bodyOf(const QByteArray& reply) {
  const QByteArray head = header();
  return reply.startsWith(head) ? reply.mid(head.size()) : reply;
}

// A board page that cannot be written: a folder stands in its place (as a full disk or a
// read-only folder would refuse it).
void makeUnwritable(const QString& page) {
  QFile::remove(page);
  QDir().mkpath(page);
}

// A notice is on the screen (a box that holds nothing, over the main window).
bool noticeShowing() {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String("Notice") && w->isVisible()) return true;
  return false;
}

// Another program (a database tool, a backup) holds kx6.db, the whole file locked, for as long as
// it lives.
class OtherProgramHolds {
 public:
  explicit OtherProgramHolds(const QString& database) {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    other.setDatabaseName(database);
    held_ = other.open() && QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
            QSqlQuery(other).exec(QStringLiteral("UPDATE TBL_SETTINGS SET DATA=DATA WHERE HANDLE='KX_TOP'"));
  }
  ~OtherProgramHolds() { letGo(); }
  bool held() const { return held_; }
  void letGo() {
    if (!QSqlDatabase::contains(kName)) return;
    {
      QSqlDatabase other = QSqlDatabase::database(kName, false);
      if (other.isOpen()) QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
      other.close();
    }
    QSqlDatabase::removeDatabase(kName);
  }

 private:
  static constexpr const char* kName = "another-program";
  bool held_ = false;
};

// Every question is answered by a phone's command that comes while it is open: as a real box's
// event loop lets it run, and the board switch it asks for is waited for inside it.
struct PhoneInsideTheBox : Dialogs::Provider {
  quint16 port = 0;
  QByteArray query;
  std::function<bool()> doneInside;  // what the box waits for before it is answered
  int asked = 0;
  QByteArray reply;
  int msgBox(const QString&, int, const QString&) override {
    ++asked;
    PendingReply phone(QStringLiteral("127.0.0.2"), port, phoneRequest(query));
    // The box's own loop: deferred deletes posted inside it run inside it, as in a real box.
    QEventLoop box;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &box, [&] {
      if (phone.done() && (!doneInside || doneInside())) box.quit();
    });
    look.start(20);
    QTimer::singleShot(60000, &box, &QEventLoop::quit);
    box.exec();
    reply = phone.reply;
    return Dialogs::vbOK;
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QStringList openFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace

class FaultNoticeTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote(QString::fromLatin1(kPin), "10"));
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    ASSERT_TRUE(remote::server().Listening());
    remote::server().BusyWindowMs = 1;
    remote::server().BoardAnswerMs = 20000;
    Notice::clearTold();
  }
  void TearDown() override {
    Dialogs::setProvider(&dialogs);
    remote::server().Reset();
    ProgramTest::TearDown();
  }
  quint16 port() const { return remote::server().Sck.LocalPort(); }

  // A phone's command and its reply, the event loop running meanwhile.
  QByteArray phone(const QByteArray& query, int waitMs = 30000) {
    PendingReply p(QStringLiteral("127.0.0.3"), port(), phoneRequest(query));
    waitUntil([&] { return p.done(); }, waitMs);
    return bodyOf(p.reply);
  }

  // The phone's score reaches the board on air: the phone is answered (told when the settings file
  // refused to keep it), and the scoreboard shows it.
  void phoneAndBoardServed(int score, bool saveRefused = false) {
    const QByteArray score_ = QByteArray::number(score);
    const QByteArray reply = phone("cmd=set_home_score&value=" + score_);
    if (saveRefused) EXPECT_TRUE(reply.startsWith("<html>!set_home_score<br>?NOT SAVED: ")) << reply.constData();
    else EXPECT_EQ(reply, QByteArray("<html>!set_home_score</html>"));
    EXPECT_EQ(MatchState::get(MatchState::HomeScore), QString::number(score));
    ASSERT_TRUE(frmBoard::isLoaded());
    EXPECT_TRUE(waitUntil([&] { return frmBoard::get().wb->innerHTMLByName("text_team_home_score", 2000).contains(score_); }, 10000))
        << frmBoard::get().wb->innerHTMLByName("text_team_home_score").toStdString();
  }

  // The board kind the operator chooses, on air.
  void onAir(int kind) {
    frmCPBoard::get()->zBoard_Click(kind);
    ASSERT_TRUE(waitUntil([&] {
      BoardWindow* board = kindBoard(kind);
      return board && board->isOnAir() && !board->isWaitingToShow() && modMain::DisplayType == kind;
    }, 60000));
  }
};

// The ad screen on air, its page cannot be written, the operator starts it again (a click on Ad,
// the panel's V/H layout switch, a banner strip's icon): the failure is told while a phone switches
// to the scoreboard, which deletes the ad screen's window. Told by a box, the phone's switch ran
// inside the box's loop and the ad screen's start went on with its window freed when the box was
// answered; told by a notice, nothing waits, and the phone's switch runs after the start has
// returned.
TEST_F(FaultNoticeTest, TheAdScreenStartedAgainWithAPageItCannotWriteWhileThePhoneSwitchesToTheScoreboard) {
  const struct {
    const char* what;
    std::function<void()> operatorsHand;
  } starts[] = {
      {"Ad clicked again", [] { frmCPBoard::get()->zBoard_Click(1); }},
      {"the layout switched", [] { frmCPBoardAd::get()->pages->zHV_Click(modMain::AdLayoutVH == 1 ? 0 : 1); }},
      {"a banner strip shown or hidden", [] { frmCPBoardAd::get()->pages->aiDisplay_Click(0); }},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    QDir(path("kx_common/html/board_adH.html")).removeRecursively();
    QDir(path("kx_common/html/board_adV.html")).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(onAir(1));
    Notice::clearTold();
    makeUnwritable(path("kx_common/html/board_adH.html"));
    makeUnwritable(path("kx_common/html/board_adV.html"));
    QPointer<frmBoardAd> ad(&frmBoardAd::get());

    PhoneInsideTheBox inside;
    inside.port = port();
    inside.query = "cmd=click&value=st";
    inside.doneInside = [&] { return !ad && frmBoard::isLoaded() && frmBoard::get().isOnAir(); };
    Dialogs::setProvider(&inside);
    start.operatorsHand();
    Dialogs::setProvider(&dialogs);

    // Told without a box: nothing was asked, and the notice names the board and why.
    EXPECT_EQ(inside.asked, 0) << "a box held the program; the phone was told: " << inside.reply.constData();
    const QStringList told = Notice::told();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().contains("\"Ad screen\"")) << told.join(" | ").toStdString();
    EXPECT_TRUE(told.last().contains("could not be written")) << told.join(" | ").toStdString();
    EXPECT_TRUE(noticeShowing());
    // The stadium keeps the ad screen on air.
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->isVisible());

    // While the notice shows, the phone switches to the scoreboard: it comes on air, the ad screen
    // goes, and the phone is told it was done.
    EXPECT_EQ(phone("cmd=click&value=st"), QByteArray("<html>!click</html>"));
    EXPECT_TRUE(waitUntil([&] { return !ad; }, 30000));
    EXPECT_TRUE(frmBoard::isLoaded() && frmBoard::get().isOnAir());
    EXPECT_EQ(modMain::DisplayType, 0);
    EXPECT_TRUE(noticeShowing());
  }
}

// A phone's board switch is answered with what happened: a board that did not come on the stadium
// screen is answered as not done, with why, and the stadium keeps the board it showed; one that
// came is answered as done. The phone goes on being served while the operator's notice shows.
TEST_F(FaultNoticeTest, APhonesBoardSwitchIsAnsweredWithWhatHappened) {
  ASSERT_NO_FATAL_FAILURE(onAir(0));
  makeUnwritable(path("kx_common/html/board_adH.html"));
  makeUnwritable(path("kx_common/html/board_adV.html"));

  const QByteArray refused = phone("cmd=click&value=ad");
  EXPECT_TRUE(refused.startsWith("<html>?click<br>?NOT DONE: The board &quot;Ad screen&quot; could not be shown;"))
      << refused.constData();
  EXPECT_TRUE(refused.contains("could not be written")) << refused.constData();
  EXPECT_EQ(modMain::DisplayType, 0);
  EXPECT_TRUE(frmBoard::get().isOnAir());
  // The operator is told too, by a notice that holds nothing.
  EXPECT_TRUE(noticeShowing());
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_TRUE(Notice::told().last().contains("\"Ad screen\"")) << Notice::told().last().toStdString();
  EXPECT_TRUE(dialogs.asked().isEmpty());

  // The phone's own page says so at its top.
  const QByteArray page = phone("cmd=start_playlist_ad_screen&value=1&web=yes");
  EXPECT_TRUE(page.contains("NOT DONE: The board")) << page.left(400).constData();
  EXPECT_EQ(modMain::DisplayType, 0);

  ASSERT_NO_FATAL_FAILURE(phoneAndBoardServed(4));

  // A board that comes: done, once it is on the stadium screen.
  EXPECT_EQ(phone("cmd=click&value=sp"), QByteArray("<html>!click</html>"));
  EXPECT_EQ(modMain::DisplayType, 3);
  EXPECT_TRUE(frmBoard::get().isOnAir());

  // The kind on air chosen again while its page cannot be written: not done, with why, and the
  // scoreboard on air stays. Once the page can be written, the same choice comes.
  makeUnwritable(path("kx_common/html/board_st.html"));
  const QByteArray again = phone("cmd=click&value=sp");
  EXPECT_TRUE(again.startsWith("<html>?click<br>?NOT DONE: The board &quot;Scoreboard&quot; could not be shown;"))
      << again.constData();
  EXPECT_TRUE(again.contains("could not be written")) << again.constData();
  EXPECT_EQ(modMain::DisplayType, 3);
  EXPECT_TRUE(frmBoard::get().isOnAir());
  QDir(path("kx_common/html/board_st.html")).removeRecursively();
  EXPECT_EQ(phone("cmd=click&value=sp"), QByteArray("<html>!click</html>"));
  EXPECT_TRUE(frmBoard::get().isOnAir());
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

// The database held by another program in the middle of a match: the phone's switch is answered
// as not done, saying the database is in use; the phone is never refused for a message, during
// the hold or after it; once the database is free the same switch comes.
TEST_F(FaultNoticeTest, TheDatabaseHeldInTheMiddleOfTheMatch) {
  ASSERT_NO_FATAL_FAILURE(onAir(0));
  auto other = std::make_unique<OtherProgramHolds>(path("kx6.db"));
  ASSERT_TRUE(other->held());

  const QByteArray refused = phone("cmd=click&value=sp");
  EXPECT_TRUE(refused.startsWith("<html>?click<br>?NOT DONE: ")) << refused.constData();
  EXPECT_TRUE(refused.contains("in use by another program")) << refused.constData();
  EXPECT_EQ(modMain::DisplayType, 0);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_TRUE(noticeShowing());
  ASSERT_NO_FATAL_FAILURE(phoneAndBoardServed(2));

  other.reset();
  ASSERT_NO_FATAL_FAILURE(phoneAndBoardServed(3));
  EXPECT_EQ(phone("cmd=click&value=sp"), QByteArray("<html>!click</html>"));
  EXPECT_EQ(modMain::DisplayType, 3);
}

// Every place that tells of a fault the operator did not ask about, walked in turn in the running
// program: each is told by a notice, nothing is asked through the modal path, and while the
// notice shows the phone is served and the board shows what it sent.
TEST_F(FaultNoticeTest, EveryFaultIsToldWhileTheBoardAndThePhoneGoOn) {
  ASSERT_NO_FATAL_FAILURE(onAir(0));
  std::unique_ptr<OtherProgramHolds> other;
  const QString ini = path("kx_open.ini");
  const auto readOnly = [ini](bool on) {
    QFile::setPermissions(ini, on ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  };
  const auto writable = [this](const char* page) { QDir(path(QString("kx_common/html/") + page)).removeRecursively(); };
  QTemporaryDir clips;
  const QString notAClip = clips.filePath("notes.mp4");
  {
    QFile f(notAClip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no clip at all");
  }

  struct Place {
    const char* what;
    const char* told;  // in the notice
    std::function<void()> fault;
    std::function<void()> mend;
    bool saveRefused = false;  // the settings file keeps nothing meanwhile
  };
  const std::vector<Place> places = {
      {"the scoreboard started again, its page cannot be written", "could not be written",
       [this] {
         makeUnwritable(path("kx_common/html/board_st.html"));
         BoardSwitching::RestartBoard();
       },
       [&] { writable("board_st.html"); }},
      {"a goal whose page cannot be written", "\"Goal\"",
       [this] {
         makeUnwritable(path("kx_common/html/board_goal.html"));
         frmBoardGoal::get().StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false);
       },
       [&] { writable("board_goal.html"); }},
      {"a list board whose page cannot be written", "\"Events\"",
       [this] {
         makeUnwritable(path("kx_common/html/board_gen_event.html"));
         frmBoardHTML::get().StartForm("Events", "H", "", "*");
       },
       [&] { writable("board_gen_event.html"); }},
      {"a board kind the operator chose that cannot be shown", "\"Ad screen\"",
       [this] {
         makeUnwritable(path("kx_common/html/board_adH.html"));
         makeUnwritable(path("kx_common/html/board_adV.html"));
         frmCPBoard::get()->zBoard_Click(1);
       },
       [&] {
         writable("board_adH.html");
         writable("board_adV.html");
       }},
      {"a background cleared while another program holds the database", "in use by another program",
       [&] {
         other = std::make_unique<OtherProgramHolds>(path("kx6.db"));
         frmCPBoard::get()->ai_x_Click(1);
       },
       [&] { other.reset(); }},
      {"the match's save refused by a read-only settings file", "could not be written to the settings file",
       [&] {
         readOnly(true);
         MatchState::set(MatchState::GuestName, "Refused Save");
         frmCPBoard::get()->TimerSave_Timer();
       },
       [&] { readOnly(false); }, true},
      {"a setting refused by a read-only settings file", "could not be written to the settings file",
       [&] {
         readOnly(true);
         modINI::WriteINI(ini, "BOARD", "TimerBeforeShow", "11");
       },
       [&] { readOnly(false); }, true},
      {"a clip the operator added that cannot be played", "notes.mp4",
       [&] {
         dialogs.answerOpenFiles({notAClip});  // the operator's own question: asked, and answered
         frmCPMediaPlayer::get()->zCmd_Click(1);
         waitUntil([] { return !Notice::told().isEmpty(); }, 30000);
         dialogs.clearAsked();
       },
       [] {}},
  };

  int score = 10;
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    Notice::closeAll();
    Notice::clearTold();
    dialogs.clearAsked();
    place.fault();
    // Told by a notice, never asked.
    EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.asked().value(0).prompt.toStdString();
    EXPECT_TRUE(noticeShowing());
    const QStringList told = Notice::told();
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const QString& t) { return t.contains(QString::fromUtf8(place.told)); }))
        << told.join(" | ").toStdString();
    // While it shows: the phone is served and the board shows what it sent.
    ASSERT_NO_FATAL_FAILURE(phoneAndBoardServed(++score, place.saveRefused));
    EXPECT_TRUE(noticeShowing());
    place.mend();
    dialogs.expectAllAnswered();
  }
  Notice::closeAll();
}

// A box may hold the program only for a question the operator asked for: no message box of the
// program's source has only an OK button, outside the messages that end the program (nothing is
// left to hold then) and a web page's own alert (every board and list page is silent).
TEST(FaultNoticeSourceTest, OnlyAQuestionIsAskedThroughTheModalPath) {
  const QString root = sourceFolder();
  ASSERT_FALSE(root.isEmpty());
  // Where a box without a question stays, and why.
  // (A start that cannot go on ends by itself and says why on the error output: no box waits
  // for anybody at a start either.)
  const QStringList allowed = {
      "src/foundation/clsIniFile.cpp",    // a codepage no caller passes: a fault of the code itself
      "src/platform/web/WebBrowser.cpp",  // a page's own alert, shown only by a page that is not silent
  };
  QStringList found;
  QDirIterator it(root + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString relative = QDir(root).relativeFilePath(file);
    if (allowed.contains(relative) || relative.startsWith("src/platform/Dialogs")) continue;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (qsizetype at = text.indexOf("msgBox("); at >= 0; at = text.indexOf("msgBox(", at + 1)) {
      // The call's arguments, to its closing parenthesis.
      const qsizetype end = sourcetext::closingParenthesis(text, at + 6);
      const QString call = text.mid(at, end - at + 1);
      const bool question = call.contains("vbYesNo") || call.contains("vbOKCancel") || call.contains("vbRetryCancel") ||
                            call.contains("vbAbortRetryIgnore");
      if (!question) found << relative + ":" + QString::number(text.left(at).count('\n') + 1) + ": " + call.simplified().left(120);
    }
  }
  EXPECT_TRUE(found.isEmpty()) << "told through a modal box, not a notice:\n" << found.join("\n").toStdString();
}
