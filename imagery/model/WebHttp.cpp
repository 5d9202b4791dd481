#include "WebHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace plovit::imagery {

bool TWebGet::HttpGetToStream(const QString& url, QByteArray& body, QString& mediaType, QString& error) {
  body.clear();
  mediaType.clear();
  error.clear();
  if (FStop) {
    error = QStringLiteral("The download was stopped.");
    return false;
  }
  const QUrl u(url);
  if (!u.isValid() || (u.scheme() != QStringLiteral("http") && u.scheme() != QStringLiteral("https"))) {
    error = QStringLiteral("Invalid address: ") + url;
    return false;
  }
  QNetworkAccessManager manager;
  manager.setCache(nullptr);
  QNetworkRequest request(u);
  request.setTransferTimeout(timeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  QNetworkReply* reply = manager.get(request);
  FReply = reply;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  FReply = nullptr;
  body = reply->isOpen() ? reply->readAll() : QByteArray();
  mediaType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
  const bool ok = !FStop && !body.isEmpty();
  if (FStop)
    error = QStringLiteral("The download was stopped.");
  else if (reply->error() == QNetworkReply::OperationCanceledError)
    error = QStringLiteral("No answer from the server within %1 s: %2").arg(timeoutMs / 1000.0).arg(url);
  else if (body.isEmpty())
    error = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                     : QStringLiteral("The server sent nothing: ") + url;
  if (!ok) body.clear();
  delete reply;
  return ok;
}

bool SystemReportsOffline() {
  static const bool loaded = QNetworkInformation::loadDefaultBackend() ||
                             QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  const QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
  return info && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

bool TWebGet::CheckConnection(const QString& url, QString& error) {
  error.clear();
  if (FStop) {
    error = QStringLiteral("The download was stopped.");
    return false;
  }
  QUrl u(url);
  if (!u.isValid() || (u.scheme() != QStringLiteral("http") && u.scheme() != QStringLiteral("https"))) {
    error = QStringLiteral("Invalid address: ") + url;
    return false;
  }
  if (SystemOffline ? SystemOffline() : SystemReportsOffline()) {
    error = QStringLiteral("The system reports no network connection.");
    return false;
  }
  u.setPath(QStringLiteral("/"));
  u.setQuery(QString());
  QNetworkAccessManager manager;
  manager.setCache(nullptr);
  QNetworkRequest request(u);
  request.setTransferTimeout(timeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
  QNetworkReply* reply = manager.head(request);
  FReply = reply;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  FReply = nullptr;
  const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
  if (!answered)
    error = reply->error() == QNetworkReply::OperationCanceledError && !FStop
                ? QStringLiteral("No answer from the server within %1 s: %2").arg(timeoutMs / 1000.0).arg(u.toString())
                : reply->errorString();
  delete reply;
  return answered && !FStop;
}

void TWebGet::Stop() {
  FStop = true;
  if (FReply) static_cast<QNetworkReply*>(FReply)->abort();
}

}  // namespace plovit::imagery
