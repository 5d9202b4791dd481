#include "UtilStream.h"

#include "SafeSave.h"

#include <algorithm>
#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

#include <sys/stat.h>

#include "AnsiCodec.h"
#include "MsgSink.h"

namespace plovit {

QByteArray EncodingBom(TEncodingType enc) {
  switch (enc) {
    case etUTF8: return QByteArray("\xEF\xBB\xBF", 3);
    case etUnicode: return QByteArray("\xFF\xFE", 2);
    case etBigEndianUnicode: return QByteArray("\xFE\xFF", 2);
    default: return {};
  }
}

QByteArray EncodeText(const QString& text, TEncodingType enc, bool* lossless) {
  if (lossless) *lossless = true;
  switch (enc) {
    case etUTF8: return text.toUtf8();
    case etUnicode:
    case etBigEndianUnicode: {
      QByteArray out(text.size() * 2, Qt::Uninitialized);
      const bool le = enc == etUnicode;
      for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        out[2 * i + (le ? 0 : 1)] = static_cast<char>(u & 0xFF);
        out[2 * i + (le ? 1 : 0)] = static_cast<char>(u >> 8);
      }
      return out;
    }
    case etASCII: {
      QByteArray out(text.size(), Qt::Uninitialized);
      for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
          out[i] = static_cast<char>(u);
        } else {
          out[i] = '?';
          if (lossless) *lossless = false;
        }
      }
      return out;
    }
    case etANSI:
    default: return AnsiEncode(text, lossless);
  }
}

bool DecodeText(const QByteArray& bytes, TEncodingType enc, QString& text) {
  switch (enc) {
    case etUTF8: {
      QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      text = dec.decode(bytes);
      if (dec.hasError()) {
        text.clear();
        return false;
      }
      return true;
    }
    case etUnicode:
    case etBigEndianUnicode: {
      const bool le = enc == etUnicode;
      const qsizetype n = bytes.size() / 2;
      text.resize(n);
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
      for (qsizetype i = 0; i < n; ++i) {
        const unsigned lo = b[2 * i + (le ? 0 : 1)], hi = b[2 * i + (le ? 1 : 0)];
        text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
      }
      return true;
    }
    case etASCII: text = QString::fromLatin1(bytes); return true;
    case etANSI:
    default: text = AnsiDecode(bytes); return true;
  }
}

static bool IsValidUtf8WithNonAscii(const QByteArray& bytes) {
  bool nonAscii = false;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      nonAscii = true;
      break;
    }
  }
  if (!nonAscii) return false;
  // decode() only converts when its result is taken as a text: a result
  // thrown away leaves the decoder untouched and reporting no error.
  QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = dec.decode(bytes);
  return !dec.hasError();
}

TEncodingType DetectEncoding(const QByteArray& bytes, int& bomLen) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bomLen = 3;
    return etUTF8;
  }
  if (bytes.startsWith("\xFF\xFE")) {
    bomLen = 2;
    return etUnicode;
  }
  if (bytes.startsWith("\xFE\xFF")) {
    bomLen = 2;
    return etBigEndianUnicode;
  }
  bomLen = 0;
  return IsValidUtf8WithNonAscii(bytes) ? etUTF8 : etANSI;
}

QString DecodeFileBytes(const QByteArray& bytes, TEncodingType& enc) {
  int bom = 0;
  enc = DetectEncoding(bytes, bom);
  const QByteArray body = bytes.mid(bom);
  QString text;
  if (!DecodeText(body, enc, text)) {
    enc = etANSI;
    DecodeText(body, etANSI, text);
  }
  return text;
}

namespace {

// The length of the valid UTF-8 sequence at i (0 when none starts there):
// no overlong forms, no surrogates, nothing above U+10FFFF.
int Utf8SequenceAt(const unsigned char* b, qsizetype n, qsizetype i) {
  const unsigned c = b[i];
  if (c < 0x80) return 1;
  int len = 0;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  if (b[i + 1] < lo || b[i + 1] > hi) return 0;
  for (int k = 2; k < len; ++k)
    if (b[i + k] < 0x80 || b[i + k] > 0xBF) return 0;
  return len;
}

int LineAt(const QByteArray& bytes, qsizetype offset) {
  return 1 + int(std::count(bytes.cbegin(), bytes.cbegin() + offset, '\n'));
}

}  // namespace

QString EncodingName(TEncodingType enc) {
  switch (enc) {
    case etUTF8: return QStringLiteral("UTF-8");
    case etUnicode: return QStringLiteral("UTF-16 LE");
    case etBigEndianUnicode: return QStringLiteral("UTF-16 BE");
    case etASCII: return QStringLiteral("ASCII");
    default: return QStringLiteral("Windows-1250");
  }
}

