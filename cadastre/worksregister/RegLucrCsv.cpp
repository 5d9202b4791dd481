// The CSV register: UTF-16 LE with a byte-order mark, CR LF lines, the header
// of captions first; read, changed and written under an exclusive flock on the
// file, written through the safe save.
#include <QFile>

#include "FctStr.h"
#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit::cadastre::reglucr {

namespace {

QByteArray CsvBytes(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return EncodingBom(etUnicode) + EncodeText(text, etUnicode);
}

class TCsvStore : public TStore {
 public:
  TCsvStore(const QString& fileName, const TRegLucrCols& cols, QChar sep)
      : FFile(fileName), FCols(cols), FSep(sep) {}
  ~TCsvStore() override { Abort(); }

  bool Open(QString& err, bool& tableFound) override {
    tableFound = false;
    FFd = LockRegisterFile(FFile, err);
    if (FFd < 0) return false;
    tableFound = true;
    QFile f;
    if (!f.open(FFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      err = cadastre::RegLucrText(cadastre::rltCannotRead, {FFile});
      Abort();
      return false;
    }
    TEncodingType enc = etANSI;
    const QString text = DecodeFileBytes(f.readAll(), enc);
    FLines = text.split(u'\n');
    for (QString& l : FLines)
      if (l.endsWith(u'\r')) l.chop(1);
    while (!FLines.isEmpty() && FLines.last().isEmpty()) FLines.removeLast();
    if (FLines.isEmpty()) {
      FLines << JoinCsvFields(FSep, RegLucrCaptions(FCols));
      FChanged = true;
      FWasEmpty = true;
    }
    // Only a register is written to: its header has one field per used
    // column and no line has more. Any other CSV file (a points file, a
    // table of another program) is refused and left as it was.
    const int want = int(RegLucrCaptions(FCols).size());
    const int got = int(SplitRegLucrCsvLine(FLines[0], FSep).size());
    if (got != want) {
      err = cadastre::RegLucrText(cadastre::rltNotACsvRegister, {FFile, QString::number(got), QString::number(want)});
      Abort();
      return false;
    }
    for (int i = 1; i < FLines.size(); ++i) {
      FRows << SplitRegLucrCsvLine(FLines[i], FSep);
      if (FRows.last().size() > want) {
        err = cadastre::RegLucrText(cadastre::rltNotACsvRegisterLine,
                                    {FFile, QString::number(i + 1), QString::number(FRows.last().size()),
                                     QString::number(want)});
        Abort();
        return false;
      }
    }
    for (QStringList& r : FRows)
      if (!r.isEmpty()) r[0] = r[0].trimmed();
    return true;
  }

  const QList<QStringList>& Rows() const override { return FRows; }
  bool WasEmpty() const override { return FWasEmpty; }

  bool IsStartRow(int row) const override { return !FLines[row + 1].contains(FSep); }

  bool TakeStartRow(int row, QString& err) override { return SetValues(row, {FRows[row].value(0)}, err); }

  bool AppendNumber(const QString& nr, QString& err) override {
    (void)err;
    QStringList row;
    row << nr;
    const int n = int(RegLucrCaptions(FCols).size());
    for (int i = 1; i < n; ++i) row << QString();
    FLines << JoinCsvFields(FSep, row);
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
    FLines[row + 1] = JoinCsvFields(FSep, fields);
    FRows[row] = fields;
    FChanged = true;
    return true;
  }

  bool Commit(QString& err) override {
    bool ok = true;
    if (FChanged) {
      const TSaveResult saved = SaveFileSafely(FFile, CsvBytes(FLines));
      if (!saved) {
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
  QString FFile;
  TRegLucrCols FCols;
  QChar FSep;
  int FFd = -1;
  bool FChanged = false;
  bool FWasEmpty = false;
  QStringList FLines;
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
