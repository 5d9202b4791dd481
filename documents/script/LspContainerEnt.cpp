// The script writer's entity, block, string-list and page statements. The
// entity, block and style lines come from the CAD link's builders; every
// layer name is cleaned first.
#include "EntMake.h"
#include "FisUtil.h"
#include "FontMeasure.h"
#include "LspContainer.h"
#include "LspContainerFmt.h"
#include "MsgSink.h"

#include <QStringList>

namespace plovit::documents {

// ------------------------------------------------------------------ entities

void TLspContainer::AddLine(double Ax1, double Ay1, double Az1, double Ax2, double Ay2, double Az2,
                            int32_t ACadCul, const QString& ALayName, const QString& ALinType, double LTscale) {
  WriteLnText(LspEntmakeLine(Ax1, Ay1, Az1, Ax2, Ay2, Az2, ACadCul, CleanLayerName(ALayName), ALinType, LTscale,
                             {}, 9));
}

void TLspContainer::AddCircle(double Ax, double Ay, double Az, double ARz, int32_t ACadCul, const QString& ALayName,
                              const QString& ALinType, double LTscale) {
  WriteLnText(LspEntmakeCircle(Ax, Ay, Az, ARz, ACadCul, CleanLayerName(ALayName), ALinType, LTscale, {}));
}

void TLspContainer::AddInsert(double Ax, double Ay, double Az, double ASc, double ARot, const QString& ALayName,
                              const QString& ABlkName) {
  WriteLnText(LspEntmakeInsert(Ax, Ay, Az, ASc, ARot, CleanLayerName(ALayName), ABlkName, {}));
}

void TLspContainer::AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt,
                            int32_t AAlignH, int32_t AAlignV, int32_t ACadCul, const QString& ATxt,
                            const QString& AFontName, const QString& ALayName, bool IsShxFont,
                            const QString& VarLstName) {
  const QString txt = ReplaceMissingGlyphs(AFontName, ATxt);
  double left = 0, right = 0, descent = 0;
  if (!txt.isEmpty()) MeasureTextWithFont(nullptr, txt, AFontName, left, right, descent);
  WriteLnText(LspEntmakeText(Ax, Ay, Az, AHtxt, AWtxt, AUtxt, left * AHtxt * AWtxt, right * AHtxt * AWtxt,
                             descent * AHtxt, AAlignH, AAlignV, ACadCul, txt, AFontName, CleanLayerName(ALayName),
                             {}, IsShxFont, VarLstName));
}

void TLspContainer::AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt, double abcA,
                            double abcC, double otmDescent, int32_t AAlignH, int32_t AAlignV, int32_t ACadCul,
                            const QString& ATxt, const QString& AFontName, const QString& ALayName,
                            bool IsShxFont, const QString& VarLstName) {
  WriteLnText(LspEntmakeText(Ax, Ay, Az, AHtxt, AWtxt, AUtxt, abcA, abcC, otmDescent, AAlignH, AAlignV, ACadCul,
                             ReplaceMissingGlyphs(AFontName, ATxt), AFontName, CleanLayerName(ALayName), {},
                             IsShxFont, VarLstName));
}

void TLspContainer::AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt, double abcA,
                            double abcC, double otmDescent, int32_t AAlignH, int32_t AAlignV, int32_t ACadCul,
                            const QString& ATxt, const QString& AFontName, const QString& ALayName,
                            const QString& AuxFct, bool IsShxFont, const QString& VarLstName) {
  WriteLnText(LspEntmakeText(Ax, Ay, Az, AHtxt, AWtxt, AUtxt, abcA, abcC, otmDescent, AAlignH, AAlignV, ACadCul,
                             ATxt, AFontName, CleanLayerName(ALayName), AuxFct, IsShxFont, VarLstName));
}

void TLspContainer::AddMText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double ALtxt,
                             double AUtxt, bool AJustified, int32_t AAlign, int32_t ACadCul, const QString& ATxt,
                             const QString& AFontName, const QString& ALayName) {
  WriteLnText(LspEntmakeMText(Ax, Ay, Az, AHtxt, AWtxt, ALtxt, AUtxt, AJustified, AAlign, ACadCul, ATxt, AFontName,
                              CleanLayerName(ALayName), {}));
}

