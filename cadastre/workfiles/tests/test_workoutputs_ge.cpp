// The Google Earth outputs of a work and of a UAT: the entities an output
// adds, recorded through a stand-in Google Earth object (names, folders,
// texts, colours, kinds, points in order, the place and temporary names),
// and one real run per view through the coordinate library with the shipped
// 7-parameter Stereo 70 model: the KML read by xmllint, ogrinfo and python3,
// its points within 1 mm of cct on the same points.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RegistersFixture.h"
#include "CoordixLib.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "WorkOutputsGE.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

QString Txt(const char16_t* a, int n) {
  QString s;
  for (int i = 0; i < n && a[i]; ++i) s += QChar(a[i]);
  return s;
}

// What an output handed to its Google Earth object.
struct TGERecord {
  struct Ent {
    TGEEntityProperties P;
    QStringList Names;
    std::vector<std::pair<double, double>> Pts;
    QString Name() const { return Txt(P.Info1, 64); }
    QString Folder() const { return Txt(P.SubFolder, 64); }
    QString Colour() const { return Txt(P.HtmlColor, 8); }
  };
  std::vector<Ent> Ents;
  QString Place, Saved, Temp;
  int Transforms = 0;
  void Clear() { *this = TGERecord(); }
  const Ent* Find(const QString& name) const {
    for (const Ent& e : Ents)
      if (e.Name() == name) return &e;
    return nullptr;
  }
  QStringList Names() const {
    QStringList l;
    for (const Ent& e : Ents) l << e.Name();
    return l;
  }
};

TGERecord& Rec() {
  static TGERecord r;
  return r;
}

class TRecordingGE : public frame::TTransformEntitiesGE {
 public:
  TRecordingGE() : TTransformEntitiesGE(QString(), 0, 1, false, QString()) {}
  bool ModelIsLoaded() const override { return true; }
  void SetPlaceName(const QString& n) override { Rec().Place = n; }
  void AddEntity(const TGEEntityProperties& p) override { Rec().Ents.push_back({p, {}, {}}); }
  int GetCountEntites() const override { return int(Rec().Ents.size()); }
  void AddPointToEntity(int i, const QString& n, double a, double b) override {
    ASSERT_TRUE(i >= 0 && i < int(Rec().Ents.size()));
    Rec().Ents[size_t(i)].Names << n;
    Rec().Ents[size_t(i)].Pts.push_back({a, b});
  }
  bool TransformPointsOfAllEntities(::TProgressProc) override { return ++Rec().Transforms, true; }
  bool SaveEntitiesToFile(const QString& f, int) override { return Rec().Saved = f, true; }
  bool DrawEntitiesToGoogleEarth(const QString& t) override { return Rec().Temp = t, true; }
};

struct TGESink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

// A land square with one use, buildings as squares inside it, an address.
QString GEProperty(double x, double y, const QString& categ, int32_t siruta, int buildings, const QString& ie = {}) {
  TImobil imob;
  auto land = Square(x, y, 20, QStringLiteral("T"));
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = categ;
  sp.Smas = 400;
  sp.SetNrTarla(QStringLiteral("T5"));
  sp.SetNrParcela(QStringLiteral("P7"));
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  for (int b = 1; b <= buildings; ++b) {
    auto c = Square(x + 2 + 6 * (b - 1), y + 2, 5, QStringLiteral("C%1_").arg(b));
    c->FNumar = b;
    c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
    imob.Parcele.Add(c.release());
  }
  if (siruta) imob.FAddress.SetAddressSiruta(siruta);
  imob.FNrIE = ie;
  return imob.SaveToCsvString(ChCsvGrid);
}

