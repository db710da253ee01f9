// The player opens no database: nothing of the database layer is in its binary, and the binary
// asks for none of the database libraries when it starts.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/ProgramFolderFixture.h"

namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(PlayerLinkTest, TheBinaryHoldsAndNeedsNoDatabaseLayer) {
  const QString exe = builtProgramFolder() + "/Kexora6Player";
  ASSERT_TRUE(QFile::exists(exe)) << exe.toStdString();
  const QString needed = run("readelf", {"-d", "-W", exe});
  ASSERT_TRUE(needed.contains("libQt6Widgets")) << "readelf gave no dynamic section";
  for (const char* lib : {"libQt6Sql", "libsqlite3"}) EXPECT_FALSE(needed.contains(lib)) << lib;
  const QString symbols = run("nm", {"-C", "--defined-only", exe});
  ASSERT_TRUE(symbols.contains("player::modCore::"));
  for (const char* part : {"db::open(", "db::Recordset::", "modDatabase::"}) EXPECT_FALSE(symbols.contains(part)) << part;
}

}  // namespace
