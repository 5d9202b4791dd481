// Text operations of the plug-in over UTF-16 texts: positions from 1 and
// counts in UTF-16 code units, in the manner of Copy, Delete and Pos. A blank
// is the code unit 32 only. Every operation returns a new text; the standard
// string owns its memory, so a failed allocation throws and the module's
// entry turns it into the error status of the call.
#pragma once

#include <string>
#include <vector>

namespace plovit::plugin {

using WText = std::u16string;

// Characters p to p+n-1 (stopping at the end); empty when p < 1, p past the end or n <= 0.
WText WStrCopy(const WText& s, long p, long n);
// The text without characters p to p+n-1; whole when n <= 0 or p past the end; empty when p < 1.
WText WStrDelete(const WText& s, long p, long n);
// Position (from 1) of the first occurrence; 0 when absent; an empty pattern gives 1.
long WStrPos(const WText& s, const WText& pattern);
long WStrPosChar(const WText& s, char16_t c);
WText WStrTrim(const WText& s);
long WStrLeadingBlanks(const WText& s);
WText WStrIndent(const WText& s, long n);
WText WStrPadLeft(const WText& s, long width);
WText WStrPadRight(const WText& s, long width);
// Centred in width blanks; the odd blank goes behind.
WText WStrCenter(const WText& s, long width);
WText WStrReplaceChar(const WText& s, char16_t from, char16_t to);
// The first occurrence replaced, and with `all` every later one found left to
// right after the previous replacement (replacements are not searched again).
WText WStrReplace(const WText& s, const WText& pattern, const WText& replacement, bool all);
WText WStrRemoveFirst(const WText& s, const WText& pattern);
WText WStrFirstField(const WText& s, char16_t separator);
// The fields between separators (the separator appended first), exactly n of
// them: missing fields are empty and fields beyond the n-th are dropped.
std::vector<WText> WStrSplit(const WText& s, char16_t separator, size_t n);
WText WIntToStr(long value);
// Non-empty and only digits, signs, points and E or e.
bool WStrIsNumber(const WText& s);
// The default when empty or not `WStrIsNumber`; else the longest leading part
// that reads as a real (point as decimal separator).
double WStrToRealDef(const WText& s, double def);
bool WStrHasWideChars(const WText& s);
// The name with the first of its "-"-separated tokens (blank, "_", "," and ";"
// count as "-"; at most 8 tokens of at most 31 characters) that equals token
// replaced; the name unchanged when any text is empty.
WText WStrReplaceToken(const WText& token, const WText& replacement, const WText& name);

}  // namespace plovit::plugin
