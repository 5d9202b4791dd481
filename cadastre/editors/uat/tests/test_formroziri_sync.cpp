// The UAT editor beside other editor processes on the window bus, offscreen:
// a real sector editor ("Plovit /SC") holding its file answers the gathering
// with its data inside the UAT editor's wait and is the only one told to
// reload after a rewrite; a python3 window that never answers costs at most
// its time-out; a saved sector file (10013) has its rows read again as one
// step and each answered 10019 while the sector editor keeps its lock;
// 10008 gets 10009 from a modified editor only.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FiltersKit.h"
#include "FormFilterImob.h"
#include "GenUATSync.h"
#include "FisUtil.h"
#include "FormCheckTabSC.h"
#include "FrmRozIRI.h"
#include "RozIRILimits.h"
#include "RozIRIReports.h"
#include "RozIRISync.h"
#include "MsgSink.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "RegistersFixture.h"
#include "RuntimeDir.h"
#include "SendMsg.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TQuietSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Shown << text;
    return mrNo;
  }
};

// A window of class TFormRidAV on the bus whose owner never answers.
constexpr char kPySilent[] = R"(import json,os,socket,sys,time
d=sys.argv[1];h=0x5a5a5a
s=socket.socket(socket.AF_UNIX,socket.SOCK_STREAM);s.bind('%s/%08x.sock'%(d,h));s.listen(8)
i={'handle':str(h),'class':'TFormRidAV','title':'silent','pid':str(os.getpid()),'start':'0','seq':str(2**62),
   'visible':True,'state':0,'left':0,'top':0,'width':50,'height':50,'userData':'0','z':'1','zstamp':'1'}
open('%s/%08x.info'%(d,h),'w').write(json.dumps(i));print('UP',flush=True)
s.settimeout(float(sys.argv[2]))
try:
  c,_=s.accept();print('ASKED',flush=True);time.sleep(float(sys.argv[2]))
except OSError: pass
)";

bool PumpUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    ProcessBusMessages(20);
  }
  return true;
}

class FormRozIRISync : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    // Both sides on one bus of this test's own.
    qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Tmp.path()));
    Bus = BusDir();
    ASSERT_FALSE(Bus.isEmpty());
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    Files.exchFile = Tmp.filePath("Plovit.$$$");
  }
  void TearDown() override {
    for (QProcess* p : Procs) {
      p->kill();
      p->waitForFinished(5000);
      delete p;
    }
    SetMsgSink(nullptr);
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  QString Sector(const QString& name, const QString& nr, int props) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, props + 1);
    for (int i = 1; i <= props; ++i) {
      r.SetCell(wcIdTeren, i, QString::number(10 + i));
      r.SetOutline(i, wftest::Square(500000 + 10 * i, 600000, 10, "P" + QString::number(i)));
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
    return Tmp.filePath(name);
  }
  std::unique_ptr<TFormRozIRI> Form(const QStringList& files) {
    TUATStart s;
    s.code = "/UA";
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    f->Grid()->SetRowCount(int(files.size()) + 1);
    for (int i = 0; i < files.size(); ++i) f->Grid()->SetCells(kUATColFile, i + 1, files[i]);
    return f;
  }
  // A program folder of the test's own: the built program, its settings
  // naming the language, every register beside it (so that the start shows
  // no message).
  void MakeProgFolder() {
    Prog = Tmp.filePath("prog");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(Prog, &failed)) << failed.toStdString();
    QFile ini(QDir(Prog).filePath("Plovit.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
    ini.close();
    const QString regs = test::RegistersFixtureDir() + "/utf16/";
    // The fixture's registers stand in for the shipped ones.
    for (const char16_t* name : {kSirutaFileName, kCodPostFileName, kOcpiInfoFileName}) {
      const QString to = QDir(Prog).filePath(QString::fromUtf16(name));
      QFile::remove(to);
      ASSERT_TRUE(QFile::copy(regs + QString::fromUtf16(name), to));
    }
  }
  // A sector editor process on the bus holding file.
  WindowHandle StartSectorEditor(const QString& file) {
    if (Prog.isEmpty()) MakeProgFolder();
    auto* p = new QProcess;
    Procs.push_back(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PLOVIT_RUNTIME_DIR", Tmp.path());
    env.insert("PLOVIT_LANGUAGE_CHOICE", "");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QDir(Prog).filePath("Plovit"), {"/SC", file});
    if (!p->waitForStarted(10000)) return 0;
    WindowHandle w = 0;
    PumpUntil([&] {
      for (const WindowInfo& i : EnumBusWindows())
        if (i.className == "TFormRidAV" && i.pid == p->processId() && IsFileHeld(file)) w = i.handle;
      return w != 0;
    }, 30000);
    if (!w) {
      QStringList seen;
      for (const WindowInfo& i : EnumBusWindows()) seen << i.className + "/" + QString::number(i.pid);
      ADD_FAILURE() << "bus: " << seen.join(' ').toStdString() << " held: " << IsFileHeld(file)
                    << " state: " << int(p->state()) << " output: " << p->readAll().toStdString();
    }
    return w;
  }
  QTemporaryDir Tmp;
  QString Bus, Prog;
  TQuietSink Sink;
  TUATEditorFiles Files;
  std::vector<QProcess*> Procs;
};

