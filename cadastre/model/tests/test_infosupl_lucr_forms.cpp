// The work information's stored forms: the CSV string in its current and old
// layouts, the XML element the work files keep, and the Address row of CPXML
// files read back through the address record.
#include <QFile>
#include <QTemporaryDir>

#include "InfoSuplTestKit.h"
#include "UtilXml.h"

namespace plovit::cadastre::infotest {
namespace {

using LucrForms = InfoTest;

// The "ISN" string of FullInfo with the work's number and date, field by field.
const char* const kGoldenIsn =
    "ISN,12/2024,05.03.2024,"
    "DE 45,\"Str. Mare, nr. 3\",Pop Ion,NC 1234,77,01.02.2024,C-9,20.11.2023,"
    "30 zile,24,232,60,scan/dovada.pdf,certif.pdf,\"acte/alte, 2.pdf\",500.0\\A4,"
    "5,F,,F,,T,documentaţiei,F,,F,,"                                     // ObiectInscr
    "T,271,20,copie CF\\nextras,"                                         // request for information
    "2,PT1,\"PT 2, borna\",Măsurători GNSS.\\r\\nRidicare detaliată,C1 - casă,Staţie totală,CF 123 vechi,"  // DM
    "2,Pop,Ion,1800101221144,proprietar,,\"vecin, nord\",SC Agro,,,administrator,RO18378450,,"         // PV persons
    "2,0,2,gard,2,0,1,NC 1,x,2,0,\"zid, beton\",1,1,,,3,"                  // PV sides, pages
    "8,T,F,F,F,F,F,F,T,-1,-1,a\\nb,"                                      // ObiectAct
    "Str. Lungă,2 camere,\"de jos în sus, pe scări\",P+4,3,2,4.25,1,rândul 1\\r\\nrândul 2\\tcoloana,"  // UI1
    "PUD,\"construire, extindere\",locuinţă P+1,SC ″Proiect″ SRL,12 luni,proprietari,gard de lemn,C1,"
    "\"C2, C3\",C4,\"apă, canal\",T,\"intravilan, zona centrală\",3,1,100.0,200.0,2,140.0,200.0,3,140.0,250.0,"  // RT
    "\"eroare, deplasare\","                                              // MotivRepozImob
    "T,teren în litigiu,sentinţa 5,"                                      // ObsImob
    "5,T,T,T,T,T,"                                                        // ObiectDecl
    "T,F,1:500,NC 1234,construire\\nlocuinţă,";                           // ObiectCU

TEST_F(LucrForms, GoldenIsnStringAndItsReading) {
  const TInfoSuplLucr full = FullInfo();
  const QString golden = U(kGoldenIsn);
  EXPECT_EQ(full.SaveToCsvString(u',', true), golden);

  TInfoSuplLucr r;
  ASSERT_TRUE(r.LoadFromCsvString(golden, u',', true));
  // The double primes that stand for quotes in the string read back as quotes.
  EXPECT_TRUE(r.IsEqualWith(full)) << r.GetElemDifWith(full, true).toStdString();
  EXPECT_TRUE(r.HasVecDefined);
  EXPECT_EQ(r.InfoSuplPV.GetNrPag(), 3);
  EXPECT_EQ(r.SaveToCsvString(u',', true), golden);

  // Without the work's number and date: fields 2 and 3 are absent.
  const QString noLucr = full.SaveToCsvString(u',', false);
  EXPECT_EQ(noLucr, U("ISN,") + golden.mid(QStringLiteral("ISN,12/2024,05.03.2024,").size()));
  TInfoSuplLucr r2;
  ASSERT_TRUE(r2.LoadFromCsvString(noLucr, u',', false));
  EXPECT_TRUE(r2.NrLucr.isEmpty());
  EXPECT_EQ(r2.DataLucr, 0);
  EXPECT_EQ(r2.SaveToCsvString(u',', false), noLucr);
}

// Save(Load(s)) == s for strings of sparse records, with and without the
// work's number; a record empty for its mode writes the empty string.
TEST_F(LucrForms, EveryStringWrittenReadsBackToItself) {
  struct Case {
    const char* name;
    std::function<void(TInfoSuplLucr&)> fill;
  };
  const std::vector<Case> cases = {
      {"number only", [](TInfoSuplLucr& i) { i.NrLucr = U("7, bis"); }},
      {"scale only", [](TInfoSuplLucr& i) { i.ScaraPAD = 2000, i.FormatPag = U("A3"); }},
      {"page with comma and backslash", [](TInfoSuplLucr& i) { i.ScaraPAD = 500, i.FormatPag = U("A4, \\ vert"); }},
      {"quote in number", [](TInfoSuplLucr& i) { i.NrLucr = U("12″A"), i.VecNord = U("x"); }},
      {"declaration cleared", [](TInfoSuplLucr& i) { i.ObiectDecl.ObiectDeclTypes.fill(false); }},
      {"one neighbour side without persons", [](TInfoSuplLucr& i) { i.InfoSuplPV.AddVecLat(TVecLat{}); }},
      {"study zone without points", [](TInfoSuplLucr& i) { i.InfoSuplRT.HasZonaStud = true; }},
      {"full", [](TInfoSuplLucr& i) { i = FullInfo(); }},
  };
  for (const Case& c : cases)
    for (bool useLucr : {true, false}) {
      TInfoSuplLucr i;
      c.fill(i);
      const QString s = i.SaveToCsvString(u',', useLucr);
      SCOPED_TRACE(std::string(c.name) + (useLucr ? " with number" : " without number"));
      if (s.isEmpty()) {
        EXPECT_TRUE(i.IsEmpty(useLucr));
        continue;
      }
      TInfoSuplLucr r;
      ASSERT_TRUE(r.LoadFromCsvString(s, u',', useLucr));
      EXPECT_EQ(r.SaveToCsvString(u',', useLucr), s);
    }
  // The number alone is information only together with the work's data.
  TInfoSuplLucr only;
  only.NrLucr = U("7");
  EXPECT_TRUE(only.SaveToCsvString(u',', false).isEmpty());
  EXPECT_FALSE(only.SaveToCsvString(u',', true).isEmpty());
}

// A comma inside the work number or the page format no longer shifts the
// fields after them.
TEST_F(LucrForms, SeparatorInNumberAndPageKeepsTheLaterFields) {
  TInfoSuplLucr i = FullInfo();
  i.NrLucr = U("12, bis");
  i.FormatPag = U("A4, vertical");
  TInfoSuplLucr r;
  ASSERT_TRUE(r.LoadFromCsvString(i.SaveToCsvString(u',', true), u',', true));
  EXPECT_EQ(r.NrLucr, i.NrLucr);
  EXPECT_EQ(r.FormatPag, i.FormatPag);
  EXPECT_EQ(r.ScaraPAD, 500);
  EXPECT_EQ(r.VecNord, i.VecNord);
  EXPECT_TRUE(r.ObiectCU.IsEqualWith(i.ObiectCU));
}

TEST_F(LucrForms, MarkerEmptyStringAndReadingUntilThePage) {
  TInfoSuplLucr r = FullInfo();
  EXPECT_FALSE(r.LoadFromCsvString(QString(), u',', true));
  EXPECT_TRUE(r.IsEqualWith(TInfoSuplLucr()));

  r = FullInfo();
  EXPECT_FALSE(r.LoadFromCsvString(U("XY,") + U(kGoldenIsn).mid(4), u',', true));
  EXPECT_TRUE(r.IsEqualWith(TInfoSuplLucr()));

  EXPECT_TRUE(r.LoadFromCsvString(U("ISN,"), u',', false, true));
  EXPECT_TRUE(r.IsEqualWith(TInfoSuplLucr()));

  // Row hints read the neighbours, scale and page only.
  ASSERT_TRUE(r.LoadFromCsvString(U(kGoldenIsn), u',', true, true));
  EXPECT_EQ(r.VecSud, U("Str. Mare, nr. 3"));
  EXPECT_EQ(r.ScaraPAD, 500);
  EXPECT_EQ(r.FormatPag, U("A4"));
  EXPECT_EQ(r.FileAlteActe, U("acte/alte, 2.pdf"));
  EXPECT_FALSE(r.HasVecDefined);
  EXPECT_TRUE(r.InfoSuplPV.IsEmpty());
  EXPECT_TRUE(r.ObiectInscr.IsEmpty());
}

// A string cut anywhere reads what it holds and no more; only the whole
// string (its final separator aside) gives the whole record.
TEST_F(LucrForms, CutStringsReadSafely) {
  const QString golden = U(kGoldenIsn);
  for (int n = 0; n < golden.size() - 1; ++n) {
    TInfoSuplLucr r;
    r.LoadFromCsvString(golden.left(n), u',', true);
    EXPECT_FALSE(r.IsEqualWith(FullInfo())) << n;
  }
}

// "IST" carries no execution term: the field after the contract date is the
// page count. "ISL" and "ISI" have fewer descriptions.
TEST_F(LucrForms, OlderMarkersIstIsiIsl) {
  const QString golden = U(kGoldenIsn);
  const QString members = golden.mid(golden.indexOf(U("5,F,,F,,T,documentaţiei")));
  TInfoSuplLucr r;
  ASSERT_TRUE(r.LoadFromCsvString(U("IST,N,S,V,E,77,01.02.2024,C-9,20.11.2023,24,232,60,,,,1000.0\\A3,") + members,
                                  u',', false));
  EXPECT_TRUE(r.TermenZile.isEmpty());
  EXPECT_EQ(r.NrTotPagDoc, U("24"));
  EXPECT_EQ(r.CodServRGI, U("232"));
  EXPECT_EQ(r.SumaServRGI, U("60"));
  EXPECT_EQ(r.ScaraPAD, 1000);
  EXPECT_EQ(r.FormatPag, U("A3"));
  EXPECT_EQ(r.DataContrServ, kDay3);
  EXPECT_TRUE(r.InfoSuplDM.IsEqualWith(FullDM()));
  EXPECT_TRUE(r.InfoSuplPV.IsEqualWith(FullPV()));
  EXPECT_TRUE(r.ObiectCU.IsEqualWith(FullInfo().ObiectCU));

  // Neighbours, eleven empty fields up to the scale, the registration
  // objects and the request for information.
  const QString head = U("ISL,N,S,V,E,") + QString(11, u',') + U("5,F,,F,,F,,F,,F,,F,,,,");
  const QString tail = U("0,0,2,8,F,F,F,F,F,F,F,F,-1,-1,,,,,,0,0,0,0,,,,,,,,,,,,,F,,0,,F,,,5,T,T,F,T,T,F,F,,,,");
  ASSERT_TRUE(r.LoadFromCsvString(head + U("1,P1,gen,oper,") + tail, u',', false));
  EXPECT_EQ(r.InfoSuplDM.DescGenPrel, U("gen"));
  EXPECT_EQ(r.InfoSuplDM.DescOperUtl, U("oper"));
  EXPECT_TRUE(r.InfoSuplDM.DescConstr.isEmpty());
  EXPECT_EQ(r.InfoSuplDM.GetPctUtl(0), U("P1"));
  EXPECT_TRUE(r.ObiectDecl.IsEmpty());

  QString isi = head + U("1,P1,gen,constr,oper,") + tail;
  isi.replace(0, 3, U("ISI"));
  ASSERT_TRUE(r.LoadFromCsvString(isi, u',', false));
  EXPECT_EQ(r.InfoSuplDM.DescConstr, U("constr"));
  EXPECT_EQ(r.InfoSuplDM.DescOperUtl, U("oper"));
  EXPECT_TRUE(r.InfoSuplDM.DescCFveche.isEmpty());
}

// The oldest layout, marker "IS": the technical report in two pieces, the
// short neighbour layout, one description and six update flags.
TEST_F(LucrForms, OldestMarkerIs) {
  const QString is = U(
      "IS,12,05.03.2024,N,S,V,E,77,01.02.2024,C-9,20.11.2023,24,232,60,f1.pdf,f2.pdf,f3.pdf,500.0\\A3,"
      "constr,obiect,proi,calit,gard,exist,vec,retele,"  // technical report, first piece
      "loc,fel,mod,niv,3,2,4.25,1,obs,"                   // units
      "T,271,20,obiect cer\\ninfo,motiv,"                 // request, repositioning
      "1,Pop,Ion,123,1,0,2,gard,1,0,"                     // neighbours, short layout
      "1,P1,descr oper,"                                  // descriptions
      "T,F,F,F,F,T,-1,-1,alte,"                           // six update flags
      "T,intab,F,,F,,F,,"                                 // four registration pairs
      "C4,12 luni,T,zona,3,1,1,2,2,3,4,3,5,6,PUD,");      // technical report, second piece
  TInfoSuplLucr r;
  ASSERT_TRUE(r.LoadFromCsvString(is, u',', true));
  EXPECT_EQ(r.NrLucr, U("12"));
  EXPECT_EQ(r.DataLucr, kDay1);
  EXPECT_TRUE(r.TermenZile.isEmpty());
  EXPECT_EQ(r.NrTotPagDoc, U("24"));
  EXPECT_EQ(r.FileAlteActe, U("f3.pdf"));
  EXPECT_EQ(r.FormatPag, U("A3"));
  const TInfoSuplRT& rt = r.InfoSuplRT;
  EXPECT_EQ(rt.TipLucr, U("constr"));
  EXPECT_EQ(rt.RetExist, U("retele"));
  EXPECT_EQ(rt.ConstrProi, U("C4"));
  EXPECT_EQ(rt.TermenExec, U("12 luni"));
  EXPECT_TRUE(rt.HasZonaStud);
  EXPECT_EQ(rt.DescrZona, U("zona"));
  ASSERT_EQ(rt.LstPointZS.size(), 3);
  EXPECT_EQ(rt.LstPointZS[2].X, 5);
  EXPECT_EQ(rt.LstPointZS[2].FIdxTab, 3);
  EXPECT_EQ(rt.TipProi, U("PUD"));
  EXPECT_EQ(r.InfoSuplUI1.NrScBloc, 3);
  EXPECT_EQ(r.InfoSuplUI1.Obs, U("obs"));
  EXPECT_TRUE(r.ComplCerInfo);
  EXPECT_EQ(r.ObiectCerInfo, U("obiect cer\ninfo"));
  EXPECT_EQ(r.MotivRepozImob, U("motiv"));
  ASSERT_EQ(r.InfoSuplPV.GetCountVecPers(), 1);
  EXPECT_EQ(r.InfoSuplPV.GetVecPers(0).Cnp, U("123"));
  EXPECT_EQ(r.InfoSuplPV.GetVecLat(0).IndexPers, TIntegerArray{0});
  EXPECT_EQ(r.InfoSuplPV.GetNrPag(), 2);
  EXPECT_EQ(r.InfoSuplDM.DescOperUtl, U("descr oper"));
  EXPECT_TRUE(r.ObiectAct.ObiectActTypes[oatIC]);
  EXPECT_TRUE(r.ObiectAct.ObiectActTypes[oatAI]);
  EXPECT_FALSE(r.ObiectAct.ObiectActTypes[oatEC]);
  EXPECT_EQ(r.ObiectAct.AlteObiectAct, U("alte"));
  EXPECT_TRUE(r.ObiectInscr.ObiectInscrTypes[oitIntab]);
  EXPECT_EQ(r.ObiectInscr.ObiectInscrTexts[oitIntab], U("intab"));
  EXPECT_TRUE(r.ObiectDecl.IsEmpty());
  EXPECT_TRUE(r.HasVecDefined);
  // Written again, it takes the current layout.
  EXPECT_TRUE(r.SaveToCsvString(u',', true).startsWith(U("ISN,12,05.03.2024,N,S,V,E,")));
}

// ---------------------------------------------------------------- XML element
QByteArray LucrXml(const TInfoSuplLucr& i) {
  auto doc = XmlNewDoc();
  TXmlNode e = doc->append_child("InfoSuplLucrPP");
  i.SaveToXmlNode(e);
  return XmlSaveBytes(*doc);
}

TEST_F(LucrForms, XmlElementValidOrderedAndStable) {
  const QByteArray bytes = LucrXml(FullInfo());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("info.xml"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();

  PLOVIT_REQUIRE_TOOL("xmllint");
  const test::ProcResult lint = test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();

  PLOVIT_REQUIRE_TOOL("python3");
  const char* script =
      "import sys, xml.etree.ElementTree as ET\n"
      "r = ET.parse(sys.argv[1]).getroot()\n"
      "print(' '.join(c.tag for c in r))\n"
      "print(' '.join(c.tag for c in r.find('InfoSuplRT')))\n"
      "print(' '.join(c.tag for c in r.find('InfoSuplPV')))\n"
      "print(r.find('ScaraPAD').text, r.find('ComplCerInfo').text, r.find('DataEmitere').text)\n";
  const test::ProcResult py = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), U(script), path});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList lines = QString::fromUtf8(py.out).split(u'\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0],
            U("NrLucr DataEmitere VecNord VecSud VecVest VecEst NrCerSolInfo DataCerSolInfo NrContrServ "
              "DataContrServ TermenZile NrTotPagDoc CodServRGI SumaServRGI FileDovAchit FileCertifFisc FileAlteActe "
              "ScaraPAD FormatPag ComplCerInfo CodServRGICerInfo SumaServRGICerInfo ObiectCerInfo MotivRepozImob "
              "ObiectInscriere InfoSuplDM InfoSuplPV ObiectActualizare InfoSuplUI1 InfoSuplRT ObsImobil "
              "ObiectDeclaratie ObiectCU"));
  EXPECT_EQ(lines[1], U("TipProi TipLucr ObiectLucr ProiInv TermenExec CalitPers LimGard ConstrExist ConstrVec "
                        "ConstrProi RetExist HasZonaStud DescrZona CountPointZS PointZS0 PointZS1 PointZS2"));
  EXPECT_EQ(lines[2], U("CountPers VecPers0 VecPers1 CountLat VecLat0 VecLat1"));
  EXPECT_EQ(lines[3], U("500 yes 05.03.2024"));

