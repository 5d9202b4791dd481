// The detachments table: remainders for the rounding cases and their colour,
// the questions before OK, the number form of the table file, its bytes
// against what python3 builds (mark, separator, CR LF), reading it back.
#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "TabDet.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::survey;
namespace test = plovit::test;

namespace {

TDetRow Row(const char* parcel, const char* owner, const char* area, const char* opening = "") {
  return {QString::fromUtf8(parcel), QString::fromUtf8(owner), QString::fromUtf8(area), QString::fromUtf8(opening)};
}

TEST(TabDet, RemaindersRoundedAndColoured) {
  struct Case {
    const char *a1, *a2;
    int dec;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {"600", "400.01", 2, "-0.01", false},  // one unit of the last decimal is tolerated
      {"600", "400.02", 2, "-0.02", true},
      {"600", "400", 2, "0.00", false},
      {"600", "399.875", 2, "0.13", false},  // exact halves go away from zero
      {"600", "400.125", 2, "-0.13", true},
      {"600", "400.6", 0, "-1", false},
      {"600", "401.6", 0, "-2", true},
      {"600", "abc", 2, "400.00", false},    // no number counts 0
      {"600", "-5", 2, "400.00", false},     // out of range counts 0
  };
  for (const Case& c : cases) {
    TTabDetOptions o;
    o.MaxArea = 1000;
    o.AreaDec = c.dec;
    const QList<TDetRow> rows = {Row("1", "A", c.a1), Row("2", "B", c.a2)};
    const TDetRemainder r = AreaRemainder(rows, o);
    EXPECT_EQ(r.Text.toStdString(), c.text) << c.a2;
    EXPECT_EQ(r.Red, c.red) << c.a2;
    EXPECT_EQ(NeedsAreaQuestion(rows, o), c.red) << c.a2;
  }
}

TEST(TabDet, OpeningRemainderNotRoundedAndAskedOnlyWhenShown) {
  TTabDetOptions o;
  o.MaxOpening = 20;
  o.ShowOpening = true;
  QList<TDetRow> rows = {Row("1", "A", "1", "12"), Row("2", "B", "1", "8.0000001")};
  TDetRemainder r = OpeningRemainder(rows, o);
  EXPECT_NEAR(r.Value, -1e-7, 1e-12);
  EXPECT_TRUE(r.Red);
  EXPECT_EQ(r.Text, "-0.000");
  EXPECT_TRUE(NeedsOpeningQuestion(rows, o));
  o.ShowOpening = false;
  EXPECT_FALSE(NeedsOpeningQuestion(rows, o));
  o.ShowOpening = true;
  rows[1].opening = "8.000000001";
  r = OpeningRemainder(rows, o);
  EXPECT_EQ(r.Value, 0);
  EXPECT_FALSE(r.Red);
  EXPECT_FALSE(NeedsOpeningQuestion(rows, o));
}

TEST(TabDet, FileRealForms) {
  const std::pair<double, const char*> cases[] = {
      {2500, "2500.0"}, {1234.5, "1234.5"}, {0, "0.0"}, {0.1, "0.1"},
      {123456.789, "123456.789"}, {1.0 / 3, "0.333333333333333"}, {12345678.123456789, "12345678.12345679"}};
  for (const auto& [v, s] : cases) EXPECT_EQ(DetFileReal(v).toStdString(), s) << v;
}

// The bytes written are what python3 builds from the same rows.
void ExpectBytesLikePython(const QString& file, const char* pyLines) {
  const QString script = QStringLiteral(
                             "import sys\n"
                             "lines = %1\n"
                             "want = '\\ufeff'.encode('utf-16-le') + ''.join(l + '\\r\\n' for l in lines).encode('utf-16-le')\n"
                             "got = open(sys.argv[1], 'rb').read()\n"
                             "print('ok' if got == want else repr(got) + ' != ' + repr(want))\n")
                             .arg(QString::fromUtf8(pyLines));
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const auto r = test::Run(py, {"-c", script, file}, {}, 60000);
  EXPECT_EQ(r.out.trimmed().toStdString(), "ok") << r.out.toStdString() << r.err.toStdString();
}

TEST(TabDet, FileBytesSeparatorsAndSkippedRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TTabDetOptions o;
  o.CsvSep = u'|';
  const QList<TDetRow> rows = {Row(" 12A ", "Pop; Ion", "2500", "7.25"), Row("13A", "Ana", ""),
                               Row("14", "Zero", "0"), Row("15", "Ştefan", " 1234.5 ")};
  const QString det = dir.filePath("Plovit.det"), csv = dir.filePath("t.CSV"), txt = dir.filePath("t.txt");
  ASSERT_TRUE(SaveDetFile(det, rows, o).Ok());
  ExpectBytesLikePython(det, "['12A\\tPop, Ion\\t2500.0\\t0.0', '15\\t\\u015etefan\\t1234.5\\t0.0']");
  ASSERT_TRUE(SaveDetFile(csv, rows, o).Ok());
  ExpectBytesLikePython(csv, "['12A|Pop, Ion|2500.0|0.0', '15|\\u015etefan|1234.5|0.0']");
  o.ShowOpening = true;
  ASSERT_TRUE(SaveDetFile(txt, rows, o).Ok());
  ExpectBytesLikePython(txt, "['12A\\tPop, Ion\\t2500.0\\t7.25', '15\\t\\u015etefan\\t1234.5\\t0.0']");
  ASSERT_TRUE(SaveDetFile(det, {Row("1", "Nobody", "")}, o).Ok());
  ExpectBytesLikePython(det, "[]");
}

TEST(TabDet, ReadBackFromUtf16AndAnsi) {
  TTabDetOptions o;
  o.ShowOpening = true;
  o.AreaDec = 2;
  o.OpeningDec = 3;
  QString text = QStringLiteral("12A\tPop, Ion\t2500.0\t7.25\r\n\r\nbad\tx\tabc\t1\r\n  15\t\u015etefan\t1234.5\r\nz\t\t0\t0\r\n");
  QByteArray utf16 = QByteArray("\xFF\xFE", 2);
  for (QChar c : text) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  const QList<TDetRow> rows = ReadDetBytes(utf16, o, "x.det");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].parcel, "12A");
  EXPECT_EQ(rows[0].owner, "Pop, Ion");
  EXPECT_EQ(rows[0].area, "2500.00");
  EXPECT_EQ(rows[0].opening, "7.250");
  EXPECT_EQ(rows[1].owner, QStringLiteral("\u015etefan"));
  EXPECT_EQ(rows[1].opening, "0.000");
  // Without a mark: the ANSI code page (0xAA is S cedilla in 1250), the CSV separator.
  o.CsvSep = u'|';
  o.ShowOpening = false;
  const QList<TDetRow> ansi = ReadDetBytes(QByteArray("1|\xAA" "a|10.5|3\r\n"), o, "a.csv");
  ASSERT_EQ(ansi.size(), 1);
  EXPECT_EQ(ansi[0].owner, QStringLiteral("\u015ea"));
  EXPECT_EQ(ansi[0].area, "10.50");
  EXPECT_TRUE(ansi[0].opening.isEmpty());
  EXPECT_TRUE(LoadDetFile("/nonexistent/x.det", o).isEmpty());
}

}  // namespace
