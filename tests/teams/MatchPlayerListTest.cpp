// The match player list: loading, saving, the grid's editing rules and its commands.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "TeamsFixture.h"
#include "foundation/Notice.h"
#include "support/FileDialogProbe.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/interfaces/ITeams.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "platform/Shell.h"
#include "platform/TextLimits.h"
#include "support/WaitUntil.h"

namespace {

struct Typed {
  const char* section;  // P, S, O, T
  QString bnum, nme, events, show;
};

// Types one row into the section as the operator does: Add Row on the section row, then the cells.
void type(frmCP_I_TeamList* f, const Typed& t) {
  FlexGrid* fg = f->fg;
  const QString s = t.section;
  int target;
  if (s == "T") {
    target = fg->Rows() - 1;
  } else {
    const int sectionRow = s == "P" ? f->iRowP : s == "S" ? f->iRowS : f->iRowO;
    fg->setCurrentCell(sectionRow, 2);
    f->zCmd_Click(4);
    target = (s == "P" ? f->iRowS : s == "S" ? f->iRowO : f->iRowT) - 1;
  }
  fg->setTextMatrix(target, 1, t.bnum);
  fg->setTextMatrix(target, 2, t.nme);
  fg->setTextMatrix(target, 3, t.events);
  fg->setTextMatrix(target, 4, t.show);
}

}  // namespace

TEST_F(TeamsTest, AnEmptySideLoadsAsTheSectionLayoutInTheLoadColours) {
  frmCP_I_TeamList* f = open(true);
  EXPECT_EQ(f->lTitle->text(), "HOME TEAM LIST");
  EXPECT_EQ(f->fg->Rows(), 6);
  EXPECT_EQ(kinds(f->fg), "PSOTN");
  const QStringList captions{"PLAYERS", "SUBSTITUTES", "OTHER PLAYERS", "TRAINER"};
  const qint64 colours[] = {12185273, 14737632, 16744703, 15320472};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f->fg->TextMatrix(i + 1, 2), captions[i]);
    EXPECT_EQ(f->fg->CellBackColor(i + 1, 3), colours[i]);
  }
  EXPECT_EQ(f->fg->TextMatrix(0, 2), "Player Name");
  EXPECT_EQ(f->zCmd[3]->Text(), "Save to Teams");
  EXPECT_TRUE(f->fg->ColHidden(5));
  EXPECT_TRUE(f->fg->ColHidden(6));
  // The buttons stand left to right: Add Row, Delete Row, Delete All, Save to Teams, SAVE CHANGES.
  EXPECT_LT(f->zCmd[4]->x(), f->zCmd[0]->x());
  EXPECT_LT(f->zCmd[0]->x(), f->zCmd[1]->x());
  EXPECT_LT(f->zCmd[1]->x(), f->zCmd[3]->x());
  EXPECT_LT(f->zCmd[3]->x(), f->zCmd[2]->x());
}

// Typed lists go into TBL_MATCH_PLAYER and come back in the same sections, for either side,
// without touching the other side.
TEST_F(TeamsTest, ListsRoundTripForBothSides) {
  // The guest's stored trainer: the typed trainer replaces it, and the home save leaves it alone.
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty) VALUES ('VA','-','Old Coach','T')"));
  const QList<Typed> typed{
      {"P", "1", "Keeper", "/pics/keeper-event.png", "/pics/keeper-show.mp4"},
      {"P", "9", "  O'Neil <b>  ", "", ""},     // kept exactly as typed
      {"P", "7", "   ", "/pics/x.png", ""},    // a name of spaces only is not saved
      {"S", "12", "Reserve", "", "/pics/reserve.png"},
      {"S", "", "", "", ""},                    // an empty row is not saved
      {"O", "-", "Physio", "", ""},
      {"T", "-", "Coach", "/pics/coach.png", ""},
  };
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "guest");
    const QString h = home ? "H" : "V";
    const QString other = home ? "V" : "H";
    const QStringList otherBefore = stored("horv LIKE '" + other + "%'");

    frmCP_I_TeamList* f = open(home);
    for (const Typed& t : typed) type(f, t);
    EXPECT_EQ(kinds(f->fg), "P...S..O.TN");
    EXPECT_TRUE(f->SaveGrid(0));
    ASSERT_FALSE(Notice::told().isEmpty());
    EXPECT_EQ(Notice::told().last(), "Player List Saved !");
    EXPECT_EQ(Notice::toldTitles().last(), "/* Succes */");

    EXPECT_EQ(stored("horv LIKE '" + h + "%'"),
              (QStringList{h + "|1|Keeper|P|/pics/keeper-show.mp4|/pics/keeper-event.png",
                           h + "|9|  O'Neil <b>  |P||",
                           h + "B|12|Reserve|S|/pics/reserve.png|",
                           h + "O|-|Physio|O||",
                           h + "A|-|Coach|T||/pics/coach.png"}));
    EXPECT_EQ(stored("horv LIKE '" + other + "%'"), otherBefore);

    frmCP_I_TeamList::unload();
    f = open(home);
    EXPECT_EQ(kinds(f->fg), "P..S.O.TN");
    EXPECT_EQ(f->fg->TextMatrix(2, 2), "Keeper");
    EXPECT_EQ(f->fg->TextMatrix(2, 3), "/pics/keeper-event.png");
    EXPECT_EQ(f->fg->TextMatrix(2, 4), "/pics/keeper-show.mp4");
    EXPECT_EQ(f->fg->TextMatrix(3, 2), "  O'Neil <b>  ");
    EXPECT_EQ(f->fg->TextMatrix(5, 2), "Reserve");
    EXPECT_EQ(f->fg->TextMatrix(7, 2), "Physio");
    EXPECT_EQ(f->fg->TextMatrix(9, 2), "Coach");
    EXPECT_EQ(f->fg->TextMatrix(9, 3), "/pics/coach.png");
    EXPECT_EQ(f->fg->TextMatrix(9, 0), "N");
    // Missing picture files are marked red.
    EXPECT_EQ(f->fg->CellBackColor(2, 3), 210);
    EXPECT_EQ(f->fg->CellBackColor(3, 3), 4210752);
    // Saving again writes the same rows in grid order.
    EXPECT_TRUE(f->SaveGrid(0));
    EXPECT_EQ(stored("horv LIKE '" + h + "%'").size(), 5);
    frmCP_I_TeamList::unload();
  }
}

// SAVE CHANGES takes no focus: a name still in its editor is saved as typed.
TEST_F(TeamsTest, ANameStillBeingTypedIsSaved) {
  frmCP_I_TeamList* f = open(true);
  type(f, {"P", "7", "", "", ""});
  f->fg->setCurrentCell(2, 2);
  f->fg->EditCell();
  ASSERT_TRUE(f->fg->Editing());
  auto* editor = qobject_cast<QLineEdit*>(f->fg->indexWidget(f->fg->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("Typed Late");
  QTest::mouseClick(f->zCmd[2], Qt::LeftButton);
  EXPECT_FALSE(f->fg->Editing());
  EXPECT_EQ(stored(), QStringList{"H|7|Typed Late|P||"});
}

// A player's name keeps what a name keeps (it shows in a name box and goes into the event
// history): a longer paste is cut at the cell, which says so, and the name is saved so.
TEST_F(TeamsTest, APlayersNameKeepsWhatANameKeeps) {
  frmCP_I_TeamList* f = open(true);
  type(f, {"P", "7", "", "", ""});
  f->fg->setCurrentCell(2, 2);
  f->fg->EditCell();
  auto* editor = qobject_cast<QLineEdit*>(f->fg->indexWidget(f->fg->currentIndex()));
  ASSERT_NE(editor, nullptr);
  TextLimits::clearLastNote();
  QApplication::clipboard()->setText(QString(5000, 'n'));
  editor->paste();
  EXPECT_FALSE(TextLimits::lastNote().isEmpty());
  QTest::mouseClick(f->zCmd[2], Qt::LeftButton);
  EXPECT_EQ(stored(), QStringList{"H|7|" + QString(TextLimits::TeamName, 'n') + "|P||"});
}

TEST_F(TeamsTest, TwoStoredTrainersLoadTheLastAndSaveOne) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty) VALUES ('HA','-','First Coach','T'),"
                          "('HA','-','Second Coach','T')"));
  frmCP_I_TeamList* f = open(true);
  EXPECT_EQ(f->fg->TextMatrix(f->fg->Rows() - 1, 2), "Second Coach");
  f->SaveGrid(0);
  EXPECT_EQ(stored("horv='HA'"), QStringList{"HA|-|Second Coach|T||"});
}

