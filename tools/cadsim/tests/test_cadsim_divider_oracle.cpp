// The plug-in's area division run by LISP in cadsim: qqdi, the qqdm picks and
// qqdc for each kind on a rectangle, a trapezoid and an outline with an arc;
// the saved drawing read with ezdxf (tools/cadsim/tests/division_check.py):
// every part has its area, parts and remainder cover the outline, each part
// links its texts and frame. qqca measures every kind of outline it reads.
#include "CadsimTest.h"

#include "PluginSimTest.h"

#include <QFile>
#include <QTemporaryDir>
#include "TestDataDir.h"

using cadsimtest::PluginSim;

namespace {

struct Shape {
  const char* name;
  const char* vertices;  // LWPOLYLINE groups
  const char* json;      // [[x, y, bulge], ...]
  double area;
};

const double kPi = 3.14159265358979323846;

const Shape kShapes[] = {
    {"rectangle", "(10 0.0 0.0)(42 . 0.0)(10 20.0 0.0)(42 . 0.0)(10 20.0 10.0)(42 . 0.0)(10 0.0 10.0)(42 . 0.0)",
     "[[0,0,0],[20,0,0],[20,10,0],[0,10,0]]", 200},
    {"trapezoid", "(10 0.0 0.0)(42 . 0.0)(10 30.0 0.0)(42 . 0.0)(10 24.0 12.0)(42 . 0.0)(10 4.0 12.0)(42 . 0.0)",
     "[[0,0,0],[30,0,0],[24,12,0],[4,12,0]]", 300},
    {"arched", "(10 0.0 0.0)(42 . 0.0)(10 20.0 0.0)(42 . 0.0)(10 20.0 10.0)(42 . 1.0)(10 0.0 10.0)(42 . 0.0)",
     "[[0,0,0],[20,0,0],[20,10,1],[0,10,0]]", 200 + 50 * kPi},
};

struct Division {
  QString picks;   // qqdm calls
  QString areas;   // the areas list
  QString values;  // the values list
  int parts;
};

// The picks and areas of each kind on each shape (rectangle, trapezoid, arched).
Division PicksFor(int kind, int shape) {
  const bool trap = shape == 1, arched = shape == 2;
  const QString left = trap ? "(qqdm 2 2.0 6.0)" : "(qqdm 2 0.0 5.0)";
  const QString right = trap ? "(qqdm 4 27.0 6.0)" : "(qqdm 4 20.0 5.0)";
  switch (kind) {
    case 1: return {"(qqdm 1 7.0 0.0)", "'(40.0 55.5)", "nil", 2};
    case 2: return {"(qqdm 1 0.0 0.0 10.0 10.0)(qqdm 3 20.0 0.0)", "'(30.0 45.0)", "nil", 2};
    case 3: return {"(qqdm 1 10.0 0.0)(qqdm 3 25.0 5.0)", "'(35.0 25.0)", "nil", 2};
    case 4: return {"(qqdm 1 10.0 0.0)" + left + "(qqdm 3 15.0 -3.0)", "'(50.0 40.0)", "nil", 2};
    case 5:
      return {arched ? "(qqdm 1 12.0 0.001 10.0 2.0)" : "(qqdm 1 12.0 0.001 10.0 9.0)",
              arched ? "'(60.0)" : "'(120.0)", "nil", 1};
    case 6: return {"(qqdm 4 10.0 0.0)" + right + "(qqdm 5 0.0 0.0)", "'(40.0 30.0)", "'(6.0 5.0)", 2};
    case 7: return {"(qqdm 4 10.0 0.0)" + right + "(qqdm 2 10.0 0.0 8.0 3.0)", "'(30.0 40.0)", "nil", 2};
    default: return {"(qqdm 4 10.0 0.0)" + right + "(qqdm 3 10.0 5.0)", "'(30.0 40.0)", "nil", 2};
  }
}

QString Outline(const Shape& s) {
  return QStringLiteral("(regapp \"PLOVIT\")(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(8 . \"PARC\")(100 . \"AcDbPolyline\")"
                        "(90 . 4)(70 . 1)%1))(setq src (entlast))")
      .arg(QLatin1String(s.vertices));
}

QString Qqdi(int kind, bool del, const char* tolerance = "0.01", const char* whole = "0.05") {
  return QStringLiteral("(qqdi src %1 \"Standard\" 1.0 1.0 T 0.2 0.05 %2 %3 %4 \" mp\" 1.0 2)")
      .arg(kind)
      .arg(del ? "T" : "nil", tolerance, whole);
}

bool HaveShapely() {
  const auto r = plovit::test::Run(cadsimtest::Python(), {QStringLiteral("-c"), QStringLiteral("import ezdxf, shapely")});
  return r.finished && r.exitCode == 0;
}

#define DIVIDER_REQUIRE_ORACLE()                                                      \
  do {                                                                                \
    PLOVIT_REQUIRE_TOOL("python3");                                                   \
    if (!HaveShapely()) {                                                             \
      if (plovit::test::UnderCi()) FAIL() << "python3 ezdxf and shapely missing under CI"; \
      GTEST_SKIP() << "python3 ezdxf or shapely not installed";                       \
    }                                                                                 \
  } while (0)

// Saves the drawing and checks it; the checker's lines.
QString Check(PluginSim& sim, const QString& dir, const QString& tag, const Shape& s, const QString& areas,
              double tolerance, int parts, bool sourceKept, bool remainder, bool whole = false) {
  const QString dxf = dir + "/" + tag + ".dxf", request = dir + "/" + tag + ".json";
  QString error;
  if (!sim.s.SaveDxf(dxf, &error)) return "save failed: " + error;
  QString list = areas;
  list.remove(u'\'').replace(u'(', u'[').replace(u')', u']').replace(u' ', u',');
  if (list == "nil") list = "[]";
  QFile f(request);
  if (!f.open(QIODevice::WriteOnly)) return "request file not written";
  f.write(QStringLiteral("{\"outline\":%1,\"areas\":%2,\"tolerance\":%3,\"parts\":%4,\"source\":\"%5\","
                         "\"source_kept\":%6,\"remainder\":%7,\"whole\":%8}")
              .arg(QLatin1String(s.json), list)
              .arg(tolerance)
              .arg(parts)
              .arg(sim.Eval("(cdr (assoc 5 (entget src)))").remove(u'"'),
                   sourceKept ? "true" : "false", remainder ? "true" : "false", whole ? "true" : "false")
              .toUtf8());
  f.close();
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {plovit::test::TestDataDir() + QStringLiteral("/division_check.py"), dxf, request}, {}, 120000);
  const QString out = QString::fromUtf8(r.out + r.err);
  return r.exitCode == 0 ? out : "FAILED\n" + out;
}

int EntityCount(PluginSim& sim) { return sim.Eval("(if (setq a (ssget \"X\")) (sslength a) 0)").toInt(); }

}  // namespace

TEST(CadsimDivider, EveryKindOnEveryShape) {
  DIVIDER_REQUIRE_ORACLE();
  QTemporaryDir dir;
  for (int kind = 1; kind <= 8; ++kind) {
    for (int shape = 0; shape < 3; ++shape) {
      const Shape& s = kShapes[shape];
      const Division d = PicksFor(kind, shape);
      const QString tag = QStringLiteral("k%1_%2").arg(kind).arg(QLatin1String(s.name));
      SCOPED_TRACE(tag.toStdString());
      PluginSim sim;
      ASSERT_TRUE(sim.loaded);
      sim.Eval(Outline(s));
      EXPECT_NEAR(sim.Eval(Qqdi(kind, true)).toDouble(), s.area, 0.01);  // as LISP prints it
      for (const QString& call : d.picks.split(")(")) {
        QString c = call;
        if (!c.startsWith(u'(')) c.prepend(u'(');
        if (!c.endsWith(u')')) c.append(u')');
        const QString r = sim.Eval(c);
        EXPECT_TRUE(r == "T" || r.toDouble() > 0) << c.toStdString() << " -> " << r.toStdString();
      }
      const QString names = d.parts == 2 ? "'(\"A\" \"\")" : "'(\"A\")";
      const QString seconds = d.parts == 2 ? "'(\"\" \"cadastral 12\")" : "nil";
      const QString r = sim.Eval(QStringLiteral("(qqdc %1 %2 %3 %4 \"self\" \"rest\")").arg(d.areas, d.values, names, seconds));
      EXPECT_EQ(r, "T") << sim.Log().toStdString();
      const QString out = Check(sim, dir.path(), tag, s, d.areas, 0.01, d.parts, false, true);
      EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
    }
  }
}

