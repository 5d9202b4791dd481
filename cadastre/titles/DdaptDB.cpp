#include "DdaptDB.h"

#include "ConvVal.h"
#include "DdaptFoundRows.h"
#include "DdaptSchema.h"
#include "DdaptSql.h"
#include "FctStr.h"
#include "MdbReader.h"
#include "MsgSink.h"
#include "PrivateDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDateTime>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include <sqlite3.h>

namespace plovit::cadastre {

namespace {

const QString kCodAnulat = QStringLiteral("6");

// The parcels-and-titles statement: every parcel with its title, and its land
// use and locality when it has them.
const QString kParcTitluSelect = QStringLiteral(
    "SELECT Parcel.parcel_cno, Parcel.parcel_tno, Parcel.parcel_pno, Titluri_L18.no_titlu, Parcel.parcel_larea, "
    "Luse.luse_code, Locality.locality_name, Parcel.parcel_ie, Titluri_L18.data_titlu, Titluri_L18.tip_titlu, "
    "Titluri_L18.aria_constit, Titluri_L18.stare_titlu, Titluri_L18.duplicat, Titluri_L18.observatii, "
    "Titluri_L18.deceased_name, Titluri_L18.nr_titlu, Parcel.parcel_number, Luse.luse_id, Locality.locality_id\n"
    "FROM Parcel INNER JOIN Titluri_L18 ON Titluri_L18.nr_titlu = Parcel.parcel_dno "
    "LEFT JOIN Luse ON Luse.luse_id = Parcel.parcel_luse_id "
    "LEFT JOIN Locality ON Locality.locality_id = Parcel.parcel_locality_id");

const QString kTitlesSelect = QStringLiteral(
    "SELECT Titluri_L18.nr_titlu, Titluri_L18.no_titlu, Titluri_L18.stare_titlu, "
    "(Titluri_L18.aria_reconst + Titluri_L18.aria_constit) AS SupTotal\nFROM Titluri_L18");

const QString kOwnersSelect = QStringLiteral(
    "SELECT Titluri_L18.nr_titlu, Owner.owner_lastname, Owner.owner_initial, Owner.owner_firstname, "
    "Owner.owner_nextension, Owner.owner_cui\n"
    "FROM Owner INNER JOIN (Titluri_L18 INNER JOIN townership ON Titluri_L18.nr_titlu = "
    "townership.townership_nr_titlu) ON Owner.owner_id = townership.townership_owner_id\n"
    "WHERE Titluri_L18.nr_titlu = ?");

// The owners of every title at once, in the order the statement above gives
// those of one title (its plan goes through the title links, then their
// owners, then the titles of the link's number, each in the order of its
// table), with the link's number that the title's key is compared with.
const QString kAllOwnersSelect = QStringLiteral(
    "SELECT townership.townership_nr_titlu, Owner.owner_lastname, Owner.owner_initial, Owner.owner_firstname, "
    "Owner.owner_nextension, Owner.owner_cui\n"
    "FROM townership INNER JOIN Owner ON Owner.owner_id = townership.townership_owner_id "
    "INNER JOIN Titluri_L18 ON Titluri_L18.nr_titlu = townership.townership_nr_titlu\n"
    "ORDER BY townership.rowid, Owner.rowid, Titluri_L18.rowid");

QString DbTxt(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString DbTxtTrim(const QVariant& v) { return TrimBlanks(DbTxt(v)); }
double DbReal(const QVariant& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : 0;
}
int32_t DbInt(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const qlonglong n = v.toLongLong(&ok);
  if (ok) return int32_t(n);
  return StrToIntOr0(v.toString().trimmed());
}

// ---- the values of a row just stepped, as Qt's SQLite driver gives them
// (integers as qlonglong, reals as double, texts from their UTF-16 form,
// blobs as bytes, NULL as a null QString variant), and the typed readings
// of the record readers, which take the common storage classes straight and
// the others through that same variant.

QString ColText16(sqlite3_stmt* st, int i) {
  // A text of ASCII is its own UTF-16 form, read without SQLite's conversion.
  const auto* bytes = sqlite3_column_text(st, i);
  const int n = sqlite3_column_bytes(st, i);
  bool ascii = bytes != nullptr;
  for (int k = 0; k < n && ascii; ++k) ascii = bytes[k] < 0x80;
  if (ascii) return QString::fromLatin1(reinterpret_cast<const char*>(bytes), n);
  const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, i));
  const int units = sqlite3_column_bytes16(st, i) / int(sizeof(QChar));
  return text ? QString(text, units) : QString();
}

QVariant ColVariant(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
      return QVariant(QMetaType::fromType<QString>());
    default:
      return QVariant(ColText16(st, i));
  }
}

// DbTxt of the column's variant.
QString ColTxt(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
      return QString();
    case SQLITE_TEXT:
      return ColText16(st, i);
    default:
      return DbTxt(ColVariant(st, i));
  }
}
QString ColTxtTrim(sqlite3_stmt* st, int i) { return TrimBlanks(ColTxt(st, i)); }

// ColTxtTrim of a column whose texts repeat from row to row (a tarla, a land
// use, a title's state, a first name): a text whose bytes equal those of one
// of the last few read is that one's copy, made only once.
class TTextMemo {
 public:
  QString Take(sqlite3_stmt* st, int i) {
    if (sqlite3_column_type(st, i) != SQLITE_TEXT) return ColTxtTrim(st, i);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    if (!bytes) return ColTxtTrim(st, i);
    for (int k = 0; k < FCount; ++k) {
      const TEntry& e = FEntries[size_t(k)];
      if (e.bytes.size() == n && std::memcmp(e.bytes.constData(), bytes, size_t(n)) == 0) return e.text;
    }
    // ColTxtTrim reads the value afresh (its bytes as they are now).
    TEntry& e = FEntries[size_t(FNext)];
    e.bytes = QByteArray(bytes, n);
    e.text = ColTxtTrim(st, i);
    FNext = (FNext + 1) % int(FEntries.size());
    FCount = std::max(FCount, FNext == 0 ? int(FEntries.size()) : FNext);
    return e.text;
  }

 private:
  struct TEntry {
    QByteArray bytes;
    QString text;
  };
  std::array<TEntry, 8> FEntries;
  int FCount = 0, FNext = 0;
};
// DbReal of the column's variant.
double ColReal(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_FLOAT:
      return sqlite3_column_double(st, i);
    case SQLITE_INTEGER:
      return double(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_NULL:
      return 0;
    default:
      return DbReal(ColVariant(st, i));
  }
}
// DbInt of the column's variant.
int32_t ColInt(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return int32_t(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_NULL:
      return 0;
    default:
      return DbInt(ColVariant(st, i));
  }
}

