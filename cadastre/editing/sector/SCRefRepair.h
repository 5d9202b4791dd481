// The references of a sector row's registrations and contests kept right
// when the row's deeds or persons window saves its list.
//
// Registrations (column 13) point to one deed of column 12 and to persons of
// column 11 by position and identity checksum; contests (column 14) to one
// person. A save re-points references whose record only moved without a
// question, asks per reference about a record that was edited (342, 340,
// 3401) or removed (341, 3411; 575 tells of a deed that cannot be found any
// more), and leaves imported registrations (a land-book registration
// identifier other than 0) alone. The identifier itself is never written:
// registrations settled by an earlier answer of the same pass are kept in a
// list of their own.
//
// The plans are computed over the row's CSV strings (questions through the
// message routines, so a test answers them with its sink); the Apply
// routines write the cells of one save as one undo step and offer an open
// registrations or contests window of the row its reload (3811, 3813).
// User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plovit::cadastre {
class TContestedList;
class TRegistration;
class TRegistrationList;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The row's lists as the table holds them.
struct TSCRefCells {
  QString Persons, Deeds, Regs, Contests;  // columns 11, 12, 13, 14
};

// What one save leads to: the new cells, each with whether it changed, and
// the repaired lists themselves, which the row's record writes (RegsList,
// ContestsList: set when the list was repaired).
struct TSCRefPlan {
  bool ListChanged = false;  // the saved list differs from the cell
  bool RegsChanged = false;
  QString Regs;
  bool ContestsChanged = false;
  QString Contests;
  std::shared_ptr<const TRegistrationList> RegsList;
  std::shared_ptr<const TContestedList> ContestsList;
};

// The registration as the questions name it: "3 partea a 2-a". The place is
// counted from 1: a registration without its position (0) is named by its
// place among the registrations of its part in regs (at index i).
QString SCRegPositionText(const TRegistration& r);
QString SCRegPositionText(const TRegistrationList& regs, int i);

// The deeds list newDeeds saved over the row. idsBefore, when the window
// gives it, holds for each deed of the new list the checksum the deed had
// before it was edited (the edited deed is then found by it).
TSCRefPlan PlanDeedsSaved(const TSCRefCells& row, const QString& newDeeds,
                          const std::vector<int32_t>* idsBefore = nullptr);
// The persons list newPersons saved over the row.
TSCRefPlan PlanPersonsSaved(const TSCRefCells& row, const QString& newPersons);

// The open per-row windows the reload is offered to (each hook may be
// empty: no such window).
struct TSCRefWindows {
  std::function<bool(int row)> RegsOpen;
  // The registrations window of the row takes the new deeds (or persons,
  // the other text null) and registrations and counts as unmodified.
  std::function<void(int row, const QString* deeds, const QString* persons, const QString& regs)> ReloadRegs;
  std::function<bool(int row)> ContestsOpen;
  std::function<void(int row, const QString& persons, const QString& contests)> ReloadContests;
};

// The save written into row: the list cell and the repaired cells as one
// undo step; nothing at all (no step, no question) when the list is the
// cell's. True when some cell changed.
bool ApplyDeedsSaved(TWorkRowStore& rows, int row, const QString& newDeeds,
                     const std::vector<int32_t>* idsBefore = nullptr, const TSCRefWindows* windows = nullptr);
bool ApplyPersonsSaved(TWorkRowStore& rows, int row, const QString& newPersons,
                       const TSCRefWindows* windows = nullptr);

}  // namespace plovit::cadastre::editing
