#pragma once

class QLabel;
class QWidget;
class ImageControl;

// The common look of the settings panels that fill the main window's panel area.
namespace PanelLook {

// Tahoma 11, white on the panel grey, background filled.
void setUpPanel(QWidget* panel);

// The centred title strip at the panel's top, white on the button grey.
QLabel* titleStrip(QWidget* parent);

// The back button of the panel's top left square: the back arrow under a pointing hand.
ImageControl* backButton(QWidget* parent);

// Shows the panel over the others of the panel area and gives it the focus.
void bringForward(QWidget* panel);

}  // namespace PanelLook
