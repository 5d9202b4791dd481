// The hostile texts a surveyor can type or paste into a cell, each with what
// a saved file does with it: the texts an XML document cannot hold (NUL and
// the other C0 controls, a surrogate alone, U+FFFE, U+FFFF) are refused
// before a save; every other one comes back as typed, whatever language it
// looks like (RTF, LISP, XML) and however long.
#pragma once

#include <QString>

#include <vector>

namespace plovit::test {

struct THostileText {
  const char* Name;
  QString Text;
  // A character XML cannot hold: its position as a user counts it (1 for
  // the first), 0 when XML holds the text.
  int XmlBadAt;
  // Only a control character is refused by XML (the registers keep those).
  bool ControlOnly;
};

inline std::vector<THostileText> HostileTexts() {
  const auto u16 = [](std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units) s += QChar(u);
    return s;
  };
  return {
      {"NUL", QString("a") + QChar(0) + "b", 2, true},
      {"SOH", QString("x\x01y"), 2, true},
      {"ESC sequence", QString("\x1b[31mred"), 1, true},
      {"unit separator", QString("a\x1f"), 2, true},
      {"tab and line feed", QString("a\tb\nc"), 0, false},
      {"raw CR", QString("a\rb"), 0, false},
      {"CR LF", QString("a\r\nb"), 0, false},
      {"lone high surrogate", u16({u'a', 0xD800, u'b'}), 2, false},
      {"lone low surrogate", u16({0xDC00}), 1, false},
      {"U+FFFE first (UTF-16 in the wrong byte order)", u16({0xFFFE, 0x3B00, 0x7C00}), 1, false},
      {"U+FFFF", u16({u'x', 0xFFFF}), 2, false},
      {"leading U+FEFF", u16({0xFEFF, u'a', u'b'}), 0, false},
      {"two leading U+FEFF", u16({0xFEFF, 0xFEFF, u'z'}), 0, false},
      {"quotes", QString::fromUtf8("\"ab'c\" „d” ″"), 0, false},
      {"RTF control words", QString("{\\rtf1\\ansi\\b bold\\b0}\\par \\'e3"), 0, false},
      {"LISP", QString("(command \"_.erase\" \"_all\" \"\") ; \\n"), 0, false},
      {"XML entities", QString("&amp; &lt;a&gt; <b>&#1; &#xFFFE; ]]> <!--"), 0, false},
      {"RTL marks", u16({0x202E, u'a', u'b', 0x200F, 0x061C, 0x0627}), 0, false},
      {"pair surrogates", QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9D\x90\x80"), 0, false},
      {"blanks at both ends", QString("  a  b  "), 0, false},
      {"C1 and DEL", u16({0x0085, 0x009F, 0x007F}), 0, false},
      {"long", QString(40000, QChar(0x0103)) + QString::fromUtf8("ş"), 0, false},
  };
}

}  // namespace plovit::test
