// Sector files dropped on the editor's table start real editors: the first
// file opens in this window, each further one in a "Plovit /SC" process of
// its own (offscreen, from a private program folder), one after the other.
// The program is started through a recording wrapper that keeps each
// process's number, start time and arguments and then becomes the real
// program, so the test can tell the order of the starts and end every
// process it caused, whatever happened. A second window of the editor's
// class in this process watches what the new editors send to the windows
// of their class: the first new editor was already asking for its file
// (10018 at its start) before the second was started, the dropping window's
// wait ended on the flags of the first one's 10011 and 10012 long before
// its limit, and both new editors sent both.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <unistd.h>

#include <map>
#include <set>
#include <memory>

#include "BusTestPeer.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "PlovitTest.h"
#include "SCEditorProcess.h"
#include "SCProtocol.h"
#include "SCTestKit.h"
#include "WindowBus.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

// One line of the wrapper's record: the process number, the start time (ms
// since the epoch) and the arguments.
struct TDropStart {
  qint64 pid = 0, atMs = 0;
  QString args;
};

QList<TDropStart> ReadDropStarts(const QString& path) {
  QList<TDropStart> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QString& l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList p = l.split(' ');
    if (p.size() < 2) continue;
    out.push_back({p[0].toLongLong(), p[1].toLongLong(), p.mid(2).join(' ')});
  }
  return out;
}

// Ends every process the test caused (terminate, then kill), whatever the
// test did: those the wrapper recorded, and any process still running from
// the test's own program folder (a start that had not written its line yet
// when the test ended). Two rounds, so that a start under way is met too.
class TDropProcessGuard {
 public:
  TDropProcessGuard(QString record, QString progDir) : FRecord(std::move(record)), FProg(std::move(progDir)) {}
  ~TDropProcessGuard() {
    for (int round = 0; round < 2; ++round) {
      if (round) QThread::msleep(500);
      std::set<qint64> pids;
      for (const TDropStart& s : ReadDropStarts(FRecord)) pids.insert(s.pid);
      for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool num = false;
        const qint64 pid = p.toLongLong(&num);
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(p));
        if (num && pid != qint64(::getpid()) && cmd.open(QIODevice::ReadOnly) &&
            QString::fromLocal8Bit(cmd.readAll()).contains(FProg))
          pids.insert(pid);
      }
      for (qint64 pid : pids)
        if (pid > 1) ::kill(pid_t(pid), SIGTERM);
      for (qint64 pid : pids) {
        if (pid <= 1) continue;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && ::kill(pid_t(pid), 0) == 0 && !IsZombie(pid)) QThread::msleep(50);
        ::kill(pid_t(pid), SIGKILL);
      }
    }
  }

 private:
  static bool IsZombie(qint64 pid) {
    QFile st(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!st.open(QIODevice::ReadOnly)) return true;
    const QByteArray s = st.readAll();
    const int close = s.lastIndexOf(')');
    return close > 0 && s.size() > close + 2 && s[close + 2] == 'Z';
  }
  QString FRecord, FProg;
};

class DroppedFilesProcessTest : public sctest::SCFixture {
 protected:
  QString SectorFile(const QString& name) {
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    ReleaseFileLock(h);
    return Path(name);
  }
};

TEST_F(DroppedFilesProcessTest, ThreeDroppedFilesOpenOneHereAndStartTwoEditorsInTurn) {
  PLOVIT_REQUIRE_TOOL("sh");
  test::PrivateRuntime runtime;
  const QString prog = Path("prog"), record = Path("started.txt");
  QString why;
  ASSERT_TRUE(sctest::MakeProgramDir(prog, &why)) << why.toStdString();
  const QString a = SectorFile("A1.SCxml"), b = SectorFile("B2.SCxml"), c = SectorFile("C3.SCxmz");
  // The wrapper: records, then becomes the real program (same process).
  const QString wrapper = Path("plovit-rec.sh");
  {
    QFile w(wrapper);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(QStringLiteral("#!/bin/sh\necho \"$$ $(date +%s%3N) $*\" >> '%1'\n"
                           "export QT_QPA_PLATFORM=offscreen PLOVIT_LANGUAGE_CHOICE=\nexec '%2/Plovit' \"$@\"\n")
                .arg(record, prog)
                .toUtf8());
  }
  QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TDropProcessGuard guard(record, prog + QLatin1Char('/'));

  // The watcher: a window of the editor's class, as every sector editor is
  // one to the others. It records the flag messages per sender's process,
  // and for each start-up question (10018, asked with the file before the
  // new editor makes its window) how many editors had been started by then.
  // A new editor waits for each answer (bounded), and this process answers
  // only while the dropping window waits, so a question of the first new
  // editor reaches the watcher before the second is started.
  std::set<std::pair<qint64, quint64>> flags;
  std::map<QString, int> askedWhenStarted;
  auto watcher = BusWindow::Register(QString::fromLatin1(kEdClassSC), QStringLiteral("watcher"));
  ASSERT_TRUE(watcher);
  watcher->SetHandler([&](const CopyDataMessage& m) {
    if (m.code == kEdCodeFileLoaded || m.code == kEdCodeFormActive) {
      qint64 pid = 0;
      for (const WindowInfo& w : EnumBusWindows())
        if (w.handle == m.sender) pid = w.pid;
      flags.emplace(pid, m.code);
    } else if (m.code == kEdCodeAskFile && !askedWhenStarted.count(m.text)) {
      askedWhenStarted[m.text] = int(ReadDropStarts(record).size());
    }
    return qint64(m.code);
  });

  auto f = Form();
  f->EditorProgram = wrapper;
  // A limit far above any start on a loaded machine: the wait must end on
  // the new editor's two messages.
  f->DropWaitPasses = 1200;
  sink.answers = {mrYes};
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f->Grid()->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent ev(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QElapsedTimer t;
  t.start();
  QApplication::sendEvent(f->Grid()->viewport(), &ev);
  const qint64 dropMs = t.elapsed();

  // One question naming the two further files; the first opened here.
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral(" 2 "))) << sink.questions[0].toStdString();
  EXPECT_TRUE(EdSameFile(f->Editor().CurFileSC(), a));
  EXPECT_TRUE(IsFileInUse(a, faReadWriteExcl, false));

  const QList<TDropStart> starts = ReadDropStarts(record);
  ASSERT_EQ(starts.size(), 2) << "drop took " << dropMs << " ms";
  EXPECT_EQ(starts[0].args, "/SC " + b);
  EXPECT_EQ(starts[1].args, "/SC " + c);
  // In turn: the first new editor was asking for its file before the second
  // was started, and the second start came long before the wait's limit,
  // which only the first one's 10011 and 10012 could end.
  ASSERT_TRUE(askedWhenStarted.count(b)) << "the first new editor never asked for its file";
  EXPECT_EQ(askedWhenStarted[b], 1);
  EXPECT_LT(starts[1].atMs - starts[0].atMs, 60000) << "the wait did not end on the flags";
  EXPECT_LT(dropMs, 100000) << "a wait ran to its limit";
  // Both new editors told the windows of their class that the file was
  // loaded and the window came up.
  for (int i = 0; i < 2; ++i)
    for (quint64 code : {kEdCodeFileLoaded, kEdCodeFormActive}) {
      for (int k = 0; k < 300 && !flags.count({starts[i].pid, code}); ++k) ProcessBusMessages(100);
      EXPECT_TRUE(flags.count({starts[i].pid, code})) << "editor " << i + 1 << " never sent " << code;
    }
  // The dropping window's own flags were set by the last new editor.
  EXPECT_TRUE(f->Protocol().NewFileIsLoaded);
  EXPECT_TRUE(f->Protocol().NewMainFormIsActive);

  // Each new process holds its own file, and only that one; another letter
  // case of its name is another file.
  const std::map<QString, qint64> owner{{b, starts[0].pid}, {c, starts[1].pid}};
  for (const auto& [file, pid] : owner) {
    WindowHandle win = 0;
    for (int k = 0; k < 300 && !win; ++k) {
      for (const WindowInfo& w : EnumBusWindows())
        if (w.pid == pid && w.className == QLatin1String(kEdClassSC)) win = w.handle;
      if (!win) ProcessBusMessages(100);
    }
    ASSERT_NE(win, 0u) << file.toStdString();
    EXPECT_EQ(SendCopyData(win, watcher->Handle(), kEdCodeAskFile, file, 5000).answer, qint64(kEdCodeHoldFile));
    EXPECT_EQ(SendCopyData(win, watcher->Handle(), kEdCodeAskFile, a, 5000).answer, qint64(kEdCodeAskFile));
    const QFileInfo fi(file);
    EXPECT_EQ(SendCopyData(win, watcher->Handle(), kEdCodeAskFile, fi.path() + '/' + fi.fileName().toUpper(), 5000)
                  .answer,
              qint64(kEdCodeAskFile));
    EXPECT_TRUE(IsFileInUse(file, faReadWriteExcl, false)) << file.toStdString();
  }
  f.reset();
  watcher.reset();
}

}  // namespace
}  // namespace plovit::cadastre::gui
