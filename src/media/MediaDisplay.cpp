#include "media/MediaDisplay.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QThreadPool>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/LangSource.h"
#include "foundation/NextSecond.h"
#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "foundation/modMain.h"
#include "platform/Palette.h"
#include "platform/PictureFile.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebGraphics.h"
#include "platform/WinColor.h"
#include "platform/WindowStyle.h"

MediaDisplay::MediaDisplay(const DisplayParams& params, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), params_(params) {
  // As a window of its own (the media window of either program) it is an output window: the
  // keyboard stays with the operator's window while it shows, plays and comes to the front.
  if (isWindow()) platform::makeOutputWindow(this);
  WinColor::apply(this, Palette::Black, Palette::White);
  pFrame = new QWidget(this);
  WinColor::apply(pFrame, Palette::Black, Palette::White);
  pFrame->hide();
  // A window that takes a web view is made again by the window system (its picture drawn another
  // way): the browser, and where pages draw through OpenGL that window's surface, are there before
  // the window is first made, so a page that comes never takes it away from the clip or picture
  // shown (the screen went black or showed the desktop, and libmpv drew into the window gone).
  // They also come before the player: the web engine's first view adds to the process's
  // environment (the C library then moves its array of variables and frees the old one), while
  // the player's threads, started with it, read the environment as they load; one of them read the
  // freed array and the program died in its start, now and then, on a busy machine. Made first,
  // the engine is up before any thread of the player exists (the ad screen's area lies in a board
  // window, whose browser came first).
  if (isWindow()) {
    platform::prepareWindowForWebViews(this);
    wb();
  }
  wmp = new MediaPlayerControl(this);
  showPlayer(false);
  ai = new ImageControl(this);
  ai->setAnimated(true);  // a picture that moves, moves
  // The bars beside a picture of other proportions are the picture's, black as the display: a
  // page that loads beneath it showed through them before it took the display.
  WinColor::apply(ai, Palette::Black, Palette::White);
  ai->hide();
  // The item timer: a single tick per item, inert (interval 0) until PlayMedia arms it.
  TimerSecond.setSingleShot(true);
  TimerSecond.setInterval(0);
  connect(&TimerSecond, &QTimer::timeout, this, &MediaDisplay::TimerSecond_Timer);
  connect(wmp, &MediaPlayerControl::PlayStateChange, this, &MediaDisplay::wmp_PlayStateChange);
  // A clip takes the display with its first frame, at its size (the player may tell either
  // first); a size that comes later still is fitted then.
  connect(wmp, &MediaPlayerControl::ItemShown, this, [this] {
    if (starting_ == Start::Video && wmp->SizeSettled()) finishStart();
  });
  connect(wmp, &MediaPlayerControl::VideoSizeSettled, this, [this] {
    if (starting_ == Start::Video && wmp->ItemOnOutput()) finishStart();
    else if (starting_ == Start::Video && !playerShown() && !fittedPlayer().isEmpty()) placePlayerAway(fittedPlayer());
    else if (starting_ == Start::None && playerShown() && wmp->ImageSourceWidth() > 0) fitPlayer();
  });
  // A page takes it once it says it is ready to be seen; one loaded a while ago that has not said
  // so by then takes it as it stands. A page still loading leaves what is shown in place.
  pageWait_.setSingleShot(true);
  connect(&pageWait_, &QTimer::timeout, this, [this] {
    if (starting_ == Start::Page) finishStart();
  });
  pageDrawn_.setInterval(40);
  connect(&pageDrawn_, &QTimer::timeout, this, &MediaDisplay::takeDrawnPage);
  // A picture that may move takes the display with its first frame, read on another thread.
  connect(ai, &ImageControl::Loaded, this, &MediaDisplay::movingPictureRead);
  // Inside a window that takes web views the player's first clip makes its surface and every
  // widget up to the window native windows, which Qt then paints through OpenGL as well: made
  // without that surface they were never painted (a picture after a clip left the clip's last
  // frame, or the board before, on the stadium screen). So they are prepared from the surface up.
  if (!isWindow() && params_.insideWebWindow) platform::prepareWindowForWebViews(wmp->surface());
  // The player's error comes just before its report that the item ended.
  connect(wmp, &MediaPlayerControl::Error, this, [this] { failed_ = wmp->URL(); });
}

