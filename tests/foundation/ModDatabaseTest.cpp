#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

using namespace modDatabase;

namespace {

// Each case works on a fresh copy of the shipped kx6.db.
class ModDatabaseTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
    modMain::LangCode = "EN";
  }
  void TearDown() override {
    db::close();
    modMain::LangCode.clear();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(ModDatabaseTest, LookupsOfSettingsAndTexts) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_SETTINGS (HANDLE, DATA) VALUES ('NULL_ROW', NULL)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_LANG (HANDLE, LANG, DATA) VALUES ('MATCH', 'DE', 'SPIEL')"));
  const struct { const char* table; const char* field; QString condition; const char* expected; } cases[] = {
      {"TBL_SETTINGS", "DATA", "HANDLE='ST_Scoreboard'", "1"},
      {"TBL_SETTINGS", "DATA", "HANDLE='st_scoreboard'", "1"},      // keys without regard to case
      {"TBL_SETTINGS", "data", "HANDLE=" + db::sqlText("KX_P_2"), "90"},
      {"TBL_SETTINGS", "DATA", "HANDLE='NO_SUCH_HANDLE'", ""},
      {"TBL_SETTINGS", "DATA", "HANDLE='NULL_ROW'", ""},
      {"TBL_LANG", "DATA", "HANDLE='MATCH'", "MATCH"},              // filtered by LangCode EN
      {"TBL_LANG_TITLE", "DATA", "HANDLE='GOAL BANNER'", "GOAL"},
      {"TBL_SETTINGS", "DATA; DROP TABLE TBL_LANG", "HANDLE='LANG'", ""},  // not a column
      {"NO_SUCH_TABLE", "DATA", "HANDLE='LANG'", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDBValue(c.table, c.field, c.condition), QString(c.expected)) << c.table << " " << c.condition.toStdString();
  EXPECT_EQ(db::columns("TBL_LANG").size(), 16);  // the table survived

  modMain::LangCode = "DE";
  EXPECT_EQ(GetDBValue("TBL_LANG", "DATA", "HANDLE='MATCH'"), "SPIEL");
  EXPECT_EQ(LangText("match"), "SPIEL");
  modMain::LangCode = "XX";
  EXPECT_EQ(LangText("MATCH"), "");
  // Only the exact table name gets the language filter.
  EXPECT_FALSE(GetDBValue("tbl_lang", "DATA", "HANDLE='MATCH'").isEmpty());
}

TEST_F(ModDatabaseTest, SetDBValueTakesAnyTextAndChangesOnlyTheMatchingRow) {
  const QString path = "C:/Media/O'Neil's clip.mp4";
  EXPECT_TRUE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_BACK_VIDEO'", path));
  EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_BACK_VIDEO'"), path);
  EXPECT_TRUE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_WIDTH'", 1280));
  EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_WIDTH'"), "1280");
  EXPECT_TRUE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_TOP'", "x' WHERE 1=1 --"));
  EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_LEFT'"), "0");
  // A condition matching no row is no error; an unknown field is refused.
  EXPECT_TRUE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='NO_SUCH_HANDLE'", "1"));
  EXPECT_FALSE(SetDBValue("TBL_SETTINGS", "DATA=DATA, HANDLE", "HANDLE='LANG'", "x"));
  EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='LANG'"), "EN");
}

TEST_F(ModDatabaseTest, FieldAndPlayerLookupsNeverFail) {
  ASSERT_TRUE(db::execute("INSERT INTO TBL_MATCH_PLAYER (horv, bnum, nme, imgpath2) VALUES "
                          "('H','10','  Ann  ','/p/ann.png'), ('HA','','Coach Carl',NULL), ('H','9','Bob','')"));
  EXPECT_EQ(GetFieldValue("TBL_MATCH_PLAYER", "nme", "WHERE horv='h' ORDER BY VAL(bnum)"), "Bob");
  EXPECT_EQ(GetFieldValue("TBL_MATCH_PLAYER", "nme", "WHERE horv='ZZ'"), "");
  EXPECT_EQ(GetFieldValue("NO_SUCH_TABLE", "nme", ""), "");
  EXPECT_EQ(GetFieldValue("TBL_MATCH_PLAYER", "nme", "WHERE broken ("), "");
  EXPECT_EQ(GetMatchPlayerValue("horv='H' AND bnum='10'", "imgpath2"), "/p/ann.png");
  EXPECT_EQ(GetMatchPlayerValue("horv='H' AND bnum='10'", "nme"), "Ann");
  EXPECT_EQ(GetMatchPlayerValue("horv='HA'", "imgpath2"), "");
  EXPECT_EQ(GetMatchPlayerValue("horv=", "nme"), "");
}

// Every settings handle the program reads by name ships in kx6.db, and board ids are unique
// whole numbers the page generator can carry.
TEST_F(ModDatabaseTest, ShippedDatabaseHasEverySettingsHandle) {
  const QStringList values = {"LANG", "FONT_NAME", "FONT_CHARSET", "FONT_SIZE", "PLAYLIST_MAX_FILE_COUNT",
                              "IMAGE_PLAY_DURATION", "FILE_TYPE_VIDEO", "FILE_TYPE_IMAGE", "FILE_TYPE_HTML",
                              "KX_P_1", "KX_P_2", "KX_P_3", "KX_P_4", "KX_WIDTH", "KX_HEIGHT", "KX_TOP", "KX_LEFT",
                              "KX_BACK_VIDEO", "KX_BACK_IMAGE"};
  const QStringList boards = {"ST_Scoreboard", "SP_Scoreboard", "ST_Goal", "ST_Card", "ST_Substitution", "ST_Multi",
                              "ST_Team_List_L", "ST_Referees", "ST_Events", "ST_Stats", "ST_Info", "ST_Results",
                              "ST_Table", "ST_VAR", "ST_Kick", "CK_Scoreboard", "CK_Goal", "CK_Card",
                              "CK_Substitution", "CK_Events", "CK_Stats", "Ad_Scoreboard_H", "Ad_Scoreboard_V"};
  db::Recordset rs;
  for (const QString& h : values + boards + QStringList{"Ad_Scoreboard"}) {
    ASSERT_TRUE(rs.open("SELECT * FROM TBL_SETTINGS WHERE HANDLE=" + db::sqlText(h)));
    EXPECT_FALSE(rs.eof()) << "missing settings row " << h.toStdString();
    EXPECT_EQ(rs.text("HANDLE"), h) << "spelt differently: " << h.toStdString();
  }
  QSet<int> ids;
  for (const QString& h : boards) {
    bool ok = false;
    const int id = GetDBValue("TBL_SETTINGS", "DATA", "HANDLE=" + db::sqlText(h)).toInt(&ok);
    EXPECT_TRUE(ok && id >= 1 && id <= 32767) << h.toStdString();
    EXPECT_FALSE(ids.contains(id)) << "board id used twice: " << h.toStdString();
    ids.insert(id);
  }
  const struct { const char* handle; int id; } fixed[] = {
      {"ST_Scoreboard", 1}, {"Ad_Scoreboard_V", 2}, {"CK_Scoreboard", 3}, {"Ad_Scoreboard_H", 9}, {"ST_Kick", 21}, {"SP_Scoreboard", 22}};
  for (const auto& f : fixed) EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", QString("HANDLE='%1'").arg(f.handle)).toInt(), f.id);
  for (const char* t : {"STARTING", "SUBSTITUTES", "LIVE RESULTS", "Table", "GOAL", "GOAL BANNER", "YELLOW CARD",
                        "RED CARD", "PLAYER CHANGE", "REFEREES"})
    EXPECT_FALSE(GetDBValue("TBL_LANG_TITLE", "DATA", "HANDLE=" + db::sqlText(t)).isEmpty()) << t;
}

// The texts the main window and the confirmation dialog look up are shipped in English.
TEST_F(ModDatabaseTest, ShippedDatabaseHasTheTextsTheWindowsReadInEnglish) {
  for (const char* key : {"MATCH", "MEDIA PLAYER", "INFO", "STATS", "Ad", "SETTINGS", "CK", "YES", "NO", "OK", "Cancel",
                          "Please Confirm", "Minute", "Msg_Application_End", "Msg_Board_Reset", "Msg_Board_Reset_Node",
                          "Msg_Playlist_Delete", "Msg_All_Playlists_Delete", "Msg_All_Events_Delete"})
    EXPECT_FALSE(LangText(key).isEmpty()) << key;
  // Every row carries its text in DATA and in the English column the language editor offers.
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT * FROM TBL_LANG WHERE LANG='EN' AND (DATA IS NULL OR DATA='' OR EN IS NULL)"));
  EXPECT_TRUE(rs.eof()) << rs.text("HANDLE").toStdString();
  EXPECT_EQ(db::columns("TBL_LANG"), (QStringList{"id", "HANDLE", "LANG", "DATA", "EN", "ES", "PT", "IT", "DE", "FR",
                                                  "TR", "SA", "RU", "BE", "CN", "HU"}));
}

}  // namespace

