#include "boards/windows/frmBoard.h"

#include <QPointer>

#include "boards/windows/BoardText.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/web/WebBrowser.h"

using BoardServices::services;

namespace {

QString live(MatchState::Field f) { return MatchState::get(f); }

// A team name: lines joined by <br>, penalty marks as pictures sized for the layout.
QString teamName(MatchState::Field f) {
  return services().penaltyMarksToHTML(BoardText::brLines(live(f)), frmBoard::penaltyStyle(modMain::DisplayType));
}

// A free line: lines joined by <br>, date and time tags expanded (so a clock tag stays current).
QString freeLine(MatchState::Field f) { return services().expandDateTimeTags(BoardText::brLines(live(f))); }

QString eventHistory(MatchState::Field f) { return services().eventMarkersToHTML(BoardText::brLines(live(f))); }

// The added-time field by the two show switches (each on only at exactly "1").
QString injuryTime() {
  const bool showClock = live(MatchState::ShowClock) == QLatin1String("1");
  const bool showAdded = live(MatchState::ShowAdded) == QLatin1String("1");
  if (showClock && showAdded) {
    const QString added = live(MatchState::AddedClock);
    return added == QLatin1String("00:00") ? QString() : BoardText::text(added);
  }
  if (showClock) return BoardText::timeOfDay();
  if (showAdded) return BoardText::text(live(MatchState::AddedTime));
  return QString();
}

}  // namespace

frmBoard::frmBoard() : BoardWindow(QStringLiteral("frmBoard")) {}

QString frmBoard::penaltyStyle(int displayType) {
  // Sized by the name's letters and standing on its line, so a mark shrinks with a name that is
  // fitted into its box and is never pushed above it.
  Q_UNUSED(displayType);
  return QStringLiteral("margin:0 0.08em;padding:0;height:0.8em;vertical-align:-0.08em");
}

void frmBoard::StartForm(const QString& sDOM) {
  auto& s = services();
  BoardServices::PageRequest request;
  request.backPath = s.setting(QStringLiteral("KX_BACK_VIDEO"));
  request.layerPath = s.setting(QStringLiteral("KX_BACK_IMAGE"));
  request.sDOM = sDOM;
  const QString handle = modMain::DisplayType == 3 ? QStringLiteral("SP_Scoreboard") : QStringLiteral("ST_Scoreboard");
  const PageLoad load =
      loadPage(handle, QStringLiteral("BuildScoreboardPage"), request, QStringLiteral("board_st.html"), true, true);
  if (load == PageLoad::Dropped) return;
  if (load == PageLoad::Kept) {
    // The stadium keeps the scoreboard it shows; the operator learns that the change did not reach it.
    QPointer<frmBoard> self(this);
    Dialogs::msgBox(QStringLiteral("The scoreboard could not be rebuilt; the stadium screen keeps the scoreboard it "
                                   "shows.\n\n") +
                        lastError(),
                    Dialogs::vbExclamation);
    if (!self || isUnloaded()) return;
  }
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
  setSlot(QStringLiteral("text_chronometer"), BoardText::text(live(MatchState::Clock)));

  const QString home = BoardText::text(live(MatchState::HomeScore)), guest = BoardText::text(live(MatchState::GuestScore));
  if (!modMain::ScoreSeparator.trimmed().isEmpty()) {
    setSlot(QStringLiteral("text_team_home_score"), home + BoardText::text(modMain::ScoreSeparator) + guest);
    setSlot(QStringLiteral("text_team_guest_score"), QString());
  } else {
    setSlot(QStringLiteral("text_team_home_score"), home);
    setSlot(QStringLiteral("text_team_guest_score"), guest);
  }

  setSlot(QStringLiteral("text_team_home"), teamName(MatchState::HomeName));
  setSlot(QStringLiteral("text_team_guest"), teamName(MatchState::GuestName));
  setSlot(QStringLiteral("text_extra_1"), freeLine(MatchState::Line1));
  setSlot(QStringLiteral("text_extra_2"), freeLine(MatchState::Line2));
  setSlot(QStringLiteral("text_injury_time"), injuryTime());
}

void frmBoard::SetLogos() {
  setSlot(QStringLiteral("text_team_home_event"), eventHistory(MatchState::HomeEvents));
  setSlot(QStringLiteral("text_team_guest_event"), eventHistory(MatchState::GuestEvents));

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
    if (vb::Val(live(l.mode)) >= l.hiddenFrom)
      setSlot(QLatin1String(l.container), BoardText::kEmptyContainer);
    else
      setImageSlot(QLatin1String(l.container), QLatin1String(l.img), live(l.path));
  }

  setSlot(QStringLiteral("container_card_home"), BoardText::redCards(modMain::RedCardCount[0]));
  setSlot(QStringLiteral("container_card_guest"), BoardText::redCards(modMain::RedCardCount[1]));
}
