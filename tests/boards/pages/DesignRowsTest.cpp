#include "boards/pages/DesignRows.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/VarPage.h"
#include "PagesFixture.h"

using namespace modHTML;

namespace {

class DesignRowsTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    pos = addClass(600, "div", ".strip", 1);
    style = addClass(600, "span", "#strip_text", 2);
    addElement(600, "Strip", pos, style, 1);
    timer = addDecl(pos, "timer", "3000", 1, 0, false, 600);
  }
  QString dataOf(qint64 id) { return value(QString("SELECT data FROM TBL_KX_DOM_CLS_CSS WHERE id=%1").arg(id), "data"); }
  int declarationCount() { return value("SELECT COUNT(*) AS n FROM TBL_KX_DOM_CLS_CSS", "n").toInt(); }

  qint64 pos = 0, style = 0, timer = 0;
};

TEST_F(DesignRowsTest, UpdateCSSRowWritesOneColumnOfOneRow) {
  EXPECT_TRUE(UpdateCSSRow(QString::number(timer), "data", "it's 4000"));
  EXPECT_EQ(dataOf(timer), "it's 4000");
  EXPECT_TRUE(UpdateCSSRow(QString::number(timer), "DATA", QString(300, 'x')));
  EXPECT_EQ(dataOf(timer), QString(255, 'x'));
  EXPECT_TRUE(UpdateCSSRow(QString::number(timer), "nme", "interval"));
  EXPECT_EQ(value(QString("SELECT nme FROM TBL_KX_DOM_CLS_CSS WHERE id=%1").arg(timer), "nme"), "interval");
}

TEST_F(DesignRowsTest, UpdateCSSRowRefusesWhatItCannotWrite) {
  const int before = declarationCount();
  for (const char* id : {"0", "", "abc"}) EXPECT_TRUE(UpdateCSSRow(id, "data", "1")) << id;  // nothing to do
  EXPECT_EQ(dataOf(timer), "3000");
  // A column that is not the table's cannot reach the statement.
  EXPECT_FALSE(UpdateCSSRow(QString::number(timer), "data=1; DROP TABLE TBL_KX_DOM_CLS_CSS; --", "9"));
  EXPECT_FALSE(UpdateCSSRow("999999", "data", "9"));  // no such row
  EXPECT_EQ(declarationCount(), before);
  EXPECT_EQ(dataOf(timer), "3000");
}

TEST_F(DesignRowsTest, SetObjectCSSAddsOnceThenUpdatesThePositionClass) {
  EXPECT_TRUE(SetObjectCSS("600", "Strip", "direction", "left"));
  EXPECT_TRUE(SetObjectCSS("600", "Strip", "direction", "right"));
  EXPECT_EQ(column(QString("SELECT data FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=%1 AND nme='direction'").arg(pos), "data"),
            QStringList{"right"});
  EXPECT_TRUE(SetObjectCSS("600", "Strip", "timer", QString(300, '7')));
  EXPECT_EQ(dataOf(timer), QString(255, '7'));
  // The style class is never written.
  EXPECT_EQ(value(QString("SELECT COUNT(*) AS n FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=%1").arg(style), "n"), "0");
}

TEST_F(DesignRowsTest, SetObjectCSSForAMissingElementAddsAnUnattachedDeclaration) {
  EXPECT_TRUE(SetObjectCSS("600", "Nobody's element", "height", "12.5"));
  EXPECT_EQ(column("SELECT id_cls FROM TBL_KX_DOM_CLS_CSS WHERE nme='height' AND data='12.5'", "id_cls"),
            QStringList{"0"});
  EXPECT_EQ(value("SELECT id_kx FROM TBL_KX_DOM_CLS_CSS WHERE nme='height' AND data='12.5'", "id_kx"), "600");
}

TEST_F(DesignRowsTest, InsertedDeclarationSortsAheadOfCopiedOnes) {
  addDecl(pos, "left", "4", 2, 0, false, 600);
  EXPECT_TRUE(InsertCSSRow("600", QString::number(pos), "top", QString(256, '1')));
  const QString rule = BuildCssRule(pos, ".strip");
  EXPECT_EQ(rule, "\r\n.strip{\r\ntop:" + QString(255, '1') + "vh;\r\ntimer:3000;\r\nleft:4vw;\r\n}");
}

// A font family goes into a page as the font picker shows it, without the foundry the page's
// font lookup does not know, quoted so that no name can end the text, the rule or the page's
// style block; a list that is plain CSS already stays as written.
TEST_F(DesignRowsTest, FontFamiliesGoIntoPagesQuoted) {
  const struct {
    const char* stored;
    const char* css;
  } cases[] = {
      {"C059 [urw]", R"("C059")"},
      {"DSEG7 7SEGGCHAN", R"("DSEG7 7SEGGCHAN")"},  // a word that starts with a digit is no CSS name
      {"Noto Sans CJK [GOOG], serif", R"("Noto Sans CJK", serif)"},
      {"'C059 [urw]', Sans-Serif", R"("C059", sans-serif)"},
      {"Liberation Sans", "Liberation Sans"},
      {"'Liberation Sans', 'DejaVu Sans', Arial, sans-serif", "'Liberation Sans', 'DejaVu Sans', Arial, sans-serif"},
      {"'DSEG7 Classic','DejaVu Sans Mono',monospace", "'DSEG7 Classic','DejaVu Sans Mono',monospace"},
      {"Bob's Font 2.0", R"("Bob\27 s Font 2.0")"},
      {R"(x"; color: red)", R"("x\22 ; color: red")"},
      {"a}</style><script>b", R"("a}\3c /style\3e \3c script\3e b")"},
      {"'a</style><script>b', serif", R"("a\3c /style\3e \3c script\3e b", serif)"},  // quoted, yet it would end the page's style block
      {"x\\", R"("x\5c ")"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CssFontFamily(c.stored), c.css) << c.stored;

  // Both builders of declarations take them so: the design rules and the VAR lines' styles.
  addDecl(style, "font-family", "C059 [urw]", 1, 0, false, 600);
  EXPECT_EQ(BuildCssRule(style, "#strip_text"), "\r\n#strip_text{\r\nfont-family:\"C059\";\r\n}");
  db::execute("INSERT INTO TBL_VAR_CSS (id_cls,nme,data) VALUES (904,'font-family','DSEG7 7SEGGCHAN')");
  EXPECT_EQ(BuildVarLineStyle("904"), "font-family:\"DSEG7 7SEGGCHAN\";");
}

}  // namespace
