// TPADDrawLsp: the script of the site-and-boundary plan annex: variables and
// the first (measuring) pass of the tables, the drawing zone and the page,
// the header, the property tables, the signature boxes, the sheet block and
// the outputs.
#include "PADDrawLsp.h"

#include "CadCmdSender.h"
#include "EntMake.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

namespace {

constexpr int8_t kOperMerge = 2, kOperSplit = 5;

// A real as the script's values: fixed, 9 decimals, locale-free.
QString PadNum(double v) { return QString::number(v, 'f', 9); }
QString PadInt(double v) { return QString::number(v, 'f', 0); }

QString PadStrList(const QStringList& items) {
  QString s = QStringLiteral("(list");
  for (const QString& t : items) s += u' ' + LispString(t);
  return s + u')';
}

// A name made shorter: " - " as "-", ", " as ",", ". " as ".".
QString PadCompact(QString t) {
  t.replace(QStringLiteral(" - "), QStringLiteral("-"));
  t.replace(QStringLiteral(", "), QStringLiteral(","));
  t.replace(QStringLiteral(". "), QStringLiteral("."));
  return t;
}

}  // namespace

// A stored remark with its line breaks back.
QString PadRemark(const QString& stored) { return RestoreCtrlChars(stored); }

TPADDrawLsp::TPADDrawLsp(TImobile* AImobile, const TFontPADValues& FontPAD, const cadastre::TPropPADValues& PropPAD,
                         const TTextePADValues& TextePAD, const TPrnPaper& PrnPaper, bool DrawCU, bool AddCategFol,
                         bool AddTarPar, bool AddExtrav, bool AddIntrav)
    : TBaseDrawLsp(AImobile),
      FFontPAD(FontPAD),
      FPropPAD(PropPAD),
      FTextePAD(TextePAD),
      FPrnPaper(PrnPaper),
      FDrawCU(DrawCU),
      FAddCategFol(AddCategFol),
      FAddTarPar(AddTarPar),
      FAddExtrav(AddExtrav),
      FAddIntrav(AddIntrav) {}

TPADDrawLsp::~TPADDrawLsp() = default;

cadastre::TImobil* TPADDrawLsp::MainImobil() const {
  if (!FImobile) return nullptr;
  switch (FImobile->FOperType) {
    case 0: case 5: case 12: return FImobile->FindFirst(cadastre::kImobVechi);
    case 2: case 6: case 13: return FImobile->FindFirst(cadastre::kImobNou);
    default: return nullptr;
  }
}

bool TPADDrawLsp::IsMergeSplit() const {
  return FImobile && (FImobile->FOperType == kOperMerge || FImobile->FOperType == kOperSplit);
}

bool TPADDrawLsp::HasInspector() const {
  return !Txt(tptTxtInspector).isEmpty() || !Txt(tptTxtInspConfirm).isEmpty() ||
         !Txt(tptTxtSemnSiParafa).isEmpty() || !Txt(tptTxtStampBCPI).isEmpty();
}

void TPADDrawLsp::SignBoxWidths(bool Portrait, double Wtab, bool SplitMidOrizSemn, double& Lrub1,
                                double& Lrub2) const {
  const bool insp = HasInspector() && !FDrawCU;
  Lrub1 = Wtab;
  Lrub2 = 0;
  if (IsMergeSplit()) {
    if (!Portrait) Lrub2 = insp ? Wtab : 0;
    else if (insp) Lrub1 = Lrub2 = Wtab / 2;
  } else if (insp && MainImobil()) {
    // Without a main property (other operation types) the surveyor's box
    // takes the whole width and no inspector's box is drawn.
    if (SplitMidOrizSemn) {
      Lrub1 = Lrub2 = Wtab / 2;
    } else {
      Lrub1 = 68;
      Lrub2 = Wtab - 68;
    }
  }
}

void TPADDrawLsp::CalcSpTabSup(bool AddSpLibTabSup, TPozSpTabSupType PozSpTabSup, int32_t NpctTabSup, double mmpl,
                               double& DXstg, double& DXdre, double& DYsus, double& DYjos) const {
  DXstg = DXdre = DYsus = DYjos = 0;
  if (!AddSpLibTabSup) return;
  const double w = FPropPAD[cadastre::ppLatTabSupCoo] * mmpl;
  const double h =
      NpctTabSup > 0 ? (FPropPAD[cadastre::ppHRandTabSupCoo] * (NpctTabSup + 4) + 5.562) * mmpl : 0.0;
  const double ew = FImobile ? FImobile->Xmax() - FImobile->Xmin() : 0;
  const double eh = FImobile ? FImobile->Ymax() - FImobile->Ymin() : 0;
  switch (PozSpTabSup) {
    case pstStanga: DXstg = w; break;
    case pstDreapta: DXdre = w; break;
    case pstSus: DYsus = h; break;
    case pstJos: DYjos = h; break;
  }
  if ((PozSpTabSup == pstStanga || PozSpTabSup == pstDreapta) && h > eh) DYsus = DYjos = (h - eh) / 2;
  if ((PozSpTabSup == pstSus || PozSpTabSup == pstJos) && w > ew) DXstg = DXdre = (w - ew) / 2;
}

QString TPADDrawLsp::FontStyle(TFontPAD f) const { return TFontLst::GetFontNameFromNameAndFile(FFontPAD[f]); }

void TPADDrawLsp::SheetText(double HtxtMM, double mmpl, int AlignH, int AlignV, const QString& Text, TFontPAD f) {
  documents::TLspContainer& w = *FLspContainer;
  QString file, name;
  bool shx = false;
  SplitFontNameAndFile(FFontPAD[f], file, name, shx);
  const int before = w.CountLines();
  w.DrawEntTextViaLsp(QStringLiteral("selpad"), QStringLiteral("Xt"), QStringLiteral("Yt"), QStringLiteral("Wt"),
                      HtxtMM * mmpl, 0.0, AlignH, AlignV, kLspColorByLayer, Text, name, QStringLiteral("0"), shx);
  // The text value passes the one LISP escape: every character of the
  // user's text reaches the drawing as it is (backslashes and semicolons
  // included).
  const QString txt = ReplaceMissingGlyphs(name, Text);
  // A long text keeps the writer's pieces (ATxt_1 ... joined into ATxt).
  QStringList values;
  if (txt.size() <= documents::TLspContainer::kLongText) {
    values << QStringLiteral("(setq ATxt ") + LispString(txt) + u')';
  } else {
    QStringList names;
    for (qsizetype pos = 0; pos < txt.size(); pos += documents::TLspContainer::kLongText) {
      names << QStringLiteral("ATxt_%1").arg(names.size() + 1);
      values << QStringLiteral("(setq ") + names.back() + u' ' + LispString(txt.mid(pos, documents::TLspContainer::kLongText)) + u')';
    }
    values << QStringLiteral("(setq ATxt (strcat ") + names.join(u' ') + QStringLiteral("))");
  }
  QList<int> at;
  for (int i = before; i < w.CountLines(); ++i)
    if (w.GetItemLsp(i).startsWith(QLatin1String("(setq ATxt"))) at << i;
  // The writer's lines of the value, in place, each replaced by one of ours
  // (the two split texts the same way; an odd one out is left blank).
  for (int k = 0; k < at.size(); ++k) w.SetItemLsp(at[k], k < values.size() ? values[k] : QString());
}

