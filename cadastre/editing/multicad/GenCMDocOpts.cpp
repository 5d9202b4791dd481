#include "GenCMDocOpts.h"

#include "GenValueOptVUD.h"

namespace plovit::cadastre::editing {

TCMDocOpts CMDocOpts(const TGenValueOptVUD& options) {
  TCMDocOpts o;
  o.footnote = options.FootnoteGDPR;
  o.addCategFol = options.AddCategFolCP;
  o.addTarPar = options.AddAdrTarPar;
  o.addExtrav = options.AddAdrExtrav;
  o.addIntrav = options.AddAdrIntrav;
  return o;
}

}  // namespace plovit::cadastre::editing
