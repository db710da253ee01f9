#pragma once
#include <array>

#include "foundation/FormInstance.h"
#include "teams/ListPanel.h"

// The team database: a grid of the stored teams (TBL_TEAM) whose names are typed, added,
// renamed and deleted, and buttons that take the current team as the home or guest side of the
// match or open its player list.
//
// Grid: row 0 heads; column 0 "*" while the row has unsaved edits; 1 the name; 2 the id (hidden,
// empty for a row not saved yet); 3 "is edit" (hidden, "1" while edited).
class frmCP_I_Teams : public ListPanel, public FormInstance<frmCP_I_Teams> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Teams>;

 public:
  enum { colMark = 0, colName = 1, colId = 2, colEdit = 3, colCount = 4 };

  // 3 Set Home Team, 4 Set Visitor Team, 1 Player List (upper row); 5 Add Row, 0 Delete Row,
  // 2 SAVE CHANGES (lower row).
  std::array<zCommand*, 6> l_tab_com{};

  bool RowCheck(int iRow) const;
  // Fills the grid from TBL_TEAM and shows the panel.
  void StartForm();
  void ShowStored() override { StartForm(); }
  // A new team: its id, 0 on failure.
  qint64 Add_Record(const QString& Name);
  // Renames team id: id, or -id on failure.
  qint64 Update_Record(qint64 id, const QString& Name);
  // Deletes team id with its players, all or nothing. False on failure.
  bool Del_Record(qint64 id);
  // Stores the edited rows and tells the operator how many were added, updated and failed.
  void SaveGrid(int x);
  // Takes team id_team as side "H" or "V" after the operator confirmed; true when carried out.
  bool SetTeam(const QString& id_team, const QString& HorV);
  void LoadFormDefaults();

  // Handlers.
  void l_tab_com_Click(int Index);
  void fg_KeyDown(int KeyCode) override;
  void fg_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
  void fg_AfterEdit(int row, int col);
  void lTitle_Click() override {}

 protected:
  void ClosePanel() override;
  void ResizeColumns() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmCP_I_Teams();
  void Form_Load();
  void MarkEdited(int row);
  qint64 RowId(int row) const;
  // A row in the grid's colours; an empty row at the bottom.
  void PaintRow(int row);
  void AppendRow();

  bool m_loading = false;
};
