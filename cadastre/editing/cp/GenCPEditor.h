// The CP documentation editor without its window: one documentation (the
// properties of the property frame, the holders, the deeds, the work
// information and the authorised surveyor), the name it is edited under (its
// file, the lock held on it and the read-only mark are its document's, which
// opens and saves it with the editor's reader and writer), the modified and
// busy states, the caption, the
// work header with its change tracking, the answers to the copy-data
// messages, the two start roads ("GCP" from the exchange file, "/CP" with a
// file), the readers of ".CP", ".CPXML" and ".CGXML", the CPXML save with
// its backup, the recent files, closing the file and closing the editor.
//
// The property frame is reached only through TCPPropertyFrame; the dialogs
// the editor needs (the save dialog) come as hooks; every question and
// message goes through the message sink.
//
// Saving: the CPXML file and its ".CPbak" are each written through the safe
// save (a new file beside the target, renamed over it); the new file is
// locked before it takes the name, so the lock never lapses while the file
// is open, and the lock of the previous file is released only then. A save
// that fails keeps the previous file and its lock, keeps the modified state
// and says why.
//
// User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "DeedList.h"
#include "FisUtil.h"
#include "GenCPOutputs.h"
#include "GenCPDraw.h"
#include "GenCPRules.h"
#include "GenValueOptVUD.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "PitPlan.h"
#include "WorkDocument.h"

namespace plovit::cadastre {
class TWorkUndoStack;
class TAttribInterpret;
class TWorkGEOutput;
class TImobile;
class TParcela;
struct TDocModelBatch;
}

namespace plovit::cadastre::editing {

// What the editor needs of the property frame: its properties (loaded into
// it and read back), its tree, the two readers of the CAD's answers in the
// exchange file, the operation type and its modified flag.
class TCPPropertyFrame {
 public:
  virtual ~TCPPropertyFrame();
  virtual TImobile& Imobile() = 0;
  // Shows the properties of Imobile() (after they were replaced).
  virtual void LoadImobileInTreeView() = 0;
  virtual void ClearAll() = 0;
  // "POLY_SAVED": the outline in the exchange file into the selected
  // parcel; true when points were taken.
  virtual bool LoadPolyFromTmpFile(const QString& exchFile) = 0;
  // "POLY_AREA": the area in the exchange file into the current land row.
  virtual bool LoadAreaFromTmpFile(const QString& exchFile) = 0;
  virtual void SetOperType(int type) = 0;
  virtual void SetLotIniAlip(bool value) = 0;
  virtual bool GetModificat() const = 0;
  virtual void SetModificat(bool value) = 0;
  // The properties validated before a drawing: false after the first fault
  // was shown (and its place selected).
  virtual bool ValidateProperties() = 0;
};

// The Google Earth place name of the work ("Imobil - " and the address of a
// single property, "Imobile - " and the unit of the first one).
QString CPGEPlaceName(const TImobile& im);
// The entities of the work into out: for every property with parcels, every
// parcel with points gives a polygon (name, work label, identification,
// holders, titles, tarla and parcel numbers, legal and measured area,
// perimeter, address, destination, use) and a point group "Puncte parcela
// <name>" with the same points; the number of entities added.
// A land parcel's titles are its sub-parcels' title numbers, each with the
// number and date of its deed when deeds has one (CPGEParcelTitles).
int CPAddGEEntities(TWorkGEOutput& out, const TImobile& im, const TPersonList& persons, const TOptDrawGE& opt,
                    const TOptCadMulti& optCM, const QString& workLabel, int nrZecDist, const QString& umDist,
                    const TDeedList* deeds = nullptr);
// The titles shown for a land parcel: the title numbers of its sub-parcels
// (no duplicates, no empty ones), each a deed's number replaced by that
// deed's number and date ("1234 / 05.03.2024"), joined by ", "; the
// property's titles when the parcel has none.
QString CPGEParcelTitles(const TParcela& parc, const TDeedList* deeds, const QString& propertyTitles);

// The PIT drawing is drawn into a copy under a new name beside the target
// ("<name>.nou.dwg"); the old target is kept as "<name>.tmp".
QString CPPitWorkName(const QString& target);
QString CPPitTmpName(const QString& target);
// After the CAD confirmed: the old target moved to ".tmp" (an existing
// ".tmp" replaced only when askReplaceTmp agrees, otherwise nothing moves and
// the new drawing stays under its work name), the copy renamed to the target.
enum class TCPPitCommit { Done, KeptNew, Failed };
TCPPitCommit CPPitCommitDrawing(const QString& work, const QString& target,
                                const std::function<bool(const QString& tmp)>& askReplaceTmp);

// The files of the process the editor works with.
struct TCPEditorFiles {
  QString progDir;      // the program folder, with a trailing "/"
  QString iniFile;      // the program's settings file
  QString optFile;      // "VUD.ini" of the program folder
  QString exchFile;     // the exchange file of the CAD side
  QString entitiesLsp;  // "Entities.lsp" of the program folder
  QString cfgFile;      // the configuration file (its plan scale)
  QString appName = QStringLiteral("Plovit");
};

// The answers of the CAD side that this process waits for.
extern bool CPFileSavedReply;

// The section of the window's settings and the largest number of tries of
// one settings write (200 ms apart).
inline constexpr char16_t kFormGenCPSection[] = u"FormGenCP setting";
inline constexpr int kCPSettingsTries = 5;

// The layout of the window as stored in "FormGenCP setting" (sizes in
// pixels of the window's resolution).
struct TCPLayout {
  int dpi = 96;
  int left = 0, top = 0, right = 0, bottom = 0;  // empty: nothing saved
  int windowState = 0;                           // 0 normal, 2 maximized
  int psWidth = 300, pdpHeight = 342, paHeight = 138, fiHeight = 300;
  bool visibleFormChk = true, winIsDockedChk = true;
  int dockingIndexChk = 2, dockingWidthChk = 603, dockingHeightChk = 80;
  bool HasBounds() const { return right > left && bottom > top; }
};

class TCPEditor {
 public:
  // doc: the documentation's document (TWorkKind::Documentation), which
  // outlives the editor and keeps the file, its lock and the read-only mark.
  TCPEditor(const TCPEditorFiles& files, TCPPropertyFrame* frame, TWorkDocument& doc);
  ~TCPEditor();
  TCPEditor(const TCPEditor&) = delete;
  TCPEditor& operator=(const TCPEditor&) = delete;

  // ---- hooks of the window
  // The save dialog: the folder and the proposed name in, the chosen file
  // out (empty: cancelled). Without it a save that needs a name does nothing.
  std::function<QString(const QString& dir, const QString& proposed)> ChooseSaveFile;
  // The caption changed (the window and the application title take it).
  std::function<void(const QString&)> CaptionChanged;
  // The data were replaced (the window shows them again).
  std::function<void()> DataChanged;
  // A busy test beyond the running flag (a check run of the editor itself).
  std::function<bool()> ExtraBusy;
  // The work is cleared for another file or for none: the check window's
  // messages, which name the old work's rows, go too.
  std::function<void()> ClearCheckMsgs;
  // The header held a command back (message 7, 8, 24 or 18 shown): the
  // window leads to the field to fill.
  std::function<void(int msg)> WorkDataRefused;
  // The full save is about to delete the old outputs of the work's folders
  // (the window tells it in its message list).
  std::function<void()> OldFilesClearing;
  // The progress of the saves: the count of the files to come (0: a step of
  // unknown length), one step per file, the end (the bar reset and hidden).
  std::function<void(int count)> ProgressInit;
  std::function<void()> ProgressStep;
  std::function<void()> ProgressEnd;

  const TCPEditorFiles& Files() const { return FFiles; }
  TCPPropertyFrame* Frame() const { return FFrame; }

