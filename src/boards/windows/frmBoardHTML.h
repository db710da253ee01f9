#pragma once
#include "boards/windows/BoardWindow.h"

// The list board: one window for the information boards (team list, referees, events,
// statistics, info, results, table, VAR, event text), chosen by a type text. It shows after the
// show delay and keeps the clock, scores and names live, or on the info board its two lines.
class frmBoardHTML : public BoardWindow, public BoardForm<frmBoardHTML> {
  Q_OBJECT
 public:
  // sBoardType: "TeamList4Long", "RefereeList", "Events", "Stats", "Info", "Results", "Table",
  // "VAR" or "Kick" (exact case). HorV: "H" home, anything else guest. sBackPath: background
  // media, "" for none. sDOM: "*" or the selector a design preview outlines.
  void StartForm(const QString& sBoardType, const QString& HorV, const QString& sBackPath, const QString& sDOM);
  // Side name, trainer, logos, titles, board logo and sponsor of the page.
  void SetLogos(const QString& sBoardType, const QString& HorV);

  void TimerBoard_Timer() override;

  QString boardType() const { return sBoardType_; }
  QString side() const { return HorV_; }

 protected:
  void refill() override { SetLogos(sBoardType_, HorV_); }

 private:
  friend class FormInstance<frmBoardHTML, kBoardFormRules>;
  frmBoardHTML();

  QString sBoardType_;
  QString HorV_;
};
