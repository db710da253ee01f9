#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "controls/ColorModel.h"
#include "controls/ColorSurface.h"
#include "controls/ColorpickerIni.h"
#include "controls/frmSelectColor.h"
#include "controls/zCommand.h"
#include "DialogFixture.h"
#include "foundation/Notice.h"
#include "platform/FlatEdit.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"

namespace {
qint64 rgb(int r, int g, int b) { return ColorModel::Rgb{r, g, b}.number(); }
const QByteArray kRedMode0 = "255\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n";
}  // namespace

class frmSelectColorTest : public DialogTest {
 protected:
  QStringList boxes(frmSelectColor* f) const {
    QStringList out;
    for (FlatEdit* e : f->Text1) out << e->text();
    return out << f->txtHexColor->text();
  }
  // Types into a box and leaves it, as the operator does.
  void typeInto(FlatEdit* box, const QString& keys) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
  }
};

TEST_F(frmSelectColorTest, GridCellRoundTrip) {
  writeBytes("Colorpicker.ini", kRedMode0);
  FlexGrid grid;
  grid.setRows(4);
  grid.setCols(2);
  grid.setCurrentCell(2, 1);
  QList<QPair<int, int>> edits;
  QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int r, int c) { edits << qMakePair(r, c); });

  frmSelectColor* f = frmSelectColor::get();
  EXPECT_EQ(f->OldColor(), 255);  // the colour of the last close
  f->ShowColor4FlexGrid(&grid, 2, 1, "#ff8000");
  EXPECT_EQ(boxes(f), (QStringList{"30", "100", "100", "255", "128", "0", "FF8000"}));
  EXPECT_EQ(f->mIntHue, 128);
  whileModal<frmSelectColor>([](frmSelectColor* f) { f->zCommand1_Click(); });
  frmSelectColor::ShowModal();

  EXPECT_FALSE(frmSelectColor::isLoaded());
  EXPECT_EQ(grid.TextMatrix(2, 1), "#FF8000");
  EXPECT_EQ(edits, (QList<QPair<int, int>>{{2, 1}}));
  EXPECT_TRUE(readBytes("Colorpicker.ini").startsWith(QByteArray::number(rgb(255, 128, 0)) + "\r\n\"objOption0\""));

  // An empty cell keeps the colour the load left, and OK writes it in full.
  frmSelectColor::get()->ShowColor4FlexGrid(&grid, 1, 1, "");
  const QString hex = frmSelectColor::get()->txtHexColor->text();
  EXPECT_EQ(hex.size(), 6);
  whileModal<frmSelectColor>([](frmSelectColor* f) { f->zCommand1_Click(); });
  frmSelectColor::ShowModal();
  EXPECT_EQ(grid.TextMatrix(1, 1), "#" + hex);
}

// The operator clicks the hex box, selects all, types a code key by key and presses OK: the cell
// gets the code typed, also when OK comes before the code is whole (the box is read as left).
TEST_F(frmSelectColorTest, ACodeTypedIntoTheHexBoxReachesTheCell) {
  writeBytes("Colorpicker.ini", kRedMode0);
  FlexGrid grid;
  grid.setRows(2);
  grid.setCols(2);
  grid.setCurrentCell(1, 1);
  for (const auto& [typed, cell] : {std::pair{"FFFF00", "#FFFF00"}, std::pair{"00cc", "#00CC00"}}) {
    SCOPED_TRACE(typed);
    frmSelectColor::get()->ShowColor4FlexGrid(&grid, 1, 1, "#1020A0");
    QStringList seen;
    whileModal<frmSelectColor>([&](frmSelectColor* f) {
      QTest::mouseClick(f->txtHexColor, Qt::LeftButton);
      QTest::keySequence(f->txtHexColor, QKeySequence::SelectAll);
      for (const QChar key : QString(typed)) {
        QTest::keyClick(f->txtHexColor, key.toLatin1());
        seen << f->txtHexColor->text();
      }
      QTest::mouseClick(f->zCommand1, Qt::LeftButton);
    });
    frmSelectColor::ShowModal();
    QStringList prefixes;
    for (int i = 1; i <= int(strlen(typed)); ++i) prefixes << QString(typed).left(i);
    if (strlen(typed) == 6) prefixes.last() = QString(typed).toUpper();
    EXPECT_EQ(seen, prefixes) << "every key stays as typed";
    EXPECT_EQ(grid.TextMatrix(1, 1), cell);
  }
}

