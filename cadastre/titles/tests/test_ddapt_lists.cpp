// The lists of a land-title extract: the double rules of each list, copies
// out of a list, the area of a title's parcel and the links of a work's
// parcel to its titles (one title, or the measured area shared over the
// title parcels the extract knows).
#include <gtest/gtest.h>

#include "DdaptConst.h"

using namespace plovit::cadastre;
using plovit::TMinMaxRec;
using plovit::TStringsArray;

namespace {

TInfoTitle Title(const QString& nr, double supTot, std::initializer_list<std::tuple<QString, QString, double>> parcs) {
  TInfoTitle t;
  t.NrTitlu = nr, t.SupTot = supTot;
  if (parcs.size()) {
    t.InfoParcList = std::make_shared<TInfoParcList>();
    for (const auto& [tarla, parc, sup] : parcs) {
      TInfoParc p;
      p.NrTitlu = nr, p.NrTarla = tarla, p.NrParc = parc, p.Sup = sup;
      t.InfoParcList->Add(p);
    }
  }
  return t;
}

std::vector<double> Sups(const TInfoTitleParcList& l) {
  std::vector<double> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.GetInfoTitleParc(i).SupParc);
  return v;
}

}  // namespace

TEST(DdaptLists, DoubleRulesAndCopies) {
  TInfoTitleList titles;
  for (const char* nr : {"7", "7", "", "7", ""}) titles.Add(Title(nr, 1, {}));
  EXPECT_EQ(titles.CountDbl(), 3);  // two repeats of 7, one of the empty number
  EXPECT_EQ(titles.CountNoNr(), 2);
  for (int i = 0; i < titles.Count(); ++i) EXPECT_TRUE(titles.GetInfoTitle(i).IsDbl) << i;
  TInfoTitle copy = titles.GetInfoTitle(0);
  copy.SupTot = 99;
  EXPECT_EQ(titles.GetInfoTitle(0).SupTot, 1);  // a copy changes nothing until written back
  titles.SetInfoTitle(0, copy);
  titles.SetInfoTitle(9, copy);
  EXPECT_EQ(titles.SupTot(), 103);
  EXPECT_TRUE(titles.GetInfoTitle(-1).NrTitlu.isEmpty());
  titles.SetSiruta(54975);
  titles.Clear();
  EXPECT_EQ(titles.Count() + titles.CountDbl() + titles.CountNoNr() + titles.Siruta(), 0);

  TInfoParcList parcs;
  parcs.SetAcceptDblTitlu(false);
  for (const char* nr : {"5", "5", "", ""}) {
    TInfoParc p;
    p.NrTitlu = nr;
    parcs.Add(p);
  }
  EXPECT_EQ(parcs.Count(), 3);  // the second "5" is refused, every record without a number kept

  TInfoTitleParcList links;
  links.AddFrom("12", "5", "T1", "P1", 1, 0, 10);
  links.AddFrom("13", "5", "T1", "P2", 2, 0, 20);
  links.AddFrom("14", "6", "", "", 3, 0, 5);
  EXPECT_EQ(links.CountSingular(), 2);
  EXPECT_EQ(links.GetSupTitlu("5"), 30);
  EXPECT_EQ(links.SupTot(), 35);
  QStringList all;
  links.GetAllToList(&all, true);
  EXPECT_EQ(all, QStringList({"5", "6"}));
  links.GetAllToList(&all, false);
  EXPECT_EQ(all.size(), 3);
}

TEST(DdaptLists, AreaOfATitleParcel) {
  TInfoTitleList titles;
  titles.Add(Title("5", 900, {{"T1", "P1", 600}, {"", "P2", 300}}));
  titles.Add(Title("6", 100, {}));
  double s = -1;
  EXPECT_TRUE(titles.GetSupTarlaParc("5", "T1", "P1", s));
  EXPECT_EQ(s, 600);
  EXPECT_TRUE(titles.GetSupTarlaParc("5", "", "P2", s));  // an empty tarla matches only an empty one
  EXPECT_EQ(s, 300);
  EXPECT_FALSE(titles.GetSupTarlaParc("5", "T1", "P2", s));
  EXPECT_EQ(s, 0);
  EXPECT_FALSE(titles.GetSupTarlaParc("6", "", "", s));  // a title without parcels
  EXPECT_FALSE(titles.GetSupTarlaParc("8", "T1", "P1", s));
}

