/*
 * Joins the ad playlists, the tabbed pages and the ad-screen window without making them depend on
 * each other. The pages get a set of callbacks that lead to the playlists or to the window, and
 * outside calls are passed on to the part that does the work. The media area has one user at a
 * time: starting a play switches the key and the capture off and locks their tabs until the tabs
 * are enabled again. StartForm loads the defaults of both parts before it starts the sources and
 * shows the panel.
 */
#include "adscreen/frmCPBoardAd.h"

#include <QResizeEvent>

#include "adscreen/AdPanelPages.h"
#include "adscreen/AdPlaylists.h"
#include "adscreen/BannerLists.h"
#include "adscreen/BannerMarquee.h"
#include "adscreen/frmBoardAd.h"
#include "foundation/modFonts.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "controls/zCommand.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modMain.h"
#include "platform/FlatCheckBox.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

// The playlists exist before the pages are built, because the callbacks from pagesHost() reach
// them through this panel. The page, tab and box pointers are copies of those in AdPanelPages, and
// only page 0 starts visible.
frmCPBoardAd::frmCPBoardAd() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPBoardAd"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  QWidget* mediaPage = new QWidget(this);
  WinColor::apply(mediaPage, Palette::PanelGrey, Palette::White);
  playlists = new AdPlaylists(mediaPage);
  pages = new AdPanelPages(pagesHost(), mediaPage, this);
  for (int i = 0; i < 4; ++i) {
    pFrame[i] = pages->pFrame[i];
    pFrame[i]->setObjectName(QStringLiteral("pFrame%1").arg(i));
    pFrame[i]->setVisible(i == 0);
    zTab[i] = pages->zTab[i];
    CheckCK[i] = pages->CheckCK[i];
  }
  hide();
}

void frmCPBoardAd::Form_Load() {
  playlists->LoadPanel();
  if (QWidget* client = subsystem::get<IMainWindow>().ClientArea()) setGeometry(0, 0, client->width(), client->height());
  else resize(555, 444);
  // The load of the page's engine sized it to the whole panel: it lives on its page.
  playlists->setGeometry(0, 0, pFrame[0]->width(), pFrame[0]->height());
}

// The timers stop first, so that no playlist position or banner step runs while unsaved lists are
// being stored.
void frmCPBoardAd::Form_Unload() {
  playlists->TimerCurrentPosition.stop();
  for (RotationTimer* t : pages->banners->TimerBanner) t->setEnabled(false);
  playlists->SaveIfUnsaved();
  pages->banners->SaveIfUnsaved();
}

// What the pages ask of the ad playlists and of the ad-screen window; touching the window loads
// it (hidden) when it is not loaded.
AdPanelPages::Host frmCPBoardAd::pagesHost() {
  // Each callback asks for the ad-screen window when it runs and keeps no reference to it, since
  // StartForm can replace the window with a new one.
  AdPanelPages::Host host;
  host.PlayListEnd = [this] { playlists->PlayListEnd(); };
  host.PlayListStart = [this](int iRow) { playlists->PlayListStart(iRow); };
  host.CurrentPlaylistRow = [this] { return playlists->fgAds->Row(); };
  host.MediaAreaSize = [] { return frmBoardAd::StoredMediaAreaSize(); };
  host.CK_ON = [] { frmBoardAd::get().CK_ON(); };
  host.CK_OFF = [] { frmBoardAd::get().CK_OFF(); };
  host.SC_IO = [](int on) { frmBoardAd::get().SC_IO(on); };
  host.StartBoard = [](const QString& sDOM) { frmBoardAd::get().StartForm(sDOM); };
  host.ShowBannerPicture = [](int strip, const QString& path) { frmBoardAd::get().ai_banner[strip]->LoadImage(path); };
  host.ShowSponsorInBanner = [](int strip) {
    frmBoardAd& ad = frmBoardAd::get();
    BannerMarquee::ShowSponsorInBanner(strip, ad.wb_banner[strip], ad.ai_banner[strip]);
  };
  host.CloseSponsorInBanner = [](int strip) {
    frmBoardAd& ad = frmBoardAd::get();
    BannerMarquee::CloseSponsorInBanner(ad.wb_banner[strip], ad.ai_banner[strip]);
  };
  host.ApplyAspect = [](bool keep) { frmBoardAd::get().CK_ASPECT(keep ? 1 : 0); };
  host.SelectRegion = [] { subsystem::get<IChromaKey>().ShowCaptureOverlay(); };
  return host;
}

// The pages start under the tab bar: a panel 444 high leaves 444 - 37 = 407 for each. A panel
// lower than the bar gives height 0, not a negative one.
void frmCPBoardAd::resizeEvent(QResizeEvent* event) {
  const QSize size = event->size();
  pages->setGeometry(0, 0, size.width(), size.height());
  for (QWidget* page : pFrame) page->setGeometry(0, kTabBarHeight, size.width(), qMax(0, size.height() - kTabBarHeight));
  playlists->setGeometry(0, 0, pFrame[0]->width(), pFrame[0]->height());
  QWidget::resizeEvent(event);
}

void frmCPBoardAd::StartForm() {
  modFonts::ApplyFormFontSmall(this);
  playlists->LoadFormDefaults();
  pages->LoadFormDefaults();
  pages->StartSources();
  ShowPanel();
}

// A negative list number means that there is nothing to resume. The list is selected before the
// start, because PlayListStart takes only a row.
void frmCPBoardAd::ResumeRunningList() {
  const int list = AdPlaylists::RunningList();
  if (list < 0 || modMain::DisplayType != 1 || modMain::AdPlaylistRunning || modMain::AdMediaPlaying ||
      CheckCK[2]->Value() == 1 || CheckCK[3]->Value() == 1)
    return;
  playlists->PlayListSelect(list);
  playlists->PlayListStart(0);
}

void frmCPBoardAd::ShowPanel() {
  show();
  raise();
  activateWindow();
  setFocus();
}

void frmCPBoardAd::scORmp(int iSelect) { pages->scORmp(iSelect); }

void frmCPBoardAd::PlayListSelect(int Index) { playlists->PlayListSelect(Index); }
void frmCPBoardAd::PlayListStart(int iRow) { playlists->PlayListStart(iRow); }
void frmCPBoardAd::PlayListEnd() { playlists->PlayListEnd(); }
void frmCPBoardAd::MediaYes() { playlists->MediaYes(); }
void frmCPBoardAd::PlayMediaEnd() { playlists->PlayMediaEnd(); }

// Both sources are switched off at the window before the boxes are cleared, so the boxes' click
// handling runs when the area is already free.
void frmCPBoardAd::SourcesOffForPlay() {
  frmBoardAd& ad = frmBoardAd::get();
  ad.SC_IO(0);
  ad.CK_OFF();
  // A box that changes runs its own click handling (it stores the media mode).
  for (int i : {2, 3})
    if (CheckCK[i]) CheckCK[i]->setValue(0);
  for (int i : {2, 3}) {
    if (!zTab[i]) continue;
    zTab[i]->setColor(Palette::White);
    zTab[i]->setEnabled(false);
  }
}

void frmCPBoardAd::EnableSourceTabs() {
  for (int i : {1, 2, 3})
    if (zTab[i]) zTab[i]->setEnabled(true);
}
