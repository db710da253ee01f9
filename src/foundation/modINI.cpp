#include "foundation/modINI.h"

#include "foundation/clsIniFile.h"
#include "platform/ProgramFolder.h"

namespace modINI {

QString ReadINI(const QString& file, const QString& section, const QString& key) {
  clsIniFile ini;
  ini.InitFile(file, clsIniFile::Codepage1200);
  ini.setCompareMethod(1);
  return ini.ReadParam(section, key, "");
}

bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value) {
  clsIniFile ini;
  ini.InitFile(file, clsIniFile::Codepage1200);
  ini.setCompareMethod(1);
  ini.WriteParam(section, key, value);
  // Nothing to write (the value was stored already) counts as success.
  return !ini.changed() || ini.Flush();
}

bool WriteTextFile(const QString& file, const QString& contents) {
  return clsIniFile::WriteDataToFile(file, contents, true, false);
}

clsIniFile& SharedIniFile() {
  static clsIniFile shared;
  return shared;
}

QString OpenIniPath() { return platform::programPath("kx_open.ini"); }
QString PenaltyIniPath() { return platform::programPath("kx_penalty.ini"); }

}  // namespace modINI
