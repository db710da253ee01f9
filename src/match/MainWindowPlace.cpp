/*
 * Picks the rectangle a window starts at and records where it is left. The record is one INI value
 * of four comma-separated integers, x, y, width and height, which keep() writes and kept() reads
 * back, so both must change together. atStart() tests that record against the normal size, the
 * screens and the board, and turns to besideBoard() on an overlap. keepPlaceOf() attaches a
 * PlaceKeeper, which watches the window's events and writes through keep().
 */
#include "match/MainWindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/Placement.h"
#include "platform/Twips.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"

namespace MainWindowPlace {

namespace {

const QString kSection = QStringLiteral("BOARD");
const QString kKey = QStringLiteral("Main Window");
constexpr int kMargin = Placement::kMargin / Twips::kTwips;

QRect desktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableVirtualGeometry() : QRect();
}

// The board rectangle where the window stands, in Qt's pixels.
QRect board() { return platform::logicalFromDesktop(modMain::boardRect()).toAlignedRect(); }

// A missing value, a wrong count or a part that is no integer gives a null rectangle, whose zero
// width fails the size test in atStart().
QRect kept() {
  const QStringList v = modINI::ReadINI(modINI::OpenIniPath(), kSection, kKey).split(QLatin1Char(','));
  if (v.size() != 4) return QRect();
  int n[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    n[i] = v[i].trimmed().toInt(&ok);
    if (!ok) return QRect();
  }
  return QRect(n[0], n[1], n[2], n[3]);
}

// Its title strip lies on a screen, where the operator can take it.
bool reachable(const QRect& r) {
  // Each screen is judged alone: an 800 wide window at x -700 shows 100 pixels on a screen
  // starting at 0 and passes, at -701 it fails.
  const QRect title(r.left(), r.top(), r.width(), 30);
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect inside = s->availableGeometry().intersected(title);
    if (inside.width() >= 100 && inside.height() >= 20) return true;
  }
  return false;
}

void keep(const QRect& r) {
  modINI::WriteINI(modINI::OpenIniPath(), kSection, kKey,
                   QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

// Saves the window's place once it has stood still for a second.
class PlaceKeeper : public QObject {
 public:
  explicit PlaceKeeper(QWidget* window) : QObject(window), window_(window) {
    later_.setSingleShot(true);
    later_.setInterval(1000);
    connect(&later_, &QTimer::timeout, this, [this] { save(); });
    window->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // Starting again restarts the second, so a long drag ends in one write.
        if (window_->isVisible()) later_.start();
        break;
      case QEvent::Hide:
        if (later_.isActive()) save();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void save() {
    later_.stop();
    if (window_->isMinimized() || !window_->isVisible()) return;
    const QRect r = window_->geometry();
    // saved_ starts null, so the first save writes even an unchanged place; later ones write only
    // a difference.
    if (r != saved_) keep(saved_ = r);
  }
  QWidget* window_;
  QTimer later_;
  QRect saved_;
};

}  // namespace

QRect besideBoard(const QRect& window, const QRect& board, const QRect& desktop) {
  if (!window.intersects(board) || board.isEmpty()) return window;
  // The parts of the desktop left, right, above and below the board.
  const QRect parts[] = {
      QRect(QPoint(desktop.left(), desktop.top()), QPoint(board.left() - 1, desktop.bottom())),
      QRect(QPoint(board.right() + 1, desktop.top()), QPoint(desktop.right(), desktop.bottom())),
      QRect(QPoint(desktop.left(), desktop.top()), QPoint(desktop.right(), board.top() - 1)),
      QRect(QPoint(desktop.left(), board.bottom() + 1), QPoint(desktop.right(), desktop.bottom())),
  };
  // Of the parts that hold the window whole (with the normal placement's margin), the largest.
  const QRect* best = nullptr;
  const auto holds = [&](const QRect& p) {
    // A board touching or passing a desktop edge leaves an invalid part there, which is dropped.
    return p.isValid() && p.width() >= window.width() + 2 * kMargin && p.height() >= window.height() + 2 * kMargin;
  };
  const auto area = [](const QRect& p) { return qint64(p.width()) * p.height(); };
  // With a 1920 by 1080 desktop and a 640 by 480 board at its top left, the right part (1280 by
  // 1080) beats the lower one (1920 by 600). On a tie the earlier part stays.
  for (const QRect& p : parts)
    if (holds(p) && (!best || area(p) > area(*best))) best = &p;
  if (!best) return window;
  QRect moved = window;
  moved.moveBottomRight(best->bottomRight() - QPoint(kMargin, kMargin));
  return moved;
}

QRect atStart(const QRect& normal) {
  const QRect last = kept();
  const QRect start = last.width() >= normal.width() / 2 && last.height() >= normal.height() / 2 && reachable(last) ? last : normal;
  if (!start.intersects(board())) return start;
  // besideBoard() returns its input when no part fits, so the result is tested against the board
  // again.
  const QRect beside = besideBoard(start, board(), desktop());
  // (Monitors at several scales leave gaps in Qt's desktop: a place beside the board may lie in one.)
  return reachable(beside) && !beside.intersects(board()) ? beside : normal;
}

QRect operatorArea(const QRect& window) {
  const QSize least(Placement::kMinWidth / Twips::kTwips + 2 * kMargin, Placement::kMinHeight / Twips::kTwips + 2 * kMargin);
  return platform::operatorArea(platform::workAreas(), board(), window.center(), least);
}

// The window owns the keeper as its QObject parent. Call once per window, as each call adds
// another keeper.
void keepPlaceOf(QWidget* window) { new PlaceKeeper(window); }

}  // namespace MainWindowPlace
