// Figures of the design editor (not a test: run by hand from build/tests):
//   design_preview_bench   one colour edit until the scoreboard preview shows the new colour,
//                          20 times; prints the median, minimum and maximum.
// Each edit must reach the page, so a preview that stopped reloading cannot pass as quick.
#include <QElapsedTimer>
#include <QJsonArray>
#include <algorithm>
#include <cstdio>

#include "../DesignPreviewFixture.h"
#include "boards/windows/frmBoard.h"
#include "platform/web/WebBrowser.h"

using DesignPreviewBench = DesignPreviewLiveTest;

TEST_F(DesignPreviewBench, ColourEditToPreviewShown) {
  ASSERT_TRUE(frmBoard::get().wb->waitForLoaded());
  const int decl = selectColourDeclaration();
  ASSERT_GE(decl, 0) << "no colour declaration on the scoreboard";
  const QString selector = firstText("SELECT nme FROM TBL_KX_DOM_CLS WHERE id=" + ed->fge->TextMatrix(ed->fge->Row(), 1));
  const char* colour = "var e=document.querySelector(args[0]);return e?getComputedStyle(e).color:'';";
  const struct {
    const char* value;
    const char* computed;
  } edits[] = {{"#12AB34", "rgb(18, 171, 52)"}, {"#3456CD", "rgb(52, 86, 205)"}};

  QList<qint64> times;
  for (int i = 0; i < 20; ++i) {
    const auto& edit = edits[i % 2];
    QElapsedTimer t;
    t.start();
    ed->fgc->setRow(decl);
    ed->fgc->setTextMatrix(decl, 1, edit.value);
    ed->fgc->RaiseAfterEdit(decl, 1);
    platform::WebBrowser* wb = frmBoard::get().wb;
    ASSERT_TRUE(wb->waitForLoaded());
    ASSERT_EQ(wb->evaluate(colour, QJsonArray{selector}).toString(), edit.computed) << "edit " << i;
    times << t.elapsed();
  }
  std::sort(times.begin(), times.end());
  std::printf("colour edit -> scoreboard preview shown: median %lld ms, min %lld ms, max %lld ms (20 edits)\n",
              static_cast<long long>((times[9] + times[10]) / 2), static_cast<long long>(times.first()),
              static_cast<long long>(times.last()));
}
