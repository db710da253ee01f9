/*
 * Replaces live board designs with copies of factory rows. The three entry points first delete
 * live rows and then copy, all inside one transaction, so a failed copy also brings back what was
 * deleted. Whole boards go through CopyBoardDesign, which walks the elements and uses copyClass
 * and copyDeclarations below it; the reset of a single object calls copyDeclarations directly and
 * keeps its live class rows. Copied rows get new ids, so each level hands the new id to the next
 * one that has to refer to it.
 */
#include "boards/pages/DesignTemplates.h"

#include <QList>

#include "foundation/Notice.h"
#include "foundation/vb.h"
#include "foundation/modDatabase.h"
#include "platform/database/Database.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"

namespace modHTML {

namespace {

// Ids enter the SQL text through this function; they are integers by then, so they need no text
// quoting.
QString num(qint64 n) { return db::sqlNumber(n); }

// Table names are placed in the SQL as they are, so they have to come from constants such as
// kLiveDesign and kFactoryDesign.
QString table(const char* name) { return QString::fromLatin1(name); }

// Copies the declarations of class classId in tables from to class newClassId of board in
// tables to, numbered 1..k in the source's order.
bool copyDeclarations(const DesignTables& from, qint64 classId, const DesignTables& to, qint64 board,
                      qint64 newClassId, const QString& selector) {
  db::Recordset decls;
  if (!decls.open(QStringLiteral("SELECT * FROM ") + table(from.declarations) + QStringLiteral(" WHERE id_cls=") +
                  num(classId) + QStringLiteral(" ORDER BY row,id")))
    return false;
  // The stored row numbers only decide the order and are not copied: source rows 3, 3, 7 become 1,
  // 2, 3, with the tie settled by id.
  int row = 0;
  for (; !decls.eof(); decls.moveNext()) {
    ++row;
    db::Recordset add;
    // The condition id=-1 is there to match no row; the recordset is opened only to append through
    // addNew.
    if (!add.open(QStringLiteral("SELECT * FROM ") + table(to.declarations) + QStringLiteral(" WHERE id=-1")))
      return false;
    add.addNew();
    add.setField("id_kx", board);
    add.setField("id_cls", newClassId);
    // Every copied declaration also carries the selector of its class, so the caller passes the
    // name that the target class has.
    add.setField("descript", selector);
    add.setField("nme", decls.field("nme"));
    add.setField("data", decls.field("data"));
    add.setField("row", row);
    add.setField("useradded", 0);
    // Declarations saved before a failure are not removed here; that is left to the transaction
    // around the call.
    if (!add.update()) return false;
  }
  return true;
}

// Copies class classId of tables from (when it exists) as a new class of board in tables to
// with row classRow (first advanced by one when advanceWhenFound); newId receives its id, or
// stays 0 when there is no such class.
bool copyClass(const DesignTables& from, qint64 classId, const DesignTables& to, qint64 board, int& classRow,
               bool advanceWhenFound, qint64& newId) {
  db::Recordset cls;
  if (!cls.open(QStringLiteral("SELECT * FROM ") + table(from.classes) + QStringLiteral(" WHERE id=") + num(classId) +
                QStringLiteral(" ORDER BY row,id")))
    return false;
  // Without a matching class the loop body does not run and the result is still true: a missing
  // class is no error, and the caller stores the untouched newId of 0.
  for (; !cls.eof(); cls.moveNext()) {
    // The counter advances only once a class has been found, so a missing style class uses up no
    // number.
    if (advanceWhenFound) ++classRow;
    db::Recordset add;
    if (!add.open(QStringLiteral("SELECT * FROM ") + table(to.classes) + QStringLiteral(" WHERE id=-1"))) return false;
    add.addNew();
    add.setField("id_kx", board);
    add.setField("cat", cls.field("cat"));
    add.setField("nme", cls.field("nme"));
    add.setField("disdef", 0);
    add.setField("row", classRow);
    if (!add.update()) return false;
    // The id exists only after update() has saved the row, and the declarations need it as their
    // id_cls, so they are copied last.
    newId = add.newId();
    if (!copyDeclarations(from, classId, to, board, newId, cls.text("nme"))) return false;
  }
  return true;
}

}  // namespace

bool CopyBoardDesign(const DesignTables& from, qint64 fromBoard, const DesignTables& to, qint64 toBoard) {
  db::Recordset elements;
  if (!elements.open(QStringLiteral("SELECT * FROM ") + table(from.elements) + QStringLiteral(" WHERE id_kx=") +
                     num(fromBoard) + QStringLiteral(" ORDER BY row,id")))
    return false;
  int elementRow = 0;
  int classRow = 0;
  for (; !elements.eof(); elements.moveNext()) {
    ++elementRow;
    qint64 newDiv = 0, newStyle = 0;
    // Example: element 1 has both classes and gets rows 1 and 2. Element 2 has no style class: its
    // position class gets 3 and the counter stays there. Element 3 then starts at 4.
    ++classRow;
    if (!copyClass(from, elements.field("id_div_cls").toLongLong(), to, toBoard, classRow, false, newDiv)) return false;
    if (!copyClass(from, elements.field("id_style_cls").toLongLong(), to, toBoard, classRow, true, newStyle))
      return false;
    // The element is written after its classes because its row stores their new ids; the ids of
    // the source classes mean nothing in the target tables.
    db::Recordset add;
    if (!add.open(QStringLiteral("SELECT * FROM ") + table(to.elements) + QStringLiteral(" WHERE id=-1"))) return false;
    add.addNew();
    add.setField("id_kx", toBoard);
    add.setField("nme", elements.field("nme"));
    add.setField("id_div_cls", newDiv);
    add.setField("id_style_cls", newStyle);
    add.setField("row", elementRow);
    if (!add.update()) return false;
  }
  return true;
}

int BoardIdOfHandle(const QString& handle) {
  const QString data =
      modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"), QStringLiteral("HANDLE=") + db::sqlText(handle));
  // Fractions go to the nearest whole number and ties to the even one, so "2.5" gives 2 and "3.5"
  // gives 4.
  return static_cast<int>(vb::RoundHalfEven(vb::Val(data)));
}

bool FactoryResetBoard(const QString& handle, int silent) {
  const qint64 board = BoardIdOfHandle(handle);
  const bool ok = db::inTransaction([&] {
    // Only what the board's elements reach is cleared: a class that no element names stays.
    QList<QPair<qint64, qint64>> linked;
    {
      // The class ids are collected before anything is deleted, since the element rows are the
      // only link to them. The inner block ends the recordset's life before the deletes start.
      db::Recordset el;
      if (!el.open(QStringLiteral("SELECT id_div_cls,id_style_cls FROM TBL_KX_DOM WHERE id_kx=") + num(board)))
        return false;
      for (; !el.eof(); el.moveNext())
        linked.append({el.field("id_div_cls").toLongLong(), el.field("id_style_cls").toLongLong()});
    }
    // A class that two elements share is visited twice; the second pass finds nothing left of it
    // to delete.
    for (const auto& [div, style] : linked) {
      if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS WHERE id=") + num(div) + QStringLiteral(" OR id=") +
                       num(style)))
        return false;
      if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id_cls=") + num(div) +
                       QStringLiteral(" OR id_cls=") + num(style)))
        return false;
    }
    if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM WHERE id_kx=") + num(board))) return false;
    // Live and factory rows use the same board id, so only the tables differ between source and
    // target.
    return CopyBoardDesign(kFactoryDesign, board, kLiveDesign, board);
  });
  if (!ok) return false;
  // The message comes after the transaction has ended, so it is shown only for a reset that
  // succeeded.
  if (silent == 0)
    Notice::tell(modDatabase::LangMessage("Msg_Factory_Board", "Factory Settings Applied For Board !"),
                 modDatabase::LangMessage("Title_Success", "/* Succes */"));
  return true;
}

