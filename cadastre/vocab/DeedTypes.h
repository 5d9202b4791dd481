// The deed-type table (module DeedTypes): 471 kinds of deed — 12 groups, the
// deed kinds of the cadastre agency's exchange XML (rows 0-11), followed by 459
// specific kinds, each belonging to one group — with the lookups by caption,
// exchange code, older code and short code. A deed stores its row index, so the
// order of the rows is part of the data (data/deedtypes.tsv). Older files wrote
// longer codes; data/olddeedcodes.tsv maps their prefixes, longest first, to a
// group and a specific row.
//
// Two program-wide switches (VudGlobals.h) steer the exchange-code lookup:
// IsSystematicMode and the specific-deed-types switch GWorkTipActSpec.
// Upper-casing below affects the letters a to z only.
#pragma once

#include <QString>
#include <cstdint>

namespace plovit::cadastre {

inline constexpr uint16_t kDeedNone = 65535;  // index -1
inline constexpr int kDeedTypeCount = 471;
inline constexpr int kDeedGroupCount = 12;

// Agreement of the participle after the caption in deed texts.
enum TTypeConj : uint8_t { tcjEmis = 0, tcjEmisa = 1, tcjEmise = 2 };

struct TItemDeedShRec {
  QString Name;       // caption
  QString idName;     // caption in capitals without diacritics
  QString nmPresc;    // abbreviated caption (empty: the caption is used)
  QString id;         // exchange code
  QString idSh;       // short code
  QString nmPrescSh;  // short abbreviation
  uint16_t idDT = kDeedNone;  // the group; a group row holds its own index
  TTypeConj TC = tcjEmis;
};

struct TItemOldDeedRec {
  QString Name;  // code prefix
  uint16_t idDT;
  uint16_t idSDT;
};

// The row of an index; the empty "none" row (group 65535) for any other value.
TItemDeedShRec GetDeedTypeItem(int index);
int OldDeedCodeCount();
TItemOldDeedRec GetOldDeedCode(int index);
// "emis de ", "emisă de " or "emise de ".
QString DeedConjText(TTypeConj tc);

// The first row whose caption equals the text exactly; 65535 when empty or unknown.
uint16_t GetDeedTypeIndex(const QString& caption);
// The upper-cased text against every exchange code (upper-cased too: one stored
// code has a lower-case letter); when none matches, the
// first older code that the upper-cased text begins with gives its specific row
// when the specific-deed-types switch is on or the systematic-cadastre switch is
// off, else its group; 65535 when nothing matches.
uint16_t DeedTypeFromXmlCode(const QString& code);
// The older codes on the text as given, always the specific row.
uint16_t DeedTypeFromOldCode(const QString& code);
// The upper-cased short code ("CONVOCAT", "ORD_ADM" and "CGR" read as "CNV",
// "ORM" and "CG"); 65535 for an empty or unknown code.
uint16_t GetDeedTypeIndexByCode(const QString& shortCode);
// The common kinds: 19, 41, 45, 66, 108, 154, 275, 395, 438, 462, 466, 469.
bool IsDeedTypeInSpecialSet(int index);

}  // namespace plovit::cadastre
