// CalcRadDoc: what the radiated-points window edits, without widgets. It
// owns the job (TMas) and binds it to four tables of texts: the station
// points (the known points), the backsights and the measurements of the
// selected station, and the computed points; it keeps the station list, the
// message list with the rows each message is about, the flags that decide
// the closing questions, the names proposed for saving and the report file
// left for the CAD side, and the two settings sections of the window.
//
// Every table is a list of rows, each row the texts of its data columns
// (column 1 of the window's grid is index 0 here):
//   station points: name, N, E, Z, code
//   backsights:     sighted point, Hz, V
//   measurements:   name, D, Hz, V, target height, code
//   computed:       name, N, E, Z, code
#pragma once

#include "Mas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace plovit {
class TIniFis;
class TCoo;
}

namespace plovit::survey {

using TRadRow = QStringList;
using TRadRows = std::vector<TRadRow>;

// ---- file names and kinds

enum class TRadMode { Cad, Standalone };  // RAD from the drawing, /R on its own

// The job file: the parameter expanded to a full path (empty stays empty); in
// CAD mode its extension becomes extRad (".rad" when empty).
QString RadJobFileName(TRadMode mode, const QString& param, const QString& extRad);
// The job file's name without folder and extension (empty without a job).
QString RadJobBaseName(const QString& jobFile);
// Proposed names: the measurements, the station points (" (CodSt)", or
// " (Stn)" without a station code), the computed points. Empty without a job.
QString RadProposedMasName(const QString& jobFile);
QString RadProposedStnName(const QString& jobFile, const QString& codSt);
QString RadProposedRadName(const QString& jobFile);
// A file extension of the configuration with its dot (".rad" for "rad"),
// fallback when the configuration names none.
QString RadExtension(const QString& ext, const QString& fallback);
// The extension a save dialog's filter adds to a name typed without one:
// the one pattern "*.ext" of "Text (*.ext)", without its dot; empty for
// "(*)" and for a filter of several patterns.
QString RadFilterSuffix(const QString& filter);
// The report file of the CAD side: the job file with ".tmp".
QString RadReportFileName(const QString& jobFile);
// The kind of a measurement file by its extension (upper case compared).
TTipFisMas RadKindByExt(const QString& fileName);
// The kind for a filter index of the import dialog (1: by extension, 2 the
// program's own file, 3..10 the raw families); the own file for others.
TTipFisMas RadImportKind(int filterIdx, const QString& fileName);
// The coordinate file type for a filter index of the open (2 entries of
// text first) and the save dialog; instruments follow (index - 6 / - 7).
int RadCooOpenType(int filterIdx);
int RadCooSaveType(int filterIdx);
// The save dialog's filter index for a file of that name: the current one
// while its extension is the file's, else the first entry of the file's
// extension (extCoo: the text coordinates' own; the instruments' files after
// the six own entries), else the current one.
int RadCooSaveFilterOfFile(const QString& fileName, const QString& extCoo, int current,
                           const QStringList& instrExts = {});

// ---- options

// FactSc from what the options dialog's edit holds, and back.
double RadFactScFromEntry(uint8_t optRD, double value);
double RadEntryFromFactSc(uint8_t optRD, double factSc);
// The defaults of the options dialog's reset button.
OptGenCalcRadRec RadResetGenOptions();
OptCalcRadRec RadResetCalcOptions();

inline const char* const kRadFormSection = "FormCalcRad setting";
inline const char* const kRadOptSection = "CalcRad setting";

// The section "CalcRad setting": read with the defaults when read (cfgCodSt
// is the configuration's station code); written key by key.
void RadReadOptions(const TIniFis& ini, const QString& cfgCodSt, OptGenCalcRadRec& gen, OptCalcRadRec& calc);
void RadWriteOptions(TIniFis& ini, const OptGenCalcRadRec& gen, const OptCalcRadRec& calc);

// The keys of "FormCalcRad setting" the window keeps besides its placement
// and column widths.
struct TRadFormSettings {
  QString InitialDir;
  int FilterIdxCooOpen = 2, FilterIdxCooSave = 1, FilterIdxMas = 1;
};
TRadFormSettings RadReadFormSettings(const TIniFis& ini);
void RadWriteFormSettings(TIniFis& ini, const TRadFormSettings& s);

// ---- closing

enum class TRadAnswer { Yes, No, Cancel };

struct TRadCloseState {
  bool Modified = false;   // FModificat
  bool HasJob = false;     // known points or stations
  bool HaveRad = false;    // computed points shown
  bool RadSaved = true;    // and saved
};

// Message numbers of the questions.
inline constexpr int kRadAskSaveMas = 511, kRadAskSaveRad = 512;
inline constexpr int kRadAskDelStnPts = 504, kRadAskDelStations = 513;
inline constexpr int kRadErrBadFile = 157;

// The closing questions: 511 while the job is modified, then 512 while the
// computed points are unsaved. ask(number) gives the answer; saveMas and
// saveRad run the two saves and return the state after them (a cancelled
// save leaves it as it was). True when the window may close.
bool RadMayClose(TRadCloseState state, const std::function<TRadAnswer(int)>& ask,
                 const std::function<TRadCloseState()>& saveMas,
                 const std::function<TRadCloseState()>& saveRad);

// ---- the document

// What a message line is about: rows of the station points, backsight and
// measurement tables and the station index (-1 where none).
struct TRadMsgTarget {
  int PntRow = -1, Stn = -1, VizRow = -1, MasRow = -1;
};

// Decimals of the configuration's units record.
struct TRadDecimals {
  int Coo = 3, Cota = 3, Dist = 3;
};

// How the report went: written, refused because a file of that name that
// this program did not write is there (the window asks before Replace),
// or failed (Why says why).
enum class TRadReport { Written, NeedsQuestion, Failed, NothingToReport };

class TCalcRadDoc {
 public:
  TCalcRadDoc();

