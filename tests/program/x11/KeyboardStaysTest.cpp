// The keyboard stays with the operator's window while the boards on the stadium screen are shown,
// raised and built again: a design editor edit, the editor's close and a board-kind switch, with
// and without a window manager. The keys go through the X server as an operator's do.
#include <QApplication>
#include <QFile>
#include <QWindow>

#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoard.h"
#include "design/frmCP_S_Design.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "media/frmBoardMedia.h"
#include "media/frmCPMediaPlayer.h"
#include "support/PlaylistFiles.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

// Every window that had the keyboard since the watch began, the main window aside.
struct FocusWatch {
  QStringList others;
  QMetaObject::Connection connection;
  explicit FocusWatch(QWindow* main) {
    connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this, main](QWindow* w) {
      if (w && w != main) others << (w->objectName().isEmpty() ? QString("a window") : w->objectName());
    });
  }
  ~FocusWatch() { QObject::disconnect(connection); }
};

// A board window that was started is on the screen, drawn, and its show timer has run.
bool shownAndSettled(BoardWindow& board) {
  return board.isVisible() && !board.TimerBeforeShow.isActive() && board.windowHandle() && board.windowHandle()->isExposed();
}

}  // namespace

class KeyboardStaysTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Nothing but the main window had the keyboard since the watch began, and it has it now. A
  // window manager gives the keyboard on its own time, so a board that took it is given a moment.
  void expectKeyboardWithTheOperator(const FocusWatch& watch, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_FALSE(waitUntil([&] { return !watch.others.isEmpty(); }, 1000)) << watch.others.join(", ").toStdString();
    EXPECT_EQ(QGuiApplication::focusWindow(), MDIMain::get()->windowHandle());
  }
};

TEST_P(KeyboardStaysTest, BoardsShownOrBuiltAgainLeaveTheKeyboardWithTheOperator) {
  ASSERT_TRUE(xvfb::running()) << "the keyboard is followed on an X display: Xvfb (scripts/install-deps.sh) did not start";
  x11test::WindowManager wm;
  if (GetParam()) ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  // A playlist of one picture for the media window.
  QFile list(path("i_playlist_0.txt"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write(playlistFiles::listBytes(playlistFiles::line(1, path("kx_common/html/img/b.png"), "PNG", "30")));
  list.close();
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  MDIMain* main = MDIMain::get();
  ASSERT_TRUE(waitUntil([] { return frmBoard::isLoaded() && shownAndSettled(frmBoard::get()); }, 20000));
  main->activateWindow();
  ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 10000));

  // A design edit builds the scoreboard again, framed; Esc, typed on, closes the editor, which
  // builds it once more without the frame.
  tour::openStop("board_design");
  frmCP_S_Design* editor = frmCP_S_Design::get();
  {
    FocusWatch watch(main->windowHandle());
    for (int edit = 0; edit < 2; ++edit) {
      editor->PreviewDesign();
      ASSERT_TRUE(waitUntil([] { return shownAndSettled(frmBoard::get()); }, 20000));
    }
    expectKeyboardWithTheOperator(watch, "after the design edits");
  }
  {
    FocusWatch watch(main->windowHandle());
    ASSERT_TRUE(x11test::xdotool({"key", "Escape"}));
    EXPECT_TRUE(waitUntil([] { return !frmCP_S_Design::isLoaded(); }, 10000)) << "Esc did not reach the design editor";
    ASSERT_TRUE(waitUntil([] { return shownAndSettled(frmBoard::get()); }, 20000));
    expectKeyboardWithTheOperator(watch, "after the editor closed");
  }

  // A playlist started puts the media window on top of the scoreboard.
  tour::openStop("media_player");
  {
    FocusWatch watch(main->windowHandle());
    frmCPMediaPlayer::get()->PlayListStart(1);
    ASSERT_TRUE(waitUntil([] { return frmBoardMedia::isLoaded() && frmBoardMedia::get()->isVisible(); }, 10000));
    expectKeyboardWithTheOperator(watch, "after the media window came on top");
    frmCPMediaPlayer::get()->PlayListEnd();
  }

  // A board-kind switch puts another board window on the screen; what is typed on goes on into
  // the match panel.
  tour::openStop("match");
  frmCPBoard* panel = frmCPBoard::get();
  const char* names[] = {"Lions", "Bears", "Wolves"};
  const int kinds[] = {2, 1, 0};  // chroma key, ad screen, standard
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kinds[i]);
    FocusWatch watch(main->windowHandle());
    panel->zBoard_Click(kinds[i]);
    expectKeyboardWithTheOperator(watch, "after the board-kind switch");
    panel->txt_team[frmCPBoard::kHomeName]->setFocus();
    panel->txt_team[frmCPBoard::kHomeName]->selectAll();  // what is typed replaces the name
    ASSERT_TRUE(x11test::xdotool({"type", "--delay", "20", names[i]}));
    EXPECT_TRUE(waitUntil([&] { return panel->txt_team[frmCPBoard::kHomeName]->Text() == names[i]; }, 10000))
        << panel->txt_team[frmCPBoard::kHomeName]->Text().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, KeyboardStaysTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });
