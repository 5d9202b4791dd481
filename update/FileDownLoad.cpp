#include "FileDownLoad.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace plovit::update {

TFileDownLoadThread::TFileDownLoadThread(const QString& srcUrl, const QString& saveFileName,
                                         TDownLoadProcessEvent onProcess,
                                         TDownLoadCompleteEvent onComplete,
                                         TDownLoadFailEvent onFail, bool createSuspended,
                                         QObject* parent)
    : QThread(parent),
      FSourceURL(srcUrl),
      FSaveFileName(saveFileName),
      FOnProcess(std::move(onProcess)),
      FOnComplete(std::move(onComplete)),
      FOnFail(std::move(onFail)) {
  if (!createSuspended && FOnProcess && FOnComplete && FOnFail) start();
}

TFileDownLoadThread::~TFileDownLoadThread() {
  requestInterruption();
  wait();
}

void TFileDownLoadThread::ReportProgress(quint64 received, quint64 expected) {
  FProgress = quint32(qMin<quint64>(received, 0xFFFFFFFFu));
  FProgressMax = quint32(qMin<quint64>(expected, 0xFFFFFFFFu));
  // Queued to the user-interface thread: the download never waits for it, so
  // an owner that waits for the thread cannot block it.
  QMetaObject::invokeMethod(this, [this] { DoProcess(); }, Qt::QueuedConnection);
}

void TFileDownLoadThread::DoProcess() {
  if (FOnProcess) FOnProcess(this, FProgress, FProgressMax);
}

void TFileDownLoadThread::run() {
  FErrorText.clear();
  int32_t reason = 0;
  const QUrl url(FSourceURL);
  QFile file(FSaveFileName);
  if (!url.isValid() || url.scheme().isEmpty()) {
    reason = -1;
    FErrorText = QStringLiteral("invalid address: ") + FSourceURL;
  } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    reason = -2;
    FErrorText = file.errorString();
  } else {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    if (FClearCache) {
      request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
      request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
      const QByteArray chunk = reply->readAll();
      if (file.write(chunk) != chunk.size()) {
        writeFailed = true;
        reply->abort();
      }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [this](qint64 got, qint64 total) {
                       ReportProgress(quint64(qMax<qint64>(got, 0)), quint64(qMax<qint64>(total, 0)));
                     });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (isInterruptionRequested()) reply->abort();
    });
    poll.start(50);
    if (!reply->isFinished()) loop.exec();
    poll.stop();
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!rest.isEmpty() && file.write(rest) != rest.size()) writeFailed = true;
    file.close();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isInterruptionRequested()) {
      reason = kDownloadAbortCode;
      FErrorText = QStringLiteral("the download was cancelled");
    } else if (writeFailed || file.error() != QFileDevice::NoError) {
      reason = -2;
      FErrorText = file.errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
      reason = status >= 400 ? status : -10 - int(reply->error());
      FErrorText = reply->errorString();
    } else if (status >= 400) {
      reason = status;
      FErrorText = QStringLiteral("HTTP status %1").arg(status);
    }
    delete reply;
  }
  if (reason != 0) {
    if (FOnFail) FOnFail(this, reason);
  } else if (FOnComplete) {
    FOnComplete(this);
  }
}

}  // namespace plovit::update