TEST(CadsimDivider, SwitchesTolerancesAndFailures) {
  DIVIDER_REQUIRE_ORACLE();
  QTemporaryDir dir;
  const Shape& rect = kShapes[0];
  auto start = [&](PluginSim& sim, bool del, const char* whole = "0.05") {
    sim.Eval(Outline(rect));
    EXPECT_EQ(sim.Eval(Qqdi(1, del, "0.01", whole)), "200.0");
    EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.0)"), "T");
  };
  {  // one area without the delete switch: the part only, the source stays
    PluginSim sim;
    start(sim, false);
    EXPECT_EQ(sim.Eval("(qqdc '(50.0) nil nil nil \"self\" \"rest\")"), "T");
    const QString out = Check(sim, dir.path(), "single", rect, "'(50.0)", 0.01, 1, true, false);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
  {  // a zero area is skipped; the delete switch: parts, remainder, no source
    PluginSim sim;
    start(sim, true);
    EXPECT_EQ(sim.Eval("(qqdc '(40.0 0.0 50.0) nil nil nil \"self\" \"rest\")"), "T");
    const QString out = Check(sim, dir.path(), "skip", rect, "'(40.0 0.0 50.0)", 0.01, 2, false, true);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
  {  // the areas after the last part all skipped: its remainder is still drawn
    PluginSim sim;
    start(sim, true);
    EXPECT_EQ(sim.Eval("(qqdc '(40.0 0.0) nil nil nil \"self\" \"rest\")"), "T");
    const QString out = Check(sim, dir.path(), "skiplast", rect, "'(40.0)", 0.01, 1, false, true);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
  {  // 0.01 below the outline's area with a whole tolerance of 0.05: the whole outline
    PluginSim sim;
    start(sim, true);
    EXPECT_EQ(sim.Eval("(qqdc '(199.99) nil nil nil \"self\" \"rest\")"), "T");
    const QString out = Check(sim, dir.path(), "whole", rect, "'(199.99)", 0.05, 1, false, false, true);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
  {  // too large: nil and nothing drawn
    PluginSim sim;
    start(sim, true);
    const int before = EntityCount(sim);
    EXPECT_EQ(sim.Eval("(qqdc '(250.0) nil nil nil \"self\" \"rest\")"), "nil");
    EXPECT_EQ(EntityCount(sim), before);
  }
  {  // a failure after an earlier part: the rest is drawn whole, nothing is lost
    PluginSim sim;
    start(sim, true);
    EXPECT_EQ(sim.Eval("(qqdc '(150.0 100.0) nil '(\"A\" \"B\") nil \"self\" \"rest\")"), "nil");
    const QString out = Check(sim, dir.path(), "failafter", rect, "'(150.0)", 0.01, 1, false, true);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
  {  // the user's break between two parts: the parts so far, T
    PluginSim sim;
    sim.host.answers.breakAfter = 0;
    start(sim, false);
    EXPECT_EQ(sim.Eval("(qqdc '(40.0 50.0 60.0) nil nil nil \"self\" \"rest\")"), "T");
    const QString out = Check(sim, dir.path(), "break", rect, "'(40.0)", 0.01, 1, true, false);
    EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  }
}

TEST(CadsimDivider, TextsStackOrStandSideBySide) {
  DIVIDER_REQUIRE_ORACLE();
  QTemporaryDir dir;
  const Shape& rect = kShapes[0];
  // a strip 1 deep is narrower than the stacked texts; one 8 deep is not
  PluginSim sim;
  sim.Eval(Outline(rect));
  sim.Eval(Qqdi(1, true));
  sim.Eval("(qqdm 1 7.0 0.0)");
  EXPECT_EQ(sim.Eval("(qqdc '(20.0 160.0) nil '(\"N1\" \"N2\") '(\"S1\" \"S2\") \"self\" \"rest\")"), "T");
  const QString out = Check(sim, dir.path(), "texts", rect, "'(20.0 160.0)", 0.01, 2, false, true);
  EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
  const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(" side ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(" stacked ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[0].contains("area=20.00 mp")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("name=N2")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("second=S2")) << lines[1].toStdString();
}

TEST(CadsimDivider, PicksAnswerAndShowVectors) {
  PluginSim sim;
  sim.Eval(Outline(kShapes[0]));
  EXPECT_EQ(sim.Eval(Qqdi(9, false)), "nil");  // kind 9: error status
  EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.0)"), "nil");
  sim.Eval(Qqdi(2, false));
  EXPECT_EQ(sim.Eval("(qqdm 2 0.0 5.0)"), "T");  // mode 2 is for kind 4 only
  EXPECT_EQ(sim.Eval("(qqdm 6)"), "nil");
  sim.log.clear();
  EXPECT_EQ(sim.Eval("(qqdm 1 0.0 0.0 10.0 10.0)"), "T");
  EXPECT_EQ(sim.Count("vector"), 3);
  sim.Eval(Qqdi(4, false));
  sim.Eval("(qqdm 1 10.0 0.0)");
  EXPECT_EQ(sim.Eval("(qqdm 2 10.0 0.0)"), "2");  // the same side
  EXPECT_EQ(sim.Eval("(qqdm 2 50.0 50.0)"), "1");  // no side there
  sim.log.clear();
  EXPECT_EQ(sim.Eval("(qqdm 2 10.0 10.0)"), "T");
  EXPECT_TRUE(sim.Log().contains("color 5")) << sim.Log().toStdString();
  sim.Eval(Qqdi(6, false));
  sim.Eval("(qqdm 4 10.0 0.0)");
  sim.Eval("(qqdm 4 20.0 5.0)");
  EXPECT_EQ(sim.Eval("(qqdm 4 20.0 5.0)"), "nil");  // the same side twice
  EXPECT_EQ(sim.Eval("(qqdm 5 20.0 10.0)"), "30.0");  // the far end: the path turned round
  EXPECT_EQ(sim.Eval("(qqdm 5 7.0 7.0)"), "-1");
}

// The pick tolerance is the pick box in drawing units: (PICKBOX + 0.5)
// pixels at VIEWSIZE units over the window's height; a scenario sets them.
TEST(CadsimDivider, PicksWithinThePickBox) {
  {
    PluginSim sim;  // 3.5 pixels of 100 units over 1000: 0.35
    sim.Eval(Outline(kShapes[0]));
    sim.Eval(Qqdi(1, false));
    EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.5)"), "nil");
    EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.3)"), "T");
  }
  plovit::cadsim::Scenario sc;
  QString error;
  ASSERT_TRUE(sc.Parse("pickbox 5 10 100\n", &error)) << error.toStdString();
  EXPECT_FALSE(plovit::cadsim::Scenario().Parse("pickbox 5 10\n", &error));
  PluginSim sim("PLVak64", &sc);  // 5.5 pixels of 10 units over 100: 0.55
  sim.Eval(Outline(kShapes[0]));
  sim.Eval(Qqdi(1, false));
  EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.6)"), "nil");
  EXPECT_EQ(sim.Eval("(qqdm 1 7.0 0.5)"), "T");
}

