#pragma once
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "foundation/LangCaption.h"
#include "foundation/interfaces/PlaylistOwner.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"

class zCommand;
class MediaDisplay;
class MediaProbe;

// What tells the two playlist panels apart: the media player panel plays on the media output
// window, the ad panel on the ad screen's media area, each with its own flags, lists and tab.
struct PlaylistParams {
  QString ownerName;                          // the name the display calls back
  std::function<MediaDisplay*()> display;     // the display instance (loaded on demand)
  std::function<void()> showDisplay;          // shows it after a row was started
  bool* runningFlag = nullptr;                // MediaPlaylistRunning / AdPlaylistRunning
  bool* playingFlag = nullptr;                // MediaPlaying / AdMediaPlaying
  int* activePlaylist = nullptr;              // the list shown in the grid
  int* playingPlaylist = nullptr;             // the list whose item plays
  int mainTab = 1;                            // tab of the main window that shows progress
  QString tabCaptionHandle = QStringLiteral("MEDIA PLAYER");
  bool tabRestoredByTimer = true;             // the status timer puts the caption back
  bool startFromCurrentRow = false;           // PlayListStart(iRow) with iRow other than 0
  QString filePrefix = QStringLiteral("i_playlist_");
  qint64 stripColor = 210;                    // top strip, tabs and badges not selected
  bool volumeButtonUpdatesIcon = true;
  // Captions and messages by their language-table key; empty: the program's language table.
  std::function<QString(const char*)> caption;
  // The file of playlist n; empty: filePrefix + n + ".txt" in the program folder.
  std::function<QString(int)> playlistPath;
  int visibleTabs = 8;                        // tabs from this one on are hidden
  QString idleTickText;                       // what the status tick writes into the main tab
                                              // when no row plays; empty: the tab's tag
  std::function<bool()> displayHidden;        // the operator has switched the display off: the
                                              // progress says so ("Display Hidden")
  std::function<void(int)> runChanged;        // a running list started (its number) or ended (-1)
};

// The playlist engine: eight playlists behind tabs, the shown one as rows of the grid fgAds,
// played one row at a time or as a running list that advances by itself and wraps around, with
// the list buttons, the list files and the status column. Row kinds are video 1, picture 2,
// web page 3; a row whose file is missing or whose kind is not recognised is never handed to
// the display.
class PlaylistPanel : public QWidget, public PlaylistOwner {
  Q_OBJECT
 public:
  enum Col { ColNo = 0, ColName = 1, ColType = 2, ColDuration = 3, ColStatus = 4, ColPath = 7 };

  PlaylistPanel(const PlaylistParams& params, QWidget* parent = nullptr);
  ~PlaylistPanel() override;

  // Load steps of the panel (the form calls them from its Form_Load).
  void LoadPanel();
  void LoadFormDefaults();

  // Playback.
  void zCmdPlay_Click();
  bool PlayNext() override;
  bool PlayMediaEnd() override;
  void PlayListStart(int iRow = 0);
  void PlayListEnd();
  void PlayListSelect(int Index);
  void MediaStop4Back() { zCmdControl_Click(1); }
  void zCmdControl_Click(int Index);
  void zCmdExt_Click(int Index);
  void TimerCurrentPosition_Timer();

  // Lists and files.
  void zCmd_Click(int Index);
  void zCommandClearAll_Click();
  // False when the list is full and nothing was added.
  bool InsertMedia(const QString& sMediaPath);
  void DeleteMedia(int row);
  void DeletePlaylist();
  void DeleteAllPlaylists();
  bool SavePlaylist(int iActive);
  // SavePlaylist of the shown list, as every change of a list does: a failure is told, and the
  // list stays unsaved until a save succeeds.
  bool saveShownList();
  // Saves the shown list again when its last save failed: before another list takes the grid
  // (LoadPlaylist) and when the panel closes.
  void SaveIfUnsaved();
  void LoadPlaylist(int iActive);
  void GetPlaylistFilesLineCounts();
  QString PlaylistPath(int n) const;

  // Panel.
  void zCommand_Click(int Index);
  void PlaceRowControls(int oldRow, int oldCol, int newRow, int newCol);
  void MediaYes();
  void MediaNo();
  void ai_vol_Click() { zCmdExt_Click(2); }
  // Switch 0 Aspect Ratio, 1 Loop or 2 Volume On set on or off: its button and the display's
  // value (the remote control's volume comes this way, so the panel shows what the display does).
  void SetSwitch(int Index, bool on);

  // The kind of a grid row (GetMediaType of its name and stored type text).
  int RowKind(int row) const;
  // The rows a playlist holds: PLAYLIST_MAX_FILE_COUNT, but never more than MostRows, which the
  // grid takes in well under half a second (a list of 2,000 rows loads in about 40 ms here).
  static constexpr int MostRows = 2000;
  static int RowsKept();
  // Whether a row can be handed to the display: its file is there to play and its kind is known.
  bool RowPlayable(int row) const;
  // A file that is there to play: it exists and is a file (a FIFO, a device, a socket or a folder
  // in its place is no file: it shows, and is passed over, as a missing one).
  static bool FileThereToPlay(const QString& path);
  // Whether a file of the kind (GetMediaType) can be played: a picture the reader can read, a
  // clip the player can open (asked through probe), any page. It waits for the probe's answer:
  // Add Clip asks it off the GUI thread. cancel, when set, ends the wait with "can play".
  static bool CanPlay(const QString& file, int kind, MediaProbe& probe, const std::atomic_bool* cancel = nullptr);
  // Whether Add Clip is still checking the files chosen: their rows come in when every answer is
  // there, and Add Clip's button is grey until then.
  bool CheckingFiles() const { return check_ != nullptr; }
  // Tests put a check of their own (slow, or scripted) in place of CanPlay; it is called on the
  // checking threads. An empty function: CanPlay again.
  using PlayableCheck = std::function<bool(const QString& file, int kind)>;
  static void setPlayableCheck(PlayableCheck check);

