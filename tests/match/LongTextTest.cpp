// No text, however long or mistyped, costs the match, the settings or the board: every field of
// the match keeps what a board can show of it, whichever way the text comes, so every save
// goes through and the next start reads the whole match back; a file of an earlier version
// with longer texts is read, its texts cut and named; the clock field takes only a clock.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

#include "boards/windows/frmBoard.h"
#include "foundation/Notice.h"
#include "foundation/MatchState.h"
#include "foundation/clsIniFile.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/PictureBox.h"
#include "platform/TextLimits.h"
#include "remote/CommandInterface.h"
#include "support/WaitUntil.h"

namespace {

using MatchState::get;
using MatchState::set;

const QString kHuge(560000, QLatin1Char('w'));

class LongTextTest : public MatchPanelTest {
 protected:
  void SetUp() override {
    MatchPanelTest::SetUp();
    Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
    // What the remote settings keep beside the match.
    ASSERT_TRUE(modINI::WriteINIValues(modINI::OpenIniPath(), "BOARD", {{"Password", "4711"}, {"RemoteOnOff", "0"}}));
  }
  QString saved(const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD", key); }
  frmCPBoard* crashAndStartAgain() {
    const QByteArray leftByACrash = readBytes("kx_open.ini");
    frmCPBoard::unload();
    writeBytes("kx_open.ini", leftByACrash);
    modMain::ChronoRunning = 0;
    modMain::CurrentPeriod = 0;
    frmCPBoard* p = panel();
    p->TellRestored();
    return p;
  }
  // The panel shown in the main window, which has the keyboard: keys typed reach its fields.
  bool showInActiveWindow(frmCPBoard* p) {
    MDIMain* main = MDIMain::get();
    main->show();
    p->ShowPanel();
    QApplication::setActiveWindow(main);
    return QTest::qWaitForWindowActive(main);
  }
  void paste(FlatTextBox* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText(text);
    field->paste();
  }
};

// A long text pasted, typed or written (as the phone's commands write) into any text of the
// match: the field keeps what fits and the panel says so where the operator typed; every later
// save goes through, and after a kill the next start reads the match back, the remote
// control's PIN and switch with it.
TEST_F(LongTextTest, ALongTextEveryWayNeverCostsTheSavesOrTheNextStart) {
  const struct {
    const char* way;
    MatchState::Field field;
    std::function<void(frmCPBoard*)> enter;
    bool told;  // said at the field
  } cases[] = {
      {"pasted into the second free line", MatchState::Line2,
       [this](frmCPBoard* p) { paste(p->txt_team[frmCPBoard::kLine2], kHuge); }, true},
      {"pasted into a history", MatchState::HomeEvents,
       [this](frmCPBoard* p) { paste(p->txt_team[frmCPBoard::kHomeEvents], kHuge); }, true},
      {"pasted into a short name", MatchState::GuestShortName,
       [this](frmCPBoard* p) { paste(p->txt_team_short[1], kHuge); }, true},
      {"typed into the first free line", MatchState::Line1,
       [](frmCPBoard* p) {
         p->txt_team[frmCPBoard::kLine1]->setFocus();
         QTest::keyClicks(p->txt_team[frmCPBoard::kLine1], QString(TextLimits::FreeLine + 20, QLatin1Char('t')));
       }, true},
      {"a name from the phone", MatchState::HomeName, [](frmCPBoard*) { set(MatchState::HomeName, kHuge); }, false},
      {"the added time from the phone", MatchState::AddedTime, [](frmCPBoard*) { set(MatchState::AddedTime, kHuge); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    frmCPBoard* p = panel();
    p->ShowPanel();
    set(MatchState::HomeScore, "2");
    p->TimerSave_Timer();
    TextLimits::clearLastNote();
    c.enter(p);
    EXPECT_EQ(get(c.field).size(), MatchState::MaxLength(c.field));
    EXPECT_EQ(TextLimits::lastNote().isEmpty(), !c.told) << TextLimits::lastNote().toStdString();
    // A score from the phone reaches the disk after it.
    set(MatchState::HomeScore, "3");
    p->TimerSave_Timer();
    EXPECT_EQ(saved("Home Score"), "3");
    EXPECT_LT(QFileInfo(modINI::OpenIniPath()).size(), clsIniFile::MaxIniBytes);
    // The next start, after a kill, has all of it.
    p = crashAndStartAgain();
    EXPECT_EQ(get(MatchState::HomeScore), "3");
    EXPECT_EQ(get(c.field).size(), MatchState::MaxLength(c.field));
    EXPECT_EQ(saved("Password"), "4711");
    EXPECT_EQ(saved("RemoteOnOff"), "0");
    EXPECT_FALSE(QFileInfo::exists(modINI::OpenIniPath() + ".too-large"));
    set(c.field, QString());
    p->TimerSave_Timer();
    frmCPBoard::unload();
  }
}

// A settings file of an earlier version that holds texts longer than the fields keep: the match
// comes back with each text cut to its field, and the operator is told which ones.
TEST_F(LongTextTest, TextsLongerThanTheFieldsFromAnEarlierFileAreCutAndNamed) {
  writeIni("kx_open.ini", "[BOARD]\nPassword=4711\nMatch Live=1\nExact Texts=1\nHome Score=2\nGuest Score=1\nClock=23:10\n"
                          "Home=" + QString(5000, 'N') + "\nGuest=Rovers\nExtra1=" + QString(1000, 'e') +
                          "\nHome Scorer=" + QString(3000, 'h') + "\nGuest Short Name=" + QString(100, 's') + "\n");
  frmCPBoard* p = panel();
  p->TellRestored();
  EXPECT_EQ(get(MatchState::HomeName), QString(TextLimits::TeamName, 'N'));
  EXPECT_EQ(get(MatchState::Line1), QString(TextLimits::FreeLine, 'e'));
  EXPECT_EQ(get(MatchState::HomeEvents), QString(TextLimits::EventHistory, 'h'));
  EXPECT_EQ(get(MatchState::GuestShortName), QString(TextLimits::ShortName, 's'));
  EXPECT_EQ(get(MatchState::GuestName), "Rovers");
  EXPECT_EQ(get(MatchState::HomeScore), "2");
  EXPECT_EQ(get(MatchState::Clock), "23:10");
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  for (const char* key : {"Home, ", "Extra1", "Home Scorer", "Guest Short Name", "2 - 1"})
    EXPECT_TRUE(told.contains(key)) << key << " in " << told.toStdString();
  EXPECT_FALSE(told.contains("Guest,"));
}

// The shoot-out's file of an earlier version holds texts longer than the fields keep: when the
// shoot-out ends, the names and histories come back cut to their fields, and the operator is told
// which ones once the handler is done (the phone's click that ends it waits for no message).
TEST_F(LongTextTest, ShootOutTextsLongerThanTheFieldsAreCutAndNamedWhenItEnds) {
  frmCPBoard* p = panel();
  set(MatchState::HomeName, "Lions");
  p->zCommand_Click(4);
  ASSERT_EQ(get(MatchState::HomeName), "");
  writeIni("kx_penalty.ini", "[PEN]\nExact Texts=1\nHome=" + QString(1000, 'N') + "\nGuest=Rovers\nEventsHome=" +
                                 QString(3000, 'h') + "\nEventsGuest=\n");
  Notice::clearTold();
  p->BoardClick(20);  // the phone's "first_half"
  EXPECT_TRUE(Notice::told().isEmpty());
  EXPECT_EQ(get(MatchState::HomeName), QString(TextLimits::TeamName, 'N'));
  EXPECT_EQ(get(MatchState::HomeEvents), QString(TextLimits::EventHistory, 'h'));
  EXPECT_EQ(get(MatchState::GuestName), "Rovers");
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 5000));
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  for (const char* key : {"[PEN] Home", "[PEN] EventsHome"})
    EXPECT_TRUE(told.contains(key)) << key << " in " << told.toStdString();
  EXPECT_FALSE(told.contains("[PEN] Guest")) << told.toStdString();
}

// A field at its bound takes no further shoot-out mark or event marker, rather than a half of
// one or the loss of its last line: it says so and keeps what it held.
TEST_F(LongTextTest, AFullFieldTakesNoHalfMarkAndLosesNoLine) {
  frmCPBoard* p = panel();
  p->zCommand_Click(4);
  const QString marks = QString(TextLimits::TeamName - 6, 'n') + " [O]";
  set(MatchState::HomeName, marks);
  TextLimits::clearLastNote();
  p->ai_penalty_Click(1);
  EXPECT_EQ(get(MatchState::HomeName), marks);
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
  p->zCommand_Click(0);

  const QString history = QString(TextLimits::EventHistory - 10, 'h') + "\r\nLast 90'";
  set(MatchState::GuestEvents, history);
  TextLimits::clearLastNote();
  p->ai_event_Click(7);
  EXPECT_EQ(get(MatchState::GuestEvents), history);
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
}

// A side takes 15 shoot-out marks, the most the board shows whole: a 16th is refused and the
// operator told; the name keeps its marks, and the other side still takes its own.
TEST_F(LongTextTest, ASideTakesAtMostFifteenShootOutMarks) {
  frmCPBoard* p = panel();
  p->zCommand_Click(4);
  for (int i = 0; i < 15; ++i) p->ai_penalty_Click(i % 2);
  const QString fifteen = get(MatchState::HomeName);
  EXPECT_EQ(MatchState::PenaltyMarks(fifteen), 15);
  EXPECT_TRUE(fifteen.endsWith(" [O]"));
  TextLimits::clearLastNote();
  for (int index : {0, 1}) p->ai_penalty_Click(index);
  EXPECT_EQ(get(MatchState::HomeName).toStdString(), fifteen.toStdString());
  EXPECT_TRUE(TextLimits::lastNote().contains("15")) << TextLimits::lastNote().toStdString();
  p->ai_penalty_Click(3);
  EXPECT_EQ(get(MatchState::GuestName), " [X]");
  p->zCommand_Click(0);
}

// A clock field never takes a text that is no clock: a letter typed into it is refused (the
// field says so), the board and the save never see a clock half typed, a clock left half typed
// shows the clock again, and the clock the board showed is the one that comes back.
TEST_F(LongTextTest, TheClockFieldNeverTakesATextThatIsNoClock) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(showInActiveWindow(p));
  FlatTextBox* clock = p->txt_team[frmCPBoard::kClock];
  set(MatchState::Clock, "10:33");
  set(MatchState::Clock, "1O:33");  // a writer's no-clock is refused too
  EXPECT_EQ(get(MatchState::Clock), "10:33");
  QStringList shown, held;
  QObject::connect(clock, &FlatTextBox::Change, [&] {
    held << clock->Text();
    frmBoard::get().TimerBoard_Timer();
    shown << doc.last.value("text_chronometer");
  });
  clock->setFocus();
  ASSERT_TRUE(clock->hasFocus());
  clock->selectAll();
  TextLimits::clearLastNote();
  QTest::keyClicks(clock, "1O");
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock"), "10:33") << "the clock being typed is not saved";
  QTest::keyClicks(clock, ":33");
  QTest::keyClick(clock, Qt::Key_Return);
  for (const QString& text : held + shown) EXPECT_FALSE(text.contains('O')) << text.toStdString();
  // What is typed reaches the board once the operator commits it with Enter.
  EXPECT_EQ(shown, (QStringList{"10:33", "10:33", "10:33", "10:33"}));
  frmBoard::get().TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_chronometer"), "1:33");

