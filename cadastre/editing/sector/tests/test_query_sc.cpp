// The property passes over a sector: the classification of a land parcel
// against a limit (checked against GEOS), the criteria search over the
// editor's table and over a file in memory, the stop between rows, and the
// marking passes (observations, notations, the intravilan checks and the
// classification by selected limits) with what they write into the rows.
#include "QuerySC.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include "CodPostVUD.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgItemSC.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "PreparedLimit.h"
#include "RegistrationList.h"
#include "SCTestKit.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::editing;

namespace {

using Pts = std::vector<std::pair<double, double>>;

std::unique_ptr<TParcela> Poly(const Pts& pts) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

Pts Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const Pts kSquare = Rect(0, 0, 100, 100);
// A U open to the north: arms x 0..30 and 70..100, the notch 30..70 above y 30.
const Pts kU = {{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}};

// ---- the GEOS oracle: closed sets with the margin, interiors without.
struct TGeos {
  GEOSContextHandle_t h = GEOS_init_r();
  ~TGeos() { GEOS_finish_r(h); }
  GEOSGeometry* Make(const Pts& pts) {
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
    for (size_t i = 0; i <= pts.size(); ++i)
      GEOSCoordSeq_setXY_r(h, cs, unsigned(i), pts[i % pts.size()].first, pts[i % pts.size()].second);
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
  }
  TPosSC Expect(const Pts& parcel, const Pts& limit, bool withMargin) {
    GEOSGeometry* p = Make(parcel);
    GEOSGeometry* l = Make(limit);
    const bool covered = GEOSCoveredBy_r(h, p, l) == 1;
    const bool meets = withMargin ? GEOSIntersects_r(h, p, l) == 1 : GEOSRelatePattern_r(h, p, l, "T********") == 1;
    GEOSGeom_destroy_r(h, p);
    GEOSGeom_destroy_r(h, l);
    if (covered) return TPosSC::Inside;
    return meets ? TPosSC::Cut : TPosSC::Outside;
  }
};

const char* PosName(TPosSC p) {
  switch (p) {
    case TPosSC::Inside: return "inside";
    case TPosSC::Cut: return "cut";
    case TPosSC::Outside: return "outside";
    default: return "none";
  }
}

// The heading of a property names the land ID given, the land's tarla,
// parcel and title and its two areas; a text that reads like a place of the
// heading (%1…) is put as it stands.
TEST(QuerySCHead, NamesTheLandAndItsAreas) {
  ResetVudGlobals();
  struct {
    const char* id;
    std::vector<std::array<const char*, 3>> subs;  // tarla, parcel, title
    double measured, deed;
  } cases[] = {
      {"12", {{"T1", "1", "TP 5"}}, 500, 480.5},
      {"%2 %1", {{"%3", "%4", "%6"}, {"T2", "7", ""}}, 1234.567, 0},
      {"", {}, 0, 0},
  };
  for (const auto& c : cases) {
    TImobil im;
    if (!c.subs.empty()) {
      auto* land = new TParcela;
      land->SetIsTeren(true);
      for (const auto& f : c.subs) {
        TSubParcela sp;
        sp.FNrTarla = QString::fromUtf8(f[0]);
        sp.FNrParcela = QString::fromUtf8(f[1]);
        sp.FTitluProp = QString::fromUtf8(f[2]);
        sp.Smas = c.measured / double(c.subs.size());
        land->SubParceleList.Add(sp);
      }
      im.Parcele.Add(land);
    }
    im.FSlegTeren = c.deed;
    QString titlu, tarla, parc;
    if (const TParcela* land = im.GetParcelaTeren()) land->SubParceleList.GetAllTitluTarlaParc(titlu, tarla, parc);
    const QString want = QString::fromUtf8("Imobilul cu ID teren: ") + QString::fromUtf8(c.id) +
                         QString::fromUtf8(", Tarla: \u201E") + tarla + QString::fromUtf8("\u201D, Parcela: \u201E") +
                         parc + QString::fromUtf8("\u201D, Titlu: \u201E") + titlu +
                         QString::fromUtf8("\u201D, Suprafaţa măsurată: ") + SupToStr(im.GetSmasTeren()) + UMSup +
                         QString::fromUtf8(", Suprafaţa din acte: ") + SupToStr(c.deed) + UMSup;
    EXPECT_EQ(ImobHeadTextSC(im, QString::fromUtf8(c.id)), want) << c.id;
  }
  TImobil plain;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.FNrTarla = QStringLiteral("T1"), sp.FNrParcela = QStringLiteral("1"), sp.FTitluProp = QStringLiteral("TP 5");
  sp.Smas = 500;
  land->SubParceleList.Add(sp);
  plain.Parcele.Add(land);
  plain.FSlegTeren = 480.5;
  EXPECT_EQ(ImobHeadTextSC(plain, QStringLiteral("12")),
            QString::fromUtf8("Imobilul cu ID teren: 12, Tarla: \u201ET1\u201D, Parcela: \u201E1\u201D, Titlu: "
                              "\u201ETP 5\u201D, Suprafaţa măsurată: 500mp, Suprafaţa din acte: 481mp"));
}

TEST(QuerySCClassify, VariantsAgainstGeos) {
  ResetVudGlobals();
  struct Case {
    const char* name;
    Pts limit, parcel;
    bool margin, refineOut;
    TPosSC want;
    bool geosAgrees;  // false where the variant answers otherwise by design
  };
  const Case cases[] = {
      {"inside a square", kSquare, Rect(10, 10, 20, 20), true, true, TPosSC::Inside, true},
      {"cut by a square", kSquare, Rect(90, 40, 110, 60), true, true, TPosSC::Cut, true},
      {"outside a square", kSquare, Rect(200, 200, 210, 210), true, true, TPosSC::Outside, true},
      {"touching a side, margin", kSquare, Rect(100, 40, 110, 60), true, true, TPosSC::Cut, true},
      {"sharing a vertex, margin", kSquare, Rect(100, 100, 110, 110), true, true, TPosSC::Cut, true},
      {"sharing a vertex, no margin", kSquare, Rect(100, 100, 110, 110), false, true, TPosSC::Outside, true},
      {"inside touching from within, no margin", kSquare, Rect(0, 10, 20, 20), false, true, TPosSC::Inside, true},
      {"encloses the limit", Rect(40, 40, 60, 60), Rect(0, 0, 100, 100), true, true, TPosSC::Cut, true},
      {"encloses the limit, no side test", Rect(40, 40, 60, 60), Rect(0, 0, 100, 100), true, false, TPosSC::Cut, true},
      {"inside an arm of a U", kU, Rect(5, 40, 25, 90), true, true, TPosSC::Inside, true},
      {"in the notch of a U", kU, Rect(40, 50, 60, 90), true, true, TPosSC::Outside, true},
      {"across the notch of a U", kU, Rect(20, 50, 80, 60), true, true, TPosSC::Cut, true},
      {"across the notch, vertices only", kU, Rect(20, 50, 80, 60), true, false, TPosSC::Inside, false},
      {"limit of two vertices", {{0, 0}, {100, 100}}, Rect(10, 10, 20, 20), true, true, TPosSC::None, false},
  };
  TGeos geos;
  for (const Case& c : cases) {
    auto l = Poly(c.limit), p = Poly(c.parcel);
    const TPosSC got = ClassifyParcelSC(*p, *l, c.margin, c.refineOut).Pos();
    EXPECT_EQ(got, c.want) << c.name << ": " << PosName(got);
    if (c.geosAgrees) { EXPECT_EQ(geos.Expect(c.parcel, c.limit, c.margin), c.want) << c.name << " (GEOS)"; }
  }
}

// An outline classified, its points changed, and classified again: each
// answer is the one for its points at the time (the outline keeps its
// points' extent between the two), whichever way the points changed.
TEST(QuerySCClassify, AnOutlineMovedBetweenTwoClassifications) {
  ResetVudGlobals();
  auto limit = Poly(kU);
  const TPreparedLimit prep(*limit);
  auto within = Poly(Rect(5, 40, 25, 90));
  const std::vector<std::pair<const char*, std::function<void(TParcela&)>>> moves = {
      {"SetPoint", [](TParcela& p) {
         for (int i = 0; i < p.CountPoint(); ++i) {
           TParcPoint q = p.GetPoint(i);
           q.X -= 1000, q.Y -= 1000;
           p.SetPoint(i, q);
         }
       }},
      {"SetLstPoint", [&](TParcela& p) { p.SetLstPoint(within->LstPoint()); }},
      {"LoadFromLstPoint", [&](TParcela& p) { p.LoadFromLstPoint(within->LstPoint(), true, 0, kColorBlue); }},
      {"CopyFrom", [&](TParcela& p) { p.CopyFrom(within.get()); }},
      {"ClearPoints and AddPoint", [](TParcela& p) {
         p.ClearPoints();
         for (auto [x, y] : Rect(5, 40, 25, 90)) p.AddPoint(x, y);
       }},
  };
  for (const auto& [name, move] : moves) {
    // Far outside first (wholly clear of the limit), then inside an arm; the
    // one moved by SetPoint comes from above and to the right.
    auto p = Poly(std::string(name) == "SetPoint" ? Rect(1005, 1040, 1025, 1090) : Rect(500, 500, 520, 520));
    ASSERT_EQ(ClassifyParcelSC(*p, prep, true, true).Pos(), TPosSC::Outside) << name;
    move(*p);
    EXPECT_EQ(ClassifyParcelSC(*p, prep, true, true).Pos(), TPosSC::Inside) << name;
    // And back out across the limit: cut.
    p->SetPoint(1, [] {
      TParcPoint q;
      q.X = 50, q.Y = 40;
      return q;
    }());
    EXPECT_EQ(ClassifyParcelSC(*p, prep, true, true).Pos(), TPosSC::Cut) << name;
  }
  // Without points, neither; with points that are no numbers, outside.
  TParcela none;
  EXPECT_EQ(ClassifyParcelSC(none, prep, true, true).Pos(), TPosSC::None);
  none.AddPoint(std::nan(""), std::nan(""));
  EXPECT_EQ(ClassifyParcelSC(none, prep, true, true).Pos(), TPosSC::Outside);
  none.ClearPoints();
  EXPECT_EQ(ClassifyParcelSC(none, prep, true, true).Pos(), TPosSC::None);
}

// One property of the fixture sector.
struct TProp {
  QString id, tarla, parc;
  Pts land;  // empty: no land
  std::vector<int8_t> dest;
  double area = 0;
  QString obs;
  QStringList persons;  // "LAST FIRST"
  QStringList deeds;    // deed numbers
  int contests = 0;
  int8_t addrDest = 1;
  QString plns, obsLucr;
};

QString ImobCsv(const TProp& p) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = p.id;
  im.FObservatii = p.obs;
  im.FAddress.SetAddressSiruta(p.addrDest == 1 ? 201 : 200);
  if (!p.land.empty() || !p.dest.empty()) {
    auto* land = new TParcela;
    land->SetIsTeren(true);
    for (auto [x, y] : p.land) land->AddPoint(x, y);
    for (size_t i = 0; i < p.dest.size(); ++i) {
      TSubParcela s;
      s.FNrTarla = p.tarla;
      s.FNrParcela = p.parc;
      s.Smas = p.area / double(p.dest.size());
      s.DestTerenType = p.dest[i];
      s.CategFol = QStringLiteral("A");
      land->SubParceleList.Add(s);
    }
    land->SetMinMaxForAllPoints();
    im.Parcele.Add(land);
  }
  return im.SaveToCsvString(u',');
}

