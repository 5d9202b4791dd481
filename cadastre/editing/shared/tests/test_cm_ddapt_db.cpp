// The identification and the comparison over a real Jet4 extract (the land
// titles' fixture written by mkmdb.py, read through libmdb): cells holding
// "'", "\"", ";", "%" and "_" find what plain text finds and never break a
// query; the rows the extract answers are checked against mdb-export.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "DdaptDB.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMDdapt.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

class CMDdaptDb : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    PLOVIT_REQUIRE_TOOL("mdb-export");
    ASSERT_TRUE(dir.isValid());
    const QString run = dir.path() + QStringLiteral("/run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", run.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    mdb = dir.path() + QStringLiteral("/extract.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/extract.json"), mdb});
    ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
    db = std::make_unique<TddaptDB>(mdb);
    ASSERT_TRUE(db->Connect()) << db->LastError().toStdString();
  }
  // One row per (tarla, parcel, title) given; no area, no description.
  void Rows(const QList<QStringList>& tpt) {
    TMemRowStore fresh(kCadMultiColCount, int(tpt.size()) + 1);
    for (int i = 0; i < tpt.size(); ++i) {
      fresh.SetCell(wcIdTeren, i + 1, QStringLiteral("L%1").arg(i + 1));
      fresh.SetCell(wcTarla, i + 1, tpt[i].value(0));
      fresh.SetCell(wcParcela, i + 1, tpt[i].value(1));
      fresh.SetCell(wcNrTitlu, i + 1, tpt[i].value(2));
    }
    rows.TakeRows(fresh);
  }
  // The parcel numbers mdb-export gives for the parcels of a title.
  QStringList ExportedParcelsOfTitle(const QString& title) {
    const auto t = test::Run(QStringLiteral("mdb-export"), {mdb, QStringLiteral("Titluri_L18")});
    const auto p = test::Run(QStringLiteral("mdb-export"), {mdb, QStringLiteral("Parcel")});
    EXPECT_TRUE(t.finished && p.finished);
    QString key;
    for (const QByteArray& line : t.out.split('\n')) {
      const QString l = QString::fromUtf8(line);
      const int c = l.indexOf(u',');
      if (c > 0 && l.mid(c + 1).startsWith(u'"' + title + u'"')) key = l.left(c);
    }
    QStringList out;
    for (const QByteArray& line : p.out.split('\n')) {
      const QStringList f = QString::fromUtf8(line).split(u',');
      if (f.size() > 6 && !key.isEmpty() && f[5].toDouble() == key.toDouble()) out << QString(f[6]).remove(u'"');
    }
    return out;
  }
  TCMIdentResult Ident(int row, const TCMParcChoice& answer = {cpaSelect, {true, true, true}, false}) {
    TCMDdaptSource src(*db);
    TCMIdentOpts o;
    o.forImport = false;
    asks = 0;
    return RowParcelIdentification(rows, row, src, o, [&](const TCMParcAsk&) {
      ++asks;
      return answer;
    }, &report);
  }
  QTemporaryDir dir;
  QString mdb;
  std::unique_ptr<TddaptDB> db;
  TMemRowStore rows{kCadMultiColCount, 2};
  TCMReport report;
  int asks = 0;
};

TEST_F(CMDdaptDb, SpecialCharactersInCellsAreValuesNotQuery) {
  Rows({{"", "", "D'Arc"},        // a title with an apostrophe
        {"120", "12_1", ""},       // "_" is a letter, not any letter
        {"", "12%", ""},           // "%" is a letter, not any text
        {"", "", "12\""},          // a quote
        {"12;120", "", ""},        // a list
        {"12", "1", ""}});         // plain
  TCMIdentResult r = Ident(1);
  ASSERT_FALSE(r.failed) << r.why.toStdString();
  EXPECT_EQ(asks, 1);  // two parcels answer the single title
  EXPECT_TRUE(r.anyAccepted);
  QStringList tarlas;
  // Both ticked; they differ in destination, so they stay two items. The
  // title list keeps the title once.
  EXPECT_EQ(r.titles.Count(), 1);
  for (int i = 0; i < r.accepted.Count(); ++i) tarlas << r.accepted.GetInfoParc(i).NrTarla;
  const QStringList exported = ExportedParcelsOfTitle(QStringLiteral("D'Arc"));
  EXPECT_EQ(tarlas.size(), exported.size());
  for (const QString& t : exported) EXPECT_TRUE(tarlas.contains(t)) << t.toStdString();

  r = Ident(2);
  ASSERT_FALSE(r.failed) << r.why.toStdString();
  ASSERT_EQ(r.accepted.Count(), 1);
  EXPECT_EQ(r.accepted.GetInfoParc(0).NrParc, QStringLiteral("12_1"));
  for (int row : {3, 4}) {
    r = Ident(row);
    EXPECT_FALSE(r.failed) << row << " " << r.why.toStdString();
    EXPECT_FALSE(r.anyAccepted) << row;
  }
  r = Ident(5, {cpaIgnore, {}, false});
  EXPECT_FALSE(r.failed) << r.why.toStdString();
  r = Ident(6);
  EXPECT_FALSE(r.failed) << r.why.toStdString();
  EXPECT_TRUE(r.anyAccepted);
}

TEST_F(CMDdaptDb, ComparisonRunsOverTheExtract) {
  Rows({{"", "", "D'Arc"}, {"12", "1", "12"}});
  TCMDdaptSource src(*db);
  const TCMDdaptCompareRun run = CompareWithDdaptCM(
      rows, src, {}, [](const TCMParcAsk& a) { return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false}; },
      mdb);
  ASSERT_FALSE(run.Failed) << run.Why.toStdString();
  EXPECT_GT(run.Identified, 0);
  EXPECT_EQ(run.TableTitles, 2);
  EXPECT_GE(run.TitlesFound, 1);
}

