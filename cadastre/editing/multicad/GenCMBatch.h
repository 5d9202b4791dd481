// The start of every batch of the multiple-cadastre table: a row's cells
// read into the records of the data model and checked (LoadRowData), and
// the chosen rows written together as one exchange file of the cadastre
// agency (SaveRowsToCPxmlCM). Headless: a failed check is returned as a
// fault (message number, texts, the cell to select); the window shows it.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "DeedList.h"
#include "GenCMFromFiles.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "OptWorkVUD.h"
#include "PersonList.h"

namespace plovit::cadastre {
class TWorkRowStore;
struct TPersAut;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The records of one row.
struct TCMRowData {
  TImobile Imobile;
  TPersonList Persons;
  TDeedList Deeds;
  TInfoSuplLucr InfoSupl;
};

// The first check a row failed: the message, its texts and the column of
// the row to select (10 properties, 11 persons, 12 deeds; -1 a cell that
// does not parse).
struct TCMRowFault {
  int Msg = 0;
  int Col = -1;
  QString Text1, Text2, Text3;
};

// The message of a row whose land parcel differs from its outline in the drawing.
inline constexpr int kCMMsgOutlineDiffers = 249;

// The supplementary information of the row: cleared, column 13 read when
// given, the work number of column 2 and the date of the work panel
// (days since 30.12.1899) set.
void LoadRowWorkInfo(const TWorkRowStore& rows, int row, double dataLucr, TInfoSuplLucr& info);

// The row's records; false when the properties or the persons do not parse
// or, with check, when a check fails (fault says which). The person and deed
// errors of a missing scan (125, 126) pass with oetNoScanFile omitted, those
// of a scan used twice (127, 128) with oetDblScanFile. Warnings do not fail.
bool LoadRowData(const TWorkRowStore& rows, int row, bool check, bool checkScan, const TLstOmitErr& omit,
                   double dataLucr, TCMRowData& data, TCMRowFault* fault = nullptr);

struct TCMCPxmlSave {
  int Imobile = 0;       // properties written (0 unless the file was written)
  int Rows = 0;          // rows that contributed
  bool Written = false;  // the file was written
  bool Stopped = false;  // the run was stopped before writing
  QString Why;           // why nothing was written
};

// The rows top..bottom (data rows) collected and written to fileName: the
// properties of every row, the persons and deeds once each, the operation
// type and supplementary information of the first row (replaced by
// infoSuplPP when that is given as a CSV text). Rows whose cells do not
// parse give nothing. poll (when given) is asked before each row; false
// stops the run and nothing is written. The count of properties is only
// reported for a file that was written.
TCMCPxmlSave SaveRowsToCPxmlCM(const TWorkRowStore& rows, int top, int bottom, const TPersAut& aut,
                               double dataLucr, const QString& infoSuplPP, const QString& fileName,
                               const std::function<bool(int row)>& poll = {});

// Each row of top..bottom written to its own file in folder, named by the
// surveyor's CPXML name format of optFile filled with the row's attributes
// (when optFile is given and its format is set), else by its work number,
// cleaned as a file name (GenCMAttach.h), so that no name leaves the folder. An existing file is overwritten only after the question for
// many files (Yes, No skips the row, Cancel ends the run; the box holds the
// answer for the rest). Rows whose description or persons do not parse are
// skipped silently. poll (when given) is asked before each row; false stops
// the run: the files written stay and the rows not done are named.
struct TCMCPxmlEach {
  QStringList Saved;    // files written, in row order
  QStringList Skipped;  // existing files kept at the user's answer
  QList<int> NotDone;   // rows left by Stop or Cancel
  QList<int> BadNames;  // rows whose work number leaves no file name
  QList<int> Unread;    // rows whose property or persons could not be read
  QStringList Failed;   // "row: reason" of rows whose file could not be written
  // Rows whose made name another row of the run had made first (the names
  // differ only past the cut at 255 bytes or in characters a file name cannot
  // hold): the row, the row that took the name, the numbered file it got.
  struct TRenamed {
    int Row = 0, FirstRow = 0;
    QString File;
  };
  QList<TRenamed> Renamed;
  bool Stopped = false;
};
TCMCPxmlEach SaveRowsEachToCPxmlCM(const TWorkRowStore& rows, int top, int bottom, const TPersAut& aut,
                                   double dataLucr, const QString& folder,
                                   const std::function<bool(int row)>& poll = {}, const QString& optFile = {});
// The report of such a run: under the bold title, each file written, each
// one kept, each row whose work number gives no file name and each row left
// (both leading to the row's work number), each failure; after 60 "_", the
// bold "Oprire forţată. Aşteptaţi ..." for a stopped run, else the bold
// "Salvare finalizată" with the files saved (CPxmlSavedTextCM) and the time.
TCMReport CPxmlEachReportCM(const TCMCPxmlEach& each, const QString& title, qint64 elapsedMs);
// "Număr fişiere salvate: n".
QString CPxmlSavedTextCM(const TCMCPxmlEach& each);

// ---- the plan of a batch: which rows, which folders, which files, known
// before anything is written, so that a test (and the cleanup) reads it.

struct TCMPlanIn {
  QString CaleLucr;            // the works folder (absolute)
  TOptCadMulti Opt;            // the folder-name template (DirFormatImob)
  bool AddCategFol = false;    // parcel numbers with their land-use categories
  int32_t SirSup = 0, Siruta = 0;
  QString NumeUAT;
  QDate DataLucr;
  QStringList Suffixes;        // the files of the batch per row: work number + suffix ("_CP.cpxml" …)
};

struct TCMPlanRow {
  int Row = 0;
  QString NrLucr;
  QString Folder;              // absolute, ends with "/"; the works folder when the template is empty
  bool OwnFolder = false;      // the folder is the row's own (not the works folder)
  QStringList Files;           // absolute names the batch writes for the row
};

// The rows top..bottom that hold a property list, with their folder and
// files; rows that do not parse are left out. Nothing is created.
std::vector<TCMPlanRow> MakeBatchPlanCM(const TWorkRowStore& rows, int top, int bottom, const TCMPlanIn& in);

// The old outputs of the plan removed before the batch writes them again:
// only the files the plan names, never a file it does not name, and none at
// all in a folder that is the works folder itself (the user's scans and
// papers live there). The number of files removed.
int ClearPlannedFilesCM(const std::vector<TCMPlanRow>& plan);

// The land parcels of rows top..bottom for one zipped DXF (operation type
// 255): copies of the properties of every row whose list reads and whose
// operation acts on whole properties; a row whose list does not read but
// whose column 1 holds an outline of the drawing gives a property with one
// land parcel of that outline. all is cleared first; the rows that gave
// parcels are returned.
QList<int> CollectParcelsForZipCM(const TWorkRowStore& rows, int top, int bottom, TImobile& all);

// ---- one row's drawing in the DWG, PIT and PAD batches. The template is
// copied to a new name beside the row's drawing and the CAD opens that copy;
// only once the CAD said it saved the drawing does the copy take the
// drawing's name (the previous drawing kept as NAME.tmp). A row that fails
// to load, a CAD that never answers or a stopped batch leaves the user's
// drawing byte for byte as it was and the copy removed.
class TCMRowDrawing {
 public:
  TCMRowDrawing() = default;
  ~TCMRowDrawing();
  TCMRowDrawing(const TCMRowDrawing&) = delete;
  TCMRowDrawing& operator=(const TCMRowDrawing&) = delete;

  // The template copied to the working name (next to target, ".dwg" kept);
  // false with Why() when it cannot be read or written.
  bool Prepare(const QString& templateFile, const QString& target);
  // The file the CAD is to open (empty before Prepare).
  const QString& WorkFile() const { return FWork; }
  // The working copy was written since Prepare (its size or time changed):
  // the CAD saved it.
  bool Changed() const;
  // The CAD saved the working copy: it becomes the drawing.
  bool Commit();
  // The row failed: the copy removed, the drawing untouched.
  void Discard();
  const QString& Why() const { return FWhy; }

 private:
  QString FTarget, FWork, FWhy;
  qint64 FSize = -1;
  QDateTime FTime;
};

}  // namespace plovit::cadastre::editing
