// The drawings of the CP editor that go through the CAD: the common
// preparation, the parcels with their holders and the bounded wait for the
// CAD's "FILE_SAVED".
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CfgReportGlobals.h"
#include "GenCPEditor.h"
#include "GenCPLang.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "AttribInterpret.h"
#include "Imobil.h"
#include "Imobile.h"
#include "PadRun.h"
#include "ParcOwners.h"
#include "RelevePlans.h"
#include "CodesVUD.h"
#include "PlovCfgFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cmath>

namespace plovit::cadastre::editing {

bool TCPEditor::PrepareDrawCP(bool checkHeader, bool needFolder, bool needCad) {
  if (checkHeader && (!CheckWorkData(true, true) || !FFrame || !FFrame->ValidateProperties())) return false;
  // The drawing takes the configuration as its file holds it now.
  if (!FFiles.cfgFile.isEmpty() && QFileInfo(FFiles.cfgFile).isFile()) {
    frame::TPlovCfgFile cfg(FFiles.progDir);
    cfg.ReadCfgFromFile(FFiles.cfgFile);
    ApplyCfgToDocs(cfg);
  }
  if (needFolder) {
    QString dir;
    if (!FCurFileCP.isEmpty())
      dir = QFileInfo(FCurFileCP).absolutePath();
    else if (!DrawingFile.isEmpty())
      dir = QFileInfo(DrawingFile).absolutePath();
    else {
      const QString title = QStringLiteral("Selectaţi directorul unde vor fi salvate fişierele");
      dir = ChooseDrawDir ? ChooseDrawDir(title, FFiles.progDir) : QString();
      if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    }
    FDrawDir = QDir::cleanPath(dir) + QLatin1Char('/');
  }
  if (needCad) {
    bool found;
    if (FindCadForDraw) {
      found = FindCadForDraw();
    } else {
      CadMainWnd = 0;
      found = GetCadWnd() != 0;
      if (!found) {
        CadMainWnd = FindCadMainWindow(0);
        found = CadMainWnd != 0;
      }
    }
    if (!found) {
      MsgSink().ShowErrMsg(GetMsgVUD(76), true, false, true);
      return false;
    }
  }
  return true;
}

bool TCPEditor::DrawParcAndTitl() {
  if (IsBusy()) return false;
  if (!PrepareDrawCP(false, false, true)) return false;
  if (!FFrame) return false;
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty()) cfg.ReadCfgFromFile(FFiles.cfgFile);
  TParcPersLayers lay;
  const TLstLayDraw& list = FOptions.LstLayDrawCP;
  const TItemLay t = list.GetItemLay(0), c = list.GetItemLay(1), x = list.GetItemLay(2);
  lay.Teren = t.Nume, lay.GrosTeren = t.Gros, lay.CulTeren = t.Cul;
  lay.Cladiri = c.Nume, lay.GrosCladiri = c.Gros, lay.CulCladiri = c.Cul;
  lay.Texte = x.Nume, lay.GrosTexte = x.Gros, lay.CulTexte = x.Cul;
  return DrawParcelsAndOwners(0, true, &FFrame->Imobile(), &FPersons, FScale, cfg.Real("CfgSupr", "Htxt"),
                              cfg.Real("CfgSupr", "Wtxt"), cfg.Text("CfgSupr", "Font"), FFiles.entitiesLsp, lay,
                              FFiles.optFile);
}

TCPWaitEnd TCPEditor::WaitFileSaved(const QString& step, const QString& drawing) {
  // The limit: "CadWaitSec" of the editor's settings, else CadWaitSec.
  int limitSec = CadWaitSec;
  if (!FFiles.iniFile.isEmpty() && QFileInfo::exists(FFiles.iniFile)) {
    const TIniFis ini(FFiles.iniFile, true);
    limitSec = ini.ReadInteger(QString::fromUtf16(kFormGenCPSection), QStringLiteral("CadWaitSec"), limitSec);
  }
  if (limitSec <= 0) limitSec = kCPCadWaitDefaultSec;
  FCadWaitStop = false;
  FCadWaiting = true;
  const auto pump = [this](int msLeft) {
    if (PumpEvents) {
      PumpEvents(msLeft);
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents, msLeft);
      QThread::msleep(std::min(msLeft, 20));
    }
  };
  const TCPWaitEnd end = CPWaitForCad(limitSec * 1000, [] { return CPFileSavedReply; },
                                      [this] { return FCadWaitStop; }, pump);
  FCadWaiting = false;
  FCadWaitStop = false;
  if (end == TCPWaitEnd::TimedOut) {
    const QString text = CPWaitTimedOutText(step, drawing, limitSec);
    fprintf(stderr, "%s\n", qPrintable(text));
    MsgSink().ShowErrMsg(text, true, false, true);
  }
  return end;
}


