#include "boards/windows/frmBoard.h"


#include "boards/windows/BoardText.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/capture/X11Windows.h"
#include "platform/web/WebBrowser.h"

using BoardServices::services;

namespace {

QString live(MatchState::Field f) { return MatchState::get(f); }

// A free line: lines joined by <br>, date and time tags expanded (so a clock tag stays current).
QString freeLine(const QString& line) { return services().expandDateTimeTags(BoardText::brLines(line)); }

QString eventHistory(MatchState::Field f) { return services().eventMarkersToHTML(BoardText::brLines(live(f))); }

// The added-time field by the two show switches (each on only at exactly "1").
QString injuryTime(const QString& showClockSwitch, const QString& showAddedSwitch, const QString& addedClock,
                   const QString& addedTime) {
  const bool showClock = showClockSwitch == QLatin1String("1");
  const bool showAdded = showAddedSwitch == QLatin1String("1");
  if (showClock && showAdded) return addedClock == QLatin1String("00:00") ? QString() : BoardText::text(addedClock);
  if (showClock) return BoardText::timeOfDay();
  if (showAdded) return BoardText::text(addedTime);
  return QString();
}

bool hasDateOrTimeTag(const QString& text) {
  return text.contains(QLatin1String("[T")) || text.contains(QLatin1String("[D"));
}

}  // namespace

frmBoard::frmBoard() : BoardWindow(QStringLiteral("frmBoard")) {}

QString frmBoard::penaltyStyle(int displayType) {
  Q_UNUSED(displayType);
  return BoardText::kLetterSizedMark;
}

QString frmBoard::TeamName(const QString& name) {
  return BoardText::teamName(name, QString(), {true, true, penaltyStyle(modMain::DisplayType)});
}

void frmBoard::StartForm(const QString& sDOM) {
  // A new page for the scoreboard on air comes in a window of its own (comeOver): reloaded in place
  // under a still, the clock stood still for the whole load and the new page came a second or more
  // ahead of the still (a second skipped).
  if (startsBeside() && comeOver(*this, new frmBoard(), [&](frmBoard& next) { return next.loadBoardPage(sDOM); }))
    return;
  // Not built or not written: this window keeps its page, and the start in place says so.
  loadBoardPage(sDOM);
  tellPageFailure();
}

BoardWindow::PageLoad frmBoard::loadBoardPage(const QString& sDOM) {
  auto& s = services();
  BoardServices::PageRequest request;
  request.backPath = s.setting(QStringLiteral("KX_BACK_VIDEO"));
  request.layerPath = s.setting(QStringLiteral("KX_BACK_IMAGE"));
  request.sDOM = sDOM;
  const QString handle = modMain::DisplayType == 3 ? QStringLiteral("SP_Scoreboard") : QStringLiteral("ST_Scoreboard");
  // What the stadium sees stays until the new page is filled and ready.
  setRevealsWhenReady(0);
  const PageLoad load = loadPage(handle, QStringLiteral("BuildScoreboardPage"), request, QStringLiteral("board_st.html"));
  // A kept scoreboard is still the match's: it goes on being filled and shown.
  SetLogos();
  armShowTimer();
  return load;
}

bool frmBoard::isCurrentBoard() const {
  if (isUnloaded() || !BoardForm<frmBoard>::isLoaded()) return false;
  const frmBoard& current = BoardForm<frmBoard>::get();
  return &current == this || current.before() == this;
}

void frmBoard::TimerBeforeShow_Timer() {
  modMain::PanelLoading = false;  // ends the start-up wait
  BoardWindow::TimerBeforeShow_Timer();
}

void frmBoard::resizeEvent(QResizeEvent* event) {
  BoardWindow::resizeEvent(event);
  wb->setSilent(true);
}

frmBoard::LiveInputs frmBoard::liveInputs() {
  using MatchState::get;
  return {get(MatchState::Clock),     get(MatchState::HomeScore), get(MatchState::GuestScore),
          get(MatchState::HomeName),  get(MatchState::GuestName), get(MatchState::Line1),
          get(MatchState::Line2),     get(MatchState::ShowClock), get(MatchState::ShowAdded),
          get(MatchState::AddedClock), get(MatchState::AddedTime), modMain::ScoreSeparator};
}

bool frmBoard::LiveInputs::followsTheTime() const {
  const bool timeOfDayBox = showClock == QLatin1String("1") && showAdded != QLatin1String("1");
  return timeOfDayBox || hasDateOrTimeTag(line1) || hasDateOrTimeTag(line2);
}

void frmBoard::TimerBoard_Timer() {
  LiveInputs in = liveInputs();
  if (in == lastCopy_ && slotChanges() == changesAfterCopy_ && !in.followsTheTime()) return;

  setSlot(QStringLiteral("text_chronometer"), BoardText::text(in.clock));
  const QString home = BoardText::text(in.homeScore), guest = BoardText::text(in.guestScore);
  if (!in.separator.trimmed().isEmpty()) {
    setSlot(QStringLiteral("text_team_home_score"), home + BoardText::text(in.separator) + guest);
    setSlot(QStringLiteral("text_team_guest_score"), QString());
  } else {
    setSlot(QStringLiteral("text_team_home_score"), home);
    setSlot(QStringLiteral("text_team_guest_score"), guest);
  }

  setSlot(QStringLiteral("text_team_home"), TeamName(in.homeName));
  setSlot(QStringLiteral("text_team_guest"), TeamName(in.guestName));
  setSlot(QStringLiteral("text_extra_1"), freeLine(in.line1));
  setSlot(QStringLiteral("text_extra_2"), freeLine(in.line2));
  setSlot(QStringLiteral("text_injury_time"), injuryTime(in.showClock, in.showAdded, in.addedClock, in.addedTime));

  lastCopy_ = std::move(in);
  changesAfterCopy_ = slotChanges();
}

void frmBoard::SetLogos() {
  setSlot(QStringLiteral("text_team_home_event"), eventHistory(MatchState::HomeEvents));
  setSlot(QStringLiteral("text_team_guest_event"), eventHistory(MatchState::GuestEvents));

  // Mode 0 shows logo and ghost, 1 the logo only, 2 nothing; the board logo shows only at 0.
  // A logo whose file is not there, or holds no picture, leaves its container empty.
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
      setLogoSlot(QLatin1String(l.container), QLatin1String(l.img), live(l.path));
  }

  setSlot(QStringLiteral("container_card_home"), BoardText::redCards(modMain::RedCardCount[0]));
  setSlot(QStringLiteral("container_card_guest"), BoardText::redCards(modMain::RedCardCount[1]));
  // (An event, a red card.)
  refillBefore();
}
