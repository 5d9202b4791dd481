// The content groups of the CP checker: persons, deeds, the count rules of
// each operation type and the supplementary information, by message number.
#include "CheckTestKit.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

namespace plovit::cadastre {
namespace {

using namespace checktest;

QList<int> RunGroup(TCheckGridCP& c, int group) {
  RunAndWait(c, false);
  return ListNumbers(c, group);
}

TEST(CheckCPContent, Persons) {
  TPerson passport = NaturalPerson(U("Pop"), U("Ion"), U("1800101400008"));
  passport.ActIdentType = 2;
  TPerson card = NaturalPerson(U("Pop"), U("Ion"), U("1800101400008"));
  card.ActIdentType = 1;
  TPerson legal;
  legal.PersType = pkJuridica;
  legal.SetLastName(U("SC Alfa SRL"));
  legal.LegalPerson.SetLastName(U("Pop"));
  TPerson legalRep = legal;
  legalRep.LegalPerson.SetFirstName(U("Ion"));
  TPerson uat;
  uat.PersType = pkUatNeident;
  TPerson longName = NaturalPerson(QString(256, QChar('A')), U("Ion"), U("1800101400008"));
  struct Case {
    const char* Name;
    std::vector<TPerson> Persons;
    QList<int> Expected;
  } cases[] = {
      // 118: the address validator's message (no address entered).
      {"natural without code", {NaturalPerson(U("Pop"), U("Ion"), {})}, {115, 0, 118}},
      {"passport without number", {passport}, {122, 118}},
      {"identity card without series or number", {card}, {121, 122, 118}},
      {"legal person, representative with a last name only", {legal}, {116, 0, 118}},
      // An empty code of the representative is also told the validator's text, as a person's is.
      {"legal person, representative named without code", {legalRep}, {116, 0, 118, 119, 0, 120}},
      {"kind 4 without name", {uat}, {112, 116, 0, 118}},
      {"name too long", {longName}, {118, 261}},
  };
  for (const Case& k : cases) {
    TCheckGridCP c;
    TPersonList pl;
    for (const TPerson& p : k.Persons) pl.Add(p);
    c.SetPersonList(pl);
    QString got;
    const QList<int> nrs = RunGroup(c, pntPers);
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->PrincNodeType == pntPers) got += e.Text + U("\n");
    EXPECT_EQ(nrs, k.Expected) << k.Name << "\n" << got.toStdString();
  }
}

TEST(CheckCPContent, EmptyCodeAlsoGetsTheValidatorText) {
  TCheckGridCP c;
  TPersonList pl;
  pl.Add(NaturalPerson(U("Pop"), U("Ion"), {}));
  c.SetPersonList(pl);
  RunAndWait(c, false);
  const QStringList t = ListTexts(c);
  EXPECT_TRUE(t.contains(U("Eroare: Codul CNP este invalid! Număr incomplet."))) << t.join('\n').toStdString();
}

TEST(CheckCPContent, CountRulesByOperationType) {
  struct Case {
    int Oper;
    int Old, New;
    QList<int> Expected;
  } cases[] = {
      {2, 2, 0, {62}}, {2, 2, 2, {64}}, {2, 1, 1, {67}},
      {5, 0, 2, {63}}, {5, 2, 2, {65}}, {5, 1, 1, {66}},
      {6, 1, 0, {61}}, {6, 0, 2, {64}}, {13, 1, 0, {61}},
      {9, 0, 1, {63}}, {11, 1, 2, {61}}, {11, 0, 1, {68}},
      {0, 0, 1, {60}}, {0, 2, 0, {65}}, {-1, 1, 0, {18}}, {14, 1, 0, {256}},
      {10, 0, 0, {}},
  };
  for (const Case& k : cases) {
    TCheckGridCP c;
    TImobile im;
    im.FOperType = int8_t(k.Oper);
    for (int i = 0; i < k.Old; ++i) im.Add(new TImobil);
    for (int i = 0; i < k.New; ++i) {
      auto* p = new TImobil;
      p->FImobilType = kImobNou;
      im.Add(p);
    }
    if (k.Oper == 10) im.Add(new TImobil);
    c.SetImobile(im);
    QList<int> errs;
    RunAndWait(c, false);
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->PrincNodeType == pntImob && e.Item->MsgDlgType == mtError) errs << e.Item->MsgNumber;
    EXPECT_EQ(errs, k.Expected) << k.Oper << " " << k.Old << " " << k.New;
  }
}

