// Every writer of a work file under faults: a read-only file and folder, a
// full disk on a small tmpfs, a kill in the middle of a large save, a backup
// that cannot be written: the user's file stays byte for byte and loads,
// nothing half-written has its name, the result is false with the reason
// in the message sink. The lock of an open work across saves, probed by
// python3's fcntl.flock.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "MsgSink.h"
#include "SaveFaults.h"
#include "WorkTestKit.h"
#include "ZipArchive.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TFaultSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

// The first save of a writer into the path, to make the "original" bytes.
QByteArray OriginalFor(const std::function<bool(const QString&, QString*)>& save, const QString& name) {
  QTemporaryDir d;
  const QString p = d.filePath(name);
  QString why;
  save(p, &why);
  return ReadBytes(p);
}

// The writers of this folder, each one a save of a work that differs from
// the original file.
std::vector<test::TWriterUnderTest> Writers(int rows) {
  std::vector<test::TWriterUnderTest> out;
  auto docCad = [rows](bool sector, bool bak) {
    return [rows, sector, bak](const QString& path, QString* why) {
      TFileDocCad w(sector);
      FillWork(w, rows);
      w.OptSectCad().SaveFileBak = bak;
      w.OptCadMulti().SaveFileBak = bak;
      TFileHandle h;
      const bool ok = w.SaveToXmlFile(path, false, true, h, why);
      ReleaseFileLock(h);
      return ok;
    };
  };
  auto smallDoc = [](bool sector) {
    return [sector](const QString& path, QString* why) {
      TFileDocCad w(sector);
      FillWork(w, 2);
      TFileHandle h;
      return w.SaveToXmlFile(path, false, false, h, why);
    };
  };
  auto zipRead = [](const QString& path) {
    TXmlDoc doc;
    if (!WorkReadDocument(path, true, doc).Ok()) return ReadBytes(path);
    return XmlSaveBytes(doc);
  };
  for (const char* name : {"w.SCxml", "w.SCxmz", "w.CMxml", "w.CMxmz"}) {
    const bool sector = name[2] == 'S', zipped = QString(name).endsWith("xmz");
    test::TWriterUnderTest t;
    t.fileName = name;
    t.original = OriginalFor(smallDoc(sector), name);
    t.save = docCad(sector, true);
    if (zipped) t.read = zipRead;
    out.push_back(t);
  }
  // The string-table writer.
  {
    test::TWriterUnderTest t;
    t.fileName = "t.SCxml";
    t.original = OriginalFor(smallDoc(true), "t.SCxml");
    t.save = [rows](const QString& path, QString* why) {
      TFileDocCad w(true);
      FillWork(w, rows);
      return w.SaveToSCxmlFileFromStrArray(path, true, why);
    };
    out.push_back(t);
  }
  // The in-place edit of the sector number.
  {
    test::TWriterUnderTest t;
    t.fileName = "e.SCxml";
    t.original = OriginalFor(smallDoc(true), "e.SCxml");
    t.save = [](const QString& path, QString* why) {
      TFileDocCad w(true);
      return w.ChangeSectNrInSCxmlFile(path, QStringLiteral("99"), why);
    };
    out.push_back(t);
  }
  // The UAT work file, plain and zipped.
  for (const char* name : {"u.UATxml", "u.UATxmz"}) {
    auto save = [rows](int n) {
      return [rows, n](const QString& path, QString* why) {
        TMemRowStore limits(kUATLimitColCount, 2);
        limits.SetOutline(1, Square(500000, 600000, 1000, "L"));
        TFileUAT u(nullptr, &limits);
        TMemRowStore rs(kUATSectorColCount, n + 1);
        for (int r = 1; r <= n; ++r) {
          rs.SetCell(2, r, QString::number(r));
          rs.SetOutline(r, Square(500000 + r * 10, 600000, 10, "S", r * 4));
        }
        u.Sectors().TakeRows(rs);
        u.OptUAT().SaveFileBak = true;
        TFileHandle h;
        const bool ok = u.SaveToXmlFile(path, false, true, h, why);
        ReleaseFileLock(h);
        (void)rows;
        return ok;
      };
    };
    test::TWriterUnderTest t;
    t.fileName = name;
    t.original = OriginalFor(save(1), name);
    t.save = save(rows);
    if (QString(name).endsWith("xmz")) t.read = zipRead;
    out.push_back(t);
  }
  return out;
}

class WorkFileFaults : public ::testing::Test {
 protected:
  void SetUp() override { SetMsgSink(&Sink); }
  void TearDown() override { SetMsgSink(nullptr); }
  TFaultSink Sink;
};

TEST_F(WorkFileFaults, ReadOnlyFileAndFullOrReadOnlyFolder) {
  for (const test::TWriterUnderTest& w : Writers(40)) {
    SCOPED_TRACE(w.fileName.toStdString());
    Sink.Shown.clear();
    test::ExpectReadOnlyFileKept(w);
    EXPECT_FALSE(Sink.Shown.isEmpty()) << "the failure is shown";
    test::ExpectMountFaultsHandled(w);
  }
}

TEST_F(WorkFileFaults, KillDuringALargeSaveLeavesOldOrNew) {
  for (const test::TWriterUnderTest& w : Writers(3000)) {
    if (w.fileName.startsWith('e')) continue;  // the in-place edit is small; it is covered above
    SCOPED_TRACE(w.fileName.toStdString());
    test::ExpectKillLeavesOldOrNew(w, 12);
    // What is left loads.
    QTemporaryDir d;
    const QString p = d.filePath(w.fileName);
    ASSERT_TRUE(test::FaultWriteFile(p, w.original));
    TXmlDoc doc;
    EXPECT_TRUE(WorkReadDocument(p, IsZippedWorkKind(GetWorkFileKind(p)), doc).Ok());
  }
}

// Opening a work removes what killed saves left in its folder, of dead
// processes only: a new file a live save holds stays.
TEST_F(WorkFileFaults, OpeningAWorkRemovesTheLeftoversOfKilledSaves) {
  QTemporaryDir d;
  const QString f = d.filePath("w.SCxml");
  {
    TFileDocCad w(true);
    FillWork(w, 3);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
  }
  // A save killed after it began writing, and two of dead processes.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TSafeSave s(f);
    if (s.Open().Ok()) s.Write("<Plovit");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  ::waitpid(pid, nullptr, 0);
  for (const char* n : {".w.SCxml.plvsave-2147483000-abcDEF", ".alt.CMxml.plvsave-2147483001-q1w2e3"})
    ASSERT_TRUE(test::FaultWriteFile(d.filePath(n), "half"));
  const QString held = d.filePath(".w.SCxml.plvsave-2147483002-zzzzzz");
  ASSERT_TRUE(test::FaultWriteFile(held, "held"));
  const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_EQ(test::FaultLeftovers(d.path()).size(), 4);

  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(f, ver).Ok());
  EXPECT_EQ(test::FaultLeftovers(d.path()), QStringList{QFileInfo(held).fileName()});
  ::close(fd);
}

