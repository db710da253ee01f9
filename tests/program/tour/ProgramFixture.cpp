/*
 * Prepares the database and the settings file of a program folder, starts the real program on them
 * and takes it down again afterwards. What smallBoardAndRemote() writes has to be in place before
 * startIn(), which selects the language and starts the program. The database is closed again
 * before that start. Two free helpers serve the checks: one reads the language texts into a table,
 * the other finds the board window of a kind.
 */
#include "ProgramFixture.h"

#include <QCoreApplication>

#include "adscreen/frmBoardAd.h"
#include "boards/windows/frmBoard.h"
#include "chromakey/frmBoardCK.h"
#include "foundation/Subsystem.h"
#include "foundation/frmSplash.h"
#include "foundation/modINI.h"
#include "foundation/modStartup.h"
#include "match/MDIMain.h"
#include "tour/ProgramTour.h"

// The codes double as column names of TBL_LANG, so each one needs its column there.
const QStringList kLanguages = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"};

void ProgramTest::startIn(const QString& lang) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  // Without quotes lang is a column name: with "DE" each row copies its own DE text into DATA.
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA=" + lang));
  db::close();
  modStartup::setEndHandler([](int) {});
  ASSERT_TRUE(tour::startProgram());
}

void ProgramTest::smallBoardAndRemote(const QString& pin, const QString& showDelayMs, const QRect& board) {
  ASSERT_TRUE(db::open(path("kx6.db")));
  for (const auto& [handle, value] : {std::pair{"REMOTE_PORT", 0}, std::pair{"KX_LEFT", board.x()}, std::pair{"KX_TOP", board.y()},
                                      std::pair{"KX_WIDTH", board.width()}, std::pair{"KX_HEIGHT", board.height()}})
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE TBL_SETTINGS SET DATA='%1' WHERE HANDLE='%2'").arg(value).arg(handle)));
  db::close();
  const QString ini = path("kx_open.ini");
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD", "RemoteOnOff", "0"));
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD", "Password", pin));
  ASSERT_TRUE(modINI::WriteINI(ini, "BOARD", "TimerBeforeShow", showDelayMs));
}

void ProgramTest::TearDown() {
  MDIMain::unload();
  frmSplash::unload();
  // Deletions the unloads may have queued run now, before the base fixture and the subsystems are
  // torn down.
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
      // A handle met twice keeps the texts of its later row.
      QHash<QString, QString>& row = out[rs.field("HANDLE").toString()];
      for (const QString& l : kLanguages) row[l] = rs.field(l).toString().trimmed();
      rs.moveNext();
    }
  }
  rs.close();
  db::close();
  return out;
}

BoardWindow* kindBoard(int kind) {
  switch (kind) {
    case 1: return frmBoardAd::isLoaded() ? &frmBoardAd::get() : nullptr;
    case 2: return frmBoardCK::isLoaded() ? &frmBoardCK::get() : nullptr;
    // Any kind other than 1 and 2 ends here, not just 0.
    default: return frmBoard::isLoaded() ? &frmBoard::get() : nullptr;
  }
}
