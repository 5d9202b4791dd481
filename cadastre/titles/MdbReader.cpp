#include "MdbReader.h"

#include "DdaptSchema.h"

#include <QDate>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <mdbtools.h>
#include <sched.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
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

// A prepared statement that is finalized when it goes.
struct TSqliteStmt {
  sqlite3_stmt* s = nullptr;
  ~TSqliteStmt() {
    if (s) sqlite3_finalize(s);
  }
};

QString SqliteError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Whether the column's values are read from the row's bytes (numbers, dates
// and yes/no) rather than from the text libmdb makes of them.
bool MdbReadRaw(int type) {
  switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_DOUBLE:
    case MDB_FLOAT:
    case MDB_DATETIME:
      return true;
    default:
      return false;
  }
}

// A value of the copy, held until its row is written: NULL, a whole number,
// a real number or a text (its UTF-8 bytes).
struct TCopyCell {
  enum TKind { Null, Whole, Real, Text } kind = Null;
  qint64 whole = 0;
  double real = 0;
  std::string text;
};

int BindCopyCell(sqlite3_stmt* st, int k, const TCopyCell& c) {
  switch (c.kind) {
    case TCopyCell::Whole:
      return sqlite3_bind_int64(st, k, c.whole);
    case TCopyCell::Real:
      return sqlite3_bind_double(st, k, c.real);
    case TCopyCell::Text:
      return sqlite3_bind_text(st, k, c.text.data(), int(c.text.size()), SQLITE_STATIC);
    default:
      return sqlite3_bind_null(st, k);
  }
}