bool TCPEditor::ButtonDrawPAD() {
  if (IsBusy() || !FFrame) return false;
  const TCPRefusal oper = CPPadOperRefusal(FOperType);
  if (oper.MsgNr) {
    MsgSink().ShowErrMsg(oper.Text, true, false, true);
    return false;
  }
  if (!PrepareDrawCP(true, true, true)) return false;
  const TCPRefusal scale = CPPadScaleRefusal(FScale);
  if (scale.MsgNr) {
    MsgSink().ShowErrMsg(scale.Text, true, false, true);
    return false;
  }
  FFrame->Imobile().SetMinMaxForAll();
  if (!CPPadAsksPick(FOperType)) return DrawPADChoice(CPPadStandard(FOperType));
  const QList<TCPPadChoice> choices = CPPadChoices(FOperType, &FFrame->Imobile());
  if (choices.isEmpty() || !PickPad) return false;
  const int picked = PickPad(choices, CPPadPickItemName());
  if (picked < 0 || picked >= choices.size()) return false;
  return DrawPADChoice(choices[picked]);
}

bool TCPEditor::DrawPlnsRel() {
  if (IsBusy() || !FFrame) return false;
  if (!(FOperType >= 0 && IsOperTypeOnUI(uint8_t(FOperType)))) return false;
  if (!PrepareDrawCP(true, true, true)) return false;
  const TCPRefusal scale = CPReleveuScaleRefusal(FScale);
  if (scale.MsgNr) {
    MsgSink().ShowErrMsg(scale.Text, true, false, true);
    return false;
  }
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty()) cfg.ReadCfgFromFile(FFiles.cfgFile);
  return DrawRelevePlans(0, true, &FFrame->Imobile(), FScale, PersAut(), CPDaysToText(FLstDataLucr[FDateKind]),
                         cfg.dfLay, FFiles.entitiesLsp, cfg.Paper("PrnPaperPlan"), FFiles.optFile);
}

bool TCPEditor::DrawPADChoice(const TCPPadChoice& choice) {
  if (!FFrame) return false;
  TImobile& all = FFrame->Imobile();
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty()) cfg.ReadCfgFromFile(FFiles.cfgFile);
  // The PAD of one property alone: a copy of it, as a first registration.
  TImobile single;
  const bool alone = choice.Kind == TCPPadKind::Property;
  if (alone) {
    const TImobil* im = all.GetImobil(choice.ImobIndex);
    if (!im) return false;
    single.AddNew(im);
    single.FOperType = int8_t(kCPOperFirstReg);
    single.FLotIniAlip = all.FLotIniAlip;
  }
  std::unique_ptr<TAttribInterpret> ai = MakeInterpreter();
  ai->SetPropValues(alone ? &single : &all, int8_t(alone ? kCPOperFirstReg : FOperType));
  TPadRunInput in;
  in.OperTypeTitles = alone ? kCPOperFirstReg : FOperType;
  in.OperTypeWork = choice.PadKind;
  in.Imobile = alone ? &single : &all;
  in.Scale = FScale;
  in.Xmin = all.Xmin(), in.Ymin = all.Ymin(), in.Xmax = all.Xmax(), in.Ymax = all.Ymax();
  in.Interpret = ai.get();
  in.PersAut = &PersAut();
  in.DateStr = CPDaysToText(FLstDataLucr[FDateKind]);
  in.WorkDir = FDrawDir;
  // The block folder of the configuration, against the program folder.
  in.NordDir = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(FFiles.progDir).filePath(cfg.caleBlk);
  in.LayFile = cfg.dfLay;
  in.WorkFile = DrawingFile;
  in.FNent = FFiles.entitiesLsp;
  in.LotNr = alone ? choice.PlotIndex : 0;
  in.MakePdf = SavePdfPAD;
  in.DrawCU = choice.Kind == TCPPadKind::Urbanism;
  in.SignPdf = FOptions.SignPADCP;
  in.AddCategFol = FOptions.AddCategFolCP, in.AddTarPar = FOptions.AddAdrTarPar;
  in.AddExtrav = FOptions.AddAdrExtrav, in.AddIntrav = FOptions.AddAdrIntrav;
  for (const char* f : {"TineLay1", "TineLay2", "TineLay3", "TineLay4", "TineLay5"})
    in.LayersDxf << cfg.Text("CfgFile", f);
  in.ExpVerDxf = cfg.Text("CfgFile", "ExpVerDxf");
  in.Paper = cfg.Paper("PrnPaperPlan");
  in.IniFile = FFiles.optFile;
  // The CAD tells the window named on the script's last line that it is done.
  in.SenderHandle = quint64(CadLinkMainWindow() ? CadLinkMainWindow() : SendCadCmd ? SendCadCmd->SenderHandle() : 0);
  CPFileSavedReply = false;
  const TPadRunResult res = DrawPADViaLsp(in);
  FLastPadPdf = res.FNpdf;
  if (!res.Sent) return false;
  // The CAD's answer awaited within the limit, as for the PIT.
  const QString drawing = !res.FNpdf.isEmpty() ? QFileInfo(res.FNpdf).fileName()
                                               : !DrawingFile.isEmpty() ? QFileInfo(DrawingFile).fileName() : QStringLiteral("PAD");
  return WaitFileSaved(QStringLiteral("PAD"), drawing) == TCPWaitEnd::Answered;
}


