#pragma once
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QList>
#include <QRect>

class QIODevice;

// An animated PNG (APNG) read frame by frame, as Qt reads a GIF or a WebP of several frames: its
// frames put together on the picture's canvas by the rules of the format (each frame's area is
// drawn over or replaces what stands there, and is cleared or put back after its time). Qt's own
// PNG reader shows only the still picture such a file also holds. The handler serves the image
// format "apng" (platform::readFrames asks for it by name). A file that breaks the format
// reads as no animation: a chunk whose check or sequence number is wrong, a second header, a
// frame outside the canvas, a canvas beyond platform::MostMovingPixels.
class AnimatedPngHandler : public QImageIOHandler {
 public:
  // Whether the device, at its current place, holds an animated PNG of two frames or more (only
  // its chunks before the picture data are read; the place is kept).
  static bool isAnimated(QIODevice* device);

  bool canRead() const override;
  bool read(QImage* image) override;
  QVariant option(ImageOption option) const override;
  bool supportsOption(ImageOption option) const override;
  int imageCount() const override;
  int loopCount() const override;
  int nextImageDelay() const override;
  int currentImageNumber() const override;
  bool jumpToImage(int imageNumber) override;
  bool jumpToNextImage() override;

 private:
  struct Frame {
    QRect area;
    int delayMs = 100;
    int dispose = 0;  // 0 none, 1 to the background (clear), 2 back to what stood before
    int blend = 0;    // 0 replaces the area, 1 is drawn over it
    QByteArray data;  // its compressed picture data, the chunks' parts joined
  };
  bool parse() const;
  QImage decode(const Frame& frame) const;

  mutable bool parsed_ = false, valid_ = false;
  mutable QSize canvasSize_;
  mutable int plays_ = 0;              // 0: for ever
  mutable QByteArray ihdr_;            // the picture header's data
  mutable QByteArray pictureChunks_;   // the chunks every frame's picture needs (palette, colours)
  mutable QList<Frame> frames_;
  int next_ = 0;                       // the frame read next
  QImage canvas_;
  QImage saved_;                       // what stood under the last frame, for dispose 2
};
