/*
 * Paints small flag pictures from plain shapes instead of loading image files. The picture
 * function makes a transparent pixmap, lays a 3:2 field in it, picks a branch by the upper-cased
 * tag and finishes each flag with the same outline. Two helpers do the repeated work: one cuts the
 * field into equal bands, the other fills a five-pointed star. Within a branch later shapes cover
 * earlier ones, so the order of the drawing calls is part of each design.
 */
#include "design/Flags.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace Flags {

namespace {

// Each band runs from edge i/n to edge (i+1)/n, both rounded down, so neighbours meet without a
// gap and the last band ends at the field's edge. A height of 16 in three bands has edges 0, 5, 10
// and 16, so the bands are 5, 5 and 6 high.
void stripes(QPainter& p, const QRect& r, std::initializer_list<QColor> colours, bool vertical) {
  const int n = int(colours.size());
  int i = 0;
  for (const QColor& c : colours) {
    QRect band = vertical ? QRect(r.left() + r.width() * i / n, r.top(), r.width() * (i + 1) / n - r.width() * i / n, r.height())
                          : QRect(r.left(), r.top() + r.height() * i / n, r.width(), r.height() * (i + 1) / n - r.height() * i / n);
    p.fillRect(band, c);
    ++i;
  }
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.4 of it. The first angle
// is -90 degrees, which points up because y grows downwards.
void star(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  QPainterPath path;
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5;
    const double rr = k % 2 ? radius * 0.4 : radius;
    const QPointF pt(centre.x() + rr * std::cos(a), centre.y() + rr * std::sin(a));
    k ? path.lineTo(pt) : path.moveTo(pt);
  }
  path.closeSubpath();
  p.fillPath(path, colour);
}

}  // namespace

QPixmap picture(const QString& tag, int width, int height) {
  QPixmap pix(width, height);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // A 3:2 field centred in the square.
  const int fh = height * 2 / 3;
  // For 24 by 24, fh is 16 and the field starts at y 4, leaving 4 clear rows above and below.
  const QRect r(0, (height - fh) / 2, width, fh);
  const QString t = tag.toUpper();
  const QColor red(206, 17, 38), white(Qt::white), blue(0, 56, 147), green(0, 146, 70), gold(255, 206, 0);
  if (t == "EN") {
    p.fillRect(r, QColor(1, 33, 105));
    p.setPen(QPen(white, fh / 4.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    // The white bars go down before the narrower red ones, so a white edge stays visible. With fh
    // 16 the white bar is 5 thick and the red one 3, one pixel less on each side.
    p.fillRect(QRect(r.left(), r.center().y() - fh / 6, r.width(), fh / 3), white);
    p.fillRect(QRect(r.center().x() - fh / 6, r.top(), fh / 3, r.height()), white);
    p.fillRect(QRect(r.left(), r.center().y() - fh / 10, r.width(), fh / 5), red);
    p.fillRect(QRect(r.center().x() - fh / 10, r.top(), fh / 5, r.height()), red);
  } else if (t == "BE") {
    stripes(p, r, {Qt::black, QColor(253, 218, 36), QColor(239, 51, 64)}, true);
  } else if (t == "CN") {
    p.fillRect(r, QColor(222, 41, 16));
    star(p, QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.3), fh * 0.22, gold);
  } else if (t == "DE") {
    stripes(p, r, {Qt::black, QColor(221, 0, 0), gold}, false);
  } else if (t == "ES") {
    p.fillRect(r, QColor(170, 21, 27));
    p.fillRect(QRect(r.left(), r.top() + fh / 4, r.width(), fh / 2), QColor(241, 191, 0));
  } else if (t == "FR") {
    stripes(p, r, {QColor(0, 35, 149), white, QColor(237, 41, 57)}, true);
  } else if (t == "HU") {
    stripes(p, r, {QColor(205, 42, 62), white, QColor(67, 111, 77)}, false);
  } else if (t == "IT") {
    stripes(p, r, {green, white, red}, true);
  } else if (t == "PT") {
    p.fillRect(r, QColor(255, 0, 0));
    p.fillRect(QRect(r.left(), r.top(), r.width() * 2 / 5, r.height()), QColor(0, 102, 0));
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.left() + r.width() * 2 / 5.0, r.center().y()), fh / 5.0, fh / 5.0);
  } else if (t == "RU") {
    stripes(p, r, {white, QColor(0, 57, 166), QColor(213, 43, 30)}, false);
  } else if (t == "SA") {
    p.fillRect(r, QColor(0, 108, 53));
    p.setPen(QPen(white, std::max(1, fh / 10)));
    p.drawLine(QPointF(r.left() + width * 0.25, r.top() + fh * 0.7), QPointF(r.left() + width * 0.75, r.top() + fh * 0.7));
    p.drawLine(QPointF(r.left() + width * 0.3, r.top() + fh * 0.35), QPointF(r.left() + width * 0.7, r.top() + fh * 0.35));
  } else if (t == "TR") {
    p.fillRect(r, QColor(227, 10, 23));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    const QPointF c(r.left() + width * 0.38, r.center().y());
    p.drawEllipse(c, fh * 0.25, fh * 0.25);
    // A smaller disc in the field's colour, shifted right, cuts the white disc to a crescent. With
    // fh 16 it reaches 1.12 + 3.2 = 4.32 from the white centre, past the white radius of 4, so the
    // crescent is open on the right.
    p.setBrush(QColor(227, 10, 23));
    p.drawEllipse(QPointF(c.x() + fh * 0.07, c.y()), fh * 0.2, fh * 0.2);
    star(p, QPointF(c.x() + fh * 0.36, c.y()), fh * 0.12, white);
  } else {
    p.fillRect(r, Qt::gray);
  }
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  // The PT and TR branches leave a brush set; without this reset drawRect would fill the whole
  // flag with it.
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  return pix;
}

}  // namespace Flags
