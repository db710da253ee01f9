/*
 * Turns the events grid of the statistics panel into an HTML table below a score line.
 * BuildEventsPage walks the grid row by row and has the small cell functions make the content of
 * each column. ListPage then sets the result into the page frame together with the design,
 * background and layer. Typed names and minutes pass through HtmlText, so they appear as text and
 * not as markup.
 */
#include "boards/pages/EventsPage.h"

#include <QStringList>

#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "foundation/vb.h"
#include "foundation/modText.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

QString EventIconTag(const QString& codeText) {
  // An empty code is a row without icon (the panel saves its no-icon choice so); reading it
  // as 0 would show a goal.
  if (codeText.trimmed().isEmpty()) return QString();
  // The position in this list is the event code: 0 gives b.png and 5 gives yc.png. Reordering the
  // list or inserting a name would change the icon of existing codes.
  static const QStringList files{"b.png", "rb.png", "pm.png", "p.png", "pc.png", "yc.png", "rc.png", "ryc.png"};
  const double code = vb::Val(codeText);  // the leading-number rule
  // The code is compared without rounding, so 1.5 matches no index and gives no icon.
  for (int i = 0; i < files.size(); ++i)
    if (code == double(i))
      return QStringLiteral("<img class=\"img_event\" src=\"") +
             FileUrl(platform::programPath(QStringLiteral("kx_common/html/img/")) + files[i]) + QStringLiteral("\" />");
  return QString();
}

QString EventMinuteCell(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("<td class=\"td_blank\"></td>");
  QString content = text;
  // Line ends are taken out of a copy before the text is escaped; the class of the cell is chosen
  // from the text as it came. "1-0" gives a td_goal cell, "45" a td_min cell.
  content.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  return (text.contains(QLatin1Char('-')) ? QStringLiteral("<td class=\"td_goal\">") : QStringLiteral("<td class=\"td_min\">")) +
         modText::HtmlText(content) + QStringLiteral("</td>");
}

QString EventNameCell(const QString& text, const QString& side) {
  // Any side other than exactly "H" gets the row_v classes.
  const QString kind = side == QLatin1String("H") ? QStringLiteral("h") : QStringLiteral("v");
  const QStringList parts = text.split(QLatin1Char('\n'));
  // The test for empty text is needed because splitting an empty string still yields one part,
  // which would give an empty div.
  if (text.isEmpty() || parts.size() > 2) return QString();
  QString cell = QStringLiteral("<div class=\"row_%1_first\">").arg(kind) + modText::HtmlText(parts[0]) + QStringLiteral("</div>");
  // A text that ends in a line feed also has two parts, so it gets a second div with nothing in
  // it.
  if (parts.size() == 2)
    cell += QStringLiteral("<div class=\"row_%1_second\">").arg(kind) + modText::HtmlText(parts[1]) + QStringLiteral("</div>");
  return cell;
}

QString ScoreLineMarkup() {
  return QStringLiteral(
      "<div id=\"container_score\">"
      "<div id=\"container_team_home\"><span id=\"text_team_home\" name=\"text_team_home\"></span></div>"
      "<div id=\"container_team_home_score\"><span id=\"text_team_home_score\" name=\"text_team_home_score\"></span></div>"
      "<div id=\"container_team_guest_score\"><span id=\"text_team_guest_score\" name=\"text_team_guest_score\"></span></div>"
      "<div id=\"container_team_guest\"><span id=\"text_team_guest\" name=\"text_team_guest\"></span></div></div>");
}

QString BuildEventsPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const PageInputs::Grid grid = PageInputs::stats().Events();
  QString rows;
  // Grid row 0 is left out: a grid of 4 rows gives table rows for 1 to 3.
  for (int i = 1; i < grid.Rows(); ++i) {
    // EventMinuteCell returns a whole td, while the name and icon functions return only content,
    // so just those are wrapped here. The icon code comes from the cell's data and not from its
    // displayed text.
    rows += QStringLiteral("<tr><td class=\"td_home\">") + EventNameCell(grid.TextMatrix(i, 1), QStringLiteral("H")) +
            QStringLiteral("</td>") + EventMinuteCell(grid.TextMatrix(i, 2)) + QStringLiteral("<td class=\"td_img\">") +
            EventIconTag(grid.CellData(i, 3)) + QStringLiteral("</td>") + EventMinuteCell(grid.TextMatrix(i, 4)) +
            QStringLiteral("<td class=\"td_guest\">") + EventNameCell(grid.TextMatrix(i, 5), QStringLiteral("V")) +
            QStringLiteral("</td></tr>");
  }
  const QString content = ScoreLineMarkup() +
                          QStringLiteral("<div id=\"container_events\"><table class=\"table_events\" id=\"table_events\">") +
                          rows + QStringLiteral("</table></div>");
  return ListPage(id_kx, backPath, layerPath, sDOM, content, QStringLiteral("board_gen_event.html"),
                  QStringLiteral("board_gen_event.js"));
}

}  // namespace modHTML
