// The point list's compact storage: texts survive adds, changes, deletions
// and the compaction of the text store; the text point files split their
// fields on runs of blanks and tabs and keep other lines as information lines;
// a file of ASCII bytes reads as the same file decoded; the writers' bytes in
// every encoding hold the same text.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <random>

#include "AnsiCodec.h"
#include "ChunkedLines.h"
#include "FctConv.h"
#include "PntList.h"

using namespace coordix;

TEST(PntList, TextsSurviveChangesAndCompaction) {
  TPntList l;
  for (int i = 0; i < 20000; ++i)
    l.AddPoint(i + 1, u"name" + QString::number(i).toStdU16String(), i, 2 * i, 3 * i,
               i % 2 ? std::u16string_view(u"C") : std::u16string_view());
  l.AddPoint(0, QStringLiteral("x"), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("a line"));
  EXPECT_EQ(l.CountInfoLines(), 1);
  // Enough renames and deletions to compact the store several times.
  for (int i = 0; i < 20000; i += 2) l.SetPointDP(QStringLiteral("renamed-%1").arg(i), i);
  for (int i = 0; i < 5000; ++i) l.DeletePoint(1);  // removes the points 1 to 5000
  for (int i = 0; i < 15000; i += 3)
    l.SetPoint(7, QStringLiteral("set-%1").arg(i), 1, 2, 3, QStringLiteral("K"), i);
  ASSERT_EQ(l.Count(), 15001);
  EXPECT_EQ(l.GetPoint(3).DP, QStringLiteral("set-3"));
  EXPECT_EQ(l.GetPoint(3).Cod, QStringLiteral("K"));
  EXPECT_EQ(l.GetPoint(2).DP, QStringLiteral("renamed-5002"));
  EXPECT_EQ(l.GetPoint(2).Cod, QString());
  EXPECT_EQ(l.Name(10001), u"name15001");
  EXPECT_EQ(l.Code(10001), u"C");
  EXPECT_EQ(l.X(10001), 15001);
  const PtCoorec& info = l.At(15000);
  EXPECT_TRUE(info.codIsInfoLine);
  EXPECT_EQ(info.InfoLine, QStringLiteral("a line"));
  // GetPoint hands out copies that outlive the list's changes.
  const PtCoorec kept = l.GetPoint(2);
  l.Clear();
  EXPECT_EQ(kept.DP, QStringLiteral("renamed-5002"));
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.CountInfoLines(), 0);
}

// Names and codes of 65,535 units and more (their lengths kept in the
// store) beside short ones, through every way in and every change, the
// information line of a point kept with them.
TEST(PntList, LongNamesAndCodesSurviveChangesAndCompaction) {
  const std::u16string longName(70000, u'n'), edge(65535, u'e'), longCode(131072, u'c');
  TPntList l;
  l.AddPoint(1, longName, 1, 2, 3, u"K");
  l.AddPointZ(2, edge.c_str(), 4, 5, 6, longCode.c_str());
  l.AddPoint(3, std::u16string_view(u"short"), 7, 8, 9, std::u16string_view(edge).substr(1));
  l.AddPoint(4, QString(), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QString::fromStdU16String(longName));
  EXPECT_EQ(l.Name(0), longName);
  EXPECT_EQ(l.Code(0), u"K");
  EXPECT_EQ(l.Name(1), edge);
  EXPECT_EQ(l.Code(1), longCode);
  EXPECT_EQ(l.Code(2).size(), 65534u);
  EXPECT_EQ(l.At(3).InfoLine.size(), 70000);
  EXPECT_TRUE(l.IsInfoLine(3));
  EXPECT_EQ(l.X(1), 4);
  // Changes move the texts to the end of the store; enough of them compact it.
  for (int i = 0; i < 40; ++i) {
    l.SetPointDP(QString::fromStdU16String(i % 2 ? edge : longName), 3);
    l.SetPoint(9, QStringLiteral("p%1").arg(i), 1, 1, 1, QString::fromStdU16String(longCode), 0);
  }
  const PtCoorec info = l.GetPoint(3);
  EXPECT_TRUE(info.codIsInfoLine);
  EXPECT_EQ(info.DP.size(), 65535);
  EXPECT_EQ(info.InfoLine.size(), 70000);
  EXPECT_EQ(l.GetPoint(0).DP, QStringLiteral("p39"));
  EXPECT_EQ(l.GetPoint(0).Cod.size(), 131072);
  l.DeletePoint(1);
  EXPECT_EQ(l.Name(1), u"short");
  EXPECT_EQ(l.Code(1).size(), 65534u);
  EXPECT_EQ(l.CountInfoLines(), 1);
}

