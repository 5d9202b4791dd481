// The helper of the signing dialog's window test under a real X server with
// a window manager: the /SF dialog of a program folder with the given PDF
// files in its grid (as a drop puts them there), driven with xdotool as a
// user does: the settings button, on the signature page the USB road, the
// refresh of the certificates and OK; then Sign, the PIN typed into the PIN
// dialog the program shows. Prints CHOSEN <certificate>, then SIGNED <the
// count hint> when the run is over. With PLOVIT_SIGN_PROBE_REFUSE set, the
// certificate is chosen from the list with the Down key and OK is expected
// to be refused (its message goes to the probe's log): prints STILLOPEN,
// then DONE.
//
//   app_sign_probe PROGDIR PINFILE PDF...
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "CommandTable.h"
#include "DocumentationPages.h"
#include "FormOptVUD.h"
#include "GeneralPages.h"
#include "ProgramPaths.h"
#include "RunSignPdf.h"
#include "SignPdfForms.h"
#include "TypingWaits.h"
#include "WindowProbe.h"
#include "WorkPages.h"

namespace {

using namespace plovit::test::probe;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: app_sign_probe PROGDIR PINFILE PDF...\n");
    return 2;
  }
  QFile pinFile(args[1]);
  if (!pinFile.open(QIODevice::ReadOnly)) return 2;
  const QString pin = QString::fromUtf8(pinFile.readAll()).trimmed();
  plovit::cadastre::gui::RegisterGeneralPages();
  plovit::cadastre::gui::RegisterDocumentationPages();
  plovit::cadastre::gui::RegisterWorkPages();
  plovit::cadastre::gui::InstallSignPasswordDialog();  // the program's own PIN dialog

  int state = 0;
  const bool refuse = qEnvironmentVariableIsSet("PLOVIT_SIGN_PROBE_REFUSE");
  plovit::cadastre::gui::SetOptVUDModalRunner([&](plovit::cadastre::gui::TFormOptVUD& form) {
    form.show();
    if (!WaitFramed(&form)) std::printf("NOFRAME\n");
    form.activateWindow();
    WaitReady(&form);
    WaitPlacedWork(&form);
    auto* usb = qobject_cast<QRadioButton*>(form.FindPageControl(QStringLiteral("RadioTipOperSemnSE1")));
    auto* refresh = qobject_cast<QAbstractButton*>(form.FindPageControl(QStringLiteral("ButtonRefreshCertSE")));
    auto* combo = qobject_cast<QComboBox*>(form.FindPageControl(QStringLiteral("ComboBoxCertSE")));
    if (!usb || !refresh || !combo) {
      std::printf("NOCONTROL\n");
      form.reject();
      return int(QDialog::Rejected);
    }
    XClickIn(usb, QPoint(8, usb->height() / 2));
    if (!WaitUntil([usb] { return usb->isChecked(); }, 5000)) std::fprintf(stderr, "the USB road was not chosen\n");
    WaitUntil([refresh] { return refresh->isVisible(); }, 5000);
    XClick(refresh);
    if (refuse) {
      // No certificate names the person: the surveyor picks one from the list.
      if (!WaitUntil([combo] { return combo->count() > 0; }, 15000))
        std::fprintf(stderr, "the refresh listed no certificate\n");
      QWidget* edit = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
      XClickIn(edit, edit->rect().center());
      WaitUntil([edit] { return edit->hasFocus(); }, 5000);
      XKeyFocused(edit, QStringLiteral("Down"));
      WaitUntil([combo] { return !combo->currentText().isEmpty(); }, 5000);
    } else if (!WaitUntil([combo] { return combo->count() > 0 && !combo->currentText().isEmpty(); }, 15000)) {
      std::fprintf(stderr, "the refresh listed no certificate\n");
    }
    std::printf("CHOSEN %s\n", qPrintable(combo->currentText()));
    // A picture of the page for a person to look at, when asked for.
    if (const QString shots = qEnvironmentVariable("PLOVIT_SCREENSHOTS"); !shots.isEmpty()) {
      Settle(300);
      const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
      QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                   shots + QStringLiteral("/sf-token-options-") + scale + QStringLiteral(".png")});
    }
    std::fflush(stdout);
    QWidget* ok = form.Button(QStringLiteral("ButtonOK"));
    // Where OK stands, in screen pixels, against the screen; whether a click
    // at its centre reaches it (no other window over it).
    {
      const qreal k = ok->devicePixelRatioF();
      const QRect r(ok->mapToGlobal(QPoint(0, 0)), ok->size());
      const QRect screen = ok->screen()->geometry();
      std::printf("OKRECT %d %d %d %d SCREEN %d %d HIT %d\n", int(r.x() * k), int(r.y() * k), int(r.width() * k),
                  int(r.height() * k), int(screen.width() * k), int(screen.height() * k),
                  QApplication::widgetAt(ok->mapToGlobal(ok->rect().center())) == ok ? 1 : 0);
      std::fflush(stdout);
    }
    XClickIn(ok, ok->rect().center());
    WaitUntil([&form] { return !form.isVisible(); }, 10000);
    if (form.isVisible()) {
      std::printf("STILLOPEN %s\n", qPrintable(form.LastSaveError()));
      form.reject();
    }
    state = 2;
    return form.result();
  });

  plovit::frame::RunValues values;
  values.code = QStringLiteral("/SF");
  const plovit::frame::ProgramPaths paths = plovit::frame::DerivePaths(args[0] + QStringLiteral("/Plovit"));
  plovit::cadastre::gui::TFormSignPdfFiles form(paths.caleProg + QStringLiteral("VUD.ini"), paths.iniFileName);
  plovit::app::ConnectSignSettings(form, values, paths);
  form.AddFilesToGrid(args.mid(2));
  std::fprintf(stderr, "probe: showing the dialog\n");
  if (!ShowFramed(&form)) return 1;
  WaitReady(&form);
  std::fprintf(stderr, "probe: the dialog is ready\n");

  QTimer step;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&step, &QTimer::timeout, [&] {
    if (clock.elapsed() > 60000) {
      std::printf("TIMEOUT in state %d\n", state);
      std::fflush(stdout);
      std::_Exit(1);
    }
    if (state == 2 && refuse) {
      state = 5;
      std::printf("DONE\n");
      std::fflush(stdout);
      form.close();
      app.quit();
    } else if (state == 0) {
      state = 1;
      QTimer::singleShot(0, &form, [&form] { XClick(form.findChild<QPushButton*>(QStringLiteral("ToolButtonOptVUD"))); });
    } else if (state == 2 && form.isActiveWindow() && !QApplication::activeModalWidget()) {
      state = 3;
      // Clicked from a timer of its own: the run's dialogs open inside the
      // click, and this step timer must go on firing meanwhile.
      QTimer::singleShot(0, &form, [&form] { XClick(form.findChild<QPushButton*>(QStringLiteral("ButtonSign"))); });
    } else if (state == 3) {
      QWidget* m = QApplication::activeModalWidget();
      if (m && m->objectName() == QLatin1String("FormDlgPass") && m->isActiveWindow()) {
        state = 4;
        auto* edit = m->findChild<QLineEdit*>(QStringLiteral("EditPassAut"));
        XClickIn(edit, edit->rect().center());
        WaitKeys(edit, "a click");
        XTypeFocused(edit, pin);
        WaitUntil([edit, &pin] { return edit->text() == pin; }, 5000);
        XKeyFocused(edit, QStringLiteral("Return"));
      } else if (m && m != &form && m->objectName() != QLatin1String("FormDlgPass") && m->isActiveWindow()) {
        std::printf("MESSAGE %s\n", qPrintable(m->objectName()));
        XKeyFocused(m, QStringLiteral("Return"));
      }
    } else if (state == 4 && !form.Running() && !QApplication::activeModalWidget()) {
      std::printf("SIGNED %s\n", qPrintable(form.CountHint()));
      std::fflush(stdout);
      form.close();
      app.quit();
    }
  });
  step.start(200);
  app.exec();
  return 0;
}
