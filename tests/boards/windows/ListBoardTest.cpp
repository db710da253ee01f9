// The list board window: its page per type, what it fills, and its two kinds of live tick.
#include <QCoreApplication>
#include <QSet>

#include "BoardTestSupport.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/Err.h"
#include "platform/web/WebBrowser.h"

namespace {
using MatchState::set;
}

// Page writes land in doc instead of a web page, so the tests can compare exact markup and its
// order. The home name holds a line break on purpose, to show where a board flattens it.
class ListBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 30)));
    set(MatchState::HomeName, "Home\r\nClub");
    set(MatchState::GuestName, "Guests");
    set(MatchState::HomeLogo, path("logos/home.png"));
    set(MatchState::GuestLogo, path("logos/guest.png"));
    // These three bytes are no real picture: the expected image markup depends on the file being
    // there, not on what it holds.
    writeBytes("logos/home.png", "png");
    writeBytes("logos/guest.png", "png");
    auto& s = BoardServices::services();
    // Only HA gives the home trainer; every other argument gives the guests' one, so a wrong side
    // code shows up as the wrong coach.
    s.matchPlayerName = [](const QString& horv) { return horv == "HA" ? QString("Coach H") : QString("Coach V"); };
    s.langTitle = [](const QString& handle) { return handle == "REFEREES" ? QString("Referees") : QString(); };
  }
  // The markup expected in a logo container: the image with one name used for both name and id,
  // then a closing div tag without its opening one. Both values go in with a single arg call, so
  // an escape such as %20 in the file's URL stays as it is.
  QString img(const QString& name, const QString& file) {
    return QString(R"(<img name="%1" id="%1" src="%2" /></div>)").arg(name, QUrl::fromLocalFile(file).toString());
  }
  RecordingDocument doc;
};

// Checks the table of boards against the program's own builders, without starting a window.
TEST_F(ListBoardTest, EveryRowNamesABuilderTheProgramHasAndItsOwnPageFile) {
  const auto real = BoardServices::services().builders;  // the program's own (the fixture changed no builder)
  QSet<QString> types, files;
  for (const auto& b : frmBoardHTML::boards()) {
    EXPECT_TRUE(real.contains(b.builder)) << b.type << ": " << b.builder;
    // A name could be registered with nothing callable behind it, so the entry is tested as well
    // as the key.
    EXPECT_TRUE(real.value(b.builder)) << b.builder;
    types << b.type;
    files << b.file;
    EXPECT_TRUE(QString(b.file).startsWith("board_gen_")) << b.file;
  }
  // A set drops duplicates, so a size equal to the number of rows proves that no two rows share a
  // type; the next line does the same for page files, where a shared one would be overwritten by
  // the other board.
  EXPECT_EQ(types.size(), int(frmBoardHTML::boards().size()));
  EXPECT_EQ(files.size(), int(frmBoardHTML::boards().size()));
  // The exact list: a board added to or taken from the table must be changed here too.
  EXPECT_EQ(types, (QSet<QString>{"TeamList4Long", "RefereeList", "Events", "Stats", "Info", "Results", "Table", "VAR",
                                  "Kick"}));
}

TEST_F(ListBoardTest, EachTypeBuildsWithItsDesignIdAndWritesItsPageFile) {
  // Each row gets a number of its own, counting up from 8, so a window that reads another row's
  // setting passes a wrong design id to the builder.
  int id = 8;
  for (const auto& b : frmBoardHTML::boards()) {
    const char* const t[4] = {b.type, b.handle, b.builder, b.file};
    settings[t[1]] = QString::number(id);
    giveBuilder(t[2], QString("<html><body>%1</body></html>").arg(t[0]));
    // Emptied for each row, so that the first entry is this row's call.
    built.clear();
    // A new window for each row: the page path, error and on-air state left by the row before must
    // not satisfy the checks below.
    frmBoardHTML::unload();
    frmBoardHTML& board = frmBoardHTML::get();
    board.StartForm(t[0], "V", "/media/back.png", "*");
    SCOPED_TRACE(t[0]);
    // For the first row this reads as the builder's name, then "8 /media/back.png||V|*"; the gap
    // between the two bars is the empty layer path.
    EXPECT_EQ(built.value(0), QString("%1 %2 /media/back.png||V|*").arg(t[2]).arg(id));
    EXPECT_EQ(board.pagePath(), path(QString("kx_common/html/") + t[3]));
    const QByteArray bytes = readBytes(QString("kx_common/html/") + t[3]);
    // The page file is UTF-16, little-endian, opened by its byte order mark. The next check skips
    // those two bytes and halves the rest to count code units: 102 bytes hold 50.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .contains(t[0]));
    EXPECT_TRUE(board.lastError().isEmpty());
    EXPECT_FALSE(board.isOnAir());  // shown by the show timer only
    EXPECT_TRUE(board.TimerBeforeShow.isActive());
    // The handler is called directly, so the test need not wait for the delay.
    board.TimerBeforeShow_Timer();
    EXPECT_TRUE(board.isOnAir());
    ++id;
  }
}

