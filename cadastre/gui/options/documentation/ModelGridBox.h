// The model-file grid of the documentation options: a models folder edit,
// a grid of model files (extension icon, file, sub-folder, name pattern,
// save switch) and its row buttons. The CP documentation page has one per
// operation type; the parcel plan's page a second one.
//
// A model is opened from column 0 only when it is one of the kinds the grid
// takes (.rtf, .txt, .htm, .html), with the desktop's opener; with Ctrl it is
// shown in the program's read-only text view. A path from another machine's
// options never starts a program of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "DocModels.h"

class QLineEdit;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
class TComboCellEditor;
namespace ui {
class TIconFileAssoc;
}
}  // namespace plovit

namespace plovit::cadastre::gui {

// A models folder as stored: with a trailing "/", relative to the program
// folder when it lies inside it.
QString StoreModelsFolder(const QString& progFolder, const QString& folder);
// The absolute folder of a stored one.
QString AbsModelsFolder(const QString& progFolder, const QString& stored);
// Whether a model of this name may be opened (the kinds the grid takes).
bool ModelOpenable(const QString& fileName);

struct TModelGridHooks {
  // The multi-file picker: title, start folder, preset name, filters; the
  // chosen files (none when cancelled).
  std::function<QStringList(QWidget*, const QString&, const QString&, const QString&, const QString&)> PickFiles;
  // Opens a model: with the desktop's opener, or (asText) in the read-only view.
  std::function<void(QWidget*, const QString&, bool asText)> OpenModel;
  // The folder dialog: title and start folder; empty when cancelled.
  std::function<QString(QWidget*, const QString&, const QString&)> PickFolder;
};
TModelGridHooks& ModelGridHooks();

class TModelGridBox : public QWidget {
 public:
  TModelGridBox(QWidget* parent, const QString& suffix);
  ~TModelGridBox() override;

  // The program folder relative folders are taken against.
  QString ProgFolder;

  void LoadModel(const TItemModel& m);
  // The list the grid shows (empty rows dropped) and its folder.
  TItemModel SaveModel() const;
  QString AbsFolder() const;

  // The file picker on the current row and column (name: the current text).
  void SelectFilesModel(const QString& currentName);
  void AddRowClick();
  void DelRowClick();
  void MoveRowClick(bool up);
  void UpdateButtons();
  void FolderEditExit();
  void FolderButtonClick();
  // Column 0 of a row clicked: selects the row and opens an existing model.
  void OpenModelOfRow(int row, bool ctrl);
  // Column 0 of a row: its extension, and whether its file is missing.
  void SetExtFileModel(int row);
  bool RowFileMissing(int row) const;

  // The Ctrl state of column 0: the data row under the mouse in column 0
  // (-1 when none) and whether Ctrl is held. While Ctrl is held that row
  // shows the text-file icon (a click opens it as text); pressing and
  // releasing Ctrl repaints it.
  int CtrlRow() const { return FCtrlRow; }
  bool CtrlHeld() const { return FCtrlHeld; }
  // The extension whose icon column 0 of a data row shows.
  QString ShownExtension(int row) const;
  // The hint over a cell: over column 0 of the CP grid the opening hint when
  // the row's file exists; over a data cell its whole text when it is wider
  // than the column less 4 pixels; otherwise empty.
  QString CellHint(int col, int row) const;
  QString CurrentHint() const { return FHint; }

  QLineEdit* ButtonedEditCaleModele = nullptr;
  QToolButton* ButtonCaleModele = nullptr;
  TXStringGrid* XStringGridFisModel = nullptr;
  QToolButton *ToolButtonAddRow = nullptr, *ToolButtonDelRow = nullptr, *ToolButtonMoveUp = nullptr,
              *ToolButtonMoveDown = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void MouseMovedOver(const QPoint& pos, const QPoint& globalPos);
  void SetCtrlRow(int row);
  void RepaintCtrlCell();

  std::unique_ptr<ui::TIconFileAssoc> FIcons;
  TEditCellEditor *FFileEditor = nullptr, *FTextEditor = nullptr;
  QString FSuffix;  // empty for the CP grid, "PP" for the parcel plan's
  int FCtrlRow = -1;
  bool FCtrlHeld = false;
  QString FHint;
};

}  // namespace plovit::cadastre::gui
