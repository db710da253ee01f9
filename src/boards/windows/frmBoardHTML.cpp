/*
 * Shows one of several information boards in a single window, chosen by a type text. StartForm
 * finds the type's row in kBoards, which names the settings handle, page builder and page file,
 * loads that page and, if the load counts as shown, fills it through SetLogos and arms the show
 * timer. SetLogos and TimerBoard_Timer branch on the same type text, so a type they treat
 * specially must be spelled there as in the table.
 */
#include "boards/windows/frmBoardHTML.h"

#include "boards/pages/PageInputs.h"
#include "boards/windows/BoardText.h"
#include "boards/windows/RowsNotice.h"
#include "foundation/vb.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "platform/ProgramFolder.h"

using BoardServices::services;

namespace {

using ListBoard = frmBoardHTML::ListBoard;

// The first column is what StartForm is given and SetLogos compares. The array has static storage,
// so pointers into it and the span from boards() stay valid for the whole run.
constexpr ListBoard kBoards[] = {
    {"TeamList4Long", "ST_Team_List_L", "BuildTeamListPage", "board_gen_tllong.html"},
    {"RefereeList", "ST_Referees", "BuildRefereePage", "board_gen_referee.html"},
    {"Events", "ST_Events", "BuildEventsPage", "board_gen_event.html"},
    {"Stats", "ST_Stats", "BuildStatsPage", "board_gen_stats.html"},
    {"Info", "ST_Info", "BuildInfoPage", "board_gen_info.html"},
    {"Results", "ST_Results", "BuildResultsPage", "board_gen_results.html"},
    {"Table", "ST_Table", "BuildTablePage", "board_gen_table.html"},
    {"VAR", "ST_VAR", "BuildVarPage", "board_gen_var.html"},
    {"Kick", "ST_Kick", "BuildKickPage", "board_gen_kick.html"},
};

// A plain scan with an exact match: "VAR" finds its row, while "var" finds none and returns
// nullptr, which StartForm turns into a failed start.
const ListBoard* findBoard(const QString& type) {
  for (const ListBoard& b : frmBoardHTML::boards())
    if (type == QLatin1String(b.type)) return &b;
  return nullptr;
}

// A line of the info board: the time of day while its clock switch is on, else its text.
QString infoLine(const QString& clockSwitch, const QString& text) {
  // A switch of "1" gives the time of day, "0" the text. TimerBoard_Timer asks again on each tick,
  // which keeps a shown time current.
  return vb::Val(clockSwitch) > 0 ? BoardText::timeOfDay() : BoardText::text(text);
}

}  // namespace

std::span<const frmBoardHTML::ListBoard> frmBoardHTML::boards() { return kBoards; }

frmBoardHTML::frmBoardHTML() : BoardWindow(QStringLiteral("frmBoardHTML")) {}

void frmBoardHTML::StartForm(const QString& sBoardType, const QString& HorV, const QString& sBackPath,
                             const QString& sDOM) {
  // The type and side belong to the page they fill: a kept page keeps those it was built for.
  const auto takeArguments = [this, sBoardType, HorV] {
    sBoardType_ = sBoardType;
    HorV_ = HorV;
  };
  setRevealsWhenReady();
  PageLoad load;
  if (const ListBoard* board = findBoard(sBoardType)) {
    // A list that leaves rows out is told once it is on the screen.
    RowsNotice::expect(wb, BoardServices::boardName(QLatin1String(board->handle)), [this] { return isOnAir(); });
    BoardServices::PageRequest request;
    request.backPath = sBackPath;
    request.horV = HorV;
    request.sDOM = sDOM;
    load = loadPage(QLatin1String(board->handle), QLatin1String(board->builder), request, QLatin1String(board->file),
                    takeArguments);
  } else {
    // An unknown type loads no page and does not run takeArguments, so the stored type and side
    // stay as they were.
    placeAtBoardRect();
    load = failStart(sBoardType, QStringLiteral("There is no board of the type \"%1\".").arg(sBoardType));
  }
  // A page that cannot be shown changes nothing on the screen.
  if (load == PageLoad::Shown) {
    // Fills from the members, not the arguments, so the slots match what takeArguments stored. The
    // timer is armed only after the fill.
    SetLogos(sBoardType_, HorV_);
    armShowTimer();
  }
  tellPageFailure();
}

