/*
 * Edits the text lines of the six VAR decisions and the CSS declarations of each line, and opens
 * the board. GetVar fills the left grid for a decision, and GetVARCSS fills the right grid for the
 * current line. Edits go to VarStore at once, without a save step; when a write fails the operator
 * is told and the stored values are read back where possible. Hidden id columns tie grid rows to
 * stored records, and m_filling silences the row handlers while code changes the grids.
 * PlaceEditingAids keeps the property box, the picker button and the delete button in step with
 * the current declaration.
 */
#include "info/frmCP_I_VAR.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "boards/windows/frmBoardHTML.h"
#include "controls/frmSelectColor.h"
#include "controls/frmSelectFont.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/SponsorFile.h"
#include "foundation/clsIniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "info/VarStore.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/Twips.h"

namespace {

using Twips::kTwips;  // twips per pixel
constexpr int kRowTwips = 375;
// A decision's icon and name, and the room between the goal's three and the penalty's.
constexpr int kDecisionWidth = 84;
constexpr int kDecisionGap = 5;

// The kinds' icons: a flag for the goal decisions, a shield for the penalty decisions; outline
// while checking, red for no, green for yes.
QPixmap kindIcon(int index) {
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // Index 4, for example, gives tone 1 and is not below 3, so it becomes the red shield with a
  // cross.
  const int tone = index % 3;  // 0 checking, 1 no, 2 yes
  const QColor fill = tone == 1 ? QColor(220, 30, 30) : tone == 2 ? QColor(30, 170, 60) : Qt::transparent;
  p.setPen(QPen(Qt::white, 1.2));
  p.setBrush(fill);
  if (index < 3) {
    p.drawLine(QPointF(3, 1.5), QPointF(3, 15));
    p.drawRect(QRectF(3, 2, 10, 7));
  } else {
    QPainterPath shield;
    // The outline mirrors itself around x 8, the middle of the picture.
    shield.moveTo(8, 1.5);
    shield.lineTo(14, 3.5);
    shield.cubicTo(14, 10, 11, 13, 8, 15);
    shield.cubicTo(5, 13, 2, 10, 2, 3.5);
    shield.closeSubpath();
    p.drawPath(shield);
    // The mark is drawn with a thicker pen than the outline. A decision still being checked gets
    // no mark.
    p.setPen(QPen(Qt::white, 1.6));
    if (tone == 1) {
      p.drawLine(QPointF(5.5, 5), QPointF(10.5, 10));
      p.drawLine(QPointF(10.5, 5), QPointF(5.5, 10));
    } else if (tone == 2) {
      p.drawLine(QPointF(5, 8), QPointF(7.5, 10.5));
      p.drawLine(QPointF(7.5, 10.5), QPointF(11.5, 5));
    }
  }
  return pix;
}

// Position and size are given in twips and divided down to whole pixels, while the decision row in
// the constructor reckons partly in pixels.
zCommand* button(QWidget* parent, int left, int top, int width, int height, qint64 text, qint64 face) {
  auto* b = new zCommand(parent);
  b->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
  b->setColor(text);
  b->setBackColor(face);
  return b;
}

FlexGrid* grid(QWidget* parent, int left, int top, int width, int height, int cols, const char* textColour) {
  auto* g = new FlexGrid(parent);
  g->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
  g->setCols(cols);
  // No fixed rows or columns and no head: row 0 is the first record, so grid rows and list
  // positions are equal.
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setRows(0);
  g->setEditable(true);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setStyleSheet(QStringLiteral("QTableWidget{background-color:#404040; color:%1; gridline-color:#4b4b4b;}")
                       .arg(QLatin1String(textColour)));
  return g;
}

}  // namespace

