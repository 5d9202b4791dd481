// CalcRap: the points report and the coordinate table (the job behind RPT
// and TAB) on the worker frame of the long computations.
//
// The report reads points from a coordinate file, removes common points,
// orders them, stops at the first two equal names (nothing is written then),
// places the labels and writes the processed points through the safe save.
// The table writes the points (the station points in a table of their own)
// as CSV in cp1250, RTF, or PDF through the office converter, again only
// through the safe save; a failed write is reported, never taken as done.
#pragma once

#include "CalcSeparat.h"
#include "FisCoo.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::survey {

// The report options.
struct CfgRapRec {
  int tipnez = 0;
  int tipplan = 0;
  int TipFont = 0;
  int tiptab = 1;
  int nrlinant = 0;
  int nrlinpag = 0;
  int nrzeccoo = 3;
  int nrzeccota = 3;
  int nrzeccoo_cota = 3;
  double scpl = 500;
  double Htxt = 2, Wtxt = 1, Utxt = 0, Dpct = 1, Dmin = 0.001;
  double FactRedLaScPl = 1000;
  bool codElimPcte = false, codOrdPcte = false, codVerDen = false, codOptPcte = false;
  bool codPagTab = false, codTabSep = false, codDrawSymb = false;
  QString DenAxaN = QStringLiteral("N"), DenAxaE = QStringLiteral("E"), DenAxaZ = QStringLiteral("H");
  QString CodST;
  QString UMcoo = QStringLiteral("m");
};

// The options from the configuration; nrzeccoo_cota the larger decimals.
CfgRapRec CfgRapFromCfg(const frame::TPlovCfgFile& cfg);

// The texts the job shows and writes (language lines 575 to 591).
struct TRapTexts {
  QStringList CaptActiuni;  // index 1 to 10
  QString TitluRaport, TitluTabPcte, TitluTabStatii;
  QString CaptColDen, HintColDen, CaptColCod, HintColCod;
  QString StrInfo;          // the removed-points label, "..." the count
};
TRapTexts RapTextsFromLang();

struct TRapJobSetup {
  QString DFin;    // the input file
  QString DFout;   // the processed points (report) or the table file
  int TipFis = kTipBlank;
  QChar ChCsv = QLatin1Char(';');
  bool codRapTab = false;
  // The report takes its points from DFin, or else from GridPoints (the
  // dialog's grid rows read on its thread; row k is point k).
  bool codRapFile = true;
  QList<TRecCoo> GridPoints;
  TPlainUnits PlainUnits = puMeter;
  CfgRapRec Cfg;
  TRapTexts Texts;
};

class TExecutaCalculeRapAndTab : public terrain::TCalculSeparat {
  Q_OBJECT
 public:
  TExecutaCalculeRapAndTab(terrain::TJobView* view, TRapJobSetup setup, QObject* parent = nullptr);
  ~TExecutaCalculeRapAndTab() override;

  // Results, read once the worker ended.
  int NrPcteRaportate = 0;
  int RowDblDen1 = 0, RowDblDen2 = 0;
  // The names of the equal pair (empty when none).
  QString DblName;
  // A file could not be written: why (empty when every write went).
  QString SaveError;
  // The table or the processed points were written.
  bool Written = false;
  // With equal names: the points after removal and ordering, for the grid to
  // show them in the order RowDblDen1 and RowDblDen2 count.
  QList<TRecCoo> PointsAfter;

  void CloseThread() override;

 protected:
  void ExecutaCalcul() override;

 private:
  void ExecutaRaport();
  void ExecutaTabel();
  void SetLabelActiune(int index);
  bool VerDenPcte();
  void MarkStationPoints(int& normal, int& stations);
  bool WriteCsvTable();
  bool WriteRtfTable();

  TRapJobSetup FSetup;
  std::unique_ptr<TCoo> FCoo;
};

// The CSV lines of a table (cp1250 and CR LF are the writer's); exposed for
// the tests of its layout and paging. points' codOn marks the non-station
// points.
QStringList CsvTableLines(const QList<TRecCoo>& points, const CfgRapRec& cfg, const TRapTexts& t, QChar sep);

// The input rule of the unattended runs: a file is deleted only when its
// extension is ".TMP" (any case) and it exists.
bool RemoveTmpInput(const QString& file);

}  // namespace plovit::survey
