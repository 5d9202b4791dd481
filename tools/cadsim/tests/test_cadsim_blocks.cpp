// The LISP library's block functions, the block, style, zoom and move
// builders, the settings lines and the geometry writers, run in the
// simulated CAD; and a table of hostile names and texts through every
// builder: the script runs, the intended entity carries the name unchanged
// and nothing else ran.
#include "CadsimTest.h"

#include "EntMake.h"
#include "FctStr.h"
#include "FisSel.h"
#include "Geometry.h"
#include "GeometryLsp.h"
#include "LispText.h"
#include "LspLib.h"

#include <QDir>
#include <QFile>

using namespace plovit;
using cadsimtest::Sim;

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

namespace {

// What the script writer does when it saves: characters above 127 as
// "\\U+XXXX" (two backslashes in the file).
QString Saved(const QString& text) { return EscapeNonAscii(text); }

// A block file PCT.dwg (its drawing as DXF text: cadsim has no DWG reader):
// a circle and the attribute definitions NR, COTA and COD.
void WriteBlockFile(const QString& dir) {
  Sim b;
  ASSERT_TRUE(b.Run(R"((entmake '((0 . "CIRCLE")(8 . "0")(10 0.0 0.0 0.0)(40 . 0.5)))
    (entmake '((0 . "ATTDEF")(8 . "0")(10 1.0 0.0 0.0)(40 . 1.0)(1 . "?")(3 . "Nr")(2 . "NR")(70 . 0)(41 . 1.0)))
    (entmake '((0 . "ATTDEF")(8 . "0")(10 1.0 -1.5 0.0)(40 . 1.0)(1 . "0.00")(3 . "Cota")(2 . "COTA")(70 . 0)(41 . 0.9)))
    (entmake '((0 . "ATTDEF")(8 . "0")(10 1.0 -3.0 0.0)(40 . 1.0)(1 . "")(3 . "Cod")(2 . "COD")(70 . 0)(41 . 1.0))))"))
      << b.Log().toStdString();
  QString why;
  ASSERT_TRUE(b.s.SaveDxf(dir + "/PCT.dwg", &why)) << why.toStdString();
}

// A session with the prologue's application and angle constants, the block
// folder on the search path and the given library functions emitted.
void Prepare(Sim& sim, const QString& dir, const QStringList& functions) {
  sim.s.lisp.searchPath << dir;
  ASSERT_TRUE(sim.Run(QStringLiteral("(regapp \"PLOVIT\")\n(setvar \"ATTREQ\" 0)\n") + LspSetAngleConstants() + "\n" +
                      LspLibLines(functions).join("\n") + "\n" + LspZoomWindowPts(-1000, -1000, 1000, 1000),
                      "library"))
      << sim.Log().toStdString();
}

// The attributes of an INSERT: tag -> (value, width factor).
std::map<QString, std::pair<QString, QString>> Attribs(Sim& sim, const QString& ins) {
  std::map<QString, std::pair<QString, QString>> out;
  const QString list = sim.Eval("(progn (setq e (entnext " + ins + ") r nil)"
                                "(while (and e (= (cdr (assoc 0 (entget e))) \"ATTRIB\"))"
                                "(setq r (cons (list (cdr (assoc 2 (entget e))) (cdr (assoc 1 (entget e))) (cdr (assoc 41 (entget e)))) r)"
                                " e (entnext e))) r)");
  static const QRegularExpression item("\\(\"([^\"]*)\" \"([^\"]*)\" ([^)]*)\\)");
  for (auto it = item.globalMatch(list); it.hasNext();) {
    const auto m = it.next();
    out[m.captured(1)] = {m.captured(2), m.captured(3)};
  }
  return out;
}

int Count(Sim& sim, const QString& filter) {
  return sim.Eval("(if (setq s (ssget \"_X\" " + filter + ")) (sslength s) 0)").toInt();
}

}  // namespace

TEST(CadsimBlocks, InsertFromTheBlockFileAndFillAttributes) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  Sim sim;
  Prepare(sim, dir.path(), {"IBK_1", "IBK_2", "IBK_3", "TestIsBlkCuAttr"});
  ASSERT_TRUE(sim.Run(LspCallInsertBlock("PCT", 100, 200, 2, "NR", "12a", false, "PUNCTE", 0.8, "") + "\n(setq I1 (entlast))\n" +
                      LspCallInsertBlock("PCT", 110, 200, 1, "NR", "13", false, "", 0, "") + "\n(setq I2 (entlast))\n" +
                      LspCallInsertBlock2("PCT", 120, 200, 1, "COTA", "101.25", "NR", "14", false, "PUNCTE", "") + "\n(setq I3 (entlast))\n" +
                      LspCallInsertBlock3("PCT", 130, 200, 1, "COD", "BORNA", "NR", "15", "COTA", "99.00", false, "", "") +
                      "\n(setq I4 (entlast))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(mapcar '(lambda (e) (cdr (assoc 8 (entget e)))) (list I1 I2 I3 I4))"), "(\"PUNCTE\" \"0\" \"PUNCTE\" \"0\")");
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 2 (entget I1))) (cdr (assoc 10 (entget I1))) (cdr (assoc 41 (entget I1))))"),
            "(\"PCT\" (100.0 200.0 0.0) 2.0)");
  EXPECT_EQ(sim.Eval("(TestIsBlkCuAttr (entget I1))"), "T");
  auto a1 = Attribs(sim, "I1");
  EXPECT_EQ(a1["NR"], std::make_pair(QString("12a"), QString("0.8")));      // value and width factor
  EXPECT_EQ(a1["COTA"], std::make_pair(QString("0.00"), QString("0.9")));   // the others as defined
  auto a2 = Attribs(sim, "I2");
  EXPECT_EQ(a2["NR"], std::make_pair(QString("13"), QString("1.0")));       // width factor 0: kept
  auto a3 = Attribs(sim, "I3");
  EXPECT_EQ(a3["COTA"].first, "101.25");
  EXPECT_EQ(a3["NR"].first, "14");
  EXPECT_EQ(a3["COTA"].second, "0.9");  // IBK_2 changes no width factor
  auto a4 = Attribs(sim, "I4");
  EXPECT_EQ(a4["COD"].first, "BORNA");
  EXPECT_EQ(a4["NR"].first, "15");
  EXPECT_EQ(a4["COTA"].first, "99.00");
  // the attribute's position follows the insertion's scale
  EXPECT_EQ(sim.Eval("(cdr (assoc 10 (entget (entnext I1))))"), "(102.0 200.0 0.0)");

