// Work numbers taken from the works register for rows of the table: the
// numbers written into the rows are those the register appended (read back
// by python3's csv), in one undo step; a register that gives nothing leaves
// the table as it was.
#include <QFile>
#include <QProcess>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "PlovitTest.h"
#include "FctStr.h"
#include "GenCMRegister.h"
#include "MsgVUD.h"
#include "RegLucr.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

QStringList PyFirstColumn(const QString& csvFile) {
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv,sys\n"
                          "rows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))[1:]\n"
                          "print('\\n'.join(r[0] for r in rows))"),
           csvFile});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {QStringLiteral("python3 failed")};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
}

TEST(CMWorkNumbers, PrefixSuffixAndZeroPaddingKeptNumericPartCounts) {
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("2024/098"), 3),
            (QStringList{QStringLiteral("2024/098"), QStringLiteral("2024/099"), QStringLiteral("2024/100")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("0999"), 2), (QStringList{QStringLiteral("0999"), QStringLiteral("1000")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("Nr 9 bis"), 2),
            (QStringList{QStringLiteral("Nr 9 bis"), QStringLiteral("Nr 10 bis")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("L7-b"), 2), (QStringList{QStringLiteral("L7-b"), QStringLiteral("L8-b")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("ABC"), 2), (QStringList{QStringLiteral("ABC"), QStringLiteral("ABC")}));
}

class CMRegisterTest : public cmtest::CMFixture {};

TEST_F(CMRegisterTest, RowsGetTheNumbersTheRegisterAppended) {
  const QString reg = Path(QStringLiteral("registru.csv"));
  const TRegLucrCols cols = TOptRegLucr().RegLucrCols;
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2024/098"), cols, kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(reg, cols, kTable, u';', 1).Allocated);  // the start row is taken

  TMemRowStore fresh(kCadMultiColCount, 5);
  fresh.SetCell(2, 1, QStringLiteral("vechi"));
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);
  ASSERT_TRUE(AllocRegNumbersCM(rows, 2, 4, reg, cols, kTable, u';'));
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("vechi"));
  const QStringList inRegister = PyFirstColumn(reg);
  ASSERT_EQ(inRegister.size(), 4);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(rows.Cell(2, r), inRegister[r - 1]) << r;
  EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("2024/099"));  // the zero padding kept, as the register counts

  TWorkUndoStack* u = rows.UndoStack();
  ASSERT_EQ(u->Index(), 1);
  u->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(CMRegisterTest, NothingAllocatedLeavesTheTable) {
  TMemRowStore fresh(kCadMultiColCount, 3);
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_FALSE(AllocRegNumbersCM(rows, 1, 2, Path(QStringLiteral("lipsa.csv")), TOptRegLucr().RegLucrCols,
                                 kTable, u';'));
  EXPECT_EQ(wftest::RowsState(rows), before);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_FALSE(sink.errors.isEmpty());
}

// Two works of the exchange kit with the numbers the register handed out.
class CMRegisterSave : public CMRegisterTest {
 protected:
  void SetUp() override {
    CMRegisterTest::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    in.regFile = Path(QStringLiteral("registru.csv"));
    in.reg.NumeTab = kTable;
    in.aut = ancpitest::AncpiSurveyor();
    in.dataLucr = 46375;  // 19.12.2026
    ASSERT_TRUE(CreateRegLucr(in.regFile, QStringLiteral("2024/098"), in.reg.RegLucrCols, kTable, u';'));
    TMemRowStore fresh(kCadMultiColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;  // a first registration: the register takes the whole property
      fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
      fresh.SetCell(wcActe, r, w.deeds.SaveToCsvString(u','));
    }
    rows.TakeRows(fresh);
    ASSERT_TRUE(AllocRegNumbersCM(rows, 1, 2, in.regFile, in.reg.RegLucrCols, kTable, u';'));
  }
  void TearDown() override {
    CMRegisterTest::TearDown();
    ResetVocabRegisters();
  }
  TCMRegIn in;
};

TEST_F(CMRegisterSave, WorksWrittenIntoTheirRowsThenASecondSaveChangesNothing) {
  ASSERT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("2024/099"));
  int saved = 0;
  const TCMReport rep = SaveRowsInRegLucrCM(rows, 1, 2, in, &saved);
  EXPECT_EQ(saved, 2);
  ASSERT_EQ(rep.size(), 4);
  EXPECT_EQ(rep[0].text, QStringLiteral("SALVEAZĂ ÎN REGISTRUL DE LUCRĂRI"));
  EXPECT_TRUE(rep[0].bold);
  EXPECT_TRUE(rep[3].text.startsWith(QStringLiteral("Rândul: 2, "))) << rep[3].text.toStdString();
  EXPECT_TRUE(rep[3].text.contains(QStringLiteral("2024/099")));
  EXPECT_EQ(rep[3].col, int(wcIdTeren));
  // The rows as python3's csv reads them: the numbers with their padding,
  // the work's holders in its row.
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv,sys\n"
                          "rows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))[1:]\n"
                          "print('\\n'.join(r[0]+'|'+str(len(r))+'|'+str(any('Pop' in f for f in r)) for r in rows))"),
           in.regFile});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QStringLiteral("2024/098|27|True\n2024/099|27|True"));
  const TCMReport again = SaveRowsInRegLucrCM(rows, 1, 2, in, &saved);
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(again[2].text, QStringLiteral("Rândul: 1, ") + RegLucrSaveText(3, QStringLiteral("2024/098")));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
}

TEST_F(CMRegisterSave, ANumberTheRegisterDoesNotHoldIsReportedOnItsRow) {
  rows.SetCell(wcIdTeren, 2, QStringLiteral("2030/001"));
  const TCMReport rep = SaveRowsInRegLucrCM(rows, 1, 2, in);
  EXPECT_EQ(rep.last().text, QStringLiteral("Rândul: 2, ") + GetMsgVUD(3032, QStringLiteral("2030/001")));
}

TEST_F(CMRegisterSave, ExportReadByOpenpyxlAndLibreOffice) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  const QString out = Path(QStringLiteral("export.xlsx"));
  int n = 0;
  ASSERT_TRUE(ExportRowsRegLucrXLCM(rows, 1, 2, in, out, &n));
  EXPECT_EQ(n, 2);
  const test::ProcResult r = test::Run(
      QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, openpyxl\n"
                      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                      "assert ws.max_row == 3, ws.max_row\n"
                      "assert ws['A2'].value == '2024/098' and ws['A3'].value == '2024/099', (ws['A2'].value, ws['A3'].value)\n"),
       out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  PLOVIT_REQUIRE_TOOL("soffice");
  const test::ProcResult lo = test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=file://") + Path(QStringLiteral("profile")), QStringLiteral("--headless"),
       QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
       QStringLiteral("--outdir"), tmp.path(), out},
      {}, 120000);
  ASSERT_EQ(lo.exitCode, 0) << lo.err.toStdString();
  QFile csv(Path(QStringLiteral("export.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("\n2024/099,"))) << text.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing
