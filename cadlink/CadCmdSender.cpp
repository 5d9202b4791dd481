#include "CadCmdSender.h"

#include "CadWindow.h"
#include "FctStr.h"
#include "FisUtil.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace plovit {

bool CfgSavedReply = false;
bool CfgLoadedReply = false;
bool CmdCancelReply = false;
std::unique_ptr<TSendCadCmd> SendCadCmd;

namespace {

WindowHandle mainWindow = 0;

// Pause between two lines, and quiet after the CAD took a line.
constexpr int kPaceMs = 350;
constexpr int kQuietAfterLineMs = 250;

const QString& EscLine() {
  static const QString esc(3, QChar(27));
  return esc;
}

const QChar CR(13);

QString Num(double v) { return RealToStrGen(v); }

// The zoom window around two corners, with a tenth of each extent added on
// every side: "L,B" and "R,T" values.
struct ZoomWindow {
  QString l, b, r, t;
};
ZoomWindow MarginWindow(double x1, double y1, double x2, double y2) {
  const double dx = std::fabs(x2 - x1) / 10, dy = std::fabs(y2 - y1) / 10;
  return {Num(std::min(x1, x2) - dx), Num(std::min(y1, y2) - dy), Num(std::max(x1, x2) + dx),
          Num(std::max(y1, y2) + dy)};
}

}  // namespace

bool NoteCadReply(const QString& text) {
  if (text == QLatin1String("CFG_SAVED")) CfgSavedReply = true;
  else if (text == QLatin1String("CFG_LOADED")) CfgLoadedReply = true;
  else if (text == QLatin1String("CMD_CANCEL")) CmdCancelReply = true;
  else return false;
  return true;
}

QString CadAnswerText(const QString& answer, quint64 request) {
  return request == 0 ? answer : answer + u' ' + QString::number(request);
}

QString CadAnswerOf(const QString& text, quint64* request) {
  if (request) *request = 0;
  const qsizetype blank = text.lastIndexOf(u' ');
  if (blank <= 0 || blank + 1 >= text.size()) return text;
  const QString tail = text.mid(blank + 1);
  for (const QChar c : tail)
    if (c < u'0' || c > u'9') return text;
  bool ok = false;
  const quint64 n = tail.toULongLong(&ok);
  if (!ok || n == 0) return text;
  if (request) *request = n;
  return text.left(blank);
}

quint64 NextCadRequestNumber() {
  static quint64 last = 0;
  return ++last;
}

void SetCadLinkMainWindow(WindowHandle window) { mainWindow = window; }
WindowHandle CadLinkMainWindow() { return mainWindow; }

bool SendCopyDataText(const QString& text, quint64 code, WindowHandle target, WindowHandle sender) {
  if (!target || !IsWindow(target)) return false;
  // Texts longer than 255 characters (load lines of long paths) go whole:
  // a cut path would load another file.
  const SendResult r = SendCopyData(target, sender, code, text, kCadSendTimeoutMs);
  if (code == 1) QThread::msleep(kQuietAfterLineMs);
  return r.delivered;
}

void SendCodeToCad(const QString& text, quint64 code) {
  if (CadWndParam && IsWindow(CadWndParam)) SendCopyDataText(text, code, CadWndParam, CadLinkMainWindow());
}

// ---- TSendCadCmd --------------------------------------------------------------

TSendCadCmd::TSendCadCmd(WindowHandle owner) : FSenderHnd(owner ? owner : CadLinkMainWindow()) {}

TSendCadCmd::~TSendCadCmd() {
  // Freed by a handler in the middle of a run: the run is finished here (the
  // run below on the stack then ends without touching this object). Lines
  // queued with no run going are dropped: nothing waits for ever.
  if (FIsExecute) Execute();
  *FAlive = false;
}

void TSendCadCmd::AddCmd(const QString& cmd) {
  if (cmd.isEmpty()) return;
  FStopDel = true;
  FComands << EscLine() << cmd;
  FStopDel = false;
}

void TSendCadCmd::AddClearCmd() {
  FStopDel = true;
  FComands << EscLine();
  FStopDel = false;
}

void TellCadDialogClosed(WindowHandle owner, quint64 code) {
  {
    TSendCadCmd clear(owner);
    clear.AddClearCmd();
    clear.Execute();
  }
  SendCodeToCad(QString(), code);
}

