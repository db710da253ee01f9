/*
 * Edits the stored design of the ad screen in two linked grids: fge lists the elements and fgc the
 * settings of the current one. The Tag of fge decides the view and thereby the meaning of the
 * columns: the segments of the layout, or the elements of a scoreboard page with their style
 * declarations. Choosing an element fills fgc, and an edit there is checked, stored and, in
 * preview mode, shown on the ad screen. A refused or failed write puts the stored values back into
 * the grid. ShowForm must run first, as it sets the mode and the current board that the other
 * steps use.
 */
#include "adscreen/frmCP_S_DesignAd.h"

#include <QEvent>
#include <QPointer>
#include <QLabel>
#include <QPainter>

#include "adscreen/AdDesignStore.h"
#include "boards/pages/DesignRows.h"
#include "boards/pages/DesignTemplates.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/ElementView.h"
#include "controls/PanelLook.h"
#include "controls/PanelPictures.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/database/Database.h"

namespace {

// The Tag of fge while it lists segments; segmentView() compares with it, so each switch of view
// has to set the Tag.
const QString kSegments = QStringLiteral("Ad_Segments");

QString lang(const char* key, const char* english) { return modDatabase::LangTextOr(key, QLatin1String(english)); }

// y grows downwards, so the down arrow has its base at y 5 and its tip at y 14, and the up arrow
// its base at 13 and its tip at 4.
QPixmap arrowPicture(bool down) {
  return PanelPictures::drawn(18, 18, [down](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPolygonF tri;
    if (down) tri << QPointF(2, 5) << QPointF(16, 5) << QPointF(9, 14);
    else tri << QPointF(2, 13) << QPointF(16, 13) << QPointF(9, 4);
    p.drawPolygon(tri);
  });
}

}  // namespace

frmCP_S_DesignAd::frmCP_S_DesignAd() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCP_S_DesignAd"));
  PanelLook::setUpPanel(this);
  buildControls();
  hide();
}

