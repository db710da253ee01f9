#pragma once
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the code under test writes to the error output through Qt's messages (qWarning,
// qCritical, qInfo), kept while an object of this lives, and passed on as well. One at a time.
class CapturedMessages {
 public:
  CapturedMessages() {
    self() = this;
    previous_ = qInstallMessageHandler(&CapturedMessages::handle);
  }
  ~CapturedMessages() {
    qInstallMessageHandler(previous_);
    self() = nullptr;
  }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  QStringList lines() const {
    const QMutexLocker lock(&mutex_);
    return lines_;
  }
  // The lines that hold text.
  QStringList containing(const QString& text) const { return lines().filter(text); }

 private:
  static CapturedMessages*& self() {
    static CapturedMessages* current = nullptr;
    return current;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (CapturedMessages* c = self()) {
      {
        const QMutexLocker lock(&c->mutex_);
        c->lines_ << message;
      }
      if (c->previous_) c->previous_(type, context, message);
    }
  }

  QtMessageHandler previous_ = nullptr;
  mutable QMutex mutex_;
  QStringList lines_;
};
