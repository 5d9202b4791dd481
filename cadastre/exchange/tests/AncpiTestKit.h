// Shared pieces of the exchange-XML tests: a CP work and a sector property
// with every kind of record the two roots carry, and file helpers.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "AncpiXml.h"
#include "Contested.h"
#include "DeedList.h"
#include "ImobilTestKit.h"
#include "InfoSuplTestKit.h"
#include "Imobile.h"
#include "ModelTestKit.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

namespace plovit::cadastre::ancpitest {

using perstest::U;

// Records the messages the reader and writer show.
class TAncpiSink : public TMsgSink {
 public:
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void Sleep(int) override {}
};

class AncpiFixture : public imobtest::ImobilFixture {
 protected:
  void SetUp() override {
    imobtest::ImobilFixture::SetUp();
    SetMsgSink(&sink);
    cadastre::GWorkTipActSpec = true;
    AncpiXmlMaxFileSize = kAncpiXmlMaxFileSizeDefault;
    ASSERT_TRUE(tmp.isValid());
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    AncpiXmlMaxFileSize = kAncpiXmlMaxFileSizeDefault;
    imobtest::ImobilFixture::TearDown();
  }
  QString Path(const QString& name) const { return tmp.filePath(name); }

 public:
  QString PathOf(const QString& name) const { return Path(name); }

 protected:

 public:
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  }
  TAncpiSink sink;
  QTemporaryDir tmp;
};

// What a caller does with a load's result: shows its text, when it has
// one, through the message sink, as the user saw it when the reader showed it.
inline void ShowRead(const TReadResult& r) {
  if (!r && !r.reason.isEmpty()) MsgSink().ShowErrMsg(r.reason, true, false, true);
}

// What our schema (xmllint) and the checker of what a schema cannot say
// (dangling or missing targets, the declaration) find wrong with a written
// exchange file; empty when it is sound.
inline QString AncpiFileFaults(bool cp, const QString& path) {
  const QString dir = test::SourceDir() + QStringLiteral("/cadastre/model/tests/");
  const test::ProcResult lint =
      test::Run(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"),
                 dir + (cp ? QStringLiteral("data/cpxml.xsd") : QStringLiteral("data/cgxml.xsd")), path});
  const test::ProcResult chk = test::Run(
      QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/cadastre/exchange/tests/ancpi_check.py"), path});
  QString faults;
  if (lint.exitCode != 0) faults += QString::fromUtf8(lint.err);
  if (chk.exitCode != 0) faults += QString::fromUtf8(chk.out + chk.err);
  return faults;
}

// One whole work as the editors hold it.
struct TAncpiWork {
  cadastre::TPersAut aut;
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
  TImobile imobile;
  TInfoSuplLucr info;
};

inline TAddress AncpiAddress(int32_t siruta, const QString& street, const QString& nr) {
  TAddress a;
  a.SetAddressSiruta(siruta);
  a.SetStreet(13, street);
  a.SetPostalNumber(nr);
  a.ZipCode = QStringLiteral("407281");
  return a;
}

inline TParcela* AncpiSquare(bool land, int number, double x0, double y0, double side, const QString& prefix) {
  auto* p = new TParcela;
  p->SetIsTeren(land);
  if (!land) p->FNumar = number;
  p->AddPoint(modeltest::Pt(prefix + u'1', x0, y0));
  p->AddPoint(modeltest::Pt(prefix + u'2', x0, y0 + side));
  p->AddPoint(modeltest::Pt(prefix + u'3', x0 + side, y0 + side));
  p->AddPoint(modeltest::Pt(prefix + u'4', x0 + side, y0 + 0.125));
  p->SetMinMaxForAllPoints();
  p->SetCentroid(false);
  return p;
}

inline TIUinfo AncpiUnit(int32_t identifier, const QString& ap, double area) {
  TIUinfo u;
  u.Identifier = identifier;
  u.NrAp = ap;
  u.Et = QStringLiteral("1");
  u.Sc = QStringLiteral("A");
  u.Sutila = area;
  u.Sconstr = area + 10;
  u.TipCota = 0;
  u.CotaPartCom = QStringLiteral("1/3");
  u.CotaTerenIndiv = QStringLiteral("1/3");
  u.Mentiuni = U("apartament cu 2 camere");
  u.NrCamere = 2;
  return u;
}

inline void AncpiBuilding(TParcela* p, const QList<TIUinfo>& units) {
  TConstrInfo& c = p->EditConstrInfo();
  c.CodGrupDest = QStringLiteral("CL");
  c.SetMentiuni(U("locuinţă P+1"));
  c.HasNrNiv = true;
  c.NrNiv = 2;
  c.HasAreActe = true;
  c.AreActe = true;
  c.Sacte = 80;
  c.Sdesf = 150.5;
  c.LstIUinfo = units;
  if (!units.isEmpty()) c.LstPartiComInfo.append(TPartiComInfo{QStringLiteral("Acoperiş")});
}

