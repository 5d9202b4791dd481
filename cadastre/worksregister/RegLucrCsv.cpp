// The CSV register: a new one is UTF-16 LE with a byte-order mark and CR LF
// lines, the header of captions first. An existing one keeps the encoding,
// the mark and the line breaks it was found in; lines are records as RFC 4180
// reads them (a quoted field may hold line breaks), and the records nobody
// changed are written back as they were. Read, changed and written under an
// exclusive flock on the file, written through the safe save.
#include <QFile>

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

bool SplitRegLucrCsvRecords(const QString& text, QChar sep, QList<TCsvRecord>& records, int& openQuoteLine) {
  records.clear();
  openQuoteLine = 0;
  enum { kStartField, kInField, kInQuoted, kQuoteInQuoted } st = kStartField;
  const qsizetype n = text.size();
  qsizetype i = 0;
  int line = 1;
  const auto lineBreakAt = [&](qsizetype k) {
    // A line break counts once: LF, CR LF, or CR alone.
    return text[k] == u'\n' || (text[k] == u'\r' && !(k + 1 < n && text[k + 1] == u'\n'));
  };
  const QChar* const data = text.constData();
  // The end of the run of plain letters from k: up to a separator, a line
  // break or (in a quoted field) a quote.
  const auto plainRun = [&](qsizetype k, bool quoted) {
    while (k < n) {
      const QChar c = data[k];
      if (quoted ? c == u'"' : (c == sep || c == u'\r' || c == u'\n')) break;
      ++k;
    }
    return k;
  };
  qsizetype lastCount = 0;  // the fields of the record before, to make room for
  while (i < n) {
    TCsvRecord r;
    r.Line = line;
    const qsizetype start = i;
    qsizetype end = n;
    QString field;
    QStringList fields;
    fields.reserve(lastCount);
    st = kStartField;
    int quoteLine = 0;
    for (; i < n; ++i) {
      const QChar c = text[i];
      if (st != kInQuoted && (c == u'\r' || c == u'\n')) {
        end = i;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
          r.End = kCrLf;
          i += 2;
        } else {
          r.End = QString(c);
          ++i;
        }
        ++line;
        break;
      }
      switch (st) {
        case kStartField:
          if (c == u'"') {
            st = kInQuoted;
            quoteLine = line;
          } else if (c == sep) {
            fields << field;
          } else {
            // The field's letters up to its end at once.
            const qsizetype to = plainRun(i, false);
            field = QString(data + i, to - i);
            i = to - 1;
            st = kInField;
          }
          break;
        case kInField:
          if (c == sep) {
            fields << field;
            field.clear();
            st = kStartField;
          } else {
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
            field.append(data + i, to - i);
            i = to - 1;
          }
          break;
        case kQuoteInQuoted:
          if (c == u'"') {
            field += c;
            st = kInQuoted;
          } else if (c == sep) {
            fields << field;
            field.clear();
            st = kStartField;
          } else {
            field += c;
            st = kInField;
          }
          break;
      }
    }
    if (st == kInQuoted && i >= n) {
      openQuoteLine = quoteLine;
      records.clear();
      return false;
    }
    r.Raw = text.mid(start, end - start);
    if (!r.Raw.isEmpty()) {
      fields << field;
      lastCount = fields.size();
      r.Fields = std::move(fields);
    }
    records.push_back(std::move(r));
  }
  return true;
}

namespace {

class TCsvStore : public TStore {
 public:
  TCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep)
      : FFile(fileName), FCols(cols), FSep(sep) {}
  ~TCsvStore() override { Abort(); }

