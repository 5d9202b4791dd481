// Identifier checks of persons and companies (module PersIdVUD): the personal
// numeric code (CNP, 13 digits, control digit with the weights 2 7 9 1 4 6 3 5
// 8 2 7 9), the company fiscal code (CUI/CIF, control digit with the key 7 5 3
// 2 1 7 5 3 2), e-mail texts, names of institutions and companies, the birth
// date in a personal code, and the RTF table rows in which documents list
// persons and the neighbours of a property. Error kinds are 0 when the
// identifier is accepted, else the entry (from 1) of the kind's message array.
// "0000000000000" and "9999999999999" stand for unknown codes: accepted, not
// filled. Stateless.
#pragma once

#include <QString>

namespace plovit::cadastre {

// The message of an error kind ("" for 0 or an unknown kind); the CUI messages
// keep their "..." for "CUI" or "CIF".
QString CnpErrMsg(int kind);
QString CuiErrMsg(int kind);
QString EmailErrMsg(int kind);

bool IsCnpCuiFilled(const QString& code);
// Without check, or for a placeholder, true at once. Kinds 1 to 9 (a first
// digit 9, the code of a foreign person, is accepted).
bool IsValidCnp(const QString& code, bool check, int& kind);
// Letters before the number form a prefix; without strict a prefix other than
// "RO" or a "-" in the number accepts the code unchecked. Kinds 1 to 5.
bool IsValidCui(const QString& code, bool strict, int& kind);
// Empty is accepted; else exactly one "@", neither first nor last. Kinds 1 to 3.
bool IsValidEmail(const QString& text, int& kind);
bool IsLegalEntityName(const QString& name);
// "dd" sep "mm" sep "yyyy" from a personal code whose first digit is 1 to 6
// (19xx, 18xx, 20xx); empty when the code does not carry the date.
QString CnpToBirthDate(const QString& code, const QString& sep);

// One RTF table row each (single 15-twip borders, vertically centred cells,
// Romanian text). Every value is escaped for RTF; quality and notes keep their
// line breaks and tabs. The code goes one character per cell.
QString GetRtfRowPers(const QString& surname, const QString& firstName, const QString& code);
QString GetRtfRowPersCalit(const QString& surname, const QString& firstName, const QString& quality,
                           const QString& code, const QString& cuiCif);
QString GetRtfRowPersObs(const QString& surname, const QString& firstName, const QString& quality,
                         const QString& code, const QString& cuiCif, const QString& notes);
QString GetRtfRowVecin(const QString& side, const QString& length, const QString& material,
                       const QString& neighbours, const QString& neighbourParcelId, const QString& notes);

// Plain text as an RTF fragment: "\", "{" and "}" escaped, characters from 128
// up as Unicode escapes; with keepBreaks line breaks become "\line" and tabs
// "\tab", otherwise they become blanks.
QString TextToRtfEscapes(const QString& text, bool keepBreaks);

}  // namespace plovit::cadastre
