// The base drawer: the plan-scale choice worked out by hand, and the
// preamble, North arrow and coordinate crosses run in the simulated CAD.
#include "BaseDrawLsp.h"

#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "VudGlobals.h"

#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "LspTestKit.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;
using plovit::cadastre::AccScPADList;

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

// ---------------------------------------------------------------- in the CAD

// The base pieces over a zone set as a drawer sets it: 1:500, the zone from
// (500000.3, 400200.7) to (500180.2, 400000.4), the page round it.
struct BaseDrawRun {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  QString script, checker;
  TImobile work;

  BaseDrawRun() {
    const QString blocks = plovit::test::SourceDir() + "/tools/cadsim/blocks/";
    QFile::copy(blocks + "CJxcoo.dwg", dir.filePath("CJxcoo.dwg"));
    QFile::copy(blocks + "Nord1.dwg", dir.filePath("Nord1.dwg"));
  }
  // Writes and saves the script; extra runs before the base pieces.
  bool Write(bool tooSmall, const std::function<void(documents::TLspContainer&)>& extra = {}) {
    script = dir.filePath("Entities.lsp");
    TBaseDrawLsp d(&work);
    TBaseDrawOpen o;
    o.FileName = script;
    o.AppName = "PLOVIT";
    o.LayPage = "PAGINA";
    o.Lay2 = "CONTUR";
    o.Lay3 = "TEXTE";
    o.Lay4 = "CADRAN";
    o.MakeLay23 = true;
    o.Lw2 = 0.5;
    o.Lw3 = 0.25;
    o.Cul2 = 1;
    o.Cul3 = 3;
    o.Cul4 = 5;
    o.Fonts.Name[0] = "PlvArial";
    o.Fonts.File[0] = "arial.ttf";
    o.IdXdata = 41;
    o.LockLay4 = true;
    d.OpenDrawLsp(o);
    documents::TLspContainer& w = *d.LspContainer();
    w.AddSetReal("Xu1", 500000.3, 4);
    w.AddSetReal("Yu1", 400200.7, 4);
    w.AddSetReal("Xu2", 500180.2, 4);
    w.AddSetReal("Yu2", 400000.4, 4);
    w.AddSetBool("IsTooSmallZona", tooSmall);
    w.AddSetReal("mmpl", 0.5, 4);
    w.AddSetReal("mm10", 5.0, 4);
    w.AddSetReal("Xins", 499990, 4);
    w.AddSetReal("Yins", 400210, 4);
    w.AddSetReal("Wpag", 200, 4);
    w.AddSetReal("Hpag", 220, 4);
    d.AddZoomWinPage(200, 220, 499990, 400210);
    if (extra) extra(w);
    d.AddCoordCorners("CADRAN", false);
    d.AddBlkNord(dir.filePath("Nord1.dwg"), 1.0, 0.5, true);
    w.DoneParamLisp();
    if (!w.CloseLspFile()) return false;
    checker = lsptestkit::CheckScript(script);
    return true;
  }
  // INSERT lines of ezdxf: name x y, then tag=value of each attribute.
  QString Inserts() {
    return drawtestkit::SaveAndRead(
        sim, dir, "plan.dxf",
        "for e in d.modelspace().query('INSERT'):\n"
        "  if e.dxf.name.startswith('*'): continue\n"
        "  a = ' '.join('%s=%s' % (t.dxf.tag, t.dxf.text) for t in e.attribs)\n"
        "  print(e.dxf.name.upper(), '%.1f %.1f' % (e.dxf.insert.x, e.dxf.insert.y), e.dxf.layer, a)\n");
  }
};

// A circle of radius 0.5 at (x y): something in a candidate's place.
void BaseDrawObstacle(documents::TLspContainer& w, double x, double y) {
  w.WriteLnText(QString("(entmake (list '(0 . \"CIRCLE\") '(8 . \"0\") (list 10 %1 %2 0.0) '(40 . 0.5)))")
                    .arg(x, 0, 'f', 4)
                    .arg(y, 0, 'f', 4));
}

// The North arrow's candidates (pc0 ... pc7) and the centre of the zone.
const double kBaseDrawPc[8][2] = {{500175, 400183.5}, {500175, 400100.5}, {500165, 400197.25},
                                  {500090, 400197.25}, {500015, 400197.25}, {500005, 400183.5},
                                  {500005, 400100.5}, {500090, 400006.25}};

TEST(BaseDrawCad, CrossesCarryTheirOwnCornerAndTheArrowTakesTheFirstFreePlace) {
  BaseDrawRun r;
  ASSERT_TRUE(r.Write(false, [](documents::TLspContainer& w) { BaseDrawObstacle(w, kBaseDrawPc[0][0], kBaseDrawPc[0][1]); }));
  EXPECT_EQ(r.checker, "");
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  // Zone corners 10 mm (5 m) inside, rounded to the metre: E 500005 and
  // 500175, N 400196 and 400005. pc0 is taken: the arrow goes to pc1.
  EXPECT_EQ(r.Inserts(),
            "CJXCOO 500005.0 400005.0 CADRAN N-COO=400005 E-COO=500005\n"
            "CJXCOO 500175.0 400005.0 CADRAN N-COO=400005 E-COO=500175\n"
            "CJXCOO 500175.0 400196.0 CADRAN N-COO=400196 E-COO=500175\n"
            "CJXCOO 500005.0 400196.0 CADRAN N-COO=400196 E-COO=500005\n"
            "NORD1 500175.0 400100.5 0");
  EXPECT_TRUE(r.sim.Log().contains("REGENALL")) << r.sim.Log().toStdString();
}

TEST(BaseDrawCad, ArrowStaysAtTheCentreWhenEveryPlaceIsTakenAndNothingInATooSmallZone) {
  {
    BaseDrawRun r;
    ASSERT_TRUE(r.Write(false, [](documents::TLspContainer& w) {
      for (const auto& p : kBaseDrawPc) BaseDrawObstacle(w, p[0], p[1]);
    }));
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_TRUE(r.Inserts().endsWith("NORD1 500090.0 400100.5 0")) << r.Inserts().toStdString();
  }
  {
    BaseDrawRun r;
    ASSERT_TRUE(r.Write(true));
    EXPECT_EQ(r.checker, "");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_EQ(r.Inserts(), "");
  }
}

TEST(BaseDrawCad, RunTwiceLeavesOneSetOfCrossesOneArrowAndOnlyTheNewMarkedBlocks) {
  BaseDrawRun r;
  // A block of the drawer's extended-data number, as its drawing makes one.
  ASSERT_TRUE(r.Write(false, [](documents::TLspContainer& w) {
    w.AddAntetBlkAnonim(0, 0, 0);
    w.AddLine(500050, 400050, 0, 500060, 400060, 0, 256, "CONTUR");
    w.AddEndBlkAnonim();
    w.AddInsertBlkAnonim(0, 0, 0, "CONTUR", 41, true);
  }));
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  const QString dump = r.sim.s.Dump();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "CJxcoo"), 4) << dump.toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "Nord1"), 1) << dump.toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "*U"), 1) << dump.toStdString();
  EXPECT_EQ(r.sim.Eval("(cdr (assoc 3 (tblsearch \"STYLE\" \"PlvArial\")))"), "\"arial.ttf\"");
  // The cross layer keeps its lock; its lineweight is the default.
  EXPECT_EQ(r.sim.Eval("(cdr (assoc 70 (tblsearch \"LAYER\" \"CADRAN\")))"), "4");
}

}  // namespace
