// What a documents run of the unit takes of its tables: the rows it covers
// (the selected part of the table, else all; every row for a rectification),
// each sector row with its file, outline and, for a rectification, the
// properties named by the check window, and the built-up areas and tarlale
// of the limits table.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "DeliveryUAT.h"

namespace plovit::cadastre {
class TParcela;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// An outline's points as the delivery draws them (X north, Y east); empty
// for none.
TPoly2D UATOutlineOf(const TParcela* outline);

// The rows of a run over a table of rowCount rows with fixedRows fixed ones:
// the selection selTop..selBottom when it holds more than one row and is not
// the whole table (never for a rectification), else every data row. True
// when only the selection is taken.
bool UATDeliveryRange(int fixedRows, int rowCount, int selTop, int selBottom, bool rectif, int& top, int& bottom);

// The sector rows top..bottom that name a sector file go into w.Sectors in
// order (fileOf gives a row's full file name); with rectifRows only those
// rows it lists, each with its properties.
void UATDeliverySectors(TDeliveryUATWork& w, const TWorkRowStore& rows, int top, int bottom,
                        const std::function<QString(int row)>& fileOf,
                        const std::map<int, std::vector<int>>* rectifRows);
// The limits of kind 1 (built-up area) and 2 (tarla) into w.Limits.
void UATDeliveryLimits(TDeliveryUATWork& w, const TWorkRowStore& limits);

}  // namespace plovit::cadastre::editing
