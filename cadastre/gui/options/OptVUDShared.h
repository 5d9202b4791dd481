// What the pages of the documentation options dialog share (module
// OptVUDShared): the typed-character filters of paths and file names with
// their hint, the layer grid with its colour square and line weights, the
// font items and the font preview, the PDF print-driver rows, the annex font button over the
// font dialog, the annex page button over a page-setup hook, and the menu of
// the twelve Google Earth point symbols, the check box whose caption wraps.
#pragma once

#include <QCheckBox>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <array>
#include <functional>

#include "FontItems.h"
#include "LayerColours.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace plovit {
class TXStringGrid;
struct TPrnPaper;
class TFontLst;
}

namespace plovit::cadastre { struct TLstLayDraw; }

namespace plovit::cadastre::gui {

class TFormOptVUD;

// A check box whose caption wraps onto more lines when the page is narrower
// than the caption, so that a long caption never makes its page wider than
// the dialog; its size hint is still the caption on one line. The whole box
// is clickable. The dynamic property "wrapsText" marks it for the screen checks.
class TWrapCheckBox : public QCheckBox {
 public:
  explicit TWrapCheckBox(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  int TextLeft() const;
};

// Characters refused as typed: in a path the double quote, "*", "<", ">",
// "?", "|" (the folder delimiter "/" stands); in a file name also "/", ":"
// and "\". Characters above 255 always pass.
bool RefusedPathChar(QChar c);
bool RefusedFileNameChar(QChar c);
// Drops refused characters typed into the edit: the hints hidden, the hint
// "Caracter neacceptat!" over the edit, a beep for the path edits (and for
// the folder-name edits of the pages that ask for one).
void InstallPathCharFilter(QLineEdit* edit, TFormOptVUD* form);
void InstallFileNameCharFilter(QLineEdit* edit, TFormOptVUD* form, bool beep = false);

// The layer grids' colour and line-weight columns and the CAD colour names
// (shared with the configuration's pages).
using optioncontrols::CadColourItems;
using optioncontrols::CadColourOfName;
using optioncontrols::CadColourShownName;
using optioncontrols::LineWeightFromText;
using optioncontrols::LineWeightItems;
using optioncontrols::LineWeightText;
using optioncontrols::TLayerColourDelegate;
using optioncontrols::TLayerPickDelegate;

// The drawing layers of a page: name (edited as a layer name), colour (a
// pick list of the CAD colours, drawn with its square), line weight (a pick
// list) and content (read only, shown whole as the hint when the column is
// narrower than it).
class TLayerGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TLayerGrid(QWidget* parent = nullptr);
  // One row per layer; the grid as high as its rows.
  void LoadLayers(const TLstLayDraw& lst);
  // Into the list the record's Init has just set: for each of its layers the
  // name (trimmed, cleaned as a CAD layer name, at most 31 characters), the
  // colour (its place in the colour list + 1, 0 for a text not in it) and the
  // weight; its contents and its count stay.
  void SaveLayers(TLstLayDraw& lst) const;
  // The hint over a cell: the content when it is wider than its column.
  QString CellHint(int row, int col) const;

 protected:
  bool viewportEvent(QEvent* e) override;
};
// A layer grid under its label (named "Label" + name) in a box of its own.
TLayerGrid* NewLayerGrid(const QString& name, const QString& label, QWidget** box);
// The same box added to a page laid out as a vertical box that closes with a
// stretch: it goes before the stretch.
TLayerGrid* AddLayerGrid(QWidget* page, const QString& name, const QString& label);

// The font items of the font combos (shared with the configuration's pages).
using optioncontrols::FontKindMark;
using optioncontrols::TFontItemDelegate;
// The font preview: the panel shows the font's name (the part before ";") in
// the screen font the catalogue gives for it (the name itself without a
// catalogue; the dialog's font when the name is empty).
void ShowFontPreview(QLabel* panel, const QString& fontName);

// The print-driver rows of the PDF print grid: item i (0 .. 4) is the driver
// name, " (", its description and ")"; choosing it sets the driver's name, the
// A4 and A3 paper names of that kind and "monochrome.ctb".
QStringList PrintDriverItems();
void ApplyPrintDriver(std::array<QString, 4>& rows, int driverIndex);

// The annex font buttons: the font dialog on the button's font; the chosen
// font on the button with its name as caption. The dialog is replaceable.
using TChooseFontFn = std::function<bool(QWidget* parent, QFont& font)>;
void SetChooseFont(TChooseFontFn fn);
bool ChooseAnnexFont(QPushButton* button);
// The annex page buttons: the page-setup dialog on a working page record;
// true when accepted (a cancelled dialog changes nothing). The program's
// page-setup dialog (EditPageSetup) unless replaced; without one nothing is
// changed.
using TSetupPageFn = std::function<bool(QWidget* parent, TPrnPaper& page)>;
void SetSetupPage(TSetupPageFn fn);
bool SetupAnnexPage(QWidget* parent, TPrnPaper& page);

// The symbol menu: items "Symb0" .. "Symb11" with the given icons; choosing
// one calls chosen with its index.
QMenu* MakeSymbolMenu(QWidget* parent, const QList<QIcon>& icons, std::function<void(int)> chosen);

// A "Nu"/"Da" column of a grid shown as an unticked or ticked box: Enter or a
// click on the current cell switches it, a click on its header switches the
// whole column; the cells keep their texts.
void SetYesNoColumn(TXStringGrid* grid, int col);
// The column of a grid that takes the room the other columns leave (never
// narrower than minWidth), so that the last column is never cut off.
void FitColumnToGrid(TXStringGrid* grid, int col, int minWidth);

}  // namespace plovit::cadastre::gui
