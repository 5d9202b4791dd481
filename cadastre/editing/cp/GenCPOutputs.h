// The deliverables of a CP documentation without widgets: the generated-files
// table ("GridFilesGenProg" rows 1-9), the entries of one save run
// (TFileInfoSave), the CPXML name after a change of the work number, the
// record of the files this program wrote for a work and the clearing of old
// outputs (only those files, never a scan or another work's file), the
// candidates of the final documentation, the dock zones of the check window
// and where a check message leads in the editor.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "FileNames.h"

namespace plovit {
class TIniFis;
}
namespace plovit::cadastre {
struct TMsgItem;
}

namespace plovit::cadastre::editing {

// ---- generated files
inline constexpr int kCPGenRowCount = 9;
inline constexpr char16_t kCPGenSection[] = u"GridFilesGenProg";
// The defaults of rows 1..9 (index 0 is row 1).
const std::array<TItemFileGenProg, kCPGenRowCount>& CPGenFileDefaults();
// Rows 1..9 read from the settings, a missing key taking its default; no
// settings file: the defaults.
std::array<TItemFileGenProg, kCPGenRowCount> ReadCPGenFileRows(const TIniFis* ini);
// The kind's position in FileGenTypes(), -1 for another text.
int CPGenKindIndex(const QString& kind);
// ".cpxml", ".zip", ".rtf", ".csv", ".rtf", ".rtf", ".csv"; empty for another kind.
QString CPGenKindExt(const QString& kind);
// The kinds written from the geometry (skipped after geometry errors).
bool CPGenKindNeedsGeometry(const QString& kind);
// The individual-units CSV is both offered and written for the operations
// that create units ("Apartamentare", "Reapartamentare") and those on units.
bool CPGenUiCsvForOper(int operType);
// The collective sheet: only for "Apartamentare" and "Reapartamentare".
bool CPGenFoaiaColForOper(int operType);

// One file of a save run.
struct TFileInfoSave {
  QString FileName;   // full target path
  QString FileType;   // the generated kind; empty for a document
  QString FileModel;  // the model's full path; empty for a generated file
  QString Folder;     // the output sub-folder; empty for the work folder
  bool operator==(const TFileInfoSave&) const = default;
};

// ---- the CPXML name after a change of the work number
// nrInName: the work number read from fileName by its naming scheme
// (0 the program's, 1 series "_" year "_" number, 2 none); iniName: the
// work's initial CPXML name (scheme 0). A "/" of the work number becomes "-".
QString CPAdaptFileName(const QString& fileName, const QString& nrInName, int scheme, const QString& nrLucr,
                        const QString& serNrAut, int year, const QString& iniName);

// ---- what the program wrote for a work
// The record beside the work file: "<work>.outputs", one name per line,
// relative to the work's folder.
QString CPOutputManifestName(const QString& workFile);
// The recorded files as full paths; names that leave the work's folder
// ("..", absolute) are ignored.
QStringList ReadCPOutputManifest(const QString& workFile);
// Adds the written files (those inside the work's folder) to the record,
// written through the safe save; false when it could not be written.
bool AddToCPOutputManifest(const QString& workFile, const QStringList& written);

// Which kinds the clearing deletes.
struct TCPClearFlags {
  bool cpxml = false, rtf = false, dxf = false, zip = false, pdf = false;
  bool Any() const { return cpxml || rtf || dxf || zip || pdf; }
  // The flag of a file's extension (any case).
  bool Covers(const QString& fileName) const;
};
// Deletes, among `own` (the files this program made for this work: the names
// of the lists and the record), those that lie directly in one of `folders`,
// are plain files (not links or folders) and whose kind the flags select.
// Returns the deleted files; those that could not be deleted in *failed.
QStringList CPDeleteOldFiles(const QStringList& folders, const QStringList& own, const TCPClearFlags& flags,
                             QStringList* failed = nullptr);

// After a save under a new name: the old file is deleted only when the new
// one exists and reads back as a CPXML document. True when deleted.
bool CPDeleteReplacedFile(const QString& oldFile, const QString& newFile);

// ---- final documentation
struct TCPDocCandidate {
  QString Name;  // the name only
  bool Ticked = true;
};
// The RTF and PDF files directly in folder (not sub-folders, not "~$" lock
// files, not the output), in natural order; earlier final documentations
// (names beginning with the proposed name's text before its first blank)
// start unticked.
QList<TCPDocCandidate> CPFinalDocCandidates(const QString& folder, const QString& outputFile,
                                            const QString& proposedName);

// The final documentation built from parts (full paths, in order): the RTF
// parts converted in one converter run into a private temporary folder, the
// PDFs merged there with the title "Documentaţie cadastrală" and the author,
// the result written beside the output and renamed over it; a PAD annex part
// (a name holding " PAD ") added padRepeat times (1 or 2). Nothing is left
// in the parts' folder but the output, and the output only on success.
struct TCPDocFinResult {
  // 0 built; 240 no part; 241 a part not converted (file1); 2460 a part gave
  // no page (file1); 2461 a part is missing (file1); 2463 a part cannot be
  // read (file1); 246 the merge or the output failed (file1: the reason);
  // 1 stopped by the caller.
  int error = 0;
  QString file1;
  QString reason;  // 241: why the converter made no PDF, when it said
  int pages = 0;  // pages of the output
};
bool CPIsPadPart(const QString& fileName);
// partDone (when given) is told each time a part's pages are in the
// documentation (a repeated PAD annex each time).
TCPDocFinResult CPBuildFinalDoc(const QStringList& parts, const QString& output, const QString& author,
                                int padRepeat, const std::function<bool()>& keepGoing = {},
                                int timeoutMs = 180000, const std::function<void()>& partDone = {});

// ---- docking of the check window
inline constexpr int kCPDockNone = 0, kCPDockBottom = 2, kCPDockLeft = 3, kCPDockRight = 4;
inline constexpr int kCPHiddenPanelSize = 9;
inline constexpr int kCPBottomPanelMinHeight = 78;
// The lines of the messages' list the pane under the property frame keeps
// in view whatever room the frame asks for (the verdict in the bar over them;
// on a laptop's screen at scale 1.5 the frame's tables keep five whole rows).
inline constexpr int kCPCheckPaneRows = 2;
// The zone of a point (form client coordinates): left fifth, right fifth,
// bottom ninth of the right panel, else none; *dockRect the rectangle shown.
int CPDockZone(const QPoint& p, const QRect& client, const QRect& rightPanel, int buttonBarHeight,
               QRect* dockRect = nullptr);
// The panel index of a zone (0 left, 1 right, 2 bottom) and back; -1 / 0 outside.
int CPDockPanelIndex(int zone);
int CPDockZoneOfPanel(int index);
// The size of a panel shown for a newly docked window.
int CPShownSidePanelWidth(int clientWidth);
int CPShownBottomPanelHeight(int clientHeight);

// ---- going to the cause of a check message
enum class TCPGoControl {
  None,
  PersGrid,
  DeedGrid,
  Tree,
  PropValues,
  PropTypeValues,
  PropNrLotValues,
  ObsMemo,
  LandGrid,
  ConstrGrid,
  CooGrid,
  AreaMeasured,
  AreaLegal,
  BtnAddPers,
  BtnParcAdd,
  BtnParcDel,
  BtnAddrEdit,
  BtnEditCoo,
  BtnConstrAdd,
  BtnConstrDel,
  BtnInfoSupl,
};
// Where the tree selection goes.
enum class TCPGoNode { None, Property, OtherProperty, FirstNew, FirstOld };
struct TCPGoTarget {
  int group = 0;                       // the group that decided (5 mapped)
  TCPGoNode node = TCPGoNode::None;
  TCPGoControl control = TCPGoControl::None;  // selected (and focused on go)
  int row = -1, col = -1;              // grid row (title row counted) and column; -1: leave
  int rowTo = -1;                      // a row range's end (message 1793)
  int landRow = -1, landCol = -1;      // a land grid cell selected as well (title row counted; 534)
  bool focus = false;                  // on go the control gets the focus
  TCPGoControl press = TCPGoControl::None;  // a button pressed on go
  TCPGoControl pointer = TCPGoControl::None;  // the mouse pointer goes there on go
  int infoPage = -1;                   // a page of the supplementary information
  bool openFile = false;
  bool markLine = false;               // zoom to and mark the message's segment
  bool addBuildingToOther = false;     // confirmations 403-408
};
// The context the table needs.
struct TCPGoContext {
  int propertyCount = 0;
  bool propertyHasParcel = false;      // the property of IndexImob1 has parcels
  bool parcelIsLand = false;           // IndexParc1 is the land parcel
  int operType = -1;
};
// The group that decides: 5 (duplicates) counts as 1 for 13, 26, 1311, as 2
// for 17, as 3 otherwise.
int CPGoGroup(int group, int msgNumber);
TCPGoTarget CPGoToTarget(const TMsgItem& item, bool isClick, const TCPGoContext& ctx);

// The mark of a point message: zoom factor and mark size.
inline constexpr double kCPMarkZoom = 1.2;
inline constexpr double kCPMarkSize = 5.0;
inline constexpr int32_t kCPMarkColor = 0x000000FF;  // red

}  // namespace plovit::cadastre::editing
