// The controls the option pages of the documentation options and the
// configuration share for drawing layers: the CAD colour names as the pages
// show them, the colour square before a layer's colour, the pick lists of
// the colour and line-weight columns and the line weights offered.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

namespace plovit::optioncontrols {

// The CAD colour names 1 .. 255 as the pages show them (item i is colour
// i + 1; 1 to 7 in the interface language, the others by number) and the
// colour of a name shown in a layer grid (invalid when the name is not a CAD colour).
QString CadColourShownName(int colour);
const QStringList& CadColourItems();
QColor CadColourOfName(const QString& name);
// A colour as a settings file stores it (the CAD's names "red" … "white",
// then "8" … "255") shown in the interface language, and a shown name back
// to the stored one; a text that names no CAD colour stays as it is.
QString CadColourShownOfStored(const QString& stored);
QString CadColourStoredOfShown(const QString& shown);
// Column 1 of a layer grid: the text after a square of its CAD colour (side
// the font height + 2, black border, grey for a black fill).
// The names are those of CadColourItems unless a grid lists its colours by
// other names (item i is still colour i + 1).
class TLayerColourDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  virtual const QStringList& ColourNames() const { return CadColourItems(); }
  // The colour of a cell's name (invalid when the name is not in the list).
  QColor CellColour(const QString& name) const;
};
// The colour and line-weight columns of a layer grid: a pick list as editor
// (the colours each with its square); a chosen item ends the edit.
class TLayerPickDelegate : public TLayerColourDelegate {
 public:
  TLayerPickDelegate(bool colours, QObject* parent) : TLayerColourDelegate(parent), FColours(colours) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool FColours;
};

// The line weights a layer grid offers, "Implicit" first (in the loaded
// language). The item of a weight: two decimals and " mm" when that item is
// in the list, else "Implicit" (a negative weight too); and back: -1 for
// "Implicit" or a text without a number before its blank.
QStringList LineWeightItems();
QString LineWeightText(double gros);
double LineWeightFromText(const QString& text);

}  // namespace plovit::optioncontrols
