#include "boards/pages/ResultsPages.h"

#include <QStringList>

#include "boards/pages/InlinePages.h"
#include "boards/pages/PagePictures.h"
#include "boards/pages/PageFrame.h"
#include "boards/pages/PageInputs.h"
#include "foundation/modDatabase.h"
#include "foundation/modText.h"
#include "platform/database/Database.h"

namespace modHTML {

namespace {

QString cell(const QString& cls, const QString& content) {
  return QStringLiteral("<td class=\"") + cls + QStringLiteral("\">") + content + QStringLiteral("</td>");
}

// A cell of list text (escaped).
QString textCell(const QString& cls, const QString& text) { return cell(cls, modText::HtmlLines(text)); }

// A team logo when its file exists, else nothing.
QString logo(const QString& path) {
  if (!PagePictureThere(path)) return QString();
  return QStringLiteral("<img class=\"img_logo\"") + PagePictures::imgAttributes(path) + QStringLiteral(" />");
}

// Title block and table around the rows.
QString listContent(const QString& titleHandle, const QString& container, const QString& table, const QString& rows,
                    const QString& columns = QString()) {
  const QString title = modDatabase::BoardTitle(titleHandle);
  return CRLF + QStringLiteral("<div name=\"container_title\" id=\"container_title\"><span name=\"text_title\" id=\"text_title\">") +
         modText::HtmlText(title) + QStringLiteral("</span></div>") + CRLF + QStringLiteral("<div id=\"") + container + QStringLiteral("\">") + CRLF +
         QStringLiteral("<table class=\"%1\" id=\"%1\">").arg(table) + columns + rows + QStringLiteral("</table>") + CRLF +
         QStringLiteral("</div>");
}

// The columns of the results table by the classes of their cells, so the widths the design gives
// the cells hold in the fixed layout even when the first row is a date across all of them. A
// column draws no background of its own: it would stand on the board before the rows it belongs
// to come in, and behind the date rows (the cells carry the design's colours themselves).
QString resultColumns() {
  QString columns = QStringLiteral("<colgroup>");
  for (const char* cls : {"td_time", "td_home", "td_logo", "td_score", "td_logo", "td_guest"})
    columns += QStringLiteral("<col class=\"%1\" style=\"background:none !important\">").arg(QLatin1String(cls));
  return columns + QStringLiteral("</colgroup>");
}

}  // namespace

QString BuildResultsPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  static const QStringList dateMarks{"D", "d", "DT", "Dt", "dt", "DATE", "date", "Date"};
  static const QStringList endMarks{"E", "e", "END", "End", "end", "."};
  const PageInputs::Grid grid = PageInputs::stats().Results();
  QString rows;
  for (int i = 1; i < grid.Rows(); ++i) {
    const QString kind = grid.TextMatrix(i, 1);
    if (endMarks.contains(kind)) break;
    if (dateMarks.contains(kind)) {
      rows += QStringLiteral("<tr class=\"tr_date\"><td class=\"td_date\" colspan=6>") + modText::HtmlLines(grid.TextMatrix(i, 3)) +
              QStringLiteral("</td></tr>");
      continue;
    }
    rows += QStringLiteral("<tr class=\"tr_results\">") + textCell(QStringLiteral("td_time"), kind) +
            textCell(QStringLiteral("td_home"), grid.TextMatrix(i, 3)) + cell(QStringLiteral("td_logo"), logo(grid.TextMatrix(i, 7))) +
            textCell(QStringLiteral("td_score"), grid.TextMatrix(i, 4)) + cell(QStringLiteral("td_logo"), logo(grid.TextMatrix(i, 8))) +
            textCell(QStringLiteral("td_guest"), grid.TextMatrix(i, 5)) + QStringLiteral("</tr>");
  }
  return ListPage(id_kx, backPath, layerPath, sDOM,
                  listContent(QStringLiteral("LIVE RESULTS"), QStringLiteral("container_results"),
                              QStringLiteral("table_results"), rows, resultColumns()),
                  QStringLiteral("board_gen_results.html"), QStringLiteral("board_gen_results.js"));
}

QString BuildTablePage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const PageInputs::Grid grid = PageInputs::stats().Table();
  QString rows;
  for (int i = 1; i < grid.Rows(); ++i) {
    QString team = grid.TextMatrix(i, 2);
    if (team.trimmed().isEmpty()) continue;
    // The own team carries a "*" after its first character.
    rows += team.indexOf(QLatin1Char('*')) >= 1 ? QStringLiteral("<tr class=\"tr_me\">") : QStringLiteral("<tr class=\"tr_table\">");
    rows += textCell(QStringLiteral("td_lineup"), grid.TextMatrix(i, 0)) + cell(QStringLiteral("td_logo"), logo(grid.TextMatrix(i, 5))) +
            textCell(QStringLiteral("td_home"), team.remove(QLatin1Char('*'))) +
            textCell(QStringLiteral("td_played"), grid.TextMatrix(i, 3)) + textCell(QStringLiteral("td_pts"), grid.TextMatrix(i, 4)) +
            QStringLiteral("</tr>");
  }
  // A design selector written as "@" and a class selector stands for that class selector.
  auto selector = [](const QString& nme) {
    QString s = nme.trimmed();
    return s.startsWith(QLatin1Char('@')) ? s.remove(QLatin1Char('@')) : s;
  };
  return ListPage(id_kx, backPath, layerPath, sDOM,
                  listContent(QStringLiteral("Table"), QStringLiteral("container_table"), QStringLiteral("table_table"), rows),
                  QStringLiteral("board_gen_table.html"), QStringLiteral("board_gen_table.js"), selector);
}

}  // namespace modHTML
