// The CP documentation file: files written by an independent struct reader
// load into the expected model, our files parse there, read -> write is byte
// for byte, every read code, surfaces, apartments and the refused writes.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FisAncpiCP.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QString Script() { return test::TestDataDir() + QStringLiteral("/cp_struct.py"); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The python writer makes a CP file from a JSON object.
QString PyWrite(const QTemporaryDir& dir, const QString& name, const QJsonObject& o) {
  const QString json = dir.filePath(name + QStringLiteral(".json"));
  const QString cp = dir.filePath(name);
  EXPECT_TRUE(WriteAll(json, QJsonDocument(o).toJson()));
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {Script(), QStringLiteral("write"), json, cp});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return cp;
}

QJsonObject PyRead(const QString& cp) {
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {Script(), QStringLiteral("read"), cp});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

QJsonObject Point(const char* no, const char* name, double x, double y) {
  return {{"NoPt", no}, {"Name", name}, {"X", x}, {"Y", y}};
}

// A house on its land: four land points, a building C1 with three points, a
// second building C3 without points, two land-use parcels and one owner.
QJsonObject HouseFixture() {
  QJsonObject o{{"CadastralNo", "12345"},
                {"CadastralOpType", QString::fromUtf8("Înscriere")},
                {"SIRUTA", 179132},
                {"IE", 1},
                {"StreetType", "Strada"},
                {"StreetName", QString::fromUtf8("Ştefan cel Mare")},
                {"StreetNo", " 12 "},
                {"AddressDescription", " lângă parc "},
                {"TotalParcelsLarea", "500"},
                {"TotalParcelsMarea", "498.5"},
                {"TotalBuildingsLarea", "120.5"},
                {"SurveyorName", QString::fromUtf8("Popescu Ion")},
                {"SurveyorLicense", "RO-B-F 0123"},
                {"Status", "x"},
                {"Comment1", "c1"},
                {"Comment2", "c2"}};
  o["Owners"] = QJsonArray{QJsonObject{{"LastName", QString::fromUtf8("Ionescu")}, {"FirstName", "Maria"}}};
  o["Parcels"] = QJsonArray{
      QJsonObject{{"No", 1}, {"LandUse", "CC"}, {"MeasuredArea", "300.25"}, {"Comments", " curte "}},
      QJsonObject{{"No", 2}, {"LandUse", "A"}, {"MeasuredArea", "198.25"}}};
  o["Buildings"] = QJsonArray{
      QJsonObject{{"No", "C1"}, {"Description", " casa "}, {"BuildDestination", "CL"}, {"Comments", "P+1"}},
      QJsonObject{{"No", "C3"}, {"Description", "magazie"}, {"BuildDestination", "CA"}}};
  o["Points"] = QJsonArray{Point("1", "TEREN", 0, 0),     Point("2", "TEREN", 0, 20),  Point("3", "TEREN", 25, 20),
                           Point("4", "TEREN", 25, 0),    Point("5", "C1", 2, 2),      Point("6", "C1", 2, 10),
                           Point("7", "C1", 10.125, 10), Point("5", "C1", 2, 2)};
  return o;
}

}  // namespace

