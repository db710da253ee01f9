#pragma once
#include <QString>

// The three small writes through which the operator panels change single CSS declarations of a
// board design (TBL_KX_DOM_CLS_CSS). Every value goes into its statement through the quoting
// functions; values are cut to the column's 255 characters. Each returns false when a statement
// failed (see Err); nothing is rolled back, a row already saved stays.
namespace modHTML {

// Sets column of the declaration row id to value. An id that reads as 0 ("", "0", "abc") does
// nothing and returns true; a column that the table lacks or a missing row returns false.
bool UpdateCSSRow(const QString& id, const QString& column, const QString& value);

// Sets property in the position class of the element elementName of board boardId, adding the
// declaration when it is missing (with class id 0 when the board has no such element).
bool SetObjectCSS(const QString& boardId, const QString& elementName, const QString& property,
                  const QString& value);

// Adds one declaration (row 0, so it sorts ahead of the copied declarations of its class).
bool InsertCSSRow(const QString& boardId, const QString& classId, const QString& property, const QString& value);

// Why a text can't go into a style sheet as a declaration's value ("" when it can): it would
// end the declaration or the rule, open a comment or a tag, holds a control character, or is
// longer than a design value is kept (TextLimits::DesignValue).
QString CssValueProblem(const QString& value);
// Why a text is no CSS property name ("" when it is one).
QString CssPropertyProblem(const QString& property);

// A stored font-family value as a page's style sheet takes it: every family of the list quoted
// and escaped, the generic families (serif, monospace...) bare. A family as the font picker
// shows it ("C059 [urw]", "DSEG7 7SEGGCHAN") is the family without its foundry in brackets,
// which the page's font lookup does not know.
QString CssFontFamily(const QString& value);
// A declaration's stored value as a page takes it (see CssFontFamily); other values as stored.
QString CssDeclarationValue(const QString& property, const QString& value);

}  // namespace modHTML
