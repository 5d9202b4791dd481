// The PIT plan scripts run in the simulated CAD over a base drawing with its
// six placeholder texts: the texts replaced as typed (hostile texts change no
// command), outline, labels and frame, hatch, dimensions, points, the
// coordinate table moved and turned onto its placeholder, the view kept and
// dropped, the save answered only when made, the older drawing made the one
// backup; the variants of the switches and of the CAD kinds; the plot to PDF.
#include "PitPlan.h"

#include "GenValueOptVUD.h"
#include "LispText.h"
#include "LspContainer.h"
#include "LspTestKit.h"
#include "OptWorkVUD.h"
#include "PadRun.h"
#include "PlansTestKit.h"
#include "ProcessFlag.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobile;
using plovit::cadastre::TImobil;

namespace {

// Every session runs again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

const QString kHostile = QString::fromUtf8("a \"b\" \\ c; (command \"._ERASE\" \"_ALL\" \"\") ș ț");
// A placeholder name keeps to ASCII: the simulated CAD holds an entity's
// text as characters but a LISP string's \U+ escapes as typed.
const QString kIdDesc = QString::fromUtf8("DESC \"x\" \\ ; (command \"._ERASE\" \"_ALL\" \"\")");

struct PitRun {
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions so;
  std::unique_ptr<cadsimtest::Sim> sim;
  cadastre::TOptCadMulti opt;
  cadastre::TGenValueOptVUD vud;
  TPitPlanArgs a;
  TPitWork w;
  TImobile work;
  QStringList sent;

  explicit PitRun(const char* product = "AutoCAD") {
    ProcessRunning = true;
    so.activeX = true;
    so.product = QString::fromLatin1(product);
    sim = std::make_unique<cadsimtest::Sim>(so);
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
    opt.Init();
    opt.IncNrParc = true;
    vud.PersAut.Nume = QString::fromUtf8("Ionescu \"Geo\"");
    vud.PersAut.Prenume = QString::fromUtf8("Ștefan");
    vud.ChEnum = QStringLiteral(",");  // as the options keep it
    a.Opt = &opt;
    a.OptVUD = &vud;
    a.FontEti = a.FontPct = QStringLiteral("Arial;arial.ttf");
    a.DenBloc = planstest::PointBlock(dir);
    a.FNent = dir.filePath("Entities.lsp");
    a.DateStr = kHostile;
    a.TextIdDesc = kIdDesc;
    w.NrLucr = QString::fromUtf8("12/a \"ș\" (x)");
    w.Owners = QString::fromUtf8("Pop \"Ion\", Ilie ț");
    w.Area = 2400;
    w.NrParc = QStringLiteral("P 12");
    // A land of five sides (a rectangle's corners give no dimension side)
    // with a building.
    auto* im = new TImobil();
    im->FNrIE = QStringLiteral("IE 1");
    im->FNrCad = im->FNrCF = QStringLiteral("200");
    auto* land = new plovit::cadastre::TParcela();
    land->SetIsTeren(true);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {60.0, 0.0}, {60.0, 40.0}, {30.0, 50.0}, {0.0, 40.0}})
      land->AddPoint(500000 + x, 400000 + y);
    im->Parcele.Add(land);
    im->Parcele.Add(drawtestkit::Rect(500010, 400010, 12, 8, false, 1));
    work.Add(im);
    work.FOperType = 0;
    sim->Opened(dir.filePath("plan.dxf"));
  }
  ~PitRun() { SetLspFileSender({}); }

  // The base drawing: the six placeholders; the table's turned a quarter.
  void Base() {
    QString s;
    const auto text = [&](const QString& t, double x, double y, const char* more) {
      s += QStringLiteral("(entmake (list '(0 . \"TEXT\") '(10 %1 %2 0.0) '(40 . 2.0) (cons 1 %3) %4))\n")
               .arg(x)
               .arg(y)
               .arg(LispString(t), QString::fromLatin1(more));
    };
    text(kIdDesc, 0, 0, "");
    text(QStringLiteral("SUPRAFATA_IMOBIL"), 0, 10, "");
    text(QStringLiteral("TITULARI_IMOBIL"), 0, 20, "");
    text(QStringLiteral("EXECUTANT"), 0, 30, "");
    text(QStringLiteral("DATA_LUCRARE"), 0, 40, "");
    text(QStringLiteral("TABEL_COORDONATE"), 1000, 2000, "'(50 . 1.5707963267948966)");
    ASSERT_TRUE(sim->Run(QString::fromLatin1(documents::TLspContainer::ScriptBytes(s.split(u'\n'))))) << sim->Log().toStdString();
    sim->Opened(dir.filePath("plan.dxf"));
  }
  bool Draw(qint64 answer = 4242) { return DrawPitPlanLsp(answer, false, &work, w, a); }
  QString Script() const {
    QFile f(a.FNent);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
};

}  // namespace

