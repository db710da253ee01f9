#pragma once
#include <QCoreApplication>

#include "match/MatchSubsystem.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "info/InfoSubsystem.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "support/ProgramFolderFixture.h"
#include "teams/TeamsSubsystem.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder in English with the main window loaded (the panels live in its client
// area) and the info and teams subsystems registered.
class InfoPanelTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    modSettings::LoadSettings();
    modMain::LangCode = "EN";
    modMain::ChronoRunning = 0;
    subsystem::forgetAll();
    match::init();
    MDIMain* main = MDIMain::get();
    main->LoadFormDefaults();
    main->resize(1280, 720);
    main->show();
    teams::init();
    info::init();
  }
  void TearDown() override {
    unloadPanels();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    subsystem::forgetAll();
    db::close();
    ProgramFolderTest::TearDown();
  }
  virtual void unloadPanels() {}

  // One column of a query's rows, as text.
  static QStringList column(const QString& sql, const QString& name) {
    QStringList out;
    db::Recordset rs;
    if (!rs.open(sql)) return {"<read failed>"};
    for (; !rs.eof(); rs.moveNext()) out << rs.field(name).toString();
    return out;
  }
};