TEST_F(FormRozIRISync, HeldFileGatheredFromItsEditorASilentWindowCostsItsTimeOut) {
  const QString a = Sector("A.SCxml", "1", 3), b = Sector("B.SCxml", "2", 2);
  const WindowHandle sc = StartSectorEditor(a);
  ASSERT_NE(sc, 0u) << "the sector editor did not come up holding its file";
  QProcess silent;
  silent.start("python3", {"-c", kPySilent, Bus, "60"});
  ASSERT_TRUE(silent.waitForReadyRead(10000));
  auto f = Form({a, b});
  ASSERT_EQ(f->Sync().SectorWindows().size(), 2u);

  QElapsedTimer t;
  t.start();
  const TUATGatherResult r = f->Sync().GatherSectorData(TUATGatherKind::Imob);
  const qint64 spent = t.elapsed();
  QByteArray silentSaid = silent.readAllStandardOutput();
  for (int i = 0; i < 50 && !silentSaid.contains("ASKED"); ++i)
    if (silent.waitForReadyRead(100)) silentSaid += silent.readAllStandardOutput();
  silent.kill();
  silent.waitForFinished(3000);
  // Newest on the bus, the silent window is asked first and waited for.
  EXPECT_TRUE(silentSaid.contains("ASKED")) << silentSaid.toStdString();
  EXPECT_TRUE(r.Silent.isEmpty()) << r.Silent.join('|').toStdString();
  EXPECT_EQ(r.Asked, 1) << "only the held file is asked";
  const TUATSectorData& d = f->Editor().SectorData();
  ASSERT_EQ(d.Imob.size(), 3u);
  EXPECT_EQ(d.Imob[1].ImobCount, 3) << "the held file's data came from its editor";
  EXPECT_EQ(d.Imob[1].LstIdTer, QStringList({"11", "12", "13"}));
  EXPECT_EQ(d.Imob[1].FileName, a);
  EXPECT_EQ(d.Imob[2].LstIdTer, QStringList({"11", "12"})) << "the free file was read from disk";
  // The silent window may come first: it costs one time-out, no more.
  EXPECT_LT(spent, kUATListTimeoutMs + 8000);

  // The reload notice: the holder answers 10014 and is told 10017; the
  // silent window (gone now) and a file nobody holds get nobody.
  EXPECT_EQ(f->Sync().NotifySectWinReload(a, f->Sync().SectorWindows()), sc);
  EXPECT_EQ(f->Sync().NotifySectWinReload(b, f->Sync().SectorWindows()), 0u);
  EXPECT_TRUE(IsFileHeld(a)) << "the sector editor lost its lock";
}

TEST_F(FormRozIRISync, SavedFileReReadAndAnsweredWhileItsEditorHoldsIt) {
  const QString a = Sector("A.SCxml", "1", 2), b = Sector("B.SCxml", "2", 2);
  const WindowHandle sc = StartSectorEditor(a);
  ASSERT_NE(sc, 0u);
  auto f = Form({a, b, QString(a).replace("A.SCxml", "a.scxml")});
  f->Grid()->SetCells(8, 1, "7");
  f->Grid()->SetCells(8, 2, "7");
  f->Grid()->SetCells(8, 3, "7");
  std::vector<std::pair<quint64, QString>> got;
  auto peer = BusWindow::Register("TFormRidAV", "peer");
  ASSERT_TRUE(peer);
  peer->SetHandler([&](const CopyDataMessage& m) {
    got.push_back({m.code, m.text});
    return qint64(m.code);
  });
  // The path as the sector editor sends it; two rows name it (one in other
  // letter case, which names no file here), both answered; the one that
  // does not read keeps its cells.
  ASSERT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeFileSaved, a, 10000).delivered);
  PumpUntil([&] { return got.size() >= 2; }, 5000);
  ASSERT_EQ(got.size(), 2u);
  for (const auto& g : got) {
    EXPECT_EQ(g.first, kUATCodeFileRead);
    EXPECT_EQ(g.second, a);
  }
  EXPECT_EQ(f->Grid()->Cells(8, 1), "2");
  EXPECT_EQ(f->Grid()->Cells(8, 3), "7") << "a row whose file did not read lost its data";
  EXPECT_EQ(f->Grid()->Cells(8, 2), "7") << "another file's row was read";
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_TRUE(IsFileHeld(a));

  // 10008: nothing while the work has no file; 10009 with the file once it
  // is saved and modified again.
  got.clear();
  ASSERT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeAskUnsaved, {}, 5000).delivered);
  PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(got.empty());
  const QString uat = Tmp.filePath("Comuna.UATxml");
  ASSERT_TRUE(f->Editor().SaveToFileUAT(uat));
  f->Editor().MarkModified();
  ASSERT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeAskUnsaved, {}, 5000).delivered);
  PumpUntil([&] { return !got.empty(); }, 5000);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, kUATCodeUnsavedFile);
  EXPECT_EQ(got[0].second, uat);
  // 10010 selects the cell of the open file only, its name compared exactly.
  f->Grid()->SetCol(5);
  f->Grid()->SetRow(3);
  EXPECT_EQ(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeSelectCell, "2;1;" + uat.toUpper(), 5000).answer,
            qint64(kUATCodeSelectCell));
  EXPECT_EQ(f->Grid()->Row(), 3);
  EXPECT_EQ(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeSelectCell, "2;1;" + uat, 5000).answer,
            qint64(kUATCodeHoldsFile));
  EXPECT_EQ(f->Grid()->Row(), 1);
  EXPECT_EQ(f->Grid()->Col(), 2);
  // 10018 for the open file and for another.
  EXPECT_EQ(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeAskFile, uat, 5000).answer, qint64(kUATCodeHoldsFile));
  EXPECT_EQ(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeAskFile, uat + "x", 5000).answer, qint64(kUATCodeAskFile));
}

// A polyline picked in the CAD lands on the row that asked, though the
// user moved on; the same answer from another window, or a second one,
// changes nothing.
TEST_F(FormRozIRISync, PickedOutlineGoesToTheRowThatAskedFromItsCadOnly) {
  auto f = Form({QString(), QString(), QString()});
  auto cad = BusWindow::Register("TCadSim", "cad");
  auto other = BusWindow::Register("TCadSim", "other");
  ASSERT_TRUE(cad && other);
  const auto write = [&] {
    QFile ex(Files.exchFile);
    ASSERT_TRUE(ex.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ex.write("ENT_POLY\r\n5D\r\n1 500000 400000\r\n2 500030 400000\r\n3 500030 400010\r\n"
             "4 500000 400010\r\nEND\r\n");
  };
  f->ExpectPolyFor(2, cad->Handle());
  f->Grid()->SetRow(3);  // the user moved on before the CAD answered
  write();
  SendCopyData(f->BusHandle(), other->Handle(), 1, "POLY_SAVED", 5000);
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 2).isEmpty()) << "another window's answer was taken";
  SendCopyData(f->BusHandle(), cad->Handle(), 1, "POLY_SAVED", 5000);
  EXPECT_EQ(f->Grid()->Cells(kUATColHandle, 2), "5D");
  EXPECT_EQ(f->Grid()->Cells(kUATColArea, 2), "300");
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 3).isEmpty());
  write();
  SendCopyData(f->BusHandle(), cad->Handle(), 1, "POLY_SAVED", 5000);
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 3).isEmpty()) << "an answer without a request was taken";
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 1).isEmpty());
}

// The plan sheets asked of the CAD: "+SelPlns " goes to it with the two
// handles in the exchange file; its "PLNS_SAVED" (and no other window's)
// writes the numbers into the sector file and the row's stamp follows it.
TEST_F(FormRozIRISync, PlanSheetsFromTheCadIntoTheSectorFiles) {
  const QString a = Sector("A.SCxml", "1", 2);
  auto f = Form({a});
  auto cad = BusWindow::Register("TCadSim", "cad");
  auto other = BusWindow::Register("TCadSim", "other");
  ASSERT_TRUE(cad && other);
  QStringList commands;
  cad->SetHandler([&](const CopyDataMessage& m) {
    commands << m.text;
    return qint64(1);
  });
  SetCadWndFromParam(QString::number(cad->Handle()));
  f->Sync().IdentCadPlnClick();
  PumpUntil([&] { return commands.join("").contains("+SelPlns "); }, 10000);
  EXPECT_TRUE(commands.join("").contains("+SelPlns ")) << commands.join("|").toStdString();
  {
    QStringList lines;
    ASSERT_TRUE(LoadListFromFile(Files.exchFile, &lines));
    ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
    EXPECT_EQ(lines[1], QString::number(f->BusHandle()));
  }
  // One sheet over the first property only.
  QFile ex(Files.exchFile);
  ASSERT_TRUE(ex.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const QString t = QStringLiteral(
      "ENT_PLNS\r\nh\r\n4\r\nP1 500005 599990\r\nP2 500015 599990\r\nP3 500015 600020\r\nP4 500005 600020\r\nEND\r\n");
  ex.write("\xff\xfe");
  ex.write(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  ex.close();
  const QByteArray before = [&] {
    QFile x(a);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
  }();
  EXPECT_EQ(SendCopyData(f->BusHandle(), other->Handle(), 1, "PLNS_SAVED", 5000).answer, 1);
  {
    QFile x(a);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), before) << "another window's answer was taken";
  }
  EXPECT_EQ(SendCopyData(f->BusHandle(), cad->Handle(), 1, "PLNS_SAVED", 10000).answer, 1);
  SetCadWndFromParam(QString());
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(a, true, ver));
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 1), "4");
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 2), "");
  EXPECT_EQ(f->Editor().Rows().CellTag(kUATColFile, 1), UATFileStamp(a));
  EXPECT_TRUE(f->Editor().Modified());

  // Asked again, with the check window open: Stop in it is offered while the
  // numbers are written and ends the run; the CAD's message gets 0 and the
  // sector file stays as it was.
  f->OpenCheckWindow();
  ASSERT_NE(f->FormCheck(), nullptr);
  SetCadWndFromParam(QString::number(cad->Handle()));
  commands.clear();
  f->Sync().IdentCadPlnClick();
  PumpUntil([&] { return commands.join("").contains("+SelPlns "); }, 10000);
  const QString t2 = QStringLiteral(
      "ENT_PLNS\r\nh\r\n9\r\nP1 500005 599990\r\nP2 500015 599990\r\nP3 500015 600020\r\nP4 500005 600020\r\nEND\r\n");
  ASSERT_TRUE(ex.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ex.write("\xff\xfe");
  ex.write(reinterpret_cast<const char*>(t2.utf16()), t2.size() * 2);
  ex.close();
  bool offered = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!f->FormCheck()->StopButton()->isEnabled()) return;
    watch.stop();
    offered = true;
    f->FormCheck()->StopButton()->click();
  });
  watch.start();
  EXPECT_EQ(SendCopyData(f->BusHandle(), cad->Handle(), 1, "PLNS_SAVED", 10000).answer, 0);
  watch.stop();
  SetCadWndFromParam(QString());
  EXPECT_TRUE(offered);
  ASSERT_TRUE(back.LoadFromSCxmlFileToStrArray(a, true, ver));
  EXPECT_EQ(back.Rows().Cell(wcPlansa, 1), "4") << "stopped before it was written";
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  EXPECT_FALSE(ProcessRunning);
}


