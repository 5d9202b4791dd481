// The sector editor without its window: the open sector work's document
// (its table of properties, one per row in the 18 columns of the sector
// work, its work object, its file, lock, read-only mark and history, which
// open and save it), the modified state and the caption, the busy test, the cells
// normalised as the cadastral vocabulary writes them (on leaving a cell and
// for the whole table), the description of a row rebuilt from its visible
// cells, the total area, the columns that follow the land destination, the
// undo records of the work options panel, the attached-file names that
// follow the deeds folder, the start roads and the settings of the window.
//
// Start roads: only a "GSC" start takes the lines the CAD side left in the
// exchange file (and empties it); a "/SC" start never reads it, so that the
// exchange data of another waiting start stays. An exchange file in use is
// waited for within a bound and then reported, never silently skipped.
//
// Every question and message goes through the message sink; the window takes
// the caption and the hints through the hooks. User-interface thread only.
#pragma once

#include "EditingNames.h"
#include "EditorHistory.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "FisUtil.h"
#include "WorkDocument.h"
#include "GenSCRecords.h"
#include "GenSCRules.h"
#include "OptWorkVUD.h"

namespace plovit::cadastre::editing {

// The files of the process the editor works with.
struct TSCEditorFiles {
  QString iniFile;   // the program's settings file
  QString optFile;   // "VUD.ini" of the program folder (the "ShowMsg" switches)
  QString exchFile;  // the exchange file of the CAD side
  QString lspFile;   // the script the CAD runs ("Entities.lsp"; the window puts the one beside the program when empty)
  QString cfgFile;   // the program's configuration (empty: the one beside the program)
  QString progDir;   // the program's folder of blocks and templates (empty: the program's own)
  QString appName = QStringLiteral("Plovit");
};

inline constexpr char16_t kFormRidAVSection[] = u"FormRidAV setting";
inline constexpr char16_t kSCCaptionName[] = u"Sector cadastral";
inline constexpr char16_t kRecentSCSection[] = u"OpenRecent SC";
// The largest number of tries of one settings write (200 ms apart).
inline constexpr int kSCSettingsTries = 5;
// How long a start waits for an exchange file another program holds.
inline constexpr int kSCExchangeWaitMs = 3000;

// What "FormRidAV setting" (and the three keys of other sections) keeps of
// the window; sizes in pixels of the window's resolution.
struct TSCLayout {
  int dpi = 96;
  int left = 0, top = 0, right = 0, bottom = 0;  // empty: first run
  int windowState = 0;
  bool visibleFormChk = true, winIsDockedChk = false;
  int dockingIndexChk = 2, dockingWidthChk = 0, dockingHeightChk = 0;
  bool visibleFormPdf = false, winIsDockedPdf = false;
  int dockingIndexPdf = 1, dockingWidthPdf = 0, dockingHeightPdf = 0;
  QList<int32_t> gridParc;  // 18 widths; the numbering column is not stored
  bool useAtSaveLucr = true, autoSortParc = true, useZoomSelParc = true, viewTP = true;
  int lastFindSiruta = 0;
  QString lastOpenFile, scInitialDir, scCompareDir, cpInitialDir, lastDirCGxml, lastDirCPxml, dbCsvLastFile;
  int scLastOpenFilterIdx = 1, scLastSaveFilterIdx = 1;
  QString lastObsImob = QStringLiteral("Teren la dispoziţia comisiei locale");
  QString fileRegLucr;   // "VUD RE options"/"FileRegLucr"
  QString dbInitialDir;  // "FormOptVUD setting"/"DBInitialDir"
  QString fontCaleCad;   // "FormCfgPlov setting"/"FontCaleCad"
  bool HasBounds() const { return right > left && bottom > top; }
};

struct TSCCellExit {
  QString Text;       // what the cell holds now
  bool Beep = false;  // a typed measured area was replaced by the outline's
  bool ReloadStreets = false;  // the street replacement window's list is read again
};

class TSCEditor {
 public:
  // doc: the sector work the editor opens, saves and changes; it outlives
  // the editor and keeps the file, its lock and the history.
  TSCEditor(const TSCEditorFiles& files, TWorkDocument& doc);
  ~TSCEditor();
  TSCEditor(const TSCEditor&) = delete;
  TSCEditor& operator=(const TSCEditor&) = delete;

