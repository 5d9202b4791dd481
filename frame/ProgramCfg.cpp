#include "ProgramCfg.h"

#include <QCoreApplication>

namespace plovit::frame {

TPlovCfgFile ReadProgramCfg(const ProgramPaths& paths) {
  TPlovCfgFile cfg(paths.caleProg);
  cfg.ReadCfgFromFile(paths.cfgFileName);
  return cfg;
}

TPlovCfgFile ReadProgramCfg() { return ReadProgramCfg(DerivePaths(QCoreApplication::applicationFilePath())); }

}  // namespace plovit::frame
