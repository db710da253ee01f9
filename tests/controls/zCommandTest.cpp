#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/zCommand.h"
#include "platform/Palette.h"

namespace {

int textWidth(const zCommand& b) { return QFontMetrics(b.Font()).size(0, b.Text()).width(); }
int shownWidth(const zCommand& b) { return QFontMetrics(b.Label()->font()).size(0, b.Text()).width(); }

}  // namespace

TEST(zCommand, AutoWidthAndCaptionPlacement) {
  struct Case {
    int padLeft, padTop, width, height;
    QString text;
  };
  const Case cases[] = {
      {0, 0, 100, 33, "MATCH"},        // centred
      {10, 0, 80, 33, "Tab"},          // left offset added once to the centred place
      {0, -3, 120, 37, "SETTINGS"},    // tabs rest 3 pixels above the centre
      {0, 0, 20, 20, "A very long caption"},  // wider than the face even at the least size: centred and cut
      {0, 0, 90, 25, "Delete Playlist"},      // wider than the face: a smaller font fits it
      {7, 2, 61, 30, "odd"},
  };
  for (const Case& c : cases) {
    zCommand b;
    b.resize(c.width, c.height);
    b.setPadding_Left(c.padLeft);
    b.setPadding_Top(c.padTop);
    b.setText(c.text);
    const int w = shownWidth(b), h = b.Label()->height();  // the caption's own box, centred
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(b.AutoWidth(), 2 * c.padLeft + textWidth(b));
    EXPECT_EQ(b.Label()->width(), w);
    if (textWidth(b) <= c.width - 2 * c.padLeft) EXPECT_EQ(b.Label()->font(), b.Font());  // fits: the button's own font
    else if (b.Label()->font().pointSizeF() > 6) EXPECT_LE(w, c.width - 2 * c.padLeft);   // shrunk until it fits
    EXPECT_EQ(b.Label()->x(), c.padLeft + int(std::floor((c.width - w) / 2.0)));
    EXPECT_EQ(b.Label()->y(), c.padTop + int(std::floor((c.height - h) / 2.0)));
  }
}

TEST(zCommand, PressShiftsCaptionAndEveryReleaseClicks) {
  zCommand b;
  b.resize(100, 33);
  b.setPadding_Top(-3);
  b.setText("YES");
  QSignalSpy clicks(&b, &zCommand::Click);
  const QPoint rest = b.Label()->pos();

  // Left and right buttons alike; the caption shifts by 2,2 while pressed.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mousePress(&b, button, {}, QPoint(10, 10));
    EXPECT_EQ(b.Label()->pos(), rest + QPoint(2, 2));
    QTest::mouseRelease(&b, button, {}, QPoint(10, 10));
    EXPECT_EQ(b.Label()->pos(), rest);
  }
  EXPECT_EQ(clicks.count(), 2);

  // Released far outside the button: still a click.
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(500, 400));
  EXPECT_EQ(clicks.count(), 3);

  // A second button while pressed does nothing; only the first release clicks.
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(&b, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(b.Label()->pos(), rest + QPoint(2, 2));
  QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks.count(), 4);
  EXPECT_EQ(b.Label()->pos(), rest);
}

TEST(zCommand, DisabledLooksTheSameButTakesNoMouseAndNoKeys) {
  zCommand b;
  b.resize(100, 33);
  b.setBackColor(210);
  QSignalSpy clicks(&b, &zCommand::Click);
  const QColor enabledFace = b.Label()->palette().color(QPalette::Window);

  b.setEnabled(false);
  EXPECT_FALSE(b.Enabled());
  EXPECT_EQ(b.Label()->palette().color(QPalette::Disabled, QPalette::Window), enabledFace);
  EXPECT_EQ(b.Label()->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(b.cursor().shape(), Qt::ArrowCursor);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 0);

  static_cast<QWidget&>(b).setEnabled(true);  // as a panel loop over its widgets would
  EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
  QTest::keyClick(&b, Qt::Key_Return);
  QTest::keyClick(&b, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
}

TEST(zCommand, FontAppliedFromOutsideShowsAtTheNextRedraw) {
  zCommand b;
  b.resize(200, 33);
  b.setText("Caption");
  QFont big = b.Font();
  big.setFamily("DejaVu Serif");
  big.setPointSize(20);
  // What the form font helper does to every widget of a form, the button's own caption among
  // them: the caption keeps its font until redrawn.
  static_cast<QWidget&>(b).setFont(big);
  const_cast<QLabel*>(b.Label())->setFont(big);
  EXPECT_NE(b.Label()->font().pointSize(), 20);
  b.setText("Caption");
  EXPECT_EQ(b.Label()->font().pointSize(), 20);
  EXPECT_EQ(b.AutoWidth(), QFontMetrics(big).size(0, "Caption").width());

  // A caption drawn smaller to fit its face still fits after the helper gave the form's font
  // again, when nothing redraws the button.
  zCommand narrow;
  narrow.resize(60, 25);
  narrow.setText("Delete Playlist");
  ASSERT_LE(shownWidth(narrow), 60);
  static_cast<QWidget&>(narrow).setFont(narrow.Font());
  const_cast<QLabel*>(narrow.Label())->setFont(narrow.Font());
  EXPECT_LE(shownWidth(narrow), 60);
}

TEST(zCommand, NewButtonAndLayoutDefaults) {
  zCommand fresh;
  EXPECT_EQ(fresh.BackColor(), Palette::TabGreen);
  EXPECT_EQ(fresh.Color(), 16777215);
  EXPECT_EQ(fresh.Text(), "zButton");
  EXPECT_GT(fresh.AutoWidth(), 0);

  // A layout without colours gives the system window colours, not the green of a new button.
  zCommand fromLayout;
  fromLayout.ReadProperties({{"text", "OK"}, {"PADDING_TOP", -3}});
  EXPECT_EQ(fromLayout.BackColor(), 0x80000005);
  EXPECT_EQ(fromLayout.Color(), 0x80000008);
  EXPECT_EQ(fromLayout.Text(), "OK");
  EXPECT_EQ(fromLayout.Padding_Top(), -3);
  EXPECT_TRUE(fromLayout.Enabled());

  // Written back, only what differs from those defaults is stored.
  const QVariantMap stored = fromLayout.WriteProperties();
  EXPECT_EQ(stored.keys(), (QStringList{"Padding_Top", "Text"}));
  zCommand again;
  again.ReadProperties(fresh.WriteProperties());
  EXPECT_EQ(again.BackColor(), Palette::TabGreen);
  EXPECT_EQ(again.Text(), "zButton");
}

// Panels write the same caption and colours on every tick (the clock into the SETTINGS tab four
// times a second): only a change may redraw the button.
TEST(zCommand, RedrawsOnlyWhenWhatItShowsChanges) {
  zCommand b;
  b.resize(120, 33);
  b.setText("12:00");
  b.setBackColor(4210752);
  b.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  const_cast<QLabel*>(b.Label())->installEventFilter(&counter);
  QApplication::processEvents();
  counter.paints = 0;
  for (int i = 0; i < 4; ++i) {
    b.setText("12:00");
    b.setBackColor(4210752);
    b.setColor(b.Color());
    b.setPadding_Left(b.Padding_Left());
    b.setPadding_Top(b.Padding_Top());
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  b.setText("12:01");
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(b.Label()->text(), "12:01");
  counter.paints = 0;
  b.setColor(255);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
}
