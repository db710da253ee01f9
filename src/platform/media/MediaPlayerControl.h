#pragma once
#include <QString>
#include <QWidget>

struct mpv_handle;

// The media-player control of the media window over libmpv, drawn into an X11 window inside this
// widget (the surface, which fills it). Setting the URL with auto-start on plays at once. Play states are the classic numbers
// (PlayStateName gives their names): 1 stopped, 2 paused, 3 playing, 8 media ended, 9
// transitioning, 10 ready. An item that reaches its end, fails, or is stopped by Stop() reports
// 1 ("item ended") once; replacing the item by a new URL reports nothing for the old one. A clip
// that reached its end stays on the output at its last frame until the next item's first frame
// replaces it (or a stop takes it away), so nothing goes black between two clips. Error is
// raised for an item that could not be played at all (it never loaded); a local item that is no
// file (a FIFO, a device: platform::isRegularFile) is one, and is never handed to libmpv.
//
// libmpv wakes the control through one thread-safe call that queues the draining of its events
// into the Qt event loop; there is no polling loop. Without an X11 display (tests, offscreen)
// the video and audio outputs are null; on one, the GPU output where the machine has a GPU
// device (plain X11 when it fails) and plain X11 where it has none; KX_MPV_VO and KX_MPV_AO
// choose others.
//
// Nothing here throws; failures are recorded in Err and raise Error.
class MediaPlayerControl : public QWidget {
  Q_OBJECT
 public:
  explicit MediaPlayerControl(QWidget* parent = nullptr);
  ~MediaPlayerControl() override;

  bool isOpen() const { return mpv_ != nullptr; }

  // The media source; with AutoStart the new item plays at once. An empty URL stops.
  void setURL(const QString& url);
  QString URL() const { return url_; }
  void setAutoStart(bool on) { autoStart_ = on; }
  bool AutoStart() const { return autoStart_; }

  void Play();    // resumes; after a stop or an end, starts the item again
  void Pause();
  void Stop();    // unloads the item (reports state 1)
  void setPosition(double seconds);  // only while an item is loaded
  void setMute(bool mute);
  bool Mute() const;
  void setLoop(bool loop);  // the item starts again at its end and never ends by itself
  bool Loop() const;
  // On: the picture keeps its proportions inside the widget (bars where they differ); off: it
  // is stretched over the whole widget. KeepAspect is what the player last reported.
  void setKeepAspect(bool keep);
  // Places the control, and the surface inside it at once, also while it is hidden (a hidden
  // widget hears of its new size only when it is shown): the player's window is made and drawn at
  // the size it is shown at.
  void place(const QRect& r);
  bool KeepAspect() const { return keepAspect_; }

  int PlayState() const { return state_; }
  static QString PlayStateName(int state);

  // Size of the decoded picture in pixels; 0 until the video output is configured.
  int ImageSourceWidth() const;
  int ImageSourceHeight() const;
  // "mm:ss" (or "h:mm:ss"); empty when there is no item or no duration.
  QString DurationString() const;
  QString CurrentPositionString() const;
  double Duration() const;
  double CurrentPosition() const;

  // Whether the current item's picture size is known, or it will have none (no video, ended,
  // failed); VideoSizeSettled tells when. Nothing here waits: the program goes on meanwhile.
  bool SizeSettled() const { return sizeSettled_; }
  // Whether the current item's first frame has reached the output (ItemShown tells when).
  bool ItemOnOutput() const { return shown_; }

  // Closes the player; later calls do nothing.
  void Close();

  // The window libmpv draws into (its own window is made inside it); 0 before the first item.
  WId surfaceWinId() const { return wid_; }
  // The widget whose window that is. With the first item it and its ancestors become native
  // windows: whoever places the control prepares them for how their window draws.
  QWidget* surface() const { return surface_; }

 signals:
  void PlayStateChange(int newState);
  void Error(const QString& message);
  // The picture size is known, or the item will have none (no video, ended, failed).
  void VideoSizeSettled();
  // The current item's first frame is on the output (an item without a picture: it plays).
  void ItemShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private slots:
  void drainEvents();

 private:
  // Reports a play state; false when a handler of the report destroyed this control.
  bool setState(int state);
  // Reports the end of the item (8 then 1, or 1 alone), once per item.
  bool reportEnd(bool mediaEnded);
  // The item is no file libmpv may open (a FIFO, a device): it fails without libmpv.
  void refuseItem();
  void command(const QList<QByteArray>& args);
  void setAsync(const char* name, const char* value);
  // Hands the surface's current window to the player (see the constructor).
  void handOverSurface();
  static QString timeText(double seconds);

  mpv_handle* mpv_ = nullptr;
  bool useWindow_ = false;
  QWidget* surface_ = nullptr;
  qint64 wid_ = 0;  // the window the player draws into; 0 without a display
  QString url_;
  int urlSerial_ = 0;  // counts the items set, so a refusal told late belongs to its own item
  bool autoStart_ = true;
  bool loaded_ = false;      // an item is loaded (between file-loaded and end-file)
  bool ended_ = false;       // its end was reported (a clip held at its last frame stays loaded)
  bool shown_ = false;       // its first frame reached the output
  bool sizeSettled_ = false;
  int state_ = 0;
  qint64 currentEntry_ = -1;  // playlist entry id of the item being played
  qint64 stopEntry_ = -1;     // the entry that Stop() unloaded; its end reports state 1
  // The player's properties as it last reported them.
  bool paused_ = false, mute_ = false, loop_ = false, keepAspect_ = true;
  int dw_ = 0, dh_ = 0;
  double duration_ = 0, timePos_ = 0;
};
