/*
 * Ties the shared media display to the player: it supplies the playback flags, places the window
 * at the board rectangle and closes the player on unload.
 */
#include "player/frmBoardMedia.h"

#include "foundation/modMain.h"
#include "platform/WindowStyle.h"

namespace player {

// Static because the base class needs the result before this object is built. The flags go in as
// addresses, so the display shares them with MDIMain.
DisplayParams frmBoardMedia::Params() {
  DisplayParams p;
  p.playingFlag = &modMain::MediaPlaying;
  p.runningFlag = &modMain::MediaPlaylistRunning;
  p.playListStopHides = false;
  return p;
}

frmBoardMedia::frmBoardMedia()
    : MediaDisplay(Params(), nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("frmBoardMedia"));
  setWindowTitle(QStringLiteral("MEDIA PLAYER"));
}

void frmBoardMedia::Form_Load() { placeDisplay(); }

void frmBoardMedia::Form_Unload() { ClosePlayer(); }

void frmBoardMedia::placeDisplay() {
  platform::placeAtDesktopRect(this, modMain::boardRect());
}

void frmBoardMedia::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);
  MediaDisplay::showEvent(event);
}

}  // namespace player
