// The support routines a script carries: every AddFunction operation writes
// its library text with its values put in, the catalogue's closed sets run
// in the simulated CAD after the prologue, the script checker follows the
// definitions, and a missing one stops the script at its call.
#include "LspContainer.h"
#include "LspContainerLib.h"

#include "CadsimTest.h"
#include "LispText.h"
#include "LspLib.h"
#include "LspTestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::documents;

namespace {

// The line an operation must write: its routines' library texts, filled.
QString LspclibExpected(const QString& op, const QMap<QString, QString>& args) {
  for (const auto& o : LspLibOps())
    if (o.op == op) {
      QStringList t;
      for (const QString& d : o.defines) t << LspLibText(d, args);
      return t.join("\r\n");
    }
  return "no such operation " + op;
}

QMap<QString, QString> LspclibWith(std::initializer_list<std::pair<QString, QString>> v) {
  QMap<QString, QString> m = LspLibArgMap(TLspLibArgs());
  for (const auto& [k, x] : v) m.insert(k, x);
  return m;
}

plovit::cadsim::SessionOptions LspclibOptions(bool activeX) {
  plovit::cadsim::SessionOptions o;
  o.activeX = activeX;
  return o;
}

// Saves the script, checks it and runs it in one drawing.
struct LspclibRun {
  QTemporaryDir dir;
  QString script;
  cadsimtest::Sim sim;
  QString checker;
  bool ok = false;
  explicit LspclibRun(plovit::cadsim::Scenario* sc = nullptr, bool activeX = false)
      : sim(LspclibOptions(activeX), sc) {}
  explicit LspclibRun(plovit::cadsim::SessionOptions o) : sim(std::move(o)) {}
  void Run(TLspContainer& w) {
    script = dir.filePath("Entities.lsp");
    w.OpenLspFile(script, false);
    ASSERT_TRUE(w.CloseLspFile());
    checker = lsptestkit::CheckScript(script);
    ok = sim.RunFile(script);
  }
  // Saves the drawing as name (line pairs checked) and runs the ezdxf reading
  // body on it (d is the document): its output, or "-" without ezdxf.
  QString SaveAndRead(const QString& name, const char* body) {
    const QString dxf = dir.filePath(name);
    QString err;
    if (!sim.s.SaveDxf(dxf, &err)) return "not saved: " + err;
    const QString pairs = cadsimtest::CheckPairs(dxf);
    if (!pairs.isEmpty()) return pairs;
    if (!cadsimtest::HaveEzdxf()) return plovit::test::UnderCi() ? "python3-ezdxf missing under CI" : "-";
    const auto ez = plovit::test::Run(cadsimtest::Python(),
                                      {"-c", QString("import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n") + body, dxf});
    return QString::fromUtf8(ez.out).trimmed() + QString::fromUtf8(ez.err);
  }
};

}  // namespace

// Each operation writes its library text once per call, its values put in.
TEST(LspContainerLib, EachOperationWritesItsText) {
  const QString odd = "a\"b\\";
  struct Case {
    QString op;
    std::function<void(TLspContainer&)> add;
    QMap<QString, QString> args;
  };
  const QMap<QString, QString> base = LspLibArgMap(TLspLibArgs());
  std::vector<Case> cases = {
      {"AddFunctionAddPolyEntToLst", [](TLspContainer& w) { w.AddFunctionAddPolyEntToLst("LstPl"); },
       LspclibWith({{"VarLstName", "LstPl"}})},
      {"AddFunctionDrawBoxText", [](TLspContainer& w) { w.AddFunctionDrawBoxText(2.5); }, LspclibWith({{"mmpl", "2.5"}})},
      {"AddFunctionDelEntLdata", [&](TLspContainer& w) { w.AddFunctionDelEntLdata(odd); }, LspclibWith({{"key", odd}})},
      {"AddFunctionGetLstImobData_ParcIDLData", [&](TLspContainer& w) { w.AddFunctionGetLstImobData_ParcIDLData(odd); },
       LspclibWith({{"key", odd}})},
      {"AddFunctionSetAllData_ParcIDXData", [&](TLspContainer& w) { w.AddFunctionSetAllData_ParcIDXData(odd, "K"); },
       LspclibWith({{"RegAppName", odd}, {"key", "K"}})},
      {"AddFunctionUpdateParcTCX", [&](TLspContainer& w) { w.AddFunctionUpdateParcTCX("App", 0.5); },
       LspclibWith({{"RegAppName", "App"}, {"mmpl", "0.5"}})},
      {"AddFunctionFinalizeSaveImob", [&](TLspContainer& w) { w.AddFunctionFinalizeSaveImob(123456, "/tmp/" + odd); },
       LspclibWith({{"SenderHandle", "123456"}, {"FileTmp", "/tmp/" + odd}})},
      {"AddFunctionEntIsPct2", [&](TLspContainer& w) { w.AddFunctionEntIsPct2(odd); }, LspclibWith({{"DenBlocPct", odd}})},
      {"AddFunctionFindPct", [&](TLspContainer& w) { w.AddFunctionFindPct("PCT", 4); },
       LspclibWith({{"DenBlocPct", "PCT"}, {"Dpct", "4"}})},
      {"AddFunctionInsBlkPnt2", [&](TLspContainer& w) { w.AddFunctionInsBlkPnt2(odd, "B", "T1", "T2", odd); },
       LspclibWith({{"NmLay", odd}, {"DenBlk", "B"}, {"AtrPct1", "T1"}, {"AtrPct2", "T2"}, {"AtrPct3", odd}})},
      {"AddFunctionInsPt", [&](TLspContainer& w) { w.AddFunctionInsPt(0); }, LspclibWith({{"EpsPtDbl", "0.0"}})},
      {"AddFunctionInsertBlkWithAtrib3", [](TLspContainer& w) { w.AddFunctionInsertBlkWithAtrib(3); }, base},
      {"AddFunctionInsertBlkWithAtrib2", [](TLspContainer& w) { w.AddFunctionInsertBlkWithAtrib(2); }, base},
      {"AddFunctionInsertBlkWithAtrib1", [](TLspContainer& w) { w.AddFunctionInsertBlkWithAtrib(0); }, base},
      {"AddFunctionInsertBlkWithAtrib1", [](TLspContainer& w) { w.AddFunctionInsertBlkWithAtrib(1); }, base},
      {"AddFunctionInsertBlkWithAtrib1", [](TLspContainer& w) { w.AddFunctionInsertBlkWithAtrib(4); }, base},
      {"AddFunctionGetValidLW", [](TLspContainer& w) { w.AddFunctionGetValidLW(); }, base},
      {"AddFunctionGetLngText", [](TLspContainer& w) { w.AddFunctionGetLngText(); }, base},
      {"AddFunctionGetBoxTextOffset", [](TLspContainer& w) { w.AddFunctionGetBoxTextOffset(); }, base},
      {"AddFunctionSSaddset", [](TLspContainer& w) { w.AddFunctionSSaddset(); }, base},
      {"AddFunctionSetProdCad", [](TLspContainer& w) { w.AddFunctionSetProdCad(); }, base},
      {"AddFunctionSetVerCad", [](TLspContainer& w) { w.AddFunctionSetVerCad(); }, base},
      {"AddFunctionFindFreePosCirc", [](TLspContainer& w) { w.AddFunctionFindFreePosCirc(); }, base},
      {"AddFunctionDesTabelFromLst", [](TLspContainer& w) { w.AddFunctionDesTabelFromLst(); }, base},
      {"AddFunctionCheckPlot", [](TLspContainer& w) { w.AddFunctionCheckPlot(); }, base},
      {"AddFunctionGetValEnt", [](TLspContainer& w) { w.AddFunctionGetValEnt(); }, base},
      {"AddFunctionMakeLay", [](TLspContainer& w) { w.AddFunctionMakeLay(); }, base},
      {"AddFunctionVerNumToInt", [](TLspContainer& w) { w.AddFunctionVerNumToInt(); }, base},
      {"AddFunctionAddPctExData", [&](TLspContainer& w) { w.AddFunctionAddPctExData(odd); },
       LspclibWith({{"RegAppName", odd}})},
  };
  for (const Case& c : cases) {
    TLspContainer w;
    c.add(w);
    c.add(w);
    const QString want = LspclibExpected(c.op, c.args);
    ASSERT_FALSE(want.isEmpty()) << c.op.toStdString();
    ASSERT_EQ(w.CountLines(), 2) << c.op.toStdString();
    EXPECT_EQ(w.GetItemLsp(0), want) << c.op.toStdString();
    EXPECT_EQ(w.GetItemLsp(1), want) << c.op.toStdString();
  }
  // The names the script defines.
  TLspContainer w;
  w.AddFunctionInsertBlkWithAtrib(4);
  w.AddFunctionGetValidLW();
  w.AddFunctionGetLngText();
  w.AddFunctionGetBoxTextOffset();
  w.AddFunctionSSaddset();
  w.AddFunctionAddPolyEntToLst("LstPl");
  const QString all = w.Lines().join("\n");
  for (const QString d : {"(defun IBK_1 ", "(defun GetValidW ", "(defun GetLngTxt ", "(defun GetBoxTxtOffset ",
                           "(defun ssaddset ", "LstPl"})
    EXPECT_TRUE(all.contains(d)) << d.toStdString();
  EXPECT_FALSE(all.contains("LstAllEnt"));
  // A list name that is no LISP name writes nothing.
  TLspContainer bad;
  bad.AddFunctionAddPolyEntToLst("a b");
  EXPECT_EQ(bad.CountLines(), 0);
}

