// SerialLink: the serial port of an instrument link over Qt SerialPort.
//
// The six settings of a link are indexes into fixed lists of choices (the
// numbers the instrument definitions and the settings file hold); the link
// maps them to QSerialPort values and records what it applied, since a pty
// accepts every setting without framing anything. The port list comes from
// QSerialPortInfo sorted by name, or from a lister that tests and machines
// with ports of their own install.
//
// A link belongs to the thread that made it: the user-interface thread gets
// RxChar through the event loop; a worker writes and drains with the
// blocking calls. Every failure is a text that names the port.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSerialPort;

namespace plovit {

// The lists of choices, by index.
inline constexpr int kComBaudCount = 15, kComDataCount = 4, kComStopCount = 3, kComParityCount = 5,
                     kComFlowCount = 3;
// 110 ... 256000 baud.
int ComBaudValue(int index);
// 5, 6, 7, 8.
int ComDataBitsValue(int index);
// The choice texts of the setup lists: "110" …, "5" …, "1" "1.5" "2",
// "None" "Odd" "Even" "Mark" "Space", "None" "RTS/CTS" "Xon/Xoff"; empty
// beyond a list.
QString ComBaudText(int index);
QString ComDataBitsText(int index);
QString ComStopBitsText(int index);
QString ComParityText(int index);
QString ComFlowCtrlText(int index);

// The machine's serial ports, sorted by name.
using TSerialPortLister = std::function<QStringList()>;
QStringList SerialPortNames();
// Installs a lister in place of the machine's (an empty function restores
// it); returns the previous one.
TSerialPortLister SetSerialPortLister(TSerialPortLister lister);

// Why a link failed.
enum class TSerialFault : int {
  None = 0,
  EmptyName,    // no port name was given (no serial port on the machine)
  NotFound,     // the port does not exist
  InUse,        // another program holds the port
  Permission,   // the user may not open the port
  BadSetting,   // a setting has no value here (1.5 stop bits, an index out of range)
  OpenFailed,   // another reason the port would not open
  WriteFailed,  // a write or the drain failed
  TimedOut,     // the bytes written did not leave within the time allowed
  NotOpen,      // written to a port that is not open
};

// The settings a link put on its port.
struct TSerialApplied {
  QString PortName;
  qint32 BaudRate = 0;
  int DataBits = 0;
  // 1 or 2 (1.5 is refused).
  int StopBits = 0;
  // 0 none, 2 even, 3 odd, 4 space, 5 mark: QSerialPort::Parity.
  int Parity = 0;
  // 0 none, 1 hardware, 2 software: QSerialPort::FlowControl.
  int FlowControl = 0;
};

class TSerialLink : public QObject {
  Q_OBJECT
 public:
  explicit TSerialLink(QObject* parent = nullptr);
  ~TSerialLink() override;

  // Opens portName ("ttyS0" or a full path) with the six indexes; false with
  // Fault and ErrorText set when the name is empty, a setting has no value,
  // or the port will not open. A link already open is closed first.
  bool Open(const QString& portName, int baud, int dataBits, int stopBits, int parity, int flowCtrl);
  bool IsOpen() const;
  // Waits until every byte written has left (at most timeoutMs), then
  // closes; false, with the fault TimedOut or WriteFailed, when the bytes did
  // not leave: the port is closed all the same. True for a link not open.
  bool Close(int drainTimeoutMs = 5000);

  qint64 BytesAvailable() const;
  QByteArray Read(qint64 maxCount);
  // Queues the bytes; false when the port is not open or refuses them.
  bool Write(const QByteArray& bytes);
  // Blocks until every queued byte has left, at most timeoutMs.
  bool Drain(int timeoutMs);
  // Reads and drops whatever has arrived (a worker without an event loop
  // first gives the port a moment to read).
  void DropInput();

  TSerialFault Fault() const { return FFault; }
  QString ErrorText() const { return FError; }
  const TSerialApplied& Applied() const { return FApplied; }
  QString PortName() const { return FApplied.PortName; }

 signals:
  // Bytes arrived; count is the number waiting.
  void RxChar(int count);

 private:
  bool Fail(TSerialFault fault, const QString& text);
  std::unique_ptr<QSerialPort> FPort;
  TSerialFault FFault = TSerialFault::None;
  QString FError;
  TSerialApplied FApplied;
};

}  // namespace plovit
