// The CSV register: a new one is UTF-16 LE with a byte-order mark and CR LF
// lines, the header of captions first. An existing one keeps the encoding,
// the mark and the line breaks it was found in; lines are records as RFC 4180
// reads them (a quoted field may hold line breaks), and the records nobody
// changed are written back as they were. Read, changed and written under an
// exclusive flock on the file, written through the safe save.
#include <QFile>
#include <QSysInfo>

#include <sys/stat.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <map>
#include <utility>

#include "ConvVal.h"
#include "FctStr.h"
#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit::cadastre::reglucr {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QByteArray CsvBytes(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + kCrLf;
  return EncodingBom(etUnicode) + EncodeText(text, etUnicode);
}

// A caption as the header is compared: blanks around it, case and the two
// spellings of ş and ţ do not count.
QString CaptionKey(const QString& s) { return CommaToCedilla(s.trimmed()).toCaseFolded(); }

}  // namespace

namespace {

// Whether a unit of u[0, n) lies in the surrogate range (D800-DFFF), four
// units at a time: a unit's top five bits, moved down into its own lane,
// are 11011 exactly for a surrogate.
bool HasSurrogate(const char16_t* u, qsizetype n) {
  constexpr quint64 kLow5 = 0x001F001F001F001Full, kNotSurrogate = 0x0020002000200020ull;
  constexpr quint64 kSurrogate = 0x001B001B001B001Bull;
  quint64 all = kNotSurrogate;
  qsizetype k = 0;
  for (; k + 4 <= n; k += 4) {
    quint64 v;
    std::memcpy(&v, u + k, sizeof v);
    // Each lane: 0 for a surrogate, 1..31 otherwise; adding 31 sets bit 5
    // for the others and carries into no other lane.
    const quint64 x = ((v >> 11) & kLow5) ^ kSurrogate;
    all &= x + kLow5;
  }
  if ((all & kNotSurrogate) != kNotSurrogate) return true;
  for (; k < n; ++k)
    if ((u[k] & 0xF800) == 0xD800) return true;
  return false;
}

// The first k from k on (n when none) where data[k] is a, b or c; eight
// letters at a time where the processor compares so.
inline qsizetype FindUnit(const QChar* data, qsizetype k, qsizetype n, char16_t a, char16_t b, char16_t c) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b)), vc = _mm_set1_epi16(short(c));
  for (; k + 8 <= n; k += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)), _mm_cmpeq_epi16(v, vc));
    if (const int bits = _mm_movemask_epi8(hit)) return k + (__builtin_ctz(unsigned(bits)) >> 1);
  }
#endif
  for (; k < n; ++k) {
    const char16_t u = data[k].unicode();
    if (u == a || u == b || u == c) break;
  }
  return k;
}