// The layout of a sheet the steps of DrawViaLsp share.
struct TPADDrawLsp::TSheet {
  QString titlu2;  // the second title line (of the urbanism certificate for DrawCU)
  bool insp = false;
  double mmpl = 0;  // drawing units per paper millimetre
  double DXstg = 0, DXdre = 0, DYsus = 0, DYjos = 0;  // the room round the plan for the area table
  double Xcen = 0, Ycen = 0, W = 0, H = 0, k = 1;     // the extent with that room; its enlargement
  TPaperProp pp;
  bool portrait = false;
  double Wtab = 0, WtabDU = 0;  // the table column (paper mm, drawing units)
  QString NrCad, NrCF, Smas, Adresa, UAT;
  bool annex = false, twoTitles = false;
  double ht = 0;  // the title's height
  const cadastre::TImobil* main = nullptr;
  bool hasSub = false, hasConstr = false;
  QString paper, scale;
};

bool TPADDrawLsp::DrawViaLsp(const TPADDrawArgs& a, int32_t& NrErr) {
  NrErr = 0;
  documents::TLspContainer& w = *FLspContainer;
  w.Clear();
  FTableStatements.clear();
  TSheet s;
  if (!PlanSheet(a, s, NrErr)) return false;
  OpenSheetScript(a);
  WriteSheetVariables(s, a);
  // The first pass of the tables.
  WriteIdentTables(s.Wtab, s.portrait, s.NrCad, s.NrCF, s.Smas, s.Adresa, s.UAT);
  WritePropTables(s.Wtab, s.portrait, a);
  WriteSheetHeights(s, a);
  WriteSheetZone(s, a);
  WriteSheetPage(s, a);
  WriteSheetColumnTop(s, a);
  WriteSheetHeader(s, a);
  WriteSheetLowerTables(s, a);

  // The sheet.
  w.WriteLnText(QStringLiteral("(setq PtIns (list Xins Yins 0.0))"));
  w.WriteLnText(QStringLiteral("(MakeAnonimBlkExData selpad PtIns 1.0 13)"));
  WriteOutputs(a, s.mmpl);
  return w.CloseLspFile();
}

// The layout of the sheet: the room round the plan, the page, the table
// column's width (false, NrErr 1, for a landscape column under 120 mm), the
// identification texts and what the tables hold.
bool TPADDrawLsp::PlanSheet(const TPADDrawArgs& a, TSheet& s, int32_t& NrErr) {
  namespace d = cadastre;
  s.titlu2 = FDrawCU ? a.TitluLin2CU : a.TitluLin2;
  s.insp = HasInspector();
  const double mmpl = s.mmpl = a.scpl / 1000.0;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };

  double &DXstg = s.DXstg, &DXdre = s.DXdre, &DYsus = s.DYsus, &DYjos = s.DYjos;
  CalcSpTabSup(a.AddSpLibTabSup, a.PozSpTabSup, a.NpctTabSup, mmpl, DXstg, DXdre, DYsus, DYjos);
  const double ex1 = a.Xmin - DXstg, ex2 = a.Xmax + DXdre, ey1 = a.Ymin - DYjos, ey2 = a.Ymax + DYsus;
  s.Xcen = (ex1 + ex2) / 2, s.Ycen = (ey1 + ey2) / 2, s.W = ex2 - ex1, s.H = ey2 - ey1;

  const TPaperProp pp = s.pp = FPrnPaper.GetPaperProp(a.scpl);
  const bool portrait = s.portrait = pp.Hchen >= pp.Wchen;
  s.k = (FImobile && FImobile->HasLimZonaForAll()) ? 1.0 : 1.2;

  QString &NrCad = s.NrCad, &NrCF = s.NrCF, &Smas = s.Smas, &Adresa = s.Adresa, &UAT = s.UAT;
  if (FImobile) {
    const cadastre::TImobile::TPropIdent id = FImobile->GetPropIdent({.AddCategFol = FAddCategFol,
                                                                      .AddTarPar = FAddTarPar,
                                                                      .AddExtrav = FAddExtrav,
                                                                      .AddIntrav = FAddIntrav,
                                                                      .UseShortLoc = true,
                                                                      .AddLoc = true,
                                                                      .AddJud = true});
    NrCad = id.NrCad, NrCF = id.NrCF, Smas = id.Smas, Adresa = id.Adresa, UAT = id.UAT;
  }
  if (FImobile && FImobile->FOperType == 6) NrCad.clear(), NrCF.clear();

  const double Wtab = s.Wtab = portrait ? pp.Wchen / mmpl - 2 * P(d::ppSpatiuChen) : P(d::ppLatTabFormatA3);
  if (!portrait && Wtab < 120.0) {
    NrErr = 1;
    return false;
  }
  s.WtabDU = Wtab * mmpl;
  s.annex = !a.NrAnexa.isEmpty() && !FDrawCU;
  s.twoTitles = !a.TitluLin1.isEmpty() && !s.titlu2.isEmpty();
  s.ht = P(d::ppHTxtTitlu);
  s.main = MainImobil();
  const cadastre::TParcela* land = s.main && s.main->HasTeren() ? s.main->GetParcelaTeren() : nullptr;
  s.hasSub = land && land->SubParceleList.Count() > 0;
  s.hasConstr = s.main && s.main->Parcele.CountConstr() > 0;
  s.paper = FPrnPaper.PaperName;
  s.scale = PadInt(a.scpl);
  return true;
}

// The script opened with its layers, fonts and the plot check.
void TPADDrawLsp::OpenSheetScript(const TPADDrawArgs& a) {
  documents::TLspContainer& w = *FLspContainer;
  TBaseDrawOpen o;
  o.FileName = a.FNent;
  o.AppName = a.AppName;
  o.LayPage = a.LayPageColt;
  o.Lay4 = a.LayCarPAD;
  o.Cul4 = a.CulCarPAD;
  o.LockLay4 = a.LockLayCarPAD;
  for (int f = 0; f < kFontPADCount; ++f) {
    QString file, name;
    bool shx = false;
    SplitFontNameAndFile(FFontPAD[f], file, name, shx);
    o.Fonts.Name[f] = name;
    o.Fonts.File[f] = file;
  }
  o.IdXdata = 13;
  o.KeepCrosses = a.EvitDrawCj;
  OpenDrawLsp(o);
  if (!a.FNpdf.isEmpty()) w.AddFunctionCheckPlot();
}

