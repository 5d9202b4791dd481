// The registers only read here: an Access database written by tools/mkmdb and
// an .xls workbook made by LibreOffice; their last number, the refusal of
// every change with the offer of a copy, and the copy into SQLite.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

TRegLucrCols Cols() { return TOptRegLucr().RegLucrCols; }

// An Access register of three columns: two numbered works and a row without number.
QString MakeMdb(const QTemporaryDir& dir) {
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
  const QString json = dir.filePath(QStringLiteral("reg.json"));
  const QString mdb = dir.filePath(QStringLiteral("registru.mdb"));
  test::FaultWriteFile(json, R"({"tables": [{"name": "Registru_lucrari", "columns": [
      {"name": "Număr lucrare", "type": "text", "size": 10},
      {"name": "Dată lucrare", "type": "date"},
      {"name": "Beneficiari", "type": "text", "size": 128}],
    "rows": [["2024/098", "2024-12-01", "Pop \"Ion\"; Maria"], ["2024/099", null, "Ionescu"],
             [null, null, "fără număr"]]}]})");
  const test::ProcResult r = test::Run(QStringLiteral("python3"),
                                       {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return mdb;
}

}  // namespace

TEST(RegLucrAccess, TheLastNumberIsReadAndEveryChangeRefused) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString mdb = MakeMdb(dir);
  vocabtest::TRecordingSink sink;
  QString nr, err;
  bool found = false;
  ASSERT_TRUE(ReadLastNrLucr(mdb, Cols(), kTable, nr, found, err)) << err.toStdString();
  EXPECT_TRUE(found);
  EXPECT_EQ(nr, QStringLiteral("2024/099"));
  EXPECT_FALSE(ReadLastNrLucr(mdb, Cols(), QStringLiteral("Alt"), nr, found, err));
  EXPECT_FALSE(found);
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();

  const QByteArray before = test::FaultReadFile(mdb);
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(mdb, Cols(), kTable, u';', 1);
  EXPECT_FALSE(a.Allocated);
  EXPECT_TRUE(a.Failed);
  EXPECT_TRUE(a.CopiedTo.isEmpty());
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, QStringLiteral("question"));
  EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("nothing was written")));
  const TRegLucrSave s = SaveLucrInRegLucr(mdb, QStringLiteral("2024/099"), QStringList(27, QString()), Cols(),
                                           kTable, u';');
  EXPECT_EQ(s.Result, 0);
  EXPECT_TRUE(s.Failed);
  EXPECT_FALSE(CreateRegLucr(mdb, QStringLiteral("1"), Cols(), kTable, u';'));
  EXPECT_EQ(test::FaultReadFile(mdb), before);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("registru.sqlite"))));
}

TEST(RegLucrAccess, TheCopyIntoSqliteNumbersOn) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString mdb = MakeMdb(dir);
  vocabtest::TRecordingSink sink;
  sink.answers = {mrYes};
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(mdb, Cols(), kTable, u';', 1);
  EXPECT_FALSE(a.Allocated) << "nothing is allocated in the Access file";
  const QString copy = dir.filePath(QStringLiteral("registru.sqlite"));
  ASSERT_EQ(a.CopiedTo, copy);
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sqlite3,sys;c=sqlite3.connect(sys.argv[1]);"
                      "[print('|'.join(str(v) for v in row[:3])) for row in c.execute('SELECT * FROM Registru_lucrari ORDER BY rowid')]"),
       copy});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out),
            QStringLiteral("2024/098|01.12.2024|Pop \"Ion\"; Maria\n2024/099||Ionescu\n||fără număr\n"));
  sink.shown.clear();
  EXPECT_EQ(AllocNrLucrInRegLucr(copy, Cols(), kTable, u';', 1).NrLucr, QStringLiteral("2024/100"));
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(RegLucrXls, TheLastNumberOfAWorkbookMadeByLibreOffice) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  const QString xlsx = dir.filePath(QStringLiteral("registru.xlsx"));
  ASSERT_TRUE(CreateRegLucr(xlsx, QStringLiteral("A7"), Cols(), kTable, u';'));
  AllocNrLucrInRegLucr(xlsx, Cols(), kTable, u';', 3);  // A7 .. A9
  const test::ProcResult r = test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--outdir"),
       dir.filePath(QStringLiteral("out")), xlsx},
      {}, 120000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString xls = dir.filePath(QStringLiteral("out/registru.xls"));
  ASSERT_TRUE(QFileInfo::exists(xls));
  QString nr, err;
  bool found = false;
  ASSERT_TRUE(ReadLastNrLucr(xls, Cols(), kTable, nr, found, err)) << err.toStdString();
  EXPECT_EQ(nr, QStringLiteral("A9"));
  const QByteArray before = test::FaultReadFile(xls);
  EXPECT_FALSE(AllocNrLucrInRegLucr(xls, Cols(), kTable, u';', 1).Allocated);
  EXPECT_EQ(test::FaultReadFile(xls), before);
}