TEST_F(frmSelectColorTest, ColourBoxOkCancelAndEsc) {
  writeBytes("Colorpicker.ini", kRedMode0);
  PictureBox box;
  box.setBackColor(33023);
  box.Tag = "FF8000";

  frmSelectColor::get()->ShowColor4Pic(&box, rgb(10, 0, 255));
  EXPECT_EQ(boxes(frmSelectColor::get()).mid(3), (QStringList{"10", "0", "255", "0A00FF"}));
  // Esc and Cancel leave the box untouched, but the settings file keeps the picked colour.
  whileModal<frmSelectColor>([](frmSelectColor* f) { QTest::keyClick(f->txtHexColor, Qt::Key_Escape); });
  frmSelectColor::ShowModal();
  EXPECT_EQ(box.BackColor(), 33023);
  EXPECT_EQ(box.Tag, "FF8000");
  EXPECT_EQ(frmSelectColor::get()->OldColor(), rgb(10, 0, 255));

  frmSelectColor::get()->ShowColor4Pic(&box, 33023);
  bool stillOpen = false;
  whileModal<frmSelectColor>(
      [](frmSelectColor* f) {
        QTest::keyClick(f->txtHexColor, Qt::Key_Return);  // Enter neither confirms nor cancels
        EXPECT_TRUE(f->isVisible());
        f->zCommand2_Click();
      },
      &stillOpen);
  frmSelectColor::ShowModal();
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(box.BackColor(), 33023);

  frmSelectColor::get()->ShowColor4Pic(&box, rgb(1, 2, 3));
  whileModal<frmSelectColor>([](frmSelectColor* f) { f->zCommand1_Click(); });
  frmSelectColor::ShowModal();
  EXPECT_EQ(box.BackColor(), rgb(1, 2, 3));
  EXPECT_EQ(box.Tag, "010203");
}

