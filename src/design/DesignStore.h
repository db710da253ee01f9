#pragma once
#include <QString>

// The writes of the board design editor and of the saved-design list to the design tables.
// Ids are 32-bit. Every multi-statement write runs in one transaction: when a step fails the
// rows stay as they were and the failure is reported (Err holds the database's reason).
namespace DesignStore {

// Why a CSS value typed by the operator can't go into a page's style sheet ("" when it can):
// the value lands between "property:" and ";" inside a <style> element, so it must not end the
// declaration or the rule, open a comment, or carry markup or line breaks.
QString CssValueProblem(const QString& value);
// The same for a property name: letters, digits and "-" only (blanks at the ends allowed).
QString CssPropertyProblem(const QString& property);

// Stores declaration id (or a new row when no row has that id) as a user row of class classId
// of board boardId: descript "-1", row 0, useradded 1. Returns its id, or -1 when it was not
// stored (bad text or database error).
qint32 AddCSS(qint32 id, qint32 boardId, qint32 classId, const QString& nme, const QString& data);
// Deletes declaration id. True when no row with that id remains (an id of 0 was never stored).
bool DelCSS(qint32 id);
// Writes the value of declaration id (first 255 characters). True when stored, or when id is 0
// (a row not stored yet); false for a bad value, a missing row or a database error.
bool UpdateValue(qint32 id, const QString& value);
// Replaces every "display" declaration of class id_cls by one with value sNone.
bool SetDisplayNone(qint32 id_cls, const QString& sNone);

// Saves the live rows of the standard scoreboard's design under a new design name: the
// TBL_DESIGN, TBL_KX and TBL_KX_ rows and the copy into the factory tables. Returns the new
// design id, or -1 when nothing was saved.
qint32 SaveDesign2DB(const QString& sDesignName);
// Copies the live rows of the board in ST_Scoreboard into the factory tables under id_kx (one
// element counter, one class counter over the board). Nothing for id_kx below 1. Runs inside the
// caller's transaction when there is one.
bool Save2Design(qint32 id_kx);

enum class DeleteResult { Deleted, MasterDesign, InUse, Failed };
// Deletes the saved design id with its live and factory rows. Master designs (ids below 104) and
// the design that the standard scoreboard uses (ST_Scoreboard) are refused.
DeleteResult Del2Design(qint32 id);

}  // namespace DesignStore
