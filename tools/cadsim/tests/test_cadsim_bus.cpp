// The CAD side of the exchanges with the program: the command sender drives
// the cadsim program over the bus; scripts draw, the product's commands play
// the scenario (answers, records, silence), picks are read by FisSel; the
// typed input rules; the plug-in's text files.
#include "CadsimTest.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FisSel.h"
#include "FisUtil.h"
#include "Geometry.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>

using namespace plovit;
using cadsimtest::CadsimProcess;
using cadsimtest::Sim;

namespace {

// The program's main window (it notes the CAD's answers) on cadsim's bus.
struct MainForm {
  std::unique_ptr<BusWindow> window;
  QStringList answers;
  MainForm() {
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    CadWndParam = CadMainWnd = 0;
    CadKind = 0;
    CfgSavedReply = CfgLoadedReply = CmdCancelReply = false;
    window = BusWindow::Register("TestMainForm", "Plovit");
    window->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      answers << m.text;
      return NoteCadReply(m.text) ? 1 : 0;
    });
    SetCadLinkMainWindow(window->Handle());
  }
  ~MainForm() {
    SendCadCmd.reset();
    SetCadLinkMainWindow(0);
    qunsetenv("PLOVIT_REGISTRY_FILE");
  }
  bool WaitFor(const QString& answer, int ms) {
    QElapsedTimer t;
    t.start();
    while (!answers.contains(answer) && t.elapsed() < ms) PumpCadMessages(20);
    return answers.contains(answer);
  }
};

QString WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text);
  return path;
}

}  // namespace

// A script loaded by the sender draws in cadsim's drawing; "+DrawEnts " runs
// the program's script; the drawing is saved when cadsim ends.
TEST(CadsimBus, LoadedScriptsDraw) {
  CadsimProcess cad;
  const QString script = WriteText(cad.dir.filePath("Entities.lsp"),
                                    "(entmake '((0 . \"LINE\")(8 . \"TRASEU\")(10 1.0 2.0 0.0)(11 3.0 4.0 0.0)))\r\n");
  const QString second = WriteText(cad.dir.filePath("Second.lsp"), "(entmake '((0 . \"CIRCLE\")(8 . \"CERC\")(10 5.0 5.0)(40 . 1.0)))\r\n");
  const QString saved = cad.dir.filePath("plan.dxf");
  ASSERT_TRUE(cad.Start("", {"--drawents", second, "--save", saved, "--transcript", cad.dir.filePath("t.log")}));
  MainForm form;
  CadWndParam = cad.handle;
  SendCadCmd = std::make_unique<TSendCadCmd>(form.window->Handle());
  SendCadCmd->AddLoadLspFile(script);
  SendCadCmd->Execute();
  RunLspFileInCad(second, false);  // the command line's CAD: "+DrawEnts "
  PumpCadMessages(300);
  ASSERT_TRUE(cad.Stop());
  EXPECT_EQ(cadsimtest::CheckPairs(saved), QString());
  Sim back;
  QString why;
  ASSERT_TRUE(back.s.LoadDxf(saved, &why)) << why.toStdString();
  const QString dump = back.s.Dump();
  EXPECT_TRUE(dump.contains("LINE 8=\"TRASEU\" 10=(1.0 2.0 0.0) 11=(3.0 4.0 0.0)")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("CIRCLE 8=\"CERC\" 10=(5.0 5.0 0.0) 40=1.0")) << dump.toStdString();
}

// The configuration exchanges get the scenario's answer, its cancel, or
// silence (the sender's wait then ends at its limit).
TEST(CadsimBus, ConfigurationExchangesPlayTheScenario) {
  CadsimProcess cad;
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start("reply +SaveCfg CFG_SAVED after 100\nreply PlovCfg CMD_CANCEL after 50\nsilent +LoadCfg\n", {"--exchange", exchange}));
  MainForm form;
  CadWndParam = cad.handle;
  TSendCadCmd s(form.window->Handle());
  EXPECT_TRUE(s.SendCmdSaveCfg(QString(), exchange));
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(s.SendCmdSetCfg("PlovCfg", exchange, false));
  EXPECT_TRUE(CmdCancelReply);
  EXPECT_LT(t.elapsed(), 5000);  // the cancel ends the wait
  t.restart();
  EXPECT_FALSE(s.SendCmdLoadCfg(QString(), exchange));
  EXPECT_FALSE(CfgLoadedReply);
  EXPECT_LT(t.elapsed(), 6000);  // silence: the wait is bounded
  EXPECT_EQ(form.answers, (QStringList{"CFG_SAVED", "CMD_CANCEL"}));
}

// A drawing closed by a script tells the window that sent the script
// "FILE_CLOSED", as the product's CAD-side program does; "silent CLOSE"
// keeps the CAD quiet.
TEST(CadsimBus, ClosedDrawingAnswersFileClosed) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent" : "answers");
    CadsimProcess cad;
    const QString script = WriteText(cad.dir.filePath("Close.lsp"), "(command \".CLOSE\")\r\n");
    ASSERT_TRUE(cad.Start(silent ? "silent CLOSE\n" : ""));
    MainForm form;
    CadWndParam = CadMainWnd = cad.handle;
    TSendCadCmd s(form.window->Handle());
    s.AddLoadLspFile(script);
    s.Execute();
    EXPECT_EQ(form.WaitFor("FILE_CLOSED", silent ? 1500 : 10000), !silent) << form.answers.join(u' ').toStdString();
    ASSERT_TRUE(cad.Stop());
  }
}

// A running CAD opens the next drawing in its own window (OPEN): the title
// names it and the next script works on it, saving it there. A busy CAD:
// the closings answer after their delays in turn (the first late, then at
// once) and the second loaded script waits its time, the window answering
// messages meanwhile.
TEST(CadsimBus, ANextDrawingOpensInTheSameWindowOfABusyCad) {
  CadsimProcess cad;
  const QString a = cad.dir.filePath("a.dxf"), b = cad.dir.filePath("b.dxf"), t = cad.dir.filePath("t.log");
  {
    Sim first, second;
    ASSERT_TRUE(first.Run("(entmake '((0 . \"LINE\")(8 . \"A\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))"));
    ASSERT_TRUE(second.Run("(entmake '((0 . \"CIRCLE\")(8 . \"B\")(10 5.0 5.0 0.0)(40 . 1.0)))"));
    QString why;
    ASSERT_TRUE(first.s.SaveDxf(a, &why)) << why.toStdString();
    ASSERT_TRUE(second.s.SaveDxf(b, &why)) << why.toStdString();
  }
  const QByteArray firstBytes = [&] {
    QFile f(a);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QString close = WriteText(cad.dir.filePath("Close.lsp"), "(command \".CLOSE\")\r\n");
  const QString draw = WriteText(cad.dir.filePath("Draw.lsp"),
                                 "(entmake '((0 . \"LINE\")(8 . \"NOU\")(10 2.0 2.0 0.0)(11 3.0 3.0 0.0)))\r\n"
                                 "(command \"._QSAVE\")\r\n(command \".CLOSE\")\r\n");
  ASSERT_TRUE(cad.Start("reply CLOSE FILE_CLOSED after 400,0\nhold 2 600\n",
                        {"--drawing", a, "--title", "CAD - [a.dxf]", "--transcript", t}));
  MainForm form;
  CadWndParam = CadMainWnd = cad.handle;
  TSendCadCmd s(form.window->Handle());
  s.AddLoadLspFile(close);
  s.Execute();
  ASSERT_TRUE(form.WaitFor("FILE_CLOSED", 10000));
  ASSERT_TRUE(SendCopyData(cad.handle, form.window->Handle(), 1,
                           QStringLiteral("(command \"._OPEN\" %1) ").arg(LispString(b)), 5000)
                  .delivered);
  QElapsedTimer clock;
  clock.start();
  const auto title = [&] { return BusWindowInfo(cad.handle) ? BusWindowInfo(cad.handle)->title : QString(); };
  while (title() != QLatin1String("CAD - [b.dxf]") && clock.elapsed() < 10000) PumpCadMessages(20);
  EXPECT_EQ(title(), QStringLiteral("CAD - [b.dxf]"));
  form.answers.clear();
  s.AddLoadLspFile(draw);
  s.Execute();
  // Held: the window still takes a message at once.
  EXPECT_TRUE(SendCopyData(cad.handle, form.window->Handle(), 9999, QString(), 1000).delivered);
  EXPECT_TRUE(form.WaitFor("FILE_CLOSED", 10000));
  ASSERT_TRUE(cad.Stop());
  QFile log(t);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(log.readAll());
  const qsizetype late = lines.indexOf(QStringLiteral("FILE_CLOSED to %1 after 400 ms").arg(form.window->Handle()));
  const qsizetype held = lines.indexOf(QStringLiteral("script 2 held 600 ms"));
  const qsizetype now = lines.indexOf(QStringLiteral("FILE_CLOSED to %1 after 0 ms").arg(form.window->Handle()));
  EXPECT_TRUE(late >= 0 && held > late && now > held) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("OPEN ") + b)) << lines.toStdString();
  Sim back;
  QString why;
  ASSERT_TRUE(back.s.LoadDxf(b, &why)) << why.toStdString();
  const QString dump = back.s.Dump();
  EXPECT_TRUE(dump.contains(QStringLiteral("CIRCLE 8=\"B\""))) << dump.toStdString();
  EXPECT_TRUE(dump.contains(QStringLiteral("LINE 8=\"NOU\""))) << dump.toStdString();
  QFile f(a);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), firstBytes) << "the first drawing is left as it was";
}

// A busy CAD played by events, not by time. "after @3": the first closing's
// answer waits until the third script comes; "hold 2 until CLOSE": the
// second script waits until that answer has been sent. Before the third
// script no answer comes; after it the first closing answers, then the
// second script runs and its closing answers.
TEST(CadsimBus, AnAnswerHeldForALaterScriptAndAScriptHeldForTheAnswer) {
  CadsimProcess cad;
  const QString t = cad.dir.filePath("t.log");
  const QString close = WriteText(cad.dir.filePath("Close.lsp"), "(command \".CLOSE\")\r\n");
  const QString idle = WriteText(cad.dir.filePath("Idle.lsp"), "(princ)\r\n");
  ASSERT_TRUE(cad.Start("reply CLOSE FILE_CLOSED after @3,0\nhold 2 until CLOSE\n", {"--transcript", t}));
  MainForm form;
  CadWndParam = CadMainWnd = cad.handle;
  const QString to = QString::number(form.window->Handle());
  TSendCadCmd s(form.window->Handle());
  const auto lines = [&] {
    QFile f(t);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  s.AddLoadLspFile(close);
  s.Execute();
  s.AddLoadLspFile(close);
  s.Execute();
  const QString held = QStringLiteral("script 2 held until CLOSE has answered");
  QElapsedTimer clock;
  clock.start();
  while (!lines().contains(held) && clock.elapsed() < 10000) PumpCadMessages(20);
  ASSERT_TRUE(lines().contains(held)) << lines().toStdString();
  PumpCadMessages(50);
  EXPECT_TRUE(form.answers.isEmpty()) << "the first closing waits for the third script";
  s.AddLoadLspFile(idle);
  s.Execute();
  clock.restart();
  while (form.answers.count(QStringLiteral("FILE_CLOSED")) < 2 && clock.elapsed() < 10000) PumpCadMessages(20);
  EXPECT_EQ(form.answers, (QStringList{"FILE_CLOSED", "FILE_CLOSED"}));
  ASSERT_TRUE(cad.Stop());
  const QString all = lines();
  const qsizetype waits = all.indexOf(QStringLiteral("FILE_CLOSED to %1 when script 3 comes").arg(to));
  const qsizetype sent = all.indexOf(QStringLiteral("FILE_CLOSED sent to %1 (script 3 came)").arg(to));
  const qsizetype runs = all.indexOf(QStringLiteral("script 2 runs: CLOSE has answered"));
  const qsizetype now = all.indexOf(QStringLiteral("FILE_CLOSED to %1 after 0 ms").arg(to));
  EXPECT_TRUE(waits >= 0 && waits < all.indexOf(held) && all.indexOf(held) < sent && sent < runs && runs < now)
      << all.toStdString();
}

// A pick: the scenario names the entity, cadsim writes its record into the
// exchange file and answers; the program reads the record with FisSel.
TEST(CadsimBus, PickedPolygonIsReadByFisSel) {
  CadsimProcess cad;
  const QString drawing = cad.dir.filePath("start.dxf");
  QString handle;
  {
    Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"PARCELE\")(90 . 3)(70 . 1)(10 585000.5 412000.0)(10 585010.0 412000.0)(10 585010.0 412010.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why));
  }
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED\npick +GetAreaPoly " + handle +
                         "\nreply +GetAreaPoly POLY_AREA after 10\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  MainForm form;
  CadWndParam = cad.handle;
  SaveLineToFile(exchange, QString::number(form.window->Handle()));
  TSendCadCmd s(form.window->Handle());
  s.AddCmd("+SelEntPoly ");
  s.Execute();
  ASSERT_TRUE(form.WaitFor("POLY_SAVED", 3000));
  TPoly2D poly;
  QString id;
  ASSERT_TRUE(LoadEntPolyFromFile(exchange, false, 0, id, poly));
  EXPECT_EQ(id, handle);
  ASSERT_EQ(poly.Count(), 3);
  EXPECT_EQ(poly.GetPoint(0).X, 585000.5);
  EXPECT_EQ(poly.GetPoint(2).Y, 412010.0);

  SaveLineToFile(exchange, QString::number(form.window->Handle()));
  s.AddCmd("+GetAreaPoly ");
  s.Execute();
  ASSERT_TRUE(form.WaitFor("POLY_AREA", 3000));
  double area = 0;
  ASSERT_TRUE(LoadAreaPolyFromFile(exchange, area));
  EXPECT_DOUBLE_EQ(area, 9.5 * 10 / 2);
}

// Typed input: ESC cancels, a blank or a carriage return ends an input, an
// expression answers a prompt, Enter at the prompt repeats the last command.
TEST(CadsimBus, TypedInput) {
  Sim sim;
  sim.s.TypedInput("._LAYER _M NOU \r");
  EXPECT_EQ(sim.Eval("(getvar \"CLAYER\")"), "\"NOU\"");
  sim.s.TypedInput("(entmake '((0 . \"LINE\")(10 0 0)(11 10 10))) ");
  const QString h = cadsimtest::LastHandle(sim);
  sim.s.TypedInput("._ZOOM _OBject (handent \"" + h + "\")\r\r");
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")"), "(5.0 5.0 0.0)");
  EXPECT_EQ(sim.Eval("(getvar \"CMDACTIVE\")"), "0");  // the first blank submitted the expression
  sim.s.TypedInput("\r");
  EXPECT_EQ(sim.Eval("(getvar \"CMDACTIVE\")"), "1");  // Enter at the prompt repeats ZOOM
  sim.s.TypedInput(QString(3, QChar(27)) + "._SELECT (handent \"" + h + "\")\r\r");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_P\"))"), "1");
  sim.s.TypedInput(QString(QChar(27)) + "._MOVE (entlast) \r0,0 1,1\r");
  EXPECT_EQ(sim.Eval("(cdr (assoc 10 (entget (entlast))))"), "(1.0 1.0 0.0)");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  sim.s.TypedInput("NOSUCHCOMMAND ");
  EXPECT_EQ(sim.s.Errors(), 1);
  EXPECT_TRUE(sim.Log().contains("<command line>:1: error: Unknown command \"NOSUCHCOMMAND\".")) << sim.Log().toStdString();
  sim.s.TypedInput("(setq a (list 1 2) ");
  EXPECT_EQ(sim.s.Errors(), 2);
  EXPECT_TRUE(sim.Log().contains("malformed list on input"));
  // A command defined by a loaded script runs when typed.
  sim.Run("(defun C:HELLO () (setq said \"hi\"))");
  sim.s.TypedInput(QString(QChar(27)) + "HELLO ");
  EXPECT_EQ(sim.Eval("said"), "\"hi\"");
}

// The plug-in's text file: UTF-16 with a byte-order mark, as python reads it.
TEST(CadsimBus, PluginTextFileIsUtf16WithBom) {
  QTemporaryDir dir;
  const QString file = dir.filePath("answer.txt");
  Sim sim;
  ASSERT_TRUE(sim.Run(QStringLiteral("(if (qqow \"%1\" \"w\" \"UNICODE\") (progn (qqlw T (list \"DONE\" \"Parcel\\\\U+0103\" \"șir\" 3 \"after\")) (qqcw)))"
                                     "(qqow \"%1\" \"a\" \"UNICODE\") (qqlw T '(\"more\")) (qqcw)"
                                     "(setq none (qqow \"/no/such/dir/x.txt\" \"w\" \"UNICODE\"))")
                          .arg(file)))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("none"), "nil");
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {"-c",
                                    "import sys\n"
                                    "b = open(sys.argv[1], 'rb').read()\n"
                                    "assert b[:2] == b'\\xff\\xfe', b[:4]\n"
                                    "print(repr(b.decode('utf-16').split('\\r\\n')))\n",
                                    file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The text stays as the script wrote it: the script writer's escapes are
  // the CAD's, not the file function's; the list stops at the first non-text.
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), "['DONE', 'Parcel\\\\U+0103', 'șir', 'more', '']");
}

