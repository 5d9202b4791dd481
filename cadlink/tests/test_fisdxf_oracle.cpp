// A property's outlines, points and texts written in the order of the
// property export: the line-pair checker passes the file and GDAL's ogrinfo
// reads the outlines with their vertices, the layer colours, the point
// blocks with their three attributes where they belong, and the texts (a
// line break, ă ş ţ) exactly.
#include "FisDxf.h"

#include "PlovitTest.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "TestDataDir.h"

using namespace plovit;

namespace {

struct OgrFeature {
  QString layer, subclasses, text, style, geometry;
};

// ogrinfo -al of a DXF file, one record per feature in file order.
std::vector<OgrFeature> OgrFeatures(const QString& dxf, QString* raw) {
  const auto r = plovit::test::Run(QStringLiteral("ogrinfo"), {"-al", "-q", dxf});
  *raw = QString::fromUtf8(r.out + r.err);
  std::vector<OgrFeature> out;
  for (const QString& block : QString::fromUtf8(r.out).split("OGRFeature(", Qt::SkipEmptyParts)) {
    if (!block.contains("):")) continue;
    OgrFeature f;
    for (const QString& line : block.split(u'\n')) {
      const QString t = line.trimmed();
      if (t.startsWith("Layer (String) = ")) f.layer = t.mid(17);
      else if (t.startsWith("SubClasses (String) = ")) f.subclasses = t.mid(22);
      else if (t.startsWith("Text (String) = ")) f.text = t.mid(16);
      else if (t.startsWith("Style = ")) f.style = t.mid(8);
      else if (t.startsWith("POINT") || t.startsWith("LINESTRING") || t.startsWith("POLYGON") || t.startsWith("MULTI") ||
               t.startsWith("GEOMETRYCOLLECTION"))
        f.geometry = t;
    }
    // a text's own lines (ogrinfo prints a value with a line break as it is),
    // up to the style line that follows it
    const qsizetype at = block.indexOf("Text (String) = ");
    if (at >= 0) {
      const qsizetype end = block.indexOf("\n  Style = ", at);
      f.text = block.mid(at + 16, (end < 0 ? block.size() : end) - at - 16);
    }
    out.push_back(f);
  }
  return out;
}

}  // namespace