void TSendCadCmd::CheckCadKind() {
  if (CadKind == kCadKindUnknown) CadKind = GetCadKindFromRegistry(GetCadWnd());
}

bool TSendCadCmd::LispForm() const { return CadKind == 1 && CadMainWnd && IsWindow(CadMainWnd); }

void TSendCadCmd::AddCmdZoomEnt(const QString& entHnd) {
  CheckCadKind();
  const QString h = LispEscape(entHnd);
  if (LispForm())
    AddCmd(QStringLiteral("(if (handent \"%1\")(command \"._ZOOM\" \"_OBject\" (handent \"%1\") \"\"))(princ) ").arg(h));
  else
    AddCmd(QStringLiteral("._ZOOM _OBject (handent \"%1\")").arg(h) + CR + CR);
}

void TSendCadCmd::AddCmdSelEnt(const QString& entHnd) {
  CheckCadKind();
  const QString h = LispEscape(entHnd);
  if (LispForm())
    AddCmd(QStringLiteral("(if (handent \"%1\")(sssetfirst nil (ssadd (handent \"%1\"))))(princ) ").arg(h));
  else
    AddCmd(CadSelectCommand() + QStringLiteral(" (handent \"%1\")").arg(h) + CR + CR);
}

void TSendCadCmd::AddCmdZoomSelEnt(const QString& entHnd) {
  CheckCadKind();
  const QString h = LispEscape(entHnd);
  if (LispForm())
    AddCmd(QStringLiteral("(if (handent \"%1\")(progn (command \"._ZOOM\" \"_OBject\" (handent \"%1\") \"\")"
                          "(sssetfirst nil (ssadd (handent \"%1\")))))(princ) ")
               .arg(h));
  else
    AddCmd(QStringLiteral("._ZOOM _OBject (handent \"%1\")").arg(h) + CR + CR + CadSelectCommand() +
           QStringLiteral(" (handent \"%1\")").arg(h) + CR + CR);
}

void TSendCadCmd::AddCmdZoomSelEnt(quint32 entHnd) {
  AddCmdZoomSelEnt(QStringLiteral("%1").arg(entHnd, 8, 16, QLatin1Char('0')).toUpper());
}

void TSendCadCmd::AddCmdZoomCenter(double x, double y, const QString& vpHeight) {
  CheckCadKind();
  if (LispForm())
    AddCmd(QStringLiteral("(command \"._ZOOM\" \"_C\" (list %1 %2) \"%3\")").arg(Num(x), Num(y), LispEscape(vpHeight)) + CR);
  else
    AddCmd(QStringLiteral("._ZOOM _C %1,%2 %3").arg(Num(x), Num(y), vpHeight) + CR);
}

void TSendCadCmd::AddCmdZoomMarkPnt(double x, double y, bool drawCircle, const QString& vpHeight) {
  CheckCadKind();
  const QString mark =
      QStringLiteral("+MarkPnt %1,%2,%3").arg(Num(x), Num(y), drawCircle ? QStringLiteral("1.0") : QStringLiteral("0.0")) + CR;
  if (LispForm())
    AddCmd(QStringLiteral("(command \"._ZOOM\" \"_C\" (list %1 %2) \"%3\") ").arg(Num(x), Num(y), LispEscape(vpHeight)) + mark);
  else
    AddCmd(QStringLiteral("._ZOOM _C %1,%2 %3").arg(Num(x), Num(y), vpHeight) + CR + mark);
}

void TSendCadCmd::AddCmdZoomMarkLine(double x1, double y1, double x2, double y2) {
  const ZoomWindow w = MarginWindow(x1, y1, x2, y2);
  const QString mark = QStringLiteral("+MarkLine %1,%2 %3,%4").arg(Num(x1), Num(y1), Num(x2), Num(y2)) + CR;
  if (LispForm())
    AddCmd(QStringLiteral("(command \"._ZOOM\" \"_W\" (list %1 %2) (list %3 %4)) ").arg(w.l, w.b, w.r, w.t) + mark);
  else
    AddCmd(QStringLiteral("._ZOOM _W %1,%2 %3,%4").arg(w.l, w.b, w.r, w.t) + CR + mark);
}

void TSendCadCmd::AddCmdZoomWin(double x1, double y1, double x2, double y2) {
  const ZoomWindow w = MarginWindow(x1, y1, x2, y2);
  if (LispForm())
    AddCmd(QStringLiteral("(command \"._ZOOM\" \"_W\" (list %1 %2) (list %3 %4))").arg(w.l, w.b, w.r, w.t) + CR);
  else
    AddCmd(QStringLiteral("._ZOOM _W %1,%2 %3,%4").arg(w.l, w.b, w.r, w.t) + CR);
}