  // ---- state
  const QString& CurFileCP() const { return FCurFileCP; }
  bool HasOpenFN() const { return FHasOpenFN; }
  const QString& LastOpenFile() const { return FLastOpenFile; }
  const QString& CPInitialDir() const { return FCPInitialDir; }
  void SetCPInitialDir(const QString& dir) { FCPInitialDir = dir; }
  void SetLastOpenFile(const QString& file) { FLastOpenFile = file; }
  // The folder the work's save dialogs open in: the work file's, else the
  // one last chosen, else the drawing's, else the home folder; never the
  // program folder, where no work belongs.
  QString DialogStartDir() const;
  const TFileHandle& FileHandle() const { return FDoc.Lock(); }
  TWorkDocument& Document() { return FDoc; }
  // The file was opened for reading only: shown, never saved over.
  bool IsReadOnly() const { return FDoc.ReadOnly() && !FDoc.FileName().isEmpty(); }
  TPersonList& Persons() { return FPersons; }
  TDeedList& Deeds() { return FDeeds; }
  TInfoSuplLucr& InfoSuplLucr() { return FInfoSuplLucr; }
  TGenValueOptVUD& Options() { return FOptions; }
  TPersAut& PersAut() { return FOptions.PersAut; }

  // ---- caption and modified state
  const QString& BaseCaption() const { return FCaption; }
  const QString& Caption() const { return FCaptionText; }
  // The caption for the file and the surveyor, "*" when modified.
  void SetCaptionFile(const QString& fileName, const QString& name, const QString& serNr);
  void ShowModifiedMark(bool on);
  // The names the four editors share. MarkModified: the documentation (and
  // the frame) changed; it names no part: the next RecordEdits compares
  // every part (MarkEdited names the part). SetClean: the documentation as
  // it is now is the saved one. Modified: the document's answer, an edit not
  // yet taken into a step with it.
  void MarkModified();
  // A change of the documentation that no step keeps (the header: the
  // operation type, the work number, the supplementary information; the
  // surveyor): modified until the next save, whatever is undone meanwhile.
  void MarkChangedWithoutStep();
  void SetClean();
  bool Modified() const;
  // The caption again after the frame changed its flag.
  void RefreshModifiedMark() { ShowModifiedMark(Modified()); }

  // The running flag of the process or the window's own run.
  bool IsBusy() const;

  // ---- work data bar
  int OperType() const { return FOperType; }
  // The choice of the list applied: the frame takes it; the effects come back.
  TCPOperTypeEffects SetOperType(int index);
  bool LotIniAlip() const { return FLotIniAlip; }
  void SetLotIniAlip(bool value);
  // The authorised person completed from the favourites of the options file
  // when it is not valid: the first valid favourite that is the same person,
  // else the first whose series and number match (upper-cased).
  void MatchPersAutFavorite(TPersAut& pers) const;

  // ---- work header
  const QString& NrLucr() const { return FNrLucr; }
  // The naming scheme recognised in the open file's name (0 the program's,
  // 1 the other generator's, 2 none).
  int FileNameFormatType() const { return FFileNameFormatType; }
  void SetNrLucr(const QString& nr) { FNrLucr = nr; }
  // 0 "Dată lucrare", 1 "Dată provizorie".
  int DateKind() const { return FDateKind; }
  void SetDateKind(int kind) { FDateKind = kind == 1 ? 1 : 0; }
  // The date the picker shows (of the chosen kind) and its change.
  double ShownDate() const { return FLstDataLucr[FDateKind]; }
  void SetShownDate(double days);
  // The work date is the date the file read was made (a CP file, or an XML
  // file without a work date), until the date is changed.
  bool DateFromFile() const { return FDateFromFile; }
  double DataLucr(int index) const { return FLstDataLucr[index == 1 ? 1 : 0]; }
  double Scale() const { return FScale; }
  // The scale edit left: the work's scale and the configured plan scale,
  // written to the configuration file at once (when it exists).
  void SetScale(double scale);
  // Change tracking of the header controls: the text on entering and on
  // leaving; a different text marks the documentation modified.
  void HeaderEnter(const QString& value) { FTextOnEnter = value; }
  void HeaderExit(const QString& value);
  const QString& TextOnEnter() const { return FTextOnEnter; }