TEST(PntList, PointsFromZeroTerminatedTexts) {
  // The C interface's way in: null texts are empty, a text ends at its zero,
  // and texts just under, at and over the long-text limit keep their lengths
  // beside short ones added before and after.
  const std::u16string under(65534, u'u'), at(65535, u'a');
  const char16_t cut[] = {u'A', u'B', 0, u'C', 0};
  TPntList l;
  l.AddPointZ(5, u"P1", 1, 2, 3, u"C1");
  l.AddPointZ(6, nullptr, 4, 5, 6, nullptr);
  l.AddPointZ(7, cut, 7, 8, 9, u"");
  l.AddPointZ(8, under.c_str(), 10, 11, 12, u"K");
  l.AddPointZ(9, u"Q", 13, 14, 15, at.c_str());
  l.AddPointZ(10, u"last", 16, 17, 18, u"end");
  ASSERT_EQ(l.Count(), 6);
  const std::u16string_view names[] = {u"P1", u"", u"AB", under, u"Q", u"last"};
  const std::u16string_view codes[] = {u"C1", u"", u"", u"K", at, u"end"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    std::u16string_view dp, cod;
    l.NameCode(i, dp, cod);
    EXPECT_EQ(dp, names[i]);
    EXPECT_EQ(cod, codes[i]);
    EXPECT_EQ(l.Name(i), names[i]);
    EXPECT_EQ(l.Code(i), codes[i]);
    EXPECT_EQ(l.GridPos(i), 5 + i);
    EXPECT_EQ(l.X(i), 1 + 3 * i);
    EXPECT_EQ(l.Y(i), 2 + 3 * i);
    EXPECT_EQ(l.Z(i), 3 + 3 * i);
    EXPECT_FALSE(l.IsInfoLine(i));
  }
}

TEST(PntList, TextFileFields) {
  QTemporaryDir dir;
  const QString p = dir.filePath("pts.txt");
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("P1 \t 10.5  20.25\t3 CODE\r\n"
          "header line\n"
          "\n"
          "P2\t1\t2\n"
          "P3 1 x 2\n");
  f.close();
  TPntList l;
  bool oom = true;
  ASSERT_TRUE(l.LoadFromCooFile(p, ctNEH, puMeter, u',', true, false, oom));
  EXPECT_FALSE(oom);
  ASSERT_EQ(l.Count(), 4);
  const PtCoorec a = l.GetPoint(0);
  EXPECT_EQ(a.DP, QStringLiteral("P1"));
  EXPECT_EQ(a.X, 10.5);
  EXPECT_EQ(a.Y, 20.25);
  EXPECT_EQ(a.Z, 3);
  EXPECT_EQ(a.Cod, QStringLiteral("CODE"));
  EXPECT_TRUE(l.GetPoint(1).codIsInfoLine);
  EXPECT_EQ(l.GetPoint(1).InfoLine, QStringLiteral("header line"));
  EXPECT_EQ(l.GetPoint(2).DP, QStringLiteral("P2"));
  EXPECT_EQ(l.GetPoint(2).Y, 2);
  EXPECT_TRUE(l.GetPoint(3).codIsInfoLine);  // a second field that is no number
  EXPECT_EQ(l.CountInfoLines(), 2);
}

