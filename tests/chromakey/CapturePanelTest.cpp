// The chroma-key panel's capture page: the typed capture rectangle (its range table), the
// rectangle of a picked window and of a drawn one, each in the fields, [BOARD_CK] and CaptureRect.
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ChromaKeyFixture.h"
#include "chromakey/OneClik.h"
#include "foundation/Notice.h"
#include "platform/FlatEdit.h"
#include "platform/capture/WindowPicker.h"
#include "platform/capture/X11Windows.h"
#include "support/WaitUntil.h"
#include "support/x11/X11TestTools.h"
#include "support/x11/XvfbDisplay.h"

namespace {

QStringList fields(frmCPBoardCK* p) {
  QStringList out;
  for (int i = 0; i < 4; ++i) out << p->fe_ck1[i]->text();
  return out;
}

QStringList keys() {
  QStringList out;
  for (const char* k : {"SC_Top", "SC_Left", "SC_Width", "SC_Height"})
    out << modINI::ReadINI(modINI::OpenIniPath(), "BOARD_CK", k);
  return out;
}

QString num(int v) { return QString::number(v); }

}  // namespace

class CapturePanelTest : public ChromaKeyTest {};

TEST_F(CapturePanelTest, TypedCaptureValuesReachFieldsIniAndTheCaptureOrAreRefusedWhole) {
  struct Case {
    QStringList typed;       // top, left, width, height
    QStringList shown;       // the fields afterwards, and the INI keys
    QRect capture;           // CaptureRect afterwards
    bool refused;
  } cases[] = {
      {{"12px", "20", "300", "200"}, {"12", "20", "300", "200"}, QRect(20, 12, 300, 200), false},
      {{"0", "0", "13.5", "12.5"}, {"0", "0", "13.5", "12.5"}, QRect(0, 0, 14, 12), false},  // half to even
      {{"abc", "", "-5", "7"}, {"0", "0", "-5", "7"}, QRect(0, 0, -5, 7), false},
      {{"-32768", "32767", "1", "1"}, {"-32768", "32767", "1", "1"}, QRect(32767, -32768, 1, 1), false},
      // Out of the 16-bit range: refused whole, the rectangle before stays everywhere.
      {{"40000", "0", "10", "10"}, {"-32768", "32767", "1", "1"}, QRect(32767, -32768, 1, 1), true},
      {{"0", "0", "32767.5", "1"}, {"-32768", "32767", "1", "1"}, QRect(32767, -32768, 1, 1), true},
  };
  frmCPBoardCK* p = frmCPBoardCK::get();
  for (const auto& c : cases) {
    Notice::clearTold();
    for (int i = 0; i < 4; ++i) p->fe_ck1[i]->setText(c.typed[i]);
    p->fe_ck1_LostFocus(2);
    const std::string what = c.typed.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fields(p), c.shown) << what;
    EXPECT_EQ(keys(), c.shown) << what;
    EXPECT_EQ(captureRect(), c.capture) << what;
    EXPECT_EQ(Notice::told().size(), c.refused ? 1 : 0) << what;
    if (c.refused && !Notice::told().isEmpty()) EXPECT_EQ(Notice::toldTitles()[0], "/* Error */");
  }
  // A target field stores nothing.
  p->fe_ck1[4]->setText("77");
  p->fe_ck1_LostFocus(4);
  EXPECT_EQ(ini("BOARD_CK", "SC_Top"), "-32768");
}

TEST_F(CapturePanelTest, TheScreenCaptureTabShowsTheStoredRectangleAndTheBoardRectangle) {
  writeIni("BOARD_CK", "SC_Top", "15");
  writeIni("BOARD_CK", "SC_Left", "25");
  writeIni("BOARD_CK", "SC_Width", "320");
  writeIni("BOARD_CK", "SC_Height", "180");
  frmCPBoardCK* p = frmCPBoardCK::get();
  p->zTab_Click(2);
  EXPECT_EQ(fields(p), QStringList({"15", "25", "320", "180"}));
  EXPECT_EQ(captureRect(), QRect(25, 15, 320, 180));
  QStringList target;
  for (int i = 4; i < 8; ++i) target << p->fe_ck1[i]->text();
  EXPECT_EQ(target, QStringList({"80", "900", "800", "450"}));
}

