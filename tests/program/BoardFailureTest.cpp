// Every board window of the running program, given a page it cannot show: the stadium keeps the
// page that was on air; a board without one never shows (the board beneath, or the last look the
// stadium saw, stays in sight), never black, never a white screen; the operator is told once which
// board failed and why. Once the page can be shown again, the next start shows it. The pages load
// in the real web engine.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>

#include "adscreen/frmBoardAd.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "info/frmCP_I_Events.h"
#include "match/frmCPBoard.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

// One board as the program starts it.
struct Board {
  const char* name;    // as the operator's message names it
  const char* handle;  // the TBL_SETTINGS row of its design
  const char* file;    // its page in kx_common/html
  int kind;            // the board kind it stands on: 0 standard, 1 ad screen, 2 chroma key
  std::function<void()> start;
  std::function<BoardWindow&()> window;
  std::function<platform::WebBrowser*()> browser;  // where its page shows
  // What shows the board on the stadium screen (the window, or the chroma-key overlay's frame).
  std::function<QWidget*()> frame;
  // An overlay keeps the chroma-key board beneath it.
  bool overlay = false;
  // The board shows once its page is ready (announcements, list boards): the board beneath stays
  // in sight until then.
  bool showsWhenReady = false;
  // The stadium sees the board.
  bool onAir() const {
    if (overlay) return frmBoardCK::get().isOverlayOnAir() && !frmBoardCK::get().isOverlayWaiting();
    return showsWhenReady ? window().isOnAir() : frame()->isVisible();
  }
};

class BoardFailureTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Announcements show 10 ms after their start, so the table does not wait on them.
    modINI::WriteINI(path("kx_open.ini"), "BOARD", "TimerBeforeShow", "10");
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    modMain::BoardLeft = 0;
    modMain::BoardTop = 0;
    modMain::BoardWidth = 480;
    modMain::BoardHeight = 270;
  }

  // The board kind of the match panel, as the operator chooses it; other boards closed.
  void standOn(int kind) {
    frmCPBoard::get()->zBoard_Click(kind);
    BoardSwitching::CloseOverlayBoards(QString());
  }

  // Drops every window of the board, so that it starts with no page.
  void dropAll() {
    frmBoardGoal::unload();
    frmBoardCard::unload();
    frmBoardSubst::unload();
    frmBoardSubstMulti::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    frmBoardCK::unload();
    frmBoardAd::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<Board> boards() {
    std::vector<Board> b;
    b.push_back({"Scoreboard", "ST_Scoreboard", "board_st.html", 0, [] { BoardSwitching::RestartBoard(); },
                 []() -> BoardWindow& { return frmBoard::get(); }, [] { return frmBoard::get().wb; },
                 []() -> QWidget* { return &frmBoard::get(); }});
    b.push_back({"Goal", "ST_Goal", "board_goal.html", 0,
                 [] { frmBoardGoal::get().StartForm("H", "9", "Adams", "", "23'", false, "", "*", true, false); },
                 []() -> BoardWindow& { return frmBoardGoal::get(); }, [] { return frmBoardGoal::get().wb; },
                 []() -> QWidget* { return &frmBoardGoal::get(); }, false, true});
    b.push_back({"Card", "ST_Card", "board_card.html", 0,
                 [] { frmBoardCard::get().StartForm("V", "4", "Brook", "", "Y", "", "*", true); },
                 []() -> BoardWindow& { return frmBoardCard::get(); }, [] { return frmBoardCard::get().wb; },
                 []() -> QWidget* { return &frmBoardCard::get(); }, false, true});
    b.push_back({"Substitution", "ST_Substitution", "board_substitution.html", 0,
                 [] { frmBoardSubst::get().StartForm("H", "7", "Cole", "11", "Dunn", "", "", "", "*", true); },
                 []() -> BoardWindow& { return frmBoardSubst::get(); }, [] { return frmBoardSubst::get().wb; },
                 []() -> QWidget* { return &frmBoardSubst::get(); }, false, true});
    b.push_back({"Multiple substitution", "ST_Multi", "board_multi.html", 0,
                 [] { frmBoardSubstMulti::get().StartForm("V", "", "", "", "*"); },
                 []() -> BoardWindow& { return frmBoardSubstMulti::get(); },
                 [] { return frmBoardSubstMulti::get().wb; }, []() -> QWidget* { return &frmBoardSubstMulti::get(); }, false, true});
    b.push_back({"Events", "ST_Events", "board_gen_event.html", 0,
                 [] { frmBoardHTML::get().StartForm("Events", "H", "", "*"); },
                 []() -> BoardWindow& { return frmBoardHTML::get(); }, [] { return frmBoardHTML::get().wb; },
                 []() -> QWidget* { return &frmBoardHTML::get(); }, false, true});
    b.push_back({"Event text", "ST_Kick", "board_gen_kick.html", 0,
                 [] { frmBoardHTML::get().StartForm("Kick", "H", "", "*"); },
                 []() -> BoardWindow& { return frmBoardHTML::get(); }, [] { return frmBoardHTML::get().wb; },
                 []() -> QWidget* { return &frmBoardHTML::get(); }, false, true});
    b.push_back({"Chroma-key scoreboard", "CK_Scoreboard", "board_ck.html", 2, [] { BoardSwitching::RestartBoard(); },
                 []() -> BoardWindow& { return frmBoardCK::get(); }, [] { return frmBoardCK::get().wb; },
                 []() -> QWidget* { return &frmBoardCK::get(); }});
    b.push_back({"Chroma-key goal", "CK_Goal", "board_ck_goal.html", 2,
                 [] { subsystem::get<IChromaKey>().StartGoalOverlay("H", "9", "Adams", "23'", "*"); },
                 []() -> BoardWindow& { return frmBoardCK::get(); }, [] { return frmBoardCK::get().wb_1; },
                 []() -> QWidget* { return frmBoardCK::get().pIE_1; }, true});
    b.push_back({"Ad screen", "Ad_Scoreboard_H", "board_adH.html", 1, [] { BoardSwitching::RestartBoard(); },
                 []() -> BoardWindow& { return frmBoardAd::get(); }, [] { return frmBoardAd::get().wbBoard; },
                 []() -> QWidget* { return &frmBoardAd::get(); }});
    return b;
  }

  // Starts the board with nothing in its way: it shows its page.
  void putOnAir(const Board& board) {
    board.start();
    platform::WebBrowser* wb = board.browser();
    ASSERT_TRUE(waitUntil([&] { return board.onAir() && wb->isLoaded(); }))
        << board.window().lastError().toStdString();
    ASSERT_TRUE(board.window().lastError().isEmpty()) << board.window().lastError().toStdString();
    // A mark in the document on air: it is gone when anything loads in its place.
    wb->evaluate("document.body.dataset.onAir = 'yes'; return 1;");
    ASSERT_EQ(wb->evaluate("return document.body.dataset.onAir;").toString(), "yes");
  }
};

