// The exchange XML: the written files against their goldens, reading them
// back into a whole work and writing that again, the parse errors and the
// hostile files the reader refuses, the safe save and the lock.
#include "AncpiTestKit.h"
#include "FiltruNrAct.h"
#include "MyIniFis.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

#include "PlovitTest.h"
#include "SaveFaults.h"

namespace plovit::cadastre {
namespace {

using namespace ancpitest;
using AncpiXml = AncpiFixture;

QString GoldenPath(const char* name) {
  return test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/") + QLatin1String(name);
}

// Writes the golden when PLOVIT_WRITE_GOLDEN is set, else compares.
void ExpectGolden(const QByteArray& bytes, const char* name) {
  const QString path = GoldenPath(name);
  if (qEnvironmentVariableIsSet("PLOVIT_WRITE_GOLDEN")) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return;
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(f.readAll())) << name;
}

void ReadWork(TAncpiXmlFile& f, TAncpiWork& r) {
  EXPECT_TRUE(f.GetAllData(r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile, &r.info, 1000));
}

TParcela* Building(TImobile& im, int number) {
  TImobil* p = im.GetImobil(0);
  for (int j = 0; p && j < p->Parcele.Count(); ++j)
    if (p->Parcele.GetParcela(j) && p->Parcele.GetParcela(j)->FNumar == number) return p->Parcele.GetParcela(j);
  return nullptr;
}

TEST_F(AncpiXml, CpWorkWrittenAsGoldenReadBackAndWrittenAgainByteForByte) {
  TAncpiWork w;
  FillCpWork(w);
  const QString path = Path("lucrare.cpxml");
  TAncpiXmlFile f;
  f.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info);
  ASSERT_TRUE(f.SaveToFile(path));
  const QByteArray bytes = ReadAll(path);
  ExpectGolden(bytes, "ancpi_cp.cpxml");

  // The identifiers the file gives are written back into the model.
  TParcela* c1 = Building(w.imobile, 1);
  TParcela* c2 = Building(w.imobile, 2);
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(c1->ConstrInfo().BuildId, 1);
  EXPECT_EQ(c2->ConstrInfo().BuildId, 2);
  EXPECT_EQ(c2->ConstrInfo().LandId, 1);
  EXPECT_EQ(c2->ConstrInfo().LstIUinfo[0].IUid, 1);
  EXPECT_EQ(c2->ConstrInfo().LstIUinfo[0].BuidingID, 2);
  EXPECT_EQ(w.imobile.GetImobil(0)->FAddress.AddrId, 3);

  TAncpiXmlFile g;
  ASSERT_TRUE(g.LoadFromFile(path));
  EXPECT_TRUE(g.IsCPxml());
  TAncpiWork r;
  ReadWork(g, r);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();

  TAncpiXmlFile again;
  EXPECT_EQ(again.SaveToBytes(), QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\n"));
  again.SetAllData(path, r.aut, &r.persons, &r.deeds, nullptr, nullptr, &r.imobile, &r.info);
  EXPECT_EQ(QString::fromUtf8(again.SaveToBytes()), QString::fromUtf8(bytes));
  // The reading object builds the same document in place of the one it read.
  g.SetAllData(path, r.aut, &r.persons, &r.deeds, nullptr, nullptr, &r.imobile, &r.info);
  EXPECT_EQ(g.SaveToBytes(), bytes);

  // Persons: names, codes, notes with their line breaks, the representative.
  ASSERT_EQ(r.persons.Count(), 3);
  const TPerson a = r.persons.GetPerson(0), wa = w.persons.GetPerson(0);
  EXPECT_EQ(a.LastName(), wa.LastName());
  EXPECT_EQ(a.FirstName(), wa.FirstName());
  EXPECT_EQ(a.CnpCui, wa.CnpCui);
  EXPECT_EQ(a.Obs(), wa.Obs());
  EXPECT_EQ(a.IdSeries, wa.IdSeries);
  EXPECT_EQ(a.Email, wa.Email);
  EXPECT_TRUE(a.Address.IsEqualWith(wa.Address));
  // Not carried: the document's issuer, date and scan file.
  EXPECT_TRUE(a.IdIssued.isEmpty());
  EXPECT_EQ(a.IdDate, 0);
  EXPECT_TRUE(a.ScanFile.isEmpty());
  EXPECT_TRUE(r.persons.GetPerson(1).LegalPerson.IsEqualWith(w.persons.GetPerson(1).LegalPerson));
  EXPECT_TRUE(r.persons.GetPerson(2).LegalPerson.IsEmpty());
  // Deeds: notes and value are not carried by a CP file.
  ASSERT_EQ(r.deeds.Count(), 2);
  EXPECT_EQ(r.deeds.GetDeed(0).Number, w.deeds.GetDeed(0).Number);
  EXPECT_EQ(r.deeds.GetDeed(0).Data, w.deeds.GetDeed(0).Data);
  EXPECT_TRUE(r.deeds.GetDeed(1).Notes.isEmpty());
  EXPECT_EQ(r.deeds.GetDeed(1).CurrencyType, 255);
  // The property: both buildings keep their units, numbered per building.
  ASSERT_EQ(r.imobile.Count(), 1);
  EXPECT_EQ(r.imobile.FOperType, int8_t(otUPDATE_DATA_UI));
  const TImobil* im = r.imobile.GetImobil(0);
  EXPECT_EQ(im->FNrCad, QStringLiteral("123"));
  EXPECT_EQ(im->FNrTopo, QStringLiteral("45/2"));
  EXPECT_TRUE(im->FAddress.IsEqualWith(w.imobile.GetImobil(0)->FAddress));
  ASSERT_TRUE(im->GetParcelaTeren());
  EXPECT_TRUE(SameParcPointArrays(im->GetParcelaTeren()->LstPoint(),
                                  w.imobile.GetImobil(0)->GetParcelaTeren()->LstPoint()));
  TParcela* r1 = Building(r.imobile, 1);
  TParcela* r2 = Building(r.imobile, 2);
  ASSERT_TRUE(r1 && r2);
  ASSERT_EQ(r1->ConstrInfo().GetCountIU(), 2);
  ASSERT_EQ(r2->ConstrInfo().GetCountIU(), 1);
  EXPECT_EQ(r2->ConstrInfo().LstIUinfo[0].NrAp, QStringLiteral("3"));
  EXPECT_TRUE(r1->ConstrInfo().LstIUinfo[1].IsEqualWith(c1->ConstrInfo().LstIUinfo[1]));
  EXPECT_TRUE(r1->Address().IsEqualWith(c1->Address()));
  EXPECT_EQ(r.imobile.CountPoint(), 2);
  EXPECT_EQ(r.imobile.GetInvPoint(0).X, 90.123);
  // The surveyor and the own address.
  EXPECT_EQ(r.aut.GetNumePrenume(false), w.aut.GetNumePrenume(false));
  EXPECT_EQ(r.aut.GetSerNr(), w.aut.GetSerNr());
  EXPECT_EQ(r.aut.CnpCui, w.aut.CnpCui);
  EXPECT_TRUE(r.aut.Adresa.IsEqualWith(w.aut.Adresa));
}

// The supplements are written for their operation types only: the
// technical report for TECH_APPROVAL, the neighbourhood report for
// FIRST_REGISTRATION, the unit supplement (in the golden) for the unit
// operations; each comes back as it was written.
TEST_F(AncpiXml, EverySupplementTravelsForItsOperationType) {
  cadastre::GWorkWithPts = true;  // the study zone's points go by name
  struct Case {
    TOperType op;
    const char* mark;
  } cases[] = {{otTECH_APPROVAL, "<STREETTYPE>FNDC</STREETTYPE>"},
               {otFIRST_REGISTRATION, "<STREETTYPE>PSJ</STREETTYPE>"},
               {otUPDATE_DATA_UI, "<STREETTYPE>PTA</STREETTYPE>"}};
  for (const Case& c : cases) {
    TAncpiWork w;
    FillCpWork(w);
    w.imobile.FOperType = int8_t(c.op);
    const QString path = Path("s.cpxml");
    TAncpiXmlFile f;
    f.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info);
    ASSERT_TRUE(f.SaveToFile(path));
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.contains(c.mark)) << c.mark;
    EXPECT_TRUE(bytes.contains("<STREETTYPE>SPLAIUL</STREETTYPE>"));  // the descriptions
    EXPECT_TRUE(bytes.contains("<STREETTYPE>STRADELA</STREETTYPE>"));  // the work information
    TAncpiXmlFile g;
    ASSERT_TRUE(g.LoadFromFile(path));
    TAncpiWork r;
    ReadWork(g, r);
    EXPECT_EQ(r.info.NrLucr, w.info.NrLucr);
    EXPECT_EQ(r.info.ScaraPAD, w.info.ScaraPAD);
    EXPECT_EQ(r.info.VecNord, w.info.VecNord);
    TAncpiXmlFile again;
    again.SetAllData(path, r.aut, &r.persons, &r.deeds, nullptr, nullptr, &r.imobile, &r.info);
    EXPECT_EQ(QString::fromUtf8(again.SaveToBytes()), QString::fromUtf8(bytes)) << c.mark;
  }
}