  // ---- hooks of the window
  std::function<void(const QString&)> CaptionChanged;
  std::function<void(const QString&)> ShowHint;
  // The options panel copied into the work information before a save.
  std::function<void(TInfo&)> GetInfoLucr;
  // The work information taken again from the panel (GetInfoLucr) into the
  // work: the panel's changes are steps of their own, so the taking marks
  // nothing.
  void TakePanelInfo();

  const TSCEditorFiles& Files() const { return FFiles; }
  // The script the CAD runs ("Entities.lsp").
  const QString& LspFile() const { return FFiles.lspFile; }
  TWorkRowStore& Rows() { return FRows; }
  const TWorkRowStore& Rows() const { return FRows; }
  TWorkDocument& Document() { return FDoc; }
  const TWorkDocument& Document() const { return FDoc; }
  const QString& CurFileSC() const { return FDoc.FileName(); }
  const TFileHandle& FileHandle() const { return FDoc.Lock(); }
  // The open file was opened for reading only (the file or its folder cannot
  // be written): shown without a lock, never saved over.
  bool IsReadOnly() const { return FDoc.ReadOnly() && !FDoc.FileName().isEmpty(); }
  const QString& LastError() const { return FLastError; }
  bool IsDataRow(int row) const { return row >= FRows.FixedRows() && row < FRows.RowCount(); }

  // ---- modified state and caption
  // The document holds the modified state and the history, with the names
  // the four editors share. Modified: the document's answer (the work, the
  // table or the chosen unit differs from the file's). MarkModified tells a
  // change (judged by the document: one its steps keep leaves the saved
  // state reachable by undo, one no step keeps does not), nothing while
  // FStopModificat is set; a recorded edit needs none. SetClean: the work as
  // it is now is the saved one (a save). StartHistory: the history starts
  // afresh, the work then clean or modified as state says (an open, the
  // drawing's data taken). MarkChangedWithoutStep: a change no step keeps
  // (the rows written directly), told as such: the saved state is not
  // reachable by undo until the next load or save.
  bool Modified() const;
  void MarkModified();
  void MarkChangedWithoutStep();
  void SetClean();
  void StartHistory(TWorkHistoryStart state);
  bool FStopModificat = false;
  // Set while the window fills its work-data controls from a file being
  // opened: the description upkeep and the path rewrite stay idle.
  bool FStopUpdate = false;
  bool FDataIsFromCAD = false;
  bool FIsModifDataCAD = false;
  int FFileSiruta = 0, SelSiruta = 0;
  QString BaseCaption() const;
  void SetCaptionSC(const QString& file, const QString& name, const QString& serial);
  // After every move of the history: the caption and the drawing's mark
  // follow the document's answer.
  void HistoryMoved() { FHistory.Moved(); }
  const QString& Caption() const { return FCaption; }

  // IsBusySC: an operation runs (the process flag) or the check button is
  // disabled because a check runs.
  static bool IsBusySC(bool checkButtonEnabled);

  // ---- the table
  // The land destination of the options panel (-1 none, 0 extravilan, 1
  // intravilan, 2 mixed): columns 5 and 6 are edited unless it is extravilan
  // and the description columns are locked.
  void SetAdrColsByDest(int destIndex, bool descLocked);
  bool AdrColsEnabled() const { return FAdrCols; }
  // The zone of the options panel (0 co-operativized, 1 not, 255 none) that
  // a rebuilt description takes.
  uint8_t ZonaCoop = 255;
  // Column 3 of the rows with an outline := the outline's area; the sum of
  // column 3 (a cell that is no number adds 0). The total's text.
  double CalcSupTotal();
  QString TotalText() const { return FTotalText; }
  // Columns 5 to 9 of every row normalised (5 and 6 only while enabled); one
  // undo step when recorded. A change marks the table.
  void NormalizeAdrCols(bool record);
  bool IsMsgAcceptedInRow(int row, int number) const;
  // Column 10 rebuilt from the visible cells: the zone, the legal area (4),
  // the street and postal number (5, 6) with its postal code, the outline of
  // column 1 as the land parcel with its handle, and title, tarla and parcel
  // (9, 7, 8) for its sub-parcels (with setAllTarla / setAllTP the typed
  // number goes to every sub-parcel and columns 7 / 9 are written from
  // them). A description that does not read stays as it is. Recorded edits
  // (the caller makes the undo step); true when a cell changed. With
  // lstCadHndConstr, the buildings take its handles one by one in the order
  // of the property's parcels.
  bool UpdateDescFromRow(int row, bool setAllTarla = false, bool setAllTP = false,
                             const QStringList* lstCadHndConstr = nullptr);
  int UpdateDescAllRows();
  // The end of an in-place edit of cell (col, row): the text normalised as
  // its column wants, the description rebuilt, all in one undo step; the
  // work marked modified when the text changed. iniCellEmpty: the tarla or
  // title cell was empty when the edit began.
  // rebuildDesc false: the grid wrote the text without an editor, the
  // row's description stays.
  TSCCellExit CellExit(int col, int row, bool changed, const QString& text, bool iniCellEmpty,
                       bool rebuildDesc = true);
  // The check of a street left: error 88 for a street type alone, notice 905
  // for a street without a type while ShowMsgNotIdStrada is on (ticking its
  // box turns it off and writes "ShowMsg"/"ShowMsgNotIdStrada" at once).
  // True when the street replacement window should read its list again (an
  // empty street, or a street type alone).
  bool StreetCheck(const QString& street);
  bool ShowMsgNotIdStrada = true;
  // Whether the data sheet's scan is named after the land identifier.
  bool RenFilesFise = false;

