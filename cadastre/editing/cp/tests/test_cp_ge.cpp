// The Google Earth file of a CP documentation through the real coordinate
// library with the shipped Stereo 70 model: the KMZ holds one KML (python3
// zipfile), read by xmllint, ogrinfo and python3; one polygon and one point
// group per parcel with points, in the work's order, the holders' names with
// "&" intact through both escapings (XML, then the HTML of the descriptions); the points within 1 mm of cct on the same coordinates.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "CPTestKit.h"
#include "CoordixLib.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre::editing {
namespace {

class CPGETest : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    ASSERT_TRUE(prog.isValid());
    ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog.path() + "/Coordix-english.err"));
    frame::SetCoordixProgramFolder(prog.path());
    // The configuration names the shipped 7-parameter model.
    files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.InitValCfg();
    ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Romania.xml")));
    cfg.SetInt("CfgInstrTran", "MtrIndexDGE", 2);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  void TearDown() override {
    frame::SetCoordixProgramFolder(QString());
    cptest::CPFixture::TearDown();
  }
  // The fixture work moved into Stereo 70 (Cluj): every point shifted.
  void OpenWork() {
    ASSERT_TRUE(Editor().OpenFile(WriteCpWork(QStringLiteral("Lucrare.cpxml"))));
    for (int i = 0; i < frame.imobile.Count(); ++i) {
      TImobil* im = frame.imobile.GetImobil(i);
      for (int p = 0; p < im->Parcele.Count(); ++p) {
        TParcela* parc = im->GetParcela(p);
        TLstParcPoint pts = parc->LstPoint();
        for (TParcPoint& pt : pts) pt.X += 585000, pt.Y += 392000;
        parc->SetLstPoint(pts);
        parc->SetMinMaxForAllPoints();
      }
    }
  }
  QTemporaryDir prog;
};

TEST_F(CPGETest, KmzOfTheWorkReadByPeersWithinAMillimetreOfCct) {
  for (const char* tool : {"python3", "xmllint", "ogrinfo", "cct"}) PLOVIT_REQUIRE_TOOL(tool);
  OpenWork();
  // The land's titles: one names a deed of the work, one does not.
  {
    TParcela* land = frame.imobile.GetImobil(0)->GetParcela(0);
    TSubParcela s = land->SubParceleList.GetSubParcela(0);
    s.SetTitluProp(QStringLiteral("1234"));
    land->SubParceleList.SetSubParcela(0, s);
    s.SetTitluProp(QStringLiteral("55/1"));
    land->SubParceleList.Add(s);
  }
  EXPECT_EQ(Editor().ProposedGEFile(), Path(QStringLiteral("Lucrare.kmz")));
  const QString kmz = Path(QStringLiteral("Lucrare.kmz"));
  ASSERT_TRUE(Editor().DrawOrSaveGE(false, kmz)) << Editor().LastError().toStdString()
                                                   << cpSink.errors.join(u'\n').toStdString();
  // One KML inside, taken out for the readers.
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=z.namelist(); print(len(n))\n"
                  "open(sys.argv[2],'wb').write(z.read([x for x in n if x.endswith('.kml')][0]))\n",
                  kmz, Path(QStringLiteral("doc.kml"))});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1");
  const QString kml = Path(QStringLiteral("doc.kml"));
  EXPECT_EQ(test::Run("xmllint", {"--noout", kml}).exitCode, 0);
  const test::ProcResult o = test::Run("ogrinfo", {"-ro", "-al", "-so", kmz});
  EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
  EXPECT_TRUE(o.out.contains("Feature Count")) << o.out.toStdString();
  // Placemarks in order: "P name" for a polygon, "T name lon lat" for a point.
  const test::ProcResult p = test::Run(
      "python3",
      {"-c",
       "import sys, html, xml.etree.ElementTree as E\n"
       "K='{http://www.opengis.net/kml/2.2}'\n"
       "root=E.parse(sys.argv[1]).getroot()\n"
       "print('HOLDER', any('Lunca & Fiii' in html.unescape(d.text or '') for d in root.iter(K+'description')))\n"
       "print('TITLES', any('1234 / 05.03.2024, 55/1' in html.unescape(d.text or '') for d in root.iter(K+'description')))\n"
       "for pm in root.iter(K+'Placemark'):\n"
       "  n=pm.find(K+'name'); n=n.text if n is not None else ''\n"
       "  if pm.find('.//'+K+'Polygon') is not None: print('P', n)\n"
       "  c=pm.find(K+'Point/'+K+'coordinates')\n"
       "  if c is not None: print('T', n, *c.text.split(',')[:2])\n",
       kml});
  ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
  const QStringList lines = QString::fromUtf8(p.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), QStringLiteral("HOLDER True")) << p.out.toStdString();
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[1], QStringLiteral("TITLES True")) << p.out.toStdString();
  QStringList polygons, points;
  for (const QString& l : lines) {
    if (l.startsWith(QStringLiteral("P "))) polygons << l.mid(2);
    if (l.startsWith(QStringLiteral("T "))) points << l.mid(2);
  }
  // The land and the two buildings, each a polygon, each with its 4 points.
  const TImobil* im = frame.imobile.GetImobil(0);
  ASSERT_EQ(polygons.size(), 3) << p.out.toStdString();
  EXPECT_EQ(polygons[0], im->GetParcela(0)->Nume());
  EXPECT_EQ(polygons[1], QString::fromUtf8("Construcţia ") + im->GetParcela(1)->Nume());
  ASSERT_EQ(points.size(), 12) << p.out.toStdString();
  // The points against cct from Stereo 70 (easting, northing in).
  QByteArray in;
  std::vector<const TParcPoint*> order;
  for (int k = 0; k < 3; ++k)
    for (const TParcPoint& pt : im->GetParcela(k)->LstPoint()) order.push_back(&pt);
  for (const TParcPoint* pt : order)
    in += QByteArray::number(pt->X, 'f', 4) + ' ' + QByteArray::number(pt->Y, 'f', 4) + " 0 0\n";
  const test::ProcResult c = test::Run(
      "cct", {"-d", "10", "+proj=pipeline", "+step", "+inv", "+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975",
              "+x_0=500000", "+y_0=500000", "+ellps=krass", "+step", "+proj=cart", "+ellps=krass", "+step",
              "+proj=helmert", "+x=2.3287", "+y=-147.0425", "+z=-92.0802", "+rx=0.3092483", "+ry=-0.32482185",
              "+rz=-0.49729934", "+s=5.68906266", "+convention=coordinate_frame", "+step", "+inv", "+proj=cart",
              "+ellps=GRS80"},
      in);
  ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
  const QStringList ref = QString::fromUtf8(c.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(ref.size(), points.size());
  for (int i = 0; i < points.size(); ++i) {
    const QStringList a = points[i].split(u' '), b = ref[i].simplified().split(u' ');
    ASSERT_GE(a.size(), 3) << points[i].toStdString();
    const double dLon = (a[1].toDouble() - b[0].toDouble()) * 111320 * std::cos(b[1].toDouble() * M_PI / 180);
    const double dLat = (a[2].toDouble() - b[1].toDouble()) * 111320;
    EXPECT_LT(std::hypot(dLon, dLat), 0.001) << points[i].toStdString() << " / " << ref[i].toStdString();
  }
}

