#include "boards/windows/BoardSwitching.h"

#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/ITeams.h"
#include "foundation/modMain.h"

namespace BoardSwitching {

namespace {

// The announcement windows, in the order they are closed, with the kind that keeps each.
struct Announcement {
  const char* kind;
  void (*unload)();
  bool (*waiting)();  // loaded and not on the screen
};
template <class W>
bool waitingToShow() {
  return W::isLoaded() && !W::get().isOnAir();
}
constexpr Announcement kAnnouncements[] = {
    {"Subst", &frmBoardSubst::unload, &waitingToShow<frmBoardSubst>},
    {"Card", &frmBoardCard::unload, &waitingToShow<frmBoardCard>},
    {"Goal", &frmBoardGoal::unload, &waitingToShow<frmBoardGoal>},
    {"Multi", &frmBoardSubstMulti::unload, &waitingToShow<frmBoardSubstMulti>},
};

// Whatever plays in the ad screen's media area goes with the ad-screen window: a running ad
// playlist or a single ad item ends first, so the ad panel is not left waiting for an end that
// no display will report (and the tab text set afterwards is the new kind's).
void endAdPlayback(IAdScreen& ad) {
  if (modMain::AdPlaylistRunning || modMain::AdMediaPlaying) ad.PlayListEnd();
}

// The main board window of another display type goes; the capture window leaves with the
// chroma-key window.
void applyDisplayType() {
  using modMain::DisplayType;
  auto& main = subsystem::get<IMainWindow>();
  auto& ad = subsystem::get<IAdScreen>();
  auto& ck = subsystem::get<IChromaKey>();
  switch (DisplayType) {
    case 0:
    case 3:
      endAdPlayback(ad);
      ad.UnloadBoard();
      ck.UnloadBoard();
      ck.UnloadCapture();
      main.SetFifthTabTag(QStringLiteral("0"));
      main.HideFifthTab();
      break;
    case 1:
      main.SetFifthTabText(BoardServices::services().langText(QStringLiteral("Ad")));
      main.SetFifthTabTag(QStringLiteral("0"));
      frmBoard::unload();
      ck.UnloadBoard();
      ck.UnloadCapture();
      main.ShowFifthTab();
      break;
    case 2:
      endAdPlayback(ad);
      main.SetFifthTabText(BoardServices::services().langText(QStringLiteral("CK")));
      main.SetFifthTabTag(QStringLiteral("1"));
      frmBoard::unload();
      ad.UnloadBoard();
      main.ShowFifthTab();
      break;
    default:
      break;  // no board window belongs to another value
  }
}

}  // namespace

void CloseOverlayBoards(const QString& kind, bool keepListOnItsWay) {
  auto& media = subsystem::get<IMedia>();
  if (modMain::PicturePlaylistRunning) subsystem::get<ITeams>().PictureShowEnd();
  if (modMain::MediaPlaylistRunning) media.PlayListEnd();
  media.MediaStop4Back();
  media.StopAndHide();

  for (const Announcement& a : kAnnouncements)
    if (kind != QLatin1String(a.kind)) a.unload();
  if (!(keepListOnItsWay && waitingToShow<frmBoardHTML>())) frmBoardHTML::unload();

  applyDisplayType();
}

void DropWaitingBoards(const QString& kind) {
  for (const Announcement& a : kAnnouncements)
    if (kind != QLatin1String(a.kind) && a.waiting()) a.unload();
  if (waitingToShow<frmBoardHTML>()) frmBoardHTML::unload();
}

void SendChangesToBoard() {
  subsystem::get<IMatchPanel>().ResetSendLook();
  modMain::PendingChanges = false;
  if (modMain::BoardRestartPending) {
    RestartBoard();
    return;
  }
  switch (modMain::DisplayType) {
    case 0:
    case 3: frmBoard::get().SetLogos(); break;
    case 1: subsystem::get<IAdScreen>().SetLogos(); break;
    case 2: subsystem::get<IChromaKey>().SetLogos(); break;
    default: break;
  }
}

void RestartBoard() {
  modMain::BoardRestartPending = false;
  const QString allElements = QStringLiteral("*");
  switch (modMain::DisplayType) {
    case 0:
    case 3: frmBoard::get().StartForm(allElements); break;
    case 1: subsystem::get<IAdScreen>().StartBoard(allElements); break;
    case 2: subsystem::get<IChromaKey>().StartBoard(allElements); break;
    default: break;
  }
}

void ResetBoards() {
  CloseOverlayBoards(QString());
  RestartBoard();
}

std::optional<BoardFailure> TryBoard() {
  BoardWindow::SwitchTrial trial;
  RestartBoard();
  if (!trial.failed()) return std::nullopt;
  return BoardFailure{trial.board(), trial.why()};
}

void TellBoardKept(const BoardFailure& failure) { BoardWindow::showPageFailure(failure.board, failure.why, true); }

}  // namespace BoardSwitching