// The catalogue: 85 operations, every library function carried by one of
// them, the table drawer's needs read from its text.
TEST(LspContainerLib, CatalogueCoversTheLibrary) {
  EXPECT_EQ(LspLibOps().size(), 87u);  // InsertBlkWithAtrib counted once per routine
  int routines = 0;
  for (const auto& f : LspLibFunctions()) {
    const TLspLibOp* o = LspLibOpOf(f.name);
    EXPECT_TRUE(o) << f.name.toStdString();
    if (!f.isText) ++routines;
  }
  EXPECT_GE(routines, 109);
  const TLspLibOp* t = LspLibOpOf("DesTabelFromLst");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->needs.contains("GetLngTextBox"));
  EXPECT_TRUE(t->needs.contains("FixReal"));
  const QStringList ops = LspLibOpsFor({"MakeLay"});
  EXPECT_EQ(ops.last(), "AddFunctionMakeLay");
  EXPECT_LT(ops.indexOf("AddFunctionGetValEnt"), ops.indexOf("AddFunctionGetCulLay"));
}

// Every operation, after what it needs, defines its routines in the CAD; the
// checker passes each script; a script defining everything twice gives the
// same drawing as once.
TEST(LspContainerLib, EveryClosedSetRunsInTheCad) {
  for (const auto& o : LspLibOps()) {
    TLspContainer w;
    w.InitParamLisp("Plovit");
    w.AddSetPiValues();
    w.AddFunctionsFor(o.defines, TLspLibArgs());
    w.DoneParamLisp();
    LspclibRun r;
    r.Run(w);
    EXPECT_EQ(r.checker, "") << o.op.toStdString();
    EXPECT_TRUE(r.ok) << o.op.toStdString() << "\n" << r.sim.Log().toStdString();
    for (const QString& d : o.defines) {
      const TLspLibFunction* f = LspLibFind(d);
      if (f && !f->isText) { EXPECT_NE(r.sim.Eval("(type " + d + ")"), "nil") << d.toStdString(); }
    }
  }
}

