#pragma once
#include <QString>

// The standard scoreboard (kind 1: board_st.html, with the sponsor slider when DisplayType is 3)
// and the ad-screen scoreboard (kind 2: board_adH.html / board_adV.html). The style goes to the
// linked style file (written when AlwaysRefreshCSS is on); the page ends with the script that
// fits the background media to the window. Returns "" when the build failed (see Err).
namespace modHTML {

// The board whose design carries the sponsor strip settings (element "Sponsors").
inline constexpr int SponsorBoardId = 22;
// Used when the stored "timer" of the strip is missing or reads 0.
inline constexpr int DefaultSponsorTimer = 3000;

QString BuildScoreboardPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                            const QString& sDOM);

// The sponsor strip markup from i_sponsors.txt: type 0 the rotating slider, any other the endless
// strip. Also used by the ad screen's banner pages (type 1).
QString BuildSponsorSlider(int type);

}  // namespace modHTML
