// The event-text panel: sizes as typed, presets, effects, and its fields on the event-text board.
#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>

#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/modINI.h"
#include "boards/pages/CssSize.h"
#include "platform/TextLimits.h"
#include "info/frmCP_I_Events.h"
#include "platform/FlatComboBox.h"
#include "platform/Dialogs.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "platform/web/WebBrowser.h"
#include "InfoFixture.h"
#include "support/WaitUntil.h"

class EventTextTest : public InfoPanelTest {
 protected:
  // The panel, the boards and the page inputs are reached through static functions, so what one
  // test leaves in them would still be there for the next.
  void unloadPanels() override {
    frmCP_I_Events::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    PageInputs::reset();
  }
  // Opens the panel through the IInfo interface. A pointer taken here is no longer valid after
  // frmCP_I_Events::unload(), so a test that reopens the panel must take the new one.
  static frmCP_I_Events* open() {
    subsystem::get<IInfo>().StartEventText();
    return frmCP_I_Events::get();
  }
  // Reads one CSS property of #text_kick from the design of the panel's board. The tests take an
  // empty result to mean that there is no design to compare with, and skip.
  static QString design(const QString& property) {
    return modHTML::GetDesignCssValue(frmCP_I_Events::kBoard, "Event Text", "#text_kick", property);
  }
};

TEST(CssSizeTest, TypedSizesKeepTheirUnitAndNonSizesAreRefused) {
  // Outer spaces, the space before a known unit and capitals are normalized, so " 5.5 VH " is kept
  // as "5.5vh". A size with anything after it is refused whole, not cut: "5vh;color:red" does not
  // become "5vh".
  struct Case {
    const char* typed;
    const char* stored;  // "" refused
  } cases[] = {{"12", "12"}, {"5.5vh", "5.5vh"}, {" 5.5 VH ", "5.5vh"}, {"48px", "48px"}, {"120%", "120%"},
               {".5em", ".5em"}, {"abc", ""}, {"", ""}, {"5vh;color:red", ""}, {"-3px", ""}, {"5.5.5", ""},
               {"5 apples", ""}};
  for (const Case& c : cases) {
    QString why;
    EXPECT_EQ(CssSize::parse(c.typed, &why), QString(c.stored)) << c.typed;
    // A reason is given exactly when the size is refused; why is declared inside the loop, so no
    // reason is carried over from an earlier case.
    EXPECT_EQ(why.isEmpty(), QString(c.stored).size() > 0) << c.typed;
  }
}

TEST_F(EventTextTest, ASizeThatIsNoSizeIsRefusedAndTheDesignKeepsItsValue) {
  frmCP_I_Events* f = open();
  const QString before = design("font-size");
  if (before.isEmpty()) GTEST_SKIP() << "no event-text design shipped";
  f->rb_3->setValue(true);
  f->feH->setText("abc");
  EXPECT_FALSE(f->zCmdShow_Click());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("\"abc\" is no size")) << Notice::told()[0].toStdString();
  EXPECT_EQ(design("font-size"), before);
  // isLoaded() is asked first, so get() is called only for a board that is already there.
  EXPECT_FALSE(frmBoardHTML::isLoaded() && frmBoardHTML::get().isVisible());

  // The same panel accepts a proper size right after the refusal, without being reopened.
  f->feH->setText("5.5vh");
  EXPECT_TRUE(f->zCmdShow_Click());
  EXPECT_EQ(design("font-size"), "5.5vh");
  // The next opening reads the size back with its unit.
  frmCP_I_Events::unload();
  f = open();
  EXPECT_EQ(f->feH->text(), "5.5vh");
}

// A size field left empty stands for the design's value: the text is shown, nothing is refused,
// and the field shows the size the design keeps.
TEST_F(EventTextTest, AnEmptySizeFieldStandsForTheDesignsValue) {
  frmCP_I_Events* f = open();
  const QString size = design("font-size"), height = design("line-height");
  if (size.isEmpty() || height.isEmpty()) GTEST_SKIP() << "no event-text design shipped";
  f->rb_3->setValue(true);
  // One field is empty and the other holds only spaces; both count as left empty.
  f->feH->setText("");
  f->feLH->setText("  ");
  EXPECT_TRUE(f->zCmdShow_Click());
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(design("font-size"), size);
  EXPECT_EQ(design("line-height"), height);
  // The fields are compared with the sizes read before the show, so they must have been refilled
  // from the design.
  EXPECT_EQ(f->feH->text(), size);
  EXPECT_EQ(f->feLH->text(), height);
}

// A text pasted into the event text keeps what its board can show, before it is laid out.
TEST_F(EventTextTest, ALongTextKeepsWhatTheBoardShows) {
  frmCP_I_Events* f = open();
  // The text goes through the clipboard and paste() because the limit is checked here on pasting.
  // It has no line breaks, which Text() would return as two characters each, so its size can be
  // compared with the limit directly.
  QApplication::clipboard()->setText(QString(560000, 'k'));
  f->fe_txt->paste();
  EXPECT_EQ(f->Text().size(), TextLimits::Paragraph);
  // A preset kept longer by an earlier version comes cut, and is named.
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_EVENT", "E_3", QString(5000, 'e')));
  f->zInfo_Click(1);
  EXPECT_EQ(f->Text().size(), TextLimits::Paragraph);
  // The notice need not be there when the click returns, so the test waits for it. It names the
  // cut preset by its section and key in the settings file.
  ASSERT_TRUE(waitUntil([&] { return !Notice::told().isEmpty(); }, 5000));
  EXPECT_TRUE(Notice::told()[0].contains("[BOARD_EVENT] E_3")) << Notice::told()[0].toStdString();
}

