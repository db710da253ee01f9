#include <QTest>

#include "controls/zCommand.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "remote/CommandInterface.h"
#include "support/WaitUntil.h"

namespace {

using MatchState::get;
using MatchState::set;
constexpr auto kClock = MatchState::Clock, kAddedClock = MatchState::AddedClock;

// The chronometer driven by the clock seam: each case starts from a clock text in a period,
// moves time and ticks, and reads both clock fields.
class ChronometerTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    p = panel();
    Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  }
  void startAt(int period, const QString& clock) {
    p->zCommand_Click(period);
    set(kClock, clock);
    p->ai_time_Click(1);
  }
  void after(int seconds) {
    Clock::advanceMs(seconds * 1000LL);
    p->TimerCounter_Timer();
  }
  QString added() const { return p->addedClockVisible() ? get(kAddedClock) : QStringLiteral("hidden"); }
  frmCPBoard* p = nullptr;
};

TEST_F(ChronometerTest, ClockFollowsTheStartStampThroughPeriodsAndAddedTime) {
  const struct {
    const char* name;
    int period;
    const char* start;
    int nonStop;
    int seconds;
    const char* clock;
    const char* added;
  } cases[] = {
      {"second half counts on", 1, "45:00", 0, 90, "46:30", "hidden"},
      {"empty clock counts from zero", 0, "", 0, 5, "00:05", "hidden"},
      {"three-digit minutes", 3, "105:00", 0, 1, "105:01", "hidden"},
      {"four-digit minutes", 3, "1000:00", 0, 1, "120:00", "880:01"},
      {"end of first half freezes", 0, "44:58", 0, 2, "45:00", "00:00"},
      {"added time counts", 0, "44:58", 0, 75, "45:00", "01:13"},
      {"non-stop runs on", 0, "44:58", 1, 75, "46:13", "hidden"},
      {"minutes beyond a hundred", 1, "99:59", 1, 1, "100:00", "hidden"},
      {"single-digit minutes", 0, "5:07", 0, 3, "05:10", "hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    modMain::NonStopChronometer = c.nonStop;
    startAt(c.period, c.start);
    after(c.seconds);
    EXPECT_EQ(get(kClock), c.clock);
    EXPECT_EQ(added(), c.added);
    EXPECT_EQ(modMain::AddedTimeShown, QString(c.added) != "hidden");
    p->ai_time_Click(1);  // pause
  }
}

TEST_F(ChronometerTest, PeriodEndZeroShowsTheWholeTimeAsAddedAndChangesTakeEffectAtTheNextTick) {
  modMain::PeriodEnd[1] = 0;
  startAt(0, "00:00");
  after(7);
  EXPECT_EQ(get(kClock), "0:00");
  EXPECT_EQ(added(), "00:07");
  modMain::PeriodEnd[1] = 45;
  after(1);
  EXPECT_EQ(get(kClock), "00:08");
  EXPECT_EQ(added(), "hidden");
}

TEST_F(ChronometerTest, TextThatIsNoClockLeavesTheClockAsItWas) {
  const struct { const char* typed; const char* startsFrom; const char* oneSecondLater; } cases[] = {
      {"45", "12:34", "12:35"},  {"abc", "12:34", "12:35"}, {"12:3", "12:34", "12:35"},
      {"12:60", "12:34", "12:35"}, {" 7:05 ", " 7:05 ", "07:06"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    set(kClock, "12:34");
    set(kClock, c.typed);
    p->ai_time_Click(1);
    EXPECT_EQ(get(kClock), c.startsFrom);
    after(1);
    EXPECT_EQ(get(kClock), c.oneSecondLater);
    p->ai_time_Click(1);
  }
}

TEST_F(ChronometerTest, KeepsCountingAcrossMidnightWhateverTheSystemTimeDoes) {
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(23, 59, 50)));
  startAt(1, "80:00");
  after(20);
  EXPECT_EQ(get(kClock), "80:20");
  // The system time is set back or forward (by hand or by a time service): the match clock
  // goes on as time passes and never shows a negative time.
  const struct { const char* name; qint64 stepMs; const char* clock; } steps[] = {
      {"10 s back", -10000, "80:21"}, {"an hour back", -3600000, "80:22"}, {"a day forward", 86400000, "80:23"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    Clock::setNow(Clock::now().addMSecs(s.stepMs));
    after(1);
    EXPECT_EQ(get(kClock), s.clock);
    EXPECT_EQ(added(), "hidden");
  }
}

TEST_F(ChronometerTest, StartKeepsTheFractionOfASecondAndPausesLoseNothing) {
  // A start at .9 s: the clock reaches 00:01 one second later, not a tenth later.
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0, 900)));
  startAt(0, "00:00");
  Clock::advanceMs(250);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(kClock), "00:00");
  Clock::advanceMs(749);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(kClock), "00:00");
  Clock::advanceMs(1);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(kClock), "00:01");

  // A thousand pauses after 1.7 s each: 1,700 s of play and one more second.
  for (int i = 0; i < 1000; ++i) {
    Clock::advanceMs(1700);
    p->ai_time_Click(1);  // pause
    Clock::advanceMs(5000);  // paused time does not count
    p->ai_time_Click(1);  // go on
  }
  after(0);
  EXPECT_EQ(get(kClock), "28:21");  // 1 s + 1,700 s
}

