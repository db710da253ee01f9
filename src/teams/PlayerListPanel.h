#pragma once
#include <QList>
#include <QString>
#include <array>

#include "teams/ListPanel.h"

class QFrame;

// One row of a player list as its store keeps it.
struct PlayerListRow {
  QString section;    // "P" players, "S" substitutes, "O" other players, "T" trainer
  QString bnum;       // shirt number as typed
  QString nme;        // name as typed
  QString imgEvents;  // picture of the goal, card and substitution boards
  QString imgShow;    // picture of the player picture show
  QString id;         // the stored row's id, as loaded ("" for a new row)
  bool operator==(const PlayerListRow&) const = default;
};

// The player-list panel: a grid of players in four sections (players, substitutes, other
// players, trainer) with shirt number, name and two pictures, edited in place and saved as a
// whole. Which rows it shows and where it saves them is the store of the derived panel (the
// match player list of one side, the players of a stored team).
//
// Grid: row 0 heads; column 0 the row kind ("P", "S", "O", "T" on the section rows, "N" on the
// trainer row, which is always the last row, empty on a player row); 1 shirt number; 2 name (the
// caption on a section row); 3 event picture; 4 show picture; 5 id (hidden); 6 "is edit" (hidden).
class PlayerListPanel : public ListPanel {
  Q_OBJECT
 public:
  // Grid columns.
  enum { colKind = 0, colNum = 1, colName = 2, colEvents = 3, colShow = 4, colId = 5, colEdit = 6, colCount = 7 };

  // Controls, named as the panel names them (the frame's are ListPanel's).
  std::array<zCommand*, 5> zCmd{};  // 4 Add Row, 0 Delete Row, 1 Delete All, 3 Save to Teams, 2 SAVE CHANGES
  zCommand* cmdBrowse = nullptr;
  QWidget* pThumb = nullptr;
  QFrame* ShapeThumb = nullptr;
  ImageControl* aiThumb = nullptr;

  // The section rows of the grid.
  int iRowP = 1, iRowS = 2, iRowO = 3, iRowT = 4;

  // Fills the grid from the store: the empty section layout, then every stored row in its section.
  void GetData();
  void ShowStored() override { GetData(); }
  // Replaces the stored list by the grid's rows (rows without a name are left out), all or
  // nothing; tells the operator how it went. ic has no effect. True when saved.
  bool SaveGrid(int ic);
  // The Add Row operation: an empty row at the end of the current row's section (none in the
  // trainer section), then the section captions and the edit colours are painted again. The
  // current cell stays; returns the new row, or -1 when none was added.
  int AddRow();
  // The rows the save would write, top to bottom.
  QList<PlayerListRow> GridRows() const;
  // Takes the rows that carry "P", "S", "O" and "T" as the section rows again.
  void FindSectionRows();

  // Runs on every change of the current cell: picture marks, head highlight, focus frame, the
  // Browse button and the thumbnail of a picture cell.
  void MarkCurrentCell(int oldRow, int oldCol, int newRow, int newCol);
  void LoadFormDefaults();

  // Handlers.
  virtual void zCmd_Click(int Index);
  void cmdBrowse_Click();
  void aiThumb_Click();
  void fg_KeyDown(int KeyCode) override;
  void fg_BeforeEdit(int row, int col, bool& cancel);
  void fg_BeforeMouseDown(int button, int shift, int x, int y, bool& cancel);
  void fg_BeforeMoveRow(int row, int& position);
  void fg_LostFocus() override;
  void fg_BeforeScroll();
  void fg_AfterScroll();

  // True for the kind texts of section rows ("P", "S", "O", "T").
  static bool isSectionKind(const QString& kind);

 protected:
  explicit PlayerListPanel(QWidget* parent);
  void Form_Load();
  // For a list without Delete All and Save to Teams: both buttons go (zCmd 1 and 3 null).
  void DropListCommands();

  // The store. ReadRows gives the stored rows in list order; WriteRows replaces them all or
  // nothing. Both false on failure, leaving the error in Err.
  virtual bool ReadRows(QList<PlayerListRow>& rows) = 0;
  virtual bool WriteRows(const QList<PlayerListRow>& rows) = 0;
  // Delete All and Save to Teams; the base does nothing.
  virtual void DeleteAll() {}
  virtual void SaveToTeams() {}
  // The message after a good save.
  virtual QString SavedMessage() const;

  void ResizeColumns() override;
  void UndoHighlights() override;

 private:
  void MarkPictureCells(int row);
  void PaintEditColours();
  void PaintCaptionText();
  void WriteSectionCaptions();
  void InsertRowAt(int at);
  void HideBrowseAndThumb();
};
