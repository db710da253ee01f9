#pragma once
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class zCommand;
class FlatCheckBox;
class FlatEdit;
class FlatGroupBox;
class FlatLabel;
class BannerLists;

// The ad panel's frame around its four pages: its own tab bar (MEDIA PLAYER, BANNER, CHROMA KEY,
// SCREEN CAPTURE) with the vertical / horizontal layout switch at its right end, the BANNER page
// (BannerLists), the CHROMA KEY page and the SCREEN CAPTURE page with the capture rectangle.
// It keeps the ad screen's source mode ([BOARD_AD] Use: -1 the ad playlists, 2 chroma key,
// 3 screen capture). The MEDIA PLAYER page (the ad playlists) and everything it asks of the ad
// screen window come from the panel through Host.
class AdPanelPages : public QWidget {
  Q_OBJECT
 public:
  struct Host {
    std::function<void()> PlayListEnd;            // ends a running ad playlist
    std::function<void(int)> PlayListStart;       // starts it at a row (0: the first)
    std::function<int()> CurrentPlaylistRow;      // the current row of the ad playlist grid
    std::function<QSize()> MediaAreaSize;         // the ad screen's media area, in pixels
    std::function<void()> CK_ON, CK_OFF;          // the media area's magenta key on / off
    std::function<void(int)> SC_IO;               // the media area's screen capture on (1) / off
    std::function<void(bool)> ApplyAspect;        // the capture keeps its aspect ratio or fills
    std::function<void(const QString&)> StartBoard;  // rebuilds the ad screen window
    std::function<void()> SelectRegion;           // draws the capture rectangle (capture overlay)
    std::function<void(int, const QString&)> ShowBannerPicture;  // a picture on banner strip 0 / 1
    std::function<void(int)> ShowSponsorInBanner, CloseSponsorInBanner;  // a strip's marquee
  };

  explicit AdPanelPages(const Host& host, QWidget* mediaPlayerPage, QWidget* parent = nullptr);

  // Captions, marquee settings, tab geometry, the source box of the stored Use (no switch run).
  void LoadFormDefaults();
  // The panel's start after LoadFormDefaults: applies the stored source, restores the marquees.
  void StartSources();
  void scORmp(int iSelect);
  void zTab_Click(int Index);
  void CheckCK_Click(int Index);
  void CheckCKAspect_Click();
  void zHV_Click(int Index);
  void aiDisplay_Click(int Index);
  void aiFull_Click(int Index);
  void fe_ck1_LostFocus(int Index);
  // A rectangle drawn on the desktop: the fields, [BOARD_AD] SC_Top.. and AdCaptureRect take it
  // whole; a value that does not fit 16 bits refuses it with a message and the old one stays.
  bool StoreCaptureRect(double top, double left, double width, double height);
  // The rectangle in the four source fields (their leading numbers).
  QRect FieldsRect() const;
  // The end of a playing ad item's lock: BANNER, CHROMA KEY and SCREEN CAPTURE usable again.
  void EnableSourceTabs(bool enabled);
  void LightLayoutSwitch();

  QWidget* pTab = nullptr;
  QWidget* pRight = nullptr;
  std::array<::zCommand*, 4> zTab{};
  std::array<::zCommand*, 2> zHV{};
  std::array<QWidget*, 4> pFrame{};
  BannerLists* banners = nullptr;
  std::array<FlatCheckBox*, 4> CheckCK{};  // 2 and 3 are used
  FlatCheckBox* CheckCKAspect = nullptr;
  FlatGroupBox* GroupBoxCK = nullptr;
  std::array<FlatEdit*, 8> fe_ck1{};
  std::array<FlatLabel*, 7> LabelCK1{};
  ::zCommand* zSelectCK1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent*) override;
  // A language saved: the tabs at their new captions' widths.
  void changeEvent(QEvent* e) override;

 private:
  void placeTabs();
  void buildControls(QWidget* mediaPlayerPage);
  void buildCapturePage();
  void fillTargetFields();
  void loadCaptureFields();
  void writeUse(const QString& use);

  Host host_;
  bool restoring_ = false;   // LoadFormDefaults sets the source boxes without the switch
  bool fillingFields_ = false;
};
