#pragma once
#include <QColor>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace platform {
class WebBrowser;
}

// The moment a board page may come on the stadium screen: its show delay has passed and the
// page, loaded and filled, says it is ready to be seen (fonts and pictures loaded, texts fitted,
// its entrances held at their first look). Until then the page loads out of sight and what the
// stadium sees stays as it is. A page that does not load, or is not ready in time, never comes.
class PageReveal : public QObject {
  Q_OBJECT
 public:
  explicit PageReveal(QObject* parent = nullptr);

  // A new page is on its way into browser (called before it navigates): it holds its entrances,
  // and neither the delay nor the page has come. A stand-in document that is filled as it is
  // written (tests) has no browser to ask: pass nullptr, and the page counts as ready.
  void begin(platform::WebBrowser* browser);
  // The page loaded and what it shows was written to it: it is asked whether it is ready.
  void filled();
  // The page did not load: failed comes at once.
  void loadFailed();
  void delayPassed();
  // The page, ready, is asked once more: due or failed comes again. The first time, its entrances
  // are let go first, and it answers once the first of them is in sight. False (and nothing
  // asked) when there is no page to ask (a stand-in document).
  bool askAgain();
  // How often the page on its way was asked again.
  int askedAgain() const { return again_; }
  // The first time the page is due it is asked once more: what it drew for its first look reaches
  // the window's picture a few frames after it answered. True when asked (due or failed comes
  // again); false when it was asked again before, or there is nothing to ask.
  bool askOnceMore() { return again_ == 0 && askAgain(); }
  // The last step before the page shows: the window's picture is made to catch up with the page
  // (WebBrowser::confirmLatestFrame); due comes again once it has. False when done before for
  // this page (unless asked again: what the page shows changed since), or there is nothing to ask.
  enum class Confirm { Once, Again };
  bool confirmPicture(Confirm when = Confirm::Once);
  bool pictureConfirmed() const { return confirmed_; }
  // The delay was armed again (counted from a later moment): it has not passed.
  void delayRestarted() { delay_ = false; }
  // Nothing more is waited for (the window goes, or another start takes over).
  void cancel();

  bool waiting() const { return waiting_; }
  bool pageReady() const { return ready_; }

  // How long a loaded and filled page may take to say it is ready, however busy the machine (its
  // load is bounded apart, by a minute at least).
  static int deadlineMs();
  static void setDeadlineMs(int ms);  // tests

 signals:
  // Both the delay and the page have come: show it now.
  void due();
  // The page cannot be shown; why says so in the operator's language.
  void failed(const QString& why);

 private:
  void listen(platform::WebBrowser* browser, int ms);
  // A load that fails, and the deadline of what is waited for.
  void watchLoad(platform::WebBrowser* browser, int ms);
  void answered(int question);
  void check();
  void fail(const QString& why);

  QPointer<platform::WebBrowser> browser_;
  QMetaObject::Connection answers_, loadFailures_;
  QTimer deadline_;
  int question_ = -1;
  int again_ = 0;
  bool waiting_ = false, ready_ = false, delay_ = false;
  bool confirmed_ = false;  // confirmPicture was called for the page on its way
};

// A still over a frame while the page behind it is replaced: the last look of the page on air,
// or a flat colour where the frame showed nothing. It keeps the stadium's picture until the new
// page is ready, and is lifted in one step. It is drawn into the frame, so a part of the frame with
// an X window of its own (a video player's surface) lies above it (BoardWindow::setRaisedLast).
class PageCurtain : public QLabel {
 public:
  explicit PageCurtain(QWidget* frame);
  // Covers the frame with what it shows now (grabbed from the widget that shows it).
  void coverWithStill(QWidget* shown);
  // Covers the frame with what the X server shows where it stands (the stadium's picture, whatever
  // window draws it); false, and nothing covered, without an X server.
  bool coverWithWhatIsSeen();
  void coverWithPicture(const QPixmap& picture);
  void coverWithColour(const QColor& colour);
  void lift();
  bool isDown() const { return !isHidden(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Shows the page that is ready under the curtain over frame, in one step and with the page's
// latest frame (the X server may otherwise show the frame's older picture until its next paint);
// the page's entrances start from the look it is shown with.
void showPage(PageCurtain* curtain, platform::WebBrowser* browser, QWidget* frame);
// Lifts the curtain over frame and has the X server hold the frame's picture with the page's latest
// frame before it returns (the window's look before it is raised: see paintNow).
void uncover(PageCurtain* curtain, platform::WebBrowser* browser, QWidget* frame);
// Paints the widget's window and has the X server hold the picture before it returns. Qt may keep
// a repaint for its next frame (it paces a window that holds web views), and a window raised
// meanwhile came up with the picture it held before (a still of the board before, the ad clip in
// its media area already live).
void paintNow(QWidget* widget);
