// The street-name checks: one table of name lists, each reaching one warning
// number, with the texts and indexes handed to the callback.
#include "ImobileStreet.h"

#include "VudGlobals.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

constexpr uint8_t kStreetAl = 0, kStreetStr = 13;

struct StreetFinding {
  int i, j, no;
  QString s1, s2, s3;
  intptr_t node;
};

struct StreetCase {
  const char* name;
  std::vector<std::pair<const char16_t*, uint8_t>> streets;
  int check;  // 0 diacritics, 1 one char, 2 inverted words, 3 street types, 4 multiple types
  bool withNames;
  int no;
  std::vector<StreetFinding> want;
};

TEST(ImobileStreet, EveryWarningWithItsTexts) {
  cadastre::ResetVudGlobals();
  const StreetCase cases[] = {
      {"diacritics by row", {{u"Ştefan cel Mare", 13}, {u"Stefan cel Mare", 13}, {u"Stefan cel Mare", 13}}, 0, false,
       555, {{0, 1, 555, "0", "1", "", 7}, {0, 2, 555, "0", "2", "", 7}}},
      {"diacritics by name", {{u"Unirii", 13}, {u"UNIRII", 13}}, 0, true, 571, {{0, 1, 571, "Unirii", "UNIRII", "", 7}}},
      {"one char by row", {{u"Mihai Viteazu", 13}, {u"Mihai Viteazul", 13}, {u"Unirii", 13}, {u"Unirea", 13}}, 1,
       false, 556, {{0, 1, 556, "0", "1", "l", 7}}},
      {"one char by name, Roman numerals", {{u"Carol I", 13}, {u"Carol", 13}, {u"Cuza", 13}, {u"Cuze", 13}}, 1, true,
       572, {{2, 3, 572, "Cuza", "Cuze", "a/e", 7}}},
      {"inverted by row", {{u"Ion Creangă", 13}, {u"Creangă Ion", 13}, {u"Ion Creangă", 13}}, 2, false, 561,
       {{0, 1, 561, "0", "1", "", 7}, {1, 2, 561, "1", "2", "", 7}}},
      {"inverted by name", {{u"Avram Iancu", 13}, {u"Iancu Avram", 13}}, 2, true, 577,
       {{0, 1, 577, "Avram Iancu", "Iancu Avram", "", 7}}},
      {"street types", {{u"Florilor", kStreetStr}, {u"Florilor", kStreetAl}}, 3, false, 509,
       {{0, 1, 509, "0", "Str.", "1", 0}}},
      {"multiple types", {{u"Florilor", kStreetStr}, {u"Florilor", kStreetAl}, {u"florilor", kStreetAl}, {u"", 13}}, 4,
       true, 573, {{0, 2, 573, "Florilor", "„Strada”, „Aleea” şi „Aleea”", "", 7}}},
  };
  for (const StreetCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StreetFinding> got;
    TCheckStreet cs([&](int i, int j, int no, const QString& a, const QString& b, const QString& t, intptr_t node) {
      got.push_back({i, j, no, a, b, t, node});
    });
    for (auto [n, t] : c.streets) cs.AddStr(QString::fromUtf16(n), t);
    int count = 0;
    const int last = cs.Count() - 1;
    switch (c.check) {
      case 0: cs.CheckDblWithDiacritice(0, last, c.no, 7, c.withNames, count); break;
      case 1: cs.CheckDifOneChar(0, last, c.no, 7, c.withNames, count); break;
      case 2: cs.CheckInversWord(0, last, c.no, 7, c.withNames, count); break;
      case 3: cs.CheckDblStrType(0, last, c.no); break;
      default: cs.CheckMultipleStrType(0, last, c.no, 7, count); break;
    }
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].i, c.want[k].i);
      EXPECT_EQ(got[k].j, c.want[k].j);
      EXPECT_EQ(got[k].no, c.want[k].no);
      EXPECT_EQ(got[k].s1, c.want[k].s1);
      EXPECT_EQ(got[k].s2, c.want[k].s2);
      EXPECT_EQ(got[k].s3, c.want[k].s3);
      EXPECT_EQ(got[k].node, c.want[k].node);
    }
    EXPECT_EQ(count, c.check == 3 ? 0 : int(c.want.size()));
  }
}

TEST(ImobileStreet, ListOperationsAndQuietCases) {
  int calls = 0;
  TCheckStreet cs([&](int, int, int, const QString&, const QString&, const QString&, intptr_t) { ++calls; });
  cs.AddStr(QStringLiteral("A"), 13);
  cs.SetStr(QStringLiteral("B"), 13, 1);  // at Count: nothing
  EXPECT_EQ(cs.Count(), 1);
  cs.SetCount(3);
  EXPECT_EQ(cs.Count(), 3);
  EXPECT_TRUE(cs.Name(2).isEmpty());
  // Empty names match nothing; a range that is not increasing does nothing.
  cs.CheckDblWithDiacritice(0, 2, 555, false);
  cs.CheckDifOneChar(2, 2, 556, false);
  EXPECT_EQ(calls, 0);
  TCheckStreet silent;
  silent.AddStr(QStringLiteral("Ştefan"), 13);
  silent.AddStr(QStringLiteral("Stefan"), 13);
  int count = 0;
  silent.CheckDblWithDiacritice(0, 1, 555, 0, true, count);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace plovit::cadastre
