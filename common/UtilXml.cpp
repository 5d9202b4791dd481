#include "UtilXml.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "WinFct.h"

namespace plovit {

namespace {

std::string U8(const QString& s) { return s.toStdString(); }
QString Q(const char* s) { return QString::fromUtf8(s); }

bool NameIs(const TXmlNode& n, const QString& name) {
  if (n.type() != pugi::node_element) return false;
  // The local name (after the first ":") compared byte by byte with an ASCII
  // name; any other name through the text.
  const char* local = n.name();
  if (const char* colon = std::strchr(local, ':')) local = colon + 1;
  const QChar* want = name.constData();
  const qsizetype len = name.size();
  for (qsizetype i = 0; i < len; ++i) {
    if (want[i].unicode() >= 0x80 || want[i].unicode() == 0) return XmlLocalName(n) == name;
    if (local[i] != char(want[i].unicode())) return false;
  }
  return local[len] == '\0';
}

TXmlNode ChildNamed(const TXmlNode& node, const QString& name) {
  for (TXmlNode c = node.first_child(); c; c = c.next_sibling())
    if (NameIs(c, name)) return c;
  return {};
}

// Parsing keeps the document type node out of the way and expands nothing
// but the predefined entities and character references.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_doctype;

}  // namespace

// ---- documents and roots -------------------------------------------------------

std::unique_ptr<TXmlDoc> XmlNewDoc() {
  auto doc = std::make_unique<TXmlDoc>();
  TXmlNode decl = doc->append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  return doc;
}

std::unique_ptr<TXmlDoc> XmlNewDocRoot(const QString& rootName, const QString& version) {
  auto doc = XmlNewDoc();
  TXmlNode root = doc->append_child(U8(rootName).c_str());
  root.append_attribute("version") = U8(version).c_str();
  return doc;
}

bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

namespace {

// The length of the UTF-8 sequence at i and its character; 0 when the bytes
// there are no UTF-8.
int Utf8At(const unsigned char* b, size_t n, size_t i, uint32_t& c) {
  const unsigned char b0 = b[i];
  int len = 0;
  if (b0 < 0x80) return c = b0, 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, c = b0 & 0x1F;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, c = b0 & 0x0F;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, c = b0 & 0x07;
  else return 0;
  if (i + size_t(len) > n) return 0;
  for (int k = 1; k < len; ++k) {
    if ((b[i + k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b[i + k] & 0x3F);
  }
  if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return len;
}

}  // namespace

namespace {

// The lines of the faults' texts in the language file.
enum : int {
  kLineXmlNotUtf8 = 9920, kLineXmlBadChar, kLineXmlEndsInMarkup, kLineXmlEndsInElement, kLineXmlEndTagNoOpen,
  kLineXmlEndTagOther, kLineXmlUnquotedValue, kLineXmlLtNoMarkup, kLineXmlUndefinedEntity, kLineXmlDoctypeOpen,
  kLineXmlUnknownEncoding = 9913, kLineXmlByteNoChar, kLineXmlLoneSurrogate, kLineXmlOddUtf16,
  kLineXmlBadCharRef = 9947, kLineXmlCharAt, kLineXmlSaveBadText
};

// The first fault of the text, whose first byte is the byte `base` of the
// file: its offset in the file named in the text, its own offset and line
// in the text.
TXmlTextFault FindTextFault(const char* data, size_t size, int64_t base) {
  TXmlTextFault f;
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  size_t k = size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
  while (k < size) {
    // The common case first: eight printable ASCII bytes at a time (no byte
    // with its high bit set, none below 0x20), then one.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (size - k >= 8) {
      uint64_t w;
      std::memcpy(&w, b + k, 8);
      if (((w | (w - 0x20 * kOnes)) & kHigh) != 0) break;
      k += 8;
    }
    if (k >= size) break;
    const unsigned char c0 = b[k];
    if ((c0 >= 0x20 && c0 < 0x80) || c0 == '\n' || c0 == '\t' || c0 == '\r') {
      ++k;
      continue;
    }
    uint32_t ch = 0;
    const int len = Utf8At(b, size, k, ch);
    if (len == 0)
      f.What = LangLine(kLineXmlNotUtf8, "The text is not UTF-8 (byte 0x%1 at offset %2)")
                   .arg(QString::number(c0, 16).toUpper().rightJustified(2, u'0'))
                   .arg(base + qint64(k));
    else if (!IsXmlChar(ch))
      f.What = LangLine(kLineXmlBadChar, "A character XML does not allow (U+%1)")
                   .arg(QString::number(ch, 16).toUpper().rightJustified(4, u'0'));
    if (!f.What.isEmpty()) {
      f.Offset = int64_t(k);
      f.Line = int(std::count(data, data + k, '\n')) + 1;
      return f;
    }
    k += size_t(len);
  }
  return f;
}

}  // namespace

TXmlTextFault XmlFindTextFault(const char* data, size_t size) { return FindTextFault(data, size, 0); }

namespace {

// The upper half of ISO-8859-2 (Latin-2), 0xA0 to 0xFF.
constexpr char16_t kLatin2[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The encoding a declaration names, lower-cased; empty without one.
QByteArray DeclaredEncoding(const char* data, size_t size) {
  const QByteArray head = QByteArray(data, qsizetype(std::min<size_t>(size, 200))).toLower();
  if (!head.startsWith("<?xml") && !head.startsWith("\xef\xbb\xbf<?xml")) return {};
  const qsizetype end = head.indexOf("?>");
  const qsizetype at = head.indexOf("encoding");
  if (at < 0 || (end >= 0 && at > end)) return {};
  qsizetype q = at + 8;
  while (q < head.size() && (head[q] == ' ' || head[q] == '=' || head[q] == '\t')) ++q;
  if (q >= head.size() || (head[q] != '"' && head[q] != '\'')) return {};
  const qsizetype close = head.indexOf(head[q], q + 1);
  return close < 0 ? QByteArray() : head.mid(q + 1, close - q - 1).trimmed();
}

TXmlTextFault FaultAt(int64_t offset, int line, const QString& what) {
  TXmlTextFault f;
  f.Offset = offset;
  f.Line = line;
  f.What = what;
  return f;
}

}  // namespace

bool XmlBytesToUtf8(const char* data, size_t size, QByteArray& utf8, TXmlTextFault& fault) {
  fault = TXmlTextFault();
  utf8.clear();
  const auto refuse = [&](int64_t at, int line, const QString& what) {
    fault = FaultAt(at, line, what);
    return false;
  };
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  // UTF-16 by its mark, or by the zero byte of "<" without one.
  const bool le = size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] != 0 && b[1] == 0));
  const bool be = size >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0 && b[1] != 0));
  if (le || be) {
    const size_t start = (b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF) ? 2 : 0;
    QString text;
    text.reserve(qsizetype((size - start) / 2));
    int line = 1;
    size_t i = start;
    for (; i + 1 < size; i += 2) {
      const char16_t u = char16_t(le ? (b[i] | (b[i + 1] << 8)) : ((b[i] << 8) | b[i + 1]));
      const QChar c(u);
      if (c.isHighSurrogate()) {
        const size_t j = i + 2;
        const char16_t v = j + 1 < size ? char16_t(le ? (b[j] | (b[j + 1] << 8)) : ((b[j] << 8) | b[j + 1])) : 0;
        if (!QChar(v).isLowSurrogate())
          return refuse(int64_t(i), line, LangLine(kLineXmlLoneSurrogate, "A UTF-16 surrogate without its pair "
                                                                                   "(0x%1 at offset %2)")
                                                       .arg(QString::number(u, 16).toUpper())
                                                       .arg(qint64(i)));
        text.append(c);
        text.append(QChar(v));
        i = j;
        continue;
      }
      if (c.isLowSurrogate())
        return refuse(int64_t(i), line, LangLine(kLineXmlLoneSurrogate, "A UTF-16 surrogate without its pair "
                                                                                 "(0x%1 at offset %2)")
                                                     .arg(QString::number(u, 16).toUpper())
                                                     .arg(qint64(i)));
      if (u == u'\n') ++line;
      text.append(c);
    }
    if (i < size)
      return refuse(int64_t(i), line, LangLine(kLineXmlOddUtf16, "The UTF-16 text ends in half a character"));
    utf8 = text.toUtf8();
    return true;
  }
  const QByteArray enc = DeclaredEncoding(data, size);
  const bool cp1250 = enc == "windows-1250" || enc == "cp1250" || enc == "x-cp1250";
  const bool latin2 = enc == "iso-8859-2" || enc == "iso8859-2" || enc == "latin2" || enc == "iso_8859-2";
  const bool latin1 = enc == "iso-8859-1" || enc == "iso8859-1" || enc == "latin1" || enc == "iso_8859-1";
  const bool ascii = enc == "us-ascii" || enc == "ascii";
  if (!cp1250 && !latin2 && !latin1 && !ascii) {
    return refuse(0, 1, LangLine(kLineXmlUnknownEncoding, "The declared encoding \"%1\" is not one this program reads "
                                                            "(UTF-8, UTF-16, windows-1250, ISO-8859-2, ISO-8859-1)")
                              .arg(QString::fromLatin1(enc)));
  }
  QString text;
  text.resize(qsizetype(size));
  int line = 1;
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = b[i];
    char16_t u = c;
    if (c == '\n') ++line;
    if (c >= 0x80) {
      if (cp1250) {
        // The bytes Windows-1250 leaves without a character.
        if (c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98) u = 0;
        else u = DecodeByte(c, kCodePageAnsi);
      } else if (latin2) {
        u = c >= 0xA0 ? kLatin2[c - 0xA0] : c;
      } else if (ascii) {
        u = 0;
      }
    }
    if (c >= 0x80 && u == 0) {
      return refuse(int64_t(i), line, LangLine(kLineXmlByteNoChar, "The byte 0x%1 at offset %2 has no character in %3")
                                            .arg(QString::number(c, 16).toUpper())
                                            .arg(qint64(i))
                                            .arg(QString::fromLatin1(enc)));
    }
    text[qsizetype(i)] = QChar(u);
  }
  utf8 = text.toUtf8();
  return true;
}

bool XmlBytesAreUtf8(const char* data, size_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  if (size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF) || b[0] == 0 || b[1] == 0))
    return false;
  // A declaration that names an encoding other than UTF-8 is read as it says.
  const QByteArray head = QByteArray(data, qsizetype(std::min<size_t>(size, 200))).toLower();
  if (!head.startsWith("<?xml") && !head.startsWith("\xef\xbb\xbf<?xml")) return true;
  const qsizetype end = head.indexOf("?>");
  const qsizetype at = head.indexOf("encoding");
  if (at < 0 || (end >= 0 && at > end)) return true;
  const qsizetype q = head.indexOf('"', at) >= 0 && (head.indexOf('\'', at) < 0 || head.indexOf('"', at) < head.indexOf('\'', at))
                          ? head.indexOf('"', at)
                          : head.indexOf('\'', at);
  if (q < 0) return true;
  const QByteArray name = head.mid(q + 1, 8);
  return name.startsWith("utf-8") || name.startsWith("utf8");
}

namespace {

// The element structure of a document read in pieces (see
// XmlScanFileForDamage): a state machine over the bytes, the names of the
// open elements on a stack.
class TXmlStructScan {
 public:
  enum TVerdict { vGoing, vDamaged, vGaveUp };

  // linesAtFault: the text is fed whole, and its lines are counted only up
  // to a fault (the caller counts them for a fault End finds, CountLines);
  // otherwise each piece's lines are counted as it is fed.
  explicit TXmlStructScan(bool linesAtFault = false) : FLinesAtFault(linesAtFault) {}
  void CountLines(const char* b, const char* e) { FLine += CountLineEnds(b, e); }

  // Takes the next piece; vDamaged with What set, or vGaveUp, stop it. The
  // lines are counted once the piece was looked at (or up to its fault).
  TVerdict Feed(const char* p, size_t n, int64_t offset) {
    const char* const end = p + n;
    // The first "&" at or after the place it was looked for from (end: none):
    // a work seldom holds one, so the piece is searched once, not each text.
    const char* amp = nullptr;
    for (size_t i = 0; i < n; ++i) {
      if (FState == sText && !FInEnt) {
        // Character data up to the next markup or reference: nothing in it
        // to look at (most of a work's bytes are cells' texts). Most texts
        // are short (the blanks between tags, a number): their first bytes
        // are looked at here, a longer one's rest by the library.
        const char* from = p + i;
        const char* stop = from;
        const char* const near = end - from > 32 ? from + 32 : end;
        // Eight bytes at a time: the lowest byte the test marks is the first
        // "<" (a mark above a true one may be false, never one below).
        static_assert(std::endian::native == std::endian::little, "the lowest byte first");
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        while (near - stop >= 8) {
          uint64_t w;
          std::memcpy(&w, stop, 8);
          const uint64_t x = w ^ (kOnes * uint64_t('<'));
          if (const uint64_t hit = (x - kOnes) & ~x & kHigh) {
            stop += __builtin_ctzll(hit) / 8;
            break;
          }
          stop += 8;
        }
        while (stop < near && *stop != '<') ++stop;
        if (stop == near && near != end) {
          stop = static_cast<const char*>(std::memchr(near, '<', size_t(end - near)));
          if (!stop) stop = end;
        }
        if (!amp || amp < from) {
          amp = static_cast<const char*>(std::memchr(from, '&', size_t(end - from)));
          if (!amp) amp = end;
        }
        if (amp < stop) stop = amp;
        i = size_t(stop - p);
        if (i == n) break;
        // A plain start tag "<name>", or the end tag "</name>" of the element
        // open, taken whole as the bytes one by one would take it; any other
        // markup goes byte by byte.
        if (const char* close = *stop == '<' ? PlainTagEnd(stop, end) : nullptr) {
          i = size_t(close - p);
          continue;
        }
      } else if ((FState == sStartName || (FState == sEndName && !FName.empty())) && !FInEnt) {
        // The rest of a tag's name in one piece (as Name() takes it byte by
        // byte while it stays within its bound).
        const char* from = p + i;
        const char* stop = from;
        while (stop < end && IsNameChar(static_cast<unsigned char>(*stop))) ++stop;
        if (stop > from && FName.size() + size_t(stop - from) <= 4097) {
          FName.append(from, size_t(stop - from));
          i = size_t(stop - p);
          if (i == n) break;
        }
      } else if ((FState == sAttrValue || FState == sAttrName) && !FInEnt) {
        // An attribute's name or value in one piece, up to the byte that
        // changes the state.
        const char* stop = p + i;
        if (FState == sAttrValue)
          while (stop < end && static_cast<unsigned char>(*stop) != FQuote && *stop != '&') ++stop;
        else
          while (stop < end && (IsNameChar(static_cast<unsigned char>(*stop)) || IsBlank(static_cast<unsigned char>(*stop))))
            ++stop;
        i = size_t(stop - p);
        if (i == n) break;
      }
      if (!Step(static_cast<unsigned char>(p[i]))) {
        FAt = offset + int64_t(i);
        FLine += CountLineEnds(p, p + i + 1);
        return FVerdict;
      }
    }
    if (!FLinesAtFault) FLine += CountLineEnds(p, end);
    return vGoing;
  }
  // The end of the text.
  TVerdict End(int64_t offset) {
    if (FVerdict != vGoing) return FVerdict;
    FAt = offset;
    if (FState != sText)
      return Damaged(LangLine(kLineXmlEndsInMarkup, "The text ends inside markup (a tag, a comment, a CDATA section "
                                                    "or a processing instruction)"));
    if (!FNames.empty())
      return Damaged(LangLine(kLineXmlEndsInElement, "The text ends inside the element <%1>").arg(Top()));
    return vGoing;
  }
  const QString& What() const { return FWhat; }
  int Line() const { return FLine; }
  int64_t At() const { return FAt; }