void FillRow(TWorkRowStore& rows, int row, const TProp& p) {
  rows.SetCell(wcIdTeren, row, p.id);
  rows.SetCell(wcImobil, row, ImobCsv(p));
  TPersonList pl;
  for (const QString& n : p.persons) {
    TPerson per;
    per.PersType = 0;
    per.SetLastName(n.section(u' ', 0, 0));
    per.SetFirstName(n.section(u' ', 1));
    pl.Add(per);
  }
  rows.SetCell(wcPersoane, row, pl.SaveToCsvString(u','));
  TDeedList dl;
  for (const QString& n : p.deeds) {
    TDeed d;
    d.Number = n;
    dl.Add(d, false);
  }
  rows.SetCell(wcActe, row, dl.SaveToCsvString(u','));
  TContestedList cl;
  for (int i = 0; i < p.contests; ++i) {
    TContested c;
    c.ContestNr = 10 + i;
    cl.Add(c, false);
  }
  rows.SetCell(14, row, cl.SaveToCsvString(u','));
  rows.SetCell(15, row, p.plns);
  rows.SetCell(16, row, p.obsLucr);
}

std::vector<TProp> Sector() {
  return {
      {"101", "T1", "1", Rect(10, 10, 20, 20), {1, 1}, 500, QStringLiteral("ŞTIINŢĂ de carte"),
       {"POPESCU ION"}, {"12"}, 0, 1, "3, 4", "de verificat\nla teren"},
      {"102", "T2", "2", Rect(90, 40, 110, 60), {0}, 600, QString(), {"IONESCU MARIA"}, {}, 1, 0, "5", ""},
      {"103", "T1", "3", Rect(200, 200, 210, 210), {0, 1}, 250, QStringLiteral("stiinta"), {}, {"7"}, 0, 1, "", ""},
      {"104", "T3", "4", {}, {}, 0, QString(), {"POPA ANA", "POPESCU ION"}, {}, 0, 0, "", ""},
  };
}

// The lines of the message list, one per line, indented by depth.
void Dump(const sc::TMsgListSC::TNode& n, int depth, QStringList& out) {
  out << QString(depth * 2, u' ') + n.Text;
  for (const auto& c : n.Children) Dump(*c, depth + 1, out);
}
QStringList Lines(const sc::TMsgListSC& l) {
  QStringList out;
  for (const auto& n : l.TopNodes()) Dump(*n, 0, out);
  return out;
}

class QuerySCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVudGlobals();
    ResetVocabRegisters();
    ASSERT_TRUE(tmp.isValid());
    const QString reg = tmp.path() + QStringLiteral("/Siruta.csv");
    ASSERT_TRUE(editing::sctest::WriteSiruta(reg));
    ASSERT_TRUE(ObjSiruta().LoadFromFile(reg, u';'));
    sc::SetMsgListViewSC(&list);
    running = true;
  }
  void TearDown() override {
    sc::SetMsgListViewSC(nullptr);
    ResetVocabRegisters();
  }
  QTemporaryDir tmp;
  // The fixture sector in a file held in memory.
  void FillFile(TFileDocCad& f, const std::vector<TProp>& props, const QString& sect = QStringLiteral("7")) {
    f.SetStringsGridRowsSize(int(props.size()) + 1);
    for (size_t i = 0; i < props.size(); ++i) FillRow(f.Rows(), int(i) + 1, props[i]);
    f.Info().SectNr = sect;
  }
  // The ids of the heading lines, in order.
  QStringList Found() const {
    QStringList ids;
    for (const QString& l : Lines(list)) {
      const int i = l.indexOf(QStringLiteral("Imobilul cu ID teren: "));
      if (i >= 0) ids << l.mid(i + 22).section(u',', 0, 0);
    }
    return ids;
  }
  QStringList Search(const TFilterImob& f) {
    list.ClearAllMsg();
    TFileDocCad file(true);
    FillFile(file, Sector(), QString());
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running);
    EXPECT_EQ(found, Found().size());
    return Found();
  }
  sc::TMsgListSC list;
  std::atomic<bool> running{true};
};

TLstBool Ticks(std::initializer_list<int> items, int count) {
  TLstBool b;
  b.SetCount(count);
  for (int i : items) b.SetBool(i, true);
  return b;
}