  // a block neither in the drawing nor on file: nothing inserted, nothing of
  // the last insertion changed
  const QString before = cadsimtest::DumpLine(sim.s, cadsimtest::LastHandle(sim));
  EXPECT_FALSE(sim.Run(LspCallInsertBlock("NOSUCH", 0, 0, 1, "NR", "x", false, "L", 0, "")));
  EXPECT_EQ(cadsimtest::DumpLine(sim.s, cadsimtest::LastHandle(sim)), before);
}

TEST(CadsimBlocks, DeletionsRemoveExactlyTheIntendedInserts) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  Sim sim;
  Prepare(sim, dir.path(), {"IBK_1", "DelAllBlockName", "DelBlockNameInWin", "DelBlkWithNameAndPoz", "DelBlockWithAttr", "DelBlkXdata"});
  // blocks whose names a wild-card pattern would confuse
  ASSERT_TRUE(sim.Run(R"((foreach n '("PC#" "PC1" "PC.")
      (entmake (list '(0 . "BLOCK") (cons 2 n) '(10 0.0 0.0 0.0) '(70 . 0)))
      (entmake '((0 . "LINE")(8 . "0")(10 0.0 0.0 0.0)(11 1.0 0.0 0.0)))
      (entmake '((0 . "ENDBLK"))))
    (foreach n '("PC#" "PC1" "PC." "pc#")
      (entmake (list '(0 . "INSERT") (cons 2 n) '(10 5.0 5.0 0.0)))))"))
      << sim.Log().toStdString();
  ASSERT_TRUE(sim.Run(LspCallDelAllBlockName("PC#")));
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 2);  // PC1 and PC. stay; pc# is the same block as PC#
  EXPECT_EQ(sim.Eval("(ssget \"_X\" '((2 . \"PC`#\")))"), "nil");

  // inserts of PCT at (0 0), (50 50), (500 500), with numbers
  QString ins;
  int k = 0;
  for (const auto& [x, y, nr] : std::vector<std::tuple<double, double, const char*>>{
           {0, 0, "1a"}, {50, 50, "1A"}, {500, 500, "1a"}, {300, 300, "2"}, {-300, -300, "1b"}})
    ins += LspCallInsertBlock("PCT", x, y, 1, "NR", nr, false, "", 0, "") + QString("\n(setq P%1 (entlast))\n").arg(k++);
  ASSERT_TRUE(sim.Run(ins)) << sim.Log().toStdString();
  auto live = [&](int i) { return sim.Eval(QString("(if (entget P%1) T nil)").arg(i)); };
  // with attribute, case ignored, only inside the window
  ASSERT_TRUE(sim.Run(LspCallDelBlockWithAttr("PCT", "nr", "1A", -100, -100, 100, 100)));
  EXPECT_EQ(live(0), "nil");
  EXPECT_EQ(live(1), "nil");
  EXPECT_EQ(live(2), "T");  // "1a" but outside the window
  EXPECT_EQ(live(3), "T");
  // everywhere with SelAll
  ASSERT_TRUE(sim.Run("(DelBlockWithAttr \"PCT\" \"NR\" \"1A\" nil nil T)"));
  EXPECT_EQ(live(2), "nil");
  EXPECT_EQ(live(3), "T");
  EXPECT_EQ(live(4), "T");
  // by position: only the one about (300 300)
  ASSERT_TRUE(sim.Run("(DelBlkWithNameAndPoz \"PCT\" '(300.0 300.0) 5.0)"));
  EXPECT_EQ(live(3), "nil");
  EXPECT_EQ(live(4), "T");
  ASSERT_TRUE(sim.Run(LspCallDelBlockNameInWin("PCT", -400, -400, -200, -200)));
  EXPECT_EQ(live(4), "nil");
  // nothing to delete: nothing happens
  ASSERT_TRUE(sim.Run(LspCallDelAllBlockName("PCT") + "\n" + LspCallDelBlockNameInWin("PCT", 0, 0, 1, 1)));
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 2);

  // by extended data: 7 goes, 8 and the inserts without data stay
  ASSERT_TRUE(sim.Run(LspEntmakeAnonBlockBegin(0, 0, 0) + "\n" + LspEntmakeLine(0, 0, 0, 1, 1, 0, 256, "0", "", 1, "", 3) + "\n" +
                      LspEntmakeEndBlock() + "\n" + LspInsertBlockWithXData(1, 1, 0, "A", 7, true, "") + "\n" +
                      LspInsertBlockWithXData(2, 2, 0, "A", 8, true, "") + "\n" + LspInsertBlockWithXData(3, 3, 0, "A", 7, true, "") +
                      "\n" + LspCallDelBlkXdata(7)))
      << sim.Log().toStdString();
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\") (-3 (\"PLOVIT\")))"), 1);
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 3);
  EXPECT_FALSE(sim.Log().contains("refused")) << sim.Log().toStdString();
}

