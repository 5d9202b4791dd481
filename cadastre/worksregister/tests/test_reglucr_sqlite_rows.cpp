// The SQLite register's numbering and saving read only the rows they need:
// the rows they find must be the rows a whole reading finds, whatever the
// table's own types make of the numbers (blank numbers at the end, a number
// column of integers, a number that the table compares equal to another),
// and the rows written are the only change, read back by python3's sqlite3.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "../../vocab/tests/RecordingSink.h"
#include "OptWorkVUD.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

// A register table whose number column has the given SQL type, the other
// columns text, holding the numbers given (a null QVariant: NULL).
void MakeTable(const QString& path, const QString& numberType, const QList<QVariant>& numbers) {
  const TRegLucrCols cols = TOptRegLucr().RegLucrCols;
  QStringList defs;
  bool first = true;
  for (const TItemColRegLucr& c : cols) {
    if (!c.Utilizat) continue;
    defs << QuoteSqlIdent(c.ColName) + u' ' + (first ? numberType : QStringLiteral("varchar(255)"));
    first = false;
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteSqlIdent(kTable), defs.join(u", "))))
        << q.lastError().text().toStdString();
    for (const QVariant& nr : numbers) {
      q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'x')")
                    .arg(QuoteSqlIdent(kTable), QuoteSqlIdent(cols[0].ColName), QuoteSqlIdent(cols[2].ColName)));
      q.addBindValue(nr);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// Every row as python3's sqlite3 reads it: "rowid|number|third column".
QStringList PyRows(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sqlite3,sys\n"
                          "for r in sqlite3.connect(sys.argv[1]).execute('SELECT rowid, * FROM \"%1\" ORDER BY rowid'):\n"
                          "  print('%d|%s|%s' % (r[0], str(r[1]).replace('\\n', ' '), r[3]))\n")
               .arg(kTable),
           path});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList Values(const QString& nr) {
  QStringList v;
  for (int i = 0; i < TOptRegLucr::kColCount; ++i) v << QString();
  v[0] = nr;
  v[2] = QStringLiteral("Popescu");
  return v;
}

}  // namespace

TEST(RegLucrSqliteRows, NumberingAndSavingFindTheRowsAWholeReadingFinds) {
  PLOVIT_REQUIRE_TOOL("python3");
  struct Case {
    const char* name;
    const char* numberType;
    QList<QVariant> numbers;
    const char* next;      // the number handed out
    const char* saveNr;    // the number then saved
    int saveResult;        // 1 the new row, 0 not found
    int rowsAfter;
  };
  const QVariant null;
  const Case cases[] = {
      {"blank numbers after the last one", "varchar(10)", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("  "),
                                                           null, QStringLiteral("\t\n")},
       "3", "3", 1, 6},
      {"a number column of integers", "integer", {13, 14}, "15", "15", 1, 3},
      {"a real number column", "float", {6.0, 7.0}, "8", "8", 1, 3},
      // The table takes "0016" for the integer 16; the register does not.
      {"a number the table compares equal to another", "integer", {15}, "16", "0016", 0, 2},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.sqlite"));
    MakeTable(file, QString::fromLatin1(c.numberType), c.numbers);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, TOptRegLucr().RegLucrCols, kTable, u';', 1);
    EXPECT_TRUE(a.Allocated) << c.name;
    EXPECT_EQ(a.NrLucr, QString::fromLatin1(c.next)) << c.name;
    const TRegLucrSave s = SaveLucrInRegLucr(file, QString::fromLatin1(c.saveNr), Values(QString::fromLatin1(c.saveNr)),
                                             TOptRegLucr().RegLucrCols, kTable, u';');
    EXPECT_EQ(s.Result, c.saveResult) << c.name;
    EXPECT_FALSE(s.Failed) << c.name;
    const QStringList rows = PyRows(file);
    ASSERT_EQ(rows.size(), c.rowsAfter) << c.name;
    // The number handed out is the last row; a saved work fills that row
    // alone, every row before it is as it was.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("%1|").arg(c.rowsAfter))) << c.name;
    EXPECT_EQ(rows.last().section(u'|', 2), c.saveResult == 1 ? QStringLiteral("Popescu") : QStringLiteral("")) << c.name;
    for (int i = 0; i + 1 < rows.size(); ++i) EXPECT_TRUE(rows[i].endsWith(QStringLiteral("|x"))) << c.name << " " << i;
    EXPECT_TRUE(sink.shown.isEmpty()) << c.name;
  }
}

