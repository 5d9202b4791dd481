// The works register over its writable kinds (SQLite, CSV): creation,
// numbering, saving a work, two editors numbering at once, and the file left
// as it was when a write fails; the files are read back by python3's sqlite3
// and csv modules.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "../../vocab/tests/RecordingSink.h"
#include "FctStr.h"
#include "HostileTexts.h"
#include "UtilStream.h"
#include "UtilXml.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "RegLucrStores.h"
#include "SafeSave.h"
#include "SaveFaults.h"
#include "ZipArchive.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

TRegLucrCols DefaultCols() { return TOptRegLucr().RegLucrCols; }

// The register's rows as python3 reads them: a JSON list of lists of texts.
QList<QStringList> PyRows(const QString& file, const QString& table) {
  const QString script = QStringLiteral(R"(
import sys, json
path, table = sys.argv[1], sys.argv[2]
if path.lower().endswith('.xlsx'):
    import openpyxl
    ws = openpyxl.load_workbook(path)[table]
    from openpyxl.utils.escape import unescape
    rows = [['' if v is None else unescape(str(v)) for v in r] for r in ws.iter_rows(min_row=2, values_only=True)]
    import datetime
    rows = [[c[8:10] + '.' + c[5:7] + '.' + c[0:4] if len(c) == 19 and c[4] == '-' and c[13] == ':' else c
             for c in r] for r in rows]
elif path.lower().endswith('.csv'):
    import csv
    with open(path, encoding='utf-16', newline='') as f:
        raw = open(path, 'rb').read()
        assert raw[:2] == b'\xff\xfe', 'no UTF-16 LE mark'
        rows = list(csv.reader(f, delimiter=';'))[1:]
else:
    import sqlite3
    con = sqlite3.connect(path)
    q = 'SELECT * FROM "%s" ORDER BY rowid' % table.replace('"', '""')
    rows = [['' if v is None else (str(int(v)) if isinstance(v, float) and v == int(v) else str(v)) for v in r]
            for r in con.execute(q)]
print(json.dumps(rows))
)");
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
  const test::ProcResult r = test::Run(py, {QStringLiteral("-c"), script, file, table});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QList<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(r.out).array()) {
    QStringList fields;
    for (const QJsonValue& v : row.toArray()) fields << v.toString();
    rows << fields;
  }
  return rows;
}

QStringList WorkValues(const QString& nr, const QString& benef) {
  QStringList v;
  for (int i = 0; i < TOptRegLucr::kColCount; ++i) v << QString();
  v[0] = nr;
  v[1] = QStringLiteral("19.12.2026");
  v[2] = benef;
  v[4] = QStringLiteral("Dej");
  v[15] = QStringLiteral("1500");
  v[25] = QStringLiteral("/lucrari/L15.CPxml");
  return v;
}

class RegLucrKinds : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    if (QLatin1String(GetParam()) == QLatin1String("xlsx")) PLOVIT_REQUIRE_PY_MODULE("openpyxl");
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath(QStringLiteral("registru.") + QLatin1String(GetParam()));
  }
  QTemporaryDir dir;
  QString file;
  vocabtest::TRecordingSink sink;
};

TEST(RegLucr, KindsByExtensionAndTheTableLookup) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"WORKS.XLSX", rlkXlsx}, {"a.mdb", rlkMdb}, {"a.AccDb", rlkAccdb}, {"a.xls", rlkXls},
               {"a.Csv", rlkCsv},       {"a.sqlite", rlkSqlite}, {"works.txt", rlkNone}, {"noext", rlkNone}};
  for (const auto& c : cases) EXPECT_EQ(GetRegLucrFileType(QLatin1String(c.name)), c.kind) << c.name;
  QString listed;
  EXPECT_TRUE(FindRegLucrTable({QStringLiteral("Foaie1$"), QStringLiteral("registru_lucrari$")}, kTable, listed));
  EXPECT_EQ(listed, QStringLiteral("registru_lucrari$"));
  EXPECT_FALSE(FindRegLucrTable({QStringLiteral("Registru")}, kTable, listed));
  EXPECT_EQ(QuoteSqlIdent(QStringLiteral("a\"]b")), QStringLiteral("\"a\"\"]b\""));
}

