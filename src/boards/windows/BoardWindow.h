#pragma once
#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "boards/windows/BoardServices.h"
#include "boards/windows/PageReveal.h"
#include "boards/windows/BoardText.h"
#include "foundation/FormInstance.h"

namespace platform {
class WebBrowser;
}

template <class F>
class BoardForm;

// Where a board window's writes land: the page in its browser, or a recording stand-in in tests.
class BoardDocument {
 public:
  virtual ~BoardDocument() = default;
  // innerHTML of the first element of that name; a missing element is skipped.
  virtual void setInnerHTML(const QString& name, const QString& html) = 0;
  // style.cssText of the element with that id; a missing element is skipped.
  virtual void setStyleText(const QString& id, const QString& cssText) {}
};

// The common frame of the windows that put a board page on the stadium screen: a borderless
// window at the board rectangle holding a browser that takes no input, a one-shot show timer
// and a 300 ms timer that copies live values into the page while the window is loaded.
// Each window builds its page, fills it (SetLogos) and copies its own share of live values.
class BoardWindow : public QWidget {
  Q_OBJECT
 public:
  ~BoardWindow() override;
  // A window that leaves the screen leaves its last look on the stadium backdrop beneath first.
  void setVisible(bool visible) override;

  platform::WebBrowser* wb = nullptr;
  QWidget* pIE = nullptr;
  QTimer TimerBeforeShow;
  QTimer TimerBoard;

  // The last failure of StartForm (page not built, not written, unknown type); "" when none.
  QString lastError() const { return lastError_; }
  // The page file the window last navigated to; "" when it has shown none (it is black then).
  QString pagePath() const { return pagePath_; }

  // The live copy; the timer calls it every 300 ms, tests call it directly.
  virtual void TimerBoard_Timer() = 0;
  // A live value changed that the crowd must see at once (the clock's next second): every board
  // window copies its live values now rather than at its next tick.
  // (lateMs: how long after its whole second the clock's new text came; the page loads that wait
  // for a second begin only after one sent in time: after a late one, the next comes soon.)
  static void copyLiveValuesNow(qint64 lateMs = 0);
  // The show timer's tick: stop it, show the window on top (the keyboard stays where it is). A
  // window that shows once its page is ready (announcements, list boards) shows when both the
  // delay and its page have come, whichever comes last.
  virtual void TimerBeforeShow_Timer();

  // The stadium sees the window's page. A window that shows once its page is ready is mapped
  // from the start of its first load, cut to nothing (veiled) until then, so that the web engine
  // draws its page: isVisible() is true then, isOnAir() is not.
  bool isOnAir() const { return onAir_ && isVisible(); }
  // A start's page is on its way and not shown yet.
  bool isWaitingToShow() const { return (reveal_ && reveal_->waiting()) || partsWatch_.isActive(); }

  // Set when the window is dropped; a continuation of its start checks it.
  void markUnloaded() { unloaded_ = true; }
  bool isUnloaded() const { return unloaded_; }
  // The unload: marked as dropped and both timers stopped (the window is hidden and deleted later).
  // A window on the screen is cut to nothing first: what lies beneath (the board that replaces it,
  // or its last look) shows at once, and a compositor has nothing of it to fade out (a board of
  // the rectangle before stood half faded beside the new one for a second). The window of the
  // board still on air beneath a new page of its own goes with it. (Each board's own unload adds
  // what its window holds beside its page.)
  virtual void Form_Unload() {
    dropBefore();
    leaveScreenAtOnce();
    markUnloaded();
    TimerBoard.stop();
    TimerBeforeShow.stop();
    if (reveal_) reveal_->cancel();
    partsWatch_.stop();
  }

  // Whether writes go to a test's stand-in document (which is filled as it is written).
  static bool writesToStandIn();
  // Every board window that exists, in the order they were made.
  static QList<BoardWindow*> windows();
  // The board kind whose own window this is (0 the standard and the sponsor scoreboard, 1 the ad
  // screen, 2 the chroma-key board), or -1 (a board over them, or one not started yet).
  int kindsOwn() const { return kindsOwn_; }
  // Some window of the board kind (0 and 3 alike) is on air.
  static bool kindOnAir(int kind);
  // The window is its board's (not one dropped, or taken over by a new window of the board).
  virtual bool isCurrentBoard() const { return !unloaded_; }
  // Some window of the board kind (0 and 3 alike) has a page on its way to the screen.
  static bool kindOnItsWay(int kind);

