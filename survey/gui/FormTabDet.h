// FormTabDet: the detachments table of TDS (TFormTabDet). One row per
// detachment of a parcel — parcel number, owner, area and, when the CAD asks
// for it, the opening — with the totals the CAD gave and what the rows leave
// of them (red once the rows pass a total). OK writes the table file the CAD
// reads back and leaves "(SetMDetas)"; questions and file choices go through
// replaceable hooks so that tests answer them.
#pragma once

#include "GridEditMenu.h"

#include "TabDet.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace plovit {
class BusWindow;
class TXStringGrid;
class TEditCellEditor;
}

namespace plovit::frame {
struct RunValues;
}

namespace plovit::survey::gui {

struct TTabDetSetup {
  TTabDetOptions Opt;
  QString StartDir;            // where the open and save dialogs start
  QString AreaUnit, LengthUnit;  // appended to the column titles when given
  QString ResultFile;          // the program's ".det"
  QString IniFile;             // "FormTabDet setting"
  quint64 CadWindow = 0;
};

class TFormTabDet : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabDet(const TTabDetSetup& setup, QWidget* parent = nullptr);
  ~TFormTabDet() override;

  TXStringGrid* XStringGridSup = nullptr;
  QToolButton *ToolButtonRowAdd = nullptr, *ToolButtonRowDel = nullptr, *ToolButtonRowMoveUp = nullptr,
              *ToolButtonRowMoveDown = nullptr, *ToolButtonClear = nullptr, *ToolButtonReverse = nullptr,
              *ToolButtonOpen = nullptr, *ToolButtonSave = nullptr;
  QLabel *LabelMax = nullptr, *LabelRest = nullptr;
  QLineEdit *EditMaxArea = nullptr, *EditMaxOpening = nullptr, *EditRestArea = nullptr, *EditRestOpening = nullptr;
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;

  // The closing LISP call: "(SetMDetas)" after OK, else empty.
  QString ClosingText() const { return FClosingText; }
  // The data rows of the table as they stand.
  QList<TDetRow> Rows() const;
  bool AreaRed() const { return FAreaRed; }
  bool OpeningRed() const { return FOpeningRed; }
  QString AreaDefault() const;
  QString ParcelDefault() const;

  // Confirmation questions by message number (504, 517, 518): true for Yes.
  std::function<bool(int msg)> Ask;
  // The open (save false) or save file; empty: cancelled.
  std::function<QString(bool save)> PickFile;
  std::function<void(const QString&)> ShowError;

  // The commands as their buttons run them.
  void ButtonOKClick();
  void RowAddClick();
  void RowDelClick();
  void RowMoveClick(bool up);
  void ClearClick();
  void ReverseClick();
  void OpenClick();
  void SaveClick();
  void LoadTableFile(const QString& file, int firstRow);
  bool SaveTableFile(const QString& file);
  void UpdateRemainders();
  void UpdateRowButtons();
  // The collapse mark of the parcel (1) or owner (2) column's title, in the
  // grid's viewport; a click on it narrows the column or gives its width back.
  QRect CollapseMarkRect(int col) const;
  void ToggleColumn(int col);

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildWindow();
  // The window's parts, built in this order by BuildWindow.
  QHBoxLayout* BuildToolBar();
  void BuildGrid(bool opening);
  void BuildCollapseMarks();
  void BuildTotals(bool opening);
  void CreateMenu();
  void UpdateGridMenu();
  void ClearTable();
  void ArrangeTotals();
  void WriteSettings();
  void ShowHelp();
  int LastDataRow() const;

  TTabDetSetup FSetup;
  QString FClosingText;
  bool FAreaRed = false, FOpeningRed = false;
  bool FSettingsWritten = false;
  QWidget* FTotals = nullptr;
  TGridEditMenu FGridMenu;
  QAction* FActRevSel = nullptr;
  std::vector<TEditCellEditor*> FEditors;
  TEditCellEditor *FEdParcel = nullptr, *FEdArea = nullptr, *FEdOpening = nullptr;
  std::unique_ptr<BusWindow> FBusWindow;
  int FWidthCol[3] = {0, 0, 0};
};

// The runner of TDS: the dialog as the run's main form, "(SetMDetas)" as the
// closing text after OK.
int RunTabDet(frame::RunValues& values);

}  // namespace plovit::survey::gui
