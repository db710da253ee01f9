/*
 * Checks how rows of TBL_SETTINGS and keys of kx_open.ini become the modMain globals. Cases start
 * on an opened kx6.db and an empty settings file, change rows or keys where they need to, run a
 * modSettings loader and compare the globals. The globals outlive a case, so rows and keys must be
 * in place before the loader runs, and a value left from before can look like a loaded one.
 */
#include "IniFile.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

namespace {

class SettingsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    writeBytes("kx_open.ini", iniBytes(""));
    // Zeroed so that the expected numbers must come from the load: a 960 left by an earlier case
    // would hide a loader that sets nothing.
    modMain::PeriodEnd = {0, 0, 0, 0, 0};
    modMain::BoardWidth = modMain::BoardHeight = modMain::BoardTop = modMain::BoardLeft = 0;
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }
  // A failed ASSERT leaves only this helper, and the calling case runs on. A handle without a row
  // passes too, so this cannot bring back a row that dropRow took away.
  void setRow(const char* handle, const QString& value) {
    ASSERT_TRUE(modDatabase::SetDBValue("TBL_SETTINGS", "DATA", QString("HANDLE='%1'").arg(handle), value));
  }
  void dropRow(const char* handle) {
    ASSERT_TRUE(db::execute(QString("DELETE FROM TBL_SETTINGS WHERE HANDLE='%1'").arg(handle)));
  }
};

TEST_F(SettingsTest, ShippedRowsAndAnEmptyIniGiveAWorkingSetup) {
  modSettings::LoadSettings();
  EXPECT_EQ(modMain::LangCode, "EN");
  EXPECT_EQ(modMain::PeriodEnd, (std::array<int, 5>{0, 45, 90, 105, 120}));
  EXPECT_EQ(modMain::BoardWidth, 960);
  EXPECT_EQ(modMain::BoardHeight, 540);
  EXPECT_GT(modMain::FontSize, 0);
  EXPECT_FALSE(modMain::FontName.isEmpty());
  EXPECT_TRUE(modMain::FileTypeVideo.split(',').contains("mp4"));
  EXPECT_EQ(modMain::DisplayType, 0);
  EXPECT_EQ(modMain::AdLayoutVH, 0);
  // No PIN stored: none is in force, not the built-in one either (the remote settings panel
  // offers that one, and it is in force once saved).
  EXPECT_TRUE(modMain::RemotePin.isEmpty());
  EXPECT_EQ(modMain::CurrentPeriod, 0);
  EXPECT_FALSE(modMain::RequestBusy);
}

TEST_F(SettingsTest, PlaylistAndPictureLimits) {
  // Counts under 10 are raised to 10 and durations under 2 to 2. A count is read from its leading
  // digits, so "12 files" gives 12, while "abc" has none and ends at 10. The duration 2.5 gives 2,
  // not 3.
  const struct { const char* count; int countExpected; const char* duration; int durationExpected; } cases[] = {
      {"3", 10, "0", 2}, {"25", 25, "1", 2}, {"", 10, "1.5", 2}, {"abc", 10, "7", 7}, {"12 files", 12, "2.5", 2},
  };
  for (const auto& c : cases) {
    setRow("PLAYLIST_MAX_FILE_COUNT", c.count);
    setRow("IMAGE_PLAY_DURATION", c.duration);
    modSettings::LoadSettings();
    EXPECT_EQ(modMain::PlaylistMaxFileCount, c.countExpected) << c.count;
    EXPECT_EQ(modMain::ImagePlayDuration, c.durationExpected) << c.duration;
  }
}

