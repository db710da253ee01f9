#pragma once
#include <QList>
#include <QString>

// The VAR board's lines (TBL_VAR) and their inline styles (TBL_VAR_CSS, factory copy
// TBL_VAR_CSS_). Ids are 64-bit throughout: they grow with every stored declaration. Every
// member that can fail returns so and leaves the error in Err.
namespace VarStore {

// The TBL_VAR handle of a decision kind 0 to 5 ("CG", "NG", "DG", "CP", "NP", "DP"); "" else.
QString handleOf(int index);

struct Line {
  qint64 id = 0;
  QString txt;  // as stored
};
// The lines of one kind in row order.
bool Lines(const QString& handle, QList<Line>& lines);
// A line as the grid shows it: the empty-line mark "&nbsp;" alone shows as an empty line; any
// other text shows as stored.
QString displayText(const QString& stored);
// Stores a line's text, trimmed; an empty text is stored as the empty-line mark.
bool StoreLine(qint64 id, const QString& text);

struct Declaration {
  qint64 id = 0;
  QString nme, data;
};
// The declarations of one line in property order.
bool Declarations(qint64 lineId, QList<Declaration>& rows);

// Why a property name or a value cannot go into a line's style; "" when it can. A value must
// not end the declaration or the style attribute it stands in, nor be longer than a design
// value is kept (TextLimits::DesignValue).
QString checkProperty(const QString& nme);
QString checkValue(const QString& data);

// Stores a declaration of line lineId: rewrites row id when it exists, otherwise adds a row.
// The row's id, or -1 on failure (a refused property or value included).
qint64 AddCSS(qint64 id, qint64 lineId, const QString& nme, const QString& data);
// Sets the value of row id, as typed (checkValue). An id of 0 (a row not stored yet) changes
// nothing and succeeds.
bool UpdateValue(qint64 id, const QString& data);
// Deletes row id when there is one; false only when the database failed.
bool DelCSS(qint64 id);
// Puts every line style back to the factory rows, all or nothing.
bool FactoryReset();

}  // namespace VarStore