  // What the window last wrote to the slot of its current document ("" for nothing).
  QString shownSlot(const QString& name) const { return shownSlots_.value(name); }
  // Counts the documents the window has had: a load started or ended, the page's process ended.
  quint64 documentSerial() const { return documentSerial_; }
  // Why the board on air is not live, or "" while it is: a still of the page before stands over
  // it with no page on its way (a reload in place that was refused), or the process of its page
  // has ended. (What the page answers is watched by BoardLife.)
  QString staleCause() const;
  // Takes the window off the screen at once (a stale board over the board beneath): its show
  // waits no more.
  void takeOffScreen();
  // A change of the board kind tries the new kind's board while the board of the kind before
  // stays on the stadium screen. A board started while a trial is open neither shows itself
  // when its page cannot be shown nor tells the operator: a page that cannot be built or written
  // is held by the trial at once (failed()), one that does not load or is not ready in time comes
  // later as the window's refused(). The window the trial started is window(). Trials nest; a
  // failure goes to the innermost.
  class SwitchTrial {
   public:
    SwitchTrial();
    ~SwitchTrial();
    SwitchTrial(const SwitchTrial&) = delete;
    SwitchTrial& operator=(const SwitchTrial&) = delete;
    bool failed() const { return !board_.isEmpty(); }
    QString board() const { return board_; }  // as BoardServices::boardName gives it
    QString why() const { return why_; }
    BoardWindow* window() const { return window_; }

   private:
    friend class BoardWindow;
    SwitchTrial* outer_;
    QString board_, why_;
    QPointer<BoardWindow> window_;
  };

  // Test seam: every board window writes into doc instead of its browser (nullptr: the browser).
  static void setDocumentOverride(BoardDocument* doc);

  // The message of a board that could not be shown (boardName as BoardServices::boardName gives
  // it, why the reason): the stadium keeps what it showed, never black.
  static QString pageFailureMessage(const QString& boardName, const QString& why);
  // The same message told by a notice (Notice), with the error title: it holds nothing, so it
  // may be told from inside any handler, and the same message is not given twice while it shows.
  static void showPageFailure(const QString& boardName, const QString& why);

  // The show delay in ms: [BOARD] TimerBeforeShow of kx_open.ini, at least 10 and at most what
  // the timer accepts (65535).
  static int showDelay();

 signals:
  // The window's page has come on the stadium screen (a start's page was ready and its delay past).
  void revealed();
  // A page started inside a switch trial did not come (not loaded, or not ready in time): the
  // window stays out of sight and the operator has not been told.
  void refused(const QString& board, const QString& why);

 protected:
  explicit BoardWindow(const QString& formName);

  // Fills the slots that the live timer does not copy, with the arguments of the last StartForm.
  virtual void refill() = 0;
  // The windows on air that this one replaces when it shows (they go once it has come): the
  // board's window before (comeOver), where there is one.
  virtual QList<QPointer<BoardWindow>> replacedOnShow() const {
    return before_ ? QList<QPointer<BoardWindow>>{before_} : QList<QPointer<BoardWindow>>{};
  }
  // The page on its way will not show (not loaded, or not ready in time); called before the
  // window does anything about it.
  virtual void pageRefused() {}