TEST(CpFile, PythonFixtureLoadsIntoTheModel) {
  PLOVIT_REQUIRE_PY_MODULE("struct");
  QTemporaryDir dir;
  const QString cp = PyWrite(dir, QStringLiteral("house.CP"), HouseFixture());
  TObjCP obj;
  ASSERT_EQ(obj.LoadFromCPFile(cp), cpOk) << obj.LastError().toStdString();
  EXPECT_EQ(obj.FileDescription().SurveyorName, QString::fromUtf8("Popescu Ion").toLatin1());
  EXPECT_EQ(obj.FileDescription().StreetName, QByteArray("\xAA" "tefan cel Mare"));  // 1250: Ş is 0xAA
  EXPECT_EQ(obj.CountOwner(), 1);
  EXPECT_EQ(obj.CountIdxSup(), 2);

  TImobile imobile;
  obj.SaveValuesTo(&imobile);
  ASSERT_EQ(imobile.Count(), 1);
  EXPECT_EQ(imobile.FOperType, 0);
  const TImobil* im = imobile.GetImobil(0);
  EXPECT_TRUE(im->FHasSlegTeren);
  EXPECT_DOUBLE_EQ(im->FSlegTeren, 500);
  EXPECT_DOUBLE_EQ(im->FSlegConstr, 120.5);
  EXPECT_EQ(im->FAddress.Siruta(), 179132);
  EXPECT_EQ(im->FAddress.Description, QString::fromUtf8("lângă parc"));
  ASSERT_EQ(im->Parcele.Count(), 3);  // land, C1 and C3
  const TParcela* teren = im->Parcele.GetParcelaTeren();
  ASSERT_NE(teren, nullptr);
  EXPECT_EQ(teren->CountPoint(), 4);
  ASSERT_EQ(teren->SubParceleList.Count(), 2);
  EXPECT_EQ(teren->GetSubParcela(0).Nr, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(teren->GetSubParcela(0).Smas, 300.25);
  EXPECT_EQ(teren->GetSubParcela(0).CategFol, QStringLiteral("CC"));
  EXPECT_EQ(teren->GetSubParcela(1).CategFol, QStringLiteral("A"));
  const TParcela* c1 = im->Parcele.Find(1);
  ASSERT_NE(c1, nullptr);
  EXPECT_FALSE(c1->IsTeren());
  EXPECT_EQ(c1->CountPoint(), 3) << "the closing point that repeats the first is dropped";
  EXPECT_EQ(c1->GetPoint(2).FNoPt, QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(c1->ConstrInfo().Sacte, 120.5) << "the first building takes the legal building area";
  EXPECT_TRUE(c1->ConstrInfo().AreActe);
  EXPECT_EQ(c1->ConstrInfo().CodGrupDest, QStringLiteral("CL"));
  const TParcela* c3 = im->Parcele.Find(3);
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->CountPoint(), 0);
  EXPECT_DOUBLE_EQ(c3->ConstrInfo().Sacte, 0) << "only the first building gets the legal area";
  EXPECT_EQ(c3->ConstrInfo().CodGrupDest, QStringLiteral("CA"));
  EXPECT_EQ(c3->Address().Siruta(), 179132) << "a building without points carries the property's address";
}

TEST(CpFile, ReadWriteIsByteIdenticalAndParsesIndependently) {
  PLOVIT_REQUIRE_PY_MODULE("struct");
  QTemporaryDir dir;
  QJsonObject apart = HouseFixture();
  apart["IsAp"] = 0xFFFF;
  for (const auto& [name, fixture] : {std::pair{"house.cp", HouseFixture()}, std::pair{"empty.cp", QJsonObject()},
                                      std::pair{"apart.Cp", apart}}) {
    SCOPED_TRACE(name);
    const QString cp = PyWrite(dir, QString::fromLatin1(name), fixture);
    TObjCP obj;
    ASSERT_EQ(obj.LoadFromCPFile(cp), cpOk) << obj.LastError().toStdString();
    const QString again = dir.filePath(QStringLiteral("again-") + QString::fromLatin1(name));
    ASSERT_EQ(obj.WriteToCPFile(again), cpOk) << obj.LastError().toStdString();
    const QJsonObject back = PyRead(again);
    if (fixture.contains("IsAp")) {
      // An apartment keeps no points: written again, it holds none.
      EXPECT_EQ(back["Points"].toArray().size(), 0);
      EXPECT_EQ(back["Counts"].toArray()[3].toInt(), 0);
      EXPECT_EQ(back["Buildings"].toArray().size(), 2);
    } else {
      EXPECT_EQ(ReadAll(again), ReadAll(cp));
      EXPECT_EQ(back["Trailing"].toInt(), 0);
      EXPECT_EQ(back["Points"].toArray().size(), fixture["Points"].toArray().size());
    }
  }
}

TEST(CpFile, ObjectWrittenReadsBackTheSame) {
  PLOVIT_REQUIRE_PY_MODULE("struct");
  QTemporaryDir dir;
  TObjCP obj;
  CP_FileDescription d;
  d.CadastralNo = "777";
  d.SIRUTA = -5;
  d.SurveyorName = "A\xE2" "B";  // â in 1250
  obj.SetFileDescription(d);
  obj.SetIsIntravilan(true);
  obj.AddOwner({"Pop", "Ana"});
  obj.SetParcel(1, {65535, "A", "", "12.5", "", "", ""});  // grows the list: parcel 0 empty
  obj.AddBuilding({"C2", "d", "", "CL", "c"});
  ASSERT_TRUE(obj.AddPoint({0, "1", "TEREN", 1e300, -0.0}));
  ASSERT_TRUE(obj.AddPoint({0, "2", "C2", 4.25, 5.5}));
  const QString cp = dir.filePath(QStringLiteral("obj.cp"));
  ASSERT_EQ(obj.WriteToCPFile(cp), cpOk);
  const QJsonObject py = PyRead(cp);
  EXPECT_EQ(py["CadastralNo"].toString(), QStringLiteral("777"));
  EXPECT_EQ(py["SIRUTA"].toInt(), -5);
  EXPECT_EQ(py["IE"].toInt(), 1);
  EXPECT_EQ(py["SurveyorName"].toString(), QString::fromUtf8("AâB"));
  EXPECT_EQ(py["Counts"].toArray(), (QJsonArray{1, 2, 1, 2}));
  EXPECT_EQ(py["Parcels"].toArray()[1].toObject()["No"].toInt(), 65535);
  EXPECT_EQ(py["Points"].toArray()[0].toObject()["X"].toDouble(), 1e300);

  TObjCP back;
  ASSERT_EQ(back.LoadFromCPFile(cp), cpOk);
  EXPECT_EQ(back.FileDescription(), obj.FileDescription());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back.Parcel(i), obj.Parcel(i));
    EXPECT_EQ(back.Point(i), obj.Point(i));
  }
  EXPECT_EQ(back.Owner(0), obj.Owner(0));
  EXPECT_EQ(back.Building(0), obj.Building(0));
  EXPECT_EQ(back.Owner(5), CP_Owner()) << "outside the list: the empty record";
}