TEST_P(RegLucrKinds, StartRowThenNumbersInEveryForm) {
  // The start row becomes the first work; then the last group of digits
  // counts on, keeping its width ("0099" -> "0100", "2024/098" -> "2024/099"),
  // but a number followed by its year counts the number and keeps the year.
  const struct {
    const char* start;
    const char* second;
    const char* fourth;
  } forms[] = {{"2024/099", "2024/100", "2024/102"}, {"A9", "A10", "A12"},       {"0099", "0100", "0102"},
               {"2024/098", "2024/099", "2024/101"}, {"L7-b", "L8-b", "L10-b"}, {"100", "101", "103"},
               {"7/2024", "8/2024", "10/2024"},     {"099 / 2025", "100 / 2025", "102 / 2025"}};
  for (const auto& f : forms) {
    QFile::remove(file);
    ASSERT_TRUE(CreateRegLucr(file, QLatin1String(f.start), DefaultCols(), kTable, u';')) << f.start;
    TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
    EXPECT_TRUE(a.Allocated);
    EXPECT_EQ(a.NrLucr, QLatin1String(f.start));
    ASSERT_EQ(PyRows(file, kTable).size(), 1) << "the start row is the first work's row";
    a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 3);
    EXPECT_EQ(a.NrLucr, QLatin1String(f.second));
    const QList<QStringList> rows = PyRows(file, kTable);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][0], QLatin1String(f.second));
    EXPECT_EQ(rows[3][0], QLatin1String(f.fourth));
    for (const QStringList& r : rows) EXPECT_EQ(r.size(), 27) << "a row holds every used column";
  }
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_P(RegLucrKinds, ANumberWithoutDigitsIsRefusedWith3031) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("ABC"), DefaultCols(), kTable, u';'));
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("ABC"));
  const QByteArray before = test::FaultReadFile(file);
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
  EXPECT_FALSE(a.Allocated);
  EXPECT_TRUE(a.TableFound);
  EXPECT_FALSE(a.Failed);
  EXPECT_EQ(test::FaultReadFile(file), before);
  ReportRegLucrAlloc(a, file, kTable);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("Nu poate fi alocat"))) << sink.shown[0].text.toStdString();
}

TEST_P(RegLucrKinds, SaveNewChangedUnchangedAndUnknown) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("15"), DefaultCols(), kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 2).Allocated);  // 15 and 16
  const QString two = QStringLiteral("Pop Ion\r\nPop Maria; \"Nelu\"");
  TRegLucrSave s = SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", two), DefaultCols(), kTable, u';');
  EXPECT_EQ(s.Result, 1);
  const QByteArray once = test::FaultReadFile(file);
  s = SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", two), DefaultCols(), kTable, u';');
  EXPECT_EQ(s.Result, 3);
  EXPECT_EQ(test::FaultReadFile(file), once) << "an unchanged work writes nothing";
  s = SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", "Ionescu"), DefaultCols(), kTable, u';');
  EXPECT_EQ(s.Result, 2);
  s = SaveLucrInRegLucr(file, QStringLiteral("99"), WorkValues("99", "X"), DefaultCols(), kTable, u';');
  EXPECT_EQ(s.Result, 0);
  EXPECT_TRUE(s.TableFound);
  const QList<QStringList> rows = PyRows(file, kTable);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][0], QStringLiteral("15"));
  EXPECT_EQ(rows[0][2], QStringLiteral("Ionescu"));
  EXPECT_EQ(rows[0][15], QStringLiteral("1500"));
  if (GetRegLucrFileType(file) == rlkXlsx)
    EXPECT_EQ(rows[0][25], QStringLiteral("=HYPERLINK(\"/lucrari/L15.CPxml\",\"L15.CPxml\")"));
  else
    EXPECT_EQ(rows[0][25], QStringLiteral("/lucrari/L15.CPxml"));
  EXPECT_TRUE(IsRegLucrRowEmpty(rows[1], 0));
  // A two-line text in a CSV register stays on one line; SQLite keeps it.
  SaveLucrInRegLucr(file, QStringLiteral("16"), WorkValues("16", two), DefaultCols(), kTable, u';');
  const QString benef = PyRows(file, kTable)[1][2];
  if (GetRegLucrFileType(file) == rlkCsv) {
    EXPECT_EQ(benef, QStringLiteral("Pop Ion Pop Maria; \u2033Nelu\u2033"));
  } else if (GetRegLucrFileType(file) == rlkXlsx) {
    EXPECT_EQ(benef, QString(two).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else {
    EXPECT_EQ(benef, two);
  }
  EXPECT_TRUE(sink.shown.isEmpty());
}

// What the user typed is stored and read back as typed: a backslash before
// n, t or r stays two characters in a CSV register (its line breaks become
// blanks), and a workbook keeps a NUL, the other controls and a text that
// looks like its own escape.
TEST_P(RegLucrKinds, WhatIsTypedIsStoredAndReadBackAsTyped) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("15"), DefaultCols(), kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).Allocated);
  const bool csv = GetRegLucrFileType(file) == rlkCsv;
  QString typed = QStringLiteral("dosar C:\\nou\\tabel\\r1\r\nPop");
  if (!csv) typed += QChar(0) + QStringLiteral("x") + QChar(0x1F) + QStringLiteral("_x0041_ _x005F_");
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", typed), DefaultCols(), kTable, u';')
                .Result,
            1);
  const QList<QStringList> rows = PyRows(file, kTable);
  ASSERT_EQ(rows.size(), 1);
  if (csv)
    EXPECT_EQ(rows[0][2], QStringLiteral("dosar C:\\nou\\tabel\\r1 Pop"));
  else if (GetRegLucrFileType(file) == rlkXlsx)
    EXPECT_EQ(rows[0][2], QString(typed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  else
    EXPECT_EQ(rows[0][2], typed);
  // Read back by the register itself: the same work again changes nothing.
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", typed), DefaultCols(), kTable, u';')
                .Result,
            3);
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A save of the register killed halfway leaves its hidden new file beside
// it; the next opening of the register, a reading alone, removes it and
// keeps the one of a save still being written.
TEST_P(RegLucrKinds, AKilledSavesLeftoverGoesAtTheNextOpening) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("15"), DefaultCols(), kTable, u';'));
  const QByteArray before = test::FaultReadFile(file);
  const QString name = QFileInfo(file).fileName();
  const QString dead = dir.filePath(QStringLiteral(".%1.plvsave-2147483001-abcDEF").arg(name));
  const QString held = dir.filePath(QStringLiteral(".%1.plvsave-2147483002-abcDEF").arg(name));
  ASSERT_TRUE(test::FaultWriteFile(dead, "half a register"));
  ASSERT_TRUE(test::FaultWriteFile(held, "being written"));
  const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  QString nr, err;
  bool tableFound = false;
  ASSERT_TRUE(ReadLastNrLucr(file, DefaultCols(), kTable, nr, tableFound, err)) << err.toStdString();
  EXPECT_EQ(nr, QStringLiteral("15"));
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_TRUE(QFileInfo::exists(held));
  EXPECT_EQ(test::FaultReadFile(file), before);
  ::close(fd);
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_P(RegLucrKinds, ColumnsNotUsedCloseUp) {
  TRegLucrCols cols = DefaultCols();
  cols[1].Utilizat = false;  // the date
  cols[3].Utilizat = false;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("1"), cols, kTable, u';'));
  ASSERT_EQ(SaveLucrInRegLucr(file, QStringLiteral("1"), WorkValues("1", "Pop"), cols, kTable, u';').Result, 1);
  const QList<QStringList> rows = PyRows(file, kTable);
  ASSERT_EQ(rows.size(), 1);
  ASSERT_EQ(rows[0].size(), 25);
  EXPECT_EQ(rows[0][1], QStringLiteral("Pop"));
  EXPECT_EQ(rows[0][2], QStringLiteral("Dej"));
}

