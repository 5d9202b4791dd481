// "Desenaţi PIT": the PIT plan of the first property drawn by the CAD into a
// copy of the base drawing. The copy is made under a new name beside the
// target and takes the target's name only after the CAD said it saved the
// drawing; the old target is kept as ".tmp", and an older ".tmp" is replaced
// only when the surveyor agrees. Every wait for the CAD has its limit.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include "MyIniFis.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "AttribInterpret.h"
#include "CadCmdSender.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "GenCPEditor.h"
#include "GenCPLang.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PitPlan.h"
#include "PlovCfgFile.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {

QString CPPitWorkName(const QString& target) {
  const QFileInfo fi(target);
  return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".nou.") + fi.suffix());
}

QString CPPitTmpName(const QString& target) {
  const QFileInfo fi(target);
  return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".tmp"));
}

TCPPitCommit CPPitCommitDrawing(const QString& work, const QString& target,
                                const std::function<bool(const QString& tmp)>& askReplaceTmp) {
  if (!QFileInfo::exists(work)) return TCPPitCommit::Failed;
  const QString tmp = CPPitTmpName(target);
  if (QFileInfo::exists(target)) {
    if (QFileInfo::exists(tmp)) {
      // The drawing an earlier run kept: replaced only when the user agrees.
      if (!askReplaceTmp || !askReplaceTmp(tmp)) return TCPPitCommit::KeptNew;
      if (!QFile::remove(tmp)) return TCPPitCommit::Failed;
    }
    if (!QFile::rename(target, tmp)) return TCPPitCommit::Failed;
  }
  if (!QFile::rename(work, target)) {
    // The old drawing back under its name: nothing lost.
    if (QFileInfo::exists(tmp) && !QFileInfo::exists(target)) QFile::rename(tmp, target);
    return TCPPitCommit::Failed;
  }
  return TCPPitCommit::Done;
}

namespace {

// What the PIT plan says of the work: its number, the tarla, parcel and title
// numbers of the land's sub-parcels (each once), the owners and the area (the
// sub-parcels' sum, else the land's own).
TPitWork PitWorkOfLandCP(const TParcela* land, const QString& nrLucr, const TPersonList& persons) {
  TPitWork w;
  w.NrLucr = nrLucr;
  QStringList tarla, parc, titles;
  double area = 0;
  for (int i = 0; i < land->SubParceleList.Count(); ++i) {
    const TSubParcela s = land->GetSubParcela(i);
    if (!s.FNrTarla.isEmpty() && !tarla.contains(s.FNrTarla)) tarla << s.FNrTarla;
    if (!s.FNrParcela.isEmpty() && !parc.contains(s.FNrParcela)) parc << s.FNrParcela;
    if (!s.FTitluProp.isEmpty() && !titles.contains(s.FTitluProp)) titles << s.FTitluProp;
    area += s.Smas;
  }
  w.Tarla = tarla.join(QStringLiteral(", "));
  w.NrParc = parc.join(QStringLiteral(", "));
  w.Titluri = titles.join(QStringLiteral(", "));
  w.Owners = persons.GetAllNames(SepEnum);
  w.Area = area > 0 ? area : land->Area();
  return w;
}

// The plan's settings: the label text from the configuration (else as the
// caller chose), the scale, the work's place and the options of the program.
void FillPitArgsCP(TPitPlanArgs& args, const frame::TPlovCfgFile& cfg, const TImobil* first, double scale,
                   TGenValueOptVUD& options, const QString& entitiesLsp, const QString& dateText) {
  args.HtxtEti = cfg.Real("CfgSupr", "Htxt") > 0 ? cfg.Real("CfgSupr", "Htxt") : args.HtxtEti;
  args.WtxtEti = cfg.Real("CfgSupr", "Wtxt") > 0 ? cfg.Real("CfgSupr", "Wtxt") : args.WtxtEti;
  if (!cfg.Text("CfgSupr", "Font").isEmpty()) args.FontEti = cfg.Text("CfgSupr", "Font");
  args.ScPlan = scale;
  args.NrZecCota = cfg.Int("CfgUnits", "nrzeccota");
  args.Siruta = first->FAddress.Siruta();
  args.SirSup = first->FAddress.GetAddressSirutaUAT();
  args.Opt = &options.OptCadMulti;
  args.OptVUD = &options;
  args.AddCategFol = options.AddCategFolCP, args.AddAdrTarPar = options.AddAdrTarPar;
  args.AddAdrExtrav = options.AddAdrExtrav, args.AddAdrIntrav = options.AddAdrIntrav;
  args.FNent = entitiesLsp;
  // The old target is moved aside by the editor after the CAD confirmed,
  // never by the script (which would turn a kept ".tmp" into ".bak").
  args.FNtmp.clear();
  args.DateStr = dateText;
}

}  // namespace

