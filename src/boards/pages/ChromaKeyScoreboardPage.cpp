/*
 * Builds the compact scoreboard in two parts: the page text, which is returned, and its style,
 * which is written to a separate file. LinkedStyle and WriteBoardStyleFile get the same kind and
 * id_kx, which ties the page to its style. The markup is a fixed table put together by the small
 * cell helpers; the design rows add rules but no elements. The style is written before the page is
 * returned, and only once the rows have been read.
 */
#include "boards/pages/ChromaKeyScoreboardPage.h"

#include <QStringList>

#include "boards/pages/PageColours.h"
#include "boards/pages/PageFrame.h"
#include "foundation/modINI.h"

namespace modHTML {

namespace {

// A team's two colours ([BOARD_TEAM_LIST]) as a stacked stripe cell.
QString colourCell(int first, int second) {
  // The "#" is written in the markup, so the colour must come as bare digits. The indexes are
  // positions in the team colour list: the page uses 0 and 1 for the home cell, 2 and 3 for the
  // guest cell.
  const auto hex = TeamListColour;
  return QStringLiteral("<td class=\"cell_teamcolor_width\"><table class=\"cell_teamcolor\"><tr><td style=\"background-color:#") +
         hex(first) + QStringLiteral(";\">&nbsp;</td></tr><tr><td style=\"background-color:#") + hex(second) +
         QStringLiteral(";\">&nbsp;</td></tr></table></td>");
}

// One text serves as both name and id, so the span can be found either way. Each slot name must
// therefore be used once per page.
QString slotCell(const QString& cellClass, const QString& name) {
  return QStringLiteral("<td class=\"") + cellClass + QStringLiteral("\"><span name=\"") + name + QStringLiteral("\" id=\"") +
         name + QStringLiteral("\"></span></td>");
}

QString logoCell(const QString& container, const QString& img) {
  return QStringLiteral("<td name=\"") + container + QStringLiteral("\" class=\"cell_logos\"><img src=\"") + EmptyPicture +
         QStringLiteral("\" name=\"") + img + QStringLiteral("\" id=\"") + img + QStringLiteral("\" /></td>");
}

}  // namespace

QString BuildChromaKeyScoreboardPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                                     const QString& sDOM) {
  Q_UNUSED(backPath);
  Q_UNUSED(layerPath);
  QStringList head = PageHead(false);
  head << LinkedStyle(kind, id_kx) << QStringLiteral("</head>");

  QStringList style = BaseStyleRules(QStringLiteral(
      "body{background-color:#FF00FF !important;margin: 0px; padding: 0px; width:100%;height:100%; overflow: hidden; "
      "position: relative;}"));
  style << QStringLiteral("table td{padding:0;margin:0;}");
  // Unlike the rule, which is left out for "*", the note below is made on every build, "*"
  // included.
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  NoteDesignHighlight(sDOM);

  // The second row must match the columns of the first. Its spans of 2, 1, 1, 2, 1 and 2 put the
  // home cards in column 4, under the home name, and the guest cards in column 7, under the guest
  // name. Adding or removing a cell in the first row means changing these colspans too.
  const QStringList body{
      QString(),
      QStringLiteral("<div id=\"container_tv_logo\" name=\"container_tv_logo\"><img src=\"") + EmptyPicture +
          QStringLiteral("\" name=\"img_tv_logo\" id=\"img_tv_logo\" /></div>"),
      QStringLiteral("<div id=\"container_board\">"),
      QStringLiteral("<table id=\"table_board\"><tr><td class=\"cell_chronometer\"><span name=\"text_chronometer\" "
                     "id=\"text_chronometer\"></span></td>"),
      colourCell(0, 1),
      logoCell(QStringLiteral("container_logo_home"), QStringLiteral("img_logo_home")),
      slotCell(QStringLiteral("cell_team_home"), QStringLiteral("text_team_home")),
      slotCell(QStringLiteral("cell_team_home_score"), QStringLiteral("text_team_home_score")),
      slotCell(QStringLiteral("cell_team_guest_score"), QStringLiteral("text_team_guest_score")),
      slotCell(QStringLiteral("cell_team_guest"), QStringLiteral("text_team_guest")),
      logoCell(QStringLiteral("container_logo_guest"), QStringLiteral("img_logo_guest")),
      colourCell(2, 3),
      QStringLiteral("<td id=\"td_injury_time\" class=\"cell_injury_time\"><span name=\"text_injury_time\" "
                     "id=\"text_injury_time\"></span></td></tr>"),
      QStringLiteral("<tr><td colspan=\"2\"></td><td class=\"cell_logos\" style=\"background-color:#FF00FF "
                     "!important;\"></td><td><div name=\"container_card_home\" id=\"container_card_home\"></div></td>"
                     "<td colspan=\"2\"></td><td><div name=\"container_card_guest\" id=\"container_card_guest\"></div>"
                     "</td><td colspan=\"2\"></td></tr></table>"),
      QStringLiteral("</div>"),
  };

  const DesignRows rows = DesignRowsPass(id_kx, false);
  // Returning here leaves the style file unwritten, so a failed read of the rows does not replace
  // the style with a partial one.
  if (!rows.ok) return QString();
  // The design's rules come last and so win over the base rules of equal weight, except those
  // marked !important, such as the magenta body.
  WriteBoardStyleFile(kind, id_kx, style.join(CRLF) + rows.rules);

  QStringList page = head;
  page << ScoreboardBody() << body << PageTail(QStringLiteral("board_ck.js"), QStringLiteral("show();"));
  return FinishPage(page);
}

}  // namespace modHTML