// A save that fails half way keeps the stored list as it was, and says so.
TEST_F(TeamsTest, ASaveThatFailsHalfWayKeepsTheOldList) {
  frmCP_I_TeamList* f = open(false);
  type(f, {"P", "4", "Stays", "", ""});
  ASSERT_TRUE(f->SaveGrid(0));
  const QStringList before = stored();

  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_MATCH_PLAYER WHEN NEW.nme='Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'row refused'); END"));
  type(f, {"P", "5", "Fine", "", ""});
  type(f, {"S", "6", "Refused", "", ""});
  type(f, {"T", "-", "Coach", "", ""});
  Notice::clearTold();
  EXPECT_FALSE(f->SaveGrid(0));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
  // The database's refusal in the program's words, not the database's own.
  EXPECT_TRUE(Notice::told()[0].contains("could not carry out this step")) << Notice::told()[0].toStdString();
  EXPECT_FALSE(Notice::told()[0].contains("row refused")) << Notice::told()[0].toStdString();
  EXPECT_EQ(Notice::toldLooks()[0], Notice::Look::Warning);
  EXPECT_EQ(stored(), before);
  // The grid keeps the operator's edits for another try.
  EXPECT_EQ(f->GridRows().size(), 4);
}

// The event panels' pickers: the side's players, also one without a number, and the
// substitutes that have a number; "-" sorts as 0.
TEST_F(TeamsTest, PickersOfferNumberedPlayersAndSubstitutesOfOneSide) {
  ASSERT_TRUE(db::execute(
      "INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) VALUES "
      "('H','10','Ten','P','show10','event10'),('H','-','No Number','P','',''),('HB','2','Two','S','',''),"
      "('HB','-','Bench','S','',''),('HO','3','Other','O','',''),('HA','-','Coach','T','',''),"
      "('V','9','Nine','P','',''),('V','-','Guest No Number','P','',''),('VB','14','Fourteen','S','',''),"
      "('VB','-','Guest Bench','S','','')"));
  const struct {
    const char* side;
    QStringList names;
  } cases[] = {{"H", {"No Number", "Two", "Ten"}}, {"V", {"Guest No Number", "Nine", "Fourteen"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    bool ok = false;
    const QList<MatchPlayer> players = subsystem::get<ITeams>().PickerPlayers(c.side, &ok);
    EXPECT_TRUE(ok);
    QStringList names;
    for (const MatchPlayer& p : players) names << p.nme;
    EXPECT_EQ(names, c.names);
  }
  const QList<MatchPlayer> home = subsystem::get<ITeams>().PickerPlayers("H");
  ASSERT_EQ(home.size(), 3);
  EXPECT_EQ(home[2].imgEvents, "event10");
  EXPECT_EQ(home[2].imgShow, "show10");
}

// ---- editing ----

TEST_F(TeamsTest, SectionRowsRefuseEditingPlayerAndTrainerRowsAllowIt) {
  frmCP_I_TeamList* f = open(true);
  type(f, {"P", "1", "A", "", ""});
  // rows: 1 P, 2 player, 3 S, 4 O, 5 T, 6 trainer
  const struct {
    int row, col;
    bool refused;
  } cases[] = {{1, 2, true}, {3, 1, true}, {5, 4, true}, {2, 1, false}, {2, 4, false}, {6, 2, false}, {6, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    bool cancel = false;
    emit f->fg->BeforeEdit(c.row, c.col, cancel);
    EXPECT_EQ(cancel, c.refused);
  }
  // Through the real editor: a section caption stays as it is.
  f->fg->setCurrentCell(1, 2);
  f->fg->EditCell();
  EXPECT_FALSE(f->fg->Editing());
  f->fg->setCurrentCell(2, 2);
  f->fg->EditCell();
  EXPECT_TRUE(f->fg->Editing());
}

TEST_F(TeamsTest, DeleteKeyClearsACellAfterAQuestion) {
  frmCP_I_TeamList* f = open(true);
  type(f, {"P", "10", "Name", "", ""});
  const struct {
    int col;
    QString text;
    int answer;  // 0: nothing asked
    QString after;
  } cases[] = {{1, "10", Dialogs::vbNo, "10"}, {2, "Name", Dialogs::vbYes, ""}, {3, "", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    f->fg->setTextMatrix(2, c.col, c.text);
    f->fg->setCurrentCell(2, c.col);
    dialogs.clearAsked();
    if (c.answer) dialogs.answerMsgBox(c.answer);
    QTest::keyClick(f->fg, Qt::Key_Delete);
    EXPECT_EQ(f->fg->TextMatrix(2, c.col), c.after);
    if (c.answer) {
      ASSERT_EQ(dialogs.asked().size(), 1);
      EXPECT_EQ(dialogs.asked()[0].prompt, c.text + " [Please Confirm Delete] !");
      EXPECT_EQ(dialogs.asked()[0].title, "/* Please Confirm */");
      EXPECT_EQ(dialogs.asked()[0].buttons, Dialogs::vbYesNo + Dialogs::vbQuestion + Dialogs::vbDefaultButton2);
    } else {
      EXPECT_TRUE(dialogs.asked().isEmpty());
    }
  }
}

TEST_F(TeamsTest, PictureCellsAreMarkedAndOfferBrowseAndAThumbnail) {
  QDir().mkpath(path("pics"));
  QImage img(64, 36, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(path("pics/face.png")));
  writeBytes("pics/clip.mp4", "not really a video");
  frmCP_I_TeamList* f = open(true);
  f->show();
  type(f, {"P", "1", "A", path("pics/face.png"), path("pics/face.png")});
  type(f, {"P", "2", "B", path("pics/gone.png"), path("pics/clip.mp4")});
  type(f, {"T", "-", "Coach", "", path("pics/face.png")});
  FlexGrid* fg = f->fg;
  // rows: 1 P, 2 A, 3 B, 4 S, 5 O, 6 T, 7 trainer
  const struct {
    int row, col;
    bool browse, thumb;
    qint64 back, fore;  // fore 0: not checked
  } cases[] = {
      {2, 4, true, true, 4210752, 16777215},  // a picture: white text and a thumbnail
      {3, 4, true, false, 4210752, 65535},    // a video: yellow text, no thumbnail
      {3, 3, true, false, 210, 0},            // a missing file: red
      {2, 2, false, false, 0, 0},             // the name: no Browse
      {4, 3, false, false, 0, 0},             // a section row: nothing
      {7, 4, true, true, 4210752, 16777215},  // the trainer row works like a player row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    fg->setCurrentCell(c.row, c.col);
    EXPECT_EQ(f->cmdBrowse->isVisible(), c.browse);
    EXPECT_EQ(f->pThumb->isVisible(), c.thumb);
    if (c.browse) EXPECT_EQ(f->cmdBrowse->Tag, QString::number(c.col));
    if (c.back) EXPECT_EQ(fg->CellBackColor(c.row, c.col), c.back);
    if (c.fore) EXPECT_EQ(fg->CellForeColor(c.row, c.col), c.fore);
    // Head highlight on the current row and column, frame around the cell.
    EXPECT_EQ(fg->CellBackColor(c.row, 0), 65793);
    EXPECT_EQ(fg->CellBackColor(0, c.col), 65793);
    EXPECT_TRUE(f->pFrTop->isVisible());
    if (c.thumb) {
      EXPECT_EQ(f->aiThumb->Tag, fg->TextMatrix(c.row, c.col));
      EXPECT_FALSE(f->aiThumb->Picture().isNull());
    }
  }
  // The previous head cells went back to the fixed colour.
  EXPECT_EQ(fg->CellBackColor(2, 0), 3157293);
}

// The thumbnail opens below its row, and above it where it would run off the panel's foot.
TEST_F(TeamsTest, ThumbnailOpensAboveTheLowestRows) {
  QImage img(32, 18, QImage::Format_RGB32);
  img.fill(Qt::yellow);
  QDir().mkpath(path("pics"));
  ASSERT_TRUE(img.save(path("pics/p.png")));
  frmCP_I_TeamList* f = open(true);
  f->show();
  for (int i = 0; i < 30; ++i) type(f, {"P", QString::number(i + 1), QString("Player %1").arg(i + 1), path("pics/p.png"), ""});
  FlexGrid* fg = f->fg;
  const auto rowTop = [&](int row) { return fg->mapTo(f, fg->viewport()->pos() + fg->visualRect(fg->model()->index(row, 3)).topLeft()).y(); };
  fg->setCurrentCell(2, 3);
  ASSERT_TRUE(f->pThumb->isVisible());
  EXPECT_GT(f->pThumb->y(), rowTop(2));
  fg->setCurrentCell(31, 3);  // the last player, scrolled to the foot of the grid
  ASSERT_TRUE(f->pThumb->isVisible());
  EXPECT_LT(f->pThumb->y() + f->pThumb->height(), rowTop(31) + 1);
  EXPECT_LE(f->pThumb->x() + f->pThumb->width(), fg->mapTo(f, fg->viewport()->pos() + fg->visualRect(fg->model()->index(31, 3)).topLeft()).x());
}

TEST_F(TeamsTest, BrowseWritesTheChosenFileIntoItsColumn) {
  frmCP_I_TeamList* f = open(true);
  f->show();
  type(f, {"P", "1", "A", "", ""});
  f->fg->setCurrentCell(2, 3);
  ASSERT_TRUE(f->cmdBrowse->isVisible());
  dialogs.answerOpenFile("/media/players/a.png");
  f->cmdBrowse_Click();
  EXPECT_EQ(f->fg->TextMatrix(2, 3), "/media/players/a.png");
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.png")) << dialogs.asked().last().filter.toStdString();
  EXPECT_FALSE(dialogs.asked().last().filter.contains("*.mp4"));  // event pictures are pictures only
  EXPECT_EQ(listedByFileDialog(dialogs.asked().last().filter, path("pics")), pictures());

  f->fg->setCurrentCell(2, 4);
  dialogs.answerOpenFile("");  // cancelled
  f->cmdBrowse_Click();
  EXPECT_EQ(f->fg->TextMatrix(2, 4), "");
  EXPECT_TRUE(dialogs.asked().last().filter.contains("*.mp4"));
  EXPECT_EQ(listedByFileDialog(dialogs.asked().last().filter, path("pics")), pictures());
}

TEST_F(TeamsTest, ThumbnailClickShowsThePictureFolderOnlyWhileTheClockIsStopped) {
  QImage img(16, 9, QImage::Format_RGB32);
  img.fill(Qt::red);
  QDir().mkpath(path("pics"));
  ASSERT_TRUE(img.save(path("pics/p.png")));
  QList<QUrl> opened;
  Shell::setOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  frmCP_I_TeamList* f = open(true);
  f->show();
  type(f, {"P", "1", "A", path("pics/p.png"), ""});
  f->fg->setCurrentCell(2, 3);
  ASSERT_TRUE(f->pThumb->isVisible());
  f->aiThumb_Click();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(path("pics")));
  MDIMain::get()->ShowClockOnLastTab("12:34");  // the running clock
  f->aiThumb_Click();
  EXPECT_EQ(opened.size(), 1);
  Shell::setOpener(nullptr);
}

// ---- commands ----

TEST_F(TeamsTest, AddRowPlacesTheRowAtTheEndOfTheCurrentSection) {
  frmCP_I_TeamList* f = open(true);
  FlexGrid* fg = f->fg;
  const struct {
    int row;
    const char* after;
    int current;  // the new row, whose name cell becomes current; the same row when none is added
  } steps[] = {
      {2, "PS.OTN", 3},     // on the substitutes section row: above the other-players row
      {1, "P.S.OTN", 2},    // on the players section row
      {7, "P.S.OTN", 7},    // on the trainer row: none
      {6, "P.S.OTN", 6},    // on the trainer section row: none
      {5, "P.S.O.TN", 6},   // on the other-players section row
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.row);
    fg->setCurrentCell(s.row, 1);
    f->zCmd_Click(4);
    EXPECT_EQ(kinds(fg), s.after);
    EXPECT_EQ(fg->Row(), s.current);
    EXPECT_EQ(fg->Col(), s.current == s.row ? 1 : 2);
    EXPECT_EQ(fg->TextMatrix(f->iRowO, 2), "OTHER PLAYERS");
    EXPECT_EQ(fg->CellBackColor(f->iRowS, 2), 9670430);  // the edit colours
    EXPECT_EQ(fg->CellBackColor(0, 3), 3157293);         // heads keep theirs
    EXPECT_EQ(fg->CellBackColor(0, fg->Col()), 65793);   // the current column's head
  }
}

// The operator clicks Add Row and types: the name goes into the new row.
TEST_F(TeamsTest, AfterAddRowTypingGoesIntoTheNewRowsName) {
  frmCP_I_TeamList* f = open(true);
  MDIMain::get()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MDIMain::get()));
  f->fg->setCurrentCell(f->iRowS, 1);
  QTest::mouseClick(f->zCmd[4], Qt::LeftButton);
  for (const QChar c : QStringLiteral("Jean-Pierre")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(waitUntil([f] { return !f->fg->Editing(); }, 5000));
  EXPECT_EQ(kinds(f->fg), "PS.OTN");
  EXPECT_EQ(f->fg->TextMatrix(f->iRowO - 1, 2), "Jean-Pierre");
  EXPECT_EQ(f->fg->TextMatrix(f->iRowS, 2), "SUBSTITUTES");
}

// A long list opens at its top, not at the trainer row its filling ended on.
TEST_F(TeamsTest, APlayerListOpensAtItsTopRow) {
  for (int n = 1; n <= 40; ++n)
    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty) VALUES ('H','%1','Player %1','%2')")
                                .arg(n)
                                .arg(n <= 25 ? "P" : n <= 39 ? "S" : "T")));
  frmCP_I_TeamList* f = open(true);
  ASSERT_EQ(f->fg->Rows(), 45);
  EXPECT_EQ(f->fg->Row(), 1);
  EXPECT_EQ(f->fg->TopRow(), 1);
  EXPECT_EQ(f->fg->TextMatrix(44, 2), "Player 40");  // the trainer stays the last row
}

