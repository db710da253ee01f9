// The ad-screen window: the live copy into the small scoreboard, the logos, and its start.
#include <QDateTime>
#include <QImageReader>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include "AdScreenFixture.h"
#include "adscreen/AdPanelPages.h"
#include "adscreen/BannerLists.h"
#include "adscreen/frmCPBoardAd.h"
#include "boards/pages/PagePictures.h"
#include "foundation/Notice.h"
#include "platform/FlatEdit.h"
#include "boards/windows/BoardServices.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "platform/Clock.h"
#include "platform/web/WebBrowser.h"
#include "support/PicturesNotThere.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

using MatchState::set;

class AdScreenWindowTest : public AdScreenTest {
 protected:
  void SetUp() override {
    AdScreenTest::SetUp();
    BoardWindow::setDocumentOverride(&doc);
    Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 30)));
  }
  // Replaces the page builder: records the request, returns a small page (or none).
  void recordBuilds(const QString& page = QStringLiteral("<html><body>ad</body></html>")) {
    BoardServices::services().builders[QStringLiteral("BuildScoreboardPage")] = [this, page](const BoardServices::PageRequest& r) {
      requests << r;
      return BoardServices::BuiltPage(page);
    };
  }
  AdDocument doc;
  QList<BoardServices::PageRequest> requests;
};

TEST_F(AdScreenWindowTest, TeamNamesAreTwoLinesAcrossAndOneLineUpright) {
  set(MatchState::HomeName, "HOME\r\nFC [O][X]");
  set(MatchState::GuestName, "<b>Guests</b> & Co");
  const QString ok = "src=\"img/success.png\"", fail = "src=\"img/fail.png\"";
  struct Case {
    int vh;
    const char* home;
    const char* style;
  } cases[] = {
      {1, "HOME<br>FC ", "margin:0;padding:0;margin-top:0;height:2vw"},
      {0, "HOME FC ", "margin:0;padding:0;margin-top:2vh;height:5vh"},
      {2, "HOME FC ", "margin:0;padding:0;margin-top:2vh;height:5vh"},
  };
  for (const Case& c : cases) {
    modMain::AdLayoutVH = c.vh;
    frmBoardAd::get().TimerBoard_Timer();
    const QString home = doc.last["text_team_home"];
    EXPECT_TRUE(home.startsWith(c.home)) << c.vh << " " << home.toStdString();
    EXPECT_TRUE(home.contains("<img style=\"" + QString(c.style) + "\" " + ok + "/>")) << home.toStdString();
    EXPECT_TRUE(home.contains(fail)) << home.toStdString();
    EXPECT_TRUE(home.indexOf(ok) < home.indexOf(fail));
    // What the operator typed is text on the page, never markup.
    EXPECT_EQ(doc.last["text_team_guest"], "&lt;b&gt;Guests&lt;/b&gt; &amp; Co");
  }
}

TEST_F(AdScreenWindowTest, InjuryTimeScoresClockAndRedCards) {
  struct Case {
    const char* showClock;
    const char* showAdded;
    const char* expected;
  } cases[] = {
      {"1", "1", "00:00"},  // the added-time clock as it stands, at zero too
      {"1", "0", "09:05"},  // the time of day
      {"0", "1", "+4"},
      {"0", "0", ""},
  };
  set(MatchState::AddedClock, "00:00");
  set(MatchState::AddedTime, "+4");
  set(MatchState::Clock, "45:00");
  set(MatchState::HomeScore, "2");
  set(MatchState::GuestScore, "1");
  modMain::RedCardCount = {2, 0};
  for (const Case& c : cases) {
    set(MatchState::ShowClock, c.showClock);
    set(MatchState::ShowAdded, c.showAdded);
    frmBoardAd::get().TimerBoard_Timer();
    EXPECT_EQ(doc.last["text_injury_time"], c.expected) << c.showClock << c.showAdded;
  }
  EXPECT_EQ(doc.last["text_chronometer"], "45:00");
  EXPECT_EQ(doc.last["text_team_home_score"], "2");
  EXPECT_EQ(doc.last["text_team_guest_score"], "1");
  EXPECT_EQ(doc.last["container_card_home"], QString("<img class=\"img_card\" src=\"img/rc.png\" />").repeated(2));
  EXPECT_EQ(doc.last["container_card_guest"], "");
}

TEST_F(AdScreenWindowTest, LogosAreEscapedPicturesAndOneThatIsNotThereLeavesTheSlotEmpty) {
  set(MatchState::GuestLogo, notthere::realPicture(path("logos"), "a\"b c.png"));
  for (const notthere::Picture& logo : notthere::pictures(path("missing"))) {
    SCOPED_TRACE(logo.kind);
    set(MatchState::HomeLogo, logo.path);
    doc.last.clear();
    frmBoardAd::get().SetLogos();
    if (logo.copied) {
      // Never the file itself, which the page would read whole: its copy at the board's size once
      // made (the program reads what it can of it), or nothing.
      EXPECT_FALSE(doc.last["container_logo_home"].contains("huge.jpg"));
      ASSERT_TRUE(waitUntil([] { return PagePictures::making() == 0; }));
      doc.last.clear();
      frmBoardAd::get().SetLogos();
      const QString shown = doc.last["container_logo_home"];
      EXPECT_TRUE(shown == "</div>" || (shown.contains(QUrl::fromLocalFile(PagePictures::folder()).toString()) &&
                                        !shown.contains("data-kx-picture")))
          << shown.toStdString();
    } else {
      // No picture element for a missing logo: a broken picture would show on the stadium screen.
      EXPECT_EQ(doc.last["container_logo_home"], "</div>");
    }
    const QString guest = doc.last["container_logo_guest"];
    EXPECT_TRUE(guest.startsWith("<img name=\"img_logo_guest\" id=\"img_logo_guest\" src=\"file://"));
    EXPECT_TRUE(guest.contains("logos/a%22b%20c.png\"")) << guest.toStdString();
  }
}

TEST_F(AdScreenWindowTest, StartBuildsThePageOfTheLayoutAndShowsTheWindow) {
  recordBuilds();
  ASSERT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='/media/back.mp4' WHERE HANDLE='KX_BACK_VIDEO'"));
  struct Case {
    int vh;
    int boardId;
    const char* file;
  } cases[] = {{1, 9, "board_adH.html"}, {0, 2, "board_adV.html"}, {2, 2, "board_adV.html"}};
  for (const Case& c : cases) {
    requests.clear();
    modMain::AdLayoutVH = c.vh;
    modMain::PanelLoading = true;
    frmBoardAd& ad = frmBoardAd::get();
    ad.StartForm("*");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, 2);
    EXPECT_EQ(requests[0].boardId, c.boardId) << c.vh;
    EXPECT_EQ(requests[0].backPath, "/media/back.mp4");
    EXPECT_EQ(requests[0].sDOM, "*");
    EXPECT_EQ(ad.pageFile(), path(QStringLiteral("kx_common/html/") + c.file));
    EXPECT_TRUE(QFile::exists(ad.pageFile()));
    EXPECT_EQ(ad.geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(ad.isVisible());
    EXPECT_FALSE(modMain::PanelLoading);
    EXPECT_EQ(ad.palette().color(QPalette::Window), QColor(Qt::black));
    frmBoardAd::unload();
  }
}

TEST_F(AdScreenWindowTest, BannersShowTheFirstPictureOfTheirListOnlyWhenTheFileExists) {
  recordBuilds();
  QImage blue(40, 10, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(path("banner2.png")));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1", path("missing.png")));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_2", path("banner2.png")));
  frmBoardAd& ad = frmBoardAd::get();
  QPixmap before(5, 5);
  before.fill(Qt::green);
  ad.ai_banner[0]->setPicture(before);
  ad.StartForm("*");
  EXPECT_EQ(ad.ai_banner[0]->Picture().size(), QSize(5, 5));  // kept
  EXPECT_EQ(ad.ai_banner[1]->Picture().size(), QSize(40, 10));
  for (QWidget* area : {static_cast<QWidget*>(ad.pFrameAd), ad.pBanner[0], ad.pBanner[1]})
    EXPECT_EQ(area->palette().color(QPalette::Window), QColor(Qt::black)) << area->objectName().toStdString();
}

// A banner that moves, moves: at the start and when its list shows it.
TEST_F(AdScreenWindowTest, AMovingBannerPictureMoves) {
  recordBuilds();
  const QString file = testclips::movingPicture("banner.gif", {"red", "blue"}, 400, 40);
  ASSERT_FALSE(file.isEmpty());
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1", file));
  writeBytes("i_bannerlist_2.txt", playlistFiles::listBytes(line(1, file, "GIF image", "8")));
  frmBoardAd& ad = frmBoardAd::get();
  ad.StartForm("*");
  const auto moves = [](ImageControl* banner) {
    return testclips::movesRedAndBlue([banner] { return banner->Picture().toImage(); });
  };
  EXPECT_TRUE(moves(ad.ai_banner[0])) << "at the start";
  frmCPBoardAd::get()->pages->zTab_Click(1);  // the BANNER page loads the lists
  BannerLists* lists = frmCPBoardAd::get()->pages->banners;
  ASSERT_EQ(lists->fgBanner[1]->Rows(), 2);
  lists->fgBanner[1]->setRow(1);
  lists->zCmdBannerPlay_Click(1);
  EXPECT_TRUE(moves(ad.ai_banner[1])) << "shown by the list";
  frmCPBoardAd::unload();
}

