// LstRegCtl: the registrations of one table row as the registrations window
// shows them, without widgets: the part II and part III rows (a row may hold
// no registration yet), the reference lists of the row, the cells of each
// row, the quota totals, the moves between the parts after an edit, and the
// commands over the whole list (simplification, renumbering, sorts, paste,
// append from a file).
//
// What is written back is the list the user sees: the part II rows, then the
// part III rows, in row order, rows without a registration left out, and
// after them, unchanged, the registrations of the row that belong to neither
// part (they have no grid to stand in and are listed apart).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "RegistrationList.h"

namespace plovit::cadastre {

// One data row of a grid.
struct TLstRegRow {
  bool Has = false;
  TRegistration Reg;
};

// The columns of the two grids (column 0 is the edit icon).
inline constexpr int kLstRegColCount = 9;
QStringList LstRegCaptions();

class TLstRegCtl {
 public:
  TLstRegCtl();
  TRegistrationList List;  // the reference lists and the registrations last read
  std::vector<TLstRegRow> Rows2, Rows3;  // never empty: one empty row at least
  std::vector<TRegistration> Other;      // of neither part, kept as they came
  bool AccExcCota = false;
  bool Modified = false;

  std::vector<TLstRegRow>& Rows(uint8_t part) { return part == 3 ? Rows3 : Rows2; }
  const std::vector<TLstRegRow>& Rows(uint8_t part) const { return part == 3 ? Rows3 : Rows2; }

  void SetAllStrList(const QString& imob, const QString& pers, const QString& deeds);
  // The row's registrations text, replacing the rows (Modified unchanged).
  bool SetStrReg(const QString& text);
  // The list's registrations into the rows: replacing them, or after each
  // part's last row with data.
  void Load(const TRegistrationList& src, bool append);
  // The rows read back into List (part II rows, part III rows, then Other).
  void BuildList();
  // The text written back into the row (separator ",").
  QString SaveText();

  // The cells of columns 1 to 8 of a registration.
  QStringList Cells(const TRegistration& r) const;
  // The deed's full text for the hint of column 3.
  QString DeedText(const TRegistration& r) const;

  // ---- quota totals
  QString TotalsText() const;
  QString TotalsHint() const;
  bool ExcessEnabled() const;

  int LastDataRow(uint8_t part) const;  // -1 when none
  // The first row after the last with data (added when none is left).
  int FreeRow(uint8_t part);
  // The position proposed to the dialog for a part when editing in the grid of gridPart.
  int DefaultPos(uint8_t gridPart, int row, uint8_t part) const;
  // The registration (list index) to (part, row); false when it has no row.
  bool RegIndexToRow(int index, uint8_t& part, int& row) const;
  // The row holding the registration with that identity checksum.
  bool FindIdChkSum(int32_t chk, uint8_t& part, int& row) const;

  // ---- row edits
  // The edited registration of (part, row) put back: rewritten, or moved to
  // the other part's first free row. The row it stands in comes back.
  void PutEdited(uint8_t& part, int& row, const TRegistration& r);
  void InsertRow(uint8_t part, int after);
  void DeleteRows(uint8_t part, int from, int to);
  bool SwapRows(uint8_t part, int a, int b);

  // ---- commands
  // Reduces every fraction quota; changed and fraction quotas counted.
  void Simplify(int& changed, int& fractions);
  void Renumber();
  // False when there is at most one registration.
  bool SortByPosition();
  bool SortByHolders();
  // The registrations written from row on; one of the other part leaves its
  // row as it was but still takes it. The number of rows taken.
  int Paste(uint8_t part, int row, const std::vector<TRegistration>& regs);
  // A favourite into its part's first free row; false without a part.
  bool PutFavorite(const TRegistration& r, uint8_t& part, int& row);
  // Registrations of a CGXML file appended (messages 1 and 14 otherwise).
  bool AppendFromFile(const QString& fileName);

  bool HasData() const { return LastDataRow(2) >= 0 || LastDataRow(3) >= 0; }
  int Count() const;

 private:
  void Normalize();
};

}  // namespace plovit::cadastre
