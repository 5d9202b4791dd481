// TPADDrawLsp: the site-and-boundary plan annex (PAD), one A4 or A3 sheet
// laid round the plan already in the drawing. DrawViaLsp writes one script
// that measures the tables in the CAD, chooses the drawing zone and the page,
// draws the annex number, titles, scale, identification tables, the land and
// building tables (or the situation tables of a merge or split), the area
// box, the signature boxes, corners, frame, North arrow and crosses, groups
// the sheet into one anonymous block marked 13 (a later run deletes it), and
// may export the zone to DXF, plot the page to PDF and start the signing run.
// GetScara estimates the plan scale beforehand, without the CAD.
//
// Calling order: construct; GetScara and/or DrawViaLsp once; the caller runs
// the script only when DrawViaLsp returned true.
#pragma once

#include "BaseDrawLsp.h"
#include "FctMat.h"
#include "PADDrawLspTypes.h"
#include "PropPADVUD.h"

#include <QStringList>

namespace plovit::cadastre { class TImobil; }
namespace plovit::cadastre {


// The arguments of DrawViaLsp, in the order the drawer takes them.
struct TPADDrawArgs {
  quint64 SenderHandle = 0;   // window told "FILE_SAVED" at the end; 0 none
  quint64 AnswerRequest = 0;  // a batch's request number carried by the answer; 0 the plain answer
  QString AppName;            // application the prologue registers
  QString DateStr;            // date in the surveyor's box
  QString NumePrenumAut;      // the authorised surveyor's name
  QString PfaAut;             // the surveyor's firm or authorisation (may be empty)
  QString FNent;              // the script file
  QString FNdxf;              // DXF export of the plan zone; empty: none
  QStringList TineLay;        // layers kept in the export; empty: all
  QString ExpVerDxf;          // DXF version of the export; empty: the CAD's
  QString FNpdf;              // PDF plot of the page; empty: none
  QString DriverPdf, FormatA4, FormatA3, StilPrint;  // plot device, papers, style table
  QString BlkNord;            // drawing file of the North arrow
  QString LayPageColt = QStringLiteral("Colturi_pagina");  // page corners
  QString LayCarPAD;          // coordinate crosses
  int32_t CulCarPAD = 7;
  int32_t NrZecSup = 0;       // decimals of land areas
  int32_t NpctTabSup = 0;     // point rows of the area-computation table
  TPozSpTabSupType PozSpTabSup = kPozSpTabSupDefault;
  TAlignTextHoriz AlTxtColMent = kAlTxtColMentDefault;
  TAlignTextVert AlTxtDataV = kAlTxtDataVDefault;
  double scpl = 500;          // plan scale denominator
  double ProcMinDes = 85;     // per cent of the free area the zone takes at least
  double FactMinText = 0.85;  // narrowest width factor of squeezed texts
  double MentWtxt = 0.9;      // width factor of the remarks column
  double ScBlkNord = 0.25;    // North arrow scale per paper millimetre
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;  // extent of the plan
  QString NrAnexa, TitluLin1, TitluLin2, TitluLin2CU;
  bool DrawNord = false;
  bool EvitDrawCj = false;    // no coordinate crosses (the old ones stay)
  bool DrawChen = true;       // the page frame
  bool SplitMidOrizSemn = true;
  bool AddSpLibTabSup = false;
  bool LockLayCarPAD = true;
  bool SignPdf = false;
  TPADalign PADalign = kPADalignDefault;
  bool MergeMent = true;
  bool AvoidSacte0 = false;
  bool AddSaveCfg = false, AddCmdSave = false, AddCmdClose = false;
};

class TPADDrawLsp : public TBaseDrawLsp {
 public:
  TPADDrawLsp(TImobile* AImobile, const TFontPADValues& FontPAD, const cadastre::TPropPADValues& PropPAD,
              const TTextePADValues& TextePAD, const TPrnPaper& PrnPaper, bool DrawCU, bool AddCategFol,
              bool AddTarPar, bool AddExtrav, bool AddIntrav);
  ~TPADDrawLsp() override;