// The script's variables of the sheet: extent, page, fonts, table sizes.
void TPADDrawLsp::WriteSheetVariables(const TSheet& s, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& mmpl = s.mmpl;
  const auto& DXstg = s.DXstg;
  const auto& DXdre = s.DXdre;
  const auto& DYsus = s.DYsus;
  const auto& DYjos = s.DYjos;
  const auto& Xcen = s.Xcen;
  const auto& Ycen = s.Ycen;
  const auto& W = s.W;
  const auto& H = s.H;
  const auto& k = s.k;
  const auto& pp = s.pp;
  const auto& Wtab = s.Wtab;
  w.WriteLnText(QStringLiteral("(setq pt0 (list 0.0 0.0))"));
  w.WriteLnText(QStringLiteral("(setq UseDraw nil)"));
  w.AddSetReal(QStringLiteral("scpl"), a.scpl, 9);
  w.AddSetReal(QStringLiteral("ProcMinDes"), a.ProcMinDes, 9);
  w.AddSetReal(QStringLiteral("Xmin"), a.Xmin, 9);
  w.AddSetReal(QStringLiteral("Ymin"), a.Ymin, 9);
  w.AddSetReal(QStringLiteral("Xmax"), a.Xmax, 9);
  w.AddSetReal(QStringLiteral("Ymax"), a.Ymax, 9);
  w.AddSetReal(QStringLiteral("Xcen"), Xcen, 9);
  w.AddSetReal(QStringLiteral("Ycen"), Ycen, 9);
  w.AddSetReal(QStringLiteral("W"), W, 9);
  w.AddSetReal(QStringLiteral("H"), H, 9);
  w.AddSetReal(QStringLiteral("k"), k, 9);
  w.AddSetReal(QStringLiteral("DXstg"), DXstg, 9);
  w.AddSetReal(QStringLiteral("DXdre"), DXdre, 9);
  w.AddSetReal(QStringLiteral("DYsus"), DYsus, 9);
  w.AddSetReal(QStringLiteral("DYjos"), DYjos, 9);
  w.AddSetReal(QStringLiteral("Wtab"), Wtab, 9);
  w.AddSetReal(QStringLiteral("Wpag"), pp.Wpag, 9);
  w.AddSetReal(QStringLiteral("Hpag"), pp.Hpag, 9);
  w.AddSetReal(QStringLiteral("Hchen"), pp.Hchen, 9);
  w.AddSetReal(QStringLiteral("Wchen"), pp.Wchen, 9);
  w.AddSetReal(QStringLiteral("MgPrinStg"), pp.MgPrinStg, 9);
  w.AddSetReal(QStringLiteral("MgPrinSus"), pp.MgPrinSus, 9);
  w.AddSetReal(QStringLiteral("MgChenStg"), pp.MgChenStg, 9);
  w.AddSetReal(QStringLiteral("MgChenSus"), pp.MgChenSus, 9);
  w.AddSetReal(QStringLiteral("mmpl"), mmpl, 9);
  w.AddSetReal(QStringLiteral("mm10"), 10 * mmpl, 9);
  w.WriteLnText(QStringLiteral("(setq FontTitluPAD ") + LispString(FontStyle(fpTxtTitlu)) + u')');
  w.WriteLnText(QStringLiteral("(setq FontTabPAD ") + LispString(FontStyle(fpTxtTab)) + u')');
  w.WriteLnText(QStringLiteral("(setq FontBoldPAD ") + LispString(FontStyle(fpTxtBold)) + u')');
  w.AddSetReal(QStringLiteral("GrTab"), P(d::ppGrosLinDemarcTab), 9);
  w.AddSetReal(QStringLiteral("GrCel"), P(d::ppGrosLinTabCel), 9);
  w.AddSetReal(QStringLiteral("HrowCadCF"), P(d::ppHRandTabNrCadCF), 9);
  w.AddSetReal(QStringLiteral("HrowTab"), P(d::ppHRandTab), 9);
  w.AddSetReal(QStringLiteral("HRubSuprafete"), P(d::ppHRubSuprafete), 9);
  w.AddSetReal(QStringLiteral("HRubSemnaturi"), P(d::ppHRubSemnaturi), 9);
  w.AddSetReal(QStringLiteral("Htxt"), P(d::ppHTxtTab), 9);
  w.AddSetReal(QStringLiteral("FactMinText"), a.FactMinText, 9);
  w.AddSetReal(QStringLiteral("MentWtxt"), a.MentWtxt, 9);
  w.AddSetInt(QStringLiteral("AlTxtDataV"), a.AlTxtDataV);
  w.WriteLnText(QStringLiteral("(setq SpV_C (/ (- HrowCadCF Htxt) 2.0) SpV2_C (- HrowCadCF Htxt))"));
  w.WriteLnText(QStringLiteral("(setq SpV_T (/ (- HrowTab Htxt) 2.0) SpV2_T (- HrowTab Htxt))"));
  w.AddSetReal(QStringLiteral("SpH"), P(d::ppMargHorizCel), 9);
  w.WriteLnText(QStringLiteral("(setq SpH2 (* 2.0 SpH) SpHcap 1.0 SpHcap2 2.0)"));
  w.AddSetReal(QStringLiteral("DistDesTab"), P(d::ppDistDesTab) * mmpl, 9);
  w.AddSetReal(QStringLiteral("SpatiuChen"), P(d::ppSpatiuChen) * mmpl, 9);
  w.AddSetReal(QStringLiteral("Dtab12"), (P(d::ppHRandTabNrCadCF) + 1) * mmpl, 9);
  w.WriteLnText(QStringLiteral("(setq Htab_T1 0.0 Htab_T2 0.0 Htab_AV 0.0 Htab_SA 0.0 Htab_SV 0.0 Htab_T 0.0 Htab_C 0.0)"));
}

// The heights of the title and of the tables above and below the drawing.
void TPADDrawLsp::WriteSheetHeights(const TSheet& s, const TPADDrawArgs&) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& insp = s.insp;
  const auto& mmpl = s.mmpl;
  const auto& portrait = s.portrait;
  const auto& annex = s.annex;
  const auto& twoTitles = s.twoTitles;
  const auto& ht = s.ht;
  const auto& main = s.main;
  const auto& hasSub = s.hasSub;
  const auto& hasConstr = s.hasConstr;
  w.WriteLnText(QStringLiteral("(setq DistToDes DistDesTab)"));
  w.AddSetReal(QStringLiteral("SpChenToTxtV"), 3 * mmpl, 9);
  w.AddSetReal(QStringLiteral("HNrAnx"), annex ? (P(d::ppHtxtNrAnexa) + 2) * mmpl : 0.0, 9);
  w.AddSetReal(QStringLiteral("Htitlu"),
               (twoTitles ? 2 * ht + ht / 3 + 2 : ht + 2) * mmpl + (P(d::ppHTxtScara) + 2.7) * mmpl, 9);
  w.WriteLnText(QStringLiteral("(setq Htabsus (+ Htab_T1 Dtab12 Htab_T2 DistDesTab))"));
  QString jos = QStringLiteral("(setq Htabjos (+ ") + PadNum((P(d::ppHRubSemnaturi) + P(d::ppDistDesTab)) * mmpl);
  if (IsMergeSplit()) {
    if (portrait) jos += QStringLiteral(" Htab_AV");
    else {
      jos += QStringLiteral(" Htab_SA Htab_SV");
      if (insp && !FDrawCU) jos += QStringLiteral(" (* HRubSemnaturi mmpl)");
    }
  } else if (main) {
    if (hasSub) jos += QStringLiteral(" Htab_T (* HRubSuprafete mmpl)");
    if (hasConstr) jos += QStringLiteral(" Htab_C");
  }
  w.WriteLnText(jos + QStringLiteral("))"));
}

