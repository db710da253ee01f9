#include "foundation/modStartup.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include "foundation/Notice.h"
#include "foundation/frmSplash.h"
#include "foundation/UnicodeFile.h"
#include "foundation/ProgramLanguage.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

namespace modStartup {

namespace {
std::unique_ptr<QLockFile> g_lock;
QLockFile::LockError g_lockError = QLockFile::NoError;
std::function<void(int)> g_end;
bool g_started = false;
bool g_endRequested = false;
bool g_lockElsewhere = false;  // the program folder could not hold the lock

QString LangMessage_(const char* key, const char* english, const QString& at = QString(), const QString& dollar = QString()) {
  return modDatabase::LangMessage(key, QString::fromUtf8(english), at, dollar);
}

void fatal(const QString& text) {
  Dialogs::msgBox(text, Dialogs::vbCritical | Dialogs::vbOKOnly, modDatabase::LangMessage("Title_Fatal_Error", "/* Fatal Error */"));
}

// Runs tell (a refusal from before the start proper) in the program's language: the database is
// opened for the texts only and closed again. Another copy may hold it open; reading beside it is
// safe, and without a readable database the texts stay English.
void inProgramLanguage(const std::function<void()>& tell) {
  const QString path = platform::programPath(QStringLiteral("kx6.db"));
  const bool opened = !db::isOpen() && QFileInfo(path).size() > 0 && db::open(path);
  if (opened) modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
  tell();
  if (opened) db::close();
}

QString kexoraTitle() { return modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")); }

// How long another program's hold on kx6.db is waited for at the start before the program runs
// on the database as shipped: a backup or a database tool lets go within seconds.
constexpr qint64 kLockWaitMs = 10000;

// The single-copy lock of a program folder that cannot hold one (read-only for this user, or its
// disk full): kept in the system's temporary folder under a name of the program folder's own, so
// a second copy on the same folder is still refused.
QString lockElsewhere() {
  const QByteArray folder = QFile::encodeName(QFileInfo(platform::programFolder()).absoluteFilePath());
  return QDir::tempPath() + QStringLiteral("/kx6-") +
         QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16)) +
         QStringLiteral(".lock");
}

// Opens kx6.db; while another program holds it, waits and tries again (the end signal is heard
// meanwhile). False when it could not be opened: Err says why.
bool openWaitingForLock(const QString& path) {
  QElapsedTimer waited;
  waited.start();
  bool told = false;
  while (!db::open(path)) {
    if (Err::number() != Err::DatabaseLocked || waited.elapsed() >= kLockWaitMs || g_endRequested) return false;
    if (!told) qWarning("kx6.db is in use by another program: waiting for it");
    told = true;
    // Nothing of the program is loaded yet: only the end signal can come in.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(100);
  }
  return true;
}

// The database: kx6.db, waited for while another program holds it. Tables it cannot give whole
// (damaged, cut short, missing, a column missing) are read from the database as shipped for this
// run; a file that cannot be opened at all (damaged, no database, held by another program too
// long) is replaced by the shipped database for this run. Each is told in plain words with what
// to do, without a box. False only when no database could be had at all.
bool openDatabase(const QString& path) {
  const QString shipped = platform::programPath(QStringLiteral("kx_common/shipped/kx6.db"));
  QString whole;  // why kx6.db could not be opened at all
  // An empty file would open as an empty database: it is none.
  const bool empty = QFileInfo(path).size() == 0;
  if (empty || !openWaitingForLock(path)) {
    const int why = empty ? Err::DatabaseDamaged : Err::number();
    if (g_endRequested || !db::openInMemory(path)) return false;
    whole = why == Err::DatabaseLocked
                ? LangMessage_("Msg_Database_Held_At_Start",
                               "The database @ is in use by another program, which did not let it go within $ seconds.",
                               path, QString::number(kLockWaitMs / 1000))
                : LangMessage_("Msg_Database_Unreadable",
                               "The database @ cannot be read: the file is damaged or is not a database.", path);
  }
  const QStringList standIns = db::StandInFromShipped(shipped);
  modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
  const QString keep = LangMessage_(
      "Msg_Database_Restore",
      "Put a backup copy of @ in its place while the program is not running, or, without one, the database as "
      "shipped ($), and start the program again.",
      path, shipped);
  if (!whole.isEmpty()) {
    const QString runs =
        standIns.isEmpty()
            ? LangMessage_("Msg_Database_No_Shipped",
                           "The database as shipped (@) cannot be read either: the program runs without captions, "
                           "designs or settings of its own, and keeps none of them.",
                           shipped)
            : LangMessage_("Msg_Database_Runs_Shipped",
                           "The program runs on the database as shipped: the settings, board designs, team database "
                           "and texts are the shipped ones, and no change to them is kept.");
    Notice::tell(whole + ' ' + runs + QStringLiteral("\n\n") + keep, kexoraTitle());
  } else if (!standIns.isEmpty()) {
    Notice::tell(LangMessage_("Msg_Database_Damaged_Tables",
                              "The database @ is damaged: these of its tables cannot be read whole, and the program "
                              "uses them as shipped, keeping no change to them:",
                              path) +
                     QLatin1Char('\n') + standIns.join(QStringLiteral(", ")) + QStringLiteral("\n\n") + keep,
                 kexoraTitle());
  }
  return true;
}

void SetAsideUnreadableSettings() {
  // The message in the program's language.
  const auto lang = [](const char* key, const QString& english, const QString& value) {
    modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
    return modDatabase::LangMessage(key, english, value);
  };
  // Told without a box to answer: the boards, the main window and the remote control come up
  // all the same (after an unattended restart nobody may be there to answer), and the notice
  // shows over the main window once it is up.
  QStringList leftOut;
  modINI::SetAsideUnreadableTold(modINI::OpenIniPath(), lang, &leftOut);
  modINI::SetAsideUnreadableTold(modINI::PenaltyIniPath(), lang);
  // The PIN lost with a damaged line: the remote control lets nobody in until a PIN is set, and
  // the operator learns why the phone is refused. (A file set aside whole takes the remote
  // control's switch with it: the server stays off.)
  const bool pinLost = std::any_of(leftOut.cbegin(), leftOut.cend(), [](const QString& key) {
    return key.compare(QStringLiteral("[BOARD] Password"), Qt::CaseInsensitive) == 0;
  });
  modMain::RemotePinUnread = pinLost;
  if (pinLost)
    Notice::tell(lang("Msg_Remote_Pin_Unread",
                      QStringLiteral("The remote control's PIN could not be read from the settings file. The remote "
                                     "control stays locked, no phone is let in, until a PIN is set in the remote "
                                     "settings."),
                      QString()),
                 lang("Title_Kexora", QStringLiteral("/* kexora \u00A9 */"), QString()));
}

}  // namespace

