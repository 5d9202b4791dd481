// The criteria of the bulk deletions of the sector and multiple-cadastre
// editors (module FilterDelReg): which land-book registrations are deleted
// (TFilterDelReg, section "Filter registration") and which attached scans are
// removed (TFilterDelActe, sections "Filter deeds SC" / "Filter deeds CM").
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace plovit {
class TIniFis;
}
namespace plovit::cadastre {
class TRegistration;
}

namespace plovit::cadastre {

inline constexpr const char* kSecFilterDelReg = "Filter registration";
inline constexpr const char* kSecFilterDelActeSC = "Filter deeds SC";
inline constexpr const char* kSecFilterDelActeCM = "Filter deeds CM";

// The registration types and the rights of parts II and III, as the
// dialog lists them (index = the registration's value).
QStringList FilterDelRegTypeNames();
QStringList FilterDelRegRightNames(int lbPart);

struct TFilterDelReg {
  uint8_t LBPartType = 2;  // 2 or 3
  int8_t RegType = -1;     // -1 every type; -2 no choice (matches nothing)
  int32_t RightIndex = -1; // -1 every right; -2 no choice
  QString RightComment, Notes, Comments;
  bool DelRefAct = false, SortRenumPos = false, KeepLastPos = false, KeepIntvDate = false;
  double KeepDateIni, KeepDateFin;  // days, today when cleared

  TFilterDelReg();
  void Clear() { *this = TFilterDelReg(); }
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  bool operator==(const TFilterDelReg&) const = default;
};

// "Contains" of the deletion: both texts folded to plain upper-case ASCII;
// an empty piece is in every text.
bool FilterDelRegContains(const QString& text, const QString& piece);
// The registration answers the criteria (before the kept ones are taken out).
bool FilterDelRegMatches(const TFilterDelReg& f, const cadastre::TRegistration& r);
// The registration is kept by the date interval (its application date set
// and within the interval, both ends included).
bool FilterDelRegKeptByDate(const TFilterDelReg& f, const cadastre::TRegistration& r);
// The indexes of regs that the deletion removes, ascending: the matches less
// those kept by the interval and, with KeepLastPos, the remaining one of the
// highest position (the last of equal ones).
QList<int> FilterDelRegSelect(const TFilterDelReg& f, const QList<const cadastre::TRegistration*>& regs);

// Which properties and which kinds of attachment a bulk removal of scans
// concerns; the variant (sector / multiple cadastre) is chosen by
// IsSystematicMode.
struct TFilterDelActe {
  bool WithNrIeCfCad = true, NoNrIeCfCad = true;
  bool TipFisaImob = true, TipActID = true, TipActProp = true, TipExtrasCF = false, TipActeTot = false;
  bool TipContestCer = true, TipContestPV = true;
  bool TipDovAchit = true, TipCertifFisc = true, TipAlteActe = true;

  TFilterDelActe() { Clear(); }
  void Clear();
  // The section of the current variant.
  static QString Section();
  // The seven kinds of the dialog in the current variant: captions and the
  // fields they stand for.
  static QStringList KindCaptions();
  QList<bool*> KindFields();
  // The keys of the current variant only.
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  // A property counts by its numbers.
  bool SelectsImob(bool hasIeCfCad) const { return hasIeCfCad ? WithNrIeCfCad : NoNrIeCfCad; }
  bool operator==(const TFilterDelActe&) const = default;
};

}  // namespace plovit::cadastre
