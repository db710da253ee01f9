#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// What the shared dialogs need of the main window: the window that owns them and the screen
// rectangle of its panel area (inside the title strip, the tab bar and the bottom strip). The
// main window registers itself at start; until then the dialogs centre on the primary screen.
namespace DialogHost {

void setMainWindow(QWidget* window, std::function<QRect()> panelAreaOnScreen);
QWidget* mainWindow();
// The panel area in screen pixels; without a main window a rectangle of the main window's
// usual panel size centred on the primary screen.
QRect panelArea();

// Places a dialog centred over the main window (or the primary screen).
void centreOnOwner(QWidget* dialog);

// The extra media player has no language table: its dialogs show the English keys themselves.
void setFixedCaptions(bool fixed);
// A dialog caption by its language-table key.
QString caption(const QString& handle);

}  // namespace DialogHost
