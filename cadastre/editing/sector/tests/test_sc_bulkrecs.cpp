// The holders, deeds and registrations of many rows: the model registration
// fitted to each row (quota, position after gaps, parcels, deed and persons
// by checksum), the filtered deletion (every criterion, the date guard,
// keep-last, orphan deeds only, positions renumbered), both person sorts
// keeping every reference, and the carry-over of an edited person with its
// questions. After every action each registration still names the persons
// and deed it named before (resolved by index and checksum).
#include <QDate>
#include <QDir>

#include "AncpiXml.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersAutVUD.h"
#include "PlovitTest.h"

#include "DeedList.h"
#include "FilterDelReg.h"
#include "IUinfo.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PersonList.h"
#include "QuotaVUD.h"
#include "RegistrationList.h"
#include "SCBulkRecs.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }


// A property of the land and the buildings C1..Cn.
QString Desc(int buildings) {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im.Parcele.Add(land);
  for (int i = 1; i <= buildings; ++i) {
    auto* c = new TParcela;
    c->SetIsTeren(false);
    c->FNumar = i;
    im.Parcele.Add(c);
  }
  return im.SaveToCsvString(u',');
}

TPerson Pers(const char* last, const char* first, const char* cnp = "", uint8_t kind = pkFizica) {
  TPerson p;
  p.PersType = kind;
  p.SetLastName(U(last));
  p.SetFirstName(U(first));
  p.CnpCui = U(cnp);
  return p;
}
QString PersCsv(const QList<TPerson>& ps) {
  TPersonList l;
  for (const TPerson& p : ps) l.Add(p);
  return l.SaveToCsvString(u',');
}
TDeed Deed(const char* nr) {
  TDeed d;
  d.FDeedType = 1;
  d.Number = U(nr);
  d.Data = 45000;
  return d;
}
QString DeedsCsv(const QList<TDeed>& ds) {
  TDeedList l;
  for (const TDeed& d : ds) l.Add(d, false);
  return l.SaveToCsvString(u',');
}

// A registration of part 2 at pos referring to the given persons and deed
// of the row (indexes into persons/deeds).
TRegistration Reg(int part, int pos, const QList<TPerson>& persons, QList<int> persIdx, const QList<TDeed>& deeds,
                  int deedIdx, uint8_t kind = kRegIntab, int right = 3) {
  TRegistration r;
  r.LBPartType = uint8_t(part);
  r.RegType = kind;
  r.RightIndex = right;
  r.Position = pos;
  r.Quota = QStringLiteral("1/1");
  r.QuotaType = kQuotaFraction;
  r.LstRefParc << QStringLiteral("TEREN");
  for (int k : persIdx) r.AddRefPers(k, persons[k].GetIdChkSum());
  if (deedIdx >= 0) r.RefDeedIndex = deedIdx, r.RefDeedChkSum = deeds[deedIdx].GetIdChkSum();
  return r;
}
QString RegsCsv(const QList<TRegistration>& rs) {
  TRegistrationList l;
  for (const TRegistration& r : rs) l.Add(r);
  return l.SaveToCsvString(u',');
}
TRegistrationList Regs(const TWorkRowStore& rows, int row) {
  TRegistrationList l;
  if (!rows.Cell(wcInscrieri, row).isEmpty()) {
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcInscrieri, row), u','));
  }
  return l;
}

// What every registration of the row names, resolved through the row's
// persons and deeds by index and checksum: "pos:[names]|deed"; a reference
// that does not resolve shows as "?".
QStringList Owners(const TWorkRowStore& rows, int row) {
  TPersonList persons;
  TDeedList deeds;
  persons.LoadFromCsvString(rows.Cell(wcPersoane, row), u',');
  if (!rows.Cell(wcActe, row).isEmpty()) deeds.LoadFromCsvString(rows.Cell(wcActe, row), u',');
  QStringList out;
  const TRegistrationList l = Regs(rows, row);
  for (const TRegistration& r : l.Items()) {
    QStringList names;
    for (size_t e = 0; e < r.LstRefPersIndex.size(); ++e) {
      const int i = r.LstRefPersIndex[e];
      names << (i >= 0 && i < persons.Count() && persons.GetPerson(i).GetIdChkSum() == r.LstRefPersChkSum[e]
                    ? persons.GetPerson(i).GetTextNume()
                    : QStringLiteral("?"));
    }
    QString deed = QStringLiteral("-");
    if (r.RefDeedIndex >= 0)
      deed = r.RefDeedIndex < deeds.Count() && deeds.GetDeed(r.RefDeedIndex).GetIdChkSum() == r.RefDeedChkSum
                 ? deeds.GetDeed(r.RefDeedIndex).Number
                 : QStringLiteral("?");
    out << QStringLiteral("%1:%2 %3[%4]|%5")
               .arg(r.LBPartType)
               .arg(r.Position)
               .arg(r.Quota, names.join(u','), deed);
  }
  return out;
}

