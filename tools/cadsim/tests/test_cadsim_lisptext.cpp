// The LISP library's text fitting, survey points and free positions, and
// the plot functions with their builders, run in the simulated CAD.
#include "FctStr.h"
#include "LispLibKit.h"

#include "LispText.h"
#include "LspPlot.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace plovit;
using cadsimtest::Sim;
using lisplibtest::Prepare;

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

TEST(LispLibText, ScalesWidthFactorsAndAlignments) {
  Sim sim;
  Prepare(sim, {"GetNewScaleForRect", "GetFactWidthText", "GetLngTxt", "GetAlignMText", "GetLngTextBox"});
  struct Case {
    QString expr, value;
  } cases[] = {
      {"(GetNewScaleForRect 300 200 250 180)", "2000.0"},
      {"(GetNewScaleForRect 30000 1000 250 180)", "121000.0"},
      {"(GetNewScaleForRect 10 10 250 180)", "200.0"},
      {"(GetNewScaleForRect 30000 1000 0 180)", "6000.0"},  // a divisor not above 0 counts 1.0
      {"(GetLngTextBox nil 0.3)", "0.0"},
      {"(GetLngTxt \"\" 2.0 1.0 \"Standard\")", "0.0"},
      {"(GetFactWidthText \"ABC\" 2.0 \"Standard\" 1000.0)", "1.0"},
      {"(GetFactWidthText \"ABC\" 2.0 \"Standard\" 0)", "1.0"},
      // a text 120 long into 100
      {"(progn (setq L (GetLngTxt \"ABCDEFGHIJ\" 2.0 1.0 \"Standard\")) (GetFactWidthText \"ABCDEFGHIJ\" 2.0 \"Standard\" (/ (* L 100.0) 120.0)))",
       "0.83"},
      {"(equal (GetLngTxt \"ABCDEFGHIJ\" 2.0 0.5 \"Standard\") (* 0.5 L) 1e-9)", "T"},
      {"(mapcar 'GetAlignMText '(0 1 2 0 1 2 0 2 5) '(3 3 3 2 2 2 1 0 1))", "(1 2 3 4 5 6 7 9 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr.toStdString();
  // the width factor found fits the text into the length by the CAD's measure
  for (const char* txt : {"Parcela 12/3", "W", "Suprafata masurata 1234 mp"})
    for (double lng : {3.0, 10.0, 25.0}) {
      const QString f = sim.Eval(QString("(GetFactWidthText \"%1\" 2.5 \"Standard\" %2)").arg(txt).arg(lng));
      const double len = sim.Eval(QString("(GetLngTxt \"%1\" 2.5 %2 \"Standard\")").arg(txt, f)).toDouble();
      // the factor is rounded to hundredths: the length is off by at most
      // half a hundredth of it
      const double slack = lng * 0.005 / f.toDouble() + 1e-9;
      EXPECT_LE(len, lng + slack) << txt << " " << lng;
      if (f != "1.0") {
        EXPECT_GE(len, lng - slack) << txt << " " << lng;
      }
    }
}

// DesMText takes a plain text: its backslashes and braces stand literally in
// the MTEXT (no format code, no group), its CR LF become paragraphs, a
// character escape \U+ of the script file stays one; the contents read by
// ezdxf's MTEXT reader give the text back.
TEST(LispLibText, MultilineTextsTakeTheirTextLiterally) {
  Sim sim;
  Prepare(sim, {"DesMText"});
  ASSERT_TRUE(sim.Run(QString::fromUtf8("(setq M (DesMText \"\" \"Standard\" 1 nil '(0.0 0.0) 2.0 0.0 1.0 40.0 "
                                        "\"Pop\\\\escu {Ion} \\\\P; \\\"ș\\\"\\r\\nAna \\\\U+0103\"))")))
      << sim.Log().toStdString();
  const plovit::cadsim::V v = sim.s.lisp.EvalText("(cdr (assoc 1 (entget M)))", "expr");
  ASSERT_TRUE(v && v->t == plovit::cadsim::VT::Str);
  // (the character escape may reach the data list decoded)
  const QStringList ends = {"\\U+0103", QString::fromUtf8("ă")};
  const QString front = QString::fromUtf8("Pop\\\\escu \\{Ion\\} \\\\P; \"ș\"\\PAna ");
  EXPECT_TRUE(ends.contains(v->s.mid(front.size())) && v->s.startsWith(front)) << v->s.toStdString();
  // The simulated CAD measures two lines: the literal backslash and P is no
  // paragraph.
  EXPECT_EQ(sim.Eval("(equal (cdr (assoc 43 (entget M))) (+ 2.0 (/ 10.0 3.0)) 1e-9)"), "T")
      << sim.Eval("(cdr (assoc 43 (entget M)))").toStdString();
  if (!cadsimtest::HaveEzdxf()) {
    if (plovit::test::UnderCi()) FAIL() << "python3-ezdxf missing under CI";
    GTEST_SKIP() << "python3-ezdxf not installed";
  }
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {"-c",
                                    "import sys\n"
                                    "from ezdxf.tools.text import plain_mtext\n"
                                    "sys.stdout.buffer.write(plain_mtext(sys.argv[1]).encode('utf-8'))\n",
                                    v->s});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString plain = QString::fromUtf8(r.out), plainFront = QString::fromUtf8("Pop\\escu {Ion} \\P; \"ș\"\nAna ");
  EXPECT_TRUE(plain.startsWith(plainFront) && ends.contains(plain.mid(plainFront.size()))) << plain.toStdString();
}

TEST(LispLibText, TextsMultilineTextsAndHeights) {
  Sim sim;
  Prepare(sim, {"DesText", "DesMText", "GetBoxHeight", "FindEntTextAndReplace"});
  ASSERT_TRUE(sim.Run(R"((command "._LAYER" "_M" "CUR" "")
    (setq T1 (DesText "TX" "Standard" 1 2 '(10.0 20.0) 2.5 0.5 0.8 "Nr. \"12\""))
    (setq T0 (list (DesText "TX" "Standard" 0 0 '(0.0 0.0) 2.5 0.0 1.0 "") (DesText "TX" "Standard" 0 0 '(0.0 0.0) 0.0 0.0 1.0 "a")))
    (setq M1 (DesMText "" "Standard" 5 T '(1.0 2.0) 2.0 0.0 0.75 40.0 "unu\r\ndoi\rtrei"))
    (setq M2 (DesMText "MT" "Standard" 1 nil '(1.0 2.0 3.0) 2.0 0.0 1.0 40.0 "x"))
    (setq M0 (DesMText "MT" "Standard" 1 nil '(1.0 2.0) 2.0 0.0 1.0 0.0 "x")))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (c) (cdr (assoc c (entget T1)))) '(8 10 11 40 1 50 41 7 72 73))"),
            "(\"TX\" (10.0 20.0 0.0) (10.0 20.0 0.0) 2.5 \"Nr. \\\"12\\\"\" 0.5 0.8 \"Standard\" 1 2)");
  EXPECT_EQ(sim.Eval("T0"), "(nil nil)");
  EXPECT_EQ(sim.Eval("M0"), "nil");
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (c) (cdr (assoc c (entget M1)))) '(8 10 1 71 41))"),
            "(\"CUR\" (1.0 2.0 0.0) \"\\\\pxqj;\\\\W0.75;unu\\\\Pdoi\\rtrei\" 5 40.0)");
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget M2)))"), "\"x\"");
  // heights: a text wrapped in a narrow box needs more; the minimum holds;
  // the measuring text is gone
  const int before = sim.Eval("(sslength (ssget \"_X\"))").toInt();
  const double one = sim.Eval("(GetBoxHeight \"ab\" 2.0 1.0 \"Standard\" 100.0 0.0 1.0)").toDouble();
  const double many = sim.Eval("(GetBoxHeight \"ab cd ef gh ij kl\" 2.0 1.0 \"Standard\" 5.0 0.0 1.0)").toDouble();
  const double narrow = sim.Eval("(GetBoxHeight \"ab cd ef gh ij kl\" 2.0 0.5 \"Standard\" 5.0 0.0 1.0)").toDouble();
  EXPECT_GT(one, 2.0);
  EXPECT_GT(many, 2 * one);
  EXPECT_LT(narrow, many);  // a smaller width factor needs fewer lines
  EXPECT_EQ(sim.Eval("(GetBoxHeight \"ab\" 2.0 1.0 \"Standard\" 100.0 50.0 1.0)"), "50.0");
  EXPECT_EQ(sim.Eval("(GetBoxHeight \"\" 2.0 1.0 \"Standard\" 100.0 0.0 1.5)"), "3.5");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\"))").toInt(), before);
  // find and replace: letter case ignored, the last one drawn
  ASSERT_TRUE(sim.Run("(setq T2 (DesText \"TX\" \"Standard\" 0 0 '(0.0 0.0) 2.5 0.0 1.0 \"#NR#\"))"
                      "(setq T3 (DesText \"TX\" \"Standard\" 0 0 '(0.0 9.0) 2.5 0.0 1.0 \"#nr#\"))"
                      "(FindEntTextAndReplace \"#Nr#\" \"1234\") (FindEntTextAndReplace \"none\" \"x\")"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 1 (entget T2))) (cdr (assoc 1 (entget T3))))"), "(\"#NR#\" \"1234\")");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

// A placeholder whose name holds a letter the script writes as "\U+XXXX"
// matches the drawing's text, which the simulated CAD holds as characters;
// an escape that is not one (not four hex digits) is compared as written.
TEST(LispLibText, PlaceholdersWithEscapedLetters) {
  Sim sim;
  Prepare(sim, {"DesText", "FindEntTextAndReplace"});
  ASSERT_TRUE(sim.Run("(setq A (DesText \"TX\" \"Standard\" 0 0 '(0.0 0.0) 2.5 0.0 1.0 \"#JUDE\\\\U+021A#\"))"
                      "(setq B (DesText \"TX\" \"Standard\" 0 0 '(0.0 5.0) 2.5 0.0 1.0 \"#\\\\U+00G1#\"))"
                      "(setq C (DesText \"TX\" \"Standard\" 0 0 '(0.0 9.0) 2.5 0.0 1.0 \"#\\\\U+1#\"))"))
      << sim.Log().toStdString();
  const struct {
    const char* id;
    const char* ent;
    const char* expected;
  } cases[] = {
      {"#jude\\\\u+021b#", "A", "\"Cluj\""},      // lower-case escape of the lower-case letter
      {"#\\\\U+00G1#", "B", "\"x\""},             // not hex: compared as written
      {"#\\\\U+1#", "C", "\"y\""},                 // too short
  };
  const char* with[] = {"Cluj", "x", "y"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(sim.Run(QString("(FindEntTextAndReplace \"%1\" \"%2\")").arg(cases[i].id, with[i])))
        << sim.Log().toStdString();
    EXPECT_EQ(sim.Eval(QString("(cdr (assoc 1 (entget %1)))").arg(cases[i].ent)), cases[i].expected) << cases[i].id;
  }
  EXPECT_EQ(sim.Eval("(FindEntText \"#none\\\\U+0219#\")"), "nil");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

TEST(LispLibText, FramesAroundTexts) {
  Sim sim;  // mmpl 2
  Prepare(sim, {"DrawBoxText", "GetBoxText", "DesText"});
  ASSERT_TRUE(sim.Run(R"((setq T1 (DesText "ET" "Standard" 0 0 '(10.0 20.0) 2.5 0.0 1.0 "123"))
    (entmod (append (entget T1) '((62 . 3))))
    (setq B (GetBoxText T1) F1 (DrawBoxText T1 1.0 0.25 nil) F2 (DrawBoxText T1 0.0 0.25 T))
    (setq R (DesText "ET" "Standard" 0 0 '(0.0 0.0) 2.5 (/ pi 6) 1.0 "45") F3 (DrawBoxText R 0.5 0.1 T)))"))
      << sim.Log().toStdString();
  auto vertices = [&](const char* f) {
    return sim.Eval(QString("(progn (setq r nil) (foreach g (entget %1) (if (member (car g) '(10 42)) (setq r (cons (cdr g) r)))) (reverse r))").arg(f));
  };
  const QString box = sim.Eval("B");
  ASSERT_NE(box, "nil");
  // plain frame: the box enlarged by 1 x mmpl on every side, closed, width 0.5
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (c) (cdr (assoc c (entget F1)))) '(8 62 70 43 90))"), "(\"ET\" 3 1 0.5 4)");
  const char* first = "(list (car (cdr (assoc 10 (entget %1)))) (cadr (cdr (assoc 10 (entget %1)))))";
  EXPECT_EQ(sim.Eval(QString("(equal %1 (mapcar '- (nth 0 B) '(2.0 2.0)) 1e-9)").arg(QString(first).arg("F1"))), "T")
      << vertices("F1").toStdString();
  // the upper right corner of the box: the text's own textbox corner
  EXPECT_EQ(sim.Eval("(progn (setq tb (cadr (textbox (entget T1)))) (equal (nth 2 B) (list (+ 10.0 (car tb)) (+ 20.0 (cadr tb))) 1e-9))"), "T");
  EXPECT_EQ(sim.Eval("(cdr (assoc -3 (entget F1 '(\"PLOVIT\"))))"), "((\"PLOVIT\" (1070 . 2)))");
  // rounded frame with sp 0: radius 0.35, straight sides on the text box
  EXPECT_EQ(sim.Eval("(cdr (assoc 90 (entget F2)))"), "8");
  const QString v2 = vertices("F2");
  EXPECT_EQ(sim.Eval("(progn (setq r nil) (foreach g (entget F2) (if (= (car g) 42) (setq r (cons (cdr g) r)))) (reverse r))"),
            QString("(0.0 b 0.0 b 0.0 b 0.0 b)").replace("b", sim.Eval("0.41421356237309")));
  EXPECT_EQ(sim.Eval(QString("(equal %1 (mapcar '+ (nth 0 B) '(0.35 0.0)) 1e-9)").arg(QString(first).arg("F2"))), "T") << v2.toStdString();
  // a turned text: every frame vertex lies 0.5 x 2 + ... off the box, turned with it
  EXPECT_EQ(sim.Eval("(cdr (assoc 90 (entget F3)))"), "8");
  EXPECT_EQ(sim.Eval("(equal (angle (cdr (assoc 10 (entget F3))) (cdr (assoc 10 (cdr (member (assoc 10 (entget F3)) (entget F3)))))) (/ pi 6) 1e-9)"),
            "T");
  EXPECT_EQ(sim.Eval("(GetBoxText (entlast))"), "nil");  // not a TEXT
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

namespace {

// The point block PCT with its three attribute definitions, and the label and
// marker lists of the point script.
const char* kPointSetup = R"((entmake '((0 . "BLOCK") (2 . "PCT") (10 0.0 0.0 0.0) (70 . 2)))
  (entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 0.5)))
  (entmake '((0 . "ENDBLK")))
  (setq nptm 0 npti 0))";

QString PointLists(double x, double y, const char* nr) {
  return QString("(setq egtxt '((0 . \"TEXT\") (8 . \"PCT_NR\") (10 %1 %2 0.0) (40 . 1.5) (1 . \"%3\"))"
                 " egplm '((0 . \"CIRCLE\") (8 . \"PCT_M\") (10 %4 %5 0.0) (40 . 0.3)))")
      .arg(x + 1).arg(y + 1).arg(nr).arg(x).arg(y);
}

}  // namespace

TEST(LispLibPoints, InsertOrUpdateSurveyPoints) {
  Sim sim;
  Prepare(sim, {"AddPctExData"});
  ASSERT_TRUE(sim.Run(kPointSetup)) << sim.Log().toStdString();
  // a first run: the drawing holds no point block yet
  ASSERT_TRUE(sim.Run(lisplibtest::Library({"InsPt", "GetPctExData"}) + PointLists(100, 100, "1") + "(InsPt \"1\" '(100.0 100.0))" +
                      PointLists(200, 100, "2") + "(InsPt \"2\" '(200.0 100.0))" + "(setq egtxt nil) (InsPt \"3\" '(300.0 100.0))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list nptm npti)"), "(0 2)");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"INSERT\"))))"), "2");
  const QString ins = "(ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0)";
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (c) (cdr (assoc c (entget " + ins + ")))) '(2 8 10))"), "(\"PCT\" \"PUNCTE\" (100.0 100.0 0.0))");
  EXPECT_EQ(sim.Eval("(progn (setq e (entnext " + ins + ") r nil) (while (= (cdr (assoc 0 (entget e))) \"ATTRIB\")"
                     "(setq r (cons (mapcar '(lambda (c) (cdr (assoc c (entget e)))) '(2 1 10 40 70 8)) r) e (entnext e))) (reverse r))"),
            "((\"NR\" \"1\" (101.4 100.0 0.0) 1.5 1 \"0\") (\"COTA\" \"0.0\" (101.4 97.5 0.0) 1.5 1 \"0\") (\"COD\" \"\" (101.4 95.0 0.0) 1.5 1 \"0\"))");
  // the block links its marker and label
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (e) (if e (cdr (assoc 0 (entget e))))) (GetPctExData " + ins + "))"),
            "(\"INSERT\" \"CIRCLE\" \"TEXT\" nil nil)");
  // a later run finds the block within EpsPtDbl and renumbers it and its label
  ASSERT_TRUE(sim.Run(lisplibtest::Library({"InsPt"}) + PointLists(100, 100, "1A") + "(InsPt \"1A\" '(100.03 100.0))" +
                      "(InsPt \"5\" '(100.2 100.0))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list nptm npti)"), "(1 3)");
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (entnext " + ins + "))))"), "\"1A\"");
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (nth 2 (GetPctExData " + ins + ")))))"), "\"1A\"");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"TEXT\"))))"), "3");
  // data of another layout are not a point's
  ASSERT_TRUE(sim.Run("(entmod (append (entget " + ins + ") '((-3 (\"PLOVIT\" (1070 . 9) (1005 . \"\") (1005 . \"\") (1005 . \"\") (1005 . \"\"))))))"));
  EXPECT_EQ(sim.Eval("(GetPctExData " + ins + ")"), "nil");
  EXPECT_EQ(sim.Eval("(AddPctExData " + ins + " '(1 2))"), "nil");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

