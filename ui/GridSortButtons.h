// The sort buttons drawn at the right of a grid's header cells: one per
// column that asks for it, hot under the mouse and pressed while the left
// button is held over it, with the picture of the next sort; a release over
// the button calls the owner's sort. A press on a button is not a click on
// the header cell.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

namespace plovit {

class TXStringGrid;

class TGridSortButtons : public QObject {
 public:
  enum TVertPlace { vpCentre, vpBottom };

  // Installs itself on the grid: its header-cell painting (after any painter
  // the grid already had) and its viewport's mouse events.
  TGridSortButtons(TXStringGrid* grid, int imageSize, TVertPlace place);

  // Which columns carry a button (none by default).
  std::function<bool(int col)> HasButton;
  // The picture of a column's next sort.
  std::function<QPixmap(int col, bool disabled)> Image;
  // The hint over a column's button; the data cells' hint otherwise.
  std::function<QString(int col)> ButtonHint;
  std::function<QString(int col, int row)> CellHint;
  // A release over the button of the column.
  std::function<void(int col)> OnPress;
  // A window whose buttons sit otherwise gives their rectangle in the
  // header cell (cell in viewport coordinates); ButtonRectIn by default.
  std::function<QRect(int col, const QRect& cell)> RectOf;

  // The button's rectangle in the viewport for a header cell: imageSize + 6
  // high, imageSize + 4 wide with its left imageSize + 5 from the cell's right
  // edge; a column no wider than that gives its whole width.
  QRect ButtonRect(int col) const;
  static QRect ButtonRectIn(const QRect& cell, int imageSize, TVertPlace place);
  // The other placement the grids use: on the cell's bottom, imageSize + 4
  // wide ending at the cell's right edge (the whole width of a column no
  // wider than imageSize + 5).
  static QRect ButtonRectAtRightEdge(const QRect& cell, int imageSize);

  int MouseInColumn() const { return FMouseInColumn; }
  bool Pressed() const { return FPressed; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool Has(int col) const { return col >= 0 && HasButton && HasButton(col); }

  TXStringGrid* FGrid;
  int FImageSize;
  TVertPlace FPlace;
  int FMouseInColumn = -1;
  bool FPressed = false;
};

}  // namespace plovit
