#pragma once
#include "boards/windows/BoardWindow.h"

// The standard scoreboard on the stadium screen (display types 0 and 3): shows itself at once,
// keeps names, scores, clock, added time and the free lines live, and takes event histories,
// logos and red cards when SetLogos runs (start, page loaded, changes sent).
class frmBoard : public BoardWindow, public BoardForm<frmBoard> {
  Q_OBJECT
 public:
  // Builds board_st.html from the scoreboard design and shows the window. sDOM: "*" or the
  // selector a design preview outlines.
  void StartForm(const QString& sDOM);
  // Event histories, logos and ghost logos by their show modes, red-card icons.
  void SetLogos();

  void TimerBoard_Timer() override;
  void TimerBeforeShow_Timer() override;

  // The style of the penalty pictures in the team names (the same for every display type).
  static QString penaltyStyle(int displayType);

 protected:
  void refill() override { SetLogos(); }
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormInstance<frmBoard, kBoardFormRules>;
  frmBoard();
};
