// The program's file and folder names, all derived from the path of the
// program file: the configuration, settings, font-association, exchange and
// message files beside it, the transformation and configuration folders.
#pragma once

#include <QString>

namespace plovit::frame {

struct ProgramPaths {
  QString exeFileName;      // full path of the program file
  QString caleProg;         // its folder, with a trailing "/"
  QString caleTransformations, caleConfigurations;
  QString startDir;
  QString cfgFileName, iniFileName, aflFileName, exchFileName, errFileName;
  QString entitiesLspFileName, instrumentDefFileName;
  QString lspFileName, layFileName, adrFileName;
};
ProgramPaths DerivePaths(const QString& exeFileName);
// The paths of a run's start: derived from the program file, the folder
// current at the start kept in startDir (with a trailing "/"), and the
// program folder made current (relative names resolve against it).
ProgramPaths EnterProgramFolder(const QString& exeFileName);

// The file's path with its last extension replaced by ext (".ini").
QString WithExtension(const QString& file, const QString& ext);

}  // namespace plovit::frame
