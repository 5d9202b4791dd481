// Renumbering and finding across the whole UAT without widgets (module
// UATRenum): the lists the user types for the property searches, the start
// of a land-identifier renumbering, the renaming of the sector files after a
// number text, and the land identifiers of every sector file renumbered in
// table order.
//
// Renaming the sector files is the step that must never leave a row pointing
// at another sector's file: every file is first moved to a name of this run
// only, then to its final name. Nothing is renamed while one of the files is
// held by a sector editor, or when a new name is taken by a file that is not
// one of those renamed; a failure in either phase renames every file back,
// so the names on disk are the ones of before.
#pragma once

#include "EditingNames.h"
#include "WorkUndo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

inline constexpr int kUATColIdFirst = 9;
inline constexpr int kUATColIdLast = 10;

// ---- the typed lists
// Land identifiers: blanks and ";" separate like ",", "a-b" stands for the
// whole range (a range longer than the common cap adds nothing), only values
// from 1 up are kept, ascending and each once.
QList<int64_t> UATParseIdTerenList(const QString& text);
// Title numbers: blanks and ";" separate like ",", empty items dropped; the
// texts are kept as typed (letter case included).
QStringList UATParseTitleList(const QString& text);
// Whether one of the titles of a property's title field (separated by ";",
// each trimmed) equals one of the searched texts exactly.
bool UATTitleMatches(const QString& titleField, const QStringList& searched);
// Whether some searched value lies in first..last (inclusive).
bool UATRangeHasId(const QList<int64_t>& searched, int64_t first, int64_t last);
// The answer to the start of a land-identifier renumbering: a positive
// 64-bit integer (blanks around it allowed); nothing for any other text.
std::optional<int64_t> UATRenumStart(const QString& text);
// The default start offered: the smallest integer of the texts that are not
// empty (a text that is no integer counts as 0); 1 when all are empty.
int64_t UATDefaultRenumStart(const QStringList& firstIds);

// ---- the sector files renamed
struct TUATFileRename {
  int Row = 0;
  QString From, To;  // full paths
};
// The new name of each row's file (fullPaths[i] is the file of row
// firstRow + i, empty for none): its folder, the number text and its own
// extension. The number text advances after every row, with a file or not
// (its last group of digits grows by 1). Rows with no file or whose file is
// missing get no entry; they still use up their number. A name taken by a
// file that no row renames, or already given to an earlier row, becomes the
// first free "name (1).ext", "name (2).ext", ... A start holding a
// folder separator or a character no file name holds gives no entry at all.
std::vector<TUATFileRename> UATPlanRenumFiles(const QStringList& fullPaths, int firstRow, const QString& start);

struct TUATRenameHooks {
  std::function<bool(const QString&)> isHeld;  // default: IsFileHeld
  std::function<bool(const QString& from, const QString& to)> rename;  // default: QFile::rename
};
struct TUATRenameResult {
  bool Ok = false;
  QString Why;          // what stopped it (empty when Ok)
  QStringList Held;     // files held by another program: nothing renamed
  QStringList Stuck;    // files that could not even be renamed back (named with where they are)
  int Renamed = 0;      // files whose name changed
};
// The plan carried out in two phases through names of this run only. Refused
// before anything is renamed: a file held by another program, two rows of
// the same file, a new name given twice, a new name taken by a file that is
// not renamed here. A failure in either phase renames the files back.
TUATRenameResult UATRenameFiles(const std::vector<TUATFileRename>& plan, const TUATRenameHooks& hooks = {});
// The same plan the other way round (an undo).
std::vector<TUATFileRename> UATReversePlan(const std::vector<TUATFileRename>& plan);
// The renames of a renumbering kept with its undo step, made once the plan
// has run: undone, the files get their former names back through the same
// two phases (before the table's file column is restored, so each row keeps
// its own file); redone, the new ones; a failure told to report.
std::unique_ptr<TWorkCommand> UATRenameFilesCommand(std::vector<TUATFileRename> plan,
                                                    std::function<void(const TUATRenameResult&)> report);
// A file column's text with its file name replaced (its folder part,
// relative or not, kept as typed).
QString UATCellWithFileName(const QString& cell, const QString& newName);

// ---- the land identifiers of every sector file
struct TUATRenIdRow {
  int Row = 0;
  QString File;         // full path (empty: none)
};
struct TUATRenIdHooks {
  std::function<bool(const QString&)> isHeld;  // default: IsFileHeld
  bool backup = true;                          // the sector option SaveFileBak
  std::function<void()> step;                  // one per row (progress)
};
struct TUATRenIdResult {
  struct TRow {
    int Row = 0;
    QString First, Last;  // columns 9 and 10
    QString File;
  };
  std::vector<TRow> Changed;  // the rows whose file was rewritten, in order
  QStringList Held, Unreadable, Failed;
  int64_t Next = 0;           // the number after the last one given
};
// From start on, in table order: the properties of each readable file with a
// land identifier get the next numbers (in file order), the file saved; a
// file that is held, missing, unreadable or without properties keeps its
// numbers and is skipped (held files named). A sector whose file holds no
// identifier gets First = n and Last = n - 1.
TUATRenIdResult UATRenumIdTeren(const std::vector<TUATRenIdRow>& rows, int64_t start, const TUATRenIdHooks& hooks = {});

}  // namespace plovit::cadastre::editing
