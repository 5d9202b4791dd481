// The sector table split into several sector files without its dialog: the
// number of the cadastral sector of every row written in one column
// ("Planşa" or "Observaţii de lucru"), one ".SCxml" file per distinct
// number (in ascending order), holding that sector's rows, their outlines
// and the work information of the source adapted to the sector.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "PersAutVUD.h"

namespace plovit::cadastre {
class TFileDocCad;
class TWorkRowStore;
class TWorkProgress;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The operation type of the new works (general cadastre).
inline constexpr uint8_t kSCSplitOperType = 14;
inline constexpr char16_t kSCSplitSection[] = u"Section MakeMultiSC";

// The choices of the dialog ("Section MakeMultiSC" of VUD.ini).
struct TSCSplitSettings {
  int colNrSC = 1;  // 0 "Planşa" (column 15), 1 "Observaţii de lucru" (column 16)
  QString prefixSC = QStringLiteral("S");
  bool sortIdTeren = true;
  bool incNrLucr = false;
  int GroupCol() const { return colNrSC == 0 ? 15 : 16; }
  void Read(const QString& optFile);
  bool Write(const QString& optFile, int tries = 5) const;
};

struct TSCSplitInput {
  cadastre::TPersAut persAut;
  QString nrLucr;
  QDate dataLucr;
  int32_t sirutaUAT = 0;
  const TFileDocCad* fileSC = nullptr;  // the source of the work information
  const TWorkRowStore* rows = nullptr;  // the 18 columns of the sector table
  QString folder;                       // where the files go
  TSCSplitSettings set;
  // The table's cell of a row without a sector number shown (the window's).
  std::function<void(int col, int row)> selectCell;
};

struct TSCSplitResult {
  enum TStatus { Completed, NoFolder, FolderMissing, BadPrefix, Empty, BadSectNr, Stopped } status = Empty;
  int nrSaved = 0;
  QStringList files;  // the files written, in order
  int badRow = -1;    // the row whose sector number does not read
};

// The sector number of a cell: the integer 0 .. 2147483647 it holds, or the
// one before its first "-" (blanks trimmed); -1 otherwise.
int GetSectNrFromCell(const QString& text);

// The cell of a sector file after its number was taken: the first
// occurrence of the number removed, blanks trimmed, a leading "-" dropped;
// "3" becomes "", "3 - note" becomes "note".
QString SCSplitGroupCellRest(const QString& text, int sectNr);

// The next work number: in the form number/year ("12/2024") the number
// grows and the year stays ("13/2024"), its width kept ("009/2024" ->
// "010/2024"); any other text as a name with a number (its last digit group).
// The split and the CGxml imports of the editors use it.
QString IncNrLucrSC(const QString& nrLucr);

// Whether a prefix keeps the file names inside the chosen folder (no path
// separator, no character a file name cannot hold).
bool SCSplitPrefixAccepted(const QString& prefix);

// The run. Messages 1624 (no folder), 1621 (folder missing) and 1626 (a
// row without a number; nothing written) are shown; a prefix that is not
// accepted is refused with its reason before anything is read; each existing file is
// asked about (overwrite question, yes-to-all form: No passes the sector
// by, Cancel stops). continueExec is asked before every row and pair; false
// stops (the files written stay). progress may be null.
TSCSplitResult MakeMultiSC(const TSCSplitInput& in, const std::function<bool()>& continueExec,
                           TWorkProgress* progress);

// The inputs before a run: 1624 without a folder, 1621 for a folder that
// does not exist, a refused prefix with its reason (res.status tells which);
// then true when there are rows to split (false without a message when none).
bool CheckInputs(const TSCSplitInput& in, TSCSplitResult& res);

}  // namespace plovit::cadastre::editing
