#pragma once
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// The frame of a main window that has no frame of the system's: a drag area that moves it, grips
// that size it from a corner, and its minimise and maximise buttons.
//
// A move or a size starts once the pointer has moved a few pixels with the left button held, not at
// the press, so that presses, clicks and double-clicks on the area stay the window's own; from then
// on the window follows the pointer from the place that was pressed, by the program's hand, with or
// without a window manager (a manager's own loop, taking over there, would start from where the
// pointer is by then and leave the window behind it, and one that takes over after a quick release
// would go on moving the window with the bare pointer). Minimise and maximise go to the window
// manager; without one, the program minimises the window to a small tile where the window's foot
// stood that a click restores, and maximises it to the primary screen's work area itself.
class WindowFrame : public QObject {
  Q_OBJECT
 public:
  // minimum: the size the window keeps while it is sized by the program's hand; tileCaption: the
  // program's name on the tile that stands for the minimised window.
  WindowFrame(QWidget* window, QSize minimum, const QString& tileCaption);
  ~WindowFrame() override;

  // The area moves the window.
  void addMoveArea(QWidget* area);
  // The grip sizes the window from corner (the opposite corner stays); counts tells the points
  // of the grip (its own coordinates) where a drag sizes, every point when it is empty.
  void addGrip(QWidget* grip, Qt::Edges corner, std::function<bool(const QPoint&)> counts = {});

  void minimise();
  void maximise();
  // From maximised back to the size and place it had before.
  void restore();
  bool maximised() const;
  // Shown while the window is minimised by the program's hand; a click restores the window.
  QWidget* restoreTile() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Grip {
    QPointer<QWidget> widget;
    Qt::Edges corner;  // empty: the move area
    std::function<bool(const QPoint&)> counts;
  };
  int gripOf(QObject* watched) const;
  void follow(const QPoint& global);
  void restoreFromTile();

  QPointer<QWidget> window_;
  QSize minimum_;
  QList<Grip> grips_;
  // The drag under way: the grip pressed, where, the window's rectangle then, and whether the
  // pointer has gone the drag distance (the window follows it).
  int pressed_ = -1;
  QPoint pressGlobal_;
  QRect startRect_;
  bool following_ = false;
  // Maximised by the program's hand: the rectangle to restore.
  QRect normalRect_;
  bool ownMaximised_ = false;
  QString tileCaption_;
  QLabel* tile_ = nullptr;
};
