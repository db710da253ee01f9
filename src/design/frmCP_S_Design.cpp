/*
 * Runs an editor screen as a chain of lists: a board button selects a design, the design's
 * elements fill fge, and the chosen element's CSS declarations fill fgc. Control passes from
 * zCmd_Click through GetBoardStyle and fge_RowChange to GetCSS, and each step leaves behind what
 * the next one needs: the board handle in fge's Tag, CurrentBoardId and CurrentClassId. Edits in
 * fgc go to DesignStore at once, and a refused write is reported and the stored content shown
 * again. ShowForm has to set the form's Tag before anything else, because the editor kind read
 * from it decides the handles and the preview.
 */
#include "design/frmCP_S_Design.h"

#include <QEvent>
#include <QPointer>
#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "boards/pages/DesignTemplates.h"
#include "controls/ButtonRow.h"
#include "controls/ElementView.h"
#include "controls/PanelLook.h"
#include "controls/PanelPictures.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "design/DesignPreview.h"
#include "design/DesignStore.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/TextLimits.h"
#include "platform/Mirror.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"

namespace {

// The style property the show/hide button writes.
const QString kDisplayProperty = QStringLiteral("display");

void (*referenceOpener)(const QString&) = nullptr;

// Board button captions by index; index 11 keeps its fixed caption.
constexpr const char* kCaptions[frmCP_S_Design::kBoardButtons] = {
    "GAME",   "GOAL", "SUBSTITUTION", "CARDS",   "TEAM LIST LONG", "TABLE",  "REFEREE LIST",
    "EVENTS", "STATS", "INFO",        "RESULTS", nullptr,          "EVENT TEXT", "MULTIPLE"};
// Entry i belongs to button i, as in kCaptions and kChromaKey, so the order of the three tables
// must stay the same. A new button needs a higher kBoardButtons, an entry in each table and a
// place in kLayout; a forgotten last entry still compiles, as a null pointer.
constexpr const char* kStandard[frmCP_S_Design::kBoardButtons] = {
    "ST_Scoreboard", "ST_Goal",  "ST_Substitution", "ST_Card",    "ST_Team_List_L", "ST_Table", "ST_Referees",
    "ST_Events",     "ST_Stats", "ST_Info",         "ST_Results", "ST_VAR",         "ST_Kick",  "ST_Multi"};
// A null entry means the button has no chroma key design. The nulls stand at the same nine indexes
// that ShowForm hides for kind 3 (4, 5, 6 and 8 to 13), so the two lists have to change together.
constexpr const char* kChromaKey[frmCP_S_Design::kBoardButtons] = {
    "CK_Scoreboard", "CK_Goal", "CK_Substitution", "CK_Card", nullptr, nullptr, nullptr,
    "CK_Events",     nullptr,   nullptr,           nullptr,   nullptr, nullptr, nullptr};
// Rows of the board button column, one or two buttons each.
constexpr int kLayout[][2] = {{0, -1}, {1, -1}, {2, -1}, {13, -1}, {3, -1}, {7, 8},
                              {10, 5}, {4, -1}, {6, -1}, {9, 12},  {11, -1}};

// The save button: a disk; the list button: three lines.
QPixmap savePicture() {
  return PanelPictures::drawn(18, 18, [](QPainter& p) {
    p.setPen(QPen(Qt::white, 1.5));
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 2, 2);
    p.fillRect(QRectF(5, 2, 8, 5), Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 9, 6));
  });
}
QPixmap listPicture() {
  return PanelPictures::drawn(18, 18, [](QPainter& p) {
    p.setPen(QPen(Qt::white, 2));
    for (int y : {4, 9, 14}) p.drawLine(2, y, 16, y);
  });
}
// The display switch: an open eye (shown) or a struck one (not shown).
QPixmap eyePicture(bool shown) {
  return PanelPictures::drawn(22, 16, [shown](QPainter& p) {
    p.setPen(QPen(shown ? QColor(Qt::white) : QColor(0xd2, 0, 0), 1.6));
    QPainterPath eye;
    eye.moveTo(1, 8);
    // Each lid is a quadratic curve from one corner of the eye to the other. The control points at
    // y -2 and 18 lie outside the picture, but a curve only goes halfway towards its control
    // point, so the lids peak at y 3 and 13, inside the 16 pixel height.
    eye.quadTo(11, -2, 21, 8);
    eye.quadTo(11, 18, 1, 8);
    p.drawPath(eye);
    p.drawEllipse(QPointF(11, 8), 3, 3);
    if (!shown) p.drawLine(3, 15, 19, 1);
  });
}

