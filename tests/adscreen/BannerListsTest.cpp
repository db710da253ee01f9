// The banner lists: what a load shows and the next save writes, and the rotation through Clock.
#include "AdPanelFixture.h"
#include "adscreen/BannerListFile.h"
#include "adscreen/BannerLists.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "platform/Clock.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlexGrid.h"

namespace {

class BannerListsTest : public AdPanelTest {
 protected:
  void SetUp() override {
    AdPanelTest::SetUp();
    lists = std::make_unique<BannerLists>();
    lists->resize(900, 600);
    lists->LoadFormDefaults();
    QObject::connect(lists.get(), &BannerLists::showBannerPicture, [this](int strip, const QString& p) { shown[strip] << p; });
    QObject::connect(lists.get(), &BannerLists::rotationColour, [this](qint64 c) { colour = c; });
  }
  void TearDown() override {
    lists.reset();
    Clock::useRealTime();
    AdPanelTest::TearDown();
  }
  FlexGrid* grid(int i) { return lists->fgBanner[i]; }
  // Moves the clock and lets each list's timer tick as often as it is due.
  void pass(qint64 ms) {
    Clock::advanceMs(ms);
    for (int i = 0; i < 2; ++i)
      while (lists->TimerBanner[i]->runIfDue()) {}
  }

  std::unique_ptr<BannerLists> lists;
  QStringList shown[2];
  qint64 colour = -1;
};

TEST_F(BannerListsTest, RoundTripKeepsRowsAroundDamageAndMarksMissingPictures) {
  const QString a = testclips::picture("a.png", Qt::red);
  const QString b = testclips::picture("b.png", Qt::green);
  const QString gone = testclips::folder().path() + "/gone.png";
  struct Case {
    const char* what;
    QString file;
    QStringList types;      // column 2 after the load
    QList<bool> missing;    // number cell red
    QString saved;          // the file after the next save
  };
  const QList<Case> cases = {
      {"plain rows", line("1", a, "PNG image", "8") + line("2", b, "PNG image", "9"), {"PNG image", "PNG image"}, {false, false},
       line("", a, "PNG image", "8") + line("", b, "PNG image", "9")},
      {"damaged line keeps the rows around it", line("1", a, "PNG image", "8") + "7~broken~PNG~\r\n" + line("3", b, "PNG image", "4"),
       {"PNG image", "File Not Found", "PNG image"}, {false, true, false},
       line("", a, "PNG image", "8") + "~broken~File Not Found~~~~~~~~\r\n" + line("", b, "PNG image", "4")},
      {"durations 0 and 65536 are kept as stored", line("1", a, "PNG image", "0") + line("2", b, "PNG image", "65536"),
       {"PNG image", "PNG image"}, {false, false}, line("", a, "PNG image", "0") + line("", b, "PNG image", "65536")},
      {"missing picture", line("1", gone, "PNG image", "8"), {"File Not Found"}, {true}, line("", gone, "File Not Found", "8")},
      {"empty lines are passed over", "\r\n" + line("1", a, "PNG image", "8") + "\r\n", {"PNG image"}, {false},
       line("", a, "PNG image", "8")},
      {"missing file", QString(), {}, {}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path("i_bannerlist_1.txt"));
    if (!c.file.isNull()) writeList("i_bannerlist_1.txt", c.file);
    lists->LoadBannerPlaylist();
    ASSERT_EQ(grid(0)->Rows() - 1, c.types.size());
    for (int r = 1; r < grid(0)->Rows(); ++r) {
      EXPECT_EQ(grid(0)->TextMatrix(r, 2), c.types[r - 1]);
      EXPECT_EQ(grid(0)->CellBackColor(r, 0), c.missing[r - 1] ? 210 : 3157293);
    }
    EXPECT_EQ(lists->zCmdBanner[0]->Enabled(), !c.types.isEmpty());
    ASSERT_TRUE(lists->SavePlaylistBanner());
    EXPECT_EQ(readList("i_bannerlist_1.txt"), c.saved);
    EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1"),
              c.types.isEmpty() ? QString() : grid(0)->TextMatrix(1, 7));
  }
}

TEST_F(BannerListsTest, DurationEditsAreClampedAndStoredAtOnce) {
  const QString a = testclips::picture("a.png", Qt::red);
  writeList("i_bannerlist_2.txt", line("1", a, "PNG image", "8"));
  lists->LoadBannerPlaylist();
  const QList<QPair<QString, QString>> edits = {{"1", "5"}, {"75", "60"}, {"abc", "5"}, {"12", "12"}, {"7.5", "7.5"}};
  for (const auto& [typed, kept] : edits) {
    SCOPED_TRACE(typed.toStdString());
    grid(1)->setTextMatrix(1, 3, typed);
    lists->fgBanner_AfterEdit(1, 1, 3);
    EXPECT_EQ(grid(1)->TextMatrix(1, 3), kept);
    lists->LoadBannerPlaylist();  // a reload (the BANNER tab) keeps the edit
    EXPECT_EQ(grid(1)->TextMatrix(1, 3), kept);
  }
}

