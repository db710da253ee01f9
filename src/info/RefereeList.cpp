#include "info/RefereeList.h"

#include "platform/database/Database.h"
#include "platform/Err.h"

namespace RefereeList {

namespace {

// Keeps the first failure's number and text, since a rollback may record its own.
struct FirstError {
  int number = 0;
  QString text;
  bool fail() {
    if (number == 0 && text.isEmpty()) {
      number = Err::number();
      text = Err::description();
      if (number == 0) number = 3704;
      if (text.isEmpty()) text = QStringLiteral("The database refused the change.");
    }
    return false;
  }
  void report() const {
    if (number || !text.isEmpty()) Err::set(number, text);
  }
};

}  // namespace

bool Read(QList<Row>& rows) {
  rows.clear();
  db::Recordset rs;
  // The ids give the order in which the list was saved: the referee comes first.
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_REFEREE ORDER BY id"))) return false;
  for (; !rs.eof(); rs.moveNext()) rows << Row{rs.text("id"), rs.field("team").toString()};
  return true;
}

bool Write(const QStringList& names) {
  FirstError error;
  const bool ok = db::inTransaction([&] {
    if (!db::execute(QStringLiteral("DELETE FROM TBL_REFEREE"))) return error.fail();
    for (const QString& name : names) {
      db::Recordset rs;
      if (!rs.open(QStringLiteral("SELECT * FROM TBL_REFEREE WHERE id=-1"))) return error.fail();
      rs.addNew();
      rs.setField(QStringLiteral("team"), name);
      if (!rs.update()) return error.fail();
    }
    return true;
  });
  if (!ok) {
    error.fail();  // a failed commit leaves no error of its own
    error.report();
  }
  return ok;
}

bool DeleteAll() { return db::execute(QStringLiteral("DELETE FROM TBL_REFEREE")); }

}  // namespace RefereeList
