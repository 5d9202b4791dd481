// PitPlan: the PIT drawing and plotting scripts.
#include "PitPlan.h"

#include "CadCmdSender.h"
#include "EntMake.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "OptWorkVUD.h"
#include "PadRun.h"
#include "Parcela.h"
#include "ParcelaLabels.h"
#include "PolyAnnotation.h"
#include "RegistrationRefs.h"
#include "WorkLspPoints.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

namespace {


struct TPitFont {
  QString Name, File;
  bool Shx = false;
};

TPitFont PitSplitFont(const QString& nameAndFile) {
  TPitFont f;
  const int i = nameAndFile.indexOf(u';');
  f.File = i < 0 ? QString() : nameAndFile.mid(i + 1).trimmed();
  f.Name = TFontLst::GetFontNameFromNameAndFile(nameAndFile);
  f.Shx = TFontLst::GetFontTypeFromNameAndFile(nameAndFile) == ftSHX;
  return f;
}

QString PitLispPt(double x, double y) { return LspPointList(x, y); }

// The enumeration separator of the documentation options: the stored
// character with a blank after it, unless it is a blank itself (the options
// keep "," and the texts read "A, B").
QString PitEnumSep(const cadastre::TGenValueOptVUD* vud) {
  const QString ch = vud && !vud->ChEnum.isEmpty() ? vud->ChEnum : QStringLiteral(",");
  return ch == QStringLiteral(" ") ? ch : ch + u' ';
}

// "(FindEntTextAndReplace "ID" "TEXT")", both texts escaped.
QString PitReplace(const QString& id, const QString& text) {
  return QStringLiteral("(FindEntTextAndReplace ") + LispString(id) + u' ' + LispString(text) + u')';
}

QString PitNoQuotes(QString s) { return s.replace(u'"', u'\''); }

// The answer line: with the save switch only for a drawing the save left
// unmodified, so a refused save is never reported as done.
// A batch's request number rides on the answer, so that a late answer of an
// earlier drawing is told apart from this one's.
QString PitAnswer(qint64 window, bool afterSave, quint64 request) {
  const QString answer = QStringLiteral("(qqsm \"") + QString::number(window) + QStringLiteral("\" ") +
                         LispString(CadAnswerText(QStringLiteral("FILE_SAVED"), request)) + u')';
  const QString cond = afterSave ? QStringLiteral("(and (= (type qqsm) 'EXRXSUBR) (= (getvar \"DBMOD\") 0))")
                                 : QStringLiteral("(= (type qqsm) 'EXRXSUBR)");
  return QStringLiteral("(if ") + cond + u' ' + answer + u')';
}

// The coordinate table of the outline in place of the placeholder text.
QString PitTableLine() {
  return QStringLiteral(
      "(if ent (progn (setq LTC (DrawARR2 entpl 0)) (if LTC (progn"
      " (setq seltab (car LTC) po (cadr LTC) pomax (caddr LTC) rot (GetValEnt 50 entg)"
      " pt10 (GetPntFromEnt2 10 entg) pt11 (GetPntFromEnt2 11 entg)"
      " AlignH (GetValEnt 72 entg) AlignV (GetValEnt 73 entg))"
      " (if (null rot) (setq rot 0.0)) (if (null AlignH) (setq AlignH 0)) (if (null AlignV) (setq AlignV 0))"
      " (if (and (= AlignH 0) (= AlignV 0)) (setq pt pt10) (setq pt pt11))"
      " (if (and (= AlignH 4) (= AlignV 0)) (setq AlignH 1 AlignV 2))"
      " (setq x (cond ((= AlignH 1) (/ (+ (car po) (car pomax)) 2.0)) ((= AlignH 2) (car pomax)) (T (car po))))"
      " (setq y (cond ((= AlignV 2) (/ (+ (cadr po) (cadr pomax)) 2.0)) ((= AlignV 3) (cadr po)) (T (cadr pomax))))"
      " (setvar \"OSMODE\" 0) (command \"._ERASE\" ent \"\")"
      " (command \"._MOVE\" seltab \"\" \"_NONE\" (list x y) \"_NONE\" pt)"
      " (if (> (abs rot) 1E-8) (command \"._ROTATE\" seltab \"\" \"_NONE\" pt \"_R\" 0 (* rot (/ 180.0 pi))))))))");
}

QString PitEraseLine() { return QStringLiteral("(if (and ent entg)(progn (command \"._ERASE\" ent \"\")))"); }

// What the steps of a plan's script share.
struct TPitScript {
  documents::TLspContainer w;
  const cadastre::TOptCadMulti* opt = nullptr;
  const cadastre::TGenValueOptVUD* vud = nullptr;
  QString sep, appName;
  TPitFont fe, fp;
  double k = 0, Htxt = 0, Deti = 0;  // the plan's drawing units per mm; the label height and gap
  QString lay[6];                    // the layers of the drawing list (empty: the current one)
};

// 1-2. Prologue and the routines the lines below call.
void PitWritePrologue(TPitScript& c) {
  documents::TLspContainer& w = c.w;
  const QString& appName = c.appName;
  const double k = c.k;
  w.InitParamLisp(appName);
  w.AddFunctionSetProdCad();
  w.AddFunctionGetValEnt();
  w.AddFunctionGetEntName();
  w.AddFunctionEntNameIs();
  w.AddFunctionEntGet2();
  w.AddFunctionEntGet3();
  w.AddFunctionEntMake2();
  w.AddFunctionGetValidLW();
  w.AddFunctionGetCulLay();  // the layer lines call it
  w.AddFunctionMakeLay();
  w.AddFunctionLayOn();
  w.AddFunctionSetLayLock();
  w.AddFunctionDelAllBlockName();
  w.AddFunctionDelBlockNameInWin();
  w.AddFunctionDeleteBlkXdata();
  w.AddFunctionInsertBlkWithAtrib(2);
  w.AddFunctionHasEntsInsideRect();
  w.AddSetPiValues();
  w.AddFunctionGetHndEnt();
  w.AddFunctionGetPtMed();
  w.AddFunctionGetPntFromEnt2();
  w.AddFunctionGetCulEnt();
  w.AddFunctionGetNmLay();
  w.AddFunctionDrawLstPoly2D();
  w.AddFunctionEntModLst();
  w.AddFunctionGetBoxText();
  w.AddFunctionGetBoxTextOffset();
  w.AddFunctionDrawBoxText(k);
  w.AddFunctionFindEntText();
  w.AddFunctionFindEntTextAndReplace();
  w.AddFunctionSetIDXDataUsed(appName);
}

// 3-5. Drawing state, layers (an empty name is the current layer: the
// entities then carry none), label style.
void PitWriteDrawingState(TPitScript& c, const TPitPlanArgs& a) {
  documents::TLspContainer& w = c.w;
  const cadastre::TOptCadMulti& opt = *c.opt;
  const TPitFont& fe = c.fe;
  w.WriteLnText(LspSetColor(256));
  w.WriteLnText(QStringLiteral("(setvar \"TILEMODE\" 1)"));
  QString* lay = c.lay;
  for (int i = 0; i < opt.LstLayDraw.GetCountLay(); ++i) {
    const QString name = opt.GetLayName(i, a.SirSup, a.Siruta, a.NumeUAT);
    if (i < 6) lay[i] = name;
    if (name.isEmpty()) continue;
    const auto item = opt.LstLayDraw.GetItemLay(i);
    w.MakeSetLayer(name, item.Cul, item.Gros, true, true, false, false);
  }
  w.MakeCurrentLayerOn();
  if (!fe.Name.isEmpty()) w.MakeTextStyle(fe.Name, fe.File);
}

// 6. The current view kept under a temporary name (its LISP string).
QString PitWriteKeepView(TPitScript& c, const TPitWork& work) {
  documents::TLspContainer& w = c.w;
  const QString view = LispString(PitViewName(work.NrLucr));
  w.WriteLnText(QStringLiteral("(if (= ProdCad 2)(setq cmdView \"._-VIEW\")(setq cmdView \"._VIEW\"))"));
  w.WriteLnText(QStringLiteral("(command cmdView \"_S\" ") + view + u')');
  w.WriteLnText(QStringLiteral("(command \"._UCS\" \"_W\")"));
  w.WriteLnText(QStringLiteral("(command \"._PLAN\" \"_C\")"));
  w.WriteLnText(QStringLiteral("(command \"._ZOOM\" \"_E\")"));
  return view;
}

// 7. The identification texts.
void PitWriteIdentTexts(TPitScript& c, const cadastre::TImobile* imobile, const TPitPlanArgs& a) {
  documents::TLspContainer& w = c.w;
  const cadastre::TGenValueOptVUD& vud = *c.vud;
  const QString& sep = c.sep;
  const cadastre::TImobile::TPropIdent id = imobile->GetPropIdent({.AddCategFol = a.AddCategFol,
                                                                   .AddTarPar = a.AddAdrTarPar,
                                                                   .AddExtrav = a.AddAdrExtrav,
                                                                   .AddIntrav = a.AddAdrIntrav,
                                                                   .UseShortLoc = true,
                                                                   .AddLoc = true,
                                                                   .AddUat = true,
                                                                   .AddJud = true});
  const QString &nrCad = id.NrCad, &nrCF = id.NrCF, &smas = id.Smas, &adresa = id.Adresa;
  QString desc = adresa;
  if (!nrCad.isEmpty()) desc += sep + QStringLiteral("Nr.Cad. ") + nrCad;
  if (!nrCF.isEmpty() && nrCF != nrCad) desc += sep + QStringLiteral("Nr.CF ") + nrCF;
  desc = ReplaceMissingGlyphs(QStringLiteral("Verdana"), PitNoQuotes(desc));
  if (!a.TextIdDesc.isEmpty()) w.WriteLnText(PitReplace(a.TextIdDesc, desc));
  if (!a.TextIdSupraf.isEmpty()) w.WriteLnText(PitReplace(a.TextIdSupraf, smas + QStringLiteral(" mp")));
  if (!a.TextIdExec.isEmpty()) {
    QString ex = QStringLiteral("Executant: ") + vud.PersAut.GetAutorizat();
    const QString pja = vud.PersAut.GetAutorizatPJA();
    if (!pja.isEmpty()) ex += u'\n' + pja;
    w.WriteLnText(PitReplace(a.TextIdExec, ex));
  }
  if (!a.TextIdDataLucr.isEmpty()) w.WriteLnText(PitReplace(a.TextIdDataLucr, QStringLiteral("Data: ") + a.DateStr));
}

// 8. The property: its outlines with their labels (hasDim and its three
// points: the land's dimension line).
void PitWriteProperty(TPitScript& c, cadastre::TImobile* imobile, TImobil* im, const TPitWork& work,
                      const TPitPlanArgs& a, TCoo& coo, bool& hasDim, TPt2DRec& pext, TPt2DRec& pvx1,
                      TPt2DRec& pvx2) {
  documents::TLspContainer& w = c.w;
  const cadastre::TOptCadMulti& opt = *c.opt;
  const QString& sep = c.sep;
  const TPitFont& fe = c.fe;
  const double k = c.k, Htxt = c.Htxt, Deti = c.Deti;
  const QString &layTeren = c.lay[0], &layTerenTxt = c.lay[1], &layConstr = c.lay[4], &layConstrTxt = c.lay[5];
  imobile->SetMinMaxForAll();
  w.WriteLnText(QStringLiteral("(setq entpl nil)"));
  for (int i = 0; i < im->Parcele.Count(); ++i) {
    TParcela* p = im->GetParcela(i);
    if (!p || p->CountPoint() == 0) continue;
    p->SetCentroid(false);
    const TPoint2DArray pts = p->GetPointsLst();
    TPoly2D poly;
    for (const auto& q : pts) poly.AddPoint(q.x, q.y);
    poly.SetClosed(true);
    poly.SetMinMax(true);
    if (p->IsTeren()) {
      if (a.DrawPts) imobile->AddPointsToCoo(&coo);
      if (a.DimPoly) hasDim = GetPointsForDim(poly, a.HtxtDim * 0.9 * k, pext, pvx1, pvx2);
      QString nr = !im->FNrIE.isEmpty() ? im->FNrIE : im->FNrCad;
      bool frame = opt.IncNrParc;
      if (nr.isEmpty()) {
        nr = work.NrParc.trimmed();
        frame = false;
      }
      if (a.DrawPers && !a.TextIdPers.isEmpty()) {
        QString owners = work.Owners;
        owners.replace(sep, QStringLiteral("\n"));
        w.WriteLnText(PitReplace(a.TextIdPers,
                                 ReplaceMissingGlyphs(QStringLiteral("Verdana"), PitNoQuotes(owners)).trimmed()));
      }
      QString names = ReplaceMissingGlyphs(fe.Name, PitNoQuotes(work.Owners)).trimmed();
      QString info;
      if (a.DrawEti && opt.DrawInfoSupl &&
          (opt.DrawIdElectr || opt.DrawNrCad || opt.DrawNrCf || opt.DrawNrTarla || opt.DrawNrParc ||
           opt.DrawTitluProp || opt.DrawSupParc))
        info = opt.GetTextInfoSupl(im->FNrIE, im->FNrCad, im->FNrCF, work.Tarla, im->GetAllNrParcela(true, sep),
                                   work.Titluri, work.Area)
                   .trimmed();
      if (opt.EvitEtiSmin && work.Area <= opt.EtiSmin) nr.clear(), names.clear(), info.clear();
      TPt2DRec t1{}, t2{}, t3{};
      double ang = 0;
      cadastre::GetDrawTextsElem(*p, nr, names, info, fe.Name, opt.DrawNrParc, frame, a.DrawOriz || opt.DrawOrizEti,
                                 opt.PozAutoEti && opt.PozOutEti, Htxt, a.WtxtEti, Deti, t1, t2, t3, ang);
      const double width = a.ChgPolyImob ? a.GrosPoly * k : 0;
      const int32_t col = a.ChgPolyImob && a.ColorPoly > 0 ? a.ColorPoly : 256;
      w.AddPoly(pts, width, 0, true, col, true, layTeren, {}, 1.0, false, {}, 8);
      w.WriteLnText(QStringLiteral("(setq entpl (entlast))"));
      w.WriteLnText(QStringLiteral("(setq selhas (ssadd))"));
      if (a.DrawEti) {
        const auto label = [&](const TPt2DRec& at, const QString& text, double h) {
          if (text.isEmpty()) return false;
          w.AddText(at.X, at.Y, 0, h, a.WtxtEti, ang, 1, 2, 256, text, fe.Name, layTerenTxt, fe.Shx);
          w.WriteLnText(QStringLiteral("(ssadd (entlast) selhas)"));
          return true;
        };
        if (label(t1, nr, Htxt) && frame) {
          w.WriteLnText(QStringLiteral("(DrawBoxText (entlast) ") + RealToStrFix(a.Deti, 8) + u' ' +
                        RealToStrFix(a.Geti, 8) + QStringLiteral(" T)"));
          w.WriteLnText(QStringLiteral("(ssadd (entlast) selhas)"));
        }
        label(t2, names, Htxt);
        label(t3, info, 0.75 * Htxt);
      }
    } else {
      w.AddPoly(pts, 0, 0, true, 256, true, layConstr, {}, 1.0, false, {}, 8);
      w.AddText(p->FXeti, p->FYeti, 0, Htxt, a.WtxtEti, p->FOeti, 1, 2, 256, p->Nume(), fe.Name, layConstrTxt,
                fe.Shx);
      w.WriteLnText(QStringLiteral("(ssadd (entlast) selhas)"));
    }
  }
}

// 8.3 The hatch over the outline and its labels.
void PitWriteHatch(TPitScript& c, const TPitPlanArgs& a) {
  documents::TLspContainer& w = c.w;
  const double k = c.k;
  const QString& layTerenTxt = c.lay[1];
  if (a.HasPoly) {
    w.WriteLnText(QStringLiteral("(if entpl (ssadd entpl selhas))"));
    w.WriteLnText(QStringLiteral("(setq numehas (strcase (getvar \"HPNAME\")) cazHatchIni 1)"));
    w.WriteLnText(QStringLiteral("(if (= numehas \"\")(progn (setvar \"HPNAME\" \"ANSI31\")(setvar \"HPANG\" 0.0)"
                                 "(setvar \"HPSCALE\" ") +
                  RealToStrFix(k * 10, 4) + QStringLiteral(")(setq numehas (strcase (getvar \"HPNAME\")))))"));
    w.WriteLnText(QStringLiteral(
        "(cond ((member numehas '(\"\" \"U,N\" \"U\" \"_U\" \"_USER\")) (setq cazHatchIni 0))"
        " ((member numehas '(\"SOLID\" \"_SOLID\")) (setq cazHatchIni 2)))"));
    w.WriteLnText(QStringLiteral("(if (= cazHatchIni 0) (setvar \"HPSPACE\" ") + RealToStrFix(k * 5, 4) +
                  QStringLiteral("))"));
    if (!layTerenTxt.isEmpty()) w.SetCurrentLayer(layTerenTxt);
    w.WriteLnText(QStringLiteral(
        "(if (= ProdCad 1) (command \"._HATCH\" \"_S\" selhas \"\" \"\")"
        " (cond ((= cazHatchIni 0) (command \"._HATCH\" \"_U\" \"\" \"\" \"\" selhas \"\"))"
        " ((= cazHatchIni 2) (command \"._HATCH\" \"\" selhas \"\"))"
        " (T (command \"._HATCH\" \"\" \"\" \"\" selhas \"\"))))"));
  }
}

// 8.4 The dimensions.
void PitWriteDims(TPitScript& c, bool hasDim, const TPt2DRec& pext, const TPt2DRec& pvx1, const TPt2DRec& pvx2) {
  documents::TLspContainer& w = c.w;
  const QString& layTerenTxt = c.lay[1];
  if (hasDim) {
    const QString dim = FindLayerByKind(QStringLiteral("DIM"));
    if (!dim.isEmpty()) {
      w.MakeSetLayer(dim, LayerColorByName(QStringLiteral("DIM")), 0, LayerIsOnByName(QStringLiteral("DIM")), true,
                     false, false);
      w.SetCurrentLayer(dim);
    } else if (!layTerenTxt.isEmpty()) {
      w.SetCurrentLayer(layTerenTxt);
    }
    w.WriteLnText(QStringLiteral("(DrawDimPoly entpl ") + PitLispPt(pext.X, pext.Y) + u' ' +
                  PitLispPt(pvx1.X, pvx1.Y) + u' ' + PitLispPt(pvx2.X, pvx2.Y) + u')');
  }
}

// 8.5 The points, their coordinate table (or its placeholder erased).
void PitWritePoints(TPitScript& c, const TPitPlanArgs& a, TCoo& coo) {
  documents::TLspContainer& w = c.w;
  const QString& appName = c.appName;
  const TPitFont& fp = c.fp;
  const QString findTab = a.TextIdTabCoo.isEmpty()
                              ? QString()
                              : QStringLiteral("(setq ent (FindEntText ") + LispString(a.TextIdTabCoo) +
                                    QStringLiteral(") entg (EntGet2 ent))");
  if (a.DrawPts && coo.Size() > 0) {
    if (!fp.Name.isEmpty()) w.MakeTextStyle(fp.Name, fp.File);
    double n0, e0, n1, e1;  // the list keeps north first
    coo.GetMinMax(n0, e0, n1, e1);
    const double m = a.ScPlan * 10 / 1000;
    e0 -= m, n0 -= m, e1 += m, n1 += m;
    w.AddZoomWin(e0, n0, e1, n1);
    w.AddSetInt(QStringLiteral("npti"), 0);
    cadastre::TWorkPointsLsp po;
    po.AppName = appName;
    po.DenBloc = a.DenBloc;
    po.FontName = fp.Name;
    po.IsShxFont = fp.Shx;
    po.Htxt = a.HtxtPct, po.Wtxt = a.WtxtPct, po.Utxt = a.UtxtPct, po.Dpct = a.Dpct;
    po.FactRedLaScPl = a.FactRed, po.ScPlan = a.ScPlan;
    po.TipFont = a.TipFontPct, po.TipPlan = a.TipPlan, po.PDmode = a.PDmode, po.NrZecCota = a.NrZecCota;
    cadastre::WriteDrawPointsLsp(po, coo, w);
    if (a.OptPts)
      w.WriteLnText(QStringLiteral("(MakeOptPct ") + PitLispPt(e0, n0) + u' ' + PitLispPt(e1, n1) +
                    QStringLiteral(" nil)"));
    w.WriteLnText(QStringLiteral("(command \"._ZOOM\" \"_E\")"));
    if (!findTab.isEmpty()) {
      w.WriteLnText(findTab);
      w.WriteLnText(a.DrawTabCoo ? PitTableLine() : PitEraseLine());
    }
  } else if (!findTab.isEmpty()) {
    w.WriteLnText(findTab);
    w.WriteLnText(PitEraseLine());
  }
}

// 9-15. The view back, the epilogue, purge, save, answer, backup, close.
void PitWriteEnd(TPitScript& c, const QString& view, const TPitPlanArgs& a, qint64 answerWindow) {
  documents::TLspContainer& w = c.w;
  w.WriteLnText(QStringLiteral("(command cmdView \"_R\" ") + view + u')');
  w.WriteLnText(QStringLiteral("(command cmdView \"_D\" ") + view + u')');
  w.WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
  w.DoneParamLisp();
  if (a.PurgeDwg) {
    w.WriteLnText(QStringLiteral("(princ \"\\n\")"));
    w.WriteLnText(QStringLiteral("(c:Pur)"));
  }
  if (a.Save || a.Close) w.WriteLnText(QStringLiteral("(princ \"\\n\")"));
  if (a.Save) w.WriteLnText(QStringLiteral("(command \"._QSAVE\")"));
  if (answerWindow != 0) w.WriteLnText(PitAnswer(answerWindow, a.Save, a.AnswerRequest));
  if (!a.FNtmp.isEmpty() && QFileInfo(a.FNtmp).isFile()) {
    const QFileInfo fi(a.FNtmp);
    w.AddSetStr(QStringLiteral("DFtmp"), a.FNtmp);
    w.AddSetStr(QStringLiteral("DFbak"), fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".bak"));
    w.WriteLnText(QStringLiteral("(if (findfile DFbak) (qqfd DFbak))"));
    w.WriteLnText(QStringLiteral("(if (not (findfile DFbak)) (qqfr DFtmp DFbak))"));
  }
  if (a.Close) w.WriteLnText(QStringLiteral("(command \".CLOSE\")"));
}

}  // namespace

