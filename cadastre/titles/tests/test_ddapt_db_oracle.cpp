// TddaptDB over a Jet4 extract written by mkmdb.py (data/extract.json: the
// seven tables, Romanian letters in both spellings, NULLs, cancelled titles,
// repeated title numbers, derived tarla numbers, parcels without a locality,
// apostrophes, "%" and "_" in numbers). Every search is compared with the rows
// that python3's sqlite3 gives for the same question over mdb-export dumps of
// the same file (ddapt_oracle.py); the connection's refusals, the untouched
// extract and the empty run folder are checked too.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "DdaptSchema.h"
#include "DdaptFoundRows.h"
#include "MdbReader.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

#include <sched.h>

using namespace plovit::cadastre;
namespace test = plovit::test;
using plovit::TStringsArray;

namespace {

QByteArray Sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class DdaptDbOracle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    runDir_ = dir_->path() + QStringLiteral("/run");
    QDir().mkpath(runDir_);
    QFile::setPermissions(runDir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", runDir_.toUtf8());
    // The reader helper of the build's program folder.
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    mdb_ = dir_->path() + QStringLiteral("/extract.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::TestDataDir() + QStringLiteral("/data/extract.json"), mdb_});
    made_ = r.finished && r.exitCode == 0;
    if (!made_) std::fprintf(stderr, "mkmdb: %s\n", r.err.constData());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    PLOVIT_REQUIRE_TOOL("mdb-export");
    ASSERT_TRUE(made_);
  }

  // The oracle's rows for each statement (over the extract mdb, the suite's
  // own unless told).
  static std::vector<QJsonArray> Oracle(const QStringList& sqls, const QString& mdb = QString()) {
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::TestDataDir() + QStringLiteral("/ddapt_oracle.py"), mdb.isEmpty() ? mdb_ : mdb},
                             sqls.join(QLatin1Char('\n')).toUtf8() + '\n');
    std::vector<QJsonArray> out;
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
    for (const QByteArray& line : r.out.split('\n')) {
      if (line.isEmpty()) continue;
      const QJsonDocument d = QJsonDocument::fromJson(line);
      EXPECT_TRUE(d.isArray()) << line.constData();
      out.push_back(d.array());
    }
    EXPECT_EQ(out.size(), size_t(sqls.size()));
    out.resize(size_t(sqls.size()));
    return out;
  }
  static std::vector<double> FirstColumn(const QJsonArray& rows) {
    std::vector<double> v;
    for (const auto& r : rows) v.push_back(r.toArray().at(0).toDouble());
    return v;
  }

  static QTemporaryDir* dir_;
  static QString mdb_, runDir_;
  static bool made_;
};

QTemporaryDir* DdaptDbOracle::dir_ = nullptr;
QString DdaptDbOracle::mdb_, DdaptDbOracle::runDir_;
bool DdaptDbOracle::made_ = false;

const QString kBase = QStringLiteral(
    "SELECT p.parcel_number FROM Parcel p JOIN Titluri_L18 t ON t.nr_titlu = p.parcel_dno "
    "LEFT JOIN Luse u ON u.luse_id = p.parcel_luse_id LEFT JOIN Locality l ON l.locality_id = p.parcel_locality_id "
    "WHERE ");

QString OwnerTitles(const QString& ownerCond) {
  return QStringLiteral(
             "p.parcel_dno IN (SELECT w.townership_nr_titlu FROM townership w JOIN Owner o "
             "ON o.owner_id = w.townership_owner_id WHERE %1)")
      .arg(ownerCond);
}

TEST_F(DdaptDbOracle, ConnectCopiesTypesLettersAndLeavesTheExtractAlone) {
  const QByteArray before = Sha256(mdb_);
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  EXPECT_TRUE(QDir(runDir_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  // Another process may lock the extract while it is connected.
  PLOVIT_REQUIRE_TOOL("flock");
  const auto lock = test::Run(QStringLiteral("flock"), {QStringLiteral("-n"), QStringLiteral("-x"), mdb_,
                                                        QStringLiteral("true")});
  EXPECT_TRUE(lock.finished && lock.exitCode == 0);
  std::vector<QVariantList> rows;
  ASSERT_TRUE(db.Select(QStringLiteral("SELECT nr_titlu, data_titlu, duplicat, typeof(nr_titlu), typeof(tip_titlu) "
                                       "FROM Titluri_L18 ORDER BY nr_titlu LIMIT 2"),
                        {}, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].toDouble(), 34768.0);  // 10.03.1995 as the Access day number
  EXPECT_TRUE(rows[1][1].isNull());           // an empty date stays empty
  EXPECT_EQ(rows[0][2].toInt(), 0);
  EXPECT_EQ(rows[1][2].toInt(), 1);
  EXPECT_EQ(rows[0][3].toString(), QStringLiteral("real"));
  EXPECT_EQ(rows[0][4].toString(), QStringLiteral("integer"));
  ASSERT_TRUE(db.Select(QStringLiteral("SELECT locality_name FROM Locality WHERE locality_id IN (1, 4) ORDER BY locality_id"), {},
                        rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Ştefăneşti"));
  EXPECT_EQ(rows[1][0].toString(), QStringLiteral("Ușor"));
  // Queries change nothing either.
  TDdaptFoundRows found;
  EXPECT_TRUE(db.LoadFindedQueryTitlu({}, &found));
  EXPECT_TRUE(db.LoadAllPersons());
  EXPECT_EQ(Sha256(mdb_), before);
}

// The reading in the caller's own process (the fuzz driver's way) makes the
// same copy as the helper's: every table row for row; a file that is no
// extract is refused with a reason both ways.
TEST_F(DdaptDbOracle, TheReadingInProcessMakesTheHelpersCopy) {
  TddaptDB helper(mdb_), inProcess(mdb_);
  inProcess.SetReadInProcess(true);
  ASSERT_TRUE(helper.Connect()) << helper.LastError().toStdString();
  ASSERT_TRUE(inProcess.Connect()) << inProcess.LastError().toStdString();
  int rowsSeen = 0;
  for (const TDdaptTable& t : DdaptTables()) {
    const QString sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(t.name));
    std::vector<QVariantList> a, b;
    ASSERT_TRUE(helper.Select(sql, {}, a)) << t.name;
    ASSERT_TRUE(inProcess.Select(sql, {}, b)) << t.name;
    EXPECT_EQ(a, b) << t.name;
    rowsSeen += int(a.size());
  }
  EXPECT_GT(rowsSeen, 0);
  const QString junk = dir_->path() + QStringLiteral("/junk.mdb");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(8192, 'x'));
  f.close();
  TddaptDB bad(junk);
  bad.SetReadInProcess(true);
  struct TQuiet : plovit::TMsgSink {
    void ShowErrMsg(const QString&, bool, bool, bool) override {}
  } quiet;
  plovit::SetMsgSink(&quiet);
  EXPECT_FALSE(bad.Connect());
  plovit::SetMsgSink(nullptr);
  EXPECT_TRUE(bad.LastError().contains(QStringLiteral("reading"))) << bad.LastError().toStdString();
}

// A reading bound to one processor reads every table in turn into the copy
// itself (no second thread, no second file): the same tables row for row,
// rowids included, as the reading that spreads them over two threads.
TEST_F(DdaptDbOracle, TheReadingOnOneProcessorMakesTheSameCopy) {
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  const QString spread = dir_->path() + QStringLiteral("/spread.sqlite"),
                single = dir_->path() + QStringLiteral("/single.sqlite");
  QString why;
  ASSERT_TRUE(MdbExtractToSqlite(mdb_, spread, &why)) << why.toStdString();
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const bool read = MdbExtractToSqlite(mdb_, single, &why);
  sched_setaffinity(0, sizeof(all), &all);
  ASSERT_TRUE(read) << why.toStdString();
  EXPECT_FALSE(QFile::exists(single + QStringLiteral("-rest")));
  auto rows = [](const QString& path, const QString& table) {
    QStringList out;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QUuid::createUuid().toString());
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table)))
        while (q.next()) {
          QStringList cells;
          for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
          out << cells.join(QLatin1Char('|'));
        }
    }
    const QString name = db.connectionName();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return out;
  };
  int rowsSeen = 0;
  for (const TDdaptTable& t : DdaptTables()) {
    const QStringList a = rows(spread, QLatin1String(t.name)), b = rows(single, QLatin1String(t.name));
    EXPECT_EQ(a, b) << t.name;
    rowsSeen += int(b.size());
  }
  EXPECT_GT(rowsSeen, 0);
  QFile::remove(spread);
  QFile::remove(single);
}

