// Rows of the UAT table filled from sector files: one row taken from a
// loaded sector work (its number, outline and area, person, land
// destination, locality, property count and land identifiers, file and
// stamp), and sector files appended as new rows. Each cell write is
// recorded on the table's undo stack; the caller opens the undo step.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "GenUATSync.h"
#include "WorkRowStore.h"

namespace plovit {
class TPoly2D;
}
namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::cadastre::editing {

// The chosen file that no longer exists (2751), some sector with errors
// (582).
inline constexpr int kMsgUATMultiSelMissing = 2751;
inline constexpr int kMsgUATAddedWithErrors = 582;

// What filling a row found.
struct TUATRowFill {
  bool Changed = false;
  bool FileChanged = false, DateChanged = false;
  bool OutlineChanged = false, OutlineMissing = false;
  bool SectNrChanged = false, AreaChanged = false;
  // The outline computation's numbered message and property row (0: none).
  int OutlineErr = 0, OutlineErrRow = 0;
  // The row's texts of columns 0..12 before and after (column 4 before as
  // the full path the row named).
  QStringList Old, New;
};

// The report of one filled row in the check window: the child lines of the
// differences, each with the column it points to.
struct TUATFillLine {
  QString Text;
  int Col = 0;
  bool Title = false;  // the row's own line, its differences under it
};
std::vector<TUATFillLine> UATRowFillLines(const TUATRowFill& fill);
// The line under a row's title while its sector's outline is computed from
// the file's properties, bound to the file's column.
TUATFillLine UATOutlineLine();
// "Rândul: ..., Sector: ..., Fişier utilizat: „...”" (an empty sector
// number leaves its "...").
QString UATRowFillTitle(int row, const QString& sectNr, const QString& shortName);
// The whole report of a filled row: its title (bound to no column), the
// outline's line, then the differences.
std::vector<TUATFillLine> UATRowReportLines(int row, const QString& sectNr, const QString& shortName,
                                            const TUATRowFill& fill);
// A sector file's name as the reports show it: below the sector folder dir
// (which ends with its separator), the rest; elsewhere the whole name.
QString UATShortFileName(const QString& dir, const QString& file);

// The check window's report of a run that updates rows from their sector
// files: "ACTUALIZARE SECTOARE CADASTRALE" written once, before the first
// row's lines, and none when no row is told.
class TUATUpdateReport {
 public:
  // A line: its text, bold (the heading), a child of the row's title, the
  // column and row it points to (the heading's: 0, 0; a title's column -1).
  using TLine = std::function<void(const QString& text, bool bold, bool child, int col, int row)>;
  explicit TUATUpdateReport(TLine line) : FLine(std::move(line)) {}
  // A row filled from its file.
  void Filled(int row, const QString& sectNr, const QString& shortName, const TUATRowFill& fill);
  // A row whose file is missing, left as it was.
  void Missing(int row, const QString& sectNr, const QString& shortName);

 private:
  void Heading();
  TLine FLine;
  bool FPending = true;
};

// The report of a run that takes chosen sector files into the table: its
// head (the bold title, the number of files chosen, an empty line) and its
// tail (a rule, the bold "Indicatori finali", one line per count, each label
// followed by its number, an empty line); every line on row 0, column 0.
void UATWriteFilesReportHead(const TUATUpdateReport::TLine& line, const QString& title, int files);
void UATWriteFilesReportTail(const TUATUpdateReport::TLine& line,
                             const std::vector<std::pair<QString, int>>& counts);

// The land identifiers a row's rewritten file now starts and ends with put
// into the row (each a recorded step) and the file's stamp with them; the
// row's texts before (the file's column as file) and after.
TUATRowFill UATSetRenumberedRow(TWorkRowStore& rows, int row, const QString& file, const QString& first,
                                const QString& last);

// The land destination's name of a sector work's type (0 extravilan, 1
// intravilan, 2 mixed); empty for any other value.
QString UATDestTerenName(int type);

struct TUATRowFillOptions {
  // The locality with its kind word ("Satul ...").
  bool UseTipLoc = false;
};

// Fills row from work (loaded from file without parcels). shortName is what
// column 4 shows (the path without the sector folder); currentFull is the
// row's present full path ("" for none). File names are compared ignoring
// letter case; the stamp's magnitude against the file's (a change drops a
// checked-geometry mark). An outline that covers the same space as the
// row's is kept.
TUATRowFill UpdateSectRowFromFile(TWorkRowStore& rows, int row, TFileDocCad& work, const QString& file,
                                  const QString& shortName, const QString& currentFull,
                                  const TUATRowFillOptions& opts = {});
// A sector file read for a row without touching anything shared (so several
// at once): the work's header and counts (its properties let go once read)
// and its outer outline. nullptr when the file does not read.
struct TUATSectorRead : TUATSectorFiles::TLoaded {
  TUATSectorRead();
  ~TUATSectorRead() override;
  std::unique_ptr<TFileDocCad> Work;
  std::unique_ptr<TPoly2D> Contur;
  int NrErr = 0, RowErr = 0;
};
std::unique_ptr<TUATSectorRead> ReadSectorForRow(const QString& file);
// UpdateSectRowFromFile from what ReadSectorForRow read (its Stamp, when
// set, taken as the file's stamp).
TUATRowFill UpdateSectRowFromRead(TWorkRowStore& rows, int row, const TUATSectorRead& read, const QString& file,
                                  const QString& shortName, const QString& currentFull,
                                  const TUATRowFillOptions& opts = {});

// Sector files appended as new rows after the last non-empty one, in
// natural order; empty names are skipped. Every name must name an existing
// file, or nothing is added and Missing names the first that does not. A
// file that does not read is skipped (WithErrors). Clearing the program's
// running flag stops the run before the next file. One undo step.
struct TUATAddResult {
  int Added = 0;
  bool WithErrors = false, Stopped = false;
  QString Missing;
  int32_t FirstSiruta = 0;  // the first read file's UAT code above 0
};
TUATAddResult AddSectFromFiles(TWorkRowStore& rows, QStringList files,
                               const std::function<QString(const QString& file)>& shortNameOf,
                               const TUATRowFillOptions& opts = {}, TWorkProgress* progress = nullptr);

// Sector files matched to the table's rows by sector number (letter case
// ignored): a matched row is filled from its file; the others are appended
// when the user agrees. Only ".SCxml" and ".SCxmz" names are taken; a
// missing one stops everything before any change (Missing). One undo step.
struct TUATIdentAsk {
  // A file of another UAT than the chosen one (asked once for the run):
  // true takes such files too.
  std::function<bool()> OtherUAT;
  // The files no row matched: true appends them (count waiting, of total).
  std::function<bool(int waiting, int total)> AppendRest;
  // An appended file whose sector number a row already holds: 0 stops the
  // appending, 1 writes over that row, 2 appends; all applies the answer to
  // every later one without asking.
  std::function<int(const QString& sectNr, const QString& file, int row, bool& all)> Overwrite;
  // Told of each row filled by identification (for its report).
  std::function<void(int row, const QString& shortName, const QString& sectNr, const TUATRowFill& fill)> Filled;
};
struct TUATIdentResult {
  int Identified = 0, Modified = 0, Added = 0;
  bool WithErrors = false, Stopped = false;
  QString Missing;
  int32_t FirstSiruta = 0;
};
// selUat: the chosen UAT's code (0: none); uatOf gives the UAT of a file's
// code (null: every file taken as the chosen UAT's).
TUATIdentResult LoadSectFromFilesIdent(TWorkRowStore& rows, QStringList files,
                                       const std::function<QString(const QString& file)>& shortNameOf,
                                       const std::function<QString(int row)>& fileOfRow, int32_t selUat,
                                       const std::function<int32_t(int32_t siruta)>& uatOf, const TUATIdentAsk& ask,
                                       const TUATRowFillOptions& opts = {}, TWorkProgress* progress = nullptr);

}  // namespace plovit::cadastre::editing
