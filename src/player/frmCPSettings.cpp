#include "player/frmCPSettings.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QUrl>

#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "player/modCore.h"
#include "platform/Twips.h"

namespace player {

namespace {

using Twips::kTwips;  // twips per pixel
constexpr qint64 kLinkBack = 4194368;
const char* const kKeys[4] = {"Top", "Left", "Width", "Height"};

int px(int twips) { return twips / kTwips; }

// A number written back as its shortest text: 800, 12.5, -100.

int& boardValue(int row) {
  switch (row) {
    case 0: return modMain::BoardTop;
    case 1: return modMain::BoardLeft;
    case 2: return modMain::BoardWidth;
    default: return modMain::BoardHeight;
  }
}

}  // namespace

frmCPSettings::frmCPSettings() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPSettings"));
  setWindowTitle(QStringLiteral("SETTINGS"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);

  zCmd[0] = ::zCommand::place(this, QRect(px(120), px(120), 80, px(375)), Palette::ButtonGrey);
  zCmd[0]->setText(QStringLiteral("SETTINGS"));
  connect(zCmd[0], &::zCommand::Click, this, [this] { zCmd_Click(0); });

  pWork[0] = new QWidget(this);
  WinColor::apply(pWork[0], Palette::PanelGrey, Palette::White);
  pWork[0]->hide();
  ShapeBorder[0] = new QWidget(pWork[0]);
  ShapeBorder[0]->setAttribute(Qt::WA_TransparentForMouseEvents);
  ShapeBorder[0]->setStyleSheet(QStringLiteral("border: 1px solid #2d2d30; background: transparent;"));
  zCmdLink = ::zCommand::place(pWork[0], QRect(0, 0, 200, px(375)), kLinkBack);
  zCmdLink->setText(QString::fromLatin1(LinkAddress));
  connect(zCmdLink, &::zCommand::Click, this, &frmCPSettings::zCmdLink_Click);
  lTitle[0] = new QLabel(QStringLiteral("Output Settins"), pWork[0]);
  lTitle[0]->setStyleSheet(QStringLiteral("color: white; background: #2d2d30; padding-left: 6px;"));

  fgProp = new FlexGrid(pWork[0]);
  fgProp->setRows(4);
  fgProp->setCols(3);
  fgProp->setFixedRows(0);
  fgProp->setFixedCols(1);
  fgProp->setEditable(true);
  fgProp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fgProp->setFrameStyle(QFrame::NoFrame);
  fgProp->setStyleSheet(QStringLiteral("QTableView{background:#404040;color:white;gridline-color:#4b4b4b;}"));
  fgProp->verticalHeader()->setMinimumSectionSize(px(375));
  fgProp->verticalHeader()->setDefaultSectionSize(px(375));
  fgProp->setColWidth(0, 2505);
  fgProp->setColWidth(1, 2505);
  fgProp->setColWidth(2, 960);
  fgProp->setColHidden(2, true);
  connect(fgProp, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) { cancel = col != 1; });
  connect(fgProp, &FlexGrid::AfterEdit, this, &frmCPSettings::fgProp_AfterEdit);
}

void frmCPSettings::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  for (auto* b : zCmd) b->setBackColor(Palette::ButtonGrey);
  LoadFormDefaults();
  FillValues();
}

void frmCPSettings::ShowForm() {
  frmCPSettings* f = get();
  f->zCmd_Click(0);
  f->show();
  f->raise();
}

void frmCPSettings::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  QFont small = font();
  small.setPointSizeF(qMax(1.0, font().pointSizeF() - 2));
  fgProp->setFont(small);
  for (auto* b : zCmd) b->resize(b->AutoWidth() + 20, b->height());
  for (int r = 0; r < 4; ++r) {
    fgProp->setTextMatrix(r, 0, QString::fromLatin1(kKeys[r]));
    fgProp->setCellBackColor(r, 0, Palette::ButtonGrey);
    fgProp->setCellForeColor(r, 0, Palette::White);
  }
}