// A point whose values are out of their domain is not kept, and the refusal
// names its line: geographic latitudes beyond +-90 and longitudes beyond
// +-360 degrees (after the axes are swapped); values that are not numbers
// stay information lines; plane coordinates of any size stay.
TEST(PntList, PointsOutOfTheirDomainAreRefusedByLine) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    TCoordType kind;
    bool swap;
    QByteArray text;
    int kept;
    const char* inError;  // nullptr: nothing refused
  } cases[] = {
      {"geo.txt", ctGeo, false, "A 45.5 25.1 100\r\nB -90 360 0\r\n", 2, nullptr},
      {"lat.txt", ctGeo, false, "A 45.5 25.1 100\r\nB 90.0001 25 0\r\n", 1, "line 2: the latitude 90.0001"},
      {"lon.txt", ctGeo, false, "A 45.5 -360.5 100\r\n", 0, "line 1: the longitude -360.5"},
      {"huge.txt", ctGeo, false, "head\r\nA 1e93 25 1\r\n", 0, "line 2: the latitude 1e+93"},
      // Longitude first in the file: 95 is a longitude there.
      {"swap.txt", ctGeo, true, "A 95 45 1\r\nB 45 95 1\r\n", 1, "line 2: the latitude 95"},
      // Not numbers to the reader: kept as information lines, never as points.
      {"nan.csv", ctGeo, false, "A,nan,25,1\r\n", 0, nullptr},
      {"inf.txt", ctNEH, false, "A 1e400 5 1\r\nB 5e9 -7e9 3\r\n", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString p = dir.filePath(c.name);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    f.close();
    TPntList l;
    bool oom = true;
    EXPECT_TRUE(l.LoadFromCooFile(p, c.kind, puMeter, u',', true, c.swap, oom));
    EXPECT_FALSE(oom);
    EXPECT_EQ(l.Count() - l.CountInfoLines(), c.kept);
    if (c.inError) {
      EXPECT_TRUE(l.LastError().contains(QLatin1String(c.inError))) << l.LastError().toStdString();
      EXPECT_TRUE(l.LastError().contains(QLatin1String(c.name))) << l.LastError().toStdString();
    } else {
      EXPECT_EQ(l.LastError(), QString());
    }
    for (int i = 0; i < l.Count(); ++i) {
      const PtCoorec pt = l.GetPoint(i);
      if (c.kind == ctGeo && !pt.codIsInfoLine) {
        EXPECT_LE(std::abs(pt.X), 90.0);
      }
    }
  }
}

// The point-list XML is read with the same domain: a geographic point the
// file holds beyond 90 degrees of latitude is refused by its number.
TEST(PntList, XmlPointsOutOfTheirDomainAreRefused) {
  QTemporaryDir dir;
  const QString p = dir.filePath("pts.xml");
  TPntList w;
  w.AddPoint(1, QStringLiteral("A"), 45.5, 25.1, 100, QString(), false, QString());
  w.AddPoint(2, QStringLiteral("B"), 95.5, 25.1, 100, QString(), false, QString());
  ASSERT_TRUE(w.SaveToCooFile(p, QStringLiteral("ETRS89"), ctGeo, puMeter, u',', true, false, true, false, 1));
  TPntList l;
  bool oom = true;
  EXPECT_TRUE(l.LoadFromCooFile(p, ctGeo, puMeter, u',', true, false, oom));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.GetPoint(0).DP, QStringLiteral("A"));
  EXPECT_TRUE(l.LastError().contains(QLatin1String("point 2 \"B\": the latitude 95.5"))) << l.LastError().toStdString();
}

