// The statistics panel as the operator uses it: tabs, the events and statistics lists saved as
// they change, the two-click buttons, and the event panels' appends through IStats.
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "StatsFixture.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IStats.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "stats/StatsLists.h"
#include "foundation/UnicodeFile.h"
#include "support/RandomBytes.h"
#include "platform/Palette.h"

namespace {
using StatsMarks::S;

QByteArray fileBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class PanelTest : public StatsTest {
 protected:
  void type(FlexGrid* grid, int row, int col, const QString& text) {
    grid->setTextMatrix(row, col, text);
    grid->RaiseAfterEdit(row, col);
  }
};

TEST_F(PanelTest, LoadOpensOnTheEventsTabWithItsCaptions) {
  modMain::FontSize = 10;
  frmCPStats* p = panel();
  EXPECT_TRUE(p->pFrame[0]->isVisible());
  EXPECT_FALSE(p->pFrame[1]->isVisible());
  EXPECT_FALSE(p->pFrame[2]->isVisible());
  EXPECT_EQ(p->zTab[0]->BackColor(), 4210752);
  EXPECT_EQ(p->zTab[1]->BackColor(), 8003944);
  const QStringList tabs{p->zTab[0]->Text(), p->zTab[1]->Text(), p->zTab[2]->Text(), p->zTab[3]->Text()};
  EXPECT_EQ(tabs, (QStringList{"EVENTS", "STATS", "RESULTS", "TABLE"}));
  EXPECT_EQ(p->zCmd[3]->Text(), "Clear Cell");
  EXPECT_EQ(p->zMtc[4]->Text(), "Save");  // the shipped text of the key "SAVE"
  EXPECT_EQ(p->fgEvents->TextMatrix(0, 1), "Description");
  EXPECT_EQ(p->fgTable->TextMatrix(0, 3), "Played");
  EXPECT_EQ(p->fgEvents->font().pointSizeF(), p->font().pointSizeF() - 2);
  EXPECT_TRUE(p->LogoFileFilter.isEmpty());  // until RESULTS is chosen

  // TABLE shows the results frame with the other grid and no GOAL button.
  p->zTab_Click(3);
  EXPECT_TRUE(p->pFrame[2]->isVisible());
  EXPECT_TRUE(p->fgTable->isVisible());
  EXPECT_FALSE(p->fgResults->isVisible());
  EXPECT_FALSE(p->zMtc[1]->isVisible());
  EXPECT_TRUE(p->LogoFileFilter.isEmpty());
  modMain::FileTypeImage = "bmp,jpg";
  p->zTab_Click(2);
  EXPECT_TRUE(p->zMtc[1]->isVisible());
  EXPECT_EQ(p->LogoFileFilter, "*.bmp;*.jpg");
  modMain::FileTypeImage.clear();
  p->zTab_Click(2);
  EXPECT_EQ(p->LogoFileFilter, "*.");
  // Another load opens on EVENTS again.
  frmCPStats::unload();
  EXPECT_TRUE(panel()->pFrame[0]->isVisible());
}

TEST_F(PanelTest, EveryChangeOfTheEventsListReachesItsFile) {
  writeList("i_events.txt", S + "Old" + S + "5" + S + "0" + S + S + S + S + S + S + S + "\r\n");
  frmCPStats* p = panel();
  ASSERT_EQ(p->fgEvents->Rows(), 2);
  EXPECT_EQ(p->fgEvents->RowHeight(1), 525);

  p->zCmd_Click(1);  // Add Row
  ASSERT_EQ(p->fgEvents->Rows(), 3);
  EXPECT_EQ(p->fgEvents->RowHeight(2), 525);
  type(p->fgEvents, 2, 5, "Guest\nscorer");
  type(p->fgEvents, 2, 4, "77");
  EXPECT_TRUE(readList("i_events.txt").contains(S + S + S + S + "77" + S + "Guest" + QChar(0x00BD) + "scorer" + S));

  // An icon picked for a row without text is kept, on disk and after a restart.
  p->zCmd_Click(1);
  p->fgEvents->setCurrentCell(3, 3);
  EXPECT_TRUE(p->cmd_event_img->isVisible());
  p->cmd_event_img_Click();
  EXPECT_TRUE(p->pic_events_img->isVisible());
  p->ai_events_Click(6);
  EXPECT_EQ(p->fgEvents->CellData(3, 3).toInt(), 6);
  EXPECT_TRUE(readList("i_events.txt").endsWith(S + S + S + "6" + S + S + S + S + S + S + S + "\r\n"));

  // The statistics list too.
  p->zTab_Click(1);
  p->zSts_Click(1);
  type(p->fgStats, 1, 1, "55%");
  type(p->fgStats, 1, 2, "Possession");
  EXPECT_EQ(readList("i_stats.txt"), S + "55%" + S + "Possession" + S + S + S + S + S + S + "\r\n");

  frmCPStats::unload();
  p = panel();
  ASSERT_EQ(p->fgEvents->Rows(), 4);
  EXPECT_EQ(p->fgEvents->TextMatrix(2, 5), "Guest\nscorer");
  EXPECT_EQ(p->fgEvents->CellData(3, 3).toInt(), 6);
  EXPECT_FALSE(p->fgEvents->CellPicture(3, 3).isNull());
  EXPECT_EQ(p->fgStats->TextMatrix(1, 1), "55%");
}

// The icon chooser as the operator uses it: its strip opens over the row below the current one,
// and a click on an icon there puts it on the current row, keeps that row current and leaves
// the strip open for another choice; the next change of the current cell closes it.
TEST_F(PanelTest, TheIconChooserActsOnTheCurrentRowUnderTheMouse) {
  QString lines;
  for (int r = 1; r <= 5; ++r) lines += S + QString("row %1").arg(r) + S + "1" + S + S + S + S + S + S + S + S + "\r\n";
  writeList("i_events.txt", lines);
  frmCPStats* p = panel();
  ASSERT_EQ(p->fgEvents->Rows(), 6);
  const auto cellCentre = [p](int row, int col) { return p->fgEvents->visualRect(p->fgEvents->model()->index(row, col)).center(); };
  QTest::mouseClick(p->fgEvents->viewport(), Qt::LeftButton, {}, cellCentre(2, 3));
  ASSERT_EQ(p->fgEvents->Row(), 2);
  ASSERT_TRUE(p->cmd_event_img->isVisible());
  QTest::mouseClick(p->cmd_event_img, Qt::LeftButton);
  ASSERT_TRUE(p->pic_events_img->isVisible());
  // The strip lies over the next row: a click on an icon has a row beneath it.
  const QRect below = p->fgEvents->visualRect(p->fgEvents->model()->index(3, 3));
  ASSERT_TRUE(p->pic_events_img->geometry().intersects(below));

  struct Pick {
    int icon;
    int data;
  } picks[] = {{6, 6}, {0, 0}, {8, 8}, {5, 5}};
  for (const Pick& pick : picks) {
    SCOPED_TRACE(pick.icon);
    QTest::mouseClick(p->ai_events[pick.icon], Qt::LeftButton);
    EXPECT_EQ(p->fgEvents->Row(), 2);
    EXPECT_EQ(p->fgEvents->Col(), 3);
    EXPECT_EQ(p->fgEvents->CellData(2, 3).toInt(), pick.data);
    EXPECT_EQ(p->fgEvents->CellPicture(2, 3).isNull(), pick.icon == 8);
    EXPECT_FALSE(p->fgEvents->CellData(3, 3).isValid());  // the row beneath keeps no icon
    EXPECT_TRUE(p->pic_events_img->isVisible());
  }
  EXPECT_TRUE(readList("i_events.txt").contains("row 2" + S + "1" + S + "5" + S));
  // A press on the strip between two icons changes nothing either.
  QTest::mouseClick(p->pic_events_img, Qt::LeftButton, {}, QPoint(36, 16));
  EXPECT_EQ(p->fgEvents->Row(), 2);
  EXPECT_TRUE(p->pic_events_img->isVisible());
  // Another cell closes the strip.
  QTest::mouseClick(p->fgEvents->viewport(), Qt::LeftButton, {}, cellCentre(5, 1));
  EXPECT_EQ(p->fgEvents->Row(), 5);
  EXPECT_FALSE(p->pic_events_img->isVisible());
}

TEST_F(PanelTest, EventPanelsAppendThroughTheInterface) {
  IStats& statsPanel = subsystem::get<IStats>();
  MatchEvent last;
  EXPECT_FALSE(statsPanel.LastMatchEvent(&last));  // loads the panel: an empty list

  EXPECT_TRUE(statsPanel.AddMatchEvent({" Smith", "23", 0, "", ""}));
  EXPECT_TRUE(statsPanel.AddMatchEvent({"", "", 4, "60", " In\r\n Out"}));
  ASSERT_TRUE(statsPanel.LastMatchEvent(&last));
  EXPECT_EQ(last.iconCode, 4);
  EXPECT_EQ(last.guestText, " In\r\n Out");
  EXPECT_EQ(last.guestMinute, "60");
  frmCPStats* p = frmCPStats::get();
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->fgEvents->RowHeight(2), 525);
  EXPECT_FALSE(p->fgEvents->CellPicture(1, 3).isNull());
  // Saved at once: a crash now loses nothing.
  EXPECT_EQ(readList("i_events.txt"), S + " Smith" + S + "23" + S + "0" + S + S + S + S + S + S + S + "\r\n" + S + S + S +
                                          "4" + S + "60" + S + " In" + QChar(0x00BD) + " Out" + S + S + S + S + S + "\r\n");
  // The board reads the grid as it stands.
  const PageInputs::Grid grid = PageInputs::stats().Events();
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(1, 1), " Smith");
  EXPECT_EQ(grid.CellData(1, 3), "0");
  EXPECT_EQ(grid.CellData(2, 3), "4");
}

