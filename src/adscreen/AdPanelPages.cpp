/*
 * Runs the ad panel's four tabbed pages and switches the media area between playlist, chroma key
 * and screen capture through the calls in host_. LoadFormDefaults restores captions and ticks from
 * the ini file without starting anything; StartSources then acts on those ticks, so it has to come
 * second. Later a click on a source box stores the choice, ends playlist and banners, and starts
 * one source after stopping the other. restoring_ and fillingFields_ mark changes made by the
 * program, so that the click and edit handlers do not take them for the user's. Banner and layout
 * changes are stored first and the board is then built again.
 */
#include "adscreen/AdPanelPages.h"

#include <QEvent>
#include <QPointer>
#include <cmath>

#include "adscreen/AdDesignStore.h"
#include "adscreen/AdText.h"
#include "adscreen/BannerLists.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/ButtonRow.h"
#include "controls/CaptureAreaBox.h"
#include "controls/zCommand.h"
#include "foundation/LangCaption.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Err.h"
#include "platform/Mirror.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatGroupBox.h"
#include "platform/FlatLabel.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "platform/capture/CaptureRect.h"

namespace {

// The chosen tab takes the panel's grey instead, so it appears joined to the page below it.
constexpr qint64 kStrip = Palette::TabBlue;  // tab bar, the switch's box, tabs not chosen
constexpr qint64 kSourceOn = 65280;  // text of the tab whose source is on
constexpr int kTabBar = 37;
constexpr int kFifthTab = 4;

using AdText::lang;
using AdText::section;
QString readAd(const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), section(), QLatin1String(key)); }
// A number read from a text into a 16-bit value: rounded, a half to the even neighbour.
int whole(const QString& text) { return static_cast<int>(vb::RoundHalfEven(vb::Val(text))); }

}  // namespace

// The calls given a default here can be made without a test. ShowBannerPicture,
// ShowSponsorInBanner, CloseSponsorInBanner and SelectRegion get none and have to be tested
// wherever they are used.
AdPanelPages::AdPanelPages(const Host& host, QWidget* mediaPlayerPage, QWidget* parent) : QWidget(parent), host_(host) {
  // A call the panel does not wire does nothing.
  if (!host_.PlayListEnd) host_.PlayListEnd = [] {};
  if (!host_.PlayListStart) host_.PlayListStart = [](int) {};
  if (!host_.CurrentPlaylistRow) host_.CurrentPlaylistRow = [] { return 0; };
  if (!host_.MediaAreaSize) host_.MediaAreaSize = [] { return QSize(); };
  if (!host_.CK_ON) host_.CK_ON = [] {};
  if (!host_.CK_OFF) host_.CK_OFF = [] {};
  if (!host_.SC_IO) host_.SC_IO = [](int) {};
  if (!host_.ApplyAspect) host_.ApplyAspect = [](bool) {};
  if (!host_.StartBoard) host_.StartBoard = [](const QString&) {};
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  buildControls(mediaPlayerPage);
}

