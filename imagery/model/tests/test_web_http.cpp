// One tile request against the local tile server: a tile with its media
// type, a redirect, an error page as its text, a stalled server ended by the
// time-out, and a stop that ends the request in flight at once.
#include "WebHttp.h"
#include "WebText.h"

#include "PlovitTest.h"
#include "TileServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInformation>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plovit::imagery;

namespace {

TEST(WebHttp, TilesRedirectsAndErrorPages) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  TWebGet g;
  QByteArray body;
  QString type, err;
  ASSERT_TRUE(g.HttpGetToStream(s.base + "/file/t.png", body, type, err)) << err.toStdString();
  EXPECT_EQ(body, "\x89PNG-bytes");
  EXPECT_EQ(type, "image/png");
  ASSERT_TRUE(g.HttpGetToStream(s.base + "/redirect/t.png", body, type, err)) << err.toStdString();
  EXPECT_EQ(type, "image/png");
  ASSERT_TRUE(g.HttpGetToStream(s.base + "/html", body, type, err)) << err.toStdString();
  EXPECT_EQ(type, "text/html; charset=utf-8");
  EXPECT_EQ(HtmlToPlainText(DecodeHttpText(body, type)), QString::fromUtf8("Not found\r\nTile &lt;3> ș"));
  ASSERT_TRUE(g.HttpGetToStream(s.base + "/wrongtype", body, type, err));
  EXPECT_EQ(type, "application/octet-stream");
  EXPECT_FALSE(g.HttpGetToStream("ftp://127.0.0.1/x", body, type, err));
  EXPECT_TRUE(err.contains("Invalid address"));
  const QStringList log = s.Log();
  ASSERT_EQ(log.size(), 5);
  EXPECT_EQ(log[0], "/file/t.png Plovit");
  EXPECT_EQ(log[2], "/file/t.png Plovit");  // the redirect followed
}

TEST(WebHttp, StalledServerEndsAtTheTimeOut) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  TWebGet g;
  g.timeoutMs = 400;
  QByteArray body;
  QString type, err;
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(g.HttpGetToStream(s.base + "/stall", body, type, err));
  EXPECT_LT(t.elapsed(), 10000);
  EXPECT_TRUE(err.contains("No answer from the server within 0.4 s")) << err.toStdString();
}

TEST(WebHttp, StopAbortsTheRequestInFlight) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  TWebGet g;  // the default time-out: only the stop can end it soon
  QByteArray body;
  QString type, err;
  QTimer::singleShot(200, [&g] { g.Stop(); });
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(g.HttpGetToStream(s.base + "/stall", body, type, err));
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_TRUE(err.contains("stopped"));
  // Later requests return at once until the flag is cleared.
  EXPECT_FALSE(g.HttpGetToStream(s.base + "/file/t.png", body, type, err));
  g.ClearStop();
  EXPECT_TRUE(g.HttpGetToStream(s.base + "/file/t.png", body, type, err));
}

// The connection probe asks the chosen server, ends at the time-out, and is
// never sent while stopped.
TEST(WebHttp, ConnectionProbe) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  TWebGet g;
  g.timeoutMs = 400;
  QString err;
  EXPECT_TRUE(g.CheckConnection(s.base + "/file/{z}/{x}/{y}.png?k=1", err)) << err.toStdString();
  QFile(s.dir.filePath("stall-head")).open(QIODevice::WriteOnly);
  EXPECT_FALSE(g.CheckConnection(s.base + "/x", err));
  EXPECT_TRUE(err.contains("No answer")) << err.toStdString();
  g.Stop();
  EXPECT_FALSE(g.CheckConnection(s.base + "/x", err));
  EXPECT_EQ(s.Log(), QStringList({"HEAD /", "HEAD /"}));
  EXPECT_FALSE(g.CheckConnection("http://127.0.0.1:1/", err));
}

// Before its request the probe asks the system (Qt's network information,
// whose back end loads here); a machine it reports offline is answered
// without a request.
TEST(WebHttp, TheProbeAsksTheSystemFirst) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  TWebGet g;
  g.timeoutMs = 2000;
  QString err;
  EXPECT_TRUE(g.CheckConnection(s.base + "/x", err)) << err.toStdString();
  ASSERT_NE(QNetworkInformation::instance(), nullptr) << QNetworkInformation::availableBackends().join(',').toStdString();
  EXPECT_TRUE(QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability));
  int asked = 0;
  g.SystemOffline = [&] { return ++asked > 0; };
  EXPECT_FALSE(g.CheckConnection(s.base + "/x", err));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(err.contains("no network connection")) << err.toStdString();
  EXPECT_EQ(s.Log(), QStringList({"HEAD /"}));
}

}  // namespace
