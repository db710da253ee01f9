#include "support/captions/Reach.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "controls/zCommand.h"
#include "platform/ImageControl.h"

namespace reach {

namespace {

// What a panel may let stick out of it unseen: the designed tabs reach 30 twips (2 pixels) below
// their strip, so that the chosen tab joins the panel beneath.
constexpr int kSlack = 2;

bool isControl(const QWidget* w) {
  return qobject_cast<const zCommand*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const ImageControl*>(w);
}

QRect inWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The part of w inside every widget that holds it, in the window's coordinates.
QRect visiblePart(const QWidget* w, const QWidget* window) {
  QRect r = inWindow(w, window);
  for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
    r &= inWindow(a, window);
    if (a == window) break;
  }
  return r;
}

// The widget stacked over w (a later sibling) that covers all of w that its parent shows.
const QWidget* coveredBy(const QWidget* w, const QWidget* window) {
  const QWidget* parent = w->parentWidget();
  const QRect mine = w->geometry() & parent->rect();
  if (mine.isEmpty()) return nullptr;
  const QObjectList& kids = parent->children();
  for (qsizetype k = kids.indexOf(const_cast<QWidget*>(w)) + 1; k < kids.size(); ++k) {
    auto* s = qobject_cast<const QWidget*>(kids[k]);
    if (s && !s->isWindow() && s->isVisibleTo(window) && s->geometry().contains(mine)) return s;
  }
  return nullptr;
}

QString name(const QWidget* w) {
  QString text;
  if (auto* z = qobject_cast<const zCommand*>(w)) text = z->Text();
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  QString out = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) out += " " + w->objectName();
  if (!text.isEmpty()) out += " \"" + text.left(40) + "\"";
  return out;
}

QString at(const QRect& r) { return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Where a control's caption is drawn (the whole control where it has none or it wraps).
QRect caption(const QWidget* w, const QWidget* window) {
  if (auto* z = qobject_cast<const zCommand*>(w)) return inWindow(z->Label(), window) & inWindow(w, window);
  if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->textFormat() != Qt::RichText) {
    // As the label draws it: its alignment read in its text's direction (a text that reads right
    // to left stands at the other side of a label aligned left).
    const Qt::Alignment drawn = QStyle::visualAlignment(l->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, l->alignment());
    const QRect text = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(drawn), true, l->text());
    return text.translated(l->mapTo(window, QPoint(0, 0)));
  }
  return inWindow(w, window);
}

// What of a control must stay clear of the others: a label's text (a label is often a coloured
// strip behind the controls it names; one without text or picture shows nothing), all of any
// other control.
QRect extent(const QWidget* w, const QWidget* window) {
  const auto* label = qobject_cast<const QLabel*>(w);
  if (!label) return inWindow(w, window);
  if (label->text().isEmpty()) return label->pixmap().isNull() ? QRect() : inWindow(w, window);
  return caption(w, window);
}

// The controls of a panel that are not beneath another panel; a control under another control
// is reported.
void collect(const QWidget* panel, const QWidget* window, QList<const QWidget*>& controls, QStringList& out) {
  for (QObject* o : panel->children()) {
    auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
    if (const QWidget* over = coveredBy(w, window)) {
      if (isControl(w) && isControl(over)) out << QString("%1 is hidden under %2").arg(name(w), name(over));
      continue;
    }
    if (isControl(w))
      controls << w;
    else
      collect(w, window, controls, out);
  }
}

}  // namespace

QList<const QWidget*> shownControls(QWidget* window) {
  QList<const QWidget*> controls;
  QStringList ignored;
  collect(window, window, controls, ignored);
  return controls;
}

QRect captionRect(const QWidget* control, const QWidget* window) { return caption(control, window); }

bool beneathAnother(const QWidget* w, const QWidget* window) {
  for (const QWidget* a = w; a && a != window; a = a->parentWidget())
    if (coveredBy(a, window)) return true;
  return false;
}

QStringList problems(QWidget* window) {
  QStringList out;
  QList<const QWidget*> controls;
  collect(window, window, controls, out);
  QList<QRect> shown;
  for (const QWidget* c : controls) {
    const QRect whole = extent(c, window), seen = visiblePart(c, window);
    shown << seen;
    if (!whole.isEmpty() && !seen.contains(whole.adjusted(kSlack, kSlack, -kSlack, -kSlack)))
      out << QString("%1 %2 is cut: only %3 shows").arg(name(c), at(whole), at(seen));
  }
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget *a = controls[i], *b = controls[j];
      const QRect ea = extent(a, window) & shown[i], eb = extent(b, window) & shown[j];
      const QRect both = ea & eb;
      if (both.width() <= kSlack || both.height() <= kSlack) continue;
      // One laid on the other, its caption left free.
      if (ea.contains(eb) && !eb.intersects(caption(a, window))) continue;
      if (eb.contains(ea) && !ea.intersects(caption(b, window))) continue;
      out << QString("%1 %2 overlaps %3 %4").arg(name(a), at(inWindow(a, window)), name(b), at(inWindow(b, window)));
    }
  return out;
}

}  // namespace reach
