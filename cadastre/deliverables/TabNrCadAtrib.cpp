#include "TabNrCadAtrib.h"

#include "CfgTabVUD.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FontLst.h"
#include "LspContainer.h"
#include "StoredText.h"

namespace plovit::cadastre {

namespace {

// A real with 9 decimals, trailing zeros dropped down to one.
QString Real9(double v) { return FormatRealFixMin(v, 9, 1, true); }

int CapAlign(cadastre::TAlignment a) {
  switch (a) {
    case cadastre::taLeftJustify: return 4;
    case cadastre::taRightJustify: return 6;
    default: return 5;
  }
}
int DataAlign(cadastre::TAlignment a) {
  switch (a) {
    case cadastre::taLeftJustify: return 0;
    case cadastre::taRightJustify: return 2;
    default: return 1;
  }
}

}  // namespace

bool SaveTabNrCadAtrib(const cadastre::TFileDocCad& work, uint64_t senderHandle, const QString& fileName,
                       const QStringList& lstStrTab, const TCfgTabNCA& cfg, double hchenMM, double scPlan) {
  if (work.Rows().IsEmpty() || lstStrTab.isEmpty()) return false;
  documents::TLspContainer lsp;
  lsp.OpenLspFile(fileName, false);
  bool written = false;
  auto finish = [&] {
    lsp.DoneParamLisp();
    if (senderHandle != 0)
      lsp.WriteLnText(QStringLiteral("(if (= (type qqsm) 'EXRXSUBR) (qqsm \"%1\" \"FILE_SAVED\"))")
                          .arg(QString::number(senderHandle)));
    return lsp.CloseLspFile();
  };
  try {
    lsp.InitParamLisp(QStringLiteral("PLOVIT"));
    lsp.AddFunctionFixReal();
    lsp.AddFunctionRoundReal();
    lsp.AddFunctionRoundToInt();
    lsp.AddFunctionGetValEnt();
    lsp.AddFunctionGetEntName();
    lsp.AddFunctionEntNameIs();
    lsp.AddFunctionEntGet2();
    lsp.AddFunctionEntGet3();
    lsp.AddFunctionEntMake2();
    lsp.AddFunctionLayOn();
    lsp.AddFunctionDeleteBlkXdata();
    lsp.AddFunctionTestIsBlkCuAttr();
    lsp.AddFunctionMakeAnonimBlkExData();
    lsp.AddFunctionGetLngTextBox();
    lsp.AddFunctionGetLngText();
    lsp.AddFunctionGetFactWidthText();
    lsp.AddFunctionGetBoxHeight();
    lsp.AddFunctionDesText();
    lsp.AddFunctionDesMText();
    lsp.AddFunctionGetAlignMText();
    lsp.AddFunctionDesTabelFromLst();

    const QString fontName = TFontLst::GetFontNameFromNameAndFile(cfg.Font);
    const QString fontFile = cfg.Font.contains(u';') ? StrAfterChar(cfg.Font, u';').trimmed() : QString();
    if (!fontName.isEmpty()) lsp.MakeTextStyle(fontName, fontFile);
    lsp.AddDeleteBlkWithXdata(kTabNrCadXdata);

    const TCfgTab& t = cfg.CfgTab;
    TStringsArray caps;
    TIntegerArray alCap, alData;
    TExtendedArray widths;
    for (int c = 0; c < 2; ++c) {  // the table has two columns
      // The layout keeps its captions ready for RTF: the drawing gets them
      // as they were typed.
      QString cap = regcad::StoredToPlain(t.HeadLin1.value(c));
      const QString l2 = regcad::StoredToPlain(t.HeadLin2.value(c)), l3 = regcad::StoredToPlain(t.HeadLin3.value(c));
      if (!l2.isEmpty()) cap += u'\n' + l2;
      if (!l3.isEmpty()) cap += u'\n' + l3;
      caps.append(cap);
      alCap.append(CapAlign(t.AlignHead.value(c, cadastre::taCenter)));
      alData.append(DataAlign(t.Align.value(c, cadastre::taCenter)));
      widths.append(t.DimCol.value(c));
    }
    lsp.AddMakeLstStr(QStringLiteral("LstTxtCap"), caps);
    lsp.AddMakeLstInt(QStringLiteral("LstAlCapH"), alCap);
    lsp.AddMakeLstInt(QStringLiteral("LstAlDataH"), alData);
    lsp.AddMakeLstDbl(QStringLiteral("LstWcol"), widths, 9);
    lsp.AddMakeLstDbl(QStringLiteral("LstWtxtCap"), {cfg.Wcap, cfg.Wcap}, 9);
    lsp.AddMakeLstDbl(QStringLiteral("LstWtxtData"), {cfg.Wtxt, cfg.Wtxt}, 9);
    lsp.AddMakeGridStrRows(QStringLiteral("LstTxtData"), lstStrTab, QChar(0x2022));
    lsp.AddSetReal(QStringLiteral("Glin"), cfg.Glin, 9);
    lsp.AddSetStr(QStringLiteral("fonttxt"), fontName);
    lsp.AddSetReal(QStringLiteral("htxt"), cfg.Htxt, 9);
    lsp.AddSetReal(QStringLiteral("wtxt"), cfg.Wcap, 9);
    lsp.AddSetReal(QStringLiteral("hrow"), cfg.Htxt + 2 * cfg.MgTxtV, 9);
    lsp.AddSetReal(QStringLiteral("lcol1"), t.DimCol.value(0), 9);
    lsp.AddSetReal(QStringLiteral("lcol2"), t.DimCol.value(1), 9);
    lsp.AddSetReal(QStringLiteral("SpV"), cfg.MgTxtV, 9);
    lsp.WriteLnText(QStringLiteral("(setq hcap1 (GetBoxHeight (car LstTxtCap) htxt wtxt fonttxt lcol1 hrow 0.0))"));
    lsp.WriteLnText(QStringLiteral("(setq hcap2 (GetBoxHeight (cadr LstTxtCap) htxt wtxt fonttxt lcol2 hrow 0.0))"));
    lsp.WriteLnText(QStringLiteral("(setq hcap (* (+ (FixReal (/ (+ (max hcap1 hcap2) SpV) hrow)) 1) hrow))"));
    lsp.WriteLnText(QStringLiteral("(setq LstRslt (DesTabelFromLst (getvar \"VIEWCTR\") ") + Real9(scPlan / 1000) +
                    QStringLiteral(" htxt fonttxt fonttxt ") + (cfg.UseHmax ? QStringLiteral("T") : QStringLiteral("nil")) +
                    u' ' + Real9(cfg.GetTabHmax(hchenMM)) + u' ' +
                    QStringLiteral("SpV nil 0.0 Glin Glin Glin Glin ") + QStringLiteral("nil nil ") +
                    QStringLiteral("(list hcap) LstWcol LstWtxtCap LstWtxtData nil T ") +
                    QStringLiteral("LstAlCapH LstAlDataH nil nil 1 ") +
                    QStringLiteral("\"\" \"\" \"\" \"\" LstTxtCap LstTxtData T))"));
    for (const char* l : {"(if LstRslt", "(progn",
                          "(setq entblk (MakeAnonimBlkExData (car LstRslt) (cadr LstRslt) 1.0 16))", "(if entblk",
                          "(progn", "(command \"._MOVE\" entblk \"\" (cadr LstRslt))", "(setvar \"OSMODE\" xOSMsave)",
                          "(command pause)", "))))"})
      lsp.WriteLnText(QString::fromLatin1(l));
    written = true;
  } catch (...) {
    (void)finish();
    throw;
  }
  return finish() && written;
}

}  // namespace plovit::cadastre
