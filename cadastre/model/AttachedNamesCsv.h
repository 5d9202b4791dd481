// Whether the CSV texts of a property, its holders and its deeds name an
// attached file, told without reading the records: each text is walked field
// by field where it stands, taking every field as its record's reader takes
// it (plain or quote-aware, the nested address and representative whose
// length depends on the SIRUTA register), and only the attached-file fields
// are looked at. A caller that only needs to know that no file is named (a
// comparison of two rows with the same texts) skips the readers; any other
// answer sends it to the readers.
//
// Each routine is true only when, should its record's reader take the text,
// every attached-file name it reads is empty: the property's data sheet, each
// holder's scan, each deed's scan (the deed list's land-book extract and
// all-deeds file are no part of the answer). It is false when a name is
// there, and for any form it does not walk: a quote left open, a text that
// ends before its fields do, a building with units or common parts, the older
// free-text list of holders; an empty text names nothing.
#pragma once

#include <QChar>
#include <QString>

namespace plovit::cadastre {

bool PropertyCsvNamesNoFile(const QString& text, QChar sep);
bool PersonsCsvNamesNoFile(const QString& text, QChar sep);
bool DeedsCsvNamesNoFile(const QString& text, QChar sep);

}  // namespace plovit::cadastre
