// Migration of the CSV cells of old works (module WorkMigrate). Works written
// at data version 14200 or earlier keep buildings with individual units in an
// older form and lack the checksums of the records that registrations and
// contestations refer to; these routines bring such texts to the current
// form. Every routine returns its text unchanged unless it is not empty,
// fromVer is below toVer, it loads, and something in it needs changing. Each
// text is read at fromVer and written at toVer; the program-wide data
// version is left as it was.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit::cadastre {

class TWorkRowStore;
class TParcela;

QString UpgradeImobCsvWithUnits(const QString& str, bool isImobil, int32_t fromVer, int32_t toVer);
QString UpgradeRegistrationsCsv(const QString& persCsv, const QString& acteCsv, const QString& inscrCsv,
                                int32_t fromVer, int32_t toVer);
QString UpgradeContestsCsv(const QString& persCsv, const QString& contestCsv, int32_t fromVer,
                           int32_t toVer);
// The neighbours text of a UAT limit with the checksum of the limit's outline
// filled in (only for the UAT limit kind and an outline).
QString UpgradeVecLimUATCsv(const QString& limName, const QString& vecLimCsv, const TParcela* outline,
                            int32_t fromVer, int32_t toVer);
// One data row of a UAT limits table from fromVer to toVer (direct changes).
void UpgradeUATLimitRowCsv(TWorkRowStore& limits, int row, int32_t fromVer, int32_t toVer);
// Every data row of a UAT limits table from 14200 to 17300.
void UpgradeUATGridCsv(TWorkRowStore& limits);
// One data row of a sector (isSectCad: its property, registrations and
// contestations) or multiple-cadastre table (its property list) from fromVer
// to toVer (direct changes, not undo steps; the program-wide data version
// left as it was).
void UpgradeWorkRowCsv(TWorkRowStore& rows, int row, bool isSectCad, int32_t fromVer, int32_t toVer);
// Every data row of a sector or multiple-cadastre table from 14200 to 17300
// (direct changes, not undo steps).
void UpgradeWorkGridCsv(TWorkRowStore& rows, bool isSectCad);

}  // namespace plovit::cadastre
