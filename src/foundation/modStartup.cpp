#include "foundation/modStartup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <functional>
#include <memory>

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

void SetAsideUnreadableSettings() {
  // The message in the program's language.
  const auto lang = [](const char* key, const QString& english, const QString& value) {
    modMain::LangCode = modSettings::RowText(QStringLiteral("LANG"));
    return modDatabase::LangMessage(key, english, value);
  };
  // Told without a box to answer: the boards, the main window and the remote control come up
  // all the same (after an unattended restart nobody may be there to answer), and the notice
  // shows over the main window once it is up.
  for (const QString& file : {modINI::OpenIniPath(), modINI::PenaltyIniPath()}) modINI::SetAsideUnreadableTold(file, lang);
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
    return false;
  }
  g_lockError = QLockFile::NoError;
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
    const bool otherCopy = g_lockError == QLockFile::LockFailedError;
    const bool diskFull = !otherCopy && UnicodeFile::DiskFull(platform::programFolder());
    if (!QFileInfo(platform::programFolder()).isWritable() || (!otherCopy && !diskFull)) {
      // Not another copy: the lock cannot even be made here (a folder that can be written but
      // not entered refuses it too).
      inProgramLanguage([] {
        fatal(modDatabase::LangMessage("Msg_Folder_Not_Writable",
                                       "The program folder @ cannot be written. The program needs write access to it "
                                       "to keep the match and its settings.",
                                       platform::programFolder()));
      });
      return StartResult::AlreadyRunning;
    }
    if (diskFull) {
      // Not another copy either: the lock file finds no room on the disk.
      inProgramLanguage([] {
        fatal(modDatabase::LangMessage("Msg_Disk_Full_Start",
                                       "The disk of the program folder @ is full. The program needs free room there to "
                                       "keep the match and its settings.",
                                       platform::programFolder()));
      });
      return StartResult::DiskFull;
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

  // A settings file that cannot be one (far too large: reading it would keep the start busy for
  // minutes; no text at all) is set aside, kept as it was, and the program starts on defaults.
  // One with a value it cannot read, or a damaged line, loses that, not the file: the rest is read.
  SetAsideUnreadableSettings();

  // 4. and 5. Settings, RequestBusy and CurrentPeriod.
  modSettings::LoadSettings();

  // A database that cannot be written still runs the match, but the operator learns at once, in
  // the program's language, that no change to what it stores will be kept.
  if (!db::writable()) {
    Dialogs::msgBox(modDatabase::LangMessage("Msg_Database_Read_Only",
                                             "The database @ cannot be written: the file or its folder is read-only "
                                             "for this user. The program runs, but no change to the player lists, "
                                             "the team database, the referees, the designs, the language texts or "
                                             "the settings can be kept: such a change is refused and the panel shows "
                                             "the stored value again. Give the program write access to the file and "
                                             "start it again.",
                                             path),
                    Dialogs::vbExclamation | Dialogs::vbOKOnly,
                    modDatabase::LangMessage("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")));
    if (g_endRequested) return StartResult::Ended;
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
