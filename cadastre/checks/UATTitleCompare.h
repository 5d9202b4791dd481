// The comparison of the land titles of an extract with the title links of
// every property of a UAT (the report "VERIFICARE SUPRAFEŢE DIN TITLURI DIN
// BAZA DE DATE EXTRASĂ DIN „DDAPT”"), written through the UAT report frame:
// titles without a number, repeated numbers, pairs of titles holding the same
// parcels, titles whose area differs from their parcels, measured areas that
// exceed, fall short of or equal the title's, titles no property uses and
// titles missing from the extract, then the indicators.
//
// Two areas are equal when they differ by less than 0.0001. Areas are
// written with the configured decimals followed by "mp".
#pragma once

#include <QString>

#include <functional>

#include "DdaptConst.h"
#include "RapTP.h"
#include "UATReport.h"

namespace plovit::cadastre::sc {

struct TTitleCompareOptions {
  bool EvitaTpAnulat = false;  // leave cancelled titles out of every query
  int AreaDecimals = 2;
  // The area in the display unit (the indicators' parenthesis); none: left out.
  std::function<QString(double areaMp)> DisplayArea;
  QString ChsDespPren = QStringLiteral(" ");  // between an owner's first names
  QString FileLabel = QString::fromUtf8("Fişierul cu baza de date extrasă din DDAPT");
  bool ExpandAll = false;  // "ExtAllNodeDBT"
};

// The UAT side: the links of every sector file (the run's flag to watch; the
// unread files told to the frame) and a table row's sector number and file.
struct TTitleCompareUAT {
  std::function<void(TInfoTitleParcList& links, const TInfoTitleList& titles, const bool& go,
                     TUATReportRun& run)>
      GetLinks;
  std::function<QString(int tableRow)> SectorNumber;
  std::function<QString(int tableRow)> SectorFile;
};

enum class TTitleCompareEnd { Done, Stopped, NoTitles, NoLinks, Failed };

struct TTitleCompareResult {
  TTitleCompareEnd End = TTitleCompareEnd::Done;
  // Failed: what to show. A query the extract refused gives message 295 with
  // the extract's reason; anything else its own text.
  QString Error;
  int Pairs = 0;  // pairs of titles with the same parcels
};

// The report after the frame's checks (table, file, window): the run is begun
// here with the title and the file line and finished in every case. The
// extract must be connected (the caller shows 294 otherwise).
TTitleCompareResult RunTitleCompareUAT(TUATReportRun& run, TRapSource& db, const TTitleCompareUAT& uat,
                                       const TTitleCompareOptions& opt, TProcessButtonSC* button = nullptr);

// Equal within 0.0001 (strictly).
bool SameAreaUAT(double a, double b);

}  // namespace plovit::cadastre::sc
