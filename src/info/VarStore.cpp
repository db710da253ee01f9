/*
 * Reads and rewrites the lines in TBL_VAR and the style rows in TBL_VAR_CSS, which belong to a
 * line through id_cls. A decision index becomes a handle, the handle selects lines, and a line's
 * id then leads to its text and its declarations. Style texts are checked before a row is written.
 * Refusals are put into Err, where database errors are left too, so callers look in one place
 * whatever the cause.
 */
#include "info/VarStore.h"

#include <QRegularExpression>

#include "boards/pages/DesignRows.h"
#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"

namespace VarStore {

namespace {

const QString kEmptyLine = QStringLiteral("&nbsp;");

// Records the reason and fails in one statement. The number is 380 for every refusal in this
// namespace, so only the text tells them apart.
bool refuse(const QString& why) {
  Err::set(380, why);
  return false;
}

}  // namespace

// The range test guards the table of six: 3 gives "CP", while -1 or 6 gives an empty text.
QString handleOf(int index) {
  static const char* handles[6] = {"CG", "NG", "DG", "CP", "NP", "DP"};
  return index >= 0 && index < 6 ? QString::fromLatin1(handles[index]) : QString();
}

// Clearing first means a failed query leaves an empty list, not the lines of an earlier call.
bool Lines(const QString& handle, QList<Line>& lines) {
  lines.clear();
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT id,txt FROM TBL_VAR WHERE handle=") + db::sqlText(handle) +
               QStringLiteral(" ORDER BY row")))
    return false;
  for (; !rs.eof(); rs.moveNext()) lines << Line{rs.field("id").toLongLong(), rs.field("txt").toString()};
  return true;
}

// Compares and returns the trimmed text. Only the mark standing alone turns empty; "A&nbsp;B"
// keeps it.
QString displayText(const QString& stored) {
  const QString t = stored.trimmed();
  return t == kEmptyLine ? QString() : t;
}

bool StoreLine(qint64 id, const QString& text) {
  // A shipped line left as it reads in the language in use stays the shipped one.
  const QString t = modDatabase::StoredVarLine(text.trimmed());
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_VAR WHERE id=") + db::sqlNumber(id))) return false;
  // A vanished line is refused, not added again, since only id and text are known here and a row
  // also needs its handle and position.
  if (rs.eof()) return refuse(QStringLiteral("The line is no longer stored."));
  rs.setField(QStringLiteral("txt"), t.isEmpty() ? kEmptyLine : t);
  return rs.update();
}

bool Declarations(qint64 lineId, QList<Declaration>& rows) {
  rows.clear();
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_VAR_CSS WHERE id_cls=") + db::sqlNumber(lineId) +
               QStringLiteral(" ORDER BY nme")))
    return false;
  for (; !rs.eof(); rs.moveNext())
    rows << Declaration{rs.field("id").toLongLong(), rs.text("nme"), rs.text("data")};
  return true;
}

QString checkProperty(const QString& nme) {
  // Accepts "color" and "-webkit-transform"; refuses "--main", "2col" and an empty name. Blanks
  // around the name are ignored, and AddCSS trims them off before storing.
  static const QRegularExpression name(QStringLiteral("^-?[A-Za-z][A-Za-z0-9-]*$"));
  if (!name.match(nme.trimmed()).hasMatch())
    return modDatabase::LangMessage("Msg_Not_A_Style_Property", "\"@\" is no style property: use letters, digits and hyphens.",
                                    nme);
  return QString();
}

QString checkValue(const QString& data) {
  // Longer than a style value is kept: refused with the words of the design editors, rather
  // than stored cut.
  if (data.size() > TextLimits::DesignValue)
    return modDatabase::LangMessage("Msg_CSS_Bad_Value", "The value can't go into a style sheet: it contains @ !",
                                    modHTML::CssValueProblem(data));
  // Stops at the first forbidden sign and names it: "red;top:0" is refused for its semicolon,
  // which would start a second declaration.
  for (const QChar c : data)
    if (c == ';' || c == '{' || c == '}' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '\\' ||
        c.category() == QChar::Other_Control)
      return modDatabase::LangMessage("Msg_Style_Value_Sign", "A style value cannot hold the sign @.", QString(c));
  return QString();
}

// The property is checked before the value, so with both wrong the caller hears about the
// property.
qint64 AddCSS(qint64 id, qint64 lineId, const QString& nme, const QString& data) {
  const QString value = data.trimmed();
  QString why = checkProperty(nme);
  if (why.isEmpty()) why = checkValue(value);
  if (!why.isEmpty()) {
    refuse(why);
    return -1;
  }
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_VAR_CSS WHERE id=") + db::sqlNumber(id))) return -1;
  // Without a row of this id one is added under an id the database gives, so the caller must keep
  // the returned id, not the one passed in.
  const bool added = rs.eof();
  if (added) rs.addNew();
  rs.setField(QStringLiteral("id_cls"), lineId);
  rs.setField(QStringLiteral("nme"), nme.trimmed());
  rs.setField(QStringLiteral("data"), value);
  if (!rs.update()) return -1;
  return added ? rs.newId() : id;
}

bool UpdateValue(qint64 id, const QString& data) {
  if (id == 0) return true;
  const QString& value = data;
  const QString why = checkValue(value);
  if (!why.isEmpty()) return refuse(why);
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_VAR_CSS WHERE id=") + db::sqlNumber(id))) return false;
  if (rs.eof()) return refuse(QStringLiteral("The style row is no longer stored."));
  rs.setField(QStringLiteral("data"), value);
  return rs.update();
}

bool DelCSS(qint64 id) {
  if (id == 0) return true;
  return db::execute(QStringLiteral("DELETE FROM TBL_VAR_CSS WHERE id=") + db::sqlNumber(id));
}

bool FactoryReset() {
  int number = 0;
  QString text;
  const bool ok = db::inTransaction([&] {
    // The delete must come first: the factory rows are copied with all their columns, ids
    // included. The error is noted inside the transaction because a rollback may replace it.
    const bool done = db::execute(QStringLiteral("DELETE FROM TBL_VAR_CSS")) &&
                      db::execute(QStringLiteral("INSERT INTO TBL_VAR_CSS SELECT * FROM TBL_VAR_CSS_"));
    if (!done) number = Err::number(), text = Err::description();
    return done;
  });
  if (!ok && (number || !text.isEmpty())) Err::set(number, text);
  return ok;
}

}  // namespace VarStore
