#pragma once
#include <QPoint>
#include <QWidget>

// A transparent area (a borderless window's title strip) that moves its window while the left
// button drags it. The size-all pointer shows for the drag and is put back when it ends.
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
  QPoint m_Offset;
};
