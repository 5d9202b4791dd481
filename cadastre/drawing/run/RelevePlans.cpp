#include "RelevePlans.h"

#include "FctStr.h"
#include "PADDrawLspTypes.h"
#include "FisLay.h"
#include "FontLst.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "LspContainer.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "PadSettings.h"
#include "PersAutVUD.h"

#include <QFileInfo>

namespace plovit::cadastre {

namespace {

QString RNum(double v) { return QString::number(v, 'f', 9); }
QString RList(const QStringList& items) { return QStringLiteral("(list ") + items.join(u' ') + u')'; }
QString RStrList(const QStringList& items) {
  QStringList q;
  for (const QString& t : items) q << LispString(t);
  return RList(q);
}

const char* const kSecFonts = "GridFontsPlnsRel";
const char* const kSecProps = "GridPropsPlnsRelev";
const char* const kSecTexte = "GridTextePlnsRelev";

}  // namespace

TRelevePlansSettings DefaultRelevePlansSettings() {
  TRelevePlansSettings s;
  s.Fonts = {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("VERDANA;VERDANA.TTF")};
  s.Props = {5.0, 2.8, 3.5, 2.8, 2.2, 5.2, 36.0, 60.0, 0.34, 0.18, 130.0};
  s.Texte = ::plovit::cadastre::DefaultTextePlnsRel();
  return s;
}

TRelevePlansSettings ReadRelevePlansSettings(const TIniFis& ini) {
  TRelevePlansSettings s = DefaultRelevePlansSettings();
  const QString vo = QString::fromLatin1(kSecVudOptions);
  for (int i = 0; i < 2; ++i)
    s.Fonts[i] = CatalogueFont(
        ini.ReadString(QString::fromLatin1(kSecFonts), QStringLiteral("FontPlnsRel") + QString::number(i), s.Fonts[i]));
  for (int i = 0; i < 11; ++i)
    s.Props[i] = ReadRealIn(ini, QString::fromLatin1(kSecProps), QStringLiteral("PropPlnsRel") + QString::number(i),
                            s.Props[i], 0.0, 10000.0);
  for (int i = 0; i < 12; ++i)
    s.Texte[i] =
        ini.ReadStringGhili(QString::fromLatin1(kSecTexte), QStringLiteral("Text") + QString::number(i), s.Texte[i]);
  s.FactMinText = ReadRealIn(ini, vo, QStringLiteral("FactMinTextPlnsRel"), s.FactMinText, 0.01, 1.0);
  s.AutWtxt = ReadRealIn(ini, vo, QStringLiteral("AutWtxtPlnsRel"), s.AutWtxt, 0.01, 10.0);
  s.DrawChen = ini.ReadBool(vo, QStringLiteral("DrawChenPlnsRel"), s.DrawChen);
  s.AddSerNrAut = ini.ReadBool(vo, QStringLiteral("AddSerNrAutPlnsRelev"), s.AddSerNrAut);
  s.AddPfa = ini.ReadBool(vo, QStringLiteral("AddPfaPlnsRelev"), s.AddPfa);
  s.NrAnexa = ini.ReadString(vo, QStringLiteral("NrAnexaPlnsRelev"), s.NrAnexa);
  s.TitluLin = ini.ReadString(vo, QStringLiteral("TitluLinPlnsRelev"), s.TitluLin);
  return s;
}

TRelevePlansTexts GetRelevePlansTexts(const cadastre::TImobile* imobile, const cadastre::TPersAut& aut,
                                      const TRelevePlansSettings& s) {
  TRelevePlansTexts t;
  if (imobile && imobile->Count() > 0) {
    const cadastre::TImobil* im = imobile->GetImobil(0);
    t.NrCad = im->FNrCad;
    t.NrCF = im->FNrCF;
    if (const cadastre::TParcela* b = im->Parcele.GetFirstParcWithUI()) {
      cadastre::TAddress adr = b->Address();
      const cadastre::TIUinfo ui = b->ConstrInfo().LstIUinfo.first();
      adr.Section = ui.Tronson;
      adr.Entry = ui.Sc;
      adr.Floor = ui.Et;
      adr.ApNo = ui.NrAp;
      adr.IsForPerson = false;
      t.AdrText = adr.GetText();
      t.UatText = adr.GetUAT();
    }
  }
  t.AutText = aut.GetNumePrenume(false);
  if (s.AddSerNrAut && !aut.SerAut.isEmpty() && !aut.NrAut.isEmpty())
    t.AutText += QStringLiteral("\nAut. ser. ") + aut.SerAut + QStringLiteral(", nr. ") + aut.NrAut;
  if (s.AddSerNrAut && s.AddPfa && aut.TipPers == cadastre::tpaJuridica && !aut.Prenume.trimmed().isEmpty()) {
    t.RepText = aut.Prenume;
    if (!aut.SerAutRL.isEmpty() && !aut.NrAutRL.isEmpty())
      t.RepText += QStringLiteral("\nAut. ser. ") + aut.SerAutRL + QStringLiteral(", nr. ") + aut.NrAutRL;
  }
  return t;
}

namespace {

// One script of the plans' heading, tables and signature box: the page's
// measures and fonts, and the steps that write the script in turn.
struct TRelevePlansScript {
  TRelevePlansScript(const QString& dataLucr, const TRelevePlansTexts& texts, const QString& layPage, double scPlan,
                     const TRelevePlansSettings& settings, const TPrnPaper& prnPaper)
      : DataLucr(dataLucr), t(texts), LayPage(layPage), ScPlan(scPlan), s(settings), P(settings.Props),
        pp(prnPaper.GetPaperProp(scPlan)) {
    mmpl = ScPlan / 1000.0;
    const bool portrait = pp.Hchen >= pp.Wchen;
    Wtab = portrait ? pp.Wchen / mmpl - 2 * P[0] : P[10];
    Xins = -pp.Wchen / 2 - pp.MgChenStg, Yins = pp.Hchen / 2 + pp.MgChenSus;
    const double HNrAnx = s.NrAnexa.isEmpty() ? 0 : P[1] + 3;
    Xcen = portrait ? 0 : Xins + pp.MgChenStg + pp.Wchen - Wtab * mmpl / 2 - P[0] * mmpl;
    Ycen = Yins - pp.MgChenSus - (HNrAnx + 2) * mmpl;

    TFontLst& fonts = FontLst();
    if (!fonts.FontLoaded()) fonts.LoadFonts({}, true, false, 31);
    fTitle = TFontLst::GetFontNameFromNameAndFile(s.Fonts[0]);
    fTab = TFontLst::GetFontNameFromNameAndFile(s.Fonts[1]);
    fileTitle = s.Fonts[0].section(u';', 1).trimmed();
    fileTab = s.Fonts[1].section(u';', 1).trimmed();
    shxTitle = fileTitle.endsWith(QLatin1String(".SHX"), Qt::CaseInsensitive);
    shxTab = fileTab.endsWith(QLatin1String(".SHX"), Qt::CaseInsensitive);
  }

