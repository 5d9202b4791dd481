// The drawing: entmake's checks and sequences, the entity-list functions,
// selection sets, textbox, LISP data, the commands, and the DXF read back.
#include "CadsimTest.h"

#include "DxfPair.h"
#include "FontMeasure.h"

#include <cmath>

using cadsimtest::Sim;

// entmake refuses what the CAD refuses (nil, the reason logged) and creates
// missing layers; a bare (entmake) drops a sequence in progress.
TEST(CadsimDrawing, EntmakeChecks) {
  Sim sim;
  struct Case {
    const char* form;
    bool made;
    const char* reason;
  } cases[] = {
      {"(entmake '((0 . \"LINE\")(8 . \"NEW\")(10 0 0)(11 1.0 1.0 0.0)))", true, ""},
      {"(entmake '((0 . \"LINE\")(6 . \"DASHED\")(10 0 0)(11 1 1)))", false, "linetype \"DASHED\" is not loaded"},
      {"(entmake '((0 . \"TEXT\")(7 . \"NOSTYLE\")(10 0 0)(40 . 1.0)(1 . \"x\")))", false, "text style \"NOSTYLE\" does not exist"},
      {"(entmake '((0 . \"INSERT\")(2 . \"NOBLOCK\")(10 0 0)))", false, "block \"NOBLOCK\" is not defined"},
      {"(entmake '((0 . \"LINE\")(10 0 0)(11 1 1)(-3 (\"NOAPP\" (1000 . \"x\")))))", false, "application \"NOAPP\" is not registered"},
      {"(entmake '((0 . \"CIRCLE\")(10 0 0)))", false, "group 40 is missing"},
      {"(entmake '((0 . \"LINE\")(62 . 1.5)(10 0 0)(11 1 1)))", false, "bad DXF group: (62 . 1.5)"},
      {"(entmake '((0 . \"LINE\")(8 . \"a*b\")(10 0 0)(11 1 1)))", false, "invalid layer name \"a*b\""},
      {"(entmake '((0 . \"HATCH\")))", false, "a HATCH is made by the HATCH command"},
      {"(entmake '((0 . \"WIPEOUT\")))", false, "unknown entity type \"WIPEOUT\""},
      {"(entmake '((0 . \"SPLINE\")(70 . 8)(71 . 3)))", false, "a spline needs two control or fit points"},
      {"(entmake '((0 . \"IMAGE\")(10 0 0)(11 1 0)(12 0 1)(13 64 48)(340 . \"x\")))", false,
       "group 340 is not an image definition"},
      {"(entmake '((0 . \"VERTEX\")(10 0 0)))", false, "VERTEX without its POLYLINE"},
  };
  for (const auto& c : cases) {
    sim.log.clear();
    EXPECT_EQ(sim.Eval(QString::fromUtf8(c.form)) != "nil", c.made) << c.form;
    if (!c.made) {
      EXPECT_TRUE(sim.Log().contains(QStringLiteral("entmake refused: ") + QString::fromUtf8(c.reason))) << c.form << sim.Log().toStdString();
    }
  }
  EXPECT_NE(sim.Eval("(tblsearch \"LAYER\" \"new\")"), "nil");  // made, found without case
  // A polyline is made at its SEQEND; (entmake) alone drops it.
  sim.Eval("(entmake '((0 . \"POLYLINE\")(66 . 1)(70 . 8)))");
  sim.Eval("(entmake '((0 . \"VERTEX\")(10 1 2 3)(70 . 32)))");
  EXPECT_EQ(sim.Eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"");
  EXPECT_EQ(sim.Eval("(entmake '((0 . \"LINE\")(10 0 0)(11 1 1)))"), "nil");  // the sequence is not ended
  EXPECT_EQ(sim.Eval("(entmake)"), "nil");
  EXPECT_EQ(sim.Eval("(entmake '((0 . \"SEQEND\")))"), "nil");
  EXPECT_NE(sim.Eval("(entmake '((0 . \"LINE\")(10 0 0)(11 1 1)))"), "nil");
  // Texts and names hold the characters of their escapes.
  sim.Eval("(regapp \"PLOVIT\")");
  sim.Eval("(entmake '((0 . \"TEXT\")(8 . \"Vecin\\\\U+0103tate\")(10 0 0)(40 . 1.0)(1 . \"\\\\U+0219i\")(-3 (\"PLOVIT\" (1000 . \"\\\\U+0103\")))))");
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (entlast))))"), "\"și\"");
  EXPECT_EQ(sim.Eval("(cdr (assoc 8 (entget (entlast))))"), "\"Vecinătate\"");
  EXPECT_EQ(sim.Eval("(cadr (assoc -3 (entget (entlast) '(\"PLOVIT\"))))"), "(\"PLOVIT\" (1000 . \"ă\"))");
  EXPECT_EQ(sim.Eval("(assoc -3 (entget (entlast)))"), "nil");  // without applications, no extended data
}

