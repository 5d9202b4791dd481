// The LISP library's tables run in the simulated CAD: merged cells, wrapped
// columns, titles, page splits and the final scale, checked on the entities
// drawn; the saved DXF read by GDAL.
#include "LispLibKit.h"

using namespace plovit;
using cadsimtest::Sim;
using lisplibtest::Prepare;

namespace {

// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

struct Seg {
  double x1, y1, x2, y2, w;
};

// The arguments of DesTabelFromLst in order, with defaults a test changes.
struct Table {
  QString po = "'(0.0 0.0)", ammpl = "1.0", htxt = "2.0", fonttitle = "nil", fonttxt = "nil", useHmax = "nil", hmax = "0.0";
  QString spv = "0.5", sph = "1.0", sphcap = "1.0", wlext = "0.5", wlcap = "0.35", wlrow = "0.1", wlcol = "0.2";
  QString mrgRow = "nil", mrgCol = "nil", hrow = "nil", wcol = "'(20.0 30.0 40.0)", wtxtCap = "nil", wtxtData = "nil";
  QString wrapData = "nil", wrapCap = "nil", alCap = "'(5 5 5)", alData = "nil", alLast = "nil", alDataV = "nil", alTitleV = "2";
  QString title1 = "\"\"", sub1 = "\"\"", title2 = "\"\"", sub2 = "\"\"", cap = "nil", data = "nil", draw = "T";
  QString Call() const {
    return "(setq RES (DesTabelFromLst " + QStringList{po,      ammpl,  htxt,   fonttitle, fonttxt, useHmax,  hmax,   spv,      sph,
                                                          sphcap,  wlext,  wlcap,  wlrow,     wlcol,   mrgRow,   mrgCol, hrow,     wcol,
                                                          wtxtCap, wtxtData, wrapData, wrapCap, alCap, alData, alLast, alDataV, alTitleV,
                                                          title1,  sub1,   title2, sub2,      cap,     data,     draw}
                                               .join(' ') +
           "))";
  }
};

// The two-vertex polylines of the table's selection.
std::vector<Seg> Segments(Sim& sim) {
  const QString out = sim.Eval(
      "(EACH '(lambda (e / v) (if (and (= (cdr (assoc 0 e)) \"LWPOLYLINE\") (= (cdr (assoc 90 e)) 2))"
      "(progn (setq v (TV e)) (list (car (car v)) (cadr (car v)) (car (cadr v)) (cadr (cadr v)) (cdr (assoc 43 e)))))))");
  std::vector<Seg> segs;
  static const QRegularExpression item("\\(([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)\\)");
  for (auto it = item.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    segs.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                    m.captured(5).toDouble()});
  }
  return segs;
}

int CountType(Sim& sim, const char* type) {
  return sim.Eval(QString("(length (EACH '(lambda (e) (= (cdr (assoc 0 e)) \"%1\"))))").arg(type)).toInt();
}

void PrepareTable(Sim& sim) {
  QStringList fns = LspLibGroup("DesTabelFromLst");
  fns << "GetFactWidthText";
  Prepare(sim, fns);
  // EACH: what a function gives for the entity list of each entity the table
  // drew, nils left out; TV: the vertices of an entity list; FRAMES: the
  // table's frames as (x0 y0 y2)
  ASSERT_TRUE(sim.Run("(defun EACH (f / i s r) (setq i 0 s (car RES))"
                      "(repeat (sslength s) (setq r (cons (apply f (list (entget (ssname s i)))) r) i (1+ i))) (vl-remove nil (reverse r)))"
                      "(defun TV (e / r) (foreach g e (if (= (car g) 10) (setq r (cons (cdr g) r)))) (reverse r))"
                      "(defun FRAMES () (EACH '(lambda (e / v) (if (equal (cdr (assoc 90 e)) 4)"
                      "(progn (setq v (TV e)) (list (car (car v)) (cadr (car v)) (cadr (nth 2 v))))))))"));
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-4; }  // values as LISP prints them

}  // namespace