namespace {

QString ReportText(const TCMReport& r, const QString& mdb) {
  QStringList out;
  for (const TCMReportLine& l : r)
    out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|")
               .arg(int(l.child))
               .arg(int(l.bold))
               .arg(l.col)
               .arg(l.row)
               .arg(l.idChkSum)
               .arg(l.parent)
               .arg(l.otherRow) +
               QString(l.text).replace(mdb, QStringLiteral("EXTRACT"));
  return out.join(u'\n');
}

QByteArray Sha1(const QString& text) {
  return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

}  // namespace

// The whole comparison and the whole import of a table over a generated
// extract of 900 parcels (pairs with areas near the parcel's, tarlas alone,
// several tarlas, pairs the extract lacks, title numbers): the report lines,
// every question of the parcels' choice with its lines, and every cell the
// import writes, each as the digest of its text made before the searches
// and their owners were made faster; a change to any of them shows here.
TEST_F(CMDdaptDb, ComparisonAndImportOfAGeneratedExtractKeepTheirOutput) {
  const QString json = dir.path() + QStringLiteral("/gen.json"), gen = dir.path() + QStringLiteral("/gen.mdb");
  auto r = test::Run(QStringLiteral("python3"),
                     {test::SourceDir() + QStringLiteral("/bench/ddapt_extract.py"), QStringLiteral("900"), json});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  r = test::Run(QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, gen});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  QFile jf(json);
  ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
  QJsonArray parcels;
  for (const QJsonValue& t : QJsonDocument::fromJson(jf.readAll()).object().value("tables").toArray())
    if (t.toObject().value("name").toString() == QLatin1String("Parcel")) parcels = t.toObject().value("rows").toArray();
  ASSERT_EQ(parcels.size(), 900);
  const int n = 140;
  TMemRowStore fresh(kCadMultiColCount, n + 1);
  std::mt19937 rnd(20270102);
  for (int row = 1; row <= n; ++row) {
    const QJsonArray p = parcels[int(rnd() % unsigned(parcels.size()))].toArray();
    const QJsonArray q = parcels[int(rnd() % unsigned(parcels.size()))].toArray();
    QString tarla = p[5].toString(), parc = p[6].toString(), titlu;
    const double area = std::max(1.0, std::round(p[2].toDouble() * (0.8 + 0.4 * double(rnd() % 1000) / 1000.0)));
    switch (row % 7) {
      case 3: parc.clear(); break;
      case 4: tarla = QStringLiteral("9%1").arg(row), parc = QStringLiteral("7%1").arg(row); break;
      case 5: tarla += u';' + q[5].toString(), parc += u';' + q[6].toString(); break;
      case 6: titlu = QString::number(p[4].toInt()) + u';' + QString::number(q[4].toInt()); break;
      default: break;
    }
    fresh.SetCell(wcIdTeren, row, QStringLiteral("L%1").arg(row));
    fresh.SetCell(wcSupActe, row, row % 11 == 0 ? QString() : QString::number(area, 'f', 0));
    fresh.SetCell(wcSupMas, row, QString::number(area + 3, 'f', 0));
    fresh.SetCell(wcTarla, row, tarla);
    fresh.SetCell(wcParcela, row, parc);
    fresh.SetCell(wcNrTitlu, row, titlu);
  }
  rows.TakeRows(fresh);
  TddaptDB g(gen);
  ASSERT_TRUE(g.Connect()) << g.LastError().toStdString();
  TCMDdaptSource src(g);
  QStringList asked;
  // Every other question answered with all its lines, the rest with the first.
  const TCMParcChooser choose = [&](const TCMParcAsk& a) {
    asked << QStringLiteral("%1%2%3|").arg(int(a.showOtherSetting)).arg(int(a.otherSettingEnabled)).arg(int(a.otherSetting)) + QString::number(a.row) + u'|' + a.text + u'|' + a.lines.join(u'\n') + u'|' + a.columns.join(u',');
    QList<bool> ticked(a.lines.size(), asked.size() % 2 == 1);
    ticked[0] = true;
    return TCMParcChoice{cpaSelect, ticked, false};
  };
  TCMIdentOpts opts;
  opts.forImport = false;
  const TCMDdaptCompareRun run = CompareWithDdaptCM(rows, src, opts, choose, gen);
  ASSERT_FALSE(run.Failed) << run.Why.toStdString();
  EXPECT_GT(asked.size(), 20);
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(run.Identified).arg(run.DataRows).arg(run.TitlesFound).arg(run.TableTitles) +
                u' ' + QString::fromLatin1(Sha1(ReportText(run.Report, gen))) + u' ' + QString::fromLatin1(Sha1(asked.join(u'\n'))),
            QStringLiteral("146 140 36 37 82fef21a48a31acb75028b50fcee006467902851 "
                           "50ca6f5afa686d3ef371d1447494390bb082e7df"));

  asked.clear();
  TCMImportIn in;
  bool keep = false;
  in.stopChgSup = &keep;
  in.county = QStringLiteral("Cluj");
  in.withRegistrations = true;
  const TCMImportRun imp = ImportFromDdaptCM(rows, 1, n, src, in, choose, gen);
  ASSERT_FALSE(imp.Failed) << imp.Why.toStdString();
  EXPECT_TRUE(imp.Written);
  QStringList cells;
  for (int row = 1; row <= n; ++row)
    for (int col = 0; col < kCadMultiColCount; ++col) cells << rows.Cell(col, row);
  EXPECT_EQ(QStringLiteral("%1 %2 ").arg(imp.Identified).arg(imp.RowsWithHits) +
                QString::fromLatin1(Sha1(ReportText(imp.Report, gen))) + u' ' + QString::fromLatin1(Sha1(asked.join(u'\n'))) +
                u' ' + QString::fromLatin1(Sha1(cells.join(u'\t'))),
            QStringLiteral("118 118 09afcc886d5985ae61f959e6ab09cd68e17b67d7 e9f884f2317ceefb03f469d50d7e5c88e1fcaa28 "
                           "be722097954da32ce77343bd82d18e487eb43e30"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