// The drawing zone inside the page, with the scale warnings.
void TPADDrawLsp::WriteSheetZone(const TSheet& s, const TPADDrawArgs&) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& mmpl = s.mmpl;
  const auto& portrait = s.portrait;
  const auto& annex = s.annex;
  const auto& paper = s.paper;
  const auto& scale = s.scale;
  if (portrait) {
    w.WriteLnText(QStringLiteral("(setq Wmax (- Wchen (* 2.0 SpatiuChen)))"));
    double top = (P(d::ppSpatiuChen) + 3) * mmpl;
    if (annex) top += (P(d::ppHtxtNrAnexa) + 3) * mmpl;
    w.WriteLnText(QStringLiteral("(setq Hmax (- Hchen ") + PadNum(top) + QStringLiteral(" Htitlu Htabsus Htabjos))"));
    w.WriteLnText(QStringLiteral("(setq Wdes Wmax Hdes Hmax Dx (* W k) Dy (* H k) Wu W Hu H)"));
    w.WriteLnText(QStringLiteral("(if (> Hu Wu) (setq Wu Hu) (if (> (* Wu 3.0) (* Hu 4.0)) (setq Hu (* Wu 0.75))))"));
    w.WriteLnText(QStringLiteral("(setq Wdes (min Wdes Wu) Hdes (min Hdes Hu))"));
    w.WriteLnText(QStringLiteral("(if (and (> k 1.0) (< Wdes (* Wmax ProcMinDes 0.01)) (< Hdes (* Hmax ProcMinDes 0.01)))"
                                 " (setq Wdes (* Wmax ProcMinDes 0.01) Hdes (* Hmax ProcMinDes 0.01)))"));
  } else {
    w.WriteLnText(QStringLiteral("(setq Dx W Dy H)"));
    w.WriteLnText(QStringLiteral("(setq Wmax (- Wchen ") +
                  PadNum((2 * (P(d::ppDistDesTab) + 1) + P(d::ppLatTabFormatA3) + P(d::ppSpatiuChen)) * mmpl) +
                  QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq Hmax (- Hchen ") + PadNum(2 * (P(d::ppDistDesTab) + 1) * mmpl) +
                  QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq Wdes Wmax Hdes Hmax)"));
    w.WriteLnText(QStringLiteral("(if (> (+ SpChenToTxtV HNrAnx Htitlu Htabsus Htabjos SpatiuChen) Hchen) (alert ") +
                  LispString(QStringLiteral("Atenţie: Înălţimea ocupată de tabele depăşeşte înalţimea disponibilă din pagină!")) +
                  QStringLiteral("))"));
  }
  const QString tooBig = QStringLiteral("Atenţie: Dimensiunea necesară pentru zona de desen a PAD-ului pentru scara 1:") +
                         scale + QStringLiteral(" depăşeşte spaţiul ce poate fi alocat pentru formatul hârtiei ") +
                         paper + QStringLiteral("!\nÎncadrarea desenului PAD în formatul ") + paper +
                         QStringLiteral(" poate fi făcută pentru scara 1:");
  const QString tooSmall = QStringLiteral("Atenţie: Zona de desen pentru scara 1:") + scale +
                           QStringLiteral(" este mult prea mică! Scara recomandată pentru acest desen este de 1:");
  w.WriteLnText(QStringLiteral("(if (or (> (/ Dx k) Wdes) (> (/ Dy k) Hdes))"));
  w.WriteLnText(QStringLiteral("(progn (setq NewSc (GetNewScaleForRect Dx Dy (/ Wdes mmpl) (/ Hdes mmpl)))"));
  w.WriteLnText(QStringLiteral("(if (> (abs (- NewSc scpl)) 1E-8) (alert (strcat ") + LispString(tooBig) +
                QStringLiteral(" (rtos NewSc 2 0) \".\"))))"));
  w.WriteLnText(QStringLiteral("(if (< (max Dx Dy) (* 50.0 mmpl))"));
  w.WriteLnText(QStringLiteral("(progn (setq NewSc (GetNewScaleForRect Dx Dy (/ Wmax mmpl) (/ Hmax mmpl)))"));
  w.WriteLnText(QStringLiteral("(if (> (abs (- NewSc scpl)) 1E-8) (alert (strcat ") + LispString(tooSmall) +
                QStringLiteral(" (rtos NewSc 2 0) \".\"))))))"));

  w.WriteLnText(QStringLiteral("(setq Wdes (max Wdes mm10) Hdes (max Hdes mm10))"));
  w.WriteLnText(QStringLiteral("(setq X1 (- Xcen (/ Wdes 2.0)) Y1 (+ Ycen (/ Hdes 2.0)) X2 (+ Xcen (/ Wdes 2.0)) Y2 (- Ycen (/ Hdes 2.0)))"));
  w.WriteLnText(QStringLiteral("(setq FrecvLinCar 1.0)"));
  w.WriteLnText(QStringLiteral("(if (> X1 (- Xmin DXstg)) (setq X1 (- X1 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(if (< X2 (+ Xmax DXdre)) (setq X2 (+ X2 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(if (> Y2 (- Ymin DYjos)) (setq Y2 (- Y2 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(if (< Y1 (+ Ymax DYsus)) (setq Y1 (+ Y1 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(setq X1 (RoundReal X1) Y1 (RoundReal Y1) X2 (RoundReal X2) Y2 (RoundReal Y2))"));
  w.WriteLnText(QStringLiteral("(setq Wdes (- X2 X1) Hdes (- Y1 Y2))"));
  if (portrait) {
    for (const char* move : {"(setq Y1 (- Y1 FrecvLinCar))", "(setq Y2 (+ Y2 FrecvLinCar))"}) {
      w.WriteLnText(QStringLiteral("(setq d (/ (- Hchen SpChenToTxtV HNrAnx Htitlu Htabsus Hdes Htabjos SpatiuChen) 2.0))"));
      w.WriteLnText(QStringLiteral("(if (< d DistDesTab) (progn ") + QLatin1String(move) +
                    QStringLiteral(" (setq Hdes (- Y1 Y2))))"));
    }
  } else {
    w.AddSetReal(QStringLiteral("dsc"), (2 * P(d::ppSpatiuChen) + 2 + P(d::ppLatTabFormatA3)) * mmpl, 9);
    for (int i = 0; i < 2; ++i) {
      w.WriteLnText(QStringLiteral("(setq d (- Wchen (- X2 X1) dsc DistDesTab))"));
      w.WriteLnText(QStringLiteral("(if (< d DistDesTab) (setq X2 (- X2 FrecvLinCar)))"));
    }
  }
  w.WriteLnText(QStringLiteral("(if (<= (- X2 X1) 0.0) (setq X2 (+ X1 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(if (<= (- Y1 Y2) 0.0) (setq Y2 (- Y1 FrecvLinCar)))"));
  w.WriteLnText(QStringLiteral("(setq IsTooSmallZona (or (< (- X2 X1) (* 30.0 mmpl)) (< (- Y1 Y2) (* 30.0 mmpl))))"));
  w.WriteLnText(QStringLiteral("(setq Xcen (/ (+ X1 X2) 2.0) Ycen (/ (+ Y1 Y2) 2.0) Wdes (- X2 X1) Hdes (- Y1 Y2))"));
}

