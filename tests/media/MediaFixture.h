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
#include "support/ProgramFolderFixture.h"
#include "support/TestClips.h"

// A main window stand-in that keeps the tab texts the playlist engine writes.
struct FakeMainWindow : IMainWindow {
  QString tabText[6];
  QString tabTag[6];
  void SetTabText(int index, const QString& text) override { tabText[index] = text; }
  QString TabTag(int index) override { return tabTag[index]; }
  QWidget* ClientArea() override { return nullptr; }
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
    modMain::LangCode = "EN";
    modMain::BoardLeft = 0;
    modMain::BoardTop = 0;
    modMain::BoardWidth = 320;
    modMain::BoardHeight = 180;
    modMain::ImagePlayDuration = 8;
    modMain::PlaylistMaxFileCount = 10;
    modMain::FileTypeVideo = "mp4,avi,mkv";
    modMain::FileTypeImage = "png,jpg,bmp";
    modMain::FileTypeHTML = "htm,html";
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
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    return QStringLiteral("%1~%2~%3~%4~~~~%5~~~\r\n").arg(n).arg(name, type, seconds, path);
  }
  void writeList(int n, const QString& text) {
    writeBytes(QStringLiteral("i_playlist_%1.txt").arg(n), QByteArray("\xFF\xFE", 2) + toUtf16(text));
  }
  static QByteArray toUtf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  QString readList(int n) {
    const QByteArray b = readBytes(QStringLiteral("i_playlist_%1.txt").arg(n));
    if (b.size() < 2) return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
  }
  FakeMainWindow main;
};