class WorkGE : public plovit::test::RegistersTest {
 protected:
  void SetUp() override {
    RegistersTest::SetUp();
    cadastre::GWorkWithPts = true;
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    ProcessRunning = true;
    GDirSectorFiles = Tmp.path() + "/";
    Rec().Clear();
    frame::SetTransformEntitiesGEMaker(
        [](const QString&, int, int, bool, const QString&) { return std::make_unique<TRecordingGE>(); });
    Opt.PtsDrawPts = true;
    Opt.AddInfoL = true;
  }
  void TearDown() override {
    frame::SetTransformEntitiesGEMaker(nullptr);
    SetMsgSink(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
    RegistersTest::TearDown();
  }
  // A sector work on rows of its own bound as an editor's: property 12 with
  // two buildings in Floreşti, a road row without a property, an empty row.
  void SectorWork(TFileDocCad& w) {
    TMemRowStore rows(kSectorColCount, 4);
    rows.SetCell(wcIdTeren, 1, "12");
    rows.SetCell(wcSupMas, 1, "400");
    rows.SetCell(wcSupActe, 1, "398.5");
    rows.SetCell(wcImobil, 1, GEProperty(500000, 600000, "CC", 201, 2, "55"));
    rows.SetCell(wcIdTeren, 2, "13");
    rows.SetCell(wcTarla, 2, "T9");
    rows.SetOutline(2, Square(500100, 600000, 10, "R"));
    w.Rows().TakeRows(rows);
    w.Info().SectNr = "7";
    w.Info().Siruta = 200;
    w.Info().CategFol = "DR";
  }
  QTemporaryDir Tmp;
  TGESink Sink;
  TGlobalsGuard Globals;
  cadastre::TOptDrawGE Opt;
  TGEModelArgs Model{QStringLiteral("Romania.xml"), 2, false, QString()};
};

TEST_F(WorkGE, SectorWorkEntities) {
  TMemRowStore grid(kSectorColCount, 1);
  TFileDocCad w(true, &grid);
  SectorWork(w);
  QString why;
  ASSERT_TRUE(SaveToKmlFileSC(w, false, Tmp.filePath("a.kml"), Opt, Model, 2, "m", false, 0, &why)) << why.toStdString();
  const TGERecord& r = Rec();
  EXPECT_EQ(r.Names(), QStringList({"12", "12-C1", "12-C2", "13", "Puncte sector cadastral 7"}));
  EXPECT_EQ(r.Saved, Tmp.filePath("a.kml"));
  EXPECT_EQ(r.Transforms, 1);
  EXPECT_TRUE(r.Place.startsWith("Sector cadastral 7, ")) << r.Place.toStdString();
  const TGERecord::Ent& land = r.Ents[0];
  EXPECT_EQ(land.P.EntityType, cxPolygon);
  EXPECT_EQ(land.Folder(), "12");
  EXPECT_EQ(land.Colour(), Opt.PlgIntravHtmlColor.left(8));
  EXPECT_EQ(Txt(land.P.Info2, 64), "7");
  EXPECT_EQ(Txt(land.P.InfoA, 64), "400mp");
  EXPECT_EQ(Txt(land.P.InfoL, 64), "80.00m");
  EXPECT_EQ(Txt(land.P.InfoAd4, 64), "T5");
  EXPECT_EQ(Txt(land.P.AddUsage, 64), "CC - curţi construcţii");
  EXPECT_EQ(Txt(land.P.AddDest, 64), "Intravilan");
  EXPECT_EQ(land.Names, QStringList({"T1", "T2", "T3", "T4"}));
  EXPECT_EQ(land.Pts.front(), std::make_pair(500000.0, 600000.0));  // easting first
  const TGERecord::Ent& c2 = r.Ents[2];
  EXPECT_EQ(c2.Folder(), "12");
  EXPECT_EQ(c2.Colour(), Opt.PlgConstrHtmlColor.left(8));
  EXPECT_EQ(Txt(c2.P.AddUsage, 64), "CL");
  EXPECT_EQ(Txt(c2.P.InfoA, 64), "25.0");
  const TGERecord::Ent& road = r.Ents[3];
  EXPECT_EQ(road.Folder(), "");
  EXPECT_EQ(road.Colour(), Opt.PlgDrHtmlColor.left(8));
  EXPECT_EQ(Txt(road.P.InfoAd4, 64), "T9");
  EXPECT_EQ(Txt(road.P.InfoAd5, 64), "-");
  const TGERecord::Ent& pts = r.Ents[4];
  EXPECT_EQ(pts.P.EntityType, cxGrpPts);
  // Every point once (the buildings' own names), national order turned back.
  EXPECT_EQ(pts.Names.size(), 4 + 8 + 4);
  EXPECT_EQ(pts.Pts.front(), std::make_pair(500000.0, 600000.0));

  Rec().Clear();
  Opt.PtsDrawPts = false;
  ASSERT_TRUE(SaveToKmlFileSC(w, true, QString(), Opt, Model, 2, "m", true, 1, &why)) << why.toStdString();
  EXPECT_EQ(Rec().Names(), QStringList({"12", "12-C1", "12-C2"}));
  EXPECT_TRUE(Rec().Place.startsWith("Sector cadastral 7, ID imobil: 12")) << Rec().Place.toStdString();
  EXPECT_EQ(Rec().Temp, "SC_7_200");
  EXPECT_TRUE(Rec().Saved.isEmpty());
}

TEST_F(WorkGE, MultipleCadastreAndUnsafeTempName) {
  TMemRowStore grid(kCadMultiColCount, 1);
  TFileDocCad w(false, &grid);
  TMemRowStore rows(kCadMultiColCount, 2);
  TImobile many;
  for (int k = 0; k < 2; ++k) {
    QString csv = GEProperty(500000 + 100 * k, 600000, "A", 0, k);
    auto* imob = new TImobil;
    ASSERT_TRUE(imob->LoadFromCsvString(csv, ChCsvGrid));
    many.Add(imob);
  }
  rows.SetCell(wcIdTeren, 1, "9/2026");
  rows.SetCell(wcImobil, 1, many.SaveToCsvString(ChCsvGrid));
  w.Rows().TakeRows(rows);
  w.Info().LucrNr = "9/2026";
  QString why;
  ASSERT_TRUE(SaveToKmlFileCM(w, true, QString(), Opt, Model, 2, "m", false, 0, &why)) << why.toStdString();
  EXPECT_EQ(Rec().Names(), QStringList({"7", "7 (1)", "Imobil 2 - C1", "Puncte imobile"}));
  EXPECT_EQ(Rec().Ents[1].Folder(), "7 (1)");
  // The work number cannot lead the temporary file out of the private folder.
  EXPECT_EQ(Rec().Temp, "CM_9_2026_0");
  EXPECT_EQ(Rec().Place, "Imobile");
}

// A UAT of two sectors: sector 1 intravilan with properties in Floreşti (one
// with a building), sector 2 written "intravilan" in lower case.
void GEUat(TFileUAT& u, const QString& dir, bool withFiles) {
  TMemRowStore s(kUATSectorColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    s.SetCell(2, r, QString::number(r));
    s.SetCell(3, r, "40000");
    s.SetCell(6, r, r == 1 ? "Intravilan" : "intravilan");
    s.SetCell(7, r, QString::fromUtf8("Floreşti"));
    s.SetCell(kUATColImobCount, r, "2");
    s.SetOutline(r, Square(500000 + 200 * (r - 1), 600000, 200, QStringLiteral("S%1_").arg(r)));
    if (!withFiles) continue;
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 3);
    for (int k = 1; k <= 2; ++k) {
      rows.SetCell(wcIdTeren, k, QString::number(r * 100 + k));
      rows.SetCell(wcSupMas, k, "400");
      rows.SetCell(wcImobil, k, GEProperty(500000 + 200 * (r - 1) + 30 * k, 600000, "CC", k == 1 ? 201 : 0,
                                            k == 1 ? 1 : 0));
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QString::number(r);
    TFileHandle h;
    const QString file = dir + QStringLiteral("/s%1.SCxml").arg(r);
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    s.SetCell(kUATColFile, r, file);
  }
  u.Sectors().TakeRows(s);
  u.NumeUAT = QString::fromUtf8("Floreşti");
  u.OptUAT().EvitDrawPtsGE = false;
  u.OptUAT().EvitDrawEtiImobGE = false;
}

TEST_F(WorkGE, UatSectorsAndImmovables) {
  TFileUAT u;
  GEUat(u, Tmp.path(), true);
  QString why, hint;
  ASSERT_TRUE(u.SaveToKmlFile(true, QString(), Opt, Model, 2, "m", &why)) << why.toStdString();
  EXPECT_EQ(Rec().Place, "Sectoare cadastrale");  // no SIRUTA code: no address text
  EXPECT_EQ(Rec().Temp, QString::fromUtf8("UAT_Floreşti_0"));
  ASSERT_EQ(Rec().Names(), QStringList({"1", "2", QString::fromUtf8("Puncte UAT Floreşti")}));
  EXPECT_EQ(Rec().Ents[0].Colour(), Opt.PlgIntravHtmlColor.left(8));
  EXPECT_EQ(Rec().Ents[1].Colour(), Opt.PlgExtravHtmlColor.left(8));  // the comparison is exact
  EXPECT_EQ(Txt(Rec().Ents[0].P.InfoA, 64), "40000 mp (4.0000 ha)");
  EXPECT_EQ(Rec().Ents[2].Names.size(), 8);

  Rec().Clear();
  u.OptUAT().EvitDrawPtsGE = true;
  u.Info().Siruta = 200;
  ASSERT_TRUE(u.SaveToKmlFile(false, Tmp.filePath("s.kml"), Opt, Model, 2, "m", &why));
  EXPECT_EQ(Rec().Names(), QStringList({"1", "2"}));
  EXPECT_TRUE(Rec().Place.startsWith("Sectoare cadastrale - ")) << Rec().Place.toStdString();

  Rec().Clear();
  ASSERT_TRUE(u.SaveImobToKmlFile(true, QString(), Opt, Model, 2, "m", 1, &hint, &why)) << why.toStdString();
  EXPECT_EQ(Rec().Names(), QStringList({"101", "101-C1", "201", "201-C1"}));
  EXPECT_EQ(Rec().Temp, QString::fromUtf8("UAT_IMOB_INTRAVILAN_Floreşti_200"));
  EXPECT_TRUE(Rec().Place.startsWith("Imobile intravilan - ")) << Rec().Place.toStdString();
  EXPECT_EQ(hint, QString::fromUtf8("Număr imobile identificate: 2 din 4"));

  Rec().Clear();
  u.OptUAT().EvitDrawEtiImobGE = true;
  ASSERT_TRUE(u.SaveImobToKmlFile(false, Tmp.filePath("i.kml"), Opt, Model, 2, "m", -1, &hint, &why));
  EXPECT_EQ(Rec().Names(), QStringList({"101", "101-C1", "102", "201", "201-C1", "202"}));
  EXPECT_EQ(Rec().Ents[1].P.DrawLabel, cxLabelNotDraw);
  EXPECT_EQ(hint, QString::fromUtf8("Număr imobile identificate: 4 din 4"));

  // A stop gives false and hands nothing on.
  Rec().Clear();
  ProcessRunning = false;
  EXPECT_FALSE(u.SaveImobToKmlFile(false, Tmp.filePath("j.kml"), Opt, Model, 2, "m", -1, &hint, &why));
  EXPECT_FALSE(u.SaveToKmlFile(false, Tmp.filePath("j.kml"), Opt, Model, 2, "m", &why));
  EXPECT_EQ(Rec().Transforms, 0);
  EXPECT_TRUE(Rec().Saved.isEmpty());
}

// The real library: the shipped 7-parameter model, one file per view.
class WorkGEReal : public WorkGE {
 protected:
  void SetUp() override {
    WorkGE::SetUp();
    frame::SetTransformEntitiesGEMaker(nullptr);
    ASSERT_TRUE(Prog.isValid());
    const QString bin = plovit::test::BinDir();
    ASSERT_TRUE(QFile::link(bin + "/libCoordix.so", Prog.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(plovit::test::SourceDir() + "/data/Transformations", Prog.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Coordix-english.err", Prog.path() + "/Coordix-english.err"));
    frame::SetCoordixProgramFolder(Prog.path());
  }
  void TearDown() override {
    frame::SetCoordixProgramFolder(QString());
    WorkGE::TearDown();
  }
  // Reads the file with xmllint and ogrinfo; the "name lon lat" of every
  // point placemark (python3).
  QStringList CheckKml(const QString& file, bool withOgr = true) {
    const auto x = plovit::test::Run("xmllint", {"--noout", file});
    EXPECT_EQ(x.exitCode, 0) << x.err.toStdString();
    if (withOgr) {
      const auto o = plovit::test::Run("ogrinfo", {"-ro", "-al", "-so", file});
      EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
      EXPECT_TRUE(o.out.contains("Feature Count")) << o.out.toStdString();
    }
    const auto p = plovit::test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "ns = {'k': 'http://www.opengis.net/kml/2.2'}\n"
         "for pm in E.parse(sys.argv[1]).getroot().iter('{http://www.opengis.net/kml/2.2}Placemark'):\n"
         "  c = pm.find('k:Point/k:coordinates', ns)\n"
         "  if c is not None:\n"
         "    lon, lat = c.text.split(',')[:2]\n"
         "    print(pm.find('k:name', ns).text, lon, lat)\n",
         file});
    EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
    return QString::fromUtf8(p.out).split('\n', Qt::SkipEmptyParts);
  }
  QTemporaryDir Prog;
};

TEST_F(WorkGEReal, KmlOfEachViewReadByPeersWithinAMillimetreOfCct) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  PLOVIT_REQUIRE_TOOL("cct");
  TMemRowStore grid(kSectorColCount, 1);
  TFileDocCad w(true, &grid);
  SectorWork(w);
  QString why;
  const QString sc = Tmp.filePath("sector.kml");
  ASSERT_TRUE(SaveToKmlFileSC(w, false, sc, Opt, Model, 2, "m", false, 0, &why)) << why.toStdString();
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
  const QStringList pts = CheckKml(sc);
  ASSERT_EQ(pts.size(), 16) << pts.join('|').toStdString();
  // The same points through cct (Stereo 70 easting, northing in; longitude,
  // latitude out).
  QByteArray in;
  TImobil imob;
  ASSERT_TRUE(imob.LoadFromCsvString(grid.Cell(wcImobil, 1), ChCsvGrid));
  std::map<QString, std::pair<double, double>> en;
  for (int i = 0; i < imob.Parcele.Count(); ++i)
    for (const TParcPoint& p : imob.GetParcela(i)->LstPoint()) en[p.FNoPt] = {p.X, p.Y};
  for (const TParcPoint& p : grid.Outline(2)->LstPoint()) en[p.FNoPt] = {p.X, p.Y};
  QStringList order;
  for (const QString& l : pts) {
    const QString name = l.section(' ', 0, 0);
    ASSERT_TRUE(en.count(name)) << name.toStdString();
    order << name;
    in += QByteArray::number(en[name].first, 'f', 4) + ' ' + QByteArray::number(en[name].second, 'f', 4) + " 0 0\n";
  }
  const auto c = plovit::test::Run(
      "cct", {"-d", "10", "+proj=pipeline", "+step", "+inv", "+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975",
              "+x_0=500000", "+y_0=500000", "+ellps=krass", "+step", "+proj=cart", "+ellps=krass", "+step",
              "+proj=helmert", "+x=2.3287", "+y=-147.0425", "+z=-92.0802", "+rx=0.3092483", "+ry=-0.32482185",
              "+rz=-0.49729934", "+s=5.68906266", "+convention=coordinate_frame", "+step", "+inv", "+proj=cart",
              "+ellps=GRS80"},
      in);
  ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
  const QStringList ref = QString::fromUtf8(c.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(ref.size(), pts.size());
  for (int i = 0; i < pts.size(); ++i) {
    const QStringList a = pts[i].split(' '), b = ref[i].simplified().split(' ');
    const double dLon = (a[1].toDouble() - b[0].toDouble()) * 111320 * std::cos(b[1].toDouble() * M_PI / 180);
    const double dLat = (a[2].toDouble() - b[1].toDouble()) * 111320;
    EXPECT_LT(std::hypot(dLon, dLat), 0.001) << order[i].toStdString() << ": " << pts[i].toStdString() << " / "
                                             << ref[i].toStdString();
  }

  // The UAT's views through the same library.
  TFileUAT u;
  GEUat(u, Tmp.path(), true);
  const QString sects = Tmp.filePath("sectors.kml"), imobs = Tmp.filePath("imobs.kml");
  ASSERT_TRUE(u.SaveToKmlFile(false, sects, Opt, Model, 2, "m", &why)) << why.toStdString();
  EXPECT_EQ(CheckKml(sects, false).size(), 8);
  ASSERT_TRUE(u.SaveImobToKmlFile(false, imobs, Opt, Model, 2, "m", -1, nullptr, &why)) << why.toStdString();
  CheckKml(imobs);
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();

  // A multiple-cadastre work: two properties of a row, one with a building.
  TMemRowStore cmGrid(kCadMultiColCount, 1);
  TFileDocCad cm(false, &cmGrid);
  TMemRowStore cmRows(kCadMultiColCount, 2);
  TImobile many;
  for (int k = 0; k < 2; ++k) {
    auto* one = new TImobil;
    ASSERT_TRUE(one->LoadFromCsvString(GEProperty(500000 + 100 * k, 600000, "A", 0, k), ChCsvGrid));
    many.Add(one);
  }
  cmRows.SetCell(wcIdTeren, 1, "9/2026");
  cmRows.SetCell(wcImobil, 1, many.SaveToCsvString(ChCsvGrid));
  cm.Rows().TakeRows(cmRows);
  const QString cmFile = Tmp.filePath("cm.kml");
  ASSERT_TRUE(SaveToKmlFileCM(cm, false, cmFile, Opt, Model, 2, "m", false, 0, &why)) << why.toStdString();
  EXPECT_EQ(CheckKml(cmFile, false).size(), 4 + 4 + 4);
}

// The UAT's saved files as a commission opens them: a KMZ holds one KML
// (python3 zipfile), which xmllint reads; ogrinfo reads the KMZ (LIBKML)
// and the KML (KML driver) with a placemark per outline; the first vertex
// of every folder agrees with cs2cs from Stereo 70 to WGS 84 with the
// model's parameters within 1e-7 degrees (and with EPSG:3844's default
// within 3e-7).
TEST_F(WorkGEReal, UatKmzAndKmlReadByPeersAndAVertexPerFolderAgreesWithCs2cs) {
  for (const char* tool : {"xmllint", "ogrinfo", "cs2cs", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  TFileUAT u;
  GEUat(u, Tmp.path(), true);
  // Every corner of the fixture: the sector squares, the land squares and
  // the one building of each sector's first property.
  std::vector<std::pair<double, double>> en;
  const auto square = [&](double x, double y, double d) {
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {d, 0.0}, {d, d}, {0.0, d}}) en.push_back({x + dx, y + dy});
  };
  for (int r = 1; r <= 2; ++r) {
    square(500000 + 200 * (r - 1), 600000, 200);
    for (int k = 1; k <= 2; ++k) {
      const double x = 500000 + 200 * (r - 1) + 30 * k;
      square(x, 600000, 20);
      if (k == 1) square(x + 2, 600002, 5);
    }
  }
  // The corners through cs2cs: with the model's own seven parameters (the
  // rotations written as position vector for +towgs84), and from EPSG:3844
  // with PROJ's choice, whose published parameters are rounded (0.001 m,
  // 0.001") and so differ from the model by about 1.3 cm.
  const auto cs2cs = [&](const QStringList& args, bool northFirst) {
    QByteArray in;
    for (const auto& [e, n] : en)
      in += northFirst ? QByteArray::number(n, 'f', 3) + ' ' + QByteArray::number(e, 'f', 3) + '\n'
                       : QByteArray::number(e, 'f', 3) + ' ' + QByteArray::number(n, 'f', 3) + '\n';
    const auto c = plovit::test::Run("cs2cs", QStringList{"-d", "10"} + args, in);
    EXPECT_EQ(c.exitCode, 0) << c.err.toStdString();
    std::vector<std::pair<double, double>> out;
    for (const QString& l : QString::fromUtf8(c.out).split('\n', Qt::SkipEmptyParts)) {
      const QStringList f = l.simplified().split(' ');
      if (f.size() >= 2)
        out.push_back(northFirst ? std::pair{f[1].toDouble(), f[0].toDouble()} : std::pair{f[0].toDouble(), f[1].toDouble()});
    }
    EXPECT_EQ(out.size(), en.size());
    return out;
  };
  const auto model = cs2cs({"+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975", "+x_0=500000", "+y_0=500000",
                            "+ellps=krass", "+towgs84=2.3287,-147.0425,-92.0802,-0.3092483,0.32482185,0.49729934,5.68906266",
                            "+units=m", "+no_defs", "+to", "+proj=longlat", "+datum=WGS84", "+no_defs"},
                           false);
  const auto epsg = cs2cs({"EPSG:3844", "EPSG:4326"}, true);

  // Per folder, its name and the first vertex of its first outline.
  const auto firstVertices = [&](const QString& kml) {
    const auto p = plovit::test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "K = '{http://www.opengis.net/kml/2.2}'\n"
         "for f in E.parse(sys.argv[1]).getroot().iter(K + 'Folder'):\n"
         "  for c in f.iter(K + 'coordinates'):\n"
         "    v = c.text.split()\n"
         "    if len(v) > 1:\n"
         "      lon, lat = v[0].split(',')[:2]\n"
         "      print((f.findtext(K + 'name') or '').replace(' ', '_'), lon, lat, len(v)); break\n",
         kml});
    EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
    return QString::fromUtf8(p.out).split('\n', Qt::SkipEmptyParts);
  };
  const auto checkVertices = [&](const QStringList& lines, const QString& what) {
    EXPECT_FALSE(lines.isEmpty()) << what.toStdString();
    for (const QString& l : lines) {
      const QStringList f = l.split(' ');
      ASSERT_EQ(f.size(), 4) << l.toStdString();
      const double lon = f[1].toDouble(), lat = f[2].toDouble();
      const auto nearest = [&](const std::vector<std::pair<double, double>>& ref) {
        double best = 1e9;
        for (const auto& [rl, rb] : ref) best = std::min(best, std::max(std::abs(lon - rl), std::abs(lat - rb)));
        return best;
      };
      EXPECT_LT(nearest(model), 1e-7) << what.toStdString() << ": " << l.toStdString();
      EXPECT_LT(nearest(epsg), 3e-7) << what.toStdString() << ": " << l.toStdString();
    }
  };
  // The placemarks ogrinfo counts, over every layer.
  const auto ogrCount = [&](const QString& file) {
    const auto o = plovit::test::Run("ogrinfo", {"-ro", "-al", "-so", file});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    int n = 0;
    for (const QString& l : QString::fromUtf8(o.out).split('\n'))
      if (l.startsWith("Feature Count: ")) n += l.mid(15).toInt();
    return n;
  };