TEST(CpFile, ReadCodes) {
  QTemporaryDir dir;
  TObjCP good;
  good.AddPoint({0, "1", "TEREN", 1, 2});
  QByteArray valid;
  ASSERT_TRUE(good.SaveToBytes(valid));
  QByteArray noName = valid;  // the point's surface name "TEREN" becomes empty
  const qsizetype at = noName.indexOf("TEREN");
  noName.replace(at - 2, 7, QByteArray("\0\0", 2));
  const struct {
    const char* name;
    QByteArray bytes;
    int code;
  } cases[] = {
      {"empty", "", cpEmpty},
      {"one byte", "C", cpReadError},
      {"one byte not C", "X", cpReadError},
      {"two bytes not CP", "XY", cpReadError},
      {"other mark", QByteArray("PK\x03\x04", 4), cpNotCP},
      {"mark only", "CP", cpReadError},
      {"version 1.00", QByteArray("CP\x04\x00" "1.00", 8), cpBadVersion},
      {"version 1.1", QByteArray("CP\x03\x00" "1.1", 7), cpBadVersion},
      {"version cut", QByteArray("CP\x03\x00" "1.", 6), cpReadError},
      {"cut after the version", QByteArray("CP\x03\x00" "1.0", 7), cpReadError},
      {"cut in the last point", valid.left(valid.size() - 3), cpReadError},
      {"bytes after the last point", valid + "garbage", cpOk},
      {"whole", valid, cpOk},
      {"point without surface name", noName, cpReadError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".cp"));
    ASSERT_TRUE(WriteAll(path, c.bytes));
    TObjCP obj;
    EXPECT_EQ(obj.LoadFromCPFile(path), c.code);
    if (c.code == cpReadError) {
      EXPECT_FALSE(obj.LastError().isEmpty());
    }
  }
  // Counts of 65,535 in a short file: the reading stops at the end of the
  // data with code 4 (nothing is sized by the counts).
  QByteArray big = valid;
  const int countsAt = 2 + 5 + 2 + 2 + 4 + 1 + 12 * 2 + 2;
  for (int i = 0; i < 8; ++i) big[countsAt + i] = '\xFF';
  TObjCP obj;
  ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("big.cp")), big));
  EXPECT_EQ(obj.LoadFromCPFile(dir.filePath(QStringLiteral("big.cp"))), cpReadError);
  // No file of that name: its own code, the object as it was.
  TObjCP kept;
  kept.AddOwner({"a", "b"});
  EXPECT_EQ(kept.LoadFromCPFile(dir.filePath(QStringLiteral("missing.cp"))), cpNoFile);
  EXPECT_EQ(kept.CountOwner(), 1);
  EXPECT_EQ(kept.LoadFromCPFile(dir.path()), cpNoFile) << "a folder is no file";
  EXPECT_EQ(CPFileCodeMsgNo(cpNotCP), 2);
  EXPECT_EQ(CPFileCodeMsgNo(cpNoFile), 0);
}

