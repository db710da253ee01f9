/*
 * Shows the sponsor pictures as grid rows and writes them back to the sponsor file. The grid
 * itself is the working copy: loading fills it, and saving reads the rows straight out of its
 * cells. Adding, deleting or moving a row goes through Renumber and then RePreview, which rebuilds
 * the thumbnails and saves; a tick or a typed path only repaints and saves. The thumbnails are
 * widgets laid over the grid, matched to rows by position alone, so they have to be built again
 * when rows change and placed again when the grid scrolls or is resized.
 */
#include "teams/frmCP_I_Sponsors.h"

#include <QPointer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/GridRowFile.h"
#include "foundation/SponsorFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/Twips.h"

namespace {
using Twips::kTwips;  // twips per pixel

// The tick's check box.
QPixmap checkBox(bool ticked) {
  QPixmap pm(16, 16);
  // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn on it.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.5));
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  if (ticked) {
    p.setPen(QPen(QColor(0, 255, 0), 2.5));
    // The stroke runs down from (4, 8) to (7, 11) and up to (12, 4), inside the box drawn from 1.5
    // to 14.5.
    p.drawPolyline(QPolygonF{QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)});
  }
  return pm;
}
}  // namespace

void frmCP_I_Sponsors::ShowPanel() {
  frmCP_I_Sponsors* f = get();
  f->show();
  f->raise();
  f->setFocus();
}

frmCP_I_Sponsors::frmCP_I_Sponsors() : ListPanel(MDIMain::get()->ClientArea(), colCount) {
  setObjectName(QStringLiteral("frmCP_I_Sponsors"));
  zCmd[0] = AddButton(0, 0, Palette::Green);
  zCmd[1] = AddButton(1, 0, 255);
  for (int i = 0; i < 2; ++i) connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });

  fg->setRows(1);
  fg->setColWidth(colNumber, 420);
  fg->setColWidth(colTick, 600);
  fg->setColWidth(colView, 2400);
  // Hides columns 4 to 6. The full path in column 4 still takes part in loading, saving and
  // thumbnails.
  for (int c = colFull; c < colCount; ++c) fg->setColHidden(c, true);
  connect(fg, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
    // Only the path is typed; the tick answers a click, the rest is the panel's own.
    if (row < 1 || col != colPath) cancel = true;
    if (col != colPath && col != colTick) cmdBrowse->hide();
  });
  connect(fg, &FlexGrid::AfterEdit, this, &frmCP_I_Sponsors::fg_AfterEdit);
  connect(fg, &FlexGrid::Click, this, [this] {
    if (fg->MouseCol() == colTick && fg->MouseRow() >= 1) TickRow(fg->MouseRow());
  });
  connect(fg, &FlexGrid::AfterMoveRow, this, [this] { fg_AfterMoveRow(); });
  // The handler first sets the path cells back to grey and places Browse; the frame for the new
  // cell comes after that.
  connect(fg, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int oldCol, int newRow, int newCol) {
    fg_AfterRowColChange(newRow, newCol);
    FrameCurrentCell(oldRow, oldCol);
  });
  // The thumbnails and the frame don't move with the cells by themselves, so each scroll step
  // places them again. The frame is redrawn only if it is already showing.
  connect(fg->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    PlaceThumbnails();
    if (pFrTop->isVisible()) FrameCurrentCell(fg->Row(), fg->Col());
  });
  // The operator's scroll makes the first row in view the current one, where the list stands; a
  // scroll that brings a clicked row into view leaves that row current, its Browse button with it.
  connect(fg, &FlexGrid::AfterScroll, this, [this] {
    cmdBrowse->hide();
    if (DataRows() == 0) return;
    if (fg->ScrollingToCurrent()) fg_AfterRowColChange(fg->Row(), fg->Col());
    else fg->setTopRowCurrent();
  });

  // The button is a child of the grid, not of its viewport, so its position is reckoned in the
  // grid's coordinates.
  cmdBrowse = new zCommand(fg);
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdBrowse->setBackColor(Palette::Blue);
  cmdBrowse->setColor(Palette::Yellow);
  cmdBrowse->resize(1920 / kTwips, 400 / kTwips);
  cmdBrowse->hide();
  connect(cmdBrowse, &zCommand::Click, this, [this] { cmdBrowse_Click(); });
}