TEST_P(RegLucrKinds, AnExistingRegisterIsReplacedOnlyAfterTheQuestion) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("5"), DefaultCols(), kTable, u';'));
  AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 3);
  const QByteArray before = test::FaultReadFile(file);
  sink.answers = {mrNo};
  EXPECT_FALSE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), kTable, u';'));
  EXPECT_EQ(test::FaultReadFile(file), before);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, QStringLiteral("question"));
  sink.answers = {mrYes};
  EXPECT_TRUE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), kTable, u';'));
  EXPECT_EQ(PyRows(file, kTable).size(), 1);
  EXPECT_TRUE(test::FaultLeftovers(dir.path()).isEmpty());
}

TEST_P(RegLucrKinds, TwoProcessesNeverShareANumber) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), kTable, u';'));
  constexpr int kEach = 50;
  pid_t kids[2];
  std::fflush(nullptr);
  for (pid_t& kid : kids) {
    kid = ::fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
      int bad = 0;
      for (int i = 0; i < kEach; ++i)
        if (!AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).Allocated) ++bad;
      ::_exit(bad == 0 ? 0 : 1);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ::waitpid(kid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an allocation failed";
  }
  const QList<QStringList> rows = PyRows(file, kTable);
  QSet<QString> seen;
  for (const QStringList& r : rows) seen.insert(r.value(0));
  EXPECT_EQ(rows.size(), 2 * kEach);
  EXPECT_EQ(seen.size(), 2 * kEach) << "a number was handed out twice";
  for (int n = 1; n <= 2 * kEach; ++n) EXPECT_TRUE(seen.contains(QString::number(n))) << n;
}

TEST_P(RegLucrKinds, AMissingTableIsNotFound) {
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), QStringLiteral("Alt"), u';'));
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
  if (GetRegLucrFileType(file) == rlkCsv) {
    EXPECT_TRUE(a.Allocated) << "a CSV register has no table name";
    return;
  }
  EXPECT_FALSE(a.Allocated);
  EXPECT_FALSE(a.TableFound);
  ReportRegLucrAlloc(a, file, kTable);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(kTable));
}

