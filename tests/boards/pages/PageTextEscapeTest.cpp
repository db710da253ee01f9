// Names and texts from panels, list files and the remote reach every page as text, never as
// markup; and a page, whatever script it runs, reads no local file.
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <functional>

#include "BoardPageFixture.h"
#include "boards/pages/ChromaKeyOverlayPages.h"
#include "boards/pages/EventTextPage.h"
#include "boards/pages/EventsPage.h"
#include "boards/pages/ResultsPages.h"
#include "boards/pages/StatsPage.h"
#include "boards/pages/TeamListPages.h"
#include "boards/pages/PageFrame.h"
#include "foundation/modText.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"

using namespace modHTML;

namespace {

// A name that runs a script where it becomes markup, and what it must read as in the page.
const QString kHostile = "<img src=x onerror=\"alert('x')\">&";
const QString kEscaped = "&lt;img src=x onerror=&quot;alert('x')&quot;&gt;&amp;";

}  // namespace

TEST_F(BoardPageTest, EveryPageShowsOutsideTextAsText) {
  const QString sql = db::sqlText(kHostile);
  db::execute("DELETE FROM TBL_MATCH_PLAYER");
  db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme) VALUES ('H'," + sql + "," + sql + ")");
  db::execute("DELETE FROM TBL_REFEREE");
  db::execute("INSERT INTO TBL_REFEREE (team) VALUES (" + sql + ")");
  PageInputs::Record& in = PageInputs::fallback();
  in.events.add({}).add({"", kHostile, kHostile, "", kHostile, kHostile}, {"", "", "", "0"});
  in.stats.add({}).add({"", "1" + kHostile, kHostile, "2" + kHostile});
  in.results.add({}).add({"", "DATE", "", kHostile}).add({"", kHostile, "", kHostile, kHostile, kHostile});
  in.table.add({}).add({kHostile, "", kHostile, kHostile, kHostile});
  in.kickText = kHostile;
  MatchState::set(MatchState::HomeEvents, kHostile + "[#]");

  struct Case {
    const char* page;
    std::function<QString()> build;
    int copies;  // how often the text is on the page
  };
  const Case cases[] = {
      {"team list", [] { return BuildTeamListPage(1, kBoard, "", "", "H", "*"); }, 2},
      {"referees", [] { return BuildRefereePage(1, kBoard, "", "", "*"); }, 1},
      {"events", [] { return BuildEventsPage(1, kBoard, "", "", "*"); }, 4},
      {"statistics", [] { return BuildStatsPage(1, kBoard, "", "", "*"); }, 3},
      {"results", [] { return BuildResultsPage(1, kBoard, "", "", "*"); }, 5},
      {"league table", [] { return BuildTablePage(1, kBoard, "", "", "*"); }, 4},
      {"event text", [] { return BuildKickPage(1, kBoard, "", "", "*"); }, 0},
      {"chroma-key events", [] { return BuildChromaKeyEventsPage(kBoard, "*"); }, 1},
  };
  for (const Case& c : cases) {
    const QString page = c.build();
    ASSERT_FALSE(page.isEmpty()) << c.page;
    EXPECT_FALSE(page.contains("<img src=x")) << c.page << ": the name became markup";
    if (c.copies) EXPECT_EQ(page.count(kEscaped), c.copies) << c.page << "\n" << page.toStdString();
  }
  // The program's own markup stays markup beside the escaped text.
  EXPECT_TRUE(BuildChromaKeyEventsPage(kBoard, "*").contains(kEscaped + "<img class=\"img_event\" src=\"img/rc.png\"/>"));
  EXPECT_TRUE(StatsRowMarkup("", "Shots", "3").contains("<span class=\"text_normal\">&nbsp;</span>"));
}

TEST_F(BoardPageTest, EventTextIsEscapedInEveryEffect) {
  addClass(kBoard, "span", "#text_kick");
  PageInputs::fallback().kickText = "A & <b>B</b>\r\nline 2";
  struct Case {
    const char* effect;
    const char* text;
  } cases[] = {
      {"-None-", "A &amp; &lt;b&gt;B&lt;/b&gt;</br>line 2"},
      {"Glitch", "A &amp; &lt;b&gt;B&lt;/b&gt; </br> line 2"},
      {"Textualizer", "<p>A &amp; &lt;b&gt;B&lt;/b&gt;</p>\r\n<p>line 2</p>"},
  };
  for (const Case& c : cases) {
    PageInputs::fallback().kickAnimation = c.effect;
    const QString page = BuildKickPage(1, kBoard, "", "", "*");
    EXPECT_TRUE(page.contains(c.text)) << c.effect << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("<b>B")) << c.effect;
  }
}