 private:
  enum TState {
    sText, sLt, sBang, sBangDash, sCData, sComment, sPi, sStartName, sInTag, sSlashInTag, sAttrName,
    sAttrEq, sAttrValue, sEndName, sEndWait, sDocKeyword, sDoctype, sDocQuote, sSubset, sSubsetLt, sSubsetBang,
    sSubsetDecl, sSubsetDeclQuote, sSubsetComment, sSubsetPi, sDoctypeEnd
  };
  bool Fault(int line, const char* english, const QString& arg = QString()) {
    QString what = LangLine(line, english);
    if (!arg.isNull()) what = what.arg(arg);
    Damaged(what);
    return false;
  }
  // The reference that ended with ";": one of the five the parser knows, or
  // a character by its number. Any other is refused (the parser would keep
  // "&name;" as text, which is not what the file says).
  bool EntityKnown() const {
    static const char* const kNamed[] = {"lt", "gt", "amp", "apos", "quot"};
    for (const char* n : kNamed)
      if (FEnt == n) return true;
    if (FEnt.size() >= 2 && FEnt[0] == '#') {
      const bool hex = FEnt[1] == 'x';
      const size_t from = hex ? 2 : 1;
      if (FEnt.size() <= from) return false;
      for (size_t i = from; i < FEnt.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(FEnt[i])) ||
              (hex && std::isxdigit(static_cast<unsigned char>(FEnt[i])))))
          return false;
      return true;
    }
    return false;
  }
  // The character a numbered reference taken by EntityKnown names; 0 for a
  // named one, and for a number beyond U+10FFFF (none XML allows either).
  uint32_t RefChar() const {
    if (FEnt.size() < 2 || FEnt[0] != '#') return 0;
    const bool hex = FEnt[1] == 'x';
    uint64_t v = 0;
    for (size_t i = hex ? 2 : 1; i < FEnt.size(); ++i) {
      const int d = std::isdigit(static_cast<unsigned char>(FEnt[i])) ? FEnt[i] - '0'
                                                                       : std::tolower(FEnt[i]) - 'a' + 10;
      v = v * (hex ? 16 : 10) + uint64_t(d);
      if (v > 0x10FFFF) return 0xFFFFFFFFu;
    }
    return v == 0 ? 0xFFFFFFFFu : uint32_t(v);
  }
  static bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  // The ">" of the plain tag at lt ("<" in the text), taken: its name pushed
  // (a start tag) or popped (the end tag of the element open); null when the
  // piece does not hold such a tag whole, or the tag is not one the bytes
  // would take without a fault.
  const char* PlainTagEnd(const char* lt, const char* end) {
    const bool closing = lt + 1 < end && lt[1] == '/';
    const char* name = lt + (closing ? 2 : 1);
    if (name >= end || !IsNameStart(static_cast<unsigned char>(*name))) return nullptr;
    const char* e = name + 1;
    while (e < end && IsNameChar(static_cast<unsigned char>(*e))) ++e;
    const size_t len = size_t(e - name);
    if (e == end || *e != '>' || len > 4097) return nullptr;
    if (!closing) {
      if (FNames.size() > (size_t(8) << 20)) return nullptr;
      FStarts.push_back(FNames.size());
      FNames.append(name, len);
      return e;
    }
    if (FStarts.empty() || FNames.size() - FStarts.back() != len ||
        std::memcmp(FNames.data() + FStarts.back(), name, len) != 0)
      return nullptr;
    FNames.resize(FStarts.back());
    FStarts.pop_back();
    return e;
  }
  // The line ends of [b, e), eight bytes at a time: LF, CR LF and a CR alone
  // each end a line, as a text reader takes them. A CR at the end of one
  // range and an LF at the start of the next are one line end.
  int CountLineEnds(const char* b, const char* e) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full, kOnes = 0x0101010101010101ull;
    // The high bit of each byte of w equal to c.
    const auto bytesOf = [](uint64_t w, unsigned char c) {
      const uint64_t x = w ^ (kOnes * c);
      return ~(((x & kLow7) + kLow7) | x | kLow7);
    };
    const auto count = [](uint64_t highBits) { return int(((highBits >> 7) * kOnes) >> 56); };
    if (b == e) return 0;
    const bool crEnds = e[-1] == '\r';
    int n = FCrLast && *b == '\n' ? -1 : 0;  // that CR was counted already
    FCrLast = crEnds;
    for (; e - b >= 8; b += 8) {
      uint64_t w;
      std::memcpy(&w, b, 8);
      const uint64_t lf = bytesOf(w, '\n'), cr = bytesOf(w, '\r');
      n += count(lf) + count(cr) - count((cr << 8) & lf);
      // A CR ending this word before an LF starting the next one.
      if ((cr >> 63) && e - b > 8 && b[8] == '\n') --n;
    }
    for (; b < e; ++b) {
      if (*b == '\n') ++n;
      else if (*b == '\r' && !(b + 1 < e && b[1] == '\n')) ++n;
    }
    return n;
  }
  bool FCrLast = false;
  bool FLinesAtFault = false;
  static bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
  }
  static bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  }
  QString Top() const { return QString::fromUtf8(FNames.data() + FStarts.back(), qsizetype(FNames.size() - FStarts.back())); }
  bool GiveUp() {
    FVerdict = vGaveUp;
    return false;
  }
  TVerdict Damaged(const QString& what) {
    FWhat = what;
    return FVerdict = vDamaged;
  }
  bool Push() {
    // A stack this deep is no work file's: the parser judges it.
    if (FNames.size() > (size_t(8) << 20)) return GiveUp();
    FStarts.push_back(FNames.size());
    FNames += FName;
    return true;
  }
  bool Pop() {
    if (FStarts.empty()) {
      Damaged(LangLine(kLineXmlEndTagNoOpen, "The end tag </%1> closes no open element").arg(QString::fromUtf8(FName)));
      return false;
    }
    if (FNames.compare(FStarts.back(), std::string::npos, FName) != 0) {
      Damaged(LangLine(kLineXmlEndTagOther, "The end tag </%1> where </%2> was expected")
                  .arg(QString::fromUtf8(FName), Top()));
      return false;
    }
    FNames.resize(FStarts.back());
    FStarts.pop_back();
    return true;
  }
  bool Name(unsigned char c) {
    if (FName.size() > 4096) return GiveUp();
    FName += char(c);
    return true;
  }
  // One byte; false when the look ends here (damaged or given up).
  bool Step(unsigned char c) {
    if (FInEnt) {
      if (c == ';') {
        FInEnt = false;
        if (!EntityKnown())
          return Fault(kLineXmlUndefinedEntity, "The reference to the entity \"%1\" names none the document may use",
                       QString::fromUtf8(FEnt));
        if (const uint32_t c = RefChar(); c != 0 && !IsXmlChar(c))
          return Fault(kLineXmlBadCharRef, "A reference to a character XML does not allow (U+%1)",
                       QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        return true;
      }
      if ((IsNameChar(c) || c == '#') && FEnt.size() < 40) {
        FEnt += char(c);
        return true;
      }
      FInEnt = false;  // a bare "&": the parser takes it as it stands
    }
    switch (FState) {
      case sText:
        if (c == '<') FState = sLt;
        else if (c == '&') FInEnt = true, FEnt.clear();
        return true;
      case sLt:
        if (c == '/') {
          FName.clear();
          FState = sEndName;
        } else if (c == '!') {
          FMatched = 0;
          FState = sBang;
        } else if (c == '?') {
          FTail = 0;
          FState = sPi;
        } else if (IsNameStart(c)) {
          FName.assign(1, char(c));
          FState = sStartName;
        } else {
          return Fault(kLineXmlLtNoMarkup, "A \"<\" that begins no markup");
        }
        return true;
      case sBang: {
        // "<!--", "<![CDATA[" or "<!DOCTYPE"; anything else is left to the
        // parser.
        static const char kCData[] = "[CDATA[";
        if (FMatched == 0 && c == '-') {
          FState = sBangDash;
          return true;
        }
        if (FMatched == 0 && c == 'D') {
          FMatched = 1;
          FState = sDocKeyword;
          return true;
        }
        if (c != static_cast<unsigned char>(kCData[FMatched])) return GiveUp();
        if (++FMatched == 7) {
          FTail = 0;
          FState = sCData;
        }
        return true;
      }
      case sBangDash:
        if (c != '-') return GiveUp();
        FTail = 0;
        FState = sComment;
        return true;
      case sComment:  // up to "-->"
        if (c == '>' && FTail >= 2) FState = sText;
        FTail = c == '-' ? FTail + 1 : 0;
        return true;
      case sCData:  // up to "]]>"
        if (c == '>' && FTail >= 2) FState = sText;
        FTail = c == ']' ? FTail + 1 : 0;
        return true;
      case sPi:  // up to "?>"
        if (c == '>' && FTail) FState = sText;
        FTail = c == '?';
        return true;
      case sStartName:
        if (IsNameChar(c)) return Name(c);
        if (IsBlank(c)) {
          FState = sInTag;
          return true;
        }
        if (c == '>') {
          FState = sText;
          return Push();
        }
        if (c == '/') {
          FState = sSlashInTag;
          return true;
        }
        return GiveUp();
      case sInTag:
        if (IsBlank(c)) return true;
        if (c == '>') {
          FState = sText;
          return Push();
        }
        if (c == '/') {
          FState = sSlashInTag;
          return true;
        }
        if (IsNameStart(c)) {
          FState = sAttrName;
          return true;
        }
        return GiveUp();
      case sSlashInTag:  // an empty element
        if (c != '>') return GiveUp();
        FState = sText;
        return true;
      case sAttrName:
        if (IsNameChar(c)) return true;
        if (IsBlank(c)) return true;
        if (c == '=') {
          FState = sAttrEq;
          return true;
        }
        return GiveUp();
      case sAttrEq:
        if (IsBlank(c)) return true;
        if (c == '"' || c == '\'') {
          FQuote = c;
          FState = sAttrValue;
          return true;
        }
        return Fault(kLineXmlUnquotedValue, "An attribute value without quotes in <%1>", QString::fromUtf8(FName));
      case sAttrValue:
        if (c == FQuote) FState = sInTag;
        else if (c == '&') FInEnt = true, FEnt.clear();
        return true;
      case sDocKeyword: {
        static const char kDoctype[] = "DOCTYPE";
        if (c != static_cast<unsigned char>(kDoctype[FMatched])) return GiveUp();
        if (++FMatched == 7) FState = sDoctype;
        return true;
      }
      case sDoctype:  // the name and external identifier, up to "[" or ">"
        if (c == '"' || c == '\'') {
          FQuote = c;
          FState = sDocQuote;
        } else if (c == '[') {
          FState = sSubset;
        } else if (c == '>') {
          FState = sText;
        } else if (c == '<') {
          return Fault(kLineXmlDoctypeOpen, "The document type declaration is not closed");
        }
        return true;
      case sDocQuote:
        if (c == FQuote) FState = sDoctype;
        return true;
      case sSubset:  // the internal subset: declarations, comments, instructions
        if (c == ']') FState = sDoctypeEnd;
        else if (c == '<') FState = sSubsetLt;
        return true;
      case sSubsetLt:
        if (c == '!') {
          FTail = 0;
          FState = sSubsetBang;
        } else if (c == '?') {
          FTail = 0;
          FState = sSubsetPi;
        } else {
          return Fault(kLineXmlDoctypeOpen, "The document type declaration is not closed");
        }
        return true;
      case sSubsetBang:
        if (c == '-' && FTail == 0) {
          FTail = 1;
          return true;
        }
        if (FTail == 1) {
          if (c != '-') return GiveUp();
          FTail = 0;
          FState = sSubsetComment;
          return true;
        }
        FState = sSubsetDecl;
        return Step(c);
      case sSubsetDecl:
        if (c == '"' || c == '\'') {
          FQuote = c;
          FState = sSubsetDeclQuote;
        } else if (c == '>') {
          FState = sSubset;
        } else if (c == '<') {
          return Fault(kLineXmlDoctypeOpen, "The document type declaration is not closed");
        }
        return true;
      case sSubsetDeclQuote:
        if (c == FQuote) FState = sSubsetDecl;
        return true;
      case sSubsetComment:
        if (c == '>' && FTail >= 2) FState = sSubset;
        FTail = c == '-' ? FTail + 1 : 0;
        return true;
      case sSubsetPi:
        if (c == '>' && FTail) FState = sSubset;
        FTail = c == '?';
        return true;
      case sDoctypeEnd:
        if (IsBlank(c)) return true;
        if (c == '>') {
          FState = sText;
          return true;
        }
        return Fault(kLineXmlDoctypeOpen, "The document type declaration is not closed");
      case sEndName:
        if (IsNameChar(c) && (!FName.empty() || IsNameStart(c))) return Name(c);
        if (FName.empty()) return GiveUp();
        if (IsBlank(c)) {
          FState = sEndWait;
          return true;
        }
        if (c == '>') {
          FState = sText;
          return Pop();
        }
        return GiveUp();
      case sEndWait:
        if (IsBlank(c)) return true;
        if (c == '>') {
          FState = sText;
          return Pop();
        }
        return GiveUp();
    }
    return GiveUp();
  }

  TState FState = sText;
  TVerdict FVerdict = vGoing;
  std::string FNames, FName;
  std::vector<size_t> FStarts;
  int FMatched = 0, FTail = 0;
  unsigned char FQuote = 0;
  bool FInEnt = false;
  std::string FEnt;
  int FLine = 1;
  int64_t FAt = -1;
  QString FWhat;
};

}  // namespace

