#pragma once
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>

#include "adscreen/AdLayout.h"
#include "boards/windows/BoardWindow.h"
#include "media/MediaDisplay.h"
#include "platform/ImageControl.h"
#include "platform/capture/ScreenCapture.h"

namespace platform {
class WebBrowser;
}

// The ad screen's media area: the second media display (the media output window is the first),
// a child of the ad-screen window that stays where the layout put it. It is shown by each item
// and hidden when the ad playlist stops.
class AdMediaArea : public MediaDisplay {
  Q_OBJECT
 public:
  explicit AdMediaArea(QWidget* parent);
  static DisplayParams Params();

  // The surface of the desktop capture and of the chroma key, over the items; hidden until used.
  platform::CaptureDisplay* pDisplay = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The ad screen (display type 1): borderless at the board rectangle, divided by the layout
// (DrawBoard) into the small scoreboard (wbBoard in pFrameBoard), two banner strips pBanner(0..1)
// each with a picture ai_banner(n) and a marquee browser wb_banner(n), and the media area
// pFrameAd that the ad playlists play in. It shows itself at once; its 300 ms timer copies the
// live match values into the scoreboard page while it is loaded.
class frmBoardAd : public BoardWindow, public BoardForm<frmBoardAd> {
  Q_OBJECT
 public:
  // Places, lays out, builds and shows the window. sDOM "*" is the normal start; any other text
  // is a design preview: the page outlines what it selects and the areas show as coloured blocks.
  // The ad screen on air at a board rectangle edited since comes at the new one in a new window
  // over it (comeOver), unless its media area is in use (see mediaAreaInUse).
  void StartForm(const QString& sDOM);
  // The two team logos into the page.
  void SetLogos();
  // The layout of the current layout table (AdLayoutVH); run by StartForm.
  void DrawBoard();
  void TimerBoard_Timer() override;
  // Unloading stops the timers and closes the media area's player.
  void Form_Unload() override;

  // The page file of a layout: board_adH.html for AdLayoutVH 1, board_adV.html otherwise.
  static QString PageFile(int adLayoutVH);
  // The size of the media area as the stored layout places it on the board rectangle; the
  // same whether or not the window has been laid out yet.
  static QSize StoredMediaAreaSize();
  // The style of the penalty pictures in the team names of each layout.
  static QString PenaltyStyle(int adLayoutVH);
  // A team name field as the page shows it: two lines in the horizontal layout, one in the
  // vertical one, with the penalty marks as pictures.
  static QString TeamName(const QString& name);

  // The media area's members, as the ad playlists and the remote control call them.
  void pAspectRatio(bool on) { pFrameAd->pAspectRatio(on); }
  void pLoop(bool on) { pFrameAd->pLoop(on); }
  void pVolume(bool on) { pFrameAd->pVolume(on); }
  void PlayMedia(const QString& owner, const QString& sMediaPath, int second, int iMediaType);
  void PlayListStop() { pFrameAd->PlayListStop(); }

  // The media area's other sources: a plain magenta key area (CK_ON), back to the playlists
  // (CK_OFF), or the desktop rectangle AdCaptureRect copied 25 times a second (SC_IO 1 starts,
  // any other value stops and clears the surface). CK_ASPECT fits the surface to the captured
  // picture: nonzero keeps its proportions covering the area, zero stretches it over the area.
  void CK_ON();
  void CK_OFF();
  void SC_IO(int OnOff);
  void CK_ASPECT(int bAspect);
  bool ChromaKeyOn() const { return chromaKey_; }
  bool CaptureOn() const { return TimerDetect.isActive(); }
  platform::ScreenCapture TimerDetect;

  // Controls, named as the ad screen's code addresses them.
  QWidget* pFrameBoard = nullptr;
  platform::WebBrowser* wbBoard = nullptr;  // the scoreboard page (the template's browser)
  std::array<QWidget*, 2> pBanner{};
  std::array<ImageControl*, 2> ai_banner{};
  std::array<platform::WebBrowser*, 2> wb_banner{};
  AdMediaArea* pFrameAd = nullptr;
  platform::CaptureDisplay* pDisplay = nullptr;   // inside pFrameAd
  QWidget* pOriginal = nullptr;  // hidden copy surface of the capture

  // The segments as the last layout left them (tests read them).
  const AdLayout::Segments& segments() const { return segments_; }
  // The page file the scoreboard segment shows ("" when it has shown none).
  QString pageFile() const { return pagePath(); }

 protected:
  void refill() override { SetLogos(); }
  // The media area shows the first look of what it plays (a list resumed at the start).
  bool partsReady() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormInstance<frmBoardAd, kBoardFormRules>;
  frmBoardAd();
  // The start in this window: placed, laid out, its page built and loaded.
  PageLoad startHere(const QString& sDOM);
  // Something plays in the media area or takes it (an item, a list, the key, the capture): its
  // player and its sources belong to this window, so a new page comes in place.
  bool mediaAreaInUse() const;
  void applySegments();
  void placeBoardBrowser();
  void parkMediaElements();

  AdLayout::Segments segments_;
  bool chromaKey_ = false;
  bool sourceMode_ = false;  // the key or the capture took the area since the last CK_OFF
};
