// The player's start: the settings file and its defaults, the profile it selects, the main
// window's buttons, the second copy, the placements and the end.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

#include "PlayerFixture.h"
#include "controls/frmGuard.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modText.h"
#include "support/CapturedMessages.h"
#include "support/Bounded.h"
#include "support/CannotWrite.h"
#include "support/FullDisk.h"
#include "support/RandomBytes.h"
#include "support/WaitUntil.h"
#include "platform/Dialogs.h"
#include "platform/Palette.h"

namespace {

class StartupTest : public PlayerTest {};

constexpr qint64 kStrip = Palette::TabBlue, kRed = 210;

TEST_F(StartupTest, EmptyFolderWritesTheDefaultsAndSelectsProfileOne) {
  MDIMain* m = start();
  EXPECT_EQ(setting("PLAYLIST_MAX_FILE_COUNT"), "50");
  EXPECT_EQ(setting("IMAGE_PLAY_DURATION"), "5");
  // The endings are those the main program plays.
  EXPECT_EQ(setting("FILE_TYPE_VIDEO"), "mp4,avi,mkv,mov,wmv,mpg,mpeg,webm,m4v,flv,ts");
  EXPECT_EQ(setting("FILE_TYPE_IMAGE"), "jpg,jpeg,png,gif,bmp,webp");
  EXPECT_EQ(setting("FILE_TYPE_HTML"), "html,htm");
  EXPECT_EQ(modMain::PlaylistMaxFileCount, 50);
  EXPECT_EQ(modMain::ImagePlayDuration, 5);
  // The first profile gets a rectangle that shows, kept in its file; the others have none yet,
  // and the player makes no database.
  const QRect first = modCore::FirstRectangle(1);
  EXPECT_GE(first.width(), 100);
  EXPECT_GE(first.height(), 100);
  EXPECT_EQ(modINI::ReadINI(modCore::ProfilePath(1), "BOARD", "Width"), QString::number(first.width()));
  EXPECT_EQ(modINI::ReadINI(modCore::ProfilePath(1), "BOARD", "Height"), QString::number(first.height()));
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(QFile::exists(modCore::ProfilePath(n))) << n;
  EXPECT_FALSE(QFile::exists(path("kx6.db")));
  EXPECT_EQ(modCore::DisplayProfile, 1);
  EXPECT_EQ(modCore::ActiveButton, 0);
  EXPECT_EQ(QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight), first);
  EXPECT_EQ(display()->geometry(), first);
  // Button 1 is marked; the display is off and its window hidden; the panel shows in the window.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m->zCommand[i]->BackColor(), i == 0 ? kRed : kStrip) << i;
  EXPECT_EQ(m->zCommand[4]->Text(), "Show Display");
  EXPECT_EQ(m->zCommand[5]->Text(), "PLAYER SETTINGS");
  EXPECT_FALSE(display()->isVisible());
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_EQ(panel()->parentWidget(), m->client);
  EXPECT_EQ(panel()->size(), m->client->size());
  EXPECT_EQ(m->size(), QSize(475, 444));
  EXPECT_EQ(panel()->zCommand[0]->Text(), "Playlist - 1");
  EXPECT_FALSE(panel()->zCommand[6]->isVisibleTo(panel()));
  EXPECT_EQ(panel()->zCmd[0]->Text(), "Start Playlist");
  // Show Display shows the output window at that rectangle.
  m->zCommand_Click(4);
  EXPECT_TRUE(display()->isVisible());
  EXPECT_EQ(display()->geometry(), first);
}

