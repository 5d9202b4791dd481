// The postal-code register (module CodPostVUD): the rows of "Coduri postale
// (2016).csv" in the program folder, read once and then only searched. It
// answers which postal code fits an address (locality, district, street type
// and name, postal number, block, staircase), whether a code exists or belongs
// to a locality, and how the register spells a street.
//
// The file: a header line, then lines of exactly six fields split quote-aware
// at the separator: SIRUTA, street type (0..15 in the order of the street-type
// table, -2 a whole locality, -3 a district or zone, any text that is not a
// number: its own type text), street name ("Main, Given" stands for "Given
// Main"), postal numbers (or the locality/district name of -2 and -3 rows),
// blocks, postal code. A line with another field count is an empty row.
// Encodings as the SIRUTA register (byte-order mark, else Windows-1250).
//
// Postal numbers: items separated by ","; a number (12, 12A), a range (1-15:
// odd, 2-20: even, mixed: all), an open range (2-T: to the end of the street on
// the start's side), a letter range (12A-12D). The markers "(casă)", "(case)",
// "(blocuri)", "(grup firme)" are ignored. Blocks: a name, "A5 SC. B", a
// numeric range with the same letters (1-12), letter ranges 5A-5D and A5-D5.
//
// One program-wide instance (ObjCodPost()); user-interface thread only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "CodesVUD.h"

namespace plovit {
class TStringList;
}

namespace plovit::cadastre {

inline constexpr char16_t kCodPostFileName[] = u"Coduri postale (2016).csv";

inline constexpr int32_t kTipStrLocalitate = -2;  // a row for a whole locality
inline constexpr int32_t kTipStrCartier = -3;     // a row for a district or zone
inline constexpr int32_t kTipStrText = -4;        // a street type given as text

struct TCodPostRec {
  int32_t TipStr = 0;
  QString ExTipStr;
  QString StrName;
  QString NrEnum;
  QString BlEnum;
  QString CodPost;
  int32_t Siruta = 0;
};

// One row of the street-type table handed to the searches: the first element
// stands for no type, element k + 1 for street type k.
struct TItemRecOr {
  QString Name;
  QString id;
  QString idOr;
};
using TStreetTypeTable = QList<TItemRecOr>;
// The 17 rows built from the code table (CodesVUD.h).
const TStreetTypeTable& StreetTypeTable();

class TObjCodPost {
 public:
  // True at once once loaded; false for a missing file or one without data
  // lines (the caller shows error 706 with the file name).
  bool LoadFromFile(const QString& fileName, QChar chCsv = u';');
  bool IsLoaded() const { return FLoaded; }
  int Count() const { return int(FLstCodPost.size()); }
  TCodPostRec GetRec(int index) const;
  QString GetCodPost(int index) const;

  // tipStr -1: no street type. The candidate lines go to outLines (row index
  // as the line's object).
  bool FindCodPost(int32_t siruta, const QString& cartier, int tipStr, const QString& str,
                   const QString& nr, const QString& bl, const QString& sc,
                   const TStreetTypeTable& strTypes, TStringList* outLines, QString& codPost,
                   bool& isExtFind) const;
  // The code when the address has exactly one, else empty.
  QString FindUnicCodPostal(int32_t siruta, const QString& cartier, int tipStr, const QString& str,
                            const QString& nr, const QString& bl, const QString& sc,
                            const TStreetTypeTable& strTypes) const;
  bool FindSirutaCodPostal(const QString& codPost, int32_t siruta, bool& codExist) const;
  bool CodPostalExist(const QString& codPost) const;
  bool StreetExist(int32_t siruta, int tipStr, const QString& str, bool& hasStreet) const;
  QString FindStreet(int32_t siruta, int tipStr, const QString& str, int& tipStrOut) const;

 private:
  QList<TCodPostRec> FLstCodPost;
  bool FLoaded = false;
};

TObjCodPost& ObjCodPost();
// A fresh empty register (through ResetVocabRegisters, SirutaVUD.h).
void ResetCodPostRegister();

// The parts of the search, open for tests.
QString NaturalStreetName(const QString& name);
bool NrInNrEnum(const QString& nrEnum, const QString& nr, bool extended);
bool BlInBlEnum(const QString& blEnum, const QString& bl, const QString& sc);
QString NrEnumToText(const QString& nrEnum);

}  // namespace plovit::cadastre