void frmCP_S_DesignAd::buildControls() {
  lTitle = PanelLook::titleStrip(this);
  ai_back = PanelLook::backButton(this);
  connect(ai_back, &ImageControl::Click, this, &frmCP_S_DesignAd::ai_back_Click);

  for (int i = 0; i < 2; ++i) {
    zCmd[i] = zCommand::place(this, QRect(8, 32 + 32 * i, 150, 25), Palette::ButtonGrey);
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
    zCmdAct[i] = zCommand::place(this, QRect(170, 32, 150, 25), Palette::Black);
    zCmdAct[i]->setColor(Palette::Green);
    connect(zCmdAct[i], &zCommand::Click, this, [this, i] { zCmdAct_Click(i); });
  }

  fge = ElementView::elementGrid(this);
  // Moving to another column of the same row must not load the element again, since that would go
  // back to the first tab and run the preview once more.
  connect(fge, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
    if (newRow != oldRow) fge_RowChange(newRow);
  });

  pUpDw = new QWidget(this);
  WinColor::apply(pUpDw, Palette::PanelGrey, Palette::White);
  pUpDw->resize(56, 24);
  ai_u = new ImageControl(pUpDw);
  ai_u->setGeometry(4, 3, 18, 18);
  ai_u->setPicture(arrowPicture(false));
  ai_d = new ImageControl(pUpDw);
  ai_d->setGeometry(32, 3, 18, 18);
  ai_d->setPicture(arrowPicture(true));
  for (ImageControl* a : {ai_u, ai_d}) a->setCursor(Qt::PointingHandCursor);
  connect(ai_u, &ImageControl::Click, this, &frmCP_S_DesignAd::ai_u_Click);
  connect(ai_d, &ImageControl::Click, this, &frmCP_S_DesignAd::ai_d_Click);
  pUpDw->hide();

  fgc = ElementView::declarationGrid(this);
  connect(fgc, &FlexGrid::RowColChange, this, &frmCP_S_DesignAd::fgc_RowColChange);
  // In the segment view column 0 holds the name of a setting, which is fixed; only its value in
  // column 1 can be edited. A declaration can be edited in both columns.
  connect(fgc, &FlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) { cancel = segmentView() && col == 0; });
  connect(fgc, &FlexGrid::AfterEdit, this, &frmCP_S_DesignAd::fgc_AfterEdit);

  cbCSS = ElementView::propertyCombo(fgc, this);
  // Picking a property from the list takes the same path as pressing Enter in the box.
  connect(cbCSS, &FlatComboBox::Click, this, [this] { cbCSS_KeyDown(Qt::Key_Return); });

  cbAlign = new FlatComboBox(fgc->viewport());
  cbAlign->setEditable(false);
  cbAlign->hide();
  connect(cbAlign, &FlatComboBox::Click, this, &frmCP_S_DesignAd::cbAlign_Click);

  zCmdSelect = ElementView::pickerButton(fgc);
  connect(zCmdSelect, &zCommand::Click, this, &frmCP_S_DesignAd::zCmdSelect_Click);

  for (int i = 0; i < 2; ++i) {
    zCmdTab[i] = zCommand::place(this, QRect(0, 64, 100, 25), i == 0 ? Palette::TabGreen : Palette::ButtonGrey);
    connect(zCmdTab[i], &zCommand::Click, this, [this, i] { zCmdTab_Click(i); });
    zCmdCSS[i] = zCommand::place(this, QRect(0, 64, 25, 25), Palette::Black);
    zCmdCSS[i]->setColor(i == 0 ? Palette::Green : Palette::Red);  // the bright ones read on black
    zCmdCSS[i]->setText(i == 0 ? QStringLiteral("+") : QStringLiteral("-"));
    connect(zCmdCSS[i], &zCommand::Click, this, [this, i] { zCmdCSS_Click(i); });
  }
  zCmdCSS[1]->Tag = QStringLiteral("0");

  ElementView::closeOnEsc(this, [this] { ai_back_Click(); });
}

void frmCP_S_DesignAd::Form_Load() {
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  LoadFormDefaults();
}

void frmCP_S_DesignAd::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  ElementView::loadPropertyNames(cbCSS, fgc);
  LangCaption::setText(zCmd[0], {"SEGMENTS", QStringLiteral("SEGMENTS")});
  LangCaption::setText(zCmd[1], {"GAME", QStringLiteral("GAME")});
  LangCaption::setText(zCmdTab[0], {"Position", QStringLiteral("Position")});
  LangCaption::setText(zCmdTab[1], {"Style", QStringLiteral("Style")});
  for (zCommand* b : zCmdAct) LangCaption::setText(b, {"Set Factory Reset", QStringLiteral("Set Factory Reset")});
  LangCaption::setText(lTitle, {"Ad Scoreboard Design", QStringLiteral("Ad Scoreboard Design")});
  placeByCaptions();
}

// Button widths follow the captions, so this has to run after the captions are set. Each button is
// its automatic width plus 20, and the layout then runs again because the positions depend on
// those widths.
void frmCP_S_DesignAd::placeByCaptions() {
  for (const auto& group : {zCmd, zCmdTab, zCmdAct})
    for (zCommand* b : group) {
      b->ReDraw();
      b->resize(b->AutoWidth() + 20, 25);
    }
  resizeEvent(nullptr);
}

// Tag holds the iType given to ShowForm. Only type 2 sends changes to the ad screen and opens the
// game view.
bool frmCP_S_DesignAd::previewing() const { return static_cast<int>(vb::Val(Tag)) == 2; }
bool frmCP_S_DesignAd::segmentView() const { return fge->Tag == kSegments; }

// Adds the current Err text and number to the message, so a caller that refuses a value itself has
// to call Err::set first.
void frmCP_S_DesignAd::report(const QString& what) {
  Notice::tell(what + QStringLiteral("\r\n") + Err::description() + QStringLiteral(" (") + QString::number(Err::number()) +
                   QStringLiteral(")"),
               modDatabase::LangMessage("Title_Error", "/* Error */"),
               Notice::Look::Warning);
}

