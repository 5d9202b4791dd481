// The language object of the options dialogs (module OptVUDLang). The
// program's language object reads lines 0 to 1188 of the language file; the
// options dialogs have their own range, lines 2000 to 2999, read through this
// second object without that limit, from the same file. Sub-ranges: 2000-2099
// the dialog's frame, 2100-2399 pages 7 to 12, 2400-2699 pages 0 to 6,
// 2700-2999 pages 13 to 37.
#pragma once

#include <QString>

#include "LangFile.h"

namespace plovit::cadastre {

inline constexpr int kOptLangFirst = 2000;
inline constexpr int kOptLangFrame = 2000;  // the frame: 2000 .. 2099
inline constexpr int kOptLangPages7 = 2100;  // pages 7 .. 12: 2100 .. 2399
inline constexpr int kOptLangPages0 = 2400;  // pages 0 .. 6: 2400 .. 2699
inline constexpr int kOptLangPages13 = 2700;  // pages 13 .. 37: 2700 .. 2999
inline constexpr int kOptLangFilters = 3000;  // the reference lists and import filter editors: 3000 .. 3080
inline constexpr int kOptLangWindows = 3100;  // editors' and tools' windows: 3100 .. 9999, a hundred or more each
inline constexpr int kOptLangLines = frame::kLangFileWholeLines;

// Lines of the frame.
enum TOptLangFrame : int {
  olCaption = 2000,
  olNode0 = 2001,  // + page index (0 .. 37): the tree node and page caption
  olLoadDef = 2040,
  olOnlyForActiveTab = 2041,
  olSaveCfg = 2042,
  olLoadCfg = 2043,
  olOK = 2044,
  olCancel = 2045,
  olHelp = 2046,
  olGridFind = 2050,  // find, find next, replace, cut, copy, paste, delete, select all
  olBadChar = 2060,
  olNoControls = 2061,
  olPageLater = 2062,
  olCfgFilter = 2063,
  olSaveCfgTitle = 2064,
  olOpenCfgTitle = 2065,
  olSaveFailed = 2066,
  olFontPreview = 2067,
  olSymbols = 2068,
  olCfgOntoOptFile = 3100,  // a configuration refused onto the options file
};

// The options dialogs' language object: the file the program's language
// object has loaded, read whole (frame::LangFileWhole).
frame::TLangFile& OptVUDLang();
// Caption and hint of one line (empty outside the file).
QString OptCapt(int line);
QString OptHint(int line);

// A window's text of one line: the file's caption, or `romanian` when no
// language file is loaded or the file leaves the line empty ("X", missing).
// A null `romanian` gives an empty text.
QString LangLineOr(int line, const char* romanian);
// The same for the line's hint (the part after its ";").
QString LangHintOr(int line, const char* romanian);

}  // namespace plovit::cadastre