TEST_F(QuerySCTest, MasksFoldDiacriticsAndLineBreaks) {
  struct Case {
    const char* mask;
    const char* text;
    bool noCase, want;
  } cases[] = {
      {"*", "x", false, true},       {"*", "", false, false},           {"*tii*", "ŞTIINŢĂ", true, true},
      {"ŞTI*", "stiinta", true, true}, {"*TA", "ştiinţă", true, true},    {"STIINTA", "ştiinţă", true, true},
      {"STIINTA", "ştiinţă", false, false}, {"*de la*", "de\nla teren", true, true},
      {"*de la*", "de\nla teren", false, false}, {"", "x", true, false}, {"ab", "abc", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchMaskSC(QString::fromUtf8(c.mask), QString::fromUtf8(c.text), c.noCase), c.want)
        << c.mask << " / " << c.text;
  EXPECT_EQ(JoinWordsSC({"a"}), "a");
  EXPECT_EQ(JoinWordsSC({"a", "b"}), QStringLiteral("a şi b"));
  EXPECT_EQ(JoinWordsSC({"a", "b", "c"}), QStringLiteral("a, b şi c"));
}

TEST_F(QuerySCTest, CriteriaTable) {
  struct Case {
    const char* name;
    std::function<void(TFilterImob&)> set;
    QStringList want;
  };
  const std::vector<Case> cases = {
      {"tarla", [](TFilterImob& f) { f.LstNrTarla = {"T1"}; }, {"101", "103"}},
      {"tarla OR person", [](TFilterImob& f) { f.LstNrTarla = {"T2"}; f.LstPers = {"POPA ANA"}; }, {"102", "104"}},
      // 101 has persons, none of them Popa; 103 has none; 104 is in another tarla.
      {"tarla AND person",
       [](TFilterImob& f) {
         f.LstNrTarla = {"T1"};
         f.LstPers = {"popa ana"};
         f.LogConditAND = true;
       },
       {"103"}},
      // A category without records does not reject under AND: 103 has no persons.
      {"AND, no records of the category",
       [](TFilterImob& f) {
         f.LstNrTarla = {"T1"};
         f.LstPers = {"POPESCU"};
         f.LogConditAND = true;
       },
       {"101", "103"}},
      {"area 500..500", [](TFilterImob& f) { f.SupMin = f.SupMax = 500; }, {"101"}},
      {"area 600..500", [](TFilterImob& f) { f.SupMin = 600; f.SupMax = 500; }, {}},
      {"sub-parcels -1..1", [](TFilterImob& f) { f.SubparcMax = 1; }, {"102", "104"}},
      {"land ID", [](TFilterImob& f) { f.LstIdTeren = {"103"}; }, {"103"}},
      {"plan sheet field", [](TFilterImob& f) { f.LstNrPlns = {"4"}; }, {"101"}},
      {"working notes, line break as blank", [](TFilterImob& f) { f.LstObsLucr = {"*VERIFICAT LA*"}; }, {"101"}},
      {"observations, folded", [](TFilterImob& f) { f.LstBoolImobGen = Ticks({17}, 23); }, {"101", "103"}},
      {"deed number", [](TFilterImob& f) { f.LstDeedNr = {"7"}; }, {"103"}},
      {"without contests", [](TFilterImob& f) { f.LstBoolContestGen = Ticks({1}, 19); }, {"101", "103", "104"}},
      {"with contests", [](TFilterImob& f) { f.LstBoolContestGen = Ticks({0}, 19); }, {"102"}},
      {"intravilan only", [](TFilterImob& f) { f.LstBoolImobGen = Ticks({8}, 23); }, {"103"}},
      {"graphic: inside the limit",
       [](TFilterImob& f) {
         f.SelGrfType = 1;
         for (auto [x, y] : kSquare) f.PolySelGrf.AddPoint(x, y);
       },
       {"101"}},
      {"graphic: cut by the limit",
       [](TFilterImob& f) {
         f.SelGrfType = 3;
         for (auto [x, y] : kSquare) f.PolySelGrf.AddPoint(x, y);
       },
       {"102"}},
  };
  for (const Case& c : cases) {
    TFilterImob f;
    f.Clear();
    c.set(f);
    EXPECT_EQ(Search(f), c.want) << c.name;
  }
}

TEST_F(QuerySCTest, CriteriaLinesNameWhatWasMet) {
  TFilterImob f;
  f.Clear();
  f.LstNrTarla = {"T1"};
  f.LstNrParc = {"1"};
  f.LstPers = {"POPESCU ION"};
  Search(f);
  const QStringList l = Lines(list);
  ASSERT_EQ(l.size(), 7) << l.join(u'\n').toStdString();
  EXPECT_EQ(l[0], QStringLiteral("Imobilul cu ID teren: 101, Tarla: \u201ET1;T1\u201D, Parcela: \u201E1;1\u201D, Titlu: "
                                 "\u201E\u201D, Suprafaţa măsurată: 500mp, Suprafaţa din acte: 0mp"));
  EXPECT_EQ(l[1], QStringLiteral("  - imobil identificat după următoarele criterii: număr tarla şi număr parcela"));
  EXPECT_EQ(l[2], QStringLiteral("  - persoane identificate după următoarele criterii: nume persoană"));
  EXPECT_TRUE(l[3].startsWith(QStringLiteral("Imobilul cu ID teren: 103")));
  EXPECT_TRUE(l[5].contains(QStringLiteral("ID teren: 104")));
}

TEST_F(QuerySCTest, GridAndFileGiveTheSameLinesAndStopEndsBetweenRows) {
  TFilterImob f;
  f.Clear();
  f.LstBoolImobGen = Ticks({10}, 23);  // without buildings: every property
  TMemRowStore grid(kSectorColCount, int(Sector().size()) + 1);
  for (size_t i = 0; i < Sector().size(); ++i) FillRow(grid, int(i) + 1, Sector()[i]);
  int found = 0, all = 0;
  BuildPropertyCriteria(QString(), &f, &grid, nullptr, nullptr, {}, found, all, nullptr, running);
  const QStringList fromGrid = Lines(list);
  EXPECT_EQ(found, 4);
  EXPECT_EQ(all, 4);
  list.ClearAllMsg();
  TFileDocCad file(true);
  FillFile(file, Sector(), QString());
  found = all = 0;
  BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running);
  EXPECT_EQ(Lines(list), fromGrid);

  // The file form: under the sector line, which gets its count, also when stopped.
  list.ClearAllMsg();
  found = all = 0;
  struct TStopAfter : TWorkProgress {
    std::atomic<bool>* flag;
    int left;
    void Start(int) override {}
    void Step() override {
      if (--left < 0) *flag = false;
    }
    void Finish() override {}
  } stop;
  stop.flag = &running;
  stop.left = 2;
  BuildPropertyCriteria(QStringLiteral("7"), &f, nullptr, &file, &stop, {true, 3, "/x/s7.xml"}, found, all, nullptr,
                        running);
  const QStringList l = Lines(list);
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(found, 3);  // rows 1..3 were read before the flag was seen cleared
  EXPECT_EQ(l[0], QStringLiteral("Sector cadastral 7 (3)"));
}

TEST_F(QuerySCTest, CollectsTheLandOfListedProperties) {
  TFilterImob f;
  f.Clear();
  f.LstNrTarla = {"T1"};
  TFileDocCad file(true);
  FillFile(file, Sector());
  TImobile sel;
  int found = 0, all = 0;
  BuildPropertyCriteria(QStringLiteral("7"), &f, nullptr, &file, nullptr, {}, found, all, &sel, running);
  ASSERT_EQ(sel.Count(), 2);
  EXPECT_EQ(sel.GetImobil(0)->FIdTeren, QStringLiteral("101, T:T1;T1, P:1;1"));
  EXPECT_EQ(sel.GetImobil(1)->GetParcelaTeren()->CountPoint(), 4);
}

