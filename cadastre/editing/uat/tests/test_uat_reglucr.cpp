// The works register of the UAT work: a number allocated and the work's row
// written on SQLite, CSV and .xlsx registers (read back by python3's sqlite3,
// csv and openpyxl), the unchanged row reported as such, an empty work
// number writing nothing, a missing association silent for the automatic
// write, and an Access register left untouched with its read-only message.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeSink.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "UATRegLucr.h"

namespace plovit::cadastre::editing {
namespace {

// The interpreter the module checks looked at.
QString Py() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// The rows below the header as python3 reads them, joined by "|".
QStringList PyRows(const QString& file, const QString& table) {
  const QString script = QStringLiteral(R"(
import sys
path, table = sys.argv[1], sys.argv[2]
if path.lower().endswith('.xlsx'):
    import openpyxl
    ws = openpyxl.load_workbook(path)[table]
    rows = [['' if v is None else str(v) for v in r] for r in ws.iter_rows(min_row=2, values_only=True)]
elif path.lower().endswith('.csv'):
    import csv
    with open(path, encoding='utf-16', newline='') as f:
        rows = list(csv.reader(f, delimiter=';'))[1:]
else:
    import sqlite3
    con = sqlite3.connect(path)
    rows = [['' if v is None else str(v) for v in r] for r in con.execute('SELECT * FROM "%s" ORDER BY rowid' % table)]
for r in rows:
    print('|'.join(r))
)");
  const test::ProcResult r = test::Run(Py(), {QStringLiteral("-c"), script, file, table});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

class UATRegLucrKinds : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    if (QLatin1String(GetParam()) == QLatin1String("xlsx")) PLOVIT_REQUIRE_PY_MODULE("openpyxl");
    ASSERT_TRUE(dir.isValid());
    in.RegFile = dir.filePath(QStringLiteral("registru.") + QLatin1String(GetParam()));
    in.Info.LucrData = QStringLiteral("06.05.2024");
    in.Info.PersAut.Nume = QStringLiteral("Pop");
    in.Info.PersAut.Prenume = QStringLiteral("Ion");
    in.FileLucr = dir.filePath(QStringLiteral("Floresti.UATxml"));
    in.Jud = QStringLiteral("Cluj");
  }
  QTemporaryDir dir;
  TUATRegIn in;
  test::FakeSink sink;
};

TEST_P(UATRegLucrKinds, NumberAllocatedAndTheWorksRowWritten) {
  ASSERT_TRUE(CreateRegLucr(in.RegFile, QStringLiteral("7/2024"), in.Reg.RegLucrCols, in.Reg.NumeTab, u';'));
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(in.RegFile, in.Reg.RegLucrCols, in.Reg.NumeTab, u';', 1);
  ASSERT_EQ(a.NrLucr, QStringLiteral("7/2024"));  // a new register's start row is the first number
  in.Info.LucrNr = a.NrLucr;
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, true, true), 1);
  QStringList rows = PyRows(in.RegFile, in.Reg.NumeTab);
  ASSERT_EQ(rows.size(), 1) << rows.join(u'\n').toStdString();
  EXPECT_TRUE(rows[0].startsWith(a.NrLucr + u'|')) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].contains(QStringLiteral("|Cluj|"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].contains(QStringLiteral("Cadastru general"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].contains(QStringLiteral("Floresti.UATxml"))) << rows[0].toStdString();
  // The same work again changes nothing; another file name overwrites the row.
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, false, false), 3);
  in.FileLucr = dir.filePath(QStringLiteral("Alta.UATxml"));
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, false, false), 2);
  rows = PyRows(in.RegFile, in.Reg.NumeTab);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].contains(QStringLiteral("Alta.UATxml")));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  // A number the register does not hold is said and writes nothing.
  in.Info.LucrNr = QStringLiteral("99/2030");
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, false, false), 0);
  EXPECT_EQ(PyRows(in.RegFile, in.Reg.NumeTab).size(), 1);
  EXPECT_EQ(sink.errors.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UATRegLucrKinds, ::testing::Values("sqlite", "csv", "xlsx"));

TEST(UATRegLucr, EmptyNumberMissingRegisterAndAccessRegister) {
  QTemporaryDir dir;
  test::FakeSink sink;
  TUATRegIn in;
  in.Info.LucrNr = QStringLiteral("3/2024");
  // No association: silent for the automatic write, message 3029 on demand.
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, false, false), 0);
  EXPECT_TRUE(sink.errors.isEmpty());
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, true, true), 0);
  EXPECT_EQ(sink.errors.size(), 1);
  // A missing file is said also by the automatic write.
  in.RegFile = dir.filePath(QStringLiteral("lipsa.sqlite"));
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, false, false), 0);
  EXPECT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[1].contains(QStringLiteral("lipsa.sqlite")));
  // An empty work number does nothing at all.
  in.Info.LucrNr.clear();
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, true, true), 0);
  EXPECT_EQ(sink.errors.size(), 2);
  // An Access register is read-only: it says so and stays as it was.
  in.Info.LucrNr = QStringLiteral("3/2024");
  in.RegFile = dir.filePath(QStringLiteral("registru.mdb"));
  {
    QFile f(in.RegFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Standard Jet DB");
  }
  const int before = int(sink.errors.size() + sink.questions.size());
  EXPECT_EQ(SaveLucrInRegLucrUAT(in, true, true), 0);
  EXPECT_GT(int(sink.errors.size() + sink.questions.size()), before);
  QFile f(in.RegFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("Standard Jet DB"));
}

TEST(UATRegLucr, OnlyARegisterOfAKindThisProgramWritesIsOpened) {
  QTemporaryDir dir;
  for (const auto& [name, openable] : std::vector<std::pair<QString, bool>>{
           {"r.sqlite", true}, {"r.CSV", true}, {"r.xlsx", true}, {"r.mdb", false}, {"r.accdb", false},
           {"r.xls", false}, {"r.sh", false}, {"r.desktop", false}}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(UATRegLucrOpenable(dir.filePath(name)), openable) << name.toStdString();
  }
  EXPECT_FALSE(UATRegLucrOpenable(dir.filePath("lipsa.sqlite")));
}

TEST(UATRegLucr, TheRowExportedAsAWorkbookWithoutARegister) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  QTemporaryDir dir;
  TUATRegIn in;
  in.Info.LucrNr = QStringLiteral("8/2024");
  in.FileLucr = QStringLiteral("/lucrari/Floresti.UATxml");
  const QString out = dir.filePath(QStringLiteral("export.xlsx"));
  ASSERT_TRUE(LucrExpToXLUAT(in, out));
  const test::ProcResult r = test::Run(
      Py(),
      {QStringLiteral("-c"),
       QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                      "print('|'.join('' if v is None else str(v) for v in list(ws.iter_rows(values_only=True))[1]))"),
       out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).startsWith(QStringLiteral("8/2024|"))) << r.out.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("Cadastru general")));
}

}  // namespace
}  // namespace plovit::cadastre::editing
