/*
 * Runs the settings panel: a column of buttons that open the design, language and remote editors,
 * and a grid in which the display properties are edited in place. One table ties each grid row to
 * its caption and to its store, either a row of TBL_SETTINGS or a key of the settings file. Values
 * are read from the store into the grid; an edit is normalised, stored and then, where the running
 * program keeps a copy, passed on to modMain and the boards. The controls are built in the
 * constructor, while Form_Load supplies captions and values.
 */
#include "design/frmCPSettings.h"

#include <QEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <algorithm>
#include <cmath>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <unistd.h>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include "boards/windows/BoardSwitching.h"
#include "controls/zCommand.h"
#include "design/Flags.h"
#include "design/HelpWindow.h"
#include "design/frmCP_S_Lang.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/vb.h"
#include "match/MDIMain.h"
#include "platform/TextLimits.h"
#include "platform/Palette.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"

namespace {

constexpr qint64 kGridLines = 4934475;
constexpr int kVersionMajor = 6, kVersionMinor = 0, kVersionRevision = 27;

// A relative path is resolved against the program folder, and text without a scheme is taken as a
// local file, so a name such as help.html is not mistaken for a web host.
QUrl urlOf(const QString& address) { return QUrl::fromUserInput(address, platform::programFolder(), QUrl::AssumeLocalFile); }

// The desktop opens the address in the user's browser. Browsers refuse to start for root, and
// the desktop cannot tell: as root the program shows the page itself.
bool desktopOpen(const QString& address) { return ::geteuid() != 0 && QDesktopServices::openUrl(urlOf(address)); }

// The static is made on first use and handed out by reference, so setShellOpener can assign to it
// and aiHelp_Click calls whatever was set last.
std::function<bool(const QString&)>& shellOpener() {
  static std::function<bool(const QString&)> opener = desktopOpen;
  return opener;
}

QString settingsRow(const char* handle) {
  return modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                                 QStringLiteral("HANDLE=") + db::sqlText(QString::fromLatin1(handle)));
}

// The stored id is text; LeadingInt16 turns it into the number that the design editors are opened
// with.
int boardId(const char* handle) { return modSettings::LeadingInt16(settingsRow(handle)); }

// What each row shows, stores and sets.
struct RowDef {
  const char* handle;  // TBL_LANG handle of the caption, or nullptr for the fixed caption
  const char* caption;
  const char* settingsRow;  // TBL_SETTINGS handle, or nullptr
  const char* iniKey;       // [BOARD] key, or nullptr
};
// The order is the grid's row order: storedText and fgProp_AfterEdit index this table by row
// number, and the edit's switch uses the Row constants. An entry moved without its constant would
// be checked by one setting's rules and stored under another's name. Each entry names one store,
// either a settings row or a file key.
constexpr RowDef kRows[frmCPSettings::kPropRows] = {
    {"Top", nullptr, "KX_TOP", nullptr},
    {"Left", nullptr, "KX_LEFT", nullptr},
    {"Width", nullptr, "KX_WIDTH", nullptr},
    {"Height", nullptr, "KX_HEIGHT", nullptr},
    {"1Period Time", nullptr, "KX_P_1", nullptr},
    {"2Period Time", nullptr, "KX_P_2", nullptr},
    {"3Period Time", nullptr, "KX_P_3", nullptr},
    {"4Period Time", nullptr, "KX_P_4", nullptr},
    {"Non Stop Chronometer", nullptr, nullptr, "NonStopChronometer"},
    {"Back Video Opacity", nullptr, nullptr, "BackOpacity"},
    {"Before Wait", nullptr, nullptr, "TimerBeforeShow"},
    {"Always Refresh CSS", nullptr, nullptr, "AlwaysRefreshCSS"},
    {"Show MP/CK on Ad", nullptr, nullptr, "ShowCKMPShift"},
    {"Score Separator", nullptr, nullptr, "ScoreSeperator"},  // the file's key is spelt so
};

// The default end minute of each period, taken when a period row is set to 0.
constexpr int kPeriodDefault[4] = {45, 90, 105, 120};
// A board of no width or height cannot be seen: 0 takes the start's default size.
constexpr int kDefaultWidth = 960, kDefaultHeight = 540;

QString numberText(double v) { return db::sqlNumber(v); }

}  // namespace

