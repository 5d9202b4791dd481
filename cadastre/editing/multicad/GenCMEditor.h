// The multiple-cadastre editor without its window: the work's document (its
// table of works, one row per work in the 17 columns of the multiple-cadastre
// work, its work object, the open work file, the lock held on it, the
// read-only mark and the history, which open and save it), the modified state and the caption, the row queries, the cell
// normalising, the file commands (open, save, save of chosen rows, close)
// and the hand-over of the marked rows to a new process.
//
// Files: a work file is read into a fresh table that replaces the rows only
// when the whole file was read; a failed read changes neither the rows, nor
// the work information, nor the open file's name, nor its lock (the lock of
// the open file is held while another file is read). Every write goes
// through the work file's one writer (backup, new file beside the target,
// renamed over it); the writer's result decides what the user is told and
// whether the modified mark goes. A save of chosen rows into another file
// leaves the open file and its lock as they were.
//
// Every question and message goes through the message sink; the window
// takes the caption and the hints through the hooks. User-interface thread only.
#pragma once

#include "EditingNames.h"
#include "EditorHistory.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "Imobile.h"
#include "FisUtil.h"
#include "WorkDocument.h"
#include "GenCMCadReplies.h"
#include "GenCMDrawOut.h"
#include "GenCMRecords.h"
#include "GenCMRules.h"
#include "SubParcela.h"

namespace plovit::cadastre::editing {

// The files of the process the editor works with.
struct TCMEditorFiles {
  QString iniFile;   // the program's settings file
  QString optFile;   // "VUD.ini" of the program folder (recent list)
  QString exchFile;  // the exchange file of the CAD side
  QString lspFile;   // the script the CAD runs ("Entities.lsp" of the program folder when empty)
  QString exePath;   // the program started for a hand-over
  QString appName = QStringLiteral("Plovit");
};

inline constexpr char16_t kRecentCMSection[] = u"OpenRecent CM";
inline constexpr char16_t kFormGenCMSection[] = u"FormGenCM setting";
// The largest number of tries of one settings write (200 ms apart).
inline constexpr int kCMSettingsTries = 5;

// What "FormGenCM setting" keeps of the window (sizes in pixels of the
// window's resolution; sizes saved at another resolution are scaled).
struct TCMLayout {
  int dpi = 96;
  int left = 0, top = 0, right = 0, bottom = 0;  // empty: nothing saved
  int windowState = 0;
  bool visibleFormChk = true, winIsDockedChk = true;
  int dockingIndexChk = 2, dockingWidthChk = 0, dockingHeightChk = 0;
  bool visibleFormPdf = false, winIsDockedPdf = false;
  int dockingIndexPdf = 1, dockingWidthPdf = 0, dockingHeightPdf = 0;
  QList<int32_t> gridParc;  // column widths
  bool autoSortParc = true, useZoomSelParc = true, viewTP = false;
  int lastFindSiruta = 0;
  QString lastOpenFile, cmInitialDir, cmCompareDir, cpInitialDir, lastDirCPxml, dbCsvLastFile;
  QString dbInitialDir;  // "FormOptVUD setting"/"DBInitialDir": the last land-title database folder
  // "FormCfgPlov setting"/"FontCaleCad": the CAD font folder of the font
  // catalogue; written only when set and the folder exists.
  QString fontCaleCad;
  int cmLastOpenFilterIdx = 1, cmLastSaveFilterIdx = 1;
  bool HasBounds() const { return right > left && bottom > top; }
};
inline constexpr char16_t kCMCaptionName[] = u"Cadastre multiple";

// The criteria of a save of chosen rows: the geometry items and the address
// items ticked.
struct TCMRowChoice {
  bool withGeometry = false, withoutGeometry = false;
  QStringList streets, tarlas, parcels;
};

// What the save of chosen rows offers: the distinct streets of column 5
// (only with streets set: a built-up or mixed work), tarlas of column 7 and
// parcels of column 8 of the data rows (a cell's items separated by "," or
// ";", quotes respected; a parcel cut before its last "/"), each list in
// natural order.
TCMRowChoice CMRowChoiceValues(const TWorkRowStore& rows, bool streets);

class TCMEditor {
 public:
  // doc: the multiple-cadastre work the editor opens, saves and changes; it
  // outlives the editor and keeps the file, its lock and the history.
  TCMEditor(const TCMEditorFiles& files, TWorkDocument& doc);
  ~TCMEditor();
  TCMEditor(const TCMEditor&) = delete;
  TCMEditor& operator=(const TCMEditor&) = delete;

