// The registry service fee: the table as the build writes it, a frame's total
// for every kind of service (per unit, per cent of a base, both, neither) with
// the round-up limit, the urgency with and without the cap, the secondary
// lists a main service offers, the codes text both ways, the two services of
// the short code "253", and the findings of "Ok" (244, 2441).
#include <gtest/gtest.h>

#include "CalcTarif.h"
#include "PlovitTest.h"

using namespace plovit::cadastre;

namespace {

int Index(const char* cod) {
  const auto& t = TabServRGI();
  for (int i = 0; i < int(t.size()); ++i)
    if (t[i].Cod == QLatin1String(cod)) return i;
  return -1;
}

}  // namespace

TEST(CalcTarif, TableHasThirtyServicesInOrder) {
  const auto& t = TabServRGI();
  ASSERT_EQ(t.size(), 30u);
  EXPECT_EQ(t[0].Cod, "1.1.1.");
  EXPECT_EQ(t[11].Nume, QString::fromUtf8("Drept de proprietate sau dezmembraminte, în favoarea persoanelor fizice"));
  EXPECT_DOUBLE_EQ(t[11].Procent, 0.15);
  EXPECT_EQ(t[4].ServSec, (QStringList{"231", "232", "241", "242", "251M", "261", "262"}));
  EXPECT_EQ(t[29].CodSh, "284");
  EXPECT_TRUE(t[15].TipCant.isEmpty());
  EXPECT_TRUE(t[15].ServSec.isEmpty());
}

TEST(CalcTarif, FrameTotalsForEveryKindOfService) {
  struct Case {
    const char* cod;
    int cant;
    double base;
    double total;
  } cases[] = {
      {"2.3.2.", 2, 100000, 270},     // 60 x 2 + 0.15 % of 100000
      {"2.6.1.", 1, 12345, 67},       // 66.1725 rounded up
      {"2.2.1.", 0, 0, 0},            // counted service without a quantity
      {"1.1.2.", 3, 0, 750},          // per work
      {"2.5.1.C", 5, 0, 0},           // no tariff, no unit: nothing
      {"2.3.3.", 1, 1005, 102},       // 100 + 1.005 -> 102
  };
  for (const Case& c : cases) {
    TCalcTarifFrame f;
    f.SetLstCodServ(true, {});
    f.SelectService(Index(c.cod));
    ASSERT_GE(f.Selected(), 0) << c.cod;
    f.Cant = c.cant;
    f.CantProc = c.base;
    EXPECT_DOUBLE_EQ(f.GetTotal(), c.total) << c.cod;
  }
}

TEST(CalcTarif, RoundUpOnlyAboveOneThousandth) {
  TCalcTarifFrame f;
  f.SetLstCodServ(true, {});
  f.SelectService(Index("2.3.2."));  // 60 per unit, 0.15 %
  f.Cant = 2;
  f.CantProc = 0.0005 * 100 / 0.15;  // 120 + 0.0005: kept
  EXPECT_NEAR(f.GetTotal(), 120.0005, 1e-9);
  f.CantProc = 0.002 * 100 / 0.15;  // 120 + 0.002: up to 121
  EXPECT_DOUBLE_EQ(f.GetTotal(), 121);
  f.Delete();
  EXPECT_EQ(f.Selected(), -1);
  EXPECT_EQ(f.GetTotal(), 0);
}

TEST(CalcTarif, UrgencyCapsOnlyTheMainService) {
  TCalcTarif c;
  c.SelectMain(Index("1.1.2."));  // 250 per work, no secondary list
  c.Main.Cant = 4;                // 1000
  c.Urgent = true;
  c.ProcUrg = 400;
  c.PlafonSP = 5000;
  EXPECT_DOUBLE_EQ(c.GetTotalGen(), 5000);
  c.PlafonSP = 3000;
  EXPECT_DOUBLE_EQ(c.GetTotalGen(), 4000);
  c.Urgent = false;
  EXPECT_DOUBLE_EQ(c.GetTotalGen(), 1000);

  // Secondary 75 + 60 at 400 %: 675, no cap; the main service 2.1.1 costs 0.
  TCalcTarif s;
  s.SelectMain(Index("2.1.1."));
  ASSERT_TRUE(s.SecEnabled());
  s.Sec[0].SetValues("241");
  s.Sec[0].Cant = 1;
  s.Sec[1].SetValues("232");
  s.Sec[1].Cant = 1;
  s.Urgent = true;
  s.PlafonSP = 1;
  EXPECT_DOUBLE_EQ(s.GetTotalGen(), 675);
}

TEST(CalcTarif, MainServiceOffersItsSecondaryList) {
  TCalcTarif c;
  EXPECT_FALSE(c.SecEnabled());
  c.SelectMain(Index("2.1.2."));
  ASSERT_TRUE(c.SecEnabled());
  ASSERT_EQ(c.Sec[0].Offered().size(), 1u);
  EXPECT_EQ(TabServRGI()[c.Sec[0].Offered()[0]].Cod, "2.5.1.C");
  c.SelectMain(Index("2.5.1.C"));
  EXPECT_FALSE(c.SecEnabled());
  EXPECT_TRUE(c.Sec[3].Offered().empty());
  // The secondary frames offer the units and bases of their services only.
  c.SelectMain(Index("2.4.1."));
  EXPECT_EQ(c.Sec[0].Units(), (QStringList{QString::fromUtf8("operaţiune")}));
  EXPECT_TRUE(c.Sec[0].Bases().isEmpty());
}

TEST(CalcTarif, CodesTextInAndOut) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"211,231;241", "211;231;241"},
      {" 211 ; 231 , 241 ", "211;231;241"},
      {"2.5.1.", "251P"},          // the last service whose code begins with it
      {"253", "253"},              // 2.5.3.
      {"2.5.3.P", "2.5.3.P"},      // the other "253" keeps its full code
      {"211;999;241", "211;241"},  // an unknown code selects nothing
      {"", ""},
      {"212;251C;251C", "212;251C;251C"},
  };
  for (const Case& k : cases) {
    TCalcTarif c;
    c.SetValues(QString::fromUtf8(k.in));
    EXPECT_EQ(c.GetAllCodSh(), QString::fromUtf8(k.out)) << k.in;
  }
  TCalcTarif a, b;
  a.SetValues("253");
  b.SetValues("2.5.3.P");
  EXPECT_EQ(TabServRGI()[a.Main.Selected()].Cod, "2.5.3.");
  EXPECT_EQ(TabServRGI()[b.Main.Selected()].Cod, "2.5.3.P");
  // Each reopens as itself.
  TCalcTarif a2, b2;
  a2.SetValues(a.GetAllCodSh());
  b2.SetValues(b.GetAllCodSh());
  EXPECT_EQ(a2.Main.Selected(), a.Main.Selected());
  EXPECT_EQ(b2.Main.Selected(), b.Main.Selected());
  EXPECT_TRUE(b2.SecEnabled());  // 2.5.3.P has its secondary list
}

TEST(CalcTarif, OkFindingsAndEnabling) {
  TCalcTarif c;
  EXPECT_FALSE(c.OkEnabled());
  EXPECT_EQ(c.CheckOk().msg, 0);
  c.SelectMain(Index("2.2.1."));
  EXPECT_TRUE(c.OkEnabled());  // a service chosen, total 0
  TCalcTarifFault f = c.CheckOk();
  EXPECT_EQ(f.msg, 244);
  EXPECT_EQ(f.frame, 0);
  EXPECT_TRUE(f.onCant);
  EXPECT_EQ(f.code, "221");
  c.Main.Cant = 1;
  EXPECT_EQ(c.CheckOk().msg, 0);

  // A per-cent service without its base value points at the base value.
  TCalcTarif p;
  p.SelectMain(Index("2.3.2."));
  p.Main.Tarif = 0;
  f = p.CheckOk();
  EXPECT_EQ(f.msg, 244);
  EXPECT_FALSE(f.onCant);

  TCalcTarif d;
  d.SetValues("211;241;232;241");
  for (auto& s : d.Sec) s.Cant = 1;
  f = d.CheckOk();
  EXPECT_EQ(f.msg, 2441);
  EXPECT_EQ(f.frame, 3);
  EXPECT_EQ(f.code, "241");
}