TEST_F(PanelTest, TwoClickButtons) {
  frmCPStats* p = panel();
  for (int i = 0; i < 5; ++i) p->zCmd_Click(1);
  for (int r = 1; r <= 5; ++r) type(p->fgEvents, r, 1, QString("row %1").arg(r));
  // Armed on row 4, a row added, then the second click removes row 4.
  p->fgEvents->setCurrentCell(4, 1);
  p->zCmd_Click(2);
  EXPECT_EQ(p->zCmd[2]->Tag, "1");
  EXPECT_EQ(p->zCmd[2]->BackColor(), Palette::TabRed);  // white reads on it
  p->zCmd_Click(1);
  p->zCmd_Click(2);
  EXPECT_EQ(p->zCmd[2]->Tag, "0");
  ASSERT_EQ(p->fgEvents->Rows(), 6);
  EXPECT_EQ(p->fgEvents->TextMatrix(4, 1), "row 5");
  EXPECT_FALSE(readList("i_events.txt").contains("row 4"));
  // Armed, then another cell: idle again and nothing removed; a tab switch keeps it armed.
  p->zCmd_Click(2);
  p->zTab_Click(1);
  p->zTab_Click(0);
  EXPECT_EQ(p->zCmd[2]->Tag, "1");
  p->fgEvents->setCurrentCell(2, 2);
  EXPECT_EQ(p->zCmd[2]->Tag, "0");
  EXPECT_EQ(p->fgEvents->Rows(), 6);

  // Clear Table of the results frame: armed by a click, idle after any tab click.
  p->zTab_Click(2);
  p->zMtc_Click(2);
  EXPECT_EQ(p->zMtc[2]->Tag, "0");  // no current data row yet
  p->fgResults->setCurrentCell(3, 3);
  p->zMtc_Click(2);
  EXPECT_EQ(p->zMtc[2]->Tag, "1");
  p->zTab_Click(2);
  EXPECT_EQ(p->zMtc[2]->Tag, "0");
  EXPECT_EQ(p->zMtc[2]->BackColor(), 0);
}

TEST_F(PanelTest, AFailedSaveIsReportedOnceAndTheOldFileStays) {
  writeList("i_events.txt", S + "Kept" + S + "1" + S + S + S + S + S + S + S + S + "\r\n");
  const QByteArray before = readBytes("i_events.txt");
  frmCPStats* p = panel();
  // The program folder becomes read-only for the user the program runs as.
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  const uid_t was = geteuid();
  if (was == 0) ASSERT_EQ(seteuid(65534), 0);
  p->zCmd_Click(1);
  p->zCmd_Click(1);  // still failing: not asked again
  const bool failed = p->SaveFailed();
  // SAVE of the league table says so too, and stays green.
  p->zTab_Click(3);
  p->zMtc_Click(4);
  const qint64 saveColour = p->zMtc[4]->BackColor();
  p->zTab_Click(0);
  if (was == 0) ASSERT_EQ(seteuid(0), 0);
  QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 2);
  EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
  EXPECT_TRUE(Notice::told()[0].startsWith("The list could not be saved."));
  EXPECT_TRUE(Notice::told()[1].contains("i_table.txt"));
  EXPECT_EQ(saveColour, 65280);
  EXPECT_FALSE(QFile::exists(path("i_table.txt")));
  EXPECT_EQ(readBytes("i_events.txt"), before);
  // Writable again: the next change saves every row.
  p->zCmd_Click(1);
  EXPECT_FALSE(p->SaveFailed());
  EXPECT_EQ(readList("i_events.txt").count("\r\n"), 4);
}

