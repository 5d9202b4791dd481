// The whole-list check of registrations (one minimal fixture per message),
// the deeds no registration uses, the ownership quota sums against exact
// fractions at the tolerance bounds, the holders' shares of an area, and the
// upkeep of references across the row's CSV strings.
#include "Contested.h"
#include "DeedList.h"
#include "Imobil.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "RegistrationList.h"
#include "RegistrationRefs.h"

namespace plovit::cadastre::perstest {
namespace {

constexpr double kMar2019 = 43529;

class RegistrationChecks : public PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
    persons.Add(MakePerson(pkFizica, U("Ilie"), U("Ana"), U(kCnpOk2)));
    deeds.Add(MakeDeed(0, U("12"), kMar2019, U("Notar A")), false);
    deeds.Add(MakeDeed(0, U("13"), kMar2019, U("Notar B")), false);
    list.SetPersStrList(persons.SaveToCsvString(u','));
    list.SetDeedStrList(deeds.SaveToCsvString(u','));
    Entry(U("TEREN"), tiTeren, true, false);
  }
  void Entry(const QString& name, TTypeImob type, bool acte, bool ui) {
    list.StrLstRefParc.append(name);
    list.StrLstSupParc.append(QStringLiteral("SM=100"));
    list.ValLstSupParc.push_back(100);
    list.LstRefParcType.push_back(type);
    list.LstRefParcHasActe.push_back(acte);
    list.LstRefParcHasUI.push_back(ui);
  }
  // An intabulation of ownership of part II on the parcels, both persons,
  // deed 0, the quota given.
  TRegistration Owner(const QStringList& parcels, const QString& quota, int deed = 0, uint8_t quotaType = 0) {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.TitleType = 3;
    r.QuotaType = quotaType, r.Quota = quota;
    r.LstRefParc = parcels;
    r.RefDeedIndex = deed, r.RefDeedChkSum = deeds.GetDeed(deed).GetIdChkSum();
    for (int i = 0; i < persons.Count(); ++i) r.AddRefPers(i, persons.GetPerson(i).GetIdChkSum());
    return r;
  }
  int Check(QString* s1 = nullptr, int* i1 = nullptr, int* i2 = nullptr, int32_t* chk = nullptr) {
    int a = 0, b = 0, no = 0;
    int32_t c = 0;
    QString x, y;
    list.IsValidAll(a, b, no, c, x, y);
    if (s1) *s1 = x;
    if (i1) *i1 = a;
    if (i2) *i2 = b;
    if (chk) *chk = c;
    return no;
  }
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList list;
};

