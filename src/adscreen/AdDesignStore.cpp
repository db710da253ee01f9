/*
 * Reads and rewrites single rows of the ad layout tables and of the CSS declaration table,
 * straight in the database with nothing cached. Segment functions that take an id work on the
 * table AdLayoutVH selects at that moment, so an id from Segments is good only while that choice
 * stands. The banner toggles take their table from the caller instead and check it against a fixed
 * list first. Edits by id share one path: open the row, leave a missing one alone or add it, set
 * the fields, update. The factory tables supply both the full reset and the size a hidden banner
 * gets back.
 */
#include "adscreen/AdDesignStore.h"

#include <QRegularExpression>

#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"
#include "platform/database/Database.h"

namespace AdDesignStore {

namespace {

QString bannerElement(int strip) { return strip == 0 ? QStringLiteral("1.Banner") : QStringLiteral("2.Banner"); }

QString elementCondition(const QString& element) { return QStringLiteral("element=") + db::sqlText(element); }

// The layout tables are named by the program, never by a caller's text.
bool knownTable(const QString& table) {
  // A table name is joined into the statement as bare text, so it must equal one of these four
  // exactly, case included.
  for (const char* name : {"TBL_KX_AD_H", "TBL_KX_AD_V", "TBL_KX_AD_H_", "TBL_KX_AD_V_"})
    if (table == QLatin1String(name)) return true;
  return false;
}

}  // namespace

QString LayoutTable() { return modMain::AdLayoutVH == 1 ? QStringLiteral("TBL_KX_AD_H") : QStringLiteral("TBL_KX_AD_V"); }

QString FactoryTable(const QString& layoutTable) { return layoutTable + QLatin1Char('_'); }

QList<Segment> Segments() {
  QList<Segment> list;
  db::Recordset rs;
  // A table that cannot be read gives the same empty list as one without rows.
  if (!rs.open(QStringLiteral("SELECT * FROM ") + LayoutTable() + QStringLiteral(" ORDER BY line,id"))) return list;
  for (; !rs.eof(); rs.moveNext()) list.append({rs.field(QStringLiteral("id")).toLongLong(), rs.text(QStringLiteral("element"))});
  return list;
}

QString SegmentValue(const QString& table, const QString& element, const QString& field) {
  if (!knownTable(table)) return {};
  return modDatabase::GetDBValue(table, field, elementCondition(element));
}

bool UpdateObjSegments(qint64 id, const QString& sType, const QString& sValue) {
  QString field;
  if (sType == QLatin1String("Align")) field = QStringLiteral("align");
  else if (sType == QLatin1String("Size")) field = QStringLiteral("wh");
  else if (sType == QLatin1String("Full")) field = QStringLiteral("f");
  else return true;
  QVariant value = sValue;
  if (field == QLatin1String("f")) {
    // The column holds a whole number; a text is not stored.
    bool ok = false;
    // The whole text must be a number: " 1 " passes after trimming, while "1.5" and an empty text
    // are refused before the table is opened.
    const int f = sValue.trimmed().toInt(&ok);
    if (!ok) {
      Err::set(13, QStringLiteral("Type mismatch"));
      return false;
    }
    value = f;
  }
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM ") + LayoutTable() + QStringLiteral(" WHERE id=") + db::sqlNumber(id)))
    return false;
  if (rs.eof()) return true;
  rs.setField(field, value);
  return rs.update();
}

bool MoveSegment(qint64 id, bool down) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM ") + LayoutTable() + QStringLiteral(" WHERE id=") + db::sqlNumber(id)))
    return false;
  if (rs.eof()) return true;
  const int v = static_cast<int>(vb::Val(rs.text(QStringLiteral("line"))));
  int line = down ? v + 1 : v - 1;
  if (down && line == 4) line = 3;
  if (!down && line == -1) line = 0;
  rs.setField(QStringLiteral("line"), line);
  return rs.update();
}

bool SetFactorySettingsSegments() {
  const QString table = LayoutTable();
  return db::inTransaction([&] {
    // The old rows go first, and returning false from any later step is what makes the transaction
    // bring them back.
    if (!db::execute(QStringLiteral("DELETE FROM ") + table)) return false;
    db::Recordset factory;
    if (!factory.open(QStringLiteral("SELECT * FROM ") + FactoryTable(table))) return false;
    for (; !factory.eof(); factory.moveNext()) {
      db::Recordset row;
      // This recordset is there to take one new row. The id is not among the copied columns.
      if (!row.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id=-1"))) return false;
      row.addNew();
      for (const char* name : {"element", "align", "wh", "f", "line"})
        row.setField(QLatin1String(name), factory.field(QLatin1String(name)));
      if (!row.update()) return false;
    }
    return true;
  });
}

qint64 AddCSS(qint64 id, qint64 boardId, qint64 classId, const QString& name, const QString& value) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=") + db::sqlNumber(id))) return -1;
  // Noted before addNew, because it decides at the end whether the caller's id or the newly given
  // one is returned.
  const bool existing = !rs.eof();
  if (!existing) rs.addNew();
  rs.setField(QStringLiteral("id_kx"), boardId);
  rs.setField(QStringLiteral("id_cls"), classId);
  rs.setField(QStringLiteral("descript"), QStringLiteral("-1"));
  rs.setField(QStringLiteral("nme"), name);
  // A value longer than the limit is shortened without an error, so the stored text can differ
  // from the one passed in.
  rs.setField(QStringLiteral("data"), TextLimits::cut(value, TextLimits::DesignValue));
  rs.setField(QStringLiteral("row"), 0);
  rs.setField(QStringLiteral("useradded"), 1);
  if (!rs.update()) return -1;
  return existing ? id : rs.newId();
}

bool DelCSS(qint64 id) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_KX_DOM_CLS_CSS WHERE id=") + db::sqlNumber(id))) return false;
  if (rs.eof()) return true;
  return rs.deleteCurrent();
}

double SizeNumber(const QString& wh) {
  QString text = wh;
  // The percent signs go first, so that "10px%" becomes "10px" and its ending is then recognised,
  // giving 10.
  text.remove(QLatin1Char('%'));
  if (text.endsWith(QLatin1String("px"))) text.remove(QStringLiteral("px"));
  return vb::Val(text);
}

bool ToggleBannerShown(const QString& table, int strip) {
  if (!knownTable(table)) return false;
  const QString element = bannerElement(strip);
  const QString wh = SegmentValue(table, element, QStringLiteral("wh"));
  // Hidden is judged by the number, so "0", "0px" and "0%" all bring the factory size back. The
  // size in use before hiding is overwritten by "0" and not remembered.
  const QString next =
      SizeNumber(wh) == 0 ? SegmentValue(FactoryTable(table), element, QStringLiteral("wh")) : QStringLiteral("0");
  return modDatabase::SetDBValue(table, QStringLiteral("wh"), elementCondition(element), next);
}

bool ToggleBannerFull(const QString& table, int strip) {
  if (!knownTable(table)) return false;
  const QString element = bannerElement(strip);
  const QString f = SegmentValue(table, element, QStringLiteral("f"));
  bool number = false;
  const double value = f.trimmed().toDouble(&number);
  const int next = (!number || value == 0) ? 1 : 0;
  return db::execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET f=") + db::sqlNumber(qint64(next)) +
                     QStringLiteral(" WHERE ") + elementCondition(element));
}

}  // namespace AdDesignStore
