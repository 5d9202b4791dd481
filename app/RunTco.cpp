// The TCO action: the points of a coordinate file are transformed and the
// file is rewritten with the results, in the encoding it came in. Nothing is
// written when the file holds a line that looks like a point but cannot be
// read, when a point cannot be transformed (outside the model's grids), or
// when the file may not be replaced; each failure is said (on standard error
// too) and the action ends with exit code 1.
#include <QFile>
#include <QHash>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChunkedLines.h"
#include "ConvVal.h"
#include "CommandTable.h"
#include "CoordixLib.h"
#include "CoordixRunners.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace plovit::app {

namespace {

// Every message of the run also goes to standard error; the sink before
// gets them too when it takes a formless run's messages (the program's boxes
// only on a screen, a caller's or a test's sink always), so nothing waits for
// a click nobody can give: a question is then answered No.
class TTcoSink : public TMsgSink {
 public:
  TTcoSink() : FPrev(&MsgSink()), FBoxes(FPrev->TakesFormlessMessages()) { SetMsgSink(this); }
  ~TTcoSink() override { SetMsgSink(FPrev == this ? nullptr : FPrev); }
  TTcoSink(const TTcoSink&) = delete;
  TTcoSink& operator=(const TTcoSink&) = delete;

  void ShowErrMsg(const QString& text, bool ownForm, bool topMost, bool beep) override {
    if (FHolding) {
      FHeld.push_back({text, ownForm, topMost, beep});
      return;
    }
    std::fprintf(stderr, "TCO: %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    if (FBoxes) FPrev->ShowErrMsg(text, ownForm, topMost, beep);
  }
  int ShowConfirmMsg(const QString& text, bool ownForm, bool yesToAll, bool cancel, bool topMost) override {
    if (FBoxes) return FPrev->ShowConfirmMsg(text, ownForm, yesToAll, cancel, topMost);
    std::fprintf(stderr, "TCO: %s (answered No)\n", qPrintable(text));
    return mrNo;
  }
  int ShowMsgCont(bool keepLastPosition, bool topMost, const QString& text, bool applyForAll,
                  bool& checked) override {
    if (FBoxes) return FPrev->ShowMsgCont(keepLastPosition, topMost, text, applyForAll, checked);
    std::fprintf(stderr, "TCO: %s (answered No)\n", qPrintable(text));
    return mrNo;
  }
  void Sleep(int ms) override { FPrev->Sleep(ms); }

  // Reports a failure; the exit code of a failed run.
  int Fail(const QString& text) {
    ShowErrMsg(text, true, true, true);
    return 1;
  }
  // Keeps the error messages from now on, until they are said (Release) or
  // dropped (a failure found meanwhile speaks for the run instead).
  void Hold() { FHolding = true; }
  void Release() {
    FHolding = false;
    std::vector<THeld> held;
    held.swap(FHeld);
    for (const THeld& h : held) ShowErrMsg(h.text, h.ownForm, h.topMost, h.beep);
  }
  void Drop() {
    FHolding = false;
    FHeld.clear();
  }

 private:
  struct THeld {
    QString text;
    bool ownForm, topMost, beep;
  };
  TMsgSink* FPrev;
  bool FBoxes;
  bool FHolding = false;
  std::vector<THeld> FHeld;
};

// The text of the file, decoded once, and the encoding it is written back
// in: the one it came in (by its byte-order mark; without one UTF-8 only when
// the bytes are valid UTF-8 holding a non-ASCII byte, else ANSI, 1250). A
// file marked UTF-8 whose bytes are not is read as ANSI but still written as
// UTF-8. An ANSI file goes on as ANSI when 1250 holds every name and code of
// the result, else (and only then) as UTF-8 with its mark.
QString TcoDecodeFile(const QByteArray& bytes, TEncodingType& enc) {
  int bomLen = 0;
  enc = DetectEncoding(bytes, bomLen);
  const QByteArray body = bytes.mid(bomLen);
  QString text;
  if (!DecodeText(body, enc, text)) DecodeText(body, etANSI, text);
  return text;
}

// A field that reads like the start of a number: an optional sign, then an
// ASCII digit, ".digit", "nan" or "inf" (any case), or a comma between two digits
// anywhere (a decimal comma).
bool TcoIsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool TcoNumberLike(QStringView f) {
  QStringView r = f;
  if (!r.isEmpty() && (r.front() == u'+' || r.front() == u'-')) r = r.mid(1);
  if (!r.isEmpty() && TcoIsDigit(r.front())) return true;
  if (r.size() >= 2 && r[0] == u'.' && TcoIsDigit(r[1])) return true;
  if (r.startsWith(u"nan", Qt::CaseInsensitive) || r.startsWith(u"inf", Qt::CaseInsensitive)) return true;
  for (qsizetype i = 1; i + 1 < f.size(); ++i)
    if (f[i] == u',' && TcoIsDigit(f[i - 1]) && TcoIsDigit(f[i + 1])) return true;
  return false;
}

// The fields of one line: split at the list separator (empty fields kept)
// for a CSV file, else at runs of blanks and tabs (none empty).
void TcoSplitFields(QStringView line, bool csv, QChar sep, std::vector<QStringView>& fields) {
  fields.clear();
  const qsizetype n = line.size();
  if (csv) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i)
      if (line[i] == sep) fields.push_back(line.sliced(start, i - start)), start = i + 1;
    fields.push_back(line.sliced(start));
    return;
  }
  qsizetype i = 0;
  while (i < n) {
    while (i < n && (line[i] == u' ' || line[i] == u'\t')) ++i;
    const qsizetype start = i;
    while (i < n && line[i] != u' ' && line[i] != u'\t') ++i;
    if (i > start) fields.push_back(line.sliced(start, i - start));
  }
}

