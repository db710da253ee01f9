// The referee list: the officials kept in TBL_REFEREE, in list order, edited in the grid.
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "boards/pages/TeamListPages.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IInfo.h"
#include "info/frmCP_I_Referee.h"
#include "platform/FlatEdit.h"
#include "platform/FlexGrid.h"
#include "InfoFixture.h"
#include "support/GridEditing.h"
#include "support/WaitUntil.h"

class RefereeListTest : public InfoPanelTest {
 protected:
  void unloadPanels() override { frmCP_I_Referee::unload(); }

  static frmCP_I_Referee* open() {
    subsystem::get<IInfo>().StartRefereeList("0", {"REFEREES"}, 1);
    return frmCP_I_Referee::get();
  }
  static QStringList stored() { return column("SELECT team FROM TBL_REFEREE ORDER BY id", "team"); }
  static QStringList names(const frmCP_I_Referee* f) {
    QStringList out;
    for (int r = 1; r < f->fg->Rows(); ++r) out << f->fg->TextMatrix(r, frmCP_I_Referee::colName);
    return out;
  }
  static void fill(frmCP_I_Referee* f, const QStringList& rows) {
    f->fg->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) f->fg->setTextMatrix(r + 1, frmCP_I_Referee::colName, rows[r]);
  }
};

TEST_F(RefereeListTest, AnEmptyTableLoadsAsOneEmptyRowAndSavesAsEmpty) {
  frmCP_I_Referee* f = open();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->lTitle->text(), "REFEREES");
  EXPECT_EQ(f->fg->TextMatrix(0, 1), "Referee Name");
  EXPECT_EQ(names(f), QStringList{""});
  EXPECT_TRUE(f->SaveGrid());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "Referee List Saved !");
  EXPECT_EQ(Notice::toldTitles()[0], "/* Succes */");
  EXPECT_TRUE(stored().isEmpty());
}

// Blank rows and rows of spaces are left out, spaces around a name stay, grid order is list
// order, and the list comes back in that order (the first is the referee) however the ids lie.
TEST_F(RefereeListTest, ListRoundTripsInGridOrder) {
  frmCP_I_Referee* f = open();
  fill(f, {"Anna Ref", "", "  Side One ", "   ", "Fourth"});
  ASSERT_TRUE(f->SaveGrid());
  EXPECT_EQ(stored(), (QStringList{"Anna Ref", "  Side One ", "Fourth"}));

  // A row dragged to the top becomes the referee.
  ASSERT_TRUE(f->fg->DragRowTo(5, 1));
  ASSERT_TRUE(f->SaveGrid());
  EXPECT_EQ(stored(), (QStringList{"Fourth", "Anna Ref", "  Side One "}));

  frmCP_I_Referee::unload();
  f = open();
  EXPECT_EQ(names(f), (QStringList{"Fourth", "Anna Ref", "  Side One "}));
  EXPECT_FALSE(f->fg->TextMatrix(1, frmCP_I_Referee::colId).isEmpty());
}

// Rows stored out of id order (a table rewritten by hand) are read by id.
TEST_F(RefereeListTest, TheListIsReadInIdOrderOnThePanelAndThePage) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (id, team) VALUES (9, 'Assistant <b>Two</b>'), (2, 'Main Ref'), "
                          "(5, 'Assistant One')"));
  frmCP_I_Referee* f = open();
  EXPECT_EQ(names(f), (QStringList{"Main Ref", "Assistant One", "Assistant <b>Two</b>"}));
  bool ok = false;
  const QString list = modHTML::BuildRefereeList(&ok);
  ASSERT_TRUE(ok);
  const qsizetype ref = list.indexOf("<div class=\"referee\">Main Ref</div>");
  const qsizetype one = list.indexOf("<div class=\"assistant\">Assistant One</div>");
  EXPECT_GE(ref, 0) << list.toStdString();
  EXPECT_GT(one, ref);
  // A typed name is text on the page, never markup.
  EXPECT_TRUE(list.contains("Assistant &lt;b&gt;Two&lt;/b&gt;")) << list.toStdString();
}

