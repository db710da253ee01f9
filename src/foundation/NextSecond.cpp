#include "foundation/NextSecond.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

#include "foundation/modMain.h"

namespace NextSecond {
namespace {

// The work that waits for the next second, each run once: by the second or by its most wait.
QList<std::function<void()>>& waiting() {
  static QList<std::function<void()>> work;
  return work;
}

}  // namespace

bool Counting() { return modMain::ChronoRunning == 1 && modMain::CurrentPeriod >= 0 && modMain::CurrentPeriod <= 3; }

void Then(QObject* context, std::function<void()> work) {
  if (!Counting()) {
    work();
    return;
  }
  const auto once = [context = QPointer<QObject>(context), work = std::move(work), done = std::make_shared<bool>(false)] {
    if (context && !std::exchange(*done, true)) work();
  };
  waiting().append(once);
  QTimer::singleShot(kMostWaitMs, context, once);
}

void Sent(qint64 lateMs) {
  if (waiting().isEmpty() || lateMs > kLateMs) return;
  QTimer::singleShot(kDrawMs, QCoreApplication::instance(), [work = std::exchange(waiting(), {})] {
    for (const auto& w : work) w();
  });
}

}  // namespace NextSecond
