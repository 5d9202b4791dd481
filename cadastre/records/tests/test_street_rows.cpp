// The street names of a whole table: gathered from the properties and their
// buildings of a multiple-cadastre and a sector table (exactly equal texts
// once, natural order, land parcels and persons outside the unit left out),
// and the checks finding one street written in several ways on crafted
// pairs: diacritics and letter case (571), one character (572), swapped
// words (577), one name under two street types (573).
#include "StreetRows.h"

#include <QVector>
#include <gtest/gtest.h>

#include "Imobile.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RegistersFixture.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// An address of a street in Cluj-Napoca (locality 101 of the unit 100 of the
// register fixture).
void Street(TAddress& a, int8_t type, const char* name, int32_t siruta = 101) {
  a.SetAddressSiruta(siruta);
  a.StreetType = type;
  a.SetStreetName(U(name));
}

TImobil* Imob(const char* street, std::initializer_list<const char*> buildings = {}) {
  auto* im = new TImobil;
  Street(im->FAddress, 13, street);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  Street(land->EditAddress(), 13, "Teren Ignorat");
  im->Parcele.Add(land);
  int n = 1;
  for (const char* b : buildings) {
    auto* c = new TParcela;
    c->FNumar = n++;
    Street(c->EditAddress(), 13, b);
    im->Parcele.Add(c);
  }
  return im;
}

struct TTable {
  QVector<QStringList> rows;
  int groups = 0, open = 0;
  bool writesOpen = false;  // the writes checked to stand inside the group
  explicit TTable(int n) : rows(n + 1, QStringList(15)) {}
  TRowHost Host() {
    TRowHost h;
    h.RowCount = [this] { return int(rows.size()); };
    h.Cell = [this](int c, int r) { return rows[r][c]; };
    h.WriteCell = [this](int c, int r, const QString& t) {
      if (writesOpen) { EXPECT_EQ(open, 1); }
      rows[r][c] = t;
    };
    h.Group = [this](bool on) { on ? (++groups, ++open) : --open; };
    return h;
  }
};

using StreetRows = test::RegistersTest;

TEST_F(StreetRows, GatheredFromPropertiesBuildingsAndPersonsOfTheUnit) {
  TTable sc(3);
  std::unique_ptr<TImobil> a(Imob("Unirii 10", {"Libertăţii"})), b(Imob("Unirii 9")), c(Imob("Unirii 10"));
  sc.rows[1][10] = a->SaveToCsvString(u',');
  sc.rows[2][10] = b->SaveToCsvString(u',');
  sc.rows[3][10] = c->SaveToCsvString(u',');
  TPerson here, there, abroad;
  here.SetLastName(U("Pop")), here.SetFirstName(U("Ion"));
  there = abroad = here;
  Street(here.Address, 13, "Horea");
  Street(there.Address, 13, "Cloşca", 201);  // Floreşti: another unit
  abroad.Address.IsOutRomania = true, abroad.Address.Description = U("Berlin");
  TPersonList pl;
  pl.Add(here), pl.Add(there), pl.Add(abroad);
  sc.rows[1][11] = pl.SaveToCsvString(u',');
  QStringList got = GatherStreets(sc.Host(), TStreetTable::Sector, false, 100);
  ASSERT_EQ(got.size(), 3) << got.join(u'|').toStdString();
  EXPECT_TRUE(got[0].endsWith(U("Libertăţii"))) << got[0].toStdString();
  EXPECT_TRUE(got[1].endsWith(U("Unirii 9"))) << "natural order: 9 before 10";
  EXPECT_TRUE(got[2].endsWith(U("Unirii 10")));
  got = GatherStreets(sc.Host(), TStreetTable::Sector, true, 100);
  ASSERT_EQ(got.size(), 4) << "only the person of the unit: " << got.join(u'|').toStdString();
  EXPECT_TRUE(got[0].endsWith(U("Horea")));

  TTable cm(1);
  TImobile work;
  work.Add(Imob("Avram Iancu"));
  work.Add(Imob("Horea"));
  cm.rows[1][10] = work.SaveToCsvString(u',');
  EXPECT_EQ(GatherStreets(cm.Host(), TStreetTable::MultipleCadastre, false, 0).size(), 2);
}

