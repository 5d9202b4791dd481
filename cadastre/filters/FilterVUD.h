// The property update and deed-attachment filters (module FilterVUD) of the
// multiple-cadastre and sector editors.
//
// TFilterUpdImob: how properties read from a file find the row they update
// (land identifier, electronic identifier, cadastral number, street with
// postal number, tarla with parcel; joined by OR) and what of the old row
// survives (holders, the listed deeds with their registrations,
// contestations). TFilterAttDeed: which columns take no scanned file, which
// deeds get none, and which properties take part.
//
// Stored in the documentation options file: "Filter UpdateImob" holds the
// update filter, "Filter AttachDeed" the attach filter of the sector editor
// and "Filter AttachDeed CM" that of the multiple-cadastre editor. `Active`
// is set by the caller for one operation and never stored.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace plovit {
class TIniFis;
}
namespace plovit::cadastre {
class TDeed;
class TDeedList;
class TRegistrationList;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

inline constexpr const char* kSecFilterUpdImob = "Filter UpdateImob";
inline constexpr const char* kSecFilterAttDeedSC = "Filter AttachDeed";
inline constexpr const char* kSecFilterAttDeedCM = "Filter AttachDeed CM";

// A deed kept by number and date (date 0 matches any date).
struct TDeedIdx {
  QString Number;
  double Data = 0;
  // The registrations that refer to this deed are imposed on all holders.
  bool RegImpAllPers = false;
  bool operator==(const TDeedIdx&) const = default;
};
using TLstDeedIdx = std::vector<TDeedIdx>;

struct TFilterUpdImob {
  bool Active = false;
  bool CritIdTeren = true, CritNrIE = true, CritNrCad = true, CritStrNrPost = true, CritTarlaParc = true;
  bool LockContest = true;  // the contestations of an updated row stay
  bool KeepPers = true;     // holders found again keep their old data
  bool UseCnpCui = false;   // holders are found again by CNP/CUI too
  bool KeepDeeds = true;    // the listed deeds and their registrations survive
  TLstDeedIdx LstDeedIdx;

  void Clear() { *this = TFilterUpdImob(); }
  bool HasDeeds() const { return !LstDeedIdx.empty(); }
  bool HasKeepDeeds() const { return KeepDeeds && HasDeeds(); }
  // Some entry has the deed's number and no date or the deed's day.
  bool FindDeed(const cadastre::TDeed& deed) const;
  // Appends to dst copies of the deeds of src that the list names (in list
  // order; DeedId := the deed's index in src, RegImpAllPers from the entry;
  // equal deeds skipped). True when dst grew.
  bool AddFindedToDeedLst(const cadastre::TDeedList& src, cadastre::TDeedList* dst) const;
  // For the k-th kept deed, appends copies of the registrations of src that
  // refer to it (RefDeedIndex == its DeedId) with RefDeedIndex := firstDeedIndex
  // + k, positions counted on from firstPosition and the deed's
  // RegImpAllPers. True when dst grew.
  bool AddFindedToRegLst(int32_t firstDeedIndex, int32_t firstPosition, const cadastre::TDeedList& keptDeeds,
                         const cadastre::TRegistrationList& src, cadastre::TRegistrationList* dst) const;
  // Clear, then the keys of the section (nothing without a settings object).
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  bool operator==(const TFilterUpdImob&) const = default;
};

// The properties that take scanned deeds: all; with a land-book number or an
// electronic identifier; with a cadastral number and no electronic
// identifier; with none of the three. A stored value outside these is kept
// and treated as fsitAll.
enum TFilterSelImobType { fsitAll = 0, fsitWithCForIE = 1, fsitWithCadNoIE = 2, fsitNoCadNoCFnoIE = 3 };

// Deeds of a type (or of a specific type of this main type; -1 any type)
// from an authority (empty: any).
struct TDeedAtt {
  int16_t DeedType = -1;
  QString Authority;
  bool operator==(const TDeedAtt&) const = default;
};
using TLstDeedAtt = std::vector<TDeedAtt>;

struct TFilterAttDeed {
  bool Active = false;
  bool LockDescImob = false, LockTitlPers = false, LockActe = false;
  bool LockContest = false;   // systematic cadastre only
  bool LockInfoSupl = false;  // sporadic and multiple cadastre only
  bool AvoidDeeds = true;     // the deeds of the list take no scanned file
  int SelImobType = fsitAll;  // TFilterSelImobType, stored as read
  TLstDeedAtt LstDeedAtt;

  void Clear() { *this = TFilterAttDeed(); }
  bool HasDeeds() const { return !LstDeedAtt.empty(); }
  bool HasAvoidDeeds() const { return AvoidDeeds && HasDeeds(); }
  // Some entry matches the deed's type or main type and, when it names one,
  // its authority (case and diacritics ignored); an entry of no type and no
  // authority matches nothing.
  bool FindDeed(const cadastre::TDeed& deed) const;
  // Whether a property with these identifiers takes part.
  bool SelectsImob(bool hasCF, bool hasIE, bool hasCad) const;
  // The systematic-cadastre switch decides which of LockContest and
  // LockInfoSupl the section holds. Deed types are stored as their short
  // codes (older codes read too).
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  // Reads the section of a settings file opened read-only.
  void ReadFromIniFile(const QString& fileName, const QString& section);
  bool operator==(const TFilterAttDeed&) const = default;
};

}  // namespace plovit::cadastre