  bool Open(QString& err, bool& tableFound) override {
    tableFound = false;
    FRefused = false;
    FFd = LockRegisterFile(FFile, err);
    if (FFd < 0) return false;
    tableFound = true;
    QFile f;
    if (!f.open(FFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      err = cadastre::RegLucrText(cadastre::rltCannotRead, {FFile});
      Abort();
      return false;
    }
    const QByteArray bytes = f.readAll();
    TDecodedFile decoded;
    if (bytes.isEmpty()) {
      // A new register is written as a new one is created.
      decoded.Enc = etUnicode;
      decoded.Bom = true;
    } else if (!DecodeFileBytesExact(bytes, decoded)) {
      return Refuse(err, cadastre::RegLucrText(cadastre::rltBadByte, {FFile, QString::number(decoded.BadLine),
                                                                        EncodingName(decoded.Enc)}));
    }
    FEnc = decoded.Enc;
    FBom = decoded.Bom;
    int openLine = 0;
    if (!SplitRegLucrCsvRecords(decoded.Text, FSep, FRecs, openLine))
      return Refuse(err, cadastre::RegLucrText(cadastre::rltOpenQuote, {FFile, QString::number(openLine)}));
    for (const TCsvRecord& r : FRecs)
      if (!r.End.isEmpty()) {
        FEol = r.End;
        break;
      }
    while (!FRecs.isEmpty() && FRecs.last().Raw.isEmpty()) FRecs.removeLast();
    const QStringList captions = RegLucrCaptions(FCols);
    if (FRecs.isEmpty()) {
      TCsvRecord head;
      head.Raw = JoinCsvFields(FSep, captions);
      head.Fields = captions;
      FRecs << head;
      FChanged = true;
      FWasEmpty = true;
    }
    // Only a register is written to: its header holds the register's own
    // captions and no line has more fields. Any other CSV file (a points
    // file, a table of another program) is refused and left as it was.
    const int want = int(captions.size());
    const QStringList& head = FRecs[0].Fields;
    const int got = int(head.size());
    if (got != want)
      return Refuse(err, cadastre::RegLucrText(cadastre::rltNotACsvRegister,
                                               {FFile, QString::number(got), QString::number(want)}));
    const QStringList defaults = DefaultCaptions();
    for (int i = 0; i < want; ++i) {
      const QString k = CaptionKey(head[i]);
      if (k != CaptionKey(captions[i]) && k != CaptionKey(defaults.value(i)))
        return Refuse(err, cadastre::RegLucrText(cadastre::rltForeignHeader,
                                                 {FFile, head[i], QString::number(i + 1), captions[i]}));
    }
    FRows.reserve(FRecs.size() - 1);
    for (int i = 1; i < FRecs.size(); ++i) {
      FRows << FRecs[i].Fields;
      if (FRows.last().size() > want)
        return Refuse(err, cadastre::RegLucrText(cadastre::rltNotACsvRegisterLine,
                                                 {FFile, QString::number(FRecs[i].Line),
                                                  QString::number(FRows.last().size()), QString::number(want)}));
    }
    // The numbers without blanks around them; a row whose number has none
    // keeps sharing its record's fields.
    for (QStringList& r : FRows) {
      if (r.isEmpty()) continue;
      const QString& nr = std::as_const(r).first();
      if (!nr.isEmpty() && (nr.front().isSpace() || nr.back().isSpace())) r[0] = nr.trimmed();
    }
    return true;
  }

  bool Refused() const override { return FRefused; }

  const QList<QStringList>& Rows() const override { return FRows; }
  bool WasEmpty() const override { return FWasEmpty; }

  bool IsStartRow(int row) const override { return !FRecs[row + 1].Raw.contains(FSep); }

  bool TakeStartRow(int row, QString& err) override { return SetValues(row, {FRows[row].value(0)}, err); }

  bool AppendNumber(const QString& nr, QString& err) override {
    (void)err;
    QStringList row;
    row << nr;
    const int n = int(RegLucrCaptions(FCols).size());
    for (int i = 1; i < n; ++i) row << QString();
    TCsvRecord r;
    r.Raw = JoinCsvFields(FSep, row);
    r.Fields = row;
    FRecs << r;
    FRows << row;
    FChanged = true;
    return true;
  }

  bool SetValues(int row, const QStringList& values, QString& err) override {
    (void)err;
    // The number stays; a row is as long as the header (the bare start
    // number of a new register becomes a full row).
    QStringList fields = values;
    if (fields.isEmpty()) fields << QString();
    fields[0] = FRows[row].value(0);
    while (fields.size() < RegLucrCaptions(FCols).size()) fields << QString();
    FRecs[row + 1].Raw = JoinCsvFields(FSep, fields);
    FRecs[row + 1].Fields = fields;
    FRows[row] = fields;
    FChanged = true;
    return true;
  }

  bool Commit(QString& err) override {
    bool ok = true;
    if (FChanged) {
      QString text;
      qsizetype size = 0;
      for (const TCsvRecord& r : std::as_const(FRecs)) size += r.Raw.size() + 2;
      text.reserve(size);
      for (const TCsvRecord& r : std::as_const(FRecs)) {
        // Every record ends with its own line break; a last one found
        // without any, and every new one, with the file's (CR LF in a file
        // that had none).
        text += r.Raw;
        text += r.End.isEmpty() ? FEol : r.End;
      }
      QByteArray bytes;
      if (Encode(text, bytes, err)) {
        const TSaveResult saved = SaveFileSafely(FFile, bytes);
        if (!saved) {
          err = saved.Reason;
          ok = false;
        }
      } else {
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
  bool Refuse(QString& err, const QString& why) {
    err = why;
    FRefused = true;
    Abort();
    return false;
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

  // The text in the file's own encoding; false with err when a character
  // has no place in it (nothing is then written).
  bool Encode(const QString& text, QByteArray& bytes, QString& err) const {
    bytes = EncodeText(text, FEnc);
    QString back;
    if (DecodeText(bytes, FEnc, back) && back == text) {
      if (FBom) bytes.prepend(EncodingBom(FEnc));
      return true;
    }
    QString lost;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString c = text.mid(i, len);
      QString c2;
      if (!DecodeText(EncodeText(c, FEnc), FEnc, c2) || c2 != c) {
        lost = c;
        break;
      }
      i += len - 1;
    }
    err = cadastre::RegLucrText(cadastre::rltCannotEncode, {FFile, EncodingName(FEnc), lost});
    return false;
  }

  QString FFile;
  TRegLucrCols FCols;
  QChar FSep;
  int FFd = -1;
  bool FChanged = false;
  bool FWasEmpty = false;
  bool FRefused = false;
  TEncodingType FEnc = etUnicode;
  bool FBom = true;
  QString FEol = kCrLf;
  QList<TCsvRecord> FRecs;
  QList<QStringList> FRows;
};

}  // namespace

std::unique_ptr<TStore> MakeCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep) {
  return std::make_unique<TCsvStore>(fileName, cols, sep);
}

QByteArray NewCsvRegister(const QString& startNr, const TRegLucrCols& cols, QChar sep) {
  return CsvBytes({JoinCsvFields(sep, RegLucrCaptions(cols)), startNr});
}

}  // namespace plovit::cadastre::reglucr
