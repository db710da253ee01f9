/*
 * Stores designs at three levels: single CSS rows, the display row of a class, and whole designs.
 * Text bound for a style sheet first passes the modHTML problem functions, where an empty answer
 * means accepted. Work that takes several statements runs in db::inTransaction, whose callback
 * returns false to report a failure. SaveDesign2DB creates the rows that name a design and then
 * has Save2Design copy the contents under the same id.
 */
#include "design/DesignStore.h"

#include <QRegularExpression>

#include "boards/pages/DesignRows.h"
#include "boards/pages/DesignTemplates.h"
#include "foundation/modDatabase.h"
#include "foundation/vb.h"
#include "platform/Clock.h"
#include "platform/database/Database.h"
#include "platform/Err.h"

namespace DesignStore {

namespace {

constexpr int kErrBadCss = 5201;  // Err number of a CSS text refused before it reached the table

QString num(qint64 n) { return db::sqlNumber(n); }

// The settings row keeps the id of the scoreboard design in use as text, hence the conversion.
// Save2Design copies from this design, and Del2Design refuses to delete it.
qint64 scoreboardBoardId() {
  const QString data = modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                                               QStringLiteral("HANDLE='ST_Scoreboard'"));
  return static_cast<qint64>(vb::Val(data));
}

}  // namespace

QString CssValueProblem(const QString& value) { return modHTML::CssValueProblem(value); }

QString CssPropertyProblem(const QString& property) { return modHTML::CssPropertyProblem(property); }

qint32 AddCSS(qint32 id, qint32 boardId, qint32 classId, const QString& nme, const QString& data) {
  if (!CssPropertyProblem(nme).isEmpty() || !CssValueProblem(data).isEmpty()) {
    Err::set(kErrBadCss, modDatabase::LangMessage("Msg_Declaration_Refused", "The declaration can't go into a style sheet."));
    return -1;
  }
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=") + num(id))) return -1;
  // An id that no row has, such as -1, leads to an insert under a new id, so callers must go on
  // with the returned id and not the one they passed.
  const bool adding = rs.eof();
  if (adding) rs.addNew();
  rs.setField("id_kx", boardId);
  rs.setField("id_cls", classId);
  rs.setField("descript", QStringLiteral("-1"));
  rs.setField("nme", nme);
  rs.setField("data", data);
  rs.setField("row", 0);
  rs.setField("useradded", 1);
  if (!rs.update()) return -1;
  const qint64 stored = adding ? rs.newId() : id;
  // The database hands out 64-bit ids; one outside 1 to 2147483647 is reported as -1 instead of
  // being cut to a wrong number.
  return stored > 0 && stored <= INT32_MAX ? static_cast<qint32>(stored) : -1;
}

bool DelCSS(qint32 id) {
  // An id below 1 belongs to no stored row, so there is nothing to delete and the call succeeds.
  if (id <= 0) return true;
  if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id=") + num(id))) return false;
  db::Recordset rs;
  // Success means that the row is gone, which the table itself is asked; deleting an id that was
  // not there therefore succeeds too.
  if (!rs.open(QStringLiteral("SELECT id FROM TBL_KX_DOM_CLS_CSS WHERE id=") + num(id))) return false;
  return rs.eof();
}

bool UpdateValue(qint32 id, const QString& value) {
  // Id 0 stands for no row: the call succeeds without checking or writing the value.
  if (id == 0) return true;
  if (!CssValueProblem(value).isEmpty()) {
    Err::set(kErrBadCss, modDatabase::LangMessage("Msg_Value_Refused", "The value can't go into a style sheet."));
    return false;
  }
  return modHTML::UpdateCSSRow(QString::number(id), QStringLiteral("data"), value);
}