  // ---- hooks of the window
  std::function<void(const QString&)> CaptionChanged;
  // The colour hint at the grid ("Datele au fost savate …").
  std::function<void(const QString&)> ShowHint;
  // The save dialog: proposed folder and name in, chosen file out (empty: cancelled).
  std::function<QString(const QString& dir, const QString& proposed)> ChooseSaveFile;
  // The work information of the options panel into the work object (a save)
  // and back (an open).
  std::function<void(TInfo&)> GetInfoLucr;
  std::function<void(const TInfo&)> SetInfoLucr;
  // Starts the program detached; false when it could not be started.
  std::function<bool(const QString& program, const QStringList& args)> StartDetached;

  const TCMEditorFiles& Files() const { return FFiles; }
  TWorkRowStore& Rows() { return FRows; }
  const TWorkRowStore& Rows() const { return FRows; }
  TWorkDocument& Document() { return FDoc; }
  const TWorkDocument& Document() const { return FDoc; }
  const QString& CurFileCM() const { return FDoc.FileName(); }
  // The work file the drawing's data name, while the rows are the drawing's
  // and that file exists; empty otherwise.
  QString WorkFileOfDrawingCM() const;
  bool HasOpenFN() const { return !FDoc.FileName().isEmpty(); }
  const TFileHandle& FileHandle() const { return FDoc.Lock(); }
  // The open file was opened for reading only (the file or its folder cannot
  // be written): shown without a lock, never saved over.
  bool IsReadOnly() const { return FDoc.ReadOnly() && HasOpenFN(); }
  const QString& LastError() const { return FLastError; }
  QString CMInitialDir;
  // The drawing and the CAD window of a "GCM" start (none otherwise): the
  // save dialog of a table without a file starts in the drawing's folder.
  QString StartDrawingFile;
  qint64 StartCadWindow = 0;
  // Before a save writes: the configuration file read again into the
  // program's settings (another window may have changed it).
  std::function<void()> ReadCfgAgain;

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
  // (the rows written directly), told as such: the saved state is not
  // reachable by undo until the next load or save.
  bool Modified() const;
  void MarkModified();
  void MarkChangedWithoutStep();
  void SetClean();
  void StartHistory(TWorkHistoryStart state);
  // After every move of a history: the caption and the drawing's mark
  // follow the document's answer.
  void HistoryMoved() { FHistory.Moved(); }
  bool StopModificat = false;
  bool StopUpdate = false;
  int FileSiruta = 0, SelSiruta = 0;
  bool DataIsFromCAD = false;
  bool IsModifDataCAD = false;
  // "Plovit - Cadastre multiple", " [file]", " - [Autorizat: name, series]", "*".
  void SetCaptionFile(const QString& fileName, const QString& name, const QString& serNr);
  QString BaseCaption() const;
  const QString& Caption() const { return FCaption; }

  // ---- rows
  // Columns 5 and 6 are edited unless the land destination is extravilan.
  bool ColsAdrEnabled() const { return FDoc.WorkFile().Info().DestTerenType != 0; }
  // The works of the table: the data rows that are not empty.
  int CountWorks() const;
  // The street, postal number, tarla, parcel and title cells cleaned; an
  // older supplementary-information cell rewritten; a change marks the table.
  void NormalizeCols(bool withUndo);
  bool IsMsgAccepted(int row, int number) const;
  bool RowHasPolyObject(int row) const;
  TLstParcPoint GetRowPolyPoints(int row) const;
  bool GetRowCadHandles(int row, QStringList& handles) const;
  // The row's one property (a sector row's cell) as a property list of one,
  // its kind cleared, for the row's record to write; none when the cell
  // holds a list already, is empty or does not read.
  std::unique_ptr<TImobile> RowPropertyAsList(int row) const;
  void GetRowsIeCad(QStringList& ie, QStringList& cad) const;
  int FindRowOfImob(const QString& nrLucr, QString nrIE, QString nrCad, QString street, QString nrPost,
                    QString tarla, QString parcel, const QStringList& ie, const QStringList& cad) const;
  bool IsDataRow(int row) const { return row >= FRows.FixedRows() && row < FRows.RowCount(); }

