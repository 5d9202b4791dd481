// File download against a local HTTP server: completion with progress,
// failures with a reason and a text, and cancelling.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>

#include "FileDownLoad.h"
#include "LocalHttpServer.h"

using namespace plovit::update;
using plovit::test::LocalHttpServer;
using plovit::test::WaitFor;

namespace {

struct TRecorder {
  std::atomic<int> completed{0}, failed{0};
  std::atomic<int32_t> reason{0};
  quint32 lastProgress = 0, lastMax = 0;
  int progressCalls = 0;
  Qt::HANDLE progressThread = nullptr;
  std::unique_ptr<TFileDownLoadThread> Make(const QString& url, const QString& file, bool suspended = false) {
    return std::make_unique<TFileDownLoadThread>(
        url, file,
        [this](TFileDownLoadThread*, quint32 p, quint32 m) {
          lastProgress = p;
          lastMax = m;
          ++progressCalls;
          progressThread = QThread::currentThreadId();
        },
        [this](TFileDownLoadThread*) { ++completed; },
        [this](TFileDownLoadThread*, int32_t r) {
          reason = r;
          ++failed;
        },
        suspended);
  }
  bool Ended() const { return completed + failed > 0; }
};

QByteArray Body() {
  QByteArray b;
  for (int i = 0; i < 3'000'000; ++i) b.append(char(i * 31));
  return b;
}

}  // namespace

TEST(FileDownLoad, CompletesWithProgressOnTheUserInterfaceThread) {
  LocalHttpServer server;
  ASSERT_TRUE(server.isListening());
  const QByteArray body = Body();
  server.bodies["/pkg.zip"] = body;
  QTemporaryDir dir;
  const QString file = dir.filePath("pkg.zip");
  TRecorder rec;
  auto t = rec.Make(server.Url("/pkg.zip"), file);
  ASSERT_TRUE(WaitFor([&] { return rec.Ended(); }));
  t->wait();
  QCoreApplication::processEvents();
  EXPECT_EQ(rec.completed, 1);
  EXPECT_EQ(rec.failed, 0);
  EXPECT_TRUE(t->ErrorText().isEmpty());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == body);
  EXPECT_GT(rec.progressCalls, 0);
  EXPECT_EQ(rec.lastProgress, quint32(body.size()));
  EXPECT_EQ(rec.lastMax, quint32(body.size()));
  EXPECT_EQ(rec.progressThread, QThread::currentThreadId());
}

TEST(FileDownLoad, FailuresGiveReasonAndText) {
  LocalHttpServer server;
  QTemporaryDir dir;
  // A port where nothing listens: take one from a server that is then closed.
  quint16 closedPort;
  {
    LocalHttpServer gone;
    closedPort = gone.serverPort();
  }
  struct {
    QString url, file;
    int32_t reason;  // 0: any non-zero
  } cases[] = {
      {server.Url("/missing.zip"), dir.filePath("a.zip"), 404},
      {QStringLiteral("http://127.0.0.1:%1/x.zip").arg(closedPort), dir.filePath("b.zip"), 0},
      {server.Url("/x.zip"), dir.filePath("no/such/folder/c.zip"), 0},
      {"not a url", dir.filePath("d.zip"), 0},
  };
  for (const auto& c : cases) {
    TRecorder rec;
    auto t = rec.Make(c.url, c.file);
    ASSERT_TRUE(WaitFor([&] { return rec.Ended(); })) << c.url.toStdString();
    t->wait();
    EXPECT_EQ(rec.failed, 1) << c.url.toStdString();
    EXPECT_EQ(rec.completed, 0);
    if (c.reason) {
      EXPECT_EQ(rec.reason, c.reason);
    }
    EXPECT_NE(rec.reason, 0);
    EXPECT_FALSE(t->ErrorText().isEmpty()) << c.url.toStdString();
  }
}

TEST(FileDownLoad, SuspendedUntilStartedAndCancelledByTerminate) {
  LocalHttpServer server;
  QTemporaryDir dir;
  TRecorder rec;
  // Without a handler the thread waits for its owner.
  auto t = std::make_unique<TFileDownLoadThread>(server.Url("/slow"), dir.filePath("s.bin"), nullptr,
                                                 nullptr, nullptr, false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(t->isRunning());
  t->SetOnFail([&](TFileDownLoadThread*, int32_t r) {
    rec.reason = r;
    ++rec.failed;
  });
  t->SetOnComplete([&](TFileDownLoadThread*) { ++rec.completed; });
  t->SetOnProcess([&](TFileDownLoadThread*, quint32 p, quint32) { rec.lastProgress = p; });
  t->Start();
  ASSERT_TRUE(WaitFor([&] { return rec.lastProgress >= 4096; }));
  t->Terminate();
  ASSERT_TRUE(WaitFor([&] { return rec.Ended(); }, 5000));
  EXPECT_TRUE(t->wait(5000));
  EXPECT_EQ(rec.failed, 1);
  EXPECT_EQ(rec.reason, kDownloadAbortCode);
  EXPECT_TRUE(QFile::exists(dir.filePath("s.bin")));  // the partial file is the owner's to remove
}