MediaDisplay::~MediaDisplay() = default;

platform::WebBrowser* MediaDisplay::wb() {
  if (!wb_) {
    // A playlist's page comes from outside the program: its scripts read no local file.
    wb_ = new platform::WebBrowser(pFrame, platform::WebBrowser::Pages::Outside);
    wb_->setSilent(params_.webSilent);
    // Loaded is not yet drawn (its text may wait for its fonts): the page takes the display once it
    // says it is ready to be seen.
    connect(wb_, &platform::WebBrowser::documentComplete, this, [this](const QUrl&, bool ok) {
      if (starting_ != Start::Page) return;
      if (!ok) {
        finishStart();  // a page that failed to load shows what it has at once
        return;
      }
      pageQuestion_ = wb_->askReady();
      pageWait_.start(params_.pageWaitMs);
    });
    // A page past its memory bound was ended: its item ends with it at once (whatever its page
    // was doing), and the operator learns which page.
    connect(wb_, &platform::WebBrowser::pageEnded, this, [this](const QUrl& url, qint64 mb) {
      Notice::tell(LangSource::message("Msg_Page_Took_Too_Much_Memory",
                                       "The web page @ of the playlist took $ MB of memory, more than a page may take, and "
                                       "was ended. The playlist goes on with its next item.",
                                       url.toDisplayString(QUrl::PreferLocalFile), QString::number(mb)),
                   QString(), Notice::Look::Warning);
      if (starting_ != Start::Page && !(pFrame->isVisibleTo(this) && TimerSecond.isActive())) return;
      // (What it showed stays until the next item takes the display, as between any two items.)
      CancelStart();
      NotifyMediaEnd();
    });
    connect(wb_, &platform::WebBrowser::pageReady, this, [this](int question) {
      if (starting_ != Start::Page || question != pageQuestion_) return;
      pageDrawn_.start();
      takeDrawnPage();
    });
  }
  return wb_;
}

void MediaDisplay::placePlayer(const QRect& r) {
  playerRect_ = r;
  wmp->place(r);
}

void MediaDisplay::showPlayer(bool on) { wmp->setVisible(on); }

bool MediaDisplay::playerShown() const { return wmp->isVisibleTo(this); }

void MediaDisplay::pLoop(bool on) {
  loop_ = on;
  wmp->setLoop(on);
}

void MediaDisplay::pVolume(bool on) {
  sound_ = on;
  wmp->setMute(!on);
}

QString MediaDisplay::MediaCurrent() const { return wmp->URL(); }

// A clip that ended, was stopped or waits paused behind a picture or page is not on the display:
// its rows have no status. While an item is on its way, what the display holds is no item of its
// own either.
bool MediaDisplay::playerShows(const QString& p) const {
  return p == MediaCurrent() && playerShown() && wmp->PlayState() != 1 && starting_ == Start::None;
}

QString MediaDisplay::MediaStatus(const QString& p) const {
  if (starting_ == Start::Video && p == MediaCurrent()) return WMPPlayState(9);
  if (starting_ == Start::Page && p == pFrameTag) return WMPPlayState(9);
  if (starting_ == Start::Picture && p == readingPath_) return WMPPlayState(9);
  if (starting_ != Start::None) return QString();
  if ((pFrame->isVisibleTo(this) && pFrameTag == p) || (ai->isVisibleTo(this) && ai->Tag == p))
    return QStringLiteral("Playing");
  if (playerShows(p)) return WMPPlayState(wmp->PlayState());
  return QString();
}

