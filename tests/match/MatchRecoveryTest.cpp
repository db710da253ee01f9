// What the match panel brings back at its load: after an orderly end only the names, lines,
// logos and histories; after an end that was not orderly also the scores, the period and the
// clock of the last save. The real kill of the program is in ProgramEndTest.
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/ImageControl.h"

namespace {

using MatchState::get;
using MatchState::set;

class MatchRecoveryTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  }
  QString saved(const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key); }
  // A new run of the program loads the panel: its program-wide match values start afresh.
  frmCPBoard* loadAsANewRun() {
    modMain::ChronoRunning = 0;
    modMain::CurrentPeriod = 0;
    return panel();
  }
  // 1 - 1 in the second half, the clock running from 50:00 for 7.4 seconds (a time between two
  // whole seconds, as a save mostly finds it), and the save that follows a few seconds after the
  // changes.
  void playAndSave(frmCPBoard* p) {
    p->zCommand_Click(1);
    set(MatchState::HomeName, "North");
    set(MatchState::HomeScore, "1");
    set(MatchState::GuestScore, "1");
    set(MatchState::Clock, "50:00");
    p->ai_time_Click(1);
    Clock::advanceMs(7400);
    p->TimerCounter_Timer();
    ASSERT_TRUE(p->TimerSave.isActive());
    p->TimerSave_Timer();
  }
};

TEST_F(MatchRecoveryTest, AnOrderlyEndStartsFreshAndAnEndThatWasNotBringsTheMatchBack) {
  frmCPBoard* p = panel();
  playAndSave(p);
  EXPECT_EQ(saved("Match Live"), "1");
  EXPECT_EQ(saved("Period"), "1");
  EXPECT_EQ(saved("Clock Running"), "1");
  EXPECT_EQ(saved("Clock Ms"), QString::number((50 * 60 + 7) * 1000 + 400));
  const QByteArray leftByACrash = readBytes("kx_open.ini");

  // Orderly end, then a new run: names come back, scores and clock start afresh, no message.
  frmCPBoard::unload();
  EXPECT_EQ(saved("Match Live"), "");
  p = loadAsANewRun();
  p->TellRestored();
  EXPECT_EQ(get(MatchState::HomeName), "North");
  EXPECT_EQ(get(MatchState::HomeScore), "0");
  EXPECT_EQ(get(MatchState::GuestScore), "0");
  EXPECT_EQ(modMain::CurrentPeriod, 0);
  EXPECT_EQ(modMain::ChronoRunning, 0);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  frmCPBoard::unload();

  // The run ended without its unload (a kill, a crash, a power cut): the file as it left it.
  writeBytes("kx_open.ini", leftByACrash);
  p = loadAsANewRun();
  EXPECT_EQ(get(MatchState::HomeScore), "1");
  EXPECT_EQ(get(MatchState::GuestScore), "1");
  EXPECT_EQ(modMain::CurrentPeriod, 1);
  EXPECT_EQ(modMain::ChronoRunning, 1);  // running on from the time it had
  EXPECT_EQ(get(MatchState::Clock), "50:07");
  // On from 50:07.4, not from the whole second the text shows.
  Clock::advanceMs(600);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(MatchState::Clock), "50:08");
  EXPECT_EQ(p->ai_time[1]->Tag, "PAUSE");

  // Told once, when the start is done.
  EXPECT_TRUE(dialogs.asked().isEmpty());
  dialogs.answerMsgBox(Dialogs::vbOK);
  p->TellRestored();
  p->TellRestored();
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_TRUE(dialogs.asked()[0].prompt.contains("1 - 1")) << dialogs.asked()[0].prompt.toStdString();
  EXPECT_TRUE(dialogs.asked()[0].prompt.contains("50:07")) << dialogs.asked()[0].prompt.toStdString();

  // The restored match keeps being saved while the clock runs.
  EXPECT_TRUE(p->TimerSave.isActive());
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock Ms"), QString::number((50 * 60 + 8) * 1000));
  EXPECT_EQ(saved("Match Live"), "1");
}

// A paused clock comes back paused where it stood, and a start goes on from exactly there; the
// shoot-out's orderly end still clears the flag.
TEST_F(MatchRecoveryTest, APausedClockComesBackPausedAndTheShootOutEndIsOrderlyToo) {
  frmCPBoard* p = panel();
  playAndSave(p);
  p->ai_time_Click(1);  // pause at 50:07
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock Running"), "0");
  const QByteArray leftByACrash = readBytes("kx_open.ini");
  frmCPBoard::unload();

  writeBytes("kx_open.ini", leftByACrash);
  dialogs.answerMsgBox(Dialogs::vbOK);
  p = loadAsANewRun();
  p->TellRestored();
  EXPECT_EQ(modMain::ChronoRunning, 0);
  EXPECT_EQ(get(MatchState::Clock), "50:07");
  p->ai_time_Click(1);
  Clock::advanceMs(600);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(MatchState::Clock), "50:08");
  p->ai_time_Click(1);

  p->zCommand_Click(4);
  frmCPBoard::unload();
  EXPECT_EQ(saved("Match Live"), "");
}

// A running clock brought back after a crash counts the time the program was down since the last
// save, as the referee's watch did; a time of day that went back, or more than a match between the
// save and the start, is not added. The message says which.
TEST_F(MatchRecoveryTest, ARunningClockCountsTheTimeTheProgramWasDown) {
  const struct {
    const char* what;
    qint64 downMs;       // how far the time of day moved between the crash and the new start
    const char* clock;   // the restored clock
    const char* told;
  } cases[] = {
      {"down 11 seconds", 11000, "50:18", "The clock counts the 11 seconds the program was down."},
      {"down no time", 0, "50:07", "The clock counts the 0 seconds the program was down."},
      {"the time of day went back an hour", -3600 * 1000, "50:07", "was not added to the clock"},
      {"down almost a whole match: the half has ended", 119 * 60 * 1000, "90:00", "The clock counts the 7140 seconds the program was down."},
      {"down longer than a match", 121 * 60 * 1000, "50:07", "was not added to the clock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
    playAndSave(loadAsANewRun());
    const QByteArray leftByACrash = readBytes("kx_open.ini");
    frmCPBoard::unload();
    writeBytes("kx_open.ini", leftByACrash);
    if (c.downMs >= 0) Clock::advanceMs(c.downMs);
    else Clock::setNow(Clock::now().addMSecs(c.downMs));  // the system time put back

    dialogs.clearAsked();
    dialogs.answerMsgBox(Dialogs::vbOK);
    frmCPBoard* p = loadAsANewRun();
    p->TellRestored();
    EXPECT_EQ(get(MatchState::Clock), c.clock);
    EXPECT_EQ(modMain::ChronoRunning, 1);
    ASSERT_EQ(dialogs.asked().size(), 1);
    const QString told = dialogs.asked()[0].prompt;
    EXPECT_TRUE(told.contains(QString("clock ") + c.clock)) << told.toStdString();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    frmCPBoard::unload();
  }
}

}  // namespace
