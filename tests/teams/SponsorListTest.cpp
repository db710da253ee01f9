// The sponsor list and its file i_sponsors.txt, which every sponsor strip and the sponsor slider read.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "TeamsFixture.h"
#include "boards/pages/ScoreboardPage.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/SponsorFile.h"
#include "foundation/modINI.h"
#include "foundation/interfaces/ITeams.h"
#include "platform/ImageControl.h"
#include "support/GridEditing.h"
#include "support/FileDialogProbe.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

class SponsorListTest : public TeamsTest {
 protected:
  void SetUp() override {
    TeamsTest::SetUp();
    modMain::FileTypeImage = "jpg,png";
    modMain::PlaylistMaxFileCount = 10;
  }
  QString picture(const QString& name) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString p = path(name);
    image.save(p);
    return p;
  }
  frmCP_I_Sponsors* openList() {
    subsystem::get<ITeams>().ShowSponsors();
    return frmCP_I_Sponsors::get();
  }
  // Field 2 of each line of the file, with "*" before the ticked one.
  QStringList fileRows() {
    QStringList out;
    for (const SponsorFile::Entry& e : SponsorFile::Read()) out << (e.ticked() ? "*" : "") + QFileInfo(e.picture).fileName();
    return out;
  }
  // Answers the delete question of frmGuard.
  static void answerGuard(bool yes) {
    QTimer::singleShot(0, [yes] {
      frmGuard* g = frmGuard::get();
      yes ? g->zCmdYes_Click() : g->zCmdNo_Click();
    });
  }
};

TEST_F(SponsorListTest, TheFileRoundTripsWithOrderTickAndAMissingPictureKept) {
  const QString a = picture("a.png"), b = picture("b.png"), c = picture("c.png");
  frmCP_I_Sponsors* f = openList();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->lTitle->text(), "SPONSORSHIP");
  EXPECT_EQ(f->fg->Rows(), 1);  // no file: an empty list

  dialogs.answerOpenFiles({a, path("gone.png"), b, c});
  f->zCmd_Click(0);
  EXPECT_EQ(dialogs.asked().last().kind, "openFiles");
  EXPECT_EQ(fileRows(), (QStringList{"a.png", "b.png", "c.png"}));  // a file that is gone is not added
  EXPECT_EQ(f->ai_preview.size(), 3);
  EXPECT_FALSE(f->ai_preview[1]->Picture().isNull());

  f->TickRow(2);
  f->TickRow(3);
  f->TickRow(3);  // the ticked row stays ticked
  EXPECT_EQ(fileRows(), (QStringList{"a.png", "b.png", "*c.png"}));

  // The format every reader shares: UTF-16LE with a mark, CRLF lines, seven "~" each.
  const QByteArray bytes = readBytes("i_sponsors.txt");
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  const QStringList lines = text.split("\r\n");
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[2], "3~-1~" + c + "~~" + c + "~~~");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].count('~'), 7);

  // Readers: the slider takes every existing picture, the strips the ticked one as current.
  QString current;
  EXPECT_EQ(SponsorFile::Strip(5, &current), (QStringList{a, b, c}));
  EXPECT_EQ(current, c);
  EXPECT_EQ(SponsorFile::Ticked(), c);
  EXPECT_TRUE(modHTML::BuildSponsorSlider(0).contains("c.png"));

  // A picture missing at load keeps its path and is marked; the readers skip it until it is back.
  f->unload();
  ASSERT_TRUE(QFile::rename(c, c + ".away"));
  f = openList();
  ASSERT_EQ(f->fg->Rows(), 4);
  EXPECT_EQ(f->fg->TextMatrix(3, 2), c);
  EXPECT_EQ(f->fg->CellBackColor(3, 0), 210);
  EXPECT_EQ(f->fg->CellBackColor(1, 0), 3157293);
  EXPECT_EQ(SponsorFile::Read()[2].picture, c);
  EXPECT_EQ(SponsorFile::Ticked(), "");
  EXPECT_FALSE(modHTML::BuildSponsorSlider(0).contains("c.png"));
  ASSERT_TRUE(QFile::rename(c + ".away", c));
  EXPECT_EQ(SponsorFile::Ticked(), c);

  // Browse repairs a row: both paths change.
  f->fg->setCurrentCell(1, 2);
  const QString d = picture("d.png");
  dialogs.answerOpenFile(d);
  f->cmdBrowse_Click();
  EXPECT_EQ(fileRows(), (QStringList{"d.png", "b.png", "*c.png"}));
  EXPECT_EQ(SponsorFile::Read()[0].full, d);
}

