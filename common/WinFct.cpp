#include "WinFct.h"

#include <QLocale>

namespace plovit {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

void SetProgramFormat() {
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().ThousandSeparator = QChar(0);
}

void GetLocaleSeparators(QString& thousands, QString& decimal) {
  const QLocale loc = QLocale::system();
  thousands = loc.groupSeparator();
  decimal = loc.decimalPoint();
  if (thousands.isEmpty() && decimal.isEmpty()) {
    thousands = QStringLiteral(" ");
    decimal = QStringLiteral(".");
  }
}

void GetLocaleSeparatorChars(QChar& thousands, QChar& decimal) {
  QString t, d;
  GetLocaleSeparators(t, d);
  thousands = t.isEmpty() ? QChar(0) : t.at(0);
  decimal = d.isEmpty() ? QChar(0) : d.at(0);
}

void SetFormatSeparators(bool useLocale) {
  SetProgramFormat();
  if (!useLocale) return;
  QChar t, d;
  GetLocaleSeparatorChars(t, d);
  FormatSettings().DecimalSeparator = d.isNull() ? QLatin1Char('.') : d;
  FormatSettings().ThousandSeparator = t;
}

}  // namespace plovit