// Lines that look like points (a name and a number-like field) but that the
// point reader would keep as text lines, and points with a value that is not
// a finite number: "line N: text". One line at a time (numbered from 1).
class TTcoLineCheck {
 public:
  TTcoLineCheck(bool csv, QChar sep) : FCsv(csv), FSep(sep) {}
  void Line(QStringView line) {
    ++FLineNo;
    if (line.endsWith(u'\r')) line.chop(1);
    const QStringView trimmedLine = line.trimmed();
    if (trimmedLine.isEmpty()) return;
    TcoSplitFields(line, FCsv, FSep, FFields);
    int numbers = 0;
    bool finite = true;
    for (std::size_t k = 1; k < FFields.size() && numbers < 3; ++k) {
      const QStringView f = FFields[k].trimmed();
      double v = 0;
      if (!TryStrToReal(QString::fromRawData(f.data(), f.size()), v)) break;
      finite = finite && std::isfinite(v);
      ++numbers;
    }
    const bool isPoint = FFields.size() >= 3 && numbers >= 2;
    bool looksLikePoint = false;
    if (!isPoint)
      for (std::size_t k = 1; k < FFields.size() && !looksLikePoint; ++k)
        looksLikePoint = TcoNumberLike(FFields[k].trimmed());
    if ((isPoint && !finite) || (!isPoint && looksLikePoint))
      FBad << QStringLiteral("line %1: \"%2\"").arg(FLineNo).arg(trimmedLine.left(60));
  }
  // The same from the bytes of a line of an ASCII file: an ordinary point
  // line (a name and plain decimal numbers) is always readable and needs no
  // more; any other line is widened and checked as text.
  void LineBytes(std::string_view bytes) {
    std::string_view t = bytes;
    if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
    TPlainPointLine pl;
    if (ReadPlainPointLine(t, FCsv, FSep.unicode(), pl)) {
      ++FLineNo;
      return;
    }
    FWide.assign(bytes.begin(), bytes.end());
    Line(QStringView(FWide));
  }
  const QStringList& Bad() const { return FBad; }

 private:
  bool FCsv;
  QChar FSep;
  int FLineNo = 0;
  std::vector<QStringView> FFields;
  std::u16string FWide;
  QStringList FBad;
};

// The check of every line of a decoded text.
QStringList TcoUnreadablePointLines(const QString& text, bool csv, QChar sep) {
  TTcoLineCheck check(csv, sep);
  const QStringView all(text);
  for (qsizetype from = 0; from <= all.size();) {
    qsizetype to = all.indexOf(u'\n', from);
    if (to < 0) to = all.size();
    check.Line(all.sliced(from, to - from));
    from = to + 1;
  }
  return check.Bad();
}

// The same for a file read from its start by chunks of one buffer, as long as
// its bytes are all ASCII (they read the same in every encoding), without a
// copy of the whole file; a file with another byte is decoded whole and
// checked so. False when the file cannot be read; `ascii` tells which way it
// went.
bool TcoUnreadableFileLines(QFile& in, bool csv, QChar sep, TEncodingType& enc, bool& ascii, QStringList& bad) {
  ascii = true;
  if (!in.seek(0)) return false;
  TTcoLineCheck check(csv, sep);
  std::vector<char> chunk;
  const TAsciiLines read = ForEachLineBytesWhileAscii(in, chunk, [&](std::string_view line) { check.LineBytes(line); });
  if (read == TAsciiLines::ReadFailed) return false;
  if (read == TAsciiLines::Whole) {
    bad = check.Bad();
    return true;
  }
  ascii = false;
  if (!in.seek(0)) return false;
  bad = TcoUnreadablePointLines(TcoDecodeFile(in.readAll(), enc), csv, sep);
  return true;
}