  // Half typed and left: the field shows the clock again.
  clock->selectAll();
  QTest::keyClicks(clock, "4");
  p->pWork->setFocus();
  ASSERT_FALSE(clock->hasFocus());
  EXPECT_EQ(clock->Text(), "1:33");
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock"), "1:33");

  p = crashAndStartAgain();
  p->PlayPauseStop("play");
  Clock::advanceMs(2000);
  p->TimerCounter_Timer();
  EXPECT_EQ(get(MatchState::Clock), "01:35");
}

// A key the clock field refuses leaves the clock selected as it was: the keys after it replace
// the whole clock, as the operator meant, on the board and in the file (not "1010:00").
TEST_F(LongTextTest, AKeyTheClockRefusesKeepsTheClockSelected) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(showInActiveWindow(p));
  FlatTextBox* clock = p->txt_team[frmCPBoard::kClock];
  const struct { const char* clock; const char* typed; const char* becomes; } cases[] = {
      {"10:00", "-1:00", "1:00"},
      {"1:34", "+5:00", "5:00"},
      {"45:00", "x-2:1x5", "2:15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    set(MatchState::Clock, c.clock);
    clock->setFocus();
    ASSERT_TRUE(clock->hasFocus());
    clock->selectAll();
    QTest::keyClicks(clock, c.typed);
    EXPECT_EQ(clock->Text(), c.becomes);
    QTest::keyClick(clock, Qt::Key_Return);
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last.value("text_chronometer"), c.becomes);
    p->TimerSave_Timer();
    EXPECT_EQ(saved("Clock"), c.becomes);
  }
  // A paste the clock refuses keeps the selection too, and so does a letter an input method
  // composes (a dead key and a vowel).
  set(MatchState::Clock, "12:00");
  clock->selectAll();
  QApplication::clipboard()->setText("+3");
  clock->paste();
  QTest::keyClicks(clock, "7:30");
  EXPECT_EQ(clock->Text(), "7:30");
  clock->selectAll();
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("\u00E9"));
  QApplication::sendEvent(clock, &composed);
  QTest::keyClicks(clock, "8:15");
  EXPECT_EQ(clock->Text(), "8:15");
  QTest::keyClick(clock, Qt::Key_Return);
  frmBoard::get().TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_chronometer"), "8:15");
}

