// The pages of this library in the documentation options dialog, each
// registered by its key with its moves of the working copy: "cp_doccad"
// ("Documentaţie cadastrală"), "cp_atribute" ("Atribute"), "cp_fisiere"
// ("Fişiere"), "cp_pad" ("PAD"), "cp_plns_rel" ("Planşă releveu") and
// "cp_foaia_col" ("Foaia colectivă").
#pragma once

#include "OptVUDPageHook.h"

namespace plovit::cadastre::gui {

// Registers the pages with the options dialog (the program calls it once).
void RegisterDocumentationPages();

}  // namespace plovit::cadastre::gui