// The routines called with their cases from a script the writer wrote.
TEST(LspContainerLib, RoutinesAnswerInTheCad) {
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddSetPiValues();
  TLspLibArgs a;
  a.varLstName = "LstPl";
  w.AddFunctionsFor({"GetValidW", "RoundToInt", "GetNewScaleForRect", "VerNumToInt", "LspSetVerCad", "MakeLay",
                     "AddPolyEntToLst", "IBK_1", "DelBlockNameInWin", "MakeAnonimBlkExData", "DelBlkXdata"},
                    a);
  w.WriteLnText("(setq LW (mapcar 'GetValidW '(0.22 0.225 0.23 0.14 -0.5 3.0 0.57 1.13)))");
  w.WriteLnText("(setq SC (list (GetNewScaleForRect 10 10 100 100) (RoundToInt 2.5) (RoundToInt -2.5)))");
  w.WriteLnText("(MakeLay \"Lim\" 3 0.57 T T nil)");
  w.WriteLnText("(setq LstPl nil)(AddPolyEntToLst nil)");
  w.AddFunctionsFor({"DesText", "DrawBoxText"}, a);
  w.WriteLnText("(setq TX (DesText \"Lim\" \"Standard\" 0 0 (list 10.0 10.0) 2.5 0.0 1.0 \"Nr 12\"))");
  w.WriteLnText("(setq FR (DrawBoxText TX 0.5 0.25 nil))");
  w.DoneParamLisp();
  LspclibRun r;
  r.Run(w);
  const QString ez = r.SaveAndRead("out.dxf",
                                   "print('LAYER', d.layers.get('Lim').dxf.lineweight)\n"
                                   "for e in d.modelspace():\n"
                                   "    if e.dxftype() == 'LWPOLYLINE' and e.has_xdata('PLOVIT'):\n"
                                   "        print('FRAME', e.dxf.layer, e.closed, len(e), e.get_xdata('PLOVIT')[0].value)\n");
  if (ez != "-") { EXPECT_EQ(ez, "LAYER 60\nFRAME Lim True 4 2"); }
  const QString dxf = r.dir.filePath("out.dxf");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QString raw;
  cadsimtest::Ogr(dxf, &raw);
  EXPECT_TRUE(raw.contains("Nr 12")) << raw.toStdString();
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  // 0.57 mm and 1.13 mm take their nearest weights (the product W x 100 is
  // truncated only after rounding off its binary noise).
  EXPECT_EQ(r.sim.Eval("LW"), "(20 20 25 15 -1 211 60 120)");
  EXPECT_EQ(r.sim.Eval("SC"), "(200.0 3 -3)");
  EXPECT_EQ(r.sim.Eval("(cdr (assoc 370 (entget (tblobjname \"LAYER\" \"Lim\"))))"), "60");
  EXPECT_NE(r.sim.Eval("VerCad"), "nil");
}

// A need left out: the checker names it and the CAD stops at the call.
TEST(LspContainerLib, MissingNeedStopsTheScript) {
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddFunctionRoundToInt();  // RoundReal and FixReal left out
  w.WriteLnText("(setq R (RoundToInt 2.4))");
  w.WriteLnText("(setq After T)");
  w.DoneParamLisp();
  LspclibRun r;
  r.Run(w);
  EXPECT_TRUE(r.checker.contains("RoundReal", Qt::CaseInsensitive)) << r.checker.toStdString();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.sim.s.commandOutput.contains("ROUNDREAL", Qt::CaseInsensitive)) << r.sim.s.commandOutput.toStdString();
  EXPECT_EQ(r.sim.Eval("After"), "nil");
}

