// The plug-in's selection-set and point-block functions run by LISP in
// cadsim, each checked on the drawing and the sets afterwards; and every
// function of the outline, selection and division group refusing an
// argument of another type: nil, nothing drawn, cadsim alive.
#include "CadsimTest.h"

#include "PluginSimTest.h"

using cadsimtest::PluginSim;

namespace {

// Point blocks PCT with the name, elevation and code attributes; each point
// links its three texts through "PLOVIT" (1070 10 and four handles).
const char* const kSelPoints = R"(
(regapp "PLOVIT")
(entmake '((0 . "BLOCK") (2 . "PCT") (10 0.0 0.0 0.0) (70 . 2)))
(entmake '((0 . "CIRCLE") (10 0.0 0.0 0.0) (40 . 0.5)))
(entmake '((0 . "ATTDEF") (10 0.0 0.0 0.0) (40 . 1.0) (1 . "") (3 . "N") (2 . "N") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -1.0 0.0) (40 . 1.0) (1 . "") (3 . "Z") (2 . "Z") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -2.0 0.0) (40 . 1.0) (1 . "") (3 . "C") (2 . "C") (70 . 0)))
(entmake '((0 . "ENDBLK")))
(defun txt (p s) (entmake (list '(0 . "TEXT") (cons 10 p) '(40 . 1.0) (cons 1 s))) (cdr (assoc 5 (entget (entlast)))))
(defun pct (p nm / hn hz hc)
  (setq hn (txt p nm) hz (txt p "100.0") hc (txt p "TN"))
  (entmake (list '(0 . "INSERT") '(2 . "PCT") '(66 . 1) (cons 10 p)
                 (list -3 (list "PLOVIT" '(1070 . 10) (cons 1005 hn) (cons 1005 hz) (cons 1005 hc) (cons 1005 "0")))))
  (foreach a (list (cons "N" nm) (cons "Z" "100.0") (cons "C" "TN"))
    (entmake (list '(0 . "ATTRIB") (cons 10 p) '(40 . 1.0) (cons 1 (cdr a)) (cons 2 (car a)) '(70 . 0))))
  (entmake '((0 . "SEQEND")))
  (entlast))
)";

QString Lw(bool closed, const char* layer = "0") {
  return QStringLiteral("(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(8 . \"%1\")(100 . \"AcDbPolyline\")"
                        "(90 . 3)(70 . %2)(10 0.0 0.0)(10 5.0 0.0)(10 5.0 5.0)))")
      .arg(QLatin1String(layer))
      .arg(closed ? 1 : 0);
}

const char* const kSel3DPoly =
    "(progn (entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 8)(10 0.0 0.0 0.0)))"
    "(foreach p '((0.0 0.0 1.0) (2.0 0.0 2.0)) (entmake (list '(0 . \"VERTEX\") '(70 . 32) (cons 10 p))))"
    "(entmake '((0 . \"SEQEND\"))))";

int Len(PluginSim& sim, const char* set) {
  return sim.Eval(QStringLiteral("(if %1 (sslength %1) 0)").arg(QLatin1String(set))).toInt();
}

}  // namespace

TEST(CadsimSelection, FindMergeAndRemoveByList) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  sim.Eval(Lw(false));
  sim.Eval("(setq first (entlast))");
  sim.Eval(Lw(true));
  sim.Eval("(setq ss (ssget \"X\" '((0 . \"LWPOLYLINE\"))))");
  EXPECT_EQ(sim.Eval("(qqfe ss \"lwpolyline\")"), "nil");  // types compare exactly
  EXPECT_EQ(sim.Eval("(eq (qqfe ss \"LWPOLYLINE\") first)"), "T");
  EXPECT_EQ(sim.Eval("(eq (qqfe ss nil) first)"), "T");
  EXPECT_EQ(sim.Eval("(qqfe ss \"CIRCLE\")"), "nil");

  // merged sets: each call a new set; one returned before stays usable
  sim.Eval("(entmake '((0 . \"CIRCLE\")(10 0.0 0.0 0.0)(40 . 1.0)))");
  sim.Eval("(setq cs (ssget \"X\" '((0 . \"CIRCLE\"))))");
  sim.Eval("(setq m1 (qqad ss cs))");
  EXPECT_EQ(Len(sim, "m1"), 3);
  sim.Eval("(setq m2 (qqad cs))");
  EXPECT_EQ(Len(sim, "m2"), 1);
  EXPECT_EQ(Len(sim, "m1"), 3) << "the first merge set was not freed";
  sim.Eval("(setq m3 (qqad ss \"x\" cs))");  // the scan stops at the first other argument
  EXPECT_EQ(Len(sim, "m3"), 2);

  // qqee mode 1: a layer given in lower case removes that layer whatever its case
  sim.Eval(Lw(true, "Parc"));
  sim.Eval("(setq all (ssget \"X\"))");
  const int before = Len(sim, "all");
  EXPECT_EQ(sim.Eval("(qqee all '(\"parc\" \"\") nil 0 0 1)"), "nil");
  EXPECT_EQ(Len(sim, "all"), before - 1);
  // mode 4 with no list: polylines whose kind lies in the range
  sim.Eval(kSel3DPoly);
  sim.Eval("(setq p3 (ssget \"X\" '((0 . \"POLYLINE\"))))");
  sim.Eval("(qqee p3 nil nil 0 1 4)");
  EXPECT_EQ(Len(sim, "p3"), 1) << "a 3D polyline is kept by 0 to 1";
  sim.Eval("(qqee p3 nil nil 4 4 4)");
  EXPECT_EQ(Len(sim, "p3"), 0) << "and removed by 4 to 4";
  // mode 3 removes the given entity first; without one it is an error
  sim.Eval("(setq all (ssget \"X\"))");
  const int n = Len(sim, "all");
  sim.Eval("(qqee all nil first 0 0 3)");
  EXPECT_EQ(Len(sim, "all"), n - 1);
  EXPECT_EQ(sim.Eval("(qqee all nil nil 0 0 3)"), "nil");
  EXPECT_EQ(Len(sim, "all"), n - 1);
}

TEST(CadsimSelection, KeepByRule) {
  PluginSim sim;
  sim.Eval("(entmake '((0 . \"TEXT\")(10 10.99 0.0 0.0)(40 . 1.0)(1 . \"near\")))");
  sim.Eval("(entmake '((0 . \"TEXT\")(10 11.0 0.0 0.0)(40 . 1.0)(1 . \"far\")))");
  sim.Eval("(setq ts (ssget \"X\"))");
  sim.Eval("(qqke ts \"PCT\" nil 10.0 0.0 1.0 0 0 0 3)");
  ASSERT_EQ(Len(sim, "ts"), 1);
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (ssname ts 0))))"), "\"near\"");
  sim.Eval(Lw(false));
  sim.Eval(Lw(true));
  sim.Eval("(setq cl (entlast))");
  sim.Eval("(setq ls (ssget \"X\"))");
  sim.Eval("(qqke ls \"PCT\" nil 0.0 0.0 0.0 0 0 1 5)");
  ASSERT_EQ(Len(sim, "ls"), 1);
  EXPECT_EQ(sim.Eval("(eq (ssname ls 0) cl)"), "T");
  sim.Eval("(setq ls (ssget \"X\"))");
  sim.Eval("(qqke ls \"PCT\" '(\"TEXT\") 0.0 0.0 0.0 0 0 0 2)");
  EXPECT_EQ(Len(sim, "ls"), 2);
  EXPECT_EQ(sim.Eval("(qqke ls \"PCT\" nil 0.0 0.0 0.0 0 0 0 2)"), "nil");  // mode 2 wants a list
  EXPECT_EQ(Len(sim, "ls"), 2);
  EXPECT_EQ(sim.Eval("(qqke ls \"PCT\" nil 0.0 0.0 0.0 0 0 0 6)"), "nil");
  EXPECT_EQ(Len(sim, "ls"), 2);
}

// The point block's name stands in the selection filter as itself: a name
// with wild cards ("#" any digit) does not take in another block's points.
TEST(CadsimSelection, PointBlockNamesWithWildCardsSelectOnlyThatBlock) {
  PluginSim sim;
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kSelPoints))) << sim.Log().toStdString();
  for (const char* name : {"P#", "P1"})
    ASSERT_TRUE(sim.Run(QStringLiteral("(entmake '((0 . \"BLOCK\") (2 . \"%1\") (10 0.0 0.0 0.0) (70 . 2)))"
                                       "(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"N\") (2 . \"N\") (70 . 0)))"
                                       "(entmake '((0 . \"ENDBLK\")))"
                                       "(entmake '((0 . \"INSERT\") (2 . \"%1\") (66 . 1) (10 1.0 2.0 0.0)))"
                                       "(entmake '((0 . \"ATTRIB\") (10 1.0 2.0 0.0) (40 . 1.0) (1 . \"12\") (2 . \"N\") (70 . 0)))"
                                       "(entmake '((0 . \"SEQEND\")))"
                                       "(setq %2 (entlast))")
                            .arg(QLatin1String(name), QLatin1String(name[1] == '#' ? "pw" : "p1"))))
        << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 2 (entget (qqfp \"12\" \"P#\"))))"), "\"P#\"");
  EXPECT_EQ(sim.Eval("(cdr (assoc 2 (entget (qqfp \"12\" \"P1\"))))"), "\"P1\"");
}

TEST(CadsimSelection, PointBlocksFoundAndDeletedWithTheirTexts) {
  PluginSim sim;
  EXPECT_EQ(sim.Eval("(qqfp \"12\" \"PCT\")"), "nil");  // no INSERT of the block
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kSelPoints))) << sim.Log().toStdString();
  sim.Eval("(setq p1 (pct '(0.0 0.0 0.0) \"11\"))");
  sim.Eval("(setq p2 (pct '(5.0 0.0 0.0) \"12\"))");
  sim.Eval("(setq p3 (pct '(9.0 0.0 0.0) \"13\"))");
  EXPECT_EQ(sim.Eval("(eq (qqfp \"12\" \"PCT\") p2)"), "T");
  EXPECT_EQ(sim.Eval("(qqfp \"14\" \"PCT\")"), "nil");
  // one point by a set: its three texts go with it
  const int texts = sim.Eval("(sslength (ssget \"X\" '((0 . \"TEXT\"))))").toInt();
  EXPECT_EQ(texts, 9);
  sim.Eval("(setq one (ssadd p1))");
  EXPECT_EQ(sim.Eval("(qqdp \"PCT\" 0 one)"), "nil");
  EXPECT_EQ(sim.Eval("(entget p1)"), "nil");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"X\" '((0 . \"TEXT\"))))").toInt(), 6);
  // a linked text deleted before is skipped; every other point goes with its texts
  sim.Eval("(entdel (handent (cdr (assoc 1005 (cdadr (assoc -3 (entget p2 '(\"PLOVIT\"))))))))");
  EXPECT_EQ(sim.Eval("(qqdp \"PCT\" 1)"), "nil");
  EXPECT_EQ(sim.Eval("(ssget \"X\" '((0 . \"INSERT\")))"), "nil");
  EXPECT_EQ(sim.Eval("(ssget \"X\" '((0 . \"TEXT\")))"), "nil");
  EXPECT_EQ(sim.Eval("(+ 1 2)"), "3");
}

