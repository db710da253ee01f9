/*
 * Paints the button pictures in code: drawn() prepares a transparent pixmap and an antialiased
 * painter, and each picture passes it a callback holding only its strokes.
 */
#include "controls/PanelPictures.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace PanelPictures {

QPixmap drawn(int w, int h, const std::function<void(QPainter&)>& draw) {
  QPixmap pix(w, h);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pix;
}

QPixmap backArrow() {
  return drawn(24, 24, [](QPainter& p) {
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(5, 12), QPointF(20, 12));
    // Both head strokes meet the shaft at (5, 12) and end 7 right of it, 7 above and 7 below.
    p.drawPolyline(QPolygonF({QPointF(12, 5), QPointF(5, 12), QPointF(12, 19)}));
  });
}

QPixmap clearCross() {
  return drawn(16, 16, [](QPainter& p) {
    p.setPen(QPen(QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  });
}

}  // namespace PanelPictures
