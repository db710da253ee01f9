/*
 * Keeps one number and one description for the whole process, where a new failure overwrites the
 * last. raise builds its description through text, which asks the installed source first and falls
 * back to the English table, and then stores the result through set. Reading the record does not
 * empty it: it stands until clear or the next set.
 */
#include "platform/Err.h"

namespace {
int g_number = 0;
QString g_description;
Err::TextSource g_source = nullptr;
}  // namespace

namespace Err {

QString text(int number) {
  if (g_source) {
    // Looking a text up (in the database) never changes the record it is asked for.
    const int keptNumber = g_number;
    const QString keptDescription = g_description;
    const QString own = g_source(number);
    // The source may itself record a failure while it works; putting both fields back keeps that
    // from replacing the one being described.
    g_number = keptNumber;
    g_description = keptDescription;
    // An empty answer means the source has no text for this number, so the table below supplies
    // it.
    if (!own.isEmpty()) return own;
  }
  switch (number) {
    case InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case BadFileNumber: return QStringLiteral("Bad file name or number");
    case FileNotFound: return QStringLiteral("File not found");
    case PastEndOfFile: return QStringLiteral("Input past end of file");
    case PathFileAccess: return QStringLiteral("Path/File access error");
    case ObjectNotSet: return QStringLiteral("Object variable not set");
    case InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    case NoCurrentRecord: return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted");
    case DatabaseReadOnly: return QStringLiteral("The database cannot be written: the change was not stored");
    case DatabaseLocked: return QStringLiteral("The database is in use by another program: the change was not stored");
    case DatabaseFull: return QStringLiteral("The disk of the database is full: the change was not stored");
    case DatabaseFailed: return QStringLiteral("The database could not carry out this step: nothing was changed by it");
    case DatabaseDamaged: return QStringLiteral("The database file is damaged or is not a database");
    case ItemNotFound: return QStringLiteral("Item cannot be found in the collection");
    case PageNotLoaded: return QStringLiteral("The page could not be loaded");
    case BoardPageNotShown: return QStringLiteral("The board page could not be shown");
    default: return QString();
  }
}

void setTextSource(TextSource source) { g_source = source; }

int number() { return g_number; }
QString description() { return g_description; }

// The wording is fixed here, not when it is read. Without a source, raise(FileNotFound, "a.txt")
// stores 53 and "File not found: a.txt".
void raise(Code code, const QString& detail) {
  set(code, detail.isEmpty() ? text(code) : text(code) + QStringLiteral(": ") + detail);
}

// Nothing is looked up or checked, so the number may be one the table does not list.
void set(int number, const QString& description) {
  g_number = number;
  g_description = description;
}

void clear() {
  g_number = 0;
  g_description.clear();
}

}  // namespace Err
