#include "foundation/modDatabase.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include "foundation/LangSource.h"
#include "foundation/Notice.h"
#include "foundation/modMain.h"
#include "platform/Dialogs.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"

namespace modDatabase {

namespace {

// Table and field names come from callers: they must name a real table and one of its
// columns (or "*"), so no caller's text can change what a statement does.
bool checkedField(const QString& table, const QString& field) {
  bool read = true;
  const QStringList names = db::columns(table, &read);
  if (field == QLatin1String("*") ? !names.isEmpty() : !field.isEmpty() && names.contains(field, Qt::CaseInsensitive))
    return true;
  // A table that could not be read keeps the reason it could not (another program holds it).
  if (read) Err::raise(Err::ItemNotFound, table + '.' + field);
  return false;
}

// The first column of the first row of sql as text; "" when there is none or on failure.
QString firstValue(const QString& sql) {
  db::Recordset rs;
  if (!rs.open(sql) || rs.eof()) return {};
  return FieldText(rs.field(rs.columnName(0)));
}

// The operator's words for the errors the platform records where the language table has them;
// the others keep the platform's English.
QString ErrorText(int number) {
  // Looking the text up reads the database, whose failure (held by another program) asks for the
  // text of its own error: that one keeps the platform's English.
  static bool looking = false;
  if (looking) return {};
  looking = true;
  const auto done = qScopeGuard([] { looking = false; });
  if (number == Err::DatabaseReadOnly)
    return LangMessage("Msg_Database_Read_Only_Change", "The database @ cannot be written: this change was not stored.",
                       QFileInfo(db::path()).fileName());
  if (number == Err::DatabaseFull)
    return LangMessage("Msg_Database_Full_Change",
                       "The disk of the database @ is full: this change was not stored. Free some room on that disk "
                       "and try again.",
                       QFileInfo(db::path()).fileName());
  if (number == Err::DatabaseFailed)
    return LangMessage("Msg_Database_Failed_Change",
                       "The database @ could not carry out this step: nothing was changed by it.",
                       QFileInfo(db::path()).fileName());
  if (number == Err::DatabaseLocked)
    return LangMessage("Msg_Database_Locked_Change",
                       "The database @ is in use by another program: this change was not stored. Close that program "
                       "and try again.",
                       QFileInfo(db::path()).fileName());
  // Every other number the program records has its text under "Err_<number>".
  return LangText(QStringLiteral("Err_") + QString::number(number));
}

}  // namespace

QString GetDBValue(const QString& table, const QString& field, const QString& condition) {
  if (!checkedField(table, field)) return {};
  QString where = condition;
  // Only the language table is filtered by the program's language (exact name, as callers write it).
  if (table == QLatin1String("TBL_LANG")) where += QStringLiteral(" AND LANG=") + db::sqlText(modMain::LangCode);
  return firstValue(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where);
}

bool SetDBValue(const QString& table, const QString& field, const QString& condition, const QVariant& value) {
  if (field == QLatin1String("*") || !checkedField(table, field)) return false;
  QString text = value.toString();
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) text = db::sqlNumber(value.toDouble());
  if (value.typeId() == QMetaType::Bool) text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return db::execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" set ") + field + '=' + db::sqlText(text) +
                     QStringLiteral(" WHERE ") + condition);
}

QString GetFieldValue(const QString& table, const QString& field, const QString& clause) {
  if (field == QLatin1String("*") || !checkedField(table, field)) return {};
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + ' ' + clause) || rs.eof()) return {};
  return FieldText(rs.field(field));
}

QString GetMatchPlayerValue(const QString& condition, const QString& field) {
  const QString table = QStringLiteral("TBL_MATCH_PLAYER");
  if (!checkedField(table, field)) return {};
  return firstValue(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + condition);
}

QString FieldText(const QVariant& value) { return db::fieldText(value); }