void AdPanelPages::buildControls(QWidget* mediaPlayerPage) {
  pTab = new QWidget(this);
  WinColor::apply(pTab, kStrip, Palette::White);
  for (int i = 0; i < 4; ++i) {
    zTab[i] = ::zCommand::place(pTab, QRect(6 + 150 * i, 6, 140, 33), kStrip);
    connect(zTab[i], &::zCommand::Click, this, [this, i] { zTab_Click(i); });
  }
  pRight = new QWidget(pTab);
  WinColor::apply(pRight, kStrip, Palette::White);
  for (int i = 0; i < 2; ++i) {
    zHV[i] = ::zCommand::place(pRight, QRect(40 * i, 8, 33, 22), Palette::PanelGrey);
    zHV[i]->setText(i == 0 ? QStringLiteral("V") : QStringLiteral("H"));
    connect(zHV[i], &::zCommand::Click, this, [this, i] { zHV_Click(i); });
  }

  // Without a media player page an empty one stands in, so the loops over pFrame never meet a null
  // page.
  pFrame[0] = mediaPlayerPage ? mediaPlayerPage : new QWidget(this);
  pFrame[0]->setParent(this);
  banners = new BannerLists(this);
  pFrame[1] = banners;
  for (int i = 2; i < 4; ++i) {
    pFrame[i] = new QWidget(this);
    WinColor::apply(pFrame[i], Palette::PanelGrey, Palette::White);
    // Only indexes 2 and 3 of CheckCK are created here. These numbers are also the tab's index and
    // the value stored under "Use".
    CheckCK[i] = new FlatCheckBox(QString(), pFrame[i]);
    CheckCK[i]->setGeometry(16, 16, 320, 24);
    CheckCK[i]->setForeColor(Palette::White);
    connect(CheckCK[i], &FlatCheckBox::Click, this, [this, i] { CheckCK_Click(i); });
  }
  buildCapturePage();
  for (QWidget* page : pFrame) page->hide();

  connect(banners, &BannerLists::showBannerPicture, this, [this](int strip, const QString& path) {
    if (host_.ShowBannerPicture) host_.ShowBannerPicture(strip, path);
  });
  // The colour goes to the panel's own banner tab and to a tab of the main window, so the
  // rotation's state also shows there.
  connect(banners, &BannerLists::rotationColour, this, [this](qint64 color) {
    zTab[1]->setColor(color);
    subsystem::get<IMainWindow>().SetTabColor(kFifthTab, color);
  });
  connect(banners, &BannerLists::showSponsor, this, [this](int strip) {
    if (host_.ShowSponsorInBanner) host_.ShowSponsorInBanner(strip);
  });
  connect(banners, &BannerLists::closeSponsor, this, [this](int strip) {
    if (host_.CloseSponsorInBanner) host_.CloseSponsorInBanner(strip);
  });
  connect(banners, &BannerLists::displayClicked, this, &AdPanelPages::aiDisplay_Click);
  connect(banners, &BannerLists::fullClicked, this, &AdPanelPages::aiFull_Click);
  connect(banners, &BannerLists::sponsorListClicked, this, [] { subsystem::get<ITeams>().ShowSponsors(); });
}

void AdPanelPages::buildCapturePage() {
  QWidget* page = pFrame[3];
  GroupBoxCK = new FlatGroupBox(QString(), page);
  GroupBoxCK->setGeometry(16, 56, 460, 190);
  GroupBoxCK->setColors(Palette::PanelGrey, Palette::White);
  // All seven labels start inside the group box so that one loop can create them; the last is
  // moved out to the page below.
  for (int i = 0; i < 7; ++i) {
    LabelCK1[i] = new FlatLabel(QString(), GroupBoxCK);
    LabelCK1[i]->setForeColor(Palette::White);
  }
  LabelCK1[0]->setGeometry(110, 24, 150, 20);   // SOURCE
  LabelCK1[1]->setGeometry(290, 24, 150, 20);   // TARGET
  LabelCK1[2]->setGeometry(10, 52, 95, 24);     // Top,Left
  LabelCK1[3]->setGeometry(10, 52, 0, 0);
  LabelCK1[4]->setGeometry(10, 86, 95, 24);     // Width,Height
  LabelCK1[5]->setGeometry(10, 86, 0, 0);
  for (int i = 0; i < 8; ++i) {
    fe_ck1[i] = new FlatEdit(GroupBoxCK);
    const int col = i < 4 ? 0 : 1, k = i % 4;
    // Fields 0 to 3 form the source block and 4 to 7 the target block, two to a row. Field 6, for
    // example, has col 1 and k 2, which puts it at x 290, y 86.
    fe_ck1[i]->setGeometry(110 + 180 * col + (k % 2) * 85, 52 + (k / 2) * 34, 80, 24);
    fe_ck1[i]->setReadOnly(i >= 4);
    fe_ck1[i]->setColors(Palette::White, Palette::Black);  // the target is the media area, read back after each layout
    if (i < 4) connect(fe_ck1[i], &QLineEdit::editingFinished, this, [this, i] { fe_ck1_LostFocus(i); });
  }
  CheckCKAspect = new FlatCheckBox(QString(), GroupBoxCK);
  CheckCKAspect->setGeometry(110, 122, 200, 24);
  CheckCKAspect->setForeColor(Palette::White);
  connect(CheckCKAspect, &FlatCheckBox::Click, this, &AdPanelPages::CheckCKAspect_Click);
  zSelectCK1 = ::zCommand::place(page, QRect(16, 260, 160, 28), Palette::TabGreen);
  connect(zSelectCK1, &::zCommand::Click, this, [this] {
    if (host_.SelectRegion) host_.SelectRegion();
  });
  LabelCK1[6]->setParent(page);
  LabelCK1[6]->setGeometry(190, 262, 420, 24);
}

