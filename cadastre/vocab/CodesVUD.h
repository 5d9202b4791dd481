// The code tables of the cadastral vocabulary (module CodesVUD): the small
// enumerations that the cadastral data stores as one byte (255: none or
// unknown) — operation types, street and district types, identity documents,
// land-use categories, building destinations, currencies, registration kinds,
// acquisition modes, quota notations, right types of land-book parts II and
// III, common parts, limit kinds, locality kinds, person kinds, enclosure and
// co-operative status — each with its caption, its exchange code and often a
// short code, and the lookups that turn a text back into a value. The rows come
// from data/codetables.tsv, turned into the program's table at build time.
//
// Comparison rules: "any case" upper-cases the letters a to z on both sides
// (letters with diacritics compare as they are); "exact" is case-sensitive;
// "folded" first turns both sides into 7-bit ASCII. An empty text gives 255
// unless a lookup says otherwise.
#pragma once

#include <QString>
#include <cstdint>

namespace plovit::cadastre {

inline constexpr uint8_t kCodeNone = 255;

enum TCodeTable : uint8_t {
  ctOperType,     // caption, exchange code, short code
  ctStreetType,   // name, code, second code, abbreviation, name in capitals
  ctDistrictType, // name, code
  ctIdDocType,    // name, code
  ctCategFol,     // caption, code, short caption
  ctDestConstr,   // code, caption, long caption
  ctCurrency,     // code
  ctRegType,      // caption, exchange code, short code (TItemShRec)
  ctAcqMode,      // same
  ctQuotaType,    // same
  ctRightType2,   // same, land-book part II
  ctRightType3,   // same, land-book part III
  ctCommonPart,   // name
  ctLimitType,    // name
  ctLocKind,      // name, short form, letter
  ctPersType,     // code
  ctEnclosed,     // text, letter
  ctCoop,         // text, short
  ctInscrRight,   // text: the rights of "Intabularea:" and "Înscrierea provizorie:"
  ctInscrNote,    // text: the objects of "Notarea:"
  ctInscrDel,     // text: the objects of "Radierea:"
  ctObsImob,      // text: the remarks on a property
  ctObsMotiv,     // text: the reasons of a remark
  ctCodeTableCount
};

// Number of rows of a table, and a column of a row (empty outside the table).
int CodeTableSize(TCodeTable table);
QString CodeText(TCodeTable table, int value, int column);

// Rows of the registration, acquisition, quota and right tables.
struct TItemShRec {
  QString Name;  // caption
  QString id;    // exchange code
  QString idSh;  // short code
};
TItemShRec GetItemShRec(TCodeTable table, int value);

// ---- operation types (0 "Actualizare date imobil" ... 14 "Cadastru general")
uint8_t GetOperTypeFromCaption(const QString& text);  // exact
uint8_t GetOperTypeFromXmlCode(const QString& text);  // any case
uint8_t GetOperTypeFromCode(const QString& text);     // any case; "AD" gives 0
// False exactly when the text is the merge exchange code in lower case ("amalgamation").
bool LotIniAlipFromOperCode(const QString& text);
bool IsOperTypeImob(uint8_t t);
bool IsOperTypeAlipDezm(uint8_t t);
bool IsOperTypeOnUI(uint8_t t);
bool IsOperTypeOneImob(uint8_t t);
bool IsOperTypeKeepImob(uint8_t t);
bool IsOperTypeKeepImobOrPAD(uint8_t t);

// ---- addresses
uint8_t DistrictTypeFromCode(const QString& text);
uint8_t DistrictTypeFromName(const QString& text);
uint8_t StreetTypeFromCode(const QString& text);      // code or second code
uint8_t StreetTypeFromFullName(const QString& text);  // "Aleea" ...
uint8_t GetStreetTypeIndex(const QString& text);      // abbreviation, folded
// Name in capitals ("ALEEA" ...): an unknown name gives 0, an empty text 255.
uint8_t StreetTypeFromName(const QString& text);
uint8_t IdDocTypeFromCode(const QString& text);

// ---- land and buildings
uint8_t GetCategFolIndex(const QString& code);        // exact; empty or unknown: 0 ("A")
uint8_t GetCategFolIndexByCode(const QString& code);  // any case
QString CategFolCaptionFromCode(const QString& code); // the short caption ("arabil"), empty when unknown
bool IsCategFolNeedsParcelNo(uint8_t categ);          // A, CC, F, L, P, PD, V
QString DestConstrCaptionFromCode(const QString& code);  // the long caption, empty when unknown
QString DestConstrCodeCheck(const QString& code);        // the stored code, empty when unknown
uint8_t GetCurrencyIndex(const QString& code);

// ---- registrations
uint8_t RegTypeFromCode(const QString& text);
uint8_t RegTypeFromShort(const QString& text);
// The exchange code, then the older codes "CUMP_BUN_COMUN", "HOTARARE
// JUDECATOREASCA", "IESIRE INDIVIZIUNE", "PARTAJ".
uint8_t AcquisitionModeFromCode(const QString& text);
uint8_t AcquisitionModeFromShort(const QString& text);
uint8_t QuotaTypeFromCode(const QString& text);
uint8_t QuotaTypeFromShort(const QString& text);
uint8_t QuotaTypeFromLabel(const QString& text);  // exact
// part 2: land-book part II, part 3: part III; any other part gives 255.
uint8_t RightTypeFromCode(int part, const QString& text);
uint8_t RightTypeFromShort(int part, const QString& text);
TItemShRec GetRightTypeItem(int part, int value);  // an empty record for another part

// ---- buildings, limits, localities, persons
uint8_t CommonPartFromName(const QString& text);  // folded, lower case
// The stored name of a known common part (lower-cased when asked); the name
// unchanged when unknown.
QString NormCommonPartName(const QString& name, bool lower);
uint8_t GetLimitTypeIndex(const QString& text);  // exact; "Limită intavilan" gives 1
uint8_t LocKindFromText(const QString& text);    // exact
uint8_t LocKindFromLetter(const QString& text);  // exact
uint8_t PersTypeFromCode(const QString& text);
uint8_t EnclosedFromText(const QString& text);    // exact
uint8_t EnclosedFromLetter(const QString& text);  // any case
uint8_t CoopFromText(const QString& text);        // any case
uint8_t CoopFromShort(const QString& text);       // any case

// Column alignment of the table-configuration dialog: "Stânga" left, "Dreapta"
// right, any other text centred.
enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
TAlignment AlignmentFromText(const QString& text);

}  // namespace plovit::cadastre