TEST_F(SponsorListTest, DraggedRowsAreRenumberedAndSavedInTheirNewOrder) {
  QStringList files;
  for (const char* n : {"1.png", "2.png", "3.png", "4.png"}) files << picture(n);
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files);
  f->zCmd_Click(0);
  ASSERT_TRUE(f->fg->DragRowTo(4, 1));
  EXPECT_EQ(fileRows(), (QStringList{"4.png", "1.png", "2.png", "3.png"}));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(f->fg->TextMatrix(r, 0), QString::number(r));
  EXPECT_EQ(SponsorFile::Read()[0].number, "1");
  EXPECT_EQ(f->ai_preview[0]->FileName(), files[3]);
}

TEST_F(SponsorListTest, DeleteAsksFirstAndAddingStopsAtTheLimit) {
  modMain::PlaylistMaxFileCount = 3;
  QStringList files;
  for (const char* n : {"1.png", "2.png", "3.png", "4.png", "5.png"}) files << picture(n);
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files.mid(0, 1));
  f->zCmd_Click(0);
  dialogs.answerOpenFiles(files.mid(1));
  f->zCmd_Click(0);
  EXPECT_EQ(fileRows(), (QStringList{"1.png", "2.png", "3.png"}));  // the first two that fit
  f->TickRow(3);

  f->fg->setCurrentCell(3, 2);
  answerGuard(false);
  f->zCmd_Click(1);
  EXPECT_EQ(fileRows().size(), 3);
  answerGuard(true);
  f->zCmd_Click(1);
  EXPECT_EQ(fileRows(), (QStringList{"1.png", "2.png"}));  // no row is ticked now
  EXPECT_EQ(SponsorFile::Ticked(), "");

  f->fg->setCurrentCell(0, 2);
  f->zCmd_Click(1);  // the header row: nothing, not even a question
  EXPECT_FALSE(frmGuard::isLoaded() && frmGuard::get()->isVisible());
  EXPECT_EQ(fileRows().size(), 2);
}

TEST_F(SponsorListTest, AWriteThatFailsIsReportedToTheOperator) {
  const QString a = picture("a.png");
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles({a});
  f->zCmd_Click(0);
  const QByteArray before = readBytes("i_sponsors.txt");
  // The file's place taken by a folder: nothing can replace it.
  ASSERT_TRUE(QFile::remove(path("i_sponsors.txt")));
  ASSERT_TRUE(QDir(folder()).mkdir("i_sponsors.txt"));
  f->TickRow(1);
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_TRUE(QFileInfo(path("i_sponsors.txt")).isDir());
  // The next change that can be written writes the whole list again.
  ASSERT_TRUE(QDir(folder()).rmdir("i_sponsors.txt"));
  f->TickRow(1);
  EXPECT_EQ(fileRows(), QStringList{"*a.png"});
  EXPECT_NE(readBytes("i_sponsors.txt"), before);
}

TEST_F(SponsorListTest, ALineTooShortEndsTheListAndTheOtherReadersSkipIt) {
  const QString a = picture("a.png"), b = picture("b.png");
  const QString text = "1~0~" + a + "~~" + a + "~~~\r\n\r\n~-1~" + b + "~\r\n2~0~" + b + "~~" + b + "~~~\r\n";
  QByteArray bytes("\xFF\xFE", 2);
  bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  writeBytes("i_sponsors.txt", bytes);
  bool complete = true;
  EXPECT_EQ(SponsorFile::Read(&complete).size(), 1);
  EXPECT_FALSE(complete);
  EXPECT_EQ(SponsorFile::Pictures(), (QStringList{a, b, b}));
  EXPECT_EQ(SponsorFile::Ticked(), b);
  frmCP_I_Sponsors* f = openList();
  EXPECT_EQ(f->fg->Rows(), 2);
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_EQ(Notice::toldTitles().last(), "/* Error */");
  EXPECT_EQ(readBytes("i_sponsors.txt"), bytes);  // loading rewrites nothing
}

