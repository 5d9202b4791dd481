// FormBulk: the bulk windows over an editor's whole table — the deletion of a
// deed from every row (TFormDelDeed, "Ştergere acte"), the replacement of a
// person (TFormReplacePers, "Înlocuire date persoane") and of a deed
// (TFormReplaceDeed, "Înlocuire date acte") — over the headless changes of
// cadastre/records BulkRows. One window of each kind per process; a list of
// the distinct items with their counts (natural order, sorted by a click on
// a header), a search box whose text outlives the window, the item's data,
// the question with the number of rows before a change, one undo step of the
// table per change, and the per-row windows of the changed rows reloaded —
// after Yes to their question and after No as well, so that a later save of
// such a window cannot write the old text over the change. The placement,
// the column widths and "SortedColumn"/"SortAscending" in each kind's
// section. Texts on lines 6532-6534, 6553-6559, 6574-6579 and 6584-6599;
// the run's Stop and its notice on 5524-5525.
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

#include "BulkRows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

class TBulkRunBar;

class TFormBulk : public QWidget {
 public:
  TFormBulk(TXStringGrid* grid, const QString& section, const QStringList& headers, const QList<int>& widths96);
  ~TFormBulk() override;

  // The items gathered again from the table.
  virtual void Reload() = 0;
  TXStringGrid* Grid() const { return FGrid; }
  // The list sorted by a column (a click on its header).
  void SortBy(int column);
  // The next item holding the search box's text (folded, any case).
  void FindNext();

  QLabel* LabelCount = nullptr;
  QLineEdit* EditFind = nullptr;
  QToolButton *ButtonFind = nullptr, *ButtonReload = nullptr;
  QTreeWidget* List = nullptr;
  QPushButton* ButtonClose = nullptr;
  // The list's menu: "Copiaţi" (CopyList), the selected item to the
  // clipboard, enabled while an item is selected.
  QMenu* PopupMenuList = nullptr;
  QAction* CopyList = nullptr;
  int SortedColumn = 0;
  bool SortAscending = true;
  // How a column of the list compares: natural order (digit runs as
  // numbers, any case), ordinal (case-sensitive), dates read from their
  // texts (no date counts 0), counts as integers.
  enum class TSortKey { Logical, Ordinal, Date, Count };
  // The progress bar and Stop of the changes.
  TBulkRunBar* Run = nullptr;
  // The table as an editor whose work keeps its own history sees it (reads,
  // recorded writes, one step per group); unset: the grid and its own undo.
  std::function<TRowHost()> TableHost;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Enter outside the search box and the text boxes presses the default
  // button, as in a dialog.
  void keyPressEvent(QKeyEvent* e) override;
  // The search box takes Enter for itself while it has the focus: the close
  // button stops being the default then.
  bool eventFilter(QObject* watched, QEvent* e) override;
  // The row texts of item i (the list's columns).
  virtual QStringList ItemTexts(int i) const = 0;
  virtual int ItemCount() const = 0;
  virtual void ShowSelection() = 0;
  virtual QString& SearchText() = 0;
  // The selected item to the clipboard.
  virtual void CopySelected() = 0;
  // The frame's controls under the names of a window (NAME the kind:
  // "Deed", "Pers").
  void NameFrame(const QString& kind);
  // The list filled again from the items, the item of index keep selected.
  void FillList(int keep);
  // The index of the selected item (-1: none).
  int Selected() const;
  // The table as the headless changes see it (writes move the table's cursor).
  TRowHost Host();
  // After a change: the question with the rows to change, then afterwards the
  // table's leave handling and the per-row windows of the changed rows.
  bool AskRows(int rows);
  // The table's cursor on an item's first row, without an undo step.
  void MoveTableCursor(int col, int row);
  // col: the list column the change wrote (persons or deeds); only the
  // windows of that list are asked.
  void AfterChange(const TBulkResult& res, int col);
  // A change run: the host counting its rows and honouring Stop; then its end
  // (the controls back, a stop told with its row).
  TRowHost BeginRun();
  void EndRun();
  // After a stopped run: the items gathered again and the stop's row told.
  void TellStopped();
  QString FSection;
  // The key of each column (Logical for a column not named; the last one
  // is the count).
  std::vector<TSortKey> SortKeys;

 private:
  int Compare(int a, int b) const;
  QList<int> FWidths;
  TXStringGrid* FGrid = nullptr;
  bool FFirstSearch = true, FPlaced = false;
  int FFound = -1;
};

