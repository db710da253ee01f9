#include "boards/windows/frmBoard.h"

#include "boards/windows/BoardText.h"
#include "foundation/vb.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "platform/Clock.h"
#include "platform/WebBrowser.h"

using BoardServices::services;


frmBoard::frmBoard() : BoardWindow(QStringLiteral("frmBoard")) {}

QString frmBoard::penaltyStyle(int displayType) {
  return displayType == 3 ? QStringLiteral("margin:0;padding:0;margin-bottom:1vh;height:4vw")
                          : QStringLiteral("margin:0;padding:0;margin-bottom:8vh;height:4vw");
}

void frmBoard::StartForm(const QString& sDOM) {
  auto& s = services();
  BoardServices::PageRequest request;
  request.backPath = s.setting(QStringLiteral("KX_BACK_VIDEO"));
  request.layerPath = s.setting(QStringLiteral("KX_BACK_IMAGE"));
  request.sDOM = sDOM;
  const QString handle = modMain::DisplayType == 3 ? QStringLiteral("SP_Scoreboard") : QStringLiteral("ST_Scoreboard");
  if (!loadPage(handle, QStringLiteral("BuildScoreboardPage"), request, QStringLiteral("board_st.html"), true)) return;
  SetLogos();
  armShowTimer();
  showAndFocus();
}

void frmBoard::TimerBeforeShow_Timer() {
  TimerBeforeShow.stop();
  modMain::PanelLoading = false;  // ends the start-up wait
  showAndFocus();
}

void frmBoard::resizeEvent(QResizeEvent* event) {
  BoardWindow::resizeEvent(event);
  wb->setSilent(true);
}

void frmBoard::TimerBoard_Timer() {
  setSlot(QStringLiteral("text_chronometer"), MatchState::get(MatchState::Clock));

  const QString home = MatchState::get(MatchState::HomeScore), guest = MatchState::get(MatchState::GuestScore);
  if (!modMain::ScoreSeparator.trimmed().isEmpty()) {
    setSlot(QStringLiteral("text_team_home_score"), home + modMain::ScoreSeparator + guest);
    setSlot(QStringLiteral("text_team_guest_score"), QString());
  } else {
    setSlot(QStringLiteral("text_team_home_score"), home);
    setSlot(QStringLiteral("text_team_guest_score"), guest);
  }

  const QString style = penaltyStyle(modMain::DisplayType);
  setSlot(QStringLiteral("text_team_home"), services().penaltyMarksToHTML(BoardText::brLines(MatchState::get(MatchState::HomeName)), style));
  setSlot(QStringLiteral("text_team_guest"), services().penaltyMarksToHTML(BoardText::brLines(MatchState::get(MatchState::GuestName)), style));

  setSlot(QStringLiteral("text_extra_1"), services().expandDateTimeTags(BoardText::brLines(MatchState::get(MatchState::Line1))));
  setSlot(QStringLiteral("text_extra_2"), services().expandDateTimeTags(BoardText::brLines(MatchState::get(MatchState::Line2))));

  const bool showClock = MatchState::get(MatchState::ShowClock) == QLatin1String("1");
  const bool showAdded = MatchState::get(MatchState::ShowAdded) == QLatin1String("1");
  QString injury;
  if (showClock && showAdded) {
    injury = MatchState::get(MatchState::AddedClock) == QLatin1String("00:00") ? QString() : MatchState::get(MatchState::AddedClock);
  } else if (showClock) {
    const QTime now = ::Clock::time();
    injury = BoardServices::hoursMinutes(now.hour(), now.minute());
  } else if (showAdded) {
    injury = MatchState::get(MatchState::AddedTime);
  }
  setSlot(QStringLiteral("text_injury_time"), injury);
}

void frmBoard::SetLogos() {
  setSlot(QStringLiteral("text_team_home_event"), services().eventMarkersToHTML(BoardText::brLines(MatchState::get(MatchState::HomeEvents))));
  setSlot(QStringLiteral("text_team_guest_event"), services().eventMarkersToHTML(BoardText::brLines(MatchState::get(MatchState::GuestEvents))));

  // Mode 0 shows logo and ghost, 1 the logo only, 2 nothing; the board logo shows only at 0.
  // The files are not tested: a missing one shows as a missing picture.
  struct Logo {
    const char* container;
    const char* img;
    MatchState::Field path;
    MatchState::Field mode;
    int hiddenFrom;
  };
  static const Logo logos[] = {
      {"container_logo_home", "img_logo_home", MatchState::HomeLogo, MatchState::HomeLogoMode, 2},
      {"container_logo_home_ghost", "img_logo_home_ghost", MatchState::HomeLogo, MatchState::HomeLogoMode, 1},
      {"container_logo_guest", "img_logo_guest", MatchState::GuestLogo, MatchState::GuestLogoMode, 2},
      {"container_logo_guest_ghost", "img_logo_guest_ghost", MatchState::GuestLogo, MatchState::GuestLogoMode, 1},
      {"container_logo_board", "img_logo_board", MatchState::BoardLogo, MatchState::BoardLogoMode, 1},
  };
  for (const Logo& l : logos) {
    if (vb::Val(MatchState::get(l.mode)) >= l.hiddenFrom)
      setSlot(QLatin1String(l.container), BoardText::kEmptyContainer);
    else
      setImageSlot(QLatin1String(l.container), QLatin1String(l.img), MatchState::get(l.path));
  }

  setSlot(QStringLiteral("container_card_home"), BoardText::redCards(modMain::RedCardCount[0]));
  setSlot(QStringLiteral("container_card_guest"), BoardText::redCards(modMain::RedCardCount[1]));
}
