#include "SirutaStatVUD.h"

namespace plovit::cadastre {

void ClearSirutaStat(TSirutaStat& stat) { stat = TSirutaStat(); }

void AddSirutaStat(TSirutaStat& stat, int32_t siruta, uint8_t dest) {
  switch (dest) {
    case 0: stat.HasExtrav = true; break;
    case 1:
      stat.HasIntrav = true;
      if (!stat.HasFirstSiruta) {
        stat.FirstSiruta = siruta;
        stat.HasFirstSiruta = true;
      } else if (siruta != stat.FirstSiruta) {
        stat.MultiLoc = true;
      }
      break;
    case 2: stat.HasIntrav = stat.HasExtrav = true; break;
    default: break;
  }
}

uint8_t GetSirutaStatKind(const TSirutaStat& stat) {
  if ((stat.HasIntrav && stat.HasExtrav) || stat.MultiLoc) return 2;
  if (stat.HasIntrav) return 1;
  if (stat.HasExtrav) return 0;
  return 255;
}

}  // namespace plovit::cadastre