TEST_F(ListBoardTest, AnUnknownTypeKeepsThePageOnAirAndSaysWhy) {
  boardIni["TimerBeforeShow"] = "60000";  // the show delay must outlast the page loads below
  giveBuilder("BuildEventsPage", "<html><body>events</body></html>");
  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("Events", "H", "", "*");
  // The address is noted only after the load has ended, so the later comparison is with the events
  // page itself.
  ASSERT_TRUE(board.wb->waitForLoaded());
  const QUrl events = board.wb->url();
  board.StartForm("LiveGoal", "V", "", "*");
  // Still only the call from the Events start: the unknown type reached no builder.
  EXPECT_TRUE(built.size() == 1);
  EXPECT_TRUE(board.lastError().contains("LiveGoal"));
  EXPECT_NE(Err::number(), 0);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("\"LiveGoal\"")) << Notice::told()[0].toStdString();
  // The events page stays, filled for what it is.
  EXPECT_EQ(board.wb->url(), events);
  EXPECT_EQ(board.boardType(), "Events");
  EXPECT_EQ(board.side(), "H");
  // The lower-case name is refused like any unknown type: it adds a notice but no builder call.
  board.StartForm("events", "H", "", "*");  // case counts
  EXPECT_EQ(built.size(), 1);
  EXPECT_EQ(Notice::told().size(), 2);
  // The clock-and-score tick still runs.
  doc.clear();
  // The writes were cleared just before, so the clock text comes from this tick, which still
  // follows the kept Events type.
  board.TimerBoard_Timer();
  EXPECT_TRUE(doc.wrote("text_chronometer"));

  // A window without a page never shows: no black window over the board on air.
  frmBoardHTML::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmBoardHTML& fresh = frmBoardHTML::get();
  Notice::clearTold();  // the operator closed the notice: the same failure is told again
  fresh.StartForm("LiveGoal", "V", "", "*");
  EXPECT_TRUE(fresh.pagePath().isEmpty());
  EXPECT_FALSE(fresh.TimerBeforeShow.isActive());
  EXPECT_FALSE(fresh.isVisible());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("keeps the page it showed")) << Notice::told()[0].toStdString();
  dialogs.expectAllAnswered();
}

TEST_F(ListBoardTest, TeamListShowsTheChosenSide) {
  frmBoardHTML& board = frmBoardHTML::get();
  // No StartForm comes first in this test: SetLogos fills by the type and side it is given, not by
  // those the window keeps.
  board.SetLogos("TeamList4Long", "H");
  EXPECT_EQ(doc.last["text_team_title"], "Home Club");  // line break as a blank
  EXPECT_EQ(doc.last["text_trainer_title"], "Coach H");
  EXPECT_EQ(doc.last["container_current_team_logo_ghost"],
            img("img_current_team_logo_ghost", path("logos/home.png")));
  doc.clear();
  board.SetLogos("TeamList4Long", "V");
  EXPECT_EQ(doc.last["text_team_title"], "Guests");
  EXPECT_EQ(doc.last["text_trainer_title"], "Coach V");
  EXPECT_TRUE(doc.last["container_current_team_logo_ghost"].contains("guest.png"));
  // A missing logo leaves the container as built.
  doc.clear();
  set(MatchState::GuestLogo, path("logos/none.png"));
  // X is neither side and is filled as the guests: their logo file is missing while the home one
  // exists, so a fall back to home would have written the container.
  board.SetLogos("TeamList4Long", "X");
  EXPECT_FALSE(doc.wrote("container_current_team_logo_ghost"));
  // The two writes are the team title and the trainer title; style texts are recorded apart and do
  // not count.
  EXPECT_EQ(doc.writes.size(), 2);
  // An empty display value hides nothing, so the page's own style sheet decides.
  EXPECT_EQ(doc.styles["container_trainer_title"], "display:");
  // A side without a trainer shows no empty trainer box.
  BoardServices::services().matchPlayerName = [](const QString& horv) { return horv == "HA" ? QString("Coach H") : QString(); };
  board.SetLogos("TeamList4Long", "V");
  EXPECT_EQ(doc.styles["container_trainer_title"], "display:none");
  // The style is set on every fill, not only when hiding; otherwise the box hidden for the guests
  // would stay hidden for the home side.
  board.SetLogos("TeamList4Long", "H");
  EXPECT_EQ(doc.styles["container_trainer_title"], "display:");
}

TEST_F(ListBoardTest, RefereeTitleAndShippedPicture) {
  frmBoardHTML::get().SetLogos("RefereeList", "H");
  EXPECT_EQ(doc.last["text_title"], "Referees");
  // The program folder may or may not hold the picture at this point, so the expectation follows
  // the file. Once it is written below, the exact markup can be demanded.
  EXPECT_EQ(doc.wrote("container_logo_referee"), QFile::exists(path("kx_common/html/img/referees.png")));
  writeBytes("kx_common/html/img/referees.png", "png");
  frmBoardHTML::get().SetLogos("RefereeList", "H");
  EXPECT_EQ(doc.last["container_logo_referee"], img("img_logo_referee", path("kx_common/html/img/referees.png")));
}

TEST_F(ListBoardTest, InfoBoardTextTeamLogosAndBoardLogo) {
  PageInputs::Record& info = PageInputs::fallback();  // the info panel's values
  info.infoText = "one\r\ntwo\r\nthree";
  info.infoLogoPath = path("logos/board.png");

  modMain::InfoShowTeamLogo = false;
  frmBoardHTML::get().SetLogos("Info", "");
  // Here the typed line breaks are kept as break elements, while the team title above turns them
  // into blanks.
  EXPECT_EQ(doc.last["info_text"], "one<br>two<br>three");
  EXPECT_FALSE(doc.wrote("container_logo_home"));
  EXPECT_FALSE(doc.wrote("container_logo_guest_ghost"));
  // Unlike the team list's logo, which is left as built when its file is missing, this container
  // is written anyway and so loses any earlier picture.
  EXPECT_EQ(doc.last["container_logo_board"], "</div>");  // its file is missing

  writeBytes("logos/board.png", "png");
  modMain::InfoShowTeamLogo = true;
  doc.clear();
  frmBoardHTML::get().SetLogos("Info", "");
  QStringList order;
  for (const auto& w : doc.writes) order << w.first;
  // The list of writes keeps their order, which the hash of last values cannot show. A second
  // write to a slot would fail here too.
  EXPECT_EQ(order, QStringList({"info_text", "container_logo_home", "container_logo_guest", "container_logo_home_ghost",
                                "container_logo_guest_ghost", "container_logo_board"}));
  EXPECT_EQ(doc.last["container_logo_guest_ghost"], img("img_logo_guest_ghost", path("logos/guest.png")));
  EXPECT_EQ(doc.last["container_logo_board"], img("img_logo_board", path("logos/board.png")));
}

