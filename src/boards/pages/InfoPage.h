#pragma once
#include <QString>

// The info board: the top line in the info panel's layout ("ABC" two lines with the first big,
// "abc" the second big, "ABC123" one line, anything else none), the four team logos and the
// info line with the board logo. Only empty named slots: the board window fills them.
// Returns the page text of board_gen_info.html, or "" when the build failed (see Err).
namespace modHTML {

QString BuildInfoPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

}  // namespace modHTML