// A settings file or a profile of random bytes is set aside at the start and told, so the player
// goes on with defaults and keeps what it saves from then on.
TEST_F(StartupTest, SettingsFilesOfNoTextAreSetAsideAndSavedAgain) {
  const QByteArray junk = randomBytes(11, 570);
  const QString settings = modCore::SettingsPath(), profile = modCore::ProfilePath(1);
  writeBytes("kxplayer_open.ini", junk);
  writeBytes("kxplayer_1_open.ini", junk);
  start();
  const QStringList notices = Notice::told();
  ASSERT_EQ(notices.size(), 2);
  for (const QString& file : {settings, profile}) {
    SCOPED_TRACE(file.toStdString());
    const auto told = std::count_if(notices.begin(), notices.end(), [&](const QString& text) {
      return text.contains("is not a text file") && text.contains(file + ".not-text");
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(readBytes(QFileInfo(file).fileName() + ".not-text"), junk);
  }
  EXPECT_EQ(setting("PLAYLIST_MAX_FILE_COUNT"), "50");
  EXPECT_TRUE(modINI::WriteINI(profile, "BOARD", "Width", "640"));
  EXPECT_EQ(modINI::ReadINI(profile, "BOARD", "Width"), "640");
}

// A profile edited by hand with a control character in one value loses that value, not the
// profile: the player starts on the rectangle it holds, names the key and keeps the file as it
// was beside it.
TEST_F(StartupTest, AProfileWithOneDamagedValueLosesThatValueOnly) {
  const QString profile = modCore::ProfilePath(1);
  const QString text = QString("[BOARD]\r\nLeft=10\r\nTop=20\r\nWidth=640\r\nHeight=360\r\nNote=Gate") + QChar(0x1B) + "A\r\n";
  const QByteArray bytes = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  writeBytes("kxplayer_1_open.ini", bytes);
  start();
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  EXPECT_TRUE(told.contains("[BOARD] Note")) << told.toStdString();
  EXPECT_TRUE(told.contains(profile + ".unread-values")) << told.toStdString();
  EXPECT_EQ(readBytes("kxplayer_1_open.ini.unread-values"), bytes);
  EXPECT_EQ(QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight), QRect(10, 20, 640, 360));
  EXPECT_FALSE(readBytes("kxplayer_1_open.ini").contains(QByteArray("N\0o\0t\0e\0", 8))) << "written again without it";
}

// A settings file with a damaged value holds no start: nothing is asked, the main window and its
// panel come up on what the file still holds, and the notice stands over them without holding
// anything (after an unattended restart nobody may be there to answer a box).
TEST_F(StartupTest, ADamagedSettingsFileIsToldWithoutABoxThatHoldsTheStart) {
  const QString text = QString("[SETTINGS]\r\nIMAGE_PLAY_DURATION=7\r\nNote=Gate") + QChar(0x1B) + "A\r\n";
  writeBytes("kxplayer_open.ini", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  MDIMain* m = start();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_EQ(modMain::ImagePlayDuration, 7);
  QMessageBox* notice = m->findChild<QMessageBox*>("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(notice->isModal());
  EXPECT_TRUE(notice->text().contains("[SETTINGS] Note")) << notice->text().toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The output window comes up as ever.
  m->zCommand_Click(4);
  EXPECT_TRUE(display()->isVisible());
}

TEST_F(StartupTest, StoredSettingsAreKeptAndBoundedInMemory) {
  struct Case {
    const char* what;
    QList<QPair<QString, QString>> stored;
    int count, seconds;        // in memory
    QString fileCount, fileSeconds, fileVideo;  // in the file afterwards
  };
  const QList<Case> cases = {
      {"small values are raised in memory only", {{"PLAYLIST_MAX_FILE_COUNT", "5"}, {"IMAGE_PLAY_DURATION", "1"}, {"FILE_TYPE_VIDEO", "mp4"}},
       10, 2, "5", "1", "mp4"},
      {"a count of 0 is refused without costing the other keys", {{"PLAYLIST_MAX_FILE_COUNT", "0"}, {"IMAGE_PLAY_DURATION", "7"}, {"FILE_TYPE_VIDEO", "mkv"}},
       50, 7, "0", "7", "mkv"},
      {"a count beyond 16 bits counts as unusable", {{"PLAYLIST_MAX_FILE_COUNT", "99999"}, {"IMAGE_PLAY_DURATION", "12.5"}},
       50, 12, "99999", "12.5", "mp4,avi,mkv,mov,wmv,mpg,mpeg,webm,m4v,flv,ts"},
      {"a missing count and a text duration", {{"IMAGE_PLAY_DURATION", "abc"}, {"FILE_TYPE_VIDEO", "avi"}}, 50, 2, "50", "abc", "avi"},
      {"an earlier list with endings of its own", {{"PLAYLIST_MAX_FILE_COUNT", "50"}, {"FILE_TYPE_VIDEO", "kxq,avi,mp4,wmv,flv,mov,VOB"}},
       50, 2, "50", "", "kxq,avi,mp4,wmv,flv,mov,VOB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file as the operator left it before this start: these keys and no other.
    QString text = "[SETTINGS]\r\n";
    for (const auto& [key, value] : c.stored) text += key + "=" + value + "\r\n";
    writeBytes("kxplayer_open.ini",
               QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    modCore::Main();
    EXPECT_EQ(modMain::PlaylistMaxFileCount, c.count);
    EXPECT_EQ(modMain::ImagePlayDuration, c.seconds);
    EXPECT_EQ(setting("PLAYLIST_MAX_FILE_COUNT"), c.fileCount);
    EXPECT_EQ(setting("IMAGE_PLAY_DURATION"), c.fileSeconds);
    EXPECT_EQ(setting("FILE_TYPE_VIDEO"), c.fileVideo);
    // The player plays what the main program plays, and what the file adds.
    EXPECT_EQ(modMain::FileTypeVideo, modText::WithEndings(modText::PlayableVideo, c.fileVideo));
    frmSplash::unload();
  }
}

TEST_F(StartupTest, EachProfileMovesTheOutputWindowAndBringsItsOwnPlaylists) {
  writeProfile(1, 10, 20, 320, 180);
  writeProfile(2, 50, 600, 400, 300);
  writeProfile(3, -100, 1000, 160, 90);
  // Profile 4 was never edited: it gets its first rectangle.
  const QString pic = testclips::picture("p.png", Qt::blue);
  for (int set = 0; set < 4; ++set) {
    QString rows;
    for (int r = 0; r <= set; ++r) rows += line(r + 1, pic, "PNG image", "5");
    writeList(set, 0, rows);
  }
  MDIMain* m = start();
  m->zCommand_Click(4);  // Show Display
  struct Case {
    int button;
    QRect rect;
  };
  const QList<Case> cases = {
      {1, {600, 50, 400, 300}}, {2, {1000, -100, 160, 90}}, {3, modCore::FirstRectangle(4)}, {0, {20, 10, 320, 180}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    m->zCommand_Click(5);  // the settings panel is open, the next profile closes it
    m->zCommand_Click(c.button);
    EXPECT_EQ(modCore::DisplayProfile, c.button + 1);
    EXPECT_EQ(modCore::ActiveButton, c.button);
    EXPECT_EQ(QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight), c.rect);
    EXPECT_EQ(display()->geometry(), c.rect);
    EXPECT_TRUE(display()->isVisible()) << "the display stays switched on";
    EXPECT_FALSE(frmCPSettings::isLoaded());
    EXPECT_EQ(panel()->fgAds->Rows() - 1, c.button + 1) << "the profile's own first playlist";
    EXPECT_EQ(m->zCommand[c.button]->BackColor(), kRed);
  }
  // Show / Hide Display changes neither the marking nor the profile.
  m->zCommand_Click(4);
  EXPECT_EQ(m->zCommand[4]->Text(), "Show Display");
  // Red on black says it is off (no red reads on the strip's blue), through a profile change too.
  EXPECT_EQ(m->zCommand[4]->Color(), Palette::Red);
  EXPECT_EQ(m->zCommand[4]->BackColor(), Palette::Black);
  EXPECT_FALSE(display()->isVisible());
  EXPECT_EQ(m->zCommand[0]->BackColor(), kRed);
  m->zCommand_Click(2);
  EXPECT_FALSE(display()->isVisible()) << "a profile change keeps the display off";
  EXPECT_EQ(m->zCommand[4]->BackColor(), Palette::Black);
}

TEST_F(StartupTest, SecondCopyTakesProfileTwoBesideTheFirst) {
  QLockFile first(path("kxplayer.lock"));
  ASSERT_TRUE(first.tryLock(0));
  MDIMain* m = start();
  EXPECT_EQ(modCore::DisplayProfile, 2);
  EXPECT_EQ(modCore::ActiveButton, 1);
  EXPECT_EQ(m->x(), 7365 / 15);
  EXPECT_EQ(m->zCommand[1]->BackColor(), kRed);
  EXPECT_EQ(m->zCommand[0]->BackColor(), kStrip);
  // Its first rectangle stands beside the first copy's.
  EXPECT_EQ(QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight), modCore::FirstRectangle(2));
  EXPECT_FALSE(modCore::FirstRectangle(2).intersects(modCore::FirstRectangle(1)));
}

// Something that is no file in the lock's place (a FIFO, a link to a device, a folder) is no other
// copy: the player starts as the first, neither waiting on the FIFO nor reading the device (each
// start runs bounded, in a process of its own).
TEST_F(StartupTest, ALockPlaceThatHoldsNoFileIsNoOtherCopy) {
  const QString lock = path("kxplayer.lock");
  const struct {
    const char* kind;
    std::function<void()> make;
  } kinds[] = {
      {"a FIFO", [&] { ::mkfifo(QFile::encodeName(lock).constData(), 0644); }},
      {"a link to /dev/zero", [&] { QFile::link("/dev/zero", lock); }},
      {"a folder", [&] { QDir().mkpath(lock); }},
  };
  for (const auto& k : kinds) {
    QDir(lock).removeRecursively();
    QFile::remove(lock);
    k.make();
    const QString failure = runBounded(
        [&]() -> QString {
          start();
          return modCore::DisplayProfile == 1 ? QString() : QString("it took profile %1").arg(modCore::DisplayProfile);
        },
        10000);
    EXPECT_TRUE(failure.isEmpty()) << "the lock's place " << k.kind << ": " << failure.toStdString();
  }
}

// KEXORA_HOME may name a folder that does not exist yet: the player makes it and starts in it as
// the first copy. One that cannot be made is said, and the player does not start.
TEST_F(StartupTest, AProgramFolderNotMadeYetIsMadeOneThatCannotBeIsSaid) {
  const QByteArray home = qgetenv("KEXORA_HOME");
  qputenv("KEXORA_HOME", path("not/made/yet").toUtf8());
  MDIMain* m = start();
  EXPECT_TRUE(QFileInfo(path("not/made/yet")).isDir());
  EXPECT_EQ(modINI::ReadINI(path("not/made/yet/kxplayer_open.ini"), "SETTINGS", "PLAYLIST_MAX_FILE_COUNT"), "50");
  EXPECT_EQ(modCore::DisplayProfile, 1) << "no other copy runs";
  EXPECT_EQ(m->x(), 120 / 15);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  MDIMain::unload();
  frmCPMediaPlayer::unload();
  frmBoardMedia::unload();
  modCore::ReleaseInstance();

  // Said on the error output, and the player ends by itself: no box waits for anybody.
  writeBytes("a file", "x");
  qputenv("KEXORA_HOME", path("a file/player").toUtf8());
  const CapturedMessages output;
  EXPECT_FALSE(modCore::Main());
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(output.containing(path("a file/player") + " does not exist and cannot be made").size(), 1)
      << output.lines().join("\n").toStdString();
  EXPECT_FALSE(frmSplash::isLoaded());
  qputenv("KEXORA_HOME", home);
}

// The first start on a full disk: the player comes up with its windows, the settings it could
// not keep are told by one notice (no box to answer, none after another), and no settings file
// is left empty behind it: none is made that holds nothing, none that held its settings loses them.
TEST_F(StartupTest, AFullDiskAtTheStartIsToldByANoticeAndLeavesNoEmptyFile) {
  FullDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QByteArray home = qgetenv("KEXORA_HOME");
  const QString folder = disk.path("player");
  ASSERT_TRUE(QDir().mkpath(folder));
  qputenv("KEXORA_HOME", folder.toUtf8());
  ASSERT_TRUE(disk.fill());
  MDIMain* m = start();
  EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.asked().value(0).prompt.toStdString();
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(panel()->isVisible());
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_TRUE(Notice::isShowing());
  EXPECT_TRUE(Notice::told().join("\n").contains("No space left on device")) << Notice::told().join("\n").toStdString();
  for (const QString& file : {modCore::SettingsPath(), modCore::ProfilePath(1)})
    EXPECT_TRUE(!QFile::exists(file) || QFileInfo(file).size() > 0) << file.toStdString() << " left empty";
  forms::unloadAll();
  modCore::ReleaseInstance();
  Notice::closeAll();

  // A second start on the same disk with room made for the settings: kept, and read back.
  disk.release();
  Notice::clearTold();
  start();
  EXPECT_EQ(setting("PLAYLIST_MAX_FILE_COUNT"), "50");
  const QByteArray kept = FullDisk::readBytes(modCore::SettingsPath());
  forms::unloadAll();
  modCore::ReleaseInstance();
  // Full again: a save of the settings changes nothing of the file that holds them.
  ASSERT_TRUE(disk.fill());
  start();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(FullDisk::readBytes(modCore::SettingsPath()), kept);
  Notice::closeAll();
  qputenv("KEXORA_HOME", home);
}

// A lock that cannot be made (a program folder the player may not write) is no other copy.
TEST_F(StartupTest, ALockThatCannotBeMadeIsNoOtherCopy) {
  const QByteArray home = qgetenv("KEXORA_HOME");
  ASSERT_TRUE(QDir().mkpath(path("read-only")));
  qputenv("KEXORA_HOME", path("read-only").toUtf8());
  bool other = true;
  asUserWhoCannotWrite(path("read-only"), [&] { other = modCore::PrevInstance(); });
  QFile::setPermissions(path("read-only"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("KEXORA_HOME", home);
  EXPECT_FALSE(other);
  modCore::ReleaseInstance();
}

TEST_F(StartupTest, PlacementCycleFromTheStart) {
  const placement::Metrics m{1920 * 15, 3840 * 15, 1040 * 15};
  placement::Rect r = placement::start(m, false);
  EXPECT_EQ(r, (placement::Rect{120, 1040 * 15 - 6664 - 120, 7125, 6664}));
  const placement::Rect tall{1920 * 15 - 7245, 120, 7125, 1040 * 15 - 240};
  const placement::Rect normal{1920 * 15 - 7245, 1040 * 15 - 6784, 7125, 6664};
  const placement::Rect wide{120, 1040 * 15 - 6784, 1920 * 15 - 240, 6664};
  r = placement::next(r, m);
  EXPECT_EQ(r, tall);
  r = placement::next(r, m);
  EXPECT_EQ(r, normal);
  r = placement::next(r, m);
  EXPECT_EQ(r, wide);
  EXPECT_EQ(placement::next(r, m), tall);
  // On the second monitor the edges are its own.
  const placement::Rect moved{1920 * 15 + 3000, 2000, 7125, 6664};
  EXPECT_EQ(placement::next(moved, m), (placement::Rect{1920 * 15 + 120, 1040 * 15 - 6784, 3840 * 15 - 1920 * 15 - 240, 6664}));
}

TEST_F(StartupTest, SettingsButtonWhilePlayingAndTheCloseQuestion) {
  MDIMain* m = start();
  // The playback shows its status on the button, as its progress timer does.
  subsystem::get<IMainWindow>().SetTabStatus(5, "00:03 - Playing");
  m->zCommand_Click(5);
  EXPECT_FALSE(frmCPSettings::isLoaded());
  EXPECT_EQ(m->zCommand[0]->BackColor(), kRed) << "not even marked";
  subsystem::get<IMainWindow>().SetTabText(5, "PLAYER SETTINGS");
  m->zCommand_Click(5);
  EXPECT_TRUE(frmCPSettings::get()->isVisible());
  EXPECT_EQ(m->zCommand[5]->BackColor(), kRed);
  EXPECT_EQ(modCore::DisplayProfile, 1);

  answerGuard(false);
  m->ai_title_Click(2);
  EXPECT_EQ(guardMessage, "Application will be closed !");
  EXPECT_EQ(endCode, -1);
  EXPECT_TRUE(MDIMain::isLoaded());
  answerGuard(true);
  m->ai_title_Click(2);
  EXPECT_EQ(endCode, 0);
  EXPECT_FALSE(modMain::MediaPlaying);
  // The windows go once the event loop has returned.
  EXPECT_TRUE(frmBoardMedia::isLoaded());
  modCore::Shutdown();
  EXPECT_FALSE(frmBoardMedia::isLoaded());
  EXPECT_FALSE(frmCPMediaPlayer::isLoaded());
  EXPECT_FALSE(MDIMain::isLoaded());
}

// The system asks the player to end while the close question is open: the question closes as
// NO, and the end runs once, after the handler that asked has returned.
TEST_F(StartupTest, AnEndSignalDuringTheCloseQuestionEndsOnceTheHandlerHasReturned) {
  struct ForgetEnd {
    ~ForgetEnd() { Dialogs::forgetEnd(); }
  } forget;
  MDIMain* m = start();
  int endsDuringTheHandler = -1;
  QTimer::singleShot(0, [] { MDIMain::EndSignal(); });
  QTimer::singleShot(20000, [] {  // the old end left the question open
    if (frmGuard::isLoaded()) frmGuard::get()->zCmdNo_Click();
  });
  m->ai_title_Click(2);
  endsDuringTheHandler = endCode;
  EXPECT_FALSE(modMain::GuardAnswer);
  EXPECT_EQ(endsDuringTheHandler, -1) << "the end ran under the question";
  ASSERT_TRUE(waitUntil([&] { return endCode != -1; }, 10000));
  EXPECT_EQ(endCode, 0);
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_FALSE(frmGuard::isLoaded());
  modCore::Shutdown();
  EXPECT_FALSE(MDIMain::isLoaded());
}

TEST_F(StartupTest, CloseRequestWhileAVideoStartsEndsWithoutPullingItsWindow) {
  const QString clip = testclips::clip(1);
  ASSERT_FALSE(clip.isEmpty());
  writeList(0, 0, line(1, clip, "MPEG-4 video", ""));
  MDIMain* m = start();
  // The close arrives while the video is on its way to the display.
  QTimer::singleShot(0, m, [m] { m->close(); });
  panel()->zCmdPlay_Click();
  EXPECT_TRUE(display()->Starting());
  ASSERT_TRUE(waitUntil([&] { return endCode == 0; }, 5000));
  EXPECT_FALSE(modMain::MediaPlaying);
  EXPECT_TRUE(frmBoardMedia::isLoaded());
  EXPECT_TRUE(frmCPMediaPlayer::isLoaded());
  modCore::Shutdown();
  EXPECT_FALSE(frmBoardMedia::isLoaded());
  EXPECT_FALSE(MDIMain::isLoaded());
}

// The first rectangles are the four quarters of the primary screen, profile 1 top left, 2 top
// right, 3 bottom left, 4 bottom right; a number out of 1 to 4 takes the nearest.
TEST_F(StartupTest, TheFirstRectanglesAreTheScreensFourQuarters) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int w = screen.width() / 2, h = screen.height() / 2;
  const QPoint at[4] = {screen.topLeft(), screen.topLeft() + QPoint(w, 0), screen.topLeft() + QPoint(0, h),
                        screen.topLeft() + QPoint(w, h)};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(modCore::FirstRectangle(n), QRect(at[n - 1], QSize(w, h))) << n;
  EXPECT_EQ(modCore::FirstRectangle(0), modCore::FirstRectangle(1));
  EXPECT_EQ(modCore::FirstRectangle(7), modCore::FirstRectangle(4));
}

// A profile whose rectangle shows nothing (a width or a height not above 0, or no number) starts
// at its first rectangle, written into its file; one that shows is kept as it is.
TEST_F(StartupTest, AProfileOfNoSizeGetsItsFirstRectangle) {
  const struct {
    const char* width;
    const char* height;
    bool kept;
  } cases[] = {{"320", "180", true}, {"320", "0", false}, {"0", "180", false},
               {"320", "-5", false}, {"abc", "180", false}, {"", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    modINI::WriteINIValues(modCore::ProfilePath(3), "BOARD",
                           {{"Top", "40"}, {"Left", "30"}, {"Width", c.width}, {"Height", c.height}});
    modCore::ReadProfile(3);
    const QRect want = c.kept ? QRect(30, 40, 320, 180) : modCore::FirstRectangle(3);
    EXPECT_EQ(QRect(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight), want);
    EXPECT_EQ(modINI::ReadINI(modCore::ProfilePath(3), "BOARD", "Width"), QString::number(want.width()));
    EXPECT_EQ(modINI::ReadINI(modCore::ProfilePath(3), "BOARD", "Height"), QString::number(want.height()));
  }
}

}  // namespace

// The first window is the smallest the player keeps: the list's own buttons, Start Playlist to
// Delete Playlist and the volume icon, stand inside it (Copy, Paste and the switches after them
// lie beyond its right edge until the window is made wider, as the strip was designed).
TEST_F(StartupTest, TheListButtonsOfTheFirstWindowStandInsideIt) {
  start();
  auto* p = panel();
  auto rightEdge = [p](QWidget* w) { return w->mapTo(p, QPoint(w->width(), 0)).x(); };
  for (int i = 0; i < 4; ++i)
    EXPECT_LE(rightEdge(p->zCmd[i]), p->width()) << p->zCmd[i]->Text().toStdString();
  EXPECT_LE(rightEdge(p->ai_vol[0]), p->width());
}
