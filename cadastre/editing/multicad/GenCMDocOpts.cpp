#include "GenCMDocOpts.h"

#include "AttribTable.h"
#include "GenValueOptVUD.h"

namespace plovit::cadastre::editing {

TCMDocOpts CMDocOpts(const TGenValueOptVUD& options) {
  TCMDocOpts o;
  // The footnote goes into RTF documents: its paragraphs and tabs as RTF.
  o.footnote = GetAtribRtfText(options.FootnoteGDPR);
  o.addCategFol = options.AddCategFolCP;
  o.addTarPar = options.AddAdrTarPar;
  o.addExtrav = options.AddAdrExtrav;
  o.addIntrav = options.AddAdrIntrav;
  return o;
}

}  // namespace plovit::cadastre::editing
