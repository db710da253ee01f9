// Every save of a list the operator makes, on a full disk: the operator is told, what was stored
// stays as it was, and the panel keeps the changed list as unsaved, so that once there is room
// again the list is saved (before the grid is read back over it, when its panel closes, or at the
// next save).
#include <QImage>

#include "adscreen/AdPanelPages.h"
#include "adscreen/AdPlaylists.h"
#include "adscreen/BannerLists.h"
#include "adscreen/frmCPBoardAd.h"
#include "foundation/Notice.h"
#include "foundation/SponsorFile.h"
#include "info/RefereeList.h"
#include "info/frmCP_I_Referee.h"
#include "media/frmCPMediaPlayer.h"
#include "platform/FlexGrid.h"
#include "platform/database/Database.h"
#include "stats/frmCPStats.h"
#include "support/FullDisk.h"
#include "teams/MatchPlayers.h"
#include "teams/frmCP_I_Sponsors.h"
#include "teams/frmCP_I_TeamList.h"
#include "tour/ProgramFixture.h"
#include "support/PlaylistFiles.h"
#include "tour/ProgramTour.h"
#include "controls/zCommand.h"

using tour::openStop;

namespace {

// The program folder on a disk of its own that the test fills.
class ListSavesOnFullDiskTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    disk = std::make_unique<FullDisk>(folder(), 24 * 1024);
    if (!disk->mounted()) GTEST_SKIP() << disk->skipReason().toStdString();
    copyBuiltProgramFolder(folder());
    ASSERT_NO_FATAL_FAILURE(startIn("EN"));
    for (const char* name : {"a.png", "b.png"}) {
      QImage picture(16, 16, QImage::Format_RGB32);
      picture.fill(Qt::darkGreen);
      ASSERT_TRUE(picture.save(path(name)));
    }
  }
  void TearDown() override {
    if (disk) disk->release();
    ProgramTest::TearDown();
  }
  std::unique_ptr<FullDisk> disk;
};

// One list: how the operator makes it and saves it, the change that finds the disk full, what is
// stored, whether the panel still shows the change, and what saves it again once there is room.
struct FullDiskCase {
  const char* name;
  const char* file;  // the list's file ("" for a list in the database)
  std::function<void(ScriptedDialogs&)> make;
  std::function<void(ScriptedDialogs&)> change;
  std::function<QString()> stored;
  std::function<bool()> changeShown;
  std::function<void(ScriptedDialogs&)> again;
};

// The grid row that shows name in its name column; -1 when none does.
int rowOf(const FlexGrid* fg, const QString& name) {
  for (int r = 1; r < fg->Rows(); ++r)
    if (fg->TextMatrix(r, PlayerListPanel::colName) == name) return r;
  return -1;
}

QString playerNames() {
  QList<PlayerListRow> rows;
  MatchPlayers::Read("H", rows);
  QStringList names;
  for (const PlayerListRow& r : rows) names << r.nme;
  return names.join(',');
}

QString refereeNames() {
  QList<RefereeList::Row> rows;
  RefereeList::Read(rows);
  QStringList names;
  for (const RefereeList::Row& r : rows) names << r.name;
  return names.join(',');
}

// The playlist engine's two panels: two pictures added, the first deleted (two clicks); the list
// is saved again before another list takes the grid.
FullDiskCase playlistCase(const char* name, const char* stop, const char* file, std::function<PlaylistPanel*()> panel,
                  QString a, QString b) {
  return {name, file,
          [=](ScriptedDialogs& d) {
            openStop(stop);
            d.answerOpenFiles({a, b});
            EXPECT_TRUE(playlistFiles::addClip(panel()));
          },
          [=](ScriptedDialogs&) {
            panel()->fgAds->setRow(1);
            panel()->zCmd_Click(2);
            panel()->zCmd_Click(2);
          },
          {},
          [=] { return panel()->fgAds->Rows() == 2; },
          [=](ScriptedDialogs&) {
            panel()->zCommand_Click(1);
            panel()->zCommand_Click(0);
          }};
}

}  // namespace

