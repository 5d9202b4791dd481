// Where a command of the sector editor reads the program configuration from.
#pragma once

#include "EditingNames.h"

#include <QString>

#include "GenSCEditor.h"

namespace plovit::cadastre::editing {

struct TSCCfgPlace {
  QString file;     // the configuration file
  QString progDir;  // the folder its relative names resolve against
};

// The editor's own configuration file when it names one, else the
// program's (programCfgFile); the program's folder (programDir), or the
// editor's own folder when editorProgDir asks and the editor names one.
TSCCfgPlace SCCfgPlace(const TSCEditorFiles& files, const QString& programCfgFile, const QString& programDir,
                       bool editorProgDir);

}  // namespace plovit::cadastre::editing
