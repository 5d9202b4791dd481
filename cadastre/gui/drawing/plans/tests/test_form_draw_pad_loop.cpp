// The editor's PAD batch as a harness plays it: the dialog chooses three
// works of the python3-written table (among them the road with a street
// name), computes their scales and pages and hands back the DWG list; then,
// one work at a time, the DWG is opened in a simulated CAD on the message
// bus, the plan's script is sent to it and the answer "FILE_SAVED" is awaited
// with a time-out before the next; a row without points is skipped, a lot of
// the split is drawn among its sibling lot. The saved drawings are read by
// ezdxf.
#include "FormDrawImobPAD.h"

#include "BusEditorKit.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MyIniFis.h"
#include "PadPlan.h"
#include "PadRun.h"
#include "PadFixtureKit.h"
#include "PlansTestKit.h"
#include "ProcessFlag.h"
#include "RecordingSink.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

TEST(FormDrawImobPADLoop, ThreeWorksAreDrawnOneAfterAnotherInTheCad) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  ProcessRunning = true;
  QTemporaryDir dir;
  auto t = padfixture::Load<plovit::cadastre::TMemRowStore>(dir);
  vocabtest::TRecordingSink sink;
  TPadBatchIn in;
  in.Rows = t.get();
  in.CaleLucr = dir.path() + '/';
  in.FromRow = 2;  // L2, L3 (touching at a corner), L4 (the road)
  in.ToRow = 4;
  in.IniFile = dir.filePath("VUD.ini");
  in.SettingsFile = dir.filePath("Plovit.ini");
  in.Opt.OptCadMulti.DirFormatImob = "Lucrarea NR_LUCR";
  {
    TIniFis ini(in.IniFile, false);
    ini.WriteString("GridFilePdfDxfPAD", "Format1", "PAD NR_LUCR");
  }
  QStringList list;
  TPadBatchOptions options;
  {
    TFormDrawImobPAD f(nullptr, in);
    f.show();
    QApplication::processEvents();
    f.XStringGridLucr->SetSelection({1, 1, 5, 3});
    f.ButtonCalcScaraClick();
    f.CheckBoxDrawPers->setChecked(true);
    f.CheckBoxUseTextPers->setChecked(false);  // else the category text takes the owners' place
    f.ButtonDrawClick();
    ASSERT_TRUE(sink.shown.isEmpty()) << sink.shown.back().text.toStdString();
    list = f.LstDwgFiles();
    options = f.Options();
  }
  ASSERT_EQ(list.size(), t->RowCount());

  cadastre::TPadPlanArgs a;
  options.ApplyTo(a);
  a.RoadName = true;
  a.FontEti = a.FontEtiHbDr = a.FontPct = "Arial;arial.ttf";
  a.DenBloc = planstest::PointBlock(dir);
  a.FNent = dir.filePath("Entities.lsp");
  a.IniFile = in.IniFile;
  QStringList drawn;
  for (int r = 0; r < list.size(); ++r) {
    const QString dwg = list[r];
    if (dwg.isEmpty()) continue;
    // The editor opens the work's drawing (a new, empty one) in the CAD.
    {
      cadsimtest::Sim empty;
      QString why;
      ASSERT_TRUE(empty.s.SaveDxf(dwg, &why)) << why.toStdString();
    }
    cadsimtest::CadsimProcess cad;  // its bus folder holds the editor's window too
    buseditor::EditorWindow editor("TestEditorPAD");
    ASSERT_TRUE(cad.Start("", {"--drawing", dwg, "--activex"}));
    CadMainWnd = cad.handle;
    // The plan at the scale saved into the work.
    plovit::cadastre::TInfoSuplLucr sup;
    ASSERT_TRUE(sup.LoadFromCsvString(t->Cell(13, r), plovit::cadastre::ChCsvGrid, false)) << r;
    a.ScPlan = sup.ScaraPAD;
    ASSERT_TRUE(cadastre::DrawPadPlanLsp(editor.window->Handle(), false, t.get(), r, -1, nullptr, a)) << r;
    ASSERT_TRUE(editor.WaitFor("FILE_SAVED", 20000)) << "no answer for row " << r;
    EXPECT_TRUE(cad.Stop());
    CadMainWnd = 0;
    drawn << dwg;
  }
  ASSERT_EQ(drawn.size(), 3);
  // A row without points sends nothing: the editor goes on without waiting.
  EXPECT_FALSE(cadastre::DrawPadPlanLsp(0, false, t.get(), 6, -1, nullptr, a));
  // A lot of the split (row 5), drawn with the split's work: the other lot is
  // its neighbour.
  {
    const QString dwg = dir.filePath("Lot 1.dwg");
    cadsimtest::Sim empty;
    QString why;
    ASSERT_TRUE(empty.s.SaveDxf(dwg, &why)) << why.toStdString();
    cadsimtest::CadsimProcess cad;
    buseditor::EditorWindow editor("TestEditorPAD");
    ASSERT_TRUE(cad.Start("", {"--drawing", dwg, "--activex"}));
    CadMainWnd = cad.handle;
    plovit::cadastre::TImobile lots;
    ASSERT_TRUE(lots.LoadFromCsvString(t->Cell(10, 5), plovit::cadastre::ChCsvGrid));
    a.ScPlan = 500;
    ASSERT_TRUE(cadastre::DrawPadPlanLsp(editor.window->Handle(), false, t.get(), 5, 0, &lots, a));
    ASSERT_TRUE(editor.WaitFor("FILE_SAVED", 20000)) << "no answer for the lot";
    EXPECT_TRUE(cad.Stop());
    CadMainWnd = 0;
    drawn << dwg;
  }
  // The drawings, read by ezdxf: each work's own label, the neighbours that
  // share a side (not the one touching a corner), the road labelled with its
  // street name.
  const auto texts = [](const QString& file) { return buseditor::DxfTexts(file, "TEXT MTEXT", "0_pnt"); };
  const QStringList l2 = texts(drawn[0]), l3 = texts(drawn[1]), l4 = texts(drawn[2]), lot = texts(drawn[3]);
  EXPECT_TRUE(lot.contains("Lot 1") && lot.contains("Lot 2")) << lot.join('|').toStdString();
  EXPECT_TRUE(l2.contains("IE 2")) << l2.join('|').toStdString();
  EXPECT_TRUE(l2.contains("IE 1")) << l2.join('|').toStdString();  // the neighbour sharing its west side
  EXPECT_FALSE(l2.contains("IE 3")) << l2.join('|').toStdString();  // a corner is no side
  EXPECT_TRUE(l3.contains("IE 3")) << l3.join('|').toStdString();
  bool street = false;
  for (const QString& s : l4) street = street || s.contains("MIHAI VITEAZU", Qt::CaseInsensitive);
  EXPECT_TRUE(street) << l4.join('|').toStdString();
  EXPECT_TRUE(l4.contains("IE 1")) << l4.join('|').toStdString();  // the road's neighbour to the south
}
