#pragma once
#include <QList>
#include <array>

#include "foundation/FormInstance.h"
#include "teams/ListPanel.h"

class ImageControl;

// The sponsor list: one row per sponsor picture, kept in i_sponsors.txt (SponsorFile) and
// written after every change. The operator adds pictures (several at once), replaces one with
// Browse, deletes one, drags rows into another order and ticks the current sponsor.
//
// Grid: row 0 heads; column 0 the row number; 1 the tick ("-1" current, "0" or "" not); 2 the
// picture path the other panels read; 3 the thumbnail (a box laid over the cell); 4 the full
// path (hidden, the thumbnail's source); 5, 6 hidden and empty.
class frmCP_I_Sponsors : public ListPanel, public FormInstance<frmCP_I_Sponsors> {
  Q_OBJECT
  friend class FormInstance<frmCP_I_Sponsors>;

 public:
  enum { colNumber = 0, colTick = 1, colPath = 2, colView = 3, colFull = 4, colCount = 7 };

  std::array<zCommand*, 2> zCmd{};  // 0 Add Row, 1 Delete Row
  zCommand* cmdBrowse = nullptr;
  QList<QWidget*> p_preview;          // one thumbnail box per data row, in row order
  QList<ImageControl*> ai_preview;

  // Shows the panel (loading the list from the file when it is not loaded) with the focus.
  static void ShowPanel();

  void LoadFormDefaults();
  // Appends a row for the picture at sMediaPath unless the list is full or the file is gone;
  // true when a row was added (and the list saved).
  bool InsertMedia(const QString& sMediaPath);
  // A file that is there but no picture the boards can show: the list does not take it.
  static bool RefusedAsNoPicture(const QString& file);
  // Tells the operator which chosen files the list did not take (nothing for none).
  void TellRefused(const QStringList& files);
  // Thumbnails again for every row, then the list is saved.
  void RePreview();
  // Writes the list to the file. A failure is shown to the operator and leaves the list unsaved:
  // it is written again when the panel closes. True when written.
  bool SaveSponsorList();
  void LoadSponsorList();

  // Makes row the only ticked row (a click on its tick).
  void TickRow(int row);

  // Handlers.
  void zCmd_Click(int Index);
  void cmdBrowse_Click();
  void fg_AfterEdit(int row, int col);
  void fg_AfterMoveRow();
  void fg_AfterRowColChange(int newRow, int newCol);

 protected:
  void ClosePanel() override;
  void ResizeColumns() override;

 private:
  frmCP_I_Sponsors();
  void Form_Load();
  void Form_Unload();
  void Renumber();
  void PlacePreviews();
  void PlaceThumbnails();
  void FrameCurrentCell(int oldRow, int oldCol);
  void UndoHighlights() override;
  void PaintRow(int row);
  int DataRows() const;
  QString ImagePattern() const;

  bool unsaved_ = false;  // the grid holds changes its last save could not write
};
