// The SQLite register through Qt Sql: one connection and one BEGIN IMMEDIATE
// transaction per operation, identifiers through QuoteSqlIdent, every value a
// bound parameter.
#include <QAtomicInt>
#include <algorithm>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"

namespace plovit::cadastre::reglucr {

namespace {

QAtomicInt g_connNr;

// The SQL type of a column by its kind.
QString SqlTypeOf(TTipInfoRegLucr k) {
  switch (k) {
    case tirlNrLucr: return QStringLiteral("varchar(10)");
    case tirlDataLucr:
    case tirlDataCer:
    case tirlDataSol: return QStringLiteral("timestamp");
    case tirlBeneficiari:
    case tirlStare:
    case tirlSolutie:
    case tirlInspector:
    case tirlAsistReg:
    case tirlRegistrator:
    case tirlDeponent:
    case tirlExecutant: return QStringLiteral("varchar(128)");
    case tirlContrServ:
    case tirlTarla:
    case tirlParcela:
    case tirlModComunic: return QStringLiteral("varchar(32)");
    case tirlUAT:
    case tirlOCPI_BCPI:
    case tirlObiect:
    case tirlNrIE_Cad_CF: return QStringLiteral("varchar(64)");
    case tirlNrCerOCPI: return QStringLiteral("varchar(24)");
    case tirlCodLucr: return QStringLiteral("varchar(12)");
    case tirlTaxe: return QStringLiteral("float");
    case tirlFisLucr: return QStringLiteral("memo");
    default: return QStringLiteral("varchar(255)");
  }
}

QString FieldText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// One connection of one operation; removed with the object.
class TConn {
 public:
  explicit TConn(const QString& path) : FName(QStringLiteral("reglucr-%1").arg(g_connNr.fetchAndAddRelaxed(1))) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockTries * kLockStepMs));
  }
  ~TConn() {
    {
      QSqlDatabase db = QSqlDatabase::database(FName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FName);
  }
  QSqlDatabase Db() const { return QSqlDatabase::database(FName, false); }

 private:
  QString FName;
};

class TSqliteStore : public TStore {
 public:
  TSqliteStore(const QString& fileName, const QString& table) : FFile(fileName), FTable(table) {}
  ~TSqliteStore() override { Abort(); }

