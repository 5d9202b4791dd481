// What the PAD and survey-sheet pages share: the font grid over the font
// catalogue, the dimension grid (millimetres from 0 to 400), their language
// lines, the real edits and rows of their grid layouts and the move of an
// accepted-scales edit.
//
// A stored font the catalogue does not list keeps its stored text: the cell
// shows its name marked " (neinstalat)" and a save writes the stored text
// back, so a font missing on this computer is not lost from the options.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QGridLayout;
class QObject;

namespace plovit {
class TEditReal;
class TXStringGrid;
class TComboCellEditor;
class TEditCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

// Language lines of the two pages.
inline constexpr int kLnPad = 2300;
// A designed (Romanian, UTF-8) text.
inline QString PadRo(const char* s) { return QString::fromUtf8(s); }
// A real edit of two decimals between min (itself included or not) and max.
TEditReal* MakePadReal(QWidget* parent, const char* name, double min, bool includeMin, double max, double value);
// A caption and its control on a row of a page's grid.
void AddPadRow(QGridLayout* g, int row, QWidget* parent, const QString& caption, QWidget* control);
// A page's dimensions as the dimension grid takes them.
inline std::vector<double> PadDims(const double* v, int n) { return std::vector<double>(v, v + n); }
// The binding move of an accepted-scales edit, its list normalised before saving.
void MovePadScales(QString& v, QObject* c, bool save);

QString FontNotInstalledMark();

class TFontGrid {
 public:
  TFontGrid(QWidget* parent, const char* name, const QString& head, const QStringList& rows);
  void Load(const QStringList& stored);
  // The stored texts: "NAME;FILE" of the catalogue in upper case, or the
  // stored text of a font the catalogue lacks.
  QStringList Save() const;
  bool Modified() const;
  TXStringGrid* Grid() const { return FGrid; }

 private:
  TXStringGrid* FGrid;
  TComboCellEditor* FEditor;
  QStringList FStored;
};

class TDimGrid {
 public:
  TDimGrid(QWidget* parent, const char* name, const QString& head, const QString& unitHead,
           const QStringList& rows);
  void Load(const std::vector<double>& values);
  // Each cell a real from 0 to 400, 0 for another text.
  std::vector<double> Save() const;
  bool Modified() const;
  TXStringGrid* Grid() const { return FGrid; }

 private:
  TXStringGrid* FGrid;
  TEditCellEditor* FEditor;
};

// A cell of the dimension grids read back.
double DimCellValue(const QString& text);

}  // namespace plovit::cadastre::gui
