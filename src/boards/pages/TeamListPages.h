#pragma once
#include <QString>

// The long team list of one side (starting players and substitutes) and the list of the match
// officials. Both pages take their elements from the design rows and append their list after
// them; the list's last "</div>" closes the design's last open container. Each returns the page
// text, or "" when the build failed (see Err).
namespace modHTML {

// board_gen_tllong.html; HorV exactly "H" is the home side, anything else the guest side. The
// side's team-list colours ([BOARD_TEAM_LIST]) follow every design rule.
QString BuildTeamListPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& HorV,
                          const QString& sDOM);
// The two tables of the side: starting players ('H'/'V') and substitutes ('HB'/'VB') of
// TBL_MATCH_PLAYER in id order. ok turns false when a query failed; the text then holds what
// was built so far.
QString BuildTeamListTables(const QString& HorV, bool* ok = nullptr);

// board_gen_referee.html.
QString BuildRefereePage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);
// One line per row of TBL_REFEREE: the first the referee, the others assistants; then "</div>".
QString BuildRefereeList(bool* ok = nullptr);

}  // namespace modHTML