frmCP_I_VAR::frmCP_I_VAR()
    : InfoPanelFrame(MDIMain::get()->ClientArea(), QStringLiteral("BOARD_VAR"), 2, Sponsors::Preview) {
  setObjectName(QStringLiteral("frmCP_I_VAR"));
  // The six decisions in a row, the goal's three then the penalty's, each its icon over its name.
  for (int i = 0; i < 6; ++i) {
    // Decision 2 starts at 8 + 168 = 176 and ends at 260; decision 3 starts at 8 + 252 + 5 = 265,
    // which leaves the gap between the two groups.
    const int left = 8 + i * kDecisionWidth + (i < 3 ? 0 : kDecisionGap);
    auto* box = new QWidget(pWork);
    // The icon's 16 pixels with a border pixel on either side.
    const int boxSide = 240 / kTwips + 2;
    box->setGeometry(left + (kDecisionWidth - boxSide) / 2, 120 / kTwips, boxSide, boxSide);
    box->setStyleSheet(QStringLiteral("border:1px solid #808080;"));
    aiVAR[i] = new ImageControl(box);
    aiVAR[i]->setObjectName(QStringLiteral("aiVAR%1").arg(i));
    aiVAR[i]->setPicture(kindIcon(i));
    aiVAR[i]->setGeometry(1, 1, 16, 16);
    connect(aiVAR[i], &ImageControl::Click, this, [this, i] { GetVar(i); });
    zVAR[i] = new zCommand(pWork);
    zVAR[i]->setObjectName(QStringLiteral("zVAR%1").arg(i));
    // bottom() is the last row inside the box, so the name starts one below it and reaches down to
    // the 600-twip line where the captions begin.
    zVAR[i]->setGeometry(left + 1, box->geometry().bottom() + 1, kDecisionWidth - 2, 600 / kTwips - box->geometry().bottom() - 1);
    zVAR[i]->setBackColor(Palette::PanelGrey);
    zVAR[i]->setColor(Palette::White);
    connect(zVAR[i], &zCommand::Click, this, [this, i] { GetVar(i); });
  }
  for (int i = 0; i < 2; ++i) {
    lbl_cap[i] = new QLabel(pWork);
    lbl_cap[i]->setGeometry((i == 0 ? 240 : 3690) / kTwips, 600 / kTwips, 1815 / kTwips, kRowTwips / kTwips);
    lbl_cap[i]->setStyleSheet(QStringLiteral("color:white;"));
  }
  fgv = grid(pWork, 240, 960, 3345, 2655, 4, "#00FFFF");
  fgv->setObjectName(QStringLiteral("fgv"));
  fgv->setColWidth(0, 3345 - 60);
  // Column 1 holds the id of the line; the methods read it from there to know which record a row
  // stands for.
  for (int c = 1; c < 4; ++c) fgv->setColHidden(c, true);
  fgc = grid(pWork, 3690, 960, 3735, 2655, 3, "white");
  fgc->setLayoutDirection(Qt::LeftToRight);  // CSS reads left to right in every language
  fgc->setObjectName(QStringLiteral("fgc"));
  fgc->setColWidth(0, 1755);
  fgc->setColWidth(1, 3735 - 1755 - 60);
  // Column 0 is the property, 1 the value and 2 the id of the declaration, hidden.
  fgc->setColHidden(2, true);

  // A child of the viewport, not of the grid, so the rectangles from visualRect can be used as its
  // position unchanged.
  cbCSS = new FlatComboBox(fgc->viewport());
  cbCSS->setObjectName(QStringLiteral("cbCSS"));
  cbCSS->setEditable(true);
  LangCaption::setToolTip(cbCSS, {"Press Enter Key in ComboBox"});
  cbCSS->hide();
  // activated follows the operator's choice and not a text set by code, so PlaceEditingAids can
  // fill the box without storing anything.
  connect(cbCSS, QOverload<int>::of(&QComboBox::activated), this, [this] { cbCSS_Confirm(); });
  zCmdSelectCSS = button(fgc->viewport(), 0, 0, 360, 360, 65535, 16711680);
  zCmdSelectCSS->setText(QStringLiteral("..."));
  zCmdSelectCSS->hide();
  connect(zCmdSelectCSS, &zCommand::Click, this, [this] { zCmdSelectCSS_Click(); });

  zCmdCSS[0] = button(pWork, 7530, 960, 270, 255, Palette::Green, 0);
  zCmdCSS[0]->setText(QStringLiteral("+"));
  zCmdCSS[1] = button(pWork, 7530, 1260, 270, 255, Palette::Red, 0);  // the darker red does not read on black
  zCmdCSS[1]->setText(QStringLiteral("-"));
  // The Tag repeats m_armed as text: "0" at rest, "1" when the next press deletes.
  zCmdCSS[1]->Tag = QStringLiteral("0");
  for (int i = 0; i < 2; ++i) {
    QFont f = zCmdCSS[i]->Font();
    f.setBold(true);
    zCmdCSS[i]->setFont(f);
    connect(zCmdCSS[i], &zCommand::Click, this, [this, i] { zCmdCSS_Click(i); });
  }
  zCmdShow = button(pWork, 960, 4740, 1335, 375, 16711680, 16776960);
  zCmdShow->setObjectName(QStringLiteral("zCmd0"));
  connect(zCmdShow, &zCommand::Click, this, [this] { zCmdShow_Click(); });
  zCmdAct = button(pWork, 4800, 4740, 2190, 375, 65280, 0);
  zCmdAct->setObjectName(QStringLiteral("zCmdAct0"));
  connect(zCmdAct, &zCommand::Click, this, [this] { zCmdAct_Click(); });

  // The board logo and the sponsor picture, between SHOW and the reset button.
  aiPreview[0]->setGeometry(160, 4650 / kTwips, 56, 32);
  ai_windows[0]->setGeometry(218, 4650 / kTwips, 16, 16);
  aiPreview[1]->setGeometry(240, 4650 / kTwips, 56, 32);
  ai_windows[1]->setGeometry(298, 4650 / kTwips, 16, 16);

  connect(fgv, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
    // Skips moves within a row, which keep the same line, and the changes made while GetVar fills
    // the grid, when the id cell may not be set yet.
    if (m_filling || newRow == oldRow || newRow < 0) return;
    GetVARCSS(fgv->TextMatrix(newRow, 1).toLongLong());
  });
  connect(fgv, &FlexGrid::AfterEdit, this, [this](int row, int) { fgv_AfterEdit(row); });
  connect(fgc, &FlexGrid::AfterRowColChange, this, [this] { fgc_RowColChange(); });
  connect(fgc, &FlexGrid::AfterEdit, this, [this](int row, int) { fgc_AfterEdit(row); });

}