TEST_F(TeamsTest, DeleteRowRemovesPlayerRowsOnlyAndAsksForNumberedOnes) {
  frmCP_I_TeamList* f = open(true);
  FlexGrid* fg = f->fg;
  type(f, {"P", "10", "Ten", "", ""});
  type(f, {"P", "", "No Number", "", ""});
  type(f, {"S", "12", "Twelve", "", ""});
  ASSERT_EQ(kinds(fg), "P..S.OTN");
  const struct {
    int row;
    int answer;  // 0: nothing asked
    const char* after;
  } steps[] = {
      {1, 0, "P..S.OTN"},            // a section row stays
      {7, 0, "P..S.OTN"},            // the trainer row stays
      {2, Dialogs::vbNo, "P..S.OTN"},
      {3, 0, "P.S.OTN"},             // no number: removed at once
      {2, Dialogs::vbYes, "PS.OTN"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.row);
    dialogs.clearAsked();
    if (s.answer) dialogs.answerMsgBox(s.answer);
    fg->setCurrentCell(s.row, 2);
    f->zCmd_Click(0);
    EXPECT_EQ(kinds(fg), s.after);
    if (s.answer) EXPECT_EQ(dialogs.asked().value(0).prompt, "10 [Please Confirm Delete] ?");
    EXPECT_EQ(dialogs.asked().isEmpty(), s.answer == 0);
    EXPECT_EQ(fg->TextMatrix(f->iRowS, 0), "S");
    EXPECT_EQ(fg->TextMatrix(f->iRowO, 0), "O");
    EXPECT_EQ(fg->TextMatrix(f->iRowT, 0), "T");
  }
  EXPECT_EQ(fg->TextMatrix(f->iRowS + 1, 2), "Twelve");
}

