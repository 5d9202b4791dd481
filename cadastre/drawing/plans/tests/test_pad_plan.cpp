// The PAD plan of a multiple-cadastre work: the label rules as a table, and
// the plan of a row run in the simulated CAD over a table of neighbours (one
// sharing a side, one touching at a vertex only, a water,
// a row without points, an unreadable row): outline and labels, neighbour
// labels and ends, the neighbour texts on free sides only, dimensions,
// points, the answer; a lot of a split among its sibling lots; rows that
// cannot be drawn send nothing.
#include "PadPlan.h"

#include "InfoSuplLucr.h"
#include "LspTestKit.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "PlansTestKit.h"
#include "ProcessFlag.h"
#include "SubParcela.h"
#include "WorkRecord.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TImobile;
using plovit::cadastre::TParcela;

TEST(PadPlan, LabelsAreComposedByTheirRules) {
  struct Case {
    const char *label, *id1, *id2, *categ;
    bool catFol, textPers, box;
    const char *eti, *nm, *info;
    bool inc;
  } cases[] = {
      // An identifier: the label text is the information line; the box kept.
      {" 12/3 ", "IE 1", "200", "", true, true, true, "IE 1", "Pop", "12/3", true},
      {"12/3", "", "200", "", true, true, true, "200", "Pop", "12/3", true},
      // No identifier: the label text is the label, never boxed.
      {"12/3", "", "", "", false, false, true, "12/3", "Pop", "", false},
      // The category text: in place of the owners...
      {"12/3", "IE 1", "", "P1 A", true, true, true, "IE 1", "P1 A", "12/3", true},
      // ... or as the label when there is none ...
      {"", "", "", "P1 A", true, false, true, "P1 A", "Pop", "", false},
      // ... or in place of the owners beside an information line ...
      {"12/3", "IE 1", "", "P1 A", true, false, true, "IE 1", "P1 A", "12/3", true},
      // ... or as the information line.
      {"", "IE 1", "", "P1 A", true, false, false, "IE 1", "Pop", "P1 A", false},
      // Without DrawNrCatFol the category text is not used.
      {"", "IE 1", "", "P1 A", false, true, true, "IE 1", "Pop", "", true},
  };
  for (const auto& c : cases) {
    QString eti, nm = "Pop", info = "stale";
    bool inc = !c.box;
    ComposePadLabels(c.label, c.id1, c.id2, c.categ, c.catFol, c.textPers, c.box, eti, nm, info, inc);
    EXPECT_EQ(eti, c.eti) << c.label << "|" << c.id1 << "|" << c.categ;
    EXPECT_EQ(nm, c.nm) << c.label << "|" << c.id1 << "|" << c.categ;
    EXPECT_EQ(info, c.info) << c.label << "|" << c.id1 << "|" << c.categ;
    EXPECT_EQ(inc, c.inc) << c.label << "|" << c.id1 << "|" << c.categ;
  }
  // Waters and roads.
  EXPECT_TRUE(PadWaterRoadFlag(true, 4, "Lunga"));
  EXPECT_FALSE(PadWaterRoadFlag(true, 4, ""));
  EXPECT_FALSE(PadWaterRoadFlag(false, 4, "Lunga"));
  EXPECT_TRUE(PadWaterRoadFlag(false, 6, ""));
  EXPECT_TRUE(PadWaterRoadFlag(true, 7, "x"));
  EXPECT_FALSE(PadWaterRoadFlag(false, 0, ""));
  TWorkRecord pers;
  pers.ReadPart(TWorkRecord::rpPersons, planstest::PersonsCsv({{"Pop", "Ion"}, {"Ilie", "Ana"}}));
  EXPECT_EQ(GetPadOwnersLabel("Lunga", pers, "Arial", 4, true, true), "Lunga");
  EXPECT_EQ(GetPadOwnersLabel("Lunga", pers, "Arial", 6, true, true), "");
  EXPECT_EQ(GetPadOwnersLabel("Lunga", pers, "Arial", 4, false, false), "");
  EXPECT_TRUE(GetPadOwnersLabel("Lunga", pers, "Arial", 4, false, true).contains("Ilie Ana"));
}

