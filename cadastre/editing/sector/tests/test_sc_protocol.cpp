// The messages between the editor windows: the payloads as every kind writes
// and reads them, the sector editor's answers, its replies over the real bus,
// and a UAT window that hangs.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

#include "BusTestPeer.h"
#include "FisUtil.h"
#include "PlovitTest.h"
#include "SCProtocol.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCProtocolPayload, CellListAndSearchDataReadAsWritten) {
  struct {
    const char* text;
    int col, row;
    const char* file;
  } cells[] = {
      {"3;5;/w/a.SCxml", 3, 5, "/w/a.SCxml"},
      {" 2 ; 7 ; /w/a.SCxml ;rest", 2, 7, "/w/a.SCxml"},
      {"x;-1;/w/b", 0, -1, "/w/b"},
      {"0;0;", 0, 0, ""},
      {"", 0, 0, ""},
      {"4", 4, 0, ""},
  };
  for (const auto& c : cells) {
    const TEdCell r = ReadEdCellPayload(QString::fromUtf8(c.text));
    EXPECT_EQ(r.Col, c.col) << c.text;
    EXPECT_EQ(r.Row, c.row) << c.text;
    EXPECT_EQ(r.File, QString::fromUtf8(c.file)) << c.text;
  }
  EXPECT_EQ(ReadEdCellPayload(EdCellPayload(12, 3, "/d/ş.SCxml")).File, QString::fromUtf8("/d/ş.SCxml"));

  // A line break inside an entry would shift every later entry.
  const QStringList lines{"Floreşti,Str. A", "two\r\nlines", "", "last"};
  const QString list = EdListPayload(lines);
  EXPECT_TRUE(list.endsWith("\r\n"));
  EXPECT_EQ(ReadEdListPayload(list), (QStringList{"Floreşti,Str. A", "two  lines", "", "last"}));
  EXPECT_TRUE(ReadEdListPayload(EdListPayload({})).isEmpty());

  const QString bullet(QChar(0x2022));
  const QStringList find{"1001", "250.5", "T1", "12", "3", "Pop Ion",
                         QStringList{"1", "2", "3", "4", "5", "6", "7"}.join(bullet),
                         "1002", "x", "", "", "", "", "1" + bullet + "2",
                         "1003", "1"};  // a short tail is no record
  const std::vector<TEdFindRecord> recs = ReadEdFindPayload(EdListPayload(find));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].IdTeren, "1001");
  EXPECT_DOUBLE_EQ(recs[0].SupMas, 250.5);
  EXPECT_EQ(recs[0].Persoane, "Pop Ion");
  ASSERT_TRUE(recs[0].Limits.has_value());
  EXPECT_DOUBLE_EQ(recs[0].Limits->Ymax, 4);
  EXPECT_DOUBLE_EQ(recs[0].Limits->Ocen, 7);
  EXPECT_DOUBLE_EQ(recs[1].SupMas, 0);
  EXPECT_FALSE(recs[1].Limits.has_value());
}

TEST(SCProtocolPayload, CellSelectionFollowsTheColumn) {
  // 18 columns, data rows 1..4.
  struct {
    int col, row;
    TEdCellSel::TKind kind;
  } cases[] = {
      {1, 2, TEdCellSel::CellAndRow}, {5, 4, TEdCellSel::Cell},   {17, 1, TEdCellSel::Cell},
      {-1, 3, TEdCellSel::WholeRow},  {0, 2, TEdCellSel::None},   {18, 2, TEdCellSel::None},
      {3, 0, TEdCellSel::None},       {3, 5, TEdCellSel::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EdCellSelection(c.col, c.row, 18, 1, 4).Kind, c.kind) << c.col << "," << c.row;
}

class SCProtocolTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    file = Path("s.SCxml");
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ASSERT_TRUE(Editor().OpenFileSC(file));
    proto = std::make_unique<TSCProtocol>(Editor());
    proto->Send = [this](WindowHandle w, quint64 code, const QString& text, int timeoutMs) {
      sent.push_back({w, code, text, timeoutMs});
      return SendResult{true, qint64(code)};
    };
    proto->SelectCell = [this](int c, int r) { selected.push_back({c, r}); };
  }
  void TearDown() override {
    proto.reset();
    SCFixture::TearDown();
  }
  qint64 Msg(quint64 code, const QString& text, WindowHandle sender = 42) {
    return proto->Handle({sender, 1, code, 0, text});
  }
  struct Sent {
    WindowHandle w;
    quint64 code;
    QString text;
    int timeoutMs;
  };
  QString file;
  std::unique_ptr<TSCProtocol> proto;
  std::vector<Sent> sent;
  std::vector<std::pair<int, int>> selected;
};

// The CAD's answer texts go to the editor whatever code they came with, even
// a code of the windows' protocol; other texts keep their code's meaning.
TEST_F(SCProtocolTest, CadAnswerTextsComeBeforeTheCodes) {
  std::vector<TSCAnswer> got;
  proto->CadAnswer = [&](TSCAnswer a) { got.push_back(a); };
  EXPECT_EQ(Msg(1, "DONE"), 1);
  EXPECT_EQ(Msg(kEdCodeAskFile, "POLY_SAVED"), qint64(kEdCodeAskFile));
  EXPECT_EQ(Msg(kEdCodeAskFile, file), kEdCodeHoldFile);
  EXPECT_EQ(Msg(kEdCodeSelectCell, "DELETED"), qint64(kEdCodeSelectCell));
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(got, (std::vector<TSCAnswer>{TSCAnswer::Done, TSCAnswer::PolySaved, TSCAnswer::Deleted}));
}

// A window on the bus before its start file is open: an ask for that file
// waits for the opening and hears "held" (never "not open" for its own
// file); an opening that does not end in time, or fails, answers "not open"
// after the wait; an ask for another file does not wait.
TEST_F(SCProtocolTest, AnAskForTheFileBeingOpenedWaitsForTheOpening) {
  Editor().CloseFileSC();
  ASSERT_EQ(Msg(kEdCodeAskFile, file), qint64(kEdCodeAskFile));
  proto->OpeningFile = file;
  std::vector<int> waits;
  proto->AwaitOpening = [&](int ms) {
    waits.push_back(ms);
    EXPECT_TRUE(Editor().OpenFileSC(file));
    proto->OpeningFile.clear();
  };
  EXPECT_EQ(Msg(kEdCodeAskFile, file), kEdCodeHoldFile);
  EXPECT_EQ(waits, std::vector<int>{kEdOpeningWaitMs});
  EXPECT_LT(kEdOpeningWaitMs, kEdShortTimeoutMs);
  // Open now: no wait.
  EXPECT_EQ(Msg(kEdCodeAskFile, file), kEdCodeHoldFile);
  EXPECT_EQ(waits.size(), 1u);
  // An opening that fails: "not open" once the wait is over.
  Editor().CloseFileSC();
  proto->OpeningFile = file;
  proto->AwaitOpening = [&](int ms) {
    waits.push_back(ms);
    proto->OpeningFile.clear();
  };
  EXPECT_EQ(Msg(kEdCodeAskFile, file), qint64(kEdCodeAskFile));
  EXPECT_EQ(waits.size(), 2u);
  proto->OpeningFile = file;
  EXPECT_EQ(Msg(kEdCodeAskFile, Path("other.SCxml")), qint64(kEdCodeAskFile));
  EXPECT_EQ(waits.size(), 2u);
}

TEST_F(SCProtocolTest, AnswersAndFlagsOfTheCodes) {
  QString other = file;
  other.replace("s.SCxml", "S.SCxml");
  const QString viaDots = tmp.path() + "/./x/../s.SCxml";
  // "Do you hold it?": canonical names compared exactly.
  EXPECT_EQ(Msg(kEdCodeAskFile, file), kEdCodeHoldFile);
  EXPECT_EQ(Msg(kEdCodeAskFile, viaDots), kEdCodeHoldFile);
  EXPECT_EQ(Msg(kEdCodeAskFile, other), kEdCodeAskFile);
  EXPECT_EQ(Msg(kEdCodeAskFile, QString()), kEdCodeAskFile);
  // A cell of the own file is selected and the asking window remembered.
  EXPECT_EQ(Msg(kEdCodeSelectCell, EdCellPayload(5, 2, file), 77), kEdCodeHoldFile);
  EXPECT_EQ(proto->FHandleFormUAT, 77u);
  EXPECT_EQ(Msg(kEdCodeSelectCell, EdCellPayload(5, 3, other), 78), kEdCodeSelectCell);
  EXPECT_EQ(Msg(kEdCodeSelectCell, "x;3;" + file), kEdCodeHoldFile);
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0], std::make_pair(5, 2));
  EXPECT_EQ(EdCellSelection(selected[1].first, selected[1].second, 18, 1, 4).Kind, TEdCellSel::None);
  // The flags of the waits for a new process.
  EXPECT_FALSE(proto->NewFileIsLoaded || proto->NewMainFormIsActive);
  EXPECT_EQ(Msg(kEdCodeFileLoaded, {}), kEdCodeFileLoaded);
  EXPECT_EQ(Msg(kEdCodeFormActive, {}), kEdCodeFormActive);
  EXPECT_TRUE(proto->NewFileIsLoaded && proto->NewMainFormIsActive);
  EXPECT_EQ(Msg(123456, "x"), 123456);
  // Unsaved edits are named to the asking window only when there are any.
  EXPECT_EQ(Msg(kEdCodeAskUnsaved, {}), kEdCodeAskUnsaved);
  EXPECT_TRUE(sent.empty());
  rows.SetCellRecorded(wcTarla, 1, "9");
  EXPECT_EQ(Msg(kEdCodeAskUnsaved, {}, 55), kEdCodeAskUnsaved);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].w, 55u);
  EXPECT_EQ(sent[0].code, kEdCodeUnsavedFile);
  EXPECT_EQ(sent[0].text, file);
  EXPECT_GT(sent[0].timeoutMs, 0);
}

