// TCoo: the in-memory list of survey points read from and written to
// coordinate files: delimited text (CSV), blank-separated text, TAB-separated
// text with an aligned name column, and the point-list XML (root "points",
// version "1.0"). x is the northing, y the easting, z the height.
#pragma once

#include <algorithm>

#include "UMconst.h"
#include "UtilStream.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace plovit {

struct TRecCoo {
  QString dp;
  double x = 0, y = 0, z = 0;
  double xs = 0, ys = 0;
  QString cod1, cod2;
  uint8_t gcod = 0;
  bool codOn = false;
  bool codSuprap = false;
  bool codIsInfoLine = false;
  QString InfoLine;
  QString NmBlk, NmShp;
  double SymbScale = 0;
  QString ValAttr;
  void Clear() { *this = TRecCoo(); }
};

enum TProgressStage { psStarting, psRunning, psEnding };
class TCoo;
using TProgressEvent = std::function<void(TCoo* sender, TProgressStage stage, uint8_t percentDone)>;

// Progress of a file read or written item by item: a report every hundredth
// of the items (and at least every item).
struct TItemProgress {
  int Position = 0, Step = 1;
  void Begin(int count) {
    Position = 0;
    Step = (count > 0 ? count : 0) / 100 + 1;
  }
  // True when item i is due for a report; percent is then set.
  bool Due(int i, uint8_t& percent) {
    if (i != Position) return false;
    Position += Step;
    percent = uint8_t(std::min(100, Position / Step));
    return true;
  }
};

// Results of LoadFromFile.
inline constexpr int kCooOk = 0;
inline constexpr int kCooNoFileName = 201;
inline constexpr int kCooNoFile = 202;
inline constexpr int kCooNoRecord = 203;
inline constexpr int kCooBadLayout = 204;

// File types: -1 CSV, -2 blank-separated, -3 TAB-separated, -4 XML; n >= 0
// total-station data of instrument definition n.
inline constexpr int kTipCsv = -1, kTipBlank = -2, kTipTab = -3, kTipXml = -4;

class TCoo {
 public:
  TCoo();
  // chCsv: a zero character means ";". tipNEZ 1: easting first in text files.
  TCoo(const QString& fileName, QChar chCsv, int tipFile, int tipNEZ, int nrZecCoo, int nrZecCooMin,
       int nrZecCota, int nrZecCotaMin, TPlainUnits plainUnits, bool clearZerosCoo,
       bool clearZerosCota);
  virtual ~TCoo() = default;

  virtual int GetSize() const { return int(E.size()); }
  virtual void SetSize(int n);
  int Size() const { return GetSize(); }
  void Clear() { SetSize(0); }
  TRecCoo GetE(int i) const { return E[i]; }
  void SetE(int i, const TRecCoo& r) { E[i] = r; }

  QString FileName() const { return FFileName; }
  void SetFileName(const QString& s) { FFileName = s; }
  TEncodingType DefaultEncoding() const { return FDefaultEncoding; }
  bool RecordInfoLine() const { return FRecordInfoLine; }
  void SetRecordInfoLine(bool v) { FRecordInfoLine = v; }
  bool WriteCota() const { return FWriteCota; }
  void SetWriteCota(bool v) { FWriteCota = v; }
  bool Terminated() const { return FTerminated; }
  void SetTerminated(bool v) { FTerminated = v; }
  void SetOnProgress(TProgressEvent e) { FOnProgress = std::move(e); }

  // 0 when at least one record was read, else kCooNoFileName, kCooNoFile,
  // kCooNoRecord (LastError says why when the file could not be opened) or
  // kCooBadLayout.
  int LoadFromFile();
  // Writes the list in its file type; enc nullptr means DefaultEncoding. False
  // (with LastError set) when the file cannot be written.
  bool SaveToTipFile(const TEncodingType* enc = nullptr);
  QString LastError() const { return FLastError; }
  // The text line of point i.
  QString GetLinCoo(int i, QChar sep, bool pad) const;

  // ---- list operations
  // One line of the processed-positions file: thirteen fields joined by "|"
  // (name, N, E, H, code, description, "D"/"N" overlap, label N and E, block,
  // shape, symbol scale, attribute value).
  QString GetLinCooPozProcesata(int i) const;
  // Writes one such line per record to the file name in DefaultEncoding;
  // false when it cannot be written (an empty name writes nothing).
  bool SaveToPozProcFile();
  // Interprets every code into cod2 and gcod through the point-code table and
  // sets the table's report widths (code description, name, digit counts).
  void TradCodAndSetMinMaxChar();
  // Sorts by name: text prefixes first (by prefix, then by the number), then
  // names beginning with digits in numeric order, then empty names.
  void ReordoneazaPcte();
  // Removes the later of two points closer than dmin in N, E and H (and of
  // the same name with includeTestDP); onChangeLabel gets strInfo with its
  // first "..." replaced by the count removed so far. Returns that count.
  using TChangeLabelEvent = std::function<void(TCoo* sender, const QString& caption)>;
  int ElimPcteComune(double dmin, bool includeTestDP, const QString& strInfo,
                     const TChangeLabelEvent& onChangeLabel);
  int ElimPcteComune(int nrZec, bool includeTestDP, const QString& strInfo,
                     const TChangeLabelEvent& onChangeLabel);
  // Bounding box of N and E over all records; all 0 for an empty list.
  void GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const;
  // Places the label of every point for a plotted plan (xs, ys, codSuprap).
  void RaportarePuncte(bool optimizare, int tipFont, int tipplan, int nrzeccota, double scpl,
                       double htxt, double wtxt, double utxt, double dpct, double factRedLaScPl);

 protected:
  virtual void DoProgress(TProgressStage stage, uint8_t percent);
  void BeginProgress(int count);
  void StepProgress(int i);
  void EndProgress();

 private:
  int LoadInstrument(const QString& name);
  int LoadXml();
  int LoadText();
  bool SaveXml();
  bool SaveInstrument(const QString& name);
  QString Num(double v, int decimals, int minDecimals, bool clear) const;

  TProgressEvent FOnProgress;
  TItemProgress FProgress;
  QString FFileName;
  TEncodingType FDefaultEncoding = etUnicode;
  int FTipFile = kTipBlank;
  int FTipNEZ = 1;
  int FNrZecCoo = 3, FNrZecCooMin = 3, FNrZecCota = 3, FNrZecCotaMin = 3, FNrZecCoo_Cota = 3;
  bool FClearZerosCoo = false, FClearZerosCota = false;
  TPlainUnits FPlainUnits = puMeter;
  bool FIsXml = false, FIsCsv = false;
  QChar FChCsv = u' ';
  bool FRecordInfoLine = false;
  bool FWriteCota = true;
  bool FTerminated = false;
  QString FLastError;
  QList<TRecCoo> E;
};

}  // namespace plovit
