#include <QDir>
#include <QSet>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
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

TEST_F(PlatformBaseTest, EachErrorNumberHasOneTextAndADetailFollowsIt) {
  const Err::Code codes[] = {Err::InvalidCall,      Err::Overflow,       Err::ObjectNotSet,    Err::TypeMismatch,
                             Err::BadFileNumber,    Err::FileNotFound,   Err::PastEndOfFile,   Err::PathFileAccess,
                             Err::InvalidUseOfNull, Err::InvalidPicture, Err::NoCurrentRecord, Err::DatabaseFailed,
                             Err::ItemNotFound,     Err::PageNotLoaded,  Err::BoardPageNotShown};
  QSet<QString> texts;
  for (Err::Code c : codes) {
    EXPECT_FALSE(Err::text(c).isEmpty()) << c;
    texts << Err::text(c);
  }
  EXPECT_EQ(texts.size(), int(std::size(codes)));
  EXPECT_EQ(Err::text(12345), "");

  Err::raise(Err::ItemNotFound, "TBL_X.nme");
  EXPECT_EQ(Err::number(), 3265);
  EXPECT_EQ(Err::description(), "Item cannot be found in the collection: TBL_X.nme");
  Err::raise(Err::Overflow);
  EXPECT_EQ(Err::number(), 6);
  EXPECT_EQ(Err::description(), "Overflow");
}