// The same for a point-list XML: each "pnt" element the point reader keeps as
// a text (it does not read as a point of the list's layout) is checked as a
// CSV line with the comma, and a point with a value that is not a finite
// number is named too; "line N: text" (the element's line in the file). False
// when the file cannot be read as a point list.
bool TcoUnreadableXmlPoints(const QString& file, QStringList& bad) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  TXmlDoc doc;
  if (!XmlLoadBytes(doc, bytes)) return false;
  const TXmlNode root = doc.document_element();
  const int layout = PointsLayoutFromStr(QString::fromUtf8(root.attribute("points_contain").value()));
  int count = 0;
  bool incompatible = false;
  if (layout < 0 || !XmlPointsOpen(root, layout, puMeter, count, incompatible)) return true;  // the reader says why
  const auto lineOf = [&](const TXmlNode& c) {
    const std::ptrdiff_t at = c.offset_debug();
    if (at < 0 || at > bytes.size()) return -1;
    return int(std::count(bytes.constBegin(), bytes.constBegin() + at, '\n')) + 1;
  };
  int i = 0;
  for (TXmlNode c = root.first_child(); c; c = c.next_sibling(), ++i) {
    if (QString::fromUtf8(c.name()) != QLatin1String("pnt")) continue;
    QString name, code;
    double c1 = 0, c2 = 0, c3 = 0;
    const bool read = XmlPointsGet(puMeter, i, name, c1, c2, c3, code);
    const QString text = XmlNodeText(c);
    TTcoLineCheck check(true, u',');
    if (read) {
      if (std::isfinite(c1) && std::isfinite(c2) && std::isfinite(c3)) continue;
    } else {
      check.Line(text);
      if (check.Bad().isEmpty()) continue;
    }
    const int line = lineOf(c);
    bad << QStringLiteral("line %1: \"%2\"").arg(line > 0 ? line : i + 1).arg(text.trimmed().left(60));
  }
  return true;
}

// Whether the bytes of the file are all ASCII, read from its start by chunks
// of one buffer; false in `read` when it cannot be read.
bool TcoAsciiFile(QFile& in, bool& read) {
  read = in.seek(0);
  bool ascii = true;
  std::vector<char> chunk(static_cast<std::size_t>(kAsciiChunkBytes));
  qint64 got = 0;
  while (read && ascii && (got = in.read(chunk.data(), qint64(chunk.size()))) > 0)
    ascii = AllAsciiBytes(chunk.data(), got);
  if (got < 0) read = false;
  return ascii;
}

// Whether the library kept a line of the file as text (an information line,
// with the code INFO_LINE), looked up through the points it hands out.
bool TcoHasTextLines(int count) {
  const frame::TCoordixApi* api = frame::CoordixApi();
  if (!api) return true;
  constexpr std::u16string_view kInfo = u"INFO_LINE";
  for (int i = 0; i < count; ++i) {
    const char16_t *name = nullptr, *code = nullptr;
    int32_t nameLen = 0, codeLen = 0;
    double c1, c2, c3;
    if (!api->GetPoint(i, &name, &nameLen, &c1, &c2, &c3, &code, &codeLen)) return true;
    if (codeLen == int32_t(kInfo.size()) && std::u16string_view(code, kInfo.size()) == kInfo) return true;
  }
  return false;
}

// The refusal of a file with lines that look like points but cannot be read.
QString TcoUnreadableText(const QStringList& bad, const QString& file) {
  return LangLine(9288, "%1 line(s) of \"%2\" look like points but cannot be read; nothing was written: %3.")
      .arg(bad.size())
      .arg(file, bad.mid(0, 20).join(QStringLiteral("; ")));
}

// How a streamed run ended: the file written, given back to the whole-file
// way, or refused for a point that cannot be transformed (said in the text).
enum class TTcoStream { Done, Fallback, Failed };

// The part of the library's text of a failed transformation before the
// point: the operation and its step ("OP: STEP"); empty when it has none.
QString TcoFailedStep(const QString& why) {
  const qsizetype at = why.indexOf(QLatin1String("\r\n\r\n"));
  return at < 0 ? QString() : why.left(at);
}

// Whether the library's text of a failed transformation names the point
// called name, as it names one: "NAME; (N,E)=*Error*".
bool TcoNamesPoint(const QString& why, const QString& name) {
  return why.startsWith(name + u';') || why.contains(QLatin1Char('(') + name + u';') ||
         why.contains(QLatin1Char('\n') + name + u';');
}

// The first field of a line of bytes (the point's name when it is one).
std::string_view TcoFirstField(std::string_view line, bool csv, char sep) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (csv) {
    const std::size_t at = line.find(sep);
    line = line.substr(0, at);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
  }
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t j = i;
  while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
  return line.substr(i, j - i);
}

// Whether the library kept no line of the piece's n points as text.
bool TcoPieceOnlyPoints(const frame::TCoordixApi& api, int n) {
  constexpr std::u16string_view kInfo = u"INFO_LINE";
  for (int i = 0; i < n; ++i) {
    const char16_t *name = nullptr, *code = nullptr;
    int32_t nameLen = 0, codeLen = 0;
    double x, y, z;
    if (!api.GetPoint(i, &name, &nameLen, &x, &y, &z, &code, &codeLen)) return false;
    if (codeLen == int32_t(kInfo.size()) && std::u16string_view(code, kInfo.size()) == kInfo) return false;
  }
  return true;
}

// The points of a piece: coordinates and, side by side, names and codes.
struct TTcoPoints {
  std::vector<double> a, b, c;
  std::string texts;
  std::vector<std::uint32_t> ends;  // name end, code end, per point
};

// How the library writes a point's line.
struct TTcoFormat {
  int dec;
  char sep;
  bool withZ;
};