  // Read and written again: the same bytes. What the form drops: the page
  // count of the report (back to 2) and HasVecDefined.
  auto doc = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc, bytes));
  TInfoSuplLucr r;
  r.LoadFromXmlNode(XmlFindElement(*doc, QStringLiteral("InfoSuplLucrPP")), true);
  EXPECT_EQ(LucrXml(r), bytes);
  EXPECT_EQ(r.InfoSuplPV.GetNrPag(), 2);
  EXPECT_FALSE(r.HasVecDefined);
  TInfoSuplLucr expect = FullInfo();
  TInfoSuplPV pv = expect.InfoSuplPV;
  pv.SetNrPag(2);
  expect.InfoSuplPV = pv;
  EXPECT_TRUE(r.IsEqualWith(expect)) << r.GetElemDifWith(expect, true).toStdString();
}

TEST_F(LucrForms, XmlScaleKeptOrClearedAndEmptyMembersOmitted) {
  TInfoSuplLucr stored;
  stored.ScaraPAD = 1000;
  stored.VecEst = U("E");
  const QByteArray bytes = LucrXml(stored);
  EXPECT_FALSE(bytes.contains("ObiectDeclaratie"));  // the cleared declaration is empty
  EXPECT_FALSE(bytes.contains("ObiectActualizare"));
  auto doc = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc, bytes));
  const TXmlNode e = XmlFindElement(*doc, QStringLiteral("InfoSuplLucrPP"));

  TInfoSuplLucr r;
  r.ScaraPAD = 500, r.FormatPag = U("A3");
  r.LoadFromXmlNode(e, false);
  EXPECT_EQ(r.ScaraPAD, 1000);  // the stored scale, not the previous one
  EXPECT_TRUE(r.FormatPag.isEmpty());
  EXPECT_TRUE(r.ObiectDecl.IsEmpty());
  r.LoadFromXmlNode(TXmlNode(), false);
  EXPECT_EQ(r.ScaraPAD, 1000);

  // A declaration with every statement cleared is written (no child) and
  // read back cleared.
  TInfoSuplLucr d;
  d.ObiectDecl.ObiectDeclTypes.fill(false);
  auto doc2 = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc2, LucrXml(d)));
  TInfoSuplLucr rd;
  rd.LoadFromXmlNode(XmlFindElement(*doc2, QStringLiteral("InfoSuplLucrPP")), true);
  EXPECT_TRUE(rd.ObiectDecl.IsEqualWith(d.ObiectDecl));
}

// ---------------------------------------------------------------- Address row
TAddress LucrAddress(const TAddrValues& v) {
  TAddress a;
  a.LoadFromAddrValues(v);
  return a;
}

TEST_F(LucrForms, AddressRowCarriesItsFieldsThroughTheAddressRecord) {
  TInfoSuplLucr i = FullInfo();
  i.NrTotPagDoc = U("12");
  TAddrValues v;
  i.SaveToAddrValues(7, v);
  EXPECT_EQ(v[cpaAddressId], U("7"));
  EXPECT_EQ(v[cpaSiruta], U("1"));
  EXPECT_EQ(v[cpaDistrictType], U("CAR"));
  EXPECT_EQ(v[cpaStreetType], U("STRADELA"));
  EXPECT_EQ(v[cpaApNo], U("12\\500.0\\A4"));
  EXPECT_EQ(v[cpaBlock], U("77\\2024-02-01\\scan/dovada.pdf"));
  EXPECT_EQ(v[cpaFloor], U("C-9\\2023-11-20\\certif.pdf\\30 zile"));
  EXPECT_EQ(v[cpaZipCode], U("2024-03-05\\acte/alte, 2.pdf"));
  EXPECT_EQ(v[cpaEntry], U("232\\60"));
  EXPECT_TRUE(v[cpaDescription].startsWith(U("ISN\\12/2024\\T\\271\\20\\copie CF\\nextras\\\\eroare, deplasare\\\\8,T,")));

  const TAddress a = LucrAddress(v);
  ASSERT_TRUE(a.IsSuplimentarInfo());
  TInfoSuplLucr r;
  r.LoadFromAddress(a, 1000);
  // The four supplements are not part of the row.
  TInfoSuplLucr expect = i;
  expect.InfoSuplRT.Clear(), expect.InfoSuplUI1.Clear(), expect.InfoSuplPV.Clear(), expect.InfoSuplDM.Clear();
  EXPECT_TRUE(r.IsEqualWith(expect)) << r.GetElemDifWith(expect, true).toStdString();
  EXPECT_TRUE(r.HasVecDefined);

  TInfoSuplLucr fromValues = FullInfo();
  fromValues.LoadFromAddrValues(v, 1000);
  EXPECT_TRUE(fromValues.IsEqualWith(expect));
}