void AdPanelPages::LightLayoutSwitch() {
  for (::zCommand* b : zHV) {
    // A light grey on the panel grey (the dimmer grey read 3.64:1 on the small button).
    b->setBackColor(Palette::PanelGrey);
    b->setColor(Palette::LightGrey);
  }
  // The test also guards the array index: with any other layout value both buttons stay unlit.
  if (modMain::AdLayoutVH == 0 || modMain::AdLayoutVH == 1) {
    zHV[modMain::AdLayoutVH]->setBackColor(Palette::Green);
    zHV[modMain::AdLayoutVH]->setColor(Palette::Blue);
  }
}

void AdPanelPages::LoadFormDefaults() {
  const int use = whole(readAd("Use"));
  CaptureAreaBox::setCaptions(GroupBoxCK, "Ad Capture Area Settings", LabelCK1, CheckCKAspect, zSelectCK1);
  banners->LoadFormDefaults();
  const char* tabs[4] = {"MEDIA PLAYER", "BANNER", "CHROMA KEY", "SCREEN CAPTURE"};
  for (int i = 0; i < 4; ++i) LangCaption::setText(zTab[i], {tabs[i]});
  LangCaption::setText(CheckCK[2], {"Use Chroma Key"});
  LangCaption::setText(CheckCK[3], {"Use Screen Capture"});

  // Setting a tick runs CheckCK_Click, which would write "Use" and start or stop sources. The flag
  // holds that back until both boxes stand as stored.
  restoring_ = true;
  for (int i = 0; i < 4; ++i) zTab[i]->ReDraw();
  // The tab widths are measured from the captions, so this has to follow the setting of the texts.
  placeTabs();
  for (int i = 1; i < 4; ++i) {
    zTab[i]->setColor(Palette::White);
    if (i >= 2) CheckCK[i]->setValue(0);
  }
  // Any other stored value leaves both boxes unticked, and StartSources then takes its last
  // branch.
  if (use == 2 || use == 3) {
    CheckCK[use]->setValue(1);
    zTab[use]->setColor(kSourceOn);
  }
  restoring_ = false;
  // A change of the aspect box runs its handling (it stores the same value and applies it).
  CheckCKAspect->setValue(whole(readAd("SC_Aspect")) == 1 ? 1 : 0);
  LightLayoutSwitch();
}

void AdPanelPages::StartSources() {
  // In each branch the source not wanted is switched off before the wanted one is switched on.
  if (CheckCK[2]->Value() == 1) {
    host_.PlayListEnd();
    banners->PlayListBannerEnd();
    host_.SC_IO(0);
    host_.CK_ON();
    zTab_Click(2);
  } else if (CheckCK[3]->Value() == 1) {
    host_.PlayListEnd();
    banners->PlayListBannerEnd();
    host_.CK_OFF();
    host_.SC_IO(1);
    // The aspect is applied once the capture is running; the same order is kept in CheckCK_Click.
    CheckCKAspect_Click();
    zTab_Click(3);
  } else {
    // Whatever else was stored under "Use" is replaced by -1, the value for neither chroma key nor
    // capture.
    writeUse(QStringLiteral("-1"));
    host_.SC_IO(0);
    host_.CK_OFF();
    zTab_Click(0);
  }
  banners->RestoreMarquees();
}

void AdPanelPages::writeUse(const QString& use) { modINI::WriteINI(modINI::OpenIniPath(), section(), QStringLiteral("Use"), use); }

void AdPanelPages::fillTargetFields() {
  const QSize area = host_.MediaAreaSize ? host_.MediaAreaSize() : QSize();
  // While this flag is set, fe_ck1_LostFocus returns at once, so texts written by the program are
  // not stored as edits.
  fillingFields_ = true;
  fe_ck1[4]->setText(QStringLiteral("0"));
  fe_ck1[5]->setText(QStringLiteral("0"));
  fe_ck1[6]->setText(QString::number(area.width()));
  fe_ck1[7]->setText(QString::number(area.height()));
  fillingFields_ = false;
}