class SCBulkRecsTest : public sctest::SCFixture {
 protected:
  // Row 1: three persons, two deeds, buildings C1 and C2, part-2 positions
  // 1 and 4 (a gap) and one of part 3. Row 2: a persons cell without a
  // person and one deed. Row 3: no deeds. Row 4: empty.
  void Fixture() {
    TMemRowStore m(kSectorColCount, 5);
    p1 = {Pers("Pop", "Ion", "1800101123456"), Pers("Albu", "Ana"), Pers("Zet", "Vasile")};
    d1 = {Deed("10"), Deed("20")};
    m.SetCell(wcIdTeren, 1, QStringLiteral("101"));
    m.SetCell(wcImobil, 1, Desc(2));
    m.SetCell(wcPersoane, 1, PersCsv(p1));
    m.SetCell(wcActe, 1, DeedsCsv(d1));
    m.SetCell(wcInscrieri, 1,
              RegsCsv({Reg(2, 1, p1, {0}, d1, 0), Reg(2, 4, p1, {1, 2}, d1, 1), Reg(3, 1, p1, {0}, d1, 0)}));
    m.SetCell(wcIdTeren, 2, QStringLiteral("102"));
    m.SetCell(wcImobil, 2, Desc(0));
    m.SetCell(wcPersoane, 2, QStringLiteral("0,"));  // text, no person
    m.SetCell(wcActe, 2, DeedsCsv({Deed("30")}));
    m.SetCell(wcIdTeren, 3, QStringLiteral("103"));
    m.SetCell(wcImobil, 3, Desc(0));
    m.SetCell(wcPersoane, 3, PersCsv({Pers("Pop", "Ion")}));
    rows.TakeRows(m);
  }
  QList<TPerson> p1;
  QList<TDeed> d1;
};

TEST_F(SCBulkRecsTest, ModelRegistrationFittedToEveryRow) {
  struct Case {
    uint8_t partsType;
    int deedNo;  // 0-based deed of the model
    QStringList want1, want2;
  } const cases[] = {
      // One per person, 1/3 each, positions after the last one (4), not
      // after the count (2); C3 dropped, the second deed.
      {1, 1,
       {U("2:5 1/3[Pop Ion]|20"), U("2:6 1/3[Albu Ana]|20"), U("2:7 1/3[Zet Vasile]|20")},
       {U("2:1 [](none)|-")}},
      // One for all at 1/1; a deed number the row lacks leaves no deed.
      {0, 4, {U("2:5 1/1[Pop Ion,Albu Ana,Zet Vasile]|-")}, {U("2:1 1/1[](none)|-")}},
      // An empty quota otherwise.
      {2, 0, {U("2:5 [Pop Ion,Albu Ana,Zet Vasile]|10")}, {U("2:1 [](none)|30")}},
  };
  for (const Case& c : cases) {
    Fixture();
    const QStringList before1 = Owners(rows, 1);
    TRegistration model;
    model.LBPartType = 2;
    model.RegType = kRegIntab;
    model.RightIndex = 3;
    model.QuotaPartsType = c.partsType;
    model.RefDeedIndex = c.deedNo;
    model.LstRefParc = QStringList{U("TEREN"), U("C1"), U("C3")};
    const QByteArray state = wftest::RowsState(rows);
    int ticks = 0;
    const TSCBulkCounts n = AddModelRegSC(rows, 1, 4, model, [&](int, int total) {
      EXPECT_EQ(total, 4);
      return ++ticks > 0;
    });
    SCOPED_TRACE(int(c.partsType));
    EXPECT_EQ(n.Count, int(c.want1.size()) + 1);
    EXPECT_EQ(n.ChangedRows, (QList<int>{1, 2})) << "row 3 has no deeds, row 4 nothing";
    EXPECT_GE(ticks, 4);
    QStringList got1 = Owners(rows, 1);
    EXPECT_EQ(got1.mid(0, 3), before1) << "the old registrations keep their references";
    QStringList want2 = c.want2;
    want2.replaceInStrings(U("(none)"), QString());
    EXPECT_EQ(got1.mid(3), c.want1);
    EXPECT_EQ(Owners(rows, 2), want2);
    // The parcels the property has, in the model's order.
    const TRegistrationList l1 = Regs(rows, 1), l2 = Regs(rows, 2);
    EXPECT_EQ(l1.GetRegistration(3).LstRefParc, (QStringList{U("TEREN"), U("C1")}));
    EXPECT_EQ(l2.GetRegistration(0).LstRefParc, (QStringList{U("TEREN")}));
    ASSERT_EQ(rows.UndoStack()->Index(), 1) << "one undo step";
    rows.UndoStack()->Undo();
    EXPECT_EQ(wftest::RowsState(rows), state);
  }
  EXPECT_EQ(SCModelRegParcNames(true), QStringList{U("TEREN")});
  EXPECT_EQ(SCModelRegParcNames(false).size(), 21);
  EXPECT_EQ(SCModelRegParcNames(false).last(), U("C20"));
}

