// The format record of the cadastral texts (module ConstVUD): a copy of the
// program format as it is set when the program is loaded — "." as decimal
// separator, no thousands separator, "." as date separator and the short date
// pattern "dd/mm/yyyy" (25.12.2024). Office exports that switch the
// process-wide separators (WinFct.h) leave this copy alone.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "WinFct.h"

namespace plovit {

const TFormatSettings& FmtSetVUD();

}  // namespace plovit