QString LangText(const QString& handle) {
  return GetDBValue(QStringLiteral("TBL_LANG"), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
}

QString LangText(const char* handle) { return LangText(QString::fromLatin1(handle)); }

void InstallLangSource() {
  LangSource::install(static_cast<LangSource::Lookup>(&LangText));
  // The buttons of the message and input boxes speak the program's language too.
  Dialogs::setButtonCaptions([](const QString& key) { return LangText(key); });
  // And so do the error texts a message shows (a change the database refused), and the note a
  // field shows when it cuts a text to its bound.
  Err::setTextSource(&ErrorText);
  TextLimits::setNoteText([] { return LangText(QStringLiteral("Msg_Text_Cut")); });
}

void ShowFailure() {
  Notice::tell(QString::number(Err::number()) + QStringLiteral("\r\n") + Err::description(),
               LangMessage("Title_Error", "/* Error */"),
               Notice::Look::Warning);
}

QString LangTextOr(const char* handle, const QString& english) {
  const QString text = LangText(handle);
  return text.isEmpty() ? english : text;
}

QString LangMessage(const char* handle, const QString& english, const QString& at, const QString& dollar) {
  return LangSource::fill(LangTextOr(handle, english), at, dollar);
}

QString ActiveLanguage() {
  static const char* const columns[] = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"};
  // One pass over the table counts the rows of every column (a page built asks each time).
  QStringList counts;
  for (const char* column : columns) counts << QStringLiteral("SUM(DATA=%1) AS %1").arg(QLatin1String(column));
  db::Recordset rs;
  QString best = QStringLiteral("EN");
  if (!rs.open(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")) + QStringLiteral(" FROM TBL_LANG")) || rs.eof())
    return best;
  qint64 most = -1;
  for (const char* column : columns) {
    const qint64 n = rs.field(QString::fromLatin1(column)).toLongLong();
    if (n > most) {
      most = n;
      best = QString::fromLatin1(column);
    }
  }
  return best;
}

QString PageLanguageCode(const QString& column) {
  // The columns are named after countries; a page names the language.
  static const QHash<QString, QString> languages{{QStringLiteral("SA"), QStringLiteral("ar")},
                                                 {QStringLiteral("BE"), QStringLiteral("nl")},
                                                 {QStringLiteral("CN"), QStringLiteral("zh")}};
  return languages.value(column.toUpper(), column.toLower());
}

BoardTitleTexts BoardTitleLanguage(const QString& handle) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT DATA, EN FROM TBL_LANG WHERE HANDLE=") +
               db::sqlText(QStringLiteral("Board Title ") + handle) + QStringLiteral(" AND LANG=") +
               db::sqlText(modMain::LangCode)) ||
      rs.eof())
    return {};
  return {rs.text(QStringLiteral("EN")), rs.text(QStringLiteral("DATA"))};
}

QString BoardTitle(const QString& handle) {
  const QString title =
      GetDBValue(QStringLiteral("TBL_LANG_TITLE"), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
  const BoardTitleTexts texts = BoardTitleLanguage(handle);
  return !texts.shipped.isEmpty() && title == texts.shipped && !texts.inLanguage.isEmpty() ? texts.inLanguage : title;
}

namespace {
const char* const kShippedVarLines[] = {"CHECKING", "DECISION", "GOAL", "NO GOAL", "PENALTY", "NO PENALTY"};
}

LangCaption::Text VarLineCaption(const QString& stored) {
  const QString line = stored.trimmed();
  for (const char* shipped : kShippedVarLines)
    if (line == QLatin1String(shipped)) return {.key = QStringLiteral("VAR ") + line, .english = stored};
  return {.english = stored};
}

QString VarLineInLanguage(const QString& stored) {
  const QString text = LangText(VarLineCaption(stored).key);
  return text.isEmpty() ? stored : text;
}

QString StoredVarLine(const QString& shown) {
  const QString line = shown.trimmed();
  if (line.isEmpty()) return shown;
  for (const char* shipped : kShippedVarLines)
    if (line == LangText(QStringLiteral("VAR ") + QLatin1String(shipped))) return QString::fromLatin1(shipped);
  return shown;
}

LangCaption::Text DesignElementCaption(const QString& name) {
  if (name.trimmed().isEmpty()) return {.english = name};
  return {.key = QStringLiteral("Element ") + name.trimmed(), .english = name};
}

QString DesignElementName(const QString& name) {
  const QString text = LangText(DesignElementCaption(name).key);
  return text.isEmpty() ? name : text;
}

QString StoredBoardTitle(const QString& handle, const QString& shown) {
  const BoardTitleTexts texts = BoardTitleLanguage(handle);
  return !texts.inLanguage.isEmpty() && shown == texts.inLanguage && !texts.shipped.isEmpty() ? texts.shipped : shown;
}

}  // namespace modDatabase