TEST(CadsimDivider, QqcaMeasuresEveryOutlineItReads) {
  PluginSim sim;
  struct Case {
    const char* make;
    double area, length;
  } cases[] = {
      {"(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(100 . \"AcDbPolyline\")(90 . 4)(70 . 0)"
       "(10 0.0 0.0)(42 . 1.0)(10 1.0 0.0)(10 1.0 1.0)(10 0.0 1.0)))",
       1 + kPi / 8, kPi / 2 + 3},  // open: read as closed
      {"(entmake '((0 . \"CIRCLE\")(10 0.0 0.0 0.0)(40 . 2.0)))", 4 * kPi, 4 * kPi},
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 1)(10 0.0 0.0 5.0)))"
       "(foreach p '((0.0 0.0) (4.0 0.0) (4.0 3.0)) (entmake (list '(0 . \"VERTEX\") (cons 10 p))))"
       "(entmake '((0 . \"SEQEND\"))))",
       6, 12},
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 9)(10 0.0 0.0 0.0)))"
       "(foreach p '((0.0 0.0 1.0) (2.0 0.0 2.0) (2.0 2.0 3.0)) (entmake (list '(0 . \"VERTEX\") '(70 . 32) (cons 10 p))))"
       "(entmake '((0 . \"SEQEND\"))))",
       2, 4 + std::sqrt(8.0)},
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 5)(10 0.0 0.0 0.0)))"
       "(foreach v '((16 0.0 0.0) (16 9.0 9.0) (8 0.0 0.0) (8 3.0 0.0) (8 3.0 3.0) (16 0.0 9.0))"
       "(entmake (list '(0 . \"VERTEX\") (cons 70 (car v)) (cons 10 (cdr v)))))"
       "(entmake '((0 . \"SEQEND\"))))",
       4.5, 6 + std::sqrt(18.0)},  // spline-fit: the fitted vertices only
      {"(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(100 . \"AcDbPolyline\")(90 . 3)(70 . 1)"
       "(10 1.0 0.0)(10 5.0 0.0)(10 5.0 2.0)(210 0.0 0.0 -1.0)))",
       4, 6 + std::sqrt(20.0)},  // normal (0,0,-1)
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 3)(10 0.0 0.0 0.0)))"
       "(foreach p '((0.0 0.0) (4.0 0.0) (4.0 4.0)) (entmake (list '(0 . \"VERTEX\") '(70 . 0) (cons 10 p))))"
       "(entmake '((0 . \"SEQEND\"))))",
       8, 8 + std::sqrt(32.0)},  // curve-fit: every vertex as stored
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 13)(10 0.0 0.0 0.0)))"
       "(foreach v '((16 0.0 0.0 0.0) (40 0.0 0.0 1.0) (40 6.0 0.0 1.0) (40 6.0 2.0 1.0) (48 9.0 9.0 0.0))"
       "(entmake (list '(0 . \"VERTEX\") (cons 70 (car v)) (cons 10 (cdr v)))))"
       "(entmake '((0 . \"SEQEND\"))))",
       6, 8 + std::sqrt(40.0)},  // 3D spline-fit: the fitted vertices only
      {"(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 16)(71 . 2)(72 . 2)(10 0.0 0.0 0.0)))"
       "(foreach p '((0.0 0.0 0.0) (1.0 0.0 0.0) (0.0 1.0 0.0) (1.0 1.0 0.0)) (entmake (list '(0 . \"VERTEX\") '(70 . 64) (cons 10 p))))"
       "(entmake '((0 . \"SEQEND\"))))",
       0, 0},  // a mesh is not read
      {"(entmake '((0 . \"LINE\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))", 0, 0},
      {"(entmake '((0 . \"TEXT\")(10 0.0 0.0 0.0)(40 . 1.0)(1 . \"x\")))", 0, 0},
  };
  for (const Case& c : cases) {
    sim.Eval(QString::fromUtf8(c.make));
    const QString r = sim.Eval("(mapcar '(lambda (v) (rtos v 2 12)) (qqca (entlast)))");
    QStringList v = r.mid(1, r.size() - 2).split(u' ');
    for (QString& x : v) x.remove(u'"');
    ASSERT_EQ(v.size(), 2) << c.make << " -> " << r.toStdString();
    EXPECT_NEAR(v[0].toDouble(), c.area, 1e-9) << c.make;
    EXPECT_NEAR(v[1].toDouble(), c.length, 1e-9) << c.make;
  }
  // the mirrored outline comes back in world coordinates: x negated
  sim.Eval("(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(100 . \"AcDbPolyline\")(90 . 3)(70 . 1)"
           "(10 1.0 0.0)(10 5.0 0.0)(10 5.0 2.0)(210 0.0 0.0 -1.0)))");
  sim.Eval("(setq src (entlast))");
  EXPECT_NEAR(sim.Eval("(qqdi src 1 \"Standard\" 1.0 1.0 nil 0.2 0.05 nil 0.01 0.05 \"\" 1.0 2)").toDouble(), 4, 1e-9);
  EXPECT_EQ(sim.Eval("(qqdm 1 -3.0 0.0)"), "T");  // the bottom side lies at x -1 .. -5
  EXPECT_EQ(sim.Eval("(qqdm 1 3.0 0.0)"), "nil");
}

