// The ad design editor: the segment view over the current layout, its edits and factory reset,
// and the element view over the ad scoreboard's declarations, each previewed on the ad screen.
#include <QTimer>

#include "AdPanelFixture.h"
#include "adscreen/AdDesignStore.h"
#include "adscreen/frmCP_S_DesignAd.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "platform/FlatComboBox.h"
#include "platform/FlexGrid.h"
#include "support/FakeSubsystems.h"
#include "support/StyleGridKeys.h"

namespace {

// Drives the editor form through its own handlers and checks the outcome in three places: the
// form's grids, the database tables, and the call log of the faked ad screen. Each case sets
// modMain::AdLayoutVH before ShowForm, because the layout decides which segment table the form
// reads and writes. SetUp gives every case the same four segments in all four tables, so a change
// can be traced to one table by comparing it with the others. Picking a row in the left grid (fge)
// fills the property grid (fgc), and edits are then made there.
class DesignEditorTest : public AdPanelTest {
 protected:
  void SetUp() override {
    AdPanelTest::SetUp();
    fakes.install();
    for (const char* t : {"TBL_KX_AD_H", "TBL_KX_AD_V", "TBL_KX_AD_H_", "TBL_KX_AD_V_"}) {
      ASSERT_TRUE(db::execute(QString("DELETE FROM ") + t));
      ASSERT_TRUE(db::execute(QString("INSERT INTO %1 (element, align, wh, f, line) VALUES "
                                      "('Media Player','Top','0',0,3), ('2.Banner','Left','20%',0,2), "
                                      "('Scoreboard','Top','15%',0,0), ('1.Banner','Bottom','120px',1,1)")
                                  .arg(t)));
    }
  }
  // Call this before the click that asks. The zero timer fires only when events are processed, and
  // the cases read the result as soon as the click returns, so the answer has to be queued
  // beforehand.
  static void answerGuard(bool yes) {
    QTimer::singleShot(0, [yes] { yes ? frmGuard::get()->zCmdYes_Click() : frmGuard::get()->zCmdNo_Click(); });
  }
  // Keeps the order of the calls. The log grows until a case clears it, so clear it first when the
  // exact number of previews matters.
  QStringList previews() const {
    QStringList out;
    for (const QString& call : fakes.log)
      if (call.startsWith("IAdScreen::StartBoard")) out << call;
    return out;
  }
  QStringList listed(FlexGrid* g, int col) {
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }
  FakeSubsystems fakes;
};

TEST_F(DesignEditorTest, OpensOnTheSegmentsOfTheCurrentLayoutWithAPreview) {
  // Only 1 means the H table; 0 and 2 must both lead to the V table.
  for (int vh : {1, 0, 2}) {
    SCOPED_TRACE(vh);
    modMain::AdLayoutVH = vh;
    const QString table = vh == 1 ? "TBL_KX_AD_H" : "TBL_KX_AD_V";
    // Only the expected table gets 33% while the other keeps 15%, so the size shown below tells
    // which table was read.
    ASSERT_TRUE(db::execute("UPDATE " + table + " SET wh='33%' WHERE element='Scoreboard'"));
    fakes.log.clear();
    frmCP_S_DesignAd* e = frmCP_S_DesignAd::get();
    e->ShowForm(2, static_cast<int>(modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='Ad_Scoreboard_H'").toInt()));
    EXPECT_EQ(e->fge->Tag, "Ad_Segments");
    EXPECT_EQ(listed(e->fge, 0), QStringList({"Scoreboard", "1.Banner", "2.Banner", "Media Player"}));
    EXPECT_EQ(e->fge->Row(), 0);
    EXPECT_EQ(listed(e->fgc, 0), QStringList({"Align", "Size"}));
    EXPECT_EQ(e->fgc->TextMatrix(1, 1), "33%");
    EXPECT_EQ(previews().value(0), "IAdScreen::StartBoard(Segments)");
    e->fge->setRow(1);
    // The properties depend on the segment: two for the scoreboard, three with Full for a banner,
    // none for the media player.
    EXPECT_EQ(listed(e->fgc, 0), QStringList({"Align", "Size", "Full"}));
    e->fge->setRow(3);
    EXPECT_EQ(e->fgc->Rows(), 0);
    frmCP_S_DesignAd::unload();
    // Put back so that 33% left in this table cannot hide a wrong choice of table in the next
    // pass.
    ASSERT_TRUE(db::execute("UPDATE " + table + " SET wh='15%' WHERE element='Scoreboard'"));
  }
}

TEST_F(DesignEditorTest, SegmentEditsAreStoredAndPreviewedArrowsOnlyReorder) {
  modMain::AdLayoutVH = 1;
  frmCP_S_DesignAd* e = frmCP_S_DesignAd::get();
  e->ShowForm(2, 9);
  e->fge->setRow(2);  // 2.Banner
  fakes.log.clear();
  // The text goes into the cell before the handler runs, since the handler is given only the row
  // and column.
  e->fgc->setTextMatrix(1, 1, "12%");
  e->fgc_AfterEdit(1, 1);
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "2.Banner", "wh"), "12%");
  // The other layout's table still holds the seeded 20%.
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_V", "2.Banner", "wh"), "20%");
  EXPECT_EQ(previews(), QStringList{"IAdScreen::StartBoard(Segments)"});

  // The align list writes the chosen edge; filling it by the editor writes nothing.
  e->fgc->setRow(0);
  EXPECT_TRUE(e->cbAlign->isVisibleTo(e));
  e->cbAlign->setCurrentIndex(e->cbAlign->findText("Bottom"));
  e->cbAlign_Click();
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "2.Banner", "align"), "Bottom");

  // A Full that is no number is refused and reported.
  e->fgc->setTextMatrix(2, 1, "yes");
  e->fgc_AfterEdit(2, 1);
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "2.Banner", "f"), "0");

  fakes.log.clear();
  e->fge->setRow(3);  // Media Player, line 3
  e->ai_d_Click();
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "Media Player", "line"), "3");
  e->fge->setRow(0);
  e->ai_u_Click();
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "Scoreboard", "line"), "0");
  e->fge->setRow(1);  // 1.Banner, line 1
  e->ai_d_Click();
  EXPECT_EQ(listed(e->fge, 0), QStringList({"Scoreboard", "2.Banner", "1.Banner", "Media Player"}));
}