// Every hostile text as a work's value in every kind of register: stored and
// read back as typed (by python3 and by the register itself), or refused
// before anything is written with its column and character named. A CSV
// register keeps a text on its line and a straight quote as the double
// prime, a workbook a line break as LF: what each file holds by its kind.
TEST_P(RegLucrKinds, EveryHostileTextIsKeptOrRefusedBeforeTheSave) {
  const std::vector<test::THostileText> texts = test::HostileTexts();
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', int(texts.size())).Allocated);
  const int kind = GetRegLucrFileType(file);
  const QString caption = DefaultCols()[2].ColName;
  for (size_t i = 0; i < texts.size(); ++i) {
    const test::THostileText& h = texts[i];
    SCOPED_TRACE(h.Name);
    const QString nr = QString::number(i + 1);
    const QByteArray before = test::FaultReadFile(file);
    sink.shown.clear();
    const TRegLucrSave s = SaveLucrInRegLucr(file, nr, WorkValues(nr, h.Text), DefaultCols(), kTable, u';');
    if (h.XmlBadAt > 0 && !h.ControlOnly) {
      EXPECT_TRUE(s.Failed);
      EXPECT_EQ(test::FaultReadFile(file), before) << "nothing is written";
      ASSERT_EQ(sink.shown.size(), 1);
      EXPECT_TRUE(sink.shown[0].text.contains(caption)) << sink.shown[0].text.toStdString();
      EXPECT_TRUE(sink.shown[0].text.contains(QString::number(XmlFindBadChar(h.Text).Code, 16).toUpper()))
          << sink.shown[0].text.toStdString();
      continue;
    }
    EXPECT_EQ(s.Result, 1);
    EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.value(0).text.toStdString();
    EXPECT_EQ(SaveLucrInRegLucr(file, nr, WorkValues(nr, h.Text), DefaultCols(), kTable, u';').Result, 3)
        << "the register reads the value back as it wrote it";
    if (h.Text.contains(QChar(0)) && kind == rlkCsv) continue;  // python's csv takes no NUL
    QString want = h.Text;
    if (kind == rlkCsv) {
      want.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
      want.replace(u'"', QChar(kDoublePrime));
    } else if (kind == rlkXlsx) {
      want.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    }
    const QList<QStringList> rows = PyRows(file, kTable);
    ASSERT_GT(rows.size(), int(i));
    EXPECT_EQ(rows[int(i)].value(2), want) << "read by python3 as typed";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegLucrKinds, ::testing::Values("sqlite", "csv", "xlsx"));

TEST(RegLucrSqlite, NamesFromTheSettingsNeverChangeTheStatement) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("r.sqlite"));
  vocabtest::TRecordingSink sink;
  TRegLucrCols cols = DefaultCols();
  cols[0].ColName = QStringLiteral("Nr\"]); DROP TABLE x; --");
  cols[2].ColName = QStringLiteral("Benef. [\"x\"]");
  const QString table = QStringLiteral("Reg]\"; DELETE FROM sqlite_master; --");
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("7'); --"), cols, table, u';'))
      << (sink.shown.isEmpty() ? std::string() : sink.shown[0].text.toStdString());
  EXPECT_EQ(AllocNrLucrInRegLucr(file, cols, table, u';', 1).NrLucr, QStringLiteral("7'); --"));
  ASSERT_EQ(SaveLucrInRegLucr(file, QStringLiteral("7'); --"), WorkValues("x", "O'Brien\"; --"), cols, table, u';')
                .Result,
            1);
  const QList<QStringList> rows = PyRows(file, table);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][2], QStringLiteral("O'Brien\"; --"));
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sqlite3,sys;c=sqlite3.connect(sys.argv[1]);"
                      "print([r[1] for r in c.execute('PRAGMA table_info(\"%s\")' % sys.argv[2].replace('\"','\"\"'))][:3])"),
       file, table});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Benef. [\"x\"]")) << r.out.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A user's SQLite register whose own rules do not keep a work's number as
