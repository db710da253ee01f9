// Saved designs: saving the scoreboard's look under a name, opening it again, deleting it.
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "DesignFixture.h"
#include "boards/windows/BoardSwitching.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "design/frmCP_S_Design.h"
#include "design/frmCP_S_DesignRecord.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ISettings.h"
#include "platform/TextLimits.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "boards/pages/DesignTemplates.h"
#include "design/DesignStore.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"
#include "support/StyleGridKeys.h"

namespace {

// Every element of a board design with its two classes and their declarations, in element
// order, as one comparable text per element: "name|pos selector|style selector|prop:value;...".
QStringList designOf(const QString& elementTable, const QString& classTable, const QString& cssTable, qint64 board) {
  QStringList out;
  db::Recordset el;
  if (!el.open(QString("SELECT * FROM %1 WHERE id_kx=%2 ORDER BY row,id").arg(elementTable).arg(board))) return {"?"};
  for (; !el.eof(); el.moveNext()) {
    QString line = el.text("nme");
    for (const char* column : {"id_div_cls", "id_style_cls"}) {
      const QString cls = el.text(column);
      line += "|" + firstText(QString("SELECT nme FROM %1 WHERE id=%2").arg(classTable, cls.isEmpty() ? "0" : cls)) + "|";
      db::Recordset css;
      if (!css.open(QString("SELECT * FROM %1 WHERE id_cls=%2 ORDER BY row,id").arg(cssTable, cls.isEmpty() ? "0" : cls)))
        return {"?"};
      for (; !css.eof(); css.moveNext()) line += css.text("nme") + ":" + css.text("data") + ";";
    }
    out << line;
  }
  return out;
}
QStringList liveDesign(qint64 board) { return designOf("TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS", board); }
QStringList savedDesign(qint64 board) { return designOf("TBL_KX_DOM_", "TBL_KX_DOM_CLS_", "TBL_KX_DOM_CLS_CSS_", board); }
QString count(const QString& sql) { return firstText("SELECT COUNT(*) " + sql); }

}  // namespace

class SavedDesignTest : public DesignTest {};

// Save, change, open, delete: every row of the scoreboard's design comes back as it was saved.
TEST_F(SavedDesignTest, SaveOpenAndDeleteRoundTripTheScoreboardDesign) {
  Clock::setNow(QDateTime(QDate(2026, 5, 17), QTime(20, 45)));
  const qint64 board = settingsRow("ST_Scoreboard").toLongLong();
  // A user declaration (row 0) so that the save's numbering has something to order.
  const qint64 cls = firstText("SELECT id_div_cls FROM TBL_KX_DOM WHERE id_div_cls>0 AND id_kx=" + QString::number(board)).toLongLong();
  ASSERT_GT(DesignStore::AddCSS(0, board, cls, "opacity", "0.9"), 0);
  const QStringList before = liveDesign(board);
  ASSERT_GT(before.size(), 3);

  const qint32 id = DesignStore::SaveDesign2DB("  Night Match ");
  ASSERT_GE(id, 104);
  EXPECT_EQ(firstText("SELECT nme FROM TBL_DESIGN WHERE id=" + QString::number(id)), "Night Match");
  EXPECT_EQ(firstText("SELECT dt FROM TBL_DESIGN WHERE id=" + QString::number(id)), "2026-05-17");
  EXPECT_EQ(count("FROM TBL_KX WHERE kx_type='1' AND id=" + QString::number(id)), "1");
  EXPECT_EQ(count("FROM TBL_KX_ WHERE setting_nme='ST Scoreboard' AND id=" + QString::number(id)), "1");
  // The saved rows: the same design; user rows saved as ordinary ones with the selector as description.
  EXPECT_EQ(savedDesign(id), before);
  EXPECT_EQ(count("FROM TBL_KX_DOM_CLS_CSS_ WHERE useradded<>0 AND id_kx=" + QString::number(id)), "0");
  EXPECT_EQ(count("FROM TBL_KX_DOM_CLS_CSS_ c JOIN TBL_KX_DOM_CLS_ k ON k.id=c.id_cls WHERE c.descript<>k.nme AND c.id_kx=" +
                  QString::number(id)),
            "0");

  // Opening it makes it the scoreboard's design with a fresh copy of every row.
  ASSERT_TRUE(modHTML::LoadBoardTemplate(id));
  EXPECT_EQ(settingsRow("ST_Scoreboard"), QString::number(id));
  EXPECT_EQ(liveDesign(id), before);

  // The design in use can't be deleted: nothing goes.
  EXPECT_EQ(DesignStore::Del2Design(id), DesignStore::DeleteResult::InUse);
  EXPECT_EQ(liveDesign(id), before);
  // Master designs never.
  EXPECT_EQ(DesignStore::Del2Design(103), DesignStore::DeleteResult::MasterDesign);
  EXPECT_NE(count("FROM TBL_KX_DOM_ WHERE id_kx=101"), "0");

  // Back to the factory scoreboard, then the saved design goes with all its rows.
  ASSERT_TRUE(modHTML::LoadBoardTemplate(board));
  EXPECT_EQ(DesignStore::Del2Design(id), DesignStore::DeleteResult::Deleted);
  const QString kx = QString::number(id);
  for (const char* table : {"TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS", "TBL_KX_DOM_", "TBL_KX_DOM_CLS_",
                            "TBL_KX_DOM_CLS_CSS_"})
    EXPECT_EQ(count(QString("FROM %1 WHERE id_kx=%2").arg(table, kx)), "0") << table;
  for (const char* table : {"TBL_DESIGN", "TBL_KX", "TBL_KX_"})
    EXPECT_EQ(count(QString("FROM %1 WHERE id=%2").arg(table, kx)), "0") << table;
  Clock::useRealTime();
}

// A failure half way through saving or deleting leaves every row as it was.
TEST_F(SavedDesignTest, FailuresHalfWayChangeNothing) {
  const QString designs = count("FROM TBL_DESIGN");
  const QString saved = count("FROM TBL_KX_DOM_CLS_CSS_");
  ASSERT_TRUE(db::execute("CREATE TRIGGER half BEFORE INSERT ON TBL_KX_DOM_ WHEN NEW.row=4 BEGIN SELECT RAISE(ABORT,'x'); END"));
  EXPECT_EQ(DesignStore::SaveDesign2DB("Broken"), -1);
  EXPECT_EQ(count("FROM TBL_DESIGN"), designs);
  EXPECT_EQ(count("FROM TBL_KX_DOM_CLS_CSS_"), saved);
  EXPECT_EQ(count("FROM TBL_KX"), count("FROM TBL_KX_"));
  ASSERT_TRUE(db::execute("DROP TRIGGER half"));

  const qint32 id = DesignStore::SaveDesign2DB("Kept");
  ASSERT_GT(id, 0);
  const QString rows = count("FROM TBL_KX_DOM_CLS_CSS_ WHERE id_kx=" + QString::number(id));
  ASSERT_TRUE(db::execute("CREATE TRIGGER nodel BEFORE DELETE ON TBL_KX_DOM_CLS_ BEGIN SELECT RAISE(ABORT,'x'); END"));
  EXPECT_EQ(DesignStore::Del2Design(id), DesignStore::DeleteResult::Failed);
  EXPECT_EQ(count("FROM TBL_DESIGN WHERE id=" + QString::number(id)), "1");
  EXPECT_EQ(count("FROM TBL_KX_DOM_CLS_CSS_ WHERE id_kx=" + QString::number(id)), rows);
}

// Ids beyond 16 bits (long use) are written and read back whole.
TEST_F(SavedDesignTest, DeclarationIdsBeyondSixteenBitsStayWhole) {
  ASSERT_TRUE(db::execute("INSERT INTO sqlite_sequence (name, seq) SELECT 'TBL_KX_DOM_CLS_CSS', 70000 WHERE NOT EXISTS "
                          "(SELECT 1 FROM sqlite_sequence WHERE name='TBL_KX_DOM_CLS_CSS')"));
  ASSERT_TRUE(db::execute("UPDATE sqlite_sequence SET seq=70000 WHERE name='TBL_KX_DOM_CLS_CSS'"));
  const qint32 id = DesignStore::AddCSS(0, 40000, 50000, "color", "#FFFFFF");
  EXPECT_GT(id, 70000);
  EXPECT_EQ(firstText("SELECT id_kx || ',' || id_cls FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(id)), "40000,50000");
  EXPECT_TRUE(DesignStore::UpdateValue(id, "#000000"));
  EXPECT_EQ(firstText("SELECT data FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(id)), "#000000");
  EXPECT_TRUE(DesignStore::DelCSS(id));
  EXPECT_EQ(count("FROM TBL_KX_DOM_CLS_CSS WHERE id=" + QString::number(id)), "0");
}

// The save button and the list: masters first, then the user's designs by name; opening one
// makes it the scoreboard's design and, on the timer's tick, opens the editor on it; the design
// in use can't be deleted; the Delete key leaves the list as stored.
class DesignListTest : public DesignTest {
 protected:
  void TearDown() override {
    frmCP_S_DesignRecord::unload();
    frmCP_S_Design::unload();
    BoardSwitching::CloseOverlayBoards(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DesignTest::TearDown();
  }
  template <class Form>
  void whileModal(std::function<void(Form*)> step) {
    QTimer::singleShot(0, [step] {
      Form* f = Form::get();
      step(f);
      if (Form::isLoaded() && f->isVisible()) f->done(QDialog::Rejected);
    });
  }
  void answerGuard(bool yes) {
    whileModal<frmGuard>([yes](frmGuard* g) { yes ? g->zCmdYes_Click() : g->zCmdNo_Click(); });
  }
  int rowOf(FlexGrid* fg, const QString& name) {
    for (int r = 1; r < fg->Rows(); ++r)
      if (fg->TextMatrix(r, 1) == name) return r;
    return -1;
  }
};

TEST_F(DesignListTest, SaveListOpenAndDeleteThroughTheForms) {
  subsystem::get<ISettings>().ShowDesignEditor(1, settingsRow("ST_Scoreboard").toInt());
  frmCP_S_Design* ed = frmCP_S_Design::get();
  // Names of 2 characters or "?" save nothing and say nothing.
  for (const char* refused : {"  ab ", "?", ""}) {
    dialogs.answerInputBox(refused);
    ed->aiGame_Click(0);
  }
  const QString designs = count("FROM TBL_DESIGN");
  // A name longer than the design list keeps is refused and said: nothing is saved.
  dialogs.answerInputBox(QString(101, 'N'));
  ed->aiGame_Click(0);
  EXPECT_TRUE(Notice::told().last().contains("at most 100 characters")) << Notice::told().last().toStdString();
  EXPECT_EQ(count("FROM TBL_DESIGN"), designs);
  for (const char* name : {"Zulu", "Alpha"}) {
    dialogs.answerInputBox(QString(" ") + name + " ");
    ed->aiGame_Click(0);
    EXPECT_EQ(Notice::told().last(), QString(name) + " Design Successfully Saved !");
  }
  EXPECT_EQ(count("FROM TBL_DESIGN"), QString::number(designs.toInt() + 2));

  ed->aiGame_Click(1);
  frmCP_S_DesignRecord* list = frmCP_S_DesignRecord::get();
  FlexGrid* fg = list->fg;
  ASSERT_FALSE(list->isHidden());
  QStringList ids, names;
  for (int r = 1; r < fg->Rows(); ++r) ids << fg->TextMatrix(r, 3), names << fg->TextMatrix(r, 1);
  ASSERT_GE(ids.size(), 5);
  EXPECT_EQ(ids.mid(0, 3), QStringList({"101", "102", "103"}));
  EXPECT_EQ(names.mid(names.size() - 2), QStringList({"Alpha", "Zulu"}));
  EXPECT_EQ(fg->Row(), 1);

  // The Delete key asks before it clears a cell; NO and Shift+Delete leave it; YES clears the
  // grid's cell only, with the edit marker, and the stored name stays.
  const int alphaRow = rowOf(fg, "Alpha");
  const QString alphaId = fg->TextMatrix(alphaRow, 3);
  fg->setCurrentCell(alphaRow, 1);
  dialogs.clearAsked();
  dialogs.answerMsgBox(Dialogs::vbNo);
  QTest::keyClick(fg, Qt::Key_Delete);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Alpha [Please Confirm Delete] !");
  EXPECT_EQ(dialogs.asked()[0].title, "/* Please Confirm */");
  EXPECT_EQ(dialogs.asked()[0].buttons, Dialogs::vbYesNo | Dialogs::vbQuestion | Dialogs::vbDefaultButton2);
  EXPECT_EQ(fg->TextMatrix(alphaRow, 1), "Alpha");
  QTest::keyClick(fg, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(dialogs.asked().size(), 1);
  dialogs.answerMsgBox(Dialogs::vbYes);
  QTest::keyClick(fg, Qt::Key_Delete);
  EXPECT_EQ(fg->TextMatrix(alphaRow, 1), "");
  EXPECT_EQ(fg->TextMatrix(alphaRow, 0), "*");
  EXPECT_EQ(firstText("SELECT nme FROM TBL_DESIGN WHERE id=" + alphaId), "Alpha");
  QTest::keyClick(fg, Qt::Key_Delete);  // an empty cell: nothing to ask
  EXPECT_EQ(dialogs.asked().size(), 2);
  list->StartForm();

  // Open "Zulu": it becomes the scoreboard's design; the tick opens the editor and closes the list.
  const QString zulu = fg->TextMatrix(rowOf(fg, "Zulu"), 3);
  fg->setCurrentCell(rowOf(fg, "Zulu"), 1);
  answerGuard(true);
  list->zCmd_Click(0);
  EXPECT_EQ(settingsRow("ST_Scoreboard"), zulu);
  EXPECT_TRUE(list->Timer1.isActive());
  list->Timer1_Timer();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frmCP_S_DesignRecord::isLoaded());
  ASSERT_TRUE(frmCP_S_Design::isLoaded());
  EXPECT_EQ(frmCP_S_Design::get()->CurrentBoardId, zulu.toInt());

  // Deleting the design in use is refused with a message; a master design too.
  list = frmCP_S_DesignRecord::get();
  list->StartForm();
  fg = list->fg;
  fg->setCurrentCell(rowOf(fg, "Zulu"), 1);
  answerGuard(true);
  list->zCmd_Click(2);
  EXPECT_TRUE(Notice::told().last().contains("can't be deleted"));
  EXPECT_EQ(count("FROM TBL_DESIGN WHERE id=" + zulu), "1");
  EXPECT_NE(count("FROM TBL_KX_DOM WHERE id_kx=" + zulu), "0");
  fg->setCurrentCell(1, 1);
  list->zCmd_Click(2);
  EXPECT_EQ(Notice::told().last(), "You Can't Delete Master Designs!");

  // "Alpha" is not in use: it goes, and the list is filled again.
  const QString alpha = fg->TextMatrix(rowOf(fg, "Alpha"), 3);
  fg->setCurrentCell(rowOf(fg, "Alpha"), 1);
  answerGuard(true);
  list->zCmd_Click(2);
  EXPECT_EQ(count("FROM TBL_DESIGN WHERE id=" + alpha), "0");
  EXPECT_EQ(rowOf(fg, "Alpha"), -1);
  EXPECT_EQ(fg->Row(), 1);

  // Rename keeps the name as typed. From the first key typed into the name the row shows that
  // it is being edited, until the rename button stores it.
  fg->setCurrentCell(rowOf(fg, "Zulu"), 1);
  QTest::keyClick(fg, Qt::Key_F2);
  ASSERT_TRUE(fg->Editing());
  auto* editor = qobject_cast<QLineEdit*>(fg->indexWidget(fg->currentIndex()));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(fg->TextMatrix(fg->Row(), 0), "");
  editor->selectAll();
  QTest::keyClicks(editor, " Zulu Night");
  EXPECT_TRUE(fg->Editing());
  EXPECT_EQ(fg->TextMatrix(fg->Row(), 0), "*");
  fg->CommitEdit();
  EXPECT_EQ(fg->TextMatrix(fg->Row(), 1), " Zulu Night");
  EXPECT_EQ(fg->TextMatrix(fg->Row(), 0), "*");
  list->zCmd_Click(1);
  EXPECT_EQ(firstText("SELECT '[' || nme || ']' FROM TBL_DESIGN WHERE id=" + zulu), "[ Zulu Night]");
  EXPECT_EQ(fg->TextMatrix(fg->Row(), 0), "");
  dialogs.expectAllAnswered();
}

// The list closes while the operator confirms opening or deleting a design (the timer of an
// earlier opening fires under the question): what the question named is done all the same, and
// nothing more is done on the list that is gone.
TEST_F(DesignListTest, ADesignConfirmedWhileTheListClosesIsOpenedOrDeleted) {
  struct Case {
    const char* what;
    int button;
    std::function<void(qint32 id)> check;
  } cases[] = {
      {"open", 0, [this](qint32 id) { EXPECT_EQ(settingsRow("ST_Scoreboard"), QString::number(id)); }},
      {"delete", 2, [this](qint32 id) { EXPECT_EQ(count("FROM TBL_DESIGN WHERE id=" + QString::number(id)), "0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint32 id = DesignStore::SaveDesign2DB(QStringLiteral("Derby %1").arg(c.button));
    ASSERT_GE(id, 104);
    subsystem::get<ISettings>().StartDesignRecord();
    frmCP_S_DesignRecord* list = frmCP_S_DesignRecord::get();
    list->fg->setCurrentCell(rowOf(list->fg, QStringLiteral("Derby %1").arg(c.button)), 1);
    whileModal<frmGuard>([](frmGuard* g) {
      frmCP_S_DesignRecord::get()->Timer1_Timer();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_FALSE(frmCP_S_DesignRecord::isLoaded());
      g->zCmdYes_Click();
    });
    list->zCmd_Click(c.button);
    c.check(id);
    EXPECT_FALSE(frmCP_S_DesignRecord::isLoaded());
    frmCP_S_Design::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A name still being typed when Rename is clicked is the name stored: the row's marker goes, and
// the name stays when the list is filled again.
TEST_F(DesignListTest, RenameClickedWhileTheNameIsTypedStoresTheTypedName) {
  const qint32 id = DesignStore::SaveDesign2DB("Derby");
  ASSERT_GE(id, 104);
  subsystem::get<ISettings>().StartDesignRecord();
  frmCP_S_DesignRecord* list = frmCP_S_DesignRecord::get();
  FlexGrid* fg = list->fg;
  ASSERT_TRUE(styleGridKeys::activate(fg));
  int row = -1;
  for (int r = 1; r < fg->Rows(); ++r)
    if (fg->TextMatrix(r, 3).toInt() == id) row = r;
  ASSERT_GT(row, 0);
  ASSERT_NE(styleGridKeys::typeIntoCell(fg, row, 1, "Derby Night"), nullptr);
  QTest::mouseClick(list->zCmd[1], Qt::LeftButton);
  EXPECT_FALSE(fg->Editing());
  EXPECT_EQ(firstText("SELECT nme FROM TBL_DESIGN WHERE id=" + QString::number(id)), "Derby Night");
  EXPECT_EQ(fg->TextMatrix(row, 0), "");
  list->StartForm();
  bool listed = false;
  for (int r = 1; r < fg->Rows(); ++r) listed |= fg->TextMatrix(r, 1) == "Derby Night";
  EXPECT_TRUE(listed);

  // A rename keeps what a saved design's name keeps: the keys beyond it are refused at the cell.
  for (int r = 1; r < fg->Rows(); ++r)
    if (fg->TextMatrix(r, 3).toInt() == id) row = r;
  ASSERT_NE(styleGridKeys::typeIntoCell(fg, row, 1, QString(TextLimits::DesignName + 5, 'D')), nullptr);
  QTest::mouseClick(list->zCmd[1], Qt::LeftButton);
  EXPECT_EQ(firstText("SELECT nme FROM TBL_DESIGN WHERE id=" + QString::number(id)), QString(TextLimits::DesignName, 'D'));
}