TEST_F(RegistrationChecks, OneFixturePerMessage) {
  EXPECT_EQ(Check(), 220);
  list.Add(Owner({U("TEREN")}, U("1/1")));
  list.Add(Owner({U("TEREN")}, U("1/1"), 1));
  list.SetRegistration(1, TRegistration());
  EXPECT_EQ(Check(), 199);  // the registration's own message
  list.SetRegistration(1, Owner({U("TEREN")}, U("1/1")));
  int i1 = 0, i2 = 0;
  int32_t chk = 0;
  EXPECT_EQ(Check(nullptr, &i1, &i2, &chk), 221);
  EXPECT_EQ(i1, 0);
  EXPECT_EQ(i2, 1);
  EXPECT_EQ(chk, list.GetRegistration(0).GetIdChkSum());
  TRegistration second = Owner({U("TEREN")}, U("1/1"), 1);
  second.AppNo = 12, second.AppDate = kMar2019;
  TRegistration first = list.GetRegistration(0);
  first.AppNo = 12, first.AppDate = kMar2019;
  list.SetRegistration(0, first), list.SetRegistration(1, second);
  list.HasNrCForIE = true;
  list.AccExcCota = true;  // two wholes
  EXPECT_EQ(Check(), -1);
  list.AccExcCota = false;
  QString s1;
  EXPECT_EQ(Check(&s1), 222);
  EXPECT_EQ(s1, U("TEREN"));
  list.HasNrCForIE = false;
  EXPECT_EQ(Check(nullptr, &i1), 2271);
  EXPECT_EQ(i1, 0);

  // One registration from here on.
  list.Clear();
  list.Add(Owner({U("TEREN"), U("C9")}, U("1/1")));
  EXPECT_EQ(Check(&s1, &i1), 224);
  EXPECT_EQ(s1, U("C9"));
  list.SetRegistration(0, Owner({U("TEREN")}, U("1/1")));
  Entry(U("C1"), tiConstr, true, false);
  EXPECT_EQ(Check(&s1), 223);
  EXPECT_EQ(s1, U("C1"));
  list.LstRefParcHasActe[1] = false;  // a building without deeds needs no registration
  EXPECT_EQ(Check(), -1);
  list.SetRegistration(0, Owner({U("TEREN"), U("C1")}, U("1/1")));
  EXPECT_EQ(Check(&s1), 2241);
  Entry(U("C1-U1"), tiUI, false, false);
  list.SetRegistration(0, Owner({U("TEREN")}, U("1/1")));
  TRegistration unit = Owner({U("C1-U1")}, U("1/1"));
  list.Add(unit);
  EXPECT_EQ(Check(&s1, &i1), 2242);
  EXPECT_EQ(s1, U("C1-U1"));
  EXPECT_EQ(i1, 1);
  list.LstRefParcHasActe[1] = list.LstRefParcHasActe[2] = true;
  list.LstRefParcHasUI[1] = true;
  EXPECT_EQ(Check(), -1);  // the building is used through its unit
  list.Add(Owner({U("C1")}, U("1/1"), 1));
  EXPECT_EQ(Check(&s1, &i1), 2243);
  EXPECT_EQ(i1, 2);
  list.Delete(2);
  TRegistration stale = list.GetRegistration(1);
  stale.LstRefPersChkSum[1] += 1;
  list.SetRegistration(1, stale);
  EXPECT_EQ(Check(nullptr, &i1), 225);
  EXPECT_EQ(i1, 1);
  stale.DelRefPers(1);
  list.SetRegistration(1, stale);
  TRegistration land = list.GetRegistration(0);
  land.DelRefPers(1);
  list.SetRegistration(0, land);
  EXPECT_EQ(Check(&s1, nullptr, nullptr, &chk), 167);
  EXPECT_EQ(s1, list.LstRefPersReg.at(1));
  EXPECT_EQ(chk, persons.GetPerson(1).GetIdChkSum());
  list.SetRegistration(0, Owner({U("TEREN")}, U("1/1")));
  TRegistration badDeed = list.GetRegistration(1);
  badDeed.RefDeedChkSum = 5;
  list.SetRegistration(1, badDeed);
  EXPECT_EQ(Check(nullptr, &i1), 226);
  EXPECT_EQ(i1, 1);
  list.SetRegistration(1, unit);
  TRegistration easement = Owner({U("TEREN")}, QString());
  easement.RightIndex = 4, easement.TitleType = kRegNone, easement.QuotaType = kRegNone;
  list.SetRegistration(0, easement);
  EXPECT_EQ(Check(&s1), 227);
  EXPECT_EQ(s1, U("TEREN"));
}

