/*
 * Builds the text of four event boards from a board's design rows. Goal, card and substitution
 * differ in their extra style rules, file names and entry call but share one path:
 * announcementStyle gives the opening rules, then announcementPage reads the rows, sets background
 * and layer before the elements and passes everything to InlinePage. The multiple substitution
 * walks the design classes itself, because three class names are replaced by markup of its own. In
 * every page the design's rules follow the fixed ones, and a failed walk through the rows ends in
 * PageFailed with the page's file name.
 */
#include "boards/pages/AnnouncementPages.h"

#include <QStringList>

#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"

namespace modHTML {

namespace {

// Style start of the announcement pages: base and background rules, then the highlight.
QStringList announcementStyle(const QString& sDOM, bool bBtmScore) {
  // The design's rules are appended after this list, so the hiding rule needs !important to hold
  // against a later design rule for the same strip. The name "*" stands for no highlight.
  QStringList style = InlineStyleStart(Background::All);
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  if (!bBtmScore) style << QStringLiteral("#container_bottom_score {display: none !important;}");
  return style;
}

QString announcementPage(int id_kx, const QString& backPath, const QString& layerPath, const QStringList& style,
                         const QString& pageFile, const QString& script, const QString& entry) {
  // The rows are read first, so a failure returns before any page text is joined. The true asks
  // for markup as well as rules, as both go into the page.
  const DesignRows rows = DesignRowsPass(id_kx, true);
  if (!rows.ok) return PageFailed(pageFile);
  const QString body = BackgroundAndLayer(backPath, layerPath).join(CRLF) + rows.markup;
  return InlinePage(style.join(CRLF) + rows.rules, BlackBody(), body, PageTail(script, entry));
}

}  // namespace

QString BuildGoalPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                      bool bBtmScore, bool bNoAnimation) {
  QStringList style = announcementStyle(sDOM, bBtmScore);
  // Both halves depend on the same flag: the rule hides the banner parts and the entry call below
  // changes to start_no().
  if (bNoAnimation)
    style << QStringLiteral("#container_goal_banner,#img_goal_banner_ball_2,#img_goal_banner_ball_3 {display: none !important;}");
  return announcementPage(id_kx, backPath, layerPath, style, QStringLiteral("board_goal.html"),
                          QStringLiteral("board_goal.js"),
                          bNoAnimation ? QStringLiteral("start_no();") : QStringLiteral("start();"));
}

QString BuildCardPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                      bool bBtmScore) {
  return announcementPage(id_kx, backPath, layerPath, announcementStyle(sDOM, bBtmScore),
                          QStringLiteral("board_card.html"), QStringLiteral("board_card.js"), QStringLiteral("start();"));
}

QString BuildSubstitutionPage(int, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                              bool bBtmScore) {
  return announcementPage(id_kx, backPath, layerPath, announcementStyle(sDOM, bBtmScore),
                          QStringLiteral("board_substitution.html"), QStringLiteral("board_substitution.js"),
                          QStringLiteral("start();"));
}

QString BuildMultiSubstitutionPage(int, int id_kx, const QString& backPath, const QString& layerPath,
                                   const QString& sInPlayers, const QString& sOutPlayers, const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_multi.html");
  QStringList style = InlineStyleStart(Background::All);
  // The number keeps its column and the name takes the rest of its row, cut with an ellipsis:
  // a long name never squeezes the numbers out of line. The design's rules follow.
  style << QStringLiteral(
      ".row > .player_in_num, .row > .player_out_num {flex: none;} "
      ".player_in_name, .player_out_name {flex: 1 1 0; min-width: 0; overflow: hidden; text-overflow: ellipsis; "
      "white-space: nowrap;}");
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);

  QString rules, markup;
  // The callback returns false when a rule cannot be built, although that row's markup may already
  // have been added. The collected texts are used only when the whole walk reports ok.
  const bool ok = ForEachDesignClass(id_kx, [&](const DesignClassRow& row) {
    bool ruleOk = true;
    rules += CRLF + BuildCssRule(row.id, row.nme, &ruleOk);
    if (row.nme == QLatin1String(".container_player")) {
      // The player lists stand where the design puts this class.
      markup += CRLF + QStringList{QStringLiteral("<div id=\"container_in\" class=\"container_player\">"), sInPlayers,
                                   QStringLiteral("</div>"),
                                   QStringLiteral("<div id=\"container_out\" class=\"container_player\">"), sOutPlayers,
                                   QStringLiteral("</div>")}
                                   .join(CRLF);
    } else if (row.nme == QLatin1String("#img_in_row") || row.nme == QLatin1String("#img_out_row")) {
      // Cuts "#img_" (5 characters) from the front and "_row" (4) from the end, hence the 9:
      // "#img_in_row" has 11 characters, so 2 are taken from position 5, giving "in";
      // "#img_out_row" has 12, giving "out".
      const QString side = row.nme.mid(5, row.nme.size() - 9);  // "in" or "out"
      // arg() works on this literal alone, before EmptyPicture is joined on, so a percent sign in
      // the picture's address is not taken for a placeholder.
      markup += CRLF + QStringLiteral("<div name=\"container_%1_row_img\"><img name=\"img_%1_row\" id=\"img_%1_row\" src=\"")
                           .arg(side) +
                EmptyPicture + QStringLiteral("\" /></div>");
    } else {
      markup += CRLF + BuildElementMarkup(row.id, row.disdef, row.cat, row.nme);
    }
    return ruleOk;
  });
  if (!ok) return PageFailed(pageFile);
  const QString body = BackgroundAndLayer(backPath, layerPath).join(CRLF) + markup;
  return InlinePage(style.join(CRLF) + rules, BlackBody(), body,
                    PageTail(QStringLiteral("board_multi.js"), QStringLiteral("start();")));
}

}  // namespace modHTML
