#pragma once
#include "platform/FrameCanvas.h"

class QIODevice;

// An animated WebP read frame by frame, each frame decoded on its own (as a still WebP, by Qt's
// reader) and put together at the size the picture is read at: Qt's own reader puts every frame
// together on a canvas of the picture's whole size, and a canvas of 8K of thousands of tiny
// frames took several canvases' memory and a tenth of a second a frame. platform::readFrames makes
// one for a WebP that says it moves. A file that breaks the format reads as no animation: a chunk that runs past the file's end, a frame outside the canvas, a
// frame without its picture, a canvas beyond platform::MostMovingPixels.
class AnimatedWebpHandler : public FramesHandler {
 public:
  // Whether the device, at its current place, holds a WebP whose header says it moves (only its
  // first bytes are read; the place is kept).
  static bool isAnimated(QIODevice* device);

 protected:
  bool findFrames() const override;
  QImage decode(const Frame& frame, const QSize& at) const override;
  QByteArray formatName() const override { return "awebp"; }
};