// The page's insertion point, the export selection, the zoom, the North arrow, the coordinate crosses, the corners and the frame.
void TPADDrawLsp::WriteSheetPage(const TSheet& s, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& mmpl = s.mmpl;
  const auto& pp = s.pp;
  const auto& portrait = s.portrait;
  const auto& WtabDU = s.WtabDU;
  if (portrait) {
    w.WriteLnText(QStringLiteral("(setq Xins (- Xcen (/ Wchen 2.0) MgChenStg))"));
    const QString sus = QStringLiteral("(setq Yins (+ Y1 Htabsus Htitlu HNrAnx SpChenToTxtV MgChenSus))");
    const QString centrat = QStringLiteral(
        "(setq Yins (+ (- Y1 (/ (+ Hdes Htabjos SpatiuChen) 2.0)) (/ (+ Htabsus Hchen SpChenToTxtV HNrAnx Htitlu) 2.0) MgChenSus))");
    const auto share = [&w](const char* div) {
      w.WriteLnText(QStringLiteral("(setq Htabsus (- Htabsus DistToDes) Htabjos (- Htabjos DistToDes))"));
      w.WriteLnText(QStringLiteral("(setq DistToDes (max DistDesTab (/ (- Hchen SpChenToTxtV HNrAnx Htitlu Htabsus Hdes Htabjos SpatiuChen) ") +
                    QLatin1String(div) + QStringLiteral(")))"));
      w.WriteLnText(QStringLiteral("(setq Htabsus (+ Htabsus DistToDes) Htabjos (+ Htabjos DistToDes))"));
    };
    switch (a.PADalign) {
      case paSus: w.WriteLnText(sus); break;
      case paCentrat: w.WriteLnText(centrat); break;
      case paJos: w.WriteLnText(QStringLiteral("(setq Yins (+ (- Y2 Htabjos SpatiuChen) Hchen MgChenSus))")); break;
      case paSusJos: share("2.0"); w.WriteLnText(sus); break;
      case paOptim: share("3.0"); w.WriteLnText(centrat); break;
    }
    w.WriteLnText(QStringLiteral("(setq Xu1 (+ Xins MgChenStg SpatiuChen) Xu2 (- (+ Xins MgChenStg Wchen) SpatiuChen))"));
    w.WriteLnText(QStringLiteral("(setq Yu1 (- (+ Y1 DistToDes) DistDesTab) Yu2 (+ (- Y2 DistToDes) DistDesTab))"));
  } else {
    w.AddSetReal(QStringLiteral("dL"), (P(d::ppDistDesTab) + 1) * mmpl, 9);
    w.AddSetReal(QStringLiteral("WtabDU"), WtabDU, 9);
    w.WriteLnText(QStringLiteral("(setq Xins (- Xcen (/ (- Wchen (* 2.0 dL) WtabDU SpatiuChen) 2.0) dL MgChenStg))"));
    w.WriteLnText(QStringLiteral("(setq Yins (+ Ycen (/ Hchen 2.0) MgChenSus))"));
    w.WriteLnText(QStringLiteral("(setq Xu1 (+ Xins MgChenStg dL) Xu2 (- (+ Xins MgChenStg Wchen) dL WtabDU SpatiuChen))"));
    w.WriteLnText(QStringLiteral("(setq Yu1 (- Yins MgChenSus dL) Yu2 (+ (- Yins MgChenSus Hchen) dL))"));
  }

  if (!a.FNdxf.isEmpty())
    w.WriteLnText(QStringLiteral("(setq seldxf (ssget \"_W\" (list X1 Y1) (list X2 Y2)))"));
  if (pp.Wpag > 0 && pp.Hpag > 0) {
    w.WriteLnText(QStringLiteral("(command \"._ZOOM\" \"_W\" (list Xins Yins) (list (+ Xins Wpag) (- Yins Hpag)))"));
    FLastStrZoom = w.GetItemLsp(w.CountLines() - 1);
    w.WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
  }
  AddBlkNord(a.BlkNord, a.ScBlkNord, mmpl, a.DrawNord);
  AddCoordCorners(a.LayCarPAD, a.EvitDrawCj);

  w.WriteLnText(QStringLiteral("(setq selpad (ssadd))"));
  w.DrawColturiViaLsp(QStringLiteral("selpad"), mmpl, pp, a.LayPageColt);
  if (a.DrawChen) w.DrawChenPageViaLsp(QStringLiteral("selpad"), pp, QStringLiteral("0"));
}

// The top of the table column.
void TPADDrawLsp::WriteSheetColumnTop(const TSheet& s, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& mmpl = s.mmpl;
  const auto& portrait = s.portrait;
  if (portrait) {
    w.WriteLnText(QStringLiteral("(setq Ycen (+ Y1 Htabsus))"));
  } else {
    w.AddSetReal(QStringLiteral("Dtab23"), (P(d::ppHRandTabNrCadCF) + 3.5 + P(d::ppHTxtScara) + 1.8) * mmpl, 9);
    w.WriteLnText(QStringLiteral("(setq Htabsus (- Htabsus DistDesTab) Htabjos (- Htabjos DistDesTab) DistToDes 0.0)"));
    w.WriteLnText(QStringLiteral("(setq Xcen (- (+ Xins MgChenStg Wchen) (/ WtabDU 2.0) SpatiuChen))"));
    const QString top = QStringLiteral("(- Yins MgChenSus SpChenToTxtV HNrAnx Htitlu)");
    switch (a.PADalign) {
      case paSus:
      case paSusJos: w.WriteLnText(QStringLiteral("(setq Ycen ") + top + u')'); break;
      case paCentrat:
        w.WriteLnText(QStringLiteral("(setq Ycen (+ (- ") + top +
                      QStringLiteral(" (/ (- Hchen SpChenToTxtV HNrAnx Htitlu SpatiuChen) 2.0)) (/ (+ Htabjos Dtab23 Htabsus) 2.0)))"));
        break;
      case paJos:
        w.WriteLnText(QStringLiteral("(setq Ycen (+ (- Yins MgChenSus Hchen) SpatiuChen Htabjos Dtab23 Htabsus))"));
        break;
      case paOptim:
        w.WriteLnText(QStringLiteral("(setq d (- Hchen SpChenToTxtV HNrAnx Htitlu Htabsus Htabjos SpatiuChen))"));
        w.WriteLnText(QStringLiteral("(if (< (/ d 3.0) Dtab23) (setq d (/ (- d Dtab23) 2.0)) (setq d (/ d 3.0) Dtab23 d))"));
        w.WriteLnText(QStringLiteral("(setq d (max d 0.0) Ycen (- ") + top + QStringLiteral(" d))"));
        break;
    }
  }
}

// The annex number, the titles, the scale and the two identification tables.
void TPADDrawLsp::WriteSheetHeader(const TSheet& s, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& titlu2 = s.titlu2;
  const auto& mmpl = s.mmpl;
  const auto& Wtab = s.Wtab;
  const auto& WtabDU = s.WtabDU;
  const auto& annex = s.annex;
  const auto& twoTitles = s.twoTitles;
  const auto& ht = s.ht;
  const auto& scale = s.scale;
  w.WriteLnText(QStringLiteral("(setq Y (- Yins MgChenSus SpChenToTxtV))"));
  if (annex) {
    const double dR = P(d::ppSpatiuChen) < 3 ? 3 * mmpl : P(d::ppSpatiuChen) * mmpl;
    w.WriteLnText(QStringLiteral("(setq Xt (- (+ Xins MgChenStg Wchen) ") + PadNum(dR) +
                  QStringLiteral(") Yt Y Wt 1.0)"));
    SheetText(P(d::ppHtxtNrAnexa), mmpl, 2, 3, QStringLiteral("ANEXA NR. ") + a.NrAnexa, fpTxtTab);
  }
  w.WriteLnText(QStringLiteral("(setq Y (- Y HNrAnx))"));
  const QString lngTitle = PadNum((Wtab - 2) * mmpl);
  const QString htTitle = PadNum(ht * mmpl);
  w.WriteLnText(QStringLiteral("(setq Xt Xcen Yt (- Y ") + htTitle + QStringLiteral("))"));
  const auto factor = [&](const QString& t) {
    return QStringLiteral("(GetFactWidthText ") + LispString(t) + u' ' + htTitle + QStringLiteral(" FontTitluPAD ") +
           lngTitle + u')';
  };
  if (twoTitles) {
    w.WriteLnText(QStringLiteral("(setq Wt (min ") + factor(a.TitluLin1) + u' ' + factor(titlu2) + QStringLiteral("))"));
    SheetText(ht, mmpl, 1, 0, a.TitluLin1, fpTxtTitlu);
    w.WriteLnText(QStringLiteral("(setq Yt (- Yt ") + PadNum(ht * mmpl * 4 / 3) + QStringLiteral("))"));
    SheetText(ht, mmpl, 1, 0, titlu2, fpTxtTitlu);
  } else if (!a.TitluLin1.isEmpty() || !titlu2.isEmpty()) {
    const QString one = a.TitluLin1.isEmpty() ? titlu2 : a.TitluLin1;
    w.WriteLnText(QStringLiteral("(setq Wt ") + factor(one) + u')');
    SheetText(ht, mmpl, 1, 0, one, fpTxtTitlu);
  }
  w.WriteLnText(QStringLiteral("(setq Yt (+ (- Y Htitlu) ") + PadNum(2.7 * mmpl) + QStringLiteral(") Wt 1.0)"));
  SheetText(P(d::ppHTxtScara), mmpl, 1, 0, Txt(tptTxtScara) + QStringLiteral(" 1:") + scale, fpTxtTitlu);

  w.WriteLnText(QStringLiteral("(setq UseDraw T X (- Xcen ") + PadNum(WtabDU / 2) + QStringLiteral(") Y Ycen pt0 (list X Y))"));
  w.WriteLnText(FTableStatements.value(0));
  w.WriteLnText(QStringLiteral("(setq selpad (ssaddset (car LstRslt_T1) selpad))"));
  w.WriteLnText(QStringLiteral("(setq Y (- Y Htab_T1 Dtab12) pt0 (list X Y))"));
  w.WriteLnText(FTableStatements.value(1));
  w.WriteLnText(QStringLiteral("(setq selpad (ssaddset (car LstRslt_T2) selpad))"));
}

