// The UAT editor among the other windows of the suite: what a copy-data
// message asks of it (the CAD side's answers and the codes other editor
// windows send), told apart without the window; the data a sector editor
// sends about the file it holds, stored per table row; the gathering of the
// rows' localities, tarlas and search data, read from the files or asked of
// the sector editor that holds a file; the notice to the holder after the UAT
// editor rewrote its file; and the re-reading of every row after the sector
// files changed on disk, with its report.
//
// Every send has a time-out and every wait ends with it: a sector editor that
// does not answer costs at most its limit, is named in the result and leaves
// its row's data as they were. A sector file that cannot be read (held,
// damaged or missing) never empties its row. User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "IdentPlnsVUD.h"
#include "SectorCacheVUD.h"
#include "UATSectorRows.h"
#include "WindowBus.h"

namespace plovit::cadastre::editing {

// ---- the codes the UAT editor takes and sends
inline constexpr quint64 kUATCodeAskUnsaved = 10008;
inline constexpr quint64 kUATCodeUnsavedFile = 10009;
inline constexpr quint64 kUATCodeSelectCell = 10010;
inline constexpr quint64 kUATCodeFileLoaded = 10011;
inline constexpr quint64 kUATCodeFormActive = 10012;
inline constexpr quint64 kUATCodeFileSaved = 10013;
inline constexpr quint64 kUATCodeHoldsFile = 10014;
inline constexpr quint64 kUATCodeDocOptions = 10015;
inline constexpr quint64 kUATCodeConfig = 10016;
inline constexpr quint64 kUATCodeReload = 10017;
inline constexpr quint64 kUATCodeAskFile = 10018;
inline constexpr quint64 kUATCodeFileRead = 10019;
inline constexpr quint64 kUATCodeAskLocStr = 10101;
inline constexpr quint64 kUATCodeLocStr = 10102;
inline constexpr quint64 kUATCodeAskTarla = 10103;
inline constexpr quint64 kUATCodeTarla = 10104;
inline constexpr quint64 kUATCodeAskFind = 10105;
inline constexpr quint64 kUATCodeFind = 10106;

// The short sends (replies, the reload notice) and the questions whose reply
// carries a whole list.
inline constexpr int kUATShortTimeoutMs = 1000;
inline constexpr int kUATListTimeoutMs = 10000;

enum TUATCopyKind {
  ukNone,
  ukDone,         // the CAD saved sectors into the drawing
  ukPlnsSaved,    // the CAD wrote the plan sheets
  ukPolySaved,    // the CAD wrote the picked polyline
  ukDeleted,      // the CAD deleted entities
  ukAskUnsaved,   // sendUnsaved: 10009 with the UAT file goes back
  ukSelectCell,   // col, row of the open UAT file
  ukFileLoaded,   // 10011
  ukFormActive,   // 10012
  ukFileSaved,    // 10013: re-read the rows of that sector file
  ukSectorData,   // 10102, 10104, 10106
  ukHoldsFile,    // 10018 for the open UAT file
  ukDocOptions,   // 10015
  ukConfig,       // 10016
};

// What the editor knows when a message comes.
struct TUATCopyState {
  QString fileNameUAT;       // the open UAT work file (empty: none)
  bool modified = false;
  bool fileExists = false;   // the open UAT file exists on disk
  bool tableEmpty = true;
  // The CAD window the pending request went to (0: none pending). A CAD
  // answer from any other window is not taken.
  WindowHandle cadWindow = 0;
};

struct TUATCopyAction {
  TUATCopyKind kind = ukNone;
  qint64 result = 0;
  bool sendUnsaved = false;
  int col = 0, row = 0;
};

// The text is cut at its first zero character and compared whole and
// exactly with the CAD's answers, then the code is looked at. The UAT file of
// 10010 and 10018 is compared exactly; the sector file of 10013 is matched to
// the rows later, letter case ignored.
TUATCopyAction UATClassifyCopyData(quint64 code, const QString& text, WindowHandle sender,
                                   const TUATCopyState& state);

// The CAD answer a text is (cut at its zero, compared exactly); ukNone for
// any other text.
TUATCopyKind UATCadAnswerKind(const QString& text);

// ---- the CAD's pending requests
// A request to the CAD remembers the window it went to and the rows it was
// made for, so that the answer lands on those rows whatever the user did
// meanwhile; an answer with no request of its kind pending, or from another
// window, changes nothing.
class TUATCadRequests {
 public:
  void Expect(TUATCopyKind kind, WindowHandle cad, std::vector<int> rows = {});
  // The rows of the pending request of that kind from that window, which is
  // no longer pending; nothing when none is.
  std::optional<std::vector<int>> Take(TUATCopyKind kind, WindowHandle sender);
  // The window of the pending request of that kind (0: none).
  WindowHandle WindowOf(TUATCopyKind kind) const;
  void Clear() { FItems.clear(); }