ProgramFolderFault FindProgramFolderFault() {
  const QFileInfo folder(platform::programFolder());
  if (!folder.exists()) return ProgramFolderFault::Missing;
  if (!folder.isDir()) return ProgramFolderFault::NotAFolder;
  // The lock is a plain file of its own. Anything else in its place is read by the lock as a
  // lock another copy holds (a folder, a link), waited on (a FIFO) or read without end (a
  // device): none is a second copy.
  if (platform::noPlainFileAt(platform::programPath(QStringLiteral("kx6.lock")))) return ProgramFolderFault::LockNotAFile;
  return ProgramFolderFault::None;
}

bool AcquireSingleCopy() {
  if (g_lock) return true;
  if (FindProgramFolderFault() != ProgramFolderFault::None) {
    g_lockError = QLockFile::UnknownError;
    return false;
  }
  auto lock = std::make_unique<QLockFile>(platform::programPath(QStringLiteral("kx6.lock")));
  lock->setStaleLockTime(0);  // a lock left by a copy that died is taken over (its process is gone)
  if (!lock->tryLock(0)) {
    g_lockError = lock->error();
    // A lock whose copy is gone (killed) that cannot be taken over here (a full disk has no room
    // for the new one) is no second copy.
    qint64 pid = 0;
    QString host, app;
    const bool stale = lock->getLockInfo(&pid, &host, &app) && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    if (g_lockError == QLockFile::LockFailedError && !stale) return false;
    // The folder cannot hold the lock (read-only, its disk full): it is kept elsewhere.
    lock = std::make_unique<QLockFile>(lockElsewhere());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
      g_lockError = lock->error();
      return false;
    }
    g_lockElsewhere = true;
  }
  g_lockError = QLockFile::NoError;
  g_lock = std::move(lock);
  return true;
}

void ReleaseSingleCopy() {
  g_lock.reset();
  g_lockElsewhere = false;
}

bool CompactDB() {
  const QString path = platform::programPath(QStringLiteral("kx6.db"));
  if (QFileInfo(path).size() <= kCompactAbove) return true;
  return db::compactDatabase(path, platform::programPath(QStringLiteral("kx5Temp.db")));
}