namespace {

// A land of (x, y) vertices; its first sub-parcel of the category.
TImobil* PadProp(std::initializer_list<std::pair<double, double>> pts, const QString& ie, const char* categ = "A") {
  auto* im = new TImobil();
  im->FNrIE = ie;
  auto* land = new TParcela();
  land->SetIsTeren(true);
  for (const auto& [x, y] : pts) land->AddPoint(500000 + x, 400000 + y);
  plovit::cadastre::TSubParcela sp;
  sp.CategFol = QString::fromLatin1(categ);
  sp.Nr = QStringLiteral("1");
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  im->Parcele.Add(land);
  return im;
}

// The table: row 1 the work drawn (a land of five sides, its neighbour
// texts on all four sides); row 2 shares its east side; row 3 touches its
// north-east corner only; row 4 a water along its north side; row 5 has a
// land without points; row 6 cannot be read.
std::unique_ptr<plovit::cadastre::TMemRowStore> PadTable() {
  auto t = planstest::Table(6);
  const auto row = [&](int r, TImobil* im, const QString& label, const QString& pers) {
    t->SetCell(2, r, QString::number(r));
    t->SetCell(8, r, label);
    t->SetCell(10, r, planstest::ImobileCsv(im));
    t->SetCell(11, r, pers);
  };
  row(1, PadProp({{0, 0}, {60, 0}, {60, 40}, {0, 40}, {-5, 20}}, "IE 1"), QString::fromUtf8("12/3 \"ș\""),
      planstest::PersonsCsv({{"Pop", "Ion"}}));
  row(2, PadProp({{60, 0}, {100, 0}, {100, 40}, {60, 40}}, "IE 2"), "7", planstest::PersonsCsv({{"Ilie", "Ana"}}));
  row(3, PadProp({{60, 40}, {90, 40}, {90, 70}, {60, 70}}, "IE 3"), "8", planstest::PersonsCsv({{"Corner", "X"}}));
  row(4, PadProp({{0, 40}, {60, 40}, {60, 50}, {0, 50}}, "", "HR"), QString::fromUtf8("Canal \"Mare\" ș"), "");
  auto* none = new TImobil();
  auto* empty = new TParcela();
  empty->SetIsTeren(true);
  none->Parcele.Add(empty);
  row(5, none, "9", "");
  t->SetCell(2, 6, "10");
  t->SetCell(10, 6, "not a property");
  plovit::cadastre::TInfoSuplLucr sup;
  sup.VecNord = QString::fromUtf8("N \"x\" ș");
  sup.VecSud = QString::fromUtf8("S (command \"._ERASE\" \"_ALL\" \"\") ț");
  sup.VecEst = "E text";
  sup.VecVest = "W \\ ; text";
  t->SetCell(13, 1, sup.SaveToCsvString(plovit::cadastre::ChCsvGrid, false));
  return t;
}

struct PadPlanRun {
  QTemporaryDir dir;
  std::unique_ptr<cadsimtest::Sim> sim;
  std::unique_ptr<plovit::cadastre::TMemRowStore> t = PadTable();
  TPadPlanArgs a;
  QStringList sent;
  PadPlanRun() {
    ProcessRunning = true;
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    sim = std::make_unique<cadsimtest::Sim>(so);
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
    a.FontEti = a.FontEtiHbDr = a.FontPct = "Arial;arial.ttf";
    a.DenBloc = planstest::PointBlock(dir);
    a.FNent = dir.filePath("Entities.lsp");
    a.IniFile = dir.filePath("VUD.ini");  // none: every default
    a.RoadName = true;
    sim->s.dwg.path = dir.filePath("plan.dxf");
  }
  ~PadPlanRun() { SetLspFileSender({}); }
};

}  // namespace

