// The program configuration and the CAD commands as the sector editor's
// window sends and reads them.
#pragma once

#include <QString>
#include <memory>

#include "GenSCEditor.h"
#include "PlovCfgFile.h"
#include "WindowBus.h"

namespace plovit {
class TSendCadCmd;
}
namespace plovit::frame {
struct ProgramPaths;
}
namespace plovit::cadastre::editing {
struct TSCCfgPlace;
}

namespace plovit::cadastre::gui {

// The configuration a command of the window reads: the editor's own
// configuration file when it names one, else the one beside the program;
// read only when that file exists. The configuration's program folder is
// the program's, or the editor's own when editorProgDir asks and the
// editor names one.
class TSCCfgRead {
 public:
  explicit TSCCfgRead(const TSCEditorFiles& files, bool editorProgDir = false);
  // The program's own folder, the configuration's program folder, the file.
  QString programDir, progDir, file;
  frame::TPlovCfgFile cfg;
  bool read = false;

 private:
  TSCCfgRead(const TSCEditorFiles& files, bool editorProgDir, const frame::ProgramPaths& paths);
  TSCCfgRead(const QString& programDir, const TSCCfgPlace& place);
};

// The CAD sender made when there is none, the CAD's window brought to the
// front (the events then handled when settle asks), cmd sent and executed.
void SendCadCmdSC(std::unique_ptr<TSendCadCmd>& sender, WindowHandle bus, const QString& cmd, bool settle = false);

}  // namespace plovit::cadastre::gui
