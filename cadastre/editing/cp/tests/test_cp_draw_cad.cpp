// The CP editor's drawings through the CAD, with the simulated CAD running
// what the editor writes: "Desenaţi parcele şi text titulari" gives a 7-bit
// script whose escapes decode to the holders' names, the saved drawing read
// by ogrinfo and the DXF checker; the editor without a CAD draws nothing;
// "FILE_SAVED" removes the script; the wait for the CAD ends at its limit
// with a message naming the step and the drawing and leaves the editor free.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "CPTestKit.h"
#include "CadCmdSender.h"
#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "PadTestKit.h"
#include "GenCPDraw.h"
#include "LayDrawVUD.h"
#include "PadRun.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

const bool kProgramMode = cadsimtest::ProgramModeSuite();

class CPDrawCad : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
    auto* im = new TImobil;
    im->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
    im->Parcele.Add(drawtestkit::Rect(500010, 400010, 12, 8, false, 1));
    frame.imobile.Add(im);
    frame.imobile.FOperType = 6;
    TCPEditor& ed = Editor();
    ed.FindCadForDraw = [this] { return cadPresent; };
    ed.SetScale(500);
    if (ed.Options().LstLayDrawCP.GetCountLay() == 0) ed.Options().LstLayDrawCP.Init(DefLayCP());
  }
  void TearDown() override {
    SetLspFileSender(nullptr);
    cptest::CPFixture::TearDown();
  }
  void AddPerson(const QString& last, const QString& first) {
    TPerson p;
    p.SetLastName(last);
    p.SetFirstName(first);
    p.PersType = pkFizica;
    Editor().Persons().Add(p);
  }
  QStringList sent;
  bool cadPresent = true;
};

TEST_F(CPDrawCad, ParcelsAndHoldersRunInTheCadAndSaveClosedOutlinesAndNames) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  AddPerson(QStringLiteral("Ţăranu"), QStringLiteral("Ştefan"));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.DrawParcAndTitl());
  ASSERT_EQ(sent, QStringList(files.entitiesLsp));

  // Every byte below 128; the escapes decode to the holder's name.
  QFile f(files.entitiesLsp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  for (char ch : bytes) ASSERT_LT(static_cast<unsigned char>(ch), 128u);
  const test::ProcResult dec = test::Run(
      "python3", {"-c",
                  // A LISP string doubles the backslash of the escape.
                  QStringLiteral(R"(import re,sys
t=open(sys.argv[1],encoding='ascii').read()
print(re.sub(r'\\+U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1),16)), t))
)"),
                  files.entitiesLsp});
  ASSERT_EQ(dec.exitCode, 0) << dec.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(dec.out).contains(QStringLiteral("Ţăranu Ştefan"))) << dec.out.toStdString();

  // The simulated CAD runs it (an unknown function fails the run).
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.RunFile(files.entitiesLsp)) << sim.Log().toStdString();
  const QString dxf = Path(QStringLiteral("owners.dxf"));
  QString why;
  ASSERT_TRUE(sim.SaveCopy(dxf, &why)) << why.toStdString();
  const test::ProcResult check = test::Run(
      "python3", {QStringLiteral(PLOVIT_TEST_DATA_DIR) + "/../../../../cadlink/tests/dxf_check.py", dxf});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

  const TLstLayDraw& lays = ed.Options().LstLayDrawCP;
  const test::ProcResult ogr =
      test::Run("ogrinfo", {"--config", "DXF_ENCODING", "UTF-8", "-ro", "-q", "-dialect", "SQLite", "-sql",
                            "SELECT Layer, SubClasses, Text, ST_IsClosed(geometry) AS closed, ST_NPoints(geometry) "
                            "AS n FROM entities",
                            dxf});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.err.toStdString();
  const QString out = QString::fromUtf8(ogr.out);
  // A DXF 2007 file holds its texts in UTF-8 whatever its code page says.
  // One closed outline of 5 vertices (4 + the closing one) on the land layer and one on the building layer.
  const auto closedOn = [&](const QString& layer) {
    int n = 0;
    for (const QString& block : out.split(QStringLiteral("OGRFeature"))) {
      if (block.contains(QStringLiteral("Layer (String) = ") + layer + QLatin1Char('\n')) &&
          block.contains(QStringLiteral("closed (Integer) = 1")))
        ++n;
    }
    return n;
  };
  EXPECT_EQ(closedOn(lays.GetItemLay(0).Nume), 1) << out.toStdString();
  EXPECT_EQ(closedOn(lays.GetItemLay(1).Nume), 1) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Text (String) = Ţăranu Ştefan"))) << out.toStdString();

  // "FILE_SAVED" ends the drawing and removes the script.
  ed.HandleCopyData(1, QStringLiteral("FILE_SAVED"));
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
}

TEST_F(CPDrawCad, WithoutCadNothingIsDrawn) {
  AddPerson(QStringLiteral("Pop"), QStringLiteral("Ana"));
  cadPresent = false;
  EXPECT_FALSE(Editor().DrawParcAndTitl());
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("Nu poate fi făcută desenarea"))) << cpSink.errors[0].toStdString();
}

TEST_F(CPDrawCad, WaitForTheCadIsBoundedStoppableAndLeavesTheEditorFree) {
  {
    // The limit is a setting of the editor.
    TIniFis ini(files.iniFile, false);
    ini.WriteInteger("FormGenCP setting", "CadWaitSec", 1);
  }
  TCPEditor& ed = Editor();
  ed.CadWaitSec = 600;
  bool busyInside = false;
  // A CAD that never answers: the wait ends at its limit with a message.
  CPFileSavedReply = false;
  ed.PumpEvents = [&](int ms) {
    busyInside = ed.IsBusy();
    QThread::msleep(std::min(ms, 20));
  };
  EXPECT_EQ(ed.WaitFileSaved(QStringLiteral("FILE_SAVED"), QStringLiteral("PIT 12.dwg")), TCPWaitEnd::TimedOut);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(ed.IsBusy());
  EXPECT_FALSE(ed.CadWaiting());
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("„PIT 12.dwg”"))) << cpSink.errors[0].toStdString();
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("„FILE_SAVED”")));
  EXPECT_TRUE(ed.CanClose());

  // The editor's own Stop.
  QFile::remove(files.iniFile);
  ed.PumpEvents = [&](int) { ed.StopCadWait(); };
  EXPECT_EQ(ed.WaitFileSaved(QStringLiteral("FILE_SAVED"), QStringLiteral("x.dwg")), TCPWaitEnd::Stopped);
  EXPECT_FALSE(ed.IsBusy());

  // The answer through the editor's message handler.
  ed.PumpEvents = [&](int) { ed.HandleCopyData(1, QStringLiteral("FILE_SAVED")); };
  CPFileSavedReply = false;
  EXPECT_EQ(ed.WaitFileSaved(QStringLiteral("FILE_SAVED"), QStringLiteral("x.dwg")), TCPWaitEnd::Answered);
  EXPECT_EQ(cpSink.errors.size(), 1);
  CPFileSavedReply = false;
}

// "Desenaţi PIT": the base drawing copied to a new name, the script run in
// the simulated CAD on that copy; the copy takes the target's name only once
// the CAD answered "FILE_SAVED", the old target kept as ".tmp", an older
// ".tmp" replaced only after a Yes; a CAD that never answers leaves the
// target as it was and the editor free.
TEST_F(CPDrawCad, PitDrawnIntoACopyRenamedOnlyAfterTheCadConfirmed) {
  TCPEditor& ed = Editor();
  ed.SetOperType(6);
  ed.SetNrLucr(QStringLiteral("12"));
  ed.PersAut().Nume = QStringLiteral("Pop"), ed.PersAut().Prenume = QStringLiteral("Ion");
  ed.PersAut().SerAut = QStringLiteral("RO-CJ-F"), ed.PersAut().NrAut = QStringLiteral("0123");
  AddPerson(QStringLiteral("Ţăranu"), QStringLiteral("Ştefan"));
  // The base drawing: DXF content under the ".dwg" name, as the simulated CAD reads it.
  const QString base = Path(QStringLiteral("baza.dwg"));
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"TEXT\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 2.5)(1 . \"DESCRIERE_IMOBIL\")))"));
    QString why;
    ASSERT_TRUE(sim.SaveCopy(base, &why)) << why.toStdString();
  }
  QDir().mkpath(Path(QStringLiteral("pit")));
  const QString target = Path(QStringLiteral("pit/PIT 12.dwg"));
  const QString work = CPPitWorkName(target), tmp = CPPitTmpName(target);
  ed.PickPit = [&](QString& b, QString& t, TPitPlanArgs&) {
    b = base;
    t = target;
    return true;
  };
  QStringList opened;
  ed.OpenDrawingInCad = [&](const QString& dwg) {
    opened << dwg;
    return true;
  };
  // The CAD: runs the script on the opened copy, saves it there, answers.
  bool answer = true;
  ed.PumpEvents = [&](int ms) {
    if (!answer) {
      QThread::msleep(std::min(ms, 20));
      return;
    }
    cadsimtest::Sim sim;
    QString why;
    ASSERT_TRUE(sim.Open(opened.last(), &why)) << why.toStdString();
    // the script's own answer, to the editor's window
    QString answered;
    sim.s.sendText = [&](quint64 window, const QString& text, int) {
      if (window == 4242) answered = text;
    };
    ASSERT_TRUE(sim.RunFile(files.entitiesLsp)) << sim.Log().toStdString();
    ASSERT_TRUE(sim.SaveCopy(opened.last(), &why)) << why.toStdString();
    EXPECT_EQ(answered, QStringLiteral("FILE_SAVED"));
    if (!answered.isEmpty()) ed.HandleCopyData(1, answered);
  };
  SetCadLinkMainWindow(WindowHandle(4242));
  ed.DrawingFile = Path(QStringLiteral("plan.dwg"));
  const QByteArray baseBytes = ReadAll(base);

  // A first drawing: no target before, no ".tmp" after.
  ASSERT_TRUE(ed.DrawPIT()) << ed.LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(opened, QStringList{work});
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_NE(ReadAll(target), baseBytes);  // drawn into
  EXPECT_FALSE(QFileInfo::exists(work));
  EXPECT_FALSE(QFileInfo::exists(tmp));
  const QByteArray first = ReadAll(target);

  // Again over it (Yes to the replacement): the first drawing becomes ".tmp".
  cpSink.answers = {mrYes};
  ASSERT_TRUE(ed.DrawPIT()) << ed.LastError().toStdString();
  EXPECT_EQ(ReadAll(tmp), first);
  EXPECT_TRUE(QFileInfo::exists(target));
  // A third time: the ".tmp" of the second run is not replaced without a Yes.
  WriteAll(tmp, "kept");
  const QByteArray second = ReadAll(target);
  cpSink.answers = {mrYes, mrNo};
  cpSink.questions.clear();
  EXPECT_FALSE(ed.DrawPIT()) << cpSink.questions.join(u'|').toStdString();
  EXPECT_EQ(ReadAll(tmp), "kept");
  EXPECT_EQ(ReadAll(target), second);
  EXPECT_TRUE(QFileInfo::exists(work));  // the new drawing stays under its work name, told
  QFile::remove(work);

  // A CAD that never answers: the target untouched, the copy gone, the editor free.
  QFile ini(files.iniFile);
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[FormGenCP setting]\r\nCadWaitSec=1\r\n");
  ini.close();
  answer = false;
  cpSink.answers = {mrYes};
  EXPECT_FALSE(ed.DrawPIT());
  EXPECT_EQ(ReadAll(target), second);
  EXPECT_FALSE(QFileInfo::exists(work));
  EXPECT_FALSE(ed.IsBusy());
  EXPECT_TRUE(ed.CanClose());

  // A missing base drawing: message 100, nothing copied.
  QFile::remove(base);
  cpSink.errors.clear();
  EXPECT_FALSE(ed.DrawPIT());
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("baza.dwg"))) << cpSink.errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(work));
  SetCadLinkMainWindow(0);
}

// A wait for the CAD that runs out gives one error message, whichever wait
// it was: the opening of the drawing, or the drawing's confirmation.
TEST_F(CPDrawCad, APitWaitThatRunsOutIsToldOnce) {
  TCPEditor& ed = Editor();
  ed.SetOperType(6);
  ed.SetNrLucr(QStringLiteral("12"));
  ed.PersAut().Nume = QStringLiteral("Pop"), ed.PersAut().Prenume = QStringLiteral("Ion");
  ed.PersAut().SerAut = QStringLiteral("RO-CJ-F"), ed.PersAut().NrAut = QStringLiteral("0123");
  AddPerson(QStringLiteral("Pop"), QStringLiteral("Ana"));
  const QString base = Path(QStringLiteral("baza.dwg"));
  WriteAll(base, "0\nEOF\n");
  const QString target = Path(QStringLiteral("PIT 12.dwg"));
  ed.PickPit = [&](QString& b, QString& t, TPitPlanArgs&) {
    b = base;
    t = target;
    return true;
  };
  QFile ini(files.iniFile);
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[FormGenCP setting]\r\nCadWaitSec=1\r\n");
  ini.close();
  ed.PumpEvents = [](int ms) { QThread::msleep(std::min(ms, 20)); };
  SetCadLinkMainWindow(WindowHandle(4242));
  ed.DrawingFile = Path(QStringLiteral("plan.dwg"));
  struct Case {
    const char* what;
    bool opens;  // the CAD window of the drawing shows up
    const char* step;
  } cases[] = {{"the drawing never opens", false, "deschiderea desenului"}, {"the drawing never confirmed", true, "PIT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ed.OpenDrawingInCad = [&](const QString& dwg) {
      if (c.opens) return true;
      return ed.WaitCadReply(QStringLiteral("deschiderea desenului"), dwg, [] { return false; }) ==
             TCPWaitEnd::Answered;
    };
    cpSink.errors.clear();
    EXPECT_FALSE(ed.DrawPIT());
    ASSERT_EQ(cpSink.errors.size(), 1) << ed.LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
    EXPECT_EQ(cpSink.errors[0], CPWaitTimedOutText(QLatin1String(c.step), CPPitWorkName(target), 1));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(ed.IsBusy());
  }
  SetCadLinkMainWindow(0);
}

// The configuration exchange before the PIT script: "+SaveCfg " and then
// "+LoadCfg " each answered within the limit; a CAD that never says
// "CFG_LOADED" gets no script, the target stays as it was and the message
// names the step.
TEST_F(CPDrawCad, PitScriptOnlyAfterTheCadLoadedTheConfiguration) {
  TCPEditor& ed = Editor();
  ed.SetOperType(6);
  ed.SetNrLucr(QStringLiteral("12"));
  ed.PersAut().Nume = QStringLiteral("Pop"), ed.PersAut().Prenume = QStringLiteral("Ion");
  ed.PersAut().SerAut = QStringLiteral("RO-CJ-F"), ed.PersAut().NrAut = QStringLiteral("0123");
  ed.DrawingFile = Path(QStringLiteral("plan.dwg"));
  const QString base = Path(QStringLiteral("baza.dwg")), target = Path(QStringLiteral("PIT 12.dwg"));
  WriteAll(base, "0\nEOF\n");
  ed.PickPit = [&](QString& b, QString& t, TPitPlanArgs&) {
    b = base;
    t = target;
    return true;
  };
  QString opened;
  ed.OpenDrawingInCad = [&](const QString& dwg) {
    opened = dwg;
    return true;
  };
  SendCadCmd = std::make_unique<TSendCadCmd>();
  QStringList order;  // what the CAD was waited for, in turn
  bool loads = true;
  ed.PumpEvents = [&](int ms) {
    if (!CfgSavedReply) {
      order << "CFG_SAVED";
      ed.HandleCopyData(1, QStringLiteral("CFG_SAVED"));
    } else if (!CfgLoadedReply) {
      if (loads) {
        order << "CFG_LOADED";
        ed.HandleCopyData(1, QStringLiteral("CFG_LOADED"));
      } else {
        QThread::msleep(std::min(ms, 20));
      }
    } else if (!CPFileSavedReply) {
      order << (QFileInfo::exists(files.entitiesLsp) ? "script" : "no script");
      WriteAll(opened, "0\nSECTION\n0\nENDSEC\n0\nEOF\n");
      ed.HandleCopyData(1, QStringLiteral("FILE_SAVED"));
    }
  };
  ASSERT_TRUE(ed.DrawPIT()) << ed.LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(order, (QStringList{"CFG_SAVED", "CFG_LOADED", "script"}));
  EXPECT_TRUE(QFileInfo::exists(target));

  // "CFG_LOADED" never comes: the wait ends at its limit, nothing drawn.
  WriteAll(files.iniFile, "[FormGenCP setting]\r\nCadWaitSec=1\r\n");
  const QByteArray before = ReadAll(target);
  QFile::remove(files.entitiesLsp);
  loads = false;
  order.clear();
  cpSink.errors.clear();
  cpSink.answers = {mrYes};
  EXPECT_FALSE(ed.DrawPIT());
  EXPECT_EQ(order, (QStringList{"CFG_SAVED"}));
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  EXPECT_EQ(ReadAll(target), before);
  EXPECT_FALSE(QFileInfo::exists(CPPitWorkName(target)));
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("+LoadCfg"))) << cpSink.errors[0].toStdString();
  EXPECT_FALSE(ed.IsBusy());
  EXPECT_TRUE(ed.CanClose());
  SendCadCmd.reset();
}

// The PAD through the editor: the refusals before anything is written, the
// pick list of a split, and the standard PAD run in the simulated CAD that
// plots its PDF.
class CPDrawPad : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
    TCPEditor& ed = Editor();
    ed.FindCadForDraw = [] { return true; };
    ed.PersAut().Nume = QStringLiteral("Popescu");
    ed.PersAut().Prenume = QStringLiteral("Ion");
    ed.PersAut().SerAut = QStringLiteral("RO-B-F");
    ed.PersAut().NrAut = QStringLiteral("0042");
    ed.SetNrLucr(QStringLiteral("77"));
    ed.DrawingFile = Path(QStringLiteral("lucrare/plan.dwg"));
    QDir().mkpath(Path(QStringLiteral("lucrare")));
    ed.SetScale(500);
  }
  void TearDown() override {
    SetLspFileSender(nullptr);
    cptest::CPFixture::TearDown();
  }
  QStringList sent;
};

TEST_F(CPDrawPad, RefusalsWriteNothing) {
  TCPEditor& ed = Editor();
  auto* im = new TImobil;
  im->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
  frame.imobile.Add(im);
  ed.SetOperType(8);  // "Reapartamentare"
  EXPECT_FALSE(ed.ButtonDrawPAD());
  ed.SetOperType(6);
  ed.SetScale(750);
  EXPECT_FALSE(ed.ButtonDrawPAD());
  ASSERT_EQ(cpSink.errors.size(), 2);
  EXPECT_EQ(cpSink.errors[0], QStringLiteral("Acest tip de operaţiune cadastrală nu conţine PAD!"));
  EXPECT_TRUE(cpSink.errors[1].contains(QStringLiteral("1:750 "))) << cpSink.errors[1].toStdString();
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
}

// The drawings that check the header validate the properties too: a fault
// there stops them before any script; the parcels with their holders do not
// ask for it. The configuration is read again before a drawing.
TEST_F(CPDrawPad, PropertiesValidatedAndConfigurationReadBeforeADrawing) {
  TCPEditor& ed = Editor();
  auto* im = new TImobil;
  im->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
  frame.imobile.Add(im);
  ed.SetOperType(6);
  frame.valid = false;
  EXPECT_FALSE(ed.ButtonDrawPAD());
  EXPECT_EQ(frame.validations, 1);
  EXPECT_FALSE(ed.PrepareDrawCP(true, true, true));
  EXPECT_EQ(frame.validations, 2);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  EXPECT_TRUE(ed.PrepareDrawCP(false, false, true));
  EXPECT_EQ(frame.validations, 2);
  frame.valid = true;
  // The plan scale changed in the configuration file meanwhile.
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.SetReal("CfgPlan", "scpl", 1000);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  TWorkDocument d(TWorkKind::Documentation);
  TCPEditor ed2(files, &frame, d);
  ed2.FindCadForDraw = [] { return true; };
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.ReadCfgFromFile(files.cfgFile);
    cfg.SetReal("CfgPlan", "scpl", 2000);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  EXPECT_DOUBLE_EQ(ed2.Scale(), 1000);
  EXPECT_TRUE(ed2.PrepareDrawCP(false, false, true));
  EXPECT_DOUBLE_EQ(ed2.Scale(), 2000);
}

// The PIT drawing is offered under the name the options' pattern makes.
TEST_F(CPDrawPad, PitNameFollowsThePatternOfTheOptions) {
  TCPEditor& ed = Editor();
  ed.Options().OptCadMulti.FisFormatPIT = QStringLiteral("PIT NR_LUCR");
  EXPECT_EQ(ed.PitDrawingName(), QStringLiteral("PIT 77.dwg"));
  ed.Options().OptCadMulti.FisFormatPIT.clear();
  ed.SetNrLucr(QStringLiteral("7/B"));
  EXPECT_EQ(ed.PitDrawingName(), QStringLiteral("PIT 7-B.dwg"));
}

TEST_F(CPDrawPad, SplitAsksWhichPadAndACancelDrawsNothing) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(padtestkit::LoadWork(QStringLiteral("pad_split.csv"), frame.imobile));
  ed.SetOperType(5);
  int news = 0;
  for (int i = 0; i < frame.imobile.Count(); ++i) news += frame.imobile[i]->FImobilType == kImobNou ? 1 : 0;
  QStringList offered;
  QString item;
  ed.PickPad = [&](const QList<TCPPadChoice>& c, const QString& name) {
    for (const auto& e : c) offered << e.Text;
    item = name;
    return -1;
  };
  EXPECT_FALSE(ed.ButtonDrawPAD());
  EXPECT_EQ(item, QStringLiteral("tipul PAD-ului"));
  EXPECT_EQ(offered.size(), news + 2);
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(CPDrawPad, StandardPadRunsInTheCadAndPlotsThePdf) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  padtestkit::PadRun k;
  ASSERT_TRUE(k.Load("pad_property.csv"));
  frame.imobile.Add(&k.work);
  // The blocks of the page in the program's block folder (the North arrow
  // is taken from there), and beside the script, where the simulated CAD
  // looks for the blocks a script inserts by name.
  frame::TPlovCfgFile cfg(files.progDir);
  const QString blk = QDir(files.progDir).filePath(cfg.caleBlk);
  QDir().mkpath(blk);
  for (const QString& folder : {blk, files.progDir})
    for (const char* b : {"Nord1.dwg", "CJxcoo.dwg"})
      if (!QFileInfo::exists(QDir(folder).filePath(b))) { ASSERT_TRUE(QFile::copy(k.dir.filePath(b), QDir(folder).filePath(b))); }
  {
    // The surveyor's PDF printer, one the simulated CAD has.
    TIniFis ini(files.optFile, false);
    ini.WriteString("GridPropsPrintPdf", "DriverPdf", "DWG To PDF.pc3");
    ini.WriteString("GridPropsPrintPdf", "FormatA4", "ISO A4 (210.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "FormatA3", "ISO A3 (420.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "StilPrint", "monochrome.ctb");
  }
  TCPEditor& ed = Editor();
  ed.SetOperType(k.work.FOperType);
  // The CAD runs the script it was sent while the editor waits; its answer
  // goes to the window the script names.
  std::vector<quint64> answeredTo;
  k.sim->s.sendText = [&](quint64 window, const QString& text, int) {
    answeredTo.push_back(window);
    ed.HandleCopyData(1, text);
  };
  bool ran = false;
  ed.PumpEvents = [&](int) {
    if (ran || sent.isEmpty()) return;
    ran = true;
    EXPECT_EQ(lsptestkit::CheckScript(files.entitiesLsp), "");
    EXPECT_TRUE(k.sim->RunFile(files.entitiesLsp)) << k.sim->Log().toStdString();
  };
  SetCadLinkMainWindow(WindowHandle(4242));
  ASSERT_TRUE(ed.ButtonDrawPAD()) << cpSink.errors.join(u'\n').toStdString();
  SetCadLinkMainWindow(0);
  ASSERT_EQ(sent, QStringList(files.entitiesLsp));
  EXPECT_TRUE(ran);
  EXPECT_EQ(answeredTo, std::vector<quint64>{4242});
  ASSERT_FALSE(ed.LastPadPdf().isEmpty());
  ASSERT_TRUE(QFileInfo::exists(ed.LastPadPdf())) << ed.LastPadPdf().toStdString() << k.sim->Log().toStdString();
  const test::ProcResult q = test::Run("qpdf", {"--check", ed.LastPadPdf()});
  EXPECT_EQ(q.exitCode, 0) << q.out.toStdString() << q.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  EXPECT_FALSE(ed.IsBusy());
  CPFileSavedReply = false;
}

// A CAD that never answers the PAD script: the wait ends at the editor's
// limit with a message naming the step, and the editor is free again.
TEST_F(CPDrawPad, StandardPadWaitForTheCadEndsAtItsLimit) {
  padtestkit::PadRun k;
  ASSERT_TRUE(k.Load("pad_property.csv"));
  frame.imobile.Add(&k.work);
  WriteAll(files.iniFile, "[FormGenCP setting]\r\nCadWaitSec=1\r\n");
  TCPEditor& ed = Editor();
  ed.CadWaitSec = 600;
  ed.SetOperType(k.work.FOperType);
  bool waited = false;
  ed.PumpEvents = [&](int ms) {
    waited = waited || ed.IsBusy();
    QThread::msleep(std::min(ms, 20));
  };
  EXPECT_FALSE(ed.ButtonDrawPAD());
  EXPECT_EQ(sent, QStringList(files.entitiesLsp));
  EXPECT_TRUE(waited);
  ASSERT_EQ(cpSink.errors.size(), 1) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral("„PAD”"))) << cpSink.errors[0].toStdString();
  EXPECT_TRUE(cpSink.errors[0].contains(QStringLiteral(" 1 "))) << cpSink.errors[0].toStdString();
  EXPECT_FALSE(ed.IsBusy());
  EXPECT_TRUE(ed.CanClose());
}

// The configuration dialog accepted: a changed plan scale or page marks the
// documentation modified and reaches the CAD; an unchanged one does neither.
TEST_F(CPDrawPad, AcceptedConfigurationMarksAndTellsTheCadOnlyOnChange) {
  TCPEditor& ed = Editor();
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.SetReal("CfgPlan", "scpl", 500);
  ed.InfoSuplLucr().ScaraPAD = 500;
  ed.InfoSuplLucr().FormatPag = cfg.Paper("PrnPaperPlan").GetPaperA4OrA3();
  ed.SetClean();
  QStringList log;
  const auto queue = [&](const QString& c) { log << c; };
  const auto code = [&](const QString& t, quint64 n) { log << QStringLiteral("%1 %2").arg(n).arg(t); };
  const auto front = [&] { log << QStringLiteral("front"); };
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  EXPECT_FALSE(ed.CfgAccepted(before, cfg, true, queue, code, front));
  EXPECT_FALSE(ed.Modified());
  EXPECT_TRUE(log.isEmpty());

  cfg.SetReal("CfgPlan", "scpl", 1000);
  EXPECT_TRUE(ed.CfgAccepted(before, cfg, true, queue, code, front));
  EXPECT_TRUE(ed.Modified());
  EXPECT_EQ(ed.Scale(), 1000);
  // The CAD's window in front before it is told.
  EXPECT_EQ(log, (QStringList{QStringLiteral("front"), QStringLiteral("+SetNewCfg "), QStringLiteral("111 RedrawWin")}));
  // Without a CAD given at start nothing is sent.
  log.clear();
  EXPECT_FALSE(ed.CfgAccepted(CPCfgCadValues(frame::TPlovCfgFile(files.progDir)), cfg, false, queue, code, front));
  EXPECT_TRUE(log.isEmpty());
}

// The documentation options accepted: question 311 only with a file open
// and both the surveyor's name and series changed; "no" keeps the surveyor
// and lets the other options through.
TEST_F(CPDrawPad, OptionsAcceptedAsksOnlyWhenNameAndSeriesChange) {
  TCPEditor& ed = Editor();
  const QString file = WriteCpWork(QStringLiteral("w.cpxml"));
  ASSERT_TRUE(ed.OpenFile(file));
  const TPersAut was = ed.PersAut();
  ASSERT_FALSE(was.GetSerNr().isEmpty());

  TGenValueOptVUD renamed = ed.Options();
  renamed.PersAut.Nume = QStringLiteral("Ionescu");
  ASSERT_NE(renamed.PersAut.GetNumePrenume(true), was.GetNumePrenume(true));
  EXPECT_TRUE(ed.OptionsAccepted(renamed));  // same series and number: no question
  EXPECT_TRUE(cpSink.questions.isEmpty());
  EXPECT_EQ(ed.PersAut().Nume, QStringLiteral("Ionescu"));
  EXPECT_TRUE(ed.Caption().contains(ed.PersAut().GetNumePrenume(false))) << ed.Caption().toStdString();

  const TPersAut kept = ed.PersAut();
  TGenValueOptVUD other = ed.Options();
  other.PersAut.Nume = QStringLiteral("Marinescu");
  other.PersAut.SerAut = QStringLiteral("RO-CJ-F");
  other.PersAut.NrAut = QStringLiteral("9999");
  other.AddCategFolCP = !ed.Options().AddCategFolCP;
  cpSink.answers = {mrNo};
  EXPECT_FALSE(ed.OptionsAccepted(other));
  ASSERT_EQ(cpSink.questions.size(), 1);
  EXPECT_EQ(cpSink.questions[0].count(QStringLiteral("CPxml")), 2) << cpSink.questions[0].toStdString();
  EXPECT_EQ(ed.PersAut().Nume, kept.Nume);
  EXPECT_EQ(ed.PersAut().GetSerNr(), kept.GetSerNr());
  EXPECT_EQ(ed.Options().AddCategFolCP, other.AddCategFolCP);

  cpSink.answers = {mrYes};
  EXPECT_TRUE(ed.OptionsAccepted(other));
  EXPECT_EQ(cpSink.questions.size(), 2);
  EXPECT_EQ(ed.PersAut().Nume, QStringLiteral("Marinescu"));
  EXPECT_TRUE(ed.Modified());
}

// A new letter case of the names in the options: the holders' names are
// written again in it, and the window shows them again.
TEST_F(CPDrawPad, NewLetterCaseOfTheNamesRewritesTheHolders) {
  TCPEditor& ed = Editor();
  TGenValueOptVUD o = ed.Options();
  o.NumePersTFT = tftTitle;
  ed.OptionsAccepted(o);
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("popescu"));
  p.SetFirstName(QStringLiteral("ion"));
  ed.Persons().Add(p);
  ASSERT_EQ(ed.Persons().GetPerson(0).GetTextNume(), QStringLiteral("Popescu Ion"));
  int shown = 0;
  ed.DataChanged = [&] { ++shown; };
  o.NumePersTFT = tftUpcase;
  ed.OptionsAccepted(o);
  EXPECT_EQ(ed.Persons().GetPerson(0).GetTextNume(), QStringLiteral("POPESCU ION"));
  EXPECT_EQ(shown, 1);
  ed.OptionsAccepted(o);  // nothing changed: nothing shown again
  EXPECT_EQ(shown, 1);
  o.NumePersTFT = tftTitle;
  ed.OptionsAccepted(o);
  EXPECT_EQ(ed.Persons().GetPerson(0).GetTextNume(), QStringLiteral("Popescu Ion"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