TEST_F(RefereeListTest, ASaveThatFailsHalfWayKeepsTheOldList) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Old Ref'), ('Old Side')"));
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_REFEREE WHEN NEW.team='Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'row refused'); END"));
  frmCP_I_Referee* f = open();
  fill(f, {"New Ref", "Refused", "New Side"});
  EXPECT_FALSE(f->SaveGrid());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
  // The database's refusal in the program's words, not the database's own.
  EXPECT_TRUE(Notice::told()[0].contains("could not carry out this step")) << Notice::told()[0].toStdString();
  EXPECT_FALSE(Notice::told()[0].contains("row refused")) << Notice::told()[0].toStdString();
  EXPECT_EQ(stored(), (QStringList{"Old Ref", "Old Side"}));
  EXPECT_EQ(names(f), (QStringList{"New Ref", "Refused", "New Side"}));
}

TEST_F(RefereeListTest, AddRowOnlyAfterAFilledLastRow) {
  frmCP_I_Referee* f = open();
  struct Case {
    QStringList rows;
    int rowsAfter;
  } cases[] = {{{""}, 2}, {{"A", ""}, 3}, {{"A"}, 3}, {{" "}, 3}, {{}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.join('|').toStdString());
    fill(f, c.rows);
    f->zCmd_Click(3);
    EXPECT_EQ(f->fg->Rows(), c.rowsAfter);
  }
}

TEST_F(RefereeListTest, DeleteRowAndDeleteKeyAskForNamedRows) {
  frmCP_I_Referee* f = open();
  fill(f, {"Keep", "", "Gone"});
  // An empty row goes without a question.
  f->fg->setCurrentCell(2, 1);
  f->zCmd_Click(0);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(names(f), (QStringList{"Keep", "Gone"}));
  // Answered No, a named row stays; answered Yes it goes.
  f->fg->setCurrentCell(2, 1);
  dialogs.answerMsgBox(Dialogs::vbNo);
  f->zCmd_Click(0);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Gone [Please Confirm Delete] ?");
  EXPECT_EQ(dialogs.asked()[0].buttons & Dialogs::vbDefaultButton2, Dialogs::vbDefaultButton2);
  EXPECT_EQ(names(f), (QStringList{"Keep", "Gone"}));
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->zCmd_Click(0);
  EXPECT_EQ(names(f), QStringList{"Keep"});
  // The Delete key empties the name; the row stays and the save skips it.
  f->fg->setCurrentCell(1, 1);
  dialogs.clearAsked();
  dialogs.answerMsgBox(Dialogs::vbYes);
  f->fg_KeyDown(46);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Keep [Please Confirm Delete] !");
  EXPECT_EQ(names(f), QStringList{""});
  // With no row left under the head, the commands leave the head row alone.
  f->fg->setRows(1);
  f->zCmd_Click(0);
  f->fg_KeyDown(46);
  EXPECT_EQ(f->fg->Rows(), 1);
  EXPECT_EQ(f->fg->TextMatrix(0, 1), "Referee Name");
}

TEST_F(RefereeListTest, DeleteAllWantsATypedYesAndEmptiesTheTableAtOnce) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Ref'), ('Side')"));
  frmCP_I_Referee* f = open();
  for (const char* typed : {"NO", "YES"}) {
    SCOPED_TRACE(typed);
    const QString answer = typed;
    QString message;
    QTimer::singleShot(0, [&] {
      frmGuard* g = frmGuard::get();
      message = g->L->text();
      g->txtInput->setText(answer);
      g->zCmdYes_Click();
      if (frmGuard::isLoaded() && g->isVisible()) g->zCmdNo_Click();
    });
    f->zCmd_Click(1);
    EXPECT_TRUE(message.startsWith("All Referee List Will Be Deleted !")) << message.toStdString();
    if (answer == "NO") EXPECT_EQ(stored().size(), 2);
  }
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(names(f), QStringList{""});
}

TEST_F(RefereeListTest, ClosingDropsUnsavedEdits) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Saved Ref')"));
  frmCP_I_Referee* f = open();
  fill(f, {"Unsaved"});
  QTest::mouseClick(f->lTitle, Qt::LeftButton);
  EXPECT_FALSE(frmCP_I_Referee::isLoaded());
  f = open();
  EXPECT_EQ(names(f), QStringList{"Saved Ref"});
  QTest::keyClick(f->fg, Qt::Key_Escape);
  EXPECT_FALSE(frmCP_I_Referee::isLoaded());
  EXPECT_EQ(stored(), QStringList{"Saved Ref"});
}

