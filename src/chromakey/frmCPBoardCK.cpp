/*
 * Runs the operator's panel for the chroma-key board: it chooses what stands behind the magenta,
 * sets the capture rectangle and the TV logo, and starts announcements. StartForm reads the stored
 * choices into the controls through LoadFormDefaults, then brings the board and the capture window
 * into line with them; later clicks store their choice in the INI file and act on the boards
 * directly. Setting a check box from code runs its click handler when the value changes, so
 * handlers can nest, and LoadingDefaults keeps the source boxes from touching the boards
 * meanwhile. The capture rectangle travels through the shared modMain values, which frmBoardSC
 * reads at every tick.
 */
#include "chromakey/frmCPBoardCK.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include "boards/windows/BoardSwitching.h"
#include "chromakey/OneClik.h"
#include "chromakey/frmBoardCK.h"
#include "chromakey/frmBoardSC.h"
#include "controls/CaptureAreaBox.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/Notice.h"
#include "foundation/clsIniFile.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modDatabase.h"
#include "foundation/modFiles.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatGroupBox.h"
#include "platform/FlatLabel.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"
#include "platform/capture/CaptureRect.h"
#include "platform/capture/WindowPicker.h"

namespace {

constexpr qint64 kTabStrip = Palette::TabMagenta;
constexpr qint64 kPage = 4210752;
constexpr qint64 kButton = 3157293;
constexpr qint64 kChosen = Palette::TabGreen;
// Caption colour of the tab whose source is in use; the tab on view is marked by its background
// instead, so the two marks can stand on different tabs.
constexpr qint64 kGreenText = 65280;
const QString kSection = QStringLiteral("BOARD_CK");

QString ini(const QString& key) { return modINI::ReadINI(modINI::OpenIniPath(), kSection, key); }
bool writeIni(const QString& key, const QString& value) {
  return modINI::WriteINI(modINI::OpenIniPath(), kSection, key, value);
}
// A number as plain text: 120 as "120", 12.5 as "12.5".

QPixmap crossIcon(int size) {
  QPixmap pm(size, size);
  // A new pixmap holds undefined pixels, so it is cleared before the cross is drawn. For size 24
  // the strokes run between 4 and 20, which leaves room for the 3-pixel pen.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(210, 0, 0), 3));
  p.drawLine(4, 4, size - 4, size - 4);
  p.drawLine(size - 4, 4, 4, size - 4);
  return pm;
}

}  // namespace