TEST_F(DesignEditorTest, SegmentFactoryResetAsksAndReplacesTheCurrentLayoutOnly) {
  modMain::AdLayoutVH = 0;
  // Different marks in the two layouts, 1px and 2px, show afterwards which table the reset
  // replaced.
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_V SET wh='1px'"));
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_H SET wh='2px'"));
  frmCP_S_DesignAd* e = frmCP_S_DesignAd::get();
  e->ShowForm(2, 2);
  answerGuard(false);
  e->zCmdAct_Click(0);
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_V", "Scoreboard", "wh"), "1px");

  answerGuard(true);
  e->zCmdAct_Click(0);
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_V", "Scoreboard", "wh"), "15%");
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "Scoreboard", "wh"), "2px");
  EXPECT_EQ(e->fge->Row(), 0);
  // Four rows, not eight: the reset replaces the segments instead of adding to them.
  EXPECT_EQ(e->fge->Rows(), 4);
}

TEST_F(DesignEditorTest, ElementViewAddsRenamesAndDeletesDeclarations) {
  modMain::AdLayoutVH = 1;
  const int board = static_cast<int>(modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='Ad_Scoreboard_H'").toInt());
  frmCP_S_DesignAd* e = frmCP_S_DesignAd::get();
  e->ShowForm(2, board);
  e->zCmd_Click(1);
  ASSERT_EQ(e->fge->Tag, "Ad_Scoreboard_H");
  ASSERT_GT(e->fge->Rows(), 0);
  EXPECT_TRUE(previews().last().startsWith("IAdScreen::StartBoard("));
  EXPECT_NE(previews().last(), "IAdScreen::StartBoard(Segments)");

  const int before = e->fgc->Rows();
  e->zCmdCSS_Click(0);
  ASSERT_EQ(e->fgc->Rows(), before + 1);
  // Rows count from 0, so the old row count is the new row's index: with 5 rows before, the new
  // one is row 5.
  const int row = before;
  e->fgc->setRow(row);
  e->fgc->setTextMatrix(row, 1, " #FF0000 ");
  e->cbCSS->setEditText("color");
  e->cbCSS_KeyDown(Qt::Key_Return);
  // Column 2 holds the declaration's database id. Text that is no number converts to 0, so the
  // assertion below stops the case if the row was not stored.
  const qint64 id = e->fgc->TextMatrix(row, 2).toLongLong();
  ASSERT_GT(id, 0);
  // The value was typed with a space on each side and is stored trimmed.
  EXPECT_EQ(modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", "data", "id=" + QString::number(id)), "#FF0000");
  EXPECT_EQ(modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", "id_cls", "id=" + QString::number(id)),
            QString::number(e->CurrentClassId));
  EXPECT_TRUE(e->zCmdSelect->isVisibleTo(e));

  // A value that would break out of the style sheet is refused and reported.
  e->fgc->setTextMatrix(row, 1, "red;} body{display:none");
  e->fgc_AfterEdit(row, 1);
  EXPECT_EQ(modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", "data", "id=" + QString::number(id)), "#FF0000");

  // "-" arms, then deletes; a delete the database refuses keeps the row and says so.
  e->fgc->setRow(row);
  e->zCmdCSS_Click(1);
  EXPECT_EQ(e->zCmdCSS[1]->Tag, "1");
  // The trigger makes SQLite abort the delete, which stands for a refusal by the database; it has
  // to be dropped before the delete that should succeed.
  ASSERT_TRUE(db::execute("CREATE TRIGGER keep BEFORE DELETE ON TBL_KX_DOM_CLS_CSS BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  e->zCmdCSS_Click(1);
  EXPECT_EQ(e->fgc->Rows(), before + 1);
  ASSERT_TRUE(db::execute("DROP TRIGGER keep"));
  e->fgc->setRow(row);
  e->zCmdCSS_Click(1);
  e->zCmdCSS_Click(1);
  EXPECT_EQ(e->fgc->Rows(), before);
  EXPECT_EQ(modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", "nme", "id=" + QString::number(id)), "");
}

// A new declaration row named with Enter stays the current row, with its name in the name box;
// Enter once more rewrites no other row (the factory declaration in the first row stays one).
TEST_F(DesignEditorTest, EnterOnANewDeclarationRowKeepsThatRowCurrent) {
  modMain::AdLayoutVH = 1;
  frmCP_S_DesignAd* e = frmCP_S_DesignAd::get();
  e->ShowForm(2, static_cast<int>(modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='Ad_Scoreboard_H'").toInt()));
  e->show();
  e->raise();
  ASSERT_TRUE(styleGridKeys::activate(e->fgc));
  QTest::mouseClick(e->zCmd[1], Qt::LeftButton);
  ASSERT_EQ(e->fge->Tag, "Ad_Scoreboard_H");
  ASSERT_GT(e->fgc->Rows(), 0);
  const QString first = "id=" + e->fgc->TextMatrix(0, 2);
  // The order of the fields matters: index 0 (nme) and index 4 (useradded) are picked out by
  // position below.
  const auto stored = [&first] {
    QStringList fields;
    for (const char* f : {"nme", "data", "descript", "row", "useradded"})
      fields << modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", f, first);
    return fields;
  };
  const QStringList firstBefore = stored();
  ASSERT_NE(firstBefore.value(4), "1") << "the first row is a factory declaration";

  const int row = styleGridKeys::nameNewRow(e->zCmdCSS[0], e->fgc, e->cbCSS, "border-color");
  ASSERT_GT(row, 0);
  EXPECT_EQ(e->fgc->Row(), row);
  EXPECT_EQ(e->cbCSS->currentText(), "border-color");
  // The name box must lie level with the new row, not over another one.
  EXPECT_EQ(e->cbCSS->y(), e->fgc->rowViewportPosition(row));
  EXPECT_EQ(e->fgc->TextMatrix(row, 0), "border-color");
  EXPECT_GT(e->fgc->TextMatrix(row, 2).toLongLong(), 0);

  styleGridKeys::pressEnterAgain();
  EXPECT_EQ(e->fgc->Row(), row);
  // Had the current row jumped back to the first, this Enter could have written border-color over
  // the factory declaration; both the database and the grid are compared.
  EXPECT_EQ(stored(), firstBefore);
  EXPECT_EQ(e->fgc->TextMatrix(0, 0), firstBefore.value(0));
}

}  // namespace
