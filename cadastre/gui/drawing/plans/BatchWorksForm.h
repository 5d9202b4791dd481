// TBatchWorksForm: what the batch dialogs of the plans (PAD drawing, PIT
// drawing and printing) share. The works grid with its title, search edit
// and reload button, the grid's menu (find, find next, replace, cut, copy,
// paste, delete and select all of the program's grid menu), the search
// (Enter and F3), the hints of long folder and file names, the double clicks
// on them, the help topic (F1 and the caption's button), the placement and
// column widths kept in a section of the program's settings file, the
// stay-on-top style following the main form at each activation, the first
// painting held back on a dark style until activation, the options area
// (a click on it focuses it, the mouse wheel scrolls it) and the screen
// scaling applied again when the window reaches a monitor of another
// resolution.
#pragma once

#include <QDialog>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QScreen;
class QToolButton;

namespace plovit::frame { class TPlovCfgFile; }
namespace plovit::gridmenu { class TProcDataModule; }
namespace plovit { class TXStringGrid; }
namespace plovit::cadastre::gui {

class TPlanEditor;


struct TBatchFormSetup {
  std::vector<int> ColWidths;  // at 96 dots per inch; their count is the grid's column count
  bool Editing = false;        // the grid allows editing (its unlocked columns)
  QString HelpTopic;
  QString SettingsFile;      // the program's settings file (placement)
  QString PlacementSection;  // its section
  QSize DesignSize{900, 560};  // at 96 dots per inch, when no placement is stored
};

class TBatchWorksForm : public QDialog {
 public:
  // searchText: the dialog's search text, kept for the life of the program.
  TBatchWorksForm(QWidget* owner, const TBatchFormSetup& setup, QString& searchText);
  ~TBatchWorksForm() override;

  // The works list (first showing and the reload button).
  virtual void LoadWorks() = 0;
  // A double click on a folder or file cell.
  virtual void CellDoubleClicked(int col, int row) = 0;
  // Enter or F3 in the search edit: the first search after the text changed
  // starts at the top, the next ones find the next occurrence.
  void SearchGrid();
  // The hint of a folder or file cell: its text when wider than the column.
  QString CellHint(int col, int row) const;
  void ShowHelp();
  // The menu's items made to follow the grid (as before it pops up).
  void UpdateGridMenu();
  // Fonts, grid rows, header and colours, column widths, icons and the
  // options area's minimum size at the resolution (dots per inch); column
  // widths and icons scale from the resolution of the last call.
  void ApplyScreenScale(int dpi);
  int ScaledDpi() const { return FDpi; }
  const QString& HelpTopic() const { return FSetup.HelpTopic; }

  TXStringGrid* XStringGridLucr = nullptr;
  QToolButton* ToolButtonReload = nullptr;
  QLineEdit* EditSearch = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QWidget* GridPanel = nullptr;  // the grid with its title, tools and search edit
  QLabel* LabelLucr = nullptr;
  QScrollArea* OptionsArea = nullptr;  // set by SetOptionsArea

 protected:
  // The scroll box of the options: a click on it or on a control of it that
  // takes no focus of its own focuses the box (the pointer stays), the wheel
  // over a list or number box without the focus scrolls the box; its minimum
  // height (vertical) or width follows the resolution (minimum at 96 dpi).
  void SetOptionsArea(QScrollArea* area, Qt::Orientation minimumOf, int minimum);
  // Refuses the characters a control may not hold, as typed: the hint
  // "Caracter neacceptat!" beside it and a beep.
  void FilterEdit(QLineEdit* e, const std::function<bool(QChar)>& allowed);
  // The label-style button: the configuration dialog (through its hook) on
  // the labels' page over cfg, showing the logo; after OK the scaling is
  // applied again, the editor told of a changed style, the configuration
  // written and handed to the open description windows. Nothing without a
  // configuration or hook, or while the configuration dialog is open.
  void EditLabelStyle(frame::TPlovCfgFile* cfg, TPlanEditor* editor, QWidget* logo);
  // The first painting held back until the first activation (dark styles).
  void HoldFirstPaint();
  // The dialog's own closing work (its settings), before the placement is written.
  virtual void Closing() {}
  // The dialog's own controls at a new resolution (after the shared ones).
  virtual void ScreenScaled(int dpi) { (void)dpi; }
  // Whether the grid holds works to search.
  virtual bool CanSearch() const;

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  bool FIsActive = false;
  bool FIsFirstStart = true;

 private:
  void RestorePlacement();
  void SavePlacement();
  void HookScreen(QScreen* screen);
  bool OptionsEvent(QWidget* w, QEvent* e);

  TBatchFormSetup FSetup;
  QString& FSearchText;
  std::unique_ptr<gridmenu::TProcDataModule> FMenuModule;
  Qt::Orientation FOptionsMinOf = Qt::Vertical;
  int FOptionsMin = 0;
  int FDpi = 96;
  bool FClosed = false;
  bool FGuardOn = false;
  bool FScreenHooked = false;
  bool FStyleDialogOpen = false;
  QMetaObject::Connection FScreenDpi;
};

}  // namespace plovit::cadastre::gui
