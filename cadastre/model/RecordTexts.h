// Name and date texts of the cadastral records (module RecordTexts): the date
// texts of the exchange XML (year-month-day, optionally with a midnight time)
// and person names in the name case and first-name separator of the
// documentation options (VudGlobals.h). Stateless; user-interface thread only
// (the options are program-wide values).
#pragma once

#include <QString>

namespace plovit::cadastre {

// The date (days since 30 December 1899) of the first 10 characters
// "yyyy-mm-dd"; 0 when they are not a valid date.
double XmlStrToDate(const QString& text);
// "yyyy-mm-dd"; with addTime "T00:00:00Z" (utc) or "T00:00:00+02:00" follows.
QString DateToXmlStr(double date, bool addTime, bool utc);
// A last name in the person-name case of the options.
QString FormatNume(const QString& text);
// First names: blanks collapsed, joined by the first-name separator when one
// is set (a one-letter initial keeps its blank), then the person-name case.
QString FormatPrenume(const QString& text);

// CSV helpers shared by the record forms: a field read quote-aware and
// unquoted, its double primes turned back into straight quotes.
QString TakeCsvTextField(QString& line, QChar sep);

}  // namespace plovit::cadastre
