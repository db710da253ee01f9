// The info display panel: lines with clocks, layouts, presets, and its fields on the info board.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/modINI.h"
#include "info/frmCP_I_Info.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/TextLimits.h"
#include "support/WholeCharacters.h"
#include "platform/ImageControl.h"
#include "platform/web/WebBrowser.h"
#include "InfoFixture.h"
#include "support/WaitUntil.h"

class InfoDisplayTest : public InfoPanelTest {
 protected:
  void unloadPanels() override {
    frmCP_I_Info::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    PageInputs::reset();
    Clock::useRealTime();
  }
  static frmCP_I_Info* open() {
    subsystem::get<IInfo>().StartInfoDisplay();
    return frmCP_I_Info::get();
  }
  static QString ini(const QString& key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD_INFO", key); }
  static void setIni(const QString& key, const QString& value) {
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_INFO", key, value));
  }
  // Waits until the page element holds the text, or gives what it holds at the deadline.
  static QString waitFor(platform::WebBrowser* wb, const QString& name, const QString& want) {
    QString got;
    for (int i = 0; i < 60; ++i) {
      got = wb->innerHTMLByName(name);
      if (got == want) break;
      QTest::qWait(50);
    }
    return got;
  }
};

TEST_F(InfoDisplayTest, FirstStartHasEmptyLinesTheSingleLineLayoutAndPresetOne) {
  frmCP_I_Info* f = open();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Line1Text(), "");
  EXPECT_EQ(f->InfoText(), "");
  EXPECT_EQ(f->Layout(), "ABC123");
  EXPECT_FALSE(f->fe_line[1]->isVisibleTo(f));
  EXPECT_EQ(f->preset(), 0);
  EXPECT_EQ(f->Line1Clock(), "0");
  EXPECT_TRUE(f->rb_1->Value());
}

// Stored switches: only 1 is on, line 1 wins over line 2, and unload stores 0 or 1 only.
TEST_F(InfoDisplayTest, ClockSwitchesAreOnlyZeroOrOneAndOneLineAtATime) {
  struct Case {
    const char *t0, *t1;
    int on0, on1;
  } cases[] = {{"1", "1", 1, 0}, {"0", "1", 0, 1}, {"2", "0", 0, 0}, {"abc", "", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.t0) + "/" + c.t1);
    setIni("T_0", c.t0);
    setIni("T_1", c.t1);
    frmCP_I_Info* f = open();
    EXPECT_EQ(f->clockSwitch(0), c.on0);
    EXPECT_EQ(f->clockSwitch(1), c.on1);
    frmCP_I_Info::unload();
    EXPECT_EQ(ini("T_0"), QString::number(c.on0));
    EXPECT_EQ(ini("T_1"), QString::number(c.on1));
  }
  frmCP_I_Info* f = open();
  f->ai_clock_Click(0);
  EXPECT_EQ(f->clockSwitch(0), 1);
  f->ai_clock_Click(1);
  EXPECT_EQ(f->clockSwitch(1), 1);
  EXPECT_EQ(f->clockSwitch(0), 0);
  f->ai_clock_Click(1);
  EXPECT_EQ(f->Line2Clock(), "0");
}

TEST_F(InfoDisplayTest, PresetsKeepSeveralLinesAndEditsOnlyAtShow) {
  setIni("TAG_0", "abc");
  frmCP_I_Info* f = open();
  EXPECT_EQ(f->Layout(), "abc");
  EXPECT_EQ(f->fe_line[0]->x(), 180);
  EXPECT_EQ(f->fe_line[1]->width(), 272);
  f->rb_3->setValue(true);
  f->zInfo_Click(2);
  f->fe_info->setPlainText("one\ntwo\nthree");
  EXPECT_EQ(f->InfoText(), "one\r\ntwo\r\nthree");
  f->zCmdShow_Click();
  f->fe_info->setPlainText("lost");
  f->zInfo_Click(0);
  f->zInfo_Click(2);
  EXPECT_EQ(f->fe_info->toPlainText(), "one\ntwo\nthree");
  EXPECT_EQ(f->preset(), 2);
}

