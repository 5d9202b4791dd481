// The messages the editor windows of the suite exchange over the window bus
// (the CP, multiple-cadastre, sector and UAT editors, each in a process of
// its own): the codes, the payload forms every kind writes and reads, the
// comparison of file names, and the sector editor's side of the exchange.
//
// Payloads: a file is a full path; a cell is "col;row;file" (three fields
// split at ";", each trimmed, text after a third ";" dropped, a field that is
// no integer read as 0); a list is its lines each ended by CR LF; the search
// data are seven such lines per property. A line written into a list never
// holds CR or LF of its own (they become blanks), so the receiver's count of
// lines stays the count of entries.
//
// File names are compared as canonical paths (absolute, "." and ".." and
// symbolic links resolved), exactly: another letter case is another file.
//
// The sector editor keeps its file locked from open to close. Telling the UAT
// windows that the file was saved never releases the lock (a UAT editor reads
// a held file through the editor, codes 10101 to 10107), so no other process
// can write the file meanwhile. Every send has a time-out; a peer that does
// not answer in time is skipped and costs at most its limit.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ConstGen.h"
#include "SCCadAnswers.h"
#include "WindowBus.h"

namespace plovit::cadastre::editing {

class TSCEditor;

// ---- the codes
inline constexpr quint64 kEdCodeAskUnsaved = 10008;   // "send me your file if it has unsaved edits"
inline constexpr quint64 kEdCodeUnsavedFile = 10009;  // reply to 10008: the file
inline constexpr quint64 kEdCodeSelectCell = 10010;   // cell payload: select it when it is your file
inline constexpr quint64 kEdCodeFileLoaded = 10011;   // another editor of the class opened its file
inline constexpr quint64 kEdCodeFormActive = 10012;   // another editor of the class came up
inline constexpr quint64 kEdCodeFileSaved = 10013;    // to the UAT windows: the sector file was saved
inline constexpr quint64 kEdCodeHoldFile = 10014;     // answer: this window holds the file and did it
inline constexpr quint64 kEdCodeDocOptions = 10015;   // to the UAT window: read the documentation options again
inline constexpr quint64 kEdCodeConfig = 10016;       // to the UAT window: read the configuration again
inline constexpr quint64 kEdCodeReload = 10017;       // the file was rewritten by another window
inline constexpr quint64 kEdCodeAskFile = 10018;      // "do you hold this file?"
inline constexpr quint64 kEdCodeFileRead = 10019;     // UAT reply to 10013: the row was read again
inline constexpr quint64 kEdCodeAskLocStr = 10101;    // the localities and streets of a held file
inline constexpr quint64 kEdCodeLocStr = 10102;
inline constexpr quint64 kEdCodeAskTarla = 10103;     // the tarlas of a held file
inline constexpr quint64 kEdCodeTarla = 10104;
inline constexpr quint64 kEdCodeAskFind = 10105;      // the search data of a held file
inline constexpr quint64 kEdCodeFind = 10106;
// The whole work of a held file, as its file would hold it with the edits
// not saved yet: the search by criteria over a UAT reads a held file so.
inline constexpr quint64 kEdCodeAskWork = 10107;
inline constexpr quint64 kEdCodeWork = 10108;      // reply to 10107: the work file's document text

// The window classes of the four editor kinds.
inline constexpr char kEdClassCP[] = "TFormGenCP";
inline constexpr char kEdClassCM[] = "TFormGenCM";
inline constexpr char kEdClassSC[] = "TFormRidAV";
inline constexpr char kEdClassUAT[] = "TFormRozIRI";

// Time-outs: the broadcasts and the short replies; the questions whose reply
// carries a whole list, and those replies.
inline constexpr int kEdShortTimeoutMs = 1000;
// The longest an ask for the file a window is still opening waits: inside the
// asker's short limit, so that the answer still reaches it.
inline constexpr int kEdOpeningWaitMs = 800;
inline constexpr int kEdListTimeoutMs = 10000;

// ---- payloads
struct TEdCell {
  int Col = 0, Row = 0;
  QString File;
};
QString EdCellPayload(int col, int row, const QString& file);
TEdCell ReadEdCellPayload(const QString& text);

// Every line followed by CR LF; CR and LF inside a line become blanks.
QString EdListPayload(const QStringList& lines);
// The lines of a list payload (the empty text is no line).
QStringList ReadEdListPayload(const QString& text);

// One property of the search data (seven lines).
struct TEdFindRecord {
  QString IdTeren;
  double SupMas = 0;
  QString NrTitlu, Tarla, Parcela, Persoane;
  std::optional<TMinMaxRec> Limits;  // only when its line has exactly seven numbers
};
// The search data: line count / 7 records (a shorter tail is dropped).
std::vector<TEdFindRecord> ReadEdFindPayload(const QString& text);

// What the cell of a 10010 selects in a table of colCount columns whose
// data rows are firstRow .. lastRow: column 1 that cell and its row, a
// column from 2 to the last that cell, a negative column the whole row;
// column 0, a column past the last or a row outside the data rows nothing.
struct TEdCellSel {
  enum TKind { None, CellAndRow, Cell, WholeRow } Kind = None;
  int Col = 0, Row = 0;
};
TEdCellSel EdCellSelection(int col, int row, int colCount, int firstRow, int lastRow);

// ---- file names
// The canonical form of a path (the absolute clean path for one that does
// not exist); empty for an empty text.
QString EdCanonicalPath(const QString& path);
// Both names not empty and the same canonical path, letter case counting.
bool EdSameFile(const QString& a, const QString& b);

// ---- files dropped on the sector table
// The names of a drop: the existing files, and the ".SCxml" / ".SCxmz" files
// of each dropped folder and its sub-folders (in name order); the sector
// files (any letter case of the extension) apart from the others.
struct TSCDropFiles {
  QStringList Sector, Others;
};
TSCDropFiles SCDropFileList(const QStringList& dropped);
// The largest number of further sector files a drop starts processes for
// ("FormRidAV setting"/"MaxDropProcesses").
inline constexpr int kSCDropMaxProcesses = 8;

// ---- the sector editor's side
class TSCProtocol {
 public:
  // A send of the protocol: the target, the code, the text and the time-out.
  using Sender = std::function<SendResult(WindowHandle target, quint64 code, const QString& text, int timeoutMs)>;