frmCPBoardCK::frmCPBoardCK() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPBoardCK"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, WinColor::toQColor(kPage));
  setPalette(pal);
  // Hidden explicitly, so that showing the client area does not bring the panel up with it;
  // ShowPanel does that.
  hide();

  pTab = new PictureBox(this);
  pTab->setBackColor(kTabStrip);
  for (int i = 0; i < 3; ++i) {
    zTab[i] = zCommand::place(pTab, QRect(0, 0, 120, 30), kTabStrip);
    connect(zTab[i], &zCommand::Click, this, [this, i] { zTab_Click(i); });
    pFrame[i] = new PictureBox(this);
    pFrame[i]->setBackColor(kPage);
  }

  // INFO: the event buttons, top to bottom, and the TV logo.
  for (int i : {4, 5, 6, 7, 0}) {
    // Only slots 0 and 4 to 7 are filled; 1 to 3 stay null, so loops over zCmd must name their
    // indexes and not run from 0 to 7.
    zCmd[i] = zCommand::place(pFrame[0], QRect(0, 0, 160, 36), i == 0 ? 16776960 : kButton);
    if (i == 0) zCmd[i]->setColor(16711680);
    connect(zCmd[i], &zCommand::Click, this, [this, i] { zCmd_Click(i); });
  }
  aiPreview0 = new ImageControl(pFrame[0]);
  connect(aiPreview0, &ImageControl::Click, this, [this] { aiPreview0_Click(); });
  ai_windows0 = new ImageControl(pFrame[0]);
  ai_windows0->setPicture(crossIcon(24));
  connect(ai_windows0, &ImageControl::Click, this, [this] { ai_windows0_Click(); });

  // CHROMA KEY and SCREEN CAPTURE: the two source boxes.
  CheckCK[0] = new FlatCheckBox(QString(), pFrame[1]);
  CheckCK[1] = new FlatCheckBox(QString(), pFrame[2]);
  for (int i = 0; i < 2; ++i) {
    CheckCK[i]->setForeColor(Palette::White);
    connect(CheckCK[i], &FlatCheckBox::Click, this, [this, i] { CheckCK_Click(i); });
  }

  GroupBoxCK = new FlatGroupBox(QString(), pFrame[2]);
  GroupBoxCK->setColors(kPage, Palette::White);
  for (int i = 0; i < 8; ++i) {
    // Labels 0 to 5 belong to the group box and 6 and 7 to the page, so layoutControls gives their
    // positions in two different coordinate systems.
    LabelCK1[i] = new FlatLabel(QString(), i < 6 ? static_cast<QWidget*>(GroupBoxCK) : pFrame[2]);
    LabelCK1[i]->setTransparent(true);
    LabelCK1[i]->setForeColor(Palette::White);
    fe_ck1[i] = new FlatEdit(GroupBoxCK);
    fe_ck1[i]->setColors(Palette::Black, Palette::White);
    // Fields 4 to 7 only display the board rectangle, so leaving them stores nothing.
    if (i < 4) connect(fe_ck1[i], &QLineEdit::editingFinished, this, [this, i] { fe_ck1_LostFocus(i); });
  }
  CheckCKAspect = new FlatCheckBox(QString(), pFrame[2]);
  CheckCKAspect->setForeColor(Palette::White);
  connect(CheckCKAspect, &FlatCheckBox::Click, this, [this] { CheckCKAspect_Click(); });
  zSelectCK1 = zCommand::place(pFrame[2], QRect(0, 0, 160, 30), kChosen);
  connect(zSelectCK1, &zCommand::Click, this, [this] { zSelectCK1_Click(); });
  Picture10 = new platform::WindowPicker(pFrame[2]);
  connect(Picture10, &platform::WindowPicker::picked, this, [this](const QRect& r) { PrintWindowCoordinates(r); });
  connect(Picture10, &platform::WindowPicker::failed, this,
          [] {
            Notice::tell(modDatabase::LangMessage("Msg_Invalid_Window", "Invalid window handle."),
                         modDatabase::LangMessage("Title_Error_Mark", "Error!"));
          });
  // Dropped back on the icon, or released without a move: a cancel, nothing changes.
}

void frmCPBoardCK::Form_Load() {
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  // Without a parent, or with one that has no useful size yet, the panel takes a size at which its
  // controls can still be laid out.
  if (width() < 100 || height() < 100) resize(555, 420);
  zTab_Click(0);
  modMain::PanelLoading = false;
}

void frmCPBoardCK::resizeEvent(QResizeEvent* event) {
  layoutControls();
  QWidget::resizeEvent(event);
}

// Positions everything from the current widths of the buttons and tabs, so placeByCaptions must
// size those first. It changes no tab or event button width itself and can run again at every
// resize.
void frmCPBoardCK::layoutControls() {
  const int W = width(), H = height(), tabH = 32;
  pTab->setGeometry(0, 0, W, tabH);
  for (PictureBox* f : pFrame) f->setGeometry(0, tabH, W, qMax(0, H - tabH));
  int left = 0;
  for (zCommand* t : zTab) {
    t->setGeometry(left, 0, t->width(), tabH);
    left += t->width() + 2;
  }
  int top = 16;
  for (int i : {4, 5, 6, 7, 0}) {
    zCmd[i]->move(16, top);
    top += zCmd[i]->height() + 8;
  }
  int logoLeft = 16 + 8;
  // The logo column starts 40 pixels right of the widest event button: with a widest button of 160
  // it begins at 16 + 160 + 40 = 216, and the preview at 248.
  for (int i : {4, 5, 6, 7, 0}) logoLeft = qMax(logoLeft, 16 + zCmd[i]->width() + 40);
  ai_windows0->setGeometry(logoLeft, 16, 24, 24);
  aiPreview0->setGeometry(logoLeft + 32, 16, 160, 90);

  CheckCK[0]->setGeometry(16, 16, 300, 28);
  CheckCK[1]->setGeometry(16, 16, 300, 28);
  GroupBoxCK->setGeometry(16, 52, 490, 120);
  const int col[2] = {100, 335};
  for (int c = 0; c < 2; ++c) {
    LabelCK1[c]->setGeometry(col[c], 18, 150, 20);                       // SOURCE, TARGET (inside the box)
    LabelCK1[2 + c]->setGeometry(col[c] - 90, 46, 88, 22);               // Top,Left
    LabelCK1[4 + c]->setGeometry(col[c] - 90, 80, 88, 22);               // Width,Height
    // Column 0 holds the source fields 0 to 3 and column 1 the target fields 4 to 7, each in the
    // order top, left, width, height. The target's width, for example, is 4 * 1 + 2 = 6.
    fe_ck1[4 * c + 0]->setGeometry(col[c], 46, 60, 24);
    fe_ck1[4 * c + 1]->setGeometry(col[c] + 70, 46, 60, 24);
    fe_ck1[4 * c + 2]->setGeometry(col[c], 80, 60, 24);
    fe_ck1[4 * c + 3]->setGeometry(col[c] + 70, 80, 60, 24);
  }
  CheckCKAspect->setGeometry(16, 180, 300, 26);
  zSelectCK1->move(16, 214);
  // The hints take the page's width right of their button, wrapped where they need more.
  const int hintLeft = 16 + zSelectCK1->width() + 12;
  // With a 160-pixel button the hint starts at 188, so a panel 555 wide leaves it 359 pixels; on a
  // very narrow panel the width stops at 0 instead of going negative.
  LabelCK1[6]->setGeometry(hintLeft, 214, qMax(0, W - hintLeft - 8), 30);
  Picture10->move(16, 256);
  const int dragLeft = 16 + Picture10->width() + 12;
  LabelCK1[7]->setGeometry(dragLeft, 256, qMax(0, W - dragLeft - 8), 36);
}

QString frmCPBoardCK::TVLogoPath() { return get()->aiPreview0->Tag; }

void frmCPBoardCK::ShowPanel() {
  show();
  raise();
  activateWindow();
  setFocus();
}

// ---- captions and stored choices ----

void frmCPBoardCK::LoadFormDefaults() {
  modFonts::ApplyFormFontSmall(this);
  LoadingDefaults = true;
  // Read before the boxes are touched, because their click handlers rewrite this key. With screen
  // capture in use already, unticking box 1 below ticks box 0 and stores 0 for a moment, until
  // ticking box m stores 1 again. Anything but 1, a missing value included, means chroma key.
  const int m = static_cast<int>(vb::Val(ini(QStringLiteral("Use")))) == 1 ? 1 : 0;
  CaptureAreaBox::setCaptions(GroupBoxCK, "CK Capture Area Settings", LabelCK1, CheckCKAspect, zSelectCK1);
  LangCaption::setText(LabelCK1[7], {"Drag icon to auto select the capture frame. For Cancel drop to self"});
  LabelCK1[7]->setWordWrap(true);
  const char* tabs[] = {"INFO", "CHROMA KEY", "SCREEN CAPTURE"};
  for (int i = 0; i < 3; ++i) LangCaption::setText(zTab[i], {tabs[i]});
  LangCaption::setText(CheckCK[0], {"Use Chroma Key"});
  LangCaption::setText(CheckCK[1], {"Use Screen Capture"});
  const std::pair<int, const char*> cmds[] = {{0, "EVENTS"}, {4, "GOAL"}, {5, "YELLOW CARD"}, {6, "RED CARD"}, {7, "SUBSTITUTION"}};
  for (const auto& [i, key] : cmds) {
    LangCaption::setText(zCmd[i], {key});
    zCmd[i]->setFont(font());  // the event buttons keep the panel's own size
  }
  zTab[1]->setColor(Palette::White);
  zTab[2]->setColor(Palette::White);
  CheckCK[1]->setValue(0);
  CheckCK[m]->setValue(1);
  // Needed although CheckCK_Click colours the tab too: when box m already had its value no click
  // runs, and both tabs have just been set to white.
  zTab[m + 1]->setColor(kGreenText);
  const int aspect = vb::Val(ini(QStringLiteral("SC_Aspect"))) == 1 ? 1 : 0;
  LoadingDefaults = false;
  CheckCKAspect->setValue(aspect);  // a change runs its click: stored and applied
  const QString logo = ini(QStringLiteral("TVLogo"));
  // The tag takes the path even when the file is missing; only the preview depends on the file
  // being there.
  aiPreview0->Tag = logo;
  if (clsIniFile::FileExists(logo)) aiPreview0->LoadImage(logo);
  placeByCaptions();
}

