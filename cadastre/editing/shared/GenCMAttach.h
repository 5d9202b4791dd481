// Attached files of the multiple-cadastre table copied or moved into one
// folder, and the per-row CPXML file names.
//
// No file is lost in a copy or a move: two sources of the same name (from two
// folders) get two targets, the second a free numbered name (" (1)"); a file
// already in the folder before the command is overwritten only when the user
// says so, otherwise the source takes a free name beside it. Every handled
// source is mapped to its target, so that the references of a move follow
// the file that was really written.
#pragma once

#include "EditingNames.h"

#include "GenCMFromFiles.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include "FilterDelReg.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TWorkProgress;
}

namespace plovit::cadastre::editing {

struct TCMCopyMoveResult {
  // Each handled source (full name) and where it went.
  QHash<QString, QString> targets;
  int existing = 0;   // sources found on disk
  int handled = 0;    // sources copied or moved
  QStringList failed; // sources that could not be copied or moved
  bool cancelled = false;
};

// Copies (or moves) the existing sources into the folder. A source already
// in the folder stays as it is. Cancel at the overwrite question ends the
// command; what was done stays and is reported.
TCMCopyMoveResult CopyMoveAttachedFiles(const QStringList& sources, const QString& targetDir, bool move,
                                        TWorkProgress* progress = nullptr);

// After a move: in rows top..bottom, every reference (persons' and deeds'
// scans, the land-book extract, the all-deeds file, the three files of the
// supplementary information) whose name, taken under base1, else base2,
// is a moved source is replaced by its target made relative to newBase. One
// undo step; the number of references replaced.
int RetargetAttachedFilesCM(TWorkRowStore& rows, int top, int bottom, const QHash<QString, QString>& targets,
                            const QString& base1, const QString& base2, const QString& newBase);

struct TCMDelAttached {
  int Imobile = 0;  // properties identified by the criteria
  int Deleted = 0;  // references emptied
};
// The references of the kinds the criteria name emptied in the rows whose
// properties the criteria select (both row kinds: every row); the files stay
// on disk. One undo step.
TCMDelAttached DeleteAttachedRefsCM(TWorkRowStore& rows, const TFilterDelActe& f, TWorkProgress* progress = nullptr);

// A stored reference made a full name: an absolute one as it is; a relative
// one under the first base folder when it is there, else under the second
// when it is there, else under the first.
QString CMResolveAttached(const QString& ref, const QString& base1, const QString& base2);

// One attached file of the table with the cells that name it.
struct TCMAttachedPlace {
  int col = 0, row = 0;
  int32_t idChkSum = 0;  // the person's or deed's identity (0: the other references)
};
struct TCMAttachedFile {
  QString file;  // resolved
  QList<TCMAttachedPlace> places;
};
// The attached files of a command, each listed once (by its exact name)
// with every cell that names it.
class TCMAttachedList {
 public:
  // Adds file when it is missing and appends the place to its places.
  void AddAttachedFile(const QString& file, int col, int row, int32_t idChkSum);
  const QList<TCMAttachedFile>& Files() const { return FFiles; }
  int Count() const { return int(FFiles.size()); }
  void Clear() {
    FFiles.clear();
    FIndex.clear();
  }

 private:
  QList<TCMAttachedFile> FFiles;
  QHash<QString, int> FIndex;
};

// The distinct attached files named by rows top..bottom in the columns of
// cols (11 persons, 12 deeds, 13 supplementary information), in natural
// order; a cell whose record does not load names nothing.
QList<TCMAttachedFile> CMCollectAttached(const TWorkRowStore& rows, int top, int bottom, const QList<int>& cols,
                                         const QString& base1, const QString& base2);

// The report of the attached files ("FIŞIERE ATAŞATE"): each file (a missing
// one bold with " (inexistent)"), under it the rows that name it bound to
// their cells; the totals of files and of files that exist. progress (when
// given) counts the data rows while the references are gathered, then the
// files, and ends hidden.
// counts (when given) receives the two totals, which the window also shows
// beside the table.
struct TCMAttachedCounts {
  int Files = 0, Existing = 0;
};
TCMReport CMAttachedReport(const TWorkRowStore& rows, const QString& base1, const QString& base2,
                           qint64 elapsedMs = 0, TWorkProgress* progress = nullptr, TCMAttachedCounts* counts = nullptr);

// The name of a work's CPXML file in the folder: the text (a work number or
// a formatted name) cleaned by the file-name rule, so that path separators
// become "-" and a name of dots alone is refused; ".cpxml" added when the
// text has no such ending. Empty when nothing usable is left, or when the
// result would not lie directly in the folder.
QString CMRowCpxmlFileName(const QString& folder, const QString& text);

}  // namespace plovit::cadastre::editing
