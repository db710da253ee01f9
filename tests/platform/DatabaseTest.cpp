#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/CannotWrite.h"
#include "support/DatabasePages.h"
#include "support/ProgramFolderFixture.h"

namespace {

// A small database of its own in the test's program folder, with one table shaped like the
// program's (autonumber id, case-insensitive text key).
class DatabaseTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    file = path("test.db");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // an empty file is an empty SQLite database
    f.close();
    ASSERT_TRUE(db::open(file)) << Err::description().toStdString();
    ASSERT_TRUE(db::execute(
        "CREATE TABLE TBL_T (id INTEGER PRIMARY KEY AUTOINCREMENT, nme TEXT COLLATE NOCASE, "
        "bnum TEXT COLLATE NOCASE, n INTEGER DEFAULT 7)"));
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }
  void addRow(const QString& nme, const QString& bnum) {
    ASSERT_TRUE(db::execute("INSERT INTO TBL_T (nme, bnum) VALUES (" + db::sqlText(nme) + "," + db::sqlText(bnum) + ")"));
  }
  QStringList names(const QString& sql) {
    QStringList out;
    db::Recordset rs;
    if (!rs.open(sql)) return {"<failed>"};
    for (; !rs.eof(); rs.moveNext()) out << rs.text("nme");
    return out;
  }
  QString file;
};

TEST(JetTranslation, TopBecomesLimitAndOtherStatementsPassUnchanged) {
  const struct { const char* jet; const char* sqlite; } cases[] = {
      {"SELECT TOP 1 id,data FROM T WHERE id_kx=3", "SELECT id,data FROM T WHERE id_kx=3 LIMIT 1"},
      {"select top 6 * from T order by id;", "select * from T order by id LIMIT 6"},
      {"SELECT DISTINCT TOP 2 nme FROM T", "SELECT DISTINCT nme FROM T LIMIT 2"},
      {"SELECT * FROM T WHERE nme='TOP 3'", "SELECT * FROM T WHERE nme='TOP 3'"},
      {"SELECT top FROM T", "SELECT top FROM T"},
      {"DELETE FROM T WHERE id=4", "DELETE FROM T WHERE id=4"},
  };
  for (const auto& c : cases) EXPECT_EQ(db::jetToSqlite(c.jet), QString(c.sqlite)) << c.jet;
}

