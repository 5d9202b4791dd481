// The entity access layer over the simulated CAD, in-process: the current
// entity with its object coordinate system, the list and table readers, the
// point table, and every maker and frame, checked in the dump and in the
// saved DXF read by python3-ezdxf and by GDAL's ogrinfo.
#include "../../tools/cadsim/tests/CadsimTest.h"

#include "EntityAccess.h"
#include "PluginHost.h"

#include <QTemporaryDir>

using namespace plovit::plugin;
using cadsimtest::Sim;

namespace {

// A drawing whose host is the module's for the test's calls.
struct EaSim : Sim {
  plovit::cadsim::PluginHost host{s};
  EaSim() {
    ResetModule();
    Module().host = &host;
    EXPECT_TRUE(Run(R"((regapp "PLOVIT")
      (entmake '((0 . "LAYER") (2 . "L1") (70 . 0) (62 . 3) (6 . "Continuous")))
      (entmake '((0 . "LAYER") (2 . "DARK") (70 . 0) (62 . -5) (6 . "Continuous"))))"));
  }
  ~EaSim() { Module().host = nullptr; }
  // A new LISP call: the drawing-error flag starts clear.
  void NextCall() { DrawErrorClear(); }
  EntName Last() {
    EntName n;
    host.EntLast(n.id);
    return n;
  }
  QString DumpOf(const EntName& n) { return cadsimtest::DumpLine(s, QString::number(n.id[0], 16).toUpper()); }
};

}  // namespace

TEST(PluginEntities, CurrentEntityReadsWithItsOcs) {
  EaSim sim;
  ASSERT_TRUE(sim.Run(R"((entmake '((0 . "CIRCLE") (8 . "L1") (10 1.0 2.0 3.0) (40 . 2.0) (210 0.0 0.0 -1.0)
                              (-3 ("PLOVIT" (1070 . 4))))))"));
  CurEntOpen(sim.Last(), true);
  ASSERT_TRUE(CurEntHasData());
  EXPECT_TRUE(CurEntIsType(u"CIRCLE"));
  EXPECT_FALSE(CurEntIsType(u"circle"));
  EXPECT_TRUE(CurEntHasOcs());
  Vec3 x, y, z;
  CurEntOcsAxes(x, y, z);
  EXPECT_DOUBLE_EQ(x.x, -1);
  EXPECT_DOUBLE_EQ(y.y, 1);
  EXPECT_DOUBLE_EQ(z.z, -1);
  const Vec3 w = CurEntPointWcs(10);
  EXPECT_DOUBLE_EQ(w.x, -1);
  EXPECT_DOUBLE_EQ(w.y, 2);
  EXPECT_DOUBLE_EQ(w.z, -3);
  EXPECT_DOUBLE_EQ(CurEntPoint(10).x, 1) << "as stored";
  EXPECT_DOUBLE_EQ(CurEntReal(40), 2);
  EXPECT_EQ(CurEntLayer(), u"L1");
  EXPECT_EQ(CurEntColor(false), 256);
  EXPECT_EQ(CurEntColor(true), 3);
  EXPECT_TRUE(CurEntXDataFlag());
  EXPECT_EQ(ListXDataValue(CurEntData()), 4);
  EXPECT_EQ(CurEntPoint(11).x, 0) << "missing: the neutral value";
  // the list reader converts from the list's own OCS
  EXPECT_DOUBLE_EQ(ListPoint(CurEntData(), 10, true).x, -1);
  // a change written back
  CurEntSetPointOcs(10, {5, 6, 7});
  ASSERT_TRUE(CurEntUpdate());
  CurEntRelease();
  EXPECT_FALSE(CurEntHasData());
  EXPECT_TRUE(sim.DumpOf(sim.Last()).contains("10=(-5.0 6.0 -7.0)")) << sim.DumpOf(sim.Last()).toStdString();
}

TEST(PluginEntities, WalksEndAfterTheLastEntity) {
  EaSim sim;
  ASSERT_TRUE(sim.Run(R"((entmake '((0 . "POLYLINE") (66 . 1) (70 . 8)))
    (entmake '((0 . "VERTEX") (10 1.0 2.0 3.0) (70 . 32)))
    (entmake '((0 . "VERTEX") (10 4.0 5.0 6.0) (70 . 32)))
    (entmake '((0 . "SEQEND"))))"));
  const EntName poly = sim.Last();
  CurEntSetName(poly);
  int vertices = 0;
  while (CurEntNext() && CurEntIsType(u"VERTEX")) ++vertices;
  EXPECT_EQ(vertices, 2);
  EXPECT_TRUE(CurEntIsType(u"SEQEND"));
  EXPECT_FALSE(CurEntNext()) << "nothing after the last entity";
  EXPECT_FALSE(CurEntNext());
  EXPECT_FALSE(CurEntIsType(u"SEQEND"));
}

TEST(PluginEntities, TablesColoursAndVariables) {
  EaSim sim;
  EXPECT_EQ(LayerColor(u"L1"), 3);
  EXPECT_EQ(LayerColor(u"DARK"), 5) << "a layer switched off";
  EXPECT_EQ(LayerColor(u"NONE"), 7);
  EXPECT_TRUE(LineTypeExists(u"Continuous"));
  EXPECT_FALSE(LineTypeExists(u"DASHED"));
  EXPECT_FALSE(LineTypeExists(u""));
  struct {
    const char* cecolor;
    int colour;
    const char16_t* layer;
    int want;
  } rows[] = {{"BYBLOCK", 300, u"", 256}, {"3", 300, u"", 3}, {"3", 300, u"L1", 256}, {"3", 7, u"x", 7},
              {"BYLAYER", 257, u"", 256}, {"42", 256, u"", 256}};
  for (const auto& r : rows) {
    ASSERT_TRUE(SetVarText(u"CECOLOR", QString::fromLatin1(r.cecolor).toStdU16String()));
    EXPECT_EQ(ResolveColor(r.colour, r.layer), r.want) << r.cecolor << " " << r.colour;
  }
  EXPECT_FALSE(SetVarInt(u"NOSUCHVAR", 1));
  EXPECT_TRUE(sim.s.commandOutput.contains("Error: Impossible to set variable <NOSUCHVAR> to value <1>!"));
  EXPECT_EQ(GetVarText(u"NOSUCHVAR"), u"");
  EXPECT_EQ(RealToTextTrim(12, 3, true), u"12.0");
  EXPECT_EQ(RealToTextTrim(0.80000000, 8, true), u"0.8");
  EXPECT_EQ(RealToTextTrim(12, 3, false), u"12.000");
}

TEST(PluginEntities, PointTableAndCoordinateLines) {
  EaSim sim;
  WriterSettingsSet(u"pct", u",", 3, 0, 1, 0, 0);
  EXPECT_EQ(CoordLineFormat({1, 2, 3}, u"P1", u"c"), u"P1,2.000,1.000,3.000,c") << "Y before X";
  // nearest table point: two candidates at 0.0008 and 0.0005 take the second;
  // two in the square but outside the circle take the first
  ASSERT_TRUE(sim.Run(R"((entmake '((0 . "BLOCK") (2 . "PCT") (10 0.0 0.0 0.0) (70 . 0)))
    (entmake '((0 . "POINT") (10 0.0 0.0 0.0)))
    (entmake '((0 . "ENDBLK")))
    (foreach p '((10.0008 20.0 1.0) (10.0 20.0005 2.0) (50.0009 60.0009 3.0) (49.9991 59.9991 4.0))
      (entmake (list '(0 . "INSERT") '(2 . "PCT") (cons 10 p)))))"));
  PointTableLoad(0);
  EXPECT_EQ(PointTableSize(), 4u);
  Vec3 p{10, 20, 0};
  PointTableNearest(p);
  EXPECT_DOUBLE_EQ(p.z, 2);
  Vec3 q{50, 60, 0};
  PointTableNearest(q);
  EXPECT_DOUBLE_EQ(q.z, 3);
  Vec3 r{70, 80, 9};
  PointTableNearest(r);
  EXPECT_DOUBLE_EQ(r.z, 9) << "no candidate: unchanged";
  PointTableClear();
  EXPECT_EQ(PointTableSize(), 0u);
}

// Every maker and frame in the dump and in the saved DXF.
TEST(PluginEntities, MakersDrawWhatTheyList) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  EaSim sim;
  QStringList handles;
  auto made = [&](const char* what) {
    const QString h = QString::number(sim.Last().id[0], 16).toUpper();
    EXPECT_FALSE(handles.contains(h)) << what << " made nothing";
    handles << h;
    return sim.DumpOf(sim.Last());
  };
  sim.NextCall();
  LineMake(0, 0, 0, 10, 5, 1, 300, u"L1", u"DASHED");
  const QString line = made("line");
  EXPECT_EQ(line, QString(handles.last() + " LINE 8=\"L1\" 6=\"BYLAYER\" 62=256 10=(0.0 0.0 0.0) 11=(10.0 5.0 1.0)"));
  CircleMake(1, 1, 0, 0, 1, u"", u"");
  EXPECT_EQ(DrawErrorState(), 0) << "a circle without radius is skipped, not refused";
  CircleMake(1, 1, 0, 2, 1, u"", u"Continuous");
  EXPECT_TRUE(made("circle").contains("CIRCLE 8=\"0\" 6=\"Continuous\" 62=1 10=(1.0 1.0 0.0) 40=2.0"));
  TextMake(u"", 2, 1, 2, 3, 4, 0, 2.5, 0.5, 0.9, u"Nr. 12", u"L1");
  EXPECT_TRUE(made("text").contains(
      "TEXT 8=\"L1\" 62=2 10=(3.0 4.0 0.0) 40=2.5 1=\"Nr. 12\" 50=0.5 41=0.9 7=\"Standard\" 72=1 11=(3.0 4.0 0.0) 73=2"));
  TextFrameMake(false, 0.5, 0.1, 0);
  QString frame = made("rectangular frame");
  EXPECT_EQ(frame.count("10=("), 4);
  EXPECT_FALSE(frame.contains("-3=")) << frame.toStdString();
  EXPECT_TRUE(frame.contains("8=\"L1\"") && frame.contains("62=2") && frame.contains("43=0.1"));
  TextMake(u"", 7, 0, 0, 30, 4, 0, 2.5, 0, 1, u"A", u"");
  made("short text");
  TextFrameMake(true, 0.5, 0, 20);
  frame = made("rounded frame");
  EXPECT_EQ(frame.count("10=("), 8);
  EXPECT_TRUE(frame.contains("-3=((\"PLOVIT\" (1070 . 2)))")) << frame.toStdString();
  EXPECT_TRUE(frame.contains("42=0.41421356")) << frame.toStdString();
  MTextMake(u"", 256, 1, 0, 20, 0, 2, 0, 0.8, 30, u"two\\Plines", u"");
  EXPECT_TRUE(made("mtext 0.8").contains("1=\"\\\\W0.8;two\\\\Plines\""));
  MTextMake(u"", 256, 1, 0, 30, 0, 2, 0, 1, 30, u"plain", u"");
  EXPECT_TRUE(made("mtext 1").contains("1=\"plain\""));
  PolyHeaderMake(u"L1", u"Continuous", 1.0000000001, 4, 9, 0.5, 0, true, true, false, 3);
  PolyVertexMake(1, 2, 3, 0, 0, 32);
  PolyVertexMake(4, 5, 6, 0, 0, 32);
  SeqEndMake();
  const QString poly = made("3D polyline");
  EXPECT_TRUE(poly.contains("POLYLINE 8=\"L1\" 6=\"Continuous\" 62=4 66=1 10=(0.0 0.0 0.0) 70=13 39=0.0 40=0.0 41=0.0 75=6"))
      << poly.toStdString();
  EXPECT_EQ(sim.s.Dump().count(" VERTEX "), 2);
  LwPolyBegin(2, u"", u"Continuous", 1.0000000001, 5, 1.5, 0.2, 0, true, false);
  LwPolyAddVertex(0, 0, 0.5, 0.2);
  LwPolyAddVertex(3, 0, 0, 0.2);
  LwPolyAddXDataLinks(u"2A", u"", u"2B", u"");
  LwPolyMake();
  const QString lw = made("lightweight polyline");
  EXPECT_FALSE(lw.contains(" 48=")) << lw.toStdString();
  EXPECT_TRUE(lw.contains("70=128") && lw.contains("38=1.5") && lw.contains("43=0.2"));
  EXPECT_TRUE(lw.contains("-3=((\"PLOVIT\" (1005 . \"2A\") (1005 . \"\") (1005 . \"2B\") (1005 . \"\")))"))
      << lw.toStdString();
  LwPolyBegin(2, u"L1", u"Continuous", 2, 5, 0, 0, 0, false, true);
  LwPolyAddVertex(0, 0, 0, 0);
  LwPolyAddVertex(3, 3, 0, 0);
  LwPolyAddXDataKind(7);
  LwPolyMake();
  EXPECT_TRUE(made("scaled lightweight polyline").contains("48=2.0"));
  SplineBegin(0, 2, 1, 300, 2, true);
  for (double k : {0.0, 0.0, 1.0, 1.0}) SplineAddKnot(k);
  SplineAddControlPoint(0, 0);
  SplineAddControlPoint(5, 5);
  SplineMake();
  EXPECT_TRUE(made("closed spline").contains("62=256 70=27 71=1 72=4 73=2 74=0"));
  SplineBegin(0, 5, 3, 1, 0, false);
  for (double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) SplineAddKnot(k);
  for (int i = 0; i < 5; ++i) SplineAddControlPoint(i, i % 2);
  SplineMake();
  EXPECT_TRUE(made("open spline").contains("70=8 71=3 72=9 73=5"));
  EXPECT_EQ(DrawErrorState(), 0);

  // an anonymous block inserted once at the origin
  sim.NextCall();
  const int inserts = sim.s.Dump().count(" INSERT ");
  BlockBegin();
  LineMake(0, 0, 0, 1, 1, 0, 1, u"", u"");
  CircleMake(0, 0, 0, 1, 2, u"", u"");
  BlockEndInsert();
  EXPECT_EQ(DrawErrorState(), 0);
  const QString ins = made("block insert");
  EXPECT_TRUE(ins.contains("INSERT 8=\"0\" 2=\"*U")) << ins.toStdString();
  EXPECT_EQ(sim.s.Dump().count(" INSERT "), inserts + 1);
  EXPECT_TRUE(sim.s.Dump().contains(QRegularExpression("BLOCK \"\\*U\\d+\" base=\\(0.0 0.0 0.0\\)\n  \\| \\w+ LINE .*\n  \\| \\w+ CIRCLE")));

  // a refused entity stops its run; the open block is dropped, so later
  // calls draw into the drawing again
  sim.NextCall();
  const QString before = sim.s.Dump();
  BlockBegin();
  LineMake(0, 0, 0, 1, 1, 0, 1, u"", u"");
  TextMake(u"NOSTYLE", 1, 0, 0, 0, 0, 0, 1, 0, 1, u"x", u"");
  EXPECT_EQ(DrawErrorState(), 1);
  CircleMake(0, 0, 0, 1, 2, u"", u"");
  BlockEndInsert();
  EXPECT_EQ(sim.s.Dump(), before) << "nothing of the failed run";
  sim.NextCall();
  LineMake(7, 7, 0, 8, 8, 0, 1, u"", u"");
  EXPECT_TRUE(made("line after the failed run").contains("LINE"));
  EXPECT_FALSE(sim.s.Dump().contains(QRegularExpression("\n  \\| \\w+ LINE 8=\"0\" 6=\"BYLAYER\" 62=1 10=\\(7.0")));

  // the saved drawing: ezdxf audits it and reads the groups; ogrinfo opens it
  QTemporaryDir dir;
  const QString dxf = dir.filePath("made.dxf");
  QString error;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {QStringLiteral("-c"), QStringLiteral(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LWPOLYLINE':
        x = e.get_xdata('PLOVIT') if e.has_xdata('PLOVIT') else []
        print(t, len(e), e.closed, e.dxf.const_width, [tuple(v) for v in x])
    elif t == 'MTEXT':
        print(t, e.text)
    elif t == 'SPLINE':
        print(t, e.dxf.flags, e.dxf.degree, len(e.knots), len(e.control_points))
    elif t == 'POLYLINE':
        print(t, e.dxf.flags, e.dxf.smooth_type, len(e.vertices))
    elif t == 'INSERT':
        print(t, e.dxf.name, len(d.blocks.get(e.dxf.name)))
)"), dxf});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  for (const char* line : {"audit 0", "LWPOLYLINE 4 True 0.1 []", "LWPOLYLINE 8 True 0.0 [(1070, 2)]",
                           "LWPOLYLINE 2 False 0.2 [(1005, '2A'), (1005, ''), (1005, '2B'), (1005, '')]",
                           "MTEXT \\W0.8;two\\Plines", "MTEXT plain", "SPLINE 27 1 4 2", "SPLINE 8 3 9 5",
                           "POLYLINE 13 6 2"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("INSERT \\*U\\d+ 2"))) << out.toStdString();
  QString raw;
  const auto features = cadsimtest::Ogr(dxf, &raw);
  EXPECT_GE(features.size(), 10u) << raw.toStdString();
}
