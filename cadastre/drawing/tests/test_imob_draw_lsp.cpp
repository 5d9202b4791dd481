// The property drawer: outlines, labels and lot numbers run in the simulated
// CAD, and its closing: the save answered only when it was made, the backup
// kept once, and nothing written for a work without points.
#include "ImobDrawLsp.h"

#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "Parcela.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;

namespace {

// Two properties of land 60 x 40, the first with a building C1.
void ImobDrawWork(TImobile& work) {
  auto* a = new TImobil();
  a->Parcele.Add(drawtestkit::Rect(500000, 400000, 60, 40, true, 0));
  a->Parcele.Add(drawtestkit::Rect(500010, 400010, 12, 8, false, 1));
  work.Add(a);
  auto* b = new TImobil();
  b->Parcele.Add(drawtestkit::Rect(500000, 400100, 60, 40, true, 0));
  work.Add(b);
  work.SetMinMaxForAll();
}

struct ImobDrawRun {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  TImobile work;
  std::unique_ptr<TImobDrawLsp> d;
  QString script;
  ImobDrawRun() {
    script = dir.filePath("Entities.lsp");
    d = std::make_unique<TImobDrawLsp>(&work, cadastre::kPropPADDefaults, "Arial;arial.ttf", "Arial;arial.ttf", 2.5,
                                       0.9, 2.0, 0.8, 1.0, 0.25, 500);
  }
  void Init() {
    d->Init("PLOVIT", script, "IMOBIL", "CLADIRI", "TEXT", 0.3, 0.53, 0.13, 6, 3, 7);
  }
  QString Script() const {
    QFile f(script);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
};

}  // namespace

TEST(ImobDraw, OutlinesLabelsOnceAndOneRegenAfterTheFirstLand) {
  ImobDrawRun r;
  ImobDrawWork(r.work);
  r.Init();
  r.d->Draw("123 \"A\" \\ ș", "Popescu ț", "S=2400", false, true, true, false, 0, 0);
  ASSERT_TRUE(r.d->Done(0, false, false, false, {}));
  const QString text = r.Script();
  EXPECT_EQ(lsptestkit::CheckScript(r.script), "");
  // The zoom, the first land outline and the closing; no answer with handle 0.
  EXPECT_EQ(text.count("._REGENALL"), 3);
  EXPECT_FALSE(text.contains("qqsm"));
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  EXPECT_EQ(drawtestkit::SaveAndRead(
                r.sim, r.dir, "imob.dxf",
                "for e in d.modelspace():\n"
                "  t = e.dxftype()\n"
                "  if t == 'LWPOLYLINE': print(t, e.dxf.layer, e.closed, '%.2f' % e.dxf.const_width)\n"
                "  elif t == 'TEXT': print(t, e.dxf.layer, '%.3f' % e.dxf.height, u(e.dxf.text))\n"
                "  else: print(t)\n"),
            "LWPOLYLINE IMOBIL True 0.10\n"
            "TEXT TEXT 1.250 123 \"A\" \\ ș\n"
            "LWPOLYLINE TEXT True 0.12\n"  // the frame round the number
            "TEXT TEXT 1.250 Popescu ț\n"
            "TEXT TEXT 0.938 S=2400\n"
            "LWPOLYLINE CLADIRI True 0.20\n"
            "TEXT TEXT 1.250 C1\n"
            "LWPOLYLINE IMOBIL True 0.10");
}

TEST(ImobDraw, TheCallerHearsOfTheSaveOnlyWhenItWasMade) {
  for (const bool writable : {true, false}) {
    ImobDrawRun r;
    ImobDrawWork(r.work);
    r.Init();
    r.d->Draw("12", {}, {}, false, false, true, false, 0, 0);
    ASSERT_TRUE(r.d->Done(4242, false, true, false, {}));
    r.sim.s.dwg.path = writable ? r.dir.filePath("plan.dxf") : r.dir.filePath("no/such/dir/plan.dxf");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_EQ(r.sim.Log().contains("qqsm 4242 FILE_SAVED"), writable) << r.sim.Log().toStdString();
    EXPECT_EQ(r.sim.Log().contains("QSAVE: "), !writable);
    EXPECT_EQ(r.sim.Eval("(getvar \"DBMOD\")"), writable ? "0" : "1");
  }
}

TEST(ImobDraw, TheDrawingBecomesTheOneBackupAndPurgeIsCalled) {
  ImobDrawRun r;
  ImobDrawWork(r.work);
  // A folder name with a double quote and a blank.
  const QString sub = r.dir.filePath("a\"b c");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString dwg = sub + "/plan.dwg", bak = sub + "/plan.bak";
  for (const auto& [name, body] : {std::pair{dwg, "new"}, std::pair{bak, "old"}}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
  }
  r.Init();
  r.d->Draw({}, {}, {}, false, false, true, false, 0, 0);
  ASSERT_TRUE(r.d->Done(0, true, false, false, dwg));
  EXPECT_EQ(lsptestkit::CheckScript(r.script), "");
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  EXPECT_TRUE(r.sim.log.contains("c:Pur")) << r.sim.Log().toStdString();
  EXPECT_FALSE(QFile::exists(dwg));
  QFile f(bak);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "new");
}

