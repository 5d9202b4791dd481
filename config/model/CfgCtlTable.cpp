#include "CfgCtlTable.h"

#include <QHash>

#include <cmath>

#include "FctStr.h"
#include "VarGen.h"

namespace plovit::config {

namespace {

constexpr double kPos = 1e-12;  // "> 0"
constexpr double kHuge = 1.6e306;
constexpr int kDec = 2;         // "dec": 2 metric, 4 English

TCfgCtl R(int page, const char* ctl, const char* rec, const char* field, double lo, double hi, double init,
          int dec, TCtlUnit unit = TCtlUnit::None) {
  TCfgCtl c{page, ctl, rec, field, TCtlKind::Real};
  c.Lo = lo, c.Hi = hi, c.Init = init, c.Decimals = dec, c.Unit = unit;
  return c;
}
TCfgCtl Pg(int page, const char* ctl, const char* rec, const char* field, double lo, double hi, double init) {
  return R(page, ctl, rec, field, lo, hi, init, kDec, TCtlUnit::Page);
}
TCfgCtl B(int page, const char* ctl, const char* rec, const char* field, bool showOnly = false) {
  TCfgCtl c{page, ctl, rec, field, TCtlKind::Bool};
  c.ShowOnly = showOnly;
  return c;
}
TCfgCtl N(int page, const char* ctl, const char* rec, const char* field, int lo, int hi,
          TCtlKind kind = TCtlKind::Int, bool showOnly = false) {
  TCfgCtl c{page, ctl, rec, field, kind};
  c.Lo = lo, c.Hi = hi, c.ShowOnly = showOnly;
  return c;
}
TCfgCtl X(int page, const char* ctl, const char* rec, const char* field, int lo, int hi) {
  return N(page, ctl, rec, field, lo, hi, TCtlKind::Index);
}
TCfgCtl T(int page, const char* ctl, const char* rec, const char* field, int maxLen = 0,
          TCtlClean clean = TCtlClean::Clean) {
  TCfgCtl c{page, ctl, rec, field, TCtlKind::Text};
  c.Clean = clean, c.MaxLen = maxLen;
  return c;
}
TCfgCtl F(int page, const char* ctl, const char* rec) { return TCfgCtl{page, ctl, rec, "Font", TCtlKind::Font}; }
TCfgCtl S(int page, const char* ctl, const char* rec, const char* field, TCtlClean clean = TCtlClean::None,
          int maxLen = 0) {
  TCfgCtl c{page, ctl, rec, field, TCtlKind::Special};
  c.Clean = clean, c.MaxLen = maxLen;
  return c;
}
TCfgCtl Show(int page, const char* ctl) {
  TCfgCtl c{page, ctl, "CfgPlanse", nullptr, TCtlKind::RealShow};
  c.Lo = 0, c.Hi = kHuge, c.Decimals = kDec, c.Unit = TCtlUnit::PageNoText;
  return c;
}

std::vector<TCfgCtl> BuildTable() {
  using U = TCtlUnit;
  std::vector<TCfgCtl> t = {
      // Plan
      R(cpPlan, "EditRealScara", "CfgPlan", "scpl", kPos, kHuge, 1000, kDecFree, U::Scale),
      B(cpPlan, "CheckBoxPlan3D", "CfgPlan", "IsPlan3D"),
      X(cpPlan, "RadioGroupTipPlan", "CfgPlan", "tipplan", 0, 2),
      N(cpPlan, "SpinEditNrZecVizCote", "CfgUnits", "nrzeccota", 0, 8, TCtlKind::Int, true),
      B(cpPlan, "CheckBoxPrevPct1", "CfgPlan", "codBWImgPrevPct"),
      B(cpPuncte, "CheckBoxPrevPct2", "CfgPlan", "codBWImgPrevPct", true),
      S(cpPlan, "XStringGridLayPct", "", nullptr),
      // Points
      B(cpPuncte, "CheckBoxDrawText", "CfgPuncte", "DrawText"),
      F(cpPuncte, "ComboBoxFontPct", "CfgPuncte"),
      Pg(cpPuncte, "EditRealHtxt", "CfgPuncte", "Htxt", 0.5, 50, 1.5),
      R(cpPuncte, "EditRealWtxt", "CfgPuncte", "Wtxt", 0.5, 1.5, 0.85, kDecFree),
      R(cpPuncte, "EditRealUtxt", "CfgPuncte", "Utxt", 0, 400 - 1e-9, 100, 4),
      Pg(cpPuncte, "EditRealDpct", "CfgPuncte", "Dpct", 0, 10, 0.5),
      S(cpPuncte, "UpDownPDmode", "CfgPuncte", "PDmode"),
      S(cpPuncte, "EditDenBlocPct", "CfgPuncte", "DenBloc", TCtlClean::Clean),
      T(cpPuncte, "EditCodGrf", "CfgPuncte", "CodGrf", 20),
      R(cpPuncte, "EditRealDmin", "CfgPuncte", "Dmin", kPos, 0.5, 0.03, kDecFree, U::Ground),
      B(cpPuncte, "CheckBoxPctFixCoo", "CfgPuncte", "fixCoo"),
      B(cpPuncte, "CheckBoxRupeEnts", "CfgPuncte", "rupeEnts"),
      B(cpPuncte, "CheckBoxVerSupra", "CfgPuncte", "codVerSupra"),
      B(cpPuncte, "CheckBoxElimPcteComune", "CfgPuncte", "codElimPcte"),
      B(cpPuncte, "CheckBoxOrdonarePcte", "CfgPuncte", "codOrdPcte"),
      B(cpPuncte, "CheckBoxVerDen", "CfgPuncte", "codVerDen"),
      B(cpPuncte, "CheckBoxOptimizare", "CfgPuncte", "codOptPcte"),
      B(cpPuncte, "CheckBoxDrawSymb", "CfgPuncte", "codDrawSymb"),
      // Graticule
      F(cpCaroiaj, "ComboBoxFontCar", "CfgCar"),
      Pg(cpCaroiaj, "EditRealHcar", "CfgCar", "Htxt", 0.5, 50, 1.8),
      R(cpCaroiaj, "EditRealWcar", "CfgCar", "Wtxt", 0.5, 1.5, 0.85, kDecFree),
      Pg(cpCaroiaj, "EditRealFrecvLin", "CfgCar", "FrecvLin", kPos, 1000, 100),
      Pg(cpCaroiaj, "EditRealLatBnd", "CfgCar", "LatBnd", kPos, 50, 10),
      R(cpCaroiaj, "EditRealScCru", "CfgCar", "ScCru", 0.1, 10, 1, kDecFree),
      X(cpCaroiaj, "RadioGroupTipCar", "CfgCar", "tipcar", 0, 4),
      X(cpCaroiaj, "RadioGroupCarChen", "CfgCar", "tipchen", 0, 1),
      B(cpCaroiaj, "CheckBoxDrawChenCar", "CfgCar", "DrawChen"),
      // Areas
      F(cpSuprafete, "ComboBoxFontEti", "CfgSupr"),
      Pg(cpSuprafete, "EditRealHeti", "CfgSupr", "Htxt", 0.5, 50, 2),
      R(cpSuprafete, "EditRealWeti", "CfgSupr", "Wtxt", 0.5, 1.5, 0.85, kDecFree),
      B(cpSuprafete, "CheckBoxIncEti", "CfgSupr", "codIncEti"),
      Pg(cpSuprafete, "EditRealDIncEti", "CfgSupr", "Deti", 0, 5, 0.35),
      Pg(cpSuprafete, "EditRealGIncEti", "CfgSupr", "Geti", 0, 2, 0),
      B(cpSuprafete, "CheckBoxSuprHas", "CfgSupr", "codHas"),
      B(cpSuprafete, "CheckBoxSuprTabFis", "CfgSupr", "codTabFis"),
      B(cpSuprafete, "CheckBoxSuprTabGrf", "CfgSupr", "codTabGrf"),
      B(cpSuprafete, "CheckBoxSuprSplitDetas", "CfgSupr", "codSplit"),
      // Tables
      X(cpTabele, "RadioGroupTipTab", "CfgTab", "tiptab", 0, 7),
      T(cpTabele, "EditDenAxaN", "CfgTab", "DenAxaN"),
      T(cpTabele, "EditDenAxaE", "CfgTab", "DenAxaE"),
      T(cpTabele, "EditDenAxaZ", "CfgTab", "DenAxaZ"),
      B(cpTabele, "CheckBoxPagTab", "CfgTab", "codPagTab"),
      N(cpTabele, "SpinEditNrLinAntetTab", "CfgTab", "nrlinant", 0, 60),
      N(cpTabele, "SpinEditNrLinPagTab", "CfgTab", "nrlinpag", 30, 30000),
      B(cpTabele, "CheckBoxTabSepSt", "CfgTab", "codTabSep"),
      S(cpTabele, "EditCodStTab", "CfgTab", "CodST", TCtlClean::Clean),
      F(cpTabele, "ComboBoxFontTab", "CfgTab"),
      Pg(cpTabele, "EditRealHTabGrf", "CfgTab", "Htxt", 0.5, 50, 1.8),
      B(cpTabele, "CheckBoxUseHmaxGrf", "CfgTab", "UseHmax"),
      R(cpTabele, "EditRealHmaxGrf", "CfgTab", "Hmax", -1000, 10000, -10, kDec - 1, U::PageLess1),
      X(cpTabele, "AlignTabMSO", "CfgTab", "AlignTabMSO", 0, 2),
      Pg(cpTabele, "EditRealMgAlignLeftMSO", "CfgTab", "MgAlignLeftMSO", -1000, 277, 0),
      R(cpTabele, "EditRealScWtabMSO", "CfgTab", "ScWtabMSO", 20, 200, 100, 2),
      B(cpTabele, "CheckBoxWriteHeaderTabMSO", "CfgTab", "WriteHeaderTabMSO"),
      B(cpTabele, "CheckBoxFillHeaderTabMSO", "CfgTab", "FillHeaderTabMSO"),
      B(cpTabele, "CheckBoxDrawBrdLinesMSO", "CfgTab", "DrawBrdLinesMSO"),
      B(cpTabele, "CheckBoxExtDblLinesMSO", "CfgTab", "DrawExtDblLinesMSO"),
      B(cpTabele, "CheckBoxFixDecCooMSO", "CfgTab", "FixDecCooMSO"),
      B(cpTabele, "CheckBoxUseThousSepMSO", "CfgTab", "UseThousSepMSO"),
      S(cpTabele, "FontDialogTabWriteMSO", "CfgTab", "FontTabWriteMSO"),
      S(cpTabele, "FontDialogFooterWriteMSO", "CfgTab", "FontFooterWriteMSO"),
      B(cpTabele, "CheckBoxWriteFootNoteMSO", "CfgTab", "WriteFootNoteMSO"),
      B(cpTabele, "CheckBoxWritePagesMSO", "CfgTab", "WritePagesMSO"),
      // Dimensions
      B(cpCotari, "CheckBoxSetDim", "CfgDim", "codSetDim"),
      F(cpCotari, "ComboBoxFontDim", "CfgDim"),
      Pg(cpCotari, "EditRealHdim", "CfgDim", "Htxt", 0.5, 50, 1.8),
      T(cpCotari, "EditDimPrefix", "CfgDim", "Prefix"),
      T(cpCotari, "EditDimSufix", "CfgDim", "Sufix"),
      N(cpCotari, "SpinEditDimZec", "CfgDim", "nrzec", 0, 8),
      B(cpCotari, "CheckBoxTaieLinSagDim", "CfgDim", "codTaieLinSag"),
      // Planes
      Show(cpPlanse, "EditRealPlnMgPrinStg"),
      Show(cpPlanse, "EditRealPlnMgPrinDre"),
      Show(cpPlanse, "EditRealPlnMgPrinSus"),
      Show(cpPlanse, "EditRealPlnMgPrinJos"),
      R(cpPlanse, "EditRealPlnCorPrinArea", "CfgPlanse", "CorAreaInch of PrnPaperPlan", -0.5, 0.5, 0.01965, 5),
      B(cpPlanse, "CheckBoxPlnDrawChen", "CfgPlanse", "DrawChen of PrnPaperPlan"),
      Pg(cpPlanse, "EditRealPlnGrChen", "CfgPlanse", "GrChen of PrnPaperPlan", 0, 5, 0.5),
      R(cpPlanse, "EditRealPlnMgChenStg", "CfgPlanse", "MgChenStg of PrnPaperPlan", 0, 1000, 20, kDec, U::PageNoText),
      R(cpPlanse, "EditRealPlnMgChenDre", "CfgPlanse", "MgChenDre of PrnPaperPlan", 0, 1000, 5, kDec, U::PageNoText),
      R(cpPlanse, "EditRealPlnMgChenSus", "CfgPlanse", "MgChenSus of PrnPaperPlan", 0, 1000, 5, kDec, U::PageNoText),
      R(cpPlanse, "EditRealPlnMgChenJos", "CfgPlanse", "MgChenJos of PrnPaperPlan", 0, 1000, 5, kDec, U::PageNoText),
      S(cpPlanse, "EditPlnBlocCartus", "CfgPlanse", "BlocCartus", TCtlClean::Clean),
      N(cpPlanse, "UpDownPlnPozInsCartus", "CfgPlanse", "PozInsCartus", 0, 7),
      T(cpPlanse, "EditPlnAtribNoPlan", "CfgPlanse", "AtribNoPlan"),
      T(cpPlanse, "EditPlnAtribScPlan", "CfgPlanse", "AtribScPlan"),
      T(cpPlanse, "EditPlnBlkAtribObj", "CfgPlanse", "BlkAtribObj"),
      // Images
      B(cpImagini, "CheckBoxImgSchExt", "CfgImg", "codSchExt"),
      X(cpImagini, "ComboBoxImgExt", "CfgImg", "tipext", 0, 5),
      B(cpImagini, "CheckBoxImgComprima", "CfgImg", "codComprima"),
      B(cpImagini, "CheckBoxImgSchPal", "CfgImg", "codSchPal"),
      X(cpImagini, "ComboBoxImgSchPal", "CfgImg", "tippal", 0, 7),
      B(cpImagini, "CheckBoxImgInvCul", "CfgImg", "codInvCul"),
      X(cpImagini, "ColorBoxImgCulFund", "CfgImg", "tipculfund", 0, 15),
      B(cpImagini, "CheckBoxImgTransp", "CfgImg", "codTransp"),
      B(cpImagini, "CheckBoxImgFrameOff", "CfgImg", "codFrameOff"),
      B(cpImagini, "CheckBoxImgClip", "CfgImg", "codClip"),
      X(cpImagini, "RadioButtonImgClip", "CfgImg", "tipclip", 0, 2),
      B(cpImagini, "CheckBoxImgTaie", "CfgImg", "codTaie"),
      X(cpImagini, "RadioButtonImgContExt", "CfgImg", "tiptaie", 0, 1),
      Pg(cpImagini, "EditRealDImgContur", "CfgImg", "Dcontur", 0, 1000, 50),
      X(cpImagini, "RadioGroupImgOptTransf", "CfgImg", "tiptransf", 0, 5),
      // Model 3D
      S(cpModel3D, "RadioGroupM3DTip", "CfgM3D", "tipM3D"),
      S(cpModel3D, "ComboBoxM3DMetInterp", "CfgM3D", "tipMetInterp"),
      B(cpModel3D, "CheckBoxM3DVizModel", "CfgM3D", "codVizModel"),
      B(cpModel3D, "CheckBoxM3DAplyNivCul", "CfgM3D", "codNivCul"),
      S(cpModel3D, "PalNivCul", "", nullptr),
      B(cpModel3D, "CheckBoxM3DDesCorpVol", "CfgM3D", "codDesCorpVol"),
      X(cpModel3D, "RadioButtonM3DEnt", "CfgM3D", "tipDesEntVol", 0, 1),
      B(cpModel3D, "CheckBoxM3DJoin3DS", "CfgM3D", "codJoinEnt3DS"),
      B(cpModel3D, "CheckBoxM3DVizVolum", "CfgM3D", "codVizVolum"),
      B(cpModel3D, "CheckBoxM3DCNDrawText", "CfgM3D", "codDrawText"),
      F(cpModel3D, "ComboBoxFontCNV", "CfgM3D"),
      Pg(cpModel3D, "EditRealM3DCNHtxt", "CfgM3D", "Htxt", 0.5, 50, 1.8),
      R(cpModel3D, "EditRealM3DCNWtxt", "CfgM3D", "Wtxt", 0.5, 1.5, 0.75, kDecFree),
      Pg(cpModel3D, "EditRealM3DCNDminTxt", "CfgM3D", "Dmin2txt", kPos, 1000, 100),
      B(cpModel3D, "CheckBoxM3DCNTextOutside", "CfgM3D", "codTextOutside"),
      X(cpModel3D, "RadioButtonM3DCNTipOrient", "CfgM3D", "TipOrientTxtOut", 0, 1),
      X(cpModel3D, "ColorBoxM3DCNCulPrinc", "CfgM3D", "CulCurbePrinc", 0, 255),
      Pg(cpModel3D, "EditRealM3DCNGrosPrinc", "CfgM3D", "Gcurbprin", 0, 5, 0.25),
      X(cpModel3D, "ColorBoxM3DCNCulSec", "CfgM3D", "CulCurbeSec", 0, 255),
      Pg(cpModel3D, "EditRealM3DCNGrosSec", "CfgM3D", "Gcurbsec", 0, 5, 0),
      R(cpModel3D, "EditRealM3DCNEchi", "CfgM3D", "Echi", kPos, kHuge, 0.25, kDecFree, U::UnitOnly),
      R(cpModel3D, "EditRealM3DCNZorg", "CfgM3D", "Zorg", -kHuge, kHuge, 0, kDecFree),
      N(cpModel3D, "SpinEditM3DCNFrecv", "CfgM3D", "Frecv", 0, 50),
      B(cpModel3D, "CheckBoxM3DSpline", "CfgM3D", "codSpline"),
      B(cpModel3D, "CheckBoxM3DDraw3D", "CfgM3D", "codInSpace"),
      X(cpModel3D, "ComboBoxM3DGradSpline", "CfgM3D", "GradSpl", 0, 1),
      X(cpModel3D, "ComboBoxM3DParamSpline", "CfgM3D", "TipParamSpl", 0, 2),
      // Files
      S(cpFisiere, "EditDFcod", "", "DFcod", TCtlClean::Trim),
      S(cpFisiere, "EditDFlay", "", "DFlay", TCtlClean::Trim),
      S(cpFisiere, "EditDFlin", "", "DFlin", TCtlClean::Trim),
      S(cpFisiere, "EditDFshp", "", "DFshp", TCtlClean::Trim),
      S(cpFisiere, "EditCaleBlk", "", "CaleBlk", TCtlClean::Trim),
      X(cpFisiere, "RadioGroupFileOrdCoo", "CfgFile", "tipnez", 0, 1),
      S(cpFisiere, "EditFisExtCoo", "CfgFile", "ExtCoo", TCtlClean::Clean, 16),
      S(cpFisiere, "EditFisExtRad", "CfgFile", "ExtRad", TCtlClean::Clean, 16),
      S(cpFisiere, "EditChCsv", "CfgFile", "BChCsv"),
      T(cpFisiere, "EditTineLay1", "CfgFile", "TineLay1", 31),
      T(cpFisiere, "EditTineLay2", "CfgFile", "TineLay2", 31),
      T(cpFisiere, "EditTineLay3", "CfgFile", "TineLay3", 31),
      T(cpFisiere, "EditTineLay4", "CfgFile", "TineLay4", 31),
      T(cpFisiere, "EditTineLay5", "CfgFile", "TineLay5", 31),
      TCfgCtl{cpFisiere, "ComboBoxExpVerDxf", "CfgFile", "ExpVerDxf", TCtlKind::ComboText},
      // Instrument
      S(cpInstrument, "ComboBoxListaInstr", "CfgInstrTran", "NrInstrUtilizat"),
      // Transformations
      S(cpTransformari, "ComboBoxSelMtr_DGE", "CfgInstrTran", "MtrFileDGE"),
      B(cpTransformari, "CheckBoxUseReversed_DGE", "CfgInstrTran", "UseReversedDGE"),
      B(cpTransformari, "CheckBoxAddBox_DGE", "CfgInstrTran", "AddBox"),
      B(cpTransformari, "CheckBoxAddInfo1_DGE", "CfgInstrTran", "AddInfo1"),
      B(cpTransformari, "CheckBoxAddInfo2_DGE", "CfgInstrTran", "AddInfo2"),
      B(cpTransformari, "CheckBoxAddInfoS_DGE", "CfgInstrTran", "AddInfoS"),
      B(cpTransformari, "CheckBoxAddInfoL_DGE", "CfgInstrTran", "AddInfoL"),
      B(cpTransformari, "CheckBoxAddLnk_DGE", "CfgInstrTran", "AddLnk"),
      T(cpTransformari, "EditLnkNum_DGE", "CfgInstrTran", "LnkNum"),
      S(cpTransformari, "EditLnkURL_DGE", "CfgInstrTran", "LnkURL", TCtlClean::Clean),
      X(cpTransformari, "RadioGroupModDGE", "CfgInstrTran", "ModDrawEntsDGE", 0, 1),
      S(cpTransformari, "ComboBoxSelMtr_TC", "CfgInstrTran", "MtrFileTC"),
      B(cpTransformari, "CheckBoxUseReversed_TC", "CfgInstrTran", "UseReversedTC"),
      S(cpTransformari, "FCoordTypeIniTC", "CfgInstrTran", "CooTypeIniTC"),
      X(cpTransformari, "RadioGroupModTC", "CfgInstrTran", "ModAplyTransTC", 0, 1),
      // Units
      B(cpUnitati, "CheckBoxSetUnits", "CfgUnits", "codSetCAD"),
      S(cpUnitati, "RadioGroupUnitatiTip", "CfgUnits", "TipSysUnits"),
      N(cpUnitati, "SpinEditUMNrZecCoo", "CfgUnits", "nrzeccoo", 0, 8),
      N(cpUnitati, "SpinEditUMNrZecCota", "CfgUnits", "nrzeccota", 0, 8),
      T(cpUnitati, "EditUMcoo", "CfgUnits", "UMcoo"),
      N(cpUnitati, "SpinEditUMNrZecDist", "CfgUnits", "nrzecdist", 0, 8),
      R(cpUnitati, "EditRealUMFactDist", "CfgUnits", "factUMdist", kPos, 100000, 1, kDecFree),
      T(cpUnitati, "EditUMdist", "CfgUnits", "UMdist"),
      N(cpUnitati, "SpinEditUMNrZecSupr", "CfgUnits", "nrzecsupr", 0, 8),
      R(cpUnitati, "EditRealUMFactSupr", "CfgUnits", "factUMsupr", kPos, 100000, 1, kDecFree),
      S(cpUnitati, "EditUMsupr", "CfgUnits", "UMsupr", TCtlClean::Clean),
      N(cpUnitati, "SpinEditUMNrZecVol", "CfgUnits", "nrzecvol", 0, 8),
      R(cpUnitati, "EditRealUMFactVol", "CfgUnits", "factUMvol", kPos, 100000, 1, kDecFree),
      S(cpUnitati, "EditUMvol", "CfgUnits", "UMvol", TCtlClean::Clean),
  };
  for (TCfgCtl& c : t)
    if (c.Kind == TCtlKind::Bool) c.Lo = 0, c.Hi = 1;
  return t;
}

const char* const kPageKeys[kCfgPageCount] = {"Plan",   "Points", "Graticule", "Areas",      "Tables",
                                              "Dimensions", "Planes", "Images", "Model3D",  "Files",
                                              "Instrument", "Transformations", "Units"};

}  // namespace

const char* PageKey(int page) { return page >= 0 && page < kCfgPageCount ? kPageKeys[page] : ""; }

int PageOfKey(const QString& key) {
  for (int i = 0; i < kCfgPageCount; ++i)
    if (key == QLatin1String(kPageKeys[i])) return i;
  return -1;
}

QString PageHelpTopic(int page) {
  return QStringLiteral("PlovCfg") + QLatin1String(PageKey(page)) + QStringLiteral(".htm");
}

const std::vector<TCfgCtl>& CfgCtlTable() {
  static const std::vector<TCfgCtl> table = BuildTable();
  return table;
}

const TCfgCtl* FindCfgCtl(const QString& ctl) {
  static const QHash<QString, const TCfgCtl*> index = [] {
    QHash<QString, const TCfgCtl*> h;
    for (const TCfgCtl& c : CfgCtlTable()) h.insert(QLatin1String(c.Ctl), &c);
    return h;
  }();
  return index.value(ctl, nullptr);
}

QString CleanCfgText(const QString& text) {
  QString s = text;
  for (QChar& c : s) {
    if (c == QLatin1Char(',') || c == QLatin1Char(';')) c = QLatin1Char('_');
    else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
  }
  return TrimBlanks(s);
}

TRealRange RealRangeOf(const TCfgCtl& row, int unitSystem) {
  TRealRange r{row.Lo, row.Hi, row.Init, row.Decimals, QString()};
  const bool en = unitSystem == 1;
  switch (row.Unit) {
    case TCtlUnit::Page:
    case TCtlUnit::PageLess1:
    case TCtlUnit::PageNoText: {
      if (en) {
        // "> 0" stays "> 0"; the huge bound of a read-only value stays.
        r.Lo = row.Lo == 1e-12 ? row.Lo : row.Lo / 25.4;
        r.Hi = row.Hi >= 1e306 ? row.Hi : row.Hi / 25.4;
        r.Init = row.Init / 25.4;
        r.Decimals = row.Decimals + 2;
      }
      if (row.Unit != TCtlUnit::PageNoText) r.Unit = PageUnitNames[en ? 1 : 0];
      break;
    }
    case TCtlUnit::Ground:
      if (en) {
        r.Lo = row.Lo == 1e-12 ? row.Lo : row.Lo * 1000 / 304.8;
        r.Hi = row.Hi * 1000 / 304.8;
        r.Init = row.Init * 1000 / 304.8;
      }
      r.Unit = LengthUnitNames[en ? 1 : 0];
      break;
    case TCtlUnit::UnitOnly: r.Unit = LengthUnitNames[en ? 1 : 0]; break;
    case TCtlUnit::Scale:
    case TCtlUnit::None: break;
  }
  if (qstrcmp(row.Field, "ScWtabMSO") == 0) r.Unit = QStringLiteral("%");
  return r;
}

double UnitSwitchFactor(const TCfgCtl& row, int from, int to) {
  if (from == to) return 1;
  const bool toEn = to == 1;
  switch (row.Unit) {
    case TCtlUnit::Page:
    case TCtlUnit::PageLess1:
    case TCtlUnit::PageNoText: return toEn ? 1 / 25.4 : 25.4;
    case TCtlUnit::Ground: return toEn ? 1000 / 304.8 : 304.8 / 1000;
    case TCtlUnit::Scale: return toEn ? 1.2 : 0.8333333333333334;
    default: return 1;
  }
}

QString ShownRealText(double value, int decimals) {
  if (decimals == kDecFree) {
    QString s = TrimDecZeros(FormatRealFix(value, 0, 15)).trimmed();
    // FormatRealFix shows the digits a double holds; drop the noise of the last ones.
    const QString g = QString::number(value, 'g', 15);
    if (!g.contains(QLatin1Char('e'))) s = g;
    return s;
  }
  return QString::number(value, 'f', decimals);
}

int PdmodeToImageIndex(int pdmode) {
  if (pdmode < 0 || pdmode > 100) return kPdmodeUnlisted;
  const int low = pdmode % 32;
  if (low > 4) return kPdmodeUnlisted;
  return (pdmode / 32) * 5 + low;
}

int ImageIndexToPdmode(int index) {
  if (index < 0 || index > 19) return 5;
  return (index / 5) * 32 + index % 5;
}

}  // namespace plovit::config