// Filling the list must not count as a choice by the operator, so AlignBusy holds cbAlign_Click
// off meanwhile. The panel opens on the segments; GetBoardStyle comes before them to leave iBoard
// in CurrentBoardId, which GetSegments does not touch.
void frmCP_S_DesignAd::ShowForm(int iType, int iBoard) {
  AlignBusy = true;
  Tag = QString::number(iType);
  cbAlign->clear();
  // Each edge reads in the operator's language; the name the layout keeps is its data.
  for (const char* edge : {"Top", "Left", "Bottom", "Right"})
    LangCaption::addItem(cbAlign, {QStringLiteral("Align ") + QLatin1String(edge)}, QString::fromLatin1(edge));
  AlignBusy = false;
  GetBoardStyle(iBoard);
  zCmd_Click(0);
}

void frmCP_S_DesignAd::zCmd_Click(int Index) {
  if (Index < 0 || Index > 1) return;
  for (zCommand* b : zCmd) b->setBackColor(Palette::ButtonGrey);
  zCmd[Index]->setBackColor(Palette::TabGreen);
  // The caption of the chosen view later replaces the @ in the reset question and in the failure
  // messages.
  zCmdAct[0]->Tag = zCmd[Index]->Text();
  if (Index == 0) {
    GetSegments();
    if (fge->Rows() > 0) {
      // A row change is handled only when the row number differs, so a grid already on row 0 needs
      // the direct call to load its first element.
      if (fge->Row() == 0) fge_RowChange(0);
      else fge->setRow(0);
    }
    return;
  }
  if (!previewing()) return;
  // The Tag is set before the rows are loaded, because loading selects row 0 and fge_RowChange
  // reads the Tag to decide what to show.
  fge->Tag = modMain::AdLayoutVH == 1 ? QStringLiteral("Ad_Scoreboard_H") : QStringLiteral("Ad_Scoreboard_V");
  GetBoardStyle(modHTML::BoardIdOfHandle(fge->Tag));
}

// Column 0 shows the translated caption while its cell data keeps the stored element name, which
// the code compares; column 1 is the segment id. The names therefore work in every language.
void frmCP_S_DesignAd::GetSegments() {
  fge->setRows(0);
  fge->Tag = kSegments;
  const QList<AdDesignStore::Segment> segments = AdDesignStore::Segments();
  fge->setRows(segments.size());
  for (int r = 0; r < segments.size(); ++r) {
    LangCaption::setCell(fge, r, 0, modDatabase::DesignElementCaption(segments[r].element));
    fge->setCellData(r, 0, segments[r].element);
    fge->setTextMatrix(r, 1, QString::number(segments[r].id));
  }
  // With no row current, a following setRow(0) counts as a change and loads the first segment.
  fge->setRow(-1);
}

// The columns are the caption, the position class id, the style class id and the record id;
// zCmdTab_Click depends on this order. Rows are added one by one as records arrive, and if the
// query fails the grid stays empty.
void frmCP_S_DesignAd::GetBoardStyle(qint32 iBoard) {
  CurrentBoardId = iBoard;
  fge->setRows(0);
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM WHERE id_kx=") + db::sqlNumber(qint64(iBoard)) +
               QStringLiteral(" ORDER BY nme,id")))
    return;
  for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
    fge->setRows(r + 1);
    LangCaption::setCell(fge, r, 0, modDatabase::DesignElementCaption(rs.text(QStringLiteral("nme"))));
    fge->setCellData(r, 0, rs.text(QStringLiteral("nme")));
    fge->setTextMatrix(r, 1, rs.text(QStringLiteral("id_div_cls")));
    fge->setTextMatrix(r, 2, rs.text(QStringLiteral("id_style_cls")));
    fge->setTextMatrix(r, 3, rs.text(QStringLiteral("id")));
  }
  if (fge->Rows() > 0) {
    if (fge->Row() == 0) fge_RowChange(0);
    else fge->setRow(0);
  }
}