TEST(CadsimDrawing, EntityListFunctions) {
  Sim sim;
  ASSERT_TRUE(sim.Run(R"(
    (setq a (progn (entmake '((0 . "LINE")(8 . "A")(10 0 0)(11 1 1))) (entlast)))
    (entmake '((0 . "POLYLINE")(8 . "P")(66 . 1)(70 . 8)))
    (entmake '((0 . "VERTEX")(10 1 2 3)(70 . 32)))
    (entmake '((0 . "SEQEND")))
    (setq p (entlast))
    (setq c (progn (entmake '((0 . "CIRCLE")(8 . "C")(10 5 5)(40 . 1.0))) (entlast)))
  )")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(eq (entnext) a)"), "T");
  EXPECT_EQ(sim.Eval("(eq (entnext a) p)"), "T");
  EXPECT_EQ(sim.Eval("(cdr (assoc 0 (entget (entnext p))))"), "\"VERTEX\"");          // sub-entities follow
  EXPECT_EQ(sim.Eval("(cdr (assoc 0 (entget (entnext (entnext p)))))"), "\"SEQEND\"");
  EXPECT_EQ(sim.Eval("(eq (entnext (entnext (entnext p))) c)"), "T");
  EXPECT_EQ(sim.Eval("(entnext c)"), "nil");
  EXPECT_EQ(sim.Eval("(eq (handent (cdr (assoc 5 (entget c)))) c)"), "T");
  EXPECT_EQ(sim.Eval("(cdr (assoc 410 (entget c)))"), "\"Model\"");
  // entmod changes the groups, not the type; a missing layer is made.
  EXPECT_NE(sim.Eval("(entmod (subst (cons 40 2.5) (assoc 40 (entget c)) (subst (cons 8 \"C2\") (assoc 8 (entget c)) (entget c))))"), "nil");
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 40 (entget c))) (cdr (assoc 8 (entget c))))"), "(2.5 \"C2\")");
  EXPECT_EQ(sim.Eval("(entmod (subst (cons 0 \"ARC\") (assoc 0 (entget c)) (entget c)))"), "nil");
  // entdel deletes and restores; a deleted entity has no list or handle.
  const QString h = sim.Eval("(cdr (assoc 5 (entget c)))");
  EXPECT_EQ(sim.Eval("(progn (entdel c) (list (entget c) (handent " + h + ") (eq (entlast) p)))"), "(nil nil T)");
  EXPECT_NE(sim.Eval("(progn (entdel c) (entget c))"), "nil");
  // Tables.
  EXPECT_EQ(sim.Eval("(cdr (assoc 62 (tblsearch \"LAYER\" \"0\")))"), "7");
  EXPECT_EQ(sim.Eval("(cdr (assoc 2 (entget (tblobjname \"LAYER\" \"A\"))))"), "\"A\"");
  EXPECT_EQ(sim.Eval("(tblsearch \"LAYER\" \"none\")"), "nil");
  EXPECT_EQ(sim.Eval("(entmod (list (cons -1 (tblobjname \"LAYER\" \"A\")) 5))"), "nil");  // not a group: refused, no crash
  EXPECT_NE(sim.Eval("(entmod (list (cons -1 (tblobjname \"LAYER\" \"A\")) '(62 . 3)))"), "nil");
  EXPECT_EQ(sim.Eval("(cdr (assoc 62 (tblsearch \"LAYER\" \"A\")))"), "3");
  EXPECT_EQ(sim.Eval("(list (regapp \"APP1\") (regapp \"app1\"))"), "(\"APP1\" nil)");
  EXPECT_EQ(sim.Eval("(tblsearch \"NOTABLE\" \"x\")"), "ERROR: bad argument value: table name \"NOTABLE\"");
  // System variables.
  EXPECT_EQ(sim.Eval("(progn (setvar \"CLAYER\" \"a\") (getvar \"CLAYER\"))"), "\"A\"");
  EXPECT_EQ(sim.Eval("(setvar \"CLAYER\" \"NONE\")"), "ERROR: AutoCAD variable setting rejected: \"CLAYER\" \"NONE\"");
  EXPECT_EQ(sim.Eval("(setvar \"OSMODE\" 1.0)"), "ERROR: AutoCAD variable setting rejected: \"OSMODE\" 1.0");
  EXPECT_EQ(sim.Eval("(setvar \"NOSUCHVAR\" 1)"), "ERROR: AutoCAD variable setting rejected: \"NOSUCHVAR\"");
  EXPECT_EQ(sim.Eval("(getvar \"NOSUCHVAR\")"), "nil");
  EXPECT_EQ(sim.Eval("(getvar \"CTAB\")"), "\"Model\"");
}

// ssget: "_X" with wild cards and extended data; the window modes see only
// what the current view shows.
TEST(CadsimDrawing, SelectionSets) {
  Sim sim;
  ASSERT_TRUE(sim.Run(R"(
    (regapp "PLOVIT")
    (entmake '((0 . "LINE")(8 . "PARCELE_1")(10 0 0)(11 10 0)))
    (entmake '((0 . "LINE")(8 . "PARCELE_2")(62 . 1)(10 20 20)(11 30 30)(-3 ("PLOVIT" (1070 . 4)))))
    (entmake '((0 . "CIRCLE")(8 . "ALT")(10 500 500)(40 . 1.0)))
    (command "._ZOOM" "_W" '(-5.0 -5.0) '(40.0 40.0))
  )")) << sim.Log().toStdString();
  struct Case {
    const char* expr;
    const char* want;
  } cases[] = {
      {"(sslength (ssget \"_X\"))", "3"},
      {"(sslength (ssget \"_X\" '((8 . \"parcele_#\"))))", "2"},
      {"(sslength (ssget \"X\" '((0 . \"LINE\") (62 . 1))))", "1"},
      {"(sslength (ssget \"_X\" '((-3 (\"PLOVIT\")))))", "1"},
      {"(ssget \"_X\" '((0 . \"TEXT\")))", "nil"},
      {"(sslength (ssget \"_W\" '(-1 -1) '(12 1)))", "1"},
      {"(ssget \"_W\" '(-1 -1) '(5 1))", "nil"},            // partly inside: not in a window
      {"(sslength (ssget \"_C\" '(-1 -1) '(5 1)))", "1"},    // crossing takes it
      {"(ssget \"_W\" '(400 400) '(600 600))", "nil"},       // outside the view
      {"(sslength (ssget \"_X\" '((0 . \"CIRCLE\"))))", "1"}, // _X sees everything
      {"(sslength (ssget \"_CP\" '((15 15) (35 15) (35 35) (15 35))))", "1"},
      {"(sslength (ssget \"_C\" '(-1 -1) '(40 40) '((8 . \"PARCELE_2\"))))", "1"},
      {"(ssget \"_F\" '((0 0) (1 1)))", "ERROR: ssget: selection mode \"_F\" is not supported"},
      {"(ssget \"_X\" '((-4 . \"<OR\")))", "ERROR: ssget: the -4 filter operators are not supported"},
      {"(progn (setq s (ssadd)) (ssadd (entlast) s) (ssadd (entlast) s) (sslength s))", "1"},
      {"(ssname (ssadd (entlast)) 1)", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

// textbox and the MTEXT height come from the font measure (see the README).
TEST(CadsimDrawing, TextMeasures) {
  Sim sim;
  double left = 0, right = 0, descent = 0;
  const double w = plovit::MeasureTextWithFont(nullptr, QStringLiteral("Parcela 12"), QStringLiteral("arial"), left, right, descent);
  const QString box = sim.Eval("(textbox '((1 . \"Parcela 12\") (40 . 2.0)))");
  EXPECT_EQ(box, QStringLiteral("((0.0 %1 0.0) (%2 2.0 0.0))").arg(plovit::cadsim::RealPrinted(-descent * 2), plovit::cadsim::RealPrinted(w * 2)));
  EXPECT_EQ(sim.Eval("(textbox '((1 . \"x\") (7 . \"NOSTYLE\")))"), "nil");
  // Three paragraphs, the last wrapped once in a narrow box: four lines.
  const double h = 2, box41 = plovit::TextWidthToDrawing(QStringLiteral("aaaa bbbb"), QStringLiteral("arial"), h) * 0.8;
  sim.Eval(QStringLiteral("(entmake (list '(0 . \"MTEXT\") '(10 0 0) '(40 . 2.0) (cons 41 %1) '(1 . \"a\\\\Pb\\\\Paaaa bbbb\")))").arg(box41, 0, 'g', 17));
  EXPECT_EQ(sim.Eval("(cdr (assoc 43 (entget (entlast))))"), plovit::cadsim::RealPrinted(2 + 3 * 2 * 5.0 / 3));
}

// LISP data live in the entity's extension dictionary and come back from the DXF.
TEST(CadsimDrawing, LispDataAndDxfReadBack) {
  QTemporaryDir dir;
  Sim sim;
  ASSERT_TRUE(sim.Run(R"(
    (regapp "PLOVIT")
    (entmake '((0 . "LWPOLYLINE")(8 . "Ş")(90 . 2)(70 . 1)(10 1 2)(42 . 0.5)(10 3 4)(-3 ("PLOVIT" (1000 . "id") (1040 . 2.5)))))
    (vlax-ldata-put (entlast) "IMOB_DATA" '("nr cad" "1234" 2 3.5 ("a" . "b")))
    (entmake '((0 . "BLOCK")(2 . "*U")(10 0 0)(70 . 1)))
    (entmake '((0 . "TEXT")(10 0 0)(40 . 1.0)(1 . "^ caret \"q\"")))
    (setq b (entmake '((0 . "ENDBLK"))))
    (entmake (list '(0 . "INSERT") (cons 2 b) '(10 5 5)))
  )")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(vlax-ldata-get (entnext) \"IMOB_DATA\")"), "(\"nr cad\" \"1234\" 2 3.5 (\"a\" . \"b\"))");
  EXPECT_EQ(sim.Eval("(vlax-ldata-get (entnext) \"NONE\" 0)"), "0");
  // An entity of the paper layout.
  sim.Eval("(setvar \"CTAB\" \"Layout1\")");
  sim.Eval("(entmake '((0 . \"POINT\")(8 . \"PAPER\")(10 10 10)))");
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(67 410))"), "(1 \"Layout1\")");
  sim.Eval("(setvar \"CTAB\" \"Model\")");
  const QString dxf = dir.filePath("a.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why));
  EXPECT_EQ(cadsimtest::CheckPairs(dxf), QString());
  QFile f(dxf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("$ACADVER\r\n  1\r\nAC1021\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n  8\r\n\xC5\x9E\r\n"));  // Ş in UTF-8
  EXPECT_TRUE(bytes.contains("^  caret"));

  Sim back;
  ASSERT_TRUE(back.s.LoadDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(back.s.Dump(), sim.s.Dump());
  EXPECT_TRUE(back.s.Dump().contains("LAYOUT \"Layout1\"\n")) << back.s.Dump().toStdString();
  EXPECT_EQ(back.Eval("(vlax-ldata-get (entnext) \"IMOB_DATA\")"), "(\"nr cad\" \"1234\" 2 3.5 (\"a\" . \"b\"))");
  // New handles continue after the read ones.
  back.Eval("(entmake '((0 . \"POINT\")(10 0 0)))");
  EXPECT_EQ(back.Eval("(> (atoi (cdr (assoc 5 (entget (entlast))))) 0)"), "T");
  const QString h = back.Eval("(cdr (assoc 5 (entget (entlast))))");
  EXPECT_FALSE(sim.s.Dump().contains("\n" + h.mid(1, h.size() - 2) + " ")) << h.toStdString() << sim.s.Dump().toStdString();

  // The checker finds what is wrong with a file.
  const QString bad = dir.filePath("bad.dxf");
  QFile b(bad);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\nabc\r\n 62\r\n1.5\r\n");
  b.close();
  const QString faults = cadsimtest::CheckPairs(bad);
  EXPECT_TRUE(faults.contains("group 10 wants a real")) << faults.toStdString();
  EXPECT_TRUE(faults.contains("group 62 wants an integer")) << faults.toStdString();
  EXPECT_TRUE(faults.contains("SECTION is not closed")) << faults.toStdString();
  EXPECT_TRUE(faults.contains("0/EOF")) << faults.toStdString();
  EXPECT_FALSE(back.s.LoadDxf(bad, &why));
}

TEST(CadsimDrawing, Commands) {
  QTemporaryDir dir;
  // A block file of cadsim's own.
  {
    Sim blk;
    ASSERT_TRUE(blk.Run("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0 0)(11 2 0)))"));
    QString why;
    ASSERT_TRUE(blk.s.SaveDxf(dir.filePath("MARK.dxf"), &why));
  }
  Sim sim;
  sim.s.lisp.searchPath << dir.path();
  ASSERT_TRUE(sim.Run(R"(
    (command "._UNDO" "_BE")
    (command "._LAYER" "_M" "NOU" "_C" "3" "" "_N" "ALT" "_C" 4 "ALT" "")
    (entmake '((0 . "LINE")(10 0 0)(11 10 0)))
    (setq l (entlast))
    (command "._MOVE" l "" '(0 0) '(5 5))
    (command "._ROTATE" l "" '(5 5) 90)
    (entmake '((0 . "CIRCLE")(10 0 0)(40 . 1.0)))
    (command "._SCALE" (entlast) "" '(0 0) 2.0)
    (command "._INSERT" "MARK" '(100 100) 2 "" 0)
    (setq ins (entlast))
    (command "._EXPLODE" ins)
    (entmake '((0 . "POINT")(10 7 7)))
    (command "._ERASE" (entlast) "")
    (command "._REGENALL")
    (command "._UCS" "_W")
    (command "._PLAN" "")
    (command "._UNDO" "_E")
    (command "._ZOOM" "_C" '(50 50) 20)
  )")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list (getvar \"CLAYER\") (cdr (assoc 62 (tblsearch \"LAYER\" \"NOU\"))) (cdr (assoc 62 (tblsearch \"LAYER\" \"ALT\"))))"),
            "(\"NOU\" 3 4)");
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 10 (entget l))) (cdr (assoc 11 (entget l))) (cdr (assoc 8 (entget l))))"),
            "((5.0 5.0 0.0) (5.0 15.0 0.0) \"NOU\")");
  EXPECT_EQ(sim.Eval("(cdr (assoc 40 (entget (entnext l))))"), "2.0");
  EXPECT_EQ(sim.Eval("(entget ins)"), "nil");  // exploded
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"POINT\"))))"), "ERROR: bad argument type: lselsetp: nil");
  EXPECT_TRUE(cadsimtest::DumpLine(sim.s, sim.Eval("(cdr (assoc 5 (entget (ssname (ssget \"_X\" '((0 . \"LINE\") (8 . \"0\"))) 0))))").remove('"'))
                  .contains("10=(100.0 100.0 0.0) 11=(104.0 100.0 0.0)"));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")"), "(50.0 50.0 0.0)");
  EXPECT_EQ(sim.Eval("(getvar \"VIEWSIZE\")"), "20.0");
  // Answers a prompt cannot take, and a command waiting for more.
  EXPECT_EQ(sim.Eval("(command \"._LAYER\" \"_Q\" \"\")"), "ERROR: LAYER: the prompt wants a LAYER option, not \"_Q\"");
  EXPECT_EQ(sim.Eval("(command \"._INSERT\" \"NOSUCHBLOCK\" '(0 0) 1 1 0)"),
            "ERROR: INSERT: block \"NOSUCHBLOCK\" is not defined and no file holds it");
  sim.Eval("(command \"._MOVE\")");
  EXPECT_EQ(sim.Eval("(getvar \"CMDACTIVE\")"), "1");
  sim.Eval("(command)");
  EXPECT_EQ(sim.Eval("(getvar \"CMDACTIVE\")"), "0");
  // QSAVE writes the drawing; CLOSE closes it.
  sim.s.dwg.path = dir.filePath("plan.dxf");
  sim.Eval("(command \"._QSAVE\" \".CLOSE\")");
  EXPECT_TRUE(QFile::exists(dir.filePath("plan.dxf")));
  EXPECT_TRUE(sim.s.closed);
}

// Plots: the prompts answered in the order of the product's plot builders;
// devices and papers come from the scenario.
TEST(CadsimDrawing, PlotAndAutomation) {
  plovit::cadsim::Scenario sc;
  QString err;
  ASSERT_TRUE(sc.Parse("device DWG To PDF.pc3|ISO_full_bleed_A4_(210.00_x_297.00_MM)|ISO_A3\nstyletable monochrome.ctb\n", &err))
      << err.toStdString();
  plovit::cadsim::SessionOptions o;
  o.activeX = true;
  Sim sim(o, &sc);
  ASSERT_TRUE(sim.Run(R"(
    (command "._-PLOT" "_Y" "" "DWG To PDF.pc3" "ISO_A3" "_M" "_L" "_N" "_W" '(0.0 297) '(210 0.0) "1=1" "_C" "_Y" "monochrome.ctb" "_Y" "" "/tmp/p.pdf" "_Y" "_Y")
    (command "._-PLOT" "_N" "" "PREVIOUS PLOT" "" "/tmp/q.pdf" "_N" "_Y")
    (setq lay (vla-get-ActiveLayout (vla-get-ActiveDocument (vlax-get-acad-object))))
    (vla-put-ConfigName lay "DWG To PDF.pc3")
    (setq papers (vlax-safearray->list (vlax-variant-value (vla-GetCanonicalMediaNames lay))))
    (setq devices (vlax-safearray->list (vlax-variant-value (vla-GetPlotDeviceNames lay))))
  )")) << sim.Log().toStdString();
  ASSERT_EQ(sim.s.plotLog.size(), 2);
  EXPECT_TRUE(sim.s.plotLog[0].contains("device=\"DWG To PDF.pc3\" paper=\"ISO_A3\"")) << sim.s.plotLog[0].toStdString();
  EXPECT_TRUE(sim.s.plotLog[0].contains("file=\"/tmp/p.pdf\""));
  EXPECT_EQ(sim.Eval("(list papers devices (vla-get-ConfigName lay))"),
            "((\"ISO_full_bleed_A4_(210.00_x_297.00_MM)\" \"ISO_A3\") (\"DWG To PDF.pc3\") \"DWG To PDF.pc3\")");
  EXPECT_EQ(sim.Eval("(command \"._-PLOT\" \"_Y\" \"\" \"DWG To PDF.pc3\" \"Letter\")"),
            "ERROR: -PLOT: paper \"Letter\" is not offered by \"DWG To PDF.pc3\"");
  EXPECT_EQ(sim.Eval("(vl-catch-all-error-p (vl-catch-all-apply 'vla-item (list (vla-get-Layouts (vla-get-ActiveDocument (vlax-get-acad-object))) \"NoSuch\")))"), "T");
  // Without the automation option the functions do not exist.
  Sim plain;
  EXPECT_EQ(plain.Eval("(vlax-get-acad-object)"), "ERROR: no function definition: VLAX-GET-ACAD-OBJECT");
}

// A table name given with the script's \U+XXXX escapes is the name it made:
// CLAYER, TEXTSTYLE and CELTYPE take it as tblsearch does; an unknown one is refused.
TEST(CadsimDrawing, CurrentNamesReadUnicodeEscapes) {
  Sim sim;
  ASSERT_TRUE(sim.Run("(command \"._LAYER\" \"_N\" \"Ax\\\\U+0219\" \"\")")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(setvar \"CLAYER\" \"Ax\\\\U+0219\")"), QString::fromUtf8("\"Axș\""));
  EXPECT_EQ(sim.Eval("(getvar \"CLAYER\")"), QString::fromUtf8("\"Axș\""));
  EXPECT_TRUE(sim.Eval("(setvar \"CLAYER\" \"Ax\\\\U+021B\")").startsWith("ERROR: AutoCAD variable setting rejected"));
  EXPECT_EQ(sim.Eval("(setvar \"TEXTSTYLE\" \"\\\\U+0053tandard\")"), "\"Standard\"");
}

// Texts are saved as DXF 2007 (UTF-8): letters outside code page 1250 (ș ț
// Ș Ț) are read back as themselves by GDAL and ezdxf, in layer names too; a
// DXF 2000 file in its code page still loads.
TEST(CadsimDrawing, RomanianLettersSurviveTheSavedDrawing) {
  QTemporaryDir dir;
  Sim sim;
  const QString lay = QString::fromUtf8("Limite ș ț Ș Ț ă ş ţ"), txt = QString::fromUtf8("Strada Ștefan cel Mare, nr. ț2");
  sim.s.lisp.Set("LAY", plovit::cadsim::MkStr(lay));
  sim.s.lisp.Set("TXT", plovit::cadsim::MkStr(txt));
  ASSERT_TRUE(sim.Run("(entmake (list '(0 . \"TEXT\") (cons 8 LAY) '(10 1.0 2.0 0.0) '(40 . 2.5) (cons 1 TXT)))"))
      << sim.Log().toStdString();
  const QString h = cadsimtest::LastHandle(sim);
  const QString dxf = dir.filePath("ro.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(cadsimtest::CheckPairs(dxf), QString());
  QFile f(dxf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("\\U+"));
  Sim back;
  ASSERT_TRUE(back.s.LoadDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(back.s.Dump(), sim.s.Dump());
  // the same drawing as DXF 2000 in code page 1250 with its escapes
  QByteArray old;
  {
    QFile g(dxf);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    old = g.readAll();
  }
  old.replace("AC1021", "AC1015");
  old.replace(lay.toUtf8(), plovit::DxfEncodeText(lay));
  old.replace(QString::fromUtf8("Ștefan cel Mare, nr. ț").toUtf8(), plovit::DxfEncodeText(QString::fromUtf8("Ștefan cel Mare, nr. ț")));
  const QString olddxf = dir.filePath("old.dxf");
  {
    QFile g(olddxf);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(old);
  }
  Sim older;
  ASSERT_TRUE(older.s.LoadDxf(olddxf, &why)) << why.toStdString();
  EXPECT_EQ(older.s.Dump(), sim.s.Dump());

  PLOVIT_REQUIRE_TOOL("ogrinfo");
  const auto feats = cadsimtest::Ogr(dxf);
  ASSERT_TRUE(feats.count(h));
  EXPECT_EQ(feats.at(h).layer, lay);
  EXPECT_EQ(feats.at(h).text, txt);
  if (!cadsimtest::HaveEzdxf()) {
    if (plovit::test::UnderCi()) FAIL() << "python3-ezdxf missing";
    GTEST_SKIP() << "python3-ezdxf missing";
  }
  const auto r = plovit::test::Run(cadsimtest::Python(), {"-c",
                                                         "import sys, ezdxf\n"
                                                         "d = ezdxf.readfile(sys.argv[1])\n"
                                                         "t = d.modelspace().query('TEXT')[0]\n"
                                                         "sys.stdout.buffer.write(('%s|%s|%s' % (d.dxfversion, t.dxf.layer, t.dxf.text)).encode('utf-8'))\n"
                                                         "assert d.layers.has_entry(t.dxf.layer)\n",
                                                         dxf});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out), "AC1021|" + lay + "|" + txt);
}

// A drawing whose file gives one handle to two entities (or gives an entity
// no handle and a later one the handle that would be made for it) loads with
// each entity under a handle of its own, as a CAD renumbers on loading; the
// saved file then names every handle once and reads back.
TEST(CadsimDrawing, ReusedHandlesAreRenumberedOnLoading) {
  QTemporaryDir dir;
  Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 1.0 0.0 0.0)))"));
  const QString h1 = cadsimtest::LastHandle(sim);
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 2.0 0.0 0.0)))"
                      "(entmake '((0 . \"POLYLINE\")(8 . \"0\")(66 . 1)(70 . 0)))"
                      "(entmake '((0 . \"VERTEX\")(8 . \"0\")(10 0.0 0.0 0.0)))"
                      "(entmake '((0 . \"VERTEX\")(8 . \"0\")(10 3.0 0.0 0.0)))"
                      "(entmake '((0 . \"SEQEND\")(8 . \"0\")))"));
  const QString src = dir.filePath("a.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(src, &why)) << why.toStdString();
  QFile f(src);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  // every LINE, POLYLINE and VERTEX of the entities gets the first line's handle
  const qsizetype ents = bytes.indexOf("\r\nENTITIES\r\n");
  ASSERT_GT(ents, 0);
  QByteArray tail = bytes.mid(ents);
  static const QRegularExpression handle("(\\r\\n  0\\r\\n(LINE|POLYLINE|VERTEX)\\r\\n  5\\r\\n)[0-9A-F]+\\r\\n");
  tail = QString::fromLatin1(tail).replace(handle, "\\1" + h1 + "\r\n").toLatin1();
  bytes = bytes.left(ents) + tail;
  const QString dup = dir.filePath("dup.dxf");
  {
    QFile g(dup);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
  }
  ASSERT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("\\r\\n  5\\r\\n" + h1 + "\\r\\n")), 5);
  Sim back;
  ASSERT_TRUE(back.s.LoadDxf(dup, &why)) << why.toStdString();
  const QString dump = back.s.Dump();
  EXPECT_EQ(dump.count(" LINE "), 2) << dump.toStdString();
  EXPECT_EQ(dump.count(" VERTEX "), 2) << dump.toStdString();
  QStringList seen;
  for (const QString& l : dump.split(u'\n')) {
    const QString t = l.trimmed();
    if (t.contains(QRegularExpression("^[0-9A-F]+ [A-Z]"))) {
      const QString h = t.section(u' ', 0, 0);
      EXPECT_FALSE(seen.contains(h)) << h.toStdString() << "\n" << dump.toStdString();
      seen << h;
    }
  }
  // saved: every handle once, and its own reader takes it
  const QString out = dir.filePath("out.dxf");
  ASSERT_TRUE(back.s.SaveDxf(out, &why)) << why.toStdString();
  const auto r = plovit::test::Run(cadsimtest::Python(), {"-c",
                                                         "import sys, collections\n"
                                                         "l = open(sys.argv[1], 'rb').read().split(b'\\r\\n')\n"
                                                         "c = collections.Counter(l[i + 1] for i in range(0, len(l) - 1, 2) if l[i].strip() in (b'5', b'105'))\n"
                                                         "print(sorted(h.decode() for h, n in c.items() if n > 1))\n",
                                                         out});
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), "[]") << r.err.toStdString();
  Sim again;
  ASSERT_TRUE(again.s.LoadDxf(out, &why)) << why.toStdString();
  EXPECT_EQ(again.s.Dump(), dump);
}
