#pragma once
#include "boards/windows/BoardWindow.h"

// The card board: a yellow or red card with its title, line and large card picture, the
// player's number, name and picture, the side's name and logo and the sponsor. Shows after the
// show delay and keeps the clock, scores and names live.
class frmBoardCard : public BoardWindow, public BoardForm<frmBoardCard> {
  Q_OBJECT
 public:
  // HorV: "H" home, anything else guest. sImgCardPath: the player's picture, "" for none.
  // sCardType: "Y" yellow, anything else red (exact case). sBackPath: background media, "" for
  // none. sDOM: "*" or the selector a design preview outlines. bBtmScore false hides the bottom
  // score strip.
  void StartForm(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                 const QString& sImgCardPath, const QString& sCardType, const QString& sBackPath, const QString& sDOM,
                 bool bBtmScore);
  void SetLogos(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                const QString& sImgCardPath, const QString& sCardType);

  void TimerBoard_Timer() override { copyMatchValues(); }

 protected:
  void refill() override { SetLogos(HorV_, sPlayerCardNum_, sPlayerCardName_, sImgCardPath_, sCardType_); }

 private:
  friend class FormInstance<frmBoardCard, kBoardFormRules>;
  frmBoardCard();

  QString HorV_, sPlayerCardNum_, sPlayerCardName_, sImgCardPath_, sCardType_;
};
