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
// chroma-key window.
void applyDisplayType() {
  using modMain::DisplayType;
  auto& ad = subsystem::get<IAdScreen>();
  auto& ck = subsystem::get<IChromaKey>();
  switch (DisplayType) {
    case 0:
    case 3:
      endAdPlayback(ad);
      ad.UnloadBoard();
      ck.UnloadBoard();
      ck.UnloadCapture();
      break;
    case 1:
      frmBoard::unload();
      ck.UnloadBoard();
      ck.UnloadCapture();
      break;
    case 2:
      endAdPlayback(ad);
      frmBoard::unload();
      ad.UnloadBoard();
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

void TellBoardKept(const BoardFailure& failure) { BoardWindow::showPageFailure(failure.board, failure.why, true); }

QString KeptMessage(const BoardFailure& failure) { return BoardWindow::pageFailureMessage(failure.board, failure.why, true); }

}  // namespace BoardSwitching
