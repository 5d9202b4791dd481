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
inline constexpr int kCfgLangLines = 5000;
// The items of the dialog's lists and the few texts built in code (the
// serial-port labels, the colour names, a new instrument's name, the
// printer page's words) at lines 4940 to 4999, outside the positional
// block: each is read by its own line.
inline constexpr int kCfgListContour = 4940;   // "ByLayer", then the seven named CAD colours
inline constexpr int kCfgListComLabels = 4950; // the six serial-port labels
inline constexpr int kCfgListParity = 4956;    // five parities
inline constexpr int kCfgListFlow = 4961;      // three flow controls
inline constexpr int kCfgListMetInterp = 4964;
inline constexpr int kCfgListEntMesh = 4965;   // then "3D Solid"
inline constexpr int kCfgListGradSpl = 4967;   // two degrees
inline constexpr int kCfgListParamSpl = 4969;  // three parametrisations
inline constexpr int kCfgListPalette = 4972;   // eight colour formats
inline constexpr int kCfgListColours = 4980;   // the sixteen standard colours
inline constexpr int kCfgNewInstrument = 4996;
inline constexpr int kCfgNoPrinter = 4997;
inline constexpr int kCfgPortrait = 4998;      // then "Landscape"

// The line of a position of the dialog's block, counted from its start
// (0 = kCfgLangStart, 1 = the caption ...).
constexpr int CfgLine(int offset) { return kCfgLangStart + offset; }

// The dialog's language object: the file the program's language object has
// loaded, read without its line limit (loaded again when that file changes).
frame::TLangFile& CfgLangFile();

// The caption of a line of the dialog's language object, or builtin where
// the file gives none.
QString CfgLangText(int line, const QString& builtin);

}  // namespace plovit::config
