#pragma once
#include "foundation/FormInstance.h"
#include "media/MediaDisplay.h"

namespace player {

// The player's output window: the media display as a borderless window at the selected
// profile's rectangle. Unlike the main program's media window it keeps its visibility when a
// playlist stops: showing and hiding it is the main window's (the display button).
class frmBoardMedia : public MediaDisplay, public FormInstance<frmBoardMedia> {
  Q_OBJECT
 public:
  frmBoardMedia();
  static DisplayParams Params();
  // The load places the window at the rectangle.
  void Form_Load();
  void Form_Unload();

 protected:
  void placeDisplay() override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace player