// Reads one record from i in data[0, n): up to its line break outside
// quotes (i then stands past the break), its fields counted in count and,
// with kTake, taken into fields (no more than maxFields, when not -1; the
// reading then stops). line counts the line breaks passed. False when a
// quoted field is still open at n (quoteLine: the line it opened on).
template <bool kTake>
bool ScanCsvRecord(const QChar* data, qsizetype n, qsizetype& i, QChar sep, int& line, qsizetype& end, int& endLen,
                   int& count, QStringList* fields, int maxFields, int& quoteLine) {
  enum { kStartField, kInField, kInQuoted, kQuoteInQuoted } st = kStartField;
  const auto lineBreakAt = [&](qsizetype k) {
    // A line break counts once: LF, CR LF, or CR alone.
    return data[k] == u'\n' || (data[k] == u'\r' && !(k + 1 < n && data[k + 1] == u'\n'));
  };
  // The end of the run of plain letters from k: up to a separator, a line
  // break or (in a quoted field) a quote.
  const auto plainRun = [&](qsizetype k, bool quoted) {
    return quoted ? FindUnit(data, k, n, u'"', u'"', u'"') : FindUnit(data, k, n, sep.unicode(), u'\r', u'\n');
  };
  const qsizetype start = i;
  QString field;
  count = 0;
  end = n;
  endLen = 0;
  // A field ends: taken (with kTake), counted; false once maxFields are taken.
  const auto push = [&]() {
    if constexpr (kTake) fields->push_back(std::exchange(field, QString()));
    ++count;
    return maxFields < 0 || count < maxFields;
  };
  for (; i < n; ++i) {
    const QChar c = data[i];
    if (st != kInQuoted && (c == u'\r' || c == u'\n')) {
      end = i;
      endLen = c == u'\r' && i + 1 < n && data[i + 1] == u'\n' ? 2 : 1;
      i += endLen;
      ++line;
      break;
    }
    switch (st) {
      case kStartField:
        if (c == u'"') {
          st = kInQuoted;
          quoteLine = line;
        } else if (c == sep) {
          if (!push()) return true;
        } else {
          // The field's letters up to its end at once.
          const qsizetype to = plainRun(i, false);
          if constexpr (kTake) field = QString(data + i, to - i);
          i = to - 1;
          st = kInField;
        }
        break;
      case kInField:
        if (c == sep) {
          if (!push()) return true;
          st = kStartField;
        } else if constexpr (kTake) {
          field += c;
        }
        break;
      case kInQuoted:
        if (c == u'"') {
          st = kQuoteInQuoted;
        } else {
          // The letters up to the next quote at once, their line breaks counted.
          const qsizetype to = plainRun(i, true);
          for (qsizetype k = i; k < to; ++k)
            if (lineBreakAt(k)) ++line;
          if constexpr (kTake) field.append(data + i, to - i);
          i = to - 1;
        }
        break;
      case kQuoteInQuoted:
        if (c == u'"') {
          if constexpr (kTake) field += c;
          st = kInQuoted;
        } else if (c == sep) {
          if (!push()) return true;
          st = kStartField;
        } else {
          if constexpr (kTake) field += c;
          st = kInField;
        }
        break;
    }
  }
  if (st == kInQuoted && i >= n) return false;
  if (end > start) push();
  return true;
}

}  // namespace

bool SplitRegLucrCsvText(const QString& text, QChar sep, std::vector<TCsvSpan>& spans, int& openQuoteLine) {
  spans.clear();
  // Room for records of 64 letters on average, so that a large register's
  // spans are not moved while they grow (what is never reached is never
  // touched).
  spans.reserve(std::size_t(text.size() / 64 + 1));
  openQuoteLine = 0;
  const QChar* const data = text.constData();
  const qsizetype n = text.size();
  qsizetype i = 0;
  int line = 1;
  while (i < n) {
    TCsvSpan r;
    r.Start = i;
    r.Line = line;
    qsizetype end = n;
    int quoteLine = 0;
    if (!ScanCsvRecord<false>(data, n, i, sep, line, end, r.EndLen, r.Fields, nullptr, -1, quoteLine)) {
      openQuoteLine = quoteLine;
      spans.clear();
      return false;
    }
    r.Len = end - r.Start;
    spans.push_back(r);
  }
  return true;
}

QStringList RegLucrCsvFields(QStringView raw, QChar sep, int maxFields) {
  QStringList fields;
  qsizetype i = 0, end = 0;
  int line = 1, endLen = 0, count = 0, quoteLine = 0;
  ScanCsvRecord<true>(raw.data(), raw.size(), i, sep, line, end, endLen, count, &fields, maxFields, quoteLine);
  return fields;
}

namespace {

// The register's text is read once and kept; a record nobody changed is
// read from it when it is asked for and written back as the very text it
// was. A changed or new record holds its own text and fields.
class TCsvStore : public TRowByRowStore {
 public:
  TCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep)
      : FFile(fileName), FCols(cols), FSep(sep), FWant(int(RegLucrCaptions(cols).size())) {}
  ~TCsvStore() override { Abort(); }

