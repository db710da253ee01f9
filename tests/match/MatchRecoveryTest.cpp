// What the match panel brings back at its load: after an orderly end only the names, lines,
// logos and histories; after an end that was not orderly also the scores, the period and the
// clock of the last save. The real kill of the program is in ProgramEndTest.
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "boards/windows/BoardSwitching.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/FlatCheckBox.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/Palette.h"
#include "support/DamagedIni.h"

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
    modMain::AddedTimeShown = false;
    modMain::RedCardCount = {0, 0};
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
  // The file as a kill leaves it, and a new run that finds it.
  frmCPBoard* crashAndStartAgain() {
    const QByteArray leftByACrash = readBytes("kx_open.ini");
    frmCPBoard::unload();
    writeBytes("kx_open.ini", leftByACrash);
    frmCPBoard* p = loadAsANewRun();
    p->TellRestored();
    return p;
  }
  // The save that follows a change comes at once, well within a second, not seconds later.
  bool savedAtOnce(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 1000); }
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
  EXPECT_TRUE(Notice::told().isEmpty());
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
  EXPECT_TRUE(Notice::told().isEmpty());
  p->TellRestored();
  p->TellRestored();
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("1 - 1")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("50:07")) << Notice::told()[0].toStdString();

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

    Notice::clearTold();
    frmCPBoard* p = loadAsANewRun();
    p->TellRestored();
    EXPECT_EQ(get(MatchState::Clock), c.clock);
    EXPECT_EQ(modMain::ChronoRunning, 1);
    ASSERT_EQ(Notice::told().size(), 1);
    const QString told = Notice::told()[0];
    EXPECT_TRUE(told.contains(QString("clock ") + c.clock)) << told.toStdString();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    frmCPBoard::unload();
  }
}

// In extra time the clock is paused from the phone and P clicked within a second: both are saved
// at once, and so is every mark of the shoot-out. After a kill the shoot-out comes back with its
// marks, its score and the clock as the crowd saw them; leaving it brings the match's names back.
TEST_F(MatchRecoveryTest, TheShootOutIsSavedAtOnceAndComesBackWithItsMarks) {
  frmCPBoard* p = panel();
  set(MatchState::HomeName, "North\r\nbridge");
  set(MatchState::GuestName, "River¨side");
  set(MatchState::HomeEvents, "[@] 12'\r\n[@] 118'");
  p->zCommand_Click(3);
  p->ai_time_Click(1);
  Clock::advanceMs(60 * 1000);
  p->TimerCounter_Timer();
  p->TimerSave_Timer();
  ASSERT_EQ(saved("Clock Running"), "1");
  p->PlayPauseStop("pause");
  ASSERT_TRUE(savedAtOnce([&] { return saved("Clock Running") == "0"; }));
  p->zCommand_Click(4);
  ASSERT_TRUE(savedAtOnce([&] { return saved("Period") == "4"; }));
  EXPECT_EQ(saved("Home"), QString::fromUtf8("North¨bridge")) << "the match's names, not the shoot-out's";

  for (int mark : {0, 3, 1, 2, 0, 2, 1, 3}) p->ai_penalty_Click(mark);
  set(MatchState::HomeScore, "3");
  set(MatchState::GuestScore, "2");
  ASSERT_TRUE(savedAtOnce([&] { return saved("Guest Score") == "2"; }));
  const QString home = get(MatchState::HomeName), guest = get(MatchState::GuestName);
  ASSERT_EQ(home, " [O] [X] [O] [X]");
  ASSERT_EQ(guest, " [X] [O] [O] [X]");

  Notice::clearTold();
  p = crashAndStartAgain();
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0],
            "The program did not end in order last time. The penalty shoot-out is back as it was last saved: score 3 - 2.");
  EXPECT_EQ(modMain::CurrentPeriod, 4);
  EXPECT_FALSE(p->pPenalty->isHidden());
  EXPECT_TRUE(p->ai_time[1]->isHidden());
  EXPECT_EQ(p->zCommand_[4]->BackColor(), Palette::TabGreen);
  EXPECT_EQ(get(MatchState::HomeName), home);
  EXPECT_EQ(get(MatchState::GuestName), guest);
  EXPECT_EQ(get(MatchState::HomeEvents), "");
  EXPECT_EQ(get(MatchState::HomeScore), "3");
  EXPECT_EQ(get(MatchState::GuestScore), "2");
  EXPECT_EQ(get(MatchState::Clock), "");
  EXPECT_EQ(modMain::ChronoRunning, 0);
  p->ai_penalty_Click(0);
  EXPECT_EQ(get(MatchState::HomeName), home + " [O]");

  // Leaving the shoot-out after the restart brings back the names and histories put aside.
  p->zCommand_Click(1);
  EXPECT_EQ(get(MatchState::HomeName), "North\r\nbridge");
  EXPECT_EQ(get(MatchState::GuestName), QString::fromUtf8("River¨side"));
  EXPECT_EQ(get(MatchState::HomeEvents), "[@] 12'\r\n[@] 118'");
}