// A save that needs new pages takes them from the file's free list: a sound
// list gives free pages and the long value is kept; a damaged list that
// hands out a page of the table itself would overwrite other works' rows,
// so nothing is written, the reason is shown and the file stays as it was.
TEST(RegLucrSqliteRows, ASaveTakingPagesFromADamagedFreeListWritesNothing) {
  PLOVIT_REQUIRE_TOOL("python3");
  // A second table dropped leaves free pages; "damage" leaves the list one
  // free page, which is the first leaf of the register's table.
  const QString script = QStringLiteral(R"(
import sqlite3, struct, sys
path, table, damage = sys.argv[1], sys.argv[2], sys.argv[3] == '1'
con = sqlite3.connect(path)
con.execute('CREATE TABLE scratch (b)')
con.executemany('INSERT INTO scratch VALUES (?)', [(b'z' * 3000,)] * 40)
con.commit()
con.execute('DROP TABLE scratch')
con.commit()
root = con.execute('SELECT rootpage FROM sqlite_master WHERE name = ?', (table,)).fetchone()[0]
con.close()
data = bytearray(open(path, 'rb').read())
size = struct.unpack('>H', data[16:18])[0]
assert struct.unpack('>I', data[36:40])[0] > 0, 'no free pages'
if damage:
    page = (root - 1) * size
    assert data[page] == 5, 'the table has one page only'
    first = struct.unpack('>H', data[page + 12:page + 14])[0]
    leaf = struct.unpack('>I', data[page + first:page + first + 4])[0]
    trunk = (struct.unpack('>I', data[32:36])[0] - 1) * size
    data[36:40] = struct.pack('>I', 2)
    data[trunk + 4:trunk + 12] = struct.pack('>II', 1, leaf)
    open(path, 'wb').write(bytes(data))
)");
  for (const bool damaged : {false, true}) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.sqlite"));
    QList<QVariant> numbers;
    for (int i = 1; i <= 600; ++i) numbers << QString::number(i);
    MakeTable(file, QStringLiteral("varchar(10)"), numbers);
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"), script, file, kTable, damaged ? QStringLiteral("1") : QStringLiteral("0")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray before = test::FaultReadFile(file);
    QStringList values = Values(QStringLiteral("600"));
    values[2] = QString(20000, u'P');
    vocabtest::TRecordingSink sink;
    const TRegLucrSave s =
        SaveLucrInRegLucr(file, QStringLiteral("600"), values, TOptRegLucr().RegLucrCols, kTable, u';');
    if (!damaged) {
      EXPECT_EQ(s.Result, 2);
      EXPECT_FALSE(s.Failed);
      const QStringList rows = PyRows(file);
      ASSERT_EQ(rows.size(), 600);
      EXPECT_EQ(rows.last(), QStringLiteral("600|600|") + QString(20000, u'P'));
      EXPECT_EQ(rows.first(), QStringLiteral("1|1|x"));
      continue;
    }
    EXPECT_TRUE(s.Failed);
    EXPECT_EQ(test::FaultReadFile(file), before);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("malformed"))) << sink.shown[0].text.toStdString();
  }
}

// A table whose tree still gives the rows a numbering reads (the last one)
// while a row of a page near them cannot be read: the numbering reads every
// row of the page the new row goes into and of its neighbour, so no number
// is handed out that a reading of the register would not get to, and the
// file stays as it was. A sound table of the same size is numbered.
TEST(RegLucrSqliteRows, ADamagedRowBesideTheNewOneRefusesTheNumber) {
  PLOVIT_REQUIRE_TOOL("python3");
  // The record of one row of the last leaf but one ("-2") or of the last
  // ("-1") given a header longer than the record.
  const QString script = QStringLiteral(R"(
import sqlite3, struct, sys
path, table, which = sys.argv[1], sys.argv[2], int(sys.argv[3])
con = sqlite3.connect(path)
root = con.execute('SELECT rootpage FROM sqlite_master WHERE name = ?', (table,)).fetchone()[0]
con.close()
data = bytearray(open(path, 'rb').read())
size = struct.unpack('>H', data[16:18])[0]
def varint(at):
    v = 0
    for i in range(9):
        b = data[at + i]
        if i == 8:
            return (v << 8) | b, at + 9
        v = (v << 7) | (b & 0x7f)
        if b < 0x80:
            return v, at + i + 1
leaves = []
def walk(page):
    base = (page - 1) * size
    head = base + (100 if page == 1 else 0)
    kind, count = data[head], struct.unpack('>H', data[head + 3:head + 5])[0]
    cells = [base + struct.unpack('>H', data[head + (12 if kind == 5 else 8) + 2 * i:][:2])[0] for i in range(count)]
    if kind == 13:
        leaves.append(cells)
        return
    assert kind == 5
    for c in cells:
        walk(struct.unpack('>I', data[c:c + 4])[0])
    walk(struct.unpack('>I', data[head + 8:head + 12])[0])
walk(root)
assert len(leaves) > 3, 'the table has too few pages'
if which:
    cells = leaves[which]
    cell = cells[len(cells) // 2]
    _, at = varint(cell)
    _, at = varint(at)
    data[at] = 0x7f
    open(path, 'wb').write(bytes(data))
print(len(leaves))
)");
  for (const int which : {0, -1, -2}) {
    SCOPED_TRACE(which);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.sqlite"));
    QList<QVariant> numbers;
    for (int i = 1; i <= 600; ++i) numbers << QString::number(i);
    MakeTable(file, QStringLiteral("varchar(10)"), numbers);
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file, kTable, QString::number(which)});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray before = test::FaultReadFile(file);
    vocabtest::TRecordingSink sink;
    const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, TOptRegLucr().RegLucrCols, kTable, u';', 1);
    if (which == 0) {
      EXPECT_TRUE(a.Allocated);
      EXPECT_EQ(a.NrLucr, QStringLiteral("601"));
      const QStringList rows = PyRows(file);
      ASSERT_EQ(rows.size(), 601);
      EXPECT_TRUE(rows.last().startsWith(QStringLiteral("601|601|"))) << rows.last().toStdString();
      continue;
    }
    EXPECT_FALSE(a.Allocated);
    EXPECT_TRUE(a.Failed);
    EXPECT_EQ(test::FaultReadFile(file), before);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("malformed"))) << sink.shown[0].text.toStdString();
  }
}