// written (a trigger that deletes the rows added, a number column of real
// affinity that makes "3.10" the number 3.1) hands no number out: the
// allocation fails with the reason shown, the file is left as it was, and a
// register that keeps its numbers still numbers on. Made by python3's sqlite3.
TEST(RegLucrSqlite, ANumberTheTableDoesNotKeepIsNotHandedOut) {
  PLOVIT_REQUIRE_TOOL("python3");
  struct Case {
    const char* name;
    const char* sql;
    const char* next;  // the number handed out, or the one refused
    bool kept;
  } cases[] = {
      {"trigger", "CREATE TABLE t (\"Num\u0103r lucrare\" varchar(10), b text); INSERT INTO t VALUES ('0012', 'x');"
                  "CREATE TRIGGER d AFTER INSERT ON t BEGIN DELETE FROM t WHERE rowid = new.rowid; END;",
       "0013", false},
      {"real column", "CREATE TABLE t (\"Num\u0103r lucrare\" REAL, b text); INSERT INTO t VALUES ('3.09', 'x');",
       "3.10", false},
      {"integer column", "CREATE TABLE t (\"Num\u0103r lucrare\" INTEGER, b text); INSERT INTO t VALUES (12, 'x');",
       "13", true},
      {"text column", "CREATE TABLE t (\"Num\u0103r lucrare\" varchar(10), b text); INSERT INTO t VALUES ('0012', 'x');",
       "0013", true},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.sqlite"));
    const test::ProcResult made = test::Run(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import sqlite3,sys;c=sqlite3.connect(sys.argv[1]);"
                                              "c.executescript(sys.argv[2].replace('t (', '\"Registru_lucrari\" (')"
                                              ".replace('INTO t', 'INTO \"Registru_lucrari\"')"
                                              ".replace('ON t', 'ON \"Registru_lucrari\"')"
                                              ".replace('FROM t', 'FROM \"Registru_lucrari\"'));c.commit()"),
         file, QString::fromUtf8(c.sql)});
    ASSERT_EQ(made.exitCode, 0) << c.name << made.err.toStdString();
    const QByteArray before = test::FaultReadFile(file);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
    if (c.kept) {
      EXPECT_TRUE(a.Allocated) << c.name;
      EXPECT_EQ(a.NrLucr, QString::fromUtf8(c.next)) << c.name;
      EXPECT_EQ(PyRows(file, kTable).size(), 2) << c.name;
      continue;
    }
    EXPECT_FALSE(a.Allocated) << c.name;
    EXPECT_TRUE(a.Failed) << c.name;
    EXPECT_TRUE(a.NrLucr.isEmpty()) << c.name;
    EXPECT_EQ(test::FaultReadFile(file), before) << c.name;
    ASSERT_EQ(sink.shown.size(), 1) << c.name;
    EXPECT_TRUE(sink.shown[0].text.contains(QString::fromUtf8("did not keep the work number „%1”").arg(c.next)))
        << sink.shown[0].text.toStdString();
  }
}

// A damaged SQLite register whose table can be read, but not once a row is
// added (its pages point wrongly): no number is handed out, the reason is
// shown and the file is left as it was.
TEST(RegLucrSqlite, ADamagedRegisterHandsNoNumberOut) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("r.sqlite"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + QStringLiteral("/fuzz/regressions/regsqlite/unreadable-after-a-row"), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray before = test::FaultReadFile(file);
  vocabtest::TRecordingSink sink;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 2);
  EXPECT_FALSE(a.Allocated) << a.NrLucr.toStdString();
  EXPECT_TRUE(a.Failed);
  EXPECT_EQ(test::FaultReadFile(file), before);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("malformed"))) << sink.shown[0].text.toStdString();
}

TEST(RegLucrCsv, TheFileAsTheRegisterKeepsIt) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("r.csv"));
  vocabtest::TRecordingSink sink;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("7"), DefaultCols(), kTable, u';'));
  QByteArray raw = test::FaultReadFile(file);
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  ASSERT_TRUE(raw.startsWith("\xff\xfe"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Număr lucrare;Dată lucrare;")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n7\r\n"))) << "a new register holds the bare start number";
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("7"));
  raw = test::FaultReadFile(file);
  text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n7") + QString(26, u';') + QStringLiteral("\r\n")));
  // An empty file and a header alone start at 1; rows whose number is empty
  // at the end are passed over.
  QFile::resize(file, 0);
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("1"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    const QString tail = QStringLiteral(";Pop;\r\n\r\n");
    f.write(reinterpret_cast<const char*>(tail.utf16()), tail.size() * 2);
  }
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("2"));
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A row an earlier save left with a quote mark in its number ("nr. 6″") is
// named, and no number is counted on from it.
TEST(RegLucrCsv, ADamagedLastNumberIsNamedAndNotCountedOn) {
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  for (const QString& damaged : {QStringLiteral("nr. 6\u2033"), QStringLiteral("nr. 6\"")}) {
    SCOPED_TRACE(damaged.toStdString());
    const QString file = dir.filePath(QStringLiteral("d.csv"));
    const QString text = JoinCsvFields(u';', RegLucrCaptions(DefaultCols())) + "\r\n5\r\n" +
                         (damaged.contains(u'"') ? QStringLiteral("\"nr. 6\"\"\"") : damaged) + "\r\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(EncodingBom(etUnicode) + EncodeText(text, etUnicode));
    f.close();
    const QByteArray before = test::FaultReadFile(file);
    sink.shown.clear();
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
    EXPECT_FALSE(a.Allocated);
    EXPECT_TRUE(a.Failed);
    EXPECT_TRUE(a.NrLucr.isEmpty());
    EXPECT_EQ(test::FaultReadFile(file), before);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(damaged)) << sink.shown[0].text.toStdString();
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral(" 2 "))) << "its row: " << sink.shown[0].text.toStdString();
  }
}

// A register in a code page that cannot hold a work's texts refuses the
// number before it is taken (no row is left empty by a save refused later).
TEST(RegLucrCsv, ACodePageRegisterRefusesTheNumberOfAWorkItCannotHold) {
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  const QString file = dir.filePath(QStringLiteral("cp.csv"));
  const QString text = JoinCsvFields(u';', RegLucrCaptions(DefaultCols())) + QString::fromUtf8("\r\n7;ş\r\n");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(EncodeText(text, etANSI));
  f.close();
  const QByteArray before = test::FaultReadFile(file);
  const QList<QStringList> foreign{WorkValues("", QString::fromUtf8("Pop 中文"))};
  TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1, &foreign);
  EXPECT_FALSE(a.Allocated);
  EXPECT_TRUE(a.Failed);
  EXPECT_EQ(test::FaultReadFile(file), before) << "no number was taken";
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QString::fromUtf8("中"))) << sink.shown[0].text.toStdString();
  const QList<QStringList> romanian{WorkValues("", QString::fromUtf8("Pop Ştefan"))};
  a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1, &romanian);
  EXPECT_TRUE(a.Allocated);
  EXPECT_EQ(a.NrLucr, QStringLiteral("8"));
  EXPECT_EQ(SaveLucrInRegLucr(file, a.NrLucr, WorkValues(a.NrLucr, QString::fromUtf8("Pop Ştefan")), DefaultCols(),
                              kTable, u';')
                .Result,
            1);
}

TEST(RegLucrCsv, ASaveIntoAnEmptyFileWritesTheHeaderAndTheWork) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("r.csv"));
  vocabtest::TRecordingSink sink;
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const TRegLucrSave s =
      SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", "Pop Ion"), DefaultCols(), kTable, u';');
  EXPECT_EQ(s.Result, 1);
  EXPECT_TRUE(s.TableFound);
  EXPECT_FALSE(s.Failed);
  const QList<QStringList> rows = PyRows(file, kTable);
  ASSERT_EQ(rows.size(), 1);
  ASSERT_EQ(rows[0].size(), 27);
  EXPECT_EQ(rows[0][0], QStringLiteral("15"));
  EXPECT_EQ(rows[0][2], QStringLiteral("Pop Ion"));
  EXPECT_EQ(rows[0][25], QStringLiteral("/lucrari/L15.CPxml"));
  const QByteArray raw = test::FaultReadFile(file);
  const QString text =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Număr lucrare;Dată lucrare;"))) << text.left(40).toStdString();
  // The work is there to be found: the same save again changes nothing.
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("15"), WorkValues("15", "Pop Ion"), DefaultCols(), kTable, u';')
                .Result,
            3);
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A CSV file that is not a register (a surveyor's points file, another
// table) is refused with its reason by numbering and saving alike, and left
// byte for byte as it was.
TEST(RegLucrCsv, AFileThatIsNotARegisterIsRefusedAndLeftAsItWas) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("puncte.csv"));
  const QByteArray longLine = QStringLiteral("5").toUtf8() + QByteArray(30, ';');
  QString header;
  {
    vocabtest::TRecordingSink sink;
    const QString reg = dir.filePath(QStringLiteral("r.csv"));
    ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("1"), DefaultCols(), kTable, u';'));
    const QByteArray raw = test::FaultReadFile(reg);
    header = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2)
                 .section(QStringLiteral("\r\n"), 0, 0);
  }
  const struct {
    const char* what;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"a UTF-8 points file", "1,500000.000,400000.000,100.50\n2,500010.000,400000.000,100.70\n", "1 field"},
      {"a table of five columns", "Nr;X;Y;Z;Cod\r\n1;5;4;1;B\r\n", "5 field"},
      {"a register's header with a longer line", header.toUtf8() + "\r\n" + longLine + "\r\n", "line 2"},
  };
  for (const auto& c : cases) {
    test::FaultWriteFile(file, c.bytes);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1);
    EXPECT_FALSE(a.Allocated) << c.what;
    EXPECT_TRUE(a.Failed) << c.what;
    const TRegLucrSave s = SaveLucrInRegLucr(file, QStringLiteral("1"), WorkValues("1", "Pop"), DefaultCols(), kTable, u';');
    EXPECT_TRUE(s.Failed) << c.what;
    EXPECT_EQ(s.Result, 0) << c.what;
    EXPECT_EQ(test::FaultReadFile(file), c.bytes) << c.what;
    ASSERT_EQ(sink.shown.size(), 2) << c.what;
    for (const vocabtest::TShown& m : sink.shown) {
      EXPECT_TRUE(m.text.contains(file)) << m.text.toStdString();
      EXPECT_TRUE(m.text.contains(QLatin1String(c.reason))) << c.what << ": " << m.text.toStdString();
    }
  }
}

TEST(RegLucrCsv, AFailedWriteLeavesTheRegisterAsItWas) {
  QTemporaryDir dir;
  const QString seed = dir.filePath(QStringLiteral("seed.csv"));
  {
    vocabtest::TRecordingSink sink;
    ASSERT_TRUE(CreateRegLucr(seed, QStringLiteral("20"), DefaultCols(), kTable, u';'));
    AllocNrLucrInRegLucr(seed, DefaultCols(), kTable, u';', 2);
  }
  test::TWriterUnderTest w;
  w.fileName = QStringLiteral("registru.csv");
  w.original = test::FaultReadFile(seed);
  const QString seedCopy = seed;
  w.save = [seedCopy](const QString& path, QString* why) {
    // Every save starts from the seed register (the kit's last save follows
    // killed ones that may have completed).
    const QByteArray seedBytes = test::FaultReadFile(seedCopy);
    if (test::FaultReadFile(path) != seedBytes) test::FaultWriteFile(path, seedBytes);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(path, DefaultCols(), kTable, u';', 1);
    if (!sink.shown.isEmpty()) *why = sink.shown.last().text;
    return a.Allocated;
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
  test::ExpectKillLeavesOldOrNew(w, 20);
}

QByteArray ZipContent(const QString& path) {
  TZipReader zip(path);
  if (!zip.IsOpen()) return test::FaultReadFile(path);
  QByteArray all;
  for (int i = 0; i < zip.Count(); ++i) {
    QByteArray b;
    zip.Read(i, b);
    all += zip.Name(i).toUtf8() + '\n' + b;
  }
  return all;
}

test::ProcResult SysPy(const QString& script, const QStringList& args) {
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
  return test::Run(py, QStringList{QStringLiteral("-c"), script} + args);
}

// A work file's path that holds a NUL cannot be a HYPERLINK formula (the
// formula would end at it): the path is kept as the text typed.
TEST(RegLucrXlsx, AWorkFileWithANulIsKeptAsTyped) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.xlsx"));
  vocabtest::TRecordingSink sink;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("15"), DefaultCols(), kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).Allocated);
  QStringList values = WorkValues("15", QStringLiteral("Pop"));
  values[25] = QStringLiteral("/lucrari/L") + QChar(0) + QStringLiteral("15.CPxml");
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("15"), values, DefaultCols(), kTable, u';').Result, 1);
  const QList<QStringList> rows = PyRows(file, kTable);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][25], values[25]);
  EXPECT_EQ(rows[0][26], QString()) << "the row holds nothing after it";
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(RegLucrXlsx, TheUsersSheetsFormattingAndColumnsStay) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.xlsx"));
  vocabtest::TRecordingSink sink;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("2024/099"), DefaultCols(), kTable, u';'));
  // The user adds a sheet, a column of their own and some formatting.
  test::ProcResult r = SysPy(QStringLiteral(R"(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['Registru_lucrari']
ws['A1'].font = Font(bold=True, color='FFC00000')
ws['AB1'] = 'Propriu'
ws['R2'].fill = PatternFill('solid', fgColor='FFFFFF00')
wb.create_sheet('Note')['A1'] = 'de păstrat'
wb.save(sys.argv[1])
)"),
                             {file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("2024/099"));
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 2).NrLucr, QStringLiteral("2024/100"));
  ASSERT_EQ(SaveLucrInRegLucr(file, QStringLiteral("2024/099"), WorkValues("2024/099", "Pop"), DefaultCols(), kTable,
                              u';')
                .Result,
            1);
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("2024/099"), WorkValues("2024/099", "Pop"), DefaultCols(), kTable,
                              u';')
                .Result,
            3);
  r = SysPy(QStringLiteral(R"(
import sys, openpyxl, datetime
wb = openpyxl.load_workbook(sys.argv[1])
assert wb.sheetnames == ['Registru_lucrari', 'Note'], wb.sheetnames
assert wb['Note']['A1'].value == 'de păstrat'
ws = wb['Registru_lucrari']
assert ws['A1'].font.b and ws['A1'].font.color.rgb == 'FFC00000'
assert ws['AB1'].value == 'Propriu', ws['AB1'].value
assert ws['R2'].fill.fgColor.rgb == 'FFFFFF00'
assert [ws.cell(row=i, column=1).value for i in range(2, 5)] == ['2024/099', '2024/100', '2024/101']
assert ws['B2'].value == datetime.datetime(2026, 12, 19) and ws['B2'].is_date, ws['B2'].value
assert ws['C2'].value == 'Pop'
assert ws['Z2'].value == '=HYPERLINK("/lucrari/L15.CPxml","L15.CPxml")', ws['Z2'].value
)"),
            {file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty());
}

