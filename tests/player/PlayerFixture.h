#pragma once
#include <QFile>
#include <QTest>

#include <QLabel>
#include <QTimer>

#include "controls/DialogHost.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/Subsystem.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "player/MDIMain.h"
#include "player/frmBoardMedia.h"
#include "player/frmCPMediaPlayer.h"
#include "player/frmCPSettings.h"
#include "player/frmSplash.h"
#include "player/modCore.h"
#include "support/PlaylistFiles.h"
#include "support/ProgramFolderFixture.h"
#include "support/TestClips.h"

using namespace player;

// Each case: a fresh program folder without kx6.db (the player has no database), the player's
// wiring registered and its own values at their start.
class PlayerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    QFile::remove(path("kx6.db"));
    Notice::clearTold();
    PlaylistOwners::clear();
    modCore::program.reset();
    modCore::init();
    modCore::setEndHandler([this](int code) { endCode = code; });
  }
  void TearDown() override {
    forms::unloadAll();
    modCore::ReleaseInstance();
    modCore::setEndHandler(nullptr);
    DialogHost::setFixedCaptions(false);
    PlaylistOwners::clear();
    Notice::clearTold();
    ProgramFolderTest::TearDown();
  }
  // The start as the program makes it: Main, then the splash's tick opens the main window.
  MDIMain* start() {
    modCore::Main();
    EXPECT_TRUE(frmSplash::isLoaded());
    frmSplash::get()->TimerFake_Timer();
    EXPECT_FALSE(frmSplash::isLoaded());
    return MDIMain::get();
  }
  void writeProfile(int n, int top, int left, int width, int height) {
    const QString file = modCore::ProfilePath(n);
    modINI::WriteINIValues(file, "BOARD", {{"Top", QString::number(top)}, {"Left", QString::number(left)},
                                           {"Width", QString::number(width)}, {"Height", QString::number(height)}});
  }
  QString setting(const char* key) { return modINI::ReadINI(modCore::SettingsPath(), "SETTINGS", key); }
  static QString line(int n, const QString& path, const QString& type, const QString& seconds) {
    return playlistFiles::line(n, path, type, seconds);
  }
  void writeList(int set, int n, const QString& text) {
    writeBytes(QStringLiteral("i_mp_playlist_%1_%2.txt").arg(set).arg(n), playlistFiles::listBytes(text));
  }
  QString readList(int set, int n) {
    return playlistFiles::listText(readBytes(QStringLiteral("i_mp_playlist_%1_%2.txt").arg(set).arg(n)));
  }
  static frmCPMediaPlayer* panel() { return frmCPMediaPlayer::get(); }
  static frmBoardMedia* display() { return frmBoardMedia::get(); }
  // What the output window shows: the picture's or page's path, or the player's item.
  static QString shown() {
    frmBoardMedia* w = display();
    if (w->ai->isVisibleTo(w)) return w->ai->Tag;
    if (w->pFrame->isVisibleTo(w)) return w->pFrameTag;
    if (w->wmp->isVisibleTo(w)) return w->MediaCurrent();
    return QString();
  }

  // Answers the next confirmation dialog once it is up, keeping its message.
  void answerGuard(bool yes) {
    QTimer::singleShot(0, [this, yes] {
      frmGuard* f = frmGuard::get();
      guardMessage = f->L->text();
      if (yes) f->zCmdYes_Click();
      else f->zCmdNo_Click();
    });
  }

  int endCode = -1;
  QString guardMessage;
};
