/*
 * Puts a player change on a board window. The page request carries the background, the sDOM
 * selector and the score-strip flag, while the side and the players are kept in fields and written
 * into named slots of the page. StartForm hands both to startAnnouncement, and refill passes the
 * kept fields on to SetLogos, which does the filling. A further player value therefore has to go
 * through StartForm, its lambda, refill and SetLogos alike.
 */
#include "boards/windows/frmBoardSubst.h"

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardText.h"
#include "foundation/modMain.h"
#include "platform/ProgramFolder.h"

using BoardServices::services;
using BoardText::blankLines;

frmBoardSubst::frmBoardSubst() : BoardWindow(QStringLiteral("frmBoardSubst")) {}

void frmBoardSubst::StartForm(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                              const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                              const QString& sImgOutPath, const QString& sBackPath, const QString& sDOM,
                              bool bBtmScore) {
  // The strings are captured by value, so they remain valid even if the lambda runs after
  // StartForm has returned. The fields change only when it runs; until then a refill still writes
  // the previous players.
  const auto takeArguments = [=, this] {
    HorV_ = HorV;
    sPlayerInNum_ = sPlayerInNum;
    sPlayerInName_ = sPlayerInName;
    sPlayerOutNum_ = sPlayerOutNum;
    sPlayerOutName_ = sPlayerOutName;
    sImgInPath_ = sImgInPath;
    sImgOutPath_ = sImgOutPath;
  };

  BoardServices::PageRequest request;
  request.backPath = sBackPath;
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  startAnnouncement(QStringLiteral("Subst"), QStringLiteral("ST_Substitution"), QStringLiteral("BuildSubstitutionPage"),
                    request, QStringLiteral("board_substitution.html"), takeArguments);
}

// Works from its parameters alone and does not touch the kept fields. HorV is not shown itself: it
// picks the side whose name and logo are filled in.
void frmBoardSubst::SetLogos(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                             const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                             const QString& sImgOutPath) {
  setSlot(QStringLiteral("text_title"), blankLines(services().langTitle(QStringLiteral("PLAYER CHANGE"))));
  setSlot(QStringLiteral("text_player_in_num"), blankLines(sPlayerInNum));
  setSlot(QStringLiteral("text_player_out_num"), blankLines(sPlayerOutNum));
  setSlot(QStringLiteral("text_player_in_name"), blankLines(sPlayerInName));
  setSlot(QStringLiteral("text_player_out_name"), blankLines(sPlayerOutName));
  setSlot(QStringLiteral("text_current_team_name"), sideName(HorV));
  setImageSlotIfExists(QStringLiteral("container_current_team_logo"), QStringLiteral("img_current_team_logo"),
                       sideLogo(HorV));
  setImageSlotIfExists(QStringLiteral("container_player_in_img"), QStringLiteral("img_player_in"), sImgInPath);
  setImageSlotIfExists(QStringLiteral("container_player_out_img"), QStringLiteral("img_player_out"), sImgOutPath);
  // A shipped row line that is missing is left out rather than shown as a broken picture.
  const QString img = platform::programPath(QStringLiteral("kx_common/html/img/"));
  setImageSlotIfExists(QStringLiteral("container_in_row_img"), QStringLiteral("img_in_row"), img + "green-line.png");
  setImageSlotIfExists(QStringLiteral("container_out_row_img"), QStringLiteral("img_out_row"), img + "red-line.png");
  // Read at each fill rather than kept by StartForm, so a refill takes the sponsor picture that is
  // current then.
  setSponsor(modMain::CurrentSponsorImage);
}