// "@" of a language text replaced by what.
QString withName(QString text, const QString& what) { return text.replace(QLatin1Char('@'), what); }

}  // namespace

const char* const frmCP_S_Design::kCssReference = "https://developer.mozilla.org/docs/Web/CSS/Reference";

void frmCP_S_Design::setReferenceOpener(void (*opener)(const QString&)) { referenceOpener = opener; }

// Kind 1 finds a handle for each valid index, kind 3 only where kChromaKey has one, and other
// kinds or an index out of range give an empty string. For example (3, 7) gives CK_Events and (3,
// 4) gives nothing. Button 0 of kind 1 depends on the display type at the moment of the call, so
// the handle can differ between two calls.
QString frmCP_S_Design::BoardHandle(int iType, int index) {
  if (index < 0 || index >= kBoardButtons) return QString();
  if (iType == 1) {
    if (index == 0 && modMain::DisplayType == 3) return QStringLiteral("SP_Scoreboard");
    return QLatin1String(kStandard[index]);
  }
  if (iType == 3 && kChromaKey[index]) return QLatin1String(kChromaKey[index]);
  return QString();
}

// The constructor only creates and connects the controls. Their captions, font and caption widths
// come later from LoadFormDefaults, by way of Form_Load.
frmCP_S_Design::frmCP_S_Design() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCP_S_Design"));
  PanelLook::setUpPanel(this);
  buildControls();
  hide();
}

