#include "MdbReader.h"

#include "DdaptSchema.h"

#include <QDate>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <mdbtools.h>

#include <cmath>
#include <vector>

namespace plovit::cadastre {

namespace {

struct MdbHandleCloser {
  MdbHandle* h = nullptr;
  ~MdbHandleCloser() {
    if (h) mdb_close(h);
  }
};

struct MdbTableFree {
  MdbTableDef* t = nullptr;
  ~MdbTableFree() {
    if (t) mdb_free_tabledef(t);
  }
};

// The value of a bound column of the row just fetched.
QVariant MdbCellValue(MdbHandle* mdb, MdbColumn* col, const char* bound, bool& damaged) {
  const int start = col->cur_value_start;
  const int len = col->cur_value_len;
  auto raw = [&](int size) {
    if (start < 0 || start + size > int(mdb->fmt->pg_size)) damaged = true;
    return !damaged;
  };
  switch (col->col_type) {
    case MDB_BOOL:
      // The value lives in the null mask: a set bit (true) leaves the length 0.
      return QVariant(qlonglong(len == 0 ? 1 : 0));
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
      if (len == 0) return QVariant();
      bool ok = false;
      const qlonglong v = QByteArray(bound).trimmed().toLongLong(&ok);
      return ok ? QVariant(v) : QVariant();
    }
    case MDB_DOUBLE:
      if (len == 0 || !raw(8)) return QVariant();
      return QVariant(mdb_get_double(mdb->pg_buf, start));
    case MDB_FLOAT:
      if (len == 0 || !raw(4)) return QVariant();
      return QVariant(double(mdb_get_single(mdb->pg_buf, start)));
    case MDB_DATETIME:
      if (len == 0 || !raw(8)) return QVariant();
      return QVariant(mdb_get_double(mdb->pg_buf, start));
    case MDB_MONEY:
    case MDB_NUMERIC: {
      if (len == 0) return QVariant();
      bool ok = false;
      const double v = QByteArray(bound).trimmed().toDouble(&ok);
      return ok ? QVariant(v) : QVariant();
    }
    default: {
      const QString s = QString::fromUtf8(bound);
      return s.isEmpty() ? QVariant() : QVariant(s);
    }
  }
}

bool MdbCopyTable(MdbHandle* mdb, const TDdaptTable& def, QSqlDatabase& db, QString* error) {
  MdbTableFree table{mdb_read_table_by_name(mdb, const_cast<gchar*>(def.name), MDB_TABLE)};
  if (!table.t) {
    *error = QStringLiteral("the extract has no table %1").arg(QLatin1String(def.name));
    return false;
  }
  if (!mdb_read_columns(table.t) || !table.t->columns) {
    *error = QStringLiteral("the columns of table %1 cannot be read").arg(QLatin1String(def.name));
    return false;
  }
  const int nCols = int(table.t->num_cols);
  const size_t bindSize = mdb->bind_size ? mdb->bind_size : MDB_BIND_SIZE;
  std::vector<std::vector<char>> bound(size_t(nCols), std::vector<char>(bindSize + 1, 0));
  std::vector<int> lens(size_t(nCols), 0);
  for (int i = 0; i < nCols; ++i) mdb_bind_column(table.t, i + 1, bound[size_t(i)].data(), &lens[size_t(i)]);
  // Where each known column sits in the extract's table (-1: not there).
  std::vector<int> where;
  for (const QString& name : def.columns) {
    int found = -1;
    for (int i = 0; i < nCols; ++i) {
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)));
      if (QString::fromUtf8(col->name).compare(name, Qt::CaseInsensitive) == 0) found = i;
    }
    where.push_back(found);
  }
  // A key column not found (libmdb reads a damaged column's name as empty)
  // would leave every search without its joins: the extract is refused.
  for (const QString& key : def.keys)
    if (where[size_t(def.columns.indexOf(key))] < 0) {
      bool unnamed = false;
      for (int i = 0; i < nCols; ++i)
        if (!*static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)))->name) unnamed = true;
      *error = QStringLiteral("table %1 of the extract has no column %2%3")
                   .arg(QLatin1String(def.name), key,
                        unnamed ? QStringLiteral(" (a column of the table has lost its name: the file is damaged)")
                                : QString());
      return false;
    }
  QStringList marks;
  for (int i = 0; i < int(def.columns.size() + def.folded.size()); ++i) marks << QStringLiteral("?");
  QSqlQuery insert(db);
  if (!insert.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
                          .arg(QLatin1String(def.name), marks.join(QLatin1Char(','))))) {
    *error = insert.lastError().text();
    return false;
  }
  mdb_rewind_table(table.t);

  while (mdb_fetch_row(table.t)) {
    bool damaged = false;
    QList<QVariant> values;
    for (size_t k = 0; k < where.size(); ++k) {
      const int i = where[k];
      if (i < 0) {
        values << QVariant();
        continue;
      }
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)));
      bound[size_t(i)][bindSize] = 0;
      values << MdbCellValue(mdb, col, bound[size_t(i)].data(), damaged);
    }
    if (damaged) {
      *error = QStringLiteral("table %1 is damaged (a value lies outside its page)").arg(QLatin1String(def.name));
      return false;
    }
    for (const QString& f : def.folded) {
      const QVariant v = values[def.columns.indexOf(f)];
      values << (v.isNull() ? QVariant() : QVariant(DdaptFold(v.toString())));
    }
    for (int k = 0; k < values.size(); ++k) insert.bindValue(k, values[k]);
    if (!insert.exec()) {
      *error = insert.lastError().text();
      return false;
    }
  }
  return true;
}

}  // namespace

