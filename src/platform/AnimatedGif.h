#pragma once
#include "platform/FrameCanvas.h"

class QIODevice;

// A GIF of several frames read frame by frame, each frame decoded on its own (as a GIF of that one
// frame, by Qt's reader) and put together at the size the picture is read at: Qt's own reader
// puts every frame together on the whole canvas (a GIF of 8K held 130 MB whatever size it was
// shown at). platform::readFrames makes one for a GIF. A file this does not read as frames (a frame outside the canvas, a frame without a
// palette, a block that runs past the file's end, a canvas beyond platform::MostMovingPixels) is
// left to Qt's reader.
class AnimatedGifHandler : public FramesHandler {
 protected:
  bool findFrames() const override;
  QImage decode(const Frame& frame, const QSize& at) const override;
  QByteArray formatName() const override { return "agif"; }
};
