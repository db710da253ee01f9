#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// One asynchronous GET with a time-out. The callback runs once on the event loop with the
// response text, or with ok false (and the reason) when the request failed or timed out.
// The caller never waits: the request runs while the program goes on.
class HttpGet : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(bool ok, const QString& body, const QString& error)>;
  explicit HttpGet(QObject* parent = nullptr);
  // Starts the request; a request still running is abandoned (its callback never runs).
  void get(const QUrl& url, int timeoutMs, Done done);
  bool running() const { return reply_ != nullptr; }

 private:
  QNetworkAccessManager* manager_ = nullptr;
  QNetworkReply* reply_ = nullptr;
};

}  // namespace platform