TEST_F(SettingsTest, BadOrMissingBoardRowsTakeTheirDefaultAndTheRestStillLoad) {
  setRow("KX_P_1", "40");
  dropRow("KX_P_2");
  setRow("KX_P_3", "100");
  setRow("KX_WIDTH", "wide");
  setRow("KX_HEIGHT", "70000");  // does not fit 16 bits
  // Blanks around a number do no harm: this loads as 20 and not as the default.
  setRow("KX_TOP", " 20 ");
  setRow("KX_LEFT", "1920");
  modSettings::LoadBoardSettings();
  // Slot 0 stays 0 and KX_P_1 to KX_P_4 fill slots 1 to 4: 40 and 100 come from the rows set
  // above, 90 stands in for the dropped row, and 120 is the shipped one.
  EXPECT_EQ(modMain::PeriodEnd, (std::array<int, 5>{0, 40, 90, 100, 120}));
  EXPECT_EQ(modMain::BoardWidth, 960);
  EXPECT_EQ(modMain::BoardHeight, 540);
  EXPECT_EQ(modMain::BoardTop, 20);
  EXPECT_EQ(modMain::BoardLeft, 1920);
}

TEST_F(SettingsTest, BadFontRowsDoNotStopTheStart) {
  setRow("FONT_SIZE", "big");
  setRow("FONT_CHARSET", "");
  // HTM differs from a built-in ending only in case, so it is not added twice; shtml is new and
  // goes to the end.
  setRow("FILE_TYPE_HTML", "shtml,HTM");
  modSettings::LoadSettings();
  EXPECT_EQ(modMain::FontSize, 9);
  EXPECT_EQ(modMain::FontCharset, 0);
  // Read after the font rows: a row adds endings to those the program plays.
  EXPECT_EQ(modMain::FileTypeHTML, "html,htm,shtml");
}

TEST_F(SettingsTest, IniValuesAndTheirDefaults) {
  writeBytes("kx_open.ini", iniBytes("[BOARD]\nDisplay Type=3\nSponsor Type=1\nPassword=4711\nScoreSeperator= : \n"
                                     "AlwaysRefreshCSS=1\nNonStopChronometer=abc\n[BOARD_AD]\nVH=2\n"
                                     "[BOARD_CK]\nSC_Top=10.5\nSC_Left=-3\nSC_Width=99999\nSC_Height=1.5e2\n"));
  modSettings::LoadSettings();
  EXPECT_EQ(modMain::DisplayType, 3);
  EXPECT_EQ(modMain::SponsorType, 1);
  EXPECT_EQ(modMain::RemotePin, "4711");
  EXPECT_EQ(modMain::AlwaysRefreshCSS, 1);
  EXPECT_EQ(modMain::NonStopChronometer, 0);
  EXPECT_EQ(modMain::ShowCKMPShift, 0);  // missing
  EXPECT_EQ(modMain::AdLayoutVH, 2);
  EXPECT_EQ(modMain::CaptureTop, 10);    // half to even
  EXPECT_EQ(modMain::CaptureLeft, -3);
  EXPECT_EQ(modMain::CaptureWidth, 0);   // does not fit 16 bits
  // The exponent form is taken as a number: 1.5e2 is 1.5 times 100.
  EXPECT_EQ(modMain::CaptureHeight, 150);
}

// The score separator's blanks are its look (" - " shows 2 - 1): stored as the program stores
// it, every separator comes back from the settings file as it was, however its ends look.
TEST_F(SettingsTest, TheScoreSeparatorKeepsItsBlanksThroughTheSettingsFile) {
  const QString separators[] = {" : ", " - ", "  ", " ", "-", "", " x", "x ", QString::fromUtf8("1\u00A0:\u00A02")};
  for (const QString& separator : separators) {
    SCOPED_TRACE(separator.toStdString());
    ASSERT_TRUE(modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "ScoreSeperator", modSettings::ScoreSeparatorToStore(separator)));
    // A value that is not in the list, so a load that leaves the global alone fails here instead
    // of passing on an old value.
    modMain::ScoreSeparator = "?";
    modSettings::LoadSettings();
    EXPECT_EQ(modMain::ScoreSeparator, separator);
  }
}

}  // namespace
