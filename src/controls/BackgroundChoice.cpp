/*
 * Turns three radio buttons and a path into one background string, and hands a file that exists to
 * the media preview.
 */
#include "controls/BackgroundChoice.h"

#include "foundation/clsIniFile.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "platform/FlatRadioButton.h"
#include "platform/ProgramFolder.h"

namespace BackgroundChoice {

QString Chosen(const FlatRadioButton* scoreboard, const FlatRadioButton* file, const FlatRadioButton* black,
               const QString& path) {
  QString chosen;
  // The tests run in turn and a later one overrides an earlier: black beats file, file beats
  // scoreboard, and with none on the result stays empty.
  if (scoreboard->Value())
    chosen = modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE='KX_BACK_VIDEO'"));
  if (file->Value()) chosen = path;
  if (black->Value()) chosen.clear();
  return chosen;
}

void Preview(const QString& path) {
  if (!clsIniFile::FileExists(path, false)) return;
  const int type = modText::GetMediaType(path, QString());
  subsystem::get<IMedia>().PreviewMedia(path, type < 2 ? 0 : modMain::ImagePlayDuration, type);
}

QString BacksFolder() { return platform::programPath(QStringLiteral("kx_common/images/backs")); }

// The literal prefixes only the first ending and each comma brings the next prefix, so "jpg,png"
// becomes "*.jpg;*.png".
QString Pattern(const QString& list) { return QStringLiteral("*.") + QString(list).replace(',', QStringLiteral(";*.")); }

}  // namespace BackgroundChoice