// Plain text in the list's place is no sponsor list: the list's load tells so and sets it aside
// before the first picture added is written there.
TEST_F(SponsorListTest, AFileThatHoldsNoListIsSetAsideWhenTheListOpens) {
  writeBytes("i_sponsors.txt", "system-file-content\n");
  Notice::clearTold();
  frmCP_I_Sponsors* f = openList();
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains(path("i_sponsors.txt.not-a-list"))) << Notice::told()[0].toStdString();
  EXPECT_EQ(f->fg->Rows(), 1);
  dialogs.answerOpenFiles({picture("a.png")});
  f->zCmd_Click(0);
  EXPECT_EQ(fileRows(), QStringList{"a.png"});
  EXPECT_EQ(readBytes("i_sponsors.txt.not-a-list"), "system-file-content\n");
}

// The open dialogs of the sponsor list list the pictures of the shipped picture types, whatever
// the letter case of their names.
TEST_F(SponsorListTest, OpenDialogsListThePictures) {
  modSettings::LoadSettings();  // the shipped file types
  ASSERT_TRUE(modMain::FileTypeImage.contains("webp")) << modMain::FileTypeImage.toStdString();
  const QString a = picture("a.png");
  const struct {
    const char* what;
    bool several;  // the dialog that picks several files
    std::function<void()> open;
  } cases[] = {
      {"sponsor Add Row", true, [&] { openList()->zCmd_Click(0); }},
      {"sponsor Browse", false,
       [&] {
         frmCP_I_Sponsors* f = openList();
         if (f->fg->Rows() < 2) {
           dialogs.answerOpenFiles({a});
           f->zCmd_Click(0);
         }
         f->fg->setCurrentCell(1, 2);
         f->cmdBrowse_Click();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.several)
      dialogs.answerOpenFiles({});
    else
      dialogs.answerOpenFile("");
    const qsizetype before = dialogs.asked().size();
    c.open();
    ASSERT_GT(dialogs.asked().size(), before);
    EXPECT_EQ(listedByFileDialog(dialogs.asked().last().filter, path("pics")), pictures())
        << dialogs.asked().last().filter.toStdString();
    dialogs.clearAsked();
  }
}

// A file that is there but no picture is refused when it is added or browsed for, with a
// message; one already in the file is left out by every reader, so no page shows it broken.
TEST_F(SponsorListTest, AFileThatIsNoPictureIsRefusedAndNeverShown) {
  const QString a = picture("a.png"), b = picture("b.png");
  writeBytes("fake.png", "no picture at all");
  const QString fake = path("fake.png");
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles({a, fake});
  f->zCmd_Click(0);
  EXPECT_EQ(fileRows(), QStringList{"a.png"});
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told().last().startsWith("These files are not pictures")) << Notice::told().last().toStdString();
  EXPECT_TRUE(Notice::told().last().contains(fake));

  Notice::clearTold();
  f->fg->setCurrentCell(1, 2);
  dialogs.answerOpenFile(fake);
  f->cmdBrowse_Click();
  EXPECT_EQ(fileRows(), QStringList{"a.png"});
  EXPECT_EQ(Notice::told().size(), 1);

  // Pictures only: no message.
  Notice::clearTold();
  dialogs.clearAsked();
  dialogs.answerOpenFiles({b});
  f->zCmd_Click(0);
  EXPECT_EQ(fileRows(), (QStringList{"a.png", "b.png"}));
  EXPECT_EQ(dialogs.asked().size(), 1);
  EXPECT_TRUE(Notice::told().isEmpty());
  f->unload();

  // Written into the file by other means, ticked even: the readers leave it out.
  const auto line = [](const QString& tick, const QString& pic) { return "1~" + tick + "~" + pic + "~~" + pic + "~~~\r\n"; };
  ASSERT_TRUE(modINI::WriteTextFile(SponsorFile::Path(), line("0", a) + line("-1", fake)));
  QString current;
  EXPECT_EQ(SponsorFile::Strip(5, &current), QStringList{a});
  EXPECT_EQ(current, "");
  EXPECT_EQ(SponsorFile::Ticked(), "");
  EXPECT_EQ(SponsorFile::Pictures(), QStringList{a});
  for (int type : {0, 1}) {
    const QString slider = modHTML::BuildSponsorSlider(type);
    EXPECT_TRUE(slider.contains("a.png")) << type;
    EXPECT_FALSE(slider.contains("fake.png")) << type;
  }
}