// A banner picture of 10000 x 6000 pixels (240 MB decoded, beyond the 128 MB Qt allows a picture
// at the program's start) shows on a fresh start, whether the window starts with it or the list
// shows it; nothing was read before it that might have raised the limit. (It is read on a thread of
// its own, as it takes long to read: it shows once read.)
TEST_F(AdScreenWindowTest, AVeryLargeBannerPictureShowsOnAFreshStart) {
  recordBuilds();
  // (Qt's limit is the whole process's: the cases after this one read with the program's own.)
  const auto programsLimit = qScopeGuard([limit = QImageReader::allocationLimit()] { QImageReader::setAllocationLimit(limit); });
  QImageReader::setAllocationLimit(128);
  const QString big = testclips::largePicture("banner_large.png", "red", 10000, 6000);
  ASSERT_FALSE(big.isEmpty());
  writeBytes("i_bannerlist_1.txt", playlistFiles::listBytes(line(1, big, "PNG image", "8")));
  ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1", big));
  const auto red = [](ImageControl* banner) {
    const QImage shown = banner->Picture().toImage();
    if (shown.isNull()) return false;
    const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    return c.red() > 230 && c.green() < 30 && c.blue() < 30;
  };
  frmBoardAd& ad = frmBoardAd::get();
  ad.StartForm("*");
  EXPECT_TRUE(waitUntil([&] { return red(ad.ai_banner[0]); }, 30000)) << "at the start";
  ad.ai_banner[0]->Clear();
  frmCPBoardAd::get()->pages->zTab_Click(1);  // the BANNER page loads the lists
  BannerLists* lists = frmCPBoardAd::get()->pages->banners;
  ASSERT_EQ(lists->fgBanner[0]->Rows(), 2);
  lists->fgBanner[0]->setRow(1);
  lists->zCmdBannerPlay_Click(0);
  EXPECT_TRUE(waitUntil([&] { return red(ad.ai_banner[0]); }, 30000)) << "shown by the list";
  EXPECT_EQ(ad.ai_banner[0]->FileName(), big);
  frmCPBoardAd::unload();
}