// An empty function puts desktopOpen back, so the stored opener can be called without a check;
// calling an empty std::function throws.
void frmCPSettings::setShellOpener(std::function<bool(const QString&)> opener) {
  shellOpener() = opener ? std::move(opener) : desktopOpen;
}

// A configured address is returned as it was typed and may be a web address or a path;
// aiHelp_Click and desktopOpen pass it through urlOf. A HelpPage that is missing or blank gives
// the page in the program folder.
QString frmCPSettings::HelpAddress() {
  const QString configured =
      modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("HelpPage")).trimmed();
  if (!configured.isEmpty()) return configured;
  return QUrl::fromLocalFile(platform::programPath(QStringLiteral("kx_common/help/index.html"))).toString();
}

QString frmCPSettings::WebEngineVersion() { return QString::fromLatin1(qWebEngineChromiumVersion()); }

// The explicit hide keeps the panel closed when its parent is shown, as Qt shows only those
// children that were not hidden by a call. ShowForm opens it.
frmCPSettings::frmCPSettings() : QWidget(MDIMain::get()->ClientArea()) {
  setObjectName(QStringLiteral("frmCPSettings"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  buildControls();
  hide();
}

void frmCPSettings::buildControls() {
  // The button column, top to bottom: 1, 2, 3, 4, 6, and 5 (LANGUAGE) last, right of the flag.
  const int order[] = {1, 2, 3, 4, 6, 5};
  for (int i = 0; i < 6; ++i) {
    const int index = order[i];
    // Button 5 starts at 40 to leave room for the flag, which sits at 8 and is 24 wide. Both have
    // the top 8 + 32 * 5 = 168, because 5 is last in the order.
    const int left = index == 5 ? 40 : 8;
    zCmd[index] = zCommand::place(this, QRect(left, 8 + 32 * i, 150, 25), Palette::ButtonGrey);
    zCmd[index]->setObjectName(QStringLiteral("zCmd%1").arg(index));
    connect(zCmd[index], &zCommand::Click, this, [this, index] { zCmd_Click(index); });
  }
  ai_flag0 = new ImageControl(this);
  ai_flag0->setGeometry(8, 8 + 32 * 5, 24, 24);
  // A first picture only: placeByCaptions replaces tag and flag by those of the language in use.
  ai_flag0->Tag = QStringLiteral("EN");
  ai_flag0->setPicture(Flags::picture(QStringLiteral("EN"), 24, 24));

  aiHelp = new ImageControl(this);
  aiHelp->setObjectName(QStringLiteral("aiHelp"));
  aiHelp->setGeometry(8, 8 + 32 * 6 + 8, 109, 33);
  connect(aiHelp, &ImageControl::Click, this, &frmCPSettings::aiHelp_Click);

  lver = new FlatLabel(QString(), this);
  lver->setObjectName(QStringLiteral("lver"));
  lver->setWordWrap(true);
  lver->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lver->setCursor(Qt::PointingHandCursor);
  connect(lver, &FlatLabel::Click, this, &frmCPSettings::lver_Click);

  // This panel holds the frame, the title and the grid, so showing or hiding it switches the whole
  // property page. It stays hidden until button 1 is clicked.
  pWork[1] = new PictureBox(this);
  pWork[1]->setObjectName(QStringLiteral("pWork1"));
  pWork[1]->setBackColor(Palette::PanelGrey);
  ShapeBorder[1] = new QFrame(pWork[1]);
  ShapeBorder[1]->setFrameShape(QFrame::Box);
  ShapeBorder[1]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; }").arg(WinColor::toQColor(Palette::ButtonGrey).name()));
  lTitle[1] = new QLabel(pWork[1]);
  lTitle[1]->setAlignment(Qt::AlignCenter);
  lTitle[1]->setAutoFillBackground(true);
  WinColor::apply(lTitle[1], Palette::ButtonGrey, Palette::White);

  fgProp = new FlexGrid(pWork[1]);
  fgProp->setObjectName(QStringLiteral("fgProp"));
  fgProp->setFixedRows(0);
  fgProp->setCols(2);
  fgProp->setFixedCols(1);
  fgProp->setRows(kPropRows);
  fgProp->setColWidth(0, 167 * 15);
  fgProp->setEditable(true);
  fgProp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fgProp->setSelectionMode(QAbstractItemView::SingleSelection);
  fgProp->horizontalHeader()->setStretchLastSection(true);
  // The current row (its value cell: the caption cell takes no selection) is white with blue text
  // while the grid has the focus, and drawn like the other rows when it has not.
  fgProp->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: white; gridline-color: %2; outline: 0; }"
                                       "QTableWidget::item:selected:focus { background: white; color: %3; }"
                                       "QTableWidget::item:selected:!focus { background: %1; color: white; }")
                            .arg(WinColor::toQColor(Palette::PanelGrey).name(), WinColor::toQColor(kGridLines).name(),
                                 WinColor::toQColor(Palette::Blue).name()));
  for (int r = 0; r < kPropRows; ++r) {
    // The factor 15 is the number of twips in a pixel at 96 dpi: 25 * 15 = 375 twips make a row 25
    // pixels high.
    fgProp->setRowHeightTwips(r, 25 * 15);
    fgProp->setCellBackColor(r, 0, Palette::ButtonGrey);
    fgProp->setCellForeColor(r, 0, Palette::White);
    fgProp->setCellBackColor(r, 1, Palette::PanelGrey);  // its text colour is the grid's (blue when selected)
  }
  connect(fgProp, &FlexGrid::AfterEdit, this, &frmCPSettings::fgProp_AfterEdit);
  pWork[1]->hide();
}

