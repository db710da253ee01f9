#pragma once
#include <QStringList>

// The match officials as TBL_REFEREE keeps them: the first name is the referee, every further
// name an assistant, in the order of the rows' ids.
namespace RefereeList {

// The stored rows in list order, as (id, name); false on failure, leaving the error in Err.
struct Row {
  QString id;
  QString name;
};
bool Read(QList<Row>& rows);
// Replaces all rows by the names, in order, all or nothing; false on failure (error in Err).
bool Write(const QStringList& names);
// Empties the table; false on failure (error in Err).
bool DeleteAll();

}  // namespace RefereeList