void TLspContainer::AddChen(double Xj, double Yj, double Xs, double Ys, double AWlin, int32_t ACAdCul,
                            const QString& ALayName, const QString& ALinType, double LTscale) {
  AddPoly({{Xj, Yj}, {Xs, Yj}, {Xs, Ys}, {Xj, Ys}}, AWlin, 0, true, ACAdCul, false, ALayName, ALinType, LTscale,
          false, {}, 8);
}

void TLspContainer::AddPoly(const TPoint2DArray& APntLst, double AGenWidth, double AZpoly, bool AClosed,
                            int32_t ACadCul, bool ForceWriteCul, const QString& ALayName, const QString& ALinType,
                            double ALTscale, bool ALTgen, const QString& VarLstName, int NrZec) {
  if (APntLst.size() < 2) return;
  const QString head =
      LspEntMakeLwPolyline(static_cast<int32_t>(APntLst.size()), ACadCul, ForceWriteCul, AGenWidth, AZpoly, AClosed,
                           CleanLayerName(ALayName), ALinType, ALTscale, ALTgen, VarLstName);
  if (head.isEmpty()) return;
  QString s = head;
  for (const auto& p : APntLst) s += LspLwPolylineVertex(p.x, p.y, 0, 0, 0, NrZec);
  WriteLnText(s + LspPrefixCloseParens({}));
}

void TLspContainer::AddPoly3D(const TPoint3DArray& APntLst, bool AClosed, int32_t ACadCul, const QString& ALayName) {
  if (APntLst.size() < 2) return;
  QString s = LspEntmakePolylineHeader(AClosed, 0, ACadCul, CleanLayerName(ALayName));
  for (const auto& p : APntLst) s += LspEntmakeVertex3D(p.X, p.Y, p.Z);
  WriteLnText(s + LspEntmakeSeqEnd({}) + QStringLiteral("\r\n"));
}

// ------------------------------------------------------------------ blocks

void TLspContainer::AddAntetBlkAnonim(double Ax, double Ay, double Az) {
  WriteLnText(LspEntmakeAnonBlockBegin(Ax, Ay, Az));
}

void TLspContainer::AddEndBlkAnonim() { WriteLnText(LspEntmakeEndBlock()); }

void TLspContainer::AddInsertBlkAnonim(double Ax, double Ay, double Az, const QString& ALayName, int32_t IdXdata,
                                       bool AddXdata, const QString& VarPtName) {
  WriteLnText(LspInsertBlockWithXData(Ax, Ay, Az, CleanLayerName(ALayName), IdXdata, AddXdata, VarPtName));
}

void TLspContainer::AddInsertBlkAnonim(const QString& ALayName, int32_t IdXdata, bool AddXdata) {
  WriteLnText(LspInsertBlockAtViewCenter(CleanLayerName(ALayName), IdXdata, AddXdata));
}

void TLspContainer::AddSetPiValues() { WriteLnText(LspSetAngleConstants()); }

void TLspContainer::AddDeleteBlkWithXdata(int32_t IdXdata) { WriteLnText(LspCallDelBlkXdata(IdXdata)); }

QString TLspContainer::BlockNameRefused(const QString& BlkName) {
  static const QString kPathChars = QStringLiteral("\\/<>\";");
  QString bad;
  for (const QChar c : kPathChars)
    if (BlkName.contains(c)) bad += c;
  return bad;
}

bool TLspContainer::InsertableBlockName(const QString& BlkName) {
  const QString bad = BlockNameRefused(BlkName);
  if (bad.isEmpty()) return true;
  QStringList shown;
  for (const QChar c : bad) shown << QString(c);
  MsgSink().ShowErrMsg(QStringLiteral("The block name \u201C%1\u201D holds %2, which the CAD reads as a path or a "
                                             "command answer: the block is not inserted.")
                                  .arg(BlkName, shown.join(u' ')),
                              false, false, true);
  return false;
}

void TLspContainer::AddInsertBlkWith_1Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib,
                                            const QString& AValAtrib, double AX, double AY, double ASc,
                                            double AWtxt, bool AUseScaleZ) {
  if (!InsertableBlockName(ANmBlk)) return;
  WriteLnText(LspCallInsertBlock(ANmBlk, AX, AY, ASc, ANmAtrib, AValAtrib, AUseScaleZ, CleanLayerName(ANmLay),
                                 AWtxt, {}));
}

