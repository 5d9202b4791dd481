// The UAT editor without its window: the UAT work's document (its table of
// sector files and its limits, its work object, the open file with its lock,
// the read-only mark and the history, which open and save it), the modified
// state and
// the caption, the drawing's hand-over and the questions before the table is
// replaced.
//
// A load never touches the open work until it succeeded: the file is read
// into new tables, and only then are the table, the file name and the lock
// changed; a refused file leaves the editor as it was and names the reason.
//
// Every question and message goes through the message sink; the window takes
// the caption and the hints through the hooks. User-interface thread only.
#pragma once

#include "EditingNames.h"
#include "EditorHistory.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "FileUAT.h"
#include "FisUtil.h"
#include "WorkDocument.h"
#include "GenUATRules.h"
#include "UATHeldWork.h"
#include "UATMessages.h"

namespace plovit::cadastre::editing {

struct TUATEditorFiles {
  QString iniFile;   // the program's settings file
  QString optFile;   // "VUD.ini" of the program folder (recent list, "ShowMsg")
  QString exchFile;  // the exchange file of the CAD side
  QString lspFile;   // the script the CAD runs (empty: "Entities.lsp" of the program folder)
  QString cfgFile;   // the configuration file (empty: the program's)
  QString progDir;   // the program folder, with its "/" (empty: the program's)
  QString appName = QStringLiteral("Plovit");
};

inline constexpr int kUATExchangeWaitMs = 3000;
inline constexpr int kQuestUATSaveCad = 3012;
inline constexpr int kQuestUATSave = 301;
inline constexpr int kWarnUATDecimals = 591;

class TUATEditor {
 public:
  // doc: the UAT work the editor opens, saves and changes; it outlives the
  // editor and keeps the file, its lock and the history.
  TUATEditor(const TUATEditorFiles& files, TWorkDocument& doc);
  ~TUATEditor();
  TUATEditor(const TUATEditor&) = delete;
  TUATEditor& operator=(const TUATEditor&) = delete;

  std::function<void(const QString&)> CaptionChanged;
  std::function<void(const QString&)> ShowHint;
  // The window's work panel gathered into the work information before a
  // save, and shown again when the work information was replaced (a load, a
  // close and its undo).
  std::function<void()> GatherInfo;
  std::function<void()> InfoChanged;
  // Before a save writes: the configuration read again into the program's
  // settings and the rows' paths made relative.
  std::function<void()> PrepareSave;
  // After the whole work was written (whoever asked for the save).
  std::function<void()> AfterSave;

  TWorkRowStore& Rows() { return FRows; }
  TWorkDocument& Document() { return FDoc; }
  TFileUAT& FileUAT() { return *FDoc.WorkUAT(); }
  const QString& FileNameUAT() const { return FDoc.FileName(); }
  const TFileHandle& FileHandle() const { return FDoc.Lock(); }
  const QString& LastError() const { return FLastError; }
  const QString& Caption() const { return FCaption; }
  bool HasOpenFN() const { return !FDoc.FileName().isEmpty(); }
  // The open file was opened for reading only (the file or its folder cannot
  // be written): it is shown, never saved over.
  bool IsReadOnly() const { return FDoc.ReadOnly() && HasOpenFN(); }

  // ---- modified state and caption
  // The document holds the modified state and the history, with the names
  // the four editors share. Modified: the document's answer (the panel's
  // locality against the file's is part of it). MarkModified tells a change
  // (judged by the document: one its steps keep leaves the saved state
  // reachable by undo, one no step keeps does not), nothing while
  // StopModificat is set; a recorded edit needs none. SetClean: the work as
  // it is now is the saved one (a save). StartHistory: the history starts
  // afresh, the work then clean or modified as state says (an open, the
  // drawing's data taken). MarkChangedWithoutStep: a change no step keeps
  // (a value only the panel holds, the file's own demand at an open).
  bool Modified() const;
  void MarkModified();
  void MarkChangedWithoutStep();
  void SetClean();
  void StartHistory(TWorkHistoryStart state);
  // After every move of a history: the caption and the drawing's mark
  // follow the document's answer.
  void HistoryMoved() { FHistory.Moved(); }
  bool StopModificat = false;
  bool DataIsFromCAD = false, IsModifDataCAD = false;
  int FileSiruta = 0, SelSiruta = 0;
  void SetCaptionUAT(const QString& file, const QString& name, const QString& serial);

  // ---- files
  static bool IsUATFileName(const QString& fileName);
  // The work file read into the table; false (reason in LastError, the
  // numbered message shown) with the open work, its name and lock unchanged.
  bool LoadFromFileUAT(const QString& fileName);
  // The table written into fileName (only the rows marked 1 when asked); the
  // open file is written under its lock. A save of all rows clears the mark
  // and names the work after the file.
  bool SaveToFileUAT(const QString& fileName, bool onlyMarked = false);
  // The open file closed: table emptied, name and lock dropped; with an undo
  // history one step, whose undo brings the rows, the name and the caption
  // back (the lock is not taken again).
  void CloseFileUAT();
  // Before the table is replaced: 3012 (the drawing's data) when they came
  // from the drawing, changed and the CAD's window is still there, then 301
  // when modified. Yes to 3012 saves into the drawing (SaveIntoDrawing) and
  // asks nothing more. 0 nothing asked, 2 cancel (or a save that did not
  // happen), 6 yes, 7 no. chooseFile gives the file of a work without a name.
  int AskSaveModif(const std::function<QString()>& chooseFile);
  std::function<bool()> CadWindowExists;  // unset: taken as there
  std::function<bool()> SaveIntoDrawing;  // the window's "Salvează în desen"