// Texts stored one byte a character (the FF FE form Access writes for texts
// of Latin-1 letters) are read as libmdb reads them: the same extract written
// both ways gives the same mdb-export dumps and the same copy, table for
// table; ASCII texts, a text with Latin-1 letters and texts that keep the
// two-byte form all occur.
TEST_F(DdaptDbOracle, OneByteTextsReadAsTwoByteOnes) {
  QFile jf(test::TestDataDir() + QStringLiteral("/data/extract.json"));
  ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
  QJsonObject plain = QJsonDocument::fromJson(jf.readAll()).object();
  QJsonArray tables = plain.value(QStringLiteral("tables")).toArray();
  for (int i = 0; i < tables.size(); ++i) {
    QJsonObject t = tables[i].toObject();
    if (t.value(QStringLiteral("name")).toString() != QLatin1String("Luse")) continue;
    QJsonArray rows = t.value(QStringLiteral("rows")).toArray();
    QJsonArray last = rows.last().toArray();
    last[2] = QStringLiteral("câmpie înaltă sau fâneaţă: câmpie");
    rows[rows.size() - 1] = last;
    rows.append(QJsonArray{last[0].toInt() + 1, QStringLiteral("C"), QStringLiteral("câmpie")});
    t[QStringLiteral("rows")] = rows;
    tables[i] = t;
  }
  plain[QStringLiteral("tables")] = tables;
  QJsonObject packed = plain;
  QJsonArray packedTables = tables;
  int oneByte = 0;
  for (int i = 0; i < packedTables.size(); ++i) {
    QJsonObject t = packedTables[i].toObject();
    QJsonArray cols = t.value(QStringLiteral("columns")).toArray();
    for (int c = 0; c < cols.size(); ++c) {
      QJsonObject col = cols[c].toObject();
      if (col.value(QStringLiteral("type")).toString() != QLatin1String("text")) continue;
      col[QStringLiteral("compressed")] = true;
      cols[c] = col;
      ++oneByte;
    }
    t[QStringLiteral("columns")] = cols;
    packedTables[i] = t;
  }
  ASSERT_GT(oneByte, 0);
  packed[QStringLiteral("tables")] = packedTables;
  auto make = [&](const QJsonObject& desc, const QString& stem) {
    const QString json = dir_->path() + u'/' + stem + QStringLiteral(".json"),
                  mdb = dir_->path() + u'/' + stem + QStringLiteral(".mdb");
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(QJsonDocument(desc).toJson());
    f.close();
    const auto r = test::Run(QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb});
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
    return mdb;
  };
  const QString plainMdb = make(plain, QStringLiteral("plain")), packedMdb = make(packed, QStringLiteral("packed"));
  ASSERT_FALSE(plainMdb.isEmpty());
  ASSERT_FALSE(packedMdb.isEmpty());
  // The one-byte form is really there (the value "câmpie" stored as Latin-1).
  QFile pf(packedMdb);
  ASSERT_TRUE(pf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pf.readAll().contains(QByteArray("\xff\xfe" "c\xe2mpie")));
  pf.close();
  TddaptDB plainDb(plainMdb), packedDb(packedMdb);
  ASSERT_TRUE(plainDb.Connect()) << plainDb.LastError().toStdString();
  ASSERT_TRUE(packedDb.Connect()) << packedDb.LastError().toStdString();
  for (const TDdaptTable& t : DdaptTables()) {
    const QString name = QLatin1String(t.name);
    const auto a = test::Run(QStringLiteral("mdb-export"), {plainMdb, name}),
               b = test::Run(QStringLiteral("mdb-export"), {packedMdb, name});
    ASSERT_TRUE(a.finished && a.exitCode == 0 && b.finished && b.exitCode == 0) << t.name;
    EXPECT_EQ(a.out, b.out) << t.name;
    const QString sql = QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(name);
    std::vector<QVariantList> x, y;
    ASSERT_TRUE(plainDb.Select(sql, {}, x)) << t.name;
    ASSERT_TRUE(packedDb.Select(sql, {}, y)) << t.name;
    EXPECT_EQ(x, y) << t.name;
  }
  std::vector<QVariantList> luse;
  ASSERT_TRUE(packedDb.Select(QStringLiteral("SELECT luse_code, luse_desc FROM Luse"), {}, luse));
  QStringList seen;
  for (const QVariantList& r : luse) seen << r[0].toString() + u':' + r[1].toString();
  EXPECT_TRUE(seen.contains(QStringLiteral("C:câmpie"))) << seen.join(u' ').toStdString();
  EXPECT_EQ(seen.filter(QStringLiteral(":câmpie înaltă sau fâneaţă: câmpie")).size(), 1) << seen.join(u' ').toStdString();
}

struct TErrRecorder : plovit::TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
};

// A table of many rows (the parcels here, a few hundred, with empty and
// filled cells side by side) is copied row for row, in its stored order, the
// last rows too: the same values as mdb-export's.
TEST_F(DdaptDbOracle, ALargeTableIsCopiedRowForRow) {
  QFile jf(test::TestDataDir() + QStringLiteral("/data/extract.json"));
  ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
  QJsonObject desc = QJsonDocument::fromJson(jf.readAll()).object();
  QJsonArray tables = desc.value(QStringLiteral("tables")).toArray();
  const int kRows = 203;
  for (int i = 0; i < tables.size(); ++i) {
    QJsonObject t = tables[i].toObject();
    if (t.value(QStringLiteral("name")).toString() != QLatin1String("Parcel")) continue;
    const QJsonArray rows = t.value(QStringLiteral("rows")).toArray();
    QJsonArray many;
    for (int r = 0; r < kRows; ++r) {
      QJsonArray row = rows[r % rows.size()].toArray();
      row[0] = 1000 + r;                                                     // parcel_number
      row[1] = r % 3 == 0 ? QJsonValue(QStringLiteral("C%1").arg(r)) : QJsonValue();  // parcel_cno
      row[2] = r % 5 == 0 ? QJsonValue() : QJsonValue(100.5 + r);            // parcel_larea
      row[7] = r % 7 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("p%1").arg(r));  // parcel_pno
      row[11] = r % 4 == 1 ? QJsonValue(QStringLiteral("însemnare %1").arg(r)) : QJsonValue();  // Observatii
      many.append(row);
    }
    t[QStringLiteral("rows")] = many;
    tables[i] = t;
  }
  desc[QStringLiteral("tables")] = tables;
  const QString json = dir_->path() + QStringLiteral("/large.json"), mdb = dir_->path() + QStringLiteral("/large.mdb");
  QFile f(json);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QJsonDocument(desc).toJson());
  f.close();
  const auto made = test::Run(QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb});
  ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();
  TddaptDB db(mdb);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  const QString sql = QStringLiteral(
      "SELECT parcel_number, parcel_cno, parcel_larea, parcel_pno, Observatii, parcel_tno, parcel_dno FROM Parcel "
      "ORDER BY rowid");
  const auto o = Oracle({sql}, mdb);
  std::vector<QVariantList> ours;
  ASSERT_TRUE(db.Select(sql, {}, ours));
  ASSERT_EQ(ours.size(), size_t(kRows));
  ASSERT_EQ(o[0].size(), kRows);
  for (int r = 0; r < kRows; ++r) {
    const QJsonArray want = o[0][r].toArray();
    for (int c = 0; c < int(want.size()); ++c) {
      const QVariant& got = ours[size_t(r)][c];
      if (want[c].isNull())
        EXPECT_TRUE(got.isNull()) << "row " << r << " column " << c;
      else if (want[c].isDouble())
        EXPECT_EQ(got.toDouble(), want[c].toDouble()) << "row " << r << " column " << c;
      else
        EXPECT_EQ(got.toString(), want[c].toString()) << "row " << r << " column " << c;
    }
  }
  // The folded shadow column follows its row.
  ASSERT_TRUE(db.Select(QStringLiteral("SELECT parcel_pno_f FROM Parcel WHERE parcel_number = 1200"), {}, ours));
  ASSERT_EQ(ours.size(), 1u);
  EXPECT_EQ(ours[0][0].toString(), QStringLiteral("P200"));
}

