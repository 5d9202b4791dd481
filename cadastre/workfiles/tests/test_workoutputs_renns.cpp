// The postal numbers of a work for the national street register: the lines
// of a fixture sector (roads with and without a street, a courtyard without
// number, an extravilan row, two localities) in every letter case and decimal
// count; the points of the placement kinds 0, 5 and 6 against points worked
// out by hand; the two check lists and the street list; the UAT's file read
// by python3 csv (seven columns on every line, the header, natural order);
// a name holding the separator stays one field.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../vocab/tests/RegistersFixture.h"
#include "CoordixLib.h"
#include "FisCoo.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "WorkOutputsGE.h"
#include "WorkOutputsRenns.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

constexpr double X0 = 500000, Y0 = 600000;

std::unique_ptr<TParcela> Ring(std::initializer_list<std::pair<double, double>> pts, const QString& prefix) {
  auto p = std::make_unique<TParcela>();
  int i = 1;
  for (const auto& [x, y] : pts) {
    TParcPoint pt;
    pt.SetNoPt(prefix + QString::number(i++));
    pt.X = X0 + x;
    pt.Y = Y0 + y;
    p->AddPoint(pt);
  }
  return p;
}

// A property of one land use with an address (siruta 0: none).
QString Prop(std::unique_ptr<TParcela> land, const QString& categ, int32_t siruta, int8_t streetType,
             const QString& street, const QString& number) {
  TImobil imob;
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = categ;
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  if (siruta) {
    imob.FAddress.SetAddressSiruta(siruta);
    imob.FAddress.SetStreet(streetType, street);
    imob.FAddress.PostalNumber = number;
  }
  return imob.SaveToCsvString(ChCsvGrid);
}

struct TRow {
  const char* id;
  std::unique_ptr<TParcela> land;
  const char* categ;
  int32_t siruta;
  int8_t type;
  QString street;  // of the address; column 5 the same
  QString number;  // column 6; the address's number too
};

class Renns : public plovit::test::RegistersTest {
 protected:
  void SetUp() override {
    RegistersTest::SetUp();
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    ProcessRunning = true;
    GDirSectorFiles = Tmp.path() + "/";
    Opt.TipPoz = 0, Opt.DistLim = 2, Opt.CsvNrZec = 2, Opt.NoText = "FN", Opt.ChCsv = ",";
    Opt.CsvTFT = cadastre::tftTitle;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
    RegistersTest::TearDown();
  }
  // The fixture sector: the road R1 of Principală along y 0..10; A and B
  // north of it (B a courtyard without number); the road R2 without a name
  // from x 40 to 50; C east of R2 without a street; D in Luna de Sus alone;
  // E an extravilan row with a number.
  std::vector<TRow> Rows() {
    std::vector<TRow> v;
    const QString pr = QString::fromUtf8("Principală");
    v.push_back({"R1", Ring({{0, 0}, {100, 0}, {100, 10}, {50, 10}, {40, 10}, {20, 10}, {0, 10}}, "R"), "DR", 201, 13,
                 pr, ""});
    v.push_back({"A", Ring({{0, 10}, {20, 10}, {20, 30}, {0, 30}}, "A"), "CC", 201, 13, pr, "5"});
    v.push_back({"B", Ring({{20, 10}, {40, 10}, {40, 30}, {20, 30}}, "B"), "CC", 201, 13, pr, ""});
    v.push_back({"R2", Ring({{40, 10}, {50, 10}, {50, 30}, {50, 50}, {50, 60}, {40, 60}, {40, 30}}, "S"), "DR", 0, -1,
                 "", ""});
    v.push_back({"C", Ring({{50, 30}, {70, 30}, {70, 50}, {50, 50}}, "C"), "A", 201, -1, "", "7"});
    v.push_back({"D", Ring({{0, 100}, {20, 100}, {20, 120}, {0, 120}}, "D"), "CC", 202, 13,
                 QString::fromUtf8("Gării"), "1,3"});
    v.push_back({"E", Ring({{200, 0}, {220, 0}, {220, 20}, {200, 20}}, "E"), "A", 200, -1, "", "9"});
    return v;
  }
  void Fill(TMemRowStore& rows, std::vector<TRow> v, bool withOutlines) {
    rows.SetColCount(kSectorColCount);
    rows.SetRowCount(int(v.size()) + 1);
    for (int r = 1; r <= int(v.size()); ++r) {
      TRow& d = v[size_t(r - 1)];
      rows.SetCell(wcIdTeren, r, d.id);
      rows.SetCell(wcStrada, r, d.street);
      rows.SetCell(wcNrPostal, r, d.number);
      auto copy = std::make_unique<TParcela>();
      copy->CopyFrom(d.land.get());
      if (withOutlines) rows.SetOutline(r, std::move(copy));
      rows.SetCell(wcImobil, r, Prop(std::move(d.land), d.categ, d.siruta, d.type, d.street, d.number));
    }
  }
  // The sector as a file and read back without parcels (own table, polygons).
  void SectorFile(const QString& name, std::vector<TRow> v, const QString& sect) {
    TFileDocCad w(true);
    TMemRowStore rows;
    Fill(rows, std::move(v), true);
    w.Rows().TakeRows(rows);
    w.Info().SectNr = sect;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  }
  void ReadSector(TFileDocCad& w, const QString& name) {
    int32_t ver = 0, err = 0;
    ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(Tmp.filePath(name), false, ver));
    ASSERT_EQ(err, 0);
  }
  QTemporaryDir Tmp;
  TMsgSink Sink;
  TGlobalsGuard Globals;
  cadastre::TOptNrPost Opt;
};