// The search by criteria offers the streets of every sector, the limits
// window the tarlale: those of a file a sector editor holds are its rows' as
// they stand in that editor (the file under it may be behind), the free
// file's are read from disk.
TEST_F(FormRozIRISync, CriteriaSearchAndLimitsTakeAHeldFilesListsFromItsEditor) {
  const auto streets = [&](const QString& name, const QStringList& names) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, int(names.size()) + 1);
    for (int i = 1; i <= names.size(); ++i) {
      r.SetCell(wcIdTeren, i, QString::number(10 + i));
      r.SetCell(wcStrada, i, names[i - 1]);
      r.SetCell(wcTarla, i, QStringLiteral("%1%2").arg(name.left(1)).arg(i));
      r.SetOutline(i, wftest::Square(500000 + 10 * i, 600000, 10, "P" + QString::number(i)));
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = name.left(1);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
    ReleaseFileLock(h);
    return Tmp.filePath(name);
  };
  const QString a = streets("A.SCxml", {"Str. Lunga", "Str. Scurta"}), b = streets("B.SCxml", {"Str. Noua"});
  ASSERT_NE(StartSectorEditor(a), 0u) << "the sector editor did not come up holding its file";
  {
    // Other bytes under the editor: what it shows is not what the disk holds.
    const QString other = streets("C.SCxml", {"Str. Alta"});
    QFile from(other), to(a);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(to.write(from.readAll()), 0);
  }
  auto f = Form({a, b});
  f->Grid()->SetCells(kUATColSectNr, 1, "1");
  f->Grid()->SetCells(kUATColSectNr, 2, "2");
  QStringList offered;
  FiltersExec() = [&](QDialog& d) {
    const QTreeWidget* t = static_cast<TFormFilterImob&>(d).TreeLocStr;
    for (int i = 0; t && i < t->topLevelItemCount(); ++i)
      for (int k = 0; k < t->topLevelItem(i)->childCount(); ++k)
        offered << t->topLevelItem(i)->text(0) + u',' + t->topLevelItem(i)->child(k)->text(0);
    return int(QDialog::Rejected);
  };
  f->Reports().ToolButtonFiltreUATClick();
  FiltersExec() = nullptr;
  EXPECT_EQ(offered, QStringList({QString::fromUtf8("_Fără localitate,Str. Lunga"),
                                  QString::fromUtf8("_Fără localitate,Str. Noua"),
                                  QString::fromUtf8("_Fără localitate,Str. Scurta")}));
  EXPECT_EQ(f->Limits().LimUATShowArgs(false, nullptr).GetTarlaleForLim(), QStringList({"A1", "A2", "B1"}));
  EXPECT_TRUE(IsFileHeld(a));
}

}  // namespace