QString TCPEditor::PitDrawingName() {
  // The pattern of the options, filled from the work with the date shown.
  const QString pattern = FOptions.OptCadMulti.FisFormatPIT.trimmed();
  if (!pattern.isEmpty()) {
    const QString name = QFileInfo(GetFilteredFileName(*MakeInterpreter(true), QString(), pattern)).fileName();
    if (!name.trimmed().isEmpty()) return name + QStringLiteral(".dwg");
  }
  QString name = FNrLucr.trimmed().isEmpty() ? QStringLiteral("PIT") : QStringLiteral("PIT ") + FNrLucr.trimmed();
  name.replace(u'/', u'-');
  return name + QStringLiteral(".dwg");
}

bool TCPEditor::DrawPIT() {
  FLastError.clear();
  if (IsBusy() || !FFrame) return false;
  if (!PrepareDrawCP(true, true, false)) return false;
  TImobile& im = FFrame->Imobile();
  TImobil* first = im.GetImobil(0);
  const TParcela* land = first ? first->GetParcelaTeren() : nullptr;
  if (!land) return false;
  QString base = BazaDwgPIT;
  QString target;
  TPitPlanArgs args;
  if (!PickPit || !PickPit(base, target, args) || target.isEmpty()) return false;
  BazaDwgPIT = base;
  if (!QFileInfo::exists(base)) {
    MsgSink().ShowErrMsg(GetMsgVUD(100, base), true, false, true);
    Fail(GetMsgVUD(100, base));
    return false;
  }
  if (!target.endsWith(QStringLiteral(".dwg"), Qt::CaseInsensitive)) target += QStringLiteral(".dwg");
  if (QFileInfo::exists(target) &&
      MsgSink().ShowConfirmMsg(FillDots(CPText(cplPitReplace, QStringLiteral("Fişierul „...” există. Doriţi să fie înlocuit?")), {target}),
                               true, false, false, true) != mrYes) {
    Fail(QStringLiteral("Cancelled."));
    return false;
  }
  // The copy under a new name: the target stays as it is until the CAD confirms.
  const QString work = CPPitWorkName(target);
  QFile::remove(work);
  if (!QFile::copy(base, work)) {
    const QString text = GetMsgVUD(3050, base, work);
    MsgSink().ShowErrMsg(text, true, false, true);
    Fail(text);
    return false;
  }
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty() && QFileInfo::exists(FFiles.cfgFile)) cfg.ReadCfgFromFile(FFiles.cfgFile);
  const auto dropWork = [&] {
    if (!QFile::remove(work) && QFileInfo::exists(work))
      std::fprintf(stderr, "the unconfirmed PIT copy %s is left (it could not be deleted)\n", qPrintable(work));
  };
  const auto endRun = [&] {
    // The editor's own configuration back, the exchange file emptied.
    if (!FFiles.cfgFile.isEmpty()) cfg.WriteCfgToFile(FFiles.cfgFile);
    if (!FFiles.exchFile.isEmpty() && QFileInfo::exists(FFiles.exchFile)) {
      QFile f(FFiles.exchFile);
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
    }
  };
  if (!OpenDrawingInCad || !OpenDrawingInCad(work)) {
    // A wait for the CAD that ran out has said so already: one message.
    if (FLastError.isEmpty()) {
      const QString text =
          FillDots(CPText(cplPitNotOpened, QStringLiteral("Desenul „...” nu a putut fi deschis în CAD.")), {work});
      std::fprintf(stderr, "%s\n", qPrintable(text));
      MsgSink().ShowErrMsg(text, true, false, true);
      Fail(text);
    }
    dropWork();
    endRun();
    return false;
  }
  // The CAD's configuration taken, the area-plan settings of the editor
  // kept, then handed back to the CAD; each answer awaited within the limit.
  if (SendCadCmd) {
    const auto exchange = [&](const QString& cmd, bool& reply) {
      reply = false;
      CmdCancelReply = false;
      // The CAD answers the window named on the exchange file's first line.
      const WindowHandle answerTo = CadLinkMainWindow() ? CadLinkMainWindow() : SendCadCmd->SenderHandle();
      if (!FFiles.exchFile.isEmpty() && answerTo) SaveLineToFile(FFiles.exchFile, QString::number(answerTo));
      SendCadCmd->AddCmd(cmd);
      SendCadCmd->Execute();
      return WaitCadReply(cmd.trimmed(), work, [&reply] { return reply; }) == TCPWaitEnd::Answered;
    };
    if (!exchange(QStringLiteral("+SaveCfg "), CfgSavedReply)) {
      dropWork();
      endRun();
      return false;
    }
    frame::TPlovCfgFile cad(FFiles.progDir);
    if (QFileInfo::exists(FFiles.cfgFile)) cad.ReadCfgFromFile(FFiles.cfgFile);
    for (const char* f : {"Htxt", "Wtxt", "Font"}) cad.SetText("CfgSupr", f, cfg.Text("CfgSupr", f));
    cad.WriteCfgToFile(FFiles.cfgFile);
    // The script is sent only once the CAD works with that configuration.
    if (!exchange(QStringLiteral("+LoadCfg "), CfgLoadedReply)) {
      dropWork();
      endRun();
      return false;
    }
  }
  const TPitWork w = PitWorkOfLandCP(land, FNrLucr, FPersons);
  FillPitArgsCP(args, cfg, first, FScale, FOptions, FFiles.entitiesLsp, CPDaysToText(FLstDataLucr[FDateKind]));
  CPFileSavedReply = false;
  // The script ends by telling this window that the drawing was saved.
  const WindowHandle answerWindow = CadLinkMainWindow() ? CadLinkMainWindow() : SendCadCmd ? SendCadCmd->SenderHandle() : 0;
  if (!DrawPitPlanLsp(qint64(answerWindow), true, &im, w, args)) {
    Fail(QStringLiteral("The PIT script was not written."));
    dropWork();
    endRun();
    return false;
  }
  const TCPWaitEnd end = WaitFileSaved(QStringLiteral("PIT"), work);
  bool done = false;
  if (end == TCPWaitEnd::Answered) {
    const TCPPitCommit c = CPPitCommitDrawing(work, target, [](const QString& tmp) {
      return MsgSink().ShowConfirmMsg(
                 FillDots(CPText(cplPitReplaceTmp, QStringLiteral("Desenul păstrat de rularea anterioară „...” va fi înlocuit. Continuaţi?")), {tmp}),
                 true, false, false, true) == mrYes;
    });
    done = c == TCPPitCommit::Done;
    if (c == TCPPitCommit::KeptNew) {
      const QString text = FillDots(CPText(cplPitKeptNew, QStringLiteral("Desenul nou a rămas în fişierul „...”.")), {work});
      MsgSink().ShowAtentMsg(text, true, false);
      Fail(text);
    } else if (c == TCPPitCommit::Failed) {
      const QString text = GetMsgVUD(3050, work, target);
      MsgSink().ShowErrMsg(text, true, false, true);
      Fail(text);
    }
  } else {
    // Not confirmed: the target is as it was; the copy goes.
    dropWork();
    if (FLastError.isEmpty()) Fail(QStringLiteral("The CAD did not confirm the PIT drawing."));
  }
  endRun();
  if (done) FLastPitDwg = target;
  return done;
}

TCPWaitEnd TCPEditor::WaitCadReply(const QString& step, const QString& drawing, const std::function<bool()>& answered) {
  int limitSec = CadWaitSec;
  if (!FFiles.iniFile.isEmpty() && QFileInfo::exists(FFiles.iniFile)) {
    const TIniFis ini(FFiles.iniFile, true);
    limitSec = ini.ReadInteger(QString::fromUtf16(kFormGenCPSection), QStringLiteral("CadWaitSec"), limitSec);
  }
  if (limitSec <= 0) limitSec = kCPCadWaitDefaultSec;
  FCadWaitStop = false;
  FCadWaiting = true;
  const TCPWaitEnd end = CPWaitForCad(limitSec * 1000, answered, [this] { return FCadWaitStop; }, [this](int msLeft) {
    if (PumpEvents) {
      PumpEvents(msLeft);
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents, msLeft);
    }
  });
  FCadWaiting = false;
  FCadWaitStop = false;
  if (end == TCPWaitEnd::TimedOut) {
    const QString text = CPWaitTimedOutText(step, drawing, limitSec);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MsgSink().ShowErrMsg(text, true, false, true);
    Fail(text);
  }
  return end;
}

}  // namespace plovit::cadastre::editing