TEST_F(BannerListsTest, RotationShowsEachRowForItsDurationOnTheClock) {
  Clock::setNow(QDateTime(QDate(2026, 5, 1), QTime(15, 0)));
  modMain::ImagePlayDuration = 2;
  const QString a = testclips::picture("a.png", Qt::red);
  const QString b = testclips::folder().path() + "/b.dat";  // no picture type: its 0 s stays 0
  QFile::remove(b);
  ASSERT_TRUE(QFile::copy(a, b));
  const QString c = testclips::picture("c.png", Qt::blue);
  const QString gone = testclips::folder().path() + "/gone.png";
  // List 1: 3 s, 0 s (would stop the timer), a missing picture of 4 s, 70000 s (beyond the timer).
  writeList("i_bannerlist_1.txt", line("1", a, "PNG image", "3") + line("2", b, "data", "0") +
                                      line("3", gone, "PNG image", "4") + line("4", c, "PNG image", "70000"));
  writeList("i_bannerlist_2.txt", line("1", c, "PNG image", "6"));
  lists->LoadBannerPlaylist();
  lists->zCmdBanner_Click(0);
  EXPECT_TRUE(lists->BannersRunning);
  EXPECT_EQ(lists->zCmdBanner[0]->Text(), "End Playlist");
  EXPECT_EQ(colour, 12632319);
  EXPECT_EQ(shown[0], QStringList{a});
  EXPECT_EQ(shown[1], QStringList{c});
  EXPECT_EQ(grid(0)->TextMatrix(1, 4), "Showing");

  EXPECT_TRUE(lists->TimerBanner[0]->Enabled());
  EXPECT_EQ(lists->TimerBanner[0]->Interval(), 3000);
  pass(2999);
  EXPECT_EQ(shown[0].size(), 1);
  pass(1);
  EXPECT_EQ(shown[0].last(), b);
  EXPECT_EQ(grid(0)->Row(), 2);
  EXPECT_EQ(lists->TimerBanner[0]->Interval(), 2000);  // the 0 s row is shown for ImagePlayDuration
  pass(2000);
  // The missing picture is marked but the strip keeps the one before.
  EXPECT_EQ(grid(0)->Row(), 3);
  EXPECT_EQ(grid(0)->TextMatrix(3, 4), "Showing");
  EXPECT_EQ(grid(0)->TextMatrix(2, 4), "");
  EXPECT_EQ(shown[0].size(), 2);
  pass(4000);
  EXPECT_EQ(grid(0)->Row(), 4);
  EXPECT_EQ(lists->TimerBanner[0]->Interval(), 65535);  // the longest the timer holds
  // List 2 (one row) shows its row again every 6 s, on its own.
  EXPECT_EQ(shown[1].size(), 2);
  pass(65535);
  EXPECT_EQ(grid(0)->Row(), 1);  // wrapped
  EXPECT_EQ(shown[0].last(), a);

  lists->zCmdBanner_Click(0);  // End Playlist
  EXPECT_FALSE(lists->BannersRunning);
  EXPECT_FALSE(lists->TimerBanner[0]->Enabled());
  EXPECT_EQ(colour, 0xFFFFFF);
  EXPECT_EQ(lists->zCmdBanner[0]->Text(), "Start Playlist");
  const int before = shown[0].size();
  pass(100000);
  EXPECT_EQ(shown[0].size(), before);
}

TEST_F(BannerListsTest, EmptySecondListLeavesItsTimerOffAndDeleteKeepsTheKeys) {
  const QString a = testclips::picture("a.png", Qt::red);
  writeList("i_bannerlist_1.txt", line("1", a, "PNG image", "3"));
  writeList("i_bannerlist_2.txt", line("1", a, "PNG image", "3"));
  lists->LoadBannerPlaylist();
  lists->fgBanner_GotFocus(1);
  grid(1)->setRow(1);
  lists->zCmdBanner_Click(2);  // Delete Clip of list 2's only row
  EXPECT_EQ(grid(1)->Rows(), 1);
  EXPECT_EQ(readList("i_bannerlist_2.txt"), "");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_2"), "");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "BannerPath_1"), a);
  lists->PlayListBannerStart();
  EXPECT_TRUE(lists->TimerBanner[0]->Enabled());
  EXPECT_FALSE(lists->TimerBanner[1]->Enabled());
  EXPECT_TRUE(shown[1].isEmpty());
}