  bool Open(QString& err, bool& tableFound) override {
    tableFound = false;
    if (!QFileInfo(FFile).isFile()) {
      err = cadastre::RegLucrText(cadastre::rltMissing, {FFile});
      return false;
    }
    FConn = std::make_unique<TConn>(FFile);
    QSqlDatabase db = FConn->Db();
    if (!db.open()) return Fail(err, db.lastError().text());
    QSqlQuery q(db);
    // An operation that reads only the rows it needs has the cells of every
    // page it reads or writes checked as the page is loaded: a damaged page
    // is refused before a row goes into it.
    if (FOnDemand && !q.exec(QStringLiteral("PRAGMA cell_size_check = ON"))) return Fail(err, q.lastError().text());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail(err, q.lastError().text());
    FInTrans = true;
    QString why;
    if (FOnDemand && !FreePages(FFreeAtStart, why)) return Fail(err, why);
    if (FOnDemand && !PagesMiscounted(FPagesMiscounted, why)) return Fail(err, why);
    QStringList tables;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
      return Fail(err, q.lastError().text());
    while (q.next()) tables << q.value(0).toString();
    if (!FindRegLucrTable(tables, FTable, FListed)) {
      Abort();
      return false;
    }
    tableFound = true;
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteSqlIdent(FListed))))
      return Fail(err, q.lastError().text());
    while (q.next()) FColumns << q.value(1).toString();
    if (FColumns.isEmpty()) return Fail(err, cadastre::RegLucrText(cadastre::rltNoColumns, {FListed}));
    if (FOnDemand) return true;
    if (!q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QuoteSqlIdent(FListed))))
      return Fail(err, q.lastError().text());
    return Take(q, err);
  }

  const QList<QStringList>& Rows() const override { return FRows; }

  void ReadOnDemand() override { FOnDemand = true; }

  // The file keeps its texts in UTF-8 (as every register this program makes).
  bool Utf8Database() const {
    if (FEncoding.isEmpty()) {
      QSqlQuery q(FConn->Db());
      FEncoding = q.exec(QStringLiteral("PRAGMA encoding")) && q.next() ? q.value(0).toString() : QStringLiteral("?");
    }
    return FEncoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
  }

  int RowCount() const override {
    if (!FOnDemand) return int(FRows.size());
    // The rows this operation added are in the table too.
    QSqlQuery q(FConn->Db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteSqlIdent(FListed))) || !q.next()) return -1;
    return q.value(0).toInt();
  }

  QStringList Row(int row) const override { return FRows[row]; }

  // The last row whose number is not blank: the table read backwards from
  // its end by rowid, up to the first such row. The blanks are those the
  // program's trimming drops; a number that reads otherwise in the table
  // than as text (a number column) is judged by the program on every row.
  int LastNumberedRow() const override {
    if (!FOnDemand) return TStore::LastNumberedRow();
    const int got = FetchOne(QStringLiteral("WHERE trim(%1, ' ' || char(9, 10, 11, 12, 13)) <> '' "
                                            "ORDER BY rowid DESC LIMIT 1"),
                             {});
    if (got == kFetchFailed || (got >= 0 && FRows[got].value(0).trimmed().isEmpty())) return ReadAllThen([&] {
        return TStore::LastNumberedRow();
      });
    return got;
  }

  int FindNumberRow(const QString& nr, bool trimmed) const override {
    if (!FOnDemand || trimmed) return TStore::FindNumberRow(nr, trimmed);
    const int got = FetchOne(QStringLiteral("WHERE %1 = ? ORDER BY rowid DESC LIMIT 1"), nr);
    // The table's comparison may take "0015" for 15 where the program's
    // does not: then every row is judged by the program.
    if (got == kFetchFailed || (got >= 0 && FRows[got].value(0) != nr))
      return ReadAllThen([&] { return TStore::FindNumberRow(nr, trimmed); });
    return got;
  }

  bool IsStartRow(int row) const override { return FStart[row]; }

  bool TakeStartRow(int row, QString& err) override {
    QStringList empty{FRows[row].value(0)};
    while (empty.size() < FColumns.size()) empty << QStringLiteral("");
    if (!SetValues(row, empty, err)) return false;
    FStart[row] = false;
    return true;
  }

  // A new row holds the number and empty texts.
  bool AppendNumber(const QString& nr, QString& err) override {
    QStringList names, marks;
    for (const QString& c : FColumns) names << QuoteSqlIdent(c), marks << QStringLiteral("?");
    QSqlQuery q(FConn->Db());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QuoteSqlIdent(FListed), names.join(u", "), marks.join(u", ")));
    q.addBindValue(nr);
    for (int i = 1; i < FColumns.size(); ++i) q.addBindValue(QStringLiteral(""));
    if (!q.exec()) return Fail(err, q.lastError().text());
    FRowIds << q.lastInsertId().toLongLong();
    FWritten.append({FRowIds.last(), nr});
    QStringList row{nr};
    while (row.size() < FColumns.size()) row << QString();
    FRows << row;
    FStart << false;
    return true;
  }

  bool SetValues(int row, const QStringList& values, QString& err) override {
    const int n = std::min(int(FColumns.size()), int(values.size()));
    if (n < 2) return true;
    // A text is bound as its UTF-8 bytes taken as text: bound as UTF-16, a
    // value that opens with U+FEFF would lose it to the driver, which takes
    // it for a byte-order mark. (A register kept in UTF-16 takes the texts
    // as they are.)
    const bool utf8 = Utf8Database();
    QStringList sets;
    for (int i = 1; i < n; ++i)
      sets << QuoteSqlIdent(FColumns[i]) + (utf8 ? QStringLiteral(" = CAST(? AS TEXT)") : QStringLiteral(" = ?"));
    QSqlQuery q(FConn->Db());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuoteSqlIdent(FListed), sets.join(u", ")));
    for (int i = 1; i < n; ++i) {
      if (utf8) q.addBindValue(values[i].toUtf8());
      else q.addBindValue(values[i]);
    }
    q.addBindValue(FRowIds[row]);
    if (!q.exec()) return Fail(err, q.lastError().text());
    FWritten.append({FRowIds[row], FRows[row].value(0)});
    return true;
  }

  bool Commit(QString& err) override {
    if (!FInTrans) return true;
    QSqlQuery q(FConn->Db());
    // The rows written are read back before they are kept: a table whose
    // own rules (a trigger, a column that makes "0013" the number 13) do not
    // keep a work's number as written gets nothing written, and the number
    // is not handed out.
    for (const auto& [rowId, nr] : FWritten) {
      q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(QuoteSqlIdent(FColumns[0]), QuoteSqlIdent(FListed)));
      q.addBindValue(rowId);
      if (!q.exec()) return Fail(err, q.lastError().text());
      const QString held = q.next() ? FieldText(q.value(0)) : QString();
      if (held != nr) return Fail(err, cadastre::RegLucrText(cadastre::rltNumberNotKept, {FListed, nr, held}));
    }
    // In a damaged file a row written can leave the table unreadable past it,
    // and a table whose tree was damaged before can still give its rows to a
    // reading while a row added into it leaves them unreadable. An operation
    // that read the whole table reads it again as a reading of the register
    // reads it. One that read only the rows it needed has had the cells of
    // every page it loaded checked as it loaded it; after its writes, every
    // row of the pages a written row lies on and of their neighbours (the
    // pages a write can move rows between) is read to its last field: the
    // rows as far on each side of a written one as two pages can hold. The
    // pages it did not touch are as they were, unless the writes took pages
    // from the file's free list or gave some back (a damaged list can hand
    // out a page the table uses) or the file's count of its pages is not its
    // size (a new page could then land on a used one): then the file's own
    // check looks at every page and every row of the table. No number is
    // handed out whose place in the table a reading could not get past.
    if (!FWritten.isEmpty() && FOnDemand) {
      int freeNow = FFreeAtStart;
      QString why;
      if (!FreePages(freeNow, why)) return Fail(err, why);
      if (FPagesMiscounted || freeNow != FFreeAtStart) {
        if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(QuoteSqlIdent(FListed))) || !q.next())
          return Fail(err, q.lastError().text());
        const QString said = q.value(0).toString();
        if (said != QLatin1String("ok"))
          return Fail(err, QStringLiteral("database disk image is malformed (%1)").arg(said));
      } else if (!RowsAroundWrittenRead(why)) {
        return Fail(err, why);
      }
    } else if (!FWritten.isEmpty()) {
      if (!q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QuoteSqlIdent(FListed))))
        return Fail(err, q.lastError().text());
      while (q.next()) {
      }
      if (q.lastError().isValid()) return Fail(err, q.lastError().text());
    }
    q.finish();
    if (!q.exec(QStringLiteral("COMMIT"))) return Fail(err, q.lastError().text());
    FInTrans = false;
    q.finish();
    FConn.reset();
    return true;
  }

  void Abort() override {
    if (FConn && FInTrans) {
      QSqlQuery q(FConn->Db());
      q.exec(QStringLiteral("ROLLBACK"));
    }
    FInTrans = false;
    FConn.reset();
  }

 private:
  static constexpr int kFetchFailed = -2;

  // The rows a query gives (rowid first) taken into the store's rows.
  bool Take(QSqlQuery& q, QString& err) const {
    // The record's field count once: asking the query for its record makes
    // a copy of every field.
    const int fields = q.record().count();
    while (q.next()) {
      FRowIds << q.value(0).toLongLong();
      QStringList row;
      row.reserve(fields - 1);
      bool start = true;
      for (int i = 1; i < fields; ++i) {
        row << FieldText(q.value(i));
        if (i > 1 && !q.value(i).isNull()) start = false;
      }
      FRows << row;
      FStart << start;
    }
    if (q.lastError().isValid()) {
      err = q.lastError().text();
      return false;
    }
    return true;
  }

  // The one row the condition (on the number column, %1) finds, taken into
  // the store's rows: its index, -1 when none, kFetchFailed on an error.
  int FetchOne(const QString& condition, const QString& bound) const {
    QSqlQuery q(FConn->Db());
    q.prepare(QStringLiteral("SELECT rowid, * FROM %1 ").arg(QuoteSqlIdent(FListed)) +
              condition.arg(QuoteSqlIdent(FColumns[0])));
    if (!bound.isNull()) q.addBindValue(bound);
    if (!q.exec()) return kFetchFailed;
    const qsizetype before = FRows.size();
    QString err;
    if (!Take(q, err)) return kFetchFailed;
    return FRows.size() > before ? int(FRows.size() - 1) : -1;
  }

  // Every row read as a whole reading reads them; then f over them. An
  // error while reading leaves the rows read so far (an operation on them
  // finds its row or not, and the commit reads the whole table again).
  template <class F>
  int ReadAllThen(F&& f) const {
    FRows.clear(), FRowIds.clear(), FStart.clear();
    FOnDemand = false;
    QSqlQuery q(FConn->Db());
    QString err;
    if (q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QuoteSqlIdent(FListed)))) Take(q, err);
    return f();
  }

  // The pages on the file's free list.
  bool FreePages(int& n, QString& why) const {
    QSqlQuery q(FConn->Db());
    if (!q.exec(QStringLiteral("PRAGMA freelist_count")) || !q.next()) {
      why = q.lastError().text();
      return false;
    }
    n = q.value(0).toInt();
    return true;
  }

  // The file's count of its pages does not give its size.
  bool PagesMiscounted(bool& miscounted, QString& why) const {
    QSqlQuery q(FConn->Db());
    if (!q.exec(QStringLiteral("PRAGMA page_count")) || !q.next()) {
      why = q.lastError().text();
      return false;
    }
    const qint64 pages = q.value(0).toLongLong();
    if (!q.exec(QStringLiteral("PRAGMA page_size")) || !q.next()) {
      why = q.lastError().text();
      return false;
    }
    FPageSize = q.value(0).toLongLong();
    miscounted = pages * FPageSize != QFileInfo(FFile).size();
    return true;
  }

  // Every field of the rows around each written one read by the file: as
  // many rows before and after it in the table's order as two pages can
  // hold at the most (a row takes no less than six bytes of a page).
  bool RowsAroundWrittenRead(QString& why) const {
    const qint64 reach = 2 * std::max<qint64>(FPageSize, 512) / 6 + 1;
    // The greatest of a row's fields needs every one of them whole (an empty
    // text last makes it the function of a row even for one column).
    QStringList fields;
    for (const QString& c : FColumns) fields << QuoteSqlIdent(c);
    fields << QStringLiteral("''");
    const QString all = QStringLiteral("count(max(%1))").arg(fields.join(u", "));
    const QString table = QuoteSqlIdent(FListed);
    QSqlQuery q(FConn->Db());
    for (const auto& written : FWritten) {
      for (const bool before : {true, false}) {
        q.prepare(QStringLiteral("SELECT %1 FROM (SELECT * FROM %2 WHERE rowid %3 ? ORDER BY rowid %4 LIMIT ?)")
                      .arg(all, table, before ? QStringLiteral("<=") : QStringLiteral(">"),
                           before ? QStringLiteral("DESC") : QStringLiteral("ASC")));
        q.addBindValue(written.first);
        q.addBindValue(reach);
        if (!q.exec() || !q.next()) {
          why = q.lastError().text();
          return false;
        }
      }
    }
    q.finish();
    return true;
  }

  bool Fail(QString& err, const QString& why) {
    err = QStringLiteral("%1: %2").arg(FFile, why);
    Abort();
    return false;
  }
  QString FFile, FTable, FListed;
  std::unique_ptr<TConn> FConn;
  bool FInTrans = false;
  int FFreeAtStart = 0;
  bool FPagesMiscounted = false;
  mutable qint64 FPageSize = 0;
  QStringList FColumns;
  // Only the rows an operation asked for (FOnDemand), else every row in
  // rowid order.
  mutable bool FOnDemand = false;
  mutable QString FEncoding;
  mutable QList<qint64> FRowIds;
  QList<QPair<qint64, QString>> FWritten;  // (rowid, work number) of the rows written
  mutable QList<QStringList> FRows;
  mutable QList<bool> FStart;
};

}  // namespace