QString Fl() { return QString::fromUtf8("Floreşti"); }

QString GeText(const char16_t* a, int n) {
  QString s;
  for (int i = 0; i < n && a[i]; ++i) s += QChar(a[i]);
  return s;
}

// What a postal-number view handed to its Google Earth object: per group
// "folder/name: point names".
struct TNrPostRec {
  QStringList Groups;
  QString Place, Temp;
};
TNrPostRec& NrRec() {
  static TNrPostRec r;
  return r;
}
class TNrPostGE : public frame::TTransformEntitiesGE {
 public:
  TNrPostGE() : TTransformEntitiesGE(QString(), 0, 1, false, QString()) {}
  bool ModelIsLoaded() const override { return true; }
  void SetPlaceName(const QString& n) override { NrRec().Place = n; }
  void AddEntity(const TGEEntityProperties& p) override {
    EXPECT_EQ(p.EntityType, cxGrpPts);
    NrRec().Groups << GeText(p.SubFolder, 64) + "/" + GeText(p.Info1, 64) + ":";
  }
  void AddPointToEntity(int i, const QString& n, double, double) override { NrRec().Groups[i] += " " + n; }
  bool TransformPointsOfAllEntities(::TProgressProc) override { return true; }
  bool SaveEntitiesToFile(const QString&, int) override { return true; }
  bool DrawEntitiesToGoogleEarth(const QString& t) override { return NrRec().Temp = t, true; }
};

