/*
 * Tests drive the match panel the way an operator or a remote control would, by calling its click,
 * focus and timer handlers directly, and then look at what came out. Input goes in through the
 * shared match fields with set and is read back with get. What reached the board is read from
 * doc.last, and what was stored from the settings table or the INI files. File dialogs and yes/no
 * questions are answered by arrangements made before the click that raises them. Timers are ticked
 * by hand where a test needs an exact phase. Several tests carry state from one table row to the
 * next, so the order of their rows matters.
 */
#include <QDir>
#include <QLabel>
#include <QTest>

#include "foundation/Notice.h"
#include "boards/pages/PageFrame.h"
#include "boards/windows/frmBoard.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/database/Database.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "platform/Palette.h"

namespace {

using namespace MatchState;

// Adds the panel and the main window to the shared fixture, because a change made on the panel
// also shows on the main window's tabs. Both pointers are fetched anew for each test.
class MatchOperationsTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since the panel is created on top of what it prepares.
    MatchPanelTest::SetUp();
    p = panel();
    main = MDIMain::get();
  }
  // Reads the stored row itself and not a value held by the panel, so a test that uses it proves
  // the write reached the database.
  QString setting(const QString& handle) {
    return modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(handle));
  }
  frmCPBoard* p = nullptr;
  MDIMain* main = nullptr;
};

// ---- event histories and sending ----