// Another program holding kx6.db (a database tool with a change open, or with the whole file
// locked) never holds the program for long: a refused step says that the database is in use,
// never that a column is missing or what the driver said, the steps that follow are refused at
// once while it holds on, and everything goes through again once it lets go.
TEST_F(ModDatabaseTest, AnotherProgramsLockIsToldAndNeverHoldsTheProgram) {
  const char* const kOther = "another-program";
  const struct {
    const char* name;
    const char* begin;
    bool readsRefused;
  } cases[] = {{"a change open", "BEGIN IMMEDIATE", false}, {"the whole file locked", "BEGIN EXCLUSIVE", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", kOther);
      other.setDatabaseName(path("kx6.db"));
      ASSERT_TRUE(other.open());
      QSqlQuery hold(other);
      ASSERT_TRUE(hold.exec(c.begin));
      if (c.readsRefused) ASSERT_TRUE(hold.exec("UPDATE TBL_SETTINGS SET DATA='1' WHERE HANDLE='KX_TOP'"));

      QElapsedTimer took;
      took.start();
      EXPECT_FALSE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_WIDTH'", 1280));
      EXPECT_LT(took.elapsed(), 1500);
      EXPECT_EQ(Err::number(), Err::DatabaseLocked);
      EXPECT_FALSE(Err::description().contains("TBL_SETTINGS")) << Err::description().toStdString();
      took.restart();
      EXPECT_FALSE(db::execute("UPDATE TBL_SETTINGS SET DATA='2' WHERE HANDLE='KX_LEFT'"));
      EXPECT_EQ(Err::number(), Err::DatabaseLocked);
      EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='ST_Scoreboard'").isEmpty(), c.readsRefused);
      EXPECT_LT(took.elapsed(), 200);
      EXPECT_TRUE(db::writable());

      ASSERT_TRUE(hold.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(kOther);
    EXPECT_TRUE(SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_WIDTH'", 1280)) << Err::description().toStdString();
    EXPECT_EQ(GetDBValue("TBL_SETTINGS", "DATA", "HANDLE='KX_WIDTH'"), "1280");
  }
}