TEST_F(SCProtocolTest, AReloadAsksTheSavePromptFirstWhenModified) {
  const QByteArray state = wftest::RowsState(rows);
  // Not modified: question 402 naming the file; No keeps everything.
  sink.answers = {mrNo};
  EXPECT_EQ(Msg(kEdCodeReload, file), kEdCodeReload);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(file)) << sink.questions[0].toStdString();
  EXPECT_TRUE(sink.questions[0].contains(QString::fromUtf8("Reîncărcăm")));
  // Another letter case is another file: nothing asked.
  QString other = file;
  other.replace("s.SCxml", "S.SCxml");
  EXPECT_EQ(Msg(kEdCodeReload, other), kEdCodeReload);
  EXPECT_EQ(sink.questions.size(), 1);
  // Modified: the save prompt comes first, and Cancel keeps the edits.
  rows.SetCellRecorded(wcTarla, 1, "edited");
  sink.questions.clear();
  sink.answers = {mrCancel};
  Msg(kEdCodeReload, file);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(rows.Cell(wcTarla, 1), "edited");
  // No to the save, Yes to the reload: the file's rows come back.
  sink.questions.clear();
  sink.answers = {mrNo, mrYes};
  Msg(kEdCodeReload, file);
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(wftest::RowsState(rows), state);
  EXPECT_FALSE(Editor().Modified());
  EXPECT_EQ(Editor().CurFileSC(), file);
  EXPECT_TRUE(IsFileInUse(file, faReadWriteExcl, false)) << "the reloaded file lost its lock";
}

TEST_F(SCProtocolTest, ListQuestionsAreAnsweredOverTheBus) {
  PLOVIT_REQUIRE_TOOL("python3");
  test::PrivateRuntime runtime;
  auto sc = BusWindow::Register(QString::fromLatin1(kEdClassSC), "sector");
  auto uat = BusWindow::Register(QString::fromLatin1(kEdClassUAT), "uat");
  ASSERT_TRUE(sc && uat);
  TSCProtocol real(Editor());
  real.Self = sc->Handle();
  sc->SetHandler([&](const CopyDataMessage& m) { return real.Handle(m); });
  std::map<quint64, QString> replies;
  uat->SetHandler([&](const CopyDataMessage& m) {
    replies[m.code] = m.text;
    return qint64(m.code);
  });
  for (auto [ask, reply] : {std::pair{kEdCodeAskLocStr, kEdCodeLocStr}, {kEdCodeAskTarla, kEdCodeTarla},
                            {kEdCodeAskFind, kEdCodeFind}}) {
    EXPECT_EQ(SendCopyData(sc->Handle(), uat->Handle(), ask, file, kEdListTimeoutMs).answer, qint64(reply));
    EXPECT_EQ(SendCopyData(sc->Handle(), uat->Handle(), ask, file + "x", kEdListTimeoutMs).answer, qint64(ask));
  }
  ASSERT_EQ(replies.size(), 3u);
  Editor().Document().WorkFile().LoadLocStrTarlaFromGrid(rows.RowCount());
  EXPECT_EQ(ReadEdListPayload(replies[kEdCodeLocStr]), Editor().Document().WorkFile().LstLocStr());
  EXPECT_EQ(ReadEdListPayload(replies[kEdCodeTarla]), Editor().Document().WorkFile().LstTarlale());
  // The search data as another program reads them: seven lines per row.
  QFile out(Path("find.txt"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(replies[kEdCodeFind].toUtf8());
  out.close();
  const test::ProcResult py = test::Run(
      "python3", {"-c",
                  "import sys\nt=open(sys.argv[1],encoding='utf-8',newline='').read()\n"
                  "assert t.endswith('\\r\\n')\nl=t[:-2].split('\\r\\n')\nassert len(l)%7==0,len(l)\n"
                  "print(' '.join(l[i] for i in range(0,len(l),7)))",
                  Path("find.txt")});
  EXPECT_EQ(py.exitCode, 0) << py.err.constData();
  EXPECT_EQ(py.out.trimmed(), QByteArray("1001 1002  1004")) << py.err.constData();
}

// The whole work of the held file, asked by the search over a UAT: the
// document a save would write, with the edits not saved yet, sent back to the
// asking window during its question; the file on disk and its lock are left
// alone; another file, another letter case or a window without the file gets
// nothing.
TEST_F(SCProtocolTest, TheWholeWorkOfTheHeldFileWithItsUnsavedEdits) {
  test::PrivateRuntime runtime;
  auto sc = BusWindow::Register(QString::fromLatin1(kEdClassSC), "sector");
  auto uat = BusWindow::Register(QString::fromLatin1(kEdClassUAT), "uat");
  ASSERT_TRUE(sc && uat);
  TSCProtocol real(Editor());
  real.Self = sc->Handle();
  sc->SetHandler([&](const CopyDataMessage& m) { return real.Handle(m); });
  std::vector<std::pair<WindowHandle, QString>> replies;
  uat->SetHandler([&](const CopyDataMessage& m) {
    if (m.code == kEdCodeWork) replies.push_back({m.sender, m.text});
    return qint64(m.code);
  });
  const QByteArray disk = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  rows.SetCellRecorded(wcTarla, 2, QString::fromUtf8("T-ş <&> nesalvat"));
  ASSERT_TRUE(Editor().Modified());
  QString other = file;
  other.replace("s.SCxml", "S.SCxml");
  for (const QString& t : {other, file + "x", QString()})
    EXPECT_EQ(SendCopyData(sc->Handle(), uat->Handle(), kEdCodeAskWork, t, kEdListTimeoutMs).answer,
              qint64(kEdCodeAskWork));
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(SendCopyData(sc->Handle(), uat->Handle(), kEdCodeAskWork, file, kEdListTimeoutMs).answer,
            qint64(kEdCodeWork));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].first, sc->Handle());
  // The text reads as a sector file of the same rows, the edit included.
  const QString copy = Path("copy.SCxml");
  {
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(replies[0].second.toUtf8());
  }
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(bool(back.LoadFromSCxmlFileToStrArray(copy, false, ver)));
  EXPECT_EQ(back.Rows().RowCount(), rows.RowCount());
  EXPECT_EQ(back.Rows().Cell(wcTarla, 2), QString::fromUtf8("T-ş <&> nesalvat"));
  EXPECT_EQ(back.Rows().Cell(wcIdTeren, 4), rows.Cell(wcIdTeren, 4));
  EXPECT_EQ(back.Info().SectNr, Editor().Document().WorkFile().Info().SectNr);
  // The user's file and its lock as they were; the edits still to be saved.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), disk);
  EXPECT_TRUE(IsFileInUse(file, faReadWriteExcl, false));
  EXPECT_TRUE(Editor().Modified());
}

TEST_F(SCProtocolTest, AHungUATWindowCostsItsLimitAndTheFileStaysLocked) {
  test::PrivateRuntime runtime;
  auto sc = BusWindow::Register(QString::fromLatin1(kEdClassSC), "sector");
  ASSERT_TRUE(sc);
  test::Peer hung, live;
  const QString h1 = hung.Start({"window", QString::fromLatin1(kEdClassUAT), "10013=10013"});
  const QString h2 = live.Start({"window", QString::fromLatin1(kEdClassUAT), "10013=10013"});
  ASSERT_TRUE(h1.startsWith("HANDLE ") && h2.startsWith("HANDLE "));
  ASSERT_EQ(::kill(static_cast<pid_t>(hung.Pid()), SIGSTOP), 0);
  TSCProtocol real(Editor());
  real.Self = sc->Handle();
  QStringList hints;
  real.ShowHint = [&](const QString& h) { hints << h; };
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(real.TellUATWindowsSaved(file), 1);
  EXPECT_LT(t.elapsed(), 4000);
  EXPECT_GE(t.elapsed(), kEdShortTimeoutMs - 50);
  ::kill(static_cast<pid_t>(hung.Pid()), SIGCONT);
  EXPECT_EQ(live.ReadLine(), QString("MSG 10013 %1 %2").arg((file.size() + 1) * 2).arg(file));
  ASSERT_EQ(hints.size(), 1);
  EXPECT_TRUE(hints[0].contains("RozIRI"));
  EXPECT_TRUE(IsFileInUse(file, faReadWriteExcl, false)) << "telling the UAT windows released the lock";
}

}  // namespace
}  // namespace plovit::cadastre::editing
