// The parcels of the land-title extract that belong to one row of the
// multiple-cadastre table (RowParcelIdentification): one search per land
// sub-parcel of the row's description, narrowed by the row's area, a choice
// when several parcels answer, the accepted parcels kept in the order of the
// sub-parcels (a placeholder where one found nothing). The database and the
// choice dialog are behind small interfaces; every search value is bound by
// the database layer, never written into query text.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "DdaptConst.h"
#include "GenCMFromFiles.h"
#include "AddressVUD.h"
#include "SubParcela.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TddaptDB;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The parcel search of the extract. The four texts come back normalised
// (";"-separated items, no repeats, no empty items). False when the search
// could not be made (why says why), not when it found nothing.
class TCMParcSource {
 public:
  virtual ~TCMParcSource() = default;
  virtual bool FindParc(QString& nrCad, QString& tarla, QString& parc, QString& titlu, double supMin,
                        double supMax, TInfoParcList* found, QString& why) = 0;
  // The titles of the numbers given that the extract holds, cancelled ones
  // left out, each with its parcels.
  virtual bool FindTitles(const QStringList& nrTitlu, TInfoTitleList* titles, QString& why) = 0;
};

// The search over an open extract (TddaptDB::FindParc, owners loaded, the
// results ordered by tarla, parcel and area).
class TCMDdaptSource : public TCMParcSource {
 public:
  explicit TCMDdaptSource(TddaptDB& db) : FDB(db) {}
  bool FindParc(QString& nrCad, QString& tarla, QString& parc, QString& titlu, double supMin, double supMax,
                TInfoParcList* found, QString& why) override;
  bool FindTitles(const QStringList& nrTitlu, TInfoTitleList* titles, QString& why) override;

 private:
  TddaptDB& FDB;
};

// What the choice dialog is shown and what it answers.
struct TCMParcAsk {
  int row = 0;
  QString text;         // "Pentru imobilul de pe randul … au fost identificate …"
  QStringList lines;    // one per found parcel, fields separated by "•"
  QStringList columns;  // the column titles
  bool showOtherSetting = false, otherSettingEnabled = false, otherSetting = false;
};
enum TCMParcAnswer { cpaSelect, cpaIgnore, cpaAbort };
struct TCMParcChoice {
  TCMParcAnswer answer = cpaIgnore;
  QList<bool> ticked;
  bool otherSetting = false;  // the "keep the row's areas" box
};
using TCMParcChooser = std::function<TCMParcChoice(const TCMParcAsk&)>;
// Notice 910 (nothing found) with OK/Cancel and apply-to-all: true to go on
// (Cancel stops the run); applyAll set hides the notice for the rest of the run.
using TCMNotFoundNotice = std::function<bool(int row, const QString& text, bool& applyAll)>;

// The differences of the two callers (import, comparison).
struct TCMIdentOpts {
  bool forImport = true;
  bool lockDesc = false;       // the description columns locked (import only)
  double procIntvSup = 50;     // the search interval, ± percent of the area
  bool sortOwners = false;
  bool* stopChgSup = nullptr;  // keep the row's areas (import; survives between calls)
  bool* showNotFound = nullptr;
  int* identified = nullptr;   // sub-parcels for which parcels were found
  TCMNotFoundNotice notFound;
  // The wording of the editor: the caption of column 2 in the row lines, the
  // head line's label of the database file and what the titles belong to in
  // the comparison's count line ("" or " ale sectorului cadastral").
  QString rowLabel = QStringLiteral("Număr lucrare");
  QString dbLabel = QStringLiteral("Fişier bază de date");
  QString titlesOf;
  // The comparison counts the rows with parcels kept (else the kept items).
  bool countRows = false;
  // Column 10 holds one property (the sector) instead of a whole work's.
  bool singleProperty = false;
  // The titles of the found and chosen parcels gathered (TCMIdentResult::titles,
  // what the import writes as deeds); the comparison reports none of them.
  bool gatherTitles = true;
};

struct TCMIdentResult {
  bool skipped = false;  // no description, tarla, parcel or title: nothing searched
  bool stop = false;     // the user aborted the run
  bool failed = false;   // a search could not be made (why)
  QString why;
  TInfoParcList accepted, titles;
  bool anyAccepted = false, allTakeArea = true, hasSupActe = false, hasSubArea = false;
  QString nrCad;
  QList<TSubParcela> subList;
  // The search interval of each sub-parcel, in order (what was asked of the database).
  QList<QPair<double, double>> intervals;
};

// "," and blanks become ";".
QString CMNormFindText(const QString& text);
// The description of the row's column 10 as a work, read fresh: the work's
// properties, or the one property of a sector row (single). False when it
// does not read.
bool CMLoadDesc(const TWorkRowStore& rows, int row, bool single, TImobile& out);

// The identification of the parcels of data row row. Report lines (the
// "Rândul: …" line and the choice lines, bound to the row) are appended to
// report when given.
TCMIdentResult RowParcelIdentification(const TWorkRowStore& rows, int row, TCMParcSource& src,
                                         const TCMIdentOpts& opts, const TCMParcChooser& choose, TCMReport* report);

struct TCMDdaptCompareRun {
  int Identified = 0;   // accepted items of all rows (placeholders of rows with a parcel included),
                        // or the rows with parcels kept (countRows)
  int DataRows = 0;
  int TitlesFound = 0, TableTitles = 0;
  bool Stopped = false;       // Stop, or Abort in the choice
  bool Failed = false;        // a query could not be made (why)
  bool NothingFound = false;  // message 277: no parcel identified
  QString Why;
  TCMReport Report;
};