namespace {

// A drawing script: its old anonymous block and point block go first, then
// they are made again. The definitions are written defs times.
void LspclibRedrawScript(TLspContainer& w, int defs) {
  w.InitParamLisp("Plovit");
  w.AddSetPiValues();
  for (int i = 0; i < defs; ++i)
    w.AddFunctionsFor({"DelBlkXdata", "MakeAnonimBlkExData", "IBK_1", "DelBlockNameInWin"}, TLspLibArgs());
  w.WriteLnText(
      "(if (null (tblsearch \"BLOCK\" \"PCT\"))(progn (entmake '((0 . \"BLOCK\")(2 . \"PCT\")(10 0.0 0.0 0.0)(70 . 2)))"
      "(entmake '((0 . \"ATTDEF\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 1.0)(1 . \"\")(3 . \"NR\")(2 . \"NR\")(70 . 0)))"
      "(entmake '((0 . \"ENDBLK\")))))");
  w.AddZoomWin(-10, -10, 200, 200);  // window selections see what is on screen
  w.WriteLnText("(DelBlkXdata 9)");
  w.WriteLnText(
      "(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(8 . \"0\")(100 . \"AcDbPolyline\")(90 . 2)(70 . 0)"
      "(10 0.0 0.0)(10 5.0 5.0)))");
  w.WriteLnText("(setq AB (MakeAnonimBlkExData (ssadd (entlast) (ssadd)) (list 0.0 0.0) 1.0 9))");
  w.WriteLnText("(DelBlockNameInWin \"PCT\" (list 90.0 90.0) (list 110.0 110.0))");
  w.WriteLnText("(IBK_1 \"PCT\" 100.0 100.0 1.0 \"NR\" \"7\" nil \"0\" 0.0)");
  w.DoneParamLisp();
}

}  // namespace

