// Instrument definitions ("Instrument.def"): the total stations and data
// collectors the program exchanges points with, each with its data-file
// extension, serial-port settings and line templates.
#pragma once

#include <QList>
#include <QStringList>
#include <QString>

namespace plovit {

struct InstrRec {
  QString Nume = QStringLiteral("New Instrument");
  QString Descr;
  QString Ext = QStringLiteral(".dat");
  int Port = 0;
  int Baudrate = 6;
  int DataBits = 3;
  int StopBits = 2;
  int Parity = 0;
  int FlowCtrl = 0;
  bool AcceptAlphaChar = false;
  QString FormatData;
  QString TextMask1;
  QString TextMask2;
  bool Supress0 = false;
  QString LinIniTx;
  QString LinFinTx;
};

// The definitions in file order, and the file they come from.
QList<InstrRec>& InstrList();
QString& InstrumentDefFileName();

void InitInstrRec(InstrRec& r);
// Reads the file once per run (a missing file is tried again next time);
// true when the list is loaded.
bool LoadInstrumentDefFile();
// Parses the text lines of a definition file (a block cut short leaves an
// empty record in its place).
QList<InstrRec> ParseInstrumentDef(const QStringList& lines);
QStringList InstrumentDefLines(const QList<InstrRec>& list);
// Writes the list (UTF-16 with byte-order mark); false when it cannot.
bool SaveInstrumentDefFile();
QString InstrumentFileFilter(int index);

}  // namespace plovit

namespace plovit {

// Writes points as the lines of one instrument definition. (Receiving the
// instrument's character stream is not built yet.)
class TTradCoo {
 public:
  explicit TTradCoo(int nrInstrUtil);
  explicit TTradCoo(const InstrRec& instr);

  int NrPctGol = 1;
  int NrZecCoo = 3;
  QString DP = QStringLiteral("1");
  double N = 0, E = 0, Z = 0;
  QString CP;

  const InstrRec& Instr() const { return FInstr; }
  int GetCountLinMax() const { return int(FModelStr.size()); }
  QString GetLinIniTx() const;
  QString GetLinFinTx() const;
  // Line lin of the template for the current point; empty with errNoSpace
  // set when a value has no room in its field.
  QString GetLinCooTx(int lin, bool& errNoSpace) const;

 private:
  void Init();
  InstrRec FInstr;
  QStringList FModelStr, FMask1Str, FMask2Str;
};

}  // namespace plovit
