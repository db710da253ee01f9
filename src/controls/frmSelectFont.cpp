/*
 * Fills a one-column grid with the font families of the machine and lets the user try them on a
 * sample label. The label's font is the picker's record of the choice: a change of the current
 * cell sets the label's family, and OK or a double click hands that family to
 * writeGridCellAndClose. ShowColor4FlexGrid searches the rows that Form_Load filled, so it needs
 * the loaded form, and ShowModal follows it.
 */
#include "controls/frmSelectFont.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>

#include "controls/DialogHost.h"
#include "controls/zCommand.h"
#include "foundation/modFonts.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"

namespace modFontLoad {

QString FamilyName(const QString& reported) {
  // Anchored at the end, so just a closing bracket group goes, with the blanks before it; a
  // bracket inside a name, as in "A [b] C", stays.
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  return QString(reported).remove(foundry);
}

bool NameReadableInOwnFace(const QString& family) {
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  // Both tests are needed: a family that reports Latin and Symbol together counts as unreadable.
  return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

void FillFontGrid(FlexGrid* grid) {
  grid->setRows(0);
  QSet<QString> listed;
  for (const QString& reported : QFontDatabase::families()) {
    const QString family = FamilyName(reported);
    // Families that differ only in their foundry shrink to one name, so "X [a]" and "X [b]" give
    // one row, and the first one reported decides its face.
    if (family.isEmpty() || listed.contains(family)) continue;
    listed.insert(family);
    const int row = grid->Rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, 0, family);
    if (NameReadableInOwnFace(reported)) grid->setCellFontName(row, 0, family);
  }
}

}  // namespace modFontLoad

frmSelectFont::frmSelectFont() : PickerDialog("Select Font", 460, 300) {
  setObjectName("frmSelectFont");

  fgf = new FlexGrid(this);
  fgf->setGeometry(8, 40, 200, 250);
  fgf->setFixedRows(0);
  fgf->setFixedCols(0);
  fgf->setCols(1);
  fgf->setShowGrid(false);
  fgf->setColumnWidth(0, 180);
  fgf->setStyleSheet("QTableWidget { background: rgb(64,64,64); color: white; border: none; }"
                     "QTableWidget::item:selected { background: rgb(34,139,34); color: white; }");

  lSample = new FlatLabel("0 1 2 3 4 5 6 7 8 9 - The quick brown fox jumps over the lazy dog", this);
  lSample->setGeometry(225, 40, 219, 217);
  lSample->setAlignment(Qt::AlignCenter);
  lSample->setWordWrap(true);

  Cmd0 = zCommand::place(this, {216, 265, 114, 25}, Palette::CancelRed);
  Cmd1 = zCommand::place(this, {337, 265, 114, 25}, Palette::TabGreen);

  connect(Cmd0, &zCommand::Click, this, [this] { Cmd_Click(0); });
  connect(Cmd1, &zCommand::Click, this, [this] { Cmd_Click(1); });
  connect(fgf, &FlexGrid::AfterRowColChange, this,
          [this](int, int, int newRow, int newCol) { fgf_AfterRowColChange(newRow, newCol); });
  connect(fgf, &FlexGrid::DblClick, this, [this] { Cmd_Click(1); });
}

void frmSelectFont::Form_Load() {
  modFonts::ApplyFormFont(this);
  QFont sample = lSample->font();
  // Set after the form font, which goes to every widget of the form, so that the sample keeps its
  // 24 points.
  sample.setPointSize(24);
  lSample->setFont(sample);
  Cmd0->setText(DialogHost::caption("Cancel"));
  Cmd1->setText(DialogHost::caption("OK"));
  modFontLoad::FillFontGrid(fgf);
  // The list opens on its first row; that is no change of the current cell.
  const QSignalBlocker quiet(fgf);
  if (fgf->Rows() > 0) fgf->setCurrentCell(0, 0);
}

void frmSelectFont::ShowModal() {
  get()->execOverMainWindow();
  unload();
}

void frmSelectFont::ShowColor4FlexGrid(FlexGrid* grid, int row, int col, const QString& sFont) {
  keepGridCell(grid, row, col);
  // A font name that no row holds leaves the list on its first row.
  fgf->setRow(0);
  for (int r = 0; r < fgf->Rows(); ++r)
    if (fgf->TextMatrix(r, 0) == sFont) {
      fgf->setRow(r);
      fgf->setTopRow(r);
      break;
    }
}

void frmSelectFont::fgf_AfterRowColChange(int newRow, int newCol) {
  // A negative index means that no cell is current, so there is no family to read.
  if (newRow < 0 || newCol < 0) return;
  QFont f = lSample->font();
  // Working on a copy of the label's font changes the family alone and keeps the sample's size.
  f.setFamily(fgf->TextMatrix(newRow, newCol));
  lSample->setFont(f);
}

void frmSelectFont::Cmd_Click(int index) {
  if (index == 1) writeGridCellAndClose(lSample->font().family());
  else done(QDialog::Rejected);
}
