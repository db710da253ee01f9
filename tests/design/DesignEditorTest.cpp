// The board design editor: listing a board's elements and declarations, editing declarations
// into the scoreboard page, the resets, and the refusals that keep the grid as stored.
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "DesignFixture.h"
#include "boards/pages/PageFrame.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "controls/frmGuard.h"
#include "controls/frmSelectColor.h"
#include "controls/frmSelectFont.h"
#include "controls/zCommand.h"
#include "design/DesignStore.h"
#include "design/frmCP_S_Design.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/ImageControl.h"
#include "platform/FlexGrid.h"
#include "support/GridEditing.h"
#include "support/StyleGridKeys.h"

namespace {

// Runs step on the modal form Form once it is up; closes it when step left it open.
template <class Form>
void whileModal(std::function<void(Form*)> step) {
  QTimer::singleShot(0, [step] {
    Form* f = Form::get();
    step(f);
    if (Form::isLoaded() && f->isVisible()) f->done(QDialog::Rejected);
  });
}

QString declarationData(qint64 id) { return firstText("SELECT data FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(id)); }

}  // namespace

class DesignEditorTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    // The scoreboard's style file is written on each build (the settings panel requires it
    // before it opens the editor).
    modMain::AlwaysRefreshCSS = 1;
    writeBytes("Colorpicker.ini", "16777215\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n");
    subsystem::get<ISettings>().ShowDesignEditor(1, BoardIdOf("ST_Scoreboard"));
    ed = frmCP_S_Design::get();
  }
  void TearDown() override {
    frmCP_S_Design::unload();
    BoardSwitching::CloseOverlayBoards(QString());
    DesignTest::TearDown();
  }
  int BoardIdOf(const QString& handle) { return settingsRow(handle).toInt(); }
  // A page as written, with the scoreboard's linked style file.
  QString page(const QString& file = "board_st.html") {
    QString text = UnicodeFile::ReadFileContents(path("kx_common/html/" + file), true);
    if (file == "board_st.html") text += UnicodeFile::ReadFileContents(path("kx_common/html/board_st.css"), true);
    return text;
  }
  // Makes the element named element current; its grid row.
  int selectElement(const QString& element) {
    for (int r = 0; r < ed->fge->Rows(); ++r)
      if (ed->fge->TextMatrix(r, 0) == element) {
        ed->fge->setRow(r);
        return r;
      }
    ADD_FAILURE() << "no element " << element.toStdString();
    return -1;
  }
  int declarationRow(const QString& property) {
    for (int r = 0; r < ed->fgc->Rows(); ++r)
      if (ed->fgc->TextMatrix(r, 0).trimmed() == property) return r;
    return -1;
  }
  // Types value into the value cell of row and ends the edit.
  void editValue(int row, const QString& value) {
    ed->fgc->setRow(row);
    ed->fgc->setTextMatrix(row, 1, value);
    ed->fgc->RaiseAfterEdit(row, 1);
  }
  // A class of the scoreboard with a declaration: the element, its position class, the row.
  struct Picked {
    int element = -1;
    qint64 classId = 0;
    QString selector;
  };
  Picked pickFirstStyledElement() {
    Picked p;
    for (int r = 0; r < ed->fge->Rows(); ++r) {
      ed->fge->setRow(r);
      if (ed->fgc->Rows() > 0 && ed->fge->TextMatrix(r, 1).toLongLong() > 0) {
        p.element = r;
        p.classId = ed->fge->TextMatrix(r, 1).toLongLong();
        p.selector = firstText("SELECT nme FROM TBL_KX_DOM_CLS WHERE id=" + QString::number(p.classId));
        return p;
      }
    }
    ADD_FAILURE() << "no element with declarations";
    return p;
  }
  frmCP_S_Design* ed = nullptr;
};

