#pragma once
#include "boards/windows/BoardWindow.h"

// The goal board: title, goal banner with three balls, the scorer's number, name and picture,
// the side's name, logo and ghost logo, the minute and the sponsor. Shows after the show delay
// and keeps the clock, scores and names live.
class frmBoardGoal : public BoardWindow, public BoardForm<frmBoardGoal> {
  Q_OBJECT
 public:
  // HorV: "H" home, anything else guest. sImgGoalPlayerPath: the scorer's picture, "" for none.
  // sMinute: "" hides the minute. bShowAnim is accepted and has no effect. sBackPath: background
  // media, "" for none. sDOM: "*" or the selector a design preview outlines. bBtmScore false hides
  // the bottom score strip; bNoAnimation hides the banner and starts the page without animation.
  void StartForm(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                 const QString& sImgGoalPlayerPath, const QString& sMinute, bool bShowAnim, const QString& sBackPath,
                 const QString& sDOM, bool bBtmScore, bool bNoAnimation);
  void SetLogos(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                const QString& sImgGoalPlayerPath, const QString& sMinute);

  void TimerBoard_Timer() override { copyMatchValues(); }

 protected:
  void refill() override { SetLogos(HorV_, sPlayerCardNum_, sPlayerCardName_, sImgGoalPlayerPath_, sMinute_); }

 private:
  friend class FormInstance<frmBoardGoal, kBoardFormRules>;
  frmBoardGoal();

  QString HorV_, sPlayerCardNum_, sPlayerCardName_, sImgGoalPlayerPath_, sMinute_;
};