// The parcels a model registration keeps are those the registration list
// offers for the row's property: the land, every building, the units of a
// building that has some (an empty unit offers nothing), whatever the model
// names beside them dropped.
TEST_F(SCBulkRecsTest, ModelRegistrationParcelsAreTheListsOffer) {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im.Parcele.Add(land);
  for (int i = 1; i <= 3; ++i) {
    auto* c = new TParcela;
    c->SetIsTeren(false);
    c->FNumar = i;
    im.Parcele.Add(c);
  }
  // C1 with units 1 and 2 (and an empty one), C3 with unit 1.
  TIUinfo u;
  u.Identifier = 1, u.NrAp = U("1"), u.Sutila = 50;
  im.Parcele.GetParcela(1)->EditConstrInfo().LstIUinfo << u;
  u.Identifier = 2, u.NrAp = U("2");
  im.Parcele.GetParcela(1)->EditConstrInfo().LstIUinfo << u << TIUinfo();
  u.Identifier = 1, u.NrAp = U("7");
  im.Parcele.GetParcela(3)->EditConstrInfo().LstIUinfo << u;
  const QString desc = im.SaveToCsvString(u',');
  TRegistrationList offer;
  offer.SetImobStrList(desc);
  ASSERT_GE(offer.StrLstRefParc.size(), 6) << offer.StrLstRefParc.join(u' ').toStdString();

  TMemRowStore m(kSectorColCount, 2);
  const QList<TPerson> ps = {Pers("Pop", "Ion")};
  m.SetCell(wcImobil, 1, desc);
  m.SetCell(wcPersoane, 1, PersCsv(ps));
  m.SetCell(wcActe, 1, DeedsCsv({Deed("10")}));
  rows.TakeRows(m);
  TRegistration model;
  model.LBPartType = 2, model.RegType = kRegIntab, model.RightIndex = 3, model.RefDeedIndex = 0;
  model.LstRefParc = QStringList{U("C9"), U("C2-U1"), U("TEREN")} + offer.StrLstRefParc;
  model.LstRefParc << U("C1-U3") << U("C1-U0") << U("");
  QStringList want;
  for (const QString& name : model.LstRefParc)
    if (offer.StrLstRefParc.contains(name)) want << name;
  ASSERT_EQ(AddModelRegSC(rows, 1, 1, model).Count, 1);
  const TRegistrationList l = Regs(rows, 1);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.GetRegistration(0).LstRefParc, want);
  EXPECT_TRUE(l.GetRegistration(0).LstRefParc.contains(U("C1-U2")));
}

TEST_F(SCBulkRecsTest, ModelRegistrationStopsBetweenRows) {
  Fixture();
  TRegistration model;
  model.LBPartType = 3;
  model.QuotaPartsType = 0;
  const TSCBulkCounts n = AddModelRegSC(rows, 1, 4, model, [](int done, int) { return done < 1; });
  EXPECT_TRUE(n.Stopped);
  EXPECT_EQ(n.ChangedRows, QList<int>{1});
  EXPECT_EQ(Owners(rows, 1).last(), U("3:2 1/1[Pop Ion,Albu Ana,Zet Vasile]|-")) << "after part 3's position 1";
  EXPECT_EQ(rows.UndoStack()->Index(), 1) << "what was written is one step";
}

