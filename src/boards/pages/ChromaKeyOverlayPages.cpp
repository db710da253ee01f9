/*
 * Builds the overlay pages that stand on a magenta body. Goal, card and substitution go through
 * designOverlay, which takes both rules and elements from the design rows; they differ in the
 * fixed rules put before them. The events page takes only the rules from the design and writes its
 * own markup, filled with the two event histories from MatchState. The paths and flags left
 * unnamed in the signatures have no effect on the result.
 */
#include "boards/pages/ChromaKeyOverlayPages.h"

#include <QStringList>

#include "boards/pages/InlinePages.h"
#include "boards/pages/PageFrame.h"
#include "foundation/MatchState.h"
#include "foundation/modText.h"

namespace modHTML {

namespace {

// The overlays built from design rows: style start, own rules, highlight, design rules, the
// design's elements as the whole body.
QString designOverlay(int id_kx, const QStringList& style, const QString& pageFile, const QString& entry) {
  const DesignRows rows = DesignRowsPass(id_kx, true);
  if (!rows.ok) return PageFailed(pageFile);
  // The script name is derived from the page name, "board_ck_goal.html" giving "board_ck_goal.js",
  // so a page and its script must keep the same base name.
  QString script = pageFile;
  script.replace(QStringLiteral(".html"), QStringLiteral(".js"));
  return InlinePage(style.join(CRLF) + rows.rules, MagentaBody(), rows.markup, PageTail(script, entry));
}

// Takes the list by value and returns the extended copy, so the caller's own list stays as it was.
QStringList withHighlight(QStringList style, const QString& sDOM) {
  if (sDOM != QLatin1String("*")) style << DesignHighlightRule(sDOM);
  return style;
}

// One row per piece of a history split at LF (a CR before the LF stays in its piece).
QString eventRows(const QString& history, const QString& rowClass) {
  QStringList rows;
  // Splitting an empty text still gives one empty piece, which would become an empty row. Empty
  // lines inside a history do keep their row: "a", an empty line and "b" make three.
  if (history.isEmpty()) return QString();
  for (const QString& piece : history.split(QLatin1Char('\n'))) {
    // The text is escaped before its markers are turned into HTML. In the opposite order the tags
    // made from the markers would be escaped too and show up as text.
    QString line = modText::HtmlText(piece);
    rows << QStringLiteral("<div class=\"") + rowClass + QStringLiteral("\"><span class=\"event_text\">") +
                modText::EventMarkersToHTML(line) + QStringLiteral("</span></div>");
  }
  return rows.join(CRLF);
}

}  // namespace

QString BuildChromaKeyGoalPage(int, int id_kx, const QString&, const QString&, const QString& sDOM, bool,
                               bool bNoAnimation) {
  return designOverlay(id_kx, withHighlight(InlineStyleStart(Background::None), sDOM),
                       QStringLiteral("board_ck_goal.html"),
                       bNoAnimation ? QStringLiteral("start_no();") : QStringLiteral("start();"));
}

QString BuildChromaKeyCardPage(int cardType, int id_kx, const QString&, const QString&, const QString& sDOM, bool) {
  QStringList style = withHighlight(InlineStyleStart(Background::FirstOnly), sDOM);
  // Type 1 gives the yellow player box, every other value the red one. The design's rules come
  // later in the style, so !important keeps the card's colour from being replaced by an ordinary
  // design rule.
  style << (cardType == 1 ? QStringLiteral("#container_player {background-color:#FFFF00 !important;}")
                          : QStringLiteral("#container_player {background-color:#D20000 !important;}"));
  return designOverlay(id_kx, style, QStringLiteral("board_ck_card.html"), QStringLiteral("start();"));
}

QString BuildChromaKeySubstitutionPage(int, int id_kx, const QString&, const QString&, const QString& sDOM, bool) {
  QStringList style = InlineStyleStart(Background::None);
  // Green marks the player coming in and red the one going out; !important holds both colours
  // against the design rules that designOverlay appends.
  style << QStringLiteral("#container_player_in {background-color:#00D200 !important;}")
        << QStringLiteral("#container_player_out {background-color:#D20000 !important;}");
  return designOverlay(id_kx, withHighlight(style, sDOM), QStringLiteral("board_ck_substitution.html"),
                       QStringLiteral("start();"));
}

QString BuildChromaKeyEventsPage(int id_kx, const QString& sDOM) {
  const QString pageFile = QStringLiteral("board_ck_event.html");
  // Called with false because only rows.rules is used here; the elements are the fixed markup
  // below.
  const DesignRows rows = DesignRowsPass(id_kx, false);
  if (!rows.ok) return PageFailed(pageFile);
  const QStringList style = withHighlight(InlineStyleStart(Background::FirstOnly), sDOM);

  // The names, scores and logos are empty slots known by their ids. The score container is closed
  // before the last line opens the home events, so the two stand side by side in the document and
  // not one inside the other.
  QStringList body{
      QStringLiteral("<div id=\"container_score\">"),
      QStringLiteral("<div id=\"home_logo\" name=\"home_logo\">"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"container_team_home\">"),
      QStringLiteral("<span id=\"text_team_home\" name=\"text_team_home\"></span>"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"container_team_home_score\">"),
      QStringLiteral("<span id=\"text_team_home_score\" name=\"text_team_home_score\"></span>"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"container_team_guest_score\">"),
      QStringLiteral("<span id=\"text_team_guest_score\" name=\"text_team_guest_score\"></span>"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"container_team_guest\">"),
      QStringLiteral("<span id=\"text_team_guest\" name=\"text_team_guest\"></span>"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"guest_logo\" name=\"guest_logo\">"),
      QStringLiteral("</div>"),
      QStringLiteral("</div>"),
      QStringLiteral("<div id=\"container_event_home\">"),
  };
  const QString home = eventRows(MatchState::get(MatchState::HomeEvents), QStringLiteral("row_event_home"));
  if (!home.isEmpty()) body << home;
  // Closes the home list and opens the guest list whether or not there were rows, so both
  // containers exist on the page even without events.
  body << QStringLiteral("</div><div id=\"container_event_guest\">");
  const QString guest = eventRows(MatchState::get(MatchState::GuestEvents), QStringLiteral("row_event_guest"));
  if (!guest.isEmpty()) body << guest;
  body << QStringLiteral("</div>");

  return InlinePage(style.join(CRLF) + rows.rules, MagentaBody(), body.join(CRLF),
                    PageTail(QStringLiteral("board_ck_event.js"), QStringLiteral("start();")));
}

}  // namespace modHTML
