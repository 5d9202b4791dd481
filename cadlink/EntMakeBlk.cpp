// EntMake: the calls of the LISP block functions and the text-style, zoom and
// move commands.
#include "EntMake.h"

#include "EntMakeFmt.h"
#include "FctMat.h"
#include "FisUtil.h"

#include <cmath>

namespace plovit {

using namespace lspfmt;

namespace {

QString EntBlkPoint(double x, double y) { return QStringLiteral("(list ") + F(x, 9) + u' ' + F(y, 9) + u')'; }

// "block" x y scale, the opening of every IBK call.
QString EntBlkCallHead(int n, const QString& block, double x, double y, double sc) {
  return QStringLiteral("(IBK_") + QString::number(n) + u' ' + Quoted(block) + u' ' + F(x, 9) + u' ' + F(y, 9) +
         u' ' + F(sc, 9);
}

}  // namespace

QString LspCallInsertBlock(const QString& ANmBlk, double AX, double AY, double ASc,
                           const QString& ANmAtrib, const QString& AValAtrib, bool AUseScaleZ,
                           const QString& ANmLay, double AWtxt, const QString& Suffix) {
  return EntBlkCallHead(1, ANmBlk, AX, AY, ASc) + u' ' + Quoted(ANmAtrib) + u' ' + Quoted(AValAtrib) + u' ' +
         kLspBool[AUseScaleZ] + u' ' + Quoted(ANmLay) + u' ' + F(AWtxt, 4) + u')' + Suffix;
}

QString LspCallInsertBlock2(const QString& ANmBlk, double AX, double AY, double ASc,
                            const QString& ANmAtrib1, const QString& AValAtrib1,
                            const QString& ANmAtrib2, const QString& AValAtrib2, bool AUseScaleZ,
                            const QString& ANmLay, const QString& Suffix) {
  return EntBlkCallHead(2, ANmBlk, AX, AY, ASc) + u' ' + Quoted(ANmAtrib1) + u' ' + Quoted(AValAtrib1) + u' ' +
         Quoted(ANmAtrib2) + u' ' + Quoted(AValAtrib2) + u' ' + kLspBool[AUseScaleZ] + u' ' + Quoted(ANmLay) + u')' +
         Suffix;
}

QString LspCallInsertBlock3(const QString& ANmBlk, double AX, double AY, double ASc,
                            const QString& ANmAtrib1, const QString& AValAtrib1,
                            const QString& ANmAtrib2, const QString& AValAtrib2,
                            const QString& ANmAtrib3, const QString& AValAtrib3, bool AUseScaleZ,
                            const QString& ANmLay, const QString& Suffix) {
  return EntBlkCallHead(3, ANmBlk, AX, AY, ASc) + u' ' + Quoted(ANmAtrib1) + u' ' + Quoted(AValAtrib1) + u' ' +
         Quoted(ANmAtrib2) + u' ' + Quoted(AValAtrib2) + u' ' + Quoted(ANmAtrib3) + u' ' + Quoted(AValAtrib3) + u' ' +
         kLspBool[AUseScaleZ] + u' ' + Quoted(ANmLay) + u')' + Suffix;
}

QString LspCallDelAllBlockName(const QString& BlkName) {
  return QStringLiteral("(DelAllBlockName ") + Quoted(BlkName) + u')';
}

QString LspCallDelBlockNameInWin(const QString& BlkName, double X1, double Y1, double X2, double Y2) {
  return QStringLiteral("(DelBlockNameInWin ") + Quoted(BlkName) + u' ' + EntBlkPoint(X1, Y1) + u' ' +
         EntBlkPoint(X2, Y2) + u')';
}

QString LspCallDelBlockWithAttr(const QString& BlkName, const QString& AttrName,
                                const QString& AttrVal, double X1, double Y1, double X2, double Y2) {
  return QStringLiteral("(DelBlockWithAttr ") + Quoted(BlkName) + u' ' + Quoted(AttrName) + u' ' + Quoted(AttrVal) +
         u' ' + EntBlkPoint(X1, Y1) + u' ' + EntBlkPoint(X2, Y2) + QStringLiteral(" nil)");
}

QString LspCallDelBlkXdata(int32_t IdXdata) {
  return QStringLiteral("(DelBlkXdata ") + IntStr(IdXdata) + u')';
}

QString LspCallRotLastEnt(double Xrot, double Yrot, double Rot) {
  return QStringLiteral("(RotLastEnt (list ") + RealToStrGen(Xrot) + u' ' + RealToStrGen(Yrot) + QStringLiteral(") ") +
         RealToStrGen(Rot) + u')';
}

QString LspDefineBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay,
                       double X, double Y, double Z, double Sc, bool DelInserted,
                       const QString& PtExpr) {
  QString s = QStringLiteral("(setq BlkName ") + Quoted(FileNameNoExt(BlkName)) + u')';
  if (!NmLay.isEmpty()) {
    const QString lay = Quoted(NmLay);
    s += QStringLiteral("(if (tblsearch \"LAYER\" ") + lay + QStringLiteral(")(setvar \"CLAYER\" ") + lay +
         QStringLiteral("))");
  }
  s += QStringLiteral("(if (null (tblsearch \"BLOCK\" BlkName))(setq BlkName (findfile (strcat ") + Quoted(BlkPath) +
       QStringLiteral(" BlkName \".dwg\"))))");
  const QString point = PtExpr.isEmpty() ? LspPointList3D(X, Y, Z, 9) : PtExpr;
  const QString sc = F(Sc, 9);
  s += QStringLiteral("(if BlkName(progn (command \"._INSERT\" BlkName ") + point + u' ' + sc + u' ' + sc +
       QStringLiteral(" \"\")");
  if (DelInserted) s += QStringLiteral("(entdel (entlast))");
  return s + QStringLiteral("))");
}

