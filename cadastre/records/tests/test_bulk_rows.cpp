// The bulk changes over a fixture table without widgets: the gathering
// counting every occurrence (a person's cedilla twin marked, never merged),
// a deed deleted and a deed or a person replaced in exactly the rows holding
// it, as one undo group, the registrations of a systematic work removed or
// remapped only for the named deed or person — also when another deed of the
// row has the same reference checksum — and never read outside systematic
// works.
#include "BulkRows.h"

#include <QVector>
#include <gtest/gtest.h>

#include "DeedList.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkDocument.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A table of rows of 15 cells; the writes and the undo groups counted.
struct TTable {
  QVector<QStringList> rows;
  int writes = 0, groups = 0, open = 0;
  explicit TTable(int n) : rows(n + 1, QStringList(15)) {}
  TRowHost Host() {
    TRowHost h;
    h.RowCount = [this] { return int(rows.size()); };
    h.Cell = [this](int c, int r) { return rows[r][c]; };
    h.WriteCell = [this](int c, int r, const QString& t) {
      EXPECT_EQ(open, 1) << "a write outside the undo group";
      rows[r][c] = t, ++writes;
    };
    h.Group = [this](bool on) {
      if (on) ++groups, ++open;
      else --open;
    };
    return h;
  }
};

TDeed Deed(const QString& nr, double date, const char* auth) {
  TDeed d;
  d.Number = nr, d.Data = date, d.FDeedType = 0, d.Authority = U(auth);
  return d;
}

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica, p.SetLastName(U(last)), p.SetFirstName(U(first)), p.CnpCui = U(cnp);
  return p;
}

QString DeedsCsv(std::initializer_list<TDeed> ds) {
  TDeedList l;
  for (const TDeed& d : ds) l.Add(d, false);
  return l.SaveToCsvString(u',');
}

QString PersCsv(std::initializer_list<TPerson> ps) {
  TPersonList l;
  for (const TPerson& p : ps) l.Add(p);
  return l.SaveToCsvString(u',');
}

TRegistration RegOn(int deedIndex, const TDeed& d, std::initializer_list<std::pair<int, TPerson>> persons = {}) {
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.Quota = U("1/1");
  r.RefDeedIndex = deedIndex, r.RefDeedChkSum = d.GetIdChkSum();
  for (const auto& [i, p] : persons) r.AddRefPers(i, p.GetIdChkSum());
  return r;
}

QString RegsCsv(std::initializer_list<TRegistration> rs) {
  TRegistrationList l;
  for (const TRegistration& r : rs) l.Add(r);
  return l.SaveToCsvString(u',');
}

TRegistrationList Regs(const QString& csv) {
  TRegistrationList l;
  EXPECT_TRUE(l.LoadFromCsvString(csv, u','));
  return l;
}

// A deed other than d whose reference checksum is d's (another authority).
TDeed Collision(const TDeed& d) {
  for (char16_t c1 = 0x41; c1 < 0x300; ++c1)
    for (char16_t c2 = 0x41; c2 < 0x300; ++c2) {
      TDeed c = d;
      c.Authority = U("Notar ") + QChar(c1) + QChar(c2);
      if (c.GetIdChkSum() == d.GetIdChkSum() && !c.IsEqualWith(d)) return c;
    }
  ADD_FAILURE() << "no deed of the same checksum";
  return d;
}

TEST(BulkRows, GatheringCountsEveryOccurrenceAndMarksCedillaTwins) {
  TTable t(3);
  const TDeed a = Deed("12", 43500, "Notar A"), b = Deed("13", 43500, "Notar B");
  t.rows[1][12] = DeedsCsv({a, a});
  t.rows[3][12] = DeedsCsv({b, a});
  const auto deeds = GatherDeeds(t.Host());
  ASSERT_EQ(deeds.size(), 2u);
  EXPECT_TRUE(deeds[0].Deed.IsEqualWith(a));
  EXPECT_EQ(deeds[0].Count, 3);
  EXPECT_EQ(deeds[0].FirstRow, 1);
  EXPECT_EQ(deeds[1].FirstRow, 3);

  t.rows[1][11] = PersCsv({Pers("Şerban", "Ion", "1800101221144"), Pers("Pop", "Ana", "")});
  t.rows[2][11] = PersCsv({Pers("Șerban", "Ion", "1800101221144"), Pers("Pop", "Ana", ""), Pers("", "", "")});
  t.rows[3][11] = PersCsv({Pers("Pop", "Ana", "")});
  const auto persons = GatherPersons(t.Host());
  ASSERT_EQ(persons.size(), 3u) << "the cedilla keeps persons apart; a person without a name is none";
  EXPECT_EQ(persons[1].Count, 3);
  EXPECT_EQ(persons[0].TwinOf, 2) << "cedilla against comma below: marked";
  EXPECT_EQ(persons[2].TwinOf, 0);
  EXPECT_EQ(persons[1].TwinOf, -1);
  EXPECT_EQ(CountRowsWithPerson(t.Host(), Pers("Pop", "Ana", "")), 3);
  EXPECT_EQ(CountRowsWithDeed(t.Host(), a), 2);
}