TEST_F(CapturePanelTest, PickingAWindowStoresItsRectangleEverywhereAndACancelChangesNothing) {
  KX_REQUIRE_X11();
  modMain::DisplayType = 1;  // whatever the board kind, the panel's picker sets the chroma-key rectangle whole
  x11test::PatternWindow a(QRect(700, 100, 300, 200)), b(QRect(1100, 400, 250, 150));
  ASSERT_TRUE(x11test::showAndWaitDrawn(a));
  ASSERT_TRUE(x11test::showAndWaitDrawn(b));
  frmCPBoardCK* p = frmCPBoardCK::get();
  p->setGeometry(50, 560, 700, 420);
  p->StartForm();
  p->zTab_Click(2);
  ASSERT_TRUE(waitUntil([&] { return p->Picture10->isVisible() && platform::x11::topLevelWindowAt(QPoint(60, 570)) == p->winId(); }));
  const QPoint icon = p->Picture10->mapToGlobal(p->Picture10->rect().center());

  for (const auto& [target, over] : {std::pair{&b, QPoint(1200, 450)}, std::pair{&a, QPoint(800, 200)}}) {
    ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "mousedown", "1"}));
    ASSERT_TRUE(waitUntil([&] { return p->Picture10->dragging(); }));
    ASSERT_TRUE(x11test::xdotool({"mousemove", num(over.x()), num(over.y())}));
    ASSERT_TRUE(waitUntil([&] { return p->Picture10->framedWindow() == target->winId(); }));
    ASSERT_TRUE(x11test::xdotool({"mouseup", "1"}));
    const QRect want = target->geometry();
    ASSERT_TRUE(waitUntil([&] { return captureRect() == want; }));
    EXPECT_EQ(fields(p), QStringList({num(want.top()), num(want.left()), num(want.width()), num(want.height())}));
    EXPECT_EQ(keys(), fields(p));
  }
  // Press and release on the icon without a move: a cancel, no message, nothing written.
  ASSERT_TRUE(x11test::xdotool({"mousemove", num(icon.x()), num(icon.y()), "click", "1"}));
  QTest::qWait(0);
  ASSERT_TRUE(waitUntil([&] { return !p->Picture10->dragging(); }));
  EXPECT_EQ(captureRect(), a.geometry());
  EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(CapturePanelTest, ADrawnRectangleIsStoredAsDrawn) {
  KX_REQUIRE_X11();
  frmCPBoardCK* p = frmCPBoardCK::get();
  for (int i = 0; i < 4; ++i) p->fe_ck1[i]->setText(QStringList({"10", "20", "30", "40"})[i]);
  p->zSelectCK1_Click();
  ASSERT_TRUE(OneClik::isLoaded());
  OneClik* overlay = OneClik::get();
  EXPECT_EQ(overlay->current(), QRect(20, 10, 30, 40)) << "the chroma-key panel's rectangle";
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "200", "150", "mousedown", "1", "mousemove", "400", "300", "mousemove",
                                "520", "390", "mouseup", "1"}));
  ASSERT_TRUE(waitUntil([&] { return captureRect() == QRect(200, 150, 320, 240); }));
  EXPECT_EQ(fields(p), QStringList({"150", "200", "320", "240"}));
  EXPECT_EQ(keys(), fields(p));
  ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));

  // Any key cancels: nothing changes.
  p->zSelectCK1_Click();
  ASSERT_TRUE(waitUntil([&] { return OneClik::isLoaded() && platform::x11::topLevelWindowAt(QPoint(500, 500)) == OneClik::get()->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"key", "Escape"}));
  ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));
  EXPECT_EQ(captureRect(), QRect(200, 150, 320, 240));

  // Opened again, it shows the rectangle where it was drawn.
  p->zSelectCK1_Click();
  ASSERT_TRUE(OneClik::isLoaded());
  EXPECT_EQ(OneClik::get()->current(), QRect(200, 150, 320, 240));
  ASSERT_TRUE(waitUntil([] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == OneClik::get()->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"key", "Escape"}));
  ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));
}

