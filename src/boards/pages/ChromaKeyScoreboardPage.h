#pragma once
#include <QString>

// The compact keyed scoreboard board_ck.html on a magenta page: fixed markup (clock, team colours,
// logos, names, scores, added time and a row for the red cards); the design rows of id_kx give
// only its style, which goes to the linked style file. backPath and layerPath are not used.
// Returns "" when the build failed (see Err).
namespace modHTML {

QString BuildChromaKeyScoreboardPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                                     const QString& sDOM);

}  // namespace modHTML
