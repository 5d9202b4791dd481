// The country table (module ConstState): 248 rows with the country's name in
// Romanian, its two-letter code and the Romanian word for a citizen of it. The
// codes are ISO 3166-1 alpha-2 except Greece "EL", the United Kingdom "UK" and
// Clipperton "CP"; there are no rows for BQ and PS.
#pragma once

#include <QString>

namespace plovit {

struct TCountryRec {
  const char16_t* Name;
  const char16_t* id;
  const char16_t* Nationality;
};

inline constexpr int kCountryCount = 248;
extern const TCountryRec CountryTable[kCountryCount];

// The row of the first code equal to `code` (case counts), `def` when none.
int CountryIndex(const QString& code, int def);

}  // namespace plovit
