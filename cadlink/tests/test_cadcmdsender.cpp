#include "CadCmdSender.h"
#include "CadWindow.h"

#include <PlovitTest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace plovit;

namespace {

const QString Esc(3, QChar(27));
const QChar CR(13);

struct Received {
  quint64 code;
  QString text;
  WindowHandle sender;
  qint64 atMs;
};

// A private bus with the program's main window (which notes the CAD's
// answers) and a CAD window that records what it receives.
class SenderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<BusWindow> main, cad;
  std::vector<Received> got;
  QElapsedTimer clock;
  // The CAD's answer (a code-1 text to the window of the exchange file) to a command line.
  std::map<QString, QString> answers;

  void SetUp() override {
    qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
    qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
    CadWndParam = CadMainWnd = 0;
    CadKind = 0;
    CadVersion = 0;
    CfgSavedReply = CfgLoadedReply = CmdCancelReply = false;
    clock.start();
    main = BusWindow::Register("TestMainForm", "Plovit");
    ASSERT_NE(main, nullptr);
    main->SetHandler([](const CopyDataMessage& m) -> qint64 { return NoteCadReply(m.text) ? 1 : 0; });
    SetCadLinkMainWindow(main->Handle());
    cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
    ASSERT_NE(cad, nullptr);
    cad->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      got.push_back({m.code, m.text, m.sender, clock.elapsed()});
      const auto a = answers.find(m.text);
      if (a != answers.end()) {
        // The CAD side answers later, to the window named in the exchange file.
        const QString answer = a->second;
        const WindowHandle from = cad->Handle();
        const WindowHandle to = HandleFileLine().toULongLong();
        QTimer::singleShot(100, [=] { SendCopyData(to, from, 1, answer, 2000); });
      }
      return 1;
    });
  }
  void TearDown() override {
    SendCadCmd.reset();
    SetCadLinkMainWindow(0);
    qunsetenv("PLOVIT_BUS_DIR");
    qunsetenv("PLOVIT_REGISTRY_FILE");
  }
  QString HandleFile() const { return dir.filePath("Plovit.$$$"); }
  QString HandleFileLine() const {
    QFile f(HandleFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
  }
  QStringList Texts() const {
    QStringList t;
    for (const auto& r : got) t << r.text;
    return t;
  }
};

// The lines the sender queues, in the plain form and in the LISP form (kind
// 1 with a CAD found by title).
TEST_F(SenderTest, QueuedLines) {
  TSendCadCmd s(main->Handle());
  s.AddCmd(QString());
  EXPECT_EQ(s.CmdCount(), 0);
  s.AddClearCmd();
  EXPECT_EQ(s.Commands(), QStringList{Esc});

  struct Case {
    std::function<void(TSendCadCmd&)> add;
    QString line;
  };
  const std::vector<Case> plain = {
      {[](TSendCadCmd& t) { t.AddCmdZoomEnt("2A"); }, "._ZOOM _OBject (handent \"2A\")" + QString(CR) + CR},
      {[](TSendCadCmd& t) { t.AddCmdSelEnt("2A"); }, "._SELECT (handent \"2A\")" + QString(CR) + CR},
      {[](TSendCadCmd& t) { t.AddCmdZoomSelEnt(255u); },
       "._ZOOM _OBject (handent \"000000FF\")" + QString(CR) + CR + "._SELECT (handent \"000000FF\")" + CR + CR},
      {[](TSendCadCmd& t) { t.AddCmdZoomCenter(10.5, -3, "50"); }, "._ZOOM _C 10.5,-3 50" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomMarkPnt(1, 2.25, true, "20"); },
       "._ZOOM _C 1,2.25 20" + QString(CR) + "+MarkPnt 1,2.25,1.0" + CR},
      {[](TSendCadCmd& t) { t.AddCmdZoomMarkPnt(1, 2, false, "20"); },
       "._ZOOM _C 1,2 20" + QString(CR) + "+MarkPnt 1,2,0.0" + CR},
      {[](TSendCadCmd& t) { t.AddCmdZoomWin(0, 0, 100, 50); }, "._ZOOM _W -10,-5 110,55" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomWin(100, 50, 0, 0); }, "._ZOOM _W -10,-5 110,55" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomWin(5, 0, 5, 50); }, "._ZOOM _W 5,-5 5,55" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomMarkLine(0, 0, 100, 50); },
       "._ZOOM _W -10,-5 110,55" + QString(CR) + "+MarkLine 0,0 100,50" + CR},
      {[](TSendCadCmd& t) { t.AddLoadLspFile("C:\\Program\\Plovit.lsp"); }, "(load \"C:\\\\Program\\\\Plovit.lsp\") "},
      // A quote in a name cannot end the LISP string.
      {[](TSendCadCmd& t) { t.AddLoadLspFile("/d/a\") (command \"_QUIT"); },
       "(load \"/d/a\\\") (command \\\"_QUIT\") "},
  };
  for (const Case& c : plain) {
    TSendCadCmd t(main->Handle());
    c.add(t);
    EXPECT_EQ(t.Commands(), (QStringList{Esc, c.line}));
  }

  CadKind = 1;
  CadMainWnd = cad->Handle();
  const std::vector<Case> lisp = {
      {[](TSendCadCmd& t) { t.AddCmdZoomEnt("2A"); },
       "(if (handent \"2A\")(command \"._ZOOM\" \"_OBject\" (handent \"2A\") \"\"))(princ) "},
      {[](TSendCadCmd& t) { t.AddCmdSelEnt("2A"); }, "(if (handent \"2A\")(sssetfirst nil (ssadd (handent \"2A\"))))(princ) "},
      {[](TSendCadCmd& t) { t.AddCmdZoomSelEnt("2A"); },
       "(if (handent \"2A\")(progn (command \"._ZOOM\" \"_OBject\" (handent \"2A\") \"\")"
       "(sssetfirst nil (ssadd (handent \"2A\")))))(princ) "},
      {[](TSendCadCmd& t) { t.AddCmdZoomCenter(10.5, -3, "50"); },
       "(command \"._ZOOM\" \"_C\" (list 10.5 -3) \"50\")" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomMarkPnt(1, 2, true, "20"); },
       "(command \"._ZOOM\" \"_C\" (list 1 2) \"20\") +MarkPnt 1,2,1.0" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomMarkLine(0, 0, 100, 50); },
       "(command \"._ZOOM\" \"_W\" (list -10 -5) (list 110 55)) +MarkLine 0,0 100,50" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddCmdZoomWin(0, 0, 100, 50); },
       "(command \"._ZOOM\" \"_W\" (list -10 -5) (list 110 55))" + QString(CR)},
      {[](TSendCadCmd& t) { t.AddLoadLspFile("/d/Entities.lsp"); }, "(load \"/d/Entities.lsp\") "},
  };
  for (const Case& c : lisp) {
    TSendCadCmd t(main->Handle());
    c.add(t);
    EXPECT_EQ(t.Commands(), (QStringList{Esc, c.line}));
  }
  // The command line's CAD alone gives the plain form again.
  CadMainWnd = 0;
  CadWndParam = cad->Handle();
  TSendCadCmd t(main->Handle());
  t.AddCmdZoomCenter(1, 2, "3");
  EXPECT_EQ(t.Commands().value(1), "._ZOOM _C 1,2 3" + QString(CR));
}

// Three commands make six code-1 messages, ESC line before each command, at
// least the pacing apart; the queue ends empty.
TEST_F(SenderTest, ExecuteSendsThePacedQueue) {
  CadWndParam = cad->Handle();
  TSendCadCmd s;  // the main window sends
  s.Execute();    // an empty queue: nothing
  EXPECT_TRUE(got.empty());
  s.AddCmd("+SelPoint ");
  s.AddCmd("+SelPlns ");
  s.AddCmd("+DrawEnts ");
  s.Execute();
  EXPECT_EQ(s.CmdCount(), 0);
  EXPECT_FALSE(s.IsExecute());
  EXPECT_EQ(Texts(), (QStringList{Esc, "+SelPoint ", Esc, "+SelPlns ", Esc, "+DrawEnts "}));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].code, 1u);
    EXPECT_EQ(got[i].sender, main->Handle());
    if (i > 0) {
      EXPECT_GE(got[i].atMs - got[i - 1].atMs, 300) << i;  // paced (350 ms, a little slack for the clock)
    }
  }

  // No CAD on the command line and none with a CAD title: the lines are dropped.
  got.clear();
  cad->SetTitle("Desen");
  CadWndParam = 0;
  s.AddCmd("+SelPoint ");
  s.Execute();
  EXPECT_EQ(s.CmdCount(), 0);
  EXPECT_TRUE(got.empty());
  SendCodeToCad("RedrawWin", 111);
  EXPECT_TRUE(got.empty());
}

TEST_F(SenderTest, RunScriptByTheWayTheCadWasFound) {
  SendCadCmd = std::make_unique<TSendCadCmd>(main->Handle());
  CadWndParam = cad->Handle();
  RunLspFileInCad(dir.filePath("Entities.lsp"), false);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(Texts(), (QStringList{Esc, "+DrawEnts ", "RedrawWin"}));
  EXPECT_EQ(got[2].code, 111u);

  got.clear();
  CadWndParam = 0;
  CadMainWnd = cad->Handle();
  RunLspFileInCad("/d/Entities.lsp", false);
  EXPECT_EQ(Texts(), (QStringList{Esc, "(load \"/d/Entities.lsp\") "}));
}

// The exchanges wait for the CAD side's answer to the window written in the
// exchange file.
TEST_F(SenderTest, ConfigurationExchanges) {
  CadWndParam = cad->Handle();
  TSendCadCmd s(main->Handle());
  answers["+SaveCfg "] = "CFG_SAVED";
  answers["+LoadCfg "] = "CMD_CANCEL";  // does not end the load wait
  answers["PlovCfg "] = "CMD_CANCEL";

  EXPECT_TRUE(s.SendCmdSaveCfg("/d/Plovit.lsp", HandleFile()));
  EXPECT_EQ(HandleFileLine(), QString::number(main->Handle()));
  EXPECT_EQ(Texts(), (QStringList{Esc, "(load \"/d/Plovit.lsp\") ", Esc, "+SaveCfg "}));

  got.clear();
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(s.SendCmdSetCfg("PlovCfg", HandleFile(), false));
  EXPECT_LT(t.elapsed(), 5000);  // the cancel ends the wait, long before its 10 s
  EXPECT_TRUE(CmdCancelReply);

  answers["PlovCfg "] = "CFG_SAVED";
  EXPECT_TRUE(s.SendCmdSetCfg("PlovCfg", HandleFile(), false));

  CfgLoadedReply = true;  // an old answer is cleared when the exchange starts
  got.clear();
  EXPECT_FALSE(s.SendCmdLoadCfg(QString(), HandleFile()));
  EXPECT_EQ(Texts(), (QStringList{Esc, "+LoadCfg "}));
  EXPECT_TRUE(CmdCancelReply);

  EXPECT_FALSE(NoteCadReply("CFG_SAVED "));
  EXPECT_FALSE(NoteCadReply("DONE"));
}

// A sender freed by a handler in the middle of its run sends the rest of the
// queue first; the run it was in then ends without touching it.
TEST_F(SenderTest, FreedDuringItsRun) {
  CadWndParam = cad->Handle();
  SendCadCmd = std::make_unique<TSendCadCmd>(main->Handle());
  bool posted = false;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got.push_back({m.code, m.text, m.sender, clock.elapsed()});
    if (!posted) QTimer::singleShot(0, [] { SendCadCmd.reset(); });
    posted = true;
    return 1;
  });
  SendCadCmd->AddCmd("+SelPoint ");
  SendCadCmd->AddCmd("+SelPlns ");
  SendCadCmd->Execute();
  EXPECT_EQ(SendCadCmd, nullptr);
  EXPECT_EQ(Texts(), (QStringList{Esc, "+SelPoint ", Esc, "+SelPlns "}));
}

// A CAD that no longer answers costs one send time-out per run: the lines
// after the first unanswered one are dropped.
TEST_F(SenderTest, HungCadDoesNotHangTheProgram) {
  QProcess host;
  // A process group of its own: stopped, it would be sent SIGHUP (on which
  // it ends) if the test run's group lost its last tie to the session.
  host.setChildProcessModifier([] { ::setpgid(0, 0); });
  host.start(test::BinDir() + "/cadsim", {"--log", dir.filePath("cad.log"), "--title", "BricsCAD V24 - [x.dwg]",
                                          "--timeout", "60"});
  ASSERT_TRUE(host.waitForStarted(10000));
  while (!host.canReadLine()) ASSERT_TRUE(host.waitForReadyRead(10000));
  const QByteArray line = host.readLine().trimmed();
  ASSERT_TRUE(line.startsWith("HANDLE "));
  CadWndParam = line.mid(7).toULongLong();
  ASSERT_TRUE(IsWindow(CadWndParam));
  ::kill(static_cast<pid_t>(host.processId()), SIGSTOP);

  TSendCadCmd s(main->Handle());
  for (int i = 0; i < 4; ++i) s.AddCmd("+SelPoint ");
  QElapsedTimer t;
  t.start();
  s.Execute();
  const qint64 spent = t.elapsed();
  EXPECT_EQ(s.CmdCount(), 0);
  EXPECT_LT(spent, 2 * kCadSendTimeoutMs);  // eight lines would take eight time-outs

  ::kill(static_cast<pid_t>(host.processId()), SIGCONT);
  host.terminate();
  host.waitForFinished(5000);
}

// A batch request's number rides on its answer and is read back; a text
// whose tail is not a number is taken whole.
TEST(CadAnswerNumber, WrittenAndReadBack) {
  EXPECT_EQ(plovit::CadAnswerText(QStringLiteral("FILE_SAVED"), 0), QStringLiteral("FILE_SAVED"));
  EXPECT_EQ(plovit::CadAnswerText(QStringLiteral("FILE_SAVED"), 17), QStringLiteral("FILE_SAVED 17"));
  struct {
    const char* text;
    const char* answer;
    quint64 request;
  } cases[] = {{"FILE_SAVED 17", "FILE_SAVED", 17}, {"FILE_SAVED", "FILE_SAVED", 0},
               {"FILE_SAVED ", "FILE_SAVED ", 0},    {"FILE_SAVED 1x", "FILE_SAVED 1x", 0},
               {"FILE_SAVED 0", "FILE_SAVED 0", 0},  {"FILE_SAVED -3", "FILE_SAVED -3", 0},
               {" 5", " 5", 0},                      {"FILE_SAVED 99999999999999999999", "FILE_SAVED 99999999999999999999", 0}};
  for (const auto& c : cases) {
    quint64 n = 99;
    EXPECT_EQ(plovit::CadAnswerOf(QString::fromLatin1(c.text), &n), QString::fromLatin1(c.answer)) << c.text;
    EXPECT_EQ(n, c.request) << c.text;
  }
  const quint64 a = plovit::NextCadRequestNumber(), b = plovit::NextCadRequestNumber();
  EXPECT_GT(a, 0u);
  EXPECT_GT(b, a);
}

}  // namespace