// A point block named with letters above 127, which the 7-bit script writes
// as \U+XXXX escapes: a rerun finds the block drawn by the first run and
// renumbers it, so the drawing keeps one.
TEST(LispLibPoints, APointBlockNamedWithRomanianLettersIsFoundAgain) {
  for (const QString& name : {QString::fromUtf8("Bornă ș ț"), QString::fromUtf8("PCTĂ"), QStringLiteral("Pct")}) {
    Sim sim;
    plovit::TLspLibArgs a = lisplibtest::Args();
    a.denBlocPct = name.toUpper();  // looked up by its capitals
    a.denBlk = name;
    Prepare(sim, {"AddPctExData"}, a);
    const QString setup = QString::fromLatin1(kPointSetup).replace("(2 . \"PCT\")", "(2 . " + plovit::LispString(name) + ")");
    ASSERT_TRUE(sim.Run(plovit::EscapeNonAscii(setup))) << sim.Log().toStdString();
    for (const char* nr : {"1", "1A"}) {
      const QString run = lisplibtest::Library({"InsPt"}, a) + PointLists(100, 100, nr) + "(InsPt \"" + nr + "\" '(100.0 100.0))";
      ASSERT_TRUE(sim.Run(plovit::EscapeNonAscii(run))) << sim.Log().toStdString();
    }
    EXPECT_EQ(sim.Eval("(list nptm npti (sslength (ssget \"_X\" '((0 . \"INSERT\")))))"), "(1 1 1)") << name.toStdString();
    const QString ins = "(ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0)";
    EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (entnext " + ins + "))))"), "\"1A\"") << name.toStdString();
    EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  }
}