TEST_F(ListBoardTest, VarAndEventTextPicturesShowOrEmpty) {
  PageInputs::Record& in = PageInputs::fallback();  // the VAR and event-text panels' values

  frmBoardHTML::get().SetLogos("VAR", "");
  // With no picture to show, both containers are emptied rather than skipped.
  EXPECT_EQ(doc.last["container_logo_board"], "</div>");
  EXPECT_EQ(doc.last["container_sponsor"], "</div>");
  in.varLogoPath = path("logos/home.png");
  // Both sponsor paths name the same existing file, so the VAR and Kick fills below can each find
  // theirs.
  in.varSponsorPath = in.kickSponsorPath = path("logos/guest.png");
  frmBoardHTML::get().SetLogos("VAR", "");
  EXPECT_EQ(doc.last["container_logo_board"], img("img_logo_board", in.varLogoPath));
  EXPECT_EQ(doc.last["container_sponsor"], img("img_sponsor", in.varSponsorPath));

  doc.clear();
  frmBoardHTML::get().SetLogos("Kick", "V");
  EXPECT_EQ(doc.last["container_logo"], img("img_logo", path("logos/guest.png")));
  EXPECT_EQ(doc.last["container_sponsor"], img("img_sponsor", in.kickSponsorPath));
  set(MatchState::HomeLogo, "");
  frmBoardHTML::get().SetLogos("Kick", "H");
  // An empty logo path empties the container, so the guests' logo from the fill before does not
  // stay beside the home side.
  EXPECT_EQ(doc.last["container_logo"], "</div>");

  // Lists complete as built get nothing.
  for (const char* type : {"Events", "Stats", "Results", "Table"}) {
    doc.clear();
    frmBoardHTML::get().SetLogos(type, "H");
    EXPECT_TRUE(doc.writes.isEmpty()) << type;
  }
}

// One window is started as Events and then as Info; the tick takes no type, so what it writes
// shows which type the window kept.
TEST_F(ListBoardTest, TheKeptTypeChoosesTheLiveTick) {
  giveBuilder("BuildEventsPage", "<html><body>events</body></html>");
  giveBuilder("BuildInfoPage", "<html><body>info</body></html>");
  PageInputs::Record& info = PageInputs::fallback();  // the info panel's values
  info.line1Text = "Line one";
  info.line2Text = "Line\r\ntwo";
  set(MatchState::Clock, "12:34");
  set(MatchState::HomeScore, "3");
  set(MatchState::GuestScore, "0");

  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("Events", "H", "", "*");
  // Drops what the start itself may have written, so that only the tick's writes are compared.
  doc.clear();
  board.TimerBoard_Timer();
  // Whole hashes are compared, so a slot too many fails as well as one missing.
  EXPECT_EQ(doc.last, (QHash<QString, QString>{{"text_chronometer", "12:34"},
                                               {"text_team_home_score", "3"},
                                               {"text_team_guest_score", "0"},
                                               {"text_team_home", "Home Club"},
                                               {"text_team_guest", "Guests"}}));

  board.StartForm("Info", "", "", "*");
  struct Case {
    const char* clock1;
    const char* clock2;
    QTime now;
    const char* line1;
    const char* line2;
  } cases[] = {
      {"1", "1", QTime(9, 5), "09:05", "09:05"},
      {"1", "0", QTime(23, 59, 59), "23:59", "Line\r\ntwo"},
      {"0", "", QTime(0, 0), "Line one", "Line\r\ntwo"},
      {"-1", "2", QTime(7, 0), "Line one", "07:00"},
  };
  // In the cases 1 and 2 put the time in the line, while 0, an empty value and -1 leave the typed
  // text. Each line follows its own switch, and the seconds are cut, not rounded: 23:59:59 shows
  // as 23:59.
  for (const Case& c : cases) {
    info.line1Clock = c.clock1;
    info.line2Clock = c.clock2;
    Clock::setNow(QDateTime(QDate(2026, 5, 1), c.now));
    doc.clear();
    board.TimerBoard_Timer();
    // The typed second line arrives with its line break unchanged, neither a blank nor a break
    // element.
    EXPECT_EQ(doc.last, (QHash<QString, QString>{{"text_clock_1", c.line1}, {"text_clock_2", c.line2}}))
        << c.clock1 << "/" << c.clock2;
  }
}

TEST_F(ListBoardTest, AStartReportsItsOwnOutcomeNeverAnOlderError) {
  giveBuilder("BuildEventsPage", "<html><body>events</body></html>");
  // Set before the start, so a window that merely copied the current error would report this one.
  Err::set(Err::FileNotFound, "an older failure");
  frmBoardHTML& board = frmBoardHTML::get();
  board.StartForm("Events", "H", "", "*");
  EXPECT_TRUE(board.lastError().isEmpty());
  // The start also clears the shared error number, so callers that look there see this start's
  // outcome as well.
  EXPECT_EQ(Err::number(), 0) << Err::description().toStdString();
}