// The positions given here are mostly provisional, since placeByCaptions and resizeEvent set the
// final ones. The grid fgc has to be created before cbCSS and zCmdSelect, which are both built on
// it.
void frmCP_S_Design::buildControls() {
  lTitle = PanelLook::titleStrip(this);

  ai_back = PanelLook::backButton(this);
  connect(ai_back, &ImageControl::Click, this, &frmCP_S_Design::ai_back_Click);

  for (int i = 0; i < kBoardButtons; ++i) {
    zCmd[i] = zCommand::place(this, QRect(8, 32, 150, 25), Palette::ButtonGrey);
    // Button 11 gets its text here because its kCaptions entry is null and LoadFormDefaults skips
    // it. The others stay blank until then.
    zCmd[i]->setText(i == 11 ? QStringLiteral("V.A.R.") : QString());
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    aiGame[i] = new ImageControl(this);
    aiGame[i]->setPicture(i == 0 ? savePicture() : listPicture());
    aiGame[i]->setGeometry(0, i == 0 ? 36 : 37, 18, 18);
    aiGame[i]->setCursor(Qt::PointingHandCursor);
    LangCaption::setToolTip(aiGame[i], {i == 0 ? "SAVE BOARD DESIGN" : "Design Records"});
    connect(aiGame[i], &ImageControl::Click, this, [this, i] { aiGame_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    zCmdAct[i] = zCommand::place(this, QRect(170, 32, 150, 25), Palette::Black);
    zCmdAct[i]->setColor(Palette::Green);
    connect(zCmdAct[i], &zCommand::Click, this, [this, i] { zCmdAct_Click(i); });
  }
  // Only the first image is seen and clicked; its Tag is "1" while the listed class is shown and
  // "0" when it has display none. The other two stay hidden, but the Tag of aiDisplay[1] is in
  // use: GetCSS stores the listed class id there and aiDisplay_Click reads it.
  for (int i = 0; i < 3; ++i) {
    aiDisplay[i] = new ImageControl(this);
    aiDisplay[i]->setGeometry(0, 36, 22, 16);
  }
  aiDisplay[1]->setPicture(eyePicture(false));
  aiDisplay[2]->setPicture(eyePicture(true));
  aiDisplay[1]->hide();
  aiDisplay[2]->hide();
  aiDisplay[0]->setPicture(eyePicture(true));
  aiDisplay[0]->Tag = QStringLiteral("1");
  aiDisplay[0]->setCursor(Qt::PointingHandCursor);
  connect(aiDisplay[0], &ImageControl::Click, this, &frmCP_S_Design::aiDisplay_Click);

  fge = ElementView::elementGrid(this);
  // The signal also covers moves between columns. Without the row comparison, such a move would
  // reload the declarations, switch back to the first tab and draw the preview again.
  connect(fge, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
    if (newRow != oldRow) fge_RowChange(newRow);
  });

  fgc = ElementView::declarationGrid(this);
  fgc->setColWidth(2, 960);
  connect(fgc, &FlexGrid::RowColChange, this, &frmCP_S_Design::fgc_RowColChange);
  connect(fgc, &FlexGrid::AfterEdit, this, &frmCP_S_Design::fgc_AfterEdit);

  cbCSS = ElementView::propertyCombo(fgc, this);
  LangCaption::setToolTip(cbCSS, {"Press Enter Key in ComboBox"});
  // Picking a name from the list takes the same path as pressing Enter in the box, so both ways of
  // choosing a property are stored by cbCSS_KeyDown.
  connect(cbCSS, &FlatComboBox::Click, this, [this] { cbCSS_KeyDown(Qt::Key_Return); });

  zCmdSelect = ElementView::pickerButton(fgc);
  connect(zCmdSelect, &zCommand::Click, this, &frmCP_S_Design::zCmdSelect_Click);

  for (int i = 0; i < 2; ++i) {
    zCmdTab[i] = zCommand::place(this, QRect(0, 64, 100, 25), i == 0 ? Palette::TabGreen : Palette::ButtonGrey);
    connect(zCmdTab[i], &zCommand::Click, this, [this, i] { zCmdTab_Click(i); });
  }
  const char* cssCaptions[] = {"+", "-", "?"};
  const qint64 cssBack[] = {Palette::Black, Palette::Black, Palette::PanelGrey}, cssText[] = {Palette::Green, Palette::Red, Palette::White};  // the bright ones read on black
  for (int i = 0; i < 3; ++i) {
    zCmdCSS[i] = zCommand::place(this, QRect(0, 64, 25, 25), cssBack[i]);
    zCmdCSS[i]->setColor(cssText[i]);
    zCmdCSS[i]->setText(QLatin1String(cssCaptions[i]));
    QFont bold = zCmdCSS[i]->Font();
    bold.setBold(i < 2);
    zCmdCSS[i]->setFont(bold);
    connect(zCmdCSS[i], &zCommand::Click, this, [this, i] { zCmdCSS_Click(i); });
  }
  zCmdCSS[1]->Tag = QStringLiteral("0");

  ElementView::closeOnEsc(this, [this] { ai_back_Click(); });
}

void frmCP_S_Design::Form_Load() {
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  LoadFormDefaults();
}

void frmCP_S_Design::Form_Unload() {
  // The stadium screen keeps no red frame and no sample board once the editor is gone.
  if (!PreviewedHandle.isEmpty()) {
    // The suffix test covers the ST_, SP_ and CK_ scoreboard handles alike. It has to come before
    // the handle is cleared on the next line.
    const bool scoreboard = PreviewedHandle.endsWith(QLatin1String("_Scoreboard"), Qt::CaseInsensitive);
    PreviewedHandle.clear();
    DesignPreview::Clear(scoreboard);
  }
}

// The font comes first and placeByCaptions last, because the button widths are measured from the
// captions in the font then in force.
void frmCP_S_Design::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ElementView::loadPropertyNames(cbCSS, fgc);
  for (int i = 0; i < kBoardButtons; ++i)
    if (kCaptions[i]) LangCaption::setText(zCmd[i], {kCaptions[i], QLatin1String(kCaptions[i])});
  LangCaption::setText(zCmdTab[0], {"Position", QStringLiteral("Position")});
  LangCaption::setText(zCmdTab[1], {"Style", QStringLiteral("Style")});
  for (zCommand* b : zCmdAct) LangCaption::setText(b, {"Set Factory Reset", QStringLiteral("Set Factory Reset")});
  placeByCaptions();
}