StartResult Main() {
  // 1. Single copy, unless [BOARD] NoPrevInstance allows more.
  // A program folder that is none, or holds something else than a lock file in the lock's place,
  // is said to be that: it is no second copy, and nothing of the program could work there.
  const ProgramFolderFault fault = FindProgramFolderFault();
  if (fault == ProgramFolderFault::Missing || fault == ProgramFolderFault::NotAFolder) {
    fatal(fault == ProgramFolderFault::Missing
              ? modDatabase::LangMessage("Msg_Folder_Missing",
                                         "The program folder @ does not exist. Start the program from its folder, or "
                                         "let KEXORA_HOME name that folder.",
                                         platform::programFolder())
              : modDatabase::LangMessage("Msg_Folder_Not_A_Folder",
                                         "The program folder @ is not a folder. Start the program from its folder, or "
                                         "let KEXORA_HOME name that folder.",
                                         platform::programFolder()));
    return StartResult::NoProgramFolder;
  }
  const double allowMore = vb::Val(modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("NoPrevInstance")));
  if (!AcquireSingleCopy() && allowMore < 1) {
    if (fault == ProgramFolderFault::LockNotAFile) {
      inProgramLanguage([] {
        fatal(modDatabase::LangMessage("Msg_Lock_Not_A_File",
                                       "The program folder holds @, which is not a file (a folder, a link or a "
                                       "special file). The program keeps its lock there. Remove it and start the "
                                       "program again.",
                                       platform::programPath(QStringLiteral("kx6.lock"))));
      });
      return StartResult::NoProgramFolder;
    }
    inProgramLanguage([] {
      Dialogs::msgBox(modDatabase::LangMessage("Msg_Already_Running", "Application already running!"),
                      Dialogs::vbCritical | Dialogs::vbOKOnly,
                      modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
    });
    return StartResult::AlreadyRunning;
  }

  // 2. and 3. The database: compacted when large, then opened for the whole run.
  const QString path = platform::programPath(QStringLiteral("kx6.db"));
  if (!QFileInfo(path).isFile()) {
    fatal(QStringLiteral("The database kx6.db is missing from ") + platform::programFolder() + '.');
    return StartResult::NoDatabase;
  }
  // A failed compaction leaves the original untouched; the program runs on it uncompacted.
  CompactDB();
  if (!openDatabase(path)) return g_endRequested ? StartResult::Ended : StartResult::NoDatabase;

  // A program folder that cannot be written (read-only for this user, its disk full) still runs
  // the match; the operator learns that nothing of it is kept.
  if (g_lockElsewhere) {
    modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
    Notice::tell(UnicodeFile::DiskFull(platform::programFolder())
                     ? LangMessage_("Msg_Disk_Full_Runs",
                                    "The disk of the program folder @ is full. The program runs, but the match, its "
                                    "settings and its lists cannot be kept until there is room on that disk again.",
                                    platform::programFolder())
                     : LangMessage_("Msg_Folder_Not_Writable_Runs",
                                    "The program folder @ cannot be written. The program runs, but the match, its "
                                    "settings and its lists cannot be kept. Give the program write access to that "
                                    "folder and start it again.",
                                    platform::programFolder()),
                 kexoraTitle());
  }

  // A settings file that cannot be one (far too large: reading it would keep the start busy for
  // minutes; no text at all) is set aside, kept as it was, and the program starts on defaults.
  // One with a value it cannot read, or a damaged line, loses that, not the file: the rest is read.
  SetAsideUnreadableSettings();

  // 4. and 5. Settings, RequestBusy and CurrentPeriod.
  modSettings::LoadSettings();
  // The panels lay out in the direction of the operator's language from their first showing.
  ProgramLanguage::Apply();

  // A database that cannot be written still runs the match, but the operator learns at once, in
  // the program's language, that no change to what it stores will be kept.
  if (!db::writable()) {
    Notice::tell(modDatabase::LangMessage("Msg_Database_Read_Only",
                                          "The database @ cannot be written: the file or its folder is read-only "
                                          "for this user. The program runs, but no change to the player lists, "
                                          "the team database, the referees, the designs, the language texts or "
                                          "the settings can be kept: such a change is refused and the panel shows "
                                          "the stored value again. Give the program write access to the file and "
                                          "start it again.",
                                          path),
                 kexoraTitle());
  }

  // 6. The splash carries on from its timer.
  frmSplash::get();
  if (g_endRequested) {  // asked while the splash let messages run
    frmSplash::unload();
    return StartResult::Ended;
  }
  g_started = true;
  return StartResult::Started;
}

bool Started() { return g_started; }

void EndDuringStart() {
  g_endRequested = true;
  // Every running event loop returns, a message box's too.
  QCoreApplication::exit(1);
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
