// What a change of the documentation options asks of the open sector work,
// without widgets: whether the table is reformatted (the name forms
// changed), whether the street cells are, the street cells reformatted,
// and whether the authorised person the options name is another one than
// the work's.
#pragma once

#include "EditingNames.h"

namespace plovit::cadastre {
class TWorkRowStore;
struct TGenValueOptVUD;
struct TPersAut;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

struct TSCOptsChange {
  bool reformat = false;  // the first-name separator or a name form changed
  bool streets = false;   // the street-name form changed
};
TSCOptsChange SCOptsChange(const TGenValueOptVUD& before, const TGenValueOptVUD& after);

// Another person: both the name (letter case aside) and the series and
// number differ.
bool SCIsOtherPersAut(const TPersAut& work, const TPersAut& chosen);

// Every non-empty street cell that the street-name form in force writes
// otherwise is rewritten, each change recorded (inside the caller's undo
// step); the cells changed.
int SCReformatStreetCells(TWorkRowStore& rows);

}  // namespace plovit::cadastre::editing
