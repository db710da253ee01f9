#include "design/frmCP_S_Lang.h"

#include <QEvent>
#include <QPointer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>

#include "controls/PanelLook.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "design/Flags.h"
#include "foundation/LangCaption.h"
#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/ProgramLanguage.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/KeyPreview.h"
#include "platform/PictureBox.h"
#include "platform/WinColor.h"

namespace {

constexpr qint64 kSelectedText = 12582912;

// Fills grid with the rows of TBL_LANG by HANDLE: keyColumn's text, the text of column (a text
// not yet translated keeps the English one, which the cell also holds as its data), the row id.
void fillLanguageGrid(FlexGrid* grid, const QString& column, const QString& keyColumn) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_LANG ORDER BY HANDLE"))) return;
  for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
    const QString english = rs.text(QStringLiteral("EN"));
    const QString text = rs.text(column);
    grid->setRows(r + 1);
    grid->setTextMatrix(r, 0, rs.text(keyColumn));
    grid->setTextMatrix(r, 1, text.isEmpty() ? english : text);
    grid->setCellData(r, 1, english);
    grid->setTextMatrix(r, 2, rs.text(QStringLiteral("id")));
  }
}

// The editable column of a grid.
QStringList editableTexts(const FlexGrid* grid) {
  QStringList texts;
  for (int r = 0; r < grid->Rows(); ++r) texts << grid->TextMatrix(r, 1);
  return texts;
}

}  // namespace

frmCP_S_Lang::frmCP_S_Lang() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCP_S_Lang"));
  PanelLook::setUpPanel(this);
  buildControls();
  hide();
}

void frmCP_S_Lang::styleGrid(FlexGrid* grid) {
  grid->setFixedRows(0);
  grid->setCols(5);
  grid->setEditable(true);
  grid->setColWidth(0, 2505);
  grid->setColWidth(1, 2505);
  for (int c = 2; c < 5; ++c) grid->setColHidden(c, true);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->setMinimumSectionSize(25);
  grid->verticalHeader()->setDefaultSectionSize(25);
  grid->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: white; gridline-color: %2; }"
                                     "QTableWidget::item:selected { background: white; color: %3; }")
                          .arg(WinColor::toQColor(Palette::PanelGrey).name(), WinColor::toQColor(Palette::ButtonGrey).name(),
                               WinColor::toQColor(kSelectedText).name()));
}

void frmCP_S_Lang::buildControls() {
  lTitle = PanelLook::titleStrip(this);

  ai_back = PanelLook::backButton(this);
  ai_back->setObjectName(QStringLiteral("ai_back"));
  connect(ai_back, &ImageControl::Click, this, &frmCP_S_Lang::ai_back_Click);

  for (int i = 0; i < 2; ++i) {
    zCmd[i] = zCommand::place(this, QRect(8, 32 + 32 * i, 150, 25), Palette::ButtonGrey);
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }

  fgb = new FlexGrid(this);
  fgb->setObjectName(QStringLiteral("fgb"));
  styleGrid(fgb);
  fgb->setFixedCols(1);
  fge = new FlexGrid(this);
  fge->setObjectName(QStringLiteral("fge"));
  styleGrid(fge);
  fge->setFixedCols(0);
  // The key column is read only.
  connect(fge, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) {
    if (col == 0) cancel = true;
  });

  pLang = new PictureBox(this);
  pLang->setBackColor(Palette::PanelGrey);
  for (int position = 0; position < 12; ++position) {
    const int index = kFlagOrder[position];
    const QString tag = QString::fromLatin1(kFlagTags[index]);
    ImageControl* flag = new ImageControl(pLang);
    flag->setObjectName(QStringLiteral("ai_flag") + QString::number(index));
    flag->Tag = tag;
    const bool smaller = tag == QLatin1String("CN") || tag == QLatin1String("HU");
    flag->setGeometry(position * 30, smaller ? 4 : 0, smaller ? 22 : 24, smaller ? 22 : 24);
    flag->setPicture(Flags::picture(tag, flag->width(), flag->height()));
    flag->setCursor(Qt::PointingHandCursor);
    flag->setToolTip(tag);
    connect(flag, &ImageControl::Click, this, [this, index] { ai_flag_Click(index); });
    ai_flag[index] = flag;
  }

  pBottom = new PictureBox(this);
  pBottom->setBackColor(Palette::PanelGrey);
  Line1 = new QFrame(pBottom);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setStyleSheet(QStringLiteral("color: %1;").arg(WinColor::toQColor(Palette::ButtonGrey).name()));
  zCmdAct[0] = zCommand::place(pBottom, QRect(8, 8, 150, 25), Palette::Green);
  zCmdAct[0]->setColor(Palette::Blue);
  connect(zCmdAct[0], &zCommand::Click, this, [this] { zCmdAct_Click(0); });

  // Esc anywhere in the editor closes it.
  KeyPreview::escCloses(this, [this] { ai_back_Click(); });
}

