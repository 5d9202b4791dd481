// The model viewer and its dialogs on a real X server with a window manager,
// for the screen test:
//   viewer_screen_probe LANGUAGE_FILE FILE3DS WORK_FOLDER SHOT_PREFIX
// shows the viewer on the 3DS file (its settings in WORK_FOLDER), then the
// viewport size and the properties dialogs over it, each once it is framed:
// "WINDOW name frame" for each, then every problem of LayoutCheck.h (and
// "TIP name hint" for the viewer's size and colour buttons), and
// the picture of each window as SHOT_PREFIX-name.png; "END" at the end.
#include <QApplication>
#include <QScreen>

#include <cstdio>

#include "FrmModelProp.h"
#include "FrmSizeSetup.h"
#include "FrmViewModel.h"
#include "LangFile.h"
#include "ControlTable.h"
#include "LayoutCheck.h"
#include "WindowFrame.h"
#include "WindowProbe.h"

using namespace plovit::viewer3d::gui;
using namespace plovit::test::probe;

namespace {

void Check(QWidget* w, const QString& name, const QString& prefix) {
  if (!WaitFramed(w)) std::printf("NOTFRAMED %s\n", qPrintable(name));
  // A window fitted to its screen before its frame came is fitted again once
  // framed: measured when it lies on its work area (or when the wait ends).
  WaitUntil([w] { return w->screen()->availableGeometry().contains(plovit::WindowFrameGeometry(w)); }, 20000);
  SyncX();
  const QRect frame = plovit::WindowFrameGeometry(w);
  std::printf("WINDOW %s %s\n", qPrintable(name), qPrintable(RectText(frame)));
  for (const QString& p : LayoutProblems(w)) std::printf("%s\n", qPrintable(p));
  // The window against its control table (PLOVIT_CONTROLS names the file).
  if (const QString table = qEnvironmentVariable("PLOVIT_CONTROLS"); !table.isEmpty()) {
    const QString cls = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    for (const QString& m : plovit::test::controls::Missing(w, table, cls, cls))
      std::printf("MISSING %s %s\n", qPrintable(cls), qPrintable(m));
  }
  w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(prefix + u'-' + name + ".png");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  const QStringList a = QCoreApplication::arguments();
  if (a.size() < 5) {
    std::fprintf(stderr, "usage: viewer_screen_probe LANGUAGE_FILE FILE3DS WORK_FOLDER SHOT_PREFIX\n");
    return 2;
  }
  plovit::frame::LangFile().LoadLangFromFile(a[1]);
  TViewModelSetup s;
  s.ViewerMode = 1;
  s.File3DS = a[2];
  s.IniFile = a[3] + "/Plovit.ini";
  s.ExchangeFile = a[3] + "/Plovit.$$$";
  s.EntitiesFile = a[3] + "/Entities.lsp";
  s.ShowError = [](const QString& t) { std::printf("ERROR %s\n", qPrintable(t)); };
  s.ShowWarning = [](const QString& t) { std::printf("WARNING %s\n", qPrintable(t)); };
  TFormViewModel form(s);
  form.Textures().AskFile = [](const QString&) { return QString(); };
  form.show();
  if (!WaitUntil([&] { return form.Loaded() && form.View()->Initialized(); }, 20000)) std::printf("NOTLOADED\n");
  Check(&form, QStringLiteral("FormViewModel"), a[4]);
  for (const char* name : {"BtnSize", "BtnBackground"})
    if (auto* b = form.findChild<QWidget*>(QLatin1String(name))) std::printf("TIP %s %s\n", name, qPrintable(b->toolTip()));
  {
    const QSize full = form.screen()->size() * form.devicePixelRatioF();
    TFormSizeSetup d(&form, full.width(), full.height());
    d.InitComponents(form.View()->width(), form.View()->height());
    d.show();
    Check(&d, QStringLiteral("FormSizeSetup"), a[4]);
  }
  {
    TFormModelProp d(&form);
    d.show();
    Check(&d, QStringLiteral("FormModelProp"), a[4]);
  }
  std::printf("END\n");
  return 0;
}
