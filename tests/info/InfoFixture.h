#pragma once
#include <QCoreApplication>

#include "match/MatchSubsystem.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "info/InfoSubsystem.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "support/MainWindowFixture.h"
#include "teams/TeamsSubsystem.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder in English with the main window loaded (the panels live in its client
// area) and the info and teams subsystems registered.
class InfoPanelTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
    info::init();
  }

  // One column of a query's rows, as text.
  static QStringList column(const QString& sql, const QString& name) {
    QStringList out;
    db::Recordset rs;
    if (!rs.open(sql)) return {"<read failed>"};
    for (; !rs.eof(); rs.moveNext()) out << rs.field(name).toString();
    return out;
  }
};
