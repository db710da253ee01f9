// The browser's waiting reads, for tests and tools only: they let the event loop run until the
// page answers. No program links this file.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/web/WebBrowser.h"

namespace platform {

QVariant WebBrowser::evaluate(const QString& script, const QJsonValue& args, int timeoutMs) {
  QEventLoop loop;
  // The answer may come after the wait gave up: it must not touch the finished loop then.
  struct Answer {
    QVariant value;
    bool came = false;
    QEventLoop* loop = nullptr;
  };
  auto answer = std::make_shared<Answer>();
  answer->loop = &loop;
  evaluateThen(script, args, [answer](const QVariant& v) {
    answer->value = v;
    answer->came = true;
    if (answer->loop) answer->loop->quit();
  });
  if (!answer->came) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  answer->loop = nullptr;
  return answer->came ? answer->value : QVariant();
}

QString WebBrowser::innerHTMLByName(const QString& name, int timeoutMs) {
  const QVariant v = evaluate(
      QStringLiteral("var e=document.getElementsByName(args)[0];return e?e.innerHTML:null;"), name, timeoutMs);
  return v.isNull() ? QString() : v.toString();
}

QString WebBrowser::styleTextById(const QString& id, int timeoutMs) {
  const QVariant v = evaluate(
      QStringLiteral("var e=document.getElementById(args);return e?e.style.cssText:null;"), id, timeoutMs);
  return v.isNull() ? QString() : v.toString();
}

bool WebBrowser::waitForLoaded(int timeoutMs) {
  // The control may be closed while the loop runs: the wait ends there.
  QPointer<WebBrowser> self(this);
  QElapsedTimer t;
  t.start();
  while (self && !self->isLoaded() && t.elapsed() < timeoutMs) {
    QEventLoop loop;
    connect(this, &WebBrowser::documentComplete, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return self && self->isLoaded();
}

}  // namespace platform