TEST_F(AncpiXml, CgPropertyWrittenAsGoldenReadBackAndWrittenAgainByteForByte) {
  TAncpiWork w;
  FillCgWork(w);
  const QString path = Path("imobil.cgxml");
  TAncpiXmlFile f;
  f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, &w.info);
  EXPECT_FALSE(f.IsCPxml());
  ASSERT_TRUE(f.SaveToFile(path));
  const QByteArray bytes = ReadAll(path);
  ExpectGolden(bytes, "ancpi_cg.cgxml");
  EXPECT_EQ(w.regs.GetRegistration(1).DeedId, 2);  // written back
  EXPECT_EQ(Building(w.imobile, 2)->Address().ZipCode, QString::fromUtf16(kZipUnknown));
  EXPECT_EQ(Building(w.imobile, 2)->Address().DestTerenType(), 0);

  TAncpiXmlFile g;
  ASSERT_TRUE(g.LoadFromFile(path));
  TAncpiWork r;
  ReadWork(g, r);
  // The person in two registrations is written twice and read back once,
  // with a reference from each registration.
  ASSERT_EQ(r.persons.Count(), 2);
  ASSERT_EQ(r.regs.Count(), 2);
  EXPECT_EQ(r.regs.GetRegistration(0).CountRefPers(), 2);
  EXPECT_EQ(r.regs.GetRegistration(1).CountRefPers(), 1);
  EXPECT_EQ(r.regs.GetRegistration(1).LstRefParc, (QStringList{QStringLiteral("C1"), QStringLiteral("C1-U2")}));
  EXPECT_EQ(r.regs.GetRegistration(0).LstRefParc, QStringList{QStringLiteral("TEREN")});
  // A per-cent quota travels as a fraction.
  EXPECT_EQ(r.regs.GetRegistration(1).Quota, QStringLiteral("1/2"));
  EXPECT_EQ(r.regs.GetRegistration(1).QuotaType, 0);
  const TParcela* rc1 = Building(r.imobile, 1);
  ASSERT_TRUE(rc1 && rc1->ConstrInfo().GetCountIU() == 2);
  EXPECT_EQ(rc1->ConstrInfo().LstIUinfo[1].TipCota, 0);
  EXPECT_EQ(rc1->ConstrInfo().LstIUinfo[1].CotaPartCom, QStringLiteral("1/4"));
  EXPECT_EQ(r.deeds.GetDeed(1).Notes, w.deeds.GetDeed(1).Notes);
  EXPECT_EQ(r.deeds.GetDeed(1).CurrencyType, 13);
  ASSERT_EQ(r.contested.Count(), 1);
  EXPECT_EQ(r.contested.GetContested(0).Notes, w.contested.GetContested(0).Notes);
  EXPECT_EQ(r.contested.GetContested(0).LstRefParc, (QStringList{QStringLiteral("TEREN"), QStringLiteral("C2")}));
  EXPECT_TRUE(r.persons.GetPerson(1).Defunct);
  const TImobil* im = r.imobile.GetImobil(0);
  ASSERT_TRUE(im);
  EXPECT_EQ(im->FImobilType, kImobCadGen);
  EXPECT_EQ(im->FIdTeren, QStringLiteral("1001"));
  EXPECT_EQ(im->FSectCad, QStringLiteral("12"));
  EXPECT_EQ(im->FImobNeimprej, 0);
  EXPECT_EQ(im->FObservatii, w.imobile.GetImobil(0)->FObservatii);

  // Written again from what was read: the same file, no person doubled.
  TAncpiXmlFile again;
  again.SetAllData(path, r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile, &r.info);
  const QByteArray second = again.SaveToBytes();
  EXPECT_EQ(QString::fromUtf8(second), QString::fromUtf8(bytes));
}

