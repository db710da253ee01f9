#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <stdexcept>

#include "boards/windows/FormRegistry.h"
#include "controls/zCommand.h"
#include "foundation/frmSplash.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "platform/Database.h"
#include "support/ProgramFolderFixture.h"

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
    FormRegistry::clear();
    MDIMain::Register();
    modStartup::setEndHandler([this](int code) { ended.push_back(code); });
  }
  void TearDown() override {
    MDIMain::unload();
    frmSplash::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::clear();
    frmSplash::setStartSequence(nullptr);
    modStartup::setEndHandler(nullptr);
    db::close();
    qunsetenv("FONTCONFIG_FILE");
    ProgramFolderTest::TearDown();
  }

  // A panel of a later subsystem: records its calls into log as "name.member".
  void fakePanel(const QString& name, const QStringList& members, bool clearsLoading = false) {
    FormRegistry::Form form;
    for (const QString& m : members)
      form.members.insert(m, [this, name, m, clearsLoading](const QString&) {
        log << name + "." + m + (m == "Load" && modMain::PanelLoading ? " (loading)" : "");
        if (m == "Load" && clearsLoading) modMain::PanelLoading = false;
      });
    form.unload = [this, name] { log << name + ".unload"; };
    FormRegistry::add(name, form);
  }

  // Shows the splash as Main does and lets its start timer fire.
  void start() {
    frmSplash* splash = frmSplash::get();
    ASSERT_TRUE(splash->TimerFake.isActive());
    splash->TimerFake_Timer();
  }

  QStringList log;
  std::vector<int> ended;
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

TEST_F(StartSequenceTest, LoadsThePanelsThatExistInOrderAndShowsTheMatchPanel) {
  for (const char* name : {"frmCPMediaPlayer", "frmCPBoardCK", "frmCP_I_Card", "frmCP_I_Goal", "frmCP_I_Subst"})
    fakePanel(name, {"Load"}, true);
  fakePanel("frmCPBoardAd", {"Load"});
  fakePanel("frmCPBoard", {"Show"});
  fakePanel("frmBoardMedia", {"StartForm", "Hide"});
  start();
  EXPECT_EQ(log, (QStringList{"frmBoardMedia.StartForm", "frmBoardMedia.Hide",
                              "frmCPMediaPlayer.Load (loading)", "frmCPBoardCK.Load (loading)",
                              "frmCP_I_Card.Load (loading)", "frmCP_I_Goal.Load (loading)",
                              "frmCP_I_Subst.Load (loading)", "frmCPBoardAd.Load", "frmCPBoard.Show"}));
  EXPECT_TRUE(MDIMain::get()->isVisible());
}

TEST_F(StartSequenceTest, APanelThatNeverClearsTheLoadingFlagDoesNotHangTheStart) {
  fakePanel("frmCP_I_Card", {"Load"}, false);
  start();
  EXPECT_EQ(log, QStringList{"frmCP_I_Card.Load (loading)"});
  EXPECT_FALSE(modMain::PanelLoading);
  EXPECT_TRUE(MDIMain::get()->isVisible());
}

TEST_F(StartSequenceTest, RemoteServerStartsOnlyWhenSwitchedOn) {
  const struct { const char* value; bool starts; } cases[] = {
      {"0", true}, {"00", true}, {"abc", true}, {"", false}, {"1", false}, {nullptr, false},
  };
  for (const auto& c : cases) {
    writeBytes("kx_open.ini", iniBytes(c.value ? QString("[BOARD]\nRemoteOnOff=%1\n").arg(c.value) : QString()));
    log.clear();
    fakePanel("frmCP_S_Remote", {"StartServer"});
    start();
    EXPECT_EQ(log.contains("frmCP_S_Remote.StartServer"), c.starts) << (c.value ? c.value : "(missing)");
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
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

TEST_F(StartSequenceTest, AnErrorEscapingTheStartIsFatal) {
  frmSplash::setStartSequence([] { throw std::runtime_error("Panel failed to load"); });
  dialogs.answerMsgBox(Dialogs::vbOK);
  start();
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Panel failed to load");
  EXPECT_EQ(dialogs.asked()[0].title, "/* Fatal Error */");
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

TEST_F(StartSequenceTest, ApplicationEndStopsMediaUnloadsInOrderAndEnds) {
  for (const char* name : {"frmBoardMedia", "frmCPMediaPlayer", "frmGuard", "frmCPBoard", "frmCPStats", "frmCP_I_Info", "frmCPBoardCK"})
    fakePanel(name, {"PlayListStop", "StopTimerCurrentPosition"});
  modMain::MediaPlaying = modMain::MediaPlaylistRunning = true;
  MDIMain::get()->ApplicationEnd();
  EXPECT_EQ(log, (QStringList{"frmCPMediaPlayer.StopTimerCurrentPosition", "frmBoardMedia.PlayListStop",
                              "frmBoardMedia.unload", "frmCPMediaPlayer.unload", "frmGuard.unload", "frmCPBoard.unload",
                              "frmCPStats.unload", "frmCP_I_Info.unload"}));
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_FALSE(modMain::MediaPlaylistRunning);
  EXPECT_EQ(ended, std::vector<int>{0});
}

}  // namespace