// Every picture type the open dialogs offer is taken into the list, previewed and shown by the
// readers (the pictures made by ffmpeg, not by the program's own reader).
TEST_F(SponsorListTest, EveryOfferedPictureTypeIsTakenAndShown) {
  modSettings::LoadSettings();  // the shipped file types
  QStringList files, names;
  for (const QString& type : modMain::FileTypeImage.split(',')) {
    files << testclips::pictureFile("sponsor." + type.trimmed());
    ASSERT_FALSE(files.last().isEmpty()) << type.toStdString();
    names << QFileInfo(files.last()).fileName();
  }
  ASSERT_TRUE(names.contains("sponsor.webp")) << names.join(",").toStdString();
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files);
  f->zCmd_Click(0);
  EXPECT_EQ(dialogs.asked().last().kind, "openFiles");  // no message of files refused
  EXPECT_EQ(fileRows(), names);
  ASSERT_EQ(f->ai_preview.size(), files.size());
  for (ImageControl* preview : f->ai_preview) EXPECT_FALSE(preview->Picture().isNull()) << preview->Tag.toStdString();
  EXPECT_EQ(SponsorFile::Pictures(), files);
}

// Scrolled, every thumbnail in view stands over its own row's VIEW cell, and none over the head row.
TEST_F(SponsorListTest, ThumbnailsScrollWithTheirRows) {
  QStringList files;
  for (int i = 1; i <= 8; ++i) files << picture(QString("%1.png").arg(i));
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files);
  f->zCmd_Click(0);
  f->resize(600, 320);
  ASSERT_EQ(f->ai_preview.size(), 8);
  QScrollBar* bar = f->fg->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  for (int value : {bar->maximum() / 2, bar->maximum(), 0}) {
    SCOPED_TRACE(value);
    bar->setValue(value);
    QCoreApplication::processEvents();
    const QWidget* viewport = f->fg->viewport();
    int seen = 0;
    for (int r = 1; r <= 8; ++r) {
      const QRect cell = f->fg->visualRect(f->fg->model()->index(r, frmCP_I_Sponsors::colView));
      const QPoint centre = viewport->mapTo(f->fg, cell.center());
      if (!viewport->rect().contains(cell.center()) || centre.y() < f->fg->rowHeight(0) + viewport->y()) continue;
      ++seen;
      EXPECT_EQ(f->fg->childAt(centre), f->ai_preview[r - 1]) << "row " << r;
    }
    EXPECT_GT(seen, 0);
    const QRect head = f->fg->visualRect(f->fg->model()->index(0, frmCP_I_Sponsors::colView));
    const QWidget* overHead = f->fg->childAt(QPoint(viewport->mapTo(f->fg, head.center()).x(), viewport->y() + 2));
    EXPECT_FALSE(f->ai_preview.contains(overHead));
  }
}