  const QString& DataLucr;
  const TRelevePlansTexts& t;
  const QString& LayPage;
  const double ScPlan;
  const TRelevePlansSettings& s;
  const std::array<double, 11>& P;
  const TPaperProp pp;
  double mmpl = 0, Wtab = 0, Xins = 0, Yins = 0, Xcen = 0, Ycen = 0;
  QString fTitle, fTab, fileTitle, fileTab;
  bool shxTitle = false, shxTab = false;
  documents::TLspContainer w;

  // The routines the script calls, the view, the page's layer and the text styles.
  void Prologue() {
    for (const auto add : {&documents::TLspContainer::AddFunctionFixReal, &documents::TLspContainer::AddFunctionRoundReal,
                           &documents::TLspContainer::AddFunctionRoundToInt, &documents::TLspContainer::AddFunctionGetValEnt,
                           &documents::TLspContainer::AddFunctionGetEntName, &documents::TLspContainer::AddFunctionEntNameIs,
                           &documents::TLspContainer::AddFunctionEntGet2, &documents::TLspContainer::AddFunctionEntGet3,
                           &documents::TLspContainer::AddFunctionEntMake2, &documents::TLspContainer::AddFunctionSSaddset,
                           &documents::TLspContainer::AddFunctionGetValidLW, &documents::TLspContainer::AddFunctionGetCulLay, &documents::TLspContainer::AddFunctionMakeLay,
                           &documents::TLspContainer::AddFunctionLayOn, &documents::TLspContainer::AddFunctionSetLayLock,
                           &documents::TLspContainer::AddFunctionDelAllBlockName, &documents::TLspContainer::AddFunctionDelBlockNameInWin,
                           &documents::TLspContainer::AddFunctionDeleteBlkXdata, &documents::TLspContainer::AddFunctionTestIsBlkCuAttr,
                           &documents::TLspContainer::AddFunctionMakeAnonimBlkExData,
                           &documents::TLspContainer::AddFunctionMakeGetNewScaleForRect,
                           &documents::TLspContainer::AddFunctionHasEntsInsideRect, &documents::TLspContainer::AddFunctionGetLngTextBox,
                           &documents::TLspContainer::AddFunctionGetLngText, &documents::TLspContainer::AddFunctionGetFactWidthText,
                           &documents::TLspContainer::AddFunctionGetBoxHeight, &documents::TLspContainer::AddFunctionDesText,
                           &documents::TLspContainer::AddFunctionDesMText, &documents::TLspContainer::AddFunctionGetAlignMText,
                           &documents::TLspContainer::AddFunctionDesTabelFromLst})
      (w.*add)();
    w.AddFunctionInsertBlkWithAtrib(2);

    // The view centre first: the plan view below moves it.
    w.WriteLnText(QStringLiteral("(setq ptcen (getvar \"VIEWCTR\"))"));
    w.WriteLnText(QStringLiteral("(SETVAR \"CECOLOR\" \"256\")"));
    w.WriteLnText(QStringLiteral("(setvar \"TILEMODE\" 1)"));
    w.WriteLnText(QStringLiteral("(command \"._PLAN\" \"_C\")"));
    w.MakeSetLayer(LayPage, 7, 0, true, false, false);
    w.MakeCurrentLayerOn();
    w.MakeTextStyle(fTitle, fileTitle);
    w.MakeTextStyle(fTab, fileTab);
    w.AddDeleteBlkWithXdata(14);
    w.AddDeleteBlkWithXdata(15);
  }

