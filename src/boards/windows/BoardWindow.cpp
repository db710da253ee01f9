#include "boards/windows/BoardWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QResizeEvent>
#include <algorithm>

#include "boards/pages/PagePictures.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/RowsNotice.h"
#include "boards/windows/StadiumBackdrop.h"
#include "boards/windows/BoardText.h"
#include "foundation/MatchState.h"
#include "foundation/NextSecond.h"
#include "foundation/modDatabase.h"
#include "foundation/Subsystem.h"
#include "foundation/Notice.h"
#include "foundation/vb.h"
#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/StadiumWindows.h"
#include "platform/WindowStyle.h"
#include "platform/capture/X11Windows.h"
#include "platform/web/WebBrowser.h"

namespace {

BoardDocument* documentOverride = nullptr;

// The innermost open switch trial, or none.
BoardWindow::SwitchTrial* openTrial = nullptr;

// Every board window that exists.
QList<BoardWindow*>& allWindows() {
  static QList<BoardWindow*> windows;
  return windows;
}

// What a written page shows: its text and the style files it links (a design's style is written
// beside the page and may change while the page's text does not).
QByteArray pageLook(const BoardServices::WrittenPage& page) {
  QCryptographicHash look(QCryptographicHash::Sha256);
  look.addData(page.text.toUtf8());
  static const QRegularExpression link(QStringLiteral("<link href=\"([^\"]+)\""));
  const QDir folder = QFileInfo(page.path).dir();
  for (auto m = link.globalMatch(page.text); m.hasNext();) {
    QFile style(folder.filePath(m.next().captured(1)));
    look.addData(style.open(QIODevice::ReadOnly) ? style.readAll() : QByteArray("-"));
  }
  return look.result();
}

}  // namespace

BoardWindow::SwitchTrial::SwitchTrial() : outer_(openTrial) { openTrial = this; }

BoardWindow::SwitchTrial::~SwitchTrial() { openTrial = outer_; }

BoardWindow::BoardWindow(const QString& formName) : QWidget(nullptr) {
  setObjectName(formName);
  // Borderless, no task-bar entry, no minimise or maximise: a plain rectangle of the desktop.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // The stadium screen's window: the keyboard stays with the operator's window.
  platform::makeOutputWindow(this);
  // Nothing else of the program comes over it.
  platform::markStadiumWindow(this);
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
  StadiumBackdrop::boardLoaded();
  allWindows().append(this);

  TimerBeforeShow.setSingleShot(true);
  // The show delay is the operator's to time a board by: a coarse timer may fire 5 % early.
  TimerBeforeShow.setTimerType(Qt::PreciseTimer);
  connect(&TimerBeforeShow, &QTimer::timeout, this, [this] { TimerBeforeShow_Timer(); });
  TimerBoard.setInterval(300);
  connect(&TimerBoard, &QTimer::timeout, this, [this] { TimerBoard_Timer(); });
  TimerBoard.start();

  connect(wb, &platform::WebBrowser::processEnded, this, [this] {
    ++documentSerial_;
    pageLoadedOk_ = false;
  });
  // Every loaded document is filled again with the arguments of the last start and the live
  // values. A page on its way to the screen is then asked whether it is ready to be seen.
  connect(wb, &platform::WebBrowser::documentComplete, this, [this](const QUrl&, bool ok) {
    forgetShownSlots();
    ++documentSerial_;
    pageLoadedOk_ = ok;
    if (unloaded_) return;
    refill();
    // The live values too: a page asked before the next tick would come on air without them.
    TimerBoard_Timer();
    if (ok && reveal_ && reveal_->waiting()) {
      flushSlots();  // the question follows the fill
      reveal_->filled();
    }
  });
}

BoardWindow::~BoardWindow() {
  allWindows().removeOne(this);
  if (isVisible() && !veiled_) StadiumBackdrop::keepWhatIsSeen();
  StadiumBackdrop::boardUnloaded();
}

void BoardWindow::setVisible(bool visible) {
  // The board taken off the screen goes whole, its window still on air beneath a new page too.
  if (!visible) dropBefore();
  if (!visible && isVisible() && !veiled_) StadiumBackdrop::keepWhatIsSeen();
  QWidget::setVisible(visible);
}

bool BoardWindow::writesToStandIn() { return documentOverride != nullptr; }

QList<BoardWindow*> BoardWindow::windows() { return allWindows(); }

