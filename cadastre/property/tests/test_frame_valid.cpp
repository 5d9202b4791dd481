// The validation of the property frame over a test host: one work per row of
// the order table and per kind of fault, each ending at its message with the
// property, parcel or cell selected and the control focused; the building
// copies of a merger answered Yes and No; the warnings silenced for good.
#include "FrameImobValid.h"

#include <functional>

#include "CooTestHost.h"
#include "FctMat.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

#include "../../model/tests/ImobilTestKit.h"
#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using cootest::Square;
using cootest::TTestCooHost;

TAddress ValidAddress(int32_t siruta = 202) {
  TAddress a;
  a.SetAddressSiruta(siruta);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.ZipCode = QStringLiteral("407281");
  return a;
}

// A property that passes every check: its land a square of `side` metres at
// x0 with one sub-parcel of the land's area and a legal area.
TImobil* Property(uint8_t kind, const QString& nrCad, const QString& lot, double x0, double side = 50) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  im->FNrCad = nrCad;
  im->FNrCF = nrCad;
  im->FNrLot = lot;
  im->FAddress = ValidAddress();
  im->FHasSlegTeren = true;
  im->FSlegTeren = side * side;
  TParcela* t = Square(true, 0, 400000 + x0, 500000, side, QStringLiteral("P%1.").arg(int(x0)));
  TSubParcela s;
  s.Nr = "1";
  s.Smas = side * side;
  s.DestTerenType = 1;
  s.CategFol = "A";
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  return im;
}

// A building that passes the building checks, inside a land at (x0, y0).
TParcela* Building(double x0, double y0, const QString& prefix = "C") {
  TParcela* c = Square(false, 1, x0, y0, 10, prefix);
  c->EditAddress() = ValidAddress();
  c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  c->EditConstrInfo().HasNrNiv = true;
  c->EditConstrInfo().NrNiv = 1;
  c->EditConstrInfo().HasAreActe = true;
  c->EditConstrInfo().AreActe = true;
  c->EditConstrInfo().FMentiuni = QStringLiteral("casa");
  return c;
}

struct Result {
  bool ok = false;
  bool areaFault = false;
  QStringList shown;  // the texts
  QStringList log;
};

class FrameValidTest : public imobtest::ImobilFixture {
 protected:
  void SetUp() override {
    imobtest::ImobilFixture::SetUp();
    GWorkWithPts = true;
    VudIniFileName = dir.filePath("VUD.ini");
  }
  void TearDown() override {
    VudIniFileName.clear();
    imobtest::ImobilFixture::TearDown();
  }
  Result Run(TTestCooHost& host, QList<int> answers = {}, bool warnings = false) {
    vocabtest::TRecordingSink sink;
    sink.answers = answers;
    Result r;
    r.ok = IsValidDate(host, warnings, r.areaFault);
    for (const auto& s : sink.shown) r.shown << s.text;
    r.log = host.Log;
    return r;
  }
  QTemporaryDir dir;
};

TEST_F(FrameValidTest, AValidWorkOfEachShapePasses) {
  TTestCooHost h;
  h.Work.FOperType = otUPDATE_DATA_LAND;
  h.Work.Add(Property(kImobVechi, "100", "", 0));
  Result r = Run(h);
  EXPECT_TRUE(r.ok) << r.shown.join('|').toStdString();
  EXPECT_TRUE(r.shown.isEmpty());
}