QString MediaDisplay::MediaDuration(const QString& p) const {
  return p == MediaCurrent() ? wmp->DurationString() : QString();
}

QString MediaDisplay::MediaPosition(const QString& p) const {
  QString found;
  if (starting_ != Start::None) return found;
  if (pFrame->isVisibleTo(this) && pFrameTag == p) found = QStringLiteral("Web");
  else if (ai->isVisibleTo(this) && ai->Tag == p) found = QStringLiteral("Image");
  if (playerShows(p)) found = wmp->CurrentPositionString();
  return found;
}

void MediaDisplay::StartForm() {
  WinColor::apply(this, Palette::Black, Palette::White);
  placeDisplay();
  wmp->setAutoStart(true);
}

void MediaDisplay::PlayMedia(const QString& owner, const QString& sMediaPath, int second, int iMediaType) {
  owner_ = owner;
  failed_.clear();
  const int item = ++item_;
  // An item still on its way is replaced by this one.
  CancelStart();
  if (params_.placeAtBoard) placeDisplay();
  // A pending end of the previous picture or page is cancelled.
  TimerSecond.stop();
  TimerSecond.setInterval(0);
  showingMs_ = 0;
  overtime_ = false;
  wmp->setMute(true);
  ShowMedia(0, iMediaType, sMediaPath);
  // A picture takes the display at once (a large one when it is read); a clip and a page with
  // their first frame (finishStart).
  if (iMediaType == 2) {
    if (starting_ == Start::None) {
      clearSurface(pFrame);
      clearPlayer();
    }
  } else if (iMediaType != 1 && iMediaType != 3) {
    clearSurface(ai);
    clearSurface(pFrame);
  }
  if (params_.showAreaOnPlay) show();
  if (iMediaType != 1 && !failed_.isEmpty() && failed_ == sMediaPath) {
    // A picture that cannot be shown has no showing time: it ends at once, from the event loop
    // (a clip that cannot be played is told by the player).
    QMetaObject::invokeMethod(
        this, [this, item] { if (item == item_) NotifyMediaEnd(); }, Qt::QueuedConnection);
  } else if (second > 1) {
    // The timer holds at most INT_MAX milliseconds: a longer showing time is held at that.
    showingMs_ = static_cast<int>(qMin<qint64>(qint64(second) * 1000, std::numeric_limits<int>::max()));
    TimerSecond.start(showingMs_);
  }
}

void MediaDisplay::showingTimeFromNow() {
  if (TimerSecond.isActive()) TimerSecond.start(showingMs_);
}

void MediaDisplay::PlaceAgain() {
  const QSize before = size();
  placeDisplay();
  if (ai->isVisibleTo(this)) {
    const int m = ai->Stretch() ? 0 : params_.pictureFitMargin;
    ai->setGeometry(-m, -m, width() + 2 * m, height() + 2 * m);
    // A still picture was read at the size it was shown at: a larger area reads it again.
    if (!ai->Moving() && !ai->Loading() && (width() > before.width() || height() > before.height())) ai->LoadImage(ai->Tag, ai->size());
  }
  if (pFrame->isVisibleTo(this)) {
    pFrame->setGeometry(0, 0, width(), height());
    if (wb_) wb_->setGeometry(-params_.webOffset, -params_.webOffset, width() + params_.webExtra, height() + params_.webExtra);
  }
  // A clip on its way is fitted when its first frame comes.
  if (playerShown()) fitPlayer();
}

void MediaDisplay::CancelStart() {
  // A picture on its way is dropped; the one shown stays.
  if (starting_ == Start::Picture) ai->CancelLoading();
  starting_ = Start::None;
  stopPageWaits();
}

void MediaDisplay::stopPageWaits() {
  pageWait_.stop();
  pageDrawn_.stop();
  pageAsked_ = false;
}

