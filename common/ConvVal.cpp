#include "ConvVal.h"

#include <algorithm>

#include <QChar>

namespace plovit {

namespace {

// Bytes 0x80..0xFF of Windows-1250 and Windows-1252 as UTF-16 code units.
// Undefined bytes carry the control character of the same code.
constexpr char16_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t kCp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Letters that have no canonical decomposition but an obvious base letter.
struct Fold {
  char16_t from;
  char to;
};
constexpr Fold kExtraFolds[] = {
    {0x0141, 'L'}, {0x0142, 'l'}, {0x0110, 'D'}, {0x0111, 'd'}, {0x00D8, 'O'},
    {0x00F8, 'o'}, {0x0131, 'i'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0166, 'T'},
    {0x0167, 't'}, {0x0180, 'b'}, {0x0197, 'I'}, {0x0268, 'i'}, {0x01B5, 'Z'},
    {0x01B6, 'z'}, {0x0187, 'C'}, {0x0188, 'c'}, {0x0191, 'F'}, {0x0192, 'f'},
    {0x0193, 'G'}, {0x0260, 'g'}, {0x0198, 'K'}, {0x0199, 'k'}, {0x01A4, 'P'},
    {0x01A5, 'p'}, {0x01AC, 'T'}, {0x01AD, 't'}, {0x01B2, 'V'}, {0x028B, 'v'},
    {0x0253, 'b'}, {0x0257, 'd'}, {0x0256, 'd'}, {0x0181, 'B'}, {0x018A, 'D'},
};

const char16_t* TableOf(int codePage) {
  return codePage == kCodePageWestern ? kCp1252 : kCp1250;
}

bool IsAsciiPage(int codePage) { return codePage == kCodePageAscii || codePage == 437; }

// Reverse lookup in a 128-entry table; -1 when absent.
int ByteInTable(const char16_t* table, char16_t unit) {
  for (int i = 0; i < 128; ++i)
    if (table[i] == unit) return 0x80 + i;
  return -1;
}

// The byte of a code unit when the code page holds it exactly; -1 otherwise.
int ExactByte(char16_t unit, int codePage) {
  if (unit < 0x80) return unit;
  if (IsAsciiPage(codePage)) return -1;
  return ByteInTable(TableOf(codePage), unit);
}

}  // namespace

bool IsKnownCodePage(int codePage) {
  return codePage == kCodePageAnsi || codePage == kCodePageWestern || IsAsciiPage(codePage);
}

char16_t BaseLetter(char16_t unit) {
  if (unit < 0x80) return unit;
  char16_t cur = unit;
  // Canonical decompositions may nest (ǖ -> ü + macron -> u + diaeresis ...).
  for (int depth = 0; depth < 4; ++depth) {
    const QChar ch(cur);
    if (ch.isSurrogate() || ch.decompositionTag() != QChar::Canonical) break;
    const QString dec = ch.decomposition();
    if (dec.isEmpty() || dec.at(0).unicode() == cur) break;
    cur = dec.at(0).unicode();
  }
  if (cur != unit) return cur;
  for (const Fold& f : kExtraFolds)
    if (f.from == unit) return char16_t(f.to);
  return unit;
}

char EncodeCodeUnit(char16_t unit, int codePage) {
  const int exact = ExactByte(unit, codePage);
  if (exact >= 0) return char(exact);
  // Romanian letters with comma below: the cedilla letters where the page has
  // them, the plain letters otherwise.
  char16_t romanian = 0;
  char plain = 0;
  switch (unit) {
    case 0x0218: romanian = 0x015E; plain = 'S'; break;
    case 0x0219: romanian = 0x015F; plain = 's'; break;
    case 0x021A: romanian = 0x0162; plain = 'T'; break;
    case 0x021B: romanian = 0x0163; plain = 't'; break;
    default: break;
  }
  if (romanian) {
    const int b = ExactByte(romanian, codePage);
    return b >= 0 ? char(b) : plain;
  }
  if (QChar(unit).isLetter()) {
    const char16_t base = BaseLetter(unit);
    if (base != unit) {
      const int b = ExactByte(base, codePage);
      if (b >= 0) return char(b);
    }
  }
  return '?';
}

char16_t DecodeByte(unsigned char byte, int codePage) {
  if (byte < 0x80) return byte;
  if (IsAsciiPage(codePage)) return u'?';
  return TableOf(codePage)[byte - 0x80];
}

QByteArray EncodeCodePage(const QString& text, int codePage) {
  QByteArray out;
  out.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = EncodeCodeUnit(text.at(i).unicode(), codePage);
  return out;
}

QString DecodeCodePage(const QByteArray& bytes, int codePage) {
  QString out;
  out.resize(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = QChar(DecodeByte(static_cast<unsigned char>(bytes.at(i)), codePage));
  return out;
}

QString CommaToCedilla(const QString& text) {
  // A text without the comma-below letters is given back as it is (shared).
  const auto comma = [](QChar c) { return c.unicode() >= 0x0218 && c.unicode() <= 0x021B; };
  if (std::none_of(text.cbegin(), text.cend(), comma)) return text;
  QString out = text;
  for (QChar& c : out) {
    switch (c.unicode()) {
      case 0x0218: c = QChar(0x015E); break;
      case 0x0219: c = QChar(0x015F); break;
      case 0x021A: c = QChar(0x0162); break;
      case 0x021B: c = QChar(0x0163); break;
      default: break;
    }
  }
  return out;
}

QByteArray UnicodeToAscii(const QString& text) {
  return EncodeCodePage(text, kCodePageAscii);
}

QByteArray UpperNoDiacritics(const QString& text) {
  QString s = text;
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z') {
      c = QChar(char16_t(u - 32));
      continue;
    }
    switch (u) {
      case 0x00C2: case 0x00E2: case 0x0102: case 0x0103: c = QChar(u'A'); break;
      case 0x00CE: case 0x00EE: c = QChar(u'I'); break;
      case 0x015E: case 0x015F: case 0x0218: case 0x0219: c = QChar(u'S'); break;
      case 0x0162: case 0x0163: case 0x021A: case 0x021B: c = QChar(u'T'); break;
      default: break;
    }
  }
  return EncodeCodePage(s, kCodePageAnsi);
}