// The counts of the order table: one work per row and message.
TEST_F(FrameValidTest, CountsOfEachOperationType) {
  struct Case {
    const char* name;
    int8_t oper;
    std::vector<uint8_t> kinds;
    int msg;
    QString lastLog;
  };
  const uint8_t V = kImobVechi, N = kImobNou;
  const Case cases[] = {
      {"no property", otUPDATE_DATA_LAND, {}, 30, "focus TreeViewImob @ToolButtonAdd"},
      {"update with a new one", otUPDATE_DATA_LAND, {V, N}, 60, "focus ListType"},
      {"update with two old", otRECTIFY_LAND, {V, V}, 65, "focus TreeViewImob @ToolButtonDelete"},
      {"merger without new", otAMALGAMATION, {V, V}, 62, "focus TreeViewImob @ToolButtonAdd"},
      {"merger with two new", otAMALGAMATION, {V, V, N, N}, 64, "focus TreeViewImob @ToolButtonDelete"},
      {"merger with one old", otAMALGAMATION, {V, N}, 67, "focus TreeViewImob @ToolButtonAdd"},
      {"split without old", otDISMEMBER, {N, N}, 63, "focus TreeViewImob @ToolButtonAdd"},
      {"split with two old", otDISMEMBER, {V, V, N}, 65, "focus TreeViewImob @ToolButtonDelete"},
      {"split with one new", otDISMEMBER, {V, N}, 66, "focus TreeViewImob @ToolButtonAdd"},
      {"first registration with an old", otFIRST_REGISTRATION, {N, V}, 61, "focus ListType"},
      {"first registration with two new", otFIRST_REGISTRATION, {N, N}, 64, "focus TreeViewImob @ToolButtonDelete"},
      {"approval without old", otTECH_APPROVAL, {N}, 63, "focus TreeViewImob"},
      {"boundaries with an old", otRECTIFY_BOUNDARIES, {V, N}, 61, "focus ListType"},
      {"boundaries with one new", otRECTIFY_BOUNDARIES, {N}, 68, "focus TreeViewImob"},
      {"expertise, empty: still one property asked", otJUDICIAL_EXPERTISE, {}, 30, "focus TreeViewImob @ToolButtonAdd"},
      {"general cadastre, empty", otGENERAL_CADASTRE, {}, 30, "focus TreeViewImob @ToolButtonAdd"},
      {"no type, empty", -1, {}, 30, "focus TreeViewImob @ToolButtonAdd"},
  };
  for (const Case& c : cases) {
    TTestCooHost h;
    h.Work.FOperType = c.oper;
    for (size_t i = 0; i < c.kinds.size(); ++i)
      h.Work.Add(Property(c.kinds[i], c.kinds[i] == V ? QString::number(100 + i) : QString(), QString::number(i + 1),
                          double(60 * i)));
    const Result r = Run(h);
    EXPECT_FALSE(r.ok) << c.name;
    ASSERT_EQ(r.shown.size(), 1) << c.name;
    EXPECT_EQ(r.shown[0], GetMsgVUD(c.msg)) << c.name;
    ASSERT_FALSE(r.log.isEmpty()) << c.name;
    EXPECT_EQ(r.log.last(), c.lastLog) << c.name;
  }
  // 60 and 61 select the first property of the kind not accepted.
  TTestCooHost h;
  h.Work.FOperType = otUPDATE_DATA_LAND;
  h.Work.Add(Property(kImobVechi, "1", "", 0));
  h.Work.Add(Property(kImobNou, "", "", 60));
  EXPECT_EQ(Run(h).log.first(), "imob 1");
}

TEST_F(FrameValidTest, TheSharedChecksOfTypesWithoutTheirOwnOrder) {
  for (int8_t oper : {int8_t(otJUDICIAL_EXPERTISE), int8_t(otGENERAL_CADASTRE), int8_t(-1)}) {
    TTestCooHost h;
    h.Work.FOperType = oper;
    h.Work.Add(Property(kImobVechi, "", "", 0));  // a property without its numbers passes here
    EXPECT_TRUE(Run(h).ok) << int(oper);
    // An outline of two points does not.
    TParcela* t = h.Work.GetImobil(0)->GetParcela(0);
    t->SetCountPoint(2);
    h.Log.clear();
    const Result r = Run(h);
    EXPECT_FALSE(r.ok) << int(oper);
    EXPECT_TRUE(r.areaFault) << int(oper);
    ASSERT_EQ(r.shown.size(), 1) << int(oper);
    EXPECT_EQ(r.log, (QStringList{"parc 0.0", "focus TreeViewImob @ButtonEditCoo"})) << int(oper);
  }
}

