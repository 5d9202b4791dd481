// The drawing scripts of the plan sheets: the page format and the frames of a
// layout pass the script checker, hold their fixed lines in order and the
// expected numbers of frames, texts and views, and run in cadsim, whose DXF
// ezdxf reads back with the entities on the PAGE and PLAN layers.
#include <gtest/gtest.h>

#include "LspTestKit.h"
#include "PlnsDrawLsp.h"
#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

int IndexOf(const QStringList& lines, const QString& l, int from = 0) {
  for (int i = from; i < lines.size(); ++i)
    if (lines[i] == l) return i;
  return -1;
}

int CountContaining(const QStringList& lines, const QString& part) {
  int n = 0;
  for (const QString& l : lines) n += l.contains(part);
  return n;
}

// Runs the script in cadsim and counts the DXF's entities per layer and
// type ("LAYER TYPE count" lines, sorted), plus the named views.
QString RunInCadsim(const QTemporaryDir& dir, const QString& lsp) {
  const QString dxf = dir.filePath(QStringLiteral("out.dxf"));
  const auto cad = test::Run(test::BinDir() + QStringLiteral("/cadsim"),
                             {QStringLiteral("--batch"), QStringLiteral("--dxf"), dxf, lsp});
  if (cad.exitCode != 0) return QStringLiteral("cadsim failed: ") + QString::fromUtf8(cad.err);
  const auto py = test::Run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, collections, ezdxf\n"
                      "d = ezdxf.readfile(sys.argv[1])\n"
                      "c = collections.Counter()\n"
                      "for e in d.modelspace():\n"
                      "    c[(e.dxf.layer, e.dxftype())] += 1\n"
                      "    if e.dxftype() == 'INSERT':\n"
                      "        for s in e.block():\n"
                      "            c[('in-block ' + s.dxf.layer, s.dxftype())] += 1\n"
                      "for (l, t), n in sorted(c.items()): print(l, t, n)\n"),
       dxf});
  if (py.exitCode != 0) return QStringLiteral("ezdxf failed: ") + QString::fromUtf8(py.err);
  // cadsim keeps named views in the session; its log names each one saved.
  QStringList views;
  for (const QString& l : QString::fromUtf8(cad.err).split(u'\n'))
    if (l.contains(QStringLiteral("VIEW saved "))) views << l.mid(l.indexOf(QStringLiteral("VIEW saved ")) + 11).trimmed();
  return QString::fromUtf8(py.out).trimmed() + QStringLiteral("\nviews ") + views.join(u' ');
}

}  // namespace

TEST(PlnsDrawLsp, ViewNamesPadTheNumber) {
  EXPECT_EQ(PlnsViewName("PLAN_EXTRAV_", "7"), QStringLiteral("PLAN_EXTRAV_007"));
  EXPECT_EQ(PlnsViewName("PLAN_EXTRAV_", "12"), QStringLiteral("PLAN_EXTRAV_012"));
  EXPECT_EQ(PlnsViewName("V", "1234"), QStringLiteral("V1234"));
  EXPECT_EQ(PlnsViewName("V", "A1"), QStringLiteral("V0A1"));
}

TEST(PlnsDrawLsp, FramesScriptLinesAndCadsimEntities) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  TRectRealList frames;
  const char* ids[] = {"1", "2", "", "4"};
  for (int i = 0; i < 4; ++i) {
    TRectReal f;
    f.SetValues(100 + i * 185, 285 + i * 185, 1000, 1287);
    f.id = QString::fromLatin1(ids[i]);
    frames.AddRect(f);
  }
  frames.Put(1, [&] {
    TRectReal f = frames.Get(1);
    f.id = QStringLiteral("2B");
    return f;
  }());
  TPlnsFramesDraw p;
  p.Gr = 0.5, p.Htxt = 5, p.PosNr = 1;
  p.FontName = QStringLiteral("Arial"), p.FontFile = QStringLiteral("arial.ttf");
  p.ZoomXmin = 100, p.ZoomYmin = 1000, p.ZoomXmax = 840, p.ZoomYmax = 1287;
  p.LayPage = QStringLiteral("PAGE"), p.LayPlan = QStringLiteral("PLAN");
  documents::TLspContainer lsp;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Entities.lsp"));
  lsp.OpenLspFile(file, false);
  ASSERT_TRUE(WritePlnsFramesScript(lsp, frames, p));
  const QStringList lines = lsp.Lines();
  ASSERT_TRUE(lsp.CloseLspFile());

  // The fixed lines in order, the view command of the ordinary CAD kind.
  int at = IndexOf(lines, "(setq selpln (ssadd))");
  ASSERT_GE(at, 0);
  for (const char* l : {"(command \"._UCS\" \"_W\")", "(command \"._UCS\" \"_3POINT\" pt4 pt3 pt1)",
                        "(command \"._PLAN\" \"_C\")", "(command \"._UCS\" \"_W\")",
                        "(command \"._VIEW\" \"_W\" NumeView pt1 pt3)",
                        "(if (and selpln (> (sslength selpln) 0))", "(sssetfirst selpln selpln))"}) {
    const int next = IndexOf(lines, QString::fromLatin1(l), at + 1);
    EXPECT_GT(next, at) << l;
    if (next > at) at = next;
  }
  // Four frames, three numbers and three views (the unnumbered frame has none).
  EXPECT_EQ(CountContaining(lines, "(ssadd (entlast) selpln)"), 4 + 3);
  EXPECT_EQ(CountContaining(lines, "NumeView pt1 pt3)"), 3);
  EXPECT_EQ(CountContaining(lines, "(qqcp)"), 4);
  EXPECT_EQ(lsptestkit::CheckScript(file), QString());

  // ZWCAD takes the dashed form.
  p.CadKind = 2;
  documents::TLspContainer z;
  ASSERT_TRUE(WritePlnsFramesScript(z, frames, p));
  EXPECT_EQ(CountContaining(z.Lines(), "(command \"._-VIEW\" \"_W\" NumeView pt1 pt3)"), 3);
  EXPECT_EQ(CountContaining(z.Lines(), "\"._VIEW\""), 0);
  EXPECT_FALSE(WritePlnsFramesScript(z, TRectRealList(), p));

  const QString got = RunInCadsim(dir, file);
  EXPECT_TRUE(got.contains("PAGE TEXT 3")) << got.toStdString();
  EXPECT_TRUE(got.contains("PLAN LWPOLYLINE 4")) << got.toStdString();
  EXPECT_TRUE(got.contains(QString::fromUtf8("views PLAN_EXTRAV_001 PLAN_EXTRAV_02B PLAN_EXTRAV_004")))
      << got.toStdString();
}

TEST(PlnsDrawLsp, PageScriptBlockAndCadsimEntities) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  TPlnsPageDraw p;
  p.W = 210, p.H = 297, p.D = 10, p.Gr = 0.5;
  p.MgLeft = 20, p.MgRight = 5, p.MgTop = 5, p.MgBottom = 5;
  p.LayPage = QStringLiteral("PAGE"), p.LayPlan = QStringLiteral("PLAN");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Entities.lsp"));
  documents::TLspContainer lsp;
  lsp.OpenLspFile(file, false);
  ASSERT_TRUE(WritePlnsPageScript(lsp, p));
  const QStringList lines = lsp.Lines();
  ASSERT_TRUE(lsp.CloseLspFile());
  EXPECT_EQ(lines.first(), QStringLiteral("(setq OSMsave (getvar \"OSMODE\"))"));
  int at = 0;
  for (const char* l : {"(command \"._MOVE\" (entlast) \"\" (getvar \"VIEWCTR\"))",
                        "(setvar \"OSMODE\" OSMsave)", "(command pause)"}) {
    const int next = IndexOf(lines, QString::fromLatin1(l), at + 1);
    EXPECT_GT(next, at) << l;
    if (next > at) at = next;
  }
  EXPECT_EQ(lsptestkit::CheckScript(file), QString());
  // The user picks where the page goes; here the pick is the point (500, 400),
  // given in place of the pause.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  ASSERT_EQ(bytes.count("(command pause)"), 1);
  bytes.replace("(command pause)", "(command '(500.0 400.0))");
  const QString picked = dir.filePath(QStringLiteral("picked.lsp"));
  QFile g(picked);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(bytes);
  g.close();
  const QString got = RunInCadsim(dir, picked);
  // One insert on PLAN holding the four corner marks and the inner frame.
  EXPECT_TRUE(got.contains("PLAN INSERT 1")) << got.toStdString();
  EXPECT_TRUE(got.contains("in-block PAGE LWPOLYLINE 4")) << got.toStdString();
  EXPECT_TRUE(got.contains("in-block PLAN LWPOLYLINE 1")) << got.toStdString();

  // Margins that leave no inner page: the marks only; a page that is not
  // positive writes nothing.
  p.MgLeft = 300;
  documents::TLspContainer m;
  ASSERT_TRUE(WritePlnsPageScript(m, p));
  EXPECT_EQ(CountContaining(m.Lines(), "\"PLAN\""), CountContaining(lines, "\"PLAN\"") - 1);
  p.W = 0;
  documents::TLspContainer none;
  EXPECT_FALSE(WritePlnsPageScript(none, p));
  EXPECT_TRUE(none.IsEmpty());
}