  // The page's measures as the script's variables.
  void Variables() {
    w.AddSetPt(QStringLiteral("pt0"), 0, 0, 1);
    w.AddSetBool(QStringLiteral("UseDraw"), false);
    const std::pair<const char*, double> vars[] = {
        {"Xins", Xins}, {"Yins", Yins}, {"Xcen", Xcen}, {"Ycen", Ycen}, {"Wtab", Wtab}, {"Wpag", pp.Wpag},
        {"Hpag", pp.Hpag}, {"Hchen", pp.Hchen}, {"Wchen", pp.Wchen}, {"MgPrinStg", pp.MgPrinStg},
        {"MgPrinSus", pp.MgPrinSus}, {"MgChenStg", pp.MgChenStg}, {"MgChenSus", pp.MgChenSus}, {"mmpl", mmpl},
        {"mm10", 10 * mmpl}, {"GrTab", P[8]}, {"GrCel", P[9]}, {"HrowCadCF", P[5]}, {"Htxt", P[4]},
        {"FactMinText", s.FactMinText}, {"SpV_C", (P[5] - P[4]) / 2}, {"SpV2_C", P[5] - P[4]}};
    for (const auto& [n, v] : vars) w.AddSetReal(QString::fromLatin1(n), v, 9);
    w.AddSetStr(QStringLiteral("FontTitluPlnsRel"), fTitle);
    w.AddSetStr(QStringLiteral("FontTabPlnsRel"), fTab);
    w.WriteLnText(QStringLiteral("(setq SpH 1.5 SpH2 3.0 SpHcap 1.0 SpHcap2 2.0 Htab_T1 0.0 Htab_T2 0.0)"));
  }