// A long text pasted into the info panel's lines or its text, or kept in a line or a preset by an
// earlier version, keeps what the info board can show of it, and what is stored stays so; the
// texts of an earlier version that were cut are named once the panel is loaded.
TEST_F(InfoDisplayTest, LongTextsKeepWhatTheInfoBoardShows) {
  setIni("L_2", QString(10000, 'p'));
  setIni("L_1", QString(1000, 'l'));
  frmCP_I_Info* f = open();
  EXPECT_EQ(f->fe_info->toPlainText().size(), TextLimits::Paragraph) << "a preset of an earlier version";
  EXPECT_EQ(f->Line2Text().size(), TextLimits::FreeLine) << "a line of an earlier version";
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 5000));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("[BOARD_INFO] L_1, [BOARD_INFO] L_2")) << Notice::told()[0].toStdString();
  const QString huge(560000, 'x');
  QApplication::clipboard()->setText(huge);
  f->fe_info->selectAll();
  f->fe_info->paste();
  f->fe_line[0]->selectAll();
  f->fe_line[0]->paste();
  EXPECT_EQ(f->InfoText().size(), TextLimits::Paragraph);
  EXPECT_EQ(f->Line1Text().size(), TextLimits::FreeLine);
  f->zCmdShow_Click();
  EXPECT_EQ(ini("L_0").size(), TextLimits::FreeLine);
  EXPECT_EQ(ini("L_2").size(), TextLimits::Paragraph);
}

TEST_F(InfoDisplayTest, ALinePasteKeepsWholeCharacters) {
  frmCP_I_Info* f = open();
  for (FlatEdit* line : f->fe_line) wholeCharacters::expectPastesKeepWholeCharacters(line, TextLimits::FreeLine);
}

// End to end: each layout, the info text and the live lines reach the info board; a line with
// its clock on shows the time of day from the clock, the other line its text as typed.
TEST_F(InfoDisplayTest, FieldsReachTheInfoBoardLive) {
  db::Recordset design;
  ASSERT_TRUE(design.open("SELECT COUNT(*) AS n FROM TBL_KX_DOM"));
  if (design.field("n").toInt() == 0) GTEST_SKIP() << "no board designs shipped";
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 7, 30)));
  frmCP_I_Info* f = open();
  f->rb_3->setValue(true);
  f->fe_info->setPlainText("Welcome <b>fans</b>\nSecond line");
  // Each layout's lines in the top line: the big line first, the small line first, one line.
  struct Case {
    int view;
    const char* line1Class;
    const char* line2Class;  // "" where the layout has no second line
  } cases[] = {{0, "multi_big_text", "multi_small_text"},
               {1, "multi_small_text", "multi_big_text"},
               {2, "single_big_text", ""}};
  auto topLineClass = [](platform::WebBrowser* wb, int line) {
    return wb->evaluate(QString("var e = document.querySelector('.top_line #text_clock_%1');"
                                "return e ? e.className : '';").arg(line)).toString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    f->ai_view_Click(c.view);
    f->fe_line[0]->setText("Top & one");
    f->fe_line[1]->setText("Second");
    frmBoardHTML::unload();
    f->zCmdShow_Click();
    frmBoardHTML& board = frmBoardHTML::get();
    ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
    ASSERT_TRUE(board.wb->waitForLoaded());
    EXPECT_EQ(waitFor(board.wb, "info_text", "Welcome &lt;b&gt;fans&lt;/b&gt;<br>Second line"),
              "Welcome &lt;b&gt;fans&lt;/b&gt;<br>Second line");
    EXPECT_EQ(waitFor(board.wb, "text_clock_1", "Top &amp; one"), "Top &amp; one");
    EXPECT_EQ(topLineClass(board.wb, 1), c.line1Class);
    EXPECT_EQ(topLineClass(board.wb, 2), c.line2Class);
  }
  // Live: the clock switch of line 1 turns the line into the time of day within the tick.
  f->ai_clock_Click(0);
  frmBoardHTML& board = frmBoardHTML::get();
  EXPECT_EQ(waitFor(board.wb, "text_clock_1", "20:07"), "20:07");
  f->ai_clock_Click(0);
  f->fe_line[0]->setText("Half time");
  EXPECT_EQ(waitFor(board.wb, "text_clock_1", "Half time"), "Half time");

  const QString shots = qEnvironmentVariable("KX_SHOTS");
  if (!shots.isEmpty()) {
    MDIMain::get()->grab().save(shots + "/info_panel.png");
    board.TimerBeforeShow_Timer();
    QTest::qWait(1500);
    board.grab().save(shots + "/info_board.png");
  }
}