// The operator types a clock while the chronometer runs, its ticks coming at any moment between
// the keys (after the click into the field, after the selection, between two digits): the field
// keeps what is typed, the board goes on with the running clock meanwhile, and once the operator
// commits it (Enter, or a click elsewhere) the board, the save and the next tick all go on from
// exactly the clock typed. A tick that rewrote the selected "30:03" as "30:04" put the caret at
// its start, and a "3" typed made "330:04", which went on air at once as 45:00.
TEST_F(LongTextTest, AClockTypedWhileItRunsIsTheClockTypedWhenTheTicksCome) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(showInActiveWindow(p));
  FlatTextBox* clock = p->txt_team[frmCPBoard::kClock];
  // A seed drawn afresh each run; KX_CLOCK_SEED repeats one that a failure names.
  const quint32 seed = qEnvironmentVariableIsSet("KX_CLOCK_SEED") ? qEnvironmentVariable("KX_CLOCK_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (KX_CLOCK_SEED repeats it)");
  QRandomGenerator random(seed);
  qint64 runMs = 0;  // time since the clock last went on from a value
  const auto ticks = [&](int most) {
    for (int n = static_cast<int>(random.bounded(most + 1)); n > 0; --n) {
      Clock::advanceMs(300);
      runMs += 300;
      p->TimerCounter_Timer();
    }
  };
  const auto clockAfter = [](const QString& from, qint64 ms) {
    const QStringList parts = from.split(':');
    const qint64 s = parts[0].toLongLong() * 60 + parts[1].toLongLong() + ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
  };
  p->PlayPauseStop("play");
  set(MatchState::Clock, "30:03");
  runMs = 0;
  QString onAir = "30:03";
  const char* const typed[] = {"30:04", "12:40", "44:10", "07:59", "3", "31:3", "00:00", "25:00", "38:21", "9"};
  for (int round = 0; round < 20; ++round) {
    const QString text = typed[random.bounded(static_cast<int>(std::size(typed)))];
    const bool whole = text.contains(':') && text.size() >= 4 && text.section(':', 1).size() == 2;
    const bool byEnter = random.bounded(2) == 0;
    SCOPED_TRACE(QString("round %1: \"%2\" %3").arg(round).arg(text, byEnter ? "Enter" : "a click elsewhere").toStdString());
    ticks(3);
    QTest::mouseClick(clock->viewport(), Qt::LeftButton);
    ticks(3);
    QTest::keyClick(clock, Qt::Key_A, Qt::ControlModifier);
    ticks(3);
    EXPECT_EQ(clock->textCursor().selectedText(), clock->Text()) << "the selection stays";
    for (int i = 0; i < text.size(); ++i) {
      QTest::keyClick(clock, text[i].toLatin1());
      EXPECT_EQ(clock->Text(), text.left(i + 1)) << "the field keeps what is typed";
      ticks(2);
    }
    // Typed, not yet committed: the board still shows the running clock.
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last.value("text_chronometer"), clockAfter(onAir, runMs));
    if (byEnter) QTest::keyClick(clock, Qt::Key_Return);
    else p->pWork->setFocus();
    if (whole) {
      onAir = text;
      runMs = 0;
    }
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last.value("text_chronometer"), clockAfter(onAir, runMs));
    p->TimerSave_Timer();
    EXPECT_EQ(saved("Clock"), clockAfter(onAir, runMs));
    ticks(4);
    frmBoard::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last.value("text_chronometer"), clockAfter(onAir, runMs));
    p->pWork->setFocus();
    EXPECT_EQ(clock->Text(), clockAfter(onAir, runMs)) << "left, the field shows the clock again";
  }
  p->TimerSave_Timer();
  EXPECT_EQ(saved("Clock"), clockAfter(onAir, runMs));
}