// Equal area totals do not spare the comparison by use category: a split
// (or a merger with its initial lots) whose lots hold 50 A and 50 CC against
// 100 A is refused; a merger without its initial lots is only warned.
TEST(CheckCPContent, UseCategoryAreasAreComparedWhenTheTotalsAgree) {
  const auto sub = [](TImobil* im, const char* categ, double area) {
    TSubParcela s;
    s.Smas = area;
    s.DestTerenType = 1;
    s.CategFol = U(categ);
    im->GetParcelaTeren()->SubParceleList.Add(s);
    return im;
  };
  const TPts whole = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const TPts left = {{0, 0}, {0, 10}, {5, 10}, {5, 0}}, right = {{5, 0}, {5, 10}, {10, 10}, {10, 0}};
  struct Case {
    int Oper;
    bool LotIni;
    int Expected;
    TMsgDlgType Kind;
  } cases[] = {{5, false, 3402, mtError}, {2, true, 3403, mtError}, {2, false, 593, mtWarning}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Oper);
    TImobile im;
    im.FOperType = int8_t(k.Oper);
    im.FLotIniAlip = k.LotIni;
    const uint8_t lots = k.Oper == 5 ? kImobNou : kImobVechi;
    const uint8_t one = k.Oper == 5 ? kImobVechi : kImobNou;
    if (k.Oper == 5) im.Add(sub(LandProperty(one, whole, U("w")), "A", 100));
    im.Add(sub(LandProperty(lots, left, U("a")), "A", 50));
    im.Add(sub(LandProperty(lots, right, U("b")), "CC", 50));
    if (k.Oper == 2) im.Add(sub(LandProperty(one, whole, U("w")), "A", 100));
    TCheckGridCP c;
    c.SetImobile(im);
    RunAndWait(c, false);
    int found = 0;
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->PrincNodeType == pntImob) {
        EXPECT_NE(e.Item->MsgNumber, k.Oper == 5 ? 70 : 72) << e.Text.toStdString();
        if (e.Item->MsgNumber == k.Expected) {
          ++found;
          EXPECT_EQ(e.Item->MsgDlgType, k.Kind);
        }
      }
    EXPECT_EQ(found, 1) << ListTexts(c).join('\n').toStdString();
  }
}

TEST(CheckCPContent, DeedsAndDuplicates) {
  TCheckGridCP c;
  TDeedList dl;
  TDeed d;
  d.Number = QString(51, QChar('1'));
  dl.Add(d, false);
  dl.Add(d, false);
  c.SetDeedList(dl);
  TPersonList pl;
  pl.Add(NaturalPerson(U("Pop"), U("Ion"), U("9999999999999")));
  pl.Add(NaturalPerson(U("Pop"), U("Ion"), U("9999999999999")));
  c.SetPersonList(pl);
  RunAndWait(c, false);
  const QList<int> deeds = ListNumbers(c, pntActe);
  EXPECT_TRUE(deeds.contains(16));
  EXPECT_EQ(deeds.count(261), 2);
  EXPECT_FALSE(ListNumbers(c, pntDateDuble).contains(26));
}

