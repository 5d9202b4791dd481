// A sector editor in a process of its own under a real X server, tried as a
// user would while other windows of the bus meet it: a UAT window that hangs
// and one that answers, both in other processes than the editor. An edit
// typed with the keys and saved with Ctrl+S: the hung window costs at most
// its limit (and is named on stderr), the live one is told of the save with
// the file's name, the file keeps its lock before, during and after the save
// (python3 fcntl in another process), and python3 ElementTree reads the
// edit from the file. Then a reload asked over the bus (10017) while the
// table holds another unsaved edit: the save prompt comes first (its Yes
// saves the edit), the reload question after it. And a cell asked by a
// check window (10010) is the cell the user types into next.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "BusTestPeer.h"
#include "FileDocCad.h"
#include "PlovitTest.h"
#include "SCEditorProcess.h"
#include "SCProtocol.h"
#include "WindowBus.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

// "held" while another process holds the file's lock, else "free".
QString LockProbe(const QString& file) {
  const test::ProcResult r = test::Run(
      "python3", {"-c",
                  "import fcntl,sys\nf=open(sys.argv[1],'rb')\ntry:\n  fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB);"
                  "print('free')\nexcept OSError: print('held')",
                  file});
  return QString::fromUtf8(r.out).trimmed();
}

// The cells of the file that hold a typed street, as python3 ElementTree
// reads them (lower-cased, in file order).
QString EditsInFile(const QString& file) {
  const test::ProcResult r = test::Run(
      "python3", {"-c",
                  "import sys,xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                  "print('|'.join((c.text or '').lower() for c in r.iter() if c.tag.startswith('Col') and "
                  "'strada' in (c.text or '').lower()))",
                  file});
  return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err);
}

TEST(RidAVProcesses, SaveAmongHungAndLiveUATWindowsThenAReloadWithUnsavedEdits) {
  for (const char* tool : {"python3", "Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  test::PrivateRuntime runtime;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString prog = dir.filePath("prog"), file = dir.filePath("S9.SCxml");
  QString why;
  ASSERT_TRUE(sctest::MakeProgramDir(prog, &why)) << why.toStdString();
  {
    TFileDocCad w(true);
    wftest::FillWork(w, 3);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
  }
  // Each step waits for its window or its title, never a fixed time: the
  // editor starts on the first property's "Tarla" cell, which keeps a text
  // as typed (its start's column and row), the edit is typed once, into the window once it has
  // the focus, and its mark in the caption is waited for.
  const QString edit = QStringLiteral(
      "pl_focus \"$w\"; %1 xdotool type --delay 40 '%2'; xdotool key Return; "
      "pl_title \"$w\" '*\\*' 90; echo \"$(xdotool getwindowname \"$w\")\" > \"$D/%3\"; ");
  const QString waitFor = QStringLiteral("pl_until 180 'the file $D/%1' [ -f \"$D/%1\" ]; ");
  // A question of the editor: the window of the editor that holds the
  // focus, other than its main window (and other than $1). Its other
  // visible windows (the messages window) are no question.
  const QString dialog = QStringLiteral(
      "dlgfound() { d=$(timeout 10 xdotool getactivewindow 2>/dev/null); [ -n \"$d\" ] && [ \"$d\" != \"$w\" ] && "
      "[ \"$d\" != \"${1:-none}\" ] && timeout 10 xdotool search --onlyvisible --pid $p | grep -q -x \"$d\"; }; "
      "dlg() { d=; pl_until 60 'a question of the editor' dlgfound \"$1\"; }; ");
  const QString script =
      QStringLiteral("D=\"%1\"; \"%2/Plovit\" /SC \"%3\" 7 1 > \"$D/sc.out\" 2>&1 & p=$!; echo $p >> \"$D/pids\"; w=; ")
          .arg(dir.path(), prog, file) +
      dialog +
      QStringLiteral("pl_win 'S9.SCxml' 120; pl_focus \"$w\"; pl_still \"$w\"; "
                     "{ echo \"DISPLAY=$DISPLAY w=$w\"; xdotool search --name . getwindowname %@ 2>&1 | head -20; "
                     "ps -o pid,stat,cmd -p $p; } > \"$D/diag\" 2>&1; ") +
      edit.arg("", "strada noua", "edited") + waitFor.arg("go") +
      QStringLiteral("pl_focus \"$w\"; t0=$(date +%s%N); xdotool key ctrl+s; "
                     "pl_untitle \"$w\" '*\\*' 90; t=$(xdotool getwindowname \"$w\"); t1=$(date +%s%N); echo \"$(( (t1 - t0) / 1000000 )) $t\" > \"$D/saved\"; ") +
      edit.arg("xdotool key Down;", "strada doi", "edited2") + QStringLiteral("echo 1 > \"$D/asking\"; ") +
      QStringLiteral("dlg; echo \"$(xdotool getwindowname \"$d\")\" > \"$D/q1\"; pl_focus \"$d\"; "
                     "xdotool key Return; first=$d; dlg \"$first\"; echo \"$(xdotool getwindowname \"$d\")\" > \"$D/q2\"; "
                     "pl_focus \"$d\"; xdotool key Escape; "
                     "pl_gone \"$d\"; echo \"$(xdotool getwindowname \"$w\")\" > \"$D/after\"; ") +
      // The editor killed and waited for: its lock goes with its end.
      waitFor.arg("done") + QStringLiteral("kill -9 $p 2>/dev/null; wait $p 2>/dev/null");
  sctest::TXvfbScript run;
  ASSERT_TRUE(run.Start(script, dir.path()));
  const auto scOut = [&] { return wftest::ReadBytes(dir.filePath("sc.out")).toStdString(); };
  const QString edited = run.WaitFile("edited", 240000);
  ASSERT_TRUE(edited.endsWith('*')) << edited.toStdString() << run.Output().toStdString() << scOut()
                                    << wftest::ReadBytes(dir.filePath("diag")).toStdString() << " files: "
                                    << QDir(dir.path()).entryList(QDir::Files).join(' ').toStdString() << " display: "
                                    << wftest::ReadBytes(dir.filePath("display")).toStdString();
  EXPECT_EQ(LockProbe(file), "held");
  // The UAT windows come once the editor is up (its start meets none of
  // them): a live one in this process that records what it is told, and a
  // hung one.
  auto uat = BusWindow::Register(QString::fromLatin1(kEdClassUAT), QStringLiteral("uat"));
  ASSERT_TRUE(uat);
  QStringList saved;
  uat->SetHandler([&](const CopyDataMessage& m) {
    if (m.code == kEdCodeFileSaved) saved << m.text;
    return qint64(m.code);
  });
  test::Peer hung;
  ASSERT_TRUE(hung.Start({"window", QString::fromLatin1(kEdClassUAT), "10013=10013"}).startsWith("HANDLE "));

  // Ctrl+S with the hung window on the bus: the editor is busy with it at
  // most its limit, then answers again.
  const WindowHandle editor = FindWindowOfClass(QString::fromLatin1(kEdClassSC));
  ASSERT_NE(editor, 0u);
  ASSERT_EQ(::kill(pid_t(hung.Pid()), SIGSTOP), 0);
  QElapsedTimer t;
  t.start();
  run.Touch("go");
  const QString savedLine = run.WaitFile("saved", 60000);
  ASSERT_FALSE(savedLine.isEmpty()) << run.Output().toStdString() << scOut();
  EXPECT_FALSE(savedLine.endsWith('*')) << savedLine.toStdString();
  for (int i = 0; i < 100 && saved.isEmpty(); ++i) ProcessBusMessages(100);
  qint64 back = 0;
  for (int i = 0; i < 60 && back != qint64(kEdCodeHoldFile); ++i)
    back = SendCopyData(editor, uat->Handle(), kEdCodeAskFile, file, 2000).answer;
  EXPECT_EQ(back, qint64(kEdCodeHoldFile));
  EXPECT_LT(t.elapsed(), 2 * kEdShortTimeoutMs + 15000);
  ::kill(pid_t(hung.Pid()), SIGCONT);
  ASSERT_EQ(saved.size(), 1);
  EXPECT_TRUE(EdSameFile(saved[0], file)) << saved[0].toStdString();
  // The hung window is named on stderr.
  for (int i = 0; i < 100 && scOut().find("did not answer message 10013") == std::string::npos; ++i)
    ProcessBusMessages(100);
  EXPECT_NE(scOut().find("did not answer message 10013"), std::string::npos) << scOut();
  EXPECT_EQ(LockProbe(file), "held") << "the lock did not move to the saved file";
  EXPECT_EQ(EditsInFile(file), "strada noua");

  // A reload asked over the bus while another edit is unsaved.
  ASSERT_TRUE(run.WaitFile("edited2", 60000).endsWith('*')) << run.Output().toStdString() << scOut();
  ASSERT_FALSE(run.WaitFile("asking", 20000).isEmpty());
  SendCopyData(editor, uat->Handle(), kEdCodeReload, file, kEdShortTimeoutMs);
  const QString after = run.WaitFile("after", 90000);
  const QString q1 = run.WaitFile("q1", 1000), q2 = run.WaitFile("q2", 1000);
  EXPECT_FALSE(q1.isEmpty()) << run.Output().toStdString() << scOut();
  EXPECT_FALSE(q2.isEmpty()) << run.Output().toStdString() << scOut();
  // Yes to the save prompt saved the second edit; the reload was refused.
  EXPECT_FALSE(after.endsWith('*')) << after.toStdString();
  EXPECT_EQ(EditsInFile(file), "strada noua|strada doi");
  EXPECT_EQ(LockProbe(file), "held");
  run.Stop();
  EXPECT_EQ(LockProbe(file), "free");
  uat.reset();
}

// The cells of the file's properties that hold "unu" or "patru" (the typed
// streets, as the street column writes them), as python3 ElementTree reads
// them: "row:column:text" (the row is the property's place in the file, from
// 1), joined by "|".
QString StreetEditsByRow(const QString& file) {
  const test::ProcResult r = test::Run(
      "python3", {"-c",
                  "import sys,xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                  "l=next(e for e in r.iter() if e.tag=='Imobile')\nout=[]\n"
                  "for i,e in enumerate(list(l),1):\n  for c in e:\n    t=(c.text or '')\n"
                  "    if 'unu' in t.lower() or 'patru' in t.lower(): out.append('%d:%s:%s'%(i,c.tag,t.lower()))\nprint('|'.join(out))",
                  file});
  return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err);
}

// A cell asked by another window (10010 "col;row;file") becomes the cell the
// user types into: a check window of this process asks a sector editor of
// another process under a real X server; what is typed next and saved with
// Ctrl+S lands in that cell (python3 reads the file). A column that is no
// number, a row past the table and the file under another letter case move
// nothing: the first text lands in the first asked cell, the second in the
// cell of the second ask, and no other cell holds either.
TEST(RidAVProcesses, AskedCellIsTheOneTheUserTypesIntoInAnotherProcess) {
  for (const char* tool : {"python3", "Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  test::PrivateRuntime runtime;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString prog = dir.filePath("prog"), file = dir.filePath("S4.SCxml");
  QString why;
  ASSERT_TRUE(sctest::MakeProgramDir(prog, &why)) << why.toStdString();
  {
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
  }
  // Each round: wait for the test's go, make the editor the active window
  // (checked), type, wait for the title's "*", save, wait for it to go.
  const QString round = QStringLiteral(
      "rnd() { pl_until 240 'the file $D/$1' [ -f \"$D/$1\" ]; "
      "pl_focus \"$w\"; xdotool type --delay 40 \"$2\"; xdotool key Return; "
      "pl_title \"$w\" '*\\*' 60; echo \"$(xdotool getwindowname \"$w\")\" > \"$D/$3.typed\"; xdotool key ctrl+s; "
      "pl_untitle \"$w\" '*\\*' 90; echo \"$(xdotool getwindowname \"$w\")\" > \"$D/$3\"; }; ");
  const QString script =
      QStringLiteral("D=\"%1\"; \"%2/Plovit\" /SC \"%3\" > \"$D/sc.out\" 2>&1 & p=$!; echo $p >> \"$D/pids\"; w=; ")
          .arg(dir.path(), prog, file) +
      round +
      QStringLiteral("pl_win 'S4.SCxml' 120; pl_focus \"$w\"; pl_still \"$w\"; "
                     "echo \"w=$w\" > \"$D/up\"; "
                     "rnd go1 'strada unu' r1; rnd go2 'strada patru' r2; "
                     "pl_until 180 'the file $D/done' [ -f \"$D/done\" ]; kill -9 $p 2>/dev/null; wait $p 2>/dev/null");
  sctest::TXvfbScript run;
  ASSERT_TRUE(run.Start(script, dir.path()));
  const auto scOut = [&] { return wftest::ReadBytes(dir.filePath("sc.out")).toStdString(); };
  const QString up = run.WaitFile("up", 240000);
  ASSERT_TRUE(up.size() > 2) << up.toStdString() << run.Output().toStdString() << scOut();
  // The editor is ready once its window answers for its file.
  auto checks = BusWindow::Register(QStringLiteral("TFormCheckTabSC"), QStringLiteral("checks"));
  ASSERT_TRUE(checks);
  WindowHandle editor = 0;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 120000 && !editor) {
    for (const WindowInfo& w : EnumBusWindows())
      if (w.className == QLatin1String(kEdClassSC) &&
          SendCopyData(w.handle, checks->Handle(), kEdCodeAskFile, file, 2000).answer == qint64(kEdCodeHoldFile))
        editor = w.handle;
    if (!editor) ProcessBusMessages(100);
  }
  ASSERT_NE(editor, 0u) << scOut();
  const auto ask = [&](const QString& payload) {
    return SendCopyData(editor, checks->Handle(), kEdCodeSelectCell, payload, 10000).answer;
  };
  const QFileInfo fi(file);
  EXPECT_EQ(ask(EdCellPayload(5, 1, file)), qint64(kEdCodeHoldFile));
  // None of these moves the selection.
  EXPECT_EQ(ask(QStringLiteral("abc;2;") + file), qint64(kEdCodeHoldFile));
  EXPECT_EQ(ask(EdCellPayload(5, 99, file)), qint64(kEdCodeHoldFile));
  EXPECT_EQ(ask(EdCellPayload(5, 2, fi.path() + '/' + fi.fileName().toLower())), qint64(kEdCodeSelectCell));
  run.Touch("go1");
  const QString r1 = run.WaitFile("r1", 120000);
  ASSERT_FALSE(r1.isEmpty()) << run.Output().toStdString() << scOut();
  EXPECT_TRUE(run.WaitFile("r1.typed", 1000).endsWith('*')) << "the typing did not reach the editor";
  EXPECT_FALSE(r1.endsWith('*')) << r1.toStdString();
  EXPECT_EQ(StreetEditsByRow(file), "1:Col5:str. unu")
      << up.toStdString() << " / " << r1.toStdString() << " / " << run.WaitFile("r1.typed", 1000).toStdString()
      << " / " << run.Output().toStdString() << scOut();
  // A cell of another row (the fourth property; the third row is empty).
  EXPECT_EQ(ask(QStringLiteral(" 5 ; 4 ; ") + file + QStringLiteral(";ignored")), qint64(kEdCodeHoldFile));
  run.Touch("go2");
  const QString r2 = run.WaitFile("r2", 120000);
  ASSERT_FALSE(r2.isEmpty()) << run.Output().toStdString() << scOut();
  EXPECT_FALSE(r2.endsWith('*')) << r2.toStdString();
  EXPECT_EQ(StreetEditsByRow(file), "1:Col5:str. unu|4:Col5:str. patru");
  run.Stop();
  checks.reset();
}

}  // namespace
}  // namespace plovit::cadastre::gui