TEST_F(PanelTest, ClearTableAsksFirst) {
  frmCPStats* p = panel();
  for (int i = 0; i < 3; ++i) {
    p->zCmd_Click(1);
    type(p->fgEvents, i + 1, 1, "event");
  }
  p->fgEvents->setCurrentCell(2, 3);
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "YES" : "NO");
    QString asked;
    QTimer::singleShot(0, [&asked, yes] {
      frmGuard* guard = frmGuard::get();
      asked = guard->L->text();
      if (yes)
        guard->zCmdYes_Click();
      else
        guard->zCmdNo_Click();
    });
    p->zCmd_Click(4);
    EXPECT_EQ(asked, "Delete all events ?");
    EXPECT_EQ(p->fgEvents->Rows(), yes ? 1 : 4);
    EXPECT_EQ(readList("i_events.txt").count("\r\n"), yes ? 0 : 3);
  }
  // No current data row: the "..." button is hidden and Delete Row cannot be armed.
  EXPECT_FALSE(p->cmd_event_img->isVisible());
  p->zCmd_Click(2);
  EXPECT_EQ(p->zCmd[2]->Tag, "0");
  p->zCmd_Click(3);  // Clear Cell with no data cell: nothing
  EXPECT_EQ(p->fgEvents->TextMatrix(0, 1), "Description");
}

TEST_F(PanelTest, TheProgramsEndSavesOnlyALoadedPanel) {
  frmCPStats::unload();
  EXPECT_FALSE(QFile::exists(path("i_events.txt")));
  EXPECT_FALSE(QFile::exists(path("i_stats.txt")));
  writeList("i_stats.txt", S + "1" + S + "Corners" + S + "2" + S + "\r\n");
  MDIMain::get()->zCommand_Click(3);  // the STATS tab
  EXPECT_FALSE(frmCPStats::get()->isHidden());
  frmCPStats::unload();
  EXPECT_FALSE(frmCPStats::isLoaded());
  EXPECT_EQ(readBytes("i_events.txt"), QByteArray("\xFF\xFE", 2));
  EXPECT_EQ(readList("i_stats.txt"), S + "1" + S + "Corners" + S + "2" + S + S + S + S + S + "\r\n");
}

