// The deeds grid of a property without widgets (module ActeGridRows): one
// deed per row, its fields the cells; the column layout of each owner, a
// deed written into a row's cells and read back, the row tags of copied
// cells in the private clipboard format, and the old identity of every
// edited deed so that the row's registrations follow their deeds.
//
// Columns: 0 the handle (no text), 1 number, 2 date, 3 type, 4 issuing
// authority; in systematic works 5 currency, 6 value, 7 notes; the scanned
// file's column (5 outside systematic works, 8 inside) when the owner has one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "Deed.h"

namespace plovit::cadastre {

class TDeedList;

inline constexpr int kActeColNumber = 1, kActeColDate = 2, kActeColType = 3, kActeColAuthority = 4,
                     kActeColCurrency = 5, kActeColValue = 6, kActeColNotes = 7;

struct TActeLayout {
  bool Systematic = false;
  // The option of specific deed types (only read in systematic works: outside
  // them the type cell always names the specific type).
  bool SpecificTypes = false;
  int ColScanFile = 0;  // 0: no scanned file column
  int ColCount() const;
};

// The three owners: the CP documentation editor (5 columns), the deeds window
// of a multiple-cadastre row (the scanned file as column 5) and of a sector
// row (systematic, the scanned file as column 8).
TActeLayout ActeLayoutCP();
TActeLayout ActeLayoutCM();
TActeLayout ActeLayoutSC(bool specificTypes);

// The type cell's text: the group's name in systematic works without
// specific types, else the type's own; empty without a type.
QString ActeTypeCellText(int16_t deedType, const TActeLayout& layout);
// The cells of a row (ColCount() texts, column 0 empty).
QStringList DeedToActeCells(const TDeed& deed, const TActeLayout& layout);
// The deed of a row's cells. previous is the deed last written into the row
// (null for none): fields the layout has no column for come from it, and a
// type cell that names previous's group (as a systematic grid without
// specific types shows it) keeps previous's specific type.
TDeed ActeCellsToDeed(const QStringList& cells, const TActeLayout& layout, const TDeed* previous = nullptr);

// "Memory Stream GridActe x64": little-endian signed 32-bit integers, the
// selection's width W and height H, then W x H values row by row (the row
// tag in column 1, 0 elsewhere).
inline constexpr char kGridActeClipFormat[] = "Memory Stream GridActe x64";
QByteArray WriteGridActeTags(int width, int height, const QVector<int32_t>& values);
// The values of the bytes; refused (false, why said) when the bytes are not
// exactly 8 + 4 x W x H long, W or H is not positive, or W x H is not the
// pasted area's width x height.
bool ReadGridActeTags(const QByteArray& bytes, int width, int height, QVector<int32_t>& values,
                      QString* why = nullptr);

// The registrations of a row after its deeds were edited: oldChkSums[i] is
// the identity the i-th deed of deeds had when it was loaded (0 for a deed
// added since). A reference to an old identity follows its deed to the new
// identity and index; a reference to a deed that kept its identity takes its
// new index; any other reference is left as it was. count: the references
// changed. A text that does not read is given back unchanged.
QString RelinkEditedDeedsInRegistrationsCsv(const QString& regsCsv, const TDeedList& deeds,
                                            const QVector<int32_t>& oldChkSums, int& count);

}  // namespace plovit::cadastre