// A sheet's text as other programs write it: a comment and a processing
// instruction between the rows (one naming a row), a row that closes itself,
// single quotes and a ">" in attribute values, a cell's text in a character
// data section that holds tags, the number as a shared rich text. The
// number counts on from the last row, both saves land in their rows, and
// openpyxl reads every row as it was or as saved.
TEST(RegLucrXlsx, RowsAreFoundInTheSheetsTextAsOtherProgramsWriteIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.xlsx"));
  vocabtest::TRecordingSink sink;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("1"), DefaultCols(), kTable, u';'));
  test::ProcResult r = SysPy(QStringLiteral(R"(
import re, sys, zipfile
path = sys.argv[1]
parts = {}
with zipfile.ZipFile(path) as z:
    for n in z.namelist():
        parts[n] = z.read(n).decode('utf-8')
sheet, sst = parts['xl/worksheets/sheet1.xml'], parts['xl/sharedStrings.xml']
index = sst.count('<si>')
sst = sst.replace('</sst>', '<si><r><t>1</t></r><r><t>2</t></r></si></sst>')
header = re.search(r'<row r="1".*?</row>', sheet).group(0)
rows = (header + '<!-- a note <row r="99"><c r="A99"><v>500</v></c></row> -->'
        "<row r='2' spans=\"1:27\" note=\"a>b\"><c r=\"A2\" t=\"s\"><v>%d</v></c>"
        '<c r="C2" t="inlineStr"><is><t><![CDATA[Pop <&> </row>]]></t></is></c></row>'
        '<row r="3"/><?note <row r="98"> ?>'
        '<row r="4"><c r="A4" t="inlineStr"><is><t>13</t></is></c>'
        '<c r="C4" t="inlineStr"><is><t xml:space="preserve"> Ion </t></is></c></row>' % index)
sheet = re.sub(r'<sheetData>.*</sheetData>', lambda m: '<sheetData>' + rows + '</sheetData>', sheet, flags=re.S)
parts['xl/worksheets/sheet1.xml'], parts['xl/sharedStrings.xml'] = sheet, sst
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    for n, t in parts.items():
        z.writestr(n, t)
)"),
                             {file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("14"));
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("14"), WorkValues("14", "Dan"), DefaultCols(), kTable, u';').Result, 1);
  EXPECT_EQ(SaveLucrInRegLucr(file, QStringLiteral("12"), WorkValues("12", "Ana"), DefaultCols(), kTable, u';').Result, 2);
  EXPECT_EQ(AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 1).NrLucr, QStringLiteral("15"));
  r = SysPy(QStringLiteral(R"py(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Registru_lucrari']
got = [(ws.cell(row=i, column=1).value, ws.cell(row=i, column=3).value) for i in range(2, 7)]
assert got == [('12', 'Ana'), (None, None), ('13', ' Ion '), ('14', 'Dan'), ('15', None)], got
import re, zipfile
dim = re.search(r'<dimension ref="([^"]*)"', zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode())
assert dim and dim.group(1) == 'A1:AA6', dim and dim.group(1)
)py"),
            {file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(RegLucrXlsx, LibreOfficeReadsTheRegister) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registru.xlsx"));
  vocabtest::TRecordingSink sink;
  ASSERT_TRUE(CreateRegLucr(file, QStringLiteral("15"), DefaultCols(), kTable, u';'));
  AllocNrLucrInRegLucr(file, DefaultCols(), kTable, u';', 2);
  ASSERT_EQ(SaveLucrInRegLucr(file, QStringLiteral("16"), WorkValues("16", "Ionescu"), DefaultCols(), kTable, u';')
                .Result,
            1);
  const test::ProcResult r = test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
       dir.path(), file},
      {}, 120000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString csv = QString::fromUtf8(test::FaultReadFile(dir.filePath(QStringLiteral("registru.csv"))));
  EXPECT_TRUE(csv.startsWith(QStringLiteral("Număr lucrare,"))) << csv.left(80).toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("\n16,12/19/2026,Ionescu")) || csv.contains(QStringLiteral("\n16,19.12.2026,Ionescu")))
      << csv.toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("L15.CPxml"))) << "the link's cached name";
}

TEST(RegLucrXlsx, AFailedWriteLeavesTheRegisterAsItWas) {
  QTemporaryDir dir;
  const QString seed = dir.filePath(QStringLiteral("seed.xlsx"));
  {
    vocabtest::TRecordingSink sink;
    ASSERT_TRUE(CreateRegLucr(seed, QStringLiteral("20"), DefaultCols(), kTable, u';'));
    AllocNrLucrInRegLucr(seed, DefaultCols(), kTable, u';', 2);
  }
  test::TWriterUnderTest w;
  w.fileName = QStringLiteral("registru.xlsx");
  w.original = test::FaultReadFile(seed);
  w.read = ZipContent;
  const QString seedCopy = seed;
  w.save = [seedCopy](const QString& path, QString* why) {
    // Every save starts from the seed register (the kit's last save follows
    // killed ones that may have completed).
    const QByteArray seedBytes = test::FaultReadFile(seedCopy);
    if (test::FaultReadFile(path) != seedBytes) test::FaultWriteFile(path, seedBytes);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(path, DefaultCols(), kTable, u';', 1);
    if (!sink.shown.isEmpty()) *why = sink.shown.last().text;
    return a.Allocated;
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
  test::ExpectKillLeavesOldOrNew(w, 20);
}

}  // namespace