void AdPanelPages::loadCaptureFields() {
  fillingFields_ = true;
  CaptureAreaBox::loadFields(std::span(fe_ck1).first<4>(), section());
  fillingFields_ = false;
  // The values in use follow the fields, in the order top, left, width, height. Halves go to the
  // even neighbour: 2.5 gives 2 and 3.5 gives 4.
  modMain::AdCaptureTop = whole(fe_ck1[0]->text());
  modMain::AdCaptureLeft = whole(fe_ck1[1]->text());
  modMain::AdCaptureWidth = whole(fe_ck1[2]->text());
  modMain::AdCaptureHeight = whole(fe_ck1[3]->text());
}

void AdPanelPages::fe_ck1_LostFocus(int Index) {
  if (fillingFields_ || Index < 0 || Index > 3) return;  // the target fields store nothing
  // The pointers must stand in the order of the fields. Leaving any one of the four fields passes
  // all four on for storing.
  int* const inUse[4] = {&modMain::AdCaptureTop, &modMain::AdCaptureLeft, &modMain::AdCaptureWidth, &modMain::AdCaptureHeight};
  CaptureAreaBox::storeFields(std::span(fe_ck1).first<4>(), section(), inUse);
}

bool AdPanelPages::StoreCaptureRect(double top, double left, double width, double height) {
  int* const inUse[4] = {&modMain::AdCaptureTop, &modMain::AdCaptureLeft, &modMain::AdCaptureWidth, &modMain::AdCaptureHeight};
  fillingFields_ = true;
  // The flag is set around this call because it is handed the edit fields, whose handler would
  // otherwise store a second time.
  const bool stored = CaptureAreaBox::storeRect(std::span(fe_ck1).first<4>(), section(), inUse, top, left, width, height);
  fillingFields_ = false;
  return stored;
}

QRect AdPanelPages::FieldsRect() const { return CaptureAreaBox::fieldsRect(std::span(fe_ck1).first<4>()); }

// Changes only which page is seen; the running source stays as it is. Each call also refreshes the
// target size and reads the capture fields again from the ini file, so a text not yet stored is
// replaced.
void AdPanelPages::zTab_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  for (int i = 0; i < 4; ++i) {
    zTab[i]->setBackColor(kStrip);
    pFrame[i]->hide();
  }
  zTab[Index]->setBackColor(Palette::PanelGrey);
  pFrame[Index]->show();
  fillTargetFields();
  loadCaptureFields();
  if (Index == 1) banners->LoadBannerPlaylist();
}

void AdPanelPages::CheckCK_Click(int Index) {
  if (restoring_ || Index < 2 || Index > 3) return;
  const int other = Index == 2 ? 3 : 2;
  if (CheckCK[Index]->Value() == 1) {
    writeUse(QString::number(Index));
    zTab[2]->setColor(Palette::White);
    zTab[3]->setColor(Palette::White);
    // Clearing the other box runs this handler again for that box. With 2 ticked and 3 just
    // chosen, the inner call finds box 3 ticked, whitens tab 2 and leaves both the stored 3 and
    // the sources alone.
    CheckCK[other]->setValue(0);
    zTab[Index]->setColor(kSourceOn);
    host_.PlayListEnd();
    banners->PlayListBannerEnd();
    if (Index == 2) {
      host_.SC_IO(0);
      host_.CK_ON();
    } else {
      host_.CK_OFF();
      host_.SC_IO(1);
      CheckCKAspect_Click();
    }
    return;
  }
  zTab[Index]->setColor(Palette::White);
  // Only when neither box is ticked any more is -1 stored and are both sources stopped.
  if (CheckCK[other]->Value() != 1) {
    writeUse(QStringLiteral("-1"));
    host_.SC_IO(0);
    host_.CK_OFF();
  }
}

// Serves the user's click and is also called directly after a capture start, where it writes the
// unchanged value again for the sake of applying it.
void AdPanelPages::CheckCKAspect_Click() {
  const int value = CheckCKAspect->Value() == 1 ? 1 : 0;
  modINI::WriteINI(modINI::OpenIniPath(), section(), QStringLiteral("SC_Aspect"), QString::number(value));
  if (host_.ApplyAspect) host_.ApplyAspect(value == 1);
}