TEST_F(RegistrationChecks, QuotaSumsAtTheBounds) {
  struct Q {
    std::vector<const char*> quotas;
    uint8_t kind;
    bool accExc;
    int errNo;
    const char* sum;  // the display text, where it is exact
  };
  const Q table[] = {
      {{"1/3", "2/3"}, 0, false, -1, "T=1.0"},
      {{"1/2"}, 0, false, 222, "T=0.5"},
      {{"33.33", "66.67"}, 1, false, -1, "T=1.0"},
      {{"33.33", "66.66"}, 1, false, 222, "T=0.9999"},
      {{"2/3", "2/3"}, 0, true, -1, "T=1.333333333333333"},
      {{"2/3", "2/3"}, 0, false, 222, "T=1.333333333333333"},
      {{"1/2", "50002/100000"}, 0, false, 222, nullptr},   // an excess not accepted
      {{"1/2", "50002/100000"}, 0, true, -1, nullptr},     // accepted
      {{"1/2", "500009/1000000"}, 0, false, -1, nullptr},  // within 1e-5 of the whole
      {{"1/2", "499991/1000000"}, 0, false, -1, nullptr},  // within, below
      {{"1/2", "49998/100000"}, 0, false, 222, nullptr},   // just off, below
      {{"0/1"}, 0, false, -1, "T=0.0"},                    // no ownership quota
  };
  for (const Q& q : table) {
    list.Clear();
    list.HasNrCForIE = true;
    list.AccExcCota = q.accExc;
    int deed = 0;
    for (const char* t : q.quotas) {
      TRegistration r = Owner({U("TEREN")}, U(t), deed, q.kind);
      r.Position = deed++;
      if (deed > 1) r.AppNo = deed, r.AppDate = kMar2019;  // no doubles
      list.Add(r);
    }
    if (deed == 2) {  // the second deed must be the other one
      TRegistration r = list.GetRegistration(1);
      r.RefDeedIndex = 1, r.RefDeedChkSum = deeds.GetDeed(1).GetIdChkSum();
      list.SetRegistration(1, r);
    } else {
      list.Add(Owner({U("TEREN")}, U("0/1"), 1));  // uses the second deed
    }
    EXPECT_EQ(Check(), q.errNo) << q.quotas[0];
    if (q.sum) { EXPECT_EQ(list.SumTotalCoteRef(), U(q.sum)) << q.quotas[0]; }
    EXPECT_EQ(list.SumCotaExcedUnity(), list.SumCotaRef(U("TEREN")) >= 1.00001) << q.quotas[0];
  }
  Entry(U("C1"), tiConstr, true, false);
  EXPECT_TRUE(list.SumTotalCoteRef().endsWith(U("; C1=0.0")));
}

TEST_F(RegistrationChecks, UnusedDeedsHoldersAndShares) {
  deeds.Add(MakeDeed(0, U("14"), kMar2019, U("Notar C")), false);
  list.SetDeedStrList(deeds.SaveToCsvString(u','));
  EXPECT_EQ(list.StrLstFileScan.size(), 3);
  list.Add(Owner({U("TEREN")}, U("1/2"), 1));
  std::vector<int> warned;
  EXPECT_TRUE(list.AtentDate(3, 4, [&](int no, int col, int row, int i1, int i2, int32_t chk, const QString& text) {
    EXPECT_EQ(no, 515);
    EXPECT_EQ(col * 10 + row, 34);
    EXPECT_EQ(i2, -1);
    EXPECT_EQ(chk, deeds.GetDeed(i1).GetIdChkSum());
    EXPECT_EQ(text, deeds.GetDeed(i1).GetText(true, false, false, false));
    warned.push_back(i1);
  }));
  EXPECT_EQ(warned, (std::vector<int>{0, 2}));
  EXPECT_TRUE(list.AtentDate(0, 0, nullptr));

  TPersonList ps = persons;
  list.SetSupPropPosToPersons(U("TEREN"), 1000, ps, {3}, false, true);
  EXPECT_DOUBLE_EQ(ps.GetPerson(0).SupProp, 250);
  EXPECT_TRUE(ps.GetPerson(1).SupUtl);
  list.SetSupPropPosToPersons(U("TEREN"), 1000, ps, {3}, true, false);
  EXPECT_DOUBLE_EQ(ps.GetPerson(1).SupProp, 1000);
  EXPECT_DOUBLE_EQ(ps.GetPerson(1).SupPos, 0);
  list.Add(Owner({U("TEREN")}, U("1/2"), 0));
  EXPECT_EQ(list.GetAllPersWith(2, {kRegIntab}, {3}, {}, false, false, false, false).count(U("POP")) +
                list.GetAllPersWith(2, {kRegIntab}, {3}, {}, false, false, false, false).count(U("Pop")),
            1);  // one name, however many registrations name it
  EXPECT_EQ(list.GetAllPersWith(3, {kRegIntab}, {}, {}, false, false, false, false), QString());
}

