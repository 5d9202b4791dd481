// The UAT work file: round trips of both tables (plain and zipped), the
// limit kinds and time stamps, rounding of sector and limit outlines, the
// version gate with no lower bound, a refused file that changes nothing, the
// property counts over plain and zipped sector files, the gathered lists,
// and the points, renumbering and land check of the sector outlines.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <limits>
#include <tuple>
#include <vector>

#include "CodesVUD.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TUatSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

class WorkUAT : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    GDirSectorFiles = Tmp.path() + "/";
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    GDirSectorFiles.clear();
  }
  QString Path(const QString& n) const { return Tmp.filePath(n); }
  // A sector file of n rows, with one street and one tarla per row.
  void SectorFile(const QString& name, int n) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      rows.SetCell(wcStrada, r, QStringLiteral("Str. %1").arg(r));
      rows.SetCell(wcTarla, r, QString::number(r));
    }
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  }
  QTemporaryDir Tmp;
  TUatSink Sink;
  TGlobalsGuard Globals;
};

void FillUat(TFileUAT& u, TMemRowStore& limits) {
  TMemRowStore s(kUATSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    if (r == 2) continue;
    for (int c = 1; c < kUATSectorColCount; ++c) s.SetCell(c, r, QStringLiteral("s%1c%2 <ş>").arg(r).arg(c));
    s.SetOutline(r, Square(500000 + r * 100, 600000.125, 100, "S", r * 4));
  }
  s.SetCell(kUATColFile, 1, "a.SCxml");
  s.SetCell(kUATColFile, 3, "b.SCxmz");
  s.SetCell(kUATColImobCount, 1, "2");
  s.SetCell(kUATColImobCount, 3, "3");
  s.SetCellTag(kUATColFile, 1, -1734567890);
  s.SetCellTag(kUATColFile, 3, 1734567890);
  u.Sectors().TakeRows(s);
  TMemRowStore l(kUATLimitColCount, 3);
  l.SetOutline(1, Outline({{"L1", 500000.12345678, 600000}, {"L2", 501000, 600000}, {"L3", 501000, 601000}}));
  l.SetCell(kUATLimitColKind, 1, CodeText(ctLimitType, 0, 0));
  l.SetCell(2, 2, "intravilan");
  l.SetCell(kUATLimitColKind, 2, "Limită intavilan");
  limits.TakeRows(l);
  u.Info().Siruta = 1234;
  u.Info().AcceptIzolate = true;
  u.Info().LucrNr = "9";
}

TEST_F(WorkUAT, RoundTripsAndLimits) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  TMemRowStore limits(kUATLimitColCount, 1);
  TFileUAT u(nullptr, &limits);
  FillUat(u, limits);
  TFileHandle h;
  QString why;
  for (const char* name : {"u.UATxml", "u.UATxmz"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(u.SaveToXmlFile(Path(name), false, false, h, &why)) << why.toStdString();
    EXPECT_FALSE(limits.Cell(kUATLimitColArea, 1).isEmpty()) << "the area of a limit is written afresh";
    TMemRowStore l2(kUATLimitColCount, 1);
    TFileUAT back(nullptr, &l2);
    int32_t ver = 0;
    const TReadResult rr = back.LoadFromXmlFile(Path(name), ver);
    ASSERT_TRUE(rr) << rr.reason.toStdString();
    EXPECT_EQ(RowsState(back.Sectors()), RowsState(u.Sectors()));
    EXPECT_EQ(back.Sectors().CellTag(kUATColFile, 1), -1734567890) << "a negative time stamp keeps its sign";
    EXPECT_EQ(l2.Cell(kUATLimitColKind, 2), "Limită intravilan") << "the older spelling is corrected";
    ASSERT_TRUE(l2.Outline(1));
    EXPECT_DOUBLE_EQ(l2.Outline(1)->GetPoint(0).X, 500000.12345678) << "limits keep 8 decimals";
    EXPECT_TRUE(back.Sectors().RowIsEmpty(2));
    EXPECT_TRUE(back.Info().AcceptIzolate);
    EXPECT_EQ(back.Info().Siruta, 1234);
    const QString again = Path("again.UATxml");
    ASSERT_TRUE(back.SaveToXmlFile(again, false, false, h));
    TMemRowStore l4(kUATLimitColCount, 1);
    TFileUAT third(nullptr, &l4);
    ASSERT_TRUE(third.LoadFromXmlFile(again, ver));
    ASSERT_TRUE(third.SaveToXmlFile(Path("ref.UATxml"), false, false, h));
    EXPECT_EQ(ReadBytes(again), ReadBytes(Path("ref.UATxml"))) << "a loaded work saves back identical";
  }
  // Only the marked sector rows, every limit.
  u.Sectors().SetCellTag(0, 3, 1);
  ASSERT_TRUE(u.SaveToXmlFile(Path("m.UATxml"), true, false, h));
  TMemRowStore l3(kUATLimitColCount, 1);
  TFileUAT m(nullptr, &l3);
  int32_t ver = 0;
  ASSERT_TRUE(m.LoadFromXmlFile(Path("m.UATxml"), ver));
  EXPECT_EQ(m.Sectors().RowCount(), 2);
  EXPECT_EQ(l3.RowCount(), 3);
}

