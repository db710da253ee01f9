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
bool g_held = false;           // kx6.db was held by another program: the shipped one stands in

QString LangMessage_(const char* key, const char* english, const QString& at = QString(), const QString& dollar = QString()) {
  return modDatabase::LangMessage(key, QString::fromUtf8(english), at, dollar);
}

QString databasePath() { return platform::programPath(QStringLiteral("kx6.db")); }
QString shippedDatabasePath() { return platform::programPath(QStringLiteral("kx_common/shipped/kx6.db")); }

// A start that cannot go on ends by itself, its reason on the error output, with a status other
// than 0 (main returns it); no box waits for anybody.
void endsBecause(const QString& text) {
  Notice::startCannotGoOn(text, modDatabase::LangMessage("Title_Fatal_Error", "/* Fatal Error */"));
}

// Runs tell (a refusal from before the start proper) in the program's language: the database is
// opened for the texts only and closed again. Another copy may hold it open; reading beside it is
// safe, and without a readable database the texts stay English.
void inProgramLanguage(const std::function<void()>& tell) {
  const QString path = databasePath();
  const bool opened = !db::isOpen() && QFileInfo(path).size() > 0 && platform::isRegularFile(path) && db::open(path);
  if (opened) modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
  tell();
  if (opened) db::close();
}

