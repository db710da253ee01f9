#include "boards/pages/DesignTemplates.h"

#include <QList>

#include "foundation/vb.h"
#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/Events.h"

namespace modHTML {

namespace {

QString num(qint64 n) { return db::sqlNumber(n); }

// Copies the factory declarations of template class templateClassId to the live class
// newClassId, numbered 1..k in the template's order.
bool copyDeclarations(qint64 board, qint64 templateClassId, qint64 newClassId, const QString& selector) {
  db::Recordset decls;
  if (!decls.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS_ WHERE id_cls=") + num(templateClassId) +
                  QStringLiteral(" ORDER BY row,id")))
    return false;
  int row = 0;
  for (; !decls.eof(); decls.moveNext()) {
    ++row;
    db::Recordset add;
    if (!add.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=-1"))) return false;
    add.addNew();
    add.setField("id_kx", board);
    add.setField("id_cls", newClassId);
    add.setField("descript", selector);
    add.setField("nme", decls.field("nme"));
    add.setField("data", decls.field("data"));
    add.setField("row", row);
    add.setField("useradded", 0);
    if (!add.update()) return false;
  }
  return true;
}

// Copies template class templateClassId (when it exists) as a new live class of board with row
// classRow (first advanced by one when advanceWhenFound); newId receives its id, or stays 0 when
// there is no such template class.
bool copyClass(qint64 board, qint64 templateClassId, int& classRow, bool advanceWhenFound, qint64& newId) {
  db::Recordset tpl;
  if (!tpl.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_ WHERE id=") + num(templateClassId) +
                QStringLiteral(" ORDER BY row,id")))
    return false;
  for (; !tpl.eof(); tpl.moveNext()) {
    if (advanceWhenFound) ++classRow;
    db::Recordset add;
    if (!add.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS WHERE id=-1"))) return false;
    add.addNew();
    add.setField("id_kx", board);
    add.setField("cat", tpl.field("cat"));
    add.setField("nme", tpl.field("nme"));
    add.setField("disdef", 0);
    add.setField("row", classRow);
    if (!add.update()) return false;
    newId = add.newId();
    if (!copyDeclarations(board, templateClassId, newId, tpl.text("nme"))) return false;
  }
  return true;
}

// The copy shared by the board reset and the template load: elements 1..n in template order,
// classes numbered by one counter over the board (position before style; the counter advances
// for a missing position class too), declarations 1..k per class. A template class that several
// elements name is copied once per reference.
bool copyBoardFromTemplate(qint64 board) {
  db::Recordset elements;
  if (!elements.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_ WHERE id_kx=") + num(board) +
                     QStringLiteral(" ORDER BY row,id")))
    return false;
  int elementRow = 0;
  int classRow = 0;
  for (; !elements.eof(); elements.moveNext()) {
    ++elementRow;
    qint64 newDiv = 0, newStyle = 0;
    ++classRow;
    if (!copyClass(board, elements.field("id_div_cls").toLongLong(), classRow, false, newDiv)) return false;
    if (!copyClass(board, elements.field("id_style_cls").toLongLong(), classRow, true, newStyle)) return false;
    db::Recordset add;
    if (!add.open(QStringLiteral("SELECT * FROM TBL_KX_DOM WHERE id=-1"))) return false;
    add.addNew();
    add.setField("id_kx", board);
    add.setField("nme", elements.field("nme"));
    add.setField("id_div_cls", newDiv);
    add.setField("id_style_cls", newStyle);
    add.setField("row", elementRow);
    if (!add.update()) return false;
  }
  return true;
}

}  // namespace

int BoardIdOfHandle(const QString& handle) {
  const QString data =
      modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
  return static_cast<int>(vb::RoundHalfEven(vb::Val(data)));
}

bool FactoryResetBoard(const QString& handle, int silent) {
  const qint64 board = BoardIdOfHandle(handle);
  const bool ok = db::inTransaction([&] {
    // Only what the board's elements reach is cleared: a class that no element names stays.
    QList<QPair<qint64, qint64>> linked;
    {
      db::Recordset el;
      if (!el.open(QStringLiteral("SELECT id_div_cls,id_style_cls FROM TBL_KX_DOM WHERE id_kx=") + num(board)))
        return false;
      for (; !el.eof(); el.moveNext())
        linked.append({el.field("id_div_cls").toLongLong(), el.field("id_style_cls").toLongLong()});
    }
    for (const auto& [div, style] : linked) {
      if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS WHERE id=") + num(div) + QStringLiteral(" OR id=") +
                       num(style)))
        return false;
      if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=") + num(div) +
                       QStringLiteral(" OR id_cls=") + num(style)))
        return false;
    }
    if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM WHERE id_kx=") + num(board))) return false;
    return copyBoardFromTemplate(board);
  });
  if (!ok) return false;
  if (silent == 0)
    Dialogs::msgBox(QStringLiteral("Factory Settings Applied For Board !"), Dialogs::vbOKOnly | Dialogs::vbInformation,
                    QStringLiteral("/* Succes */"));
  return true;
}

bool FactoryResetObject(const QString& handle, qint64 positionClassId, qint64 styleClassId) {
  const qint64 board = BoardIdOfHandle(handle);
  const QString selP = modDatabase::GetFieldValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                                  QStringLiteral("WHERE id=") + num(positionClassId));
  const QString selQ = modDatabase::GetFieldValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                                  QStringLiteral("WHERE id=") + num(styleClassId));
  const bool ok = db::inTransaction([&] {
    if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=") + num(positionClassId) +
                     QStringLiteral(" OR id_cls=") + num(styleClassId)))
      return false;
    db::Recordset elements;
    if (!elements.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_ WHERE id_kx=") + num(board) +
                       QStringLiteral(" ORDER BY row,id")))
      return false;
    // Every template element whose class carries the live class's selector (exact case) adds its
    // declarations to it.
    auto restore = [&](qint64 templateClassId, const QString& selector, qint64 liveClassId) {
      db::Recordset cls;
      if (!cls.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_ WHERE id=") + num(templateClassId) +
                    QStringLiteral(" ORDER BY row,id")))
        return false;
      for (; !cls.eof(); cls.moveNext())
        if (cls.text("nme") == selector && !copyDeclarations(board, templateClassId, liveClassId, cls.text("nme")))
          return false;
      return true;
    };
    for (; !elements.eof(); elements.moveNext()) {
      if (!restore(elements.field("id_div_cls").toLongLong(), selP, positionClassId)) return false;
      if (!restore(elements.field("id_style_cls").toLongLong(), selQ, styleClassId)) return false;
    }
    return true;
  });
  if (!ok) return false;
  Dialogs::msgBox(QStringLiteral("Factory Settings Applied For Object !"), Dialogs::vbOKOnly | Dialogs::vbInformation,
                  QStringLiteral("/* Succes */"));
  return true;
}

bool LoadBoardTemplate(qint64 boardId) {
  const bool ok = db::inTransaction([&] {
    for (const char* table : {"TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS"})
      if (!db::execute(QStringLiteral("DELETE FROM %1 WHERE id_kx=").arg(QLatin1String(table)) + num(boardId)))
        return false;
    if (!copyBoardFromTemplate(boardId)) return false;
    // Sets the standard scoreboard's design; adds no settings row when it is missing.
    return db::execute(QStringLiteral("UPDATE TBL_SETTINGS SET DATA=") + db::sqlText(QString::number(boardId)) +
                       QStringLiteral(" WHERE HANDLE='ST_Scoreboard'"));
  });
  if (ok) platform::doEvents();
  return ok;
}

}  // namespace modHTML