void MediaDisplay::takeDrawnPage() {
  if (starting_ != Start::Page || pageAsked_) return;
  if (!wb_) {
    finishStart();
    return;
  }
  // Ready is not yet drawn: the engine draws a page's text on threads of its own, and its frames
  // may carry the page's background alone until then (black on a dark page). The engine records
  // the first frame with text or pictures once that frame has gone to the view; a page with
  // neither has its first frame.
  static const QString kContentPainted = QStringLiteral(
      "var p=function(n){return performance.getEntriesByName(n).length>0;},b=document.body;"
      "var content=b&&(b.innerText.trim()!==''||b.querySelector('img,video,canvas,svg,iframe,object,embed,input,textarea,select'));"
      "return p('first-contentful-paint')||(!content&&p('first-paint'));");
  pageAsked_ = true;
  const int item = item_;
  wb_->evaluateThen(kContentPainted, QJsonValue(), [this, item](const QVariant& painted) {
    pageAsked_ = false;
    if (item != item_ || starting_ != Start::Page) return;
    if (painted.toBool()) finishStart();
  });
}

void MediaDisplay::finishStart() {
  const Start kind = std::exchange(starting_, Start::None);
  stopPageWaits();
  if (kind == Start::Video) {
    fitPlayer();
    wmp->setMute(!sound_);
    showPlayer(true);
    clearSurface(ai);
    clearSurface(pFrame);
  } else if (kind == Start::Page) {
    pFrame->raise();
    // The page's latest frame is in the window before the clip or picture leaves it: the view
    // draws a frame it got only on its next paint, and a view that was hidden (or drawn beneath
    // the player through OpenGL) had none of this page, so the place showed black meanwhile.
    if (wb_) {
      wb_->drawLatestFrame();
      repaint();
    }
    clearSurface(ai);
    clearPlayer();
    showingTimeFromNow();
  }
}

void MediaDisplay::clearSurface(QWidget* w) {
  w->move(2 * width(), 2 * height());
  w->hide();
}

void MediaDisplay::clearPlayer() {
  wmp->setPosition(0);
  wmp->Pause();
  wmp->setPosition(0);
  placePlayerAway(playerRect_);
  showPlayer(false);
}

// Out of sight at its size: the player's output window keeps that size, and the first frame drawn
// there is the one the display shows.
void MediaDisplay::placePlayerAway(const QRect& r) { placePlayer(QRect(QPoint(2 * width(), 2 * height()), r.size())); }

void MediaDisplay::ShowMedia(int, int iMediaType, const QString& sMediaPath) {
  switch (iMediaType) {
    case 1: showVideo(sMediaPath); break;
    case 2: showPicture(sMediaPath); break;
    case 3: showWeb(sMediaPath); break;
    default: break;
  }
}

void MediaDisplay::showVideo(const QString& path) {
  if (params_.playingFlag) *params_.playingFlag = true;
  // Aspect on: the picture is stretched over the player's whole rectangle, not fitted into it.
  videoAspect_ = aspect_;
  wmp->setKeepAspect(!aspect_);
  // A player out of sight takes the size a clip of the display's proportions is shown at before
  // the clip opens (the size it really has follows as soon as it is known, still out of sight):
  // the first frame is drawn whole, not into the window of the item before.
  // (An area of no size shows nothing and is not fitted.)
  if (const QRect fit = fittedPlayer(width(), height()); !playerShown() && !fit.isEmpty()) placePlayerAway(fit);
  wmp->setURL(path);
  wmp->setMute(true);
  wmp->setMute(!sound_);
  // The display holds what it shows until the clip's first frame is on the player's output.
  starting_ = Start::Video;
}

// The player's place: aspect on, the whole area (the picture stretched over it); off, the video
// covers the area at its own proportions, centred, the rest cut off. A size not known yet (a wait
// that ran out on a busy machine) gives the whole area, and the size is fitted when it comes.
void MediaDisplay::fitPlayer() {
  const QRect r = fittedPlayer();
  // (An area of no size, which a layout may leave, shows nothing and is not fitted.)
  if (!r.isNull()) placePlayer(r);
}

