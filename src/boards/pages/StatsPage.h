#pragma once
#include <QString>

// The statistics board: under the score line one row per statistic with its name, the two
// values as typed and a bar per side; the two bars split 35 vw in the ratio of the values.
// Returns the page text of board_gen_stats.html, or "" when the build failed (see Err).
namespace modHTML {

QString BuildStatsPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

// One statistics row from the three cell texts (home value, name, guest value); "" when the
// two values do not add up to more than 0 (the row is not shown).
QString StatsRowMarkup(const QString& homeText, const QString& name, const QString& guestText);

}  // namespace modHTML
