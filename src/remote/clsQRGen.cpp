/*
 * Turns text into a QR code, or takes a ready matrix of modules, and draws it as vector shapes
 * instead of one square per module. Both ways in fill n_ and modules_, then mark the edges between
 * dark and light in grid_, then join those marks into closed polygons in outlines_. That order
 * matters, because each step reads what the one before it left and tracing uses up the marks.
 * Drawing reads only n_, outlines_ and the settings, so it can be repeated without encoding again.
 */
#include "remote/clsQRGen.h"

#include <QPainter>
#include <QPainterPath>
#include <qrcodegen/qrcodegen.hpp>

#include "platform/WinColor.h"

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

QByteArray clsQRGen::StrToUtf8(const QString& strInput) { return strInput.toUtf8(); }

// The values hold red in the lowest byte and blue in the third, so 255 is red and 16711680
// (0xFF0000) is blue. Case is ignored, and a name not listed gives 0, black.
int clsQRGen::colorOf(const QString& name) {
  const QString n = name.toLower();
  if (n == QLatin1String("red")) return 255;
  if (n == QLatin1String("green")) return 65280;
  if (n == QLatin1String("yellow")) return 65535;
  if (n == QLatin1String("blue")) return 16711680;
  if (n == QLatin1String("magenta")) return 16711935;
  if (n == QLatin1String("cyan")) return 16776960;
  return 0;
}

// Outside the matrix counts as light, so dark modules on the border get an outer edge too.
bool clsQRGen::dark(int x, int y) const {
  if (x < 0 || y < 0 || x >= n_ || y >= n_) return false;
  return modules_[static_cast<size_t>(y) * n_ + x];
}

std::optional<QPicture> clsQRGen::QRCodegenBarcode(const QString& text) {
  std::vector<QrSegment> segs;
  if (!text.isEmpty()) {
    const QByteArray bytes = StrToUtf8(text);
    segs.push_back(QrSegment::makeBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  }
  const QrCode::Ecc levels[] = {QrCode::Ecc::LOW, QrCode::Ecc::MEDIUM, QrCode::Ecc::QUARTILE, QrCode::Ecc::HIGH};
  try {
    const QrCode qr = QrCode::encodeSegments(segs, levels[std::clamp(xEcl, 0, 3)], std::clamp(xMinVersion, 1, 40),
                                             std::clamp(xMaxVersion, 1, 40), std::clamp(xMask, -1, 7), xBoostEcl);
    // The level and mask really used are written back, so the next call starts from them: for an
    // automatic mask again, xMask must be set back to -1.
    xEcl = static_cast<int>(qr.getErrorCorrectionLevel());
    xMask = qr.getMask();
    n_ = qr.getSize();
    modules_.assign(static_cast<size_t>(n_) * n_, false);
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) modules_[static_cast<size_t>(y) * n_ + x] = qr.getModule(x, y);
  } catch (const std::exception&) {
    return std::nullopt;  // too long for xMaxVersion
  }
  BuildEdgeGrid();
  TraceOutlines();
  return DrawQRPicture();
}

// darkModules must hold n * n entries, row by row, as dark() checks only the coordinates.
void clsQRGen::traceMatrix(int n, const std::vector<bool>& darkModules) {
  n_ = n;
  modules_ = darkModules;
  BuildEdgeGrid();
  TraceOutlines();
}

void clsQRGen::BuildEdgeGrid() {
  const int v = n_ + 1;
  grid_.assign(static_cast<size_t>(v) * v, EdgeCell{});
  // Every edge between a dark and a light module, directed so the dark module lies on its right.
  for (int y = 0; y <= n_; ++y)
    for (int x = 0; x <= n_; ++x) {
      // Marks sit on the corners of modules, hence n_ + 1 per side. A lone dark module at (0,0)
      // gives East at (0,0), South at (1,0), West at (1,1) and North at (0,1): a clockwise loop.
      EdgeCell& c = grid_[static_cast<size_t>(y) * v + x];
      c.East = dark(x, y) && !dark(x, y - 1);
      c.South = dark(x - 1, y) && !dark(x, y);
      c.West = dark(x - 1, y - 1) && !dark(x - 1, y);
      c.North = dark(x, y - 1) && !dark(x - 1, y - 1);
    }
}

void clsQRGen::TraceOutlines() {
  outlines_.clear();
  const int v = n_ + 1;
  auto cell = [&](int x, int y) -> EdgeCell& { return grid_[static_cast<size_t>(y) * v + x]; };
  auto any = [](const EdgeCell& c) { return c.East || c.South || c.West || c.North; };
  int sx = 0, sy = 0;
  for (;;) {
    // FindOutlineStart: the first vertex, row by row, that still has a mark.
    bool found = false;
    for (; sy < v && !found; ++sy) {
      for (sx = 0; sx < v; ++sx)
        if (any(cell(sx, sy))) {
          found = true;
          break;
        }
      // Leaves before ++sy, so the next search takes this row again from its start; it may hold
      // further outlines.
      if (found) break;
    }
    if (!found) return;
    std::vector<QPoint> outline{QPoint(sx, sy)};
    int x = sx, y = sy;
    // Each step clears the mark it follows, so the walk ends once it is back at a start with no
    // marks left. A corner where two dark modules touch diagonally has two marks and is left
    // twice.
    while (any(cell(x, y))) {
      EdgeCell& c = cell(x, y);
      if (c.East) c.East = false, ++x;
      else if (c.South) c.South = false, ++y;
      else if (c.West) c.West = false, --x;
      else c.North = false, --y;
      const QPoint next(x, y);
      // AppendOutlinePoint: a point in line with the two before it replaces the last one.
      if (outline.size() >= 2) {
        const QPoint p = outline[outline.size() - 2], q = outline.back();
        const bool collinear = next.x() == p.x() ? q.x() == next.x() : (next.y() == p.y() && q.y() == next.y());
        // Two dark modules side by side give (0,0), (1,0), (2,0) along the top; (2,0) replaces
        // (1,0), leaving one straight edge.
        if (collinear) {
          outline.back() = next;
          continue;
        }
      }
      outline.push_back(next);
    }
    outlines_.push_back(std::move(outline));
  }
}

QPicture clsQRGen::DrawQRPicture() const {
  const int M = xModuleSize > 0 ? xModuleSize : 120;
  const int side = (n_ + 2 * kQuietZone) * M;
  QPicture picture;
  QPainter painter(&picture);
  painter.fillRect(QRect(0, 0, side, side), Qt::white);
  QPainterPath path;
  // A light area inside a dark one has its own outline; crossing two outlines makes it even, so it
  // stays unfilled.
  path.setFillRule(Qt::OddEvenFill);
  for (const auto& outline : outlines_) {
    QPolygon poly;
    for (const QPoint& p : outline) poly << QPoint((p.x() + kQuietZone) * M, (p.y() + kQuietZone) * M);
    path.addPolygon(poly);
    path.closeSubpath();
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(WinColor::toQColor(colorOf(xColor)));
  painter.drawPath(path);
  painter.end();
  return picture;
}

QImage clsQRGen::render(int side) const {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (n_ <= 0) return image;
  QPainter painter(&image);
  // Uses the same fallback of 120 as DrawQRPicture, so that the picture with its quiet zone
  // exactly fills the side.
  const double scale = static_cast<double>(side) / ((n_ + 2 * kQuietZone) * (xModuleSize > 0 ? xModuleSize : 120));
  painter.scale(scale, scale);
  painter.drawPicture(0, 0, DrawQRPicture());
  return image;
}
