#include "player/frmCPMediaPlayer.h"

#include "controls/zCommand.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modMain.h"
#include "player/MDIMain.h"
#include "player/frmBoardMedia.h"
#include "player/modCore.h"

namespace player {

PlaylistParams frmCPMediaPlayer::Params() {
  PlaylistParams p;
  p.ownerName = QStringLiteral("frmCPMediaPlayer");
  p.display = [] { return static_cast<MediaDisplay*>(frmBoardMedia::get()); };
  // The output window shows a started clip only while the display is switched on.
  p.showDisplay = [] {
    if (MDIMain::isLoaded() && MDIMain::get()->DisplayShown()) {
      frmBoardMedia::get()->show();
      frmBoardMedia::get()->raise();
    }
  };
  p.runningFlag = &modMain::MediaPlaylistRunning;
  p.playingFlag = &modMain::MediaPlaying;
  p.activePlaylist = &modMain::ActivePlaylist;
  p.playingPlaylist = &modMain::PlayingPlaylist;
  p.mainTab = MDIMain::SettingsButton;
  p.tabCaptionHandle = QStringLiteral("PLAYER SETTINGS");
  // The settings button gets its caption back whenever playing ends (also when a single clip
  // ends by itself, so that the button opens the settings again).
  p.tabRestoredByTimer = false;
  p.idleTickText = QStringLiteral("Playing");
  p.displayHidden = [] {
    return MDIMain::isLoaded() && !MDIMain::get()->DisplayShown();
  };
  p.caption = modCore::Caption;
  p.playlistPath = modCore::PlaylistPath;
  p.visibleTabs = 6;
  return p;
}

frmCPMediaPlayer::frmCPMediaPlayer() : PlaylistPanel(Params(), subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPMediaPlayer"));
  setWindowTitle(QStringLiteral("MEDIA PLAYER"));
}

void frmCPMediaPlayer::Form_Load() {
  LoadPanel();
  frmBoardMedia::get()->show();
}

void frmCPMediaPlayer::Form_Unload() {
  TimerCurrentPosition.stop();
  SaveIfUnsaved();
}

void frmCPMediaPlayer::ReList() {
  if (modMain::MediaPlaylistRunning) PlayListEnd();
  else if (modMain::MediaPlaying) MediaStop4Back();
  Form_Load();
}

}  // namespace player