// The piece's n transformed points from the library; false for a line kept
// as text (the whole-file way names it) or a point it does not give.
bool TcoCollectPoints(const frame::TCoordixApi& api, int n, TTcoPoints& p) {
  p.a.resize(std::size_t(n)), p.b.resize(std::size_t(n)), p.c.resize(std::size_t(n));
  p.texts.clear();
  p.ends.assign(std::size_t(n) * 2, 0);
  constexpr std::u16string_view kInfo = u"INFO_LINE";
  for (int i = 0; i < n; ++i) {
    const char16_t *name = nullptr, *code = nullptr;
    int32_t nameLen = 0, codeLen = 0;
    if (!api.GetPoint(i, &name, &nameLen, &p.a[std::size_t(i)], &p.b[std::size_t(i)], &p.c[std::size_t(i)], &code,
                      &codeLen))
      return false;
    if (codeLen == int32_t(kInfo.size()) && std::u16string_view(code, kInfo.size()) == kInfo) return false;
    for (int32_t k = 0; k < nameLen; ++k) p.texts.push_back(char(name[k]));
    p.ends[std::size_t(i) * 2] = std::uint32_t(p.texts.size());
    for (int32_t k = 0; k < codeLen; ++k) p.texts.push_back(char(code[k]));
    p.ends[std::size_t(i) * 2 + 1] = std::uint32_t(p.texts.size());
  }
  return true;
}

// The lines of points [from, to) into out; false for a number that is not
// ASCII.
bool TcoFormatLines(const TTcoPoints& p, int from, int to, const TTcoFormat& f, std::string& out) {
  out.clear();
  out.reserve(std::size_t(to - from) * 48);
  char num[kRealFixMaxChars];
  auto put = [&](double v) {
    const int k = RealToStrFixAscii(v, f.dec, true, num);
    if (k < 0) return false;
    out.append(num, std::size_t(k));
    return true;
  };
  for (int i = from; i < to; ++i) {
    const std::uint32_t start = i == 0 ? 0 : p.ends[std::size_t(i) * 2 - 1];
    const std::uint32_t nameEnd = p.ends[std::size_t(i) * 2], codeEnd = p.ends[std::size_t(i) * 2 + 1];
    out.append(p.texts, start, nameEnd - start);
    out += f.sep;
    if (!put(p.a[std::size_t(i)])) return false;
    out += f.sep;
    if (!put(p.b[std::size_t(i)])) return false;
    if (f.withZ) {
      out += f.sep;
      if (!put(p.c[std::size_t(i)])) return false;
    }
    if (codeEnd > nameEnd) {
      out += f.sep;
      out.append(p.texts, nameEnd, codeEnd - nameEnd);
    }
    out += "\r\n";
  }
  return true;
}

// The piece's n points formatted on up to four threads and written in their
// order; false when one is not ASCII or a write fails.
bool TcoWritePoints(TSafeSave& save, const TTcoPoints& p, int n, const TTcoFormat& f, std::vector<std::string>& outs) {
  const int parts = n >= 4096 ? 4 : 1;
  bool formatted[4] = {true, true, true, true};
  {
    std::vector<std::future<bool>> helpers;
    for (int t = 1; t < parts; ++t)
      helpers.push_back(std::async(std::launch::async, [&, t] {
        return TcoFormatLines(p, int(std::int64_t(n) * t / parts), int(std::int64_t(n) * (t + 1) / parts), f,
                              outs[std::size_t(t)]);
      }));
    formatted[0] = TcoFormatLines(p, 0, int(std::int64_t(n) / parts), f, outs[0]);
    for (int t = 1; t < parts; ++t) formatted[t] = helpers[std::size_t(t - 1)].get();
  }
  for (int t = 0; t < parts; ++t) {
    if (!formatted[t]) return false;
    if (!save.Write(outs[std::size_t(t)].data(), qint64(outs[std::size_t(t)].size()))) return false;
  }
  return true;
}

// The library's reading of one line of the file alone (through the piece
// file): the coordinates "(a; b; c)" of the point called name it gives, as
// the whole-file way names them. False when the line is no such point;
// `broken` when the piece file cannot be written.
bool TcoLineAsPoint(frame::TTransformPoints& tp, const frame::TCoordixApi& api, const QString& piece,
                    std::string_view line, const QString& name, bool invertIn, QString& where, bool& broken) {
  QFile pf(piece);
  if (!pf.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      pf.write(line.data(), qint64(line.size())) != qint64(line.size())) {
    broken = true;
    return false;
  }
  pf.close();
  tp.DeleteAllCooPoints();
  tp.InvertAxes12 = invertIn;
  if (!tp.LoadCooPointsFromFile(piece) || tp.CountCooPoints() != 1 || !TcoPieceOnlyPoints(api, 1)) return false;
  QString n, code, a, b, c;
  if (!tp.GetCooPointFormated(0, n, a, b, c, code) || n != name) return false;
  where = QStringLiteral("(%1; %2; %3)").arg(a, b, c);
  return true;
}

