#pragma once
#include "foundation/FormInstance.h"
#include "media/MediaDisplay.h"

// The media output window: a borderless window at the board rectangle that shows the media
// player panel's items, the player picture show and the panels' background previews.
class frmBoardMedia : public MediaDisplay, public FormInstance<frmBoardMedia> {
  Q_OBJECT
 public:
  frmBoardMedia();
  static DisplayParams Params();
  void Form_Load() {}
  // The player is closed when the window goes.
  void Form_Unload();

 protected:
  void placeDisplay() override;
  // Kept above the program's other windows as the boards are (the task-bar states go with it).
  void showEvent(QShowEvent* event) override;
};
