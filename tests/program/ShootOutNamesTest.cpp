// A penalty shoot-out on the running program, as the operator and the phone run it: the names
// with their marks reach every board as the scoreboards draw them (pictures, beside the score)
// or without them (a name as a title of its own, a short name), never as the tags the mark
// buttons append.
#include <QJsonArray>
#include <QTest>

#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardHTML.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "info/frmCPInfo.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/events/frmCP_I_Goal.h"
#include "match/frmCPBoard.h"
#include "platform/web/WebBrowser.h"
#include "remote/RemoteServer.h"
#include "support/WaitUntil.h"
#include "tour/ProgramFixture.h"

namespace {

// What a text of a board page shows: its letters, and its pictures in order ("scored", "missed").
struct Shown {
  QString text;
  QStringList marks;
};
Shown shownBy(platform::WebBrowser* wb, const QString& slot) {
  const QVariant v = wb->evaluate(
      "var e = document.getElementsByName(args[0])[0]; if (!e) return null;"
      "return [e.textContent.replace(/\\s+/g, ' ').trim(), Array.prototype.map.call(e.querySelectorAll('img'),"
      " function (i) { return /success/.test(i.src) ? 'scored' : /fail/.test(i.src) ? 'missed' : i.src; })];",
      QJsonArray{slot});
  const QVariantList parts = v.toList();
  if (parts.size() != 2) return {QStringLiteral("(no %1)").arg(slot), {}};
  return {parts[0].toString(), parts[1].toStringList()};
}

class ShootOutNamesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(smallBoardAndRemote("804179", "10"));
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    modMain::RemotePin = "804179";
  }
  static void phone(const QString& query) {
    remote::server().Commands.Timer_Request_Timer();
    remote::server().Commands.ParseGet(QStringLiteral("pin=804179&") + query);
  }
  // Waits until the board window is on the screen with its page loaded.
  static bool onAir(BoardWindow& board) {
    return waitUntil([&] { return board.isOnAir() && !board.isWaitingToShow() && board.wb->isLoaded(); }, 30000);
  }
};

TEST_F(ShootOutNamesTest, EveryBoardDrawsTheMarksBesideTheScoreAndLeavesThemOutOfTitlesAndShortNames) {
  frmCPBoard* p = frmCPBoard::get();
  QTest::keyClicks(p->txt_team[0], "FC Porto");
  QTest::keyClicks(p->txt_team[1], "Benfica");
  p->zCommand_Click(4);  // P: the names are put aside, the fields empty
  // The home name typed again on the phone; the guest's field holds its marks alone.
  phone("cmd=set_home_team&value=FC%20Porto");
  for (int mark : {0, 2, 0, 3, 1, 2}) p->ai_penalty_Click(mark);
  ASSERT_EQ(p->txt_team[0]->Text(), "FC Porto [O] [O] [X]");
  ASSERT_EQ(p->txt_team[1]->Text(), " [O] [X] [O]");
  const QStringList home{"scored", "scored", "missed"}, guest{"scored", "missed", "scored"};

  // INFO > GOAL > SHOW: the side's name as the goal's title, the names beside the score.
  MDIMain::get()->zCommand_Click(2);
  frmCPInfo::get()->zCmd_Click(4);
  frmCP_I_Goal::get()->zCmd_Click(0);
  frmBoardGoal& goal = frmBoardGoal::get();
  ASSERT_TRUE(onAir(goal));
  Shown s;
  EXPECT_TRUE(waitUntil([&] { return (s = shownBy(goal.wb, "text_team_home")).marks == home; }))
      << s.text.toStdString() << " " << s.marks.join(',').toStdString();
  EXPECT_EQ(s.text, "FC Porto");
  EXPECT_TRUE(waitUntil([&] { return (s = shownBy(goal.wb, "text_team_guest")).marks == guest; }))
      << s.text.toStdString() << " " << s.marks.join(',').toStdString();
  EXPECT_EQ(s.text, "");
  s = shownBy(goal.wb, "text_current_team_name");
  EXPECT_EQ(s.text, "FC Porto");
  EXPECT_EQ(s.marks, QStringList());

  // INFO > HOME TEAM LIST > SHOW: the list's title is the team's name.
  frmCPInfo::get()->zCmdAct_Click(1);
  frmBoardHTML& list = frmBoardHTML::get();
  ASSERT_TRUE(onAir(list));
  EXPECT_TRUE(waitUntil([&] { return (s = shownBy(list.wb, "text_team_title")).text == "FC Porto"; })) << s.text.toStdString();
  EXPECT_EQ(s.marks, QStringList());

  // CK: the short names come from the names without their marks (the guest's from the match's
  // name the shoot-out put aside), on the board and in the save.
  MDIMain::get()->zCommand_Click(0);
  p->zBoard_Click(2);
  frmBoardCK& ck = frmBoardCK::get();
  ASSERT_TRUE(onAir(ck));
  EXPECT_EQ(p->txt_team_short[0]->Text(), "FC ");
  EXPECT_EQ(p->txt_team_short[1]->Text(), "Ben");
  EXPECT_TRUE(waitUntil([&] { return shownBy(ck.wb, "text_team_home").text == "FC"; })) << shownBy(ck.wb, "text_team_home").text.toStdString();
  EXPECT_TRUE(waitUntil([&] { return shownBy(ck.wb, "text_team_guest").text == "Ben"; })) << shownBy(ck.wb, "text_team_guest").text.toStdString();
  const auto saved = [](const char* key) { return modINI::IniSection(modINI::OpenIniPath(), "BOARD").text(key); };
  EXPECT_TRUE(waitUntil([&] { return saved("Home Short Name") == "FC " && saved("Guest Short Name") == "Ben"; }, 10000))
      << saved("Home Short Name").toStdString() << " / " << saved("Guest Short Name").toStdString();
}

}  // namespace
