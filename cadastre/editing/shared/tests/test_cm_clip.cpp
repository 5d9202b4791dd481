// The private clipboard payload of the multiple-cadastre table: a block with
// outlines reads back cell for cell, and a payload that claims more than it
// holds is refused with its reason and nothing taken from it; the handle
// cells of a paste keep what they held when the paste brings a text that
// cannot be a CAD handle, and their outlines with them.
#include <QtEndian>
#include <gtest/gtest.h>

#include "GenCMClip.h"
#include "WorkRowStore.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray I32(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QStringList Points(const TParcela* p) {
  QStringList out;
  if (p)
    for (const TParcPoint& pt : p->LstPoint()) out << QStringLiteral("%1:%2:%3").arg(pt.FNoPt).arg(pt.X).arg(pt.Y);
  return out;
}

TEST(CMClip, BlockWithOutlinesReadsBackCellForCell) {
  auto a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  auto b = wftest::Outline({{"x,1", 0.0, 600000.5}, {"ş2", 500010.125, 600000.5}, {"3", 1, 2}});
  a->FCadHnd = QStringLiteral("1F");
  // 3 columns by 2 rows, outlines in the first and the last cell.
  const QByteArray bytes = WriteCMClipPayload(3, 2, {a.get(), nullptr, nullptr, nullptr, nullptr, b.get()});
  EXPECT_EQ(bytes.left(8), I32(3) + I32(2));
  TCMClipPayload p;
  QString why;
  ASSERT_TRUE(ReadCMClipPayload(bytes, p, &why)) << why.toStdString();
  ASSERT_EQ(p.Width, 3);
  ASSERT_EQ(p.Height, 2);
  EXPECT_EQ(Points(p.At(0, 0)), Points(a.get()));
  EXPECT_EQ(p.At(0, 0)->FCadHnd, QStringLiteral("1F"));
  EXPECT_EQ(Points(p.At(2, 1)), Points(b.get()));
  for (auto [c, r] : {std::pair{1, 0}, {2, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(p.At(c, r), nullptr);
}

TEST(CMClip, HandleCellsAPasteCannotFillKeepTheirTextAndOutline) {
  const struct {
    const char* text;
    bool handle;
  } texts[] = {{"", true},        {"1A0", true},     {"ff09", true},  {"0123456789ABCDEF", true},
               {"1A,2", false},   {"\"1A\"", false}, {"H1", false},   {" 1A", false},
               {"0x1A", false},   {"1A;2", false},   {"ş", false}};
  for (const auto& t : texts) EXPECT_EQ(IsCadHandleText(QString::fromUtf8(t.text)), t.handle) << t.text;

  // Rows 1 to 3 with handles and outlines; the paste writes column 1 of rows
  // 1 to 4 (row 4 added by it) and column 2 beside.
  TMemRowStore rows(4, 4);
  for (int r = 1; r <= 3; ++r) {
    rows.SetCell(1, r, QStringLiteral("%1F").arg(r));
    rows.SetOutline(r, wftest::Square(500000 + 100 * r, 400000, 10, QStringLiteral("P")));
  }
  const QStringList before = HandleColTexts(rows, 1);
  ASSERT_EQ(before.size(), 4);
  const QStringList pasted = {"1A,2", " 2b ", "3F", "Z9"};
  rows.InsertRow(4);
  for (int i = 0; i < pasted.size(); ++i) {
    rows.SetCell(1, i + 1, pasted[i]);
    rows.SetCell(2, i + 1, QStringLiteral("L%1").arg(i + 1));
  }
  const std::vector<int> kept = KeepHandlesOfPaste(rows, 1, before, 1, 4, false);
  EXPECT_EQ(kept, (std::vector<int>{1, 4}));
  EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("1F")) << "given back";
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("2b")) << "taken trimmed";
  EXPECT_EQ(rows.Cell(1, 3), QStringLiteral("3F")) << "unchanged";
  EXPECT_EQ(rows.Cell(1, 4), QString()) << "a row the paste added";
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(rows.Cell(2, r), QStringLiteral("L%1").arg(r)) << "the other cells pasted";

  // The payload's outlines go to the rows whose handle was taken only.
  const QStringList outline1 = Points(rows.Outline(1));
  auto a = wftest::Square(100, 200, 5, QStringLiteral("A"));
  TCMClipPayload payload;
  ASSERT_TRUE(ReadCMClipPayload(WriteCMClipPayload(1, 4, {a.get(), a.get(), a.get(), a.get()}), payload));
  PasteClipOutlines(rows, payload, 1, 1, 1, 4, 1, kept);
  EXPECT_EQ(Points(rows.Outline(1)), outline1);
  EXPECT_EQ(Points(rows.Outline(2)), Points(a.get()));
  EXPECT_EQ(Points(rows.Outline(3)), Points(a.get()));
  EXPECT_EQ(rows.Outline(4), nullptr);
}

TEST(CMClip, PayloadThatDoesNotHoldWhatItClaimsIsRefused) {
  auto a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  const QByteArray good = WriteCMClipPayload(1, 1, {a.get()});
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"empty", QByteArray(), "shorter"},
      {"half a header", I32(1).left(3), "shorter"},
      {"no height", I32(1), "shorter"},
      {"zero width", I32(0) + I32(1) + QByteArray(1, '\0'), "columns"},
      {"negative height", I32(2) + I32(-1), "rows"},
      {"more cells than bytes", I32(1000) + I32(1000) + QByteArray(10, '\0'), "claims"},
      {"overflowing size", I32(0x7fffffff) + I32(0x7fffffff) + QByteArray(4, '\0'), "claims"},
      {"cell mark 2", I32(1) + I32(1) + QByteArray(1, '\2'), "mark 2"},
      {"outline cut short", good.left(good.size() - 5), "outline of cell 1"},
      {"second cell missing", I32(2) + I32(1) + good.mid(8), "ends at cell 2"},
  };
  for (const auto& c : cases) {
    TCMClipPayload p;
    p.Width = 9;
    QString why;
    EXPECT_FALSE(ReadCMClipPayload(c.bytes, p, &why)) << c.name;
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.name << ": " << why.toStdString();
    EXPECT_EQ(p.Width, 0) << c.name;
    EXPECT_TRUE(p.Cells.empty()) << c.name;
  }
}

}  // namespace
namespace {

// The UAT table's layout: a stamp flag after every cell and 8 bytes after a
// flag that is not 0, read past; a stamp cut short refuses the block.
TEST(CMClip, UatLayoutReadsPastTheStamps) {
  auto a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  QByteArray one = WriteCMClipPayload(1, 1, {a.get()});
  const QByteArray stamp = QByteArray(1, '\1') + QByteArray::fromHex("0102030405060708");
  const QByteArray uat = I32(2) + I32(1) + one.mid(8) + stamp + QByteArray(1, '\0') + QByteArray(1, '\0');
  TCMClipPayload p;
  QString why;
  ASSERT_TRUE(ReadCMClipPayload(uat, p, &why, true)) << why.toStdString();
  EXPECT_EQ(Points(p.At(0, 0)), Points(a.get()));
  EXPECT_EQ(p.At(1, 0), nullptr);
  // Read as the plain layout the stamp flag is taken for the next cell's mark.
  EXPECT_FALSE(ReadCMClipPayload(uat, p, &why, false));
  EXPECT_FALSE(ReadCMClipPayload(uat.left(uat.size() - 6), p, &why, true));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(p.Width, 0);
}

}  // namespace
}  // namespace plovit::cadastre::editing
