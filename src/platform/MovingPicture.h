#pragma once
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QFile>
#include <QTimer>
#include <memory>

class QThreadPool;

namespace platform {

class Frames;

// The frames of a picture file read one after the other, by one thread at a time: the first, then
// each next one, round again as the file says; a frame of no picture when nothing more comes.
class FrameReader {
 public:
  struct Frame {
    QImage image;      // null: nothing (more) could be read
    int delayMs = 0;   // how long it stands
    bool last = true;  // no frame comes after it
  };
  FrameReader(const QString& file, const QSize& bound, bool stretch);
  ~FrameReader();
  Frame next();

 private:
  Frame first();
  Frame read();
  QString file_;
  QSize bound_;
  bool stretch_ = false;
  QFile device_;
  std::unique_ptr<Frames> frames_;
  bool started_ = false;
  int loopsDone_ = 0;
};

// A picture file that may move (an animated GIF, WebP or PNG) read frame by frame on a thread of
// the pool, never on the GUI thread: the GUI thread only receives finished frames, each when it is
// due, and at most one frame is read ahead. Its frames are read at the size readPicture reads a
// picture at, and loop as the file says. A file of one frame, or whose frames cannot be read,
// comes as its still picture (readPicture), one frame that never changes.
class MovingPicture : public QObject {
  Q_OBJECT
 public:
  // Its frames are read on the pool given (the application's by default).
  MovingPicture(const QString& file, const QSize& bound, bool stretch, QObject* parent = nullptr,
                QThreadPool* pool = nullptr);
  ~MovingPicture() override;

  // While paused no frame is shown; the next one is shown its whole time after the pause ends.
  void setPaused(bool paused);
  // Whether more frames come after the first (known once the first is shown).
  bool moves() const { return moves_; }

 signals:
  // The first frame as soon as it is read, then each frame when its time comes.
  void frameShown(const QImage& frame);
  // No frame could be read: the file holds no picture that can be shown.
  void failed();

 private:
  using Frame = FrameReader::Frame;
  void readNext();
  void frameRead(const Frame& frame);
  void showWhenDue();
  void show(const Frame& frame);

  std::shared_ptr<FrameReader> reader_;  // shared with the read on its way, which may outlive this
  QThreadPool* pool_ = nullptr;
  QTimer due_;                      // the time of the frame shown
  Frame ahead_;                     // the frame read ahead
  bool haveAhead_ = false, dueNow_ = false, paused_ = false, resumeTimer_ = false, first_ = true, moves_ = false;
  int shownDelay_ = 0;
};

}  // namespace platform
