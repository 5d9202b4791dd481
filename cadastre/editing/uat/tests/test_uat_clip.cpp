// The UAT table's private clipboard payload: a copied block keeps the outlines
// of column 1 and the signed file stamps of column 4, an outside reader parses
// it field by field, the other editors' payloads give outlines only, and a
// payload that is larger than its text, shorter than it claims or misaligned
// gives nothing.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATClip.h"
#include "GenUATRules.h"
#include "ModelStream.h"
#include "PlovitTest.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray I32(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray I64(int64_t v) {
  QByteArray b(8, '\0');
  qToLittleEndian<qint64>(v, b.data());
  return b;
}
QByteArray OutlineBytes(const TParcela& p) {
  QByteArray bytes;
  QBuffer dev(&bytes);
  dev.open(QIODevice::WriteOnly);
  TRecWriter w(dev);
  p.SaveToStream(w);
  return bytes;
}
QStringList Points(const TParcela* p) {
  QStringList out;
  if (p)
    for (const TParcPoint& pt : p->LstPoint()) out << QStringLiteral("%1:%2:%3").arg(pt.FNoPt).arg(pt.X).arg(pt.Y);
  return out;
}

// Columns 1..4 of two rows: outlines in column 1, stamps in column 4 (one of
// them negative, a checked geometry), and an outline and a stamp given to
// columns that carry neither.
struct Block {
  std::unique_ptr<TParcela> a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  std::unique_ptr<TParcela> b = wftest::Outline({{"ş,1", 0.0, 600000.5}, {"2", 500010.125, 600000.5}, {"3", 1, 2}});
  std::vector<TUATClipSource> cells{{a.get(), 0}, {b.get(), 77}, {nullptr, 0}, {nullptr, 1734567890123},
                                    {b.get(), 0}, {nullptr, 0},  {nullptr, 0}, {a.get(), -1734567890}};
  QByteArray Write() const { return WriteUATClipPayload(1, 4, 2, cells); }
};

TEST(UATClip, CopiedBlockReadsBackWithOutlinesAndSignedStamps) {
  Block blk;
  const QByteArray bytes = blk.Write();
  TUATClipPayload p;
  QString why;
  ASSERT_TRUE(ReadUATClipPayload(cmtUAT, bytes, 4, 2, p, &why)) << why.toStdString();
  ASSERT_EQ(p.Width, 4);
  ASSERT_EQ(p.Height, 2);
  EXPECT_EQ(Points(p.At(0, 0).Outline.get()), Points(blk.a.get()));
  EXPECT_EQ(Points(p.At(0, 1).Outline.get()), Points(blk.b.get()));
  EXPECT_EQ(p.At(3, 0).Stamp, 1734567890123);
  EXPECT_EQ(p.At(3, 1).Stamp, -1734567890);
  // Column 2 carries no outline and column 2 no stamp, whatever the source held.
  EXPECT_EQ(p.At(1, 0).Outline, nullptr);
  EXPECT_EQ(p.At(1, 0).Stamp, 0);
  EXPECT_EQ(p.At(3, 1).Outline, nullptr);
}