TEST_F(RegistrationChecks, SortedHoldersFollowTheRomanianAlphabet) {
  persons.Clear();
  const char* names[] = {"Zamfir", "\u0162epe\u015F", "Tudor", "\u015Eerban", "Sandu", "\u0102nu\u0163a",
                         "Andrei", "\u00CEndrei", "Ionescu"};
  for (const char* n : names) persons.Add(MakePerson(pkFizica, U(n), U("Ion"), U(kCnpOk)));
  list.SetPersStrList(persons.SaveToCsvString(u','));
  list.Add(Owner({U("TEREN")}, U("1/1")));
  const QString got = list.GetAllPersWith(2, {kRegIntab}, {3}, {}, false, true, false, false);
  QStringList want;
  for (const char* n : {"Andrei", "\u0102nu\u0163a", "Ionescu", "\u00CEndrei", "Sandu", "\u015Eerban", "Tudor",
                        "\u0162epe\u015F", "Zamfir"})
    want << U(n) + U(" Ion");
  const QString last = want.takeLast();
  EXPECT_EQ(got, want.join(cadastre::SepEnum) + cadastre::SepFinEnum + last);
  // Unsorted: the order of the registration.
  EXPECT_TRUE(list.GetAllPersWith(2, {kRegIntab}, {3}, {}, false, false, false, false).startsWith(U("Zamfir Ion")));
}

TParcela* RegChkSquare(bool teren, int32_t nr, double x0, double side) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  const QString pre = teren ? QStringLiteral("T") : QStringLiteral("C");
  p->AddPoint(modeltest::Pt(pre + u'1', x0, 600000));
  p->AddPoint(modeltest::Pt(pre + u'2', x0, 600000 + side));
  p->AddPoint(modeltest::Pt(pre + u'3', x0 + side, 600000 + side));
  p->AddPoint(modeltest::Pt(pre + u'4', x0 + side, 600000));
  p->SetMinMaxForAllPoints();
  return p;
}

