/*
 * Builds the VAR board page from database rows. BuildVarPage first gathers the paragraphs through
 * BuildVarLines, which runs one query for the lines and a further one per line, in
 * BuildVarLineStyle, for its style. A failed query is passed up through the ok pointers, and the
 * page is then given up before ListPage is called.
 */
#include "boards/pages/VarPage.h"

#include "boards/pages/DesignRows.h"
#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "foundation/modDatabase.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"

namespace modHTML {

QString BuildVarLineStyle(const QString& id, bool* ok) {
  db::Recordset rs;
  const bool fine = rs.open(QStringLiteral("SELECT * FROM TBL_VAR_CSS WHERE id_cls=") +
                            db::sqlNumber(qint64(vb::Val(id))) + QStringLiteral(" ORDER BY nme"));
  if (ok) *ok = fine;
  QString style;
  for (; fine && !rs.eof(); rs.moveNext())
    style += rs.text("nme") + QStringLiteral(":") + CssDeclarationValue(rs.text("nme"), rs.text("data")) +
             QStringLiteral(";");
  return style;
}

// Escaping comes first and turns a stored "&nbsp;" into "&amp;nbsp;", which the replace then turns
// back; a stored "<b>" stays escaped.
QString VarLineText(const QString& txt) {
  // A line is text; the one piece of markup the stored lines use is the "&nbsp;" of an empty
  // line, which keeps its meaning.
  return modText::HtmlText(txt).replace(QStringLiteral("&amp;nbsp;"), QStringLiteral("&nbsp;"));
}

QString BuildVarLines(bool* ok) {
  db::Recordset rs;
  bool fine = rs.open(QStringLiteral("SELECT id,txt FROM TBL_VAR WHERE handle=") +
                      db::sqlText(PageInputs::var().DecisionHandle()) + QStringLiteral(" ORDER BY row"));
  QString lines;
  for (; fine && !rs.eof(); rs.moveNext()) {
    // The style query writes to the same flag the loop tests, so a failure there still appends
    // this line, without a style, and then ends the loop.
    const QString style = BuildVarLineStyle(rs.text("id"), &fine);
    // A stored value cannot end the attribute it stands in.
    const QString attribute = style.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    // The attribute is delimited by single quotes, which toHtmlEscaped leaves alone. They are
    // replaced after it, since the other order would escape the "&" of "&#39;".
    lines += QStringLiteral("<p style='") + attribute + QStringLiteral("'>") + VarLineText(modDatabase::VarLineInLanguage(rs.text("txt"))) +
             QStringLiteral("</p>");
  }
  if (ok) *ok = fine;
  return lines;
}

QString BuildVarPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_gen_var.html");
  bool ok = true;
  const QString lines = BuildVarLines(&ok);
  // On failure the lines may be incomplete, so they must not reach the page.
  if (!ok) return PageFailed(pageFile);
  const QString content =
      QStringLiteral("<div name=\"container_logo_board\" id=\"container_logo_board\"><img name=\"img_logo_board\" "
                     "id=\"img_logo_board\" src=\"") +
      EmptyPicture + QStringLiteral("\" /></div><div class=\"info_line\">") + lines +
      QStringLiteral("</div><div name=\"container_sponsor\" id=\"container_sponsor\"><img name=\"img_sponsor\" "
                     "id=\"img_sponsor\" src=\"") +
      EmptyPicture + QStringLiteral("\" /></div>");
  return ListPage(id_kx, backPath, layerPath, sDOM, content, pageFile, QStringLiteral("board_gen_var.js"));
}

}  // namespace modHTML
