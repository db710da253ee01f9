// The pictures the boards show by file name ship with the program: a missing one leaves a gap on
// the stadium screen (no goal balls, no card, no row lines), which no other test would notice.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "PagesFixture.h"

namespace {

// Picture file names in a text: names with a picture extension, as pages and style rules write them.
QStringList pictureNames(const QString& text) {
  static const QRegularExpression name(QStringLiteral("[\\w./-]+\\.(png|gif|jpe?g|svg|webp|bmp)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  for (auto it = name.globalMatch(text); it.hasNext();) out << it.next().captured(0);
  return out;
}

}  // namespace

class ShippedPicturesTest : public PagesTest {
 protected:
  // Empty when the picture relative to the page folder kx_common/html ships and loads; otherwise
  // what is wrong with it.
  QString problem(const QString& relative) const {
    const QString file = path("kx_common/html/" + relative);
    if (!QFileInfo(file).isFile()) return relative + " is missing";
    const QImage image(file);
    if (image.isNull()) return relative + " is no picture";
    if (image.width() < 16 || image.height() < 16) return relative + " is too small to show";
    return {};
  }
};

TEST_F(ShippedPicturesTest, EveryPictureTheBoardsNameShipsAndLoads) {
  const struct {
    const char* file;
    const char* shownOn;
  } cases[] = {
      // Event icons of the event lists and of the marker tags in names and histories.
      {"img/b.png", "goal"},
      {"img/rb.png", "own goal"},
      {"img/pm.png", "missed penalty"},
      {"img/p.png", "penalty goal"},
      {"img/pc.png", "substitution"},
      {"img/yc.png", "yellow card; scoreboard card counts"},
      {"img/rc.png", "red card; scoreboard red-card counts"},
      {"img/ryc.png", "second yellow card"},
      {"img/fail.png", "missed shoot-out penalty"},
      {"img/success.png", "scored shoot-out penalty"},
      // The announcement and list boards.
      {"img/goal_ball.png", "goal board banner balls"},
      {"img/yellow-line.png", "card board row line, yellow"},
      {"img/red-line.png", "card board row line, red; substitution board outgoing row"},
      {"img/yc200.png", "card board large yellow card"},
      {"img/rc200.png", "card board large red card"},
      {"img/green-line.png", "substitution board incoming row"},
      {"img/green-arrow.png", "multiple-substitution board, players coming on"},
      {"img/red-arrow.png", "multiple-substitution board, players going off"},
      {"img/referees.png", "referee list board"},
  };
  for (const auto& c : cases) EXPECT_EQ(problem(c.file).toStdString(), "") << c.shownOn;
}

// Pictures named in the shipped design rows and in the board page scripts resolve against the
// page folder, where the generated pages are written.
TEST_F(ShippedPicturesTest, PicturesNamedInShippedDesignsAndPageScriptsShip) {
  QStringList named;
  int values = 0;
  db::Recordset tables;
  ASSERT_TRUE(tables.open("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
  for (; !tables.eof(); tables.moveNext()) {
    db::Recordset rows;
    ASSERT_TRUE(rows.open("SELECT * FROM [" + tables.text("name") + "]")) << tables.text("name").toStdString();
    for (; !rows.eof(); rows.moveNext()) {
      for (int i = 0; i < rows.columnCount(); ++i) {
        ++values;
        named << pictureNames(rows.text(rows.columnName(i)));
      }
    }
  }
  EXPECT_GT(values, 1000) << "the shipped designs were not read";

  const QDir pages(path("kx_common/html"));
  const QStringList scripts = pages.entryList({"*.js", "*.css", "*.html"}, QDir::Files);
  EXPECT_FALSE(scripts.isEmpty());
  for (const QString& script : scripts) {
    QFile file(pages.filePath(script));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << script.toStdString();
    named << pictureNames(QString::fromUtf8(file.readAll()));
  }

  named.removeDuplicates();
  for (const QString& name : named) EXPECT_EQ(problem(name).toStdString(), "");
}
