#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "adscreen/RotationTimer.h"

class zCommand;
class FlexGrid;
class FlatEdit;
class FlatComboBox;
class FlatLabel;
class ImageControl;

// The BANNER page of the ad panel: two picture lists, one per banner strip of the ad screen
// (list 0 for strip 1, list 1 for strip 2), kept in i_bannerlist_1.txt / i_bannerlist_2.txt;
// their buttons (Start/End Playlist, Add Clip, Delete Clip, Delete Playlist), a Show button per
// list, and the rotation that shows each list's rows one after the other in its strip, each for
// its own duration (TimerBanner_0, TimerBanner_1). Over each list lie the strip's settings: the
// sponsor marquee switch Sp with its Loop, Margin and direction, and the strip's show and full
// icons. What reaches the ad screen goes out through the signals; the panel connects them.
class BannerLists : public QWidget {
  Q_OBJECT
 public:
  explicit BannerLists(QWidget* parent = nullptr);

  // Captions and the marquee settings from the language table and [BOARD_AD] (panel start).
  void LoadFormDefaults();
  // Reloads both grids from the list files (every click on the BANNER tab).
  void LoadBannerPlaylist();
  bool SavePlaylistBanner();
  // Saves the lists again when their last save failed: before LoadBannerPlaylist reads the files
  // back over the grids and when the panel closes.
  void SaveIfUnsaved();
  void InsertMediaBanner(const QString& sMediaPath, int list);
  void DeletePlaylistBanner();
  void PlayListBannerStart();
  void PlayListBannerEnd();
  void MediaBannerNo();
  void MediaBannerYes();

  // Handlers.
  void zCmdBanner_Click(int Index);
  void zCmdBannerPlay_Click(int list);
  void fgBanner_GotFocus(int list);
  void fgBanner_AfterEdit(int list, int row, int col);
  void fgBanner_RowColChange(int list, int newRow);
  void TimerBanner_Timer(int list);
  void zSP_Click(int strip);
  void zSet_Click(int strip);
  // The panel's start: both marquees off, then on again where [BOARD_AD] SpOnOff_<n> is 1.
  void RestoreMarquees();

  bool BannersRunning = false;
  int ActiveBannerList = 0;

  // Controls, named as the panel's code addresses them.
  std::array<FlexGrid*, 2> fgBanner{};
  std::array<::zCommand*, 4> zCmdBanner{};
  std::array<::zCommand*, 2> zCmdBannerPlay{};
  std::array<RotationTimer*, 2> TimerBanner{};
  QWidget* pBottomBanner = nullptr;
  std::array<QWidget*, 2> pSettings{};
  std::array<::zCommand*, 2> zSP{};
  std::array<ImageControl*, 2> aiDisplay{};
  std::array<ImageControl*, 2> aiFull{};
  std::array<QWidget*, 2> pSpSettings{};
  std::array<FlatEdit*, 4> feSpCSS{};         // 0, 2 Loop; 1, 3 Margin
  std::array<FlatLabel*, 4> lblSpSetting{};
  std::array<FlatComboBox*, 2> cbSpdirection{};
  std::array<::zCommand*, 2> zSet{};
  std::array<ImageControl*, 2> aiGame{};

 signals:
  // Put the picture file on banner strip 0 or 1 of the ad screen.
  void showBannerPicture(int strip, const QString& path);
  // The text colour of the BANNER tab and of the main window's fifth tab (running or idle).
  void rotationColour(qint64 color);
  // Build and show the marquee of a strip / take it down.
  void showSponsor(int strip);
  void closeSponsor(int strip);
  // The strip icons: show or hide the strip, switch its full flag; open the sponsor list.
  void displayClicked(int strip);
  void fullClicked(int strip);
  void sponsorListClicked();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildSettings(int list);
  void showCurrentRow(int list);
  void armTimer(int list);
  int dataRows(int list) const;
  // A row's type: the description stored in the cell's data, shown in the operator's language.
  static void showType(FlexGrid* g, int row, const QString& path, const QString& stored);
  int appendRow(int list);
  void look(::zCommand* b, qint64 color, qint64 back, bool enabled);
  // SavePlaylistBanner, as every change of a list does: a failure is told, and the lists stay
  // unsaved until a save succeeds.
  void saveOrReport();
  bool unsaved_ = false;
};
