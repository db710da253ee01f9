#pragma once
#include "boards/windows/BoardWindow.h"

// The substitution board: the incoming and outgoing player with number, name, picture and row
// line, the side's name and logo and the sponsor. Shows after the show delay and keeps the clock,
// scores and names live.
class frmBoardSubst : public BoardWindow, public BoardForm<frmBoardSubst> {
  Q_OBJECT
 public:
  // HorV: "H" home, anything else guest. sImgInPath, sImgOutPath: the players' pictures, "" for
  // none. sBackPath: background media, "" for none. sDOM: "*" or the selector a design preview
  // outlines. bBtmScore false hides the bottom score strip.
  void StartForm(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                 const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                 const QString& sImgOutPath, const QString& sBackPath, const QString& sDOM, bool bBtmScore);
  void SetLogos(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                const QString& sPlayerOutNum, const QString& sPlayerOutName, const QString& sImgInPath,
                const QString& sImgOutPath);

  void TimerBoard_Timer() override { copyMatchValues(); }

 protected:
  void refill() override {
    SetLogos(HorV_, sPlayerInNum_, sPlayerInName_, sPlayerOutNum_, sPlayerOutName_, sImgInPath_, sImgOutPath_);
  }

 private:
  friend class FormInstance<frmBoardSubst, kBoardFormRules>;
  frmBoardSubst();

  QString HorV_, sPlayerInNum_, sPlayerInName_, sPlayerOutNum_, sPlayerOutName_, sImgInPath_, sImgOutPath_;
};
