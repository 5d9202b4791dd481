// FrameActe: the deeds of one property as a grid, one deed per row, every
// field a cell edited in place (text, date picker, type and currency lists,
// the scanned file with its browse button); the deed dialog edits a row as a
// whole. The row's object slot in column 1 carries the identity checksum of
// the deed last written into it, and travels with copied cells in the
// private clipboard format "Memory Stream GridActe x64". The deed list is
// rebuilt from the cells whenever it is needed, together with the identity
// each deed had when the owner loaded it (0 for a deed added since), so that
// the owner can re-link the registrations of edited deeds. The column layouts
// are those of cadastre/records ActeGridRows. Texts on lines 6535-6559.
#pragma once

#include <functional>

#include <QWidget>

class QHBoxLayout;

#include <QVector>
#include <map>

#include "ActeGridRows.h"
#include "DeedList.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
class TComboCellEditor;
class TDateTimePickerCellEditor;
}

namespace plovit::cadastre::gui {

class TFrameActe : public QWidget {
 public:
  explicit TFrameActe(QWidget* parent = nullptr);
  ~TFrameActe() override;

  // The scanned file's column (0: none; 5 multiple cadastre, 8 sector). The
  // layout follows the work's mode (IsSystematicMode) and options.
  void InitFrame(int colIdxScanFile);
  void Clear();
  // The deeds from the row; an empty list leaves one empty row. fromOwner:
  // the owner's own list, whose identities the re-link follows.
  void LoadDeedListInGrid(int rowStart, const TDeedList& list, bool fromOwner = false);
  void LoadDeedListInGrid() { LoadDeedListInGrid(1, FDeedList, true); }
  void SaveDeedListFromGrid();
  // Removes the rows that hold nothing while another row holds a deed (a row
  // added and never filled, the empty first row of a new work); the list is
  // rebuilt and the frame marked changed. False when there was none.
  bool DropEmptyRows();
  TDeedList& GetDeedList();
  void SelectDeedInGrid(int32_t idChkSum);
  void SetEnabledMenuGrid();
  void VerifButTabelActe(int row);
  void StopAllEditing();
  bool IsValidDate(uint8_t operType);

  bool Modificat() const;
  void SetModificat(bool on);
  // Told each time the frame is marked modified (the mark is set before the
  // change is whole: act on it once the event that made it is handled).
  std::function<void()> OnModified;
  void SetAccGridTab(bool on);
  const TActeLayout& Layout() const { return FLayout; }
  // The deed of a data row's cells.
  TDeed DeedOfRow(int row) const;
  QString ResolvedScanFile(int row) const;

  // ---- commands
  void EditCurrentDeed();
  void AddDeed();
  void DeleteDeeds();
  void MoveRow(bool down);
  void AddToFavorites();
  void LoadFromFavorites();
  void ViewFile();
  void Copy();
  void Cut();
  void Paste();
  void ClearCells();

  TDeedList FDeedList;
  // FLstOldChksum[i]: the identity FDeedList's i-th deed had when the owner
  // loaded it, 0 for a deed added since.
  QVector<int32_t> FLstOldChksum;
  QString FNumeJud;
  bool FStopDblClick = false;

  TXStringGrid* XStringGridActe = nullptr;
  QLabel* LabelTitle = nullptr;
  QCheckBox* CheckBoxAccNoData = nullptr;
  QToolButton *ButtonAdd = nullptr, *ButtonDel = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr,
              *ButtonAddFav = nullptr, *ButtonLoadFav = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction *ActionEdit = nullptr, *ActionViewFile = nullptr, *ActionFind = nullptr, *ActionFindNext = nullptr,
          *ActionReplace = nullptr, *ActionCut = nullptr, *ActionCopy = nullptr, *ActionPaste = nullptr,
          *ActionDelete = nullptr, *ActionSelectAll = nullptr;
  TComboCellEditor* TypeEditor = nullptr;
  TDateTimePickerCellEditor* DateEditor = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void WriteDeed(int row, const TDeed& d, int32_t origin);
  void UpdateAccNoData();
  void SelectDataRow(int row);
  void PointAt(int col, int row);
  int32_t Tag(int row) const;

  TActeLayout FLayout;
  bool FModificat = false;
  // By row tag: the deed last written (fields without a column come from it)
  // and the identity it had when the owner loaded it.
  std::map<int32_t, TDeed> FWritten;
  std::map<int32_t, int32_t> FOrigin;
  TEditCellEditor* FScanEditor = nullptr;
  QAction* FViewSep = nullptr;
  // The tool-button bar, and the row under it that takes the check box when
  // the bar is too narrow to show its whole caption.
  QHBoxLayout *FBar = nullptr, *FBarBelow = nullptr;
  void PlaceAccNoData();
};

}  // namespace plovit::cadastre::gui