TEST_F(FrameValidTest, EachFaultSelectsItsPlace) {
  struct Case {
    const char* name;
    std::function<void(TImobile&)> spoil;
    QStringList log;
    bool areaFault = false;
  };
  const Case cases[] = {
      {"no address (step 2, 31)", [](TImobile& w) { w.GetImobil(0)->FAddress = TAddress(); },
       {"imob 0", "focus TreeViewImob @ToolButtonAddress"}},
      {"no cadastral number (33)", [](TImobile& w) { w.GetImobil(0)->FNrCad.clear(); },
       {"imob 0", "cell values 2,0", "focus ListValues"}},
      {"building point outside the land (54)",
       [](TImobile& w) { w.GetImobil(0)->Parcele.Add(Square(false, 1, 400040, 500010, 20, "C")); },
       {"parc 0.1", "cell coo 2,1", "focus TreeViewImob @XStringGridCoo"}, true},
      {"a point name twice in the land (1771)",
       [](TImobile& w) {
         TParcela* t = w.GetImobil(0)->GetParcela(0);
         TParcPoint p = t->GetPoint(3);
         p.FNoPt = t->GetPoint(1).FNoPt;
         t->SetPoint(3, p);
       },
       {"parc 0.0", "cell coo 1,1", "cell coo 3,1", "focus TreeViewImob @XStringGridCoo"}},
      {"no sub-parcel (37)", [](TImobile& w) { w.GetImobil(0)->GetParcela(0)->SubParceleList.Clear(); },
       {"parc 0.0", "cell land 0,0", "focus XStringGridTeren @XStringGridTeren"}},
      {"land area and sub-parcels differ (44)",
       [](TImobile& w) {
         TSubParcela s = w.GetImobil(0)->GetParcela(0)->GetSubParcela(0);
         s.Smas = 2000;
         w.GetImobil(0)->GetParcela(0)->SetSubParcela(0, s);
       },
       {"parc 0.0", "cell land 0,1", "focus EditSmasTeren"}},
      {"no legal area (45)", [](TImobile& w) { w.GetImobil(0)->FHasSlegTeren = false; },
       {"parc 0.0", "focus EditSlegTeren"}},
  };
  for (const Case& c : cases) {
    TTestCooHost h;
    h.Work.FOperType = otUPDATE_DATA_LAND;
    h.Work.Add(Property(kImobVechi, "100", "", 0));
    c.spoil(h.Work);
    const Result r = Run(h);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.shown.size(), 1) << c.name << ": " << r.shown.join('|').toStdString();
    EXPECT_EQ(r.log, c.log) << c.name;
    EXPECT_EQ(r.areaFault, c.areaFault) << c.name;
  }
}

TEST_F(FrameValidTest, SystematicModeTakesOneProperty) {
  TTestCooHost h;
  h.Systematic = true;
  h.Work.FOperType = otGENERAL_CADASTRE;
  h.Work.Add(Property(kImobVechi, "100", "", 0));
  h.Work.Add(Property(kImobVechi, "101", "", 60));
  Result r = Run(h);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.shown, QStringList{GetMsgVUD(151)});
  EXPECT_EQ(r.log, (QStringList{"imob 1", "focus TreeViewImob @ToolButtonDelete"}));
  // One property whose land differs from the CAD entity's outline: warning 528.
  h.Work.Delete(1);
  h.Log.clear();
  h.EntPoly = {cootest::P("x", 1, 1), cootest::P("y", 1, 2), cootest::P("z", 2, 2)};
  r = Run(h, {}, true);
  EXPECT_TRUE(r.ok);
  ASSERT_FALSE(r.shown.isEmpty());
  EXPECT_EQ(r.shown[0], GetWarningVUD(528, h.Work.GetStrNrImob(0)));
}

class MergerAreas : public FrameValidTest {
 protected:
  // Two old lots of 50 x 50 and the merged property: a land of 100 x 50
  // plus `extra` square metres (one side moved), its sub-parcel to match.
  void Build(TTestCooHost& m, double extra) {
    m.Work.FOperType = otAMALGAMATION;
    m.Work.Add(Property(kImobVechi, "100", "1", 0));
    m.Work.Add(Property(kImobVechi, "101", "2", 50));
    m.Work.Add(Property(kImobNou, "", "", 0, 0));
    TImobil* n = m.Work.GetImobil(2);
    n->Parcele.Clear();
    auto* whole = new TParcela;
    whole->SetIsTeren(true);
    const double e = extra / 50.0;
    // The lots' shared vertices stand on the whole outline too.
    for (auto p : {cootest::P("a", 400000, 500000), cootest::P("b", 400000, 500050), cootest::P("m1", 400050, 500050),
                   cootest::P("c", 400100 + e, 500050), cootest::P("d", 400100 + e, 500000),
                   cootest::P("m2", 400050, 500000)})
      whole->AddPoint(p);
    TSubParcela s;
    s.Nr = "1", s.Smas = RoundToDec(whole->Area(), NrZecSup), s.DestTerenType = 1, s.CategFol = "A";
    whole->SubParceleList.Add(s);
    whole->SetMinMaxForAllPoints();
    n->Parcele.Add(whole);
  }
};

TEST_F(MergerAreas, HalfAThousandthPassesMoreIsAWarningWithTheLotsApart) {
  TTestCooHost a;
  // (The lots apart, so that the outlines' own checks do not stop it first.)
  Build(a, -0.0005);
  a.Work.FLotIniAlip = false;
  Result r = Run(a, {}, true);
  EXPECT_TRUE(r.ok) << r.shown.join('|').toStdString();
  EXPECT_TRUE(r.shown.isEmpty());
  // With the initial lots not joined: warning 596 (old larger) or 597, and it goes on.
  for (double extra : {-2.0, 2.0}) {
    TTestCooHost c;
    Build(c, extra);
    c.Work.FLotIniAlip = false;
    r = Run(c, {}, true);
    EXPECT_FALSE(r.areaFault);
    ASSERT_FALSE(r.shown.isEmpty());
    EXPECT_EQ(r.shown[0], GetWarningVUD(extra < 0 ? 596 : 597, "2.0000"));
  }
}

// The joined lots' area fault says which way the areas differ and how the
// lots' option avoids it.
TEST(MergerAreaFault, CarriesTheNoteOnTheLotsOption) {
  const QString note = GetHintErrAlipire(2);
  ASSERT_TRUE(note.startsWith(QString::fromUtf8("În cazul alipirii")));
  const struct {
    double diff;
    int msg;
    const char* text;
  } cases[] = {{2.5, 72, "2.5000"}, {-0.0125, 73, "0.0125"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    const QString t = MergerAreaFaultText(c.diff);
    EXPECT_EQ(t, GetMsgVUD(c.msg, QString::fromLatin1(c.text), note));
    EXPECT_TRUE(t.endsWith(note)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("..."))) << t.toStdString();
  }
}

TEST_F(MergerAreas, ABuildingOfAnOldLotIsOfferedToTheMergedProperty) {
  for (int answer : {6, 7}) {
    TTestCooHost m;
    Build(m, 0);
    m.Work.GetImobil(0)->Parcele.Add(Building(400010, 500010));
    const Result r = Run(m, {answer, answer});
    ASSERT_GE(r.shown.size(), 1) << answer;
    EXPECT_TRUE(r.shown[0].startsWith(GetQuestionVUD(403).section(QStringLiteral("..."), 0, 0))) << answer;
    EXPECT_EQ(r.ok, answer == 6) << r.shown.join('|').toStdString();
    EXPECT_EQ(m.Work.GetImobil(2)->Parcele.CountConstr(), answer == 6 ? 1 : 0);
    EXPECT_TRUE(r.log.contains("parc 0.1")) << answer;
    EXPECT_EQ(r.log.contains("add C1 to 2"), answer == 6);
  }
}

// A split: the old property of 100 x 50 first, then its two lots of 50 x 50.
void BuildSplit(TTestCooHost& m) {
  m.Work.FOperType = otDISMEMBER;
  m.Work.Add(Property(kImobVechi, "100", "", 0, 0));
  TImobil* old = m.Work.GetImobil(0);
  old->Parcele.Clear();
  auto* whole = new TParcela;
  whole->SetIsTeren(true);
  for (auto p : {cootest::P("a", 400000, 500000), cootest::P("b", 400000, 500050), cootest::P("m1", 400050, 500050),
                 cootest::P("c", 400100, 500050), cootest::P("d", 400100, 500000), cootest::P("m2", 400050, 500000)})
    whole->AddPoint(p);
  TSubParcela s;
  s.Nr = "1", s.Smas = 5000, s.DestTerenType = 1, s.CategFol = "A";
  whole->SubParceleList.Add(s);
  whole->SetMinMaxForAllPoints();
  old->Parcele.Add(whole);
  old->FSlegTeren = 5000;
  m.Work.Add(Property(kImobNou, "", "1", 0));
  m.Work.Add(Property(kImobNou, "", "2", 50));
}

