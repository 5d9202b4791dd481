// A file shown in its folder: the desktop's file manager, where one answers
// on the session bus, is asked to show the file selected (a private bus of
// the test's own with a file manager that records what it was asked); the
// file itself is never opened.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "FisUtilDlg.h"
#include "PlovitTest.h"

namespace {

// The file manager's one method, answered and recorded.
class TFileManager : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.FileManager1\"><method name=\"ShowItems\">"
        "<arg type=\"as\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/></method></interface>");
  }
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
    if (m.member() != QLatin1String("ShowItems")) return false;
    {
      QMutexLocker l(&FMutex);
      FAsked << m.arguments().value(0).toStringList();
    }
    return c.send(m.createReply());
  }
  QStringList Asked() {
    QMutexLocker l(&FMutex);
    return FAsked;
  }

 private:
  QMutex FMutex;
  QStringList FAsked;
};

TEST(ShowInFolder, TheFileManagerShowsTheFileSelected) {
  PLOVIT_REQUIRE_TOOL("dbus-daemon");
  QTemporaryDir dir;
  QProcess bus;
  bus.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
             QStringLiteral("--print-address=1"), QStringLiteral("--address=unix:dir=") + dir.path()});
  ASSERT_TRUE(bus.waitForStarted(10000));
  QByteArray address;
  while (!address.contains('\n') && bus.waitForReadyRead(10000)) address += bus.readAllStandardOutput();
  address = address.trimmed();
  ASSERT_FALSE(address.isEmpty());
  // The program's own session bus is this one (read at its first use).
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);

  QThread served;
  served.start();
  TFileManager fm;
  fm.moveToThread(&served);
  QDBusConnection own = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("file-manager"));
  ASSERT_TRUE(own.isConnected());
  ASSERT_TRUE(own.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fm));
  ASSERT_TRUE(own.registerService(QStringLiteral("org.freedesktop.FileManager1")));

  const QString file = dir.filePath(QStringLiteral("plan final.pdf"));
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_TRUE(plovit::ShowInExplorer(file, true));
  EXPECT_EQ(fm.Asked(), QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString()});
  // Nothing is asked for a file that is not there, or when not to be done.
  EXPECT_FALSE(plovit::ShowInExplorer(dir.filePath(QStringLiteral("nu.pdf")), true));
  EXPECT_TRUE(plovit::ShowInExplorer(file, false));
  EXPECT_EQ(fm.Asked().size(), 1);

  own.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
  QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
  served.quit();
  served.wait();
  bus.kill();
  bus.waitForFinished();
}

}  // namespace
