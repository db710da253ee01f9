#include <QTimer>

#include "boards/pages/DesignTemplates.h"
#include "PagesFixture.h"
#include "foundation/Notice.h"

using namespace modHTML;

namespace {

// A template board 700 under the settings handle "TEST_Board":
//   element A: position class T1 (".a", declarations rows 5, 5, 9), style class T2 ("#a_text")
//   element B: no position class, style class T1 again (named twice)
//   element C: position class id that names no template class, style class 0
class DesignTemplatesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ASSERT_TRUE(db::execute("INSERT INTO TBL_SETTINGS (HANDLE, DATA) VALUES ('TEST_Board', '700')"));
    t1 = addClass(700, "div", ".a", 1, true);
    t2 = addClass(700, "span", "#a_text", 2, true);
    addDecl(t1, "top", "1", 9, 0, true, 700);
    addDecl(t1, "left", "2", 5, 0, true, 700);
    addDecl(t1, "width", "3", 5, 0, true, 700);
    addDecl(t2, "color", "red", 1, 0, true, 700);
    addElement(700, "A", t1, t2, 1, true);
    addElement(700, "B", 0, t1, 2, true);
    addElement(700, "C", 99999, 0, 3, true);
  }

  // "nme:row:div-selector:style-selector" per live element of board 700, in element order.
  QStringList liveElements() {
    QStringList out;
    db::Recordset rs;
    rs.open("SELECT e.nme, e.row, d.nme AS dn, d.row AS dr, s.nme AS sn, s.row AS sr FROM TBL_KX_DOM e "
            "LEFT JOIN TBL_KX_DOM_CLS d ON d.id=e.id_div_cls LEFT JOIN TBL_KX_DOM_CLS s ON s.id=e.id_style_cls "
            "WHERE e.id_kx=700 ORDER BY e.row");
    for (; !rs.eof(); rs.moveNext())
      out << QStringList{rs.text("nme"), rs.text("row"), rs.text("dn") + "@" + rs.text("dr"),
                         rs.text("sn") + "@" + rs.text("sr")}
                 .join(":");
    return out;
  }
  // "class:prop=data@row" of every live declaration of board 700 in class and row order.
  QStringList liveDeclarations() {
    QStringList out;
    db::Recordset rs;
    rs.open("SELECT c.nme AS cn, x.nme, x.data, x.row, x.descript, x.useradded, c.disdef FROM TBL_KX_DOM_CLS_CSS x "
            "JOIN TBL_KX_DOM_CLS c ON c.id=x.id_cls WHERE x.id_kx=700 AND c.nme<>'.loose' ORDER BY c.row, x.row");
    for (; !rs.eof(); rs.moveNext()) {
      EXPECT_EQ(rs.text("descript"), rs.text("cn"));
      EXPECT_EQ(rs.text("useradded"), "0");
      EXPECT_EQ(rs.text("disdef"), "0");
      out << rs.text("cn") + ":" + rs.text("nme") + "=" + rs.text("data") + "@" + rs.text("row");
    }
    return out;
  }
  int count(const QString& table, const QString& where) {
    return value("SELECT COUNT(*) AS n FROM " + table + " WHERE " + where, "n").toInt();
  }

  qint64 t1 = 0, t2 = 0;
};

const QStringList kCopiedElements{
    "A:1:.a@1:#a_text@2",  // class rows 1, 2
    "B:2:@:.a@4",          // the counter passes 3 for the missing position class
    "C:3:@:@",             // a class id that names nothing gives 0; the counter still advances
};
const QStringList kCopiedDeclarations{
    ".a:left=2@1", ".a:width=3@2", ".a:top=1@3",  // template rows 5, 5, 9 renumbered
    "#a_text:color=red@1",
    ".a:left=2@1", ".a:width=3@2", ".a:top=1@3",  // the class named twice is copied twice
};

TEST_F(DesignTemplatesTest, FactoryResetBoardCopiesTheTemplateAndKeepsUnlinkedClasses) {
  const qint64 oldDiv = addClass(700, "div", ".old", 1);
  addDecl(oldDiv, "top", "50", 1, 1, false, 700);
  addElement(700, "Old", oldDiv, 0, 1);
  const qint64 loose = addClass(700, "css", ".loose", 7);  // no element names it
  addDecl(loose, "color", "blue", 1, 0, false, 700);

  ASSERT_TRUE(FactoryResetBoard("TEST_Board", 0));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "Factory Settings Applied For Board !");
  EXPECT_EQ(Notice::toldTitles()[0], "/* Succes */");
  EXPECT_EQ(Notice::toldLooks()[0], Notice::Look::Information);

  EXPECT_EQ(liveElements(), kCopiedElements);
  EXPECT_EQ(count("TBL_KX_DOM_CLS", "nme='.old'"), 0);
  EXPECT_EQ(count("TBL_KX_DOM_CLS", "nme='.loose'"), 1);
  EXPECT_EQ(count("TBL_KX_DOM_CLS_CSS", "id_cls=" + QString::number(loose)), 1);
  EXPECT_EQ(count("TBL_KX_DOM_CLS_CSS", "id_cls=" + QString::number(oldDiv)), 0);

  // Silent: no message. A second reset gives the same design again.
  ASSERT_TRUE(FactoryResetBoard("TEST_Board", 1));
  EXPECT_EQ(liveElements(), kCopiedElements);
  EXPECT_EQ(liveDeclarations(), kCopiedDeclarations);
}