// A value bound as Qt's SQLite driver binds it: a null value (also a null
// text, bytes, date or an invalid time) as NULL, bytes as a blob, int and
// bool as int, double as real, uint and qlonglong as 64-bit integers, a
// date-time and a time in their ISO form with milliseconds, any other value
// as its text.
int BindValue(sqlite3_stmt* st, int k, const QVariant& v) {
  if (v.isNull()) return sqlite3_bind_null(st, k);
  auto text = [&](const QString& t) {
    return sqlite3_bind_text16(st, k, t.utf16(), int(t.size() * qsizetype(sizeof(QChar))), SQLITE_TRANSIENT);
  };
  switch (v.typeId()) {
    case QMetaType::QString: {
      const QString* t = static_cast<const QString*>(v.constData());
      return t->isNull() ? sqlite3_bind_null(st, k) : text(*t);
    }
    case QMetaType::QByteArray: {
      const QByteArray* b = static_cast<const QByteArray*>(v.constData());
      if (b->isNull()) return sqlite3_bind_null(st, k);
      return sqlite3_bind_blob(st, k, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
      return sqlite3_bind_int(st, k, v.toInt());
    case QMetaType::Double:
      return sqlite3_bind_double(st, k, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
      return sqlite3_bind_int64(st, k, v.toLongLong());
    case QMetaType::QDateTime: {
      const QDateTime d = v.toDateTime();
      return d.isValid() ? text(d.toString(Qt::ISODateWithMs)) : sqlite3_bind_null(st, k);
    }
    case QMetaType::QTime: {
      const QTime t = v.toTime();
      return t.isValid() ? text(t.toString(QStringLiteral("hh:mm:ss.zzz"))) : sqlite3_bind_null(st, k);
    }
    case QMetaType::QDate:
      return v.toDate().isNull() ? sqlite3_bind_null(st, k) : text(v.toString());
    case QMetaType::QUuid:
      return v.toUuid().isNull() ? sqlite3_bind_null(st, k) : text(v.toString());
    default:
      return text(v.toString());
  }
}

// The copy and the planning database: private to this object, which one
// thread uses at a time.
constexpr int kOpenMemory = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

// The name of each index of the copy and its statement, in the order they
// were always built.
const QList<QPair<QString, QString>>& IndexDefs() {
  static const QList<QPair<QString, QString>> defs = [] {
    QList<QPair<QString, QString>> out;
    for (const QString& s : DdaptIndexStatements()) out << qMakePair(s.section(QLatin1Char(' '), 2, 2), s);
    return out;
  }();
  return defs;
}

QString DropBr(QString s) {
  if (s.endsWith(QLatin1String("<BR>"))) s.chop(4);
  return s;
}

QString CollapseBlanks(const QString& s) {
  QString out;
  for (QChar c : s) {
    if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' '))) continue;
    out += c;
  }
  return TrimBlanks(out);
}

// The statement of the parcels query with its conditions and sort.
QString ParcStatement(const TSqlCond& where, bool sortTarla, bool sortParc, bool sortSup) {
  QString sql;
  sql.reserve(kParcTitluSelect.size() + where.text.size() + 200);
  sql += kParcTitluSelect;
  if (!where.IsEmpty()) sql += QLatin1String("\nWHERE (") + where.text + QLatin1Char(')');
  sql += QLatin1String("\nORDER BY ");
  if (sortTarla) sql += QLatin1String("Parcel.parcel_tno_f, ");
  if (sortParc) sql += QLatin1String("Parcel.parcel_pno_f, ");
  if (sortSup) sql += QLatin1String("Parcel.parcel_larea, ");
  // Then (or only) the order of the tables' rows, in which a scan of the
  // parcels gives them: the same whichever index answers the conditions.
  sql += QLatin1String("Parcel.rowid, Titluri_L18.rowid, Luse.rowid, Locality.rowid");
  return sql;
}

// The area rule: one bound value when both are equal, a range when the
// minimum is below the maximum, none otherwise; with findWithSupZero the
// parcels of area 0 too.
TSqlCond AreaCond(double supMin, double supMax, bool findWithSupZero) {
  TSqlCond c;
  if (supMin > 0 || supMax > 0) {
    if (std::fabs(supMin - supMax) < 1e-8)
      c = {QStringLiteral("Parcel.parcel_larea = ?"), {QVariant(supMin)}};
    else if (supMin < supMax)
      c = {QStringLiteral("Parcel.parcel_larea >= ? AND Parcel.parcel_larea <= ?"), {QVariant(supMin), QVariant(supMax)}};
    if (findWithSupZero && !c.IsEmpty()) c.text = QLatin1Char('(') + c.text + QStringLiteral(") OR Parcel.parcel_larea = 0");
  } else if (findWithSupZero) {
    c = {QStringLiteral("Parcel.parcel_larea = 0"), {}};
  }
  return c;
}

// A number text split at ";" (empty and repeated values dropped), and the
// values joined again for the caller: a value holding a blank, a control
// character, a double quote or ";" in double quotes, its quotes doubled.
QStringList SplitNumbers(QString& text) {
  if (text.isEmpty()) {
    text = QStringList().join(QLatin1Char(';'));
    return {};
  }
  TStringsArray fields;
  SplitCsvLine(text, QLatin1Char(';'), fields);
  QStringList values, joined;
  for (const QString& f : fields)
    if (!f.isEmpty() && !values.contains(f)) values << f;
  for (const QString& v : values) {
    const bool quote = std::any_of(v.begin(), v.end(), [](QChar c) {
      return c.unicode() <= 0x20 || c == QLatin1Char('"') || c == QLatin1Char(';');
    });
    joined << (quote ? QLatin1Char('"') + QString(v).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"')
                     : v);
  }
  text = joined.join(QLatin1Char(';'));
  return values;
}

}  // namespace

TddaptDB::TddaptDB(const QString& mdbFilePath) : FmdbFilePath(mdbFilePath) {}

TddaptDB::~TddaptDB() { Drop(); }

bool TddaptDB::Fail(const QString& reason) {
  FLastError = reason;
  return false;
}

bool TddaptDB::FailDb() { return Fail(FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QStringLiteral("no database")); }

