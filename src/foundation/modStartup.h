#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// The program's start (Main) and end.
namespace modStartup {

enum class StartResult {
  Started,         // the splash is up; the event loop takes over
  AlreadyRunning,  // another copy runs and this one may not
  NoDatabase,      // no database at all, not even one in memory for the shipped rows
  DiskFull,        // the program folder's disk has no room for the lock
  NoProgramFolder, // the program folder is missing, no folder, or cannot be read
  Ended,           // the system asked the program to end while the start showed a message
};

// Compaction threshold of kx6.db in bytes.
constexpr qint64 kCompactAbove = 52428800;

// Single copy, compaction of a large database, opening it, the settings, the splash. A start that
// cannot go on has said why on the error output when this returns (no box waits for anybody);
// every fault it goes on past is told by a notice.
StartResult Main();

// What keeps the program folder from being one: it is missing, it is no folder, this user may not
// read or enter it; or (the program runs all the same) the place of its lock file holds
// something that is no file.
enum class ProgramFolderFault { None, Missing, NotAFolder, NoAccess, LockNotAFile };
ProgramFolderFault FindProgramFolderFault();

// Holds the program folder's lock for the life of the process. False when another running copy
// holds it, or the folder is missing or no folder. Something that is no file in the lock's place
// is not touched: the lock is kept in the system's temporary folder, as for a folder that
// cannot be written.
bool AcquireSingleCopy();
void ReleaseSingleCopy();

// Compacts kx6.db through kx5Temp.db when it is larger than kCompactAbove. True when nothing had
// to be done or the compaction succeeded; on failure the original file is left as it was.
bool CompactDB();

// Whether the program runs on the database as shipped because another program held kx6.db at the
// start. The remote control waits meanwhile: its port is a setting of kx6.db.
bool DatabaseHeld();
// Takes kx6.db once the other program lets it go: true when the program now runs on it (its
// settings rows read again: LoadDatabaseSettings). Asked without waiting; the shipped database
// stands in until then, and what was changed in it is not kept.
bool TakeHeldDatabase();
// kx6.db in the program folder.
QString DatabasePath();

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
