// The point part of a drawing script (see WorkLspPoints.h).
#include "WorkLspPoints.h"

#include "EntMake.h"
#include "FisCoo.h"
#include "FisLay.h"
#include "FontMeasure.h"
#include "LispText.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

namespace {

double WorkPtsNormAngle(double a) {
  a = std::fmod(a, 2 * M_PI);
  return a < 0 ? a + 2 * M_PI : a;
}

// A coordinate with at most n decimals, trailing zeros dropped.
QString WorkPtsNum(double v, int n) {
  QString s = QString::number(v, 'f', n);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s += u'0';
  }
  return s;
}

}  // namespace

void PointBlockAttributes(const QString& blockName, QString& nr, QString& cota, QString& cod) {
  const QString b = blockName.toUpper();
  if (b == QLatin1String("PUNKT")) nr = "PKTNR", cota = "PKTCOTE", cod = "PKTCODE";
  else if (b == QLatin1String("POINT")) nr = "NOPNT", cota = "COTE", cod = "COD";
  else if (b == QLatin1String("PUNTO")) nr = "NOPNT", cota = "COTA", cod = "CODIGO";
  else if (b == QLatin1String("PONTO")) nr = "NOPNT", cota = "COTACAO", cod = "CODIGO";
  else nr = "DENPCT", cota = "COTA", cod = "COD";
}