TEST(CadsimBlocks, AnonymousBlockCopiesSequencesAndCarriesItsId) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  Sim sim;
  Prepare(sim, dir.path(), {"IBK_1", "MakeAnonimBlkExData"});
  ASSERT_TRUE(sim.Run(LspEntmakePolylineHeader(false, 0, 256, "P3") + LspEntmakeVertex3D(0, 0, 1) + LspEntmakeVertex3D(10, 0, 2) +
                      LspEntmakeVertex3D(10, 10, 3) + LspEntmakeSeqEnd("") + "\n(setq S (ssadd (entlast) (ssadd)))\n" +
                      LspCallInsertBlock("PCT", 20, 20, 1, "NR", "7", false, "PUNCTE", 0, "") + "\n(ssadd (entlast) S)\n" +
                      "(setvar \"CLAYER\" \"0\")\n(setq B (MakeAnonimBlkExData S '(5.0 5.0 0.0) 1.0 42))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 0 (entget B)))"), "\"INSERT\"");
  EXPECT_EQ(sim.Eval("(cdr (assoc -3 (entget B '(\"PLOVIT\"))))"), "((\"PLOVIT\" (1070 . 42)))");
  EXPECT_EQ(sim.Eval("(cdr (assoc 10 (entget B)))"), "(5.0 5.0 0.0)");
  EXPECT_EQ(Count(sim, "'((0 . \"POLYLINE\"))"), 0);  // the originals are erased
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 1);
  const QString name = sim.Eval("(cdr (assoc 2 (entget B)))").remove(u'"');
  const cadsim::Block* b = sim.s.dwg.FindBlock(name);
  ASSERT_TRUE(b) << name.toStdString();
  ASSERT_EQ(b->ents.size(), 2u);
  const cadsim::Entity* poly = sim.s.dwg.Find(b->ents[0]);
  const cadsim::Entity* ins = sim.s.dwg.Find(b->ents[1]);
  ASSERT_TRUE(poly && ins);
  EXPECT_EQ(poly->type, "POLYLINE");
  QStringList subs;
  for (uint64_t h : poly->subs) subs << sim.s.dwg.Find(h)->type;
  EXPECT_EQ(subs, (QStringList{"VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
  EXPECT_EQ(ins->type, "INSERT");
  subs.clear();
  for (uint64_t h : ins->subs) subs << sim.s.dwg.Find(h)->type;
  EXPECT_EQ(subs, (QStringList{"ATTRIB", "ATTRIB", "ATTRIB", "SEQEND"}));
  EXPECT_EQ(cadsim::Drawing::GroupStr(sim.s.dwg.Find(ins->subs[0])->data, 1), "7");
  // an empty selection gives nil and makes nothing
  EXPECT_EQ(sim.Eval("(MakeAnonimBlkExData (ssadd) '(0.0 0.0) 1.0 1)"), "nil");
  EXPECT_EQ(sim.Eval("(MakeAnonimBlkExData nil '(0.0 0.0) 1.0 1)"), "nil");
}

TEST(CadsimBlocks, DefineBlockStyleRotationZoomAndMove) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  Sim sim;
  Prepare(sim, dir.path(), {"RotLastEnt"});
  // the block definition from its file, no reference left; the layer exists
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LAYER\")(100 . \"AcDbSymbolTableRecord\")(100 . \"AcDbLayerTableRecord\")(2 . \"SIMB\")(70 . 0)(62 . 3)))\n" +
                      LspDefineBlock("PCT", dir.path() + "/", "SIMB", 1, 2, 0, 1, true, "")))
      << sim.Log().toStdString();
  EXPECT_TRUE(sim.s.dwg.FindBlock("PCT"));
  EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 0);
  EXPECT_EQ(sim.Eval("(getvar \"CLAYER\")"), "\"SIMB\"");
  ASSERT_TRUE(sim.Run(LspDefineBlock("PCT", "/nowhere/", "NOLAYER", 1, 2, 0, 2, false, "")));
  EXPECT_EQ(sim.Eval("(list (cdr (assoc 2 (entget (entlast)))) (cdr (assoc 41 (entget (entlast)))) (getvar \"CLAYER\"))"),
            "(\"PCT\" 2.0 \"SIMB\")");
  // a block that is nowhere: BlkName nil, nothing inserted
  ASSERT_TRUE(sim.Run(LspDefineBlock("LIPSA", dir.path() + "/", "", 0, 0, 0, 1, false, "")));
  EXPECT_EQ(sim.Eval("BlkName"), "nil");

  // text style: made once; a second call and another letter case change nothing
  ASSERT_TRUE(sim.Run(LspEnsureTextStyle("STIL", "arial.ttf")));
  const QString style = sim.Eval("(entget (tblobjname \"STYLE\" \"STIL\"))");
  EXPECT_TRUE(style.contains("(3 . \"arial.ttf\")") && style.contains("(42 . 0.2)")) << style.toStdString();
  ASSERT_TRUE(sim.Run(LspEnsureTextStyle("STIL", "arial.ttf") + "\n" + LspEnsureTextStyle("stil", "ARIAL.TTF")));
  EXPECT_EQ(sim.Eval("(entget (tblobjname \"STYLE\" \"STIL\"))"), style);
  ASSERT_TRUE(sim.Run(LspEnsureTextStyle("STIL", "romans.shx")));
  EXPECT_TRUE(sim.Eval("(entget (tblobjname \"STYLE\" \"STIL\"))").contains("(3 . \"romans.shx\")"));

  // rotation about a point by the reference option
  ASSERT_TRUE(sim.Run(LspEntmakeLine(1, 0, 0, 2, 0, 0, 256, "0", "", 1, "", 3) + "\n" + LspCallRotLastEnt(0, 0, M_PI / 2)));
  EXPECT_EQ(sim.Eval("(equal (list (cdr (assoc 10 (entget (entlast)))) (cdr (assoc 11 (entget (entlast))))) "
                     "'((0.0 1.0 0.0) (0.0 2.0 0.0)) 1e-9)"),
            "T");

  // move, object snaps off for both points
  ASSERT_TRUE(sim.Run("(setq PtDest '(11.0 1.0))\n" + LspMoveCommand("(entlast)", 0, 0, "PtDest")));
  EXPECT_EQ(sim.Eval("(equal (cdr (assoc 11 (entget (entlast)))) '(11.0 3.0 0.0) 1e-9)"), "T");

  // zooms move the view
  ASSERT_TRUE(sim.Run(LspZoomWindowPts(100, 200, 300, 400)));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")"), "(200.0 300.0 0.0)");
  EXPECT_EQ(sim.Eval("(getvar \"VIEWSIZE\")"), "200.0");
  ASSERT_TRUE(sim.Run(LspZoomWindowPts(7, 8, 7, 8)));  // one point: a centre zoom of height 10
  EXPECT_EQ(sim.Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), "((7.0 8.0 0.0) 10.0)");
  ASSERT_TRUE(sim.Run(LspZoomScale(0.5)));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWSIZE\")"), "20.0");
  ASSERT_TRUE(sim.Run(LspZoomCenter(-50, 60, 30)));
  EXPECT_EQ(sim.Eval("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), "((-50.0 60.0 0.0) 30.0)");
  ASSERT_TRUE(sim.Run(LspZoomWindow("'(0.0 0.0)", "'(40.0 10.0)")));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")"), "(20.0 5.0 0.0)");
  ASSERT_TRUE(sim.Run(LspZoomObject("(entlast)")));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")"), "(11.0 2.5 0.0)");
}