// Dates as whole days, no date as day 0, a bad scale as the default, and
// texts holding backslashes, slashes, commas, quotes and line breaks.
TEST_F(LucrForms, AddressRowEdgeValues) {
  TInfoSuplLucr i;
  i.VecNord = U("N");
  i.DataLucr = kDay1 + 0.75;
  i.NrLucr = U("12\\2024, \"A\"");
  i.NrCerSolInfo = U("nr\\7");
  i.DataCerSolInfo = kDay2;
  i.FileDovAchit = U("C:\\scan\\dovada.pdf");
  i.NrContrServ = U("C\\9");
  i.TermenZile = U("30\\zile");
  i.FileCertifFisc = U("dir/certif, 1.pdf");
  i.NrTotPagDoc = U("1\\2");
  i.FormatPag = U("A4\\x");
  i.CodServRGI = U("2\\3");
  i.SumaServRGI = U("6,0");
  i.ObiectCerInfo = U("linia\\1\nlinia 2\\n");
  i.MotivRepozImob = U("m\\\\n\r\nx");
  i.ObiectAct.ObiectActTypes[oatAI] = true;
  i.ObiectAct.AlteObiectAct = U("a\\b\nc");
  i.ObsImob.FHasObs = true, i.ObsImob.Obs = U("o\\p"), i.ObsImob.FMotiv = U("q\\");
  i.ObiectCU.ComplCerEA = true, i.ObiectCU.FScopSol = U("s\\\\t\nu");
  TAddrValues v;
  i.SaveToAddrValues(3, v);
  EXPECT_EQ(v[cpaZipCode], U("2024-03-05\\"));
  EXPECT_EQ(v[cpaFloor].split(u'\\').size(), 4);
  TInfoSuplLucr r;
  r.LoadFromAddress(LucrAddress(v), 750);
  EXPECT_EQ(r.DataLucr, kDay1);
  EXPECT_EQ(r.ScaraPAD, 750);  // "0.0" is outside the scale's range
  EXPECT_EQ(r.NrLucr, i.NrLucr);
  EXPECT_EQ(r.NrCerSolInfo, i.NrCerSolInfo);
  EXPECT_EQ(r.DataCerSolInfo, kDay2);
  EXPECT_EQ(r.FileDovAchit, U("C:/scan/dovada.pdf"));
  EXPECT_EQ(r.NrContrServ, i.NrContrServ);
  EXPECT_EQ(r.DataContrServ, 0);
  EXPECT_EQ(r.TermenZile, i.TermenZile);
  EXPECT_EQ(r.FileCertifFisc, i.FileCertifFisc);
  EXPECT_EQ(r.NrTotPagDoc, i.NrTotPagDoc);
  EXPECT_EQ(r.FormatPag, i.FormatPag);
  EXPECT_EQ(r.CodServRGI, i.CodServRGI);
  EXPECT_EQ(r.SumaServRGI, i.SumaServRGI);
  EXPECT_EQ(r.ObiectCerInfo, i.ObiectCerInfo);
  EXPECT_EQ(r.MotivRepozImob, i.MotivRepozImob);
  EXPECT_TRUE(r.ObiectAct.IsEqualWith(i.ObiectAct));
  EXPECT_TRUE(r.ObsImob.IsEqualWith(i.ObsImob));
  EXPECT_TRUE(r.ObiectCU.IsEqualWith(i.ObiectCU));

  // A scale that is not a number reads as the default; an older row whose
  // file name holds a folder keeps the name after the last backslash.
  v[cpaApNo] = U("12\\x\\A4");
  v[cpaBlock] = U("77\\2024-02-01\\C:\\scan\\dovada.pdf");
  r.LoadFromAddress(LucrAddress(v), 200);
  EXPECT_EQ(r.ScaraPAD, 200);
  EXPECT_EQ(r.NrTotPagDoc, U("12"));
  EXPECT_EQ(r.FileDovAchit, U("dovada.pdf"));
}

// LoadFromAddress overwrites only what the row carries.
TEST_F(LucrForms, AddressReadingKeepsTheSupplements) {
  TInfoSuplLucr i;
  i.VecSud = U("S");
  TAddrValues v;
  i.SaveToAddrValues(1, v);
  TInfoSuplLucr r = FullInfo();
  r.LoadFromAddress(LucrAddress(v), 500);
  EXPECT_TRUE(r.InfoSuplPV.IsEqualWith(FullPV()));
  EXPECT_TRUE(r.InfoSuplRT.IsEqualWith(FullRT()));
  EXPECT_EQ(r.VecSud, U("S"));
  EXPECT_TRUE(r.VecNord.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::infotest