  // Controls, named as the panel's code addresses them.
  QWidget* pMenu = nullptr;
  QWidget* pBottom = nullptr;
  std::array<::zCommand*, 8> zCommand{};  // playlist tabs
  std::array<::zCommand*, 8> zCmdFileCount{};
  ::zCommand* zCommandClearAll = nullptr;
  FlexGrid* fgAds = nullptr;
  QWidget* pControls = nullptr;
  QString pControlsTag;
  ::zCommand* zCmdPlay = nullptr;
  std::array<::zCommand*, 3> zCmdControl{};
  std::array<::zCommand*, 6> zCmd{};
  std::array<::zCommand*, 3> zCmdExt{};
  std::array<ImageControl*, 3> ai_vol{};
  QTimer TimerCurrentPosition;

  int PlayingRow = 0;
  QString CopiedClipPath;
  QString OpenDialogPattern;
  const PlaylistParams& params() const { return params_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  // A language saved: the tabs keep their captions clear of their badges, the rows at their widths.
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent*) override;
  // The ad panel switches its capture off before a row plays.
  virtual void beforePlayRow() {}
  // The ad panel enables its source tabs again when the buttons are restored.
  virtual void afterMediaYes() {}

 private:
  void buildControls();
  void layOut();
  void keepCaptionsClearOfBadges();
  void numberRows();
  void clearRows();
  // An item the display could not show or play: its row is marked and a running list passes
  // it over until the list is started again.
  void noteFailedItem();
  void markUnplayable(int row);
  // A row's status cell: what it shows, and the display's state it stands for (empty for none;
  // "progress:" before the state while it shows the item's progress).
  void setStatus(int row, const QString& shown, const QString& state = QString());
  QString statusState(int row) const;
  bool switchOn(int Index) const;
  void sendSwitch(MediaDisplay* d, int Index) const;
  // The display, given the switches the panel shows whenever it is another instance than before.
  MediaDisplay* display();
  // Tells the operator that clips were refused because the list is full.
  void tellListFull(int refused);
  // Tells the operator the message of key, followed by the files, one a line.
  void tellFiles(const char* key, const QStringList& files);
  // Whether the list a modal question was asked about is still the one shown, with nothing
  // playing: the phone may have started or shown a list while the question was open.
  bool changedMeanwhile(const QString& shownList) const;
  void tellChangedMeanwhile();
  // Add Clip, once the files chosen are checked (see zCmd_Click).
  struct AddClipCheck;
  void checkChosenFiles(const QString& shownList, const QStringList& files);
  void finishAddClip(const std::shared_ptr<AddClipCheck>& check);
  void showAddClipState();
  // Tells the operator, once per state of the file, how many of its lines could not be read.
  void tellDamagedLines(const QString& path, int lines);
  // Tells the operator how many rows of the list file were beyond what a playlist holds.
  void tellRowsLeftOut(const QString& path, int rows);
  // Notes of a load are told once the event loop has the panel again (see addNote).
  void addNote(const QString& note);
  void showPendingNote();
  int appendRow();
  void setBadge(int n, int count);
  void greyButton(::zCommand* b);
  // The main tab's caption, and a progress status in its place.
  void setMainTabText(const QString& text);
  void setMainTabStatus(const QString& text);
  QString mainTabTag() const;
  // The first button reads End Playlist (ends) or Start Playlist; what a click does follows this.
  void showListButton(bool ends);
  bool listButtonEnds_ = false;
  void fgAds_SelChange();
  void fgAds_BeforeEdit(int row, int col, bool& cancel);
  void fgAds_AfterEdit(int row, int col);
  void fgAds_AfterMoveRow();
  QStringList rowCells(int row) const;
  QString savePath(int iActive) const;
  QString text(const char* key) const;
  // A caption by its key (in the player, its fixed English).
  LangCaption::Text caption(const char* key) const;
  // A row's type: the description stored in the cell's data, shown in the operator's language.
  void showType(int row, const QString& path, const QString& stored);
  QString text(const QString& key) const;
  // A state of the display ("Playing") as the operator reads it.
  QString stateText(const QString& state) const;

  PlaylistParams params_;
  QList<QWidget*> bottomBar_;  // the bottom strip's controls, left to right
  QList<int> bottomWidths_;    // and their designed widths
  QSet<QString> unplayable_;  // paths the display could not play in this run
  QSet<QString> damageTold_;  // list files (with their size and time) whose damage was told
  QString pendingNote_;       // notes waiting to be told
  // The file the grid was read from: the grid is written back there, also when the list set
  // or the shown playlist changed underneath it.
  QString loadedPath_;
  bool unsaved_ = false;  // the grid holds changes its last save could not write
  int loads_ = 0;         // counts LoadPlaylist calls (see there)
  QPointer<MediaDisplay> switchedDisplay_;  // the display instance that has the switches' values
  std::shared_ptr<AddClipCheck> check_;     // the files Add Clip is checking, if any
  // The threads that check them: a slow or broken file never holds the GUI thread (the boards
  // are filled from it), and several files are checked at once. As the panel goes, the pool
  // waits for them before the panel's object goes.
  QThreadPool checkers_;
};