namespace {

// Every record of a list, texts and coordinates, as one text.
QString PntListDump(const TPntList& l) {
  QString s;
  for (int i = 0; i < l.Count(); ++i) {
    const PtCoorec p = l.GetPoint(i);
    s += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8\n")
             .arg(p.GridPos)
             .arg(p.DP)
             .arg(p.X, 0, 'g', 17)
             .arg(p.Y, 0, 'g', 17)
             .arg(p.Z, 0, 'g', 17)
             .arg(p.Cod)
             .arg(p.codIsInfoLine)
             .arg(p.InfoLine);
  }
  return s;
}

// The same bytes loaded from a file as they are (a of bytes that are all
// ASCII: read in place) and behind a UTF-8 mark (b: through the decoder).
void LoadPlainAndMarked(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes,
                        TPntList& a, TPntList& b) {
  const QString plain = dir.filePath(QStringLiteral("a-") + name), marked = dir.filePath(QStringLiteral("b-") + name);
  for (const auto& [path, content] : {std::pair{plain, bytes}, std::pair{marked, "\xEF\xBB\xBF" + bytes}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  bool oom = false;
  ASSERT_TRUE(a.LoadFromCooFile(plain, ctNEH, puMeter, u';', true, false, oom));
  ASSERT_TRUE(b.LoadFromCooFile(marked, ctNEH, puMeter, u';', true, false, oom));
}

QByteArray ReadAllBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// ASCII bytes are read line by line in place; the same lines with a UTF-8
// mark go through the decoder of the whole file: both lists are the same, in
// every field layout, with blank and information lines, a last line without
// its line end and a CSV file's empty fields.
TEST(PntList, AsciiFileReadsAsTheDecodedFile) {
  QTemporaryDir dir;
  const QByteArray body = "P1 \t 10.5  20.25\t3 CODE\r\n"
                          "  header line  \r\n"
                          "\r\n"
                          "P2\t1\t2\n"
                          "P3 1 x 2\n"
                          "  \t \n"
                          "P4 -1e3 +2.5e-1 .5 K\r\n"
                          "P5 7 8";
  const QByteArray csv = "P1;10.5;20.25;3;CODE\r\n;1;2;;\r\nP2;;3;4\nP3; 1 ; 2 ;\nheader";
  for (const auto& [name, bytes] : {std::pair{"pts.txt", body}, std::pair{"pts.csv", csv}}) {
    SCOPED_TRACE(name);
    TPntList a, b;
    ASSERT_NO_FATAL_FAILURE(LoadPlainAndMarked(dir, QString::fromLatin1(name), bytes, a, b));
    EXPECT_GE(a.Count(), 4);
    EXPECT_GE(a.CountInfoLines(), 1);
    EXPECT_EQ(PntListDump(a).toStdString(), PntListDump(b).toStdString());
  }
}

// A file whose first byte beyond ASCII comes after many lines (several
// buffers of them) reads as the decoded file, added after the points the
// list held (the lines read before the byte was met are not kept twice).
TEST(PntList, LateNonAsciiByteReadsTheFileDecoded) {
  QTemporaryDir dir;
  QByteArray body;
  for (int i = 0; body.size() < 3 * plovit::kAsciiChunkBytes; ++i) body += "P" + QByteArray::number(i) + " 1.5 2.25 3\n";
  body += "Ş\xC8\x9B 4 5 6 Cod\xC4\x83\nheader \xC3\xAE\n";
  const QString path = dir.filePath(QStringLiteral("late.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(body);
  f.close();
  TPntList l;
  l.AddPoint(7, std::u16string_view(u"before"), 1, 2, 3, std::u16string_view());
  bool oom = false;
  ASSERT_TRUE(l.LoadFromCooFile(path, ctNEH, puMeter, u';', false, false, oom));
  const int lines = int(body.count('\n'));
  ASSERT_EQ(l.Count(), 1 + lines);
  EXPECT_EQ(l.Name(0), u"before");
  EXPECT_EQ(l.Name(1), u"P0");
  EXPECT_EQ(l.GridPos(1), 1);
  EXPECT_EQ(l.GetPoint(lines - 1).DP, QStringLiteral("Şț"));
  EXPECT_EQ(l.GetPoint(lines - 1).Cod, QStringLiteral("Codă"));
  EXPECT_EQ(l.CountInfoLines(), 1);
  EXPECT_EQ(l.At(lines).InfoLine, QStringLiteral("header î"));
}

// An ordinary point line of an ASCII file (a name, plain decimal numbers, a
// code) is read straight from its bytes; every other line as text. Both give
// what the decoded file gives, on the edges of "ordinary" and on random
// number texts of every length.
TEST(PntList, OrdinaryLinesReadFromTheirBytesAsTheDecodedFile) {
  QTemporaryDir dir;
  QByteArray body = "A +1.5 -0 0.000 K\n"
                    "B 5. 6 7\n"
                    "C 007 -0012.50 1e2 X Y\n"
                    "D 1 2 3 4 5 6\n"
                    "E 1.0000000000000000000000000000000000001 2\n"
                    "F 123456789012345678901234567890 0.1\n"
                    "G 1 2\x7f\n"
                    "H 1\v 2 3\n"
                    "I 1 2\r\r\n"
                    "J - 2 3\n"
                    "K 1.2.3 4 5\n"
                    "L .5 1 2\n"
                    "M 1 2 ,\n";
  std::mt19937_64 rng(11);
  for (int i = 0; i < 3000; ++i) {
    body += "R" + QByteArray::number(i);
    for (int k = 0; k < 3; ++k) {
      QByteArray num = (rng() & 1) ? "-" : "";
      const int intDigits = 1 + int(rng() % 18), frac = int(rng() % 20);
      for (int d = 0; d < intDigits; ++d) num += char('0' + rng() % 10);
      if (frac) num += '.';
      for (int d = 0; d < frac; ++d) num += char('0' + rng() % 10);
      body += ' ' + num;
    }
    body += (rng() & 1) ? " C\n" : "\r\n";
  }
  const QByteArray csv = "A; +1.5 ;\t-2\t;3;K\r\nB;1;;2\nC;1;2\nD;1;2;3;;E\n;1;2\n";
  for (const auto& [name, bytes] : {std::pair{"ord.txt", body}, std::pair{"ord.csv", csv}}) {
    SCOPED_TRACE(name);
    TPntList a, b;
    ASSERT_NO_FATAL_FAILURE(LoadPlainAndMarked(dir, QString::fromLatin1(name), bytes, a, b));
    EXPECT_GE(a.Count(), 4);
    EXPECT_EQ(PntListDump(a).toStdString(), PntListDump(b).toStdString());
  }
}

// The ANSI and UTF-8 writers put each piece straight into bytes; the UTF-16
// writers build the whole text first. Decoded, every file holds the same
// text: names and codes beyond ASCII (Romanian letters, a character outside
// the basic plane), information lines, trimmed and fixed decimals.
TEST(PntList, WritersOfEveryEncodingHoldTheSameText) {
  QTemporaryDir dir;
  // Plane coordinates with FixCoo take the formatter's decimals: 8 here.
  plovit::TCoordConv& conv = plovit::SharedCoordConv();
  const plovit::TCoordConvParams keep = conv.CoordConvParams();
  plovit::TCoordConvParams eight = keep;
  eight.NrZecNEH = 8;
  conv.SetCoordConvParams(eight);
  TPntList l;
  l.AddPoint(1, QStringLiteral("P1"), 310723.5, 693771.25, 122.0, QString(), false, QString());
  l.AddPoint(2, QString::fromUtf8("\xC8\x98""an\xC8\x9B-\xF0\x9F\x93\x8D"), -0.000049, 1e-12, 5e15,
             QString::fromUtf8("cas\xC4\x83"), false, QString());
  l.AddPoint(3, QString(), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QString::fromUtf8("# \xC3\xAEnceput"));
  l.AddPoint(4, QStringLiteral("P4"), 1.0 / 3, 2.675, -7.5, QStringLiteral("K"), false, QString());
  for (const bool fix : {false, true}) {
    const QString want = [&] {
      const QString p = dir.filePath("want.txt");
      EXPECT_TRUE(l.SaveToCooFile(p, QString(), ctNEH, puMeter, u',', false, false, true, fix, 2));
      QStringDecoder d(QStringDecoder::Utf16LE);
      return QString(d(ReadAllBytes(p).mid(2)));
    }();
    EXPECT_TRUE(want.contains(QString::fromUtf8("\xF0\x9F\x93\x8D"))) << want.toStdString();
    EXPECT_TRUE(want.contains(QStringLiteral("0.33333333"))) << want.toStdString();
    for (int enc : {0, 1, 3}) {
      SCOPED_TRACE(enc);
      const QString p = dir.filePath(QStringLiteral("e%1.txt").arg(enc));
      ASSERT_TRUE(l.SaveToCooFile(p, QString(), ctNEH, puMeter, u',', false, false, true, fix, enc));
      const QByteArray b = ReadAllBytes(p);
      QString got;
      if (enc != 3) {
        const QByteArray first = fix ? "P1\t310723.50000000\t693771.25000000\t122.00000000\r\n"
                                     : "P1\t310723.5\t693771.25\t122.0\r\n";
        EXPECT_EQ(b.indexOf(first), enc == 1 ? 3 : 0) << b.toStdString();
      }
      if (enc == 0) {
        // The whole text in the ANSI code page (ș and ț as their cedilla
        // forms, "?" for what it cannot hold).
        EXPECT_EQ(b.toHex().toStdString(), plovit::AnsiEncode(want, nullptr).toHex().toStdString());
        continue;
      }
      if (enc == 1) {
        ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF"));
        got = QString::fromUtf8(b.mid(3));
      } else {
        QStringDecoder d(QStringDecoder::Utf16BE);
        got = d(b.mid(2));
      }
      EXPECT_EQ(got.toStdString(), want.toStdString());
    }
  }
  conv.SetCoordConvParams(keep);
}

// Files larger than the readers' and writers' chunk of 1 MiB: lines cut by a
// chunk's end read whole, and the written bytes hold the same text as the
// whole-text writer's.
TEST(PntList, FilesAcrossChunksReadAndWriteWhole) {
  QTemporaryDir dir;
  QByteArray body;
  for (int i = 0; i < 70000; ++i) {
    body += "P" + QByteArray::number(i) + " " + QByteArray::number(300000 + i * 1.25, 'f', 3) + " " +
            QByteArray::number(500000 - i * 0.5, 'f', 3) + " " + QByteArray::number(i % 97) +
            (i % 7 ? "\r\n" : " CODE\n");
    if (i % 9999 == 0) body += "  text line " + QByteArray(i % 3, 'x') + "\r\n";
  }
  ASSERT_GT(body.size(), 2 << 20);
  TPntList a, b;
  ASSERT_NO_FATAL_FAILURE(LoadPlainAndMarked(dir, QStringLiteral("big.txt"), body, a, b));
  ASSERT_EQ(a.Count(), 70000 + 8);
  EXPECT_EQ(a.CountInfoLines(), 8);
  EXPECT_EQ(PntListDump(a).toStdString(), PntListDump(b).toStdString());
  const QString utf8 = dir.filePath("out8.txt"), utf16 = dir.filePath("out16.txt");
  ASSERT_TRUE(a.SaveToCooFile(utf8, QString(), ctNEH, puMeter, u',', false, false, true, false, 1));
  ASSERT_TRUE(a.SaveToCooFile(utf16, QString(), ctNEH, puMeter, u',', false, false, true, false, 2));
  QStringDecoder d(QStringDecoder::Utf16LE);
  const QString want = d(ReadAllBytes(utf16).mid(2));
  const QByteArray got = ReadAllBytes(utf8);
  ASSERT_TRUE(got.startsWith("\xEF\xBB\xBF"));
  EXPECT_GT(got.size(), 2 << 20);
  EXPECT_TRUE(QString::fromUtf8(got.mid(3)) == want);
}

// A large list is written block by block on helper threads: the blocks come
// out whole and in their order, in ANSI and UTF-8 alike, with names beyond
// ASCII and information lines among them.
TEST(PntList, LargeListsWrittenInBlocksKeepTheirOrder) {
  QTemporaryDir dir;
  TPntList l;
  for (int i = 0; i < 100000; ++i) {
    if (i % 4099 == 0)
      l.AddPoint(i + 1, QString(), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("# block %1").arg(i));
    const QString name = i % 1000 == 7 ? QString::fromUtf8("\xC8\x98") + QString::number(i) : QStringLiteral("P%1").arg(i);
    l.AddPoint(i + 1, name, 300000 + i * 0.125, 500000 - i / 3.0, i % 97, i % 5 ? QString() : QStringLiteral("K"),
               false, QString());
  }
  const QString p16 = dir.filePath("w16.txt");
  ASSERT_TRUE(l.SaveToCooFile(p16, QString(), ctNEH, puMeter, u',', false, false, true, false, 2));
  QStringDecoder d(QStringDecoder::Utf16LE);
  const QString want = d(ReadAllBytes(p16).mid(2));
  ASSERT_EQ(want.count(u'\n'), 100000 + 25);
  for (int enc : {0, 1}) {
    SCOPED_TRACE(enc);
    const QString p = dir.filePath(QStringLiteral("w%1.txt").arg(enc));
    ASSERT_TRUE(l.SaveToCooFile(p, QString(), ctNEH, puMeter, u',', false, false, true, false, enc));
    const QByteArray b = ReadAllBytes(p);
    if (enc == 0) EXPECT_TRUE(b == plovit::AnsiEncode(want, nullptr));
    else EXPECT_TRUE(b == "\xEF\xBB\xBF" + want.toUtf8());
  }
}

namespace {
QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
  return QString::fromUtf8(b);
}
}  // namespace

// The text point files as the library writes them read back as they were
// written: a name holding a blank or the separator goes in double quotes
// (unquoted, its pieces read as coordinates); plane coordinates with FixCoo
// take the decimals of the coordinate formatter; geographic points take the
// angle format (degrees, minutes and seconds when decimal degrees are off).
TEST(PntList, TextFilesKeepNamesDecimalsAndAngleFormat) {
  QTemporaryDir dir;
  plovit::TCoordConv& conv = plovit::SharedCoordConv();
  const plovit::TCoordConvParams keep = conv.CoordConvParams();
  plovit::TCoordConvParams three = keep;
  three.NrZecNEH = 3;
  conv.SetCoordConvParams(three);

  TPntList l;
  l.AddPoint(1, QStringLiteral("P 1"), 310723.5, 693771.25, 122, QStringLiteral("gard"), false, {});
  l.AddPoint(2, QStringLiteral("A,B"), 310800.125, 693700, 121.5, QString(), false, {});
  l.AddPoint(3, QStringLiteral("C"), 310900, 693600.75, 120, QStringLiteral("K"), false, {});
  struct Case {
    const char* file;
    bool fix;
    const char* firstLine;
  } cases[] = {
      {"p.dat", true, "\"P 1\" 310723.500 693771.250 122.000 gard"},
      {"p.csv", true, "\"P 1\",310723.500,693771.250,122.000,gard"},
      {"p.txt", false, "\"P 1\"\t310723.5\t693771.25\t122.0\tgard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString p = dir.filePath(QString::fromLatin1(c.file));
    for (int enc : {1, 2}) {
      ASSERT_TRUE(l.SaveToCooFile(p, {}, ctNEH, puMeter, u',', false, false, true, c.fix, enc));
      if (enc == 1) {
        EXPECT_EQ(ReadText(p).section(QStringLiteral("\r\n"), 0, 0), c.firstLine);
      }
      TPntList r;
      bool oom = false;
      ASSERT_TRUE(r.LoadFromCooFile(p, ctNEH, puMeter, u',', true, false, oom));
      ASSERT_EQ(r.Count(), 3) << enc;
      EXPECT_EQ(r.CountInfoLines(), 0);
      for (int i = 0; i < 3; ++i) {
        const PtCoorec a = l.GetPoint(i), b = r.GetPoint(i);
        EXPECT_EQ(b.DP, a.DP) << enc;
        EXPECT_EQ(b.X, a.X);
        EXPECT_EQ(b.Y, a.Y);
        EXPECT_EQ(b.Z, a.Z);
        EXPECT_EQ(b.Cod, a.Cod);
      }
    }
  }
  conv.SetCoordConvParams(keep);

  // Geographic points in degrees, minutes and seconds, and back.
  TPntList g;
  g.AddPoint(1, QStringLiteral("G 1"), 45.5, 25.25, 310.125, QString(), false, {});
  g.AddPoint(2, QStringLiteral("G2"), -33.75, -70.5, 5, QStringLiteral("x"), false, {});
  for (const char* file : {"g.csv", "g.dat"}) {
    SCOPED_TRACE(file);
    const QString p = dir.filePath(QString::fromLatin1(file));
    ASSERT_TRUE(g.SaveToCooFile(p, {}, ctGeo, puMeter, u';', false, false, true, false, 1));
    const QString text = ReadText(p);
    EXPECT_TRUE(text.contains(QStringLiteral("45\u00B030'"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("45.5"))) << text.toStdString();
    TPntList r;
    bool oom = false;
    ASSERT_TRUE(r.LoadFromCooFile(p, ctGeo, puMeter, u';', true, false, oom));
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.CountInfoLines(), 0);
    for (int i = 0; i < 2; ++i) {
      const PtCoorec a = g.GetPoint(i), b = r.GetPoint(i);
      EXPECT_EQ(b.DP, a.DP);
      EXPECT_NEAR(b.X, a.X, 1e-9);
      EXPECT_NEAR(b.Y, a.Y, 1e-9);
      EXPECT_NEAR(b.Z, a.Z, 1e-6);
      EXPECT_EQ(b.Cod, a.Cod);
    }
  }
}
