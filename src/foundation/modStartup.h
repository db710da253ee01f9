#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// The program's start (Main) and end.
namespace modStartup {

enum class StartResult {
  Started,         // the splash is up; the event loop takes over
  AlreadyRunning,  // another copy runs and this one may not
  NoDatabase,      // kx6.db missing or cannot be opened
  DiskFull,        // the program folder's disk has no room for the lock
  NoProgramFolder, // the program folder is missing or no folder, or holds no lock file where the lock goes
  Ended,           // the system asked the program to end while the start showed a message
};

// Compaction threshold of kx6.db in bytes.
constexpr qint64 kCompactAbove = 52428800;

// Single copy, compaction of a large database, opening it, the settings, the splash. Every
// refusal and failure has shown its message when this returns.
StartResult Main();

// What keeps the program folder from being one: it is missing, it is no folder, or the place of
// its lock file holds something that is no file.
enum class ProgramFolderFault { None, Missing, NotAFolder, LockNotAFile };
ProgramFolderFault FindProgramFolderFault();

// Holds the program folder's lock for the life of the process. False when another running copy
// holds it, or the folder has a fault (the lock is not touched then).
bool AcquireSingleCopy();
void ReleaseSingleCopy();

// Compacts kx6.db through kx5Temp.db when it is larger than kCompactAbove. True when nothing had
// to be done or the compaction succeeded; on failure the original file is left as it was.
bool CompactDB();

// Whether Main has started the program (the splash carries on); until then an end request is
// answered by EndDuringStart.
bool Started();
// The system asks the program to end before the start is done (Ctrl+C or SIGTERM while a
// start-up message shows): the message closes and Main returns Ended. Nothing is loaded yet
// that would need saving.
void EndDuringStart();

// Ends the program with code (the event loop returns it). Tests install their own handler.
void EndProgram(int code);
void setEndHandler(std::function<void(int)> handler);

}  // namespace modStartup
