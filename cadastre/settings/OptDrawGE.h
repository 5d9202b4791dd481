// The Google Earth drawing options: colours by land category, widths,
// labels, icons, folder names and what the description table shows. The
// documentation options keep them in their settings file, in the section
// "VUD GE options" (older files: "VUD options").
#pragma once

#include <QString>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// Text fields, real fields and Boolean/integer fields of the record with their
// settings keys and defaults.
#define PLOVIT_GE_TEXTS(X)                                                                  \
  X(PlgExtravHtmlColor, "PlgExtravHtmlColor", "7f908040")                                   \
  X(PlgIntravHtmlColor, "PlgIntravHtmlColor", "7fc08080")                                   \
  X(PlgDrHtmlColor, "PlgDrHtmlColor", "7f800080")                                           \
  X(PlgPdHtmlColor, "PlgPdHtmlColor", "7f00bb00")                                           \
  X(PlgApeHtmlColor, "PlgApeHtmlColor", "7fffaa00")                                         \
  X(PlgLinHtmlColor, "PlgLinHtmlColor", "ff00aaff")                                         \
  X(PlgEtiHtmlColor, "PlgEtiHtmlColor", "ff00aaff")                                         \
  X(PlgConstrHtmlColor, "PlgConstrHtmlColor", "3f4080ff")                                   \
  X(PlgConstrLinHtmlColor, "PlgConstrLinHtmlColor", "ffffffff")                             \
  X(PlgConstrEtiHtmlColor, "PlgConstrEtiHtmlColor", "ffffffff")                             \
  X(PtsHtmlColor, "PtsHtmlColor", "ffcccccc")                                               \
  X(PtsEtiHtmlColor, "PtsEtiHtmlColor", "ffcccccc")                                         \
  X(NrPostHtmlColor, "NrPostHtmlColor", "ff80ffff")                                         \
  X(NrPostEtiHtmlColor, "NrPostEtiHtmlColor", "ff80ffff")                                   \
  X(FoldPlg, "FoldPlg", "Parcele")                                                          \
  X(FoldGrpPts, "FoldGrpPts", "Puncte")                                                     \
  X(FoldNrPost, "FoldNrPost", "Numere po\u015Ftale")                                        \
  X(LnkNum, "LnkNum", "")                                                                   \
  X(LnkURL, "LnkURL", "")
#define PLOVIT_GE_REALS(X)                                                                  \
  X(PlgLinWidth, "PlgLinWidth1", 1.0)                                                       \
  X(PlgEtiScale, "PlgEtiScale", 1.0)                                                        \
  X(PlgConstrLinWidth, "PlgConstrLinWidth", 1.0)                                            \
  X(PlgConstrEtiScale, "PlgConstrEtiScale", 0.8)                                            \
  X(PtsEtiScale, "PtsEtiScale", 0.8)                                                        \
  X(PtsSymbScale, "PtsSymbScale", 0.8)                                                      \
  X(NrPostEtiScale, "NrPostEtiScale", 1.0)                                                  \
  X(NrPostSymbScale, "NrPostSymbScale", 0.8)                                                \
  X(EtiDistToView, "EtiDistToView", 10.0)
#define PLOVIT_GE_BOOLS(X)                                                                  \
  X(PlgDrawEti, "PlgDrawEti", true)                                                         \
  X(PlgConstrDrawEti, "PlgConstrDrawEti", true)                                             \
  X(PtsDrawPts, "PtsDrawPts", false)                                                        \
  X(AddBox, "AddBox", true)                                                                 \
  X(AddInfo1, "AddInfo1", true)                                                             \
  X(AddInfo21, "AddInfo21", true)                                                           \
  X(AddInfo22, "AddInfo22", false)                                                          \
  X(AddInfoS, "AddInfoS", true)                                                             \
  X(AddInfoL, "AddInfoL", false)                                                            \
  X(AddInfoAd1, "AddInfoAd1", true)                                                         \
  X(AddInfoAd2, "AddInfoAd2", true)                                                         \
  X(AddInfoAd3, "AddInfoAd3", true)                                                         \
  X(AddInfoAd4, "AddInfoAd4", true)                                                         \
  X(AddInfoAd5, "AddInfoAd5", true)                                                         \
  X(AddInfoAd6, "AddInfoAd6", true)                                                         \
  X(AddAdr, "AddAdr", true)                                                                 \
  X(AddDst, "AddDst", true)                                                                 \
  X(AddFol, "AddFol", true)                                                                 \
  X(AddLnk, "AddLnk", true)
#define PLOVIT_GE_INTS(X)                                                                   \
  X(PtsIdxImgSymb, "PtsIdxImgSymb", 0)                                                      \
  X(NrPostIdxImgSymb, "NrPostIdxImgSymb", 11)

struct TOptDrawGE {
#define PLOVIT_GE_FIELD_T(name, key, def) QString name;
#define PLOVIT_GE_FIELD_R(name, key, def) double name = def;
#define PLOVIT_GE_FIELD_B(name, key, def) bool name = def;
#define PLOVIT_GE_FIELD_I(name, key, def) int name = def;
  PLOVIT_GE_TEXTS(PLOVIT_GE_FIELD_T)
  PLOVIT_GE_REALS(PLOVIT_GE_FIELD_R)
  PLOVIT_GE_BOOLS(PLOVIT_GE_FIELD_B)
  PLOVIT_GE_INTS(PLOVIT_GE_FIELD_I)
#undef PLOVIT_GE_FIELD_T
#undef PLOVIT_GE_FIELD_R
#undef PLOVIT_GE_FIELD_B
#undef PLOVIT_GE_FIELD_I

  TOptDrawGE() { Init(); }
  void Init();
  // Init, then every key of the section; a missing or unreadable key keeps
  // its default.
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  void WriteToIniFile(TIniFis& ini, const QString& section) const;
  // Every key of the record, and the older "PlgHtmlColor", "PlgLinWidth" and
  // "AddInfo2".
  void DeleteKeysTromIniFile(TIniFis& ini, const QString& section) const;
  bool operator==(const TOptDrawGE&) const = default;
};

}  // namespace plovit::cadastre