bool MdbExtractToSqlite(const QString& mdbPath, const QString& sqlitePath, QString* error) {
  QString err;
  if (!error) error = &err;
  const QFileInfo fi(mdbPath);
  if (fi.isDir()) {
    *error = QStringLiteral("the extract %1 is a folder, not a file").arg(mdbPath);
    return false;
  }
  if (!fi.isFile() || !fi.isReadable()) {
    *error = QStringLiteral("the extract %1 cannot be read").arg(mdbPath);
    return false;
  }
  MdbHandleCloser mdb{mdb_open(QFile::encodeName(mdbPath).constData(), MDB_NOFLAGS)};
  if (!mdb.h) {
    *error = QStringLiteral("%1 is not an Access database").arg(mdbPath);
    return false;
  }
  if (!mdb_read_catalog(mdb.h, MDB_TABLE)) {
    *error = QStringLiteral("the catalog of %1 cannot be read").arg(mdbPath);
    return false;
  }
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mdbread"));
    db.setDatabaseName(sqlitePath);
    if (!db.open()) {
      *error = db.lastError().text();
    } else {
      QSqlQuery q(db);
      ok = db.transaction();
      for (const QString& s : DdaptCreateStatements())
        if (ok && !q.exec(s)) *error = q.lastError().text(), ok = false;
      for (const TDdaptTable& t : DdaptTables())
        if (ok && !MdbCopyTable(mdb.h, t, db, error)) ok = false;
      if (ok && !db.commit()) *error = db.lastError().text(), ok = false;
      if (!ok) db.rollback();
      q = QSqlQuery();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("mdbread"));
  return ok;
}

bool MdbTableToSqlite(const QString& mdbPath, const QString& tableName, const QString& sqlitePath,
                      QString* error) {
  QString err;
  if (!error) error = &err;
  MdbHandleCloser mdb{mdb_open(QFile::encodeName(mdbPath).constData(), MDB_NOFLAGS)};
  if (!mdb.h) {
    *error = QStringLiteral("%1 is not an Access database").arg(mdbPath);
    return false;
  }
  if (!mdb_read_catalog(mdb.h, MDB_TABLE)) {
    *error = QStringLiteral("the catalog of %1 cannot be read").arg(mdbPath);
    return false;
  }
  QByteArray listed;
  for (guint i = 0; i < mdb.h->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb.h->catalog, i));
    if (e->object_type == MDB_TABLE && QString::fromUtf8(e->object_name).compare(tableName, Qt::CaseInsensitive) == 0)
      listed = e->object_name;
  }
  if (listed.isEmpty()) {
    *error = QStringLiteral("%1 has no table %2").arg(mdbPath, tableName);
    return false;
  }
  MdbTableFree table{mdb_read_table_by_name(mdb.h, listed.data(), MDB_TABLE)};
  if (!table.t || !mdb_read_columns(table.t) || !table.t->columns) {
    *error = QStringLiteral("the columns of table %1 cannot be read").arg(tableName);
    return false;
  }
  const int nCols = int(table.t->num_cols);
  const size_t bindSize = mdb.h->bind_size ? mdb.h->bind_size : MDB_BIND_SIZE;
  std::vector<std::vector<char>> bound(size_t(nCols), std::vector<char>(bindSize + 1, 0));
  std::vector<int> lens(size_t(nCols), 0);
  auto quote = [](QString n) { return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
  QStringList defs, marks;
  for (int i = 0; i < nCols; ++i) {
    mdb_bind_column(table.t, i + 1, bound[size_t(i)].data(), &lens[size_t(i)]);
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)));
    defs << quote(QString::fromUtf8(col->name)) + QStringLiteral(" TEXT");
    marks << QStringLiteral("?");
  }
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mdbread"));
    db.setDatabaseName(sqlitePath);
    if (!db.open()) {
      *error = db.lastError().text();
    } else {
      QSqlQuery q(db);
      const QString name = quote(QString::fromUtf8(listed));
      ok = db.transaction() && q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, defs.join(u", "))) &&
           q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, marks.join(u',')));
      if (!ok) *error = q.lastError().text();
      mdb_rewind_table(table.t);
      while (ok && mdb_fetch_row(table.t)) {
        bool damaged = false;
        for (int i = 0; i < nCols; ++i) {
          auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)));
          bound[size_t(i)][bindSize] = 0;
          QVariant v = MdbCellValue(mdb.h, col, bound[size_t(i)].data(), damaged);
          // Dates as the program writes them; a day number no calendar
          // holds (a damaged cell) keeps its text.
          if (col->col_type == MDB_DATETIME && !v.isNull()) {
            const double day = v.toDouble();
            const QDate date = std::isfinite(day) && std::fabs(day) < 1e8 ? QDate(1899, 12, 30).addDays(qint64(day))
                                                                           : QDate();
            if (date.isValid()) v = date.toString(QStringLiteral("dd.MM.yyyy"));
          }
          q.bindValue(i, v.isNull() ? QVariant() : QVariant(v.toString()));
        }
        if (damaged) {
          *error = QStringLiteral("table %1 is damaged (a value lies outside its page)").arg(tableName);
          ok = false;
        } else if (!q.exec()) {
          *error = q.lastError().text();
          ok = false;
        }
      }
      if (ok && !db.commit()) *error = db.lastError().text(), ok = false;
      if (!ok) db.rollback();
      q = QSqlQuery();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("mdbread"));
  return ok;
}

}  // namespace plovit::cadastre
