#pragma once

// The forms were laid out in twips, 15 to the pixel; their sizes are kept so and divided here.
namespace Twips {
inline constexpr int kTwips = 15;
}
