#pragma once
#include <QString>

// The colours of kx_open.ini that pages use: the team colours of [BOARD_TEAM_LIST] (the long team
// list and the chroma-key scoreboard) and the effect colours of [KICK] (the event text). A page
// always gets six hex digits, red first, whatever the file holds.
namespace modHTML {

// The colours the INFO hub shows before one was chosen (Windows BGR numbers): COLOR_0..3 are the
// home background and text, the guest background and text.
inline constexpr qint64 TeamListDefaultColours[4] = {8388608, 65535, 210, 16777215};
// The same for the event text's colour boxes COLOR_1..3 (text, back, shadow); index 0 is unused.
inline constexpr qint64 KickDefaultColours[4] = {16777215, 14737632, 0, 65535};

// A Windows BGR colour as six hex digits, red first ("FF0000" for 255).
QString HexOfBgr(qint64 bgr);
// text when it is exactly six hex digits, else "".
QString HexColour(const QString& text);

// Colour n of an INI section, as the panel that sets it shows it: COLOR_HEX_n when it is six hex
// digits, else the BGR number COLOR_n, else defaultBgr. Anything else in the file is never used.
QString IniColour(const QString& section, int n, qint64 defaultBgr);
QString TeamListColour(int n);  // [BOARD_TEAM_LIST], n 0..3
QString KickColour(int n);      // [KICK], n 1..3

}  // namespace modHTML