TEST_F(EventTextTest, PresetsAndEffectAreStoredAtShowOnly) {
  frmCP_I_Events* f = open();
  f->rb_3->setValue(true);
  // The visitor's side is chosen so that the reopening below can show that the side is not kept,
  // while the effect is.
  f->ai_logo_Click(1);
  EXPECT_EQ(f->side(), "V");
  f->zInfo_Click(1);
  f->fe_txt->setPlainText("Line one\nLine two");
  f->cbAnimate->setCurrentIndex(f->cbAnimate->findText("Glitch"));
  f->cbAnimate_Click();
  EXPECT_TRUE(f->pGli->isVisibleTo(f));
  f->feH->setText("10");
  f->feLH->setText("12");
  ASSERT_TRUE(f->zCmdShow_Click());
  // Text typed under another preset without a show must not carry over into preset 1, which comes
  // back as it was shown, its line break as CR LF.
  f->zInfo_Click(2);
  f->fe_txt->setPlainText("lost");
  f->zInfo_Click(1);
  EXPECT_EQ(f->Text(), "Line one\r\nLine two");
  frmCP_I_Events::unload();
  f = open();
  EXPECT_EQ(f->side(), "H");  // every opening starts with home
  EXPECT_EQ(f->Animation(), "Glitch");
  EXPECT_TRUE(f->pGli->isVisibleTo(f));
}

// End to end: the text reaches the event-text page in the web engine with each effect, as text.
TEST_F(EventTextTest, EachEffectShowsTheTextOnTheBoard) {
  db::Recordset board21;
  // Without rows in the design table there is no page to build, so the test is skipped rather than
  // failed.
  ASSERT_TRUE(board21.open("SELECT COUNT(*) AS n FROM TBL_KX_DOM"));
  if (board21.field("n").toInt() == 0) GTEST_SKIP() << "no board designs shipped";
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  frmCP_I_Events* f = open();
  f->rb_3->setValue(true);
  f->feH->setText("10");
  f->feLH->setText("12");
  // Each effect's own script on the page, and no other effect's.
  const QMap<QString, QString> marks = {{"Crazy", "js/crazy.js"},
                                        {"Glitch", "js/glitch.js"},
                                        {"Textualizer", "js/textualizer.min.js"},
                                        {"Waving", "js/waving.js"}};
  for (const char* effect : {"-None-", "Crazy", "Glitch", "Textualizer", "Waving"}) {
    SCOPED_TRACE(effect);
    ASSERT_GE(f->cbAnimate->findText(effect), 0);
    f->cbAnimate->setCurrentIndex(f->cbAnimate->findText(effect));
    // The tags are part of the typed text: they must appear as characters, which the count of i
    // elements below proves by being 0.
    f->fe_txt->setPlainText("GOAL <i>fans</i>");
    // Each effect starts with a new board; otherwise the text found below could be left from the
    // page of the effect before it.
    frmBoardHTML::unload();
    ASSERT_TRUE(f->zCmdShow_Click());
    frmBoardHTML& board = frmBoardHTML::get();
    ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
    ASSERT_TRUE(board.wb->waitForLoaded());
    QString text;
    // The text may arrive after the page has loaded, so it is polled up to 60 times, 50 ms apart,
    // about 3 seconds in all. Running out of tries is not an error here; the check after the loop
    // reports it.
    for (int i = 0; i < 60; ++i) {
      text = board.wb->evaluate("return document.body.textContent.replace(/\\s+/g, ' ');").toString();
      if (text.contains("GOAL") && text.contains("fans")) break;
      QTest::qWait(50);
    }
    EXPECT_TRUE(text.contains("GOAL")) << text.toStdString();
    EXPECT_EQ(board.wb->evaluate("return document.getElementsByTagName('i').length;").toInt(), 0);
    // Scripts are counted by the end of their src. For "Glitch" js/glitch.js must be there once
    // and the other three not at all; "-None-" equals no key, so all four counts must be 0.
    for (auto m = marks.cbegin(); m != marks.cend(); ++m) {
      const int scripts =
          board.wb->evaluate(QString("return document.querySelectorAll(\"script[src$='%1']\").length;").arg(m.value()))
              .toInt();
      EXPECT_EQ(scripts, m.key() == QLatin1String(effect) ? 1 : 0) << m.key().toStdString();
    }
  }
  // Pictures are saved only when KX_SHOTS names a folder. They show the last effect of the loop,
  // and the timer's handler is called directly before the board is grabbed.
  const QString shots = qEnvironmentVariable("KX_SHOTS");
  if (!shots.isEmpty()) {
    MDIMain::get()->grab().save(shots + "/event_panel.png");
    frmBoardHTML& board = frmBoardHTML::get();
    board.TimerBeforeShow_Timer();
    QTest::qWait(1500);
    board.grab().save(shots + "/event_board.png");
  }
}

// The side is chosen by its logo: the chosen one is drawn fully, the other faded.
TEST_F(EventTextTest, TheChosenSideLogoIsDrawnFullyTheOtherFaded) {
  frmCP_I_Events* f = open();
  EXPECT_EQ(f->side(), "H");
  // Home is already chosen on opening, so the visitor comes first and both clicks change the side.
  // 1 - side is the index of the other logo.
  for (int side : {1, 0}) {
    f->ai_logo_Click(side);
    EXPECT_EQ(f->side(), side == 0 ? "H" : "V");
    EXPECT_EQ(f->ai_logo[side]->Opacity(), 100);
    EXPECT_EQ(f->ai_logo[1 - side]->Opacity(), 25);
  }
}