TCPRapAtribRows TCPEditor::AttribReportRows() {
  std::unique_ptr<TAttribInterpret> ai = MakeInterpreter(true);
  return CPRapAtribRows(*ai, FPersons.Count(), FDeeds.Count(), FFrame ? &FFrame->Imobile() : nullptr);
}


bool TCPEditor::CfgAcceptedToCad(const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg) {
  return CfgAccepted(
      before, cfg, CadWndParam != 0,
      [](const QString& cmd) {
        if (!SendCadCmd) return;
        SendCadCmd->AddCmd(cmd);
        SendCadCmd->Execute();
      },
      [](const QString& text, quint64 code) { SendCodeToCad(text, code); },
      [] {
        if (SendCadCmd) SendCadCmd->WinCadBringToTop();
      });
}

bool CPSendNewCfgToCadWindow(quint64 busHandle, const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg,
                             std::unique_ptr<TSendCadCmd>& sender) {
  return CPSendNewCfgToCad(
      CadWindowIsAvailable(busHandle), before, CPCfgCadValues(cfg),
      [busHandle, &sender](const QString& cmd) {
        if (!sender) sender = std::make_unique<TSendCadCmd>(busHandle);
        sender->WinCadBringToTop();
        sender->AddCmd(cmd);
        sender->Execute();
      },
      [](const QString& text, quint64 code) { SendCodeToCad(text, code); });
}

void TCPEditor::ApplyCfgToDocs(const frame::TPlovCfgFile& cfg) {
  ApplyCfgToReportGlobals(cfg);
  const double scpl = cfg.Real("CfgPlan", "scpl");
  if (scpl > 1e-8 && std::isfinite(scpl)) FScale = FInfoSuplLucr.ScaraPAD = scpl;
  FInfoSuplLucr.FormatPag = cfg.Paper("PrnPaperPlan").GetPaperA4OrA3();
}

bool TCPEditor::CfgAccepted(const TCPCfgCadValues& before, const frame::TPlovCfgFile& cfg, bool hasCad,
                            const std::function<void(const QString&)>& queueCmd,
                            const std::function<void(const QString&, quint64)>& sendCode,
                            const std::function<void()>& bringCadToFront) {
  const double scpl = cfg.Real("CfgPlan", "scpl");
  const TPrnPaper paper = cfg.Paper("PrnPaperPlan");
  if (CPCfgMarksModified(FInfoSuplLucr.ScaraPAD, FInfoSuplLucr.FormatPag, scpl, paper)) MarkEdited(0);
  // The work and its documents follow the new configuration.
  ApplyCfgToDocs(cfg);
  if (!FFiles.cfgFile.isEmpty()) cfg.WriteCfgToFile(FFiles.cfgFile);
  return CPSendNewCfgToCad(hasCad, before, CPCfgCadValues(cfg), queueCmd, sendCode, bringCadToFront);
}


bool TCPEditor::OptionsAccepted(TGenValueOptVUD options) {
  const TPersAut old = PersAut();
  const bool nameDiffers = old.GetNumePrenume(true) != options.PersAut.GetNumePrenume(true);
  const bool serNrDiffers = old.GetSerNr() != options.PersAut.GetSerNr();
  bool takeNew = true;
  if (FHasOpenFN && nameDiffers && serNrDiffers) {
    const QString cp = QStringLiteral("CPxml");
    takeNew = MsgSink().ShowConfirmMsg(GetQuestionVUD(311, cp, cp), true, false, false, false) == mrYes;
  }
  if (!takeNew) options.PersAut = old;
  // "Se salvează fişierul PDF" takes a new choice of the options; a choice
  // the options did not change leaves the item as the user set it.
  if (options.OptDocCadCP.SavePdfPAD != FOptions.OptDocCadCP.SavePdfPAD) SavePdfPAD = options.OptDocCadCP.SavePdfPAD;
  const bool textFormat = options.ChPrenume != FOptions.ChPrenume || options.NumePersTFT != FOptions.NumePersTFT ||
                          options.NumeStrTFT != FOptions.NumeStrTFT;
  FOptions = options;
  FOptions.SetToGeneralUse(tmCP);
  // The names and the street names written again in the new letter case.
  if (textFormat) {
    FPersons.FormatTextChanged();
    if (FFrame) FFrame->Imobile().FormatTextChanged();
    if (DataChanged) DataChanged();
  }
  const bool changed = takeNew && (nameDiffers || serNrDiffers);
  // The surveyor is part of the documentation's file; no step keeps the
  // options' choice.
  if (changed && FHasOpenFN) MarkChangedWithoutStep();
  SetCaptionFile(FCurFileCP, PersAut().GetNumePrenume(false), PersAut().GetSerNr());
  return changed;
}

}  // namespace plovit::cadastre::editing
