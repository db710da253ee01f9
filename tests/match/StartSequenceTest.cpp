#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <csignal>
#include <stdexcept>

#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/FormInstance.h"
#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "match/frmCPBoard.h"
#include "platform/Dialogs.h"
#include "platform/EndSignals.h"
#include "platform/database/Database.h"
#include "support/CapturedMessages.h"
#include "support/FakeSubsystems.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

namespace {

QByteArray iniBytes(const QString& text) {
  QString t = text;
  t.replace("\n", "\r\n");
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  return out;
}

const QStringList kProgress = {
    "Loading Fonts...", "Start Main Control Panel...", "Loading Form Defaults...", "GetWorkArea...",
    "Docking Start...", "Loading CP Media Player...", "Loading CP Media Hide...", "Load CP CK...",
    "Loading CP Cards...", "Loading CP Goal...", "Loading CP Substitution...", "Loading CP Ad...",
    "Starting Scoreboard..."};

class StartSequenceTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modSettings::LoadSettings();
    match::init();
    // The match panel and every other subsystem stand in, recording the calls of the start.
    fakes.install();
    fakes.onCall = [this](const QString& call) {
      const bool load = call.contains("Load");
      log << call + (load && modMain::PanelLoading ? " (loading)" : "");
      if (load && clearsLoading) modMain::PanelLoading = false;
    };
    modStartup::setEndHandler([this](int code) { ended.push_back(code); });
  }
  void TearDown() override {
    MDIMain::unload();
    frmSplash::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    subsystem::forgetAll();
    frmSplash::setStartSequence(nullptr);
    modStartup::setEndHandler(nullptr);
    Dialogs::forgetEnd();
    db::close();
    qunsetenv("FONTCONFIG_FILE");
    ProgramFolderTest::TearDown();
  }

  // Shows the splash as Main does and lets its start timer fire.
  void start() {
    frmSplash* splash = frmSplash::get();
    ASSERT_TRUE(splash->TimerFake.isActive());
    splash->TimerFake_Timer();
  }

  FakeSubsystems fakes;
  QStringList log;            // the calls, a load marked while PanelLoading is set
  bool clearsLoading = true;  // whether the panels' loads clear PanelLoading
  std::vector<int> ended;
};

// A form of its own for the end tests: its unload is written to the shared list.
QStringList unloaded;
template <int N>
class ProbeForm : public QWidget, public FormInstance<ProbeForm<N>> {
 public:
  ProbeForm() { setObjectName(QString("probe%1").arg(N)); }
  void Form_Load() {}
  void Form_Unload() { unloaded << objectName(); }
};

TEST_F(StartSequenceTest, ReachesTheMainWindowWithTheProgressTextsInOrder) {
  frmSplash* splash = frmSplash::get();
  splash->TimerFake_Timer();
  EXPECT_EQ(splash->progressLog, kProgress);
  EXPECT_FALSE(frmSplash::isLoaded());

  ASSERT_TRUE(MDIMain::isLoaded());
  MDIMain* main = MDIMain::get();
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_FALSE(modMain::PanelLoading);
  // 120 twips (8 pixels) from the right edge of the screen and above the bottom of the work area.
  const QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_EQ(main->size(), QSize(555, 444));
  EXPECT_EQ(main->x() + main->width(), screen->geometry().width() - 8);
  EXPECT_EQ(main->y() + main->height(), screen->availableGeometry().bottom() + 1 - 8);
  QStringList captions;
  for (const zCommand* tab : main->zCommand) captions << tab->Text();
  EXPECT_EQ(captions, (QStringList{"MATCH", "MEDIA PLAYER", "INFO", "STATS", "Ad", "SETTINGS"}));
  EXPECT_EQ(main->zCommand[1]->Tag, "MEDIA PLAYER");
  EXPECT_EQ(main->zCommand[5]->Tag, "SETTINGS");
  EXPECT_EQ(main->font().family(), modMain::FontName);
  EXPECT_TRUE(ended.empty());
  main->grab().save("/tmp/kexora6-main-window.png");
}

TEST_F(StartSequenceTest, LoadsThePanelsInOrderAndShowsTheMatchPanel) {
  writeBytes("kx_open.ini", iniBytes("[BOARD]\nRemoteOnOff=1\n"));
  start();
  EXPECT_EQ(log, (QStringList{"IMedia::StartDisplay", "IMedia::HideDisplay", "IMedia::LoadPanel (loading)",
                              "IChromaKey::LoadPanel (loading)", "IEventPanels::LoadCardPanel (loading)",
                              "IEventPanels::LoadGoalPanel (loading)", "IEventPanels::LoadSubstPanel (loading)",
                              "IAdScreen::LoadPanel", "IMatchPanel::Show"}));
  EXPECT_TRUE(MDIMain::get()->isVisible());
}

