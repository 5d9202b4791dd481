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
#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "GenCPDraw.h"
#include "LayDrawVUD.h"
#include "PadRun.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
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
  TCPEditor& ed = Editor();
  ed.CadWaitSec = 1;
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
  ed.CadWaitSec = 600;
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

}  // namespace
}  // namespace plovit::cadastre::gui
