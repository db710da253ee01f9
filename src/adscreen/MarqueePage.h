#pragma once
#include <QString>

// The sponsor marquee of a banner strip: a small page (kx_common/html/banner_0.html for strip 1,
// banner_1.html for strip 2) in which the sponsor pictures of i_sponsors.txt scroll endlessly
// sideways, driven by the shipped js/infiniteslidev2.js. Its three settings live in [BOARD_AD]
// of kx_open.ini: Banner_<n>_Loop (speed factor), Banner_<n>_Margin (left spacing of each
// picture) and Banner_<n>_Direction ("left" or "right").
namespace MarqueePage {

// The page file of strip 0 or 1.
QString Path(int strip);

// The keys of strip 0 or 1 ("Banner_1_Loop" ...) and of its on/off switch ("SpOnOff_1").
QString LoopKey(int strip);
QString MarginKey(int strip);
QString DirectionKey(int strip);
QString OnOffKey(int strip);

// The script's speed: 500000 / Loop, the fraction dropped. A Loop below 1 (0, negative, no
// number) counts as 1, so the speed is never a division by zero.
qint64 Speed(const QString& loopText);
// What Save stores as the Loop: its number as text, below 1 stored as "1".
QString LoopToStore(const QString& loopText);
// The pictures' left spacing as a CSS length: the number with the unit typed after it ("10px",
// "2vh"), or "vw" for a bare number; a value stored before the panel refused other text keeps
// its leading number and a unit the page knows, or "vw", and "" reads as "0vw".
QString MarginCss(const QString& marginText);
// The direction handed to the script: the stored word when it is letters only, else "".
QString DirectionWord(const QString& directionText);

// The whole page for the stored settings, with the sponsor pictures of i_sponsors.txt.
QString Build(const QString& marginText, const QString& loopText, const QString& directionText);

}  // namespace MarqueePage