// The row that Delete Row and Browse act on is framed, as on the other list panels, wherever the
// operator clicks it; a row whose picture is missing keeps its red number cell all the while.
TEST_F(SponsorListTest, TheCurrentRowIsFramedAndKeepsItsMarks) {
  QStringList files;
  for (const char* n : {"1.png", "2.png", "3.png"}) files << picture(n);
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files);
  f->zCmd_Click(0);
  f->unload();
  ASSERT_TRUE(QFile::remove(files[1]));
  f = openList();
  ASSERT_EQ(f->fg->Rows(), 4);
  for (int row : {3, 2, 1}) {
    for (int col : {frmCP_I_Sponsors::colNumber, frmCP_I_Sponsors::colPath}) {
      SCOPED_TRACE(QString("row %1 col %2").arg(row).arg(col).toStdString());
      const QRect inView = f->fg->visualRect(f->fg->model()->index(row, col));
      const QRect cell = inView.translated(f->fg->viewport()->pos());
      QTest::mouseClick(f->fg->viewport(), Qt::LeftButton, {}, inView.center());
      ASSERT_EQ(f->fg->Row(), row);
      EXPECT_TRUE(f->pFrTop->isVisible());
      EXPECT_TRUE(f->pFrBtm->isVisible());
      EXPECT_LE(qAbs(f->pFrTop->y() - cell.top()), 2);
      EXPECT_LE(qAbs(f->pFrBtm->geometry().bottom() - cell.bottom()), 2);
      EXPECT_EQ(f->pFrTop->x(), cell.left());
      EXPECT_EQ(f->fg->CellBackColor(2, frmCP_I_Sponsors::colNumber), 210);
    }
  }
  f->fg->clearFocus();
  f->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(f->fg->CellBackColor(2, frmCP_I_Sponsors::colNumber), 210);

  // With the last row deleted no frame is left over the empty grid.
  for (int left = 3; left > 0; --left) {
    f->fg->setCurrentCell(1, frmCP_I_Sponsors::colPath);
    answerGuard(true);
    f->zCmd_Click(1);
    ASSERT_EQ(f->fg->Rows(), left);
  }
  EXPECT_FALSE(f->pFrTop->isVisible());
  EXPECT_FALSE(f->pFrRight->isVisible());
}

// The operator scrolls the list: with row 15 current a notch of the wheel makes the first row
// wholly in view current, where the list stands, without scrolling back; a click on a row the
// head half covers makes that row current, and the list scrolls only as far as to show it whole.
TEST_F(SponsorListTest, AScrollMakesTheFirstRowInViewCurrentWhereTheListStands) {
  modMain::PlaylistMaxFileCount = 30;
  QStringList files;
  for (int i = 1; i <= 30; ++i) files << picture(QString("%1.png").arg(i));
  frmCP_I_Sponsors* f = openList();
  dialogs.answerOpenFiles(files);
  f->zCmd_Click(0);
  ASSERT_EQ(f->fg->Rows(), 31);
  f->resize(600, 420);
  FlexGrid* g = f->fg;
  QScrollBar* bar = g->verticalScrollBar();
  const int head = g->rowHeight(0);
  const auto firstWhole = [&] { return gridEditing::firstRowWhollyInView(g); };
  const auto clickRowAt = [&](int y) { gridEditing::clickRowAt(g, frmCP_I_Sponsors::colPath, y); };

  g->setTopRow(13);
  clickRowAt(g->rowViewportPosition(15) + 5);
  ASSERT_EQ(g->Row(), 15);
  const int before = bar->value();
  gridEditing::wheelOneNotchDown(g);
  ASSERT_GT(bar->value(), before) << "the wheel scrolls down";
  const int scrolled = bar->value();
  EXPECT_EQ(g->Row(), firstWhole());
  EXPECT_GT(g->Row(), 15);
  EXPECT_TRUE(f->pFrTop->isVisible() || !g->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), scrolled) << "the list stays where the wheel took it";
  EXPECT_EQ(g->Row(), firstWhole());

  // The row under the head is half in view: a click on its visible part chooses it.
  const int halfHidden = g->rowAt(head - 1);
  ASSERT_GE(halfHidden, 1);
  ASSERT_GT(g->rowViewportPosition(halfHidden) + g->rowHeight(halfHidden), head) << "part of it shows below the head";
  clickRowAt(head + 3);
  EXPECT_EQ(g->Row(), halfHidden);
  // Its Browse button stands below the head, also before the row is in view.
  EXPECT_TRUE(f->cmdBrowse->isVisible());
  EXPECT_GE(f->cmdBrowse->y(), g->viewport()->y() + head);
  ASSERT_TRUE(waitUntil([&] { return g->rowViewportPosition(halfHidden) >= head; })) << "it is brought into view";
  EXPECT_EQ(g->Row(), halfHidden);
  EXPECT_TRUE(f->cmdBrowse->isVisible());
  EXPECT_EQ(f->cmdBrowse->y(), g->viewport()->y() + g->rowViewportPosition(halfHidden));
  EXPECT_LT(g->rowViewportPosition(halfHidden), head + g->rowHeight(halfHidden)) << "no further than it takes";
}