// The tables below the drawing, the area lines and the signature boxes.
void TPADDrawLsp::WriteSheetLowerTables(const TSheet& s, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  auto P = [this](d::TPropPAD p) { return FPropPAD[p]; };
  const auto& mmpl = s.mmpl;
  const auto& portrait = s.portrait;
  const auto& Wtab = s.Wtab;
  const auto& WtabDU = s.WtabDU;
  const auto& main = s.main;
  const auto& hasSub = s.hasSub;
  const auto& hasConstr = s.hasConstr;
  w.WriteLnText(QStringLiteral("(setq Htab (- Htabjos DistToDes))"));
  if (portrait) {
    w.WriteLnText(QStringLiteral("(setq Y (- Y2 DistToDes))"));
  } else if (a.PADalign == paJos || a.PADalign == paSusJos) {
    w.WriteLnText(QStringLiteral("(setq Ysus (- Y Htab_T2 Dtab23))"));
    w.WriteLnText(QStringLiteral("(setq Y (+ (- Yins MgChenSus Hchen) SpatiuChen Htab))"));
    w.WriteLnText(QStringLiteral("(if (> Y Ysus) (setq Y Ysus))"));
  } else {
    w.WriteLnText(QStringLiteral("(setq Y (- Y Htab_T2 Dtab23))"));
  }
  w.WriteLnText(QStringLiteral("(setq Ysgn (+ (- Y Htab) (* HRubSemnaturi mmpl)))"));
  const auto drawTable = [&w, this](int idx, const QString& rslt, const QString& h) {
    w.WriteLnText(QStringLiteral("(setq pt0 (list X Y))"));
    w.WriteLnText(FTableStatements.value(idx));
    w.WriteLnText(QStringLiteral("(setq selpad (ssaddset (car ") + rslt + QStringLiteral(") selpad))"));
    w.WriteLnText(QStringLiteral("(setq Y (- Y ") + h + QStringLiteral("))"));
  };
  if (IsMergeSplit()) {
    const bool merge = FImobile->FOperType == kOperMerge;
    w.WriteLnText(QStringLiteral("(setq Xt (+ X ") + PadNum(WtabDU / 2) + QStringLiteral(") Yt (+ Y ") +
                  PadNum(1.8 * mmpl) + QStringLiteral(") Wt 1.0)"));
    SheetText(P(d::ppHTxtScara), mmpl, 1, 0, Txt(merge ? tptTxtTitlTabAlip : tptTxtTitlTabDezlip), fpTxtBold);
    if (portrait) {
      drawTable(2, QStringLiteral("LstRslt_AV"), QStringLiteral("Htab_AV"));
    } else {
      drawTable(2, QStringLiteral("LstRslt_SA"), QStringLiteral("Htab_SA"));
      drawTable(3, QStringLiteral("LstRslt_SV"), QStringLiteral("Htab_SV"));
    }
    w.WriteLnText(QStringLiteral("(setq Ysgn Y)"));
  } else if (main) {
    int idx = 2;
    if (hasSub) drawTable(idx++, QStringLiteral("LstRslt_T"), QStringLiteral("Htab_T"));
    if (hasConstr) drawTable(idx++, QStringLiteral("LstRslt_C"), QStringLiteral("Htab_C"));
    if (hasSub) {
      w.WriteLnText(QStringLiteral("(setq Htab_S (* HRubSuprafete mmpl))"));
      w.WriteLnText(QStringLiteral("(setq ent (EntMakeBoxPoly \"0\" (* GrTab mmpl) (list X Y) (list (+ X ") + PadNum(WtabDU) +
                    QStringLiteral(") Y) (list (+ X ") + PadNum(WtabDU) +
                    QStringLiteral(") (- Y Htab_S)) (list X (- Y Htab_S))))"));
      w.WriteLnText(QStringLiteral("(if ent (ssadd ent selpad))"));
      w.WriteLnText(QStringLiteral("(setq Xt (+ X ") + PadNum(WtabDU / 2) + QStringLiteral(") Yt (+ (- Y ") +
                    PadNum(3.75 * mmpl) + QStringLiteral(") ") + PadNum(P(d::ppHTxtTab) / 2 * mmpl) +
                    QStringLiteral("))"));
      const auto areaLine = [&](const QString& t) {
        w.WriteLnText(QStringLiteral("(setq Wt (GetFactWidthText ") + LispString(t) +
                      QStringLiteral(" Htxt FontBoldPAD (- Wtab SpH2)))"));
        SheetText(P(d::ppHTxtTab), mmpl, 1, 2, t, fpTxtBold);
      };
      if (!Txt(tptTxtSuprafTotMas).isEmpty())
        areaLine(Txt(tptTxtSuprafTotMas) + RealToStrFix(main->GetSmasTeren(), a.NrZecSup) + QStringLiteral(" mp"));
      w.WriteLnText(QStringLiteral("(setq Yt (- Yt ") + PadNum((1.5 + P(d::ppHTxtTab)) * mmpl) + QStringLiteral("))"));
      if (!Txt(tptTxtSuprafDinAct).isEmpty() && !(a.AvoidSacte0 && main->FSlegTeren < 0.0001))
        areaLine(Txt(tptTxtSuprafDinAct) + RealToStrFix(main->FSlegTeren, a.NrZecSup) + QStringLiteral(" mp"));
    }
  }

  WriteSignBoxes(Wtab, portrait, mmpl, a);
}

