#include "media/frmBoardMedia.h"

#include "foundation/modMain.h"
#include "platform/WindowStyle.h"

DisplayParams frmBoardMedia::Params() {
  DisplayParams p;
  p.playingFlag = &modMain::MediaPlaying;
  p.runningFlag = &modMain::MediaPlaylistRunning;
  return p;
}

frmBoardMedia::frmBoardMedia()
    : MediaDisplay(Params(), nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("frmBoardMedia"));
  setWindowTitle(QStringLiteral("MEDIA PLAYER"));
}

void frmBoardMedia::Form_Unload() { ClosePlayer(); }

void frmBoardMedia::placeDisplay() {
  platform::placeAtDesktopRect(this, modMain::boardRect());
}
