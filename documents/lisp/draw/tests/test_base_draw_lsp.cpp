// The base drawer: the plan-scale choice worked out by hand, and the
// preamble, North arrow and coordinate crosses run in the simulated CAD.
#include "BaseDrawLsp.h"

#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "VudGlobals.h"

#include <gtest/gtest.h>

using namespace plovit;
using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;
using plovit::documents::AccScPADList;

namespace {

// A work whose one property has a land parcel with a zone limit (factor 1.0).
std::unique_ptr<TImobile> BaseDrawZoned() {
  auto w = std::make_unique<TImobile>();
  auto* im = new TImobil();
  auto* p = new TParcela();
  p->SetIsTeren(true);
  p->FUsePointsSize = false;
  im->Parcele.Add(p);
  w->Add(im);
  return w;
}

struct BaseDrawScales : ::testing::Test {
  QList<double> saved;
  void SetUp() override {
    saved = AccScPADList;
    AccScPADList = {200, 500, 1000, 2000, 5000};
  }
  void TearDown() override { AccScPADList = saved; }
};

}  // namespace

TEST_F(BaseDrawScales, ScalePickerTakesTheFirstListedScaleThatFits) {
  const QList<double> acc = {0.2, 0.5, 1, 2, 5};
  struct Case {
    const char* what;
    double We, He, Wm, Hm;
    QList<double> lst;
    double want;
  } cases[] = {
      {"width decides", 50, 30, 180, 250, acc, 500},
      {"equality fits", 90, 10, 180, 250, acc, 500},
      {"height decides", 10, 200, 180, 250, acc, 1000},
      {"nothing fits: the last", 5000, 5000, 180, 250, acc, 5000},
      {"empty list", 10, 10, 180, 250, {}, 1000},
      {"list order, not the smallest", 10, 10, 180, 250, {1, 0.5}, 1000},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TBaseDrawLsp::GetScaraFromLst(c.We, c.He, c.Wm, c.Hm, c.lst), c.want) << c.what;
  EXPECT_DOUBLE_EQ(TBaseDrawLsp::GetScaraAcc(50, 30, 180, 250), 500);
  AccScPADList.clear();
  EXPECT_DOUBLE_EQ(TBaseDrawLsp::GetScaraAcc(50, 30, 180, 250), 1000);
}

TEST_F(BaseDrawScales, PlanScaleFromPaperAndDrawing) {
  // Trial scale 1:500 (one paper millimetre is 0.5 m). Portrait frame
  // 100 x 140 m: available 90 wide, 140-5-5-10-10-10 = 100 high, less the
  // annex number's 20 (80) unless DrawCU. Landscape frame 140 x 100 m: available
  // 140-10-30-5-1 = 94 wide and 100-10-1 = 89 high.
  TPaperProp portrait, landscape;
  portrait.Wchen = 100;
  portrait.Hchen = 140;
  landscape.Wchen = 140;
  landscape.Hchen = 100;
  TImobile plain;  // no zone limit: factor 1.2
  const auto zoned = BaseDrawZoned();
  ASSERT_TRUE(zoned->HasLimZonaForAll());
  TBaseDrawLsp loose(&plain), tight(zoned.get());
  struct Case {
    const char* what;
    const TBaseDrawLsp* d;
    const TPaperProp* paper;
    double proc, W, H;
    bool cu;
    QList<double> acc;
    double want;
  } cases[] = {
      // 72 x 60 needed (ratio 1.2), fits, spans 72 >= 25: the trial stays.
      {"portrait fits", &loose, &portrait, 0, 60, 50, false, {}, 0},
      // needed 120 x 90 (0.75 of 120): 100 > 90 does not fit; 180 x 160 mm
      // take 1:1000 (120 x 90 mm).
      {"portrait no fit", &loose, &portrait, 0, 100, 50, false, {}, 1000},
      // 12 x 9 needed, below 25: the whole area (180 x 160 mm) at 1:200.
      {"portrait small", &loose, &portrait, 0, 10, 5, false, {}, 200},
      // 22 wide: 22 < 25 small with factor 1.0 (1:200), 26.4 with 1.2 is not.
      {"factor 1.0 small", &tight, &portrait, 0, 22, 10, false, {}, 200},
      {"factor 1.2 not small", &loose, &portrait, 0, 22, 10, false, {}, 0},
      // 20 x 20 small: at 1:120 it needs 166.7 mm: 160 mm high without the
      // annex number's place taken back, 200 mm with DrawCU.
      {"annex number height", &tight, &portrait, 0, 20, 20, false, {120, 500}, 500},
      {"DrawCU keeps that height", &tight, &portrait, 0, 20, 20, true, {120, 500}, 120},
      // A minimum share of 150% widens the area to 135 x 120 m: the drawing
      // that did not fit now does, and the trial scale stays.
      {"minimum share", &loose, &portrait, 150, 100, 50, false, {}, 0},
      {"landscape fits", &loose, &landscape, 0, 80, 60, false, {}, 0},
      // 120 > 94: 188 x 178 mm take 1:1000.
      {"landscape no fit", &tight, &landscape, 0, 120, 60, false, {}, 1000},
      // 110 > 94 does not fit even where the outline has no zone limit.
      {"landscape wider than the frame", &loose, &landscape, 0, 110, 60, false, {}, 1000},
      {"landscape small", &loose, &landscape, 0, 20, 10, false, {}, 200},
  };
  for (const auto& c : cases) {
    if (!c.acc.isEmpty()) AccScPADList = c.acc;
    EXPECT_DOUBLE_EQ(c.d->CalcScara(*c.paper, 500, c.proc, 5, 20, 10, 10, 10, 5, 5, 30, 1000, 2000, 1000 + c.W,
                                    2000 + c.H, c.cu),
                     c.want)
        << c.what;
    AccScPADList = {200, 500, 1000, 2000, 5000};
  }
}
