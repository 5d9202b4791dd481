#include "ComSetup.h"

#include "FisInstr.h"
#include "InstrTexts.h"
#include "MyIniFis.h"
#include "SerialLink.h"

namespace plovit::survey {

namespace {

const QString kComSection = QStringLiteral("Com setting");
const QString kInstrPorts = QStringLiteral("Instrument ports");

}  // namespace

QString GetComPortName(int index) {
  const QStringList names = SerialPortNames();
  return index >= 0 && index < names.size() ? names[index] : QString();
}

int ComPortIndex(const QString& name) { return SerialPortNames().indexOf(name); }

QString GetComSettingsText(int port, int baudrate, int dataBits, int stopBits, int parity, int flowCtrl) {
  TComSettings s{port, baudrate, dataBits, stopBits, parity, flowCtrl, QString()};
  return GetComSettingsText(s);
}

QString GetComSettingsText(const TComSettings& s) {
  QStringList parts;
  const QString name = s.PortName.isEmpty() ? GetComPortName(s.Port) : s.PortName;
  if (!name.isEmpty()) parts << name;
  parts << ComBaudText(s.Baudrate) << ComDataBitsText(s.DataBits) << ComStopBitsText(s.StopBits)
        << ComParityText(s.Parity) << ComFlowCtrlText(s.FlowCtrl);
  return parts.join(QStringLiteral(", "));
}

bool ResolveComPort(const TComSettings& s, QString& portName, QString& error) {
  portName.clear();
  error.clear();
  const QStringList names = SerialPortNames();
  if (!s.PortName.isEmpty()) {
    // A full path names a device outside the list (a USB adapter's link).
    if (names.contains(s.PortName) || s.PortName.startsWith(QLatin1Char('/'))) {
      portName = s.PortName;
      return true;
    }
    error = InstrText(ibErrGone, "Portul serial „...” nu mai există în sistem, alegeţi portul din „Setări port serial”.",
                      {s.PortName});
    return false;
  }
  if (names.isEmpty()) {
    error = InstrCapt(ibErrEmptyName, "Sistemul nu are niciun port serial.");
    return false;
  }
  if (s.Port < 0 || s.Port >= names.size()) {
    error = InstrText(ibErrNoPorts,
                      "Portul serial din poziţia ... nu există (sistemul are ...), alegeţi portul din „Setări "
                      "port serial”.",
                      {QString::number(s.Port + 1), QString::number(names.size())});
    return false;
  }
  portName = names[s.Port];
  return true;
}

TComSettings ReadComSetting(const TIniFis& ini) {
  TComSettings s;
  s.Port = ini.ReadIntegerI(kComSection, QStringLiteral("Port"), 0, 0, 255);
  s.Baudrate = ini.ReadIntegerI(kComSection, QStringLiteral("BaudRate"), 6, 0, kComBaudCount - 1);
  s.DataBits = ini.ReadIntegerI(kComSection, QStringLiteral("DataBits"), 3, 0, kComDataCount - 1);
  s.StopBits = ini.ReadIntegerI(kComSection, QStringLiteral("StopBits"), 2, 0, kComStopCount - 1);
  s.Parity = ini.ReadIntegerI(kComSection, QStringLiteral("Parity"), 0, 0, kComParityCount - 1);
  s.FlowCtrl = ini.ReadIntegerI(kComSection, QStringLiteral("FlowCtrl"), 0, 0, kComFlowCount - 1);
  s.PortName = ini.ReadString(kComSection, QStringLiteral("PortName"), QString()).trimmed();
  return s;
}

void WriteComSetting(TIniFis& ini, const TComSettings& s) {
  ini.WriteInteger(kComSection, QStringLiteral("Port"), s.Port);
  ini.WriteInteger(kComSection, QStringLiteral("BaudRate"), s.Baudrate);
  ini.WriteInteger(kComSection, QStringLiteral("DataBits"), s.DataBits);
  ini.WriteInteger(kComSection, QStringLiteral("StopBits"), s.StopBits);
  ini.WriteInteger(kComSection, QStringLiteral("Parity"), s.Parity);
  ini.WriteInteger(kComSection, QStringLiteral("FlowCtrl"), s.FlowCtrl);
  ini.WriteString(kComSection, QStringLiteral("PortName"), s.PortName);
}

TComSettings InstrComSettings(const InstrRec& instr, const TIniFis* ini) {
  TComSettings s{instr.Port, instr.Baudrate, instr.DataBits, instr.StopBits, instr.Parity, instr.FlowCtrl, QString()};
  if (ini) s.PortName = ini->ReadString(kInstrPorts, instr.Nume, QString()).trimmed();
  return s;
}

void SetInstrComSettings(InstrRec& instr, const TComSettings& s, TIniFis* ini) {
  instr.Port = s.Port;
  instr.Baudrate = s.Baudrate;
  instr.DataBits = s.DataBits;
  instr.StopBits = s.StopBits;
  instr.Parity = s.Parity;
  instr.FlowCtrl = s.FlowCtrl;
  if (ini) ini->WriteString(kInstrPorts, instr.Nume, s.PortName);
}

QString SerialLinkErrorText(const TSerialLink& link) {
  const QString port = link.PortName();
  switch (link.Fault()) {
    case TSerialFault::None:
      return {};
    case TSerialFault::EmptyName:
      return InstrCapt(ibErrEmptyName, "Sistemul nu are niciun port serial.");
    case TSerialFault::NotFound:
      return InstrText(ibErrNotFound, "Portul serial „...” nu există.", {port});
    case TSerialFault::InUse:
      return InstrText(ibErrInUse, "Portul serial „...” este folosit de alt program.", {port});
    case TSerialFault::Permission:
      return InstrText(ibErrPermission, "Nu aveţi drept de acces la portul serial „...”.", {port});
    case TSerialFault::BadSetting:
      if (link.ErrorText().contains(QLatin1String("1.5 stop bits")))
        return InstrText(ibErrStop15, "Portul serial „...”: 1.5 biţi de stop nu pot fi folosiţi, alegeţi 1 sau 2.",
                         {port});
      return InstrText(ibErrBadSetting, "Portul serial „...” nu acceptă setările alese (...).", {port, link.ErrorText()});
    case TSerialFault::TimedOut:
      return InstrText(ibErrTimedOut, "Portul serial „...”: datele nu au fost transmise în întregime (...).",
                       {port, link.ErrorText()});
    case TSerialFault::WriteFailed:
    case TSerialFault::NotOpen:
      return InstrText(ibErrWrite, "Portul serial „...”: scrierea a eşuat (...).", {port, link.ErrorText()});
    case TSerialFault::OpenFailed:
      break;
  }
  return InstrText(ibErrOpen, "Portul serial „...” nu poate fi deschis (...).", {port, link.ErrorText()});
}

bool OpenComLink(TSerialLink& link, const TComSettings& s, QString& error) {
  QString name;
  if (!ResolveComPort(s, name, error)) return false;
  if (link.Open(name, s.Baudrate, s.DataBits, s.StopBits, s.Parity, s.FlowCtrl)) return true;
  error = SerialLinkErrorText(link);
  return false;
}

}  // namespace plovit::survey
