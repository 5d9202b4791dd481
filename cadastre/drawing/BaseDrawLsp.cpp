// TBaseDrawLsp: the preamble every drawer's script opens with, the zoom to a
// page, the North arrow, the coordinate crosses and the plan scale.
#include "BaseDrawLsp.h"

#include "EntMake.h"
#include "FontLst.h"
#include "Imobil.h"
#include "Parcela.h"
#include "FisLay.h"
#include "Imobile.h"
#include "LispText.h"
#include "VudGlobals.h"

#include <QFileInfo>

#include <algorithm>

namespace plovit::cadastre {

namespace {

// A real as the scripts write lengths: fixed, 4 decimals, locale-free.
QString BaseDrawNum(double v) { return QString::number(v, 'f', 4); }

}  // namespace

TBaseDrawLsp::TBaseDrawLsp(TImobile* AImobile)
    : FLspContainer(std::make_unique<documents::TLspContainer>()), FImobile(AImobile) {}

TBaseDrawLsp::~TBaseDrawLsp() = default;

void TBaseDrawLsp::OpenDrawLsp(const TBaseDrawOpen& o) {
  documents::TLspContainer& w = *FLspContainer;
  w.OpenLspFile(o.FileName, false);
  w.InitParamLisp(o.AppName);

  w.AddFunctionSetProdCad();
  w.AddFunctionFixReal();
  w.AddFunctionRoundReal();
  w.AddFunctionRoundToInt();
  w.AddFunctionGetValEnt();
  w.AddFunctionGetEntName();
  w.AddFunctionEntNameIs();
  w.AddFunctionEntGet2();
  w.AddFunctionEntGet3();
  w.AddFunctionEntMake2();
  w.AddFunctionSSaddset();
  w.AddFunctionGetValidLW();
  // MakeLay reads the layer's colour through GetCulLay.
  w.AddFunctionGetCulLay();
  w.AddFunctionMakeLay();
  w.AddFunctionLayOn();
  w.AddFunctionSetLayLock();
  w.AddFunctionDelAllBlockName();
  w.AddFunctionDelBlockNameInWin();
  w.AddFunctionDeleteBlkXdata();
  w.AddFunctionInsertBlkWithAtrib(2);
  w.AddFunctionTestIsBlkCuAttr();
  w.AddFunctionMakeAnonimBlkExData();
  w.AddFunctionMakeGetNewScaleForRect();
  w.AddFunctionHasEntsInsideRect();
  w.AddFunctionGetLngTextBox();
  w.AddFunctionGetLngText();
  w.AddFunctionGetFactWidthText();
  w.AddFunctionGetBoxHeight();
  w.AddFunctionDesText();
  w.AddFunctionDesMText();
  w.AddFunctionGetAlignMText();
  w.AddFunctionDesTabelFromLst();

  w.WriteLnText(QStringLiteral("(SETVAR \"CECOLOR\" \"256\")"));
  w.WriteLnText(QStringLiteral("(setvar \"TILEMODE\" 1)"));
  w.WriteLnText(QStringLiteral("(command \"._UCS\" \"_W\")"));
  w.WriteLnText(QStringLiteral("(command \"._PLAN\" \"_C\")"));

  w.MakeSetLayer(o.LayPage, 7, 0.0, true, false, false);
  if (o.MakeLay23) {
    w.MakeSetLayer(o.Lay2, o.Cul2, o.Lw2, true, true, false);
    w.MakeSetLayer(o.Lay3, o.Cul3, o.Lw3, true, true, false);
  }
  if (!o.Lay4.isEmpty()) w.MakeSetLayer(o.Lay4, o.Cul4, -1.0, true, true, o.LockLay4);
  w.MakeCurrentLayerOn();
  for (int i = 0; i < 3; ++i)
    if (!o.Fonts.Name[i].isEmpty()) w.MakeTextStyle(o.Fonts.Name[i], o.Fonts.File[i]);
  if (o.IdXdata > 0) w.AddDeleteBlkWithXdata(o.IdXdata);
  if (!o.KeepCrosses) {
    w.SetLayerLock(o.Lay4, false);
    w.AddDelAllBlock(QStringLiteral("CJxcoo"));
    w.SetLayerLock(o.Lay4, o.LockLay4);
  }
}

void TBaseDrawLsp::AddZoomWinPage(double Width, double Height, double Left, double Top) {
  if (!(Width > 0 && Height > 0)) return;
  FLspContainer->AddZoomWin(Left, Top, Left + Width, Top - Height);
  FLastStrZoom = FLspContainer->GetItemLsp(FLspContainer->CountLines() - 1);
  FLspContainer->WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
}

void TBaseDrawLsp::AddBlkNord(const QString& BlkFile, double ScBlk, double mmpl, bool DrawNord) {
  if (!DrawNord || BlkFile.isEmpty() || !(ScBlk > 0)) return;
  documents::TLspContainer& w = *FLspContainer;
  const QFileInfo fi(BlkFile);
  const QString blk = fi.completeBaseName().toUpper();
  QString folder = fi.path();
  if (!folder.endsWith(u'/')) folder += u'/';
  const auto mm = [mmpl](double n) { return BaseDrawNum(n * mmpl); };

  w.WriteLnText(QStringLiteral("(if (not IsTooSmallZona)"));
  w.WriteLnText(QStringLiteral("(progn"));
  w.WriteLnText(QStringLiteral("(setq NrdX1 (RoundReal Xu1) NrdX2 (RoundReal Xu2) NrdY1 (RoundReal Yu1) NrdY2 (RoundReal Yu2))"));
  w.WriteLnText(QStringLiteral("(setq NrdXm (/ (+ NrdX1 NrdX2) 2.0) NrdYm (/ (+ NrdY1 NrdY2) 2.0))"));
  const QString pts[8][2] = {
      {"(- NrdX2 " + mm(10) + ")", "(- NrdY1 " + mm(35) + ")"},
      {"(- NrdX2 " + mm(10) + ")", "NrdYm"},
      {"(- NrdX2 " + mm(30) + ")", "(- NrdY1 " + mm(7.5) + ")"},
      {"NrdXm", "(- NrdY1 " + mm(7.5) + ")"},
      {"(+ NrdX1 " + mm(30) + ")", "(- NrdY1 " + mm(7.5) + ")"},
      {"(+ NrdX1 " + mm(10) + ")", "(- NrdY1 " + mm(35) + ")"},
      {"(+ NrdX1 " + mm(10) + ")", "NrdYm"},
      {"NrdXm", "(+ NrdY2 " + mm(12.5) + ")"},
  };
  QString lst = QStringLiteral("(setq LstPtN (list");
  for (int i = 0; i < 8; ++i) {
    const QString n = QStringLiteral("pc%1_").arg(i);
    w.WriteLnText("(setq " + n + "X " + pts[i][0] + ' ' + n + "Y " + pts[i][1] + ')');
    lst += " (list " + n + "X " + n + "Y)";
  }
  w.WriteLnText(lst + "))");
  w.WriteLnText("(DelBlockNameInWin " + LispString(blk) +
                " (list Xins Yins) (list (+ Xins Wpag) (- Yins Hpag)))");
  // Looked up as the CAD looks up block names (letter case ignored); the file
  // keeps the case of its own name, which matters where file names do.
  w.WriteLnText(LspDefineBlock(fi.completeBaseName(), folder, {}, 0, 0, 0, ScBlk * mmpl, false,
                               QStringLiteral("(list pc3_X pc1_Y)")));
  w.WriteLnText(QStringLiteral("(setq ptN (list pc3_X pc1_Y))"));
  w.WriteLnText("(setq MM5 " + mm(5) + " MM10 " + mm(10) + " MM15 " + mm(15) + ')');
  w.WriteLnText(QStringLiteral("(setq EntN (entlast) LstTmpN LstPtN NrdFree nil)"));
  w.WriteLnText(QStringLiteral("(while (and LstTmpN (not NrdFree))"));
  w.WriteLnText(QStringLiteral("(setq pt (car LstTmpN) LstTmpN (cdr LstTmpN))"));
  w.WriteLnText(QStringLiteral("(if (not (HasEntsInsideRect pt MM5 MM5 MM10 MM15))"));
  w.WriteLnText(QStringLiteral("(progn (setq NrdFree T)"));
  // the name as the drawing holds it: the script's escapes decoded
  w.WriteLnText("(if (and EntN (= (cdr (assoc 0 (entget EntN))) \"INSERT\") (= (strcase (cdr (assoc 2 (entget EntN)))) "
                "(strcase (ScriptTextChars " + LispString(blk) + "))))");
  w.WriteLnText(QStringLiteral("(command \"._MOVE\" EntN \"\" \"_NONE\" ptN \"_NONE\" pt)))))"));
  w.WriteLnText(QStringLiteral("))"));
}

void TBaseDrawLsp::AddCoordCorners(const QString& NmLay, bool EvitDrawCj) {
  if (EvitDrawCj) return;
  documents::TLspContainer& w = *FLspContainer;
  const QString lay = LispString(CleanLayerName(NmLay));
  w.WriteLnText(QStringLiteral("(if (not IsTooSmallZona)"));
  w.WriteLnText(QStringLiteral("(progn"));
  w.WriteLnText(QStringLiteral("(setq Xc1 (RoundReal (+ Xu1 mm10)) Yc1 (RoundReal (- Yu1 mm10)))"));
  w.WriteLnText(QStringLiteral("(setq Xc2 (RoundReal (- Xu2 mm10)) Yc2 (RoundReal (+ Yu2 mm10)))"));
  w.WriteLnText(QStringLiteral("(setq SEc1 (rtos Xc1 2 0) SNc1 (rtos Yc1 2 0) SEc2 (rtos Xc2 2 0) SNc2 (rtos Yc2 2 0))"));
  // Each cross carries the northing and easting of its own corner.
  static const char* const corners[4][4] = {
      {"Xc1", "Yc2", "SNc2", "SEc1"},
      {"Xc2", "Yc2", "SNc2", "SEc2"},
      {"Xc2", "Yc1", "SNc1", "SEc2"},
      {"Xc1", "Yc1", "SNc1", "SEc1"},
  };
  for (const auto& c : corners)
    w.WriteLnText(QStringLiteral("(IBK_2 \"CJxcoo\" %1 %2 mmpl \"N-COO\" %3 \"E-COO\" %4 nil %5)")
                      .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]), QLatin1String(c[3]), lay));
  w.WriteLnText(QStringLiteral("))"));
}