QString PitViewName(const QString& nrLucr) {
  QString n;
  for (const QChar c : nrLucr)
    n += (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'$')) ? c : QChar(u'_');
  return QStringLiteral("TEMP_") + n;
}

bool DrawPitPlanLsp(qint64 answerWindow, bool bringToFront, cadastre::TImobile* imobile, const TPitWork& work,
                    const TPitPlanArgs& a) {
  if (!imobile || imobile->Count() == 0 || !a.Opt) return false;
  TPitScript c;
  c.opt = a.Opt;
  static const cadastre::TGenValueOptVUD kNoOptVUD;
  c.vud = a.OptVUD ? a.OptVUD : &kNoOptVUD;
  c.sep = PitEnumSep(c.vud);
  c.fe = PitSplitFont(a.FontEti), c.fp = PitSplitFont(a.FontPct);
  c.k = a.ScPlan / 1000.0;
  c.Htxt = a.HtxtEti * c.k, c.Deti = a.Deti * c.k;
  c.appName = QString::fromLatin1(kDrawAppName);

  TCoo coo(QString(), u'|', kTipBlank, 1, std::max<int>(3, cadastre::GetNrZecCooRound()),
           std::max<int>(3, cadastre::GetNrZecCooRound()), a.NrZecCota, a.NrZecCota, puMeter, false, false);
  c.w.OpenLspFile(a.FNent, false);
  PitWritePrologue(c);
  PitWriteDrawingState(c, a);
  const QString view = PitWriteKeepView(c, work);
  PitWriteIdentTexts(c, imobile, a);
  TImobil* im = imobile->GetImobil(0);
  const bool drawImob = a.DrawImob && im && im->HasTeren();
  if (drawImob) {
    bool hasDim = false;
    TPt2DRec pext{}, pvx1{}, pvx2{};
    PitWriteProperty(c, imobile, im, work, a, coo, hasDim, pext, pvx1, pvx2);
    PitWriteHatch(c, a);
    PitWriteDims(c, hasDim, pext, pvx1, pvx2);
    PitWritePoints(c, a, coo);
  }
  PitWriteEnd(c, view, a, answerWindow);
  if (!c.w.CloseLspFile()) return false;
  SendLspFileToCad(a.FNent, bringToFront);
  return true;
}

