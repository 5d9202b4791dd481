// A small frame host for the coordinates panel and the validation tests: a
// work of two properties it owns, the selection it is told, and a log of
// every call (selections, grid cells, focus, views).
#pragma once

#include <QStringList>

#include "FrameImobCooHost.h"
#include "Imobile.h"
#include "Parcele.h"

namespace plovit::cadastre::cootest {

inline TParcPoint P(const QString& name, double x, double y) {
  TParcPoint p;
  p.FNoPt = name;
  p.X = x;
  p.Y = y;
  return p;
}

// A square outline of side `side` with its south-west corner at (x0, y0).
inline TParcela* Square(bool teren, int numar, double x0, double y0, double side, const QString& prefix) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = numar;
  p->AddPoint(P(prefix + "1", x0, y0));
  p->AddPoint(P(prefix + "2", x0, y0 + side));
  p->AddPoint(P(prefix + "3", x0 + side, y0 + side));
  p->AddPoint(P(prefix + "4", x0 + side, y0));
  p->SetMinMaxForAllPoints();
  p->SetCentroid(false);
  return p;
}

class TTestCooHost : public TFrameImobCooHost {
 public:
  TImobile Work;
  int SelImob = -1, SelParc = -1;
  QStringList Log;
  int Modified = 0, Reloads = 0;
  bool NamedPts = true, Systematic = false;
  WindowHandle Owner = 77;
  int LandRow = 0;
  TLstParcPoint EntPoly;

  // Two old properties side by side, each with its land; the first with one
  // building inside its land.
  void MakeTwoProperties() {
    Work.Clear();
    for (int i = 0; i < 2; ++i) {
      auto* im = new TImobil;
      im->FImobilType = kImobVechi;
      im->FNrCad = QString::number(100 + i);
      im->Parcele.Add(Square(true, 0, 400000 + 100 * i, 500000, 50, QStringLiteral("T%1.").arg(i)));
      TSubParcela s;
      s.Nr = "1";
      s.Smas = 2500;
      im->GetParcela(0)->SubParceleList.Add(s);
      Work.Add(im);
    }
    Work.GetImobil(0)->Parcele.Add(Square(false, 1, 400010, 500010, 10, "C"));
    SelImob = 0;
    SelParc = 0;
  }

  TImobile* Imobile() override { return &Work; }
  TParcela* SelectedParcela() override {
    TImobil* im = Work.GetImobil(SelImob);
    return im ? im->GetParcela(SelParc) : nullptr;
  }
  void ReloadSelectedNode() override {
    ++Reloads;
    Log << "reload";
  }
  void RecalcExtentAndZoom(const TParcela* p) override {
    Work.SetMinMaxForAll();
    Log << (p ? "zoom " + p->Nume() : QStringLiteral("zoom all"));
  }
  void SetModificat() override { ++Modified; }
  void SelectImobil(int i) override {
    SelImob = i;
    SelParc = 0;
    Log << QStringLiteral("imob %1").arg(i);
  }
  void SelectParcela(int i, int p) override {
    SelImob = i;
    SelParc = p;
    Log << QStringLiteral("parc %1.%2").arg(i).arg(p);
  }
  static QString GridName(TCooHostGrid g) {
    switch (g) {
      case TCooHostGrid::Coo: return "coo";
      case TCooHostGrid::Land: return "land";
      case TCooHostGrid::Constr: return "constr";
      case TCooHostGrid::Values: return "values";
      case TCooHostGrid::Plot: return "plot";
      case TCooHostGrid::Type: return "type";
    }
    return {};
  }
  void SelectGridCell(TCooHostGrid g, int row, int col) override {
    Log << QStringLiteral("cell %1 %2,%3").arg(GridName(g)).arg(row).arg(col);
  }
  void SelectGridRows(TCooHostGrid g, int from, int to) override {
    Log << QStringLiteral("rows %1 %2-%3").arg(GridName(g)).arg(from).arg(to);
  }
  void FocusControl(const QString& name, const QString& pointAt) override {
    Log << "focus " + name + (pointAt.isEmpty() ? QString() : " @" + pointAt);
  }
  WindowHandle OwnerHandle() override { return Owner; }
  bool WorkWithPts() override { return NamedPts; }
  bool SystematicMode() override { return Systematic; }
  int LandGridRow() override { return LandRow; }
  void AddParcConstr(int i, const TParcela& c) override {
    auto* copy = new TParcela;
    copy->CopyFrom(&c);
    Work.GetImobil(i)->Parcele.Add(copy);
    Log << QStringLiteral("add %1 to %2").arg(c.Nume()).arg(i);
  }
  TLstParcPoint LstEntPoly() override { return EntPoly; }
  void ZoomPoint(double x, double y, double h) override { Log << QStringLiteral("zoompt %1 %2 %3").arg(x).arg(y).arg(h); }
  void ZoomSegm(double x1, double y1, double x2, double y2) override {
    Log << QStringLiteral("zoomseg %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  }
  void MarkTmpSegm(double x1, double y1, double x2, double y2, int32_t c, bool pointMode) override {
    Log << QStringLiteral("mark %1 %2 %3 %4 %5 %6").arg(x1, 0, 'f', 4).arg(y1, 0, 'f', 4).arg(x2, 0, 'f', 4)
               .arg(y2, 0, 'f', 4).arg(c).arg(pointMode ? "pt" : "ln");
  }
  // The log entries that start with a prefix.
  QStringList Calls(const QString& prefix) const {
    QStringList r;
    for (const QString& l : Log)
      if (l.startsWith(prefix)) r << l;
    return r;
  }
};

}  // namespace plovit::cadastre::cootest