class TFormDelDeed : public TFormBulk {
 public:
  explicit TFormDelDeed(TXStringGrid* grid);
  void Reload() override;
  // "Ştergeţi": the selected deed out of every row.
  void DeleteSelected();
  const std::vector<TGatheredDeed>& Items() const { return FItems; }
  QPlainTextEdit* MemoDeed = nullptr;
  QCheckBox* CheckBoxDelRegs = nullptr;
  QPushButton* ButtonDelete = nullptr;

 protected:
  QStringList ItemTexts(int i) const override;
  int ItemCount() const override { return int(FItems.size()); }
  void ShowSelection() override;
  QString& SearchText() override;
  void CopySelected() override;

 private:
  std::vector<TGatheredDeed> FItems;
};

// The criterion of an authority-and-type replacement: the authority mask,
// the new authority and the new type (-1: each deed keeps its own).
class TFormInpAutTip : public QDialog {
 public:
  explicit TFormInpAutTip(QWidget* owner);
  QLineEdit *EditFindAut = nullptr, *EditNewAut = nullptr;
  QComboBox* ComboBoxNewTipAct = nullptr;
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;
};
// True on OK, with both texts trimmed and the chosen type's index.
bool ShowFormInpAutTip(QWidget* owner, QString& mask, QString& newAut, int16_t& newType);

class TFormReplaceDeed : public TFormBulk {
 public:
  TFormReplaceDeed(TXStringGrid* grid, const QString& numeJud);
  void Reload() override;
  // The replacement edited in the deed dialog; false when cancelled.
  bool EditReplacement();
  void ReplaceSelected();
  // Every deed whose authority matches the criterion's mask takes the new
  // authority (and type), one undo step per deed.
  void ReplaceAuthorityAndType();
  QPushButton* ButtonReplAutTip = nullptr;
  QString NewAut;
  int16_t NewDeedTypeExt = -1;
  const std::vector<TGatheredDeed>& Items() const { return FItems; }
  TDeed NewDeed;
  bool AccNoData = false;
  QPlainTextEdit *MemoSel = nullptr, *MemoNew = nullptr;
  QToolButton* ButtonEdit = nullptr;
  QPushButton* ButtonReplace = nullptr;

 protected:
  QStringList ItemTexts(int i) const override;
  int ItemCount() const override { return int(FItems.size()); }
  void ShowSelection() override;
  QString& SearchText() override;
  void CopySelected() override;

 private:
  void ShowNew();
  std::vector<TGatheredDeed> FItems;
  QString FNumeJud;
};

class TFormReplacePers : public TFormBulk {
 public:
  TFormReplacePers(TXStringGrid* grid, bool useScanFile, int idxJud, int32_t siruta);
  void Reload() override;
  bool EditReplacement();
  void ReplaceSelected();
  const std::vector<TGatheredPerson>& Items() const { return FItems; }
  TPerson NewPers;
  QPlainTextEdit *MemoSel = nullptr, *MemoNew = nullptr;
  QToolButton* ButtonEdit = nullptr;
  QPushButton* ButtonReplace = nullptr;
  QLabel* LabelTwins = nullptr;

 protected:
  QStringList ItemTexts(int i) const override;
  int ItemCount() const override { return int(FItems.size()); }
  void ShowSelection() override;
  QString& SearchText() override;
  void CopySelected() override;

 private:
  void ShowNew();
  std::vector<TGatheredPerson> FItems;
  bool FUseScanFile = true;
  int FIdxJud = -1;
  int32_t FSiruta = 0;
};

// The window of its kind: the open one brought forward (its arguments not
// applied), else a new one over the grid; null for no grid.
TFormDelDeed* ShowFormDelDeed(TXStringGrid* grid);
TFormReplaceDeed* ShowFormReplaceDeed(TXStringGrid* grid, const QString& numeJud);
TFormReplacePers* ShowFormReplacePers(TXStringGrid* grid, bool useScanFile, int idxJud, int32_t siruta);
TFormDelDeed* FindFormDelDeed();
TFormReplaceDeed* FindFormReplaceDeed();
TFormReplacePers* FindFormReplacePers();
// The open window's list gathered again (the editors call them after a
// per-row window wrote its row).
void ReloadFormDelDeed();
void ReloadFormReplaceDeed();
void ReloadFormReplacePers();

}  // namespace plovit::cadastre::gui