QRect MediaDisplay::fittedPlayer() const { return fittedPlayer(wmp->ImageSourceWidth(), wmp->ImageSourceHeight()); }

QRect MediaDisplay::fittedPlayer(int w, int h) const {
  const double W = width(), H = height();
  if (videoAspect_ || w <= 0 || h <= 0) {
    const int m = videoAspect_ ? params_.videoStretchMargin : 0;
    return QRect(-m, -m, width() + 2 * m, height() + 2 * m);
  }
  if (W > 0 && H > 0) {
    double vw, vh;
    if (W / w < H / h) {
      const double R = W * h / w, k = H / R + 0.01;
      vw = W * k + params_.coverExtra;
      vh = R * k + params_.coverExtra;
    } else {
      const double R = H * w / h, k = W / R + 0.01;
      vw = R * k + params_.coverExtra;
      vh = H * k + params_.coverExtra;
    }
    return QRect(static_cast<int>(std::lround((W - vw) / 2)), static_cast<int>(std::lround((H - vh) / 2)),
                 static_cast<int>(std::lround(vw)), static_cast<int>(std::lround(vh)));
  }
  return QRect();
}

void MediaDisplay::showPicture(const QString& path) {
  if (params_.playingFlag) *params_.playingFlag = true;
  const int m = aspect_ ? 0 : params_.pictureFitMargin;
  const QRect place(-m, -m, width() + 2 * m, height() + 2 * m);
  // One that takes long to read is read aside: the display goes on meanwhile (the boards are
  // filled from this thread) and holds what it shows. So is every one that may move.
  if (platform::mayMove(path) && !place.isEmpty()) {
    starting_ = Start::Picture;
    readingPath_ = path;
    ai->setStretch(aspect_);
    ai->LoadImage(path, place.size());
    return;
  }
  const QSize size = platform::stillPictureSize(path);
  if (size.isValid() && qint64(size.width()) * size.height() > ReadAsidePixels && !place.isEmpty()) {
    readPictureAside(path, place, aspect_);
    return;
  }
  ai->Tag = path;
  ai->setGeometry(place);
  ai->setStretch(aspect_);
  // A missing picture leaves the one shown before. The picture is read at the size it is shown at.
  if (UnicodeFile::FileExists(path) && !ai->LoadImage(path, ai->size())) failed_ = path;
  ai->show();
  ai->raise();
}

void MediaDisplay::readPictureAside(const QString& path, const QRect& place, bool stretch) {
  starting_ = Start::Picture;
  readingPath_ = path;
  const int item = item_;
  // The picture is handed back through the application object: a display that went meanwhile
  // (its window unloaded with its board kind) is not waited for, and gets nothing. The guard is
  // looked at on this thread only.
  QPointer<MediaDisplay> display(this);
  QThreadPool::globalInstance()->start([display, item, path, place, stretch] {
    const QImage image = platform::readPicture(path, place.size(), stretch);
    QMetaObject::invokeMethod(
        qApp, [display, item, path, stretch, image] { if (display) display->pictureRead(item, path, stretch, image); },
        Qt::QueuedConnection);
  });
}

void MediaDisplay::pictureRead(int item, const QString& path, bool stretch, const QImage& image) {
  // An item started, stopped or cancelled since has the display.
  if (item != item_ || starting_ != Start::Picture) return;
  starting_ = Start::None;
  if (image.isNull()) {
    // What was shown stays; the item ends as a picture that cannot be shown does.
    TimerSecond.stop();
    failed_ = path;
    NotifyMediaEnd();
    return;
  }
  // (The display may have been placed again meanwhile.)
  const int m = stretch ? 0 : params_.pictureFitMargin;
  ai->Tag = path;
  ai->setGeometry(-m, -m, width() + 2 * m, height() + 2 * m);
  ai->setStretch(stretch);
  ai->setPicture(QPixmap::fromImage(image));
  ai->show();
  ai->raise();
  clearSurface(pFrame);
  clearPlayer();
  showingTimeFromNow();
}

void MediaDisplay::movingPictureRead(bool ok) {
  // (A start cancelled meanwhile dropped its picture: what is told here is the one on its way.)
  if (starting_ != Start::Picture) return;
  starting_ = Start::None;
  if (!ok) {
    TimerSecond.stop();
    failed_ = readingPath_;
    NotifyMediaEnd();
    return;
  }
  const int m = ai->Stretch() ? 0 : params_.pictureFitMargin;
  ai->Tag = readingPath_;
  ai->setGeometry(-m, -m, width() + 2 * m, height() + 2 * m);
  ai->show();
  ai->raise();
  clearSurface(pFrame);
  clearPlayer();
  showingTimeFromNow();
}

void MediaDisplay::showWeb(const QString& path) {
  if (params_.playingFlag) *params_.playingFlag = true;
  pFrameTag = path;
  pFrame->setGeometry(0, 0, width(), height());
  // The page is drawn beneath the picture shown (a clip's player is above both) until its
  // document is loaded; a clip shown before is held at the frame it shows.
  pFrame->show();
  pFrame->lower();
  wmp->Pause();
  starting_ = Start::Page;
  platform::WebBrowser* browser = wb();
  browser->setGeometry(-params_.webOffset, -params_.webOffset, width() + params_.webExtra, height() + params_.webExtra);
  // The page's start holds the program a while: with the match clock running it begins just after
  // a second has gone to the boards, so none is missed on the stadium screen.
  NextSecond::Then(browser, [this, browser, path, item = item_] {
    if (item == item_ && starting_ == Start::Page) browser->navigate(path);
  });
  browser->setSilent(params_.webSilent);
  browser->show();
}

void MediaDisplay::PlayListStop() {
  CancelStart();
  TimerSecond.stop();
  TimerSecond.setInterval(0);
  wmp->Stop();
  showPlayer(false);
  ai->hide();
  pFrame->hide();
  if (params_.playListStopHides) hide();
}

void MediaDisplay::StopMedia(const QString&) {
  wmp->Stop();
  if (params_.stopMediaStopsTimer) {
    TimerSecond.stop();
    TimerSecond.setInterval(0);
  }
}

void MediaDisplay::PauseMedia(const QString&) { wmp->Pause(); }
void MediaDisplay::PlayPauseMedia(const QString&) { wmp->Play(); }

void MediaDisplay::TimerSecond_Timer() {
  // A page or picture still on its way when its showing time ran out (a busy machine, a slow
  // server) is waited for MostLateMs more; it is then shown for its whole showing time, or ends
  // unseen.
  if ((starting_ == Start::Page || starting_ == Start::Picture) && !std::exchange(overtime_, true)) {
    TimerSecond.start(MostLateMs);
    return;
  }
  TimerSecond.stop();
  TimerSecond.setInterval(0);
  NotifyMediaEnd();
}

void MediaDisplay::wmp_PlayStateChange(int newState) {
  if (newState != 1) return;
  // A clip that ends before it was ever shown (it failed, or was stopped) leaves the player in
  // view, as a clip that showed would: what was held before belongs to an item that has gone.
  if (starting_ == Start::Video) finishStart();
  NotifyMediaEnd();
}

void MediaDisplay::NotifyMediaEnd() {
  // An item ends once: a clip that ended (or failed late, on a busy machine) after its start armed
  // the item timer leaves no second end behind, which would skip the list's next item.
  TimerSecond.stop();
  TimerSecond.setInterval(0);
  PlaylistOwner* owner = PlaylistOwners::resolve(owner_);
  if (!owner) return;
  const bool running = (params_.runningFlag && *params_.runningFlag) || modMain::PicturePlaylistRunning;
  if (running) owner->PlayNext();
  else owner->PlayMediaEnd();
}