void frmCP_I_Sponsors::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  LoadFormDefaults();
  LoadSponsorList();
}

// A list whose last save failed is saved once more before the panel goes with it.
void frmCP_I_Sponsors::Form_Unload() {
  if (unsaved_) SaveSponsorList();
}

void frmCP_I_Sponsors::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  LangCaption::setText(lTitle, {"SPONSORSHIP"});
  LangCaption::setText(zCmd[0], {"Add Row"});
  LangCaption::setText(zCmd[1], {"Delete Row"});
  LangCaption::setText(cmdBrowse, {"Browse"});
  for (int c = 0; c < colCount; ++c) {
    fg->setCellBackColor(0, c, Palette::ButtonGrey);
    fg->setCellForeColor(0, c, Palette::White);
  }
  fg->setTextMatrix(0, colTick, QStringLiteral("+"));
  LangCaption::setCell(fg, 0, colPath, {"File Path"});
  LangCaption::setCell(fg, 0, colView, {"VIEW"});
  QFont gridFont = fg->font();
  // Qt reports -1 for a font sized in pixels, and the test leaves the grid font alone then. It
  // also keeps the reduced size above zero: 12 points becomes 10, while 3 or less stays as it is.
  const qreal size = font().pointSizeF();
  if (size > 3) gridFont.setPointSizeF(size - 2);
  fg->setFont(gridFont);
  LayOutButtons({zCmd[0], zCmd[1]});
}

void frmCP_I_Sponsors::ClosePanel() { unload(); }

int frmCP_I_Sponsors::DataRows() const { return fg->Rows() - 1; }

QString frmCP_I_Sponsors::ImagePattern() const {
  // Turns the comma list of extensions into a dialog filter: "bmp,jpg" would become "*.bmp;*.jpg".
  return QStringLiteral("*.") + QString(modMain::FileTypeImage).replace(',', QStringLiteral(";*."));
}

// Derives the row's look from its path and tick text, so it must run again after either changes.
// It writes no text and may be called at any time for a data row.
void frmCP_I_Sponsors::PaintRow(int row) {
  const bool found = UnicodeFile::FileExists(fg->TextMatrix(row, colPath));
  // A picture that is not there keeps its path; the red number cell tells the operator.
  fg->setCellBackColor(row, colNumber, found ? Palette::ButtonGrey : Palette::TabRed);
  const bool ticked = SponsorFile::Entry{.tick = fg->TextMatrix(row, colTick)}.ticked();
  fg->setCellPicture(row, colTick, checkBox(ticked));
  // The tick's text stays in the cell for the file; the check box shows it.
  fg->setCellForeColor(row, colTick, Palette::PanelGrey);
}

void frmCP_I_Sponsors::LoadSponsorList() {
  fg->setRows(1);
  bool complete = true;
  const QList<SponsorFile::Entry> entries = SponsorFile::Read(&complete);
  fg->setRows(1 + entries.size());
  for (int i = 0; i < entries.size(); ++i) {
    const int r = i + 1;
    fg->setTextMatrix(r, colNumber, QString());
    fg->setTextMatrix(r, colTick, entries[i].tick);
    fg->setTextMatrix(r, colPath, entries[i].picture);
    fg->setTextMatrix(r, colView, QString());
    fg->setTextMatrix(r, colFull, entries[i].full);
    fg->setRowHeightTwips(r, 900);
    PaintRow(r);
  }
  // Loading changes nothing in the file: the thumbnails are built without saving.
  PlacePreviews();
  // The rows that were read are already on show when the warning comes.
  if (!complete)
    Notice::tell(SponsorFile::Path() + QStringLiteral("\r\n") +
                     modDatabase::LangMessage("Msg_Sponsor_List_Damaged", "A damaged line ends the sponsor list here."),
                 modDatabase::LangMessage("Title_Error", "/* Error */"),
                 Notice::Look::Warning);
}

