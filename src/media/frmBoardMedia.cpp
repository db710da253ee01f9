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
  // It stands on the stadium screen with the boards: nothing of the program comes over it.
  platform::keepAbove(this);
}

void frmBoardMedia::Form_Unload() { ClosePlayer(); }

void frmBoardMedia::placeDisplay() {
  platform::placeAtDesktopRect(this, modMain::boardRect());
}