void frmCP_S_Design::placeByCaptions() {
  auto fit = [](zCommand* b) {
    b->ReDraw();
    // A caption that measures 60 gives a button 80 wide and 25 high. The three zCmdCSS buttons are
    // only redrawn and keep their 25 pixel squares.
    b->resize(b->AutoWidth() + 20, 25);
  };
  for (zCommand* b : zCmd) fit(b);
  for (zCommand* b : zCmdTab) fit(b);
  for (zCommand* b : zCmdAct) fit(b);
  for (zCommand* b : zCmdCSS) b->ReDraw();
  placeBoardButtons();
}

// The board buttons in their rows, the second of a row 4 pixels right of the first, each row
// narrowed (its captions drawn smaller) where it would run under the element list.
void frmCP_S_Design::placeBoardButtons() {
  const int left = platform::logicalX(fge);
  // The buttons have to end 8 pixels before the element list: with the list at x 400 the limit is
  // 392. A list at x 8 or less leaves no usable column, so no limit is applied then.
  const int right = left > 8 ? left - 8 : QWIDGETSIZE_MAX;
  for (int r = 0; r < int(std::size(kLayout)); ++r) {
    QList<QWidget*> row;
    QList<int> widths;
    for (int index : kLayout[r]) {
      if (index < 0) continue;
      row << zCmd[index];
      // The width is taken from the caption each time and not from the button's present size, so a
      // row that was narrowed earlier gets its full width back when there is room again.
      widths << zCmd[index]->AutoWidth() + 20;
    }
    // Rows are 30 pixels apart from y 32, so row 5, which holds buttons 7 and 8, stands at y 182.
    ButtonRow::layOut(row, widths, right, {8, 32 + 30 * r, 4, 0}, ButtonRow::Shrink);
  }
}

int frmCP_S_Design::editorKind() const { return static_cast<int>(vb::Val(Tag)); }

void frmCP_S_Design::ShowForm(int iType, int iBoard) {
  // The kind is stored first because editorKind() reads it in all that follows. For kinds 1 and 3
  // the list filled from iBoard is soon replaced, as zCmd_Click(0) at the end loads the design
  // that the settings name for button 0. For another kind there is no handle, zCmd_Click stops
  // early and the list from iBoard stays.
  Tag = QString::number(iType);
  GetBoardStyle(iBoard);
  const bool standard = iType == 1;
  if (iType == 1 || iType == 3) {
    LangCaption::setText(lTitle, standard ? LangCaption::Text{"Standart Scoreboard Design", QStringLiteral("Standart Scoreboard Design")}
                                  : LangCaption::Text{"CK Scoreboard Design", QStringLiteral("CK Scoreboard Design")});
    for (int i : {4, 5, 6, 8, 9, 10, 11, 12, 13}) zCmd[i]->setVisible(standard);
    for (ImageControl* b : aiGame) b->setVisible(standard);
  }
  zCmd_Click(0);
}

void frmCP_S_Design::zCmd_Click(int Index) {
  if (Index < 0 || Index >= kBoardButtons) return;
  for (zCommand* b : zCmd) b->setBackColor(Palette::ButtonGrey);
  // The green colour is more than a highlight: zCmdAct_Click searches for it after a board reset
  // to find the current board. Exactly one board button may carry it.
  zCmd[Index]->setBackColor(Palette::TabGreen);
  // The caption is kept as the board's name for the reset question in zCmdAct_Click.
  zCmdAct[0]->Tag = zCmd[Index]->Text();
  LangCaption::setText(zCmdTab[0], Index == 0 && editorKind() == 3 ? LangCaption::Text{"Design", QStringLiteral("Design")}
                                                                   : LangCaption::Text{"Position", QStringLiteral("Position")});
  zCmdTab[0]->ReDraw();
  zCmdTab[0]->resize(zCmdTab[0]->AutoWidth() + 20, 25);
  // The first tab may have changed its width with its caption, so what stands around it is laid
  // out again. The handler doesn't use its event, which is why a null pointer will do.
  resizeEvent(nullptr);
  const QString handle = BoardHandle(editorKind(), Index);
  if (handle.isEmpty()) return;
  // The handle has to be in place before GetBoardStyle selects a row, because fge_RowChange reads
  // it for the preview.
  fge->Tag = handle;
  GetBoardStyle(static_cast<qint32>(vb::Val(modDatabase::GetDBValue(
      QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle)))));
}