TEST_F(BannerListsTest, AddClipStopsAtTheListLimitAndAtAMissingFile) {
  modMain::PlaylistMaxFileCount = 2;
  const QString a = testclips::picture("a.png", Qt::red);
  const QString b = testclips::picture("b.png", Qt::green);
  const QString c = testclips::picture("c.png", Qt::blue);
  lists->LoadBannerPlaylist();
  dialogs.answerOpenFiles({a, b, c});
  lists->zCmdBanner_Click(1);
  ASSERT_EQ(grid(0)->Rows() - 1, 2);
  EXPECT_EQ(grid(0)->TextMatrix(2, 3), "5");
  EXPECT_EQ(grid(0)->TextMatrix(2, 0), "2");
  EXPECT_TRUE(readList("i_bannerlist_1.txt").contains("b.png"));
  modMain::PlaylistMaxFileCount = 10;
  dialogs.answerOpenFiles({c, testclips::folder().path() + "/typed.png", a});
  lists->zCmdBanner_Click(1);
  EXPECT_EQ(grid(0)->Rows() - 1, 3);
  EXPECT_FALSE(readList("i_bannerlist_1.txt").contains("c.png"));  // nothing saved
}

}  // namespace

namespace {

class MarqueeSwitchTest : public BannerListsTest {};

TEST_F(MarqueeSwitchTest, SpSwitchesAStripAndSaveStoresItsSettings) {
  QStringList marquee;
  QObject::connect(lists.get(), &BannerLists::showSponsor, [&](int s) { marquee << QString("on %1").arg(s); });
  QObject::connect(lists.get(), &BannerLists::closeSponsor, [&](int s) { marquee << QString("off %1").arg(s); });
  const QString ini = modINI::OpenIniPath();
  lists->zSP_Click(1);
  EXPECT_EQ(lists->zSP[1]->Tag, "1");
  EXPECT_TRUE(lists->pSpSettings[1]->isVisibleTo(lists.get()));
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "SpOnOff_2"), "1");
  // Save: the Loop as a number (below 1 taken as 1), the Margin trimmed, the direction; shown anew.
  lists->feSpCSS[2]->setText("abc");
  lists->feSpCSS[3]->setText("  10px ");
  lists->cbSpdirection[1]->setCurrentIndex(1);
  lists->zSet_Click(1);
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Loop"), "1");
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Margin"), "10px");
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Direction"), "right");
  lists->zSP_Click(1);
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "SpOnOff_2"), "0");
  EXPECT_EQ(marquee, QStringList({"on 1", "on 1", "off 1"}));

  // The panel's start turns on exactly the strips stored on; strip 2 is left as it is.
  marquee.clear();
  modINI::WriteINI(ini, "BOARD_AD", "SpOnOff_1", "1");
  lists->RestoreMarquees();
  EXPECT_EQ(marquee, QStringList({"on 0"}));
  EXPECT_EQ(lists->zSP[1]->Tag, "0");
}

// Save takes the margin by the rule the banner page reads it with: a size is stored as a size
// (a comma read as the point), anything else is refused with a message, nothing of the strip is
// stored and the strip is not shown anew.
TEST_F(MarqueeSwitchTest, SaveStoresAMarginOnlyWhenItIsASize) {
  QStringList shown;
  QObject::connect(lists.get(), &BannerLists::showSponsor, [&](int s) { shown << QString::number(s); });
  const QString ini = modINI::OpenIniPath();
  lists->feSpCSS[2]->setText("5");
  lists->feSpCSS[3]->setText(" 2,5VH ");
  lists->zSet_Click(1);
  EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Margin"), "2.5vh");
  EXPECT_EQ(lists->feSpCSS[3]->text(), "2.5vh");
  EXPECT_EQ(shown, QStringList({"1"}));
  for (const QString& typed : {QString("10px;color:red"), QString("-3px"), QString("calc(1vw)")}) {
    Notice::clearTold();
    lists->feSpCSS[2]->setText("7");
    lists->feSpCSS[3]->setText(typed);
    lists->zSet_Click(1);
    EXPECT_EQ(Notice::told().size(), 1) << typed.toStdString();
    EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Margin"), "2.5vh") << typed.toStdString();
    EXPECT_EQ(modINI::ReadINI(ini, "BOARD_AD", "Banner_2_Loop"), "5") << typed.toStdString();
    EXPECT_EQ(lists->feSpCSS[3]->text(), typed);
  }
  EXPECT_EQ(shown, QStringList({"1"}));
  dialogs.expectAllAnswered();
}

}  // namespace
