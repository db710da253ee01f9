#include "adscreen/frmCPBoardAd.h"

#include <QResizeEvent>

#include "adscreen/AdPlaylists.h"
#include "adscreen/frmBoardAd.h"
#include "controls/zCommand.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modMain.h"
#include "platform/FlatCheckBox.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"

frmCPBoardAd::frmCPBoardAd() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCPBoardAd"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  for (int i = 0; i < 4; ++i) {
    pFrame[i] = new QWidget(this);
    pFrame[i]->setObjectName(QStringLiteral("pFrame%1").arg(i));
    WinColor::apply(pFrame[i], Palette::PanelGrey, Palette::White);
    pFrame[i]->setVisible(i == 0);
  }
  playlists = new AdPlaylists(pFrame[0]);
  hide();
}

void frmCPBoardAd::Form_Load() {
  playlists->LoadPanel();
  if (QWidget* client = subsystem::get<IMainWindow>().ClientArea()) setGeometry(0, 0, client->width(), client->height());
  else resize(555, 444);
  // The load of the page's engine sized it to the whole panel: it lives on its page.
  playlists->setGeometry(0, 0, pFrame[0]->width(), pFrame[0]->height());
}

void frmCPBoardAd::Form_Unload() { playlists->TimerCurrentPosition.stop(); }

void frmCPBoardAd::resizeEvent(QResizeEvent* event) {
  const QSize size = event->size();
  for (QWidget* page : pFrame) page->setGeometry(0, kTabBarHeight, size.width(), qMax(0, size.height() - kTabBarHeight));
  playlists->setGeometry(0, 0, pFrame[0]->width(), pFrame[0]->height());
  QWidget::resizeEvent(event);
}

void frmCPBoardAd::StartForm() {}

void frmCPBoardAd::ShowPanel() {
  show();
  raise();
  activateWindow();
  setFocus();
}

void frmCPBoardAd::scORmp(int iSelect) {}

void frmCPBoardAd::PlayListSelect(int Index) { playlists->PlayListSelect(Index); }
void frmCPBoardAd::PlayListStart(int iRow) { playlists->PlayListStart(iRow); }
void frmCPBoardAd::PlayListEnd() { playlists->PlayListEnd(); }
void frmCPBoardAd::MediaYes() { playlists->MediaYes(); }
void frmCPBoardAd::PlayMediaEnd() { playlists->PlayMediaEnd(); }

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
