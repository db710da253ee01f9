#pragma once
#include <QString>

// The live results board (match rows grouped under date rows) and the league table board (one
// row per team, the own team marked by a "*" in its name), from the statistics panel's grids.
// Each returns the page text of board_gen_results.html / board_gen_table.html, or "" when the
// build failed (see Err).
namespace modHTML {

QString BuildResultsPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);
QString BuildTablePage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

}  // namespace modHTML
