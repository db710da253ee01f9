#pragma once
#include <QByteArray>
#include <QImage>

#include "platform/FrameCanvas.h"

class QIODevice;

// An animated PNG (APNG) read frame by frame, as Qt reads a GIF or a WebP of several frames: its
// frames put together on the picture's canvas by the rules of the format (each frame's area is
// drawn over or replaces what stands there, and is cleared or put back after its time). Qt's own
// PNG reader shows only the still picture such a file also holds. platform::readFrames makes one
// for a PNG that says it moves. A file that breaks the format
// reads as no animation: a chunk whose check or sequence number is wrong, a second header, a
// frame outside the canvas, a canvas beyond platform::MostMovingPixels. Read at a smaller size
// (QImageReader::setScaledSize), its canvas is held at that size (FramesHandler).
class AnimatedPngHandler : public FramesHandler {
 public:
  // Whether the device, at its current place, holds an animated PNG of two frames or more (only
  // its chunks before the picture data are read; the place is kept).
  static bool isAnimated(QIODevice* device);

 protected:
  bool findFrames() const override;
  QImage decode(const Frame& frame, const QSize& at) const override;
  QByteArray formatName() const override { return "apng"; }

 private:
  mutable QByteArray ihdr_;            // the picture header's data
  mutable QByteArray pictureChunks_;   // the chunks every frame's picture needs (palette, colours)
};
