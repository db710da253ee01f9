#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

#include "controls/frmGuard.h"
#include "boards/windows/frmBoardGoal.h"
#include "controls/zCommand.h"
#include "foundation/modMain.h"
#include "foundation/modINI.h"
#include "match/MDIMain.h"
#include "match/MainWindowPlace.h"
#include "match/Placement.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "support/WaitUntil.h"

namespace {

using Placement::Rect;

// Screens in twips: a laptop, a full-HD monitor with a task bar, and a full-HD primary monitor
// with a second one of 1280 pixels on its right.
struct Screen {
  const char* name;
  Placement::Metrics m;
};
const Screen kScreens[] = {
    {"1366x768", {1366 * 15, 1366 * 15, 728 * 15}},
    {"1920x1080", {1920 * 15, 1920 * 15, 1040 * 15}},
    {"1920+1280", {1920 * 15, 3200 * 15, 1040 * 15}},
};

TEST(PlacementTest, EachPlacementOnEachSideOfEachScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const int SW = s.m.SW, VW = s.m.VW, WB = s.m.WB;
    for (int left : {0, -3000, SW - 1}) {  // primary side, also left of the primary monitor
      EXPECT_EQ(Placement::apply(Placement::Normal, s.m, left), (Rect{SW - 8325 - 120, WB - 6664 - 120, 8325, 6664}));
      EXPECT_EQ(Placement::apply(Placement::BottomStrip, s.m, left), (Rect{120, WB - 6664 - 120, SW - 240, 6664}));
      EXPECT_EQ(Placement::apply(Placement::RightColumn, s.m, left), (Rect{SW - 8325 - 120, 120, 8325, WB - 240}));
      EXPECT_EQ(Placement::apply(Placement::Maximised, s.m, left), (Rect{0, 0, SW, WB}));
    }
    const int left = SW;  // secondary side
    EXPECT_EQ(Placement::apply(Placement::Normal, s.m, left), (Rect{VW - 8325 - 120, WB - 6664 - 120, 8325, 6664}));
    EXPECT_EQ(Placement::apply(Placement::BottomStrip, s.m, left), (Rect{SW + 120, WB - 6664 - 120, VW - SW - 240, 6664}));
    EXPECT_EQ(Placement::apply(Placement::RightColumn, s.m, left), (Rect{VW - 8325 - 120, 120, 8325, WB - 240}));
    EXPECT_EQ(Placement::apply(Placement::Maximised, s.m, left), (Rect{SW, 0, VW - SW, WB}));
  }
}

TEST(PlacementTest, DoubleClickCyclesNormalStripColumn) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    for (int side : {0, s.m.SW}) {
      Rect r = Placement::apply(Placement::Normal, s.m, side);
      const Rect normal = r;
      const Placement::Kind expected[] = {Placement::BottomStrip, Placement::RightColumn, Placement::Normal};
      for (Placement::Kind k : expected) {
        ASSERT_EQ(Placement::nextOnDoubleClick(r, s.m), k);
        r = Placement::apply(k, s.m, r.Left);
      }
      EXPECT_EQ(r, normal);  // back where it started, on the same side
    }
    // From the maximised placement the first double-click gives the strip.
    EXPECT_EQ(Placement::nextOnDoubleClick(Placement::apply(Placement::Maximised, s.m, 0), s.m), Placement::BottomStrip);
    // One twip out of the strip is no strip: Top decides between the strip and normal.
    Rect strip = Placement::apply(Placement::BottomStrip, s.m, 0);
    strip.Left += 1;
    EXPECT_EQ(Placement::nextOnDoubleClick(strip, s.m), Placement::BottomStrip);
    strip.Top = 120;
    EXPECT_EQ(Placement::nextOnDoubleClick(strip, s.m), Placement::Normal);
  }
}

