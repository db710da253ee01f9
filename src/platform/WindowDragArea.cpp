/*
 * Lets the user drag a window by a strip inside it. A press stores the pointer's place, moves
 * shift the window by it, and endDrag finishes on release, on another button's press or on
 * destruction.
 */
#include "platform/WindowDragArea.h"

#include <QGuiApplication>
#include <QMouseEvent>

WindowDragArea::WindowDragArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void WindowDragArea::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    endDrag();
    return;
  }
  // Qt stacks override cursors, so a repeated press must not push a second one: endDrag restores
  // just one.
  if (!m_Dragging) QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
  m_Dragging = true;
  m_Moving = false;
  m_Pressed = e->globalPosition().toPoint();
  m_Offset = m_Pressed - window()->frameGeometry().topLeft();
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* e) {
  if (!m_Dragging) return;
  const QPoint global = e->globalPosition().toPoint();
  if (!m_Moving && (global - m_Pressed).manhattanLength() < platform::kWindowDragDistance) return;
  m_Moving = true;
  window()->move(global - m_Offset);
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) endDrag();
}

void WindowDragArea::endDrag() {
  if (m_Dragging) QGuiApplication::restoreOverrideCursor();
  m_Dragging = false;
  m_Moving = false;
}