void TddaptDB::Drop() {
  if (FOwnersThread.joinable()) FOwnersThread.join();
  FOwnersNext.clear();
  for (sqlite3_stmt* st : std::as_const(FStmts)) sqlite3_finalize(st);
  FStmts.clear();
  FBuilt.clear();
  FOwnersOf.clear();
  FOwnersRead = FOwnersByTitle = false;
  sqlite3_close(FDb);
  sqlite3_close(FPlanner);
  FDb = FPlanner = nullptr;
  FConnected = false;
}

QString TddaptDB::HelperPath() {
  const QString name = QStringLiteral("plovit-mdbread");
  const QString env = qEnvironmentVariable("PLOVIT_MDBREAD");
  if (!env.isEmpty()) return env;
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (QFileInfo(beside).isExecutable()) return beside;
  }
  const QString bin = qEnvironmentVariable("PLOVIT_BIN");
  if (!bin.isEmpty()) return bin + QLatin1Char('/') + name;
  return name;
}

bool TddaptDB::Connect() {
  // A refusal is shown to the user as well (own form, top-most, beep).
  const bool ok = ConnectCopy();
  if (!ok) MsgSink().ShowErrMsg(FLastError, true, true, true);
  return ok;
}

bool TddaptDB::ConnectCopy() {
  Drop();
  FLastError.clear();
  const QFileInfo fi(FmdbFilePath);
  if (fi.isDir()) return Fail(QStringLiteral("the extract %1 is a folder, not a file").arg(FmdbFilePath));
  if (!fi.isFile()) return Fail(QStringLiteral("the extract %1 does not exist").arg(FmdbFilePath));
  QString err;
  const QString dir = RuntimeDir(&err);
  if (dir.isEmpty()) return Fail(QStringLiteral("no private run folder: %1").arg(err));
  QString copyPath;
  {
    QTemporaryFile tmp(dir + QStringLiteral("/ddapt-XXXXXX.sqlite"));
    tmp.setAutoRemove(false);
    if (!tmp.open()) return Fail(QStringLiteral("cannot make a file in %1").arg(dir));
    copyPath = tmp.fileName();
  }
  struct Remover {
    QString path;
    ~Remover() {
      // The copy, and what a reader stopped half-way leaves beside it (the
      // second file of its other tables).
      for (const char* suffix : {"", "-journal", "-rest", "-rest-journal"}) QFile::remove(path + QLatin1String(suffix));
    }
  } remover{copyPath};

  if (FReadInProcess) {
    QString why;
    if (!MdbExtractToSqlite(FmdbFilePath, copyPath, &why))
      return Fail(QStringLiteral("reading %1 failed: %2").arg(FmdbFilePath, why));
    return LoadCopy(copyPath);
  }
  QProcess child;
  child.setProgram(HelperPath());
  child.setArguments({FmdbFilePath, copyPath});
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.setStandardInputFile(QProcess::nullDevice());
  child.setStandardOutputFile(QProcess::nullDevice());
  child.start();
  if (!child.waitForStarted(10000))
    return Fail(QStringLiteral("the reader %1 cannot be started: %2").arg(child.program(), child.errorString()));
  // What the reader says is taken as it comes (only its end is kept), so that
  // a flood of warnings about a damaged file can neither block it nor fill
  // the memory.
  QByteArray said;
  QElapsedTimer clock;
  clock.start();
  while (!child.waitForFinished(100)) {
    said += child.readAllStandardError();
    if (said.size() > 8192) said = said.right(4096);
    if (clock.elapsed() > FReadTimeoutMs) {
      child.kill();
      child.waitForFinished(5000);
      return Fail(QStringLiteral("reading %1 took longer than %2 s and was stopped")
                      .arg(FmdbFilePath)
                      .arg(FReadTimeoutMs / 1000.0));
    }
  }
  said += child.readAllStandardError();
  if (child.exitStatus() != QProcess::NormalExit)
    return Fail(QStringLiteral("reading %1 failed: the reader crashed (the file is damaged)").arg(FmdbFilePath));
  if (child.exitCode() != 0) {
    const QStringList lines = QString::fromUtf8(said.right(4096)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString reason = lines.isEmpty() ? QStringLiteral("exit code %1").arg(child.exitCode()) : lines.last().trimmed();
    return Fail(QStringLiteral("reading %1 failed: %2").arg(FmdbFilePath, reason));
  }
  return LoadCopy(copyPath);
}

// The helper's SQLite file copied page by page into the in-memory database of
// the queries, taken only when its tables are the ones the queries are
// written for; the indexes are built there as the statements' plans use them.
bool TddaptDB::LoadCopy(const QString& copyPath) {
  bool ok = sqlite3_open_v2(":memory:", &FDb, kOpenMemory, nullptr) == SQLITE_OK;
  if (!ok) FailDb();
  ok = ok && CopyPages(copyPath) && CheckSchema() && MakePlanner();
  if (ok && FAllIndexesAtOnce) ok = BuildIndexes({});
  if (!ok) {
    FLastError = QStringLiteral("the copy of %1 cannot be read: %2").arg(FmdbFilePath, FLastError);
    Drop();
    return false;
  }
  FConnected = true;
  return true;
}

bool TddaptDB::CopyPages(const QString& copyPath) {
  sqlite3* src = nullptr;
  const QByteArray path = QFile::encodeName(copyPath);
  if (sqlite3_open_v2(path.constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const QString why = src ? QString::fromUtf8(sqlite3_errmsg(src)) : QStringLiteral("cannot open %1").arg(copyPath);
    sqlite3_close(src);
    return Fail(why);
  }
  sqlite3_backup* backup = sqlite3_backup_init(FDb, "main", src, "main");
  int rc = SQLITE_ERROR;
  if (backup) {
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) FailDb();
  sqlite3_close(src);
  return ok;
}

// The tables the copy holds (and nothing else), every one as its statement
// made it.
bool TddaptDB::CheckSchema() {
  QSet<QString> expected;
  for (const QString& s : DdaptCreateStatements()) expected.insert(s);
  QSet<QString> found;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(FDb, "SELECT sql FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK) return FailDb();
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) found.insert(ColTxt(st, 0));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return FailDb();
  if (found != expected) return Fail(QStringLiteral("its tables are not the ones expected"));
  return true;
}

// The empty database of the copy's tables with every index, in the order
// they were always built: what the statements are planned on.
bool TddaptDB::MakePlanner() {
  if (sqlite3_open_v2(":memory:", &FPlanner, kOpenMemory, nullptr) != SQLITE_OK)
    return Fail(QStringLiteral("no database to plan the statements on"));
  for (const QString& s : DdaptCreateStatements() + DdaptIndexStatements())
    if (sqlite3_exec(FPlanner, s.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return Fail(QString::fromUtf8(sqlite3_errmsg(FPlanner)));
  return true;
}

QStringList TddaptDB::BuiltIndexes() const { return FBuilt; }

// The indexes named built (all of them for an empty list). Where the order
// in which they are built could decide a plan between two equal indexes,
// all are built anew in their usual order. The statements prepared so far
// are prepared again, each checked with the indexes it now sees.
bool TddaptDB::BuildIndexes(const QStringList& names) {
  QStringList todo;
  for (const auto& [name, sql] : IndexDefs())
    if ((names.isEmpty() || names.contains(name)) && !FBuilt.contains(name)) todo << name;
  if (todo.isEmpty()) return true;
  for (sqlite3_stmt* st : std::as_const(FStmts)) sqlite3_finalize(st);
  FStmts.clear();
  if (names.isEmpty() && !FBuilt.isEmpty()) {
    for (const QString& name : std::as_const(FBuilt))
      if (sqlite3_exec(FDb, QStringLiteral("DROP INDEX %1").arg(name).toUtf8().constData(), nullptr, nullptr, nullptr) !=
          SQLITE_OK)
        return FailDb();
    FBuilt.clear();
    todo.clear();
    for (const auto& def : IndexDefs()) todo << def.first;
  }
  for (const auto& [name, sql] : IndexDefs()) {
    if (!todo.contains(name)) continue;
    if (sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return FailDb();
    FBuilt << name;
  }
  return true;
}

// The plan SQLite makes of a statement over db (one line per step, with its
// place in the plan's tree) and the indexes of the copy it names.
bool TddaptDB::PlanOf(sqlite3* db, const QString& sql, QString& plan, QStringList* indexes) {
  plan.clear();
  sqlite3_stmt* st = nullptr;
  const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const QString detail = ColTxt(st, 3);
    plan += QStringLiteral("%1 %2 ").arg(sqlite3_column_int(st, 0)).arg(sqlite3_column_int(st, 1)) + detail +
            QLatin1Char('\n');
    if (indexes)
      for (const QString& word : detail.split(QLatin1Char(' ')))
        for (const auto& def : IndexDefs())
          if (word == def.first && !indexes->contains(word)) *indexes << word;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

sqlite3_stmt* TddaptDB::Prepare(const QString& sql) {
  if (sqlite3_stmt* st = FStmts.value(sql)) return st;
  // Planned on the empty database with every index; the indexes it uses
  // built; the copy's plan the same, or every index built.
  QString want, got;
  QStringList used;
  if (!FAllIndexesAtOnce) {
    if (PlanOf(FPlanner, sql, want, &used)) {
      // A plan that uses no index builds none (an empty list means all).
      if (!used.isEmpty() && !BuildIndexes(used)) return nullptr;
      if ((!PlanOf(FDb, sql, got, nullptr) || got != want) && !BuildIndexes({})) return nullptr;
    } else if (PlanOf(FDb, sql, got, nullptr) && !BuildIndexes({})) {
      // Planned on the copy only (no statement of ours): every index first.
      return nullptr;
    }
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(FDb, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) !=
      SQLITE_OK) {
    sqlite3_finalize(st);
    FailDb();
    return nullptr;
  }
  if (!st) {
    Fail(QStringLiteral("the statement is empty"));
    return nullptr;
  }
  // One statement only.
  if (tail && !QByteArray(tail).trimmed().isEmpty()) {
    sqlite3_finalize(st);
    Fail(QStringLiteral("Unable to execute multiple statements at a time"));
    return nullptr;
  }
  FStmts.insert(sql, st);
  return st;
}

sqlite3_stmt* TddaptDB::Run(const QString& sql, const QVariantList& params) {
  if (!FConnected) {
    Fail(QStringLiteral("the extract is not connected"));
    return nullptr;
  }
  sqlite3_stmt* st = Prepare(sql);
  if (!st) return nullptr;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (sqlite3_bind_parameter_count(st) != int(params.size())) {
    Fail(QStringLiteral("Parameter count mismatch"));
    return nullptr;
  }
  for (int i = 0; i < int(params.size()); ++i)
    if (BindValue(st, i + 1, params[i]) != SQLITE_OK) {
      FailDb();
      sqlite3_reset(st);
      return nullptr;
    }
  return st;
}

int TddaptDB::Next(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return 1;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(st);
    return 0;
  }
  FailDb();
  sqlite3_reset(st);
  return -1;
}

bool TddaptDB::Select(const QString& sql, const QVariantList& params, std::vector<QVariantList>& rows) {
  rows.clear();
  sqlite3_stmt* st = Run(sql, params);
  if (!st) return false;
  const int n = sqlite3_column_count(st);
  int r;
  while ((r = Next(st)) == 1) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row << ColVariant(st, i);
    rows.push_back(std::move(row));
  }
  return r == 0;
}

// ------------------------------------------------------------ whole tables

bool TddaptDB::LoadAllPersons() {
  FPersTabList.Clear();
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT Titluri_L18.nr_titlu, Owner.owner_lastname, Owner.owner_firstname, "
                             "Owner.owner_initial\nFROM Owner INNER JOIN (Titluri_L18 INNER JOIN townership ON "
                             "Titluri_L18.nr_titlu = townership.townership_nr_titlu) ON Owner.owner_id = "
                             "townership.townership_owner_id"),
              {}, rows))
    return false;
  for (const QVariantList& r : rows) FPersTabList.Add(DbReal(r[0]), DbTxt(r[1]), DbTxt(r[2]), DbTxt(r[3]));
  return true;
}

bool TddaptDB::GetAllCategFolosinta(TCategFolList* categFolList) {
  if (!categFolList) return false;
  categFolList->Clear();
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT Luse.luse_code, Luse.luse_desc, Luse.luse_id\nFROM Luse"), {}, rows))
    return false;
  for (const QVariantList& r : rows) {
    TCategFol c;
    c.Cod = DbTxt(r[0]), c.Desc = DbTxt(r[1]), c.id = DbInt(r[2]);
    categFolList->Add(c);
  }
  return categFolList->Count() > 0;
}

bool TddaptDB::GetAllLocalitati(TLocalitatiList* localitatiList) {
  if (!localitatiList) return false;
  localitatiList->Clear();
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT DISTINCT Locality.locality_name, Locality.locality_id\n"
                             "FROM Locality INNER JOIN Parcel ON Locality.locality_id = Parcel.parcel_locality_id\n"
                             "ORDER BY Locality.locality_name_f, Locality.locality_name"),
              {}, rows))
    return false;
  localitatiList->Add(TLocalitati{QStringLiteral("Fără localitate"), -1});
  for (const QVariantList& r : rows) localitatiList->Add(TLocalitati{DbTxt(r[0]), DbInt(r[1])});
  return true;
}