TEST_F(ChronometerTest, PauseStopAndTheMarksOfTheRunningState) {
  MDIMain* main = MDIMain::get();
  const QString settings = modDatabase::LangText("SETTINGS");
  p->zCommand_Click(1);
  p->ai_time_Click(1);
  EXPECT_EQ(modMain::ChronoRunning, 1);
  EXPECT_TRUE(p->TimerCounter.isActive());
  EXPECT_EQ(p->ai_time[1]->Tag, "PAUSE");
  EXPECT_EQ(p->txt_team[5]->ForeColor(), 65280);
  EXPECT_TRUE(p->ai_st->isHidden());
  for (int b = 0; b < 5; ++b) EXPECT_EQ(p->zCommand_[b]->Color(), b == 1 ? 16777215 : 8421504) << b;

  // The last tab trails the clock by one tick.
  after(1);
  EXPECT_EQ(main->zCommand[5]->Text(), "45:00");
  after(1);
  EXPECT_EQ(main->zCommand[5]->Text(), "45:01");

  // Pause keeps both texts and puts the caption back; a new start counts on from the text.
  p->ai_time_Click(0);
  EXPECT_EQ(modMain::ChronoRunning, 0);
  EXPECT_FALSE(p->TimerCounter.isActive());
  EXPECT_EQ(get(kClock), "45:02");
  EXPECT_EQ(main->zCommand[5]->Text(), settings);
  EXPECT_EQ(p->ai_time[1]->Tag, "PLAY");
  EXPECT_FALSE(p->ai_st->isHidden());
  for (int b = 0; b < 5; ++b) EXPECT_EQ(p->zCommand_[b]->Color(), 16777215);
  // The second stop resets to 00:00, not to the start of the period.
  p->ai_time_Click(0);
  EXPECT_EQ(get(kClock), "00:00");
  EXPECT_EQ(added(), "hidden");
}

TEST_F(ChronometerTest, PauseInAddedTimeGoesOnWhereTheAddedTimeStood) {
  startAt(0, "44:00");
  after(150);
  EXPECT_EQ(added(), "01:30");
  p->ai_time_Click(1);
  Clock::advanceMs(30 * 1000);  // the timer is off while paused: the texts stay
  EXPECT_EQ(get(kClock), "45:00");
  EXPECT_EQ(added(), "01:30");
  p->ai_time_Click(1);
  after(10);
  EXPECT_EQ(get(kClock), "45:00");
  EXPECT_EQ(added(), "01:40");

  // A clock typed during the pause is where the next start counts from.
  p->ai_time_Click(1);
  set(kClock, "44:50");
  p->ai_time_Click(1);
  after(5);
  EXPECT_EQ(get(kClock), "44:55");
  EXPECT_EQ(added(), "hidden");
  after(10);
  EXPECT_EQ(added(), "00:05");
}

TEST_F(ChronometerTest, ShootOutClockShowsTheTimeOfDay) {
  p->zCommand_Click(4);
  EXPECT_EQ(get(kClock), "");
  p->ai_time_Click(1);  // as the remote control can
  Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(9, 5, 42)));
  p->TimerCounter_Timer();
  EXPECT_EQ(get(kClock), "09:05");
  EXPECT_EQ(added(), "hidden");
}

}  // namespace

// A clock set while the chronometer runs is where the match is now: the ticks go on from it,
// whether a phone sent it or the operator typed it into the clock field.
TEST_F(ChronometerTest, AClockSetWhileItRunsGoesOnFromThere) {
  modMain::RemotePin = QStringLiteral("804179");
  FlatTextBox* field = p->txt_team[frmCPBoard::kClock];
  const struct {
    const char* name;
    std::function<void()> setTo6730;
  } cases[] = {
      {"from the phone",
       [] {
         remote::CommandInterface phone;
         EXPECT_EQ(phone.ParseGet(QStringLiteral("pin=804179&cmd=set_chronometer&value=67:30")).section("\r\n\r\n", 1),
                   QStringLiteral("<html>!set_chronometer</html>"));
       }},
      {"typed by the operator",
       [&] {
         p->window()->show();
         p->window()->activateWindow();
         field->setFocus();
         ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 5000));
         field->selectAll();
         QTest::keyClicks(field, QStringLiteral("67:"));
         // Ticks come while the operator types: the field keeps the typing, the board's clock runs on.
         after(1);
         EXPECT_EQ(field->Text(), QStringLiteral("67:"));
         EXPECT_EQ(get(kClock), QStringLiteral("45:26"));
         QTest::keyClicks(field, QStringLiteral("30"));
         // A whole clock typed goes on air when the operator commits it.
         EXPECT_EQ(get(kClock), QStringLiteral("45:26"));
         QTest::keyClick(field, Qt::Key_Return);
         EXPECT_EQ(field->Text(), QStringLiteral("67:30"));
         p->pWork->setFocus();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startAt(1, QStringLiteral("45:24"));
    after(1);
    ASSERT_EQ(get(kClock), QStringLiteral("45:25"));
    c.setTo6730();
    EXPECT_EQ(get(kClock), QStringLiteral("67:30"));
    after(1);
    EXPECT_EQ(get(kClock), QStringLiteral("67:31"));
    EXPECT_EQ(field->Text(), QStringLiteral("67:31"));
    after(2);
    EXPECT_EQ(get(kClock), QStringLiteral("67:33"));
    // A pause and a new start go on from there too.
    p->ai_time_Click(1);
    p->ai_time_Click(1);
    after(1);
    EXPECT_EQ(get(kClock), QStringLiteral("67:34"));
    p->ai_time_Click(1);
  }
}