TEST_F(TeamsTest, DraggedRowsStayBetweenThePlayersRowAndTheTrainerSection) {
  frmCP_I_TeamList* f = open(true);
  FlexGrid* fg = f->fg;
  type(f, {"P", "1", "One", "", ""});
  type(f, {"P", "2", "Two", "", ""});
  type(f, {"S", "3", "Three", "", ""});
  // rows: 1 P, 2 One, 3 Two, 4 S, 5 Three, 6 O, 7 T, 8 trainer
  EXPECT_FALSE(fg->DragRowTo(2, 1));  // above the players' section row
  EXPECT_FALSE(fg->DragRowTo(2, 8));  // into the trainer section
  EXPECT_FALSE(fg->DragRowTo(2, 7));
  EXPECT_EQ(kinds(fg), "P..S.OTN");
  EXPECT_TRUE(fg->DragRowTo(2, 5));  // One joins the substitutes
  EXPECT_EQ(kinds(fg), "P.S..OTN");
  EXPECT_EQ(f->iRowS, 3);
  EXPECT_EQ(fg->TextMatrix(5, 2), "One");
  // A save follows the rows where they stand now.
  f->SaveGrid(0);
  EXPECT_EQ(stored(), (QStringList{"H|2|Two|P||", "HB|3|Three|S||", "HB|1|One|S||"}));
  // Add Row on a player row now adds to the players' section as shown.
  fg->setCurrentCell(2, 2);
  f->zCmd_Click(4);
  EXPECT_EQ(kinds(fg), "P..S..OTN");
}

