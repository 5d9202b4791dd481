// The layer file editor: the user's layers of the layer table (the six
// standard point layers are not shown) in a grid, written back to the layer
// file on Save.
#pragma once

#include <QDialog>

class QToolButton;
class QPushButton;
class QMenu;
class QHBoxLayout;
class QVBoxLayout;
class QAction;
class QPainter;

#include <memory>

#include "EditFileState.h"
#include "FormEditCod.h"

namespace plovit {
class TXStringGrid;
class TCellEditor;
}

namespace plovit { class BusWindow; }

namespace plovit::frame { struct RunValues; }
namespace plovit::fileeditors {


struct TEditLayTexts {
  QString title = QStringLiteral("Layers");
  QString hintRow[4];
  QString headings[6] = {QStringLiteral("Alocare"), QStringLiteral("Utilizat"),
                         QStringLiteral("Denumire layer"), QStringLiteral("Culoare"),
                         QStringLiteral("On / Off"), QStringLiteral("Plot")};
  QString warnNameExists = QStringLiteral("The layer „...” already exists in the table!");
  QString askCreate = QStringLiteral("The file „...” does not exist. Create it?");
  QString askDelLayer = QStringLiteral("Delete the layer „...”?");
  QString menu[5] = {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                     QStringLiteral("Delete"), QStringLiteral("Select all")};
  QString btnSave = QStringLiteral("Save"), btnCancel = QStringLiteral("Cancel");
  QStringList kindTags = {"CAR", "ARR", "PLAN", "PAGE", "IMG", "M3D", "CNT-M3D", "DIM", "VOL", ""};
  // What the used column and the colours 1 to 7 show in the user's language;
  // the file keeps its own values ("Y"/"N" and the colour numbers).
  QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
  QStringList colorNames = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
};

struct TEditLayState : TEditFileState {
  TEditLayTexts texts;
};
TEditLayState& EditLay();

void InitTextsEditLay(const QString& appName, const QString& helpFile);
void SetFontsEditLay(const QString& windowFont, const QString& tableFont, int windowSize,
                     int headerSize, int rowSize, int optionSize);

class TFormEditLay : public TEditFileForm {
  Q_OBJECT
 public:
  explicit TFormEditLay(QWidget* parent = nullptr);
  ~TFormEditLay() override;

  TXStringGrid* XStringGridLay = nullptr;
  QToolButton* ToolButtonRowAdd = nullptr;
  QToolButton* ToolButtonRowDel = nullptr;
  QToolButton* ToolButtonRowMoveUp = nullptr;
  QToolButton* ToolButtonRowMoveDown = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnCancel = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QAction* MenuItems[5] = {};  // Cut, Copy, Paste, Delete, Select all
  TCellEditor* CellEditor(int col) const { return col < 4 ? FEditors[col].get() : nullptr; }
  QStringList AlocItems;   // the kind column's drop-down
  QStringList ColorItems;  // the colour column's drop-down (255 names)

  void XStringGridLaySetEditText(int col, int row, const QString& value);
  // The colour column's colour box, drawn over each of its data cells.
  void XStringGridLayDrawCell(int col, int row, const QRect& rect, QPainter& painter);
  void RowAdd();
  void RowDel();
  void RowMove(int delta);
  // Rebuilds the layer table from the grid and writes it; false (the editor
  // stays open) when the file cannot be written.
  bool BtnSaveClick();
  void done(int r) override;

 protected:
  void ScaleImages(int dpi) override;

 private:
  // The row buttons over the table.
  QHBoxLayout* BuildToolBar();
  // The layer table with its cell editors.
  TXStringGrid* BuildGrid();
  // The Save and Cancel bar; the window's layout.
  QVBoxLayout* LayOutWindow(QHBoxLayout* bar, TXStringGrid* g);
  // The table's pop-up menu; the controls' object names.
  void BuildGridMenu();
  // The window's events.
  void ConnectWindow();
  void FillGrid();

  void UpdateRowButtons();
  void SetEmptyRow(int row);
  std::unique_ptr<TCellEditor> FEditors[4];  // kind, used, name, colour
};

void ShowFormEditLay(QWidget* owner, const QString& fileName);
int RunEditLay(frame::RunValues& values);

}  // namespace plovit::fileeditors