TEST_F(DesignEditorTest, OpensOnTheScoreboardWithItsElementsAndFramesTheFirst) {
  ASSERT_GT(ed->fge->Rows(), 3);
  EXPECT_EQ(ed->fge->Tag, "ST_Scoreboard");
  EXPECT_EQ(ed->CurrentBoardId, BoardIdOf("ST_Scoreboard"));
  EXPECT_EQ(ed->fge->Row(), 0);
  const QString selector = firstText("SELECT nme FROM TBL_KX_DOM_CLS WHERE id=" + ed->fge->TextMatrix(0, 1));
  ASSERT_FALSE(selector.isEmpty());
  EXPECT_TRUE(page().contains(modHTML::DesignHighlightRule(selector)));
  EXPECT_TRUE(modMain::BoardRestartPending);
  // The declarations of the first element's position class, as stored.
  const QString count = firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=" + ed->fge->TextMatrix(0, 1));
  EXPECT_EQ(QString::number(ed->fgc->Rows()), count);
  EXPECT_EQ(ed->CurrentClassId, ed->fge->TextMatrix(0, 1).toInt());
}

TEST_F(DesignEditorTest, BoardButtonsListTheirKindInEachEditor) {
  struct Case {
    int type, index;
    const char* handle;
    bool visible;
  };
  const Case cases[] = {{1, 1, "ST_Goal", true},   {1, 12, "ST_Kick", true},  {1, 13, "ST_Multi", true},
                        {1, 11, "ST_VAR", true},   {3, 0, "CK_Scoreboard", true}, {3, 7, "CK_Events", true},
                        {3, 4, "", false},         {3, 13, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.handle) + " " + std::to_string(c.index));
    ed->ShowForm(c.type, 1);
    EXPECT_EQ(ed->zCmd[c.index]->isVisibleTo(ed), c.visible);
    EXPECT_EQ(frmCP_S_Design::BoardHandle(c.type, c.index), QString(c.handle));
    if (!c.visible) continue;
    ed->zCmd_Click(c.index);
    EXPECT_EQ(ed->fge->Tag, c.handle);
    EXPECT_EQ(ed->CurrentBoardId, BoardIdOf(c.handle));
    EXPECT_EQ(ed->zCmdAct[0]->Tag, ed->zCmd[c.index]->Text());
  }
  EXPECT_FALSE(ed->aiGame[0]->isVisibleTo(ed));
  EXPECT_EQ(ed->zCmd[11]->Text(), "V.A.R.");
  // The event text's board is named apart from the events list's (two buttons read alike).
  EXPECT_EQ(ed->zCmd[12]->Text(), "EVENT TEXT");
  EXPECT_NE(ed->zCmd[12]->Text(), ed->zCmd[7]->Text());
}

// Change, add and delete a declaration: each reaches the database and the scoreboard's style text.
TEST_F(DesignEditorTest, DeclarationEditsReachTheScoreboardPage) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  // Change a value in place.
  const int row = 0;
  const qint64 id = ed->fgc->TextMatrix(row, 2).toLongLong();
  const QString property = ed->fgc->TextMatrix(row, 0).trimmed();
  editValue(row, "7.5vw");
  EXPECT_EQ(declarationData(id), "7.5vw");
  EXPECT_TRUE(page().contains(property + ":7.5vw;")) << property.toStdString();
  EXPECT_TRUE(page().contains(modHTML::DesignHighlightRule(p.selector)));

  // Add one: "+", the value typed first, then the property chosen with Enter.
  const int before = ed->fgc->Rows();
  ed->zCmdCSS_Click(0);
  ASSERT_EQ(ed->fgc->Rows(), before + 1);
  ed->zCmdCSS_Click(0);  // the new last row has no property yet: no second empty row
  EXPECT_EQ(ed->fgc->Rows(), before + 1);
  ed->fgc->setRow(before);
  ed->fgc->setTextMatrix(before, 1, " 0.8 ");
  ed->cbCSS->setEditText(" opacity");
  ASSERT_EQ(ed->cbCSS->currentText(), " opacity");
  ed->cbCSS_KeyDown(Qt::Key_Return);
  const qint64 added = ed->fgc->TextMatrix(before, 2).toLongLong();
  ASSERT_GT(added, 0);
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(added)));
  EXPECT_EQ(firstText("SELECT '[' || nme || ']' FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(added)), "[ opacity]");
  EXPECT_EQ(rs.text("data"), "0.8");
  EXPECT_EQ(rs.text("row"), "0");
  EXPECT_EQ(rs.text("useradded"), "1");
  EXPECT_EQ(rs.text("descript"), "-1");
  EXPECT_EQ(rs.field("id_cls").toLongLong(), p.classId);
  ed->PreviewDesign();
  EXPECT_TRUE(page().contains("opacity:0.8;"));

  // Delete it: the first click arms, the second deletes.
  ed->fgc->setRow(before);
  ed->zCmdCSS_Click(1);
  EXPECT_EQ(ed->zCmdCSS[1]->Tag, "1");
  EXPECT_EQ(declarationData(added), "0.8");
  ed->zCmdCSS_Click(1);
  EXPECT_EQ(ed->fgc->Rows(), before);
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(added)), "0");
  EXPECT_EQ(ed->zCmdCSS[1]->Tag, "0");
  ed->PreviewDesign();
  EXPECT_FALSE(page().contains("opacity:0.8;"));
}