// Can be repeated: it takes the parent's size, resets the button colours and the version text, and
// then reloads captions and values.
void frmCPSettings::Form_Load() {
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  for (int i = 1; i <= 6; ++i) zCmd[i]->setBackColor(Palette::ButtonGrey);
  lver->setText(QStringLiteral("Ver: %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
  LoadFormDefaults();
  FillPropertyGrid();
}

void frmCPSettings::LoadFormDefaults() {
  // The font comes first: the smaller font below is derived from it, and the buttons are sized to
  // their captions.
  modFonts::ApplyFormFont(this);
  LangCaption::setText(zCmd[1], {"DISPLAY PROPERTIES"});
  LangCaption::setText(zCmd[2], {"BOARD DESIGN"});
  LangCaption::setText(zCmd[3], {"Ad BOARD DESIGN"});
  LangCaption::setText(zCmd[4], {"CK BOARD DESIGN"});
  LangCaption::setText(zCmd[5], {"LANGUAGE"});
  LangCaption::setText(zCmd[6], {"REMOTE CONTROL"});
  QFont small = font();
  // A font sized in pixels reports -1 points, which would give -3 here; Qt accepts only sizes
  // above 0, hence the lower bound. A 10-point font gives 8.
  small.setPointSizeF(std::max(1.0, font().pointSizeF() - 2));
  fgProp->setFont(small);
  lver->setFont(small);
  // Runs after the captions are set, since each button takes its width from its text.
  placeByCaptions();
  for (int r = 0; r < kPropRows; ++r)
    if (kRows[r].handle) LangCaption::setCell(fgProp, r, 0, {kRows[r].handle});
    else fgProp->setTextMatrix(r, 0, QString::fromLatin1(kRows[r].caption));
  LangCaption::setText(lTitle[1], {"DISPLAY PROPERTIES"});
}

// Called on load and after a language change. Only widths change here; the buttons keep the
// positions given by buildControls.
void frmCPSettings::placeByCaptions() {
  for (int i = 1; i <= 6; ++i) {
    zCmd[i]->ReDraw();
    zCmd[i]->resize(zCmd[i]->AutoWidth() + 20, 25);
  }
  // The flag of the language in use.
  ai_flag0->Tag = frmCP_S_Lang::ActiveLanguage();
  ai_flag0->setPicture(Flags::picture(ai_flag0->Tag, 24, 24));
  // The help button's caption is drawn into its picture, its mark at the start of the line.
  QPixmap pic(109, 33);
  pic.fill(WinColor::toQColor(Palette::ButtonGrey));
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The right-to-left layout mirrors the other: the mark starts at 109 - 6 - 23 = 80, again 6 from
  // the edge. The caption's box ends at 75 there, and starts at 34 after a mark ending at 29
  // otherwise, so the gap is 5 both ways.
  const QRect mark = rtl ? QRect(109 - 6 - 23, 5, 23, 23) : QRect(6, 5, 23, 23);
  p.setBrush(WinColor::toQColor(Palette::TabGreen));
  p.setPen(Qt::NoPen);
  p.drawEllipse(mark);
  p.setPen(Qt::white);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
  p.drawText(mark, Qt::AlignCenter, QStringLiteral("?"));
  p.drawText(rtl ? QRect(0, 0, 75, 33) : QRect(34, 0, 75, 33), Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
             LangCaption::Text{"HELP"}.shown());
  // Painting ends here, so the pixmap is complete and no painter is active on it when it is handed
  // to the control.
  p.end();
  aiHelp->setPicture(pic);
}

void frmCPSettings::resizeEvent(QResizeEvent*) {
  const int innerW = width(), innerH = height();
  // The panel begins at 200, right of the buttons, and keeps 8 free at its right side, so a width
  // of 1000 leaves 792. The lower bound of 0 covers a window narrower than 208.
  pWork[1]->setGeometry(200, 8, std::max(0, innerW - 208), std::max(0, innerH - 8));
  ShapeBorder[1]->setGeometry(0, 0, pWork[1]->width(), pWork[1]->height());
  lTitle[1]->setGeometry(0, 0, pWork[1]->width(), 25);
  LangCaption::setText(lTitle[1], {"DISPLAY PROPERTIES"});
  // The grid starts below the 25-pixel title and one pixel inside the frame, so the border stays
  // visible around it.
  fgProp->setGeometry(1, 26, std::max(0, pWork[1]->width() - 2), std::max(0, ShapeBorder[1]->height() - 28));
  // The version text hangs below the help button, whose bottom edge is 240, so it starts at 252.
  lver->setGeometry(8, aiHelp->geometry().bottom() + 12, 184, 80);
}

// Gives the text a cell shows, read from the row's store. Settings rows come back as they are;
// file values pass through Val and appear as plain numbers. The separator is the exception, since
// it is text and Val would lose it.
QString frmCPSettings::storedText(int row) const {
  const RowDef& d = kRows[row];
  if (d.settingsRow) return settingsRow(d.settingsRow);
  const QString value = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QString::fromLatin1(d.iniKey));
  if (row == RowScoreSeparator) return modSettings::ScoreSeparatorFromStore(value);
  return numberText(vb::Val(value));
}

void frmCPSettings::setCell(int row, const QString& text) { fgProp->setTextMatrix(row, 1, text); }

// Runs on load and each time button 1 opens the page, so the grid shows the stored values rather
// than what the cells held before.
void frmCPSettings::FillPropertyGrid() {
  for (int r = 0; r < kPropRows; ++r) setCell(r, storedText(r));
}

// Also hides the property page, so zCmd_Click has to show it again for button 1.
void frmCPSettings::unmarkAll() {
  for (int i = 1; i <= 6; ++i) zCmd[i]->setBackColor(Palette::ButtonGrey);
  pWork[1]->hide();
}

void frmCPSettings::ShowForm() {
  unmarkAll();
  show();
  raise();
}

// The marks are cleared first and the chosen button is coloured last, so a click that ends early
// leaves no button marked.
void frmCPSettings::zCmd_Click(int Index) {
  unmarkAll();
  switch (Index) {
    case 1:
      FillPropertyGrid();
      break;
    case 2:
    case 3:
    case 4: {
      // The three board designers open only while Always Refresh CSS is on. With 0 the operator
      // gets the message and no editor is started.
      if (modMain::AlwaysRefreshCSS == 0) {
        Notice::tell(modDatabase::LangMessage("Msg_Always_Refresh_CSS",
                                              "You must set Always Refresh CSS to 1 in SETTINGS>DISPLAY PROPERTIES!"),
                     // No restart: the switch takes effect as it is set.
                     modDatabase::LangMessage("Title_Information", "/* Information */"));
        return;
      }
      // The type number tells the editor which board it works on: 1 for ST_Scoreboard, 2 for
      // Ad_Scoreboard and 3 for CK_Scoreboard. The Ad board's editor belongs to another subsystem,
      // hence the separate call.
      if (Index == 3) {
        subsystem::get<IAdScreen>().ShowDesignEditor(2, boardId("Ad_Scoreboard"));
      } else {
        const int type = Index == 2 ? 1 : 3;
        subsystem::get<ISettings>().ShowDesignEditor(type, boardId(Index == 2 ? "ST_Scoreboard" : "CK_Scoreboard"));
      }
      break;
    }
    case 5:
      subsystem::get<ISettings>().ShowLanguageEditor();
      break;
    case 6:
      subsystem::get<IRemote>().ShowSettings();
      break;
    default:
      // Leaves before the colouring below, which would index the button array with a number that
      // has no button.
      return;
  }
  zCmd[Index]->setBackColor(Palette::TabGreen);
  if (Index == 1) pWork[1]->show();
}

void frmCPSettings::aiHelp_Click() {
  const QString address = HelpAddress();
  // The opener gets the address as configured. The help window gets the resolved one, because it
  // builds a plain QUrl from the text and would not recognise a relative path as a local file.
  if (!shellOpener()(address)) HelpWindow::Show(urlOf(address).toString());
}

void frmCPSettings::lver_Click() {
  // The engine that draws the board pages; the registry of the first platform has no counterpart.
  lver->setText(lver->text() + QStringLiteral(" - Web Engine: ") + WebEngineVersion() + QStringLiteral(" - ") +
                QString::fromLatin1(qWebEngineVersion()));
}

// The numeric rows share one course: the typed number is brought into its allowed form, shown in
// the cell, stored, and only then put to use. A failed store returns before that last step, so the
// running program keeps its old value. The check on Row also guards the index into kRows.
void frmCPSettings::fgProp_AfterEdit(int Row, int Col) {
  if (Col != 1 || Row < 0 || Row >= kPropRows) return;
  const RowDef& d = kRows[Row];
  const QString typed = fgProp->TextMatrix(Row, 1);
  const QString caption = fgProp->TextMatrix(Row, 0);
  const QString title = zCmd[1]->Text();

  // A refused or failed edit shows the stored value again and changes nothing else.
  const auto restore = [&] { setCell(Row, storedText(Row)); };
  const auto refuse = [&](const QString& range) {
    Notice::tell(modDatabase::LangTextOr("Msg_Value_Range", QStringLiteral("The value of @ must lie within $ !"))
                     .replace('@', caption).replace('$', range),
                 title,
                 Notice::Look::Warning);
    restore();
  };
  const auto storeRow = [&](const QString& text) {
    // Clears an older error, so that the message below can't give it as the reason for this
    // failure.
    Err::clear();
    // The write counts as done only when the row reads back as the same text, so a statement that
    // succeeds without storing the value is reported too.
    if (modDatabase::SetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                                QStringLiteral("HANDLE=") + db::sqlText(QString::fromLatin1(d.settingsRow)), text) &&
        settingsRow(d.settingsRow) == text)
      return true;
    // Why, when the database said (it cannot be written, for one).
    const QString why = Err::description().isEmpty() ? QString() : QStringLiteral("\r\n") + Err::description();
    Notice::tell(modDatabase::LangMessage("Msg_Value_Not_Saved", "The value of @ could not be saved !", caption) + why,
                 title,
                 Notice::Look::Error);
    restore();
    return false;
  };
  // The settings file warns the operator itself when it cannot be written.
  const auto storeKey = [&](const QString& text) {
    if (modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QString::fromLatin1(d.iniKey), text)) return true;
    // The numeric cases have already put the new value in the cell, so it must be taken back when
    // the file was not written.
    restore();
    return false;
  };
  const QString range16 = QStringLiteral("-32768 .. 32767");
  double v = vb::Val(typed);

  switch (Row) {
    case RowTop:
    case RowLeft:
    case RowWidth:
    case RowHeight: {
      // A minus sign is dropped for sizes: -300 becomes 300. The range check comes after this, so
      // -32768 is refused as a width, being 32768 by then, but accepted for Top or Left.
      if (Row == RowWidth || Row == RowHeight) v = std::abs(v);
      // The range is checked before CInt, as a larger number does not fit the 16-bit result. The
      // lambda returns nothing, so the return only leaves the method.
      if (!vb::InIntegerRange(v)) return refuse(Row == RowWidth || Row == RowHeight ? QStringLiteral("0 .. 32767") : range16);
      int n = vb::CInt(v);
      // Only the sizes replace 0, a width of 0 becoming 960; for Top and Left it is a valid
      // position.
      if (n == 0 && Row == RowWidth) n = kDefaultWidth;
      if (n == 0 && Row == RowHeight) n = kDefaultHeight;
      const QString text = QString::number(n);
      setCell(Row, text);
      if (!storeRow(text)) return;
      // The order must follow RowTop, RowLeft, RowWidth, RowHeight, since the distance from RowTop
      // picks the variable.
      int* target[] = {&modMain::BoardTop, &modMain::BoardLeft, &modMain::BoardWidth, &modMain::BoardHeight};
      *target[Row - RowTop] = n;
      // Comes last, so the boards are reset with the new value already stored and in modMain.
      BoardSwitching::ResetBoards();
      return;
    }
    case RowPeriod1:
    case RowPeriod2:
    case RowPeriod3:
    case RowPeriod4: {
      v = std::abs(v);
      if (!vb::InIntegerRange(v)) return refuse(QStringLiteral("0 .. 32767"));
      int n = vb::CInt(v);
      // The defaults count from 0 and PeriodEnd from 1. A 0 typed for the third period takes index
      // 2, which is 105, and goes to PeriodEnd[3].
      if (n == 0) n = kPeriodDefault[Row - RowPeriod1];
      const QString text = QString::number(n);
      setCell(Row, text);
      if (!storeRow(text)) return;
      modMain::PeriodEnd[Row - RowPeriod1 + 1] = n;
      return;
    }
    case RowNonStop:
    case RowRefreshCSS:
    case RowShowCKMP: {
      v = std::abs(v);
      // The non-stop row is on for exactly 1, while the other two are on for anything but 0.
      // Typing 2 therefore stores 0 for the first and 1 for the others; -1 stores 1 for all three,
      // as the sign is gone.
      const int n = Row == RowNonStop ? (v == 1 ? 1 : 0) : (v != 0 ? 1 : 0);
      const QString text = QString::number(n);
      setCell(Row, text);
      // After a successful write the conditional below picks the one live variable that belongs to
      // this row and assigns to it.
      if (!storeKey(text)) return;
      (Row == RowNonStop ? modMain::NonStopChronometer : Row == RowRefreshCSS ? modMain::AlwaysRefreshCSS : modMain::ShowCKMPShift) = n;
      return;
    }
    case RowOpacity: {
      // Values outside 0 to 10 are brought in, not refused: 15 becomes 10 and -3 becomes 3.
      v = std::min(std::abs(v), 10.0);
      const QString text = QString::number(vb::CInt(v));
      setCell(Row, text);
      if (!storeKey(text)) return;
      // No variable of modMain is set for the opacity; the new value is in the file by the time
      // the board restarts.
      BoardSwitching::RestartBoard();
      return;
    }
    case RowBeforeWait: {
      // Kept within 100 to 59999, so 0 becomes 100 and 70000 becomes 59999. CLng is needed because
      // the upper end exceeds a 16-bit integer.
      v = std::clamp(std::abs(v), 100.0, 59999.0);
      const QString text = QString::number(vb::CLng(v));
      setCell(Row, text);
      // The result is not needed: nothing follows the write, and storeKey itself puts the old
      // value back when it fails.
      storeKey(text);
      return;
    }
    case RowScoreSeparator:
      // It stands between the scores in their box: a few characters.
      if (typed.size() > TextLimits::ScoreSeparator) {
        Notice::tell(modDatabase::LangMessage("Msg_Text_Too_Long", "This text keeps at most @ characters: nothing was saved.",
                                              QString::number(TextLimits::ScoreSeparator)),
                     title,
                     Notice::Look::Warning);
        // A text that is too long is refused whole, not cut, and the cell returns to the stored
        // separator.
        restore();
        return;
      }
      // The separator is converted for the file and converted back by storedText. Unlike the
      // numeric rows, the cell is not rewritten before the store, so it holds the typed text until
      // the file's version replaces it.
      if (!storeKey(modSettings::ScoreSeparatorToStore(typed))) return;
      // Show and use what the file holds, as the next start will (blanks kept).
      setCell(Row, storedText(Row));
      modMain::ScoreSeparator = storedText(Row);
      return;
    default:
      return;
  }
}

// The help button needs this most: its caption is painted into a picture, so a new text shows only
// after the picture is drawn again. The flag is renewed by the same call.
void frmCPSettings::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}