TXmlTextFault XmlFindStructFault(const char* data, size_t size) {
  // A sound text (the common case) has no line to name: its lines are not
  // counted.
  TXmlStructScan structure(true);
  TXmlStructScan::TVerdict v = structure.Feed(data, size, 0);
  if (v == TXmlStructScan::vGoing) {
    v = structure.End(int64_t(size));
    if (v == TXmlStructScan::vDamaged) structure.CountLines(data, data + size);
  }
  TXmlTextFault s;
  if (v != TXmlStructScan::vDamaged) return s;
  s.What = structure.What();
  s.Line = structure.Line();
  s.Offset = structure.At();
  return s;
}

TXmlTextFault XmlScanFileForDamage(const QString& fileName) {
  TXmlTextFault none;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return none;
  constexpr qint64 kPiece = qint64(4) << 20;
  QByteArray buf;
  buf.resize(kPiece + 4);
  qsizetype carried = 0;  // bytes of a UTF-8 sequence cut at the end of a piece
  int64_t offset = 0;     // of buf[0] in the file
  int lines = 0;          // line feeds before buf[0]
  bool first = true;
  TXmlStructScan structure;
  bool structGoing = true;
  for (;;) {
    const qint64 got = f.read(buf.data() + carried, kPiece);
    if (got < 0) return none;
    const bool atEnd = got == 0;
    qsizetype len = carried + qsizetype(got);
    if (first) {
      first = false;
      if (!XmlBytesAreUtf8(buf.constData(), size_t(len))) return none;
    }
    // The piece ends before a sequence it may cut (the rest is carried).
    qsizetype cut = len;
    if (!atEnd) {
      const auto* b = reinterpret_cast<const unsigned char*>(buf.constData());
      qsizetype back = 0;
      while (cut > 0 && back < 3 && (b[cut - 1] & 0xC0) == 0x80) --cut, ++back;
      if (cut > 0 && b[cut - 1] >= 0xC0) --cut;
      else if (back > 0 && (cut == 0 || b[cut - 1] < 0x80)) cut = len;  // stray continuation bytes: a fault here
    }
    TXmlTextFault bad = FindTextFault(buf.constData(), size_t(cut), offset);
    if (bad.Found()) {
      // The place in the file, not in the piece.
      bad.Offset += offset;
      bad.Line += lines;
      return bad;
    }
    if (structGoing) {
      TXmlStructScan::TVerdict v = structure.Feed(buf.constData(), size_t(cut), offset);
      if (atEnd && v == TXmlStructScan::vGoing) v = structure.End(offset + cut);
      if (v == TXmlStructScan::vDamaged) {
        TXmlTextFault s;
        s.What = structure.What();
        s.Line = structure.Line();
        s.Offset = structure.At();
        return s;
      }
      structGoing = v == TXmlStructScan::vGoing;
    }
    if (atEnd) return none;
    lines += int(std::count(buf.constData(), buf.constData() + cut, '\n'));
    offset += cut;
    carried = len - cut;
    std::memmove(buf.data(), buf.constData() + cut, size_t(carried));
  }
}

