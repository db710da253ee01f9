#pragma once
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

namespace platform {

// Drawing a capture rectangle on the desktop: a topmost window over the whole X screen (every
// monitor, also those left of or above the primary one, each at its own scale) that shows the
// desktop darkened,
// the current rectangle in green and the one being dragged in red. Releasing the button ends the
// drawing; the right button or any key cancels. It closes itself after either. While it is open
// it stays above every window of the program, also one that opens meanwhile (a board window that
// the phone's switch of the board kind brings up during the drag).
//
// Without a compositing manager a window cannot be see-through, so the overlay shows a copy of
// the desktop taken when it opens, darkened as a translucent black window over it would look.
class CaptureRegionOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit CaptureRegionOverlay(QWidget* parent = nullptr);

  // Covers the desktop and shows the current rectangle (desktop pixels), if any.
  void open(const std::optional<QRect>& current);

  // The rectangle being dragged, in the desktop's pixels (empty before a drag).
  QRect dragged() const { return toDesktop(dragged_); }
  // The current rectangle shown (desktop pixels), if any.
  std::optional<QRect> current() const { return current_; }

  // The opacity of the black veil and the shapes, of 255 (never less than 20).
  static constexpr int kOpacity = 50;

 signals:
  // A rectangle at least 2 x 2 pixels was drawn (desktop pixels).
  void drawn(const QRect& desktopRect);
  // Cancelled, or too small to count.
  void cancelled();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish(std::optional<QRect> result);

  // The overlay's own pixels (Qt's, in which it draws and hears the pointer) and the desktop's.
  QRect toDesktop(const QRect& local) const;
  QRectF toLocal(const QRect& desktop) const;

  QRect area_;          // the desktop it covers, in the desktop's pixels
  qreal ratio_ = 1.0;   // desktop pixels to one of its own
  QImage desktop_;      // the desktop's pixels when it opened
  std::optional<QRect> current_;  // desktop pixels
  bool drawing_ = false;
  bool done_ = false;
  QPointer<QWidget> keyboardWasWith_;  // the window that had the keyboard when the overlay opened
  QPoint start_;
  QRect dragged_;  // its own pixels
};

}  // namespace platform