TEST(PlacementTest, TogglesDecideBySizeAloneAndTheMinimumHolds) {
  const struct { int width, height; Placement::Kind byWidth, byHeight; } cases[] = {
      {8325, 6664, Placement::BottomStrip, Placement::RightColumn},
      {8999, 6999, Placement::BottomStrip, Placement::RightColumn},
      {9000, 7000, Placement::Normal, Placement::Normal},
      {20000, 15000, Placement::Normal, Placement::Normal},
  };
  for (const auto& c : cases) {
    const Rect r{500, 500, c.width, c.height};
    EXPECT_EQ(Placement::widthToggle(r), c.byWidth) << c.width;
    EXPECT_EQ(Placement::heightToggle(r), c.byHeight) << c.height;
  }
  EXPECT_EQ(Placement::clampToMinimum({1, 2, 3000, 9000}), (Rect{1, 2, 8325, 9000}));
  EXPECT_EQ(Placement::clampToMinimum({1, 2, 9000, 100}), (Rect{1, 2, 9000, 6664}));
}

class MainWindowTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    main = MDIMain::get();
    main->setWindowFlag(Qt::FramelessWindowHint, true);  // as the start leaves it
    main->LoadFormDefaults();
    log.clear();
  }
  MDIMain* main = nullptr;

  QStringList tabColours() const {
    QStringList out;
    for (const zCommand* t : main->zCommand) out << QString::number(t->BackColor());
    return out;
  }
};

TEST_F(MainWindowTest, FrameButtonsPlaceTheWindowOnTheScreen) {
  main->show();
  const Placement::Metrics m = main->metrics();
  const auto px = [](const Rect& r) { return QRect(qRound(r.Left / 15.0), qRound(r.Top / 15.0), qRound(r.Width / 15.0), qRound(r.Height / 15.0)); };
  main->applyPlacement(Placement::Normal);
  const QRect normal = main->geometry();
  EXPECT_EQ(normal, px(Placement::apply(Placement::Normal, m, 0)));

  // The double-click on the drag area runs the cycle on the real window.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(main->ai_move, &dbl);
  EXPECT_EQ(main->geometry(), px(Placement::apply(Placement::BottomStrip, m, 0)));
  QCoreApplication::sendEvent(main->ai_move, &dbl);
  EXPECT_EQ(main->geometry(), px(Placement::apply(Placement::RightColumn, m, 0)));
  QCoreApplication::sendEvent(main->ai_move, &dbl);
  EXPECT_EQ(main->geometry(), normal);

  // Maximise and restore through the flag in the button's Tag; a toggle in between keeps the flag.
  main->ai_title_Click(1);
  EXPECT_EQ(main->ai_title[1]->Tag, "1");
  EXPECT_EQ(main->geometry(), px(Placement::apply(Placement::Maximised, m, 0)));
  main->ai_resize_cross_MouseDown(0);  // height toggle: tall, so normal
  EXPECT_EQ(main->geometry(), normal);
  main->ai_title_Click(1);
  EXPECT_EQ(main->ai_title[1]->Tag, "0");
  EXPECT_EQ(main->geometry(), normal);
  main->ai_resize_cross_MouseDown(1);  // width toggle: narrow, so the strip
  EXPECT_EQ(main->geometry(), px(Placement::apply(Placement::BottomStrip, m, 0)));
}

TEST_F(MainWindowTest, TooSmallSnapsBackAndPanelsFillTheClientArea) {
  QWidget* hiddenPanel = new QWidget(main->ClientArea());
  hiddenPanel->hide();
  main->show();
  main->resize(200, 100);
  EXPECT_EQ(main->size(), QSize(555, 444));
  main->resize(800, 500);
  EXPECT_EQ(hiddenPanel->geometry(), QRect(QPoint(0, 0), main->ClientArea()->size()));
  EXPECT_EQ(main->ClientArea()->width(), 800);
  EXPECT_EQ(main->pTitle->geometry().right(), 800 - 1 - 2);
}