TEST_F(TeamsTest, PressesOnHeadsAndOnTheKindColumnOfFixedRowsAreRefused) {
  frmCP_I_TeamList* f = open(true);
  f->resize(900, 600);
  f->show();
  FlexGrid* fg = f->fg;
  type(f, {"P", "1", "One", "", ""});
  fg->setCurrentCell(2, 2);
  const auto pressAt = [&](int row, int col) {
    const QRect r = fg->visualRect(fg->model()->index(row, col));
    QTest::mousePress(fg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(fg->viewport(), Qt::LeftButton, {}, r.center());
  };
  pressAt(1, 0);  // the players' section row by its kind column
  EXPECT_EQ(fg->Row(), 2);
  pressAt(fg->Rows() - 1, 0);  // the trainer row by its kind column
  EXPECT_EQ(fg->Row(), 2);
  const QPoint below(fg->viewport()->width() / 2, fg->viewport()->height() - 2);  // under the last row
  QTest::mousePress(fg->viewport(), Qt::LeftButton, {}, below);
  QTest::mouseRelease(fg->viewport(), Qt::LeftButton, {}, below);
  EXPECT_EQ(fg->Row(), 2);
  pressAt(fg->Rows() - 1, 2);  // other cells of those rows can be clicked
  EXPECT_EQ(fg->Row(), fg->Rows() - 1);
}

TEST_F(TeamsTest, DeleteAllWantsATypedYes) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty) VALUES ('H','1','Home One','P'),"
                          "('HA','-','Coach','T'),('V','1','Guest One','P')"));
  frmCP_I_TeamList* f = open(true);
  ASSERT_EQ(kinds(f->fg), "P.SOTN");
  for (const char* typedAnswer : {"NO", "YES"}) {
    SCOPED_TRACE(typedAnswer);
    const QString answer = typedAnswer;
    QString message;
    QTimer::singleShot(0, [&] {
      frmGuard* g = frmGuard::get();
      message = g->L->text();
      g->txtInput->setText(answer);
      g->zCmdYes_Click();
      if (frmGuard::isLoaded() && g->isVisible()) g->zCmdNo_Click();
    });
    f->zCmd_Click(1);
    EXPECT_TRUE(message.startsWith("All HOME TEAM LIST Match Player List Will Be Deleted !")) << message.toStdString();
    if (answer == "NO") {
      EXPECT_EQ(stored().size(), 3);
      EXPECT_EQ(kinds(f->fg), "P.SOTN");
    }
  }
  EXPECT_EQ(stored(), QStringList{"V|1|Guest One|P||"});
  EXPECT_EQ(kinds(f->fg), "PSOTN");
  EXPECT_EQ(f->fg->TextMatrix(5, 2), "");
}