void frmBoardHTML::SetLogos(const QString& sBoardType, const QString& HorV) {
  auto& s = services();
  const bool home = HorV == QLatin1String("H");
  // This local and the next hide the BoardWindow functions of the same name, so the calls need the
  // class name in front.
  const QString sideName = BoardWindow::sideName(HorV);
  const QString sideLogo = BoardWindow::sideLogo(HorV);

  // A picture when its file exists, otherwise an emptied container.
  auto pictureOrEmpty = [&](const QString& container, const QString& img, const QString& path) {
    if (s.fileExists(path))
      setImageSlot(container, img, path);
    else
      setSlot(container, BoardText::kEmptyContainer);
  };

  if (sBoardType == QLatin1String("TeamList4Long")) {
    setSlot(QStringLiteral("text_team_title"), sideName);
    const QString trainer = s.matchPlayerName(home ? QStringLiteral("HA") : QStringLiteral("VA"));
    setSlot(QStringLiteral("text_trainer_title"), BoardText::text(trainer));
    // A list without a trainer shows no empty box where his name would stand.
    setStyleById(QStringLiteral("container_trainer_title"),
                 trainer.trimmed().isEmpty() ? QStringLiteral("display:none") : QStringLiteral("display:"));
    // Without the file the container stays as built, where pictureOrEmpty would clear it.
    if (s.fileExists(sideLogo))
      setImageSlot(QStringLiteral("container_current_team_logo_ghost"), QStringLiteral("img_current_team_logo_ghost"),
                   sideLogo);
  } else if (sBoardType == QLatin1String("RefereeList")) {
    setSlot(QStringLiteral("text_title"), BoardText::text(s.langTitle(QStringLiteral("REFEREES"))));
    const QString picture = platform::programPath(QStringLiteral("kx_common/html/img/referees.png"));
    if (s.fileExists(picture))
      setImageSlot(QStringLiteral("container_logo_referee"), QStringLiteral("img_logo_referee"), picture);
  } else if (sBoardType == QLatin1String("Info")) {
    const PageInputs::InfoDisplayState& info = PageInputs::info();
    setSlot(QStringLiteral("info_text"), BoardText::brLines(info.InfoText()));
    if (modMain::InfoShowTeamLogo) {
      // Each only when its file exists; otherwise the container stays as built.
      const QString homeLogo = MatchState::get(MatchState::HomeLogo);
      const QString guestLogo = MatchState::get(MatchState::GuestLogo);
      // The pairs hold references to the two strings above, so those must be named variables that
      // outlive the loop; a temporary put here would be gone before the loop read it. Each name
      // serves twice: "logo_home" becomes container_logo_home and img_logo_home.
      const std::pair<const char*, const QString&> teamLogos[] = {
          {"logo_home", homeLogo}, {"logo_guest", guestLogo}, {"logo_home_ghost", homeLogo}, {"logo_guest_ghost", guestLogo}};
      for (const auto& [slot, logo] : teamLogos)
        if (s.fileExists(logo))
          setImageSlot(QStringLiteral("container_") + QLatin1String(slot), QStringLiteral("img_") + QLatin1String(slot), logo);
    }
    // Runs whether or not the team logos are shown, and clears the container when there is no logo
    // file.
    pictureOrEmpty(QStringLiteral("container_logo_board"), QStringLiteral("img_logo_board"), info.InfoLogoPath());
  } else if (sBoardType == QLatin1String("VAR")) {
    pictureOrEmpty(QStringLiteral("container_logo_board"), QStringLiteral("img_logo_board"), PageInputs::var().LogoPath());
    pictureOrEmpty(QStringLiteral("container_sponsor"), QStringLiteral("img_sponsor"), PageInputs::var().SponsorPath());
  } else if (sBoardType == QLatin1String("Kick")) {
    // The sponsor comes from the kick inputs, where the card and goal boards take
    // modMain::CurrentSponsorImage.
    pictureOrEmpty(QStringLiteral("container_logo"), QStringLiteral("img_logo"), sideLogo);
    pictureOrEmpty(QStringLiteral("container_sponsor"), QStringLiteral("img_sponsor"), PageInputs::kick().KickSponsorPath());
  }
  // Events, statistics, results and table pages are complete as built.
}

void frmBoardHTML::TimerBoard_Timer() {
  if (sBoardType_ == QLatin1String("Info")) {
    const PageInputs::InfoDisplayState& info = PageInputs::info();
    setSlot(QStringLiteral("text_clock_1"), infoLine(info.Line1Clock(), info.Line1Text()));
    setSlot(QStringLiteral("text_clock_2"), infoLine(info.Line2Clock(), info.Line2Text()));
    // The info board refreshes its own two lines in place of the match values, so its tick ends
    // before copyMatchValues.
    return;
  }
  copyMatchValues();
}