TEST_F(WorkUAT, VersionGateAndOlderFiles) {
  TMemRowStore limits(kUATLimitColCount, 1);
  TFileUAT u(nullptr, &limits);
  FillUat(u, limits);
  const QByteArray before = RowsState(u.Sectors()) + RowsState(limits) + u.Info().GetLstStr("x", "y").join(',').toUtf8();
  const struct {
    const char* version;
    bool loads;
    int err;
  } cases[] = {{"12.0", true, 0}, {"17.31", false, 2901}, {"0", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const QByteArray doc = QByteArray("<SectoareUAT version=\"") + c.version +
                           "\"><InfoUAT><AccZoneNeacop>Yes</AccZoneNeacop></InfoUAT><Sectoare><Other/>"
                           "<Sector><FileDT>12x</FileDT><Col2>5</Col2></Sector></Sectoare>"
                           "<Limite><Limita><Col4>Limita UAT</Col4></Limita></Limite></SectoareUAT>";
    ASSERT_TRUE(WriteBytes(Path("v.UATxml"), doc));
    TMemRowStore l(kUATLimitColCount, 1);
    TFileUAT w(nullptr, &l);
    FillUat(w, l);
    int32_t ver = 0;
    const TReadResult rr = w.LoadFromXmlFile(Path("v.UATxml"), ver);
    EXPECT_EQ(rr.Ok(), c.loads);
    EXPECT_EQ(rr.msgNo, c.loads ? 0 : c.err ? c.err : kMsgWorkRefused);
    if (c.loads) {
      EXPECT_TRUE(w.Info().AcceptIzolate);
      EXPECT_TRUE(w.Sectors().RowIsEmpty(1));
      EXPECT_EQ(w.Sectors().Cell(2, 2), "5");
      EXPECT_EQ(w.Sectors().CellTag(kUATColFile, 2), 0);
      EXPECT_EQ(l.Cell(kUATLimitColKind, 1), "") << "an unknown kind is dropped";
    } else {
      EXPECT_EQ(RowsState(w.Sectors()) + RowsState(l) + w.Info().GetLstStr("x", "y").join(',').toUtf8(), before);
    }
  }
  TFileUAT w;
  int32_t ver = 0;
  EXPECT_EQ(w.LoadFromXmlFile(Path("v.SCxml"), ver).msgNo, kMsgWorkRefused);
}

TEST_F(WorkUAT, CountsAndListsOverSectorFiles) {
  SectorFile("a.SCxml", 2);
  SectorFile("b.SCxmz", 3);
  TMemRowStore limits(kUATLimitColCount, 1);
  TFileUAT u(nullptr, &limits);
  FillUat(u, limits);
  TMemRowStore s(kUATSectorColCount, 4);
  s.SetCell(kUATColFile, 1, "a.SCxml");
  s.SetCell(kUATColFile, 2, "missing.SCxml");
  s.SetCell(kUATColImobCount, 2, "40");
  s.SetCell(kUATColFile, 3, Path("b.SCxmz"));
  s.SetCell(kUATColImobCount, 1, "2");
  s.SetCell(kUATColImobCount, 3, "3");
  u.Sectors().TakeRows(s);
  EXPECT_EQ(u.ImobCount(), 5) << "the zipped sector file is counted";
  EXPECT_EQ(u.ImobCountFromGrid(), 5) << "a row whose file is missing is not";
  u.LoadAllTarlale();
  EXPECT_EQ(u.LstTarlale(), (QStringList{"1", "2", "3"}));
  u.LoadAllLocStr(false, 0);
  EXPECT_EQ(u.LstLocStr().size(), 3);
  EXPECT_TRUE(u.LstLocStr().contains("_Fără localitate,Str. 3"));
  // Counts typed into the table: one below nought counts none, and a sum
  // past the largest int stops there instead of turning negative.
  for (const auto& [a, b, want] : std::vector<std::tuple<const char*, const char*, int>>{
           {"-7", "3", 3}, {"2000000000", "2000000000", std::numeric_limits<int>::max()}, {"2147483647", "0", 2147483647}}) {
    TMemRowStore typed(kUATSectorColCount, 3);
    typed.SetCell(kUATColFile, 1, "a.SCxml");
    typed.SetCell(kUATColFile, 2, Path("b.SCxmz"));
    typed.SetCell(kUATColImobCount, 1, a);
    typed.SetCell(kUATColImobCount, 2, b);
    u.Sectors().TakeRows(typed);
    EXPECT_EQ(u.ImobCountFromGrid(), want) << a << " + " << b;
  }
}

TEST_F(WorkUAT, PointsRenumberingAndChecks) {
  TMemRowStore limits(kUATLimitColCount, 2);
  TFileUAT u(nullptr, &limits);
  TMemRowStore s(kUATSectorColCount, 3);
  s.SetOutline(1, Square(0, 0, 10, "a"));
  // The second sector shares the corner (10,0) within the tolerance.
  s.SetOutline(2, Outline({{"b1", 10.000000001, 0}, {"b2", 20, 0}, {"b3", 20, 10}, {"b4", 10, 10}}));
  u.Sectors().TakeRows(s);
  limits.SetOutline(1, Outline({{"x", 0, 0}, {"y", 50, 0}, {"z", 50, 50}}));
  std::vector<TParcPoint> pts;
  u.GetAllPoints(true, pts);
  EXPECT_EQ(pts.size(), 4u + 4u + 3u);
  ASSERT_TRUE(u.RenumPoints("P10"));
  EXPECT_EQ(u.Sectors().Outline(1)->GetPoint(0).FNoPt, "P10");
  EXPECT_EQ(u.Sectors().Outline(2)->GetPoint(0).FNoPt, "P11") << "the shared corner keeps its first name";
  EXPECT_DOUBLE_EQ(u.Sectors().Outline(2)->GetPoint(0).X, 10) << "and takes the first coordinates";
  EXPECT_EQ(u.Sectors().Outline(2)->GetPoint(3).FNoPt, "P12");
  EXPECT_EQ(limits.Outline(1)->GetPoint(0).FNoPt, "P10") << "limits are numbered after the sectors";
  EXPECT_EQ(limits.Outline(1)->GetPoint(1).FNoPt, "P16");
  int errRow = 0, cnt = 0;
  bool has = false;
  EXPECT_TRUE(u.CheckTeren(errRow, cnt, has));
  u.Sectors().SetOutline(2, Outline({{"1", 0, 0}, {"2", 1, 1}}));
  EXPECT_FALSE(u.CheckTeren(errRow, cnt, has));
  EXPECT_EQ(errRow, 2);
  EXPECT_TRUE(has);
  EXPECT_EQ(cnt, 2);
  TMemRowStore onlyLim(kUATLimitColCount, 2);
  onlyLim.SetOutline(1, Square(0, 0, 1, "l"));
  TFileUAT lim(nullptr, &onlyLim);
  EXPECT_FALSE(lim.HasPoints()) << "limits alone do not count";
  EXPECT_FALSE(lim.RenumPoints("1"));
}

// The neighbours of the UAT limit get the checksum of the limit's outline in
// files of version 14.2 and older; other kinds and newer files stay.
TEST_F(WorkUAT, LimitNeighboursMigrated) {
  const QString vec = QStringLiteral("2,Alba,Sebeş,2,0,12,0,12,30,1,0,");
  TMemRowStore limits(kUATLimitColCount, 1);
  TFileUAT u(nullptr, &limits);
  TMemRowStore l(kUATLimitColCount, 3);
  l.SetOutline(1, Square(0, 0, 100, "L"));
  l.SetCell(kUATLimitColKind, 1, CodeText(ctLimitType, 0, 0));
  l.SetCell(kUATLimitColVec, 1, vec);
  l.SetOutline(2, Square(0, 0, 50, "I"));
  l.SetCell(kUATLimitColKind, 2, CodeText(ctLimitType, 1, 0));
  l.SetCell(kUATLimitColVec, 2, vec);
  limits.TakeRows(l);
  TMemRowStore s(kUATSectorColCount, 2);
  s.SetCell(2, 1, "1");
  u.Sectors().TakeRows(s);
  TFileHandle h;
  ASSERT_TRUE(u.SaveToXmlFile(Path("n.UATxml"), false, false, h));
  const QByteArray saved = ReadBytes(Path("n.UATxml"));
  const int32_t chk = Square(0, 0, 100, "L")->GetParcPointChkSum();
  for (const char* v : {"14.2", "14.21"}) {
    QByteArray doc = saved;
    doc.replace("version=\"17.3\"", QByteArray("version=\"") + v + "\"");
    ASSERT_TRUE(WriteBytes(Path("n.UATxml"), doc));
    TMemRowStore l2(kUATLimitColCount, 1);
    TFileUAT back(nullptr, &l2);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(Path("n.UATxml"), ver));
    const bool old = QString(v) == "14.2";
    EXPECT_EQ(l2.Cell(kUATLimitColVec, 1),
              old ? QStringLiteral("2,Alba,Sebeş,2,0,12,0,12,30,1,%1,").arg(chk) : vec) << v;
    EXPECT_EQ(l2.Cell(kUATLimitColVec, 2), vec) << "the intravilan limit is left as it is";
  }
}