TEST_F(DdaptDbOracle, ConnectRefusesWhatIsNotAnExtract) {
  TErrRecorder sink;
  plovit::SetMsgSink(&sink);
  struct Restore {
    ~Restore() { plovit::SetMsgSink(nullptr); }
  } restore;
  const QString d = dir_->path();
  auto write = [&](const QString& name, const QByteArray& data) {
    QFile f(d + QLatin1Char('/') + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return f.fileName();
  };
  QFile src(mdb_);
  ASSERT_TRUE(src.open(QIODevice::ReadOnly));
  const QByteArray good = src.readAll();
  QByteArray mutated = good;
  for (int i = 2 * 4096 + 40; i < 2 * 4096 + 120; ++i) mutated[i] = char(0xFF);  // the catalog's definition
  QByteArray badRows = good;
  for (int i = 4096 * 9; i < badRows.size(); i += 97) badRows[i] = char(i * 31);
  // The Jet3 sample of another package: a readable database without our tables.
  const QString jet3gz = QStringLiteral("/usr/share/doc/fp-units-db/3.2.2/examples/odbc/testodbc.mdb.gz");
  QString jet3;
  if (QFile::exists(jet3gz)) {
    const auto z = test::Run(QStringLiteral("gzip"), {QStringLiteral("-dc"), jet3gz});
    jet3 = write(QStringLiteral("jet3.mdb"), z.out);
  }
  // Extracts whose key column lost its name (mkmdb writes it with an empty
  // one, as libmdb reads a damaged definition).
  auto unnamed = [&](const char* column) {
    QFile j(test::TestDataDir() + QStringLiteral("/data/extract.json"));
    EXPECT_TRUE(j.open(QIODevice::ReadOnly));
    QByteArray json = j.readAll();
    const QByteArray name = QByteArray("{\"name\": \"") + column + "\"";
    EXPECT_EQ(json.count(name), 1) << column;
    json.replace(name, "{\"name\": \"\"");
    const QString desc = write(QStringLiteral("%1.json").arg(QLatin1String(column)), json);
    const QString out = d + QStringLiteral("/%1.mdb").arg(QLatin1String(column));
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), desc, out});
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
    return out;
  };
  QDir(d).mkpath(QStringLiteral("folder.mdb"));
  // Damage the reader may not notice (rows of wrong values) need not fail;
  // everything else must, with its reason.
  struct Case {
    QString path;
    bool mustFail;
    const char* why;
  } cases[] = {
      {d + QStringLiteral("/missing.mdb"), true, "does not exist"},
      {write(QStringLiteral("text.mdb"), "Nr;Tarla\n1;2\n"), true, "not an Access database"},
      {write(QStringLiteral("empty.mdb"), {}), true, ""},
      {write(QStringLiteral("truncated.mdb"), good.left(4096 * 3 + 100)), true, ""},
      {write(QStringLiteral("mutated.mdb"), mutated), true, ""},
      {write(QStringLiteral("badrows.mdb"), badRows), false, ""},
      {jet3, true, "no table Parcel"},
      {unnamed("nr_titlu"), true, "table Titluri_L18 of the extract has no column nr_titlu (a column"},
      {unnamed("parcel_dno"), true, "table Parcel of the extract has no column parcel_dno (a column"},
      {unnamed("parcel_number"), true, "table Parcel of the extract has no column parcel_number"},
      {d + QStringLiteral("/folder.mdb"), true, "is a folder, not a file"},
      // A table whose page map was lost: libmdb would read it without looking.
      {test::SourceDir() + QStringLiteral("/fuzz/regressions/mdb/page-map-lost"), true,
       "is damaged (its page map cannot be read)"},
  };
  for (const Case& c : cases) {
    if (c.path.isEmpty()) continue;
    TddaptDB db(c.path);
    const bool ok = db.Connect();
    if (!c.mustFail && ok) continue;
    EXPECT_FALSE(ok) << c.path.toStdString();
    EXPECT_FALSE(db.LastError().isEmpty()) << c.path.toStdString();
    EXPECT_TRUE(db.LastError().contains(QLatin1String(c.why))) << db.LastError().toStdString();
    ASSERT_FALSE(sink.errors.isEmpty());
    EXPECT_EQ(sink.errors.takeLast(), db.LastError());  // the user is told the same
    EXPECT_FALSE(db.Connected());
    // Nothing is read from an extract that did not connect; each says why.
    std::vector<QVariantList> rows;
    EXPECT_FALSE(db.Select(QStringLiteral("SELECT 1"), {}, rows));
    TDdaptFoundRows found;
    EXPECT_FALSE(db.LoadFindedQueryTitlu({}, &found));
    EXPECT_EQ(db.GetCountTitles(), -1);
    TInfoTitleList titles;
    EXPECT_FALSE(db.GetAllInfoTitles(&titles, false, false));
    EXPECT_TRUE(db.LastError().contains(QLatin1String("not connected")));
  }
  // A reader that crashes or does not finish in time.
  const QString crash = write(QStringLiteral("crash.sh"), "#!/bin/sh\nkill -SEGV $$\n");
  const QString slow = write(QStringLiteral("slow.sh"), "#!/bin/sh\nsleep 30\n");
  // Megabytes of warnings before its reason: neither blocks nor hides it.
  const QString loud = write(QStringLiteral("loud.sh"),
                             "#!/bin/sh\nyes 'warning: page 9 does not match' | head -c 3000000 >&2\necho >&2\n"
                             "echo 'the table is damaged' >&2\nexit 1\n");
  // A reader that says it succeeded but left its copy empty, or with tables
  // other than the queries': the copy is refused.
  const QString silent = write(QStringLiteral("silent.sh"), "#!/bin/sh\nexit 0\n");
  const QString other = write(QStringLiteral("other.sh"),
                              "#!/bin/sh\npython3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
                              "c.execute('CREATE TABLE Parcel (parcel_number)'); c.commit()\" \"$2\"\n");
  for (const QString& s : {crash, slow, loud, silent, other})
    QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray helper = qgetenv("PLOVIT_MDBREAD");
  for (const auto& [script, why] :
       {std::pair{crash, "crashed"}, std::pair{slow, "took longer"}, std::pair{loud, "failed: the table is damaged"},
        std::pair{silent, "tables are not the ones expected"},
        std::pair{other, "tables are not the ones expected"}}) {
    qputenv("PLOVIT_MDBREAD", script.toUtf8());
    TddaptDB db(mdb_);
    // Only the reader that never ends meets the time-out; the others are
    // waited for to their end, however long a loaded machine takes to start
    // them (python3 included).
    db.SetReadTimeout(script == slow ? 500 : 60000);
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.LastError().contains(QLatin1String(why))) << db.LastError().toStdString();
  }
  qputenv("PLOVIT_MDBREAD", helper);
  EXPECT_TRUE(QDir(runDir_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
      << QDir(runDir_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(QLatin1Char(' ')).toStdString();
}

TEST_F(DdaptDbOracle, WholeTableReads) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  const auto o = Oracle({
      QStringLiteral("SELECT luse_id, luse_code, luse_desc FROM Luse"),
      QStringLiteral("SELECT DISTINCT l.locality_id, l.locality_name FROM Locality l JOIN Parcel p ON "
                     "l.locality_id = p.parcel_locality_id ORDER BY fold(l.locality_name), l.locality_name"),
      QStringLiteral("SELECT nr_titlu FROM Titluri_L18"),
      QStringLiteral("SELECT nr_titlu FROM Titluri_L18 WHERE stare_titlu = '6'"),
      QStringLiteral("SELECT nr_titlu FROM Titluri_L18 WHERE stare_titlu <> '6'"),
  });
  TCategFolList uses;
  ASSERT_TRUE(db.GetAllCategFolosinta(&uses));
  ASSERT_EQ(uses.Count(), o[0].size());
  EXPECT_EQ(uses.GetCategFol(1).Desc, QStringLiteral("păşune"));
  EXPECT_FALSE(db.GetAllCategFolosinta(nullptr));
  TLocalitatiList locs;
  ASSERT_TRUE(db.GetAllLocalitati(&locs));
  ASSERT_EQ(locs.Count(), o[1].size() + 1);
  EXPECT_EQ(locs.GetLocalitati(0).Nume, QStringLiteral("Fără localitate"));
  EXPECT_EQ(locs.GetLocalitati(0).id, -1);
  for (int i = 0; i < int(o[1].size()); ++i) {
    EXPECT_EQ(locs.GetLocalitati(i + 1).id, o[1][i].toArray()[0].toInt());
    EXPECT_EQ(locs.GetLocalitati(i + 1).Nume, o[1][i].toArray()[1].toString());
  }

  TInfoTitleList titles;
  struct {
    bool only, avoid;
    int oracle;
  } flags[] = {{false, false, 2}, {true, false, 3}, {true, true, 3}, {false, true, 4}};
  for (const auto& f : flags) {
    ASSERT_TRUE(db.GetAllInfoTitles(&titles, f.only, f.avoid));
    std::vector<double> ids;
    for (int i = 0; i < titles.Count(); ++i) ids.push_back(titles.GetInfoTitle(i).IdTitlu);
    EXPECT_EQ(ids, FirstColumn(o[size_t(f.oracle)])) << f.only << f.avoid;
  }
  ASSERT_TRUE(db.GetAllInfoTitles(&titles, false, false));
  const TInfoTitle t101 = titles.GetInfoTitle(0);
  EXPECT_EQ(t101.Obs, QStringLiteral("Titlu original"));  // "<BR>" dropped
  EXPECT_EQ(t101.PdfFile, QStringLiteral("t12.pdf"));
  EXPECT_EQ(t101.SupTot, 5000);
  EXPECT_EQ(titles.Siruta(), 54975);
  EXPECT_EQ(titles.CountDbl(), 1);  // two titles numbered 12
  EXPECT_EQ(titles.GetInfoTitle(5).NrTitlu, QStringLiteral("14"));

  ASSERT_TRUE(db.GetAllTitles(true, &titles));
  EXPECT_EQ(titles.Count(), int(o[4].size()));
  EXPECT_EQ(db.GetCountTitles(), int(o[2].size()));
  EXPECT_EQ(db.GetCountTitlesAnulate(), int(o[3].size()));

  QStringList lines;
  ASSERT_TRUE(db.GetAllTitleOwners(101, QString(), false, &lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("Popescu M. Ion"), QStringLiteral("Popescu M. Ioana zisă Nuţi")}));
  ASSERT_TRUE(db.GetAllTitleOwners(105, QStringLiteral(", "), true, &lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("Popescu M. Ion"), QStringLiteral("Popescu M. Ion")}));
  ASSERT_TRUE(db.GetAllTitleOwners(102, QString(), false, &lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("D'Arcy M.")}));
  EXPECT_EQ(db.GetAllTitleOwners(101, QStringLiteral("-"), QStringLiteral("; "), false),
            QStringLiteral("Popescu M. Ion; Popescu M. Ioana-zisă Nuţi"));
  TStringsArray nume, ini, pren, cnp;
  ASSERT_TRUE(db.GetAllTitleOwners(104, QStringLiteral("/"), nume, ini, pren, cnp));
  EXPECT_EQ(nume, TStringsArray({QStringLiteral("Ionescu")}));
  EXPECT_EQ(pren, TStringsArray({QStringLiteral("/jr.")}));
  EXPECT_FALSE(db.GetAllTitleOwners(0, QString(), false, &lines));
  EXPECT_FALSE(db.GetAllTitleOwners(999, QString(), false, &lines));
  EXPECT_TRUE(db.GetIsTitluAnulat(103));
  EXPECT_FALSE(db.GetIsTitluAnulat(101));
  EXPECT_FALSE(db.GetIsTitluAnulat(0));

  QStringList ids, cad, tarla, parc;
  ASSERT_TRUE(db.GetAllParcelsTexts(&ids, &cad, &tarla, &parc));
  EXPECT_EQ(cad[7], QStringLiteral(" 50001 "));  // untrimmed
  EXPECT_EQ(ids[0], QStringLiteral("1"));
  EXPECT_FALSE(db.GetAllParcelsTexts(&ids, nullptr, &tarla, &parc));
  QStringList tpId, tpNr;
  ASSERT_TRUE(db.GetAllNumberTitles(&tpId, &tpNr));
  EXPECT_EQ(tpId[0], QStringLiteral("101"));
  EXPECT_EQ(tpNr[5], QStringLiteral(" 14 "));
}