TEST_F(Renns, LinesInEveryCaseAndDecimalCount) {
  SectorFile("s.SCxml", Rows(), "1");
  TFileDocCad w(true);
  ReadSector(w, "s.SCxml");
  struct Case {
    cadastre::TTextFormatType tft;
    int dec;
    QStringList lines;
  } cases[] = {
      {cadastre::tftTitle, 2,
       {Fl() + "," + Fl() + ",Strada,Principală,5,600020.00,500010.00",
        Fl() + "," + Fl() + ",Strada,Principală,FN,600020.00,500030.00", Fl() + "," + Fl() + ",,,7,600040.00,500060.00"}},
      {cadastre::tftUpcase, 0,
       {"FLOREŞTI,FLOREŞTI,STRADA,PRINCIPALĂ,5,600020,500010", "FLOREŞTI,FLOREŞTI,STRADA,PRINCIPALĂ,FN,600020,500030",
        "FLOREŞTI,FLOREŞTI,,,7,600040,500060"}},
      {cadastre::tftSentence, 3,
       {Fl() + "," + Fl() + ",Strada,Principală,5,600020.000,500010.000",
        Fl() + "," + Fl() + ",Strada,Principală,FN,600020.000,500030.000",
        Fl() + "," + Fl() + ",,,7,600040.000,500060.000"}},
      {cadastre::tftNone, 1,
       {Fl() + "," + Fl() + ",Strada,Principală,5,600020.0,500010.0",
        Fl() + "," + Fl() + ",Strada,Principală,FN,600020.0,500030.0", Fl() + "," + Fl() + ",,,7,600040.0,500060.0"}},
  };
  for (const Case& c : cases) {
    Opt.CsvTFT = c.tft, Opt.CsvNrZec = c.dec;
    QStringList lines;
    SaveNrPostToRenns(w, 201, Opt, &lines, nullptr);
    QStringList want;
    for (const QString& l : c.lines) want << QString::fromUtf8(l.toUtf8());
    EXPECT_EQ(lines, want) << int(c.tft) << " " << c.dec;
  }
  // Luna de Sus: a street name holding the separator stays one field.
  QStringList d;
  Opt.CsvTFT = cadastre::tftNone, Opt.CsvNrZec = 0;
  SaveNrPostToRenns(w, 202, Opt, &d, nullptr);
  ASSERT_EQ(d.size(), 1);
  EXPECT_EQ(d[0], QString::fromUtf8(Fl().toUtf8() + ",Luna de Sus,Strada,Gării,\"1,3\",600110,500010"));
  // The same work on an editor's rows (no outlines of their own: the land of
  // each property is its outline) gives the same lines and points.
  {
    TMemRowStore grid(kSectorColCount, 1);
    TFileDocCad g(true, &grid);
    TMemRowStore rows;
    Fill(rows, Rows(), false);
    g.Rows().TakeRows(rows);
    for (int kind : {0, 6}) {
      Opt.TipPoz = kind;
      QStringList a, b;
      SaveNrPostToRenns(w, 201, Opt, &a, nullptr);
      SaveNrPostToRenns(g, 201, Opt, &b, nullptr);
      EXPECT_EQ(a.size(), 3);
      EXPECT_EQ(a, b) << kind;
    }
    Opt.TipPoz = 0;
  }
  // 0: every intravilan numbered immovable, whatever its locality; the
  // extravilan row never.
  QStringList all;
  SaveNrPostToRenns(w, 0, Opt, &all, nullptr);
  EXPECT_EQ(all.size(), 4);
  // An extravilan work gives nothing.
  w.Info().DestTerenType = 0;
  QStringList none;
  SaveNrPostToRenns(w, 201, Opt, &none, nullptr);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(Renns, PointsOfThePlacementKinds) {
  SectorFile("s.SCxml", Rows(), "1");
  TFileDocCad w(true);
  ReadSector(w, "s.SCxml");
  struct Case {
    int kind;
    std::vector<std::pair<double, double>> pts;  // A, B (FN), C: easting, northing from the origin
  } cases[] = {
      {0, {{10, 20}, {30, 20}, {60, 40}}},
      {6, {{10, 8}, {30, 8}, {48, 40}}},   // beyond the road's side
      {5, {{10, 12}, {30, 12}, {52, 40}}}, // as far inside
  };
  for (const Case& c : cases) {
    Opt.TipPoz = c.kind;
    TCoo coo;
    SaveNrPostToRenns(w, 201, Opt, nullptr, &coo);
    ASSERT_EQ(coo.GetSize(), 3) << c.kind;
    for (int i = 0; i < 3; ++i) {
      const TRecCoo r = coo.GetE(i);
      EXPECT_NEAR(r.y, X0 + c.pts[size_t(i)].first, 1e-6) << c.kind << " " << i;
      EXPECT_NEAR(r.x, Y0 + c.pts[size_t(i)].second, 1e-6) << c.kind << " " << i;
      EXPECT_TRUE(r.codOn);
    }
    EXPECT_EQ(coo.GetE(0).dp, "5");
    EXPECT_EQ(coo.GetE(1).dp, "FN");
    EXPECT_EQ(coo.GetE(0).cod1, QString::fromUtf8("Str. Principală"));
    EXPECT_EQ(coo.GetE(2).cod1, "");  // no street type
    EXPECT_EQ(coo.GetE(2).cod2, "C");
  }
}

TEST_F(Renns, CheckListsAndStreetList) {
  SectorFile("s.SCxml", Rows(), "1");
  TFileDocCad w(true);
  ReadSector(w, "s.SCxml");
  TStringList notStr, notVecDr;
  CheckStrVecNrPost(w, 201, true, "FN", &notStr, &notVecDr);
  // C has no street of its own but borders R2; A and B border R1.
  ASSERT_EQ(notStr.Count(), 1);
  EXPECT_EQ(notStr.Strings(0), "7 (ID teren: C, Sector cadastral ...)");
  EXPECT_EQ(notStr.Objects(0), 5);
  EXPECT_EQ(notVecDr.Count(), 0);
  TStringList s2, d2;
  CheckStrVecNrPost(w, 202, true, "FN", &s2, &d2);
  ASSERT_EQ(d2.Count(), 1);
  EXPECT_EQ(d2.Strings(0), QString::fromUtf8(" Gării 1,3 (ID teren: D, Sector cadastral ...)"));

  TStringList streets;
  int32_t nIntra = 0, nNoStr = 0, nNrPost = 0, nNoNrPost = 0;
  SaveStrNrPostToList(w, 201, Opt, &streets, nIntra, nNoStr, nNrPost, nNoNrPost);
  // R1 (a road, no courtyard) and C (no courtyard) do not take part.
  EXPECT_EQ(streets.ToStringList(),
            QStringList({QString::fromUtf8("Principală•Strada•5"), QString::fromUtf8("Principală•Strada•FN")}));
  EXPECT_EQ(nIntra, 4);
  EXPECT_EQ(nNoStr, 0);
  EXPECT_EQ(nNrPost, 1);
  EXPECT_EQ(nNoNrPost, 1);
}

TEST_F(Renns, UatFileReadByPython) {
  std::vector<TRow> a = Rows(), b;
  // The second sector: D alone (Luna de Sus) and a courtyard in Floreşti.
  b.push_back(std::move(a[5]));
  a.erase(a.begin() + 5);
  b.push_back({"F", Ring({{300, 10}, {320, 10}, {320, 30}, {300, 30}}, "F"), "CC", 201, 13,
               QString::fromUtf8("Principală"), "10"});
  SectorFile("a.SCxml", std::move(a), "1");
  SectorFile("b.SCxml", std::move(b), "2");
  TFileUAT u;
  TMemRowStore s(kUATSectorColCount, 3);
  s.SetCell(kUATColFile, 1, "a.SCxml");
  s.SetCell(kUATColFile, 2, "b.SCxml");
  s.SetCell(kUATColImobCount, 1, "6");
  s.SetCell(kUATColImobCount, 2, "2");
  u.Sectors().TakeRows(s);
  u.Info().Siruta = 200;
  Opt.AddDenCol = true;
  Opt.TipPoz = 6;
  QString why;
  const QString file = Tmp.filePath("renns.csv");
  wftest::TProgressLog bar;
  u.SetProgress(&bar);
  ASSERT_TRUE(u.SaveNrPostToRenns(file, Opt, &why)) << why.toStdString();
  u.SetProgress(nullptr);
  // Read over twice the properties, then the lines over six times the
  // properties handed out, from half way.
  const QString from = QRegularExpression("S\\d+@\\d+").match(bar.log).captured(0);
  EXPECT_TRUE(bar.log.startsWith("S16")) << bar.log.toStdString();
  EXPECT_EQ(from, "S54@27") << bar.log.toStdString();  // nine handed out, the road to both localities
  const QByteArray bytes = ReadBytes(file);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFUAT,Localitate,tip artera,den artera,nr.administrativ,Nord,Est\r\n"))
      << bytes.left(80).toStdString();
  const auto py = plovit::test::Run(
      "python3", {"-c",
                  "import csv,sys\n"
                  "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
                  "assert all(len(r) == 7 for r in rows), rows\n"
                  "for r in rows: print('|'.join(r))\n",
                  file});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList got = QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(got.size(), 6) << got.join('\n').toStdString();
  EXPECT_EQ(got[0], "UAT|Localitate|tip artera|den artera|nr.administrativ|Nord|Est");
  // Natural order of the whole lines (an empty street first, 5 before 10,
  // Floreşti before Luna de Sus); kind 6 puts the numbers 2 m beyond the road.
  const QString fl = Fl() + "|" + Fl();
  EXPECT_EQ(got[1], fl + "|||7|600040.00|500048.00");
  EXPECT_EQ(got[2], fl + QString::fromUtf8("|Strada|Principală|5|600008.00|500010.00"));
  // F borders nothing: its front is its whole outline (placed by the number
  // drawing's routine).
  EXPECT_TRUE(got[3].startsWith(fl + QString::fromUtf8("|Strada|Principală|10|"))) << got[3].toStdString();
  EXPECT_EQ(got[4], fl + QString::fromUtf8("|Strada|Principală|FN|600008.00|500030.00"));
  EXPECT_TRUE(got[5].startsWith(Fl() + QString::fromUtf8("|Luna De Sus|Strada|Gării|1,3|"))) << got[5].toStdString();
  // Nothing numbered: no file, false.
  Opt.AddDenCol = false;
  u.Info().Siruta = 810;  // Snagov: no immovable there
  EXPECT_FALSE(u.SaveNrPostToRenns(Tmp.filePath("none.csv"), Opt, &why));
  EXPECT_FALSE(QFile::exists(Tmp.filePath("none.csv")));
  // A stop writes nothing.
  u.Info().Siruta = 200;
  ProcessRunning = false;
  EXPECT_FALSE(u.SaveNrPostToRenns(Tmp.filePath("stop.csv"), Opt, &why));
  EXPECT_FALSE(QFile::exists(Tmp.filePath("stop.csv")));
}

TEST_F(Renns, PostalNumbersInGoogleEarth) {
  frame::SetTransformEntitiesGEMaker(
      [](const QString&, int, int, bool, const QString&) { return std::make_unique<TNrPostGE>(); });
  cadastre::TOptDrawGE ge;
  ge.AddInfo1 = true;
  const TGEModelArgs model{QStringLiteral("Romania.xml"), 2, false, QString()};
  // A sector work of the editor: every locality of its UAT gets a folder,
  // "Fără stradă" even when empty; the roads serve every locality.
  TMemRowStore grid(kSectorColCount, 1);
  TFileDocCad w(true, &grid);
  TMemRowStore rows;
  Fill(rows, Rows(), false);
  w.Rows().TakeRows(rows);
  w.Info().SectNr = "1";
  w.Info().Siruta = 201;
  w.NumeUAT = Fl();
  Opt.TipPoz = 6;
  NrRec() = {};
  QString why;
  // The groups are made with the bar running without an end, finished
  // before the entities go to the library.
  wftest::TProgressLog bar;
  w.SetProgress(&bar);
  ASSERT_TRUE(SaveNrPostToKmlFile(w, true, QString(), ge, Opt, model, &why)) << why.toStdString();
  w.SetProgress(nullptr);
  EXPECT_TRUE(bar.log.endsWith("S0F")) << bar.log.toStdString();
  // The points' phase takes the bar on from half way: six steps a property
  // in all, three of them made by the handing out.
  const auto halfWay = [](const QString& log) {
    const QRegularExpressionMatch m = QRegularExpression("S(\\d+)@(\\d+)").match(log);
    return m.hasMatch() && m.captured(2).toInt() > 0 && m.captured(1).toInt() == 2 * m.captured(2).toInt();
  };
  EXPECT_TRUE(halfWay(bar.log)) << bar.log.toStdString();
  const QStringList want = {
      Fl() + QString::fromUtf8("/Str. Principală: FN 5"), Fl() + QString::fromUtf8("/Fără stradă: 7"),
      QString::fromUtf8("Luna de Sus/Str. Gării: 1,3"), QString::fromUtf8("Luna de Sus/Fără stradă:")};
  QStringList got = NrRec().Groups;
  for (QString& g : got) g.replace(QRegularExpression("^[^/]*(" + QRegularExpression::escape(Fl()) + "|Luna de Sus)/"), "\\1/");
  EXPECT_EQ(got, want) << NrRec().Groups.join(" | ").toStdString();
  EXPECT_EQ(NrRec().Temp, "SC_NR_POST_" + Fl() + "_201");
  EXPECT_TRUE(NrRec().Place.startsWith("Sector cadastral 1, ")) << NrRec().Place.toStdString();

  // The UAT: the same from its sector files.
  SectorFile("s.SCxml", Rows(), "1");
  TFileUAT u;
  TMemRowStore s(kUATSectorColCount, 2);
  s.SetCell(kUATColFile, 1, "s.SCxml");
  s.SetCell(kUATColImobCount, 1, "7");
  u.Sectors().TakeRows(s);
  u.Info().Siruta = 200;
  u.NumeUAT = Fl();
  NrRec() = {};
  bar.log.clear();
  u.SetProgress(&bar);
  ASSERT_TRUE(u.SaveNrPostToKmlFile(true, QString(), ge, Opt, model, &why)) << why.toStdString();
  u.SetProgress(nullptr);
  EXPECT_TRUE(bar.log.endsWith("S0F")) << bar.log.toStdString();
  EXPECT_TRUE(halfWay(bar.log)) << bar.log.toStdString();
  EXPECT_EQ(NrRec().Groups, want);
  EXPECT_EQ(NrRec().Temp, "UAT_NR_POST_" + Fl() + "_200");
  EXPECT_EQ(NrRec().Place, "UAT " + Fl() + ", Jud. Cluj");  // the UAT's address text
  ProcessRunning = false;
  NrRec() = {};
  EXPECT_FALSE(u.SaveNrPostToKmlFile(true, QString(), ge, Opt, model, &why));
  EXPECT_TRUE(NrRec().Temp.isEmpty());
  frame::SetTransformEntitiesGEMaker(nullptr);
}

TEST_F(Renns, PostalNumbersThroughTheLibrary) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir prog;
  ASSERT_TRUE(prog.isValid());
  ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog.path() + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog.path() + "/Transformations"));
  frame::SetCoordixProgramFolder(prog.path());
  SectorFile("s.SCxml", Rows(), "1");
  TFileUAT u;
  TMemRowStore s(kUATSectorColCount, 2);
  s.SetCell(kUATColFile, 1, "s.SCxml");
  s.SetCell(kUATColImobCount, 1, "7");
  u.Sectors().TakeRows(s);
  u.Info().Siruta = 200;
  u.NumeUAT = Fl();
  cadastre::TOptDrawGE ge;
  QString why;
  const QString file = Tmp.filePath("nrpost.kml");
  const bool ok = u.SaveNrPostToKmlFile(false, file, ge, Opt, TGEModelArgs{"Romania.xml", 2, false, QString()}, &why);
  frame::SetCoordixProgramFolder(QString());
  ASSERT_TRUE(ok) << why.toStdString();
  EXPECT_EQ(test::Run("xmllint", {"--noout", file}).exitCode, 0);
  const auto o = test::Run("ogrinfo", {"-ro", "-al", file});
  EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
  // The four numbers, each a point feature named by its number.
  for (const char* n : {"Name (String) = 5", "Name (String) = FN", "Name (String) = 7", "Name (String) = 1,3"})
    EXPECT_TRUE(o.out.contains(n)) << n << "\n" << o.out.toStdString();
}

