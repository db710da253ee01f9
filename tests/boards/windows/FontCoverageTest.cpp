// The names of the world's teams and players, in every script the program's fonts cover, drawn
// in the real web engine in each face the shipped designs name: no letter is drawn as the box of
// a missing glyph. The box is known from letters no font has; every sample letter is compared
// with it, picture for picture.
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "BoardTestSupport.h"
#include "platform/database/Database.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

namespace {

// A name a stadium may show, one per script the README counts as covered.
const struct {
  const char* script;
  const char* name;
} kNames[] = {
    {"Latin", "Ødegaard Łukasz Đoković Şükür Nguyễn Dũng"},
    {"Greek", "Καραγκούνης"},
    {"Cyrillic", "Аршавин Ђоковић Қайрат"},
    {"Armenian", "Մխիթարյան"},
    {"Georgian", "კვარაცხელია"},
    {"Hebrew", "ערן זהבי"},
    {"Arabic", "محمد صلاح"},
    {"Persian and Urdu", "علی دایی پژمان"},
    {"Thaana", "އަލީ އަޝްފާޤު"},
    {"Syriac", "ܐܦܪܝܡ"},
    {"N'Ko", "ߒߞߏ"},
    {"Tifinagh", "ⵎⴰⵙⵉⵏ"},
    {"Ethiopic", "ሳላዲን ሰዒድ"},
    {"Devanagari", "सुनील छेत्री"},
    {"Bengali", "জামাল ভূঁইয়া"},
    {"Gurmukhi", "ਗੁਰਪ੍ਰੀਤ ਸਿੰਘ"},
    {"Gujarati", "પાર્થ પટેલ"},
    {"Oriya", "ମହାପାତ୍ର"},
    {"Tamil", "அனிருத் தாபா"},
    {"Telugu", "రాజు"},
    {"Kannada", "ಕುಮಾರ್"},
    {"Malayalam", "സഹൽ അബ്ദുൾ സമദ്"},
    {"Sinhala", "ජයසූරිය"},
    {"Thai", "ชนาธิป สรงกระสินธ์"},
    {"Lao", "ສົມສັກ"},
    {"Khmer", "សុខ ចាន់"},
    {"Myanmar", "အောင်သူ"},
    {"Tibetan", "བཀྲ་ཤིས"},
    {"Mongolian", "ᠪᠠᠲᠤ"},
    {"Chinese", "武磊 郑智 鄭志"},
    {"Japanese", "三笘薫 かおる カオル"},
    {"Korean", "손흥민 황희찬"},
    {"Cherokee", "ᏣᎳᎩ"},
    {"Canadian syllabics", "ᐃᓄᒃᑎᑐᑦ"},
    {"Yi", "ꆈꌠ"},
    {"Vai", "ꕙꔤ"},
    {"Javanese", "ꦗꦮ"},
    {"Adlam", "𞤀𞤣𞤤𞤢𞤥"},
};

// Draws each letter of each name alone in the face, and each letter no font has; answers the
// letters (and their script) drawn as that box.
const char* kMissing = R"(
var c = document.createElement('canvas'); c.width = 96; c.height = 72;
var g = c.getContext('2d', {willReadFrequently: true});
function look(ch) {
  g.clearRect(0, 0, c.width, c.height);
  g.font = '48px ' + args.family;
  g.textBaseline = 'middle';
  g.fillText(ch, 8, 36);
  return Array.prototype.join.call(g.getImageData(0, 0, c.width, c.height).data.filter(function (v, i) { return i % 4 === 3; }), '');
}
var boxes = ['\u2FE0', '\u2FEF', '\uFDD0'].map(look);
if (boxes[0] !== boxes[1]) return 'no single box to compare with';
var missing = [];
args.names.forEach(function (n) {
  Array.from(n[1]).forEach(function (ch) {
    if (/\s/.test(ch)) return;
    if (look(ch) === boxes[0]) missing.push(n[0] + ' ' + ch + ' U+' + ch.codePointAt(0).toString(16).toUpperCase());
  });
});
return missing.join('; ');
)";

class FontCoverageTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
  }
  void TearDown() override {
    db::close();
    BoardTest::TearDown();
  }
};

}  // namespace

TEST_F(FontCoverageTest, NamesInEveryCoveredScriptDrawNoMissingGlyphBox) {
  // The faces the shipped designs name (a stack each), and the panels' default.
  QSet<QString> families;
  for (const char* table : {"TBL_KX_DOM_CLS_CSS", "TBL_KX_DOM_CLS_CSS_"}) {
    db::Recordset rs;
    ASSERT_TRUE(rs.open(QString("SELECT DISTINCT data FROM %1 WHERE nme = 'font-family'").arg(table)));
    for (; !rs.eof(); rs.moveNext()) families << rs.text("data");
  }
  families << "sans-serif";
  ASSERT_GT(families.size(), 1);

  const QString page = path("kx_common/html/fonts_probe.html");
  {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body></body></html>");
  }
  platform::WebBrowser wb;
  wb.resize(320, 200);
  wb.show();
  wb.navigate(page);
  ASSERT_TRUE(wb.waitForLoaded());

  QJsonArray names;
  for (const auto& n : kNames) names.append(QJsonArray{QString::fromUtf8(n.script), QString::fromUtf8(n.name)});
  for (const QString& family : families) {
    SCOPED_TRACE(family.toStdString());
    const QVariant missing = wb.evaluate(kMissing, QJsonObject{{"family", family}, {"names", names}}, 60000);
    ASSERT_TRUE(missing.isValid()) << "the page did not answer";
    EXPECT_EQ(missing.toString().toStdString(), "") << "drawn as the box of a missing glyph";
  }
}