void TPADDrawLsp::WriteSignBoxes(double Wtab, bool Portrait, double mmpl, const TPADDrawArgs& a) {
  namespace d = cadastre;
  documents::TLspContainer& w = *FLspContainer;
  double Lrub1 = Wtab, Lrub2 = 0;
  SignBoxWidths(Portrait, Wtab, a.SplitMidOrizSemn, Lrub1, Lrub2);
  const double htxt = FPropPAD[d::ppHTxtTab];
  const double hsem = FPropPAD[d::ppHRubSemnaturi];
  const auto box = [&](double L) {
    w.WriteLnText(QStringLiteral("(setq ent (EntMakeBoxPoly \"0\" (* GrTab mmpl) (list X Y) (list (+ X ") +
                  PadNum(L * mmpl) + QStringLiteral(") Y) (list (+ X ") + PadNum(L * mmpl) +
                  QStringLiteral(") (- Y Htab_S)) (list X (- Y Htab_S))))"));
    w.WriteLnText(QStringLiteral("(if ent (ssadd ent selpad))"));
  };
  const auto fact = [&](const QString& t, const QString& lng) {
    return QStringLiteral("(GetFactWidthText ") + LispString(t) + QStringLiteral(" Htxt FontTabPAD ") + lng + u')';
  };
  const QString lng1 = PadNum(Lrub1 - 2 * FPropPAD[d::ppMargHorizCel]);
  const double step = (htxt + 1.5) * mmpl;

  w.WriteLnText(QStringLiteral("(setq Y Ysgn Htab_S (* HRubSemnaturi mmpl) Daut 0.0)"));
  box(Lrub1);
  w.WriteLnText(QStringLiteral("(setq Xt (+ X (* SpH mmpl)) Yt (- Y ") + PadNum(1.6 * mmpl) + QStringLiteral("))"));
  const QString exe = Txt(tptTxtExecutant);
  const QString name = a.NumePrenumAut, nameC = PadCompact(a.NumePrenumAut);
  const QString line1 = exe + u' ' + name;
  // One line, or the label over the name (compacted when still too wide).
  w.WriteLnText(QStringLiteral("(setq Wt ") + fact(line1, lng1) + u')');
  w.WriteLnText(QStringLiteral("(if (>= Wt 0.8) (progn"));
  SheetText(htxt, mmpl, 0, 3, line1, fpTxtTab);
  w.WriteLnText(QStringLiteral(") (progn (setq Wt ") + fact(name, lng1) + u')');
  w.WriteLnText(QStringLiteral("(if (>= Wt 0.8) (progn"));
  SheetText(htxt, mmpl, 0, 3, exe, fpTxtTab);
  w.WriteLnText(QStringLiteral("(setq Daut (+ Daut ") + PadNum(step) + QStringLiteral(") Yt (- Yt Daut))"));
  SheetText(htxt, mmpl, 0, 3, name, fpTxtTab);
  w.WriteLnText(QStringLiteral(") (progn (setq Wt ") + fact(nameC, lng1) + u')');
  SheetText(htxt, mmpl, 0, 3, exe, fpTxtTab);
  w.WriteLnText(QStringLiteral("(setq Daut (+ Daut ") + PadNum(step) + QStringLiteral(") Yt (- Yt Daut))"));
  SheetText(htxt, mmpl, 0, 3, nameC, fpTxtTab);
  w.WriteLnText(QStringLiteral("))))"));

  if (!a.PfaAut.isEmpty()) {
    const QString firm = a.PfaAut, firmC = PadCompact(a.PfaAut);
    const auto fullWidth = [&]() {
      w.WriteLnText(QStringLiteral("(setq Wt ") + fact(firm, lng1) + u')');
      w.WriteLnText(QStringLiteral("(if (>= Wt 0.8) (progn"));
      SheetText(htxt, mmpl, 0, 3, firm, fpTxtTab);
      w.WriteLnText(QStringLiteral(") (progn (setq Wt ") + fact(firmC, lng1) + u')');
      SheetText(htxt, mmpl, 0, 3, firmC, fpTxtTab);
      w.WriteLnText(QStringLiteral("))"));
    };
    w.WriteLnText(QStringLiteral("(setq Yt (- Yt ") + PadNum(step) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(if (> Daut 1E-8) (progn"));
    fullWidth();
    w.WriteLnText(QStringLiteral(") (progn"));
    w.WriteLnText(QStringLiteral("(setq Ltxt (* (- (GetLngTxt ") + LispString(line1) +
                  QStringLiteral(" Htxt 1.0 FontTabPAD) (GetLngTxt ") + LispString(name) +
                  QStringLiteral(" Htxt 1.0 FontTabPAD)) Wt))"));
    w.WriteLnText(QStringLiteral("(setq Wf ") + fact(firm, QStringLiteral("(- ") + lng1 + QStringLiteral(" Ltxt)")) + u')');
    w.WriteLnText(QStringLiteral("(if (>= Wf 0.8) (progn (setq Wt Wf XtOld Xt Xt (+ Xt (* Ltxt mmpl)))"));
    SheetText(htxt, mmpl, 0, 3, firm, fpTxtTab);
    w.WriteLnText(QStringLiteral("(setq Xt XtOld)) (progn"));
    fullWidth();
    w.WriteLnText(QStringLiteral("))))"));
    w.WriteLnText(QStringLiteral("(setq Daut (+ Daut ") + PadNum(step) + QStringLiteral("))"));
  }

  const double hNote = FPropPAD[d::ppHTxtNotaConfirm] * mmpl;
  w.WriteLnText(QStringLiteral("(setq Xt (+ X ") + PadNum(Lrub1 / 2 * mmpl) + QStringLiteral(") Yt (- Yt ") +
                PadNum((htxt + 2.7) * mmpl) + QStringLiteral("))"));
  if (!FDrawCU && !Txt(tptTxtExecConfirm).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq ent (DesMText \"0\" FontTabPAD 2 nil (list Xt Yt) ") + PadNum(hNote) +
                  QStringLiteral(" 0.0 1.0 ") + PadNum((Lrub1 - 2 * FPropPAD[d::ppMargHorizCel]) * mmpl) + u' ' +
                  LispString(Txt(tptTxtExecConfirm)) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(if ent (ssadd ent selpad))"));
  }
  const QString ySign = QStringLiteral("(- Y ") + PadNum((hsem - 1.4 - 12 - 2 * htxt) * mmpl) + QStringLiteral(" Daut)");
  const QString yDate = QStringLiteral("(- Y ") + PadNum((hsem - 1.4) * mmpl) + u')';
  if (!Txt(tptTxtSemnSiStamp).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq Yt ") + ySign + QStringLiteral(" Wt ") + fact(Txt(tptTxtSemnSiStamp), lng1) + u')');
    SheetText(htxt, mmpl, 1, 3, Txt(tptTxtSemnSiStamp), fpTxtTab);
  }
  if (!Txt(tptTxtData).isEmpty()) {
    const QString t = Txt(tptTxtData) + u' ' + a.DateStr;
    w.WriteLnText(QStringLiteral("(setq Xt (+ X (* SpH mmpl)) Yt ") + yDate + QStringLiteral(" Wt ") + fact(t, lng1) + u')');
    SheetText(htxt, mmpl, 0, 0, t, fpTxtTab);
  }

  if (!HasInspector() || FDrawCU || !(Lrub2 > 0)) return;
  if (IsMergeSplit() && !Portrait) {
    Lrub1 = 0;
    w.WriteLnText(QStringLiteral("(setq Y (- Y (* HRubSemnaturi mmpl)))"));
  }
  const QString lng2 = PadNum(Lrub2 - 2 * FPropPAD[d::ppMargHorizCel]);
  w.WriteLnText(QStringLiteral("(setq X (+ X ") + PadNum(Lrub1 * mmpl) + QStringLiteral("))"));
  box(Lrub2);
  const QString xMid = QStringLiteral("(+ X ") + PadNum(Lrub2 / 2 * mmpl) + u')';
  if (!Txt(tptTxtInspector).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq Xt ") + xMid + QStringLiteral(" Yt (- Y ") + PadNum(1.6 * mmpl) +
                  QStringLiteral(") Wt ") + fact(Txt(tptTxtInspector), lng2) + u')');
    SheetText(htxt, mmpl, 1, 3, Txt(tptTxtInspector), fpTxtTab);
  }
  w.WriteLnText(QStringLiteral("(setq Xt ") + xMid + QStringLiteral(" Yt (- Y ") + PadNum(1.6 * mmpl) + u' ' +
                PadNum((htxt + 2.7) * mmpl) + QStringLiteral(" Daut))"));
  if (!Txt(tptTxtInspConfirm).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq ent (DesMText \"0\" FontTabPAD 2 nil (list Xt Yt) ") + PadNum(hNote) +
                  QStringLiteral(" 0.0 1.0 ") + PadNum((Lrub2 - 2 * FPropPAD[d::ppMargHorizCel]) * mmpl) + u' ' +
                  LispString(Txt(tptTxtInspConfirm)) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(if ent (ssadd ent selpad))"));
  }
  if (!Txt(tptTxtSemnSiParafa).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq Yt ") + ySign + QStringLiteral(" Wt ") + fact(Txt(tptTxtSemnSiParafa), lng2) + u')');
    SheetText(htxt, mmpl, 1, 3, Txt(tptTxtSemnSiParafa), fpTxtTab);
    if (!Txt(tptTxtData).isEmpty()) {
      const QString t = Txt(tptTxtData) + QStringLiteral(" . . . . . . . . . . . . . . . . .");
      const QString y = Txt(tptTxtStampBCPI).isEmpty()
                            ? yDate
                            : QStringLiteral("(- Y ") + PadNum((hsem - 1.4 - 2.8 - htxt) * mmpl) + u')';
      w.WriteLnText(QStringLiteral("(setq Xt (+ X (* SpH mmpl)) Yt ") + y + QStringLiteral(" Wt ") + fact(t, lng2) + u')');
      SheetText(htxt, mmpl, 0, 0, t, fpTxtTab);
    }
  }
  if (!Txt(tptTxtStampBCPI).isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq Xt (+ X (* SpH mmpl)) Yt ") + yDate + QStringLiteral(" Wt ") +
                  fact(Txt(tptTxtStampBCPI), lng2) + u')');
    SheetText(htxt, mmpl, 0, 0, Txt(tptTxtStampBCPI), fpTxtTab);
  }
}

void TPADDrawLsp::WriteOutputs(const TPADDrawArgs& a, double mmpl) {
  documents::TLspContainer& w = *FLspContainer;
  // A new file beside the target, moved over the old one only once it exists:
  // a failing CAD leaves the previous file as it was.
  const auto beside = [](const QString& file, const QString& ext) {
    const QFileInfo fi(file);
    const QString dir = file.left(file.size() - fi.fileName().size());
    return dir + fi.completeBaseName() + QStringLiteral(".new") + ext;
  };
  if (!a.FNdxf.isEmpty()) {
    const QString blk = QFileInfo(QString(a.BlkNord).replace(u'\\', u'/')).completeBaseName().toUpper();
    // names as the drawing holds them: the script's escapes decoded
    w.WriteLnText(QStringLiteral("(setq selout (ssadd) BlkNordNm (strcase (ScriptTextChars ") + LispString(blk) + QStringLiteral(")))"));
    QStringList lays;
    for (const QString& l : a.TineLay)
      if (!l.trimmed().isEmpty()) lays << CleanLayerName(l.trimmed()).toUpper();
    if (!lays.isEmpty())
      w.WriteLnText(QStringLiteral("(setq LstFiltr (mapcar '(lambda (x) (strcase (ScriptTextChars x))) ") + PadStrList(lays) +
                    QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(if seldxf (progn (setq i (1- (sslength seldxf)))"));
    w.WriteLnText(QStringLiteral("(while (>= i 0) (setq e (ssname seldxf i) i (1- i) eg (entget e))"));
    QString keep = QStringLiteral("(if (and eg (not (and (= (cdr (assoc 0 eg)) \"INSERT\") (= (strcase (cdr (assoc 2 eg))) BlkNordNm)))");
    if (!lays.isEmpty()) keep += QStringLiteral(" (member (strcase (cdr (assoc 8 eg))) LstFiltr)");
    w.WriteLnText(keep + QStringLiteral(") (ssadd e selout)))))"));
    w.WriteLnText(QStringLiteral("(setq FNdxf ") + LispString(a.FNdxf) + QStringLiteral(" FNdxfNew ") +
                  LispString(beside(a.FNdxf, QStringLiteral(".dxf"))) + u')');
    w.WriteLnText(QStringLiteral("(if (> (sslength selout) 0) (progn"));
    w.WriteLnText(QStringLiteral("(if (findfile FNdxfNew) (qqfd FNdxfNew))"));
    QString cmd = QStringLiteral("(command \"._DXFOUT\" FNdxfNew");
    if (!a.ExpVerDxf.trimmed().isEmpty()) cmd += QStringLiteral(" \"_V\" ") + LispString(a.ExpVerDxf.trimmed());
    w.WriteLnText(cmd + QStringLiteral(" \"_O\" selout \"\" \"16\")"));
    w.WriteLnText(QStringLiteral("(if (findfile FNdxfNew) (progn (if (findfile FNdxf) (qqfd FNdxf)) (qqfr FNdxfNew FNdxf)))))"));
  }
  if (!a.FNpdf.isEmpty()) {
    const bool a3 = FPrnPaper.PaperName.contains(QLatin1String("A3")) && !FPrnPaper.PaperName.contains(QLatin1String("A4"));
    const QString paper = a3 ? a.FormatA3 : a.FormatA4;
    const QString orient = FPrnPaper.Orientation != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    const QString pdfNew = beside(a.FNpdf, QStringLiteral(".pdf"));
    w.WriteLnText(QStringLiteral("(setq FNpdf ") + LispString(a.FNpdf) + QStringLiteral(" FNpdfNew ") + LispString(pdfNew) + u')');
    w.WriteLnText(QStringLiteral("(if (findfile FNpdfNew) (qqfd FNpdfNew))"));
    w.WriteLnText(QStringLiteral("(setq PtDiag (list (+ Xins Wpag) (- Yins Hpag) 0.0))"));
    w.AddPlotWithCheck(a.DriverPdf, paper, a.StilPrint, orient, pdfNew, 0, 0, 0, 0, mmpl,
                       cadastre::GetMsgVUD(2990, a.DriverPdf), cadastre::GetMsgVUD(2991, paper, a.DriverPdf),
                       cadastre::GetMsgVUD(2992, a.StilPrint), QStringLiteral("PtIns"), QStringLiteral("PtDiag"));
    // The plotted page replaces the old file; the signing run starts only
    // for a page plotted now.
    QString moved = QStringLiteral("(if (and (findfile FNpdfNew) (or (not (findfile FNpdf)) (qqfd FNpdf)) (qqfr FNpdfNew FNpdf))");
    if (a.SignPdf) {
      const QString prog = QCoreApplication::applicationFilePath();
      moved += QStringLiteral(" (startapp (strcat (chr 34) ") + LispString(prog) +
               QStringLiteral(" (chr 34) \" \" (chr 34) \"/SG\" (chr 34) \" \" (chr 34) FNpdf (chr 34) \" \" (chr 34) \"PAD\" (chr 34))))");
    } else {
      moved += QStringLiteral(" T)");
    }
    w.WriteLnText(moved);
  }
  w.WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
  w.DoneParamLisp();
  if (a.AddSaveCfg || a.AddCmdSave || a.AddCmdClose) w.WriteLnText(QStringLiteral("(princ \"\\n\")"));
  if (a.AddSaveCfg) w.WriteLnText(QStringLiteral("(c:+SaveCfg)"));
  if (a.AddCmdSave) w.WriteLnText(QStringLiteral("(command \"._QSAVE\")"));
  if (a.SenderHandle != 0) {
    // After a save the caller hears of it only when the drawing was saved.
    const QString cond = a.AddCmdSave ? QStringLiteral("(and (= (type qqsm) 'EXRXSUBR) (= (getvar \"DBMOD\") 0))")
                                      : QStringLiteral("(= (type qqsm) 'EXRXSUBR)");
    w.WriteLnText(QStringLiteral("(if ") + cond + QStringLiteral(" (qqsm \"") + QString::number(a.SenderHandle) +
                  QStringLiteral("\" ") + LispString(CadAnswerText(QStringLiteral("FILE_SAVED"), a.AnswerRequest)) +
                  QStringLiteral("))"));
  }
  if (a.AddCmdClose) w.WriteLnText(QStringLiteral("(command \".CLOSE\")"));
}

}  // namespace plovit::cadastre
