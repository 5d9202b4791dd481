#include "RunRenameFiles.h"

#include <QCoreApplication>

#include "CommandTable.h"
#include "FrmRenFiles.h"
#include "PlovitStart.h"

namespace plovit::app {

int RunRenameFiles(RunValues&) {
  ui::RenFilesSettingsFile = DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  ui::TFormRenFiles form;
  form.exec();
  return 0;
}

}  // namespace plovit::app
