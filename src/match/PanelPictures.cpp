#include "match/PanelPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"

namespace PanelPictures {

QPixmap glyph(Glyph g, int width, int height, qint64 colour) {
  QPixmap pm(width, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = WinColor::toQColor(colour);
  const qreal s = qMin(width, height);
  const QRectF box((width - s) / 2 + s * 0.2, (height - s) / 2 + s * 0.2, s * 0.6, s * 0.6);
  QPen pen(c, qMax<qreal>(1.5, s / 10));
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  auto triangle = [&](QPointF a, QPointF b, QPointF d) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(d);
    path.closeSubpath();
    p.fillPath(path, c);
  };
  switch (g) {
    case Minimise: p.drawLine(QPointF(box.left(), box.bottom()), box.bottomRight()); break;
    case Maximise: p.drawRect(box); break;
    case Close:
    case Delete:
    case Clear:
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
      break;
    case WidthToggle:
      p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      triangle(QPointF(box.left() - s * 0.1, box.center().y()), QPointF(box.left() + s * 0.15, box.top()), QPointF(box.left() + s * 0.15, box.bottom()));
      triangle(QPointF(box.right() + s * 0.1, box.center().y()), QPointF(box.right() - s * 0.15, box.top()), QPointF(box.right() - s * 0.15, box.bottom()));
      break;
    case HeightToggle:
      p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
      triangle(QPointF(box.center().x(), box.top() - s * 0.1), QPointF(box.left(), box.top() + s * 0.15), QPointF(box.right(), box.top() + s * 0.15));
      triangle(QPointF(box.center().x(), box.bottom() + s * 0.1), QPointF(box.left(), box.bottom() - s * 0.15), QPointF(box.right(), box.bottom() - s * 0.15));
      break;
    case Up: triangle(QPointF(box.center().x(), box.top()), box.bottomLeft(), box.bottomRight()); break;
    case Down: triangle(QPointF(box.center().x(), box.bottom()), box.topLeft(), box.topRight()); break;
    case Play: triangle(box.topLeft(), box.bottomLeft(), QPointF(box.right(), box.center().y())); break;
    case Pause:
      p.fillRect(QRectF(box.left(), box.top(), box.width() * 0.35, box.height()), c);
      p.fillRect(QRectF(box.right() - box.width() * 0.35, box.top(), box.width() * 0.35, box.height()), c);
      break;
    case Stop: p.fillRect(box, c); break;
    case Send: triangle(box.topLeft(), QPointF(box.left() + box.width() * 0.25, box.center().y()), box.bottomLeft());
      triangle(box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft());
      break;
    case Media:
      p.drawRect(box);
      triangle(QPointF(box.left() + box.width() * 0.35, box.top() + box.height() * 0.25),
               QPointF(box.left() + box.width() * 0.35, box.bottom() - box.height() * 0.25),
               QPointF(box.right() - box.width() * 0.2, box.center().y()));
      break;
    case Layer:
      p.drawRect(box.adjusted(0, 0, -s * 0.15, -s * 0.15));
      p.drawRect(box.adjusted(s * 0.15, s * 0.15, 0, 0));
      break;
    case Template:
      p.drawRect(box);
      p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      break;
    case Settings:
      p.drawEllipse(box.center(), box.width() * 0.3, box.height() * 0.3);
      p.drawEllipse(box);
      break;
    case Language:
      p.drawEllipse(box);
      p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      p.drawEllipse(box.center(), box.width() * 0.2, box.height() / 2);
      break;
    case Remote:
      p.drawRoundedRect(box.adjusted(box.width() * 0.2, 0, -box.width() * 0.2, 0), 2, 2);
      p.drawPoint(QPointF(box.center().x(), box.bottom() - box.height() * 0.15));
      break;
  }
  return pm;
}

QPixmap boardIcon(const QString& fileName) {
  return QPixmap::fromImage(platform::readPicture(platform::programPath(QStringLiteral("kx_common/html/img/") + fileName)));
}

}  // namespace PanelPictures
