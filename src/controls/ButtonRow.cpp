/*
 * Computes widths first, then rows, then positions, and only the last pass touches the widgets.
 * Each control has a wanted width and a least width; the row takes the wanted ones if they fit, a
 * blend of both if only the least ones fit, and otherwise follows the overflow mode.
 */
#include "controls/ButtonRow.h"

#include <QWidget>
#include <numeric>

#include "controls/zCommand.h"

namespace ButtonRow {

namespace {

// Room a flat button keeps beside its caption when it narrows.
constexpr int kCaptionMargin = 8;

// An empty list has no gaps, hence the clamp: without it the count would be -1 and the total
// negative.
int total(const QList<int>& widths, int gap) {
  return std::accumulate(widths.begin(), widths.end(), 0) + gap * int(qMax<qsizetype>(0, widths.size() - 1));
}

}  // namespace

int layOut(const QList<QWidget*>& controls, const QList<int>& designed, int right, const Spacing& spacing,
           Overflow overflow) {
  QList<QWidget*> shown;
  QList<int> want, least;
  for (qsizetype i = 0; i < controls.size() && i < designed.size(); ++i) {
    QWidget* c = controls[i];
    if (!c) continue;
    shown << c;
    want << designed[i];
    const auto* button = qobject_cast<const zCommand*>(c);
    // The designed width caps the least width, so a button with a long caption is never widened
    // here.
    least << (button ? qMin(designed[i], button->AutoWidth() + kCaptionMargin) : designed[i]);
  }
  const int room = qMax(1, right - spacing.left);
  QList<int> widths = want;
  if (total(want, spacing.gap) > room) {
    const int needLeast = total(least, spacing.gap);
    if (needLeast <= room) {
      // Each gives up what it can in proportion, until the row fits exactly.
      const int spare = room - needLeast, given = total(want, 0) - total(least, 0);
      // Wanted 100 and 60, least 60 and 40, gap 6, room 136: spare is 30 and given 60, so the
      // widths become 80 and 50. Integer division rounds down, so the row cannot exceed the room.
      for (qsizetype i = 0; i < widths.size(); ++i)
        widths[i] = least[i] + (given > 0 ? (want[i] - least[i]) * spare / given : 0);
    } else if (overflow == Shrink) {
      const int free = qMax(1, room - spacing.gap * int(widths.size() - 1)), sum = total(least, 0);
      for (qsizetype i = 0; i < widths.size(); ++i) widths[i] = qMax(1, least[i] * free / qMax(1, sum));
    } else {
      widths = least;
    }
  }

  // Rows first (a row's height centres its lower controls), then the places.
  QList<int> rowOf(shown.size());
  QList<int> rowHeight{0};
  for (qsizetype i = 0, x = spacing.left; i < shown.size(); ++i) {
    widths[i] = qMin(widths[i], room);
    // The first test keeps a control at the left edge in its row, so no row is left empty.
    if (x > spacing.left && x + widths[i] > right) {
      rowHeight << 0;
      x = spacing.left;
    }
    rowOf[i] = int(rowHeight.size() - 1);
    rowHeight.last() = qMax(rowHeight.last(), shown[i]->height());
    x += widths[i] + spacing.gap;
  }
  QList<int> rowTop{spacing.top};
  for (qsizetype r = 1; r < rowHeight.size(); ++r) rowTop << rowTop[r - 1] + rowHeight[r - 1] + spacing.rowGap;
  for (qsizetype i = 0, x = spacing.left; i < shown.size(); ++i) {
    if (i > 0 && rowOf[i] != rowOf[i - 1]) x = spacing.left;
    const int r = rowOf[i];
    shown[i]->setGeometry(int(x), rowTop[r] + (rowHeight[r] - shown[i]->height()) / 2, widths[i], shown[i]->height());
    x += widths[i] + spacing.gap;
  }
  return rowTop.last() + rowHeight.last();
}

}  // namespace ButtonRow