TEST_F(DdaptDbOracle, ParcelSearchAgreesWithTheOracle) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  ASSERT_TRUE(db.LoadAllPersons());
  using F = TddaptDB::TFindFilter;
  struct Case {
    const char* name;
    std::function<void(F&, std::vector<QStringList>&)> set;
    QString oracle;
    bool ordered = false;
  };
  // Lists stay alive in the case's own vector.
  auto L = [](std::vector<QStringList>& keep, QStringList l) {
    keep.push_back(std::move(l));
    return &keep.back();
  };
  const std::vector<Case> cases = {
      {"none", [](F&, auto&) {}, QStringLiteral("1")},
      {"localities", [&](F& f, auto& k) { f.LstLocId = L(k, {"2", "3"}); }, QStringLiteral("l.locality_id IN (2, 3)")},
      {"without locality or one",
       [&](F& f, auto& k) { f.LstLocId = L(k, {"-1", "2"}); },
       QStringLiteral("l.locality_name IS NULL OR l.locality_id = 2")},
      {"built-up", [&](F& f, auto& k) { f.LstDestTeren = L(k, {"1"}); }, QStringLiteral("p.parcel_ie = 1")},
      {"cadastral contains",
       [&](F& f, auto& k) { f.LstNrCadIE = L(k, {"5000", "8000"}); },
       QStringLiteral("fold(p.parcel_cno) LIKE '%5000%' OR fold(p.parcel_cno) LIKE '%8000%'")},
      {"percent is a letter",
       [&](F& f, auto& k) { f.LstNrCadIE = L(k, {"600%1"}); },
       QStringLiteral("instr(p.parcel_cno, '600%1') > 0")},
      {"underscore is a letter",
       [&](F& f, auto& k) {
         f.LstNrTarla = L(k, {"12_"});
         f.InclDerivTarla = true;
       },
       QStringLiteral("substr(fold(p.parcel_tno), 1, 3) = '12_'")},
      {"parcel 12_1 only itself",
       [&](F& f, auto& k) { f.LstNrParc = L(k, {"12_1"}); },
       QStringLiteral("fold(p.parcel_pno) = '12_1'")},
      {"tarla equal", [&](F& f, auto& k) { f.LstNrTarla = L(k, {"12"}); }, QStringLiteral("fold(p.parcel_tno) = '12'")},
      {"tarla derived",
       [&](F& f, auto& k) {
         f.LstNrTarla = L(k, {"12"});
         f.InclDerivTarla = true;
       },
       QStringLiteral("substr(fold(p.parcel_tno), 1, 2) = '12'")},
      {"tarla any", [&](F& f, auto& k) { f.LstNrTarla = L(k, {"*"}); }, QStringLiteral("trim(p.parcel_tno) <> ''")},
      {"diacritics and case",
       [&](F& f, auto& k) {
         f.LstNrTarla = L(k, {"ţarina"});
         f.LstNrParc = L(k, {"ș1"});
       },
       QStringLiteral("fold(p.parcel_tno) = 'TARINA' AND fold(p.parcel_pno) = 'S1'")},
      {"land uses", [&](F& f, auto& k) { f.LstCategFolId = L(k, {"1", "3", "x"}); }, QStringLiteral("u.luse_id IN (1, 3)")},
      {"area equal", [](F& f, auto&) { f.SupMin = f.SupMax = 500; }, QStringLiteral("p.parcel_larea = 500")},
      {"area reversed", [](F& f, auto&) { f.SupMin = 600, f.SupMax = 500; }, QStringLiteral("1")},
      {"area min only", [](F& f, auto&) { f.SupMin = 500; }, QStringLiteral("1")},
      {"area up to", [](F& f, auto&) { f.SupMax = 500; }, QStringLiteral("p.parcel_larea BETWEEN 0 AND 500")},
      {"area real bounds",
       [](F& f, auto&) { f.SupMin = 0.4, f.SupMax = 0.6; },
       QStringLiteral("p.parcel_larea BETWEEN 0.4 AND 0.6")},
      {"title equal",
       [&](F& f, auto& k) { f.LstNrTitlu = L(k, {"12", "14", "d'arc"}); },
       QStringLiteral("fold(t.no_titlu) IN ('12', '14', 'D''ARC')")},
      {"title contains",
       [&](F& f, auto& k) {
         f.LstNrTitlu = L(k, {"12"});
         f.InclDerivTitlu = true;
       },
       QStringLiteral("instr(t.no_titlu, '12') > 0")},
      {"law unknown", [&](F& f, auto& k) { f.LstTipTitlu = L(k, {"0"}); }, QStringLiteral("t.tip_titlu <= 0 OR t.tip_titlu > 7")},
      {"law unknown and 1",
       [&](F& f, auto& k) { f.LstTipTitlu = L(k, {"0", "1"}); },
       QStringLiteral("t.tip_titlu <= 0 OR t.tip_titlu > 7 OR t.tip_titlu = 1")},
      {"law 1 and code 0",
       [&](F& f, auto& k) { f.LstTipTitlu = L(k, {"1", "0"}); },
       QStringLiteral("t.tip_titlu IN (0, 1)")},
      {"states", [&](F& f, auto& k) { f.LstStareTitlu = L(k, {"3", "5"}); }, QStringLiteral("t.stare_titlu IN ('3', '5')")},
      {"cancelled", [&](F& f, auto& k) { f.LstStareTitlu = L(k, {"6"}); }, QStringLiteral("t.stare_titlu = '6'")},
      {"duplicates yes", [](F& f, auto&) { f.FindDuplicatDa = true; }, QStringLiteral("t.duplicat = 1")},
      {"duplicates no", [](F& f, auto&) { f.FindDuplicatNu = true; }, QStringLiteral("t.duplicat = 0")},
      {"duplicates both", [](F& f, auto&) { f.FindDuplicatDa = f.FindDuplicatNu = true; }, QStringLiteral("1")},
      {"owner last name",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"Popescu"});
         f.LstPersPrenume = L(k, {""});
         f.LstPersFatherIni = L(k, {""});
       },
       OwnerTitles(QStringLiteral("fold(o.owner_lastname) = 'POPESCU'"))},
      {"owner mask",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"POP*"});
         f.LstPersPrenume = L(k, {""});
         f.LstPersFatherIni = L(k, {""});
       },
       OwnerTitles(QStringLiteral("fold(o.owner_lastname) LIKE 'POP%'"))},
      {"owner with first name and initial with a stop",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"popescu"});
         f.LstPersPrenume = L(k, {"ioana"});
         f.LstPersFatherIni = L(k, {"M"});
       },
       OwnerTitles(QStringLiteral("fold(o.owner_lastname) = 'POPESCU' AND fold(o.owner_firstname) = 'IOANA'"))},
      {"owner first name, any initial",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"Popescu", "ţuţuianu"});
         f.LstPersPrenume = L(k, {"Ion", ""});
         f.LstPersFatherIni = L(k, {"", ""});
       },
       OwnerTitles(QStringLiteral("(fold(o.owner_lastname) = 'POPESCU' AND fold(o.owner_firstname) = 'ION') OR "
                                  "fold(o.owner_lastname) = 'TUTUIANU'"))},
      {"owner first name ignored",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"Popescu"});
         f.LstPersPrenume = L(k, {"Nobody"});
         f.LstPersFatherIni = L(k, {"Q"});
         f.IgnorePrenume = true;
       },
       OwnerTitles(QStringLiteral("fold(o.owner_lastname) = 'POPESCU'"))},
      {"owner apostrophe",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"d'arcy"});
         f.LstPersPrenume = L(k, {""});
         f.LstPersFatherIni = L(k, {""});
       },
       OwnerTitles(QStringLiteral("fold(o.owner_lastname) = 'D''ARCY'"))},
      {"owner nobody",
       [&](F& f, auto& k) {
         f.LstPersNume = L(k, {"Nobody"});
         f.LstPersPrenume = L(k, {""});
         f.LstPersFatherIni = L(k, {""});
       },
       QStringLiteral("0")},
      {"combined",
       [&](F& f, auto& k) {
         f.LstLocId = L(k, {"1", "2"});
         f.LstNrTarla = L(k, {"12"});
         f.InclDerivTarla = true;
         f.SupMin = 100, f.SupMax = 3000;
       },
       QStringLiteral("l.locality_id IN (1, 2) AND substr(fold(p.parcel_tno), 1, 2) = '12' AND "
                      "p.parcel_larea BETWEEN 100 AND 3000")},
      {"sorted",
       [](F& f, auto&) { f.SortTarla = f.SortParc = f.SortSup = true; },
       QStringLiteral("1 ORDER BY fold(p.parcel_tno), fold(p.parcel_pno), p.parcel_larea"), true},
  };
  QStringList sqls;
  for (const Case& c : cases) sqls << kBase + QLatin1Char('(') + c.oracle.section(QStringLiteral(" ORDER BY"), 0, 0) +
                                          QLatin1Char(')') +
                                          (c.oracle.contains(QLatin1String(" ORDER BY"))
                                               ? QStringLiteral(" ORDER BY") + c.oracle.section(QStringLiteral(" ORDER BY"), 1)
                                               : QString());
  const auto want = Oracle(sqls);
  for (size_t i = 0; i < cases.size(); ++i) {
    F f;
    std::vector<QStringList> keep;
    keep.reserve(16);
    cases[i].set(f, keep);
    TDdaptFoundRows rows;
    ASSERT_TRUE(db.LoadFindedQueryTitlu(f, &rows)) << cases[i].name << ": " << db.LastError().toStdString();
    std::vector<double> got;
    for (int r = 0; r < rows.rowCount(); ++r) got.push_back(rows.Value(r, 16).toDouble());
    std::vector<double> exp = FirstColumn(want[i]);
    if (!cases[i].ordered) {
      std::sort(got.begin(), got.end());
      std::sort(exp.begin(), exp.end());
    }
    EXPECT_EQ(got, exp) << cases[i].name;
  }
}

TEST_F(DdaptDbOracle, FoundRowsCarryTheNineteenColumns) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  TddaptDB::TFindFilter f;
  const QStringList loc{QStringLiteral("4")};
  f.LstLocId = &loc;
  TDdaptFoundRows rows;
  ASSERT_TRUE(db.LoadFindedQueryTitlu(f, &rows));
  ASSERT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.columnCount(), 19);
  EXPECT_EQ(rows.headerData(6, Qt::Horizontal).toString(), QStringLiteral("locality_name"));
  EXPECT_EQ(rows.Value(0, QStringLiteral("locality_name")).toString(), QStringLiteral("Uşor"));  // cedilla form
  EXPECT_EQ(rows.Value(0, QStringLiteral("observatii")).toString(), QStringLiteral("note ş ţ"));
  EXPECT_EQ(rows.Value(0, 4).toDouble(), 0.6);
  EXPECT_EQ(rows.Value(0, 15).toDouble(), 107);
  EXPECT_EQ(rows.Value(0, 18).toInt(), 4);
}

TEST_F(DdaptDbOracle, FindParcAndTitleParcels) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  auto numbers = [](const TInfoParcList& l) {
    std::vector<double> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.GetInfoParc(i).IdNrParc);
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto o = Oracle({
      kBase + QStringLiteral("(instr(p.parcel_cno, '50001') > 0 OR instr(p.parcel_cno, '80000') > 0) AND "
                             "t.stare_titlu <> '6'"),
      kBase + QStringLiteral("fold(p.parcel_tno) = '12' AND t.stare_titlu <> '6'"),
  });
  QString cad = QStringLiteral("50001;;50001;80000"), tarla, parc, titlu;
  TInfoParcList list;
  ASSERT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, false, true, QStringLiteral(" "), &list));
  EXPECT_EQ(cad, QStringLiteral("50001;80000"));
  std::vector<double> exp = FirstColumn(o[0]);
  std::sort(exp.begin(), exp.end());
  EXPECT_EQ(numbers(list), exp);
  for (int i = 0; i < list.Count(); ++i)
    if (list.GetInfoParc(i).IdNrParc == 1) {
      const TInfoParc p = list.GetInfoParc(i);
      EXPECT_EQ(p.LstPersNume, TStringsArray({QStringLiteral("Popescu"), QStringLiteral("Popescu")}));
      EXPECT_EQ(p.LstIniTata, TStringsArray({QStringLiteral("M"), QStringLiteral("M.")}));
      EXPECT_EQ(p.LstPersPrenume, TStringsArray({QStringLiteral("Ion"), QStringLiteral("Ioana zisă Nuţi")}));
      EXPECT_EQ(p.TitularDef, QStringLiteral("Popescu Ion"));
      EXPECT_EQ(p.Obs, QStringLiteral("Titlu original"));
      EXPECT_EQ(p.StareTitlu, st_Original);
      EXPECT_EQ(p.TipTitlu, tt_Legea_18_1991);
      EXPECT_EQ(p.ModDoband, md_Reconstit);
      EXPECT_TRUE(p.Intravilan);
    }
  // No parcel has the cadastral number: searched again by tarla alone; a
  // cancelled title's parcels never come back.
  cad = QStringLiteral("99999"), tarla = QStringLiteral("12");
  TInfoParcList again;
  ASSERT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, true, false, QString(), &again));
  exp = FirstColumn(o[1]);
  std::sort(exp.begin(), exp.end());
  EXPECT_EQ(numbers(again), exp);
  // The zero-area option and the list kept.
  cad.clear(), tarla = QStringLiteral("12;TARINA");
  ASSERT_TRUE(db.FindParc(cad, tarla, parc, titlu, 100, 3000, true, false, false, QString(), &again));
  EXPECT_EQ(numbers(again), (std::vector<double>{1, 1}));  // 0.4 and 0.6 are outside; tarla 12 of area 0 is cancelled
  EXPECT_FALSE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, false, false, QString(), nullptr));
  // The texts come back joined again, values with blanks or quotes quoted.
  cad.clear(), tarla = QStringLiteral("12 ;12 ;\"7\";"), parc = QStringLiteral("a\"b");
  ASSERT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, false, false, QString(), &again));
  EXPECT_EQ(tarla, QStringLiteral("\"12 \";7"));
  EXPECT_EQ(parc, QStringLiteral("\"a\"\"b\""));

  TInfoParcList parcs;
  ASSERT_TRUE(db.GetTitleParcList(false, true, true, QString(), 107, &parcs));
  ASSERT_EQ(parcs.Count(), 2);
  EXPECT_EQ(parcs.GetInfoParc(0).ModDoband, md_Constit);
  EXPECT_EQ(parcs.GetInfoParc(0).LstPersNume, TStringsArray({QStringLiteral("D'Arcy")}));
  ASSERT_TRUE(db.GetTitleParcList(true, false, false, QString(), 103, &parcs));
  EXPECT_EQ(parcs.Count(), 0);
  double sum = 0;
  bool ok = false;
  EXPECT_EQ(db.GetTitleParcStr(false, true, QLatin1Char(';'), 101, sum, &ok), QStringLiteral("12;1;2500;12/1;2;2500;"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(sum, 5000);
  TInfoTitleList found;
  const QStringList nrs{QStringLiteral("12"), QStringLiteral("13")};
  ASSERT_TRUE(db.FindTitles(&nrs, &found, true));
  EXPECT_EQ(found.Count(), 2);  // the two titles numbered 12; 13 is cancelled
  EXPECT_EQ(found.CountDbl(), 1);
}

namespace {

// A parcel list as text: every field the searches fill, owners included.
QString ParcText(const TInfoParcList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) {
    const TInfoParc p = l.GetInfoParc(i);
    out << QStringList{p.NrCad, p.NrTarla, p.NrParc, p.NrTitlu, QString::number(p.Sup, 'g', 17), p.CategFol,
                       QString::number(p.IdNrTitlu, 'g', 17), QString::number(p.IdNrParc, 'g', 17),
                       QString::number(int(p.TipTitlu)), QString::number(int(p.StareTitlu)),
                       QString::number(int(p.ModDoband)), p.Obs, p.TitularDef, p.LstPersNume.join(u'|'),
                       p.LstIniTata.join(u'|'), p.LstPersPrenume.join(u'|'), p.LstPersCnpCui.join(u'|')}
               .join(u'~');
  }
  return out.join(u'\n');
}

// The rows of a statement as Qt's SQLite driver gives them.
std::vector<QVariantList> QtRows(QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  QSqlQuery q(db);
  std::vector<QVariantList> rows;
  EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  EXPECT_TRUE(q.exec()) << sql.toStdString();
  while (q.next()) {
    QVariantList r;
    for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
    rows.push_back(r);
  }
  return rows;
}

void ExpectSameValues(const std::vector<QVariantList>& ours, const std::vector<QVariantList>& qt, const char* what) {
  ASSERT_EQ(ours.size(), qt.size()) << what;
  for (size_t r = 0; r < ours.size(); ++r) {
    ASSERT_EQ(ours[r].size(), qt[r].size()) << what;
    for (int c = 0; c < ours[r].size(); ++c) {
      const QVariant &a = ours[r][c], &b = qt[r][c];
      EXPECT_EQ(a.typeId(), b.typeId()) << what << " row " << r << " column " << c;
      EXPECT_EQ(a.isNull(), b.isNull()) << what << " row " << r << " column " << c;
      EXPECT_EQ(a, b) << what << " row " << r << " column " << c << ": " << a.toString().toStdString() << " / "
                      << b.toString().toStdString();
    }
  }
}

}  // namespace

// The rows come, and the values are bound, as they did through Qt's SQLite
// driver: every table of the copy, values of each storage class, and values
// of each type bound and read back with their storage class.
TEST_F(DdaptDbOracle, ValuesComeAndAreBoundAsQtsDriverDoes) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  QTemporaryDir tmp;
  const QString copy = tmp.filePath(QStringLiteral("copy.sqlite"));
  QString why;
  ASSERT_TRUE(MdbExtractToSqlite(mdb_, copy, &why)) << why.toStdString();
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    qt.setDatabaseName(copy);
    ASSERT_TRUE(qt.open());
    std::vector<QVariantList> ours;
    for (const TDdaptTable& t : DdaptTables()) {
      const QString sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(t.name));
      ASSERT_TRUE(db.Select(sql, {}, ours)) << db.LastError().toStdString();
      ExpectSameValues(ours, QtRows(qt, sql, {}), t.name);
    }
    const QString literals = QStringLiteral(
        "SELECT 1, -7, 2.5, -0.0, 1e300, 9223372036854775807, 'abc', '', 'Ştefăneşti ș', x'00ff41', x'', NULL, "
        "char(0x219, 0x1F600), CAST('12' AS INTEGER), '  12 '");
    ASSERT_TRUE(db.Select(literals, {}, ours)) << db.LastError().toStdString();
    ExpectSameValues(ours, QtRows(qt, literals, {}), "literals");
    const QVariantList values = {QVariant(),
                                 QVariant(QString()),
                                 QVariant(QStringLiteral("")),
                                 QVariant(QStringLiteral("Ţară ț")),
                                 QVariant(42),
                                 QVariant(true),
                                 QVariant(2.25),
                                 QVariant(qlonglong(1) << 40),
                                 QVariant(uint(4000000000u)),
                                 QVariant(QByteArray("\x01\x02", 2)),
                                 QVariant(QByteArray()),
                                 QVariant(QDate(2024, 2, 29)),
                                 QVariant(QDate()),
                                 QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 12))),
                                 QVariant(QDateTime()),
                                 QVariant(QTime(8, 30)),
                                 QVariant(QTime()),
                                 QVariant(QStringList{QStringLiteral("a")})};
    for (const QVariant& v : values) {
      const QString sql = QStringLiteral("SELECT ?, typeof(?)");
      ASSERT_TRUE(db.Select(sql, {v, v}, ours)) << db.LastError().toStdString();
      ExpectSameValues(ours, QtRows(qt, sql, {v, v}), v.typeName() ? v.typeName() : "invalid");
    }
    // A wrong count of values, and more than one statement, are refused.
    EXPECT_FALSE(db.Select(QStringLiteral("SELECT ?"), {}, ours));
    EXPECT_FALSE(db.Select(QStringLiteral("SELECT 1; DELETE FROM Parcel"), {}, ours));
    ASSERT_TRUE(db.Select(QStringLiteral("SELECT COUNT(*) FROM Parcel"), {}, ours));
    EXPECT_GT(ours[0][0].toInt(), 0);
    qt.close();
  }
  QSqlDatabase::removeDatabase(name);
}

