#pragma once
#include <QtGlobal>

// The program's named colours, as Windows colour numbers (red + 256 x green + 65536 x blue; see
// WinColor for the conversion to Qt). Panels use these names rather than bare numbers.
//
// Every caption reads at 4.5:1 or more against the face it stands on (the relative luminances of
// WCAG 2): the faces that carry white or green captions (the tab colours, the orange of the ad
// playlists' tabs, the red of Cancel) are a shade darker than the system's for that, and a caption
// not chosen is a light grey (tests/support/captions/Contrast).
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
constexpr qint64 TabGreen = 0x1B6D1B;      // the tab bar; a chosen period; a panel's chosen button; OK
constexpr qint64 TabRed = 0x0000D2;        // MEDIA PLAYER tab chosen; warnings and the panels' red buttons
constexpr qint64 TabPurple = 0x7A2168;     // STATS tab chosen
constexpr qint64 TabBlue = 0xAC5F01;       // Ad tab chosen; the media-player ad source; the player's strip
constexpr qint64 TabMagenta = 0x993399;    // CK tab chosen; the chroma-key panel's tab strip and titles
constexpr qint64 AdOrange = 0x1E4CC8;      // the scoreboard ad source; the ad playlists' tabs
constexpr qint64 CancelRed = 0x404BC7;     // Cancel and the other soft red buttons
constexpr qint64 DimText = 0xAEAEAE;       // the caption of a choice not chosen
constexpr qint64 SwitchText = 0x006600;    // the caption of a switch that is on (dark green on green)
constexpr qint64 Red = 0x0000FF;           // failures and delete buttons (text on black)
constexpr qint64 RedOnLight = 0x0000B4;    // red text on a light face (cyan, yellow)
constexpr qint64 WarningText = 0x8C8CFF;   // a warning written on a dark grey panel
constexpr qint64 Yellow = 0x00FFFF;        // text on blue buttons; a chosen row
constexpr qint64 Cyan = 0xFFFF00;          // play and show buttons
constexpr qint64 Orange = 0x0080FF;        // a warning count
constexpr qint64 HeadHighlight = 0x010101; // a grid head under the mouse

}  // namespace Palette