void frmCP_S_Design::GetBoardStyle(qint32 iBoard) {
  // AddCSS stores new declarations under this id. The list is emptied before the query, so a
  // failed query shows no elements instead of those of the previous board.
  CurrentBoardId = iBoard;
  fge->setRows(0);
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM WHERE id_kx=") + db::sqlNumber(qint64(iBoard)) +
               QStringLiteral(" ORDER BY row,nme,id")))
    return;
  for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
    fge->setRows(r + 1);
    // Column 0 shows a caption in the user's language and keeps the raw element name as cell data.
    // Columns 1 and 2 hold the ids of the position and style classes, and column 3 the id of the
    // element row.
    LangCaption::setCell(fge, r, 0, modDatabase::DesignElementCaption(rs.text(QStringLiteral("nme")).trimmed()));
    fge->setCellData(r, 0, rs.text(QStringLiteral("nme")).trimmed());
    fge->setTextMatrix(r, 1, rs.text(QStringLiteral("id_div_cls")));
    fge->setTextMatrix(r, 2, rs.text(QStringLiteral("id_style_cls")));
    fge->setTextMatrix(r, 3, rs.text(QStringLiteral("id")));
  }
  if (fge->Rows() > 0) fge->setRow(0);
}

// The class is taken from column 1 even while the Style tab is open, so the frame on the preview
// stays on the same element whichever tab is edited.
QString frmCP_S_Design::selectorOfRow(int row) const {
  const qint64 classId = static_cast<qint64>(vb::Val(fge->TextMatrix(row, 1)));
  if (classId <= 0) return QString();
  return modDatabase::GetDBValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                 QStringLiteral("id=") + db::sqlNumber(classId));
}

void frmCP_S_Design::fge_RowChange(int newRow) {
  if (newRow < 0 || newRow >= fge->Rows()) return;
  zCmdTab[0]->setBackColor(Palette::TabGreen);
  zCmdTab[1]->setBackColor(Palette::ButtonGrey);
  zCmdAct[1]->Tag = fge->TextMatrix(newRow, 0);
  // A tab is offered only when its class id is 1 or more. An element with 12 in column 1 and
  // nothing in column 2 shows the first tab alone.
  zCmdTab[0]->setVisible(vb::Val(fge->TextMatrix(newRow, 1)) >= 1);
  zCmdTab[1]->setVisible(vb::Val(fge->TextMatrix(newRow, 2)) >= 1);
  // A row whose class cell is empty names no class at all: nothing to frame or list.
  if (fge->TextMatrix(newRow, 1).trimmed().isEmpty()) return;
  const QString handle = fge->Tag;
  // The handle is remembered only when the preview was really shown, so Form_Unload clears the
  // stadium screen only if there is something to take off.
  if (DesignPreview::Show(editorKind(), handle, selectorOfRow(newRow), newRow)) PreviewedHandle = handle;
  GetCSS(static_cast<qint32>(vb::Val(fge->TextMatrix(newRow, 1))));
}

void frmCP_S_Design::zCmdTab_Click(int Index) {
  const int row = fge->Row();
  if (row < 0 || Index < 0 || Index > 1) return;
  zCmdTab[Index]->setBackColor(Palette::TabGreen);
  zCmdTab[1 - Index]->setBackColor(Palette::ButtonGrey);
  // Tab 0 reads column 1 and tab 1 reads column 2, the two class id columns filled by
  // GetBoardStyle.
  const QString cell = fge->TextMatrix(row, Index + 1);
  if (cell.trimmed().isEmpty()) return;
  GetCSS(static_cast<qint32>(vb::Val(cell)));
}

void frmCP_S_Design::GetCSS(qint32 id) {
  CurrentClassId = id;
  aiDisplay[0]->setPicture(eyePicture(true));
  aiDisplay[0]->Tag = QStringLiteral("1");
  aiDisplay[1]->Tag = QString::number(id);
  fgc->setRows(0);
  // The property box, picker and armed delete belong to a row that has just gone, so they are put
  // away before the new declarations are listed.
  fgc_RowColChange();
  ElementView::listDeclarations(fgc, id);
  // The eye was set to shown above, so a class without a display declaration counts as shown. Case
  // and outer spaces don't matter: " None " is recognised as well.
  for (int r = 0; r < fgc->Rows(); ++r) {
    if (fgc->TextMatrix(r, 0).trimmed().toUpper() == QLatin1String("DISPLAY") &&
        fgc->TextMatrix(r, 1).trimmed().toUpper() == QLatin1String("NONE")) {
      aiDisplay[0]->setPicture(eyePicture(false));
      aiDisplay[0]->Tag = QStringLiteral("0");
    }
  }
}