  // Writes and saves the script. False, with NrErr 1 and no file, for a
  // landscape table column under 120 mm; false when the script could not be
  // saved (NrErr stays 0); the caller runs nothing then.
  [[nodiscard]] bool DrawViaLsp(const TPADDrawArgs& a, int32_t& NrErr);

  // The room (drawing units) added round the plan extent for the area table.
  void CalcSpTabSup(bool AddSpLibTabSup, TPozSpTabSupType PozSpTabSup, int32_t NpctTabSup, double mmpl,
                    double& DXstg, double& DXdre, double& DYsus, double& DYjos) const;

  // A better scale denominator for the trial scale scpl, or 0 when it stays.
  double GetScara(bool MergeMent, bool AddSpLibTabSup, TPozSpTabSupType PozSpTabSup, int32_t NpctTabSup,
                  double scpl, double ProcMinDes, double FactMinText, const QString& NrAnexa,
                  const QString& TitluLin1, const QString& TitluLin2, const QString& TitluLin2CU);
  // The estimated row heights (paper mm) of the property tables.
  void CalcRowHeights(bool Portrait, bool MergeMent, double Wtab, double FactMinText, double Htxt, double Hrow,
                      double MargH, const QString& Font);

  const TExtendedArray& VectHrowSubparc() const { return FVectHrowSubparc; }
  const TExtendedArray& VectHrowConstr() const { return FVectHrowConstr; }
  const TExtendedArray& VectHrowSus() const { return FVectHrowSus; }
  const TExtendedArray& VectHrowJos() const { return FVectHrowJos; }
  const TExtendedArray& VectHrowImob() const { return FVectHrowImob; }
  double TabHeightDbl() const { return FTabHeightDbl; }

  // The property whose land and buildings fill the tables: the first
  // existing one for types 0, 5, 12, the first new one for 2, 6, 13; none
  // for other types.
  cadastre::TImobil* MainImobil() const;
  // Merge (2) or split (5).
  bool IsMergeSplit() const;
  bool HasInspector() const;
  // The surveyor's and the inspector's box widths (paper mm).
  void SignBoxWidths(bool Portrait, double Wtab, bool SplitMidOrizSemn, double& Lrub1, double& Lrub2) const;

 private:
  // The steps of DrawViaLsp, in their order, over the layout they share.
  struct TSheet;
  bool PlanSheet(const TPADDrawArgs& a, TSheet& s, int32_t& NrErr);
  void OpenSheetScript(const TPADDrawArgs& a);
  void WriteSheetVariables(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetHeights(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetZone(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetPage(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetColumnTop(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetHeader(const TSheet& s, const TPADDrawArgs& a);
  void WriteSheetLowerTables(const TSheet& s, const TPADDrawArgs& a);
  QString Txt(TTextePADType t) const { return FTextePAD[t]; }
  QString FontStyle(TFontPAD f) const;
  // A TEXT of the sheet into selpad on layer "0", colour by layer, at the
  // script variables Xt, Yt with width factor Wt.
  void SheetText(double HtxtMM, double mmpl, int AlignH, int AlignV, const QString& Text, TFontPAD f);
  void WriteIdentTables(double Wtab, bool Portrait, const QString& NrCad, const QString& NrCF,
                        const QString& Smas, const QString& Adresa, const QString& UAT);
  void WritePropTables(double Wtab, bool Portrait, const TPADDrawArgs& a);
  void WriteSituationTables(double Wtab, bool Portrait, const TPADDrawArgs& a);
  void WriteLandRefTables(double Wtab, const TPADDrawArgs& a);
  void WriteSignBoxes(double Wtab, bool Portrait, double mmpl, const TPADDrawArgs& a);
  void WriteOutputs(const TPADDrawArgs& a, double mmpl);

  TExtendedArray FVectHrowSubparc, FVectHrowConstr, FVectHrowSus, FVectHrowJos, FVectHrowImob;
  double FTabHeightDbl = 0;
  TFontPADValues FFontPAD;
  cadastre::TPropPADValues FPropPAD;
  TTextePADValues FTextePAD;
  TPrnPaper FPrnPaper;
  bool FDrawCU, FAddCategFol, FAddTarPar, FAddExtrav, FAddIntrav;
  // The LISP list of each table's first pass, written again when drawn.
  QStringList FTableStatements;
};

}  // namespace plovit::cadastre
