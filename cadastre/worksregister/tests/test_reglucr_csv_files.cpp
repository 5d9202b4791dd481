// A CSV register as other programs leave it: encodings with and without a
// mark, line breaks inside quoted fields, LF lines, foreign headers, stray
// bytes. Every file is either refused and left byte for byte, or numbered and
// read back by python3's csv (in the file's own encoding, iconv making the
// Windows-1250 bytes) with every earlier row exactly as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "LangLine.h"
#include "SaveFaults.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

TRegLucrCols Cols() { return TOptRegLucr().RegLucrCols; }

QString Header() {
  QStringList c;
  for (const TItemColRegLucr& col : Cols()) c << col.ColName;
  return c.join(u';');
}

// A row of 27 fields: the number, the date, the beneficiary, the address.
QString Row(const QString& nr, const QString& benef, const QString& adr = QString()) {
  QStringList f(27, QString());
  f[0] = nr;
  f[1] = QStringLiteral("01.02.2026");
  f[2] = benef;
  f[5] = adr;
  return f.join(u';');
}

QByteArray Py(const QString& script, const QStringList& args, const QByteArray& input = {}) {
  const test::ProcResult r = test::Run(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + args, input);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return r.out;
}

// Every record of the file as python's csv reads it in the encoding.
QList<QStringList> PyRecords(const QString& file, const char* encoding) {
  const QByteArray out = Py(QStringLiteral(R"(
import sys, csv, json
with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:
    print(json.dumps([r for r in csv.reader(f, delimiter=';') if r]))
)"),
                            {file, QLatin1String(encoding)});
  QList<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(out).array()) {
    QStringList fields;
    for (const QJsonValue& v : row.toArray()) fields << v.toString();
    rows << fields;
  }
  return rows;
}

QByteArray Iconv(const QString& text, const char* to) {
  const test::ProcResult r =
      test::Run(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                          QLatin1String(to)},
                text.toUtf8());
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return r.out;
}

QByteArray Utf16(const QString& text, bool bigEndian) {
  QByteArray b = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (QChar c : text) {
    const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
    b += bigEndian ? hi : lo;
    b += bigEndian ? lo : hi;
  }
  return b;
}

}  // namespace