// The first line of text[0, n) (whole lines) whose first field is the
// point's name and that the library reads alone as the point of that name,
// its coordinates in `where`. The lines are found by the name's bytes, not
// one by one: only a line holding them is looked at.
bool TcoFirstPointNamed(frame::TTransformPoints& tp, const frame::TCoordixApi& api, const QString& piece,
                        const char* text, std::size_t n, const QString& name, std::string_view wanted, bool csv,
                        char sep, bool invertIn, QString& where, bool& broken) {
  if (wanted.empty()) return false;
  for (std::size_t from = 0; from < n && !broken;) {
    const void* hit = memmem(text + from, n - from, wanted.data(), wanted.size());
    if (!hit) return false;
    const std::size_t at = std::size_t(static_cast<const char*>(hit) - text);
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] != '\n') --begin;
    const void* nl = std::memchr(text + at, '\n', n - at);
    const std::size_t end = nl ? std::size_t(static_cast<const char*>(nl) - text) : n;
    const std::string_view line(text + begin, end - begin);
    if (TcoFirstField(line, csv, sep) != wanted) {
      from = at + 1;
      continue;
    }
    if (TcoLineAsPoint(tp, api, piece, line, name, invertIn, where, broken)) return true;
    from = end + 1;
  }
  return false;
}

// The same over the file's bytes [0, upTo) (whole lines), read again by
// pieces of lines through buf. False as well when the file cannot be read.
bool TcoFirstPointNamedInFile(frame::TTransformPoints& tp, const frame::TCoordixApi& api, QFile& in,
                              const QString& piece, qint64 upTo, std::vector<char>& buf, const QString& name,
                              std::string_view wanted, bool csv, char sep, bool invertIn, QString& where,
                              bool& broken) {
  if (upTo <= 0) return false;
  if (!in.seek(0)) {
    broken = true;
    return false;
  }
  constexpr qint64 kRead = qint64(512) << 10;
  std::size_t carry = 0;
  for (qint64 at = 0; at < upTo;) {
    const qint64 want = std::min(kRead, upTo - at);
    buf.resize(carry + std::size_t(want));
    const qint64 got = in.read(buf.data() + carry, want);
    if (got != want) {
      broken = true;
      return false;
    }
    at += got;
    const std::size_t len = carry + std::size_t(got);
    // Whole lines: up to the last line end, or everything at the end.
    std::size_t cut = len;
    if (at < upTo) {
      while (cut > 0 && buf[cut - 1] != '\n') --cut;
      if (cut == 0) {  // a line longer than a read (the pieces had none)
        broken = true;
        return false;
      }
    }
    if (TcoFirstPointNamed(tp, api, piece, buf.data(), cut, name, wanted, csv, sep, invertIn, where, broken))
      return true;
    if (broken) return false;
    carry = len - cut;
    std::memmove(buf.data(), buf.data() + cut, carry);
  }
  return false;
}

// The point the library's text why names, among the n points of the piece in
// their order (empty when it names none); false when a point cannot be read.
bool TcoPointNamedInPiece(const frame::TCoordixApi& api, int n, const QString& why, QString& named) {
  for (int i = 0; i < n && named.isEmpty(); ++i) {
    const char16_t *name = nullptr, *code = nullptr;
    int32_t nameLen = 0, codeLen = 0;
    double x, y, z;
    if (!api.GetPoint(i, &name, &nameLen, &x, &y, &z, &code, &codeLen)) return false;
    const QString candidate = QString::fromUtf16(name, nameLen);
    if (!candidate.isEmpty() && TcoNamesPoint(why, candidate)) named = candidate;
  }
  return true;
}