// Run twice in one drawing, the script leaves one anonymous block reference
// and one point block; written with every definition twice it gives the
// same drawing.
TEST(LspContainerLib, TwiceLeavesOne) {
  QString dumps[2];
  for (int defs = 1; defs <= 2; ++defs) {
    TLspContainer w;
    LspclibRedrawScript(w, defs);
    LspclibRun r;
    r.Run(w);
    EXPECT_EQ(r.checker, "");
    EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
    EXPECT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    const QString dump = r.sim.s.Dump();
    EXPECT_EQ(lsptestkit::TopInserts(dump, "*U"), 1) << dump.toStdString();
    EXPECT_EQ(lsptestkit::TopInserts(dump, "PCT\""), 1) << dump.toStdString();
    EXPECT_EQ(r.sim.Eval("(cdr (assoc 1070 (cdadr (assoc -3 (entget AB '(\"PLOVIT\"))))))"), "9");
    dumps[defs - 1] = dump;
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

// The answer file cannot be written (its folder is missing; its name holds a
// double quote and ends in a backslash): no "DONE" reaches the editor's
// window, the message names the file, the script still ends well.
TEST(LspContainerLib, UnwritableAnswerSendsNoDone) {
  QTemporaryDir dir;
  const QString answer = dir.filePath("missing/ans\"wer\\");
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddFunctionFinalizeSaveImob(4242, answer);
  w.WriteLnText("(setq npa 1 nptm 0 npti 0 nsm 0 nsd 0 ncm 0 ncd 0 npm 0 npd 1 UseZoom nil)");
  w.WriteLnText("(setq LstPolyOut '((\"3F\" \"\" \"7\" nil nil nil)))");
  w.WriteLnText("(FinalizeSaveImob T)");
  w.DoneParamLisp();
  LspclibRun r;
  int sent = 0;
  r.sim.s.sendText = [&](quint64, const QString&, int) { ++sent; };
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(r.sim.Log().contains("qqsm")) << r.sim.Log().toStdString();
  EXPECT_TRUE(r.sim.s.commandOutput.contains(answer)) << r.sim.s.commandOutput.toStdString();
  EXPECT_TRUE(r.sim.Log().contains("qqbf 4242")) << r.sim.Log().toStdString();
}

// Values holding a double quote and ending in a backslash: the key and the
// application name go into the texts escaped, the script passes the checker
// and runs, and the data stand under exactly those names.
TEST(LspContainerLib, OddNamesStayNames) {
  const QString key = "k\"ey\\", app = "ap\"p\\";
  TLspContainer w;
  w.InitParamLisp("Plovit");
  TLspLibArgs a;
  a.key = key;
  a.regAppName = app;
  w.AddFunctionsFor({"GetLstImobData_ParcIDLData", "DelEntLdata", "SetIDXDataUsed"}, a);
  const QString k = "\"" + LispEscape(key) + "\"", ap = "\"" + LispEscape(app.toUpper()) + "\"";
  w.WriteLnText("(regapp " + ap + ")");
  w.WriteLnText("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))(setq E (entlast))");
  w.WriteLnText("(vlax-ldata-put E " + k + " '(\"d1\"))");
  w.WriteLnText("(setq D1 (GetLstImobData_ParcIDLData E (entget E)))");
  w.WriteLnText("(DelEntLdata E (entget E))");
  w.DoneParamLisp();
  LspclibRun r;
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_EQ(r.sim.Eval("D1"), "(\"d1\")");
  EXPECT_EQ(r.sim.Eval("(vlax-ldata-get E " + k + ")"), "nil");
  // The CAD registers no application name with a quote or backslash; the
  // extended data the routine builds still name it exactly.
  EXPECT_EQ(r.sim.Eval("(= (car (cadr (assoc -3 (SetIDXDataUsed (entget E) 4)))) " + ap + ")"), "T");
}

// The plot queries against the scenario's devices, the free label place in
// an empty drawing, the polyline list under the caller's name and IBK_1 as
// the insertion of an unsupported attribute count.
TEST(LspContainerLib, QueriesAndListsInTheCad) {
  plovit::cadsim::Scenario sc;
  sc.devices = {{"DWG To PDF.pc3", {"ISO A4 (210.00 x 297.00 MM)"}}};
  sc.styleTables = {"monochrome.ctb"};
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddSetPiValues();
  TLspLibArgs a;
  a.varLstName = "LstPl";
  w.AddFunctionsFor({"PrinterExists", "PaperSizeExists", "PlotStyleTableExists", "FindFreePosCirc", "AddPolyEntToLst"},
                    a);
  w.AddFunctionInsertBlkWithAtrib(4);
  w.WriteLnText(
      "(setq P (list (PrinterExists \"dwg to pdf.pc3\") (PrinterExists \"None.pc3\") "
      "(PaperSizeExists \"DWG To PDF.pc3\" \"iso a4 (210.00 x 297.00 mm)\") (PlotStyleTableExists \"MONOCHROME.CTB\") "
      "(PlotStyleTableExists \"x.ctb\")))");
  w.WriteLnText("(setq F (FindFreePosCirc (list 10.0 10.0) 1.0 5.0))");
  w.WriteLnText(
      "(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(8 . \"0\")(100 . \"AcDbPolyline\")(90 . 2)(70 . 0)"
      "(10 0.0 0.0)(10 5.0 5.0)))(setq HP (cdr (assoc 5 (entget (entlast)))))");
  w.WriteLnText("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))(setq HL (cdr (assoc 5 (entget (entlast)))))");
  w.WriteLnText("(setq LstPl nil)(AddPolyEntToLst (list HP HL \"FFFF\"))");
  w.DoneParamLisp();
  LspclibRun r(&sc, true);
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_EQ(r.sim.Eval("P"), "(T nil T T nil)");
  EXPECT_EQ(r.sim.Eval("F"), "(10.0 10.0)");
  EXPECT_EQ(r.sim.Eval("(equal LstPl (list HP))"), "T") << r.sim.Eval("LstPl").toStdString();
  EXPECT_EQ(r.sim.Eval("(type IBK_1)"), "USUBR");
}

// Block, layer, tag and file names holding a double quote, a line feed, a
// would-be statement and a final backslash: the script passes the checker and
// runs, nothing hidden in a name is run, the point block and its tags arrive
// under exactly those names, the CAD refuses the layer naming it exactly (no
// layer may hold such characters; a second definition on layer "0" then
// inserts), and the answer file is written under its own name.
TEST(LspContainerLib, OddBlockLayerTagAndFileNames) {
  const QString hidden = "\n(setq Pwned T)\n";
  const QString lay = "L\"a" + hidden + "y\\", blk = "B\"L" + hidden + "K\\";
  const QString t1 = "N\"R" + hidden + "\\", t2 = "C\"O\nTA\\", t3 = "C\"OD\\";
  QTemporaryDir files;
  const QString answer = files.filePath("an\"s" + hidden + "wer\\");
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddSetPiValues();
  w.AddFunctionGetValEnt();
  w.AddFunctionGetEntName();
  w.AddFunctionEntNameIs();
  w.AddFunctionEntIsPct2(blk.toUpper());  // compared with the capitals of the name
  w.AddFunctionFinalizeSaveImob(4242, answer);
  const QString b = LispString(blk);
  w.WriteLnText("(entmake (list '(0 . \"BLOCK\")(cons 2 " + b + ")'(10 0.0 0.0 0.0)'(70 . 2)))");
  for (const QString& t : {t1, t2, t3})
    w.WriteLnText("(entmake (list '(0 . \"ATTDEF\")'(8 . \"0\")'(10 0.0 0.0 0.0)'(40 . 1.0)'(1 . \"\")(cons 3 " +
                  LispString(t) + ")(cons 2 " + LispString(t) + ")'(70 . 0)))");
  w.WriteLnText("(entmake '((0 . \"ENDBLK\")))");
  w.AddFunctionInsBlkPnt2(lay, blk, t1, t2, t3);
  w.WriteLnText("(setq E0 (entlast))(InsBlkPnt2 (list 1.0 2.0) \"7\")(setq Refused (equal E0 (entlast)))");
  w.AddFunctionInsBlkPnt2("0", blk, t1, t2, t3);
  w.WriteLnText("(InsBlkPnt2 (list 1.0 2.0) \"7\")(setq E (entlast) G (entget E))");
  w.WriteLnText("(setq A1 (entget (entnext E)) A2 (entget (entnext (cdr (assoc -1 A1)))))");
  w.WriteLnText("(setq A3 (entget (entnext (cdr (assoc -1 A2)))))");
  w.WriteLnText("(setq IsPct (EntIsPct2 G))");
  w.WriteLnText("(setq npa 1 nptm 0 npti 0 nsm 0 nsd 0 ncm 0 ncd 0 npm 0 npd 1 UseZoom nil)");
  w.WriteLnText("(setq LstPolyOut '((\"3F\" \"\" \"7\" nil nil nil)))");
  w.WriteLnText("(FinalizeSaveImob T)");
  w.DoneParamLisp();
  LspclibRun r;
  QStringList sent;
  r.sim.s.sendText = [&](quint64, const QString& t, int) { sent << t; };
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_EQ(r.sim.Eval("Pwned"), "nil");
  EXPECT_EQ(r.sim.Eval("Refused"), "T");
  EXPECT_TRUE(r.sim.Log().contains("invalid layer name \"" + lay + "\"")) << r.sim.Log().toStdString();
  EXPECT_EQ(r.sim.Eval("(cdr (assoc 2 G))"), b);
  EXPECT_EQ(r.sim.Eval("(cdr (assoc 8 G))"), "\"0\"");
  EXPECT_EQ(r.sim.Eval("(list (cdr (assoc 2 A1)) (cdr (assoc 1 A1)) (cdr (assoc 2 A2)) (cdr (assoc 2 A3)))"),
            "(" + LispString(t1) + " \"7\" " + LispString(t2) + " " + LispString(t3) + ")");
  EXPECT_EQ(r.sim.Eval("IsPct"), "T");
  EXPECT_TRUE(QFileInfo::exists(answer)) << QDir(files.path()).entryList(QDir::Files).join("|").toStdString();
  EXPECT_EQ(QDir(files.path()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(sent, QStringList{"DONE"});
}

// The table drawer from the writer's script: its closed set defined, a titled
// two-column table drawn, the saved drawing read back: the frame and cell
// lines as the table's size asks and every cell text in place.
TEST(LspContainerLib, TableDrawnFromTheWritersScript) {
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddSetPiValues();
  w.AddFunctionsFor({"DesTabelFromLst"}, TLspLibArgs());
  w.WriteLnText(
      "(setq RES (DesTabelFromLst '(0.0 0.0) 1.0 2.0 nil nil nil 0.0 0.5 1.0 1.0 0.5 0.35 0.1 0.2 nil nil nil "
      "'(20.0 30.0) nil nil nil nil '(5 5) nil nil nil 2 \"Inventar\" \"\" \"\" \"\" '(\"Nr\" \"Suprafata\") "
      "'((\"1\" \"120\") (\"2\" \"340\")) T))");
  w.DoneParamLisp();
  LspclibRun r;
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  ASSERT_TRUE(r.ok) << r.sim.Log().toStdString();
  const QString ez = r.SaveAndRead("table.dxf",
                                   "xs, ys, lines, texts = [], [], 0, []\n"
                                   "for e in d.modelspace():\n"
                                   "    t = e.dxftype()\n"
                                   "    if t == 'LWPOLYLINE':\n"
                                   "        p = [v[:2] for v in e.get_points()]\n"
                                   "        xs += [v[0] for v in p]; ys += [v[1] for v in p]\n"
                                   "        lines += 1\n"
                                   "    elif t == 'TEXT': texts.append(e.dxf.text)\n"
                                   "    elif t == 'MTEXT': texts.append(e.plain_text())\n"
                                   "print('X %.1f %.1f' % (min(xs), max(xs)))\n"
                                   "print('H %.1f' % (max(ys) - min(ys)))\n"
                                   "print('LINES', lines > 3)\n"
                                   "print('TEXTS', ' '.join(sorted(texts)))\n");
  // rows of 2 + 2 x 0.5 = 3: title, header and two data rows
  if (ez != "-") { EXPECT_EQ(ez, "X 0.0 50.0\nH 12.0\nLINES True\nTEXTS 1 120 2 340 Inventar Nr Suprafata"); }
  const QString dxf = r.dir.filePath("table.dxf");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QString raw;
  cadsimtest::Ogr(dxf, &raw);
  for (const char* t : {"Inventar", "Suprafata", "Nr", "120", "340"}) EXPECT_TRUE(raw.contains(t)) << t;
}

// The product and version texts as the CAD's settings name them: the kind
// from PRODUCT, the version number from the kind's own version variable.
TEST(LspContainerLib, ProductAndVersionPerTheCad) {
  const struct {
    const char *product, *version, *want;
  } cases[] = {
      {"cadsim", "24.0", "0 240000"},
      {"BricsCAD V23", "23.2.06", "1 230206"},
      {"ZWCAD 2020", "2020.01.07_x64", "2 20200107"},
      {"GstarCAD 2023", "R23.1", "3 230100"},
  };
  for (const auto& c : cases) {
    TLspContainer w;
    w.InitParamLisp("Plovit");
    w.AddFunctionsFor({"LspSetProdCad", "LspSetVerCad"}, TLspLibArgs());
    w.WriteLnText("(princ (strcat \"\\nCAD \" (itoa ProdCad) \" \" (itoa VerCad)))");
    w.DoneParamLisp();
    plovit::cadsim::SessionOptions o;
    o.product = c.product;
    o.version = c.version;
    LspclibRun r(o);
    r.Run(w);
    EXPECT_EQ(r.checker, "") << c.product;
    EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
    EXPECT_TRUE(r.sim.s.commandOutput.contains(QString("CAD ") + c.want))
        << c.product << "\n" << r.sim.s.commandOutput.toStdString();
  }
}