TEST(ImobDraw, AWorkWithoutPointsWritesNothingAndDoneSaysSo) {
  ImobDrawRun r;
  auto* im = new TImobil();
  im->Parcele.Add(new TParcela());
  r.work.Add(im);
  {
    QFile old(r.script);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("(princ \"older work\")\r\n");
  }
  r.Init();
  r.d->Draw("12", {}, {}, false, false, true, false, 0, 0);
  EXPECT_FALSE(r.d->Done(4242, true, true, true, {}));
  EXPECT_EQ(r.Script(), "(princ \"older work\")\r\n");
}

namespace {

TPoly2D ImobDrawPoly(const TParcela& p) {
  TPoly2D poly;
  for (const auto& q : p.GetPointsLst()) poly.AddPoint(q.x, q.y);
  poly.SetClosed(true);
  poly.SetMinMax(true);
  return poly;
}

}  // namespace

TEST(ImobDraw, NeighboursLabelledAcrossTheBoundaryWithEachStubOnce) {
  ImobDrawRun r;
  auto* im = new TImobil();
  auto* land = drawtestkit::Rect(500000, 400000, 60, 40, true, 0);
  im->Parcele.Add(land);
  r.work.Add(im);
  r.work.SetMinMaxForAll();
  std::unique_ptr<TParcela> east(drawtestkit::Rect(500060, 400000, 40, 40, true, 0));
  std::unique_ptr<TParcela> north(drawtestkit::Rect(500000, 400040, 60, 40, true, 0));
  // Touches the property's corner only: shares no side.
  std::unique_ptr<TParcela> corner(drawtestkit::Rect(500060, 400040, 30, 30, true, 0));
  r.Init();
  r.d->Draw({}, {}, {}, false, false, true, false, 0, 0);
  const TPoly2D poly = ImobDrawPoly(*land);
  // 20 mm at 1:500: stubs of 10 m, labels 5 m across the boundary.
  r.d->DrawVec("E\"1", {}, "i1", false, false, 20, poly, ImobDrawPoly(*east), east.get());
  r.d->DrawVec("N2", {}, "i2", false, false, 20, poly, ImobDrawPoly(*north), north.get());
  r.d->DrawVec("C3", {}, "i3", false, false, 20, poly, ImobDrawPoly(*corner), corner.get());
  r.d->DrawLineVec();
  r.d->DrawTextVec("drum \"DE 5\" ș", 500000, 400000, 500060, 400000, 20, land);
  ASSERT_TRUE(r.d->Done(0, false, false, false, {}));
  EXPECT_EQ(lsptestkit::CheckScript(r.script), "");
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  const QString out = drawtestkit::SaveAndRead(
      r.sim, r.dir, "vec.dxf",
      "m = d.modelspace()\n"
      "stubs = sorted('%.0f %.0f %.0f %.0f' % (p[0][0], p[0][1], p[1][0], p[1][1])\n"
      "               for p in (list(e.get_points('xy')) for e in m.query('LWPOLYLINE')) if len(p) == 2)\n"
      "print('STUBS', len(stubs), '|'.join(stubs))\n"
      "t = {u(e.dxf.text): e for e in m.query('TEXT')}\n"
      "def mid(a, b):\n"
      "  pa, pb = t[a].dxf.align_point, t[b].dxf.align_point\n"
      "  return '%.0f %.0f' % ((pa.x + pb.x) / 2, (pa.y + pb.y) / 2)\n"
      "print('EAST', mid('E\"1', 'i1'))\n"
      "print('NORTH', mid('N2', 'i2'))\n"
      "print('CORNER', mid('C3', 'i3'))\n"
      "s = t['drum \"DE 5\" ș']\n"
      "print('SIDE', '%.0f %.0f %.0f' % (s.dxf.align_point.x, s.dxf.align_point.y, s.dxf.rotation))\n");
  if (out == "-") GTEST_SKIP() << "python3-ezdxf missing";
  const QStringList lines = out.split('\n');
  ASSERT_EQ(lines.size(), 5) << out.toStdString();
  // Two stubs of the east neighbour, two of the north one; the corner
  // neighbour's two meet the same vertex along the same lines: drawn once.
  EXPECT_EQ(lines[0].section(' ', 0, 1), "STUBS 4") << out.toStdString();
  // The labels' middle 5 m beyond the shared side, centred across the
  // neighbour; the corner neighbour keeps its own label place.
  EXPECT_EQ(lines[1], "EAST 500065 400020");
  EXPECT_EQ(lines[2], "NORTH 500030 400045");
  EXPECT_TRUE(lines[3].startsWith("CORNER 50007")) << out.toStdString();
  // The south side's text 5 m below its middle, upright.
  EXPECT_EQ(lines[4], "SIDE 500030 399995 0");
}