void WriteDrawPointsLsp(const TWorkPointsLsp& o, TCoo& coo, documents::TLspContainer& lsp) {
  // 1. measures
  const double f = o.ScPlan / 1000.0;
  const int n = cadastre::RoundCoo ? GetNrZecCooRound() : 8;
  const double tol = 1.0 / std::pow(10.0, n + 1);
  const double h = o.Htxt * f;
  const double a = WorkPtsNormAngle((400 - (o.Utxt - 100)) * M_PI / 200);
  const double lead = WorkPtsNormAngle(a + std::atan2(-h / 2 - 0.6, o.Dpct / 2 + 0.6));
  const double leadDist = (o.Dpct / 2 + 0.1) * f;
  const double w = TextWidthToDrawing(QStringLiteral("0"), o.FontName, h);
  // 2. near duplicates
  coo.ElimPcteComune(tol, false, QString(), {});
  // 3.
  if (!ProcessRunning) return;
  coo.ReordoneazaPcte();
  int count = 0;
  for (int i = 0; i < coo.Size(); ++i) count += coo.GetE(i).codOn ? 1 : 0;
  if (count == 0) return;
  // 4. settings
  lsp.WriteLnText(QStringLiteral("(setvar \"PLINEWID\" 0.0)"));
  lsp.WriteLnText(QStringLiteral("(setvar \"TEXTSTYLE\" \"STANDARD\")"));
  const bool noSize = std::fabs(o.Dpct) < 1e-8;
  const QString mode = QString::number(noSize ? 0 : o.PDmode);
  const QString size = noSize ? QStringLiteral("0") : QString::number(o.Dpct * f, 'f', 8);
  lsp.WriteLnText(QStringLiteral("(if (/= (getvar \"PDMODE\") ") + mode + QStringLiteral(")(setvar \"PDMODE\" ") + mode + QStringLiteral("))"));
  lsp.WriteLnText(QStringLiteral("(if (not (EQUAL (getvar \"PDSIZE\") ") + size + QStringLiteral(" 1E-8))(setvar \"PDSIZE\" ") + size +
                  QStringLiteral("))"));
  // 5. helpers
  const QFileInfo bf(o.DenBloc);
  const QString blk = bf.completeBaseName().toUpper();
  QString a1, a2, a3;
  PointBlockAttributes(blk, a1, a2, a3);
  // the six standard point layers: the loaded table's first rows, else the built-in ones
  std::vector<LayRec> lays(LayTable().begin(), LayTable().begin() + std::min<size_t>(6, LayTable().size()));
  if (lays.size() < 6) {
    lays.clear();
    for (const QString& l : StdLayerLines()) lays.push_back(ParseLayLine(l));
  }
  auto lay = [&lays](int i) { return i < int(lays.size()) ? lays[size_t(i)].Nume : QString(); };
  TLspLibArgs args;
  args.regAppName = o.AppName;
  args.denBlocPct = args.denBlk = blk;
  args.dpct = o.Dpct * f;
  args.nmLay = lay(4);
  args.atrPct1 = a1, args.atrPct2 = a2, args.atrPct3 = a3;
  args.epsPtDbl = tol;
  lsp.AddFunctionsFor({"AddPctExData", "GetPctExData", "EntIsPct2", "FindPct", "ActualDpEntPct2", "InsBlkPnt2", "InsPt"},
                      args);
  // 6. layers and the block definition
  for (int i = 0; i < 6 && i < int(lays.size()); ++i)
    lsp.MakeSetLayer(lays[size_t(i)].Nume, lays[size_t(i)].LCul, 0, lays[size_t(i)].OnOff, true, false);
  lsp.MakeLayerOn(lay(4));
  lsp.AddInsertBlock(blk, bf.absolutePath() + u'/', lay(4), 0, 0, 0, 1, true);
  // 7.
  if (o.WithProgress) {
    lsp.WriteLnText(QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"));
    lsp.WriteLnText(QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"));
  }
  lsp.WriteLnText(QStringLiteral("(redraw)"));
  if (o.PrintCount) {
    lsp.AddPrintInfoDate(QStringLiteral("Desenează sau actualizează ... de puncte ..."), int32_t(count));
    if (count > 1000) lsp.AddPrintInfoDate(QStringLiteral("Aşteptaţi ..."), QString());
  }
  // 8. labels
  coo.RaportarePuncte(false, o.TipFont, o.TipPlan, o.NrZecCota, o.ScPlan, o.Htxt, o.Wtxt, o.Utxt, o.Dpct,
                      o.FactRedLaScPl);
  // 9. the points (drawing x = east = y of the list)
  int64_t maxNr = 0;
  int done = 0, lastPct = 0;
  for (int i = 0; i < coo.Size(); ++i) {
    // The window answers on a long list: a Stop pressed meanwhile ends the
    // loop at the next point.
    if (i > 0 && i % 500 == 0) QCoreApplication::processEvents();
    if (!ProcessRunning) return;
    const TRecCoo r = coo.GetE(i);
    if (!r.codOn) continue;  // a near duplicate
    if (o.WithProgress) {
      if (const int pct = int(100.0 * ++done / count); pct != lastPct) {
        lastPct = pct;
        lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
      }
    }
    const double px = r.y, py = r.x, lx = r.ys, ly = r.xs;
    const TPoint2DArray leader{{px + leadDist * std::cos(lead), py + leadDist * std::sin(lead)},
                               {lx, ly},
                               {lx + r.dp.size() * w + 1.2 * f, ly}};
    lsp.AddPoly(leader, 0, 0, false, 256, false, lay(3), QString(), 1, false, QStringLiteral("egplm"), n);
    const double d = 0.6 * f * std::sqrt(2.0);
    lsp.AddText(lx + d * std::cos(a + M_PI / 4), ly + d * std::sin(a + M_PI / 4), 0, h, o.Wtxt, a, 0, 0, 256, r.dp,
                o.FontName, lay(2), o.IsShxFont, QStringLiteral("egtxt"));
    lsp.WriteLnText(QStringLiteral("(InsPt ") + LispString(r.dp) + QStringLiteral(" '(") + WorkPtsNum(px, n) + u' ' +
                    WorkPtsNum(py, n) + QStringLiteral("))"));
    bool ok = false;
    const qlonglong v = r.dp.trimmed().toLongLong(&ok);
    if (ok && v > maxNr) maxNr = v;
  }
  // 10.
  lsp.WriteLnText(QStringLiteral("(setq MaxDP ") + QString::number(double(maxNr + 1), 'f', 1) +
                  QStringLiteral(")(if (> MaxDP (getvar \"USERR2\"))(progn (setvar \"USERR1\" 0.0)(setvar \"USERR2\" 0.0)"
                                 "(setvar \"USERR3\" MaxDP)))"));
}

}  // namespace plovit::cadastre
