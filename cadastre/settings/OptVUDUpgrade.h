// Bringing the documentation options file ("VUD.ini" in the program folder)
// and the program's settings file up to the program's version: the version is
// recorded, the sections and keys that earlier versions wrote and no version
// reads any more are removed, and the older deed-authority filter section is
// converted. The post-installation set-up (code ENV) runs it once.
#pragma once

#include <QString>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// version: major x 100 + minor. A missing file is left alone (nothing is
// created); failures end the upgrade quietly.
void UpgradeOptVUDFile(const QString& optionsFile, const QString& iniFileName, int version);

// Converts the deed-authority filters of oldSection into "GridFilterAutAct":
// each "Row<i>" (i from 1 to the old "Count") of at least three "•"-separated
// fields with an integer third one is kept as the fields third, first,
// second, quoted; "Count1" .. "Count8" and "Count" are copied; oldSection is
// erased. Nothing happens when oldSection is missing.
void UpgradeFilterAutActIni(TIniFis& ini, const QString& oldSection);

}  // namespace plovit::cadastre