TEST_F(frmSelectColorTest, HexAndNumberBoxRules) {
  writeBytes("Colorpicker.ini", kRedMode0);
  frmSelectColor* f = frmSelectColor::get();
  f->ShowColor4Pic(nullptr, rgb(255, 128, 0));
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));  // leaving a box needs the keyboard in the window

  // Hex box: what is typed stands as typed until it is a whole colour or the box is left; then
  // it is read as the colour (fewer digits as fewer) and shown in full, what is no colour
  // replaced by the colour it had. A paste of a whole code is the colour at once.
  struct HexCase {
    QString typed;
    QString whileTyping;  // the box before it is left
    qint64 colour;        // the colour once it is left
    QString left;         // the box once it is left
  };
  const HexCase hexCases[] = {
      {"0", "0", 0, "000000"},
      {"ff", "ff", rgb(255, 0, 0), "FF0000"},
      {"FF8", "FF8", rgb(255, 8, 0), "FF0800"},
      {"ffff00", "FFFF00", rgb(255, 255, 0), "FFFF00"},  // a whole colour: taken at the last key
      {"zz", "zz", rgb(255, 255, 0), "FFFF00"},
      // A code with its "#" in front: the mark is dropped as it is typed.
      {"#00FF00", "00FF00", rgb(0, 255, 0), "00FF00"},
      {"#ff8", "ff8", rgb(255, 8, 0), "FF0800"},
      {"#", "FF0800", rgb(255, 8, 0), "FF0800"},  // the mark alone types nothing
      {"1234567", "123456", rgb(0x12, 0x34, 0x56), "123456"},  // six characters, no more
  };
  for (const HexCase& c : hexCases) {
    SCOPED_TRACE(c.typed.toStdString());
    typeInto(f->txtHexColor, c.typed);
    EXPECT_EQ(f->txtHexColor->text(), c.whileTyping);
    f->Text1[3]->setFocus();
    EXPECT_EQ(f->NewColor(), c.colour);
    EXPECT_EQ(f->txtHexColor->text(), c.left);
  }
  typeInto(f->txtHexColor, "00");
  QGuiApplication::clipboard()->setText("00ff80");
  f->txtHexColor->selectAll();
  QTest::keySequence(f->txtHexColor, QKeySequence::Paste);
  EXPECT_EQ(f->NewColor(), rgb(0, 255, 128));
  EXPECT_EQ(f->txtHexColor->text(), "00FF80");
  EXPECT_EQ(boxes(f).mid(3, 3), (QStringList{"0", "255", "128"}));
  // A code pasted with its mark and blanks around it, as copied from a page or a style sheet.
  for (const char* pasted : {" #00ff80 ", "#00FF80"}) {
    typeInto(f->txtHexColor, "00");
    QGuiApplication::clipboard()->setText(pasted);
    f->txtHexColor->selectAll();
    QTest::keySequence(f->txtHexColor, QKeySequence::Paste);
    EXPECT_EQ(f->NewColor(), rgb(0, 255, 128)) << pasted;
    EXPECT_EQ(f->txtHexColor->text(), "00FF80") << pasted;
  }
  f->txtHexColor->setText("zz");  // the program's write is the colour at once, or none
  EXPECT_EQ(f->txtHexColor->text(), "00FF80");

  struct Case {
    int index;
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {1, "300", "100"}, {2, "0", "0"}, {3, "300", "255"}, {4, "7", "7"},
      {5, "12x4", "124"},  // letters are discarded
  };
  // Typed into a box and OK pressed straight away (the flat button takes no focus, so the box
  // never lost it): the typed value is applied, within its range, and reaches the picture box.
  f->hide();
  frmSelectColor::unload();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    PictureBox pic;
    QString shown;
    frmSelectColor::get()->ShowColor4Pic(&pic, rgb(255, 128, 0));
    whileModal<frmSelectColor>([&](frmSelectColor* d) {
      typeInto(d->Text1[c.index], c.typed);
      QTest::mouseClick(d->zCommand1, Qt::LeftButton);
      shown = d->Text1[c.index]->text();
    });
    frmSelectColor::ShowModal();
    EXPECT_EQ(shown, c.shown);
    const qint64 back = pic.BackColor();
    const int component[6] = {-1, -1, -1, int(back % 256), int(back / 256 % 256), int(back / 65536)};
    if (c.index >= 3) EXPECT_EQ(component[c.index], c.shown.toInt());
    if (c.index == 2) EXPECT_EQ(back, 0);  // no brightness is black
  }
  EXPECT_TRUE(Notice::told().isEmpty());
  f = frmSelectColor::get();
  f->ShowColor4Pic(nullptr, rgb(255, 128, 0));
  f->show();

  // Only the hue box tells the operator; on red, 400 degrees becomes 360, red again.
  f->ShowColor4Pic(nullptr, rgb(255, 0, 0));
  typeInto(f->Text1[0], "400");
  f->Text1_LostFocus(0);
  EXPECT_EQ(f->Text1[0]->text(), "360");
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::toldTitles().last(), "Color Picker");
  EXPECT_EQ(f->mIntHue, 1530);
  EXPECT_EQ(f->txtHexColor->text(), "FF0000");

  // Backspace does nothing; Delete does.
  f->Text1[3]->setText("200");
  f->Text1[3]->setCursorPosition(3);
  QTest::keyClick(f->Text1[3], Qt::Key_Backspace);
  EXPECT_EQ(f->Text1[3]->text(), "200");
  f->Text1[3]->setCursorPosition(0);
  QTest::keyClick(f->Text1[3], Qt::Key_Delete);
  EXPECT_EQ(f->Text1[3]->text(), "00");
  frmSelectColor::unload();
}

TEST_F(frmSelectColorTest, StripAndFieldPick) {
  writeBytes("Colorpicker.ini", kRedMode0);
  frmSelectColor* f = frmSelectColor::get();
  f->ShowColor4Pic(nullptr, rgb(255, 0, 0));

  // Mode 0: the strip row picks the hue, from 1530 at the top to 0 below the strip.
  struct Case {
    int y, hue;
  };
  for (const Case& c : {Case{253, 12}, Case{0, 1530}, Case{128, 762}}) {
    f->picThinBox_MouseDown(5, c.y);
    f->picThinBox_MouseUp(5, c.y);
    EXPECT_EQ(f->mIntHue, c.hue) << c.y;
  }
  f->picThinBox_MouseDown(5, 100);
  f->picThinBox_MouseMove(5, 400);
  EXPECT_EQ(f->mIntHue, 0);
  f->picThinBox_MouseUp(5, 400);
  EXPECT_FALSE(f->mBlnMouseDown);

  // The nudge keys stay on the ring.
  f->NudgeHueValue(-1);
  EXPECT_EQ(f->mIntHue, 0);
  f->picThinBox_MouseDown(5, 0);
  f->picThinBox_MouseUp(5, 0);
  f->NudgeHueValue(1);
  EXPECT_EQ(f->mIntHue, 1530);

  // The field: saturation to the right, brightness upwards; a drag past its edge stays on it.
  ASSERT_TRUE(f->mBlnBigBoxReady);
  f->picBigBox_MouseDown(100, 55);
  EXPECT_EQ(f->mBteBrightness, 200);
  f->picBigBox_MouseMove(-40, 900);
  EXPECT_EQ(f->mBteBrightness, 0);
  f->picBigBox_MouseMove(300, -5);
  EXPECT_EQ(f->mBteBrightness, 255);
  EXPECT_EQ(f->txtHexColor->text(), "FF0000");
  f->picBigBox_MouseUp(300, -5);
  EXPECT_EQ(f->mIntMarkerX, 255);
  EXPECT_EQ(f->mIntMarkerY, 0);
  EXPECT_EQ(f->FieldPixel(255, 0), -1);  // outside the drawing surface
  frmSelectColor::unload();
}