// A way a page can fail: what breaks it for the board and what the operator is told.
struct Failure {
  const char* what;
  const char* reason;  // part of the message
  std::function<void(const Board&)> breakIt;
  std::function<void(const Board&)> mendIt;
  const char* onlyFor = nullptr;  // the handle of the one board it reaches, or every board
};

TEST_F(BoardFailureTest, ABoardThatCannotShowItsPageKeepsWhatTheStadiumSeesAndTheOperatorIsTold) {
  const Failure failures[] = {
      {"the page cannot be written (a folder in its place)", "could not be written",
       [this](const Board& b) {
         const QString page = path(QString("kx_common/html/") + b.file);
         QFile::remove(page);
         ASSERT_TRUE(QDir().mkpath(page));
       },
       [this](const Board& b) { QDir(path(QString("kx_common/html/") + b.file)).removeRecursively(); }},
      {"the design holds a class the builder cannot read", "could not be built",
       [](const Board& b) {
         ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_KX_DOM_CLS (id_kx,cat,nme,row) VALUES (%1,'div',NULL,0)")
                                     .arg(modHTML::BoardIdOfHandle(b.handle))));
       },
       [](const Board&) { ASSERT_TRUE(db::execute("DELETE FROM TBL_KX_DOM_CLS WHERE nme IS NULL")); }},
      // The design editor writes any value into the event text's design, and its preview shows
      // the board without the event-text panel's check.
      {"a Glitch size the builder refuses", "could not be built",
       [](const Board&) {
         frmCP_I_Events* panel = frmCP_I_Events::get();
         panel->cbAnimate->setCurrentIndex(panel->cbAnimate->findText("Glitch"));
         panel->feH->setText("calc(8vh + 2px)");
       },
       [](const Board&) {
         frmCP_I_Events* panel = frmCP_I_Events::get();
         panel->cbAnimate->setCurrentIndex(panel->cbAnimate->findText("-None-"));
         panel->feH->setText("10");
       },
       "ST_Kick"},
  };

  for (const Board& board : boards()) {
    for (const Failure& failure : failures) {
      if (failure.onlyFor && QString(failure.onlyFor) != board.handle) continue;
      for (const bool onAir : {false, true}) {
        SCOPED_TRACE(std::string(board.name) + ", " + failure.what + (onAir ? ", page on air" : ", no page yet"));
        dropAll();
        standOn(board.kind);
        if (onAir)
          ASSERT_NO_FATAL_FAILURE(putOnAir(board));
        else if (!board.overlay)
          dropAll();  // the board kind's own board too, which standing on it started
        Notice::clearTold();
        ASSERT_NO_FATAL_FAILURE(failure.breakIt(board));

        board.start();
        // Told once: which board, why, and what the stadium sees instead.
        ASSERT_EQ(Notice::told().size(), 1);
        const QString told = Notice::told()[0];
        EXPECT_TRUE(told.contains(QString("\"%1\"").arg(board.name))) << told.toStdString();
        EXPECT_TRUE(told.contains(failure.reason)) << told.toStdString();
        platform::WebBrowser* wb = board.browser();
        if (onAir) {
          // The page on air stays, as it was: nothing loaded in its place.
          EXPECT_TRUE(told.contains("keeps the page it showed")) << told.toStdString();
          EXPECT_TRUE(board.frame()->isVisible());
          EXPECT_EQ(wb->url(), QUrl::fromLocalFile(path(QString("kx_common/html/") + board.file)));
          EXPECT_EQ(wb->evaluate("return document.body.dataset.onAir;").toString(), "yes");
        } else if (board.overlay) {
          // No overlay on view: the chroma-key board beneath stays as it is.
          EXPECT_FALSE(board.frame()->isVisible());
          EXPECT_TRUE(frmBoardCK::get().isVisible());
        } else {
          // Never a black window over what the stadium sees (the board beneath, or the last look
          // of the board kind's place): the window with no page stays out of sight, also once its
          // show delay has passed.
          EXPECT_TRUE(told.contains("keeps the page it showed")) << told.toStdString();
          EXPECT_TRUE(board.window().pagePath().isEmpty());
          // (Seen once the delay has passed and nothing is left that would show the window: its
          // show timer fired or was never armed, and no page of its is on its way.)
          QElapsedTimer sinceStart;
          sinceStart.start();
          const BoardWindow& window = board.window();
          EXPECT_TRUE(waitUntil([&] {
            return board.frame()->isVisible() || (sinceStart.elapsed() > BoardWindow::showDelay() &&
                                                  !window.TimerBeforeShow.isActive() && !window.isWaitingToShow());
          }));
          EXPECT_FALSE(board.frame()->isVisible());
        }
        failure.mendIt(board);
        if (!onAir && !board.showsWhenReady) {
          // The page can be written again: the next start shows it.
          board.start();
          EXPECT_TRUE(waitUntil([&] { return board.onAir() && board.browser()->isLoaded(); }, 30000))
              << board.window().lastError().toStdString();
        }
        dialogs.expectAllAnswered();
      }
    }
  }
}

