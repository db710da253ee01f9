/*
 * Puts a goal announcement on the board window. StartForm sends the page settings to
 * startAnnouncement with a callback that stores the side, scorer and minute, and SetLogos turns
 * such values into slot writes. refill runs SetLogos again from the stored members, while titles,
 * side name, side logo and sponsor are looked up anew on each run.
 */
#include "boards/windows/frmBoardGoal.h"

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardText.h"
#include "foundation/modMain.h"
#include "platform/ProgramFolder.h"

using BoardServices::services;
using BoardText::blankLines;

frmBoardGoal::frmBoardGoal() : BoardWindow(QStringLiteral("frmBoardGoal")) {}

void frmBoardGoal::StartForm(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                             const QString& sImgGoalPlayerPath, const QString& sMinute, bool /*bShowAnim*/,
                             const QString& sBackPath, const QString& sDOM, bool bBtmScore, bool bNoAnimation) {
  // Holds its own copies of the arguments and sets the five members together, so refill, which
  // reads them, does not mix two goals.
  const auto takeArguments = [=, this] {
    HorV_ = HorV;
    sPlayerCardNum_ = sPlayerCardNum;
    sPlayerCardName_ = sPlayerCardName;
    sImgGoalPlayerPath_ = sImgGoalPlayerPath;
    sMinute_ = sMinute;
  };

  // Side, scorer and minute are not put in the request; SetLogos writes them into the page.
  BoardServices::PageRequest request;
  request.backPath = sBackPath;
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  // Travels in the request alone: SetLogos does not know of it and fills the banner slots either
  // way.
  request.bNoAnimation = bNoAnimation;
  startAnnouncement(QStringLiteral("Goal"), QStringLiteral("ST_Goal"), QStringLiteral("BuildGoalPage"), request,
                    QStringLiteral("board_goal.html"), takeArguments);
}

void frmBoardGoal::SetLogos(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                            const QString& sImgGoalPlayerPath, const QString& sMinute) {
  auto& s = services();
  const QString logo = sideLogo(HorV);

  const QString ball = platform::programPath(QStringLiteral("kx_common/html/img/goal_ball.png"));
  // One check serves the three balls: without the file none of their containers is touched. With
  // it, n = 2 puts the picture in img_goal_banner_ball_2.
  if (s.fileExists(ball))
    for (int n = 1; n <= 3; ++n)
      setImageSlot(QStringLiteral("contaniner_goal_banner_ball_%1").arg(n), QStringLiteral("img_goal_banner_ball_%1").arg(n),
                   ball);

  setSlot(QStringLiteral("text_title"), blankLines(s.langTitle(QStringLiteral("GOAL"))));
  // Non-breaking, so the banner never wraps ("GOAL 2" keeps its number beside it).
  setSlot(QStringLiteral("text_goal_banner"),
          blankLines(s.langTitle(QStringLiteral("GOAL BANNER"))).replace(QLatin1Char(' '), QStringLiteral("&#160;")));
  if (sMinute.isEmpty())
    setStyleById(QStringLiteral("text_goal_min"), QStringLiteral("display:none"));
  else
    setSlot(QStringLiteral("text_goal_min"), blankLines(sMinute));
  setSlot(QStringLiteral("text_player_goal_num"), blankLines(sPlayerCardNum));
  setSlot(QStringLiteral("text_player_goal_name"), blankLines(sPlayerCardName));
  setSlot(QStringLiteral("text_current_team_name"), sideName(HorV));
  setImageSlotIfExists(QStringLiteral("container_current_team_logo"), QStringLiteral("img_current_team_logo"), logo);
  // The ghost takes the same path as the logo above, so the side's logo is looked up once per
  // fill.
  setImageSlotIfExists(QStringLiteral("container_current_team_logo_ghost"), QStringLiteral("img_current_team_logo_ghost"),
                       logo);
  setImageSlotIfExists(QStringLiteral("container_player_goal_img"), QStringLiteral("img_player_goal"),
                       sImgGoalPlayerPath);
  setSponsor(modMain::CurrentSponsorImage);
}