frmCP_I_VAR::~frmCP_I_VAR() = default;

void frmCP_I_VAR::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  lTitle->setText(QStringLiteral("V.A.R."));
  LoadFormDefaults();
  // Opens on the first decision, after LoadFormDefaults has filled the property list and set the
  // fonts.
  GetVar(0);
  LoadBackgroundChoice();
  const QString logo = ReadSetting(QStringLiteral("LOGO_PATH"));
  // The path is kept even if its file cannot be found, so that StoreLogoPath does not wipe the
  // choice.
  aiPreview[0]->Tag = logo;
  if (!logo.isEmpty() && clsIniFile::FileExists(logo, false)) aiPreview[0]->LoadImage(logo);
}

void frmCP_I_VAR::Form_Unload() {
  hide();
  StoreLogoPath();
}

void frmCP_I_VAR::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ApplySharedDefaults();
  QFont small = font();
  if (small.pointSizeF() > 3) small.setPointSizeF(small.pointSizeF() - 2);
  for (QLabel* l : lbl_cap) l->setFont(small);
  QFont combo = font();
  if (combo.pointSizeF() > 2) combo.setPointSizeF(combo.pointSizeF() - 1);
  cbCSS->setFont(combo);
  LangCaption::setText(zCmdShow, {"SHOW"});
  LangCaption::setText(zCmdAct, {"Set Factory Reset"});
  LangCaption::setText(lbl_cap[0], {"Description"});
  LangCaption::setText(lbl_cap[1], {"Style"});
  // Each decision by its name, and what the board says for it.
  for (int i = 0; i < 6; ++i) {
    zVAR[i]->setFont(small);
    LangCaption::setText(zVAR[i], {QStringLiteral("VAR Button ") + VarStore::handleOf(i)});
    LangCaption::setToolTip(zVAR[i], {QStringLiteral("VAR Tip ") + VarStore::handleOf(i)});
    LangCaption::setToolTip(aiVAR[i], {QStringLiteral("VAR Tip ") + VarStore::handleOf(i)});
  }
  // Emptied first, so that running the defaults again does not double the entries. If the query
  // fails the list stays empty, but the box still takes typed names.
  cbCSS->clear();
  db::Recordset rs;
  if (rs.open(QStringLiteral("SELECT * FROM TBL_PAGE_CSS ORDER BY val")))
    for (; !rs.eof(); rs.moveNext()) cbCSS->addItem(rs.text("val"));
}

