// What a board page may run and where it may go, in the real web engine: a value that carries
// markup (a VAR line, a hand-edited INI) never runs script, and no page leaves the page the
// board window loaded, whatever it holds.
#include <QDir>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "BoardPageFixture.h"
#include "PageTestScripts.h"
#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/VarPage.h"
#include "foundation/modDatabase.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

using namespace modHTML;

namespace {

// The payload of the report: shows a local file on the stadium screen when its handler runs.
const QString kPayload = QStringLiteral("<img src=x onerror=\"location.href='file:///etc/passwd'\">");

// Counts the page's content-policy refusals in an attribute of the document.
QWebEngineScript violationCounter() {
  return pageStartScript(QStringLiteral(
      "document.addEventListener('securitypolicyviolation', function (e) {"
      "  var root = document.documentElement;"
      "  root.setAttribute('data-refused', (root.getAttribute('data-refused') || '') + e.violatedDirective + ';');"
      "});"));
}

}  // namespace

class PagePolicyTest : public BoardPageTest {
 protected:
  // Loads a page file into a board-sized browser control.
  void load(platform::WebBrowser& browser, const QString& file) {
    browser.view()->page()->scripts().insert(violationCounter());
    browser.resize(960, 540);
    browser.show();
    browser.navigate(file);
    ASSERT_TRUE(browser.waitForLoaded(30000));
  }
  static QString refused(platform::WebBrowser& browser) {
    return browser.evaluate("return document.documentElement.getAttribute('data-refused') || '';").toString();
  }
};

TEST_F(PagePolicyTest, VarLineIsTextOnTheBoard) {
  db::execute("INSERT INTO TBL_VAR (handle,txt,row) VALUES ('XX'," + db::sqlText(kPayload) +
              ",1),('XX','&nbsp;',2),('XX','A & B <i>',3)");
  PageInputs::fallback().decisionHandle = "XX";
  const int board = modDatabase::GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='ST_VAR'").toInt();
  const QString page = BuildVarPage(1, board, "", "", "*");
  ASSERT_FALSE(page.isEmpty());
  const QString file = path("kx_common/html/board_gen_var.html");
  ASSERT_TRUE(WritePageFile(file, page));

  platform::WebBrowser browser;
  QSignalSpy refusedNavigations(&browser, &platform::WebBrowser::navigationRefused);
  load(browser, file);
  // The page script ran (its own files run), and the lines read as typed.
  QVariantList lines;
  ASSERT_TRUE(waitUntil([&] {
    lines = browser.evaluate("return Array.from(document.querySelectorAll('.info_line p')).map(function (p) {"
                             "  return p.textContent; });").toList();
    return lines.size() == 3;
  }));
  EXPECT_EQ(lines[0].toString(), kPayload);
  EXPECT_EQ(lines[1].toString(), QString(QChar(0xA0))) << "the stored empty line stays a blank";
  EXPECT_EQ(lines[2].toString(), "A & B <i>");
  EXPECT_EQ(browser.evaluate("return document.querySelectorAll('.info_line img, .info_line i').length;").toInt(), 0);
  EXPECT_EQ(browser.url(), QUrl::fromLocalFile(file));
  EXPECT_EQ(refusedNavigations.count(), 0);
}

TEST_F(PagePolicyTest, OnlyThePagesOwnScriptsRun) {
  // A page of the frame whose body holds, as if an escape had been missed, a handler, an
  // injected block and a javascript: link, each of which would mark the document.
  const QString body =
      "<div name=\"text_x\" id=\"text_x\"></div>" + kPayload +
      "<img src=\"y\" onerror=\"document.documentElement.setAttribute('data-ran','handler')\">"
      "<script>document.documentElement.setAttribute('data-ran','block')</script>"
      "<a id=\"link\" href=\"javascript:document.documentElement.setAttribute('data-ran','url')\">x</a>";
  const QString page =
      InlinePage(InlineStyleStart(Background::None).join(CRLF), BlackBody(), body,
                 PageTail("board_gen_var.js", "document.documentElement.setAttribute('data-own', typeof $);"));
  const QString file = path("kx_common/html/policy.html");
  ASSERT_TRUE(WritePageFile(file, page));

  platform::WebBrowser browser;
  QSignalSpy refusedNavigations(&browser, &platform::WebBrowser::navigationRefused);
  load(browser, file);
  // The program's own block ran, with the library loaded from the page's folder.
  ASSERT_TRUE(waitUntil([&] { return browser.evaluate("return document.documentElement.getAttribute('data-own');") == "function"; }));
  // The program's own writes still reach the page.
  browser.setInnerHTMLByName("text_x", "written");
  EXPECT_TRUE(waitUntil([&] { return browser.innerHTMLByName("text_x") == "written"; }));
  browser.evaluate("document.getElementById('link').click();");
  // Two handlers, the injected block and the link were refused.
  ASSERT_TRUE(waitUntil([&] { return refused(browser).count("script-src") >= 4; })) << refused(browser).toStdString();
  EXPECT_TRUE(browser.evaluate("return document.documentElement.getAttribute('data-ran');").isNull());
  EXPECT_EQ(browser.url(), QUrl::fromLocalFile(file));
  EXPECT_EQ(refusedNavigations.count(), 0) << "nothing even tried to leave";
}

TEST_F(PagePolicyTest, BrowserStaysOnThePageItWasToldToLoad) {
  // A folder with a blank and a letter outside ASCII: its address is written in more than one way.
  QDir().mkpath(path("Ü folder"));
  const QString first = path("Ü folder/first.html"), second = path("Ü folder/second.html");
  const QString page = InlinePage(QString(), BlackBody(), "<div id=\"here\">first</div>", PageTail("none.js", ""));
  ASSERT_TRUE(WritePageFile(first, page));
  ASSERT_TRUE(WritePageFile(second, QString(page).replace(">first<", ">second<")));

  platform::WebBrowser browser;
  QSignalSpy refusedNavigations(&browser, &platform::WebBrowser::navigationRefused);
  load(browser, first);
  EXPECT_EQ(browser.evaluate("return document.getElementById('here').textContent;").toString(), "first");

  // A script of the page (run here from the program's own world, which no content policy holds)
  // tries to show a local file, the INI with the PIN, and an address on the network.
  const QStringList targets{"file:///etc/passwd", QUrl::fromLocalFile(path("kx_open.ini")).toString(),
                            "http://127.0.0.1:1/", QUrl::fromLocalFile(second).toString()};
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    const int before = int(refusedNavigations.count());
    browser.runWithArgs("location.href = args;", target);
    ASSERT_TRUE(waitUntil([&] { return refusedNavigations.count() > before; }));
    EXPECT_EQ(refusedNavigations.last().at(0).toUrl(), QUrl(target));
    EXPECT_EQ(browser.url(), QUrl::fromLocalFile(first));
    EXPECT_EQ(browser.evaluate("return document.getElementById('here').textContent;").toString(), "first");
  }

  // The board window's own loads go through: another page, and the same page again.
  const int before = int(refusedNavigations.count());
  browser.navigate(second);
  ASSERT_TRUE(browser.waitForLoaded(30000));
  EXPECT_TRUE(waitUntil([&] { return browser.evaluate("return document.getElementById('here').textContent;") == "second"; }));
  browser.navigate(second);
  ASSERT_TRUE(browser.waitForLoaded(30000));
  EXPECT_EQ(browser.evaluate("return document.getElementById('here').textContent;").toString(), "second");
  EXPECT_EQ(refusedNavigations.count(), before);
}
