#include "Favorites.h"

#include "Deed.h"
#include "Person.h"
#include "Registration.h"

namespace plovit::cadastre {

void SavePersonsFavorites(TIniFis* ini, const std::vector<TPerson>& persons) {
  SaveFavoritesList(ini, QString::fromUtf16(kFavPersonsSection), QString::fromUtf16(kFavPersonsPrefix), persons);
}

void SaveDocumentsFavorites(TIniFis* ini, const std::vector<TDeed>& deeds) {
  SaveFavoritesList(ini, QString::fromUtf16(kFavDocumentsSection), QString::fromUtf16(kFavDocumentsPrefix), deeds);
}

void SaveRegistrationsFavorites(TIniFis* ini, const std::vector<TRegistration>& registrations) {
  SaveFavoritesList(ini, QString::fromUtf16(kFavRegistrationsSection), QString::fromUtf16(kFavRegistrationsPrefix),
                    registrations);
}

int IndexOfPersonFav(const TPerson& person, const std::vector<TPerson>& persons) {
  return IndexOfFavorite(person, persons);
}

int IndexOfDeedFav(const TDeed& deed, const std::vector<TDeed>& deeds) { return IndexOfFavorite(deed, deeds); }

int IndexOfRegistrationFav(const TRegistration& reg, const std::vector<TRegistration>& regs) {
  return IndexOfFavorite(reg, regs);
}

}  // namespace plovit::cadastre