bool XmlLoadBytes(TXmlDoc& doc, const QByteArray& bytes) {
  doc.reset();
  const pugi::xml_parse_result r =
      doc.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, pugi::encoding_auto);
  return bool(r);
}

bool XmlLoadOwnedBuffer(TXmlDoc& doc, void* buffer, size_t size, bool utf8, bool embedText) {
  doc.reset();
  if (!buffer) return false;
  const unsigned keepBlankText = kParseOptions | pugi::parse_ws_pcdata_single;
  const unsigned options = embedText ? keepBlankText | pugi::parse_embed_pcdata : keepBlankText;
  const pugi::xml_parse_result r =
      doc.load_buffer_inplace_own(buffer, size, options, utf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
  return bool(r);
}

bool XmlLoadFile(TXmlDoc& doc, const QString& fileName) {
  if (!IsFilePresent(fileName)) return false;
  QFile f(fileName);
  bool ok = f.open(QIODevice::ReadOnly);
  if (ok) ok = XmlLoadBytes(doc, f.readAll());
  if (!ok) MsgSink().ShowErrMsg(FillDots(TxtAccessError, {fileName}), true, true, true);
  return ok;
}

QByteArray XmlSaveBytes(const TXmlDoc& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string s = out.str();
  QByteArray bytes(s.data(), qsizetype(s.size()));
  // Nothing but a text holds a carriage return (the writer's own line ends
  // are LF, an attribute's is written as a reference already).
  if (bytes.contains('\r')) bytes.replace('\r', QByteArrayLiteral("&#13;"));
  return bytes;
}

bool XmlSaveFile(const TXmlDoc& doc, const QString& fileName, TSaveResult* result) {
  bool createFailed = false;
  TSaveResult r;
  if (const TXmlBadText bad = XmlFindBadText(doc); bad.Found()) {
    r = TSaveResult::Failed(TSaveFault::Refused, XmlBadTextSaveRefusal(bad, fileName));
    ShowErrSaveResult(fileName, r);
    if (result) *result = r;
    return false;
  }
  const bool ok = WriteFileSafely(fileName, XmlSaveBytes(doc), createFailed, &r);
  if (!ok) ShowErrSaveResult(fileName, r);
  if (result) *result = r;
  return ok;
}

bool XmlCheckRootVersion(const TXmlDoc& doc, const QString& rootName, const QString& minVersion,
                         const QString& maxVersion, int64_t& version) {
  version = 0;
  const TXmlNode root = doc.document_element();
  if (!root || XmlLocalName(root) != rootName) return false;
  const pugi::xml_attribute a = root.attribute("version");
  if (!a) return false;
  version = StrToThousandths(Q(a.value()));
  const int64_t lo = StrToThousandths(minVersion), hi = StrToThousandths(maxVersion);
  return version > 0 && version >= lo && (hi <= 0 || version <= hi);
}

bool XmlCheckRoot(const TXmlDoc& doc, const QString& rootName, const QString& minVersion,
                  const QString& maxVersion) {
  int64_t v = 0;
  return XmlCheckRootVersion(doc, rootName, minVersion, maxVersion, v);
}

TXmlNode XmlFindElement(const TXmlDoc& doc, const QString& name) {
  const TXmlNode root = doc.document_element();
  if (!root || !root.first_child()) return {};
  if (TXmlNode c = ChildNamed(root, name)) return c;
  return XmlLocalName(root) == name ? root : TXmlNode();
}

// ---- node lists ------------------------------------------------------------------------

QString XmlLocalName(const TXmlNode& node) {
  const QString n = Q(node.name());
  const qsizetype colon = n.indexOf(QLatin1Char(':'));
  return colon < 0 ? n : n.mid(colon + 1);
}

int XmlCountNamed(const TXmlNode& parent, const QString& name) {
  int n = 0;
  for (TXmlNode c = parent.first_child(); c; c = c.next_sibling())
    if (NameIs(c, name)) ++n;
  return n;
}

TIXMLNodeArray XmlNodesNamed(const TXmlNode& parent, const QString& name) {
  TIXMLNodeArray out;
  for (TXmlNode c = parent.first_child(); c; c = c.next_sibling())
    if (NameIs(c, name)) out.push_back(c);
  return out;
}

TXmlNode XmlFindByChildText(const TXmlNode& parent, const QString& name, const QString& childName,
                            const QString& text) {
  for (TXmlNode c = parent.first_child(); c; c = c.next_sibling()) {
    if (!NameIs(c, name)) continue;
    const TXmlNode ch = ChildNamed(c, childName);
    if (ch && XmlNodeText(ch) == text) return c;
  }
  return {};
}

void XmlWalk(const TXmlNode& node, const std::function<void(TXmlNode, bool&)>& visitor) {
  if (!node || !visitor) return;
  for (TXmlNode c = node.first_child(); c; c = c.next_sibling()) {
    bool skip = false;
    visitor(c, skip);
    if (!skip) XmlWalk(c, visitor);
  }
}

// ---- child elements ---------------------------------------------------------------------

QString XmlEscapeText(const QString& text) {
  QString r;
  r.reserve(text.size() + text.size() / 8);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': r += QLatin1String("&amp;"); break;
      case u'<': r += QLatin1String("&lt;"); break;
      case u'>': r += QLatin1String("&gt;"); break;
      case u'"': r += QLatin1String("&quot;"); break;
      case u'\'': r += QLatin1String("&#39;"); break;
      default: r += c; break;
    }
  }
  return r;
}