// Hostile names and texts through every builder.
TEST(CadsimBlocks, HostileNamesAndTextsStayData) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  const QStringList hostile = {
      "a\"b",                                      // double quote
      "end\\",                                     // final backslash
      "l1\nl2",                                    // line feed
      "x\")(command \"._ERASE\" \"_ALL\" \"\")(princ \"",  // closes the string and calls a command
      "(quit)",                                    // a name in parentheses
      "(A)) (entdel (entlast)) ((B)",              // closes the list and calls a function, no quote needed
      QString::fromUtf8("ă ş ţ ș ț \"Ș\""),     // letters the 7-bit script writes as escapes
  };
  int made = 0;
  for (const QString& h : hostile) {
    Sim sim;
    Prepare(sim, dir.path(), {"IBK_1", "IBK_2", "IBK_3", "DelBlockWithAttr"});
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LINE\")(8 . \"0\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))(setq Sentinel (entlast))\n"
                        "(entmake '((0 . \"LTYPE\")(100 . \"AcDbSymbolTableRecord\")(100 . \"AcDbLinetypeTableRecord\")(2 . \"DASH\")(70 . 0)(3 . \"\")(72 . 65)(73 . 0)(40 . 0.0)))"))
        << sim.Log().toStdString();
    // a name the CAD accepts for a layer, block or style
    const bool validName = !h.contains(u'"') && !h.contains(u'\\') && !h.contains(u'\n');
    TPoly2D poly;
    poly.AddPoint(0, 0);
    poly.AddPoint(5, 0);
    poly.AddPoint(5, 5);
    poly.SetClosed(true);
    poly.SetNmLay(h);
    TCircle circle;
    circle.SetRadius(1);
    circle.SetNmLay(h);
    struct Step {
      const char* builder;
      QString lisp;
      bool needsValidName;  // the entity exists only when the CAD takes the name
      QString check;        // a LISP expression whose value must be the hostile text
    };
    const QString lay = "(cdr (assoc 8 (entget (entlast))))";
    const QString txt = "(cdr (assoc 1 (entget (entlast))))";
    const std::vector<Step> steps = {
        {"line", LspEntmakeLine(0, 0, 0, 1, 0, 0, 256, h, "", 1, "", 3), true, lay},
        {"circle", LspEntmakeCircle(0, 0, 0, 1, 256, h, "DASH", 1, ""), true, lay},
        {"lwpolyline", LspEntMakeLwPolyline(2, 256, false, 0, 0, false, h, "", 1, false, "") + LspLwPolylineVertex(0, 0, 0, 0, 0, 3) +
                           LspLwPolylineVertex(1, 1, 0, 0, 0, 3) + LspPrefixCloseParens(""), true, lay},
        {"text contents", LspEntmakeText(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 256, h, "Standard", "T", "", false, ""), false, txt},
        {"text layer", LspEntmakeText(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 256, "t", "Standard", h, "", false, ""), true, lay},
        {"mtext layer", LspEntmakeMText(0, 0, 0, 1, 1, 10, 0, false, 1, 256, "m", "Standard", h, ""), true, lay},
        {"insert layer", LspEntmakeInsert(0, 0, 0, 1, 0, h, "PCT", ""), true, lay},
        {"insert of the anonymous block", LspEntmakeAnonBlockBegin(0, 0, 0) + "\n" + LspEntmakeLine(0, 0, 0, 1, 1, 0, 256, "0", "", 1, "", 3) +
                                              "\n" + LspEntmakeEndBlock() + "\n" + LspInsertBlockWithXData(0, 0, 0, h, 1, true, ""), true, lay},
        {"3D polyline", LspEntmakePolylineHeader(false, 0, 256, h) + LspEntmakeVertex3D(0, 0, 0) + LspEntmakeVertex3D(1, 1, 1) +
                            LspEntmakeSeqEnd(""), true, lay},
        {"3D face", LspEntmake3DFace(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 256, h, ""), true, lay},
        {"geometry polygon", Saved(LspTextOf(poly, "")), true, lay},
        {"geometry circle", Saved(LspTextOf(circle, "")), true, lay},
        {"IBK_1 value", LspCallInsertBlock("PCT", 0, 0, 1, "NR", h, false, "", 0, ""), false, "(cdr (assoc 1 (entget (entnext (entlast)))))"},
        {"IBK_1 layer", LspCallInsertBlock("PCT", 0, 0, 1, "NR", "1", false, h, 0, ""), true, lay},
        {"IBK_3 values", LspCallInsertBlock3("PCT", 0, 0, 1, "NR", "1", "COTA", "2", "COD", h, false, "", ""), false,
         "(cdr (assoc 1 (entget (entnext (entnext (entnext (entlast)))))))"},
        {"block definition folder", LspDefineBlock("PCT", h, "", 0, 0, 0, 1, false, ""), false, "(cdr (assoc 2 (entget (entlast))))"},
        {"text style", LspEnsureTextStyle(h, h) + "\n(setq StyChk (tblobjname \"STYLE\" " + LspQuoteUnlessList(h) + "))", true,
         "(cdr (assoc 2 (entget StyChk)))"},
    };
    for (const Step& st : steps) {
      const QString before = sim.Eval("(entlast)");
      const int erased = sim.Log().count("command: \"._ERASE");
      EXPECT_TRUE(sim.Run(st.lisp, QString::fromLatin1(st.builder))) << st.builder << " with " << h.toStdString() << "\n" << sim.Log().toStdString();
      EXPECT_EQ(sim.Log().count("command: \"._ERASE"), erased) << st.builder;
      EXPECT_EQ(sim.Eval("(if (entget Sentinel) T nil)"), "T") << st.builder << " with " << h.toStdString();
      const QString got = sim.Eval(st.check);
      if (st.needsValidName && !validName) {
        // the CAD refuses such a name: nothing is made, nothing else runs
        EXPECT_NE(got, Printed(cadsim::MkStr(h), true)) << st.builder;
        continue;
      }
      QString want = h;
      if (QString(st.builder) == "block definition folder") want = "PCT";  // the block is found by name in the drawing
      EXPECT_EQ(got, cadsim::Printed(cadsim::MkStr(want), true)) << st.builder << " with " << h.toStdString() << "\n" << sim.Log().toStdString();
      ++made;
    }
    // MTEXT contents: quotes become apostrophes, the rest stays as given
    ASSERT_TRUE(sim.Run(LspEntmakeMText(0, 0, 0, 1, 1, 10, 0, false, 1, 256, h, "Standard", "M", "")));
    QString want = h;
    want.replace(u'"', u'\'');
    EXPECT_EQ(sim.Eval(txt), cadsim::Printed(cadsim::MkStr(want), true)) << h.toStdString();
    // deletion with a hostile value removes only the insert that holds it,
    // as the script file holds it (letters above 127 as escapes)
    ASSERT_TRUE(sim.Run(Saved(LspCallInsertBlock("PCT", 0, 0, 1, "NR", h, false, "", 0, "") + "\n(setq Keep nil)\n" +
                              LspCallInsertBlock("PCT", 1, 1, 1, "NR", h + "x", false, "", 0, "") + "\n(setq Keep (entlast))\n" +
                              LspCallDelBlockWithAttr("PCT", "NR", h, -10, -10, 10, 10))));
    EXPECT_EQ(sim.Eval("(if (entget Keep) T nil)"), "T") << h.toStdString();
    EXPECT_EQ(sim.Log().count("command: \"._ERASE\""), 1) << h.toStdString() << "\n" << sim.Log().toStdString();
    EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  }
  EXPECT_GT(made, 30);
}

// Two settings lines written in turn: the CAD loading the file sees the newer
// path; a polygon on a layer named with ș, written by the geometry writer.
TEST(CadsimBlocks, SettingsLinesAndGeometryScripts) {
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Plovit.lsp");
  QFile f(lsp);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("(defun PlvExe () DEXE)\r\n");
  f.close();
  ASSERT_TRUE(AddSetqLineToLspFile("/opt/old/Plovit", "DEXE", lsp));
  ASSERT_TRUE(AddSetqLineToLspFile("/opt/new \"x\"\\Plovit", "DEXE", lsp));
  Sim sim;
  ASSERT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(PlvExe)"), "\"/opt/new \\\"x\\\"\\\\Plovit\"");

  TPoly2D poly;
  poly.AddPoint(0, 0);
  poly.AddPoint(10, 0);
  poly.AddPoint(10, 10);
  poly.SetClosed(true);
  poly.SetNmLay(QString::fromUtf8("Hotar ș ț"));
  const QString script = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WriteToLspFile(poly, script, "", false));
  ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 8 (entget (entlast))))"), QString::fromUtf8("\"Hotar ș ț\""));
  EXPECT_EQ(sim.Eval("(cdr (assoc 90 (entget (entlast))))"), "3");
}

// A long MTEXT is handed over in pieces: an escape (a control character, a
// doubled backslash) that stands where a piece ends is never cut.
TEST(CadsimBlocks, LongMTextKeepsEveryEscapeWhole) {
  Sim sim;
  const QString t = QString(1021, u'a') + QChar(1) + QString(1020, u'b') + "\\" + QChar(u'\n') + QString(500, u'c') + "\\";
  const QString lisp = LspEntmakeMText(0, 0, 0, 1, 1, 100, 0, false, 1, 256, t, "Standard", "M", "");
  ASSERT_TRUE(lisp.contains("(setq S_3 ")) << lisp.left(200).toStdString();
  ASSERT_TRUE(sim.Run(lisp)) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (entlast))))"), cadsim::Printed(cadsim::MkStr(t), true));
}