void frmCPBoardCK::placeByCaptions() {
  for (int i : {0, 4, 5, 6, 7}) {
    zCmd[i]->ReDraw();
    zCmd[i]->resize(zCmd[i]->AutoWidth() + 20, zCmd[i]->height());
  }
  for (zCommand* t : zTab) {
    t->ReDraw();
    t->resize(t->AutoWidth() + 20, t->height());
  }
  // Comes last, since tabs and the logo column are placed by the widths just set.
  layoutControls();
}

void frmCPBoardCK::StartForm() {
  LoadFormDefaults();
  Picture10->setEnabled(true);
  if (CheckCK[1]->Value() == 1) {
    frmBoardCK::get().CK_ON();
    // Called outright because LoadFormDefaults runs this handler only if the stored value differs
    // from the box. The picture is thus fitted before the capture window is shown.
    CheckCKAspect_Click();
    // Comes after CK_ON: frmBoardSC raises a visible chroma-key board back above itself, and the
    // capture shows only where that board's magenta is cut out.
    frmBoardSC::get().StartForm();
  }
  // With chroma key as the source no capture window may remain, including one that the aspect
  // box's click reached for while the defaults were loading.
  if (CheckCK[0]->Value() == 1) frmBoardSC::unload();
  ShowPanel();
}

// ---- tabs and sources ----

void frmCPBoardCK::zTab_Click(int Index) {
  for (int i = 0; i < 3; ++i) {
    zTab[i]->setBackColor(i == Index ? kPage : kTabStrip);
    pFrame[i]->setVisible(i == Index);
  }
  // Read again at each opening of the tab, so the fields show the board rectangle and the stored
  // capture rectangle as they are now.
  if (Index == 2) refreshCaptureFields();
}

void frmCPBoardCK::refreshCaptureFields() {
  using namespace modMain;
  const int board[4] = {BoardTop, BoardLeft, BoardWidth, BoardHeight};
  for (int i = 0; i < 4; ++i) fe_ck1[4 + i]->setText(QString::number(board[i]));
  const char* keys[] = {"SC_Top", "SC_Left", "SC_Width", "SC_Height"};
  double v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = vb::Val(ini(QLatin1String(keys[i])));
    fe_ck1[i]->setText(vb::NumberText(v[i]));
  }
  // Opening the tab also puts the stored rectangle into use. Values that do not fit 16 bits give
  // no rectangle, and the capture keeps the one it has while the fields show the stored numbers.
  if (const auto r = platform::captureRect16(v[0], v[1], v[2], v[3])) {
    CaptureTop = r->top();
    CaptureLeft = r->left();
    CaptureWidth = r->width();
    CaptureHeight = r->height();
  }
}