// A sector file that cannot be read: the gatherer over the sector files tells
// the user once per list (message 4 with the file's name and the reason, as
// the reader used to) and goes on with the others.
TEST_F(WorkUAT, AnUnreadableSectorFileIsToldByTheGatherer) {
  SectorFile("a.SCxml", 2);
  ASSERT_TRUE(WriteBytes(Path("bad.SCxml"), "<SectorCadastral version=\"17.3\"><Imobile>"));
  TFileUAT u;
  TMemRowStore s(kUATSectorColCount, 3);
  s.SetCell(kUATColFile, 1, "bad.SCxml");
  s.SetCell(kUATColFile, 2, "a.SCxml");
  u.Sectors().TakeRows(s);
  TFileDocCad reader(true);
  int32_t ver = 0;
  const TReadResult rr = reader.LoadTarlaleFromSCxmlFile(Path("bad.SCxml"), ver);
  ASSERT_EQ(rr.msgNo, kErrWorkUnreadable);
  EXPECT_TRUE(Sink.Shown.isEmpty()) << "the reader shows nothing";
  u.LoadAllTarlale();
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_EQ(Sink.Shown[0], GetMsgVUD(kErrWorkUnreadable, Path("bad.SCxml"), rr.reason, " "));
  EXPECT_EQ(u.LstTarlale(), (QStringList{"1", "2"}));
}

}  // namespace
