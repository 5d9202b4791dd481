// The test host of the property frame: a window that embeds the frame over a
// fixture work, as the editors do (layout read, frame set up, work loaded,
// Modificat cleared). Header only: the offscreen tests and the Xvfb probe
// share it. The work: property 1 old, with a 1000 m² land of two sub-parcels
// (600 CC, 250 A) and two buildings (C1 with an outline, C2 without, with two
// units and an auxiliary area of 35 m²); property 2 new, with a 400 m² land.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include "FrameImob.h"
#include "FrameViewPnt.h"

namespace plovit::cadastre::gui::hostkit {

inline TParcela* Rect(bool teren, int32_t nr, double x0, double y0, double w, double h) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  const double xs[4] = {x0, x0, x0 + w, x0 + w}, ys[4] = {y0, y0 + h, y0 + h, y0};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.FNoPt = QString::number(i + 1);
    pt.X = xs[i], pt.Y = ys[i];
    p->AddPoint(pt);
  }
  p->SetMinMaxForAllPoints();
  return p;
}

inline TSubParcela Sub(const QString& nr, double smas, int8_t dest, const QString& cat) {
  TSubParcela s;
  s.Nr = nr, s.Smas = smas, s.DestTerenType = dest, s.CategFol = cat;
  return s;
}

inline void FillWork(TImobile& w, int8_t oper) {
  w.FOperType = oper;
  auto* a = new TImobil;
  a->FImobilType = kImobVechi;
  a->FNrIE = "100", a->FNrCF = "100", a->FNrCad = "200", a->FNrTopo = "T1";
  TParcela* t = Rect(true, 0, 0, 0, 40, 25);
  t->SubParceleList.Add(Sub("1", 600, 1, "CC"));
  t->SubParceleList.Add(Sub("2", 250, 1, "A"));
  a->Parcele.Add(t);
  TParcela* c1 = Rect(false, 1, 5, 5, 10, 10);
  c1->EditConstrInfo().CodGrupDest = "CL";
  c1->EditConstrInfo().HasNrNiv = true, c1->EditConstrInfo().NrNiv = 2;
  a->Parcele.Add(c1);
  auto* c2 = new TParcela;
  c2->FNumar = 2;
  c2->EditConstrInfo().SetNrTopo("T1-C2|35");
  c2->EditConstrInfo().LstIUinfo.resize(2);
  a->Parcele.Add(c2);
  w.Add(a);
  auto* b = new TImobil;
  b->FImobilType = kImobNou;
  TParcela* tb = Rect(true, 0, 100, 0, 20, 20);
  tb->SubParceleList.Add(Sub("1", 400, 0, "A"));
  b->Parcele.Add(tb);
  w.Add(b);
}

class THostWindow : public QWidget {
 public:
  explicit THostWindow(bool systematic = false, int8_t oper = 0, const QString& iniFile = QString()) {
    setObjectName(QStringLiteral("FormHostImob"));
    setWindowTitle(QStringLiteral("Imobile"));
    auto* v = new QVBoxLayout(this);
    Frame = new TFrameImob(this);
    v->addWidget(Frame);
    resize(1180, 760);
    Frame->InitFonts();
    Frame->ReadIniFileGen(iniFile, QStringLiteral("FormHostImob setting"), true, 120, 100, 0);
    Frame->InitFrame(systematic, true, nullptr, nullptr, nullptr);
    FillWork(Frame->Imobile(), oper);
    Frame->LoadImobileInTreeView();
    Frame->SetModificat(false);
    Frame->SetTreeViewToIni();
    Frame->SetImobileMinMax();
  }
  TFrameImob* Frame = nullptr;
};

}  // namespace plovit::cadastre::gui::hostkit
