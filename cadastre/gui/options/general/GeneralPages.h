// The pages of this library in the documentation options dialog, each
// registered by its key with its moves of the working copy: "general",
// "autorizat", "semn_electr" (its node under "General"), "formtxt" ("Format
// texte"), "nrpost" ("Numere poştale"), "deseneGE" ("Desene în Google Earth")
// and "reg_lucr" ("Registru lucrări").
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "OptVUDPageHook.h"
#include "PersAutVUD.h"

namespace plovit::cadastre::gui {

// Registers the pages with the options dialog (the program calls it once).
void RegisterGeneralPages();

// The surveyors of a favourites list as the working copy holds it, and back.
TPersAutArray PersonsOfFavList(const TFavList& list);
TFavList FavListOfPersons(const TPersAutArray& persons);

// What the runner gives the pages before the dialog is created: the number
// of coordinate decimals of the program's configuration (the "..." of the
// fixed-coordinates caption). The font catalogue is the dialog's
// (OptVUDFontCatalogue, FormOptVUD.h).
extern int OptPagesCoordDecimals;

}  // namespace plovit::cadastre::gui
