#include "PadRun.h"

#include "AttribInterpret.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CodesVUD.h"
#include "FileNames.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "PADDrawLsp.h"
#include "PersAutVUD.h"
#include "VudGlobals.h"
#include "FctStr.h"

#include <QFileInfo>

namespace plovit::cadastre {

namespace {

TLspFileSender& SenderSlot() {
  static TLspFileSender s;
  return s;
}

QString IniOrDefault(const QString& iniFile) { return iniFile.isEmpty() ? PadOptionsFile() : iniFile; }

bool IsMergeOrSplit(int t) { return t == 2 || t == 5; }

int LandPointCount(const cadastre::TImobile* im) {
  if (!im || im->Count() == 0) return 0;
  const cadastre::TParcela* land = im->GetImobil(0)->GetParcelaTeren();
  return land ? land->CountPoint() : 0;
}

}  // namespace

void SetLspFileSender(TLspFileSender sender) { SenderSlot() = std::move(sender); }

void SendLspFileToCad(const QString& fileName, bool bringToFront) {
  if (SenderSlot())
    SenderSlot()(fileName, bringToFront);
  else
    RunLspFileInCad(fileName, bringToFront);
}

bool HasTabSupPAD(const cadastre::TImobile* imobile, int operType, int kind, int32_t& npct) {
  npct = 0;
  if (!imobile) return false;
  const int own = imobile->FOperType;
  if (kind == 1) {
    if (IsMergeOrSplit(own)) return false;
    npct = LandPointCount(imobile);
    return true;
  }
  if (kind != 2) return false;
  if ((own == 6 && IsMergeOrSplit(operType)) || own == 12) {
    npct = LandPointCount(imobile);
    return true;
  }
  if (!imobile->HasConstr()) return false;
  if (imobile->Count() > 0) {
    const cadastre::TParcela* b = imobile->GetImobil(0)->Parcele.GetParcelaConstr(0);
    if (b) npct = b->CountPoint();
  }
  return true;
}

double GetScaraPAD(const cadastre::TAttribInterpret& ai, double scale, const TPrnPaper& paper, bool drawCU,
                   int operType, const QString& iniFile) {
  cadastre::TImobile* im = const_cast<cadastre::TImobile*>(ai.Imobile());
  if (!im) return scale;
  const TPadSettings s = ReadPadSettingsFile(IniOrDefault(iniFile), im->FOperType, CadKind);
  int32_t npct = 0;
  const bool tab = HasTabSupPAD(im, operType, s.SpLib_TabSup, npct);
  TPADDrawLsp d(im, s.FontPAD, s.PropPAD, s.TextePAD, paper, drawCU, ai.AddCategFol(), ai.AddAdrTarPar(),
                ai.AddAdrExtrav(), ai.AddAdrIntrav());
  const double sc = d.GetScara(s.MergeMent, tab, s.PozSp_TabSup, npct, scale, s.ProcMinDes, s.FactMinText - 1e-10,
                               s.Titles.NrAnexa, s.Titles.TitluLin1, s.Titles.TitluLin2, s.Titles.TitluLin2CU);
  return sc < 1e-8 ? scale : sc;
}

QString GetPadOutputFileName(const TIniFis& ini, int row, const QString& ext, const QString& defName,
                             const QString& workDir, const QString& workFile, const cadastre::TAttribInterpret& ai,
                             int lotNr, bool force, bool createDir, bool propSuffix) {
  if (row < 0 || row > 1) return {};
  const cadastre::TItemFileGenProg& def = DefaultFilePdfDxfPAD()[row];
  const QString sec = QString::fromLatin1(kSecFilePdfDxfPAD);
  const QString rn = QString::number(row);
  const QString dir = ini.ReadString(sec, QStringLiteral("Dir") + rn, def.Folder);
  const QString format = ini.ReadString(sec, QStringLiteral("Format") + rn, def.Format);
  const QString save = ini.ReadString(sec, QStringLiteral("Save") + rn, def.Save);
  if (!force && save != QLatin1String("Da")) return {};
  const QString folder = createDir ? MakeSubDir(workDir, dir) : JoinDir(workDir, dir);
  QString name;
  if (!format.isEmpty())
    name = cadastre::GetFilteredFileName(ai, QString(), format);
  else if (!workFile.isEmpty())
    name = QFileInfo(workFile).completeBaseName();
  else
    name = defName;
  if (name.isEmpty()) name = defName;
  if (lotNr > 0) {
    name += QStringLiteral(" - (Lot ") + QString::number(lotNr) + u')';
  } else if (propSuffix) {
    if (ai.CadOperType() == 2)
      name += QStringLiteral(" - Propunere alipire");
    else if (ai.CadOperType() == 5)
      name += QStringLiteral(" - Propunere dezlipire");
  }
  return folder + name + ext;
}

QString GetPadOutputFileNameIni(const QString& iniFile, int row, const QString& ext, const QString& defName,
                                const QString& workDir, const QString& workFile,
                                const cadastre::TAttribInterpret& ai, int lotNr, bool force, bool createDir,
                                bool propSuffix) {
  const auto ini = OpenOptionsReadOnly(IniOrDefault(iniFile));
  return GetPadOutputFileName(*ini, row, ext, defName, workDir, workFile, ai, lotNr, force, createDir, propSuffix);
}

bool IsPadPdfSaveOn(const TIniFis& ini) {
  return ini.ReadString(QString::fromLatin1(kSecFilePdfDxfPAD), QStringLiteral("Save1"),
                        DefaultFilePdfDxfPAD()[kPadRowPdf].Save) == QLatin1String("Da");
}

QString FindPadAnnexFile(int mode, cadastre::TAttribInterpret& ai, const cadastre::TImobile* imobile,
                         const QString& folder, const QString& ext, const QString& namePart, const QString& excl,
                         int lotNr, const QString& iniFile) {
  ai.SetPropValues(imobile, imobile ? imobile->FOperType : int8_t(-1));
  if (mode == 0) {
    const QString name = GetPadOutputFileNameIni(iniFile, kPadRowPdf, ext, QStringLiteral("Anexa PAD"), folder,
                                                  QString(), ai, lotNr, false, true, true);
    if (!name.isEmpty() && QFileInfo(name).isFile()) return name;
  }
  QString found;
  if (!namePart.isEmpty())
    found = FindFileByExtAndName(folder, ext.toUpper(), namePart, excl, true, mode != 0);
  if (found.isEmpty() && !excl.isEmpty())
    found = FindFileByExtAndName(folder, ext.toUpper(), QString(), excl.toUpper(), true, true);
  return found;
}

QString FindPadAnnexFileOfProperty(int mode, cadastre::TAttribInterpret& ai, const cadastre::TImobil* imobil,
                                   int operType, const QString& folder, const QString& ext,
                                   const QString& namePart, const QString& excl, int lotNr,
                                   const QString& iniFile) {
  const cadastre::TImobile* before = ai.Imobile();
  const int8_t beforeType = ai.CadOperType();
  cadastre::TImobile one;
  if (imobil) one.AddNew(imobil);
  one.FOperType = static_cast<int8_t>(operType);
  const QString found = FindPadAnnexFile(mode, ai, &one, folder, ext, namePart, excl, lotNr, iniFile);
  // The temporary work dies here: the interpreter must not keep it.
  ai.SetPropValues(before, beforeType);
  return found;
}

TPadRunResult DrawPADViaLsp(const TPadRunInput& in) {
  TPadRunResult r;
  r.Scale = in.Scale;
  if (!in.Imobile || !in.Interpret) return r;
  const QString programDir = DirWithSlash(cadastre::OptProgramFolder());
  const int cadKind = in.CadKind >= 0 ? in.CadKind : int(CadKind);

  // Every option, and the output names, while the settings file is open.
  TPadSettings s;
  {
    const auto ini = OpenOptionsReadOnly(IniOrDefault(in.IniFile));
    s = ReadPadSettings(*ini, in.OperTypeTitles, cadKind);
    QString nordDir = in.NordDir;
    if (!nordDir.isEmpty()) nordDir = PrependIfNoDrive(programDir, DirWithSlash(nordDir));
    s.BlkNord = ResolveFileInDir(s.BlkNord, nordDir);
    r.FNdxf = GetPadOutputFileName(*ini, kPadRowDxf, QStringLiteral(".dxf"), QStringLiteral("Desen PAD"), in.WorkDir,
                                   in.WorkFile, *in.Interpret, in.LotNr, false, true, false);
    if (in.MakePdf)
      r.FNpdf = GetPadOutputFileName(*ini, kPadRowPdf, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"),
                                     in.WorkDir, in.WorkFile, *in.Interpret, in.LotNr, true, true, true);
  }

  if (s.UseFiltrExpDxf && !r.FNdxf.isEmpty())
    for (const QString& l : in.LayersDxf)
      if (!l.trimmed().isEmpty()) r.TineLay << l;

  QString layPageColt;
  if (!in.LayFile.isEmpty() && QFileInfo::exists(in.LayFile)) {
    LoadLayFile(in.LayFile);
    layPageColt = FindLayerByKind(QStringLiteral("PAGE"));
  }
  if (layPageColt.isEmpty()) layPageColt = QStringLiteral("Colturi_pagina");

  // The old PDF stays until the new one replaces it; only a lock by another
  // program stops the plot.
  while (!r.FNpdf.isEmpty() && IsFileHeld(r.FNpdf)) {
    if (cadastre::AskQuestionVUD(303, QFileInfo(r.FNpdf).fileName()) != 6) {
      r.FNpdf.clear();
      r.Continue = false;
    }
  }

  if (!r.FNpdf.isEmpty() && IsPathTooLong(r.FNpdf)) return r;
  if (!r.FNdxf.isEmpty() && IsPathTooLong(r.FNdxf)) return r;

  const cadastre::TPersAut aut = in.PersAut ? *in.PersAut : cadastre::TPersAut();
  const QString numeAut = s.AddSerNrAutor ? aut.GetAutorizat() : aut.GetNumePrenume(false);
  const QString pfaAut = (s.AddSerNrAutor && s.AddPfa) ? aut.GetAutorizatPJA() : QString();

  double xmin = in.Xmin, ymin = in.Ymin, xmax = in.Xmax, ymax = in.Ymax;
  if (s.CentrLot && in.LotNr > 0) {
    in.Imobile->SetMinMaxForAll();
    xmin = in.Imobile->Xmin(), ymin = in.Imobile->Ymin(), xmax = in.Imobile->Xmax(), ymax = in.Imobile->Ymax();
  }

  int32_t npct = 0;
  const bool tab = HasTabSupPAD(in.Imobile, in.OperTypeWork, s.SpLib_TabSup, npct);

  TPADDrawArgs a;
  a.SenderHandle = in.SenderHandle;
  a.AnswerRequest = in.AnswerRequest;
  a.AppName = QString::fromLatin1(kDrawAppName);
  a.DateStr = in.DateStr;
  a.NumePrenumAut = numeAut;
  a.PfaAut = pfaAut;
  a.FNent = in.FNent;
  a.FNdxf = r.FNdxf;
  a.TineLay = r.TineLay;
  a.ExpVerDxf = in.ExpVerDxf;
  a.FNpdf = r.FNpdf;
  a.DriverPdf = s.DriverPdf, a.FormatA4 = s.FormatA4, a.FormatA3 = s.FormatA3, a.StilPrint = s.StilPrint;
  a.BlkNord = s.BlkNord;
  a.LayPageColt = layPageColt;
  a.LayCarPAD = s.LayCarPAD;
  a.CulCarPAD = s.CulCarPAD;
  a.NrZecSup = cadastre::NrZecSup;
  a.NpctTabSup = npct;
  a.PozSpTabSup = s.PozSp_TabSup;
  a.AlTxtColMent = s.AlTxtColMent;
  a.AlTxtDataV = s.AlTxtDataV;
  a.scpl = in.Scale;
  a.ProcMinDes = s.ProcMinDes;
  a.FactMinText = s.FactMinText;
  a.MentWtxt = s.MentWtxt;
  a.ScBlkNord = s.ScBlkNord;
  a.Xmin = xmin, a.Ymin = ymin, a.Xmax = xmax, a.Ymax = ymax;
  a.NrAnexa = s.Titles.NrAnexa, a.TitluLin1 = s.Titles.TitluLin1, a.TitluLin2 = s.Titles.TitluLin2;
  a.TitluLin2CU = s.Titles.TitluLin2CU;
  a.DrawNord = s.DrawNord;
  a.EvitDrawCj = s.EvitDrawCar;
  a.DrawChen = s.DrawChenar;
  a.SplitMidOrizSemn = s.SplitOrizSemn;
  a.AddSpLibTabSup = tab;
  a.LockLayCarPAD = s.LockLayCarPAD;
  a.SignPdf = in.SignPdf;
  a.PADalign = s.VAlignPAD;
  a.MergeMent = s.MergeMent;
  a.AvoidSacte0 = s.AvoidSacteZero;
  a.AddSaveCfg = in.AddSaveCfg, a.AddCmdSave = in.AddCmdSave, a.AddCmdClose = in.AddCmdClose;

  bool saved = false;
  {
    TPADDrawLsp d(in.Imobile, s.FontPAD, s.PropPAD, s.TextePAD, in.Paper, in.DrawCU, in.AddCategFol, in.AddTarPar,
                  in.AddExtrav, in.AddIntrav);
    saved = d.DrawViaLsp(a, r.NrErr);
  }
  if (saved) {
    SendLspFileToCad(in.FNent, in.BringCadToFront);
    r.Sent = true;
  } else if (r.NrErr == 1) {
    cadastre::ShowMsgVUD(3001, RealToStrFix(s.PropPAD[cadastre::ppLatTabFormatA3], 2));
  }
  return r;
}

}  // namespace plovit::cadastre