TEST_F(ListSavesOnFullDiskTest, TheOperatorIsToldAndTheListIsSavedOnceThereIsRoom) {
  const QString a = path("a.png"), b = path("b.png");
  auto media = [] { return static_cast<PlaylistPanel*>(frmCPMediaPlayer::get()); };
  auto ad = [] { return static_cast<PlaylistPanel*>(frmCPBoardAd::get()->playlists); };
  auto banners = [] { return frmCPBoardAd::get()->pages->banners; };
  auto stats = [] { return frmCPStats::get(); };
  auto typeResult = [&](int row, const QString& text) {
    stats()->fgResults->setTextMatrix(row, 3, text);
    stats()->fgResults->RaiseAfterEdit(row, 3);
  };
  auto players = [] { return frmCP_I_TeamList::get(); };
  auto referees = [] { return frmCP_I_Referee::get(); };

  QList<FullDiskCase> cases = {
      playlistCase("media playlist", "media_player", "i_playlist_0.txt", media, a, b),
      playlistCase("ad playlist", "ad_media_player", "i_addlist_0.txt", ad, a, b),
      {"banner list", "i_bannerlist_1.txt",
       [=](ScriptedDialogs& d) {
         openStop("ad_banner");
         d.answerOpenFiles({a, b});
         banners()->zCmdBanner_Click(1);
       },
       [=](ScriptedDialogs&) {
         banners()->fgBanner[0]->setRow(1);
         banners()->zCmdBanner_Click(2);
       },
       {}, [=] { return banners()->fgBanner[0]->Rows() == 2; },
       [=](ScriptedDialogs&) { banners()->LoadBannerPlaylist(); }},
      {"sponsors", "i_sponsors.txt",
       [=](ScriptedDialogs& d) {
         openStop("sponsor_list");
         d.answerOpenFiles({a, b});
         frmCP_I_Sponsors::get()->zCmd_Click(0);
       },
       [=](ScriptedDialogs&) { frmCP_I_Sponsors::get()->TickRow(2); },
       {}, [=] { return frmCP_I_Sponsors::get()->fg->TextMatrix(2, frmCP_I_Sponsors::colTick) == "-1"; },
       [=](ScriptedDialogs&) { frmCP_I_Sponsors::unload(); }},
      {"events", "i_events.txt",
       [=](ScriptedDialogs&) {
         openStop("stats_events");
         stats()->zCmd_Click(1);
       },
       [=](ScriptedDialogs&) { stats()->zCmd_Click(1); },
       {}, [=] { return stats()->fgEvents->Rows() == 3; },
       [=](ScriptedDialogs&) { frmCPStats::unload(); }},
      {"statistics", "i_stats.txt",
       [=](ScriptedDialogs&) {
         openStop("stats_match");
         stats()->zSts_Click(1);
       },
       [=](ScriptedDialogs&) { stats()->zSts_Click(1); },
       {}, [=] { return stats()->fgStats->Rows() == 3; },
       [=](ScriptedDialogs&) { frmCPStats::unload(); }},
      {"results", "i_matches.txt",
       [=](ScriptedDialogs&) {
         openStop("stats_results");
         typeResult(1, "Riverside");
         stats()->zMtc_Click(4);
       },
       [=](ScriptedDialogs&) {
         typeResult(2, "Harbour");
         stats()->zMtc_Click(4);
       },
       {}, [=] { return stats()->zMtc[4]->BackColor() != stats()->zMtc[0]->BackColor(); },
       [=](ScriptedDialogs&) { stats()->zMtc_Click(4); }},
      {"match player list", "",
       [=](ScriptedDialogs&) {
         ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv,bnum,nme,duty,imgpath,imgpath2) "
                                 "VALUES ('H','4','Kowalski','P','','')"));
         openStop("home_player_list");
       },
       [=](ScriptedDialogs&) {
         players()->fg->setTextMatrix(rowOf(players()->fg, "Kowalski"), PlayerListPanel::colName, "Tanaka");
         players()->zCmd_Click(2);
       },
       playerNames, [=] { return rowOf(players()->fg, "Tanaka") > 0; },
       [=](ScriptedDialogs&) {
         players()->zCmd_Click(2);
       }},
      {"referee list", "",
       [=](ScriptedDialogs&) {
         openStop("referee_list");
         referees()->fg->setTextMatrix(1, frmCP_I_Referee::colName, "Ortega");
         referees()->zCmd_Click(2);
       },
       [=](ScriptedDialogs&) {
         referees()->fg->setTextMatrix(1, frmCP_I_Referee::colName, "Lind");
         referees()->zCmd_Click(2);
       },
       refereeNames, [=] { return referees()->fg->TextMatrix(1, frmCP_I_Referee::colName) == "Lind"; },
       [=](ScriptedDialogs&) {
         referees()->zCmd_Click(2);
       }},
  };

  // A case that fails stops there; the next one runs all the same.
  const auto run = [this](FullDiskCase& c) {
    const QString file = c.file;
    if (!c.stored) c.stored = [&] { return QString::fromLatin1(readBytes(file).toHex()); };
    ASSERT_NO_FATAL_FAILURE(c.make(dialogs));
    dialogs.expectAllAnswered();
    const QString before = c.stored();
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(disk->fill());
    Notice::clearTold();
    c.change(dialogs);
    dialogs.expectAllAnswered();
    ASSERT_EQ(Notice::told().size(), 1);
    const QString told = Notice::told()[0];
    if (file.isEmpty()) {
      EXPECT_TRUE(told.contains("full")) << told.toStdString();
    } else {
      EXPECT_TRUE(told.startsWith("The list could not be saved.")) << told.toStdString();
      EXPECT_TRUE(told.contains(path(file))) << told.toStdString();
      EXPECT_TRUE(told.contains("No space left on device")) << told.toStdString();
    }
    EXPECT_EQ(c.stored(), before);
    EXPECT_TRUE(c.changeShown());

    disk->release();
    c.again(dialogs);
    dialogs.expectAllAnswered();
    EXPECT_NE(c.stored(), before) << "the change is saved once there is room";
  };
  for (FullDiskCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
    disk->release();
    Notice::clearTold();
  }
}
