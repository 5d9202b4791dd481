// The font items of the option pages' font combos: the mark of the font's
// kind in the font catalogue the pages list, then the name; and that
// catalogue, handed over by the runner of a dialog.
#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace plovit {
class TFontLst;
}

namespace plovit::optioncontrols {

// Font combo items: the mark of the font's kind in the pages' font
// catalogue (OptVUDFontCatalogue), then at 4 pixels the name.
// A list over another catalogue gives it in its place.
class TFontItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  virtual const TFontLst* Catalogue() const;
};
// The mark drawn for a font kind of the catalogue (TFontType): "F" bitmap,
// "T" outline, "C" CAD shape font; empty for another kind.
QString FontKindMark(int kind);

// The font catalogue the pages list in their font combos and font grids:
// the CAD link's catalogue, handed over by the runner before the dialog is
// created; without one, the program's catalogue once it is loaded; nullptr
// when there is none (a font combo then keeps the stored value).
void SetOptVUDFontCatalogue(const TFontLst* fonts);
const TFontLst* OptVUDFontCatalogue();

}  // namespace plovit::optioncontrols
