// Routines across the CSV strings of one property row (module
// RegistrationRefs): keeping the registrations' person and deed references
// right when a person or a deed changes or goes, the holders and deeds that
// count for the tables, and the state filter of the contestations. Every list
// string uses the comma. User-interface thread only (shared word lists).
#pragma once

#include <QString>
#include <cstdint>

#include "Person.h"
#include "Registration.h"

namespace plovit::cadastre {

class TDeed;
class TDeedList;
class TParcela;
class TPersonList;
class TRegistrationList;

// Every person of personsCsv with the old person's name and CNP/CUI and a
// checksum other than the new person's: the references carrying its checksum
// (with a non-negative index) get the new checksum. All matching persons are
// remapped into the one result; count is the number of references changed.
// The same on the lists themselves: the number of references changed.
int RemapPersonIdInRegistrations(TRegistrationList& regs, const TPersonList& persons, const TPerson& oldPerson,
                                 const TPerson& newPerson);
QString RemapPersonIdInRegistrationsCsv(const QString& regsCsv, const QString& personsCsv, const TPerson& oldPerson,
                                        const TPerson& newPerson, int& count);
// The same for the deeds of deedsCsv equal to the old deed.
QString RemapDeedIdInRegistrationsCsv(const QString& regsCsv, const QString& deedsCsv, const TDeed& oldDeed,
                                      const TDeed& newDeed, int& count);
// Each deed reference looked up again by its checksum (-1/0 when no deed has
// it; the last of several matching deeds wins).
QString RelinkDeedsInRegistrationsCsv(const QString& regsCsv, const QString& deedsCsv);
// The registrations whose deed checksum is the deed's are deleted.
QString DeleteRegistrationsOfDeedCsv(const QString& regsCsv, const TDeed& deed, int& count);

// The persons' names (the separator between them); with several persons and
// an option on, the first one's name and "şi alţii" (with sortByQuota the
// largest owner of the land by the registrations first).
QString GetTextNumeFromCsvPers(const QString& personsCsv, const QString& sep);
QString GetTextNumeFromCsvPersExt(const QString& personsCsv, const QString& sep, const QString& regsCsv,
                                  bool addSiAltii, bool sortByQuota);

// The property-title numbers of the parcel's sub-parcels joined by ",", each
// number of a deed of deedsCsv replaced by that deed's number and date; the
// default text when there is no parcel (nullptr) or no title number.
QString GetTextTitluFromCsvDeeds(const QString& defaultText, const QString& deedsCsv, const TParcela* parcel,
                                 bool addPts);

QString GetTextPersWithRights(const TPersonList& persons, const TRegistrationList& regs,
                              const TRightTypeParts2& rights, const QString& sep);
void GetPersonsWithRights(const TPersonList& source, TPersonList& target, const TRegistrationList& regs,
                          const TRightTypeParts2& rights, bool avoidExisting);
void GetDeedsOfRegistrations(const TDeedList& source, TDeedList& target, const TRegistrationList& regs,
                             bool onlyRights, bool avoidExisting);
void RemoveDuplicatePersons(TLstPerson& persons);
// "Oricare" matches any contestation; "Nealocată" also an empty state.
bool HasContestedInState(const QString& contestedCsv, const QString& state);

}  // namespace plovit::cadastre