// The chroma-key board chosen during the shoot-out makes each blank short name from the side's own
// name, never from its marks (a name of marks alone gave "[O" and "[X", saved and back after every
// kill): the shoot-out's name without its marks, or the match's name it put aside. A short name an
// earlier run saved so is made again from the name when the chroma-key board comes back.
TEST_F(MatchRecoveryTest, ShortNamesMadeDuringTheShootOutComeFromTheTeamsNames) {
  frmCPBoard* p = panel();
  set(MatchState::HomeName, "North\r\nbridge");
  set(MatchState::GuestName, "Riverside");
  p->zCommand_Click(4);
  for (int mark : {0, 3, 1, 2}) p->ai_penalty_Click(mark);
  ASSERT_EQ(get(MatchState::HomeName), " [O] [X]");
  p->zBoard_Click(2);
  EXPECT_EQ(get(MatchState::HomeShortName), "Nor");
  EXPECT_EQ(get(MatchState::GuestShortName), "Riv");
  // The operator types the guest's name in the shoot-out: a short name he empties is made from it.
  set(MatchState::GuestName, "FC Porto" + get(MatchState::GuestName));
  set(MatchState::GuestShortName, "");
  p->zBoard_Click(0);
  p->zBoard_Click(2);
  EXPECT_EQ(get(MatchState::GuestShortName), "FC ");
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Home Short Name"), "Nor");
  EXPECT_EQ(saved("Guest Short Name"), modINI::IniText("FC "));  // its blank kept
  p = crashAndStartAgain();
  EXPECT_EQ(get(MatchState::HomeShortName), "Nor");
  EXPECT_EQ(get(MatchState::GuestShortName), "FC ");

  // What an earlier run saved from the marks: the chroma-key board's return makes them again.
  for (const char* cut : {" [O", "[X"}) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "Home Short Name", cut));
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "Guest Short Name", "BEN [X]"));
    p = crashAndStartAgain();
    EXPECT_EQ(get(MatchState::HomeShortName), "Nor");
    EXPECT_EQ(get(MatchState::GuestShortName), "FC ");
    p->TimerSave_Timer();
    EXPECT_EQ(saved("Home Short Name"), "Nor");
  }
  // A short name the operator typed stays as typed.
  set(MatchState::HomeShortName, "NBR");
  p->zBoard_Click(0);
  p->zBoard_Click(2);
  EXPECT_EQ(get(MatchState::HomeShortName), "NBR");
}

// The shoot-out's clock started from the phone shows the time of day, and does so again after a kill.
TEST_F(MatchRecoveryTest, AShootOutClockStartedFromThePhoneComesBackRunning) {
  frmCPBoard* p = panel();
  p->zCommand_Click(4);
  p->PlayPauseStop("play");
  ASSERT_TRUE(savedAtOnce([&] { return saved("Clock Running") == "1"; }));
  Notice::clearTold();
  p = crashAndStartAgain();
  // The time of day counts no time the program was down: the message tells none.
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0],
            "The program did not end in order last time. The penalty shoot-out is back as it was last saved: score 0 - 0.");
  EXPECT_EQ(modMain::CurrentPeriod, 4);
  EXPECT_EQ(modMain::ChronoRunning, 1);
  EXPECT_EQ(get(MatchState::Clock), "15:30");
  EXPECT_TRUE(p->ai_time[1]->isHidden());
  EXPECT_FALSE(p->addedClockVisible());
}

