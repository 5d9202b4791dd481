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

class QHBoxLayout;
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

// What both views are: the points view frame over properties of their own,
// the bar of buttons below it ending with the exit button, the activation on
// the first show, the placement kept in the view's section of the settings.
class TFormViewUAT : public QDialog {
 public:
  ~TFormViewUAT() override;

  TFrameViewPnt* FrameViewPnt1 = nullptr;
  QPushButton* ButtonExit = nullptr;
  TImobile* Imobile() const { return FImobile.get(); }
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 protected:
  // The frame and the bar made; the view puts its own buttons on FBar, then
  // calls FinishView.
  TFormViewUAT(QWidget* parent, const char* name, const QString& title, const char* section);
  // The exit button last on the bar, the frame over the properties, the
  // design size.
  void FinishView();
  void showEvent(QShowEvent* e) override;
  // The view's own part of its first activation, after the common part.
  virtual void FormActivate() = 0;
  QHBoxLayout* FBar = nullptr;
  std::unique_ptr<TImobile> FImobile;

 private:
  const char* FSection;
  bool FActivated = false;
};

class TFormViewLim : public TFormViewUAT {
 public:
  explicit TFormViewLim(QWidget* parent = nullptr);

  // One property per row that keeps an outline, in its kind's colour with its
  // label; the neighbours' marks of the UAT limits. The table is only read.
  void LoadLimiteFromGrid(const TWorkRowStore& limits, const QString& uatName);

 protected:
  void FormActivate() override;
};

class TFormViewParc : public TFormViewUAT {
 public:
  explicit TFormViewParc(QWidget* parent = nullptr);

  QPushButton* ButtonSaveLim = nullptr;

  // The land parcels of the properties found with their land identifiers at
  // their centroids, and the joined outline over them; "Salvaţi limita" only
  // with an outline to save. The view draws a copy: found is left as it is.
  void LoadParc(const TImobile& found, const TTarlaJoinUAT& join);
  bool HasContur() const { return FHasContur; }

 protected:
  void FormActivate() override;

 private:
  bool FHasContur = false;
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
