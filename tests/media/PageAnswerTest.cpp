// A page's answers belong to the item they were asked for: the list may move on while one is on
// its way from the engine.
#include "MediaFixture.h"
#include "media/MediaDisplay.h"
#include "platform/web/WebBrowser.h"
#include "foundation/Notice.h"
#include "support/WaitUntil.h"

#include <csignal>

#include <memory>
#include <utility>

class PageAnswerTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    PlaylistOwners::add("list", [this] { return &owner; });
    d = std::make_unique<MediaDisplay>(DisplayParams());
    d->resize(320, 180);
    d->StartForm();
    d->show();
  }
  void TearDown() override {
    platform::WebBrowser::setLoadDelay(nullptr);
    d.reset();
    MediaTest::TearDown();
  }
  CountingOwner owner;
  std::unique_ptr<MediaDisplay> d;
};

// The display asks a ready page whether it has drawn its content; the next page is played before
// the answer comes (and its load waits a while, as on a busy machine). The first page's yes must
// not hand the display to the next one, which has not even loaded.
TEST_F(PageAnswerTest, AnAnswerForThePageBeforeNeverTakesTheDisplayForTheNext) {
  // The first page says it is ready only once its text is painted (it holds its entrance until
  // then), so the answer on its way is yes.
  const QString first = testclips::page("first.html", R"(<p>first</p><script>
var root = document.documentElement;
root.setAttribute('data-kx-entering', '');
new PerformanceObserver(function(list) {
  if (list.getEntriesByName('first-contentful-paint').length) root.removeAttribute('data-kx-entering');
}).observe({type: 'paint', buffered: true});
</script>)");
  const QString next = testclips::page("next.html", "<p>next</p>");
  int loadDelay = 0;
  platform::WebBrowser::setLoadDelay([&] { return loadDelay; });
  bool movedOn = false;
  // (Connected after the display's own handler, which has just sent its question.)
  QObject::connect(d->wb(), &platform::WebBrowser::pageReady, d.get(), [&] {
    if (std::exchange(movedOn, true)) return;
    loadDelay = 1500;
    d->PlayMedia("list", next, 8, 3);
  });
  d->PlayMedia("list", first, 8, 3);
  ASSERT_TRUE(waitUntil([&] { return movedOn; }, 20000)) << "the first page never said it was ready";
  ASSERT_TRUE(waitUntil([&] { return !d->Starting(); }, 20000)) << "the next page never took the display";
  EXPECT_TRUE(d->wb()->isLoaded()) << "the display was handed to the next page before it had loaded";
  EXPECT_EQ(d->wb()->url(), QUrl::fromLocalFile(next));
  EXPECT_EQ(d->MediaStatus(next), "Playing");
  EXPECT_EQ(owner.ended + owner.next, 0);
}

// A page of a playlist that piles up memory (32 MB every 100 ms) is ended once its renderer holds
// more than a page may take: its item ends at once, long before its showing time, the renderer
// is gone, and the operator is told which page. (The bound is lowered for the case: what is ended
// at 200 MB is ended at the program's 768.)
TEST_F(PageAnswerTest, APageThatTakesMoreMemoryThanAPageMayIsEndedAndNamed) {
  platform::WebBrowser::setMostPageMb(200);
  d = std::make_unique<MediaDisplay>(DisplayParams());
  d->resize(320, 180);
  d->StartForm();
  d->show();
  platform::WebBrowser::setMostPageMb(0);
  const QString hog = testclips::page("hog.html", R"(<p>hog</p><script>
var kept = [];
setInterval(function () {
  var a = new Uint8Array(32 * 1024 * 1024);
  for (var i = 0; i < a.length; i += 4096) a[i] = 1;
  kept.push(a);
}, 100);
</script>)");
  Notice::clearTold();
  d->PlayMedia("list", hog, 60, 3);
  qint64 renderer = 0;
  ASSERT_TRUE(waitUntil([&] { return (renderer = d->wb()->rendererPid()) > 0; }, 20000));
  ASSERT_TRUE(waitUntil([&] { return owner.next + owner.ended > 0; }, 30000)) << "the page's item went on";
  EXPECT_EQ(owner.next + owner.ended, 1);
  EXPECT_TRUE(waitUntil([&] { return ::kill(pid_t(renderer), 0) != 0; }, 10000)) << "its renderer runs on";
  ASSERT_FALSE(Notice::told().isEmpty());
  EXPECT_TRUE(Notice::told().last().contains(hog)) << Notice::told().last().toStdString();
  EXPECT_TRUE(Notice::told().last().contains("was ended")) << Notice::told().last().toStdString();
}