TEST(PadPlan, ARowIsDrawnWithItsNeighboursAndTheTextsOfItsFreeSides) {
  PadPlanRun r;
  ASSERT_TRUE(DrawPadPlanLsp(4242, false, r.t.get(), 1, -1, nullptr, r.a));
  EXPECT_EQ(r.sent, QStringList{r.a.FNent});
  EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  const QString log = r.sim->Log();
  EXPECT_EQ(r.sim->s.Errors(), 0) << log.toStdString();
  EXPECT_FALSE(log.contains("_ALL"));
  EXPECT_TRUE(log.contains("DrawDimPoly ")) << log.toStdString();
  EXPECT_TRUE(log.contains("MakeOptPct ")) << log.toStdString();
  EXPECT_FALSE(log.contains("c:Pur"));
  EXPECT_TRUE(log.contains("qqsm 4242 FILE_SAVED"));
  EXPECT_TRUE(r.sim->s.closed);
  const QString out = drawtestkit::SaveAndRead(*r.sim, r.dir, "pad.dxf",
                                               "m = d.modelspace()\n"
                                               "for e in m.query('TEXT'):\n"
                                               "  if not e.dxf.layer.startswith('0_pnt'): print('T', e.dxf.layer, u(e.dxf.text))\n"
                                               "print('INSERTS', len(m.query('INSERT')))\n");
  if (out == "-") GTEST_SKIP() << "python3-ezdxf missing";
  const QStringList lines = out.split('\n');
  // The work's own labels (the category text in place of the owners).
  EXPECT_TRUE(lines.contains("T TEXT IE 1")) << out.toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("T TEXT 12/3 \"ș\""))) << out.toStdString();
  // The neighbour sharing a side and the water; not
  // the one touching a corner, not the rows that cannot be drawn.
  EXPECT_TRUE(lines.contains("T TEXT IE 2")) << out.toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("T TEXT Canal \"Mare\" ș"))) << out.toStdString();
  EXPECT_FALSE(out.contains("IE 3"));
  EXPECT_FALSE(out.contains("Corner"));
  // The texts of the free sides only: south and west, not north (the water)
  // nor east (row 2).
  EXPECT_TRUE(out.contains(QString::fromUtf8("S (command \"._ERASE\" \"_ALL\" \"\") ț"))) << out.toStdString();
  EXPECT_TRUE(out.contains("W \\ ; text")) << out.toStdString();
  EXPECT_FALSE(out.contains("N \"x\""));
  EXPECT_FALSE(out.contains("E text"));
  EXPECT_TRUE(lines.contains("INSERTS 5")) << out.toStdString();
}

TEST(PadPlan, RowsThatCannotBeDrawnSendNothing) {
  PadPlanRun r;
  for (const int row : {5, 6, 7, 0}) EXPECT_FALSE(DrawPadPlanLsp(4242, false, r.t.get(), row, -1, nullptr, r.a)) << row;
  EXPECT_FALSE(DrawPadPlanLsp(4242, false, nullptr, 1, -1, nullptr, r.a));
  r.a.FNent = r.dir.filePath("no/such/dir/Entities.lsp");
  EXPECT_FALSE(DrawPadPlanLsp(4242, false, r.t.get(), 1, -1, nullptr, r.a));
  EXPECT_TRUE(r.sent.isEmpty());
  EXPECT_FALSE(QFile::exists(r.a.FNent));
}

TEST(PadPlan, ALotIsDrawnAmongItsSiblingLots) {
  PadPlanRun r;
  r.a.DrawPts = false;
  TImobile lots;
  auto* l1 = PadProp({{0, 0}, {30, 0}, {30, 40}, {0, 40}}, "");
  l1->FNrLot = "1";
  l1->FImobilType = plovit::cadastre::kImobNou;
  auto* l2 = PadProp({{30, 0}, {60, 0}, {60, 40}, {30, 40}}, "");
  l2->FNrLot = "2";
  l2->FImobilType = plovit::cadastre::kImobNou;
  lots.Add(l1);
  lots.Add(l2);
  ASSERT_TRUE(DrawPadPlanLsp(0, false, r.t.get(), 1, 0, &lots, r.a));
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  EXPECT_NE(r.sim->Eval("(FindEntText \"Lot 1\")"), "nil");
  EXPECT_NE(r.sim->Eval("(FindEntText \"Lot 2\")"), "nil");
  EXPECT_FALSE(r.sim->Log().contains("qqsm"));
}

TEST(PadPlan, SizesAndLayersComeFromTheSettings) {
  PadPlanRun r;
  {
    plovit::TIniFis ini(r.a.IniFile, false);
    ini.WriteString("GridPropAnexaPAD", "PropPAD18", "1.5");  // the land outline, paper mm
    ini.WriteString("VUD CP options", "LayNume0", "TEREN \"X\"");
    ini.WriteString("VUD CP options", "LayCul0", "3");
  }
  r.a.DrawPts = false;
  ASSERT_TRUE(DrawPadPlanLsp(0, false, r.t.get(), 1, -1, nullptr, r.a));
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  // 1.5 mm at 1:500; the layer name cleaned as every layer name is.
  const QString v = r.sim->Eval("(mapcar '(lambda (g) (cdr (assoc g (entget (ssname (ssget \"_X\" '((0 . \"LWPOLYLINE\")"
                                "(90 . 5))) 0))))) '(8 43))");
  EXPECT_TRUE(v.startsWith("(\"TEREN")) << v.toStdString();
  EXPECT_TRUE(v.endsWith(" 0.75)")) << v.toStdString();
}