void TLspContainer::AddInsertBlkWith_2Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib1,
                                            const QString& ANmAtrib2, const QString& AValAtrib1,
                                            const QString& AValAtrib2, double AX, double AY, double ASc,
                                            bool AUseScaleZ) {
  if (!InsertableBlockName(ANmBlk)) return;
  WriteLnText(LspCallInsertBlock2(ANmBlk, AX, AY, ASc, ANmAtrib1, AValAtrib1, ANmAtrib2, AValAtrib2, AUseScaleZ,
                                  CleanLayerName(ANmLay), {}));
}

void TLspContainer::AddInsertBlkWith_3Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib1,
                                            const QString& ANmAtrib2, const QString& ANmAtrib3,
                                            const QString& AValAtrib1, const QString& AValAtrib2,
                                            const QString& AValAtrib3, double AX, double AY, double ASc,
                                            bool AUseScaleZ) {
  if (!InsertableBlockName(ANmBlk)) return;
  WriteLnText(LspCallInsertBlock3(ANmBlk, AX, AY, ASc, ANmAtrib1, AValAtrib1, ANmAtrib2, AValAtrib2, ANmAtrib3,
                                  AValAtrib3, AUseScaleZ, CleanLayerName(ANmLay), {}));
}

void TLspContainer::AddDelAllBlock(const QString& BlkName) { WriteLnText(LspCallDelAllBlockName(BlkName)); }

void TLspContainer::AddDelBlockInsideWin(const QString& BlkName, double X1, double Y1, double X2, double Y2) {
  WriteLnText(LspCallDelBlockNameInWin(BlkName, X1, Y1, X2, Y2));
}

void TLspContainer::AddDelBlockWithAttrInsideWin(const QString& BlkName, const QString& AttrName,
                                                 const QString& AttrVal, double X1, double Y1, double X2,
                                                 double Y2) {
  WriteLnText(LspCallDelBlockWithAttr(BlkName, AttrName, AttrVal, X1, Y1, X2, Y2));
}

void TLspContainer::AddInsertBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay, double X,
                                   double Y, double Z, double Sc, bool DelInserted) {
  // a file name given for the block: the block is named by its base name
  if (!InsertableBlockName(FileNameNoExt(BlkName))) return;
  WriteLnText(LspDefineBlock(BlkName, BlkPath, CleanLayerName(NmLay), X, Y, Z, Sc, DelInserted, {}));
}

void TLspContainer::AddInserBlockImpl(bool WithAttr, const QString& BlkName, const QString& BlkPath,
                                      const QString& NmLay, double X, double Y, double Z, double Sc, double Wtxt,
                                      bool DelInsideWin, double X1, double Y1, double X2, double Y2,
                                      const QString& FirstAttr, const QString& NmAtrib) {
  if (!InsertableBlockName(BlkName)) return;
  if (DelInsideWin) {
    if (WithAttr) AddDelBlockWithAttrInsideWin(BlkName, NmAtrib, FirstAttr, X1, Y1, X2, Y2);
    else AddDelBlockInsideWin(BlkName, X1, Y1, X2, Y2);
  }
  if (!FirstAttr.isEmpty()) AddInsertBlkWith_1Atrib(BlkName, NmLay, NmAtrib, FirstAttr, X, Y, Sc, Wtxt, false);
  else AddInsertBlock(BlkName, BlkPath, NmLay, X, Y, Z, Sc, false);
}

void TLspContainer::AddInserBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay, double X,
                                  double Y, double Z, double Sc, double Wtxt, bool DelInsideWin, double X1,
                                  double Y1, double X2, double Y2, const QString& FirstAttr,
                                  const QString& NmAtrib) {
  AddInserBlockImpl(false, BlkName, BlkPath, NmLay, X, Y, Z, Sc, Wtxt, DelInsideWin, X1, Y1, X2, Y2, FirstAttr,
                    NmAtrib);
}

void TLspContainer::AddInserBlockWithAttr(const QString& BlkName, const QString& BlkPath, const QString& NmLay,
                                          double X, double Y, double Z, double Sc, double Wtxt, bool DelInsideWin,
                                          double X1, double Y1, double X2, double Y2, const QString& FirstAttr,
                                          const QString& NmAtrib) {
  AddInserBlockImpl(true, BlkName, BlkPath, NmLay, X, Y, Z, Sc, Wtxt, DelInsideWin, X1, Y1, X2, Y2, FirstAttr,
                    NmAtrib);
}

