// The limits of a UAT without widgets: the kind of a row (an old misspelt
// kind read as intravilan), the consistency check of the table in its
// order, the toolbar state, the neighbours cell read with the comma, the side
// polygons of convex and concave limits with the names they give the
// properties the limit crosses (checked against shapely on the same
// polygons), and the names of the view placed outside every side; the tarla
// outline joined from land parcels (T-junctions, a concave set, a parcel
// apart) against shapely's union, and the tarla cell read into ticks; the
// limits as the properties of the limits view.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CodesVUD.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgListSC.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "GenUATClip.h"
#include "UATLimits.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

using Pts = std::vector<std::pair<double, double>>;

std::unique_ptr<TParcela> Poly(const Pts& pts) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

QString Kind(int k) { return CodeText(ctLimitType, k, 0); }

// A limits table: rows of {handle, description, kind, cell 5}, with an outline
// when the handle is not empty.
struct TRowDef {
  QString handle, desc;
  int kind;
  QString vec;
};
std::unique_ptr<TMemRowStore> Table(const std::vector<TRowDef>& defs) {
  auto t = std::make_unique<TMemRowStore>(6, int(defs.size()) + 1);
  for (size_t i = 0; i < defs.size(); ++i) {
    const int r = int(i) + 1;
    t->SetCell(kLimColHandle, r, defs[i].handle);
    t->SetCell(kLimColDesc, r, defs[i].desc);
    t->SetCell(kLimColKind, r, defs[i].kind >= 0 ? Kind(defs[i].kind) : QString());
    t->SetCell(kLimColVec, r, defs[i].vec);
    if (!defs[i].handle.isEmpty()) t->SetOutline(r, Poly({{0, 0}, {10, 0}, {10, 10}}));
  }
  return t;
}