// A part links its area text, second text, name and frame in this order; a
// text or frame not drawn leaves its handle empty.
TEST(CadsimDivider, PartLinksLeaveUndrawnHandlesEmpty) {
  const auto links = [](PluginSim& sim) {
    return sim.Eval("(mapcar 'cdr (cdr (cadr (assoc -3 (entget (entlast) '(\"PLOVIT\"))))))");
  };
  {  // the area text only
    PluginSim sim;
    ASSERT_TRUE(sim.loaded);
    sim.Eval(Outline(kShapes[0]));
    sim.Eval(Qqdi(1, false));
    sim.Eval("(qqdm 1 7.0 0.0)");
    ASSERT_EQ(sim.Eval("(qqdc '(50.0) nil nil nil \"self\" \"rest\")"), "T");
    const QString area = sim.Eval("(cdr (assoc 5 (entget (entnext src))))");
    EXPECT_EQ(links(sim), "(" + area + " \"\" \"\" \"\")") << sim.Log().toStdString();
  }
  {  // a name in its frame, no second text
    PluginSim sim;
    sim.Eval(Outline(kShapes[0]));
    sim.Eval(Qqdi(1, false));
    sim.Eval("(qqdm 1 7.0 0.0)");
    ASSERT_EQ(sim.Eval("(qqdc '(100.0) nil '(\"N1\") nil \"self\" \"rest\")"), "T");
    const QString r = links(sim);
    const QStringList v = r.mid(1, r.size() - 2).split(u' ');
    ASSERT_EQ(v.size(), 4) << r.toStdString();
    EXPECT_EQ(v[1], "\"\"");
    for (int k : {0, 2, 3}) EXPECT_NE(v[k], "\"\"") << r.toStdString();
  }
}
