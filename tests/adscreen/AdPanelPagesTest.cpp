// The ad panel's pages: the source mode of the media area, the tabs, the layout switch and the
// strip icons, with the ad screen recorded through the host calls.
#include "AdPanelFixture.h"
#include "adscreen/AdDesignStore.h"
#include "adscreen/AdPanelPages.h"
#include "adscreen/BannerLists.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/modINI.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/ImageControl.h"
#include "support/FakeSubsystems.h"

namespace {

// Runs a real AdPanelPages against a host made of recording lambdas: each request to the ad screen
// is appended to calls as text, so a case can check which steps ran, with what argument and in
// what order. Calls that go through a subsystem instead land in fakes.log.
class AdPanelPagesTest : public AdPanelTest {
 protected:
  void SetUp() override {
    AdPanelTest::SetUp();
    fakes.install();
    AdPanelPages::Host host;
    host.PlayListEnd = [this] { calls << "PlayListEnd"; };
    host.PlayListStart = [this](int row) { calls << QString("PlayListStart(%1)").arg(row); };
    // The fixed answers come back in the checks: row 3 as "PlayListStart(3)", and 1536 x 798 as
    // the texts of fields 6 and 7.
    host.CurrentPlaylistRow = [] { return 3; };
    host.MediaAreaSize = [] { return QSize(1536, 798); };
    host.CK_ON = [this] { calls << "CK_ON"; };
    host.CK_OFF = [this] { calls << "CK_OFF"; };
    host.SC_IO = [this](int on) { calls << QString("SC_IO(%1)").arg(on); };
    host.ApplyAspect = [this](bool keep) { calls << QString("Aspect(%1)").arg(keep); };
    host.StartBoard = [this](const QString& s) { calls << "StartBoard(" + s + ")"; };
    pages = std::make_unique<AdPanelPages>(host, nullptr);
    pages->resize(900, 600);
  }
  void TearDown() override {
    // The panel goes first, while the database is still open and the lambdas' target, calls, still
    // exists.
    pages.reset();
    AdPanelTest::TearDown();
  }
  // Reads the INI itself, so a check sees what was really stored and not just what a control
  // shows.
  QString ad(const char* key) { return modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", key); }
  void setAd(const char* key, const QString& v) { modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", key, v); }
  // The log is emptied between the two steps, so calls holds only what StartSources asked for.
  void start() {
    pages->LoadFormDefaults();
    calls.clear();
    pages->StartSources();
  }

  FakeSubsystems fakes;
  std::unique_ptr<AdPanelPages> pages;
  QStringList calls;
};

TEST_F(AdPanelPagesTest, StartAppliesTheStoredSource) {
  struct Case {
    QString use;
    int ticked;  // 0: none
    QStringList calls;
    int page;
    QString stored;
  };
  // A value that names neither source, such as 4, falls back to page 0 and is overwritten with -1.
  // Sources 2 and 3 both end the playlist first; each then turns the other one off before turning
  // itself on.
  const QList<Case> cases = {
      {"", 0, {"SC_IO(0)", "CK_OFF"}, 0, "-1"},
      {"4", 0, {"SC_IO(0)", "CK_OFF"}, 0, "-1"},
      {"2", 2, {"PlayListEnd", "SC_IO(0)", "CK_ON"}, 2, "2"},
      {"3", 3, {"PlayListEnd", "CK_OFF", "SC_IO(1)", "Aspect(0)"}, 3, "3"},
  };
  // One panel goes through all the cases, so each also shows that the one before is undone: in the
  // last, box 2 must have lost the tick the third gave it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use.toStdString());
    setAd("Use", c.use);
    start();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ad("Use"), c.stored);
    EXPECT_EQ(pages->CheckCK[2]->Value(), c.ticked == 2 ? 1 : 0);
    EXPECT_EQ(pages->CheckCK[3]->Value(), c.ticked == 3 ? 1 : 0);
    // The panel itself is never shown here, so isVisible() would be false for every page;
    // isVisibleTo asks only about the page within the panel.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pages->pFrame[i]->isVisibleTo(pages.get()), i == c.page);
    EXPECT_EQ(pages->zTab[2]->Color(), c.ticked == 2 ? 65280 : 0xFFFFFF);
  }
}

TEST_F(AdPanelPagesTest, SourceBoxesExcludeEachOtherAndClearingGoesBackToMedia) {
  setAd("Use", "3");
  setAd("SC_Aspect", "1");
  start();
  EXPECT_EQ(pages->CheckCKAspect->Value(), 1);
  EXPECT_EQ(ad("SC_Aspect"), "1");
  calls.clear();
  // Ticking box 2 also clears box 3, but that clearing must not run the switch-off steps of its
  // own: the exact list below would then hold a second SC_IO(0) and a CK_OFF.
  pages->CheckCK[2]->setValue(1);
  EXPECT_EQ(pages->CheckCK[3]->Value(), 0);
  EXPECT_EQ(pages->zTab[3]->Color(), 0xFFFFFF);
  EXPECT_EQ(pages->zTab[2]->Color(), 65280);
  EXPECT_EQ(ad("Use"), "2");
  EXPECT_EQ(calls, QStringList({"PlayListEnd", "SC_IO(0)", "CK_ON"}));
  calls.clear();
  pages->CheckCK[2]->setValue(0);
  EXPECT_EQ(ad("Use"), "-1");
  EXPECT_EQ(calls, QStringList({"SC_IO(0)", "CK_OFF"}));
}

TEST_F(AdPanelPagesTest, TabsReloadTheCaptureFieldsAndScOrMpChoosesTheSource) {
  setAd("SC_Top", "10");
  setAd("SC_Left", "20.5");
  setAd("SC_Width", "640");
  start();
  EXPECT_EQ(pages->fe_ck1[1]->text(), "20.5");
  EXPECT_EQ(modMain::AdCaptureLeft, 20);  // a half to the even neighbour
  EXPECT_EQ(modMain::AdCaptureHeight, 0);
  EXPECT_EQ(pages->fe_ck1[6]->text(), "1536");
  EXPECT_EQ(pages->fe_ck1[7]->text(), "798");
  // Typing stores nothing yet; the rectangle is taken when a field loses the focus.
  pages->fe_ck1[3]->setText("360");
  emit pages->fe_ck1[3]->textEdited("360");
  EXPECT_EQ(modMain::AdCaptureHeight, 0);
  EXPECT_EQ(ad("SC_Height"), "");
  // The fields run top, left, width, height, while QRect takes left first: typed 12, 20 becomes
  // QRect(20, 12, ...). Fields and INI keep a fraction such as 13.5; only the rectangle in use is
  // rounded, here to 14.
  struct Case {
    QStringList typed;  // top, left, width, height
    QStringList shown;  // the fields afterwards, and the INI keys
    QRect capture;      // the rectangle in use afterwards
    bool refused;
  } cases[] = {
      {{"12px", "20", "300", "360"}, {"12", "20", "300", "360"}, QRect(20, 12, 300, 360), false},
      {{"0", "0", "13.5", "12.5"}, {"0", "0", "13.5", "12.5"}, QRect(0, 0, 14, 12), false},  // half to even
      {{"-32768", "32767", "1", "1"}, {"-32768", "32767", "1", "1"}, QRect(32767, -32768, 1, 1), false},
      // Out of the 16-bit range: refused whole with a message, the rectangle before stays.
      {{"0", "0", "10", "40000"}, {"-32768", "32767", "1", "1"}, QRect(32767, -32768, 1, 1), true},
  };
  // The order of the cases matters: the refused one expects the values the third left behind.
  for (const Case& c : cases) {
    const std::string what = c.typed.join(',').toStdString();
    Notice::clearTold();
    for (int i = 0; i < 4; ++i) pages->fe_ck1[i]->setText(c.typed[i]);
    // Leaving the height field alone is enough to take all four fields.
    emit pages->fe_ck1[3]->editingFinished();
    QStringList fields, stored;
    for (int i = 0; i < 4; ++i) fields << pages->fe_ck1[i]->text();
    for (const char* k : {"SC_Top", "SC_Left", "SC_Width", "SC_Height"}) stored << ad(k);
    EXPECT_EQ(fields, c.shown) << what;
    EXPECT_EQ(stored, c.shown) << what;
    EXPECT_EQ(QRect(modMain::AdCaptureLeft, modMain::AdCaptureTop, modMain::AdCaptureWidth, modMain::AdCaptureHeight), c.capture)
        << what;
    EXPECT_EQ(Notice::told().size(), c.refused ? 1 : 0) << what;
  }
  // A target field stores nothing.
  pages->fe_ck1[6]->setText("77");
  emit pages->fe_ck1[6]->editingFinished();
  // This 1 is the width stored by the third case above.
  EXPECT_EQ(ad("SC_Width"), "1");
  // A drawn rectangle is taken whole, or not at all (told, as a typed one).
  pages->StoreCaptureRect(5, 95, 320, 200);
  // StoreCaptureRect takes the top first as well, so 5, 95 gives left 95 and top 5.
  EXPECT_EQ(QRect(modMain::AdCaptureLeft, modMain::AdCaptureTop, modMain::AdCaptureWidth, modMain::AdCaptureHeight),
            QRect(95, 5, 320, 200));
  EXPECT_EQ(pages->fe_ck1[1]->text(), "95");
  EXPECT_EQ(pages->FieldsRect(), QRect(95, 5, 320, 200));
  EXPECT_EQ(ad("SC_Width"), "320");
  pages->StoreCaptureRect(5, 95, 99999, 200);
  EXPECT_EQ(modMain::AdCaptureWidth, 320);
  EXPECT_EQ(pages->fe_ck1[2]->text(), "320");

  calls.clear();
  pages->scORmp(0);
  // The row comes from the host's CurrentPlaylistRow.
  EXPECT_EQ(calls, QStringList({"PlayListStart(3)"}));
  EXPECT_TRUE(pages->pFrame[0]->isVisibleTo(pages.get()));
  for (int round = 0; round < 2; ++round) {  // also when screen capture is on already
    calls.clear();
    pages->scORmp(1);
    EXPECT_TRUE(calls.contains("SC_IO(1)"));
    EXPECT_TRUE(calls.contains("PlayListEnd"));
    EXPECT_EQ(ad("Use"), "3");
    EXPECT_TRUE(pages->pFrame[3]->isVisibleTo(pages.get()));
  }
}

TEST_F(AdPanelPagesTest, LayoutSwitchAndStripIconsRebuildTheAdScreen) {
  modMain::DisplayType = 1;
  // Both tables get the same single banner row, so the content is alike whichever of them is read.
  for (const char* t : {"TBL_KX_AD_H", "TBL_KX_AD_H_"}) {
    ASSERT_TRUE(db::execute(QString("DELETE FROM ") + t));
    ASSERT_TRUE(db::execute(QString("INSERT INTO %1 (element, align, wh, f, line) VALUES ('1.Banner','Bottom','120px',1,1)").arg(t)));
  }
  setAd("VH", "0");
  modMain::AdLayoutVH = 0;
  start();
  EXPECT_EQ(pages->zHV[0]->BackColor(), 65280);
  fakes.log.clear();
  pages->zHV_Click(1);
  EXPECT_EQ(modMain::AdLayoutVH, 1);
  EXPECT_EQ(ad("VH"), "1");
  EXPECT_EQ(pages->zHV[1]->BackColor(), 65280);
  EXPECT_EQ(pages->zHV[0]->BackColor(), 0x404040);
  // The layout switch restarts the board through the IAdScreen subsystem, while the strip icon
  // below asks the host's StartBoard.
  EXPECT_TRUE(fakes.log.contains("IAdScreen::StartBoard(*)"));  // the board restarted
  EXPECT_TRUE(pages->pFrame[1]->isVisibleTo(pages.get()));

  ASSERT_TRUE(db::execute("UPDATE TBL_KX_AD_H SET wh='10%' WHERE element='1.Banner'"));
  calls.clear();
  pages->banners->aiDisplay[0]->Click();
  EXPECT_EQ(AdDesignStore::SegmentValue("TBL_KX_AD_H", "1.Banner", "wh"), "0");
  EXPECT_EQ(calls, QStringList{"StartBoard(*)"});
  fakes.log.clear();
  pages->banners->aiGame[1]->Click();
  EXPECT_EQ(fakes.log, QStringList{"ITeams::ShowSponsors"});
}

// The ad screen's restart after a layout switch lets the event loop run: a second switch made
// meanwhile is the layout shown and stored, and a panel closed meanwhile does nothing more.
TEST_F(AdPanelPagesTest, WhatHappensWhileTheLayoutSwitchRestartsTheBoardDecides) {
  modMain::DisplayType = 1;
  setAd("VH", "0");
  modMain::AdLayoutVH = 0;
  start();
  bool again = false;
  // The nested zHV_Click(0) restarts the board too and so comes back here; the flag lets only the
  // first call switch again, or this would recurse without end.
  fakes.onCall = [&](const QString& call) {
    if (call == "IAdScreen::StartBoard(*)" && !std::exchange(again, true)) pages->zHV_Click(0);
  };
  pages->zHV_Click(1);
  EXPECT_TRUE(again);
  // The inner switch to 0 finishes first; the outer one, on its way back, must not put its own 1
  // over it.
  EXPECT_EQ(modMain::AdLayoutVH, 0);
  EXPECT_EQ(ad("VH"), "0");
  EXPECT_EQ(pages->zHV[0]->BackColor(), 65280);

  again = false;
  fakes.onCall = [&](const QString& call) {
    // Destroys the panel while its own zHV_Click is still running, so after the restart that
    // method must not touch its members.
    if (call == "IAdScreen::StartBoard(*)" && !std::exchange(again, true)) pages.reset();
  };
  AdPanelPages* closing = pages.get();
  closing->zHV_Click(1);
  // The callback holds a reference to the local flag, so it is removed before the flag goes out of
  // scope.
  fakes.onCall = nullptr;
  EXPECT_TRUE(again);
  // The layout is still set and stored although the panel is gone.
  EXPECT_EQ(modMain::AdLayoutVH, 1);
  EXPECT_EQ(ad("VH"), "1");
}

}  // namespace