void TLspContainer::AddRotLastEnt(double Xrot, double Yrot, double Rot) {
  WriteLnText(LspCallRotLastEnt(Xrot, Yrot, Rot));
}

// ------------------------------------------------------------------ string lists

void TLspContainer::InitLstStrings(const QString& LstVarName, const QString& PrefixStr, int32_t MaxLenStr) {
  FStrVarLst = QStringLiteral("(setq ") + LstVarName + QStringLiteral(" (list ");
  FStrPrefix = PrefixStr.left(16);
  FPozStrVar = 0;
  FMaxLenStr = MaxLenStr;
}

void TLspContainer::AddStrToLstStrings(const QString& StrValue, bool UsedToSaveLdata) {
  ++FPozStrVar;
  const QString name = FStrPrefix + QString::number(FPozStrVar);
  const int piece = PieceLen();
  if (StrValue.size() <= piece) {
    AddSetStr(name, StrValue, UsedToSaveLdata);
    FStrVarLst += name + u' ';
    return;
  }
  FStrVarLst += QStringLiteral("(strcat");
  qsizetype pos = 0;
  int k = 0;
  auto put = [&](const QString& part) {
    const QString pieceName = name + u'_' + QString::number(++k);
    AddSetStr(pieceName, part, UsedToSaveLdata);
    FStrVarLst += u' ' + pieceName;
  };
  while (StrValue.size() - pos > kLongText) {
    put(StrValue.mid(pos, piece));
    pos += piece;
  }
  if (pos < StrValue.size()) put(StrValue.mid(pos));
  FStrVarLst += QStringLiteral(") ");
}

void TLspContainer::DoneLstStrings() { WriteLnText(TrimBlanks(FStrVarLst) + QStringLiteral("))")); }

// ------------------------------------------------------------------ frames and corner marks

void TLspContainer::DrawColturi(double Xi, double Yi, double Wcolt, double Hcolt, double Dcolt, int32_t CulCad,
                                const QString& LayPageColt, bool ClosePoly) {
  const double Xr = Xi + Wcolt, Yb = Yi - Hcolt;
  const TPoint2DArray marks[4] = {
      {{Xi, Yi - Dcolt}, {Xi, Yi}, {Xi + Dcolt, Yi}},
      {{Xr - Dcolt, Yi}, {Xr, Yi}, {Xr, Yi - Dcolt}},
      {{Xr, Yb + Dcolt}, {Xr, Yb}, {Xr - Dcolt, Yb}},
      {{Xi + Dcolt, Yb}, {Xi, Yb}, {Xi, Yb + Dcolt}},
  };
  for (const auto& m : marks) AddPoly(m, 0, 0, ClosePoly, CulCad, false, LayPageColt, {}, 1, false, {}, 8);
}

void TLspContainer::DrawFrame(double Xstg, double Ysus, double W, double H, double Gr, const QString& LayPage) {
  AddPoly({{Xstg, Ysus}, {Xstg + W, Ysus}, {Xstg + W, Ysus - H}, {Xstg, Ysus - H}}, Gr, 0, true, kLspColorByLayer,
          false, LayPage, {}, 1, false, {}, 8);
}

void TLspContainer::DrawHorizLine(double Xstg, double Y, double W, double Gr) {
  AddPoly({{Xstg, Y}, {Xstg + W, Y}}, Gr, 0, false, kLspColorByLayer, false, {}, {}, 1, false, {}, 8);
}

void TLspContainer::DrawVertLine(double X, double Ysus, double H, double Gr) {
  AddPoly({{X, Ysus}, {X, Ysus - H}}, Gr, 0, false, kLspColorByLayer, false, {}, {}, 1, false, {}, 8);
}

