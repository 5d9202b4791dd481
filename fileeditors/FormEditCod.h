// The point-code file editor: named groups of point codes, one table per
// group. The file is read in the encoding its byte-order mark gives and
// written as UTF-16 LE with a mark; comment lines are written first, then
// each group as a "Group>" line followed by its code lines
// (code=description=level=kind=symbol=size).
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QListWidget;
class QLineEdit;
class QToolButton;
class QPushButton;
class QMenu;
class QAction;
class QKeyEvent;

#include <memory>

#include "EditFileState.h"

class QLayout;
class QSplitter;
class QVBoxLayout;

namespace plovit {
class TXStringGrid;
class TCellEditor;
}

namespace plovit { class BusWindow; }

namespace plovit::frame { struct RunValues; }
namespace plovit::gridmenu { class TAssocVIL; }
namespace plovit::fileeditors {


// Warnings of the editors (duplicate code, symbol name without a kind …). The
// default shows the program's warning box; tests replace it.
std::function<void(const QString&)>& EditorWarning();

// Normalised values of a code line.
QString CodNormLevel(const QString& level);
QString CodNormTypedKind(const QString& kind);  // typed into the kind column
QString CodNormSize(const QString& size, const QString& kind);
// The six fields joined by "=", empty fields at the end left off.
QString CodJoinFields(const QStringList& six);

// The settings file the editors keep their window, panel and column sizes in
// (empty: the program's path with the extension ".ini").
QString& EditorsIniFile();
// Window bounds and state, the width of panel (when given) as "PanelGrpWidth"
// and the grid's column widths as colKey + index, in a section of the
// settings file; sizes are stored with the screen resolution and scaled back
// to the form's resolution. Failures are ignored.
void RestoreEditorPlacement(QWidget* form, const QString& section, TXStringGrid* grid,
                            const QString& colKey, QWidget* panel);
void SaveEditorPlacement(QWidget* form, const QString& section, TXStringGrid* grid,
                         const QString& colKey, QWidget* panel);

struct TEditCodTexts {
  QString title = QStringLiteral("Point codes");
  QString labelGrup = QStringLiteral("Group");
  QString defaultGroup = QStringLiteral("Default");
  QString hintGrup[4], hintTabel[4];
  QString headings[6] = {QStringLiteral("Cod"), QStringLiteral("Cod tradus"), QStringLiteral("Grad"),
                         QStringLiteral("Tip"), QStringLiteral("Denumire\nblk/lin/shp"),
                         QStringLiteral("Grosime/\nScara")};
  QString warnCodeExists = QStringLiteral("The code already exists in the group „...”!");
  QString warnNoKind = QStringLiteral("Choose the kind before the symbol name!");
  QString warnBlockUsed = QStringLiteral("The block „...” is already used in the group „...”!");
  QString warnShapeUsed = QStringLiteral("The shape „...” is already used in the group „...”!");
  // A paste refused as a whole: the heading, then one line per faulty row.
  QString warnPasteRefused = QStringLiteral("Nothing was pasted. Correct these rows and paste again:");
  QString pasteRow = QStringLiteral("Row ...: ...");
  QString pasteNoCode = QStringLiteral("the code is missing, and the row would not be saved");
  QString askCreate = QStringLiteral("The file „...” does not exist. Create it?");
  QString askDelGroup = QStringLiteral("Delete the group „...” and all its codes?");
  QString askDelCode = QStringLiteral("Delete the code „...”?");
  QString menu[5] = {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                     QStringLiteral("Delete"), QStringLiteral("Select all")};
  QString btnSave = QStringLiteral("Save"), btnCancel = QStringLiteral("Cancel");
};

struct TEditCodState : TEditFileState {
  TEditCodTexts texts;
};
TEditCodState& EditCod();

// Texts from the loaded language file (nothing changes without one).
void InitTextsEditCod(const QString& appName, const QString& helpFile);
void SetFontsEditCod(const QString& windowFont, const QString& tableFont, int windowSize,
                     int headerSize, int rowSize, int optionSize);

// The frame both file editors share: placement over the CAD window, the
// CAD's hand-over of the editor's window (code 102) when the editor is a
// window of its own, the show guard, the help button and F1, and the
// adaptation to the visual style and the screen resolution on activation.
class TEditFileForm : public QDialog {
  Q_OBJECT
 public:
  TEditFileForm(QWidget* parent, TEditFileState& state, const QString& busClass, const QString& helpTopic);
  ~TEditFileForm() override;
  // The resolution the images were last scaled for (0 before the first time).
  int LastPPI() const { return FLastPPI; }
  // Screen font sizes, images at dpi (when it changed), grid colours and
  // panel sizes from the active style.
  void AdaptToStyleAndDpi(int dpi);
  // Opens the editor's help topic.
  void HelpRequested();

 protected:
  // The end of creation: the CAD is handed the window and the show guard
  // starts on lockWindow.
  void FinishCreate(QWidget* lockWindow);
  virtual void ScaleImages(int dpi) = 0;
  virtual void StyleChanged() {}
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  TEditFileState& FState;
  TXStringGrid* FFrameGrid = nullptr;
  // The shared lists of the data module, kept on the current style.
  std::unique_ptr<gridmenu::TAssocVIL> FAssoc;
  // The shared lists brought to dpi (nothing without a data module).
  void ChangeSharedLists(int dpi);
  // The current row of the grid deleted when the grid allows it and, for a
  // row whose key column holds a text, the user confirms askDelete (its
  // "..." filled with that text); false when nothing was deleted.
  static bool DeleteCurrentRow(TXStringGrid* g, int keyCol, const QString& askDelete);
  // The width a grid needs to show every column without a horizontal
  // scroll bar, room for a vertical one kept.
  static int WholeTableWidth(TXStringGrid* g);
  // The current row moved one place up (delta -1) or down when the grid allows it.
  static void MoveCurrentRow(TXStringGrid* g, int delta);
  // The grid menu and its five items (cut, copy, paste, delete, select all)
  // named as the editors' tables name them.
  static void NameGridMenu(QMenu* menu, QAction* const* items);

 private:
  std::unique_ptr<BusWindow> FBusWindow;  // this editor on the window bus
  QString FBusClass, FHelpTopic;
  int FLastPPI = 0;
  bool FGuardOn = false, FScreenHooked = false;
};

class TFormEditCod : public TEditFileForm {
  Q_OBJECT
 public:
  explicit TFormEditCod(QWidget* parent = nullptr);
  ~TFormEditCod() override;

  struct Entry {
    QString group;
    QStringList f;  // code, description, level, kind, symbol, size
  };

  // The pieces the tests drive.
  QListWidget* ListBoxGrup = nullptr;
  QLineEdit* EditGrup = nullptr;
  TXStringGrid* XStringGridCod = nullptr;
  QToolButton* ToolButtonListaAdd = nullptr;
  QToolButton* ToolButtonListaDel = nullptr;
  QToolButton* ToolButtonListaMoveUp = nullptr;
  QToolButton* ToolButtonListaMoveDown = nullptr;
  QToolButton* ToolButtonTabelAdd = nullptr;
  QToolButton* ToolButtonTabelDel = nullptr;
  QToolButton* ToolButtonTabelMoveUp = nullptr;
  QToolButton* ToolButtonTabelMoveDown = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnCancel = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QAction* MenuItems[5] = {};  // Cut, Copy, Paste, Delete, Select all
  TCellEditor* CellEditor(int col) const { return FEditors[col].get(); }

  const std::vector<Entry>& StoredCodes() const { return FSDataCod; }
  // A comment line with the line it stood before: a group line (code empty),
  // a code line of a group, or the end of the file (group and code empty,
  // atEnd). Saved comments stay in front of the same line; a comment whose
  // line is gone is written at the end of the file.
  struct Comment {
    QString text, group, code;
    bool atEnd = false;
  };
  const std::vector<Comment>& Comments() const { return FSCodInfo; }

  // The check of a cell's new text (the grid calls it as each edit ends).
  void XStringGridCodSetEditText(int col, int row, const QString& value);
  // A paste checked as a whole before it changes anything: every resulting
  // row needs a code when it holds anything, and no code may stand twice
  // (other groups, rows the paste leaves, the pasted rows themselves). On a
  // fault nothing is pasted and one warning names each faulty row.
  bool CheckPaste(int left, int top, const std::vector<QStringList>& rows);
  void GridClicked();  // remembers the current cell's text
  void SelectGroup(int index);
  void AddGroup();
  void DeleteGroup();
  void MoveGroup(int delta);
  void EditGrupEnter();
  void EditGrupChanged(const QString& text);
  void EditGrupExit();
  void TabelAdd();
  void TabelDel();
  void TabelMove(int delta);
  // Writes the file; false (and the editor stays open) when it cannot be written.
  bool BtnSaveClick();
  void done(int r) override;
  QStringList FileLines();  // the lines Save writes, the group on screen included

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void ScaleImages(int dpi) override;
  // The group panel's minimum width follows its toolbar; the splitter takes
  // the style's medium grey.
  void StyleChanged() override;

 private:
  void ReadFile();
  // The group panel: its buttons, the group list and the group's name.
  QWidget* BuildGroupPanel();
  // The table panel: its buttons over the code table.
  QWidget* BuildGridPanel();
  // The code table with its cell editors.
  TXStringGrid* BuildGrid();
  // The two panels side by side; the Save and Cancel bar.
  QVBoxLayout* LayOutWindow(QWidget* groupPanel, QWidget* gridPanel);
  // The table's pop-up menu.
  void BuildGridMenu();
  // The controls' object names.
  void NameControls(QWidget* groupPanel, QWidget* gridPanel);
  // The window's events.
  void ConnectWindow();
  void StoreGroup();
  void ShowGroup();
  void UpdateGroupButtons();
  void UpdateTableButtons();
  QString NewGroupName() const;
  int GroupIndex(const QString& name, int skip = -1) const;

  std::vector<Entry> FSDataCod;
  std::vector<Comment> FSCodInfo;
  QString FInEditGrup, FCurStrCell;
  std::unique_ptr<TCellEditor> FEditors[6];  // one per column
  bool FInRename = false;
  QWidget* FGroupPanel = nullptr;
  QLayout* FGroupBar = nullptr;
  QSplitter* FSplitter = nullptr;
};

// The end of an editor shown from another form: centred on its owner's
// window (when it has one) and run modally.
void ExecEditFileForm(TEditFileForm& form, QWidget* owner);
// An editor run for its code or switch: the file and CAD window of the
// command line into state, the data module created, the editor made by
// makeForm and run modally; after a save the CAD is asked to reload the
// configuration.
int RunEditFileForm(frame::RunValues& values, TEditFileState& state,
                    const std::function<std::unique_ptr<TEditFileForm>()>& makeForm);

// Shows the editor modally on a file, asking to create a missing one.
void ShowFormEditCod(QWidget* owner, const QString& fileName);
// The runner of COD and /C.
int RunEditCod(frame::RunValues& values);

// The editors' Yes/No question: true when the user answers Yes.
bool Confirmed(const QString& text);

}  // namespace plovit::fileeditors
