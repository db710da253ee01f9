#include "platform/media/MediaPlayerControl.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <mpv/client.h>

#include "platform/Err.h"

namespace {

constexpr int kErrPlayer = 5000;  // the player's own failures

// Called by libmpv from any of its threads: only queue the draining into the event loop.
void wakeup(void* ctx) {
  QMetaObject::invokeMethod(static_cast<MediaPlayerControl*>(ctx), "drainEvents", Qt::QueuedConnection);
}

QByteArray envOr(const char* name, const QByteArray& fallback) {
  const QByteArray v = qgetenv(name);
  return v.isEmpty() ? fallback : v;
}

}  // namespace

MediaPlayerControl::MediaPlayerControl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  // libmpv reads numbers with the C library and refuses to start under another LC_NUMERIC.
  std::setlocale(LC_NUMERIC, "C");
  mpv_ = mpv_create();
  if (!mpv_) {
    Err::set(kErrPlayer, QStringLiteral("The media player could not be created"));
    return;
  }
  const bool onDisplay = QGuiApplication::platformName() == QLatin1String("xcb");
  const QByteArray vo = envOr("KX_MPV_VO", onDisplay ? "gpu,x11" : "null");
  const QByteArray ao = envOr("KX_MPV_AO", onDisplay ? "" : "null");
  if (onDisplay && vo != "null") {
    int64_t wid = static_cast<int64_t>(winId());
    mpv_set_option(mpv_, "wid", MPV_FORMAT_INT64, &wid);
  }
  mpv_set_option_string(mpv_, "vo", vo.constData());
  if (!ao.isEmpty()) mpv_set_option_string(mpv_, "ao", ao.constData());
  mpv_set_option_string(mpv_, "idle", "yes");
  mpv_set_option_string(mpv_, "keep-open", "no");
  mpv_set_option_string(mpv_, "terminal", "no");
  mpv_set_option_string(mpv_, "input-default-bindings", "no");
  mpv_set_option_string(mpv_, "input-vo-keyboard", "no");
  mpv_set_option_string(mpv_, "input-cursor", "no");
  mpv_set_option_string(mpv_, "osc", "no");
  mpv_set_option_string(mpv_, "osd-level", "0");
  mpv_set_option_string(mpv_, "audio-display", "no");
  mpv_set_option_string(mpv_, "background", "#000000");
  mpv_set_option_string(mpv_, "config", "no");
  if (mpv_initialize(mpv_) < 0) {
    Err::set(kErrPlayer, QStringLiteral("The media player could not be started"));
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
    return;
  }
  mpv_observe_property(mpv_, 1, "pause", MPV_FORMAT_FLAG);
  mpv_set_wakeup_callback(mpv_, wakeup, this);
}

MediaPlayerControl::~MediaPlayerControl() { Close(); }

void MediaPlayerControl::Close() {
  if (!mpv_) return;
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  mpv_terminate_destroy(mpv_);
  mpv_ = nullptr;
  loaded_ = false;
}

void MediaPlayerControl::command(const QList<QByteArray>& args) {
  if (!mpv_) return;
  std::vector<const char*> argv;
  for (const QByteArray& a : args) argv.push_back(a.constData());
  argv.push_back(nullptr);
  const int rc = mpv_command(mpv_, argv.data());
  if (rc < 0) Err::set(kErrPlayer, QString::fromUtf8(mpv_error_string(rc)));
}

void MediaPlayerControl::setURL(const QString& url) {
  url_ = url;
  sizeSettled_ = false;
  // A stop still on its way belongs to the item that this one replaces: it ends nothing now.
  stopEntry_ = -1;
  if (!mpv_) return;
  if (url.isEmpty()) {
    Stop();
    return;
  }
  mpv_set_property_string(mpv_, "pause", autoStart_ ? "no" : "yes");
  command({"loadfile", url.toUtf8(), "replace"});
}

void MediaPlayerControl::Play() {
  if (!mpv_) return;
  if (!loaded_ && state_ != 9 && !url_.isEmpty()) {
    mpv_set_property_string(mpv_, "pause", "no");
    command({"loadfile", url_.toUtf8(), "replace"});
    return;
  }
  mpv_set_property_string(mpv_, "pause", "no");
}

void MediaPlayerControl::Pause() {
  if (mpv_) mpv_set_property_string(mpv_, "pause", "yes");
}

void MediaPlayerControl::Stop() {
  if (!mpv_) return;
  stopEntry_ = currentEntry_;
  command({"stop"});
}