TEST_F(AncpiXml, ACgxmlPersonInNoRegistrationIsRefusedByName) {
  struct Case {
    const char* name;
    int32_t registId;
    bool withRegs;
    const char* named;  // the first person the file cannot hold
  } cases[] = {{"in none", 0, true, "Ionescu Vlad"},
               {"in one the file lacks", 7, true, "Ionescu Vlad"},
               {"no registrations given", 0, false, "Popescu Ana"}};
  for (const Case& c : cases) {
    TAncpiWork w;
    FillCgWork(w);
    TPerson p = perstest::MakePerson(pkFizica, QStringLiteral("Ionescu"), QStringLiteral("Vlad"),
                                     QString::fromLatin1(perstest::kCnpOk));
    p.RegistId = c.registId;
    w.persons.Add(p);
    TAncpiXmlFile f;
    EXPECT_FALSE(f.SetAllData(Path("p.cgxml"), w.aut, &w.persons, &w.deeds, c.withRegs ? &w.regs : nullptr,
                              &w.contested, &w.imobile, &w.info))
        << c.name;
    EXPECT_TRUE(f.BuildError().contains(QString::fromUtf8(c.named))) << c.name << f.BuildError().toStdString();
    EXPECT_TRUE(f.SaveToBytes().isEmpty()) << c.name;
    EXPECT_FALSE(f.SaveToFile(Path("p.cgxml"))) << c.name;
    EXPECT_FALSE(QFileInfo::exists(Path("p.cgxml"))) << c.name;
  }
  // A CPXML file has no registrations: the same person is written there.
  TAncpiWork w;
  FillCpWork(w);
  TAncpiXmlFile f;
  EXPECT_TRUE(f.SetAllData(Path("p.cpxml"), w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  EXPECT_TRUE(f.BuildError().isEmpty());
}

TEST_F(AncpiXml, ACgxmlRegistrationWithoutADeedOfTheWorkIsRefused) {
  TAncpiWork w;
  FillCgWork(w);
  TRegistration r = w.regs.GetRegistration(1);
  r.RefDeedIndex = 7, r.RefDeedChkSum = 1;  // a deed the work has not
  w.regs.SetRegistration(1, r);
  TAncpiXmlFile f;
  EXPECT_FALSE(f.SetAllData(Path("d.cgxml"), w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile,
                            &w.info));
  EXPECT_TRUE(f.BuildError().contains(QStringLiteral("registration 2 (position 2"))) << f.BuildError().toStdString();
  TAncpiXmlFile none;
  EXPECT_FALSE(none.SetAllData(Path("d.cgxml"), w.aut, &w.persons, nullptr, &w.regs, &w.contested, &w.imobile,
                               &w.info));
  EXPECT_TRUE(none.BuildError().contains(QStringLiteral("registration 1 "))) << none.BuildError().toStdString();
}

// What each rule writes: nothing, an empty element or the value.
TEST_F(AncpiXml, EveryEmissionRuleWritesWhatItSays) {
  const char* absent = "<absent>";
  struct Case {
    const char* name;
    bool cp;
    std::function<void(TAncpiXmlFile&)> add;
    const char* child;
    const char* expected;
  };
  auto land = [](int i, const char* v) {
    return [i, v](TAncpiXmlFile& f) {
      TLandValues lv;
      lv[size_t(i)] = QString::fromUtf8(v);
      f.AddLand(lv);
    };
  };
  auto iu = [](int i, const char* v) {
    return [i, v](TAncpiXmlFile& f) {
      TIUValues uv;
      uv[size_t(i)] = QString::fromUtf8(v);
      f.AddIU(uv);
    };
  };
  const Case cases[] = {
      {"extent in CPXML", true, land(ltXMIN, "1.5"), "XMIN", "1.5"},
      {"extent never in CGXML", false, land(ltXMIN, "1.5"), "XMIN", absent},
      {"not 0: empty written empty", true, land(ltADDRESSID, ""), "ADDRESSID", ""},
      {"not 0: 0 left out", true, land(ltADDRESSID, "0"), "ADDRESSID", absent},
      {"not 0: 00 written", true, land(ltADDRESSID, "00"), "ADDRESSID", "00"},
      {"always: empty written empty", true, land(ltTOPONO, ""), "TOPONO", ""},
      {"non-empty: empty left out", true, land(ltLOTNO, ""), "LOTNO", absent},
      {"E2IDENTIFIER empty in CPXML", true, land(ltE2IDENTIFIER, ""), "E2IDENTIFIER", absent},
      {"E2IDENTIFIER empty in CGXML", false, land(ltE2IDENTIFIER, ""), "E2IDENTIFIER", ""},
      {"CGXML only, never in CPXML", true, land(ltCADSECTOR, "7"), "CADSECTOR", absent},
      {"CGXML only, empty in CGXML", false, land(ltCADSECTOR, ""), "CADSECTOR", ""},
      {"CGXML non-empty, empty", false, land(ltENCLOSED, ""), "ENCLOSED", absent},
      {"CGXML non-empty, a value", false, land(ltENCLOSED, "false"), "ENCLOSED", "false"},
      {"unit area 0", true, iu(iutMEASUREDAREA, "0"), "MEASUREDAREA", absent},
      {"unit area empty", true, iu(iutMEASUREDAREA, ""), "MEASUREDAREA", absent},
      {"unit area", true, iu(iutMEASUREDAREA, "12.5"), "MEASUREDAREA", "12.5"},
      {"CADGENNO of a unit in CPXML", true, iu(iutCADGENNO, "1-C1-U1"), "CADGENNO", absent},
      {"units with a land book in CGXML", false,
       [](TAncpiXmlFile& f) {
         TBuildingValues b;
         b[btIUWITHLANDBOOK] = QStringLiteral("3");
         f.AddBuilding(b);
       },
       "IUWITHLANDBOOK", absent},
      {"deed notes in CPXML", true,
       [](TAncpiXmlFile& f) {
         TDeedValues d;
         d[dtNOTES] = QStringLiteral("x");
         f.AddDeed(d);
       },
       "NOTES", absent},
      {"a point's land 0", true,
       [](TAncpiXmlFile& f) {
         TPointsValues p;
         p[pntIMMOVABLEID] = QStringLiteral("0");
         f.AddPoint(p);
       },
       "IMMOVABLEID", absent},
      {"a text as it stands", true,
       [](TAncpiXmlFile& f) {
         TPersonValues p;
         p[cppNOTES] = QString::fromUtf8("a<b&c\td\r");
         f.AddPerson(p);
       },
       "NOTES", "a<b&c\td\r"},
  };
  for (const Case& c : cases) {
    TAncpiXmlFile f;
    TPersonList persons;
    TDeedList deeds;
    TImobile imobile;
    f.SetAllData(c.cp ? QStringLiteral("r.cpxml") : QStringLiteral("r.cgxml"), cadastre::TPersAut(), &persons, &deeds,
                 nullptr, nullptr, &imobile, nullptr);
    c.add(f);
    const TXmlNode child = f.Root().last_child().child(c.child);
    const QString got = child ? QString::fromUtf8(child.text().get()) : QString::fromLatin1(absent);
    EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.name;
  }
}

TEST_F(AncpiXml, ANewPropertyLosesTheNumbersItsOperationTypeGivesItNot) {
  for (TOperType op : {otUPDATE_DATA_LAND, otFIRST_REGISTRATION}) {
    TAncpiWork w;
    FillCpWork(w);
    TImobil* im = w.imobile.GetImobil(0);
    im->FImobilType = kImobNou;
    w.imobile.FOperType = int8_t(op);
    TAncpiXmlFile f;
    f.SetAllData(QStringLiteral("n.cpxml"), w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, nullptr);
    const TXmlNode land = f.Root().child("Land");
    const bool keeps = op == otFIRST_REGISTRATION;
    EXPECT_EQ(im->FNrIE.isEmpty(), !keeps);
    EXPECT_EQ(im->FNrCad.isEmpty(), !keeps);
    EXPECT_EQ(im->FNrTopo.isEmpty(), !keeps);
    EXPECT_EQ(bool(land.child("E2IDENTIFIER")), keeps);
    EXPECT_EQ(QString::fromUtf8(land.child("PAPERCADNO").text().get()), keeps ? QStringLiteral("123") : QString());
    EXPECT_EQ(QString::fromUtf8(land.child("ISNEW").text().get()), QStringLiteral("true"));
  }
}

TEST_F(AncpiXml, OperationTypeAndLotsBothWays) {
  struct Write {
    int8_t op;
    bool lotsInitial;
    const char* code;
  } writes[] = {{-1, true, ""}, {int8_t(otAMALGAMATION), false, "amalgamation"},
                {int8_t(otAMALGAMATION), true, "AMALGAMATION"}, {int8_t(otDISMEMBER), false, "DISMEMBER"}};
  for (const Write& c : writes) {
    TAncpiWork w;
    w.imobile.FOperType = c.op;
    w.imobile.FLotIniAlip = c.lotsInitial;
    TAncpiXmlFile f;
    f.SetAllData(QStringLiteral("o.cpxml"), w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, nullptr);
    EXPECT_EQ(QString::fromUtf8(f.Root().child("FileDescription").child("OPERATIONTYPE").text().get()),
              QString::fromUtf8(c.code));
  }
  struct Read {
    const char* fileDesc;
    int8_t op;
    bool lotsInitial;
  } reads[] = {{"<FileDescription><OPERATIONTYPE>amalgamation</OPERATIONTYPE></FileDescription>", 2, false},
               {"<FileDescription><OPERATIONTYPE>AMALGAMATION</OPERATIONTYPE></FileDescription>", 2, true},
               {"<FileDescription><OPERATIONTYPE>NO_SUCH</OPERATIONTYPE></FileDescription>", -1, true},
               {"", int8_t(otFIRST_REGISTRATION), true}};
  for (const Read& c : reads) {
    ASSERT_TRUE(WriteAll(Path("o.cpxml"), QByteArray("<?xml version=\"1.0\"?>\n<CPXML>") + c.fileDesc + "</CPXML>\n"));
    TAncpiXmlFile f;
    ASSERT_TRUE(f.LoadFromFile(Path("o.cpxml")));
    TAncpiWork r;
    r.imobile.FOperType = 0;
    r.imobile.FLotIniAlip = false;
    f.GetAllData(r.aut, &r.persons, &r.imobile);
    EXPECT_EQ(r.imobile.FOperType, c.op) << c.fileDesc;
    EXPECT_EQ(r.imobile.FLotIniAlip, c.lotsInitial) << c.fileDesc;
  }
}

// Units are numbered per building: every unit element is kept, a link by
// IUID alone names every unit with that number, nothing is sized by a
// number read from the file, and a bad identifier links nothing.
TEST_F(AncpiXml, UnitsOfTwoBuildingsAndIdentifiersThatLinkNothing) {
  cadastre::IsSystematicMode = true;
  const QByteArray doc =
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n"
      "<Building><BUILDINGID>1</BUILDINGID><LANDID>1</LANDID><BUILDNO>1</BUILDNO><IUNO>9</IUNO></Building>\n"
      "<Building><BUILDINGID>2</BUILDINGID><LANDID>1</LANDID><BUILDNO>2</BUILDNO></Building>\n"
      "<Building><BUILDINGID>x</BUILDINGID><LANDID>1</LANDID><BUILDNO>3</BUILDNO></Building>\n"
      "<Land><LANDID>1</LANDID></Land>\n<Land><LANDID>bad</LANDID></Land>\n"
      "<IU><IUID>1</IUID><BUILDINGID>2</BUILDINGID><IDENTIFIER>1</IDENTIFIER><APNO>b</APNO></IU>\n"
      "<IU><IUID>1</IUID><BUILDINGID>1</BUILDINGID><IDENTIFIER>1</IDENTIFIER><APNO>a</APNO></IU>\n"
      "<IU><IUID>2000000000</IUID><BUILDINGID>2</BUILDINGID><IDENTIFIER>2000000000</IDENTIFIER><APNO>c</APNO></IU>\n"
      "<Parcel><PARCELID>1</PARCELID><LANDID>abc</LANDID><NUMBER>1</NUMBER></Parcel>\n"
      "<Points><POINTID>1</POINTID><IMMOVABLEID>zz</IMMOVABLEID><NO>1</NO><X>1</X><Y>2</Y></Points>\n"
      "<Points><POINTID>2</POINTID><BUILDINGID>-</BUILDINGID><NO>2</NO><X>1</X><Y>2</Y></Points>\n"
      "<Deed><DEEDID>1</DEEDID><DEEDNUMBER>1234</DEEDNUMBER><DEEDTYPE>ACT_NOTARIAL</DEEDTYPE>"
      "<AUTHORITY>BNP Ionescu</AUTHORITY><FILEID>1</FILEID></Deed>\n"
      "<Registration><REGISTRATIONID>1</REGISTRATIONID><DEEDID>1</DEEDID><POSITION>1</POSITION></Registration>\n"
      "<RegistrationXEntity><REGISTRATIONXENTITYID>1</REGISTRATIONXENTITYID><REGISTRATIONID>1</REGISTRATIONID>"
      "<IUID>1</IUID></RegistrationXEntity>\n"
      "<RegistrationXEntity><REGISTRATIONXENTITYID>2</REGISTRATIONXENTITYID><REGISTRATIONID>7</REGISTRATIONID>"
      "<LANDID>1</LANDID></RegistrationXEntity>\n"
      "<Contested><CONTESTEDID>1</CONTESTEDID></Contested>\n"
      "<ContestedxEntity><CONTESTEDXENTITYID>1</CONTESTEDXENTITYID><CONTESTEDID>1</CONTESTEDID>"
      "<IUID>1</IUID></ContestedxEntity>\n"
      "</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("u.cgxml"), doc));
  TAncpiXmlFile f;
  ASSERT_TRUE(f.LoadFromFile(Path("u.cgxml")));
  EXPECT_EQ(f.GetIUValuesList().size(), 3u);
  TAncpiWork r;
  EXPECT_TRUE(f.GetAllData(r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile, nullptr, 1000));
  ASSERT_EQ(r.imobile.Count(), 2);
  TParcela* c1 = Building(r.imobile, 1);
  TParcela* c2 = Building(r.imobile, 2);
  ASSERT_TRUE(c1 && c2);
  ASSERT_EQ(c1->ConstrInfo().GetCountIU(), 1);
  EXPECT_EQ(c1->ConstrInfo().LstIUinfo[0].NrAp, QStringLiteral("a"));
  ASSERT_EQ(c2->ConstrInfo().GetCountIU(), 2);
  EXPECT_EQ(c2->ConstrInfo().LstIUinfo[0].NrAp, QStringLiteral("b"));
  EXPECT_EQ(c2->ConstrInfo().LstIUinfo[1].Identifier, 2000000000);
  // The building with a bad identifier gets no units and no points.
  TParcela* c3 = Building(r.imobile, 3);
  ASSERT_TRUE(c3);
  EXPECT_EQ(c3->ConstrInfo().GetCountIU(), 0);
  EXPECT_EQ(c3->CountPoint(), 0);
  // No land takes the parcel or the point whose LANDID is not a number.
  for (int i = 0; i < r.imobile.Count(); ++i) {
    EXPECT_EQ(r.imobile.GetImobil(i)->GetParcelaTeren()->CountPoint(), 0);
    EXPECT_EQ(r.imobile.GetImobil(i)->GetParcelaTeren()->SubParceleList.Count(), 0);
  }
  // The registration's IUID 1 is ambiguous: it names both units 1.
  ASSERT_EQ(r.regs.Count(), 1);
  EXPECT_EQ(r.regs.GetRegistration(0).LstRefParc, (QStringList{QStringLiteral("C2-U1"), QStringLiteral("C1-U1")}));
  ASSERT_EQ(r.contested.Count(), 1);
  EXPECT_EQ(r.contested.GetContested(0).LstRefParc, QStringList{QStringLiteral("C2-U1")});

  // Written again, each unit the registration names is linked once, by an
  // IUID no other unit holds; read back and written again, nothing grows.
  QByteArray previous;
  TAncpiWork* from = &r;
  TAncpiWork trips[3];
  for (TAncpiWork& next : trips) {
    TAncpiXmlFile out;
    ASSERT_TRUE(out.SetAllData(Path("u2.cgxml"), from->aut, &from->persons, &from->deeds, &from->regs,
                               &from->contested, &from->imobile, &from->info))
        << out.BuildError().toStdString();
    const QByteArray bytes = out.SaveToBytes();
    EXPECT_EQ(bytes.count("<RegistrationXEntity>"), 2);
    EXPECT_EQ(bytes.count("<ContestedxEntity>"), 1);
    if (!previous.isEmpty()) {
      EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(previous));
    }
    previous = bytes;
    ASSERT_TRUE(WriteAll(Path("u2.cgxml"), bytes));
    if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
      EXPECT_EQ(AncpiFileFaults(false, Path("u2.cgxml")), QString());
    }
    TAncpiXmlFile in;
    ASSERT_TRUE(in.LoadFromFile(Path("u2.cgxml")));
    ASSERT_TRUE(in.GetAllData(next.aut, &next.persons, &next.deeds, &next.regs, &next.contested, &next.imobile,
                              &next.info, 1000));
    ASSERT_EQ(next.regs.Count(), 1);
    EXPECT_EQ(next.regs.GetRegistration(0).LstRefParc,
              (QStringList{QStringLiteral("C2-U1"), QStringLiteral("C1-U1")}));
    EXPECT_EQ(next.contested.GetContested(0).LstRefParc, QStringList{QStringLiteral("C2-U1")});
    from = &next;
  }
}

// The children of an element, as "NAME=text" lines.
QStringList ChildrenOf(const TXmlNode& e) {
  QStringList out;
  for (TXmlNode c = e.first_child(); c; c = c.next_sibling())
    out << QString::fromUtf8(c.name()) + u'=' + QString::fromUtf8(c.text().get());
  return out;
}
QStringList Children(const TXmlNode& root, const char* element) { return ChildrenOf(root.child(element)); }

TEST_F(AncpiXml, AnAddressOfALocalityTheRegisterLacksIsKeptWholeAndNoReferenceDangles) {
  // SIRUTA 999991 is in no register the program has loaded.
  const QByteArray doc =
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n"
      "<Address><ADDRESSID>1</ADDRESSID><SIRSUP>201</SIRSUP><SIRUTA>999991</SIRUTA><INTRAVILAN>true</INTRAVILAN>"
      "<DISTRICTTYPE /><DISTRICTNAME /><STREETTYPE>STR</STREETTYPE><STREETNAME>Lunii</STREETNAME>"
      "<POSTALNUMBER>5</POSTALNUMBER><BLOCK>B2</BLOCK><ENTRY /><FLOOR /><APNO>7</APNO><ZIPCODE>407281</ZIPCODE>"
      "<DESCRIPTION /><SECTION /></Address>\n"
      "<Address><ADDRESSID>2</ADDRESSID><SIRSUP>999992</SIRSUP><SIRUTA>999992</SIRUTA><INTRAVILAN>false</INTRAVILAN>"
      "<DISTRICTTYPE /><DISTRICTNAME /><STREETTYPE /><STREETNAME /><POSTALNUMBER /><BLOCK /><ENTRY /><FLOOR />"
      "<APNO /><ZIPCODE /><DESCRIPTION /><SECTION /></Address>\n"
      "<Person><PERSONID>1</PERSONID><ADDRESSID>1</ADDRESSID><FIRSTNAME>Ana</FIRSTNAME><ISPHYSICAL>true</ISPHYSICAL>"
      "<LASTNAME>Pop</LASTNAME><REGISTRATIONID>1</REGISTRATIONID></Person>\n"
      "<Person><PERSONID>2</PERSONID><ADDRESSID>2</ADDRESSID><FIRSTNAME>Dan</FIRSTNAME><ISPHYSICAL>true</ISPHYSICAL>"
      "<LASTNAME>Pop</LASTNAME><REGISTRATIONID>1</REGISTRATIONID></Person>\n"
      "<Deed><DEEDID>1</DEEDID><DEEDNUMBER>1234</DEEDNUMBER><DEEDTYPE>ACT_NOTARIAL</DEEDTYPE>"
      "<AUTHORITY>BNP Ionescu</AUTHORITY><FILEID>1</FILEID></Deed>\n"
      "<Registration><REGISTRATIONID>1</REGISTRATIONID><DEEDID>1</DEEDID><POSITION>1</POSITION></Registration>\n"
      "</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("a.cgxml"), doc));
  TAncpiXmlFile f;
  ASSERT_TRUE(f.LoadFromFile(Path("a.cgxml")));
  TAncpiWork r;
  ASSERT_TRUE(f.GetAllData(r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile, &r.info, 1000));
  ASSERT_EQ(r.persons.Count(), 2);
  const TAddress a = r.persons.GetPerson(0).Address;
  EXPECT_EQ(a.Siruta(), 999991);
  EXPECT_EQ(a.StreetType, 13);
  EXPECT_EQ(a.StreetName(), QStringLiteral("Lunii"));
  EXPECT_EQ(a.PostalNumber, QStringLiteral("5"));
  EXPECT_EQ(a.Block, QStringLiteral("B2"));
  EXPECT_EQ(a.ApNo, QStringLiteral("7"));
  EXPECT_EQ(r.persons.GetPerson(1).Address.Siruta(), 999992);
  // Written again: both addresses with every child as read, each person
  // naming its own.
  TAncpiXmlFile out;
  ASSERT_TRUE(out.SetAllData(Path("a.cgxml"), r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile,
                             &r.info))
      << out.BuildError().toStdString();
  EXPECT_EQ(Children(out.Root(), "Address"), Children(f.Root(), "Address"));
  EXPECT_EQ(ChildrenOf(out.Root().child("Address").next_sibling("Address")),
            ChildrenOf(f.Root().child("Address").next_sibling("Address")));
  EXPECT_EQ(QString::fromUtf8(out.Root().child("Person").child("ADDRESSID").text().get()), QStringLiteral("1"));
  ASSERT_TRUE(out.SaveToFile(Path("a2.cgxml")));
  if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
    EXPECT_EQ(AncpiFileFaults(false, Path("a2.cgxml")), QString());
  }

  // A person whose address the file cannot hold is refused by name; one
  // with no address names none, whatever identifier it carried.
  TPerson lost = r.persons.GetPerson(0);
  lost.Address.Clear();
  lost.Address.SetAddressSiruta(999993);  // no destination: not an address the file can hold
  lost.Address.SetStreet(13, QStringLiteral("Lunii"));
  lost.Address.Block = QStringLiteral("B2");
  lost.Address.AddrId = 1;
  r.persons.SetPerson(0, lost);
  TAncpiXmlFile refused;
  EXPECT_FALSE(refused.SetAllData(Path("a.cgxml"), r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile,
                                  &r.info));
  EXPECT_TRUE(refused.BuildError().contains(QStringLiteral("Pop Ana")) ||
              refused.BuildError().contains(QStringLiteral("Ana Pop")))
      << refused.BuildError().toStdString();
  EXPECT_TRUE(refused.SaveToBytes().isEmpty());
  sink.errors.clear();
  EXPECT_FALSE(refused.SaveToFile(Path("refused.cgxml")));
  EXPECT_FALSE(QFileInfo::exists(Path("refused.cgxml")));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors.first(), refused.BuildError());
  lost.Address.Clear();
  lost.AddrId = 1;
  lost.Address.AddrId = 1;
  r.persons.SetPerson(0, lost);
  TAncpiXmlFile none;
  ASSERT_TRUE(none.SetAllData(Path("a.cgxml"), r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile,
                              &r.info))
      << none.BuildError().toStdString();
  EXPECT_FALSE(none.Root().child("Person").child("ADDRESSID"));
  EXPECT_EQ(QString::fromUtf8(none.Root().child("Person").next_sibling("Person").child("ADDRESSID").text().get()),
            QStringLiteral("1"));
}

