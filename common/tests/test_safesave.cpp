// The safe-save routine and the writers of common (settings file, encoded
// text files, ZIP) under a read-only file, a read-only folder, a full disk
// and a kill in the middle of a save.
#include <QDir>
#include <QDateTime>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "FakeSink.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "SaveFaults.h"
#include "UtilStream.h"
#include "ZipArchive.h"

using namespace plovit;
using plovit::test::TWriterUnderTest;

namespace {

QByteArray LargeContent(int megabytes) {
  QByteArray b;
  b.reserve(megabytes << 20);
  for (int i = 0; b.size() < (megabytes << 20); ++i) b += "line " + QByteArray::number(i) + "\r\n";
  return b;
}

TWriterUnderTest RoutineWriter(const QByteArray& content) {
  return {"points.txt", "old content\r\n", [content](const QString& path, QString* why) {
            const TSaveResult r = SaveFileSafely(path, content);
            if (why) *why = r.Reason;
            return r.Ok();
          }};
}

}  // namespace

TEST(SafeSave, WritesReplacesAndKeepsMode) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("a.txt");
  // New file.
  TSaveResult r = SaveFileSafely(path, "one");
  ASSERT_TRUE(r.Ok()) << r.Reason.toStdString();
  EXPECT_TRUE(r.Reason.isEmpty());
  EXPECT_EQ(plovit::test::FaultReadFile(path), "one");
  // Replacing keeps the file's mode.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther));
  ASSERT_TRUE(SaveFileSafely(path, "two").Ok());
  EXPECT_EQ(plovit::test::FaultReadFile(path), "two");
  EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
  EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadGroup);
  // A symbolic link stays a link; the file it names gets the content.
  const QString link = tmp.filePath("link.txt");
  ASSERT_TRUE(QFile::link(path, link));
  ASSERT_TRUE(SaveFileSafely(link, "three").Ok());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(plovit::test::FaultReadFile(path), "three");
  EXPECT_EQ(plovit::test::FaultLeftovers(tmp.path()), QStringList());
}

TEST(SafeSave, RefusalsCarryTheirReason) {
  QTemporaryDir tmp;
  struct Case {
    QString target;
    TSaveFault fault;
    const char* inReason;
  };
  const QString ro = tmp.filePath("ro.txt");
  ASSERT_TRUE(plovit::test::FaultWriteFile(ro, "keep"));
  ASSERT_TRUE(QFile::setPermissions(ro, QFileDevice::ReadOwner));
  const Case cases[] = {
      {ro, TSaveFault::ReadOnlyTarget, "read-only"},
      {tmp.path(), TSaveFault::NotAFile, "folder"},
      {tmp.filePath("no/such/folder/x.txt"), TSaveFault::CannotCreate, "does not exist"},
      {QString(), TSaveFault::CannotCreate, "No file name"},
  };
  for (const Case& c : cases) {
    const TSaveResult r = SaveFileSafely(c.target, "new");
    EXPECT_EQ(r.Fault, c.fault) << c.target.toStdString();
    EXPECT_TRUE(r.CreateFailed());
    EXPECT_TRUE(r.Reason.contains(QLatin1String(c.inReason))) << r.Reason.toStdString();
  }
  EXPECT_EQ(plovit::test::FaultReadFile(ro), "keep");
  // The compatibility wrapper passes the reason on.
  bool createFailed = false;
  TSaveResult r;
  EXPECT_FALSE(WriteFileSafely(ro, "new", createFailed, &r));
  EXPECT_TRUE(createFailed);
  EXPECT_EQ(r.Fault, TSaveFault::ReadOnlyTarget);
}

// A failed save is shown with its real cause, from the system's answer: a
// full disk and a read-only disk on a small tmpfs, a missing permission and
// a file held by another program as the system answers them; the general
// advice about write permissions only where no cause is known.
TEST(SafeSave, AFailedSaveNamesItsRealCause) {
  const QString advice = QStringLiteral("Check the write permissions");
  struct TFault {
    plovit::test::TMountFault fault;
    bool existing;  // the target exists before the fault
    int err;
    const char* cause;
  };
  for (const TFault& f : {TFault{plovit::test::TMountFault::FullDisk, false, ENOSPC, "no space left on the disk"},
                          TFault{plovit::test::TMountFault::FullDisk, true, ENOSPC, "no space left on the disk"},
                          TFault{plovit::test::TMountFault::ReadOnlyFolder, false, EROFS, "disk is read-only"},
                          TFault{plovit::test::TMountFault::ReadOnlyFolder, true, EROFS, "disk is read-only"}}) {
    QTemporaryDir tmp;
    const plovit::test::TChildRun run = plovit::test::RunWithMountFault(
        f.fault, tmp.filePath("mnt"),
        [&](const QString& dir) {
          if (f.existing) plovit::test::FaultWriteFile(dir + "/a.txt", "old");
        },
        [&](const QString& dir) {
          plovit::test::FakeSink sink;
          const TSaveResult r = SaveFileSafely(dir + "/a.txt", LargeContent(1));
          if (r.Ok()) return 1;
          if (r.Errno != f.err) return 2;
          ShowErrSaveResult(dir + "/a.txt", r);
          if (sink.errors.size() != 1) return 3;
          const QString shown = sink.errors[0];
          if (!shown.contains(QLatin1String(f.cause), Qt::CaseInsensitive)) return 4;
          if (shown.contains(advice)) return 5;
          if (!shown.contains(QString::fromUtf8("„a.txt”"))) return 6;
          return 0;
        });
    PLOVIT_EXPECT_FAULT_RAN(run);
    EXPECT_EQ(run.exitCode, 0) << f.cause << (f.existing ? " (existing file)" : "")
                               << ": 1 saved, 2 errno, 3 no message, 4 no cause, 5 the advice, 6 no file name";
  }
  // Answers a writer gets from the system elsewhere; a writer's own reason
  // keeps the general text.
  const std::pair<int, const char*> answers[] = {{EACCES, "no permission"},
                                                 {EPERM, "no permission"},
                                                 {EBUSY, "held by another program"},
                                                 {ETXTBSY, "held by another program"},
                                                 {EDQUOT, "quota"},
                                                 {EIO, "Input/output error"}};
  for (const auto& [err, cause] : answers) {
    plovit::test::FakeSink sink;
    ShowErrSaveResult("/x/a.txt", TSaveResult::Failed(TSaveFault::CannotCreate, "Cannot create.", err));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(QLatin1String(cause), Qt::CaseInsensitive)) << sink.errors[0].toStdString();
    EXPECT_FALSE(sink.errors[0].contains(advice)) << sink.errors[0].toStdString();
  }
  QTemporaryDir tmp;
  const QString ro = tmp.filePath("ro.txt");
  ASSERT_TRUE(plovit::test::FaultWriteFile(ro, "x"));
  ASSERT_TRUE(QFile::setPermissions(ro, QFileDevice::ReadOwner));
  {
    plovit::test::FakeSink sink;
    ShowErrSaveResult(ro, SaveFileSafely(ro, "y"));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains("marked read-only")) << sink.errors[0].toStdString();
  }
  {
    plovit::test::FakeSink sink;
    ShowErrSaveResult("/x/a.txt", TSaveResult::Failed(TSaveFault::Abandoned, "A value has no room."));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(advice));
    EXPECT_TRUE(sink.errors[0].contains("A value has no room."));
  }
}

// A save the writer refused for what it was given (a character the file
// cannot hold) says its reason alone, in either interface language: no
// advice about the folder's write permissions comes before it.
TEST(SafeSave, ARefusedSaveSaysItsReasonAlone) {
  const QString savedLead = TxtErrSaveFile;
  const QString reason = QString::fromUtf8("Textul din rândul 2, coloana 5 conţine caracterul U+FFFE.");
  for (const bool romanian : {false, true}) {
    if (romanian) {
      TxtErrSaveFile = QString::fromUtf8("Fişierul „...” nu poate fi salvat în dosarul „...”! Verificaţi drepturile.");
      SaveTexts() = RomanianSaveTexts();
    }
    plovit::test::FakeSink sink;
    ShowErrSaveResult("/x/a.SCxml", TSaveResult::Failed(TSaveFault::Refused, reason));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(sink.errors[0], reason) << romanian;
  }
  SaveTexts() = TSaveTexts{};
  TxtErrSaveFile = savedLead;
}