TEST_F(BoardPageTest, APageShowsPicturesFromAnyFolderButReadsNoLocalFile) {
  // What a script that slipped into a page would try: read a local file as data, by a request,
  // a frame or an object. A picture from another folder (a club logo) still shows.
  QImage logo(8, 8, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(QDir().mkpath(path("logos")));
  ASSERT_TRUE(logo.save(path("logos/club.png")));
  writeBytes("secret.txt", "the secret");
  const QByteArray secret = QUrl::fromLocalFile(path("secret.txt")).toEncoded();
  // The page's own script block (allowed by the page's content policy) tries to read the file.
  const QString file = QString::fromLatin1(secret);
  const QStringList lines = PageHead(false) + QStringList{
      "</head><body><img id=\"logo\" src=\"" + QUrl::fromLocalFile(path("logos/club.png")).toString(QUrl::FullyEncoded) + "\">",
      "<iframe id=\"frame\" src=\"" + file + "\"></iframe>",
      ScriptOpen,
      "  var b = document.body; b.dataset.fetch = 'pending'; b.dataset.xhr = 'pending';",
      "  fetch('" + file + "').then(function(r){ return r.text(); })",
      "    .then(function(t){ b.dataset.fetch = t; }, function(){ b.dataset.fetch = 'refused'; });",
      "  var x = new XMLHttpRequest();",
      "  x.onload = function(){ b.dataset.xhr = x.responseText; };",
      "  x.onerror = function(){ b.dataset.xhr = 'refused'; };",
      "  try { x.open('GET', '" + file + "'); x.send(); } catch (e) { b.dataset.xhr = 'refused'; }",
      ScriptClose,
      "</body></html>"};
  const QByteArray page = FinishPage(lines).toUtf8();
  writeBytes("kx_common/html/page.html", page);
  platform::WebBrowser wb;
  wb.resize(320, 180);
  wb.navigate(path("kx_common/html/page.html"));
  ASSERT_TRUE(wb.waitForLoaded(30000));
  auto js = [&wb](const QString& script) { return wb.evaluate(script); };

  auto settled = [&js] {
    return js("var b = document.body; return b.dataset.fetch !== 'pending' && b.dataset.xhr !== 'pending' && "
              "document.getElementById('logo').complete;")
        .toBool();
  };
  const QDeadlineTimer deadline(10000);
  while (!settled() && !deadline.hasExpired()) QTest::qWait(20);
  ASSERT_TRUE(settled());
  EXPECT_EQ(js("return document.getElementById('logo').naturalWidth;").toInt(), 8) << "the logo shows";
  EXPECT_EQ(js("return document.body.dataset.fetch;").toString(), "refused");
  EXPECT_EQ(js("return document.body.dataset.xhr;").toString(), "refused");
  EXPECT_FALSE(js("var d = null; try { d = document.getElementById('frame').contentDocument; } catch (e) {}"
                  "return !!d && d.body !== null && d.body.textContent.indexOf('secret') >= 0;")
                   .toBool())
      << "a frame does not show the file to the page";
}

namespace {
// Pixels of clearly coloured ink (a tofu box or a grey outline has none).
int colouredPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue())) > 80) ++n;
    }
  return n;
}
}  // namespace

TEST_F(BoardPageTest, EmojiShowInColourOnBoardsAndPanels) {
  // A ball and a flag in a name, on a board page and in a panel's field.
  const QString emoji = QString::fromUtf8("\xE2\x9A\xBD \xF0\x9F\x87\xB3\xF0\x9F\x87\xB1");
  writeBytes("kx_common/html/page.html", PageHead(false).join("\r\n").toUtf8() +
                                             "</head><body style=\"margin:0;background:#000;color:#fff\">"
                                             "<span style=\"font:bold 90px 'DejaVu Sans Condensed'\">" +
                                             modText::HtmlText(emoji).toUtf8() + "</span></body></html>");
  platform::WebBrowser wb;
  wb.resize(320, 180);
  wb.navigate(path("kx_common/html/page.html"));
  wb.show();
  ASSERT_TRUE(wb.waitForLoaded(30000));
  QImage shot;
  const QDeadlineTimer deadline(5000);
  do {
    QTest::qWait(50);
    shot = wb.snapshot();
  } while (colouredPixels(shot) < 200 && !deadline.hasExpired());
  EXPECT_GE(colouredPixels(shot), 200) << "the emoji show as boxes on the board";

  QLabel field(emoji);
  field.setFont(QFont("DejaVu Sans", 40));
  field.setStyleSheet("background:#000;color:#fff");
  field.resize(300, 80);
  EXPECT_GE(colouredPixels(field.grab().toImage()), 200) << "the emoji show as boxes in the panel";
}