// The indexes are built as the statements' plans use them, and every search
// answers as it does with all of them built at once, row for row and in the
// same order.
// A statement whose plan reads its table through no index (a whole-table
// read) builds none; the search by tarla that follows builds only its own.
TEST_F(DdaptDbOracle, AStatementThatUsesNoIndexBuildsNone) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  TCategFolList uses;
  ASSERT_TRUE(db.GetAllCategFolosinta(&uses));
  EXPECT_TRUE(db.BuiltIndexes().isEmpty()) << db.BuiltIndexes().join(u' ').toStdString();
  QString cad, tarla = QStringLiteral("12"), parc, titlu;
  TInfoParcList l;
  ASSERT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, true, false, QString(), &l));
  EXPECT_TRUE(db.BuiltIndexes().contains(QStringLiteral("ix_parcel_tarla")));
  EXPECT_FALSE(db.BuiltIndexes().contains(QStringLiteral("ix_anulari")));
}

TEST_F(DdaptDbOracle, IndexesBuiltAsPlansUseThemGiveTheSameAnswers) {
  TddaptDB lazy(mdb_), eager(mdb_);
  eager.SetAllIndexesAtOnce(true);
  ASSERT_TRUE(lazy.Connect()) << lazy.LastError().toStdString();
  ASSERT_TRUE(eager.Connect()) << eager.LastError().toStdString();
  EXPECT_TRUE(lazy.BuiltIndexes().isEmpty());
  EXPECT_EQ(eager.BuiltIndexes().size(), DdaptIndexStatements().size());
  auto answers = [](TddaptDB& db, bool lazily) {
    QStringList out;
    QString cad, tarla = QStringLiteral("12;ţarina"), parc, titlu;
    TInfoParcList l;
    EXPECT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 5000, true, true, true, QStringLiteral(" "), &l));
    out << ParcText(l);
    if (lazily) {
      // A search by tarla builds the tarla index, not those of the other
      // tables' searches.
      EXPECT_TRUE(db.BuiltIndexes().contains(QStringLiteral("ix_parcel_tarla")));
      EXPECT_FALSE(db.BuiltIndexes().contains(QStringLiteral("ix_anulari")));
      EXPECT_FALSE(db.BuiltIndexes().contains(QStringLiteral("ix_parcel_dno")));
    }
    cad = QStringLiteral("50001;80000"), tarla.clear();
    l.Clear();
    EXPECT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, false, true, QStringLiteral(", "), &l));
    out << ParcText(l);
    cad.clear(), titlu = QStringLiteral("12;14");
    l.Clear();
    EXPECT_TRUE(db.FindParc(cad, tarla, parc, titlu, 0, 0, false, false, false, QString(), &l));
    out << ParcText(l);
    TInfoTitleList titles;
    EXPECT_TRUE(db.GetAllTitles(false, &titles));
    for (int i = 0; i < titles.Count(); ++i) {
      const double id = titles.GetInfoTitle(i).IdTitlu;
      EXPECT_TRUE(db.GetTitleParcList(false, true, true, QStringLiteral("-"), id, &l));
      out << ParcText(l) << db.GetAllTitleOwners(id, QString(), QStringLiteral("; "), false);
      double sum = 0;
      out << db.GetTitleParcStr(true, true, u';', id, sum);
      out << QString::number(db.GetIsTitluAnulat(id));
    }
    const QStringList nrs{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")};
    EXPECT_TRUE(db.FindTitles(&nrs, &titles, false));
    for (int i = 0; i < titles.Count(); ++i) out << QString::number(titles.GetInfoTitle(i).IdTitlu, 'g', 17);
    TLocalitatiList locs;
    EXPECT_TRUE(db.GetAllLocalitati(&locs));
    for (int i = 0; i < locs.Count(); ++i) out << locs.GetLocalitati(i).Nume;
    EXPECT_TRUE(db.LoadAllPersons());
    using F = TddaptDB::TFindFilter;
    const QStringList loc{QStringLiteral("-1"), QStringLiteral("2")}, luse{QStringLiteral("1"), QStringLiteral("3")},
        law{QStringLiteral("0"), QStringLiteral("1")}, state{QStringLiteral("3")}, tno{QStringLiteral("12")},
        owner{QStringLiteral("Popescu")}, none{QString()};
    std::vector<F> filters(7);
    filters[1].LstLocId = &loc;
    filters[2].LstCategFolId = &luse, filters[2].SortSup = true;
    filters[3].LstTipTitlu = &law, filters[3].FindDuplicatNu = true;
    filters[4].LstStareTitlu = &state, filters[4].LstNrTitlu = &tno, filters[4].InclDerivTitlu = true;
    filters[5].LstPersNume = &owner, filters[5].LstPersPrenume = &none, filters[5].LstPersFatherIni = &none;
    filters[6].LstNrTarla = &tno, filters[6].InclDerivTarla = true, filters[6].SupMin = 100, filters[6].SupMax = 3000;
    for (const F& f : filters) {
      TDdaptFoundRows rows;
      EXPECT_TRUE(db.LoadFindedQueryTitlu(f, &rows));
      for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c) out << rows.Value(r, c).toString();
      out << QStringLiteral("--");
    }
    return out;
  };
  const QStringList a = answers(lazy, true), b = answers(eager, false);
  EXPECT_EQ(a, b);
  EXPECT_GT(a.join(QString()).size(), 1000);
}

// The owners filled into a list of parcels, read for every title at once,
// are those the statement of each title gives, in its order: repeated title
// numbers, several owners, titles without owners.
TEST_F(DdaptDbOracle, OwnersOfAListAreThoseOfEachTitle) {
  TddaptDB db(mdb_);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  TInfoTitleList titles;
  ASSERT_TRUE(db.GetAllTitles(false, &titles));
  int withOwners = 0, several = 0, extended = 0;
  // The separator of the first name's extension changed between the lists
  // of one connection (the owners are read once), and back.
  for (const QString& sep : {QStringLiteral("/"), QString(), QStringLiteral("/")})
    for (int i = 0; i < titles.Count(); ++i) {
      const double id = titles.GetInfoTitle(i).IdTitlu;
      TInfoParcList parcs;
      ASSERT_TRUE(db.GetTitleParcList(false, true, false, sep, id, &parcs));
      TStringsArray nume, ini, pren, cnp;
      db.GetAllTitleOwners(id, sep, nume, ini, pren, cnp);
      for (int k = 0; k < parcs.Count(); ++k) {
        TInfoParc p = parcs.GetInfoParc(k);
        EXPECT_EQ(p.LstPersNume, nume) << id;
        EXPECT_EQ(p.LstIniTata, ini) << id;
        EXPECT_EQ(p.LstPersPrenume, pren) << id;
        EXPECT_EQ(p.LstPersCnpCui, cnp) << id;
        // A parcel's lists are its own: changing them leaves the next list's alone.
        p.LstPersNume << QStringLiteral("X"), p.LstPersPrenume.clear();
      }
      if (!nume.isEmpty() && parcs.Count() > 0) ++withOwners;
      if (nume.size() > 1 && parcs.Count() > 0) ++several;
      if (parcs.Count() > 0 && pren.join(QString()).contains(sep.isEmpty() ? QStringLiteral(" ") : sep)) ++extended;
    }
  EXPECT_GT(withOwners, 2);
  EXPECT_GT(several, 0);
  EXPECT_GT(extended, 0);
}

