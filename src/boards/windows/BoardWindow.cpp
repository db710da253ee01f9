#include "boards/windows/BoardWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardText.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/Subsystem.h"
#include "platform/Dialogs.h"
#include "foundation/vb.h"
#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/Events.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowStyle.h"
#include "platform/web/WebBrowser.h"

namespace {

BoardDocument* documentOverride = nullptr;

}  // namespace

BoardWindow::BoardWindow(const QString& formName) : QWidget(nullptr) {
  setObjectName(formName);
  // Borderless, no task-bar entry, no minimise or maximise: a plain rectangle of the desktop.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setWindowTitle(QStringLiteral("Board"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  // The browser sits in a disabled black box, so the page never gets the operator's input.
  pIE = new QWidget(this);
  pIE->setAutoFillBackground(true);
  pIE->setPalette(pal);
  pIE->setEnabled(false);
  wb = new platform::WebBrowser(pIE);

  TimerBeforeShow.setSingleShot(true);
  // The show delay is the operator's to time a board by: a coarse timer may fire 5 % early.
  TimerBeforeShow.setTimerType(Qt::PreciseTimer);
  connect(&TimerBeforeShow, &QTimer::timeout, this, [this] { TimerBeforeShow_Timer(); });
  TimerBoard.setInterval(300);
  connect(&TimerBoard, &QTimer::timeout, this, [this] { TimerBoard_Timer(); });
  TimerBoard.start();

  // Every loaded document is filled again with the arguments of the last start, and the live
  // values are all written to it again at the next tick.
  connect(wb, &platform::WebBrowser::documentComplete, this, [this] {
    forgetShownSlots();
    if (!unloaded_) refill();
  });
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::setDocumentOverride(BoardDocument* doc) {
  // A test's set-up puts the browser back.
  static const bool forgets = (subsystem::onForget([] { documentOverride = nullptr; }), true);
  (void)forgets;
  documentOverride = doc;
}

void BoardWindow::setSlot(const QString& name, const QString& html) {
  if (documentOverride) {
    ++slotChanges_;
    documentOverride->setInnerHTML(name, html);
    return;
  }
  // A slot that already shows this value costs nothing: the live copy repeats every value
  // every 300 ms, and most of them have not changed.
  const auto shown = shownSlots_.constFind(name);
  if (shown != shownSlots_.constEnd() && *shown == html) return;
  shownSlots_.insert(name, html);
  ++slotChanges_;
  // The writes of one handler reach the page together, in one script, when it returns.
  if (pendingSlots_.isEmpty()) QTimer::singleShot(0, this, &BoardWindow::flushSlots);
  pendingSlots_.append({name, html});
}

void BoardWindow::forgetShownSlots() {
  shownSlots_.clear();
  ++slotChanges_;
}

void BoardWindow::flushSlots() {
  if (pendingSlots_.isEmpty()) return;
  wb->setInnerHTMLByName(pendingSlots_);
  pendingSlots_.clear();
}

void BoardWindow::setImageSlot(const QString& container, const QString& imgName, const QString& path) {
  setSlot(container, BoardText::imageSlot(imgName, path));
}

int BoardWindow::showDelay() {
  const double v = vb::Val(BoardServices::services().readOpenIni("BOARD", "TimerBeforeShow"));
  // A delay above the timer range (65535 ms) would keep the board from ever showing: clamp it.
  return static_cast<int>(qBound(10.0, v, 65535.0));
}

void BoardWindow::placeAtBoardRect() {
  setGeometry(modMain::BoardLeft, modMain::BoardTop, modMain::BoardWidth, modMain::BoardHeight);
}

void BoardWindow::armShowTimer() {
  TimerBeforeShow.setInterval(showDelay());
  TimerBeforeShow.start();
}

void BoardWindow::showAndFocus() {
  show();
  raise();
  activateWindow();
}

void BoardWindow::TimerBeforeShow_Timer() {
  TimerBeforeShow.stop();
  showAndFocus();
}

BoardWindow::PageLoad BoardWindow::recordFailure(const QString& boardName, const QString& why) {
  lastError_ = why;
  Err::set(Err::BoardPageNotShown, why);
  // The stadium keeps what it sees: the page on air, or the window's black when it has none.
  const bool kept = !pagePath_.isEmpty();
  // A browser that never had a page may paint white until it gets one: the window's own black
  // shows in its place.
  if (!kept) wb->hide();
  untold_ = PendingFailure{boardName, kept};
  return kept ? PageLoad::Kept : PageLoad::Dark;
}

BoardWindow::PageLoad BoardWindow::failStart(const QString& boardName, const QString& why) {
  lastError_.clear();
  Err::clear();
  return recordFailure(boardName, why);
}

QString BoardWindow::pageFailureMessage(const QString& boardName, const QString& why, bool kept) {
  const QString what =
      kept ? modDatabase::LangMessage("Msg_Board_Kept",
                                      "The board \"@\" could not be shown; the stadium screen keeps the page it showed.",
                                      boardName)
           : modDatabase::LangMessage("Msg_Board_Dark",
                                      "The board \"@\" could not be shown; the stadium screen shows black in its place.",
                                      boardName);
  return why.isEmpty() ? what : what + QStringLiteral("\n\n") + why;
}

void BoardWindow::showPageFailure(const QString& boardName, const QString& why, bool kept) {
  // One board message at a time. The box lets the event loop run, and a board that fails
  // meanwhile (the same board started again by a phone or a timer, or another board) would lay
  // a box over the open one, and another over that: a message the operator is reading is not
  // given again, any other is given once the open one is closed.
  static bool open = false;
  static QString reading;
  static QStringList next;
  const QString text = pageFailureMessage(boardName, why, kept);
  if (open) {
    if (text != reading && !next.contains(text)) next << text;
    return;
  }
  open = true;
  for (reading = text;; reading = next.takeFirst()) {
    Dialogs::msgBox(reading, Dialogs::vbExclamation | Dialogs::vbOKOnly,
                    modDatabase::LangMessage("Title_Error", "/* Error */"));
    if (next.isEmpty()) break;
  }
  reading.clear();
  open = false;
}

bool BoardWindow::tellPageFailure() {
  if (!untold_) return true;
  const PendingFailure failure = *std::exchange(untold_, std::nullopt);
  QPointer<BoardWindow> self(this);
  showPageFailure(failure.board, lastError_, failure.kept);
  return self && !self->unloaded_;
}

BoardWindow::PageLoad BoardWindow::loadPage(const QString& handle, const QString& builderName,
                                            BoardServices::PageRequest request, const QString& fileName,
                                            bool pumpBeforeNavigate, const std::function<void()>& takeArguments) {
  auto& s = BoardServices::services();
  // Every start counts, a failing one too: the event loop runs below, and a start overtaken
  // meanwhile by a newer one of this window stops there.
  const quint64 thisLoad = ++loads_;
  lastError_.clear();
  untold_.reset();
  Err::clear();  // what went wrong before has nothing to do with this page
  placeAtBoardRect();
  request.boardId = BoardServices::boardId(s.setting(handle));

  const BoardServices::WrittenPage written = BoardServices::writePage(builderName, request, fileName);
  if (!written.why.isEmpty()) {
    const PageLoad load = recordFailure(BoardServices::boardName(handle), written.why);
    // A window without a page shows black and is filled as started; a kept page stays as it was.
    if (load == PageLoad::Dark && takeArguments) takeArguments();
    return load;
  }

  if (takeArguments) takeArguments();
  // The window may be dropped, or started again (another layout, a preview, the next
  // announcement), while the event loop runs: an overtaken start stops, the newer one has built,
  // filled and shown its own page or kept the one on air.
  QPointer<BoardWindow> self(this);
  const auto overtaken = [&] { return !self || self->unloaded_ || self->loads_ != thisLoad; };
  wb->setSilent(true);
  if (pumpBeforeNavigate) {
    platform::doEvents();
    if (overtaken()) return PageLoad::Dropped;
  }
  pagePath_ = written.path;
  flushSlots();  // what was written so far belongs to the document shown until now
  forgetShownSlots();
  wb->navigate(written.path);
  wb->show();
  platform::doEvents();
  return overtaken() ? PageLoad::Dropped : PageLoad::Shown;
}

void BoardWindow::showEvent(QShowEvent* event) {
  platform::skipTaskbar(this);  // a show event comes before the window is mapped
  QWidget::showEvent(event);
}

void BoardWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void BoardWindow::resizeEvent(QResizeEvent* event) {
  pIE->setGeometry(0, 0, event->size().width(), event->size().height());
  wb->setGeometry(0, 0, event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

bool BoardWindow::setImageSlotIfExists(const QString& container, const QString& imgName, const QString& path) {
  if (!BoardServices::services().fileExists(path)) return false;
  setImageSlot(container, imgName, path);
  return true;
}

void BoardWindow::setStyleById(const QString& id, const QString& cssText) {
  if (documentOverride) {
    documentOverride->setStyleText(id, cssText);
    return;
  }
  flushSlots();  // keep the order of the writes
  wb->setStyleTextById(id, cssText);
}

void BoardWindow::copyMatchValues() {
  setSlot(QStringLiteral("text_chronometer"), BoardText::text(MatchState::get(MatchState::Clock)));
  setSlot(QStringLiteral("text_team_home_score"), BoardText::text(MatchState::get(MatchState::HomeScore)));
  setSlot(QStringLiteral("text_team_guest_score"), BoardText::text(MatchState::get(MatchState::GuestScore)));
  setSlot(QStringLiteral("text_team_home"), sideName(QStringLiteral("H")));
  setSlot(QStringLiteral("text_team_guest"), sideName(QStringLiteral("V")));
}

QString BoardWindow::sideName(const QString& HorV) {
  const bool home = HorV == QLatin1String("H");
  return BoardText::teamName(MatchState::get(home ? MatchState::HomeName : MatchState::GuestName),
                             MatchState::get(home ? MatchState::HomeShortName : MatchState::GuestShortName));
}

QString BoardWindow::sideLogo(const QString& HorV) {
  return MatchState::get(HorV == QLatin1String("H") ? MatchState::HomeLogo : MatchState::GuestLogo);
}

void BoardWindow::setSponsor(const QString& path) {
  if (!setImageSlotIfExists(QStringLiteral("container_sponsor"), QStringLiteral("img_sponsor"), path))
    setSlot(QStringLiteral("container_sponsor"), QString());
}

void BoardWindow::startAnnouncement(const QString& kind, const QString& handle, const QString& builderName,
                                    const BoardServices::PageRequest& request, const QString& fileName,
                                    bool pumpBeforeNavigate, const std::function<void()>& takeArguments) {
  QPointer<BoardWindow> self(this);
  BoardSwitching::CloseOverlayBoards(kind);
  if (!self || unloaded_) return;
  const PageLoad load = loadPage(handle, builderName, request, fileName, pumpBeforeNavigate, takeArguments);
  if (load == PageLoad::Dropped) return;
  if (load != PageLoad::Kept) {
    refill();
    armShowTimer();
  }
  tellPageFailure();
}
