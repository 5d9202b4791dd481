// The sector table against the land-title extract: the parcels of one row
// (FindRowParcelsInDB), the import of the selected rows and the comparison
// of the whole table. The runs are the ones the multiple-cadastre editor
// uses (GenCMDdapt) with the sector's wording, the rows counted once
// whatever their sub-parcels, the deed type of the work and one land-book
// registration per title.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QPair>
#include <QString>

#include "GenCMDdapt.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The extract's file as the work's edit names it (trimmed): a name without
// a folder or drive taken beside the open sector file (sectorFile; as typed
// without one).
QString SCMdbPath(const QString& sectorFile, const QString& edited);

// What one row found in the extract.
struct TRowParcelsDB {
  QString NrCad;                    // the description's cadastral number (normalised)
  QList<TSubParcela> SubParcels;    // the search keys
  TInfoParcList FoundParcels;       // kept parcels in sub-parcel order, placeholders included
  TInfoParcList FoundTitles;        // the kept parcels, one per title number
  QList<QPair<double, double>> Intervals;  // the area interval asked per sub-parcel
  bool HasLegalArea = false, HasDescAreas = false, LegalAreaChangeable = true;
  bool AnyKept = false, AnyHits = false, Aborted = false;
  bool Skipped = false;  // columns 7 to 10 empty: nothing asked
  bool Failed = false;   // the extract could not be read (Why)
  QString Why;
};

enum class TSCDdaptVariant { Import, Comparison };

struct TSCDdaptOpts {
  bool lockDesc = false;     // the description columns locked (import only)
  double procIntvSup = 50;   // ± percent of the row's area
  bool sortOwners = false;
  bool* stopChgSup = nullptr;     // the editor's "keep the areas" box
  bool* warnNoParcels = nullptr;  // warning 910 still shown in this run (import)
  TCMNotFoundNotice notFound;
};

// The wording of the sector's reports.
inline constexpr char kSCDdaptRowLabel[] = "ID teren";
inline constexpr char kSCDdaptDbLabel[] = "Fişierul cu baza de date extrasă din DDAPT";

// The parcels of data row row; report lines go to report when given.
TRowParcelsDB FindRowParcelsInDB(const TWorkRowStore& rows, int row, TCMParcSource& src, TSCDdaptVariant variant,
                                 const TSCDdaptOpts& opts, const TCMParcChooser& choose, TCMReport* report);

// The import's settings of the sector: those of the multiple-cadastre run
// with the sector's wording, rows counted once and registrations written.
// specificDeedTypes: the work uses specific deed types (title deeds get
// type 469, else 0).
TCMImportIn SCDdaptImportIn(bool specificDeedTypes);

// Rows top..bottom filled from the extract (one undo step, closed on every
// path); Written tells whether any cell changed, also when the run stopped.
TCMImportRun ImportFromDdaptSC(TWorkRowStore& rows, int top, int bottom, TCMParcSource& src, const TCMImportIn& in,
                               const TCMParcChooser& choose, const QString& dbPath);

// The whole table compared with the extract; nothing written. poll is asked
// before each row and each finding (false stops).
TCMDdaptCompareRun CompareWithDdaptSC(const TWorkRowStore& rows, TCMParcSource& src, const TSCDdaptOpts& opts,
                                      const TCMParcChooser& choose, const QString& dbPath,
                                      const std::function<bool()>& poll = {});

}  // namespace plovit::cadastre::editing
