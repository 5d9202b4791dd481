// The grids the PAD and survey-sheet pages share: the font grid over the
// font catalogue and the dimension grid (millimetres from 0 to 400).
//
// A stored font the catalogue does not list keeps its stored text: the cell
// shows its name marked " (neinstalat)" and a save writes the stored text
// back, so a font missing on this computer is not lost from the options.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace plovit {
class TXStringGrid;
class TComboCellEditor;
class TEditCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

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
