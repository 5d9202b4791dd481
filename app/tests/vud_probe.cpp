// The helper of the documentation options' window test under a real X server
// with a window manager: runs the VUD command on a program folder, types the
// steps into the dialog's controls with xdotool as a user does, clicks OK and
// prints SAVED when the dialog closed having saved.
//
//   app_vud_probe PROGDIR PAGE,CONTROL,TEXT...
//     for each step: the page shown, a click on the control (by its object
//     name), its text selected and TEXT typed; "@Down" presses Down instead
//     (a drop-down list's next item)
#include <QAbstractSpinBox>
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

// What a control shows as its value: a line edit's text, a list's current
// item, a spin box's text.
QString TextOf(QWidget* c) {
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
  if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) return s->text();
  if (auto* e = c->findChild<QLineEdit*>()) return e->text();
  return {};
}

// The control, or a part of it, holds the keyboard focus.
bool Focused(QWidget* c) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == c || c->isAncestorOf(f));
}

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
    WaitReady(&form);
    for (const QString& step : steps) {
      const int page = step.section(u',', 0, 0).toInt();
      const QString name = step.section(u',', 1, 1), text = step.section(u',', 2);
      form.SelectPage(page);
      QWidget* c = form.FindPageControl(name);
      if (!c) {
        std::printf("NOCONTROL %s\n", qPrintable(name));
        continue;
      }
      if (!WaitUntil([c] { return c->isVisible(); }, 5000))
        std::fprintf(stderr, "the control %s was not shown on page %d\n", qPrintable(name), page);
      XClickIn(c, c->rect().center());
      if (text == QLatin1String("@Down")) {
        // The list opened by the click closed, then its next item.
        if (!WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
          std::fprintf(stderr, "the click on %s opened no list\n", qPrintable(name));
        XKey(QStringLiteral("Escape"));  // to the open list, which holds the keyboard
        if (!WaitUntil([c] { return !QApplication::activePopupWidget() && Focused(c); }, 5000))
          std::fprintf(stderr, "the list of %s did not close back to it\n", qPrintable(name));
        const QString was = TextOf(c);
        XKeyFocused(&form, QStringLiteral("Down"));
        if (!WaitUntil([&] { return TextOf(c) != was; }, 5000))
          std::fprintf(stderr, "Down left %s at '%s'\n", qPrintable(name), qPrintable(was));
        continue;
      }
      if (!WaitUntil([c] { return Focused(c); }, 5000))
        std::fprintf(stderr, "the control %s did not take the focus\n", qPrintable(name));
      const QString was = TextOf(c);
      XKeyFocused(&form, QStringLiteral("ctrl+a"));
      XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
      if (!WaitUntil([&] { return TextOf(c) != was || was == text; }, 5000))
        std::fprintf(stderr, "typing '%s' left %s at '%s'\n", qPrintable(text), qPrintable(name), qPrintable(was));
      XKeyFocused(&form, QStringLiteral("Tab"));
      if (!WaitUntil([c] { return !Focused(c); }, 5000))
        std::fprintf(stderr, "Tab did not move the focus out of %s\n", qPrintable(name));
    }
    QWidget* ok = form.Button(QStringLiteral("ButtonOK"));
    XClickIn(ok, ok->rect().center());
    WaitUntil([&form] { return !form.isVisible(); }, 5000);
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
