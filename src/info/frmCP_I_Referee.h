#pragma once
#include "foundation/LangCaption.h"
#include <array>

#include "foundation/FormInstance.h"
#include "teams/ListPanel.h"

// The referee list: the names of the match officials in a one-column grid, kept in TBL_REFEREE
// only when SAVE CHANGES is pressed (Delete All empties the table at once). The first row is the
// referee, every further row an assistant; rows are reordered by dragging their first column.
//
// Grid: row 0 heads; column 0 the row's head cell; 1 the name; 2 the row's id as loaded
// (hidden); 3 "is edit" (hidden).
class frmCP_I_Referee : public ListPanel, public FormInstance<frmCP_I_Referee> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Referee>;

 public:
  enum { colHead = 0, colName = 1, colId = 2, colEdit = 3, colCount = 4 };

  // 3 Add Row, 0 Delete Row, 1 Delete All, 2 SAVE CHANGES
  std::array<zCommand*, 4> zCmd{};

  // team becomes the title; id and status have no effect. Shows the panel and reloads the list.
  void StartForm(const QString& id, const LangCaption::Text& title, int status);
  // True when row iRow has a name (spaces count as text).
  bool RowCheck(int iRow) const;
  // Fills the grid from the table; an empty table gives one empty row to type into.
  void GetData();
  void ShowStored() override { GetData(); }
  // Replaces the stored list by the grid's names (rows of spaces only are left out), all or
  // nothing; tells the operator how it went. True when saved.
  bool SaveGrid();
  // The names the save would write, top to bottom.
  QStringList GridNames() const;
  void LoadFormDefaults();

  void zCmd_Click(int Index);
  void fg_KeyDown(int KeyCode) override;

 protected:
  void ClosePanel() override;
  void ResizeColumns() override;

 private:
  frmCP_I_Referee();
  void Form_Load();
  void AddRow();
  void DeleteRow();
  void DeleteAll();
};