// The position class id in column 1 is looked up for the class name, which the preview passes on
// as the element to select on the page.
QString frmCP_S_DesignAd::selectorOfRow(int row) const {
  return modDatabase::GetDBValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                 QStringLiteral("id=") + db::sqlNumber(qint64(vb::Val(fge->TextMatrix(row, 1)))));
}

// The text sent names what is being designed: "Segments" for the layout, or the selector of the
// current element. Outside preview mode, with another Tag or with no current row in the game view,
// nothing is sent.
void frmCP_S_DesignAd::preview(bool closeOverlays) {
  if (!previewing()) return;
  QString sDOM;
  if (segmentView()) {
    sDOM = QStringLiteral("Segments");
  } else if (fge->Tag == QLatin1String("Ad_Scoreboard_H") || fge->Tag == QLatin1String("Ad_Scoreboard_V")) {
    const int row = fge->Row();
    if (row < 0) return;
    sDOM = selectorOfRow(row);
  } else {
    return;
  }
  if (closeOverlays) BoardSwitching::CloseOverlayBoards(QString());
  subsystem::get<IAdScreen>().StartBoard(sDOM);
}

// A new element always opens on its Position tab. Its caption is kept in the Tag of the second
// reset button for the question asked there. Overlay boards are closed only for row 0, so stepping
// through the further rows leaves them alone.
void frmCP_S_DesignAd::fge_RowChange(int newRow) {
  if (newRow < 0 || newRow >= fge->Rows()) return;
  zCmdTab[1]->setBackColor(Palette::ButtonGrey);
  zCmdTab[0]->setBackColor(Palette::TabGreen);
  zCmdAct[1]->Tag = fge->TextMatrix(newRow, 0);
  preview(newRow == 0);
  pUpDw->hide();
  if (segmentView()) {
    pUpDw->show();
    for (QWidget* w : std::initializer_list<QWidget*>{zCmdTab[1], zCmdCSS[0], zCmdCSS[1], zCmdAct[1], cbCSS, cbAlign}) w->hide();
    // GetSegmentValues returns at once for "Media Player", so without this the settings of the
    // previous segment would stay listed.
    fgc->setRows(0);
    GetSegmentValues(fge->CellData(newRow, 0).toString());
    if (fgc->Rows() > 0) fgc->setRow(0);
    // Called directly because a segment without settings gives no row change, and the editors of
    // the previous one have to be hidden.
    fgc_RowColChange();
    return;
  }
  if (fge->Tag == QLatin1String("Ad_Scoreboard_H") || fge->Tag == QLatin1String("Ad_Scoreboard_V")) {
    for (QWidget* w : std::initializer_list<QWidget*>{zCmdTab[1], zCmdCSS[0], zCmdCSS[1], zCmdAct[1]}) w->show();
    cbCSS->hide();
    cbAlign->hide();
    GetCSS(static_cast<qint32>(vb::Val(fge->TextMatrix(newRow, 1))));
  }
}

// Names and fields are paired by position: "2.Banner" gives Align, Size and Full from align, wh
// and f. Other segments show only the first two pairs, read from the "Scoreboard" entry.
void frmCP_S_DesignAd::GetSegmentValues(const QString& element) {
  if (element == QLatin1String("Media Player")) return;
  const QString table = AdDesignStore::LayoutTable();
  const bool banner = element == QLatin1String("1.Banner") || element == QLatin1String("2.Banner");
  const QString source = banner ? element : QStringLiteral("Scoreboard");
  const QStringList names = banner ? QStringList{"Align", "Size", "Full"} : QStringList{"Align", "Size"};
  const QStringList fields{"align", "wh", "f"};
  fgc->setRows(names.size());
  for (int r = 0; r < names.size(); ++r) {
    // The setting reads in the operator's language; what it stands for is the cell's data.
    LangCaption::setCell(fgc, r, 0, modDatabase::DesignElementCaption(names[r]));
    fgc->setCellData(r, 0, names[r]);
    fgc->setTextMatrix(r, 1, AdDesignStore::SegmentValue(table, source, fields[r]));
  }
}