void BoardWindow::copyLiveValuesNow(qint64 lateMs) {
  for (BoardWindow* w : QList<BoardWindow*>(allWindows()))
    if (!w->unloaded_ && w->TimerBoard.isActive()) w->TimerBoard_Timer();
  NextSecond::Sent(lateMs);
}

bool BoardWindow::kindOnAir(int kind) {
  const int own = kind == 3 ? 0 : kind;
  return std::any_of(allWindows().cbegin(), allWindows().cend(),
                     [own](const BoardWindow* w) { return w->kindsOwn_ == own && w->isOnAir() && !w->unloaded_; });
}

bool BoardWindow::kindOnItsWay(int kind) {
  const int own = kind == 3 ? 0 : kind;
  return std::any_of(allWindows().cbegin(), allWindows().cend(), [own](const BoardWindow* w) {
    return w->kindsOwn_ == own && w->isWaitingToShow() && !w->unloaded_;
  });
}

QString BoardWindow::staleCause() const {
  if (!isOnAir() || unloaded_) return QString();
  if (wb->pageHasEnded()) return QStringLiteral("the process of its page ended");
  if (curtain_ && curtain_->isDown() && !isWaitingToShow())
    return QStringLiteral("a still of its page stood over it with no page on its way");
  return QString();
}

void BoardWindow::takeOffScreen() {
  TimerBeforeShow.stop();
  if (reveal_) reveal_->cancel();
  partsWatch_.stop();
  closeOnShow_.reset();
  hide();
  setVeiled(false);
  onAir_ = false;
}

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
  if (pendingSlots_.isEmpty() || holdsWrites_) return;
  wb->setInnerHTMLByName(pendingSlots_);
  pendingSlots_.clear();
}

void BoardWindow::setImageSlot(const QString& container, const QString& imgName, const QString& path) {
  // The page's engine reads a picture whole: it is given one no larger than the board, and none
  // past the budget of a picture (PagePictures).
  setSlot(container, PagePictures::canShow(path) ? BoardText::imageSlot(imgName, path) : QString());
}

int BoardWindow::showDelay() {
  const double v = vb::Val(BoardServices::services().readOpenIni("BOARD", "TimerBeforeShow"));
  // A delay above the timer range (65535 ms) would keep the board from ever showing: clamp it.
  return static_cast<int>(qBound(10.0, v, 65535.0));
}

bool BoardWindow::startsBeside() const {
  return platform::x11::available() && !documentOverride && isOnAir() && !isWaitingToShow() && !unloaded_;
}

bool BoardWindow::standsElsewhere() const { return platform::desktopRectOf(this) != modMain::boardRect(); }

void BoardWindow::dropBefore() {
  BoardWindow* before = std::exchange(before_, nullptr);
  if (!before) return;
  before->Form_Unload();
  before->hide();
  before->deleteLater();
}

void BoardWindow::giveBackBefore() {
  BoardWindow* before = std::exchange(before_, nullptr);
  if (!before) return;
  if (handBack_) handBack_(this, before);
  markUnloaded();
  TimerBoard.stop();
  TimerBeforeShow.stop();
  deleteLater();
}

void BoardWindow::placeAtBoardRect() {
  platform::placeAtDesktopRect(this, modMain::boardRect());
  StadiumBackdrop::followBoards();
}

void BoardWindow::armShowTimer() {
  TimerBeforeShow.setInterval(showDelay());
  TimerBeforeShow.start();
}

void BoardWindow::showOnTop() {
  // A board a switch tries stays out of sight when its page failed: the board on air stays. A
  // window that has never had a page shows nothing of its own (its black): what the stadium sees
  // beneath it stays.
  if ((openTrial && !lastError_.isEmpty()) || pagePath_.isEmpty()) return;
  show();
  raise();
  StadiumBackdrop::keepWhatIsSeenSoon();
}

void BoardWindow::TimerBeforeShow_Timer() {
  TimerBeforeShow.stop();
  if (isWaitingToShow()) {
    reveal_->delayPassed();
    return;
  }
  showOnTop();
}

// ---- showing once the page is ready ----

