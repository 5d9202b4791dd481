#include "SerialLink.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

namespace plovit {

namespace {

constexpr int kBauds[kComBaudCount] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                       19200, 38400, 56000, 57600, 115200, 128000, 256000};
const char* const kStopTexts[kComStopCount] = {"1", "1.5", "2"};
const char* const kParityTexts[kComParityCount] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kFlowTexts[kComFlowCount] = {"None", "RTS/CTS", "Xon/Xoff"};

TSerialPortLister& Lister() {
  static TSerialPortLister lister;
  return lister;
}

QStringList MachinePorts() {
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) names << info.portName();
  return names;
}

QString SystemLocation(const QString& name) {
  return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

}  // namespace

int ComBaudValue(int index) { return index >= 0 && index < kComBaudCount ? kBauds[index] : 0; }
int ComDataBitsValue(int index) { return index >= 0 && index < kComDataCount ? 5 + index : 0; }
QString ComBaudText(int index) {
  return index >= 0 && index < kComBaudCount ? QString::number(kBauds[index]) : QString();
}
QString ComDataBitsText(int index) {
  return index >= 0 && index < kComDataCount ? QString::number(5 + index) : QString();
}
QString ComStopBitsText(int index) {
  return index >= 0 && index < kComStopCount ? QString::fromLatin1(kStopTexts[index]) : QString();
}
QString ComParityText(int index) {
  return index >= 0 && index < kComParityCount ? QString::fromLatin1(kParityTexts[index]) : QString();
}
QString ComFlowCtrlText(int index) {
  return index >= 0 && index < kComFlowCount ? QString::fromLatin1(kFlowTexts[index]) : QString();
}

QStringList SerialPortNames() {
  QStringList names = Lister() ? Lister()() : MachinePorts();
  std::sort(names.begin(), names.end());
  return names;
}

TSerialPortLister SetSerialPortLister(TSerialPortLister lister) {
  TSerialPortLister old = std::move(Lister());
  Lister() = std::move(lister);
  return old;
}

TSerialLink::TSerialLink(QObject* parent) : QObject(parent) {}

TSerialLink::~TSerialLink() {
  if (IsOpen()) Close(1000);
}

bool TSerialLink::Fail(TSerialFault fault, const QString& text) {
  FFault = fault;
  FError = text;
  return false;
}

bool TSerialLink::Open(const QString& portName, int baud, int dataBits, int stopBits, int parity,
                       int flowCtrl) {
  if (IsOpen()) Close(1000);
  FFault = TSerialFault::None;
  FError.clear();
  FApplied = TSerialApplied();
  const QString name = portName.trimmed();
  if (name.isEmpty()) return Fail(TSerialFault::EmptyName, QStringLiteral("No serial port is named (the machine lists none)."));
  FApplied.PortName = name;
  auto badSetting = [&](const QString& what) {
    return Fail(TSerialFault::BadSetting, QStringLiteral("Port %1: %2.").arg(name, what));
  };
  if (ComBaudValue(baud) == 0) return badSetting(QStringLiteral("the baud rate index %1 has no value").arg(baud));
  if (ComDataBitsValue(dataBits) == 0) return badSetting(QStringLiteral("the data bits index %1 has no value").arg(dataBits));
  if (stopBits == 1) return badSetting(QStringLiteral("1.5 stop bits cannot be set on this system"));
  if (stopBits < 0 || stopBits >= kComStopCount) return badSetting(QStringLiteral("the stop bits index %1 has no value").arg(stopBits));
  if (parity < 0 || parity >= kComParityCount) return badSetting(QStringLiteral("the parity index %1 has no value").arg(parity));
  if (flowCtrl < 0 || flowCtrl >= kComFlowCount) return badSetting(QStringLiteral("the flow control index %1 has no value").arg(flowCtrl));

  const QString location = SystemLocation(name);
  if (!QFileInfo::exists(location))
    return Fail(TSerialFault::NotFound, QStringLiteral("Port %1 does not exist (%2).").arg(name, location));
  if (::access(QFile::encodeName(location).constData(), R_OK | W_OK) != 0)
    return Fail(TSerialFault::Permission, QStringLiteral("Port %1 may not be opened by this user (%2).").arg(name, location));

  auto port = std::make_unique<QSerialPort>();
  port->setPortName(location);
  if (!port->open(QIODevice::ReadWrite)) {
    const QSerialPort::SerialPortError e = port->error();
    const QString why = port->errorString();
    if (e == QSerialPort::DeviceNotFoundError)
      return Fail(TSerialFault::NotFound, QStringLiteral("Port %1 does not exist (%2).").arg(name, why));
    // The user may open the device (checked above): a refused lock or a busy
    // device is another opener's.
    if (e == QSerialPort::PermissionError || e == QSerialPort::ResourceError)
      return Fail(TSerialFault::InUse, QStringLiteral("Port %1 is in use by another program (%2).").arg(name, why));
    return Fail(TSerialFault::OpenFailed, QStringLiteral("Port %1 cannot be opened (%2).").arg(name, why));
  }
  static const QSerialPort::Parity kParity[kComParityCount] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                               QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                               QSerialPort::SpaceParity};
  static const QSerialPort::FlowControl kFlow[kComFlowCount] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                                                QSerialPort::SoftwareControl};
  // A pseudo-terminal frames nothing: it may refuse the data bits, parity
  // and stop bits, which are then recorded as asked.
  const bool pty = QFileInfo(location).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
  const auto dataBitsValue = QSerialPort::DataBits(ComDataBitsValue(dataBits));
  const auto stopValue = stopBits == 0 ? QSerialPort::OneStop : QSerialPort::TwoStop;
  bool ok = port->setBaudRate(ComBaudValue(baud)) && port->setFlowControl(kFlow[flowCtrl]);
  ok = ok && (port->setDataBits(dataBitsValue) || pty);
  ok = ok && (port->setParity(kParity[parity]) || pty);
  ok = ok && (port->setStopBits(stopValue) || pty);
  if (!ok) {
    const QString why = port->errorString();
    port->close();
    return Fail(TSerialFault::BadSetting, QStringLiteral("Port %1 refuses its settings (%2).").arg(name, why));
  }
  port->clearError();
  FApplied.BaudRate = port->baudRate();
  FApplied.DataBits = int(dataBitsValue);
  FApplied.StopBits = int(stopValue);
  FApplied.Parity = int(kParity[parity]);
  FApplied.FlowControl = int(port->flowControl());
  connect(port.get(), &QSerialPort::readyRead, this, [this] {
    if (FPort) emit RxChar(int(FPort->bytesAvailable()));
  });
  FPort = std::move(port);
  return true;
}