// A horizontal merge draws one cell across three columns and no column line
// through it; the header part of the line stays.
TEST(LispLibTable, HorizontalMergeHasNoColumnLineThroughIt) {
  Sim sim;
  PrepareTable(sim);
  Table t;
  t.mrgRow = "'((1 0 2))";
  t.cap = "'(\"A\" \"B\" \"C\")";
  t.data = "'((\"merged across\" \"x\" \"y\") (\"1\" \"2\" \"3\"))";
  ASSERT_TRUE(sim.Run(t.Call())) << sim.Log().toStdString();
  // rows of 2 + 2 x 0.5 = 3: header 0..-3, row 1 -3..-6, row 2 -6..-9
  EXPECT_EQ(sim.Eval("(cddr RES)"), "(9.0 90.0)");
  int columnParts = 0;
  for (const Seg& s : Segments(sim))
    if (Near(s.x1, s.x2) && (Near(s.x1, 20) || Near(s.x1, 50))) {
      ++columnParts;
      const double top = std::max(s.y1, s.y2), bottom = std::min(s.y1, s.y2);
      EXPECT_FALSE(top > -6 + 1e-9 && bottom < -3 - 1e-9) << s.x1 << ": " << top << " to " << bottom;
      EXPECT_TRUE(Near(s.w, 0.2));
    }
  EXPECT_EQ(columnParts, 4);  // header part and row 2, at each of the two edges
  // the merged cell's text is centred on the 90 wide cell; "x" and "y" are not drawn
  EXPECT_EQ(sim.Eval("(EACH '(lambda (e) (if (= (cdr (assoc 0 e)) \"TEXT\") (list (cdr (assoc 1 e)) (cadr (assoc 11 e))))))"),
            "((\"A\" 10.0) (\"B\" 35.0) (\"C\" 70.0) (\"merged across\" 45.0) (\"1\" 10.0) (\"2\" 35.0) (\"3\" 70.0))");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

// A wrapped text in a vertical merge grows the merged rows by equal parts
// (the rows are equal), the row lines stop at the merged column.
TEST(LispLibTable, VerticalMergeGrowsItsRows) {
  Sim sim;
  PrepareTable(sim);
  Table t;
  t.mrgCol = "'((1 1 3))";
  t.hrow = "'(0.0 5.0 5.0 5.0)";  // no title: the first is the header height
  t.wrapData = "'(nil T nil)";
  const QString txt = "un text lung care se rupe pe multe randuri in coloana din mijloc a tabelului, "
                      "tot mai lung, cu inca doua randuri si inca doua cuvinte la sfarsit";
  t.data = "'((\"a\" \"" + txt + "\" \"b\") (\"c\" \"\" \"d\") (\"e\" \"\" \"f\"))";
  ASSERT_TRUE(sim.Run(t.Call())) << sim.Log().toStdString();
  // what the text needs in the 30 wide cell
  const double need = sim.Eval("(GetBoxHeight \"" + txt + "\" 2.0 1.0 (getvar \"TEXTSTYLE\") 28.0 15.0 1.0)").toDouble();
  ASSERT_GT(need, 15.0);
  EXPECT_NEAR(sim.Eval("(caddr RES)").toDouble(), need, 1e-6);
  const double row = need / 3;  // each row grew by (need - 15) / 3
  // row lines: at -row and -2 row, cut at the merged column (20..50)
  int rowParts = 0;
  for (const Seg& s : Segments(sim))
    if (Near(s.y1, s.y2) && (Near(s.y1, -row) || Near(s.y1, -2 * row))) {
      ++rowParts;
      EXPECT_TRUE(std::max(s.x1, s.x2) <= 20 + 1e-9 || std::min(s.x1, s.x2) >= 50 - 1e-9) << s.x1 << " " << s.x2;
    }
  EXPECT_EQ(rowParts, 4);
  EXPECT_EQ(CountType(sim, "MTEXT"), 1);
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

// Pages of at most Hmax side by side, 10 apart; the last page's height and
// the final scale in the result.
TEST(LispLibTable, PageSplitAndScale) {
  Sim sim;
  PrepareTable(sim);
  Table t;
  t.useHmax = "T";
  t.hmax = "50.0";
  t.title1 = "\"Tabel\"";
  t.cap = "'(\"A\" \"B\" \"C\")";
  t.hrow = "'(10.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0 5.0)";
  QStringList rows;
  for (int i = 1; i <= 12; ++i) rows << QString("(\"%1\" \"x\" \"y\")").arg(i);
  t.data = "'(" + rows.join(' ') + ")";
  t.po = "'(100.0 200.0 7.0)";
  ASSERT_TRUE(sim.Run(t.Call())) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr RES)"), "((290.0 175.0) 25.0 90.0)");  // second page: 100 + 90 + 10, 5 rows
  EXPECT_EQ(CountType(sim, "MTEXT"), 1);  // the title on the first page only
  // the frames: 50 high at x 100, 25 high at x 200
  EXPECT_EQ(sim.Eval("(FRAMES)"), "((100.0 200.0 150.0) (200.0 200.0 175.0))");
  // the data rows: 7 on the first page, 5 on the second
  EXPECT_EQ(sim.Eval("(length (EACH '(lambda (e) (and (equal (cdr (assoc 1 e)) \"x\") (< (cadr (assoc 10 e)) 190.0)))))"),
            "7");
  // scaled by 2 about po: the same table twice as large
  Sim big;
  PrepareTable(big);
  t.ammpl = "2.0";
  ASSERT_TRUE(big.Run(t.Call())) << big.Log().toStdString();
  EXPECT_EQ(big.Eval("(cddr RES)"), "(50.0 180.0)");
  EXPECT_EQ(big.Eval("(FRAMES)"), "((100.0 200.0 100.0) (300.0 200.0 150.0))");
  // sizes only: nothing drawn
  Sim sizes;
  PrepareTable(sizes);
  t.ammpl = "1.0";
  t.draw = "nil";
  ASSERT_TRUE(sizes.Run(t.Call())) << sizes.Log().toStdString();
  EXPECT_EQ(sizes.Eval("RES"), "(nil (200.0 125.0) 75.0 90.0)");
  EXPECT_EQ(sizes.Eval("(ssget \"_X\")"), "nil");
}

// A row taller than Hmax stands on a page of its own and the split ends.
TEST(LispLibTable, RowTallerThanAPage) {
  Sim sim;
  PrepareTable(sim);
  Table t;
  t.useHmax = "T";
  t.hmax = "20.0";
  t.hrow = "'(0.0 5.0 30.0 5.0)";
  t.data = "'((\"a\" \"b\" \"c\") (\"tall\" \"b\" \"c\") (\"d\" \"e\" \"f\"))";
  ASSERT_TRUE(sim.Run(t.Call())) << sim.Log().toStdString();
  // a page for "a", one for the tall row alone, one for "d"
  EXPECT_EQ(sim.Eval("(FRAMES)"), "((0.0 0.0 -5.0) (100.0 0.0 -30.0) (200.0 0.0 -5.0))");
  EXPECT_EQ(sim.Eval("(cddr RES)"), "(5.0 90.0)");
}

// Two titles with subtitles: four MTEXTs and a dividing line in the band;
// a right-aligned column centred on its longest text; the saved DXF holds
// the texts for GDAL.
TEST(LispLibTable, TwoTitlesAndTheSavedTexts) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  Sim sim;
  PrepareTable(sim);
  Table t;
  t.title1 = "\"Titlu \\\"A\\\"\"";
  t.sub1 = "\"sub A\"";
  t.title2 = "\"Titlu B\"";
  t.sub2 = "\"sub B\"";
  t.alTitleV = "3";
  t.cap = "'(\"Nr.\" \"Suprafata\" \"Obs\")";
  t.alData = "'(0 12 2)";
  t.data = "'((\"1\" \"100\" \"ok\") (\"2\" \"12345\" \"\"))";
  ASSERT_TRUE(sim.Run(t.Call())) << sim.Log().toStdString();
  EXPECT_EQ(CountType(sim, "MTEXT"), 4);
  const double htitle = sim.Eval("(- (caddr RES) 9.0)").toDouble();  // header and two rows of 3
  ASSERT_GT(htitle, 3.0);
  bool divider = false;
  for (const Seg& s : Segments(sim))
    if (Near(s.x1, 45) && Near(s.x2, 45) && Near(std::max(s.y1, s.y2), 0) && Near(std::min(s.y1, s.y2), -htitle)) divider = true;
  EXPECT_TRUE(divider);
  // the column of alignment 12: right-aligned at the same x, the longest centred
  const QString xs = sim.Eval("(EACH '(lambda (e) (if (member (cdr (assoc 1 e)) '(\"100\" \"12345\")) (list (cdr (assoc 72 e)) (cadr (assoc 11 e))))))");
  const double longest = sim.Eval("(GetLngTxt \"12345\" 2.0 1.0 (getvar \"TEXTSTYLE\"))").toDouble();
  EXPECT_EQ(xs, sim.Eval(QString("(list (list 2 %1) (list 2 %1))").arg(50.0 - (30.0 - longest) / 2, 0, 'g', 17)));
  QTemporaryDir dir;
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dir.filePath("t.dxf"), &why)) << why.toStdString();
  QString raw;
  const auto feats = cadsimtest::Ogr(dir.filePath("t.dxf"), &raw);
  QStringList texts;
  for (const auto& [h, f] : feats)
    if (!f.text.isEmpty()) texts << f.text;
  for (const char* want : {"Titlu \"A\"", "sub A", "Titlu B", "sub B", "Nr.", "Suprafata", "Obs", "12345", "ok"})
    EXPECT_TRUE(texts.contains(want)) << want << "\n" << raw.toStdString();
}

