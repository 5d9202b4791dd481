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

TEST(DdaptTexts, DisplayTextsOfStoredValues) {
  struct {
    QString (*fn)(const QString&);
    const char* in;
    QString want;
  } cases[] = {
      {GetStrTipTitlu, "", ""},
      {GetStrTipTitlu, "0", "Necunoscut"},
      {GetStrTipTitlu, "4", "Legea 1/2000 - păduri"},
      {GetStrTipTitlu, "7", "Legea 231/2018"},
      {GetStrTipTitlu, "9", "Necunoscut"},
      {GetStrTipTitlu, "-1", "Necunoscut"},
      {GetStrTipTitlu, "x", "Necunoscut"},
      {GetStrDestTeren, "", ""},
      {GetStrDestTeren, "0", "Extravilan"},
      {GetStrDestTeren, "1", "Intravilan"},
      {GetStrDestTeren, "2", ""},
      {GetStrModDoband, "", ""},
      {GetStrModDoband, "0", "Reconstituire"},
      {GetStrModDoband, "0.5", "Constituire"},
      {GetStrStareTitlu, "", ""},
      {GetStrStareTitlu, " 6 ", "Anulat"},
      {GetStrStareTitlu, "3", "Original"},
      {GetStrStareTitlu, "7", "Printat"},
      {GetStrStareTitlu, "2", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(QString::fromUtf8(c.in)), c.want) << c.in;
  EXPECT_EQ(GetStrDuplicat(true, true), QString());
  EXPECT_EQ(GetStrDuplicat(true, false), QStringLiteral("Da"));
  EXPECT_EQ(GetStrDuplicat(false, false), QStringLiteral("Nu"));
  EXPECT_EQ(GetStrPers("Pop", "I", "Ana"), QStringLiteral("Pop I. Ana"));
  EXPECT_EQ(GetStrPers("Pop", "I.", "Ana"), QStringLiteral("Pop I. Ana"));
  EXPECT_EQ(GetStrPers("Pop", "", "Ana"), QStringLiteral("Pop Ana"));
  EXPECT_EQ(GetStrPers("Pop", "", ""), QStringLiteral("Pop"));
  EXPECT_EQ(CodStareTitlu[st_Anulat], QStringLiteral("6"));
  EXPECT_EQ(CaptionsInfoParc.size(), 15);
}

namespace {

TInfoParc Parc(const char* cad, const char* tarla, const char* parc, const char* titlu, double sup,
               TStringsArray owners = {}, TStringsArray cnp = {}) {
  TInfoParc p;
  p.NrCad = cad, p.NrTarla = tarla, p.NrParc = parc, p.NrTitlu = titlu, p.Sup = sup;
  for (qsizetype i = 0; i < owners.size(); ++i) {
    p.LstPersNume << owners[i], p.LstIniTata << QString(), p.LstPersPrenume << QString();
    p.LstPersCnpCui << cnp.value(i);
  }
  return p;
}

TInfoParcList ListOf(std::initializer_list<TInfoParc> parcs) {
  TInfoParcList l;
  for (const TInfoParc& p : parcs) l.Add(p);
  return l;
}

}  // namespace

TEST(DdaptLists, JoinedNumbersOwnersAndCsv) {
  TInfoParcList empty;
  EXPECT_EQ(empty.GetAllTarla(';'), QString());
  EXPECT_EQ(empty.GetAllTarlaParcSup(';'), QString());
  const TInfoParcList l = ListOf({Parc("100", "1", "5", "T1", 2500.4, {"Zet", "Ana"}), Parc("100", "", "6", "T2", 10, {"Ana"}),
                                  Parc("", "2", "", "", 0), Parc("101", "3", "", "", 1), Parc("100", "", "", "", 0)});
  EXPECT_EQ(l.GetAllNrCad(';'), QStringLiteral("100;101"));
  EXPECT_EQ(l.GetAllTarla(';'), QStringLiteral("1;;2;3"));  // the empty values at the end dropped
  EXPECT_EQ(l.GetAllParc(';'), QStringLiteral("5;6"));
  EXPECT_EQ(l.GetAllTitlu(';'), QStringLiteral("T1;T2"));
  EXPECT_EQ(ListOf({Parc("", "5", "12", "", 2500.4)}).GetAllTarlaParcSup(';'), QStringLiteral("5;12;2500;"));
  EXPECT_EQ(l.GetInfoParc(0).GetStrAllPers(QStringLiteral(", "), false), QStringLiteral("Zet, Ana"));
  EXPECT_EQ(l.GetInfoParc(0).GetStrAllPers(QStringLiteral(", "), true), QStringLiteral("Ana, Zet"));
  EXPECT_EQ(l.GetStrAllPers(QStringLiteral("; "), false), QStringLiteral("Zet; Ana"));  // each name once
  EXPECT_EQ(l.GetInfoParc(2).GetStrAllPers(QStringLiteral(", "), false), QString());
  QStringList csv;
  ListOf({Parc("100", "1", "5", "T;1", 2500.5, {"Zet"})}).SaveToCsvInfoList(';', QStringLiteral(","), false, &csv);
  EXPECT_EQ(csv, QStringList({QStringLiteral("100;;1;5;\"T;1\";2501;Zet")}));
  l.SaveToCsvInfoList(';', QString(), false, nullptr);

  TInfoParcList same = ListOf({Parc("", "", "", "", 1), Parc("", "", "", "", 2)});
  EXPECT_TRUE(same.HasSameCategFolDestTeren());
  TInfoParc built = Parc("", "", "", "", 3);
  built.Intravilan = true;
  same.Add(built);
  EXPECT_FALSE(same.HasSameCategFolDestTeren());
  same.SetSupTotToAll();
  same.SetChgSupToAll(false);
  for (int i = 0; i < same.Count(); ++i) EXPECT_EQ(same.GetInfoParc(i).Sup, 6);
  for (int i = 0; i < same.Count(); ++i) EXPECT_FALSE(same.GetInfoParc(i).ChgSup);
  TInfoParcList one = ListOf({Parc("", "", "", "", 4)});
  one.SetSupTotToAll(), one.SetChgSupToAll(false);
  EXPECT_TRUE(one.GetInfoParc(0).ChgSup);

  TInfoParcList into;
  into.AddFrom(&same, 7);
  EXPECT_EQ(into.GetInfoParc(2).IdxRowGrid, 7);
  EXPECT_EQ(into.GetInfoParc(2).IdxSubParc, 2);
  into.AddFrom(nullptr);
  into.AddFrom(&into);
  EXPECT_EQ(into.Count(), 6);
  into.SetSelected(1), into.SetSelected(99);
  EXPECT_TRUE(into.GetInfoParc(1).Selected);
}

TEST(DdaptLists, MakeOneItemMergesEveryValueOnce) {
  TInfoParcList single = ListOf({Parc("1", "T1", "P1", "X", 5)});
  single.MakeOneItem();
  EXPECT_EQ(single.GetInfoParc(0).NrTarla, QStringLiteral("T1"));
  TInfoParc a = Parc("100", "T1", "P1", "X", 100, {"Pop"}, {"1"});
  a.CategFol = "", a.Obs = "o1";
  TInfoParc b = Parc("100", "T2", "", "X", 50, {"Pop", "Pop"}, {"2", "1"});
  b.CategFol = "A", b.Obs = "o2";
  TInfoParc c = Parc("101", "T1", "P3", "Y", 25);
  c.CategFol = "V", c.TitularDef = "Ion";
  TInfoParcList l = ListOf({a, b, c});
  l.MakeOneItem();
  ASSERT_EQ(l.Count(), 1);
  const TInfoParc m = l.GetInfoParc(0);
  EXPECT_EQ(m.NrCad, QStringLiteral("100,101"));
  EXPECT_EQ(m.NrTarla, QStringLiteral("T1,T2"));
  EXPECT_EQ(m.NrParc, QStringLiteral("P1,P3"));
  EXPECT_EQ(m.NrTitlu, QStringLiteral("X,Y"));
  EXPECT_EQ(m.Sup, 175);
  EXPECT_EQ(m.CategFol, QStringLiteral("A"));
  EXPECT_EQ(m.Obs, QStringLiteral("o1;o2"));
  EXPECT_EQ(m.TitularDef, QStringLiteral(",Ion"));  // a first record without a value begins with ","
  // Two owners of the same name with different codes both stay.
  EXPECT_EQ(m.LstPersCnpCui, TStringsArray({"1", "2"}));
}

TEST(DdaptLists, OwnerTableMasksAndInitials) {
  TPersTabList t;
  t.Add(1, QStringLiteral(" Popescu "), QStringLiteral("Ion"), QStringLiteral("M."));
  t.Add(2, QStringLiteral("Popa"), QStringLiteral("Ioana"), QStringLiteral("M"));
  t.Add(3, QStringLiteral("Ţuţuianu"), QStringLiteral("Ştefan"), QString());
  t.Add(1, QStringLiteral("Apostol"), QStringLiteral("Ion"), QString());
  EXPECT_EQ(t.GetPersTab(2).LastNameAscii, QByteArray("TUTUIANU"));
  struct {
    const char *last, *first, *ini;
    bool ignore;
    std::vector<double> want;
  } cases[] = {
      {"POP*", "", "", false, {1, 2}},
      {"*ESCU", "", "", false, {1}},
      {"*O*", "", "", false, {1, 2}},
      {"*", "", "", false, {1, 2, 3}},
      {"POPESCU", "ION", "M", false, {1}},   // the stored "M." is the same initial
      {"POPESCU", "ION", "", false, {1}},    // no typed initial: any
      {"POPA", "IOANA", "M.", false, {2}},
      {"POPA", "IOANA", "X", false, {}},
      {"POPA", "X", "X", true, {2}},
      {"TUTUIANU", "STEFAN", "", false, {3}},
      {"NOBODY", "", "", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<double> keys;
    t.FindAndAddTitleToList(c.last, c.first, c.ini, c.ignore, &keys);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.want) << c.last << " " << c.first << " " << c.ini;
  }
  std::vector<double> keys{1.0004};
  t.FindAndAddTitleToList("POPESCU", "", "", false, &keys);
  EXPECT_EQ(keys.size(), 1u);  // within 0.001: already there

  TLocalitatiList locs;
  locs.Add({QStringLiteral("Fără localitate"), -1});
  locs.Add({QStringLiteral("Bălteni"), 2});
  const QStringList names{QStringLiteral("Fără localitate"), QStringLiteral("Bălteni")};
  EXPECT_TRUE(locs.EqualWith(&names));
  EXPECT_FALSE(locs.EqualWith(nullptr));
  const QStringList other{QStringLiteral("Fără localitate")};
  EXPECT_FALSE(locs.EqualWith(&other));
  TCategFolList uses;
  uses.Add({QStringLiteral("A"), QStringLiteral("arabil"), 1});
  const QStringList descs{QStringLiteral("arabil")};
  EXPECT_TRUE(uses.EqualWith(&descs));
  EXPECT_EQ(uses.GetCategFol(5).id, 0);
}

// The lookups by title number follow the lists through their changes: the
// first title or link of a number, again after a title took another number
// or a link was replaced; a title's sum of link areas in the links' order
// (0.1 + 0.2 + 0.3 as added, not as sorted); Clear empties the lookups too.
TEST(DdaptLists, LookupsByNumberFollowTheChanges) {
  TInfoTitleList titles;
  for (const char* nr : {"10", "11", "10", "12"}) titles.Add(Title(nr, 1, {}));
  EXPECT_EQ(titles.IndexOf("10"), 0);
  EXPECT_EQ(titles.IndexOf("12"), 3);
  EXPECT_EQ(titles.IndexOf("13"), -1);
  EXPECT_EQ(titles.CountDbl(), 1);
  TInfoTitle t = titles.GetInfoTitle(0);
  t.NrTitlu = "13";
  titles.SetInfoTitle(0, t);
  EXPECT_EQ(titles.IndexOf("10"), 2);
  EXPECT_EQ(titles.IndexOf("13"), 0);
  titles.Add(Title("13", 1, {}));
  EXPECT_EQ(titles.IndexOf("13"), 0);
  EXPECT_TRUE(titles.GetInfoTitle(4).IsDbl);
  titles.Clear();
  EXPECT_EQ(titles.IndexOf("13"), -1);

  TInfoTitleParcList links;
  links.AddFrom("1", "7", "", "", 0, 0, 0.1);
  links.AddFrom("2", "8", "", "", 1, 0, 5);
  links.AddFrom("3", "7", "", "", 2, 0, 0.2);
  links.AddFrom("4", "7", "", "", 3, 0, 0.3);
  EXPECT_EQ(links.CountSingular(), 2);
  EXPECT_EQ(links.IndexOf("8"), 1);
  EXPECT_EQ(links.GetSupTitlu("7"), (0.1 + 0.2) + 0.3);
  EXPECT_EQ(links.GetSupTitlu("9"), 0);
  TInfoTitleParc l = links.GetInfoTitleParc(1);
  l.NrTitlu = "7", l.SupParc = 1;
  links.SetInfoTitleParc(1, l);
  EXPECT_EQ(links.IndexOf("8"), -1);
  EXPECT_EQ(links.GetSupTitlu("7"), ((0.1 + 1) + 0.2) + 0.3);
  links.AddFrom("5", "8", "", "", 4, 0, 2);
  EXPECT_EQ(links.CountSingular(), 3);
  EXPECT_EQ(links.IndexOf("8"), 4);
  QStringList nrs;
  links.GetAllToList(&nrs, true);
  EXPECT_EQ(nrs, QStringList({"7", "8"}));
  links.GetAllToList(&nrs, false);
  EXPECT_EQ(nrs.size(), 5);
  links.Clear();
  EXPECT_EQ(links.IndexOf("7"), -1);
  EXPECT_EQ(links.GetSupTitlu("7"), 0);
}

// The link lookups give the same answers whether they were asked between
// the changes or only at the end: the count of numbers new to the list when
// added (a link replaced later does not count again), each number's first
// link and its sum in the links' order.
TEST(DdaptLists, LinkLookupsAskedLateAnswerAsAskedAtEachStep) {
  for (const bool askEachStep : {true, false}) {
    SCOPED_TRACE(askEachStep ? "asked at each step" : "asked at the end");
    TInfoTitleParcList links;
    links.Reserve(8);
    const auto ask = [&] {
      if (askEachStep) (void)links.CountSingular(), (void)links.IndexOf("7"), (void)links.GetSupTitlu("8");
    };
    links.AddFrom("1", "7", "", "", 0, 0, 0.1);
    ask();
    links.AddFrom("2", "8", "", "", 1, 0, 5);
    links.AddFrom("3", "7", "", "", 2, 0, 0.2);
    ask();
    // The second link takes number 7: 8 has no link until one is added again.
    TInfoTitleParc l = links.GetInfoTitleParc(1);
    l.NrTitlu = "7", l.SupParc = 1;
    links.SetInfoTitleParc(1, l);
    links.AddFrom("4", "9", "", "", 3, 0, 0.3);
    ask();
    links.AddFrom("5", "8", "", "", 4, 0, 2);
    links.AddFrom("6", "7", "", "", 5, 0, 0.4);
    EXPECT_EQ(links.CountSingular(), 4);  // 7, 8, 9, and 8 again once it had gone
    EXPECT_EQ(links.IndexOf("7"), 0);
    EXPECT_EQ(links.IndexOf("8"), 4);
    EXPECT_EQ(links.IndexOf("9"), 3);
    EXPECT_EQ(links.GetSupTitlu("7"), ((0.1 + 1) + 0.2) + 0.4);
    EXPECT_EQ(links.GetSupTitlu("8"), 2);
    EXPECT_EQ(links.Count(), 6);
    links.AddFrom("7", "10", "", "", 6, 0, 1);
    EXPECT_EQ(links.CountSingular(), 5);
    EXPECT_EQ(links.IndexOf("10"), 6);
  }
}

// Taking the records of a list gives what adding them gives (the repeated
// title refused, the row and each record's place set) and leaves it empty;
// a list taken from itself doubles as when added to itself.
TEST(DdaptLists, TakingRecordsAddsThemAndEmptiesTheSource) {
  auto make = [] {
    TInfoParcList l;
    for (const char* nr : {"5", "6", "5", ""}) {
      TInfoParc p;
      p.NrTitlu = nr;
      p.NrCad = QStringLiteral("C") + nr;
      p.LstPersNume = {QStringLiteral("Pop"), nr};
      l.Add(p);
    }
    return l;
  };
  auto texts = [](const TInfoParcList& l) {
    QStringList out;
    for (const TInfoParc& p : l.Items())
      out << p.NrTitlu + u'|' + p.NrCad + u'|' + p.LstPersNume.join(u',') + u'|' + QString::number(p.IdxRowGrid) + u'|' +
                 QString::number(p.IdxSubParc);
    return out;
  };
  for (const bool withRow : {false, true})
    for (const bool dbl : {true, false}) {
      TInfoParcList added, taken, src = make();
      const TInfoParcList kept = make();
      added.SetAcceptDblTitlu(dbl), taken.SetAcceptDblTitlu(dbl);
      TInfoParc first;
      first.NrTitlu = QStringLiteral("6");
      added.Add(first), taken.Add(first);
      withRow ? added.AddFrom(&kept, 7) : added.AddFrom(&kept);
      withRow ? taken.TakeFrom(src, 7) : taken.TakeFrom(src);
      EXPECT_EQ(texts(taken), texts(added)) << withRow << dbl;
      EXPECT_EQ(taken.Count(), dbl ? 5 : 3) << withRow << dbl;
      EXPECT_EQ(src.Count(), 0) << withRow << dbl;
    }
  TInfoParcList self = make(), selfAdded = make();
  self.TakeFrom(self, 3);
  selfAdded.AddFrom(&selfAdded, 3);
  EXPECT_EQ(texts(self), texts(selfAdded));
  EXPECT_EQ(self.Count(), 8);
}
