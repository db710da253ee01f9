#pragma once
#include <QString>
#include <QVariant>

#include "foundation/LangCaption.h"

// The small lookups every subsystem makes on the program database (see platform/database/Database.h).
// Conditions are statement text: build every value in them with db::sqlText / db::sqlNumber.
namespace modDatabase {

// The field of the first row of table matching condition; "" when none. For TBL_LANG the
// condition also requires LANG to equal the program's language code.
QString GetDBValue(const QString& table, const QString& field, const QString& condition);
// Sets field of the rows matching condition. True when the statement ran.
bool SetDBValue(const QString& table, const QString& field, const QString& condition, const QVariant& value);
// The named field of the first row of "SELECT field FROM table <clause>"; "" when none or on failure.
QString GetFieldValue(const QString& table, const QString& field, const QString& clause);
// A field of the first matching row of TBL_MATCH_PLAYER; "" when none or on failure.
QString GetMatchPlayerValue(const QString& condition, const QString& field);
// The text form of a field value: Null gives "", numbers without trailing zeros.
QString FieldText(const QVariant& value);

// A caption or message from TBL_LANG by its English key, in the program's language.
QString LangText(const QString& handle);
QString LangText(const char* handle);
// Makes LangText the source of the captions that shared code asks LangSource for (dialogs, the
// playlist engine), of the message and input boxes' buttons and of the error texts the platform
// records where the table has them (a change refused because the database cannot be written). The
// main program does it at its start; a program without a database does not.
void InstallLangSource();
// Tells the operator of the last failed step in Err: its number, a line break and its text, under
// the error title (a change refused because the database cannot be written says so in the
// operator's language).
void ShowFailure();
// LangText, or english when TBL_LANG has no text for the key (captions and messages a panel adds).
QString LangTextOr(const char* handle, const QString& english);
// A message or title the operator sees, by its key: LangTextOr with "@" and "$" filled in
// (LangSource::fill). english stands in only for a database that lacks the key.
QString LangMessage(const char* handle, const QString& english, const QString& at = QString(),
                    const QString& dollar = QString());

// The language whose texts are in use: the column of TBL_LANG that the most rows' DATA equals
// (the language editor's SAVE CHANGES copies a whole column into DATA, edits then change single
// rows); "EN" on a tie or without a database.
QString ActiveLanguage();
// The code a page's lang attribute takes for a language column ("ES" -> "es", "CN" -> "zh").
QString PageLanguageCode(const QString& column);
// A board title as it ships (English) and in the operator's language, from the TBL_LANG row
// "Board Title " + handle (its EN and DATA); both empty when the row is missing.
struct BoardTitleTexts {
  QString shipped, inLanguage;
};
BoardTitleTexts BoardTitleLanguage(const QString& handle);
// The board title the pages show: the TBL_LANG_TITLE text, or, while that is still the title
// as it ships (letter for letter), the title in the operator's language. A title the operator
// typed stays as typed whatever the language.
QString BoardTitle(const QString& handle);
// What TBL_LANG_TITLE keeps for a title the operator sees as shown: the shipped text when shown
// is the title in the operator's language (so it goes on following the language), else shown.
QString StoredBoardTitle(const QString& handle, const QString& shown);
// A line of the VAR board as shipped ("CHECKING", "NO GOAL"...) reads in the language in use (the
// row "VAR <line>" of TBL_LANG); a line the operator typed reads as typed.
QString VarLineInLanguage(const QString& stored);
// The same as a caption that follows the language (a line the operator typed has no key).
LangCaption::Text VarLineCaption(const QString& stored);
// What is stored for a VAR line shown so: a shipped line shown in the language in use is kept as
// shipped, so it goes on following the language.
QString StoredVarLine(const QString& shown);
// The name of a design element ("Board Background", "1.Banner") or of a segment's setting
// ("Align") as the design editors list it: in the language in use (the row "Element <name>" of
// TBL_LANG), as stored where the language has no text for it. The editors keep the stored name
// in the cell's data.
QString DesignElementName(const QString& name);
LangCaption::Text DesignElementCaption(const QString& name);

}  // namespace modDatabase
