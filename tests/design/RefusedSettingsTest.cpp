// A settings edit the database refuses is told in the program's own words, in the program's
// language: never the database driver's text or the statement it refused.
#include <QFile>

#include "DesignFixture.h"
#include "design/frmCPSettings.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modMain.h"
#include "platform/FlexGrid.h"
#include "platform/database/Database.h"
#include "support/FullDisk.h"

namespace {

// Provokes two refusals of the same settings edit, one by a trigger in the database and one by a
// full disk, and checks what the operator is told. Each refusal is a pair of functions, arm and
// disarm, run around the edit once per language. The notice must hold the language table's
// sentence and no fragment of the driver's message or the SQL, and the period must keep its old
// value.
class RefusedSettingsTest : public DesignTest {
 protected:
  void TearDown() override {
    disk.release();
    DesignTest::TearDown();
  }
  FullDisk disk{4096};
};

}  // namespace

TEST_F(RefusedSettingsTest, ARefusedEditIsToldInTheProgramsWordsNeverTheDrivers) {
  const QString home = path("kx6.db");
  const struct {
    const char* name;
    const char* key;  // the language table's text of the refusal
    std::function<bool()> arm;
    std::function<void()> disarm;
  } refusals[] = {
      {"a refusal of the database's own (a rule of the file refuses the change)", "Msg_Database_Failed_Change",
       [] {
         return db::execute("CREATE TRIGGER kx_refuse BEFORE UPDATE ON TBL_SETTINGS "
                            "BEGIN SELECT RAISE(ABORT, 'refused by a rule of the file'); END");
       },
       [] { db::execute("DROP TRIGGER kx_refuse"); }},
      {"a full disk", "Msg_Database_Full_Change",
       [&] {
         if (!disk.mounted()) return false;
         db::close();
         // QFile::copy never overwrites, so a copy left by an earlier language has to go first.
         QFile::remove(disk.path("kx6.db"));
         if (!QFile::copy(home, disk.path("kx6.db")) || !db::open(disk.path("kx6.db"))) return false;
         // Filled last, because the copy itself needs room on the disk.
         return disk.fill();
       },
       [&] {
         disk.release();
         db::close();
         db::open(home);
       }},
  };
  subsystem::get<ISettings>().ShowPanel();
  frmCPSettings* panel = frmCPSettings::get();
  for (const char* language : {"EN", "DE", "CN"}) {
    for (const auto& r : refusals) {
      SCOPED_TRACE(std::string(r.name) + " in " + language);
      // The language is a column name, hence no quotes. Set before arming, so the copy made for
      // the full disk carries it too.
      ASSERT_TRUE(db::execute(QString("UPDATE TBL_LANG SET DATA=%1").arg(language)));
      if (!r.arm()) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << "could not be armed" << (disk.mounted() ? "" : ": " + disk.skipReason().toStdString());
        continue;
      }
      QString words = firstText(QString("SELECT DATA FROM TBL_LANG WHERE HANDLE='%1'").arg(r.key));
      // The stored sentence has @ where the database's file name goes; the copy keeps that name,
      // so both refusals expect the same words.
      words.replace('@', "kx6.db");
      modMain::PeriodEnd[2] = 90;
      Notice::clearTold();
      panel->fgProp->setTextMatrix(frmCPSettings::RowPeriod2, 1, "80");
      panel->fgProp->RaiseAfterEdit(frmCPSettings::RowPeriod2, 1);
      // Disarmed before the checks, since a failing ASSERT leaves the test at once and would skip
      // it.
      r.disarm();
      ASSERT_EQ(Notice::told().size(), 1);
      const QString told = Notice::told()[0];
      EXPECT_TRUE(told.contains(words)) << told.toStdString() << "\nexpected " << words.toStdString();
      for (const char* driver : {"Unable to", "UPDATE", "TBL_SETTINGS", "refused by a rule", "database or disk is full"})
        EXPECT_FALSE(told.contains(driver, Qt::CaseInsensitive)) << driver << " in " << told.toStdString();
      EXPECT_EQ(modMain::PeriodEnd[2], 90);
      EXPECT_EQ(settingsRow("KX_P_2"), "90");
    }
  }
}
