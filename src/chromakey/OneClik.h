#pragma once
#include "foundation/FormInstance.h"
#include "platform/capture/CaptureRegionOverlay.h"

// Loaded only while it is open; it unloads itself once a rectangle is drawn or cancelled.
inline constexpr FormRules kOverlayFormRules{.loadOnGet = false, .deferDelete = true};

// The capture-rectangle overlay of the Select Region buttons of the chroma-key and ad panels:
// the desktop darkened under a topmost window over every monitor, the current rectangle in
// green. The board kind decides, not the button: it opens only for a kind with a capture (the
// ad screen or the chroma key), shows that panel's rectangle, and the rectangle dragged becomes
// the capture rectangle of the kind chosen when the button is released (fields, [BOARD_AD] or
// [BOARD_CK], AdCaptureRect or CaptureRect), as it was drawn. The overlay stays above every
// window until the button is released, also above a board window that opens meanwhile. The right
// button or any key cancels.
class OneClik : public platform::CaptureRegionOverlay, public FormInstance<OneClik, kOverlayFormRules> {
  Q_OBJECT
 public:
  // Opens the overlay with the current rectangle of the board kind's panel; with the standard
  // scoreboard it does not open.
  static void ShowForm();

 private:
  friend class FormInstance<OneClik, kOverlayFormRules>;
  OneClik();
};
