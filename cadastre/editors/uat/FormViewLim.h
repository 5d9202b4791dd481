// The views of the limits window: the limits of the UAT drawn in 2D with
// the neighbours' names outside the sides of the UAT limit ("Vizualizare
// limite"), and the outline joined from the parcels of a tarla shown over
// them for acceptance ("Salvaţi limita"). Each keeps its size in its own
// section of the program's settings file ("FormViewLim setting",
// "FormViewParc setting").
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <vector>

#include "UATLimits.h"

class QPushButton;

namespace plovit::cadastre {
class TImobile;
class TParcela;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

// A label written at a drawing point in its colour.
struct TViewLabelUAT {
  QString Text;
  double X = 0, Y = 0;
  QColor Color;
  int Height = 100;  // in drawing units (the UAT limit's is twice the others')
};

// One drawn outline with its colour, and the names written beside it.
struct TViewShapeUAT {
  std::vector<std::pair<double, double>> Pts;
  QColor Color;
  int Width = 1;
};

// The drawing both views share: the shapes fitted into the widget, north up.
class TLimCanvasUAT : public QWidget {
 public:
  explicit TLimCanvasUAT(QWidget* parent = nullptr);
  std::vector<TViewShapeUAT> Shapes;
  std::vector<TNamePlaceUAT> Names;
  std::vector<TViewLabelUAT> Labels;
  QColor NamesColor = QColor(192, 192, 192);  // the neighbours' names
  QColor Background = Qt::black;
  // The widget point of a drawing point.
  QPointF ToScreen(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Extent(double& x0, double& y0, double& x1, double& y1) const;
};

class TFormViewLim : public QDialog {
 public:
  explicit TFormViewLim(QWidget* parent = nullptr);
  // Every row that keeps an outline, in its kind's colour with its label; the
  // neighbours' names of the UAT limit rows outside their sides.
  void LoadLimiteFromGrid(const TWorkRowStore& limits, const QString& uatName);
  TLimCanvasUAT* Canvas() const { return FCanvas; }
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 private:
  TLimCanvasUAT* FCanvas = nullptr;
};

class TFormViewParc : public QDialog {
 public:
  explicit TFormViewParc(QWidget* parent = nullptr);
  // The parcels of the found properties and the outline joined from them.
  void SetParcels(const std::vector<const TParcela*>& parcels, const TParcela* joined);
  // The land parcels of the properties found, their land identifiers at
  // their centroids, and the joined outline; "Salvaţi limita" only with an
  // outline to save.
  void LoadParc(const TImobile& found, const TTarlaJoinUAT& join);
  bool HasContur() const { return FHasContur; }
  TLimCanvasUAT* Canvas() const { return FCanvas; }
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 private:
  TLimCanvasUAT* FCanvas = nullptr;
  QPushButton* ButtonSaveLim = nullptr;
  QPushButton* ButtonExit = nullptr;
  bool FHasContur = false;
};

// The limits of the table over owner, modal, freed when it closes; none for
// a table without a row.
TFormViewLim* ShowFormViewLim(QWidget* owner, const TWorkRowStore& limits, const QString& uatName,
                              const QColor& background, const QString& iniFile);

// The parcel view over owner; true when it closed with "Salvaţi limita" and
// an outline was given.
bool ShowFormViewParc(QWidget* owner, const TImobile& found, const TTarlaJoinUAT& join, const QColor& background,
                      const QString& iniFile);

}  // namespace plovit::cadastre::gui
