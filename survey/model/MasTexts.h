// MasTexts: the texts of the measurement messages (900 to 931). The model
// records only their numbers; a window turns them into text here. They lie
// at lines 5700 to 5731 of the language file (line 5700 + number - 900),
// read through a language object of the program's file without its line
// limit; without a language file the built-in Romanian texts stand.
#pragma once

#include <QString>

namespace plovit::survey {

inline constexpr int kMasLangFirst = 5700;  // message 900
constexpr int MasMsgLine(int nr) { return kMasLangFirst + nr - 900; }

// The text of message nr with its two placeholders ("...") filled in order.
QString MasMsgText(int nr, const QString& t1 = {}, const QString& t2 = {});

}  // namespace plovit::survey
