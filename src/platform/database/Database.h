#pragma once
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <memory>

// The program's one database connection (SQLite file kx6.db) and a small recordset over it.
// Statements may be written in the classic Jet dialect (SELECT TOP n, VAL(), ...): they are
// translated in one place, jetToSqlite(), before they run. Nothing here throws: a failed call
// returns false or an empty result and records the error in Err.
namespace db {

// Opens path as the program-wide connection (closing any open one). False when it fails: Err
// holds DatabaseLocked when another program holds the file, DatabaseDamaged when it is damaged or
// no database.
bool open(const QString& path);
// Opens an empty database in memory as the connection, named path in what is told (the file that
// could not be opened): StandInFromShipped then fills it. Nothing of it is kept.
bool openInMemory(const QString& path);
// The tables the open database cannot give whole (missing, a column missing, or a part of them
// or of their indexes damaged), read from the database as shipped (shippedPath) for this run: a
// copy of each in memory stands in for it, under the same name, which every statement finds
// first. Changes of such a table last until the program ends. The names of the tables that stand
// in; none when shippedPath cannot be read.
QStringList StandInFromShipped(const QString& shippedPath);
// Whether the database file at path can be read at this moment, asked on a connection of its
// own without waiting: false while another program holds it (or it is no database). The
// connection in use is left as it is.
bool readableNow(const QString& path);
void close();
bool isOpen();
QString path();
// Whether the open database takes changes: false when the file, its folder or its disk is
// read-only for this user (found when it opens, or by a change it refused since). Every change
// it refuses records Err::DatabaseReadOnly.
bool writable();

// Runs a statement that returns no rows. False on failure (see Err).
bool execute(const QString& sql);

// Runs fn inside one transaction: commit when fn returns true, roll back otherwise. Called
// inside another transaction, fn simply becomes part of the outer one.
bool inTransaction(const std::function<bool()>& fn);

// Keeps the first failure's number and text inside a transaction, since a rollback may
// record its own. fail() returns false so a step can `return error.fail();`; report(ok)
// puts the kept error back into Err when ok is false and returns ok.
struct FirstError {
  int number = 0;
  QString text;
  bool fail();
  bool report(bool ok) const;
};

// Quoting of values that go into statement text: every text through sqlText, every number
// through sqlNumber; no input can change what a statement does.
QString sqlText(const QString& value);   // 'it''s'
QString sqlNumber(double value);         // locale-free, "3" or "2.5"
QString sqlNumber(qint64 value);

// True when column (any case) is a column of table: the check for column names from callers.
bool hasColumn(const QString& table, const QString& column);
// The columns of table; read is false (the reason in Err) when the table could not be read.
QStringList columns(const QString& table, bool* read = nullptr);

// The leading number of a text, as VAL() gives it in statements: blanks (spaces, tabs, line
// ends) anywhere are ignored, a text without a leading number gives 0 ("12abc" -> 12,
// " 1 2" -> 12, "-3.5e2x" -> -350).
double val(const QString& text);

// FieldText rules for a field value: Null -> ""; a number, or a text that reads as one, as is;
// a date value as its date (yyyy-MM-dd); any other text trimmed, kept whole even when it reads
// as a date.
QString fieldText(const QVariant& value);

// The Jet-to-SQLite translation of one statement text.
QString jetToSqlite(const QString& sql);

// Compacts the database file at path through tempPath (VACUUM INTO, then replace by rename
// only after the copy succeeded). False on failure; the original is then untouched.
bool compactDatabase(const QString& path, const QString& tempPath);

// A forward recordset: open a query, read fields by name, move next, add or update rows.
class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Opens a SELECT (Jet dialect allowed). False on failure.
  bool open(const QString& sql);
  // Opens a SELECT whose "?" marks take values in order, bound, never spliced into the text.
  // The statement is prepared once and kept while the connection is open: for the reads that run
  // many times with other values (the design rows of a page).
  bool open(const QString& sql, const QVariantList& values);
  void close();
  bool isOpen() const;

  bool eof() const;          // no current row
  void moveNext();
  int recordCount() const;   // rows of the result
  int columnCount() const;
  QString columnName(int index) const;  // the result's column names, in order

  // The current row's field by name (case-insensitive); an invalid QVariant when absent.
  QVariant field(const QString& name) const;
  // FieldText rules: Null -> "", numbers without trailing zeros, dates as text.
  QString text(const QString& name) const;

  // Adding a row to the table of the open SELECT: addNew, set fields, update; then newId().
  void addNew();
  // Changing the current row: set fields, then update().
  void setField(const QString& name, const QVariant& value);
  bool update();
  qint64 newId() const;
  // Deletes the current row.
  bool deleteCurrent();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace db