// Each argument in turn of another type, or left out: nil, nothing drawn or
// deleted, cadsim alive.
TEST(CadsimSelection, RejectedArgumentsGiveNil) {
  PluginSim sim;
  sim.Eval("(regapp \"PLOVIT\")");
  sim.Eval(Lw(true));
  sim.Eval("(setq e (entlast) ss (ssget \"X\"))");
  struct Case {
    const char* fn;
    QStringList args;  // valid arguments
    QStringList bad;   // one wrong value per argument
  } cases[] = {
      {"qqfe", {"ss", "\"LWPOLYLINE\""}, {"\"x\"", "7"}},
      {"qqad", {"ss"}, {"e"}},
      {"qqee", {"ss", "nil", "nil", "0", "1", "4"}, {"e", "\"x\"", "\"x\"", "\"x\"", "1.5", "\"x\""}},
      {"qqke",
       {"ss", "\"PCT\"", "nil", "0.0", "0.0", "1.0", "0", "1", "0", "5"},
       {"e", "7", "\"x\"", "\"x\"", "\"x\"", "\"x\"", "1.5", "\"x\"", "\"x\"", "1.5"}},
      {"qqfp", {"\"11\"", "\"PCT\""}, {"7", "1.5"}},
      {"qqdp", {"\"PCT\"", "0", "ss"}, {"7", "\"x\"", "e"}},
      {"qqca", {"e"}, {"\"x\""}},
      {"qqdi",
       {"e", "1", "\"Standard\"", "1.0", "1.0", "T", "0.2", "0.05", "T", "0.01", "0.05", "\"\"", "1.0", "2"},
       {"ss", "1.5", "7", "\"x\"", "\"x\"", "\"x\"", "\"x\"", "\"x\"", "7", "\"x\"", "\"x\"", "7", "\"x\"", "1.5"}},
      {"qqdm", {"1", "1.0", "0.0"}, {"\"x\"", "", ""}},
      {"qqdc",
       {"'(10.0)", "nil", "nil", "nil", "\"a\"", "\"b\""},
       {"\"x\"", "\"x\"", "'(1.0)", "'(1)", "7", "nil"}},
  };
  const int before = sim.Eval("(sslength (ssget \"X\"))").toInt();
  for (const auto& c : cases) {
    for (int i = 0; i < c.args.size(); ++i) {
      if (!c.bad[i].isEmpty()) {
        QStringList args = c.args;
        args[i] = c.bad[i];
        const QString call = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), args.join(u' '));
        EXPECT_EQ(sim.Eval(call), "nil") << call.toStdString();
      }
      const QString cut = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), c.args.mid(0, i).join(u' '));
      EXPECT_EQ(sim.Eval(cut), "nil") << cut.toStdString();
    }
  }
  EXPECT_EQ(sim.Eval("(sslength (ssget \"X\"))").toInt(), before) << "nothing drawn or deleted";
  EXPECT_EQ(sim.Eval("(+ 1 2)"), "3") << "cadsim alive";
}