void frmCP_S_Lang::Form_Load() {
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  LoadFormDefaults();
  // The empty grids hold nothing to keep.
  rememberTexts(fgb);
  rememberTexts(fge);
  zCmd_Click(0);
}

void frmCP_S_Lang::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  QFont small = font();
  small.setPointSizeF(std::max(1.0, font().pointSizeF() - 2));
  fge->setFont(small);
  LangCaption::setText(zCmd[0], {"Board Titles"});
  LangCaption::setText(zCmd[1], {"Application"});
  LangCaption::setText(zCmdAct[0], {"SAVE CHANGES"});
  placeByCaptions();
}

void frmCP_S_Lang::placeByCaptions() {
  for (zCommand* b : zCmd) {
    b->ReDraw();
    b->resize(b->AutoWidth() + 20, 25);
  }
  zCmdAct[0]->ReDraw();
  zCmdAct[0]->resize(zCmdAct[0]->AutoWidth() + 20, 25);
}

void frmCP_S_Lang::ShowForm() { LangCaption::setText(lTitle, {"Display_Application Language Options"}); }

void frmCP_S_Lang::SelectApplication() { zCmd_Click(1); }

void frmCP_S_Lang::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  lTitle->setGeometry(0, 0, w, 25);
  ai_back->setGeometry(0, 0, 25, 25);
  ai_back->raise();
  pBottom->setGeometry(0, h - 34, w, 34);
  Line1->setGeometry(0, 0, w, 1);
  const int gridW = std::max(0, w - 186);
  fge->setGeometry(170, 64, gridW, std::max(0, h - 64 - 34 - 8));
  // The flags stand above either grid: they act in both views.
  fgb->setGeometry(170, 64, gridW, std::max(0, h - 64 - 34 - 8));
  pLang->setGeometry(170, 32, 12 * 30, 28);
  fge->setColWidth(0, gridW / 2 * 15);
}

void frmCP_S_Lang::zCmd_Click(int Index) {
  if (!settleUnsavedEdits()) return;
  if (Index == 0) GetBoardTitles();
  else GetAppLang(true);
  markView(Index);
}

void frmCP_S_Lang::markView(int Index) {
  pBottom->Tag = Index == 0 ? QStringLiteral("0") : QStringLiteral("1");
  for (zCommand* b : zCmd) b->setBackColor(Palette::ButtonGrey);
  zCmd[Index]->setBackColor(Palette::TabGreen);
}

void frmCP_S_Lang::GetBoardTitles() {
  fge->hide();
  fgb->show();
  fgb->setRows(0);
  db::Recordset rs;
  if (rs.open(QStringLiteral("SELECT * FROM TBL_LANG_TITLE ORDER BY HANDLE"))) {
    for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
      fgb->setRows(r + 1);
      // The title as the boards show it: one as it shipped reads in the operator's language.
      fgb->setTextMatrix(r, 0, rs.text(QStringLiteral("HANDLE")));
      fgb->setTextMatrix(r, 1, modDatabase::BoardTitle(rs.text(QStringLiteral("HANDLE"))));
      fgb->setTextMatrix(r, 2, rs.text(QStringLiteral("id")));
    }
  }
  rememberTexts(fgb);
}

void frmCP_S_Lang::GetAppLang(bool sDef) {
  fgb->hide();
  fge->show();
  ShowLanguageColumn(sDef ? QStringLiteral("DATA") : ai_flag[0]->Tag, QStringLiteral("EN"));
}

void frmCP_S_Lang::ShowLanguageColumn(const QString& column, const QString& keyColumn) {
  fgeColumn_ = column;
  fgeKeyColumn_ = keyColumn;
  fge->setRows(0);
  // The flag names one of the language columns; nothing else may reach the statement.
  if (db::hasColumn(QStringLiteral("TBL_LANG"), column)) fillLanguageGrid(fge, column, keyColumn);
  rememberTexts(fge);
}

void frmCP_S_Lang::ai_flag_Click(int Index) {
  if (Index < 0 || Index >= 12) return;
  // A flag chooses the program's language in either view: it shows the Application view with
  // that language's texts, which SAVE CHANGES puts in use (the board titles that were not typed
  // over follow them). The left column keeps the English texts the operator reads ("1. Period
  // Time"), not the keys the code looks them up by.
  if (!settleUnsavedEdits()) return;
  fgb->hide();
  fge->show();
  ShowLanguageColumn(ai_flag[Index]->Tag, QStringLiteral("EN"));
  markView(1);
}

void frmCP_S_Lang::zCmdAct_Click(int) {
  if (vb::Val(pBottom->Tag) != 0) {
    SaveAppLang();
  } else {
    SaveBoardTitles();
  }
}

