#include "ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace plovit::frame {

QString WithExtension(const QString& file, const QString& ext) {
  const QFileInfo fi(file);
  return fi.path() + '/' + fi.completeBaseName() + ext;
}

ProgramPaths DerivePaths(const QString& exeFileName) {
  ProgramPaths p;
  p.exeFileName = QFileInfo(exeFileName).absoluteFilePath();
  p.caleProg = QFileInfo(p.exeFileName).absolutePath() + '/';
  p.caleTransformations = p.caleProg + "Transformations/";
  p.caleConfigurations = QFileInfo(p.caleProg + "Configurations").isDir() ? p.caleProg + "Configurations/"
                                                                           : p.caleProg;
  p.cfgFileName = WithExtension(p.exeFileName, ".cfg");
  p.iniFileName = WithExtension(p.exeFileName, ".ini");
  p.aflFileName = WithExtension(p.exeFileName, ".afl");
  p.exchFileName = WithExtension(p.exeFileName, ".$$$");
  p.errFileName = WithExtension(p.exeFileName, ".err");
  p.lspFileName = WithExtension(p.exeFileName, ".lsp");
  p.layFileName = WithExtension(p.exeFileName, ".lay");
  p.adrFileName = WithExtension(p.exeFileName, ".adr");
  p.entitiesLspFileName = p.caleProg + "Entities.lsp";
  p.instrumentDefFileName = p.caleProg + "Instrument.def";
  return p;
}

ProgramPaths EnterProgramFolder(const QString& exeFileName) {
  ProgramPaths p = DerivePaths(exeFileName);
  p.startDir = QDir::currentPath();
  if (!p.startDir.isEmpty() && !p.startDir.endsWith('/')) p.startDir += '/';
  QDir::setCurrent(p.caleProg);
  return p;
}

}  // namespace plovit::frame
