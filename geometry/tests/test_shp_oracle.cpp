// Shapefile sets written by the writers, opened by GDAL's ogrinfo: the same
// geometries, attribute values (Romanian diacritics included) and the Stereo 70
// reference (EPSG:3844), without warnings.
#include "ShpFileWriter.h"

#include "PlovitTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using plovit::test::Run;

namespace {

// ogrinfo -al of a set; its standard error must be empty (no warning at all).
QString OgrInfo(const QString& shp) {
  const auto r = Run(QStringLiteral("ogrinfo"), {"-ro", "-al", shp});
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(QString::fromUtf8(r.err), QString());
  return QString::fromUtf8(r.out);
}

// The numbers of every geometry line of the given kind, in order.
QList<double> Coordinates(const QString& out, const QString& kind) {
  QList<double> v;
  for (const QString& line : out.split(u'\n')) {
    const QString t = line.trimmed();
    if (!t.startsWith(kind + QStringLiteral(" ("))) continue;
    QString nums = t.mid(kind.size());
    nums.replace(u'(', u' ').replace(u')', u' ').replace(u',', u' ');
    for (const QString& n : nums.split(u' ', Qt::SkipEmptyParts)) v.append(n.toDouble());
  }
  return v;
}

void ExpectStereo70(const QString& out) {
  EXPECT_TRUE(out.contains(QStringLiteral("ID[\"EPSG\",3844]"))) << out.toStdString();
}

}  // namespace

// The numbers as the caller gave them, read by ogrinfo as written; a cell
// its column cannot hold stops the set before any file is written, named.
TEST(ShpOracle, CellsAsTheyComeOrNamedBeforeWriting) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  auto make = [&](const QString& base, const QStringList& cells) {
    auto w = std::make_unique<TShapeFileWriterPoints>(dir.filePath(base), kPrjStereo70,
                                                      TDbfColumnTypes{dctInteger, dctFloat},
                                                      TStringsArray{QStringLiteral("nr"), QStringLiteral("sup")});
    w->AddPoint(585000, 412000, 1);
    w->AddRowToDBGrid(0, cells);
    return w;
  };
  auto good = make("good", {"-42", "7960.02"});
  good->WriteAllToFiles();
  const QString out = OgrInfo(good->FileNameShp());
  EXPECT_TRUE(out.contains(QStringLiteral("NR (Integer) = -42")) || out.contains(QStringLiteral("NR (Integer64) = -42")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("SUP (Real) = 7960.020"))) << out.toStdString();
  for (const QStringList& cells : {QStringList{"12.5", "1"}, QStringList{"1", "12,5"}, QStringList{"abc", "1"}}) {
    auto bad = make("bad", cells);
    ASSERT_EQ(bad->DbfCellsNotHeld().size(), 1) << cells.join(' ').toStdString();
    try {
      bad->WriteAllToFiles();
      ADD_FAILURE() << "written: " << cells.join(' ').toStdString();
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("row 1, column "))) << e.what();
    }
    for (const char* ext : {".shp", ".shx", ".dbf"}) EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("bad") + ext)));
  }
}

TEST(ShpOracle, PolygonsWithRomanianAttributes) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  TShapeFileWriterPolygon w(dir.filePath("parcele"), kPrjStereo70,
                            {dctString, dctInteger, dctLongInt, dctFloat},
                            {QStringLiteral("proprietar"), QStringLiteral("nr_cad"),
                             QStringLiteral("nr_topo_lung"), QStringLiteral("suprafață")});
  const double ring1[4][2] = {{585000.25, 412000.5}, {585100, 412000.5}, {585100, 412080}, {585000.25, 412080}};
  w.AddPolygon(4);
  for (int i = 0; i < 4; ++i) w.SetPoint(i, ring1[i][0], ring1[i][1]);
  w.ClosePolygon();
  w.AddRowToDBGrid(0, {QStringLiteral("Ștefănescu Țiriac Îonuț „Â”"), "50123", "123456789012", "7960.02"});
  w.AddPolygon(3);
  w.SetPoint(0, 585200, 412000);
  w.SetPoint(1, 585300, 412000);
  w.SetPoint(2, 585250, 412100);
  w.ClosePolygon();
  w.AddRowToDBGrid(1, {QStringLiteral("Popa Ion"), "7", "", "5000"});
  w.WriteAllToFiles();
  EXPECT_TRUE(w.DbfProblems().isEmpty());

  const QString out = OgrInfo(w.FileNameShp());
  ExpectStereo70(out);
  EXPECT_TRUE(out.contains("Feature Count: 2"));
  EXPECT_TRUE(out.contains(QStringLiteral("PROPRIETAR (String) = Ștefănescu Țiriac Îonuț „Â”"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("NR_CAD (Integer) = 50123")) ||
              out.contains(QStringLiteral("NR_CAD (Integer64) = 50123"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("NR_TOPO_LU (Integer64) = 123456789012")) ||
              out.contains(QStringLiteral("NR_TOPO_LU (Real) = 123456789012"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("SUPRAFATA (Real) = 7960.020"))) << out.toStdString();
  EXPECT_EQ(Coordinates(out, "POLYGON"),
            (QList<double>{585000.25, 412000.5, 585100, 412000.5, 585100, 412080, 585000.25, 412080,
                           585000.25, 412000.5, 585200, 412000, 585300, 412000, 585250, 412100,
                           585200, 412000}));
}

TEST(ShpOracle, PointsAndEmptySet) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  TShapeFileWriterPoints p(dir.filePath("puncte"), kPrjStereo70, {dctString}, {QStringLiteral("cod")});
  p.AddPoint(585001.123, 412002.456, 1);
  p.AddRowToDBGrid(0, {QStringLiteral("bornă")});
  p.AddPoint(585010, 412020, 2);
  p.AddRowToDBGrid(1, {QStringLiteral("țăruș")});
  p.WriteAllToFiles();
  const QString out = OgrInfo(p.FileNameShp());
  ExpectStereo70(out);
  EXPECT_EQ(Coordinates(out, "POINT"), (QList<double>{585001.123, 412002.456, 585010, 412020}));
  EXPECT_TRUE(out.contains(QStringLiteral("COD (String) = țăruș"))) << out.toStdString();

  TShapeFileWriterPolygon e(dir.filePath("gol"), kPrjStereo70, {dctString}, {QStringLiteral("nume")});
  e.WriteAllToFiles();
  const QString empty = OgrInfo(e.FileNameShp());
  ExpectStereo70(empty);
  EXPECT_TRUE(empty.contains("Feature Count: 0")) << empty.toStdString();
  EXPECT_TRUE(empty.contains("Geometry: Polygon")) << empty.toStdString();
}
