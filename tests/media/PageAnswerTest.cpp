// A page's answers belong to the item they were asked for: the list may move on while one is on
// its way from the engine.
#include "MediaFixture.h"
#include "media/MediaDisplay.h"
#include "platform/web/WebBrowser.h"
#include "support/WaitUntil.h"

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
