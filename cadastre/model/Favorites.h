// Favourites lists in the settings file (module Favorites): each list is a
// list section holding "Count" and one item section per item, named by a
// prefix and the item's index from 0, in the record's own settings-file form.
// Saving erases the item sections of the previous save (as far as its
// "Count" says) and the list section first; an empty list leaves neither.
// One template serves every record that has WriteToIniFile and IsEqualWith.
#pragma once

#include <QString>
#include <vector>

#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

class TPerson;
class TDeed;

template <typename T>
void SaveFavoritesList(TIniFis* ini, const QString& section, const QString& prefix, const std::vector<T>& items) {
  if (!ini) return;
  const int32_t old = ini->ReadInteger(section, QStringLiteral("Count"), 0);
  for (int32_t i = 0; i < old; ++i) ini->EraseSection(prefix + IntStr(i));
  ini->EraseSection(section);
  if (items.empty()) return;
  for (size_t i = 0; i < items.size(); ++i) items[i].WriteToIniFile(ini, prefix + IntStr(int32_t(i)));
  ini->WriteInteger(section, QStringLiteral("Count"), int32_t(items.size()));
}

template <typename T>
int IndexOfFavorite(const T& item, const std::vector<T>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].IsEqualWith(item)) return int(i);
  return -1;
}

inline constexpr char16_t kFavPersonsSection[] = u"Persons favorites";
inline constexpr char16_t kFavPersonsPrefix[] = u"PersonFav";
inline constexpr char16_t kFavDocumentsSection[] = u"Documents favorites";
inline constexpr char16_t kFavDocumentsPrefix[] = u"DocumentsFav";

void SavePersonsFavorites(TIniFis* ini, const std::vector<TPerson>& persons);
void SaveDocumentsFavorites(TIniFis* ini, const std::vector<TDeed>& deeds);
int IndexOfPersonFav(const TPerson& person, const std::vector<TPerson>& persons);
int IndexOfDeedFav(const TDeed& deed, const std::vector<TDeed>& deeds);

}  // namespace plovit::cadastre
