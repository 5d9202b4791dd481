// Dates as text in the program's pattern syntax ("dd/mm/yyyy": d day, m month,
// y year, h hours, n minutes, s seconds, "/" the date separator, ":" the time
// separator): conversion of a pattern to Qt's syntax, and a lenient reader that
// takes what a user types (days and months with or without leading zeros, two-
// or four-digit years, the separator of the settings or any of ". / -").
#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

namespace plovit {

// The Qt date/time format of a program pattern, with sep standing for "/".
QString ToQtDateFormat(const QString& pattern, QChar sep);
// Reads a date whose day, month and year come in the order of the pattern.
// Two-digit years fall within 50 years of today, as the program always read them.
std::optional<QDate> ReadDateLenient(const QString& text, const QString& pattern, QChar sep);
QString FormatDateText(const QDate& date, const QString& pattern, QChar sep);

}  // namespace plovit