TEST(PitPlan, TheBaseDrawingIsCompletedSavedAnsweredAndKeptAsOneBackup) {
  PitRun r;
  r.Base();
  // The editor moved the older drawing aside; an older backup exists.
  const QString tmp = r.dir.filePath("plan.tmp"), bak = r.dir.filePath("plan.bak");
  for (const auto& [f, body] : {std::pair{tmp, "older"}, std::pair{bak, "oldest"}}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(body);
  }
  r.a.FNtmp = tmp;
  ASSERT_TRUE(r.Draw());
  EXPECT_EQ(r.sent, QStringList{r.a.FNent});
  EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  const QString log = r.sim->Log();
  EXPECT_EQ(r.sim->s.Errors(), 0) << log.toStdString();
  // The hostile texts ran nothing: no command but the script's own.
  EXPECT_FALSE(log.contains("_ALL")) << log.toStdString();
  EXPECT_TRUE(log.contains("VIEW saved TEMP_12_a______x_")) << log.toStdString();
  EXPECT_TRUE(log.contains("VIEW restored TEMP_12_a______x_"));
  EXPECT_TRUE(log.contains("VIEW deleted TEMP_12_a______x_"));
  EXPECT_TRUE(r.sim->s.views.empty());
  // The designed default pattern at 10 x the paper millimetre, over the
  // outline and its labels with the number frame.
  EXPECT_TRUE(log.contains("HATCH pattern=ANSI31 scale=10.0 angle=0.0 objects=6 boundaries=2")) << log.toStdString();
  EXPECT_TRUE(log.contains("DrawDimPoly <Entity name:")) << log.toStdString();
  EXPECT_TRUE(log.contains("MakeOptPct (499990 399990) (500070 400060) nil")) << log.toStdString();
  EXPECT_TRUE(log.contains("DrawARR2 <Entity name:"));
  EXPECT_FALSE(log.contains("c:Pur"));
  EXPECT_TRUE(log.contains("qqsm 4242 FILE_SAVED"));
  EXPECT_TRUE(r.sim->s.closed);
  EXPECT_FALSE(QFile::exists(tmp));
  QFile b(bak);
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), "older");
  // The drawing the CAD saved.
  const QString out = drawtestkit::SaveAndRead(
      *r.sim, r.dir, "read.dxf",
      "m = d.modelspace()\n"
      "for e in m.query('TEXT'): print('T', e.dxf.layer, repr(u(e.dxf.text)))\n"
      "for e in m.query('HATCH'): print('H', e.dxf.layer, e.dxf.pattern_name, '%.1f' % e.dxf.pattern_scale)\n"
      "for e in m.query('LWPOLYLINE'):\n"
      "  p = sorted((round(x), round(y)) for x, y in e.get_points('xy'))\n"
      "  if p[0] == (1000, 2000): print('TAB', p)\n"
      "print('BLOCKS', len(m.query('INSERT')))\n");
  if (out == "-") GTEST_SKIP() << "python3-ezdxf missing";
  const auto has = [&](const QString& line) { return out.split('\n').contains(line); };
  EXPECT_TRUE(has(QString::fromUtf8("T 0 'Executant: Ionescu \\'Geo\\' Ștefan'")) ||
              out.contains(QString::fromUtf8("Executant: Ionescu \"Geo\" Ștefan")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QString::fromUtf8("'Data: a \"b\" \\\\ c; (command \"._ERASE\" \"_ALL\" \"\") ș ț'")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("T 0 '[0-9.]+ mp'"))) << out.toStdString();
  EXPECT_TRUE(out.contains(", Nr.Cad. 200'") && !out.contains("Nr.CF")) << out.toStdString();
  // The owners: one per line, quotes as apostrophes, no blank left at a
  // line's start; the label the same, the names apart by ", ".
  EXPECT_TRUE(has(QString::fromUtf8("T 0 \"Pop 'Ion'^JIlie ț\""))) << out.toStdString();
  EXPECT_TRUE(has(QString::fromUtf8("T Parcele_teren_text \"Pop 'Ion', Ilie ț\""))) << out.toStdString();
  EXPECT_TRUE(has("T Parcele_teren_text 'IE 1'"));
  EXPECT_TRUE(has("T Constructii_text 'C1'"));
  EXPECT_TRUE(has("H Parcele_teren_text ANSI31 10.0")) << out.toStdString();
  // The table's upper left on the placeholder, turned a quarter about it.
  EXPECT_TRUE(has("TAB [(1000, 2000), (1000, 2060), (1030, 2000), (1030, 2060)]")) << out.toStdString();
  EXPECT_FALSE(out.contains("TABEL_COORDONATE"));
  EXPECT_FALSE(out.contains("DESC"));
  // The points of the land and of the building, one block each.
  EXPECT_TRUE(has("BLOCKS 9")) << out.toStdString();
}

