// The product's CAD-side routines that the property scripts call: each call
// is recorded in the log with its arguments, and a script's own definition
// replaces the stand-in.
#include "CadsimTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CadsimProduct, RoutinesRecordTheirCallsAndArguments) {
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))\n"
                      "(DrawDimPoly (entlast) (list 10.5 20.0) (list 1.0 2.0) (list 3.0 4.0))\n"
                      "(c:Pur)\n"
                      "(MakeOptPct \"PCT\" 1.5 \"ș\")\n"))
      << sim.Log().toStdString();
  const QString log = sim.Log();
  EXPECT_TRUE(log.contains(QRegularExpression("DrawDimPoly <Entity name: [0-9a-f]+> \\(10\\.5 20\\.0\\) \\(1\\.0 2\\.0\\) \\(3\\.0 4\\.0\\)")))
      << log.toStdString();
  EXPECT_TRUE(log.contains("\nc:Pur\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("MakeOptPct \"PCT\" 1.5 \"ș\"")) << log.toStdString();
  ASSERT_TRUE(sim.Run("(defun c:Pur () (setq Purged T))\n(c:Pur)\n"));
  EXPECT_EQ(sim.Eval("Purged"), "T");
}

TEST(CadsimProduct, PluginFunctionsAreExternalSubroutines) {
  cadsimtest::Sim sim;
  EXPECT_EQ(sim.Eval("(type qqsm)"), "EXRXSUBR");
  EXPECT_EQ(sim.Eval("(type car)"), "SUBR");
  // The test a script makes before telling the caller that the drawing was saved.
  ASSERT_TRUE(sim.Run("(if (= (type qqsm) 'EXRXSUBR) (qqsm \"0\" \"FILE_SAVED\"))\n"));
  EXPECT_TRUE(sim.Log().contains("qqsm 0 FILE_SAVED")) << sim.Log().toStdString();
}

TEST(CadsimProduct, DbmodFollowsTheDrawingAndARefusedSaveLetsTheScriptGoOn) {
  cadsimtest::Sim sim;
  QTemporaryDir dir;
  EXPECT_EQ(sim.Eval("(getvar \"DBMOD\")"), "0");
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"POINT\")(10 1.0 2.0 0.0)))\n"));
  EXPECT_EQ(sim.Eval("(getvar \"DBMOD\")"), "1");
  EXPECT_FALSE(sim.Run("(setvar \"DBMOD\" 0)\n"));
  sim.s.dwg.path = dir.filePath("no/such/dir/a.dxf");
  ASSERT_TRUE(sim.Run("(command \"._QSAVE\")\n(setq After T)\n"));
  EXPECT_EQ(sim.Eval("(list After (getvar \"DBMOD\"))"), "(T 1)");
  sim.s.dwg.path = dir.filePath("a.dxf");
  ASSERT_TRUE(sim.Run("(command \"._QSAVE\")\n"));
  EXPECT_EQ(sim.Eval("(getvar \"DBMOD\")"), "0");
}