// An ASCII point file in text form, transformed a piece of lines at a time
// with the results written straight into the new file: only a piece is held
// at once, whatever the file's length. The library reads each piece from a
// file of its own in the private folder (as it reads the whole file) and
// transforms it; the lines are written here as the library writes them
// (name, the coordinates with their trailing zeros cut, the code, CR LF,
// the library's separator of the extension), formatted on a few threads.
// A point it cannot transform ends the writing: the run is refused as the
// whole file would be, the point named from the piece that holds it (and
// the pieces before, for an earlier line of its name). Anything else out of
// the ordinary for this way (a byte that is not ASCII, a line the library
// keeps as text or refuses, a piece without points, a write that fails)
// gives the run back to the whole-file way, which transforms the file or
// says why: nothing has been written by then.
TTcoStream TcoStreamAscii(frame::TTransformPoints& tp, const QString& file, const QFileInfo& fi, bool invertIn,
                          bool invertOut, QString& failure) {
  const frame::TCoordixApi* api = frame::CoordixApi();
  if (!api) return TTcoStream::Fallback;
  // The numbers as the library writes them: its decimals of the final kind,
  // and the program format's "." (anything else: the library's own writer).
  const TModelDescription& d = tp.ModelDescription();
  const int dec = d.CooSysFinType == cxGeo ? 10 : d.CooSysFinType == cxXYZ ? 9 : 8;
  const bool swap = d.CooSysFinType == cxGeo ? invertOut : d.CooSysFinType == cxNEH ? !invertOut : false;
  const bool withZ = d.CooSysFinDim == 1;
  {
    char probe[kRealFixMaxChars];
    const int n = RealToStrFixAscii(0.5, 1, true, probe);
    if (n != 3 || std::memcmp(probe, "0.5", 3) != 0) return TTcoStream::Fallback;
  }
  const QString ext = fi.suffix().toUpper();
  const bool csv = ext == QLatin1String("CSV");
  if (csv && tp.ChCsv > 0x7F) return TTcoStream::Fallback;
  const char sep = csv ? char(tp.ChCsv) : ext == QLatin1String("TXT") ? '\t' : ' ';
  const QString piece =
      MakeTempFileName(fi.suffix().isEmpty() ? QStringLiteral("tco-piece") : QStringLiteral("tco-piece.") + fi.suffix(),
                       true);
  if (piece.isEmpty()) return TTcoStream::Fallback;
  struct TRemove {
    QString f;
    ~TRemove() { QFile::remove(f); }
  } removePiece{piece};
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return TTcoStream::Fallback;
  TSafeSave save(file);
  if (!save.Open()) return TTcoStream::Fallback;

  constexpr qint64 kPiece = qint64(512) << 10;
  std::vector<char> buf;
  std::size_t carry = 0;  // bytes of a line begun in the piece before
  bool any = false;
  TTcoPoints pts;
  const TTcoFormat fmt{dec, sep, withZ};
  std::vector<std::string> outs(4);
  // A point that could not be transformed: the library's text, the step it
  // names, the point's name and the bytes of the file up to the end of the
  // piece it is in.
  bool failed = false;
  QString failedStep, failedName;
  // Where the failing point's piece starts, and the point's coordinates as
  // its piece reads them (the first line of its name there).
  qint64 done = 0, failedFrom = 0;
  QString failedWhere;
  bool failedInPiece = false;
  for (bool eof = false; !eof;) {
    buf.resize(carry + std::size_t(kPiece));
    const qint64 got = in.read(buf.data() + carry, kPiece);
    if (got < 0) return TTcoStream::Fallback;
    eof = got < kPiece;
    std::size_t len = carry + std::size_t(got);
    std::size_t cut = len;
    if (!eof) {
      const void* nl = nullptr;
      for (std::size_t k = len; k > 0 && !nl; --k)
        if (buf[k - 1] == '\n') nl = &buf[k - 1];
      if (!nl) return TTcoStream::Fallback;  // a line longer than a piece
      cut = std::size_t(static_cast<const char*>(nl) - buf.data()) + 1;
    }
    if (cut == 0) break;
    if (!AllAsciiBytes(buf.data(), qsizetype(cut))) return TTcoStream::Fallback;
    {
      QFile pf(piece);
      if (!pf.open(QIODevice::WriteOnly | QIODevice::Truncate) || pf.write(buf.data(), qint64(cut)) != qint64(cut))
        return TTcoStream::Fallback;
    }
    carry = len - cut;
    tp.DeleteAllCooPoints();
    tp.InvertAxes12 = invertIn;
    if (!tp.LoadCooPointsFromFile(piece)) return TTcoStream::Fallback;
    const bool transformed = tp.ApplyTransformation(nullptr, true);
    const int n = tp.CountCooPoints();
    if (n <= 0) return TTcoStream::Fallback;
    if (!transformed || failed) {
      // A point that cannot be transformed: the run goes on through the
      // pieces only to learn that none fails at an earlier step of the
      // model (the whole file would fail there first) and that every line
      // reads as this way reads it; nothing more is written.
      if (!TcoPieceOnlyPoints(*api, n)) return TTcoStream::Fallback;
      if (!transformed) {
        const QString why = tp.LastError();
        if (!failed) {
          failed = true;
          failure = why;
          failedStep = TcoFailedStep(why);
          if (failedStep.isEmpty()) return TTcoStream::Fallback;
          if (!TcoPointNamedInPiece(*api, n, why, failedName)) return TTcoStream::Fallback;
          failedFrom = done;
          if (!failedName.isEmpty()) {
            bool broken = false;
            const QByteArray wanted = failedName.toLatin1();
            failedInPiece = TcoFirstPointNamed(tp, *api, piece, buf.data(), cut, failedName,
                                               std::string_view(wanted.constData(), std::size_t(wanted.size())), csv,
                                               sep, invertIn, failedWhere, broken);
            if (broken) return TTcoStream::Fallback;
          }
        } else if (TcoFailedStep(why) != failedStep) {
          return TTcoStream::Fallback;  // another step: the whole-file way tells which fails first
        }
      }
      done += qint64(cut);
      std::memmove(buf.data(), buf.data() + cut, carry);
      continue;
    }
    any = true;
    if (!TcoCollectPoints(*api, n, pts)) return TTcoStream::Fallback;
    if (swap) pts.a.swap(pts.b);
    if (!TcoWritePoints(save, pts, n, fmt, outs)) return TTcoStream::Fallback;
    done += qint64(cut);
    std::memmove(buf.data(), buf.data() + cut, carry);
  }
  tp.DeleteAllCooPoints();
  // A failure in the first piece is named here as well; a file with no
  // piece transformed and none failing goes the whole-file way.
  if (!any && !failed) return TTcoStream::Fallback;
  if (failed) {
    save.Abandon(QString());
    // The point's coordinates as read: those of the first line of the file
    // that is a point of its name (the library reads each such line alone),
    // looked for in the pieces before the failing one, else the failing
    // piece's as it was held.
    if (!failedName.isEmpty()) {
      QString where;
      bool broken = false;
      const QByteArray wanted = failedName.toLatin1();
      const bool before = TcoFirstPointNamedInFile(tp, *api, in, piece, failedFrom, buf, failedName,
                                                   std::string_view(wanted.constData(), std::size_t(wanted.size())),
                                                   csv, sep, invertIn, where, broken);
      tp.DeleteAllCooPoints();
      if (broken || (!before && !failedInPiece)) return TTcoStream::Fallback;
      if (!before) where = failedWhere;
      failure = QStringLiteral("The point %1 %2 cannot be transformed (outside the model's grids?): %3")
                    .arg(failedName, where, failure);
    }
    failure += QStringLiteral(" \"%1\" was left as it was.").arg(file);
    return TTcoStream::Failed;
  }
  if (!save.Commit()) return TTcoStream::Fallback;
  return TTcoStream::Done;
}