TEST(JetTranslation, ValTakesTheLeadingNumber) {
  const struct { const char* text; double value; } cases[] = {
      {"12", 12},   {"12abc", 12}, {" 1 2 ", 12},  {"-3.5e2x", -350}, {"abc", 0}, {"", 0},
      {"-", 0},     {".5", 0.5},   {"7e", 7},      {"+4", 4},          {"1.2.3", 1.2}, {"10-2", 10},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(db::val(c.text), c.value) << c.text;
}

TEST(JetTranslation, FieldTextRules) {
  const struct { QVariant value; const char* text; } cases[] = {
      {QVariant(), ""},
      {QVariant(QMetaType(QMetaType::QString)), ""},
      {QVariant(12), "12"},
      {QVariant(2.5), "2.5"},
      {QVariant(3.0), "3"},
      {QVariant(" 12 "), " 12 "},  // reads as a number: unchanged
      {QVariant("  Team A  "), "Team A"},
      {QVariant(" 2026-05-01 14:05:09 "), "2026-05-01 14:05:09"},  // a text reading as a date stays whole
      {QVariant("2026-05-01T14:05:09"), "2026-05-01T14:05:09"},
      {QVariant(QDate(2026, 5, 1)), "2026-05-01"},
      {QVariant(""), ""},
      {QVariant("\tName\r\n"), "Name"},  // blanks of any kind at either end
      {QVariant("1e5 "), "1e5 "},         // a number with a blank stays whole
      {QVariant("x y"), "x y"},
  };
  for (const auto& c : cases) EXPECT_EQ(db::fieldText(c.value), QString(c.text)) << c.value.toString().toStdString();
}

TEST_F(DatabaseTest, QuotedValuesNeverChangeAStatement) {
  const QStringList tricky = {"O'Neil", "it''s", "x' OR '1'='1", "a;DROP TABLE TBL_T;--", "C:/it's/path"};
  for (const QString& s : tricky) addRow(s, "1");
  EXPECT_EQ(names("SELECT * FROM TBL_T ORDER BY id"), tricky);
  // A hostile value in a condition matches only itself.
  EXPECT_EQ(names("SELECT * FROM TBL_T WHERE nme=" + db::sqlText("x' OR '1'='1")), QStringList{"x' OR '1'='1"});
  EXPECT_EQ(names("SELECT * FROM TBL_T WHERE nme=" + db::sqlText("nobody' OR '1'='1")), QStringList{});
  EXPECT_EQ(db::sqlNumber(2.5), "2.5");
  EXPECT_EQ(db::sqlNumber(qint64(-3)), "-3");
  EXPECT_EQ(db::sqlNumber(3.0), "3");
}

TEST_F(DatabaseTest, TopValOrderingAndCaseInsensitiveKeys) {
  for (const auto& [n, b] : {std::pair{"ten", "10"}, {"nine", "9"}, {"dash", "-"}, {"two", "2a"}, {"one", " 1"}})
    addRow(n, b);
  EXPECT_EQ(names("SELECT * FROM TBL_T ORDER BY VAL(bnum), id"), (QStringList{"dash", "one", "two", "nine", "ten"}));
  EXPECT_EQ(names("SELECT TOP 2 * FROM TBL_T ORDER BY VAL(bnum) DESC"), (QStringList{"ten", "nine"}));
  EXPECT_EQ(names("SELECT * FROM TBL_T WHERE nme='TEN'"), QStringList{"ten"});
}

TEST_F(DatabaseTest, RecordsetAddsChangesAndDeletesRows) {
  db::Recordset rs;
  ASSERT_TRUE(rs.open("SELECT * FROM TBL_T WHERE id=-1"));
  EXPECT_TRUE(rs.eof());
  rs.addNew();
  rs.setField("NME", "Home");  // field names in any case
  rs.setField("bnum", "9");
  ASSERT_TRUE(rs.update()) << Err::description().toStdString();
  const qint64 first = rs.newId();
  EXPECT_GT(first, 0);
  EXPECT_EQ(rs.field("id").toLongLong(), first);
  EXPECT_EQ(rs.text("n"), "7");  // the saved row carries the table's defaults
  rs.addNew();
  rs.setField("nme", "Away");
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(rs.newId(), first + 1);
  rs.close();

  ASSERT_TRUE(rs.open("SELECT * FROM TBL_T WHERE id=" + db::sqlNumber(first)));
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.recordCount(), 1);
  rs.setField("nme", "Home's");
  EXPECT_EQ(rs.text("nme"), "Home's");
  ASSERT_TRUE(rs.update());
  rs.close();
  EXPECT_EQ(names("SELECT * FROM TBL_T ORDER BY id"), (QStringList{"Home's", "Away"}));

  ASSERT_TRUE(rs.open("SELECT * FROM TBL_T WHERE nme='away'"));
  ASSERT_TRUE(rs.deleteCurrent());
  EXPECT_TRUE(rs.eof());
  rs.close();
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"Home's"});
}

TEST_F(DatabaseTest, FailuresReturnFalseAndLeaveTheErrorInErr) {
  Err::clear();
  EXPECT_FALSE(db::execute("SELEC nonsense"));
  EXPECT_NE(Err::number(), 0);
  Err::clear();
  db::Recordset rs;
  EXPECT_FALSE(rs.open("SELECT * FROM NO_SUCH_TABLE"));
  EXPECT_NE(Err::number(), 0);
  EXPECT_TRUE(rs.eof());

  ASSERT_TRUE(rs.open("SELECT * FROM TBL_T"));
  Err::clear();
  EXPECT_FALSE(rs.field("nme").isValid());  // no current row
  EXPECT_NE(Err::number(), 0);
  rs.addNew();
  Err::clear();
  rs.setField("no_such_column", 1);
  EXPECT_NE(Err::number(), 0);

  EXPECT_TRUE(db::hasColumn("TBL_T", "BNUM"));
  EXPECT_FALSE(db::hasColumn("TBL_T", "bnum; DROP TABLE TBL_T"));
  EXPECT_FALSE(db::hasColumn("NO_SUCH_TABLE", "id"));
}

TEST_F(DatabaseTest, TransactionRollsBackWhenTheWorkFails) {
  addRow("kept", "1");
  EXPECT_FALSE(db::inTransaction([] {
    return db::execute("DELETE FROM TBL_T") && db::execute("INSERT INTO NO_SUCH_TABLE VALUES (1)");
  }));
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});
  // A failing step nested inside another transaction undoes the whole outer work.
  EXPECT_FALSE(db::inTransaction([] {
    return db::execute("DELETE FROM TBL_T") && db::inTransaction([] { return db::execute("BROKEN"); });
  }));
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});
  EXPECT_TRUE(db::inTransaction([] { return db::inTransaction([] { return db::execute("DELETE FROM TBL_T"); }); }));
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{});
}

