#include "PlnsDrawLsp.h"

#include "EntMake.h"

namespace plovit::cadastre {

using documents::TLspContainer;

QString PlnsViewName(const QString& prefix, const QString& number) {
  return prefix + number.rightJustified(3, u'0');
}

namespace {

void CommonHead(TLspContainer& lsp, const QString& regApp, const QString& progStart,
                const QString& progEnd, const QString& layPage, const QString& layPlan) {
  lsp.InitParamLisp(regApp, progStart, progEnd);
  lsp.AddFunctionGetValEnt();
  lsp.AddFunctionGetEntName();
  lsp.AddFunctionEntNameIs();
  lsp.AddFunctionEntGet2();
  lsp.AddFunctionEntGet3();
  lsp.AddFunctionGetValidLW();
  lsp.AddFunctionMakeLay();
  lsp.AddFunctionLayOn();
  lsp.AddFunctionGetCulLay();
  lsp.WriteLnText(LspSetColor(256));
  if (!layPage.isEmpty()) lsp.MakeSetLayer(layPage, 7, 0, true, false, false);
  if (!layPlan.isEmpty()) lsp.MakeSetLayer(layPlan, 7, 0, true, true, false);
  lsp.MakeCurrentLayerOn();
}

}  // namespace

bool WritePlnsPageScript(TLspContainer& lsp, const TPlnsPageDraw& p) {
  if (!(p.W > 0) || !(p.H > 0)) return false;
  lsp.WriteLnText(QStringLiteral("(setq OSMsave (getvar \"OSMODE\"))"));
  CommonHead(lsp, QStringLiteral("Plovit"), {}, {}, p.LayPage, p.LayPlan);
  lsp.MakeTextStyle(QStringLiteral("Arial"), QStringLiteral("Arial.ttf"));
  lsp.AddAntetBlkAnonim(0, 0, 0);
  lsp.DrawColturi(0, 0, p.W, p.H, p.D, 256, p.LayPage, false);
  const double iw = p.W - p.MgLeft - p.MgRight, ih = p.H - p.MgTop - p.MgBottom;
  if (iw > 0 && ih > 0) lsp.DrawFrame(p.MgLeft, -p.MgTop, iw, ih, p.Gr, p.LayPlan);
  lsp.AddEndBlkAnonim();
  lsp.AddInsertBlkAnonim(p.LayPlan, 0, true);
  lsp.WriteLnText(QStringLiteral("(command \"._MOVE\" (entlast) \"\" (getvar \"VIEWCTR\"))"));
  lsp.WriteLnText(QStringLiteral("(setvar \"OSMODE\" OSMsave)"));
  lsp.WriteLnText(QStringLiteral("(command pause)"));
  lsp.DoneParamLisp();
  return true;
}

bool WritePlnsFramesScript(TLspContainer& lsp, const TRectRealList& frames,
                           const TPlnsFramesDraw& p) {
  const int n = frames.Count();
  if (n == 0) return false;
  CommonHead(lsp, QStringLiteral("PLOVIT"),
             QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
             QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"), p.LayPage,
             p.LayPlan);
  if (!p.FontName.isEmpty()) lsp.MakeTextStyle(p.FontName, p.FontFile);
  const QString view = p.CadKind == 2 ? QStringLiteral("._-VIEW") : QStringLiteral("._VIEW");
  lsp.WriteLnText(QStringLiteral("(setq selpln (ssadd))"));
  lsp.AddZoomWin(p.ZoomXmin, p.ZoomYmin, p.ZoomXmax, p.ZoomYmax);
  int lastPct = 0;
  for (int i = 0; i < n; ++i) {
    const int pct = int((qint64(i + 1) * 100) / n);
    if (pct > lastPct) {
      lsp.WriteLnText(QStringLiteral("(qqcp)"));
      lastPct = pct;
    }
    const TRectReal f = frames.Get(i);
    lsp.DrawFrame(f.Left, f.Top, f.Right - f.Left, f.Top - f.Bottom, p.Gr, p.LayPlan);
    lsp.WriteLnText(QStringLiteral("(ssadd (entlast) selpln)"));
    if (!p.MakeNr || f.id.isEmpty() || !(p.Htxt > 0)) continue;
    const double cx = (f.Left + f.Right) / 2;
    double y = 0;
    int alignV = 0;
    switch (p.PosNr) {
      case 0: y = (f.Top + f.Bottom) / 2, alignV = 2; break;
      case 1: y = f.Top - p.Htxt / 3, alignV = 3; break;
      case 2: y = f.Bottom + p.Htxt / 3, alignV = 0; break;
      default: continue;
    }
    lsp.AddText(cx, y, 0, p.Htxt, 1, 0, 1, alignV, 256, f.id, p.FontName, p.LayPage, p.IsShx);
    lsp.WriteLnText(QStringLiteral("(ssadd (entlast) selpln)"));
    if (!p.SaveView || p.ViewPrefix.isEmpty()) continue;
    lsp.AddSetPt(QStringLiteral("pt1"), f.Left, f.Top, 10);
    lsp.AddSetPt(QStringLiteral("pt3"), f.Right, f.Bottom, 10);
    lsp.AddSetPt(QStringLiteral("pt4"), f.Left, f.Bottom, 10);
    lsp.AddSetStr(QStringLiteral("NumeView"), PlnsViewName(p.ViewPrefix, f.id), true);
    lsp.WriteLnText(QStringLiteral("(command \"._UCS\" \"_W\")"));
    lsp.WriteLnText(QStringLiteral("(command \"._UCS\" \"_3POINT\" pt4 pt3 pt1)"));
    lsp.WriteLnText(QStringLiteral("(command \"._PLAN\" \"_C\")"));
    lsp.WriteLnText(QStringLiteral("(command \"._UCS\" \"_W\")"));
    lsp.WriteLnText(QStringLiteral("(command \"") + view +
                    QStringLiteral("\" \"_W\" NumeView pt1 pt3)"));
  }
  lsp.AddZoomWin(p.ZoomXmin, p.ZoomYmin, p.ZoomXmax, p.ZoomYmax);
  lsp.DoneParamLisp();
  lsp.WriteLnText(QStringLiteral("(if (and selpln (> (sslength selpln) 0))"));
  lsp.WriteLnText(QStringLiteral("(sssetfirst selpln selpln))"));
  return true;
}

}  // namespace plovit::cadastre