// Every template load and reset copies a board's classes under new ids and no id is ever used
// twice, so ids grow without end: past 16 bits (after some 790 scoreboard template loads) every
// board still shows its page, and nothing is asked.
TEST_F(BoardFailureTest, ClassIdsPast16BitsStillShowEveryBoard) {
  ASSERT_TRUE(db::execute("UPDATE sqlite_sequence SET seq=70000 WHERE name='TBL_KX_DOM_CLS'"));
  for (const Board& board : boards()) {
    SCOPED_TRACE(board.name);
    ASSERT_TRUE(modHTML::FactoryResetBoard(board.handle, 1));
    db::Recordset ids;
    ASSERT_TRUE(ids.open(QString("SELECT MAX(id) AS high FROM TBL_KX_DOM_CLS WHERE id_kx=%1")
                             .arg(modHTML::BoardIdOfHandle(board.handle))));
    EXPECT_GT(ids.field("high").toLongLong(), 32767);
    dropAll();
    standOn(board.kind);
    ASSERT_NO_FATAL_FAILURE(putOnAir(board));
    EXPECT_EQ(board.browser()->url(), QUrl::fromLocalFile(path(QString("kx_common/html/") + board.file)));
    EXPECT_TRUE(dialogs.asked().isEmpty());
  }
}

}  // namespace