TEST_F(RegistrationChecks, ParcelEntriesFromThePropertyString) {
  TImobil im;
  im.FNrCF = U("123");
  im.Parcele.Add(RegChkSquare(true, 0, 500000, 20));
  TParcela* c = RegChkSquare(false, 1, 500005, 10);
  c->EditConstrInfo().HasAreActe = true, c->EditConstrInfo().AreActe = true;
  for (int i = 1; i <= 2; ++i) {
    TIUinfo u;
    u.BuidingID = 1, u.Identifier = i, u.NrAp = QString::number(i), u.Sutila = 40 + i;
    c->EditConstrInfo().LstIUinfo << u;
  }
  im.Parcele.Add(c);
  TRegistrationList l;
  l.SetImobStrList(im.SaveToCsvString(u','));
  EXPECT_EQ(l.StrLstRefParc, (QStringList{U("TEREN"), U("C1"), U("C1-U1"), U("C1-U2")}));
  EXPECT_EQ(l.LstRefParcType, (std::vector<TTypeImob>{tiTeren, tiConstr, tiUI, tiUI}));
  EXPECT_EQ(l.LstRefParcHasUI, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(l.LstRefParcHasActe, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(l.StrLstSupParc, (QStringList{U("SM=400"), U("SM=100"), U("SU=41"), U("SU=42")}));
  EXPECT_EQ(l.ValLstSupParc, (std::vector<double>{400, 100, 41, 42}));
  EXPECT_TRUE(l.HasNrCForIE);
  // A string that is no property empties the entries and keeps the flag.
  l.SetImobStrList(U("x"));
  EXPECT_TRUE(l.StrLstRefParc.isEmpty());
  EXPECT_TRUE(l.HasNrCForIE);

  // The contestations take the same names with their areas at the same
  // index (the contestation dialog describes each parcel by it); a second
  // property replaces the first one's entries.
  TContestedList contests;
  contests.SetImobStrList(im.SaveToCsvString(u','));
  EXPECT_EQ(contests.StrLstRefParc, (QStringList{U("TEREN"), U("C1"), U("C1-U1"), U("C1-U2")}));
  EXPECT_EQ(contests.StrLstSupParc, (QStringList{U("SM=400"), U("SM=100"), U("SU=41"), U("SU=42")}));
  TImobil land;
  land.Parcele.Add(RegChkSquare(true, 0, 500000, 30));
  contests.SetImobStrList(land.SaveToCsvString(u','));
  EXPECT_EQ(contests.StrLstRefParc, (QStringList{U("TEREN")}));
  EXPECT_EQ(contests.StrLstSupParc, (QStringList{U("SM=900")}));
  contests.SetImobStrList(U("x"));
  EXPECT_TRUE(contests.StrLstSupParc.isEmpty());
}

TEST_F(RegistrationChecks, ReferencesAcrossTheRowStrings) {
  list.Add(Owner({U("TEREN")}, U("1/1")));
  const QString regs = list.SaveToCsvString(u',');
  const QString persCsv = persons.SaveToCsvString(u',');

  // The checksum holds the code: a changed code leaves the references stale
  // until the remapping finds the old person by name and code.
  TPerson changed = persons.GetPerson(1);
  const TPerson old = changed;
  changed.CnpCui = U("2950315400131");
  ASSERT_NE(changed.GetIdChkSum(), old.GetIdChkSum());
  int count = 0;
  const QString remapped = RemapPersonIdInRegistrationsCsv(regs, persCsv, old, changed, count);
  EXPECT_EQ(count, 1);
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(remapped, u','));
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[1], changed.GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(0).LstRefPersIndex[1], 1);

  // Two matching persons (same name and code, one deceased) in one call:
  // both reach the result.
  TPersonList twins = persons;
  TPerson twin = old;
  twin.Defunct = true;
  ASSERT_NE(twin.GetIdChkSum(), old.GetIdChkSum());
  twins.Add(twin);
  TRegistrationList two;
  TRegistration r = Owner({U("TEREN")}, U("1/1"));
  r.AddRefPers(2, twin.GetIdChkSum());
  two.Add(r);
  const QString twoRemapped =
      RemapPersonIdInRegistrationsCsv(two.SaveToCsvString(u','), twins.SaveToCsvString(u','), old, changed, count);
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(back.LoadFromCsvString(twoRemapped, u','));
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[1], changed.GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[2], changed.GetIdChkSum());
  // A negative index is left alone; nothing matching: the input unchanged.
  EXPECT_EQ(RemapPersonIdInRegistrationsCsv(regs, persCsv, changed, old, count), regs);
  EXPECT_EQ(count, 0);

  const QString deedsCsv = deeds.SaveToCsvString(u',');
  TDeed newDeed = deeds.GetDeed(0);
  newDeed.Number = U("12A");
  const QString deedRemapped = RemapDeedIdInRegistrationsCsv(regs, deedsCsv, deeds.GetDeed(0), newDeed, count);
  EXPECT_EQ(count, 1);
  ASSERT_TRUE(back.LoadFromCsvString(deedRemapped, u','));
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, newDeed.GetIdChkSum());

  // Relinking after deeds went: the reference follows its checksum.
  TDeedList shifted;
  shifted.Add(deeds.GetDeed(1), false), shifted.Add(deeds.GetDeed(0), false);
  ASSERT_TRUE(back.LoadFromCsvString(RelinkDeedsInRegistrationsCsv(regs, shifted.SaveToCsvString(u',')), u','));
  EXPECT_EQ(back.GetRegistration(0).RefDeedIndex, 1);
  ASSERT_TRUE(back.LoadFromCsvString(RelinkDeedsInRegistrationsCsv(regs, QString()), u','));
  EXPECT_EQ(back.GetRegistration(0).RefDeedIndex, -1);
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, 0);
  EXPECT_EQ(DeleteRegistrationsOfDeedCsv(regs, deeds.GetDeed(0), count), QString());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(DeleteRegistrationsOfDeedCsv(regs, deeds.GetDeed(1), count), regs);
  EXPECT_EQ(count, 0);

  TContestedList cl;
  TContested c;
  c.ContestNr = 1;
  cl.Add(c, false);
  const QString ccsv = cl.SaveToCsvString(u',');
  EXPECT_TRUE(HasContestedInState(ccsv, U("Oricare")));
  EXPECT_TRUE(HasContestedInState(ccsv, U("Nealocată")));
  EXPECT_FALSE(HasContestedInState(ccsv, U("Admisă")));
  c.Stare = U("admisa");
  cl.SetContested(0, c);
  EXPECT_TRUE(HasContestedInState(cl.SaveToCsvString(u','), U("Admisă")));
  EXPECT_FALSE(HasContestedInState(QString(), U("Oricare")));

  // Owner names of a row: with several persons and an option on, the largest
  // owner of the land first and "şi alţii".
  TRegistrationList owners;
  TRegistration half = Owner({U("TEREN")}, U("1/4"));
  half.LstRefPersIndex = {0}, half.LstRefPersChkSum = {persons.GetPerson(0).GetIdChkSum()};
  TRegistration most = Owner({U("TEREN")}, U("3/4"), 1);
  most.LstRefPersIndex = {1}, most.LstRefPersChkSum = {persons.GetPerson(1).GetIdChkSum()};
  owners.Add(half), owners.Add(most);
  EXPECT_EQ(GetTextNumeFromCsvPersExt(persCsv, U(", "), owners.SaveToCsvString(u','), false, true),
            persons.GetPerson(1).GetTextNume() + U(" şi alţii"));
  EXPECT_EQ(GetTextNumeFromCsvPersExt(persCsv, U(", "), QString(), true, false),
            persons.GetPerson(0).GetTextNume() + U(" şi alţii"));
  EXPECT_EQ(GetTextNumeFromCsvPers(persCsv, U(", ")), persons.GetAllNames(U(", ")));
  EXPECT_EQ(GetTextNumeFromCsvPers(QString(), U(", ")), QString());

  TLstPerson dup = {persons.GetPerson(0), persons.GetPerson(1), persons.GetPerson(0)};
  RemoveDuplicatePersons(dup);
  EXPECT_EQ(dup.size(), 2u);
}

