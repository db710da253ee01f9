#pragma once
#include <span>

#include "boards/windows/BoardWindow.h"

// The list board: one window for the information boards (team list, referees, events,
// statistics, info, results, table, VAR, event text), chosen by a type text. It shows after the
// show delay and keeps the clock, scores and names live, or on the info board its two lines.
class frmBoardHTML : public BoardWindow, public BoardForm<frmBoardHTML> {
  Q_OBJECT
 public:
  // One list board: its type text, the TBL_SETTINGS row that holds its design id, the page
  // builder (BoardServices::services().builders) and the page file in kx_common/html.
  struct ListBoard {
    const char* type;
    const char* handle;
    const char* builder;
    const char* file;
  };
  // Every list board, one row each: a new list board is one more row (and its fill in SetLogos).
  static std::span<const ListBoard> boards();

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
