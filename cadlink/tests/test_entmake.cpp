// The LISP entity builders: exact texts, the forms the CAD reads, the glyph
// moves of TEXT, long MTEXT contents and numbers that survive the round trip.
#include "EntMake.h"

#include "LspReader.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace plovit;
using lsptest::Node;

namespace {

// One top-level form, read without complaint.
Node One(const QString& text) {
  QString err;
  auto forms = lsptest::Read(text, &err);
  EXPECT_TRUE(err.isEmpty()) << err.toStdString() << " in " << text.toStdString();
  EXPECT_EQ(forms.size(), 1u) << text.toStdString();
  return forms.empty() ? Node{} : forms[0];
}

double Num(const Node& n) {
  EXPECT_TRUE(lsptest::IsLispNumber(n.text)) << n.text.toStdString();
  return n.text.toDouble();
}

const lsptest::Group* Find(const std::vector<lsptest::Group>& gs, int code) {
  for (const auto& g : gs)
    if (g.code == code) return &g;
  return nullptr;
}

const QString kQ = QStringLiteral("(qqcp)");

}  // namespace

TEST(EntMake, ExactTexts) {
  struct Case {
    QString got, want;
  } cases[] = {
      {LspEntmakeLine(1, 2, 0, 3, 4, 0, 256, "L1", "", 1, "", 9),
       R"((entmake '((0 . "LINE")(8 . "L1")(10 1.0 2.0 0.0)(11 3.0 4.0 0.0))))"},
      // a layer in parentheses is a name, never code; linetype scale 1 writes no 48
      {LspEntmakeLine(0, 0, 0, 1, 1, 0, 1, R"((getvar "CLAYER"))", "DASHED", 1, kQ, 3),
       R"x((entmake '((0 . "LINE")(8 . "(getvar \"CLAYER\")")(6 . "DASHED")(62 . 1)(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))(qqcp))x"},
      {LspEntmakeLine(0, 0, 0, 1, 1, 0, 256, "0", "DASHED", 0.5, "", 3),
       R"((entmake '((0 . "LINE")(8 . "0")(6 . "DASHED")(48 . 0.5)(10 0.0 0.0 0.0)(11 1.0 1.0 0.0))))"},
      {LspEntmakeLine(0, 0, 0, 1, 1, 0, 256, "", "HIDDEN", 0, "", 3),
       R"((entmake '((0 . "LINE")(6 . "HIDDEN")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0))))"},
      {LspEntmakeCircle(300000, 500000.123456789, 0, 2.5, 3, "C", "", 1, kQ),
       R"((entmake '((0 . "CIRCLE")(8 . "C")(62 . 3)(10 300000.0 500000.123456789 0.0)(40 . 2.5)))(qqcp))"},
      {LspEntmakeCircle(1, 1, 0, 0, 256, "", "", 1, ""), ""},
      {LspEntMakeLwPolyline(2, 256, true, 0, 0, true, "P", "", 1, false, ""),
       R"((entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "P")(62 . 256)(100 . "AcDbPolyline")(90 . 2)(70 . 1)(43 . 0.0)(38 . 0.0))"},
      {LspEntMakeLwPolyline(3, 256, false, 0.35, 12.5, false, "", "DOT", 2, true, "LP"),
       R"((setq LP '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(6 . "DOT")(48 . 2.0)(100 . "AcDbPolyline")(90 . 3)(70 . 128)(43 . 0.35)(38 . 12.5))"},
      {LspEntMakeLwPolyline(2, 256, true, -1, 0, true, "P", "", 1, false, ""), ""},
      {LspLwPolylineVertex(1.5, -2, 0.41421356237, 0, 0.5, 3),
       "(10 1.5 -2.0 0.0)(40 . 0.0)(41 . 0.5)(42 . 0.41421356)"},
      {LspPrefixCloseParens(kQ), "))(qqcp)"},
      {LspEntmakeInsert(1, 2, 3, 0.5, 1.25, "B", "PCT", ""),
       R"((entmake '((0 . "INSERT")(8 . "B")(2 . "PCT")(10 1.0 2.0 3.0)(41 . 0.5)(42 . 0.5)(43 . 0.5)(50 . 1.25))))"},
      {LspEntmakeInsert(1, 2, 3, 0, 0, "B", "PCT", ""), ""},
      {LspEntmakeAnonBlockBegin(10, 20, 0),
       R"((entmake '((0 . "BLOCK")(2 . "*U")(8 . "0")(10 10.0 20.0 0.0)(70 . 1))))"},
      {LspEntmakeEndBlock(), R"((setq BlkName (entmake '((0 . "ENDBLK")))))"},
      {LspInsertBlockWithXData(1, 2, 0, "L", 7, true, ""),
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 8 "L")(cons 10 (list 1.0 2.0 0.0))(cons -3 (list (list "PLOVIT" (cons 1070 7))))))))"},
      {LspInsertBlockWithXData(1, 2, 0, "", 7, false, "PtIns"),
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 10 PtIns)))))"},
      {LspInsertBlockAtViewCenter("L", 3, false),
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 8 "L")(cons 10 (list (car (getvar "VIEWCTR")) (cadr (getvar "VIEWCTR")) 0.0))))))"},
      {LspPointList(0, 2.5), "(list 0.0 2.5)"},
      {LspPointList(5, -1e-5), "(list 5 -1E-5)"},
      {LspPointList2D(1, 2.125, 2), "(list 1.0 2.13)"},
      {LspPointList3D(1, 2, 3, 4), "(list 1.0 2.0 3.0)"},
      {LspSetColor(5), R"((SETVAR "CECOLOR" "5"))"},
      {LspQuoteUnlessList("(getvar \"CLAYER\")"), "\"(getvar \\\"CLAYER\\\")\""},
      {LspQuoteUnlessList("(quit)"), "\"(quit)\""},
      {LspQuoteUnlessList("0"), "\"0\""},
      {LspQuoteUnlessList("(x"), "\"(x\""},
      {LspQuoteUnlessList(""), "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Every complete expression reads as one balanced form; the heads read once
// closed by their vertices.
TEST(EntMake, FormsRead) {
  const QString poly = LspEntMakeLwPolyline(2, 1, false, 0, 0, false, "(getvar \"CLAYER\")", "",
                                            1, false, "") +
                       LspLwPolylineVertex(0, 0, 0, 0, 0, 8) +
                       LspLwPolylineVertex(1, 1, 1, 0, 0, 8) + LspPrefixCloseParens("");
  const QString texts[] = {
      poly,
      LspSetAngleConstants(),
      LspEntmakeText(1, 2, 0, 2.5, 1, 0, 0.1, 0.1, 0.4, 1, 0, 256, "a \"b\" c", "ARIAL", "T", kQ,
                     false, ""),
      LspEntmakeMText(1, 2, 0, 2.5, 0.8, 40, 0, true, 1, 2, "x\\r\\ny", "ARIAL", "M", kQ),
      LspInsertBlockAtViewCenter("L", 3, true),
  };
  for (const QString& t : texts) {
    QString text = t;
    text.remove(kQ);  // the suffix is a form of its own
    const Node n = One(text);
    if (n.kind == Node::List && n.size() && (n[0].IsAtom("entmake") || n[0].IsAtom("setq")) &&
        n[1].kind == Node::List && n[1].size() == 2) {
      EXPECT_FALSE(lsptest::Groups(n).empty()) << t.toStdString();
    }
  }
  const auto g = lsptest::Groups(One(poly));
  EXPECT_EQ(lsptest::Codes(g), (QList<int>{0, 100, 8, 62, 100, 90, 70, 43, 38, 10, 40, 41, 42,
                                           10, 40, 41, 42}));
}

TEST(EntMake, TextMovesOntoTheInk) {
  // abcA 0.2, abcC 0.8, descent 0.5; direction 90 degrees so that moves
  // along the text run in Y and moves down the text run in +X.
  const double u = M_PI / 2;
  struct Case {
    int h, v;
    QString txt, font;
    bool shx;
    double dx, dy;
  } cases[] = {
      {0, 0, "A1", "ROMANS", false, 0, -0.2},      // left: back by the left bearing
      {2, 0, "A1", "ROMANS", false, 0, 0.2},       // right, figure 1 of ROMANS: a quarter
      {2, 0, "A1", "XROMANDX", false, 0, 0.2},
      {2, 0, "A2", "ROMANS", false, 0, 0.8},       // right, other last figure: whole bearing
      {2, 0, "A1", "romans", false, 0, 0.8},       // the style name is searched case-sensitively
      {2, 0, "A1", "ROMANS", true, 0, 0},          // SHX right-aligned: no move
      {1, 1, "A", "ARIAL", false, 0.5, 0},         // bottom: down by the descent
      {0, 1, "A", "ARIAL", false, 0.5, -0.2},
  };
  for (const auto& c : cases) {
    const auto g = lsptest::Groups(One(LspEntmakeText(100, 200, 5, 2, 1, u, 0.2, 0.8, 0.5, c.h, c.v,
                                                      256, c.txt, c.font, "", "", c.shx, "")));
    const auto* p10 = Find(g, 10);
    const auto* p11 = Find(g, 11);
    ASSERT_TRUE(p10 && p11);
    ASSERT_EQ(p10->values.size(), 3u);
    EXPECT_NEAR(Num(p10->values[0]), 100 + c.dx, 1e-9) << c.h << c.txt.toStdString();
    EXPECT_NEAR(Num(p10->values[1]), 200 + c.dy, 1e-9) << c.h << c.txt.toStdString();
    EXPECT_EQ(Num(p10->values[2]), 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p10->values[i].text, p11->values[i].text);
  }
  const auto g = lsptest::Groups(One(LspEntmakeText(0, 0, 0, 2, 0.9, 0.1, 0, 0, 0, 1, 2, 4,
                                                    "say \"hi\"", "ST", "(getvar \"CLAYER\")",
                                                    "", false, "TX")));
  EXPECT_EQ(lsptest::Codes(g), (QList<int>{0, 8, 62, 10, 40, 1, 50, 41, 7, 72, 11, 73}));
  EXPECT_EQ(Find(g, 1)->values[0].text, "say \"hi\"");
  EXPECT_EQ(Find(g, 50)->values[0].text, "0.1");
  EXPECT_EQ(Find(g, 41)->values[0].text, "0.9");
  EXPECT_EQ(LspEntmakeText(0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 256, "x", "S", "", "", false, ""), "");
  EXPECT_EQ(LspEntmakeText(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 256, "x", "S", "", "", false, ""), "");
  EXPECT_EQ(LspEntmakeText(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 256, "", "S", "", "", false, ""), "");
}

TEST(EntMake, MTextShortForm) {
  const QString t = LspEntmakeMText(1, 2, 0, 2.5, 0.8, 40, 0, true, 5, 256, "a \"q\"\\r\\nb",
                                    "ARIAL", "M", "");
  EXPECT_EQ(t,
            R"((entmake '((0 . "MTEXT")(100 . "AcDbEntity")(8 . "M")(100 . "AcDbMText")(10 1.0 2.0 0.0)(40 . 2.5)(1 . "\\pxqj;\\W0.80;a 'q'\\Pb")(50 . 0.0)(41 . 40.0)(7 . "ARIAL")(71 . 5))))");
  // width factor 1 (within 1e-8) writes no width code
  const auto g = lsptest::Groups(One(LspEntmakeMText(0, 0, 0, 1, 1 + 5e-9, 10, 0, false, 1, 2, "x",
                                                     "S", "", kQ).remove(kQ)));
  EXPECT_EQ(Find(g, 1)->values[0].text, "x");
  EXPECT_EQ(Find(g, 62)->values[0].text, "2");
  EXPECT_EQ(LspEntmakeMText(0, 0, 0, 1, 1, 0, 0, false, 1, 256, "x", "S", "", ""), "");
}

// Long contents: pieces of 1024 characters assembled by strcat, and the
// assembled text is the whole content.
TEST(EntMake, MTextLongForm) {
  auto pieces = [](const QString& t, QString& joined) {
    QStringList sizes;
    const auto forms = lsptest::Read(t);
    EXPECT_GE(forms.size(), 3u);
    for (size_t i = 0; i + 2 < forms.size(); ++i) {
      const Node& f = forms[i];
      EXPECT_TRUE(f[0].IsAtom("setq") && f[1].text == QString("S_%1").arg(i + 1));
      sizes << QString::number(f[2].text.size());
      joined += f[2].text;
    }
    const Node& cat = forms[forms.size() - 2];
    EXPECT_TRUE(cat[0].IsAtom("setq") && cat[1].IsAtom("Txt") && cat[2][0].IsAtom("strcat"));
    EXPECT_EQ(cat[2].size(), forms.size() - 1);  // strcat and one S_k per piece
    const Node& ent = forms.back();
    EXPECT_TRUE(ent[0].IsAtom("entmake") && ent[1][0].IsAtom("list"));
    return sizes.join(u' ');
  };
  QString joined;
  const QString plain(2500, u'a');
  const QString t = LspEntmakeMText(1, 2, 0, 2.5, 1, 40, 0, false, 1, 3, plain, "ARIAL", "M", kQ);
  EXPECT_TRUE(t.endsWith(R"((cons 62 3)(cons 100 "AcDbMText")(cons 10 (list 1.0 2.0 0.0))(cons 40 2.5)(cons 1 Txt)(cons 50 0.0)(cons 41 40.0)(cons 7 "ARIAL")(cons 71 1)))(qqcp))"));
  EXPECT_TRUE(t.contains("(setq Txt (strcat S_1 S_2 S_3))\r\n"));
  EXPECT_EQ(pieces(QString(t).remove(kQ), joined), "1024 1024 452");
  EXPECT_EQ(joined, plain);

  joined.clear();
  EXPECT_EQ(pieces(LspEntmakeMText(0, 0, 0, 1, 1, 1, 0, false, 1, 256, QString(1024, u'b'), "S",
                                   "", ""),
                   joined),
            "1024");

  // A piece never ends inside an escape: a line break across the cut at 1024
  // and an escaped backslash across the next cut move the cut back (the
  // sizes are those of the strings the CAD reads).
  QString esc = QString(1022, u'c') + "\\r\\n" + QString(1019, u'd') + "\\\\" + QString(10, u'e');
  joined.clear();
  EXPECT_EQ(pieces(LspEntmakeMText(0, 0, 0, 1, 1, 1, 0, false, 1, 256, esc, "S", "", ""), joined),
            "1022 1021 11");
  EXPECT_EQ(joined, QString(1022, u'c') + "\\P" + QString(1019, u'd') + "\\" + QString(10, u'e'));
}

// Reals are written as the CAD reads them and come back within half of their
// last decimal; at survey magnitudes nothing else is lost.
TEST(EntMake, NumbersRoundTrip) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> big(-1e6, 1e6), small(-1, 1);
  for (int i = 0; i < 2000; ++i) {
    const double x = (i % 2 ? big : small)(rng), y = big(rng), z = small(rng) * 1e3;
    const double r = std::fabs(small(rng)) + 1e-3;
    const auto line = lsptest::Groups(One(LspEntmakeLine(x, y, z, y, x, z, 256, "", "", 1, "", 9)));
    const auto circ = lsptest::Groups(One(LspEntmakeCircle(x, y, z, r, 256, "", "", 1, "")));
    const auto vx = lsptest::Groups(One(
        LspEntMakeLwPolyline(1, 256, false, 0, z, false, "", "", 1, false, "") +
        LspLwPolylineVertex(x, y, small(rng), 0, 0, 8) + LspPrefixCloseParens("")));
    ASSERT_EQ(line.size(), 3u);
    EXPECT_NEAR(Num(line[1].values[0]), x, 5e-10 + std::fabs(x) * 1e-15);
    EXPECT_NEAR(Num(line[1].values[1]), y, 5e-10 + std::fabs(y) * 1e-15);
    EXPECT_NEAR(Num(line[2].values[2]), z, 5e-10 + std::fabs(z) * 1e-15);
    EXPECT_NEAR(Num(Find(circ, 40)->values[0]), r, 5e-9);
    EXPECT_NEAR(Num(Find(vx, 38)->values[0]), z, 5e-9 + std::fabs(z) * 1e-15);
    EXPECT_NEAR(Num(Find(vx, 10)->values[0]), x, 5e-9 + std::fabs(x) * 1e-15);
    const Node pl = One(LspPointList(x, y));
    EXPECT_NEAR(Num(pl[1]), x, std::fabs(x) * 1e-15);  // 16 significant digits
    EXPECT_NEAR(Num(pl[2]), y, std::fabs(y) * 1e-15);
  }
}