void frmCP_I_VAR::StartForm() {
  LoadDefaultSponsorImages();
  show();
  raise();
}

void frmCP_I_VAR::LoadDefaultSponsorImages() {
  // With no current sponsor in the list, the preview keeps what it showed.
  const QString current = SponsorFile::Ticked();
  if (current.isEmpty()) return;
  ShowPreview(aiPreview[sponsorPreview()], current);
  modMain::CurrentSponsorImage = current;
}

// The previews carry their file paths in Tag; the board reads them from there, whether or not a
// picture could be loaded.
QString frmCP_I_VAR::LogoPath() const { return aiPreview[0]->Tag; }
QString frmCP_I_VAR::SponsorPath() const { return aiPreview[1]->Tag; }

void frmCP_I_VAR::ReportFailure() { modDatabase::ShowFailure(); }

// ---- lines ----

bool frmCP_I_VAR::GetVar(int index) {
  const QString handle = VarStore::handleOf(index);
  // A decision without a handle changes nothing on the panel.
  if (handle.isEmpty()) return false;
  QList<VarStore::Line> lines;
  Err::clear();
  const bool ok = VarStore::Lines(handle, lines);
  // Kept for fgv_AfterEdit, which reads the same decision's lines again after a refused edit.
  m_handle = handle;
  m_filling = true;
  // Going through zero rows removes the old cells and ids before the new rows are made.
  fgv->setRows(0);
  fgv->setRows(int(lines.size()));
  for (int r = 0; r < lines.size(); ++r) {
    showLine(r, lines[r].txt);
    fgv->setTextMatrix(r, 1, QString::number(lines[r].id));
    fgv->setRowHeightTwips(r, kRowTwips);
  }
  m_filling = false;
  if (!ok) {
    ReportFailure();
    return false;
  }
  if (lines.isEmpty()) {
    // With no lines there is no line to own declarations: the id goes to 0, the right grid is
    // emptied and the editing aids are hidden.
    m_lineId = 0;
    fgc->setRows(0);
    PlaceEditingAids();
    return true;
  }
  fgv->setCurrentCell(0, 0);
  // Called directly as well, because setting the current cell raises no change when that cell was
  // current already; it also gives the result to return.
  const bool css = GetVARCSS(lines[0].id);
  fgv->setFocus();
  return css;
}

void frmCP_I_VAR::fgv_AfterEdit(int row) {
  if (row < 0 || row >= fgv->Rows()) return;
  Err::clear();
  // A stored edit needs nothing more, as the cell already shows the typed text.
  if (VarStore::StoreLine(fgv->TextMatrix(row, 1).toLongLong(), fgv->TextMatrix(row, 0))) return;
  ReportFailure();
  // The line shows what is stored, not a text that was never kept.
  QList<VarStore::Line> lines;
  // If the lines cannot be read either, the typed text stays in the cell.
  if (!VarStore::Lines(m_handle, lines)) return;
  for (const VarStore::Line& line : lines)
    if (line.id == fgv->TextMatrix(row, 1).toLongLong()) showLine(row, line.txt);
}

void frmCP_I_VAR::showLine(int row, const QString& stored) {
  // A shipped line reads in the language in use and follows the next one; a typed one as typed.
  const LangCaption::Text shipped = modDatabase::VarLineCaption(stored);
  // Needs both a known key and a text for it in the current language; if either is missing, the
  // line is shown from its stored form.
  if (!shipped.key.isEmpty() && !modDatabase::LangText(shipped.key).isEmpty()) LangCaption::setCell(fgv, row, 0, shipped);
  else fgv->setTextMatrix(row, 0, VarStore::displayText(stored));
}

// ---- declarations ----

