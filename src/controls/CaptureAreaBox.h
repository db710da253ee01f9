#pragma once
#include <QRect>
#include <QString>
#include <span>

class FlatCheckBox;
class FlatEdit;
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

// A capture rectangle typed into the source fields (top, left, width, height) or picked: taken
// whole when every one of its numbers fits a signed 16 bits (the fields show the numbers, a
// 12.5 kept as typed; [section] SC_Top.. SC_Height store them; inUse takes them rounded half to
// even), else refused with a message while the rectangle in use stays and the fields show the
// stored one again. True when taken and stored.
bool storeRect(std::span<FlatEdit* const> sourceFields, const QString& section, std::span<int* const> inUse, double top,
               double left, double width, double height);
// The same for the numbers the source fields hold (their rule when one of them loses the focus).
bool storeFields(std::span<FlatEdit* const> sourceFields, const QString& section, std::span<int* const> inUse);
// The stored rectangle of [section] into the source fields.
void loadFields(std::span<FlatEdit* const> sourceFields, const QString& section);
// The rectangle the source fields hold, in desktop pixels (each field's leading number, rounded
// half to even; a field without one reads 0).
QRect fieldsRect(std::span<FlatEdit* const> sourceFields);

}  // namespace CaptureAreaBox
