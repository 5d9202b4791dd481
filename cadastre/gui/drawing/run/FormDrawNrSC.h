// TFormDrawNrSC: "Desenarea numerelor sectoarelor cadastrale în planşe". The
// user picks the plan sheets in the CAD ("+SelPlns "; the CAD side writes
// them into the exchange file and answers "PLNS_SAVED" to this window on the
// bus), then "Desenaţi" writes the script that numbers every sheet with the
// sectors it shows (mode tmSC: the dialog's sector; tmUAT: the sectors of
// the UAT work's rows, outlines included) and has the CAD run it. The settings live in
// "Section DrawNrSC" of the documentation-options file.
#pragma once

#include "GenValueOptVUD.h"
#include "Geometry.h"
#include "IdentPlnsVUD.h"
#include "NrSC.h"
#include "WindowBus.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace plovit { class TEditReal; }
namespace plovit::cadastre { class TWorkRowStore; }
namespace plovit::cadastre::gui {



// The files the dialog works with: settings, exchange file, script.
struct TNrSCFiles {
  QString IniFile;   // empty: the documentation-options file
  QString ExchFile;  // the exchange file of the CAD side
  QString LspFile;   // the script the CAD runs through "+DrawEnts "
};

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kNrSCFirstLine = 1060;

class TFormDrawNrSC : public QDialog {
 public:
  TFormDrawNrSC(QWidget* owner, TModeVUD mode, const TPoly2D* polyContur, const cadastre::TWorkRowStore* rows,
                const QString& sectNr, const QString& fileBlk, const QString& attrName, double lngMaxAtr,
                const QString& layText, int32_t culLay, double grosLay, uint8_t destTeren, double scPlan,
                const TNrSCFiles& files);
  ~TFormDrawNrSC() override;

  void ButtonSelLimPlnsClick();
  void ButtonDrawClick();
  // The answers on the bus: "PLNS_SAVED" loads the sheets (1), else 0.
  qint64 OnCopyData(const QString& text);

  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  const cadastre::TIdentPlns& Sheets() const { return FIdentPlns; }
  const cadastre::TElemInsBlkList& Insertions() const { return FElemInsBlkList; }
  TNrSCSettings Settings() const;

  QCheckBox *CheckBoxDelBlkInsPlns, *CheckBoxFindPosBlk, *CheckBoxAvoidMinIns;
  TEditReal *EditRealDiamBlk, *EditRealSupMinIns, *EditRealFactScExtrav, *EditRealFactScIntrav,
      *EditRealFactScMixt;
  QLabel *LabelDiamBlk, *LabelSupMinIns, *LabelFactScExtrav, *LabelFactScIntrav, *LabelFactScMixt, *LabelScara;
  QPushButton *ButtonSelLimPlns, *ButtonDraw, *ButtonCancel;

 private:
  QString Text(int i) const;
  void SetSettings(const TNrSCSettings& s);
  void UpdateEnabled();

  TModeVUD FModeVUD;
  const TPoly2D* FPolyContur;
  const cadastre::TWorkRowStore* FRowsUAT;  // the UAT work's rows (its grid through the editor's adapter)
  QString FSectNr;
  TNrSCBlock FBlk;
  uint8_t FDestTerenSC;
  double FScPlan;
  TNrSCFiles FFiles;
  double FXmin = 1.6e306, FYmin = 1.6e306, FXmax = -1.6e306, FYmax = -1.6e306;
  cadastre::TIdentPlns FIdentPlns;
  cadastre::TElemInsBlkList FElemInsBlkList;
  std::unique_ptr<BusWindow> FBus;
};

// Creates the dialog, shows it modally and frees it.
void ShowFormDrawNrSC(QWidget* owner, TModeVUD mode, const TPoly2D* polyContur, const cadastre::TWorkRowStore* rows,
                      const QString& sectNr, const QString& fileBlk, const QString& attrName, double lngMaxAtr,
                      const QString& layText, int32_t culLay, double grosLay, uint8_t destTeren, double scPlan,
                      const TNrSCFiles& files);

}  // namespace plovit::cadastre::gui