TEST_F(QuerySCTest, ObservationsClearedAndNotationsAddedOnce) {
  TFileDocCad file(true);
  FillFile(file, Sector());
  int found = 0, all = 0;
  EXPECT_TRUE(ClearObsImobsInFileSC(QStringLiteral("ştiinţă"), file, nullptr, {}, found, all, running));
  EXPECT_EQ(found, 2);  // "ŞTIINŢĂ de carte" and "stiinta"
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(file.GetCell(wcImobil, 1), u','));
  EXPECT_TRUE(im.FObservatii.isEmpty());
  EXPECT_TRUE(Lines(list).contains(QStringLiteral("    - observaţie ştearsă (stiinta)")));

  // An intravilan limit over the square: 101 wholly inside (Nota2), 102 cut (Nota1), 103 outside.
  auto lim = Poly(kSquare);
  TGroupsSC g;
  found = all = 0;
  list.ClearAllMsg();
  const QString n1 = QStringLiteral("parţial în intravilan"), n2 = QStringLiteral("complet în intravilan");
  EXPECT_TRUE(AddNotareToImobsInFileSC(n1, n2, QStringLiteral("Floreşti"), nltNotare, tluIntravilan, {}, lim.get(), file,
                                       nullptr, {}, g, found, all, running));
  EXPECT_EQ(found, 2);
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(file.GetCell(wcInscrieri, 1), u','));
  ASSERT_EQ(regs.Count(), 1);
  const TRegistration r = regs.GetRegistration(0);
  EXPECT_EQ(r.Notes, n2);
  EXPECT_EQ(r.LBPartType, 3);
  EXPECT_EQ(r.RegType, 1);
  EXPECT_EQ(r.Position, 1);
  EXPECT_EQ(r.RefDeedIndex, 0);  // 101 has a deed
  EXPECT_EQ(r.LstRefParc, QStringList{"TEREN"});
  EXPECT_EQ(r.CountRefPers(), 1);
  ASSERT_TRUE(regs.LoadFromCsvString(file.GetCell(wcInscrieri, 2), u','));
  ASSERT_EQ(regs.Count(), 1);
  EXPECT_EQ(regs.GetRegistration(0).Notes, n1);
  EXPECT_EQ(regs.GetRegistration(0).RefDeedIndex, -1);  // 102 has none
  EXPECT_EQ(Lines(list).value(0),
            QStringLiteral("Imobile suprapuse peste limita intravilan a localităţii \u201EFloreşti\u201D (2)"));

  // A second run writes nothing and says the notation was there.
  const QString before = file.GetCell(wcInscrieri, 1);
  found = 0;
  EXPECT_FALSE(AddNotareToImobsInFileSC(n1, n2, QStringLiteral("Floreşti"), nltNotare, tluIntravilan, {}, lim.get(),
                                        file, nullptr, {}, g, found, all, running));
  EXPECT_EQ(found, 0);
  EXPECT_EQ(file.GetCell(wcInscrieri, 1), before);
  EXPECT_TRUE(Lines(list).join(u'\n').contains(QStringLiteral("notare prezentă (complet în intravilan)")));

  // Clearing the notations by a word of them.
  found = 0;
  EXPECT_TRUE(ClearNotareImobsInFileSC(QStringLiteral("INTRAVILAN"), file, nullptr, {}, found, all, running));
  EXPECT_EQ(found, 2);
  regs.LoadFromCsvString(file.GetCell(wcInscrieri, 1), u',');
  EXPECT_EQ(regs.Count(), 0);
}

TEST_F(QuerySCTest, UatLimitNamesTheNeighboursAndListsThoseOutside) {
  TFileDocCad file(true);
  FillFile(file, Sector());
  auto lim = Poly(kSquare);
  // East of the limit two neighbour zones: north and south of y 50.
  auto zoneS = Poly(Rect(100, 0, 200, 50)), zoneN = Poly(Rect(100, 50, 200, 100));
  const std::vector<TZoneSC> zones{{zoneS.get(), "Dej"}, {zoneN.get(), "Cluj"}};
  TGroupsSC g;
  int found = 0, all = 0;
  EXPECT_TRUE(AddNotareToImobsInFileSC(QStringLiteral("vecin ..."), QStringLiteral("vecini ... şi ..."), QString(), nltObs,
                                       tluUAT, zones, lim.get(), file, nullptr, {}, g, found, all, running));
  EXPECT_EQ(found, 1);
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(file.GetCell(wcImobil, 2), u','));
  EXPECT_EQ(im.FObservatii, QStringLiteral("vecini Dej şi Cluj"));
  EXPECT_EQ(g.CountOut, 1);  // 103
  const QStringList l = Lines(list);
  EXPECT_TRUE(l.contains(QStringLiteral("Imobile traversate de limita UAT-ului (1)"))) << l.join(u'\n').toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("Imobile complet în afara limitei UAT (1)")));
  EXPECT_TRUE(l.contains(QStringLiteral("      - obseravaţie imobil adăugată (vecini Dej şi Cluj)")));
}

TEST_F(QuerySCTest, ClassificationBySelectedLimits) {
  TFileDocCad file(true);
  FillFile(file, Sector());
  auto a = Poly(Rect(500, 500, 600, 600)), b = Poly(kSquare);
  struct Case {
    TSelImobType mode;
    int in, cut, out;
  } cases[] = {{sitOnlySuprCompl, 1, 0, 0}, {sitOnlySuprPart, 0, 1, 0}, {sitComplaAndPart, 1, 1, 0},
               {sitOutside, 0, 0, 1},       {sitOutAndPart, 0, 1, 1}};
  for (const Case& c : cases) {
    list.ClearAllMsg();
    TGroupsSC g;
    int found = 0, all = 0;
    CheckLimSelectInFileSC(c.mode, {a.get(), b.get()}, file, nullptr, {}, g, found, all, running);
    EXPECT_EQ(g.CountIn, c.in) << c.mode;
    EXPECT_EQ(g.CountCut, c.cut) << c.mode;
    EXPECT_EQ(g.CountOut, c.out) << c.mode;
    EXPECT_EQ(all, 4);
  }
  // Plural titles with several limits, the corrected wording.
  EXPECT_EQ(Lines(list).value(0), QStringLiteral("Imobile tăiate de una dintre limitele selectate (1)"));
  // A limit of two vertices classifies nothing.
  auto two = Poly({{0, 0}, {100, 100}});
  TGroupsSC g;
  int found = 0, all = 0;
  list.ClearAllMsg();
  EXPECT_FALSE(CheckLimSelectInFileSC(sitOutAndPart, {two.get()}, file, nullptr, {}, g, found, all, running));
  // Said once in the run, not per property nor per file.
  EXPECT_FALSE(CheckLimSelectInFileSC(sitOutAndPart, {two.get()}, file, nullptr, {}, g, found, all, running));
  EXPECT_EQ(Lines(list),
            QStringList{QStringLiteral("Limita are mai puţin de trei vârfuri şi nu poziţionează niciun imobil")});
}

