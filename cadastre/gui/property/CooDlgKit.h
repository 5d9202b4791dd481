// What the two coordinate dialogs share (module CooDlgKit): their texts (the
// language lines 4200-4399, else the Romanian text), and the base dialog
// with the points grid (number, point name, North, East), its tool buttons
// (find, renumber, swap, exports), row buttons, load and save through the
// shared grid menu, OK and Cancel, the paste of spreadsheet columns and the
// closing question. The dialogs add their own controls and their accept.
#pragma once

#include <QDialog>
#include <memory>

#include "CooRows.h"

class QLabel;
class QPushButton;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
namespace frame { class TPlovCfgFile; }
namespace gridmenu { class TProcDataModule; }
}  // namespace plovit

namespace plovit::cadastre::gui {

QString CooTxt(int line, const char* romanian);
QString CooHint(int line, const char* romanian);

class TFormCooBase : public QDialog {
  Q_OBJECT
 public:
  TFormCooBase(QWidget* owner, const frame::TPlovCfgFile* cfg);
  ~TFormCooBase() override;

  TXStringGrid* XStringGridCoo = nullptr;
  QLabel* LabelProjSys = nullptr;
  QToolButton *ToolButtonFind = nullptr, *ToolButtonRenum = nullptr, *ToolButtonSwap = nullptr,
              *ToolButtonToXL = nullptr, *ToolButtonToWD = nullptr;
  QToolButton *ToolButtonAdd = nullptr, *ToolButtonDel = nullptr, *ToolButtonUp = nullptr,
              *ToolButtonDown = nullptr;
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonLoad = nullptr, *ButtonSave = nullptr;

  // The grid's data rows and back.
  TCooRows ReadRows() const;
  void WriteRows(const TCooRows& rows);
  // A paste of spreadsheet text at the current row: refused with a message
  // naming the cell when a number cell is not a number.
  bool PasteText(const QString& text);
  // Whether the data changed: the grid was edited, a file loaded or saved
  // through the menu, or a control of the dialog changed.
  virtual bool Modificat() const;
  bool OnlyForView() const { return FOnlyForView; }
  // The accept (OK, also Yes to the closing question): true closes with OK.
  virtual bool Accept() = 0;
  void ButtonOKClick();
  // Cancel and Escape: the closing question when the data changed.
  void reject() override;
  // The shared grid menu bound to the points grid, and what follows one of
  // its commands: a file loaded or saved counts as a change.
  gridmenu::TProcDataModule& GridMenu() { return *FMenu; }
  void AfterMenu();
  // Selects a cell the accept pointed at and focuses its grid.
  virtual void SelectCell(const TCooCell& c);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Wholly on its screen once shown (a small screen gives it what it has).
  void showEvent(QShowEvent* e) override;
  // The grid menu bound to the points grid with the coordinate settings.
  void BindGridMenu();
  virtual void UpdateButtons();
  void MakeViewer();

  QVBoxLayout* FMain = nullptr;
  QHBoxLayout* FTools = nullptr;  // the tool bar over the grid
  QHBoxLayout* FBottom = nullptr;
  const frame::TPlovCfgFile* FCfg = nullptr;
  std::unique_ptr<gridmenu::TProcDataModule> FMenu;
  bool FOnlyForView = false;
  bool FMenuRefreshPending = false;
  bool FModificat = false;  // a control of the dialog changed, or a file went through the menu
  bool FClosingOK = false;
  QString FReportLabel, FReportNote;
  TEditCellEditor *FEdName = nullptr, *FEdReal = nullptr;
  // After a file was loaded through the menu (the parcel dialog ticks its zone box).
  virtual void AfterFileLoaded() {}
  virtual void GridLeft() {}

 private:
  // The dialog's parts, built in this order by the constructor.
  void BuildToolBar();
  void BuildGrid();
  void ConnectGrid();
  void BuildBottomBar();
  void ConnectWindow();
};

}  // namespace plovit::cadastre::gui