// A window of the program that opens during the drag (the board window of a kind the phone
// switched to) goes beneath the overlay: the rectangle being drawn stays in sight.
TEST_F(CapturePanelTest, TheOverlayStaysAboveAWindowOpenedDuringTheDrag) {
  KX_REQUIRE_X11();
  frmCPBoardCK* p = frmCPBoardCK::get();
  p->zSelectCK1_Click();
  ASSERT_TRUE(OneClik::isLoaded());
  OneClik* overlay = OneClik::get();
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "200", "150", "mousedown", "1", "mousemove", "400", "300"}));
  ASSERT_TRUE(waitUntil([&] { return !overlay->dragged().isEmpty(); }));
  x11test::PatternWindow board(QRect(300, 200, 400, 300));
  board.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // as a board window
  board.setGeometry(300, 200, 400, 300);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.windowHandle() && board.windowHandle()->isExposed(); }));
  // The window opened above it is put beneath it again.
  ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 350)) == overlay->winId(); }));
  ASSERT_TRUE(x11test::xdotool({"mousemove", "520", "390", "mouseup", "1"}));
  ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));
  EXPECT_EQ(captureRect(), QRect(200, 150, 320, 240));
}

// The board kind decides, not the button that opened the overlay: whether it opens, which
// rectangle it shows, and (as the kind stands at the release) which panel takes the drawn one.
TEST_F(CapturePanelTest, TheBoardKindDecidesWhetherTheOverlayOpensAndWhereTheRectangleGoes) {
  KX_REQUIRE_X11();
  frmCPBoardCK* p = frmCPBoardCK::get();
  for (int i = 0; i < 4; ++i) p->fe_ck1[i]->setText(QStringList({"10", "20", "30", "40"})[i]);
  fakes.adCaptureFields = QRect(60, 70, 80, 90);
  const QStringList ckBefore = keys();
  const QString toAd = "IAdScreen::StoreCaptureRect(150,200,320,240)";
  struct Case {
    int atOpen, atRelease;
    bool opens;
    std::optional<QRect> current;
    bool toChromaKey, toAdScreen;
  } cases[] = {
      {0, 0, false, std::nullopt, false, false},
      {3, 3, true, std::nullopt, false, false},
      {2, 1, true, QRect(20, 10, 30, 40), false, true},  // the phone chose the ad screen during the drag
      {1, 3, true, QRect(60, 70, 80, 90), false, false},
      {1, 2, true, QRect(60, 70, 80, 90), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 at the opening, %2 at the release").arg(c.atOpen).arg(c.atRelease).toStdString());
    fakes.log.clear();
    modMain::DisplayType = c.atOpen;
    p->zSelectCK1_Click();
    EXPECT_EQ(OneClik::isLoaded(), c.opens);
    if (!c.opens) continue;
    OneClik* overlay = OneClik::get();
    EXPECT_EQ(overlay->current(), c.current);
    ASSERT_TRUE(waitUntil([&] { return platform::x11::topLevelWindowAt(QPoint(500, 500)) == overlay->winId(); }));
    ASSERT_TRUE(x11test::xdotool({"mousemove", "200", "150", "mousedown", "1", "mousemove", "400", "300"}));
    ASSERT_TRUE(waitUntil([&] { return !overlay->dragged().isEmpty(); }));
    modMain::DisplayType = c.atRelease;
    ASSERT_TRUE(x11test::xdotool({"mousemove", "520", "390", "mouseup", "1"}));
    ASSERT_TRUE(waitUntil([] { return !OneClik::isLoaded(); }));
    EXPECT_EQ(keys(), c.toChromaKey ? QStringList({"150", "200", "320", "240"}) : ckBefore);
    EXPECT_EQ(fakes.log.contains(toAd), c.toAdScreen) << fakes.log.join(' ').toStdString();
  }
}
