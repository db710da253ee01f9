#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Colorpicker.ini, the colour picker's own settings in the program folder. Despite its name
// it is no INI file: 8-bit text, one record per CR LF line, numbers bare, texts in quotes:
//   255                  the new colour at the last close (the next opening's old colour)
//   "objOption0"         the mode digit
//   "NumberOfPaths2"     the count of picture paths, then one quoted path per line
namespace ColorpickerIni {

QString path();

struct Settings {
  std::optional<qint64> oldColor;  // when line 1 reads as a number
  int mode = 0;
  QStringList paths;
};

struct ReadResult {
  enum Status { Ok, Missing, Damaged } status = Ok;
  Settings settings;      // what was read; on Damaged what was read before the fault
  int errorNumber = 0;    // on Damaged
  QString errorText;
};

ReadResult read(const QString& file);
// Writes the file whole (one atomic replace, a link in its place replaced, never written
// through); false with the file and the reason in error when it cannot be written. A written
// file is noted in kx_open.ini ([COLOR_PICKER] Written=1).
bool write(const QString& file, qint64 newColor, int mode, const QStringList& paths, QString* error = nullptr);
// Whether the picker has written its file in this program folder before: only then is a
// missing file a lost one.
bool WrittenBefore();

}  // namespace ColorpickerIni
