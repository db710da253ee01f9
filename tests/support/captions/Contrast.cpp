#include "support/captions/Contrast.h"
#include "support/captions/Captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <cmath>

#include "controls/zCommand.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"
#include "support/captions/Reach.h"

namespace contrast {

namespace {

constexpr int kScale = 3;

double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

using captions::where;

QRect inWindow(const QWidget* w, const QWidget* window, const QRect& local) {
  return local.translated(w->mapTo(window, QPoint(0, 0)));
}

// Background and letters of the caption drawn in area (window pixels) of the picture drawn
// kScale times larger.
Reading read(const QImage& picture, const QRect& area) {
  Reading r;
  const QRect big = QRect(area.topLeft() * kScale, area.size() * kScale) & picture.rect();
  if (big.isEmpty()) return r;
  QHash<QRgb, int> counts;
  for (int y = big.top(); y <= big.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = big.left(); x <= big.right(); ++x) ++counts[line[x] | 0xFF000000u];
  }
  QRgb back = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), back = it.key();
  r.back = QColor::fromRgb(back);
  // The letters' own colour covers much of the rest (their strokes are wide at this size); a
  // blended edge colour covers little. Of the colours that cover much, the one that stands out.
  int letters = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.key() != back) letters = qMax(letters, it.value());
  r.fore = r.back;
  r.ratio = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.key() == back || it.value() * 4 < letters) continue;
    const double q = ratio(QColor::fromRgb(it.key()), r.back);
    if (q > r.ratio) r.ratio = q, r.fore = QColor::fromRgb(it.key());
  }
  return r;
}

QRect checkCaption(const QAbstractButton* b) {
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  const auto element = qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
  return b->style()->subElementRect(element, &option, b);
}

QRect groupTitle(const QGroupBox* g) {
  QStyleOptionGroupBox option;
  option.initFrom(g);
  option.text = g->title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  option.textAlignment = g->alignment();
  if (g->isFlat()) option.features |= QStyleOptionFrame::Flat;
  return g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
}

}  // namespace

double ratio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QList<Reading> readings(QWidget* window) {
  QImage picture(window->size() * kScale, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  {
    QPainter p(&picture);
    p.scale(kScale, kScale);
    window->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  QList<Reading> out;
  const auto add = [&](const QString& text, const QString& at, const QRect& area) {
    Reading r = read(picture, area);
    r.text = text;
    r.where = at;
    out << r;
  };
  for (const QWidget* c : reach::shownControls(window)) {
    // A disabled caption is greyed on purpose; a flat button disabled in its own colours (the
    // hub's side labels) is read.
    if (!c->isEnabled()) {
      auto* z = qobject_cast<const zCommand*>(c);
      if (!z || z->Color() == Palette::MidGrey || z->Color() == Palette::DimText) continue;
    }
    if (auto* z = qobject_cast<const zCommand*>(c)) {
      if (!z->Text().isEmpty()) add(z->Text(), where(z), reach::captionRect(z, window));
    } else if (auto* l = qobject_cast<const QLabel*>(c)) {
      if (!l->text().isEmpty() && l->textFormat() != Qt::RichText) {
        const QRect area = reach::captionRect(l, window);
        // A right-to-left text may stand at the other end of its label, mirrored: of the two
        // places, the one where its letters are.
        QRect mirrored = area;
        const QRect label = inWindow(l, window, l->rect());
        mirrored.moveLeft(label.left() + label.right() - area.right());
        const double there = read(picture, area).ratio, mirroredRatio = read(picture, mirrored).ratio;
        const bool rtl = l->text().isRightToLeft();
        // Where neither place shows a letter colour the right-to-left text was shaped elsewhere
        // (a label narrower than its caption): it cannot be read here.
        if (rtl && qMax(there, mirroredRatio) < 1.2) continue;
        add(l->text(), where(l), rtl && mirroredRatio > there ? mirrored : area);
      }
    } else if (auto* b = qobject_cast<const QAbstractButton*>(c)) {
      if (b->text().isEmpty()) continue;
      const bool box = qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b);
      add(b->text(), where(b), box ? inWindow(b, window, checkCaption(b)) : inWindow(b, window, b->rect()));
    } else if (auto* fg = qobject_cast<const FlexGrid*>(c)) {
      int top = 0;
      for (int r = 0; r < fg->FixedRows() && r < fg->Rows(); ++r) {
        for (int col = 0; col < fg->Cols(); ++col) {
          const QString text = fg->TextMatrix(r, col);
          if (fg->isColumnHidden(col) || text.isEmpty()) continue;
          // The cell within its grid lines.
          const QRect cell(fg->columnViewportPosition(col) + 1, top + 1, fg->columnWidth(col) - 2, fg->rowHeight(r) - 2);
          add(text, where(fg) + QString(" header %1").arg(col), inWindow(fg->viewport(), window, cell & fg->viewport()->rect()));
        }
        top += fg->rowHeight(r);
      }
      // The rows under the heads as far as they are in view: the lists' section rows carry
      // captions of their own, and what the operator typed must read as well.
      const QRect below = QRect(0, top, fg->viewport()->width(), fg->viewport()->height() - top);
      for (int r = fg->FixedRows(); r < fg->Rows(); ++r) {
        if (fg->isRowHidden(r) || fg->rowViewportPosition(r) >= below.bottom()) continue;
        for (int col = 0; col < fg->Cols(); ++col) {
          const QString text = fg->TextMatrix(r, col);
          if (fg->isColumnHidden(col) || text.trimmed().isEmpty()) continue;
          const QRect cell(fg->columnViewportPosition(col) + 1, fg->rowViewportPosition(r) + 1, fg->columnWidth(col) - 2,
                           fg->rowHeight(r) - 2);
          if ((cell & below).height() < cell.height() / 2) continue;  // mostly out of view
          // The current cell wears the grid's selection; a control the grid hosts over a cell
          // (a row's play buttons) is read as itself.
          if (fg->selectionModel()->isSelected(fg->model()->index(r, col))) continue;
          if (fg->viewport()->childAt(cell.center())) continue;
          add(text, where(fg) + QString(" row %1 column %2").arg(r).arg(col), inWindow(fg->viewport(), window, cell & below));
        }
      }
    }
  }
  for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
    if (!g->isVisibleTo(window) || !g->isEnabled() || g->title().isEmpty() || reach::beneathAnother(g, window)) continue;
    add(g->title(), where(g), inWindow(g, window, groupTitle(g)));
  }
  return out;
}

QStringList problems(QWidget* window, double minimum) {
  QStringList out;
  for (const Reading& r : readings(window)) {
    if (r.ratio < minimum)
      out << QString("%1 \"%2\": %3 on %4 reads %5:1").arg(r.where, r.text.left(40), r.fore.name(), r.back.name()).arg(r.ratio, 0, 'f', 2);
  }
  return out;
}

}  // namespace contrast