// CurrentClassId is the class that new declarations are added to. The grid is emptied and the
// editors hidden before the new list is read, so no editor stays over a row of the old class.
void frmCP_S_DesignAd::GetCSS(qint32 id) {
  CurrentClassId = id;
  fgc->setRows(0);
  fgc_RowColChange();
  ElementView::listDeclarations(fgc, id);
}

void frmCP_S_DesignAd::zCmdTab_Click(int Index) {
  const int row = fge->Row();
  if (row < 0 || segmentView() || Index < 0 || Index > 1) return;
  zCmdTab[Index]->setBackColor(Palette::TabGreen);
  zCmdTab[1 - Index]->setBackColor(Palette::ButtonGrey);
  // Tab 0 reads the class id in column 1 (position), tab 1 the one in column 2 (style).
  GetCSS(static_cast<qint32>(vb::Val(fge->TextMatrix(row, Index + 1))));
}

// All editors are hidden first and then only those that suit the row come back. The delete button
// is disarmed as well, so a delete armed on one row can't remove another.
void frmCP_S_DesignAd::fgc_RowColChange() {
  zCmdSelect->hide();
  cbCSS->hide();
  ElementView::disarmDelete(zCmdCSS[1]);
  cbAlign->hide();
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  if (!segmentView()) {
    ElementView::showPropertyCombo(fgc, cbCSS, row);
  } else if (fgc->CellData(row, 0).toString() == QLatin1String("Align")) {
    cbAlign->setGeometry(fgc->columnWidth(0), fgc->rowViewportPosition(row), fgc->columnWidth(1) - 1, fgc->rowHeight(row) - 1);
    AlignBusy = true;
    // Showing the stored edge changes the index of the box, which must not be taken for a choice
    // and stored again. A value that is not in the list gives index -1 and an empty box.
    cbAlign->setCurrentIndex(cbAlign->findData(fgc->TextMatrix(row, 1).trimmed()));
    AlignBusy = false;
    cbAlign->show();
  }
  ElementView::showPicker(fgc, zCmdSelect, row);
}

bool frmCP_S_DesignAd::UpdateObjSegments(qint64 id, const QString& sType, const QString& sValue) {
  if (AdDesignStore::UpdateObjSegments(id, sType, sValue)) return true;
  report(lang("Msg_Segment_Not_Saved", "The segment could not be changed !"));
  return false;
}

// A declaration value is checked before it is written, and on refusal or failure the row shows the
// stored text again. A segment is written under the setting name in the cell data, not under the
// translated caption. The preview runs in each case, so the screen follows what is stored.
void frmCP_S_DesignAd::fgc_AfterEdit(int row, int) {
  if (row < 0 || row >= fgc->Rows()) return;
  if (!segmentView()) {
    const QString value = fgc->TextMatrix(row, 1);
    if (!modHTML::CssValueProblem(value).isEmpty()) {
      Err::set(13, modDatabase::LangMessage("Msg_Value_Refused", "The value can't go into a style sheet."));
      report(lang("Msg_CSS_Not_Saved", "The declaration @ could not be saved !").replace('@', fgc->TextMatrix(row, 0)));
      ElementView::showStoredDeclaration(fgc, row);
    } else if (!modHTML::UpdateCSSRow(fgc->TextMatrix(row, 2), QStringLiteral("data"), value)) {
      report(lang("Msg_CSS_Not_Saved", "The declaration @ could not be saved !").replace('@', fgc->TextMatrix(row, 0)));
      ElementView::showStoredDeclaration(fgc, row);
    }
  } else if (fge->Row() >= 0) {
    // A refused change shows the segment's stored values again.
    if (!UpdateObjSegments(static_cast<qint64>(vb::Val(fge->TextMatrix(fge->Row(), 1))), fgc->CellData(row, 0).toString(),
                           fgc->TextMatrix(row, 1)))
      GetSegmentValues(fge->CellData(fge->Row(), 0).toString());
  }
  preview(true);
}

