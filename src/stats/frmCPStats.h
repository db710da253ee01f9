#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "boards/pages/PageInputs.h"
#include "foundation/FormInstance.h"
#include "foundation/interfaces/IStats.h"
#include "stats/modFGDragDrop.h"

class FlexGrid;
class ImageControl;
class PictureBox;
class QLabel;
class zCommand;

// The panel of the STATS tab: four lists on four tabs of its own, each kept in its list file
// and put on the stadium screen by its SHOW button.
//   EVENTS   fgEvents   the match events (home text and minute, icon, guest minute and text)
//   STATS    fgStats    the match statistics (home value, name, guest value)
//   RESULTS  fgResults  the results of the matchday, with the teams' logos
//   TABLE    fgTable    the league table, with the teams' logos
// The events and statistics lists are saved whenever they change, so that a crash in the
// middle of a match keeps every event; the results and the table are saved by SAVE. A save
// that fails is reported and leaves the previous file as it was.
// The logos come from a strip of logo pictures under the results and table grids: the
// operator drags a logo onto a logo cell of a grid. The list boards read the four grids
// through PageInputs::StatsGrids.
class frmCPStats : public QWidget, public FormInstance<frmCPStats>, public PageInputs::StatsGrids {
  Q_OBJECT
  friend class FormInstance<frmCPStats>;

 public:
  // Shows the panel in front in the main window's client area and gives it the focus.
  void ShowPanel();

  // Public members.
  void LoadFormDefaults();
  void LoadEvents();
  void LoadStats();
  // Writes the events and the statistics file; false when either could not be written.
  bool SaveEvents();
  void InsertLogos(const QString& sMediaPath);
  void ResizeScroll();
  void LoadMatches();
  void LoadTable();
  static bool IsOdd(int iNum) { return iNum % 2 != 0; }

  // The events list as the event panels use it.
  bool LastMatchEvent(MatchEvent* row) const;
  bool AddMatchEvent(const MatchEvent& row);

  // PageInputs::StatsGrids: the grids as the list boards read them.
  PageInputs::Grid Events() const override;
  PageInputs::Grid Stats() const override;
  PageInputs::Grid Results() const override;
  PageInputs::Grid Table() const override;

  // Handlers, named control and event.
  void zTab_Click(int Index);
  void zCmd_Click(int Index);
  void zSts_Click(int Index);
  void zMtc_Click(int Index);
  void cmd_event_img_Click();
  void ai_events_Click(int Index);
  void ai_button_Click(int Index);
  void fgEvents_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
  void fgStats_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
  void fgResults_AfterEdit(int row, int col);
  void fgTable_AfterEdit(int row, int col);
  // Key down on the results or table grid (46 Delete; shift 1 Shift, 2 Ctrl, 4 Alt).
  void fgResults_KeyDown(int keyCode, int shift);
  void fgTable_KeyDown(int keyCode, int shift);
  void fgTable_Click();
  void RefreshResultsOverlays();
  void RefreshTableOverlays();
  // Clears a logo overlay and its row's hidden path cell (a right press on it).
  void ClearOverlay(FlexGrid* grid, int k);
  // Drops a logo (picture and path) on overlay k of a grid, as a drag ending over it does.
  void DropOnOverlay(FlexGrid* grid, int k, const QPixmap& picture, const QString& path);
  // Removes strip logo k (a press of another button than the left on it).
  void RemoveLogo(int k);

  // The row, column and hidden path column of overlay k of a grid.
  struct OverlayCell {
    int row = 0, col = 0, pathCol = 0;
  };
  OverlayCell overlayCell(const FlexGrid* grid, int k) const;
  // The grid that the RESULTS / TABLE frame shows.
  FlexGrid* visibleMatchGrid() const;
  // The overlay boxes and images of a grid (index 0 the hidden template).
  std::vector<QWidget*>& overlayBoxes(const FlexGrid* grid);
  std::vector<ImageControl*>& overlayImages(const FlexGrid* grid);

  // Starts a drag of a grid row's text to other programs; tests replace it.
  std::function<void(FlexGrid* grid, const QString& text)> startTextDrag;