TEST(BulkRows, DeleteDeedTakesOnlyItsRegistrations) {
  const TDeed a = Deed("12", 43500, "Notar A"), b = Deed("13", 43600, "Notar B");
  const TDeed twin = Collision(a);
  TTable t(3);
  t.rows[1][12] = DeedsCsv({a, b, twin});
  t.rows[1][13] = RegsCsv({RegOn(0, a), RegOn(1, b), RegOn(2, twin)});
  t.rows[2][12] = DeedsCsv({b});
  t.rows[2][13] = RegsCsv({RegOn(0, b)});
  t.rows[3][12] = DeedsCsv({a});
  const QStringList row2 = t.rows[2];
  const TBulkResult res = DeleteDeedInRows(t.Host(), a, true, true);
  EXPECT_EQ(t.groups, 1);
  EXPECT_EQ(res.Identified, 2);
  EXPECT_EQ(res.Rows, (QList<int>{1, 3}));
  EXPECT_EQ(res.RegRows, QList<int>{1});
  EXPECT_EQ(res.RegsChanged, 1);
  EXPECT_EQ(t.rows[2], row2) << "a row without the deed untouched";
  TDeedList left;
  ASSERT_TRUE(left.LoadFromCsvString(t.rows[1][12], u','));
  ASSERT_EQ(left.Count(), 2);
  const TRegistrationList regs = Regs(t.rows[1][13]);
  ASSERT_EQ(regs.Count(), 2) << "the twin's registration stays";
  EXPECT_EQ(regs.GetRegistration(0).RefDeedIndex, 0);
  EXPECT_EQ(regs.GetRegistration(0).RefDeedChkSum, b.GetIdChkSum());
  EXPECT_EQ(regs.GetRegistration(1).RefDeedIndex, 1) << "the twin followed to its new index";
  EXPECT_TRUE(left.GetDeed(regs.GetRegistration(1).RefDeedIndex).IsEqualWith(twin));
  EXPECT_TRUE(t.rows[3][12].isEmpty());

  // Outside systematic works the registrations are not read or written.
  TTable m(1);
  m.rows[1][12] = DeedsCsv({a, b});
  m.rows[1][13] = U("kept as it is");
  DeleteDeedInRows(m.Host(), a, false, true);
  EXPECT_EQ(m.rows[1][13], U("kept as it is"));
  // Kept registrations lose their deed instead when the box is off.
  TTable k(1);
  k.rows[1][12] = DeedsCsv({a});
  k.rows[1][13] = RegsCsv({RegOn(0, a)});
  const TBulkResult kept = DeleteDeedInRows(k.Host(), a, true, false);
  EXPECT_EQ(kept.RegsChanged, 0) << "an unlinked registration is not counted as deleted";
  EXPECT_EQ(kept.RegRows, QList<int>{1}) << "its cell is written all the same";
  ASSERT_EQ(Regs(k.rows[1][13]).Count(), 1);
  EXPECT_EQ(Regs(k.rows[1][13]).GetRegistration(0).RefDeedIndex, -1);
}

