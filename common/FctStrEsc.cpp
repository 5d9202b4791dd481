// Escapes, the record checksum, masks and title cleaning of FctStr.
#include "FctStr.h"

namespace plovit {

namespace {
QString Hex4(char16_t u) { return QStringLiteral("%1").arg(int(u), 4, 16, QChar(u'0')).toUpper(); }

bool IsRomanianKept(char16_t u) {
  switch (u) {
    case 0x00C2: case 0x00E2: case 0x00CE: case 0x00EE: case 0x0102: case 0x0103:
    case 0x015E: case 0x015F: case 0x0162: case 0x0163:
      return true;
    default:
      return false;
  }
}
}  // namespace

TStrChecksum& TStrChecksum::operator+=(QStringView text) {
  for (const QChar c : text) Unit(c.unicode());
  return *this;
}
int32_t TStrChecksum::Value() const { return int32_t((FB % 255) * 256 + FA % 255); }

int32_t StrChecksum(const QString& text) { return (TStrChecksum() += text).Value(); }

QString DelCtrlChars(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() >= 32 || c == u'\t' || c == u'\n' || c == u'\r') r += c;
  return r;
}

QString AnsiBytesToStr(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

QString CleanTitleText(const QString& text) {
  QString r = TrimBlanks(text);
  if (r.isEmpty()) return r;
  r = DelChar(r, u'"');
  r.replace(u';', u' ');
  r.replace(u',', u' ');
  while (r.contains(QStringLiteral(".."))) r.replace(QStringLiteral(".."), QStringLiteral("."));
  r = InsertAfterChar(r, u'.', u' ');
  while (r.contains(QStringLiteral("  "))) r.replace(QStringLiteral("  "), QStringLiteral(" "));
  return r;
}

QString EscapeNonAscii(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 128) r += QStringLiteral("\\\\U+") + Hex4(u);
    else if (u >= 32 || u == u'\t' || u == u'\n' || u == u'\r') r += c;
  }
  return r;
}

QString EscapeNonRomanian(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 128 || IsRomanianKept(u)) r += c;
    else r += QStringLiteral("//U+") + Hex4(u);
  }
  return r;
}

QString DecodeUEscapes(const QString& text) {
  static const QString kEsc = QStringLiteral("\\\\U+");
  QString r = text;
  for (qsizetype p = r.indexOf(kEsc); p >= 0; p = r.indexOf(kEsc)) {
    const QString seq = r.mid(p, 8);
    int32_t code = 0;
    if (TryStrToInt(u'$' + seq.mid(4), code) && code >= 0 && code <= 0xFFFF) {
      r.replace(seq, QString(QChar(char16_t(code))));
    } else {
      r[p + 2] = u'u';  // stays in the text, undecoded
    }
  }
  return r;
}

QString DecodeUEscapesBoth(const QString& text) {
  QString r = text;
  if (r.contains(QStringLiteral("//U+"))) r.replace(QStringLiteral("//U+"), QStringLiteral("\\\\U+"));
  return DecodeUEscapes(r);
}

namespace {
QString UndoFieldEscapes(const QString& text) {
  QString r = ReplaceAll(text, QStringLiteral("\\\\"), QStringLiteral("\\"));
  r = ReplaceAll(r, QStringLiteral("\\\""), QStringLiteral("\""));
  return ReplaceAll(r, QStringLiteral("\\;"), QStringLiteral(";"));
}
}  // namespace

QString EscapeStr(const QString& text, bool lispControl) {
  QString r = RestoreCtrlChars(text);
  r = UndoFieldEscapes(r);
  r = ReplaceCharsByStrs(r, u'\\', u'"', u';', QStringLiteral("\\\\"), QStringLiteral("\\\""),
                         QStringLiteral("\\;"));
  if (!lispControl) return ReplaceCtrlChars(r);
  QString out;
  out.reserve(r.size() + 8);
  for (const QChar c : r) {
    if (c == u'\t') out += QStringLiteral("\\\\t");
    else if (c == u'\n') out += QStringLiteral("\\\\n");
    else if (c == u'\r') out += QStringLiteral("\\\\r");
    else out += c;
  }
  return out;
}

QString UnescapeStr(const QString& text) { return UndoFieldEscapes(DecodeUEscapesBoth(text)); }

// ------------------------------------------------------------------ masks
namespace {
template <typename Str>
uint8_t ParseMaskT(Str& mask) {
  if (mask.isEmpty()) return 0;
  if (mask.size() == 1 && mask.at(0) == '*') return 1;
  const bool starts = mask.at(0) == '*';
  const bool ends = mask.size() >= 2 && mask.back() == '*';
  if (starts) mask.remove(0, 1);
  if (ends) {
    mask.chop(1);
    if (mask.isEmpty()) return 1;
  }
  if (starts && ends) return 2;
  if (starts) return 4;
  if (ends) return 3;
  return 0;
}

template <typename Str>
bool MatchModeT(uint8_t kind, const Str& text, const Str& mask) {
  switch (kind) {
    case 0: return text == mask;
    case 1: return !text.isEmpty();
    case 2: return text.contains(mask);
    case 3: return text.startsWith(mask);
    case 4: return text.endsWith(mask);
    default: return false;
  }
}
}  // namespace

uint8_t ParseMask(QString& mask) { return ParseMaskT(mask); }
bool MatchMaskMode(uint8_t kind, const QString& text, const QString& mask) {
  return MatchModeT(kind, text, mask);
}
bool MatchMask(const QString& text, const QString& mask) {
  QString m = mask;
  const uint8_t kind = ParseMask(m);
  return MatchMaskMode(kind, text, m);
}
uint8_t ParseMaskA(QByteArray& mask) { return ParseMaskT(mask); }
bool MatchMaskModeA(uint8_t kind, const QByteArray& text, const QByteArray& mask) {
  return MatchModeT(kind, text, mask);
}

}  // namespace plovit
