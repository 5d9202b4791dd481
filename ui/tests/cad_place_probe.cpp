// Helper of the placement test under a real X server: "cad X Y W H" shows a
// plain top-level window registered on the window bus as the CAD main window
// and waits; "dialog" finds that window on the bus, remembers its centre as
// the CAD link does at start, shows a dialog placed over the CAD window and
// prints where the X server put both windows (read with xwininfo).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "WindowFrame.h"
#include "FormPlace.h"
#include "WindowBus.h"

using namespace plovit::ui;

namespace {

void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Events until the window is shown by the X server (at most 30 s): its
// place is then the server's, whatever the machine's load.
void PumpUntilExposed(QWidget& w) {
  QElapsedTimer t;
  t.start();
  while (!(w.windowHandle() && w.windowHandle()->isExposed()) && t.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
}

// "x y w h" of the named window as the X server has it.
QString XWinInfo(const QString& title) {
  QProcess p;
  p.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
  if (!p.waitForFinished(10000)) return QStringLiteral("none");
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  auto num = [&out](const char* key) {
    QRegularExpression re(QString::fromLatin1(key) + QStringLiteral(":\\s*(-?\\d+)"));
    auto m = re.match(out);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
  };
  return num("Absolute upper-left X") + ' ' + num("Absolute upper-left Y") + ' ' + num("Width") + ' ' +
         num("Height");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 6 && args[1] == QLatin1String("cad")) {
    QWidget cad;
    cad.setWindowTitle(QStringLiteral("Simulated CAD"));
    cad.setGeometry(args[2].toInt(), args[3].toInt(), args[4].toInt(), args[5].toInt());
    cad.show();
    PumpUntilExposed(cad);
    auto bus = plovit::BusWindow::Register(QStringLiteral("CadMainWindow"), cad.windowTitle());
    if (!bus) return 2;
    bus->SetPlacement(plovit::WindowFrameGeometry(&cad), plovit::WindowShowState::Normal);
    std::printf("CADUP\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
  }
  if (args.size() >= 2 && args[1] == QLatin1String("dialog")) {
    WindowHandle cad = 0;
    QElapsedTimer t;
    t.start();
    while (!(cad = plovit::FindWindowOfClass(QStringLiteral("CadMainWindow"))) && t.elapsed() < 10000) Pump(100);
    if (!cad || !StoreCadWindowCentre(cad)) {
      std::printf("NOCAD\n");
      return 3;
    }
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Plovit probe dialog"));
    dlg.resize(400, 300);
    CenterFormOverCad(&dlg);
    dlg.show();
    PumpUntilExposed(dlg);
    std::printf("CENTRE %d %d\n", CadCentre.x(), CadCentre.y());
    std::printf("CAD %s\n", qPrintable(XWinInfo(QStringLiteral("Simulated CAD"))));
    std::printf("DIALOG %s\n", qPrintable(XWinInfo(dlg.windowTitle())));
    return 0;
  }
  return 1;
}
