// The documentation options the documents of a row are written with, as the
// rows' folders and the works register both take them: the footnote and the
// four address and category switches.
#pragma once

#include "EditingNames.h"

#include <QString>

namespace plovit::cadastre {
struct TGenValueOptVUD;
}

namespace plovit::cadastre::editing {

struct TCMDocOpts {
  QString footnote;  // the footnote of the documents
  bool addCategFol = false, addTarPar = false, addExtrav = false, addIntrav = false;
};

// The documentation options of the multiple cadastre in the given options.
TCMDocOpts CMDocOpts(const TGenValueOptVUD& options);

}  // namespace plovit::cadastre::editing
