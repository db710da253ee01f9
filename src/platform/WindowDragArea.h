#pragma once
#include <QPoint>
#include <QWidget>

namespace platform {
// How far the pointer moves with the button held before a press on a window's drag area is a
// drag: a hand that trembles during a click or a double-click does not move the window.
inline constexpr int kWindowDragDistance = 4;
}  // namespace platform

// A transparent area (a borderless window's title strip) that moves its window while the left
// button drags it: from the drag distance on, the window follows the pointer from the place that
// was pressed. The size-all pointer shows from the press and is put back when it ends.
class WindowDragArea : public QWidget {
  Q_OBJECT
 public:
  explicit WindowDragArea(QWidget* parent = nullptr);
  ~WindowDragArea() override { endDrag(); }
  bool Dragging() const { return m_Dragging; }

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void endDrag();
  bool m_Dragging = false;
  bool m_Moving = false;  // the pointer has gone the drag distance
  QPoint m_Pressed;       // where the press was, on the screen
  QPoint m_Offset;        // the pointer's place in the window at the press
};
