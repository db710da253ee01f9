/*
 * Walks a window's descendants once per kind of control and turns each visible text into a Caption
 * that sets the pixels it needs against those it has. shown gathers the list and leaves header
 * cells to gridCell; where names the control in each entry. Widths are read from the layout as it
 * stands, so the window must have its final size first.
 */
#include "support/captions/Captions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

#include "controls/zCommand.h"
#include "platform/FlexGrid.h"

namespace captions {

namespace {


// Asks only about hiding between w and window, so a window not yet on screen can be measured too.
bool visibleIn(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window); }

}  // namespace

QList<Caption> shown(QWidget* window) {
  QList<Caption> out;
  for (zCommand* b : window->findChildren<zCommand*>()) {
    if (!visibleIn(b, window) || b->Text().isEmpty()) continue;
    out << Caption{b->Text(), where(b), QFontMetrics(b->Label()->font()).horizontalAdvance(b->Text()), b->width()};
  }
  for (QLabel* l : window->findChildren<QLabel*>()) {
    // Declared rich text is passed over because its markup would be measured as letters.
    if (!visibleIn(l, window) || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
    // A label two levels below a zCommand is left out, as the first loop reads the button's own
    // text.
    if (qobject_cast<zCommand*>(l->parentWidget() ? l->parentWidget()->parentWidget() : nullptr)) continue;
    const bool oneLine = !l->wordWrap() && !l->text().contains('\n');
    out << Caption{l->text(), where(l), QFontMetrics(l->font()).horizontalAdvance(l->text()),
                   oneLine ? l->contentsRect().width() : 0};
  }
  for (QAbstractButton* c : window->findChildren<QAbstractButton*>()) {
    if (!visibleIn(c, window) || c->text().isEmpty()) continue;
    // A check or radio button's box stands left of its caption.
    const int box = qobject_cast<QAbstractButton*>(c) && c->isCheckable() ? c->iconSize().width() + 8 : 0;
    out << Caption{c->text(), where(c), QFontMetrics(c->font()).horizontalAdvance(c->text()) + box, c->width()};
  }
  for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
    if (!visibleIn(g, window) || g->title().isEmpty()) continue;
    out << Caption{g->title(), where(g), QFontMetrics(g->font()).horizontalAdvance(g->title()), g->width()};
  }
  for (FlexGrid* fg : window->findChildren<FlexGrid*>()) {
    if (!visibleIn(fg, window)) continue;
    // The second bound matters when a grid has fewer rows than its fixed count.
    for (int r = 0; r < fg->FixedRows() && r < fg->Rows(); ++r)
      for (int c = 0; c < fg->Cols(); ++c)
        if (!fg->isColumnHidden(c) && !fg->TextMatrix(r, c).isEmpty()) out << gridCell(fg, r, c);
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Need and room stay 0, so a tooltip counts as fitting and is listed for its text alone.
    if (visibleIn(w, window) && !w->toolTip().isEmpty()) out << Caption{w->toolTip(), where(w) + " tooltip"};
  }
  return out;
}

Caption gridCell(const FlexGrid* fg, int r, int c) {
  const int margins = 2 * (fg->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fg) + 1);
  const int line = fg->showGrid() ? 1 : 0;
  const QString text = fg->TextMatrix(r, c);
  const QFontMetrics m(fg->CaptionFont(r, c));
  const int room = fg->columnWidth(c) - line;
  int need = m.size(0, text).width();
  const QRect wrapped = m.boundingRect(QRect(0, 0, room - margins, 100000), Qt::TextWordWrap, text);
  // Wrapped text needs only its widest line, provided the row is tall enough. With room 100 and
  // margins 6, a 150 pixel text wrapping to lines of at most 80 needs 86 and fits; in too low a
  // row it keeps 156 and doesn't.
  if (fg->wordWrap() && wrapped.height() <= fg->rowHeight(r) - line) need = wrapped.width();
  return Caption{text, where(fg) + (r < fg->FixedRows() ? QString(" header %1").arg(c) : QString(" cell %1,%2").arg(r).arg(c)),
                 need + margins, room};
}

QString where(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + (w->objectName().isEmpty() ? "" : " " + w->objectName());
}

}  // namespace captions