bool frmCP_I_VAR::GetVARCSS(qint64 lineId) {
  // Remembered because cbCSS_Confirm adds declarations to this line and ShowStoredDeclaration
  // reads them again by it.
  m_lineId = lineId;
  QList<VarStore::Declaration> rows;
  Err::clear();
  const bool ok = VarStore::Declarations(lineId, rows);
  // While set, fgc_RowColChange does nothing, so the aids are placed once, after the rows are
  // complete.
  m_filling = true;
  fgc->setRows(0);
  fgc->setRows(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    fgc->setTextMatrix(r, 0, rows[r].nme);
    fgc->setTextMatrix(r, 1, rows[r].data);
    fgc->setTextMatrix(r, 2, QString::number(rows[r].id));
    fgc->setRowHeightTwips(r, kRowTwips);
  }
  m_filling = false;
  PlaceEditingAids();
  if (!ok) ReportFailure();
  return ok;
}

// Deleting a declaration takes two presses. This returns to the state before the first one; flag,
// Tag and colours change together so the button shows what its next press does.
void frmCP_I_VAR::Disarm() {
  m_armed = false;
  zCmdCSS[1]->Tag = QStringLiteral("0");
  zCmdCSS[1]->setColor(Palette::Red);
  zCmdCSS[1]->setBackColor(0);
}

void frmCP_I_VAR::PlaceEditingAids() {
  // Everything is hidden and disarmed before the row is looked at, so an empty grid ends with no
  // aid in view. Disarming here also means that moving to another row between two presses cannot
  // delete the wrong one.
  zCmdSelectCSS->hide();
  cbCSS->hide();
  Disarm();
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  const QRect name = fgc->visualRect(fgc->model()->index(row, 0));
  // One pixel less than the row, which leaves the grid line visible.
  const int height = kRowTwips / kTwips - 1;
  cbCSS->setGeometry(0, name.top(), name.width() - 1, height);
  cbCSS->setEditText(fgc->TextMatrix(row, 0));
  cbCSS->show();
  zCmdSelectCSS->resize(height, height);
  const QString property = fgc->TextMatrix(row, 0);
  QString picker;
  // Matches any property with "color" in its name, such as background-color or border-color; the
  // font picker needs the exact name font-family.
  if (property.contains(QLatin1String("color"))) picker = QStringLiteral("color");
  if (property == QLatin1String("font-family")) picker = QStringLiteral("font");
  if (picker.isEmpty()) return;
  const QRect value = fgc->visualRect(fgc->model()->index(row, 1));
  // Set against the right edge of the value cell: a cell at 117 that is 128 wide puts a 24-wide
  // button at 221.
  zCmdSelectCSS->move(value.left() + value.width() - zCmdSelectCSS->width(), value.top());
  // The Tag tells zCmdSelectCSS_Click which dialog to open.
  zCmdSelectCSS->Tag = picker;
  zCmdSelectCSS->show();
}

void frmCP_I_VAR::fgc_RowColChange() {
  if (!m_filling) PlaceEditingAids();
}

void frmCP_I_VAR::fgc_AfterEdit(int row) {
  if (row < 0 || row >= fgc->Rows()) return;
  Err::clear();
  // Only the value is written here; a changed property name goes through cbCSS_Confirm.
  if (VarStore::UpdateValue(fgc->TextMatrix(row, 2).toLongLong(), fgc->TextMatrix(row, 1))) return;
  ReportFailure();
  ShowStoredDeclaration(row);
}

void frmCP_I_VAR::ShowStoredDeclaration(int row) {
  QList<VarStore::Declaration> rows;
  // If the stored declarations cannot be read, the row is left as it stands.
  if (!VarStore::Declarations(m_lineId, rows)) return;
  for (const VarStore::Declaration& d : rows)
    if (d.id == fgc->TextMatrix(row, 2).toLongLong()) {
      fgc->setTextMatrix(row, 0, d.nme);
      fgc->setTextMatrix(row, 1, d.data);
    }
  // Puts the stored property name back into the box and shows or hides the picker to match it.
  PlaceEditingAids();
}