TEST(RegLucrCsvFiles, EveryFileIsKeptByteForByteOrReadExactly) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("iconv");
  const QString h = Header();
  const QString body = h + QStringLiteral("\r\n") + Row(QStringLiteral("3"), QStringLiteral("Pătraşcu Ştefan")) +
                       QStringLiteral("\r\n") + Row(QStringLiteral("4"), QStringLiteral("Ţurcanu Ană")) +
                       QStringLiteral("\r\n");
  const QString quoted = h + QStringLiteral("\r\n") +
                         Row(QStringLiteral("4"), QStringLiteral("Pop"), QStringLiteral("\"Str. Lungă\nnr. 5\"")) +
                         QStringLiteral("\r\n");
  QString commaHeader = body;
  commaHeader.replace(QStringLiteral("Dată soluţionare"), QStringLiteral("Dată soluționare"));
  QByteArray strayUtf8 = body.toUtf8();
  strayUtf8.insert(strayUtf8.indexOf("Ţurcanu"), '\xFF');
  QByteArray loneSurrogate = Utf16(body, false);
  {
    // The "Ţ" of "Ţurcanu" becomes the first half of a pair without its second.
    const qsizetype at = loneSurrogate.indexOf(QByteArray("u\0r\0c\0a\0n\0u\0", 12)) - 2;
    ASSERT_GT(at, 2);
    loneSurrogate[at] = '\x00';
    loneSurrogate[at + 1] = '\xD8';
  }
  // A letter beyond the basic plane is a surrogate pair in UTF-16: kept.
  QString wideBody = body;
  wideBody.replace(QStringLiteral("Ştefan"), QStringLiteral("Şte\U0001D538fan"));
  QByteArray lastLoneSurrogate = Utf16(body, false);
  lastLoneSurrogate += QByteArray("\x00\xD8", 2);
  QByteArray cp1250Undefined = Iconv(body, "CP1250");
  cp1250Undefined.insert(cp1250Undefined.indexOf("4;"), '\x81');
  QStringList foreign;
  for (int i = 0; i < 27; ++i) foreign << QStringLiteral("c%1").arg(i);
  const QString foreignText = foreign.join(u';') + QStringLiteral("\r\n") + Row(QStringLiteral("4"), QStringLiteral("x")) +
                              QStringLiteral("\r\n");

  const struct {
    const char* what;
    QByteArray bytes;
    const char* encoding;  // python's name; null: the file is refused
    const char* next;      // the number allocated, or the reason of the refusal
  } cases[] = {
      {"UTF-8 without a mark", body.toUtf8(), "utf-8", "5"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + body.toUtf8(), "utf-8-sig", "5"},
      {"Windows-1250", Iconv(body, "CP1250"), "cp1250", "5"},
      {"UTF-16 LE", Utf16(body, false), "utf-16", "5"},
      {"UTF-16 BE", Utf16(body, true), "utf-16", "5"},
      {"LF lines", QString(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(), "utf-8", "5"},
      {"a quoted line break", quoted.toUtf8(), "utf-8", "5"},
      {"the comma-below spelling of the captions", commaHeader.toUtf8(), "utf-8", "5"},
      {"UTF-8 with a stray byte", strayUtf8, nullptr, "line 3"},
      {"UTF-8 with its mark and a stray byte", "\xEF\xBB\xBF" + strayUtf8, nullptr, "line 3"},
      {"UTF-16 LE with a letter beyond the basic plane", Utf16(wideBody, false), "utf-16", "5"},
      {"UTF-16 with a lone surrogate", loneSurrogate, nullptr, "line 3"},
      {"UTF-16 with a lone surrogate as its last letter", lastLoneSurrogate, nullptr, "line 4"},
      {"Windows-1250 with an undefined byte", cp1250Undefined, nullptr, "line 3"},
      {"a quoted field that never ends", (body + QStringLiteral("\"5;x\r\n")).toUtf8(), nullptr, "line 4"},
      {"a foreign header", foreignText.toUtf8(), nullptr, "c0"},
      {"UTF-16 with an odd last byte", Utf16(body, false) + "x", nullptr, "line 4"},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FaultWriteFile(file, c.bytes);
    const QList<QStringList> before = c.encoding ? PyRecords(file, c.encoding) : QList<QStringList>();
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, Cols(), kTable, u';', 1);
    if (!c.encoding) {
      EXPECT_FALSE(a.Allocated);
      EXPECT_TRUE(a.Failed);
      const TRegLucrSave s =
          SaveLucrInRegLucr(file, QStringLiteral("4"), QStringList(27, QStringLiteral("x")), Cols(), kTable, u';');
      EXPECT_TRUE(s.Failed);
      EXPECT_EQ(test::FaultReadFile(file), c.bytes) << "a refused file is left byte for byte";
      ASSERT_EQ(sink.shown.size(), 2);
      for (const vocabtest::TShown& m : sink.shown) {
        EXPECT_TRUE(m.text.contains(QLatin1String(c.next))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(file)) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains(QStringLiteral("„„"))) << "no reason inside another frame";
      }
      continue;
    }
    ASSERT_TRUE(a.Allocated) << (sink.shown.isEmpty() ? std::string() : sink.shown[0].text.toStdString());
    EXPECT_EQ(a.NrLucr, QLatin1String(c.next));
    EXPECT_TRUE(sink.shown.isEmpty());
    const QByteArray after = test::FaultReadFile(file);
    EXPECT_TRUE(after.startsWith(c.bytes)) << "the file's bytes stay and the new row follows them";
    QList<QStringList> want = before;
    QStringList newRow(27, QString());
    newRow[0] = QLatin1String(c.next);
    want << newRow;
    EXPECT_EQ(PyRecords(file, c.encoding), want);
    // The work's row is found again, whatever the earlier rows held.
    const TRegLucrSave s = SaveLucrInRegLucr(file, a.NrLucr, QStringList(27, QStringLiteral("Vişan")), Cols(), kTable, u';');
    EXPECT_EQ(s.Result, 1);
    const QList<QStringList> saved = PyRecords(file, c.encoding);
    ASSERT_EQ(saved.size(), want.size());
    EXPECT_EQ(saved.mid(0, want.size() - 1), want.mid(0, want.size() - 1));
    EXPECT_EQ(saved.last().value(2), QStringLiteral("Vişan"));
  }
}

