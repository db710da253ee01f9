#include "PagesFixture.h"

// Board and class ids travel as 16-bit numbers through the page generator and the design
// editors, and new rows are numbered after the highest id of their table. The shipped designs
// must leave room for many resets and editor additions before that limit.
class ShippedDesignIdsTest : public PagesTest {};

TEST_F(ShippedDesignIdsTest, ClassAndBoardIdsLeaveRoomForNewRows) {
  const struct {
    const char* sql;
  } cases[] = {
      {"SELECT MAX(id) AS m FROM TBL_KX_DOM_CLS"},  {"SELECT MAX(id) AS m FROM TBL_KX_DOM_CLS_"},
      {"SELECT MAX(id_kx) AS m FROM TBL_KX_DOM_"},  {"SELECT MAX(id_kx) AS m FROM TBL_KX_DOM_CLS_CSS_"},
      {"SELECT MAX(id_cls) AS m FROM TBL_KX_DOM_CLS_CSS_"},
  };
  for (const auto& c : cases) {
    const int highest = value(c.sql, "m").toInt();
    EXPECT_GT(highest, 0) << c.sql;
    EXPECT_LT(highest, 10000) << c.sql;
  }
}
