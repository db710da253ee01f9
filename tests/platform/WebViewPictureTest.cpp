// What the web view's own picture shows of its page, against the engine's latest frame: the view
// draws a frame of the engine a while after the engine made it (on a busy machine, long after).
#include <QBackingStore>
#include <QImage>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "platform/web/WebBrowser.h"
#include "support/web/HeldViewPicture.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

class WebViewPictureTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    wb.resize(320, 180);
    wb.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wb));
    writeBytes("look.html", "<html><body style='margin:0;background:rgb(200,0,0)'></body></html>");
    QSignalSpy done(&wb, &platform::WebBrowser::documentComplete);
    wb.navigate(path("look.html"));
    ASSERT_TRUE(done.wait(15000) || done.count() > 0);
    ASSERT_TRUE(waitUntil([&] { return isColour(wb.snapshot(), kRed); }, 10000)) << "the page never showed";
    if (!HeldViewPicture::drawnInSoftware(&wb)) GTEST_SKIP() << "the view draws through OpenGL here: every read of its picture draws it afresh";
  }
  // Whether the middle of a picture of the page shows that colour.
  static bool isColour(const QImage& picture, QRgb colour) {
    if (picture.isNull()) return false;
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return std::abs(c.red() - qRed(colour)) < 16 && std::abs(c.green() - qGreen(colour)) < 16 &&
           std::abs(c.blue() - qBlue(colour)) < 16;
  }
  void turnBlue() { wb.runWithArgs("document.body.style.background='rgb(0,0,200)';", QJsonValue()); }

  static constexpr QRgb kRed = qRgb(200, 0, 0), kBlue = qRgb(0, 0, 200);
  platform::WebBrowser wb;
};

// The page changed and the engine drew it, but the view has not drawn that frame yet (its own
// picture lags, as on a busy machine): the latest frame is the engine's, and from then on it is
// the view's own picture too, the one the window shows.
TEST_F(WebViewPictureTest, TheLatestFrameIsTheEnginesAndTheViewShowsIt) {
  HeldViewPicture held(&wb);
  turnBlue();
  ASSERT_TRUE(isColour(wb.snapshot(), kRed)) << "the view drew the new frame while held: the case shows nothing";
  // Each frame it returns is the one the view then shows.
  QStringList apart;
  EXPECT_TRUE(waitUntil([&] {
    const bool latest = isColour(wb.drawLatestFrame(), kBlue), shown = isColour(wb.snapshot(), kBlue);
    if (latest != shown) apart << QString("latest %1, shown %2").arg(latest ? "new" : "old", shown ? "new" : "old");
    return latest;
  }, 10000)) << "the latest frame is still the one the view drew before the page changed";
  EXPECT_TRUE(apart.isEmpty()) << "the view's own picture is not the latest frame: " << apart.join("; ").toStdString();
  EXPECT_TRUE(isColour(wb.snapshot(), kBlue)) << "the view's own picture kept the page before";
}

// The window's own picture (what its window system is given) takes the latest frame at the
// window's next paint: a repaint of a window whose view was not marked for one left the view's
// area as it was, and a board raised just then came up with that part of the screen unchanged
// (the chroma-key board's top fifth showed the board before it).
TEST_F(WebViewPictureTest, TheWindowsPictureTakesTheLatestFrameAtItsNextPaint) {
  HeldViewPicture held(&wb);
  turnBlue();
  ASSERT_TRUE(waitUntil([&] { return isColour(wb.drawLatestFrame(), kBlue); }, 10000))
      << "the engine never drew the new frame";
  wb.repaint();
  QPaintDevice* picture = wb.backingStore() ? wb.backingStore()->paintDevice() : nullptr;
  ASSERT_TRUE(picture && picture->devType() == QInternal::Image) << "the window's picture is no image here";
  EXPECT_TRUE(isColour(*static_cast<QImage*>(picture), kBlue)) << "the window's picture kept the page before";
}

// Every confirmation waits for its own mark in the view's picture: one after another, the second
// ends only once the view's picture has caught up with what the page did before it.
TEST_F(WebViewPictureTest, EachConfirmationWaitsForTheViewsPictureToCatchUp) {
  QSignalSpy drawn(&wb, &platform::WebBrowser::latestFrameDrawn);
  wb.confirmLatestFrame();
  ASSERT_TRUE(waitUntil([&] { return drawn.count() == 1; }, 10000)) << "the first confirmation never ended";

  HeldViewPicture held(&wb);
  turnBlue();
  wb.confirmLatestFrame();
  // The view's picture lags: however often its corner is looked at, the confirmation waits.
  waitUntil([&] { return drawn.count() > 1 || held.cornerLooks() >= 5; }, 4000);
  EXPECT_EQ(drawn.count(), 1) << "the second confirmation ended before the view's picture showed its mark";
  held.release();
  ASSERT_TRUE(waitUntil([&] { return drawn.count() == 2; }, 10000)) << "the second confirmation never ended";
  EXPECT_TRUE(isColour(wb.snapshot(), kBlue)) << "confirmed, the view's picture still showed the page before";
}
