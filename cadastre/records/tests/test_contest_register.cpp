// The register of rectification requests: allocation on empty, header-only
// and filled registers in UTF-16, UTF-8 and 1250 (read back by python3's csv
// with the register's codec), the request line written and replaced, the
// refusals in their order, formula-looking texts, two processes allocating at
// once, and a failed or killed write leaving the register as it was.
#include <QFile>
#include <cctype>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "ContestRegister.h"
#include "FctStr.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "UtilStream.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

TRegEvidCols DefaultCols() { return TOptContest().RegEvidCols; }

// The thirteen texts of the column kinds of one request.
QStringList Request(const QString& nr, const QString& name = QStringLiteral("Popescu")) {
  return {nr,
          QStringLiteral("03.02.2026"),
          QStringLiteral("10:00"),
          QString(),
          QString(),
          QStringLiteral("Rectificare\r\nsuprafaţă   teren"),
          QStringLiteral("Nesoluţionată"),
          QStringLiteral("12"),
          QStringLiteral("4501"),
          name,
          QStringLiteral("Ion"),
          QStringLiteral("1800101400011"),
          QStringLiteral("Ionescu Vasile")};
}

// The rows as python3's csv reads them with the codec.
QList<QStringList> PyRows(const QString& file, const char* codec) {
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,json,sys\n"
                      "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                      "  print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
       file, QString::fromLatin1(codec)});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QList<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(r.out).array()) {
    QStringList l;
    for (const QJsonValue& v : row.toArray()) l << v.toString();
    rows << l;
  }
  return rows;
}

void WriteBytes(const QString& file, const QByteArray& bytes) { ASSERT_TRUE(test::FaultWriteFile(file, bytes)); }

QByteArray Encoded(const QString& text, TEncodingType enc, bool bom) {
  return (bom ? EncodingBom(enc) : QByteArray()) + EncodeText(text, enc);
}

struct TEncCase {
  TEncodingType enc;
  bool bom;
  const char* codec;
};

// Printed by the codec's name, so that the cases' names stay the same from build to build.
void PrintTo(const TEncCase& c, std::ostream* os) { *os << c.codec; }

class ContestRegEnc : public ::testing::TestWithParam<TEncCase> {
 protected:
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("registru.csv"));
};

TEST_P(ContestRegEnc, AllocatesAfterTheHighestNumberAndKeepsTheEncoding) {
  PLOVIT_REQUIRE_TOOL("python3");
  const TEncCase c = GetParam();
  const QString header = JoinCsvFields(u';', [] {
    QStringList caps;
    TOptContest::GetCapTabCell(DefaultCols(), caps);
    return caps;
  }());
  struct TCase {
    QString text;  // the register before
    int64_t next;
  } cases[] = {
      {header + QStringLiteral("\r\n"), 1},
      {header + QStringLiteral("\r\n3;a\r\n12\r\n5;x;y\r\nabc;1\r\n99999999999999999999999;z\r\n"), 13},
  };
  for (const TCase& t : cases) {
    WriteBytes(file, Encoded(t.text, c.enc, c.bom));
    const TContestRegOutcome r = AllocateContestRegNumber(file, DefaultCols(), u';');
    ASSERT_TRUE(r.Ok()) << r.Msg << " " << r.Arg1.toStdString();
    EXPECT_EQ(r.Number, t.next);
    EXPECT_EQ(test::FaultReadFile(file), Encoded(t.text + QString::number(t.next) + QStringLiteral("\r\n"), c.enc, c.bom));
    const QList<QStringList> rows = PyRows(file, c.codec);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().size(), 11) << "the default options show 11 columns";
    EXPECT_EQ(rows.first().first(), QStringLiteral("Număr cerere de rectificare / contestaţie"));
    EXPECT_EQ(rows.last(), QStringList{QString::number(t.next)});
  }
  // A request written over its allocated line: 11 fields, one line.
  ASSERT_TRUE(SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral(" 13 "))).Ok());
  const QList<QStringList> rows = PyRows(file, c.codec);
  ASSERT_EQ(rows.last().size(), 11);
  EXPECT_EQ(rows.last()[0], QStringLiteral("13"));
  EXPECT_EQ(rows.last()[3], QStringLiteral("Rectificare suprafaţă teren"));
  EXPECT_EQ(rows.last()[7], QStringLiteral("Popescu"));
  EXPECT_EQ(rows.size(), 7) << "replaced, not appended";
}