TEST_F(PanelTest, ALineBreakTypedIntoAnEventSurvivesTheRestart) {
  frmCPStats* p = panel();
  p->zCmd_Click(1);
  p->fgEvents->setCurrentCell(1, 1);
  p->fgEvents->EditCell();
  auto* editor = p->fgEvents->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, " In");
  QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(editor, " Out");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(p->fgEvents->Editing());
  EXPECT_EQ(p->fgEvents->TextMatrix(1, 1), " In\n Out");
  EXPECT_TRUE(readList("i_events.txt").startsWith(S + " In" + QChar(0x00BD) + " Out" + S));
  // A button pressed while a cell is still being typed into acts on what was typed.
  p->fgEvents->setCurrentCell(1, 2);
  p->fgEvents->EditCell();
  auto* line = p->fgEvents->findChild<QLineEdit*>();
  ASSERT_TRUE(line != nullptr && line->isVisible());
  QTest::keyClicks(line, "88");
  p->zCmd_Click(1);
  EXPECT_FALSE(p->fgEvents->Editing());
  EXPECT_EQ(p->fgEvents->TextMatrix(1, 2), "88");
  EXPECT_TRUE(readList("i_events.txt").startsWith(S + " In" + QChar(0x00BD) + " Out" + S + "88" + S));
  // The icon column takes no typing.
  p->fgEvents->setCurrentCell(1, 3);
  p->fgEvents->EditCell();
  EXPECT_FALSE(p->fgEvents->Editing());
  frmCPStats::unload();
  EXPECT_EQ(panel()->fgEvents->TextMatrix(1, 1), " In\n Out");
}

// Files in the place of a list that hold none, whatever their encoding (0 bytes, random bytes,
// plain ASCII or UTF-8 text, UTF-16 text without a row of a list), and a link to such a file
// outside the program folder: the operator is told, the file (the link itself) is moved aside as
// it was before anything is written in its place, and the list starts empty.
TEST_F(PanelTest, FilesThatHoldNoListAreSetAsideBeforeTheListIsSaved) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/system-file";
  const QByteArray ascii = "system-file-content\n";
  const struct {
    const char* name;
    const char* file;
    QByteArray bytes;
    bool link = false;
  } cases[] = {
      {"empty events file", "i_events.txt", QByteArray()},
      {"random statistics file", "i_stats.txt", randomBytes(11, 570)},
      {"random events file", "i_events.txt", randomBytes(12, 570)},
      {"ASCII events file", "i_events.txt", ascii},
      // A list typed in UTF-8 holds its terminators as other bytes than a list of the program.
      {"UTF-8 events file without a mark", "i_events.txt", QString("Tor" + S + QString::fromUtf8("Müller") + S + "\r\n").toUtf8()},
      {"UTF-16 statistics file without a row", "i_stats.txt", "\xFF\xFE" + UnicodeFile::toUtf16LE("system-file-content\r\n")},
      {"events file linked to a system file", "i_events.txt", ascii, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& f : {"i_events.txt", "i_stats.txt", "i_events.txt.not-a-list", "i_stats.txt.not-a-list"})
      QFile::remove(path(f));
    if (c.link) {
      QFile t(target);
      ASSERT_TRUE(t.open(QIODevice::WriteOnly) && t.write(c.bytes) == c.bytes.size());
      t.close();
      ASSERT_TRUE(QFile::link(target, path(c.file)));
    } else {
      writeBytes(c.file, c.bytes);
    }
    const QString aside = path(c.file) + ".not-a-list";
    dialogs.clearAsked();
    Notice::clearTold();
    frmCPStats* p = panel();
    EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
    ASSERT_EQ(Notice::told().size(), 1);
    const std::string told = Notice::told()[0].toStdString();
    EXPECT_TRUE(Notice::told()[0].contains(path(c.file) + " holds no list")) << told;
    EXPECT_TRUE(Notice::told()[0].contains(aside)) << told;
    EXPECT_EQ(p->fgEvents->Rows(), 1);
    EXPECT_EQ(p->fgStats->Rows(), 1);
    EXPECT_EQ(QFileInfo(aside).isSymLink(), c.link);
    EXPECT_EQ(readBytes(c.file + QString(".not-a-list")), c.bytes);

    // The program's end and the operator's rows write the list anew; a link's file is untouched.
    frmCPStats::unload();
    p = panel();
    EXPECT_EQ(Notice::told().size(), 1);
    if (QString(c.file) == "i_events.txt") p->zCmd_Click(1);
    else p->zSts_Click(1);
    EXPECT_FALSE(QFileInfo(path(c.file)).isSymLink());
    EXPECT_EQ(readList(c.file).count("\r\n"), 1);
    EXPECT_EQ(readBytes(c.file + QString(".not-a-list")), c.bytes);
    if (c.link) EXPECT_EQ(fileBytes(target), c.bytes);
    frmCPStats::unload();
  }
}

