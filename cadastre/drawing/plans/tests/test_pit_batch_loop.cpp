// The editor's batch as a harness plays it: the checked list of three works,
// for each the base drawing copied to its DWG and opened in the simulated
// CAD, the PIT script run there and its answer awaited; then each drawing
// opened again and plotted to its PDF (read by qpdf). A work whose script
// was not sent is skipped, never awaited.
#include "PitBatch.h"
#include "PitPlan.h"

#include "GenValueOptVUD.h"
#include "OptWorkVUD.h"
#include "PadRun.h"
#include "PlansTestKit.h"
#include "ProcessFlag.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;

namespace {
// Every session runs again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

TEST(PitBatchLoop, ThreeWorksAreDrawnAndPlottedOneAfterAnother) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  ProcessRunning = true;
  QTemporaryDir dir;
  auto t = planstest::Table(4);
  for (int r = 1; r <= 4; ++r) {
    t->SetCell(2, r, QString::fromUtf8("L%1 \"ș\";").arg(r));
    t->SetCell(3, r, "400");
    t->SetCell(10, r, planstest::ImobileCsv(planstest::Prop(500000 + 30 * r, 400000, 20, 20, QString("IE %1").arg(r))));
    t->SetCell(11, r, planstest::PersonsCsv({{"Pop", "Ion"}}));
  }
  // The base drawing: the placeholders of the owners and the table.
  const QString base = dir.filePath("Baza.dxf");
  {
    cadsimtest::Sim b;
    ASSERT_TRUE(b.Run("(entmake '((0 . \"TEXT\")(10 0.0 0.0 0.0)(40 . 2.0)(1 . \"TITULARI_IMOBIL\")))"
                      "(entmake '((0 . \"TEXT\")(10 0.0 50.0 0.0)(40 . 2.0)(1 . \"DATA_LUCRARE\")))"));
    QString why;
    ASSERT_TRUE(b.s.SaveDxf(base, &why)) << why.toStdString();
  }
  TPitBatchIn in = planstest::PitBatch(t.get(), dir, 1, 4);
  const auto works = PitWorkRows(in);
  const TPitCheck c = PitCheckDraw(works, {1, 2, 4}, in);
  ASSERT_EQ(c.MsgNo, 0);
  cadastre::TOptCadMulti opt;
  TPitPlanArgs a;
  a.Opt = &opt;
  a.OptVUD = &in.Opt;
  a.FontEti = a.FontPct = "Arial;arial.ttf";
  a.DenBloc = planstest::PointBlock(dir);
  a.FNent = dir.filePath("Entities.lsp");
  a.DateStr = "01.02.2026";
  a.Close = true;
  constexpr qint64 kEditor = 777;
  // The editor's loop: one drawing at a time, the next only after the answer.
  QStringList drawn;
  for (int r = 0; r < c.Dwg.size(); ++r) {
    const QString dwg = c.Dwg[r];
    if (dwg.isEmpty()) continue;
    QFile::remove(dwg);
    ASSERT_TRUE(QFile::copy(base, dwg));
    QStringList sent;
    SetLspFileSender([&](const QString& f, bool) { sent << f; });
    const bool ok = DrawPitPlanLspFromRow(kEditor, false, t.get(), r, a);
    SetLspFileSender({});
    ASSERT_TRUE(ok) << r;
    ASSERT_EQ(sent, QStringList{a.FNent});
    cadsimtest::Sim cad(plovit::cadsim::SessionOptions{true, {}, {}});
    QString why;
    ASSERT_TRUE(cad.Open(dwg, &why)) << why.toStdString();
    ASSERT_TRUE(cad.RunFile(a.FNent)) << cad.Log().toStdString();
    // Awaited: the log line of the plug-in's answer to the editor's window.
    ASSERT_TRUE(cad.log.contains(QString("qqsm %1 FILE_SAVED").arg(kEditor))) << cad.Log().toStdString();
    EXPECT_TRUE(cad.s.closed);
    drawn << dwg;
  }
  ASSERT_EQ(drawn.size(), 3);
  // The printing batch over the same list.
  const TPitCheck p = PitCheckPrint(works, {1, 2, 4}, in, [](const QString&) { return false; });
  ASSERT_EQ(p.MsgNo, 0);
  for (const QString& dwg : p.Dwg) {
    if (dwg.isEmpty()) continue;
    const QString pdf = QFileInfo(dwg).path() + '/' + QFileInfo(dwg).completeBaseName() + ".pdf";
    QStringList sent;
    SetLspFileSender([&](const QString& f, bool) { sent << f; });
    ASSERT_TRUE(PlotPitPlanLsp(kEditor, false, a.FNent, pdf));
    SetLspFileSender({});
    cadsimtest::Sim cad;
    QString why;
    ASSERT_TRUE(cad.Open(dwg, &why)) << why.toStdString();
    ASSERT_TRUE(cad.RunFile(a.FNent)) << cad.Log().toStdString();
    EXPECT_TRUE(cad.log.contains(QString("qqsm %1 FILE_SAVED").arg(kEditor)));
    const auto q = plovit::test::Run("qpdf", {"--check", pdf});
    EXPECT_EQ(q.exitCode, 0) << pdf.toStdString() << q.err.toStdString();
  }
  // The drawings hold the owners in place of their placeholder.
  cadsimtest::Sim check;
  QString why;
  ASSERT_TRUE(check.Open(drawn.back(), &why));
  EXPECT_NE(check.Eval("(ssget \"_X\" '((1 . \"Pop Ion\")))"), "nil");
  EXPECT_EQ(check.Eval("(ssget \"_X\" '((1 . \"TITULARI_IMOBIL\")))"), "nil");
}