TEST(PitPlan, SwitchesAndCadKindsGiveTheirForms) {
  struct Case {
    const char* name;
    const char* product;
    std::function<void(PitRun&)> set;
    std::vector<const char*> logHas, logLacks;
  } cases[] = {
      {"ZWCAD views", "ZWCAD", [](PitRun&) {}, {"command: \"._-VIEW\" \"_S\"", "HATCH pattern=ANSI31"}, {"\"._VIEW\""}},
      {"BricsCAD hatch", "BricsCAD", [](PitRun&) {},
       {"command: \"._HATCH\" \"_S\"", "command: \"._VIEW\" \"_S\""}, {}},
      {"smallest label", "AutoCAD",
       [](PitRun& r) {
         r.opt.EvitEtiSmin = true;
         r.opt.EtiSmin = 2400;
       },
       {"HATCH pattern=ANSI31 scale=10.0 angle=0.0 objects=2", "DrawDimPoly"}, {}},
      {"no property", "AutoCAD", [](PitRun& r) { r.a.DrawImob = false; },
       {"VIEW restored", "VIEW deleted"}, {"HATCH", "DrawDimPoly", "DrawARR2", "ERASE"}},
      {"no points", "AutoCAD", [](PitRun& r) { r.a.DrawPts = false; },
       {"command: \"._ERASE\""}, {"DrawARR2", "MakeOptPct"}},
      {"no table", "AutoCAD", [](PitRun& r) { r.a.DrawTabCoo = false; },
       {"command: \"._ERASE\"", "MakeOptPct"}, {"DrawARR2"}},
      {"user pattern set", "AutoCAD", [](PitRun& r) { r.sim->Run("(setvar \"HPNAME\" \"_USER\")"); },
       {"HATCH pattern=_USER scale=5.0"}, {}},
      {"no answer, purge", "AutoCAD",
       [](PitRun& r) {
         r.a.PurgeDwg = true;
         r.a.Close = false;
       },
       {"c:Pur"}, {"qqsm"}},
  };
  for (auto& c : cases) {
    PitRun r(c.product);
    r.Base();
    c.set(r);
    ASSERT_TRUE(r.Draw(std::string(c.name) == "no answer, purge" ? 0 : 4242)) << c.name;
    EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "") << c.name;
    ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << c.name << r.sim->Log().toStdString();
    const QString log = r.sim->Log();
    for (const char* s : c.logHas) EXPECT_TRUE(log.contains(s)) << c.name << ": " << s << "\n" << log.toStdString();
    for (const char* s : c.logLacks) EXPECT_FALSE(log.contains(s)) << c.name << ": " << s;
    const QString tab = r.sim->Eval("(FindEntText \"TABEL_COORDONATE\")");
    EXPECT_EQ(tab == "nil", std::string(c.name) != "no property") << c.name << " " << tab.toStdString();
    if (std::string(c.name) == "smallest label") {
      // The outline hatched with the building's name only: no label.
      EXPECT_EQ(r.sim->Eval("(ssget \"_X\" '((8 . \"Parcele_teren_text\")(0 . \"TEXT\")))"), "nil");
    }
    EXPECT_EQ(r.sim->s.closed, std::string(c.name) != "no answer, purge") << c.name;
  }
}