TEST(CpFile, SurfacesAreNumberedByFirstAppearance) {
  TObjCP obj;
  for (const char* n : {"TEREN", "C1", "TEREN", "C2"}) ASSERT_TRUE(obj.AddPoint({99, "p", n, 0, 0}));
  EXPECT_EQ(obj.CountIdxSup(), 3);
  EXPECT_EQ(obj.Point(0).IdxSup, 0);
  EXPECT_EQ(obj.Point(1).IdxSup, 1);
  EXPECT_EQ(obj.Point(2).IdxSup, 0);
  EXPECT_EQ(obj.Point(3).IdxSup, 2);
  EXPECT_EQ(obj.GetNameSupByIdxSup(2), QByteArray("C2"));
  EXPECT_EQ(obj.GetNameSupByIdxSup(3), QByteArray());
  EXPECT_EQ(obj.GetNameSupByIdxSup(-1), QByteArray());
  EXPECT_FALSE(obj.AddPoint({0, "x", "", 0, 0})) << "a point without a surface is refused";
  EXPECT_EQ(obj.CountPoint(), 4);
  ASSERT_TRUE(obj.SetPoint(1, {0, "p", "TEREN", 0, 0}));  // C1 is gone: C2 becomes surface 1
  EXPECT_EQ(obj.CountIdxSup(), 2);
  EXPECT_EQ(obj.Point(3).IdxSup, 1);

  // The surface of the file's first point is the land, whatever its name.
  TObjCP c1First;
  c1First.AddPoint({0, "1", "C1", 0, 0});
  c1First.AddPoint({0, "2", "C1", 0, 5});
  c1First.AddPoint({0, "3", "C1", 5, 5});
  c1First.AddPoint({0, "4", "TEREN", 9, 9});
  TImobile imobile;
  c1First.SaveValuesTo(&imobile);
  const TParcela* teren = imobile.GetImobil(0)->Parcele.GetParcelaTeren();
  ASSERT_NE(teren, nullptr);
  EXPECT_EQ(teren->CountPoint(), 3);
}

TEST(CpFile, ApartmentHasNoOutlines) {
  TObjCP obj;
  obj.AddBuilding({"C1", "ap. 3", "", "CL", ""});
  obj.AddPoint({0, "1", "TEREN", 0, 0});
  obj.SetIsApartament(true);
  EXPECT_EQ(obj.FileDescription().IsAp, 0xFFFF);
  EXPECT_EQ(obj.CountPoint(), 0);
  EXPECT_EQ(obj.CountIdxSup(), 0);
  TImobile imobile;
  obj.SaveValuesTo(&imobile);
  EXPECT_EQ(imobile.FOperType, 8);
  const TImobil* im = imobile.GetImobil(0);
  ASSERT_EQ(im->Parcele.Count(), 1);
  EXPECT_FALSE(im->Parcele.GetParcela(0)->IsTeren());
  EXPECT_EQ(im->Parcele.GetParcela(0)->CountPoint(), 0);
}