  // The first table: cadastral number and address.
  QString FirstTable() {
    const double c = Wtab / 2;
    w.WriteLnText(QStringLiteral("(setq LstWcol_T1 ") + RList({RNum(c), RNum(c)}) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtCap_T1 ") + RStrList({s.Texte[1], s.Texte[2]}) + u')');
    w.WriteLnText(QStringLiteral("(setq LstWtxtCap_T1 (list (GetFactWidthText (car LstTxtCap_T1) Htxt FontTabPlnsRel (- ") +
                  RNum(c) + QStringLiteral(" SpHcap2)) (GetFactWidthText (cadr LstTxtCap_T1) Htxt FontTabPlnsRel (- ") +
                  RNum(c) + QStringLiteral(" SpHcap2))))"));
    w.WriteLnText(QStringLiteral("(setq LstTxtData_T1 ") + RStrList({t.NrCad, t.AdrText}) + u')');
    if (t.AdrText.isEmpty())
      w.WriteLnText(QStringLiteral("(setq W2 1.0)"));
    else
      w.WriteLnText(QStringLiteral("(setq W2 (max FactMinText (GetFactWidthText (cadr LstTxtData_T1) Htxt FontTabPlnsRel (- ") +
                    RNum(c) + QStringLiteral(" SpH2))))"));
    w.WriteLnText(QStringLiteral("(setq LstWtxtData_T1 (list 1.0 W2) LstWrapColData_T1 (list nil T) LstAlCapH_T1 (list 5 5)"
                                 " LstAlDataH_T1 (list 1 1) LstAlDataV_T1 (list 2 2))"));
    const QString t1 = QStringLiteral(
        "(setq LstRslt_T1 (DesTabelFromLst pt0 mmpl Htxt FontTabPlnsRel FontTabPlnsRel nil 0.0 SpV_C SpH SpHcap GrTab GrCel"
        " GrCel GrCel nil nil (list HrowCadCF HrowCadCF) LstWcol_T1 LstWtxtCap_T1 LstWtxtData_T1 LstWrapColData_T1 nil"
        " LstAlCapH_T1 LstAlDataH_T1 nil LstAlDataV_T1 1 \"\" \"\" \"\" \"\" LstTxtCap_T1 (list LstTxtData_T1) UseDraw))");
    // The table routine gives (selection origin corner height length).
    const QString h1 = QStringLiteral("(setq Htab_T1 (caddr LstRslt_T1))");
    w.WriteLnText(t1);
    w.WriteLnText(h1);
    return t1;
  }

  // The second table: land books, unit code, administrative unit.
  QString SecondTable() {
    w.WriteLnText(QStringLiteral("(setq LstWcol_T2 ") +
                  RList({RNum(Wtab / 4 + 10), RNum(Wtab / 4 - 10), RNum(Wtab / 4 - 10), RNum(Wtab / 4 + 10)}) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtData_T2_R1 ") + RStrList({s.Texte[3], t.NrCF, s.Texte[5], t.UatText}) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtData_T2_R2 ") + RStrList({s.Texte[4], QString(), s.Texte[6], QString()}) +
                  u')');
    w.WriteLnText(QStringLiteral("(setq LstAlDataH_T2 (list 1 1 1 1) LstAlDataV_T2 (list 2 2 2 2))"));
    const QString t2 = QStringLiteral(
        "(setq LstRslt_T2 (DesTabelFromLst pt0 mmpl Htxt FontTabPlnsRel FontTabPlnsRel nil 0.0 SpV_C SpH SpHcap GrTab GrCel"
        " GrCel GrCel nil nil (list 0.0 HrowCadCF HrowCadCF) LstWcol_T2 nil nil nil nil nil LstAlDataH_T2 nil"
        " LstAlDataV_T2 1 \"\" \"\" \"\" \"\" nil (list LstTxtData_T2_R1 LstTxtData_T2_R2) UseDraw))");
    w.WriteLnText(t2);
    w.WriteLnText(QStringLiteral("(setq Htab_T2 (caddr LstRslt_T2))"));
    return t2;
  }

  // Corners, frame, annex number, title and scale.
  void Heading() {
    w.WriteLnText(QStringLiteral("(setq selrel (ssadd))"));
    w.DrawColturiViaLsp(QStringLiteral("selrel"), mmpl, pp, LayPage);
    if (s.DrawChen) w.DrawChenPageViaLsp(QStringLiteral("selrel"), pp, QStringLiteral("0"));
    w.WriteLnText(QStringLiteral("(setq Wt 1.0)"));
    if (!s.NrAnexa.isEmpty()) {
      w.WriteLnText(QStringLiteral("(setq Xt (- (+ Xins MgChenStg Wchen) (* 3.0 mmpl)) Yt (- Yins MgChenSus (* 3.0 mmpl)))"));
      w.DrawEntTextViaLsp(QStringLiteral("selrel"), QStringLiteral("Xt"), QStringLiteral("Yt"), QStringLiteral("Wt"),
                          P[1] * mmpl, 0, 2, 3, 256, QStringLiteral("ANEXA NR. ") + s.NrAnexa, fTab, QStringLiteral("0"),
                          shxTab);
    }
    w.WriteLnText(QStringLiteral("(setq Xt Xcen Yt (- Ycen ") + RNum(P[2] * mmpl) + QStringLiteral("))"));
    if (!s.TitluLin.isEmpty()) {
      w.WriteLnText(QStringLiteral("(setq Wt (GetFactWidthText ") + LispString(s.TitluLin) + u' ' + RNum(P[2]) +
                    QStringLiteral(" FontTitluPlnsRel (- Wtab SpHcap2)))"));
      w.DrawEntTextViaLsp(QStringLiteral("selrel"), QStringLiteral("Xt"), QStringLiteral("Yt"), QStringLiteral("Wt"),
                          P[2] * mmpl, 0, 1, 0, 256, s.TitluLin, fTitle, QStringLiteral("0"), shxTitle);
    }
    w.WriteLnText(QStringLiteral("(setq Yt (- Yt ") + RNum((P[3] + 2) * mmpl) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq Wt 1.0)"));
    w.DrawEntTextViaLsp(QStringLiteral("selrel"), QStringLiteral("Xt"), QStringLiteral("Yt"), QStringLiteral("Wt"),
                        P[3] * mmpl, 0, 1, 0, 256, s.Texte[0] + QStringLiteral(" 1:") + RealToStrFix(ScPlan, 0), fTitle,
                        QStringLiteral("0"), shxTitle);
  }

