// The land destination of a set of properties (module SirutaStatVUD):
// extravilan, intravilan or mixed, so that an editor can propose the
// destination of a whole work.
#pragma once

#include <cstdint>

namespace plovit::cadastre {

struct TSirutaStat {
  bool HasIntrav = false, HasExtrav = false, MultiLoc = false, HasFirstSiruta = false;
  int32_t FirstSiruta = 0;
};

void ClearSirutaStat(TSirutaStat& stat);
// dest: 0 extravilan, 1 intravilan (its locality counted), 2 mixed; other
// values count nothing.
void AddSirutaStat(TSirutaStat& stat, int32_t siruta, uint8_t dest);
// 2 mixed (both kinds, or intravilan in several localities), 1 intravilan,
// 0 extravilan, 255 nothing counted.
uint8_t GetSirutaStatKind(const TSirutaStat& stat);

}  // namespace plovit::cadastre