void MediaPlayerControl::setPosition(double seconds) {
  if (!mpv_ || !loaded_) return;
  command({"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
}

void MediaPlayerControl::setMute(bool mute) {
  if (mpv_) mpv_set_property_string(mpv_, "mute", mute ? "yes" : "no");
}

bool MediaPlayerControl::Mute() const {
  int flag = 0;
  if (mpv_) mpv_get_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
  return flag != 0;
}

void MediaPlayerControl::setLoop(bool loop) {
  if (mpv_) mpv_set_property_string(mpv_, "loop-file", loop ? "inf" : "no");
}

bool MediaPlayerControl::Loop() const {
  if (!mpv_) return false;
  char* v = mpv_get_property_string(mpv_, "loop-file");
  const bool on = v && QByteArray(v) != "no";
  mpv_free(v);
  return on;
}

QString MediaPlayerControl::PlayStateName(int state) {
  static const char* const names[] = {"Undefined", "Stopped", "Paused", "Playing", "ScanForward", "ScanReverse",
                                      "Buffering", "Waiting", "MediaEnded", "Transitioning", "Ready", "Reconnecting"};
  if (state < 0 || state > 11) return QStringLiteral(":(");
  return QString::fromLatin1(names[state]);
}

double MediaPlayerControl::doubleProperty(const char* name) const {
  double v = 0;
  if (!mpv_ || mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &v) < 0) return 0;
  return v;
}

int MediaPlayerControl::ImageSourceWidth() const {
  int64_t v = 0;
  if (!mpv_ || mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &v) < 0) return 0;
  return static_cast<int>(v);
}

int MediaPlayerControl::ImageSourceHeight() const {
  int64_t v = 0;
  if (!mpv_ || mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &v) < 0) return 0;
  return static_cast<int>(v);
}

double MediaPlayerControl::Duration() const { return loaded_ ? doubleProperty("duration") : 0; }
double MediaPlayerControl::CurrentPosition() const { return loaded_ ? doubleProperty("time-pos") : 0; }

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

bool MediaPlayerControl::WaitForVideoSize(int timeoutMs) {
  if (ImageSourceWidth() > 0) return true;
  if (!mpv_ || url_.isEmpty()) return false;
  if (!sizeSettled_) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &MediaPlayerControl::VideoSizeSettled, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
  }
  return ImageSourceWidth() > 0;
}

void MediaPlayerControl::setState(int state) {
  state_ = state;
  emit PlayStateChange(state);
}

void MediaPlayerControl::drainEvents() {
  while (mpv_) {
    mpv_event* ev = mpv_wait_event(mpv_, 0);
    if (!ev || ev->event_id == MPV_EVENT_NONE) break;
    switch (ev->event_id) {
      case MPV_EVENT_START_FILE: {
        auto* sf = static_cast<mpv_event_start_file*>(ev->data);
        currentEntry_ = sf ? sf->playlist_entry_id : -1;
        setState(9);
        break;
      }
      case MPV_EVENT_FILE_LOADED: {
        loaded_ = true;
        int paused = 0;
        mpv_get_property(mpv_, "pause", MPV_FORMAT_FLAG, &paused);
        char* vid = mpv_get_property_string(mpv_, "vid");
        const bool noVideo = !vid || QByteArray(vid) == "no";
        mpv_free(vid);
        setState(paused ? 2 : 3);
        if (noVideo) {
          sizeSettled_ = true;
          emit VideoSizeSettled();
        }
        break;
      }
      case MPV_EVENT_VIDEO_RECONFIG:
        if (ImageSourceWidth() > 0) {
          sizeSettled_ = true;
          emit VideoSizeSettled();
        }
        break;
      case MPV_EVENT_PROPERTY_CHANGE: {
        auto* p = static_cast<mpv_event_property*>(ev->data);
        if (loaded_ && p && p->format == MPV_FORMAT_FLAG && qstrcmp(p->name, "pause") == 0) {
          const int paused = *static_cast<int*>(p->data);
          if (state_ != (paused ? 2 : 3)) setState(paused ? 2 : 3);
        }
        break;
      }
      case MPV_EVENT_END_FILE: {
        auto* ef = static_cast<mpv_event_end_file*>(ev->data);
        const qint64 entry = ef ? ef->playlist_entry_id : -1;
        if (entry != currentEntry_ && entry != stopEntry_) break;  // an item replaced earlier
        loaded_ = false;
        sizeSettled_ = true;
        emit VideoSizeSettled();
        const int reason = ef ? ef->reason : MPV_END_FILE_REASON_EOF;
        if (reason == MPV_END_FILE_REASON_EOF) {
          setState(8);
          setState(1);
        } else if (reason == MPV_END_FILE_REASON_ERROR) {
          const QString message = QStringLiteral("%1: %2").arg(url_, QString::fromUtf8(mpv_error_string(ef->error)));
          Err::set(kErrPlayer, message);
          emit Error(message);
          setState(1);
        } else if (reason == MPV_END_FILE_REASON_STOP && entry == stopEntry_) {
          stopEntry_ = -1;
          setState(1);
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