void AdPanelPages::scORmp(int iSelect) {
  if (iSelect == 1) {
    zTab_Click(3);
    CheckCK[3]->setValue(1);
    // Also when the box was ticked already: playlist and banners end, the capture starts again.
    CheckCK_Click(3);
    return;
  }
  zTab_Click(0);
  host_.PlayListStart(host_.CurrentPlaylistRow ? host_.CurrentPlaylistRow() : 0);
}

void AdPanelPages::zHV_Click(int Index) {
  // Index 0 is the "V" button and 1 the "H" button; the same number becomes AdLayoutVH and the
  // stored "VH".
  if (Index < 0 || Index > 1) return;
  modMain::AdLayoutVH = Index;
  // Stored with the choice: the restart below lets the event loop run, and a switch made
  // meanwhile stores its own after this one.
  modINI::WriteINI(modINI::OpenIniPath(), section(), QStringLiteral("VH"), QString::number(Index));
  LightLayoutSwitch();
  // The pointer turns null when the panel is destroyed. It is tested after each of the two calls
  // below, before any member is touched again.
  QPointer<AdPanelPages> self(this);
  BoardSwitching::CloseOverlayBoards(QString());
  if (!self) return;
  BoardSwitching::RestartBoard();
  if (!self) return;  // the panel was closed meanwhile
  zTab_Click(1);
  fillTargetFields();
}

// The board is built from the stored rows again either way: a refused change shows as it is stored.
void AdPanelPages::aiDisplay_Click(int Index) {
  // Cleared first, so that an error left by earlier work is not mistaken for a failure of this
  // toggle.
  Err::clear();
  if (!AdDesignStore::ToggleBannerShown(modMain::AdLayoutVH != 0 ? QStringLiteral("TBL_KX_AD_H") : QStringLiteral("TBL_KX_AD_V"), Index))
    modDatabase::ShowFailure();
  host_.StartBoard(QStringLiteral("*"));
}

void AdPanelPages::aiFull_Click(int Index) {
  Err::clear();
  if (!AdDesignStore::ToggleBannerFull(modMain::AdLayoutVH != 0 ? QStringLiteral("TBL_KX_AD_H") : QStringLiteral("TBL_KX_AD_V"), Index))
    modDatabase::ShowFailure();
  host_.StartBoard(QStringLiteral("*"));
}

void AdPanelPages::EnableSourceTabs(bool enabled) {
  // The media player tab, index 0, is left out and stays usable.
  for (int i = 1; i < 4; ++i) zTab[i]->setEnabled(enabled);
}

// The tabs at their captions' widths, 2 pixels apart; narrowed (their captions drawn smaller)
// where they would run under the layout switch.
void AdPanelPages::placeTabs() {
  QList<QWidget*> tabs;
  QList<int> widths;
  for (::zCommand* t : zTab) {
    tabs << t;
    // The caption's own width plus 20 pixels of room around it.
    widths << t->AutoWidth() + 20;
  }
  // The tabs may reach to 4 pixels before the layout switch. Until the first resize has placed
  // that switch its position is 0, and no limit is set.
  ButtonRow::layOut(tabs, widths, platform::logicalX(pRight) > 0 ? platform::logicalX(pRight) - 4 : QWIDGETSIZE_MAX, {6, 6, 2, 0}, ButtonRow::Shrink);
}

void AdPanelPages::changeEvent(QEvent* e) {
  // Captions in another language have other widths, so the row is measured anew.
  if (e->type() == QEvent::LanguageChange) placeTabs();
  QWidget::changeEvent(e);
}

void AdPanelPages::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  pTab->setGeometry(0, 0, w, kTabBar);
  // The switch has to be placed before the tabs, since placeTabs reads its position as their
  // limit. In a panel 640 wide it begins at 559, and the tabs end by 555.
  pRight->setGeometry(w - 81, 0, 81, kTabBar);
  placeTabs();
  for (QWidget* page : pFrame) page->setGeometry(0, kTabBar, w, h - kTabBar);
  // In a page 600 wide the hint, which begins at 190, gets 600 - 190 - 8 = 402 pixels; a page too
  // narrow for it gives 0 rather than a negative width.
  LabelCK1[6]->resize(qMax(0, w - platform::logicalX(LabelCK1[6]) - 8), LabelCK1[6]->height());  // the hint ends inside the page
}
