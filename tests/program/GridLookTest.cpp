// Grids as the operator sees them on the screen: the heads of every grid (its fixed rows and
// columns) are readable, and the lists that act on their current row show which row that is.
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <functional>

#include "design/frmCP_S_Lang.h"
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

// A list file as the program writes it: UTF-16LE with a byte-order mark.
QByteArray listFile(const QString& text) {
  return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The grid named name among the grids in front of the shown windows.
FlexGrid* gridInFront(const QString& name) {
  for (QWidget* window : tour::shownWindows())
    for (FlexGrid* g : gridsInFront(window))
      if (g->objectName() == name) return g;
  return nullptr;
}

// Whether the pixel is the colour text laid over back, at least half covered (a glyph's edge is
// a blend of the two).
bool drawnIn(QColor pixel, QColor back, QColor text) {
  const int p[3] = {pixel.red(), pixel.green(), pixel.blue()}, b[3] = {back.red(), back.green(), back.blue()},
            t[3] = {text.red(), text.green(), text.blue()};
  double along = 0, length = 0;
  for (int i = 0; i < 3; ++i) {
    along += double(p[i] - b[i]) * (t[i] - b[i]);
    length += double(t[i] - b[i]) * (t[i] - b[i]);
  }
  if (length == 0) return false;
  const double cover = along / length;
  if (cover < 0.5) return false;
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - (b[i] + cover * (t[i] - b[i]))) > 30) return false;
  return true;
}

// How a row of the grid is drawn: the backgrounds at the corners of its shown cells, and whether
// some pixel of its texts has the colour text.
struct RowLook {
  QList<QColor> backs;
  bool textSeen = false;
};
RowLook lookOfRow(FlexGrid* g, int row, QColor text) {
  RowLook look;
  const QImage shot = g->grab().toImage();
  const QRect inView = g->viewport()->geometry();
  for (int c = g->FixedCols(); c < g->Cols(); ++c) {
    if (g->ColHidden(c)) continue;
    const QRect cell = g->visualRect(g->model()->index(row, c)).translated(inView.topLeft()).intersected(inView);
    if (cell.width() < 6 || cell.height() < 6) continue;
    // A corner under a control the panel lays over the row (its row buttons) is not the row's.
    const QPoint corner(cell.left() + 2, cell.top() + 2);
    if (g->viewport()->childAt(corner - inView.topLeft())) continue;
    const QColor back = shot.pixelColor(corner);
    look.backs << back;
    if (g->TextMatrix(row, c).trimmed().isEmpty()) continue;
    for (int y = cell.top() + 1; y < cell.bottom() && !look.textSeen; ++y)
      for (int x = cell.left() + 1; x < cell.right() && !look.textSeen; ++x)
        look.textSeen = drawnIn(shot.pixelColor(x, y), back, text);
  }
  return look;
}

}  // namespace

class GridLookTest : public ProgramTest {
 protected:
  // A match with players, referees, sponsors, a stored team, events, statistics and a playlist
  // of two pictures on both media players: every list has rows to show.
  void writeListsToShow() {
    ASSERT_TRUE(db::open(path("kx6.db")));
    tour::writeSampleMatch(path(""));
    db::close();
    const QString S = QString(QChar(0x00A8));
    writeBytes("i_events.txt", listFile(S + "Rios" + S + "12" + S + "0" + S + S + S + S + S + S + S + "\r\n" + S + S + S + "5" +
                                        S + "30" + S + "Berg" + S + S + S + S + S + "\r\n"));
    writeBytes("i_stats.txt", listFile(S + "55%" + S + "Possession" + S + "45%" + S + S + S + S + S + "\r\n" + S + "4" + S +
                                       "Corners" + S + "2" + S + S + S + S + S + "\r\n"));
    QString playlist;
    for (const char* name : {"sponsor1.png", "sponsor2.png"})
      playlist += QString("~%1~Picture~5~~~~%2~~~\r\n").arg(name, path(QString("pictures/") + name));
    for (const char* file : {"i_playlist_0.txt", "i_addlist_0.txt"}) writeBytes(file, listFile(playlist));
  }
};

TEST_F(GridLookTest, EveryHeadIsReadable) {
  ASSERT_NO_FATAL_FAILURE(writeListsToShow());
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

// Every list whose buttons act on its current row shows that row in its colours: white with blue
// text in the team database, the events and statistics lists and the playlists, white with dark
// blue text in the language editor, also while the keyboard is elsewhere; the display
// properties only while they have the keyboard. The other rows keep the list's own colours.
TEST_F(GridLookTest, ListsShowTheirCurrentRow) {
  ASSERT_NO_FATAL_FAILURE(writeListsToShow());
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));
  subsystem::get<IMatchPanel>().BoardClick(1);
  const QColor white(255, 255, 255), blue(0, 0, 255), darkBlue(0, 0, 192);
  struct Case {
    const char* stop;
    const char* grid;
    QColor text;
    bool withFocusOnly;
    std::function<void()> then = [] {};  // a step after the stop that shows the grid
  } cases[] = {
      {"team_database", "fg", blue, false},
      {"stats_events", "fgEvents", blue, false},
      {"stats_match", "fgStats", blue, false},
      {"media_player", "fgAds", blue, false},
      {"ad_media_player", "fgAds", blue, false},
      {"language", "fgb", darkBlue, false},
      {"language", "fge", darkBlue, false, [] { frmCP_S_Lang::get()->zCmd_Click(1); }},
      {"settings", "fgProp", blue, true},
  };
  QHash<QString, tour::Stop> stops;
  for (const tour::Stop& stop : tour::stops()) stops.insert(stop.name, stop);
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.stop, c.grid).toStdString());
    ASSERT_TRUE(stops.contains(c.stop));
    stops[c.stop].open();
    c.then();
    tour::settle();
    FlexGrid* g = gridInFront(c.grid);
    ASSERT_NE(g, nullptr);
    const int first = g->FixedRows();
    ASSERT_GE(g->Rows(), first + 2) << "two rows to compare";
    g->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
    g->setFocus();
    g->setCurrentCell(first, g->Cols() > g->FixedCols() + 1 ? g->FixedCols() + 1 : g->FixedCols());
    if (!c.withFocusOnly) g->window()->setFocus();  // the keyboard elsewhere
    tour::settle();
    const RowLook current = lookOfRow(g, first, c.text), other = lookOfRow(g, first + 1, c.text);
    ASSERT_FALSE(current.backs.isEmpty());
    for (const QColor& back : current.backs) EXPECT_EQ(back, white) << back.name().toStdString();
    EXPECT_TRUE(current.textSeen);
    for (const QColor& back : other.backs) EXPECT_NE(back, white);
    EXPECT_FALSE(other.textSeen);
    if (c.withFocusOnly) {
      g->window()->setFocus();
      tour::settle();
      for (const QColor& back : lookOfRow(g, first, c.text).backs) EXPECT_NE(back, white) << "without the focus";
    }
  }
}
