#pragma once
#include <QWidget>
#include <array>

#include "adscreen/AdPanelPages.h"
#include "foundation/FormInstance.h"

class AdPanelPages;
class AdPlaylists;
class FlatCheckBox;
class zCommand;

// The ad panel behind the main window's fifth tab (display type 1). Its pages pFrame(0..3) lie
// under its own tab bar (AdPanelPages); the MEDIA PLAYER page pFrame(0) holds the ad playlists,
// the BANNER page the banner lists and marquee settings, then the CHROMA KEY and SCREEN CAPTURE
// pages with the source boxes (zTab, CheckCK).
class frmCPBoardAd : public QWidget, public FormInstance<frmCPBoardAd> {
  Q_OBJECT
 public:
  frmCPBoardAd();
  void Form_Load();
  void Form_Unload();

  // The match panel's choice of the ad screen.
  void StartForm();
  // The fifth tab: the panel as it stands, in front.
  void ShowPanel();
  // The match panel's ad-source buttons: 0 media player, 1 screen capture.
  void scORmp(int iSelect);

  // The ad playlists, as the remote control, the board switching and the media area call them.
  void PlayListSelect(int Index);
  void PlayListStart(int iRow);
  void PlayListEnd();
  void MediaYes();
  void PlayMediaEnd();

  // The play step's hand on the media area's sources: capture and key off, both boxes cleared,
  // their tabs white and disabled; and the tabs enabled again when the buttons are restored.
  void SourcesOffForPlay();
  void EnableSourceTabs();
  // The ad list that ran when the program last ended without ending it (a crash during an ad
  // period) runs again from its first row, when the ad screen is started: its media area shows
  // the ads, not black. A list that runs, or a key or a capture chosen for the
  // area, keeps it.
  void ResumeRunningList();

  // The height of the panel's tab bar, above the pages.
  static constexpr int kTabBarHeight = 37;

  std::array<QWidget*, 4> pFrame{};
  AdPlaylists* playlists = nullptr;  // the MEDIA PLAYER page
  AdPanelPages* pages = nullptr;     // the tab bar, the layout switch and the other three pages
  std::array<::zCommand*, 4> zTab{};
  std::array<FlatCheckBox*, 4> CheckCK{};

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  AdPanelPages::Host pagesHost();
};