TEST_F(FrameValidTest, SplitOffersTheOldBuildingToTheLotAndTheLotsBuildingToTheOld) {
  for (int answer : {6, 7}) {
    TTestCooHost m;
    BuildSplit(m);
    m.Work.GetImobil(0)->Parcele.Add(Building(400010, 500010));  // the old one's, inside lot 1
    m.Work.GetImobil(2)->Parcele.Add(Building(400060, 500010, "D"));  // lot 2's, inside the old land
    const Result r = Run(m, {answer, answer});
    ASSERT_EQ(r.shown.size(), 2) << r.shown.join('|').toStdString();
    EXPECT_EQ(r.shown[0], GetQuestionVUD(405, m.Work.GetStrNrImob(1), "1", "C1"));
    EXPECT_EQ(r.shown[1], GetQuestionVUD(406, m.Work.GetStrNrImob(0), "C1", "2"));
    EXPECT_EQ(r.ok, answer == 6) << answer;
    EXPECT_EQ(m.Work.GetImobil(1)->Parcele.CountConstr(), answer == 6 ? 1 : 0);
    EXPECT_EQ(m.Work.GetImobil(0)->Parcele.CountConstr(), answer == 6 ? 2 : 1);
  }
}

TEST_F(FrameValidTest, WarningsAreShownAtTheirPlaceAndSilencedForGood) {
  TTestCooHost h;
  h.Work.FOperType = otUPDATE_DATA_LAND;
  h.Work.Add(Property(kImobVechi, "100", "", 0));
  // Two outlines abroad: two coordinate warnings (508), one per parcel.
  h.Work.GetImobil(0)->Parcele.Clear();
  TParcela* t = Square(true, 0, 1000, 1000, 50, "A");
  TSubParcela sp;
  sp.Nr = "1", sp.Smas = 2500, sp.DestTerenType = 1, sp.CategFol = "A";
  t->SubParceleList.Add(sp);
  h.Work.GetImobil(0)->Parcele.Add(t);
  h.Work.GetImobil(0)->Parcele.Add(Building(1010, 1010));
  struct Silencer : vocabtest::TRecordingSink {
    bool tick = false;
    int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
      shown.push_back({"cont", t});
      checked = tick;
      return mrOk;
    }
  } s;
  const QString w508 = GetWarningVUD(508, "A1");
  bool area = false;
  // Not ticked: both are shown, each with its parcel and point row.
  EXPECT_TRUE(IsValidDate(h, true, area)) << (s.shown.isEmpty() ? std::string() : s.shown[0].text.toStdString());
  QStringList coo;
  for (const auto& m : s.shown)
    if (m.text.startsWith(w508.section("A1", 0, 0))) coo << m.text;
  EXPECT_EQ(coo.size(), 2);
  EXPECT_TRUE(h.Log.contains("parc 0.1"));
  // Ticked at the first: the pass shows nothing more, now or later.
  s.shown.clear();
  s.tick = true;
  EXPECT_TRUE(IsValidDate(h, true, area));
  coo.clear();
  for (const auto& m : s.shown)
    if (m.text.startsWith(w508.section("A1", 0, 0))) coo << m.text;
  EXPECT_EQ(coo.size(), 1);
  EXPECT_FALSE(TIniFis(VudIniFileName, true).ReadBool("ShowMsg", kShowMsgAtentCoo, true));
  s.shown.clear();
  s.tick = false;
  EXPECT_TRUE(IsValidDate(h, true, area));
  for (const auto& m : s.shown) EXPECT_FALSE(m.text.startsWith(w508.section("A1", 0, 0))) << m.text.toStdString();
  // Without warnings wanted nothing is shown at all.
  s.shown.clear();
  EXPECT_TRUE(IsValidDate(h, false, area));
  EXPECT_TRUE(s.shown.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre
