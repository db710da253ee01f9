#include <QJsonArray>
#include <QJsonValue>

#include "platform/web/WebBrowser.h"
#include "support/ProgramFolderFixture.h"

namespace {

// The board pages run in the web engine, which finds fonts through fontconfig rather than Qt:
// the shipped fonts.conf must make the program's own faces, and the names the pages use for
// them, reach the pages. The engine keeps the configuration of its first start, so this case
// points it at the built program folder, which outlives every test's temporary one.
class BoardFontsTest : public ProgramFolderTest {};

TEST_F(BoardFontsTest, PagesDrawTheClockFaceTheyName) {
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", QFile::encodeName(builtProgramFolder() + "/kx_common/fonts.conf"));
  writeBytes("fonts.html",
             "<html><body>"
             "<span id='named' style=\"font: 40px 'DS-Digital'\">88:88</span><br>"
             "<span id='shipped' style=\"font: 40px 'DSEG7 Classic'\">88:88</span><br>"
             "<span id='plain' style='font: 40px serif'>88:88</span>"
             "</body></html>");
  platform::WebBrowser browser;
  browser.resize(600, 300);
  browser.navigate(path("fonts.html"));
  ASSERT_TRUE(browser.waitForLoaded());
  const QVariant widths = browser.evaluate(
      "return ['named','shipped','plain'].map(function(id){ return document.getElementById(id).offsetWidth; });");
  const QVariantList w = widths.toList();
  ASSERT_EQ(w.size(), 3) << widths.toString().toStdString();
  EXPECT_EQ(w[0].toInt(), w[1].toInt()) << "DS-Digital is not drawn with the seven-segment face";
  EXPECT_NE(w[1].toInt(), w[2].toInt()) << "the seven-segment face is not available to the pages";
}

}  // namespace
