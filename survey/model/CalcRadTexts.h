// CalcRadTexts: the language lines of the radiated-points window and of its
// calculation options, lines 7000 to 7299 of the language file (7000.. the
// window, 7100.. the options, 7200.. their questions and errors), read
// through a language object of the program's file without its line limit;
// without a language file, or where a line is missing, the built-in
// Romanian text given by the caller stands.
#pragma once

#include <QString>

namespace plovit::survey {

inline constexpr int kRadLangFirst = 7000;
inline constexpr int kRadLangOpt = 7100;
inline constexpr int kRadLangMsg = 7200;
inline constexpr int kRadLangEnd = 7300;

// Questions and errors: line kRadLangMsg + offset.
enum TRadMsgLine : int {
  rmBadFile = kRadLangMsg + 0,      // 157
  rmDelStnPts = kRadLangMsg + 1,    // 504
  rmSaveMas = kRadLangMsg + 2,      // 511
  rmSaveRad = kRadLangMsg + 3,      // 512
  rmDelStations = kRadLangMsg + 4,  // 513
  rmResetOpt = kRadLangMsg + 5,     // 523
  rmStadia = kRadLangMsg + 6,       // 709
  rmReplaceReport = kRadLangMsg + 7,
};

// The caption (first part) and the hint (second part) of a line.
QString RadCapt(int line, const char* builtin);
QString RadHint(int line, const char* builtin);

}  // namespace plovit::survey
