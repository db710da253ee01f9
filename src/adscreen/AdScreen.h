#pragma once

// The ad screen: its window, layout, media area and ad playlists, and its panel.
namespace adscreen {

// Provides IAdScreen and the ad panel as the owner the media area calls back.
void init();

}  // namespace adscreen