// Only the rows written change in the file's bytes: a row saved in the middle
// keeps its own line break, the rows around it (a quoted line break among
// them) stay byte for byte, a last line found without a break and a new row
// end with the file's break, blank lines at the end go; in UTF-8 as in
// UTF-16.
TEST(RegLucrCsvFiles, OnlyTheRowsWrittenChangeInTheFilesBytes) {
  const QString h = Header(), crlf = QStringLiteral("\r\n"), lf = QStringLiteral("\n");
  const QString kCrLf3 = crlf + crlf + crlf;
  const QString r3 = Row(QStringLiteral("3"), QStringLiteral("Pop"), QStringLiteral("\"Str. Lungă\r\nnr. 5\""));
  const QString r4 = Row(QStringLiteral("4"), QStringLiteral("Ion"));
  const QString r5 = Row(QStringLiteral("5"), QStringLiteral("Dan"));
  const QString saved4 = QStringLiteral("4") + QStringLiteral(";Vişan").repeated(26);
  const QString new6 = QStringLiteral("6") + QString(26, u';');
  const QString new5 = QStringLiteral("5") + QString(26, u';');
  const struct {
    const char* what;
    QString before;
    bool save4;  // else a number is handed out
    QString after;
  } cases[] = {
      {"a row saved in the middle", h + crlf + r3 + crlf + r4 + lf + r5 + crlf, true,
       h + crlf + r3 + crlf + saved4 + lf + r5 + crlf},
      {"the last row saved, no break after it", h + lf + r3 + lf + r4, true, h + lf + r3 + lf + saved4 + lf},
      {"a number after a last line without a break", h + lf + r3 + lf + r5, false,
       h + lf + r3 + lf + r5 + lf + new6 + lf},
      {"a number after blank lines at the end", h + crlf + r3 + crlf + r4 + kCrLf3, false,
       h + crlf + r3 + crlf + r4 + crlf + new5 + crlf},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  // In UTF-8 and in UTF-16 LE with its mark (the register's own encoding,
  // read and written as the letters stand).
  for (const bool wide : {false, true}) {
    const auto bytes = [wide](const QString& text) { return wide ? Utf16(text, false) : text.toUtf8(); };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (wide ? ", UTF-16 LE" : ", UTF-8"));
      test::FaultWriteFile(file, bytes(c.before));
      vocabtest::TRecordingSink sink;
      if (c.save4) {
        const TRegLucrSave s =
            SaveLucrInRegLucr(file, QStringLiteral("4"), QStringList(27, QStringLiteral("Vişan")), Cols(), kTable, u';');
        EXPECT_EQ(s.Result, 2);
      } else {
        EXPECT_TRUE(AllocNrLucrInRegLucr(file, Cols(), kTable, u';', 1).Allocated);
      }
      EXPECT_TRUE(sink.shown.isEmpty());
      EXPECT_EQ(test::FaultReadFile(file), bytes(c.after));
    }
  }
}

// Fields of every length from none to 19 letters, so that the separators,
// quotes and line breaks fall at every place of the scan's blocks of
// letters, quoted ones among them with separators, doubled quotes and line
// breaks inside. Every record stays where python3's csv finds it, the number
// counts on the last one, and every plain row is read field for field as
// python3 reads it: saved with its own values, it is unchanged.
TEST(RegLucrCsvFiles, FieldsOfEveryLengthAreReadAsCsvReadsThem) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString letters = QStringLiteral("abcdefghijklmnopqrsţ");
  QString text = Header() + QStringLiteral("\r\n");
  const int kRows = 40;
  for (int r = 1; r <= kRows; ++r) {
    QStringList f;
    f << QString::number(r);
    for (int i = 1; i < 27; ++i) {
      const QString plain = letters.left((r * 7 + i * 3) % 20);
      if (r % 4 == 0 && i % 5 == 1)
        f << QStringLiteral("\"%1;\"\"%2\r\n%1\"").arg(plain.left(i % 9), plain.mid(i % 9));
      else
        f << plain;
    }
    text += f.join(u';') + QStringLiteral("\r\n");
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  const QByteArray made = Utf16(text, false);
  test::FaultWriteFile(file, made);
  const QList<QStringList> before = PyRecords(file, "utf-16");
  ASSERT_EQ(before.size(), kRows + 1);
  vocabtest::TRecordingSink sink;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, Cols(), kTable, u';', 1);
  ASSERT_TRUE(a.Allocated);
  EXPECT_EQ(a.NrLucr, QString::number(kRows + 1));
  EXPECT_TRUE(test::FaultReadFile(file).startsWith(made));
  QList<QStringList> want = before;
  QStringList newRow(27, QString());
  newRow[0] = a.NrLucr;
  want << newRow;
  EXPECT_EQ(PyRecords(file, "utf-16"), want);
  const QByteArray numbered = test::FaultReadFile(file);
  for (int r = 1; r <= kRows; ++r) {
    if (r % 4 == 0) continue;  // the rows with quoted fields
    SCOPED_TRACE(r);
    const TRegLucrSave s = SaveLucrInRegLucr(file, QString::number(r), before[r], Cols(), kTable, u';');
    EXPECT_EQ(s.Result, 3);
  }
  EXPECT_EQ(test::FaultReadFile(file), numbered);
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A formless run tells the refusal in the interface's language (the language
// file's line, here the Romanian one), as the whole message and not inside
// the frame of an execution error.
TEST(RegLucrCsvFiles, TheRefusalIsToldInTheInterfaceLanguage) {
  QFile tsv(test::TestDataDir() + QStringLiteral("/../../../lang/lines.tsv"));
  ASSERT_TRUE(tsv.open(QIODevice::ReadOnly));
  QHash<int, QString> romanian;
  for (const QByteArray& raw : tsv.readAll().split('\n')) {
    const QStringList f = QString::fromUtf8(raw).split(u'\t');
    if (f.size() == 4) romanian.insert(f[0].toInt(), f[3].section(u';', 0, 0));
  }
  SetLangLineSource([&](int line) { return romanian.value(line); });
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  QStringList foreign;
  for (int i = 0; i < 27; ++i) foreign << QStringLiteral("c%1").arg(i);
  test::FaultWriteFile(file, (foreign.join(u';') + QStringLiteral("\r\n")).toUtf8());
  vocabtest::TRecordingSink sink;
  EXPECT_FALSE(AllocNrLucrInRegLucr(file, Cols(), kTable, u';', 1).Allocated);
  SetLangLineSource({});
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].text, QStringLiteral("„%1” nu este un registru de lucrări: primul său rând are „c0” în coloana 1 "
                                               "unde registrul are „Număr lucrare”, iar fişierul a rămas cum era")
                                    .arg(file));
}