  // ---- the options panel
  // A change of a panel control as one undo step: apply(newText) now, and
  // apply(oldText) on undo; marks the work modified.
  void RecordControlChange(const QString& oldText, const QString& newText,
                           std::function<void(const QString&)> apply);
  // Set by the window: an undone or redone address of the work as the point
  // (SIRUTA code, land-destination index), in place of the recorder's own
  // apply and refresh.
  std::function<void(int32_t siruta, int dest)> AddressPointChanged;
  // The scan folders of the process (deeds folder, work folder) set.
  void SetScanFolders(const QString& caleActe);
  // After the deeds folder changed from oldActe to newActe: every attached
  // file name of the rows resolved against the folders it was stored for,
  // then stored relative to the new ones; one undo step. The number of names
  // changed.
  int UpdateScanFilePaths(const QString& oldActe, const QString& newActe);
  QString WorkDir() const;

  // ---- start roads
  // "GSC": the lines of the exchange file, which is then emptied (0 bytes,
  // never deleted). A file in use is waited for up to waitMs, then reported
  // (stderr and the message sink) and left as it is.
  QStringList TakeExchangeLines(int waitMs = kSCExchangeWaitMs);
  // "/SC" with a sector file (".SCxml" or ".SCxmz", any case) that exists:
  // read into the table and locked; anything else opens nothing.
  bool StartFromFile(const QString& fileName);
  bool OpenFileSC(const QString& fileName);
  static bool IsSectorFileName(const QString& fileName);
  // The table written into fileName (the address cells normalised in one
  // undo step and the panel copied first); the open file is written under
  // its lock, which the writer hands on. False, with the mark kept, when the
  // writer failed.
  // Saving under another name (Save as) moves the lock to the new file in
  // the writer's one step, so the old file is never free while it is still
  // ours and the new one is locked before it takes its name. Saved under
  // its own name, SavedInPlace is told (the UAT windows, lock kept).
  bool SaveFileSC(const QString& fileName);
  std::function<void(const QString&)> SavedInPlace;
  // After a file was opened (the other sector windows are told).
  std::function<void(const QString&)> FileOpened;
  // The rows marked in column 0 into a sector file: another file is written
  // and closed, the open file keeps its lock; the open file itself is
  // written under its lock and the UAT windows are told. The table's
  // modified state and the open file's name stay.
  bool SaveMarkedRowsSC(const QString& fileName);
  // The properties of the data rows top .. bottom (their persons and deeds
  // each once) into one CPXML exchange file. A part of a row (property,
  // persons, deeds) that does not read adds nothing, the rest of the row is
  // saved and the row counts in saved; such rows are named (their land
  // identifier, or "rând N") in notSaved. Empty rows are skipped. False,
  // with nothing written, when no property reads or the file was not
  // written. step, when given, is called before each row; false stops the
  // run and nothing is written.
  bool SaveRowsToCPxmlSC(const QString& fileName, int top, int bottom, int& saved, QStringList& notSaved,
                         const std::function<bool()>& step = {});
  // The file that names the work: the drawing's (dwgFile) when the table
  // came from the drawing, else the sector file.
  QString GetFileLucrSC(const QString& dwgFile) const;
  // The work written into the works register regFile under its number (the
  // panel copied first). Nothing happens without a work number. A register
  // that is not set (error 3029, only when explicit) or does not exist
  // (3030), a number not in it (3032) or a missing table (3033) are shown;
  // with report the written row is told. The register's result: 0 nothing
  // written, 1 .. 3 as the register answers.
  int SaveInRegLucrSC(const QString& regFile, const TOptRegLucr& reg, const QString& dwgFile, bool explicitCall,
                      bool report);
  // Files of version 13000 linked their registrations to a person by the
  // checksum of its identity without the father's initial: such links are
  // moved to the identity with it. Rows whose persons and registrations
  // both read; a changed row's registrations written back (a direct change,
  // part of the load) and the table marked modified. The rows changed,
  // kept as UpgradedLinkRows.
  int UpgradeRegPersLinks(int32_t fileVersion);
  // The rows the last open upgraded, and what the work then is: modified
  // when any was (it differs from its file, and closing asks) or when its
  // coordinates were fixed at more decimals than now, clean otherwise.
  int UpgradedLinkRows() const { return FUpgradedRows; }
  TWorkHistoryStart OpenedState() const {
    return FUpgradedRows > 0 || FOpenedFewerDecimals ? TWorkHistoryStart::Modified : TWorkHistoryStart::Clean;
  }
  // The lock of the open file taken again when it is not held.
  bool RelockFileSC();
  // The file closed: the table back to its header and one empty row in one
  // undo step, the work information cleared, the lock released, the caption
  // without a file and the modified state cleared.
  void CloseFileSC();
  // The sector files of "OpenRecent SC" for the menu (the open one left out).
  QStringList RecentFiles() const;
  // Question 301 when modified: 0 nothing asked, 2 cancel, 6 yes (saved
  // into the open file, or through chooseFile), 7 no. A save that failed or
  // a name not chosen answers cancel: the edits are still unsaved.
  int AskSaveChanges(const std::function<QString()>& chooseFile);

