// The dBASE table and shapefile writers: byte layouts, sizes and the rules for
// field widths, numbers, names, encodings and empty sets.
#include "DbfFileWriter.h"
#include "ShpFileWriter.h"
#include "ConvVal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace plovit;

namespace {

QByteArray ReadAll(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Be32At(const QByteArray& b, int pos) {
  const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + pos);
  return int((uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3]);
}

int Le16At(const QByteArray& b, int pos) {
  const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + pos);
  return u[0] | (u[1] << 8);
}

int Le32At(const QByteArray& b, int pos) { return Le16At(b, pos) | (Le16At(b, pos + 2) << 16); }

// Field c of record r of a built table (widths read from the descriptors).
QByteArray Field(const QByteArray& t, int r, int c) {
  const int nCol = (Le16At(t, 8) - 33) / 32;
  int off = Le16At(t, 8) + r * Le16At(t, 10) + 1;
  for (int k = 0; k < nCol; ++k) {
    const int w = uint8_t(t[32 + 32 * k + 16]);
    if (k == c) return t.mid(off, w);
    off += w;
  }
  return {};
}

}  // namespace

TEST(DbfWriter, LayoutOfTextAndIntegerTable) {
  TDbfFileWriter w({dctString, dctInteger}, {QStringLiteral("nume"), QStringLiteral("nr")}, {10, 10},
                   kCodePageAnsi);
  w.WriteHeader(3);
  for (int i = 0; i < 4; ++i) w.WriteRow({QStringLiteral("parcela"), QString::number(i)});  // 4th dropped
  w.WriteRow({QStringLiteral("short")});  // too few cells
  const QByteArray t = w.Build();
  EXPECT_EQ(t.size(), 161);
  EXPECT_EQ(t[0], 3);
  EXPECT_EQ(Le32At(t, 4), 3);
  EXPECT_EQ(Le16At(t, 8), 97);
  EXPECT_EQ(Le16At(t, 10), 21);
  EXPECT_EQ(t.mid(32, 11), QByteArray("NUME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(t[43], 'C');
  EXPECT_EQ(t[64 + 11], 'N');
  EXPECT_EQ(t[96], 0x0D);
  EXPECT_EQ(t[97], ' ');
  EXPECT_EQ(Field(t, 0, 0), QByteArray("parcela   "));
  EXPECT_EQ(Field(t, 2, 1), QByteArray("         2"));
  EXPECT_EQ(t.back(), 0x1A);
}

TEST(DbfWriter, WidthsDefaultsAndUtf8Doubling) {
  const TDbfColumnTypes types{dctString, dctString, dctInteger, dctLongInt, dctFloat};
  const QStringList names{"a", "b", "c", "d", "e"};
  TDbfFileWriter ansi(types, names, {0, 100, 0, 0, 0}, kCodePageAnsi);
  EXPECT_EQ(ansi.ColumnSizes(), (TIntegerArray{255, 100, 10, 20, 18}));
  TDbfFileWriter utf(types, names, {0, 100, 0, 0, 0}, kDbfEncodingUtf8);
  EXPECT_EQ(utf.ColumnSizes(), (TIntegerArray{255, 200, 10, 20, 18}));
  TDbfFileWriter defaults(types, names, {}, kCodePageAnsi);
  EXPECT_EQ(defaults.ColumnSizes(), (TIntegerArray{255, 255, 10, 20, 18}));
}

// Every cell is written as it comes (the spacing of the field alone
// added): no rounding, no re-formatting; a field grows to hold its longest
// number; a cell its column cannot hold is named, row and column.
TEST(DbfWriter, CellsAreWrittenAsTheyComeAndNumbersAreNeverCut) {
  TDbfFileWriter w({dctInteger, dctFloat, dctFloat}, {"i", "f", "g"}, {4, 8, 8}, kCodePageAnsi);
  w.SetFloatPrecision(3);
  w.WriteHeader(4);
  w.WriteRow({"12", "12.5", "-0.0001"});
  w.WriteRow({"1234567", "123456789.25", ""});
  w.WriteRow({"12.5", "abc", "7"});
  w.WriteRow({"-3", "12,5", "+.5"});
  const QByteArray t = w.Build();
  // The integer field grew to 7 to hold 1234567; the float one to 12.
  EXPECT_EQ(uint8_t(t[32 + 16]), 7);
  EXPECT_EQ(uint8_t(t[64 + 16]), 12);
  EXPECT_EQ(uint8_t(t[64 + 17]), 3);
  EXPECT_EQ(Field(t, 0, 0), QByteArray("     12"));
  EXPECT_EQ(Field(t, 1, 0), QByteArray("1234567"));
  EXPECT_EQ(Field(t, 0, 1), QByteArray("        12.5"));
  EXPECT_EQ(Field(t, 1, 1), QByteArray("123456789.25"));
  EXPECT_EQ(Field(t, 0, 2), QByteArray(" -0.0001"));
  EXPECT_EQ(Field(t, 1, 2), QByteArray("        "));  // empty cell: null
  EXPECT_EQ(Field(t, 2, 0), QByteArray("   12.5"));
  EXPECT_EQ(Field(t, 2, 1), QByteArray("         abc"));
  EXPECT_EQ(Field(t, 3, 2), QByteArray("     +.5"));
  const QStringList want = {"row 3, column i: \"12.5\" is not a whole number",
                            "row 3, column f: \"abc\" is not a number written with a full stop",
                            "row 4, column f: \"12,5\" is not a number written with a full stop"};
  EXPECT_EQ(w.Problems(), want);
}

TEST(DbfWriter, TextWidthsInBytesOfTheEncoding) {
  // "ș" is two bytes and "„" three in UTF-8: the field grows to the bytes.
  const QString text = QStringLiteral("„Ștefănescu”");
  TDbfFileWriter utf({dctString}, {"n"}, {5}, kDbfEncodingUtf8);
  utf.WriteHeader(1);
  utf.WriteRow({text});
  const QByteArray t = utf.Build();
  EXPECT_EQ(uint8_t(t[32 + 16]), text.toUtf8().size());
  EXPECT_EQ(QString::fromUtf8(Field(t, 0, 0)), text);

  // Beyond 255 bytes a UTF-8 text loses whole characters only.
  TDbfFileWriter cut({dctString}, {"n"}, {}, kDbfEncodingUtf8);
  cut.WriteHeader(1);
  cut.WriteRow({QString(254, u'a') + QStringLiteral("ă")});
  const QByteArray f = Field(cut.Build(), 0, 0);
  EXPECT_EQ(f, QByteArray(254, 'a') + ' ');

  // 8-bit tables hold the 7-bit form of the text.
  TDbfFileWriter ansi({dctString}, {"n"}, {20}, kCodePageAnsi);
  ansi.WriteHeader(1);
  ansi.WriteRow({QStringLiteral("Țară")});
  EXPECT_EQ(Field(ansi.Build(), 0, 0).trimmed(), QByteArray("Tara"));
}

TEST(DbfWriter, FieldNamesFoldedCutAndUnique) {
  TDbfFileWriter w({dctString, dctString, dctString, dctString},
                   {QStringLiteral("suprafață"), QStringLiteral("proprietar_1"),
                    QStringLiteral("proprietar_2"), QString()},
                   {}, kCodePageAnsi);
  const QList<QByteArray> n = w.FieldNames();
  EXPECT_EQ(n[0], QByteArray("SUPRAFATA"));
  EXPECT_EQ(n[1], QByteArray("PROPRIETAR"));
  EXPECT_EQ(n[2], QByteArray("PROPRIET_1"));
  EXPECT_EQ(n[3], QByteArray("FIELD"));
  w.WriteHeader(1);
  w.WriteRow({"a", "b", "c", "d"});
  const QByteArray t = w.Build();
  EXPECT_EQ(t.mid(32, 11), QByteArray("SUPRAFATA\0\0", 11));
}

TEST(DbfWriter, EmptyTables) {
  // A header for no records writes nothing: the table is the single end byte, and
  // no row is taken after it.
  TDbfFileWriter w({dctString}, {"n"}, {}, kCodePageAnsi);
  w.WriteHeader(0);
  w.WriteRow({"x"});
  EXPECT_EQ(w.Build(), QByteArray(1, 0x1A));
  // Without columns there is nothing but the end byte.
  TDbfFileWriter none({}, {}, {}, kCodePageAnsi);
  none.WriteHeader(3);
  EXPECT_EQ(none.Build(), QByteArray(1, 0x1A));
}

TEST(ShpWriter, PointLayerSizesAndRecordNumbers) {
  QTemporaryDir dir;
  TShapeFileWriterPoints w(dir.filePath("pct"), kPrjStereo70, {}, {});
  w.AddPoint(500000, 400000, 0);
  w.AddPoint(500010, 400020, 0);  // repeated number kept
  w.WriteAllToFiles();
  const QByteArray shp = ReadAll(w.FileNameShp()), shx = ReadAll(w.FileNameShx());
  ASSERT_EQ(shp.size(), 156);
  EXPECT_EQ(Be32At(shp, 0), 9994);
  EXPECT_EQ(Be32At(shp, 24), 78);
  EXPECT_EQ(Le32At(shp, 28), 1000);
  EXPECT_EQ(Le32At(shp, 32), 1);
  EXPECT_EQ(Be32At(shp, 100), 0);
  EXPECT_EQ(Be32At(shp, 128), 0);
  double xmax = 0;
  std::memcpy(&xmax, shp.constData() + 52, 8);
  EXPECT_EQ(xmax, 500010.0);
  ASSERT_EQ(shx.size(), 116);
  EXPECT_EQ(Be32At(shx, 100), 50);
  EXPECT_EQ(Be32At(shx, 108), 64);
  EXPECT_FALSE(QFile::exists(w.FileNameDbf()));  // no columns, no table
  EXPECT_EQ(ReadAll(w.FileNamePrj()), QByteArray(kPrjStereo70) + "\r\n");
}

TEST(ShpWriter, PolygonLayerSizesAndClosing) {
  QTemporaryDir dir;
  TShapeFileWriterPolygon w(dir.filePath("parcele.shp"), QString(), {}, {});
  w.AddPolygon(4);
  const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) w.SetPoint(i, xy[i][0], xy[i][1]);
  w.ClosePolygon();
  EXPECT_EQ(w.CountPoint(), 5);
  w.ClosePolygon();  // already closed: unchanged
  EXPECT_EQ(w.CountPoint(), 5);
  w.WriteAllToFiles();
  const QByteArray shp = ReadAll(w.FileNameShp()), shx = ReadAll(w.FileNameShx());
  ASSERT_EQ(shp.size(), 236);
  EXPECT_EQ(Be32At(shp, 24), 118);
  EXPECT_EQ(Be32At(shp, 100), 1);
  EXPECT_EQ(Be32At(shp, 104), 64);
  ASSERT_EQ(shx.size(), 108);
  EXPECT_EQ(Be32At(shx, 100), 50);
  EXPECT_EQ(Be32At(shx, 104), 64);
  EXPECT_FALSE(QFile::exists(w.FileNamePrj()));  // no projection text
  EXPECT_EQ(w.GetFiles(2), dir.filePath("parcele.dbf"));
  EXPECT_EQ(w.GetFiles(5), QString());
}

TEST(ShpWriter, CodePageFileStatesTheTableEncoding) {
  struct Case {
    const char* utf;
    const char* cpg;
    bool utf8;
  } cases[] = {{"UTF-8", "UTF-8", true}, {"utf-8", "UTF-8", true}, {"UTF8", "UTF-8", true},
               {"1252", "1252", false}, {"", "1250", false}, {"latin-9", "1250", false}};
  for (const Case& c : cases) {
    TShapeFileWriterPoints w(QString(), QString(), {dctString}, {"n"});
    w.SetUTF(QString::fromLatin1(c.utf));
    EXPECT_EQ(w.CpgText(), QString::fromLatin1(c.cpg)) << c.utf;
    EXPECT_EQ(w.TableIsUtf8(), c.utf8) << c.utf;
  }
}

TEST(ShpWriter, EmptyLayerWritesAValidEmptySet) {
  QTemporaryDir dir;
  TShapeFileWriterPolygon w(dir.filePath("gol"), kPrjStereo70, {dctString}, {"nume"});
  EXPECT_NO_THROW(w.WriteAllToFiles());
  EXPECT_EQ(ReadAll(w.FileNameShp()).size(), 100);
  EXPECT_EQ(ReadAll(w.FileNameShx()).size(), 100);
  EXPECT_EQ(ReadAll(w.FileNameDbf()).size(), 66);
  EXPECT_THROW(w.CalcBoundingBox(), std::runtime_error);
}

TEST(ShpWriter, AttributeRowsOutOfRangeAreIgnored) {
  TShapeFileWriterPoints w(QString(), QString(), {dctString}, {"n"});
  w.AddPoint(1, 2, 1);
  w.AddRowToDBGrid(1, {"x"});
  w.AddRowToDBGrid(-1, {"x"});
  w.AddRowToDBGrid(0, {});
  EXPECT_EQ(w.DbfGrid()[0], QStringList{QString()});
  w.AddRowToDBGrid(0, {"ok"});
  EXPECT_EQ(w.DbfGrid()[0], QStringList{"ok"});
  w.Clear();
  EXPECT_EQ(w.CountPoint(), 0);
  EXPECT_TRUE(w.DbfGrid()[0].isEmpty());
}

TEST(ShpWriter, OnlyALayerFileExtensionLeavesTheBaseName) {
  const struct {
    const char* base;
    const char* shp;
  } cases[] = {
      {"/d/Sector 5.1", "/d/Sector 5.1.shp"},
      {"/d/Sector 5.1.shp", "/d/Sector 5.1.shp"},
      {"/d/imobile.SHP", "/d/imobile.shp"},
      {"/d/imobile.dbf", "/d/imobile.shp"},
      {"/d/a.b/lim.prj", "/d/a.b/lim.shp"},
      {"/d/v2.0.txt", "/d/v2.0.txt.shp"},
      {"/d/.shp", "/d/.shp.shp"},
  };
  for (const auto& c : cases) {
    TShapeFileWriterPoints w(QString::fromUtf8(c.base), QString(), {dctString}, {"n"});
    EXPECT_EQ(w.FileNameShp(), QString::fromUtf8(c.shp)) << c.base;
  }
  TShapeFileWriterPoints w(QStringLiteral("/d/Sector 5.1"), QString(), {dctString}, {"n"});
  EXPECT_EQ(w.FileNameCpg(), QStringLiteral("/d/Sector 5.1.cpg"));
}
