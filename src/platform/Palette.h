#pragma once
#include <QtGlobal>

// The program's named colours, as Windows colour numbers (red + 256 x green + 65536 x blue; see
// WinColor for the conversion to Qt). Panels use these names rather than bare numbers.
namespace Palette {

constexpr qint64 Black = 0x000000;
constexpr qint64 White = 0xFFFFFF;
constexpr qint64 PanelGrey = 0x404040;     // panel and window backgrounds
constexpr qint64 ButtonGrey = 0x302D2D;    // buttons not chosen
constexpr qint64 LineDarkGrey = 0x434343;  // the title strip's rule
constexpr qint64 MidGrey = 0x808080;       // a period not chosen
constexpr qint64 Silver = 0xC0C0C0;        // title buttons at rest
constexpr qint64 LightGrey = 0xD2D2D2;     // a field's underline
constexpr qint64 LightRed = 0x8080FF;      // a field's underline with too many lines
constexpr qint64 CloseRed = 0x4040FF;      // the close button under the mouse
constexpr qint64 TitleYellow = 0x80FFFF;   // the product name in the title strip
constexpr qint64 Green = 0x00FF00;         // a chosen button
constexpr qint64 Blue = 0xFF0000;          // the text of a chosen button
constexpr qint64 TabGreen = 0x228B22;      // the tab bar; a chosen period; a panel's chosen button
constexpr qint64 TabRed = 0x0000D2;        // MEDIA PLAYER tab chosen; warnings and the panels' red buttons
constexpr qint64 TabPurple = 0x7A2168;     // STATS tab chosen
constexpr qint64 TabBlue = 0xFA8A01;       // Ad tab chosen; the media-player ad source
constexpr qint64 TabMagenta = 0xE14BE1;    // CK tab chosen
constexpr qint64 AdOrange = 0x2257E6;      // the scoreboard ad source
constexpr qint64 Red = 0x0000FF;           // failures and delete buttons
constexpr qint64 Yellow = 0x00FFFF;        // text on blue buttons; a chosen row
constexpr qint64 Cyan = 0xFFFF00;          // play and show buttons
constexpr qint64 Orange = 0x0080FF;        // a warning count
constexpr qint64 HeadHighlight = 0x010101; // a grid head under the mouse

}  // namespace Palette