bool FactoryResetObject(const QString& handle, qint64 positionClassId, qint64 styleClassId) {
  const qint64 board = BoardIdOfHandle(handle);
  // Live and factory classes have unrelated ids, so the selector text is what connects them. Both
  // selectors are read from the live class rows, which this procedure leaves in place; the
  // element's links therefore stay valid.
  const QString selP = modDatabase::GetFieldValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                                  QStringLiteral("WHERE id=") + num(positionClassId));
  const QString selQ = modDatabase::GetFieldValue(QStringLiteral("TBL_KX_DOM_CLS"), QStringLiteral("nme"),
                                                  QStringLiteral("WHERE id=") + num(styleClassId));
  const bool ok = db::inTransaction([&] {
    // Both classes are emptied before the loop below, because restore only adds declarations;
    // otherwise the old ones would remain beside the factory ones.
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
      // A template class with another selector is passed over and counts as success. Each matching
      // class numbers its declarations from 1 again, so two matches leave two runs of row numbers
      // in the live class.
      for (; !cls.eof(); cls.moveNext())
        if (cls.text("nme") == selector &&
            !copyDeclarations(kFactoryDesign, templateClassId, kLiveDesign, board, liveClassId, cls.text("nme")))
          return false;
      return true;
    };
    for (; !elements.eof(); elements.moveNext()) {
      // Position classes are compared only with the position selector and style classes only with
      // the style selector, so the two sets of declarations do not mix.
      if (!restore(elements.field("id_div_cls").toLongLong(), selP, positionClassId)) return false;
      if (!restore(elements.field("id_style_cls").toLongLong(), selQ, styleClassId)) return false;
    }
    return true;
  });
  if (!ok) return false;
  Notice::tell(modDatabase::LangMessage("Msg_Factory_Object", "Factory Settings Applied For Object !"),
               modDatabase::LangMessage("Title_Success", "/* Succes */"));
  return true;
}

bool LoadBoardTemplate(qint64 boardId) {
  const bool ok = db::inTransaction([&] {
    // Here rows are deleted by board id and not through the element links, so classes that no
    // element names go too, unlike in FactoryResetBoard.
    for (const char* table : {"TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS"})
      if (!db::execute(QStringLiteral("DELETE FROM %1 WHERE id_kx=").arg(QLatin1String(table)) + num(boardId)))
        return false;
    // The setting is changed in the same transaction and after the copy, so the scoreboard is not
    // pointed at a design whose copy failed.
    if (!CopyBoardDesign(kFactoryDesign, boardId, kLiveDesign, boardId)) return false;
    // Sets the standard scoreboard's design; adds no settings row when it is missing.
    return db::execute(QStringLiteral("UPDATE TBL_SETTINGS SET DATA=") + db::sqlText(QString::number(boardId)) +
                       QStringLiteral(" WHERE HANDLE='ST_Scoreboard'"));
  });
  return ok;
}

}  // namespace modHTML
