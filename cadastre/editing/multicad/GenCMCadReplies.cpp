#include "GenCMCadReplies.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {
// Emptied in place: the CAD side keeps the name.
void EmptyExchangeFile(const QString& f) {
  QFile out(f);
  if (QFileInfo(f).isFile() && out.open(QIODevice::ReadWrite)) out.resize(0);
}
}  // namespace

TCMDrawAnswerTaken TakeDrawAnswerCM(TWorkRowStore& rows, const QString& exchFile, const QString& currentDwg,
                                    bool clearLabels, bool modifiedBefore, bool dataIsFromCad) {
  TCMDrawAnswerTaken t;
  t.Modified = modifiedBefore;
  QStringList lines;
  if (exchFile.isEmpty() || !QFileInfo(exchFile).isFile() || !LoadListFromFile(exchFile, &lines)) return t;
  t.Read = true;
  EmptyExchangeFile(exchFile);
  TCMDrawAnswer answer;
  if (!ParseDrawAnswerCM(lines, answer, &t.Why)) {
    t.Refused = true;
    return t;
  }
  t.Applied = ApplyDrawAnswerCM(rows, answer, currentDwg, clearLabels);
  t.DwgFile = answer.dwgFile;
  t.Modified = CMModifiedAfterDrawing(modifiedBefore, t.Applied.changed, dataIsFromCad);
  return t;
}

int TakeDeletedAnswerCM(TWorkRowStore& rows, const QString& exchFile, int top, int bottom) {
  const int n = ClearDeletedEntsCM(rows, ReadDeletedHandlesCM(exchFile), top, bottom);
  EmptyExchangeFile(exchFile);
  return n;
}

bool TakeFileClosedCM(const TCMCadAnswers& closed, quint64 sender, quint64 request, bool savedReply, QString* why) {
  QString setAside;
  if (!closed.Take(sender, request, &setAside)) {
    if (why) *why = setAside;
    return false;
  }
  if (closed.Awaiting() && closed.Request() != 0 && request == 0 && !savedReply) {
    if (why)
      *why = QStringLiteral("a late \"FILE_CLOSED\" of the CAD window %1 was ignored: it came before the answer of "
                            "the drawing awaited (request %2)")
                 .arg(sender)
                 .arg(closed.Request());
    return false;
  }
  return true;
}

bool CMSayOnce(QString& said, const QString& why) {
  if (why == said) return false;
  said = why;
  return true;
}

bool ChooseRowCadWindowCM(quint64 bus, const QString& dwg, int msgNo, bool hasCfg, frame::TPlovCfgFile& cfg,
                          const QString& cfgName, const QString& exch, bool* cfgRead) {
  if (cfgRead) *cfgRead = false;
  if (dwg.isEmpty()) {
    const WindowHandle w = GetCadWnd() ? GetCadWnd() : FindCadMainWindow(bus);
    if (!w) {
      ShowMsgVUD(76);
      return false;
    }
    CadMainWnd = w;
    return true;
  }
  const WindowHandle w = FindCadWindowOfFile(bus, dwg);
  if (!w) {
    ShowMsgVUD(msgNo, QDir::toNativeSeparators(dwg));
    return false;
  }
  CadMainWnd = w;
  // The drawing's CAD may hold other settings than the file: it saves them and they are read again.
  if (hasCfg && SendCadCmd && SendCadCmd->SendCmdSaveCfg(QString(), exch)) {
    cfg.SetCfgLoaded(false);
    cfg.ReadCfgFromFile(cfgName);
    if (cfgRead) *cfgRead = true;
  }
  return true;
}

TCMCadOpen OpenDrawingInCadCM(quint64 bus, const QString& dwg, int waitLimitMs,
                              const std::function<bool(const QString& path)>& open) {
  TCMCadOpen o;
  const std::vector<WindowHandle> held = FindCadWindowsOfFile(bus, dwg);
  if (!open || !open(dwg)) return o;
  WindowHandle found = 0;
  QElapsedTimer openClock;
  openClock.start();
  o.End = WaitCadAnswerCM(
      [&] { return (found = PickOpenedCadWindowCM(held, FindCadWindowsOfFile(bus, dwg), openClock.elapsed())) != 0; },
      [] { return bool(ProcessRunning); }, [](int ms) { PumpCadMessages(ms); }, waitLimitMs);
  if (o.End == TCMWaitEnd::Answered) CadMainWnd = found;
  o.Window = quint64(found);
  return o;
}

}  // namespace plovit::cadastre::editing