// A new declaration row named with Enter stays the current row, with its name in the name box;
// Enter once more rewrites no other row (the factory declaration in the first row stays one).
TEST_F(DesignEditorTest, EnterOnANewDeclarationRowKeepsThatRowCurrent) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  ASSERT_TRUE(styleGridKeys::activate(ed->fgc));
  const QString first = "SELECT nme || '|' || data || '|' || descript || '|' || row || '|' || useradded "
                        "FROM TBL_KX_DOM_CLS_CSS WHERE id=" + ed->fgc->TextMatrix(0, 2);
  const QString firstBefore = firstText(first);
  ASSERT_FALSE(firstBefore.endsWith("|1")) << "the first row is a factory declaration";

  const int row = styleGridKeys::nameNewRow(ed->zCmdCSS[0], ed->fgc, ed->cbCSS, "border-color");
  ASSERT_GT(row, 0);
  EXPECT_EQ(ed->fgc->Row(), row);
  EXPECT_EQ(ed->cbCSS->currentText(), "border-color");
  EXPECT_EQ(ed->cbCSS->y(), ed->fgc->rowViewportPosition(row));
  EXPECT_GT(ed->fgc->TextMatrix(row, 2).toLongLong(), 0);

  styleGridKeys::pressEnterAgain();
  EXPECT_EQ(ed->fgc->Row(), row);
  EXPECT_EQ(firstText(first), firstBefore);
}

// A value still being typed when a button is clicked is stored into its own declaration before
// the button acts: "+" keeps it, a board button that lists another board stores it first and
// writes it into none of the new board's declarations.
TEST_F(DesignEditorTest, AValueBeingTypedIsStoredBeforeAButtonActs) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  ASSERT_TRUE(styleGridKeys::activate(ed->fgc));
  const qint64 first = ed->fgc->TextMatrix(0, 2).toLongLong(), last = ed->fgc->TextMatrix(ed->fgc->Rows() - 1, 2).toLongLong();
  ASSERT_NE(styleGridKeys::typeIntoCell(ed->fgc, 0, 1, "7px"), nullptr);
  QTest::mouseClick(ed->zCmdCSS[0], Qt::LeftButton);
  EXPECT_FALSE(ed->fgc->Editing());
  EXPECT_EQ(declarationData(first), "7px");

  ASSERT_NE(styleGridKeys::typeIntoCell(ed->fgc, ed->fgc->Rows() - 2, 1, "11px"), nullptr);
  QTest::mouseClick(ed->zCmd[1], Qt::LeftButton);
  EXPECT_EQ(ed->fge->Tag, "ST_Goal");
  EXPECT_EQ(declarationData(last), "11px");
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE data='11px'"), "1");
  for (int r = 0; r < ed->fgc->Rows(); ++r) EXPECT_NE(ed->fgc->TextMatrix(r, 1), "11px");
}