QString kexoraTitle() { return modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")); }

// What the operator can do about a database that cannot be read: never said of one that is only
// held by another program, whose teams and designs are whole.
QString restoreAdvice(const QString& path) {
  return LangMessage_("Msg_Database_Restore",
                      "Put a backup copy of @ in its place while the program is not running, or, without one, the "
                      "database as shipped ($), and start the program again.",
                      path, shippedDatabasePath());
}

// A database that cannot be written still runs the match, but the operator learns at once, in
// the program's language, that no change to what it stores will be kept.
void tellReadOnly(const QString& path) {
  Notice::tell(modDatabase::LangMessage("Msg_Database_Read_Only",
                                        "The database @ cannot be written: the file or its folder is read-only for "
                                        "this user. The program runs, but no change to the player lists, the team "
                                        "database, the referees, the designs, the language texts or the settings can "
                                        "be kept: such a change is refused and the panel shows the stored value "
                                        "again. Give the program write access to the file and start it again.",
                                        path),
               kexoraTitle());
}

void tellDamagedTables(const QString& path, const QStringList& standIns) {
  Notice::tell(LangMessage_("Msg_Database_Damaged_Tables",
                            "The database @ is damaged: these of its tables cannot be read whole, and the program "
                            "uses them as shipped, keeping no change to them:",
                            path) +
                   QLatin1Char('\n') + standIns.join(QStringLiteral(", ")) + QStringLiteral("\n\n") + restoreAdvice(path),
               kexoraTitle());
}

// How long another program's hold on kx6.db is waited for at the start before the program runs
// on the database as shipped (and takes kx6.db as soon as it is free): a database tool or a
// backup mostly lets go within a moment, and the board must not wait for one that does not.
constexpr qint64 kLockWaitMs = 3000;

// The single-copy lock of a program folder that cannot hold one (read-only for this user, or its
// disk full, or something that is no file in the lock's place): kept in the system's temporary
// folder under a name of the program folder's own, so a second copy on the same folder is still
// refused.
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

// Why kx6.db could not be opened at all.
enum class WholeFault { None, Missing, NotAFile, Damaged, Held };

// What a start on the database as shipped says it found, and what the operator can do.
QString standInMessage(WholeFault fault, const QString& path, bool shippedRead) {
  const QString shipped = shippedDatabasePath();
  QString found;
  switch (fault) {
    case WholeFault::Missing:
      found = LangMessage_("Msg_Database_Missing", "The database @ is missing.", path);
      break;
    case WholeFault::NotAFile:
      found = LangMessage_("Msg_Database_Not_A_File",
                           "The database @ is not a file (a folder, a link to no file, or a special file such as a "
                           "FIFO or a device). It is left as it is, and not read.",
                           path);
      break;
    case WholeFault::Held:
      // The file is whole: nothing of it may be given up. It is taken as soon as it is free.
      return LangMessage_("Msg_Database_Held_At_Start",
                          "The database @ is in use by another program. Until that program lets it go, the program "
                          "runs on the database as shipped, and the remote control waits for the port the database "
                          "sets. As soon as the database is free, the program takes it, with its settings, designs, "
                          "teams and texts; a change to them made before then is not kept.",
                          path);
    default:
      found = LangMessage_("Msg_Database_Unreadable",
                           "The database @ cannot be read: the file is damaged or is not a database.", path);
      break;
  }
  const QString runs =
      !shippedRead ? LangMessage_("Msg_Database_No_Shipped",
                                  "The database as shipped (@) cannot be read either: the program runs without captions, "
                                  "designs or settings of its own, and keeps none of them.",
                                  shipped)
                   : LangMessage_("Msg_Database_Runs_Shipped",
                                  "The program runs on the database as shipped: the settings, board designs, team "
                                  "database and texts are the shipped ones, and no change to them is kept.");
  return found + ' ' + runs + QStringLiteral("\n\n") + restoreAdvice(path);
}

// The database: kx6.db, waited for a moment while another program holds it. Tables it cannot give
// whole (damaged, cut short, missing, a column missing) are read from the database as shipped for
// this run; a file that cannot be opened at all (missing, no file, damaged, no database, held by
// another program) is replaced by the shipped database for this run (for a held one, until it is
// free: TakeHeldDatabase). Each is told in plain words with what to do, without a box. False only
// when no database could be had at all.
bool openDatabase(const QString& path) {
  const QString shipped = shippedDatabasePath();
  WholeFault fault = WholeFault::None;
  // Only a file is opened: SQLite would wait on a FIFO for ever and read a device without end.
  // An empty file would open as an empty database: it is none.
  const QFileInfo file(path);
  if (!file.exists() && !file.isSymLink()) fault = WholeFault::Missing;
  else if (!platform::isRegularFile(path)) fault = WholeFault::NotAFile;
  else if (file.size() == 0) fault = WholeFault::Damaged;
  else if (!openWaitingForLock(path)) fault = Err::number() == Err::DatabaseLocked ? WholeFault::Held : WholeFault::Damaged;
  if (fault != WholeFault::None && (g_endRequested || !db::openInMemory(path))) return false;
  g_held = fault == WholeFault::Held;
  const QStringList standIns = db::StandInFromShipped(shipped);
  modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
  if (fault != WholeFault::None) {
    const QString told = standInMessage(fault, path, !standIns.isEmpty());
    Notice::tell(told, kexoraTitle());
  } else if (!standIns.isEmpty()) {
    tellDamagedTables(path, standIns);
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
  // the operator learns why the phone is refused. A file set aside whole ("*") takes the remote
  // control's switch with it (the server stays off, as its notice says) and its PIN too: switched
  // on again, the remote control lets nobody in with the built-in PIN, only with one set anew.
  // A [BOARD] that lost a line and holds no PIN may have lost it to a key damaged into another.
  const bool wholeFile = leftOut.contains(QStringLiteral("*"));
  const bool pinLost =
      !wholeFile &&
      (std::any_of(leftOut.cbegin(), leftOut.cend(),
                   [](const QString& key) { return key.compare(QStringLiteral("[BOARD] Password"), Qt::CaseInsensitive) == 0; }) ||
       (modINI::LostLinesOf(modINI::OpenIniPath(), QStringLiteral("BOARD")) &&
        !modINI::IniSection(modINI::OpenIniPath(), QStringLiteral("BOARD")).has(QStringLiteral("Password"))));
  modMain::RemotePinUnread = pinLost || wholeFile;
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
  // A folder this user may not enter or read holds nothing the program could read: its database,
  // its pages, its fonts.
  if (!folder.isReadable() || !folder.isExecutable()) return ProgramFolderFault::NoAccess;
  // The lock is a plain file of its own. Anything else in its place is read by the lock as a
  // lock another copy holds (a folder, a link), waited on (a FIFO) or read without end (a
  // device): none is a second copy.
  if (platform::noPlainFileAt(platform::programPath(QStringLiteral("kx6.lock")))) return ProgramFolderFault::LockNotAFile;
  return ProgramFolderFault::None;
}

bool AcquireSingleCopy() {
  if (g_lock) return true;
  const ProgramFolderFault fault = FindProgramFolderFault();
  if (fault != ProgramFolderFault::None && fault != ProgramFolderFault::LockNotAFile) {
    g_lockError = QLockFile::UnknownError;
    return false;
  }
  auto lock = std::make_unique<QLockFile>(platform::programPath(QStringLiteral("kx6.lock")));
  lock->setStaleLockTime(0);  // a lock left by a copy that died is taken over (its process is gone)
  // Something that is no file in the lock's place is never touched (QLockFile would wait on a
  // FIFO, read a device without end, take a folder or a link for another copy's lock): the lock
  // is kept elsewhere, as a read-only folder's is.
  if (fault == ProgramFolderFault::LockNotAFile || !lock->tryLock(0)) {
    g_lockError = fault == ProgramFolderFault::LockNotAFile ? QLockFile::UnknownError : lock->error();
    // A lock whose copy is gone (killed) that cannot be taken over here (a full disk has no room
    // for the new one) is no second copy.
    qint64 pid = 0;
    QString host, app;
    const bool stale = fault == ProgramFolderFault::None && lock->getLockInfo(&pid, &host, &app) && pid > 0 &&
                       ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    if (fault == ProgramFolderFault::None && g_lockError == QLockFile::LockFailedError && !stale) return false;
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
  // A program folder that is none cannot hold the program: the start ends and says why. It is no
  // second copy.
  const ProgramFolderFault fault = FindProgramFolderFault();
  if (fault == ProgramFolderFault::Missing || fault == ProgramFolderFault::NotAFolder || fault == ProgramFolderFault::NoAccess) {
    const QString folder = platform::programFolder();
    endsBecause(fault == ProgramFolderFault::Missing
                    ? modDatabase::LangMessage("Msg_Folder_Missing",
                                               "The program folder @ does not exist. Start the program from its "
                                               "folder, or let KEXORA_HOME name that folder.",
                                               folder)
                : fault == ProgramFolderFault::NotAFolder
                    ? modDatabase::LangMessage("Msg_Folder_Not_A_Folder",
                                               "The program folder @ is not a folder. Start the program from its "
                                               "folder, or let KEXORA_HOME name that folder.",
                                               folder)
                    : modDatabase::LangMessage("Msg_Folder_No_Access",
                                               "The program folder @ cannot be read by this user. Give the program "
                                               "read access to it, or let KEXORA_HOME name another folder.",
                                               folder));
    return StartResult::NoProgramFolder;
  }
  const double allowMore = vb::Val(modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("NoPrevInstance")));
  if (!AcquireSingleCopy() && allowMore < 1) {
    inProgramLanguage([] { endsBecause(modDatabase::LangMessage("Msg_Already_Running", "Application already running!")); });
    return StartResult::AlreadyRunning;
  }

  // 2. and 3. The database: compacted when large, then opened for the whole run.
  const QString path = databasePath();
  // A failed compaction leaves the original untouched; the program runs on it uncompacted.
  CompactDB();
  if (!openDatabase(path)) {
    if (g_endRequested) return StartResult::Ended;
    endsBecause(LangMessage_("Msg_No_Database_At_All",
                             "No database could be opened, not even one in memory for the database as shipped: the "
                             "system refused the memory or SQLite. Start the program again."));
    return StartResult::NoDatabase;
  }

  // A program folder that cannot be written (read-only for this user, its disk full) still runs
  // the match; the operator learns that nothing of it is kept.
  if (g_lockElsewhere) {
    modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
    const QString lock = platform::programPath(QStringLiteral("kx6.lock"));
    Notice::tell(FindProgramFolderFault() == ProgramFolderFault::LockNotAFile
                     ? LangMessage_("Msg_Lock_Not_A_File_Runs",
                                    "The program folder holds @, which is not a file (a folder, a link or a special "
                                    "file such as a FIFO) where the program keeps its lock. It is left as it is, and "
                                    "the program runs with its lock kept in $. Remove it while the program is not "
                                    "running.",
                                    lock, lockElsewhere())
                 : UnicodeFile::DiskFull(platform::programFolder())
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

  if (!db::writable()) tellReadOnly(path);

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

bool DatabaseHeld() { return g_held; }

QString DatabasePath() { return databasePath(); }

bool TakeHeldDatabase() {
  if (!g_held) return false;
  const QString path = databasePath();
  // Asked without waiting: the event loop's thread holds the boards and the clock.
  if (!platform::isRegularFile(path) || !db::readableNow(path)) return false;
  // The stand-in goes: nothing of it is kept (as its notice said).
  if (!db::open(path)) {
    // Taken again meanwhile: the shipped database stands in once more, and the next try follows.
    if (db::openInMemory(path)) db::StandInFromShipped(shippedDatabasePath());
    return false;
  }
  g_held = false;
  const QStringList standIns = db::StandInFromShipped(shippedDatabasePath());
  modSettings::LoadDatabaseSettings();
  if (!standIns.isEmpty()) tellDamagedTables(path, standIns);
  if (!db::writable()) tellReadOnly(path);
  return true;
}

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