inline cadastre::TPersAut AncpiSurveyor() {
  cadastre::TPersAut a;
  a.Nume = QStringLiteral("Pop");
  a.Prenume = QStringLiteral("Ion");
  a.CnpCui = QString::fromLatin1(perstest::kCnpOk);
  a.SerAut = QStringLiteral("RO-CJ-F");
  a.NrAut = QStringLiteral("0123");
  a.CatClsIdx = 1;
  a.CatCls = QStringLiteral("B");
  a.Adresa = AncpiAddress(201, QStringLiteral("Sălaj"), QStringLiteral("9"));
  return a;
}

// A CP work: a person with a representative and one without a valid CNP,
// a natural person, two deeds, one old property with two buildings whose
// units share numbers, a coordinate inventory and the surveyor.
inline void FillCpWork(TAncpiWork& w) {
  w.aut = AncpiSurveyor();
  w.info = infotest::FullInfo();
  TPerson a = perstest::MakePerson(pkFizica, QStringLiteral("Popescu"), QStringLiteral("Ana Maria"),
                                   QString::fromLatin1(perstest::kCnpOk));
  a.Address = AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("5"));
  a.SetObs(U("nota 1\r\nnota 2\tcu tab"));
  a.ActIdentType = 1, a.IdSeries = QStringLiteral("CJ"), a.IdNumber = QStringLiteral("123456");
  a.IdIssued = QStringLiteral("SPCLEP"), a.IdDate = 43000;  // not carried by the format
  a.ScanFile = QStringLiteral("ci.pdf");                    // not carried either
  a.Phone = QStringLiteral("0740000000"), a.Email = QStringLiteral("ana@example.ro");
  w.persons.Add(a);
  TPerson firm = perstest::MakePerson(pkJuridica, U("SC Lunca & Fiii SRL"), QString(),
                                      QString::fromLatin1(perstest::kCuiOk));
  firm.Address = a.Address;  // the same address: one Address element
  firm.LegalPerson = perstest::MakeRepresentative();
  w.persons.Add(firm);
  TPerson other = perstest::MakePerson(pkJuridica, QStringLiteral("Primaria Floresti"), QString(),
                                       QStringLiteral("4288110"));
  TLegalPerson bad = perstest::MakeRepresentative();
  bad.CNP = QStringLiteral("1234");  // not a valid CNP: no Address element
  other.LegalPerson = bad;
  w.persons.Add(other);

  w.deeds.Add(perstest::MakeDeed(2, QStringLiteral("1234"), 45356, U("BNP Ionescu")), false);
  TDeed d2 = perstest::MakeDeed(5, QStringLiteral("77"), 0, U("Judecătoria Cluj-Napoca"));
  d2.Notes = QStringLiteral("not in a CP file");
  d2.CurrencyType = 13, d2.CurrencyAmount = 100;
  w.deeds.Add(d2, false);

  auto* im = new TImobil;
  im->FImobilType = kImobVechi;
  im->FNrIE = QStringLiteral("50123");
  im->FNrCF = QStringLiteral("50123");
  im->FNrCad = QStringLiteral("123");
  im->FNrTopo = QStringLiteral("45/2");
  im->FHasSlegTeren = true;
  im->FSlegTeren = 500;
  im->FAddress = AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("7"));
  TParcela* land = AncpiSquare(true, 0, 100, 200, 25, QStringLiteral("p"));
  TSubParcela s = modeltest::Sub(QStringLiteral("1"), 500, 1, QStringLiteral("CC"));
  s.SetTitluProp(QStringLiteral("55/1"));
  s.SetNrTarla(QStringLiteral("12"));
  s.SetNrParcela(QStringLiteral("34"));
  s.ValImpozit = 12.5;
  land->SubParceleList.Add(s);
  land->SubParceleList.Add(modeltest::Sub(QString(), 0, 1, QStringLiteral("A")));  // invalid: skipped
  im->Parcele.Add(land);
  TParcela* c1 = AncpiSquare(false, 1, 105, 205, 10, QStringLiteral("c"));
  AncpiBuilding(c1, {AncpiUnit(1, QStringLiteral("1"), 40), AncpiUnit(2, QStringLiteral("2"), 45.5)});
  c1->EditAddress() = im->FAddress;
  im->Parcele.Add(c1);
  TParcela* c2 = AncpiSquare(false, 2, 115, 205, 5, QStringLiteral("d"));
  AncpiBuilding(c2, {AncpiUnit(1, QStringLiteral("3"), 20)});
  im->Parcele.Add(c2);
  im->FSlegConstr = 120;
  w.imobile.Add(im);
  w.imobile.FOperType = int8_t(otUPDATE_DATA_UI);
  TParcPoint s1 = modeltest::Pt(QStringLiteral("S1"), 90.123, 190.5), s2 = modeltest::Pt(QStringLiteral("S2"), 91, 191);
  s1.FIdxTab = 1, s2.FIdxTab = 2;
  w.imobile.AddInvPoint(s1);
  w.imobile.AddInvPoint(s2);
}