  // Opening: the job file of the mode, the options read from the settings
  // and the decimals. A job file that exists is read as the program's own
  // measurement file. False (with LastError 157) when it exists but cannot
  // be read; the tables then stay empty.
  bool Open(TRadMode mode, const QString& param, const QString& extRad, const OptGenCalcRadRec& gen,
            const OptCalcRadRec& calc, const TRadDecimals& dec);
  TRadMode Mode() const { return FMode; }
  QString JobFile() const { return FJobFile; }
  // The caption's file part (" [site.rad]") after a load or save, else empty.
  QString CaptionFile() const { return FCaptionFile; }
  int LastError() const { return FLastError; }

  TMas& Mas() { return FMas; }
  const TMas& Mas() const { return FMas; }
  OptGenCalcRadRec GenOptions() const { return FGen; }
  OptCalcRadRec CalcOptions() const { return FCalc; }
  TRadDecimals Decimals() const { return FDec; }

  // Loads a file into the job (what it holds is added). The tables are
  // filled from the job, the last station shown, the computed table and the
  // messages emptied, then the load's messages listed. The first load after
  // opening does not mark the job modified; every later one does.
  bool LoadMeasurementFile(const QString& fileName, TTipFisMas kind);
  // Saves the job (with the window's options) as the program's own file.
  bool SaveMeasurements(const QString& fileName, QString* why = nullptr);

  // ---- station points
  const TRadRows& StnRows() const { return FStnRows; }
  // The table left after an edit: the known points rebuilt from it (rows
  // that do not read are left out), the name list refilled.
  void SetStnRows(const TRadRows& rows, bool changed);
  // Appends points of a coordinate file (name, N, E, Z, code) as rows;
  // with OnlySt and a station code only points of that code. The count added.
  int AddStnPoints(const std::vector<recnez>& pts);
  // Deletes every station point (after question 504 in the window).
  void DeleteAllStnPoints();
  // Names accepted from the table (the station name box's list).
  QStringList KnownNames() const { return FKnownNames; }
  // The pick list of the backsight name editor (without the station itself).
  QStringList SightedNames() const;
  void RebuildKnownPoints();