TEST_F(DesignTemplatesTest, LoadBoardTemplateReplacesEveryLiveRowAndSelectsTheDesign) {
  addClass(700, "css", ".loose", 7);
  // Nothing else runs inside it: its caller goes on with what it read before.
  bool applying = true, ranInside = false;
  QTimer::singleShot(0, [&] { ranInside = applying; });
  ASSERT_TRUE(LoadBoardTemplate(700));
  applying = false;
  EXPECT_FALSE(ranInside);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(liveElements(), kCopiedElements);
  EXPECT_EQ(liveDeclarations(), kCopiedDeclarations);
  EXPECT_EQ(count("TBL_KX_DOM_CLS", "nme='.loose'"), 0);
  EXPECT_EQ(value("SELECT DATA FROM TBL_SETTINGS WHERE HANDLE='ST_Scoreboard'", "DATA"), "700");

  // An empty template still clears the board and selects it; no ST_Scoreboard row is added.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_SETTINGS WHERE HANDLE='ST_Scoreboard'"));
  ASSERT_TRUE(LoadBoardTemplate(701));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM (id_kx,nme) VALUES (702,'x')"));
  ASSERT_TRUE(LoadBoardTemplate(702));
  EXPECT_EQ(count("TBL_KX_DOM", "id_kx=702"), 0);
  EXPECT_EQ(count("TBL_SETTINGS", "HANDLE='ST_Scoreboard'"), 0);
}

TEST_F(DesignTemplatesTest, AFailedCopyLeavesTheLiveBoardAsItWas) {
  ASSERT_TRUE(LoadBoardTemplate(700));
  const QStringList before = liveDeclarations();
  // The database refuses one declaration of the copy, half way through.
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_KX_DOM_CLS_CSS WHEN NEW.data='boom' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  addDecl(t2, "font-family", "boom", 2, 0, true, 700);
  EXPECT_FALSE(FactoryResetBoard("TEST_Board", 0));  // no message on failure
  EXPECT_EQ(liveElements(), kCopiedElements);
  EXPECT_EQ(liveDeclarations(), before);
  EXPECT_FALSE(LoadBoardTemplate(700));
  EXPECT_EQ(liveDeclarations(), before);
  EXPECT_FALSE(Err::description().isEmpty());
}

TEST_F(DesignTemplatesTest, FactoryResetObjectPutsBackTheDeclarationsOfBothClasses) {
  ASSERT_TRUE(LoadBoardTemplate(700));
  const qint64 liveDiv = value("SELECT id_div_cls FROM TBL_KX_DOM WHERE id_kx=700 AND nme='A'", "id_div_cls").toLongLong();
  const qint64 liveStyle = value("SELECT id_style_cls FROM TBL_KX_DOM WHERE id_kx=700 AND nme='A'", "id_style_cls").toLongLong();
  ASSERT_TRUE(db::execute(QString("UPDATE TBL_KX_DOM_CLS_CSS SET data='99' WHERE id_cls=%1").arg(liveDiv)));
  addDecl(liveStyle, "opacity", "0.5", 0, 1, false, 700);

  ASSERT_TRUE(FactoryResetObject("TEST_Board", liveDiv, liveStyle));
  EXPECT_EQ(Notice::told().value(0), "Factory Settings Applied For Object !");
  // Both template elements that carry ".a" (A as position, B as style) contribute to the
  // position class; the user's declaration on the style class is gone.
  EXPECT_EQ(column(QString("SELECT nme||'='||data AS d FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=%1 ORDER BY id").arg(liveDiv), "d"),
            (QStringList{"left=2", "width=3", "top=1"}));
  EXPECT_EQ(column(QString("SELECT nme||'='||data AS d FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=%1 ORDER BY id").arg(liveStyle), "d"),
            (QStringList{"color=red"}));

  // A class whose selector no template class carries loses its declarations and gets none.
  const qint64 stray = addClass(700, "div", ".stray", 9);
  addDecl(stray, "top", "1", 1, 0, false, 700);
  ASSERT_TRUE(FactoryResetObject("TEST_Board", stray, 0));
  EXPECT_EQ(count("TBL_KX_DOM_CLS_CSS", "id_cls=" + QString::number(stray)), 0);
}

TEST_F(DesignTemplatesTest, AHandleWithoutABoardIdWorksOnBoardZero) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_SETTINGS (HANDLE, DATA) VALUES ('TEST_Empty', '')"));
  EXPECT_EQ(BoardIdOfHandle("TEST_Empty"), 0);
  EXPECT_EQ(BoardIdOfHandle("No such handle"), 0);
  EXPECT_EQ(BoardIdOfHandle("test_board"), 700);
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_DOM (id_kx,nme) VALUES (0,'zero')"));
  ASSERT_TRUE(FactoryResetBoard("TEST_Empty", 0));
  EXPECT_EQ(count("TBL_KX_DOM", "id_kx=0"), 0);
}

}  // namespace