QString XmlNodeText(const TXmlNode& node) { return XmlUtf8Text(node.text().get()); }

// ---- the characters an XML document holds ---------------------------------------------

TXmlBadChar XmlFindBadChar(QStringView text) {
  TXmlBadChar bad;
  const qsizetype n = text.size();
  qsizetype position = 0;
  for (qsizetype i = 0; i < n; ++i) {
    ++position;
    const char16_t u = text[i].unicode();
    uint32_t c = u;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1].unicode() >= 0xDC00 && text[i + 1].unicode() <= 0xDFFF) {
      ++i;  // a pair is one character, and XML holds every one
      continue;
    }
    if (!IsXmlChar(c)) {
      bad.At = i;
      bad.Position = position;
      bad.Code = c;
      return bad;
    }
  }
  return bad;
}

QString XmlBadCharText(const TXmlBadChar& bad) {
  return LangLine(kLineXmlCharAt, "the character U+%1 at position %2")
      .arg(QString::number(bad.Code, 16).toUpper().rightJustified(4, u'0'))
      .arg(bad.Position);
}

QByteArray XmlTextUtf8(QStringView text) {
  // The common case: no surrogate alone, which UTF-8 has no form for, and
  // no NUL, which would end the document's text.
  bool lone = false;
  for (qsizetype i = 0; i < text.size() && !lone; ++i) {
    const char16_t u = text[i].unicode();
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    else if ((u >= 0xD800 && u <= 0xDFFF) || u == 0) lone = true;
  }
  if (!lone) return text.toUtf8();
  QByteArray out;
  out.reserve(text.size() * 3);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += text.mid(i, 2).toUtf8();
      ++i;
    } else if (u == 0) {
      out += "\xC0\x80";
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += text.mid(i, 1).toUtf8();
    }
  }
  return out;
}

QString XmlUtf8Text(const char* utf8, qsizetype size) {
  if (!utf8) return QString();
  if (size < 0) size = qsizetype(std::strlen(utf8));
  // The decoder takes a mark at the start for the byte-order mark; the
  // marks a text opens with are its own.
  qsizetype marks = 0;
  while (size - marks * 3 >= 3 && std::memcmp(utf8 + marks * 3, "\xEF\xBB\xBF", 3) == 0) ++marks;
  if (marks == 0) return QString::fromUtf8(utf8, size);
  return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(utf8 + marks * 3, size - marks * 3);
}

namespace {

// The first character of UTF-8 bytes that XML cannot hold (as XmlTextUtf8
// gives them: a surrogate alone in the three bytes of its code, a NUL as
// C0 80; bytes that are no UTF-8 at all are named as the byte).
TXmlBadChar FindBadUtf8(const char* data, size_t size) {
  TXmlBadChar bad;
  // Most texts are clean: the reader's own look (eight ASCII bytes at a
  // time) tells so; only a text it faults is gone through character by
  // character.
  if (!FindTextFault(data, size, 0).Found()) return bad;
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  qsizetype position = 0, at = 0;
  for (size_t k = 0; k < size;) {
    ++position;
    uint32_t c = 0;
    int len = Utf8At(b, size, k, c);
    if (len == 0 && b[k] == 0xED && k + 2 < size && (b[k + 1] & 0xE0) == 0xA0 && (b[k + 2] & 0xC0) == 0x80) {
      len = 3;
      c = 0xD000 | ((b[k + 1] & 0x3Fu) << 6) | (b[k + 2] & 0x3Fu);
    } else if (len == 0 && b[k] == 0xC0 && k + 1 < size && b[k + 1] == 0x80) {
      len = 2;
      c = 0;
    } else if (len == 0) {
      len = 1;
      c = b[k];
      if (c >= 0x80) c = 0xFFFD0000u | c;  // no character: named by its byte below
    }
    if (c >= 0xFFFD0000u || !IsXmlChar(c)) {
      bad.At = at;
      bad.Position = position;
      bad.Code = c >= 0xFFFD0000u ? (c & 0xFF) : c;
      return bad;
    }
    at += c >= 0x10000 ? 2 : 1;
    k += size_t(len);
  }
  return bad;
}

// The element's place below the top of the look: its name, with its number
// among its parent's children of that name when there are several.
QString PlaceStep(const TXmlNode& e) {
  QString name = QString::fromUtf8(e.name());
  int index = 0, count = 0;
  for (TXmlNode s = e.parent().first_child(); s; s = s.next_sibling())
    if (s.type() == pugi::node_element && std::strcmp(s.name(), e.name()) == 0) {
      ++count;
      if (s == e) index = count;
    }
  return count > 1 ? name + u'[' + QString::number(index) + u']' : name;
}

QString PlaceOf(const TXmlNode& top, TXmlNode e) {
  QStringList steps;
  for (; e && e != top && e.type() == pugi::node_element; e = e.parent()) steps.prepend(PlaceStep(e));
  if (steps.isEmpty() && top.type() == pugi::node_element) steps << QString::fromUtf8(top.name());
  return steps.join(u'/');
}

bool FindBadIn(const TXmlNode& top, const TXmlNode& node, TXmlBadText& out) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const char* v = a.value();
    if (const TXmlBadChar c = FindBadUtf8(v, std::strlen(v)); c.Found()) {
      out.Place = PlaceOf(top, node) + QStringLiteral("/@") + QString::fromUtf8(a.name());
      out.Char = c;
      return true;
    }
  }
  for (TXmlNode c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      const char* v = c.value();
      if (const TXmlBadChar b = FindBadUtf8(v, std::strlen(v)); b.Found()) {
        out.Place = PlaceOf(top, node);
        out.Char = b;
        return true;
      }
    } else if (c.type() == pugi::node_element && FindBadIn(top, c, out)) {
      return true;
    }
  }
  // A text kept as the element's own value (a document parsed with
  // embedText) is not a child.
  if (node.type() == pugi::node_element && node.value() && *node.value()) {
    const char* v = node.value();
    if (const TXmlBadChar b = FindBadUtf8(v, std::strlen(v)); b.Found()) {
      out.Place = PlaceOf(top, node);
      out.Char = b;
      return true;
    }
  }
  return false;
}

}  // namespace

TXmlBadText XmlFindBadText(const TXmlNode& node) {
  TXmlBadText out;
  if (node) FindBadIn(node.type() == pugi::node_document ? node : node.parent(), node, out);
  return out;
}

QString XmlBadTextSaveRefusal(const TXmlBadText& bad, const QString& fileName) {
  return LangLine(kLineXmlSaveBadText,
                  "The text of %1 holds %2, which the file cannot hold: \"%3\" was not written. Change the "
                  "text and save again.")
      .arg(bad.Place, XmlBadCharText(bad.Char), fileName);
}

