// The drawing's hand-over to the UAT editor: versions as whole thousandths on
// both sides of each gate (also ones a float comparison gets wrong), the
// header fields, the sector blocks in the current and the two old layouts, a
// block without data, limit blocks with their kinds and order, point lines
// rounded and the closing point dropped, and a refused header that keeps
// what came before it.
#include <gtest/gtest.h>

#include "CodesVUD.h"
#include "FctConv.h"
#include "FileUAT.h"
#include "GenUATHandOver.h"
#include "GenUATRules.h"
#include "Parcela.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::editing;

namespace {

QStringList Header(const QString& version, const QString& siruta = "54975") {
  QStringList h(36);
  h[0] = "PLOVIT_UAT";
  h[1] = version;
  h[2] = "PF";
  h[3] = "Pop";
  h[4] = "Ion";
  h[6] = "B";
  h[7] = "12";
  h[8] = "x";
  h[10] = "7";
  h[11] = "01.02.2026";
  h[13] = siruta;
  h[19] = "/w/Sat.UATxml";
  h[20] = "sectoare";
  h[26] = "T";
  h[27] = "3";
  h[29] = "F";
  h[30] = "true";
  return h;
}

QStringList Square(double x, double y) {
  return {QString("1 %1 %2").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6), QString("2 %1 %2").arg(x + 10, 0, 'f', 6).arg(y, 0, 'f', 6),
          QString("3 %1 %2").arg(x + 10, 0, 'f', 6).arg(y + 10, 0, 'f', 6),
          QString("4 %1 %2").arg(x, 0, 'f', 6).arg(y + 10, 0, 'f', 6),
          QString("1 %1 %2").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6), "END", "x"};
}

// A sector block of n fields (field k holds "f<k>").
QStringList SectorBlock(int n, const QStringList& tail) {
  QStringList b{"IMOB_DATA", "SECT", "T", QString::number(n)};
  for (int k = 1; k < n; ++k) b << QString("f%1").arg(k);
  return b + tail;
}

}  // namespace

TEST(UATHandOver, VersionsAreWholeThousandths) {
  const struct {
    const char* text;
    bool ok;
    int32_t v;
  } cases[] = {{"17.3", true, 17300}, {"13", true, 13000},   {"16.999", true, 16999}, {"17.30", true, 17300},
               {"17,3", true, 17300}, {"17.3004", true, 17300}, {"17.3001", true, 17300},
               {"17.3006", true, 17301}, {"17.3005", true, 17300}, {"17.3015", true, 17302},
               {"17.30050001", true, 17301}, {"16.9996", true, 17000}, {"-1", false, 0},
               {"abc", false, 0},     {"", false, 0}};
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(UATVersionFromText(c.text, v), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(v, c.v) << c.text; }
  }
}

TEST(UATHandOver, HeaderGates) {
  const struct {
    const char* version;
    int msg;
  } cases[] = {{"18", kMsgUATNewer}, {"17.301", kMsgUATNewer}, {"12.9", kMsgUATOlder}, {"12.999", kMsgUATOlder},
               {"13", 0},           {"17.3", 0},               {"16.999", 0},           {"x", kMsgUATOlder},
               {"17.3004", 0},          {"17.3006", kMsgUATNewer}};
  for (const auto& c : cases) {
    auto h = ParseUATHandOver(Header(c.version), -1);
    EXPECT_EQ(h->MsgNo, c.msg) << c.version;
    EXPECT_EQ(h->HasHeader, c.msg == 0) << c.version;
  }
  // A header cut short is refused too.
  auto cut = ParseUATHandOver(Header("17.3").mid(0, 20), -1);
  EXPECT_NE(cut->MsgNo, 0);
  EXPECT_FALSE(cut->Taken());
}

