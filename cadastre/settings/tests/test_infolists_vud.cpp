// The report lists of the UAT editor and the land-destination statistics.
#include <gtest/gtest.h>

#include "InfoListsVUD.h"
#include "SirutaStatVUD.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

TEST(InfoLists, SortedByPaddedKeysAndOutsideIndexes) {
  TInfoFileAtachList l;
  l.Add(QStringLiteral("10"), QStringLiteral("5"), 1, 2, 3, {});
  l.Add(QStringLiteral("9"), QStringLiteral("100"), 1, 2, 3, {});
  l.Add(QStringLiteral("9"), QStringLiteral("99"), 1, 2, 3, {});
  l.Sort();
  EXPECT_EQ(l.GetInfoFileAtach(0).IdTeren, QStringLiteral("99"));
  EXPECT_EQ(l.GetInfoFileAtach(1).IdTeren, QStringLiteral("100"));
  EXPECT_EQ(l.GetInfoFileAtach(2).NrSect, QStringLiteral("10"));
  EXPECT_TRUE(l.GetInfoFileAtach(3).NrSect.isEmpty());
  l.SetInfoFileAtach(7, {QStringLiteral("x"), {}, 0, 0, 0, {}});
  EXPECT_EQ(l.Count(), 3);

  TInfoAdrPersList p;
  p.Add(0, 1, 54975, 54966, QStringLiteral("1"), QStringLiteral("Pop Ion"), QStringLiteral("Lungă"),
        QStringLiteral("3"), 13);
  p.Add(0, 2, 54975, 54966, QStringLiteral("2"), QStringLiteral("Ana Maria"), QString(), QString(), -1);
  p.Sort();
  EXPECT_EQ(p.GetInfoAdrPers(0).NumePren, QStringLiteral("Ana Maria"));
  EXPECT_EQ(p.GetInfoAdrPers(1).StrType, 13);
  EXPECT_EQ(p.GetInfoAdrPers(-1).Siruta, 0);
}

TEST(InfoLists, StreetCheckFoldsOnlyForPostalNumbers) {
  TInfoStreetList s;
  EXPECT_FALSE(s.HasStr(1, QStringLiteral("A"), 13)) << "an empty list";
  s.Add(54975, QString::fromUtf8("Ştefan cel Mare, Ţuţuianu"), QStringLiteral("12A"), 13);
  EXPECT_EQ(s.GetInfoStreet(0).AnsiStrName, QByteArray("Stefan cel Mare, Tutuianu"));
  const QString plain = QStringLiteral("Stefan cel Mare, Tutuianu");
  const QString commaBelow = QString::fromUtf8("Ștefan cel Mare, Țuțuianu");
  EXPECT_TRUE(s.HasNrPost(54975, plain, QStringLiteral("12A"), 13));
  EXPECT_TRUE(s.HasNrPost(54975, commaBelow, QStringLiteral("12A"), 13));
  EXPECT_FALSE(s.HasNrPost(54975, plain, QStringLiteral("12"), 13));
  EXPECT_FALSE(s.HasNrPost(54975, plain, QStringLiteral("12A"), 0)) << "another street type";
  EXPECT_FALSE(s.HasStr(54975, plain, 13)) << "the name exactly";
  EXPECT_TRUE(s.HasStr(54975, QString::fromUtf8("Ştefan cel Mare, Ţuţuianu"), 13));
  EXPECT_FALSE(s.HasStr(54976, QString::fromUtf8("Ştefan cel Mare, Ţuţuianu"), 13));
  EXPECT_EQ(s.GetInfoStreet(-1).Siruta, 0);
}

TEST(SirutaStat, DestinationOfAWork) {
  struct Row {
    std::vector<std::pair<int32_t, uint8_t>> adds;
    uint8_t kind;
  } rows[] = {{{}, 255},
              {{{0, 0}}, 0},
              {{{10, 1}, {10, 1}}, 1},
              {{{10, 1}, {11, 1}}, 2},  // two localities, no extravilan
              {{{10, 1}, {0, 0}}, 2},
              {{{0, 2}}, 2},
              {{{10, 7}}, 255}};
  for (const Row& r : rows) {
    TSirutaStat st;
    st.HasExtrav = true;
    ClearSirutaStat(st);
    for (const auto& [siruta, dest] : r.adds) AddSirutaStat(st, siruta, dest);
    EXPECT_EQ(GetSirutaStatKind(st), r.kind) << r.adds.size();
  }
  // The accepted scales within 1e-8.
  EXPECT_TRUE(IsAcceptedScale(500.000000001));
  EXPECT_FALSE(IsAcceptedScale(500.0001));
}