bool DecodeFileBytesExact(const QByteArray& bytes, TDecodedFile& out) {
  out = TDecodedFile();
  int bom = 0;
  TEncodingType enc = DetectEncoding(bytes, bom);
  out.Bom = bom > 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  const auto fail = [&](qsizetype at, int line) {
    out.Text.clear();
    out.BadOffset = at;
    out.BadLine = line;
    return false;
  };
  if (enc == etUnicode || enc == etBigEndianUnicode) {
    out.Enc = enc;
    const bool le = enc == etUnicode;
    const qsizetype units = (n - bom) / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* const d = reinterpret_cast<char16_t*>(text.data());
    if (le == (QSysInfo::ByteOrder == QSysInfo::LittleEndian)) {
      std::memcpy(d, b + bom, std::size_t(units) * 2);
    } else {
      for (qsizetype k = 0; k < units; ++k) {
        const unsigned char* const u = b + bom + 2 * k;
        d[k] = char16_t(le ? (u[0] | (u[1] << 8)) : ((u[0] << 8) | u[1]));
      }
    }
    const auto linesBefore = [&](qsizetype k) { return 1 + int(std::count(d, d + k, u'\n')); };
    if (bom + 2 * units < n) return fail(bom + 2 * units, linesBefore(units));
    // Every surrogate in its pair.
    for (qsizetype k = 0; k < units; ++k) {
      if ((d[k] & 0xF800) != 0xD800) continue;
      if (QChar::isHighSurrogate(d[k]) && k + 1 < units && QChar::isLowSurrogate(d[k + 1])) {
        ++k;
        continue;
      }
      return fail(bom + 2 * k, linesBefore(k));
    }
    out.Text = std::move(text);
    return true;
  }
  // Without a mark: UTF-8 when the bytes hold one UTF-8 sequence beyond ASCII
  // or none beyond ASCII at all; ANSI when every byte above ASCII stands alone.
  qsizetype firstBad = -1;
  bool multi = false;
  for (qsizetype i = bom; i < n;) {
    const int len = Utf8SequenceAt(b, n, i);
    if (len == 0) {
      if (firstBad < 0) firstBad = i;
      ++i;
      continue;
    }
    if (len > 1) multi = true;
    i += len;
  }
  if (enc == etUTF8 || multi || firstBad < 0) {
    out.Enc = etUTF8;
    if (firstBad >= 0) return fail(firstBad, LineAt(bytes, firstBad));
    out.Text = QString::fromUtf8(bytes.constData() + bom, n - bom);
    return true;
  }
  out.Enc = etANSI;
  // The bytes that Windows-1250 leaves without a character.
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned c = b[i];
    if (c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98) return fail(i, LineAt(bytes, i));
  }
  out.Text = AnsiDecode(bytes);
  return true;
}

QByteArray EncodeFileBytes(const QString& text, TEncodingType& enc, bool keepAll) {
  if (enc == etANSI || enc == etASCII) {
    bool lossless = true;
    QByteArray out = EncodeText(text, enc, &lossless);
    if (keepAll && !lossless) enc = etUTF8;  // keep every character rather than folding it
    if (enc != etUTF8) return out;
    // A text with characters beyond Latin-1 is written as UTF-8 too, so that
    // Romanian letters such as ş read back the same everywhere.
  } else if (enc != etUTF8 && enc != etBigEndianUnicode) {
    enc = etUnicode;
  }
  return EncodingBom(enc) + EncodeText(text, enc);
}

void StreamWriteStr(QIODevice& stream, const QString& text) {
  const qint64 n = static_cast<qint64>(text.size()) * 2;
  const int32_t count = n > INT32_MAX ? INT32_MAX & ~1 : static_cast<int32_t>(n);
  char head[4];
  for (int i = 0; i < 4; ++i) head[i] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF);
  stream.write(head, 4);
  if (count > 0) stream.write(EncodeText(text.left(count / 2), etUnicode));
}

bool StreamReadStr(QIODevice& stream, QString& text) {
  text.clear();
  char head[4];
  if (stream.read(head, 4) != 4) return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(head[i])) << (8 * i);
  const int32_t count = static_cast<int32_t>(u);
  if (count < 1) return true;
  return StreamReadText(stream, count, false, etUnicode, text);
}

static bool IsBlankOrCtrl(QChar c) { return c.unicode() <= 32; }

bool StreamReadText(QIODevice& stream, qint64 byteCount, bool trim, TEncodingType enc,
                    QString& text) {
  text.clear();
  if (byteCount <= 0) return true;
  // Never allocate more than the stream can still give.
  if (!stream.isSequential() && byteCount > stream.bytesAvailable()) {
    stream.seek(stream.size());
    return false;
  }
  const QByteArray bytes = stream.read(byteCount);
  if (bytes.size() != byteCount) return false;
  if (!DecodeText(bytes, enc, text)) DecodeText(bytes, etANSI, text);
  if (trim) {
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlankOrCtrl(text.at(b))) ++b;
    while (e > b && IsBlankOrCtrl(text.at(e - 1))) --e;
    text = text.mid(b, e - b);
  }
  return true;
}

QString LoadTextFileEnc(const QString& fileName, TEncodingType& enc) {
  QFile f(fileName);
  if (!f.exists()) return {};
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return {};
  return DecodeFileBytes(bytes, enc);
}

bool WriteFileSafely(const QString& fileName, const QByteArray& bytes, bool& createFailed,
                     TSaveResult* result) {
  const TSaveResult r = SaveFileSafely(fileName, bytes);
  createFailed = r.CreateFailed();
  if (result) *result = r;
  return r.Ok();
}

bool SaveTextFileEnc(const QString& fileName, const QString& text, TEncodingType enc,
                     bool& createFailed, TSaveResult* result) {
  TEncodingType e = enc;
  if (e == etANSI || e == etASCII) {
    for (QChar c : text)
      if (c.unicode() > 255) {
        e = etUTF8;
        break;
      }
  }
  return WriteFileSafely(fileName, EncodeFileBytes(text, e, true), createFailed, result);
}

bool SaveTextFileMsg(const QString& fileName, const QString& text, TEncodingType enc) {
  bool createFailed = false;
  TSaveResult r;
  const bool ok = SaveTextFileEnc(fileName, text, enc, createFailed, &r);
  if (!ok) ShowErrSaveResult(fileName, r);
  return ok;
}

bool SaveBytesToFile(const QString& fileName, const QByteArray& bytes, bool& createFailed) {
  return WriteFileSafely(fileName, bytes, createFailed);
}

QString StreamToHex(QIODevice* stream) {
  if (!stream || stream->size() <= 0) return {};
  stream->seek(0);
  return QString::fromLatin1(stream->readAll().toHex().toUpper());
}

}  // namespace plovit
