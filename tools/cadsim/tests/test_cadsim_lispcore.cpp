// The core of the LISP library run in the simulated CAD: numbers and
// strings, the CAD kind and version, entity access, layers with and without
// the automation functions, highlighting and polyline inspection; and every
// function defined in a fresh drawing after what it calls.
#include "LispLibKit.h"

using namespace plovit;
using cadsimtest::Sim;
using lisplibtest::Prepare;

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

// Every function and text of the library loads after what it calls and
// needs, alone in a fresh drawing.
TEST(LispLib, EveryFunctionLoadsAfterItsDependencies) {
  for (const TLspLibFunction& f : LspLibFunctions()) {
    Sim sim;
    if (f.isText && f.name == QLatin1String("LspVlLoadCom")) continue;  // needs the automation functions, below
    Prepare(sim, {f.name});
    EXPECT_EQ(sim.s.Errors(), 0) << f.name.toStdString() << "\n" << sim.Log().toStdString();
  }
  Sim ax(lisplibtest::Options(true));
  Prepare(ax, LspLibGroup("CheckPlot"));
  for (const char* g : {"DesTabelFromLst", "FindFreePosCirc", "CheckPlot"}) {
    const QString text = LspLibGroupText(g, LspLibArgMap(lisplibtest::Args()));
    EXPECT_EQ(text.count("\r\n"), LspLibGroup(g).size() - 1) << g;
    EXPECT_TRUE(ax.Run(text)) << g << ax.Log().toStdString();
  }
}

// A function whose callee was left out stops the run with the undefined
// function error.
TEST(LispLib, LeavingOutADependencyFails) {
  struct Case {
    const char* fn;
    const char* leftOut;
    const char* call;
  } cases[] = {
      {"RoundToInt", "RoundReal", "(RoundToInt 2.5)"},
      {"VerNumToInt", "DespSir", "(VerNumToInt \"24.1\" nil)"},
      {"MakeLay", "GetValidW", "(MakeLay \"L1\" 1 0.25 T T nil)"},
      {"GetNrVxPoly2D", "GetNrWord", "(GetNrVxPoly2D '((0 . \"LWPOLYLINE\") (90 . 3)))"},
  };
  for (const auto& c : cases) {
    Sim sim;
    QStringList emitted = {c.leftOut};
    const QString lines = LspLibLines({c.fn}, {}, &emitted).join('\n');
    ASSERT_TRUE(sim.Run("(setq CurrTabSpace \"Model\" ProdCad 0)\n" + lines)) << sim.Log().toStdString();
    EXPECT_FALSE(sim.Run(c.call)) << c.fn;
    EXPECT_TRUE(sim.Log().contains("no function definition: " + QString(c.leftOut).toUpper())) << sim.Log().toStdString();
  }
}