// A list linked from outside the program folder is read, but a save replaces the link with the
// list in the folder: the file the link pointed at keeps every byte.
TEST_F(PanelTest, ALinkedListIsReadAndReplacedNeverWrittenThrough) {
  QTemporaryDir outside;
  const QString target = outside.path() + "/events.txt";
  ASSERT_TRUE(StatsLists::WriteEvents(target, {{"", "Kick-off", "1", "", "", ""}}));
  const QByteArray before = fileBytes(target);
  ASSERT_TRUE(QFile::link(target, path("i_events.txt")));
  frmCPStats* p = panel();
  ASSERT_EQ(p->fgEvents->Rows(), 2);
  EXPECT_EQ(p->fgEvents->TextMatrix(1, 1), "Kick-off");
  p->zCmd_Click(1);
  EXPECT_FALSE(QFileInfo(path("i_events.txt")).isSymLink());
  EXPECT_EQ(readList("i_events.txt").count("\r\n"), 2);
  EXPECT_EQ(fileBytes(target), before);
}

// The events and statistics grids take up to StatsLists::kMaxListRows rows. A list of exactly
// that many loads whole; a longer one is refused at each load, named, and kept as it is through
// the saves the panel makes on its own until the operator adds rows.
TEST_F(PanelTest, ListsUpToTheirLimitLoadAndLongerOnesAreKept) {
  const auto eventsFile = [](int rows) {
    QByteArray bytes("\xFF\xFE", 2);
    const QString row = S + "Row" + S + "1" + S + S + S + S + S + S + S + S + "\r\n";
    for (int i = 0; i < rows; ++i) bytes += UnicodeFile::toUtf16LE(row);
    return bytes;
  };
  const int limit = StatsLists::kMaxListRows;
  writeBytes("i_events.txt", eventsFile(limit));
  frmCPStats* p = panel();
  EXPECT_TRUE(Notice::told().isEmpty());
  EXPECT_EQ(p->fgEvents->Rows(), 1 + limit);
  frmCPStats::unload();

  const QByteArray tooLong = eventsFile(limit + 1);
  writeBytes("i_events.txt", tooLong);
  for (int load = 1; load <= 2; ++load) {
    // (Each load's note told anew: the operator closed the one before.)
    Notice::clearTold();
    p = panel();
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told().last().contains(path("i_events.txt")));
    EXPECT_TRUE(Notice::told().last().contains("more than 10000 rows")) << Notice::told().last().toStdString();
    EXPECT_EQ(p->fgEvents->Rows(), 1);
    frmCPStats::unload();  // the program's end saves the lists
    EXPECT_EQ(readBytes("i_events.txt"), tooLong);
  }
  panel()->zCmd_Click(1);
  EXPECT_EQ(readList("i_events.txt").count("\r\n"), 1);  // the operator's rows replace it
}