  // ---- messages
  // One copy-data message handled: its effect, and its result.
  qint64 HandleCopyData(quint64 code, const QString& text);

  // ---- start roads
  // "GCP": the properties, the four neighbour texts and the inventory from
  // the exchange file, which is then emptied (0 bytes, never deleted).
  // drawingFile: the drawing named on the command line.
  void StartFromExchangeFile(const QString& drawingFile);
  // "/CP" with a file: opened by its kind. No file, or one that is not
  // there: the start of "GCP" (StartFromExchangeFile with DrawingFile).
  bool StartFromFile(const QString& fileName);

  // ---- files
  // Opens a file by its kind (".CP", ".CPXML", ".CGXML"); other kinds open nothing.
  bool OpenFile(const QString& fileName);
  bool LoadFromCPFile(const QString& fileName);
  bool LoadFromXmlFile(const QString& fileName);
  // Writes the CPXML file; false (the old file, its lock and the modified
  // state kept, the reason told) when it was not written.
  bool SaveCPxmlToFile(const QString& fileName, bool makeBackup);
  // The save command: the dialog when saving as or when no file is open;
  // the first save of a file read as CP or CGXML asks before replacing an
  // existing file of the edited name.
  bool SaveCPxml(bool saveAs);
  // Question 301 when modified: 0 nothing asked, 6 yes (saved first), 7 no,
  // 2 cancel.
  int AskSaveChanges();
  // "Închide fişier": false when the user kept the file.
  bool CloseOpenFile();
  // The recent files of "OpenRecent CP" (the open file left out, at most 10).
  QStringList RecentFiles() const;
  // The reason of the last failed save or read (empty after a success).
  const QString& LastError() const { return FLastError; }

  // ---- closing the editor
  // False when the window must stay open (busy, cancelled, a save that
  // did not clear the modified state).
  bool CanClose();
  // After the window is hidden: the settings, "Entities.lsp" deleted, code
  // 112 to the CAD window (through the hook). False when the settings could
  // not be written (closing goes on).
  bool Finish(const TCPLayout& layout);
  std::function<void()> SendClosedToCad;

  // ---- settings
  // "FormGenCP setting" read at the window's resolution (sizes saved at
  // another one scaled); also "LastOpenFile" and "CPInitialDir".
  TCPLayout ReadLayout(int formDpi);
  // The section written in a bounded number of tries; false (told) when
  // the file could not be written.
  bool WriteIniFileGen(const TCPLayout& layout, int tries = kCPSettingsTries);
  // The remembered addresses and contract in the options file (when it
  // exists; none is made for them): the last
  // holder's address (county, locality and street only), the last property
  // and building address, the contract part of the work information.
  bool WriteIniAddresses();
  // "VUD RE options"/"FileRegLucr", "UseAtSaveLucr" and "VUD CP options"/"BazaDwgPIT"
  // (into an options file that exists).
  bool WriteIniOptVUD(const QString& fileRegLucr, bool useAtSaveLucr);
  QString BazaDwgPIT;

