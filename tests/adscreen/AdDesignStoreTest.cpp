// The rows the ad design editor and the banner icons write: layout segments and declarations.
#include "AdPanelFixture.h"
#include "adscreen/AdDesignStore.h"
#include "foundation/modDatabase.h"

namespace {

// Gives each test the same four segments in the two live layouts and in their factory copies, so
// expected values can be written out as plain text.
class AdDesignStoreTest : public AdPanelTest {
 protected:
  void SetUp() override {
    AdPanelTest::SetUp();
    // Known rows in both layouts and their factory tables.
    for (const char* t : {"TBL_KX_AD_H", "TBL_KX_AD_V", "TBL_KX_AD_H_", "TBL_KX_AD_V_"}) {
      ASSERT_TRUE(db::execute(QString("DELETE FROM ") + t));
      // The factory tables end in an underscore. Their first banner is 120px against 90px in the
      // live ones, so a value taken from the factory can be told from one that was merely left
      // alone.
      const bool factory = QString(t).endsWith('_');
      ASSERT_TRUE(db::execute(QString("INSERT INTO %1 (element, align, wh, f, line) VALUES "
                                      "('Scoreboard','Top','15%',0,0), ('1.Banner','Bottom','%2',1,1), "
                                      "('2.Banner','Left','20%',0,2), ('Media Player','Top','0',0,3)")
                                  .arg(t, factory ? "120px" : "90px")));
    }
  }
  // Turns a table into one text per row, such as "1.Banner|Bottom|90px|1|1". The id is used for
  // sorting but left out of the text, so rows copied under new ids still compare as equal.
  QStringList rows(const QString& table) {
    QStringList out;
    db::Recordset rs;
    rs.open("SELECT * FROM " + table + " ORDER BY line,id");
    for (; !rs.eof(); rs.moveNext())
      out << rs.text("element") + "|" + rs.text("align") + "|" + rs.text("wh") + "|" + rs.text("f") + "|" + rs.text("line");
    return out;
  }
  // An element that is not in the table gives 0, since an empty text converts to 0.
  qint64 idOf(const QString& table, const QString& element) {
    return modDatabase::GetDBValue(table, "id", "element=" + db::sqlText(element)).toLongLong();
  }
};

TEST_F(AdDesignStoreTest, SegmentEditsGoToTheCurrentLayoutOnly) {
  // 1 selects the horizontal table; 0 and 2 both have to end up at the vertical one.
  for (int vh : {1, 0, 2}) {
    SCOPED_TRACE(vh);
    modMain::AdLayoutVH = vh;
    const QString table = vh == 1 ? "TBL_KX_AD_H" : "TBL_KX_AD_V";
    const QString other = vh == 1 ? "TBL_KX_AD_V" : "TBL_KX_AD_H";
    EXPECT_EQ(AdDesignStore::LayoutTable(), table);
    // Taken before the edits, so the last check can prove that the other layout did not change at
    // all.
    const QStringList otherBefore = rows(other);
    const qint64 id = idOf(table, "2.Banner");
    EXPECT_TRUE(AdDesignStore::UpdateObjSegments(id, "Align", "Bottom"));
    EXPECT_TRUE(AdDesignStore::UpdateObjSegments(id, "Size", "12%"));
    // Stores "1" first. The refused "yes" on the next line must leave it standing, which the check
    // of f further down confirms.
    EXPECT_TRUE(AdDesignStore::UpdateObjSegments(id, "Full", "1"));
    EXPECT_FALSE(AdDesignStore::UpdateObjSegments(id, "Full", "yes"));  // a text is not stored
    EXPECT_TRUE(AdDesignStore::UpdateObjSegments(id, "Colour", "red"));  // no such property: nothing
    EXPECT_TRUE(AdDesignStore::UpdateObjSegments(999999, "Size", "1"));  // no such row: nothing
    // The properties Align, Size and Full are stored in the columns align, wh and f.
    EXPECT_EQ(AdDesignStore::SegmentValue(table, "2.Banner", "align"), "Bottom");
    EXPECT_EQ(AdDesignStore::SegmentValue(table, "2.Banner", "wh"), "12%");
    EXPECT_EQ(AdDesignStore::SegmentValue(table, "2.Banner", "f"), "1");
    EXPECT_EQ(rows(other), otherBefore);
  }
}

TEST_F(AdDesignStoreTest, ArrowsKeepTheOrderWithinZeroToThree) {
  modMain::AdLayoutVH = 1;
  struct Case { const char* element; bool down; int line; };
  // Media Player at 3 stays 3 going down; 1.Banner 1 -> 2; Scoreboard 0 stays 0 going up.
  for (const Case& c : {Case{"Media Player", true, 3}, Case{"1.Banner", true, 2}, Case{"Scoreboard", false, 0},
                        Case{"2.Banner", false, 1}}) {
    SCOPED_TRACE(c.element);
    // A move that is stopped at 0 or 3 still counts as success.
    EXPECT_TRUE(AdDesignStore::MoveSegment(idOf("TBL_KX_AD_H", c.element), c.down));
    // Only the named segment moves and no places are swapped: when 1.Banner goes to 2 it shares
    // that line with 2.Banner until the last case brings 2.Banner down to 1.
    EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", c.element, "line"), QString::number(c.line));
  }
  const QList<AdDesignStore::Segment> order = AdDesignStore::Segments();
  // An assertion that stops the test, because the entries are read by index below.
  ASSERT_EQ(order.size(), 4);
  EXPECT_EQ(order[0].element, "Scoreboard");
  EXPECT_EQ(order[1].element, "2.Banner");  // line 1, lower id than... 1.Banner now at 2
  EXPECT_EQ(order[3].element, "Media Player");
}

TEST_F(AdDesignStoreTest, FactoryResetReplacesTheRowsInOneTransaction) {
  modMain::AdLayoutVH = 0;
  // Both an altered row and an extra one are prepared, so the reset has to remove rows as well as
  // restore values.
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_V SET wh='1px', line=3"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_KX_AD_V (element, align, wh, f, line) VALUES ('Extra','Top','1',0,0)"));
  const QStringList damaged = rows("TBL_KX_AD_V");
  const QStringList horizontal = rows("TBL_KX_AD_H");

  // A failure half way (the third copied row is refused): the old rows stay.
  ASSERT_TRUE(db::execute("CREATE TRIGGER refuse BEFORE INSERT ON TBL_KX_AD_V WHEN NEW.element='2.Banner' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The trigger refuses the insert after two rows have been copied. Seeing the damaged rows again,
  // with Extra among them, shows that the whole reset was rolled back.
  EXPECT_FALSE(AdDesignStore::SetFactorySettingsSegments());
  EXPECT_EQ(rows("TBL_KX_AD_V"), damaged);

  ASSERT_TRUE(db::execute("DROP TRIGGER refuse"));
  EXPECT_TRUE(AdDesignStore::SetFactorySettingsSegments());
  EXPECT_EQ(rows("TBL_KX_AD_V"), rows("TBL_KX_AD_V_"));
  // Resetting the vertical layout must not reach the horizontal one.
  EXPECT_EQ(rows("TBL_KX_AD_H"), horizontal);
}

TEST_F(AdDesignStoreTest, DeclarationsAreAddedRewrittenAndDeletedWithFailuresReported) {
  // An id of 0 asks for a new row; the calls further down pass the returned id and rewrite that
  // same row.
  const qint64 id = AdDesignStore::AddCSS(0, 9, 4242, "color", "#FF0000");
  ASSERT_GT(id, 0);
  auto field = [](qint64 row, const char* name) {
    return modDatabase::GetDBValue("TBL_KX_DOM_CLS_CSS", name, "id=" + db::sqlNumber(row));
  };
  EXPECT_EQ(field(id, "id_kx"), "9");
  EXPECT_EQ(field(id, "id_cls"), "4242");
  EXPECT_EQ(field(id, "descript"), "-1");
  EXPECT_EQ(field(id, "useradded"), "1");
  // A rename keeps the id; a name with quotes travels as a field, not as statement text.
  EXPECT_EQ(AdDesignStore::AddCSS(id, 9, 4242, "font-family'; DROP TABLE x; --", "Arial"), id);
  EXPECT_EQ(field(id, "nme"), "font-family'; DROP TABLE x; --");
  // A value is kept to its column's 255 characters, a flag at the cut whole or not at all.
  const QString flagged = QString(254, QLatin1Char('a')) + QString::fromUtf8("\U0001F1E9\U0001F1EA");
  EXPECT_EQ(AdDesignStore::AddCSS(id, 9, 4242, "content", flagged), id);
  EXPECT_EQ(field(id, "data"), QString(254, QLatin1Char('a')));
  // Puts the short value back, so the refused delete below has a known text to find.
  EXPECT_EQ(AdDesignStore::AddCSS(id, 9, 4242, "font-family'; DROP TABLE x; --", "Arial"), id);

  ASSERT_TRUE(db::execute("CREATE TRIGGER keep BEFORE DELETE ON TBL_KX_DOM_CLS_CSS "
                          "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  // The trigger blocks the delete; the store must report that, and the row must still be there.
  EXPECT_FALSE(AdDesignStore::DelCSS(id));
  EXPECT_EQ(field(id, "data"), "Arial");
  ASSERT_TRUE(db::execute("DROP TRIGGER keep"));
  EXPECT_TRUE(AdDesignStore::DelCSS(id));
  // An empty answer here means that the row is gone.
  EXPECT_EQ(field(id, "nme"), "");
  EXPECT_TRUE(AdDesignStore::DelCSS(0));  // a row never stored
}

TEST_F(AdDesignStoreTest, BannerIconsHideRestoreAndSwitchFull) {
  const QString t = "TBL_KX_AD_H";
  // A size unlike both the fixture's 90px and the factory's 120px. After hiding and showing, 120px
  // must appear, which proves that the former size is not remembered.
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_H SET wh='10%' WHERE element='1.Banner'"));
  // Banners are counted from 0 here: 0 is 1.Banner and 1 is 2.Banner.
  EXPECT_TRUE(AdDesignStore::ToggleBannerShown(t, 0));
  EXPECT_EQ(AdDesignStore::SegmentValue(t, "1.Banner", "wh"), "0");
  EXPECT_TRUE(AdDesignStore::ToggleBannerShown(t, 0));
  EXPECT_EQ(AdDesignStore::SegmentValue(t, "1.Banner", "wh"), "120px");  // the factory size
  // "0px" has to count as hidden just like "0", so the toggle shows the banner again.
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_H SET wh='0px' WHERE element='1.Banner'"));
  EXPECT_TRUE(AdDesignStore::ToggleBannerShown(t, 0));
  EXPECT_EQ(AdDesignStore::SegmentValue(t, "1.Banner", "wh"), "120px");

  // A NULL is taken as not set, so the first toggle gives 1 and the second 0.
  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_H SET f=NULL WHERE element='2.Banner'"));
  EXPECT_TRUE(AdDesignStore::ToggleBannerFull(t, 1));
  EXPECT_EQ(AdDesignStore::SegmentValue(t, "2.Banner", "f"), "1");
  EXPECT_TRUE(AdDesignStore::ToggleBannerFull(t, 1));
  EXPECT_EQ(AdDesignStore::SegmentValue(t, "2.Banner", "f"), "0");
  // No 2.Banner row: nothing written, no failure.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_KX_AD_H WHERE element='2.Banner'"));
  EXPECT_TRUE(AdDesignStore::ToggleBannerShown(t, 1));
}

}  // namespace