bool DrawPitPlanLspFromRow(qint64 answerWindow, bool bringToFront, const cadastre::TWorkRowStore* rows, int row,
                           const TPitPlanArgs& a) {
  if (!rows || rows->IsEmpty() || row < rows->FixedRows() || row >= rows->RowCount()) return false;
  cadastre::TImobile imobile;
  if (!rows->ReadPropertyList(row, imobile) || imobile.Count() == 0) return false;
  TPitWork w;
  w.NrLucr = rows->Cell(2, row);
  w.Tarla = rows->Cell(7, row);
  w.NrParc = rows->Cell(8, row);
  w.Titluri = rows->Cell(9, row);
  w.Owners = rows->Record(row).HolderNames(PitEnumSep(a.OptVUD));
  bool ok = false;
  const double area = rows->Cell(3, row).trimmed().toDouble(&ok);
  w.Area = ok && std::isfinite(area) ? area : 0;
  return DrawPitPlanLsp(answerWindow, bringToFront, &imobile, w, a);
}

bool PlotPitPlanLsp(qint64 answerWindow, bool bringToFront, const QString& scriptFile, const QString& pdfFile,
                    quint64 answerRequest) {
  documents::TLspContainer w;
  w.OpenLspFile(scriptFile, false);
  w.InitParamLisp(QString::fromLatin1(kDrawAppName));
  w.AddPlotPrevious(pdfFile);
  w.WriteLnText(QStringLiteral("(command \"._DELAY\" 1000)"));
  w.DoneParamLisp();
  if (answerWindow != 0) w.WriteLnText(PitAnswer(answerWindow, false, answerRequest));
  w.WriteLnText(QStringLiteral("(command \".CLOSE\" \"_Y\")"));
  if (!w.CloseLspFile()) return false;
  SendLspFileToCad(scriptFile, bringToFront);
  return true;
}

}  // namespace plovit::cadastre
