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
  // Drops the scoreboard still on air beneath a new page of its own too.
  void Form_Unload();
  void setVisible(bool visible) override;
  // The scoreboard, or the one still on air beneath its next page.
  bool isCurrentBoard() const override;

  // The style of the penalty pictures in the team names (the same for every display type).
  static QString penaltyStyle(int displayType);
  // A team name field as the board shows it: lines joined by <br>, penalty marks as pictures.
  static QString TeamName(const QString& name);

 protected:
  void refill() override { SetLogos(); }
  QList<QPointer<BoardWindow>> replacedOnShow() const override { return {before_.data()}; }
  void pageRefused() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class FormInstance<frmBoard, kBoardFormRules>;
  frmBoard();

  // Builds and loads the page, fills it and arms the show.
  PageLoad loadBoardPage(const QString& sDOM);
  // A start of the scoreboard on air loads its page in a new window beside it (see StartForm).
  bool startsBeside() const;
  // The scoreboard on air while this one comes over it; it goes when this one shows.
  QPointer<frmBoard> before_;
  void dropBefore();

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
