#include "platform/media/MediaPlayerControl.h"

#include <QPointer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <clocale>
#include <cmath>
#include <mpv/client.h>
#include <xcb/xcb.h>

#include "platform/Err.h"
#include "platform/ProcessSetup.h"
#include "platform/RegularFile.h"

namespace {

constexpr int kErrPlayer = 5000;  // the player's own failures
constexpr uint64_t kVidReply = 100;

// Called by libmpv from any of its threads: only queue the draining into the event loop.
void wakeup(void* ctx) {
  QMetaObject::invokeMethod(static_cast<MediaPlayerControl*>(ctx), "drainEvents", Qt::QueuedConnection);
}

// Maps an X window and waits until the X server has done it, so that a request another client
// makes after this call finds the window mapped.
void mapAndSync(WId window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  xcb_map_window(c, static_cast<xcb_window_t>(window));
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Whether libmpv may be given the item: an item of the network (a protocol's address), or a local
// file that is a file. libmpv opens a local item on a thread of its own and waits there for a
// FIFO's writer, which nothing stops, and its close (the program's end) waits for that thread.
bool mayHandOn(const QString& url) {
  const QUrl address(url);
  if (address.isLocalFile()) return platform::isRegularFile(address.toLocalFile());
  static const QRegularExpression protocol(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
  return protocol.match(url).hasMatch() || platform::isRegularFile(url);
}

QByteArray envOr(const char* name, const QByteArray& fallback) {
  const QByteArray v = qgetenv(name);
  return v.isEmpty() ? fallback : v;
}

}  // namespace

MediaPlayerControl::MediaPlayerControl(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  surface_ = new QWidget(this);
  surface_->setAutoFillBackground(true);
  surface_->setPalette(pal);
  surface_->installEventFilter(this);

  // libmpv reads numbers with the C library and refuses to start under another LC_NUMERIC.
  std::setlocale(LC_NUMERIC, "C");
  mpv_ = mpv_create();
  if (!mpv_) {
    Err::set(kErrPlayer, QStringLiteral("The media player could not be created"));
    return;
  }
  const bool onDisplay = QGuiApplication::platformName() == QLatin1String("xcb");
  // Without a GPU device the GPU output cannot come up: plain X11 at once. (Its failure would
  // cost the first item's start, and libmpv closes descriptor 0 on the way out.)
  const QByteArray vo = envOr("KX_MPV_VO", !onDisplay ? "null" : platform::hasGpuDevice() ? "gpu,x11" : "x11");
  const QByteArray ao = envOr("KX_MPV_AO", onDisplay ? "" : "null");
  if (onDisplay && vo != "null") {
    useWindow_ = true;  // the window is made with the first item
  }
  mpv_set_option_string(mpv_, "vo", vo.constData());
  if (!ao.isEmpty()) mpv_set_option_string(mpv_, "ao", ao.constData());
  mpv_set_option_string(mpv_, "idle", "yes");
  // A clip that reaches its end stays loaded at its last frame (not paused, so the pause state is
  // the operator's): the output shows it until the next item's first frame replaces it, where an
  // unloaded clip would leave the output black while the next one opens.
  mpv_set_option_string(mpv_, "keep-open", "yes");
  mpv_set_option_string(mpv_, "keep-open-pause", "no");
  mpv_set_option_string(mpv_, "terminal", "no");
  mpv_set_option_string(mpv_, "input-default-bindings", "no");
  mpv_set_option_string(mpv_, "input-vo-keyboard", "no");
  mpv_set_option_string(mpv_, "input-cursor", "no");
  mpv_set_option_string(mpv_, "osc", "no");
  mpv_set_option_string(mpv_, "osd-level", "0");
  mpv_set_option_string(mpv_, "audio-display", "no");
  mpv_set_option_string(mpv_, "background", "#000000");
  mpv_set_option_string(mpv_, "config", "no");
  // KX_MPV_LOG names a file for the player's own log (diagnosis only).
  const QByteArray log = qgetenv("KX_MPV_LOG");
  if (!log.isEmpty()) mpv_set_option_string(mpv_, "log-file", log.constData());
  if (mpv_initialize(mpv_) < 0) {
    Err::set(kErrPlayer, QStringLiteral("The media player could not be started"));
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
    return;
  }
  // Everything the program reads comes from these observations: a synchronous call into the
  // player can wait on its video output, which may wait for this thread to map the window.
  mpv_observe_property(mpv_, 1, "pause", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, 2, "mute", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, 3, "loop-file", MPV_FORMAT_STRING);
  mpv_observe_property(mpv_, 4, "dwidth", MPV_FORMAT_INT64);
  mpv_observe_property(mpv_, 5, "dheight", MPV_FORMAT_INT64);
  mpv_observe_property(mpv_, 6, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, 7, "time-pos", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, 9, "keepaspect", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, 10, "eof-reached", MPV_FORMAT_FLAG);
  // The video output that came up, to keep it for the next items (below).
  if (vo.contains(',')) mpv_observe_property(mpv_, 8, "current-vo", MPV_FORMAT_STRING);
  mpv_set_wakeup_callback(mpv_, wakeup, this);
}

MediaPlayerControl::~MediaPlayerControl() { Close(); }

// The player's video output makes its own window inside the surface and follows the surface's
// size. It takes a map of the surface (the window it was given) for a map of its own window: a
// surface mapped after the output made its window but before it showed it leaves the video
// playing unseen for the whole item. So the surface is mapped once, before its window is handed
// over, and never unmapped: this widget (its parent) is what is shown and hidden.
void MediaPlayerControl::handOverSurface() {
  const qint64 wid = static_cast<qint64>(surface_->internalWinId());
  if (!mpv_ || wid == 0 || wid == wid_) return;
  mapAndSync(static_cast<WId>(wid));
  wid_ = wid;
  mpv_set_property_async(mpv_, 0, "wid", MPV_FORMAT_INT64, &wid_);
}

bool MediaPlayerControl::eventFilter(QObject* watched, QEvent* e) {
  // The window system may give the surface a new window (when its top-level window is made
  // again, for instance when it takes a web view), and the old window is gone: the player draws
  // into the new one, and an item being shown is loaded again into it where it stood.
  // (internalWinId: asking for winId here would make a window in the middle of the change.)
  if (watched == surface_ && e->type() == QEvent::WinIdChange && wid_ != 0) {
    // Handed over once the change is done, when Qt has shown the new window or not.
    QMetaObject::invokeMethod(
        this,
        [this] {
          const qint64 before = wid_;
          handOverSurface();
          if (wid_ != before && loaded_ && !url_.isEmpty()) {
            const bool paused = state_ == 2;
            const QByteArray options =
                "start=" + QByteArray::number(CurrentPosition(), 'f', 3) + ",pause=" + (paused ? "yes" : "no");
            command({"loadfile", url_.toUtf8(), "replace", options});
          }
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, e);
}

void MediaPlayerControl::resizeEvent(QResizeEvent*) { surface_->setGeometry(rect()); }

void MediaPlayerControl::place(const QRect& r) {
  setGeometry(r);
  surface_->setGeometry(rect());
}

void MediaPlayerControl::Close() {
  if (!mpv_) return;
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
  mpv_ = nullptr;
  loaded_ = false;
  // What the player's threads freed goes back to the system, not only to the C library.
  platform::releaseFreeMemory();
}

void MediaPlayerControl::command(const QList<QByteArray>& args) {
  if (!mpv_) return;
  std::vector<const char*> argv;
  for (const QByteArray& a : args) argv.push_back(a.constData());
  argv.push_back(nullptr);
  const int rc = mpv_command_async(mpv_, 0, argv.data());
  if (rc < 0) Err::set(kErrPlayer, QString::fromUtf8(mpv_error_string(rc)));
}

void MediaPlayerControl::setAsync(const char* name, const char* value) {
  if (!mpv_) return;
  const char* v = value;
  mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_STRING, &v);
}

void MediaPlayerControl::setURL(const QString& url) {
  url_ = url;
  ++urlSerial_;
  sizeSettled_ = false;
  // The item before is being replaced: what it still reports (its end, its start after a seek)
  // is no news of this one.
  loaded_ = ended_ = shown_ = false;
  // A stop still on its way belongs to the item that this one replaces: it ends nothing now.
  stopEntry_ = -1;
  if (!mpv_) return;
  if (url.isEmpty()) {
    Stop();
    return;
  }
  if (!mayHandOn(url)) {
    refuseItem();
    return;
  }
  if (useWindow_ && wid_ == 0) {
    // The player draws into the surface's own X window, made with the first item (and this
    // widget's, its parent). Only these get windows: Qt would otherwise give their siblings
    // windows of their own too, and those (the picture of the media window) are not painted
    // without OpenGL.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    surface_->setAttribute(Qt::WA_NativeWindow);
    surface_->winId();
    handOverSurface();
  }
  dw_ = dh_ = 0;
  duration_ = timePos_ = 0;
  // Until the new item starts, an end that arrives is the replaced item's, not this one's.
  currentEntry_ = -1;
  state_ = 9;
  setAsync("pause", autoStart_ ? "no" : "yes");
  command({"loadfile", url.toUtf8(), "replace"});
}

void MediaPlayerControl::refuseItem() {
  // The item shown before goes, as it would for an item that loads; its end is no end of this one.
  currentEntry_ = -1;
  loaded_ = ended_ = shown_ = false;
  dw_ = dh_ = 0;
  duration_ = timePos_ = 0;
  command({"stop"});
  // No size will come. The failure is told as libmpv tells an item it cannot load, from the
  // event loop once the start of the item is done, unless another item came meanwhile.
  sizeSettled_ = true;
  const int serial = urlSerial_;
  QMetaObject::invokeMethod(
      this,
      [this, serial] {
        if (serial != urlSerial_) return;
        const QString message = url_ + QStringLiteral(": no file that can be played");
        Err::set(kErrPlayer, message);
        QPointer<MediaPlayerControl> alive(this);
        emit Error(message);
        if (alive) reportEnd(false);
      },
      Qt::QueuedConnection);
}

void MediaPlayerControl::Play() {
  if (!mpv_) return;
  if ((!loaded_ || ended_) && state_ != 9 && !url_.isEmpty()) {
    if (!mayHandOn(url_)) {
      ++urlSerial_;
      refuseItem();
      return;
    }
    // After its end or a stop the item starts again from its beginning, as a new item.
    loaded_ = ended_ = shown_ = false;
    currentEntry_ = -1;
    state_ = 9;
    setAsync("pause", "no");
    command({"loadfile", url_.toUtf8(), "replace"});
    return;
  }
  setAsync("pause", "no");
}

void MediaPlayerControl::Pause() {
  setAsync("pause", "yes");
}

void MediaPlayerControl::Stop() {
  if (!mpv_) return;
  // An item whose end was told ends no second time: its stop only takes it off the output.
  stopEntry_ = ended_ ? -1 : currentEntry_;
  command({"stop"});
}

void MediaPlayerControl::setPosition(double seconds) {
  if (!mpv_ || !loaded_) return;
  command({"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
}

void MediaPlayerControl::setMute(bool mute) {
  mute_ = mute;
  setAsync("mute", mute ? "yes" : "no");
}

bool MediaPlayerControl::Mute() const { return mute_; }

void MediaPlayerControl::setLoop(bool loop) {
  loop_ = loop;
  setAsync("loop-file", loop ? "inf" : "no");
}

bool MediaPlayerControl::Loop() const { return loop_; }

void MediaPlayerControl::setKeepAspect(bool keep) {
  setAsync("keepaspect", keep ? "yes" : "no");
}

QString MediaPlayerControl::PlayStateName(int state) {
  static const char* const names[] = {"Undefined", "Stopped", "Paused", "Playing", "ScanForward", "ScanReverse",
                                      "Buffering", "Waiting", "MediaEnded", "Transitioning", "Ready", "Reconnecting"};
  if (state < 0 || state > 11) return QStringLiteral(":(");
  return QString::fromLatin1(names[state]);
}

int MediaPlayerControl::ImageSourceWidth() const { return dw_; }
int MediaPlayerControl::ImageSourceHeight() const { return dh_; }
double MediaPlayerControl::Duration() const { return loaded_ ? duration_ : 0; }
double MediaPlayerControl::CurrentPosition() const { return loaded_ ? timePos_ : 0; }

QString MediaPlayerControl::timeText(double seconds) {
  const qint64 s = static_cast<qint64>(std::floor(seconds + 0.5));
  const QChar zero(u'0');
  if (s >= 3600) return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, zero).arg(s % 60, 2, 10, zero);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, zero).arg(s % 60, 2, 10, zero);
}

QString MediaPlayerControl::DurationString() const {
  if (!loaded_) return QString();
  const double d = Duration();
  return d > 0 ? timeText(d) : QString();
}

QString MediaPlayerControl::CurrentPositionString() const {
  if (!loaded_) return QString();
  return timeText(CurrentPosition());
}

bool MediaPlayerControl::setState(int state) {
  QPointer<MediaPlayerControl> alive(this);
  state_ = state;
  emit PlayStateChange(state);
  return !alive.isNull();
}

bool MediaPlayerControl::reportEnd(bool mediaEnded) {
  if (ended_) return true;
  ended_ = true;
  QPointer<MediaPlayerControl> alive(this);
  if (!sizeSettled_) {
    sizeSettled_ = true;
    emit VideoSizeSettled();
    if (!alive) return false;
  }
  if (mediaEnded && !setState(8)) return false;
  return setState(1);
}

// Every report may run handlers that start the next item, stop this one, or destroy this control
// (its window unloaded): after each, the loop goes on only while the control is still there.
void MediaPlayerControl::drainEvents() {
  QPointer<MediaPlayerControl> alive(this);
  while (alive && mpv_) {
    mpv_event* ev = mpv_wait_event(mpv_, 0);
    if (!ev || ev->event_id == MPV_EVENT_NONE) break;
    switch (ev->event_id) {
      case MPV_EVENT_START_FILE: {
        auto* sf = static_cast<mpv_event_start_file*>(ev->data);
        currentEntry_ = sf ? sf->playlist_entry_id : -1;
        dw_ = dh_ = 0;
        setState(9);
        break;
      }
      case MPV_EVENT_FILE_LOADED: {
        loaded_ = true;
        // Whether the item has a picture at all: an item without one has no size to wait for.
        mpv_get_property_async(mpv_, kVidReply, "vid", MPV_FORMAT_STRING);
        setState(paused_ ? 2 : 3);
        break;
      }
      case MPV_EVENT_PLAYBACK_RESTART:
        // The first frame of the item is on the output (this event comes again after a seek).
        if (loaded_ && !shown_) {
          shown_ = true;
          emit ItemShown();
        }
        break;
      case MPV_EVENT_GET_PROPERTY_REPLY: {
        auto* p = static_cast<mpv_event_property*>(ev->data);
        if (ev->reply_userdata != kVidReply) break;
        const bool noVideo = ev->error < 0 || !p || p->format != MPV_FORMAT_STRING ||
                             QByteArray(*static_cast<char**>(p->data)) == "no";
        if (noVideo && !sizeSettled_) {
          sizeSettled_ = true;
          emit VideoSizeSettled();
        }
        break;
      }
      case MPV_EVENT_COMMAND_REPLY:
        if (ev->error < 0) Err::set(kErrPlayer, QString::fromUtf8(mpv_error_string(ev->error)));
        break;
      case MPV_EVENT_PROPERTY_CHANGE: {
        auto* p = static_cast<mpv_event_property*>(ev->data);
        if (!p) break;
        const bool has = p->format != MPV_FORMAT_NONE && p->data;
        switch (ev->reply_userdata) {
          case 1:
            paused_ = has && *static_cast<int*>(p->data);
            if (loaded_ && !ended_ && state_ != (paused_ ? 2 : 3)) setState(paused_ ? 2 : 3);
            break;
          case 2: mute_ = has && *static_cast<int*>(p->data); break;
          case 3: loop_ = has && QByteArray(*static_cast<char**>(p->data)) != "no"; break;
          case 4: dw_ = has ? static_cast<int>(*static_cast<int64_t*>(p->data)) : 0; break;
          case 5: dh_ = has ? static_cast<int>(*static_cast<int64_t*>(p->data)) : 0; break;
          case 6: duration_ = has ? *static_cast<double*>(p->data) : 0; break;
          case 7: timePos_ = has ? *static_cast<double*>(p->data) : 0; break;
          case 9: keepAspect_ = !has || *static_cast<int*>(p->data); break;
          case 10:
            // The clip played to its end and is held at its last frame: it has ended.
            if (has && *static_cast<int*>(p->data) && loaded_) reportEnd(true);
            break;
          case 8:
            // Once one output of the list has come up, the later items go straight to it:
            // retrying an output that failed (the GPU one on a display without a GPU) each
            // item leaves the player's file and window-system connections broken after a few.
            if (has) {
              const QByteArray current(*static_cast<char**>(p->data));
              if (!current.isEmpty()) {
                const char* value = current.constData();
                mpv_set_property_async(mpv_, 0, "vo", MPV_FORMAT_STRING, &value);
                mpv_unobserve_property(mpv_, 8);
              }
            }
            break;
          default: break;
        }
        if (alive && (ev->reply_userdata == 4 || ev->reply_userdata == 5) && dw_ > 0 && dh_ > 0 && !sizeSettled_) {
          sizeSettled_ = true;
          emit VideoSizeSettled();
        }
        break;
      }
      case MPV_EVENT_END_FILE: {
        auto* ef = static_cast<mpv_event_end_file*>(ev->data);
        const qint64 entry = ef ? ef->playlist_entry_id : -1;
        if (entry != currentEntry_ && entry != stopEntry_) break;  // an item replaced earlier
        const bool wasLoaded = loaded_;
        loaded_ = false;
        const int reason = ef ? ef->reason : MPV_END_FILE_REASON_EOF;
        if (ended_) {
          // Its end was told when it reached it; now it only leaves the output.
          state_ = 1;
          break;
        }
        if (reason == MPV_END_FILE_REASON_EOF) {
          reportEnd(true);
        } else if (reason == MPV_END_FILE_REASON_ERROR && wasLoaded) {
          // An item that played and ends with an error (no sound device, a broken tail) has
          // ended; the error is recorded, but the item was no item that cannot be played.
          Err::set(kErrPlayer, QStringLiteral("%1: %2").arg(url_, QString::fromUtf8(mpv_error_string(ef->error))));
          reportEnd(true);
        } else if (reason == MPV_END_FILE_REASON_ERROR) {
          const QString message = QStringLiteral("%1: %2").arg(url_, QString::fromUtf8(mpv_error_string(ef->error)));
          Err::set(kErrPlayer, message);
          emit Error(message);
          if (alive) reportEnd(false);
        } else if (reason == MPV_END_FILE_REASON_STOP && entry == stopEntry_) {
          stopEntry_ = -1;
          reportEnd(false);
        } else {
          // Replaced by a new item: the old one's end is no end of the item being played.
          state_ = 10;
        }
        break;
      }
      case MPV_EVENT_SHUTDOWN:
        return;
      default:
        break;
    }
  }
}