  struct TView {
    const char* file;
    int dest;  // -2 the sectors, else the properties' destination (-1 all)
    int outlines;
  };
  const TView views[] = {{"sectoare.kmz", -2, 2}, {"imobile.kmz", -1, 6}, {"intravilan.kml", 1, 4}};
  u.OptUAT().EvitDrawPtsGE = true;
  for (const TView& v : views) {
    const QString file = Tmp.filePath(v.file);
    QString why;
    const bool ok = v.dest == -2 ? u.SaveToKmlFile(false, file, Opt, Model, 2, "m", &why)
                                 : u.SaveImobToKmlFile(false, file, Opt, Model, 2, "m", int8_t(v.dest), nullptr, &why);
    ASSERT_TRUE(ok) << v.file << ": " << why.toStdString();
    QString kml = file;
    if (file.endsWith(".kmz")) {
      const auto z = plovit::test::Run(
          "python3", {"-c",
                      "import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                      "names = z.namelist(); print(' '.join(names))\n"
                      "open(sys.argv[2], 'wb').write(z.read(names[0]))\n",
                      file, file + ".kml"});
      ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
      const QStringList names = QString::fromUtf8(z.out).trimmed().split(' ');
      ASSERT_EQ(names.size(), 1) << z.out.toStdString();
      EXPECT_TRUE(names[0].endsWith(".kml")) << z.out.toStdString();
      kml = file + ".kml";
      EXPECT_EQ(ogrCount(file), v.outlines) << v.file;
    }
    const auto x = plovit::test::Run("xmllint", {"--noout", kml});
    EXPECT_EQ(x.exitCode, 0) << v.file << ": " << x.err.toStdString();
    EXPECT_EQ(ogrCount(kml), v.outlines) << v.file;
    checkVertices(firstVertices(kml), v.file);
  }
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
}

}  // namespace