bool SetDisplayNone(qint32 id_cls, const QString& sNone) {
  if (!CssValueProblem(sNone).isEmpty()) return false;
  const QString where = QStringLiteral("id_cls=") + num(id_cls);
  // Board and descript are read before the delete, since the display row may be the only row of
  // the class that holds them.
  const qint64 board = static_cast<qint64>(
      vb::Val(modDatabase::GetDBValue(QStringLiteral("TBL_KX_DOM_CLS_CSS"), QStringLiteral("id_kx"), where)));
  const QString descript = modDatabase::GetDBValue(QStringLiteral("TBL_KX_DOM_CLS_CSS"), QStringLiteral("descript"), where);
  return db::inTransaction([&] {
    // Deleting both spellings before the insert leaves one display row, whether the class had
    // none, one or several.
    if (!db::execute(QStringLiteral("DELETE FROM TBL_KX_DOM_CLS_CSS WHERE (nme='display' or nme='DISPLAY') AND ") + where))
      return false;
    db::Recordset rs;
    // The query is meant to find nothing; the recordset serves only to add a row.
    if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=-1"))) return false;
    rs.addNew();
    rs.setField("id_kx", board);
    rs.setField("id_cls", id_cls);
    rs.setField("descript", descript);
    rs.setField("nme", QStringLiteral("display"));
    rs.setField("data", sNone);
    return rs.update();
  });
}

bool Save2Design(qint32 id_kx) {
  if (id_kx < 1) return true;
  const qint64 source = scoreboardBoardId();
  return db::inTransaction([&] {
    return modHTML::CopyBoardDesign(modHTML::kLiveDesign, source, modHTML::kFactoryDesign, id_kx);
  });
}

qint32 SaveDesign2DB(const QString& sDesignName) {
  qint64 newId = -1;
  const bool ok = db::inTransaction([&] {
    db::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM TBL_DESIGN WHERE id=-1"))) return false;
    rs.addNew();
    rs.setField("nme", sDesignName.trimmed());
    rs.setField("dt", Clock::date().toString(Qt::ISODate));
    if (!rs.update()) return false;
    newId = rs.newId();
    // Checked before the id becomes the key of further rows and is narrowed to 32 bits; returning
    // false gives up the whole save.
    if (newId < 1 || newId > INT32_MAX) return false;
    // Both tables take the id of the TBL_DESIGN row. Del2Design depends on this, as it clears
    // every table by that one number.
    for (const char* table : {"TBL_KX", "TBL_KX_"}) {
      db::Recordset kx;
      if (!kx.open(QStringLiteral("SELECT * FROM %1 WHERE id=-1").arg(QLatin1String(table)))) return false;
      kx.addNew();
      kx.setField("id", newId);
      kx.setField("nme", QStringLiteral("ST Scoreboard"));
      kx.setField("kx_type", QStringLiteral("1"));
      kx.setField("setting_nme", QStringLiteral("ST Scoreboard"));
      if (!kx.update()) return false;
    }
    // Save2Design opens its own db::inTransaction inside this one, and its failure becomes the
    // failure of the whole save.
    return Save2Design(static_cast<qint32>(newId));
  });
  // newId may already be set when a later step fails, so ok decides and not the id.
  return ok ? static_cast<qint32>(newId) : -1;
}

DeleteResult Del2Design(qint32 id) {
  // Ids up to 103 are master designs and are refused before any table is touched; 104 is the first
  // that can be deleted.
  if (id < 104) return DeleteResult::MasterDesign;
  if (scoreboardBoardId() == id) return DeleteResult::InUse;
  const bool ok = db::inTransaction([&] {
    const char* statements[] = {
        "DELETE FROM TBL_DESIGN WHERE id=",          "DELETE FROM TBL_KX_DOM WHERE id_kx=",
        "DELETE FROM TBL_KX_DOM_CLS WHERE id_kx=",   "DELETE FROM TBL_KX_DOM_CLS_CSS WHERE id_kx=",
        "DELETE FROM TBL_KX_DOM_ WHERE id_kx=",      "DELETE FROM TBL_KX_DOM_CLS_ WHERE id_kx=",
        "DELETE FROM TBL_KX_DOM_CLS_CSS_ WHERE id_kx=", "DELETE FROM TBL_KX WHERE id=",
        "DELETE FROM TBL_KX_ WHERE id="};
    for (const char* s : statements)
      if (!db::execute(QLatin1String(s) + num(id))) return false;
    return true;
  });
  return ok ? DeleteResult::Deleted : DeleteResult::Failed;
}

}  // namespace DesignStore