  // ---- works register (the file associated with the process)
  // A new work number after the register's last one into the header;
  // messages 3031/3033 when none could be had. True when allocated.
  bool AllocNrLucr(const QString& regFile);
  // The work's row written under its number: 1 added, 2 updated, 3 no
  // change needed; 0 with nothing written (no number, no row of that
  // number: message 3032, no table: 3033). The hint text in *hint.
  int SaveWorkInRegister(const QString& regFile, QString* hint = nullptr);
  // "Salvează în registru la fiecare salvare CP": every save of the
  // documentation records it in this register too (when the file exists).
  QString SaveRegisterFile;
  bool SaveInRegisterAtSave = false;
  // After a work file is written, with the switch on: the work recorded in
  // SaveRegisterFile; a named register that is missing gives message 3030.
  void SaveInRegisterAfterSave();
  // The work's 27 register texts (the register columns of the options).
  QStringList RegisterRowTexts();
  // "Exportaţi în Excel date pentru registru": the header checked (messages
  // 7, 8, 24, 18), then the work's row in a new workbook, shown by the
  // spreadsheet program, or saved to saveAs when given. False after a message.
  bool ExportRegisterRow(const QString& saveAs = QString());
  // The header's check: the surveyor's name and authorisation (when asked),
  // the work number (when asked), the operation type; false after the message.
  bool CheckWorkData(bool checkAut, bool checkNrLucr);
  // The drawing named on the command line (the documents' drawing name).
  QString DrawingFile;

  // ---- deliverables (GenCPSave.cpp)
  // The name the open CPXML file is saved under after a change of the work
  // number (its naming scheme kept).
  QString AdaptFileNameToNrLucr(const QString& fileName);
  // The generated files of the settings' rows that say "Da" (the kinds that
  // the operation type or geometry errors exclude left out), and the
  // documents of the operation's models, under baseFolder.
  QList<TFileInfoSave> GenFileList(const QString& baseFolder, bool geomErr);
  // A ticked file left unwritten: the note (its text with the file's name for
  // "...") kept for the window and put on stderr.
  void NoteNotSaved(const QString& text, const QString& file);
  QList<TFileInfoSave> DocModelList(const QString& baseFolder);
  // One generated file written; false after its writer told why.
  bool SaveOneFisGenProg(const TFileInfoSave& file, bool geomErr);
  bool SaveFisGenProg(const QString& baseFolder, bool geomErr);
  // One document model completed; false stops the documents of a run.
  bool CompletDocModelCP(const TFileInfoSave& file, const QString& baseFolder, bool confirm, TDocModelBatch& batch);
  bool SaveDocsModels(const QString& baseFolder);
  // The old outputs of the work cleared before a full save (the kinds the
  // options name): only the files of the lists and of the work's record.
  QStringList DeleteOldFiles(const QString& baseFolder);
  // The save after the checks: question 377 when invalid; the target (the
  // work-number form of the open file, or the dialog's); the old outputs
  // cleared; the CPXML file, and only when it was written the generated
  // files, the documents and the record; the old name deleted once the new
  // file reads back. False when stopped (LastError says why).
  bool FinalizeCheckAndSave(bool invalid, bool geomErr);
  // "Salvaţi selectat": the pick list for a work file target (the work file
  // first, then the generated files and documents in natural order) and the
  // ticked entries written; the work file entry (no kind, no model) makes
  // target the editor's file only once written. A failed document skips the
  // documents after it; the generated files still go.
  QList<TFileInfoSave> SelectiveSaveList(const QString& target, bool geomErr);
  bool SaveSelected(const QList<TFileInfoSave>& ticked, bool geomErr);
  // "Salvaţi selectat" after its check run: question 377 when invalid, then
  // the target of the work file (the work-number form of the open file, or
  // the dialog's); empty when the command ends (LastError says why).
  QString SelectiveSaveTarget(bool invalid);
  // "Salvaţi documentaţia" whole: the signing settings checked when the
  // options ask for signing (a refusal asks 329; no certificate chosen is
  // told and the documentation stays unsigned), the output chosen
  // (ChooseDocFinFile over the "FisDocFin" name), the RTF and PDF parts of
  // the work file's folder picked and ordered (PickDocFinParts), the
  // documentation built (SaveAllDocs) and signed when ready. The output, or
  // empty when nothing was built.
  std::function<QString(const QString& dir, const QString& proposed)> ChooseDocFinFile;
  std::function<bool(QList<TCPDocCandidate>& parts)> PickDocFinParts;
  QString SaveDocFin(const std::function<bool()>& keepGoing = {});
  // The proposed name of the final documentation ("FisDocFin" of "VUD options").
  QString DocFinProposedName();
  // Whether the last SaveDocFin signed its output.
  bool DocFinSigned() const { return FDocFinSigned; }
  // "Salvaţi documentaţia": the ticked parts (full paths, in order) joined
  // into output (see CPBuildFinalDoc); the failure shown by its message.
  bool SaveAllDocs(const QStringList& parts, const QString& output, const std::function<bool()>& keepGoing = {});
  // The files written by the last run.
  const QStringList& SavedFiles() const { return FLstSavedFiles; }
  // The ticked files of the last save that its rules left unwritten, each
  // with the reason.
  const QStringList& NotSavedNotes() const { return FLstNotSaved; }