INSTANTIATE_TEST_SUITE_P(Encodings, ContestRegEnc,
                         ::testing::Values(TEncCase{etUnicode, true, "utf-16"}, TEncCase{etUTF8, true, "utf-8-sig"},
                                           TEncCase{etANSI, false, "cp1250"}),
                         [](const ::testing::TestParamInfo<TEncCase>& i) {
                           std::string n;
                           for (const char* p = i.param.codec; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

class ContestReg : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("registru.csv"));
};

TEST_F(ContestReg, AnEmptyRegisterGetsTheHeaderInTheAnsiCodePage) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteBytes(file, {});
  const TContestRegOutcome r = AllocateContestRegNumber(file, DefaultCols(), u';');
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Number, 1);
  const QByteArray bytes = test::FaultReadFile(file);
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("contesta\xFEie")) << "ţ in 1250";
  EXPECT_TRUE(bytes.endsWith("\r\n1\r\n"));
  EXPECT_EQ(PyRows(file, "cp1250").size(), 2);

  WriteBytes(file, {});
  ASSERT_TRUE(SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral("7"))).Ok());
  const QList<QStringList> rows = PyRows(file, "cp1250");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1][0], QStringLiteral("7"));
}

TEST_F(ContestReg, ReplacesTheLowestLineOfItsNumberAndLeavesAnUnchangedOneAlone) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteBytes(file, Encoded(QStringLiteral("Nr\r\n4;old\r\n4;older\r\n5\r\n"), etUTF8, true));
  ASSERT_TRUE(SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral("4"))).Changed);
  const QList<QStringList> rows = PyRows(file, "utf-8-sig");
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[1], (QStringList{QStringLiteral("4"), QStringLiteral("old")}));
  EXPECT_EQ(rows[2].size(), 11);
  EXPECT_EQ(rows[3], QStringList{QStringLiteral("5")});
  // The same request again: nothing changed, the file is not rewritten.
  const QByteArray before = test::FaultReadFile(file);
  const TContestRegOutcome again = SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral("4")));
  EXPECT_TRUE(again.Ok());
  EXPECT_FALSE(again.Changed);
  EXPECT_EQ(test::FaultReadFile(file), before);
  // A new number is appended; a request without a contestant writes empty fields.
  QStringList none = Request(QStringLiteral("6"), QString());
  none[10] = none[11] = QString();
  ASSERT_TRUE(SaveContestRegLine(file, DefaultCols(), u';', none).Changed);
  const QList<QStringList> after = PyRows(file, "utf-8-sig");
  ASSERT_EQ(after.size(), 5);
  EXPECT_EQ(after[4].mid(7, 3), (QStringList{QString(), QString(), QString()}));
}

TEST_F(ContestReg, RefusalsNameTheirMessageAndWriteNothing) {
  EXPECT_EQ(CheckRegisterFile(QString()).Msg, 2361);
  EXPECT_EQ(AllocateContestRegNumber(QStringLiteral("  "), DefaultCols(), u';').Msg, 2361);
  const TContestRegOutcome missing = AllocateContestRegNumber(file, DefaultCols(), u';');
  EXPECT_EQ(missing.Msg, 2362);
  EXPECT_EQ(missing.Arg1, file);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral("  "))).Msg, 2363)
      << "the number is asked for before the file";

  const QByteArray comma = "Numar,Data,Ora\r\n1,2,3\r\n";
  WriteBytes(file, comma);
  const TContestRegOutcome sep = AllocateContestRegNumber(file, DefaultCols(), u';');
  EXPECT_EQ(sep.Msg, 2364);
  EXPECT_EQ(sep.Arg2, QStringLiteral(";"));
  EXPECT_EQ(SaveContestRegLine(file, DefaultCols(), u';', Request(QStringLiteral("1"))).Msg, 2364);
  EXPECT_EQ(test::FaultReadFile(file), comma);
  // A short first line without the separator passes.
  WriteBytes(file, "Nr\r\n8\r\n");
  EXPECT_EQ(AllocateContestRegNumber(file, DefaultCols(), u';').Number, 9);

  // LibreOffice's lock file beside it: in use; the asker may free it.
  const QByteArray held = test::FaultReadFile(file);
  WriteBytes(ContestRegOfficeLock(file), "lock");
  const TContestRegOutcome inUse = AllocateContestRegNumber(file, DefaultCols(), u';');
  EXPECT_EQ(inUse.Msg, 300);
  EXPECT_TRUE(inUse.Arg1.contains(QStringLiteral("another program")));
  EXPECT_EQ(test::FaultReadFile(file), held);
  int asked = 0;
  const TContestRegOutcome freed = AllocateContestRegNumber(file, DefaultCols(), u';', [&](const QString&) {
    ++asked;
    return QFile::remove(ContestRegOfficeLock(file));
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(freed.Number, 10);
}

TEST_F(ContestReg, NumberParsingAndTheHighestNumber) {
  struct {
    const char* line;
    int64_t n;
  } cases[] = {{"12;x", 12}, {" 7 ;x", 7}, {"12", 12}, {"\"3\";x", 0}, {"abc", 0}, {"-4;x", -4},
               {"99999999999999999999;x", 0}, {"", 0}, {";5", 0}};
  for (const auto& c : cases) EXPECT_EQ(ContestRegLineNumber(QString::fromLatin1(c.line), u';'), c.n) << c.line;
  WriteBytes(file, "Nr\r\n9223372036854775807\r\n");
  EXPECT_EQ(AllocateContestRegNumber(file, DefaultCols(), u';').Msg, 300) << "no number past the largest";
}

TEST_F(ContestReg, FormulaLookingTextsOfTextColumnsAreQuotedNumbersStay) {
  QStringList t = Request(QStringLiteral("3"), QStringLiteral("=HYPERLINK(\"x\")"));
  t[10] = QStringLiteral("-5");       // a number in a text column stays
  t[12] = QStringLiteral("@cmd");     // the authorised person
  t[8] = QStringLiteral("-12");       // land identifier: never touched
  t[3] = QStringLiteral("+1 zi");     // solution number as typed, a text column
  TRegEvidCols cols = DefaultCols();
  for (auto& c : cols) c.Utilizat = true;
  const QStringList f = SplitFieldsN(ContestRegRequestLine(t, cols, u';'), u';', 13);
  EXPECT_EQ(f[9], QStringLiteral("'=HYPERLINK(″x″)"));
  EXPECT_EQ(f[10], QStringLiteral("-5"));
  EXPECT_EQ(f[12], QStringLiteral("'@cmd"));
  EXPECT_EQ(f[8], QStringLiteral("-12"));
  EXPECT_EQ(f[3], QStringLiteral("'+1 zi"));
}

TEST_F(ContestReg, TwoProcessesNeverShareANumber) {
  WriteBytes(file, {});
  constexpr int kEach = 40;
  pid_t kids[2];
  std::fflush(nullptr);
  for (pid_t& kid : kids) {
    kid = ::fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
      int bad = 0;
      for (int i = 0; i < kEach; ++i)
        if (!AllocateContestRegNumber(file, DefaultCols(), u';').Ok()) ++bad;
      ::_exit(bad == 0 ? 0 : 1);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ::waitpid(kid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an allocation failed";
  }
  TEncodingType enc = etANSI;
  QStringList lines = DecodeFileBytes(test::FaultReadFile(file), enc).split(QStringLiteral("\r\n"));
  lines.removeFirst();
  lines.removeAll(QString());
  QSet<QString> seen(lines.begin(), lines.end());
  EXPECT_EQ(lines.size(), 2 * kEach);
  EXPECT_EQ(seen.size(), 2 * kEach) << "a number was handed out twice";
  for (int n = 1; n <= 2 * kEach; ++n) EXPECT_TRUE(seen.contains(QString::number(n))) << n;
}

TEST(ContestRegFaults, AFailedOrKilledWriteLeavesTheRegisterAsItWas) {
  const QByteArray seed = Encoded(QStringLiteral("Număr;Dată\r\n1;02.01.2026\r\n2\r\n"), etUnicode, true);
  test::TWriterUnderTest w;
  w.fileName = QStringLiteral("registru.csv");
  w.original = seed;
  w.save = [seed](const QString& path, QString* why) {
    if (test::FaultReadFile(path) != seed) test::FaultWriteFile(path, seed);
    const TContestRegOutcome r = SaveContestRegLine(path, DefaultCols(), u';', Request(QStringLiteral("2")));
    if (!r.Ok()) *why = r.Arg1;
    return r.Ok();
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
  test::ExpectKillLeavesOldOrNew(w, 20);
}

}  // namespace