// The table's helpers on their own.
TEST(LispLibTable, Helpers) {
  Sim sim;
  PrepareTable(sim);
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"(ReplLstItem 1 9 '(1 2 3))", "(1 9 3)"},
      {"(ReplLstItem 5 9 '(1 2 3))", "(1 2 3)"},
      {"(GetLstWuse '(20.0 30.0 40.0) '((1 0 2)) 0 1)", "(90.0 0.0 0.0)"},
      {"(GetLstWuse '(20.0 30.0 40.0) '((1 0 2)) 1 1)", "(20.0 30.0 40.0)"},
      {"(GetLstWuse '(20.0 30.0 40.0) '((1 1 3) (1 2 1)) 0 1)", "(20.0 30.0 40.0)"},  // outside the table, backwards
      {"(GetHcell 5.0 '(5.0 5.0 5.0) '((1 1 3)) 1 0 1 nil)", "15.0"},
      {"(GetHcell 5.0 '(5.0 5.0 5.0) '((1 1 3)) 1 1 1 nil)", "0.0"},
      {"(GetHcell 5.0 '(5.0 5.0 5.0) '((1 1 3)) 0 1 1 nil)", "5.0"},
      {"(GetHcell 5.0 '(5.0 6.0) '((1 2 3)) 1 1 1 T)", "11.0"},
      {"(SetHcell 21.0 '(5.0 5.0 5.0) '((1 1 3)) 1 0 1)", "(7.0 7.0 7.0)"},
      {"(SetHcell 8.0 '(5.0 5.0 5.0) '((1 1 3)) 0 1 1)", "(5.0 8.0 5.0)"},
      {"(SetHcell 4.0 '(5.0 5.0 5.0) nil 0 1 1)", "(5.0 5.0 5.0)"},
      {"(SetHcell 25.0 '(5.0 10.0) '((0 1 2)) 0 0 1)", "(11.6667 13.3333)"},  // the smaller row grows more
      {"(EntMakeLine \"0\" '(1.0 1.0) '(1.0 1.0))", "nil"},
      {"(cdr (assoc 0 (entget (EntMakeLine \"T\" '(0.0 0.0) '(3.0 4.0)))))", "\"LINE\""},
      {"(EntMakeLinePoly \"0\" 0.1 '(1.0 1.0) '(1.0 1.0))", "nil"},
      {"(EntMakeBoxPoly \"0\" 0.1 '(1.0 1.0) '(2.0 1.0) '(1.0 1.0) '(1.0 2.0))", "nil"},
      {"(mapcar '(lambda (c) (cdr (assoc c (entget (EntMakeBoxPoly \"T\" 0.3 '(0.0 0.0) '(2.0 0.0) '(2.0 2.0) '(0.0 2.0)))))) '(8 90 70 43))",
       "(\"T\" 4 1 0.3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), c.value) << c.expr;
}