// What the postal passes find in the works of two localities gathered from
// the sector files (read with briefs or whole): their rows, where each came
// from, its extent and polygon, the two check lists and the street list.
QStringList GatheredWorks(const std::vector<QString>& files, bool briefs, uint8_t categ, const QString& noText,
                          const cadastre::TOptNrPost& opt) {
  std::vector<std::unique_ptr<TFileDocCad>> works;
  for (int k = 0; k < 2; ++k) {
    works.push_back(std::make_unique<TFileDocCad>(true));
    works.back()->SetStringsGridColsSize(kSectorColCount);
    works.back()->SetStringsGridRowsSize(1);
  }
  for (size_t f = 0; f < files.size(); ++f) {
    TFileDocCad rd(true);
    rd.ReadBriefsOnly(briefs);
    int32_t ver = 0;
    if (!rd.LoadFromSCxmlFileToStrArray(files[f], false, ver)) return {"not read: " + files[f]};
    rd.AddImobileTo({201, 202}, int32_t(f + 1), categ, false, {works[0].get(), works[1].get()});
  }
  QStringList out;
  for (int k = 0; k < 2; ++k) {
    TFileDocCad& w = *works[size_t(k)];
    const int32_t code = 201 + k;
    for (int r = 1; r <= w.GetLastRow(); ++r) {
      const TMinMaxRec& m = w.LstLimImob()[size_t(r)];
      QString line = QStringLiteral("%1 %2 %3:%4 [%5 %6 %7 %8 %9 %10]")
                         .arg(code)
                         .arg(w.GetCell(wcIdTeren, r))
                         .arg(w.LstIdxFile()[size_t(r)])
                         .arg(w.LstRowFile()[size_t(r)])
                         .arg(m.Xmin)
                         .arg(m.Ymin)
                         .arg(m.Xmax)
                         .arg(m.Ymax)
                         .arg(m.Xcen)
                         .arg(m.Ycen);
      if (const TPoly2D* p = w.LstPoly()[size_t(r)].get())
        for (int i = 0; i < p->Count(); ++i)
          line += QStringLiteral(" %1,%2").arg(p->GetPoint(i).X).arg(p->GetPoint(i).Y);
      out << line;
    }
    TStringList notStr, notVec, streets;
    CheckStrVecNrPost(w, code, true, noText, &notStr, &notVec);
    int32_t n[4] = {0, 0, 0, 0};
    SaveStrNrPostToList(w, code, opt, &streets, n[0], n[1], n[2], n[3]);
    for (const TStringList* l : {&notStr, &notVec, &streets})
      for (int i = 0; i < l->Count(); ++i)
        out << QStringLiteral("%1 list: %2 @%3").arg(code).arg(l->Strings(i)).arg(l->Objects(i));
    out << QStringLiteral("%1 counts %2 %3 %4 %5").arg(code).arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]);
  }
  return out;
}