// The drawing with inserted attributed blocks saves as a DXF that the
// line-pair checker passes and GDAL reads, the filled values included.
TEST(CadsimBlocks, AttributedInsertsSaveForOtherPrograms) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  Sim sim;
  Prepare(sim, dir.path(), {"IBK_3"});
  ASSERT_TRUE(sim.Run(LspCallInsertBlock3("PCT", 10, 20, 1, "NR", QString::fromUtf8("Ştefan 7"), "COTA", "101.25", "COD", "BORNA", false,
                                          "PUNCTE", "")))
      << sim.Log().toStdString();
  const QString dxf = dir.filePath("plan.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(cadsimtest::CheckPairs(dxf), QString());
  QString raw;
  cadsimtest::Ogr(dxf, &raw);
  for (const char* v : {"Text (String) = Ştefan 7", "Text (String) = 101.25", "Text (String) = BORNA"})
    EXPECT_TRUE(raw.contains(QString::fromUtf8(v))) << v << "\n" << raw.toStdString();
}

// Names and attribute values with Romanian letters reach the drawing from
// the 7-bit script as \U+XXXX escapes, decoded by the CAD; the deletions find
// the inserts that hold them, so a rerun leaves one copy.
TEST(CadsimBlocks, DeletionsFindNamesAndValuesWithRomanianLetters) {
  QTemporaryDir dir;
  WriteBlockFile(dir.path());
  const QStringList names = {QString::fromUtf8("Bloc ă ş ţ ș ț"), QString::fromUtf8("ȘȚĂÂÎ"), "PCT"};
  const QStringList values = {QString::fromUtf8("ă ş ţ ș ț"), QString::fromUtf8("Ș\"ț\\;"), "1a"};
  for (const QString& name : names) {
    for (const QString& value : values) {
      Sim sim;
      Prepare(sim, dir.path(), {"IBK_1", "DelAllBlockName", "DelBlockNameInWin", "DelBlkWithNameAndPoz", "DelBlockWithAttr"});
      const QString what = name.toStdString().c_str() + QString(" / ") + value;
      if (name != "PCT") {
        ASSERT_TRUE(sim.Run(Saved("(entmake (list '(0 . \"BLOCK\") (cons 2 " + LispString(name) + ") '(10 0.0 0.0 0.0) '(70 . 2)))"
                                  "(entmake '((0 . \"CIRCLE\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 0.5)))"
                                  "(entmake '((0 . \"ATTDEF\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 1.0)(1 . \"\")(3 . \"NR\")(2 . \"NR\")(70 . 0)))"
                                  "(entmake '((0 . \"ENDBLK\")))")))
            << sim.Log().toStdString();
      }
      QString ins;
      for (int k = 0; k < 4; ++k)
        ins += LspCallInsertBlock(name, k < 2 ? 0 : 500, k < 2 ? 0 : 500, 1, "NR", k % 2 ? value + "x" : value, false, "", 0, "") +
               QString("\n(setq P%1 (entlast))\n").arg(k);
      ASSERT_TRUE(sim.Run(Saved(ins))) << sim.Log().toStdString();
      ASSERT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 4) << what.toStdString() << "\n" << sim.Log().toStdString();
      auto live = [&](int i) { return sim.Eval(QString("(if (entget P%1) T nil)").arg(i)); };
      ASSERT_TRUE(sim.Run(Saved(LspCallDelBlockWithAttr(name, "NR", value, -100, -100, 100, 100))));
      EXPECT_EQ(live(0) + live(1) + live(2) + live(3), "nilTTT") << what.toStdString();
      ASSERT_TRUE(sim.Run(Saved("(DelBlockWithAttr " + LispString(name) + " \"NR\" " + LispString(value) + " nil nil T)")));
      EXPECT_EQ(live(2) + live(3), "nilT") << what.toStdString();
      ASSERT_TRUE(sim.Run(Saved(LspCallDelBlockNameInWin(name, -100, -100, 100, 100))));
      EXPECT_EQ(live(1) + live(3), "nilT") << what.toStdString();
      ASSERT_TRUE(sim.Run(Saved(LspCallDelAllBlockName(name))));
      EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 0) << what.toStdString();
      EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
    }
  }
}

