// The identification and the comparison over a real Jet4 extract (the land
// titles' fixture written by mkmdb.py, read through libmdb): cells holding
// "'", "\"", ";", "%" and "_" find what plain text finds and never break a
// query; the rows the extract answers are checked against mdb-export.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DdaptDB.h"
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

}  // namespace
}  // namespace plovit::cadastre::editing
