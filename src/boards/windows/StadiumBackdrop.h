#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

// A window at the board rectangle beneath every board window, mapped with the first board and not
// unmapped while any board window is loaded. It shows the last look the stadium saw there, taken
// as it is mapped (the desktop at a start: never black), as a board leaves the screen and a moment
// after each board comes on: whatever a window manager
// or a compositor does with a board window that leaves (a fade, a late map of the next one, Qt
// making a window's native window afresh), the crowd sees that look, never the desktop.
class StadiumBackdrop : public QWidget {
 public:
  // Called as a board window is about to be mapped: the backdrop is placed at the board rectangle
  // and mapped first, so it lies beneath.
  static void standBeneathBoards();
  // The board rectangle changed: the backdrop, where there is one, goes with it.
  static void followBoards();
  // The board window goes beneath the other boards, and stays above the backdrop.
  static void lowerOnto(QWidget* board);
  // What the stadium shows at the board rectangle now becomes the backdrop's look (X11).
  static void keepWhatIsSeen();
  // The same a moment from now, once what was just shown has been drawn.
  static void keepWhatIsSeenSoon();
  // The board windows loaded; the backdrop goes with the last.
  static void boardLoaded();
  static void boardUnloaded();
  // For tests: the backdrop, or nullptr while no board is loaded, and the look it shows.
  static StadiumBackdrop* instance();
  const QImage& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // What the stadium shows at the rectangle becomes the look (nothing changes where it cannot be
  // read: the picture is returned null).
  QImage takeLookAt(const QRect& rect);
  StadiumBackdrop();
  QImage look_;
  QTimer soon_;
};
