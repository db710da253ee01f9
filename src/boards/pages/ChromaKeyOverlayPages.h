#pragma once
#include <QString>

// The chroma-key overlays shown under the compact chroma-key scoreboard: goal, card,
// substitution (elements from the design rows) and the match events of both sides (fixed
// markup holding the event histories). Magenta body, inline style, no background media.
// Each returns the page text, or "" when the build failed (see Err).
namespace modHTML {

// board_ck_goal.html; entry "start_no();" when bNoAnimation, else "start();".
QString BuildChromaKeyGoalPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                               const QString& sDOM, bool bBtmScore, bool bNoAnimation);
// board_ck_card.html; card type 1 is the yellow card, any other the red card.
QString BuildChromaKeyCardPage(int cardType, int id_kx, const QString& backPath, const QString& layerPath,
                               const QString& sDOM, bool flag);
// board_ck_substitution.html.
QString BuildChromaKeySubstitutionPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                                       const QString& sDOM, bool bBtmScore);
// board_ck_event.html with MatchState's home and guest event histories, one row per line.
QString BuildChromaKeyEventsPage(int id_kx, const QString& sDOM);

}  // namespace modHTML
