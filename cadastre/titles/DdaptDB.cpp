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
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <cmath>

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
  QString sql = kParcTitluSelect;
  if (!where.IsEmpty()) sql += QStringLiteral("\nWHERE (") + where.text + QLatin1Char(')');
  QStringList order;
  if (sortTarla) order << QStringLiteral("Parcel.parcel_tno_f");
  if (sortParc) order << QStringLiteral("Parcel.parcel_pno_f");
  if (sortSup) order << QStringLiteral("Parcel.parcel_larea");
  // Then (or only) the order of the tables' rows, in which a scan of the
  // parcels gives them: the same whichever index answers the conditions.
  order << QStringLiteral("Parcel.rowid, Titluri_L18.rowid, Luse.rowid, Locality.rowid");
  sql += QStringLiteral("\nORDER BY ") + order.join(QStringLiteral(", "));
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

TddaptDB::TddaptDB(const QString& mdbFilePath)
    : FmdbFilePath(mdbFilePath),
      FConnName(QStringLiteral("ddapt-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

TddaptDB::~TddaptDB() { Drop(); }

bool TddaptDB::Fail(const QString& reason) {
  FLastError = reason;
  return false;
}

void TddaptDB::Drop() {
  FQueries.clear();
  if (QSqlDatabase::contains(FConnName)) {
    {
      QSqlDatabase db = QSqlDatabase::database(FConnName, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(FConnName);
  }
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
      QFile::remove(path);
      QFile::remove(path + QStringLiteral("-journal"));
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
// written for; the indexes are built there.
bool TddaptDB::LoadCopy(const QString& copyPath) {
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) {
      FLastError = db.lastError().text();
    } else {
      ok = CopyPages(db, copyPath) && CheckSchema(db);
      QSqlQuery q(db);
      for (const QString& s : DdaptIndexStatements())
        if (ok && !q.exec(s)) FLastError = q.lastError().text(), ok = false;
      if (!ok) FLastError = QStringLiteral("the copy of %1 cannot be read: %2").arg(FmdbFilePath, FLastError);
    }
  }
  if (!ok) {
    Drop();
    return false;
  }
  FConnected = true;
  return true;
}

bool TddaptDB::CopyPages(QSqlDatabase& db, const QString& copyPath) {
  const QVariant handle = db.driver()->handle();
  sqlite3* dest = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
  if (!dest) return Fail(QStringLiteral("the database driver gives no SQLite handle"));
  sqlite3* src = nullptr;
  const QByteArray path = QFile::encodeName(copyPath);
  if (sqlite3_open_v2(path.constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const QString why = src ? QString::fromUtf8(sqlite3_errmsg(src)) : QStringLiteral("cannot open %1").arg(copyPath);
    sqlite3_close(src);
    return Fail(why);
  }
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", src, "main");
  int rc = SQLITE_ERROR;
  if (backup) {
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) FLastError = QString::fromUtf8(sqlite3_errmsg(dest));
  sqlite3_close(src);
  return ok;
}

// The tables the copy holds (and nothing else), every one as its statement
// made it.
bool TddaptDB::CheckSchema(QSqlDatabase& db) {
  QSet<QString> expected;
  for (const QString& s : DdaptCreateStatements()) expected.insert(s);
  QSet<QString> found;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_master"))) return Fail(q.lastError().text());
  while (q.next()) found.insert(q.value(0).toString());
  if (q.lastError().isValid()) return Fail(q.lastError().text());
  if (found != expected) return Fail(QStringLiteral("its tables are not the ones expected"));
  return true;
}

bool TddaptDB::Select(const QString& sql, const QVariantList& params, std::vector<QVariantList>& rows) {
  rows.clear();
  if (!FConnected) return Fail(QStringLiteral("the extract is not connected"));
  auto it = FQueries.find(sql);
  if (it == FQueries.end()) {
    QSqlQuery q(QSqlDatabase::database(FConnName, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return Fail(q.lastError().text());
    it = FQueries.insert(sql, q);
  }
  QSqlQuery& q = *it;
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  if (!q.exec()) return Fail(q.lastError().text());
  const int n = q.record().count();
  while (q.next()) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row << q.value(i);
    rows.push_back(std::move(row));
  }
  const bool failed = q.lastError().isValid();
  const QString why = failed ? q.lastError().text() : QString();
  // Kept prepared, its reading ended.
  q.finish();
  if (failed) return Fail(why);
  return true;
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

bool TddaptDB::OwnerRows(double idNrTitlu, std::vector<QVariantList>& rows) {
  rows.clear();
  if (std::fabs(idNrTitlu) < 0.001) return false;
  return Select(kOwnersSelect, {QVariant(idNrTitlu)}, rows);
}

bool TddaptDB::GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, bool sortOwners,
                                 QStringList* lstOwners) {
  if (!lstOwners) return false;
  lstOwners->clear();
  std::vector<QVariantList> rows;
  if (!OwnerRows(idNrTitlu, rows)) return false;
  const QString sepExt = chsDespPren.isEmpty() ? QStringLiteral(" ") : chsDespPren;
  for (const QVariantList& r : rows) {
    QString line = DbTxtTrim(r[1]);
    QString ini = DbTxtTrim(r[2]);
    if (!ini.isEmpty()) line += QLatin1Char(' ') + ini + (ini.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    const QString first = DbTxtTrim(r[3]), ext = DbTxtTrim(r[4]);
    if (!first.isEmpty()) line += QLatin1Char(' ') + first;
    if (!ext.isEmpty()) line += sepExt + ext;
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
  std::vector<QVariantList> rows;
  if (!OwnerRows(idNrTitlu, rows)) return false;
  const QString sepExt = chsDespPren.isEmpty() ? QStringLiteral(" ") : chsDespPren;
  for (const QVariantList& r : rows) {
    lstPersNume.push_back(DbTxtTrim(r[1]));
    lstIniTata.push_back(DbTxtTrim(r[2]));
    const QString ext = DbTxtTrim(r[4]);
    lstPersPrenume.push_back(DbTxtTrim(r[3]) + (ext.isEmpty() ? QString() : sepExt + ext));
    lstPersCnpCui.push_back(DbTxtTrim(r[5]));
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

TInfoParc TddaptDB::ReadParcRow(const QVariantList& r) const {
  TInfoParc p;
  p.NrCad = DbTxtTrim(r[0]), p.NrTarla = DbTxtTrim(r[1]), p.NrParc = DbTxtTrim(r[2]), p.NrTitlu = DbTxtTrim(r[3]);
  p.Sup = DbReal(r[4]);
  p.CategFol = DbTxtTrim(r[5]);
  p.Intravilan = DbInt(r[7]) == 1;
  p.DataTitlu = DbReal(r[8]);
  p.SetTipTitlu(DbInt(r[9]));
  p.SetModDoband(DbReal(r[10]));
  p.SetStareTitlu(DbTxtTrim(r[11]));
  p.Duplicat = DbInt(r[12]) != 0;
  p.Obs = DropBr(DbTxtTrim(r[13]));
  p.TitularDef = CollapseBlanks(DbTxt(r[14]));
  p.IdNrTitlu = DbReal(r[15]);
  p.IdNrParc = DbReal(r[16]);
  return p;
}

bool TddaptDB::FillOwners(TInfoParcList* list, const QString& chsDespPren) {
  for (int i = 0; i < list->Count(); ++i) {
    TInfoParc p = list->GetInfoParc(i);
    FLastError.clear();
    GetAllTitleOwners(p.IdNrTitlu, chsDespPren, p.LstPersNume, p.LstIniTata, p.LstPersPrenume, p.LstPersCnpCui);
    if (!FLastError.isEmpty()) return false;
    list->SetInfoParc(i, p);
  }
  return true;
}

bool TddaptDB::FindParc(QString& strNrCadIE, QString& strNrTarla, QString& strNrParc, QString& strNrTitlu,
                        double supMin, double supMax, bool findWithSupZero, bool sortTarlaParcSup, bool loadPers,
                        const QString& chsDespPren, TInfoParcList* infoParcList) {
  if (!infoParcList) return false;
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
  std::vector<QVariantList> rows;
  TSqlCond where = build(true);
  if (!Select(ParcStatement(where, sortTarlaParcSup, sortTarlaParcSup, sortTarlaParcSup), where.params, rows))
    return false;
  if (rows.empty() && !cad.isEmpty()) {
    where = build(false);
    if (!Select(ParcStatement(where, sortTarlaParcSup, sortTarlaParcSup, sortTarlaParcSup), where.params, rows))
      return false;
  }
  for (const QVariantList& r : rows) infoParcList->Add(ReadParcRow(r));
  if (loadPers && !FillOwners(infoParcList, chsDespPren)) return false;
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
  const TSqlCond where = SqlJoin(
      {TSqlCond{QStringLiteral("Titluri_L18.nr_titlu = ?"), {QVariant(idTitlu)}},
       evitaAnulate ? TSqlCond{QStringLiteral("Titluri_L18.stare_titlu <> ?"), {kCodAnulat}} : TSqlCond{}},
      " AND ");
  std::vector<QVariantList> rows;
  if (!Select(ParcStatement(where, sortParc, sortParc, sortParc), where.params, rows)) return false;
  for (const QVariantList& r : rows) infoParcList->Add(ReadParcRow(r));
  if (loadPers && !FillOwners(infoParcList, chsDespPren)) return false;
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