// The folded form in UTF-8 is DdaptFold's, whether the text is ASCII or not.
TEST(DdaptFold, Utf8FormIsTheFoldedText) {
  for (const QString& t :
       {QString(), QStringLiteral(""), QStringLiteral("  12/a \t"), QStringLiteral("\x0b\x0c" "abc\r\n"),
        QStringLiteral("a\x1f" "b "), QStringLiteral("\x01x\x7f"), QStringLiteral("Ţarina ș1 "), QStringLiteral("\u00a0x\u00a0"),
        QStringLiteral("zZ09_%")})
    EXPECT_EQ(DdaptFoldUtf8(t), DdaptFold(t).toUtf8()) << t.toStdString();
}

// An extract whose tables lack some columns (a folded one too) reads those
// as NULL, by the helper and in process alike, the others as they are; the
// texts a search gives repeat from row to row in many spellings (a tarla
// with blanks around it, more parcel numbers, land uses and first names than
// a search keeps at hand) and each parcel keeps its own.
TEST_F(DdaptDbOracle, MissingColumnsAndRepeatedTextsOfManyRows) {
  auto T = [](const char* name) { return QJsonObject{{"name", name}, {"type", "text"}, {"size", 50}}; };
  auto L = [](const char* name) { return QJsonObject{{"name", name}, {"type", "long"}}; };
  auto D = [](const char* name) { return QJsonObject{{"name", name}, {"type", "double"}}; };
  const QStringList tarlas{QStringLiteral("12"), QStringLiteral(" 12"), QStringLiteral("12 ")};
  const int kParcels = 60, kUses = 11, kOwners = 10;
  QJsonArray parcels, uses, owners, links;
  for (int i = 0; i < kParcels; ++i) {
    // Parcel numbers of eleven kinds, some with blanks, one with a letter of its own.
    const QString pno = (i % 2 ? QStringLiteral(" ") : QString()) + QStringLiteral("p%1").arg(i % 11) +
                        (i % 11 == 3 ? QStringLiteral("ş") : QString()) + (i % 3 ? QString() : QStringLiteral(" "));
    parcels.append(QJsonArray{i + 1, QStringLiteral("C%1").arg(i), 100.0 + i, i % kUses + 1, double(i % 2 + 1),
                              tarlas[i % 3], pno});
  }
  for (int u = 0; u < kUses; ++u) uses.append(QJsonArray{u + 1, QStringLiteral("U%1").arg(u)});
  for (int o = 0; o < kOwners; ++o) {
    owners.append(QJsonArray{o + 1, QStringLiteral("Prenume%1").arg(o % 9), QStringLiteral("Nume%1").arg(o)});
    links.append(QJsonArray{double(o % 2 + 1), o + 1});
  }
  const QJsonObject desc{{"tables", QJsonArray{
      QJsonObject{{"name", "Parcel"},
                  {"columns", QJsonArray{L("parcel_number"), T("parcel_cno"), D("parcel_larea"), L("parcel_luse_id"),
                                         D("parcel_dno"), T("parcel_tno"), T("parcel_pno")}},
                  {"rows", parcels}},
      QJsonObject{{"name", "Titluri_L18"},
                  {"columns", QJsonArray{D("nr_titlu"), T("no_titlu"), T("stare_titlu")}},
                  {"rows", QJsonArray{QJsonArray{1.0, "T1", "3"}, QJsonArray{2.0, "T2", "3"}}}},
      QJsonObject{{"name", "Owner"}, {"columns", QJsonArray{L("owner_id"), T("owner_firstname"), T("owner_lastname")}},
                  {"rows", owners}},
      QJsonObject{{"name", "townership"}, {"columns", QJsonArray{D("townership_nr_titlu"), L("townership_owner_id")}},
                  {"rows", links}},
      QJsonObject{{"name", "Locality"}, {"columns", QJsonArray{L("locality_id")}}, {"rows", QJsonArray{QJsonArray{1}}}},
      QJsonObject{{"name", "Luse"}, {"columns", QJsonArray{L("luse_id"), T("luse_code")}}, {"rows", uses}},
      QJsonObject{{"name", "Anulari"}, {"columns", QJsonArray{D("nr_titlu_anulat")}}, {"rows", QJsonArray{}}},
  }}};
  const QString json = dir_->path() + QStringLiteral("/lacking.json"), mdb = dir_->path() + QStringLiteral("/lacking.mdb");
  QFile f(json);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QJsonDocument(desc).toJson());
  f.close();
  const auto made = test::Run(QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb});
  ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();

  TddaptDB helper(mdb), inProcess(mdb);
  inProcess.SetReadInProcess(true);
  for (TddaptDB* db : {&helper, &inProcess}) {
    ASSERT_TRUE(db->Connect()) << db->LastError().toStdString();
    std::vector<QVariantList> rows;
    ASSERT_TRUE(db->Select(QStringLiteral("SELECT count(*), sum(typeof(parcel_marea) <> 'null'), "
                                          "sum(typeof(Observatii) <> 'null'), sum(typeof(ocol_silvic) <> 'null'), "
                                          "sum(typeof(parcel_ie) <> 'null'), sum(parcel_larea), sum(length(parcel_pno_f)) "
                                          "FROM Parcel"),
                           {}, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), kParcels);
    for (int c : {1, 2, 3, 4}) EXPECT_EQ(rows[0][c].toInt(), 0) << c;
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), kParcels * 100.0 + kParcels * (kParcels - 1) / 2.0);
    EXPECT_GT(rows[0][6].toInt(), 2 * kParcels);
    ASSERT_TRUE(db->Select(QStringLiteral("SELECT typeof(locality_name), typeof(locality_name_f), locality_id FROM Locality"),
                           {}, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("null"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("null"));
    EXPECT_EQ(rows[0][2].toInt(), 1);
  }

  // Every parcel of tarla 12 (in all its spellings), its texts trimmed of
  // their blanks, its title's owners in the order of their links.
  QString cad, tarla = QStringLiteral("12"), parc, titlu;
  TInfoParcList found;
  ASSERT_TRUE(helper.FindParc(cad, tarla, parc, titlu, 0, 0, false, true, true, QStringLiteral(" "), &found));
  ASSERT_EQ(found.Count(), kParcels);
  QSet<int> seen;
  for (const TInfoParc& p : found.Items()) {
    const int i = int(p.IdNrParc) - 1;
    ASSERT_TRUE(i >= 0 && i < kParcels) << p.IdNrParc;
    seen.insert(i);
    const QJsonArray want = parcels[i].toArray();
    EXPECT_EQ(p.NrTarla, want[5].toString().trimmed()) << i;
    EXPECT_EQ(p.NrParc, want[6].toString().trimmed()) << i;
    EXPECT_EQ(p.CategFol, QStringLiteral("U%1").arg(i % kUses)) << i;
    EXPECT_EQ(p.NrTitlu, QStringLiteral("T%1").arg(i % 2 + 1)) << i;
    QStringList first, last;
    for (int o = i % 2; o < kOwners; o += 2)
      first << QStringLiteral("Prenume%1").arg(o % 9), last << QStringLiteral("Nume%1").arg(o);
    EXPECT_EQ(p.LstPersPrenume, first) << i;
    EXPECT_EQ(p.LstPersNume, last) << i;
  }
  EXPECT_EQ(seen.size(), kParcels);
}

}  // namespace
