// What the harnesses of the batch dialogs share when they play the editor's
// loop: the editor's window on the simulated CAD's bus, noting the CAD's
// answers and waiting for one with a time-out, and the texts of a saved
// drawing read by ezdxf.
#pragma once

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "PlovitTest.h"
#include "WindowBus.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace buseditor {

// The editor's window on the bus: it notes the answers. The CAD's windows
// are forgotten before and after, and no registry is read.
struct EditorWindow {
  std::unique_ptr<plovit::BusWindow> window;
  QStringList answers;
  explicit EditorWindow(const QString& className) {
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    plovit::CadWndParam = plovit::CadMainWnd = 0;
    window = plovit::BusWindow::Register(className, "Plovit");
    window->SetHandler([this](const plovit::CopyDataMessage& m) -> qint64 {
      answers << m.text;
      return 1;
    });
    plovit::SetCadLinkMainWindow(window->Handle());
    plovit::SendCadCmd = std::make_unique<plovit::TSendCadCmd>(window->Handle());
  }
  ~EditorWindow() {
    plovit::SendCadCmd.reset();
    plovit::SetCadLinkMainWindow(0);
    plovit::CadWndParam = plovit::CadMainWnd = 0;
    qunsetenv("PLOVIT_REGISTRY_FILE");
  }
  // True when the answer came within ms.
  bool WaitFor(const QString& answer, int ms) {
    QElapsedTimer t;
    t.start();
    while (!answers.contains(answer) && t.elapsed() < ms) plovit::PumpCadMessages(20);
    return answers.contains(answer);
  }
};

// The texts of a drawing's model space as ezdxf reads them ("\U+XXXX"
// escapes read as their characters); types: the entity types; a layer
// prefix to leave out (empty: none).
inline QStringList DxfTexts(const QString& file, const QString& types = "TEXT", const QString& skipLayer = {}) {
  const auto py = plovit::test::Run(
      cadsimtest::Python(),
      {"-c",
       "import sys, re, ezdxf\n"
       "u = lambda t: re.sub(r'\\\\U\\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), t)\n"
       "d = ezdxf.readfile(sys.argv[1])\n"
       "for e in d.modelspace().query(sys.argv[2]):\n"
       "  t = e.dxf.text if e.dxftype() == 'TEXT' else e.text\n"
       "  if not (sys.argv[3] and e.dxf.layer.startswith(sys.argv[3])): sys.stdout.buffer.write((u(t) + '\\n').encode())\n",
       file, types, skipLayer});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  return QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
}

}  // namespace buseditor