  // Writes into the current document (or the test's stand-in); a value that the slot of the
  // current document already shows is not sent again.
  void setSlot(const QString& name, const QString& html);
  // A container gets one picture element named imgName showing the file at path.
  void setImageSlot(const QString& container, const QString& imgName, const QString& path);
  // The same, only when the file exists; false (and nothing written) when it does not.
  bool setImageSlotIfExists(const QString& container, const QString& imgName, const QString& path);
  // A logo: its picture when the file holds one the program can read, otherwise `missing` (the
  // container emptied, or the page's own placeholder), so that a logo that is not there (gone,
  // a FIFO or a device in its place, no picture) never shows as the engine's broken picture.
  void setLogoSlot(const QString& container, const QString& imgName, const QString& path,
                   const QString& missing = BoardText::kEmptyContainer);
  // Replaces the whole inline style of the element with that id.
  void setStyleById(const QString& id, const QString& cssText);
  // The live values most boards keep: clock, both scores and both team names (on one line).
  void copyMatchValues();
  // The side of an announcement ("H" home, any other text guest): its name on one line (with its
  // short name for a box too small for it, BoardText::teamName), without its shoot-out marks; the
  // same beside the score, its marks drawn; its logo.
  static QString sideName(const QString& HorV);
  static QString scoreName(const QString& HorV);
  static QString sideLogo(const QString& HorV);
  // The sponsor picture when its file exists, otherwise container_sponsor emptied.
  void setSponsor(const QString& path);
  // Sends the writes made so far to the page (they otherwise go when the handler returns).
  void flushSlots();
  // What is sent to the board (SetLogos) while a new page of its own comes over it goes to its
  // window still on air as well: that one stands in the stadium's sight for a second or more yet.
  void refillBefore() {
    if (before_) before_->refill();
  }
  // Counts the changes of the slot record (a new value written, the record emptied at a load).
  // A window that leaves out a live copy whose inputs did not change checks with it that
  // nothing else wrote to the page since its last copy.
  quint64 slotChanges() const { return slotChanges_; }

