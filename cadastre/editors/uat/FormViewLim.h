// The views of the limits window, both over the points view frame
// TFrameViewPnt: every limit of the limits table drawn in its kind's colour
// with its label, the neighbours' names written outside the sides of the UAT
// limit ("Vizualizare limite UAT"); and the properties found for a tarla with
// the outline joined from them, shown for acceptance ("Confirmare limită",
// "Salvaţi limita"). Each keeps its placement in its own section of the
// program's settings file ("FormViewLim setting", "FormViewParc setting").
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <memory>

#include "UATLimits.h"

class QPushButton;
class QWidget;

namespace plovit {
class TContainer2D;
}
namespace plovit::cadastre {
class TImobile;
class TParcela;
class TVecLimUAT;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFrameViewPnt;

// The marks of the described sides of a UAT limit in the drawing's
// temporary container: per side a dashed tick 800 long from its first
// vertex along the outer bisector, and the neighbour's name (height 200,
// italic, upright along the side) outside the side, moved outwards in steps
// of 200 until its box no longer crosses the outline. A side whose vertices
// are not on the outline, or whose neighbour is not listed, gets no name
// (no tick either without its first vertex).
void AddNeighbourMarksUAT(TContainer2D& tmp, const TParcela& outline, const TVecLimUAT& vec,
                          const QString& fontName);

class TFormViewLim : public QDialog {
 public:
  explicit TFormViewLim(QWidget* parent = nullptr);
  ~TFormViewLim() override;

  TFrameViewPnt* FrameViewPnt1 = nullptr;
  QPushButton* ButtonExit = nullptr;

  // One property per row that keeps an outline, in its kind's colour with its
  // label; the neighbours' marks of the UAT limits. The table is only read.
  void LoadLimiteFromGrid(const TWorkRowStore& limits, const QString& uatName);
  TImobile* Imobile() const { return FImobile.get(); }
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormActivate();
  std::unique_ptr<TImobile> FImobile;
  bool FActivated = false;
};

class TFormViewParc : public QDialog {
 public:
  explicit TFormViewParc(QWidget* parent = nullptr);
  ~TFormViewParc() override;

  TFrameViewPnt* FrameViewPnt1 = nullptr;
  QPushButton* ButtonSaveLim = nullptr;
  QPushButton* ButtonExit = nullptr;

  // The land parcels of the properties found with their land identifiers at
  // their centroids, and the joined outline over them; "Salvaţi limita" only
  // with an outline to save. The view draws a copy: found is left as it is.
  void LoadParc(const TImobile& found, const TTarlaJoinUAT& join);
  bool HasContur() const { return FHasContur; }
  TImobile* Imobile() const { return FImobile.get(); }
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormActivate();
  std::unique_ptr<TImobile> FImobile;
  bool FHasContur = false;
  bool FActivated = false;
};

// The limits of the table over owner, application-modal, freed when it
// closes (its placement written then).
TFormViewLim* ShowFormViewLim(QWidget* owner, const TWorkRowStore& limits, const QString& uatName,
                              const QColor& background, const QString& iniFile);

// The parcel view over owner; true when it closed with "Salvaţi limita" and
// an outline was given.
bool ShowFormViewParc(QWidget* owner, const TImobile& found, const TTarlaJoinUAT& join, const QColor& background,
                      const QString& iniFile);

}  // namespace plovit::cadastre::gui
