// The contests window of one sector row ("Contestaţii pentru imobilul cu
// identificator teren ..."): modeless, one per row, a new one cascaded from
// the front-most; the rows of TSCContestRows in a grid, the contest dialog,
// add, delete, move, the clipboard between rows, a CGxml file, the checks,
// the rectification request and Save of the contests as the row's part,
// written through the row's record (the land identifier guard of the row
// window base). Texts on lines 9840-9865.
#pragma once

#include "OptWorkVUD.h"
#include "RowWindow.h"
#include "SCContestDoc.h"
#include "SCContestList.h"

class QMenu;
class QVBoxLayout;
class QPushButton;
class QToolButton;
class QAction;

namespace plovit::cadastre::gui {

inline constexpr char16_t kFormLstContestKind[] = u"FormLstContest";
inline constexpr int kLstContestCol = 14;

// What the editor hands the window of a row (the window of a work's row
// reads Imob, Pers and Contests from the row in the work's document).
struct TSCContestOpen {
  QString NrSect, IdTeren, Imob, Pers, Contests, PersAut;
  int IdxJud = -1;
  int32_t Siruta = 0;
  TOptContest Opt;
  QString SectorFile, Marker;
  bool OpenDirSaved = true;
};

class TFormLstContest : public TRowWindow {
 public:
  // With doc the row's property and persons are its record's in the
  // document and its contests the document's cell; without, the texts of o.
  // A save hands the contests to writer (the editor's, which writes them
  // through the row's record); without one, to the document (one command on
  // its stack), else to the grid's cell.
  TFormLstContest(TXStringGrid* grid, int row, TRowPartWriter writer, const TSCContestOpen& o,
                  TRowDocument doc = {});

  TSCContestRows& Rows() { return FRows; }
  void SetCaption(const QString& nrSect, const QString& idTeren);
  void SetStrImob(const QString& imob) { FRows.SetImob(imob); }
  void SetStrPers(const QString& pers);
  void SetStrContest(const QString& contests);
  // The row's persons taken again (the contests and the modified state
  // kept): from its record in the document, without one from the row's cell.
  void ReloadPersons();
  void SelectTag(int32_t tag) override;
  bool Save() override;
  void WriteSettings() override;
  bool ReloadFromGrid() override;

  int CurrentRow() const;
  void EditCurrentContest();
  void AddContest();
  void DeleteSelected(bool ask);
  void MoveCurrent(int dir);
  void CopyContestsToClipboard(bool cut);
  void PasteRows();
  void LoadFromCG();
  bool CheckContests();
  void PrevFiles();
  void GenEditCerRectif();
  // A double click on the grid: the contest of the current row edited when
  // the pointer is over that row's data cells, unless FStopDblClick is set.
  void GridContestDblClick(int row, int col);

  // Set when the window loses activation (the click that brings it back
  // must not count as half of a double click) and while a click on a row's
  // handle edits its contest; the next double click clears it, as do every
  // edit and the first activation.
  bool FStopDblClick = false;

  // The run of the request document (tests replace the converter and the
  // opener; the folders are filled in at each run).
  TSCRectifRun RectifRun;

  // The contests grid: data row r is the grid's row r + 1.
  TXStringGrid* GridContest = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  // The grid's cursor on data row row, column col.
  void SetCurrentRow(int row, int col);
  QToolButton *ButtonAdd = nullptr, *ButtonDel = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr;
  QPushButton *ButtonLoadFromCG = nullptr, *ButtonCheck = nullptr, *ButtonSave = nullptr, *ButtonCancel = nullptr;
  QAction *ActEdit = nullptr, *ActGenCer = nullptr, *ActPrevFiles = nullptr, *ActCopy = nullptr, *ActCut = nullptr,
          *ActPaste = nullptr, *ActDelete = nullptr, *ActSelectAll = nullptr;
  // The document button in the grid's free area right of the last column,
  // level with the current row, while that column is wholly in view: the
  // rectification request of the current contest (GenEditCerRectif).
  QToolButton* ButtonDocEdit = nullptr;
  void DrawDocButton();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  // The window made active (the editor follows to the row's contests cell)
  // or left: the colour hint goes either way.
  void WMActivate(bool active);

 private:
  // The add, delete and move buttons over the table.
  void BuildToolBar(QVBoxLayout* top);
  // The program's grid: the handle column 0 (locked), the four texts of
  // each contest; data row r is the grid's row r + 1.
  void BuildGrid(QVBoxLayout* top);
  // The grid's pop-up menu, its items also the window's shortcuts.
  void BuildGridMenu();
  // The document button drawn over the current contest's request cell.
  void BuildDocButton();
  // The load, check, save and cancel buttons.
  void BuildBottomBar(QVBoxLayout* top);
  // The window's events.
  void ConnectWindow();
  void ShowRows(int select);
  // Grid row r shows contest r of the list.
  void SetContestInRow(int r);
  // The row's persons (and property) from its record in the document and
  // its contests from the document's cell; false when the row is gone.
  bool ReadDocumentRow(bool withImob);
  // The row buttons for a row; the popup's items (scans, paste).
  void UpdateRowButtons(int row);
  void UpdateMenuItems();
  void UpdateButtons();
  // The data rows of the selection.
  QList<int> SelectedRows() const;
  TSCRectifData RectifData(int row) const;
  TSCContestRows FRows;
  TSCContestOpen FOpen;
  bool FPlaced = false;
  bool FActivated = false;
};

// The window of the row raised (the contest of the grid's Tag selected) or
// made, placed and shown; with doc it reads the row from the work's document.
TFormLstContest* OpenFormLstContest(TXStringGrid* grid, int row, const TSCContestOpen& o, TRowPartWriter writer,
                                    TRowDocument doc = {});
TFormLstContest* FindFormLstContest(const TXStringGrid* grid, int row);

}  // namespace plovit::cadastre::gui
