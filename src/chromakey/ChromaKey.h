#pragma once

// The chroma-key subsystem: the chroma-key board with its overlays, its panel, the capture
// window beneath the board, the capture-rectangle overlay and the window picker.
namespace chromakey {

// Provides IChromaKey.
void init();

}  // namespace chromakey
