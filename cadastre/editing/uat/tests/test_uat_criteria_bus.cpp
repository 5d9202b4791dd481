// The search by criteria over three sector files while one of them is held by
// a sector editor in a process of its own: the held file is read from that
// editor over the window bus (10107 / 10108) and gives the same lines as the
// file read from the disk when nobody holds it; an editor that stops
// answering costs at most the time-out and its file is named in the unread
// section with the reason, never left out or read behind the editor's back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <csignal>

#include "BusTestPeer.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "SCEditorProcess.h"
#include "SendMsg.h"
#include "UATCriteriaRun.h"
#include "UATHeldWork.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::editing {
namespace {

QString BusPropCsv(double x) {
  TImobil im;
  auto* land = new TParcela();
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
    TParcPoint p;
    p.X = 500000 + x + dx, p.Y = 600000 + dy;
    land->AddPoint(p);
  }
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  im.Parcele.Add(land);
  return im.SaveToCsvString(ChCsvGrid);
}

class UatCriteriaBus : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(Tmp.isValid());
    Prog = Tmp.filePath("prog");
    QString why;
    ASSERT_TRUE(sctest::MakeProgramDir(Prog, &why)) << why.toStdString();
    QDir().mkpath(Tmp.filePath("w"));
    GDirSectorFiles = Tmp.filePath("w") + "/";
    sc::SetMsgListViewSC(&List);
    Write("a.SCxml", {"A1", "A2", "X"}, "1");
    Write("b.SCxml", {"B1", "B2", "X"}, "2");
    Write("c.SCxml", {"C1"}, "3");
    TMemRowStore s(kUATSectorColCount, 4);
    const char* files[] = {"a.SCxml", "b.SCxml", "c.SCxml"};
    for (int r = 1; r <= 3; ++r) {
      s.SetCell(2, r, QString::number(r));
      s.SetCell(kUATColFile, r, files[r - 1]);
    }
    Uat.Sectors().TakeRows(s);
    Filter.LstIdTeren = {"A2", "B1", "B2", "C1"};
    Me = BusWindow::Register(QStringLiteral("TFormRozIRI"), QStringLiteral("uat"));
    ASSERT_TRUE(Me);
    Me->SetHandler([this](const CopyDataMessage& m) {
      if (m.code == kUATCodeWork) return Reply.Take(m.sender, m.text);
      return qint64(m.code);
    });
  }
  void TearDown() override {
    Editor.Stop();
    Me.reset();
    sc::SetMsgListViewSC(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
  }
  void Write(const QString& name, const QStringList& ids, const QString& sect) {
    TFileDocCad w(true);
    w.SetStringsGridRowsSize(int(ids.size()) + 1);
    for (int r = 1; r <= int(ids.size()); ++r) {
      w.Rows().SetCell(wcIdTeren, r, ids[r - 1]);
      w.Rows().SetCell(wcImobil, r, BusPropCsv(20 * r));
    }
    w.Info().SectNr = sect;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("w/" + name), false, false, h));
  }
  // One search as the UAT editor runs it: held files asked of the sector
  // windows on the bus, within timeoutMs each.
  QString Search(TCriteriaResultUAT& res, int timeoutMs = 10000) {
    sc::ClearAllMsgSC();
    TCriteriaRunUAT opt;
    opt.IsHeld = [](const QString& f) { return IsFileHeld(f); };
    opt.ReadHeld = [&](int, const QString& f, TFileDocCad& work, QString& why) {
      TUATHeldWorkHooks h;
      h.sectorWindows = [this] { return FindWindowsOfClass(Me->Handle(), QStringLiteral("TFormRidAV"), 0); };
      h.send = [this](WindowHandle w, quint64 code, const QString& text, int ms) {
        return SendCopyData(w, Me->Handle(), code, text, ms);
      };
      h.processEvents = [] { ProcessBusMessages(0); };
      h.timeoutMs = timeoutMs;
      QString detail;
      const TUATHeldWorkEnd end = UATReadHeldWork(f, work, detail, Reply, h);
      why = end == TUATHeldWorkEnd::NoEditor ? QStringLiteral("no editor") : detail;
      return end == TUATHeldWorkEnd::Read;
    };
    sc::TUATReportRun run([] { return qint64(0); });
    res = RunCriteriaSearchUAT(run, Uat, Filter, opt);
    return sc::DumpReportSC(List);
  }

  test::PrivateRuntime Runtime;
  QTemporaryDir Tmp;
  QString Prog;
  sc::TMsgListSC List;
  TFileUAT Uat;
  TFilterImob Filter;
  std::unique_ptr<BusWindow> Me;
  TUATHeldWorkReply Reply;
  sctest::TSCEditorProcess Editor;
};

TEST_F(UatCriteriaBus, AHeldFileIsReadFromItsEditorProcess) {
  const QString b = Tmp.filePath("w/b.SCxml");
  TCriteriaResultUAT free;
  const QString fromDisk = Search(free);
  ASSERT_EQ(free.Found, 4) << fromDisk.toStdString();
  ASSERT_FALSE(fromDisk.contains(QString::fromUtf8("NECITITE"))) << fromDisk.toStdString();

  QString why;
  ASSERT_NE(Editor.Start(Prog, b, Me->Handle(), &why), 0u) << why.toStdString();
  ASSERT_TRUE(IsFileHeld(b)) << "the editor does not hold its file";
  TCriteriaResultUAT held;
  const QString fromEditor = Search(held);
  EXPECT_EQ(fromEditor, fromDisk);
  EXPECT_EQ(held.Found, free.Found);
  EXPECT_EQ(held.Examined, free.Examined);
  EXPECT_TRUE(IsFileHeld(b)) << "the question took the editor's lock";
  // No file of the question is left in the private folder.
  EXPECT_TRUE(QDir(Runtime.Path() + "/held").entryList(QDir::Files).isEmpty());

  // An editor that no longer answers: its file stays held and is reported
  // after the time-out, the other files still searched.
  ASSERT_EQ(::kill(pid_t(Editor.Pid()), SIGSTOP), 0);
  QElapsedTimer t;
  t.start();
  TCriteriaResultUAT silent;
  const QString d = Search(silent, 1500);
  const qint64 ms = t.elapsed();
  ::kill(pid_t(Editor.Pid()), SIGCONT);
  EXPECT_LT(ms, 20000);
  EXPECT_EQ(silent.Found, 2);
  EXPECT_TRUE(d.contains(QString::fromUtf8("**FIŞIERE DE SECTOR NECITITE: [1]**\n  b.SCxml: no editor @4,2\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("Număr fişiere de sector necitite: 1"))) << d.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing
