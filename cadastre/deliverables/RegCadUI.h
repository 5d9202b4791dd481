// RegCadUI: the register of individual units of one building: one landscape
// page per unit, laid out like a page of the register of immovables but
// describing the unit (its table, the holders, encumbrances and notes that
// name the unit), closed by the building's collective-sheet page (the
// building, every unit with the section, staircase and level cells merged,
// the totals and the common parts).
//
// It is written in one call with a writer of its own; the register's writer
// and its first-page flag are not touched, so the call may come between the
// pages of the register of immovables. The signature picture, the PDF list,
// the signing list and the warnings are those of the register's state. The
// number format in force is used as it is.
#pragma once

#include <QString>

namespace plovit::cadastre {
class TFileDocCad;
class TParcela;
class TPersonList;
class TDeedList;
class TRegistrationList;
class TContestedList;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

struct TRegCadAnx2;
struct TCfgTab;
struct TOptSectCad;

// The unit pages' layouts, made from the register's: ownership without the
// entity and unit-quota columns (11), encumbrances without the entity
// column (12), notes and observations without the entity and enclosure
// columns, the contestation column headed "UI" (6); the widths of the
// columns taken away go to their neighbours, so each is as wide as its
// source.
void DeriveUILayouts(TOptSectCad& opt, TCfgTab& ownership, TCfgTab& encumbrances, TCfgTab& notes);

// Writes the register of the units of parcC: the RTF file, the PDF file or
// a PDF job (not single-thread), listed for signing as a register. True when
// written, or when there is nothing to write (no building, a land parcel, a
// building without units, neither RTF nor PDF asked). False when a layout
// the pages are built on does not have its column count (CfgTab2Anx2 and
// CfgTab3Anx2 13, CfgTab45Anx2 8, CfgTabFC2Anx2 10; the user is told which,
// nothing is written) or when a file could not be written or queued.
bool SaveRegCadImobUI(TRegCadAnx2& reg, const cadastre::TFileDocCad& work, bool saveRtf, bool savePdf,
                      bool saveToPdfList, const QString& fileNameRtf, const QString& fileNamePdf,
                      const QString& idTeren, const cadastre::TPersonList& personList,
                      const cadastre::TDeedList& deedList, const cadastre::TRegistrationList& registrationList,
                      const cadastre::TContestedList& contestedList, const cadastre::TParcela* parcC);

}  // namespace plovit::cadastre
