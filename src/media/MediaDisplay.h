#pragma once
#include <QPointer>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/ImageControl.h"
#include "platform/media/MediaPlayerControl.h"

namespace platform {
class WebBrowser;
}

// The media display: one item at a time, a video in the player, a picture in the image control
// or a web page in the browser, at the display's full size. It knows nothing of playlists: the
// form that starts an item passes its name as owner and is called back when the item ends
// (PlaylistOwner). Two instances exist, the media output window and the ad screen's media
// area, which differ in the points of DisplayParams; every size here is in pixels.
//
// Nothing here lets the event loop run: PlayMedia puts the item on its way and returns. A clip or
// a page takes the display with its first frame (the clip's first frame on the player's output,
// drawn at its size; the page's document loaded and drawn with its fonts and pictures); until then the display goes on showing what it showed (the last
// picture, page or frame of the item before), so the stadium never sees black between two items,
// and the new item's status reads "Transitioning", not "Playing". A still picture that takes long
// to read (more than ReadAsidePixels pixels), and every picture that may move, is read on another
// thread and takes the display when it (its first frame) is read; the others at once.
struct DisplayParams {
  bool* playingFlag = nullptr;   // set when an item is put on a surface
  bool* runningFlag = nullptr;   // with the picture show's flag: an ended item advances the list
  bool placeAtBoard = true;      // PlayMedia places the window at the board rectangle
  bool showAreaOnPlay = false;   // PlayMedia makes the area visible before it arms the item timer
  int videoStretchMargin = 0;    // aspect on: the video overlaps every edge by this much
  int coverExtra = 1;            // cover fit: added to the computed width and height
  int pictureFitMargin = 0;      // aspect off: the picture overlaps every edge by this much
  int webOffset = 4;             // the browser starts this far left of and above the corner
  int webExtra = 24;             // and is this much wider and higher than the area
  bool webSilent = true;
  bool stopMediaStopsTimer = true;  // StopMedia also cancels a pending item timer
  int pageWaitMs = 3000;         // a loaded page not ready after this long takes the display as it is
  bool playListStopHides = true;  // PlayListStop also hides the window
  // The display lies inside a window whose web views may draw through OpenGL (the ad screen's
  // media area): the player's native windows are made for that drawing, or they stay unpainted.
  bool insideWebWindow = false;
};

class MediaDisplay : public QWidget {
  Q_OBJECT
 public:
  MediaDisplay(const DisplayParams& params, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  // Reading a 6000 x 6000 PNG takes about 0.3 s here, a 3840 x 2160 one 0.1 s, one of 4 million
  // pixels 0.05 s (slower machines take longer).
  static constexpr qint64 ReadAsidePixels = 4'000'000;
  // How much longer than its showing time a page or picture on its way is waited for (the first
  // page of the web engine takes seconds on a busy machine).
  static constexpr int MostLateMs = 10000;
  ~MediaDisplay() override;

  // Write-only settings: aspect (stretch) from the next item, loop and sound at once.
  void pAspectRatio(bool on) { aspect_ = on; }
  void pLoop(bool on);
  void pVolume(bool on);

  QString MediaCurrent() const;
  QString MediaStatus(const QString& sMediaPath) const;
  QString MediaDuration(const QString& sMediaPath) const;
  QString MediaPosition(const QString& sMediaPath) const;
  static QString WMPPlayState(int state) { return MediaPlayerControl::PlayStateName(state); }

  void PlayMedia(const QString& owner, const QString& sMediaPath, int second, int iMediaType);
  void StartForm();
  void PlayListStop();
  void StopMedia(const QString& sMedia = QString());
  void PauseMedia(const QString& sMedia = QString());
  void PlayPauseMedia(const QString& sMedia = QString());
  // The item timer's tick (tests call it instead of waiting).
  void TimerSecond_Timer();
  void ClosePlayer() { wmp->Close(); }
  // The display's other sources take its area (the ad screen's key and capture): an item still on
  // its way to the display stays away.
  void CancelStart();
  // Places the display again (the window at the board rectangle, which may have changed) and fits
  // what it shows to its new size: the item goes on where it is, and ends as it would have.
  void PlaceAgain();
  // Whether the item started last is still on its way to the display (see the class comment).
  bool Starting() const { return starting_ != Start::None; }

  QString Owner() const { return owner_; }
  // The path of the item being shown when it could not be shown or played (a picture that
  // cannot be read, a clip the player refused); empty otherwise. Such an item ends at once.
  QString FailedMedia() const { return failed_; }

  // Surfaces and the item timer, as the window's code and its tests address them.
  MediaPlayerControl* wmp = nullptr;
  ImageControl* ai = nullptr;
  QWidget* pFrame = nullptr;
  QString pFrameTag;
  platform::WebBrowser* wb();  // made on the first web page
  bool hasBrowser() const { return !wb_.isNull(); }
  QTimer TimerSecond;

 // Whether the player is meant to be seen (its window, or its place in the area).
  bool playerShown() const;

 protected:
  // Where the item goes: the window at the board rectangle, or the area as it stands.
  virtual void placeDisplay() {}

 private:
  void ShowMedia(int ListIndex, int iMediaType, const QString& sMediaPath);
  void showVideo(const QString& path);
  void showPicture(const QString& path);
  // A large picture read on another thread; the item it was read for takes the display with it.
  void readPictureAside(const QString& path, const QRect& place, bool stretch);
  void movingPictureRead(bool ok);
  void pictureRead(int item, const QString& path, bool stretch, const QImage& image);
  void showWeb(const QString& path);
  void clearSurface(QWidget* w);
  void clearPlayer();
  // The item on its way has its first frame: it takes the display from what was held.
  void finishStart();
  // A page or picture that was on its way has taken the display: its showing time runs from now.
  void showingTimeFromNow();
  // The page said it is ready: it takes the display once the engine has drawn its content (on a
  // busy machine the frames that carry its text come a while after the answer).
  void takeDrawnPage();
  void stopPageWaits();
  void placePlayer(const QRect& r);
  void fitPlayer();
  // Where the player covers the display for a picture of w x h (of the current item: its size);
  // a null rectangle for a display of no size.
  QRect fittedPlayer() const;
  QRect fittedPlayer(int w, int h) const;
  void placePlayerAway(const QRect& r);
  void showPlayer(bool on);
  void wmp_PlayStateChange(int newState);
  void NotifyMediaEnd();
  // Whether the path is the player's item and the player shows it (not hidden, ended or stopped).
  bool playerShows(const QString& p) const;

  DisplayParams params_;
  QString owner_;
  bool aspect_ = false, loop_ = false, sound_ = false;
  bool videoAspect_ = false;  // the aspect flag the shown video was started with
  QPointer<platform::WebBrowser> wb_;
  QRect playerRect_;
  enum class Start { None, Video, Page, Picture };
  Start starting_ = Start::None;  // the current item waits for its first frame
  QTimer pageWait_;              // bounds the wait for a loaded page's ready answer
  QTimer pageDrawn_;             // looks again whether the ready page's view has drawn it
  bool pageAsked_ = false;       // the page is being asked whether it has drawn its content
  int pageQuestion_ = 0;         // the page's askReady question the start waits for
  QString failed_;               // see FailedMedia
  QString readingPath_;          // the picture being read aside (Start::Picture)
  int item_ = 0;                 // counts PlayMedia calls: an end queued for an item drops once it is replaced
  int showingMs_ = 0;            // the item's showing time (0: none, it ends by itself)
  bool overtime_ = false;        // its showing time ran out while it was on its way
};
