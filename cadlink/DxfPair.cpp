// DxfPair: the one formatter of DXF group lines.
#include "DxfPair.h"

#include "AnsiCodec.h"
#include "FctStr.h"

#include <charconv>
#include <cmath>

namespace plovit {

namespace {

bool DxfPairAnsiByte(QChar c, char& byte) {
  if (c.unicode() < 0x80) {
    byte = static_cast<char>(c.unicode());
    return true;
  }
  bool lossless = false;
  const QByteArray b = AnsiEncode(QString(c), &lossless);
  if (!lossless || b.size() != 1) return false;
  byte = b.at(0);
  return true;
}

int DxfPairHexDigit(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

}  // namespace

QByteArray DxfEncodeText(const QString& text, bool utf8) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    char byte = 0;
    if (c.unicode() < 32) {
      out += '^';
      out += static_cast<char>(c.unicode() + 64);
    } else if (c == u'^') {
      out += "^ ";
    } else if (utf8) {
      // a surrogate pair as one character
      const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
      out += QStringView(text).mid(i, pair ? 2 : 1).toUtf8();
      if (pair) ++i;
    } else if (DxfPairAnsiByte(c, byte)) {
      out += byte;
    } else {
      out += "\\U+" + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    }
  }
  return out;
}

QString DxfUnescapeUnicode(const QString& text) {
  if (!text.contains(QLatin1String("\\U+"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'\\' && i + 6 < text.size() + 0 && text.at(i + 1) == u'U' && text.at(i + 2) == u'+') {
      int v = 0;
      bool ok = true;
      for (int k = 3; k < 7 && ok; ++k) {
        const int d = DxfPairHexDigit(text.at(i + k));
        ok = d >= 0;
        v = v * 16 + d;
      }
      if (ok) {
        out += QChar(static_cast<char16_t>(v));
        i += 6;
        continue;
      }
    }
    out += text.at(i);
  }
  return out;
}

bool DxfVersionIsUtf8(const QByteArray& acadver) {
  const QByteArray v = acadver.trimmed().toUpper();
  bool ok = false;
  const int n = v.startsWith("AC") ? v.mid(2).toInt(&ok) : 0;
  return ok && n >= 1021;
}

QString DxfDecodeText(const QByteArray& bytes, bool utf8) {
  const QString t = utf8 ? QString::fromUtf8(bytes) : AnsiDecode(bytes);
  QString out;
  out.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t.at(i) == u'^' && i + 1 < t.size()) {
      const QChar n = t.at(i + 1);
      if (n == u' ') {
        out += u'^';
        ++i;
        continue;
      }
      if (n.unicode() >= 64 && n.unicode() < 96) {
        out += QChar(static_cast<char16_t>(n.unicode() - 64));
        ++i;
        continue;
      }
    }
    out += t.at(i);
  }
  return DxfUnescapeUnicode(out);
}

QByteArray DxfRealText(double value) {
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0.0"
  char buf[64];
  // The shortest digits that read back to the same double, never an exponent
  // for the sizes a drawing holds (some readers take only plain numbers).
  const bool plain = std::fabs(value) < 1e15 && (std::fabs(value) >= 1e-6 || value == 0);
  const auto r = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, value);
  QByteArray s(buf, static_cast<int>(r.ptr - buf));
  if (!s.contains('.') && !s.contains('e')) s += ".0";
  return s;
}

void TDxfPairWriter::Code(int code) {
  out_ += QByteArray::number(code).rightJustified(3, ' ');
  out_ += "\r\n";
}

void TDxfPairWriter::Str(int code, const QString& value) {
  Code(code);
  out_ += DxfEncodeText(value, utf8_);
  out_ += "\r\n";
}

void TDxfPairWriter::Int(int code, int64_t value, int width) {
  Code(code);
  if (width < 0) width = code >= 60 && code < 80 ? 6 : 0;
  out_ += QByteArray::number(static_cast<qlonglong>(value)).rightJustified(width, ' ');
  out_ += "\r\n";
}

void TDxfPairWriter::RealGen(int code, double value) {
  Code(code);
  out_ += RealToStrGen0(std::isfinite(value) ? value : 0).toLatin1();
  out_ += "\r\n";
}

void TDxfPairWriter::Real(int code, double value) {
  Code(code);
  out_ += DxfRealText(value);
  out_ += "\r\n";
}

void TDxfPairWriter::Handle(int code, uint64_t handle) {
  Code(code);
  out_ += QByteArray::number(static_cast<qulonglong>(handle), 16).toUpper();
  out_ += "\r\n";
}

void TDxfPairWriter::Point(int base, double x, double y, double z) {
  Real(base, x);
  Real(base + 10, y);
  Real(base + 20, z);
}

void TDxfPairWriter::Point2(int base, double x, double y) {
  Real(base, x);
  Real(base + 10, y);
}

bool ReadDxfPairs(const QByteArray& text, std::vector<TDxfPair>& pairs, QString* error) {
  pairs.clear();
  qsizetype pos = 0;
  int line = 0;
  auto next = [&](QByteArray& out) {
    if (pos >= text.size()) return false;
    qsizetype end = text.indexOf('\n', pos);
    if (end < 0) end = text.size();
    out = text.mid(pos, end - pos);
    if (out.endsWith('\r')) out.chop(1);
    pos = end + 1;
    ++line;
    return true;
  };
  QByteArray codeLine, value;
  while (next(codeLine)) {
    if (codeLine.trimmed().isEmpty() && pos >= text.size()) break;  // a final line end
    const int at = line;
    bool ok = false;
    const int code = codeLine.trimmed().toInt(&ok);
    if (!ok) {
      if (error) *error = QStringLiteral("line %1: group code expected, found \"%2\"").arg(at).arg(QString::fromLatin1(codeLine.left(40)));
      return false;
    }
    if (!next(value)) {
      if (error) *error = QStringLiteral("line %1: group %2 has no value").arg(at).arg(code);
      return false;
    }
    pairs.push_back({code, value, at});
  }
  return true;
}

}  // namespace plovit
