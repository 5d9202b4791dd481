// The value-of-services report typed into as a user would: a real window
// under Xvfb with a window manager, in Romanian at 96 and 144 DPI (scale 1.5),
// its pictures kept in tests/rapcalcval-shots/ of the build. At scale 1 the
// delivery number and the VAT are typed, Alt+G generates the report, the zoom
// is typed and Return applies it, Escape closes: the values are read back
// from "VUD.ini" and the zoom from the settings file. The test program runs
// itself as the probe (PLOVIT_RAPCALCVAL_PROBE names the folder).
#include "FrmRapCalcVal.h"

#include "EditReal.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ValCountFixture.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"
#include "RunPictures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPdfView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace plovit::cadastre::gui {
namespace {

using namespace plovit::test::probe;

TEST_F(ValCountTest, Probe) {
  const QString prog = qEnvironmentVariable("PLOVIT_RAPCALCVAL_PROBE");
  if (prog.isEmpty()) GTEST_SKIP() << "run as the probe of RapCalcValXvfb.TypedValuesReportAndZoom";
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
  frame::LoadCommonLangTexts();
  const QString p = prog + u'/';
  const TRapCalcValFiles files{p, p + "Plovit.ini", p + "VUD.ini", p + "Plovit.cfg"};
  frame::TPlovCfgFile cfg(p);
  cfg.InitValCfg();
  const std::vector<Row> rows = Fixture();
  TMemRowStore grid(kSectorColCount, int(rows.size()) + 1);
  FillSector(grid, rows);
  TValReportArgs a;
  a.FileName = p + "S4.SCxml";
  a.NumeJud = "Cluj", a.NumeUAT = "Floreşti", a.NrSect = "4";
  a.OpenDirSaved = false;
  TFormRapCalcVal form(files, grid, cfg, PrepareValReportArgs(a));
  form.show();
  if (!WaitFramed(&form)) {
    std::printf("NOT FRAMED\n");
    FAIL();
  }
  form.activateWindow();
  // Ready: active, and the close button given the focus by the activation.
  if (!WaitUntil([&] { return form.isActiveWindow() && form.ButtonClose->hasFocus(); }, 20000)) {
    std::printf("NOT READY\n");
    FAIL();
  }
  // Placed by the window manager, its moves over, before the picture.
  if (!WaitReady(&form)) {
    std::printf("NOT READY\n");
    FAIL();
  }
  SyncX();
  const QString shot = qEnvironmentVariable("PLOVIT_RAPCALCVAL_SHOT");
  form.grab().save(shot + "-rapcalcval.png");
  std::printf("SIZE %d %d\n", form.width(), form.height());
  if (qEnvironmentVariable("PLOVIT_RAPCALCVAL_KEYS") == "1") {
    const auto focusOn = [](QWidget* w) {
      if (WaitUntil([w] { return w->hasFocus(); }, 10000)) return true;
      std::printf("NO FOCUS %s\n", qPrintable(w->objectName()));
      return false;
    };
    // Each key once the window holds the input focus, each next step once
    // the edit shows what the keys did.
    XClickIn(form.EditNrLivr, form.EditNrLivr->rect().center());
    if (!focusOn(form.EditNrLivr) || !XRetype(form.EditNrLivr, "7")) FAIL();
    XClickIn(form.EditRealCotaTVA, form.EditRealCotaTVA->rect().center());
    if (!focusOn(form.EditRealCotaTVA) || !XRetype(form.EditRealCotaTVA, "21")) FAIL();
    XKeyFocused(&form, "Tab");
    if (!WaitFor("the focus to leave the VAT edit", [&] { return !form.EditRealCotaTVA->hasFocus(); })) FAIL();
    XKeyFocused(&form, "alt+g");
    WaitFor("the report generated (the save button enabled)", [&] { return form.ButtonSave->isEnabled(); }, 60000);
    std::printf("SAVE=%d TOTAL=%s\n", form.ButtonSave->isEnabled() ? 1 : 0, qPrintable(form.EditRealPretTot->text()));
    XClickIn(form.ComboBoxZoom, QPoint(8, form.ComboBoxZoom->height() / 2));
    if (!WaitUntil([&] { return form.ComboBoxZoom->hasFocus() || form.ComboBoxZoom->lineEdit()->hasFocus(); }, 10000)) {
      std::printf("NO FOCUS zoom\n");
      FAIL();
    }
    if (!XRetype(form.ComboBoxZoom->lineEdit(), "150%")) FAIL();
    XKeyFocused(&form, "Return");
    WaitFor("the typed zoom applied", [&] { return form.Zoom() == 150; });
    std::printf("ZOOM=%d\n", form.Zoom());
    SyncX();
    form.grab().save(shot + "-rapcalcval-report.png");
    // The preview's menu with the mouse and the keys: "Selectaţi tot" (the
    // last item on), then "Copiaţi" (the first item on once selected).
    QApplication::clipboard()->clear();
    const auto menuPick = [&](const char* key) {
      XButtonIn(form.RichEditRaport, form.RichEditRaport->rect().center(), 3);
      if (!WaitUntil([&] { return form.PopupMenuRE->isVisible() && QApplication::activePopupWidget() == form.PopupMenuRE; },
                     10000))
        return false;
      // The menu takes the keyboard with a grab of its own once mapped: a
      // key sent before the grab holds is lost.
      WaitPopupGrab(form.PopupMenuRE);
      XKey(key);
      if (!WaitUntil([&] { return form.PopupMenuRE->activeAction() != nullptr; }, 5000)) return false;
      form.PopupMenuRE->grab().save(shot + "-rapcalcval-menu-" + key + ".png");
      XKey("Return");
      return WaitUntil([&] { return !form.PopupMenuRE->isVisible(); }, 5000);
    };
    const bool picked = menuPick("Up") && WaitUntil([&] { return !form.SelectedText().isEmpty(); }, 5000) &&
                        menuPick("Down") && WaitUntil([&] { return !QApplication::clipboard()->text().isEmpty(); }, 5000);
    std::printf("MENU=%d CLIP=%d\n", picked ? 1 : 0,
                QApplication::clipboard()->text().contains(QStringLiteral("Calculul valorilor aferente")) ? 1 : 0);
    XKeyFocused(&form, "Escape");
    WaitFor("the window to close", [&] { return !form.isVisible(); }, 10000);
    std::printf("VISIBLE=%d\n", form.isVisible() ? 1 : 0);
  }
  std::fflush(stdout);
}

TEST(RapCalcValXvfb, TypedValuesReportAndZoom) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("rapcalcval-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString self = QCoreApplication::applicationFilePath();
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    QTemporaryDir dir;
    const bool keys = QLatin1String(scale) == QLatin1String("1");
    const QString prefix = shots + "/romana-" + scale;
    const auto r = test::RunUnderWindowManager(
        QStringLiteral("\"%1\" --gtest_filter=ValCountTest.Probe").arg(self), QStringLiteral("1600x1200x24"),
        {"PLOVIT_RAPCALCVAL_PROBE=" + dir.path(), "PLOVIT_RAPCALCVAL_SHOT=" + prefix,
         QStringLiteral("PLOVIT_RAPCALCVAL_KEYS=") + (keys ? "1" : "0"), QStringLiteral("QT_SCALE_FACTOR=") + scale});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(prefix + "-rapcalcval.png"));
    if (!keys) continue;
    EXPECT_TRUE(r.out.contains("SAVE=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ZOOM=150")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("MENU=1 CLIP=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("VISIBLE=0")) << r.out.toStdString();
    const QString vud = test::PyIniSection(dir.filePath("VUD.ini"), "FormRapCalcVal setting");
    EXPECT_TRUE(vud.contains("NrLivr=7")) << vud.toStdString();
    QString tva;
    for (const QString& l : vud.split('\n'))
      if (l.startsWith("CotaTVA=")) tva = l.mid(8);
    EXPECT_DOUBLE_EQ(tva.toDouble(), 21) << vud.toStdString();
    EXPECT_EQ(IniReadValue(dir.filePath("Plovit.ini"), "FormRapCalcVal setting", "ZoomScale", QString()).toString(),
              "150%");
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