TEST(CheckCPContent, MergerWithoutDeedsGetsNo15) {
  for (int oper : {2, 6}) {
    TCheckGridCP c;
    TImobile im;
    im.FOperType = int8_t(oper);
    c.SetImobile(im);
    RunAndWait(c, false);
    EXPECT_EQ(ListNumbers(c, pntActe).contains(15), oper != 2) << oper;
    // Groups that end at once, without deeds or persons, close their
    // captions as every other group does.
    const QStringList t = ListTexts(c);
    EXPECT_TRUE(t.contains(oper == 2 ? U("VERIFICARE ACTE: [✔].") : U("VERIFICARE ACTE: [1]."))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(U("VERIFICARE TITULARI / PERSOANE: [1]."))) << t.join('|').toStdString();
  }
}

TEST(CheckCPContent, SupplementaryInformation) {
  struct Case {
    int Oper;
    QList<int> Expected;
  } cases[] = {{9, {552, 547, 553}}, {1, {552, 547, 553, 558}}, {0, {552, 547, 558}}, {6, {552, 547}}};
  for (const Case& k : cases) {
    TCheckGridCP c;
    TImobile im;
    im.FOperType = int8_t(k.Oper);
    c.SetImobile(im);
    RunAndWait(c, false);
    EXPECT_EQ(ListNumbers(c, pntInfoSupl), k.Expected) << k.Oper;
  }
  TCheckGridCP c;
  TInfoSuplLucr info;
  info.NrContrServ = U("12");
  info.TermenZile = U("10");
  c.SetInfoSuplLucr(info);
  RunAndWait(c, false);
  EXPECT_TRUE(ListNumbers(c, pntInfoSupl).isEmpty());
  EXPECT_TRUE(ListTexts(c).contains(U("VERIFICARE INFORMAŢII SUPLIMENTARE: [✔].")));
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

TParcela* Building(const TPts& pts, const QString& prefix) {
  auto* b = new TParcela;
  b->SetIsTeren(false);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = prefix + QString::number(++k);
    p.X = x, p.Y = y;
    b->AddPoint(p);
  }
  b->SetMinMaxForAllPoints();
  return b;
}

// The exchange file leaves out the points of a building whose information
// is incomplete: the check names each such building with what it lacks, and
// none whose outline is written or that has no outline.
TEST(CheckCPContent, EachBuildingWhoseOutlineIsLeftOutIsNamed) {
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 0;
  TImobil* p = LandProperty(kImobVechi, {{0, 0}, {0, 20}, {20, 20}, {20, 0}});
  const auto add = [&](int nr, bool outline, bool complete) {
    TParcela* b = outline ? Building({{2, 2}, {2, 4}, {4, 4}, {4, 2}}, U("c") + QString::number(nr)) : new TParcela;
    b->FNumar = nr;
    b->EditConstrInfo().CodGrupDest = U("CL");
    if (complete) {
      b->EditConstrInfo().SetMentiuni(U("Locuinta"));
      b->EditConstrInfo().HasNrNiv = b->EditConstrInfo().HasAreActe = true;
      b->EditConstrInfo().NrNiv = 1;
    }
    p->Parcele.Add(b);
  };
  add(1, true, true);
  add(2, true, false);
  add(3, false, false);
  im.Add(p);
  c.SetImobile(im);
  RunAndWait(c, false);
  QStringList named;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 3602) {
      EXPECT_EQ(e.Item->MsgDlgType, mtError);
      const auto* item = dynamic_cast<const TMsgItem*>(e.Item.get());
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->IndexParc1, 2);
      EXPECT_EQ(item->IndexCol, 3);
      named << e.Text;
    }
  ASSERT_EQ(named.size(), 1) << ListTexts(c).join('\n').toStdString();
  EXPECT_TRUE(named[0].contains(U("Pentru imobilul 1 punctele construcţiei C2 nu vor fi scrise"))) << named[0].toStdString();
  EXPECT_TRUE(named[0].contains(U("incomplete: Număr nivele, Are acte, Menţiuni!"))) << named[0].toStdString();
  EXPECT_FALSE(c.IsValid());
}