  // ---- the drawing's hand-over
  // "GUA": the exchange file's lines, the file then emptied; a file in use is
  // waited for up to waitMs, then named.
  QStringList TakeExchangeLines(int waitMs = kUATExchangeWaitMs);
  // The lines in sections: true when a header or an entity block was taken.
  bool LoadFromTmpData(const QStringList& lines);
  // The last hand-over taken had sector rows that carry their file's time.
  bool HandOverFileTimes = false;
  // The lines as a whole work file: read through a file of this run's private
  // folder that is removed on every path; the work stays without a name and
  // modified. True when read.
  bool LoadWholeWorkFromTmp(const QStringList& lines);
  // The decimals sector outlines of the hand-over are rounded to (negative:
  // none).
  int CoordDecimals() const;

  // ---- a new editor over the rows the check window marked (1 in column 0)
  struct TCadStart {
    quint64 cadWindow = 0;
    QString fontDir, dwgFile;
    int cadKind = 4, cadVersion = 0;
  };
  // The parameters of "GUA" (or "GSC") that open the exchange file as a whole
  // work: the CAD window, font folder, drawing, kind, version, "0" and "T";
  // an empty text passed as one blank.
  static QStringList NewWindowArgs(const QString& code, const TCadStart& cad);
  // The marked rows written into the exchange file, and only when that
  // succeeded the new editor started through start; otherwise a message
  // (the exchange file in use, or not written) and nothing started.
  bool OpenSelSectInNewWindow(const TCadStart& cad, const std::function<bool(const QStringList&)>& start);
  // The properties the check window identified (sector file and row) written
  // into the exchange file as one sector work, and only when that succeeded
  // a new sector editor started ("GSC"); otherwise a message and nothing
  // started.
  bool OpenSelImobInNewWindow(const TCadStart& cad, const std::vector<TFileUAT::TFileRowIdx>& props,
                              const std::function<bool(const QStringList&)>& start);

  // ---- preconditions of the commands
  // Column 12 of rows top..bottom kept as stored (FilterMsgAccept), as one
  // undo step; the number of cells changed.
  int FilterMsgAcceptRows(int top, int bottom);
  // Every row's sector file exists and reads, has its sector number and its
  // UAT, and that UAT is the one chosen (SelSiruta, when the register knows
  // the file's unit): the first failure shows its numbered message and gives
  // false; an empty table gives false without one. count: the properties of
  // all files.
  bool CheckSectFiles(int* count = nullptr);

  // The full name of a row's sector file (the sector-file folder of the work
  // resolved against the work file's folder); empty for a name that leads
  // outside the work's folder (ExpandSectorFileName).
  QString GetFileSC(int row) const;
  // One line per row whose sector file leads outside the work's folder: the
  // row, the name as stored and where it leads. A load shows them.
  QStringList SectorPathsOutside() const;
  void ReportSectorPathsOutside() const;
  // The work's sector folder as typed (relative to the work file's folder or
  // absolute); the rows' files are resolved against it from now on.
  void SetDirFisSC(const QString& caleFisSC);
  // The rows' files looked for beside the work file, the folder of the work
  // kept as it is, until the folder is set again (SetDirFisSC or a load): the
  // checked folder when the one typed does not exist.
  void UseWorkFolderForSectors();

  // What the sector editors told of their files: the rows' data gathered
  // (streets, tarlale, properties), and the awaited work of a held file.
  TUATSectorData& SectorData() { return FSectorData; }
  const TUATSectorData& SectorData() const { return FSectorData; }
  TUATHeldWorkReply& HeldWork() { return FHeldWork; }

 private:
  friend class TUATCloseCommand;
  void Fail(const QString& reason);
  // The exchange file written by write, then the new editor started with code.
  bool StartOverExchange(const QString& code, const TCadStart& cad, const std::function<bool(const QString& file, QString& why)>& write,
                         const QString& notWritten, const std::function<bool(const QStringList&)>& start);
  void EmitCaption();
  void SetWorkPaths();
  QString BaseCaption() const;

  TUATEditorFiles FFiles;
  TWorkDocument& FDoc;
  TWorkRowStore& FRows;
  TWorkRowStore* FLimits;
  QString FLastError, FCaption;
  TUATSectorData FSectorData;
  TUATHeldWorkReply FHeldWork;
  // Last: it watches the history and changes the caption.
  TEditorHistory FHistory{FDoc, FCaption, DataIsFromCAD, IsModifDataCAD, [this] { EmitCaption(); }};
};

}  // namespace plovit::cadastre::editing
