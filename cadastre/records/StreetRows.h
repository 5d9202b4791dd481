// StreetRows: the street names of an editor's whole table without widgets,
// for the street-name replacement: the distinct street texts of the
// properties, their buildings and (on request) the persons living in the
// work's administrative unit, in natural order, and the checks that find one
// street written in several ways (571 diacritics or letter case, 572 one
// character, 577 words swapped, 573 one name with several street types).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "RowBinding.h"

namespace plovit::cadastre {

inline constexpr int kStreetColImob = 10, kStreetColPers = 11;

// Column 10 holds a whole work (multiple cadastre) or one property (sector).
enum class TStreetTable { MultipleCadastre, Sector };

// The texts as written (equal only when equal exactly), empty ones left out,
// sorted in natural order. Persons count only with withPersons and a unit
// (sirUAT above 0), and only with a valid address of that unit with a street.
QStringList GatherStreets(const TRowHost& table, TStreetTable kind, bool withPersons, int32_t sirUAT);

// "Bd. Unirii" -> street type 1 and "Unirii"; a text without a known type
// word is a street ("Strada") of that name.
void SplitStreetText(const QString& text, uint8_t& streetType, QString& name);

struct TStreetFinding {
  int WarnNo = 0;        // 571, 572, 577 or 573
  int Index1 = -1, Index2 = -1;  // the streets of the pair (573: the name's first)
  QString Text1, Text2, Text3;   // the warning's values
};
// The findings over the list, in the checks' order 571, 572, 577, 573.
std::vector<TStreetFinding> CheckStreets(const QStringList& streets);

}  // namespace plovit::cadastre
