// The design preview in the real web engine: every board kind of the standard editor shows its
// board with the selected element framed (black under white dashes, seen on any colour), and the
// frame is gone once the editor closes.
#include <QJsonArray>
#include <QTest>

#include "DesignPreviewFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "design/frmCP_S_Design.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modMain.h"
#include "platform/FlexGrid.h"
#include "platform/web/WebBrowser.h"

namespace {

// The computed frame of the first element that matches the selector ("" when none): its outline
// and its top border.
const char* kBorderScript =
    "var e=document.querySelector(args[0]);if(!e)return '';var s=getComputedStyle(e);"
    "return s.outlineStyle+' '+s.outlineColor+' '+s.outlineWidth+' on '+s.borderTopColor+' '+s.borderTopWidth;";
const char* kFramedCount =
    "var n=0;document.querySelectorAll('*').forEach(function(e){"
    "var s=getComputedStyle(e);if(s.outlineStyle==='dashed'&&s.outlineColor==='rgb(255, 255, 255)')n++;});return n;";
const char* kFrame = "dashed rgb(255, 255, 255) 2px on rgb(0, 0, 0) 2px";

platform::WebBrowser* previewBrowser(const QString& handle) {
  if (handle.endsWith("Scoreboard")) return frmBoard::get().wb;
  if (handle == "ST_Goal") return frmBoardGoal::get().wb;
  if (handle == "ST_Card") return frmBoardCard::get().wb;
  if (handle == "ST_Substitution") return frmBoardSubst::get().wb;
  if (handle == "ST_Multi") return frmBoardSubstMulti::get().wb;
  return frmBoardHTML::get().wb;
}

}  // namespace


TEST_F(DesignPreviewLiveTest, EveryStandardBoardKindFramesTheSelectedElement) {
  for (int index = 0; index < frmCP_S_Design::kBoardButtons; ++index) {
    const QString handle = frmCP_S_Design::BoardHandle(1, index);
    SCOPED_TRACE(handle.toStdString());
    ed->zCmd_Click(index);
    if (ed->fge->Rows() == 0) {
      ADD_FAILURE() << "no elements";
      continue;
    }
    // The second element (the first when there is one only), so that a move within a board shows too.
    const int row = ed->fge->Rows() > 1 ? 1 : 0;
    ed->fge->setRow(row);
    const QString selector = selectorOfCurrent();
    platform::WebBrowser* wb = previewBrowser(handle);
    // Fourteen boards in turn, each a fresh page: on two cores beside other web tests one load
    // has taken over ten seconds.
    ASSERT_TRUE(wb->waitForLoaded(30000));
    if (selector.isEmpty()) continue;
    const QString border = wb->evaluate(kBorderScript, QJsonArray{selector}).toString();
    EXPECT_EQ(border, kFrame) << selector.toStdString();
    // The scoreboard stays on air and live beneath every preview, as beneath any board over it.
    EXPECT_TRUE(frmBoard::get().isVisible());
  }
}

TEST_F(DesignPreviewLiveTest, TheFrameLeavesTheScoreboardWhenTheEditorCloses) {
  ed->fge->setRow(1);
  const QString selector = selectorOfCurrent();
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  ASSERT_EQ(frmBoard::get().wb->evaluate(kBorderScript, QJsonArray{selector}).toString(), kFrame);
  if (qEnvironmentVariableIsSet("KX_SHOTS")) frmBoard::get().wb->snapshot().save(qEnvironmentVariable("KX_SHOTS") + "/framed.png");
  ed->ai_back_Click();
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  EXPECT_TRUE(frmBoard::get().isVisible());
  EXPECT_EQ(frmBoard::get().wb->evaluate(kFramedCount).toInt(), 0);
}

// A colour picked in the editor shows on the stadium screen's scoreboard at once and is still
// there when the program builds the board again from storage.
TEST_F(DesignPreviewLiveTest, AColourEditShowsOnTheScoreboardAndSurvivesARestart) {
  MatchState::set(MatchState::HomeName, "RIVERSIDE");
  MatchState::set(MatchState::GuestName, "HILLTOP");
  MatchState::set(MatchState::HomeScore, "2");
  MatchState::set(MatchState::GuestScore, "1");
  const int decl = selectColourDeclaration();
  ASSERT_GE(decl, 0) << "no colour declaration on the scoreboard";
  const int row = ed->fge->Row();
  const QString selector = selectorOfCurrent();
  std::printf("colour edit: element %s, selector %s\n", qPrintable(ed->fge->TextMatrix(row, 0)), qPrintable(selector));
  ed->fgc->setRow(decl);
  ed->fgc->setTextMatrix(decl, 1, "#12AB34");
  ed->fgc->RaiseAfterEdit(decl, 1);
  platform::WebBrowser* wb = frmBoard::get().wb;
  ASSERT_TRUE(wb->waitForLoaded());
  const char* colour = "var e=document.querySelector(args[0]);return e?getComputedStyle(e).color:'';";
  EXPECT_EQ(wb->evaluate(colour, QJsonArray{selector}).toString(), "rgb(18, 171, 52)");
  ed->ai_back_Click();
  frmBoard::unload();
  BoardSwitching::RestartBoard();
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  EXPECT_EQ(frmBoard::get().wb->evaluate(colour, QJsonArray{selector}).toString(), "rgb(18, 171, 52)");
  if (qEnvironmentVariableIsSet("KX_SHOTS")) {
    QTest::qWait(700);  // a few live copies, so the names show in the picture
    frmBoard::get().wb->snapshot().save(qEnvironmentVariable("KX_SHOTS") + "/scoreboard.png");
  }
}
