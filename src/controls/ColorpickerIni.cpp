#include "controls/ColorpickerIni.h"

#include <QFile>
#include <cmath>

#include "foundation/UnicodeFile.h"
#include "foundation/modINI.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

namespace ColorpickerIni {

QString path() { return platform::programPath("Colorpicker.ini"); }

namespace {

// The digit before the closing quote of a record such as "objOption3".
std::optional<int> digitBeforeLast(const QString& line) {
  if (line.size() < 2) return std::nullopt;
  const QChar c = line[line.size() - 2];
  if (c < u'0' || c > u'9') return std::nullopt;
  return c.digitValue();
}

}  // namespace

ReadResult read(const QString& file) {
  ReadResult r;
  QFile f(file);
  if (!platform::openRegularFile(f)) {
    r.status = ReadResult::Missing;
    return r;
  }
  QStringList lines = QString::fromLocal8Bit(f.readAll()).split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's CR LF
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);

  auto pastEnd = [&r] {
    r.status = ReadResult::Damaged;
    r.errorNumber = 62;
    r.errorText = "Input past end of file";
    return r;
  };
  if (lines.isEmpty()) return pastEnd();
  bool isNumber = false;
  const double value = lines[0].trimmed().toDouble(&isNumber);
  if (isNumber) r.settings.oldColor = qint64(std::llround(value));
  if (lines.size() < 3) return pastEnd();
  const int n = digitBeforeLast(lines[2]).value_or(0);
  for (int i = 0; i < n; ++i) {
    if (3 + i >= lines.size()) return pastEnd();
    r.settings.paths << lines[3 + i].mid(1, qMax<qsizetype>(0, lines[3 + i].size() - 2));  // without quotes
  }
  r.settings.mode = digitBeforeLast(lines[1]).value_or(0);
  return r;
}

bool write(const QString& file, qint64 newColor, int mode, const QStringList& paths, QString* error) {
  QByteArray out = QByteArray::number(newColor) + "\r\n";
  out += "\"objOption" + QByteArray::number(mode) + "\"\r\n";
  if (!paths.isEmpty() && !paths.first().isEmpty()) {
    out += "\"NumberOfPaths" + QByteArray::number(paths.size()) + "\"\r\n";
    for (const QString& p : paths) out += "\"" + p.toLocal8Bit() + "\"\r\n";
  } else {
    out += "\"NumberOfPaths0\"\r\n";
  }
  // The settings' one replace: the old file stays whole until the new one is on the disk, and a
  // link in its place is replaced, never written through.
  if (!UnicodeFile::WriteBytesToFile(file, out)) {
    if (error) *error = file + QStringLiteral(": ") + Err::description();
    return false;
  }
  // From now on a missing file is a lost one, not the first use.
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("COLOR_PICKER"), QStringLiteral("Written"), QStringLiteral("1"));
  return true;
}

bool WrittenBefore() {
  return modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("COLOR_PICKER"), QStringLiteral("Written")) ==
         QLatin1String("1");
}

}  // namespace ColorpickerIni
