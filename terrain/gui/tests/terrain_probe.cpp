// The probe of the terrain dialog's real-window test, run under a real X
// server with a window manager:
//   terrain_probe LANGUAGE_FILE PROGDIR PNG KEYS
// runs the M3D dialog on PROGDIR's exchange file with an operation that
// shows its steps and counts until it is stopped; once the window is framed
// and the job runs it saves the window as PNG, reports the texts
// ("TITLE", "ACTION", "STEP", "BAR", "FITS") and sends KEYS with xdotool
// ("Escape", "alt+F4"); at the end "RESULT" with the closing text, the
// exchange file's size and whether "Entities.lsp" is left.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cstdio>

#include "CommandTable.h"
#include "ExecutaCalculeModel.h"
#include "FormModel3D.h"
#include "LangFile.h"
#include "ControlTable.h"
#include "LayoutCheck.h"
#include "ProgressBarProc.h"
#include "TerrainRun.h"
#include "WindowFrame.h"
#include "WindowProbe.h"

using namespace plovit::terrain;
using namespace plovit::terrain::gui;
using namespace plovit::test::probe;

namespace {

bool Whole(QLabel* l) { return !l->isVisible() || l->width() >= l->sizeHint().width(); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: terrain_probe LANGUAGE_FILE PROGDIR PNG KEYS\n");
    return 2;
  }
  plovit::frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  const QString prog = QString::fromLocal8Bit(argv[2]) + '/';
  const QString png = QString::fromLocal8Bit(argv[3]), keys = QString::fromLocal8Bit(argv[4]);
  plovit::frame::ProgramPaths paths;
  paths.caleProg = prog;
  paths.cfgFileName = prog + "Plovit.cfg";
  paths.iniFileName = prog + "Plovit.ini";
  paths.exchFileName = prog + "Plovit.$$$";
  paths.errFileName = prog + "Plovit.err";
  paths.entitiesLspFileName = prog + "Entities.lsp";
  std::atomic<bool> ended{false};
  SetTerrainOperation(tmBuild, [&](TExecutaCalculeModel& job) {
    job.ShowStep(1, 2);
    job.OperInit(20000);
    for (int i = 0; !job.Terminated(); ++i) {
      if (i < 12000) job.OperStep();
      QThread::usleep(50);
    }
    QFile lsp(paths.entitiesLspFileName);
    if (lsp.open(QIODevice::WriteOnly)) lsp.write("(princ)\r\n");
    ended = true;
  });
  plovit::frame::RunValues values;
  values.code = QStringLiteral("M3D");
  QElapsedTimer sinceKey;
  RunModel3DIn(values, paths, [&](TFormModel3D& form) {
    QTimer::singleShot(0, &form, [&] {
      if (!WaitFramed(&form)) std::printf("NOTFRAMED\n");
      WaitUntil([&] { return form.LabelInfo->isVisible() && form.ProgressBarProcCalc->value() >= 30; }, 10000);
      // What the step's texts changed is laid out and painted first.
      SyncX();
      // Once framed, the window stands wholly on its work area.
      WaitOnWorkArea(&form);
      std::printf("WINDOW FormModel3D %s\n", qPrintable(RectText(plovit::WindowFrameGeometry(&form))));
      for (const QString& p : LayoutProblems(&form)) std::printf("LAYOUT %s\n", qPrintable(p));
      // The window against its control table (PLOVIT_CONTROLS names the file).
      if (const QString table = qEnvironmentVariable("PLOVIT_CONTROLS"); !table.isEmpty()) {
        const QString cls = QString::fromLatin1(form.metaObject()->className()).section(QStringLiteral("::"), -1);
        for (const QString& m : plovit::test::controls::Missing(&form, table, cls, cls))
          std::printf("MISSING %s %s\n", qPrintable(cls), qPrintable(m));
      }
      const QRect frame = plovit::WindowFrameGeometry(&form);
      form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(png);
      std::printf("TITLE %s\n", qPrintable(form.windowTitle()));
      std::printf("ACTION %s\n", qPrintable(form.LabelActiune->text()));
      std::printf("STEP %s\n", qPrintable(form.LabelInfo->text()));
      std::printf("BAR %d\n", form.ProgressBarProcCalc->value());
      std::printf("FITS %d\n", Whole(form.LabelActiune) && Whole(form.LabelInfo) &&
                                   form.ProgressBarProcCalc->geometry().right() < form.width() &&
                                   form.LabelInfo->geometry().right() < form.width());
      std::fflush(stdout);
      XdoNow({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(form.winId())});
      sinceKey.start();
      XKeyFocused(&form, keys);
    });
  });
  std::printf("RESULT pending=%s exch=%lld lsp=%d ended=%d ms=%lld\n", qPrintable(values.pendingCadCall),
              static_cast<long long>(QFileInfo(paths.exchFileName).size()),
              int(QFileInfo::exists(paths.entitiesLspFileName)), int(ended.load()),
              static_cast<long long>(sinceKey.elapsed()));
  return 0;
}
