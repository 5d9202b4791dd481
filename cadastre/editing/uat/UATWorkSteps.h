// What the UAT editor's window decides from its data before or after a
// command, worked out without widgets: the work and sector files among files
// dropped on it, the work panel's file fields checked before a command, the
// documents runs the options leave nothing to write for, the rows a run
// covers, the closing lines of an update of all rows and of a CGxml run, the
// options and configuration files read, the configuration's points flags,
// the name proposed for a CSV export, the title of the coordinate view and
// the cells a delete empties.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "DeliveryUAT.h"
#include "FileUAT.h"
#include "GenCMFromFiles.h"
#include "GenSCRules.h"
#include "GenValueOptVUD.h"
#include "PlovCfgFile.h"
#include "UATAttachReport.h"
#include "UATMessages.h"
#include "UATSaveCGxml.h"

namespace plovit {
class TIniFis;
}
namespace plovit::cadastre {
class TParcela;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// How the editor was started.
struct TUATStart {
  QString code;       // "GUA" or "/UA"
  QString file;       // "/UA": the UAT work file
  QString dwgFile;    // "GUA": the drawing
  int sectCount = 0;  // "GUA": the sectors handed over
  bool wholeWork = false;  // "GUA ... T": the exchange file holds a whole work file
  // "GUA": the CAD window, its font folder, kind and version, handed on to
  // an editor opened for the marked sectors.
  quint64 cadWindow = 0;
  QString fontDir;
  int cadKind = 4, cadVersion = 0;
  // The run's LISP call text, sent to the CAD when the program ends; a
  // configuration change clears it (none: nothing to clear).
  QString* pendingCadCall = nullptr;
};
// The start of the command code (any case) with its command file and drawing;
// for "GUA" the CAD's arguments of the program's command line args: the
// window (2), the font folder (3), the CAD's kind (5; 0 to 4, else 4) and
// version (6), the sectors handed over (7) and "T" for a whole work file (8).
TUATStart UATStartOf(const QString& code, const QString& file, const QString& dwgFile, const QStringList& args);

// Files and folders dropped on the window: the UAT work files among them (a
// folder gives every work file under it), else the sector files (never both).
struct TUATDropped {
  QStringList Works;
  QStringList Sectors;
};
TUATDropped UATDroppedFiles(const QStringList& paths);

// A field of the work panel checked before a command: Msg 0 when it passes,
// else the message to show with its argument.
struct TUATPanelFail {
  int Msg = 0;
  QString Arg;
  explicit operator bool() const { return Msg != 0; }
};
// The sector folder as typed (relative to the UAT file): none, or one that
// exists (1621 with the folder).
TUATPanelFail UATCheckSectorFolder(const QString& text, const QString& uatFile);
// The land-title extract's file: given (285) unless optional, and existing
// (286 with the file).
TUATPanelFail UATCheckMdbFile(const QString& text, const QString& uatFile, bool optional);
// The scanned signature, when the documents are signed: given (1290) and
// existing (129 with the file).
TUATPanelFail UATCheckSignFile(const QString& text, bool addSemn);

// Why a documents run of the unit would write nothing: Msg 0 when the
// options leave something to write; 242 when no output is chosen; 243 with
// the kind and the formats when no document format is (a rectification
// writes exchange files and data sheets only; the index in XLS counts only
// with the spreadsheet program).
struct TUATDocsRefusal {
  int Msg = 0;
  QString Kind, Formats;
  explicit operator bool() const { return Msg != 0; }
};
TUATDocsRefusal UATDocsRunRefusal(const TGenValueOptVUD& opt, bool rectif, bool excel);
// The same for the unit's index alone.
TUATDocsRefusal UATOpisRunRefusal(const TOptSectCad& sc, bool excel);

// A documents run of the unit into folder with the options opt: the unit's
// names and code (the unit is its own upper unit), the work's person, the
// sector options' category and address choices.
TDeliveryUATWork UATDeliveryWorkOf(const TGenValueOptVUD& opt, const QString& folder, const QString& uat,
                                   const QString& county, int32_t siruta, const TPersAut& person, bool rectif);
// The unit's index into folder, of the work's date, the same way.
TOpisUATWork UATIndexWorkOf(const TGenValueOptVUD& opt, const QString& folder, const QString& uat,
                            const QString& county, int32_t siruta, const QDate& date);

// The properties a rectification run makes again, by sector row, from the
// check window's (sector row, property row) items: each property once, in
// the order named.
std::map<int, std::vector<int>> UATRectifRows(const std::vector<std::pair<int, int>>& items);
// Every row of the table that is not empty, with its number, file (fileOf)
// and count of properties: the sectors of the unit's index.
std::vector<TDeliveryUATSector> UATIndexSectors(const TWorkRowStore& rows,
                                                const std::function<QString(int row)>& fileOf);
// Every row that is not empty with its file: the sectors of the attached
// files' report.
std::vector<TUATReportSector> UATReportSectors(const TWorkRowStore& rows,
                                               const std::function<QString(int row)>& fileOf);
// The files of the rows top..bottom that name one and are not empty.
QStringList UATSelectedRowFiles(const TWorkRowStore& rows, int top, int bottom,
                                const std::function<QString(int row)>& fileOf);

// The closing lines of an update of all rows: countText (the rows updated of
// those with a file), the files left alone told through leftFormat ("%1"
// their number) when there are any, the time the run took, an empty line.
std::vector<TUATRunReportLine> UATUpdateSummaryLines(const TUATUpdateAll& r, const QString& countText,
                                                     const QString& leftFormat, qint64 elapsedMs);
// The report of a CGxml run: the files that failed and the bad identifiers,
// the summary (its second line bold), the elapsed time unless it was
// stopped, an empty line.
TCMReport UATCGxmlReport(const TUATCGxmlRun& run, const QString& elapsed);

// The documentation options of optFile, the one read of them for every step
// of the editor: the defaults of their keys (an undo history of 2048 MB, the
// saved files' folder opened) when optFile names no file that exists.
TGenValueOptVUD UATReadOptVUD(const QString& optFile);
// The configuration of the program folder, read from cfgFile when it exists.
frame::TPlovCfgFile UATReadCfgFile(const QString& progDir, const QString& cfgFile);
// The options' points flags set into cfg; false, cfg untouched, when they
// agree with it already (the multiple-cadastre flag compared only with
// checkMultiPts).
bool UATPointsFlagsToCfg(frame::TPlovCfgFile& cfg, const TGenValueOptVUD& opt, bool checkMultiPts);

// The file a CSV export proposes in dir: the postal numbers none of their
// own; the contestations the work's name with "_contestatii.csv" when a work
// is open (openFile not empty).
QString UATCsvSuggestedPath(bool renns, const QString& dir, const QString& openFile);
// The coordinate view's title: the UAT, the enumeration separator (a blank
// after it unless it is one) and the county.
QString UATCooViewTitle(const QString& uat, const QString& county, const QString& chEnum);

// The sizes of a splitter's parts (shown: which of them show) when its part
// idx comes into view: that part the size it was left with (stored, when
// above 0 and below two thirds of the splitter), else its share of the
// client's extent beside the other window's panel on the same side
// (otherSize); the other shown parts share the rest, at least 50 each; the
// hidden ones keep their sizes.
QList<int> UATDockSplitSizes(QList<int> sizes, const std::vector<bool>& shown, int idx, int stored, int otherSize,
                             int client);

// Where a companion window of the editor was left, as the settings keep it:
// shown, docked, the kind of its panel (outside 0..2: none, it floats) and
// the panel's size (empty unless both sides are above 0).
struct TUATDockState {
  bool Visible = true, Docked = true;
  int Index = pkBottom;
  QSize Rect;
};
// The keys of a window's state: whether it shows, and the tail of the
// others ("WinIsDocked", "DockingIndex", "DockingWidth", "DockingHeight").
// The limits window read without its docked key counts as docked when shown.
struct TUATDockKeys {
  const char* Visible;
  const char* Tail;
  bool DockedFollowsVisible;
};
inline constexpr TUATDockKeys kDockKeysChk{"VisibleFormChk", "Chk", false};
inline constexpr TUATDockKeys kDockKeysLim{"VisibleLimUAT", "Lim", true};
TUATDockState UATReadDockState(const TIniFis& ini, const QString& section, const TUATDockKeys& keys, int index);
void UATWriteDockState(TIniFis& ini, const QString& section, const TUATDockKeys& keys, const TUATDockState& state);

// The properties the check window's (sector row, property row) items name,
// each with its sector's file (fileOf); a row without a file is left out.
std::vector<TFileUAT::TFileRowIdx> UATNamedProps(const std::vector<std::pair<int, int>>& items,
                                                 const std::function<QString(int row)>& fileOf);
// A data row of the table carries the check window's mark.
bool UATAnyRowMarked(const TWorkRowStore& rows);
// The outline of a row replaced, its area (the outline's) with it, as one
// undo step.
void UATSetRowOutline(TWorkRowStore& rows, int row, std::unique_ptr<TParcela> outline);
// Every data cell of the table emptied (recorded): the table made anew.
void UATClearTable(TWorkRowStore& rows);

// The cells of the block a delete empties: those of the columns open to
// edits, and the polyline identifier with the row's outline. Recorded.
void UATClearCells(TWorkRowStore& rows, int left, int top, int right, int bottom);

}  // namespace plovit::cadastre::editing