void BoardWindow::beginReveal() {
  if (!reveal_) {
    reveal_ = new PageReveal(this);
    connect(reveal_, &PageReveal::due, this, &BoardWindow::showWhenReady);
    connect(reveal_, &PageReveal::failed, this, &BoardWindow::failToShow);
    curtain_ = new PageCurtain(this);
    curtain_->setScaledContents(true);
    partsWatch_.setInterval(40);
    connect(&partsWatch_, &QTimer::timeout, this, [this] {
      if (unloaded_) {
        partsWatch_.stop();
        return;
      }
      if (partsReady() || partsDeadline_.hasExpired()) {
        partsWatch_.stop();
        showWhenReady();
      }
    });
  }
  partsWatch_.stop();
  partsDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);  // a new page waits its own time
  closeOnShow_ = announcing_;
  cameBeneath_ = false;
  // A stand-in document is filled as it is written: nothing to wait for.
  reveal_->begin(documentOverride ? nullptr : wb);
  if (isOnAir()) {
    // The page on air stays in sight, as it looks now, while the next one loads behind it.
    if (!curtain_->isDown()) curtain_->coverWithStill(this);
    return;
  }
  // Not on the screen yet: mapped but cut to nothing, so the engine draws the page (a hidden
  // window's page is not drawn, and would show black until its first picture) while the stadium
  // sees what lies beneath.
  onAir_ = false;
  setVeiled(true);
  if (!isVisible()) show();
}

// At each step a page that is due waits for the window's other parts to show their first look: the
// board comes on air whole. (A part may begin after the first step: the ad screen's resumed list
// started its clip after it, and the board came on air with a black media area.)
bool BoardWindow::holdForParts() {
  if (partsWatch_.isActive()) return true;
  if (partsReady()) return false;
  if (partsDeadline_.isForever()) partsDeadline_.setRemainingTime(mostPartsWaitMs());
  if (partsDeadline_.hasExpired()) return false;
  partsWatch_.start();
  return true;
}

void BoardWindow::showWhenReady() {
  // (The parts' time is the page's, not the step's: set anew only for the next page.)
  if (holdForParts()) return;
  // The page has drawn its first look, but what it drew reaches the window's picture a few frames
  // later, and a window that comes up shows its older picture until it paints again: shown now,
  // the stadium would see a page without its texts. So the page is asked again at each step: a
  // window cut to nothing comes whole beneath the board on air, under a still of what the stadium
  // sees, and its picture is made to catch up with the page there while the board on air goes on
  // live.
  if (reveal_->askedAgain() == 0 && veiled_ && coverWithWhatIsSeen()) {
    StadiumBackdrop::lowerOnto(this);
    setVeiled(false);
    cameBeneath_ = true;
    if (reveal_->askAgain()) return;
  }
  if (reveal_->askOnceMore()) return;
  if (confirmLiveValues()) return;
  QPointer<BoardWindow> self(this);
  inTrial_ = false;
  takePlace(std::exchange(cameBeneath_, false));
  showOnTop();
  keepOverlaysAbove();
  setVeiled(false);
  showPage(curtain_, wb, this);
  onAir_ = true;
  RowsNotice::shown(wb);
  if (closeOnShow_) {
    // The boards this one replaces go now that it covers them.
    const QString kind = *std::exchange(closeOnShow_, std::nullopt);
    BoardSwitching::CloseOverlayBoards(kind, true);
    if (!self || unloaded_) return;
  }
  emit revealed();
}

// The last step before the page shows: the live values of this moment go into the page, and the
// window's picture is confirmed to hold them. When one has changed by the time it is (the clock's
// next second), it is written and confirmed again, so the board comes up with the second the
// board on air shows or the one after it, never one behind (a few times at most: a machine that
// takes over a second to confirm a picture shows what it has).
void BoardWindow::keepOverlaysAbove() {
  if (kindsOwn_ < 0) return;
  for (BoardWindow* w : allWindows())
    if (w->kindsOwn_ < 0 && w->isOnAir() && !w->unloaded_) w->raise();
}

bool BoardWindow::confirmLiveValues() {
  if (documentOverride) return false;  // a stand-in is filled as it is written: no picture to confirm
  TimerBoard_Timer();
  flushSlots();
  if (!reveal_->pictureConfirmed()) {
    confirmedChanges_ = slotChanges_;
    reconfirms_ = 0;
    return reveal_->confirmPicture();
  }
  if (slotChanges_ == confirmedChanges_ || ++reconfirms_ > kMostReconfirms) return false;
  confirmedChanges_ = slotChanges_;
  return reveal_->confirmPicture(PageReveal::Confirm::Again);
}

bool BoardWindow::coverWithWhatIsSeen() {
  return !documentOverride && curtain_->coverWithWhatIsSeen();
}