bool frmCP_S_Lang::saveGrid(FlexGrid* grid, const QString& table, bool keepEnglish) {
  QStringList failed;
  Err::clear();
  const bool saved = db::inTransaction([&] {
    for (int r = 0; r < grid->Rows(); ++r) {
      const qint32 id = vb::CLng(vb::Val(grid->TextMatrix(r, 2)));
      QString text = modDatabase::FieldText(grid->TextMatrix(r, 1));
      // A title shown in the operator's language is kept as shipped, so it goes on following it.
      if (grid == fgb) text = modDatabase::StoredBoardTitle(grid->TextMatrix(r, 0), text);
      // An emptied text would leave its caption blank: it keeps the English one.
      if (keepEnglish && text.isEmpty()) text = grid->CellData(r, 1).toString();
      if (Update_Record(table, id, QStringLiteral("DATA"), text) != id || id <= 0)
        failed << (grid->TextMatrix(r, 0).isEmpty() ? QString::number(r + 1) : grid->TextMatrix(r, 0));
    }
    return failed.isEmpty();
  });
  if (saved) return true;
  if (failed.isEmpty()) failed << QStringLiteral("-");
  const QStringList shown = failed.mid(0, 5);
  QString message = modDatabase::LangText(QStringLiteral("Msg_Texts_Not_Saved"));
  if (message.isEmpty()) message = QStringLiteral("The texts could not be saved (@ rows failed: $). Nothing was changed !");
  const QString rows = shown.join(QStringLiteral(", ")) + (failed.size() > shown.size() ? QStringLiteral(", ...") : QString());
  message = LangSource::fill(message, QString::number(failed.size()), rows);
  if (!Err::description().isEmpty()) message += QStringLiteral("\r\n") + Err::description();
  Notice::tell(message, modDatabase::LangMessage("Title_Error", "/* Error */"), Notice::Look::Error);
  // Nothing was written. A database that cannot be written keeps nothing typed here in this
  // run: the grid shows the stored texts again; otherwise it keeps the edits for another try.
  if (!db::writable()) {
    if (grid == fgb) GetBoardTitles();
    else ShowLanguageColumn(fgeColumn_, fgeKeyColumn_);
  }
  return false;
}

bool frmCP_S_Lang::SaveBoardTitles() {
  if (!saveGrid(fgb, QStringLiteral("TBL_LANG_TITLE"), false)) return false;
  rememberTexts(fgb);
  return true;
}

bool frmCP_S_Lang::SaveAppLang() {
  if (!saveGrid(fge, QStringLiteral("TBL_LANG"), true)) return false;
  rememberTexts(fge);
  // The tab bar and every loaded panel read in the saved language at once, by each caption's
  // key, with what the operator typed and chose left as it stands; panels opened later load in it.
  ProgramLanguage::Changed();
  Notice::tell(modDatabase::LangMessage("Msg_Language_Saved", "The texts are saved and shown at once: no restart is needed."),
               modDatabase::LangMessage("Title_Information", "/* Information */"));
  return true;
}

QString frmCP_S_Lang::ActiveLanguage() { return ProgramLanguage::Column(); }

qint32 frmCP_S_Lang::Update_Record(const QString& table, qint32 id, const QString& field, const QString& datavalue) {
  if (!db::hasColumn(table, field) || !db::hasColumn(table, QStringLiteral("id"))) return -id;
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id=") + db::sqlNumber(qint64(id))) || rs.eof())
    return -id;
  rs.setField(field, datavalue);
  if (!rs.update()) return -id;
  return id;
}

void frmCP_S_Lang::rememberTexts(FlexGrid* grid) { (grid == fgb ? loadedTitles_ : loadedTexts_) = editableTexts(grid); }

FlexGrid* frmCP_S_Lang::shownGrid() const { return vb::Val(pBottom->Tag) != 0 ? fge : fgb; }

bool frmCP_S_Lang::settleUnsavedEdits() {
  FlexGrid* grid = shownGrid();
  if (editableTexts(grid) == (grid == fgb ? loadedTitles_ : loadedTexts_)) return true;
  QPointer<frmCP_S_Lang> self(this);
  frmGuard::ShowForm(modDatabase::LangMessage("Msg_Lang_Unsaved", "The changed texts are not saved yet. Save them now?"),
                     Palette::TabRed, Palette::White, 1, false);
  if (!self) return false;  // gone meanwhile: nothing more to do
  if (!modMain::GuardAnswer) return true;  // dropped, as the operator chose
  return grid == fgb ? SaveBoardTitles() : SaveAppLang();
}

void frmCP_S_Lang::ai_back_Click() {
  if (!settleUnsavedEdits()) return;
  unload();
}

void frmCP_S_Lang::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}
