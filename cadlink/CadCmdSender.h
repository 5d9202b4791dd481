// CadCmdSender: how the program makes the CAD act. Command lines are typed
// into the CAD main window as copy-data messages of code 1, which the CAD
// executes as typed input; they are queued and sent one at a time, at most one
// every 350 ms and each followed by 250 ms of quiet. The CAD-side LISP program
// answers with short code-1 texts sent to a window of this program; the three
// configuration answers set the reply flags that the exchanges below wait for.
//
// Every send has a time-out: a CAD that does not take a line in time ends the
// run (the lines after it are dropped), so a hung CAD never hangs the program.
// Everything runs on the user-interface thread; the waits serve the program's
// events and the bus messages sent to its windows, so message handlers run in
// the middle of a run (they may queue lines or run the queue themselves).
#pragma once

#include "LispText.h"
#include "WindowBus.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace plovit {

// The longest a CAD may take to handle one message.
inline constexpr int kCadSendTimeoutMs = 5000;

// The configuration answers of the CAD side (kept for the life of the
// process; only the start of an exchange clears them).
extern bool CfgSavedReply;
extern bool CfgLoadedReply;
extern bool CmdCancelReply;
// For the copy-data handler of the dialog that owns the process: sets the
// flag of "CFG_SAVED", "CFG_LOADED" or "CMD_CANCEL" (the whole text compared)
// and returns true; false for every other text.
bool NoteCadReply(const QString& text);

// An answer a script sends back for one request of a batch: the answer text,
// a blank and the request's number ("FILE_SAVED 17") when the request has a
// number (not 0), the plain text otherwise; a reader that compares the whole
// text sees a numbered answer as no answer of its own. Request numbers are
// the process's, counted up from 1. CadAnswerOf splits an answer text: the
// answer, and in *request its number (0 for a plain answer or a text whose
// tail is not a number, which is then taken whole).
QString CadAnswerText(const QString& answer, quint64 request);
QString CadAnswerOf(const QString& text, quint64* request);
quint64 NextCadRequestNumber();

// The bus window of the application's main form: the sender of the messages
// to the CAD and the window the CAD answers to. 0 until the frame sets it.
void SetCadLinkMainWindow(WindowHandle window);
WindowHandle CadLinkMainWindow();

// Sends the text with the code to the target when it is a live window and
// waits at most kCadSendTimeoutMs for it to be handled; after a code-1
// message, 250 ms of quiet follow. True when the target handled it in time.
bool SendCopyDataText(const QString& text, quint64 code, WindowHandle target, WindowHandle sender);
// SendCopyDataText to the CAD of the command line (CadWndParam) from the main
// window; nothing when there is no such window.
void SendCodeToCad(const QString& text, quint64 code);

class TSendCadCmd {
 public:
  // owner: the bus window of the dialog that sends; 0 for the main window.
  explicit TSendCadCmd(WindowHandle owner = 0);
  // Finishes a run that is going first; lines queued with no run going are
  // dropped unsent.
  ~TSendCadCmd();
  TSendCadCmd(const TSendCadCmd&) = delete;
  TSendCadCmd& operator=(const TSendCadCmd&) = delete;

  int CmdCount() const { return static_cast<int>(FComands.size()); }
  bool IsExecute() const { return FIsExecute; }
  const QStringList& Commands() const { return FComands; }
  WindowHandle SenderHandle() const { return FSenderHnd; }

  // The ESC line (three ESC characters) goes before every command.
  void AddCmd(const QString& cmd);
  void AddClearCmd();
  void AddCmdZoomEnt(const QString& entHnd);
  void AddCmdSelEnt(const QString& entHnd);
  void AddCmdZoomSelEnt(const QString& entHnd);
  void AddCmdZoomSelEnt(quint32 entHnd);  // written as 8 upper-case hex digits
  void AddCmdZoomCenter(double x, double y, const QString& vpHeight);
  void AddCmdZoomMarkPnt(double x, double y, bool drawCircle, const QString& vpHeight);
  void AddCmdZoomMarkLine(double x1, double y1, double x2, double y2);
  void AddCmdZoomWin(double x1, double y1, double x2, double y2);
  void AddLoadLspFile(const QString& fileName);

  // Sends the queue, paced, to the CAD window (found by title when none is
  // known); with no CAD the lines are dropped unsent. The queue ends empty.
  void Execute();

  // Exchanges: the main window's handle goes as the only line into
  // handleFile (the exchange file), the command is sent, and the answer is
  // awaited (2.5 s for save and load, 10 s for a CAD-side dialog).
  bool SendCmdSaveCfg(const QString& lspFileName, const QString& handleFile);
  bool SendCmdLoadCfg(const QString& lspFileName, const QString& handleFile);
  // True when "CFG_SAVED" came before "CMD_CANCEL" and before the time-out.
  bool SendCmdSetCfg(const QString& cmdName, const QString& handleFile, bool bringToTop);
  void WinCadBringToTop();

 private:
  void CheckCadKind();
  bool LispForm() const;
  bool ConfigExchange(const QString& lspFileName, const QString& handleFile, const QString& cmd, bool& reply);

  bool FStopDel = false;
  bool FIsExecute = false;
  WindowHandle FSenderHnd = 0;
  QStringList FComands;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The closing of a dialog the CAD started: a line of Escapes sent from the
// owner (the dialog's bus window) clears whatever command the dialog left on
// the CAD's command line, then the CAD is told the dialog closed (the code,
// with an empty text, SendCodeToCad).
void TellCadDialogClosed(WindowHandle owner, quint64 code);

// The process's sender, made by the dialog that owns the process.
extern std::unique_ptr<TSendCadCmd> SendCadCmd;

// Has the CAD run a generated script: with a CAD found by title its file is
// loaded; with only the command line's CAD, "+DrawEnts " (which loads the
// script file itself) then "RedrawWin" (code 111). Nothing without a sender.
void RunLspFileInCad(const QString& fileName, bool bringToFront);

}  // namespace plovit
