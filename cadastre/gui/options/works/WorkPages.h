// The options dialog's hooks of the multiple-cadastre, sector and UAT pages:
// one hook per group of pages over one record (TOptCadMulti, TOptSectCad,
// TOptUAT; the pages of a group share their enabling rules), by the pages'
// keys. The sector group's hook also shows the parcel plan's overwrite switch
// and document models on "sc_pp_savedocs", and hands the pages the frame's
// questions, table, page and desktop dialogs while its dialog lives.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "OptVUDPageHook.h"

namespace plovit::cadastre::gui {

// Registers the three hooks with the options dialog (the program does it once).
void RegisterWorkPages();

}  // namespace plovit::cadastre::gui