void BoardWindow::failToShow(const QString& why) {
  // The page that would have come over the board's window on air does not: that one stays, and is
  // the board again.
  giveBackBefore();
  pageRefused();
  closeOnShow_.reset();
  TimerBeforeShow.stop();
  if (!isOnAir()) {
    hide();
    setVeiled(false);
  } else if (curtain_->isDown() && pageLoadedOk_) {
    // A page reloaded in place under a still of itself: the still would stand over it for good,
    // a board frozen on the stadium screen. The page loaded, is filled and takes the live values:
    // it shows as it is. (One that did not load leaves the still, which BoardLife finds stale
    // and replaces with a board started afresh.)
    showPage(curtain_, wb, this);
  }
  lastError_ = why;
  Err::set(Err::BoardPageNotShown, why);
  const QString board = BoardServices::boardName(pageHandle_);
  if (std::exchange(inTrial_, false)) {
    // The switch that tried this board puts the board on air back and tells.
    emit refused(board, why);
    return;
  }
  showPageFailure(board, why);
}

void BoardWindow::setVeiled(bool veiled) {
  if (veiled_ == veiled && !veiled) return;
  veiled_ = veiled;
  if (!platform::x11::available()) return;
  keepPictureBeneath();
  platform::x11::setWindowShape(static_cast<platform::x11::WindowId>(winId()),
                                veiled ? std::optional<QRegion>(QRegion()) : std::nullopt);
}

// A window raised last keeps what it and its native parts show while it lies beneath the board on
// air: raised, it showed the board before in its media area until libmpv drew the clip's next
// frame (up to 300 ms for a clip at its last frame).
void BoardWindow::keepPictureBeneath() {
  if (raisedLast_) platform::x11::keepPictureWhileCovered(static_cast<platform::x11::WindowId>(winId()));
}

void BoardWindow::leaveScreenAtOnce() {
  if (unloaded_ || !isVisible() || veiled_) return;
  StadiumBackdrop::keepWhatIsSeen();
  setVeiled(true);
}

// A window beneath the board on air takes its own look before it comes up: the X server (its kept
// picture, or a compositor's) shows at the raise what the window held, and a still held there
// showed the board before with the second it stood at (raised under a still taken anew, the still
// stood for one more answer of the page, the clock frozen; the ad screen's clip, its own window,
// drew over the still of the board before). The windows it replaces are cut away before it is
// raised, each step a change of one window, so no compositor frame holds half of two. Where they
// cover it whole, cutting them shows it. Where it stands beside them too (a board made larger or
// moved), it is first covered with what the stadium sees now, which their cut leaves as it was, and
// its still goes after. Raised first (a request a window manager handles when it will), the new
// scoreboard of a narrower board stood beside the right part of the one before; uncovered first, one
// made larger stood beside it.
// (A window that did not come beneath them, without a still of the screen, shows first and they go
// once it has: cut away before, the stadium would see the backdrop's older look.)
void BoardWindow::takePlace(bool cameBeneath) {
  if (!cameBeneath) return;
  QList<QPointer<BoardWindow>> replaced;
  QRegion covered;
  for (const QPointer<BoardWindow>& w : replacedOnShow())
    if (w && !w->unloaded_ && w->isVisible() && !w->veiled_) {
      replaced << w;
      covered += platform::desktopRectOf(w);
    }
  const bool beside = !replaced.isEmpty() && !covered.contains(platform::desktopRectOf(this));
  if (beside) coverWithWhatIsSeen();
  else uncover(curtain_, wb, this);
  for (BoardWindow* w : replaced) w->setVeiled(true);
  if (beside) uncover(curtain_, wb, this);
}

bool BoardWindow::event(QEvent* event) {
  // Qt may make the window's native window afresh (the web view's first picture does): a veiled
  // window is cut to nothing again before the new one is mapped.
  if (event->type() == QEvent::WinIdChange && veiled_ && platform::x11::available()) {
    keepPictureBeneath();
    platform::x11::setWindowShape(static_cast<platform::x11::WindowId>(winId()), QRegion());
  }
  // The new native window is kept off the task bar as the first was.
  if (event->type() == QEvent::WinIdChange && testAttribute(Qt::WA_WState_Created)) platform::skipTaskbar(this);
  return QWidget::event(event);
}

BoardWindow::PageLoad BoardWindow::recordFailure(const QString& boardName, const QString& why) {
  lastError_ = why;
  Err::set(Err::BoardPageNotShown, why);
  // The stadium keeps what it sees: the page on air, or, where the window has none, what lies
  // beneath it (the board on air, or the backdrop's last look): a window without a page never
  // shows (showOnTop), black is no board.
  const bool hasPage = !pagePath_.isEmpty();
  // A browser that never had a page may paint white until it gets one.
  if (!hasPage) wb->hide();
  if (openTrial) {
    // The switch that tries this board tells, once it has put the board on air back.
    openTrial->board_ = boardName;
    openTrial->why_ = why;
  } else {
    untold_ = boardName;
  }
  return hasPage ? PageLoad::Kept : PageLoad::NoPage;
}

