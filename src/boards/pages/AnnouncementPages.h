#pragma once
#include <QString>

// The announcement boards of a match event: goal, card (yellow and red alike), substitution
// and multiple substitution. Elements come from the board's design rows; the board window
// fills names, numbers, titles and pictures afterwards. Each returns the page text, or ""
// when the build failed (see Err). kind is accepted for the common builder shape and unused.
namespace modHTML {

// board_goal.html; bBtmScore false hides the bottom score strip, bNoAnimation hides the banner
// and makes the entry call "start_no();".
QString BuildGoalPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                      bool bBtmScore, bool bNoAnimation);
// board_card.html.
QString BuildCardPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                      bool bBtmScore);
// board_substitution.html.
QString BuildSubstitutionPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                              const QString& sDOM, bool bBtmScore);
// board_multi.html: the design class ".container_player" becomes the two player lists
// (markup from the multiple-substitution panel), "#img_in_row" and "#img_out_row" the two
// row pictures.
QString BuildMultiSubstitutionPage(int kind, int id_kx, const QString& backPath, const QString& layerPath,
                                   const QString& sInPlayers, const QString& sOutPlayers, const QString& sDOM);

}  // namespace modHTML
