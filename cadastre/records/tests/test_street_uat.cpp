// The street run of a UAT work over its sector files on disk: the streets
// gathered through the sector cache; only the changed files rewritten, read
// with their parcels so the outlines survive, every other field of the XML
// unchanged (a python3 reader compares before and after), plain and zipped,
// the backup written when asked; extravilan sectors skipped without the
// persons; the persons' questions showing the UAT row, Cancel leaving the
// file untouched; and the sector editor holding a saved file told over the
// window bus (10018 answered 10014, then 10017).
#include "StreetRows.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include "../../../platform/tests/BusTestPeer.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistersFixture.h"
#include "SectorFilesFixture.h"
#include "TestDataDir.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using sectorfix::Street;
using sectorfix::WriteSector;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TUatTable {
  QVector<QStringList> rows;
  QList<QPair<int, int>> cursor;
  int groups = 0;
  explicit TUatTable(int n) : rows(n + 1, QStringList(8)) {}
  TRowHost Host() {
    TRowHost h;
    h.RowCount = [this] { return int(rows.size()); };
    h.Cell = [this](int c, int r) { return rows[r][c]; };
    h.WriteCell = [this](int c, int r, const QString& t) { rows[r][c] = t; };
    h.SetCurrentCell = [this](int c, int r) { cursor << qMakePair(c, r); };
    h.Group = [this](bool on) { groups += on; };
    return h;
  }
};

class StreetUat : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    SetMsgSink(&sink);
    files = {dir.filePath("a.SCxml"), dir.filePath("b.SCxml"), dir.filePath("c.SCxml"), dir.filePath("d.SCxmz")};
    ASSERT_TRUE(WriteSector(files[0], {"Unirii", "Horea"}));
    ASSERT_TRUE(WriteSector(files[1], {"Horea"}));
    ASSERT_TRUE(WriteSector(files[2], {"Unirii"}));
    ASSERT_TRUE(WriteSector(files[3], {"Unirii"}));
    const char* kinds[] = {"Intravilan", "Mixt", "Extravilan", "Intravilan"};
    for (int i = 0; i < 4; ++i) {
      uat.rows[i + 1][2] = QStringLiteral("S%1").arg(i + 1);
      uat.rows[i + 1][4] = files[size_t(i)];
      uat.rows[i + 1][6] = U(kinds[i]);
    }
    uat.rows[5][4] = dir.filePath("missing.SCxml");
    uat.rows[5][6] = U("Intravilan");
    for (const QString& f : files) before << Bytes(f);
    hooks.Resolve = [](const QString& cell) { return cell; };
    hooks.Saved = [this](int row, const QString& file) { saved << qMakePair(row, file); };
    hooks.SetStamp = [this](int row, int64_t stamp) { stamps << qMakePair(row, stamp); };
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    test::RegistersTest::TearDown();
  }
  QString StreetText(const char* name) {
    TAddress a;
    Street(a, name);
    return a.GetTextStrada();
  }
  TMsgSink sink;
  QTemporaryDir dir;
  std::vector<QString> files;
  QList<QByteArray> before;
  TUatTable uat{5};
  TSectorFilesHooks hooks;
  QList<QPair<int, QString>> saved;
  QList<QPair<int, int64_t>> stamps;
};

TEST_F(StreetUat, GatheredThroughTheSectorCache) {
  const QStringList plain = GatherStreetsUAT(uat.Host(), false, 100, hooks);
  EXPECT_EQ(plain, (QStringList{StreetText("Horea"), StreetText("Unirii")})) << plain.join(u'|').toStdString();
  // With the persons the extravilan sector counts too (its street is known already).
  EXPECT_EQ(GatherStreetsUAT(uat.Host(), true, 100, hooks), plain);
  TUatTable onlyExtra(1);
  onlyExtra.rows[1] = uat.rows[3];
  EXPECT_TRUE(GatherStreetsUAT(onlyExtra.Host(), false, 100, hooks).isEmpty());
  EXPECT_EQ(GatherStreetsUAT(onlyExtra.Host(), true, 100, hooks), QStringList{StreetText("Unirii")});
}

// Only the files holding the street are rewritten; the outlines and every
// other field come back as they were; the backup holds the old file.
TEST_F(StreetUat, OnlyChangedFilesRewrittenWithTheirOutlinesAndBackups) {
  const QString oldStreet = StreetText("Unirii"), newStreet = StreetText("Eroilor");
  const TStreetRunResult res =
      ReplaceStreetsInSectorFiles(uat.Host(), {{oldStreet, newStreet}}, false, 100, true, hooks);
  EXPECT_FALSE(res.Cancelled);
  EXPECT_EQ(res.Files, 2);
  EXPECT_EQ(res.FileRows, (QList<int>{1, 4}));
  EXPECT_EQ(res.Properties, 2);
  EXPECT_EQ(res.Persons, 0) << "persons not looked at";
  EXPECT_TRUE(res.FailedFiles.isEmpty());
  EXPECT_EQ(uat.groups, 1) << "one undo step";
  EXPECT_EQ(Bytes(files[1]), before[1]) << "no matching street: not written";
  EXPECT_EQ(Bytes(files[2]), before[2]) << "extravilan without persons: skipped";
  EXPECT_NE(Bytes(files[0]), before[0]);
  EXPECT_NE(Bytes(files[3]), before[3]);
  ASSERT_EQ(saved.size(), 2);
  EXPECT_EQ(saved[0], qMakePair(1, files[0]));
  EXPECT_EQ(saved[1], qMakePair(4, files[3]));
  ASSERT_EQ(stamps.size(), 2);
  // The local wall-clock time of the file, counted as if it were UTC.
  const QDateTime local = QFileInfo(files[0]).lastModified();
  EXPECT_EQ(stamps[0].second, QDateTime(local.date(), local.time(), QTimeZone::utc()).toSecsSinceEpoch());
  EXPECT_EQ(stamps[0].second, SectorFileWallStamp(files[0]));
  // The backups hold the files as they were.
  EXPECT_EQ(Bytes(dir.filePath("a.SCbak")), before[0]);
  EXPECT_EQ(Bytes(dir.filePath("d.SCxmz.SCbak")), before[3]);
  for (int i : {0, 3}) {
    SCOPED_TRACE(files[size_t(i)].toStdString());
    TFileDocCad back(true);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(files[size_t(i)], true, ver));
    const TParcela* outline = back.OwnRows().Outline(1);
    ASSERT_NE(outline, nullptr) << "the outline survived";
    ASSERT_EQ(outline->LstPoint().size(), 4u);
    EXPECT_DOUBLE_EQ(outline->LstPoint()[2].X, 500030.0);
    EXPECT_EQ(back.OwnRows().Cell(wcStrada, 1), newStreet);
    EXPECT_EQ(back.OwnRows().Cell(wcStrada, 2), i == 0 ? StreetText("Horea") : QString());
    // Apart from the street fields the documents are equal, read by python3.
    PLOVIT_REQUIRE_TOOL("python3");
    const QString old = dir.filePath(QStringLiteral("before%1").arg(i));
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before[i]);
    f.close();
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::TestDataDir() + QStringLiteral("/sector_xml_diff.py"), old,
                              files[size_t(i)], U("Unirii"), U("Eroilor")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The comparison itself tells a changed outline apart.
    const auto same = test::Run(QStringLiteral("python3"),
                                {test::TestDataDir() + QStringLiteral("/sector_xml_diff.py"), old,
                                 files[size_t(i)], U("Unirii"), U("Unirii")});
    EXPECT_EQ(same.exitCode, 1) << "the street change is seen";
  }
}

// The persons of the files: the questions show the UAT row; apply-to-all
// holds across files; Cancel leaves the current file untouched on disk.
TEST_F(StreetUat, PersonsAskedWithTheUatRowAndCancelLeavesTheFile) {
  const QString oldStreet = StreetText("Unirii"), newStreet = StreetText("Eroilor");
  int asked = 0;
  auto yesToAll = [&](const QString& name, const QString&, const QString&, const QString&, bool& toAll) {
    ++asked;
    EXPECT_TRUE(name.startsWith(U("Pop"))) << name.toStdString();
    toAll = true;
    return int(mrYes);
  };
  TStreetRunResult res =
      ReplaceStreetsInSectorFiles(uat.Host(), {{oldStreet, newStreet}}, true, 100, false, hooks, yesToAll);
  EXPECT_EQ(asked, 1) << "asked once, then for all";
  EXPECT_EQ(res.Persons, 3) << "the holders of the sectors 1, 3 and 4";
  EXPECT_EQ(res.Files, 3) << "the extravilan sector too, with the persons";
  ASSERT_FALSE(uat.cursor.isEmpty());
  EXPECT_EQ(uat.cursor.first(), qMakePair(kUatColShow, 1)) << "the question shows the UAT row";
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.SCbak"))) << "no backup unless asked";

  // Cancel on the first question: nothing of that file is written.
  for (int i = 0; i < 4; ++i) {
    QFile f(files[size_t(i)]);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before[i]);
  }
  saved.clear();
  auto cancel = [](const QString&, const QString&, const QString&, const QString&, bool&) { return int(mrCancel); };
  res = ReplaceStreetsInSectorFiles(uat.Host(), {{oldStreet, newStreet}}, true, 100, false, hooks, cancel);
  EXPECT_TRUE(res.Cancelled);
  EXPECT_EQ(res.Files, 0);
  EXPECT_TRUE(saved.isEmpty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Bytes(files[size_t(i)]), before[i]) << i;
}

// A file that cannot be written keeps its old content and is named.
TEST_F(StreetUat, AFileThatCannotBeWrittenIsNamed) {
  hooks.CanWrite = [this](const QString& f) { return f != files[0]; };
  const TStreetRunResult res =
      ReplaceStreetsInSectorFiles(uat.Host(), {{StreetText("Unirii"), StreetText("Eroilor")}}, false, 100, false, hooks);
  EXPECT_EQ(res.FailedFiles, QStringList{files[0]});
  EXPECT_EQ(Bytes(files[0]), before[0]);
  EXPECT_EQ(res.FileRows, QList<int>{4});
}

// A changed file another process holds: the user is asked to close it; No
// leaves the file as it was, named among the unsaved ones; once it is closed
// during the question, Yes writes it.
TEST_F(StreetUat, AFileInUseIsOfferedToTheUserToClose) {
  struct TAskSink : TMsgSink {
    QStringList asked;
    std::function<int()> answer;
    int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
      asked << text;
      return answer();
    }
  } askSink;
  askSink.answer = [] { return int(mrNo); };
  SetMsgSink(&askSink);
  QProcess locker;
  // One process holding an exclusive lock on the file until it is killed.
  locker.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1])\nfcntl.flock(f,fcntl.LOCK_EX)\n"
                               "print('HELD',flush=True)\ntime.sleep(60)"),
                files[0]});
  ASSERT_TRUE(locker.waitForStarted(5000));
  for (int i = 0; i < 100 && !IsFileHeld(files[0]); ++i) QThread::msleep(50);
  ASSERT_TRUE(IsFileHeld(files[0]));
  hooks.CanWrite = [](const QString& f) { return CheckFileWritable(f, 1, false); };
  const std::vector<TStreetChange> change{{StreetText("Unirii"), StreetText("Eroilor")}};

  TStreetRunResult res = ReplaceStreetsInSectorFiles(uat.Host(), change, false, 100, false, hooks);
  EXPECT_EQ(res.FailedFiles, QStringList{files[0]});
  EXPECT_EQ(askSink.asked.size(), 1) << "the user asked to close the file";
  EXPECT_EQ(Bytes(files[0]), before[0]);
  EXPECT_EQ(res.FileRows, QList<int>{4}) << "the free file is written";

  askSink.asked.clear();
  askSink.answer = [&locker] {
    locker.kill();
    locker.waitForFinished(5000);
    return int(mrYes);
  };
  res = ReplaceStreetsInSectorFiles(uat.Host(), change, false, 100, false, hooks);
  EXPECT_EQ(askSink.asked.size(), 1);
  EXPECT_TRUE(res.FailedFiles.isEmpty());
  EXPECT_EQ(res.FileRows, QList<int>{1}) << "written once closed";
  EXPECT_NE(Bytes(files[0]), before[0]);
  SetMsgSink(&sink);
}

// The sector editors on the bus: the one holding the file is asked to
// reload it, the other only asked; a silent one is skipped within its
// time-out.
TEST(StreetUatBus, TheEditorHoldingASavedFileIsToldToReload) {
  test::PrivateRuntime runtime;
  test::Peer holder, other;
  auto handle = [](const QString& line) { return line.startsWith(QLatin1String("HANDLE ")) ? line.mid(7).toULongLong() : 0; };
  const WindowHandle h1 = handle(holder.Start({"window", "TFormRidAV", "10018=10014", "10017=1"}));
  const WindowHandle h2 = handle(other.Start({"window", "TFormRidAV", "10018=0"}));
  ASSERT_NE(h1, 0u);
  ASSERT_NE(h2, 0u);
  const std::vector<WindowHandle> windows = SectorEditorWindows(0);
  ASSERT_EQ(windows.size(), 2u);
  int events = 0;
  const QString file = U("/lucrări/sector ş.SCxml");
  EXPECT_EQ(NotifySectorEditors(windows, 0, file, [&] { ++events; }), 1);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(holder.ReadLine(), QStringLiteral("MSG 10018 %1 %2").arg((file.size() + 1) * 2).arg(file));
  EXPECT_EQ(holder.ReadLine(), QStringLiteral("MSG 10017 %1 %2").arg((file.size() + 1) * 2).arg(file));
  EXPECT_EQ(other.ReadLine(), QStringLiteral("MSG 10018 %1 %2").arg((file.size() + 1) * 2).arg(file));
  EXPECT_EQ(other.ReadLine(500), QString()) << "not asked to reload";
}

}  // namespace
}  // namespace plovit::cadastre