BoardWindow::PageLoad BoardWindow::failStart(const QString& boardName, const QString& why) {
  lastError_.clear();
  Err::clear();
  return recordFailure(boardName, why);
}

QString BoardWindow::pageFailureMessage(const QString& boardName, const QString& why) {
  const QString what = modDatabase::LangMessage(
      "Msg_Board_Kept", "The board \"@\" could not be shown; the stadium screen keeps the page it showed.", boardName);
  return why.isEmpty() ? what : what + QStringLiteral("\n\n") + why;
}

void BoardWindow::showPageFailure(const QString& boardName, const QString& why) {
  // A notice: nothing waits for the operator, so nothing runs inside the telling, and a board that
  // fails again while it shows (the same board started again by a phone or a timer) adds nothing
  // the notice does not hold already.
  Notice::tell(pageFailureMessage(boardName, why), modDatabase::LangMessage("Title_Error", "/* Error */"),
               Notice::Look::Warning);
}

void BoardWindow::tellPageFailure() {
  if (!untold_) return;
  showPageFailure(*std::exchange(untold_, std::nullopt), lastError_);
}

BoardWindow::PageLoad BoardWindow::loadPage(const QString& handle, const QString& builderName,
                                            BoardServices::PageRequest request, const QString& fileName,
                                            const std::function<void()>& takeArguments) {
  auto& s = BoardServices::services();
  lastError_.clear();
  untold_.reset();
  Err::clear();  // what went wrong before has nothing to do with this page
  placeAtBoardRect();
  request.boardId = BoardServices::boardId(s.setting(handle));

  const BoardServices::WrittenPage written = BoardServices::writePage(builderName, request, fileName);
  if (!written.why.isEmpty()) {
    const PageLoad load = recordFailure(BoardServices::boardName(handle), written.why);
    // A window without a page keeps the arguments for its next fill; a kept page stays as it was.
    if (load == PageLoad::NoPage && takeArguments) takeArguments();
    return load;
  }

  const QByteArray look = keepsSamePage_ ? pageLook(written) : QByteArray();
  if (keepsSamePage_ && showsSamePage(written, look)) {
    if (takeArguments) takeArguments();
    refill();
    TimerBoard_Timer();
    return PageLoad::Same;
  }

  // Boards asked for before this announcement that are not on the screen yet give way now: one
  // of them could otherwise show after it and close it.
  if (announcing_) BoardSwitching::DropWaitingBoards(*announcing_);
  if (takeArguments) takeArguments();
  wb->setSilent(true);
  pagePath_ = written.path;
  pageLook_ = look;
  pageHandle_ = handle;
  flushSlots();  // what was written so far belongs to the document shown until now
  forgetShownSlots();
  inTrial_ = openTrial != nullptr;
  if (openTrial) openTrial->window_ = this;
  // (Only a window's first page: a page of its own still on its way would be taken for this one.
  // The shoot-out's clock is the time of day, which changes once a minute.)
  const bool atTheSecond = revealsWhenReady_ && !documentOverride && !isOnAir() && NextSecond::Counting() && !navigated_;
  if (revealsWhenReady_) beginReveal();
  ++documentSerial_;
  pageLoadedOk_ = false;
  const quint64 start = ++starts_;
  if (atTheSecond) {
    loadAtTheSecond(start, written.path);
    return PageLoad::Shown;
  }
  navigateTo(written.path);
  if (holdsWrites_) releaseWrites();  // (held for a load asked for before this one)
  return PageLoad::Shown;
}

void BoardWindow::navigateTo(const QString& path) {
  navigated_ = true;
  wb->navigate(path);
  wb->show();
}

// A new window's first page load holds the GUI thread for a while, so it begins just after a new
// second of the running clock has been drawn (NextSecond). What is written to the page meanwhile
// waits for it (the document before is not its page).
void BoardWindow::loadAtTheSecond(quint64 start, const QString& path) {
  holdsWrites_ = true;
  NextSecond::Then(this, [this, start, path] {
    if (start != starts_ || unloaded_) return;
    navigateTo(path);
    releaseWrites();
  });
}