  // ---- stations
  QStringList StationNames() const;
  int Current() const { return FCur; }
  // Shows station i (-1 or an invalid index: none).
  void ShowStation(int i);
  void AddStation();
  // Removes the selected stations and shows the one at the lowest index.
  void DeleteStations(QList<int> selected);
  bool MoveStationUp();
  bool MoveStationDown();
  bool CanMoveUp() const { return FCur > 0; }
  bool CanMoveDown() const { return FCur >= 0 && FCur < FMas.CountStns() - 1; }
  // Undo and redo of the station operations (add, rename, move, delete):
  // each puts the stations back as they were, the current one with them.
  // An edit of the job by other means (grids, heights, imports) forgets them.
  bool CanUndoStations() const { return !FStnUndo.empty(); }
  bool CanRedoStations() const { return !FStnRedo.empty(); }
  bool UndoStations();
  bool RedoStations();
  // The name box got the focus / was left with text.
  void BeginRename();
  void EndRename(const QString& text);
  QString StationName() const { return FCur >= 0 ? FMas.StnGetST(FCur) : QString(); }
  // The instrument height box was left; stored when it differs by > 1e-8.
  void SetInstrumentHeight(double hs);
  double InstrumentHeight() const { return FCur >= 0 ? FMas.StnGetHs(FCur) : 0.0; }
  // The orientation box: the mean orientation with 4 decimals, "*Error*",
  // or empty without backsights or station.
  QString OmedText() const { return FOmed; }
  // Why the orientation box shows "*Error*": the messages of the failed
  // lookup ("903: Staţia „S1” …"), in the interface's language; empty
  // otherwise.
  QStringList OmedWhy() const { return FOmedWhy; }

  // ---- readings of the selected station
  const TRadRows& VizRows() const { return FVizRows; }
  const TRadRows& MasRows() const { return FMasRows; }
  // A reading table left after an edit: written back into the station.
  void SetVizRows(const TRadRows& rows, bool changed);
  void SetMasRows(const TRadRows& rows, bool changed);

  // Default texts of a new measurement row: the proposed name (empty with
  // UseInc off), "1.500" then the last target height typed.
  QString NameDefault() const { return FNameDefault; }
  QString TargetHeightDefault() const { return FHrDefault; }
  // A text typed into the name or target-height column.
  void TypedName(const QString& text);
  void TypedTargetHeight(const QString& text);
  // The distance editor closed: "*" for a value 0 within 1e-12.
  static QString DistanceText(const QString& text);

  // ---- options
  // The options dialog was accepted with these; true when the calculation
  // options changed (the computed points and messages then go).
  bool SetOptions(const OptGenCalcRadRec& gen, const OptCalcRadRec& calc);

  // ---- calculation and messages
  // Calculates: the computed table (the points, or the rejected
  // determinations when it failed), the message list and its targets.
  bool Calculate();
  const TRadRows& RadRows() const { return FRadRows; }
  bool HaveRad() const { return FHaveRad; }
  bool RadSaved() const { return FRadSaved; }
  // The computed points were saved by a writer outside the document (a
  // table document of the grid).
  void MarkRadSaved() { FRadSaved = true; }
  bool RadFailed() const { return FRadFailed; }
  // 911 seen (N and E marked), 912 seen (Z marked).
  bool MarkNE() const { return FMarkNE; }
  bool MarkZ() const { return FMarkZ; }
  QStringList Messages() const { return FMsgs; }
  // The rows a message line is about (an empty target for the closing line).
  TRadMsgTarget MessageTarget(int line) const;
  // Goes to what line names: the station shown; the target returned.
  TRadMsgTarget JumpToMessage(int line);
  void DeleteAllRad();
  // The head of the closing line of a successful calculation.
  void SetProcComplText(const QString& s) { FProcCompl = s; }