TEST(LispLib, NumbersStringsAndVersions) {
  Sim sim;
  Prepare(sim, {"RoundToInt", "DespSir", "VerNumToInt", "GetNrWord", "GetValidW", "TestFlagPoly", "GetPtMed", "SetPt2D"});
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"(RoundReal 2.5)", "3.0"},           {"(RoundReal -2.5)", "-3.0"},         {"(RoundReal 2.4999)", "2.0"},
      {"(RoundReal 0)", "0.0"},             {"(FixReal 2.9999999999995)", "3.0"}, {"(RoundToInt -7.6)", "-8"},
      {"(DespSir \"1..2\" \".\")", "(\"1\" \"\" \"2\")"}, {"(DespSir \"\" \".\")", "nil"}, {"(DespSir \"a\" nil)", "nil"},
      {"(GetNrWord -1)", "65535"},          {"(GetNrWord 12)", "12"},
      {"(GetValidW 0.14)", "15"},           {"(GetValidW 0.33)", "35"},           {"(GetValidW 2.5)", "211"},
      {"(GetValidW -1)", "-1"},             {"(GetValidW 0.27)", "25"},           {"(GetValidW 0.0)", "0"},
      {"(TestFlagPoly 12)", "3"},           {"(TestFlagPoly 20)", "7"},           {"(TestFlagPoly 9)", "4"},
      {"(TestFlagPoly 1)", "0"},            {"(TestFlagPoly 2)", "1"},            {"(TestFlagPoly 64)", "6"},
      {"(TestFlagPoly 128)", "0"},          {"(TestFlagPoly 16)", "5"},
      {"(GetPtMed '(0.0 0.0 5.0) '(2.0 4.0))", "(1.0 2.0)"}, {"(SetPt2D '(1.0 2.0 3.0))", "(1.0 2.0)"},
      {"(progn (setq ProdCad 0) (VerNumToInt \"25.0s (ZER Evad)\" nil))", "250000"},
      {"(progn (setq ProdCad 2) (VerNumToInt \"2024.1_x64\" nil))", "20240100"},
      {"(progn (setq ProdCad 2) (VerNumToInt \"2020.01.07_Win32\" nil))", "20200107"},
      {"(progn (setq ProdCad 2) (VerNumToInt \"ZW_2020.01.06\" nil))", "20200106"},
      {"(progn (setq ProdCad 3) (VerNumToInt \"R24.0\" nil))", "240000"},
      {"(progn (setq ProdCad 1) (VerNumToInt nil \"23.2.06\"))", "230206"},
      {"(VerNumToInt nil \"\")", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr;
}

// ProdCad and VerCad for each CAD kind and version the simulated CAD shows.
TEST(LispLib, CadKindAndVersion) {
  struct Case {
    const char* product;
    const char* version;
    const char* prodCad;
    const char* verCad;
  } cases[] = {
      {"AutoCAD", "24.2s (LMS Tech)", "0", "240200"},
      {"BricsCAD", "23.2.06", "1", "230206"},
      {"ZWCAD", "2024.01.05_x64", "2", "20240105"},
      {"GstarCAD", "R23.1", "3", "230100"},
      {"cadsim", "", "0", "0"},
  };
  for (const auto& c : cases) {
    Sim sim(lisplibtest::Options(false, c.product, c.version));
    ASSERT_TRUE(sim.Run(LspLibLines({"LspSetProdCad", "LspSetVerCad"}).join('\n'))) << sim.Log().toStdString();
    EXPECT_EQ(sim.Eval("ProdCad"), c.prodCad) << c.product;
    EXPECT_EQ(sim.Eval("VerCad"), c.verCad) << c.product;
  }
}

