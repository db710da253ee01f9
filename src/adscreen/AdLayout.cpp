#include "adscreen/AdLayout.h"

#include <algorithm>

#include "foundation/vb.h"
#include "platform/database/Database.h"

namespace AdLayout {

namespace {

enum Dock { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

// A control refuses a negative size and keeps the one it had; what it then holds is what counts.
double accepted(double wanted, double had) { return wanted >= 0 ? wanted : had; }

// The six running sums of one layout.
struct Insets {
  double top = 0, bottom = 0, left = 0, right = 0;
  double fullHeight = 0, fullWidth = 0;
};

Segment* bannerOf(Segments& s, const QString& element) {
  if (element == QLatin1String("1.Banner")) return &s.banner[0];
  if (element == QLatin1String("2.Banner")) return &s.banner[1];
  return nullptr;
}

// A full banner, docked to an edge: it runs along the whole length that the strips docked before
// it leave free (so the first of two strips meeting in a corner runs through it) and takes its
// thickness off that free area.
void dock(Segment& strip, int code, const Row& row, QSizeF window, Insets& in) {
  QRectF r = strip.rect;
  const double freeLeft = in.left, freeTop = in.top;
  const double freeWidth = window.width() - in.left - in.right;
  const double freeHeight = window.height() - in.top - in.bottom;
  switch (code) {
    case Top:
    case Bottom: {
      const double h = accepted(pSize(row.wh, 0, window), r.height());
      const double top = code == Top ? freeTop : window.height() - in.bottom - h;
      r = QRectF(freeLeft, top, std::max(0.0, freeWidth), h);
      (code == Top ? in.top : in.bottom) += h;
      in.fullHeight += h;
      break;
    }
    case Left:
    case Right: {
      const double w = accepted(pSize(row.wh, 1, window), r.width());
      const double left = code == Left ? freeLeft : window.width() - in.right - w;
      r = QRectF(left, freeTop, w, std::max(0.0, freeHeight));
      (code == Left ? in.left : in.right) += w;
      in.fullWidth += w;
      break;
    }
    default:
      return;  // no edge: the strip stays where it was and takes no room
  }
  strip.rect = r;
}

void placeScoreboard(Segment& board, const Row& row, QSizeF window, Insets& in) {
  QRectF& r = board.rect;
  const double W = window.width(), H = window.height();
  switch (pAlign(row.align)) {
    case Top:
      r.moveTo(in.left, in.top);
      r.setHeight(accepted(pSize(row.wh, 0, window), r.height()));
      r.setWidth(accepted(W - in.fullWidth, r.width()));
      in.top += r.height();
      break;
    case Bottom:
      r.setHeight(accepted(pSize(row.wh, 0, window), r.height()));
      r.setWidth(accepted(W - in.fullWidth, r.width()));
      in.bottom += r.height();
      r.moveTo(in.left, H - in.bottom);
      break;
    case Left:
      r.moveTo(in.left, in.top);
      r.setWidth(accepted(pSize(row.wh, 1, window), r.width()));
      r.setHeight(accepted(H - in.fullHeight, r.height()));
      in.left += r.width();
      break;
    case Right:
      r.setWidth(accepted(pSize(row.wh, 1, window), r.width()));
      r.setHeight(accepted(H - in.fullHeight, r.height()));
      in.right += r.width();
      r.moveTo(W - in.right, in.top);
      break;
    default: break;
  }
}

// An inner banner: shown unless its size is 0; one of a pixel or less is placed but takes no room.
void placeBanner(Segment& strip, const Row& row, QSizeF window, Insets& in) {
  strip.visible = pSize(row.wh, 0, window) != 0;
  QRectF& r = strip.rect;
  const double W = window.width(), H = window.height();
  switch (pAlign(row.align)) {
    case Top:
      r.moveTo(in.left, in.top);
      r.setHeight(accepted(pSize(row.wh, 0, window), r.height()));
      r.setWidth(accepted(W - (in.right + in.left), r.width()));
      if (r.height() > 1) in.top += r.height();
      break;
    case Bottom:
      r.setHeight(accepted(pSize(row.wh, 0, window), r.height()));
      r.setWidth(accepted(W - (in.right + in.left), r.width()));
      if (r.height() > 1) in.bottom += r.height();
      r.moveTo(in.left, H - in.bottom);
      break;
    case Left:
      r.moveTo(in.left, in.top);
      r.setWidth(accepted(pSize(row.wh, 1, window), r.width()));
      r.setHeight(accepted(H - (in.bottom + in.top), r.height()));
      if (r.width() > 1) in.left += r.width();
      break;
    case Right:
      r.setWidth(accepted(pSize(row.wh, 1, window), r.width()));
      r.setHeight(accepted(H - (in.bottom + in.top), r.height()));
      if (r.width() > 1) in.right += r.width();
      r.moveTo(W - in.right, in.top);
      break;
    default: break;
  }
}

}  // namespace

int pAlign(const QString& text) {
  if (text == QLatin1String("Top")) return Top;
  if (text == QLatin1String("Bottom")) return Bottom;
  if (text == QLatin1String("Left")) return Left;
  if (text == QLatin1String("Right")) return Right;
  return None;
}

double pSize(const QString& text, int axis, QSizeF window) {
  QString t = text;
  t.remove(QLatin1Char('%'));
  if (t.endsWith(QLatin1String("px"))) return static_cast<float>(vb::Val(t.remove(QStringLiteral("px"))));
  const double extent = axis == 0 ? window.height() : window.width();
  return static_cast<float>(vb::Val(t) * extent / 100.0);
}

Segments DrawBoard(QList<Row> rows, QSizeF window, Segments s) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.line != b.line ? a.line < b.line : a.id < b.id; });
  Insets in;

  // First the full banners, docked to their edges; their visibility stays as it is.
  for (const Row& row : rows) {
    if (row.f != 1) continue;
    if (Segment* strip = bannerOf(s, row.element)) dock(*strip, pAlign(row.align), row, window, in);
  }

  // Then the inner segments in line order; the media area's own row has no say.
  for (const Row& row : rows) {
    if (!row.f || *row.f == 1 || row.element.compare(QLatin1String("Media Player"), Qt::CaseInsensitive) == 0) continue;
    if (row.element == QLatin1String("Scoreboard")) placeScoreboard(s.board, row, window, in);
    else if (Segment* strip = bannerOf(s, row.element)) placeBanner(*strip, row, window, in);
  }

  // The media area takes what is left; an inset of a single pixel is not kept free.
  QRectF& m = s.media.rect;
  m.moveTo(in.left == 1 ? 0 : in.left, in.top == 1 ? 0 : in.top);
  m.setWidth(accepted(window.width() - (in.left + in.right), m.width()));
  m.setHeight(accepted(window.height() - (in.top + in.bottom), m.height()));
  return s;
}

QString TableName(int adLayoutVH) { return adLayoutVH == 1 ? QStringLiteral("TBL_KX_AD_H") : QStringLiteral("TBL_KX_AD_V"); }

QList<Row> ReadRows(int adLayoutVH) {
  QList<Row> rows;
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM ") + TableName(adLayoutVH) + QStringLiteral(" ORDER BY line,id"))) return rows;
  for (; !rs.eof(); rs.moveNext()) {
    Row row;
    row.id = rs.field(QStringLiteral("id")).toInt();
    row.element = rs.text(QStringLiteral("element"));
    row.align = rs.text(QStringLiteral("align"));
    row.wh = rs.text(QStringLiteral("wh"));
    const QVariant f = rs.field(QStringLiteral("f"));
    if (!f.isNull()) row.f = f.toInt();
    row.line = rs.field(QStringLiteral("line")).toInt();
    rows << row;
  }
  return rows;
}

}  // namespace AdLayout
