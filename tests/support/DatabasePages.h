#pragma once
#include <QString>

#include "platform/database/Database.h"

// The page of a database file where a table's rows begin, for tests that damage that page as a
// disk would.
inline int rootPageOf(const QString& database, const char* table) {
  if (!db::open(database)) return 0;
  int page = 0;
  {
    db::Recordset rs;
    if (rs.open(QString("SELECT rootpage FROM sqlite_master WHERE name='%1'").arg(table))) page = rs.field("rootpage").toInt();
  }
  db::close();
  return page;
}
