// The stored form of the CGXML import filter tables, shared by the two deed
// normalisers (FiltruAutAct, FiltruNrAct) and their editors, so that what an
// editor writes is read back the same way everywhere.
//
// One settings section: "Row1".."RowN" each a quoted value
// "<filter>•<field>•<field>[•<field>]" (filter 1 to 8, "•" U+2022), rows
// numbered without gaps filter after filter; "Count1".."Count8" the row count
// of each filter's grid (1 for a grid without text) and "Count" the number of
// rows written. A missing section or a negative "Count" means: the built-in
// tables. A cell text cannot hold "•" or a double quote (the split is
// quote-aware), so the editors refuse such texts on entry.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "FctStr.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr int kFilterTableCount = 8;
// The deed-number tables whose grid count does not limit their rows (kind 4).
inline constexpr unsigned kNrUnsizedFilters = 1u << 3;

struct TFilterRowsIni {
  bool present = false;  // the section exists with a "Count" of 0 or more
  int count = -1;        // "Count"
  std::array<int, kFilterTableCount> filterCount{};  // "Count1".."Count8" (default 0)
  // The fields after the filter number of each filter's rows, in reading order.
  std::array<QList<TStringsArray>, kFilterTableCount> rows;
};

// Reads the section. A row is kept when it has at least minFields fields
// (the filter number included), its filter is 1 to 8 and its filter's count
// is not used up; a filter whose bit (1 << (filter - 1)) is set in unsized
// takes all its rows. Nothing but "Count" is read when "Count" is 0.
TFilterRowsIni ReadFilterRowsIni(const TIniFis& ini, const QString& section, int minFields,
                                 unsigned unsized = 0);

// One stored row value: the filter number and the fields joined by "•".
QString JoinFilterRow(int filter, const TStringsArray& fields);
// Writes the rows of every filter ("Row" + n from 1, filter after filter), the
// grid counts ("Count" + filter) and "Count" (the rows written). The section
// is not erased first.
void WriteFilterRowsIni(TIniFis& ini, const QString& section,
                        const std::array<QList<TStringsArray>, kFilterTableCount>& rows,
                        const std::array<int, kFilterTableCount>& gridCounts);

// True when a cell text comes back unchanged from the stored form, in any
// place of a row (a "•" or a quote that the split would read otherwise, or
// a line break, does not).
bool IsStorableFilterText(const QString& text);

}  // namespace plovit::cadastre