// ---------------------------------------------------------------- 3D and volumes

TEST(EntMake3D, ExactTexts) {
  struct Case {
    QString got, want;
  } cases[] = {
      {LspEntmakePolylineHeader(true, 0, 256, ""),
       R"((entmake '((0 . "POLYLINE")(66 . 1)(70 . 9)(40 . 0.0)(41 . 0.0))))"},
      {LspEntmakePolylineHeader(false, 0.25, 3, "B"),
       R"((entmake '((0 . "POLYLINE")(8 . "B")(62 . 3)(66 . 1)(70 . 8)(40 . 0.25)(41 . 0.25))))"},
      {LspEntmakeVertex3D(300000, 1.5, -0.25),
       R"((entmake '((0 . "VERTEX")(10 300000.0 1.5 -0.25)(70 . 32))))"},
      {LspEntmakeSeqEnd(kQ), R"((entmake '((0 . "SEQEND")))(qqcp))"},
      {LspEntmakeSeqEndB(""), R"((entmake '((0 . "SEQEND"))))"},
      {LspEntmakePolyfaceHeader(4, 2, 256, "T", kQ),
       R"((entmake '((0 . "POLYLINE")(8 . "T")(66 . 1)(70 . 64)(71 . 4)(72 . 2)))(qqcp))"},
      {LspEntmakePolyfaceVertex(1, 2, 3, ""),
       R"((entmake '((0 . "VERTEX")(10 1.0 2.0 3.0)(70 . 192))))"},
      {LspEntmakePolyfaceFace(1, 2, 3, -3, 5, ""),
       R"((entmake '((0 . "VERTEX")(62 . 5)(10 0.0 0.0 0.0)(70 . 128)(71 . 1)(72 . 2)(73 . 3)(74 . -3))))"},
      {LspEntmake3DFace(0, 0, 1, 1, 0, 2, 1, 1, 3, 0, 1, 4, 256, "F", ""),
       R"((entmake '((0 . "3DFACE")(8 . "F")(10 0.0 0.0 1.0)(11 1.0 0.0 2.0)(12 1.0 1.0 3.0)(13 0.0 1.0 4.0))))"},
      {LspEntmake3DFaceHidden(0, 0, 1, 1, 0, 2, 1, 1, 3, 2, "", kQ),
       R"((entmake '((0 . "3DFACE")(62 . 2)(10 0.0 0.0 1.0)(11 1.0 0.0 2.0)(12 1.0 1.0 3.0)(13 0.0 0.0 1.0)(70 . 8)))(qqcp))"},
      {LspEntmakeMeshVertex(1, 2, 3), R"((entmake '((0 . "VERTEX")(10 1.0 2.0 3.0)(70 . 64))))"},
      {LspInitPosNegSelSets(), "(SETQ QSETP (ssadd) QSETN (ssadd))"},
      {LspAddLastToSelSet(true), "(SSADD (ENTLAST) QSETP)"},
      {LspAddLastToSelSet(false), "(SSADD (ENTLAST) QSETN)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_TRUE(LspVolumePrismMesh(0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 256, "", "")
                  .startsWith(R"((entmake '((0 . "POLYLINE")(66 . 1)(70 . 16)(71 . 2)(72 . 6)(-3 ("PLOVIT" (1070 . 1)))))(entmake '((0 . "VERTEX"))"));
}

TEST(EntMake3D, MeshPrismVertexOrder) {
  const QString t = LspVolumePrism(false, 1, 10, 103, 100, 2, 20, 104, 101, 3, 30, 105, 102, 4,
                                   "V", kQ);
  ASSERT_TRUE(t.endsWith(kQ));
  QString err;
  const auto forms = lsptest::Read(QString(t).chopped(kQ.size()), &err);
  ASSERT_TRUE(err.isEmpty()) << err.toStdString();
  ASSERT_EQ(forms.size(), 14u);  // head, twelve vertices, sequence end
  const auto head = lsptest::Groups(forms[0]);
  EXPECT_EQ(lsptest::Codes(head), (QList<int>{0, 8, 62, 66, 70, 71, 72, -3}));
  // P3 low, P3 up, P2 up, P2 low, P2 low, P2 up, P1 low, P1 up, P1 up, P1 low, P3 low, P3 up
  const double want[12][3] = {{3, 30, 102}, {3, 30, 105}, {2, 20, 104}, {2, 20, 101},
                              {2, 20, 101}, {2, 20, 104}, {1, 10, 100}, {1, 10, 103},
                              {1, 10, 103}, {1, 10, 100}, {3, 30, 102}, {3, 30, 105}};
  for (int k = 0; k < 12; ++k) {
    const auto g = lsptest::Groups(forms[k + 1]);
    ASSERT_EQ(lsptest::Codes(g), (QList<int>{0, 10, 70}));
    EXPECT_EQ(g[2].values[0].text, "64");
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Num(g[1].values[j]), want[k][j]) << k;
  }
  EXPECT_EQ(lsptest::Groups(forms[13])[0].values[0].text, "SEQEND");
}

