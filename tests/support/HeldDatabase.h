#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTimer>
#include <functional>

// Another program's hold on a database file, as a backup or a database tool with a change open
// holds it: no other connection may read or write it until letGo() (or the end of the hold).
class HeldDatabase {
 public:
  explicit HeldDatabase(const QString& file) {
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    other.setDatabaseName(file);
    held_ = other.open() && QSqlQuery(other).exec("BEGIN EXCLUSIVE") &&
            QSqlQuery(other).exec("UPDATE TBL_SETTINGS SET DATA='EN' WHERE HANDLE='LANG'");
  }
  ~HeldDatabase() {
    connection().close();
    QSqlDatabase::removeDatabase(kConnection);
  }
  HeldDatabase(const HeldDatabase&) = delete;
  HeldDatabase& operator=(const HeldDatabase&) = delete;

  // Whether the hold was taken.
  bool held() const { return held_; }
  // The change is committed: the file is free.
  bool letGo() { return QSqlQuery(connection()).exec("COMMIT"); }
  // Let go after ms of the event loop (never, if the hold ends before), and, where met is given,
  // not before it holds (asked again every 50 ms).
  void letGoAfter(int ms, std::function<bool()> met = {}) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this, met = std::move(met)] {
      if (!met || met()) letGo();
      else timer_.start(50);
    });
    timer_.start(ms);
  }
  // The other program's own connection, which reads what others wrote once it let go.
  static QSqlDatabase connection() { return QSqlDatabase::database(kConnection, false); }

 private:
  static constexpr const char* kConnection = "another-program";
  bool held_ = false;
  QTimer timer_;
};