TEST(UATHandOver, HeaderFields) {
  auto h = ParseUATHandOver(Header("17.3"), 2);
  ASSERT_TRUE(h->HasHeader);
  const TInfoUAT& i = h->Info;
  EXPECT_EQ(i.PersAut.Nume, "Pop");
  EXPECT_EQ(i.PersAut.SerAut, "B");
  EXPECT_EQ(i.PersAut.CatClsIdx, 0);  // invalid text gives 0
  EXPECT_EQ(i.LucrNr, "7");
  EXPECT_EQ(i.Siruta, 54975);
  EXPECT_EQ(i.XmlFile, "/w/Sat.UATxml");
  EXPECT_TRUE(i.AcceptIzolate);
  EXPECT_EQ(i.FixNrZecCoo, 3);
  EXPECT_FALSE(i.HasValidGeom);
  EXPECT_TRUE(i.AcceptGoluri);
  EXPECT_EQ(h->HeaderVersion, 17300);
}

TEST(UATHandOver, SectorLayouts) {
  QStringList lines = Header("16.5");
  // current layout: 13 fields, stamp, version line
  lines << SectorBlock(14, {"-1734567890", "V,17.3"}) << Square(500000.123456, 600000.987654);
  // old 18-field layout: one line passed over, then the version
  lines << SectorBlock(18, {"skip", "V,15"}) << Square(500100, 600000);
  // old 17-field layout: no further line
  lines << SectorBlock(17, {}) << Square(500200, 600000);
  // no data: the handle and two lines passed over
  lines << QStringList{"IMOB_DATA", "SECT", "F", "2A4F", "a", "b"} << Square(500300, 600000);
  lines << "noise between blocks";
  auto h = ParseUATHandOver(lines, 2);
  ASSERT_EQ(h->MsgNo, 0);
  ASSERT_EQ(h->SectorRows, 4);
  const TMemRowStore& s = h->Sectors;
  EXPECT_EQ(s.Cell(2, 1), "f2");
  EXPECT_EQ(s.Cell(12, 1), "f12");
  EXPECT_EQ(s.CellTag(kUATColFile, 1), -1734567890);
  EXPECT_TRUE(h->CurrentLayoutSectors);
  // 18: fields 1,2,3,16,17 -> 1,2,3,11,12
  EXPECT_EQ(s.Cell(11, 2), "f16");
  EXPECT_EQ(s.Cell(12, 2), "f17");
  EXPECT_EQ(s.Cell(4, 2), "");
  // 17: fields 1,2,3,15,16 -> 1,2,3,11,12
  EXPECT_EQ(s.Cell(11, 3), "f15");
  EXPECT_EQ(s.Cell(12, 3), "f16");
  EXPECT_EQ(s.Cell(kUATColHandle, 4), "2A4F");
  for (int r = 1; r <= 4; ++r) {
    const TParcela* o = s.Outline(r);
    ASSERT_NE(o, nullptr) << r;
    EXPECT_EQ(o->CountPoint(), 4) << "closing point dropped, row " << r;
    EXPECT_EQ(s.Cell(kUATColArea, r), "100") << r;
  }
  EXPECT_EQ(s.Outline(4)->FCadHnd, "2A4F");
  EXPECT_DOUBLE_EQ(s.Outline(1)->GetPoint(0).X, 500000.12);  // rounded to the program's decimals
  EXPECT_DOUBLE_EQ(s.Outline(1)->GetPoint(0).Y, 600000.99);
  EXPECT_EQ(h->Vertices, 16);
}