 private:
  struct TItem {
    TUATCopyKind Kind;
    WindowHandle Cad;
    std::vector<int> Rows;
  };
  std::vector<TItem> FItems;
};

// ---- the data of the sector files, one record per table row
struct TUATSectorData {
  int FIndexData = -1;     // the row being asked (-1: none)
  bool FAddedData = false; // its answer was stored
  std::vector<TDataLocStrSC> LocStr;
  std::vector<TDataTarlaleSC> Tarlale;
  std::vector<TDataImobSC> Imob;
};

// The lines of a data payload (CR LF or LF; the empty text is no line, a
// closing line break leaves no empty line behind it).
QStringList UATDataLines(const QString& text);
// 10102, 10104 or 10106 stored into the record FIndexData of its array: the
// lines of localities and streets or of tarlas; for the search data blocks
// of seven lines (a shorter tail ignored): identifier, area (0 for bad text),
// title, tarla, parcel, holders and the extent as seven numbers split at
// "•" (another count leaves the extent zero). Nothing is stored without a
// line or for an index outside the array; FAddedData is set in every case.
// False for another code.
bool UATStoreSectorData(TUATSectorData& data, quint64 code, const QString& text);

// ---- gathering from the files and the sector editors
struct TUATGatherHooks {
  int rowCount = 0;                              // the table's row count (header included)
  std::function<QString(int row)> fileOf;        // the full sector path of a row (empty: none)
  std::function<bool(const QString&)> isHeld;    // another process holds the file (default IsFileHeld)
  std::function<std::vector<WindowHandle>()> sectorWindows;  // the sector editors on the bus
  // A send of a question (target, code, text, time-out).
  std::function<SendResult(WindowHandle, quint64, const QString&, int)> send;
  std::function<void()> processEvents;
  int timeoutMs = kUATListTimeoutMs;
};

struct TUATGatherResult {
  QStringList Union;     // localities and streets, or tarlas: each once, natural order
  QStringList Silent;    // held files no sector editor answered for
  int Asked = 0;         // held files asked of a sector editor
};

enum class TUATGatherKind { LocStr, Tarlale, Imob };

// The records of every row up to date: a free file read from disk (again only
// when its name or time changed), a held one asked of the sector editors one
// question at a time (the first window that answers with the data code ends
// the asking). A held file no editor answered for keeps its record as it was
// and is named in Silent.
TUATGatherResult UATGatherSectorData(TUATSectorData& data, TUATGatherKind kind, const TUATGatherHooks& hooks);

// ---- the reload notice
struct TUATNotifyHooks {
  std::function<SendResult(WindowHandle, quint64, const QString&, int)> send;
  std::function<void(WindowHandle)> bringToFront;  // restored and brought to the front
  std::function<void()> processEvents;
};
// 10018 with the file to each window (1000 ms); the one that answers 10014 is
// brought to the front and sent 10017. The window that held the file (0:
// none).
WindowHandle UATNotifySectWinReload(const QString& file, const std::vector<WindowHandle>& windows,
                                    const TUATNotifyHooks& hooks);

// ---- rows re-read from their files
// The data rows whose sector file (full path) is the text, letter case
// ignored (10013), in order.
std::vector<int> UATRowsOfFile(int rowCount, const std::function<QString(int)>& fileOf, const QString& file);

// One line of the report of an update: its text, the column it points to
// (0: the row), the row, and whether it is the row's title.
struct TUATUpdateLine {
  QString Text;
  int Row = 0, Col = 0;
  bool Title = false;
};
struct TUATUpdateAll {
  int WithFile = 0, Updated = 0;
  QStringList Held, Unreadable;  // the files left as they were
  std::vector<TUATUpdateLine> Lines;
  bool Stopped = false;
};
struct TUATUpdateHooks {
  std::function<QString(int row)> fileOf;         // the full path of a row's file
  std::function<QString(const QString&)> shortNameOf;
  std::function<bool(const QString&)> isHeld;     // default IsFileHeld
  std::function<bool()> stopped;                  // the user stopped the run
  std::function<void()> processEvents;            // every 100 rows
  TWorkProgress* progress = nullptr;
  TUATRowFillOptions opts;
  // Only the rows first..last (0: from the first / to the last data row).
  int firstRow = 0, lastRow = 0;
};
// Every row with a file filled from it (one undo step opened by the caller):
// a held, missing or damaged file leaves its row untouched and is reported
// with the reason; a sector number that became empty is reported too. A
// stop ends the run between two rows, the rows not reached unchanged.
TUATUpdateAll UATUpdateAllRows(TWorkRowStore& rows, const TUATUpdateHooks& hooks);

// ---- plan-sheet numbers into the sector files
struct TUATNrPlnsHooks {
  std::function<QString(int row)> fileOf;          // the full path of a row's file (empty: none)
  std::function<bool(const QString&)> isHeld;      // default IsFileHeld
  std::function<bool()> stopped;                   // the user stopped the run
  std::function<void()> processEvents;             // every 100 properties
  std::function<void(const QString&)> written;     // after a file was saved (the holder told)
  bool backup = false;                             // a ".SCbak" copy before each save
};
struct TUATNrPlnsResult {
  int Changed = 0;               // properties whose sheet numbers changed in a saved file
  QStringList Written, Held, Failed;
  std::vector<int> RowsWritten;  // the table rows whose files were saved
  bool Stopped = false;
};
// For every property of every row's sector file, the numbers of the sheets
// its outline lies on (inside, not on a sheet's outline; joined by the
// enumeration separator) into the plan-sheet column; a file is saved only when a number changed. A held file is never
// written (named in Held), nor one that does not read (Failed); a stop ends
// the run between two properties, the file being changed left as it was.
TUATNrPlnsResult UATUpdateNrPlns(int rowCount, const TIdentPlns& sheets, const TUATNrPlnsHooks& hooks);

// ---- contests copied between sector files by land identifier
struct TUATContestLine {
  enum TGroup { New, Added, Unmatched } Group = New;
  QString Text;
  int Row = 0;      // the table row (0: none)
  int PropRow = 0;  // the property's row in that row's sector file
};
struct TUATContestHooks {
  std::function<bool(const QString&)> isHeld;  // default IsFileHeld
  std::function<bool()> stopped;
  std::function<void()> processEvents;         // every 100 properties
  bool backup = false;
};
struct TUATContestResult {
  int Gathered = 0;
  int SameRow = 0;           // a chosen file is this row's file: nothing done
  // The chosen and the rows' files that did not read, each with its fault:
  // left out, the run goes on with the others.
  std::vector<std::pair<QString, QString>> Unread;
  std::vector<TUATContestLine> Lines;
  QStringList Written, Held, Failed;
  bool Stopped = false;
};
// The contests of the chosen files (each land identifier's from the first
// file that has it) added to the properties of the rows' files with the
// same identifier (letter case ignored): a property without contests takes
// them, one with contests gets those it lacks; a file is saved only when a
// property changed, and its lines are reported only after a good save. A
// held file is never written (Held); a file that does not read is left out
// (Unread). rowFiles: item i the full file of table row i (item 0 and empty
// items: none).
TUATContestResult UATAddContests(const QStringList& rowFiles, QStringList chosen, const TUATContestHooks& hooks);
// A line of a run's report in the check window: a plain line (bold for a
// heading), or a line under the heading before it bound to a table row's
// sector number (Row 0: none).
struct TUATRunReportLine {
  QString Text;
  bool Bold = false;
  bool Child = false;
  int Row = 0;
};
// A contests run's report after its heading: the contests counted, the files
// left out with their faults; when any was counted, the three groups (new,
// added to existing ones, unmatched), each with its count ("✔" for none) and
// its properties, then the files left unchanged (unchanged: the line's
// format, "%1" the file).
std::vector<TUATRunReportLine> UATContestReportLines(const TUATContestResult& r, const QString& unchanged);

}  // namespace plovit::cadastre::editing