// What the board shows beside names, scores and clock comes back after a kill: the time of day
// and the added time switched on, the logos' show modes, the short names of the chroma-key board,
// the red cards, the added-time clock of a clock paused in added time. After an orderly end the
// next start begins with them at their start values.
TEST_F(MatchRecoveryTest, TheSwitchesTheBoardShowsComeBackAfterAKillOnly) {
  frmCPBoard* p = panel();
  set(MatchState::Clock, "45:00");
  p->ai_time_Click(1);
  Clock::advanceMs(95 * 1000);
  p->TimerCounter_Timer();
  p->ai_time_Click(1);  // paused at 45:00 with 01:35 of added time
  ASSERT_TRUE(p->addedClockVisible());
  set(MatchState::ShowClock, "1");
  set(MatchState::ShowAdded, "1");
  set(MatchState::AddedTime, "+5");
  set(MatchState::HomeLogoMode, "1");
  set(MatchState::BoardLogoMode, "2");
  set(MatchState::HomeShortName, "NOR");
  set(MatchState::GuestShortName, " R\\V ");
  modMain::RedCardCount = {1, 2};
  BoardSwitching::SendChangesToBoard();  // as the INFO hub's red card buttons send
  ASSERT_TRUE(savedAtOnce([&] { return saved("Guest Red Cards") == "2"; }));

  const auto expectShown = [&](bool kept) {
    SCOPED_TRACE(kept ? "after a kill" : "after an orderly end");
    EXPECT_EQ(get(MatchState::ShowClock), kept ? "1" : "0");
    EXPECT_EQ(get(MatchState::ShowAdded), kept ? "1" : "0");
    EXPECT_EQ(get(MatchState::AddedTime), kept ? "+5" : "+3");
    EXPECT_EQ(get(MatchState::HomeLogoMode), kept ? "1" : "0");
    EXPECT_EQ(get(MatchState::GuestLogoMode), "0");
    EXPECT_EQ(get(MatchState::BoardLogoMode), kept ? "2" : "0");
    EXPECT_EQ(get(MatchState::HomeShortName), kept ? "NOR" : "");
    EXPECT_EQ(get(MatchState::GuestShortName), kept ? " R\\V " : "");
    EXPECT_EQ(modMain::RedCardCount[0], kept ? 1 : 0);
    EXPECT_EQ(modMain::RedCardCount[1], kept ? 2 : 0);
    EXPECT_EQ(get(MatchState::Clock), kept ? "45:00" : "00:00");
    EXPECT_EQ(frmCPBoard::get()->addedClockVisible(), kept);
    EXPECT_EQ(get(MatchState::AddedClock), kept ? "01:35" : "00:00");
    EXPECT_EQ(modMain::AddedTimeShown, kept);
  };
  p = crashAndStartAgain();
  expectShown(true);
  // Started again, the added time goes on from where it was paused.
  p->ai_time_Click(1);
  Clock::advanceMs(1000);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(MatchState::AddedClock), "01:36");
  p->ai_time_Click(1);

  frmCPBoard::unload();
  loadAsANewRun();
  expectShown(false);
}

// A clock typed while paused is what the next start counts from, also after a kill: the paused
// time to the millisecond counts only while the clock still shows it.
TEST_F(MatchRecoveryTest, AClockTypedWhilePausedIsWhatComesBack) {
  frmCPBoard* p = panel();
  playAndSave(p);
  p->ai_time_Click(1);  // paused at 50:07.4
  set(MatchState::Clock, "60:00");
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock Ms"), "");
  p = crashAndStartAgain();
  p->ai_time_Click(1);
  Clock::advanceMs(1000);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(MatchState::Clock), "60:01");
}

// A change saved at once stays at once when a text changed in the same handler asks for the
// later save of typing: the score is not held back by a name typed with it.
TEST_F(MatchRecoveryTest, ATextChangedWithTheScoreDoesNotHoldTheScoreBack) {
  frmCPBoard* p = panel();
  set(MatchState::HomeScore, "2");
  set(MatchState::HomeName, "North");
  ASSERT_TRUE(savedAtOnce([&] { return saved("Home Score") == "2"; })) << "the score waited for the typing";
  EXPECT_EQ(saved("Home"), "North");
  EXPECT_FALSE(p->TimerSave.isActive());
}

