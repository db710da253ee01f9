#include "media/frmBoardMedia.h"

#include "foundation/modMain.h"
#include "platform/StadiumWindows.h"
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
  // It stands on the stadium screen with the boards: nothing else of the program comes over it.
  platform::markStadiumWindow(this);
}

void frmBoardMedia::Form_Unload() { ClosePlayer(); }

void frmBoardMedia::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);  // before the window is mapped
  MediaDisplay::showEvent(event);
}

void frmBoardMedia::placeDisplay() {
  platform::placeAtDesktopRect(this, modMain::boardRect());
}
