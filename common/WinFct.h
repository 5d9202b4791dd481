// The process-wide number and date format (module WinFct).
//
// Every real the program writes or reads goes through the program number
// format: "." as decimal separator and no thousands separator, whatever the
// user's locale says. The record starts, at load time, with that format and with
// the date separator "." and the short date pattern "dd/mm/yyyy" (a date reads
// 25.12.2024). Office exports switch the two separators to the user's locale for
// their duration (SetFormatSeparators(true)) and set the program format back at
// their end (SetProgramFormat). The record has no lock: it is used from the
// user-interface thread only.
#pragma once

#include <QChar>
#include <QString>

namespace plovit {

struct TFormatSettings {
  QChar DecimalSeparator = QLatin1Char('.');
  QChar ThousandSeparator = QChar(0);  // code 0: no grouping
  QChar DateSeparator = QLatin1Char('.');
  QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
};

// The process-wide record in force.
TFormatSettings& FormatSettings();

// Decimal separator "." and no thousands separator (the date part stays).
void SetProgramFormat();
// SetProgramFormat, then with useLocale the separators of the user's locale.
void SetFormatSeparators(bool useLocale);
// The thousands and decimal separators of the current locale; a blank and "."
// when the locale gives none.
void GetLocaleSeparators(QString& thousands, QString& decimal);
// The first character of each, code 0 for an empty text.
void GetLocaleSeparatorChars(QChar& thousands, QChar& decimal);

}  // namespace plovit