TEST_F(frmSelectColorTest, SettingsFileModeAndPathsSurviveAnOpening) {
  writeBytes("Colorpicker.ini", "255\r\n\"objOption1\"\r\n\"NumberOfPaths2\"\r\n\"/a/one.png\"\r\n\"/b/two.jpg\"\r\n");
  frmSelectColor* f = frmSelectColor::get();
  EXPECT_EQ(f->Mode(), 1);
  EXPECT_EQ(f->PicturePaths(), (QStringList{"/a/one.png", "/b/two.jpg"}));
  f->ShowColor4Pic(nullptr, rgb(0, 0, 255));
  frmSelectColor::unload();
  EXPECT_EQ(readBytes("Colorpicker.ini"), QByteArray::number(rgb(0, 0, 255)) +
                                              "\r\n\"objOption1\"\r\n\"NumberOfPaths2\"\r\n\"/a/one.png\"\r\n\"/b/two.jpg\"\r\n");
}

TEST_F(frmSelectColorTest, MissingFileFirstRunAndSearch) {
  // The first use, with no file anywhere: the defaults without a question; the close creates it.
  frmSelectColor* first = frmSelectColor::get();
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_TRUE(Notice::told().isEmpty());
  EXPECT_EQ(first->Mode(), 0);
  EXPECT_EQ(first->OldColor(), 0x00FFFF80);
  frmSelectColor::unload();
  EXPECT_TRUE(readBytes("Colorpicker.ini").endsWith("\r\n\"objOption0\"\r\n\"NumberOfPaths0\"\r\n"));
  EXPECT_EQ(readBytes("Colorpicker.ini").count("\r\n"), 3);

  // Once written, a missing file is a lost one: the question; Yes creates it again at the close.
  QFile::remove(path("Colorpicker.ini"));
  dialogs.answerMsgBox(Dialogs::vbYes);
  frmSelectColor::get();
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].title, "Welcome first time user - there is no log-file yet!");
  frmSelectColor::unload();
  EXPECT_EQ(readBytes("Colorpicker.ini").count("\r\n"), 3);

  // A wrongly named file, then No: the search ends and the close writes the file.
  QFile::remove(path("Colorpicker.ini"));
  dialogs.answerMsgBox(Dialogs::vbNo);
  dialogs.answerOpenFile(path("elsewhere/colorpicker.ini"));
  dialogs.answerMsgBox(Dialogs::vbNo);
  frmSelectColor::get();
  EXPECT_EQ(dialogs.asked().last().title, "ini-file missing!");
  frmSelectColor::unload();
  EXPECT_TRUE(QFile::exists(path("Colorpicker.ini")));

  // The right name found elsewhere: copied in and read; the operator's own file stays.
  QFile::remove(path("Colorpicker.ini"));
  writeBytes("backup/Colorpicker.ini", "65280\r\n\"objOption2\"\r\n\"NumberOfPaths0\"\r\n");
  dialogs.answerMsgBox(Dialogs::vbNo);
  dialogs.answerOpenFile(path("backup/Colorpicker.ini"));
  frmSelectColor* f = frmSelectColor::get();
  EXPECT_EQ(f->OldColor(), 65280);
  EXPECT_EQ(f->Mode(), 2);
  frmSelectColor::unload();
  EXPECT_TRUE(QFile::exists(path("backup/Colorpicker.ini")));
  EXPECT_EQ(readBytes("backup/Colorpicker.ini"), "65280\r\n\"objOption2\"\r\n\"NumberOfPaths0\"\r\n");
}