TEST_F(MainWindowTest, CloseAsksAndEndsOnlyOnYes) {
  for (bool yes : {false, true}) {
    ended.clear();
    QString asked;
    whileGuard([&] {
      asked = frmGuard::get()->L->text();
      yes ? frmGuard::get()->zCmdYes_Click() : frmGuard::get()->zCmdNo_Click();
    });
    main->ai_title_Click(2);
    EXPECT_EQ(asked, "Application will be closed !");
    EXPECT_EQ(ended, yes ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST_F(MainWindowTest, TabsSelectColourAndRunTheirSideEffects) {
  panel();
  log.clear();

  const struct { int tab; QString tag; QStringList calls; QString selected; } cases[] = {
      {1, "0", {"IMedia::ShowPanel"}, "210"},
      {2, "0", {"IEventPanels::UnloadEntryPanels", "ITeams::UnloadPlayerList", "IInfo::ShowHub"}, "4210752"},
      {3, "0", {"IStats::ShowPanel"}, "8003944"},
      {4, "0", {"IAdScreen::ShowPanel"}, QString::number(Palette::TabBlue)},
      {4, "1", {"IChromaKey::StartPanel"}, QString::number(Palette::TabMagenta)},
      {5, "0", {"ISettings::UnloadPanels", "ISettings::ShowPanel"}, "4210752"},
  };
  // The fifth tab shows as it does for the ad screen and the chroma-key board.
  main->zCommand[4]->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    log.clear();
    main->zCommand[4]->Tag = c.tag;
    main->SelectToTab(c.tab);
    EXPECT_EQ(log, c.calls);
    QStringList colours(6, QString::number(Palette::TabGreen));
    colours[c.tab] = c.selected;
    EXPECT_EQ(tabColours(), colours);
  }

  // A running picture show ends first, whatever the tab.
  modMain::PicturePlaylistRunning = true;
  log.clear();
  main->SelectToTab(3);
  EXPECT_EQ(log.first(), "ITeams::PictureShowEnd");
}

TEST_F(MainWindowTest, MatchTabClosesOverlaysSendsAndPutsTheMediaCaptionBack) {
  frmCPBoard* p = panel();
  frmBoardGoal::get();
  QWidget* other = new QWidget(main->ClientArea());
  other->show();
  other->raise();
  MatchState::set(MatchState::HomeEvents, "[@] 12'");
  ASSERT_TRUE(modMain::PendingChanges);
  EXPECT_EQ(main->zCommand[0]->Color(), 65280);
  main->zCommand[1]->setText("clip.mp4 00:12");
  log.clear();

  main->zCommand_Click(0);
  EXPECT_FALSE(frmBoardGoal::isLoaded());
  EXPECT_TRUE(log.contains("IMedia::StopAndHide"));
  EXPECT_FALSE(modMain::PendingChanges);
  EXPECT_EQ(main->zCommand[0]->Color(), 16777215);
  EXPECT_EQ(main->zCommand[1]->Text(), "MEDIA PLAYER");
  EXPECT_EQ(main->ClientArea()->children().last(), p);  // in front of the other panel
  EXPECT_EQ(doc.last.value("text_team_home_event"), "<img class=\"img_event\" src=\"img/b.png\"/> 12'");
}

TEST_F(MainWindowTest, SettingsTabOpensNothingWhileItShowsTheClock) {
  modMain::PicturePlaylistRunning = true;
  main->ShowClockOnLastTab("12:34");
  main->SelectToTab(3);
  const QStringList before = tabColours();
  log.clear();
  main->SelectToTab(5);
  EXPECT_EQ(log, QStringList{"ITeams::PictureShowEnd"});
  // The tab bar goes on showing the panel that stays in front.
  EXPECT_EQ(tabColours(), before);
}

TEST_F(MainWindowTest, TabLayoutChainsLeftsAndKeepsTheLastTabRightAligned) {
  main->resize(700, 500);
  main->zCommand[4]->hide();
  main->zCommand[1]->setText("a rather long progress text of a clip");
  const int before = main->zCommand[1]->width();
  main->Layout();
  const auto& z = main->zCommand;
  EXPECT_GT(z[1]->width(), before);  // widened only at the next layout
  EXPECT_EQ(z[0]->geometry(), QRect(6, 6, z[0]->AutoWidth() + 20, 33));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(z[i]->x(), z[i - 1]->x() + z[i - 1]->width() + 2) << i;
  EXPECT_EQ(z[4]->width(), z[1]->width());
  EXPECT_EQ(z[5]->x() + z[5]->width(), main->pMenu->width() - 6);
  // While the last tab shows the clock its width stays.
  const int settingsWidth = z[5]->width();
  main->ShowClockOnLastTab("123:45 long clock text");
  main->Layout();
  EXPECT_EQ(z[5]->width(), settingsWidth);
}

}  // namespace

// The main window never starts over the stadium's board: on one wide screen with the stadium
// output right of the operator's monitor, beside a board in the middle, and where the board leaves
// only a strip. A window off the board stays where it is, as does one the board leaves no room for.
TEST(MainWindowPlaceTest, MovesBesideTheBoardIntoThePartWithTheMostRoom) {
  const QRect wide(0, 0, 3840, 1080), fullHd(0, 0, 1920, 1080);
  const QRect normalWide(3277, 628, 555, 444), normalFullHd(1357, 628, 555, 444);
  const struct {
    const char* name;
    QRect window, board, desktop, expected;
    bool clear;  // off the board
  } cases[] = {
      {"board right of the operator's monitor", normalWide, QRect(1920, 0, 1920, 1080), wide, QRect(1357, 628, 555, 444), true},
      {"board at the bottom right", normalFullHd, QRect(1000, 500, 920, 580), fullHd, QRect(437, 628, 555, 444), true},
      {"board across the bottom", normalFullHd, QRect(0, 600, 1920, 480), fullHd, QRect(1357, 148, 555, 444), true},
      {"board leaving a strip narrower than the window", normalFullHd, QRect(200, 0, 1720, 1080), fullHd, normalFullHd, false},
      // (The strip holds the window but not the margin on both its sides.)
      {"board leaving a strip as wide as the window and one margin", normalFullHd, QRect(563, 0, 1357, 1080), fullHd, normalFullHd, false},
      {"board away from the window", normalFullHd, QRect(0, 0, 960, 540), fullHd, normalFullHd, true},
      {"board over the whole desktop", normalFullHd, fullHd, fullHd, normalFullHd, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = MainWindowPlace::besideBoard(c.window, c.board, c.desktop);
    EXPECT_EQ(placed, c.expected);
    EXPECT_EQ(!placed.intersects(c.board), c.clear);
  }
}

// The window starts where the operator left it, kept in the settings file a second after it was
// moved (a kill after that loses nothing), unless that place lies off every screen or over the board.
TEST_F(MainWindowTest, StartsWhereItWasLeftAndNeverOverTheBoard) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect normal(screen.right() - 100, screen.bottom() - 80, 90, 70);
  modMain::BoardLeft = 0, modMain::BoardTop = 0, modMain::BoardWidth = 100, modMain::BoardHeight = 100;
  EXPECT_EQ(MainWindowPlace::atStart(normal), normal) << "nothing kept: the normal placement";

  main->setGeometry(normal);
  main->show();
  MainWindowPlace::keepPlaceOf(main);
  const QRect moved(screen.left() + 150, screen.top() + 120, main->width(), main->height());
  main->setGeometry(moved);
  const auto kept = [] { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Main Window"); };
  ASSERT_TRUE(waitUntil([&] { return !kept().isEmpty(); }, 10000)) << "the place was never kept";
  EXPECT_EQ(MainWindowPlace::atStart(normal), main->geometry()) << kept().toStdString();

  // A board over the kept place: the window starts beside it.
  modMain::BoardLeft = moved.left() - 10, modMain::BoardTop = moved.top() - 10;
  modMain::BoardWidth = 40, modMain::BoardHeight = 40;
  EXPECT_FALSE(MainWindowPlace::atStart(normal).intersects(modMain::boardRect()));

  // A place left with the title strip on the screen by less than a hand's width: the normal placement.
  modMain::BoardWidth = 0, modMain::BoardHeight = 0;
  const QRect offTheSide(screen.right() - 59, screen.top() + 120, main->width(), main->height());
  main->setGeometry(offTheSide);
  ASSERT_TRUE(waitUntil([&] { return kept().startsWith(QString::number(main->geometry().x()) + ","); }, 10000)) << kept().toStdString();
  EXPECT_EQ(MainWindowPlace::atStart(normal), normal) << kept().toStdString();

  // A place on a screen that is no longer there: the normal placement.
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "Main Window", "40000,30000,555,444"));
  EXPECT_EQ(MainWindowPlace::atStart(normal), normal);
}