void TBaseDrawLsp::SplitFontNameAndFile(const QString& NameAndFile, QString& File, QString& Name, bool& IsShx) {
  const int sep = NameAndFile.indexOf(u';');
  File = sep < 0 ? QString() : NameAndFile.mid(sep + 1).trimmed();
  Name = TFontLst::GetFontNameFromNameAndFile(NameAndFile);
  IsShx = TFontLst::GetFontTypeFromNameAndFile(NameAndFile) == ftSHX;
}

void TBaseDrawLsp::AddZoomWork() {
  const double Xmin = FImobile->Xmin(), Ymin = FImobile->Ymin(), Xmax = FImobile->Xmax(), Ymax = FImobile->Ymax();
  AddZoomWinPage(2 * (Xmax - Xmin), 2 * (Ymax - Ymin), (Xmax + Xmin) / 2 - (Xmax - Xmin),
                 (Ymax + Ymin) / 2 + (Ymax - Ymin));
}

void TBaseDrawLsp::ForEachDrawnParcel(
    const std::function<void(const cadastre::TImobil&, cadastre::TParcela&)>& fn) const {
  for (int i = 0; i < FImobile->Count(); ++i) {
    const cadastre::TImobil* im = FImobile->GetImobil(i);
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      cadastre::TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->CountPoint() == 0) continue;
      p->SetCentroid(false);
      fn(*im, *p);
    }
  }
}