TEST_F(Renns, ReadWithBriefsTheGatheredWorksAreTheSame) {
  // One file with its outlines, one without (the polygons made from the
  // lands); in both a property whose text is cut in its parcels and a row
  // without a property.
  QString cut = Prop(Ring({{0, 200}, {20, 200}, {20, 220}}, "K"), "CC", 201, 13, "Morii", "3");
  cut.chop(cut.size() / 3);
  ASSERT_FALSE(TImobil().LoadFromCsvString(cut, ChCsvGrid));
  std::vector<QString> files;
  for (const bool outlines : {true, false}) {
    TFileDocCad w(true);
    TMemRowStore rows;
    Fill(rows, Rows(), outlines);
    const int n = rows.RowCount();
    rows.SetRowCount(n + 2);
    rows.SetCell(wcIdTeren, n, "K"), rows.SetCell(wcImobil, n, cut), rows.SetCell(wcNrPostal, n, "3");
    rows.SetCell(wcIdTeren, n + 1, "Z"), rows.SetCell(wcNrPostal, n + 1, "4");
    w.Rows().TakeRows(rows);
    w.Info().SectNr = outlines ? "1" : "2";
    w.Info().DestTerenType = 1;
    files.push_back(Tmp.filePath(outlines ? "o.SCxml" : "p.SCxml"));
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(files.back(), false, false, h));
  }
  for (const uint8_t categ : {uint8_t(255), uint8_t(4)}) {
    SCOPED_TRACE(int(categ));
    const QStringList whole = GatheredWorks(files, false, categ, "FN", Opt);
    const QStringList briefs = GatheredWorks(files, true, categ, "FN", Opt);
    EXPECT_EQ(briefs, whole) << briefs.join('\n').toStdString() << "\n--\n" << whole.join('\n').toStdString();
    // The five sound properties of the two localities from each file (the
    // roads, with their category asked for, in both localities); the cut
    // one and the empty row in neither.
    EXPECT_EQ(whole.filter(QRegularExpression("^20[12] [A-Z0-9]+ [12]:")).size(), categ == 4 ? 16 : 10);
    EXPECT_TRUE(whole.filter(QRegularExpression("^20[12] [KZ] ")).isEmpty());
    EXPECT_TRUE(whole.contains(QString::fromUtf8("201 list: Principală•Strada•5 @2")))
        << whole.join('\n').toStdString();
  }
}

}  // namespace
