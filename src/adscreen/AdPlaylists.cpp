#include "adscreen/AdPlaylists.h"

#include "adscreen/frmBoardAd.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "media/frmBoardMedia.h"
#include "platform/Palette.h"

namespace {

template <class W>
bool boardShown() {
  return W::isLoaded() && W::get().isOnAir();
}

// After a row was started: the ad screen is seen, the entry panels step aside, and the ad screen
// comes to the front unless another board window stands on the stadium screen, or its own page is
// still on its way (a change of board kind): it then comes up once whole, by its reveal, and the
// board on air stays in sight until then.
void showAdScreen() {
  frmBoardAd& ad = frmBoardAd::get();
  if (!ad.isVisible()) ad.show();
  subsystem::get<IEventPanels>().HideEntryPanels();
  const bool otherBoard = (frmBoardMedia::isLoaded() && frmBoardMedia::get()->isVisible()) || boardShown<frmBoardGoal>() ||
                          boardShown<frmBoardCard>() || boardShown<frmBoardSubst>() || boardShown<frmBoardHTML>();
  if (!otherBoard && !ad.isWaitingToShow()) {
    ad.show();
    ad.raise();  // the keyboard stays with the operator
  }
}

const QString kRunningKey = QStringLiteral("Playlist Running");

}  // namespace

int AdPlaylists::RunningList() {
  bool ok = false;
  const int list = modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD_AD"), kRunningKey).toInt(&ok);
  return ok && list >= 0 && list < 8 ? list : -1;
}

PlaylistParams AdPlaylists::Params() {
  PlaylistParams p;
  p.ownerName = QStringLiteral("frmCPBoardAd");
  p.display = [] { return static_cast<MediaDisplay*>(frmBoardAd::get().pFrameAd); };
  p.showDisplay = showAdScreen;
  p.runningFlag = &modMain::AdPlaylistRunning;
  p.playingFlag = &modMain::AdMediaPlaying;
  p.activePlaylist = &modMain::AdActivePlaylist;
  p.playingPlaylist = &modMain::AdPlayingPlaylist;
  p.mainTab = 4;
  p.tabCaptionHandle = QStringLiteral("Ad");
  p.tabRestoredByTimer = false;   // PlayListEnd and PlayMediaEnd put the 'Ad' caption back
  p.startFromCurrentRow = true;   // PlayListStart(iRow): iRow other than 0 keeps the current row
  p.filePrefix = QStringLiteral("i_addlist_");
  p.stripColor = Palette::AdOrange;
  p.volumeButtonUpdatesIcon = false;  // only a click on the icon changes it
  p.runChanged = [](int list) {
    modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD_AD"), kRunningKey, list >= 0 ? QString::number(list) : QString());
  };
  return p;
}

AdPlaylists::AdPlaylists(QWidget* parent) : PlaylistPanel(Params(), parent) {
  setObjectName(QStringLiteral("AdPlaylists"));
}

void AdPlaylists::beforePlayRow() { frmCPBoardAd::get()->SourcesOffForPlay(); }

void AdPlaylists::afterMediaYes() {
  if (frmCPBoardAd::isLoaded()) frmCPBoardAd::get()->EnableSourceTabs();
}