  // ---- search
  // The first row of a coordinate table (station points or computed) whose
  // name contains text ignoring case: from row 0 ("Find point", fromRow 0)
  // or after the current row ("Find next"), once more from the top when
  // nothing was found below. -1 when none.
  int FindInCooRows(bool computed, const QString& text, int fromRow) const;
  // The job searched from the last hit ("Find next") or from the start
  // ("Find point"): the station is shown and the target names the backsight
  // or measurement row (both -1 for the station name itself). Stn -1: none.
  TRadMsgTarget FindInJob(const QString& text, bool next);

  // Renumbers the measured points from start (1..2147483647).
  bool Renumber(int start);

  // ---- saves
  // The computed points (or the station points) as a coordinate file of
  // type -1..-4 or an instrument's (>= 0); csv separator, coordinate order.
  bool SaveCoo(bool computed, const QString& fileName, int tipFile, QChar chCsv, int tipNEZ,
               bool imperial, QString* why = nullptr);
  // The report file beside the job file (RadReportFileName), in CAD mode
  // only, while computed points are shown. replace: the
  // user agreed to replace a file this program did not write.
  TRadReport WriteReport(QChar chCsv, int tipNEZ, bool imperial, bool replace, QString* why = nullptr);
  // The first line of every report file.
  static QString ReportMark();

  // ---- flags
  bool Modified() const { return FModificat; }
  void SetModified() { FModificat = true; }
  TRadCloseState CloseState() const;

 private:
  void FillFromJob();
  void ApplyLastPtRad(int v);
  void ResetNameDefault();
  void ClearRad();
  void ListMessages();
  // The orientation box of the station shown, and why it fails.
  void UpdateOmed();
  TRadRow StnRowOf(const recnez& p) const;
  bool RowsToPoints(const TRadRows& rows, std::vector<recnez>& out) const;
  // The computed points into a coordinate list, as computed.
  bool FillComputed(TCoo& coo) const;
  struct TStnUndoStep {
    TMas Mas;
    int Cur = -1;
  };
  void PushStationUndo();
  void ForgetStationUndo();
  bool StepStationUndo(std::vector<TStnUndoStep>& from, std::vector<TStnUndoStep>& to);

  TMas FMas;
  std::vector<TStnUndoStep> FStnUndo, FStnRedo;
  TRadMode FMode = TRadMode::Standalone;
  QString FJobFile, FCaptionFile;
  OptGenCalcRadRec FGen;
  OptCalcRadRec FCalc;
  TRadDecimals FDec;
  int FLastError = 0;

  TRadRows FStnRows, FVizRows, FMasRows, FRadRows;
  // The known points as read (a job, a file of points), by the texts of the
  // row that shows them: a row left as shown keeps its values whole, an
  // edited row takes what it reads.
  std::vector<std::pair<TRadRow, recnez>> FStnExact;
  // The station points table's points (rows that do not read left out).
  std::vector<recnez> StnPoints() const;
  // The computed points as computed, one per row of FRadRows: the files are
  // written from these at their own decimals, never from the shown texts.
  std::vector<recrad> FRadPts;
  QStringList FKnownNames;
  int FCur = -1;
  QString FOmed;
  QString FLastSt;

  QStringList FMsgs;
  QStringList FOmedWhy;
  std::vector<TRadMsgTarget> FTargets;
  QString FProcCompl = QStringLiteral("Procesare completa");
  bool FMarkNE = false, FMarkZ = false;

  int FStartFindMas = 0;
  int FLastPtRad = 0;
  QString FNameDefault, FHrDefault = QStringLiteral("1.500");
  bool FHaveRad = false, FRadSaved = true, FRadFailed = false;
  bool FIsFirstLoad = true, FModificat = false;
};

}  // namespace plovit::survey