TEST(UATHandOver, LimitsKindsOrderAndRounding) {
  QStringList lines;
  const auto lim = [](const QString& kind, int order, double x) {
    QStringList b{"IMOB_DATA", "IS_LIM", "T", "6", "", "nume", "", kind, "", QString::number(order), "V,17.3"};
    return b + QStringList{QString("1 %1 600000").arg(x, 0, 'f', 10), QString("2 %1 600000").arg(x + 5, 0, 'f', 10),
                           QString("3 %1 600005").arg(x + 5, 0, 'f', 10), "bad line", "END", "x"};
  };
  lines << lim("Limită intavilan", 3, 500000.1234567891) << lim("Ceva necunoscut", 1, 1) << lim("", 2, 2);
  auto h = ParseUATHandOver(lines, 2);
  ASSERT_EQ(h->LimitRows, 3);
  EXPECT_EQ(h->SectorRows, 0);
  const TMemRowStore& l = h->Limits;
  // sorted by their order: 1, 2, 3
  EXPECT_EQ(l.CellTag(0, 1), 1);
  EXPECT_EQ(l.CellTag(0, 3), 3);
  EXPECT_EQ(l.Cell(kUATLimitColKind, 1), "");
  EXPECT_EQ(l.Cell(kUATLimitColKind, 3), CodeText(ctLimitType, 1, 0));
  ASSERT_NE(l.Outline(3), nullptr);
  EXPECT_EQ(l.Outline(3)->CountPoint(), 3);  // the unparsable line skipped
  EXPECT_DOUBLE_EQ(l.Outline(3)->GetPoint(0).X, 500000.12345679);  // 8 decimals for limits
}

TEST(UATHandOver, RefusedHeaderKeepsWhatCameBefore) {
  QStringList lines = SectorBlock(14, {"0", "V"}) + Square(0, 0);
  lines << Header("18") << SectorBlock(14, {"0", "V"}) << Square(100, 0);
  auto h = ParseUATHandOver(lines, -1);
  EXPECT_EQ(h->MsgNo, kMsgUATNewer);
  EXPECT_EQ(h->SectorRows, 1);
  EXPECT_FALSE(h->HasHeader);
  // A block that ends without "END" ends at the last line.
  auto open = ParseUATHandOver(SectorBlock(14, {"0", "V"}) + QStringList{"1 0 0", "2 10 0", "3 10 10"}, -1);
  ASSERT_EQ(open->SectorRows, 1);
  EXPECT_EQ(open->Sectors.Outline(1)->CountPoint(), 3);
}

TEST(UATRules, FilterMsgAcceptKeepsTheCommaList) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"500,562", "500,562"}, {"499, 501 ,563,x,501", "501"}, {"510;520", ""}, {"", ""}, {" 530 ", "530"},
               {"498-502,560-2000000000", "500,501,502,560,561,562"}, {"-5-3,x-y", ""}};
  for (const auto& c : cases) EXPECT_EQ(FilterMsgAccept(c.in), c.out) << c.in;
}

// Point lines in every form the drawing may leave: each outline point holds
// the name and the exact values the free point-line reader gives the line.
TEST(UATHandOver, PointLinesReadAsTheFreePointReaderReadsThem) {
  const char* cases[] = {
      "1 500000.123 600000.456", "P17 -12.5 0.000", "2   7.25    -0.000", "007 0012.50 3",
      "3 123456789.123456789012 0.1", "4 0.30000000000000004 1e3", "5 5. 6.", "6 +5.5 6.5",
      "A-1 10.5 20.5", "B.2 10.5 20.5", "7\t10.5\t20.5", "8 10.5 20.5 101.25", "9 10.5 20.5 gard viu",
      "10 1.5E2 2", "\"a b\" 1.5 2.5", "Ş1 1.5 2.5", "11 .5 2.5", "12 1-2 3", "13 99999999999999999999.5 1"};
  for (const char* c : cases) {
    const QString line = QString::fromUtf8(c);
    QString name, code;
    double x = 0, y = 0, z = 0;
    const bool point = plovit::ParseFreePointLineOut(line, name, x, y, z, code, false);
    auto h = ParseUATHandOver(SectorBlock(14, {"0", "V"}) + QStringList{line, "END", "x"}, -1);
    ASSERT_EQ(h->SectorRows, 1) << c;
    const TParcela* o = h->Sectors.Outline(1);
    ASSERT_EQ(o != nullptr, point) << c;
    if (!o) continue;
    ASSERT_EQ(o->CountPoint(), 1) << c;
    EXPECT_EQ(o->GetPoint(0).FNoPt, name) << c;
    EXPECT_EQ(o->GetPoint(0).X, x) << c;
    EXPECT_EQ(o->GetPoint(0).Y, y) << c;
  }
}