// A sector property: two natural persons, one of them in two
// registrations, two deeds, registrations on the land, a building and a
// unit, and a contestation.
inline void FillCgWork(TAncpiWork& w) {
  cadastre::IsSystematicMode = true;
  TPerson a = perstest::MakePerson(pkFizica, QStringLiteral("Popescu"), QStringLiteral("Ana"),
                                   QString::fromLatin1(perstest::kCnpOk));
  a.Address = AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("5"));
  TPerson b = perstest::MakePerson(pkFizica, QStringLiteral("Popescu"), QStringLiteral("Dan"),
                                   QString::fromLatin1(perstest::kCnpOk2));
  b.Address = a.Address;
  b.Defunct = true;
  w.persons.Add(a);
  w.persons.Add(b);
  w.deeds.Add(perstest::MakeDeed(2, QStringLiteral("1234"), 45356, U("BNP Ionescu")), false);
  TDeed d2 = perstest::MakeDeed(5, QStringLiteral("77"), 44000, U("Judecătoria Cluj-Napoca"));
  d2.Notes = QStringLiteral("definitivă");
  d2.CurrencyType = 13, d2.CurrencyAmount = 1500.5;
  w.deeds.Add(d2, false);

  auto* im = new TImobil;
  im->FImobilType = kImobCadGen;
  im->FIdTeren = QStringLiteral("1001");
  im->FNrIE = QStringLiteral("50124");
  im->FNrCF = QStringLiteral("50124");
  im->FSectCad = QStringLiteral("12");
  im->FObservatii = QStringLiteral("teren împrejmuit");
  im->FImobNeimprej = 0;
  im->FAddress = AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("7"));
  TParcela* land = AncpiSquare(true, 0, 100, 200, 25, QStringLiteral("p"));
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 625, 1, QStringLiteral("CC")));
  im->Parcele.Add(land);
  TParcela* c1 = AncpiSquare(false, 1, 105, 205, 10, QStringLiteral("c"));
  TIUinfo u2 = AncpiUnit(2, QStringLiteral("2"), 45);
  u2.TipCota = 1, u2.CotaPartCom = QStringLiteral("25"), u2.CotaTerenIndiv = QStringLiteral("25");
  AncpiBuilding(c1, {AncpiUnit(1, QStringLiteral("1"), 40), u2});
  c1->EditAddress() = im->FAddress;
  im->Parcele.Add(c1);
  TParcela* c2 = AncpiSquare(false, 2, 115, 205, 5, QStringLiteral("d"));
  AncpiBuilding(c2, {});
  c2->EditAddress() = AncpiAddress(200, QString(), QString());  // outside the built-up area
  c2->EditAddress().ZipCode.clear();
  im->Parcele.Add(c2);
  im->FSlegConstr = 160;
  w.imobile.Add(im);
  w.imobile.FOperType = int8_t(otGENERAL_CADASTRE);

  const int32_t ca = w.persons.GetPerson(0).GetIdChkSum(), cb = w.persons.GetPerson(1).GetIdChkSum();
  TRegistration r1;
  r1.LBPartType = 2, r1.RegType = kRegIntab, r1.RightIndex = 3, r1.TitleType = 3;
  r1.QuotaType = 0, r1.Quota = QStringLiteral("1/2"), r1.Comments = U("căsătoriţi");
  r1.Position = 1;
  r1.AddRefParc(QStringLiteral("TEREN"));
  r1.RefDeedIndex = 0, r1.RefDeedChkSum = w.deeds.GetDeed(0).GetIdChkSum();
  r1.AddRefPers(0, ca), r1.AddRefPers(1, cb);
  w.regs.Add(r1);
  TRegistration r2 = r1;
  r2.LstRefParc = QStringList{QStringLiteral("C1"), QStringLiteral("C1-U2")};
  r2.QuotaType = 1, r2.Quota = QStringLiteral("50");  // written as a fraction
  r2.CurrencyType = 13, r2.CurrencyAmount = 2000;
  r2.Position = 2, r2.AppNo = 12, r2.AppDate = 45000;
  r2.RefDeedIndex = 1, r2.RefDeedChkSum = w.deeds.GetDeed(1).GetIdChkSum();
  r2.LstRefPersIndex = {0};
  r2.LstRefPersChkSum = {ca};
  w.regs.Add(r2);
  TContested c;
  c.ContestNr = 5, c.ContestDate = 45100, c.SolutionNr = 6, c.SolutionDate = 45200;
  c.Notes = QStringLiteral("hotar greşit");
  c.LstRefParc = QStringList{QStringLiteral("TEREN"), QStringLiteral("C2")};
  w.contested.Add(c, false);
}

}  // namespace plovit::cadastre::ancpitest
