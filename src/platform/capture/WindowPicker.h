#pragma once
#include <QLabel>
#include <QRect>

#include "platform/capture/X11Windows.h"

namespace platform {

// The picker icon: press a mouse button on it, drag over the desktop, release over a window to
// take that window's rectangle. While the button is held the top-level window under the pointer
// carries an inverted frame, drawn when the pointer passes into another window. Released over
// the icon itself, or without having reached any window, the pick is cancelled.
class WindowPicker : public QLabel {
  Q_OBJECT
 public:
  explicit WindowPicker(QWidget* parent = nullptr);

  bool dragging() const { return dragging_; }
  // The window that carries the frame now; 0 for none.
  x11::WindowId framedWindow() const { return framed_; }

 signals:
  // The picked window's rectangle in desktop pixels, frame included.
  void picked(const QRect& desktopRect);
  void cancelled();
  // The window went away before the release: nothing can be taken.
  void failed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void frameWindowAt(const QPoint& desktopPoint);
  void eraseFrame();
  void showIcon();

  bool dragging_ = false;
  x11::WindowId framed_ = 0;
  QRect frameRect_;  // where the frame was drawn, so that it is erased at the same place
  QList<QRect> keptOff_;  // the boards it was kept off then
};

}  // namespace platform