// What the phone sets reaches the disk as soon as the command is done, as a score does, so a
// kill right after its reply loses none of it: the clock, the added time, the names and lines,
// and the event histories it clears.
TEST_F(MatchRecoveryTest, EveryChangeFromThePhoneIsSavedAtOnce) {
  frmCPBoard* p = panel();
  set(MatchState::HomeEvents, "12' North [@]");
  p->TimerSave_Timer();
  ASSERT_EQ(saved("Home Scorer"), "12' North [@]");
  const struct {
    const char* what;
    std::function<void()> send;  // as the remote control's command does it
    const char* key;
    const char* value;
  } cases[] = {
      {"set_chronometer 12:34", [] { set(MatchState::Clock, "12:34"); }, "Clock", "12:34"},
      {"set_chronometer !!7", [] { set(MatchState::AddedTime, "+7"); }, "Added Time", "+7"},
      {"set_chronometer !4", [] { set(MatchState::AddedTime, "4"); }, "Added Time", "4"},
      {"set_home_team", [] { set(MatchState::HomeName, "North End"); }, "Home", "North End"},
      {"set_guest_team", [] { set(MatchState::GuestName, "South"); }, "Guest", "South"},
      {"line_text_2", [] { set(MatchState::Line2, "Next: Cup"); }, "Extra2", "Next: Cup"},
      {"clear_events_history", [p] { p->ClearEventHistory(); }, "Home Scorer", ""},
  };
  for (const auto& c : cases) {
    c.send();
    EXPECT_TRUE(savedAtOnce([&] { return saved(c.key) == c.value; }))
        << c.what << ": " << c.key << " is " << saved(c.key).toStdString();
  }
  // A kill right after: the next start shows the clock the phone set.
  p = crashAndStartAgain();
  EXPECT_EQ(get(MatchState::Clock), "12:34");
  EXPECT_EQ(get(MatchState::AddedTime), "4");
}

// In the shoot-out every mark is saved at once, the guest's as the home side's.
TEST_F(MatchRecoveryTest, EachSidesShootOutMarkIsSavedAtOnce) {
  frmCPBoard* p = panel();
  p->zCommand_Click(4);
  ASSERT_TRUE(savedAtOnce([&] { return saved("Period") == "4"; }));
  const auto mark = [](const char* key) { return modINI::IniSection(modINI::OpenIniPath(), "BOARD").text(key); };
  p->ai_penalty_Click(2);
  EXPECT_TRUE(savedAtOnce([&] { return mark("Shoot-out Guest") == " [O]"; })) << mark("Shoot-out Guest").toStdString();
  p->ai_penalty_Click(1);
  EXPECT_TRUE(savedAtOnce([&] { return mark("Shoot-out Home") == " [X]"; })) << mark("Shoot-out Home").toStdString();
}

// The red cards the INFO hub sends are saved at once, also when nothing else changed with them,
// and come back after a kill within what the board shows (0 to 4 a side).
TEST_F(MatchRecoveryTest, RedCardsAreSavedAtOnceAndComeBackWithinTheirRange) {
  const struct {
    const char* home;
    const char* guest;
    int homeBack, guestBack;
  } cases[] = {{"4", "3", 4, 3}, {"9", "-2", 4, 0}, {"0", "1", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.home) + " " + c.guest);
    frmCPBoard* p = loadAsANewRun();
    p->TimerSave_Timer();
    ASSERT_FALSE(p->TimerSave.isActive());
    modMain::RedCardCount = {1, 2};
    BoardSwitching::SendChangesToBoard();
    ASSERT_TRUE(savedAtOnce([&] { return saved("Home Red Cards") == "1" && saved("Guest Red Cards") == "2"; }));
    // The file as a kill leaves it, with the counts as written into it.
    modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD", {{"Home Red Cards", c.home}, {"Guest Red Cards", c.guest}});
    Notice::clearTold();
    crashAndStartAgain();
    EXPECT_EQ(modMain::RedCardCount[0], c.homeBack);
    EXPECT_EQ(modMain::RedCardCount[1], c.guestBack);
    frmCPBoard::unload();
  }
}