void BoardWindow::releaseWrites() {
  holdsWrites_ = false;
  for (const auto& write : std::exchange(heldWrites_, {})) write();
  flushSlots();
}

bool BoardWindow::showsSamePage(const BoardServices::WrittenPage& written, const QByteArray& look) const {
  // Only a page wholly on air: not one on its way, nor one held under a still after it failed.
  return isOnAir() && !isWaitingToShow() && !(curtain_ && curtain_->isDown()) && !documentOverride &&
         wb->isLoaded() && written.path == pagePath_ && look == pageLook_;
}

void BoardWindow::showEvent(QShowEvent* event) {
  // A board kind's own window has nothing of the program beneath it but the backdrop.
  if (kindsOwn_ >= 0) StadiumBackdrop::standBeneathBoards();
  platform::skipTaskbar(this);  // a show event comes before the window is mapped
  QWidget::showEvent(event);
}

void BoardWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void BoardWindow::resizeEvent(QResizeEvent* event) {
  pIE->setGeometry(0, 0, event->size().width(), event->size().height());
  wb->setGeometry(0, 0, event->size().width(), event->size().height());
  if (curtain_) curtain_->setGeometry(0, 0, event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

bool BoardWindow::setImageSlotIfExists(const QString& container, const QString& imgName, const QString& path) {
  if (!BoardServices::services().fileExists(path)) return false;
  setImageSlot(container, imgName, path);
  return true;
}

void BoardWindow::setLogoSlot(const QString& container, const QString& imgName, const QString& path,
                              const QString& missing) {
  // Something else in a file's place is named on the error output once (fileExists).
  if (BoardServices::services().fileExists(path) && platform::isPicture(path) && PagePictures::canShow(path))
    setImageSlot(container, imgName, path);
  else
    setSlot(container, missing);
}

void BoardWindow::setStyleById(const QString& id, const QString& cssText) {
  if (documentOverride) {
    documentOverride->setStyleText(id, cssText);
    return;
  }
  if (holdsWrites_) {
    // (In the order they were made.)
    heldWrites_.append([this, writes = std::exchange(pendingSlots_, {}), id, cssText] {
      if (!writes.isEmpty()) wb->setInnerHTMLByName(writes);
      wb->setStyleTextById(id, cssText);
    });
    return;
  }
  flushSlots();  // keep the order of the writes
  wb->setStyleTextById(id, cssText);
}

void BoardWindow::copyMatchValues() {
  setSlot(QStringLiteral("text_chronometer"), BoardText::text(MatchState::get(MatchState::Clock)));
  setSlot(QStringLiteral("text_team_home_score"), BoardText::text(MatchState::get(MatchState::HomeScore)));
  setSlot(QStringLiteral("text_team_guest_score"), BoardText::text(MatchState::get(MatchState::GuestScore)));
  setSlot(QStringLiteral("text_team_home"), scoreName(QStringLiteral("H")));
  setSlot(QStringLiteral("text_team_guest"), scoreName(QStringLiteral("V")));
}

namespace {
QString sideNameAs(const QString& HorV, const BoardText::NameLook& look) {
  const bool home = HorV == QLatin1String("H");
  return BoardText::teamName(MatchState::get(home ? MatchState::HomeName : MatchState::GuestName),
                             MatchState::get(home ? MatchState::HomeShortName : MatchState::GuestShortName), look);
}
}  // namespace

QString BoardWindow::sideName(const QString& HorV) { return sideNameAs(HorV, BoardText::titleLook()); }

QString BoardWindow::scoreName(const QString& HorV) { return sideNameAs(HorV, BoardText::scoreLook()); }

QString BoardWindow::sideLogo(const QString& HorV) {
  return MatchState::get(HorV == QLatin1String("H") ? MatchState::HomeLogo : MatchState::GuestLogo);
}

void BoardWindow::setSponsor(const QString& path) {
  if (!setImageSlotIfExists(QStringLiteral("container_sponsor"), QStringLiteral("img_sponsor"), path))
    setSlot(QStringLiteral("container_sponsor"), QString());
}

void BoardWindow::startAnnouncement(const QString& kind, const QString& handle, const QString& builderName,
                                    const BoardServices::PageRequest& request, const QString& fileName,
                                    const std::function<void()>& takeArguments) {
  setRevealsWhenReady();
  announcing_ = kind;
  const PageLoad load = loadPage(handle, builderName, request, fileName, takeArguments);
  announcing_.reset();
  if (load == PageLoad::Shown) {
    refill();
    armShowTimer();
  }
  tellPageFailure();
}
