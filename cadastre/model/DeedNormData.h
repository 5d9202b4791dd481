// The built-in rows of the two deed normalisers (FiltruNrAct.h, FiltruAutAct.h)
// as the build writes them from data/deednrfilters.tsv and
// data/deedautfilters.tsv (make_deednorm.py). Compiled in, so the defaults
// cannot go missing at run time. Read through the normalisers, not directly.
#pragma once

namespace plovit::cadastre::deednormdata {

// One row of the deed-number tables: its kind (1-8) and up to three values,
// empty where the kind has fewer (types as short codes).
struct TNrDefRow {
  int kind;
  const char16_t* v1;
  const char16_t* v2;
  const char16_t* v3;
};
extern const TNrDefRow kNrDefRows[];  // kinds 1 to 8, each in its order
extern const int kNrDefRowCount;

// One row of the deed-authority filters 1 to 7; ours marks a replacement
// written by this project for a published key.
struct TAutDefRow {
  int filter;
  const char16_t* key;
  const char16_t* repl;
  bool ours;
};
extern const TAutDefRow kAutDefRows[];  // filters 1 to 7, each in its order
extern const int kAutDefRowCount;

}  // namespace plovit::cadastre::deednormdata
