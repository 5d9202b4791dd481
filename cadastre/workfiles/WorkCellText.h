// WorkCellText: a row's cell texts that a window was handed read by the
// readers the row store reads the row's cells with: the contestations
// (column 14, no part of the row's record; TWorkRowStore::ReadContested),
// the one property of column 10 (ReadProperty), and the registrations read
// into a list kept by a window.
#pragma once

#include <QString>

namespace plovit::cadastre {

class TContestedList;
class TImobil;
class TRegistrationList;

// False when the text is empty or its reader refused it (out then as far as
// it was read).
bool ReadContestedText(const QString& text, TContestedList& out);
// The property as ReadProperty reads it: false when the text is empty or
// refused.
bool ReadPropertyText(const QString& text, TImobil& out);
// The registrations read into out in place (its items and quota flag; the
// reference lists it holds are kept): false when the text is empty or
// refused.
bool ReadRegistrationsText(const QString& text, TRegistrationList& out);

}  // namespace plovit::cadastre