TEST(LispLibPoints, FreePositionsBesideACrowdedPoint) {
  Sim sim;
  Prepare(sim, {"FindFreePosCirc", "HasEntsInsideRect"});
  // an empty neighbourhood: pt itself, after zooming to 2.2 x (Dmax - radius)
  EXPECT_EQ(sim.Eval("(FindFreePosCirc '(50.0 50.0) 1.0 40.0)"), "(50.0 50.0)");
  EXPECT_EQ(sim.Eval("(getvar \"VIEWSIZE\")"), sim.Eval("(* 2.2 9.0)"));  // 39 - 15 x 2
  // a radius of 0 returns pt at once
  EXPECT_EQ(sim.Eval("(FindFreePosCirc '(50.0 50.0) 0.0 40.0)"), "(50.0 50.0)");
  // a crowded point: texts and lines around (0 0) out to radius 3
  ASSERT_TRUE(sim.Run(R"((foreach a '(0.0 0.7 1.4 2.1 2.8 3.5 4.2 4.9 5.6)
      (entmake (list '(0 . "LINE") '(10 0.0 0.0 0.0) (cons 11 (polar '(0.0 0.0 0.0) a 3.0)))))
    (entmake '((0 . "TEXT") (10 -1.0 -0.5 0.0) (40 . 1.0) (1 . "17"))))" +
                      LspZoomWindowPts(-100, -100, 100, 100)))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(HasEntsInsideRect '(0.0 0.0) 1.0 1.0 1.0 1.0)"), "T");
  EXPECT_EQ(sim.Eval("(HasEntsInsideRect '(20.0 0.0) 1.0 1.0 1.0 1.0)"), "nil");
  const QString pos = sim.Eval("(setq P (FindFreePosCirc '(0.0 0.0) 1.0 12.0))");
  EXPECT_NE(pos, "(0.0 0.0)");
  EXPECT_EQ(sim.Eval("(GetNrEntsInside P 1.1547)"), "0") << pos.toStdString();
  EXPECT_LE(sim.Eval("(distance P '(0.0 0.0))").toDouble(), 12.0);
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

namespace {

struct PlotSim {
  cadsim::Scenario sc;
  std::unique_ptr<Sim> sim;
  PlotSim() {
    QString why;
    const QString text = "device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)|ISO A3 (297.00 x 420.00 MM)\n"
                         "device Microsoft Print to PDF|A4\nstyletable monochrome.ctb\n";
    EXPECT_TRUE(sc.Parse(text, &why)) << why.toStdString();
    sim = std::make_unique<Sim>(lisplibtest::Options(true), &sc);
    sim->scenarioText = text;
    Prepare(*sim, {});
    EXPECT_TRUE(sim->Run(LspLibGroupText("CheckPlot"))) << sim->Log().toStdString();
  }
};

}  // namespace

TEST(LispLibPlot, ResourceListsAndTests) {
  PlotSim p;
  Sim& sim = *p.sim;
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"(GetPlotDeviceNamesList)", "(\"DWG To PDF.pc3\" \"Microsoft Print to PDF\")"},
      {"(PrinterExists \"dwg to pdf.PC3\")", "T"},
      {"(PrinterExists \"Plotter\")", "nil"},
      {"(PlotStyleTableExists \"MONOCHROME.ctb\")", "T"},
      {"(PlotStyleTableExists \"acad.ctb\")", "nil"},
      {"(PaperSizeExists \"DWG To PDF.pc3\" \"iso a3 (297.00 x 420.00 mm)\")", "T"},
      {"(GetActivePlotDevice)", "\"DWG To PDF.pc3\""},  // the device stays active
      {"(PaperSizeExists \"Microsoft Print to PDF\" \"A3\")", "nil"},
      {"(vla-get-name (GetLayout \"layout1\"))", "\"Layout1\""},
      {"(GetLayout \"Nowhere\")", "nil"},
      {"(progn (SetActivePlotDevice \"DWG To PDF.pc3\") (GetActivePlotDevice))", "\"DWG To PDF.pc3\""},
      {"(GetActivePlotStyleTable)", "\"\""},
      {"(getvar \"MEASUREMENT\")", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr;
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

TEST(LispLibPlot, PlotOnlyWhenDevicePaperAndStyleExist) {
  // The plots go to files named like another system's paths: here they are
  // plain names, made in a folder of the test's own.
  QTemporaryDir work;
  const QString was = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  const auto back = qScopeGuard([&] { QDir::setCurrent(was); });
  const QString a4 = "ISO A4 (210.00 x 297.00 MM)";
  struct Case {
    QString device, paper, style, alert, plot;
  } cases[] = {
      {"Plotter 9", a4, "monochrome.ctb", "alert: no \"device\"", ""},
      {"DWG To PDF.pc3", "B0", "monochrome.ctb", "alert: no paper", ""},
      {"DWG To PDF.pc3", a4, "none.ctb", "alert: no style", ""},
      {"DWG To PDF.pc3", a4, "monochrome.ctb", "",
       "plot device=\"DWG To PDF.pc3\" paper=\"" + a4 +
           "\" units=M orient=L area=W (0.0,297.0)-(210.0,0.0) scale=1=500 style=\"monochrome.ctb\" file=\"C:\\out\\\"p\".pdf\""},
      {"", "", "monochrome.ctb", "", "plot device=\"\" paper=\"\""},
      {"Microsoft Print to PDF", "A4", "", "", "plot device=\"Microsoft Print to PDF\" paper=\"A4\""},
  };
  for (const auto& c : cases) {
    PlotSim p;
    Sim& sim = *p.sim;
    const QString text = LspPlotLayout(c.device, c.paper, c.style, "_L", "C:\\out\\\"p\".pdf", 0, 297, 210, 297, 500,
                                       "no \"device\"", "no paper", "no style");
    ASSERT_TRUE(sim.Run(text)) << text.toStdString() << "\n" << sim.Log().toStdString();
    if (!c.alert.isEmpty()) EXPECT_TRUE(sim.log.contains(c.alert)) << sim.Log().toStdString();
    else EXPECT_FALSE(sim.Log().contains("alert:")) << sim.Log().toStdString();
    if (c.plot.isEmpty()) {
      EXPECT_TRUE(sim.s.plotLog.isEmpty()) << sim.s.plotLog.join("\n").toStdString();
    } else {
      ASSERT_EQ(sim.s.plotLog.size(), 1) << sim.Log().toStdString();
      EXPECT_TRUE(sim.s.plotLog[0].startsWith(c.plot)) << sim.s.plotLog[0].toStdString();
    }
  }
  // the text: the window corners in the general form, "_N" for the printer
  // that asks for its file
  const QString t = LspPlotLayout("Microsoft Print to PDF", "A4", "", "_P", "x.pdf", 0, 297, 210, 297, 1, "a", "b", "c");
  EXPECT_TRUE(t.contains("\"_W\" (list 0.0 297) (list 210 0.0) \"1=1\" \"_C\" \"_Y\" \"\" \"_Y\" \"\" \"_N\" \"_Y\" \"_Y\")\r\n))))"))
      << t.toStdString();
  EXPECT_EQ(t.count("\r\n"), 5);
  EXPECT_TRUE(LspPlotLayout("D", "P", "S", "_L", "f", 0, 0, 1, 1, 1, "", "", "", "(getvar \"EXTMIN\")", "P2")
                  .contains("\"_W\" (getvar \"EXTMIN\") P2 "));
  PlotSim p;
  ASSERT_TRUE(p.sim->Run(LspPlotPrevious("D:\\plans\\a\"b.pdf"))) << p.sim->Log().toStdString();
  ASSERT_EQ(p.sim->s.plotLog.size(), 1);
  EXPECT_EQ(p.sim->s.plotLog[0], "plot setup=\"PREVIOUS PLOT\" device=\"\" file=\"D:\\plans\\a\"b.pdf\"");
}

// A name as a wcmatch pattern (the ssget filters of block names) matches
// itself and no other name its wild cards would take in.
TEST(LispLibText, LiteralWcMatchPatterns) {
  Sim sim;
  const struct {
    const char *name, *other;
  } cases[] = {{"A*", "AX"},     {"B#1", "B21"}, {"C@", "CX"},    {"D.E", "D-E"},  {"F?", "FX"},
               {"~G", "H"},      {"H[12]", "H1"}, {"I,J", "J"},   {"K`L", "KL"},   {"M-N", "M-N"}};
  for (const auto& c : cases) {
    const QString pattern = LispString(WcMatchLiteral(c.name));
    EXPECT_EQ(sim.Eval("(wcmatch " + LispString(c.name) + " " + pattern + ")"), "T") << c.name;
    if (QString(c.other) != c.name) {
      EXPECT_EQ(sim.Eval("(wcmatch " + LispString(c.other) + " " + pattern + ")"), "nil") << c.name;
    }
  }
}