// An element without a position class lists no class: "+" adds no row there, so no declaration
// is stored that belongs to no class and never reaches the board. Its style class takes one.
TEST_F(DesignEditorTest, NoDeclarationIsAddedWhereNoClassIsListed) {
  ASSERT_TRUE(styleGridKeys::activate(ed->fgc));
  QTest::mouseClick(ed->zCmd[1], Qt::LeftButton);
  ASSERT_EQ(ed->fge->Tag, "ST_Goal");
  const int element = selectElement("Goal Banner Text");
  ASSERT_GE(element, 0);
  ASSERT_EQ(ed->fge->TextMatrix(element, 1), "0");
  EXPECT_FALSE(ed->zCmdTab[0]->isVisibleTo(ed));
  EXPECT_EQ(styleGridKeys::nameNewRow(ed->zCmdCSS[0], ed->fgc, ed->cbCSS, "color"), -1);
  EXPECT_EQ(ed->fgc->Rows(), 0);
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=0"), "0");

  QTest::mouseClick(ed->zCmdTab[1], Qt::LeftButton);
  const int row = styleGridKeys::nameNewRow(ed->zCmdCSS[0], ed->fgc, ed->cbCSS, "opacity");
  ASSERT_GT(row, 0);
  EXPECT_EQ(firstText("SELECT id_cls FROM TBL_KX_DOM_CLS_CSS WHERE id=" + ed->fgc->TextMatrix(row, 2)),
            ed->fge->TextMatrix(element, 2));
}

TEST_F(DesignEditorTest, ColourAndFontPickersWriteTheirValueIntoTheDeclaration) {
  Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  // A colour and a font declaration of the class, added through the combo.
  struct Case {
    const char* property;
    const char* tool;
  };
  for (const Case& c : {Case{"background-color", "color"}, Case{"color", "color"}, Case{"font-family", "font"},
                        Case{"Color", ""}, Case{"Font-family", ""}}) {
    SCOPED_TRACE(c.property);
    ed->zCmdCSS_Click(0);
    const int row = ed->fgc->Rows() - 1;
    ed->fgc->setRow(row);
    ed->fgc->setTextMatrix(row, 1, "x");
    ed->cbCSS->setEditText(c.property);
    ed->cbCSS_KeyDown(Qt::Key_Return);
    ed->fgc->setRow(0);
    ed->fgc->setRow(row);
    EXPECT_EQ(ed->zCmdSelect->isVisibleTo(ed->fgc), QString(c.tool) != "");
    if (QString(c.tool) == "") continue;
    EXPECT_EQ(ed->zCmdSelect->Tag, c.tool);
    const qint64 id = ed->fgc->TextMatrix(row, 2).toLongLong();
    if (QString(c.tool) == "color") {
      whileModal<frmSelectColor>([](frmSelectColor* f) {
        f->txtHexColor->setText("12AB34");
        f->zCommand1_Click();
      });
      ed->zCmdSelect_Click();
      EXPECT_EQ(declarationData(id), "#12AB34");
      EXPECT_TRUE(page().contains(QString(c.property) + ":#12AB34;"));
    } else {
      QString chosen;
      whileModal<frmSelectFont>([&chosen](frmSelectFont* f) {
        f->fgf->setRow(qMin(2, f->fgf->Rows() - 1));
        chosen = f->lSample->font().family();
        f->Cmd_Click(1);
      });
      ed->zCmdSelect_Click();
      ASSERT_FALSE(chosen.isEmpty());
      EXPECT_EQ(declarationData(id), chosen);
      EXPECT_EQ(ed->fgc->TextMatrix(row, 1), chosen);
    }
  }
}

// A typed value must not be able to end the rule or the style element of the page.
TEST_F(DesignEditorTest, ValuesThatWouldBreakOutOfTheStyleSheetAreRefused) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  const qint64 id = ed->fgc->TextMatrix(0, 2).toLongLong();
  const QString stored = declarationData(id);
  for (const QString bad : {QString("red;}</style><script>alert(1)</script>"), QString("red} body {display:none"),
                            QString("1px /* rest"), QString("red\nx"), QString("<b>"),
                            // longer than a design value keeps: it would be stored cut
                            "url(img/" + QString(300, 'a') + ".png)"}) {
    SCOPED_TRACE(bad.toStdString());
    editValue(0, bad);
    EXPECT_EQ(declarationData(id), stored);
    EXPECT_EQ(ed->fgc->TextMatrix(0, 1), stored);  // the grid shows what is stored
    if (bad.size() > 255) EXPECT_TRUE(Notice::told().last().contains("more than 255 characters"));
  }
  // A property name is checked the same way.
  ed->fgc->setRow(0);
  ed->cbCSS->setEditText("color:red;} x");
  ed->cbCSS_KeyDown(Qt::Key_Return);
  EXPECT_EQ(ed->fgc->TextMatrix(0, 2).toLongLong(), id);
  EXPECT_EQ(declarationData(id), stored);
  EXPECT_FALSE(page().contains("alert(1)"));
  // Ordinary values with quotes, commas, parentheses and "#" pass.
  for (const QString good : {QString("'Open Sans', sans-serif"), QString("rgba(0,0,0,0.5)"), QString("#FF00AA"),
                             QString("url(img/x.png)"), QString("calc(100% - 2px)")})
    EXPECT_TRUE(DesignStore::CssValueProblem(good).isEmpty()) << good.toStdString();
  dialogs.expectAllAnswered();
}

// Failed writes are reported and the grid keeps showing what is stored.
TEST_F(DesignEditorTest, FailedWritesAreReportedAndTheGridShowsWhatIsStored) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  const int rows = ed->fgc->Rows();
  const qint64 id = ed->fgc->TextMatrix(0, 2).toLongLong();
  const QString name = ed->fgc->TextMatrix(0, 0);
  ASSERT_TRUE(db::execute("CREATE TRIGGER no_del BEFORE DELETE ON TBL_KX_DOM_CLS_CSS BEGIN SELECT RAISE(ABORT,'locked'); END"));
  ASSERT_TRUE(db::execute("CREATE TRIGGER no_upd BEFORE UPDATE ON TBL_KX_DOM_CLS_CSS BEGIN SELECT RAISE(ABORT,'locked'); END"));
  ASSERT_TRUE(db::execute("CREATE TRIGGER no_ins BEFORE INSERT ON TBL_KX_DOM_CLS_CSS BEGIN SELECT RAISE(ABORT,'locked'); END"));

  // Delete: reported, the row stays in the grid.
  ed->fgc->setRow(0);
  ed->zCmdCSS_Click(1);
  ed->zCmdCSS_Click(1);
  EXPECT_EQ(ed->fgc->Rows(), rows);
  EXPECT_EQ(ed->fgc->TextMatrix(0, 2).toLongLong(), id);
  // Property chosen: reported, the row keeps its stored property and id.
  ed->fgc->setRow(0);
  ed->cbCSS->setEditText("opacity");
  ed->cbCSS_KeyDown(Qt::Key_Return);
  EXPECT_EQ(ed->fgc->TextMatrix(0, 2).toLongLong(), id);
  EXPECT_EQ(ed->fgc->TextMatrix(0, 0), name);
  // A new row that can't be stored keeps no id (no "-1" left in the grid).
  ed->zCmdCSS_Click(0);
  const int last = ed->fgc->Rows() - 1;
  ed->fgc->setRow(last);
  ed->cbCSS->setEditText("opacity");
  ed->cbCSS_KeyDown(Qt::Key_Return);
  EXPECT_TRUE(ed->fgc->TextMatrix(last, 2).isEmpty());
  // A value edit: reported, the cell shows the stored value again.
  const QString stored = declarationData(id);
  editValue(0, "3vw");
  EXPECT_EQ(ed->fgc->TextMatrix(0, 1), stored);
  dialogs.expectAllAnswered();
}

