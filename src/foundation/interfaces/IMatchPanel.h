#pragma once
#include <QString>
#include <functional>

#include "foundation/Subsystem.h"

// The match control panel (match subsystem): what other panels, board switching and the remote control call.
// Every member does nothing until the subsystem registers its implementation.
struct IMatchPanel {
  virtual ~IMatchPanel() = default;
  virtual void Show() { subsystem::missing("IMatchPanel::Show"); }
  // Idle send picture, blink timer off, MATCH tab text white.
  virtual void ResetSendLook() { subsystem::missing("IMatchPanel::ResetSendLook"); }

  // What the remote control drives.
  // "play", "pause" or "stop" on the chronometer; any other text does nothing.
  virtual void PlayPauseStop(const QString& act) { subsystem::missing("IMatchPanel::PlayPauseStop"); }
  // 0, 1, 3 board kind; 10 show clock; 11 show added; 20..23 periods; 30 play/pause; 31 stop.
  virtual void BoardClick(int index) { subsystem::missing("IMatchPanel::BoardClick"); }
  // What became of the board-kind choice made last (BoardClick 0, 1 or 3): done runs with "" once
  // its board is on the stadium screen, or with why it is not (in the operator's words) once it was
  // refused or another kind was chosen after it; at once when that is known already.
  virtual void WhenBoardChosen(std::function<void(const QString& notShownWhy)> done) {
    subsystem::missing("IMatchPanel::WhenBoardChosen");
    if (done) done(QString());
  }
  // Empties both event histories and sends the change to the board.
  virtual void ClearEventHistory() { subsystem::missing("IMatchPanel::ClearEventHistory"); }
  // A click on the main window's tab bar (0 MATCH, 1 MEDIA PLAYER, 4 the fifth tab).
  virtual void MainTabClick(int index) { subsystem::missing("IMatchPanel::MainTabClick"); }
  // What the MATCH tab does for the boards (the picture show ended, the overlay boards closed,
  // the changes sent, the MEDIA PLAYER tab's caption back), without bringing a panel forward:
  // the phone's commands leave the operator's panel, its tab and its keyboard where they are.
  virtual void MatchTabEffects() { subsystem::missing("IMatchPanel::MatchTabEffects"); }
  // Saves the match now (what a command changed), so that a phone is told done only once it is on
  // disk; false with the reason when the save failed (tried again soon, as every save).
  virtual bool SaveNow(QString* failure) {
    subsystem::missing("IMatchPanel::SaveNow");
    if (failure) failure->clear();
    return true;
  }
  // "PAUSE" while the chronometer runs, "PLAY" otherwise.
  virtual QString PlayButtonTag() { subsystem::missing("IMatchPanel::PlayButtonTag"); return {}; }
  // Whether the board-kind button 0 (St), 1 (Ad) or 3 (Sp) is shown.
  virtual bool BoardButtonVisible(int index) { subsystem::missing("IMatchPanel::BoardButtonVisible"); return false; }
};
