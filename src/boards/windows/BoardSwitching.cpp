#include "boards/windows/BoardSwitching.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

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
// chroma-key window. One that is on air stays while the display type's own board is not on air yet
// (a switch that tries it is on its way): the stadium keeps the board it sees until the next one
// shows, and the switch closes the one before then (or puts its kind back). Taken off meanwhile (the
// MATCH tab, which most commands of the phone select), the stadium was left with the board's last
// look, frozen, and with nothing when the new kind's page was then refused.
void applyDisplayType() {
  using modMain::DisplayType;
  auto& ad = subsystem::get<IAdScreen>();
  auto& ck = subsystem::get<IChromaKey>();
  const bool ownOnAir = BoardWindow::kindOnAir(DisplayType);
  const auto goes = [ownOnAir](int other) { return ownOnAir || !BoardWindow::kindOnAir(other); };
  const auto dropAd = [&](bool endPlayback) {
    if (!goes(1)) return;
    if (endPlayback) endAdPlayback(ad);
    ad.UnloadBoard();
  };
  const auto dropChromaKey = [&] {
    if (!goes(2)) return;
    ck.UnloadBoard();
    ck.UnloadCapture();
  };
  const auto dropScoreboard = [&] {
    if (goes(0)) frmBoard::unload();
  };
  switch (DisplayType) {
    case 0:
    case 3:
      dropAd(true);
      dropChromaKey();
      break;
    case 1:
      dropScoreboard();
      dropChromaKey();
      break;
    case 2:
      if (goes(1)) endAdPlayback(ad);
      dropScoreboard();
      dropAd(false);
      break;
    default:
      break;  // no board window belongs to another value
  }
  ShowKindTab(DisplayType);
}

}  // namespace

void ShowKindTab(int kind) {
  auto& main = subsystem::get<IMainWindow>();
  switch (kind) {
    case 0:
    case 3:
      main.SetFifthTabTag(QStringLiteral("0"));
      main.HideFifthTab();
      break;
    case 1:
      main.SetFifthTabText(BoardServices::services().langText(QStringLiteral("Ad")));
      main.SetFifthTabTag(QStringLiteral("0"));
      main.ShowFifthTab();
      break;
    case 2:
      main.SetFifthTabText(BoardServices::services().langText(QStringLiteral("CK")));
      main.SetFifthTabTag(QStringLiteral("1"));
      main.ShowFifthTab();
      break;
    default:
      break;
  }
}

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

void TryBoard(const TrialDone& done) {
  QPointer<BoardWindow> tried;
  {
    BoardWindow::SwitchTrial trial;
    RestartBoard();
    if (trial.failed()) {
      done(BoardFailure{trial.board(), trial.why()});
      return;
    }
    tried = trial.window();
  }
  if (!tried || !tried->isWaitingToShow()) {
    done(std::nullopt);
    return;
  }
  // The first of the window's answers decides; the others are let go with it.
  struct Answer {
    TrialDone done;
    QList<QMetaObject::Connection> connections;
    void give(std::optional<BoardFailure> failure) {
      for (const auto& c : connections) QObject::disconnect(c);
      const TrialDone then = std::exchange(done, nullptr);
      if (then) then(std::move(failure));
    }
  };
  auto answer = std::make_shared<Answer>();
  answer->done = done;
  answer->connections = {
      QObject::connect(tried, &BoardWindow::revealed, [answer] { answer->give(std::nullopt); }),
      QObject::connect(tried, &BoardWindow::refused,
                       [answer](const QString& board, const QString& why) { answer->give(BoardFailure{board, why}); }),
      // (Answered after the window's end, not inside it.)
      QObject::connect(tried, &QObject::destroyed,
                       [answer] {
                         QTimer::singleShot(0, QCoreApplication::instance(), [answer] { answer->give(std::nullopt); });
                       }),
  };
}

void TellBoardKept(const BoardFailure& failure) { BoardWindow::showPageFailure(failure.board, failure.why); }

QString KeptMessage(const BoardFailure& failure) { return BoardWindow::pageFailureMessage(failure.board, failure.why); }

}  // namespace BoardSwitching