// A backup that finds the disk full is told by its cause (no space), not
// with the advice about write permissions; the work file stays.
TEST_F(WorkFileFaults, ABackupOnAFullDiskNamesTheSpace) {
  QTemporaryDir tmp;
  TFileDocCad w(true);
  FillWork(w, 40);
  const test::TChildRun run = test::RunWithMountFault(
      test::TMountFault::FullDisk, tmp.filePath("mnt"),
      [&](const QString& dir) {
        TFileHandle h;
        w.OptSectCad().SaveFileBak = false;
        w.SaveToXmlFile(dir + "/w.SCxml", false, false, h);
      },
      [&](const QString& dir) {
        const QByteArray before = ReadBytes(dir + "/w.SCxml");
        if (before.isEmpty()) return 1;
        TFaultSink sink;
        SetMsgSink(&sink);
        w.OptSectCad().SaveFileBak = true;
        w.Rows().SetCell(2, 1, "changed");
        TFileHandle h;
        QString why;
        const bool saved = w.SaveToXmlFile(dir + "/w.SCxml", false, false, h, &why);
        SetMsgSink(nullptr);
        if (saved) return 2;
        if (sink.Shown.size() != 1) return 3;
        if (!sink.Shown[0].contains("no space left", Qt::CaseInsensitive)) return 4;
        if (sink.Shown[0].contains("Check the write permissions")) return 5;
        if (ReadBytes(dir + "/w.SCxml") != before) return 6;
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(run);
  EXPECT_EQ(run.exitCode, 0) << "1 no work file, 2 saved, 3 not one message, 4 no cause, 5 the advice, 6 file changed";
}

// A backup that cannot be written stops the save: the work file stays.
TEST_F(WorkFileFaults, BackupThatCannotBeWrittenStopsTheSave) {
  QTemporaryDir d;
  const QString f = d.filePath("b.SCxml");
  TFileDocCad w(true);
  FillWork(w, 3);
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
  const QByteArray original = ReadBytes(f);
  // The backup's name is taken by a folder.
  ASSERT_TRUE(QDir(d.path()).mkdir("b.SCbak"));
  w.OptSectCad().SaveFileBak = true;
  w.Rows().SetCell(2, 1, "changed");
  w.Rows().SetModified(true);
  Sink.Shown.clear();
  QString why;
  EXPECT_FALSE(w.SaveToXmlFile(f, false, false, h, &why));
  EXPECT_TRUE(why.contains("backup")) << why.toStdString();
  EXPECT_EQ(ReadBytes(f), original);
  EXPECT_TRUE(w.Rows().Modified()) << "the work stays modified after a failed save";
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains("b.SCbak"));
  // With the backup possible, the second save keeps the first file's bytes there.
  ASSERT_TRUE(QDir(d.path()).rmdir("b.SCbak"));
  ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h, &why)) << why.toStdString();
  EXPECT_EQ(ReadBytes(d.filePath("b.SCbak")), original);
  EXPECT_FALSE(w.Rows().Modified());
  // The zipped form keeps a backup of its own and one entry.
  const QString z = d.filePath("b.SCxmz");
  ASSERT_TRUE(w.SaveToXmlFile(z, false, false, h));
  const QByteArray firstZip = ReadBytes(z);
  ASSERT_TRUE(w.SaveToXmlFile(z, false, false, h));
  EXPECT_EQ(ReadBytes(d.filePath("b.SCxmz.SCbak")), firstZip);
  EXPECT_EQ(ReadBytes(d.filePath("b.SCbak")), original);
  EXPECT_EQ(ZipEntryNames(z), QStringList{"doc.xml"});
}

// The plain and the packed file of one name in one folder each keep their
// own backup: the plain one under the name it always had (old backups stay
// found), the packed one under its full name with the backup extension.
TEST_F(WorkFileFaults, ThePlainAndThePackedFileOfANameKeepEachItsBackup) {
  QTemporaryDir d;
  struct TPair {
    const char* plain;
    const char* packed;
    const char* plainBak;
    const char* packedBak;
  };
  for (const TPair& p : {TPair{"x.SCxml", "x.SCxmz", "x.SCbak", "x.SCxmz.SCbak"},
                         TPair{"x.CMxml", "x.CMxmz", "x.CMbak", "x.CMxmz.CMbak"},
                         TPair{"x.UATxml", "x.UATxmz", "x.UATbak", "x.UATxmz.UATbak"}}) {
    SCOPED_TRACE(p.plain);
    const bool uat = QByteArray(p.plain).contains("UAT"), sector = QByteArray(p.plain).contains("SC");
    // Two saves of each file, the second of different rows.
    auto save = [&](const QString& name, int rows) {
      TFileHandle h;
      QString why;
      bool ok;
      if (uat) {
        TMemRowStore limits(kUATLimitColCount, 1);
        TFileUAT u(nullptr, &limits);
        u.OptUAT().SaveFileBak = true;
        u.Info().LucrNr = QString::number(rows);
        ok = u.SaveToXmlFile(d.filePath(name), false, false, h, &why);
      } else {
        TFileDocCad w(sector);
        FillWork(w, rows);
        w.OptSectCad().SaveFileBak = w.OptCadMulti().SaveFileBak = true;
        ok = w.SaveToXmlFile(d.filePath(name), false, false, h, &why);
      }
      EXPECT_TRUE(ok) << why.toStdString();
      return ReadBytes(d.filePath(name));
    };
    const QByteArray plain1 = save(p.plain, 2);
    const QByteArray packed1 = save(p.packed, 3);
    save(p.plain, 4);
    save(p.packed, 5);
    EXPECT_EQ(ReadBytes(d.filePath(p.plainBak)), plain1);
    EXPECT_EQ(ReadBytes(d.filePath(p.packedBak)), packed1);
  }
}

// An open work is never found unlocked by another process across 100 saves;
// a failed save keeps the lock; the lock is released when the work lets go.
TEST_F(WorkFileFaults, OpenWorkStaysLockedAcrossSaves) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir d;
  const QString f = d.filePath("l.SCxml");
  TFileDocCad w(true);
  FillWork(w, 200);
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(f, false, true, h));
  ASSERT_GE(h.Handle, 0);
  // The probe opens the path, tries the lock, and counts it unlocked only
  // when the lock was got on the file that still has the name.
  const QString probe =
      "import fcntl,os,sys,time\n"
      "p=sys.argv[1];stop=sys.argv[2];free=0;tries=0\n"
      "open(stop+'.started','w').close()\n"
      "while not os.path.exists(stop):\n"
      "  try: fd=os.open(p,os.O_RDONLY)\n"
      "  except FileNotFoundError: continue\n"
      "  tries+=1\n"
      "  try:\n"
      "    fcntl.flock(fd,fcntl.LOCK_EX|fcntl.LOCK_NB)\n"
      "    try: same=os.fstat(fd).st_ino==os.stat(p).st_ino\n"
      "    except FileNotFoundError: same=False\n"
      "    if same: free+=1\n"
      "  except OSError: pass\n"
      "  os.close(fd)\n"
      "print(free,tries)\n";
  QProcess py;
  py.start("python3", {"-c", probe, f, d.filePath("stop")});
  ASSERT_TRUE(py.waitForStarted());
  for (int i = 0; i < 200 && !QFile::exists(d.filePath("stop.started")); ++i) QThread::msleep(50);
  ASSERT_TRUE(QFile::exists(d.filePath("stop.started"))) << "the probe did not start";
  for (int i = 0; i < 100; ++i) {
    w.Rows().SetCell(2, 1, QString::number(i));
    QString why;
    ASSERT_TRUE(w.SaveToXmlFile(f, false, true, h, &why)) << why.toStdString();
  }
  // A failed save (read-only folder is not possible here: a folder of the
  // backup's name) keeps the lock it had.
  QFile::remove(d.filePath("l.SCbak"));
  ASSERT_TRUE(QDir(d.path()).mkdir("l.SCbak"));
  w.OptSectCad().SaveFileBak = true;
  const int64_t held = h.Handle;
  EXPECT_FALSE(w.SaveToXmlFile(f, false, true, h));
  EXPECT_EQ(h.Handle, held);
  ASSERT_TRUE(WriteBytes(d.filePath("stop"), "x"));
  ASSERT_TRUE(py.waitForFinished(30000));
  const QList<QByteArray> out = py.readAllStandardOutput().trimmed().split(' ');
  ASSERT_EQ(out.size(), 2) << py.readAllStandardError().constData();
  EXPECT_EQ(out[0].toInt(), 0) << "the work was found unlocked";
  EXPECT_GT(out[1].toInt(), 0) << "the probe ran during the saves";
  ReleaseFileLock(h);
  EXPECT_EQ(h.Handle, -1);
  // Saving without keeping releases a held handle instead of leaking it.
  ASSERT_TRUE(QDir(d.path()).rmdir("l.SCbak"));
  ASSERT_TRUE(w.SaveToXmlFile(f, false, true, h));
  ASSERT_GE(h.Handle, 0);
  ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
  EXPECT_EQ(h.Handle, -1);
}

// A work that another editor holds is neither replaced nor edited in place.
TEST_F(WorkFileFaults, WorkHeldElsewhereIsNotReplaced) {
  QTemporaryDir d;
  const QString f = d.filePath("held.SCxml");
  TFileDocCad w(true);
  FillWork(w, 3);
  TFileHandle mine;
  ASSERT_TRUE(w.SaveToXmlFile(f, false, true, mine));
  const QByteArray original = ReadBytes(f);
  // Our own lock does not stop our saves.
  ASSERT_TRUE(w.SaveToXmlFile(f, false, true, mine));
  EXPECT_EQ(ReadBytes(f), original);
  // Another holder (another editor of this program, or another program).
  TFileDocCad other(true);
  FillWork(other, 1);
  TFileHandle none;
  QString why;
  EXPECT_FALSE(other.SaveToXmlFile(f, false, false, none, &why));
  EXPECT_TRUE(why.contains("open in another")) << why.toStdString();
  EXPECT_FALSE(other.ChangeSectNrInSCxmlFile(f, "99", &why));
  EXPECT_FALSE(other.SaveToSCxmlFileFromStrArray(f, false, &why));
  EXPECT_EQ(ReadBytes(f), original);
  ReleaseFileLock(mine);
  EXPECT_TRUE(other.ChangeSectNrInSCxmlFile(f, "99", &why)) << why.toStdString();
}

}  // namespace
