// The KML window under a real X server, for the window test: shown over a
// prepared program folder at the size it opens with, its picture saved; with
// "keys" the file name typed into the file field and Return pressed; the
// points the drawing wrote printed ("DRAWN n"), or what stopped it.
#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "CoordixLib.h"
#include "FormDrawKml.h"
#include "LangFile.h"
#include "ControlTable.h"
#include "LayoutCheck.h"
#include "LangTexts.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::test::probe;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: kml_probe LNG SHOT PROGDIR KMLFILE [keys]\n");
    return 2;
  }
  frame::LangFile().LoadLangFromFile(args[0]);
  frame::LoadCommonLangTexts();
  const QString prog = args[2] + QLatin1Char('/');
  frame::SetCoordixProgramFolder(args[2]);
  imagery::gui::TDrawKmlSetup s;
  s.CaleProg = prog;
  s.CfgFile = prog + QStringLiteral("Plovit.cfg");
  s.IniFile = prog + QStringLiteral("Plovit.ini");
  s.ExchFile = prog + QStringLiteral("Plovit.$$$");
  s.LspFile = prog + QStringLiteral("Entities.lsp");
  imagery::gui::TFormDrawKmlFile form(s);
  form.show();
  if (!WaitFramed(&form)) {
    std::printf("NOTFRAMED\n");
    return 1;
  }
  form.activateWindow();
  WaitReady(&form);
  form.grab().save(args[1] + QStringLiteral("-kml.png"));
  std::printf("SIZE %d %d\n", form.width(), form.height());
  SyncX();
  // A window moves onto its work area once framed.
  WaitOnWorkArea(&form);
  std::printf("WINDOW %s %s\n", "kml", qPrintable(RectText(plovit::WindowFrameGeometry(&form))));
  for (const QString& p : LayoutProblems(&form)) std::printf("LAYOUT %s\n", qPrintable(p));
  // The window against its control table (PLOVIT_CONTROLS names the file).
  if (const QString table = qEnvironmentVariable("PLOVIT_CONTROLS"); !table.isEmpty()) {
    const QString cls = QString::fromLatin1(form.metaObject()->className()).section(QStringLiteral("::"), -1);
    for (const QString& m : plovit::test::controls::Missing(&form, table, cls, cls))
      std::printf("MISSING %s %s\n", qPrintable(cls), qPrintable(m));
  }
  if (args.value(4) == QLatin1String("keys")) {
    auto* edit = form.ButtonedEditFileKml;
    ClickAt(edit, edit->rect().center());
    WaitUntil([edit] { return edit->hasFocus(); }, 10000);
    XTypeFocused(&form, args[3]);
    WaitUntil([&] { return edit->text() == args[3]; }, 10000);
    KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
    if (form.isVisible()) {
      std::printf("STILLOPEN %s\n", qPrintable(form.ButtonedEditFileKml->text()));
      return 1;
    }
    std::printf("DRAWN %d\n", form.PointsWritten());
  }
  std::fflush(stdout);
  return 0;
}
