// The point part of a drawing script run in the simulated CAD: near
// duplicates dropped, one block per point with its number attribute on the
// symbols layer, PDMODE and PDSIZE, MaxDP after the largest number.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"

#include "EntMake.h"
#include "FisCoo.h"
#include "LspContainer.h"
#include "ProcessFlag.h"
#include "WorkLspPoints.h"

#include <QRegularExpression>
#include <QTimer>
#include <QTemporaryDir>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using cadsimtest::Sim;

TEST(WorkLspPoints, BlocksLabelsAndMaxDP) {
  wftest::TGlobalsGuard guard;
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  ProcessRunning = true;
  QTemporaryDir dir;
  // the point block: a point and its number attribute
  {
    Sim blk;
    ASSERT_TRUE(blk.Run("(entmake '((0 . \"POINT\") (8 . \"0\") (10 0.0 0.0 0.0)))"
                        "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"Nr\") (2 . \"DENPCT\") (70 . 0)))"));
    QString why;
    ASSERT_TRUE(blk.s.SaveDxf(dir.filePath("PUNCT.dwg"), &why)) << why.toStdString();
  }
  TCoo coo(QString(), u' ', kTipBlank, 1, 3, 3, 3, 3, puMeter, false, false);
  const struct {
    const char* dp;
    double x, y;
  } pts[] = {{"12", 600000, 500000}, {"A5", 600010, 500000}, {"130", 600010, 500010}, {"13", 600000, 500000.00005}};
  coo.SetSize(4);
  for (int i = 0; i < 4; ++i) {
    TRecCoo r;
    r.dp = pts[i].dp, r.x = pts[i].x, r.y = pts[i].y, r.codOn = true;
    coo.SetE(i, r);
  }
  TWorkPointsLsp o;
  o.DenBloc = dir.filePath("PUNCT.dwg");
  o.FontName = "Arial";
  o.Dpct = 0;  // no size: mode and size 0
  o.PDmode = 35;
  documents::TLspContainer lsp;
  const QString file = dir.filePath("pts.lsp");
  lsp.OpenLspFile(file, false);
  lsp.InitParamLisp("PLOVIT");
  lsp.AddFunctionsFor({"MakeLay", "LayOn"}, TLspLibArgs());  // what the script's frame defines
  lsp.MakeTextStyle("Arial", "arial.ttf");
  lsp.WriteLnText(LspSetAngleConstants());
  lsp.WriteLnText("(setq nptm 0 npti 0)");
  WriteDrawPointsLsp(o, coo, lsp);
  lsp.DoneParamLisp();
  ASSERT_TRUE(lsp.CloseLspFile());
  int kept = 0;
  for (int i = 0; i < coo.Size(); ++i) kept += coo.GetE(i).codOn ? 1 : 0;
  EXPECT_EQ(kept, 3);  // the near duplicate dropped
  EXPECT_EQ(lsptestkit::CheckScript(file), QString());
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(file)) << sim.Log().toStdString()
                                   << QString::fromLatin1(wftest::ReadBytes(file)).split("\r\n").mid(48, 8).join("\n").toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "PUNCT"), 3) << sim.s.Dump().toStdString();
  EXPECT_EQ(sim.Eval("(list (getvar \"PDMODE\") (getvar \"PDSIZE\") MaxDP (getvar \"USERR3\"))"), "(0 0.0 131.0 131.0)");
  const QString dump = sim.s.Dump();
  EXPECT_TRUE(dump.contains("\"A5\"") && dump.contains("\"130\"")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("0_pnt_symbols")) << dump.toStdString();
  QString nr, cota, cod;
  PointBlockAttributes("point", nr, cota, cod);
  EXPECT_EQ(QStringList({nr, cota, cod}), QStringList({"NOPNT", "COTE", "COD"}));
}

// The point phase of a drawing run keeps the CAD's progress display moving:
// restarted for the points and stepped as their share grows; a caller without
// a display gets none of it.
TEST(WorkLspPoints, ProgressFollowsThePoints) {
  wftest::TGlobalsGuard guard;
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  ProcessRunning = true;
  QTemporaryDir dir;
  for (const bool withProgress : {true, false}) {
    TCoo coo(QString(), u' ', kTipBlank, 1, 3, 3, 3, 3, puMeter, false, false);
    coo.SetSize(4);
    for (int i = 0; i < 4; ++i) {
      TRecCoo r;
      r.dp = QString::number(i + 1), r.x = 600000 + 10 * i, r.y = 500000, r.codOn = true;
      coo.SetE(i, r);
    }
    TWorkPointsLsp o;
    o.DenBloc = dir.filePath("PUNCT.dwg");
    o.FontName = "Arial";
    o.WithProgress = withProgress;
    documents::TLspContainer lsp;
    const QString file = dir.filePath(withProgress ? "on.lsp" : "off.lsp");
    lsp.OpenLspFile(file, false);
    lsp.InitParamLisp("PLOVIT", "(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)",
                      "(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))");
    lsp.AddFunctionsFor({"MakeLay", "LayOn"}, TLspLibArgs());  // what the script's frame defines
    const int before = lsp.CountLines();
    WriteDrawPointsLsp(o, coo, lsp);
    QStringList lines;
    for (int i = before; i < lsp.CountLines(); ++i) lines << lsp.GetItemLsp(i);
    lsp.DoneParamLisp();
    ASSERT_TRUE(lsp.CloseLspFile());
    EXPECT_EQ(lsptestkit::CheckScript(file), QString());
    const qsizetype restart = lines.indexOf("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)");
    const qsizetype stop = lines.indexOf("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))");
    const qsizetype firstPoint = lines.indexOf(QRegularExpression("^\\(InsPt .*"));
    ASSERT_GE(firstPoint, 0) << lines.join("\n").toStdString();
    if (withProgress) {
      EXPECT_TRUE(stop >= 0 && restart == stop + 1 && restart < firstPoint) << lines.join("\n").toStdString();
      EXPECT_EQ(lines.count("(qqcp)(redraw)"), 4);  // 25, 50, 75 and 100 per cent
    } else {
      EXPECT_EQ(restart, -1);
      EXPECT_EQ(stop, -1);
      EXPECT_EQ(lines.count("(qqcp)(redraw)"), 0);
    }
  }
}

// A long list keeps the window answering: a Stop pressed while the points are
// written ends the loop, and the script gets no more points and no closing
// MaxDP line.
TEST(WorkLspPoints, AStopWhileALongListIsWrittenEndsIt) {
  wftest::TGlobalsGuard guard;
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  ProcessRunning = true;
  QTemporaryDir dir;
  constexpr int kPoints = 1200;
  TCoo coo(QString(), u' ', kTipBlank, 1, 3, 3, 3, 3, puMeter, false, false);
  coo.SetSize(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    TRecCoo r;
    r.dp = QString::number(i + 1), r.x = 600000 + 10 * i, r.y = 500000, r.codOn = true;
    coo.SetE(i, r);
  }
  TWorkPointsLsp o;
  o.DenBloc = dir.filePath("PUNCT.dwg");
  o.FontName = "Arial";
  documents::TLspContainer lsp;
  lsp.OpenLspFile(dir.filePath("stop.lsp"), false);
  lsp.InitParamLisp("PLOVIT");
  const int before = lsp.CountLines();
  // The user presses Stop once the first points are in the script.
  QTimer stop;
  stop.setInterval(0);
  QObject::connect(&stop, &QTimer::timeout, [&lsp] {
    const int n = lsp.CountLines();
    if (n > 0 && lsp.GetItemLsp(n - 1).startsWith(QStringLiteral("(InsPt "))) ProcessRunning = false;
  });
  stop.start();
  WriteDrawPointsLsp(o, coo, lsp);
  stop.stop();
  QStringList lines;
  for (int i = before; i < lsp.CountLines(); ++i) lines << lsp.GetItemLsp(i);
  const qsizetype points = lines.filter(QRegularExpression("^\\(InsPt ")).size();
  EXPECT_GT(points, 0);
  EXPECT_LT(points, kPoints) << "the stop was seen";
  EXPECT_TRUE(lines.filter(QStringLiteral("(setq MaxDP")).isEmpty());
}
