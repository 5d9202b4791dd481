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
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;

namespace {

TParcela* ImobDrawRect(double x, double y, double w, double h, bool land, int nr) {
  auto* p = new TParcela();
  p->SetIsTeren(land);
  p->FNumar = nr;
  p->AddPoint(x, y);
  p->AddPoint(x + w, y);
  p->AddPoint(x + w, y + h);
  p->AddPoint(x, y + h);
  return p;
}

// Two properties of land 60 x 40, the first with a building C1.
void ImobDrawWork(TImobile& work) {
  auto* a = new TImobil();
  a->Parcele.Add(ImobDrawRect(500000, 400000, 60, 40, true, 0));
  a->Parcele.Add(ImobDrawRect(500010, 400010, 12, 8, false, 1));
  work.Add(a);
  auto* b = new TImobil();
  b->Parcele.Add(ImobDrawRect(500000, 400100, 60, 40, true, 0));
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
    d = std::make_unique<TImobDrawLsp>(&work, documents::kPropPADDefaults, "Arial;arial.ttf", "Arial;arial.ttf", 2.5,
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
  ASSERT_TRUE(r.sim.s.RunFile(r.script)) << r.sim.Log().toStdString();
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
    ASSERT_TRUE(r.sim.s.RunFile(r.script)) << r.sim.Log().toStdString();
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
  ASSERT_TRUE(r.sim.s.RunFile(r.script)) << r.sim.Log().toStdString();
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