QString LspEnsureTextStyle(const QString& FontName, const QString& FontFile) {
  const QString name = Quoted(FontName), file = Quoted(FontFile);
  return QStringLiteral("(if (null (tblsearch \"STYLE\" ") + name + QStringLiteral("))(progn (entmake)(entmake '(") +
         QStringLiteral("(0 . \"STYLE\")(100 . \"AcDbSymbolTableRecord\")(100 . \"AcDbTextStyleTableRecord\")") +
         Pair(2, name) + QStringLiteral("(70 . 0)(40 . 0.0)(41 . 1.0)(50 . 0.0)(71 . 0)(42 . 0.2)") + Pair(3, file) +
         QStringLiteral(")))(progn (setq StyEnt (entget (tblobjname \"STYLE\" ") + name +
         QStringLiteral(")))(if (/= (strcase (cond ((cdr (assoc 3 StyEnt))) (\"\"))) (strcase ") + file +
         QStringLiteral("))(entmod (if (assoc 3 StyEnt) (subst (cons 3 ") + file +
         QStringLiteral(") (assoc 3 StyEnt) StyEnt) (append StyEnt (list (cons 3 ") + file + QStringLiteral("))))))))");
}

QString LspMoveCommand(const QString& EntVar, double FromX, double FromY, const QString& ToPt) {
  return QStringLiteral("(COMMAND \"._MOVE\" ") + EntVar + QStringLiteral(" \"\" \"_NONE\" ") + LspPointList(FromX, FromY) +
         QStringLiteral("\"_NONE\" ") + ToPt + u')';
}

QString LspZoomWindowPts(double Ax1, double Ay1, double Ax2, double Ay2) {
  if (std::fabs(Ax1 - Ax2) < 1e-8 && std::fabs(Ay1 - Ay2) < 1e-8) return LspZoomCenter(Ax1, Ay1, 10.0);
  return QStringLiteral("(command \"._ZOOM\" \"_W\" ") + EntBlkPoint(Ax1, Ay1) + EntBlkPoint(Ax2, Ay2) + u')';
}

QString LspZoomWindow(const QString& Pt1, const QString& Pt2) {
  return QStringLiteral("(command \"._ZOOM\" \"_W\" ") + Pt1 + u' ' + Pt2 + u')';
}

QString LspZoomScale(double ZoomFact) {
  return QStringLiteral("(command \"._ZOOM\" \"") + F(ZoomFact, 2) + QStringLiteral("X\")");
}

QString LspZoomCenter(double Cx, double Cy, double H) {
  return QStringLiteral("(command \"._ZOOM\" \"_C\" ") + EntBlkPoint(Cx, Cy) + u' ' + F(H, 9) + u')';
}

QString LspZoomObject(const QString& Ent) {
  return QStringLiteral("(command \"._ZOOM\" \"_OBject\" ") + Ent + QStringLiteral(" \"\")");
}

}  // namespace plovit
