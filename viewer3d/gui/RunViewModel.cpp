#include "RunViewModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "CommandTable.h"
#include "FrmViewModel.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "WindowBus.h"

namespace plovit::viewer3d::gui {

namespace {
TTerrainDialogRunner& TerrainRunner() {
  static TTerrainDialogRunner r;
  return r;
}
}  // namespace

void SetTerrainDialogRunner(TTerrainDialogRunner runner) { TerrainRunner() = std::move(runner); }

int RunViewModel(frame::RunValues& v) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TViewModelSetup s;
  s.ViewerMode = v.viewModelPage;
  if (s.ViewerMode < 1 || s.ViewerMode > 4) {
    std::fprintf(stderr, "Plovit %s: no viewer mode for this command\n", v.code.toLocal8Bit().constData());
    return 1;
  }
  if (s.ViewerMode >= 3 && !TerrainRunner()) {
    std::fprintf(stderr, "Plovit %s: the terrain dialog that computes what the viewer shows is not available\n",
                 v.code.toLocal8Bit().constData());
    return 1;
  }
  s.File3DS = s.ViewerMode == 1 ? v.workFile : QString();
  if (s.ViewerMode <= 2 && !v.workFile.isEmpty()) s.InitialDir = QFileInfo(v.workFile).absolutePath();
  s.ExchangeFile = paths.exchFileName;
  s.EntitiesFile = paths.entitiesLspFileName;
  s.IniFile = paths.iniFileName;
  s.Report.VolDec = v.volDec;
  s.Report.AreaDec = v.areaDec;
  s.Report.VolFactor = v.volFactor;
  s.Report.AreaFactor = v.areaFactor;
  s.Report.VolUnit = v.cmdText3;
  s.Report.AreaUnit = v.cmdText2;
  if (s.ViewerMode >= 3)
    s.RunTerrainDialog = [&v](QWidget* over) {
      const QWidget* view = static_cast<TFormViewModel*>(over)->View();
      return TerrainRunner()(v, over, view->mapToGlobal(view->rect().center()));
    };
  TFormViewModel form(s);
  // Started by the CAD (M3D and VOL), the window tells it its handle (102).
  std::unique_ptr<BusWindow> bus;
  if (v.cadWindow && IsWindow(v.cadWindow)) {
    bus = BusWindow::Register(QStringLiteral("TFormViewModel"), form.windowTitle());
    SendCopyDataStr(v.cadWindow, bus ? bus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
  }
  frame::MakeRunMainForm(&form, QStringLiteral("TFormViewModel"), bus ? bus->Handle() : 0);
  form.show();
  QEventLoop loop;
  QObject::connect(qApp, &QApplication::lastWindowClosed, &loop, &QEventLoop::quit);
  while (form.isVisible() || !form.Loaded()) {
    loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (form.Loaded() && !form.isVisible()) break;
  }
  if (form.CalcHasErr()) return s.ViewerMode >= 3 ? 0 : 1;
  // Otherwise the closing text stays as the terrain dialog left it.
  if (form.OkClicked() && s.ViewerMode >= 3) v.pendingCadCall = QStringLiteral("(SetModel3D)");
  return 0;
}

}  // namespace plovit::viewer3d::gui