TEST(LispLib, EntityAccess) {
  Sim sim;
  Prepare(sim, {"HandEnt2", "GetHndEnt", "GetCulEnt", "GetNmLay", "EntNameIs", "GetPntFromEnt2", "EntGet3", "EntModLst",
                "DelEntLstEnt", "ssaddset", "DrawLstPoly2D", "GetNrVxPoly2D", "TestTextPoly", "AddPolyEntToLst", "MarcEntPoly",
                "DeMarcEntPoly", "DeMarcLstPct", "EntMake2"});
  ASSERT_TRUE(sim.Run(R"((setq L1 (EntMake2 '((0 . "LINE") (8 . "A") (62 . 0) (10 0.0 0.0 0.0) (11 5.0 0.0 0.0))))
    (setq L2 (EntMake2 '((0 . "LINE") (8 . "A") (420 . 65280) (62 . 3) (10 0.0 1.0 0.0) (11 5.0 1.0 0.0))))
    (setvar "CTAB" "Layout1")
    (setq L3 (EntMake2 '((0 . "LINE") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))))
    (setvar "CTAB" "Model")
    (setq P1 (DrawLstPoly2D '((0 0.0 0.0 0.0 0.0) (0 10.0 0.0 0.0 0.5) (0 10.0 10.0 0.0 0.0)) "PARC" 5 0.0 1 "" 0.0))
    (setq P2 (DrawLstPoly2D '((0 0.0 0.0 0.0 0.0)) "PARC" 256 0.0 0 "" 0.0))
    (setq P3 (DrawLstPoly2D '((0 0.0 0.0 0.0 0.0)) "PARC" nil 0.0 0 "" 0.0))
    (setq LstAllEnt nil))"))
      << sim.Log().toStdString();
  const QString h1 = sim.Eval("(GetHndEnt L1)"), h3 = sim.Eval("(GetHndEnt L3)"), hp = sim.Eval("(GetHndEnt P1)");
  struct Case {
    QString expr, value;
  } cases[] = {
      {"(equal (HandEnt2 " + h1 + ") L1)", "T"},
      {"(HandEnt2 " + h3 + ")", "nil"},  // another layout
      {"(HandEnt2 \"FFFFF\")", "nil"},
      {"(HandEnt2 12)", "nil"},
      {"(HandEnt2 \"\")", "nil"},
      {"(GetHndEnt nil)", "\"\""},
      {"(GetCulEnt (entget L1) 7 T)", "7"},  // BYBLOCK
      {"(GetCulEnt (entget L2) 7 T)", "-65280"},
      {"(GetCulEnt (entget L2) 7 nil)", "3"},
      {"(GetCulEnt (entget L3) 7 nil)", "256"},
      {"(GetCulEnt nil 9 nil)", "9"},
      {"(GetNmLay nil)", "\"0\""},
      {"(GetNmLay (entget L1))", "\"A\""},
      {"(EntNameIs (entget L1) \"LINE\")", "T"},
      {"(GetPntFromEnt2 11 (entget L1))", "(5.0 0.0 0.0)"},
      {"(EntGet3 nil \"PLOVIT\")", "nil"},
      {"(GetNrVxPoly2D (entget P1))", "3"},
      {"(list (cdr (assoc 62 (entget P1))) (cdr (assoc 70 (entget P1))) (cdr (assoc 8 (entget P1))))", "(5 1 \"PARC\")"},
      {"(cdr (assoc 62 (entget P2)))", "nil"},  // 256 writes no colour
      {"P3", "nil"},                           // no colour given: nothing drawn
      {"(TestTextPoly \"POLYLINE\")", "T"},
      {"(TestTextPoly \"LINE\")", "nil"},
      {"(progn (AddPolyEntToLst (list " + h1 + " " + hp + " \"FFFF\")) LstAllEnt)", "(" + hp + ")"},
      {"(sslength (ssaddset (ssadd L1) (ssadd L2)))", "2"},
      {"(MarcEntPoly (entget P1) 1 1)", "nil"},
      {"(DeMarcEntPoly)", "nil"},
      {"(MarcLstPct '((0.0 0.0)) 1 0)", "nil"},  // one point: nothing to draw
      {"(MarcLstPct '((0.0 0.0) (1.0 0.0) (1.0 1.0)) 1 1)", "nil"},
      {"(DeMarcLstPct)", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr.toStdString();
  // the bulges of the vertex elements, and a POLYLINE's vertices counted
  EXPECT_EQ(sim.Eval("(progn (setq r nil) (foreach g (entget P1) (if (= (car g) 42) (setq r (cons (cdr g) r)))) (reverse r))"),
            "(0.0 0.5 0.0)");
  ASSERT_TRUE(sim.Run(R"((entmake '((0 . "POLYLINE") (66 . 1) (70 . 1) (10 0.0 0.0 0.0)))
    (foreach p '((0.0 0.0 0.0) (1.0 0.0 0.0) (1.0 1.0 0.0) (0.0 1.0 0.0)) (entmake (list '(0 . "VERTEX") (cons 10 p))))
    (entmake '((0 . "SEQEND"))) (setq P4 (entlast)))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(GetNrVxPoly2D (entget P4))"), "4");
  EXPECT_EQ(sim.Eval("(GetNrVxPoly2D (subst '(70 . 16) '(70 . 1) (entget P4)))"), "0");  // a mesh
  // EntModLst replaces and appends, keeping the extended data last
  ASSERT_TRUE(sim.Run("(EntModLst (append (entget L1) '((-3 (\"PLOVIT\" (1070 . 3))))) '((8 . \"B\") (62 . 4)))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 8 (entget L1))) (cdr (assoc 62 (entget L1))) (cdr (assoc -3 (entget L1 '(\"PLOVIT\")))))"),
            "(\"B\" 4 ((\"PLOVIT\" (1070 . 3))))");
  // DelEntLstEnt deletes the first element of each item that has one
  EXPECT_EQ(sim.Eval("(DelEntLstEnt (list (list L1 \"x\") (list nil \"y\") (list L2)))"), "nil");
  EXPECT_EQ(sim.Eval("(list (entget L1) (entget L2))"), "(nil nil)");
  // a second time the erased entities stay erased (entdel would bring them back)
  EXPECT_EQ(sim.Eval("(DelEntLstEnt (list (list L1 \"x\") (list L2)))"), "nil");
  EXPECT_EQ(sim.Eval("(list (entget L1) (entget L2))"), "(nil nil)");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

namespace {

// The layer record as (colour flags lineweight plottable).
QString LayerState(Sim& sim, const QString& name) {
  return sim.Eval("(progn (setq e (entget (tblobjname \"LAYER\" \"" + name +
                  "\"))) (list (cdr (assoc 62 e)) (cdr (assoc 70 e)) (cdr (assoc 370 e)) (cdr (assoc 290 e))))");
}

}  // namespace

// MakeLay, LayOn and SetLayLock on new and existing layers, with the
// automation functions and through the LAYER command.
TEST(LispLib, LayersWithAndWithoutActiveX) {
  for (bool activeX : {true, false}) {
    SCOPED_TRACE(activeX ? "ActiveX" : "commands");
    Sim sim(lisplibtest::Options(activeX));
    Prepare(sim, {"MakeLay", "LayOn", "SetLayLock", "SetLayTrueColor", "GetCulLay"});
    ASSERT_TRUE(sim.Run(R"((command "._LAYER" "_N" "OLD" "_C" 3 "OLD" "_F" "OLD" "_OFF" "OLD" "")
      (command "._LAYER" "_N" "CUR" "_S" "CUR" "")
      (MakeLay "NEW" 1 0.33 T nil T)
      (MakeLay "OLD" 5 -1 nil T nil)
      (MakeLay "CUR" nil 0.14 T T nil)
      (MakeLay "" 1 0.2 T T T))"))
        << sim.Log().toStdString();
    EXPECT_EQ(LayerState(sim, "NEW"), "(1 4 35 0)");  // locked, 0.35 mm, not plotted
    // an existing layer: thawed, off; its colour changes only through ActiveX
    // (a weight below 0 is the layer's default: -3 through ActiveX, -1 in the record)
    EXPECT_EQ(LayerState(sim, "OLD"), activeX ? "(-5 0 -3 1)" : "(-3 0 -1 1)");
    EXPECT_EQ(LayerState(sim, "CUR"), "(7 0 15 1)");  // nil colour: the layer's own
    EXPECT_EQ(sim.Eval("(GetCulLay \"OLD\" 9 nil)"), activeX ? "5" : "3");
    EXPECT_EQ(sim.Eval("(GetCulLay \"NONE\" 9 nil)"), "9");
    ASSERT_TRUE(sim.Run("(command \"._LAYER\" \"_F\" \"OLD\" \"\") (LayOn \"OLD\") (SetLayLock \"NEW\" nil) (SetLayLock \"OLD\" T)"
                        "(LayOn \"NONE\") (SetLayLock \"NONE\" T) (SetLayTrueColor \"NEW\" 10 20 30) (SetLayTrueColor \"NONE\" 1 2 3)"))
        << sim.Log().toStdString();
    // LayOn thaws through ActiveX only; the command turns it on
    EXPECT_EQ(LayerState(sim, "OLD"), activeX ? "(5 4 -3 1)" : "(3 5 -1 1)");
    EXPECT_EQ(LayerState(sim, "NEW"), "(1 0 35 0)");
    EXPECT_EQ(sim.Eval("(list (GetCulLay \"NEW\" 7 T) (GetCulLay \"NEW\" 7 nil))"), "(-660510 1)");
    EXPECT_EQ(sim.Eval("(tblsearch \"LAYER\" \"NONE\")"), "nil");
    EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  }
}

// Each text read by the simulated CAD's reader: one form, and every library
// function named in it is in its calls list (or names itself).
TEST(LispLib, CadsimReaderFindsOnlyListedCalls) {
  QSet<QString> names;
  for (const TLspLibFunction& f : LspLibFunctions()) names << f.name.toUpper();
  cadsim::Interp reader;
  int calls = 0;
  for (const TLspLibFunction& f : LspLibFunctions()) {
    QString text = f.text;
    ASSERT_TRUE(LspSubstitute(text, LspLibArgMap(lisplibtest::Args()))) << f.name.toStdString();
    const std::vector<cadsim::V> forms = reader.ReadAll(text, f.name);
    ASSERT_EQ(forms.size(), 1u) << f.name.toStdString();
    QSet<QString> used;
    std::function<void(const cadsim::V&)> walk = [&](const cadsim::V& v) {
      if (!v) return;
      if (v->t == cadsim::VT::Sym && names.contains(v->s) && v->s != f.name.toUpper()) used << v->s;
      if (v->t == cadsim::VT::Cons) {
        walk(v->car);
        walk(v->cdr);
      }
    };
    walk(forms[0]);
    calls += used.size();
    QSet<QString> listed;
    for (const QString& c : f.calls) listed << c.toUpper();
    EXPECT_TRUE(used.subtract(listed).isEmpty()) << f.name.toStdString() << " calls unlisted " << QStringList(used.values()).join(' ').toStdString();
  }
  EXPECT_GT(calls, 150);  // the reader saw the calls
}

// The simulated CAD's functions the library needs refuse what the CAD
// refuses.
TEST(LispLib, CadsimBuiltinsAreStrict) {
  Sim sim(lisplibtest::Options(true));
  ASSERT_TRUE(sim.Run("(command \"._LAYER\" \"_N\" \"L\" \"\") (setq O (vla-item (vla-get-layers (vla-get-activedocument (vlax-get-acad-object))) \"L\"))"));
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"(grdraw '(0.0 0.0) '(1.0 1.0) 1)", "nil"},
      {"(grdraw '(0.0 0.0) '(1.0 1.0) -7 1)", "nil"},
      {"(grdraw '(0.0 0.0) \"x\" 1)", "ERROR: bad argument type: point: \"x\""},
      {"(grdraw '(0.0 0.0) '(1.0 1.0) 300)", "ERROR: grdraw: bad colour 300"},
      {"(vla-put-lock O T)", "ERROR: bad argument type: :vlax-true or :vlax-false: T"},
      {"(vla-put-lineweight O 27)", "ERROR: Automation Error. Invalid lineweight 27"},
      {"(progn (vla-put-lineweight O 50) (vla-put-plottable O :vlax-false) (vla-put-layeron O :vlax-false) (vla-put-lock O :vlax-true)"
       " (mapcar '(lambda (c) (cdr (assoc c (entget (tblobjname \"LAYER\" \"L\"))))) '(370 290 62 70)))",
       "(50 0 -7 4)"},
      {"(progn (setvar \"CLAYER\" \"L\") (vla-put-freeze O :vlax-true))",
       "ERROR: Automation Error. Invalid layer: the current layer cannot be frozen"},
      {"(command \"._LAYER\" \"_C\" \"_T\" \"1,2\" \"L\" \"\")", "ERROR: LAYER: true colour \"1,2\" is not R,G,B"},
      {"(progn (command \"._LAYER\" \"_C\" \"_T\" \"255,0,1\" \"L\" \"\") (cdr (assoc 420 (entget (tblobjname \"LAYER\" \"L\")))))", "16711681"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr;
  // without the automation functions they do not exist
  Sim plain;
  EXPECT_EQ(plain.Eval("(list vlax-get-acad-object :vlax-true)"), "(nil nil)");
}