TEST(CheckCPContent, MergerAsksToCopyABuildingAndAConfirmationIsInvalid) {
  // Points carry their names.
  const bool keep = cadastre::GWorkWithPts;
  cadastre::GWorkWithPts = true;
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 2;
  TImobil* left = LandProperty(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, U("a"));
  left->Parcele.Add(Building({{2, 2}, {2, 4}, {4, 4}, {4, 2}}, U("c")));
  im.Add(left);
  im.Add(LandProperty(kImobVechi, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, U("b")));
  TImobil* merged = LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {20, 10}, {20, 0}, {10, 0}}, U("m"));
  // A building whose outline uses one point name twice.
  merged->Parcele.Add(Building({{12, 2}, {12, 4}, {14, 4}, {14, 2}}, U("d")));
  merged->GetParcela(1)->SetPoint(3, [&] {
    TParcPoint p = merged->GetParcela(1)->GetPoint(3);
    p.FNoPt = U("d1");
    return p;
  }());
  im.Add(merged);
  c.SetImobile(im);
  RunAndWait(c, false);
  const QList<int> imob = ListNumbers(c, pntImob);
  EXPECT_EQ(imob.count(403), 1) << ListTexts(c).join('\n').toStdString();
  EXPECT_GE(c.CountMsgConfirm(), 1);
  EXPECT_FALSE(c.IsValid());
  EXPECT_TRUE(ListNumbers(c, pntDateDuble).contains(1772)) << ListTexts(c).join('\n').toStdString();
  EXPECT_FALSE(ListNumbers(c, pntDateDuble).contains(1782));
  cadastre::GWorkWithPts = keep;
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

// The sector mode (the sector and UAT editors' IsSystematicMode) asks for the
// deed's value and currency and leaves the legal representative alone; the
// mode is taken at the start, so a change during the run does not reach it.
TEST(CheckCPContent, SectorModeDecidesCurrencyAndRepresentativeChecks) {
  TDeed amountOnly;
  amountOnly.Number = U("1");
  amountOnly.CurrencyAmount = 1500;
  TDeed currencyOnly;
  currencyOnly.Number = U("2");
  currencyOnly.CurrencyType = 0;
  TPerson legal;
  legal.PersType = pkJuridica;
  legal.SetLastName(U("SC Alfa SRL"));
  legal.LegalPerson.SetLastName(U("Pop"));
  legal.LegalPerson.SetFirstName(U("Ion"));
  const bool old = IsSystematicMode;
  for (bool sector : {false, true}) {
    SCOPED_TRACE(sector);
    IsSystematicMode = sector;
    TCheckGridCP c;
    TDeedList dl;
    dl.Add(amountOnly, false);
    dl.Add(currencyOnly, false);
    c.SetDeedList(dl);
    TPersonList pl;
    pl.Add(legal);
    c.SetPersonList(pl);
    int done = 0;
    c.StartCheckAll(false, [&](TCheckEngine*) { ++done; });
    IsSystematicMode = !sector;  // a change during the run
    c.WaitForWorkers();
    IsSystematicMode = sector;
    QList<std::pair<int, int>> deeds;  // (number, column) of 206 and 207
    for (const auto& e : c.ListItems())
      if (e.Item && (e.Item->MsgNumber == 206 || e.Item->MsgNumber == 207))
        deeds << std::pair{e.Item->MsgNumber, static_cast<const TMsgItem*>(e.Item.get())->IndexCol};
    if (sector)
      EXPECT_EQ(deeds, (QList<std::pair<int, int>>{{206, 5}, {207, 6}}));
    else
      EXPECT_TRUE(deeds.isEmpty());
    const QList<int> pers = ListNumbers(c, pntPers);
    EXPECT_EQ(pers.contains(119), !sector);
    EXPECT_EQ(pers.contains(120), !sector);
  }
  IsSystematicMode = old;
}

}  // namespace
}  // namespace plovit::cadastre