bool TSerialLink::IsOpen() const { return FPort && FPort->isOpen(); }

bool TSerialLink::Drain(int timeoutMs) {
  if (!IsOpen()) return Fail(TSerialFault::NotOpen, QStringLiteral("Port %1 is not open.").arg(FApplied.PortName));
  QDeadlineTimer deadline(std::max(0, timeoutMs));
  // Qt's buffer first, then the system's output queue.
  while (FPort->bytesToWrite() > 0) {
    if (deadline.hasExpired())
      return Fail(TSerialFault::TimedOut,
                  QStringLiteral("Port %1: %2 bytes were not sent within %3 ms.")
                      .arg(FApplied.PortName).arg(FPort->bytesToWrite()).arg(timeoutMs));
    if (!FPort->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))) &&
        FPort->error() != QSerialPort::NoError && FPort->error() != QSerialPort::TimeoutError)
      return Fail(TSerialFault::WriteFailed,
                  QStringLiteral("Port %1: writing failed (%2).").arg(FApplied.PortName, FPort->errorString()));
  }
  const int fd = int(FPort->handle());
  for (;;) {
    int queued = 0;
    if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) break;
    if (deadline.hasExpired())
      return Fail(TSerialFault::TimedOut, QStringLiteral("Port %1: %2 bytes were not sent within %3 ms.")
                                              .arg(FApplied.PortName).arg(queued).arg(timeoutMs));
    QThread::msleep(2);
  }
  return true;
}

bool TSerialLink::Close(int drainTimeoutMs) {
  if (!IsOpen()) {
    FPort.reset();
    return true;
  }
  const bool drained = Drain(drainTimeoutMs);
  FPort->close();
  FPort.reset();
  return drained;
}

qint64 TSerialLink::BytesAvailable() const { return IsOpen() ? FPort->bytesAvailable() : 0; }

QByteArray TSerialLink::Read(qint64 maxCount) { return IsOpen() ? FPort->read(maxCount) : QByteArray(); }

bool TSerialLink::Write(const QByteArray& bytes) {
  if (!IsOpen()) return Fail(TSerialFault::NotOpen, QStringLiteral("Port %1 is not open.").arg(FApplied.PortName));
  if (bytes.isEmpty()) return true;
  if (FPort->write(bytes) != bytes.size())
    return Fail(TSerialFault::WriteFailed,
                QStringLiteral("Port %1: writing failed (%2).").arg(FApplied.PortName, FPort->errorString()));
  return true;
}

void TSerialLink::DropInput() {
  if (!IsOpen()) return;
  FPort->waitForReadyRead(0);
  FPort->readAll();
}

}  // namespace plovit
