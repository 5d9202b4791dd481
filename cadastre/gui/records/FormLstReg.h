// FormLstReg: the registrations window of one sector table row ("Înscrieri
// în cartea funciară pentru imobilul ...") over the headless rows of
// cadastre/records (LstRegCtl): the part II and part III grids, each
// registration edited in the registration dialog, the quota totals, the
// commands of the toolbar and the grid menu, and the save into column 13 of
// the row through the per-row window base (RowWindow). Texts on lines
// 4500-4599 of the window range.
#pragma once

#include "LstRegCtl.h"
#include "RowWindow.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace plovit::cadastre {
struct TWorkRecord;
}

namespace plovit::cadastre::gui {

inline constexpr char16_t kFormLstRegSection[] = u"FormLstReg_setting";
inline constexpr char16_t kFormLstRegKind[] = u"FormLstReg";
inline constexpr int kLstRegCol = 13;  // the registrations of a sector table row
inline constexpr int kLstRegQuotaCol = 7;  // "Cota": the totals box stands over it
// Texts added later than the window's block: line 6600 on.
inline constexpr int kLstRegLangFindNext = 6600;

class TFormLstReg : public TRowWindow {
 public:
  TFormLstReg(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc = {});
  ~TFormLstReg() override;
  TLstRegCtl& Ctl() { return FCtl; }

  void SetCaption(const QString& sectorNo, const QString& idTeren);
  void SetStrImob(const QString& text);
  void SetStrPers(const QString& text);
  void SetStrDeed(const QString& text);
  // The row's registrations, replacing the rows: unchanged state / modified.
  void SetStrReg(const QString& text);
  void SetRegsToGrids(const QString& text);
  // The row's record shown, unmodified: its property, persons and deeds as
  // the reference lists (a part whose cell did not read gives none) and its
  // registrations as the rows. False (nothing changed) without a record.
  bool SetRecord(const TWorkRecord* rec);
  void SelectTag(int32_t tag) override;
  bool Save() override;
  void WriteSettings() override;
  void SetModified(bool on) override;

  // ---- commands
  void EditCurrentRow();
  void AddRow();
  void DeleteRows();
  void MoveRow(bool down);
  void CheckRegistrations();
  void SimplifyQuotas();
  void RenumberPositions();
  void SortRows(bool byHolders);
  void AddToFavorites();
  void TakeFromFavorites();
  void CopyRows(bool cut);
  void PasteRows();
  void LoadFromFile();

  // The grid of a part and the one with the attention.
  TXStringGrid* GridOf(uint8_t part) const { return part == 3 ? FGrid3 : FGrid2; }
  uint8_t ActivePart() const { return FActive; }
  void SetActivePart(uint8_t part);
  // The grids, totals and buttons shown again from the rows.
  void Refresh() { Fill(); }
  QLineEdit* TotalsBox() const { return FTotals; }
  QCheckBox* ExcessBox() const { return FExcess; }
  QLabel* OtherLabel() const { return FOther; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Fill();
  void FillGrid(uint8_t part);
  void UpdateTotals();
  void PlaceTotals();
  void UpdateButtons();
  void UpdateRegMenu();
  void Changed();
  void SelectRow(uint8_t part, int row);
  int CurRow() const;  // the data row index (0-based) of the active grid

  TLstRegCtl FCtl;
  TXStringGrid *FGrid2 = nullptr, *FGrid3 = nullptr;
  uint8_t FActive = 2;
  QLineEdit* FTotals = nullptr;
  QCheckBox* FExcess = nullptr;
  QLabel* FOther = nullptr;
  QMenu* FMenu = nullptr;
  QAction *FCutItem = nullptr, *FCopyItem = nullptr, *FPasteItem = nullptr, *FSimplifyItem = nullptr,
          *FRenumItem = nullptr;
  QToolButton *FAdd = nullptr, *FDel = nullptr, *FUp = nullptr, *FDown = nullptr, *FSimplify = nullptr,
              *FRenum = nullptr, *FSortPos = nullptr, *FSortPers = nullptr, *FAddFav = nullptr, *FTakeFav = nullptr;
  QPushButton *FCheck = nullptr, *FLoad = nullptr, *FSave = nullptr, *FCancel = nullptr;
  bool FPlaced = false, FStopDblClick = false;
};

// Opens the window of the row, or brings the open one forward (the texts
// passed are then not applied); the item named by the grid's Tag is selected.
// The window of a work's row reads the row's record in the document; the
// one of a grid without a work is handed its cells' texts.
TFormLstReg* ShowFormLstReg(TXStringGrid* grid, TRowDocument doc, const QString& sectorNo, const QString& idTeren,
                            int row, TRowCellWriter writer);
TFormLstReg* ShowFormLstReg(TXStringGrid* grid, const QString& sectorNo, const QString& idTeren,
                            const QString& imob, const QString& pers, const QString& deeds, const QString& regs,
                            int row, TRowCellWriter writer);
TFormLstReg* FindFormLstReg(const TXStringGrid* grid, int row);

}  // namespace plovit::cadastre::gui
