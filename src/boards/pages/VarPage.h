#pragma once
#include <QString>

// The VAR board: the lines of the decision kind chosen in the VAR panel (TBL_VAR), each with its
// own inline style (TBL_VAR_CSS), between the board logo and the sponsor picture. Returns the
// page text of board_gen_var.html, or "" when the build failed (see Err).
namespace modHTML {

QString BuildVarPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

// The paragraphs of the chosen kind in row order; "" when it has none. ok turns false when a
// query failed.
QString BuildVarLines(bool* ok = nullptr);
// One line's text as the page shows it: escaped, so a line is never markup, except that "&nbsp;"
// (the stored empty line) stays a blank.
QString VarLineText(const QString& txt);
// The inline style of one line ("nme:data;" in nme order); id is the line's TBL_VAR id as text.
QString BuildVarLineStyle(const QString& id, bool* ok = nullptr);

}  // namespace modHTML