// Over many rows each row gets what a run over that row alone gives it:
// rows whose property and deed texts repeat the row before, differ from it,
// come back to an earlier one or cannot be read (what one row's texts gave
// never carries over to a row with other texts).
TEST_F(SCBulkRecsTest, ModelRegistrationOfEachRowAsAlone) {
  const QList<TPerson> a = {Pers("Pop", "Ion"), Pers("Albu", "Ana")}, b = {Pers("Zet", "Vasile")};
  const QList<TDeed> two = {Deed("10"), Deed("20")}, one = {Deed("30")}, other = {Deed("40"), Deed("50")};
  struct Row {
    QString desc, deeds;
    const QList<TPerson>* persons;
  } const table[] = {
      {Desc(2), DeedsCsv(two), &a}, {Desc(2), DeedsCsv(two), &b},   // the same texts
      {Desc(0), DeedsCsv(one), &a},                                 // no C1, one deed
      {Desc(0), DeedsCsv(other), &b},                               // the same property, other deeds
      {Desc(2), DeedsCsv(two), &a},                                 // back to the first texts
      {U("V,\"unclosed"), U("x,\"bad"), &b},                        // unreadable texts
      {Desc(2), DeedsCsv(two), &b},
  };
  const int n = int(std::size(table));
  const auto fill = [&](TMemRowStore& m, int r, const Row& row) {
    m.SetCell(wcImobil, r, row.desc);
    m.SetCell(wcPersoane, r, PersCsv(*row.persons));
    m.SetCell(wcActe, r, row.deeds);
  };
  TMemRowStore m(kSectorColCount, n + 1);
  for (int r = 1; r <= n; ++r) fill(m, r, table[r - 1]);
  rows.TakeRows(m);
  TRegistration model;
  model.LBPartType = 2, model.RegType = kRegIntab, model.RightIndex = 3, model.QuotaPartsType = 1;
  model.RefDeedIndex = 1;
  model.LstRefParc = QStringList{U("TEREN"), U("C1")};
  AddModelRegSC(rows, 1, n, model);
  for (int r = 1; r <= n; ++r) {
    TMemRowStore alone(kSectorColCount, 2);
    fill(alone, 1, table[r - 1]);
    AddModelRegSC(alone, 1, 1, model);
    EXPECT_EQ(rows.Cell(wcInscrieri, r), alone.Cell(wcInscrieri, 1)) << "row " << r;
  }
  EXPECT_EQ(Owners(rows, 2), (QStringList{U("2:1 1/1[Zet Vasile]|20")}));
  EXPECT_EQ(Regs(rows, 3).GetRegistration(0).LstRefParc, QStringList{U("TEREN")});
  EXPECT_EQ(Owners(rows, 4), (QStringList{U("2:1 1/1[Zet Vasile]|50")}));
  EXPECT_EQ(Regs(rows, 5).GetRegistration(1).LstRefParc, (QStringList{U("TEREN"), U("C1")}));
}