bool TBaseDrawLsp::IsLotOf(const cadastre::TImobil& im) const {
  constexpr int8_t merge = 2, split = 5;
  return (FImobile->FOperType == split && im.FImobilType == cadastre::kImobNou) ||
         (FImobile->FOperType == merge && im.FImobilType == cadastre::kImobVechi);
}

double TBaseDrawLsp::GetScaraFromLst(double We, double He, double Wm, double Hm, const QList<double>& Lst) {
  if (Lst.isEmpty()) return 1000.0;
  for (const double s : Lst)
    if (s > 0 && Wm >= We / s && Hm >= He / s) return s * 1000.0;
  return Lst.last() * 1000.0;
}

double TBaseDrawLsp::GetScaraAcc(double We, double He, double Wm, double Hm) {
  QList<double> lst;
  for (const double d : cadastre::AccScPADList) lst << d / 1000.0;
  return GetScaraFromLst(We, He, Wm, Hm, lst);
}

double TBaseDrawLsp::CalcScara(const TPaperProp& PaperProp, double scpl, double ProcMinDes, double SpChenToTxtV,
                               double HNrAnx, double Htitlu, double Htabsus, double Htabjos, double SpatiuChen,
                               double DistDesTab, double LatTabFormatA3, double Xmin, double Ymin, double Xmax,
                               double Ymax, bool DrawCU) const {
  const double s = scpl / 1000.0;
  const double W = Xmax - Xmin, H = Ymax - Ymin;
  const double Wchen = PaperProp.Wchen, Hchen = PaperProp.Hchen;
  const double k = (FImobile && FImobile->HasLimZonaForAll()) ? 1.0 : 1.2;
  double Wav, Hav, Wn, Hn, wv, hv;
  // The needed sizes are compared with the available ones without their
  // margin factor; the landscape sizes carry none, so they stand as they are.
  double kfit = k;
  if (Hchen >= Wchen) {
    Wav = Wchen - 2 * SpatiuChen;
    Hav = Hchen - SpChenToTxtV - SpatiuChen;
    if (HNrAnx > 0 && !DrawCU) Hav -= HNrAnx;
    Hav -= Htitlu + Htabsus + Htabjos;
    const double Wk = W * k, Hk = H * k;
    Wn = std::max(Wk, Hk);
    Hn = (Wk * 3.0 > Hk * 4.0) ? 0.75 * Wk : Hk;
    wv = std::min(Wav, Wn);
    hv = std::min(Hav, Hn);
    if (k > 1.0 && wv < Wav * ProcMinDes / 100 && hv < Hav * ProcMinDes / 100) {
      wv = Wav * ProcMinDes / 100;
      hv = Hav * ProcMinDes / 100;
    }
  } else {
    Wav = Wchen - 2 * DistDesTab - LatTabFormatA3 - SpatiuChen - 2 * s;
    Hav = Hchen - 2 * DistDesTab - 2 * s;
    Wn = W;
    Hn = H;
    kfit = 1.0;
    wv = Wav;
    hv = Hav;
  }
  if (Wn / kfit > wv || Hn / kfit > hv) return GetScaraAcc(Wn, Hn, wv / s, hv / s);
  if (std::max(Wn, Hn) < 50 * s) return GetScaraAcc(Wn, Hn, Wav / s, Hav / s);
  return 0.0;
}

}  // namespace plovit::cadastre
