// The values of the UAT table that belong to the sector files themselves:
// the sector number of column 2 and the work date, rewritten in the files
// when the user changes them here, and the file stamps of column 4 by which
// the table knows which rows to read again.
//
// A rewrite is one command on the table's undo stack that holds, per file,
// the value the file had before: Undo writes that value back, so the table
// and the files agree after an undo as after the change. A file that another
// program holds (a sector editor has it open under its lock) is never
// written behind its back: it is left as it is and named in the result.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

inline constexpr int kWarnUATChgSectNr = 585;
inline constexpr int kWarnUATChgDataLucr = 587;

// The stamp of a sector file: its last-write time as the local wall clock,
// counted in seconds since 1970-01-01 as if that clock were UTC (the stored
// works hold it in this form); a missing file gives the present time in the
// same form. Always positive for a date after 1970.
int64_t UATFileStamp(const QString& fileName);
// The row's file stamp (column 4's tag) set to the stamp of the file just
// rewritten, as a recorded edit; a checked geometry (a negative stamp) stays
// checked.
void SetRowFileStampUAT(TWorkRowStore& rows, int row, const QString& fileName);

// What a rewrite did: the files written, and those left alone because
// another program holds them or because they could not be rewritten.
struct TUATRewrite {
  int Written = 0;
  QStringList Held;
  QStringList Failed;
};

class TUATSectorFiles {
 public:
  // fileOf gives the full name of a row's sector file (empty: none).
  TUATSectorFiles(TWorkRowStore& rows, std::function<QString(int)> fileOf);

  // Item 0 empty, item i the sector number of row i.
  QStringList SaveColSectNr() const;

  // The rows whose sector number differs from the snapshot (taken with as
  // many items as the table has rows; otherwise nothing is done) and whose
  // file exists get the new number written into the file, as one undo step.
  // A rewritten row's stamp becomes the file's new stamp (positive: a
  // checked-geometry mark is dropped).
  TUATRewrite ChangeSectNrInFiles(const QStringList& snapshot);
  // The work date written into every row's existing file, as one undo step.
  TUATRewrite ChangeDataLucrInFiles(const QString& date);

  // ---- rows read again from their files
  // Reads row's data from its file into the row (the sector file's reader of
  // the table); false when the file cannot be read; changed tells whether the
  // row's cells changed.
  using TRowReader = std::function<bool(int row, const QString& file, bool& changed)>;
  struct TReread {
    int Read = 0, Unreadable = 0;
    bool Changed = false;  // a row's cells changed
    bool Stopped = false;  // the run was stopped between two files
    std::vector<int> Missing;  // rows whose file is missing (kept as they were)
  };
  // Every row whose file's present stamp differs from the magnitude of its
  // stored one (a negative stamp marks a checked geometry) read again; a file
  // that does not read sets the stamp to 0 and, with clearUnreadable, clears
  // what the row took from it. A missing file sets the stamp to 0 and leaves
  // the row as it was (counted unreadable, listed in Missing). A row without a file gets the area of its
  // outline and no file columns. The program-wide running flag is raised for
  // the run (nothing is done when another long run holds it) and clearing it
  // stops the run before the next file; progress, when given, steps per row.
  TReread UpdateRowsOfChangedFiles(const TRowReader& read, bool clearUnreadable, TWorkProgress* progress = nullptr);
  // The same in two steps: load reads a changed file on its own (several at
  // once, on workers: it touches nothing shared; nullptr when the file does
  // not read), then apply fills the row from what load gave, in row order, as
  // a TRowReader does. A few files are held loaded at a time.
  struct TLoaded {
    virtual ~TLoaded() = default;
    // The file's stamp as the run found it before loading (0: not known);
    // set before apply is called.
    int64_t Stamp = 0;
  };
  using TFileLoader = std::function<std::unique_ptr<TLoaded>(const QString& file)>;
  using TLoadedReader = std::function<bool(int row, const QString& file, TLoaded& loaded, bool& changed)>;
  TReread UpdateRowsOfChangedFiles(const TFileLoader& load, const TLoadedReader& apply, bool clearUnreadable,
                                   TWorkProgress* progress = nullptr);
  // The row's stamp set to 0; its outline (recorded for undo), the texts of
  // columns 1 and 3 and the file columns 5..10 cleared. True when a cell
  // changed.
  bool ClearRowFileData(int row);
  // Column 4 of each row without the leading sector-file folder (exact letter
  // case), each change recorded for undo. The number of cells changed.
  int SetRelativeFilePaths(const QString& sectorDir);
  // The table is not empty and every row's stamp is negative.
  bool AllSectGeomChecked() const;

  // Called with the held files an undo or redo of a rewrite left alone
  // (also for the steps recorded before it was set).
  void SetHeldOnUndo(std::function<void(const QStringList&)> report) { *FHeldOnUndo = std::move(report); }

  using THeldReport = std::shared_ptr<std::function<void(const QStringList&)>>;

 private:
  TReread Reread(const TRowReader& read, const TFileLoader& load, const TLoadedReader& apply, bool clearUnreadable,
                 TWorkProgress* progress);
  TWorkRowStore& FRows;
  std::function<QString(int)> FFileOf;
  THeldReport FHeldOnUndo = std::make_shared<std::function<void(const QStringList&)>>();
};

}  // namespace plovit::cadastre::editing