// Row 1 of the deletion: five registrations over three deeds.
class SCDelRegsTest : public SCBulkRecsTest {
 protected:
  void DelFixture() {
    TMemRowStore m(kSectorColCount, 3);
    p1 = {Pers("Pop", "Ion"), Pers("Albu", "Ana")};
    d1 = {Deed("10"), Deed("20"), Deed("30")};
    QList<TRegistration> rs{Reg(2, 1, p1, {0}, d1, 0),  // deed 10 alone
                            Reg(2, 2, p1, {1}, d1, 1),  // deed 20 shared with the next
                            Reg(2, 5, p1, {0, 1}, d1, 1), Reg(2, 3, p1, {1}, d1, 2),
                            Reg(3, 1, p1, {0}, d1, 2, kRegNotare, -1)};
    rs[0].AppDate = QDate(2020, 5, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    rs[1].RightComment = U("cotă indiviză");
    rs[4].Notes = U("Ipotecă");
    m.SetCell(wcImobil, 1, Desc(0));
    m.SetCell(wcPersoane, 1, PersCsv(p1));
    m.SetCell(wcActe, 1, DeedsCsv(d1));
    m.SetCell(wcInscrieri, 1, RegsCsv(rs));
    m.SetCell(wcImobil, 2, Desc(0));
    m.SetCell(wcPersoane, 2, PersCsv(p1));
    rows.TakeRows(m);
  }
  static double Day(int y, int mo, int d) { return QDate(y, mo, d).toJulianDay() - QDate(1899, 12, 30).toJulianDay(); }
};

TEST_F(SCDelRegsTest, FilteredDeletionHonoursEveryCriterion) {
  struct Case {
    const char* what;
    std::function<void(TFilterDelReg&)> set;
    QStringList regs;
    QStringList deeds;
    int deleted, deedsDeleted;
  } const cases[] = {
      {"part 2, any kind: all four; the deeds used only by them go",
       [](TFilterDelReg& f) { f.DelRefAct = true; },
       {U("3:1 1/1[Pop Ion]|30")},
       {U("30")},
       4,
       2},
      {"the same without the deeds",
       [](TFilterDelReg&) {},
       {U("3:1 1/1[Pop Ion]|30")},
       {U("10"), U("20"), U("30")},
       4,
       0},
      {"keep-last: position 5 survives, renumbered to 1; the shared deed stays",
       [](TFilterDelReg& f) { f.KeepLastPos = f.DelRefAct = f.SortRenumPos = true; },
       {U("2:1 1/1[Pop Ion,Albu Ana]|20"), U("3:1 1/1[Pop Ion]|30")},
       {U("20"), U("30")},
       3,
       1},
      {"the date guard keeps the application of 2020",
       [](TFilterDelReg& f) {
         f.KeepIntvDate = true;
         f.KeepDateIni = Day(2020, 1, 1), f.KeepDateFin = Day(2020, 5, 1);
       },
       {U("2:1 1/1[Pop Ion]|10"), U("3:1 1/1[Pop Ion]|30")},
       {U("10"), U("20"), U("30")},
       3,
       0},
      {"a right comment, case and diacritics folded",
       [](TFilterDelReg& f) {
         f.RegType = kRegIntab, f.RightIndex = 3, f.RightComment = U("COTA"), f.DelRefAct = true;
       },
       {U("2:1 1/1[Pop Ion]|10"), U("2:5 1/1[Pop Ion,Albu Ana]|20"), U("2:3 1/1[Albu Ana]|30"),
        U("3:1 1/1[Pop Ion]|30")},
       {U("10"), U("20"), U("30")},
       1,
       0},
      {"part 3 notes; the deed still used in part 2 stays",
       [](TFilterDelReg& f) {
         f.LBPartType = 3, f.RegType = kRegNotare, f.Notes = U("ipoteca"), f.DelRefAct = true;
       },
       {U("2:1 1/1[Pop Ion]|10"), U("2:2 1/1[Albu Ana]|20"), U("2:5 1/1[Pop Ion,Albu Ana]|20"),
        U("2:3 1/1[Albu Ana]|30")},
       {U("10"), U("20"), U("30")},
       1,
       0},
      {"another right matches nothing", [](TFilterDelReg& f) { f.RegType = kRegIntab, f.RightIndex = 4; },
       {U("2:1 1/1[Pop Ion]|10"), U("2:2 1/1[Albu Ana]|20"), U("2:5 1/1[Pop Ion,Albu Ana]|20"),
        U("2:3 1/1[Albu Ana]|30"), U("3:1 1/1[Pop Ion]|30")},
       {U("10"), U("20"), U("30")},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DelFixture();
    TFilterDelReg f;
    c.set(f);
    const QByteArray state = wftest::RowsState(rows);
    const TSCBulkCounts n = DelRegsFilteredSC(rows, 1, 2, f);
    EXPECT_EQ(n.Count, c.deleted);
    EXPECT_EQ(n.Deeds, c.deedsDeleted);
    QStringList regs = Owners(rows, 1), want = c.regs;
    regs.sort(), want.sort();
    EXPECT_EQ(regs, want);
    TDeedList deeds;
    deeds.LoadFromCsvString(rows.Cell(wcActe, 1), u',');
    QStringList numbers;
    for (int i = 0; i < deeds.Count(); ++i) numbers << deeds.GetDeed(i).Number;
    EXPECT_EQ(numbers, c.deeds);
    EXPECT_EQ(n.ChangedRows, c.deleted ? QList<int>{1} : QList<int>{}) << "row 2 has no registrations";
    if (c.deleted) {
      ASSERT_EQ(rows.UndoStack()->Index(), 1);
      rows.UndoStack()->Undo();
      EXPECT_EQ(wftest::RowsState(rows), state);
    }
  }
}

TEST_F(SCBulkRecsTest, PersonSortsKeepEveryReference) {
  TMemRowStore m(kSectorColCount, 5);
  // Row 1: out of order, one reference with a stale index. Row 2: already
  // in order. Row 3: shares 1/4 POP, 3/4 ALBU -> ALBU first by share.
  const QList<TPerson> a{Pers("Zet", "Vasile"), Pers("\xC8\x98tef", "Dan"), Pers("Pop", "Ion"), Pers("Albu", "Ana")};
  const QList<TDeed> d{Deed("1")};
  QList<TRegistration> ra{Reg(2, 1, a, {0, 2}, d, 0), Reg(2, 2, a, {3}, d, 0), Reg(3, 1, a, {1}, d, -1)};
  ra[1].LstRefPersIndex[0] = 9;  // stale index, good checksum
  m.SetCell(wcImobil, 1, Desc(0));
  m.SetCell(wcPersoane, 1, PersCsv(a));
  m.SetCell(wcActe, 1, DeedsCsv(d));
  m.SetCell(wcInscrieri, 1, RegsCsv(ra));
  const QList<TPerson> b{Pers("Albu", "Ana"), Pers("Pop", "Ion")};
  m.SetCell(wcImobil, 2, Desc(0));
  m.SetCell(wcPersoane, 2, PersCsv(b));
  m.SetCell(wcInscrieri, 2, RegsCsv({Reg(2, 1, b, {0}, d, -1), Reg(2, 2, b, {1}, d, -1)}));
  const QList<TPerson> c{Pers("Pop", "Ion"), Pers("Albu", "Ana")};
  QList<TRegistration> rc{Reg(2, 1, c, {0}, d, 0), Reg(2, 2, c, {1}, d, 0)};
  rc[0].Quota = U("1/4"), rc[1].Quota = U("3/4");
  m.SetCell(wcImobil, 3, Desc(0));
  m.SetCell(wcPersoane, 3, PersCsv(c));
  m.SetCell(wcActe, 3, DeedsCsv(d));
  m.SetCell(wcInscrieri, 3, RegsCsv(rc));
  rows.TakeRows(m);

  auto names = [&](int row) {
    TPersonList l;
    l.LoadFromCsvString(rows.Cell(wcPersoane, row), u',');
    QStringList out;
    for (int i = 0; i < l.Count(); ++i) out << l.GetPerson(i).LastName();
    return out;
  };
  QStringList before1 = Owners(rows, 1);
  before1[1] = U("2:2 1/1[Albu Ana]|1");  // the stale index resolved by its checksum
  const QStringList before3 = Owners(rows, 3);

  TSCBulkCounts n = SortPersSC(rows, 1, 4, false);
  EXPECT_EQ(n.Count, 2) << "row 2 is in order";
  EXPECT_EQ(n.Selected, 4);
  EXPECT_EQ(names(1), (QStringList{U("Albu"), U("Pop"), U("Zet"), U("\xC8\x98tef")})) << "by character codes";
  EXPECT_EQ(Owners(rows, 1), before1);
  EXPECT_EQ(names(3), (QStringList{U("Albu"), U("Pop")}));
  EXPECT_EQ(Owners(rows, 3), before3);
  EXPECT_EQ(rows.UndoStack()->Index(), 1);

  // By share: the larger owner first; equal shares keep the order.
  rows.UndoStack()->Undo();
  n = SortPersSC(rows, 1, 3, true);
  EXPECT_EQ(n.ChangedRows, (QList<int>{1, 3})) << "row 2's owners hold equal shares";
  EXPECT_EQ(names(1), (QStringList{U("Albu"), U("Pop"), U("Zet"), U("\xC8\x98tef")})) << "the part-3 holder last";
  EXPECT_EQ(names(3), (QStringList{U("Albu"), U("Pop")}));
  EXPECT_EQ(Owners(rows, 3), before3);
}

// Persons whose checksums meet (the same name, other data) and persons
// written twice: each registration still names the very record it named,
// the records of one name keeping their order.
TEST_F(SCBulkRecsTest, PersonSortKeepsRecordsOfOneName) {
  TMemRowStore m(kSectorColCount, 2);
  QList<TPerson> a{Pers("Zet", "Vasile"), Pers("Pop", "Ion"), Pers("Zet", "Vasile"), Pers("Zet", "Vasile"),
                   Pers("Albu", "Ana")};
  a[0].Phone = U("07"), a[2].Phone = U("01"), a[3].Phone = U("07");
  ASSERT_EQ(a[0].GetIdChkSum(), a[2].GetIdChkSum());
  const QList<TDeed> d{Deed("1")};
  QList<TRegistration> ra;
  for (int i = 0; i < a.size(); ++i) ra << Reg(2, i + 1, a, {i}, d, 0);
  ra << Reg(2, 9, a, {3, 0, 2}, d, 0);
  m.SetCell(wcImobil, 1, Desc(0));
  m.SetCell(wcPersoane, 1, PersCsv(a));
  m.SetCell(wcActe, 1, DeedsCsv(d));
  m.SetCell(wcInscrieri, 1, RegsCsv(ra));
  rows.TakeRows(m);
  ASSERT_EQ(SortPersSC(rows, 1, 1, false).Count, 1);
  TPersonList after;
  ASSERT_TRUE(after.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  QStringList order;
  for (int i = 0; i < after.Count(); ++i) order << after.GetPerson(i).LastName() + u'/' + after.GetPerson(i).Phone;
  EXPECT_EQ(order, (QStringList{U("Albu/"), U("Pop/"), U("Zet/07"), U("Zet/01"), U("Zet/07")}));
  const TRegistrationList l = Regs(rows, 1);
  ASSERT_EQ(l.Count(), 6);
  const std::vector<int32_t> want[] = {{2}, {1}, {3}, {4}, {0}, {4, 2, 3}};
  for (int j = 0; j < l.Count(); ++j) {
    const TRegistration& g = l.GetRegistration(j);
    EXPECT_EQ(g.LstRefPersIndex, want[j]) << "registration at " << g.Position;
    for (size_t e = 0; e < g.LstRefPersIndex.size(); ++e)
      EXPECT_EQ(after.GetPerson(g.LstRefPersIndex[e]).GetIdChkSum(), g.LstRefPersChkSum[e]);
  }
}

// The rows written as CGxml files and their owners read back by python3's
// xml.etree (every registration with its persons and deed), before and
// after an action: a sort changes no owner, the carry-over only the data of
// the replaced person, the model registration adds one per person.
class SCBulkRecsCgxmlTest : public SCBulkRecsTest {
 protected:
  QString Export(int row, const QString& name) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    im.FIdTeren = QStringLiteral("10%1").arg(row);
    TImobile all;
    all.AddNew(&im);
    TPersonList persons;
    TDeedList deeds;
    persons.LoadFromCsvString(rows.Cell(wcPersoane, row), u',');
    if (!rows.Cell(wcActe, row).isEmpty()) deeds.LoadFromCsvString(rows.Cell(wcActe, row), u',');
    TRegistrationList regs = Regs(rows, row);
    TAncpiXmlFile x;
    const QString file = Path(name + QStringLiteral(".cgxml"));
    TPersAut aut;
    TInfoSuplLucr info;
    EXPECT_TRUE(x.SetAllData(file, aut, &persons, &deeds, &regs, nullptr, &all, &info)) << x.BuildError().toStdString();
    EXPECT_TRUE(x.SaveToFile(file));
    return file;
  }
  QStringList Owners(const QStringList& files) {
    const test::ProcResult r =
        test::Run("python3", QStringList{test::SourceDir() + "/cadastre/editing/sector/tests/data/cgxml_owners.py"} + files);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList out;
    for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) out << l.section(QStringLiteral(": "), 1);
    return out;
  }
};

TEST_F(SCBulkRecsCgxmlTest, OwnersPerPropertyKeptThroughTheActions) {
  PLOVIT_REQUIRE_TOOL("python3");
  Fixture();
  const QStringList before = Owners({Export(1, QStringLiteral("a1"))});
  ASSERT_EQ(before.size(), 1);
  EXPECT_TRUE(before[0].contains(QStringLiteral("[Albu Ana, Zet Vasile]"))) << before[0].toStdString();
  // The sort: the same owners for every registration.
  ASSERT_EQ(SortPersSC(rows, 1, 1, false).Count, 1);
  EXPECT_EQ(Owners({Export(1, QStringLiteral("a2"))}), before);
  // The model registration: one per person, each with its own owner.
  TRegistration model;
  model.LBPartType = 2, model.RegType = kRegIntab, model.RightIndex = 3, model.QuotaPartsType = 1;
  model.RefDeedIndex = 0;
  model.LstRefParc << QStringLiteral("TEREN");
  ASSERT_EQ(AddModelRegSC(rows, 1, 1, model).Count, 3);
  const QString after = Owners({Export(1, QStringLiteral("a3"))}).value(0);
  for (const char* o : {"2:5 1/3 [Albu Ana] 10", "2:6 1/3 [Pop Ion] 10", "2:7 1/3 [Zet Vasile] 10"})
    EXPECT_TRUE(after.contains(QString::fromUtf8(o))) << o << " in " << after.toStdString();
  for (const QString& l : before[0].split(QStringLiteral(" | ")))
    EXPECT_TRUE(after.contains(l)) << "kept: " << l.toStdString();
}

TEST(SCRepoint, ReferencesFollowThePersons) {
  const QList<TPerson> old{Pers("B", "x"), Pers("A", "y"), Pers("B", "x")};  // two equal records
  const QList<TPerson> now{Pers("A", "y"), Pers("B", "x"), Pers("B", "x")};
  const QList<TDeed> d;
  const QString regs = RegsCsv({Reg(2, 1, old, {0, 1}, d, -1), Reg(2, 2, old, {2}, d, -1)});
  TPersonList was, is;
  ASSERT_TRUE(was.LoadFromCsvString(PersCsv(old), u','));
  ASSERT_TRUE(is.LoadFromCsvString(PersCsv(now), u','));
  TRegistrationList l;
  ASSERT_TRUE(l.LoadFromCsvString(regs, u','));
  EXPECT_EQ(RepointRegsAfterPersOrder(l, was, is), 2);
  EXPECT_EQ(l.GetRegistration(0).LstRefPersIndex, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(l.GetRegistration(1).LstRefPersIndex, (std::vector<int32_t>{2})) << "each equal record its own place";
  TRegistrationList same;
  ASSERT_TRUE(same.LoadFromCsvString(regs, u','));
  EXPECT_EQ(RepointRegsAfterPersOrder(same, was, was), 0);
  EXPECT_EQ(same.SaveToCsvString(u','), regs);
}

// The carry-over: rows 2..5 hold the same person with other data, by name
// and by code; row 1 is the edited row.
class SCCarryTest : public SCBulkRecsTest {
 protected:
  void CarryFixture() {
    TMemRowStore m(kSectorColCount, 7);
    edited = Pers("Pop", "Ion", "1800101123456");
    edited.Phone = U("0740");
    const QList<TDeed> d{Deed("1")};
    auto put = [&](int row, const QList<TPerson>& ps) {
      m.SetCell(wcImobil, row, Desc(0));
      m.SetCell(wcPersoane, row, PersCsv(ps));
      m.SetCell(wcActe, row, DeedsCsv(d));
      QList<int> all;
      for (int i = 0; i < ps.size(); ++i) all << i;
      m.SetCell(wcInscrieri, row, RegsCsv({Reg(2, 1, ps, all, d, 0)}));
    };
    put(1, {edited});
    put(2, {Pers("Albu", "Ana"), Pers("Pop", "Ion", "1800101123456")});  // same name and code
    put(3, {Pers("Pop", "Ion", "2900101000000")});                       // same name only
    put(4, {Pers("Popescu", "Ioan", "1800101123456")});                  // same code only
    put(5, {edited});                                                    // already equal
    TPerson ph = Pers("Pop", "Ion", "0000000000000");
    put(6, {Pers("Anton", "Mihai", "0000000000000")});  // a placeholder code
    rows.TakeRows(m);
    placeholder = ph;
  }
  TPerson edited, placeholder;
};

TEST_F(SCCarryTest, QuestionsAndAnswers) {
  struct Case {
    const char* what;
    bool byName;
    QList<std::pair<int, bool>> answers;  // per question: answer, apply to all
    QList<int> wantQuestions;  // the questions asked: number * 10 + row
    int replaced, rectified;
  } const cases[] = {
      {"all yes", true, {{mrYes, false}, {mrYes, false}, {mrYes, false}}, {3162, 3163, 3174}, 3, 2},
      // Question 316 is not asked at all, also where the code matches too.
      {"by name off: only the code-only row is asked", false, {{mrYes, false}}, {3174}, 1, 1},
      {"yes for all at the first", true, {{mrYes, true}}, {3162}, 3, 2},
      {"no for all at the first", true, {{mrNo, true}}, {3162}, 0, 0},
      {"cancel at the second keeps the first", true, {{mrYes, false}, {mrCancel, false}}, {3162, 3163}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarryFixture();
    const QStringList owners2 = Owners(rows, 2);
    QList<int> asked;
    const TSCCarryCounts n = ReplacePersInOtherRows(
        rows, edited, 1, c.byName, [&](int q, int row, const QString& name, const QString&, bool& all) {
          asked << q * 10 + row;
          EXPECT_FALSE(name.isEmpty());
          const auto a = c.answers.value(int(asked.size()) - 1, {mrNo, false});
          all = a.second;
          return a.first;
        });
    EXPECT_EQ(asked, c.wantQuestions);
    EXPECT_EQ(n.Replaced, c.replaced);
    EXPECT_EQ(n.Rectified, c.rectified) << "a reference per replaced person whose identity changed";
    // Every reference resolves after the change; the replaced persons are
    // the edited one.
    for (int r = 2; r <= 6; ++r)
      for (const QString& o : Owners(rows, r)) EXPECT_FALSE(o.contains(u'?')) << r << o.toStdString();
    if (c.replaced >= 1 && c.byName) {
      TPersonList l;
      l.LoadFromCsvString(rows.Cell(wcPersoane, 2), u',');
      EXPECT_TRUE(l.GetPerson(1).IsEqualWith(edited));
      EXPECT_EQ(Owners(rows, 2), owners2) << "the same names, now the edited record";
    }
  }
  // An answer for all given for one person holds for the next person of the
  // same action.
  CarryFixture();
  TSCCarryState state;
  int asked = 0;
  const auto yesAll = [&](int, int, const QString&, const QString&, bool& all) {
    ++asked;
    all = true;
    return int(mrYes);
  };
  TPerson albu = Pers("Albu", "Ana");
  albu.Phone = U("0721");
  ReplacePersInOtherRows(rows, edited, 1, true, yesAll, {}, &state);
  const TSCCarryCounts second = ReplacePersInOtherRows(rows, albu, 1, true, yesAll, {}, &state);
  EXPECT_EQ(asked, 1) << "asked once for both persons";
  EXPECT_EQ(second.Replaced, 1) << "row 2's Albu replaced without a question";
  EXPECT_FALSE(state.Ask);

  // A placeholder code matches no other placeholder; the same name still does.
  CarryFixture();
  QList<int> questions;
  ReplacePersInOtherRows(rows, placeholder, 1, true, [&](int q, int row, const QString&, const QString&, bool&) {
    questions << q * 10 + row;
    return mrNo;
  });
  EXPECT_EQ(questions, (QList<int>{3162, 3163, 3165})) << "row 6's placeholder code is no match";
}

}  // namespace
}  // namespace plovit::cadastre::editing
