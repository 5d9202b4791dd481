// The supplements of the work information and the neighbours of a UAT limit
// in their own stored forms: streams against an independent writer and cut
// at every byte, hand-made CSV strings of every layout, impossible counts,
// the exchange-XML Address rows read back through the address record, the
// XML details and the clipboard in both forms.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "InfoSuplTestKit.h"
#include "UtilXml.h"
#include "TestDataDir.h"

namespace plovit::cadastre::infotest {
namespace {

using Members = InfoTest;

using perstest::RecordBytes;
using perstest::RecordFromBytes;

QJsonArray Texts(std::initializer_list<QString> l) {
  QJsonArray a;
  for (const QString& s : l) a.append(s);
  return a;
}

QJsonObject RtJson(const TInfoSuplRT& r) {
  QJsonArray pts;
  for (const TParcPoint& p : r.LstPointZS) pts.append(QJsonArray{p.FNoPt, p.FIdxTab, p.X, p.Y});
  return {{"kind", "RT"},
          {"texts", Texts({r.TipLucr, r.ObiectLucr, r.ProiInv, r.CalitPers, r.LimGard, r.ConstrExist, r.ConstrVec,
                           r.RetExist, r.TipProi, r.ConstrProi, r.TermenExec})},
          {"zone", r.HasZonaStud},
          {"descr", r.DescrZona},
          {"points", pts}};
}
QJsonObject Ui1Json(const TInfoSuplUI1& u) {
  return {{"kind", "UI1"},
          {"texts", Texts({u.LocAmpl, u.FelApartBloc, u.ModNrApartBloc, u.NrNivBloc})},
          {"ints", QJsonArray{u.NrScBloc, u.NrBalc}},
          {"sup", u.SupBalc},
          {"dep", u.AreDepend},
          {"obs", u.Obs}};
}
QJsonObject PvJson(const TInfoSuplPV& p) {
  QJsonArray pers, lats;
  for (const TVecPers& v : p.LstVecPers()) pers.append(Texts({v.Nume, v.Prenume, v.Cnp, v.Calitate, v.Cui, v.Obs}));
  for (const TVecLat& l : p.LstVecLat()) {
    QJsonArray idx;
    for (int32_t i : l.IndexPers) idx.append(i);
    lats.append(QJsonArray{l.IndexFrom, l.IndexTo, l.FelMat, idx, l.IdentVec, l.Obs});
  }
  return {{"kind", "PV"}, {"pers", pers}, {"lats", lats}, {"pag", p.GetNrPag()}};
}
QJsonObject DmJson(const TInfoSuplDM& d) {
  QJsonArray pts;
  for (int i = 0; i < d.GetCountPctUtl(); ++i) pts.append(d.GetPctUtl(i));
  return {{"kind", "DM"}, {"pts", pts}, {"texts", Texts({d.DescOperUtl, d.DescGenPrel, d.DescConstr, d.DescCFveche})}};
}
QJsonObject VlJson(const TVecLimUAT& v) {
  QJsonArray names, sides;
  for (int i = 0; i < v.GetCountVecNumeUAT(); ++i) names.append(v.GetVecNumeUAT(i));
  for (int i = 0; i < v.GetCountVecLatUAT(); ++i) {
    const TVecLatUAT s = v.GetVecLatUAT(i);
    sides.append(QJsonArray{s.IndexFrom, s.IndexTo, s.IndexVec});
  }
  return {{"kind", "VL"}, {"names", names}, {"sides", sides}, {"chk", v.FParcPointChkSum}};
}

TVecLimUAT FullVecLimUAT() {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(2);
  v.SetVecNumeUAT(0, U("Alba"));
  v.SetVecNumeUAT(1, U("Sebeş, oraş"));
  v.SetCountVecLatUAT(2);
  v.SetVecLatUAT(0, {0, 12, 0});
  v.SetVecLatUAT(1, {12, 30, 1});
  v.FParcPointChkSum = -123456;
  return v;
}

// Each stream equals the bytes of the independent writer; a stream cut at
// any byte reads false; the whole one reads back the record.
TEST_F(Members, StreamsMatchTheIndependentWriterAndRefuseCutBytes) {
  TInfoSuplRT rtNoZone = FullRT();
  rtNoZone.HasZonaStud = false;  // the count is stored, the points are not
  const std::vector<QJsonObject> json = {RtJson(FullRT()), Ui1Json(FullUI1()), PvJson(FullPV()), DmJson(FullDM()),
                                         VlJson(FullVecLimUAT())};
  QJsonObject noZone = RtJson(rtNoZone);
  QJsonArray arr;
  for (const QJsonObject& o : json) arr.append(o);
  arr.append(noZone);
  PLOVIT_REQUIRE_TOOL("python3");
  const test::ProcResult py =
      test::Run(QStringLiteral("python3"),
                {test::TestDataDir() + QStringLiteral("/infosupl_streams.py")},
                QJsonDocument(arr).toJson());
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QList<QByteArray> hex = py.out.trimmed().split('\n');
  ASSERT_EQ(hex.size(), 6);

  const std::vector<QByteArray> ours = {RecordBytes(FullRT()), RecordBytes(FullUI1()), RecordBytes(FullPV()), RecordBytes(FullDM()),
                                        RecordBytes(FullVecLimUAT()), RecordBytes(rtNoZone)};
  for (size_t k = 0; k < ours.size(); ++k) EXPECT_EQ(ours[k].toHex(), hex[qsizetype(k)]) << "record " << k;

  auto cutCheck = [](auto rec, const QByteArray& bytes, const char* name) {
    for (int n = 0; n < bytes.size(); ++n) {
      auto r = rec;
      EXPECT_FALSE(RecordFromBytes(r, bytes.left(n))) << name << " cut at " << n;
    }
    decltype(rec) whole;
    EXPECT_TRUE(RecordFromBytes(whole, bytes)) << name;
    return whole;
  };
  EXPECT_TRUE(cutCheck(TInfoSuplRT(), ours[0], "RT").IsEqualWith(FullRT()));
  EXPECT_TRUE(cutCheck(TInfoSuplUI1(), ours[1], "UI1").IsEqualWith(FullUI1()));
  const TInfoSuplPV pv = cutCheck(TInfoSuplPV(), ours[2], "PV");
  EXPECT_TRUE(pv.IsEqualWith(FullPV()));
  EXPECT_EQ(pv.GetNrPag(), 3);
  EXPECT_TRUE(cutCheck(TInfoSuplDM(), ours[3], "DM").IsEqualWith(FullDM()));
  EXPECT_TRUE(cutCheck(TVecLimUAT(), ours[4], "VecLimUAT").IsEqualWith(FullVecLimUAT()));
  const TInfoSuplRT noZoneRead = cutCheck(TInfoSuplRT(), ours[5], "RT without zone");
  EXPECT_TRUE(noZoneRead.LstPointZS.isEmpty());
}

// Counts that announce more than the stream holds give false at once.
TEST_F(Members, StreamCountsBeyondTheBytesGiveFalse) {
  auto i32 = [](int32_t v) {
    QByteArray b(4, 0);
    for (int k = 0; k < 4; ++k) b[k] = char((uint32_t(v) >> (8 * k)) & 0xFF);
    return b;
  };
  TInfoSuplPV pv;
  EXPECT_FALSE(RecordFromBytes(pv, i32(2147483647) + QByteArray(40, 0)));
  EXPECT_FALSE(RecordFromBytes(pv, i32(-1) + QByteArray(40, 0)));
  TVecLimUAT vl;
  EXPECT_FALSE(RecordFromBytes(vl, i32(1000000) + QByteArray(8, 0)));
  TInfoSuplDM dm;
  EXPECT_FALSE(RecordFromBytes(dm, i32(2000000000) + QByteArray(16, 0)));
  // A negative point count reads no point and goes on with the four texts.
  ASSERT_TRUE(RecordFromBytes(dm, i32(-5) + i32(2) + QByteArray("a\0", 2) + i32(0) + i32(0) + i32(0)));
  EXPECT_EQ(dm.GetCountPctUtl(), 0);
  EXPECT_EQ(dm.DescOperUtl, U("a"));
  // A study zone of a billion points in a short stream.
  QByteArray rt;
  for (int k = 0; k < 11; ++k) rt += i32(0);
  rt += QByteArray(1, 1) + i32(0) + i32(1000000000) + QByteArray(30, 0);
  TInfoSuplRT r;
  r.LstPointZS = {ZPt("x", 1, 1)};
  EXPECT_FALSE(RecordFromBytes(r, rt));
}

// ---------------------------------------------------------------- CSV
TEST_F(Members, TechnicalReportCsvCurrentAndOldLayouts) {
  QString s = U("PUD,\"constr, nou\",obiect,proi,12 luni,calit,gard,C1,C2,C3,retele,T,\"zona, centru\",2,"
                "1,10.5,20,2,11,21.25,rest,");
  TInfoSuplRT r;
  ASSERT_TRUE(r.LoadFromCsvString(s, u','));
  EXPECT_EQ(s, U("rest,"));  // the rest stays for the next record
  EXPECT_EQ(r.TipLucr, U("constr, nou"));
  EXPECT_EQ(r.TermenExec, U("12 luni"));
  EXPECT_EQ(r.DescrZona, U("zona, centru"));
  ASSERT_EQ(r.LstPointZS.size(), 2);
  EXPECT_EQ(r.LstPointZS[1].Y, 21.25);
  EXPECT_EQ(r.LstPointZS[1].FIdxTab, 2);

  // Flag off with points: the count is written, the points are not, and the
  // reading gives an empty list.
  TInfoSuplRT off = FullRT();
  off.HasZonaStud = false;
  QString offCsv = off.SaveToCsvString(u',');
  EXPECT_TRUE(offCsv.endsWith(U(",F,\"intravilan, zona centrală\",3,")));
  ASSERT_TRUE(r.LoadFromCsvString(offCsv, u','));
  EXPECT_TRUE(r.LstPointZS.isEmpty());

  // A point that cannot be read (the text ends inside it) empties the list
  // and gives false.
  QString bad = U(",,,,,,,,,,,T,,2,1,10,20,2,11,");
  EXPECT_FALSE(r.LoadFromCsvString(bad, u','));
  EXPECT_TRUE(r.LstPointZS.isEmpty());
  // A count far beyond the text reads the points it holds.
  QString many = U(",,,,,,,,,,,T,,2147483647,1,10,20,");
  ASSERT_TRUE(r.LoadFromCsvString(many, u','));
  EXPECT_EQ(r.LstPointZS.size(), 1);

  QString empty;
  EXPECT_FALSE(r.LoadFromCsvString(empty, u','));

  // The oldest layout: eight texts, then (elsewhere) the rest and TipProi.
  QString old1 = U("lucr,obiect,proi,calit,gard,exist,vec,ret,X,");
  ASSERT_TRUE(r.LoadFromCsvStringOld1(old1, u','));
  EXPECT_EQ(old1, U("X,"));
  EXPECT_EQ(r.TipLucr, U("lucr"));
  EXPECT_EQ(r.RetExist, U("ret"));
  QString none;
  EXPECT_TRUE(r.LoadFromCsvStringOld2(none, u','));
  EXPECT_EQ(r.TipLucr, U("lucr"));
  QString old2 = U("C4,-,F,,0,PUD,");
  ASSERT_TRUE(r.LoadFromCsvStringOld2(old2, u','));
  EXPECT_EQ(r.TipProi, U("PUD"));
  EXPECT_EQ(r.TipLucr, U("lucr"));  // not cleared
}

TEST_F(Members, UnitsCsvWithEscapedNotes) {
  QString s = U("loc,fel,\"mod, scări\",P+4,3,x,2.5,1,\"a\\nb, c\",");
  TInfoSuplUI1 u;
  ASSERT_TRUE(u.LoadFromCsvString(s, u','));
  EXPECT_EQ(u.ModNrApartBloc, U("mod, scări"));
  EXPECT_EQ(u.NrScBloc, 3);
  EXPECT_EQ(u.NrBalc, 0);  // not a number
  EXPECT_EQ(u.SupBalc, 2.5);
  EXPECT_TRUE(u.AreDepend);
  EXPECT_EQ(u.Obs, U("a\nb, c"));
  EXPECT_EQ(u.SaveToCsvString(u','), U("loc,fel,\"mod, scări\",P+4,3,0,2.5,1,\"a\\nb, c\","));
  QString dep0 = U(",,,,0,0,0,0,,");
  ASSERT_TRUE(u.LoadFromCsvString(dep0, u','));
  EXPECT_TRUE(u.IsEmpty());
}

// The neighbour layouts by marker, indexes outside the persons read dropped,
// counts honoured only as far as the text holds items.
TEST_F(Members, NeighbourhoodCsvLayoutsAndIndexes) {
  TInfoSuplPV p;
  QString isn = U("3,A,a,1,c,u,o,B,b,2,,,,C,,3,,,,2,0,1,gard,3,7,2,x,id,obs,1,2,,0,,,5,");
  ASSERT_TRUE(p.LoadFromCsvString(isn, u',', U("ISN")));
  ASSERT_EQ(p.GetCountVecPers(), 3);
  EXPECT_EQ(p.GetVecPers(0).Calitate, U("c"));
  ASSERT_EQ(p.GetCountVecLat(), 2);
  // 7 names no person of three, "x" is no number: both dropped.
  EXPECT_EQ(p.GetVecLat(0).IndexPers, TIntegerArray{2});
  EXPECT_EQ(p.GetVecLat(0).IdentVec, U("id"));
  EXPECT_EQ(p.GetVecLat(1).IndexFrom, 1);
  EXPECT_EQ(p.GetVecLat(1).IndexTo, 2);
  EXPECT_EQ(p.GetNrPag(), 5);
  EXPECT_EQ(p.GetStrPersList(p.GetVecLat(0).IndexPers, U("; ")), U("C"));

  // "IS": names and codes only, no identifier or notes, page count 2.
  QString is = U("2,A,a,1,B,b,2,1,0,1,gard,2,0,1,");
  ASSERT_TRUE(p.LoadFromCsvString(is, u',', U("IS")));
  EXPECT_EQ(p.GetVecPers(1).Cnp, U("2"));
  EXPECT_TRUE(p.GetVecPers(1).Calitate.isEmpty());
  EXPECT_EQ(p.GetVecLat(0).IndexPers, (TIntegerArray{0, 1}));
  EXPECT_TRUE(p.GetVecLat(0).IdentVec.isEmpty());
  EXPECT_EQ(p.GetNrPag(), 2);
  EXPECT_TRUE(is.isEmpty());

  // Counts of two billion in a short text.
  QString huge = U("2000000000,A,a,1,c,u,o,");
  ASSERT_TRUE(p.LoadFromCsvString(huge, u',', U("ISN")));
  EXPECT_EQ(p.GetCountVecPers(), 1);
  QString badCount = U("-3,1,0,1,,2147483647,0,");
  ASSERT_TRUE(p.LoadFromCsvString(badCount, u',', U("ISN")));
  EXPECT_EQ(p.GetCountVecPers(), 0);
  EXPECT_EQ(p.GetCountVecLat(), 1);
  EXPECT_TRUE(p.GetVecLat(0).IndexPers.isEmpty());

  // Persons without sides and sides without persons are not empty.
  TInfoSuplPV only;
  only.AddVecPers({U("X"), {}, {}, {}, {}, {}});
  EXPECT_FALSE(only.IsEmpty());
  for (uint8_t op : {0, 6, 13}) EXPECT_TRUE(only.HasValue(op));
  EXPECT_FALSE(only.HasValue(9));
}

TEST_F(Members, DescriptionsCsvByMarker) {
  TInfoSuplDM d;
  QString isl = U("0,A,B,");
  ASSERT_TRUE(d.LoadFromCsvString(isl, u',', U("ISL")));
  EXPECT_EQ(d.DescGenPrel, U("A"));
  EXPECT_EQ(d.DescOperUtl, U("B"));
  QString old = U("0,A,B,");
  ASSERT_TRUE(d.LoadFromCsvString(old, u',', U("IS")));
  EXPECT_EQ(d.DescOperUtl, U("A"));
  EXPECT_TRUE(d.DescGenPrel.isEmpty());
  EXPECT_EQ(old, U("B,"));
  QString empty;
  EXPECT_FALSE(d.LoadFromCsvString(empty, u',', U("ISN")));
  QString three = U("3,A,B,C,");
  d.LoadPctUtlFromCsv(three, u',');
  EXPECT_EQ(d.SavePctUtlToCsv(u','), U("3,A,B,C,"));
  QString huge = U("2147483647,A,");
  d.LoadPctUtlFromCsv(huge, u',');
  EXPECT_EQ(d.GetCountPctUtl(), 1);
  const QString full = FullDM().SaveToCsvString(u',');
  QString copy = full;
  ASSERT_TRUE(d.LoadFromCsvString(copy, u',', U("ISN")));
  EXPECT_TRUE(d.IsEqualWith(FullDM()));
  EXPECT_EQ(d.SaveToCsvString(u','), full);
}

// Objects of the update in the current and the old layout.
TEST_F(Members, ObjectRecordsCsv) {
  TObiectAct a;
  a.ObiectActTypes[oatIC] = a.ObiectActTypes[oatAI] = true;
  a.AlteObiectAct = U("a");
  EXPECT_EQ(a.SaveToCsvString(u','), U("8,T,F,F,F,F,F,F,T,-1,-1,a,"));
  QString old = U("T,F,F,F,F,T,-1,-1,,");
  TObiectAct r;
  ASSERT_TRUE(r.LoadFromCsvString(old, u',', U("IS")));
  EXPECT_TRUE(r.ObiectActTypes[oatIC] && r.ObiectActTypes[oatAI]);
  EXPECT_FALSE(r.ObiectActTypes[oatEC] || r.ObiectActTypes[oatRP]);
  // A count of 3 reads three flags; a count of 9 none, the fields then taken
  // from where the flags would have been.
  QString three = U("3,T,T,T,0,1,x,");
  ASSERT_TRUE(r.LoadFromCsvString(three, u',', U("ISN")));
  EXPECT_TRUE(r.ObiectActTypes[oatLP]);
  EXPECT_FALSE(r.ObiectActTypes[oatSI]);
  EXPECT_EQ(r.TipActDateParc, 1);
  QString nine = U("9,0,1,x,");
  ASSERT_TRUE(r.LoadFromCsvString(nine, u',', U("ISN")));
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.TipActConstr, 0);
  EXPECT_EQ(r.AlteObiectAct, U("x"));

  TObsImob o;
  o.FHasObs = true, o.FMotiv = U("motiv");
  EXPECT_TRUE(o.IsEmpty());
  EXPECT_TRUE(o.GetMotiv().isEmpty());
  EXPECT_EQ(o.SaveToCsvString(u','), U("T,,motiv,"));
  TObiectDecl d;
  EXPECT_TRUE(d.IsEmpty());
  d.ObiectDeclTypes[odtAmIndicPers] = false;
  EXPECT_FALSE(d.IsEmpty());
  QString oldDecl = U("x,");
  ASSERT_TRUE(d.LoadFromCsvString(oldDecl, u',', U("IS")));
  EXPECT_TRUE(d.IsEmpty());
  TObiectInscr i;
  i.ObiectInscrTypes[oitNotare] = true;
  EXPECT_TRUE(i.IsEmpty());
}

TEST_F(Members, VecLimUATCsv) {
  TVecLimUAT v = FullVecLimUAT();
  v.SetVecNumeUAT(1, U("Sebeş"));
  v.FParcPointChkSum = 123;
  EXPECT_EQ(v.SaveToCsvString(u','), U("2,Alba,Sebeş,2,0,12,0,12,30,1,123,"));
  TVecLimUAT r;
  EXPECT_FALSE(r.LoadFromCsvString(QString(), u','));
  ASSERT_TRUE(r.LoadFromCsvString(U("0,0,0,"), u','));
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_FALSE(r.HasValue());
  ASSERT_TRUE(r.LoadFromCsvString(U("1,Alba,0,5,"), u','));
  EXPECT_TRUE(r.IsEmpty() && r.HasValue());
  EXPECT_EQ(r.FParcPointChkSum, 5);
  TVecLimUAT a, b;
  ASSERT_TRUE(a.LoadFromCsvString(U("0,0,-1,"), u','));
  ASSERT_TRUE(b.LoadFromCsvString(U("0,0,4294967295,"), u','));
  EXPECT_EQ(a.FParcPointChkSum, -1);
  EXPECT_EQ(b.FParcPointChkSum, -1);
  // A count of two billion reads the fields the text holds.
  ASSERT_TRUE(a.LoadFromCsvString(U("2000000000,A,-4,1,2,3,77,"), u','));
  EXPECT_EQ(a.GetCountVecNumeUAT(), 6);
  EXPECT_EQ(a.GetCountVecLatUAT(), 0);
  ASSERT_TRUE(a.LoadFromCsvString(U("-4,1,2,3,77,"), u','));
  EXPECT_EQ(a.GetCountVecNumeUAT(), 0);
  EXPECT_EQ(a.GetCountVecLatUAT(), 1);
  ASSERT_TRUE(a.LoadFromCsvString(U("0,0,77,"), u','));
  a.Clear();
  EXPECT_EQ(a.FParcPointChkSum, 77);
  EXPECT_EQ(a.GetVecLatUAT(-1), TVecLatUAT{});
  TVecLimUAT c = FullVecLimUAT();
  c.FParcPointChkSum = 1;
  EXPECT_TRUE(c.IsEqualWith(FullVecLimUAT()));
}

// ---------------------------------------------------------------- Address rows
TAddress RowAddress(const TAddrValues& v) {
  TAddress a;
  a.LoadFromAddrValues(v);
  return a;
}

TEST_F(Members, AddressRowsOfTheSupplements) {
  TAddrValues v;
  const TInfoSuplRT rt = FullRT();
  rt.SaveToAddrValues(4, v);
  EXPECT_EQ(v[cpaDistrictType], U("CVART"));
  EXPECT_EQ(v[cpaStreetType], U("FNDC"));
  EXPECT_EQ(v[cpaDescription], U("\"construire, extindere\",PUD"));
  EXPECT_EQ(v[cpaZipCode], U("C4,12 luni"));
  TAddress a = RowAddress(v);
  ASSERT_TRUE(a.IsSuplimentarInfoRT());
  TInfoSuplRT r;
  r.LoadFromAddress(a);
  EXPECT_TRUE(r.IsEqualWith(rt));  // the comma inside TipLucr survives
  // An older row: TipLucr and TipProi unquoted.
  v[cpaDescription] = U("constructie, PUD, faza 2");
  r.LoadFromAddress(RowAddress(v));
  EXPECT_EQ(r.TipLucr, U("constructie"));
  EXPECT_EQ(r.TipProi, U("PUD, faza 2"));
  // No study zone: ENTRY empty.
  TInfoSuplRT noZone = rt;
  noZone.HasZonaStud = false;
  noZone.SaveToAddrValues(4, v);
  EXPECT_TRUE(v[cpaEntry].isEmpty());

  const TInfoSuplUI1 u = FullUI1();
  u.SaveToAddrValues(5, v);
  EXPECT_EQ(v[cpaStreetType], U("PTA"));
  EXPECT_EQ(v[cpaApNo], U("4.25"));
  a = RowAddress(v);
  ASSERT_TRUE(a.IsSuplimentarInfoUI1());
  TInfoSuplUI1 ur;
  ur.LoadFromAddress(a);
  EXPECT_TRUE(ur.IsEqualWith(u));

  const TInfoSuplPV p = FullPV();
  p.SaveToAddrValues(6, v);
  EXPECT_EQ(v[cpaEntry], U("ISN"));
  EXPECT_EQ(v[cpaApNo], U("3"));
  a = RowAddress(v);
  ASSERT_TRUE(a.IsSuplimentarInfoPV());
  TInfoSuplPV pr;
  pr.LoadFromAddress(a);
  EXPECT_TRUE(pr.IsEqualWith(p));
  EXPECT_EQ(pr.GetNrPag(), 3);

  const TInfoSuplDM d = FullDM();
  d.SaveToAddrValues(8, v);
  EXPECT_EQ(v[cpaStreetType], U("SPLAIUL"));
  a = RowAddress(v);
  ASSERT_TRUE(a.IsSuplimentarInfoDM());
  TInfoSuplDM dr;
  dr.LoadFromAddress(a);
  EXPECT_TRUE(dr.IsEqualWith(d));
}

// ---------------------------------------------------------------- XML details
TEST_F(Members, XmlZerosAndCountsOfTheMembers) {
  auto doc = XmlNewDoc();
  TXmlNode root = doc->append_child("R");
  TInfoSuplUI1 u;
  u.Obs = U("a\nb");
  u.SaveToXmlNode(root.append_child("InfoSuplUI1"));
  TInfoSuplRT rt;
  rt.HasZonaStud = true;
  rt.SaveToXmlNode(root.append_child("InfoSuplRT"));
  TInfoSuplPV pv;
  pv.AddVecPers({U("A"), {}, {}, {}, {}, {}});
  pv.AddVecLat(TVecLat{});
  pv.SaveToXmlNode(root.append_child("InfoSuplPV"));
  const QByteArray bytes = XmlSaveBytes(*doc);
  EXPECT_TRUE(bytes.contains("<NrScBloc>0</NrScBloc>"));
  EXPECT_FALSE(bytes.contains("SupBalc"));
  EXPECT_TRUE(bytes.contains("<Obs>a\\nb</Obs>"));
  EXPECT_FALSE(bytes.contains("CountPointZS"));
  EXPECT_FALSE(bytes.contains("CountIndexPers"));
  EXPECT_TRUE(bytes.contains("<IndexFrom>0</IndexFrom>"));
  TInfoSuplUI1 ur;
  ur.LoadFromXmlNode(root.child("InfoSuplUI1"));
  EXPECT_EQ(ur.Obs, u.Obs);

  // Counts beyond the children read what is there; an index child that is
  // absent or names no person is dropped.
  auto doc2 = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc2, "<PV><CountPers>2000000000</CountPers><VecPers0><Nume>A</Nume></VecPers0>"
                                  "<CountLat>1</CountLat><VecLat0><CountIndexPers>900000000</CountIndexPers>"
                                  "<IndexPers0>0</IndexPers0><IndexPers1>5</IndexPers1></VecLat0></PV>"));
  TInfoSuplPV r;
  r.LoadFromXmlNode(XmlFindElement(*doc2, QStringLiteral("PV")));
  EXPECT_LE(r.GetCountVecPers(), 5);
  EXPECT_EQ(r.GetVecPers(0).Nume, U("A"));
  EXPECT_EQ(r.GetVecLat(0).IndexPers, TIntegerArray{0});
  EXPECT_EQ(r.GetNrPag(), 2);
  auto doc3 = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc3, "<RT><HasZonaStud>yes</HasZonaStud><CountPointZS>3</CountPointZS>"
                                  "<PointZS0>1,2,3,</PointZS0><PointZS2>3,4,5,</PointZS2></RT>"));
  TInfoSuplRT rr;
  rr.LoadFromXmlNode(XmlFindElement(*doc3, QStringLiteral("RT")));
  EXPECT_TRUE(rr.LstPointZS.isEmpty());  // point 1 is missing: the list is emptied
}

// ---------------------------------------------------------------- clipboard
// Each record through its private format and, with only the text on the
// clipboard, through its CSV string.
template <typename T, typename Same>
void ClipBothWays(perstest::TPersMemClipboard& clip, const T& rec, const QString& format, Same same) {
  rec.CopyToClipboard();
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.items[0].first, RegisterClipboardFormat(format));
  EXPECT_FALSE(clip.text.isEmpty());
  T back;
  ASSERT_TRUE(back.PasteFromClipboard());
  EXPECT_TRUE(same(back)) << format.toStdString();
  clip.items.clear();
  T fromText;
  ASSERT_TRUE(fromText.PasteFromClipboard());
  EXPECT_TRUE(same(fromText)) << format.toStdString() << " as text";
}

TEST_F(Members, ClipboardPrivateFormatsAndText) {
  ClipBothWays(clip, FullRT(), U("Memory Stream Info RT x64"), [](const TInfoSuplRT& r) { return r.IsEqualWith(FullRT()); });
  ClipBothWays(clip, FullUI1(), U("Memory Stream Info UI1 x64"),
               [](const TInfoSuplUI1& r) { return r.IsEqualWith(FullUI1()); });
  ClipBothWays(clip, FullPV(), U("Memory Stream Info PV x64"), [](const TInfoSuplPV& r) {
    return r.IsEqualWith(FullPV()) && r.GetVecLat(0).IndexPers == TIntegerArray{0, 1} && r.GetNrPag() == 3;
  });
  ClipBothWays(clip, FullDM(), U("Memory Stream Info DM x64"), [](const TInfoSuplDM& r) { return r.IsEqualWith(FullDM()); });
  ClipBothWays(clip, FullVecLimUAT(), U("Memory Stream VecLimUAT x64"),
               [](const TVecLimUAT& r) { return r.IsEqualWith(FullVecLimUAT()) && r.FParcPointChkSum == -123456; });
  // Bytes under the private format that are no record: false.
  clip.items = {{RegisterClipboardFormat(U("Memory Stream Info PV x64")), QByteArray("\x05\0\0")}};
  TInfoSuplPV pv;
  EXPECT_FALSE(pv.PasteFromClipboard());
}

// Neighbours' codes are kept as typed through every form; a 13-digit code
// fills the 13 cells of its table row, a shorter or longer one breaks nothing.
TEST_F(Members, NeighbourCodesKeptAsTyped) {
  const QString codes[] = {U("1800101221144"), U("12a"), U("18001012211449999"), U(" 0 ")};
  for (const QString& c : codes) {
    TInfoSuplPV p;
    p.AddVecPers({U("N"), U("P"), c, QString(), c + U("x"), QString()});
    QString csv = p.SaveToCsvString(u',');
    TInfoSuplPV r;
    ASSERT_TRUE(r.LoadFromCsvString(csv, u',', U("ISN")));
    EXPECT_EQ(r.GetVecPers(0).Cnp, c);
    EXPECT_TRUE(RecordFromBytes(r, RecordBytes(p)));
    EXPECT_EQ(r.GetVecPers(0).Cui, c + U("x"));
    TAddrValues v;
    p.SaveToAddrValues(1, v);
    r.LoadFromAddress(RowAddress(v));
    EXPECT_EQ(r.GetVecPers(0).Cnp, c);
    auto doc = XmlNewDoc();
    p.SaveToXmlNode(doc->append_child("PV"));
    r.LoadFromXmlNode(doc->child("PV"));
    EXPECT_EQ(r.GetVecPers(0).Cnp, c);
    EXPECT_EQ(r.GetVecPers(0).Cui, c + U("x"));
    const QString row = p.GetRtfRowsTabVec();
    EXPECT_EQ(row.count(U("\\cell\n")), 3 + 13 + 2);
  }
  TInfoSuplPV p;
  p.AddVecPers({U("N"), U("P"), U("1800101221144"), {}, {}, {}});
  const QString row = p.GetRtfRowsTabVec();
  for (const char* digit : {"qc 1\\cell", "qc 8\\cell", "qc 4\\cell"}) EXPECT_TRUE(row.contains(U(digit))) << digit;
  EXPECT_TRUE(row.endsWith(U("\r\n")));
}

}  // namespace
}  // namespace plovit::cadastre::infotest