  // ---- the drawing's data of a "GSC" start
  // Record mode: the lines read into a fresh table, which replaces the
  // table only when the reading succeeded (the work information and the
  // supplementary information with it); the descriptions rebuilt, the
  // address cells normalised, the data marked as the drawing's, the modified
  // state and the undo history cleared. A list refused (message 291 / 2911,
  // or its reason) changes nothing; records refused for a field that did not
  // inflate are named in message 2752. The result: something was read.
  // Whole-file mode: the lines are a sector file, read through a unique
  // file of the run's private folder (deleted after); the table has no file
  // name and is marked modified. The result: the file was read.
  bool LoadImobFromCadData(const QStringList& lines, bool wholeFile, const TSCRecordDefaults& d,
                           TSCRecordsRead* read = nullptr);
  // Record mode sorts the rows read by the land identifier (text with
  // numbers in natural order; equal ones keep the records' order) while
  // this is on ("AutoSortParc"); off, the rows keep the records' order.
  bool AutoSortParc = true;

  // The rows marked in column 0 handed to a new editor process: written
  // into the exchange file (the panel copied first; no lock, the new process
  // reads it whole), then program started with "GSC", the CAD window, the
  // fonts folder, the drawing, the CAD kind and version (each a blank when
  // empty), "0" and "T". When the exchange file could not be written no
  // process is started and the user is told why. False when nothing was
  // started.
  bool OpenSelImobToNewEditor(const QString& program, const QStringList& cadValues);

  // ---- settings
  TSCLayout ReadLayout(int formDpi, int clientW, int clientH) const;
  // Every key written, in a bounded number of tries; false (told on stderr)
  // when the settings file could not be written.
  bool WriteLayout(const TSCLayout& layout, int tries = kSCSettingsTries);

 private:
  void Fail(const QString& reason);
  void EmitCaption();

  TSCEditorFiles FFiles;
  TWorkDocument& FDoc;
  TWorkRowStore& FRows;
  QString FLastError, FCaption, FTotalText;
  bool FAdrCols = true;
  int FUpgradedRows = 0;
  bool FOpenedFewerDecimals = false;
  // Last: it watches the history and changes the caption.
  TEditorHistory FHistory{FDoc, FCaption, FDataIsFromCAD, FIsModifDataCAD, [this] { EmitCaption(); }};
};

// The data rows ordered by their land identifier (column 2) in natural
// order, equal ones keeping their order; direct changes (no undo step).
void SortRowsByIdTerenSC(TWorkRowStore& rows);

// A file of the work's data (the signature file) opened for the user: a
// picture or a document through the shell; any other file only shown in its
// folder. False when neither exists.
bool OpenWorkDataFileSC(const QString& fileName);

}  // namespace plovit::cadastre::editing