// A settings file the program saved, with every single bit of it flipped in turn and a thousand
// times a few bytes changed at random, as the next start finds it: the file is never set aside,
// what the start leaves out is kept, and every value of the match, the PIN, the remote switch and
// the other panels whose own line the damage did not reach comes back as saved (a damaged header
// loses none of its section's values).
TEST_F(MatchRecoveryTest, AnyBitFlippedInTheSavedFileLosesNoValueItDidNotReach) {
  const QString ini = modINI::OpenIniPath();
  modINI::WriteINI(ini, "BOARD", "Password", "4711");
  modINI::WriteINI(ini, "BOARD", "RemoteOnOff", "1");
  frmCPBoard* p = panel();
  playAndSave(p);
  set(MatchState::GuestName, "Rovers");
  p->TimerSave_Timer();
  modINI::WriteINI(ini, "BOARD_AD", "Use", "1");
  modINI::WriteINI(ini, "BOARD_CK", "SC_Top", "5");
  modINI::WriteINI(ini, "BOARD_TEAM_LIST", "COLOR_HEX_0", "FF0000");
  modINI::WriteINI(ini, "KICK", "COLOR_HEX_1", "00FF00");
  const QByteArray saved = readBytes("kx_open.ini");
  frmCPBoard::unload();
  ASSERT_TRUE(saved.startsWith("\xFF\xFE"));
  const QString text = UnicodeFile::fromUtf16LE(saved.constData() + 2, saved.size() - 2);
  const QList<IniEntry> entries = iniEntries(text);
  ASSERT_GT(entries.size(), 40);
  const auto english = [](const char*, const QString& t, const QString& value) { return QString(t).replace('@', value); };

  // The start syncs each file it rewrites to the disk: thousands of times here, so the damaged
  // files lie in a folder in memory where there is one.
  QTemporaryDir memory(QFileInfo("/dev/shm").isWritable() ? "/dev/shm/kx-ini-XXXXXX" : path("damaged-XXXXXX"));
  ASSERT_TRUE(memory.isValid());
  const QString file = memory.filePath("kx_open.ini");
  const auto bytesOf = [](const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  int setAside = 0, lost = 0, notKept = 0;
  QStringList lostSamples;
  // The start's handling of the file, then the reads of the match panel and the start.
  const auto startOn = [&](const QByteArray& bytes, const QList<qsizetype>& changed, const QString& what) {
    for (const char* aside : {".unread-values", ".not-text"}) QFile::remove(file + aside);
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(bytes);
    damaged.close();
    const QString told = modINI::SetAsideUnreadableMessage(file, english);
    if (QFileInfo::exists(file + ".not-text")) {
      ++setAside;
      return;
    }
    if (!told.isEmpty() && bytesOf(file + ".unread-values") != bytes) ++notKept;
    const QList<bool> reached = iniEntriesReached(text, entries, changed);
    std::map<QString, modINI::IniSection> sections;
    bool any = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
      const IniEntry& e = entries[i];
      if (reached[i]) continue;
      auto section = sections.find(e.section);
      if (section == sections.end()) section = sections.emplace(e.section, modINI::IniSection(file, e.section)).first;
      if (section->second.value(e.key) == e.value) continue;
      if (!any && lostSamples.size() < 12) lostSamples << what + ": [" + e.section + "] " + e.key;
      any = true;
    }
    lost += any;
  };
  for (qsizetype bit = 0; bit < saved.size() * 8; ++bit) {
    QByteArray bytes = saved;
    bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    startOn(bytes, {bit / 16 - 1}, QString("bit %1").arg(bit));  // the mark is no unit of the text
  }
  EXPECT_EQ(setAside, 0);
  EXPECT_EQ(lost, 0) << lostSamples.join("\n").toStdString();
  EXPECT_EQ(notKept, 0);

  QRandomGenerator random(70);
  setAside = lost = notKept = 0;
  lostSamples.clear();
  for (int mutant = 0; mutant < 1000; ++mutant) {
    QByteArray bytes = saved;
    QList<qsizetype> changed;
    for (int change = 1 + random.bounded(4); change > 0; --change) {
      const int at = random.bounded(int(bytes.size()));
      bytes[at] = char(random.bounded(256));
      changed << at / 2 - 1;
    }
    startOn(bytes, changed, QString("mutant %1").arg(mutant));
  }
  EXPECT_EQ(setAside, 0);
  EXPECT_EQ(lost, 0) << lostSamples.join("\n").toStdString();
  EXPECT_EQ(notKept, 0);
}

}  // namespace