void TLspContainer::DrawColturiViaLsp(const QString& varSel, const QString& varXins, const QString& varYins,
                                      const QString& varWpag, const QString& varHpag, double Dcolt, int32_t CulCad,
                                      const QString& LayPageColt, bool ClosePoly) {
  WriteLnText(QStringLiteral("(setq Dcolt ") + documents::Fix(Dcolt, 9) + u')');
  WriteLnText(QStringLiteral("(setq X ") + varXins + u')');
  WriteLnText(QStringLiteral("(setq Y ") + varYins + u')');
  QString head = QStringLiteral("(setq ent (EntMake2 (list (cons 0 \"LWPOLYLINE\") (cons 100 \"AcDbEntity\") ");
  const QString lay = CleanLayerName(LayPageColt);
  if (!lay.isEmpty()) head += QStringLiteral("(cons 8 ") + LispString(lay) + QStringLiteral(") ");
  head += QStringLiteral("(cons 100 \"AcDbPolyline\") ");
  if (CulCad != kLspColorByLayer) head += QStringLiteral("(cons 62 %1) ").arg(CulCad);
  head += QStringLiteral("(cons 90 3) ") + (ClosePoly ? QStringLiteral("(cons 70 1)") : QStringLiteral("(cons 70 0)")) +
          QStringLiteral(" (cons 43 0.0) (cons 38 0.0)");
  static const char* const kVertices[4][3] = {
      {"X (- Y Dcolt)", "X Y", "(+ X Dcolt) Y"},
      {"(- X Dcolt) Y", "X Y", "X (- Y Dcolt)"},
      {"X (+ Y Dcolt)", "X Y", "(- X Dcolt) Y"},
      {"(+ X Dcolt) Y", "X Y", "X (+ Y Dcolt)"},
  };
  const QString moves[4] = {{},
                            QStringLiteral("(setq X (+ ") + varXins + u' ' + varWpag + QStringLiteral("))"),
                            QStringLiteral("(setq Y (- ") + varYins + u' ' + varHpag + QStringLiteral("))"),
                            QStringLiteral("(setq X ") + varXins + u')'};
  for (int m = 0; m < 4; ++m) {
    if (!moves[m].isEmpty()) WriteLnText(moves[m]);
    WriteLnText(head);
    for (const char* v : kVertices[m])
      WriteLnText(QStringLiteral("(cons 10 (list ") + QLatin1String(v) +
                  QStringLiteral(" 0.0)) (cons 40 0.0) (cons 41 0.0) (cons 42 0.0)"));
    WriteLnText(QStringLiteral(")))"));
    WriteLnText(QStringLiteral("(if ent (ssadd ent ") + varSel + QStringLiteral("))"));
  }
}

void TLspContainer::DrawColturiViaLsp(const QString& varSel, double mmpl, const TPaperProp& PaperProp,
                                      const QString& LayPageColt) {
  DrawColturiViaLsp(varSel, QStringLiteral("Xins"), QStringLiteral("Yins"), QStringLiteral("Wpag"),
                    QStringLiteral("Hpag"), mmpl * 10, kLspColorByLayer, LayPageColt, false);
  const TPaperProp& p = PaperProp;
  const double a = std::min({mmpl * 3, p.MgPrinStg, p.MgPrinSus, p.Wpag - p.MgPrinStg - p.Wprn,
                             p.Hpag - p.MgPrinSus - p.Hprn});
  if (!(a > mmpl * 0.3)) return;
  WriteLnText(QStringLiteral("(setq Xprn (+ Xins MgPrinStg))"));
  WriteLnText(QStringLiteral("(setq Yprn (- Yins MgPrinSus))"));
  WriteLnText(QStringLiteral("(setq Wprn ") + documents::Fix(p.Wprn, 9) + u')');
  WriteLnText(QStringLiteral("(setq Hprn ") + documents::Fix(p.Hprn, 9) + u')');
  DrawColturiViaLsp(varSel, QStringLiteral("Xprn"), QStringLiteral("Yprn"), QStringLiteral("Wprn"),
                    QStringLiteral("Hprn"), -a, 1, LayPageColt, true);
}

