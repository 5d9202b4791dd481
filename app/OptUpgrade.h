// Bringing the documentation-options file ("VUD.ini" in the program folder)
// and the settings file up to the program's version: the version is recorded
// and the sections and keys that earlier versions wrote and no version reads
// any more are removed. The set-up (code ENV) runs it.
#pragma once

#include <QString>

namespace plovit::app {

// version: major x 100 + minor. A missing options file or settings file is
// left alone; failures are not reported.
void UpgradeOptVUDFile(const QString& optionsFile, const QString& iniFileName, int version);

}  // namespace plovit::app