// Esc while a name is being typed closes the list with the one key; the name typed is not kept.
TEST_F(RefereeListTest, EscWhileANameIsTypedClosesTheListAtOnce) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_REFEREE (team) VALUES ('Saved Ref')"));
  frmCP_I_Referee* f = open();
  QLineEdit* editor = gridEditing::typeIntoFirstEditableCell(f->fg, "Typed");
  ASSERT_NE(editor, nullptr);
  gridEditing::pressEsc(editor);
  EXPECT_FALSE(frmCP_I_Referee::isLoaded());
  EXPECT_EQ(stored(), QStringList{"Saved Ref"});
}

// The operator's scroll makes the first row wholly in view current; a click on a row the head half
// covers makes that row current, and the scroll that brings it into view leaves it so.
TEST_F(RefereeListTest, AScrollMakesTheFirstRowInViewCurrentAndAClickedRowStays) {
  frmCP_I_Referee* f = open();
  QStringList rows;
  for (int i = 1; i <= 40; ++i) rows << QString("Referee %1").arg(i);
  fill(f, rows);
  f->resize(600, 420);
  FlexGrid* g = f->fg;
  const int head = g->rowHeight(0);
  const auto firstWhole = [&] { return gridEditing::firstRowWhollyInView(g); };
  const auto clickRowAt = [&](int y) { gridEditing::clickRowAt(g, frmCP_I_Referee::colName, y); };
  g->setTopRow(13);
  clickRowAt(g->rowViewportPosition(15) + 5);
  ASSERT_EQ(g->Row(), 15);
  const int before = g->verticalScrollBar()->value();
  gridEditing::wheelOneNotchDown(g);
  ASSERT_GT(g->verticalScrollBar()->value(), before) << "the wheel scrolls down";
  EXPECT_EQ(g->Row(), firstWhole());
  EXPECT_GT(g->Row(), 15);

  // Scrolled by half a row: the row under the head is half in view.
  g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + g->rowHeight(1) / 2);
  EXPECT_EQ(g->Row(), firstWhole());
  const int halfHidden = g->rowAt(head - 1);
  ASSERT_GE(halfHidden, 1);
  ASSERT_GT(g->rowViewportPosition(halfHidden) + g->rowHeight(halfHidden), head) << "part of it shows below the head";
  clickRowAt(head + 3);
  EXPECT_EQ(g->Row(), halfHidden);
  ASSERT_TRUE(waitUntil([&] { return g->rowViewportPosition(halfHidden) >= head; })) << "it is brought into view";
  EXPECT_EQ(g->Row(), halfHidden);

  // So does a row half in view at the foot: the list scrolls it up into view, and it stays current.
  f->resize(600, 420 + g->rowHeight(1) / 2);
  const int foot = g->viewport()->height();
  const int halfAtFoot = g->rowAt(foot - 1);
  ASSERT_GE(halfAtFoot, 1);
  ASSERT_GT(g->rowViewportPosition(halfAtFoot) + g->rowHeight(halfAtFoot), foot) << "part of it is below the foot";
  clickRowAt(foot - 3);
  EXPECT_EQ(g->Row(), halfAtFoot);
  ASSERT_TRUE(waitUntil([&] { return g->rowViewportPosition(halfAtFoot) + g->rowHeight(halfAtFoot) <= foot; }))
      << "it is brought into view";
  EXPECT_EQ(g->Row(), halfAtFoot);

  // Down from the last row wholly in view: the next row is current, and the list scrolls it into view.
  g->setTopRow(1);
  int last = firstWhole();
  while (last + 1 < g->Rows() && g->rowViewportPosition(last + 1) + g->rowHeight(last + 1) <= foot) ++last;
  ASSERT_LT(last + 1, g->Rows());
  clickRowAt(g->rowViewportPosition(last) + 5);
  ASSERT_EQ(g->Row(), last);
  QTest::keyClick(g, Qt::Key_Down);
  ASSERT_TRUE(waitUntil([&] { return g->rowViewportPosition(last + 1) + g->rowHeight(last + 1) <= foot; }))
      << "it is brought into view";
  EXPECT_EQ(g->Row(), last + 1);
}
