#include "platform/Mirror.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QWidget>

namespace platform {

namespace {

// What a mirrored control keeps: where the code placed it (its logical left edge) and where it
// stands on the screen.
const char* const kLogicalX = "kxMirrorLogicalX";
const char* const kShownX = "kxMirrorShownX";
const char* const kOwnLayout = "kxOwnLayout";
const char* const kKeepPlace = "kxKeepPlace";

// A parent whose children the code places one by one (a panel, a strip of a panel, a group box).
bool placesByCode(const QWidget* p) {
  if (!p || p->property(kOwnLayout).toBool()) return false;
  // Qt's compound widgets and the scroll areas' parts place their parts themselves.
  if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
      qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
      qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QSplitter*>(p))
    return false;
  return !p->objectName().startsWith(QLatin1String("qt_"));
}

bool mirrored(const QWidget* w) {
  if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) || w->property(kKeepPlace).toBool())
    return false;
  const QWidget* p = w->parentWidget();
  if (!p || p->layoutDirection() != Qt::RightToLeft || !placesByCode(p)) return false;
  const QLayout* layout = p->layout();
  return !layout || layout->indexOf(const_cast<QWidget*>(w)) < 0;
}

bool kept(const QWidget* w) { return w->property(kShownX).isValid(); }

// Shows w mirrored in its parent. A left edge other than the one it was shown at is a new place
// the code gave it; the one it was shown at means the code moved it up or down only, or that its
// width or its parent's changed.
void place(QWidget* w) {
  const int x = w->x();
  const int logical = kept(w) && x == w->property(kShownX).toInt() ? w->property(kLogicalX).toInt() : x;
  const int shown = w->parentWidget()->width() - logical - w->width();
  w->setProperty(kLogicalX, logical);
  w->setProperty(kShownX, shown);
  if (x != shown) w->move(shown, w->y());
}

// Back where the code placed it (the panels run left to right again).
void unplace(QWidget* w) {
  if (!kept(w)) return;
  const int logical = w->property(kLogicalX).toInt();
  const bool moved = w->x() != w->property(kShownX).toInt();
  w->setProperty(kLogicalX, QVariant());
  w->setProperty(kShownX, QVariant());
  if (!moved && w->x() != logical) w->move(logical, w->y());
}

void follow(QWidget* w) {
  if (mirrored(w)) place(w);
  else unplace(w);
}

class Mirror final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::LayoutDirectionChange:
      case QEvent::ParentChange:
        break;
      default:
        return false;
    }
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (e->type() == QEvent::ParentChange) {
      // A new parent: its place there is the one the code gives it now.
      w->setProperty(kLogicalX, QVariant());
      w->setProperty(kShownX, QVariant());
    }
    if (e->type() != QEvent::LayoutDirectionChange) follow(w);
    // Its children stand mirrored in its new width, or in its new direction.
    if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutDirectionChange)
      for (QObject* c : w->children())
        if (c->isWidgetType()) follow(static_cast<QWidget*>(c));
    return false;
  }
};

}  // namespace

void mirrorRightToLeft() {
  static Mirror* installed = nullptr;
  if (installed || !QCoreApplication::instance()) return;
  installed = new Mirror(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(installed);
}

QRect logicalGeometry(const QWidget* w) {
  if (!w) return {};
  QRect r = w->geometry();
  if (kept(w) && w->x() == w->property(kShownX).toInt()) r.moveLeft(w->property(kLogicalX).toInt());
  return r;
}

int logicalRight(const QWidget* w, int offset) {
  const QRect r = logicalGeometry(w);
  return r.x() + r.width() + offset;
}

void setOwnLayout(QWidget* w) {
  if (w) w->setProperty(kOwnLayout, true);
}

void keepPlace(QWidget* w) {
  if (w) w->setProperty(kKeepPlace, true);
}

QRect logicalFor(const QWidget* parent, const QRect& shown) {
  if (!parent || parent->layoutDirection() != Qt::RightToLeft || !placesByCode(parent)) return shown;
  QRect r = shown;
  r.moveLeft(parent->width() - shown.x() - shown.width());
  return r;
}

}  // namespace platform