TEST_F(AncpiXml, CodesAsTheFormatGivesThem) {
  TAncpiWork w;
  FillCpWork(w);
  TAncpiXmlFile f;
  f.SetAllData(Path("a.cpxml"), w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info);
  const QString text = QString::fromUtf8(f.SaveToBytes());
  // The representative's CNP travels in FLOOR; the one without a valid CNP
  // writes no Address element.
  EXPECT_TRUE(text.contains(QStringLiteral("<FLOOR>2950315400123</FLOOR>")));
  EXPECT_EQ(text.count(QStringLiteral("<SIRUTA />\n    <INTRAVILAN>true</INTRAVILAN>\n    <DISTRICTTYPE>MICRO")), 1);

  // An IDCODE under two characters reads empty; in sector mode an empty
  // CGXML code becomes the unknown-code placeholder when the option is on.
  const QByteArray cg =
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n<Person><PERSONID>1</PERSONID><FIRSTNAME>Ana</FIRSTNAME>"
      "<ISPHYSICAL>true</ISPHYSICAL><LASTNAME>Pop</LASTNAME><IDCODE>7</IDCODE></Person>\n</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("p.cgxml"), cg));
  ASSERT_TRUE(WriteAll(Path("p.cpxml"), QByteArray(cg).replace("CGXML", "CPXML")));
  struct Case {
    const char* file;
    bool sector, option;
    QString code;
  } cases[] = {{"p.cpxml", false, true, QString()},
               {"p.cgxml", false, true, QString()},
               {"p.cgxml", true, false, QString()},
               {"p.cgxml", true, true, QString::fromUtf16(kCnpUnknown)}};
  for (const Case& c : cases) {
    cadastre::IsSystematicMode = c.sector;
    cadastre::GCnpCuiNecCGxml = c.option;
    TAncpiXmlFile g;
    ASSERT_TRUE(g.LoadFromFile(Path(c.file)));
    TPersonList persons;
    ASSERT_TRUE(g.GetPersonListData(&persons));
    EXPECT_EQ(persons.GetPerson(0).CnpCui, c.code) << c.file << c.sector << c.option;
  }
}

