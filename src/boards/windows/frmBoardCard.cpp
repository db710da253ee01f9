/*
 * Puts a yellow or red card announcement on the board window. StartForm packs the page settings
 * into a request and hands it to startAnnouncement with a callback that stores the card's details
 * in the members. SetLogos writes such details into the page's slots, and refill calls it with the
 * stored members, so filling the page again needs nothing from the caller.
 */
#include "boards/windows/frmBoardCard.h"

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/BoardText.h"
#include "foundation/modMain.h"
#include "platform/ProgramFolder.h"

using BoardServices::services;
using BoardText::blankLines;

frmBoardCard::frmBoardCard() : BoardWindow(QStringLiteral("frmBoardCard")) {}

void frmBoardCard::StartForm(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                             const QString& sImgCardPath, const QString& sCardType, const QString& sBackPath,
                             const QString& sDOM, bool bBtmScore) {
  // The strings are captured by copy, so the callback does not depend on the caller's references
  // when it runs. Until then the members, and so refill, keep the values they had.
  const auto takeArguments = [=, this] {
    HorV_ = HorV;
    sPlayerCardNum_ = sPlayerCardNum;
    sPlayerCardName_ = sPlayerCardName;
    sImgCardPath_ = sImgCardPath;
    sCardType_ = sCardType;
  };

  BoardServices::PageRequest request;
  request.backPath = sBackPath;
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  startAnnouncement(QStringLiteral("Card"), QStringLiteral("ST_Card"), QStringLiteral("BuildCardPage"), request,
                    QStringLiteral("board_card.html"), takeArguments);
}

void frmBoardCard::SetLogos(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                            const QString& sImgCardPath, const QString& sCardType) {
  auto& s = services();
  const QString logo = sideLogo(HorV);

  // The test is exact: "Y" gives the yellow title, line and picture, while "y", "R" or an empty
  // text gives the red ones.
  const bool yellow = sCardType == QLatin1String("Y");
  const QString img = platform::programPath(QStringLiteral("kx_common/html/img/"));
  setSlot(QStringLiteral("text_title"), blankLines(s.langTitle(yellow ? QStringLiteral("YELLOW CARD")
                                                                      : QStringLiteral("RED CARD"))));
  // A shipped picture that is missing is left out rather than shown as a broken picture.
  setImageSlotIfExists(QStringLiteral("container_card_row_img"), QStringLiteral("img_card_row"),
                       img + (yellow ? QStringLiteral("yellow-line.png") : QStringLiteral("red-line.png")));
  setImageSlotIfExists(QStringLiteral("container_card_type"), QStringLiteral("img_card_type"),
                       img + (yellow ? QStringLiteral("yc200.png") : QStringLiteral("rc200.png")));

  setSlot(QStringLiteral("text_player_card_num"), blankLines(sPlayerCardNum));
  setSlot(QStringLiteral("text_player_card_name"), blankLines(sPlayerCardName));
  setSlot(QStringLiteral("text_current_team_name"), sideName(HorV));
  setImageSlotIfExists(QStringLiteral("container_current_team_logo"), QStringLiteral("img_current_team_logo"), logo);
  setImageSlotIfExists(QStringLiteral("container_player_card_img"), QStringLiteral("img_player_card"), sImgCardPath);
  // Read from modMain at each fill, not stored with the card, so a refill can show another sponsor
  // than the first fill did.
  setSponsor(modMain::CurrentSponsorImage);
}