void frmCP_S_Design::PreviewDesign() {
  const int row = fge->Row();
  if (row < 0) return;
  if (DesignPreview::Show(editorKind(), fge->Tag, selectorOfRow(row), row)) PreviewedHandle = fge->Tag;
}

// ---- the declaration grid ----

void frmCP_S_Design::fgc_RowColChange() {
  // Everything tied to the old row is hidden before the row is checked, so nothing stays floating
  // over an empty grid. Disarming here also keeps a delete that was armed on one row from falling
  // on another.
  zCmdSelect->hide();
  cbCSS->hide();
  ElementView::disarmDelete(zCmdCSS[1]);
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  ElementView::showPropertyCombo(fgc, cbCSS, row);
  ElementView::showPicker(fgc, zCmdSelect, row);
}

void frmCP_S_Design::fgc_AfterEdit(int row, int) {
  if (row < 0 || row >= fgc->Rows()) return;
  const QString value = fgc->TextMatrix(row, 1);
  const qint32 id = static_cast<qint32>(vb::Val(fgc->TextMatrix(row, 2)));
  // Any older error text is dropped first, so that a description found after the write belongs to
  // this write.
  Err::clear();
  if (!DesignStore::UpdateValue(id, value)) {
    // A non-empty answer means the value itself is unfit for a style sheet, and the message names
    // what it contains. An empty one means the write failed for another reason, and the error text
    // is added if there is one.
    const QString problem = DesignStore::CssValueProblem(value);
    // Why, when the database said (it cannot be written, for one).
    const QString why = Err::description().isEmpty() ? QString() : QStringLiteral("\r\n") + Err::description();
    Notice::tell(problem.isEmpty()
                     ? withName(modDatabase::LangTextOr("Msg_CSS_Not_Saved", QStringLiteral("The declaration @ could not be saved !")),
                                fgc->TextMatrix(row, 0)) + why
                     : withName(modDatabase::LangTextOr("Msg_CSS_Bad_Value", QStringLiteral("The value can't go into a style sheet: it contains @ !")),
                                problem),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
    ElementView::showStoredDeclaration(fgc, row);
    return;
  }
  const int element = fge->Row();
  // The board is redrawn only for a row with a stored declaration; an empty id cell reads as 0 and
  // is passed over.
  if (element >= 0 && id > 0) DesignPreview::ShowAfterEdit(editorKind(), fge->Tag, selectorOfRow(element));
}

// The declaration goes to the board and class last loaded by GetBoardStyle and GetCSS, so both
// must match what the grids show when this is called.
qint32 frmCP_S_Design::AddCSS(qint32 id, const QString& nme, const QString& Data) {
  const qint32 stored = DesignStore::AddCSS(id, CurrentBoardId, CurrentClassId, nme, Data);
  if (stored < 0) {
    // The property name is checked before the value. A refused name is quoted whole in the
    // message, a refused value is described by what it contains, and if neither is at fault the
    // store itself failed.
    const QString problem = DesignStore::CssPropertyProblem(nme).isEmpty() ? DesignStore::CssValueProblem(Data)
                                                                           : QStringLiteral("\"") + nme + QStringLiteral("\"");
    Notice::tell(problem.isEmpty()
                     ? withName(modDatabase::LangTextOr("Msg_CSS_Not_Saved", QStringLiteral("The declaration @ could not be saved !")), nme)
                     : withName(modDatabase::LangTextOr("Msg_CSS_Bad_Value", QStringLiteral("The value can't go into a style sheet: it contains @ !")),
                                problem),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
    return -1;
  }
  const int row = fgc->Row();
  if (row >= 0) fgc->setTextMatrix(row, 0, db::fieldText(nme));
  return stored;
}

void frmCP_S_Design::cbCSS_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  const qint32 id = static_cast<qint32>(vb::Val(fgc->TextMatrix(row, 2)));
  const qint32 stored = AddCSS(id, cbCSS->currentText(), fgc->TextMatrix(row, 1).trimmed());
  // A failed write leaves the row as stored: its old id and texts.
  if (stored < 0) {
    ElementView::showStoredDeclaration(fgc, row);
    cbCSS->setEditText(fgc->TextMatrix(row, 0));
    return;
  }
  // The id must be written back, because later edits and deletes of this row find the declaration
  // by column 2. The refresh after it fits the picker to the new property.
  fgc->setTextMatrix(row, 2, QString::number(stored));
  fgc_RowColChange();
}

bool frmCP_S_Design::DelCSS(qint32 id) {
  if (DesignStore::DelCSS(id)) return true;
  Notice::tell(modDatabase::LangTextOr("Msg_CSS_Not_Deleted", QStringLiteral("The declaration could not be deleted !")),
               modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
               Notice::Look::Warning);
  return false;
}

void frmCP_S_Design::zCmdCSS_Click(int Index) {
  switch (Index) {
    case 0: ElementView::addDeclarationRow(fgc, CurrentClassId); break;
    case 1: {
      const int row = fgc->Row();
      if (row < 0 || row >= fgc->Rows()) return;
      // A false answer ends the click with nothing deleted.
      if (!ElementView::armDelete(zCmdCSS[1])) return;
      if (DelCSS(static_cast<qint32>(vb::Val(fgc->TextMatrix(row, 2))))) {
        // The row leaves the grid only once the stored declaration is gone. Another row then
        // becomes current, so fgc_RowColChange has to run below.
        fgc->RemoveItem(row);
      } else {
        GetCSS(CurrentClassId);  // the grid shows what is stored
      }
      fgc_RowColChange();
      break;
    }
    case 2:
      if (referenceOpener)
        referenceOpener(QLatin1String(kCssReference));
      else
        QDesktopServices::openUrl(QUrl(QLatin1String(kCssReference)));
      break;
    default: break;
  }
}

void frmCP_S_Design::zCmdSelect_Click() { ElementView::openPicker(fgc, zCmdSelect, 1); }

void frmCP_S_Design::SetDisplayNone(qint32 id_cls, const QString& sNone) {
  if (!DesignStore::SetDisplayNone(id_cls, sNone))
    Notice::tell(modDatabase::LangMessage("Msg_CSS_Not_Saved", "The declaration @ could not be saved !", kDisplayProperty),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
}

void frmCP_S_Design::aiDisplay_Click() {
  const qint32 classId = static_cast<qint32>(vb::Val(aiDisplay[1]->Tag));
  if (classId <= 0) return;  // no class listed
  // Tag "1" means shown, so the click writes none; otherwise it writes block. GetCSS then reads
  // the class again, so after a failed write the eye still shows the stored state.
  SetDisplayNone(classId, vb::Val(aiDisplay[0]->Tag) == 1 ? QStringLiteral("none") : QStringLiteral("block"));
  GetCSS(classId);
  PreviewDesign();
}

void frmCP_S_Design::zCmdAct_Click(int Index) {
  const int row = fge->Row();
  QString what = zCmdAct[0]->Tag;
  if (Index == 1) {
    if (row < 0) return;
    // The question names the board alone, such as GAME, for a full reset, and board and element
    // joined by ">" for a single element.
    what += QStringLiteral(">") + zCmdAct[1]->Tag;
  }
  // The form may be closed and deleted while the question is open, so it is watched through a
  // QPointer and no member is touched before the check.
  QPointer<frmCP_S_Design> self(this);
  frmGuard::ShowForm(withName(modDatabase::LangText(Index == 0 ? "Msg_Board_Reset" : "Msg_Board_Reset_Node"), what), Palette::TabRed, Palette::White, 1, false);
  // The row was read before the question, and the list may have become shorter meanwhile, so it is
  // checked again before its class ids are used.
  if (!self || !modMain::GuardAnswer || (Index == 1 && row >= fge->Rows())) return;
  const bool ok = Index == 0 ? modHTML::FactoryResetBoard(fge->Tag, 0)
                             : modHTML::FactoryResetObject(fge->Tag, static_cast<qint64>(vb::Val(fge->TextMatrix(row, 1))),
                                                          static_cast<qint64>(vb::Val(fge->TextMatrix(row, 2))));
  if (!ok)
    Notice::tell(withName(modDatabase::LangTextOr("Msg_Reset_Failed", QStringLiteral("The factory design of @ could not be applied. Nothing was changed !")), what),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
  if (Index == 0) {
    for (int i = 0; i < kBoardButtons; ++i)
      if (zCmd[i]->BackColor() == Palette::TabGreen) {
        // Clicking the board button again reads the design id from the settings anew instead of
        // relying on CurrentBoardId. This also happens after a failed reset, so the lists show
        // what is stored.
        zCmd_Click(i);
        break;
      }
  } else {
    fge_RowChange(fge->Row());
  }
}

void frmCP_S_Design::aiGame_Click(int Index) {
  if (Index == 1) {
    subsystem::get<ISettings>().StartDesignRecord();
    return;
  }
  QPointer<frmCP_S_Design> self(this);
  const QString answer =
      Dialogs::inputBox(modDatabase::LangMessage("Msg_Design_Will_Be_Saved", "Current Design Will Be Saved !") +
                            QStringLiteral("\r\n") +
                            modDatabase::LangMessage("Msg_Enter_Design_Name", "Please Enter Board Design Name."),
                        modDatabase::LangMessage("Title_Save_Board_Design", "SAVE BOARD DESIGN"), QStringLiteral("?"))
          .trimmed();
  // A name needs at least three characters after trimming, so "AB" or the untouched "?" ends the
  // action without a message. The form is checked first, since it may have gone while the box was
  // open.
  if (!self || answer.size() <= 2 || answer == QLatin1String("?")) return;
  if (answer.size() > TextLimits::DesignName) {
    Notice::tell(modDatabase::LangMessage("Msg_Text_Too_Long", "This text keeps at most @ characters: nothing was saved.",
                                          QString::number(TextLimits::DesignName)),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
    return;
  }
  SaveDesign2DB(answer);
}

void frmCP_S_Design::SaveDesign2DB(const QString& sDesignName) {
  if (DesignStore::SaveDesign2DB(sDesignName) < 0) {
    Notice::tell(withName(modDatabase::LangTextOr("Msg_Design_Not_Saved", QStringLiteral("The design @ could not be saved. Nothing was changed !")),
                          sDesignName),
                 modDatabase::LangMessage("Title_Operation_Failed", "Operation Failed"),
                 Notice::Look::Warning);
    return;
  }
  Notice::tell(modDatabase::LangMessage("Msg_Design_Saved", "@ Design Successfully Saved !", sDesignName),
               modDatabase::LangMessage("Title_Operation_Successful", "/* OPERATION SUCCESSFUL */"));
}

bool frmCP_S_Design::Save2Design(qint32 id_kx) { return DesignStore::Save2Design(id_kx); }

void frmCP_S_Design::ai_back_Click() { unload(); }

bool frmCP_S_Design::eventFilter(QObject* watched, QEvent* event) {
  // A zero means the event isn't an Enter key for the property box, and it goes on to QWidget. A
  // handled Enter is consumed here, so it has no second effect.
  if (const int key = ElementView::enterKeyIn(cbCSS, watched, event)) {
    cbCSS_KeyDown(key);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmCP_S_Design::resizeEvent(QResizeEvent*) {
  // The order matters, as each step measures from the one before. The grids are placed first, the
  // board buttons take their right limit from fge, the save icon stands beside button 0, and the
  // list icon 24 pixels right of the save icon, which leaves a gap of 6.
  ElementView::layOut(this, *this, zCmdCSS);
  placeBoardButtons();
  aiGame[0]->move(modFonts::RightEdge(zCmd[0], 8), 36);
  aiGame[1]->move(platform::logicalX(aiGame[0]) + 24, 37);
  aiDisplay[0]->move(modFonts::RightEdge(zCmdAct[1], 4), 36);
}

void frmCP_S_Design::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) {
    // Widths come first and positions second, because resizeEvent places the icons by the right
    // edges of the resized buttons.
    placeByCaptions();
    resizeEvent(nullptr);
  }
  QWidget::changeEvent(e);
}