TEST(ImobDraw, ASecondRunDrawsTheUnmarkedOutlinesAgain) {
  ImobDrawRun r;
  ImobDrawWork(r.work);
  r.Init();
  r.d->Draw("12", {}, {}, false, false, true, false, 0, 0);
  ASSERT_TRUE(r.d->Done(0, false, false, false, {}));
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  // The outlines carry no mark an earlier run could be found by: two land
  // outlines and one building per run.
  EXPECT_EQ(r.sim.Eval("(sslength (ssget \"_X\" '((0 . \"LWPOLYLINE\")(8 . \"IMOBIL\"))))"), "4");
  EXPECT_EQ(r.sim.Eval("(sslength (ssget \"_X\" '((0 . \"LWPOLYLINE\")(8 . \"CLADIRI\"))))"), "2");
}

TEST(ImobDraw, TheDrawingFileLandsInModelSpaceExplodedOrAsOneBlock) {
  for (const bool explode : {true, false}) {
    ImobDrawRun r;
    ImobDrawWork(r.work);
    // A drawing file of three lines and a text round the origin.
    const QString blk = r.dir.filePath("Anexa.dwg");
    ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/tools/cadsim/blocks/Nord1.dwg", blk));
    r.Init();
    r.d->Draw("12", {}, {}, false, false, true, false, 0, 0);
    r.d->InsertBlk(true, explode, blk);
    // Not asked for, or no such file: nothing inserted.
    r.d->InsertBlk(false, explode, blk);
    r.d->InsertBlk(true, explode, r.dir.filePath("Lipsa.dwg"));
    ASSERT_TRUE(r.d->Done(0, false, false, false, {}));
    EXPECT_EQ(lsptestkit::CheckScript(r.script), "");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_EQ(lsptestkit::TopInserts(r.sim.s.Dump(), "Anexa"), explode ? 0 : 1) << explode;
    const QString out = drawtestkit::SaveAndRead(
        r.sim, r.dir, "blk.dxf",
        "m = d.modelspace()\n"
        "print('INSERT', sorted(e.dxf.name.upper() for e in m.query('INSERT')))\n"
        "for e in m.query('LINE'): print('LINE %.1f %.1f %.1f %.1f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, "
        "e.dxf.end.y))\n"
        "print('OUTLINES', len(m.query('LWPOLYLINE')), 'TEXTS', len(m.query('TEXT')))\n");
    if (out == "-") GTEST_SKIP() << "python3-ezdxf missing";
    // Exploded: the file's three lines at their own places and its text,
    // beside the drawer's three outlines and two texts; else one reference.
    EXPECT_EQ(out, explode ? "INSERT []\n"
                             "LINE 0.0 -5.0 0.0 5.0\n"
                             "LINE -2.0 1.0 0.0 5.0\n"
                             "LINE 2.0 1.0 0.0 5.0\n"
                             "OUTLINES 3 TEXTS 3"
                           : "INSERT ['ANEXA']\n"
                             "OUTLINES 3 TEXTS 2");
  }
}

TEST(ImobDraw, DimensionsAskedForEachLandOutlineWithTheGivenPoints) {
  ImobDrawRun r;
  ImobDrawWork(r.work);
  r.Init();
  r.d->SetUseDimPoly(true, {500030.5, 400020.25}, {500000, 400000}, {500060, 400040});
  r.d->Draw("12", {}, {}, false, false, true, false, 0, 0);
  ASSERT_TRUE(r.d->Done(0, false, false, false, {}));
  EXPECT_EQ(lsptestkit::CheckScript(r.script), "");
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  QStringList calls;
  for (const QString& l : r.sim.log)
    if (l.startsWith("DrawDimPoly")) calls << l;
  // The two land outlines, not the building; the entity is the outline just drawn.
  // The script passes the points in full; the log prints six digits.
  EXPECT_EQ(r.Script().count("(DrawDimPoly (entlast) (list 500030.5 400020.25) (list 500000 400000) "
                             "(list 500060 400040))"),
            2);
  ASSERT_EQ(calls.size(), 2) << r.sim.Log().toStdString();
  QStringList names;
  for (const QString& c : calls) {
    const auto m = QRegularExpression("^DrawDimPoly <Entity name: ([0-9a-f]+)> (.*)$").match(c);
    ASSERT_TRUE(m.hasMatch()) << c.toStdString();
    EXPECT_EQ(m.captured(2), "(500030.0 400020.0) (500000 400000) (500060 400040)");
    names << m.captured(1).toUpper();
    const QString e = "(entget (handent \"" + names.last() + "\"))";
    EXPECT_EQ(r.sim.Eval("(list (cdr (assoc 0 " + e + ")) (cdr (assoc 8 " + e + ")))"), "(\"LWPOLYLINE\" \"IMOBIL\")");
  }
  EXPECT_NE(names[0], names[1]);
}
