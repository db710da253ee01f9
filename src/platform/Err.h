#pragma once
#include <QString>

// The program's last-error record. Platform calls never throw: a failed call returns an
// empty or false result and leaves its number and text here for code that reports errors.
// An operation that reports errors clears the record where it starts, so that what it reports
// is its own failure, never an older one.
namespace Err {

// The numbers the program records, each with its one text (text()).
enum Code : int {
  InvalidCall = 5,          // a page that could not be built, with no more precise reason
  Overflow = 6,
  ObjectNotSet = 91,
  TypeMismatch = 13,
  BadFileNumber = 52,
  FileNotFound = 53,
  PastEndOfFile = 62,
  PathFileAccess = 75,
  InvalidUseOfNull = 94,
  InvalidPicture = 481,
  NoCurrentRecord = 3021,
  DatabaseFull = 3026,      // the database's disk is full: the change was not stored
  DatabaseReadOnly = 3027,  // the database cannot be written: the change was not stored
  DatabaseLocked = 3260,    // another program holds the database: the step was not done
  DatabaseFailed = 3146,    // the database could not do a step (the driver's words go to the log only)
  DatabaseDamaged = 3049,   // the database file is damaged or is no database
  ItemNotFound = 3265,
  PageNotLoaded = 5000,     // the web engine could not load a page
  BoardPageNotShown = 5100, // a board window could not show its page
};

// The text of a number ("" for a number the program does not record): the installed text
// source's, else the program's own English text.
QString text(int number);
// Where the texts of numbers come from first: the main program installs one that gives the
// operator's language (a number it has no text for keeps the English one).
using TextSource = QString (*)(int number);
void setTextSource(TextSource source);

int number();
QString description();
// Records the number with its text, followed by ": detail" when there is one.
void raise(Code code, const QString& detail = QString());
// Records a number and a description as they are.
void set(int number, const QString& description);
void clear();

}  // namespace Err