// A save past the process's file-size limit (ulimit -f) is not ended by the
// signal the system sends: it fails as a full disk does, said so, and the
// old file stays as it was.
TEST(SafeSave, AFilePastTheSizeLimitIsToldAndTheOldFileStays) {
  QTemporaryDir tmp;
  const QString target = tmp.filePath("mare.txt");
  ASSERT_TRUE(plovit::test::FaultWriteFile(target, "old"));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    plovit::test::FakeSink sink;
    const TSaveResult r = SaveFileSafely(target, LargeContent(1));
    if (r.Ok()) _exit(1);
    if (r.Errno != EFBIG) _exit(2);
    ShowErrSaveResult(target, r);
    if (sink.errors.size() != 1 || !sink.errors[0].contains(QStringLiteral("larger than"))) _exit(3);
    if (sink.errors[0].contains(QStringLiteral("Check the write permissions"))) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 saved, 2 errno, 3 not told, 4 the advice, 10 no limit";
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no new file left beside it";
}

// With the Romanian interface the box says the cause and what became of
// the file in Romanian, for every fault and system answer, whether the old
// file is still there or nothing was saved; the results' reasons (for the
// logs) stay as they are; a writer's own reason is passed on.
TEST(SafeSave, AFailedSaveIsToldInTheInterfaceLanguage) {
  const QString savedLead = TxtErrSaveFile;
  TxtErrSaveFile = QString::fromUtf8("Fişierul „...” nu poate fi salvat în dosarul „...”! Verificaţi drepturile.");
  SaveTexts() = RomanianSaveTexts();
  QTemporaryDir tmp;
  const QString old = tmp.filePath("vechi.txt");
  ASSERT_TRUE(plovit::test::FaultWriteFile(old, "x"));
  const struct {
    TSaveFault fault;
    int err;
    bool exists;
    const char* shown;
  } cases[] = {
      {TSaveFault::ReadOnlyTarget, 0, true, "Fişierul este marcat doar pentru citire.\nFişierul nu a fost înlocuit; fişierul a rămas cum era."},
      {TSaveFault::WriteFailed, ENOSPC, true, "Pe disc nu mai este spaţiu liber.\nScrierea fişierului a eşuat; fişierul a rămas cum era."},
      {TSaveFault::SyncFailed, EDQUOT, false, "utilizatorului este epuizată.\nScrierea fişierului a eşuat; nu s-a salvat nimic."},
      {TSaveFault::CannotCreate, EROFS, false, "Discul este doar pentru citire.\nFişierul nou nu a putut fi creat; nu s-a salvat nimic."},
      {TSaveFault::CannotCreate, EACCES, false, "Nu există permisiunea de a scrie fişierul în acest dosar."},
      {TSaveFault::RenameFailed, EBUSY, true, "Fişierul este folosit de alt program.\nFişierul nu a fost înlocuit; fişierul a rămas cum era."},
      {TSaveFault::RenameFailed, EIO, true, "Eroare de sistem 5.\nFişierul nu a fost înlocuit"},
      {TSaveFault::WriteFailed, 0, false, "Verificaţi drepturile.\nScrierea fişierului a eşuat; nu s-a salvat nimic."},
      {TSaveFault::Abandoned, 0, true, "Verificaţi drepturile.\nO valoare nu are loc."},
  };
  for (const auto& c : cases) {
    const QString file = c.exists ? old : tmp.filePath("nou.txt");
    const QString reason = c.fault == TSaveFault::Abandoned ? QString::fromUtf8("O valoare nu are loc.")
                                                            : QStringLiteral("Cannot write \"x\": error; nothing was saved.");
    plovit::test::FakeSink sink;
    ShowErrSaveResult(file, TSaveResult::Failed(c.fault, reason, c.err));
    ASSERT_EQ(sink.errors.size(), 1);
    const QString shown = sink.errors[0];
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Fişierul „%1” nu poate fi salvat").arg(QFileInfo(file).fileName())))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
    for (const char* english : {"Cannot", "nothing", "file", "disk", "error"})
      EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << ": " << shown.toStdString();
  }
  SaveTexts() = TSaveTexts{};
  TxtErrSaveFile = savedLead;
}

// A save over a folder is refused with its reason in the interface's
// language: the export's failure line says it in Romanian under Romanian.
TEST(SafeSave, AFolderInTheWayIsNamedInTheInterfaceLanguage) {
  QTemporaryDir tmp;
  const QString folder = tmp.filePath("export.CGXML");
  ASSERT_TRUE(QDir().mkpath(folder));
  SaveTexts() = RomanianSaveTexts();
  TSaveResult r = SaveFileSafely(folder, "x");
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Reason, QString::fromUtf8("„%1” este un dosar, nu un fişier.").arg(folder));
  SaveTexts() = TSaveTexts{};
  r = SaveFileSafely(folder, "x");
  EXPECT_EQ(r.Reason, QStringLiteral("\"%1\" is a folder, not a file.").arg(folder));
}

TEST(SafeSave, AbandonedAndUncommittedSavesLeaveNothing) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("a.txt");
  ASSERT_TRUE(plovit::test::FaultWriteFile(path, "old"));
  {
    TSafeSave s(path);
    ASSERT_TRUE(s.Open().Ok());
    EXPECT_TRUE(QFileInfo::exists(s.NewFileName()));
    EXPECT_TRUE(IsSafeSaveFileName(s.NewFileName()));
    s.Write("half");
  }
  {
    TSafeSave s(path);
    ASSERT_TRUE(s.Open().Ok());
    s.Write("half");
    const TSaveResult r = s.Abandon("A value has no room.");
    EXPECT_EQ(r.Fault, TSaveFault::Abandoned);
    EXPECT_EQ(r.Reason, "A value has no room.");
    EXPECT_EQ(s.Commit().Fault, TSaveFault::Abandoned);
  }
  EXPECT_EQ(plovit::test::FaultReadFile(path), "old");
  EXPECT_EQ(plovit::test::FaultLeftovers(tmp.path()), QStringList());
}

TEST(SafeSave, StaleNewFilesGoUnlessHeld) {
  QTemporaryDir tmp;
  // Left by a process that no longer lives (pid far above pid_max).
  const QString dead = tmp.filePath(".a.txt.plvsave-2147483000-abcDEF");
  ASSERT_TRUE(plovit::test::FaultWriteFile(dead, "x"));
  // Held by a save in progress (a lock on it).
  const QString held = tmp.filePath(".b.txt.plvsave-2147483001-abcDEF");
  ASSERT_TRUE(plovit::test::FaultWriteFile(held, "x"));
  const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // Names that only look alike stay.
  const QStringList others = {".c.txt.plvsave-12-abc", "d.txt.plvsave-1-abcdef", ".plvsave-1-abcdef",
                              ".e.txt.plvsave-x-abcdef"};
  for (const QString& o : others) ASSERT_TRUE(plovit::test::FaultWriteFile(tmp.filePath(o), "x"));
  EXPECT_EQ(RemoveStaleSaveFiles(tmp.path()), 1);
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_TRUE(QFileInfo::exists(held));
  for (const QString& o : others) EXPECT_TRUE(QFileInfo::exists(tmp.filePath(o))) << o.toStdString();
  ::close(fd);
  // The next save into the folder removes it once nobody holds it.
  ASSERT_TRUE(SaveFileSafely(tmp.filePath("z.txt"), "z").Ok());
  EXPECT_FALSE(QFileInfo::exists(held));
}

// A target of the longest name a folder takes (255 bytes, Romanian letters
// of two bytes among them) saves: the new file's name is short whatever the
// target's, and a new file of such a save left by a killed process is still
// known for one.
TEST(SafeSave, TheLongestNameSaves) {
  QTemporaryDir tmp;
  QString name;
  while (QFile::encodeName(name).size() + 2 + 6 <= 255) name += QString::fromUtf8("ş") + u'a';
  name += QStringLiteral(".SCxml");
  while (QFile::encodeName(name).size() < 255) name.prepend(u'x');
  ASSERT_EQ(QFile::encodeName(name).size(), 255);
  const QString path = tmp.filePath(name);
  for (const QByteArray& content : {QByteArray("one"), QByteArray("two")}) {
    TSafeSave save(path);
    ASSERT_TRUE(save.Open().Ok());
    EXPECT_LE(QFile::encodeName(QFileInfo(save.NewFileName()).fileName()).size(), 64);
    EXPECT_TRUE(IsSafeSaveFileName(QFileInfo(save.NewFileName()).fileName()));
    ASSERT_TRUE(save.Write(content));
    const TSaveResult r = save.Commit();
    ASSERT_TRUE(r.Ok()) << r.Reason.toStdString();
    EXPECT_EQ(plovit::test::FaultReadFile(path), content);
  }
  EXPECT_EQ(plovit::test::FaultLeftovers(tmp.path()), QStringList());
}

// After its first look at a folder a process's saves look again at what was
// kept, by name: a new file held through several saves goes at the first
// save after its holder let go. A folder removed and made again under the
// same name is another folder, looked at whole.
TEST(SafeSave, LaterSavesLookAgainAtWhatWasKept) {
  QTemporaryDir tmp;
  const QString sub = tmp.filePath("w");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString held = sub + "/.b.txt.plvsave-2147483001-abcDEF";
  ASSERT_TRUE(plovit::test::FaultWriteFile(held, "x"));
  int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SaveFileSafely(sub + QString("/%1.txt").arg(i), "n").Ok());
    EXPECT_TRUE(QFileInfo::exists(held)) << i;
  }
  ::close(fd);
  ASSERT_TRUE(SaveFileSafely(sub + "/3.txt", "n").Ok());
  EXPECT_FALSE(QFileInfo::exists(held));
  EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden).size(), 4);
  // A kept name that leaves the folder and comes back is still looked at.
  const QString moved = sub + "/.c.txt.plvsave-2147483002-abcDEF", aside = sub + "/aside";
  ASSERT_TRUE(plovit::test::FaultWriteFile(moved, "x"));
  fd = ::open(QFile::encodeName(moved).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_TRUE(SaveFileSafely(sub + "/4.txt", "n").Ok());
  EXPECT_TRUE(QFileInfo::exists(moved));
  ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(aside).constData()), 0);
  ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(moved).constData()), 0);
  ::close(fd);
  ASSERT_TRUE(SaveFileSafely(sub + "/5.txt", "n").Ok());
  EXPECT_FALSE(QFileInfo::exists(moved));

  // The folder made again: the leftover of a dead process in it goes at the
  // first save.
  ASSERT_TRUE(QDir(sub).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString dead = sub + "/.a.txt.plvsave-2147483000-abcDEF";
  ASSERT_TRUE(plovit::test::FaultWriteFile(dead, "x"));
  ASSERT_TRUE(SaveFileSafely(sub + "/0.txt", "n").Ok());
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_EQ(plovit::test::FaultReadFile(sub + "/0.txt"), "n");
}

// A save killed midway is gone from the next clean-up although its process
// is not reaped yet (a zombie still answers to its number), and so is a new
// file whose number a later live process took; a live holder's file stays.
TEST(SafeSave, NewFilesOfKilledSavesGoBeforeTheirProcessIsReaped) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("w.SCxml");
  std::vector<pid_t> zombies;
  for (int i = 0; i < 5; ++i) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TSafeSave s(path);
      if (s.Open().Ok()) s.Write("half a work");
      ::raise(SIGKILL);
      ::_exit(1);
    }
    siginfo_t info{};
    // Waits for the end without reaping: the child stays a zombie.
    ASSERT_EQ(::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
    zombies.push_back(pid);
  }
  // Each save cleaned what the one before left; the clean-up takes the last.
  RemoveStaleSaveFiles(tmp.path());
  EXPECT_TRUE(plovit::test::FaultLeftovers(tmp.path()).isEmpty())
      << plovit::test::FaultLeftovers(tmp.path()).join(' ').toStdString();
  for (pid_t z : zombies) ::waitpid(z, nullptr, 0);

  // A number taken again: the file was last written before its process
  // began. The same number on a fresh file stays (its save may be about to
  // take its lock).
  QProcess later;
  later.start("sleep", {"30"});
  ASSERT_TRUE(later.waitForStarted());
  const QString pid = QString::number(later.processId());
  const QString reused = tmp.filePath(".a.txt.plvsave-" + pid + "-abcDEF");
  const QString fresh = tmp.filePath(".b.txt.plvsave-" + pid + "-abcDEF");
  ASSERT_TRUE(plovit::test::FaultWriteFile(reused, "x"));
  ASSERT_TRUE(plovit::test::FaultWriteFile(fresh, "x"));
  {
    QFile f(reused);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(RemoveStaleSaveFiles(tmp.path()), 1);
  EXPECT_FALSE(QFileInfo::exists(reused));
  EXPECT_TRUE(QFileInfo::exists(fresh));
  later.kill();
  later.waitForFinished();
}

// The new files that saves of earlier versions left go once they have not
// changed for a minute; a recent one may still be written and stays, and so
// do names that only look alike.
TEST(SafeSave, NewFilesOfEarlierVersionsGoWhenOld) {
  QTemporaryDir tmp;
  const QStringList earlier = {".work.zip.a1B2c3", ".pts.tco-new.txt", ".a b.ZIP.zzzzzz"};
  const QStringList others = {"work.zip.a1B2c3", ".work.zip.a1B2c", ".work.zip.a1B2c!", "..zip.abcdef",
                              ".zip.abcdef", ".pts.tco-new.", "pts.tco-new.txt", ".work.kmz.a1B2c3"};
  for (const QString& n : earlier + others) ASSERT_TRUE(plovit::test::FaultWriteFile(tmp.filePath(n), "x"));
  const QString recent = tmp.filePath(".new.zip.q1w2e3");
  ASSERT_TRUE(plovit::test::FaultWriteFile(recent, "x"));
  const QDateTime old = QDateTime::currentDateTime().addSecs(-120);
  for (const QString& n : earlier + others) {
    QFile f(tmp.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(RemoveStaleSaveFiles(tmp.path()), 3);
  for (const QString& n : earlier) EXPECT_FALSE(QFileInfo::exists(tmp.filePath(n))) << n.toStdString();
  for (const QString& n : others) EXPECT_TRUE(QFileInfo::exists(tmp.filePath(n))) << n.toStdString();
  EXPECT_TRUE(QFileInfo::exists(recent));
}

// Many saves at once: every file whole with its own content, the results
// told in the order the saves were added (a refused one in its place, with
// its reason, the others saved), a second save of one file landing after
// the first, and the end of the batch waiting for what it was given. The
// saves still remove a killed save's new file, and one of this process that
// no live save holds.
TEST(SafeSave, ABatchSavesSeveralAtOnceAndTellsInOrder) {
  QTemporaryDir tmp;
  const QString dead = tmp.filePath(".a.txt.plvsave-2147483000-abcDEF");
  ASSERT_TRUE(plovit::test::FaultWriteFile(dead, "x"));
  const QString ownOld = tmp.filePath(QStringLiteral(".b.txt.plvsave-%1-abcDEF").arg(::getpid()));
  ASSERT_TRUE(plovit::test::FaultWriteFile(ownOld, "x"));
  {
    QFile f(ownOld);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
  }
  const auto name = [&](int i) { return tmp.filePath(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))); };
  const auto content = [](int i) { return QByteArray("content ") + QByteArray::number(i) + QByteArray(i * 7, 'x'); };
  const int n = 200, folder = 50, readOnly = 120, twice = 7;
  ASSERT_TRUE(QDir().mkpath(name(folder)));
  ASSERT_TRUE(plovit::test::FaultWriteFile(name(readOnly), "keep"));
  ASSERT_TRUE(QFile::setPermissions(name(readOnly), QFileDevice::ReadOwner));
  QStringList told;
  {
    TSafeSaveBatch batch(4);
    EXPECT_EQ(batch.Workers(), 4);
    TSaveResult r;
    EXPECT_FALSE(batch.TakeNext(r));  // nothing added
    for (int i = 0; i < n; ++i) {
      batch.Add(name(i), content(i));
      EXPECT_TRUE(batch.Holds(name(i)));
      // Taken now and then without waiting, the rest at the end.
      QString target;
      while (i % 3 == 0 && batch.TakeNext(r, &target, false)) {
        told << target;
        EXPECT_EQ(r.Ok(), target != name(folder) && target != name(readOnly)) << target.toStdString();
      }
    }
    batch.Add(name(twice), "last");
    EXPECT_EQ(batch.Pending(), n + 1 - int(told.size()));
    QString target;
    while (batch.TakeNext(r, &target)) {
      told << target;
      if (target == name(folder)) {
        EXPECT_EQ(r.Fault, TSaveFault::NotAFile);
        EXPECT_TRUE(r.Reason.contains(QLatin1String("folder"))) << r.Reason.toStdString();
      } else if (target == name(readOnly)) {
        EXPECT_EQ(r.Fault, TSaveFault::ReadOnlyTarget);
      } else {
        EXPECT_TRUE(r.Ok()) << target.toStdString() << ": " << r.Reason.toStdString();
      }
    }
    EXPECT_FALSE(batch.Holds(name(0)));
    // Left to the end of the batch, untaken.
    for (int i = 0; i < 40; ++i) batch.Add(tmp.filePath(QStringLiteral("g%1.txt").arg(i)), content(i));
  }
  QStringList want;
  for (int i = 0; i < n; ++i) want << name(i);
  want << name(twice);
  EXPECT_EQ(told, want);
  for (int i = 0; i < n; ++i) {
    if (i == folder || i == twice) continue;
    EXPECT_EQ(plovit::test::FaultReadFile(name(i)), i == readOnly ? QByteArray("keep") : content(i)) << i;
  }
  EXPECT_EQ(plovit::test::FaultReadFile(name(twice)), "last");
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(plovit::test::FaultReadFile(tmp.filePath(QStringLiteral("g%1.txt").arg(i))), content(i)) << i;
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_FALSE(QFileInfo::exists(ownOld));
  EXPECT_EQ(plovit::test::FaultLeftovers(tmp.path()), QStringList());
}