TEST(BulkRows, ReplaceDeedAndPersonChangeExactlyTheirRows) {
  const TDeed a = Deed("12", 43500, "Notar A"), twin = Collision(a);
  TDeed a2 = a;
  a2.Authority = U("Notar A2");
  TTable t(2);
  t.rows[1][12] = DeedsCsv({twin, a});
  t.rows[1][13] = RegsCsv({RegOn(0, twin), RegOn(1, a)});
  t.rows[2][12] = DeedsCsv({twin});
  TBulkResult res = ReplaceDeedInRows(t.Host(), a, a2, true, true);
  EXPECT_EQ(res.Rows, QList<int>{1});
  EXPECT_EQ(res.RegsChanged, 1);
  TRegistrationList regs = Regs(t.rows[1][13]);
  EXPECT_EQ(regs.GetRegistration(0).RefDeedChkSum, twin.GetIdChkSum()) << "the twin's registration not remapped";
  EXPECT_EQ(regs.GetRegistration(1).RefDeedChkSum, a2.GetIdChkSum());
  TDeedList l;
  ASSERT_TRUE(l.LoadFromCsvString(t.rows[1][12], u','));
  EXPECT_EQ(l.GetDeed(1).Authority, U("Notar A2"));
  EXPECT_TRUE(l.FAccNoData);
  // The same again: nothing left to replace, nothing written.
  const int writes = t.writes;
  res = ReplaceDeedInRows(t.Host(), a, a2, true, true);
  EXPECT_EQ(res.Identified, 0);
  EXPECT_EQ(t.writes, writes);

  const TPerson ion = Pers("Pop", "Ion", "1800101221144"), ana = Pers("Pop", "Ana", "2950315400123");
  TPerson ion2 = ion;
  ion2.Email = U("ion@example.ro");
  TTable p(3);
  p.rows[1][11] = PersCsv({ion, ana, ion});
  p.rows[1][13] = RegsCsv({RegOn(0, a, {{0, ion}, {1, ana}})});
  p.rows[2][11] = PersCsv({ana});
  p.rows[3][11] = PersCsv({ion2});
  const QStringList row2 = p.rows[2], row3 = p.rows[3];
  res = ReplacePersonInRows(p.Host(), ion, ion2, true);
  EXPECT_EQ(p.groups, 1);
  EXPECT_EQ(res.Identified, 3) << "twice in row 1, once in row 3";
  EXPECT_EQ(res.Rows, QList<int>{1}) << "row 3 already held the new data";
  EXPECT_EQ(p.rows[2], row2);
  EXPECT_EQ(p.rows[3], row3);
  regs = Regs(p.rows[1][13]);
  EXPECT_EQ(regs.GetRegistration(0).RefPersChkSum(0), ion2.GetIdChkSum());
  EXPECT_EQ(regs.GetRegistration(0).RefPersChkSum(1), ana.GetIdChkSum());
  // A multiple-cadastre table: the registrations column stays.
  TTable m(1);
  m.rows[1][11] = PersCsv({ion});
  m.rows[1][13] = U("x");
  ReplacePersonInRows(m.Host(), ion, ion2, false);
  EXPECT_EQ(m.rows[1][13], U("x"));
}

