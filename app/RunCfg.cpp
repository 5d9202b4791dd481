// The command CFG (see RunCfg.h).
#include "RunCfg.h"

#include <QCoreApplication>

#include "CfgWork.h"
#include "CommandTable.h"
#include "FontLst.h"
#include "FormCfgPlov.h"
#include "ProgramPaths.h"
#include "SendMsg.h"
#include "WindowBus.h"

namespace plovit::app {

int RunCfg(frame::RunValues& v) { return RunCfgIn(v, frame::DerivePaths(QCoreApplication::applicationFilePath())); }

int RunCfgIn(frame::RunValues& v, const frame::ProgramPaths& paths) {
  using namespace plovit::config::gui;
  // The font lists show the CAD's shape fonts and the system's outline fonts.
  if (!FontLst().FontLoaded()) FontLst().LoadFonts(v.cadFontDir, true, false, 31);
  CfgReadFromFile = true;
  CfgRequestedPage = v.cfgStartPage;
  TFormCfgPlov form(nullptr, paths.caleProg, paths.cfgFileName, paths.iniFileName);
  auto bus = BusWindow::Register(QStringLiteral("TFormCfgPlov"), form.windowTitle());
  if (bus) bus->SetActivateHandler([&form] {
      form.showNormal();
      form.raise();
      form.activateWindow();
    });
  if (v.cadWindow && IsWindow(v.cadWindow))
    SendCopyDataStr(v.cadWindow, bus ? bus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
  RunCfgForm(form);
  if (form.Accepted()) v.pendingCadCall = QStringLiteral("(SetPlovCfg)");
  return 0;
}

}  // namespace plovit::app