TEST_F(DesignEditorTest, NoCurrentRowOrEmptyClassCellDoesNothing) {
  // Enter in the combo and "..." with an empty declaration list.
  ed->GetCSS(999999);
  ASSERT_EQ(ed->fgc->Rows(), 0);
  ed->cbCSS->setEditText("color");
  ed->cbCSS_KeyDown(Qt::Key_Return);
  ed->zCmdSelect->Tag = "color";
  ed->zCmdSelect_Click();
  ed->zCmdCSS_Click(1);
  EXPECT_FALSE(frmSelectColor::isLoaded());
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=999999"), "0");
  // An element row whose class cells are empty.
  const int rows = ed->fge->Rows();
  ed->fge->setRows(rows + 1);
  ed->fge->setTextMatrix(rows, 0, "broken");
  const qint32 listed = ed->CurrentClassId;
  ed->fge->setRow(rows);
  ed->zCmdTab_Click(0);
  ed->zCmdTab_Click(1);
  EXPECT_EQ(ed->CurrentClassId, listed);
  // The display switch with no class listed writes nothing.
  ed->GetCSS(0);
  const QString before = firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS");
  ed->aiDisplay_Click();
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS"), before);
}

TEST_F(DesignEditorTest, DisplaySwitchHidesAndShowsTheClass) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  const QString cls = QString::number(p.classId);
  EXPECT_EQ(ed->aiDisplay[0]->Tag, "1");
  ed->aiDisplay_Click();
  EXPECT_EQ(ed->aiDisplay[0]->Tag, "0");
  EXPECT_EQ(firstText("SELECT group_concat(data) FROM TBL_KX_DOM_CLS_CSS WHERE nme='display' AND id_cls=" + cls), "none");
  EXPECT_TRUE(page().contains("display:none;"));
  ed->aiDisplay_Click();
  EXPECT_EQ(ed->aiDisplay[0]->Tag, "1");
  EXPECT_EQ(firstText("SELECT group_concat(data) FROM TBL_KX_DOM_CLS_CSS WHERE nme='display' AND id_cls=" + cls), "block");
}

// The factory resets: confirmed, they restore the factory rows; a failure half way changes nothing.
TEST_F(DesignEditorTest, FactoryResetsRestoreTheFactoryDesignOrChangeNothing) {
  const Picked p = pickFirstStyledElement();
  ASSERT_GE(p.element, 0);
  const qint64 id = ed->fgc->TextMatrix(0, 2).toLongLong();
  const QString factory = declarationData(id);
  editValue(0, "1234px");
  const QString board = QString::number(ed->CurrentBoardId);
  const QString elements = firstText("SELECT COUNT(*) FROM TBL_KX_DOM WHERE id_kx=" + board);

  // Board reset failing half way: the edited value and every row stay; the failure is reported.
  ASSERT_TRUE(db::execute("CREATE TRIGGER half BEFORE INSERT ON TBL_KX_DOM WHEN NEW.row=3 BEGIN SELECT RAISE(ABORT,'x'); END"));
  whileModal<frmGuard>([](frmGuard* g) { g->zCmdYes_Click(); });
  ed->zCmdAct_Click(0);
  EXPECT_EQ(declarationData(id), "1234px");
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM WHERE id_kx=" + board), elements);
  EXPECT_TRUE(Notice::told().last().contains("Nothing was changed"));
  ASSERT_TRUE(db::execute("DROP TRIGGER half"));

  // Element reset: the class keeps its id, the value is the factory one again.
  selectElement(ed->fge->TextMatrix(p.element, 0));
  whileModal<frmGuard>([](frmGuard* g) { g->zCmdYes_Click(); });
  ed->zCmdAct_Click(1);
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE data='1234px' AND id_cls=" + QString::number(p.classId)), "0");
  EXPECT_TRUE(page().contains(factory));

  // Board reset: the element list is built again from the factory rows.
  editValue(0, "99px");
  whileModal<frmGuard>([](frmGuard* g) { g->zCmdYes_Click(); });
  ed->zCmdAct_Click(0);
  EXPECT_EQ(firstText("SELECT COUNT(*) FROM TBL_KX_DOM_CLS_CSS WHERE data='99px' AND id_kx=" + board), "0");
  EXPECT_EQ(QString::number(ed->fge->Rows()), elements);
  EXPECT_EQ(ed->fge->Row(), 0);
  dialogs.expectAllAnswered();
}

TEST_F(DesignEditorTest, ClosingTakesTheRedFrameOffTheScoreboard) {
  ASSERT_TRUE(page().contains(modHTML::DesignHighlightRule("")));
  ed->zCmd_Click(1);  // the goal board with sample values
  EXPECT_TRUE(page("board_goal.html").contains(modHTML::DesignHighlightRule("")));
  ed->ai_back_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frmCP_S_Design::isLoaded());
  EXPECT_FALSE(page().contains("#FF0000"));
  EXPECT_FALSE(modMain::BoardRestartPending);
}

// What the operator sees: every control inside the window, the tools on the current declaration.
TEST_F(DesignEditorTest, LayoutKeepsEveryControlInsideTheWindow) {
  pickFirstStyledElement();
  ed->fgc->setRow(0);
  const QImage shot = ed->grab().toImage();  // lays the hidden window out as showing would
  for (QWidget* w : std::initializer_list<QWidget*>{ed->fge, ed->fgc, ed->zCmdTab[0], ed->zCmdCSS[2], ed->zCmdAct[1],
                                                   ed->aiDisplay[0], ed->zCmd[11]})
    EXPECT_TRUE(ed->rect().contains(w->geometry())) << w->objectName().toStdString();
  EXPECT_TRUE(ed->cbCSS->isVisibleTo(ed->fgc));
  EXPECT_GT(ed->cbCSS->count(), 10);
  // The tabs stand right of the element list, "+", "-", "?" right of the tabs.
  EXPECT_GE(ed->zCmdTab[0]->x(), ed->fge->x() + ed->fge->width());
  EXPECT_GT(ed->zCmdCSS[0]->x(), ed->zCmdTab[1]->x());
  if (qEnvironmentVariableIsSet("KX_SHOTS")) shot.save(qEnvironmentVariable("KX_SHOTS") + "/design_editor.png");
}

// At the program's start size the declarations stand whole in their grid: an edit of a value
// leaves the grid where it was, its property names in view.
TEST_F(DesignEditorTest, AtTheStartSizeAnEditLeavesTheDeclarationsInView) {
  MDIMain* main = MDIMain::get();
  main->resize(MDIMain::kWidthTwips / 15, MDIMain::kHeightTwips / 15);
  main->show();
  ed->show();
  ASSERT_TRUE(styleGridKeys::activate(ed->fgc));
  ed->fge->setRow(0);
  FlexGrid* g = ed->fgc;
  ASSERT_GT(g->Rows(), 0);
  EXPECT_LE(g->columnViewportPosition(1) + g->columnWidth(1), g->viewport()->width()) << "the value fits";
  QLineEdit* editor = styleGridKeys::typeIntoCell(g, 0, 1, g->TextMatrix(0, 1));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(g->columnViewportPosition(0), 0) << "the property names stay in view";
}

// Esc while a declaration is being typed closes the editor with the one key (the editor sees
// every key before its controls).
TEST_F(DesignEditorTest, EscWhileADeclarationIsTypedClosesTheEditorAtOnce) {
  ed->fge->setRow(0);
  ASSERT_GT(ed->fgc->Rows(), 0);
  QLineEdit* editor = gridEditing::typeIntoFirstEditableCell(ed->fgc, "1px");
  ASSERT_NE(editor, nullptr);
  gridEditing::pressEsc(editor);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frmCP_S_Design::isLoaded());
}

TEST_F(DesignEditorTest, ReferenceOpensInTheBrowserAndEscCloses) {
  static QStringList opened;
  opened.clear();
  frmCP_S_Design::setReferenceOpener([](const QString& address) { opened << address; });
  ed->zCmdCSS_Click(2);
  frmCP_S_Design::setReferenceOpener(nullptr);
  EXPECT_EQ(opened, QStringList({frmCP_S_Design::kCssReference}));
  EXPECT_TRUE(QUrl(opened.value(0)).scheme() == "https");

  MDIMain::get()->show();
  ed->show();
  MDIMain::get()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMain::get()));
  ed->fge->setFocus();
  QTest::keyClick(ed->fge, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frmCP_S_Design::isLoaded());
}
