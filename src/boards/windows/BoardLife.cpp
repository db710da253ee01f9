#include "boards/windows/BoardLife.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QJsonValue>
#include <QPointer>
#include <QTimer>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardWindow.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/capture/X11Windows.h"
#include "platform/web/WebBrowser.h"

namespace BoardLife {

namespace {

// What the watch knows of one board window.
struct Watch {
  // The question on its way to the page: the document it was sent to, when, and the clock the
  // window had written to it by then.
  quint64 document = 0;
  qint64 sentMs = -1;
  QString clockWritten;
  int clockMissed = 0;  // answers in a row that did not show the clock written
  // The clock in sight on the screen: the text it showed at the last look, that look, and how
  // many changes of the text in a row the picture stayed the same.
  QString clockSeen;
  QImage pictureSeen;
  int sameOverChanges = 0;
};

QHash<const BoardWindow*, Watch>& watches() {
  static QHash<const BoardWindow*, Watch> all;
  return all;
}

int found = 0;
QString cause;
qint64 lastRestartMs = -1, restartGapMs = kRestartGapMs;
int nothingOnAirLooks = 0;

// The clock of the page, where it stands in its window (CSS pixels of the viewport) and whether
// it is drawn at all.
const QString kQuestion = QStringLiteral(
    "var e=document.getElementsByName('text_chronometer')[0];if(!e)return {};"
    "var r=e.getBoundingClientRect(),s=getComputedStyle(e);"
    "return {text:e.textContent,x:r.left,y:r.top,w:r.width,h:r.height,vw:window.innerWidth,"
    "drawn:s.display!=='none'&&s.visibility!=='hidden'&&Number(s.opacity)>0};");

QString plain(const QString& html) {
  QString text = html;
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

int currentKind() { return modMain::DisplayType == 3 ? 0 : modMain::DisplayType; }

void note(const QString& why, const char* done) {
  ++found;
  cause = why;
  qWarning("A board on the stadium screen was stale (%s): %s", qUtf8Printable(why), done);
}

// A board kind's own board is started afresh, in a new window over it (the scoreboard) or reloaded
// under a still of itself; a board over it is taken off the screen, and the live board beneath shows.
void replace(BoardWindow* w, const QString& why) {
  watches().remove(w);
  if (w->kindsOwn() < 0) {
    note(why, "it is taken off the screen");
    w->takeOffScreen();
    return;
  }
  note(why, "its board is started afresh");
  lastRestartMs = Clock::monotonicMs();
  BoardSwitching::RestartBoard();
}

// A window dropped, or taken over by the next, that still stands on the screen.
void drop(BoardWindow* w, const QString& why) {
  watches().remove(w);
  note(why, "it is taken off the screen");
  w->Form_Unload();
  w->takeOffScreen();
  w->deleteLater();
}

// When the picture of each board kind was last found frozen: its page, started afresh for it, is
// not looked at for that again for a while (a design may draw its clock where no change shows).
qint64 pictureFrozenAt[3] = {-1, -1, -1};
constexpr qint64 kPictureRestWindowMs = 10 * 60 * 1000;

// The clock's place on the screen, in desktop pixels, from the page's answer (CSS pixels of the
// page's viewport, which is the window's browser: the whole window, or a segment of it).
QRect clockOnScreen(BoardWindow* w, const QVariantMap& a) {
  const auto window = platform::x11::windowRect(static_cast<platform::x11::WindowId>(w->winId()));
  const double vw = a.value(QStringLiteral("vw")).toDouble();
  if (!window || vw <= 0 || w->width() <= 0) return {};
  const double device = window->width() / double(w->width());  // desktop pixels per window pixel
  const double css = w->wb->width() / vw;                       // window pixels per CSS pixel
  const QPointF origin = QPointF(w->wb->mapTo(w, QPoint(0, 0))) * device + QPointF(window->topLeft());
  const QRectF clock(a.value(QStringLiteral("x")).toDouble(), a.value(QStringLiteral("y")).toDouble(),
                     a.value(QStringLiteral("w")).toDouble(), a.value(QStringLiteral("h")).toDouble());
  const QRect at =
      QRectF(origin + clock.topLeft() * css * device, clock.size() * css * device).toAlignedRect().intersected(*window);
  return at.width() >= 2 && at.height() >= 2 ? at : QRect();
}

// The picture of the clock on the screen changes as its text does. Looked at only where the window
// is what the stadium sees at the clock's middle (no board, box or window over it there).
void lookAtPicture(BoardWindow* w, Watch& watch, const QVariantMap& a, const QString& text) {
  const int kind = w->kindsOwn();
  const qint64 frozenAt = pictureFrozenAt[kind];
  if (frozenAt >= 0 && Clock::monotonicMs() - frozenAt < kPictureRestWindowMs) return;
  if (!a.value(QStringLiteral("drawn")).toBool() || !platform::x11::available()) return;
  const QRect at = clockOnScreen(w, a);
  if (at.isEmpty() || !platform::x11::showsAt(static_cast<platform::x11::WindowId>(w->winId()), at.center())) {
    watch.clockSeen.clear();
    watch.sameOverChanges = 0;
    return;
  }
  const QImage picture = platform::x11::readDesktop(at);
  if (picture.isNull()) return;
  if (!watch.clockSeen.isEmpty() && text != watch.clockSeen && picture.size() == watch.pictureSeen.size())
    watch.sameOverChanges = picture == watch.pictureSeen ? watch.sameOverChanges + 1 : 0;
  watch.clockSeen = text;
  watch.pictureSeen = picture;
  // Three changes of the clock with the picture still: the stadium sees a frozen board.
  if (watch.sameOverChanges >= 3) {
    pictureFrozenAt[kind] = Clock::monotonicMs();
    replace(w, QStringLiteral("its picture on the screen stood still while its clock moved"));
  }
}

void answered(QPointer<BoardWindow> w, quint64 document, const QVariant& answer) {
  if (!w) return;
  auto it = watches().find(w.data());
  if (it == watches().end() || it->document != document || it->sentMs < 0) return;
  Watch& watch = *it;
  watch.sentMs = -1;
  if (!w->isOnAir() || w->documentSerial() != document) return;
  const QVariantMap a = answer.toMap();
  // A page without a clock, or a board over the kind's own (which goes with the next change of
  // the screen): alive is enough.
  if (!a.contains(QStringLiteral("text")) || w->kindsOwn() < 0) return;
  const QString text = a.value(QStringLiteral("text")).toString().simplified();
  // The page shows what the window wrote to it before the question (writes and questions reach
  // it in order).
  if (!watch.clockWritten.isEmpty() && !text.contains(watch.clockWritten)) {
    if (++watch.clockMissed >= 3) {
      replace(w, QStringLiteral("its page did not show the clock written to it"));
      return;
    }
  } else {
    watch.clockMissed = 0;
  }
  lookAtPicture(w, watch, a, text);
}

void ask(BoardWindow* w, Watch& watch) {
  watch.document = w->documentSerial();
  watch.sentMs = Clock::monotonicMs();
  watch.clockWritten = plain(w->shownSlot(QStringLiteral("text_chronometer")));
  QPointer<BoardWindow> self(w);
  const quint64 document = watch.document;
  w->wb->evaluateThen(kQuestion, QJsonValue(),
                      [self, document](const QVariant& answer) { answered(self, document, answer); });
}

void lookAtBoard(BoardWindow* w) {
  if (w->isUnloaded()) {
    // Dropped, yet still on the screen: its page is filled no more.
    if (w->isVisible()) drop(w, QStringLiteral("it was dropped and stayed on the screen"));
    return;
  }
  if (!w->isOnAir() || w->isWaitingToShow() || BoardWindow::writesToStandIn()) {
    watches().remove(w);
    return;
  }
  if (!w->isCurrentBoard()) {
    drop(w, QStringLiteral("a board the next one had taken over from stayed on the screen"));
    return;
  }
  // The board of the kind before, kept while the switch to another is on its way: the switch
  // decides which stays.
  if (w->kindsOwn() >= 0 && w->kindsOwn() != currentKind()) {
    watches().remove(w);
    return;
  }
  if (const QString stale = w->staleCause(); !stale.isEmpty()) {
    replace(w, stale);
    return;
  }
  Watch& watch = watches()[w];
  if (watch.sentMs >= 0 && watch.document == w->documentSerial()) {
    if (Clock::monotonicMs() - watch.sentMs > kAnswerMs) replace(w, QStringLiteral("its page did not answer"));
    return;
  }
  ask(w, watch);
}

// The display type's own board: on air, or on its way. With neither (and no board of another kind
// on air, which a switch keeps until the new one shows), the stadium sees the backdrop's last look
// of a board that is gone.
void lookAtKind() {
  const int kind = modMain::DisplayType;
  if (kind < 0 || kind > 3 || modMain::PanelLoading) return;
  bool any = BoardWindow::kindOnItsWay(kind);
  for (int other : {0, 1, 2}) any = any || BoardWindow::kindOnAir(other);
  if (any) {
    nothingOnAirLooks = 0;
    restartGapMs = kRestartGapMs;
    return;
  }
  // (Two looks: a switch may be between the drop of one window and the start of the next.)
  if (++nothingOnAirLooks < 2) return;
  const qint64 now = Clock::monotonicMs();
  if (lastRestartMs >= 0 && now - lastRestartMs < restartGapMs) return;
  if (lastRestartMs >= 0 && now - lastRestartMs < 2 * restartGapMs) restartGapMs = std::min(2 * restartGapMs, qint64(60000));
  ++found;
  cause = QStringLiteral("no board of the board kind was on air or on its way");
  qWarning("The stadium screen showed no live board (%s): the board is started afresh", qUtf8Printable(cause));
  lastRestartMs = now;
  BoardSwitching::RestartBoard();
}

}  // namespace

void look() {
  for (BoardWindow* w : BoardWindow::windows()) lookAtBoard(w);
  // (Windows gone since are forgotten.)
  const QList<BoardWindow*> live = BoardWindow::windows();
  for (auto it = watches().begin(); it != watches().end();)
    it = live.contains(const_cast<BoardWindow*>(it.key())) ? std::next(it) : watches().erase(it);
  lookAtKind();
}

void watch() {
  static QTimer* timer = nullptr;
  if (timer) return;
  timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(1000);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (!BoardWindow::windows().isEmpty()) look();
  });
  timer->start();
}

int staleFound() { return found; }
QString lastCause() { return cause; }

}  // namespace BoardLife