// A register kept in Windows-1250 is never rewritten in another encoding: a
// value the code page cannot hold is refused with the character named.
TEST(RegLucrCsvFiles, AValueTheFilesEncodingCannotHoldIsRefused) {
  PLOVIT_REQUIRE_TOOL("iconv");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  const QByteArray bytes = Iconv(Header() + QStringLiteral("\r\n") + Row(QStringLiteral("4"), QString()) +
                                     QStringLiteral("\r\n"),
                                 "CP1250");
  test::FaultWriteFile(file, bytes);
  vocabtest::TRecordingSink sink;
  QStringList values(27, QString());
  values[2] = QStringLiteral("Παπαδόπουλος");
  const TRegLucrSave s = SaveLucrInRegLucr(file, QStringLiteral("4"), values, Cols(), kTable, u';');
  EXPECT_TRUE(s.Failed);
  EXPECT_EQ(test::FaultReadFile(file), bytes);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("Windows-1250"))) << sink.shown[0].text.toStdString();
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("Π"))) << sink.shown[0].text.toStdString();
}

TEST(RegLucrNumbers, TheNumberCountsAndTheYearStays) {
  const struct {
    const char* nr;
    const char* next;
  } cases[] = {{"7/2024", "8/2024"},     {"7-2024", "8-2024"},     {"12/2024/A", "13/2024/A"},
               {"5/2100", "6/2100"},     {"2024/099", "2024/100"}, {"0999", "1000"},
               {"099 / 2025", "100 / 2025"}, {"L7-b", "L8-b"},     {"1999", "2000"},
               // A work number that reads as a year stands before its year.
               {"1999/2024", "2000/2024"}, {"2000/2024", "2001/2024"}};
  for (const auto& c : cases) EXPECT_EQ(NextRegLucrNumber(QLatin1String(c.nr)), QLatin1String(c.next)) << c.nr;
  // No part can be told to be the number: nothing is guessed.
  for (const char* none : {"ABC", "A-B/"}) {
    qsizetype at = 0, len = 0;
    EXPECT_FALSE(FindRegLucrNumberPart(QLatin1String(none), at, len)) << none;
  }
}

// A last number in which no number can be found allocates nothing and says
// so; the register stays as it was.
TEST(RegLucrNumbers, ANumberWithoutDigitsIsSaidNotGuessed) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  const QByteArray bytes = (Header() + QStringLiteral("\r\n") + Row(QStringLiteral("A-B/"), QStringLiteral("x")) +
                            QStringLiteral("\r\n"))
                               .toUtf8();
  test::FaultWriteFile(file, bytes);
  vocabtest::TRecordingSink sink;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, Cols(), kTable, u';', 1);
  EXPECT_FALSE(a.Allocated);
  EXPECT_TRUE(a.TableFound);
  EXPECT_EQ(test::FaultReadFile(file), bytes);
  ReportRegLucrAlloc(a, file, kTable);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("Nu poate fi alocat"))) << sink.shown[0].text.toStdString();
}
