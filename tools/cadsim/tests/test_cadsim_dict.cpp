// The named object dictionary: records made by entmakex, added, found,
// deleted and added again under the same key; the DATE variable; nil for an
// unknown variable; an unknown function still fails the run.
#include "CadsimTest.h"

using cadsimtest::Sim;

TEST(CadsimDict, RecordsAddFindReplace) {
  Sim sim;
  ASSERT_TRUE(sim.Run(R"((setq D (namedobjdict))
    (setq R1 (entmakex '((0 . "XRECORD") (100 . "AcDbXrecord") (1 . "a\"b") (1 . "c;d"))))
    (setq A1 (dictadd D "PLOVIT_SC" R1))
    (setq R2 (entmakex '((0 . "XRECORD") (100 . "AcDbXrecord") (1 . "x"))))
    (setq Taken (dictadd D "plovit_sc" R2)))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(equal A1 R1)"), "T");
  EXPECT_EQ(sim.Eval("Taken"), "nil");  // the key is taken
  EXPECT_EQ(sim.Eval("(equal (namedobjdict) D)"), "T");
  EXPECT_EQ(sim.Eval("(list (equal (cdr (car (dictsearch D \"PLOVIT_SC\"))) R1) (cdr (assoc 0 (dictsearch D \"PLOVIT_SC\"))))"),
            "(T \"XRECORD\")");
  EXPECT_EQ(sim.Eval("(mapcar 'cdr (cdr (cdddr (dictsearch D \"PLOVIT_SC\"))))"),
            "(\"a\\\"b\" \"c;d\")");
  EXPECT_EQ(sim.Eval("(dictsearch D \"NONE\")"), "nil");
  // deleted, the key is free again
  ASSERT_TRUE(sim.Run("(entdel R1) (setq A2 (dictadd D \"PLOVIT_SC\" R2))")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (dictsearch D \"PLOVIT_SC\")))"), "\"x\"");
  // an ordinary entity still goes through entmakex and entdel
  ASSERT_TRUE(sim.Run("(setq L (entmakex '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))) (entdel L)"));
  EXPECT_EQ(sim.Eval("(list (type L) (entget L))"), "(ENAME nil)");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

TEST(CadsimDict, DateUnknownVariableAndFunction) {
  Sim sim;
  EXPECT_EQ(sim.Eval("(> (getvar \"DATE\") 2460000.0)"), "T");
  EXPECT_EQ(sim.Eval("(= (type (getvar \"DATE\")) 'REAL)"), "T");
  EXPECT_EQ(sim.Eval("(getvar \"NOSUCHVAR\")"), "nil");
  EXPECT_FALSE(sim.Run("(NoSuchFunction 1)"));
  EXPECT_EQ(sim.s.Errors(), 1);
}