// The value of a column of the row just fetched as the type it is: whole
// numbers and yes/no as integers, real numbers and dates (days since
// 30.12.1899) as reals, texts as texts (an empty one as NULL), money and
// decimals from their text as reals. The text of the value goes into *text
// for the folded column (null when the value is not a text). damaged is set
// when the value lies outside its page.
void MdbTakeCell(MdbHandle* mdb, MdbColumn* col, const char* bound, bool& damaged, QString* text, TCopyCell& out) {
  const int start = col->cur_value_start;
  const int len = col->cur_value_len;
  auto raw = [&](int size) {
    if (start < 0 || start + size > int(mdb->fmt->pg_size)) damaged = true;
    return !damaged;
  };
  const auto* page = static_cast<const unsigned char*>(mdb->pg_buf);
  if (text) *text = QString();
  out.kind = TCopyCell::Null;
  auto whole = [&](qint64 v) {
    if (text) *text = QString::number(v);
    out.kind = TCopyCell::Whole, out.whole = v;
  };
  auto real = [&](double v) {
    if (text) *text = QVariant(v).toString();
    out.kind = TCopyCell::Real, out.real = v;
  };
  switch (col->col_type) {
    case MDB_BOOL:
      // The value lives in the null mask: a set bit (true) leaves the length 0.
      return whole(len == 0 ? 1 : 0);
    case MDB_BYTE:
      if (len == 0 || !raw(1)) return;
      return whole(page[start]);
    case MDB_INT:
      if (len == 0 || !raw(2)) return;
      return whole(std::int16_t(mdb_get_int16(mdb->pg_buf, start)));
    case MDB_LONGINT:
      if (len == 0 || !raw(4)) return;
      return whole(std::int32_t(mdb_get_int32(mdb->pg_buf, start)));
    case MDB_DOUBLE:
    case MDB_DATETIME:
      if (len == 0 || !raw(8)) return;
      return real(mdb_get_double(mdb->pg_buf, start));
    case MDB_FLOAT:
      if (len == 0 || !raw(4)) return;
      return real(double(mdb_get_single(mdb->pg_buf, start)));
    case MDB_MONEY:
    case MDB_NUMERIC: {
      if (len == 0) return;
      bool ok = false;
      const double v = QByteArray(bound).trimmed().toDouble(&ok);
      if (ok) real(v);
      return;
    }
    default: {
      const std::size_t n = std::strlen(bound);
      if (n == 0) return;
      bool ascii = true;
      for (std::size_t i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(bound[i]) < 0x80;
      // A text of ASCII goes as it is; another through its Unicode form, so
      // that bytes that are not UTF-8 are stored as they always were.
      out.kind = TCopyCell::Text;
      if (ascii && !text) {
        out.text.assign(bound, n);
        return;
      }
      const QString s = ascii ? QString::fromLatin1(bound, qsizetype(n)) : QString::fromUtf8(bound, qsizetype(n));
      if (text) *text = s;
      if (ascii) {
        out.text.assign(bound, n);
      } else {
        const QByteArray utf8 = s.toUtf8();
        out.text.assign(utf8.constData(), std::size_t(utf8.size()));
      }
      return;
    }
  }
}

// The text of a cell of a Jet4 text column when every character of it is
// ASCII (what the conversion to UTF-8 makes of it byte for byte), cut at
// limit bytes; false, with out untouched, for any other text, which goes
// through libmdb's conversion. The value is either two bytes per character
// or, after the FF FE mark, one byte per character with a zero byte
// switching between the two forms (a switch is left to libmdb).
bool MdbAsciiText(MdbHandle* mdb, int start, int len, std::size_t limit, std::string& out) {
  if (start < 0 || len <= 0 || start + len > int(mdb->fmt->pg_size)) return false;
  const auto* p = static_cast<const unsigned char*>(mdb->pg_buf) + start;
  if (len >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
    for (int i = 2; i < len; ++i)
      if (p[i] == 0 || p[i] >= 0x80) return false;
    out.assign(reinterpret_cast<const char*>(p + 2), std::min(std::size_t(len - 2), limit));
    return true;
  }
  if (len % 2 != 0) return false;
  for (int i = 0; i < len; i += 2)
    if (p[i] == 0 || p[i] >= 0x80 || p[i + 1] != 0) return false;
  const std::size_t n = std::min(std::size_t(len / 2), limit);
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = char(p[2 * i]);
  return true;
}

// The folded form (DdaptFoldUtf8) of a text cell, or NULL for a NULL one: a
// text of ASCII folded from its bytes, another through its Unicode form.
void FoldCopyText(const TCopyCell& cell, TCopyCell& out) {
  if (cell.kind != TCopyCell::Text) {
    out.kind = TCopyCell::Null;
    return;
  }
  out.kind = TCopyCell::Text;
  const std::string& t = cell.text;
  if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    const QByteArray folded = DdaptFoldUtf8(QString::fromUtf8(t.data(), qsizetype(t.size())));
    out.text.assign(folded.constData(), std::size_t(folded.size()));
    return;
  }
  // Trimmed of the blanks QString::trimmed takes, letters in upper case.
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t b = 0, e = t.size();
  while (b < e && blank(t[b])) ++b;
  while (e > b && blank(t[e - 1])) --e;
  out.text.resize(e - b);
  for (std::size_t i = b; i < e; ++i) out.text[i - b] = t[i] >= 'a' && t[i] <= 'z' ? char(t[i] - 32) : t[i];
}

// The rows of a table written into the copy a batch at a time, through one
// statement of many rows; the rows left at the end one by one. The cells of
// a row stay as they were filled until the row is written. A column the
// extract lacks (absent) is NULL in the statement itself, bound in no row.
class TCopyWriter {
 public:
  TCopyWriter(sqlite3* db, const char* table, std::vector<char> absent)
      : FDb(db), FTable(table), FParams(std::max(1, int(absent.size()))), FAbsent(std::move(absent)) {
    FAbsent.resize(std::size_t(FParams), 0);
    FBound = int(std::count(FAbsent.begin(), FAbsent.end(), 0));
  }