TEST(UatLimitsTable, KindsAndToolState) {
  auto t = Table({{"1A", "UAT", 0, ""}, {"", "tip", 1, "Dej"}, {"2B", "sel", 3, ""}, {"", "x", -1, ""}});
  t->SetCell(kLimColKind, 4, QString::fromUtf8("Limită intavilan"));
  EXPECT_EQ(GetTipLimUAT(*t, 1), 0);
  EXPECT_EQ(GetTipLimUAT(*t, 4), 1) << "the old spelling";
  t->SetCell(kLimColKind, 4, QStringLiteral("altceva"));
  EXPECT_EQ(GetTipLimUAT(*t, 4), -1);
  EXPECT_EQ(GetTipLimUAT(*t, 0), -1);

  // A typed handle without an outline: no observations; an intravilan row without outline still
  // checks the others only when some intravilan row has one (none here).
  const TLimToolStateUAT s2 = LimToolStateUAT(*t, 2);
  EXPECT_FALSE(s2.AddObs);
  EXPECT_FALSE(s2.RapIntrav);
  EXPECT_TRUE(s2.ChkOutIntrav);  // K = 1
  EXPECT_TRUE(s2.SelImob);       // other rows have outlines
  const TLimToolStateUAT s3 = LimToolStateUAT(*t, 3);
  EXPECT_FALSE(s3.AddNotare) << "a selection limit takes no notations";
  EXPECT_FALSE(s3.ChkOutIntrav);
  const TLimToolStateUAT s1 = LimToolStateUAT(*t, 1);
  EXPECT_TRUE(s1.AddObs && s1.AddNotare);
  EXPECT_FALSE(s1.SelTarla);
  t->SetOutline(2, Poly({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_TRUE(LimToolStateUAT(*t, 1).ChkOutIntrav) << "a kind set and an intravilan row with an outline";
  EXPECT_TRUE(LimToolStateUAT(*t, 2).RapIntrav);
}

TEST(UatLimitsTable, ConsistencyCheckInItsOrder) {
  const auto loc = [](int32_t uat, const QString& name) { return uat == 100 && name == u"Dej" ? 101 : 0; };
  struct TCase {
    const char* what;
    std::vector<TRowDef> rows;
    int32_t siruta;
    int msg, col, row;
  };
  const std::vector<TCase> cases = {
      {"empty table", {}, 100, 0, 0, 0},
      {"all good", {{"1A", "a", 0, "x"}, {"0", "b", 2, "7"}, {"0", "c", 1, "Dej"}}, 100, 0, 0, 0},
      {"handles 0 joined from properties never clash", {{"0", "a", 3, ""}, {"0", "b", 3, ""}}, 100, 0, 0, 0},
      {"duplicate handle, later row", {{"1A", "a", 3, ""}, {"2", "b", 3, ""}, {"1a", "c", 3, ""}}, 100, 1492, 1, 3},
      {"handle before description", {{"1A", "", 3, ""}, {"1A", "b", 3, ""}}, 100, 1492, 1, 2},
      {"no description", {{"1A", "a", 3, ""}, {"2", "", 3, ""}}, 100, 1612, 2, 2},
      {"same description", {{"1A", "a", 3, ""}, {"2", "b", 3, ""}, {"3", "a", 3, ""}}, 100, 1663, 2, 3},
      {"tarla without number", {{"1A", "a", 2, ""}}, 100, 1613, 5, 1},
      {"intravilan without locality", {{"1A", "a", 1, ""}}, 100, 3022, 5, 1},
      {"locality of another UAT", {{"1A", "a", 1, "Cluj"}}, 100, 3023, 5, 1},
      {"unknown UAT: locality not tested", {{"1A", "a", 1, "Cluj"}}, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    auto t = Table(c.rows);
    const TLimCheckUAT r = IsValidDrawDate(*t, c.siruta, loc);
    EXPECT_EQ(r.Ok, c.msg == 0) << c.what;
    EXPECT_EQ(r.MsgNo, c.msg) << c.what;
    if (c.msg) {
      EXPECT_EQ(r.Col, c.col) << c.what;
      EXPECT_EQ(r.Row, c.row) << c.what;
      EXPECT_FALSE(r.Text.contains(QStringLiteral("..."))) << c.what << ": " << r.Text.toStdString();
    }
  }
  auto t = Table({{"1A", "a", 1, "Cluj"}});
  EXPECT_EQ(IsValidDrawDate(*t, 100, loc).Text,
            QString::fromUtf8("Localitatea \u201ECluj\u201D de pe rândul 1 nu aparţine acestui UAT!"));
}

TEST(UatLimitsTable, NeighboursCellAlwaysWithTheComma) {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(2);
  v.SetVecNumeUAT(0, QStringLiteral("Dej; Cluj"));
  v.SetVecNumeUAT(1, QStringLiteral("Gherla"));
  v.SetCountVecLatUAT(1);
  v.SetVecLatUAT(0, {0, 2, 1});
  const QString cell = WriteVecLimCellUAT(v);
  EXPECT_EQ(cell, v.SaveToCsvString(u','));
  EXPECT_TRUE(ReadVecLimCellUAT(cell).IsEqualWith(v));
  EXPECT_TRUE(ReadVecLimCellUAT(QString()).IsEmpty());
  EXPECT_TRUE(WriteVecLimCellUAT(TVecLimUAT()).isEmpty());
}

// The limits view: a property per row with points, coloured and labelled by
// its kind; the neighbours told only for a UAT limit whose cell names sides.
TEST(UatLimitsView, EachLimitWithPointsIsAPropertyOfItsKind) {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(1);
  v.SetVecNumeUAT(0, QStringLiteral("Gherla"));
  v.SetCountVecLatUAT(1);
  v.SetVecLatUAT(0, {0, 1, 0});
  auto t = Table({{"1A", "hotar", tluUAT, WriteVecLimCellUAT(v)},
                  {"", "fara puncte", tluIntravilan, ""},
                  {"2B", "Dej", tluIntravilan, "Dej"},
                  {"3C", "t", tluTarla, " 12, 13 "},
                  {"4D", "sel", tluSelectie, ""},
                  {"5E", "fara vecini", tluUAT, ""}});
  TImobile out;
  std::vector<QString> told;
  LimitsAsPropertiesUAT(*t, out, [&](const TParcela& p, const TVecLimUAT& vec) {
    told.push_back(QString::number(p.CountPoint()) + u'/' + vec.GetVecNumeUAT(0));
  });
  ASSERT_EQ(out.Count(), 5);
  const struct {
    int row;
    const char* label;
    int height;
    int64_t color;  // -1: a colour of its own
  } want[] = {{1, "hotar", 200, 0x000000FF},
              {3, "Dej", 100, 0x00ED9564},
              {4, "T: 12, 13", 100, 0x00007FFF},
              {5, "sel", 100, -1},
              {6, "fara vecini", 200, 0x000000FF}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(want[i].label);
    const TImobil* im = out[i];
    EXPECT_EQ(im->FIdxTab, want[i].row);
    EXPECT_EQ(im->FIdTeren, QString::fromUtf8(want[i].label));
    EXPECT_EQ(im->FHtxteti, want[i].height);
    ASSERT_EQ(im->Parcele.Count(), 1);
    const TParcela* p = im->GetParcela(0);
    EXPECT_EQ(p->CountPoint(), 3);
    EXPECT_TRUE(p->IsTeren());
    EXPECT_EQ(p->FTextColor, p->FColor);
    if (want[i].color >= 0) { EXPECT_EQ(int64_t(p->FColor), want[i].color); }
  }
  EXPECT_EQ(told, std::vector<QString>{QStringLiteral("3/Gherla")});
}

// ---- side polygons against shapely

struct TLimCase {
  const char* what;
  Pts outline;
  std::vector<QString> names;
  std::vector<TVecLatUAT> sides;
};

TVecLimUAT Vec(const TLimCase& c) {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(int(c.names.size()));
  for (size_t i = 0; i < c.names.size(); ++i) v.SetVecNumeUAT(int(i), c.names[i]);
  v.SetCountVecLatUAT(int(c.sides.size()));
  for (size_t i = 0; i < c.sides.size(); ++i) v.SetVecLatUAT(int(i), c.sides[i]);
  return v;
}

const std::vector<TLimCase>& LimCases() {
  static const std::vector<TLimCase> cases = {
      {"convex, three neighbours",
       {{0, 0}, {1000, 0}, {1200, 600}, {1000, 1000}, {0, 1000}},
       {"Alfa", "Beta", "Gama"},
       {{0, 1, 0}, {1, 3, 1}, {3, 0, 2}}},
      {"concave, many neighbours, one named twice",
       {{0, 0}, {1000, 0}, {1000, 1000}, {700, 1000}, {700, 300}, {300, 300}, {300, 1000}, {0, 1000}},
       {"Alfa", "Beta", "Gama", "Delta", "Epsilon"},
       {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 5, 3}, {5, 6, 4}, {6, 7, 2}, {7, 0, 0}}},
  };
  return cases;
}

QString PropCsv(const Pts& land) {
  TImobil im;
  auto* p = new TParcela();
  for (auto [x, y] : land) p->AddPoint(x, y);
  p->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  sp.Smas = 100;
  p->SubParceleList.Add(sp);
  im.Parcele.Add(p);
  return im.SaveToCsvString(u',');
}

// Squares of side 40 around every vertex and every side's quarter points of the
// outline (crossing it), and a few wholly inside and outside.
std::vector<Pts> PropsAround(const Pts& o) {
  std::vector<Pts> out;
  const auto sq = [](double x, double y) {
    return Pts{{x - 20.5, y - 19.5}, {x + 19.5, y - 20.5}, {x + 20.5, y + 19.5}, {x - 19.5, y + 20.5}};
  };
  for (size_t i = 0; i < o.size(); ++i) {
    const auto [ax, ay] = o[i];
    const auto [bx, by] = o[(i + 1) % o.size()];
    for (double t : {0.0, 0.25, 0.5, 0.75}) out.push_back(sq(ax + (bx - ax) * t, ay + (by - ay) * t));
  }
  out.push_back(sq(150, 150));
  out.push_back(sq(-400, 500));
  return out;
}

QJsonArray JsonPts(const Pts& p) {
  QJsonArray a;
  for (auto [x, y] : p) a.append(QJsonArray{x, y});
  return a;
}
Pts PtsOf(const TParcela& p) {
  Pts out;
  for (const TParcPoint& pt : p.LstPoint()) out.push_back({pt.X, pt.Y});
  return out;
}

TEST(UatLimitsSides, NamesOfCrossedPropertiesAgainstShapely) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  sc::TMsgListSC list;
  sc::SetMsgListViewSC(&list);
  for (const TLimCase& c : LimCases()) {
    auto lim = Poly(c.outline);
    const TVecLimUAT vec = Vec(c);
    const auto sides = BuildSidePolygonsUAT(*lim, vec);
    ASSERT_EQ(sides.size(), c.sides.size()) << c.what;
    const std::vector<Pts> props = PropsAround(c.outline);
    TFileDocCad file(true);
    file.SetStringsGridRowsSize(int(props.size()) + 1);
    for (size_t i = 0; i < props.size(); ++i) {
      file.Rows().SetCell(wcIdTeren, int(i) + 1, QString::number(i + 1));
      file.Rows().SetCell(wcImobil, int(i) + 1, PropCsv(props[i]));
    }
    TGroupsSC g;
    int found = 0, all = 0;
    std::atomic<bool> running{true};
    AddNotareToImobsInFileSC(QStringLiteral("1:..."), QStringLiteral("2:...|..."), QString(), nltObs, tluUAT,
                             ZonesOfSidesUAT(sides), lim.get(), file, nullptr, {}, g, found, all, running);
    QJsonObject job;
    job["limit"] = JsonPts(c.outline);
    QJsonArray zs, ps;
    for (const auto& s : sides) zs.append(QJsonObject{{"name", s->FCadHnd}, {"pts", JsonPts(PtsOf(*s))}});
    for (const Pts& p : props) ps.append(JsonPts(p));
    job["zones"] = zs;
    job["props"] = ps;
    const QString jf = tmp.filePath("job.json");
    QFile f(jf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(job).toJson());
    f.close();
    const auto r = plovit::test::Run(
        "/usr/bin/python3",
        {"-c",
         "import sys, json\n"
         "from shapely.geometry import Polygon, Point\n"
         "j = json.load(open(sys.argv[1]))\n"
         "L = Polygon(j['limit'])\n"
         "zones = [(z['name'], Polygon(z['pts'])) for z in j['zones']]\n"
         "for p in j['props']:\n"
         "    P = Polygon(p)\n"
         "    if not P.overlaps(L):\n"
         "        print(''); continue\n"
         "    names = [n for n, z in zones if any(z.contains(Point(v)) for v in p)]\n"
         "    print('' if not names else ('1:' + names[0]) if len(names) == 1 else '2:%s|%s' % (names[0], names[1]))\n",
         jf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList expect = QString::fromUtf8(r.out).split(u'\n');
    int one = 0, two = 0;
    for (size_t i = 0; i < props.size(); ++i) {
      TImobil im;
      ASSERT_TRUE(im.LoadFromCsvString(file.Rows().Cell(wcImobil, int(i) + 1), u','));
      EXPECT_EQ(im.FObservatii, expect.value(int(i))) << c.what << ", property " << i + 1;
      one += im.FObservatii.startsWith(u"1:");
      two += im.FObservatii.startsWith(u"2:");
    }
    EXPECT_GT(one, 0) << c.what;
    EXPECT_GT(two, 0) << c.what << ": the corners lie in two bands";
  }
  sc::SetMsgListViewSC(nullptr);
}

TEST(UatLimitsSides, SameNeighbourTwiceMakesTwoPolygonsAndBadIndexesAreHarmless) {
  const TLimCase& c = LimCases()[1];
  auto lim = Poly(c.outline);
  TVecLimUAT v = Vec(c);
  const auto sides = BuildSidePolygonsUAT(*lim, v);
  EXPECT_EQ(sides[2]->FCadHnd, QStringLiteral("Gama"));
  EXPECT_EQ(sides[5]->FCadHnd, QStringLiteral("Gama"));
  // The band of side 3 -> 5 (the notch) runs F, 3, 4, 5, T: two bisector points and three vertices.
  EXPECT_EQ(sides[3]->CountPoint(), 5);
  v.SetCountVecLatUAT(2);
  v.SetVecLatUAT(0, {0, 99, 7});   // no such vertex to, no such name
  v.SetVecLatUAT(1, {-1, 2, 0});   // no such vertex from
  const auto bad = BuildSidePolygonsUAT(*lim, v);
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_TRUE(bad[0]->FCadHnd.isEmpty());
  EXPECT_EQ(bad[0]->CountPoint(), 1);
  EXPECT_EQ(bad[1]->CountPoint(), 0);
  EXPECT_FALSE(LimitUsableSC(bad[0].get()));
}

TEST(UatLimitsTexts, DefaultsByKind) {
  const TLimTextsUAT u = DefaultLimitTextsUAT(tluUAT, QStringLiteral("Dej"), QString(), QString());
  EXPECT_EQ(u.Part, QString::fromUtf8("Imobil traversat de limita dintre unităţile administrativ-teritoriale "
                                      "\u201EDej\u201D şi \u201E...\u201D."));
  EXPECT_EQ(u.Whole.count(QStringLiteral("...")), 2);
  EXPECT_EQ(DefaultLimitTextsUAT(tluIntravilan, {}, QStringLiteral("Cuzdrioara"), {}).Whole,
            QString::fromUtf8("Imobil aflat în intravilanul localităţii Cuzdrioara"));
  EXPECT_EQ(DefaultLimitTextsUAT(tluCoridor, {}, {}, QStringLiteral("A3")).Part,
            QString::fromUtf8("Se notează suprapunerea parţială cu coridorul de expropriere \u201EA3\u201D."));
  EXPECT_TRUE(DefaultLimitTextsUAT(tluTarla, {}, {}, {}).Part.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing

// ---- the limits table's clipboard payload

namespace plovit::cadastre::editing {
namespace {

TEST(UatLimitsClip, ThePayloadsRoundTripAndAUatTablePastesWithoutStamps) {
  auto t = Table({{"1A", "UAT", 0, "x"}, {"2B", "sel", 3, ""}});
  const TLimClipBlock b = CopyLimBlock(*t, 1, 1, 5, 2);
  EXPECT_EQ(b.Text.count(u'\t'), 8);
  // Into a table of three rows at row 2: the second copied row falls off.
  TMemRowStore to(6, 3);
  ASSERT_TRUE(PasteLimBlock(to, 1, 1, b.Text, cmtLim, b.Payload));
  EXPECT_EQ(to.Cell(kLimColDesc, 2), QStringLiteral("sel"));
  ASSERT_NE(to.Outline(1), nullptr);
  EXPECT_EQ(to.Outline(1)->CountPoint(), 3);
  EXPECT_GT(to.Outline(1)->FXcen, 0) << "the centroid computed";
  to.UndoStack()->Undo();
  EXPECT_TRUE(to.Cell(kLimColDesc, 2).isEmpty()) << "one undo step";
  EXPECT_EQ(to.Outline(1), nullptr);

  // Rows of the UAT table: their outlines come, their file stamps do not.
  TMemRowStore sect(13, 2);
  sect.SetCell(1, 1, "5C");
  sect.SetCell(2, 1, "7");
  sect.SetOutline(1, Poly({{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
  sect.SetCell(4, 1, "S7.SCxml");
  sect.SetCellTag(4, 1, 1700000000);
  const TUATClipBlock u = CopyUATBlock(sect, 1, 1, 4, 1);
  TMemRowStore lim(6, 2);
  ASSERT_TRUE(PasteLimBlock(lim, 1, 1, u.Text, cmtUAT, u.Payload));
  ASSERT_NE(lim.Outline(1), nullptr);
  EXPECT_EQ(lim.Outline(1)->CountPoint(), 4);
  EXPECT_EQ(lim.Cell(4, 1), QStringLiteral("S7.SCxml"));
  EXPECT_EQ(lim.CellTag(4, 1), 0);
}

// ---- the tarla limit joined from the land parcels found, against shapely

struct TJoinCase {
  const char* what;
  std::vector<Pts> parcels;
  bool touching;  // every parcel reaches the others
};

std::vector<TJoinCase> JoinCases() {
  std::vector<TJoinCase> c;
  // Three squares in a row and two wide ones above, whose sides meet the
  // lower ones' corners mid-side (T-junctions), one given counter-clockwise.
  c.push_back({"grid with T-junctions",
               {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                {{10, 0}, {20, 0}, {20, 10}, {10, 10}},
                {{20, 0}, {30, 0}, {30, 10}, {20, 10}},
                {{0, 10}, {0, 20}, {15, 20}, {15, 10}},
                {{15, 10}, {30, 10}, {30, 20}, {15, 20}}},
               true});
  // An L of parcels around a notch: the outline is concave.
  c.push_back({"concave L",
               {{{0, 0}, {40, 0}, {40, 12}, {0, 12}},
                {{0, 12}, {12, 12}, {12, 30}, {0, 30}},
                {{0, 30}, {12, 30}, {12, 50}, {6, 55}, {0, 50}}},
               true});
  // A lone parcel far from the others.
  c.push_back({"a parcel apart",
               {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                {{10, 0}, {20, 0}, {20, 10}, {10, 10}},
                {{100, 100}, {110, 100}, {110, 110}, {100, 110}}},
               false});
  return c;
}

TEST(UatLimitsTarla, JoinedOutlineAgainstShapely) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  for (const TJoinCase& c : JoinCases()) {
    TImobile found;
    for (size_t i = 0; i < c.parcels.size(); ++i) {
      auto* im = new TImobil;
      im->FIdTeren = QString::number(100 + i);
      im->Parcele.Add(Poly(c.parcels[i]).release());
      found.Add(im);
    }
    found.Add(new TImobil);  // a property without land is passed over
    const TTarlaJoinUAT join = JoinTarlaParcelsUAT(found);
    EXPECT_EQ(join.Parcels, int(c.parcels.size())) << c.what;
    EXPECT_EQ(join.Joined(), c.touching) << c.what << " (code " << join.ErrCode << ")";
    if (!c.touching) continue;
    QJsonObject job;
    QJsonArray ps;
    for (const Pts& p : c.parcels) ps.append(JsonPts(p));
    job["parcels"] = ps;
    job["outline"] = JsonPts(join.Outline);
    const QString jf = tmp.filePath("join.json");
    QFile f(jf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(job).toJson());
    f.close();
    const auto r = plovit::test::Run(
        "/usr/bin/python3",
        {"-c",
         "import sys, json\n"
         "from shapely.geometry import Polygon\n"
         "from shapely.ops import unary_union\n"
         "j = json.load(open(sys.argv[1]))\n"
         "U = unary_union([Polygon(p) for p in j['parcels']])\n"
         "O = Polygon(j['outline'])\n"
         "print(U.geom_type, int(O.is_valid), int(O.exterior.is_ccw), '%.9f' % U.area, '%.9f' % O.area,\n"
         "      '%.9f' % O.symmetric_difference(U).area)\n",
         jf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList v = QString::fromUtf8(r.out).trimmed().split(u' ');
    ASSERT_EQ(v.size(), 6) << r.out.toStdString();
    EXPECT_EQ(v[0], QStringLiteral("Polygon")) << c.what;
    EXPECT_EQ(v[1], QStringLiteral("1")) << c.what << ": the outline is a simple ring";
    EXPECT_EQ(v[2], QStringLiteral("0")) << c.what << ": clockwise, as the outlines are kept";
    EXPECT_NEAR(v[4].toDouble(), v[3].toDouble(), 1e-6) << c.what;
    EXPECT_LT(v[5].toDouble(), 1e-6) << c.what << ": the outline covers exactly the union";
  }
}

TEST(UatLimitsTarla, JoinedOutlineIntoRowAsOneUndoStep) {
  auto t = Table({{"", "T12", 2, "12"}});
  TImobile found;
  const std::vector<TJoinCase> cases = JoinCases();
  for (const Pts& p : cases[0].parcels) {
    auto* im = new TImobil;
    im->Parcele.Add(Poly(p).release());
    found.Add(im);
  }
  const TTarlaJoinUAT join = JoinTarlaParcelsUAT(found);
  ASSERT_TRUE(join.Joined());
  TWorkUndoStack& undo = *t->UndoStack();
  SetJoinedTarlaOutlineUAT(*t, 1, join);
  EXPECT_EQ(t->Cell(kLimColHandle, 1), QStringLiteral("0")) << "no drawing entity";
  ASSERT_NE(t->Outline(1), nullptr);
  EXPECT_NEAR(t->Outline(1)->Area(), 600.0, 1e-9);
  EXPECT_NEAR(t->Cell(kLimColArea, 1).toDouble(), 600.0, 1e-9);
  ASSERT_TRUE(undo.CanUndo());
  undo.Undo();
  EXPECT_FALSE(undo.CanUndo()) << "one step";
  EXPECT_TRUE(t->Cell(kLimColHandle, 1).isEmpty());
  EXPECT_EQ(t->Outline(1), nullptr);
  EXPECT_TRUE(t->Cell(kLimColArea, 1).isEmpty());
}

TEST(UatLimitsTarla, TarlaCellTicksInListOrder) {
  const QStringList list{QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("12/1"), QStringLiteral("40")};
  const QString sep = QStringLiteral(", ");
  struct {
    const char* cell;
    std::vector<bool> ticks;
    const char* back;
  } cases[] = {
      {"12", {false, true, false, false}, "12"},
      {"40, 3", {true, false, false, true}, "3, 40"},  // written back in the list's order
      {"12/1,12", {false, true, true, false}, "12, 12/1"},
      {" 99 , 3 ", {true, false, false, false}, "3"},  // a tarla no sector holds is dropped
      {"", {false, false, false, false}, ""},
  };
  for (const auto& c : cases) {
    const auto ticks = TarlaTicksUAT(list, QString::fromUtf8(c.cell), sep);
    EXPECT_EQ(ticks, c.ticks) << c.cell;
    EXPECT_EQ(TarlaCellFromTicksUAT(list, ticks, sep), QString::fromUtf8(c.back)) << c.cell;
  }
  EXPECT_EQ(TarlaTicksUAT(list, QStringLiteral("3; 40"), QStringLiteral("; ")),
            (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