TEST(SafeSaveFaults, Routine) {
  const TWriterUnderTest w = RoutineWriter("new content that is longer than the old one\r\n");
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
}

TEST(SafeSaveFaults, RoutineKilledMidSave) {
  plovit::test::ExpectKillLeavesOldOrNew(RoutineWriter(LargeContent(8)), 30);
}

TEST(SafeSaveFaults, TextFileAndSettingsFile) {
  const TWriterUnderTest text{"notes.txt", "old\r\n", [](const QString& path, QString* why) {
                                bool createFailed = false;
                                TSaveResult r;
                                TEncodingType enc = etUTF8;
                                const bool ok = WriteFileSafely(
                                    path, EncodeFileBytes(QString::fromUtf8("ă ș\r\n").repeated(50), enc, true),
                                    createFailed, &r);
                                if (why) *why = r.Reason;
                                return ok;
                              }};
  plovit::test::ExpectReadOnlyFileKept(text);
  plovit::test::ExpectMountFaultsHandled(text);

  plovit::test::FakeSink sink;
  const TWriterUnderTest ini{"Plovit.ini", "[A]\r\nk=1\r\n", [](const QString& path, QString* why) {
                               TIniFis ini(path, false);
                               ini.WriteString("A", "k", QString(2000, u'x'));
                               const bool ok = ini.UpdateFile();
                               if (why) *why = ini.LastSaveResult().Reason;
                               return ok;
                             }};
  plovit::test::ExpectReadOnlyFileKept(ini);
  plovit::test::ExpectMountFaultsHandled(ini);
}

TEST(SafeSaveFaults, ZipArchive) {
  const QByteArray payload = LargeContent(2);
  auto zipWriter = [payload](const QString& path, QString* why) {
    return ZipAddStream(payload, "entry.txt", path, why);
  };
  QTemporaryDir tmp;
  const QString orig = tmp.filePath("orig.zip");
  ASSERT_TRUE(ZipAddStream("old entry", "old.txt", orig));
  // An archive stores the time it was written: compare its entries.
  auto entries = [](const QString& path) {
    TZipReader zip(path);
    if (!zip.IsOpen()) return QByteArray("<not an archive>");
    QByteArray all;
    for (int i = 0; i < zip.Count(); ++i) {
      QByteArray data;
      if (!zip.Read(i, data)) return QByteArray("<unreadable entry>");
      all += zip.Name(i).toUtf8() + '\0' + data + '\0';
    }
    return all;
  };
  const TWriterUnderTest w{"work.zip", plovit::test::FaultReadFile(orig), zipWriter, entries};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
  plovit::test::ExpectKillLeavesOldOrNew(w, 15);
}