  bool Prepare(QString* error) {
    const int limit = sqlite3_limit(FDb, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    FBatch = std::clamp(limit / std::max(1, FBound), 1, 64);
    FCells.assign(std::size_t(FBatch) * std::size_t(FParams), TCopyCell{});
    return PrepareRows(1, FOne.s, error);
  }
  // The cells of the next row, to be filled.
  TCopyCell* NextRow() { return FCells.data() + std::size_t(FFilled) * std::size_t(FParams); }
  // The row filled; a full batch is written.
  bool RowDone(QString* error) {
    if (++FFilled < FBatch) return true;
    FFilled = 0;
    // The statement of many rows is made for a table that fills one batch.
    if (FBatch > 1 && !FMany.s && !PrepareRows(FBatch, FMany.s, error)) return false;
    return Write(FBatch == 1 ? FOne.s : FMany.s, 0, FBatch, error);
  }
  // The rows left written.
  bool Finish(QString* error) {
    for (int r = 0; r < FFilled; ++r)
      if (!Write(FOne.s, r, 1, error)) return false;
    FFilled = 0;
    return true;
  }

 private:
  bool PrepareRows(int rows, sqlite3_stmt*& st, QString* error) {
    QByteArray one = "(";
    for (int i = 0; i < FParams; ++i) one += QByteArray(i ? "," : "") + (FAbsent[std::size_t(i)] ? "NULL" : "?");
    one += ')';
    QByteArray sql = "INSERT INTO \"" + QByteArray(FTable) + "\" VALUES ";
    for (int r = 0; r < rows; ++r) sql += (r ? "," : "") + one;
    if (sqlite3_prepare_v2(FDb, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) return true;
    *error = SqliteError(FDb);
    return false;
  }
  bool Write(sqlite3_stmt* st, int first, int rows, QString* error) {
    // Every parameter bound, a NULL too: no pass that clears them first.
    int rc = SQLITE_OK, k = 0;
    for (int r = 0; r < rows && rc == SQLITE_OK; ++r)
      for (int p = 0; p < FParams && rc == SQLITE_OK; ++p)
        if (!FAbsent[std::size_t(p)])
          rc = BindCopyCell(st, ++k, FCells[std::size_t(first + r) * std::size_t(FParams) + std::size_t(p)]);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) *error = SqliteError(FDb);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  }

  sqlite3* FDb;
  const char* FTable;
  int FParams, FBound = 0, FBatch = 1, FFilled = 0;
  std::vector<char> FAbsent;
  std::vector<TCopyCell> FCells;
  TSqliteStmt FOne, FMany;
};

bool MdbCopyTable(MdbHandle* mdb, const TDdaptTable& def, sqlite3* db, QString* error) {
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
  // Only the columns copied get a buffer, and only those read as text: the
  // numbers are read from the row itself, so libmdb writes no text of them.
  std::vector<std::vector<char>> bound(static_cast<size_t>(nCols));
  std::vector<int> lens(size_t(nCols), 0);
  std::vector<MdbColumn*> cols(where.size(), nullptr);
  // Texts and memos are taken as libmdb makes them of the row, cut where its
  // bound buffer would cut them, without the copy into that buffer.
  std::vector<char> direct(where.size(), 0);
  for (size_t k = 0; k < where.size(); ++k) {
    const int i = where[k];
    if (i < 0) continue;
    cols[k] = static_cast<MdbColumn*>(g_ptr_array_index(table.t->columns, guint(i)));
    if (cols[k]->col_type == MDB_TEXT || cols[k]->col_type == MDB_MEMO) direct[k] = 1;
    if (direct[k] || MdbReadRaw(cols[k]->col_type) || !bound[size_t(i)].empty()) continue;
    bound[size_t(i)].assign(bindSize + 1, 0);
    mdb_bind_column(table.t, i + 1, bound[size_t(i)].data(), &lens[size_t(i)]);
  }
  // The position of each folded column among the known ones.
  std::vector<int> foldedAt;
  for (const QString& f : def.folded) foldedAt.push_back(int(def.columns.indexOf(f)));
  // The columns the extract lacks, and the folded forms of those.
  std::vector<char> absent;
  for (int i : where) absent.push_back(i < 0);
  for (int at : foldedAt) absent.push_back(where[size_t(at)] < 0);
  TCopyWriter writer(db, def.name, std::move(absent));
  if (!writer.Prepare(error)) return false;
  std::vector<QString> texts(where.size());
  // The text form of a folded column that is not a text (a number is folded
  // in its text form); a text is folded from the cell's own bytes.
  std::vector<char> wantText(where.size(), 0);
  for (int at : foldedAt) wantText[size_t(at)] = !direct[size_t(at)];
  // The table's page map tells where its rows lie; libmdb reads a map that is
  // missing or shorter than its header without looking.
  const unsigned char* map = table.t->usage_map;
  if (!map || table.t->map_sz < 1 || (map[0] == 0 && table.t->map_sz < 5)) {
    *error = QStringLiteral("table %1 is damaged (its page map cannot be read)").arg(QLatin1String(def.name));
    return false;
  }
  mdb_rewind_table(table.t);

  static const char kEmpty[1] = {0};
  // The texts libmdb made of the row, one buffer per column.
  std::vector<std::string> rowTexts(where.size());
  const size_t cut = mdb->bind_size;
  while (mdb_fetch_row(table.t)) {
    bool damaged = false;
    TCopyCell* cells = writer.NextRow();
    for (size_t k = 0; k < where.size(); ++k) {
      const int i = where[k];
      if (i < 0) {
        cells[k].kind = TCopyCell::Null;
        continue;
      }
      if (direct[k]) {
        MdbColumn* col = cols[k];
        const char* cell = kEmpty;
        if (col->cur_value_len > 0 && cut > 0) {
          std::string& text = rowTexts[k];
          if (col->col_type == MDB_TEXT && !IS_JET3(mdb) &&
              MdbAsciiText(mdb, col->cur_value_start, col->cur_value_len, cut - 1, text)) {
            cell = text.c_str();
          } else if (char* t = mdb_col_to_string(mdb, mdb->pg_buf, col->cur_value_start, col->col_type,
                                                 col->cur_value_len)) {
            text.assign(t, std::min(std::strlen(t), cut - 1));
            g_free(t);
            cell = text.c_str();
          }
        }
        MdbTakeCell(mdb, col, cell, damaged, wantText[k] ? &texts[k] : nullptr, cells[k]);
        continue;
      }
      std::vector<char>& b = bound[size_t(i)];
      if (!b.empty()) b[bindSize] = 0;
      MdbTakeCell(mdb, cols[k], b.empty() ? kEmpty : b.data(), damaged, wantText[k] ? &texts[k] : nullptr, cells[k]);
    }
    if (damaged) {
      *error = QStringLiteral("table %1 is damaged (a value lies outside its page)").arg(QLatin1String(def.name));
      return false;
    }
    for (size_t j = 0; j < foldedAt.size(); ++j) {
      const size_t at = size_t(foldedAt[j]);
      TCopyCell& c = cells[where.size() + j];
      if (direct[at]) {
        FoldCopyText(cells[at], c);
        continue;
      }
      const QString& value = texts[at];
      if (value.isNull()) {
        c.kind = TCopyCell::Null;
      } else {
        const QByteArray folded = DdaptFoldUtf8(value);
        c.kind = TCopyCell::Text;
        c.text.assign(folded.constData(), std::size_t(folded.size()));
      }
    }
    if (!writer.RowDone(error)) return false;
  }
  return writer.Finish(error);
}

}  // namespace