void TSendCadCmd::AddLoadLspFile(const QString& fileName) {
  CheckCadKind();
  AddCmd(QStringLiteral("(load \"%1\") ").arg(LispEscape(fileName)));
}

void TSendCadCmd::Execute() {
  const std::shared_ptr<bool> alive = FAlive;  // this object may be freed by a handler
  if (!(CadWndParam && IsWindow(CadWndParam)) && !(CadMainWnd && IsWindow(CadMainWnd)))
    CadMainWnd = FindCadMainWindow(CadLinkMainWindow());
  const WindowHandle target = GetCadWnd();
  if (target) {
    while (!FComands.isEmpty()) {
      FIsExecute = true;
      while (FStopDel) {
        PumpCadMessages();
        if (!*alive) return;
      }
      if (FComands.isEmpty()) break;
      const QString line = FComands.takeFirst();
      PumpCadMessages();
      if (!*alive) return;
      QElapsedTimer pace;
      pace.start();
      const bool taken = SendCopyDataText(line, 1, target, FSenderHnd);
      if (!*alive) return;
      if (!taken && IsWindow(target)) {
        // The CAD is there but did not take the line in time: the rest of
        // the run is dropped rather than waiting for each line in turn.
        FComands.clear();
        break;
      }
      while (pace.elapsed() < kPaceMs) {
        PumpCadMessages(static_cast<int>(std::min<qint64>(10, kPaceMs - pace.elapsed())));
        if (!*alive) return;
      }
    }
  }
  FComands.clear();
  FIsExecute = false;
}

bool TSendCadCmd::ConfigExchange(const QString& lspFileName, const QString& handleFile, const QString& cmd,
                                 bool& reply) {
  reply = false;
  CmdCancelReply = false;
  const WindowHandle answerTo = CadLinkMainWindow() ? CadLinkMainWindow() : FSenderHnd;
  SaveLineToFile(handleFile, QString::number(answerTo));
  if (!lspFileName.isEmpty()) AddLoadLspFile(lspFileName);
  AddCmd(cmd);
  Execute();
  // Only the reply flags (globals) are used from here: a handler may have
  // freed this sender meanwhile.
  for (int i = 0; i < 50 && !reply; ++i) PumpCadMessages(50);
  return reply;
}

bool TSendCadCmd::SendCmdSaveCfg(const QString& lspFileName, const QString& handleFile) {
  return ConfigExchange(lspFileName, handleFile, QStringLiteral("+SaveCfg "), CfgSavedReply);
}

bool TSendCadCmd::SendCmdLoadCfg(const QString& lspFileName, const QString& handleFile) {
  return ConfigExchange(lspFileName, handleFile, QStringLiteral("+LoadCfg "), CfgLoadedReply);
}

bool TSendCadCmd::SendCmdSetCfg(const QString& cmdName, const QString& handleFile, bool bringToTop) {
  CfgSavedReply = false;
  CmdCancelReply = false;
  if (bringToTop) WinCadBringToTop();
  const WindowHandle answerTo = CadLinkMainWindow() ? CadLinkMainWindow() : FSenderHnd;
  SaveLineToFile(handleFile, QString::number(answerTo));
  AddCmd(cmdName + QLatin1Char(' '));
  Execute();
  for (int i = 0; i < 200 && !CfgSavedReply && !CmdCancelReply; ++i) PumpCadMessages(50);
  return CfgSavedReply;
}

void TSendCadCmd::WinCadBringToTop() { plovit::WinCadBringToTop(); }

void RunLspFileInCad(const QString& fileName, bool bringToFront) {
  if (!SendCadCmd) return;
  if (bringToFront) SendCadCmd->WinCadBringToTop();
  if (CadMainWnd && IsWindow(CadMainWnd)) {
    SendCadCmd->AddLoadLspFile(fileName);
    SendCadCmd->Execute();
  } else if (CadWndParam && IsWindow(CadWndParam)) {
    SendCadCmd->AddCmd(QStringLiteral("+DrawEnts "));
    SendCadCmd->Execute();
    SendCodeToCad(QStringLiteral("RedrawWin"), 111);
  }
}

}  // namespace plovit
