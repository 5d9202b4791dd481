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
  Street(land->FAddress, 13, "Teren Ignorat");
  im->Parcele.Add(land);
  int n = 1;
  for (const char* b : buildings) {
    auto* c = new TParcela;
    c->FNumar = n++;
    Street(c->FAddress, 1, b);
    im->Parcele.Add(c);
  }
  return im;
}

struct TTable {
  QVector<QStringList> rows;
  explicit TTable(int n) : rows(n + 1, QStringList(15)) {}
  TRowHost Host() {
    TRowHost h;
    h.RowCount = [this] { return int(rows.size()); };
    h.Cell = [this](int c, int r) { return rows[r][c]; };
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
  EXPECT_TRUE(got[1].endsWith(U("Horea")));

  TTable cm(1);
  TImobile work;
  work.Add(Imob("Avram Iancu"));
  work.Add(Imob("Horea"));
  cm.rows[1][10] = work.SaveToCsvString(u',');
  EXPECT_EQ(GatherStreets(cm.Host(), TStreetTable::MultipleCadastre, false, 0).size(), 2);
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
