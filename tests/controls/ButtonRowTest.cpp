// A row of buttons in a strip of any width: each whole inside the strip, none over another; as
// designed where they fit, narrowed towards their captions, then wrapped or drawn smaller.
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/ButtonRow.h"
#include "controls/zCommand.h"
#include "platform/ImageControl.h"

TEST(ButtonRow, EveryControlStaysWholeInsideTheStrip) {
  QWidget strip;
  QList<QWidget*> row;
  QList<int> designed;
  for (const char* caption : {"Start Playlist", "Add Clip", "Delete Clip", "Delete Playlist"}) {
    auto* b = zCommand::place(&strip, QRect(0, 0, 130, 25), 0);
    b->setText(caption);
    row << b;
    designed << 130;
  }
  auto* icon = new ImageControl(&strip);
  icon->resize(16, 16);
  row.insert(2, icon);
  designed.insert(2, 16);
  const int full = 8 + 4 * 130 + 16 + 4 * 6;
  struct Case {
    int right;
    ButtonRow::Overflow overflow;
    bool designedWidths;  // every control at its designed width
    int rows;  // 0: more than one
  };
  for (const Case& c : {Case{full, ButtonRow::Wrap, true, 1}, Case{full - 100, ButtonRow::Wrap, false, 1},
                        Case{220, ButtonRow::Wrap, false, 0}, Case{220, ButtonRow::Shrink, false, 1},
                        Case{60, ButtonRow::Wrap, false, 4}}) {
    SCOPED_TRACE(QString("right %1 %2").arg(c.right).arg(c.overflow == ButtonRow::Wrap ? "wrap" : "shrink").toStdString());
    const int bottom = ButtonRow::layOut(row, designed, c.right, {8, 8, 6, 6}, c.overflow);
    QList<int> tops;
    for (int i = 0; i < row.size(); ++i) {
      const QRect r = row[i]->geometry();
      EXPECT_GE(r.left(), 8) << i;
      EXPECT_LE(r.right(), c.right - 1) << i;
      EXPECT_LE(r.bottom(), bottom - 1) << i;
      if (c.designedWidths) EXPECT_EQ(r.width(), designed[i]) << i;
      for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(row[j]->geometry())) << i << " " << j;
      if (r.height() == 25 && !tops.contains(r.top())) tops << r.top();
    }
    if (c.rows > 0) EXPECT_EQ(tops.size(), c.rows);
    else EXPECT_GT(tops.size(), 1);
    // The picture stands centred in a row it shares with buttons.
    for (QWidget* b : row)
      if (b != icon && b->y() <= icon->y() && icon->y() < b->y() + 25) EXPECT_EQ(icon->y(), b->y() + (25 - 16) / 2);
  }
}

// A button narrowed towards its caption keeps a little of its face on both sides of the caption,
// and draws it at its own size: the caption never touches the button's edges.
TEST(ButtonRow, ANarrowedButtonKeepsRoomBesideItsCaption) {
  QWidget strip;
  strip.resize(800, 200);
  QList<QWidget*> row;
  QList<int> designed;
  for (const char* caption : {"Start Playlist", "Add Clip", "Delete Playlist"}) {
    auto* b = zCommand::place(&strip, QRect(0, 0, 220, 25), 0);
    b->setText(caption);
    row << b;
    designed << 220;
  }
  strip.show();  // a hidden button is resized, and draws its caption, only when shown
  int all = 8 + 2 * 6, widest = 0;  // the strip the captions alone need, and the widest caption
  for (QWidget* w : row) {
    all += static_cast<zCommand*>(w)->AutoWidth();
    widest = qMax(widest, int(static_cast<zCommand*>(w)->AutoWidth()));
  }
  // Narrowed part of the way, and as far as the captions let (the rest wraps).
  for (const int right : {all + 40, 8 + widest + 20}) {
    SCOPED_TRACE(right);
    ButtonRow::layOut(row, designed, right, {8, 8, 6, 6}, ButtonRow::Wrap);
    QCoreApplication::sendPostedEvents();
    for (QWidget* w : row) {
      const auto* b = static_cast<zCommand*>(w);
      const QRect caption = b->Label()->geometry();
      SCOPED_TRACE(b->Text().toStdString());
      EXPECT_LT(b->width(), 220);  // narrowed
      EXPECT_GE(caption.left(), 3);
      EXPECT_LE(caption.right(), b->width() - 1 - 3);
      EXPECT_EQ(b->Label()->font().pointSizeF(), b->font().pointSizeF());
    }
  }
}