  // ---- drawings through the CAD (GenCPDrawRun.cpp)
  // The CAD to draw in; empty: the CAD of the command line while it lives,
  // else a CAD main window among the top-level windows.
  std::function<bool()> FindCadForDraw;
  // The folder picker of a drawing without a work file; empty: none chosen.
  std::function<QString(const QString& title, const QString& startDir)> ChooseDrawDir;
  // Serves the events while the editor waits for the CAD (the answer comes
  // through them); empty: the application's event loop.
  std::function<void(int msLeft)> PumpEvents;
  // The longest wait for the CAD's answer to a drawing, in seconds, when the
  // settings file has no "CadWaitSec" in "FormGenCP setting".
  int CadWaitSec = kCPCadWaitDefaultSec;
  // Header check (the surveyor, the work number and the operation type,
  // then the properties' validation), the configuration read again, output
  // folder and CAD as asked; false after the message of the first that fails.
  bool PrepareDrawCP(bool checkHeader, bool needFolder, bool needCad);
  const QString& DrawDir() const { return FDrawDir; }
  // "Desenaţi parcele şi text titulari": the script written and sent.
  bool DrawParcAndTitl();
  // "Desenează PAD": the refusals, the preparation, the pick list of merges,
  // splits and boundary rectifications (PickPad returns the chosen entry,
  // -1 to draw nothing) and the PAD drawn; false when nothing was sent.
  std::function<int(const QList<TCPPadChoice>& choices, const QString& itemName)> PickPad;
  // "Se salvează fişierul PDF": the options' choice at the start and after
  // the options changed it.
  bool SavePdfPAD = true;
  bool ButtonDrawPAD();
  bool DrawPADChoice(const TCPPadChoice& choice);
  // "Desenaţi planşă releveu": only for an operation on individual units;
  // the preparation, the accepted survey-plan scales (3053), the sheet's
  // script written and sent; false when nothing was sent.
  bool DrawPlnsRel();
  // "Desenaţi PIT": the PIT dialog (PickPit: the base drawing, the target and
  // the dialog's choices; false: cancelled), the base drawing copied to the
  // work name, opened in the CAD (OpenDrawingInCad), the CAD's configuration
  // exchanged ("+SaveCfg " and "+LoadCfg ", each answered within the limit), the
  // script sent and "FILE_SAVED" awaited within the limit; only then the
  // copy takes the target's name. True when the drawing was made.
  std::function<bool(QString& baseDwg, QString& targetDwg, TPitPlanArgs& args)> PickPit;
  std::function<bool(const QString& dwg)> OpenDrawingInCad;
  bool DrawPIT();
  // The PIT drawing's name offered by the dialog: the name the options'
  // pattern ("FisFormatPIT") makes for the work, with ".dwg"; "PIT" and the
  // work number when there is no pattern.
  QString PitDrawingName();
  const QString& LastPitDwg() const { return FLastPitDwg; }
  const QString& LastPadPdf() const { return FLastPadPdf; }
  // "Generează raport verificare atribute": every attribute's value for the
  // work as the document models will receive it (the work date of the chosen kind).
  TCPRapAtribRows AttribReportRows();
  // After the configuration dialog was accepted: the documentation marked
  // modified when the work's plan scale or page format no longer matches the
  // configuration, the plan scale taken, the configuration written, and the
  // CAD told ("+SetNewCfg ", "RedrawWin" with 111) only when hasCad and a
  // value it draws with changed. True when the CAD was told.
  // After the documentation options dialog was accepted with options: with a
  // file open and both the surveyor's name and the authorisation series and
  // number changed, question 311 decides whether the new surveyor enters the
  // open documentation (no: the editor's surveyor is kept and only the other
  // options change). A new letter case of the names (ChPrenume, NumePersTFT,
  // NumeStrTFT) writes the holders' and the addresses' texts again. True when
  // the surveyor shown changed.
  bool OptionsAccepted(TGenValueOptVUD options);
  // CfgAccepted with the CAD of the command line (CadWndParam) told through
  // the program's command sender: its window brought to the front, then
  // "+SetNewCfg " queued and run and "RedrawWin" sent with code 111.
  bool CfgAcceptedToCad(const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg);
  // The configuration into what the documents read: the report table
  // settings, coordinate decimals, CSV separator, axis names and units,
  // and the plan sheet's page and scale into the work.
  void ApplyCfgToDocs(const frame::TPlovCfgFile& cfg);
  bool CfgAccepted(const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg, bool hasCad,
                   const std::function<void(const QString&)>& queueCmd,
                   const std::function<void(const QString&, quint64)>& sendCode,
                   const std::function<void()>& bringCadToFront = {});
  // Waits for "FILE_SAVED" at most CadWaitSec; the editor is busy meanwhile
  // and StopCadWait ends the wait. A wait that reaches its limit says so,
  // naming the step and the drawing.
  TCPWaitEnd WaitFileSaved(const QString& step, const QString& drawing);
  // A wait for another answer of the CAD, with the same limit and Stop.
  TCPWaitEnd WaitCadReply(const QString& step, const QString& drawing, const std::function<bool()>& answered);
  void StopCadWait() { FCadWaitStop = true; }
  // "Desenaţi în Google Earth" (draw) and "Salvaţi în fişier Google Earth"
  // (the KML or KMZ fileName): only the operation type is required and at
  // least one property (message 30); false after the reason was told.
  bool DrawOrSaveGE(bool draw, const QString& fileName);
  // The Google Earth file proposed for the work file: its name with ".kmz".
  QString ProposedGEFile() const;
  bool CadWaiting() const { return FCadWaiting; }