void frmCPSettings::FillValues() {
  const QString file = modCore::ProfilePath(modCore::DisplayProfile);
  for (int r = 0; r < 4; ++r)
    fgProp->setTextMatrix(r, 1, vb::NumberText(vb::Val(modINI::ReadINI(file, QStringLiteral("BOARD"), QString::fromLatin1(kKeys[r])))));
}

void frmCPSettings::zCmd_Click(int Index) {
  for (auto* b : zCmd) b->setBackColor(Palette::ButtonGrey);
  for (auto* page : pWork) page->hide();
  if (Index != 0) return;
  FillValues();
  zCmd[0]->setBackColor(Palette::TabBlue);
  pWork[0]->show();
}

void frmCPSettings::zCmdLink_Click() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(LinkAddress))); }

// A value is taken when the operator has confirmed it (the edit ended with Enter, Tab or a
// click elsewhere) and it differs from the stored one; Esc, or an edit that changed nothing,
// writes nothing and leaves the output window as it is. A value the rectangle cannot take (no
// number, a size not above 0, a number beyond the 16-bit range the rectangle holds) is refused
// and told: the cell shows the stored value again and nothing is written.
void frmCPSettings::fgProp_AfterEdit(int row, int col) {
  if (row < 0 || row > 3 || col != 1) return;
  const QString file = modCore::ProfilePath(modCore::DisplayProfile);
  const QString key = QString::fromLatin1(kKeys[row]);
  const QString stored = vb::NumberText(vb::Val(modINI::ReadINI(file, QStringLiteral("BOARD"), key)));
  const QString typed = fgProp->TextMatrix(row, col).trimmed();
  if (typed == stored) {
    fgProp->setTextMatrix(row, col, stored);
    return;
  }
  bool isNumber = false;
  const double v = QLocale::c().toDouble(typed, &isNumber);
  bool fits = false;
  const qint16 value = isNumber ? vb::CInt(v, &fits) : 0;
  const bool size = row >= 2;
  if (!isNumber || !fits || (size && value <= 0)) {
    fgProp->setTextMatrix(row, col, stored);
    const QString range = size ? QStringLiteral("1 to 32767") : QStringLiteral("-32768 to 32767");
    // The message lets the event loop run: the page may be gone when it is answered.
    QPointer<frmCPSettings> self(this);
    Notice::tell(QStringLiteral("%1 must be a number from %2 pixels. \"%3\" was not taken; %1 stays %4.")
                     .arg(key, range, typed, stored),
                 QString(),
                 Notice::Look::Warning);
    if (self) fgProp->setFocus();
    return;
  }
  const QString text = vb::NumberText(v);
  fgProp->setTextMatrix(row, col, text);
  modINI::WriteINI(file, QStringLiteral("BOARD"), key, text);
  boardValue(row) = value;
  modCore::ReloadDisplay();
  fgProp->setFocus();
}

void frmCPSettings::resizeEvent(QResizeEvent*) {
  QWidget* page = pWork[0];
  page->setGeometry(200, 8, qMax(1, width() - 208), qMax(1, height() - 8));
  ShapeBorder[0]->setGeometry(0, 0, page->width(), page->height());
  lTitle[0]->setGeometry(0, px(360), page->width(), px(375));
  zCmdLink->setGeometry(0, 0, page->width(), px(375));
  // As designed, but never below the page: a lower window scrolls the grid.
  fgProp->setGeometry(1, px(750), qMax(1, page->width() - 2), qBound(1, page->height() - px(750) - 1, px(4935)));
  // The two columns as designed where they fit, else sharing the grid's width: a grid wider than
  // its window scrolls sideways while a value is edited, and the captions go out of sight.
  // (The grid has no frame; its viewport takes its new width only later.)
  const int inner = fgProp->width() * kTwips;
  fgProp->setColWidth(0, qMin(2505, inner / 2));
  fgProp->setColWidth(1, qMin(2505, inner - fgProp->ColWidth(0)));
}

}  // namespace player
