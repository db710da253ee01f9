#include <QLabel>
#include <QTest>

#include "controls/DialogHost.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "DialogFixture.h"
#include "platform/FlatEdit.h"
#include "platform/TextLimits.h"
#include "support/ShownAsWritten.h"

class frmGuardTest : public DialogTest {};

TEST_F(frmGuardTest, TypedYesRule) {
  struct Case {
    bool bYes;
    QString typed;  // empty: leave the box as it opened
    bool closes;
    bool answer;
  };
  const Case cases[] = {
      {true, "", false, false},        // still "NO": YES does nothing
      {true, " yes ", true, true},     // spaces trimmed, case ignored
      {true, "YES", true, true},
      {true, "Y E S", false, false},
      {true, "YES!", false, false},
      {true, "YES\t", false, false},   // only spaces are trimmed
      {false, "", true, true},         // no typed confirmation asked: YES is YES
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    bool stillOpen = false;
    whileModal<frmGuard>(
        [&c](frmGuard* f) {
          EXPECT_EQ(f->txtInput->isVisible(), c.bYes);
          if (c.bYes) {
            EXPECT_EQ(f->txtInput->text(), "NO");
            EXPECT_EQ(f->txtInput->selectedText(), "NO");  // typing replaces it
            EXPECT_EQ(f->focusWidget(), f->txtInput);
          }
          if (!c.typed.isEmpty()) f->txtInput->setText(c.typed);
          f->zCmdYes_Click();
        },
        &stillOpen);
    frmGuard::ShowForm("Write YES to confirm.\nDelete the whole list?", 210, 16777215, 1, c.bYes);
    EXPECT_EQ(!stillOpen, c.closes);
    EXPECT_EQ(modMain::GuardAnswer, c.answer);
    EXPECT_FALSE(frmGuard::isLoaded());  // unloaded between questions
  }
}

TEST_F(frmGuardTest, StaleYesNeverCarriesOver) {
  modMain::GuardAnswer = true;  // left by an earlier question
  whileModal<frmGuard>([](frmGuard* f) { f->close(); });  // closed by something other than its buttons
  frmGuard::ShowForm("Reset the board?", 210, 16777215, 1, false);
  EXPECT_FALSE(modMain::GuardAnswer);

  modMain::GuardAnswer = true;
  whileModal<frmGuard>([](frmGuard* f) { f->zCmdNo_Click(); });
  frmGuard::ShowForm("Reset the board?", 210, 16777215, 1, false);
  EXPECT_FALSE(modMain::GuardAnswer);
}

TEST_F(frmGuardTest, OkOnlyAndCaptionsFromTheLanguageTable) {
  for (int iType : {0, 2}) {
    bool stillOpen = true;
    whileModal<frmGuard>(
        [](frmGuard* f) {
          EXPECT_FALSE(f->zCmdYes->isVisible());
          EXPECT_FALSE(f->zCmdNo->isVisible());
          EXPECT_TRUE(f->zCmdOk->isVisible());
          EXPECT_EQ(f->zCmdOk->Text(), "OK");
          EXPECT_EQ(f->lTitle->text(), "Please Confirm");
          EXPECT_EQ(f->L->text(), "Done.");
          f->zCmdOk_Click();
        },
        &stillOpen);
    frmGuard::ShowForm("Done.", 210, 255, iType, false);
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(modMain::GuardAnswer);
  }

  // A language without rows leaves the captions blank; the buttons still answer.
  modMain::LangCode = "XX";
  whileModal<frmGuard>([](frmGuard* f) {
    EXPECT_EQ(f->zCmdYes->Text(), "");
    EXPECT_EQ(f->lTitle->text(), "");
    f->zCmdYes_Click();
  });
  frmGuard::ShowForm("End?", 210, 16777215, 1, false);
  EXPECT_TRUE(modMain::GuardAnswer);
}

