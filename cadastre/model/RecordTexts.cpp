#include "RecordTexts.h"

#include <QDate>

#include "FctStr.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {
const QDate kRecordTextsEpoch(1899, 12, 30);
}

double XmlStrToDate(const QString& text) {
  const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return 0;
  return double(kRecordTextsEpoch.daysTo(d));
}

QString DateToXmlStr(double date, bool addTime, bool utc) {
  const QDate d = kRecordTextsEpoch.addDays(qint64(date));
  QString r = d.toString(QStringLiteral("yyyy-MM-dd"));
  if (addTime) r += utc ? QStringLiteral("T00:00:00Z") : QStringLiteral("T00:00:00+02:00");
  return r;
}

QString FormatNume(const QString& text) { return FormatTextCase(text, cadastre::GNumePersTFT, true); }

QString FormatPrenume(const QString& text) {
  QString r = CollapseSpaces(text);
  const QString sep = cadastre::SepPrenume;
  // Without a blank or a separator in it nothing is put or joined.
  if (!sep.isEmpty() && (r.contains(u' ') || r.contains(sep))) {
    r.replace(u' ', sep);
    const QString twice = sep + sep;
    while (r.contains(twice)) r.replace(twice, sep);
    if (r.size() > 1 && r.mid(1, sep.size()) == sep) r.replace(1, sep.size(), QStringLiteral(" "));
  }
  return FormatNume(r);
}

QString TakeCsvTextField(QString& line, QChar sep) {
  // The unquoting puts the quotes back (what QuoteCsvField wrote as double primes).
  return TakeFieldChar(line, sep, true, true);
}

}  // namespace plovit::cadastre