// The clock chosen by the keyboard alone (the field reached by Tab, the clock selected with
// Ctrl+A, no click into it), and the operator's window losing the keyboard a while (another
// program brought to the front): the ticks that come meanwhile leave the selected clock as it
// stands, and the keys typed once the window is back replace the whole clock, as the operator
// meant (a tick that rewrote the field dropped the selection, and "12:40" went in beside the
// running clock).
TEST_F(LongTextTest, AClockSelectedByTheKeyboardStaysSelectedWhileTheWindowIsAway) {
  frmCPBoard* p = panel();
  ASSERT_TRUE(showInActiveWindow(p));
  FlatTextBox* clock = p->txt_team[frmCPBoard::kClock];
  p->PlayPauseStop("play");
  set(MatchState::Clock, "30:03");
  clock->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(clock->hasFocus());
  QTest::keyClick(clock, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(clock->textCursor().selectedText(), "30:03");
  QWidget other;
  other.resize(200, 100);
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(clock->hasFocus());
  for (int i = 0; i < 4; ++i) {
    Clock::advanceMs(300);
    p->TimerCounter_Timer();
  }
  EXPECT_EQ(clock->Text(), "30:03") << "the field changed under the operator's selection";
  EXPECT_EQ(clock->textCursor().selectedText(), "30:03");
  other.hide();
  QApplication::setActiveWindow(MDIMain::get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMain::get()));
  ASSERT_TRUE(clock->hasFocus());
  QTest::keyClicks(clock, "12:40");
  EXPECT_EQ(clock->Text(), "12:40");
  QTest::keyClick(clock, Qt::Key_Return);
  EXPECT_EQ(get(MatchState::Clock), "12:40");
  frmBoard::get().TimerBoard_Timer();
  EXPECT_EQ(doc.last.value("text_chronometer"), "12:40");
}

