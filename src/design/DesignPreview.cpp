/*
 * Chooses the window that previews a board from the editor kind and the board's handle, and starts
 * it with sample values and the selector sDOM. HasPreview is the gate: Show relies on it and lets
 * its last branches take whatever handles remain. Show serves the walk through the element list,
 * ShowAfterEdit the smaller set of boards redrawn after an edit, and Clear ends the preview by
 * restarting the board. No state is kept here, so the caller tells Clear what was previewed.
 */
#include "design/DesignPreview.h"

#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/modText.h"

namespace DesignPreview {

const QString kSampleInPlayers = QStringLiteral(
    "<div class='row'><div class='player_in_num'>1</div><div class='player_in_name'> Player In One</div></div>"
    "<div class='row'><div class='player_in_num'>2</div><div class='player_in_name'> Player In One</div></div>");
const QString kSampleOutPlayers = QStringLiteral(
    "<div class='row'><div class='player_out_num'>1</div><div class='player_out_name'> Player Out One</div></div>"
    "<div class='row'><div class='player_out_num'>2</div><div class='player_out_name'> Player In Two</div></div>");

namespace {

const QString H = QStringLiteral("H"), kNum = QStringLiteral("10"), kName = QStringLiteral("PLAYER NAME");
// The minute of the goal previews, written as the goal panel writes a minute.
const QString kMinute = QStringLiteral("90");
const QString kIn = QStringLiteral("PLAYER NAME IN"), kOut = QStringLiteral("PLAYER NAME OUT"), kYellow = QStringLiteral("Y");

// The list boards of the standard editor: page type and side.
struct ListBoard {
  const char* handle;
  const char* type;
  const char* side;
};
// A row added here gives its handle a preview without further code: isStandard finds it through
// listBoard, and Show passes its type and side to frmBoardHTML.
constexpr ListBoard kLists[] = {
    {"ST_Team_List_L", "TeamList4Long", "H"}, {"ST_Referees", "RefereeList", "H"}, {"ST_Events", "Events", "H"},
    {"ST_Stats", "Stats", "H"},              {"ST_Info", "Info", ""},             {"ST_Results", "Results", ""},
    {"ST_Table", "Table", ""},               {"ST_VAR", "VAR", ""},               {"ST_Kick", "Kick", "H"}};

// Case is ignored, so "st_card" and "ST_Card" name the same board.
bool is(const QString& handle, const char* name) { return handle.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
bool isScoreboard(const QString& handle) { return is(handle, "ST_Scoreboard") || is(handle, "SP_Scoreboard"); }
// Returns a pointer into the constant table, or null for a handle that is not a list board;
// isStandard uses it as a plain yes or no.
const ListBoard* listBoard(const QString& handle) {
  for (const ListBoard& l : kLists)
    if (is(handle, l.handle)) return &l;
  return nullptr;
}
bool isStandard(const QString& h) {
  return isScoreboard(h) || is(h, "ST_Substitution") || is(h, "ST_Card") || is(h, "ST_Goal") || is(h, "ST_Multi") ||
         listBoard(h);
}
bool isChromaKey(const QString& h) {
  return is(h, "CK_Scoreboard") || is(h, "CK_Goal") || is(h, "CK_Substitution") || is(h, "CK_Card") || is(h, "CK_Events");
}

void startSubst(const QString& sDOM) {
  frmBoardSubst::get().StartForm(H, kNum, kIn, kNum, kOut, QString(), QString(), QString(), sDOM, true);
}
void startCard(const QString& sDOM) {
  frmBoardCard::get().StartForm(H, kNum, kName, QString(), kYellow, QString(), sDOM, true);
}

}  // namespace

bool HasPreview(int editorKind, const QString& handle) {
  // A handle counts only in its own editor kind: "ST_Card" has a preview in kind 1 and none in
  // kind 3.
  if (editorKind == 1) return isStandard(handle);
  if (editorKind == 3) return isChromaKey(handle);
  return false;
}

bool Show(int editorKind, const QString& handle, const QString& sDOM, int currentRow) {
  if (!HasPreview(editorKind, handle)) return false;
  IChromaKey& ck = subsystem::get<IChromaKey>();
  if (editorKind == 3) {
    if (is(handle, "CK_Scoreboard")) {
      // In this editor kind only the scoreboard closes open boards first, and only from row 0; the
      // four overlays start without closing anything.
      if (currentRow == 0) BoardSwitching::CloseOverlayBoards(QString());
      ck.StartBoard(sDOM);
    } else if (is(handle, "CK_Goal")) {
      ck.StartGoalOverlay(H, kNum, kName, modText::GoalMinuteText(kMinute), sDOM);
    } else if (is(handle, "CK_Substitution")) {
      ck.StartSubstOverlay(H, kNum, kIn, kNum, kOut, sDOM);
    } else if (is(handle, "CK_Card")) {
      ck.StartCardOverlay(H, kNum, kName, kYellow, sDOM);
    } else {
      // Only CK_Events can arrive here: HasPreview admits five chroma key handles, and the other
      // four are handled above.
      ck.StartEventOverlay(sDOM);
    }
    return true;
  }
  // Closing has to come before the start below, because the sample boards are of the kind that it
  // closes.
  if (currentRow == 0) BoardSwitching::CloseOverlayBoards(QString());
  if (isScoreboard(handle)) {
    // Returns before the timer stop further down, which would cancel the scoreboard's own pending
    // show.
    frmBoard::get().StartForm(sDOM);
    return true;
  }
  // The scoreboard stays on air and live beneath the preview, as beneath any board over it: the
  // preview taken off (the MATCH tab, which a phone's score selects) shows the match as it is at
  // once. (Hidden, the stadium kept the preview's last look, with its old score, until the
  // scoreboard had loaded again.) A show still pending from its own start must not bring it above.
  if (frmBoard::isLoaded()) frmBoard::get().TimerBeforeShow.stop();
  if (is(handle, "ST_Substitution")) {
    startSubst(sDOM);
  } else if (is(handle, "ST_Card")) {
    startCard(sDOM);
  } else if (is(handle, "ST_Goal")) {
    frmBoardGoal::get().StartForm(H, kNum, kName, QString(), modText::GoalMinuteText(kMinute), true, QString(), sDOM,
                                  true, false);
  } else if (is(handle, "ST_Multi")) {
    frmBoardSubstMulti::get().StartForm(H, QString(), kSampleInPlayers, kSampleOutPlayers, sDOM);
  } else if (const ListBoard* l = listBoard(handle)) {
    // The lookup is both the test and the source of the page type and side, so "ST_Stats" starts
    // the "Stats" page with side "H".
    frmBoardHTML::get().StartForm(QLatin1String(l->type), QLatin1String(l->side), QString(), sDOM);
  }
  return true;
}

bool ShowAfterEdit(int editorKind, const QString& handle, const QString& sDOM) {
  // Decided before anything is closed, so that an edit of ST_Goal or CK_Card returns false with
  // its preview still on the screen.
  const bool shown = (editorKind == 1 && (isScoreboard(handle) || is(handle, "ST_Substitution") || is(handle, "ST_Card"))) ||
                     (editorKind == 3 && is(handle, "CK_Scoreboard"));
  if (!shown) return false;
  // Show closes the boards only at row 0; here it happens at every redraw, whatever row is
  // current.
  BoardSwitching::CloseOverlayBoards(QString());
  // The last branch needs no test: in kind 1, with the scoreboards and ST_Substitution taken, the
  // condition above leaves only ST_Card.
  if (editorKind == 3)
    subsystem::get<IChromaKey>().StartBoard(sDOM);
  else if (isScoreboard(handle))
    frmBoard::get().StartForm(sDOM);
  else if (is(handle, "ST_Substitution"))
    startSubst(sDOM);
  else
    startCard(sDOM);
  return true;
}

void Clear(bool previewedScoreboard) {
  // The flag governs the closing alone; the board is restarted in both cases.
  if (!previewedScoreboard) BoardSwitching::CloseOverlayBoards(QString());
  BoardSwitching::RestartBoard();
}

}  // namespace DesignPreview