  // ---- files
  bool OpenFileCM(const QString& fileName);
  // The table (or its marked rows) written; false with the reason told and
  // the modified mark kept when the writer failed.
  bool SaveFileCM(const QString& fileName, bool onlyMarked, bool sameFile, bool keepOpen);
  // The save command: the dialog first without an open file.
  bool SaveCM(bool saveAs);
  // 0 nothing asked, 2 cancel, 6 yes, 7 no. Rows taken from the drawing and
  // changed since, while the CAD window is there (CadWindowThere): question
  // 3012 first, whose Yes writes them into the drawing (SaveToDrawing) and
  // is the answer; then, when modified, question 301.
  int AskSaveChanges(bool saveDirect);
  std::function<bool()> CadWindowThere;
  std::function<void()> SaveToDrawing;
  // The rows that pass the criteria marked; their count.
  int MarkRows(const TCMRowChoice& choice);
  // The marked rows written into target; the open file keeps its lock.
  bool SaveSelected(const TCMRowChoice& choice, const QString& target);
  bool CloseOpenFile();
  // The marked rows written as a work document into the exchange file, then
  // the program started with the hand-over arguments; nothing is started
  // when the document could not be written (the reason told).
  bool OpenSelImobInNewWindow(const TCMStartInfo& start);
  QStringList RecentFiles() const;

  // ---- start roads
  // "GCM": the lines the CAD side left in the exchange file, which is then
  // emptied (0 bytes, never deleted); nothing when it is missing or in use.
  QStringList TakeExchangeLines();
  // The bytes the exchange file held when its lines were taken.
  const QByteArray& ExchangeBytes() const { return FExchBytes; }
  // A work document handed over by another editor window opened from a
  // private temporary file: its rows belong to no file (no name, no lock,
  // modified). False, the table unchanged, when it does not open.
  bool OpenDocumentAsUntitled(const QByteArray& document);
  // The works a "GCM" start read from those lines (fresh, as ReadCadRecordsCM
  // read them; res, what it found, its rows following theirs) in place of
  // the table's rows: put first in the order given (the data rows' places in
  // their new order) when there is one; the header into the work's information (shown
  // by SetInfoLucr) with the supplementary information; the descriptions made
  // again from the cells but for the rows whose description did not read;
  // the columns normalised; nothing marks the table meanwhile. The work then
  // counts as the CAD's when it holds works.
  void TakeCadRecords(TMemRowStore& fresh, TCMRecordsRead& res,
                      const std::function<std::vector<int>(const TWorkRowStore&)>& order = {});
  // Once the window has shown them: a row whose description did not inflate
  // or read keeps it unless the user takes the one made from its cells (one
  // question); the table then counts as unmodified, with no history.
  void EndCadRecords(const TCMRecordsRead& res);
  // ---- the CAD's answers
  // "DONE": the drawing's answer read from the exchange file into the rows
  // (sourceDwg: the drawing the panel names; a new one goes into the work's
  // information), the table marked as the answer says; a refused answer is
  // told (also on stderr) and writes nothing.
  TCMDrawAnswerTaken TakeDrawAnswer(const QString& sourceDwg, bool clearLabels);
  // "POLY_SAVED": the polyline into the row that asked for it, the table
  // marked; false, told (also on stderr), when it could not be taken.
  bool TakePolySaved(const TCMPolyRequest& request);
  // "DELETED": the deleted entities leave rows top..bottom; any row cleared
  // marks the table.
  void TakeDeletedAnswer(int top, int bottom);
  // "/CM" with a file: a work file is opened; anything else (a missing file,
  // another kind) opens nothing, and the exchange file is never read.
  bool StartFromFile(const QString& fileName);

  // ---- settings
  TCMLayout ReadLayout(int formDpi) const;
  // The section written in a bounded number of tries; false (told on
  // stderr) when the settings file could not be written.
  bool WriteLayout(const TCMLayout& layout, int tries = kCMSettingsTries);
  // The works register associated with the editor, kept in the options
  // file ("VUD RE options"/"FileRegLucr"): read when the window is made,
  // written when it closes (a failed write is ignored; nothing is written
  // without an options file).
  QString ReadFileRegLucrSetting() const;
  void SaveFileRegLucrSetting(const QString& fileRegLucr) const;

 private:
  bool RowHasGeometry(int row) const;
  void Fail(const QString& reason);
  void EmitCaption();
  // A work's surveyor, named by name and authorisation only in a drawing or a
  // work file: the options' surveyor (the whole record) when the same person.
  void TakeOptionsSurveyor(cadastre::TPersAut& aut) const;

  TCMEditorFiles FFiles;
  TWorkDocument& FDoc;
  TWorkRowStore& FRows;
  QString FLastError, FCaption;
  QByteArray FExchBytes;
  // Last: it watches the history and changes the caption.
  TEditorHistory FHistory{FDoc, FCaption, DataIsFromCAD, IsModifDataCAD, [this] { EmitCaption(); }};
};

}  // namespace plovit::cadastre::editing
