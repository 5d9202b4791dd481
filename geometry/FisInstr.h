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

// Applies one instrument definition: writes points as the instrument's lines
// and reads the instrument's character stream back into points.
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
  // Takes one received character; true when it completes a point, which is
  // then in DP, N, E, Z and CP.
  bool AddCh(QChar c);

  bool LoadedDP = false, LoadedN = false, LoadedE = false, LoadedZ = false, LoadedCP = false;

 private:
  void Init();
  int MatchMask(const QStringList& masks, const QString& r) const;
  void ParseLine(QString r, int lin);
  InstrRec FInstr;
  QStringList FModelStr, FMask1Str, FMask2Str;
  QString FB;           // receive buffer, at most 256 characters
  QString FCPultim;     // last code received
  bool FSkipToLf = false;   // an overlong line is dropped up to its line feed
  bool FNewPoint = true;    // no value of the next point received yet
};

}  // namespace plovit