char AsciiFallbackChar(char16_t unit) {
  return EncodeCodeUnit(unit, kCodePageAscii);
}

QString EscapeRtfText(const QString& text, TRtfBreaks breaks, bool doubleTab) {
  QString out;
  out.reserve(text.size() + 8);
  const QString brk = breaks == rbPar ? QStringLiteral("\\par ")
                      : breaks == rbLine ? QStringLiteral("\\line ")
                                         : QStringLiteral(" ");
  const QString tab = breaks == rbBlank ? QStringLiteral(" ")
                      : doubleTab       ? QStringLiteral("\\tab\\tab ")
                                        : QStringLiteral("\\tab ");
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += u'\\';
      out += c;
    } else if (c == u'\r' || c == u'\n') {
      const QChar pair = c == u'\r' ? QChar(u'\n') : QChar(u'\r');
      if (i + 1 < text.size() && text.at(i + 1) == pair) ++i;
      out += brk;
    } else if (c == u'\t') {
      out += tab;
    } else if (c.unicode() >= 32) {
      out += c;
    }
  }
  return EncodeRtfUnicode(out);
}

QString EncodeRtfUnicode(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 128) {
      out += c;
      continue;
    }
    const int value = u > 32767 ? int(u) - 65536 : int(u);
    out += QStringLiteral("\\uc2\\u");
    out += QString::number(value);
    const char fb = AsciiFallbackChar(u);
    if (fb) out += QChar(char16_t(static_cast<unsigned char>(fb)));
    out += QLatin1Char(' ');
  }
  return out;
}

int PosNoDiacritics(const QString& sub, const QString& text, bool ignoreCase) {
  QByteArray s = UnicodeToAscii(sub);
  QByteArray t = UnicodeToAscii(text);
  if (s.isEmpty()) return 0;
  if (ignoreCase) {
    s = s.toUpper();  // ASCII only: the folded texts hold 7-bit bytes
    t = t.toUpper();
  }
  return int(t.indexOf(s)) + 1;
}

}  // namespace plovit
