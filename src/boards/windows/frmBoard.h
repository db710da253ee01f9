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
  // The scoreboard, or the one still on air beneath its next page.
  bool isCurrentBoard() const override;

  // The style of the penalty pictures in the team names (the same for every display type).
  static QString penaltyStyle(int displayType);
  // A team name field as the board shows it: lines joined by <br>, penalty marks as pictures.
  static QString TeamName(const QString& name);

 protected:
  void refill() override { SetLogos(); }
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormInstance<frmBoard, kBoardFormRules>;
  frmBoard();

  // Builds and loads the page, fills it and arms the show.
  PageLoad loadBoardPage(const QString& sDOM);

  // What one live copy is made of. Most ticks of a match find it as it was: then the copy would
  // write nothing, and it is left out unless a value follows the time of day or something else
  // wrote to the page since (a new document, another write).
  struct LiveInputs {
    QString clock, homeScore, guestScore, homeName, guestName, line1, line2;
    QString showClock, showAdded, addedClock, addedTime, separator;
    bool operator==(const LiveInputs&) const = default;
    // A date or time tag in a free line, or the time of day in the added-time box.
    bool followsTheTime() const;
  };
  static LiveInputs liveInputs();
  LiveInputs lastCopy_;
  quint64 changesAfterCopy_ = ~quint64(0);  // slotChanges() after the last copy; none yet
};
