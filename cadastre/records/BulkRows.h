// BulkRows: the bulk changes of an editor's whole table without widgets — the
// distinct deeds (column 12) and persons (column 11) of every row with their
// number of occurrences, a deed deleted from every row, a deed or a person
// replaced in every row, and in a systematic work the row's registrations
// (column 13) following them. A registration is matched to its deed or person
// by its reference's index and the full record found there, never by the
// reference's checksum alone: two different deeds whose texts give the same
// checksum keep their own registrations. Every change of one call is one undo
// step of the table (TRowHost::Group), and only cells whose text really
// changes are written.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "Deed.h"
#include "Person.h"
#include "RowBinding.h"

namespace plovit::cadastre {

inline constexpr int kBulkColPers = 11, kBulkColDeeds = 12, kBulkColRegs = 13;

struct TGatheredDeed {
  TDeed Deed;
  int FirstRow = 0;  // the first table row holding it
  int Count = 0;     // occurrences (a deed listed twice in a row counts twice)
};
struct TGatheredPerson {
  TPerson Person;  // the first occurrence's record
  int FirstRow = 0;
  int Count = 0;
  // Another entry whose name or code differs only in the cedilla and comma
  // forms of Ş, ş, Ţ, ţ (-1: none): shown with a warning, never merged.
  int TwinOf = -1;
};

// Deeds equal by TDeed::IsEqualWith are one entry, in the order first met.
std::vector<TGatheredDeed> GatherDeeds(const TRowHost& table);
// Persons with a name, one entry per last name, first name, father's initial
// and code compared exactly.
std::vector<TGatheredPerson> GatherPersons(const TRowHost& table);

// What a bulk change did.
struct TBulkResult {
  int Identified = 0;   // deeds or persons found and changed
  int RegsChanged = 0;  // registrations deleted, or rectified by a replacement
  QList<int> Rows;      // rows whose deeds or persons cell was written
  QList<int> RegRows;   // rows whose registrations cell was written
};

// The rows a change would write (for the question before it).
int CountRowsWithDeed(const TRowHost& table, const TDeed& deed);
// The rows holding any of the deeds.
int CountRowsWithDeeds(const TRowHost& table, const std::vector<TDeed>& deeds);
// The gathered deeds whose authority matches the mask, both folded to
// capitals without diacritics: "*" alone (or only stars) any authority that
// is not empty, a star at both ends contains, at the end begins with, at the
// start ends with, none equals; a star inside is a character.
std::vector<int> DeedsWithAuthorityMask(const std::vector<TGatheredDeed>& deeds, const QString& mask);
int CountRowsWithPerson(const TRowHost& table, const TPerson& person);

// The deed taken out of every row's deeds; in a systematic work the
// registrations resting on it removed when delRegs (else their deed reference
// emptied), every other registration's reference following its deed.
TBulkResult DeleteDeedInRows(const TRowHost& table, const TDeed& deed, bool systematic, bool delRegs);
// Every deed equal to oldDeed replaced by newDeed (accNoData: the row's list
// accepts deeds without a date); the registrations resting on it take the new
// identity.
TBulkResult ReplaceDeedInRows(const TRowHost& table, const TDeed& oldDeed, const TDeed& newDeed, bool accNoData,
                              bool systematic);
// Every person with oldPerson's name and code replaced by newPerson; the
// registrations naming it take the new identity.
TBulkResult ReplacePersonInRows(const TRowHost& table, const TPerson& oldPerson, const TPerson& newPerson,
                                bool systematic);

// The row-level routines (exposed for their tests): the registrations after
// one deed of deedsBefore equal to deed was removed (deedsAfter); after deeds
// equal to oldDeed became newDeed; after persons with oldPerson's name and
// code became newPerson. count: the registrations deleted (a registration
// only unlinked from the deleted deed is not counted), or those rectified.
QString RegsAfterDeedDeleted(const QString& regsCsv, const QString& deedsBefore, const QString& deedsAfter,
                             const TDeed& deed, bool delRegs, int& count);
QString RegsAfterDeedReplaced(const QString& regsCsv, const QString& deedsBefore, const TDeed& oldDeed,
                              const TDeed& newDeed, int& count);
QString RegsAfterPersonReplaced(const QString& regsCsv, const QString& personsBefore, const TPerson& oldPerson,
                                const TPerson& newPerson, int& count);

}  // namespace plovit::cadastre
