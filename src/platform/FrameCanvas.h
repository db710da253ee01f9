#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

// The canvas the frames of a moving picture (an animated PNG or WebP) are put together on, held
// at the size the picture is read at, never larger: each frame, decoded at its own size, is
// scaled to its place on it. A picture of an 8K canvas shown on a board of 320 x 180 holds a
// canvas of 320 x 180 and the frame being drawn, whatever its number of frames.
class FrameCanvas {
 public:
  // A transparent canvas of `out` pixels for a picture whose canvas is `canvas`; false when Qt's
  // allocation limit refuses it.
  bool start(const QSize& canvas, const QSize& out);
  // The area of a frame (in the picture's pixels) cleared to transparent.
  void clear(const QRect& area);
  // What stands on the area now, to be put back after a frame that says so.
  QImage kept(const QRect& area) const;
  void putBack(const QRect& area, const QImage& kept);
  // A frame's picture drawn on its area: over what stands there, or in its place.
  void draw(const QRect& area, const QImage& picture, bool over);
  const QImage& image() const { return out_; }
  // The area on the canvas held: its edges rounded to whole pixels, so that frames side by side
  // stay side by side.
  QRect place(const QRect& area) const;

 private:
  QSize canvas_;
  QImage out_;
};

#include <QImageIOHandler>
#include <QList>

// What a reader of a moving picture whose frames it finds itself shares (the animated PNG and
// WebP readers): its frames read one after the other, put together on a FrameCanvas at the size
// it is read at (QImageReader::setScaledSize), each frame's area cleared or given back after its
// time as the frame says, round again from the first (jumpToImage(0)).
class FramesHandler : public QImageIOHandler {
 public:
  bool canRead() const override;
  bool read(QImage* image) override;
  QVariant option(ImageOption option) const override;
  void setOption(ImageOption option, const QVariant& value) override;
  bool supportsOption(ImageOption option) const override;
  int imageCount() const override;
  int loopCount() const override;
  int nextImageDelay() const override;
  int currentImageNumber() const override;
  bool jumpToImage(int imageNumber) override;
  bool jumpToNextImage() override;

 protected:
  struct Frame {
    QRect area;
    int delayMs = 100;
    int dispose = 0;    // 0 none, 1 cleared (to transparent), 2 back to what stood before
    bool over = false;  // drawn over what stands on its area; else in its place
    QByteArray data;    // what its picture is decoded from
  };
  // Reads the file's frames into the members below once; false when it is no picture of several
  // frames this reads.
  virtual bool findFrames() const = 0;
  // A frame's picture, at the size `at` it is drawn at where its format's reader reads a picture
  // smaller as it decodes it, else at its own size (the canvas scales it); null when it cannot
  // be decoded.
  virtual QImage decode(const Frame& frame, const QSize& at) const = 0;
  // The picture of a still picture's bytes in a format, as decode gives it: own is the size it
  // must have. Read at `at` where the reader reads smaller pictures row by row (PNG), so no frame
  // of 8K stands whole in memory, in the format the canvas draws.
  static QImage decodeStill(const QByteArray& bytes, const char* format, const QSize& own, const QSize& at);
  virtual QByteArray formatName() const = 0;
  bool found() const;

  mutable QSize canvasSize_;
  mutable int plays_ = 0;  // 0: for ever
  mutable QList<Frame> frames_;

 private:
  mutable bool searched_ = false, valid_ = false;
  int next_ = 0;     // the frame read next
  QSize scaledSize_;  // the size it is read at; its canvas's when not valid
  FrameCanvas canvas_;
  QImage kept_;      // what stood under the last frame, for dispose 2
};