TEST_F(QuerySCTest, IntravilanChecksAndAddressChange) {
  TFileDocCad file(true);
  std::vector<TProp> props = Sector();
  FillFile(file, props);
  auto lim = Poly(kSquare);
  // The report: 102 (address not intravilan) is cut; 101 wholly inside with all intravilan: not listed.
  {
    TGroupsSC g;
    int found = 0, all = 0;
    const QString before = file.GetCell(wcImobil, 2);
    EXPECT_TRUE(CheckLimIntravInFileSC(QStringLiteral("Floreşti"), 201, sitComplaAndPart, {lim.get()}, lciChkRapIntrav,
                                       file, nullptr, {}, g, found, all, running));
    EXPECT_EQ(g.CountCut, 1);
    EXPECT_EQ(g.CountIn, 0);
    EXPECT_EQ(file.GetCell(wcImobil, 2), before);
  }
  // Outside every limit with an intravilan address: 103 only.
  {
    list.ClearAllMsg();
    TGroupsSC g;
    int found = 0, all = 0;
    CheckLimIntravInFileSC({}, 0, sitComplaAndPart, {Poly(Rect(500, 500, 600, 600)).get(), lim.get()},
                           lciChkOutIntrav, file, nullptr, {}, g, found, all, running);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(Lines(list).join(u'\n').contains(QStringLiteral("ID teren: 103")));
  }
  // The address change of the cut property 102 (extravilan, one sub-parcel)
  // to the village 202, whose postal code the register gives.
  {
    QFile cp(tmp.path() + "/CodPost.csv");
    ASSERT_TRUE(cp.open(QIODevice::WriteOnly));
    cp.write("SIRUTA;TIP;STRADA;NUMERE;BLOCURI;COD\n202;-2;;Luna de Sus;;407281\n");
    cp.close();
    ASSERT_TRUE(ObjCodPost().LoadFromFile(cp.fileName()));
    const bool autoCodPost = GAutoCodPost;
    GAutoCodPost = true;
    TGroupsSC g;
    int found = 0, all = 0;
    EXPECT_FALSE(CheckLimIntravInFileSC(QStringLiteral("Luna de Sus"), 202, sitOnlySuprCompl, {lim.get()},
                                        lciChgAdrIntrav, file, nullptr, {}, g, found, all, running));
    EXPECT_TRUE(CheckLimIntravInFileSC(QStringLiteral("Luna de Sus"), 202, sitOnlySuprPart, {lim.get()},
                                       lciChgAdrIntrav, file, nullptr, {}, g, found, all, running));
    GAutoCodPost = autoCodPost;
    EXPECT_EQ(found, 1);
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(file.GetCell(wcImobil, 2), u','));
    EXPECT_EQ(im.FAddress.Siruta(), 202);
    EXPECT_EQ(im.FAddress.DestTerenType(), 1);
    EXPECT_EQ(im.FAddress.ZipCode, QStringLiteral("407281"));
    EXPECT_EQ(im.GetParcelaTeren()->GetSubParcela(0).DestTerenType, 1);
    // An address already intravilan is never changed.
    found = 0;
    EXPECT_FALSE(CheckLimIntravInFileSC(QStringLiteral("Luna de Sus"), 202, sitComplaAndPart, {lim.get()},
                                        lciChgAdrIntrav, file, nullptr, {}, g, found, all, running));
  }
}

// The UAT editor's round: the file loaded into memory, one pass, the file
// saved back. Only the description of the marked property may differ from
// the file before the pass (python3's ElementTree compares them).
TEST_F(QuerySCTest, SavedFileDiffersOnlyInTheMarkedProperty) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString before = tmp.path() + "/before.SCxml", after = tmp.path() + "/after.SCxml";
  {
    TFileDocCad seed(true);
    FillFile(seed, Sector());
    ASSERT_TRUE(seed.SaveToSCxmlFileFromStrArray(before, false));
  }
  TFileDocCad file(true);
  int32_t ver = 0;
  ASSERT_TRUE(bool(file.LoadFromSCxmlFileToStrArray(before, false, ver)));
  auto lim = Poly(kSquare);
  TGroupsSC g;
  int found = 0, all = 0;
  // 101 wholly inside the corridor, 102 partly: both get an observation.
  ASSERT_TRUE(AddNotareToImobsInFileSC(QStringLiteral("PART-CORIDOR"), QStringLiteral("FULL-CORIDOR"), QString(),
                                       nltObs, tluCoridor, {}, lim.get(), file, nullptr, {}, g, found, all, running));
  ASSERT_TRUE(file.SaveToSCxmlFileFromStrArray(after, false));
  const auto r = plovit::test::Run(
      "/usr/bin/python3",
      {"-c",
       "import sys, xml.etree.ElementTree as ET\n"
       "a = list(ET.parse(sys.argv[1]).getroot().iter())\n"
       "b = list(ET.parse(sys.argv[2]).getroot().iter())\n"
       "print('count', len(a), len(b))\n"
       "for x, y in zip(a, b):\n"
       "    if x.tag != y.tag or (x.text or '') != (y.text or '') or x.attrib != y.attrib:\n"
       "        t = (y.text or '') + ' '.join(y.attrib.values())\n"
       "        print('diff', y.tag, 'FULL-CORIDOR' in t, 'PART-CORIDOR' in t)\n",
       before, after});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList out = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(out.isEmpty());
  EXPECT_EQ(out[0].section(u' ', 1, 1), out[0].section(u' ', 2, 2)) << r.out.toStdString();
  QStringList diffs = out.mid(1);
  ASSERT_EQ(diffs.size(), 2) << r.out.toStdString();
  EXPECT_EQ(diffs[0], QStringLiteral("diff Col10 True False"));
  EXPECT_EQ(diffs[1], QStringLiteral("diff Col10 False True"));
}

// ---- the criteria index: the plain criteria decided from each row's keys

// A property cell whose land has the sub-parcels given as "tarla|parcel|title|area".
QString LandCsv(const QString& id, const QStringList& subs) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = id;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (const QString& s : subs) {
    const QStringList f = s.split(u'|');
    TSubParcela sp;
    sp.FNrTarla = f.value(0);
    sp.FNrParcela = f.value(1);
    sp.FTitluProp = f.value(2);
    sp.Smas = f.value(3).toDouble();
    land->SubParceleList.Add(sp);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// Rows the plain criteria tell apart: lists in a field, letters in either
// case, several sub-parcels, areas at a hair of the bounds, a property
// without land, an empty cell and a cell that is no property.
const std::vector<std::pair<QString, QString>>& IndexCells() {
  static const std::vector<std::pair<QString, QString>> cells = {
      {"1", LandCsv("1", {"T1|1|10|500"})},
      {"2", LandCsv("2", {"t1|12|10/2000|250", "T3|13||250.4"})},
      {"3", LandCsv("3", {"T1, T3|1 2|TP 5;6|499.6"})},
      {"4", LandCsv("4", {"T10|21|11|520.00004"})},
      {"5", LandCsv("5", {"|||0"})},
      {"6", LandCsv("6", {})},
      {"7", QString()},
      {"8", QStringLiteral("no property here")},
      {"9", LandCsv("9", {"Ţ2|3|10|1000", "T2|4|12|0.4"})},
      {"10", LandCsv("10", {"T1|1|10|510", "T1|2|10|10"})},
  };
  return cells;
}
void FillIndexRows(TWorkRowStore& rows) {
  const auto& cells = IndexCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    rows.SetCell(wcIdTeren, int(i) + 1, cells[i].first);
    rows.SetCell(wcImobil, int(i) + 1, cells[i].second);
  }
}

using TSetFilter = std::function<void(TFilterImob&)>;

struct TIndexCase {
  const char* name;
  int listed;  // properties listed
  TSetFilter set;
};

// Filters of the plain criteria only: a search decides each from the keys.
const std::vector<TIndexCase>& PlainFilters() {
  static const std::vector<TIndexCase> cases = {
      {"tarla", 4, [](TFilterImob& f) { f.LstNrTarla = {"T1"}; }},
      {"tarla in small letters", 2, [](TFilterImob& f) { f.LstNrTarla = {"t3"}; }},
      {"tarla with its derivatives", 5, [](TFilterImob& f) { f.LstNrTarla = {"T1"}, f.InclDerivTarla = true; }},
      {"tarla masks", 6, [](TFilterImob& f) { f.LstNrTarla = {"*1", "T*", "*"}; }},
      {"tarla inner mask", 1, [](TFilterImob& f) { f.LstNrTarla = {"*2*"}; }},
      {"tarla with diacritics", 1, [](TFilterImob& f) { f.LstNrTarla = {QStringLiteral("ţ2")}; }},
      {"empty values only", 0, [](TFilterImob& f) { f.LstNrTarla = {"", ""}; }},
      {"parcel", 2, [](TFilterImob& f) { f.LstNrParc = {"2"}; }},
      {"parcel derivatives", 4, [](TFilterImob& f) { f.LstNrParc = {"1"}, f.InclDerivParc = true; }},
      {"title", 3, [](TFilterImob& f) { f.LstNrTitlu = {"10"}; }},
      {"title mask", 5, [](TFilterImob& f) { f.LstNrTitlu = {"10*", "6"}; }},
      {"area equal", 3, [](TFilterImob& f) { f.SupMin = f.SupMax = 500; }},
      {"area range", 5, [](TFilterImob& f) { f.SupMin = 499.5, f.SupMax = 520; }},
      {"area reversed", 0, [](TFilterImob& f) { f.SupMin = 520, f.SupMax = 500; }},
      {"area below", 4, [](TFilterImob& f) { f.SupMax = 1; }},
      {"sub-parcels", 3, [](TFilterImob& f) { f.SubparcMin = 2, f.SubparcMax = 2; }},
      {"sub-parcels none", 3, [](TFilterImob& f) { f.SubparcMin = 0, f.SubparcMax = 0; }},
      {"land IDs", 2, [](TFilterImob& f) { f.LstIdTeren = {"3", "8", "", "99"}; }},
      {"all together", 5,
       [](TFilterImob& f) {
         f.LstNrTarla = {"T3"};
         f.LstNrParc = {"21"};
         f.LstNrTitlu = {"12"};
         f.SupMin = 1000, f.SupMax = 1000;
         f.LstIdTeren = {"7"};
       }},
  };
  return cases;
}