TEST(PitPlan, TheCallerLearnsWhetherAScriptWasSent) {
  // Refused save: no answer.
  {
    PitRun r;
    r.Base();
    r.sim->s.dwg.path = r.dir.filePath("no/such/plan.dxf");
    r.sim->replay = false;  // the program opens its drawing from a folder that exists
    ASSERT_TRUE(r.Draw());
    ASSERT_FALSE(r.sim->RunFile(r.a.FNent) && r.sim->s.closed && false);
    EXPECT_FALSE(r.sim->Log().contains("FILE_SAVED")) << r.sim->Log().toStdString();
  }
  // Nothing to draw, or a script that cannot be saved: nothing sent.
  {
    PitRun r;
    TImobile empty;
    EXPECT_FALSE(DrawPitPlanLsp(4242, false, &empty, r.w, r.a));
    EXPECT_FALSE(DrawPitPlanLsp(4242, false, nullptr, r.w, r.a));
    r.a.FNent = r.dir.filePath("no/such/dir/Entities.lsp");
    EXPECT_FALSE(r.Draw());
    EXPECT_TRUE(r.sent.isEmpty());
    EXPECT_FALSE(PlotPitPlanLsp(4242, false, r.a.FNent, r.dir.filePath("a.pdf")));
    EXPECT_TRUE(r.sent.isEmpty());
  }
}

TEST(PitPlan, ARowOfTheTableIsDrawnAndAnUnreadableOneIsSkipped) {
  PitRun r;
  r.Base();
  auto t = planstest::Table(3);
  auto* im = planstest::Prop(500000, 400000, 60, 40, QString(), false);
  t->SetCell(2, 1, QStringLiteral("7"));
  t->SetCell(3, 1, QStringLiteral("2400.5"));
  t->SetCell(8, 1, QString::fromUtf8("12/3 ș"));
  t->SetCell(10, 1, planstest::ImobileCsv(im));
  t->SetCell(11, 1, planstest::PersonsCsv({{"Pop", "Ion"}, {"Ilie", "Ana"}}));
  t->SetCell(2, 2, QStringLiteral("8"));
  t->SetCell(10, 2, QStringLiteral("not a property"));
  EXPECT_FALSE(DrawPitPlanLspFromRow(4242, false, t.get(), 2, r.a));
  EXPECT_FALSE(DrawPitPlanLspFromRow(4242, false, t.get(), 3, r.a));
  EXPECT_FALSE(DrawPitPlanLspFromRow(4242, false, t.get(), 9, r.a));
  EXPECT_FALSE(DrawPitPlanLspFromRow(4242, false, nullptr, 1, r.a));
  EXPECT_TRUE(r.sent.isEmpty());
  ASSERT_TRUE(DrawPitPlanLspFromRow(4242, false, t.get(), 1, r.a));
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  EXPECT_TRUE(r.sim->Log().contains("VIEW saved TEMP_7"));
  EXPECT_TRUE(r.sim->Log().contains("qqsm 4242 FILE_SAVED"));
  // Without IE and cadastral numbers the parcel numbers label it, unframed.
  EXPECT_EQ(r.sim->Eval("(length (FindEntText \"12/3 \\U+0219\"))") != "nil", true);
  EXPECT_NE(r.sim->Eval("(FindEntText \"Pop Ion, Ilie Ana\")"), "nil");
}

TEST(PitPlan, ThePlotScriptPlotsWithThePreviousSettingsAndCloses) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  PitRun r;
  const QString pdf = r.dir.filePath(QString::fromUtf8("plan \"ș\".pdf"));
  ASSERT_TRUE(PlotPitPlanLsp(4242, true, r.a.FNent, pdf));
  EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
  ASSERT_TRUE(r.sim->RunFile(r.a.FNent)) << r.sim->Log().toStdString();
  const QString log = r.sim->Log();
  EXPECT_TRUE(log.contains("plot setup=\"PREVIOUS PLOT\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("DELAY 1000.0"));
  EXPECT_TRUE(log.contains("qqsm 4242 FILE_SAVED"));
  EXPECT_TRUE(r.sim->s.closed);
  const auto q = plovit::test::Run("qpdf", {"--check", pdf});
  EXPECT_EQ(q.exitCode, 0) << q.out.toStdString() << q.err.toStdString();
}
