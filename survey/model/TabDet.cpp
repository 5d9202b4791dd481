// TabDet: sums, remainders and the table file of the detachments table.
#include "TabDet.h"

#include "FctStr.h"
#include "UtilStream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plovit::survey {

namespace {

constexpr double kDetMax = 1.6e306;
constexpr double kZero = 1e-8;

double ZeroSmall(double v) { return std::fabs(v) < kZero ? 0 : v; }

QString Fixed(double v, int dec) { return QString::number(v, 'f', dec); }

QString CleanText(const QString& s) {
  int b = 0, e = int(s.size());
  while (b < e && s.at(b) == u' ') ++b;
  while (e > b && s.at(e - 1) == u' ') --e;
  QString t = s.mid(b, e - b);
  t.replace(u';', u',');
  return t;
}

}  // namespace

double DetCellValue(const QString& text) { return StrToRealDefRange(text.trimmed(), 0, kDetMax, 0); }

double SumDetColumn(const QList<TDetRow>& rows, int column) {
  double s = 0;
  for (const TDetRow& r : rows) s += DetCellValue(column == 3 ? r.area : r.opening);
  return s;
}

TDetRemainder AreaRemainder(const QList<TDetRow>& rows, const TTabDetOptions& o) {
  const double f = std::pow(10.0, o.AreaDec);
  TDetRemainder r;
  r.Value = ZeroSmall(std::round((o.MaxArea - SumDetColumn(rows, 3)) * f) / f);
  r.Text = Fixed(r.Value, o.AreaDec);
  r.Red = r.Value < -(1 / f + 1e-12);
  return r;
}

TDetRemainder OpeningRemainder(const QList<TDetRow>& rows, const TTabDetOptions& o) {
  TDetRemainder r;
  r.Value = ZeroSmall(o.MaxOpening - SumDetColumn(rows, 4));
  r.Text = Fixed(r.Value, o.OpeningDec);
  r.Red = r.Value < 0;
  return r;
}

bool NeedsAreaQuestion(const QList<TDetRow>& rows, const TTabDetOptions& o) { return AreaRemainder(rows, o).Red; }

bool NeedsOpeningQuestion(const QList<TDetRow>& rows, const TTabDetOptions& o) {
  return o.ShowOpening && OpeningRemainder(rows, o).Red;
}

QString DetFileReal(double v) {
  const double a = std::fabs(v);
  const int intDigits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
  QString s = QString::number(v, 'f', std::clamp(16 - intDigits, 0, 15));
  if (!s.contains(u'.')) return s + QStringLiteral(".0");
  while (s.endsWith(u'0') && !s.endsWith(QStringLiteral(".0"))) s.chop(1);
  return s;
}

QChar DetFileSeparator(const QString& fileName, const TTabDetOptions& o) {
  return QFileInfo(fileName).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ? o.CsvSep
                                                                                                : QChar(u'\t');
}

QByteArray DetFileBytes(const QList<TDetRow>& rows, const TTabDetOptions& o, const QString& fileName) {
  const QChar sep = DetFileSeparator(fileName, o);
  QString text;
  for (const TDetRow& r : rows) {
    const QString a = r.area.trimmed();
    if (a.isEmpty()) continue;
    const double area = DetCellValue(a);
    if (!(area > 0)) continue;
    const QString opening = o.ShowOpening ? DetFileReal(DetCellValue(r.opening)) : QStringLiteral("0.0");
    text += CleanText(r.parcel) + sep + CleanText(r.owner) + sep + DetFileReal(area) + sep + opening +
            QStringLiteral("\r\n");
  }
  return EncodingBom(etUnicode) + EncodeText(text, etUnicode);
}

TSaveResult SaveDetFile(const QString& fileName, const QList<TDetRow>& rows, const TTabDetOptions& o) {
  return SaveFileSafely(fileName, DetFileBytes(rows, o, fileName));
}

QList<TDetRow> ReadDetBytes(const QByteArray& bytes, const TTabDetOptions& o, const QString& fileName) {
  const QChar sep = DetFileSeparator(fileName, o);
  TEncodingType enc = etANSI;
  const QString text = DecodeFileBytes(bytes, enc);
  QList<TDetRow> rows;
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    QStringList f = line.split(sep);
    while (f.size() < 4) f.append(QString());
    for (QString& s : f) s = s.trimmed();
    const double area = DetCellValue(f[2]);
    if (!(area > 0)) continue;
    TDetRow r;
    r.parcel = f[0];
    r.owner = f[1];
    r.area = Fixed(area, o.AreaDec);
    if (o.ShowOpening) r.opening = Fixed(DetCellValue(f[3]), o.OpeningDec);
    rows.append(r);
  }
  return rows;
}

QList<TDetRow> LoadDetFile(const QString& fileName, const TTabDetOptions& o) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ReadDetBytes(f.readAll(), o, fileName);
}

}  // namespace plovit::survey
