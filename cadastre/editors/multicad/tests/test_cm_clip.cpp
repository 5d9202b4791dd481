// The private clipboard payload of the multiple-cadastre table: a block with
// outlines reads back cell for cell, and a payload that claims more than it
// holds is refused with its reason and nothing taken from it.
#include <QtEndian>
#include <gtest/gtest.h>

#include "GenCMClip.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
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
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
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
}  // namespace plovit::cadastre::gui
