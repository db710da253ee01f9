#pragma once
#include <QTest>

#include "controls/zCommand.h"
#include "match/MatchSubsystem.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modMain.h"
#include "media/MediaInit.h"
#include "media/frmBoardMedia.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/PlaylistFiles.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestClips.h"

// A main window stand-in that keeps the tab texts the playlist engine writes.
struct FakeMainWindow : IMainWindow {
  QString tabText[6];
  QString tabTag[6];
  void SetTabText(int index, const QString& text) override { tabText[index] = text; }
  void SetTabStatus(int index, const QString& text) override { tabText[index] = text; }
  QString TabTag(int index) override { return tabTag[index]; }
  QWidget* ClientArea() override { return nullptr; }
};

// Every page load of the web engine starts this late while the object lives (a busy machine, a
// slow server).
struct SlowPageLoads {
  explicit SlowPageLoads(int ms) { platform::WebBrowser::setLoadDelay([ms] { return ms; }); }
  ~SlowPageLoads() { platform::WebBrowser::setLoadDelay(nullptr); }
};

// An owner that counts the display's call-backs.
struct CountingOwner : PlaylistOwner {
  int next = 0, ended = 0;
  bool PlayNext() override { ++next; return true; }
  bool PlayMediaEnd() override { ++ended; return true; }
};

// Each case: a fresh program folder, the media subsystem registered, a 320 x 180 board.
class MediaTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    subsystem::forgetAll();
    PlaylistOwners::clear();
    media::init();
    main.tabTag[1] = "MEDIA PLAYER";
    subsystem::provide<IMainWindow>(&main);
    playlistFiles::setProgramValues(320, 180, 8);
    modMain::MediaPlaylistRunning = modMain::MediaPlaying = modMain::PicturePlaylistRunning = false;
    modMain::ActivePlaylist = modMain::PlayingPlaylist = 0;
  }
  void TearDown() override {
    frmCPMediaPlayer::unload();
    frmBoardMedia::unload();
    subsystem::forgetAll();
    PlaylistOwners::clear();
    db::close();
    ProgramFolderTest::TearDown();
  }
  // A list file line of a media file, as the panel writes it.
  static QString line(int n, const QString& path, const QString& type, const QString& seconds) {
    return playlistFiles::line(n, path, type, seconds);
  }
  void writeList(int n, const QString& text) {
    writeBytes(QStringLiteral("i_playlist_%1.txt").arg(n), playlistFiles::listBytes(text));
  }
  QString readList(int n) {
    return playlistFiles::listText(readBytes(QStringLiteral("i_playlist_%1.txt").arg(n)));
  }
  FakeMainWindow main;
};