// The closing call of an image command (code 100) runs in cadsim: the image
// of the result record is inserted and saved with the drawing.
TEST(CadsimBus, ClosingImageCallInsertsTheImage) {
  CadsimProcess cad;
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  const QString saved = cad.dir.filePath("plan.dxf");
  const QString rec = QStringLiteral("OBJ_IMAGE\r\n/img/a.png\r\na.png\r\n\r\na\r\n2F\r\n20\r\n10\r\n0.5\r\n0\r\n100 200\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(rec.utf16()), rec.size() * 2);
  WriteText(cad.dir.filePath("TimgIn.coo"), bytes);
  ASSERT_TRUE(cad.Start("", {"--exchange", exchange, "--save", saved}));
  MainForm form;
  EXPECT_TRUE(SendCopyData(cad.handle, form.window->Handle(), 100, QStringLiteral("(SetImgTransform)"), 2000).delivered);
  PumpCadMessages(300);
  ASSERT_TRUE(cad.Stop());
  Sim back;
  QString why;
  ASSERT_TRUE(back.s.LoadDxf(saved, &why)) << why.toStdString();
  EXPECT_TRUE(back.s.Dump().contains("IMAGE")) << back.s.Dump().toStdString();
  EXPECT_TRUE(back.s.Dump().contains("10=(100.0 200.0 0.0)")) << back.s.Dump().toStdString();
}

// A CAD started by a process that dies without stopping it (a test that
// aborts, a killed script) ends with it instead of staying on the bus.
TEST(CadsimBus, TheCadEndsWithTheProcessThatStartedIt) {
  QTemporaryDir dir;
  qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
  QProcess shell;
  shell.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("\"$0\" --log \"$1\" & echo $!; wait"),
               test::BinDir() + QStringLiteral("/cadsim"), dir.filePath(QStringLiteral("cad.log"))});
  qunsetenv("PLOVIT_RUNTIME_DIR");
  ASSERT_TRUE(shell.waitForStarted(10000));
  // Its pid, then its window handle: it runs and is on the bus.
  QByteArray out;
  QElapsedTimer t;
  t.start();
  while (!out.contains("HANDLE ") && t.elapsed() < 20000 && shell.state() == QProcess::Running)
    if (shell.waitForReadyRead(200)) out += shell.readAllStandardOutput();
  const pid_t cad = pid_t(out.left(out.indexOf('\n')).trimmed().toLongLong());
  ASSERT_GT(cad, 0) << out.toStdString();
  ASSERT_TRUE(out.contains("HANDLE ")) << out.toStdString();
  const auto running = [cad] {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(cad));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close > 0 && s.size() > close + 2 && s[close + 2] != 'Z' && s[close + 2] != 'X';
  };
  EXPECT_TRUE(running());
  ::kill(pid_t(shell.processId()), SIGKILL);
  shell.waitForFinished(5000);
  t.restart();
  while (running() && t.elapsed() < 15000) QThread::msleep(20);
  const bool left = running();
  if (left) ::kill(cad, SIGKILL);
  EXPECT_FALSE(left) << "cadsim " << cad << " outlived the shell that started it";
}
