#include "platform/database/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "platform/Err.h"
#include "platform/LeadingNumber.h"

namespace db {

namespace {

const char* const kConnection = "kx6";
QString g_path;

// Error numbers recorded in Err by this layer.

QSqlDatabase connection() { return QSqlDatabase::database(kConnection, false); }

// Statements with bound values, prepared once per connection and kept until it closes: the page
// builders run the same few reads of design rows hundreds of times per page.
struct PreparedStatement {
  QSqlQuery query;
  QString table;
};
QHash<QString, std::shared_ptr<PreparedStatement>>& preparedStatements() {
  static QHash<QString, std::shared_ptr<PreparedStatement>> cache;
  return cache;
}


void fail(Err::Code code, const QString& detail) { Err::raise(code, detail); }

bool g_writable = false;

// SQLite's SQLITE_READONLY, with its extended codes (a read-only file, folder or mount).
bool refusedAsReadOnly(const QSqlError& e) {
  bool number = false;
  const int code = e.nativeErrorCode().toInt(&number);
  return number && (code & 0xFF) == SQLITE_READONLY;
}

// SQLite's SQLITE_BUSY and SQLITE_LOCKED: another program holds the file.
bool refusedAsLocked(const QSqlError& e) {
  bool number = false;
  const int code = e.nativeErrorCode().toInt(&number) & 0xFF;
  return number && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

// SQLite's SQLITE_CORRUPT and SQLITE_NOTADB: the file is damaged, cut short or no database.
bool refusedAsDamaged(const QSqlError& e) {
  bool number = false;
  const int code = e.nativeErrorCode().toInt(&number) & 0xFF;
  return number && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

// SQLite's SQLITE_FULL: the disk (of the file or of its journal) has no room.
bool refusedForRoom(const QSqlError& e) {
  bool number = false;
  const int code = e.nativeErrorCode().toInt(&number) & 0xFF;
  return number && code == SQLITE_FULL;
}

void failSql(const QSqlError& e, const QString& sql) {
  // What the operator is told is the program's own words, never the driver's text or the
  // statement: a database that cannot be written, that another program holds or whose disk is
  // full refuses every change alike, and any other failure is told as one the database could not
  // carry out. The driver's words and the statement go to the log, for whoever looks into it.
  if (refusedAsReadOnly(e)) {
    g_writable = false;
    fail(Err::DatabaseReadOnly, QString());
    return;
  }
  if (refusedAsLocked(e)) {
    fail(Err::DatabaseLocked, QString());
    return;
  }
  if (refusedForRoom(e)) {
    fail(Err::DatabaseFull, QString());
    return;
  }
  if (refusedAsDamaged(e)) {
    qWarning("The database is damaged: %s", qUtf8Printable(e.text().trimmed()));
    fail(Err::DatabaseDamaged, QString());
    return;
  }
  qWarning("The database refused a step: %s%s", qUtf8Printable(e.text().trimmed()),
           sql.isEmpty() ? "" : qUtf8Printable(QStringLiteral(" [") + sql + ']'));
  fail(Err::DatabaseFailed, QString());
}

// Whether a change can be written: one page written and rolled back, which needs the file and its
// folder (for the journal) writable for this user. Nothing is changed. Only SQLite's own word that
// the database is read-only counts: a lock held by another copy is no such word.
bool probeWritable(QSqlDatabase& d) {
  QSqlQuery q(d);
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return true;
  const QString version = q.value(0).toString();
  if (!q.exec(QStringLiteral("BEGIN"))) return true;
  const bool refused = !q.exec(QStringLiteral("PRAGMA user_version = ") + version) && refusedAsReadOnly(q.lastError());
  q.exec(QStringLiteral("ROLLBACK"));
  return !refused;
}

// Another program's lock on the file (a database tool with a change open, a backup) is waited for
// on the event loop's thread, which holds the boards and the clock meanwhile: a statement waits
// long enough for another program's commit, and once one found the database held beyond that, the
// next ones do not wait at all for a while, so a lock held for minutes costs the program a short
// pause now and then, never minutes. A statement refused so records Err::DatabaseLocked.
constexpr qint64 kBusyWaitMs = 300;
constexpr qint64 kHeldNoWaitMs = 2000;
QElapsedTimer g_waited;
QElapsedTimer g_foundHeld;

int waitForLock(void*, int count) {
  if (g_foundHeld.isValid() && g_foundHeld.elapsed() < kHeldNoWaitMs) return 0;
  if (count == 0) g_waited.start();
  if (g_waited.elapsed() >= kBusyWaitMs) {
    g_foundHeld.start();
    return 0;
  }
  sqlite3_sleep(5);
  return 1;
}

// VAL() inside statements: the leading number of a text.
void sqliteVal(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    return;
  }
  const auto* text = reinterpret_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
  const int bytes = sqlite3_value_bytes16(argv[0]);
  sqlite3_result_double(ctx, val(QString::fromUtf16(text, bytes / 2)));
}

bool registerFunctions(QSqlDatabase& d) {
  const QVariant handle = d.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
  auto* h = *static_cast<sqlite3* const*>(handle.data());
  if (!h) return false;
  g_foundHeld.invalidate();
  sqlite3_busy_handler(h, waitForLock, nullptr);
  return sqlite3_create_function_v2(h, "VAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteVal,
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The table a "SELECT ... FROM table ..." reads, for adding and changing rows through a recordset.
QString tableOf(const QString& sql) {
  static const QRegularExpression re(QStringLiteral(R"(\bFROM\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(sql);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

double val(const QString& text) { return platform::leadingNumber(text); }

bool open(const QString& path) {
  close();
  Err::clear();
  QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  d.setDatabaseName(path);
  // Only an existing file is opened: the program never creates its database.
  if (!QFileInfo(path).isFile()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not found: ") + path);
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    return false;
  }
  if (!d.open()) {
    failSql(d.lastError(), QString());
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    return false;
  }
  if (!registerFunctions(d)) {
    fail(Err::DatabaseFailed, QStringLiteral("Cannot register SQL functions"));
    d.close();
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    return false;
  }
  // A file that is not a database opens fine; the first read tells.
  QSqlQuery probe(d);
  if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
    failSql(probe.lastError(), QString());
    probe = QSqlQuery();
    d.close();
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    return false;
  }
  g_writable = probeWritable(d);
  g_path = path;
  return true;
}

bool openInMemory(const QString& path) {
  close();
  Err::clear();
  QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  d.setDatabaseName(QStringLiteral(":memory:"));
  if (!d.open() || !registerFunctions(d)) {
    fail(Err::DatabaseFailed, QStringLiteral("Cannot open a database in memory"));
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnection);
    return false;
  }
  g_writable = true;
  g_path = path;
  return true;
}

namespace {

// Whether the open database's table has every column the shipped one has.
bool hasColumns(QSqlDatabase& d, const QString& table, const QStringList& shippedColumns) {
  QSqlQuery q(d);
  if (!q.exec(QStringLiteral("PRAGMA main.table_info(") + sqlText(table) + ')')) return false;
  QStringList have;
  while (q.next()) have << q.value(1).toString().toCaseFolded();
  if (have.isEmpty()) return false;
  for (const QString& column : shippedColumns)
    if (!have.contains(column.toCaseFolded())) return false;
  return true;
}

// Whether the open database gives the whole of table: its rows and its indexes read without a
// fault.
bool readsWhole(QSqlDatabase& d, const QString& table) {
  QSqlQuery q(d);
  if (!q.exec(QStringLiteral("PRAGMA main.quick_check(") + sqlText(table) + ')') || !q.next() ||
      q.value(0).toString() != QLatin1String("ok"))
    return false;
  // Every page of its rows, read once.
  if (!q.exec(QStringLiteral("SELECT * FROM main.\"") + table + '"')) return false;
  while (q.next()) {
  }
  return !q.lastError().isValid();
}

// Puts the rows of the damaged table that can still be read into its stand-in, over the shipped
// rows of the same key: the operator's own settings and texts stay where they can be read.
void keepReadableRows(QSqlDatabase& d, const QString& table, const QStringList& columns) {
  QStringList quoted, marks;
  for (const QString& c : columns) {
    quoted << '"' + c + '"';
    marks << QStringLiteral("?");
  }
  QSqlQuery read(d);
  read.setForwardOnly(true);
  if (!read.exec(QStringLiteral("SELECT ") + quoted.join(',') + QStringLiteral(" FROM main.\"") + table + '"')) return;
  QSqlQuery put(d);
  if (!put.prepare(QStringLiteral("INSERT OR REPLACE INTO temp.\"") + table + QStringLiteral("\" (") + quoted.join(',') +
                   QStringLiteral(") VALUES (") + marks.join(',') + ')'))
    return;
  while (read.next()) {
    for (int i = 0; i < columns.size(); ++i) put.bindValue(i, read.value(i));
    put.exec();
  }
}

}  // namespace

QStringList StandInFromShipped(const QString& shippedPath) {
  QStringList standing;
  if (!isOpen() || !QFileInfo(shippedPath).isFile()) return standing;
  QSqlDatabase d = connection();
  QSqlQuery q(d);
  // Nothing here writes to the shipped copy: it is only read from.
  if (!q.exec(QStringLiteral("ATTACH DATABASE ") + sqlText(shippedPath) + QStringLiteral(" AS shipped"))) {
    qWarning("The shipped database cannot be read: %s", qUtf8Printable(q.lastError().text()));
    return standing;
  }
  struct Table {
    QString name, sql;
    QStringList indexes;
  };
  QList<Table> tables;
  if (q.exec(QStringLiteral("SELECT name, sql FROM shipped.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'")))
    while (q.next()) tables.append({q.value(0).toString(), q.value(1).toString(), {}});
  for (Table& t : tables) {
    QSqlQuery idx(d);
    if (idx.exec(QStringLiteral("SELECT sql FROM shipped.sqlite_master WHERE type='index' AND sql IS NOT NULL AND tbl_name=") +
                 sqlText(t.name)))
      while (idx.next()) t.indexes << idx.value(0).toString();
    QStringList columns;
    if (idx.exec(QStringLiteral("PRAGMA shipped.table_info(") + sqlText(t.name) + ')'))
      while (idx.next()) columns << idx.value(1).toString();
    const bool columnsThere = hasColumns(d, t.name, columns);
    if (columnsThere && readsWhole(d, t.name)) continue;
    // The shipped table's own statement, made temporary: its keys and defaults as shipped.
    static const QRegularExpression create(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createIndex(QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QSqlQuery make(d);
    QString sql = t.sql;
    sql.replace(create, QStringLiteral("CREATE TEMP TABLE "));
    bool made = make.exec(sql) && make.exec(QStringLiteral("INSERT INTO temp.\"") + t.name +
                                            QStringLiteral("\" SELECT * FROM shipped.\"") + t.name + '"');
    for (QString index : t.indexes) {
      const auto m = createIndex.match(index);
      if (!m.hasMatch()) continue;
      index = m.captured(0) + QStringLiteral("temp.") + index.mid(m.capturedEnd());
      made = make.exec(index) && made;
    }
    if (made && columnsThere) keepReadableRows(d, t.name, columns);
    if (!made) qWarning("The shipped table %s cannot stand in: %s", qUtf8Printable(t.name), qUtf8Printable(make.lastError().text()));
    standing << t.name;
  }
  preparedStatements().clear();  // statements prepared before find the stand-ins now
  q.exec(QStringLiteral("DETACH DATABASE shipped"));
  return standing;
}

bool readableNow(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  const QString name = QStringLiteral("kx6-readable-now");
  bool readable = false;
  {
    QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    probe.setDatabaseName(path);
    // A held file is answered at once, not after the driver's default wait of seconds.
    probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (probe.open()) {
      QSqlQuery q(probe);
      readable = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
    }
    probe.close();
  }
  QSqlDatabase::removeDatabase(name);
  return readable;
}

void close() {
  // The kept statements belong to this connection and must go before it.
  preparedStatements().clear();
  if (QSqlDatabase::contains(kConnection)) {
    {
      QSqlDatabase d = QSqlDatabase::database(kConnection, false);
      d.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
  }
  g_path.clear();
}

bool isOpen() { return QSqlDatabase::contains(kConnection) && connection().isOpen(); }

bool writable() { return isOpen() && g_writable; }

QString path() { return g_path; }

bool execute(const QString& sql) {
  if (!isOpen()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not open"));
    return false;
  }
  QSqlQuery q(connection());
  const QString s = jetToSqlite(sql);
  if (!q.exec(s)) {
    failSql(q.lastError(), s);
    return false;
  }
  return true;
}

bool inTransaction(const std::function<bool()>& fn) {
  if (!isOpen()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not open"));
    return false;
  }
  // A transaction inside another one is part of it: the outermost commits or rolls back.
  static int depth = 0;
  if (depth > 0) return fn();
  QSqlDatabase d = connection();
  if (!d.transaction()) {
    failSql(d.lastError(), QStringLiteral("BEGIN"));
    return false;
  }
  ++depth;
  const bool ok = fn();
  --depth;
  if (ok) {
    if (d.commit()) return true;
    failSql(d.lastError(), QStringLiteral("COMMIT"));
  }
  d.rollback();
  return false;
}

QString sqlText(const QString& value) {
  QString s = value;
  s.replace('\'', QStringLiteral("''"));
  // A NUL would end the statement text early in SQLite's parser.
  s.remove(QChar(0));
  return '\'' + s + '\'';
}

QString sqlNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("NULL");
  return QString::number(value, 'g', 15);
}

QString sqlNumber(qint64 value) { return QString::number(value); }

QStringList columns(const QString& table, bool* read) {
  QStringList names;
  if (read) *read = true;
  if (!isOpen()) return names;
  // Read here rather than through the driver, which passes over a failed read: a table that could
  // not be read (the database held by another program) is no table without columns.
  QSqlQuery q(connection());
  if (!q.exec(QStringLiteral("PRAGMA table_info(") + sqlText(table) + ')')) {
    if (read) *read = false;
    failSql(q.lastError(), QString());
    return names;
  }
  while (q.next()) names << q.value(1).toString();
  return names;
}

bool hasColumn(const QString& table, const QString& column) {
  return !column.isEmpty() && columns(table).contains(column, Qt::CaseInsensitive);
}

QString jetToSqlite(const QString& sql) {
  // SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n.
  static const QRegularExpression top(QStringLiteral(R"(^(\s*SELECT\s+(?:DISTINCT\s+)?)TOP\s+(\d+)\s+)"),
                                      QRegularExpression::CaseInsensitiveOption);
  const auto m = top.match(sql);
  if (!m.hasMatch()) return sql;
  QString rest = sql.mid(m.capturedEnd()).trimmed();
  while (rest.endsWith(';')) rest.chop(1);
  return m.captured(1) + rest + QStringLiteral(" LIMIT ") + m.captured(2);
}

bool compactDatabase(const QString& path, const QString& tempPath) {
  Err::clear();
  if (!QFileInfo(path).isFile()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not found: ") + path);
    return false;
  }
  if (QFile::exists(tempPath) && !QFile::remove(tempPath)) {
    fail(Err::DatabaseFailed, QStringLiteral("Cannot delete ") + tempPath);
    return false;
  }
  bool copied = false;
  {
    const QString name = QStringLiteral("kx6_compact");
    {
      QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      d.setDatabaseName(path);
      if (d.open()) {
        QSqlQuery q(d);
        copied = q.exec(QStringLiteral("VACUUM INTO ") + sqlText(tempPath));
        if (!copied) failSql(q.lastError(), QStringLiteral("VACUUM INTO"));
      } else {
        failSql(d.lastError(), QString());
      }
      d.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  if (!copied || !QFileInfo(tempPath).isFile()) {
    if (copied) fail(Err::DatabaseFailed, QStringLiteral("Compacted copy missing: ") + tempPath);
    return false;
  }
  // The compacted file is complete: put a copy of it in place of the original in one rename,
  // and keep kx5Temp.db beside it, as the next compaction expects.
  const QString staged = path + QStringLiteral(".new");
  QFile::remove(staged);
  if (!QFile::copy(tempPath, staged)) {
    fail(Err::DatabaseFailed, QStringLiteral("Cannot copy ") + tempPath);
    QFile::remove(staged);
    return false;
  }
  if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0) {
    fail(Err::DatabaseFailed, QStringLiteral("Cannot replace ") + path);
    QFile::remove(staged);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Recordset: the rows of a query held on the client side, like a client cursor.

struct Recordset::Impl {
  bool open = false;
  QString table;               // the table rows are added to and changed in
  QSqlRecord shape;            // the columns of the result
  QStringList names;           // their names, for lookups by name
  std::vector<QVariantList> rows;
  int pos = 0;
  bool adding = false;
  QSqlRecord edit;             // the row being added or changed
  QStringList changed;         // column names set since addNew or the last update
  qint64 newId = 0;

  int indexOf(const QString& name) const {
    for (int i = 0; i < names.size(); ++i)
      if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // Takes the result of an executed query: its columns, then every row's values.
  void read(QSqlQuery& q, const QString& tableName) {
    shape = q.record();
    const int n = shape.count();
    for (int i = 0; i < n; ++i) names << shape.fieldName(i);
    while (q.next()) {
      QVariantList row;
      row.reserve(n);
      for (int i = 0; i < n; ++i) row << q.value(i);
      rows.push_back(std::move(row));
    }
    q.finish();
    table = tableName;
    open = true;
  }
  QSqlRecord recordOf(const QVariantList& values) const {
    QSqlRecord rec = shape;
    for (int i = 0; i < values.size() && i < rec.count(); ++i) rec.setValue(i, values[i]);
    return rec;
  }
  QVariantList valuesOf(const QSqlRecord& rec) const {
    QVariantList values;
    values.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) values << rec.value(i);
    return values;
  }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

bool Recordset::open(const QString& sql) {
  close();
  if (!db::isOpen()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not open"));
    return false;
  }
  const QString s = jetToSqlite(sql);
  QSqlQuery q(connection());
  q.setForwardOnly(true);
  if (!q.exec(s)) {
    failSql(q.lastError(), s);
    return false;
  }
  d->read(q, tableOf(s));
  return true;
}

bool Recordset::open(const QString& sql, const QVariantList& values) {
  close();
  if (!db::isOpen()) {
    fail(Err::DatabaseFailed, QStringLiteral("Database not open"));
    return false;
  }
  auto& cache = preparedStatements();
  std::shared_ptr<PreparedStatement> st = cache.value(sql);
  if (!st) {
    const QString s = jetToSqlite(sql);
    st = std::make_shared<PreparedStatement>(PreparedStatement{QSqlQuery(connection()), tableOf(s)});
    st->query.setForwardOnly(true);
    if (!st->query.prepare(s)) {
      failSql(st->query.lastError(), s);
      return false;
    }
    cache.insert(sql, st);
  }
  for (int i = 0; i < values.size(); ++i) {
    // A text binds as text, also an empty one (a null QString would bind as NULL).
    const QVariant& v = values[i];
    const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
    st->query.bindValue(i, nullText ? QVariant(QStringLiteral("")) : v);
  }
  if (!st->query.exec()) {
    failSql(st->query.lastError(), st->query.lastQuery());
    st->query.finish();
    return false;
  }
  d->read(st->query, st->table);
  return true;
}

void Recordset::close() { *d = Impl(); }

bool Recordset::isOpen() const { return d->open; }

bool Recordset::eof() const { return !d->open || d->pos >= static_cast<int>(d->rows.size()); }

void Recordset::moveNext() {
  if (d->open && d->pos < static_cast<int>(d->rows.size())) ++d->pos;
  d->adding = false;
  d->changed.clear();
}

int Recordset::recordCount() const { return static_cast<int>(d->rows.size()); }

int Recordset::columnCount() const { return d->shape.count(); }

QString Recordset::columnName(int index) const { return d->shape.fieldName(index); }

QVariant Recordset::field(const QString& name) const {
  if (d->adding || !d->changed.isEmpty()) {
    const int i = d->edit.indexOf(name);
    if (i >= 0) return d->edit.value(i);
  }
  if (eof()) {
    fail(Err::NoCurrentRecord, QString());
    return {};
  }
  const int i = d->indexOf(name);
  if (i < 0) {
    fail(Err::ItemNotFound, name);
    return {};
  }
  return d->rows[d->pos].value(i);
}

QString Recordset::text(const QString& name) const { return fieldText(field(name)); }

void Recordset::addNew() {
  if (!d->open) return;
  d->adding = true;
  d->edit = d->shape;
  d->edit.clearValues();
  d->changed.clear();
}

void Recordset::setField(const QString& name, const QVariant& value) {
  if (!d->open) return;
  if (!d->adding && d->changed.isEmpty()) {
    if (eof()) {
      fail(Err::NoCurrentRecord, QString());
      return;
    }
    d->edit = d->recordOf(d->rows[d->pos]);
  }
  const int i = d->edit.indexOf(name);
  if (i < 0) {
    fail(Err::ItemNotFound, name);
    return;
  }
  d->edit.setValue(i, value);
  const QString column = d->edit.fieldName(i);
  if (!d->changed.contains(column, Qt::CaseInsensitive)) d->changed << column;
}

bool Recordset::update() {
  if (!d->open) return false;
  if (!d->adding && d->changed.isEmpty()) return true;
  if (d->table.isEmpty() || !db::isOpen()) {
    fail(Err::DatabaseFailed, QStringLiteral("The recordset cannot be updated"));
    return false;
  }
  // Column names come from the table itself (checked), values are bound: nothing typed by a
  // user becomes statement text.
  QStringList cols;
  for (const QString& c : d->changed)
    if (hasColumn(d->table, c)) cols << c;
  QSqlQuery q(connection());
  if (d->adding) {
    QString sql;
    if (cols.isEmpty()) {
      sql = QStringLiteral("INSERT INTO ") + d->table + QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO ") + d->table + " (" + cols.join(',') + ") VALUES (" + marks.join(',') + ')';
    }
    q.prepare(sql);
    for (const QString& c : cols) q.addBindValue(d->edit.value(c));
    if (!q.exec()) {
      failSql(q.lastError(), sql);
      return false;
    }
    d->newId = q.lastInsertId().toLongLong();
    // The saved row becomes the current row, read back with its defaults and its id.
    QSqlQuery back(connection());
    back.prepare(QStringLiteral("SELECT * FROM ") + d->table + QStringLiteral(" WHERE rowid=?"));
    back.addBindValue(d->newId);
    QSqlRecord saved = d->edit;
    if (back.exec() && back.next()) {
      const QSqlRecord rec = back.record();
      for (int i = 0; i < saved.count(); ++i) {
        const int j = rec.indexOf(saved.fieldName(i));
        if (j >= 0) saved.setValue(i, rec.value(j));
      }
    }
    d->rows.push_back(d->valuesOf(saved));
    d->pos = static_cast<int>(d->rows.size()) - 1;
  } else {
    const int idColumn = d->indexOf(QStringLiteral("id"));
    if (eof() || idColumn < 0) {
      fail(Err::DatabaseFailed, QStringLiteral("The recordset cannot be updated"));
      return false;
    }
    if (!cols.isEmpty()) {
      QStringList sets;
      for (const QString& c : cols) sets << c + QStringLiteral("=?");
      const QString sql = QStringLiteral("UPDATE ") + d->table + " SET " + sets.join(',') + QStringLiteral(" WHERE id=?");
      q.prepare(sql);
      for (const QString& c : cols) q.addBindValue(d->edit.value(c));
      q.addBindValue(d->rows[d->pos].value(idColumn));
      if (!q.exec()) {
        failSql(q.lastError(), sql);
        return false;
      }
    }
    d->rows[d->pos] = d->valuesOf(d->edit);
  }
  d->adding = false;
  d->changed.clear();
  return true;
}

qint64 Recordset::newId() const { return d->newId; }

bool Recordset::deleteCurrent() {
  if (eof() || d->table.isEmpty()) {
    fail(Err::NoCurrentRecord, QString());
    return false;
  }
  const int idColumn = d->indexOf(QStringLiteral("id"));
  const QVariant id = idColumn >= 0 ? d->rows[d->pos].value(idColumn) : QVariant();
  if (!id.isValid() || id.isNull()) {
    fail(Err::DatabaseFailed, QStringLiteral("The recordset cannot be updated"));
    return false;
  }
  QSqlQuery q(connection());
  const QString sql = QStringLiteral("DELETE FROM ") + d->table + QStringLiteral(" WHERE id=?");
  q.prepare(sql);
  q.addBindValue(id);
  if (!q.exec()) {
    failSql(q.lastError(), sql);
    return false;
  }
  d->rows.erase(d->rows.begin() + d->pos);
  d->adding = false;
  d->changed.clear();
  return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool readsAsNumber(const QString& s) {
  bool ok = false;
  const QString t = s.trimmed();
  if (t.isEmpty()) return false;
  const double v = t.toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

QString fieldText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
      return value.toDateTime().toString(Qt::ISODate).left(10);
    default:
      break;
  }
  const QString s = value.toString();
  if (s.isEmpty()) return s;
  // Without blanks at either end the text is the same whether or not it reads as a number.
  if (!s.front().isSpace() && !s.back().isSpace()) return s;
  if (readsAsNumber(s)) return s;
  // A text that merely reads as a date stays whole: cutting it would corrupt it when saved back.
  return s.trimmed();
}

bool FirstError::fail() {
  if (number == 0 && text.isEmpty()) {
    number = Err::number();
    text = Err::description();
    if (number == 0) number = 3704;
    if (text.isEmpty()) text = QStringLiteral("The database refused the change.");
  }
  return false;
}

bool FirstError::report(bool ok) const {
  if (!ok && (number || !text.isEmpty())) Err::set(number, text);
  return ok;
}

}  // namespace db
