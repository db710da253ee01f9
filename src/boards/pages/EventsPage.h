#pragma once
#include <QString>

// The events board: a score line over one table row per row of the statistics panel's events
// grid (home text, home minute, icon, guest minute, guest text). Returns the page text of
// board_gen_event.html, or "" when the build failed (see Err).
namespace modHTML {

QString BuildEventsPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

// The icon of an event row from its code text (0 goal .. 7); "" for any other value and for
// an empty code, which means no icon.
QString EventIconTag(const QString& codeText);
// One whole cell of a minute column: td_blank when empty, td_goal when the text holds "-",
// else td_min; line feeds and carriage returns removed.
QString EventMinuteCell(const QString& text);
// The content of a name cell: one or two lines as divs of row_h_* (side "H") or row_v_*
// classes; "" for an empty text or three lines and more.
QString EventNameCell(const QString& text, const QString& side);
// The score line of the events and statistics pages; the board window fills its four spans.
QString ScoreLineMarkup();

}  // namespace modHTML
