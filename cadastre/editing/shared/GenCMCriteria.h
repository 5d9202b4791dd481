// The general criteria of a property search that the multiple-cadastre
// filter and the sector's criteria search share: for properties, persons and
// deeds, the words a report names a criterion by and whether a record meets
// it. A criterion index outside a list is never met.
#pragma once

#include "EditingNames.h"

#include <cstdint>

namespace plovit::cadastre {
class TDeed;
class TDeedList;
class TImobil;
class TPerson;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The property criteria; the multiple-cadastre filter offers the first 21
// (the sector's search also the two of the signed data sheet).
inline constexpr int kImobGenCount = 23, kImobGenCountCM = 21;
extern const char* const kImobGenWords[kImobGenCount];
// chk takes the building's checksum where the criterion names one.
bool ImobGenHolds(int idx, const TImobil& im, int32_t& chk);

inline constexpr int kPersGenCount = 14;
extern const char* const kPersGenWords[kPersGenCount];
bool PersGenHolds(int idx, const TPerson& p);

// The deed criteria: 0–6 of one deed, 7–10 of the deed list's two files.
inline constexpr int kDeedGenCount = 11;
extern const char* const kDeedGenWords[kDeedGenCount];
bool DeedGenHolds(int idx, const TDeed& d);
bool DeedListGenHolds(int idx, const TDeedList& l);

}  // namespace plovit::cadastre::editing
