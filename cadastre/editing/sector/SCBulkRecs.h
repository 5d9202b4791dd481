// The holders, deeds and land-book registrations of many sector rows at
// once: a model registration fitted to every selected row, the filtered
// deletion of registrations (with the deeds only they used), addresses for
// the persons without one, a deed appended to every row, the persons sorted
// by name or by their share with every registration re-pointed to the same
// person, and an edited person carried over to the other rows where the
// same person stands with other data.
//
// Each routine over a selection is one undo step of the table (closed on
// every way out) and returns its counts; the questions come through an
// injected answerer. A routine over many rows reports its progress after
// every row and stops between rows when the progress hook answers false;
// what was written up to then stays in the one step.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace plovit::cadastre {
class TWorkRowStore;
class TRegistration;
class TPerson;
class TPersonList;
class TRegistrationList;
struct TFilterDelReg;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// After each row: rows done, rows in all. False stops the run.
using TSCProgress = std::function<bool(int done, int total)>;

struct TSCBulkCounts {
  int Rows = 0;      // rows written
  int Count = 0;     // registrations added or deleted, addresses added, rows sorted
  int Deeds = 0;     // deeds deleted with the registrations
  int Selected = 0;  // rows of the selection
  bool Stopped = false;
  QList<int> ChangedRows;
};

// The parcel names the model registration offers: "TEREN", then "C1" to
// "C20" unless the sector's land is of its first destination.
QStringList SCModelRegParcNames(bool firstDestination);

// The model registration added to rows top..bottom. Rows whose description,
// persons or deeds cell is empty are passed over. The model's deed
// (RefDeedIndex) is referred to when the row has that many deeds; its
// parcels are the model's names the property has; the first position is the
// last one of the model's part in the row plus 1. With QuotaPartsType 1 and
// N persons, N registrations of quota "1/N", one per person; else one of
// quota "1/1" (QuotaPartsType 0) or none, referring to every person.
// Count: registrations added.
TSCBulkCounts AddModelRegSC(TWorkRowStore& rows, int top, int bottom, const TRegistration& model,
                            const TSCProgress& progress = {});

// The registrations of rows top..bottom matching the criteria deleted (the
// date interval and the last position kept as they say); with DelRefAct a
// deed no other registration of the row refers to goes with its last
// registration, the later deeds' references lowered; with SortRenumPos the
// rest sorted and renumbered. Count: registrations deleted; Deeds: deeds.
TSCBulkCounts DelRegsFilteredSC(TWorkRowStore& rows, int top, int bottom, const TFilterDelReg& filter,
                                const TSCProgress& progress = {});

// The persons of each row of top..bottom with more than one person sorted by
// full name (byShare: by the shares of the land from the rows' registrations,
// only rows with more than one registration and unequal shares); every
// reference of the row's registrations points after the sort at the person
// it named before. Count: rows sorted; ChangedRows: the rows written.
TSCBulkCounts SortPersSC(TWorkRowStore& rows, int top, int bottom, bool byShare, const TSCProgress& progress = {});

// The registrations of a persons list re-pointed after the same persons were
// put in another order (oldPersons and newPersons hold the same records).
// Every reference that named a person of oldPersons (index and checksum, or
// by its checksum alone when its index is stale) names that person in
// newPersons; the others are left. regs is changed in place (the row's
// record writes it); the count of references re-pointed.
int RepointRegsAfterPersOrder(TRegistrationList& regs, const TPersonList& oldPersons, const TPersonList& newPersons);

// One question of the carry-over (316 by name, 317 by CNP/CUI) about row
// and the person's name and code; applyAll is the box that gives the answer
// to every further question of the run. The answer: mrYes, mrNo, mrCancel.
using TSCCarryAsk = std::function<int(int question, int row, const QString& name, const QString& cnpCui,
                                      bool& applyAll)>;

// The open list windows of a row told of a carried-over person (each hook
// may be empty): the registrations window takes the new persons and
// registrations, the persons window the new persons.
struct TSCCarryWindows {
  std::function<void(int row, const QString& persons, const QString& regs)> RegsChanged;
  std::function<void(int row, const QString& persons)> PersChanged;
};

struct TSCCarryCounts {
  int Replaced = 0;   // persons replaced
  int Rectified = 0;  // registration references corrected
  int Asked = 0;
  bool Cancelled = false;
};

// The memory of an "apply to all" answer over one action (the persons of
// one saved list carried over one after the other).
struct TSCCarryState {
  bool Ask = true;     // false once the box was ticked
  bool AllNo = false;  // the ticked answer was No
};

// One question of a carry-over run with its memory of an answer for all:
// asked while the box was never ticked (asked counts it), else No after a
// ticked No and Yes after a ticked Yes.
int AskReplacePers(TSCCarryState& state, const TSCCarryAsk& ask, int number, int row, const QString& name,
                   const QString& cnpCui, int* asked = nullptr);

// The edited person of row editedRow offered to every other row where a
// person with the same names (when byName) or the same CNP/CUI stands with
// other data; a placeholder code ("0000000000000" …) never matches. Yes
// puts the person in its place and re-points the row's registrations to it;
// Cancel ends the run. The cells are recorded into the caller's undo step.
// state, when given, carries the answer for all from an earlier call of the
// same action.
TSCCarryCounts ReplacePersInOtherRows(TWorkRowStore& rows, const TPerson& person, int editedRow, bool byName,
                                        const TSCCarryAsk& ask, const TSCCarryWindows& windows = {},
                                        TSCCarryState* state = nullptr);

}  // namespace plovit::cadastre::editing
