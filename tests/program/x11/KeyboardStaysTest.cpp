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
  ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 30000));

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

// Every output window on the screen (every visible window but the main one) never takes the
// keyboard, by its own flags: shown without being activated, and no focus at all. Without a
// window manager nothing else would show it, since the X server gives no window the keyboard
// because it was mapped.
static void expectOutputWindowsTakeNoKeyboard(const char* after) {
  SCOPED_TRACE(after);
  int outputs = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w == MDIMain::get()) continue;
    ++outputs;
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) << w->objectName().toStdString();
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating)) << w->objectName().toStdString();
  }
  EXPECT_GT(outputs, 0) << "no output window on the screen";
}

// The phone switches the board kind while the operator types into a field of the match panel:
// every key lands in the field, in order, and no window but the main one has the keyboard.
TEST_P(KeyboardStaysTest, BoardKindsSwitchedFromThePhoneLeaveEveryKeyInTheField) {
  ASSERT_TRUE(xvfb::running()) << "the keyboard is followed on an X display: Xvfb (scripts/install-deps.sh) did not start";
  x11test::WindowManager wm;
  if (GetParam()) ASSERT_TRUE(wm.start()) << "no window manager: openbox is installed by scripts/install-deps.sh";
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  MDIMain* main = MDIMain::get();
  ASSERT_TRUE(waitUntil([] { return frmBoard::isLoaded() && shownAndSettled(frmBoard::get()); }, 20000));
  main->activateWindow();
  ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }, 30000));
  tour::openStop("match");
  frmCPBoard* panel = frmCPBoard::get();
  FlatTextBox* field = panel->txt_team[frmCPBoard::kHomeName];
  // The operator clicks into the field, empties it and types.
  const QPoint at = field->mapToGlobal(field->rect().center());
  ASSERT_TRUE(x11test::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 10000));
  field->selectAll();
  QString typed;
  const auto type = [&](const char* key) {
    typed += QLatin1String(key);
    ASSERT_TRUE(x11test::xdotool({"type", "--delay", "20", key}));
    EXPECT_TRUE(waitUntil([&] { return field->Text() == typed; }, 10000)) << field->Text().toStdString() << " for " << typed.toStdString();
  };
  type("A");
  // Sp, St, Ad, St from the phone, as its commands call the panel.
  const int kinds[] = {3, 0, 1, 0};
  const char* keys[] = {"B", "C", "D", "E"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kinds[i]);
    FocusWatch watch(main->windowHandle());
    panel->BoardClick(kinds[i]);
    EXPECT_TRUE(field->hasFocus()) << "the switch took the field's focus";
    expectKeyboardWithTheOperator(watch, "after the switch from the phone");
    expectOutputWindowsTakeNoKeyboard("after the switch from the phone");
    type(keys[i]);
  }
  EXPECT_EQ(field->Text(), "ABCDE");
}

INSTANTIATE_TEST_SUITE_P(WindowManager, KeyboardStaysTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });
