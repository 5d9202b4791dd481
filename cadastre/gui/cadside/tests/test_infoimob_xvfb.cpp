// The information balloon used as a user would: a real window under Xvfb
// with a window manager; a click into the text, Ctrl+A and Ctrl+C typed by
// xdotool copy the whole text, Escape closes the balloon. The test program
// runs itself as the probe (PLOVIT_INFOIMOB_PROBE names the exchange file).
#include "FormShowInfoImob.h"

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWindow>

#include <cstdio>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

TEST(InfoImobXvfb, Probe) {
  const QString exch = qEnvironmentVariable("PLOVIT_INFOIMOB_PROBE");
  if (exch.isEmpty()) GTEST_SKIP() << "run as the probe of CopyTypedAndEscape";
  const QPoint p = QGuiApplication::primaryScreen()->availableGeometry().center() + QPoint(0, 120);
  TFormShowInfoImob form(exch, p);
  form.OnDeactivated = [] {};
  form.show();
  form.activateWindow();
  form.PlaceAtPickPoint();
  namespace probe = test::probe;
  // Frameless: no frame to wait for; shown by the server and active.
  probe::WaitFor("the balloon shown and active", [&] {
    return form.windowHandle() && form.windowHandle()->isExposed() && form.isActiveWindow();
  });
  if (!form.isVisible()) {
    std::printf("NOT SHOWN\n");
    FAIL();
  }
  probe::XClickIn(form.RichEditInfo, QPoint(20, 20));
  probe::WaitFor("the text to have the focus", [&] { return form.RichEditInfo->hasFocus(); });
  probe::XKeyFocused(&form, "ctrl+a");
  probe::WaitFor("the whole text selected", [&] { return form.RichEditInfo->textCursor().hasSelection(); });
  probe::XKeyFocused(&form, "ctrl+c");
  probe::WaitFor("the text on the clipboard", [] { return !QGuiApplication::clipboard()->text().isEmpty(); }, 10000);
  const QString copied = QGuiApplication::clipboard()->text();
  std::printf("COPIED=%d\n", copied.contains(QStringLiteral("Destinaţie = Intravilan")) ? 1 : 0);
  probe::XKeyFocused(&form, "Escape");
  probe::WaitFor("the balloon to close", [&] { return !form.isVisible(); }, 10000);
  std::printf("VISIBLE=%d\n", form.isVisible() ? 1 : 0);
  std::fflush(stdout);
}

TEST(InfoImobXvfb, CopyTypedAndEscape) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  QFile f(dir.filePath("exch.$$$"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("IMOB_DATA\r\nT\r\n13\r\n\r\n7\r\n1234\r\n\r\n\r\nIntravilan\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  f.write(QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  f.close();
  const QString self = QCoreApplication::applicationFilePath();
  const auto r = test::RunUnderWindowManager(QStringLiteral("\"%1\" --gtest_filter=InfoImobXvfb.Probe").arg(self),
                                             QStringLiteral("1280x1024x24"),
                                             {"PLOVIT_INFOIMOB_PROBE=" + dir.filePath("exch.$$$")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("COPIED=1")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("VISIBLE=0")) << r.out.toStdString();
}