// A name cut at its field's bound keeps each character as the reader sees it whole or leaves it
// out, whichever way it came: pasted on the panel, sent by the phone's command, or read from a
// settings file that holds it longer. The board shows what the field kept and the file holds
// it: no lone half of a flag, no part of a family, no letter without all its marks, no half of
// a conjunct, no first jamo of a syllable.
TEST_F(LongTextTest, ACutLeavesNoPartOfACharacterOnTheBoardOrInTheFile) {
  modMain::RemotePin = QStringLiteral("804179");
  const int max = TextLimits::TeamName;
  const auto a = [](int n) { return QString(n, QLatin1Char('A')); };
  const struct { const char* what; QString text, kept; } texts[] = {
      {"a flag", a(max - 2) + QString::fromUtf8("\U0001F1E9\U0001F1EA"), a(max - 2)},
      {"a family", a(max - 5) + QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"), a(max - 5)},
      {"e and five marks", a(max - 3) + QString::fromUtf8("e\u0301\u0302\u0303\u0304\u0305"), a(max - 3)},
      {"a conjunct", a(max - 1) + QString::fromUtf8("\u0915\u094D\u0937"), a(max - 1)},
      {"a syllable of jamo", a(max - 1) + QString::fromUtf8("\u1112\u1161\u11AB"), a(max - 1)},
  };
  const struct { const char* way; std::function<frmCPBoard*(frmCPBoard*, const QString&)> enter; } ways[] = {
      {"pasted", [this](frmCPBoard* p, const QString& text) {
         paste(p->txt_team[frmCPBoard::kHomeName], text);
         return p;
       }},
      {"from the phone", [](frmCPBoard* p, const QString& text) {
         remote::CommandInterface phone;
         const QString reply = phone.ParseGet("pin=804179&cmd=set_home_team&value=" + QUrl::toPercentEncoding(text));
         EXPECT_TRUE(reply.endsWith(QStringLiteral("<html>!set_home_team<br>?CUT TO %1 CHARACTERS</html>").arg(TextLimits::TeamName)))
             << reply.toStdString();
         return p;
       }},
      {"read from the file", [this](frmCPBoard*, const QString& text) {
         frmCPBoard::unload();
         writeIni("kx_open.ini", "[BOARD]\nPassword=804179\nMatch Live=1\nExact Texts=1\nHome=" + text + "\nGuest=Rovers\n");
         frmCPBoard* p = panel();
         p->TellRestored();
         return p;
       }},
  };
  for (const auto& way : ways) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::string(t.what) + ", " + way.way);
      frmCPBoard* p = panel();
      p->ShowPanel();
      set(MatchState::HomeName, "-");
      p = way.enter(p, t.text);
      EXPECT_EQ(get(MatchState::HomeName), t.kept);
      frmBoard::get().TimerBoard_Timer();
      EXPECT_EQ(doc.last.value("text_team_home"), t.kept);
      p->TimerSave_Timer();
      EXPECT_EQ(saved("Home"), t.kept);
    }
  }
}

}  // namespace
