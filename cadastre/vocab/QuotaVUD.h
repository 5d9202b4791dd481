// Quotas of land-book registrations (module QuotaVUD): a holder's share of a
// right written as a fraction a/b (kind 0), a percentage (kind 1) or an area
// share "part din whole" (kind 2); 255 is none. Detection of the notation,
// validation with numbered errors (MsgVUD.h), parsing, conversion between
// notations and the document form. Numbers in the program format ("."
// decimals, no grouping). Stateless; nothing raises.
#pragma once

#include <QString>
#include <cstdint>

namespace plovit::cadastre {

inline constexpr uint8_t kQuotaFraction = 0, kQuotaPercent = 1, kQuotaArea = 2, kQuotaNone = 255;

// The notation of the trimmed text: "/" from the second character on gives 0,
// else "din" from the second character on 2, else a real in [0, 100] 1, else def.
uint8_t GetQuotaType(const QString& text, uint8_t def);
// errNo -1 when valid, else the error number (200, 203, 204, 205, 212, 2122,
// 2030, 2040, 2041). A registration whose parts kind is not 255 is not checked.
bool CheckQuotaStr(const QString& text, uint8_t kind, bool detect, int& errNo, uint8_t partsKind);
bool IsValidQuotaStr(const QString& text, uint8_t kind, bool detect);
bool ParseFractionInt(const QString& text, int64_t& num, int64_t& den);
QString FractionToStr(int64_t num, int64_t den);
// A part and a whole separated by "din" (or else "/"), read as reals; decimals
// is the larger count of decimals of the two.
bool ParseFraction(const QString& text, double& part, double& whole, int& decimals);
// The text in another notation; total (when above 0) is the whole that a
// percentage refers to. The text comes back unchanged when it cannot be
// converted, including area shares whose scaled numbers leave the 64-bit range.
QString ConvertQuotaStr(const QString& text, uint8_t fromKind, uint8_t toKind, double total);
// The document form: "%" after a percentage, the unit after both numbers of an
// area share; zeroText for an empty or zero quota when zeroText is not empty.
QString FormatQuotaStr(const QString& text, const QString& unit, uint8_t kind, const QString& zeroText);
// The share between 0 and 1 of a valid text; 0 when it cannot be read.
double ParseQuotaValue(const QString& text, uint8_t kind);

}  // namespace plovit::cadastre
