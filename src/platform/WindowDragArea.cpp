#include "platform/WindowDragArea.h"

#include <QGuiApplication>
#include <QMouseEvent>

WindowDragArea::WindowDragArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void WindowDragArea::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    endDrag();
    return;
  }
  m_Dragging = true;
  m_Offset = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
  QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* e) {
  if (m_Dragging) window()->move(e->globalPosition().toPoint() - m_Offset);
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) endDrag();
}

void WindowDragArea::endDrag() {
  if (m_Dragging) QGuiApplication::restoreOverrideCursor();
  m_Dragging = false;
}
