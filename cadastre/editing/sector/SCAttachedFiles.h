// The attached files of the sector table: the report of every file the rows
// name, the copy or move of the files named by a selection into one folder,
// and the removal of references by criteria (the files stay on disk).
//
// References live in column 10 (the property's data sheet), 11 (each
// person's identity document), 12 (each deed, the land-book extract, the
// file of all deeds) and 14 (each contest's request and solution). A stored
// name is resolved under the scanned-deeds folder, else the work's folder;
// two names are one file when their canonical paths are equal, exactly.
//
// Copy and move never lose a file: two sources of one name get two targets
// (the second " (1)"), a file already in the folder is replaced only when
// the user says so (otherwise the source takes a free name beside it), and
// each reference follows the file that was really written. The disk work is
// done file by file, each failure reported with its reason; only then are
// the references of the files that arrived rewritten, in one undo step, so
// no reference ever names a file that is not there.
#pragma once

#include "EditingNames.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "FilterDelReg.h"
#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TSCAttachedRef {
  int col = 0, row = 0;
  int32_t idChkSum = 0;  // the person's, deed's or contest's identity (0: the other references)
  QString stored;        // the name as the record keeps it
};
struct TSCAttachedFile {
  QString file;  // resolved
  QList<TSCAttachedRef> refs;
};

// A rectangle of the table (inclusive).
struct TSCCellRect {
  int left = 0, top = 0, right = -1, bottom = -1;
};

// One reference added to the list of attached files, its entry found by the
// file's canonical name through index (the entry's position).
void AddAttachedFileRef(QList<TSCAttachedFile>& list, QHash<QString, int>& index, const QString& file,
                        const TSCAttachedRef& ref);

// The distinct files named by the rectangle's cells of columns 10, 11, 12
// and 14, in natural order; a cell whose record does not read names nothing.
QList<TSCAttachedFile> SCCollectAttached(const TWorkRowStore& rows, const TSCCellRect& rect, const QString& base1,
                                         const QString& base2);
// The whole table's.
QList<TSCAttachedFile> SCCollectAttached(const TWorkRowStore& rows, const QString& base1, const QString& base2);

// "FIŞIERE ATAŞATE": each file (a missing one bold with " (inexistent)"),
// under it one line per reference bound to its cell; the totals.
struct TSCAttachedReport {
  TCMReport Report;
  int Files = 0, Existing = 0;
  int FirstMissingLine = -1;  // the report line of the first missing file
};
TSCAttachedReport SCAttachedReport(const TWorkRowStore& rows, const QString& base1, const QString& base2);

// What a copy or move will do, read before anything is touched.
struct TSCCopyMoveItem {
  QString source;   // resolved, as collected
  QString target;   // in the folder; empty: the source is already there
  bool replaces = false;  // the target exists and the user chose to replace it
  QList<TSCAttachedRef> refs;  // every reference of the table to the source
};
struct TSCCopyMovePlan {
  int Error = 0;         // 1852, 1850 or 1851: nothing to do (the message is shown)
  bool Cancelled = false;
  int TableFiles = 0;    // attached files of the whole table
  int Collected = 0;     // files named by the selection
  int Existing = 0;      // of those, found on disk
  bool ChangeActe = false;  // move of every file: the deeds folder becomes the target (question 345)
  QList<TSCCopyMoveItem> Items;  // the existing files, in natural order
};
struct TSCCopyMoveIn {
  TSCCellRect sel;
  QString targetDir;  // absolute, ends with "/"
  bool move = false;
  QString base1, base2;  // the scan folders
};
// The targets are chosen and the questions asked (an existing target: Yes
// replaces it, No keeps it and gives the source a free name, Cancel ends
// the command; 345 for a move of all files with Yes, No, Cancel).
TSCCopyMovePlan PlanCopyMoveSC(const TWorkRowStore& rows, const TSCCopyMoveIn& in);

struct TSCCopyMoveRun {
  int Done = 0;             // files copied or moved
  QStringList Failed;       // sources that stayed where they were
  QHash<QString, QString> Targets;  // each source that arrived and where
  int RefsChanged = 0;
  QString NewCaleActe;      // with ChangeActe and a file moved: the target folder
  TCMReport Report;         // the lines of the command
};
// The plan carried out: the files one by one, then (after a move) the
// references of the files that arrived, wherever they are in the table, in
// one undo step that also holds the moves: undoing it puts the files back
// where the old references expect them (a file whose old place was taken
// meanwhile stays, and is named on stderr).
TSCCopyMoveRun ApplyCopyMoveSC(TWorkRowStore& rows, const TSCCopyMoveIn& in, const TSCCopyMovePlan& plan);

// File moves kept with an undo step: undo moves each file back (last first),
// redo moves it again. Pushed after the moves were made (the first run does
// nothing).
void PushFileMovesSC(TWorkRowStore& rows, const QList<QPair<QString, QString>>& moves);

struct TSCDelAttached {
  int Imobile = 0;  // properties the criteria chose
  int Deleted = 0;  // references emptied
  TCMReport Report;
};
// The references of the kinds the criteria name emptied in the rows whose
// properties they choose; one undo step (none when nothing changed).
TSCDelAttached DeleteAttachedRefsSC(TWorkRowStore& rows, const TFilterDelActe& f);

}  // namespace plovit::cadastre::editing
