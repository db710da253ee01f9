#pragma once
#include <QString>

// The event-text board: the operator's free text, optionally with an animated effect
// ("Glitch", "Textualizer", "Crazy", "Waving"; any other name means none). The design class
// "#text_kick" carries font size, line height and colour. Returns the page text of
// board_gen_kick.html, or "" when the build failed (see Err).
namespace modHTML {

QString BuildKickPage(int kind, int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM);

// The heading size of the Glitch effect from a size as the panel takes it (CssSize): its number
// cut to its whole part, divided by 1.1, written with up to 15 significant digits and always a
// point, then its own unit, vh for a bare number ("33" gives "30vh", "20" gives
// "18.1818181818182vh", "48px" gives "43.6363636363636px"). ok turns false for a text that is
// no size.
QString GlitchSize(const QString& typed, bool* ok);

}  // namespace modHTML
