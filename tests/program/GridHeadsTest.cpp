// The heads of every grid the operator reaches (its fixed rows and columns) are readable: their
// text stands out from their background as drawn on the screen.
#include <QImage>
#include <QScrollBar>
#include <cmath>

#include "foundation/Subsystem.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "platform/FlexGrid.h"
#include "platform/database/Database.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

// Relative luminance and contrast ratio of two colours, as the web's accessibility rules count
// them (1: the same, 21: black on white).
double luminance(QColor c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The grids of the panel in front: those whose middle the window shows.
QList<FlexGrid*> gridsInFront(QWidget* window) {
  QList<FlexGrid*> out;
  for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
    if (!g->isVisible() || g->viewport()->width() < 4) continue;
    QWidget* at = window->childAt(g->viewport()->mapTo(window, g->viewport()->rect().center()));
    if (at && (at == g || g->isAncestorOf(at))) out << g;
  }
  return out;
}

}  // namespace

class GridHeadsTest : public ProgramTest {};

TEST_F(GridHeadsTest, EveryHeadIsReadable) {
  // A match with players, referees, sponsors and a stored team: their lists show their heads.
  ASSERT_TRUE(db::open(path("kx6.db")));
  tour::writeSampleMatch(path(""));
  db::close();
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  // The ad screen is the board: its panel has started and its lists carry their heads.
  subsystem::get<IMatchPanel>().BoardClick(1);
  QStringList unreadable;
  int heads = 0;
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    tour::settle();
    for (QWidget* window : tour::shownWindows())
      for (FlexGrid* g : gridsInFront(window)) {
        if (g->verticalScrollBar()->value() != 0) continue;
        const QImage shot = g->grab().toImage();
        const QRect inView = g->viewport()->geometry();
        for (int r = 0; r < g->Rows(); ++r)
          for (int c = 0; c < g->Cols(); ++c) {
            const bool fixed = r < g->FixedRows() || c < g->FixedCols();
            if (!fixed || g->isRowHidden(r) || g->ColHidden(c) || g->TextMatrix(r, c).trimmed().isEmpty()) continue;
            // A row its panel paints whole in one colour, fixed cell included, is the panel's own
            // mark (the player lists' section rows), not a head.
            const qint64 rowColour = g->CellBackColor(r, g->FixedCols());
            if (r >= g->FixedRows() && rowColour != 0 && g->CellBackColor(r, c) == rowColour) continue;
            const QRect cell = g->visualRect(g->model()->index(r, c)).translated(inView.topLeft()).intersected(inView);
            if (cell.width() < 6 || cell.height() < 6) continue;
            // The background at the cell's corner; the text is the pixel that stands out most.
            const QColor back = shot.pixelColor(cell.left() + 2, cell.top() + 2);
            double best = 1;
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
              for (int x = cell.left() + 1; x < cell.right(); ++x) best = std::max(best, contrast(back, shot.pixelColor(x, y)));
            ++heads;
            if (best < 4.5)
              unreadable << QString("%1: %2 (%3,%4) \"%5\" on %6: contrast %7")
                                .arg(stop.name, g->objectName())
                                .arg(r)
                                .arg(c)
                                .arg(g->TextMatrix(r, c), back.name())
                                .arg(best, 0, 'f', 1);
          }
      }
  }
  EXPECT_GT(heads, 50);
  unreadable.removeDuplicates();
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join("\n").toStdString();
}