  bool Open(QString& err, bool& tableFound) override {
    tableFound = false;
    FRefused = false;
    FFd = LockRegisterFile(FFile, err);
    if (FFd < 0) return false;
    tableFound = true;
    TDecodedFile decoded;
    if (!ReadWideText(decoded)) {
      QFile f;
      if (!f.open(FFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        err = cadastre::RegLucrText(cadastre::rltCannotRead, {FFile});
        Abort();
        return false;
      }
      const QByteArray bytes = f.readAll();
      if (bytes.isEmpty()) {
        // A new register is written as a new one is created.
        decoded.Enc = etUnicode;
        decoded.Bom = true;
      } else if (!DecodeFileBytesExact(bytes, decoded)) {
        return Refuse(err, cadastre::RegLucrText(cadastre::rltBadByte, {FFile, QString::number(decoded.BadLine),
                                                                          EncodingName(decoded.Enc)}));
      }
    }
    FEnc = decoded.Enc;
    FBom = decoded.Bom;
    FText = std::move(decoded.Text);
    int openLine = 0;
    if (!SplitRegLucrCsvText(FText, FSep, FRecs, openLine))
      return Refuse(err, cadastre::RegLucrText(cadastre::rltOpenQuote, {FFile, QString::number(openLine)}));
    for (const TCsvSpan& r : FRecs)
      if (r.EndLen > 0) {
        FEol = FText.mid(r.Start + r.Len, r.EndLen);
        break;
      }
    while (!FRecs.empty() && FRecs.back().Len == 0) FRecs.pop_back();
    const QStringList captions = RegLucrCaptions(FCols);
    if (FRecs.empty()) {
      FRecs.emplace_back();
      SetOwn(0, JoinCsvFields(FSep, captions), captions);
      FChanged = true;
      FWasEmpty = true;
    }
    return CheckRegister(err, captions);
  }

  bool Refused() const override { return FRefused; }

  bool CanHold(const QStringList& values, QString& err) const override {
    if (FEnc == etUnicode || FEnc == etBigEndianUnicode) return true;
    for (const QString& v : values)
      if (const QString lost = LostCharacter(v); !lost.isEmpty()) {
        err = cadastre::RegLucrText(cadastre::rltCannotEncode, {FFile, EncodingName(FEnc), lost});
        return false;
      }
    return true;
  }

  bool WasEmpty() const override { return FWasEmpty; }

  int RowCount() const override { return int(FRecs.size()) - 1; }

  // The fields of a row, its number without blanks around it.
  QStringList Row(int row) const override {
    QStringList fields = Fields(row + 1);
    if (!fields.isEmpty()) fields[0] = fields[0].trimmed();
    return fields;
  }

  int LastNumberedRow() const override {
    int last = RowCount() - 1;
    while (last >= 0 && Number(last).isEmpty()) --last;
    return last;
  }

  // The numbers are read trimmed: trimmed or not, they are compared so.
  int FindNumberRow(const QString& nr, bool trimmed) const override {
    (void)trimmed;
    int at = RowCount() - 1;
    while (at >= 0 && Number(at) != nr) --at;
    return at;
  }

  bool IsStartRow(int row) const override { return !Raw(row + 1).contains(FSep); }

  bool TakeStartRow(int row, QString& err) override { return SetValues(row, {Row(row).value(0)}, err); }

  bool AppendNumber(const QString& nr, QString& err) override {
    (void)err;
    QStringList row;
    row << nr;
    for (int i = 1; i < FWant; ++i) row << QString();
    FRecs.emplace_back();
    SetOwn(int(FRecs.size()) - 1, JoinCsvFields(FSep, row), row);
    FChanged = true;
    return true;
  }

  bool SetValues(int row, const QStringList& values, QString& err) override {
    (void)err;
    // The number stays; a row is as long as the header (the bare start
    // number of a new register becomes a full row).
    QStringList fields = values;
    if (fields.isEmpty()) fields << QString();
    fields[0] = Row(row).value(0);
    while (fields.size() < FWant) fields << QString();
    SetOwn(row + 1, JoinCsvFields(FSep, fields), fields);
    FChanged = true;
    return true;
  }

  bool Commit(QString& err) override {
    bool ok = true;
    if (FChanged) {
      TSaveResult saved;
      if (WritesAsHeld()) {
        // The pieces go to the new file as they stand: no copy of the text.
        TSafeSave save(FFile);
        saved = save.Open();
        if (saved) {
          save.Write(EncodingBom(FEnc));
          ForEachPiece([&](QStringView p) { save.Write(reinterpret_cast<const char*>(p.data()), 2 * p.size()); });
          saved = save.Commit();
        }
      } else if (QByteArray bytes; Encode(bytes, err)) {
        saved = SaveFileSafely(FFile, bytes);
      } else {
        ok = false;
      }
      if (ok && !saved) {
        err = saved.Reason;
        ok = false;
      }
    }
    Abort();
    return ok;
  }

  void Abort() override {
    UnlockRegisterFile(FFd);
    FFd = -1;
  }

 private:
  // A changed or new record: its text, its line break (empty: the file's)
  // and its fields.
  struct TOwn {
    QString Raw, End;
    QStringList Fields;
  };

  // A register in UTF-16 LE with its mark, as the program writes them, read
  // on a little-endian machine: its bytes after the mark are the text's
  // letters and go straight into it, without a copy of the bytes. False
  // (decoded untouched, the file's offset still at its start) for any other
  // file, one that changed size while read, or one holding surrogates:
  // DecodeFileBytesExact then reads it and names any byte that does not
  // decode.
  bool ReadWideText(TDecodedFile& decoded) const {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return false;
    struct stat st{};
    if (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 2 || st.st_size % 2 != 0) return false;
    const QByteArray bom = EncodingBom(etUnicode);
    char mark[2];
    if (::pread(FFd, mark, 2, 0) != 2 || mark[0] != bom[0] || mark[1] != bom[1]) return false;
    const qsizetype units = qsizetype((st.st_size - 2) / 2);
    QString text(units, Qt::Uninitialized);
    char* const d = reinterpret_cast<char*>(text.data());
    const qsizetype want = 2 * units;
    qsizetype got = 0;
    while (got < want) {
      const ssize_t n = ::pread(FFd, d + got, std::size_t(want - got), off_t(2 + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += n;
    }
    char more;
    if (::pread(FFd, &more, 1, off_t(2 + want)) != 0) return false;
    // Any unit in the surrogate range: the exact decoding checks the pairs.
    if (HasSurrogate(reinterpret_cast<const char16_t*>(text.constData()), units)) return false;
    decoded.Enc = etUnicode;
    decoded.Bom = true;
    decoded.Text = std::move(text);
    return true;
  }

  bool Refuse(QString& err, const QString& why) {
    err = why;
    FRefused = true;
    Abort();
    return false;
  }

  // Only a register is written to: its header holds the register's own
  // captions and no line has more fields. Any other CSV file (a points
  // file, a table of another program) is refused and left as it was.
  bool CheckRegister(QString& err, const QStringList& captions) {
    const QStringList head = Fields(0);
    const int got = int(head.size());
    if (got != FWant)
      return Refuse(err, cadastre::RegLucrText(cadastre::rltNotACsvRegister,
                                               {FFile, QString::number(got), QString::number(FWant)}));
    const QStringList defaults = DefaultCaptions();
    for (int i = 0; i < FWant; ++i) {
      const QString k = CaptionKey(head[i]);
      if (k != CaptionKey(captions[i]) && k != CaptionKey(defaults.value(i)))
        return Refuse(err, cadastre::RegLucrText(cadastre::rltForeignHeader,
                                                 {FFile, head[i], QString::number(i + 1), captions[i]}));
    }
    for (std::size_t i = 1; i < FRecs.size(); ++i)
      if (FRecs[i].Fields > FWant)
        return Refuse(err, cadastre::RegLucrText(cadastre::rltNotACsvRegisterLine,
                                                 {FFile, QString::number(FRecs[i].Line),
                                                  QString::number(FRecs[i].Fields), QString::number(FWant)}));
    return true;
  }

  // The text of a record as the file holds it, without its line break.
  QStringView Raw(int rec) const {
    const auto own = FOwn.find(rec);
    if (own != FOwn.end()) return own->second.Raw;
    return QStringView(FText).mid(FRecs[rec].Start, FRecs[rec].Len);
  }
  QStringList Fields(int rec) const {
    const auto own = FOwn.find(rec);
    return own != FOwn.end() ? own->second.Fields : RegLucrCsvFields(Raw(rec), FSep);
  }
  // The number of a row, trimmed; empty for an empty line.
  QString Number(int row) const {
    const auto own = FOwn.find(row + 1);
    const QStringList first = own != FOwn.end() ? own->second.Fields : RegLucrCsvFields(Raw(row + 1), FSep, 1);
    return first.isEmpty() ? QString() : first[0].trimmed();
  }

  // A record takes its own text and fields; it keeps the line break it was
  // found with.
  void SetOwn(int rec, const QString& raw, const QStringList& fields) {
    TOwn& own = FOwn[rec];
    if (own.Raw.isNull() && FRecs[rec].EndLen > 0) own.End = FText.mid(FRecs[rec].Start + FRecs[rec].Len, FRecs[rec].EndLen);
    own.Raw = raw;
    own.Fields = fields;
    RowsChanged();
  }

  // The default captions of the used columns by their kinds.
  QStringList DefaultCaptions() const {
    const TRegLucrCols defaults = TOptRegLucr().RegLucrCols;
    QStringList r;
    for (const TItemColRegLucr& c : FCols) {
      if (!c.Utilizat) continue;
      const int k = int(c.TipInfo) - 1;
      r << (k >= 0 && k < int(defaults.size()) ? defaults[k].ColName : QString());
    }
    return r;
  }

  // The pieces of the text written, in order: the runs of records nobody
  // changed as one piece each, every changed or new record, and a line
  // break for a record found without one. Every record ends with its own
  // line break; a last one found without any, and every new one, with the
  // file's (CR LF in a file that had none).
  template <class F>
  void ForEachPiece(F&& f) const {
    qsizetype runStart = 0, runEnd = -1;
    const auto flush = [&]() {
      if (runEnd > runStart) f(QStringView(FText).mid(runStart, runEnd - runStart));
      runEnd = -1;
    };
    for (std::size_t i = 0; i < FRecs.size(); ++i) {
      const auto own = FOwn.find(int(i));
      if (own != FOwn.end()) {
        flush();
        f(QStringView(own->second.Raw));
        f(QStringView(own->second.End.isEmpty() ? FEol : own->second.End));
        continue;
      }
      const TCsvSpan& r = FRecs[i];
      if (runEnd != r.Start) {
        flush();
        runStart = r.Start;
      }
      runEnd = r.Start + r.Len + r.EndLen;
      if (r.EndLen == 0) {
        flush();
        f(QStringView(FEol));
      }
    }
    flush();
  }

  // The file's bytes are the text's letters as held (UTF-16 LE with its mark
  // on a little-endian machine).
  bool WritesAsHeld() const { return FEnc == etUnicode && FBom && QSysInfo::ByteOrder == QSysInfo::LittleEndian; }

  // The text in the file's own encoding; false with err when a character
  // has no place in it (nothing is then written). UTF-16 holds every
  // character; in the other encodings every piece is checked to come back
  // as it was.
  bool Encode(QByteArray& bytes, QString& err) const {
    qsizetype size = 0;
    ForEachPiece([&](QStringView p) { size += p.size(); });
    bytes = FBom ? EncodingBom(FEnc) : QByteArray();
    const bool wide = FEnc == etUnicode || FEnc == etBigEndianUnicode;
    bytes.reserve(bytes.size() + (wide ? 2 * size : size + size / 8));
    const bool asIs = FEnc == etUnicode && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    bool kept = true;
    QString lost;
    ForEachPiece([&](QStringView p) {
      if (!kept) return;
      if (asIs) {
        bytes.append(reinterpret_cast<const char*>(p.data()), 2 * p.size());
        return;
      }
      const QString piece = QString::fromRawData(p.data(), p.size());
      const QByteArray b = EncodeText(piece, FEnc);
      QString back;
      if (!wide && !(DecodeText(b, FEnc, back) && back == piece)) {
        kept = false;
        lost = LostCharacter(piece);
      }
      bytes += b;
    });
    if (kept) return true;
    bytes.clear();
    err = cadastre::RegLucrText(cadastre::rltCannotEncode, {FFile, EncodingName(FEnc), lost});
    return false;
  }

  // The first character of text that the file's encoding does not keep.
  QString LostCharacter(const QString& text) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString c = text.mid(i, len);
      QString c2;
      if (!DecodeText(EncodeText(c, FEnc), FEnc, c2) || c2 != c) return c;
      i += len - 1;
    }
    return QString();
  }

  QString FFile;
  TRegLucrCols FCols;
  QChar FSep;
  int FWant = 0;  // the fields of a row: the used columns
  int FFd = -1;
  bool FChanged = false;
  bool FWasEmpty = false;
  bool FRefused = false;
  TEncodingType FEnc = etUnicode;
  bool FBom = true;
  QString FEol = kCrLf;
  QString FText;
  std::vector<TCsvSpan> FRecs;  // the header first
  std::map<int, TOwn> FOwn;     // by record
};

}  // namespace

std::unique_ptr<TStore> MakeCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep) {
  return std::make_unique<TCsvStore>(fileName, cols, sep);
}

QByteArray NewCsvRegister(const QString& startNr, const TRegLucrCols& cols, QChar sep) {
  return CsvBytes({JoinCsvFields(sep, RegLucrCaptions(cols)), startNr});
}

}  // namespace plovit::cadastre::reglucr
