#pragma once
#include <QPixmap>
#include <functional>

class QPainter;

// The small white pictures on the panels' flat buttons, drawn rather than loaded so they
// follow no image file.
namespace PanelPictures {

// A transparent w x h picture with antialiasing on, painted by draw.
QPixmap drawn(int w, int h, const std::function<void(QPainter&)>& draw);

// The arrow of every panel's back button, pointing left.
QPixmap backArrow();

// The small red cross of the clear buttons, 16 x 16.
QPixmap clearCross();

}  // namespace PanelPictures