TEST(UATClip, OutsideReaderParsesThePayloadFieldByField) {
  PLOVIT_REQUIRE_TOOL("python3");
  Block blk;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString payload = dir.filePath("payload.bin"), outA = dir.filePath("a.bin"), outB = dir.filePath("b.bin");
  for (auto [path, bytes] : {std::pair{payload, blk.Write()}, {outA, OutlineBytes(*blk.a)}, {outB, OutlineBytes(*blk.b)}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The outline's own form is checked against its separate stream; the rest
  // of the layout is read by struct alone.
  const test::ProcResult res = test::Run("python3", {"-c", QStringLiteral(R"(import struct,sys
d=open(sys.argv[1],'rb').read()
outs={n:open(p,'rb').read() for n,p in (('a',sys.argv[2]),('b',sys.argv[3]))}
w,h=struct.unpack_from('<ii',d,0);pos=8;res=['%dx%d'%(w,h)]
for r in range(h):
  for c in range(w):
    f=d[pos];pos+=1;cell=''
    if f==1:
      name=[n for n,o in outs.items() if d[pos:pos+len(o)]==o][0];pos+=len(outs[name]);cell+=name
    g=d[pos];pos+=1
    if g==1:
      cell+='s%d'%struct.unpack_from('<q',d,pos)[0];pos+=8
    res.append(cell or '-')
assert pos==len(d),(pos,len(d))
print(' '.join(res))
)"),
                                                              payload, outA, outB});
  ASSERT_EQ(res.exitCode, 0) << res.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(res.out).trimmed(), QStringLiteral("4x2 a - - s1734567890123 b - - s-1734567890"));
}

TEST(UATClip, OtherEditorsPayloadGivesOutlinesWithoutStamps) {
  // The sector table's layout: the outline byte and outline only.
  auto a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  const QByteArray bytes = I32(2) + I32(1) + QByteArray(1, '\1') + OutlineBytes(*a) + QByteArray(1, '\0');
  for (TClipMemType kind : {cmtCM, cmtSC, cmtLim}) {
    TUATClipPayload p;
    QString why;
    ASSERT_TRUE(ReadUATClipPayload(kind, bytes, 2, 1, p, &why)) << int(kind) << why.toStdString();
    EXPECT_EQ(Points(p.At(0, 0).Outline.get()), Points(a.get()));
    EXPECT_EQ(p.At(1, 0).Outline, nullptr);
    EXPECT_EQ(p.At(0, 0).Stamp, 0);
  }
  // Read as this table's payload the same bytes are misaligned and give nothing.
  TUATClipPayload p;
  EXPECT_FALSE(ReadUATClipPayload(cmtUAT, bytes, 2, 1, p));
  EXPECT_TRUE(p.Cells.empty());
}

TEST(UATClip, BadPayloadPastesNothing) {
  auto a = wftest::Square(500000, 400000, 10, QStringLiteral("A"));
  const QByteArray one = WriteUATClipPayload(1, 1, 1, {{a.get(), 0}});
  const QByteArray stamp = WriteUATClipPayload(4, 1, 1, {{nullptr, 5}});
  const struct {
    const char* name;
    QByteArray bytes;
    int textCols, textRows;
    const char* reason;
  } cases[] = {
      {"empty", QByteArray(), 1, 1, "shorter"},
      {"no height", I32(1), 1, 1, "shorter"},
      {"zero width", I32(0) + I32(1) + QByteArray(2, '\0'), 1, 1, "columns"},
      {"negative height", I32(1) + I32(-3), 1, 1, "rows"},
      {"wider than its text", I32(3) + I32(1) + QByteArray(6, '\0'), 2, 1, "larger than its text"},
      {"taller than its text", I32(1) + I32(2) + QByteArray(4, '\0'), 1, 1, "larger than its text"},
      {"huge sizes", I32(0x7fffffff) + I32(0x7fffffff) + QByteArray(4, '\0'), 0x7fffffff, 0x7fffffff, "claims"},
      {"one flag byte per cell", I32(2) + I32(1) + QByteArray(2, '\0'), 2, 1, "claims"},
      {"outline mark 2", I32(1) + I32(1) + QByteArray(1, '\2') + QByteArray(1, '\0'), 1, 1, "mark 2"},
      {"stamp mark 9", I32(1) + I32(1) + QByteArray(1, '\0') + QByteArray(1, '\x09'), 1, 1, "stamp mark 9"},
      {"outline cut short", one.left(one.size() - 6), 1, 1, "outline of cell 1"},
      {"stamp cut short", stamp.left(stamp.size() - 3), 1, 1, "stamp of cell 1"},
      // A stranger's bytes where an outline should be: nothing taken, and
      // the cells after it are not read from the wrong place.
      {"garbage outline", I32(2) + I32(1) + QByteArray(1, '\1') + QByteArray(40, '\x7f') + I64(1), 2, 1,
       "outline of cell 1"},
  };
  for (const auto& c : cases) {
    TUATClipPayload p;
    p.Width = 9;
    QString why;
    EXPECT_FALSE(ReadUATClipPayload(cmtUAT, c.bytes, c.textCols, c.textRows, p, &why)) << c.name;
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.name << ": " << why.toStdString();
    EXPECT_EQ(p.Width, 0) << c.name;
    EXPECT_TRUE(p.Cells.empty()) << c.name;
  }
}

TEST(UATClip, TextAreaOfPastedText) {
  const struct {
    const char* text;
    int cols, rows;
  } cases[] = {
      {"", 0, 0},       {"a", 1, 1},          {"a\tb\n", 2, 1},        {"a\tb\r\nc\t\td\r\n", 3, 2},
      {"\n", 1, 1},     {"a\n\nb", 1, 3},
  };
  for (const auto& c : cases) {
    int cols = -1, rows = -1;
    UATClipTextArea(QString::fromUtf8(c.text), cols, rows);
    EXPECT_EQ(cols, c.cols) << c.text;
    EXPECT_EQ(rows, c.rows) << c.text;
  }
}

}  // namespace
namespace {

TEST(UATClipTables, RowsCutFromOneTablePasteIntoAnotherWithOutlinesAndStamps) {
  TMemRowStore from(kUATSectorColCount, 3), to(kUATSectorColCount, 4);
  from.SetCell(kUATColHandle, 1, "2A");
  from.SetOutline(1, wftest::Square(500000, 400000, 10, QStringLiteral("A")));
  from.SetCell(kUATColSectNr, 1, "7");
  from.SetCell(kUATColFile, 1, "S7.SCxml");
  from.SetCellTag(kUATColFile, 1, -1734567890);  // checked geometry
  from.SetCell(kUATColHandle, 2, "2B");           // no outline
  from.SetCell(kUATColFile, 2, "S8.SCxml");
  from.SetCellTag(kUATColFile, 2, 1734000000);
  const TUATClipBlock b = CopyUATBlock(from, 1, 1, 4, 2);
  EXPECT_EQ(b.Text, "2A\t7\t\tS7.SCxml\r\n2B\t\t\tS8.SCxml\r\n");
  QString why;
  ASSERT_TRUE(PasteUATBlock(to, 1, 2, b.Text, cmtUAT, b.Payload, &why)) << why.toStdString();
  EXPECT_EQ(to.Cell(kUATColSectNr, 2), "7");
  EXPECT_EQ(to.Cell(kUATColFile, 3), "S8.SCxml");
  ASSERT_NE(to.Outline(2), nullptr);
  EXPECT_EQ(to.Outline(2)->LstPoint().size(), from.Outline(1)->LstPoint().size());
  EXPECT_EQ(to.Outline(3), nullptr);
  EXPECT_EQ(to.CellTag(kUATColFile, 2), -1734567890);
  EXPECT_EQ(to.CellTag(kUATColFile, 3), 1734000000);
  // One undo step takes the texts and the outline back.
  to.UndoStack()->Undo();
  EXPECT_EQ(to.Cell(kUATColSectNr, 2), "");
  EXPECT_EQ(to.Outline(2), nullptr);
}

TEST(UATClipTables, BadPayloadPastesNeitherTextNorObjects) {
  TMemRowStore from(kUATSectorColCount, 2), to(kUATSectorColCount, 2);
  from.SetCell(kUATColHandle, 1, "2A");
  from.SetOutline(1, wftest::Square(500000, 400000, 10, QStringLiteral("A")));
  const TUATClipBlock b = CopyUATBlock(from, 1, 1, 2, 1);
  QString why;
  EXPECT_FALSE(PasteUATBlock(to, 1, 1, b.Text, cmtUAT, b.Payload.left(b.Payload.size() - 3), &why));
  EXPECT_FALSE(why.isEmpty());
  // A payload of a larger block than the text beside it.
  EXPECT_FALSE(PasteUATBlock(to, 1, 1, "2A", cmtUAT, b.Payload, &why));
  EXPECT_EQ(to.Cell(kUATColHandle, 1), "");
  EXPECT_EQ(to.Outline(1), nullptr);
  EXPECT_FALSE(to.UndoStack()->CanUndo());
  // No payload: the text alone.
  EXPECT_TRUE(PasteUATBlock(to, 1, 1, b.Text, cmtNone, QByteArray()));
  EXPECT_EQ(to.Cell(kUATColHandle, 1), "2A");
  EXPECT_EQ(to.Outline(1), nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::editing
