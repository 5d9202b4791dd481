// Where a command of the sector editor reads the program configuration from.
#include "SCCfgPlace.h"

namespace plovit::cadastre::editing {

TSCCfgPlace SCCfgPlace(const TSCEditorFiles& files, const QString& programCfgFile, const QString& programDir,
                       bool editorProgDir) {
  TSCCfgPlace place;
  place.file = files.cfgFile.isEmpty() ? programCfgFile : files.cfgFile;
  place.progDir = editorProgDir && !files.progDir.isEmpty() ? files.progDir : programDir;
  return place;
}

}  // namespace plovit::cadastre::editing