  explicit TSCProtocol(TSCEditor& editor);

  // The window that replies go out from (the editor's bus window).
  WindowHandle Self = 0;
  // The sends (default: the window bus from Self).
  Sender Send;
  // The windows of a class other than Self, in enumeration order (default:
  // the bus's visible windows).
  std::function<std::vector<WindowHandle>(const QString& className)> FindWindows;

  // ---- what the window does for the protocol
  // 10010 for the own file: select the cell (column 1 the cell and its row,
  // 2.. that cell, a negative column the whole row; column 0, a column past
  // the last or a row outside the data rows nothing); the window also comes
  // to the front.
  std::function<void(int col, int row)> SelectCell;
  // Question 402 for the file; true on Yes.
  std::function<bool(const QString& file)> AskReload;
  // The save prompt before a reload (the editor's AskSaveChanges when not
  // set); mrCancel stops the reload.
  std::function<int()> AskSave;
  // Before a reload: stop a running check, unlock the description columns,
  // close the row windows.
  std::function<void()> BeforeReload;
  // After the file was read again (the window shows its work information).
  std::function<void()> AfterReload;
  // Shown while the UAT windows are told of a save.
  std::function<void(const QString&)> ShowHint;

  // A text the CAD answers with (SCAnswerOf), whatever its code: handled
  // here before the codes are looked at; the message's result is its code.
  std::function<void(TSCAnswer)> CadAnswer;

  // While the window is still opening the file it was started with: that
  // file, and the wait (at most the given milliseconds) until it is open or
  // its opening failed. An ask for the file that comes earlier waits so, and
  // is answered for the file as it then stands (kEdOpeningWaitMs).
  QString OpeningFile;
  std::function<void(int timeoutMs)> AwaitOpening;

  // The fields the messages set.
  bool NewFileIsLoaded = false;
  bool NewMainFormIsActive = false;
  WindowHandle FHandleFormUAT = 0;

  // The handler of the bus: the answer of the message.
  qint64 Handle(const CopyDataMessage& m);

  // After the own file was saved under its own name: 10013 to every UAT
  // window (the lock kept). The number of windows that answered.
  int TellUATWindowsSaved(const QString& file);
  // After the own file was opened: 10011 to the other sector windows; when
  // the window came up for the first time: 10012.
  void TellFileLoaded();
  void TellFormActive();
  // One new process of program per file ("/SC" and the file as arguments,
  // no shell), one after the other: before each the two flags are cleared,
  // after it at most waitPasses passes of processEvents and 100 ms wait for
  // both flags (the new editor's 10011 and 10012). The number started; a
  // start that failed is told (stderr and the message sink) and the next
  // file is tried.
  int StartEditorsFor(const QStringList& files, const QString& program, const std::function<void()>& processEvents,
                      int waitPasses = 30);
  // 10015 / 10016 to the UAT window that last asked for a cell; false when
  // there is none or it did not answer.
  bool TellUATDocOptions();
  bool TellUATConfig();

 private:
  SendResult DoSend(WindowHandle target, quint64 code, const QString& text, int timeoutMs);
  void Broadcast(const QString& className, quint64 code, const QString& text, int timeoutMs);
  bool IsOwnFile(const QString& text) const;
  qint64 OnReload(const CopyDataMessage& m);
  qint64 OnListAsk(const CopyDataMessage& m, quint64 reply);
  qint64 OnWorkAsk(const CopyDataMessage& m);

  TSCEditor& FEditor;
};

}  // namespace plovit::cadastre::editing