bool TddaptDB::OwnerRows(double idNrTitlu, std::vector<TOwnerRow>& rows) {
  rows.clear();
  if (std::fabs(idNrTitlu) < 0.001) return false;
  sqlite3_stmt* st = Run(kOwnersSelect, {QVariant(idNrTitlu)});
  if (!st) return false;
  int r;
  while ((r = Next(st)) == 1)
    rows.push_back({ColTxtTrim(st, 1), ColTxtTrim(st, 2), ColTxtTrim(st, 3), ColTxtTrim(st, 4), ColTxtTrim(st, 5)});
  return r == 0;
}

bool TddaptDB::GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, bool sortOwners,
                                 QStringList* lstOwners) {
  if (!lstOwners) return false;
  lstOwners->clear();
  std::vector<TOwnerRow> rows;
  if (!OwnerRows(idNrTitlu, rows)) return false;
  const QString sepExt = chsDespPren.isEmpty() ? QStringLiteral(" ") : chsDespPren;
  for (const TOwnerRow& r : rows) {
    QString line = r.nume;
    const QString& ini = r.ini;
    if (!ini.isEmpty()) line += QLatin1Char(' ') + ini + (ini.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    if (!r.prenume.isEmpty()) line += QLatin1Char(' ') + r.prenume;
    if (!r.ext.isEmpty()) line += sepExt + r.ext;
    lstOwners->append(line);
  }
  if (lstOwners->isEmpty()) return false;
  if (sortOwners) lstOwners->sort();
  return true;
}

QString TddaptDB::GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, const QString& chsDespPers,
                                    bool sortOwners) {
  QStringList lines;
  if (!GetAllTitleOwners(idNrTitlu, chsDespPren, sortOwners, &lines)) return QString();
  return TrimBlanks(lines.join(chsDespPers));
}

