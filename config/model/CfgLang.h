// The texts of the configuration dialog (module CfgLang). The dialog reads
// its captions and hints position by position in a fixed order: first the
// four menu captions after line 144 of the program's language file (the
// grid menu's Cut, Copy, Paste and Delete, which it shares), then its own
// block. Its own block lies at lines 3700 to 3997 of the language file,
// line 3700 standing for the position before the dialog's caption; the
// program's language object stops at line 1188, so the block is read through
// a second language object of the same file.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

#include "LangFile.h"

namespace plovit::config {

inline constexpr int kCfgLangMenu = 144;    // in the program's lines: 145..148 follow it
inline constexpr int kCfgLangStart = 3700;  // the line before the dialog's caption
inline constexpr int kCfgLangLast = 3997;
inline constexpr int kCfgLangLines = 4000;

// The line of a position of the dialog's block, counted from its start
// (0 = kCfgLangStart, 1 = the caption ...).
constexpr int CfgLine(int offset) { return kCfgLangStart + offset; }

// The dialog's language object: the file the program's language object has
// loaded, read without its line limit (loaded again when that file changes).
frame::TLangFile& CfgLangFile();

}  // namespace plovit::config
