// The serial link over a socat pty pair: the settings it applies for every
// index, the settings and ports it refuses with the port named, the drain
// before close (every byte arrives, or the time-out is reported).
#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "PtyPair.h"
#include "SerialLink.h"

#include <QSerialPort>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace plovit;

namespace {

class SerialLinkPty : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("socat");
    pair = std::make_unique<test::PtyPair>(dir.path());
    ASSERT_TRUE(pair->Ready()) << pair->Log().toStdString();
  }
  QTemporaryDir dir;
  std::unique_ptr<test::PtyPair> pair;
};

// Reads the far end raw until count bytes came or the time is up.
QByteArray ReadFar(const QString& far, qint64 count, int timeoutMs) {
  const int fd = ::open(QFile::encodeName(far).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  QByteArray got;
  QElapsedTimer clock;
  clock.start();
  char buf[8192];
  while (got.size() < count && clock.elapsed() < timeoutMs) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, n);
    else QThread::msleep(2);
  }
  ::close(fd);
  return got;
}

TEST_F(SerialLinkPty, EveryIndexOfTheSixSettingsIsApplied) {
  struct Case {
    int baud, data, stop, parity, flow;
    qint32 wantBaud;
    int wantData, wantStop;
    QSerialPort::Parity wantParity;
    QSerialPort::FlowControl wantFlow;
  };
  QList<Case> cases;
  const qint32 bauds[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
  for (int b = 0; b < kComBaudCount; ++b)
    cases << Case{b, 3, 0, 0, 0, bauds[b], 8, 1, QSerialPort::NoParity, QSerialPort::NoFlowControl};
  for (int d = 0; d < kComDataCount; ++d)
    cases << Case{6, d, 2, 0, 0, 9600, 5 + d, 2, QSerialPort::NoParity, QSerialPort::NoFlowControl};
  const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                          QSerialPort::MarkParity, QSerialPort::SpaceParity};
  for (int p = 0; p < kComParityCount; ++p)
    cases << Case{6, 3, 0, p, 0, 9600, 8, 1, parities[p], QSerialPort::NoFlowControl};
  const QSerialPort::FlowControl flows[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                            QSerialPort::SoftwareControl};
  for (int f = 0; f < kComFlowCount; ++f) cases << Case{6, 3, 0, 0, f, 9600, 8, 1, QSerialPort::NoParity, flows[f]};

  TSerialLink link;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " " << c.data << " " << c.stop << " " << c.parity << " " << c.flow);
    ASSERT_TRUE(link.Open(pair->Near(), c.baud, c.data, c.stop, c.parity, c.flow)) << link.ErrorText().toStdString();
    EXPECT_EQ(link.Applied().PortName, pair->Near());
    EXPECT_EQ(link.Applied().BaudRate, c.wantBaud);
    EXPECT_EQ(link.Applied().DataBits, c.wantData);
    EXPECT_EQ(link.Applied().StopBits, c.wantStop);
    EXPECT_EQ(link.Applied().Parity, int(c.wantParity));
    EXPECT_EQ(link.Applied().FlowControl, int(c.wantFlow));
    EXPECT_TRUE(link.Close(1000));
  }
}

TEST_F(SerialLinkPty, RefusalsNameThePortAndTheSetting) {
  TSerialLink link;
  EXPECT_FALSE(link.Open(pair->Near(), 6, 3, 1, 0, 0));
  EXPECT_EQ(link.Fault(), TSerialFault::BadSetting);
  EXPECT_TRUE(link.ErrorText().contains(pair->Near()));
  EXPECT_TRUE(link.ErrorText().contains(QLatin1String("1.5 stop bits")));
  EXPECT_FALSE(link.IsOpen());

  EXPECT_FALSE(link.Open(pair->Near(), 15, 3, 0, 0, 0));
  EXPECT_EQ(link.Fault(), TSerialFault::BadSetting);

  EXPECT_FALSE(link.Open(QStringLiteral("  "), 6, 3, 0, 0, 0));
  EXPECT_EQ(link.Fault(), TSerialFault::EmptyName);

  const QString missing = dir.filePath(QStringLiteral("no-such-port"));
  EXPECT_FALSE(link.Open(missing, 6, 3, 0, 0, 0));
  EXPECT_EQ(link.Fault(), TSerialFault::NotFound);
  EXPECT_TRUE(link.ErrorText().contains(missing));

  // A second opener of a port in use.
  TSerialLink first;
  ASSERT_TRUE(first.Open(pair->Near(), 6, 3, 0, 0, 0));
  EXPECT_FALSE(link.Open(pair->Near(), 6, 3, 0, 0, 0));
  EXPECT_EQ(link.Fault(), TSerialFault::InUse);
  EXPECT_TRUE(link.ErrorText().contains(pair->Near()));
  EXPECT_TRUE(first.Close(1000));
  EXPECT_TRUE(link.Open(pair->Near(), 6, 3, 0, 0, 0)) << "free again once closed";
}

TEST_F(SerialLinkPty, CloseSendsEveryByteFirst) {
  QByteArray bytes(100000, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 256);
  QByteArray got;
  std::thread reader([&] { got = ReadFar(pair->Far(), bytes.size(), 20000); });
  TSerialLink link;
  ASSERT_TRUE(link.Open(pair->Near(), 12, 3, 0, 0, 0));
  ASSERT_TRUE(link.Write(bytes));
  EXPECT_TRUE(link.Close(15000)) << link.ErrorText().toStdString();
  reader.join();
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
}

TEST_F(SerialLinkPty, ADrainThatTimesOutIsReported) {
  // Nobody reads the far end: the bytes cannot all leave.
  TSerialLink link;
  ASSERT_TRUE(link.Open(pair->Near(), 6, 3, 0, 0, 0));
  ASSERT_TRUE(link.Write(QByteArray(400000, 'x')));
  EXPECT_FALSE(link.Close(300));
  EXPECT_EQ(link.Fault(), TSerialFault::TimedOut);
  EXPECT_TRUE(link.ErrorText().contains(pair->Near()));
  EXPECT_FALSE(link.IsOpen());
}

TEST(SerialLink, ThePortListIsInjectableAndSorted) {
  TSerialPortLister old = SetSerialPortLister([] { return QStringList{"ttyUSB0", "ttyS1", "ttyACM0", "ttyS0"}; });
  EXPECT_EQ(SerialPortNames(), (QStringList{"ttyACM0", "ttyS0", "ttyS1", "ttyUSB0"}));
  SetSerialPortLister([] { return QStringList(); });
  EXPECT_TRUE(SerialPortNames().isEmpty());
  SetSerialPortLister(std::move(old));
}

}  // namespace