void frmCPBoardCK::CheckCKAspect_Click() {
  const bool ticked = CheckCKAspect->Value() == 1;
  writeIni(QStringLiteral("SC_Aspect"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
  frmBoardSC::get().CK_ASPECT(ticked);
}

// Ticking one source unticks the other, which enters this handler again for the other box; that
// inner call finds one box still ticked and does nothing. Unticking the chosen box leaves both at
// 0, so box 0 is ticked and its own click carries out the switch to chroma key.
void frmCPBoardCK::CheckCK_Click(int Index) {
  if (CheckCK[Index]->Value() == 1) {
    writeIni(QStringLiteral("Use"), QString::number(Index));
    for (zCommand* t : zTab) t->setColor(Palette::White);
    for (int i = 0; i < 2; ++i)
      if (i != Index) CheckCK[i]->setValue(0);
    // INFO is tab 0, so source 0 has tab 1 and source 1 has tab 2.
    zTab[Index + 1]->setColor(kGreenText);
    // While defaults load, the choice is only stored and coloured; StartForm sets up the boards
    // afterwards.
    if (LoadingDefaults) return;
    if (Index == 0) {
      // Keying lasts as long as the board's window does, so the window is unloaded and the board
      // started afresh rather than switched over in place.
      frmBoardCK::get().CK_OFF();
      BoardSwitching::RestartBoard();  // the board again, without keying of its own
      frmBoardSC::unload();
    } else {
      frmBoardCK::get().CK_ON();
      CheckCKAspect_Click();
      frmBoardSC::get().StartForm();
    }
    return;
  }
  // One source is always chosen: the last box unticked falls back to chroma key.
  if (CheckCK[0]->Value() == 0 && CheckCK[1]->Value() == 0) CheckCK[0]->setValue(1);
}

// ---- the capture rectangle ----

QRect frmCPBoardCK::FieldsRect() const { return CaptureAreaBox::fieldsRect(std::span(fe_ck1).first<4>()); }

bool frmCPBoardCK::StoreCaptureRect(double top, double left, double width, double height) {
  using namespace modMain;
  // The order must match the fields and the arguments, top before left; QRect takes left first, so
  // the two are easily swapped.
  int* const inUse[4] = {&CaptureTop, &CaptureLeft, &CaptureWidth, &CaptureHeight};
  return CaptureAreaBox::storeRect(std::span(fe_ck1).first<4>(), kSection, inUse, top, left, width, height);
}

void frmCPBoardCK::fe_ck1_LostFocus(int Index) {
  if (Index < 0 || Index > 3) return;  // the target fields store nothing
  // All four fields are stored together whichever one was left, so the rectangle is checked as a
  // whole. Text without a leading number counts as 0.
  StoreCaptureRect(vb::Val(fe_ck1[0]->text()), vb::Val(fe_ck1[1]->text()), vb::Val(fe_ck1[2]->text()),
                   vb::Val(fe_ck1[3]->text()));
}

void frmCPBoardCK::PrintWindowCoordinates(const QRect& r) {
  StoreCaptureRect(r.top(), r.left(), r.width(), r.height());
}

void frmCPBoardCK::zSelectCK1_Click() { OneClik::ShowForm(); }

// ---- events and TV logo ----

void frmCPBoardCK::zCmd_Click(int Index) {
  for (int i : {4, 5, 6, 7}) zCmd[i]->setBackColor(kButton);
  // EVENTS, index 0, keeps its own colour and is never marked as chosen; the null check covers the
  // unfilled slots.
  if (Index > 0 && zCmd[Index]) zCmd[Index]->setBackColor(kChosen);
  auto& panels = subsystem::get<IEventPanels>();
  switch (Index) {
    // The event list needs no further input and starts its overlay straight away; the other four
    // buttons hand over to the event panels.
    case 0: frmBoardCK::get().StartForm_CKEvent(QStringLiteral("*")); break;
    case 4: panels.StartGoal(QStringLiteral("0"), {"GOAL"}, 2); break;
    case 5: panels.StartCard(QStringLiteral("Y"), {"YELLOW CARD"}, 2); break;
    case 6: panels.StartCard(QStringLiteral("R"), {"RED CARD"}, 2); break;
    case 7: panels.StartSubst(QStringLiteral("0"), {"SUBSTITUTION"}, 2); break;
    default: break;
  }
}

void frmCPBoardCK::aiPreview0_Click() {
  // Turns the comma-separated list of extensions into a dialog filter: "png,jpg" becomes
  // "*.png;*.jpg".
  const QString list = QStringLiteral("*.") + QString(modMain::FileTypeImage).replace(QLatin1Char(','), QStringLiteral(";*."));
  // Becomes null if the panel is destroyed while the dialog is open, so it must be tested before
  // any member is used again.
  QPointer<frmCPBoardCK> self(this);
  const QString path = modFiles::ShowOpenW(this, list, platform::programPath(QStringLiteral("kx_common/images/backs")));
  if (!self || path.isEmpty()) return;  // the dialog let the event loop run
  if (modText::GetMediaType(path, QString()) != 2) {
    // A file that is no picture takes the logo away, from the board as from the panel.
    ai_windows0_Click();
    return;
  }
  if (clsIniFile::FileExists(path)) aiPreview0->LoadImage(path);
  // Set before the board is told, because the board gets the logo's path from this tag through
  // TVLogoPath.
  aiPreview0->Tag = path;
  aiPreview0->show();
  writeIni(QStringLiteral("TVLogo"), path);
  BoardSwitching::SendChangesToBoard();
}

void frmCPBoardCK::ai_windows0_Click() {
  aiPreview0->Clear();
  // Emptied before the restart, so that the new page is not built with the old path.
  aiPreview0->Tag.clear();
  writeIni(QStringLiteral("TVLogo"), QString());
  // The page is built again: only a new page holds the placeholder where the logo was.
  BoardSwitching::RestartBoard();
}

void frmCPBoardCK::changeEvent(QEvent* e) {
  // A language saved: what stands by the width of its caption is laid out for the new ones.
  if (e->type() == QEvent::LanguageChange) placeByCaptions();
  QWidget::changeEvent(e);
}