// The deed numbers of an import go through the tables the user keeps in the
// documentation settings file (the filter editor writes them there): a row
// of the user's own turns "XTP" into the property title's abbreviation; with
// no such file the built-in tables know no "XTP".
TEST_F(AncpiXml, ImportedDeedNumbersFollowTheUsersTables) {
  const QByteArray cg =
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n<Deed><DEEDID>1</DEEDID><DEEDNUMBER>XTP 5</DEEDNUMBER>"
      "<DEEDDATE>2020-03-05T00:00:00+02:00</DEEDDATE><AUTHORITY>Primaria</AUTHORITY></Deed>\n</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("d.cgxml"), cg));
  const QString vud = Path("VUD.ini");
  {
    TIniFis ini(vud, false);
    const QString sect = QString::fromUtf16(kSectGridFilterNrAct);
    ini.WriteInteger(sect, U("Count"), 1);
    ini.WriteInteger(sect, U("Count3"), 1);
    ini.WriteStringGhili(sect, U("Row1"), U("3\u2022 XTP \u2022 T.P. "));
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString saved = cadastre::VudIniFileName;
  cadastre::GFiltruNrActCGxml = true;
  struct Case {
    QString file;
    int16_t type;
    const char* number;
  } cases[] = {{vud, 469, "5"}, {Path("none.ini"), -1, "XTP 5"}};
  for (const Case& c : cases) {
    cadastre::VudIniFileName = c.file;
    TAncpiXmlFile f;
    ASSERT_TRUE(f.LoadFromFile(Path("d.cgxml")));
    TLstDeed deeds;
    ASSERT_TRUE(f.GetDeedList(U("Floreşti"), U("Cluj"), deeds));
    ASSERT_EQ(deeds.size(), 1u);
    EXPECT_EQ(deeds[0].FDeedType, c.type) << c.file.toStdString();
    EXPECT_EQ(deeds[0].Number, U(c.number)) << c.file.toStdString();
  }
  cadastre::VudIniFileName = saved;
}

TEST_F(AncpiXml, ParseErrorsGiveMessageOneOrFourWithTheHintAndThePythonLine) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CPXML>\n<Person>\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    int msg;
    const char* hint;  // a fragment of the hint; "" for the blank hint
    bool pythonLine;
  } cases[] = {
      {"empty", "", 1, nullptr, false},
      {"mark only", "\xEF\xBB\xBF", 1, nullptr, false},
      {"bare <", head + "<NOTES>a < b</NOTES>\n</Person>\n</CPXML>\n", 4, "&lt;", true},
      {"bare &", head + "<NOTES>Pop & Fiii</NOTES>\n</Person>\n</CPXML>\n", 4, "&amp;", true},
      {"wrong end tag", head + "<NOTES>a</NOTE>\n</Person>\n</CPXML>\n", 4, "", false},
      {"UTF-16 mark only", "\xFF\xFE", 1, nullptr, false},
      {"UTF-16 mark only, big-endian", "\xFE\xFF", 1, nullptr, false},
      // Nothing that is not UTF-8 XML is read and replaced.
      {"Windows-1250", head + "<NOTES>x</NOTES>\n<LASTNAME>Lung\xE3</LASTNAME>\n</Person>\n</CPXML>\n", 4, "", true},
      {"overlong form", head + "<NOTES>\xC0\xAF</NOTES>\n</Person>\n</CPXML>\n", 4, "", true},
      {"a surrogate", head + "<NOTES>\xED\xA0\x80</NOTES>\n</Person>\n</CPXML>\n", 4, "", true},
      {"cut sequence", head + "<NOTES>Lung\xC4</NOTES>\n</Person>\n</CPXML>\n", 4, "", true},
      {"control character", head + "<NOTES>a\x01b</NOTES>\n</Person>\n</CPXML>\n", 4, "", true},
      {"reference to a control character", head + "<NOTES>a&#1;b</NOTES>\n</Person>\n</CPXML>\n", 4, "&amp;", true},
      {"reference to U+FFFE", head + "<NOTES>a&#xFFFE;b</NOTES>\n</Person>\n</CPXML>\n", 4, "&amp;", true},
      {"UTF-16 text", QByteArray("\xFF\xFE<\0C\0P\0X\0M\0L\0/\0>\0", 18), 4, "not UTF-8", false},
  };
  for (const Case& c : cases) {
    const QString path = Path(QStringLiteral("bad.cpxml"));
    ASSERT_TRUE(WriteAll(path, c.bytes));
    sink.errors.clear();
    TAncpiXmlFile f;
    const TReadResult r = f.LoadFromFile(path);
    EXPECT_FALSE(r) << c.name;
    EXPECT_EQ(r.msgNo, c.msg) << c.name;
    EXPECT_TRUE(sink.errors.isEmpty()) << c.name << ": the reader shows nothing";
    ShowRead(r);  // the caller does
    ASSERT_EQ(sink.errors.size(), 1) << c.name;
    const QString shown = sink.errors.first();
    EXPECT_EQ(shown, r.reason);
    EXPECT_TRUE(f.Root().empty());
    if (c.msg == 1) {
      EXPECT_EQ(shown, GetMsgVUD(1, QStringLiteral("bad.cpxml"))) << c.name;
      continue;
    }
    EXPECT_TRUE(shown.startsWith(GetMsgVUD(4, QStringLiteral("bad.cpxml")).left(40))) << c.name;
    if (*c.hint) EXPECT_TRUE(shown.contains(QLatin1String(c.hint))) << c.name << shown.toStdString();
    else EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n\r\n "))) << c.name << shown.toStdString();
    if (c.pythonLine) {
      const test::ProcResult py = test::Run(
          QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sys,xml.etree.ElementTree as E\ntry:\n E.parse(sys.argv[1])\nexcept E.ParseError as e:\n "
                          "print(e.position[0])"),
           path});
      ASSERT_TRUE(py.finished);
      EXPECT_TRUE(shown.contains(QStringLiteral("Line: ") + QString::fromUtf8(py.out.trimmed()) + QStringLiteral("\r\n")))
          << c.name << " python: " << py.out.toStdString() << shown.toStdString();
    }
  }
  // A UTF-8 file with its mark and references of every form is read.
  ASSERT_TRUE(WriteAll(Path("ok.cpxml"), "\xEF\xBB\xBF" + head +
                                             "<NOTES>a &amp; b &lt; c &#65;&#x42; &quot;</NOTES>\n</Person>\n</CPXML>\n"));
  {
    TAncpiXmlFile ok;
    ASSERT_TRUE(ok.LoadFromFile(Path("ok.cpxml")));
    EXPECT_EQ(QString::fromUtf8(ok.Root().child("Person").child("NOTES").text().get()), QStringLiteral("a & b < c AB \""));
  }
  // A missing file or an empty name: false, no message.
  sink.errors.clear();
  TAncpiXmlFile f;
  for (const QString& none : {Path("none.cpxml"), QString()}) {
    const TReadResult r = f.LoadFromFile(none);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.msgNo, kAncpiReadNoFile);
    ShowRead(r);
  }
  EXPECT_TRUE(sink.errors.isEmpty());
  // A file that cannot be opened: the access text.
  if (geteuid() != 0) {
    ASSERT_TRUE(WriteAll(Path("closed.cpxml"), head));
    ASSERT_TRUE(QFile::setPermissions(Path("closed.cpxml"), QFileDevice::WriteOwner));
    const TReadResult r = f.LoadFromFile(Path("closed.cpxml"));
    EXPECT_EQ(r.msgNo, kAncpiReadAccessError);
    EXPECT_EQ(r.reason, FillDots(TxtAccessError, {Path("closed.cpxml")}));
  }
}

