/*
 * Runs one GET at a time on the Qt event loop and hands the outcome to a callback. reply_ marks
 * the current request. The finished handler clears it before calling back, so the callback may
 * itself start the next request.
 */
#include "platform/net/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

HttpGet::HttpGet(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

void HttpGet::get(const QUrl& url, int timeoutMs, Done done) {
  if (reply_) {
    QNetworkReply* old = reply_;
    // abort() emits finished at once; without clearing reply_ and disconnecting first, the
    // abandoned request's callback would run.
    reply_ = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
  }
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager_->get(request);
  reply_ = reply;
  // The transfer time-out only counts silence; this one bounds the whole request.
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
  timer->start(timeoutMs);
  connect(reply, &QNetworkReply::finished, this, [this, reply, done] {
    if (reply_ != reply) return;
    reply_ = nullptr;
    const bool ok = reply->error() == QNetworkReply::NoError;
    // Only the first 4096 bytes are decoded; a longer body is cut and still reported as ok.
    const QString body = ok ? QString::fromUtf8(reply->readAll().left(4096)) : QString();
    const QString error = ok ? QString() : reply->errorString();
    reply->deleteLater();
    if (done) done(ok, body, error);
  });
}

}  // namespace platform
