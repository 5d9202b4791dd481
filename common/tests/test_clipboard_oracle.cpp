// The private clipboard formats on a real X server (Xvfb): xclip(1) reads the
// record stream that the program put under its format name, and the program
// reads what xclip put there.
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include "FakeSink.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"

using namespace plovit;

namespace {

const char* kFormatName = "Memory Stream Person x64";

// Runs a program while the event loop keeps serving the clipboard.
QByteArray RunServing(const QString& prog, const QStringList& args, const QByteArray& input,
                      int* exitCode) {
  QProcess p;
  QEventLoop loop;
  QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);
  p.start(prog, args);
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  loop.exec();
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(2000);
  }
  *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return p.readAllStandardOutput();
}

}  // namespace

// Runs inside xvfb-run with the xcb platform (started by the test below).
TEST(ClipXcbChild, Probe) {
  if (qEnvironmentVariableIsEmpty("PLOVIT_CLIP_CHILD")) GTEST_SKIP() << "run by ClipboardX11";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  plovit::test::FakeSink sink;
  const TClipFormat fmt = RegisterClipboardFormat(kFormatName);

  QBuffer out;
  out.open(QIODevice::ReadWrite);
  StreamWriteStr(out, QString::fromUtf8("Ţară"));
  ASSERT_TRUE(ClipboardSetData(&out, fmt, "Tara"));

  int rc = -1;
  const QByteArray targets =
      RunServing("xclip", {"-o", "-selection", "clipboard", "-t", "TARGETS"}, {}, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(targets.contains(fmt.toLatin1())) << targets.toStdString();
  const QByteArray got = RunServing("xclip", {"-o", "-selection", "clipboard", "-t", fmt}, {}, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(got, out.data());
  EXPECT_EQ(RunServing("xclip", {"-o", "-selection", "clipboard"}, {}, &rc), "Tara");

  // The other way: another program owns the clipboard with our format.
  const QByteArray theirs("\x04\0\0\0a\0b\0", 8);
  RunServing("xclip", {"-i", "-selection", "clipboard", "-t", fmt}, theirs, &rc);
  EXPECT_EQ(rc, 0);
  // xclip serves from a background child: wait until the X server has told
  // us that we lost the clipboard.
  QElapsedTimer waited;
  waited.start();
  while (QGuiApplication::clipboard()->ownsClipboard() && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
  ASSERT_TRUE(ClipboardHasFormat(fmt));
  QBuffer in;
  in.open(QIODevice::ReadWrite);
  ASSERT_TRUE(ClipboardGetData(&in, fmt));
  QString s;
  ASSERT_TRUE(StreamReadStr(in, s));
  EXPECT_EQ(s, "ab");
  ClipboardSetText("done");  // takes the clipboard back, so xclip ends
}

TEST(ClipboardX11, XclipUnderXvfb) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("xclip");
  const auto r = plovit::test::RunUnderX(QString(), QCoreApplication::applicationFilePath(), {"--gtest_filter=ClipXcbChild.Probe"},
      {}, 120000, {"PLOVIT_CLIP_CHILD=1", "QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}