TEST_F(MatchOperationsTest, MarkersGoInAtTheCaretOfTheirSide) {
  // Markers 0 to 6 write into the home history and those from 7 on into the guest one, in the same
  // order: 0 and 7 both give [@], 4 and 11 both give [!]. The guest history starts empty in each
  // row, so its expected text is the bare tag.
  const struct { int marker; const char* before; int caret; const char* home; const char* guest; } cases[] = {
      {0, "Mara 12'", 0, "[@]Mara 12'", ""},
      {1, "Mara 12'", 4, "Mara[@$] 12'", ""},
      {6, "Mara 12'", 8, "Mara 12'[!#]", ""},
      {2, "A\r\nB", 4, "A\r\nB[@*]", ""},  // the caret counts the line break as two characters
      {3, "A\r\nB", 3, "A\r\n[@!]B", ""},
      {7, "x", 0, "x", "[@]"},
      {11, "x", 0, "x", "[!]"},
      {12, "x", 0, "x", "[#]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    set(HomeEvents, c.before);
    set(GuestEvents, "");
    QTextCursor caret = p->txt_team[9]->textCursor();
    // QTextCursor counts a line break as one position, while the table counts \r\n as two, so a
    // caret behind the break moves back by one. For "A\r\nB" a caret of 4 becomes 3, the end of
    // the text, and 3 becomes 2, just before the B. "Mara 12'" has no break and keeps its 4.
    caret.setPosition(c.caret - (c.caret > 1 && QString(c.before).contains("\r\n") ? 1 : 0));
    p->txt_team[9]->setTextCursor(caret);
    p->ai_event_Click(c.marker);
    EXPECT_EQ(get(HomeEvents), c.home);
    EXPECT_EQ(get(GuestEvents), c.guest);
  }
  // A selection stays and follows the tag; the caret ends after the tag.
  set(HomeEvents, "abc");
  // Position 1 to 3 selects "bc". Marker 4 goes in before the selection and replaces nothing,
  // giving "a[!]bc", and marker 5 then lands behind the first tag, giving "a[!][#]bc". Were the
  // selection typed over, "bc" would be lost.
  QTextCursor sel = p->txt_team[9]->textCursor();
  sel.setPosition(1);
  sel.setPosition(3, QTextCursor::KeepAnchor);
  p->txt_team[9]->setTextCursor(sel);
  p->ai_event_Click(4);
  p->ai_event_Click(5);
  EXPECT_EQ(get(HomeEvents), "a[!][#]bc");
}

TEST_F(MatchOperationsTest, MarkerButtonsShowOnlyForTheHistoryThatHasTheFocus) {
  // Gives one character per marker button, x for shown and a dot for hidden, so the first seven
  // stand for home and the last seven for guest. isHidden is asked because isVisible would also be
  // false for each button whose window is not on the screen.
  const auto shown = [this] {
    QString out;
    for (ImageControl* m : p->ai_event) out += m->isHidden() ? '.' : 'x';
    return out;
  };
  p->pSp->show();
  // Field 9 is the home history and 10 the guest one. Taking the focus also closes the sponsor
  // popup opened just above.
  p->txt_team_GotFocus(9);
  EXPECT_EQ(shown(), "xxxxxxx.......");
  EXPECT_TRUE(p->pSp->isHidden());
  p->txt_team_LostFocus(9);
  p->txt_team_GotFocus(10);
  EXPECT_EQ(shown(), ".......xxxxxxx");
  p->txt_team_LostFocus(10);
  p->txt_team_GotFocus(0);
  EXPECT_EQ(shown(), "..............");
}

TEST_F(MatchOperationsTest, PendingChangesFollowHistoryEditsUntilSent) {
  // Four signs have to agree: the flag, the running blink timer, the colour of the first tab and
  // the picture on the send button. The clear check below spells out the opposite of each one
  // instead of negating this, so a half-updated state satisfies neither. Pictures are compared by
  // cache key, which is equal for copies of the same pixmap.
  const auto pending = [this] {
    return modMain::PendingChanges && p->TimerBlink.isActive() && main->zCommand[0]->Color() == 65280 &&
           p->ai_c[2]->Picture().cacheKey() == p->ai_send[0]->Picture().cacheKey();
  };
  const auto clear = [this] {
    return !modMain::PendingChanges && !p->TimerBlink.isActive() && main->zCommand[0]->Color() == 16777215 &&
           p->ai_c[2]->Picture().cacheKey() == p->ai_send[1]->Picture().cacheKey();
  };
  ASSERT_TRUE(clear());
  // Names, lines, scores, clocks never mark anything.
  for (Field f : {HomeName, GuestName, Line1, Line2, HomeScore, MatchState::Clock, AddedTime}) {
    set(f, "12");
    EXPECT_TRUE(clear()) << f;
  }
  set(GuestEvents, "[@] 3'");
  EXPECT_TRUE(pending());
  // The blink alternates the pictures and keeps its phase in the Tag.
  p->TimerBlink_Timer();
  // The first tick swaps in the other picture, so pending() would fail here although the changes
  // are still unsent. The second tick brings the phase back to 0 and pending() holds again.
  EXPECT_EQ(p->ai_c[2]->Tag, "1");
  EXPECT_EQ(p->ai_c[2]->Picture().cacheKey(), p->ai_send[1]->Picture().cacheKey());
  p->TimerBlink_Timer();
  EXPECT_EQ(p->ai_c[2]->Tag, "0");
  EXPECT_TRUE(pending());
  p->ai_c_Click(2);  // the send button
  EXPECT_TRUE(clear());
  EXPECT_EQ(doc.last.value("text_team_guest_event"), "<img class=\"img_event\" src=\"img/b.png\"/> 3'");
  // Any writer, any change, also one the board already shows.
  set(HomeEvents, "x");
  EXPECT_TRUE(pending());
  // Selecting the match tab sends just as the send button does, so it also ends the pending state.
  main->SelectToTab(0);
  EXPECT_TRUE(clear());
}

TEST_F(MatchOperationsTest, ClearEventHistoryEmptiesBothAndRefreshes) {
  set(HomeEvents, "[@] 1'");
  set(GuestEvents, "[#] 2'");
  p->ClearEventHistory();
  EXPECT_EQ(get(HomeEvents), "");
  EXPECT_EQ(get(GuestEvents), "");
  EXPECT_FALSE(modMain::PendingChanges);
  EXPECT_EQ(doc.last.value("text_team_home_event"), "");
  // Emptied so that the key's mere presence proves a new send. Its value would not, as value()
  // returns an empty string for a key that is absent too.
  doc.last.clear();
  p->ClearEventHistory();  // empty already: the board is still refreshed
  EXPECT_TRUE(doc.last.contains("text_team_home_event"));
}

// ---- logos, background, templates, sponsor strip ----

TEST_F(MatchOperationsTest, LogoFileAndShowModes) {
  // A real image has to lie on the disk, otherwise the picture could not load and the check for a
  // non-null picture would fail.
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(Qt::blue);
  img.save(path("kx_common/images/logos/home.png"));

  // Left click: sends once on the press, then asks for the file; the picture and path follow.
  dialogs.answerOpenFile(path("kx_common/images/logos/home.png"));
  doc.last.clear();
  QTest::mouseClick(p->ai_team[0], Qt::LeftButton);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_TRUE(dialogs.asked()[0].filter.contains("*.png"));
  EXPECT_FALSE(dialogs.asked()[0].filter.contains("*.mp4"));
  EXPECT_EQ(get(HomeLogo), path("kx_common/images/logos/home.png"));
  EXPECT_FALSE(p->ai_team[0]->Picture().isNull());
  EXPECT_TRUE(doc.last.value("container_logo_home").contains("home.png"));

  // Cancel: the press has sent, nothing else changes.
  dialogs.answerOpenFile("");
  // Cleared again so that the container found below can only come from this press, not from the
  // one before.
  doc.last.clear();
  QTest::mouseClick(p->ai_team[0], Qt::LeftButton);
  EXPECT_EQ(get(HomeLogo), path("kx_common/images/logos/home.png"));
  EXPECT_TRUE(doc.last.contains("container_logo_home"));

  // A missing file: the path is taken, the picture stays.
  dialogs.answerOpenFile(path("kx_common/images/logos/missing.png"));
  QTest::mouseClick(p->ai_team[0], Qt::LeftButton);
  EXPECT_EQ(get(HomeLogo), path("kx_common/images/logos/missing.png"));
  EXPECT_FALSE(p->ai_team[0]->Picture().isNull());

  // Right presses step the mode 1, 2, 0 with the fade levels, asking nothing.
  set(GuestLogo, path("kx_common/images/logos/home.png"));  // a chosen logo, so the modes show
  dialogs.clearAsked();
  // Mode 1 keeps the logo and drops its ghost, mode 2 drops both and mode 0 brings both back. The
  // row order is the order of the presses, so the cycle closes at full opacity.
  const struct { const char* mode; int opacity; bool ghost, logo; } steps[] = {
      {"1", 50, false, true}, {"2", 25, false, false}, {"0", 100, true, true}};
  for (const auto& s : steps) {
    QTest::mouseClick(p->ai_team[1], Qt::RightButton);
    EXPECT_EQ(get(GuestLogoMode), s.mode);
    EXPECT_EQ(p->ai_team[1]->Opacity(), s.opacity);
    EXPECT_EQ(doc.last.value("container_logo_guest_ghost").contains("img"), s.ghost) << s.mode;
    EXPECT_EQ(doc.last.value("container_logo_guest").contains("img"), s.logo) << s.mode;
  }
  EXPECT_TRUE(dialogs.asked().isEmpty());
  dialogs.expectAllAnswered();
}

TEST_F(MatchOperationsTest, BackgroundAndLayerGoToTheSettingsAndRestartTheBoard) {
  const QString quoted = path("kx_common/images/backs/it's.mp4");  // a quote cannot break the statement
  dialogs.answerOpenFile(quoted);
  p->ai_c_Click(0);
  EXPECT_EQ(setting("KX_BACK_VIDEO"), quoted);
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.kxq"));
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.mp4"));
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.png"));

  dialogs.answerOpenFile(path("kx_common/images/backs/layer.png"));
  p->ai_c_Click(1);
  EXPECT_EQ(setting("KX_BACK_IMAGE"), path("kx_common/images/backs/layer.png"));
  EXPECT_FALSE(dialogs.asked().last().filter.contains("*.mp4"));

  // An empty answer stands for a cancelled dialog. It must not be stored, because an empty path is
  // what the clear buttons below write on purpose.
  dialogs.answerOpenFile("");  // cancelled: nothing changes
  p->ai_c_Click(0);
  EXPECT_EQ(setting("KX_BACK_VIDEO"), quoted);

  p->ai_x_Click(0);
  p->ai_x_Click(1);
  EXPECT_EQ(setting("KX_BACK_VIDEO"), "");
  EXPECT_EQ(setting("KX_BACK_IMAGE"), "");
  EXPECT_TRUE(frmBoard::isLoaded());
  dialogs.expectAllAnswered();
}

TEST_F(MatchOperationsTest, TemplateAppliesOnlyAfterYesAndEndsOnTheStandardBoard) {
  // Starting on board 1 makes the outcome visible: a refusal has to leave 1, and a yes has to end
  // on 0. From the standard board both would look alike.
  p->zBoard_Click(1);
  const QString before = setting("ST_Scoreboard");
  // Arranged before the click because the question opens and is answered inside it; ai_temp_Click
  // returns only afterwards.
  whileGuard([] { frmGuard::get()->zCmdNo_Click(); });
  p->ai_temp_Click(1);
  EXPECT_EQ(setting("ST_Scoreboard"), before);
  EXPECT_EQ(modMain::DisplayType, 1);

  QString asked;
  whileGuard([&] {
    asked = frmGuard::get()->L->text();
    frmGuard::get()->zCmdYes_Click();
  });
  p->ai_temp_Click(1);
  EXPECT_EQ(asked, "The design of the board will be reset to Stadium Night !");
  EXPECT_EQ(setting("ST_Scoreboard"), "102");
  EXPECT_EQ(modMain::DisplayType, 0);
  EXPECT_TRUE(frmBoard::isLoaded());
}

TEST_F(MatchOperationsTest, SponsorStripSettingsAreStoredAndTheStripBoardStarts) {
  EXPECT_EQ(p->cbSp->currentText(), "Rotation");
  EXPECT_TRUE(p->cbSpdirection->isHidden());  // also when the loaded text was already the list's first
  p->ai_sp_i_Click();
  EXPECT_FALSE(p->pSp->isHidden());
  // Changing the selection takes effect at once on the type and on the direction box, while the
  // CSS values below are stored by zSet_Click.
  p->cbSp->setCurrentText("Infinity");
  EXPECT_EQ(modMain::SponsorType, 1);
  EXPECT_FALSE(p->cbSpdirection->isHidden());
  p->cbSpdirection->setCurrentText("up");
  // The four texts cover the clean-up on storing: "abc" is no number and becomes 0, and "  60px "
  // and " 4px" lose their blanks but keep the unit.
  p->feSpCSS[0]->setText("abc");
  p->feSpCSS[1]->setText("  60px ");
  p->feSpCSS[2]->setText("50px");
  p->feSpCSS[3]->setText(" 4px");
  p->zSet_Click();
  const auto css = [](const char* property) {
    return modHTML::GetDesignCssValue(22, "Sponsors", ".rotateslider-container", property);
  };
  EXPECT_EQ(css("timer"), "0");
  EXPECT_EQ(css("direction"), "up");
  EXPECT_EQ(css("height"), "60px");
  EXPECT_EQ(css("image-height"), "50px");
  EXPECT_EQ(css("image-padding"), "4px");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Sponsor Type"), "1");
  EXPECT_EQ(modMain::DisplayType, 3);
  EXPECT_TRUE(p->pSp->isHidden());
  p->cbSp->setCurrentText("Rotation");
  EXPECT_EQ(modMain::SponsorType, 0);
  EXPECT_TRUE(p->cbSpdirection->isHidden());
}

TEST_F(MatchOperationsTest, AtMostOnePopupShows) {
  p->ai_st_i_Click();
  EXPECT_FALSE(p->pTemplate->isHidden());
  p->ai_sp_i_Click();
  EXPECT_TRUE(p->pTemplate->isHidden());
  EXPECT_FALSE(p->pSp->isHidden());
  p->ai_st_i_Click();
  EXPECT_TRUE(p->pSp->isHidden());
  p->ai_st_i_Click();  // toggles
  EXPECT_TRUE(p->pTemplate->isHidden());
}

TEST_F(MatchOperationsTest, LanguageButtonDoesNothingWhileTheClockRunsAndRemoteButtonOpensItsPanel) {
  p->ai_time_Click(1);
  p->TimerCounter_Timer();  // the last tab now shows the clock
  log.clear();
  p->ai_flag_Click();
  EXPECT_TRUE(log.isEmpty());
  // The second press stops the clock, and the same button that did nothing a moment ago now opens
  // the settings and the language editor.
  p->ai_time_Click(1);
  p->ai_flag_Click();
  EXPECT_EQ(log, (QStringList{"ISettings::UnloadPanels", "ISettings::ShowPanel", "ISettings::ShowLanguageEditor"}));
  log.clear();
  p->ai_remote_Click();
  EXPECT_EQ(log, (QStringList{"IRemote::ShowSettings"}));
}

// ---- periods and shoot-out ----

TEST_F(MatchOperationsTest, PeriodsSetTheStartValueAndRefuseWhileRunning) {
  // Index 3 gets 5 here so that "5:00" can only come from this list. Index 4 has no row because it
  // starts the shoot-out. Period 0 comes last, and the refusal check after the loop relies on
  // that: with the clock running, a click on 2 must leave period 0 and its green button.
  modMain::PeriodEnd = {0, 45, 90, 5, 120};
  const struct { int index; const char* clock; } cases[] = {{1, "45:00"}, {2, "90:00"}, {3, "5:00"}, {0, "00:00"}};
  for (const auto& c : cases) {
    set(AddedClock, "02:00");
    p->zCommand_Click(c.index);
    EXPECT_EQ(modMain::CurrentPeriod, c.index);
    EXPECT_EQ(get(MatchState::Clock), c.clock);
    EXPECT_FALSE(p->addedClockVisible());
    EXPECT_FALSE(modMain::AddedTimeShown);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(p->zCommand_[b]->BackColor(), b == c.index ? Palette::TabGreen : 4210752);
  }
  modMain::ChronoRunning = 1;
  p->zCommand_Click(2);
  EXPECT_EQ(modMain::CurrentPeriod, 0);
  EXPECT_EQ(p->zCommand_[0]->BackColor(), Palette::TabGreen);
}

TEST_F(MatchOperationsTest, ShootOutPutsTheMatchAsideAndBringsItBack) {
  set(HomeName, "North\r\nbridge");
  set(GuestName, "Riverside");
  set(HomeEvents, "[@] 12'");
  set(GuestEvents, "[#] 80'\r\n[@] 90'");
  p->zCommand_Click(4);
  EXPECT_EQ(modMain::CurrentPeriod, 4);
  // An INI value takes a single line, so a line break is stored as ¨ and turned back when the
  // match returns.
  EXPECT_EQ(modINI::ReadINI(modINI::PenaltyIniPath(), "PEN", "Home"), "North¨bridge");
  EXPECT_EQ(modINI::ReadINI(modINI::PenaltyIniPath(), "PEN", "EventsGuest"), "[#] 80'¨[@] 90'");
  for (Field f : {HomeName, GuestName, HomeEvents, GuestEvents, MatchState::Clock}) EXPECT_EQ(get(f), "") << f;
  EXPECT_TRUE(p->ai_time[0]->isHidden());
  EXPECT_FALSE(p->pPenalty->isHidden());
  EXPECT_FALSE(modMain::PendingChanges);  // sent at once
  EXPECT_EQ(doc.last.value("text_team_home_event"), "");

  // Buttons 0 and 1 add a hit and a miss to the home name, 2 and 3 to the guest name. Each mark
  // brings its own leading blank, so clicks 0, 1, 2, 3, 0 give home " [O] [X] [O]" and guest " [O]
  // [X]".
  for (int i = 0; i < 4; ++i) p->ai_penalty_Click(i);
  p->ai_penalty_Click(0);
  EXPECT_EQ(get(HomeName), " [O] [X] [O]");
  EXPECT_EQ(get(GuestName), " [O] [X]");

  p->zCommand_Click(1);
  EXPECT_EQ(get(HomeName), "North\r\nbridge");
  EXPECT_EQ(get(GuestName), "Riverside");
  EXPECT_EQ(get(HomeEvents), "[@] 12'");
  EXPECT_EQ(get(GuestEvents), "[#] 80'\r\n[@] 90'");
  // The clock is not among the things brought back: it takes the start value of the period that
  // was clicked.
  EXPECT_EQ(get(MatchState::Clock), "45:00");
  EXPECT_FALSE(p->ai_time[1]->isHidden());
  EXPECT_TRUE(p->pPenalty->isHidden());
  // The histories that came back reach the board at once, as the emptied ones did.
  EXPECT_FALSE(modMain::PendingChanges);
  EXPECT_EQ(doc.last.value("text_team_guest_event"), "<img class=\"img_event\" src=\"img/rc.png\"/> 80'<br><img class=\"img_event\" src=\"img/b.png\"/> 90'");

  // P twice: the same names are put aside again, the marks dropped.
  p->zCommand_Click(4);
  p->ai_penalty_Click(2);
  p->zCommand_Click(4);
  EXPECT_EQ(get(GuestName), "");
  p->zCommand_Click(0);
  EXPECT_EQ(get(GuestName), "Riverside");

  // The file gone during the shoot-out: the fields come back empty.
  p->zCommand_Click(4);
  QFile::remove(modINI::PenaltyIniPath());
  p->zCommand_Click(0);
  EXPECT_EQ(get(HomeName), "");
  EXPECT_EQ(get(GuestEvents), "");
}

TEST_F(MatchOperationsTest, ShootOutThatCouldNotPutTheMatchAsideGivesBackNothingOlder) {
  // A folder where the file should be, or a read-only file holding an older match: the names
  // and histories cannot be put aside.
  for (bool folderInTheWay : {true, false}) {
    SCOPED_TRACE(folderInTheWay ? "folder in the way" : "read-only file of an older match");
    // The path may hold a file or a folder from the pass before. QFile::remove takes away the one
    // and removeRecursively the other, so both are called.
    QFile::remove(modINI::PenaltyIniPath());
    QDir(modINI::PenaltyIniPath()).removeRecursively();
    if (folderInTheWay) {
      QDir().mkpath(modINI::PenaltyIniPath());
    } else {
      writeIni("kx_penalty.ini", "[PEN]\nHome=Ancient FC\nGuest=Old Rovers\nEventsHome=[@] 1'\nEventsGuest=\n");
      QFile::setPermissions(modINI::PenaltyIniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    set(HomeName, "North");
    set(GuestName, "Riverside");
    set(HomeEvents, "[@] 12'");
    // Both lists are emptied in each pass, so the single notice counted below belongs to this
    // attempt.
    dialogs.clearAsked();
    Notice::clearTold();
    p->zCommand_Click(4);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    // One notice for the one write of the four keys: a folder in the file's place is said to be
    // that, a read-only file to be one.
    EXPECT_EQ(Notice::told().size(), 1);
    EXPECT_EQ(modMain::CurrentPeriod, 4);
    // The fields may be emptied only once their contents are stored. Here the write failed, so the
    // names stay, and the mark of the next click is added behind the live name: "North" becomes
    // "North [O]".
    EXPECT_EQ(get(HomeName), "North");
    EXPECT_EQ(get(HomeEvents), "[@] 12'");
    EXPECT_FALSE(p->pPenalty->isHidden());
    p->ai_penalty_Click(0);
    // Nothing was put aside: a save during the shoot-out keeps the fields as the match's.
    ASSERT_TRUE(p->SaveMatch());
    EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Home"), "North [O]");

    // Leaving the shoot-out keeps the live match: nothing older comes back over it.
    p->zCommand_Click(1);
    EXPECT_EQ(modMain::CurrentPeriod, 1);
    EXPECT_EQ(get(HomeName), "North [O]");
    EXPECT_EQ(get(GuestName), "Riverside");
    EXPECT_EQ(get(HomeEvents), "[@] 12'");
    EXPECT_TRUE(p->pPenalty->isHidden());

    // And the close saves the match, not empty fields.
    ASSERT_TRUE(p->SaveMatch());
    EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Home"), "North [O]");
    EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Home Scorer"), "[@] 12'");
    // Write permission is given back because a read-only file cannot be removed on every platform,
    // and later clean-up would then leave it in place.
    QFile::setPermissions(modINI::PenaltyIniPath(), QFile::ReadOwner | QFile::WriteOwner);
  }
  dialogs.expectAllAnswered();
}

// ---- scores and remote entry points ----

TEST_F(MatchOperationsTest, ScoreButtonsStayWithinTheRemoteRangeAndUpNeverLowers) {
  // The leading number counts, so "7a" goes up to 8, and an empty field counts as 0. The result is
  // held between 0 and 99: 99 stays on up, 0 stays on down, and -3 + 1 = -2 is raised to 0.
  const struct { const char* before; bool up; const char* after; } cases[] = {
      {"", true, "1"}, {"7a", true, "8"}, {"98", true, "99"}, {"99", true, "99"},
      {"0", false, "0"}, {"", false, "0"}, {"5", false, "4"}, {"99", false, "98"}, {"-3", true, "0"},
  };
  for (int side : {0, 1}) {
    for (const auto& c : cases) {
      set(side == 0 ? HomeScore : GuestScore, c.before);
      c.up ? p->ai_u_Click(side) : p->ai_d_Click(side);
      EXPECT_EQ(get(side == 0 ? HomeScore : GuestScore), c.after) << c.before << (c.up ? " up" : " down");
    }
  }
  EXPECT_FALSE(modMain::PendingChanges);
}

TEST_F(MatchOperationsTest, ScoreAboveTheRangeIsRefusedAtTheField) {
  // The window has to be shown, as a field in a hidden window cannot take the keyboard focus.
  main->show();
  FlatTextBox* home = p->txt_team[frmCPBoard::kHomeScore];
  set(HomeScore, "3");
  home->setFocus();
  // With the old 3 selected the first digit replaces it: 1, then 15, and the 0 that would make 150
  // is refused.
  home->selectAll();
  QTest::keyClicks(home, "150");  // the third digit would make it 150
  EXPECT_EQ(get(HomeScore), "15");
  set(HomeScore, "120");  // any writer: the field keeps its last score
  EXPECT_EQ(get(HomeScore), "15");
  set(HomeScore, "99");
  p->ai_u_Click(0);
  EXPECT_EQ(get(HomeScore), "99");
  p->ai_d_Click(0);
  EXPECT_EQ(get(HomeScore), "98");
}

TEST_F(MatchOperationsTest, BoardClickPressesTheButtonsOfEachCode) {
  // The rows run on one panel and build on each other. Codes 0, 1 and 3 choose the board and 20 to
  // 23 the period; 2, 24, -1 and 99 leave everything as the row before left it. Code 30 starts the
  // clock, so the 21 after it is refused and the period stays 0, until 31 stops the clock. A null
  // clock means that its text is not checked in that row.
  const struct { int code; int displayType; int period; int running; const char* clock; } cases[] = {
      {1, 1, 0, 0, "00:00"}, {3, 3, 0, 0, "00:00"}, {0, 0, 0, 0, "00:00"},
      {21, 0, 1, 0, "45:00"}, {22, 0, 2, 0, "90:00"}, {23, 0, 3, 0, "105:00"}, {20, 0, 0, 0, "00:00"},
      {2, 0, 0, 0, "00:00"}, {24, 0, 0, 0, "00:00"}, {-1, 0, 0, 0, "00:00"}, {99, 0, 0, 0, "00:00"},
      {30, 0, 0, 1, nullptr}, {21, 0, 0, 1, nullptr}, {31, 0, 0, 0, nullptr}, {31, 0, 0, 0, "00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    p->BoardClick(c.code);
    EXPECT_EQ(modMain::DisplayType, c.displayType);
    EXPECT_EQ(modMain::CurrentPeriod, c.period);
    EXPECT_EQ(modMain::ChronoRunning, c.running);
    if (c.clock) EXPECT_EQ(get(MatchState::Clock), c.clock);
  }
  // Code 10 works the clock box and 11 the ad box. Both are expected to start unset, so the first
  // click gives 1 and the second 0.
  for (int code : {10, 11}) {
    {
      FlatCheckBox* box = code == 10 ? p->CheckClock : p->CheckAd;
      p->BoardClick(code);
      EXPECT_EQ(box->Value(), 1);
      p->BoardClick(code);
      EXPECT_EQ(box->Value(), 0);
      box->setValue(2);  // grey counts as set
      p->BoardClick(code);
      EXPECT_EQ(box->Value(), 0);
    }
  }
}

TEST_F(MatchOperationsTest, PlayPauseStopMatchesExactWords) {
  // Each word names a state to reach and is no toggle: "play" on a running clock leaves it
  // running, and "pause" on a stopped one leaves it stopped. "Play" with a capital and the empty
  // word do nothing.
  const struct { const char* word; int runningBefore; int runningAfter; bool reset; } cases[] = {
      {"play", 0, 1, false}, {"play", 1, 1, false}, {"pause", 1, 0, false}, {"pause", 0, 0, false},
      {"stop", 1, 0, true},  {"stop", 0, 0, true},  {"Play", 0, 0, false}, {"", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // A start at 45:00 makes the reset by "stop" visible, as 00:00 then differs from the value
    // before.
    p->zCommand_Click(1);  // second half: 45:00
    if (c.runningBefore != modMain::ChronoRunning) p->ai_time_Click(1);
    ASSERT_EQ(modMain::ChronoRunning, c.runningBefore);
    p->PlayPauseStop(c.word);
    EXPECT_EQ(modMain::ChronoRunning, c.runningAfter);
    EXPECT_EQ(p->ai_time[1]->Tag, c.runningAfter ? "PAUSE" : "PLAY");
    if (c.reset) EXPECT_EQ(get(MatchState::Clock), "00:00");
    // The clock is stopped again because the period button at the top of the loop refuses while it
    // runs, and the next row would not start from 45:00.
    if (modMain::ChronoRunning) p->ai_time_Click(1);
  }
}

}  // namespace