void XmlAddChildText(TXmlNode node, const QString& name, const QString& text) {
  if (!node || text.isEmpty()) return;
  const QByteArray utf8 = XmlTextUtf8(text);
  node.append_child(name.toUtf8().constData()).text().set(utf8.constData(), size_t(utf8.size()));
}

void XmlAddChildText(TXmlNode node, const char* name, const QString& text) {
  if (!node || text.isEmpty()) return;
  const QByteArray utf8 = XmlTextUtf8(text);
  node.append_child(name).text().set(utf8.constData(), size_t(utf8.size()));
}

void XmlAddChildInt(TXmlNode node, const QString& name, int64_t n) {
  XmlAddChildText(node, name, QString::number(n));
}

void XmlAddChildReal(TXmlNode node, const QString& name, double x, bool always) {
  if (x != 0 || always) {
    SetProgramFormat();
    XmlAddChildText(node, name, RealToStrGen0(x));
  }
}

void XmlAddChildBool(TXmlNode node, const QString& name, bool b, bool always) {
  if (b || always) XmlAddChildText(node, name, b ? QStringLiteral("yes") : QStringLiteral("no"));
}

bool XmlGetChildText(const TXmlNode& node, const QString& name, QString& text) {
  text.clear();
  const TXmlNode c = ChildNamed(node, name);
  if (c) text = XmlNodeText(c);
  return !text.isEmpty();
}

bool XmlGetChildIntDef(const TXmlNode& node, const QString& name, int32_t& n, int32_t def) {
  QString t;
  const bool ok = XmlGetChildText(node, name, t);
  n = ok ? StrToIntOr0(t) : def;
  return ok;
}

bool XmlGetChildInt(const TXmlNode& node, const QString& name, int32_t& n) {
  return XmlGetChildIntDef(node, name, n, 0);
}

bool XmlGetChildReal(const TXmlNode& node, const QString& name, double& x) {
  QString t;
  const bool ok = XmlGetChildText(node, name, t);
  x = ok ? StrToRealOr0(t) : 0;
  return ok;
}

bool XmlGetChildXYZ(const TXmlNode& node, const QString& name, QChar sep, double& x, double& y,
                    double& z) {
  x = y = z = 0;
  QString t;
  if (!XmlGetChildText(node, name, t)) return false;
  QString f1, f2, f3;
  SplitFields3(t, sep, f1, f2, f3);
  x = StrToRealOr0(f1);
  y = StrToRealOr0(f2);
  z = StrToRealOr0(f3);
  return true;
}

bool XmlGetChildBool(const TXmlNode& node, const QString& name, bool& b) {
  QString t;
  const bool ok = XmlGetChildText(node, name, t);
  b = ok && StrToBoolYN(t, false);
  return ok;
}

bool XmlGetChildBool2(const TXmlNode& node, const QString& name1, const QString& name2, bool& b) {
  if (XmlGetChildBool(node, name1, b)) return true;
  return XmlGetChildBool(node, name2, b);
}

QString XmlChildText(const TXmlNode& node, const QString& name) {
  QString t;
  XmlGetChildText(node, name, t);
  return t;
}

int32_t XmlChildInt(const TXmlNode& node, const QString& name) {
  int32_t n = 0;
  XmlGetChildInt(node, name, n);
  return n;
}

double XmlChildReal(const TXmlNode& node, const QString& name) {
  double x = 0;
  XmlGetChildReal(node, name, x);
  return x;
}

bool XmlChildBool(const TXmlNode& node, const QString& name) {
  bool b = false;
  XmlGetChildBool(node, name, b);
  return b;
}

// ---- point lists ----------------------------------------------------------------------------

const char16_t* const PointLayoutTexts[kPointLayoutCount] = {
    u"name,\u03C6,\u03BB",     u"name,\u03C6,\u03BB,code", u"name,\u03C6,\u03BB,h,code",
    u"name,N,E,code",          u"name,E,N,code",           u"name,N,E,H,code",
    u"name,E,N,H,code",        u"name,X,Y,Z,code"};

namespace {

// The one point list being written or read, one per thread (sector files
// are read on several threads at once).
struct TPointsState {
  TXmlNode list;
  int layout = 7;
  TPlainUnits unit = puMeter;
  double factor = 1;
  // The child last reached by index, so that reading the points in order
  // steps from one to the next instead of walking from the first each time.
  TXmlNode cursor;
  int cursorIndex = -1;
};
thread_local TPointsState g_points;

bool HasHeight(int layout) { return layout == 2 || layout == 5 || layout == 6 || layout == 7; }

QString QuoteIfComma(const QString& s) {
  return s.contains(QLatin1Char(',')) ? QLatin1Char('"') + s + QLatin1Char('"') : s;
}

QString Coord(double x, int decimals) {
  return decimals < 0 ? RealToStrGen0(x) : RealToStrFix(x, decimals);
}

// The first place of c in t from `from` on, -1 when there is none (a
// point's line is short: a plain loop).
qsizetype IndexOfChar(QStringView t, char16_t c, qsizetype from = 0) {
  const QChar* b = t.data();
  const QChar* e = b + t.size();
  const QChar* p = std::find(b + std::min(from, t.size()), e, QChar(c));
  return p == e ? -1 : qsizetype(p - b);
}

// The text without the blanks (U+0020) at its ends.
QStringView TrimBlanksView(QStringView t) {
  qsizetype b = 0, e = t.size();
  while (b < e && t[b] == u' ') ++b;
  while (e > b && t[e - 1] == u' ') --e;
  return t.sliced(b, e - b);
}

// A coordinate line: name (a leading double-quoted name may hold the
// separator), fields split at "," (";" when the line holds no ","), trimmed; a code in double quotes is taken
// whole; tabs read as blanks. False when the name is empty or C1 or C2 is not a real. The fields are
// read where they stand in the line; only the name and the code are made texts of their own.
bool ParsePointFields(QStringView line, int numbers, bool withCode, QString& name, double& c1,
                      double& c2, double& c3, QString& code) {
  QString spaced;
  QStringView t(line);
  if (IndexOfChar(line, u'\t') >= 0) {
    spaced = line.toString();
    spaced.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t = spaced;
  }
  t = TrimBlanksView(t);
  const char16_t sep = IndexOfChar(t, u',') < 0 && IndexOfChar(t, u';') >= 0 ? u';' : u',';
  QStringView first;
  if (t.startsWith(u'"')) {
    const qsizetype close = IndexOfChar(t, u'"', 1);
    if (close < 0) return false;
    first = TrimBlanksView(t.sliced(1, close - 1));
    const QStringView rest = t.sliced(close + 1);
    const qsizetype s = IndexOfChar(rest, sep);
    t = s < 0 ? QStringView() : rest.sliced(s + 1);
  } else {
    const qsizetype s = IndexOfChar(t, sep);
    if (s < 0) return false;
    first = TrimBlanksView(t.first(s));
    t = t.sliced(s + 1);
  }
  // The numbers, then the code (which may be quoted and hold the separator).
  std::array<QStringView, 3> numbersText;
  for (int i = 0; i < numbers && i < int(numbersText.size()); ++i) {
    const qsizetype s = IndexOfChar(t, sep);
    numbersText[size_t(i)] = TrimBlanksView(s < 0 ? t : t.first(s));
    t = s < 0 ? QStringView() : t.sliced(s + 1);
  }
  if (withCode) {
    QStringView c = TrimBlanksView(t);
    if (c.startsWith(u'"')) {
      const qsizetype close = IndexOfChar(c, u'"', 1);
      c = close < 0 ? c.sliced(1) : c.sliced(1, close - 1);
    } else {
      const qsizetype s = IndexOfChar(c, sep);
      if (s >= 0) c = TrimBlanksView(c.first(s));
    }
    code = c.toString();
  }
  name = first.toString();
  if (name.isEmpty()) return false;
  if (!TryStrToReal(numbersText[0], c1) || !TryStrToReal(numbersText[1], c2)) return false;
  if (numbers == 3 && !TryStrToReal(numbersText[2], c3)) c3 = 0;
  return true;
}

}  // namespace

