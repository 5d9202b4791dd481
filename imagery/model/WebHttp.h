// One HTTP GET of a web map tile on the calling thread, in a local event loop
// that always ends: a transfer time-out, and a stop that aborts the reply in
// flight. Redirects are followed only to the same or a safer scheme; nothing
// is cached on disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace plovit::imagery {

inline constexpr int kHttpDefaultTimeoutMs = 20000;

// Qt's network information, its back end loaded at the first question (the
// platform's default, else one that tells reachability): true only when it
// reports the machine disconnected; false when no back end loads (unknown).
bool SystemReportsOffline();

class TWebGet {
 public:
  int timeoutMs = kHttpDefaultTimeoutMs;
  QString userAgent = QStringLiteral("Plovit");

  // Fetches url: the body, the media type in lower case; false with the
  // reason in error when no body came (no connection, time-out, stop, an
  // invalid address). A server's error page is a body like any other.
  bool HttpGetToStream(const QString& url, QByteArray& body, QString& mediaType, QString& error);
  // The connection probe: first the system is asked whether the machine is
  // connected (SystemOffline); a machine it reports offline gives false
  // without a request. Then a HEAD request to the server of url with the same
  // time-out; true when the server answered at all (any status). Never sent
  // while stopped.
  bool CheckConnection(const QString& url, QString& error);
  // Whether the system reports the machine offline; empty: Qt's network
  // information is asked (SystemReportsOffline).
  std::function<bool()> SystemOffline;
  // Sets the stop flag and aborts the request in flight; every later request
  // returns at once until ClearStop.
  void Stop();
  void ClearStop() { FStop = false; }
  bool Stopped() const { return FStop; }

 private:
  bool FStop = false;
  void* FReply = nullptr;  // the QNetworkReply in flight
};

}  // namespace plovit::imagery
