#include "foundation/modFonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QWidget>

#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/Mirror.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

namespace modFonts {

namespace {

// Names the panels and pages use for faces we ship under other names.
const struct { const char* name; const char* shipped; } kSubstitutes[] = {
    {"DS-Digital", "DSEG7 Classic"},
    {"Tahoma", "DejaVu Sans"},
    {"Agency FB", "DejaVu Sans Condensed"},
};

void applyFont(QWidget* window, int controlSize) {
  if (!window) return;
  QFont own = window->font();
  if (!modMain::FontName.isEmpty()) own.setFamily(modMain::FontName);
  if (modMain::FontSize > 0) own.setPointSize(modMain::FontSize);
  window->setFont(own);
  const auto controls = window->findChildren<QWidget*>();
  for (QWidget* c : controls) {
    if (c->objectName() == QLatin1String("NO")) continue;
    QFont f = c->font();
    if (IsDisplayFont(f.family())) continue;
    if (!modMain::FontName.isEmpty()) f.setFamily(modMain::FontName);
    if (controlSize > 0) f.setPointSize(controlSize);
    c->setFont(f);
  }
}

// fontconfig opens every file of the folder (and of its folders) to learn what it holds, whatever
// its configuration rejects: a FIFO there would hold that scan, and the start with it, for ever
// (it waits for a writer). When the folder holds something that is no file, fontconfig is given a
// folder of this run instead, of links to the folder's files only, beside a copy of the shipped
// configuration (which names its fonts' folder beside itself); otherwise the shipped one as it is.
QString fontconfigFile(const QString& shipped, const QDir& folder) {
  QStringList files;
  bool noFile = false;
  QDirIterator entries(folder.absolutePath(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QString entry = entries.next();
    if (QFileInfo(entry).isDir()) continue;
    if (platform::isRegularFile(entry)) files << entry;
    else noFile = true;
  }
  if (!noFile) return shipped;
  static QTemporaryDir run(QDir::tempPath() + QStringLiteral("/kx-fonts-XXXXXX"));
  const QString conf = run.filePath(QStringLiteral("fonts.conf"));
  QDir(run.filePath(QStringLiteral("font"))).removeRecursively();
  QFile::remove(conf);
  if (!run.isValid() || !QFile::copy(shipped, conf)) return shipped;
  for (const QString& file : files) {
    const QString link = run.filePath(QStringLiteral("font/") + folder.relativeFilePath(file));
    QDir().mkpath(QFileInfo(link).path());
    QFile::link(file, link);
  }
  return conf;
}

}  // namespace

bool IsDisplayFont(const QString& family) {
  static const QStringList display = {"DS-Digital", "Agency FB", "Axis", "Black Forest", "GROTESKIA"};
  return display.contains(family, Qt::CaseSensitive);
}

int LoadFonts() {
  int added = 0;
  const QDir folder(platform::programPath(QStringLiteral("kx_common/font")));
  const auto files = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& file : files)
    if (platform::isRegularFile(file.absoluteFilePath()) && QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0)
      ++added;
  for (const auto& s : kSubstitutes) QFont::insertSubstitution(s.name, s.shipped);
  // Chromium and libmpv look fonts up through fontconfig, not through Qt: this file adds the
  // folder and the same substitutes for the board pages. Set before the first web view starts
  // its processes and before the media window's player loads.
  const QString conf = platform::programPath(QStringLiteral("kx_common/fonts.conf"));
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && QFile::exists(conf)) qputenv("FONTCONFIG_FILE", QFile::encodeName(fontconfigFile(conf, folder)));
  return added;
}

void ApplyFormFont(QWidget* window) { applyFont(window, modMain::FontSize); }

void ApplyFormFontSmall(QWidget* window) { applyFont(window, modMain::FontSize - 2); }

int RightEdge(const QWidget* control, int offset) {
  if (!control) {
    Err::raise(Err::ObjectNotSet);
    return 0;
  }
  // Where the code placed it, also while the panels stand mirrored right to left.
  const long long sum = static_cast<long long>(platform::logicalX(control)) + control->width() + offset;
  if (sum < -32768 || sum > 32767) {
    Err::raise(Err::Overflow);
    return 0;
  }
  return static_cast<int>(sum);
}

}  // namespace modFonts