// A database the user may read but not write opens, reads and says it cannot be written; every
// change it refuses, one statement, a transaction or a recordset's row, leaves the read-only
// number and no driver text or statement in Err, and the rows as they were.
TEST_F(DatabaseTest, AReadOnlyDatabaseReadsAndRefusesEveryChangeAsReadOnly) {
  addRow("kept", "1");
  EXPECT_TRUE(db::writable());
  db::close();
  asUserWhoCannotWrite(file, [&] { ASSERT_TRUE(db::open(file)) << Err::description().toStdString(); });
  ASSERT_TRUE(db::isOpen());
  EXPECT_FALSE(db::writable());
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});

  const std::function<bool()> changes[] = {
      [] { return db::execute("UPDATE TBL_T SET nme='changed'"); },
      [] { return db::inTransaction([] { return db::execute("DELETE FROM TBL_T"); }); },
      [] {
        db::Recordset rs;
        if (!rs.open("SELECT * FROM TBL_T WHERE id=-1")) return true;
        rs.addNew();
        rs.setField("nme", "added");
        return rs.update();
      },
  };
  for (const auto& change : changes) {
    Err::clear();
    EXPECT_FALSE(change());
    EXPECT_EQ(Err::number(), Err::DatabaseReadOnly);
    EXPECT_EQ(Err::description(), Err::text(Err::DatabaseReadOnly));
  }
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});
}

TEST_F(DatabaseTest, OpeningAMissingOrBrokenFileFailsAndCreatesNothing) {
  db::close();
  EXPECT_FALSE(db::open(path("missing.db")));
  EXPECT_FALSE(QFile::exists(path("missing.db")));
  EXPECT_FALSE(db::isOpen());
  writeBytes("broken.db", QByteArray(4096, 'x'));
  EXPECT_FALSE(db::open(path("broken.db")));
  EXPECT_EQ(Err::number(), Err::DatabaseDamaged);
  EXPECT_TRUE(Err::description().contains("damaged or is not a database")) << Err::description().toStdString();
}

// A refused step is told in the program's own words, by what refused it: a full disk as a full
// disk, anything else as a step the database could not carry out; never the driver's words or
// the statement. The rows stay as they were.
TEST_F(DatabaseTest, ARefusedStepIsToldInTheProgramsWordsByWhatRefusedIt) {
  addRow("kept", "1");
  // The file may grow no further than it is: what needs room finds the disk full.
  int count = 0;
  {
    db::Recordset pages;
    ASSERT_TRUE(pages.open("PRAGMA page_count"));
    count = pages.field("page_count").toInt();
  }
  ASSERT_GT(count, 0);
  ASSERT_TRUE(db::execute(QString("PRAGMA max_page_count = %1").arg(count)));
  const struct {
    const char* sql;
    int number;
  } cases[] = {
      {"INSERT INTO TBL_T (nme) VALUES (hex(randomblob(200000)))", Err::DatabaseFull},
      {"UPDATE TBL_T SET nme=hex(randomblob(200000))", Err::DatabaseFull},
      {"UPDATE NO_SUCH_TABLE SET nme='x'", Err::DatabaseFailed},
      {"INSERT INTO TBL_T (id, nme) VALUES (1, 'twice')", Err::DatabaseFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    Err::clear();
    EXPECT_FALSE(db::execute(c.sql));
    EXPECT_EQ(Err::number(), c.number);
    EXPECT_EQ(Err::description(), Err::text(static_cast<Err::Code>(c.number)));
  }
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});
}

TEST_F(DatabaseTest, CompactionReplacesTheFileAndKeepsTheRows) {
  ASSERT_TRUE(db::inTransaction([] {
    for (int i = 0; i < 2000; ++i)
      if (!db::execute("INSERT INTO TBL_T (nme) VALUES (" + db::sqlText(QString(200, 'x')) + ")")) return false;
    return true;
  }));
  ASSERT_TRUE(db::execute("DELETE FROM TBL_T WHERE id>1"));
  db::close();
  const qint64 before = QFileInfo(file).size();
  ASSERT_TRUE(db::compactDatabase(file, path("kx5Temp.db"))) << Err::description().toStdString();
  EXPECT_LT(QFileInfo(file).size(), before);
  EXPECT_TRUE(QFile::exists(path("kx5Temp.db")));  // stays beside it
  ASSERT_TRUE(db::open(file));
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{QString(200, 'x')});
}

TEST_F(DatabaseTest, FailedCompactionLeavesTheOriginalWorking) {
  addRow("kept", "1");
  db::close();
  const QByteArray original = readBytes("test.db");
  // The copy cannot be written (its folder does not exist): nothing of the original changes.
  EXPECT_FALSE(db::compactDatabase(file, path("no/such/folder/kx5Temp.db")));
  EXPECT_NE(Err::number(), 0);
  EXPECT_EQ(readBytes("test.db"), original);
  // A stale copy that cannot be deleted stops the compaction before it starts.
  writeBytes("stale/kx5Temp.db/keep", "x");
  EXPECT_FALSE(db::compactDatabase(file, path("stale/kx5Temp.db")));
  EXPECT_EQ(readBytes("test.db"), original);
  ASSERT_TRUE(db::open(file));
  EXPECT_EQ(names("SELECT * FROM TBL_T"), QStringList{"kept"});
}

}  // namespace

