/*
 * Announces several player changes of one side at once. The rows come in as finished markup and
 * travel inside the page request, so they are part of the page when it is built; the title, side
 * name, pictures and sponsor are filled into slots afterwards by SetLogos. PlayerRows makes that
 * markup from plain numbers and names and has to be called before StartForm, once for each
 * direction.
 */
#include "boards/windows/frmBoardSubstMulti.h"

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardText.h"
#include "boards/windows/RowsNotice.h"
#include "foundation/modMain.h"
#include "platform/ProgramFolder.h"

using BoardServices::services;

frmBoardSubstMulti::frmBoardSubstMulti() : BoardWindow(QStringLiteral("frmBoardSubstMulti")) {
  TimerBoard.stop();  // this board has no live copy
}

void frmBoardSubstMulti::StartForm(const QString& HorV, const QString& sBackPath, const QString& sInPlayers,
                                   const QString& sOutPlayers, const QString& sDOM) {
  // Only the side is kept for refills, as the player rows are already in the request.
  const auto takeArguments = [this, HorV] { HorV_ = HorV; };

  BoardServices::PageRequest request;
  request.backPath = sBackPath;
  request.sDOM = sDOM;
  request.sInPlayers = sInPlayers;
  request.sOutPlayers = sOutPlayers;
  // Pairs that do not fit are told once the board is on the screen.
  RowsNotice::expect(wb, BoardServices::boardName(QStringLiteral("ST_Multi")), [this] { return isOnAir(); });
  // Comes after RowsNotice::expect, so the notice is already set up when the page starts to load.
  startAnnouncement(QStringLiteral("Multi"), QStringLiteral("ST_Multi"), QStringLiteral("BuildMultiSubstitutionPage"),
                    request, QStringLiteral("board_multi.html"), takeArguments);
}

void frmBoardSubstMulti::SetLogos(const QString& HorV) {
  setSlot(QStringLiteral("text_title"), BoardText::blankLines(services().langTitle(QStringLiteral("PLAYER CHANGE"))));
  setSlot(QStringLiteral("text_current_team_name"), sideName(HorV));
  // A shipped arrow that is missing is left out rather than shown as a broken picture.
  const QString img = platform::programPath(QStringLiteral("kx_common/html/img/"));
  setImageSlotIfExists(QStringLiteral("container_in_row_img"), QStringLiteral("img_in_row"), img + "green-arrow.png");
  setImageSlotIfExists(QStringLiteral("container_out_row_img"), QStringLiteral("img_out_row"), img + "red-arrow.png");
  setImageSlotIfExists(QStringLiteral("container_current_team_logo_ghost"), QStringLiteral("img_current_team_logo_ghost"),
                       sideLogo(HorV));
  setSponsor(modMain::CurrentSponsorImage);
}

// An empty list gives an empty string, with no wrapper row. The order of the list is the order on
// the board.
QString frmBoardSubstMulti::PlayerRows(const QList<Player>& players, bool bIn) {
  const QString side = bIn ? QStringLiteral("in") : QStringLiteral("out");
  QString rows;
  for (const Player& p : players) {
    rows += QStringLiteral("\r\n<div class=\"row\">");
    // Both values go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a player name containing %1 or %2 could be taken for a marker itself.
    rows += QStringLiteral("\r\n<div class=\"player_%1_num\">%2</div>").arg(side, p.num.toHtmlEscaped());
    rows += QStringLiteral("\r\n<div class=\"player_%1_name\">%2</div>").arg(side, p.name.toHtmlEscaped());
    rows += QStringLiteral("\r\n</div>");
  }
  return rows;
}
