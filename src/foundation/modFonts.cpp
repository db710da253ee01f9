#include "foundation/modFonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QWidget>

#include "foundation/modMain.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"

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
    if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0) ++added;
  for (const auto& s : kSubstitutes) QFont::insertSubstitution(s.name, s.shipped);
  // Chromium looks fonts up through fontconfig, not through Qt: this file adds the folder and
  // the same substitutes for the board pages. Set before the first web view starts its processes.
  const QString conf = platform::programPath(QStringLiteral("kx_common/fonts.conf"));
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && QFile::exists(conf)) qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
  return added;
}

void ApplyFormFont(QWidget* window) { applyFont(window, modMain::FontSize); }

void ApplyFormFontSmall(QWidget* window) { applyFont(window, modMain::FontSize - 2); }

int RightEdge(const QWidget* control, int offset) {
  if (!control) {
    Err::raise(Err::ObjectNotSet);
    return 0;
  }
  const long long sum = static_cast<long long>(control->x()) + control->width() + offset;
  if (sum < -32768 || sum > 32767) {
    Err::raise(Err::Overflow);
    return 0;
  }
  return static_cast<int>(sum);
}

}  // namespace modFonts
