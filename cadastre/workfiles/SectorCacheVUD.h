// What the UAT editor keeps of each sector file of its table (module
// SectorCacheVUD): the localities and streets, the tarla numbers and the data
// for finding properties, read through a short-lived sector work object and
// read again only when the file's modification time changes. A file that
// another process holds locked (a sector editor has it open) leaves the cache
// empty; the UAT editor then asks that editor for the data.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "ConstGen.h"

namespace plovit::cadastre {

struct TDataLocStrSC {
  QString FileName;       // empty when nothing is cached
  uint64_t FileDate = 0;  // modification time of the file read, Unix seconds
  QStringList LstLocStr;

  void Clear() { *this = TDataLocStrSC(); }
  // loadStrFromPers: streets of the persons' addresses too; sirUAT: the
  // SIRUTA code of the unit.
  void LoadFromFile(const QString& fileName, bool loadStrFromPers, int32_t sirUAT);
};

struct TDataTarlaleSC {
  QString FileName;
  uint64_t FileDate = 0;
  QStringList LstTarlale;

  void Clear() { *this = TDataTarlaleSC(); }
  void LoadFromFile(const QString& fileName);
};

// The search data of a sector's properties, by their position in the file.
struct TDataImobSC {
  QString FileName;
  uint64_t FileDate = 0;
  int32_t ImobCount = 0;
  QStringList LstIdTer, LstTP, LstTarla, LstParc, LstPers;  // title numbers joined by ";"
  std::vector<double> LstSupMas;
  std::vector<TMinMaxRec> LstLimImob;

  void Clear() { *this = TDataImobSC(); }
  void LoadFromFile(const QString& fileName);
  // The first property one of whose title numbers is tp exactly; -1 when none.
  int FindTP(const QString& tp) const;
  // Whether property index has one of the title numbers of tps.
  bool FindTP(int index, const QStringList& tps) const;
};

// The modification time of a file as Unix seconds (now when it cannot be told).
uint64_t SectorFileStamp(const QString& fileName);

// The wait for the answer of the sector editor that holds a file: pending
// events are processed every 100 ms until answered() is true, at most
// timeoutMs. False when no answer came in time.
bool WaitSectorAnswer(const std::function<bool()>& answered, int timeoutMs);

// A cache that the holding sector editor fills: on an answer in time the
// cache takes the file's name and time; without one the file counts as
// unreadable (the cache cleared, asked again the next time).
template <typename Cache>
bool TakeSectorAnswer(Cache& cache, const QString& fileName, const std::function<bool()>& answered,
                      int timeoutMs) {
  if (!WaitSectorAnswer(answered, timeoutMs)) {
    cache.Clear();
    return false;
  }
  cache.FileName = fileName;
  cache.FileDate = SectorFileStamp(fileName);
  return true;
}

}  // namespace plovit::cadastre