// Titles of a parcel: each sub-parcel title of a deed's number becomes that
// deed's number and date; the others stay, joined by a plain comma.
TEST_F(RegistrationChecks, TitlesOfAParcelFromTheDeeds) {
  const QString deedsCsv = deeds.SaveToCsvString(u',');
  const QString d12 = deeds.GetDeed(0).GetTextNrDataOrg(U("/"), false);
  const QString d13pts = deeds.GetDeed(1).GetTextNrDataOrg(U("/"), true);
  ASSERT_TRUE(d12.startsWith(U("12")) && d12.size() > 2);
  struct Case {
    QStringList titles;
    QString deeds;
    bool addPts;
    QString want;
  } const cases[] = {
      {{U("12"), U("14")}, deedsCsv, false, d12 + U(",14")},
      {{U("14"), U("13"), U("14")}, deedsCsv, true, U("14,") + d13pts},  // no duplicates
      {{U("12"), QString(), U("15")}, QString(), false, U("12,15")},     // no deeds: numbers as they are
      {{U("12")}, U("not a deed list"), false, U("12")},
      {{QString()}, deedsCsv, false, U("implicit")},                   // no title number
      {{}, deedsCsv, false, U("implicit")},
  };
  for (const Case& c : cases) {
    TParcela p;
    for (const QString& t : c.titles) {
      TSubParcela s;
      s.SetTitluProp(t);
      p.SubParceleList.Add(s);
    }
    EXPECT_EQ(GetTextTitluFromCsvDeeds(U("implicit"), c.deeds, &p, c.addPts), c.want)
        << c.titles.join(u'|').toStdString();
  }
  EXPECT_EQ(GetTextTitluFromCsvDeeds(U("implicit"), deedsCsv, nullptr, false), U("implicit"));
}

}  // namespace
}  // namespace plovit::cadastre::perstest