// The whole table compared with the extract (nothing written): the parcels
// of every row identified, the titles of column 9 looked up, then four
// sections: cadastral numbers and land use, legal areas, titles whose
// measured parcels exceed the title's area (areas within 0.0001 are equal),
// deceased holders entered as persons. A section without findings ends its title with " [✔]". dbPath is
// named in the head line; poll (when given) is asked before each row and
// each finding and false stops the run with the lines written so far.
TCMDdaptCompareRun CompareWithDdaptCM(const TWorkRowStore& rows, TCMParcSource& src, const TCMIdentOpts& opts,
                                      const TCMParcChooser& choose, const QString& dbPath,
                                      const std::function<bool()>& poll = {});

// The search window's filters taken from the selected cells: tarla, parcel
// and title numbers (columns 7-9, each item once, in order of appearance),
// the persons' full names of column 11 (sorted) and the legal areas of
// column 4 as an interval.
struct TCMFindDBTInputs {
  QStringList Tarla, Parcela, Titlu, Persons;
  double SupMin = 1.7976931348623157e308, SupMax = 0;
  bool UseSup = false;
  // Something to search with; without it the editor shows message 298.
  bool Any() const { return UseSup || !Tarla.isEmpty() || !Parcela.isEmpty() || !Titlu.isEmpty() || !Persons.isEmpty(); }
};
inline constexpr int kCMMsgNoFindData = 298;
TCMFindDBTInputs CMFindDBTInputs(const TWorkRowStore& rows, int left, int top, int right, int bottom);

// The import of the selected rows from the extract.
struct TCMImportIn {
  bool lockDesc = false;
  double procIntvSup = 50;
  bool sortOwners = false;
  bool* stopChgSup = nullptr;  // the editor's "keep the row's areas", kept between runs
  // The description rebuilt from the row: the work's operation type (255
  // keeps the description's), the first property's kind, the default use
  // category and note, the unit and its destination.
  uint8_t operType = 255, imobType = 0;
  QString defCategFol, defMentiuni;
  int32_t siruta = 0;
  uint8_t dest = 0;
  TAddress persAddress;  // given to the imported persons
  QString county;        // the authority of the title deeds: "CJPSDPAT " + county
  TCMNotFoundNotice notFound;
  // Question 908 for a non-empty cell: mrYes, mrNo or mrCancel, applyAll
  // set when its box was ticked. Cancel writes nothing more and stops the run.
  std::function<int(const QString& text, int col, int row, bool& applyAll)> askOverwrite;
  // Set by an editor that asks and keeps the answers itself, in place of
  // askOverwrite: whether the filled cell about item may be written; stop
  // set ends the run.
  std::function<bool(const QString& item, int col, int row, bool& stop)> canOverwriteCell;
  // The editor's wording (see TCMIdentOpts) and the final count by rows.
  QString rowLabel = QStringLiteral("Număr lucrare");
  QString dbLabel = QStringLiteral("Fişier bază de date");
  bool countRows = false;
  // The type of the title deeds, and one land-book registration per title
  // written into column 13 (its deed the title's own deed, its persons those
  // of column 11).
  int16_t deedType = 469;
  bool withRegistrations = false;
  // A deed the import takes out of column 12 is named in the report with its
  // authority and notes.
  bool removedDeedsInFull = false;
  // Column 10 holds one property (see TCMIdentOpts); the sector's fenced and
  // zone values then rebuild it (operType, imobType as the editor's indexes).
  bool singleProperty = false;
  // Asked before each row with the rows done and the rows in all; false
  // stops the run there.
  std::function<bool(int done, int total)> poll;
};

// The import's two questions asked through the message sink, each with its
// apply-to-all box: a land identifier the extract does not hold (Cancel ends
// the run) and a filled cell about to be overwritten. The table's cursor goes
// first to the row, or the cell, the question is about. An overwrite question
// the caller set already is kept. cellCorner, when given, is the screen point
// of a cell's lower-left corner: the question opens there (a land identifier
// not held, at the row's tarla cell).
void SetDdaptImportQuestions(TCMImportIn& in, const std::function<void(int row)>& goRow,
                             const std::function<void(int col, int row)>& goCell,
                             const std::function<QPoint(int col, int row)>& cellCorner = {});

// The memory of question 908 over one import run: asking (until a box is
// ticked), no-to-all, and Stop (Cancel was answered).
struct TCMOverwriteState {
  bool AskOverwrite = true;
  bool NoToAll = false;
  bool Stop = false;
  std::function<int(const QString& text, int col, int row, bool& applyAll)> ask;
};
// Whether the cell (col, row) may be written with the item named: an empty
// cell may; otherwise question 908 with the item (through st.ask, no answer
// refusing), whose apply-to-all box answers the later cells of the run the
// same way. Cancel refuses the cell and raises st.Stop.
bool CanOverwriteCellCM(const TWorkRowStore& rows, TCMOverwriteState& st, const QString& item, int col, int row);

struct TCMImportRun {
  int Identified = 0;    // sub-parcels with parcels found
  int RowsWithHits = 0;  // rows for which the extract gave at least one parcel
  int Rows = 0;          // selected rows
  // Written: some cell was written (also by a run stopped or failed half-way).
  bool Stopped = false, Failed = false, Written = false;
  QString Why;
  TCMReport Report;
};

// Rows top..bottom filled from the extract: legal area, tarla, parcel and
// title numbers, cadastral number and land use of the description, the
// rebuilt description, the title holders as persons and the titles as
// deeds (and registrations). A non-empty cell is written over only after
// question 908. All writes are recorded as one step of the table's history,
// closed on every path.
TCMImportRun ImportFromDdaptCM(TWorkRowStore& rows, int top, int bottom, TCMParcSource& src, const TCMImportIn& in,
                               const TCMParcChooser& choose, const QString& dbPath);

}  // namespace plovit::cadastre::editing
