#include "foundation/modStartup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

#include "foundation/frmSplash.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"

namespace modStartup {

namespace {
std::unique_ptr<QLockFile> g_lock;
std::function<void(int)> g_end;

void fatal(const QString& text) {
  Dialogs::msgBox(text, Dialogs::vbCritical | Dialogs::vbOKOnly, QStringLiteral("/* Fatal Error */"));
}
}  // namespace

bool AcquireSingleCopy() {
  if (g_lock) return true;
  auto lock = std::make_unique<QLockFile>(platform::programPath(QStringLiteral("kx6.lock")));
  lock->setStaleLockTime(0);  // a lock left by a copy that died is taken over (its process is gone)
  if (!lock->tryLock(0)) return false;
  g_lock = std::move(lock);
  return true;
}

void ReleaseSingleCopy() { g_lock.reset(); }

bool CompactDB() {
  const QString path = platform::programPath(QStringLiteral("kx6.db"));
  if (QFileInfo(path).size() <= kCompactAbove) return true;
  return db::compactDatabase(path, platform::programPath(QStringLiteral("kx5Temp.db")));
}

StartResult Main() {
  // A settings file far too large to be one would keep the start busy for minutes: it is set
  // aside and the program starts on defaults.
  const QString ini = modINI::OpenIniPath();
  QString aside;
  if (modINI::SetAsideTooLarge(ini, &aside)) {
    Dialogs::msgBox(QStringLiteral("The settings file ") + ini + QStringLiteral(" is too large to be a settings file. ") +
                        (aside.isEmpty() ? QStringLiteral("It is left unread and unchanged.")
                                         : QStringLiteral("It was set aside as ") + aside + QLatin1Char('.')) +
                        QStringLiteral(" The program starts on default settings."),
                    Dialogs::vbExclamation | Dialogs::vbOKOnly, QStringLiteral("/* kexora \u00A9 */"));
  }

  // 1. Single copy, unless [BOARD] NoPrevInstance allows more.
  const double allowMore = vb::Val(modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("NoPrevInstance")));
  if (!AcquireSingleCopy() && allowMore < 1) {
    if (!QFileInfo(platform::programFolder()).isWritable()) {
      // Not another copy: the lock cannot even be made here.
      fatal(QStringLiteral("The program folder ") + platform::programFolder() +
            QStringLiteral(" cannot be written. The program needs write access to it to keep the match and its settings."));
      return StartResult::AlreadyRunning;
    }
    Dialogs::msgBox(QStringLiteral("Application already running!"), Dialogs::vbCritical | Dialogs::vbOKOnly,
                    QStringLiteral("/* kexora \u00A9 */"));
    return StartResult::AlreadyRunning;
  }

  // 2. and 3. The database: compacted when large, then opened for the whole run.
  const QString path = platform::programPath(QStringLiteral("kx6.db"));
  if (!QFileInfo(path).isFile()) {
    fatal(QStringLiteral("The database kx6.db is missing from ") + platform::programFolder() + '.');
    return StartResult::NoDatabase;
  }
  // An empty file would open as an empty database: blank captions and a black board.
  if (QFileInfo(path).size() == 0) {
    fatal(QStringLiteral("The database kx6.db cannot be opened: the file is empty, it is not a database."));
    return StartResult::NoDatabase;
  }
  // A failed compaction leaves the original untouched; the program runs on it uncompacted.
  CompactDB();
  if (!db::open(path)) {
    fatal(QStringLiteral("The database kx6.db cannot be opened: ") + Err::description());
    return StartResult::NoDatabase;
  }

  // 4. and 5. Settings, RequestBusy and CurrentPeriod.
  modSettings::LoadSettings();

  // 6. The splash carries on from its timer.
  frmSplash::get();
  return StartResult::Started;
}

void EndProgram(int code) {
  if (g_end) {
    g_end(code);
    return;
  }
  QCoreApplication::exit(code);
}

void setEndHandler(std::function<void(int)> handler) { g_end = std::move(handler); }

}  // namespace modStartup
