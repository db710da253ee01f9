#include "player/frmCPSettings.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QUrl>

#include "controls/zCommand.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/FlexGrid.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "player/modCore.h"

namespace player {

namespace {

constexpr int kTwips = 15;
constexpr qint64 kStripBlue = 16419329;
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
  zCmd[0]->setBackColor(kStripBlue);
  pWork[0]->show();
}

void frmCPSettings::zCmdLink_Click() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(LinkAddress))); }

void frmCPSettings::fgProp_AfterEdit(int row, int col) {
  if (row < 0 || row > 3) return;
  double v = vb::Val(fgProp->TextMatrix(row, col));
  if (row >= 2) v = qAbs(v);
  const QString text = vb::NumberText(v);
  fgProp->setTextMatrix(row, col, text);
  modINI::WriteINI(modCore::ProfilePath(modCore::DisplayProfile), QStringLiteral("BOARD"), QString::fromLatin1(kKeys[row]), text);
  // A number outside the 16-bit range keeps the rectangle as it was.
  bool ok = false;
  const qint16 value = vb::CInt(v, &ok);
  if (ok) boardValue(row) = value;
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
}

}  // namespace player