TEST_F(frmSelectColorTest, SettingsFileFaultsNeverEndTheProgram) {
  // A file written once and lost since; eight cancelled searches: a message, then the picker
  // opens with its defaults.
  ASSERT_TRUE(ColorpickerIni::write(ColorpickerIni::path(), 255, 0, {""}));
  QFile::remove(path("Colorpicker.ini"));
  dialogs.answerMsgBox(Dialogs::vbNo);
  for (int i = 0; i < 8; ++i) {
    dialogs.answerOpenFile("");
    dialogs.answerMsgBox(Dialogs::vbYes);
  }
  frmSelectColor* f = frmSelectColor::get();
  EXPECT_TRUE(Notice::told().last().startsWith("You have tried 8 times"));
  EXPECT_EQ(f->Mode(), 0);
  EXPECT_EQ(f->OldColor(), 0x00FFFF80);

  // The file cannot be written at the close: the error shows and the program goes on.
  QDir().mkpath(path("Colorpicker.ini"));
  frmSelectColor::unload();
  EXPECT_TRUE(Notice::told().last().startsWith("Unknown error"));
  QDir(path("Colorpicker.ini")).removeRecursively();

  // A damaged file: the error, the colour of line 1, mode 0; the close writes it whole.
  writeBytes("Colorpicker.ini", "255\r\n\"objOption1\"\r\n");
  f = frmSelectColor::get();
  EXPECT_TRUE(Notice::told().last().startsWith("Unknown error nr 62"));
  EXPECT_EQ(f->OldColor(), 255);
  EXPECT_EQ(f->Mode(), 0);
  frmSelectColor::unload();
  EXPECT_EQ(readBytes("Colorpicker.ini").count("\r\n"), 3);
}

TEST_F(frmSelectColorTest, EveryModeOpensPaintsAndPicksWithoutMessages) {
  // Any message box here fails the test: the field and strip ask nothing in any mode.
  for (int mode = 0; mode <= 9; ++mode) {
    SCOPED_TRACE(mode);
    writeBytes("Colorpicker.ini", "255\r\n\"objOption" + QByteArray::number(mode) + "\"\r\n\"NumberOfPaths0\"\r\n");
    frmSelectColor* f = frmSelectColor::get();
    ASSERT_EQ(f->Mode(), mode);
    f->ShowColor4Pic(nullptr, rgb(40, 160, 90));
    const bool painted = mode <= 5;
    EXPECT_EQ(f->FieldPixel(10, 10) != -1 && f->picBigBox->image().pixel(10, 10) != qRgb(0, 0, 0), painted);
    EXPECT_EQ(f->mBlnBigBoxReady, mode != 9);

    f->picBigBox_MouseDown(100, 120);
    f->picBigBox_MouseMove(140, 60);
    f->picBigBox_MouseUp(140, 60);
    f->picThinBox_MouseDown(5, 30);
    f->picThinBox_MouseUp(5, 30);
    f->picThinBox_KeyDown(Qt::Key_Up);
    EXPECT_EQ(f->txtHexColor->text().size(), 6);
    EXPECT_EQ(ColorModel::ParseHexBox(f->txtHexColor->text()).value_or(-1) >= 0, true);
    if (mode >= 3 && mode <= 5) {
      // The colour is the field's pixel; beyond the drawing surface it stays as it was.
      f->picBigBox_MouseDown(60, 70);
      f->picBigBox_MouseUp(60, 70);
      const qint64 picked = f->NewColor();
      EXPECT_EQ(picked, f->FieldPixel(60, 70));
      f->picBigBox_MouseDown(255, 255);
      EXPECT_EQ(f->NewColor(), picked);
      f->picBigBox_MouseUp(255, 255);
      EXPECT_NE(f->NewColor(), -1);
    }
    frmSelectColor::unload();
    EXPECT_TRUE(readBytes("Colorpicker.ini").contains("\"objOption" + QByteArray::number(mode) + "\""));
  }
}

TEST_F(frmSelectColorTest, SwatchesTradeColours) {
  writeBytes("Colorpicker.ini", kRedMode0);
  frmSelectColor* f = frmSelectColor::get();
  f->ShowColor4Pic(nullptr, rgb(0, 128, 255));
  f->lblOldColor_Click();  // back to the old colour: pure red
  EXPECT_EQ(f->NewColor(), 255);
  EXPECT_EQ(f->txtHexColor->text(), "FF0000");
  EXPECT_EQ(f->Text1[3]->text(), "255");

  f->ShowColor4Pic(nullptr, rgb(0, 128, 255));
  f->lblNewColor_Click();  // keep the new colour as the old one
  EXPECT_EQ(f->OldColor(), f->NewColor());
  EXPECT_EQ(f->txtHexColor->text(), ColorModel::HexForm(f->NewColor()));
  frmSelectColor::unload();
}
