#pragma once
#include <span>

class FlatCheckBox;
class FlatGroupBox;
class FlatLabel;
class zCommand;

// The capture area box of the panels that take a picture from a screen region (chroma key, ad
// screen): source and target rectangles, the aspect ratio switch and the region button.
namespace CaptureAreaBox {

// Its captions in the current language: the box title by titleKey; labels 0 and 1 SOURCE and
// TARGET, 2 and 3 "Top,Left", 4 and 5 "Width,Height", 6 the hint beside the region button.
void setCaptions(FlatGroupBox* box, const char* titleKey, std::span<FlatLabel* const> labels, FlatCheckBox* aspect,
                 zCommand* selectRegion);

}  // namespace CaptureAreaBox