bool frmCP_I_Sponsors::SaveSponsorList() {
  QList<SponsorFile::Entry> entries;
  for (int r = 1; r < fg->Rows(); ++r)
    entries << SponsorFile::Entry{fg->TextMatrix(r, colNumber), fg->TextMatrix(r, colTick), fg->TextMatrix(r, colPath),
                                  fg->TextMatrix(r, colFull)};
  // Clears what earlier work left in Err, so that anything found there after the write belongs to
  // this save.
  Err::clear();
  // Set by each save, so a later success also clears the mark left by an earlier failure and
  // Form_Unload then has nothing to write.
  unsaved_ = !SponsorFile::Write(entries);
  if (unsaved_) GridRowFile::TellNotSaved(QDir::toNativeSeparators(SponsorFile::Path()));
  return !unsaved_;
}

void frmCP_I_Sponsors::PlacePreviews() {
  // Each image is a child of its box and is destroyed with it, so ai_preview is only emptied,
  // never deleted from.
  qDeleteAll(p_preview);
  p_preview.clear();
  ai_preview.clear();
  for (int r = 1; r < fg->Rows(); ++r) {
    // In the viewport, each thumbnail scrolls with its row and goes under the head row.
    auto* box = new QWidget(fg->viewport());
    box->setObjectName(QStringLiteral("p_preview%1").arg(r));
    FillColour(box, Palette::PanelGrey);
    auto* image = new ImageControl(box);
    image->setObjectName(QStringLiteral("ai_preview%1").arg(r));
    image->setStretch(true);
    // A picture that can't be loaded still gets an empty box. Leaving it out would shift the later
    // thumbnails one row up, as entry i belongs to row i + 1.
    if (!image->LoadImage(fg->TextMatrix(r, colFull))) image->Clear();
    p_preview << box;
    ai_preview << image;
  }
  // Gives the new boxes their places before they are shown. Child widgets made after their parent
  // is visible stay hidden until show is called.
  ResizeColumns();
  for (QWidget* box : p_preview) box->show();
}

void frmCP_I_Sponsors::RePreview() {
  PlacePreviews();
  SaveSponsorList();
}

// Numbers the rows 1, 2, 3 from the top. Callers run it before RePreview, because the save there
// writes the number column too.
void frmCP_I_Sponsors::Renumber() {
  for (int r = 1; r < fg->Rows(); ++r) {
    fg->setTextMatrix(r, colNumber, QString::number(r));
    PaintRow(r);
  }
}

bool frmCP_I_Sponsors::InsertMedia(const QString& sMediaPath) {
  // Rows without a full path are dropped before the limit is tested, so they don't use up places.
  // Going from the bottom up keeps the rows still to be visited at their index: with 2 and 3
  // empty, removing 3 leaves 2 where it was.
  for (int r = fg->Rows() - 1; r >= 1; --r)
    if (fg->TextMatrix(r, colFull).trimmed().isEmpty()) fg->RemoveItem(r);
  if (DataRows() >= modMain::PlaylistMaxFileCount) {
    Renumber();
    return false;
  }
  if (!UnicodeFile::FileExists(sMediaPath)) return false;
  const int r = fg->Rows();
  fg->setRows(r + 1);
  // The new row starts with an empty tick, so adding a picture leaves the current sponsor as it
  // is.
  for (int c = 0; c < colCount; ++c) fg->setTextMatrix(r, c, QString());
  fg->setTextMatrix(r, colFull, sMediaPath);
  fg->setTextMatrix(r, colPath, sMediaPath);
  fg->setRowHeightTwips(r, 900);
  Renumber();
  RePreview();
  return true;
}