TEST_F(frmGuardTest, KeysDoNothingAndTheDialogCoversThePanelArea) {
  QWidget main;
  main.setGeometry(100, 80, 555, 444);
  DialogHost::setMainWindow(&main, [] { return QRect(100, 150, 555, 330); });
  bool stillOpen = false;
  whileModal<frmGuard>(
      [](frmGuard* f) {
        EXPECT_EQ(f->geometry(), QRect(100, 150, 555, 330));
        EXPECT_EQ(f->pWork->pos(), QPoint((555 - 500) / 2, (330 - 193) / 2 + 8));
        EXPECT_EQ(f->lTitle->width(), 555);
        QTest::keyClick(f, Qt::Key_Escape);
        QTest::keyClick(f, Qt::Key_Return);
        QTest::keyClick(f->txtInput, Qt::Key_Return);
        // A click into the box selects all of it again, so typing replaces it.
        f->txtInput->setText("maybe");
        f->txtInput->deselect();
        QTest::mouseClick(f->txtInput, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        EXPECT_EQ(f->txtInput->selectedText(), "maybe");
      },
      &stillOpen);
  frmGuard::ShowForm("Application will be closed !", 210, 16777215, 1, true);
  DialogHost::setMainWindow(nullptr, nullptr);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(modMain::GuardAnswer);
}

TEST_F(frmGuardTest, ExtraPlayerShowsFixedEnglishCaptions) {
  modMain::LangCode = "XX";  // no rows: only the fixed captions can fill the buttons
  DialogHost::setFixedCaptions(true);
  whileModal<frmGuard>([](frmGuard* f) {
    EXPECT_EQ(f->zCmdYes->Text(), "YES");
    EXPECT_EQ(f->zCmdNo->Text(), "NO");
    EXPECT_EQ(f->zCmdOk->Text(), "OK");
    EXPECT_EQ(f->lTitle->text(), "Please Confirm");
    f->zCmdYes_Click();
  });
  frmGuard::ShowForm("Application will be closed !", 210, 16777215, 1, false);
  DialogHost::setFixedCaptions(false);
  EXPECT_TRUE(modMain::GuardAnswer);
}

// What goes is named as the operator typed it: a name with markup is not drawn as formatting,
// neither in the question nor on a flat button.
TEST_F(frmGuardTest, NamesWithMarkupAreShownAsWritten) {
  const QString name = "<b>Final</b> & <i>Cup</i> &lt;2&gt;";
  whileModal<frmGuard>([&name](frmGuard* f) {
    EXPECT_EQ(f->L->text(), name + "\r\nWill be deleted !");
    EXPECT_TRUE(shownAsWritten(f->L));
    f->zCmdYes->setText(name);
    EXPECT_TRUE(shownAsWritten(f->zCmdYes->Label()));
    f->zCmdNo_Click();
  });
  frmGuard::ShowForm(name + "\r\nWill be deleted !", 210, 16777215, 1, false);
}

// The word a typed confirmation asks for is the operator's language's: the box starts with the
// language's NO, the word the YES button shows and the Latin YES (in either case) confirm when
// typed and the button is pressed, and any other word keeps the question open and says at the
// box which word confirms. In Arabic the question asked for a Latin YES its button did not show,
// and typing نعم and pressing نعم did nothing and said nothing.
TEST_F(frmGuardTest, TheWordAskedForIsTheOperatorsLanguages) {
  for (const QString lang : {"SA", "ES", "CN"}) {
    ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
    struct Case {
      QString typed;  // "" the word the YES button shows
      bool confirms;
    };
    const Case cases[] = {{"", true}, {"YES", true}, {" yes ", true}, {"NO", false}, {"Y", false}, {"?", false}};
    for (const Case& c : cases) {
      SCOPED_TRACE((lang + " " + c.typed).toStdString());
      bool stillOpen = false;
      QString startedWith, no, note, yes;
      whileModal<frmGuard>(
          [&](frmGuard* f) {
            startedWith = f->txtInput->text();
            no = f->zCmdNo->Text();
            yes = f->zCmdYes->Text();
            f->txtInput->setFocus();
            f->txtInput->selectAll();
            // Typed as a keyboard of that script sends it: a key whose text is the letter.
            for (const QChar letter : c.typed.isEmpty() ? yes : c.typed)
              QTest::sendKeyEvent(QTest::Click, f->txtInput, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            TextLimits::clearLastNote();
            QTest::mouseClick(f->zCmdYes, Qt::LeftButton);
            note = TextLimits::lastNote();
          },
          &stillOpen);
      frmGuard::ShowForm("Delete the whole list?", 210, 16777215, 1, true);
      EXPECT_EQ(startedWith, no) << "the box starts with the language's NO";
      EXPECT_EQ(!stillOpen, c.confirms);
      EXPECT_EQ(modMain::GuardAnswer, c.confirms);
      if (c.confirms) EXPECT_TRUE(note.isEmpty()) << note.toStdString();
      else EXPECT_TRUE(note.contains(yes)) << "a wrong word says which one confirms: " << note.toStdString();
    }
  }
}