void TLspContainer::DrawChenPageViaLsp(const QString& varSel, const TPaperProp& PaperProp, const QString& LayPage) {
  const TPaperProp& p = PaperProp;
  WriteLnText(QStringLiteral("(setq Xc0 (+ Xins ") + documents::Fix(p.MgChenStg, 9) + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq Yc0 (- Yins ") + documents::Fix(p.MgChenSus, 9) + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq Xc1 (+ Xc0 ") + documents::Fix(p.Wchen, 9) + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq Yc1 Yc0)"));
  WriteLnText(QStringLiteral("(setq Xc2 Xc1)"));
  WriteLnText(QStringLiteral("(setq Yc2 (- Yc1 ") + documents::Fix(p.Hchen, 9) + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq Xc3 Xc0)"));
  WriteLnText(QStringLiteral("(setq Yc3 Yc2)"));
  WriteLnText(QStringLiteral("(setq ent (EntMakeBoxPoly ") + documents::Layer(LayPage) + u' ' + documents::Fix(p.GrChen, 9) +
              QStringLiteral(" (list Xc0 Yc0) (list Xc1 Yc1) (list Xc2 Yc2) (list Xc3 Yc3)))"));
  WriteLnText(QStringLiteral("(if ent (ssadd ent ") + varSel + QStringLiteral("))"));
}

void TLspContainer::DrawEntTextViaLsp(const QString& varSel, const QString& varXt, const QString& varYt,
                                      const QString& varWt, double Htxt, double Utxt, int32_t AlignH,
                                      int32_t AlignV, int32_t CulCad, const QString& Txt, const QString& FontName,
                                      const QString& NmLay, bool IsShxFont) {
  const QString txt = ReplaceMissingGlyphs(FontName, Txt);
  if (!(Htxt > 0) || txt.isEmpty()) return;
  double left = 0, right = 0, descent = 0;
  MeasureTextWithFont(nullptr, txt, FontName, left, right, descent);
  WriteLnText(QStringLiteral("(setq abcA ") + documents::Fix(left * Htxt, 9) + u')');
  WriteLnText(QStringLiteral("(setq abcA (* abcA ") + varWt + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq abcC ") + documents::Fix(right * Htxt, 9) + u')');
  WriteLnText(QStringLiteral("(setq abcC (* abcC ") + varWt + QStringLiteral("))"));
  WriteLnText(QStringLiteral("(setq otmDescent ") + documents::Fix(descent * Htxt, 9) + u')');
  WriteLnText(QStringLiteral("(setq Hti ") + documents::Fix(Htxt, 9) + u')');
  WriteLnText(QStringLiteral("(setq Uti ") + documents::Fix(Utxt, 9) + u')');
  WriteLnText(QStringLiteral("(setq pti (list ") + varXt + u' ' + varYt + QStringLiteral(" 0.0))"));
  if (AlignH == 0) {
    WriteLnText(QStringLiteral("(setq U (+ Uti pi))"));
    WriteLnText(QStringLiteral("(setq pti (polar pti U abcA))"));
  } else if (AlignH == 2 && !IsShxFont) {
    const bool romanOne = txt.endsWith(u'1') && (FontName.contains(QLatin1String("ROMANS")) ||
                                                 FontName.contains(QLatin1String("ROMAND")));
    WriteLnText(romanOne ? QStringLiteral("(setq pti (polar pti Uti (/ abcC 4.0)))")
                         : QStringLiteral("(setq pti (polar pti Uti abcC))"));
  }
  if (AlignV == 1) {
    WriteLnText(QStringLiteral("(setq U (- Uti (/ pi 2.0)))"));
    WriteLnText(QStringLiteral("(setq pti (polar pti U otmDescent))"));
  }
  // The entity's text through the LISP escape alone: it reaches the drawing as given.
  AddSetStr(QStringLiteral("ATxt"), txt, true);
  QString s = QStringLiteral("(setq ent (EntMake2 (list (cons 0 \"TEXT\") ");
  const QString lay = CleanLayerName(NmLay);
  if (!lay.isEmpty()) s += QStringLiteral("(cons 8 ") + LispString(lay) + QStringLiteral(") ");
  if (CulCad != kLspColorByLayer) s += QStringLiteral("(cons 62 %1) ").arg(CulCad);
  s += QStringLiteral("(cons 10 pti) (cons 40 Hti) (cons 1 ATxt) (cons 50 Uti) (cons 41 ") + varWt +
       QStringLiteral(") (cons 7 ") + LispString(FontName) + QStringLiteral(") (cons 72 %1) (cons 11 pti) (cons 73 %2))))")
           .arg(AlignH)
           .arg(AlignV);
  WriteLnText(s);
  WriteLnText(QStringLiteral("(if ent (ssadd ent ") + varSel + QStringLiteral("))"));
}

}  // namespace plovit::documents