TEST(EntMake3D, SolidPrism) {
  const QString t = LspVolumePrism(true, 0, 0, 103, 100, 3, 0, 104, 101, 0, 3, 105, 102, 256, "",
                                   kQ);
  const qsizetype br = t.indexOf("\r\n");
  ASSERT_GT(br, 0);
  EXPECT_EQ(t.left(br),
            R"((entmake '((0 . "POLYLINE")(66 . 1)(70 . 9)(40 . 0.0)(41 . 0.0)))(entmake '((0 . "VERTEX")(10 0.0 0.0 100.0)(70 . 32)))(entmake '((0 . "VERTEX")(10 3.0 0.0 101.0)(70 . 32)))(entmake '((0 . "VERTEX")(10 0.0 3.0 102.0)(70 . 32)))(entmake '((0 . "SEQEND"))))");
  // the corners at their upper heights, the centre, the lowest lower and the
  // highest upper height
  EXPECT_EQ(t.mid(br + 2),
            "(MKPRM3DS 0.0 0.0 103.0 3.0 0.0 104.0 0.0 3.0 105.0 1.0 1.0 100.0 105.0)(qqcp)");

  for (bool dir : {false, true})
    for (bool three : {false, true}) {
      const QString d = LspDefMKPRM3DS(dir, three);
      const Node f = One(d);
      ASSERT_GE(f.size(), 4u);
      EXPECT_TRUE(f[0].IsAtom("defun") && f[1].IsAtom("MKPRM3DS"));
      QStringList params;
      for (const auto& a : f[2].items) params << a.text;
      EXPECT_EQ(params.join(' '), "X1 Y1 Z1 X2 Y2 Z2 X3 Y3 Z3 XM YM ZJ ZS / E1 E2");
      EXPECT_EQ(d.contains(R"("_D" (LIST XM YM ZJ) (LIST XM YM (+ ZS 10.0)))"), dir);
      EXPECT_EQ(d.contains(R"((COMMAND"._EXTRUDE" E1 "" "_P" E2))"), !dir);
      EXPECT_TRUE(d.contains(R"((COMMAND"._SLICE" (ENTLAST) "" )" + QString(three ? "\"_3\" " : "") +
                             "(LIST X1 Y1 Z1) (LIST X2 Y2 Z2) (LIST X3 Y3 Z3) (LIST XM YM (- ZJ 10.0)))"));
    }
}