int PointsLayoutFromStr(const QString& text) {
  // ASCII letters of either case alike.
  auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  static const auto layouts = [] {
    std::array<QStringView, kPointLayoutCount> v;
    for (int i = 0; i < kPointLayoutCount; ++i) v[size_t(i)] = QStringView(PointLayoutTexts[i]);
    return v;
  }();
  for (int i = 0; i < kPointLayoutCount; ++i) {
    const QStringView layout = layouts[size_t(i)];
    if (layout.size() != text.size()) continue;
    qsizetype k = 0;
    while (k < layout.size() && up(layout[k].unicode()) == up(text[k].unicode())) ++k;
    if (k == layout.size()) return i;
  }
  return 7;
}

void XmlPointsBegin(TXmlNode listElement, int layout, const QString& systemName,
                    TPlainUnits lengthUnit) {
  g_points = TPointsState{};
  g_points.list = listElement;
  if (!listElement || layout < 0 || layout >= kPointLayoutCount) return;
  auto set = [&](const char* attr, const QString& v) {
    pugi::xml_attribute a = listElement.attribute(attr);
    if (!a) a = listElement.append_attribute(attr);
    a.set_value(U8(v).c_str());
  };
  set("points_contain", QString::fromUtf16(PointLayoutTexts[layout]));
  set("system_name", systemName);
  if (layout >= 2) {
    SetProgramFormat();
    const TPlainUnitItem& u = PlainUnitTable[lengthUnit < kPlainUnitCount ? lengthUnit : puMeter];
    set("length_units", QString::fromUtf16(u.id));
    set("scale_to_meter", RealToStrGen0(u.Scale));
  }
}

void XmlPointsAdd(int layout, const QString& name, double c1, double c2, double c3,
                  const QString& code, int decimals, int heightDecimals) {
  if (!g_points.list) return;
  SetProgramFormat();
  QString t = QuoteIfComma(name) + QLatin1Char(',') + Coord(c1, decimals) + QLatin1Char(',') +
              Coord(c2, decimals);
  if (HasHeight(layout)) t += QLatin1Char(',') + Coord(c3, heightDecimals);
  if (layout != 0) t += QLatin1Char(',') + QuoteIfComma(code);
  XmlAddChildText(g_points.list, "pnt", t);
}

void XmlPointsAddText(int, const QString& text) {
  if (g_points.list) XmlAddChildText(g_points.list, QStringLiteral("pnt"), text);
}

bool XmlPointsOpen(TXmlNode listElement, int wantedLayout, TPlainUnits wantedUnit, int& count,
                   bool& incompatible) {
  count = 0;
  incompatible = false;
  g_points = TPointsState{};
  g_points.list = listElement;
  const pugi::xml_attribute contain = listElement.attribute("points_contain");
  if (!listElement || !contain) {
    g_points.list = TXmlNode();
    return false;
  }
  const int file = PointsLayoutFromStr(Q(contain.value()));
  g_points.layout = file;
  bool ok;
  if (wantedLayout == 0 || wantedLayout == 1)
    ok = file <= 2;
  else if (wantedLayout >= 3 && wantedLayout <= 6)
    ok = file >= 3 && file <= 6;
  else
    ok = file == wantedLayout;
  if (!ok) {
    incompatible = true;
    g_points.list = TXmlNode();
    return false;
  }
  if (const pugi::xml_attribute u = listElement.attribute("length_units")) {
    g_points.unit = StrToPlainUnit(Q(u.value()));
    double f = 1;
    GetPlainUnitScale(g_points.unit, wantedUnit, f);
    g_points.factor = f;
  }
  for (TXmlNode c = listElement.first_child(); c; c = c.next_sibling()) ++count;
  return true;
}

// The text of a point's element, valid until the next one is read: an ASCII
// text widened into its thread's buffer kept from one point to the next, any other
// decoded from UTF-8 as XmlNodeText does.
static QStringView PointLineText(const TXmlNode& c) {
  thread_local QString buffer;
  const char* raw = c.text().get();
  const size_t n = std::strlen(raw);
  if (std::any_of(raw, raw + n, [](char b) { return (static_cast<unsigned char>(b) & 0x80) != 0; })) {
    buffer = QString::fromUtf8(raw, qsizetype(n));
    return buffer;
  }
  buffer.resize(qsizetype(n));
  QChar* d = buffer.data();
  for (size_t i = 0; i < n; ++i) d[i] = QChar(char16_t(static_cast<unsigned char>(raw[i])));
  return QStringView(buffer.constData(), qsizetype(n));
}

static TXmlNode PointChild(int index) {
  if (!g_points.list || index < 0) return {};
  int i = 0;
  TXmlNode c = g_points.list.first_child();
  if (g_points.cursor && g_points.cursorIndex >= 0 && g_points.cursorIndex <= index) {
    i = g_points.cursorIndex;
    c = g_points.cursor;
  }
  for (; c && i < index; c = c.next_sibling()) ++i;
  g_points.cursor = c;
  g_points.cursorIndex = c ? i : -1;
  return c;
}

bool XmlPointsGet(TPlainUnits wantedUnit, int index, QString& name, double& c1, double& c2,
                  double& c3, QString& code) {
  name.clear();
  code.clear();
  c1 = c2 = c3 = 0;
  const TXmlNode c = PointChild(index);
  if (!c || !NameIs(c, QStringLiteral("pnt"))) return false;
  const int layout = g_points.layout;
  const QStringView text = PointLineText(c);
  bool ok;
  if (layout == 0) {
    QString dropCode;
    ok = ParsePointFields(text, 3, true, name, c1, c2, c3, dropCode);
    c3 = 0;
  } else if (layout == 1 || layout == 3 || layout == 4) {
    ok = ParsePointFields(text, 2, true, name, c1, c2, c3, code);
  } else if (layout <= 7) {
    ok = ParsePointFields(text, 3, true, name, c1, c2, c3, code);
  } else {
    return false;
  }
  if (!ok) {
    name.clear();
    code.clear();
    c1 = c2 = c3 = 0;
    return false;
  }
  if (wantedUnit != g_points.unit) {
    const double f = g_points.factor;
    if (layout == 2) {
      c3 *= f;
    } else if (layout == 3 || layout == 4) {
      c1 *= f;
      c2 *= f;
    } else if (layout >= 5) {
      c1 *= f;
      c2 *= f;
      c3 *= f;
    }
  }
  return true;
}

bool XmlPointsGetOrZero(TPlainUnits wantedUnit, int index, QString& name, double& c1, double& c2,
                        double& c3, QString& code) {
  const bool ok = XmlPointsGet(wantedUnit, index, name, c1, c2, c3, code);
  if (!ok) c1 = c2 = c3 = 0;
  return ok;
}

bool XmlPointsGetText(int index, QString& text) {
  text.clear();
  const TXmlNode c = PointChild(index);
  if (!c || !NameIs(c, QStringLiteral("pnt"))) return false;
  text = XmlNodeText(c);
  return true;
}

}  // namespace plovit
