#include "InfoListsVUD.h"

#include <algorithm>

#include "ConvVal.h"
#include "FctStr.h"

namespace plovit::cadastre {

void TInfoFileAtachList::Add(const QString& nrSect, const QString& idTeren, int32_t rowSect, int32_t colImob,
                             int32_t rowImob, const TMinMaxRec& limImob) {
  FItems.push_back({nrSect, idTeren, rowSect, colImob, rowImob, limImob});
}

void TInfoFileAtachList::Sort() {
  if (Count() < 2) return;
  auto key = [](const TInfoFileAtach& r) { return PadLeftCh(r.NrSect, u'0', 16) + PadLeftCh(r.IdTeren, u'0', 16); };
  std::stable_sort(FItems.begin(), FItems.end(), [&](const TInfoFileAtach& a, const TInfoFileAtach& b) {
    return QString::compare(key(a), key(b), Qt::CaseSensitive) < 0;
  });
}

void TInfoAdrPersList::Add(int32_t idxSect, int32_t rowImob, int32_t siruta, int32_t sirsup, const QString& idTeren,
                           const QString& numePren, const QString& strName, const QString& nrPost, int8_t strType) {
  FItems.push_back({idxSect, rowImob, idTeren, numePren, siruta, sirsup, strType, strName, nrPost});
}

void TInfoAdrPersList::Sort() {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [](const TInfoAdrPers& a, const TInfoAdrPers& b) {
    return QString::compare(a.NumePren, b.NumePren, Qt::CaseSensitive) < 0;
  });
}

void TInfoStreetList::Add(int32_t siruta, const QString& strName, const QString& nrPost, int8_t strType) {
  FItems.push_back({siruta, strType, strName, UnicodeToAscii(strName), nrPost});
}

bool TInfoStreetList::HasStr(int32_t siruta, const QString& strName, int8_t strType) const {
  if (strName.isEmpty()) return false;
  return std::any_of(FItems.begin(), FItems.end(), [&](const TInfoStreet& s) {
    return s.Siruta == siruta && s.StrType == strType && s.StrName == strName;
  });
}

bool TInfoStreetList::HasNrPost(int32_t siruta, const QString& strName, const QString& nrPost, int8_t strType) const {
  if (nrPost.isEmpty() || strName.isEmpty()) return false;
  const QByteArray ascii = UnicodeToAscii(strName);
  return std::any_of(FItems.begin(), FItems.end(), [&](const TInfoStreet& s) {
    return s.Siruta == siruta && s.StrType == strType && s.AnsiStrName == ascii && s.NrPost == nrPost;
  });
}

}  // namespace plovit::cadastre
