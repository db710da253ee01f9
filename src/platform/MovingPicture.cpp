#include "platform/MovingPicture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include "platform/PictureFile.h"
#include "platform/RegularFile.h"

namespace platform {

FrameReader::FrameReader(const QString& file, const QSize& bound, bool stretch)
    : file_(file), bound_(bound), stretch_(stretch) {}

FrameReader::~FrameReader() = default;

FrameReader::Frame FrameReader::next() {
  if (!std::exchange(started_, true)) return first();
  if (!frames_) return Frame();
  if (!frames_->canRead()) {
    // Round again from the first frame, as often as the file says (-1: for ever).
    const int loops = frames_->loopCount();
    if (loops >= 0 && loopsDone_ >= loops) return Frame();
    ++loopsDone_;
    if (!frames_->restart()) frames_ = readFrames(&device_, bound_, stretch_);
    if (!frames_) return Frame();
  }
  return read();
}

FrameReader::Frame FrameReader::first() {
  device_.setFileName(file_);
  if (!file_.isEmpty() && openRegularFile(device_)) frames_ = readFrames(&device_, bound_, stretch_);
  if (frames_) {
    Frame frame = read();
    if (!frame.image.isNull()) return frame;
    frames_.reset();
  }
  // One frame, or frames that cannot be read: the still picture.
  Frame still;
  still.image = readPicture(file_, bound_, stretch_);
  return still;
}

FrameReader::Frame FrameReader::read() {
  Frame frame;
  frame.image = frames_->read();
  // (A frame of no time shows as long as browsers show it.)
  const int delay = frames_->nextImageDelay();
  frame.delayMs = delay > 10 ? delay : 100;
  frame.last = frame.image.isNull();
  return frame;
}

MovingPicture::MovingPicture(const QString& file, const QSize& bound, bool stretch, QObject* parent, QThreadPool* pool)
    : QObject(parent), reader_(std::make_shared<FrameReader>(file, bound, stretch)),
      pool_(pool ? pool : QThreadPool::globalInstance()) {
  due_.setSingleShot(true);
  connect(&due_, &QTimer::timeout, this, [this] {
    dueNow_ = true;
    showWhenDue();
  });
  readNext();
}

// A read on its way finishes on its thread and is dropped; the reader goes with it.
MovingPicture::~MovingPicture() = default;

void MovingPicture::readNext() {
  // The frame comes back through the application object: a picture that went meanwhile gets
  // nothing. The guard is looked at on this thread only.
  QPointer<MovingPicture> self(this);
  pool_->start([self, reader = reader_] {
    const Frame frame = reader->next();
    QMetaObject::invokeMethod(
        qApp, [self, frame] { if (self) self->frameRead(frame); }, Qt::QueuedConnection);
  });
}

void MovingPicture::frameRead(const Frame& frame) {
  if (std::exchange(first_, false)) {
    // The first frame shows at once, paused or not: it is the picture.
    if (frame.image.isNull()) {
      emit failed();
      return;
    }
    moves_ = !frame.last;
    show(frame);
    return;
  }
  if (frame.image.isNull()) return;  // nothing more to read: the last frame shown stays
  ahead_ = frame;
  haveAhead_ = true;
  showWhenDue();
}

void MovingPicture::showWhenDue() {
  if (paused_ || !dueNow_ || !haveAhead_) return;
  dueNow_ = haveAhead_ = false;
  show(std::exchange(ahead_, Frame()));
}

void MovingPicture::show(const Frame& frame) {
  shownDelay_ = frame.delayMs;
  // (A slot of the signal may delete this.)
  QPointer<MovingPicture> self(this);
  emit frameShown(frame.image);
  if (!self || frame.last) return;
  if (paused_) resumeTimer_ = true;
  else due_.start(shownDelay_);
  readNext();
}

void MovingPicture::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    if (due_.isActive()) {
      due_.stop();
      dueNow_ = false;
      resumeTimer_ = true;
    }
  } else if (std::exchange(resumeTimer_, false)) {
    due_.start(shownDelay_);
  } else {
    showWhenDue();
  }
}

}  // namespace platform