  // ---- undo (GenCPUndo.cpp)
  // The documentation's history is its document's undo stack: its
  // properties (their parcels, buildings, individual units and
  // registrations), its holders and its deeds. The window's frames edit the
  // data in place and tell which part they changed as they change it;
  // RecordEdits then makes the change one command, which keeps only the
  // properties, holders or deeds that changed, as they were before and after,
  // and reads no part that was not told changed. A load, a start or a closed
  // file begins the history afresh; a save marks the present step clean, and
  // the modified mark follows the clean state. The header (operation type,
  // work number, dates, scale) keeps no history: its change marks the
  // documentation modified until the next save.
  TWorkUndoStack& UndoStack() { return FDoc.UndoStack(); }
  // The parts of the documentation an edit changes.
  enum TEditPart : unsigned { epProperties = 1, epHolders = 2, epDeeds = 4, epAll = 7 };
  // parts were changed in place (the holders or deeds taken from their
  // grids, the properties by their frame): modified, and the next
  // RecordEdits makes the change a step. No part: the header changed.
  void MarkEdited(unsigned parts);
  // One step for the parts changed since the last one (those MarkEdited
  // named, the properties when the property frame is marked modified, every
  // part after a MarkModified that names none); false when nothing changed
  // (or nothing was marked since the last step, or a step is being undone).
  // mergeKey names what was edited (a cell of a grid or of the property's
  // value list): an edit of the same key that changes the same property,
  // holders or deeds in place (none added or removed) as the step on top
  // did, with no other step, undo or save between them, is merged into that
  // step, so that typing into one cell is one step. An empty key merges with
  // nothing.
  bool RecordEdits(const QString& mergeKey = QString());
  // A change made through the core: what change does is one step, and the
  // documentation is modified. Without parts every part is compared.
  void Edit(const std::function<void()>& change);
  void Edit(unsigned parts, const std::function<void()>& change);
  bool CanUndo() const;
  bool CanRedo() const;
  // The changes not yet recorded are recorded first; then one step back or
  // forth, the frame and the window shown again (DataChanged). Modified
  // unless the step reached is the saved state. False when there was no
  // step.
  // allUndone: the undo brought the work back to its saved state.
  bool Undo(bool* allUndone = nullptr);
  bool Redo();
  // The history changed (a step kept or merged, undone, redone, the clean
  // state moved, the history cleared): the window's undo and redo commands.
  std::function<void()> HistoryChanged;

 private:
  struct TUndoState;
  class TUndoCommand;
  // Marks of FUnrecorded beside the parts: the header changed (modified
  // until the next save); what changed was not told (a change found in no
  // part is the header's).
  static constexpr unsigned epHeader = 8, epUntold = 16;
  // The parts named of the data as they are now into into (the others left).
  void CaptureUndoParts(TUndoState& into, unsigned parts) const;
  void NewUndoBase();
  // A step's change put into the data (undone: its before, redone: its
  // after), the frame and the window shown again.
  void ApplyUndoChange(const TUndoCommand& cmd, bool redo);
  // The history dropped; the data as they are now are its start.
  void ResetHistory();
  void ClearWork();
  void AfterLoad(const QString& readFile, const QString& editName, bool nameIsRead);
  void Fail(const QString& reason);
  void EmitCaption();
  void WritePlanScale();
  // The document-attribute interpreter over the work as it stands (the
  // attribute settings of the options file read).
  // chosenDate: the date of the header's chosen kind (else the work date).
  std::unique_ptr<TAttribInterpret> MakeInterpreter(bool chosenDate = false);
  // The work number a file name made by the naming schemes carries (empty when none).
  QString NrLucrFromFileName(const QString& fileName);

  TCPEditorFiles FFiles;
  TWorkDocument& FDoc;
  TCPPropertyFrame* FFrame = nullptr;
  TPersonList FPersons;
  TDeedList FDeeds;
  TInfoSuplLucr FInfoSuplLucr;
  TGenValueOptVUD FOptions;
  QString FCaption, FCaptionText;
  QString FCurFileCP, FLastOpenFile, FCPInitialDir, FTextOnEnter, FNrLucr, FLastError;
  bool FHasOpenFN = false;
  // The edited name is a file this editor read or wrote (not only the
  // sibling name of a CP or CGXML file read).
  bool FNameIsOwn = false;
  bool FLotIniAlip = true;
  bool FDateFromFile = false;
  int FOperType = -1;
  int FDateKind = 0;
  int FFileNameFormatType = 2;
  std::array<double, 2> FLstDataLucr{{0, 0}};
  double FScale = 1000;
  QStringList FLstSavedFiles, FLstNotSaved;
  QString FDrawDir, FLastPadPdf;
  bool FCadWaiting = false, FCadWaitStop = false;
  bool FDocFinSigned = false;
  QString FLastPitDwg;
  // The data as of the last step: what the next change of a part is
  // measured against.
  std::shared_ptr<TUndoState> FUndoBase;
  bool FUndoApplying = false;
  // The parts (and epHeader, epUntold) marked since the last step was
  // recorded (the property frame's own flag aside).
  unsigned FUnrecorded = 0;
  int FHistoryObserver = 0;
};

}  // namespace plovit::cadastre::editing
