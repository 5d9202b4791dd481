// The helper of the documentation options' window test under a real X server
// with a window manager: runs the VUD command on a program folder, types the
// steps into the dialog's controls with xdotool as a user does, clicks OK and
// prints SAVED when the dialog closed having saved. When OK leaves it open
// (a check failed: an error box is closed by Enter, the pointer left where
// it is), it prints STILLOPEN, then "FOCUS name" (the control holding the
// focus) and "POINTER name" (the named control under the mouse pointer).
//
//   app_vud_probe PROGDIR PAGE,CONTROL,TEXT...
//     for each step: the page shown, a click on the control (by its object
//     name), its text selected and TEXT typed; "@Down" presses Down instead
//     (a drop-down list's next item); "@Tick" and "@Untick" click a check box
//     when it is not so already
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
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
#include "TypingWaits.h"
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

// The nearest named widget at or above w ("none" for no widget).
QString NamedAt(QWidget* w) {
  while (w && w->objectName().isEmpty()) w = w->parentWidget();
  return w ? w->objectName() : QStringLiteral("none");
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
      if (text == QLatin1String("@Tick") || text == QLatin1String("@Untick")) {
        auto* box = qobject_cast<QAbstractButton*>(c);
        const bool want = text == QLatin1String("@Tick");
        if (!box) {
          std::printf("NOCHECKBOX %s\n", qPrintable(name));
          continue;
        }
        if (box->isChecked() != want) {
          WaitPlaceHeld(box);
          XClickIn(box, box->rect().center());
        }
        WaitFor("the check box to take the click", [box, want] { return box->isChecked() == want; });
        continue;
      }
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
    // A failed check's error box is closed by its keyboard, as the pointer
    // is to show where the dialog puts it.
    // A failed check is told (in a box where the run shows boxes, closed by
    // its keyboard) before the click's handling ends.
    TModalSteps boxes;
    boxes.Push([](QWidget* box) { XKeyFocused(box, QStringLiteral("Return")); });
    QWidget* ok = form.Button(QStringLiteral("ButtonOK"));
    WaitPlaceHeld(ok);
    XClickIn(ok, ok->rect().center());
    WaitFor("the dialog to close or to tell its failed check",
            [&form] { return !form.isVisible() || form.LastCheckFail().has_value(); });
    saved = form.result() == QDialog::Accepted && form.ModalExit() == 1;
    if (form.isVisible()) {
      std::printf("STILLOPEN %s\n", qPrintable(form.LastSaveError()));
      HandleQueued();
      std::printf("FOCUS %s\n", qPrintable(NamedAt(QApplication::focusWidget())));
      std::printf("POINTER %s\n", qPrintable(NamedAt(QApplication::widgetAt(QCursor::pos()))));
      if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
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