// Each plain filter lists what the whole walk lists, line for line, with the
// same counts, in the table's form and the file's form (with the land of
// the listed properties): the whole walk is forced by a criterion no row
// meets. One index serves every search.
TEST_F(QuerySCTest, PlainCriteriaListWhatTheWholeWalkLists) {
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(11);
  FillIndexRows(file.Rows());
  TCriteriaIndexSC index;
  auto run = [&](const TFilterImob& f, const QString& sect, TCriteriaIndexSC* idx, int& found, int& all,
                 QStringList& sel) {
    list.ClearAllMsg();
    TImobile land;
    found = all = 0;
    BuildPropertyCriteria(sect, &f, nullptr, &file, nullptr, {}, found, all, &land, running, idx);
    sel.clear();
    for (int i = 0; i < land.Count(); ++i) sel << land.GetImobil(i)->FIdTeren;
    return Lines(list);
  };
  for (const TIndexCase& c : PlainFilters())
    for (const QString& sect : {QString(), QStringLiteral("7")}) {
      TFilterImob f;
      f.Clear();
      c.set(f);
      TFilterImob whole = f;
      whole.LstNrPost = {QStringLiteral("nu există")};
      int found = 0, all = 0, wFound = 0, wAll = 0;
      QStringList sel, wSel;
      const QStringList got = run(f, sect, &index, found, all, sel);
      const QStringList want = run(whole, sect, nullptr, wFound, wAll, wSel);
      EXPECT_EQ(got, want) << c.name;
      EXPECT_EQ(found, wFound) << c.name;
      EXPECT_EQ(all, wAll) << c.name;
      EXPECT_EQ(all, 8) << c.name << ": every row with a property read";
      EXPECT_EQ(sel, wSel) << c.name;
      EXPECT_EQ(found, c.listed) << c.name;
    }
  EXPECT_EQ(index.ReadCount(), 10) << "each row's keys were read once for all the searches";
}

// A table of many rows has its keys read side by side: each plain filter
// still lists what the whole walk lists, with the same counts, and the
// first search read every row once.
TEST_F(QuerySCTest, ManyRowsReadTogetherListWhatTheWholeWalkLists) {
  const auto& cells = IndexCells();
  const int n = 1500;
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(n + 1);
  for (int r = 1; r <= n; ++r) {
    file.Rows().SetCell(wcIdTeren, r, QString::number(r));
    file.Rows().SetCell(wcImobil, r, cells[size_t(r) % cells.size()].second);
  }
  auto run = [&](const TFilterImob& f, TCriteriaIndexSC* idx, int& found, int& all) {
    list.ClearAllMsg();
    found = all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running, idx);
    return Lines(list);
  };
  for (const TIndexCase& c : PlainFilters()) {
    TFilterImob f;
    f.Clear();
    c.set(f);
    TFilterImob whole = f;
    whole.LstNrPost = {QStringLiteral("nu există")};
    TCriteriaIndexSC index;
    int found = 0, all = 0, wFound = 0, wAll = 0;
    const QStringList got = run(f, &index, found, all);
    EXPECT_EQ(index.ReadCount(), n) << c.name << ": every row once";
    EXPECT_EQ(got, run(whole, nullptr, wFound, wAll)) << c.name;
    EXPECT_EQ(found, wFound) << c.name;
    EXPECT_EQ(all, wAll) << c.name;
    EXPECT_EQ(all, n * 8 / 10) << c.name;
  }
}

// A kept index over many rows whose properties all change, again and again,
// reads every row again and packs its pool: each plain filter still lists
// what a search with an index of its own lists.
TEST_F(QuerySCTest, AKeptIndexOverRowsReadAgainListsAsAFreshOne) {
  const auto& cells = IndexCells();
  const int n = 3000;
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(n + 1);
  auto fill = [&](size_t shift) {
    for (int r = 1; r <= n; ++r) {
      file.Rows().SetCell(wcIdTeren, r, QString::number(r));
      file.Rows().SetCell(wcImobil, r, cells[(size_t(r) + shift) % cells.size()].second);
    }
  };
  auto run = [&](const TFilterImob& f, TCriteriaIndexSC* idx, int& found, int& all) {
    list.ClearAllMsg();
    found = all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running, idx);
    return Lines(list);
  };
  TCriteriaIndexSC index;
  for (size_t shift = 0; shift < 4; ++shift) {
    fill(shift);
    for (const TIndexCase& c : PlainFilters()) {
      TFilterImob f;
      f.Clear();
      c.set(f);
      int found = 0, all = 0, fFound = 0, fAll = 0;
      EXPECT_EQ(run(f, &index, found, all), run(f, nullptr, fFound, fAll)) << c.name << " " << shift;
      EXPECT_EQ(found, fFound) << c.name << " " << shift;
      EXPECT_EQ(all, fAll) << c.name << " " << shift;
    }
  }
  EXPECT_EQ(index.ReadCount(), 4 * n) << "every row read again after each change, once";
}