TEST(FisDxfOracle, PropertyExportReadByGdal) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  struct Outline {
    QString layer;
    std::vector<std::pair<double, double>> pts;
  } outlines[] = {
      {"PARCELE", {{585000, 412000}, {585040.5, 412000}, {585040.5, 412030}, {585000, 412030}}},
      {"CONSTRUCTII", {{585010, 412010}, {585020, 412010}, {585020, 412020}}},
  };
  const struct {
    const char* name;
    int colour;
  } layers[] = {{"0", 7}, {"PARCELE", 1}, {"CONSTRUCTII", 5}, {"PUNCTE", 3}, {"TEXTE", 6}};
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
  for (const auto& o : outlines)
    for (const auto& [x, y] : o.pts) {
      xmin = std::min(xmin, x), ymin = std::min(ymin, y), xmax = std::max(xmax, x), ymax = std::max(ymax, y);
    }

  TDxfFile f;
  f.SetScara(500);
  // 1. header
  f.WriteSection_Start();
  f.WriteHeader();
  f.WriteHeader_Limits(xmin, ymin, xmax, ymax);
  f.WriteSection_End();
  // 2. tables
  f.WriteSection_Start();
  f.WriteTables();
  f.WriteTable_Start();
  f.WriteTable_VPort(xmin, ymin, xmax, ymax);
  f.WriteTable_End();
  f.WriteTable_Start();
  f.WriteTable_LtypeCount(1);
  f.WriteTable_Ltype("CONTINUOUS", "Solid line", 0, {});
  f.WriteTable_End();
  f.WriteTable_Start();
  f.WriteTable_LayerCount(static_cast<int>(std::size(layers)));
  for (const auto& l : layers) f.WriteTable_Layer(QString::fromLatin1(l.name), l.colour, true, "CONTINUOUS");
  f.WriteTable_End();
  f.WriteSection_End();
  // the point block with its three attribute definitions
  f.WriteSection_Start();
  f.WriteBlocks();
  f.WriteBlock_Start("PCT");
  f.WriteCircle("0", 0, 0, 0, 0.25);
  f.WriteBlock_Attribute("0", 0, 0, 0, "", "Nume", "ETICHETA");
  f.WriteBlock_Attribute("0", 0, -1, 0, "", "Cota", "COTA");
  f.WriteBlock_Attribute("0", 0, -2, 0, "", "Cod", "COD");
  f.WriteBlock_End();
  f.WriteSection_End();
  // 3. entities
  f.WriteSection_Start();
  f.WriteEntities();
  for (const auto& o : outlines) {
    f.WritePolyLine(o.layer, "", 0, 0, 0, true);
    for (const auto& [x, y] : o.pts) f.WriteVertex(o.layer, x, y);
    f.WriteEndPoly(o.layer);
  }
  f.WriteBlockPoint("PUNCTE", "PCT", "12", 585000, 412000, 101.5, "BORNA", false);
  f.WriteText("TEXTE", QString::fromUtf8("Proprietar: Ştefan\r\nTarla 3"), 585005, 412005, 0, 2, 1, 0, "TXT");
  f.WriteText("TEXTE", QString::fromUtf8("ă ş ţ Ă Ş Ţ"), 585005, 412015, 0, 2, 1, 0, "TXT");
  f.WriteSection_End();
  // 4.
  f.WriteEndOfFile();

  const QString path = dir.filePath("imobil.dxf");
  TSaveResult saved;
  ASSERT_TRUE(f.SaveToFile(path, &saved)) << saved.Reason.toStdString();
  const auto check = plovit::test::Run("/usr/bin/python3", {plovit::test::TestDataDir() + "/dxf_check.py", path});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

  QString raw;
  const auto features = OgrFeatures(path, &raw);
  auto find = [&](const QString& layer, const QString& geometryStart) -> std::vector<OgrFeature> {
    std::vector<OgrFeature> out;
    for (const auto& ft : features)
      if (ft.layer == layer && ft.geometry.startsWith(geometryStart)) out.push_back(ft);
    return out;
  };
  const auto parcel = find("PARCELE", "");
  ASSERT_EQ(parcel.size(), 1u) << raw.toStdString();
  EXPECT_TRUE(parcel[0].geometry.contains("585000 412000") && parcel[0].geometry.contains("585040.5 412000") &&
              parcel[0].geometry.contains("585040.5 412030") && parcel[0].geometry.contains("585000 412030"))
      << parcel[0].geometry.toStdString();
  // closed: the ring ends where it starts
  EXPECT_TRUE(parcel[0].geometry.endsWith("585000 412000))") || parcel[0].geometry.endsWith("585000 412000)"))
      << parcel[0].geometry.toStdString();
  EXPECT_TRUE(parcel[0].style.contains("#ff0000")) << parcel[0].style.toStdString();
  const auto building = find("CONSTRUCTII", "");
  ASSERT_EQ(building.size(), 1u);
  EXPECT_TRUE(building[0].style.contains("#0000ff")) << building[0].style.toStdString();
  EXPECT_TRUE(building[0].geometry.contains("585020 412020")) << building[0].geometry.toStdString();

  // the point's three attributes to its right, one text height plus 1 mm apart
  // (scale 1:500: 0.5 units per mm, x + 0.625, y, y - 1.25, y - 2.5)
  std::map<QString, QString> attrs;
  for (const auto& ft : features)
    if (ft.geometry.startsWith("POINT") && !ft.text.isEmpty() && ft.layer != "TEXTE") attrs[ft.text] = ft.geometry;
  auto at = [&](const char* text, double x, double y) {
    static const QRegularExpression num("POINT Z \\(([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)\\)");
    const auto m = num.match(attrs[text]);
    ASSERT_TRUE(m.hasMatch()) << text << ": " << attrs[text].toStdString() << "\n" << raw.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), x, 1e-9) << text;
    EXPECT_NEAR(m.captured(2).toDouble(), y, 1e-9) << text;
    EXPECT_EQ(m.captured(3).toDouble(), 0) << text;
  };
  at("12", 585000.625, 412000);
  at("101.500", 585000.625, 411998.75);
  at("BORNA", 585000.625, 411997.5);

  std::vector<QString> texts;
  for (const auto& ft : features)
    if (ft.layer == "TEXTE") texts.push_back(ft.text);
  ASSERT_EQ(texts.size(), 2u) << raw.toStdString();
  EXPECT_EQ(texts[0], QString::fromUtf8("Proprietar: Ştefan\r\nTarla 3")) << texts[0].toStdString();
  EXPECT_EQ(texts[1], QString::fromUtf8("ă ş ţ Ă Ş Ţ"));
}