bool frmCP_I_Sponsors::RefusedAsNoPicture(const QString& file) {
  // A file that is gone is passed over by InsertMedia itself, without a word.
  return UnicodeFile::FileExists(file) && !SponsorFile::Showable(file);
}

void frmCP_I_Sponsors::TellRefused(const QStringList& files) {
  if (files.isEmpty()) return;
  Notice::tell(modDatabase::LangText(QStringLiteral("Msg_Sponsor_Not_A_Picture")) + QStringLiteral("\r\n") +
                   files.join(QStringLiteral("\r\n")),
               modDatabase::LangText(QStringLiteral("SPONSORSHIP")),
               Notice::Look::Warning);
}

void frmCP_I_Sponsors::TickRow(int row) {
  if (row < 1 || row >= fg->Rows()) return;
  // Writes both states across the list: with three rows, a click on row 2 gives "0", "-1", "0".
  // Clicking the ticked row again leaves it ticked. The pictures don't change, so the thumbnails
  // are not rebuilt.
  for (int r = 1; r < fg->Rows(); ++r) {
    fg->setTextMatrix(r, colTick, r == row ? QStringLiteral("-1") : QStringLiteral("0"));
    PaintRow(r);
  }
  SaveSponsorList();
}

void frmCP_I_Sponsors::zCmd_Click(int Index) {
  QPointer<frmCP_I_Sponsors> self(this);
  if (Index == 0) {
    const QStringList files = Dialogs::openFiles(this, QString(), ImagePattern());
    if (!self) return;  // the dialog let the event loop run
    QStringList refused;
    // Each accepted file is added and saved on its own, while the refused ones are gathered for a
    // single notice. A cancelled dialog gives an empty list, and nothing happens.
    for (const QString& file : files) {
      if (RefusedAsNoPicture(file)) refused << file;
      else InsertMedia(file);
    }
    TellRefused(refused);
    return;
  }
  if (Index != 1) return;
  const int row = fg->Row();
  if (row < 1 || row >= fg->Rows()) return;
  frmGuard::ShowForm(fg->TextMatrix(row, colPath) + QStringLiteral("\r\n") +
                         modDatabase::LangMessage("Msg_Sponsor_Delete", "Will Be Deleted From The Sponsor List !"),
                     210,
                     Palette::White, 1, false);
  // The answer comes back in GuardAnswer. The panel may have gone or the list become shorter while
  // the question was open, so both are tested before the row is removed.
  if (!self || !modMain::GuardAnswer || row >= fg->Rows()) return;
  fg->RemoveItem(row);
  Renumber();
  RePreview();
}

void frmCP_I_Sponsors::cmdBrowse_Click() {
  const int row = fg->Row();
  if (row < 1 || row >= fg->Rows()) return;
  QPointer<frmCP_I_Sponsors> self(this);
  const QString file = Dialogs::openFile(this, QString(), ImagePattern());
  // An empty name means the dialog was cancelled. The row was taken before the dialog opened, so
  // it is checked against the list again.
  if (!self || file.isEmpty() || row >= fg->Rows()) return;
  if (RefusedAsNoPicture(file)) {
    TellRefused({file});
    return;
  }
  // Both path columns take the file: colPath is what the other panels read, colFull is what the
  // thumbnail is loaded from.
  fg->setTextMatrix(row, colPath, file);
  fg->setTextMatrix(row, colFull, file);
  PaintRow(row);
  RePreview();
}

void frmCP_I_Sponsors::fg_AfterEdit(int row, int col) {
  if (row < 1) return;
  // Repainting makes the number cell show at once whether the typed file exists.
  if (col == colPath) PaintRow(row);
  SaveSponsorList();
}

// The move changes only the grid's rows; the boxes are still in the old order, so numbers and
// thumbnails are made anew and the new order is saved.
void frmCP_I_Sponsors::fg_AfterMoveRow() {
  Renumber();
  RePreview();
}