bool TddaptDB::GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, TStringsArray& lstPersNume,
                                 TStringsArray& lstIniTata, TStringsArray& lstPersPrenume,
                                 TStringsArray& lstPersCnpCui) {
  lstPersNume.clear(), lstIniTata.clear(), lstPersPrenume.clear(), lstPersCnpCui.clear();
  std::vector<TOwnerRow> rows;
  if (!OwnerRows(idNrTitlu, rows)) return false;
  const QString sepExt = chsDespPren.isEmpty() ? QStringLiteral(" ") : chsDespPren;
  for (const TOwnerRow& r : rows) {
    lstPersNume.push_back(r.nume);
    lstIniTata.push_back(r.ini);
    lstPersPrenume.push_back(r.prenume + (r.ext.isEmpty() ? QString() : sepExt + r.ext));
    lstPersCnpCui.push_back(r.cnpCui);
  }
  return !rows.empty();
}

bool TddaptDB::GetIsTitluAnulat(double idNrTitlu) {
  if (std::fabs(idNrTitlu) < 0.001) return false;
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT Anulari.nr_titlu_anulat\nFROM Anulari\nWHERE Anulari.nr_titlu_anulat = ?"),
              {QVariant(idNrTitlu)}, rows))
    return false;
  return !rows.empty();
}

bool TddaptDB::GetAllInfoTitles(TInfoTitleList* infoTitleList, bool onlyAnulate, bool evitaAnulate) {
  if (!infoTitleList) return false;
  infoTitleList->Clear();
  QString sql = QStringLiteral("SELECT ") + DdaptTables()[1].columns.join(QStringLiteral(", ")) +
                QStringLiteral("\nFROM Titluri_L18");
  QVariantList params;
  if (onlyAnulate)
    sql += QStringLiteral("\nWHERE Titluri_L18.stare_titlu = ?"), params << kCodAnulat;
  else if (evitaAnulate)
    sql += QStringLiteral("\nWHERE Titluri_L18.stare_titlu <> ?"), params << kCodAnulat;
  std::vector<QVariantList> rows;
  if (!Select(sql, params, rows)) return false;
  for (const QVariantList& r : rows) {
    TInfoTitle t;
    t.IdTitlu = DbReal(r[0]);
    t.NrTitlu = DbTxtTrim(r[1]);
    t.Tip = DbInt(r[2]);
    t.Data = DbReal(r[3]);
    t.SupRec = DbReal(r[4]);
    t.SupCon = DbReal(r[5]);
    t.PdfFile = DbTxtTrim(r[6]);
    t.Duplicat = DbInt(r[8]) != 0;
    t.Stare = DbInt(r[9]);
    t.Obs = DropBr(DbTxtTrim(r[11]));
    t.SupTot = t.SupRec + t.SupCon;
    infoTitleList->SetSiruta(DbInt(r[12]));
    infoTitleList->Add(t);
  }
  return true;
}

bool TddaptDB::GetAllTitles(bool evitaAnulate, TInfoTitleList* infoTitleList) {
  if (!infoTitleList) return false;
  infoTitleList->Clear();
  QString sql = kTitlesSelect;
  QVariantList params;
  if (evitaAnulate) sql += QStringLiteral("\nWHERE Titluri_L18.stare_titlu <> ?"), params << kCodAnulat;
  std::vector<QVariantList> rows;
  if (!Select(sql, params, rows)) return false;
  for (const QVariantList& r : rows) {
    TInfoTitle t;
    t.IdTitlu = DbReal(r[0]);
    t.NrTitlu = DbTxtTrim(r[1]);
    t.SupTot = DbReal(r[3]);
    infoTitleList->Add(t);
  }
  return true;
}

int TddaptDB::GetCountTitles() {
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT COUNT(*) FROM Titluri_L18"), {}, rows) || rows.empty()) return -1;
  return int(rows[0][0].toLongLong());
}

int TddaptDB::GetCountTitlesAnulate() {
  std::vector<QVariantList> rows;
  if (!Select(QStringLiteral("SELECT COUNT(*) FROM Titluri_L18 WHERE Titluri_L18.stare_titlu = ?"), {kCodAnulat},
              rows) ||
      rows.empty())
    return -1;
  return int(rows[0][0].toLongLong());
}

namespace {

bool FillTextLists(TddaptDB& db, const QString& sql, const QList<QStringList*>& lists) {
  for (QStringList* l : lists)
    if (!l) return false;
  for (QStringList* l : lists) l->clear();
  std::vector<QVariantList> rows;
  if (!db.Select(sql, {}, rows)) return false;
  for (const QVariantList& r : rows)
    for (int i = 0; i < lists.size(); ++i) lists[i]->append(DbTxt(r[i]));
  return true;
}

}  // namespace

bool TddaptDB::GetAllLocalities(QStringList* strListLocId, QStringList* strListLoc) {
  return FillTextLists(*this, QStringLiteral("SELECT Locality.locality_id, Locality.locality_name\nFROM Locality"),
                       {strListLocId, strListLoc});
}

bool TddaptDB::GetAllNumberTitles(QStringList* strListTPId, QStringList* strListNrTP) {
  return FillTextLists(*this, QStringLiteral("SELECT Titluri_L18.nr_titlu, Titluri_L18.no_titlu\nFROM Titluri_L18"),
                       {strListTPId, strListNrTP});
}

bool TddaptDB::GetAllParcelsTexts(QStringList* strListParcId, QStringList* strListNrCad, QStringList* strListNrTarla,
                                  QStringList* strListNrParc) {
  return FillTextLists(*this,
                       QStringLiteral("SELECT Parcel.parcel_number, Parcel.parcel_cno, Parcel.parcel_tno, "
                                      "Parcel.parcel_pno\nFROM Parcel"),
                       {strListParcId, strListNrCad, strListNrTarla, strListNrParc});
}

bool TddaptDB::GetAllOwnersTexts(QStringList* strListOwnerId, QStringList* strListFirstName,
                                 QStringList* strListLastName) {
  return FillTextLists(*this,
                       QStringLiteral("SELECT Owner.owner_id, Owner.owner_firstname, Owner.owner_lastname\nFROM Owner"),
                       {strListOwnerId, strListFirstName, strListLastName});
}

// --------------------------------------------------------- filtered searches

// The parcels-and-titles rows of a statement read as records into list.
bool TddaptDB::ReadParcRows(const QString& sql, const QVariantList& params, std::vector<TInfoParc>& list) {
  list.clear();
  sqlite3_stmt* st = Run(sql, params);
  if (!st) return false;
  int r;
  TTextMemo tarla, parc, categ, stare;
  while ((r = Next(st)) == 1) {
    TInfoParc p;
    p.NrCad = ColTxtTrim(st, 0), p.NrTarla = tarla.Take(st, 1), p.NrParc = parc.Take(st, 2),
    p.NrTitlu = ColTxtTrim(st, 3);
    p.Sup = ColReal(st, 4);
    p.CategFol = categ.Take(st, 5);
    p.Intravilan = ColInt(st, 7) == 1;
    p.DataTitlu = ColReal(st, 8);
    p.SetTipTitlu(ColInt(st, 9));
    p.SetModDoband(ColReal(st, 10));
    p.SetStareTitlu(stare.Take(st, 11));
    p.Duplicat = ColInt(st, 12) != 0;
    p.Obs = DropBr(ColTxtTrim(st, 13));
    p.TitularDef = CollapseBlanks(ColTxt(st, 14));
    p.IdNrTitlu = ColReal(st, 15);
    p.IdNrParc = ColReal(st, 16);
    list.push_back(std::move(p));
  }
  return r == 0;
}

// The owners of every title read in one statement, by the title's key: a
// title's owners are those whose link holds a number equal to the key (a
// link with a text number never equals a key, a number as SQLite compares
// an integer with a real). A link whose integer a real cannot hold exactly
// leaves the owners to the statement of each title (byTitle). The last step's
// result code: SQLITE_DONE when every row was read.
int TddaptDB::CollectOwners(sqlite3_stmt* st, TOwnersOf& owners, bool& byTitle) {
  owners.clear();
  byTitle = false;
  int rc;
  TTextMemo ini, prenume, ext;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    double key = 0;
    switch (sqlite3_column_type(st, 0)) {
      case SQLITE_FLOAT:
        key = sqlite3_column_double(st, 0);
        break;
      case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, 0);
        if (v > (qint64(1) << 53) || v < -(qint64(1) << 53)) byTitle = true;
        key = double(v);
        break;
      }
      default:
        continue;
    }
    TTitleOwners& o = owners[key];
    o.nume.push_back(ColTxtTrim(st, 1));
    o.ini.push_back(ini.Take(st, 2));
    o.prenume.push_back(prenume.Take(st, 3));
    o.ext.push_back(ext.Take(st, 4));
    if (!o.ext.last().isEmpty()) o.anyExt = true;
    o.cnpCui.push_back(ColTxtTrim(st, 5));
  }
  if (rc != SQLITE_DONE || byTitle) owners.clear();
  return rc;
}

bool TddaptDB::ReadAllOwners() {
  FOwnersOf.clear();
  FOwnersRead = FOwnersByTitle = false;
  sqlite3_stmt* st = Run(kAllOwnersSelect, {});
  if (!st) return false;
  const int rc = CollectOwners(st, FOwnersOf, FOwnersByTitle);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return FailDb();
  FOwnersRead = true;
  return true;
}

// The first search that fills owners has them read meanwhile by a thread of
// its own, over a copy of the database of its own (with the two indexes the
// statement goes through): the same statement over the same rows, which the
// first filling then takes. Without the copy, the filling reads them itself;
// so it does on a single processor, where the thread would only take turns
// with the search and pay for a second copy and its indexes.
void TddaptDB::StartOwners() {
  if (FOwnersRead || FOwnersThread.joinable() || !FConnected) return;
  if (QThread::idealThreadCount() <= 1) return;
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(":memory:", &copy, kOpenMemory, nullptr) != SQLITE_OK) {
    sqlite3_close(copy);
    return;
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", FDb, "main");
  const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  if (backup) sqlite3_backup_finish(backup);
  if (!copied) {
    sqlite3_close(copy);
    return;
  }
  QList<QByteArray> indexes;
  for (const auto& [name, sql] : IndexDefs())
    if ((name == QLatin1String("ix_owner") || name == QLatin1String("ix_titlu")) && !FBuilt.contains(name))
      indexes << sql.toUtf8();
  FOwnersNext.clear();
  FOwnersNextOk = false;
  // A thread that cannot be started leaves the reading to the filling.
  try {
    FOwnersThread = std::thread([this, copy, indexes] {
      bool ok = true;
      for (const QByteArray& sql : indexes)
        if (ok) ok = sqlite3_exec(copy, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
      sqlite3_stmt* st = nullptr;
      const QByteArray text = kAllOwnersSelect.toUtf8();
      if (ok) ok = sqlite3_prepare_v2(copy, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK;
      if (ok) ok = CollectOwners(st, FOwnersNext, FOwnersNextByTitle) == SQLITE_DONE;
      sqlite3_finalize(st);
      sqlite3_close(copy);
      FOwnersNextOk = ok;
    });
  } catch (const std::system_error&) {
    sqlite3_close(copy);
  }
}

// The owners the thread read, once it is done.
void TddaptDB::TakeOwners() {
  if (!FOwnersThread.joinable()) return;
  FOwnersThread.join();
  if (FOwnersNextOk && !FOwnersRead) {
    FOwnersOf = std::move(FOwnersNext);
    FOwnersByTitle = FOwnersNextByTitle;
    FOwnersRead = true;
  }
  FOwnersNext.clear();
}

// The owners of each parcel's title, as GetAllTitleOwners gives them.
bool TddaptDB::FillOwners(std::vector<TInfoParc>& parcels, const QString& chsDespPren) {
  TakeOwners();
  if (!FOwnersRead && !ReadAllOwners()) return false;
  const QString sepExt = chsDespPren.isEmpty() ? QStringLiteral(" ") : chsDespPren;
  for (TInfoParc& p : parcels) {
    if (FOwnersByTitle) {
      FLastError.clear();
      GetAllTitleOwners(p.IdNrTitlu, chsDespPren, p.LstPersNume, p.LstIniTata, p.LstPersPrenume, p.LstPersCnpCui);
      if (!FLastError.isEmpty()) return false;
      continue;
    }
    const auto it = std::fabs(p.IdNrTitlu) < 0.001 ? FOwnersOf.end() : FOwnersOf.find(p.IdNrTitlu);
    if (it == FOwnersOf.end()) {
      p.LstPersNume.clear(), p.LstIniTata.clear(), p.LstPersPrenume.clear(), p.LstPersCnpCui.clear();
      continue;
    }
    TTitleOwners& o = *it;
    if (!o.made || o.sepMade != sepExt) {
      o.prenumeExt = o.prenume;
      if (o.anyExt)
        for (qsizetype k = 0; k < o.ext.size(); ++k)
          if (!o.ext[k].isEmpty()) o.prenumeExt[k] = o.prenume[k] + sepExt + o.ext[k];
      o.sepMade = sepExt;
      o.made = true;
    }
    p.LstPersNume = o.nume, p.LstIniTata = o.ini, p.LstPersPrenume = o.prenumeExt, p.LstPersCnpCui = o.cnpCui;
  }
  return true;
}

bool TddaptDB::FillOwners(TInfoParcList* list, const QString& chsDespPren) {
  std::vector<TInfoParc> items;
  items.reserve(size_t(list->Count()));
  for (int i = 0; i < list->Count(); ++i) items.push_back(list->GetInfoParc(i));
  if (!FillOwners(items, chsDespPren)) return false;
  for (int i = 0; i < list->Count(); ++i) list->SetInfoParc(i, items[size_t(i)]);
  return true;
}

bool TddaptDB::FindParc(QString& strNrCadIE, QString& strNrTarla, QString& strNrParc, QString& strNrTitlu,
                        double supMin, double supMax, bool findWithSupZero, bool sortTarlaParcSup, bool loadPers,
                        const QString& chsDespPren, TInfoParcList* infoParcList) {
  if (!infoParcList) return false;
  if (loadPers) StartOwners();
  const QStringList cad = SplitNumbers(strNrCadIE), tarla = SplitNumbers(strNrTarla), parc = SplitNumbers(strNrParc),
                    titlu = SplitNumbers(strNrTitlu);
  auto build = [&](bool withCad) {
    return SqlJoin({withCad ? SqlFilter(QStringLiteral("Parcel.parcel_cno_f"), &cad, TSqlFilterKind::TextContains)
                            : TSqlCond{},
                    SqlFilter(QStringLiteral("Parcel.parcel_tno_f"), &tarla, TSqlFilterKind::Text),
                    SqlFilter(QStringLiteral("Parcel.parcel_pno_f"), &parc, TSqlFilterKind::Text),
                    AreaCond(supMin, supMax, findWithSupZero),
                    SqlFilter(QStringLiteral("Titluri_L18.no_titlu_f"), &titlu, TSqlFilterKind::Text),
                    TSqlCond{QStringLiteral("Titluri_L18.stare_titlu <> ?"), {kCodAnulat}}},
                   " AND ");
  };
  std::vector<TInfoParc> rows;
  TSqlCond where = build(true);
  if (!ReadParcRows(ParcStatement(where, sortTarlaParcSup, sortTarlaParcSup, sortTarlaParcSup), where.params, rows))
    return false;
  if (rows.empty() && !cad.isEmpty()) {
    where = build(false);
    if (!ReadParcRows(ParcStatement(where, sortTarlaParcSup, sortTarlaParcSup, sortTarlaParcSup), where.params, rows))
      return false;
  }
  // The owners go into the records found before these join the list, unless
  // it holds others already (whose owners are filled again as well).
  const bool fresh = infoParcList->Count() == 0;
  if (loadPers && fresh && !FillOwners(rows, chsDespPren)) return false;
  for (TInfoParc& p : rows) infoParcList->Add(std::move(p));
  if (loadPers && !fresh && !FillOwners(infoParcList, chsDespPren)) return false;
  return true;
}

bool TddaptDB::LoadFindedQueryTitlu(const TFindFilter& f, TDdaptFoundRows* out) {
  if (!out) return false;
  out->Clear();
  const bool ownerFilter = (f.LstPersNume && !f.LstPersNume->isEmpty()) ||
                           (f.LstPersPrenume && !f.LstPersPrenume->isEmpty());
  std::vector<double> keys;
  if (ownerFilter) {
    const int n = f.LstPersNume ? int(f.LstPersNume->size()) : 0;
    auto at = [](const QStringList* l, int i) { return l && i < l->size() ? l->at(i) : QString(); };
    for (int i = 0; i < n; ++i)
      FPersTabList.FindAndAddTitleToList(UpperNoDiacritics(at(f.LstPersNume, i).trimmed()),
                                         UpperNoDiacritics(at(f.LstPersPrenume, i).trimmed()),
                                         UpperNoDiacritics(at(f.LstPersFatherIni, i).trimmed()), f.IgnorePrenume,
                                         &keys);
  }
  // Localities: the entry for parcels without a locality (a negative first
  // value) or one of the others.
  TSqlCond loc = SqlFilter(QStringLiteral("Locality.locality_id"), f.LstLocId, TSqlFilterKind::Numeric);
  if (f.LstLocId && !f.LstLocId->isEmpty()) {
    int32_t first = 0;
    if (TryStrToInt(f.LstLocId->first().trimmed(), first) && first < 0)
      loc = SqlJoin({TSqlCond{QStringLiteral("Locality.locality_name IS NULL"), {}}, loc}, " OR ");
  }
  TSqlCond dup;
  if (f.FindDuplicatDa != f.FindDuplicatNu)
    dup = {QStringLiteral("Titluri_L18.duplicat = ?"), {QVariant(f.FindDuplicatDa ? 1 : 0)}};
  const TSqlCond where = SqlJoin(
      {loc, SqlFilter(QStringLiteral("Parcel.parcel_ie"), f.LstDestTeren, TSqlFilterKind::Numeric),
       SqlFilter(QStringLiteral("Parcel.parcel_cno_f"), f.LstNrCadIE, TSqlFilterKind::TextContains),
       SqlFilter(QStringLiteral("Parcel.parcel_tno_f"), f.LstNrTarla,
                 f.InclDerivTarla ? TSqlFilterKind::TextTrailing : TSqlFilterKind::Text),
       SqlFilter(QStringLiteral("Parcel.parcel_pno_f"), f.LstNrParc,
                 f.InclDerivParc ? TSqlFilterKind::TextTrailing : TSqlFilterKind::Text),
       SqlFilter(QStringLiteral("Luse.luse_id"), f.LstCategFolId, TSqlFilterKind::Numeric),
       AreaCond(f.SupMin, f.SupMax, false),
       SqlFilter(QStringLiteral("Titluri_L18.no_titlu_f"), f.LstNrTitlu,
                 f.InclDerivTitlu ? TSqlFilterKind::TextContains : TSqlFilterKind::Text),
       SqlFilter(QStringLiteral("Titluri_L18.tip_titlu"), f.LstTipTitlu, TSqlFilterKind::NumericLaw),
       SqlFilter(QStringLiteral("Titluri_L18.stare_titlu"), f.LstStareTitlu, TSqlFilterKind::Plain), dup},
      " AND ");
  std::vector<QVariantList> rows;
  if (!Select(ParcStatement(where, f.SortTarla, f.SortParc, f.SortSup), where.params, rows)) return false;
  for (QVariantList& r : rows) {
    if (ownerFilter) {
      const double k = DbReal(r[15]);
      if (std::none_of(keys.begin(), keys.end(), [&](double x) { return std::fabs(x - k) < 0.001; })) continue;
    }
    for (int c : {6, 13, 14})
      if (r[c].typeId() == QMetaType::QString) r[c] = CommaToCedilla(r[c].toString());
    out->AppendRow(r);
  }
  return true;
}

bool TddaptDB::FindTitles(const QStringList* lstNrTitlu, TInfoTitleList* infoTitleList, bool evitaAnulate) {
  if (!infoTitleList) return false;
  const TSqlCond where = SqlJoin(
      {SqlFilter(QStringLiteral("Titluri_L18.no_titlu_f"), lstNrTitlu, TSqlFilterKind::Text),
       evitaAnulate ? TSqlCond{QStringLiteral("Titluri_L18.stare_titlu <> ?"), {kCodAnulat}} : TSqlCond{}},
      " AND ");
  QString sql = kTitlesSelect;
  if (!where.IsEmpty()) sql += QStringLiteral("\nWHERE ") + where.text;
  std::vector<QVariantList> rows;
  if (!Select(sql, where.params, rows)) return false;
  for (const QVariantList& r : rows) {
    TInfoTitle t;
    t.IdTitlu = DbReal(r[0]);
    t.NrTitlu = DbTxtTrim(r[1]);
    t.SupTot = DbReal(r[3]);
    infoTitleList->Add(t);
  }
  return true;
}

bool TddaptDB::GetTitleParcList(bool evitaAnulate, bool loadPers, bool sortParc, const QString& chsDespPren,
                                double idTitlu, TInfoParcList* infoParcList) {
  if (!infoParcList) return false;
  infoParcList->Clear();
  if (loadPers) StartOwners();
  const TSqlCond where = SqlJoin(
      {TSqlCond{QStringLiteral("Titluri_L18.nr_titlu = ?"), {QVariant(idTitlu)}},
       evitaAnulate ? TSqlCond{QStringLiteral("Titluri_L18.stare_titlu <> ?"), {kCodAnulat}} : TSqlCond{}},
      " AND ");
  std::vector<TInfoParc> rows;
  if (!ReadParcRows(ParcStatement(where, sortParc, sortParc, sortParc), where.params, rows)) return false;
  if (loadPers && !FillOwners(rows, chsDespPren)) return false;
  for (TInfoParc& p : rows) infoParcList->Add(std::move(p));
  return true;
}

QString TddaptDB::GetTitleParcStr(bool evitaAnulate, bool sortParc, QChar chSep, double idTitlu, double& supTotParc,
                                  bool* ok) {
  supTotParc = 0;
  const TSqlCond where = SqlJoin(
      {TSqlCond{QStringLiteral("Titluri_L18.nr_titlu = ?"), {QVariant(idTitlu)}},
       evitaAnulate ? TSqlCond{QStringLiteral("Titluri_L18.stare_titlu <> ?"), {kCodAnulat}} : TSqlCond{}},
      " AND ");
  std::vector<QVariantList> rows;
  const bool done = Select(ParcStatement(where, sortParc, sortParc, sortParc), where.params, rows);
  if (ok) *ok = done;
  QString out;
  for (const QVariantList& r : rows) {
    out += DbTxtTrim(r[1]) + chSep + DbTxtTrim(r[2]) + chSep + DbTxtTrim(r[4]) + chSep;
    supTotParc += DbReal(r[4]);
  }
  return out;
}

}  // namespace plovit::cadastre
