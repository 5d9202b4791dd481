// ComSetup: the six settings of an instrument link as the dialogs and the
// files hold them (indexes into the lists of choices), the port's name, the
// one-line settings text, the "Com setting" section, and the opening of a
// link with its failure told in the interface language.
//
// The port is kept by its index (the files that hold it keep it) and by its
// name beside the index: a stored name that the machine no longer lists is
// refused, never replaced by another port; so is an index beyond the list.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit {
class TIniFis;
class TSerialLink;
struct InstrRec;
}  // namespace plovit

namespace plovit::survey {

struct TComSettings {
  int Port = 0;
  int Baudrate = 6;
  int DataBits = 3;
  int StopBits = 0;
  int Parity = 0;
  int FlowCtrl = 0;
  // The name of the port chosen (empty: only the index is known).
  QString PortName;
  bool operator==(const TComSettings&) const = default;
};

// The name at index in the machine's sorted port list; empty beyond the list
// or when the list is empty.
QString GetComPortName(int index);
// The port's full name, then the baud rate, data bits, stop bits, parity and
// flow control texts, joined by ", " (an unknown port leaves its name out).
QString GetComSettingsText(int port, int baudrate, int dataBits, int stopBits, int parity, int flowCtrl);
// The same with the stored name before the index.
QString GetComSettingsText(const TComSettings& s);

// The port a link opens: the stored name when the machine lists it, else the
// name at the index when no name is stored. False with the message (naming
// the stored port or the position) otherwise.
bool ResolveComPort(const TComSettings& s, QString& portName, QString& error);
// The index of a name in the port list (-1 when it is not listed).
int ComPortIndex(const QString& name);

// "Com setting": the six indexes ("Port", "BaudRate", "DataBits",
// "StopBits", "Parity", "FlowCtrl") and "PortName"; an index out of its range
// reads as its default (StopBits 2).
TComSettings ReadComSetting(const TIniFis& ini);
void WriteComSetting(TIniFis& ini, const TComSettings& s);

// An instrument's six settings, with its port's name kept in the settings
// file ("Instrument ports", by the instrument's name).
TComSettings InstrComSettings(const InstrRec& instr, const TIniFis* ini);
void SetInstrComSettings(InstrRec& instr, const TComSettings& s, TIniFis* ini);

// The failure of a link in the interface language, naming the port.
QString SerialLinkErrorText(const TSerialLink& link);
// Resolves the port and opens the link with the six settings; false with
// the message set.
bool OpenComLink(TSerialLink& link, const TComSettings& s, QString& error);

}  // namespace plovit::survey