  // What became of a page load.
  enum class PageLoad {
    Shown,   // built, written and navigated to: it loads, is filled and shows from the event loop
    Kept,    // not built or not written: the page on air stays, filled as it was
    NoPage,  // not built or not written, and the window has no page: it stays out of sight, and
             // the stadium keeps what it shows (a window with no page is never shown: no black)
    Same,    // built and written as the page on air already is: filled again in place, not reloaded
  };
  // Steps shared by every StartForm: black, placed at the board rectangle; board id from the
  // TBL_SETTINGS row handle; page built by the named builder and written to fileName in
  // kx_common/html; on success takeArguments runs (the window keeps the arguments of the page it
  // shows from now on), then silent and navigated. It returns at once: the page loads while the
  // event loop runs, and each loaded document is filled (refill) and, for a window that shows once
  // its page is ready, shown from there. When the page cannot be built or written, lastError()
  // says why and nothing of the screen changes: a window with a page keeps it and the arguments
  // it was filled with (Kept), one without stays out of sight (NoPage: takeArguments runs, so a
  // later fill has them; the stadium keeps what it shows, never black). tellPageFailure() then
  // tells the operator; a white or blank page never reaches the stadium.
  PageLoad loadPage(const QString& handle, const QString& builderName, BoardServices::PageRequest request,
                    const QString& fileName, const std::function<void()>& takeArguments = {});
  // The start of an announcement window: the page is built and loaded as loadPage does (with
  // takeArguments), filled with the kept arguments (refill) and shown once it is ready and the
  // show delay has passed; at that moment the other overlay boards close (kind keeps this one:
  // "Goal", "Card", "Subst", "Multi"), so until then the stadium keeps what it sees. Boards asked
  // for earlier that are not on the screen yet give way at once. A page that cannot be built or
  // written changes nothing on the screen, and the failure is told. Nothing more happens when
  // the window was unloaded meanwhile.
  void startAnnouncement(const QString& kind, const QString& handle, const QString& builderName,
                         const BoardServices::PageRequest& request, const QString& fileName,
                         const std::function<void()>& takeArguments);
  // A start that failed before any page was asked for (an unknown board type): recorded as
  // loadPage records a failure, the screen kept as it is.
  PageLoad failStart(const QString& boardName, const QString& why);
  // Tells the operator, once, which board of the last loadPage could not be shown, why, and
  // what the stadium sees instead (a notice, which lets no event loop run); nothing when it was
  // shown.
  void tellPageFailure();
  void placeAtBoardRect();
  // A new page for the board on air comes in a new window of the same board, as a board comes over
  // another: made whole beneath it (at the board rectangle, which may have been edited), its live
  // values written and its picture confirmed, then raised in its place (takePlace), while the
  // window on air stays live and in sight; that one goes once the new one shows, and is the board
  // again when the new page is refused. Reloaded in place under a still of itself, the board stood
  // still for the whole load (its clock), or, moved and resized at once, its still stretched over
  // the new rectangle. Only an X server lets a window come beneath another; a stand-in document
  // has no picture: startsBeside says whether a start can come so.
  bool startsBeside() const;
  // The window stands elsewhere than the board rectangle (it was edited since the window's start).
  bool standsElsewhere() const;
  // next (a new window of F, the board's form) loads its page (load: what the start does in a
  // window) to come over onAir; true when its page is on its way: next is the board's form from
  // now on (BoardForm::get). False when its page could not be built or written: next is dropped,
  // and onAir stays the board with its page.
  template <class F, class Load>
  static bool comeOver(F& onAir, F* next, Load load) {
    next->before_ = &onAir;
    next->handBack_ = [](BoardWindow* refused, BoardWindow* before) {
      if (BoardForm<F>::isLoaded() && &BoardForm<F>::get() == refused) BoardForm<F>::handOver(static_cast<F*>(before));
    };
    if (load(*next) == PageLoad::Shown) {
      BoardForm<F>::handOver(next);
      connect(next, &BoardWindow::revealed, next, &BoardWindow::dropBefore);
      return true;
    }
    next->before_ = nullptr;
    next->Form_Unload();
    next->deleteLater();
    return false;
  }
  // The window of the board still on air while this one comes over it (comeOver), or none.
  BoardWindow* before() const { return before_; }
  void armShowTimer();
  // Shows the window above the others; it never takes the keyboard (platform::makeOutputWindow).
  void showOnTop();
  // The window shows once its page is ready: each load of a page keeps what the stadium sees
  // until the page is ready and the delay has passed, and a page that fails never shows: the
  // board beneath, or the last look the stadium saw (the backdrop beneath the board kinds' own
  // windows), stays in sight.
  // Cut to nothing until the page on its way shows.
  bool isVeiled() const { return veiled_; }
  // kind: the board kind whose own window this is (0 the scoreboard, also for 3; 1 the ad screen;
  // 2 the chroma-key board), over the backdrop; -1 for a board that comes over them.
  void setRevealsWhenReady(int kind = -1) {
    revealsWhenReady_ = true;
    kindsOwn_ = kind;
  }
  // What of the window beside its page must show its first look before the window comes on air
  // (the ad screen's media area, with the first item of a list it resumes). The reveal waits for
  // it, at most kMostPartsWaitMs from the page's first wait for it, whatever step asks after that:
  // a part that never comes does not keep the board off the screen.
  virtual bool partsReady() const { return true; }
  static constexpr int kMostPartsWaitMs = 10000;
  // That longest wait (a window of a test's own may wait less).
  virtual int mostPartsWaitMs() const { return kMostPartsWaitMs; }
  // The window holds a part with a native window of its own (a video player's surface), which
  // lies above anything drawn into the window itself, the still included, and draws at once when it
  // comes in sight: the X server keeps the window's picture while it lies beneath the board on air
  // (keepPictureBeneath), so that it comes up whole in one step, its own look and the part together.
  void setRaisedLast() { raisedLast_ = true; }
  // A start whose page comes out as the one on air keeps that page and fills it again (Same),
  // rather than loading it anew: a reload would replay its entrance over the live board.
  void setKeepsSamePage() { keepsSamePage_ = true; }

  void resizeEvent(QResizeEvent* event) override;
  // The stadium backdrop is mapped beneath a board kind's window before the window is.
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  // A board is an output window: a close request (the window manager's close, Alt+F4) is
  // refused, the stadium screen stays. The program drops a board through unload(), never close().
  void closeEvent(QCloseEvent* event) override;

