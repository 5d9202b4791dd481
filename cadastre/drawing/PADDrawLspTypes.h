// The value types of the site-and-boundary plan annex (PAD) drawer: its three
// fonts, its 42 sheet texts, the side of the area-computation table, the
// alignments of table texts and the vertical placement of the sheet, with the
// program's defaults. The 23 layout sizes are TPropPADValues (PropPADVUD.h).
#pragma once

#include <QString>

#include <array>

namespace plovit::cadastre {

// The fonts of the sheet, each "font name;font file" as the font catalogue
// gives them.
enum TFontPAD : int { fpTxtTitlu, fpTxtBold, fpTxtTab };
inline constexpr int kFontPADCount = 3;
using TFontPADValues = std::array<QString, kFontPADCount>;
// "VERDANA;VERDANA.TTF", "VERDANA BOLD;VERDANAB.TTF", "VERDANA;VERDANA.TTF".
TFontPADValues DefaultFontPAD();

// The texts of the sheet.
enum TTextePADType : int {
  tptTxtScara,
  tptTxtNrCad,
  tptTxtSupMasImob,
  tptTxtSupMasImobScurt,
  tptTxtAdrImob,
  tptTxtNrCF,
  tptTxtUAT,
  tptTxtTitlTabDezlip,
  tptTxtTitlTabAlip,
  tptTxtTitlTabRectifHot,
  tptTxtSitActual,
  tptTxtSitViitor,
  tptTxtInainteAlip,
  tptTxtDupaAlip,
  tptTxtInainteDezlip,
  tptTxtDupaDezlip,
  tptTxtInainteRectifHotar,
  tptTxtDupaRectifHotar,
  tptTxtInainteAlipDezlipUI,
  tptTxtDupaAlipDezlipUI,
  tptTxtNrCadScurt,
  tptTxtSuprafata,
  tptTxtCategFolos,
  tptTxtDescImob,
  tptTxtTotal,
  tptTxtDateRefTeren,
  tptTxtNrParcela,
  tptTxtMentiuni,
  tptTxtDateRefConstr,
  tptTxtCodConstr,
  tptTxtDestConstr,
  tptTxtSuprafConstrLaSol,
  tptTxtSuprafTotMas,
  tptTxtSuprafDinAct,
  tptTxtExecutant,
  tptTxtExecConfirm,
  tptTxtSemnSiStamp,
  tptTxtData,
  tptTxtInspector,
  tptTxtInspConfirm,
  tptTxtSemnSiParafa,
  tptTxtStampBCPI,
};
inline constexpr int kTextePADCount = 42;
using TTextePADValues = std::array<QString, kTextePADCount>;
// The program's texts ("Scara", "Nr. cadastral", ..., an empty stamp text).
TTextePADValues DefaultTextePADValues();
// The 12 texts of the building survey sheet's tables ("Scara", "Nr. Cadastral
// al terenului", ..., "Recepţionat:", the last one empty).
inline constexpr int kTextePlnsRelCount = 12;
std::array<QString, kTextePlnsRelCount> DefaultTextePlnsRel();

// The side of the plan that keeps room for the area-computation table.
enum TPozSpTabSupType : int { pstStanga, pstDreapta, pstSus, pstJos };
// The alignment of the remarks column and the vertical alignment of data.
enum TAlignTextHoriz : int { athLeft, athCenter, athRight, athJustified };
enum TAlignTextVert : int { atvTop, atvCenter, atvBottom };
// The vertical placement of the sheet round the plan.
enum TPADalign : int { paSus, paCentrat, paJos, paSusJos, paOptim };

// The defaults of the options that pick among these.
inline constexpr TPADalign kPADalignDefault = paSusJos;
inline constexpr TPozSpTabSupType kPozSpTabSupDefault = pstDreapta;
inline constexpr TAlignTextHoriz kAlTxtColMentDefault = athJustified;
inline constexpr TAlignTextVert kAlTxtDataVDefault = atvCenter;

}  // namespace plovit::cadastre