// A kept index answers a search again from its lookups (the rows holding an
// item, the rows of an area range): with OR and with AND, for areas at a
// hair of the bounds (and one no range bounds), with the area's decimals
// changed, and again after a row changed, each filter lists what a walk of
// every row's keys lists (a search given no index), with the same counts.
TEST_F(QuerySCTest, AKeptIndexLooksUpWhatAWalkOfEveryRowLists) {
  const QStringList areas = {"499.9999", "499.99994", "499.99996", "500", "500.00004", "500.00006", "500.0001",
                             "519.99",   "520",       "520.00004", "520.00006", "520.0002", "2e12", "-3", "0"};
  const int n = 900;
  const int decimals = NrZecSup;
  NrZecSup = 5;  // the areas kept as written
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(n + 1);
  for (int r = 1; r <= n; ++r) {
    QStringList subs = {QStringLiteral("T%1|%2|%3|%4").arg(r % 7).arg(r % 5).arg(r % 3).arg(areas[r % areas.size()])};
    if (r % 4 == 0) subs << QStringLiteral("t%1|9||0").arg(r % 11);
    file.Rows().SetCell(wcIdTeren, r, QString::number(r));
    file.Rows().SetCell(wcImobil, r, r % 50 == 0 ? QString() : LandCsv(QString::number(r), subs));
  }
  const std::vector<TSetFilter> filters = {
      [](TFilterImob& f) { f.LstNrTarla = {"t3", "T10", "T99"}; },
      [](TFilterImob& f) { f.SupMin = 500, f.SupMax = 520; },
      [](TFilterImob& f) { f.SupMin = f.SupMax = 500; },
      [](TFilterImob& f) { f.SupMin = 520, f.SupMax = 500; },
      [](TFilterImob& f) { f.SupMin = 1e12, f.SupMax = 3e12; },
      [](TFilterImob& f) { f.LstNrTarla = {"T2"}, f.SupMin = 500, f.SupMax = 520; },
      [](TFilterImob& f) { f.LstNrTarla = {"T2"}, f.LstNrParc = {"1", "9"}, f.LstNrTitlu = {"0"}; },
      [](TFilterImob& f) { f.LstNrTarla = {"T*"}, f.SupMin = 500, f.SupMax = 500; },
      [](TFilterImob& f) { f.LstNrTarla = {"T1"}, f.SubparcMin = 2, f.SubparcMax = 2; },
      [](TFilterImob& f) { f.LstNrParc = {"3"}, f.LstIdTeren = {"7", "13"}; },
  };
  auto run = [&](const TFilterImob& f, TCriteriaIndexSC* idx, int& found, int& all) {
    list.ClearAllMsg();
    found = all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running, idx);
    return Lines(list);
  };
  TCriteriaIndexSC index;
  for (int round = 0; round < 3; ++round) {
    if (round == 2) file.Rows().SetCell(wcImobil, 21, LandCsv("21", {"T3|1|1|500"}));
    for (int zec : {0, 2, 4})
      for (bool isAnd : {false, true})
        for (size_t i = 0; i < filters.size(); ++i) {
          NrZecSup = zec;
          TFilterImob f;
          f.Clear();
          f.LogConditAND = isAnd;
          filters[i](f);
          int found = 0, all = 0, wFound = 0, wAll = 0;
          const QStringList got = run(f, &index, found, all);
          const QStringList want = run(f, nullptr, wFound, wAll);
          const std::string what = "filter " + std::to_string(i) + (isAnd ? " AND" : " OR") + ", " +
                                   std::to_string(zec) + " decimals, round " + std::to_string(round);
          EXPECT_EQ(got, want) << what;
          EXPECT_EQ(found, wFound) << what;
          EXPECT_EQ(all, wAll) << what;
          EXPECT_EQ(all, n - n / 50) << what;
        }
  }
  NrZecSup = decimals;
  EXPECT_EQ(index.ReadCount(), n + 1) << "every row read once, the changed row again";
}

// With AND a row is listed only when it meets every plain criterion: the
// rows listed are those each criterion lists alone (checked against the
// whole walk above); another kind of criterion still decides on them.
TEST_F(QuerySCTest, PlainCriteriaWithAndListWhatEveryOneLists) {
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(11);
  FillIndexRows(file.Rows());
  auto ids = [&](const TFilterImob& f) {
    list.ClearAllMsg();
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running);
    const QStringList l = Found();
    return QSet<QString>(l.begin(), l.end());
  };
  const std::vector<std::vector<TSetFilter>> combos = {
      {[](TFilterImob& f) { f.LstNrTarla = {"T1"}; }, [](TFilterImob& f) { f.LstNrParc = {"1"}; }},
      {[](TFilterImob& f) { f.LstNrTarla = {"T*"}; }, [](TFilterImob& f) { f.SupMin = 400, f.SupMax = 600; },
       [](TFilterImob& f) { f.SubparcMin = 1, f.SubparcMax = 1; }},
      {[](TFilterImob& f) { f.LstNrTitlu = {"10*"}; }, [](TFilterImob& f) { f.LstIdTeren = {"2", "10"}; }},
  };
  for (size_t i = 0; i < combos.size(); ++i) {
    TFilterImob both;
    both.Clear();
    both.LogConditAND = true;
    std::optional<QSet<QString>> want;
    for (const TSetFilter& set : combos[i]) {
      set(both);
      TFilterImob one;
      one.Clear();
      set(one);
      const QSet<QString> alone = ids(one);
      want = want ? want->intersect(alone) : alone;
    }
    EXPECT_EQ(ids(both), *want) << "combination " << i;
    EXPECT_FALSE(want->isEmpty()) << "combination " << i;
  }
  // A criterion of another kind under AND: the plain ones still leave out
  // the rows they miss, the other decides on the rest.
  TFilterImob f;
  f.Clear();
  f.LogConditAND = true;
  f.LstNrTarla = {"T1"};
  f.LstNrPlns = {"4"};
  file.Rows().SetCell(15, 1, QStringLiteral("4"));
  file.Rows().SetCell(15, 9, QStringLiteral("4"));
  EXPECT_EQ(ids(f), QSet<QString>{"1"});
}

// A kept index follows the rows: a changed property or land ID, rows added
// and removed, another table searched with the same index. Only the rows
// whose property cell changed are read again.
TEST_F(QuerySCTest, AKeptIndexFollowsTheRowsAndReadsOnlyWhatChanged) {
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(11);
  FillIndexRows(file.Rows());
  TWorkRowStore& rows = file.Rows();
  TCriteriaIndexSC index;
  auto search = [&](TFileDocCad& in, const TSetFilter& set, TCriteriaIndexSC* idx) {
    TFilterImob f;
    f.Clear();
    set(f);
    list.ClearAllMsg();
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &in, nullptr, {}, found, all, nullptr, running, idx);
    return Found();
  };
  const TSetFilter tarla = [](TFilterImob& f) { f.LstNrTarla = {"T1"}; };
  const TSetFilter ids = [](TFilterImob& f) { f.LstIdTeren = {"4", "44"}; };
  EXPECT_EQ(search(file, tarla, &index), QStringList({"1", "2", "3", "10"}));
  EXPECT_EQ(index.ReadCount(), 10);
  EXPECT_EQ(search(file, tarla, &index), QStringList({"1", "2", "3", "10"}));
  EXPECT_EQ(index.ReadCount(), 10) << "nothing changed, nothing read again";

  rows.SetCell(wcImobil, 4, LandCsv("4", {"T1|9|9|9"}));
  rows.SetCell(wcImobil, 1, LandCsv("1", {"T2|1|10|500"}));
  EXPECT_EQ(search(file, tarla, &index), QStringList({"2", "3", "4", "10"}));
  EXPECT_EQ(index.ReadCount(), 12);

  EXPECT_EQ(search(file, ids, &index), QStringList({"4"}));
  rows.SetCell(wcIdTeren, 4, QStringLiteral("44"));
  rows.SetCell(wcIdTeren, 5, QStringLiteral("4"));
  EXPECT_EQ(search(file, ids, &index), QStringList({"44", "4"}));
  EXPECT_EQ(index.ReadCount(), 12) << "a land ID is no property: nothing read again";

  // The same text put back in another buffer is not read again.
  const QString cell2 = rows.Cell(wcImobil, 2);
  rows.SetCell(wcImobil, 2, QString(cell2.data(), cell2.size()));
  EXPECT_EQ(search(file, tarla, &index), QStringList({"2", "3", "44", "10"}));
  EXPECT_EQ(index.ReadCount(), 12);
  rows.InsertRow(2);
  rows.SetCell(wcIdTeren, 2, QStringLiteral("11"));
  rows.SetCell(wcImobil, 2, LandCsv("11", {"T1|5|5|5"}));
  rows.TakeRow(4);  // the row of property 3
  const QStringList moved = search(file, tarla, &index);
  EXPECT_EQ(moved, QStringList({"11", "2", "44", "10"}));
  EXPECT_EQ(moved, search(file, tarla, nullptr)) << "as a search with an index of its own";

  // A row changed while the search runs (an edit among the events it lets
  // through) is seen when the search reaches it.
  struct TEditOnStep : TWorkProgress {
    std::function<void()> edit;
    int steps = 0;
    void Start(int) override {}
    void Step() override {
      if (++steps == 2) edit();
    }
    void Finish() override {}
  } edit;
  edit.edit = [&] { rows.SetCell(wcImobil, 9, LandCsv("9", {"T1|1|1|1"})); };
  {
    TFilterImob f;
    f.Clear();
    tarla(f);
    list.ClearAllMsg();
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, &edit, {}, found, all, nullptr, running, &index);
    EXPECT_EQ(Found(), QStringList({"11", "2", "44", "9", "10"}));
  }

  TFileDocCad other(true);
  other.SetStringsGridRowsSize(3);
  other.Rows().SetCell(wcIdTeren, 1, QStringLiteral("a"));
  other.Rows().SetCell(wcImobil, 1, LandCsv("a", {"T9|1|1|1"}));
  other.Rows().SetCell(wcIdTeren, 2, QStringLiteral("b"));
  other.Rows().SetCell(wcImobil, 2, LandCsv("b", {"T1|1|1|1"}));
  EXPECT_EQ(search(other, tarla, &index), QStringList({"b"}));
  EXPECT_EQ(search(file, tarla, &index), QStringList({"11", "2", "44", "9", "10"}));
}

// A property cell whose land, drawn as a rectangle, has the sub-parcels
// given as "tarla|parcel|title|area" and the property the deed area given.
QString DrawnLandCsv(const QString& id, const QStringList& subs, const Pts& pts, double sleg) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = id;
  im.FSlegTeren = sleg;
  im.FHasSlegTeren = true;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [x, y] : pts) land->AddPoint(x, y);
  land->SetMinMaxForAllPoints();
  for (const QString& s : subs) {
    const QStringList f = s.split(u'|');
    TSubParcela sp;
    sp.FNrTarla = f.value(0);
    sp.FNrParcela = f.value(1);
    sp.FTitluProp = f.value(2);
    sp.Smas = f.value(3).toDouble();
    land->SubParceleList.Add(sp);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// Each line with what it carries besides its text: where it leads (column,
// row, the file's cell), its check sum and the land's extent.
void DumpItems(const sc::TMsgListSC::TNode& n, int depth, QStringList& out) {
  QString t = QString(depth * 2, u' ') + n.Text;
  if (const auto* i = dynamic_cast<const sc::TMsgItem*>(n.Item.get())) {
    const TMinMaxRec& b = i->LimImob;
    t += QStringLiteral(" | %1 %2 %3 %4 %5 %6 %7 | %8 %9 %10 %11 %12 %13 %14 | %15 %16 %17 %18 %19")
             .arg(i->Col).arg(i->Row).arg(i->IdChkSum).arg(i->SendToFileSC).arg(i->ColFileSC).arg(i->RowFileSC)
             .arg(i->FileSC)
             .arg(b.Xmin).arg(b.Ymin).arg(b.Xmax).arg(b.Ymax).arg(b.Xcen).arg(b.Ycen).arg(b.Ocen)
             .arg(i->HasLimImob).arg(i->UseMark).arg(i->PX1).arg(i->PY2).arg(i->RowIdTeren);
  }
  out << t;
  for (const auto& c : n.Children) DumpItems(*c, depth + 1, out);
}

// A search whose criteria the rows' keys decide lists each row as the
// row's whole record lists it: the heading's numbers and areas, the lines'
// cells, check sums and the land's extent, in the table's form and the
// file's. After a search the properties and land IDs are edited and the
// same index lists the rows as they are now.
TEST_F(QuerySCTest, AKeptIndexListsTheRowsAsTheirRecordsAfterEdits) {
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(11);
  FillIndexRows(file.Rows());
  TWorkRowStore& rows = file.Rows();
  rows.SetCell(wcImobil, 1, DrawnLandCsv("1", {"T1|1|10|500"}, Rect(10, 10, 20, 30), 480));
  rows.SetCell(wcImobil, 10, DrawnLandCsv("10", {"T1|1|10|510", "T1;T4|2|11|10"}, Rect(0, 0, 5, 5), 0));
  const std::vector<TSetFilter> filters = {
      [](TFilterImob& f) { f.LstNrTarla = {"T1"}; },
      [](TFilterImob& f) { f.SupMin = 499.5, f.SupMax = 520; },
      [](TFilterImob& f) { f.LstIdTeren = {"3", "10", "10b"}; },
      [](TFilterImob& f) { f.SubparcMin = 2, f.SubparcMax = 2; },
      [](TFilterImob& f) { f.LstNrTarla = {"T1"}, f.SupMin = f.SupMax = 500, f.LstIdTeren = {"2"}; },
      [](TFilterImob& f) { f.LstNrTarla = {"T4"}, f.LstNrParc = {"1"}; },
  };
  auto run = [&](const TFilterImob& f, const QString& sect, TCriteriaIndexSC* idx, int& found) {
    list.ClearAllMsg();
    found = 0;
    int all = 0;
    BuildPropertyCriteria(sect, &f, nullptr, &file, nullptr, {true, 4, "/x/s7.xml"}, found, all, nullptr, running,
                          idx);
    QStringList out;
    for (const auto& n : list.TopNodes()) DumpItems(*n, 0, out);
    return out;
  };
  TCriteriaIndexSC index;
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      // The land moved and measured again, the deed area and title changed;
      // another land ID; a property no longer in the tarla.
      rows.SetCell(wcImobil, 1, DrawnLandCsv("1", {"T1|1|12|515.5"}, Rect(40, 50, 45, 80), 515));
      rows.SetCell(wcIdTeren, 10, QStringLiteral("10b"));
      rows.SetCell(wcImobil, 3, LandCsv("3", {"T5|1 2|TP 5|499.6"}));
    }
    if (round == 2) {
      rows.SetCell(wcImobil, 2, QString());
      rows.SetCell(wcImobil, 6, DrawnLandCsv("6", {"T1|7|7|500", "T8|8|8|1"}, Rect(1, 2, 3, 4), 501));
    }
    for (const QString& sect : {QString(), QStringLiteral("7")})
      for (size_t i = 0; i < filters.size(); ++i) {
        TFilterImob f;
        f.Clear();
        filters[i](f);
        TFilterImob whole = f;
        whole.LstNrPost = {QStringLiteral("nu există")};
        int found = 0, wFound = 0;
        const QStringList got = run(f, sect, &index, found);
        const QStringList want = run(whole, sect, nullptr, wFound);
        const std::string what = "filter " + std::to_string(i) + ", round " + std::to_string(round) +
                                 (sect.isEmpty() ? ", table form" : ", file form");
        EXPECT_EQ(got, want) << what;
        EXPECT_EQ(found, wFound) << what;
        EXPECT_GT(found, 0) << what;
      }
  }
}

// A land parcel whose own box was stored at zero (a work that keeps the box
// in the description, written without its corners) is placed by its points:
// the heading line of the search carries the extent of the land's points.
TEST_F(QuerySCTest, AZeroStoredBoxGivesWayToTheLandsPoints) {
  const bool systematic = IsSystematicMode;
  IsSystematicMode = false;  // the description keeps the land's box
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = QStringLiteral("301");
  im.FAddress.SetAddressSiruta(201);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [x, y] : Rect(30, 40, 70, 90)) land->AddPoint(x, y);
  TSubParcela s;
  s.Smas = 2000, s.DestTerenType = 1, s.CategFol = QStringLiteral("A");
  land->SubParceleList.Add(s);
  land->FUsePointsSize = false;  // the own box, left at zero
  im.Parcele.Add(land);
  const QString csv = im.SaveToCsvString(u',');
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(2);
  file.Rows().SetCell(wcIdTeren, 1, QStringLiteral("301"));
  file.Rows().SetCell(wcImobil, 1, csv);
  TFilterImob f;
  f.Clear();
  f.LstIdTeren = {QStringLiteral("301")};
  list.ClearAllMsg();
  int found = 0, all = 0;
  BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, running);
  IsSystematicMode = systematic;
  ASSERT_EQ(found, 1);
  const sc::TMsgListSC::TNode* head = nullptr;
  for (const auto& n : list.TopNodes())
    if (n->Text.contains(QStringLiteral("ID teren: 301"))) head = n.get();
  ASSERT_NE(head, nullptr);
  const auto* item = dynamic_cast<const sc::TMsgItem*>(head->Item.get());
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->UseMark);
  EXPECT_DOUBLE_EQ(item->PX1, 30);
  EXPECT_DOUBLE_EQ(item->PY1, 40);
  EXPECT_DOUBLE_EQ(item->PX2, 70);
  EXPECT_DOUBLE_EQ(item->PY2, 90);
}

}  // namespace
