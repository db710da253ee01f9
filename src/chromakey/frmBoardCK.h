#pragma once
#include <QDeadlineTimer>
#include <QRegion>
#include <QTimer>

#include "boards/windows/BoardWindow.h"
#include "platform/capture/X11Windows.h"

// The chroma-key board (board kind CK): the compact scoreboard board_ck.html in the top fifth
// (wb in pIE) and one overlay at a time in the lower four fifths (wb_1 in pIE_1: goal, card,
// substitution or the match events), magenta wherever the pages draw nothing.
//
// The magenta is keyed out by a keyer outside the program, or, with screen capture as the
// source, by the window itself (CK_ON): the desktop capture window frmBoardSC lies beneath it and
// shows through the magenta. X11 without a compositing manager cannot blend windows, so the
// window is cut to the shape of what is not magenta (X Shape extension): the key mask follows
// the rendered pages ten times a second while keyed.
class frmBoardCK : public BoardWindow, public BoardForm<frmBoardCK> {
  Q_OBJECT
 public:
  QWidget* pIE_1 = nullptr;
  platform::WebBrowser* wb_1 = nullptr;
  QTimer TimerBeforeShow_1;  // reveals the overlay frame
  QTimer KeyTimer;           // follows the key mask while keyed

  // Places, lays out, builds and shows the scoreboard. sDOM: "*" or a design preview's selector.
  // The board on air at a board rectangle edited since comes at the new one in a new window over
  // it (comeOver), unless it is keyed: the capture beneath shows through its key colour, and both
  // go to the new rectangle together.
  void StartForm(const QString& sDOM);
  // Event histories, logos, TV logo and red cards into the scoreboard page.
  void SetLogos();
  // The event markers of a history as icons.
  static QString DrawEvents(QString text);
  // Keys the magenta out (the capture beneath shows through); stays until the window goes.
  void CK_ON();
  // Unloads the window (and the capture window with it).
  void CK_OFF();
  bool isKeyed() const { return keyed_; }
  // The region of the window that is kept (not magenta) while keyed.
  QRegion keyMask() const { return keyMask_; }
  // Computes the key mask from what the window shows now (the key timer's tick).
  void updateKeyMask();

  // The overlays.
  void StartForm_CKGoal(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                        const QString& sImgGoalPlayerPath, const QString& sMinute, bool bShowAnim,
                        const QString& sBackPath, const QString& sDOM, bool bBtmScore, bool bNoAnimation);
  void StartForm_CKCard(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                        const QString& sImgCardPath, const QString& sCardType, const QString& sBackPath,
                        const QString& sDOM, bool bBtmScore);
  void StartForm_CKSubst(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                         const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                         const QString& sImgOutPath, const QString& sBackPath, const QString& sDOM, bool bBtmScore);
  void StartForm_CKEvent(const QString& sDOM);
  // The overlay kind last started ("StartForm_CKGoal" ...), "" before the first.
  QString overlayKind() const { return overlayKind_; }
  // Why the last overlay start failed ("" when it did not).
  QString overlayError() const { return overlayError_; }
  // Fills the overlay page of the current kind with its kept arguments and arms the reveal.
  void refillOverlay();
  // The reveal's delay has passed: the overlay shows once its page is ready too.
  void TimerBeforeShow_1_Timer();
  // The stadium sees the overlay (its page was ready and its delay past).
  bool isOverlayOnAir() const { return overlayOnAir_; }
  // A started overlay's page is on its way and not shown yet.
  bool isOverlayWaiting() const { return overlayReveal_->waiting(); }

  void TimerBoard_Timer() override;
  void TimerBeforeShow_Timer() override;
  void Form_Unload() override;

 signals:
  // The overlay has come on the screen.
  void overlayRevealed();

 protected:
  void refill() override { SetLogos(); }
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormInstance<frmBoardCK, kBoardFormRules>;
  frmBoardCK();
  // The start in this window: its page built and loaded at the board rectangle.
  PageLoad startHere(const QString& sDOM);

  // Builds, writes and loads an overlay page; false (the overlay as it was, the operator told)
  // when the page could not be built or written.
  bool loadOverlay(const QString& kind, const QString& handle, const QString& builder,
                   BoardServices::PageRequest request, const QString& fileName);
  // Navigates the overlay browser to its page and returns: the loaded document is filled and
  // shown from the browser's signals.
  void showOverlay(const QString& fileName);
  void setOverlaySlot(const QString& name, const QString& html);
  void armReveal();
  // Shows the overlay whose page is ready, or keeps the screen as it is when it failed.
  void revealOverlay();
  // The page on its way shows nothing of its overlay yet (only the key colour): true when it is
  // asked again, or refused once it has been so for as long as a page may take to be ready.
  bool awaitsFirstEntrance();
  // Cuts the window to the overlay page on its way, before it is shown.
  void keyOverlayBeforeShown();
  // Covers the overlay on view with a still of itself while the next one loads.
  void coverOverlayOnAir();
  // The overlay frame as its page draws it now: the key colour wherever the page shows nothing.
  QImage overlayAsDrawn();
  void overlayFailed(const QString& why);
  void takeOverlayOff();

  // The overlay page loads, is filled and readies itself in the overlay frame out of sight: under
  // a still of the overlay on view, or under the key colour where none is.
  PageReveal* overlayReveal_ = nullptr;
  PageCurtain* overlayCurtain_ = nullptr;
  bool overlayOnAir_ = false;
  QString overlayHandle_;
  QDeadlineTimer entranceDeadline_{QDeadlineTimer::Forever};  // for the page on its way

  // Keyed and on view: the window's shape follows what it shows.
  bool isKeying() const;
  // Gives the window the shape of picture (what it shows, or will): its key colour cut out.
  void cutKeyMask(const QImage& picture, platform::x11::Send send = platform::x11::Send::Now);
  bool keyed_ = false;
  QRegion keyMask_;
  WId keyedWindow_ = 0;
  QString overlayKind_, overlayError_;
  QList<QPair<QString, QString>> overlaySlots_;
  // The kept arguments of the overlays.
  QString HorV_, sNum_, sName_, sImgCardPath_, sCardType_;
  QString sInNum_, sInName_, sOutNum_, sOutName_;
  bool bNoAnimation_ = false;
};