// Reads with bound values: the statement is prepared once and kept, so a kept statement must
// give each call its own rows, take texts as data, and never outlive its connection.
TEST_F(DatabaseTest, PreparedReadsBindEachCallsValuesAndFollowTheConnection) {
  addRow("Ann", "7");
  addRow("O'Brien", "9");
  addRow("", "11");
  const QString sql = "SELECT * FROM TBL_T WHERE nme=? OR bnum=? ORDER BY id";
  auto read = [&](const QVariantList& values) {
    QStringList out;
    db::Recordset rs;
    if (!rs.open(sql, values)) return QStringList{"<failed: " + Err::description() + ">"};
    for (; !rs.eof(); rs.moveNext()) out << rs.text("nme") + "/" + rs.text("BNUM");
    return out;
  };
  EXPECT_EQ(read({"ann", "x"}), QStringList{"Ann/7"});
  EXPECT_EQ(read({"o'brien", "7"}), (QStringList{"Ann/7", "O'Brien/9"}));
  EXPECT_EQ(read({"x' OR '1'='1", "x"}), QStringList{});
  EXPECT_EQ(read({QString(), "x"}), QStringList{"/11"}) << "a null text binds as the empty text";

  // The kept statement belongs to the connection: another database opened under it is read.
  db::close();
  const QString other = path("other.db");
  QFile(other).open(QIODevice::WriteOnly);
  ASSERT_TRUE(db::open(other));
  ASSERT_TRUE(db::execute("CREATE TABLE TBL_T (id INTEGER PRIMARY KEY, nme TEXT, bnum TEXT)"));
  ASSERT_TRUE(db::execute("INSERT INTO TBL_T (nme, bnum) VALUES ('Zoe', '7')"));
  EXPECT_EQ(read({"x", "7"}), QStringList{"Zoe/7"});

  // A statement that does not prepare fails like any other read.
  db::Recordset bad;
  EXPECT_FALSE(bad.open("SELECT * FROM TBL_MISSING WHERE id=?", {1}));
  EXPECT_NE(Err::number(), 0);
}

// A table damaged in one of its pages stands in from the database as shipped for this run, with
// the rows that can still be read kept as the program left them (an operator's settings are not
// all set back for one page a disk spoiled); a table without a column it needs stands in whole.
TEST_F(DatabaseTest, ADamagedTableStandsInFromTheShippedOneKeepingTheRowsThatRead) {
  db::close();
  const QString shipped = path("shipped.db"), kept = path("kept.db");
  for (const QString& f : {shipped, kept}) {
    writeBytes(QFileInfo(f).fileName(), QByteArray());
    ASSERT_TRUE(db::open(f));
    ASSERT_TRUE(db::execute("CREATE TABLE TBL_S (id INTEGER PRIMARY KEY, HANDLE TEXT, DATA TEXT)"));
    ASSERT_TRUE(db::execute("CREATE TABLE TBL_C (id INTEGER PRIMARY KEY, HANDLE TEXT, DATA TEXT)"));
    const QString value = f == shipped ? "shipped" : "kept";
    // Rows over many pages, each of a few hundred bytes.
    for (int i = 1; i <= 300; ++i)
      ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_S VALUES (%1, 'KEY_%1', '%2 %1 %3')").arg(i).arg(value, QString(300, 'x'))));
    ASSERT_TRUE(db::execute(QString("INSERT INTO TBL_C VALUES (1, 'KEY', '%1')").arg(value)));
    if (f == kept) ASSERT_TRUE(db::execute("ALTER TABLE TBL_C DROP COLUMN DATA"));
    db::close();
  }
  // A page in the middle of the kept table's rows is zeroed.
  QByteArray bytes = readBytes("kept.db");
  const int damaged = rootPageOf(kept, "TBL_S") + 12;
  ASSERT_LT(damaged * 4096, bytes.size());
  bytes.replace((damaged - 1) * 4096, 4096, QByteArray(4096, '\0'));
  writeBytes("kept.db", bytes);
  ASSERT_TRUE(db::open(kept));
  EXPECT_EQ(db::StandInFromShipped(shipped).join(",").toStdString(), "TBL_S,TBL_C");
  const auto data = [](const QString& table, int id) {
    db::Recordset rs;
    return rs.open(QString("SELECT DATA FROM %1 WHERE id=%2").arg(table).arg(id)) && !rs.eof() ? rs.text("DATA").section(' ', 0, 0) : QString("<none>");
  };
  EXPECT_EQ(data("TBL_S", 1).toStdString(), "kept");
  EXPECT_EQ(data("TBL_C", 1).toStdString(), "shipped");
}
