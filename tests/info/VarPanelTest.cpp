// The VAR panel: decision kinds, their lines and line styles, the factory reset and the board.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "boards/pages/PageInputs.h"
#include "boards/pages/VarPage.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/frmBoard.h"
#include "boards/windows/frmBoardHTML.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/modINI.h"
#include "info/VarStore.h"
#include "info/frmCP_I_VAR.h"
#include "platform/Err.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatRadioButton.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/web/WebBrowser.h"
#include "support/GridEditing.h"
#include "support/StyleGridKeys.h"
#include "InfoFixture.h"

class VarPanelTest : public InfoPanelTest {
 protected:
  void unloadPanels() override {
    frmCP_I_VAR::unload();
    frmBoardHTML::unload();
    frmBoard::unload();
    modMain::LastEventBoard.clear();
    PageInputs::reset();
  }
  static frmCP_I_VAR* open() {
    subsystem::get<IInfo>().StartVar();
    return frmCP_I_VAR::get();
  }
  static QStringList lines(const frmCP_I_VAR* f) {
    QStringList out;
    for (int r = 0; r < f->fgv->Rows(); ++r) out << f->fgv->TextMatrix(r, 0);
    return out;
  }
  static QStringList declarations(const frmCP_I_VAR* f) {
    QStringList out;
    for (int r = 0; r < f->fgc->Rows(); ++r) out << f->fgc->TextMatrix(r, 0) + ":" + f->fgc->TextMatrix(r, 1);
    return out;
  }
  static QStringList stored(qint64 lineId) {
    return column("SELECT nme || ':' || data AS d FROM TBL_VAR_CSS WHERE id_cls=" + QString::number(lineId) +
                      " ORDER BY nme",
                  "d");
  }
  static QString lineText(qint64 id) {
    return column("SELECT txt FROM TBL_VAR WHERE id=" + QString::number(id), "txt").value(0);
  }
};