// The ad screen is started again while its start lets the event loop run (the operator switches
// the layout, or a preview ends, as the page of the first start is being loaded): the start that
// came last decides what the stadium sees, and the one it overtook does nothing more.
TEST_F(AdScreenWindowTest, AStartOvertakenWhileItLoadsItsPageLeavesTheNewerOneOnAir) {
  struct Case {
    const char* what;
    int firstLayout, secondLayout;
    const char* firstDom;
    const char* file;  // the page on air afterwards
  } cases[] = {
      {"the layout switched", 1, 0, "*", "board_adV.html"},
      {"a preview ended", 1, 1, ".team_home", "board_adH.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool again = false, secondDone = false;
    BoardServices::services().builders[QStringLiteral("BuildScoreboardPage")] = [&](const BoardServices::PageRequest&) {
      // The second start comes while the first one's page loads.
      if (!std::exchange(again, true))
        QTimer::singleShot(0, [&] {
          modMain::AdLayoutVH = c.secondLayout;
          frmBoardAd::get().StartForm("*");
          secondDone = true;
        });
      return BoardServices::BuiltPage(QStringLiteral("<html><body>ad</body></html>"));
    };
    modMain::AdLayoutVH = c.firstLayout;
    frmBoardAd& ad = frmBoardAd::get();
    ad.StartForm(c.firstDom);
    ASSERT_TRUE(again);
    // The second start runs once the first has returned (no start lets the event loop run).
    ASSERT_TRUE(waitUntil([&] { return secondDone; }, 10000));
    EXPECT_EQ(ad.pageFile(), path(QStringLiteral("kx_common/html/") + c.file));
    // The live start's black segments, not the preview's coloured blocks.
    EXPECT_EQ(ad.pFrameAd->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(ad.pBanner[0]->palette().color(QPalette::Window), QColor(Qt::black));
    frmBoardAd::unload();
  }
}

TEST_F(AdScreenWindowTest, APreviewShowsTheSegmentsAsColouredBlocks) {
  recordBuilds();
  frmBoardAd& ad = frmBoardAd::get();
  QPixmap pic(5, 5);
  pic.fill(Qt::green);
  ad.ai_banner[0]->setPicture(pic);
  ad.StartForm(".team_home");
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].sDOM, ".team_home");
  EXPECT_EQ(ad.pFrameAd->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_EQ(ad.pBanner[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(ad.pBanner[1]->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_TRUE(ad.ai_banner[0]->Picture().isNull());
}

// Black is never the stadium's fallback: an ad screen whose page cannot be built stays out of sight
// (the stadium keeps what it showed), and the operator is told which board and why.
TEST_F(AdScreenWindowTest, APageThatCannotBeBuiltKeepsTheWindowOutOfSightAndSaysWhy) {
  recordBuilds(QString());
  set(MatchState::GuestLogo, notthere::realPicture(path("logos"), "g.png"));
  frmBoardAd& ad = frmBoardAd::get();
  ad.StartForm("*");
  EXPECT_TRUE(ad.pageFile().isEmpty());
  EXPECT_FALSE(ad.isVisible()) << "its black took the stadium";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("\"Ad screen\"")) << Notice::told()[0].toStdString();
  EXPECT_TRUE(Notice::told()[0].contains("keeps")) << Notice::told()[0].toStdString();
  dialogs.expectAllAnswered();
}

}  // namespace

namespace {

// The media area's other sources: the magenta key area and the captured desktop rectangle.
TEST_F(AdScreenTest, KeyAreaCaptureAndTheirFit) {
  modMain::AdLayoutVH = 1;
  frmBoardAd& ad = frmBoardAd::get();
  ad.setGeometry(0, 0, 1920, 1080);
  ad.DrawBoard();  // media area 1536 x 788
  const QColor magenta(255, 0, 255);

  ad.CK_ON();
  EXPECT_TRUE(ad.ChromaKeyOn());
  EXPECT_TRUE(!ad.pDisplay->isHidden());
  EXPECT_EQ(ad.pDisplay->backColor(), magenta);
  EXPECT_FALSE(ad.pFrameAd->ai->isVisibleTo(&ad));
  ad.CK_OFF();
  EXPECT_FALSE(!ad.pDisplay->isHidden());
  EXPECT_EQ(ad.pDisplay->backColor(), QColor(Qt::black));

  modMain::AdCaptureLeft = 10;
  modMain::AdCaptureTop = 20;
  modMain::AdCaptureWidth = 400;
  modMain::AdCaptureHeight = 100;
  ad.SC_IO(1);
  EXPECT_TRUE(ad.CaptureOn());
  EXPECT_EQ(ad.TimerDetect.interval(), 40);
  EXPECT_TRUE(ad.pFrameAd->isVisibleTo(&ad));
  EXPECT_EQ(ad.pDisplay->backColor(), magenta);
  // Kept proportions cover the area (the height fills it, the width runs over and is cut).
  ad.CK_ASPECT(1);
  EXPECT_EQ(ad.pDisplay->geometry(), QRect(-808, 0, 3152, 788));
  ad.CK_ASPECT(0);
  EXPECT_EQ(ad.pDisplay->geometry(), QRect(0, 0, 1536, 788));
  ad.SC_IO(0);
  EXPECT_FALSE(ad.CaptureOn());
  EXPECT_TRUE(ad.pDisplay->frame().isNull());
  EXPECT_TRUE(!ad.pDisplay->isHidden());  // shown, cleared, until CK_ON or CK_OFF follows
}

}  // namespace

TEST_F(AdScreenWindowTest, TheCaptureTargetFieldsShowTheStoredMediaAreaBeforeTheWindowIsLaidOut) {
  recordBuilds();
  for (const int vh : {0, 1}) {
    SCOPED_TRACE(vh);
    modMain::AdLayoutVH = vh;
    // As after a restart: the panel fills its fields before the ad screen has been started.
    frmCPBoardAd* panel = frmCPBoardAd::get();
    panel->pages->zTab_Click(3);
    const QStringList target{panel->pages->fe_ck1[6]->text(), panel->pages->fe_ck1[7]->text()};
    frmBoardAd& ad = frmBoardAd::get();
    ad.StartForm("*");
    const QSize area = ad.pFrameAd->size();
    ASSERT_GT(area.width(), 200);
    EXPECT_EQ(target, QStringList({QString::number(area.width()), QString::number(area.height())}));
    frmCPBoardAd::unload();
    frmBoardAd::unload();
  }
}