TEST(CpFile, WhatTheLayoutCannotHoldIsRefusedBeforeWriting) {
  QTemporaryDir dir;
  const QString cp = dir.filePath(QStringLiteral("old.cp"));
  ASSERT_TRUE(WriteAll(cp, "old content"));
  const struct {
    const char* name;
    std::function<void(TObjCP&)> fill;
  } cases[] = {
      {"65,536 owners", [](TObjCP& o) { o.SetCountOwner(65536); }},
      {"65,536 parcels", [](TObjCP& o) { o.SetCountParcel(65536); }},
      {"65,536 buildings", [](TObjCP& o) { o.SetCountBuilding(65536); }},
      {"65,536 points",
       [](TObjCP& o) {
         for (int i = 0; i < 65536; ++i) o.AddPoint({0, "p", "TEREN", 0, 0});
       }},
      {"a text of 65,536 bytes",
       [](TObjCP& o) {
         CP_FileDescription d;
         d.Comment2 = QByteArray(65536, 'x');
         o.SetFileDescription(d);
       }},
      {"a long point name", [](TObjCP& o) { o.AddPoint({0, QByteArray(70000, '1'), "TEREN", 0, 0}); }},
      {"a point grown without a surface", [](TObjCP& o) { o.SetCountPoint(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TObjCP obj;
    c.fill(obj);
    EXPECT_EQ(obj.WriteToCPFile(cp), cpWriteError);
    EXPECT_FALSE(obj.LastError().isEmpty());
    EXPECT_EQ(ReadAll(cp), QByteArray("old content"));
  }
  // The limits themselves are written.
  TObjCP edge;
  edge.SetCountOwner(65535);
  CP_FileDescription d;
  d.Comment2 = QByteArray(65535, 'x');
  edge.SetFileDescription(d);
  ASSERT_EQ(edge.WriteToCPFile(cp), cpOk) << edge.LastError().toStdString();
  TObjCP back;
  ASSERT_EQ(back.LoadFromCPFile(cp), cpOk);
  EXPECT_EQ(back.CountOwner(), 65535);
  EXPECT_EQ(back.FileDescription().Comment2.size(), 65535);
}

namespace {
class TErrSink : public TMsgSink {
 public:
  QStringList errors;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
};
}  // namespace

TEST(CpFile, SaveFailureIsReturnedShownAndTheOldFileStays) {
  TErrSink sink;
  SetMsgSink(&sink);
  TObjCP obj;
  obj.AddOwner({"a", "b"});
  test::TWriterUnderTest w;
  w.fileName = QStringLiteral("doc.cp");
  w.original = QByteArray("CP old");
  w.save = [&](const QString& path, QString* why) {
    const int code = obj.WriteToCPFile(path);
    if (why) *why = obj.LastError();
    return code == cpOk;
  };
  test::ExpectReadOnlyFileKept(w);
  EXPECT_EQ(sink.errors.size(), 1) << "the failed save is shown";
  EXPECT_EQ(obj.WriteToCPFile(QStringLiteral("/nonexistent-folder/doc.cp")), cpWriteError);
  EXPECT_EQ(sink.errors.size(), 2);
  TObjCP big;
  big.SetCountOwner(65536);
  EXPECT_EQ(big.WriteToCPFile(QStringLiteral("/tmp/never-written.cp")), cpWriteError);
  ASSERT_EQ(sink.errors.size(), 3) << "the refused write is shown";
  EXPECT_TRUE(sink.errors[2].contains(QStringLiteral("65535")));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/never-written.cp")));
  SetMsgSink(nullptr);
}
