// Footprints against GDAL's corner coordinates of the same images with their
// world files, and the exchange file's blocks read back by python3.
#include "ImgGeoRef.h"

#include "ImageIO.h"
#include "PlovitTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::imagery;

TEST(ImgGeoRefOracle, FootprintsAreGdalsCorners) {
  PLOVIT_REQUIRE_TOOL("gdalinfo");
  struct TCase {
    const char* image;
    const char* world;
    QByteArray text;
  } cases[] = {
      {"north.png", "north.pgw", "0.5\n0\n0\n-0.5\n1000.25\n2000.75\n"},
      {"turned.jpg", "TURNED.JGW", "0.4\n0.3\n0.3\n-0.4\n500000.2\n300000.8\n"},
      {"sheared.tif", "sheared.tfw", "2\n0.5\n-0.25\n-1.5\n-20\n40\n"},
  };
  QTemporaryDir tmp;
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.image);
    const QString img = tmp.filePath(QLatin1String(tc.image));
    TBitmap b(13, 7, pf24bit);
    documents::TImageIO io(img);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
    QFile f(tmp.filePath(QLatin1String(tc.world)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tc.text);
    f.close();
    TElemImg e;
    ASSERT_TRUE(ReadGeoRefFile(img, e));
    // GDAL looks for the lower-case name only; give it that name too.
    if (QString::fromLatin1(tc.world) != QString::fromLatin1(tc.world).toLower())
      QFile::copy(f.fileName(), tmp.filePath(QString::fromLatin1(tc.world).toLower()));
    const plovit::test::ProcResult r =
        plovit::test::Run(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), img});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject cc = QJsonDocument::fromJson(r.out).object()[QStringLiteral("cornerCoordinates")].toObject();
    const char* names[4] = {"lowerLeft", "lowerRight", "upperRight", "upperLeft"};
    ASSERT_EQ(e.PolyImgRect.Count(), 4);
    for (int i = 0; i < 4; ++i) {
      const QJsonArray p = cc[QLatin1String(names[i])].toArray();
      ASSERT_EQ(p.size(), 2) << names[i];
      EXPECT_NEAR(e.PolyImgRect.GetPoint(i).X, p[0].toDouble(), 1e-6) << names[i];
      EXPECT_NEAR(e.PolyImgRect.GetPoint(i).Y, p[1].toDouble(), 1e-6) << names[i];
    }
  }
}

TEST(ImgGeoRefOracle, BlocksReadByPython) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir tmp;
  TElemImg e;
  e.FileName = QStringLiteral("/img/a \"b\".tif");
  e.FileGeoRef = QStringLiteral("/img/a \"b\".tfw");
  e.a1 = 0.1234567890123;
  e.b2 = -0.5;
  e.a0 = 500000.125;
  e.b0 = 1e-7;
  TPoly2D rect, tri;
  rect.AddPoint(-0.5, -0.5);
  rect.AddPoint(-0.5, 9.5);
  rect.AddPoint(19.5, 9.5);
  rect.AddPoint(19.5, -0.5);
  rect.SetClosed(true);
  tri.AddPoint(1, 2);
  tri.AddPoint(3, 4);
  tri.AddPoint(5, 1);
  tri.SetClosed(true);
  const QString file = tmp.filePath(QStringLiteral("Plovit.$$$"));
  ASSERT_TRUE(WriteImgBlocks(file, {ImgBlockLines(e, nullptr), ImgBlockLines(e, &rect), ImgBlockLines(e, &tri)}));
  const char* script =
      "import sys\n"
      "l = open(sys.argv[1], encoding='utf-16', newline='').read().split('\\r\\n')\n"
      "n = int(l[0]); i = 1; out = []\n"
      "for _ in range(n):\n"
      "    img, geo, k = l[i], l[i + 1], int(l[i + 2])\n"
      "    vals = l[i + 3:i + 3 + k]\n"
      "    assert all(len(v.split('.')[1]) == 12 for v in vals), vals\n"
      "    out.append(f\"{img}|{geo}|{k}|{vals[0]}|{vals[4]}|{' '.join(vals[6:])}\")\n"
      "    i += 3 + k\n"
      "print('\\n'.join(out))\n";
  const plovit::test::ProcResult r =
      plovit::test::Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(script), file});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "/img/a \"b\".tif|/img/a \"b\".tfw|6|0.123456789012|500000.125000000000|");
  EXPECT_EQ(lines[1].split('|')[2], "10");
  EXPECT_EQ(lines[1].split('|')[5], "-0.500000000000 -0.500000000000 19.500000000000 9.500000000000");
  EXPECT_EQ(lines[2].split('|')[2], "12");
}