// The library's text for a point that cannot be transformed, with the
// point's name and coordinates as read when the text names one.
QString TcoFailedPointText(frame::TTransformPoints& tp, const QString& file) {
  QString why = tp.LastError();
  // The points as read, to name the one that cannot be transformed: read
  // again (the calculation changed the points before it), and only when
  // one failed.
  QHash<QString, QString> read;
  if (tp.LoadCooPointsFromFile(file))
    for (int i = 0; i < tp.CountCooPoints(); ++i) {
      QString name, code, a, b, c;
      if (tp.GetCooPointFormated(i, name, a, b, c, code) && !name.isEmpty() && !read.contains(name))
        read.insert(name, QStringLiteral("(%1; %2; %3)").arg(a, b, c));
    }
  // The library names the point as "NAME; (N,E)=*Error*".
  QString name;
  for (auto it = read.cbegin(); it != read.cend() && name.isEmpty(); ++it)
    if (why.startsWith(it.key() + u';') || why.contains(QLatin1Char('(') + it.key() + u';') ||
        why.contains(QLatin1Char('\n') + it.key() + u';'))
      name = it.key();
  if (!name.isEmpty())
    why = QStringLiteral("The point %1 %2 cannot be transformed (outside the model's grids?): %3")
              .arg(name, read.value(name), why);
  return why;
}

// The library's UTF-8 results in the file's own encoding (enc: changed to
// UTF-8 for a name code page 1250 cannot hold).
QByteArray TcoResultBytes(const QByteArray& utf8, bool xml, TEncodingType& enc) {
  QByteArray bytes = utf8;
  // The common case, names and codes in ASCII, needs no decoding: the bytes
  // are the same in every encoding but UTF-16.
  const qsizetype outBom = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  const bool asciiOut = !xml && enc != etUnicode && enc != etBigEndianUnicode &&
                        AllAsciiBytes(utf8.constData() + outBom, utf8.size() - outBom);
  if (asciiOut) {
    bytes = utf8.mid(outBom);
    if (enc == etUTF8) bytes.prepend(EncodingBom(etUTF8));
  } else if (!xml) {
    TEncodingType readAs = etUTF8;
    QString text = DecodeFileBytes(utf8, readAs);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (enc == etANSI || enc == etASCII) {
      // 1250 holds the Romanian letters, ș and ț in their cedilla forms.
      bytes = EncodeCodePage(text, kCodePageAnsi);
      if (DecodeCodePage(bytes, kCodePageAnsi) != CommaToCedilla(text)) {
        enc = etUTF8;  // a name 1250 cannot hold: kept whole in UTF-8
        bytes = EncodingBom(etUTF8) + EncodeText(text, etUTF8);
      }
    } else {
      bytes = EncodingBom(enc) + EncodeText(text, enc);
    }
  }
  return bytes;
}

}  // namespace