  // Controls, named and indexed as the panel names them.
  PictureBox* pTab = nullptr;
  std::array<zCommand*, 4> zTab{};
  std::array<PictureBox*, 3> pFrame{};
  FlexGrid* fgEvents = nullptr;
  FlexGrid* fgStats = nullptr;
  FlexGrid* fgResults = nullptr;
  FlexGrid* fgTable = nullptr;
  PictureBox* pBottom = nullptr;
  PictureBox* pBottom_1 = nullptr;
  PictureBox* pBottom_2 = nullptr;
  std::array<zCommand*, 5> zCmd{};
  std::array<zCommand*, 3> zSts{};
  std::array<zCommand*, 5> zMtc{};
  std::array<ImageControl*, 8> img_events{};
  zCommand* cmd_event_img = nullptr;
  PictureBox* pic_events_img = nullptr;
  std::array<ImageControl*, 9> ai_events{};
  PictureBox* pLogos = nullptr;
  PictureBox* pIL = nullptr;
  std::array<ImageControl*, 2> ai_button{};
  std::vector<ImageControl*> ai_tl;  // 0: the hidden template
  PictureBox* pScroll = nullptr;
  std::vector<QWidget*> pLg, pLp;    // overlay boxes of the results / table grid
  std::vector<ImageControl*> ai_tld, ai_tlp;
  std::array<QWidget*, 4> pFrResults{};  // top, bottom, left, right
  std::array<QWidget*, 4> pFrTable{};

  QString LogoFileFilter;
  double ScrollGrabX = 0;
  double ScrollRatio = 0;
  // The last save of the events and statistics lists failed (reported once until one succeeds).
  bool SaveFailed() const { return m_SaveFailed; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent*) override {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmCPStats();
  void Form_Load();
  void Form_Unload();

  void buildTabs();
  void buildEventsFrame();
  void buildStatsFrame();
  void buildMatchesFrame();
  void setupGrid(FlexGrid* grid, const std::vector<int>& widths, const std::vector<int>& aligns, int firstHidden);
  void resizeRows(FlexGrid* grid, int rows);
  void prepareRow(FlexGrid* grid, int row);
  void appendEventRow();
  void setEventIcon(int row, int code);
  void layoutFrame2();
  void createOverlays(FlexGrid* grid);
  enum class Placing { TabSelected, Resized, Scrolled };
  void placeOverlays(FlexGrid* grid, Placing occasion);
  void placeCellFrame(FlexGrid* grid, int row, int col);
  void ClearRow(FlexGrid* grid, int row);
  void markSaveGreen();
  void updatePlayedTip();
  void copyPlayed();
  void saveListsNow();
  void commitOpenEdits();
  bool reportIfFailed(bool ok, const QString& file);
  ImageControl* newStripLogo();
  void lineUpStrip(int firstLeft);
  void beginLogoDrag(ImageControl* source);
  void endLogoDrag(const QPoint& globalPos);
  QWidget* overlayAt(const QPoint& globalPos, FlexGrid** grid, int* k) const;
  void armTwoClick(zCommand* button);
  static void disarmTwoClick(zCommand* button);
  static bool isArmed(const zCommand* button);
  void showListBoard(const QString& kind);
  PageInputs::Grid gridOf(const FlexGrid* grid, int dataCol) const;

  std::vector<int> m_EventAligns, m_StatsAligns, m_ResultAligns, m_TableAligns;
  modFGDragDrop::DragStartDetector m_Detector;
  bool m_SaveFailed = false;
  QStringList m_UnsavedLists;  // the files the last SaveEvents could not write
  // The events or statistics file was not loaded (it holds no list and could not be set aside,
  // or far too many rows): it stays as it is while its grid is empty; the first rows the
  // operator adds replace a list that is too long.
  bool m_EventsKept = false, m_StatsKept = false;
  // Reads one of the two lists, at most StatsLists::kMaxListRows rows; a longer file is refused
  // with a message and gives no rows. kept: whether the file stays as it is.
  QList<QStringList> readList(const QString& path, QList<QStringList> (*read)(const QString&, int, bool*), bool* kept);
  // A logo drag in progress: its source picture and the icon that follows the pointer.
  QPointer<ImageControl> m_DragSource;
  bool m_Dragging = false;
  QLabel* m_DragIcon = nullptr;
  QPointer<QWidget> m_Highlight;
  QWidget* m_TableHeader = nullptr;  // the viewport of the table's header row
};