// A land parcel's titles: its sub-parcels' title numbers, each a deed's
// number with that deed's date, no duplicates or empty ones; the property's
// titles when the parcel names none.
TEST(CPGETitles, SubParcelTitlesWithTheirDeeds) {
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("1234"), d.Data = 45356;  // 05.03.2024
  deeds.Add(d, false);
  d.Number = QStringLiteral("9"), d.Data = 0;  // no date: the number alone
  deeds.Add(d, false);
  struct Case {
    QStringList titles;
    const TDeedList* deeds;
    const char* expected;
  } cases[] = {
      {{"1234", "55/1", "1234", ""}, &deeds, "1234 / 05.03.2024, 55/1"},
      {{"55/1", "9"}, &deeds, "55/1, 9"},
      {{"1234"}, nullptr, "1234"},
      {{"12345"}, &deeds, "12345"},  // a number only equal to a deed's counts
      {{""}, &deeds, "TP 7"},
      {{}, &deeds, "TP 7"},
  };
  for (const Case& c : cases) {
    TParcela parc;
    for (const QString& t : c.titles) {
      TSubParcela s;
      s.SetTitluProp(t);
      parc.SubParceleList.Add(s);
    }
    EXPECT_EQ(CPGEParcelTitles(parc, c.deeds, QStringLiteral("TP 7")), QString::fromUtf8(c.expected))
        << c.titles.join(u'|').toStdString();
  }
}

TEST_F(CPGETest, NoPropertyOrNoOperationWritesNothing) {
  const QString kml = Path(QStringLiteral("gol.kml"));
  // No operation type chosen: message 18.
  EXPECT_FALSE(Editor().DrawOrSaveGE(false, kml));
  EXPECT_FALSE(QFileInfo::exists(kml));
  // An operation but no property: message 30.
  Editor().SetOperType(0);
  cpSink.errors.clear();
  EXPECT_FALSE(Editor().DrawOrSaveGE(false, kml));
  EXPECT_FALSE(QFileInfo::exists(kml));
  EXPECT_EQ(cpSink.errors.size(), 1);
}

}  // namespace
}  // namespace plovit::cadastre::editing
