#pragma once
#include <QString>

class QWidget;

// The program's own fonts and the configured font of its windows.
namespace modFonts {

// Registers every file of kx_common/font for the program's widgets (files that are no font are
// passed over) and points the web engine's and the media player's font lookup at the same folder
// through kx_common/fonts.conf, unless the user set FONTCONFIG_FILE; what is no file there (a
// FIFO, a device) is read by neither (platform::isRegularFile). Runs before any window applies a
// font and before the first web view exists. Returns the number of fonts registered.
int LoadFonts();

// Gives the window and every control the configured font name and size (FontName, FontSize),
// keeping bold and italic. Controls named "NO" (fixed title labels) and controls in one of the
// display fonts keep their own font.
void ApplyFormFont(QWidget* window);
// The same with controls two points smaller than the window.
void ApplyFormFontSmall(QWidget* window);

// The control's left (where the code placed it: platform::logicalX) + width + offset, for placing
// the next control beside it. A sum outside
// -32768..32767 gives 0 and an overflow error in Err.
int RightEdge(const QWidget* control, int offset);

// The display fonts that ApplyFormFont leaves alone (names compared exactly).
bool IsDisplayFont(const QString& family);

}  // namespace modFonts