 private:
  QString lastError_;
  QString pagePath_;
  // The board of the last loadPage whose failure the operator has not been told yet.
  std::optional<QString> untold_;
  PageLoad recordFailure(const QString& boardName, const QString& why);

  // Showing once the page is ready.
  bool revealsWhenReady_ = false;
  bool keepsSamePage_ = false;
  QByteArray pageLook_;  // what the page last navigated to shows (pageLook)
  bool showsSamePage(const BoardServices::WrittenPage& written, const QByteArray& look) const;
  int kindsOwn_ = -1;
  bool inTrial_ = false;  // the page on its way was started inside a switch trial
  bool onAir_ = false;
  bool veiled_ = false;
  bool cameBeneath_ = false;  // the window on its way is whole beneath the board on air
  PageReveal* reveal_ = nullptr;
  PageCurtain* curtain_ = nullptr;
  bool raisedLast_ = false;
  // The page is due and waits for the window's parts (partsReady), looked at every 40 ms.
  QTimer partsWatch_;
  // Forever until a step first waits (a default QDeadlineTimer has expired: the first step of a
  // window's first reveal went on without its parts, and the ad screen came whole with its media
  // area black). The page's later steps keep it (set anew at each step, a part that never came held
  // the page once per step); the next page gets its own.
  QDeadlineTimer partsDeadline_{QDeadlineTimer::Forever};
  bool holdForParts();
  bool confirmLiveValues();
  quint64 confirmedChanges_ = 0;  // slotChanges() when the picture was last asked to be confirmed
  int reconfirms_ = 0;
  static constexpr int kMostReconfirms = 3;
  void keepPictureBeneath();
  void leaveScreenAtOnce();
  // The window takes the place of the ones it replaces on the screen, beneath them still.
  void takePlace(bool cameBeneath);
  // The board's window still on air beneath this one, and how the board's form is given back to it.
  QPointer<BoardWindow> before_;
  void (*handBack_)(BoardWindow* refused, BoardWindow* before) = nullptr;
  // The window before goes (this one has shown, or the board goes).
  void dropBefore();
  // This page is refused: the window before is the board again, and this one goes.
  void giveBackBefore();
  QString pageHandle_;                  // the design handle of the page on its way (its board's name)
  std::optional<QString> closeOnShow_;  // the kind whose CloseOverlayBoards runs when the page shows
  std::optional<QString> announcing_;   // the kind of the announcement being started
  void beginReveal();
  void navigateTo(const QString& path);
  void loadAtTheSecond(quint64 start, const QString& path);
  void releaseWrites();
  bool navigated_ = false;    // a page was asked of the browser
  bool holdsWrites_ = false;  // a load waits for the next second: the page's writes wait with it
  QList<std::function<void()>> heldWrites_;  // style writes (with the slots before them), in order
  void showWhenReady();
  // Covers the window with a still of the screen where it stands (X11); false when none was taken.
  bool coverWithWhatIsSeen();
  void failToShow(const QString& why);
  // Cuts the window to nothing (X11 shape) or gives it back whole.
  void setVeiled(bool veiled);
  bool unloaded_ = false;
  QList<QPair<QString, QString>> pendingSlots_;
  // The last value written to each slot of the current document; emptied when a document loads.
  QHash<QString, QString> shownSlots_;
  quint64 slotChanges_ = 0;
  quint64 documentSerial_ = 0;
  quint64 starts_ = 0;  // pages asked for: a load that waits is for the latest only
  bool pageLoadedOk_ = false;  // the document navigated to last loaded
  // A board kind's own window has just come on air above the boards that come over it: those on
  // air are raised above it again.
  void keepOverlaysAbove();
  // A new document (or a blank one) starts with nothing shown.
  void forgetShownSlots();
};

// A board window exists once: get() creates it hidden on first touch (its timers start) and
// gives it by reference, unload() drops it (see Form_Unload), and the next get() creates a fresh one.
inline constexpr FormRules kBoardFormRules{.loadOnGet = false, .deferDelete = true};

template <class F>
class BoardForm : public FormInstance<F, kBoardFormRules> {
 public:
  static F& get() { return *FormInstance<F, kBoardFormRules>::get(); }
};