void frmCP_I_Sponsors::fg_AfterRowColChange(int newRow, int newCol) {
  for (int r = 1; r < fg->Rows(); ++r) {
    fg->setCellBackColor(r, colPath, Palette::PanelGrey);
    fg->setCellBackColor(r, colFull, Palette::PanelGrey);
  }
  cmdBrowse->hide();
  if (DataRows() < 1 || newRow < 1) return;
  if (newCol == colPath) {
    const QRect cell = CellRect(newRow, colPath);
    // A row the head half covers shows its button below the head until the list has scrolled it
    // into view.
    const int top = qMax(cell.top(), fg->viewport()->y() + fg->rowHeight(0));
    // The button is at most 400 twips high, less than the 900 of a loaded row, and shrinks with a
    // lower cell.
    cmdBrowse->setGeometry(cell.left(), top, 1920 / kTwips, qMin(cell.height(), 400 / kTwips));
    cmdBrowse->show();
    cmdBrowse->raise();
  }
}

void frmCP_I_Sponsors::ResizeColumns() {
  // The usable width in twips, without the frame on both sides and the scroll bar. The bar's width
  // is taken off even when it is hidden, so its appearing doesn't cover the last column.
  const int W = (fg->width() - 2 * fg->frameWidth() - fg->verticalScrollBar()->sizeHint().width()) * kTwips;
  // The path column takes what the others leave, but at least 600. With the starting widths 420,
  // 600 and 2400, a W of 10000 leaves it 6580.
  fg->setColWidth(colPath, qMax(600, W - (fg->ColWidth(colNumber) + fg->ColWidth(colTick) + fg->ColWidth(colView))));
  PlaceThumbnails();
  // The button is null until the constructor has made it, and placing it needs the new column
  // widths.
  if (cmdBrowse) fg_AfterRowColChange(fg->Row(), fg->Col());
  if (fg->Row() >= 1) FrameCurrentCell(fg->Row(), fg->Col());
}

// The red frame marks the cell Delete Row and Browse act on, as on the other list panels; the
// number cells keep their colours (red for a picture that was missing).
void frmCP_I_Sponsors::FrameCurrentCell(int oldRow, int oldCol) {
  // The head row is never framed: with no data row current there is no frame.
  const bool dataRow = fg->Row() >= 1 && fg->Row() < fg->Rows();
  HighlightAndFrame(oldRow, oldCol, dataRow ? fg->Row() : -1, dataRow ? fg->Col() : -1);
  // Both the row left and the row entered are repainted, so their number cells get back the colour
  // that tells whether the picture exists. The range test passes over the head row and an old row
  // that has since been removed.
  for (int r : {oldRow, fg->Row()})
    if (r >= 1 && r < fg->Rows()) PaintRow(r);
}

void frmCP_I_Sponsors::UndoHighlights() {
  ListPanel::UndoHighlights();
  // Once the base class has taken its highlight off, the current row's number and tick cells are
  // painted again.
  if (fg->Row() >= 1 && fg->Row() < fg->Rows()) PaintRow(fg->Row());
}

// Over its row's VIEW cell, wherever the grid has scrolled to.
void frmCP_I_Sponsors::PlaceThumbnails() {
  for (int i = 0; i < p_preview.size(); ++i) {
    // The model counts the head row as row 0, so box 0 lies over row 1. The box is one pixel lower
    // in height than its cell, but never under one.
    const QRect cell = fg->visualRect(fg->model()->index(i + 1, colView));
    p_preview[i]->setGeometry(cell.left(), cell.top(), cell.width(), qMax(1, cell.height() - 1));
    // The image is placed inside its box, so it starts at 0, 0 and not at the cell's position.
    ai_preview[i]->setGeometry(0, 0, p_preview[i]->width(), p_preview[i]->height());
  }
}