TEST_F(TeamsTest, SaveToTeamsStoresTheSavedListAsANewTeam) {
  ASSERT_TRUE(db::execute(
      "INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) VALUES "
      "('V','9','Nine','P','show9','event9'),('VB','12','O''Bench','S','',''),('VO','-','Physio','O','',''),"
      "('VA','-','Coach','T','','coach-event'),('H','1','Home Player','P','','')"));
  frmCP_I_TeamList* f = open(false);
  const auto teams = [] {
    QStringList out;
    db::Recordset rs;
    rs.open("SELECT * FROM TBL_TEAM ORDER BY id");
    for (; !rs.eof(); rs.moveNext()) out << rs.text("team");
    return out;
  };
  // Answers that are too short, or the default, do nothing and say nothing.
  for (const char* answer : {"ab", "  ab  ", "?", ""}) {
    dialogs.answerInputBox(answer);
    f->zCmd_Click(3);
  }
  EXPECT_TRUE(teams().isEmpty());
  EXPECT_EQ(dialogs.asked().size(), 4);
  // A name longer than the match's name keeps is refused and said: no team is stored.
  dialogs.answerInputBox(QString(301, 'N'));
  f->zCmd_Click(3);
  EXPECT_TRUE(Notice::told().last().contains("at most 300 characters")) << Notice::told().last().toStdString();
  EXPECT_TRUE(teams().isEmpty());
  EXPECT_TRUE(dialogs.asked()[0].prompt.startsWith("All VISITOR TEAM LIST Match Player List Will Be Saved to TEAM DATABASE !"));

  for (int i = 0; i < 2; ++i) {
    dialogs.answerInputBox("  River's Side  ");
    f->zCmd_Click(3);
    EXPECT_EQ(Notice::told().last(), "River's Side Player List Successfully Saved to TEAM DATABASE !");
  }
  EXPECT_EQ(teams(), (QStringList{"River's Side", "River's Side"}));  // names need not be unique
  QStringList players;
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT p.* FROM TBL_PLAYER p JOIN TBL_TEAM t ON t.id=p.id_team WHERE t.id=(SELECT MIN(id) FROM TBL_TEAM) ORDER BY p.id"));
  for (; !rs.eof(); rs.moveNext())
    players << QStringList{rs.text("bnum"), rs.text("nme"), rs.text("duty"), rs.text("imgpath"), rs.text("imgpath2")}.join('|');
  // The pictures cross: the stored team keeps the event picture in imgpath.
  EXPECT_EQ(players, (QStringList{"9|Nine|P|event9|show9", "12|O'Bench|S||", "-|Physio|O||", "-|Coach|T|coach-event|"}));

  // A failure half way stores nothing of the new team.
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_PLAYER WHEN NEW.nme='Physio' "
                          "BEGIN SELECT RAISE(ABORT, 'player refused'); END"));
  dialogs.answerInputBox("Third Team");
  f->zCmd_Click(3);
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_EQ(teams().size(), 2);
  ASSERT_TRUE(rs.open("SELECT COUNT(*) AS n FROM TBL_PLAYER"));
  EXPECT_EQ(rs.field("n").toInt(), 8);
}

TEST_F(TeamsTest, TheTitleAndEscCloseThePanelWithoutSaving) {
  frmCP_I_TeamList* f = open(true);
  type(f, {"P", "1", "Unsaved", "", ""});
  QTest::mouseClick(f->lTitle, Qt::LeftButton);
  EXPECT_FALSE(frmCP_I_TeamList::isLoaded());
  EXPECT_TRUE(stored().isEmpty());
  f = open(true);
  f->show();
  QTest::keyClick(f->fg, Qt::Key_Escape);
  EXPECT_FALSE(frmCP_I_TeamList::isLoaded());
  // The INFO tab drops the list through the interface as well.
  open(false);
  subsystem::get<ITeams>().UnloadPlayerList();
  EXPECT_FALSE(frmCP_I_TeamList::isLoaded());
}