// Attribute tags with letters above 127 (escapes in the 7-bit script) or in
// lower case, as the options may give them: the insert's attribute gets its
// value, so the deletion by value finds it and a rerun leaves one insert.
TEST(CadsimBlocks, AttributeTagsWithRomanianLettersGetTheirValues) {
  QTemporaryDir dir;
  struct Case {
    const char* tag;    // as the program passes it
    const char* held;   // as the block's definition holds it
  } cases[] = {{"NRĂ", "NRĂ"}, {"ȘȚ", "ȘȚ"}, {"nr", "NR"}, {"număr", "NUMĂR"}};
  const QString name = QString::fromUtf8("Bornă ș ț"), value = QString::fromUtf8("12 ș");
  for (const Case& c : cases) {
    for (int fn = 1; fn <= 3; ++fn) {
      const QString tag = QString::fromUtf8(c.tag), held = QString::fromUtf8(c.held);
      Sim sim;
      Prepare(sim, dir.path(), {"IBK_1", "IBK_2", "IBK_3", "DelBlockWithAttr"});
      ASSERT_TRUE(sim.Run(Saved("(entmake (list '(0 . \"BLOCK\") (cons 2 " + LispString(name) + ") '(10 0.0 0.0 0.0) '(70 . 2)))"
                                "(entmake '((0 . \"CIRCLE\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 0.5)))"
                                "(entmake (list '(0 . \"ATTDEF\") '(8 . \"0\") '(10 0.0 0.0 0.0) '(40 . 1.0) '(1 . \"\") '(3 . \"T\")"
                                " (cons 2 " + LispString(held) + ") '(70 . 0)))"
                                "(entmake '((0 . \"ENDBLK\")))")))
          << sim.Log().toStdString();
      const QString insert = fn == 1   ? LspCallInsertBlock(name, 5, 5, 1, tag, value, false, "", 0, "")
                             : fn == 2 ? LspCallInsertBlock2(name, 5, 5, 1, "X", "x", tag, value, false, "", "")
                                       : LspCallInsertBlock3(name, 5, 5, 1, "X", "x", "Y", "y", tag, value, false, "", "");
      const std::string what = std::string(c.tag) + " IBK_" + std::to_string(fn);
      for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(sim.Run(Saved("(DelBlockWithAttr " + LispString(name) + ' ' + LispString(tag) + ' ' + LispString(value) +
                                  " nil nil T)\n" + insert + "\n(setq ins (entlast))")))
            << sim.Log().toStdString();
        EXPECT_EQ(Count(sim, "'((0 . \"INSERT\"))"), 1) << what << " run " << run;
        const auto attribs = Attribs(sim, "ins");
        ASSERT_EQ(attribs.count(held), 1u) << what;
        EXPECT_EQ(attribs.at(held).first, value) << what << " run " << run;
      }
      EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
    }
  }
}
