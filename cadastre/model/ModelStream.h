// Binary forms of the property model's records (module ModelStream).
//
// The records are stored field after field with no version mark: texts as a
// signed 32-bit little-endian byte count and UTF-16 LE bytes, integers in four
// bytes, reals as eight-byte IEEE doubles, flags and small enumerations in one
// byte, all little endian. TRecWriter writes them; TRecReader reads them from
// bytes that any program may have put on the clipboard or into a work file:
// it never trusts a count further than the bytes left, and the first failure
// leaves a reason naming the record and the field ("TParcela.FCountPoint: 9
// vertices announced, 40 bytes left").
#pragma once

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <new>

namespace plovit::cadastre {

class TRecWriter {
 public:
  explicit TRecWriter(QIODevice& dev) : FDev(dev) {}
  void I32(int32_t v);
  void F64(double v);
  void U8(uint8_t v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  void Str(const QString& s);
  QIODevice& Device() { return FDev; }

 private:
  QIODevice& FDev;
};

class TRecReader {
 public:
  explicit TRecReader(QIODevice& dev) : FDev(dev) {}
  bool I32(int32_t& v, const char* field);
  bool F64(double& v, const char* field);
  bool U8(uint8_t& v, const char* field);
  bool Bool(bool& v, const char* field);
  bool Str(QString& v, const char* field);
  // A count of items that take at least minBytes each: false when negative
  // counts are refused (allowNegative off) or when the bytes left cannot hold
  // that many items.
  bool Count(int32_t& n, int minBytes, const char* field, bool allowNegative = false);
  qint64 Left() const;
  bool AtEnd() const { return Left() <= 0; }
  // For a nested record that reads the device by its own routine.
  QIODevice& Device() { return FDev; }

  // The record whose fields are read now (its name goes into reasons).
  void SetRecord(const char* rec) { FRec = rec; }
  const char* Record() const { return FRec; }
  bool Fail(const char* field, const QString& why);
  const QString& Reason() const { return FReason; }
  bool Failed() const { return !FReason.isEmpty(); }
  bool OutOfMem = false;

 private:
  bool Raw(char* buf, int n, const char* field);
  QIODevice& FDev;
  const char* FRec = "";
  QString FReason;
};

// Sets the reader's record name for the life of a scope and puts the outer
// one back afterwards.
class TRecScope {
 public:
  TRecScope(TRecReader& r, const char* rec) : FR(r), FOld(r.Record()) { r.SetRecord(rec); }
  ~TRecScope() { FR.SetRecord(FOld); }

 private:
  TRecReader& FR;
  const char* FOld;
};

// The stream reading of a record from a device: false for a missing device
// or one with no bytes left (the record then stays as it was); otherwise the
// record's own reader runs, lack of memory is caught (OutOfMem), and on
// failure the device goes back to where the record began and reason (when
// given) says why.
template <class Rec>
bool LoadRecordFromDevice(Rec& rec, QIODevice* stream, bool& OutOfMem, QString* reason = nullptr) {
  OutOfMem = false;
  if (!stream) return false;
  TRecReader r(*stream);
  if (r.Left() <= 0) {
    if (reason) *reason = QStringLiteral("the stream is empty");
    return false;
  }
  const qint64 pos = stream->pos();
  bool ok = false;
  try {
    ok = rec.LoadFromStream(r);
  } catch (const std::bad_alloc&) {
    OutOfMem = true;
    rec.Clear();
    r.Fail("", QStringLiteral("out of memory"));
  }
  if (!ok) {
    stream->seek(pos);
    if (reason) *reason = r.Reason();
  }
  return ok;
}

// Reads the fields of CSV record texts from the front of a text (every field
// is followed by the separator). A field is missing when nothing is left of
// the text; the first failure keeps its reason, naming the record and the
// field. Numbers that are not numbers read as 0, as the record forms define.
// What stopped a CSV record text: it ended while fields were still due, or
// something else (the reason says what).
enum class TCsvStop : uint8_t { None, Ended, Other };

class TCsvReader {
 public:
  TCsvReader(const QString& text, QChar sep) : FStr(text), FSep(sep), FSize(text.size()) {}
  bool Plain(QString& v, const char* field);
  bool Quoted(QString& v, const char* field);
  // A field passed over as Plain or Quoted would read it (the same fields
  // missing, the same place after it), its text not made.
  bool Skip(const char* field, bool quoted);
  bool Real(double& v, const char* field);
  bool Int(int32_t& v, const char* field);
  QChar Sep() const { return FSep; }
  // What is left of the text.
  QString Rest() const { return FPos > 0 ? FStr.mid(FPos) : FStr; }
  // For a nested record that reads its fields by its own routine from the
  // place reached, and passes them: read(text, pos).
  template <class Read>
  bool ReadAt(Read read) {
    return read(QStringView(FStr), FPos);
  }
  // For a nested record that takes its fields by its own routine from the
  // front of what is left.
  QString& Text() {
    if (FPos > 0) FStr.remove(0, FPos), FPos = 0;
    return FStr;
  }
  bool Empty() const { return FPos >= FStr.size(); }
  void SetRecord(const char* rec) { FRec = rec; }
  const char* Record() const { return FRec; }
  bool Fail(const char* field, const QString& why, TCsvStop stop = TCsvStop::Other);
  // The text ran out where `field` was due.
  bool Ended(const char* field) { return Fail(field, QStringLiteral("the text is empty"), TCsvStop::Ended); }
  const QString& Reason() const { return FReason; }
  bool Failed() const { return !FReason.isEmpty(); }
  // Of the first failure: its kind, the record and field it stopped at, and
  // the character of the whole text where that field begins.
  TCsvStop Stop() const { return FStop; }
  const char* FailRecord() const { return FFailRec; }
  const char* FailField() const { return FFailField; }
  qsizetype FailOffset() const { return FFailAt; }

 private:
  bool Take(QString& v, const char* field, bool quoted);
  bool TakeNumber(const char* field);
  // The text and where its next field begins (the fields read are left in
  // place, so that taking one costs no change of the text).
  QString FStr;
  qsizetype FPos = 0;
  QChar FSep;
  qsizetype FSize;
  const char* FRec = "";
  QString FReason;
  TCsvStop FStop = TCsvStop::None;
  const char* FFailRec = "";
  const char* FFailField = "";
  qsizetype FFailAt = 0;
};

// Why a record text did not read, told to the user: the field (counted from
// 1 over the whole text) at which the reading stopped and a sentence in the
// user's language naming the field and the cause.
struct TCsvFault {
  int Field = 0;
  QString Text;
};
// The fault of the reader's first failure on `text`.
TCsvFault DescribeCsvFault(const QString& text, const TCsvReader& r);

// Runs a record's CSV reader on Str: on success what it read leaves the front
// of Str; on failure Str stays as it was and why (when given) gets the reason.
template <class Read>
bool ReadCsvFront(QString& Str, QChar sep, QString* why, Read read, TCsvFault* fault = nullptr) {
  TCsvReader r(Str, sep);
  if (!read(r)) {
    if (why) *why = r.Reason();
    if (fault) *fault = DescribeCsvFault(Str, r);
    return false;
  }
  Str = r.Rest();
  return true;
}

class TCsvScope {
 public:
  TCsvScope(TCsvReader& r, const char* rec) : FR(r), FOld(r.Record()) { r.SetRecord(rec); }
  ~TCsvScope() { FR.SetRecord(FOld); }

 private:
  TCsvReader& FR;
  const char* FOld;
};

}  // namespace plovit::cadastre
