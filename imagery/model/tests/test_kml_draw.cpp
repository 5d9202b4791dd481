// The KML/KMZ reader (styles through StyleMap, top-level folders as layers,
// MultiGeometry centres, short lines dropped, hostile names), the KMZ limits,
// and the drawing script run in the simulated CAD and read back by ezdxf.
#include "KmlDraw.h"

#include "CadsimTest.h"
#include "CoordixLib.h"
#include "LspContainer.h"
#include "MsgSink.h"
#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::imagery;

namespace {

const bool kProgramMode = cadsimtest::ProgramModeSuite();

const QString kHostile = QString::fromUtf8("Parcela ș ț \"A\" \\n (command \"ERASE\")");

QByteArray Fixture() {
  return (QString::fromUtf8(R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
 <Style id="sn"><LineStyle><color>ff0000ff</color></LineStyle><LabelStyle><color>ff00ff00</color></LabelStyle></Style>
 <StyleMap id="m1"><Pair><key>highlight</key><styleUrl>#sh</styleUrl></Pair><Pair><key>normal</key><styleUrl>#sn</styleUrl></Pair></StyleMap>
 <Style id="sh"><LineStyle><color>ffffffff</color></LineStyle></Style>
 <Style id="blue"><LineStyle><color>ffff0000</color></LineStyle></Style>
 <Placemark><name>Înainte</name><styleUrl>#blue</styleUrl>
  <LineString><coordinates>24.0,46.0 24.001,46.0</coordinates></LineString></Placemark>
 <Folder><name>Drumuri ș</name>
  <Placemark><name>unul</name><styleUrl>#m1</styleUrl>
   <LineString><coordinates>
     24.1,46.1,0 24.2,46.2,0
   </coordinates></LineString></Placemark>
  <Placemark><name>scurt</name><LineString><coordinates>24.1,46.1</coordinates></LineString></Placemark>
  <Folder><name>Interior</name>
   <Placemark><name>munte</name><LineString><coordinates>24.3,46.3,100 24.4,46.4,120</coordinates></LineString></Placemark>
  </Folder>
 </Folder>
 <Folder><name>Parcele</name>
  <Placemark><name>)") + kHostile.toHtmlEscaped() + QString::fromUtf8(R"(</name><styleUrl>#blue</styleUrl>
   <MultiGeometry><Point><coordinates>24.5,46.5</coordinates></Point>
    <Polygon><outerBoundaryIs><LinearRing><coordinates>24.4,46.4 24.6,46.4 24.6,46.6 24.4,46.6 24.4,46.4</coordinates></LinearRing></outerBoundaryIs>
     <innerBoundaryIs><LinearRing><coordinates>24.45,46.45 24.5,46.45 24.5,46.5</coordinates></LinearRing></innerBoundaryIs></Polygon>
   </MultiGeometry></Placemark>
  <Placemark><name>Borna</name><Point><coordinates>24.7,46.7,250</coordinates></Point></Placemark>
  <Placemark><Point><coordinates>24.8,46.8</coordinates></Point></Placemark>
 </Folder>
</Document></kml>)")).toUtf8();
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TKmlReader ReadFixture() {
  TXmlDoc doc;
  EXPECT_TRUE(XmlLoadBytes(doc, Fixture()));
  TKmlReader r;
  EXPECT_TRUE(r.ReadDocument(doc));
  return r;
}

TEST(KmlRead, PlacemarksStylesAndLayers) {
  const TKmlReader r = ReadFixture();
  ASSERT_EQ(r.polys.size(), 4u);  // the one-point line is dropped
  struct Want {
    const char* name;
    const char* layer;
    std::uint32_t color;
    bool closed, hasCen, heights;
    size_t n;
  };
  const Want want[] = {
      {"Înainte", "", 0xFF0000, false, false, false, 2},     // before any folder: no layer
      {"unul", "Drumuri ș", 0x0000FF, false, false, false, 2},  // StyleMap "normal" → sn
      {"munte", "Drumuri ș", kKmlWhite, false, false, true, 2},  // nested folder keeps the top name
      {nullptr, "Parcele", 0xFF0000, true, true, false, 5},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TKmlPoly& p = r.polys[i];
    EXPECT_EQ(p.name, want[i].name ? QString::fromUtf8(want[i].name) : kHostile);
    EXPECT_EQ(p.layer, QString::fromUtf8(want[i].layer));
    EXPECT_EQ(p.color, want[i].color);
    EXPECT_EQ(p.closed, want[i].closed);
    EXPECT_EQ(p.hasCen, want[i].hasCen);
    EXPECT_EQ(p.hasHeights, want[i].heights);
    EXPECT_EQ(p.pts.size(), want[i].n);
  }
  // Vertices are (latitude, longitude, altitude); the centre likewise.
  EXPECT_DOUBLE_EQ(r.polys[1].pts[1].X, 46.2);
  EXPECT_DOUBLE_EQ(r.polys[1].pts[1].Y, 24.2);
  EXPECT_DOUBLE_EQ(r.polys[2].pts[1].Z, 120);
  EXPECT_DOUBLE_EQ(r.polys[3].cen.X, 46.5);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].name, "Borna");
  EXPECT_TRUE(r.points[0].hasAlt);
  EXPECT_EQ(r.points[1].name, "2");  // unnamed: its position
  EXPECT_DOUBLE_EQ(r.points[1].lat, 46.8);
  ASSERT_GE(r.styles.size(), 3u);
  EXPECT_EQ(r.styles[0].id, "m1");
  EXPECT_EQ(r.styles[0].LabelColor, 0x00FF00u);
}

// ogrinfo reads the same placemarks from the file.
TEST(KmlRead, SamePlacemarksAsOgr) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  const QString kml = dir.filePath("f.kml");
  ASSERT_TRUE(Write(kml, Fixture()));
  const auto res = plovit::test::Run("ogrinfo", {"-ro", "-al", "-q", kml});
  ASSERT_TRUE(res.finished && res.exitCode == 0) << res.err.toStdString();
  const QString out = QString::fromUtf8(res.out);
  const TKmlReader r = ReadFixture();
  // Every placemark we keep is there by name; ogrinfo also lists the one-point line.
  for (const TKmlPoly& p : r.polys) EXPECT_TRUE(out.contains(p.name)) << p.name.toStdString();
  EXPECT_TRUE(out.contains("Borna"));
  EXPECT_EQ(out.count("LINESTRING"), 4);  // three kept, one of a single point
  EXPECT_EQ(out.count("POLYGON"), 1);
}

namespace {
// The access messages the loading shows through the program's message sink.
struct TAccessSink : TMsgSink {
  QStringList errors;
  TAccessSink() { SetMsgSink(this); }
  ~TAccessSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
};
}  // namespace

TEST(KmlLoad, KmzAndItsRefusals) {
  QTemporaryDir dir;
  QString err;
  TXmlDoc doc;
  TAccessSink sink;
  struct Case {
    const char* file;
    QByteArray bytes;
    bool ok;
    const char* why;
    int errNo;       // the numbered message that stands for the failure
    bool accessMsg;  // the access message shown first
  };
  QByteArray good, other, huge;
  ASSERT_TRUE(ZipBuildOneEntry(Fixture(), "files/DOC.KML", good));
  ASSERT_TRUE(ZipBuildOneEntry(Fixture(), "readme.kml", other));
  ASSERT_TRUE(ZipBuildOneEntry(QByteArray(kKmzDocMaxBytes + 1024, ' '), "doc.kml", huge));
  QByteArray cut = good.left(good.size() - 40);
  const Case cases[] = {
      {"a.kmz", good, true, "", 0, false},
      {"b.kmz", other, false, "no doc.kml", kKmlErrCannotRead, false},
      {"c.kmz", huge, false, "cannot be read whole", kKmlErrCannotRead, false},
      {"d.kmz", cut, false, "cannot be accessed", kKmlErrCannotRead, true},
      {"e.txt", Fixture(), false, "neither", 0, false},
      {"f.kml", "<kml><Doc", false, "cannot be accessed", kKmlErrCannotRead, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(c.file);
    ASSERT_TRUE(Write(path, c.bytes));
    err.clear();
    sink.errors.clear();
    int nr = -1;
    EXPECT_EQ(LoadKmlDocument(path, doc, err, &nr), c.ok) << err.toStdString();
    if (!c.ok) { EXPECT_TRUE(err.contains(c.why)) << err.toStdString(); }
    EXPECT_EQ(nr, c.errNo);
    ASSERT_EQ(sink.errors.size(), c.accessMsg ? 1 : 0) << sink.errors.join("\n").toStdString();
    if (c.accessMsg) { EXPECT_TRUE(sink.errors[0].contains(path)) << sink.errors[0].toStdString(); }
  }
  ASSERT_TRUE(LoadKmlDocument(dir.filePath("a.kmz"), doc, err));
  TKmlReader r;
  EXPECT_TRUE(r.ReadDocument(doc));
  EXPECT_EQ(r.polys.size(), 4u);
  TXmlDoc empty;
  EXPECT_TRUE(XmlLoadBytes(empty, "<kml/>"));
  EXPECT_FALSE(r.ReadDocument(empty));
}

// A plain grid for the test: metres east and north of (46 N, 24 E).
bool ToGrid(std::vector<Point3DRec>& v) {
  for (auto& p : v) p = {(p.Y - 24.0) * 1000.0, (p.X - 46.0) * 1000.0, p.Z};
  return true;
}

TEST(KmlScript, RunsInCadWithLayersColoursAndLabels) {
  TKmlReader r = ReadFixture();
  Point2DRec pmin, pmax;
  ASSERT_TRUE(TransformKmlEntities(r, ToGrid, pmin, pmax));
  EXPECT_NEAR(pmin.x, 0, 1e-9);
  EXPECT_NEAR(pmax.y, 800, 1e-9);  // the points widen the extent
  QTemporaryDir dir;
  documents::TLspContainer w;
  const QString script = dir.filePath("Entities.lsp");
  w.OpenLspFile(script, false);
  WriteKmlEntities(w, r.polys, pmin, pmax, {});
  ASSERT_TRUE(w.CloseLspFile());
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
  const QString dxf = dir.filePath("out.dxf");
  QString why;
  ASSERT_TRUE(sim.SaveCopy(dxf, &why)) << why.toStdString();
  if (!cadsimtest::HaveEzdxf()) {
    if (plovit::test::UnderCi()) FAIL() << "python3-ezdxf missing under CI";
    GTEST_SKIP() << "ezdxf missing";
  }
  const auto res = plovit::test::Run(
      cadsimtest::Python(),
      {"-c",
       "import sys, ezdxf\n"
       "d = ezdxf.readfile(sys.argv[1])\n"
       "for l in sorted(d.layers, key=lambda l: l.dxf.name):\n"
       "    print('LAYER', l.dxf.name, l.dxf.color, l.rgb)\n"
       "for e in d.modelspace():\n"
       "    t = e.dxftype()\n"
       "    if t == 'LWPOLYLINE': print(t, e.dxf.layer, e.closed, [tuple(round(c, 3) for c in p[:2]) for p in e.get_points()])\n"
       "    elif t == 'POLYLINE': print(t, e.dxf.layer, e.is_closed, [tuple(round(c, 3) for c in v.dxf.location) for v in e.vertices])\n"
       "    elif t == 'TEXT': print(t, e.dxf.layer, repr(e.dxf.text), round(e.dxf.insert[0], 3), round(e.dxf.insert[1], 3))\n"
       "    else: print(t)\n",
       dxf});
  ASSERT_TRUE(res.finished && res.exitCode == 0) << res.err.toStdString();
  const QStringList lines = QString::fromUtf8(res.out).trimmed().split(u'\n');
  auto has = [&](const QString& l) {
    EXPECT_TRUE(lines.contains(l)) << l.toStdString() << "\n in \n" << lines.join('\n').toStdString();
  };
  has(QString::fromUtf8("LAYER Drumuri ș 7 (255, 0, 0)"));  // "ff0000ff": red, a true colour over colour 7
  has("LAYER Parcele 7 (0, 0, 255)");
  has("LWPOLYLINE 0 False [(0.0, 0.0), (1.0, 0.0)]");
  has(QString::fromUtf8("LWPOLYLINE Drumuri ș False [(100.0, 100.0), (200.0, 200.0)]"));
  has(QString::fromUtf8("POLYLINE Drumuri ș False [(300.0, 300.0, 100.0), (400.0, 400.0, 120.0)]"));
  has("LWPOLYLINE Parcele True [(400.0, 400.0), (600.0, 400.0), (600.0, 600.0), (400.0, 600.0), (400.0, 400.0)]");
  // The hostile name stays one text, as typed, at the file's centre.
  has("TEXT Parcele " + QString::fromUtf8("'Parcela ș ț \"A\" \\\\n (command \"ERASE\")'") + " 500.0 500.0");
  EXPECT_EQ(lines.filter("TEXT").size(), 1) << w.Lines().filter("TEXT").join('\n').toStdString() << sim.Log().toStdString();
}

TEST(KmlScript, NoPolylinesOnlyZooms) {
  documents::TLspContainer w;
  WriteKmlEntities(w, {}, {1, 2}, {3, 4}, {});
  ASSERT_EQ(w.CountLines(), 1);
  EXPECT_TRUE(w.Lines()[0].contains("zoom", Qt::CaseInsensitive));
}

// The CAD's progress meter counts 100: a "(qqcp)" before the first
// polyline, then one each time the count passes the next hundredth.
TEST(KmlScript, ProgressLinesOnTheFirstPolylineAndEachHundredth) {
  struct TCase {
    int polys;
    std::vector<int> at;  // the polylines (0-based) a progress line stands before
  } cases[] = {{3, {0, 1, 2}}, {250, {0}}};
  // 250 polylines: the first, then the one that passes 2.5 p (p = 1 … 99).
  for (int p = 1; p < 100; ++p) cases[1].at.push_back(int(std::floor(2.5 * p)));
  for (const TCase& c : cases) {
    std::vector<TKmlPoly> polys(size_t(c.polys));
    for (size_t i = 0; i < polys.size(); ++i) polys[i].pts = {{double(i), 0, 0}, {double(i), 1, 0}};
    documents::TLspContainer w;
    WriteKmlEntities(w, polys, {0, 0}, {double(c.polys), 1}, {});
    std::vector<int> at;
    int poly = 0;
    bool pending = false;
    for (const QString& l : w.Lines()) {
      if (l.trimmed() == QLatin1String("(qqcp)")) pending = true;
      else if (l.startsWith(QLatin1String("(entmake '((0 . \"LWPOLYLINE\""))) {
        if (pending) at.push_back(poly);
        pending = false;
        ++poly;
      }
    }
    EXPECT_EQ(poly, c.polys) << w.Lines().join(QLatin1Char(10)).right(1500).toStdString();
    EXPECT_EQ(at, c.at) << c.polys;
  }
}

TEST(KmlLabel, ConcaveRingLabelInside) {
  TKmlPoly p;
  p.closed = true;
  // A U shape whose area centroid lies in the notch.
  p.pts = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {8, 10, 0}, {8, 2, 0}, {2, 2, 0}, {2, 10, 0}, {0, 10, 0}};
  const Point2DRec at = KmlLabelPoint(p);
  EXPECT_TRUE((at.x < 2 || at.x > 8) || at.y < 2) << at.x << " " << at.y;
  p.hasCen = true;
  p.cen = {5, 1, 0};
  EXPECT_EQ(KmlLabelPoint(p).x, 5);
  p.cen = {10, 5, 0};  // on the edge: not strictly inside
  EXPECT_NE(KmlLabelPoint(p).x, 10);
}

}  // namespace

namespace {

// The seven-parameter model (Romania.xml, model 2, run in reverse) puts a KML point where cs2cs's
// geographic to Stereo 70 conversion does.
TEST(KmlCoordix, PointsLandWhereCs2csPutsThem) {
  PLOVIT_REQUIRE_TOOL("cs2cs");
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::link(plovit::test::BinDir() + "/libCoordix.so", dir.path() + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(plovit::test::SourceDir() + "/data/Transformations", dir.path() + "/Transformations"));
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Coordix-english.err", dir.path() + "/Coordix-english.err"));
  frame::SetCoordixProgramFolder(dir.path());
  const struct {
    double lat, lon;
  } at[] = {{46.7712, 23.6236}, {44.4268, 26.1025}, {47.1585, 27.6014}};
  std::vector<Point3DRec> pts;
  QString in;
  for (const auto& a : at) {
    pts.push_back({a.lat, a.lon, 0});
    in += QStringLiteral("%1 %2\n").arg(a.lat, 0, 'g', 12).arg(a.lon, 0, 'g', 12);
  }
  QString error;
  const bool ok = TransformThroughModel(frame::GetTransformationsFilePath("Romania.xml"), 2, true,
                                        dir.path() + "/Transformations/Grids", pts, error);
  ASSERT_TRUE(ok) << error.toStdString();
  const auto r = plovit::test::Run("cs2cs", {"-f", "%.3f", "EPSG:4326", "EPSG:3844"}, in.toUtf8());
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  const QStringList rows = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(rows.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QStringList f = rows[i].simplified().split(u' ');  // northing easting (EPSG axis order)
    SCOPED_TRACE(rows[i].toStdString() + QStringLiteral(" / %1 %2").arg(pts[i].X, 0, 'f', 3).arg(pts[i].Y, 0, 'f', 3).toStdString());
    // The model's grid and cs2cs's datum shift differ by a few metres at most.
    EXPECT_NEAR(pts[i].X, f[1].toDouble(), 5.0);
    EXPECT_NEAR(pts[i].Y, f[0].toDouble(), 5.0);
  }
  // The whole drawing: a good file gives a script; a file that fails leaves
  // an empty script behind, never the old one.
  const QString kml = dir.filePath("f.kml"), lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(Write(kml, Fixture()));
  TKmlDrawJob job;
  job.kmlFile = kml;
  job.modelFile = frame::GetTransformationsFilePath("Romania.xml");
  job.modelIndex = 2;
  job.reversed = true;
  job.gridFolder = dir.path() + "/Transformations/Grids";
  job.lspFile = lsp;
  TKmlReader kr;
  ASSERT_TRUE(DrawKmlFile(job, kr, error)) << error.toStdString();
  EXPECT_GT(QFileInfo(lsp).size(), 1000);
  EXPECT_GT(kr.polys[0].pts[0].X, 100000);  // Stereo 70 metres, no longer degrees
  ASSERT_TRUE(Write(kml, "<kml><Document/></kml>"));
  int nr = -1;
  EXPECT_FALSE(DrawKmlFile(job, kr, error, &nr));
  EXPECT_TRUE(error.contains("no point")) << error.toStdString();
  EXPECT_EQ(nr, kKmlErrNothingToDraw);
  EXPECT_EQ(QFileInfo(lsp).size(), 0);
  pts = {{46.7, 23.6, 0}};
  EXPECT_FALSE(TransformThroughModel(frame::GetTransformationsFilePath("NoSuch.xml"), 1, false, "", pts, error));
  EXPECT_FALSE(error.isEmpty());
  frame::SetCoordixProgramFolder(QString());
}

}  // namespace