TEST(DdaptLists, AWorkParcelSharedOverItsTitles) {
  TInfoTitleList titles;
  titles.Add(Title("5", 500, {{"T1", "P1", 600}, {"T1", "P2", 450}}));
  titles.Add(Title("6", 500, {{"T1", "P1", 500}}));
  titles.Add(Title("7", 500, {{"", "P1", 250}, {"T2", "", 120}}));
  TMinMaxRec lim;
  lim.Xmin = 1, lim.Ymax = 2;
  struct Case {
    const char* what;
    TStringsArray titlu, tarla, parc;
    double smas;
    std::vector<double> sups;
  } cases[] = {
      {"tarla and parcel: 600 taken whole, 400 left for the next", {"5", "6"}, {"T1"}, {"P1"}, 1000, {600, 400}},
      {"each title, tarla and parcel in order", {"5"}, {"T1"}, {"P1", "P2"}, 1000, {1000}},
      {"two titles over two parcels", {"5", "6"}, {"T1"}, {"P1", "P2"}, 1000, {600, 400, 0}},
      {"parcels only: the link's tarla is empty", {"7", "5"}, {}, {"P1"}, 100, {100}},
      {"tarlas only", {"7", "6"}, {"T2"}, {}, 1000, {120}},
      {"neither: the titles' whole areas", {"5", "6", "7"}, {}, {}, 700, {500, 200, 0}},
      {"one title takes all whatever the list holds", {"9"}, {"T1", "T2"}, {"P;1"}, 700, {700}},
  };
  for (const Case& c : cases) {
    TInfoTitleParcList links;
    links.AddFrom(c.titlu, c.tarla, c.parc, "12", 3, 2, c.smas, lim, &titles);
    EXPECT_EQ(Sups(links), c.sups) << c.what;
    for (int i = 0; i < links.Count(); ++i) {
      const TInfoTitleParc l = links.GetInfoTitleParc(i);
      EXPECT_EQ(l.IdTeren, "12");
      EXPECT_EQ(l.IdxRowGrid, 3);
      EXPECT_EQ(l.IdxFile, 2);
      EXPECT_EQ(l.LimImob.Xmin, 1);
      EXPECT_EQ(l.LimImob.Ymax, 2);
    }
  }
  TInfoTitleParcList one;
  one.AddFrom({"9"}, {"T1", "T2"}, {"P;1"}, "12", 1, 0, 700, lim, nullptr);
  ASSERT_EQ(one.Count(), 1);
  EXPECT_EQ(one.GetInfoTitleParc(0).NrTarla, "T1;T2");
  EXPECT_EQ(one.GetInfoTitleParc(0).NrParc, "\"P;1\"");
  TInfoTitleParcList parcOnly;
  parcOnly.AddFrom({"7", "5"}, {}, {"P1"}, "12", 1, 0, 100, lim, &titles);
  ASSERT_EQ(parcOnly.Count(), 1);
  EXPECT_TRUE(parcOnly.GetInfoTitleParc(0).NrTarla.isEmpty());
  TInfoTitleParcList noList;
  noList.AddFrom({"5", "6"}, {"T1"}, {"P1"}, "12", 1, 0, 100, lim, nullptr);
  EXPECT_EQ(noList.Count(), 0);
  TInfoTitleList empty;
  noList.AddFrom({"5", "6"}, {"T1"}, {"P1"}, "12", 1, 0, 100, lim, &empty);
  noList.AddFrom({}, {"T1"}, {"P1"}, "12", 1, 0, 100, lim, &titles);
  EXPECT_EQ(noList.Count(), 0);
}