  // The tables drawn under the scale.
  void TablesUnderScale(const QString& t1, const QString& t2) {
    w.WriteLnText(QStringLiteral("(setq UseDraw T)"));
    w.WriteLnText(QStringLiteral("(setq X (- Xcen (* (/ Wtab 2.0) mmpl)))"));
    w.WriteLnText(QStringLiteral("(setq Y (- Yt (* 2.7 mmpl)))"));
    w.WriteLnText(QStringLiteral("(setq pt0 (list X Y))"));
    w.WriteLnText(t1);
    w.WriteLnText(QStringLiteral("(setq selrel (ssaddset (car LstRslt_T1) selrel))"));
    w.WriteLnText(QStringLiteral("(setq Y (- Y Htab_T1 (* (+ HrowCadCF 3.5) mmpl)))"));
    w.WriteLnText(QStringLiteral("(setq pt0 (list X Y))"));
    w.WriteLnText(t2);
    w.WriteLnText(QStringLiteral("(setq selrel (ssaddset (car LstRslt_T2) selrel))"));
    w.AddSetPt(QStringLiteral("PtIns"), Xins, Yins, 9);
    w.WriteLnText(QStringLiteral("(setq entblk1 (MakeAnonimBlkExData selrel PtIns 1.0 14))"));
  }

