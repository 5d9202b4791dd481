// A small HTTP server on 127.0.0.1 for the download tests: fixed bodies by
// path, 404 for the rest, and a slow path that trickles its body.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace plovit::test {

class LocalHttpServer : public QTcpServer {
 public:
  QHash<QByteArray, QByteArray> bodies;  // path -> body
  QByteArray slowPath = "/slow";         // sends 1 KiB every 20 ms of a 100 MB body

  LocalHttpServer() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] { Serve(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString Url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
  }

 private:
  void Serve(QTcpSocket* s) {
    QByteArray& req = buf_[s];
    req += s->readAll();
    if (!req.contains("\r\n\r\n")) return;
    const QByteArray path = req.split(' ').value(1);
    req.clear();
    if (path == slowPath) {
      s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\nContent-Type: application/octet-stream\r\n\r\n");
      auto* t = new QTimer(s);
      connect(t, &QTimer::timeout, s, [s] { s->write(QByteArray(1024, 'z')); });
      t->start(20);
      return;
    }
    if (!bodies.contains(path)) {
      s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
      s->disconnectFromHost();
      return;
    }
    const QByteArray body = bodies.value(path);
    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
    s->write(body);
    s->disconnectFromHost();
  }
  QHash<QTcpSocket*, QByteArray> buf_;
};

// Processes events until done() or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace plovit::test