TEST_F(StreetRows, ReplacementRunOverPropertiesBuildingsAndAskedPersons) {
  TTable t(3);
  t.writesOpen = true;
  std::unique_ptr<TImobil> a(Imob("Unirii", {"Eroilor"})), b(Imob("Horea", {"Unirii"})), c(Imob("Vechi"));
  t.rows[1][10] = a->SaveToCsvString(u',');
  t.rows[2][10] = b->SaveToCsvString(u',');
  t.rows[3][10] = c->SaveToCsvString(u',');
  for (int r = 1; r <= 3; ++r) {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(t.rows[r][10], u','));
    t.rows[r][5] = im.FAddress.GetTextStrada();
  }
  TPerson p1, p2, p3;
  p1.SetLastName(U("Pop")), p1.SetFirstName(U("Ion"));
  p2 = p3 = p1;
  p2.SetFirstName(U("Ana")), p3.SetFirstName(U("Dan"));
  for (TPerson* p : {&p1, &p2, &p3}) Street(p->Address, 13, "Unirii");
  TPersonList pl;
  pl.Add(p1), pl.Add(p2), pl.Add(p3);
  t.rows[1][11] = pl.SaveToCsvString(u',');
  const QString persBefore = t.rows[1][11];

  // Applied in order: Vechi becomes Unirii, then every Unirii becomes Nouă.
  const std::vector<TStreetChange> changes = {{U("Str. Vechi"), U("Str. Unirii")}, {U("Str. Unirii"), U("Str. Nouă")}};
  QStringList asked;
  int calls = 0;
  const TAskPersStreet ask = [&](const QString& name, const QString& street, const QString& from, const QString& to,
                                 bool& toAll) {
    asked << name + u'|' + street + u'|' + from + u'|' + to;
    toAll = ++calls == 2;
    return calls == 1 ? int(mrYes) : int(mrNo);  // Yes, then No for all
  };
  const TStreetRunResult res = ReplaceStreetsInRows(t.Host(), TStreetTable::Sector, changes, true, 100, ask);
  EXPECT_EQ(t.groups, 1);
  EXPECT_EQ(res.Properties, 3);
  EXPECT_EQ(res.Buildings, 1);
  EXPECT_EQ(res.Persons, 1);
  EXPECT_EQ(res.Streets, 5) << "row 3's address counts for both changes";
  EXPECT_EQ(t.rows[1][5], U("Str. Nouă"));
  EXPECT_EQ(t.rows[2][5], U("Str. Horea")) << "only its building matched";
  EXPECT_EQ(t.rows[3][5], U("Str. Nouă")) << "the later change saw the earlier one's result";
  ASSERT_EQ(asked.size(), 2) << "No for all asks nothing more";
  // The row's street as it stands then: its property was changed first.
  EXPECT_TRUE(asked[0].endsWith(U("|Str. Nouă|Str. Unirii|Str. Nouă"))) << asked[0].toStdString();
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(t.rows[1][11], u','));
  EXPECT_EQ(back.GetPerson(0).Address.GetTextStrada(), U("Str. Nouă"));
  EXPECT_EQ(back.GetPerson(1).Address.GetTextStrada(), U("Str. Unirii"));
  EXPECT_EQ(back.GetPerson(2).Address.GetTextStrada(), U("Str. Unirii"));

  // Cancel keeps the row's persons as they were; the property change stays.
  TTable u(1);
  u.rows[1][10] = a->SaveToCsvString(u',');
  u.rows[1][11] = persBefore;
  const TStreetRunResult cancelled = ReplaceStreetsInRows(
      u.Host(), TStreetTable::Sector, {{U("Str. Unirii"), U("Str. Nouă")}}, true, 100,
      [](const QString&, const QString&, const QString&, const QString&, bool&) { return int(mrCancel); });
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_EQ(u.rows[1][11], persBefore);
  EXPECT_EQ(cancelled.Properties, 1);

  // An empty new name removes the street; its addresses are counted first.
  EXPECT_EQ(CountStreetAddresses(t.Host(), TStreetTable::Sector, U("Str. Horea"), true, 100), 1);
  ReplaceStreetsInRows(t.Host(), TStreetTable::Sector, {{U("Str. Horea"), QString()}}, false, 0);
  TImobil gone;
  ASSERT_TRUE(gone.LoadFromCsvString(t.rows[2][10], u','));
  EXPECT_TRUE(gone.FAddress.GetTextStrada().isEmpty());
  EXPECT_TRUE(t.rows[2][5].isEmpty());
}

TEST(StreetChecks, FindOneStreetWrittenSeveralWays) {
  const struct {
    const char* a;
    const char* b;
    int warn;
  } cases[] = {
      {"Str. Ştefan cel Mare", "Str. Stefan cel Mare", 571},
      {"Str. Avram Iancu", "Str. AVRAM IANCU", 571},
      {"Str. Avram Iancu", "Str. Avram Iancul", 572},
      {"Str. Avram Iancu", "Str. Iancu Avram", 577},
      {"Bdul. Unirii", "Str. Unirii", 573},
  };
  for (const auto& c : cases) {
    const std::vector<TStreetFinding> f = CheckStreets({U(c.a), U(c.b)});
    const bool found = std::any_of(f.begin(), f.end(), [&](const TStreetFinding& x) { return x.WarnNo == c.warn; });
    EXPECT_TRUE(found) << c.a << " / " << c.b << ": " << f.size() << " findings";
  }
  EXPECT_TRUE(CheckStreets({U("Str. Horea"), U("Str. Cloşca")}).empty());
  EXPECT_TRUE(CheckStreets({U("Str. Horea")}).empty());
  uint8_t type = 0;
  QString name;
  SplitStreetText(U("Bdul. Unirii"), type, name);
  EXPECT_EQ(name, U("Unirii"));
  EXPECT_EQ(type, 1);
  SplitStreetText(U("Unirii"), type, name);
  EXPECT_EQ(type, 13);
}

}  // namespace
}  // namespace plovit::cadastre
