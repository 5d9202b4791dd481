// The page "Desene în Google Earth": how properties, building parcels, point
// groups and postal numbers are drawn in the Google Earth files (colours with
// their opacity, widths, labels, symbols, the labels' viewing distance, the
// folder names) and what the information box of a property shows.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QImage>
#include <QList>

#include "OptDrawGE.h"
#include "OptPageKit.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace plovit::cadastre::gui {

// The number of point symbols and their images ("SymbGE_0" … "SymbGE_11"),
// drawn at a side in pixels.
inline constexpr int kSymbGECount = 12;
QImage SymbGEImage(int index, int side = 16);

class TOptPageDrawGE : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageDrawGE(QWidget* parent = nullptr);

  // Shows the record, then applies the label, point, link and box rules.
  void LoadOptDrawGE(const TOptDrawGE& o);
  // Init, then every control, disabled ones included.
  void SaveOptDrawGE(TOptDrawGE& o) const;

  void CheckBoxDrawEtiPlgGEClick();
  void CheckBoxDrawEtiPlgConstrGEClick();
  void CheckBoxDrawPtsGEClick();
  void UpdateLinkControlsGE();
  void UpdateInfoBoxControlsGE();
  // The symbol button under the mouse (or clicked) takes the chosen symbol.
  void ToolButtonSelSymbMouseEnter(QToolButton* button) { FSelToolButton = button; }
  void SymbAllClick(int index);
  QMenu* SymbolMenu() const { return PopupMenuSymbPtsGE; }
  static int SymbolIndexOf(const QToolButton* button);
  static void SetSymbol(QToolButton* button, int index);

 private:
  struct TColorPair {
    ui::TColorBtn* Btn;
    TSpinEditReal* Opac;
  };
  TColorPair MakeColorPair(QGridLayout* grid, int row, const char* btnName, const char* opacName,
                           const QString& caption);
  QToolButton* MakeSymbolButton(const char* name);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Land parcels.
  TColorPair FLinPlg{}, FEtiPlg{}, FExtrav{}, FIntrav{}, FDr{}, FPd{}, FApe{};
  TSpinEditReal *SpinEditRealWidthLinPlgGE, *SpinEditRealScaleEtiPlgGE;
  QCheckBox* CheckBoxDrawEtiPlgGE;
  // Building parcels.
  TColorPair FLinConstr{}, FEtiConstr{}, FConstr{};
  TSpinEditReal *SpinEditRealWidthLinPlgConstrGE, *SpinEditRealScaleEtiPlgConstrGE;
  QCheckBox* CheckBoxDrawEtiPlgConstrGE;
  // Points.
  QCheckBox* CheckBoxDrawPtsGE;
  TColorPair FPts{}, FEtiPts{};
  QToolButton* ToolButtonSelSymbPtsGE;
  TSpinEditReal *SpinEditRealScaleEtiPtsGE, *SpinEditRealScaleSymbPtsGE;
  // Postal numbers.
  TColorPair FNrPost{}, FEtiNrPost{};
  QToolButton* ToolButtonSelSymbNrPostGE;
  TSpinEditReal *SpinEditRealScaleEtiNrPostGE, *SpinEditRealScaleSymbNrPostGE;
  // Labels and folders.
  TEditReal* EditRealDistToViewEtiGE;
  QLineEdit *EditFoldPlgGE, *EditFoldGrpPtsGE, *EditFoldNrPostGE;
  // Information box.
  QGroupBox* FBoxGroup;
  QCheckBox* CheckBoxAddBox_DGE;
  QList<QCheckBox*> FInfoChecks;  // AddInfo1 … AddLnk, in record order
  QCheckBox* CheckBoxAddLnk_DGE;
  QLineEdit *EditLnkNum_DGE, *EditLnkURL_DGE;

  QMenu* PopupMenuSymbPtsGE;
  QToolButton* FSelToolButton = nullptr;
};

}  // namespace plovit::cadastre::gui