TEST_F(AncpiXml, HostileFilesAreRefusedBeforeAnythingIsTaken) {
  const QString watched = Path("secret.txt");
  ASSERT_TRUE(WriteAll(watched, "secret"));
  const int ino = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(ino, 0);
  ASSERT_GE(inotify_add_watch(ino, watched.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS), 0);

  QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE CPXML [\n<!ENTITY a \"aaaaaaaaaa\">\n";
  for (int i = 1; i < 10; ++i)
    bomb += QStringLiteral("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">\n")
                .arg(QChar(u'a' + i))
                .arg(QChar(u'a' + i - 1))
                .toLatin1();
  bomb += "]>\n<CPXML><Person><NOTES>&j;</NOTES></Person></CPXML>\n";
  QByteArray nested = "<?xml version=\"1.0\"?>\n";
  for (int i = 0; i < 100000; ++i) nested += "<a>";
  for (int i = 0; i < 100000; ++i) nested += "</a>";
  QByteArray big = "<?xml version=\"1.0\"?>\n<CPXML>" + QByteArray(4000, ' ') + "</CPXML>\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
    int64_t limit = kAncpiXmlMaxFileSizeDefault;
  } cases[] = {
      {"external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE CPXML [<!ENTITY x SYSTEM \"file://" + watched.toUtf8() +
           "\">]>\n<CPXML><Person><NOTES>&x;</NOTES></Person></CPXML>\n",
       "document type"},
      {"entity bomb", bomb, "document type"},
      {"deep nesting", nested, "nested deeper"},
      {"too large", big, "more than", 2000},
  };
  for (const Case& c : cases) {
    AncpiXmlMaxFileSize = c.limit;
    ASSERT_TRUE(WriteAll(Path("h.cpxml"), c.bytes));
    sink.errors.clear();
    TAncpiXmlFile f;
    const TReadResult r = f.LoadFromFile(Path("h.cpxml"));
    EXPECT_FALSE(r) << c.name;
    EXPECT_EQ(r.msgNo, 4) << c.name;
    EXPECT_TRUE(sink.errors.isEmpty()) << c.name;
    ShowRead(r);
    ASSERT_EQ(sink.errors.size(), 1) << c.name;
    EXPECT_TRUE(sink.errors.first().contains(QLatin1String(c.reason))) << c.name << sink.errors.first().toStdString();
    EXPECT_TRUE(f.Root().empty());
    TPersonList persons;
    EXPECT_FALSE(f.GetPersonListData(&persons));
  }
  char buf[4096];
  EXPECT_LT(read(ino, buf, sizeof buf), 0) << "the watched file was opened";
  close(ino);
  // Nesting up to the bound is read.
  QByteArray deep = "<?xml version=\"1.0\"?>\n<CPXML>";
  for (int i = 1; i < kAncpiXmlMaxDepth; ++i) deep += "<a>";
  for (int i = 1; i < kAncpiXmlMaxDepth; ++i) deep += "</a>";
  deep += "</CPXML>";
  ASSERT_TRUE(WriteAll(Path("deep.cpxml"), deep));
  TAncpiXmlFile f;
  EXPECT_TRUE(f.LoadFromFile(Path("deep.cpxml")));
  // The bound costs no memory of its own: a small file is read under a bound
  // far above the memory of any machine.
  AncpiXmlMaxFileSize = int64_t(1) << 50;
  sink.errors.clear();
  TAncpiXmlFile small;
  EXPECT_TRUE(small.LoadFromFile(Path("deep.cpxml")));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  // The check of the references is linear in the file's size: a file of 16 MB
  // that is nearly all references is read (a scan that copied the text before
  // each "&" took hours on it).
  AncpiXmlMaxFileSize = kAncpiXmlMaxFileSizeDefault;
  const int refs = (16 << 20) / 5;
  QByteArray amps;
  amps.reserve(qsizetype(refs) * 5);
  for (int i = 0; i < refs; ++i) amps += "&amp;";
  ASSERT_TRUE(WriteAll(Path("amps.cpxml"), "<?xml version=\"1.0\"?>\n<CPXML><Person><NOTES>" + amps +
                                               "</NOTES></Person></CPXML>\n"));
  TAncpiXmlFile many;
  ASSERT_TRUE(many.LoadFromFile(Path("amps.cpxml")));
  EXPECT_EQ(QByteArray(many.Root().child("Person").child("NOTES").text().get()), QByteArray(refs, '&'));
}

TEST_F(AncpiXml, SaveKeepsTheOldFileOnFailureAndTheLockHoldsOtherProcessesOut) {
  TAncpiWork w;
  FillCpWork(w);
  TAncpiXmlFile f;
  f.SetAllData(Path("lucrare.cpxml"), w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info);
  test::TWriterUnderTest writer{QStringLiteral("lucrare.cpxml"), QByteArray("<old/>\n"),
                                [&](const QString& path, QString* why) {
                                  TFileHandle lock;
                                  return f.SaveToFile(path, false, lock, why);
                                }};
  test::ExpectReadOnlyFileKept(writer);
  test::ExpectMountFaultsHandled(writer);

  PLOVIT_REQUIRE_TOOL("flock");
  const QString path = Path("locked.cpxml");
  TFileHandle lock;
  ASSERT_TRUE(f.SaveToFile(path, true, lock));
  EXPECT_NE(lock.Handle, -1);
  const test::ProcResult held = test::Run(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")});
  ASSERT_TRUE(held.finished);
  EXPECT_NE(held.exitCode, 0) << "another process took the lock";
  ReleaseFileLock(lock);
  const test::ProcResult free = test::Run(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")});
  EXPECT_EQ(free.exitCode, 0);
}


// A sector file repeats a deed with its authority in other letters; the
// reading merges the two, and every registration of either keeps a deed
// reference that resolves, to the deed that stayed.
TEST_F(AncpiXml, RegistrationsOfADeedMergedAsADoubleKeepTheirDeed) {
  cadastre::IsSystematicMode = true;
  auto deed = [](int id, const char* number, const char* authority) {
    return QByteArray("<Deed><DEEDID>") + QByteArray::number(id) + "</DEEDID><DEEDNUMBER>" + number +
           "</DEEDNUMBER><DEEDDATE>2020-03-05T00:00:00+02:00</DEEDDATE><DEEDTYPE>ACT_NOTARIAL</DEEDTYPE>"
           "<AUTHORITY>" + authority + "</AUTHORITY><FILEID>1</FILEID></Deed>\n";
  };
  auto registration = [](int id, int deedId) {
    return QByteArray("<Registration><REGISTRATIONID>") + QByteArray::number(id) + "</REGISTRATIONID><DEEDID>" +
           QByteArray::number(deedId) + "</DEEDID><POSITION>" + QByteArray::number(id) + "</POSITION></Registration>\n";
  };
  const QByteArray doc = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n" + deed(1, "88", "Notar Pop Ana") +
                         deed(2, "1234", "BNP Ionescu") + deed(3, "1234", "BNP IONESCU") + registration(1, 2) +
                         registration(2, 3) + registration(3, 1) + "</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("m.cgxml"), doc));
  TAncpiXmlFile f;
  ASSERT_TRUE(f.LoadFromFile(Path("m.cgxml")));
  TAncpiWork r;
  EXPECT_TRUE(f.GetAllData(&r.persons, &r.deeds, &r.regs, &r.contested));
  ASSERT_EQ(r.deeds.Count(), 2);
  ASSERT_EQ(r.regs.Count(), 3);
  const int kept = r.deeds.FindDeedNr(QStringLiteral("1234"));
  ASSERT_GE(kept, 0);
  const int other = r.deeds.FindDeedNr(QStringLiteral("88"));
  for (int i = 0; i < 3; ++i) {
    const TRegistration g = r.regs.GetRegistration(i);
    EXPECT_EQ(r.deeds.FindDeedReg(g.RefDeedIndex, g.RefDeedChkSum), g.Position == 3 ? other : kept)
        << "registration " << g.Position << " points at " << g.RefDeedIndex;
  }
}


// With the names kept as typed, the same person written in two letter cases
// for two registrations is merged into one that both registrations resolve.
TEST_F(AncpiXml, RegistrationsOfAPersonMergedAsADoubleKeepTheirPerson) {
  cadastre::IsSystematicMode = true;
  const TTextFormatType nameCase = GNumePersTFT;
  GNumePersTFT = tftNone;
  auto person = [](int id, const char* lastName, int registrationId) {
    return QByteArray("<Person><PERSONID>") + QByteArray::number(id) + "</PERSONID><FIRSTNAME>Ion</FIRSTNAME>"
           "<ISPHYSICAL>true</ISPHYSICAL><LASTNAME>" + lastName + "</LASTNAME><IDENTIFIED>true</IDENTIFIED>"
           "<IDCODE>" + perstest::kCnpOk + "</IDCODE><REGISTRATIONID>" + QByteArray::number(registrationId) +
           "</REGISTRATIONID></Person>\n";
  };
  const QByteArray doc = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CGXML>\n" + person(1, "Vasile", 1) +
                         person(2, "Popescu", 2) + person(3, "POPESCU", 3) +
                         "<Registration><REGISTRATIONID>1</REGISTRATIONID></Registration>\n"
                         "<Registration><REGISTRATIONID>2</REGISTRATIONID></Registration>\n"
                         "<Registration><REGISTRATIONID>3</REGISTRATIONID></Registration>\n</CGXML>\n";
  ASSERT_TRUE(WriteAll(Path("p.cgxml"), doc));
  TAncpiXmlFile f;
  ASSERT_TRUE(f.LoadFromFile(Path("p.cgxml")));
  TAncpiWork r;
  f.GetAllData(&r.persons, &r.deeds, &r.regs, &r.contested);
  GNumePersTFT = nameCase;
  ASSERT_EQ(r.persons.Count(), 2);
  ASSERT_EQ(r.regs.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TRegistration g = r.regs.GetRegistration(i);
    ASSERT_EQ(g.CountRefPers(), 1) << "registration " << i + 1;
    const int at = r.persons.FindPersonReg(g.LstRefPersIndex[0], g.LstRefPersChkSum[0]);
    ASSERT_GE(at, 0) << "registration " << i + 1 << " points at " << g.LstRefPersIndex[0];
    const QString expected = i == 0 ? QStringLiteral("VASILE") : QStringLiteral("POPESCU");
    EXPECT_EQ(r.persons.GetPerson(at).LastName().toUpper(), expected) << "registration " << i + 1;
  }
}

}  // namespace
}  // namespace plovit::cadastre