TEST_F(StartSequenceTest, TheMediaWindowIsHiddenOnlyWhenItStarted) {
  fakes.displayStarts = false;
  start();
  EXPECT_EQ(log.mid(0, 2), (QStringList{"IMedia::StartDisplay", "IMedia::LoadPanel (loading)"}));
}

TEST_F(StartSequenceTest, PanelsThatNeverClearTheLoadingFlagDoNotHangTheStart) {
  clearsLoading = false;
  start();
  EXPECT_TRUE(log.contains("IEventPanels::LoadSubstPanel (loading)"));
  EXPECT_TRUE(log.contains("IMatchPanel::Show"));
  EXPECT_FALSE(modMain::PanelLoading);
  EXPECT_TRUE(MDIMain::get()->isVisible());
}

TEST_F(StartSequenceTest, WithNoOtherSubsystemBuiltTheStartStillReachesTheMainWindow) {
  subsystem::forgetAll();
  match::init();
  start();
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(MDIMain::get()->isVisible());
  EXPECT_TRUE(frmCPBoard::isLoaded());
  frmCPBoard::unload();
}

TEST_F(StartSequenceTest, RemoteServerStartsOnlyWhenSwitchedOn) {
  const struct { const char* value; bool starts; } cases[] = {
      {"0", true}, {"00", true}, {"abc", true}, {"", false}, {"1", false}, {nullptr, false},
  };
  for (const auto& c : cases) {
    writeBytes("kx_open.ini", iniBytes(c.value ? QString("[BOARD]\nRemoteOnOff=%1\n").arg(c.value) : QString()));
    log.clear();
    start();
    EXPECT_EQ(log.contains("IRemote::StartServer"), c.starts) << (c.value ? c.value : "(missing)");
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// What the start has to tell (a settings file that lost a value) waits on nobody: the main
// window, the panels and the remote control come up, and the notice shows over the main window
// as a box that holds nothing (no modal box, no event loop of its own).
TEST_F(StartSequenceTest, ANoticeOfTheStartShowsOnceTheMainWindowIsUpAndHoldsNothing) {
  writeBytes("kx_open.ini", iniBytes("[BOARD]\nRemoteOnOff=0\n"));
  Notice::clearTold();
  Notice::tell("The settings file lost [BOARD] Guest Score.", "Kexora6");
  start();
  ASSERT_TRUE(MDIMain::isLoaded());
  MDIMain* main = MDIMain::get();
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(log.contains("IMatchPanel::Show"));
  EXPECT_TRUE(log.contains("IRemote::StartServer"));
  QMessageBox* notice = main->findChild<QMessageBox*>("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(notice->text(), "The settings file lost [BOARD] Guest Score.");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  Notice::clearTold();
}

// The system asks the program to end while the start lets the event loop run (a hidden panel
// loads, the board of the saved display type loads its page): the orderly end runs, and the start
// stops there. No main window shows and no remote control starts after the end.
TEST_F(StartSequenceTest, AnEndAskedForDuringTheStartStopsIt) {
  for (const char* during : {"IMedia::LoadPanel", "IEventPanels::LoadGoalPanel", "IMatchPanel::Show"}) {
    SCOPED_TRACE(during);
    writeBytes("kx_open.ini", iniBytes("[BOARD]\nRemoteOnOff=0\n"));
    log.clear();
    ended.clear();
    bool endAsked = false;
    fakes.onCall = [&](const QString& call) {
      log << call;
      if (call.contains("Load")) modMain::PanelLoading = false;
      if (call == during && !std::exchange(endAsked, true)) MDIMain::get()->ApplicationEnd();
    };
    frmSplash::unload();
    start();
    EXPECT_TRUE(endAsked);
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_FALSE(log.contains("IRemote::StartServer"));
    if (QString(during) != "IMatchPanel::Show") EXPECT_FALSE(log.contains("IMatchPanel::Show"));
    EXPECT_FALSE(MDIMain::isLoaded() && MDIMain::get()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// An end signal that comes as the splash's tick begins the start: it runs after the tick, never
// inside it (where it unloaded every form before the main window was made, and the start then
// showed a new main window after the end). One that comes before the tick: the start never begins.
TEST_F(StartSequenceTest, AnEndAskedAsTheSplashTicksRunsBeforeOrAfterTheStartNeverInside) {
  bool inTheTick = false, endInsideTheTick = false;
  platform::onEndSignals([&](int) {
    endInsideTheTick = inTheTick;
    MDIMain::EndOnceQuestionsClosed();
  });
  frmSplash* splash = frmSplash::get();
  ASSERT_EQ(::raise(SIGTERM), 0);  // waits in the signal pipe until the event loop runs
  inTheTick = true;
  splash->TimerFake_Timer();
  inTheTick = false;
  ASSERT_TRUE(waitUntil([&] { return !ended.empty(); }, 10000));
  platform::onEndSignals({});
  EXPECT_FALSE(endInsideTheTick);
  EXPECT_EQ(ended, std::vector<int>{0});
  EXPECT_TRUE(log.contains("IMatchPanel::Show"));
  EXPECT_FALSE(MDIMain::isLoaded() && MDIMain::get()->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  Dialogs::forgetEnd();
  log.clear();
  ended.clear();
  splash = frmSplash::get();
  MDIMain::EndOnceQuestionsClosed();
  EXPECT_EQ(ended, std::vector<int>{0});
  splash->TimerFake_Timer();  // a tick already due as the end came
  EXPECT_FALSE(log.contains("IMatchPanel::Show"));
  EXPECT_FALSE(MDIMain::isLoaded() && MDIMain::get()->isVisible());
}

TEST_F(StartSequenceTest, TheStartRunsOnceEvenWhenTheTimerFiresAgainDuringIt) {
  int starts = 0;
  frmSplash::setStartSequence([&] {
    ++starts;
    frmSplash::get()->TimerFake_Timer();  // a tick that arrives while the sequence lets messages run
    MDIMain::get()->StartForm();
  });
  start();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(ended.empty());
}

// An error that escapes the start ends the program by itself, its reason on the error output: no
// box waits for anybody (after an unattended restart nobody is there to answer it).
TEST_F(StartSequenceTest, AnErrorEscapingTheStartIsFatal) {
  frmSplash::setStartSequence([] { throw std::runtime_error("Panel failed to load"); });
  const CapturedMessages output;
  start();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(output.containing("/* Fatal Error */ Panel failed to load").size(), 1) << output.lines().join("\n").toStdString();
  EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(StartSequenceTest, ClickingTheSplashHidesItUntilTheTimerFires) {
  frmSplash* splash = frmSplash::get();
  ASSERT_TRUE(splash->isVisible());
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(splash, &click);
  EXPECT_FALSE(splash->isVisible());
  bool shownAtStart = false;
  frmSplash::setStartSequence([&] { shownAtStart = frmSplash::get()->isVisible(); });
  splash->TimerFake_Timer();
  EXPECT_TRUE(shownAtStart);
}

TEST_F(StartSequenceTest, ApplicationEndStopsTheMediaUnloadsEveryFormAndEnds) {
  modMain::MediaPlaying = modMain::MediaPlaylistRunning = true;
  unloaded.clear();
  ProbeForm<1>::get();
  MDIMain* main = MDIMain::get();
  frmBoard::get();
  ProbeForm<2>::get();
  main->ApplicationEnd();
  EXPECT_EQ(log, (QStringList{"IMedia::StopTimerCurrentPosition", "IMedia::PlayListStop"}));
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(unloaded, (QStringList{"probe2", "probe1"}));  // the newest first
  EXPECT_FALSE(MDIMain::isLoaded());
  EXPECT_FALSE(frmBoard::isLoaded());
  EXPECT_TRUE(forms::liveNames().isEmpty());
  EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(StartSequenceTest, ACloseOfTheMainWindowUnloadsEveryLoadedForm) {
  unloaded.clear();
  MDIMain* main = MDIMain::get();
  main->show();
  ProbeForm<1>::get();
  frmBoard::get();
  frmBoardHTML::get();
  frmGuard::get();
  ProbeForm<2>::get();
  // A form unloaded before the close is not unloaded again; one loaded again is.
  ProbeForm<1>::unload();
  ProbeForm<1>::get();
  unloaded.clear();
  EXPECT_EQ(forms::liveNames(),
            (QStringList{"MDIMain", "frmBoard", "frmBoardHTML", "frmGuard", "probe2", "probe1"}));
  main->close();  // as a session end or the window manager asks
  EXPECT_EQ(unloaded, (QStringList{"probe1", "probe2"}));
  for (bool loaded : {MDIMain::isLoaded(), frmBoard::isLoaded(), frmBoardHTML::isLoaded(), frmGuard::isLoaded()})
    EXPECT_FALSE(loaded);
  EXPECT_TRUE(forms::liveNames().isEmpty());
  EXPECT_EQ(ended, std::vector<int>{0});
}

}  // namespace
