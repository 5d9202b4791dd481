// FisSel: selection records of the exchange file and LISP settings lines.
#include "FisSel.h"

#include "FctConv.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Geometry.h"
#include "LispText.h"
#include "SafeSave.h"
#include "UtilStream.h"

#include <QFile>
#include <QRegularExpression>

namespace plovit {

namespace {

// The record's lines; false when the file is missing or unreadable (then it
// is not touched). The file is emptied once read.
bool TakeRecord(const QString& fileName, QStringList& lines) {
  lines.clear();
  if (!IsFilePresent(fileName) || !LoadListFromFile(fileName, &lines)) return false;
  CreateEmptyFile(fileName);
  return true;
}

bool ParseXY(const QString& line, bool round, int decimals, double& x, double& y) {
  QString name, code;
  double z = 0;
  if (!ParseFreePointLine(line.trimmed(), name, x, y, z, code, false)) return false;
  if (round) {
    x = RoundToDec(x, decimals);
    y = RoundToDec(y, decimals);
  }
  return true;
}

}  // namespace

bool LoadEntLineFromFile(const QString& FileName, bool Round, int Decimals, double& X1,
                         double& Y1, double& X2, double& Y2) {
  QStringList lines;
  if (!TakeRecord(FileName, lines)) return false;
  if (lines.size() < 3 || lines.at(0) != QLatin1String("ENT_LINE")) return false;
  double x1, y1, x2, y2;
  if (!ParseXY(lines.at(1), Round, Decimals, x1, y1) ||
      !ParseXY(lines.at(2), Round, Decimals, x2, y2))
    return false;
  X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  return true;
}

bool LoadEntPolyFromList(const QStringList& Lst, bool Round, int Decimals, QString& IdEnt,
                         TPoly2D& Poly) {
  if (Lst.size() < 3 || Lst.at(0) != QLatin1String("ENT_POLY")) return false;
  IdEnt = Lst.at(1);
  Poly.Clear();
  for (qsizetype i = 2; i + 1 < Lst.size(); ++i) {
    double x, y;
    if (ParseXY(Lst.at(i), Round, Decimals, x, y)) Poly.AddPoint(x, y);
  }
  Poly.SetClosed(true);
  return Poly.Count() > 0;
}

bool LoadEntPolyFromList(const QStringList* Lst, bool Round, int Decimals, QString& IdEnt,
                         std::unique_ptr<TPoly2D>& Poly) {
  if (!Lst || Lst->size() < 3 || Lst->at(0) != QLatin1String("ENT_POLY")) return false;
  if (!Poly) Poly = std::make_unique<TPoly2D>();
  return LoadEntPolyFromList(*Lst, Round, Decimals, IdEnt, *Poly);
}

bool LoadEntPolyFromFile(const QString& FileName, bool Round, int Decimals, QString& IdEnt,
                         TPoly2D& Poly) {
  QStringList lines;
  if (!TakeRecord(FileName, lines)) return false;
  return LoadEntPolyFromList(lines, Round, Decimals, IdEnt, Poly);
}

bool LoadAreaPolyFromFile(const QString& FileName, double& Area) {
  Area = 0;
  QStringList lines;
  if (!TakeRecord(FileName, lines)) return false;
  if (lines.size() < 2 || lines.at(0) != QLatin1String("AREA_POLY")) return false;
  Area = StrToRealOr0(lines.at(1));
  return Area > 0;
}

QString LspSetqLine(const QString& Value, const QString& Name) {
  return QStringLiteral("(SETQ ") + Name + LispString(Value) + u')';
}

namespace {

// The text without the settings lines of the variable that stand at its
// start: the file is evaluated from the top, so an older line left behind
// the new one would set the old value again.
QString FisSelDropSetqLines(const QString& text, const QString& name) {
  const QRegularExpression line(QStringLiteral("\\s*\\(SETQ\\s+") + QRegularExpression::escape(name) +
                                    QStringLiteral("\\s*\"(?:[^\"\\\\]|\\\\.)*\"\\)"),
                                QRegularExpression::CaseInsensitiveOption);
  qsizetype from = 0;
  for (;;) {
    const auto m = line.match(text, from, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) break;
    from = m.capturedEnd();
  }
  return text.mid(from);
}

}  // namespace

bool AddSetqLineToLspFile(const QString& Value, const QString& Name, const QString& LspFileName) {
  QString reason;
  return AddSetqLineToLspFile(Value, Name, LspFileName, reason) != TSetqOutcome::Failed;
}

TSetqOutcome AddSetqLineToLspFile(const QString& Value, const QString& Name, const QString& LspFileName,
                                  QString& reason) {
  reason.clear();
  if (!IsFilePresent(LspFileName)) return TSetqOutcome::NoFile;
  QFile f(LspFileName);
  if (!f.open(QIODevice::ReadOnly)) {
    reason = QStringLiteral("cannot read \"%1\": %2").arg(LspFileName, f.errorString());
    return TSetqOutcome::Failed;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    reason = QStringLiteral("cannot read \"%1\": %2").arg(LspFileName, f.errorString());
    return TSetqOutcome::Failed;
  }
  f.close();
  if (bytes.isEmpty()) return TSetqOutcome::NoFile;
  // The encoding by the byte-order mark alone; without one, the ANSI code page.
  TEncodingType enc = etANSI;
  for (TEncodingType e : {etUTF8, etUnicode, etBigEndianUnicode})
    if (bytes.startsWith(EncodingBom(e))) {
      enc = e;
      break;
    }
  const QByteArray bom = EncodingBom(enc);
  QString text;
  if (!DecodeText(bytes.mid(bom.size()), enc, text)) {
    reason = QStringLiteral("cannot read \"%1\": its text is not valid in its encoding").arg(LspFileName);
    return TSetqOutcome::Failed;
  }
  const QString rest = FisSelDropSetqLines(text, Name);
  const QByteArray out = bom + EncodeText(LspSetqLine(Value, Name) + rest, enc);
  if (out == bytes) return TSetqOutcome::AlreadyThere;
  bool createFailed = false;
  TSaveResult result;
  if (!WriteFileSafely(LspFileName, out, createFailed, &result)) {
    reason = result.Reason.isEmpty() ? QStringLiteral("cannot write \"%1\"").arg(LspFileName) : result.Reason;
    return TSetqOutcome::Failed;
  }
  return rest.size() == text.size() ? TSetqOutcome::Added : TSetqOutcome::Replaced;
}

}  // namespace plovit
