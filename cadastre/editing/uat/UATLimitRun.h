// The marking of the properties of every sector file of a UAT against its
// limits, in the UAT report frame ("IMOBILE IDENTIFICATE" ... "Indicatori
// finali"): clearing observations or notations, adding the notations of a
// limit, the intravilan checks and the selection by limits.
//
// One writer: the per-file pass changes the file in memory only; the run
// writes a changed file once, its backup (".SCbak", when asked) made first
// from the file as it was on disk. A file held by a sector editor is asked
// to be released (the caller's Release: the holder saves and closes it) and
// is otherwise left as it is and named in the report; it is never written
// behind its holder. A stop ends the run between two files: the file being
// marked is not saved and the files not reached stay as they were. Before
// the first rewrite of a run the caller's ConfirmRewrite says once that Undo
// does not restore sector files; a refusal ends the run before any change.
// User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "QuerySC.h"
#include "UATReport.h"
#include "VecLimUAT.h"

namespace plovit::cadastre {
class TFileUAT;
class TParcela;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

struct TLimJobUAT {
  enum TKind { ClearObs, ClearNotare, AddNotare, CheckIntrav, CheckSelect } Kind = ClearObs;
  QString ContainText;                 // ClearObs, ClearNotare
  QString Nota1, Nota2, StrLoc;        // AddNotare (StrLoc also CheckIntrav)
  TLimNotationType NotationType = nltObs;
  int TipLimUAT = -1;
  TVecLimUAT VecLimUAT;                // kind 0: the neighbours of the sides
  const TParcela* ParcLim = nullptr;   // AddNotare
  int32_t SirLoc = 0;                  // CheckIntrav
  TSelImobType SelImobType = sitComplaAndPart;
  TLimCheckIntravType CheckType = lciChkOutIntrav;
  std::vector<const TParcela*> Limits;  // CheckIntrav, CheckSelect
  // Whether the job may rewrite files.
  bool Rewrites() const {
    return Kind == ClearObs || Kind == ClearNotare || Kind == AddNotare ||
           (Kind == CheckIntrav && CheckType == lciChgAdrIntrav);
  }
};

struct TLimRunHooksUAT {
  std::function<bool(const QString&)> IsHeld;   // default IsFileHeld
  // A held file of a rewriting run: ask its holder to save and close it;
  // true when it was released.
  std::function<bool(int row, const QString& file)> Release;
  // Once, before the first file of a rewriting run; false ends the run.
  std::function<bool()> ConfirmRewrite;
  // After a file was written: the holders told, the row's stamp set.
  std::function<void(int row, const QString& file)> Written;
  bool Backup = false;     // "SaveFileBak"
  bool ExpandAll = false;  // "ExtAllNodeFind"
};

enum class TLimRunEndUAT { Done, Stopped, NotConfirmed, Precondition, NoProperty };

struct TLimRunResultUAT {
  TLimRunEndUAT End = TLimRunEndUAT::Done;
  int Found = 0, Examined = 0, Outside = 0;
  QStringList Written, Held, Failed;
  std::vector<int> RowsWritten;
  // "Număr imobile identificate: n din m" for a finished run.
  QString Summary;
};

// The run's preconditions (a job that cannot do anything: no outline,
// no text, a UAT limit without sides ...).
bool LimJobUsableUAT(const TLimJobUAT& job);

// The sector table's own check before a whole-UAT command (the work panel's
// checks are the caller's): duplicate drawing handles ("0" and empty ones
// never clash) when asked, a sector number on every row, no number or file
// twice, and, when asked, an outline of three points at least. The failure's
// message (730, 1491, 1611, 1661, 1662, 141, 1410) and the cell made current.
struct TSectorCheckUAT {
  bool Ok = true;
  int MsgNo = 0;
  QString Text;
  int Col = 0, Row = 0;
};
TSectorCheckUAT IsValidSectorTable(const TWorkRowStore& rows, bool checkHandles, bool checkOutlines);

TLimRunResultUAT RunLimitMarkingUAT(sc::TUATReportRun& run, TFileUAT& uat, const TLimJobUAT& job,
                                    const TLimRunHooksUAT& hooks, sc::TProcessButtonSC* button = nullptr);

}  // namespace plovit::cadastre::editing
