// Favourites lists in the settings file (module Favorites): each list is a
// list section holding "Count" and one item section per item, named by a
// prefix and the item's index from 0, in the record's own settings-file form.
// Saving erases the item sections of the previous save (as far as its
// "Count" says) and the list section first; an empty list leaves neither.
// One template serves every record that has WriteToIniFile and IsEqualWith.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

class TPerson;
class TDeed;
class TRegistration;

template <typename T>
void SaveFavoritesList(TIniFis* ini, const QString& section, const QString& prefix, const std::vector<T>& items) {
  if (!ini) return;
  // The old item sections below the old "Count", found among the sections the
  // file has (a hand-edited count cannot make this loop run long).
  const int32_t old = ini->ReadInteger(section, QStringLiteral("Count"), 0);
  QStringList names;
  ini->ReadSections(names);
  for (const QString& name : names) {
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString digits = name.mid(prefix.size());
    bool isIndex = true;
    for (QChar c : digits) isIndex = isIndex && c >= u'0' && c <= u'9';
    if (isIndex && (digits.size() == 1 || digits.at(0) != u'0') && digits.size() <= 10 &&
        digits.toLongLong() < old)
      ini->EraseSection(name);
  }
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

inline constexpr char16_t kFavRegistrationsSection[] = u"Registrations favorites";
inline constexpr char16_t kFavRegistrationsPrefix[] = u"RegistrationFav";

void SavePersonsFavorites(TIniFis* ini, const std::vector<TPerson>& persons);
void SaveDocumentsFavorites(TIniFis* ini, const std::vector<TDeed>& deeds);
void SaveRegistrationsFavorites(TIniFis* ini, const std::vector<TRegistration>& registrations);
int IndexOfPersonFav(const TPerson& person, const std::vector<TPerson>& persons);
int IndexOfDeedFav(const TDeed& deed, const std::vector<TDeed>& deeds);
int IndexOfRegistrationFav(const TRegistration& reg, const std::vector<TRegistration>& regs);

}  // namespace plovit::cadastre
