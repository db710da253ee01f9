/*
 * Stores CSS declarations in the design tables and checks or rewrites the values meant for them.
 * The writing functions take ids as texts, turn them into whole numbers and cut values to the
 * column's length; SetObjectCSS finds an element's class by name and falls back to InsertCSSRow
 * when the property has no row yet. The checking functions touch no table and return an empty text
 * when there is nothing to object to. The writers do not call them, so a caller that wants a
 * refusal in place of a cut value must check first.
 */
#include "boards/pages/DesignRows.h"

#include <QRegularExpression>

#include "foundation/LangSource.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"

namespace modHTML {

namespace {

const QString kDeclarations = QStringLiteral("TBL_KX_DOM_CLS_CSS");

// Ids arrive as texts from grids and controls; they are stored as whole numbers.
qint64 idOf(const QString& text) { return static_cast<qint64>(vb::RoundHalfEven(vb::Val(text))); }

QString cut255(const QString& value) { return TextLimits::cut(value, TextLimits::DesignValue); }

}  // namespace

bool UpdateCSSRow(const QString& id, const QString& column, const QString& value) {
  const qint64 rowId = idOf(id);
  // An id of 0, which is also what a text without a leading number gives, means there is no row to
  // change and counts as success.
  if (rowId == 0) return true;
  // The column name comes from the caller, so it is checked against the table before the row is
  // opened.
  if (!db::hasColumn(kDeclarations, column)) {
    Err::raise(Err::ItemNotFound, column);
    return false;
  }
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=") + db::sqlNumber(rowId))) return false;
  if (rs.eof()) {
    Err::raise(Err::NoCurrentRecord);
    return false;
  }
  rs.setField(column, cut255(value));
  return rs.update();
}

bool SetObjectCSS(const QString& boardId, const QString& elementName, const QString& property,
                  const QString& value) {
  const qint64 board = idOf(boardId);
  qint64 classId = 0;
  {
    // The inner block ends the life of this recordset before the declaration is opened; only the
    // class id is carried out of it.
    db::Recordset el;
    if (!el.open(QStringLiteral("SELECT id,id_div_cls FROM TBL_KX_DOM WHERE id_kx=") + db::sqlNumber(board) +
                 QStringLiteral(" AND nme=") + db::sqlText(elementName)))
      return false;
    if (!el.eof()) classId = el.field("id_div_cls").toLongLong();
  }
  db::Recordset decl;
  if (!decl.open(QStringLiteral("SELECT id,data FROM TBL_KX_DOM_CLS_CSS WHERE id_kx=") + db::sqlNumber(board) +
                 QStringLiteral(" AND id_cls=") + db::sqlNumber(classId) + QStringLiteral(" AND nme=") +
                 db::sqlText(property) + QStringLiteral(" LIMIT 1")))
    return false;
  // An existing declaration is changed in place and a missing one is added, so repeated calls for
  // the same property do not pile up rows. The ids go back to text because InsertCSSRow takes them
  // in that form.
  if (decl.eof()) return InsertCSSRow(QString::number(board), QString::number(classId), property, value);
  decl.setField("data", cut255(value));
  return decl.update();
}

bool InsertCSSRow(const QString& boardId, const QString& classId, const QString& property, const QString& value) {
  db::Recordset rs;
  // The condition is meant to match no row: the query only supplies the table's columns for the
  // new record.
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=-1"))) return false;
  rs.addNew();
  rs.setField("id_kx", idOf(boardId));
  rs.setField("id_cls", idOf(classId));
  rs.setField("nme", property);
  rs.setField("row", 0);
  rs.setField("data", cut255(value));
  return rs.update();
}

QString CssValueProblem(const QString& value) {
  // What the design's column holds: a longer value would be stored cut.
  if (value.size() > TextLimits::DesignValue)
    return LangSource::message("Msg_CSS_Value_Too_Long", "more than @ characters", QString::number(TextLimits::DesignValue));
  // These characters could end the declaration, its rule or the style block, or open a comment.
  // The first one found is reported: "red; }" names the semicolon.
  static const QRegularExpression bad(QStringLiteral("[<>{};\\r\\n\\x00-\\x1f\\x7f]|/\\*|\\*/"));
  const QRegularExpressionMatch m = bad.match(value);
  if (!m.hasMatch()) return QString();
  const QString what = m.captured(0);
  return what.size() == 1 && what[0].unicode() < 32 ? QStringLiteral("a line break or control character")
                                                     : QStringLiteral("\"") + what + QStringLiteral("\"");
}

QString CssPropertyProblem(const QString& property) {
  // Up to two leading hyphens are allowed, so "-webkit-filter" and "--main" pass, while "2col"
  // does not. Blanks around the name are accepted.
  static const QRegularExpression good(QStringLiteral("^ *-?-?[A-Za-z][A-Za-z0-9-]* *$"));
  return good.match(property).hasMatch() ? QString() : QStringLiteral("not a CSS property name");
}

QString CssFontFamily(const QString& value) {
  // A list that is already plain CSS (quoted names without escapes or a foundry, names of CSS
  // words) stays as it was written.
  static const QString ident = QStringLiteral(R"(-?[A-Za-z_\x{80}-\x{10ffff}][A-Za-z0-9_\x{80}-\x{10ffff}-]*)");
  // Leaves out backslashes, square brackets, angle brackets and ampersands, so a quoted name
  // holding one of them fails the plain test and is rewritten below.
  const auto quotedName = [](QChar quote) {
    return QStringLiteral(R"(%1[^%1\\<>&\[\]\x00-\x1f\x7f]*%1)").arg(quote);
  };
  static const QString family =
      QStringLiteral(R"(\s*(?:%1|%2|%3(?:\s+%3)*)\s*)").arg(quotedName('"'), quotedName('\''), ident);
  static const QRegularExpression plain(QStringLiteral("^%1(?:,%1)*$").arg(family));
  if (plain.match(value).hasMatch()) return value;

  // The generic families and the words that stand for the whole property mean something else
  // when quoted.
  static const QStringList keywords{"serif",      "sans-serif", "monospace", "cursive",       "fantasy",
                                    "system-ui", "ui-serif",   "ui-sans-serif", "ui-monospace", "ui-rounded",
                                    "math",       "emoji",      "fangsong",  "inherit",       "initial",
                                    "unset",      "revert"};
  // The back reference makes the closing quote the same as the opening one, so an apostrophe may
  // stand inside double quotes. Escaped characters are taken in pairs, which keeps an escaped
  // quote from ending the name.
  static const QRegularExpression quoted(QStringLiteral(R"(^\s*(["'])((?:\\.|(?!\1)[^\\])*)\1\s*$)"));
  static const QRegularExpression escaped(QStringLiteral(R"(\\(.))"));
  // Removes a trailing part in square brackets: "Helvetica [Cronyx]" becomes "Helvetica".
  static const QRegularExpression foundry(QStringLiteral(R"(\s*\[[^\[\]]*\]$)"));
  QStringList families;
  for (const QString& item : value.split(QLatin1Char(','))) {
    QString name = item.simplified();
    // Only an unquoted item can match here, since the quotes are still part of name. A family
    // quoted as "serif" therefore stays a quoted name.
    if (keywords.contains(name.toLower())) {
      families << name.toLower();
      continue;
    }
    const QRegularExpressionMatch m = quoted.match(item);
    if (m.hasMatch()) name = m.captured(2).replace(escaped, QStringLiteral("\\1")).trimmed();
    name.remove(foundry);
    // Items with nothing left, such as the gap between two commas, are dropped. If no item
    // remains, the result is an empty text.
    if (name.isEmpty()) continue;
    // Quoted, with every character that could end the text, the rule or the page's style block
    // written as its code.
    QString css = QStringLiteral("\"");
    for (const QChar c : name) {
      // The blank after the code ends it. "R&B" becomes R\26 B; without the blank the B would be
      // read as another hex digit of the code.
      if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\"'\\<>&").contains(c))
        css += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
      else
        css += c;
    }
    families << css + QLatin1Char('"');
  }
  return families.join(QStringLiteral(", "));
}

QString CssDeclarationValue(const QString& property, const QString& value) {
  // The name is trimmed and compared without case, so " Font-Family " is also recognised. Values
  // of other properties pass through unchanged.
  return property.trimmed().compare(QLatin1String("font-family"), Qt::CaseInsensitive) == 0 ? CssFontFamily(value)
                                                                                             : value;
}

}  // namespace modHTML
