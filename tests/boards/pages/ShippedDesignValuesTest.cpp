#include <QRegularExpression>
#include <QStringList>

#include "PagesFixture.h"
#include "boards/pages/PageFrame.h"

// The page gives a bare number of a design a unit only for the properties of place and size;
// the browser drops a bare number that any other property needs a unit for ("min-height:5"), and
// the element then has none of that property. No shipped design holds one.
class ShippedDesignValuesTest : public PagesTest {};

TEST_F(ShippedDesignValuesTest, EveryNumberThatNeedsAUnitHasOne) {
  // Properties whose value is a plain number, and the slider's own settings.
  const QStringList plain{"opacity", "z-index", "flex", "flex-grow", "flex-shrink", "order", "font-weight", "timer",
                          "image-height", "image-padding"};
  const QRegularExpression bare(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  QStringList without;
  for (const char* table : {"TBL_KX_DOM_CLS_CSS_", "TBL_KX_DOM_CLS_CSS"}) {
    db::Recordset rs;
    ASSERT_TRUE(rs.open(QStringLiteral("SELECT id_kx,descript,nme,data FROM %1").arg(table)));
    for (; !rs.eof(); rs.moveNext()) {
      const QString prop = rs.text("nme"), data = rs.text("data");
      if (!bare.match(data).hasMatch() || data.toDouble() == 0 || plain.contains(prop)) continue;
      if (modHTML::CssUnitFor(prop, data).isEmpty())
        without << QStringLiteral("%1 board %2 %3 {%4:%5}").arg(table, rs.text("id_kx"), rs.text("descript"), prop, data);
    }
  }
  EXPECT_EQ(without.join("\n").toStdString(), "");
}
