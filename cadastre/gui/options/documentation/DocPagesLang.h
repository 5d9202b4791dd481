// The texts of the documentation library's dialogs and edits (the table
// layout dialog, the table-text dialogs, the accepted-scales edit) from the
// language file, lines 2100-2399 of the options range; without a language
// file the Romanian texts stay. The pages of the library are built from the
// options pages' kit (OptPageKit.h).
#pragma once

#include "ConstGen.h"
#include "OptPageKit.h"
#include "OptPagesLang.h"  // LangOr

namespace plovit::cadastre::gui {

void ApplyDocPagesLang();

}  // namespace plovit::cadastre::gui
