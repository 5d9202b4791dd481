// The parcel table typed into as a user would: a real window under Xvfb with
// a window manager, the decimals typed by xdotool, the total read back, the
// window closed with Escape and the settings it wrote read again. The test
// program runs itself as the probe (PLOVIT_TABPARC_PROBE names the folder).
#include "FormTabParc.h"

#include "MyIniFis.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

TEST(TabParcXvfb, Probe) {
  const QString dir = qEnvironmentVariable("PLOVIT_TABPARC_PROBE");
  if (dir.isEmpty()) GTEST_SKIP() << "run as the probe of TypedDecimalsAndEscape";
  TTabParcFiles files{dir + "/p.ini", dir + "/exch.$$$", {}, {}};
  TFormTabParc form(files);
  int closed = 0;
  form.OnClosed = [&] { ++closed; };
  form.OnZoomSel = [](quint32) {};
  form.show();
  if (!test::probe::WaitFramed(&form)) {
    std::printf("NOT FRAMED\n");
    FAIL();
  }
  namespace probe = test::probe;
  if (!probe::WaitReady(&form)) {
    std::printf("NOT READY\n");
    FAIL();
  }
  QSpinBox* spin = form.SpinEditUMNrZecSupr;
  probe::XClickIn(spin, QPoint(8, spin->height() / 2));
  auto* edit = spin->findChild<QLineEdit*>();
  if (!edit || !probe::WaitFor("the decimals to have the focus", [&] { return spin->hasFocus(); }) ||
      !probe::XRetype(edit, "1", 12) || !probe::WaitFor("the decimals to take the typed value", [&] { return spin->value() == 1; }))
    FAIL();
  std::printf("TOTAL=%s\n", qPrintable(form.EditRealStot->text()));
  probe::XKeyFocused(&form, "Escape");
  probe::WaitFor("the window to close", [&] { return !form.isVisible(); }, 10000);
  std::printf("CLOSED=%d VISIBLE=%d\n", closed, form.isVisible() ? 1 : 0);
  std::fflush(stdout);
}

TEST(TabParcXvfb, TypedDecimalsAndEscape) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  QFile f(dir.filePath("exch.$$$"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("1;10.44;Ana;2A0F\r\n2;10.44;Ion;0\r\n");
  f.write(QByteArray("\xFF\xFE", 2) +
          QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  f.close();
  const QString self = QCoreApplication::applicationFilePath();
  const auto r = test::RunUnderWindowManager(
      QStringLiteral("\"%1\" --gtest_filter=TabParcXvfb.Probe").arg(self), QStringLiteral("1600x1200x24"),
      {"PLOVIT_TABPARC_PROBE=" + dir.path()});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("TOTAL=20.8 mp")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("CLOSED=1 VISIBLE=0")) << r.out.toStdString();
  EXPECT_EQ(IniReadValue(dir.filePath("p.ini"), "FormTabParc setting", "NrZecSup", -1).toInt(), 1);
}
