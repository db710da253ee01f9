/*
 * Ties the playlist engine to the media output window and to modMain's state; that window's own
 * parameters point at the same playing and running flags.
 */
#include "media/frmCPMediaPlayer.h"

#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modMain.h"
#include "media/frmBoardMedia.h"

PlaylistParams frmCPMediaPlayer::Params() {
  PlaylistParams p;
  p.ownerName = QStringLiteral("frmCPMediaPlayer");
  // Fetched at each call, so no window pointer is held here.
  p.display = [] { return static_cast<MediaDisplay*>(frmBoardMedia::get()); };
  p.showDisplay = [] {
    frmBoardMedia* w = frmBoardMedia::get();
    w->show();
    w->raise();
  };
  p.runningFlag = &modMain::MediaPlaylistRunning;
  p.playingFlag = &modMain::MediaPlaying;
  p.activePlaylist = &modMain::ActivePlaylist;
  p.playingPlaylist = &modMain::PlayingPlaylist;
  return p;
}

frmCPMediaPlayer::frmCPMediaPlayer() : PlaylistPanel(Params(), subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPMediaPlayer"));
  setWindowTitle(QStringLiteral("MEDIA PLAYER"));
  // Hidden explicitly, or showing the parent would show this child too; ShowPanel reveals it.
  hide();
}

void frmCPMediaPlayer::Form_Load() {
  LoadPanel();
  modMain::PanelLoading = false;
}

void frmCPMediaPlayer::Form_Unload() {
  // Stopped first, so no position tick arrives during the save.
  TimerCurrentPosition.stop();
  SaveIfUnsaved();
}

void frmCPMediaPlayer::ShowPanel() {
  show();
  raise();
  activateWindow();
  setFocus();
}