  // A text of the signature box, at yExpr, left out when empty.
  void Note(const QString& text, const QString& yExpr) {
    if (text.isEmpty()) return;
    w.WriteLnText(QStringLiteral("(setq Xt (+ (car pt0) ") + RNum((P[7] - 18) * mmpl / 2) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq Yt ") + yExpr + u')');
    w.WriteLnText(QStringLiteral("(setq Wt (GetFactWidthText ") + LispString(text) + QStringLiteral(" Htxt FontTabPlnsRel (- ") +
                  RNum(P[7] - 18) + QStringLiteral(" SpH2)))"));
    w.DrawEntTextViaLsp(QStringLiteral("seltab"), QStringLiteral("Xt"), QStringLiteral("Yt"), QStringLiteral("Wt"),
                        P[4] * mmpl, 0, 1, 2, 256, text, fTab, QStringLiteral("0"), shxTab);
  }

  // The signature box.
  void SignatureBox() {
    w.AddSetPt(QStringLiteral("pt0"), 0, 0, 1);
    w.AddSetBool(QStringLiteral("UseDraw"), false);
    QString exec = t.AutText;
    if (!t.RepText.isEmpty()) exec += u'\n' + t.RepText;
    w.WriteLnText(QStringLiteral("(setq LstWcol_EI ") + RList({RNum(P[7] - 18), RNum(18)}) + u')');
    w.WriteLnText(QStringLiteral("(setq LstHrow_EI ") + RList({RNum(P[5]), RNum(P[6] - P[5]), RNum(P[5]), RNum(P[6] - P[5])}) +
                  u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtData_EI (list ") + RStrList({s.Texte[7], s.Texte[9]}) + u' ' +
                  RStrList({exec, DataLucr}) + u' ' + RStrList({s.Texte[10], s.Texte[9]}) + u' ' +
                  RStrList({QString(), QString()}) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq LstWtxtData_EI (list ") + RNum(s.AutWtxt) +
                  QStringLiteral(" 1.0) LstWrapColData_EI (list T nil) LstAlDataH_EI (list 0 0) LstAlDataV_EI (list 3 3))"));
    const QString ei = QStringLiteral(
        "(setq LstRslt_EI (DesTabelFromLst pt0 mmpl Htxt FontTabPlnsRel FontTabPlnsRel nil 0.0 SpV_C SpH SpHcap GrTab GrCel"
        " GrCel GrCel nil nil LstHrow_EI LstWcol_EI nil LstWtxtData_EI LstWrapColData_EI nil nil LstAlDataH_EI nil"
        " LstAlDataV_EI 1 \"\" \"\" \"\" \"\" nil LstTxtData_EI UseDraw))");
    w.WriteLnText(ei);
    w.WriteLnText(QStringLiteral("(setq Htab_EI (caddr LstRslt_EI))"));
    w.WriteLnText(QStringLiteral("(setq X (- Xcen ") + RNum(P[7] * mmpl / 2) +
                  QStringLiteral(") Y (+ (- Yins Hchen MgChenSus) ") + RNum(P[0] * mmpl) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(setq pt0 (list X (+ Y Htab_EI)))"));
    w.WriteLnText(QStringLiteral("(setq UseDraw T)"));
    w.WriteLnText(ei);
    w.WriteLnText(QStringLiteral("(setq seltab (car LstRslt_EI))"));
    Note(s.Texte[8], QStringLiteral("(+ (- (cadr pt0) (/ Htab_EI 2.0)) (* (/ (car LstHrow_EI) 2.0) mmpl))"));
    Note(s.Texte[11], QStringLiteral("(+ (- (cadr pt0) Htab_EI) (* (/ (car LstHrow_EI) 2.0) mmpl))"));
    w.WriteLnText(QStringLiteral("(setq entblk2 (MakeAnonimBlkExData seltab pt0 1.0 15))"));
  }
};

}  // namespace

bool WriteRelevePlansScript(quint64 SenderHandle, const QString& AppName, const QString& DataLucr,
                            const TRelevePlansTexts& t, const QString& LspFileName, const QString& LayPage,
                            double ScPlan, const TRelevePlansSettings& s, const TPrnPaper& PrnPaper) {
  TRelevePlansScript r(DataLucr, t, LayPage, ScPlan, s, PrnPaper);
  documents::TLspContainer& w = r.w;
  w.OpenLspFile(LspFileName, false);
  w.InitParamLisp(AppName);
  r.Prologue();
  r.Variables();
  const QString t1 = r.FirstTable();
  const QString t2 = r.SecondTable();
  r.Heading();
  r.TablesUnderScale(t1, t2);
  r.SignatureBox();

  // Both blocks to the view centre the user had.
  w.AddCommandMove(QStringLiteral("entblk1"), 0, 0, QStringLiteral("ptcen"));
  w.AddCommandMove(QStringLiteral("entblk2"), 0, 0, QStringLiteral("ptcen"));
  w.AddZoomEnt(QStringLiteral("entblk1"));
  w.DoneParamLisp();
  if (SenderHandle != 0)
    w.WriteLnText(QStringLiteral("(if (= (type qqsm) 'EXRXSUBR) (qqsm \"") + QString::number(SenderHandle) +
                  QStringLiteral("\" \"FILE_SAVED\"))"));
  return w.CloseLspFile();
}

bool DrawRelevePlans(quint64 SenderHandle, bool BringCadToFront, const cadastre::TImobile* Imobile, double ScPlan,
                     const cadastre::TPersAut& PersAut, const QString& DataLucr, const QString& LayFile,
                     const QString& LspFileName, const TPrnPaper& PrnPaper, const QString& iniFile) {
  TRelevePlansSettings s;
  {
    const auto ini = OpenOptionsReadOnly(iniFile.isEmpty() ? PadOptionsFile() : iniFile);
    s = ReadRelevePlansSettings(*ini);
  }
  // The A3 table width is a setting of the sheet: one too narrow is refused
  // whatever the page, so the settings are mended before any sheet is drawn.
  if (s.Props[10] < 120) {
    cadastre::ShowMsgVUD(3001, RealToStrFix(s.Props[10], 2));
    return false;
  }
  QString layPage;
  if (!LayFile.isEmpty() && QFileInfo::exists(LayFile)) {
    LoadLayFile(LayFile);
    layPage = FindLayerByKind(QStringLiteral("PAGE"));
  }
  if (layPage.isEmpty()) layPage = QStringLiteral("Colturi_pagina");
  const TRelevePlansTexts t = GetRelevePlansTexts(Imobile, PersAut, s);
  if (!WriteRelevePlansScript(SenderHandle, QString::fromLatin1(kDrawAppName), DataLucr, t, LspFileName, layPage,
                              ScPlan, s, PrnPaper))
    return false;
  SendLspFileToCad(LspFileName, BringCadToFront);
  return true;
}

}  // namespace plovit::cadastre
