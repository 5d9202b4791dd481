// FramePers: the persons (holders) of one property as a grid, one person per
// row. A row shows a summary; the whole person is edited in the person dialog
// and kept by the frame under the row's object slot of column 1 (an integer
// key into the frame's own store, so that moved, cut and pasted rows carry
// their person and no row ever points at a released one). Columns: 0 the
// handle, 1 last name, 2 father's initial, 3 first name, 4 CNP / CUI, 5 kind,
// 6 address (with the address), 7 the scanned identity document (with the
// address and the scanned file; the only cell edited in place). Texts on
// language lines 6500-6534.
#pragma once

#include <QWidget>

#include <functional>
#include <map>

#include "PersonList.h"
#include "RegistrationList.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
}

namespace plovit::cadastre::gui {

inline constexpr int kPersColName = 1, kPersColIni = 2, kPersColFirst = 3, kPersColCnp = 4, kPersColKind = 5,
                     kPersColAddress = 6, kPersColScan = 7;

// The texts of a person's row (the handle column empty).
QStringList PersonToPersCells(const TPerson& p, bool useAddress, bool useScanFile);

class TFramePers : public QWidget {
 public:
  explicit TFramePers(QWidget* parent = nullptr);
  ~TFramePers() override;

  void InitFrame(bool useAddress, bool useScanFile, int idxJud, int32_t siruta,
                 std::function<void()> editPersEvent = {});
  void Clear();
  // The persons from the row (1 the first data row); an empty list or a row
  // before the first data row empties the grid.
  void LoadPersonListInGrid(int rowStart, const TPersonList& list);
  void LoadPersonListInGrid() { LoadPersonListInGrid(1, FPersonList); }
  // Every data row's person in order (an empty person for a row without one).
  void LoadPersonListFromGrid(TPersonList& list) const;
  void LoadPersonListFromGrid() { LoadPersonListFromGrid(FPersonList); }
  bool GetLastPersonWithAddress(TPerson& out) const;
  QString GetAllNames() const;
  void FormatTextChanged();
  void SelectPersInGrid(int32_t idChkSum);
  void SetEnabledSortCota();
  void SetEnabledMenuGrid();
  void VerifButTabelPers(int row);
  void StopAllEditing();
  // The persons validated; a fault selects its row and cell and shows why.
  bool IsValidDate();

  bool Modificat() const;
  void SetModificat(bool on);
  // Told each time the frame is marked modified (the mark is set before the
  // change is whole: act on it once the event that made it is handled).
  std::function<void()> OnModified;
  void SetAccGridTab(bool on);
  // The county index and SIRUTA code the person dialog starts from.
  void SetDefaultJudSiruta(int idxJud, int32_t siruta) { FIdxJud = idxJud, FSiruta = siruta; }
  int DefaultIdxJud() const { return FIdxJud; }
  int32_t DefaultSiruta() const { return FSiruta; }
  bool UseAddress() const { return FUseAddress; }
  bool UseScanFile() const { return FUseScanFile; }

  // ---- commands (buttons and menu)
  void EditCurrentPerson();
  void AddPerson();
  void DeletePersons();
  void MoveRow(bool down);
  void SortAlpha();
  void SortCota();
  void AddToFavorites();
  void LoadFromFavorites();
  void ViewFile();
  void Copy(bool cut);
  void Paste();
  void DeleteFromMenu();

  // The person of a data row (null for none).
  const TPerson* PersonOfRow(int row) const;
  // The scanned file of the row resolved (empty when none).
  QString ResolvedScanFile(int row) const;

  TPersonList FPersonList;
  TRegistrationList FRegList;
  bool FStopDblClick = false;

  TXStringGrid* XStringGridPers = nullptr;
  QLabel* LabelTitle = nullptr;
  QToolButton *ButtonAdd = nullptr, *ButtonDel = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr,
              *ButtonSortAlpha = nullptr, *ButtonSortCota = nullptr, *ButtonAddFav = nullptr,
              *ButtonLoadFav = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction *ActionEdit = nullptr, *ActionViewFile = nullptr, *ActionSortAlpha = nullptr, *ActionSortCota = nullptr,
          *ActionFind = nullptr, *ActionFindNext = nullptr, *ActionCut = nullptr, *ActionCopy = nullptr,
          *ActionPaste = nullptr, *ActionDelete = nullptr, *ActionSelectAll = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void WritePerson(int row, const TPerson& p);
  int NewKey(const TPerson& p);
  void ReleaseUnused();
  bool CotaSortPossible(TPersonList& persons) const;
  void PointAt(int col, int row);
  void SelectDataRow(int row);
  int DataRows() const;

  std::map<intptr_t, TPerson> FPersons;  // the rows' persons by key
  intptr_t FNextKey = 1;
  bool FUseAddress = false, FUseScanFile = false;
  int FIdxJud = -1;
  int32_t FSiruta = 0;
  bool FModificat = false;
  std::function<void()> FEditPersEvent;
  TEditCellEditor* FScanEditor = nullptr;
  QAction* FViewSep = nullptr;
};

}  // namespace plovit::cadastre::gui
