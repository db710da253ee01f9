#include "ProgramFixture.h"

#include <QCoreApplication>

#include "foundation/Subsystem.h"
#include "foundation/frmSplash.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "tour/ProgramTour.h"

const QStringList kLanguages = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"};

void ProgramTest::startIn(const QString& lang) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
  db::close();
  modStartup::setEndHandler([](int) {});
  ASSERT_TRUE(tour::startProgram());
}

void ProgramTest::TearDown() {
  MDIMain::unload();
  frmSplash::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ProgramFolderTest::TearDown();
  subsystem::forgetAll();
  modStartup::ReleaseSingleCopy();
  modStartup::setEndHandler(nullptr);
  db::close();
}

QHash<QString, QHash<QString, QString>> languageTable(const QString& database) {
  QHash<QString, QHash<QString, QString>> out;
  if (!db::open(database)) return out;
  db::Recordset rs;
  if (rs.open("SELECT * FROM TBL_LANG")) {
    while (!rs.eof()) {
      QHash<QString, QString>& row = out[rs.field("HANDLE").toString()];
      for (const QString& l : kLanguages) row[l] = rs.field(l).toString().trimmed();
      rs.moveNext();
    }
  }
  rs.close();
  db::close();
  return out;
}