TEST(BulkRows, AuthorityMaskFoldsBothSides) {
  std::vector<TGatheredDeed> deeds;
  for (const char* a : {"Primăria Cluj-Napoca", "PRIMARIA TURDA", "Notar Pop", "", "Judecătoria Cluj"})
    deeds.push_back({Deed("1", 43500, a), 1, 1});
  const struct {
    const char* mask;
    std::vector<int> want;
  } cases[] = {
      {"*", {0, 1, 2, 4}},           // every deed with an authority
      {"**", {0, 1, 2, 4}},
      {"primaria*", {0, 1}},          // begins with, either spelling and case
      {"*cluj*", {0, 4}},
      {"*TURDA", {1}},
      {"notar pop", {2}},             // equal
      {"notar*pop", {}},              // a star inside is a character
      {"  *cluj-napoca ", {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(DeedsWithAuthorityMask(deeds, U(c.mask)), c.want) << c.mask;
}

// Over a work's rows the bulk changes read each row's lists through the
// work's readers (the host's ReadParts), not from a cell's text, and leave
// the same cells, results and registrations as over a plain table; each
// change is one command on the work's stack, and a column the host hides
// (a multiple-cadastre row's column 13) is neither read nor written.
TEST(BulkRows, AWorksRowsAreReadThroughTheWorksReadersWithTheSameResult) {
  const TDeed a = Deed("12", 43500, "Notar A"), b = Deed("13", 43600, "Notar B"), twin = Collision(a);
  TDeed a2 = a;
  a2.Authority = U("Notar A2");
  const TPerson ion = Pers("Pop", "Ion", "1800101221144"), ana = Pers("Pop", "Ana", "2950315400123");
  TPerson ion2 = ion;
  ion2.Email = U("ion@example.ro");
  auto fill = [&](auto set) {
    set(1, 11, PersCsv({ion, ana}));
    set(1, 12, DeedsCsv({a, b, twin}));
    set(1, 13, RegsCsv({RegOn(0, a, {{0, ion}}), RegOn(1, b, {{1, ana}}), RegOn(2, twin)}));
    set(2, 11, PersCsv({ana}));
    set(2, 12, DeedsCsv({b}));
    set(2, 13, RegsCsv({RegOn(0, b, {{0, ana}})}));
    set(3, 11, PersCsv({ion}));
    set(3, 12, DeedsCsv({a}));
    set(3, 13, U("refused registrations"));
  };
  using TChange = std::function<TBulkResult(const TRowHost&)>;
  const std::vector<std::pair<const char*, TChange>> changes = {
      {"delete", [&](const TRowHost& h) { return DeleteDeedInRows(h, a, true, true); }},
      {"replace deed", [&](const TRowHost& h) { return ReplaceDeedInRows(h, a, a2, false, true); }},
      {"replace person", [&](const TRowHost& h) { return ReplacePersonInRows(h, ion, ion2, true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    TTable t(3);
    fill([&](int r, int c, const QString& v) { t.rows[r][c] = v; });
    TWorkDocument doc(TWorkKind::Sector);
    TMemRowStore& rows = doc.Rows();
    rows.SetRowCount(4);
    fill([&](int r, int c, const QString& v) { rows.SetCell(c, r, v); });
    TRowHost h = WorkRowsHost([&]() -> TWorkRowStore* { return &rows; }, {});
    int reads = 0;
    h.ReadParts = [inner = h.ReadParts, &reads](int r, uint32_t parts, TWorkRecord& rec) {
      ++reads;
      return inner(r, parts, rec);
    };
    EXPECT_EQ(GatherDeeds(h).size(), GatherDeeds(t.Host()).size());
    EXPECT_EQ(GatherPersons(h).size(), GatherPersons(t.Host()).size());
    EXPECT_EQ(CountRowsWithDeed(h, a), CountRowsWithDeed(t.Host(), a));
    EXPECT_EQ(CountRowsWithPerson(h, ion), CountRowsWithPerson(t.Host(), ion));
    reads = 0;
    const TBulkResult want = change(t.Host()), got = change(h);
    EXPECT_GT(reads, 0) << "the rows read by the work's readers";
    EXPECT_EQ(got.Identified, want.Identified);
    EXPECT_EQ(got.RegsChanged, want.RegsChanged);
    EXPECT_EQ(got.Rows, want.Rows);
    EXPECT_EQ(got.RegRows, want.RegRows);
    EXPECT_FALSE(want.Rows.isEmpty());
    for (int r = 1; r <= 3; ++r)
      for (int c = 11; c <= 13; ++c) EXPECT_EQ(rows.Cell(c, r), t.rows[r][c]) << "row " << r << " column " << c;
    EXPECT_EQ(doc.UndoStack().Index(), 1) << "one command";
    ASSERT_TRUE(doc.Undo());
    TTable before(3);
    fill([&](int r, int c, const QString& v) { before.rows[r][c] = v; });
    for (int r = 1; r <= 3; ++r)
      for (int c = 11; c <= 13; ++c) EXPECT_EQ(rows.Cell(c, r), before.rows[r][c]);
  }

  // A host hiding column 13: the registrations stay as they are.
  TWorkDocument doc(TWorkKind::Sector);
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(2);
  rows.SetCell(12, 1, DeedsCsv({a, b}));
  const QString regs = RegsCsv({RegOn(0, a), RegOn(1, b)});
  rows.SetCell(13, 1, regs);
  const TRowHost hidden = WorkRowsHost([&]() -> TWorkRowStore* { return &rows; }, {}, {}, kBulkColRegs);
  const TBulkResult res = DeleteDeedInRows(hidden, a, true, true);
  EXPECT_EQ(res.Rows, QList<int>{1});
  EXPECT_EQ(res.RegsChanged, 0);
  EXPECT_EQ(rows.Cell(13, 1), regs);
}

}  // namespace
}  // namespace plovit::cadastre
