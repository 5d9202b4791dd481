#include "RunViewModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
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

struct TOtherViewer {
  bool exists = false;
  QRect rect;
  int state = 0;
};
TOtherViewer& OtherViewer() {
  static TOtherViewer o;
  return o;
}

// Holds the window's place on the bus while the window lives, and keeps the
// placement the bus shows other instances (the normal rectangle and the
// state) with the window's own.
class TPlacementPublisher final : public QObject {
 public:
  TPlacementPublisher(QWidget* form, std::unique_ptr<BusWindow> bus)
      : QObject(form), FForm(form), FBus(std::move(bus)) {
    form->installEventFilter(this);
  }
  WindowHandle Handle() const { return FBus->Handle(); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == FForm && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                       e->type() == QEvent::WindowStateChange || e->type() == QEvent::Show))
      Publish();
    return false;
  }

 private:
  void Publish() {
    QRect g = FForm->normalGeometry();
    if (!g.isValid()) g = FForm->geometry();
    const WindowShowState state = FForm->isMinimized()   ? WindowShowState::Minimized
                                  : FForm->isMaximized() ? WindowShowState::Maximized
                                                         : WindowShowState::Normal;
    if (g == FLast && state == FLastState) return;
    FLast = g;
    FLastState = state;
    FBus->SetPlacement(g, state);
  }
  QWidget* FForm;
  std::unique_ptr<BusWindow> FBus;
  QRect FLast;
  WindowShowState FLastState = WindowShowState::Normal;
};
}  // namespace

void SetTerrainDialogRunner(TTerrainDialogRunner runner) { TerrainRunner() = std::move(runner); }

void SetViewModelOtherInstance(bool exists, const QRect& rect, int state) {
  OtherViewer() = {exists && rect.isValid(), rect, state};
}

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
  s.OtherWindowExists = OtherViewer().exists;
  s.OtherWindowRect = OtherViewer().rect;
  s.OtherWindowState = OtherViewer().state;
  TFormViewModel form(s);
  // The window on the bus, where the next viewer finds its placement.
  WindowHandle busWindow = 0;
  if (std::unique_ptr<BusWindow> bus = BusWindow::Register(QStringLiteral("TFormViewModel"), form.windowTitle()))
    busWindow = (new TPlacementPublisher(&form, std::move(bus)))->Handle();
  // Started by the CAD (M3D and VOL), the window tells it its handle (102).
  if (v.cadWindow && IsWindow(v.cadWindow))
    SendCopyDataStr(v.cadWindow, busWindow, 102, QString(), kDefaultSendTimeoutMs);
  frame::MakeRunMainForm(&form, QStringLiteral("TFormViewModel"), busWindow);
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
