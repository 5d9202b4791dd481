// The helper of the documentation options' window test under a real X server
// with a window manager: runs the VUD command on a program folder, types the
// steps into the dialog's controls with xdotool as a user does, clicks OK and
// prints SAVED when the dialog closed having saved.
//
//   app_vud_probe PROGDIR PAGE,CONTROL,TEXT...
//     for each step: the page shown, a click on the control (by its object
//     name), its text selected and TEXT typed; "@Down" presses Down instead
//     (a drop-down list's next item)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <cstdio>

#include "CommandTable.h"
#include "FormOptVUD.h"
#include "GeneralPages.h"
#include "DocumentationPages.h"
#include "WorkPages.h"
#include "PlovitStart.h"
#include "ProgramPaths.h"
#include "RunVud.h"
#include "WindowProbe.h"

namespace {

using namespace plovit::test::probe;

void ClickOn(QWidget* w) { ClickAt(w, w->rect().center()); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: app_vud_probe PROGDIR PAGE,CONTROL,TEXT...\n");
    return 2;
  }
  using namespace plovit::documents;
  plovit::cadastre::gui::RegisterGeneralPages();
  plovit::cadastre::gui::RegisterDocumentationPages();
  plovit::cadastre::gui::RegisterWorkPages();
  const QStringList steps = args.mid(1);
  bool saved = false;
  plovit::cadastre::gui::SetOptVUDModalRunner([&](plovit::cadastre::gui::TFormOptVUD& form) {
    form.show();
    if (!WaitFramed(&form)) std::printf("NOFRAME\n");
    form.activateWindow();
    Settle(300);
    for (const QString& step : steps) {
      const int page = step.section(u',', 0, 0).toInt();
      const QString name = step.section(u',', 1, 1), text = step.section(u',', 2);
      form.SelectPage(page);
      Settle(300);
      QWidget* c = form.FindPageControl(name);
      if (!c) {
        std::printf("NOCONTROL %s\n", qPrintable(name));
        continue;
      }
      for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(c);
      Settle(200);
      ClickOn(c);
      if (text == QLatin1String("@Down")) {
        Xdo({QStringLiteral("key"), QStringLiteral("Escape")});  // the list opened by the click closed
        Xdo({QStringLiteral("key"), QStringLiteral("Down")});
        continue;
      }
      Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
      Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
      Xdo({QStringLiteral("key"), QStringLiteral("Tab")});
    }
    ClickOn(form.Button(QStringLiteral("ButtonOK")));
    QElapsedTimer t;
    t.start();
    while (form.isVisible() && t.elapsed() < 5000) Settle(20);
    saved = form.result() == QDialog::Accepted && form.ModalExit() == 1;
    if (form.isVisible()) {
      std::printf("STILLOPEN %s\n", qPrintable(form.LastSaveError()));
      form.reject();
    }
    return form.result();
  });
  plovit::frame::RunValues v;
  v.code = QStringLiteral("VUD");
  const plovit::frame::ProgramPaths paths = plovit::frame::DerivePaths(args[0] + QStringLiteral("/Plovit"));
  plovit::app::RunVudIn(v, paths);
  if (saved) std::printf("SAVED\n");
  std::fflush(stdout);
  return 0;
}