// The stored empty-line mark shows as an empty line; other text shows exactly as stored, and an
// edit stores the trimmed text, or the mark for an empty one.
TEST_F(VarPanelTest, LinesShowAndStoreAsTyped) {
  ASSERT_TRUE(db::execute("UPDATE TBL_VAR SET txt='NO&nbsp;GOAL' WHERE id=8"));
  frmCP_I_VAR* f = open();
  EXPECT_EQ(f->DecisionHandle(), "CG");
  EXPECT_EQ(lines(f), (QStringList{"VAR", "", "CHECKING", "GOAL"}));
  ASSERT_TRUE(f->GetVar(1));
  EXPECT_EQ(f->DecisionHandle(), "NG");
  EXPECT_EQ(lines(f), (QStringList{"VAR", "", "DECISION", "NO&nbsp;GOAL"}));

  struct Case {
    int row;
    QString typed, stored;
  } cases[] = {{0, "  CHECK ", "CHECK"}, {0, "   ", "&nbsp;"}, {3, "NO&nbsp;GOAL!", "NO&nbsp;GOAL!"}};
  for (const Case& c : cases) {
    f->fgv->setTextMatrix(c.row, 0, c.typed);
    f->fgv->RaiseAfterEdit(c.row, 0);
    EXPECT_EQ(lineText(f->fgv->TextMatrix(c.row, 1).toLongLong()), c.stored) << c.typed.toStdString();
  }
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

// In a language of its own the shipped lines read in that language on the panel and on the board;
// a line the operator types reads as typed, and a shipped line left as it reads stays the shipped
// one, so it follows the next language saved too.
TEST_F(VarPanelTest, ShippedLinesReadInTheLanguageInUseAndStayEditable) {
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=ES"));
  frmCP_I_VAR* f = open();
  EXPECT_EQ(lines(f), (QStringList{"VAR", "", QString::fromUtf8("EN REVISIÓN"), "GOL"}));
  bool ok = false;
  QString board = modHTML::BuildVarLines(&ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(board.contains(QString::fromUtf8(">EN REVISIÓN</p>")) && board.endsWith(">GOL</p>")) << board.toStdString();
  EXPECT_FALSE(board.contains("CHECKING")) << board.toStdString();
  f->fgv->setTextMatrix(2, 0, QString::fromUtf8("EN REVISIÓN"));
  f->fgv->RaiseAfterEdit(2, 0);
  EXPECT_EQ(lineText(f->fgv->TextMatrix(2, 1).toLongLong()), "CHECKING");
  f->fgv->setTextMatrix(3, 0, QString::fromUtf8("¡GOL!"));
  f->fgv->RaiseAfterEdit(3, 0);
  EXPECT_EQ(lineText(f->fgv->TextMatrix(3, 1).toLongLong()), QString::fromUtf8("¡GOL!"));
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=DE"));
  ASSERT_TRUE(f->GetVar(0));
  EXPECT_EQ(lines(f), (QStringList{"VAR", "", QString::fromUtf8("ÜBERPRÜFUNG"), QString::fromUtf8("¡GOL!")}));
  ASSERT_TRUE(f->GetVar(4));
  EXPECT_EQ(lines(f), (QStringList{"VAR", "", "ENTSCHEIDUNG", "KEIN ELFMETER"}));
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

// Every kind chosen by its picture shows its lines and the styles of its first line.
TEST_F(VarPanelTest, EachKindShowsItsLinesAndFirstLineStyles) {
  frmCP_I_VAR* f = open();
  const char* handles[6] = {"CG", "NG", "DG", "CP", "NP", "DP"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(handles[i]);
    emit f->aiVAR[i]->Click();
    EXPECT_EQ(f->DecisionHandle(), handles[i]);
    const QStringList ids = column(QString("SELECT id FROM TBL_VAR WHERE handle='%1' ORDER BY row").arg(handles[i]), "id");
    ASSERT_EQ(f->fgv->Rows(), ids.size());
    EXPECT_EQ(f->lineOnShow(), ids[0].toLongLong());
    EXPECT_EQ(declarations(f), stored(ids[0].toLongLong()));
  }
  // Moving to another line shows its styles.
  f->fgv->setCurrentCell(2, 0);
  EXPECT_EQ(f->lineOnShow(), f->fgv->TextMatrix(2, 1).toLongLong());
}

// The store of the line styles: adds, rewrites, value edits and deletes, with the failures each
// reports and what they leave stored.
TEST_F(VarPanelTest, StyleStoreTable) {
  // Ids beyond 16 bits work as any other.
  ASSERT_TRUE(db::execute("INSERT INTO TBL_VAR (id, handle, txt, row) VALUES (70000, 'ZZ', 'LATE', 1)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_VAR_CSS (id, id_cls, nme, data) VALUES (90000, 70000, 'color', 'red')"));
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_VAR_CSS WHEN NEW.data='refused' "
                          "BEGIN SELECT RAISE(ABORT, 'row refused'); END"));
  struct Case {
    const char* what;
    std::function<bool()> step;
    bool ok;
    QStringList after;
  };
  qint64 added = 0;
  const Case cases[] = {
      {"add", [&] { return (added = VarStore::AddCSS(0, 70000, " font-size ", " 5vh ")) > 90000; }, true,
       {"color:red", "font-size:5vh"}},
      {"rewrite", [&] { return VarStore::AddCSS(90000, 70000, "background-color", "#102030") == 90000; }, true,
       {"background-color:#102030", "font-size:5vh"}},
      {"value", [&] { return VarStore::UpdateValue(added, QString(255, 'x')); }, true,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      // Longer than a style value is kept: refused, never stored cut.
      {"value too long", [&] { return VarStore::UpdateValue(added, "7vh" + QString(253, ' ')); }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"added value too long", [&] { return VarStore::AddCSS(0, 70000, "margin", QString(256, '1')) >= 0; }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"value of an unstored row", [&] { return VarStore::UpdateValue(0, "blue"); }, true,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"database refuses", [&] { return VarStore::AddCSS(0, 70000, "margin", "refused") >= 0; }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"value breaking out of the style", [&] { return VarStore::AddCSS(90000, 70000, "color", "red'><b>x") >= 0; },
       false, {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"second declaration in a value", [&] { return VarStore::UpdateValue(90000, "red;position:fixed"); }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"no property", [&] { return VarStore::AddCSS(0, 70000, "x:y", "1") >= 0; }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"value of a row gone", [&] { return VarStore::UpdateValue(123456, "1px"); }, false,
       {"background-color:#102030", "font-size:" + QString(255, 'x')}},
      {"delete", [&] { return VarStore::DelCSS(90000); }, true, {"font-size:" + QString(255, 'x')}},
      {"delete an unstored row", [&] { return VarStore::DelCSS(0); }, true, {"font-size:" + QString(255, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Err::clear();
    EXPECT_EQ(c.step(), c.ok);
    if (!c.ok) EXPECT_FALSE(Err::description().isEmpty());
    EXPECT_EQ(stored(70000), c.after);
  }
  // A database that refuses the delete is reported, not taken for done.
  ASSERT_TRUE(db::execute("CREATE TRIGGER keep BEFORE DELETE ON TBL_VAR_CSS BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  Err::clear();
  EXPECT_FALSE(VarStore::DelCSS(added));
  EXPECT_TRUE(Err::description().contains("could not carry out this step")) << Err::description().toStdString();
}

TEST_F(VarPanelTest, FactoryResetIsAllOrNothing) {
  const QStringList factory = column("SELECT id || nme || data AS r FROM TBL_VAR_CSS_ ORDER BY id", "r");
  ASSERT_FALSE(factory.isEmpty());
  ASSERT_TRUE(db::execute("DELETE FROM TBL_VAR_CSS WHERE id_cls=1"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_VAR_CSS (id_cls, nme, data) VALUES (3, 'color', 'pink')"));
  const QStringList edited = column("SELECT id || nme || data AS r FROM TBL_VAR_CSS ORDER BY id", "r");
  // A reset the database refuses half way leaves the styles as they were.
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_VAR_CSS WHEN NEW.id=3 "
                          "BEGIN SELECT RAISE(ABORT, 'reset refused'); END"));
  frmCP_I_VAR* f = open();
  emit f->aiVAR[4]->Click();
  f->zCmdAct_Click();
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
  EXPECT_TRUE(Notice::told()[0].contains("could not carry out this step"));
  EXPECT_FALSE(Notice::told()[0].contains("reset refused"));
  EXPECT_EQ(column("SELECT id || nme || data AS r FROM TBL_VAR_CSS ORDER BY id", "r"), edited);
  EXPECT_TRUE(f->zCmdAct->isVisibleTo(f));

  ASSERT_TRUE(db::execute("DROP TRIGGER refuse"));
  f->zCmdAct_Click();
  EXPECT_EQ(column("SELECT id || nme || data AS r FROM TBL_VAR_CSS ORDER BY id", "r"), factory);
  EXPECT_EQ(f->DecisionHandle(), "CG");
  EXPECT_EQ(declarations(f), stored(1));
  EXPECT_FALSE(f->zCmdAct->isVisibleTo(f));
}

// The style grid as the operator edits it: "+" adds a row only after a named one, the property
// is stored from the list box, the picker button follows the property, "-" deletes on its
// second click, and a refused value is reported and leaves the stored one.
TEST_F(VarPanelTest, StyleGridEditing) {
  frmCP_I_VAR* f = open();
  emit f->aiVAR[0]->Click();
  const qint64 line = f->lineOnShow();
  const int before = f->fgc->Rows();
  f->zCmdCSS_Click(0);
  ASSERT_EQ(f->fgc->Rows(), before + 1);
  f->zCmdCSS_Click(0);  // the new row has no property yet
  EXPECT_EQ(f->fgc->Rows(), before + 1);

  const int row = before;
  f->fgc->setCurrentCell(row, 1);
  EXPECT_TRUE(f->cbCSS->isVisibleTo(f));
  f->fgc->setTextMatrix(row, 1, " #00FF00 ");
  f->fgc->RaiseAfterEdit(row, 1);  // not stored yet: nothing happens
  f->cbCSS->setEditText("border-color");
  f->cbCSS_Confirm();
  EXPECT_FALSE(f->fgc->TextMatrix(row, 2).isEmpty());
  EXPECT_TRUE(stored(line).contains("border-color:#00FF00"));
  EXPECT_TRUE(f->zCmdSelectCSS->isVisibleTo(f));
  EXPECT_EQ(f->zCmdSelectCSS->Tag, "color");

  // A value that would end the style, or one longer than a style value is kept, is refused
  // and said, and the stored one stays and shows again.
  const struct {
    QString value;
    const char* says;
  } refused[] = {{"red' onload='x", "'"}, {"#00FF00" + QString(300, ' '), "more than 255 characters"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.says);
    Notice::clearTold();
    f->fgc->setTextMatrix(row, 1, r.value);
    f->fgc->RaiseAfterEdit(row, 1);
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
    EXPECT_TRUE(Notice::told()[0].contains(r.says)) << Notice::told()[0].toStdString();
    EXPECT_TRUE(stored(line).contains("border-color:#00FF00"));
    EXPECT_EQ(f->fgc->TextMatrix(row, 1), "#00FF00");
  }

  struct Picker {
    const char* property;
    bool shown;
    const char* tag;
  } pickers[] = {{"background-color", true, "color"}, {"Color", false, ""}, {"font-family", true, "font"},
                 {"font-size", false, ""}};
  for (const Picker& p : pickers) {
    SCOPED_TRACE(p.property);
    f->fgc->setTextMatrix(row, 0, p.property);
    f->fgc->setCurrentCell(row, 0);
    f->fgc->setCurrentCell(row, 1);
    EXPECT_EQ(f->zCmdSelectCSS->isVisibleTo(f), p.shown);
    if (p.shown) EXPECT_EQ(f->zCmdSelectCSS->Tag, p.tag);
  }

  // "-": armed by the first click, disarmed by moving, deletes on the second click.
  const QStringList storedBefore = stored(line);
  f->zCmdCSS_Click(1);
  EXPECT_TRUE(f->minusArmed());
  EXPECT_EQ(f->fgc->Rows(), before + 1);
  f->fgc->setCurrentCell(row, 0);
  EXPECT_FALSE(f->minusArmed());
  f->zCmdCSS_Click(1);
  f->zCmdCSS_Click(1);
  EXPECT_EQ(f->fgc->Rows(), before);
  EXPECT_EQ(stored(line).size(), storedBefore.size() - 1);
  EXPECT_FALSE(f->minusArmed());
}

// A new style row named with Enter stays the current row, with its name in the name box; Enter
// once more leaves the other rows and their stored declarations as they were.
TEST_F(VarPanelTest, EnterOnANewStyleRowKeepsThatRowCurrent) {
  frmCP_I_VAR* f = open();
  ASSERT_TRUE(styleGridKeys::activate(f->fgc));
  QTest::mouseClick(f->aiVAR[0], Qt::LeftButton);
  const qint64 line = f->lineOnShow();
  const auto storedInOrder = [line] {
    return column("SELECT nme || ':' || IFNULL(data, '') AS d FROM TBL_VAR_CSS WHERE id_cls=" + QString::number(line) +
                      " ORDER BY id",
                  "d");
  };
  const QStringList storedBefore = storedInOrder();
  const QStringList shownBefore = declarations(f);
  ASSERT_GE(shownBefore.size(), 2);

  const int row = styleGridKeys::nameNewRow(f->zCmdCSS[0], f->fgc, f->cbCSS, "border-color");
  ASSERT_EQ(row, shownBefore.size());
  EXPECT_EQ(f->fgc->Row(), row);
  EXPECT_EQ(f->cbCSS->currentText(), "border-color");
  EXPECT_EQ(f->cbCSS->y(), f->fgc->rowViewportPosition(row));
  EXPECT_EQ(declarations(f), shownBefore + QStringList{"border-color:"});
  EXPECT_EQ(storedInOrder(), storedBefore + QStringList{"border-color:"});

  styleGridKeys::pressEnterAgain();
  EXPECT_EQ(f->fgc->Row(), row);
  EXPECT_EQ(declarations(f), shownBefore + QStringList{"border-color:"});
  EXPECT_EQ(storedInOrder(), storedBefore + QStringList{"border-color:"});
}

// The panel is the one source of the VAR board: each kind with its lines and their styles,
// the board logo and the sponsor picture reach the page in the web engine.
TEST_F(VarPanelTest, EachKindReachesTheBoard) {
  db::Recordset design;
  ASSERT_TRUE(design.open("SELECT COUNT(*) AS n FROM TBL_KX_DOM"));
  if (design.field("n").toInt() == 0) GTEST_SKIP() << "no board designs shipped";
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = 960;
  modMain::BoardHeight = 540;
  QImage img(64, 36, QImage::Format_RGB32);
  img.fill(QColor(30, 120, 200));
  QDir().mkpath(path("pics"));
  ASSERT_TRUE(img.save(path("pics/logo.png")));
  ASSERT_TRUE(img.save(path("pics/sponsor.png")));
  QFile sponsors(path("i_sponsors.txt"));
  ASSERT_TRUE(sponsors.open(QIODevice::WriteOnly));
  // UTF-16LE with a byte-order mark, as the sponsor list writes it.
  const QString lines = QString("1~0~%1\r\n2~-1~%2\r\n").arg(path("pics/logo.png"), path("pics/sponsor.png"));
  sponsors.write(QByteArray("\xFF\xFE", 2));
  sponsors.write(reinterpret_cast<const char*>(lines.utf16()), lines.size() * 2);
  sponsors.close();
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_VAR", "LOGO_PATH", path("pics/logo.png")));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_VAR", "Use", "2"));

  frmCP_I_VAR* f = open();
  EXPECT_EQ(f->SponsorPath(), path("pics/sponsor.png"));
  EXPECT_EQ(f->LogoPath(), path("pics/logo.png"));
  // A line is text: what the operator typed shows as typed.
  ASSERT_TRUE(db::execute("UPDATE TBL_VAR SET txt='NO <GOAL>' WHERE id=8"));
  const char* last[6] = {"GOAL", "NO <GOAL>", "GOAL", "PENALTY", "NO PENALTY", "PENALTY"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(last[i]);
    emit f->aiVAR[i]->Click();
    frmBoardHTML::unload();  // a fresh page for each kind
    f->zCmdShow_Click();
    frmBoardHTML& board = frmBoardHTML::get();
    ASSERT_TRUE(board.lastError().isEmpty()) << board.lastError().toStdString();
    ASSERT_TRUE(board.wb->waitForLoaded());
    const QString text =
        board.wb->evaluate("return Array.from(document.querySelectorAll('.info_line p')).map(p => p.textContent).join('|');")
            .toString();
    EXPECT_TRUE(text.endsWith(QString("|") + last[i])) << text.toStdString();
    // The first line carries its own style.
    const QString size = column("SELECT data FROM TBL_VAR_CSS WHERE nme='font-size' AND id_cls=" + f->fgv->TextMatrix(0, 1), "data").value(0);
    ASSERT_FALSE(size.isEmpty());
    EXPECT_EQ(board.wb->evaluate("return document.querySelector('.info_line p').style.fontSize;").toString(), size);
  }
  EXPECT_EQ(modMain::LastEventBoard, "VAR");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_VAR", "LOGO_PATH"), path("pics/logo.png"));
  frmBoardHTML& board = frmBoardHTML::get();
  QString logo;
  for (int i = 0; i < 40 && !logo.contains("logo.png"); ++i) {
    logo = board.wb->evaluate("var e=document.getElementById('img_logo_board'); return e ? e.getAttribute('src') : '';").toString();
    if (!logo.contains("logo.png")) QTest::qWait(50);
  }
  EXPECT_TRUE(logo.contains("logo.png")) << logo.toStdString();

  const QString shots = qEnvironmentVariable("KX_SHOTS");
  if (!shots.isEmpty()) {
    MDIMain::get()->grab().save(shots + "/var_panel.png");
    board.TimerBeforeShow_Timer();
    QTest::qWait(1500);
    board.grab().save(shots + "/var_board.png");
  }
}

TEST_F(VarPanelTest, BackAndEscOnlyHideAndTheBackgroundChoiceIsKept) {
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_VAR", "Use", "abc"));
  frmCP_I_VAR* f = open();
  EXPECT_TRUE(f->rb_1->Value());
  EXPECT_FALSE(f->pHide->isVisibleTo(f));
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_VAR", "Use"), "0");
  f->rb_2->setValue(true);
  f->fe_Path->setText(path("back.png"));
  EXPECT_EQ(f->ChosenBackground(), path("back.png"));
  emit f->aiVAR[3]->Click();
  QTest::keyClick(f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  ASSERT_TRUE(frmCP_I_VAR::isLoaded());
  f = open();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->DecisionHandle(), "CP");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_VAR", "Use"), "1");
  emit f->ai_back->Click();
  EXPECT_FALSE(f->isVisible());
  f->rb_3->setValue(true);
  EXPECT_EQ(f->ChosenBackground(), "");
}

// Esc while a line or a style is being typed hides the panel with the one key, and what was typed
// is dropped: the grids show the stored text when the panel comes back.
TEST_F(VarPanelTest, EscWhileACellIsTypedHidesThePanelAtOnce) {
  for (const bool styles : {false, true}) {
    SCOPED_TRACE(styles ? "style grid" : "line grid");
    frmCP_I_VAR* f = open();
    ASSERT_TRUE(f->isVisible());
    FlexGrid* grid = styles ? f->fgc : f->fgv;
    const QStringList before = styles ? declarations(f) : lines(f);
    QLineEdit* editor = gridEditing::typeIntoFirstEditableCell(grid, "Typed");
    ASSERT_NE(editor, nullptr);
    gridEditing::pressEsc(editor);
    EXPECT_FALSE(f->isVisible()) << "one Esc hides it";
    EXPECT_FALSE(grid->Editing());
    f = open();
    EXPECT_EQ(styles ? declarations(f) : lines(f), before);
  }
}
