#include <QDir>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"

class PlatformBaseTest : public ProgramFolderTest {};

TEST_F(PlatformBaseTest, ProgramFolderFollowsKexoraHome) {
  EXPECT_EQ(platform::programFolder(), QDir::cleanPath(folder()));
  EXPECT_EQ(platform::programPath("kx_open.ini"), QDir::cleanPath(folder()) + "/kx_open.ini");
}

TEST_F(PlatformBaseTest, ClockCanBeFixedAndMoved) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59, 500)));
  EXPECT_DOUBLE_EQ(Clock::timer(), 86399.5);
  Clock::advanceMs(1000);
  EXPECT_EQ(Clock::date(), QDate(2026, 5, 2));
  EXPECT_DOUBLE_EQ(Clock::timer(), 0.5);
}

TEST_F(PlatformBaseTest, ScriptedDialogsAnswerInOrderAndRecordQuestions) {
  dialogs.answerMsgBox(Dialogs::vbNo);
  dialogs.answerInputBox("YES");
  EXPECT_EQ(Dialogs::msgBox("Delete?", Dialogs::vbYesNo | Dialogs::vbDefaultButton2, "/* Please Confirm */"), Dialogs::vbNo);
  EXPECT_EQ(Dialogs::inputBox("Type YES"), "YES");
  ASSERT_EQ(dialogs.asked().size(), 2);
  EXPECT_EQ(dialogs.asked()[0].title, "/* Please Confirm */");
}