void frmCP_I_VAR::cbCSS_Confirm() {
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  Err::clear();
  // A row just added with "+" has an empty id cell, which reads as 0; a loaded row passes its own
  // id. The value typed so far goes along with the name.
  const qint64 id = VarStore::AddCSS(fgc->TextMatrix(row, 2).toLongLong(), m_lineId, cbCSS->currentText(),
                                     fgc->TextMatrix(row, 1));
  if (id < 0) {
    // The row shows what is stored: a stored row its declaration, a new row what was typed.
    ReportFailure();
    ShowStoredDeclaration(row);
    return;
  }
  // The returned id goes into the row, so later edits and a delete address the stored declaration.
  fgc->setTextMatrix(row, 2, QString::number(id));
  fgc->setTextMatrix(row, 0, cbCSS->currentText().trimmed());
  fgc->setTextMatrix(row, 1, fgc->TextMatrix(row, 1).trimmed());
  // The new name may need another picker: a row renamed to "color" gets the button now.
  PlaceEditingAids();
}

void frmCP_I_VAR::zCmdSelectCSS_Click() {
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  if (zCmdSelectCSS->Tag == QLatin1String("color")) {
    // The dialog is given its target cell and the present value before it is shown.
    frmSelectColor::get()->ShowColor4FlexGrid(fgc, row, 1, fgc->TextMatrix(row, 1));
    frmSelectColor::ShowModal();
  } else if (zCmdSelectCSS->Tag == QLatin1String("font")) {
    frmSelectFont::get()->ShowColor4FlexGrid(fgc, row, 1, fgc->TextMatrix(row, 1));
    frmSelectFont::ShowModal();
  }
}

void frmCP_I_VAR::zCmdCSS_Click(int index) {
  if (index == 0) {
    const int rows = fgc->Rows();
    // No further row while the last one has a name under two characters: blank or "a" refuses,
    // "top" passes. This keeps unfinished rows from piling up.
    if (rows > 0 && fgc->TextMatrix(rows - 1, 0).trimmed().size() < 2) return;
    const int keepRow = fgc->Row(), keepCol = fgc->Col();
    fgc->setRows(rows + 1);
    fgc->setRowHeightTwips(rows, kRowTwips);
    // Growing the grid may move the current cell; it is put back so the operator stays on the same
    // declaration. Without a current row, keepRow is negative and nothing is restored.
    if (keepRow >= 0 && (fgc->Row() != keepRow || fgc->Col() != keepCol)) fgc->setCurrentCell(keepRow, keepCol);
    return;
  }
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  // The first press only arms the button and changes its colours; the deletion waits for the
  // second.
  if (!m_armed) {
    m_armed = true;
    zCmdCSS[1]->Tag = QStringLiteral("1");
    zCmdCSS[1]->setColor(0xFFFFFF);
    zCmdCSS[1]->setBackColor(210);
    return;
  }
  Err::clear();
  if (!VarStore::DelCSS(fgc->TextMatrix(row, 2).toLongLong())) {
    // The declaration is still stored: the row stays to show it.
    ReportFailure();
    Disarm();
    return;
  }
  // Removing a row can change the current cell; the flag holds back the handler until the grid has
  // settled.
  m_filling = true;
  fgc->RemoveItem(row);
  m_filling = false;
  // Moves the aids to the row that is current now and disarms, so the next deletion again takes
  // two presses.
  PlaceEditingAids();
}

void frmCP_I_VAR::zCmdAct_Click() {
  Err::clear();
  if (!VarStore::FactoryReset()) {
    ReportFailure();
    return;
  }
  // Lines and declarations on show may be out of date after the reset, so both grids are read
  // again from the first decision. After a failed reset the method has returned already and the
  // button stays for another try.
  GetVar(0);
  zCmdAct->hide();
}

// ---- the board ----

void frmCP_I_VAR::StoreLogoPath() { WriteSetting(QStringLiteral("LOGO_PATH"), aiPreview[0]->Tag); }

void frmCP_I_VAR::zCmdShow_Click() {
  const QString back = ChosenBackground();
  // Logo path and board name are set before the board starts, so both are up to date by then. The
  // path is written here as well as at unload, so it is kept from the moment of SHOW.
  StoreLogoPath();
  modMain::LastEventBoard = QStringLiteral("VAR");
  frmBoardHTML::get().StartForm(QStringLiteral("VAR"), QString(), back, QStringLiteral("*"));
}
