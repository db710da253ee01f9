#pragma once
#include "foundation/FormInstance.h"
#include "platform/capture/CaptureRegionOverlay.h"

// Loaded only while it is open; it unloads itself once a rectangle is drawn or cancelled.
inline constexpr FormRules kOverlayFormRules{.loadOnGet = false, .deferDelete = true};

// The capture-rectangle overlay of the chroma-key panel's Select Region button: the desktop
// darkened under a topmost window over every monitor, the current rectangle in green; the
// rectangle dragged becomes the chroma-key capture rectangle (fields, [BOARD_CK], CaptureRect),
// its left edge stored 5 pixels left of the drawn one. The right button or any key cancels.
class OneClik : public platform::CaptureRegionOverlay, public FormInstance<OneClik, kOverlayFormRules> {
  Q_OBJECT
 public:
  // Opens the overlay from the chroma-key panel's fields.
  static void ShowForm();

 private:
  friend class FormInstance<OneClik, kOverlayFormRules>;
  OneClik();
};
