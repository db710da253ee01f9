#pragma once
#include <QString>
#include <functional>
#include <optional>

// Which board windows stand on the stadium screen, and bringing the active one up to date.
namespace BoardSwitching {

// Clears the screen for what comes next: ends the picture show and the media playlist, stops
// and hides the media window, unloads the announcement windows except the one of kind ("Subst",
// "Card", "Goal", "Multi"; exact case; "" keeps none) and the list board, unloads the windows
// of the other display types and sets the main window's fifth tab for the display type. An
// announcement that comes on the screen keeps a list board that was started after it and is
// still on its way (keepListOnItsWay): that one was asked for last.
void CloseOverlayBoards(const QString& kind, bool keepListOnItsWay = false);

// An announcement of kind is on its way to the screen: the announcement windows of other kinds
// and the list board that were started but are not on the screen yet give way (they were asked
// for before it); those on the screen stay until it shows.
void DropWaitingBoards(const QString& kind);

// The main window's fifth tab for the display type: the ad screen's or the chroma-key board's
// panel, hidden for the others. A choice of kind sets it at once, while its board is on its way.
void ShowKindTab(int kind);

// Ends PendingChanges and refreshes the main board of the display type (its SetLogos), or
// rebuilds it when a design preview left an outline on it.
void SendChangesToBoard();

// Rebuilds and shows the main board window of the display type.
void RestartBoard();

// CloseOverlayBoards with no kind, then RestartBoard (after the board rectangle changed).
void ResetBoards();

// A board whose page could not be shown: its name as the operator reads it, and why.
struct BoardFailure {
  QString board;
  QString why;
};

// RestartBoard for a change of the display type, while the board of the type before is still on
// the stadium screen: the new board is tried, and done is called once it has shown its page (with
// nothing) or once its page could not be shown (with the failure, not told); the board neither
// shows nor tells then. It returns at once: done runs from the event loop when the page loads. The
// caller then closes the board of the type before, or puts that type back (CloseOverlayBoards
// then drops the board tried) and tells. A board tried that goes before either (a later switch
// dropped it) calls done with nothing.
using TrialDone = std::function<void(std::optional<BoardFailure>)>;
void TryBoard(const TrialDone& done);

// Tells the operator that the board of the new kind could not be shown and that the stadium
// screen keeps the board it showed (a notice: nothing waits for an answer).
void TellBoardKept(const BoardFailure& failure);
// The text of that: which board, why, and that the stadium keeps what it showed.
QString KeptMessage(const BoardFailure& failure);

}  // namespace BoardSwitching
