// The property search criteria of the multiple-cadastre, sector and UAT
// editors (module FilterImob).
//
// Six groups of criteria (property, holders, deeds, registrations, case
// files, contestations), joined by OR ("SAU") or AND ("ŞI"), and the three
// options of the dialog. The group counters are what a property must
// satisfy under AND; FilterImobMatch applies exactly the criteria they count.
// Stored between uses in a settings section ("KeepFilter" first, the other
// keys only when it is on).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "Geometry.h"
#include "LstBool.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// The names of the logical condition, indexed by "AND".
inline constexpr const char* LogConditText[2] = {"SAU", "\u015EI"};
inline constexpr uint8_t kSelGrfNone = 255;

// Today as days since 30.12.1899, no time.
double FilterImobToday();

class TFilterImob {
 public:
  TFilterImob() : DataDepFrom(FilterImobToday()), DataDepTo(DataDepFrom) {}

  // property
  QStringList LstNrCadIE, LstNrTarla;
  bool InclDerivTarla = false;
  QStringList LstNrParc;
  bool InclDerivParc = false;
  QStringList LstNrTitlu, LstLocStr, LstNrPost;
  double SupMin = 0, SupMax = 0;
  int32_t SubparcMin = -1, SubparcMax = -1;
  TLstBool LstBoolTipCatFol, LstBoolImobGen;
  QStringList LstIdTeren, LstNrPlns, LstObsLucr;
  uint8_t SelGrfType = kSelGrfNone;
  TPoly2D PolySelGrf;
  // holders
  QStringList LstPers;
  bool IgnorePrenume = false;
  QStringList LstPersCnpCui, LstPersLoc, LstPersStr, LstPersNrPost;
  TLstBool LstBoolTipPers;
  QStringList LstPersObs;
  TLstBool LstBoolPersGen;
  // deeds
  QStringList LstDeedNr, LstDeedAuth;
  TLstBool LstBoolDeedTip;
  QStringList LstDeedObs;
  TLstBool LstBoolDeedGen;
  // registrations
  TLstBool LstBoolRegTip;
  QStringList LstRegDetDr;
  TLstBool LstBoolModDob;
  QStringList LstRegNota, LstRegObs;
  TLstBool LstBoolRegGen;
  // case files
  QStringList LstNrDosDep;
  double DataDepFrom, DataDepTo;  // days since 30.12.1899, today when cleared
  QStringList LstDosNrIeCfCad;
  TLstBool LstBoolDosGen;
  // contestations
  QStringList LstNrCerRectif, LstNrPVsol, LstObsContest;
  TLstBool LstBoolContestGen;
  // options (Clear leaves them)
  bool LogConditAND = false;
  bool ClearMsgAnt = true;
  bool KeepFilter = true;

  // Empties every criterion; the three options stay.
  void Clear();
  void CopyFrom(const TFilterImob& src) { *this = src; }

  bool HasSupBounds() const;
  bool HasSubparcBounds() const;
  bool HasDateRange() const { return DataDepTo > DataDepFrom; }
  int CountSelGrf() const;
  bool HasLimSelGrf() const { return CountSelGrf() > 0; }

  int CountFilterImob() const;
  int CountFilterPers() const;
  int CountFilterDeed() const;
  int CountFilterReg() const;
  int CountFilterDos() const;
  int CountFilterContest() const;
  // Every entry, ticked item and set bound, the same under AND and OR.
  int CountFilter() const;

  bool HasFilterImob() const;
  bool HasFilterPers() const;
  bool HasFilterDeed() const;
  bool HasFilterReg() const;
  bool HasFilterDos() const;
  bool HasFilterContest() const;
  bool IsEmpty() const;

  // Nothing without a settings object.
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;

 private:
  int CountLists(std::initializer_list<const QStringList*> lists) const;
};

// "*" stands for any text (several allowed); case and diacritics (cedilla
// and comma-below forms alike) are ignored; blanks around the value too.
bool FilterValueMatches(const QString& value, const QString& pattern);
// Some entry of the list matches the value.
bool FilterListMatches(const QStringList& patterns, const QString& value);
// Some entry matches one of the values.
bool FilterListMatchesAny(const QStringList& patterns, const QStringList& values);

// What the editors know of one property for the search. Flags are indexed
// like the dialog's check lists; a property "has" a flag item when its flag
// list holds it true.
struct TFilterImobRow {
  QStringList NrCadIE, NrTarla, NrParc, NrTitlu, LocStr, NrPost;
  double Sup = 0;
  int32_t Subparc = 0;
  TLstBool TipCatFol, ImobGen;
  QStringList IdTeren, NrPlns, ObsLucr;
  bool InSelGrf = false;  // the editor's graphic test against the limit
  QStringList Pers, PersCnpCui, PersLoc, PersStr, PersNrPost;
  TLstBool TipPers;
  QStringList PersObs;
  TLstBool PersGen;
  QStringList DeedNr, DeedAuth;
  TLstBool DeedTip;
  QStringList DeedObs;
  TLstBool DeedGen;
  TLstBool RegTip;
  QStringList RegDetDr;
  TLstBool ModDob;
  QStringList RegNota, RegObs;
  TLstBool RegGen;
  QStringList NrDosDep;
  double DataDep = 0;
  QStringList DosNrIeCfCad;
  TLstBool DosGen;
  QStringList NrCerRectif, NrPVsol, ObsContest;
  TLstBool ContestGen;
};

// The number of criteria of each group the row satisfies, counted the way
// the group counters count them (under OR every satisfied entry and ticked
// item, under AND every satisfied criterion once).
struct TFilterImobHits {
  int Imob = 0, Pers = 0, Deed = 0, Reg = 0, Dos = 0, Contest = 0;
  int Total() const { return Imob + Pers + Deed + Reg + Dos + Contest; }
};
TFilterImobHits FilterImobHits(const TFilterImob& f, const TFilterImobRow& row);
// Under OR: some criterion satisfied; under AND: every counted criterion of
// every group. An empty filter matches nothing.
bool FilterImobMatch(const TFilterImob& f, const TFilterImobRow& row);

}  // namespace plovit::cadastre

namespace plovit::cadastre {

inline constexpr const char* kSecFormLimUAT = "FormLimUAT setting";

// The tarla and parcel search of the UAT limit window, a reduced twin of
// TFilterImob.
class TFilterImobTarla {
 public:
  QStringList LstNrTarla;
  bool InclDerivTarla = false;
  QStringList LstNrParc;
  bool InclDerivParc = false;
  bool LogConditAND = false;
  bool ClearMsgAnt = true;
  bool KeepFilter = true;

  // Empties the lists and the derived flags; the three options stay.
  void Clear();
  void CopyFrom(const TFilterImobTarla& src) { *this = src; }
  bool IsEmpty() const { return LstNrTarla.isEmpty() && LstNrParc.isEmpty(); }
  // Under AND one per non-empty list, under OR every entry.
  int CountFilter() const;
  // The criteria the UAT editor searches with: both lists, their derived
  // flags, the logical condition and ClearMsgAnt.
  void CopyToFilterImob(TFilterImob& dst) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
};

}  // namespace plovit::cadastre
