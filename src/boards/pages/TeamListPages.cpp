#include "boards/pages/TeamListPages.h"

#include <QStringList>

#include "boards/pages/InlinePages.h"
#include "boards/pages/PageColours.h"
#include "boards/pages/PageFrame.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modText.h"
#include "platform/database/Database.h"

namespace modHTML {

namespace {

QString titleOf(const QString& handle) {
  return modText::HtmlText(modDatabase::BoardTitle(handle));
}

// The player rows of one section; false when the query failed.
bool playerRows(const QString& horv, QStringList& lines) {
  db::Recordset rs;
  if (!rs.open(QStringLiteral("SELECT * FROM TBL_MATCH_PLAYER WHERE horv=") + db::sqlText(horv) +
               QStringLiteral(" ORDER BY id")))
    return false;
  for (; !rs.eof(); rs.moveNext())
    lines << QStringLiteral("<tr><td>") + modText::HtmlText(rs.text("bnum")) + QStringLiteral("</td><td>") +
                 modText::HtmlLines(rs.text("nme")) +
                 QStringLiteral("</td></tr>");
  return true;
}

QString listPage(const QStringList& style, const QString& rules, const QString& markup, const QString& backPath,
                 const QString& layerPath, const QString& list, const QString& script) {
  const QString body = BackgroundAndLayer(backPath, layerPath).join(CRLF) + markup;
  return InlinePage(style.join(CRLF) + rules, BlackBody(), body + CRLF + list,
                    PageTail(script, QStringLiteral("start();")));
}

QStringList listStyle(const QString& sDOM) {
  QStringList style = InlineStyleStart(Background::All);
  // The first row of a list is its spanning title, which gives a fixed layout no column widths:
  // the shirt number keeps the width of its design and the name takes the rest; neither the name
  // nor the title widens the table (the page's fit makes a long one smaller).
  style << ListTableRule() << QStringLiteral("table {table-layout:auto;} table td:last-child, table th {max-width:0;}");
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  return style;
}

}  // namespace

QString BuildTeamListTables(const QString& HorV, bool* ok) {
  const bool home = HorV == QLatin1String("H");
  QStringList lines{QStringLiteral("<table class=\"starting\">"),
                    QStringLiteral("<tr><th colspan=\"2\">") + titleOf(QStringLiteral("STARTING")) +
                        QStringLiteral("</th></tr>")};
  bool fine = playerRows(home ? QStringLiteral("H") : QStringLiteral("V"), lines);
  if (fine) {
    lines << QStringLiteral("</table>") << QStringLiteral("<table class=\"substitution\">")
          << QStringLiteral("<tr><th colspan=\"2\">") + titleOf(QStringLiteral("SUBSTITUTES")) + QStringLiteral("</th></tr>");
    fine = playerRows(home ? QStringLiteral("HB") : QStringLiteral("VB"), lines);
  }
  if (fine) lines << QStringLiteral("</table></div>");
  if (ok) *ok = fine;
  return lines.join(CRLF);
}

QString BuildTeamListPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& HorV,
                          const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_gen_tllong.html");
  const bool home = HorV == QLatin1String("H");
  // The side's colours follow every class rule, so the last pair closes the style. They are read
  // once: each read parses the whole settings file.
  const QString sideColours = CRLF + QStringLiteral("th,td:first-child,#container_trainer_title{background-color:#") +
                              TeamListColour(home ? 0 : 2) + QStringLiteral(";}") + CRLF +
                              QStringLiteral("th,td:first-child,#text_trainer_title{color:#") +
                              TeamListColour(home ? 1 : 3) + QStringLiteral(";}");
  QString rules, markup;
  const bool ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
    bool ruleOk = true;
    rules += CRLF + BuildCssRule(row.id, row.nme, &ruleOk);
    rules += sideColours;
    markup += CRLF + BuildElementMarkup(row.id, row.disdef, row.cat, row.nme);
    return ruleOk;
  });
  if (!ok) return PageFailed(pageFile);
  bool tablesOk = true;
  const QString tables = BuildTeamListTables(HorV, &tablesOk);
  // Unfinished tables would show a wrong list on the stadium screen: report the failure.
  if (!tablesOk) return PageFailed(pageFile);
  return listPage(listStyle(sDOM), rules, markup, backPath, layerPath, tables, QStringLiteral("board_gen_tllong.js"));
}

QString BuildRefereeList(bool* ok) {
  QString text;
  db::Recordset rs;
  const bool fine = rs.open(QStringLiteral("SELECT * FROM TBL_REFEREE ORDER BY id"));
  for (bool first = true; fine && !rs.eof(); rs.moveNext(), first = false)
    text += CRLF + (first ? QStringLiteral("<div class=\"referee\">") : QStringLiteral("<div class=\"assistant\">")) +
            modText::HtmlLines(rs.text("team")) + QStringLiteral("</div>");
  if (ok) *ok = fine;
  return fine ? text + CRLF + QStringLiteral("</div>") : text;
}

QString BuildRefereePage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_gen_referee.html");
  const DesignRows rows = DesignRowsPass(id_kx, true);
  if (!rows.ok) return PageFailed(pageFile);
  bool listOk = true;
  const QString list = BuildRefereeList(&listOk);
  if (!listOk) return PageFailed(pageFile);
  return listPage(listStyle(sDOM), rows.rules, rows.markup, backPath, layerPath, list,
                  QStringLiteral("board_gen_referee.js"));
}

}  // namespace modHTML
