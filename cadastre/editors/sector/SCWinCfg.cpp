// The program configuration and the CAD commands as the sector editor's
// window sends and reads them.
#include "SCWinCfg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include "CadCmdSender.h"
#include "ProgramPaths.h"
#include "SCCfgPlace.h"

namespace plovit::cadastre::gui {

namespace {
frame::ProgramPaths ProgramPathsSC() { return frame::DerivePaths(QCoreApplication::applicationFilePath()); }
}  // namespace

TSCCfgRead::TSCCfgRead(const TSCEditorFiles& files, bool editorProgDir) : TSCCfgRead(files, editorProgDir, ProgramPathsSC()) {}

TSCCfgRead::TSCCfgRead(const TSCEditorFiles& files, bool editorProgDir, const frame::ProgramPaths& paths)
    : TSCCfgRead(paths.caleProg, SCCfgPlace(files, paths.cfgFileName, paths.caleProg, editorProgDir)) {}

TSCCfgRead::TSCCfgRead(const QString& programDir, const TSCCfgPlace& place)
    : programDir(programDir), progDir(place.progDir), file(place.file), cfg(progDir) {
  if (QFileInfo::exists(file)) {
    cfg.ReadCfgFromFile(file);
    read = true;
  }
}

void SendCadCmdSC(std::unique_ptr<TSendCadCmd>& sender, WindowHandle bus, const QString& cmd, bool settle) {
  if (!sender) sender = std::make_unique<TSendCadCmd>(bus);
  sender->WinCadBringToTop();
  if (settle) QApplication::processEvents();
  sender->AddCmd(cmd);
  sender->Execute();
}

}  // namespace plovit::cadastre::gui