std::unique_ptr<TStore> MakeSqliteStore(const QString& fileName, const QString& table) {
  return std::make_unique<TSqliteStore>(fileName, table);
}

bool NewSqliteRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                       const QString& table, QString& err, const QList<QStringList>* rows) {
  QStringList defs;
  QStringList names;
  for (const TItemColRegLucr& c : cols) {
    if (!c.Utilizat) continue;
    names << QuoteSqlIdent(c.ColName);
    defs << names.last() + u' ' + SqlTypeOf(c.TipInfo);
  }
  TConn conn(path);
  QSqlDatabase db = conn.Db();
  if (!db.open()) {
    err = db.lastError().text();
    return false;
  }
  QSqlQuery q(db);
  bool ok = q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteSqlIdent(table), defs.join(u", ")));
  if (ok && !rows) {
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QuoteSqlIdent(table), names[0]));
    q.addBindValue(startNr);
    ok = q.exec();
  }
  if (ok && rows) ok = q.exec(QStringLiteral("BEGIN"));
  for (int r = 0; ok && rows && r < rows->size(); ++r) {
    const QStringList& row = (*rows)[r];
    const int n = std::min(int(row.size()), int(names.size()));
    if (n == 0) continue;
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QuoteSqlIdent(table), names.mid(0, n).join(u", "), marks.join(u", ")));
    for (int i = 0; i < n; ++i) q.addBindValue(row[i].isNull() ? QStringLiteral("") : row[i]);
    ok = q.exec();
  }
  if (ok && rows) ok = q.exec(QStringLiteral("COMMIT"));
  if (!ok) err = cadastre::RegLucrText(cadastre::rltCannotMake, {q.lastError().text()});
  q.finish();
  return ok;
}

}  // namespace plovit::cadastre::reglucr
