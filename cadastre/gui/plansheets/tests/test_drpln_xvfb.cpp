// The plan sheets dialog under a real X server with a window manager, in
// Romanian at 96 and 144 DPI (scale 1.5): its three pages and the preview of
// laid-out frames captured at the size it opens with (pictures kept in
// tests/drpln-shots/ of the build). At scale 1 the zone comes from a CAD
// answer, the start number and the frame width are typed with xdotool, the
// layout runs and the preview shows the numbered frames, Escape closes; the
// typed values are read back from the settings file. The test program runs
// itself as the probe (PLOVIT_DRPLN_PROBE names the folder).
#include "FormDrPln.h"

#include "EditReal.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"
#include "RunPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace plovit::cadastre::gui {
namespace {

using namespace plovit::test::probe;

TEST(DrPlnXvfb, Probe) {
  const QString prog = qEnvironmentVariable("PLOVIT_DRPLN_PROBE");
  if (prog.isEmpty()) GTEST_SKIP() << "run as the probe of DrPlnXvfb.PagesFramesAndTypedValues";
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
  frame::LoadCommonLangTexts();
  const QString p = prog + u'/';
  TDrPlnFiles files{p, p + "Plovit.cfg", p + "Plovit.ini", p + "Plovit.$$$", p + "Entities.lsp", 0};
  TFormDrPln form(files);
  form.HaveCad = [] { return true; };
  form.SendCmd = [](const QString&) {};
  form.SendCode = [](const QString&, quint64) {};
  form.show();
  if (!WaitFramed(&form)) {
    std::printf("NOT FRAMED\n");
    FAIL();
  }
  form.activateWindow();
  // Placed by the window manager, its moves over, and active.
  if (!WaitReady(&form)) {
    std::printf("NOT READY\n");
    FAIL();
  }
  const QString shot = qEnvironmentVariable("PLOVIT_DRPLN_SHOT");
  for (int page = 0; page < 3; ++page) {
    form.PageControlSel->setCurrentIndex(page);
    if (!WaitFor("the page shown", [&] { return form.PageControlSel->currentWidget()->isVisible(); })) FAIL();
    SyncX();
    form.grab().save(shot + QStringLiteral("-drpln-%1.png").arg(page));
  }
  std::printf("SIZE %d %d\n", form.width(), form.height());
  // Numbers tall enough to read in the preview; the zone as the CAD answers a pick.
  form.EditRealHtxt->SetValueReal(60);
  form.RequestPoly(true);
  QFile f(files.ExchFile);
  if (!f.open(QIODevice::WriteOnly)) FAIL();
  f.write("ENT_POLY\r\n2A\r\n1 0 0\r\n2 1200 0\r\n3 1200 900\r\n4 300 1300\r\n5 0 900\r\nEND\r\n");
  f.close();
  form.OnCopyData("POLY_SAVED", 1);
  const bool keys = qEnvironmentVariable("PLOVIT_DRPLN_KEYS") == "1";
  if (keys) {
    // Each edit clicked until it has the focus; what is typed awaited
    // until the edit shows it (each change lays the frames out again).
    for (const auto& [edit, text] : {std::pair<QLineEdit*, QString>{form.EditNrStart, "5"}, {form.EditRealChenW, "250"}}) {
      XClickIn(edit, edit->rect().center());
      if (!WaitFor(qPrintable(edit->objectName() + " to have the focus"), [e = edit] { return e->hasFocus(); }) ||
          !XRetype(edit, text))
        FAIL();
    }
    XKeyFocused(&form, "Tab");
    if (!WaitFor("the focus to leave the frame width", [&] { return !form.EditRealChenW->hasFocus(); })) FAIL();
  }
  const int before = form.LayoutsStarted();
  WaitFor("the last layout of the frames to be complete", [&] {
    return !form.LayoutRunning() && form.CompletionsRun() >= form.LayoutsStarted() && form.Frames().Count() > 0;
  });
  SyncX();
  form.grab().save(shot + "-drpln-frames.png");
  const TRectReal first = form.Frames().Get(0);
  std::printf("FRAMES=%d FIRST=%s W=%g LAYOUTS=%d TITLE=%s\n", form.Frames().Count(), qPrintable(first.id),
              first.Right - first.Left, form.LayoutsStarted() - before, qPrintable(form.PreviewTitle()));
  if (keys) {
    XKeyFocused(&form, "Escape");
    WaitFor("the window to close", [&] { return !form.isVisible(); }, 10000);
    std::printf("VISIBLE=%d\n", form.isVisible() ? 1 : 0);
  }
  std::fflush(stdout);
}

TEST(DrPlnXvfb, PagesFramesAndTypedValues) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("drpln-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString self = QCoreApplication::applicationFilePath();
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    QTemporaryDir dir;
    const bool keys = QLatin1String(scale) == QLatin1String("1");
    const QString prefix = shots + "/romana-" + scale;
    const auto r = test::RunUnderWindowManager(
        QStringLiteral("\"%1\" --gtest_filter=DrPlnXvfb.Probe").arg(self), QStringLiteral("1600x1200x24"),
        {"PLOVIT_DRPLN_PROBE=" + dir.path(), "PLOVIT_DRPLN_SHOT=" + prefix,
         QStringLiteral("PLOVIT_DRPLN_KEYS=") + (keys ? "1" : "0"), QStringLiteral("QT_SCALE_FACTOR=") + scale});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    for (const char* s : {"-drpln-0.png", "-drpln-1.png", "-drpln-2.png", "-drpln-frames.png"})
      EXPECT_TRUE(QFileInfo::exists(prefix + s)) << s;
    EXPECT_FALSE(r.out.contains("FRAMES=0")) << r.out.toStdString();
    if (!keys) continue;
    EXPECT_TRUE(r.out.contains("FIRST=5 W=250")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("VISIBLE=0")) << r.out.toStdString();
    EXPECT_EQ(IniReadValue(dir.filePath("Plovit.ini"), kDrPlnSection, "NrStart", QString()).toString(), "5");
    EXPECT_EQ(IniReadValue(dir.filePath("Plovit.ini"), kDrPlnSection, "ChenW", QString()).toDouble(), 250);
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