// Changes made by the code itself are ignored through AlignBusy. A real choice is written into the
// cell and then handed to fgc_AfterEdit, so it is stored and previewed like a typed value.
void frmCP_S_DesignAd::cbAlign_Click() {
  if (AlignBusy || fge->Row() < 0) return;
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  AlignBusy = true;
  fgc->setTextMatrix(row, 1, cbAlign->currentData().toString());
  AlignBusy = false;
  fgc_AfterEdit(row, 1);
}

// The list is read again after success and failure alike, so it shows the stored order.
// GetSegments leaves no row current.
void frmCP_S_DesignAd::moveSegment(bool down) {
  const int row = fge->Row();
  if (row < 0 || !segmentView()) return;
  if (!AdDesignStore::MoveSegment(static_cast<qint64>(vb::Val(fge->TextMatrix(row, 1))), down))
    report(lang("Msg_Segment_Not_Saved", "The segment could not be changed !"));
  GetSegments();
}

void frmCP_S_DesignAd::SetFactorySettingsSegments() {
  if (!AdDesignStore::SetFactorySettingsSegments()) {
    report(lang("Msg_Reset_Failed", "The factory design of @ could not be applied. Nothing was changed !")
               .replace('@', zCmdAct[0]->Tag));
    return;
  }
  Notice::tell(modDatabase::LangMessage("Msg_Factory_Segments", "Factory Settings Applied For Board Segments!"),
               modDatabase::LangMessage("Title_Success", "/* Succes */"));
}

// Button 0 resets the whole view, button 1 only the current element, which the question names in
// the form GAME>caption.
void frmCP_S_DesignAd::zCmdAct_Click(int Index) {
  QString text;
  if (Index == 0) {
    text = modDatabase::LangText("Msg_Board_Reset").replace('@', zCmdAct[0]->Tag);
  } else {
    if (fge->Row() < 0) return;
    text = modDatabase::LangText("Msg_Board_Reset_Node").replace('@', zCmdAct[0]->Tag + QStringLiteral(">") + zCmdAct[1]->Tag);
  }
  // The panel may be destroyed while the question is open, so self is tested before any member is
  // used again.
  QPointer<frmCP_S_DesignAd> self(this);
  frmGuard::ShowForm(text, Palette::TabRed, Palette::White, 1, false);
  if (!self || !modMain::GuardAnswer) return;
  if (Index == 1) {
    // The row is read after the answer. Both classes of the element, position and style, go back
    // to the factory design, and the reload shows the result.
    const int row = fge->Row();
    if (!modHTML::FactoryResetObject(fge->Tag, static_cast<qint64>(vb::Val(fge->TextMatrix(row, 1))),
                                     static_cast<qint64>(vb::Val(fge->TextMatrix(row, 2)))))
      report(lang("Msg_Reset_Failed", "The factory design of @ could not be applied. Nothing was changed !").replace('@', text));
    fge_RowChange(row);
    return;
  }
  if (segmentView()) {
    SetFactorySettingsSegments();
    zCmd_Click(0);
  } else if (fge->Tag == QLatin1String("Ad_Scoreboard_H") || fge->Tag == QLatin1String("Ad_Scoreboard_V")) {
    if (!modHTML::FactoryResetBoard(fge->Tag, 0))
      report(lang("Msg_Reset_Failed", "The factory design of @ could not be applied. Nothing was changed !")
                 .replace('@', zCmdAct[0]->Tag));
    zCmd_Click(1);
  }
}

// Name and value both have to pass their checks before anything is written. The result is the id
// of the stored declaration, or -1 after a refusal or failure that has already been reported.
qint64 frmCP_S_DesignAd::AddCSS(qint64 id, const QString& nme, const QString& Data) {
  if (!modHTML::CssPropertyProblem(nme).isEmpty() || !modHTML::CssValueProblem(Data).isEmpty()) {
    Err::set(13, modDatabase::LangMessage("Msg_Declaration_Refused", "The declaration can't go into a style sheet."));
    report(lang("Msg_CSS_Not_Saved", "The declaration @ could not be saved !").replace('@', nme));
    return -1;
  }
  const qint64 stored = AdDesignStore::AddCSS(id, CurrentBoardId, CurrentClassId, nme, Data);
  if (stored < 0) {
    report(lang("Msg_CSS_Not_Saved", "The declaration @ could not be saved !").replace('@', nme));
    return -1;
  }
  const int row = fgc->Row();
  if (row >= 0) fgc->setTextMatrix(row, 0, db::fieldText(nme));
  return stored;
}

void frmCP_S_DesignAd::cbCSS_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows() || segmentView()) return;
  const qint64 stored = AddCSS(static_cast<qint64>(vb::Val(fgc->TextMatrix(row, 2))), cbCSS->currentText(),
                               fgc->TextMatrix(row, 1).trimmed());
  // A failed write leaves the row as stored: its old id and texts.
  if (stored < 0) {
    ElementView::showStoredDeclaration(fgc, row);
    cbCSS->setEditText(fgc->TextMatrix(row, 0));
    return;
  }
  // The row takes the returned id, because later edits and the delete button find the declaration
  // through column 2.
  fgc->setTextMatrix(row, 2, QString::number(stored));
  fgc_RowColChange();  // a "color" or "font-family" row gets its picker button
}

bool frmCP_S_DesignAd::DelCSS(qint64 id) {
  if (AdDesignStore::DelCSS(id)) return true;
  report(lang("Msg_CSS_Not_Deleted", "The declaration could not be deleted !"));
  return false;
}

// Button 0 adds a row to the current class. Button 1 deletes the current row, but only once
// armDelete agrees; until then the click changes nothing in the list.
void frmCP_S_DesignAd::zCmdCSS_Click(int Index) {
  if (segmentView()) return;
  if (Index == 0) {
    ElementView::addDeclarationRow(fgc, CurrentClassId);
    return;
  }
  const int row = fgc->Row();
  if (row < 0 || row >= fgc->Rows()) return;
  if (!ElementView::armDelete(zCmdCSS[1])) return;
  // A declaration that could not be deleted stays listed.
  if (DelCSS(static_cast<qint64>(vb::Val(fgc->TextMatrix(row, 2))))) fgc->RemoveItem(row);
  // Runs after a failed delete too: it disarms the button and places the editors for the row that
  // is now current.
  fgc_RowColChange();
}

// The font picker starts from the text of the current cell.
void frmCP_S_DesignAd::zCmdSelect_Click() { ElementView::openPicker(fgc, zCmdSelect, fgc->Col()); }

void frmCP_S_DesignAd::ai_back_Click() { unload(); }

// Enter in the property box stores the declaration and goes no further; other events take the
// normal path.
bool frmCP_S_DesignAd::eventFilter(QObject* watched, QEvent* event) {
  if (const int key = ElementView::enterKeyIn(cbCSS, watched, event)) {
    cbCSS_KeyDown(key);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The event is not used and may be null, as placeByCaptions calls this directly. The arrows'
// height is passed to the layout, and their y is read from the grid only after the layout has
// placed it.
void frmCP_S_DesignAd::resizeEvent(QResizeEvent*) {
  // The segment arrows stand under the element list.
  ElementView::layOut(this, *this, zCmdCSS, pUpDw->height());
  pUpDw->move(170, fge->y() + fge->height());
}

void frmCP_S_DesignAd::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}
