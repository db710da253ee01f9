#include "boards/pages/DesignRows.h"

#include <QRegularExpression>

#include "foundation/vb.h"
#include "platform/database/Database.h"
#include "platform/Err.h"

namespace modHTML {

namespace {

const QString kDeclarations = QStringLiteral("TBL_KX_DOM_CLS_CSS");

// Ids arrive as texts from grids and controls; they are stored as whole numbers.
qint64 idOf(const QString& text) { return static_cast<qint64>(vb::RoundHalfEven(vb::Val(text))); }

QString cut255(const QString& value) { return value.left(255); }

}  // namespace

bool UpdateCSSRow(const QString& id, const QString& column, const QString& value) {
  const qint64 rowId = idOf(id);
  if (rowId == 0) return true;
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
  if (decl.eof()) return InsertCSSRow(QString::number(board), QString::number(classId), property, value);
  decl.setField("data", cut255(value));
  return decl.update();
}

bool InsertCSSRow(const QString& boardId, const QString& classId, const QString& property, const QString& value) {
  db::Recordset rs;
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
  static const QRegularExpression bad(QStringLiteral("[<>{};\\r\\n\\x00-\\x1f\\x7f]|/\\*|\\*/"));
  const QRegularExpressionMatch m = bad.match(value);
  if (!m.hasMatch()) return QString();
  const QString what = m.captured(0);
  return what.size() == 1 && what[0].unicode() < 32 ? QStringLiteral("a line break or control character")
                                                     : QStringLiteral("\"") + what + QStringLiteral("\"");
}

QString CssPropertyProblem(const QString& property) {
  static const QRegularExpression good(QStringLiteral("^ *-?-?[A-Za-z][A-Za-z0-9-]* *$"));
  return good.match(property).hasMatch() ? QString() : QStringLiteral("not a CSS property name");
}

}  // namespace modHTML