namespace {

// Tables [from, to) of DdaptTables read from the open extract into the SQLite
// file db (every table of the copy made there) in one transaction through
// prepared statements; stop, when set, ends the reading before the next table.
bool MdbCopyTables(MdbHandle* mdb, sqlite3* db, int from, int to, QString* error,
                   const std::atomic<bool>* stop = nullptr) {
  auto exec = [&](const QByteArray& sql) {
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    *error = SqliteError(db);
    return false;
  };
  // The copy is the reader's own, removed whatever becomes of the run: it
  // waits for no disk flush. Large pages: the copy is written, and read back
  // by the program, in a few dozen pieces rather than hundreds.
  bool ok = exec("PRAGMA page_size=65536") && exec("PRAGMA synchronous=OFF") && exec("PRAGMA journal_mode=OFF") &&
            exec("PRAGMA locking_mode=EXCLUSIVE") && exec("PRAGMA cache_size=-65536") && exec("BEGIN");
  for (const QString& s : DdaptCreateStatements())
    if (ok && !exec(s.toUtf8())) ok = false;
  for (int i = from; i < to && ok; ++i) {
    if (stop && *stop) {
      *error = QStringLiteral("stopped");
      ok = false;
    } else if (!MdbCopyTable(mdb, DdaptTables()[i], db, error)) {
      ok = false;
    }
  }
  if (ok && !exec("COMMIT")) ok = false;
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

// The extract opened read-only with its catalog read, or null with the reason.
MdbHandle* MdbOpenExtract(const QString& mdbPath, QString* error) {
  MdbHandle* mdb = mdb_open(QFile::encodeName(mdbPath).constData(), MDB_NOFLAGS);
  if (!mdb) {
    *error = QStringLiteral("%1 is not an Access database").arg(mdbPath);
    return nullptr;
  }
  if (!mdb_read_catalog(mdb, MDB_TABLE)) {
    *error = QStringLiteral("the catalog of %1 cannot be read").arg(mdbPath);
    mdb_close(mdb);
    return nullptr;
  }
  return mdb;
}

sqlite3* SqliteOpenCopy(const QString& path, QString* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    *error = db ? SqliteError(db) : QStringLiteral("cannot open %1").arg(path);
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// Whether this process may run on one processor only (its affinity, as
// taskset or a container's limit sets it).
bool OneCpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return false;
  return CPU_COUNT(&set) == 1;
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
  MdbHandleCloser mdb{MdbOpenExtract(mdbPath, error)};
  if (!mdb.h) return false;
  sqlite3* db = SqliteOpenCopy(sqlitePath, error);
  if (!db) return false;
  const int tables = int(DdaptTables().size());
  // With one core to run on, a second thread only adds a second reading of
  // the catalog and a second copy of the other tables' rows: every table is
  // read here, in the tables' order, straight into the copy (the same rows
  // with the same rowids).
  if (OneCpu()) {
    bool ok = MdbCopyTables(mdb.h, db, 0, tables, error);
    if (sqlite3_close(db) != SQLITE_OK && ok) {
      *error = QStringLiteral("cannot close %1").arg(sqlitePath);
      ok = false;
    }
    return ok;
  }
  // The parcels, the greater part, are read here while a second thread, with
  // a handle of its own on the extract, reads the other tables into a file
  // beside the copy; their rows are then taken over as they are (rowids
  // too). The first table that fails, in the tables' order, gives the reason.
  const QString restPath = sqlitePath + QStringLiteral("-rest");
  QFile::remove(restPath);
  QString restError;
  bool restOk = false;
  // A failed parcel table stops the other thread at its next table (the
  // reason is the parcels' and the rest would not be read).
  std::atomic<bool> parcelsFailed{false};
  auto readRest = [&] {
    MdbHandleCloser own{MdbOpenExtract(mdbPath, &restError)};
    if (!own.h) return;
    sqlite3* part = SqliteOpenCopy(restPath, &restError);
    if (!part) return;
    restOk = MdbCopyTables(own.h, part, 1, tables, &restError, &parcelsFailed);
    if (sqlite3_close(part) != SQLITE_OK && restOk) {
      restError = QStringLiteral("cannot close %1").arg(restPath);
      restOk = false;
    }
  };
  // Without a second thread the other tables are read after the parcels.
  std::thread rest;
  try {
    rest = std::thread(readRest);
  } catch (const std::system_error&) {
  }
  bool ok = MdbCopyTables(mdb.h, db, 0, 1, error);
  if (!ok) parcelsFailed = true;
  if (rest.joinable())
    rest.join();
  else if (ok)
    readRest();
  if (ok && !restOk) *error = restError, ok = false;
  auto exec = [&](const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    *error = SqliteError(db);
    return false;
  };
  if (ok) {
    // The path is bound, not written into the statement.
    sqlite3_stmt* attach = nullptr;
    const QByteArray path = QFile::encodeName(restPath);
    ok = sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS rest", -1, &attach, nullptr) == SQLITE_OK &&
         sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(attach) == SQLITE_DONE;
    if (!ok) *error = SqliteError(db);
    sqlite3_finalize(attach);
    ok = ok && exec(QStringLiteral("BEGIN"));
    for (int i = 1; i < tables && ok; ++i)
      ok = exec(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM rest.\"%1\"").arg(QLatin1String(DdaptTables()[i].name)));
    if (ok) ok = exec(QStringLiteral("COMMIT"));
    else sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DETACH DATABASE rest", nullptr, nullptr, nullptr);
  }
  QFile::remove(restPath);
  QFile::remove(restPath + QStringLiteral("-journal"));
  if (sqlite3_close(db) != SQLITE_OK && ok) {
    *error = QStringLiteral("cannot close %1").arg(sqlitePath);
    ok = false;
  }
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
