#include "CadsimTest.h"
#include "WindowBus.h"

#include <PlovitTest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovit;

using Cadsim = cadsimtest::CadsimProcess;

// cadsim logs every message it gets, in order and one per line, answers from
// its scenario and leaves the bus when it is told to end.
TEST(Cadsim, LogsMessagesInOrderAndAnswersFromScenario) {
  Cadsim cad;
  ASSERT_TRUE(cad.Start("# answers of the CAD\n1 7\n1 8\n105=1\n* 42\n"));
  EXPECT_EQ(FindWindowOfClass(QStringLiteral("CadsimMainWindow")), cad.handle);

  struct Msg {
    quint64 code;
    QString text;
    qint64 answer;
  } msgs[] = {
      {1, QStringLiteral("(command \"_ZOOM\" \"_E\")"), 7},
      {105, QStringLiteral("EnableWindow"), 1},
      {1, QStringLiteral("parcela ș\\1\nlinia 2"), 8},
      {1, QString(), 8},  // the last answer of a code repeats
      {100, QStringLiteral("(plovit-done)"), 42},
  };
  for (const Msg& m : msgs) {
    const SendResult r = SendCopyData(cad.handle, 0, m.code, m.text);
    EXPECT_TRUE(r.delivered) << m.code;
    EXPECT_EQ(r.answer, m.answer) << m.code;
  }
  cad.proc.terminate();
  ASSERT_TRUE(cad.proc.waitForFinished(10000));
  EXPECT_EQ(cad.proc.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(cad.proc.exitCode(), 0);
  EXPECT_FALSE(IsWindow(cad.handle));

  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(log.readAll()),
            QStringLiteral("1 (command \"_ZOOM\" \"_E\")\n105 EnableWindow\n1 parcela ș\\\\1\\nlinia 2\n1 \n"
                           "100 (plovit-done)\n"));
}

TEST(Cadsim, EndsAfterItsTimeoutAndRefusesBadInput) {
  {
    Cadsim cad;
    ASSERT_TRUE(cad.Start("", {"--timeout", "0.5", "--class", "TestCad"}));
    EXPECT_EQ(FindWindowOfClass(QStringLiteral("TestCad")), cad.handle);
    EXPECT_EQ(SendCopyData(cad.handle, 0, 3, QStringLiteral("x")).answer, 1);  // no scenario lines: 1
    ASSERT_TRUE(cad.proc.waitForFinished(10000));
    EXPECT_EQ(cad.proc.exitCode(), 0);
    EXPECT_FALSE(IsWindow(cad.handle));
  }
  {
    Cadsim cad;
    EXPECT_FALSE(cad.Start("1 seven\n"));
    cad.proc.waitForFinished(10000);
    EXPECT_EQ(cad.proc.exitCode(), 1);
  }
  const auto r = test::Run(test::BinDir() + QStringLiteral("/cadsim"), {"--timeout", "5"});
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 2);
}

// The program measures texts as the tests' own sessions do: a word-wrapped
// MTEXT gets its height (no abort for want of a GUI application, whatever
// platform the caller's environment names) and textbox measures the text.
TEST(Cadsim, BatchProgramMeasuresTexts) {
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("t.lsp"));
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("(entmake '((0 . \"MTEXT\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 2.5)(41 . 10.0)(71 . 1)"
          "(1 . \"cuvinte multe care nu incap pe un singur rand al casetei\")))\n"
          "(setq B1 (textbox '((1 . \"W\")(40 . 1.0))) B2 (textbox '((1 . \"WWWWWWWWWWWWWWWW\")(40 . 1.0))))\n"
          "(princ (if (> (car (cadr B2)) (* 10 (car (cadr B1)))) \"wider\" \"same\"))\n"
          "(princ (strcat \" lines \" (rtos (/ (cdr (assoc 43 (entget (entlast)))) 2.5) 2 0)))\n");
  f.close();
  const QString dump = dir.filePath(QStringLiteral("d.txt")), log = dir.filePath(QStringLiteral("l.txt"));
  for (const char* platform : {"offscreen", "xcb", ""}) {
    const auto r = test::Run(test::BinDir() + QStringLiteral("/cadsim"), {"--batch", "--log", log, "--dump", dump, script}, {},
                             60000, {QStringLiteral("QT_QPA_PLATFORM=") + QLatin1String(platform), QStringLiteral("DISPLAY=")});
    ASSERT_TRUE(r.finished) << platform;
    EXPECT_EQ(r.exitCode, 0) << platform << " " << r.err.toStdString();
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(l.readAll());
    EXPECT_TRUE(lines.contains(QStringLiteral("output: wider lines "))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("lines 1\n")) || lines.contains(QStringLiteral("lines 0\n"))) << lines.toStdString();
  }
}

// The program-mode replay of a session: what ran in-process runs again in
// the program and gives the same drawing; a drawing the program did not see
// made is told.
TEST(Cadsim, ProgramReplayComparesTheDrawings) {
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"MTEXT\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 2.5)(41 . 10.0)(71 . 1)"
                      "(1 . \"cuvinte multe care nu incap pe un singur rand\")))"));
  EXPECT_EQ(sim.Eval("(setq B (textbox '((1 . \"WWWW\"))))") == "nil", false);
  EXPECT_EQ(sim.ProgramReplay(), QString());
  sim.s.lisp.EvalText("(entmake '((0 . \"POINT\")(10 1.0 1.0 0.0)))", "unseen");
  EXPECT_TRUE(sim.ProgramReplay().contains("the program's drawing differs")) << sim.ProgramReplay().toStdString();
  sim.runs.clear();  // nothing left for the end of the session to compare
}