int RunTco(frame::RunValues& v) {
  TTcoSink report;
  const QString file = v.cmdFile2;
  if (file.trimmed().isEmpty()) return report.Fail(QStringLiteral("No point file was given."));
  const QFileInfo fi(file);
  if (fi.isDir()) return report.Fail(QStringLiteral("\"%1\" is a folder, not a point file.").arg(file));
  if (!fi.exists()) return report.Fail(QStringLiteral("The point file \"%1\" does not exist.").arg(file));
  // A file that may not be replaced (read-only) is not transformed at all.
  if (const TSaveResult check = CheckSaveTarget(file); !check) return report.Fail(check.Reason);
  if (v.modelNumber < 1)
    return report.Fail(QStringLiteral("The model number %1 is not valid: models are numbered from 1.")
                           .arg(v.modelNumber));
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return report.Fail(QStringLiteral("Cannot read \"%1\": %2.").arg(file, in.errorString()));
  // Whether its bytes are all ASCII (learned while the library reads the
  // points; a file with other bytes is read whole).
  bool asciiIn = true;

  frame::SelectLibraryMsgFile();
  const QString folder = frame::CoordixProgramFolder() + QStringLiteral("/Transformations/");
  // Without a model file the set the program folder ships is taken.
  const QString modelFile = v.modelFileName.isEmpty() ? QStringLiteral("Romania.xml") : v.modelFileName;
  frame::TTransformPoints tp(frame::GetTransformationsFilePath(modelFile), v.modelNumber, 1 /* metres */,
                      v.modelReverse, folder + QStringLiteral("Grids"));
  if (!tp.ModelIsLoaded()) return 1;  // the library said why
  if (!v.cmdListSep.isEmpty()) tp.ChCsv = char16_t(v.cmdListSep.at(0).unicode());
  const bool csv = fi.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
  const bool xml = fi.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
  // The plane coordinates are read with the axes inverted when the model
  // starts from a grid, and written so when it ends on one and option 1 asks.
  const bool invertIn = tp.ModelDescription().CooSysIniType == cxNEH;
  const bool invertOut = tp.ModelDescription().CooSysFinType == cxNEH && v.tcoOption == 1;
  tp.InvertAxes12 = invertIn;
  // An epoch left out stays today's date, as the library sets it.
  if (v.epochT0 != 0) tp.SetEpochT0(v.epochT0);
  if (v.epochT != 0) tp.SetEpochT(v.epochT);
  if (!xml) {
    // The usual file goes by pieces; what that way does not take goes the
    // whole-file way below, the library's messages of the pieces dropped.
    report.Hold();
    QString failure;
    const TTcoStream streamed = TcoStreamAscii(tp, file, fi, invertIn, invertOut, failure);
    report.Drop();
    if (streamed == TTcoStream::Done) return 0;
    if (streamed == TTcoStream::Failed) return report.Fail(failure);
    tp.DeleteAllCooPoints();
    tp.InvertAxes12 = invertIn;
  }
  // A file of ASCII bytes alone (no byte-order mark) is an ANSI file whose
  // results are ASCII too.
  TEncodingType enc = etANSI;
  // A second thread learns whether the bytes are all ASCII while the library
  // reads the points (both only read the file).
  std::future<std::optional<bool>> asciiScan;
  if (!xml)
    asciiScan = std::async(std::launch::async, [&]() -> std::optional<bool> {
      bool read = true;
      const bool ascii = TcoAsciiFile(in, read);
      return read ? std::optional<bool>(ascii) : std::nullopt;
    });
  report.Hold();
  const bool loaded = tp.LoadCooPointsFromFile(file);
  if (!xml) {
    const std::optional<bool> ascii = asciiScan.get();
    if (!ascii) {
      report.Drop();
      return report.Fail(QStringLiteral("Cannot read \"%1\": %2.").arg(file, in.errorString()));
    }
    asciiIn = *ascii;
    // The lines are checked when a line can be one that looks like a point but
    // cannot be read: the library kept a line as text or refused the file
    // (a point with a value that is not a number); a file with other bytes
    // than ASCII is checked always (the check learns its encoding). The
    // library's messages wait for the check: a file with lines that cannot be
    // read is refused for them alone.
    if (!loaded || !asciiIn || TcoHasTextLines(tp.CountCooPoints())) {
      QStringList bad;
      bool asciiRead = true;
      if (!TcoUnreadableFileLines(in, csv, QChar(tp.ChCsv), enc, asciiRead, bad)) {
        report.Drop();
        return report.Fail(QStringLiteral("Cannot read \"%1\": %2.").arg(file, in.errorString()));
      }
      asciiIn = asciiIn && asciiRead;
      if (!bad.isEmpty()) {
        report.Drop();
        return report.Fail(TcoUnreadableText(bad, file));
      }
    }
    in.close();
  } else {
    // A point of the list that cannot be read would keep its old numbers
    // under the new system's header: the file is refused for it.
    QStringList bad;
    if (!TcoUnreadableXmlPoints(file, bad)) {
      report.Drop();
      return report.Fail(LangLine(9289, "Cannot read \"%1\" as a point list.").arg(file));
    }
    if (!bad.isEmpty()) {
      report.Drop();
      return report.Fail(TcoUnreadableText(bad, file));
    }
  }
  report.Release();
  if (!loaded) return 1;  // the library said why
  if (!tp.ApplyTransformation(nullptr, true)) {
    const QString why = TcoFailedPointText(tp, file);
    return report.Fail(why + QStringLiteral(" \"%1\" was left as it was.").arg(file));
  }
  tp.DecNoXYZ = 11, tp.DecNoNEH = 10, tp.DecNoSec = 10, tp.DecNoGeoHe = 10;
  tp.UseDecDeg = true, tp.InvertAxes12 = invertOut;
  // An ASCII file gets ASCII results, the same bytes in ANSI as in UTF-8
  // without its mark: the library replaces the file itself (through the
  // safe-save routine). When it cannot, the way below says why.
  if (!xml && asciiIn && tp.SaveCooPointsToFile(file, false, etANSI)) return 0;
  // The library writes into the private run folder (same extension: it picks
  // the form by it); the user's file is then replaced by the safe-save routine.
  const QString tmp = MakeTempFileName(QStringLiteral("tco.") + fi.suffix(), true);
  if (tmp.isEmpty()) return report.Fail(QStringLiteral("No private folder for temporary files."));
  if (!tp.SaveCooPointsToFile(tmp, false, etUTF8))
    return report.Fail(QStringLiteral("The transformed points could not be written; \"%1\" was left as it was.").arg(file));
  QFile out(tmp);
  if (!out.open(QIODevice::ReadOnly))
    return report.Fail(QStringLiteral("The transformed points could not be read back; \"%1\" was left as it was.").arg(file));
  const QByteArray utf8 = out.readAll();
  out.close();
  QFile::remove(tmp);
  const QByteArray bytes = TcoResultBytes(utf8, xml, enc);
  const TSaveResult saved = SaveFileSafely(file, bytes);
  if (!saved) return report.Fail(saved.Reason);
  return 0;
}

}  // namespace plovit::app
