// EntMake: the builders of 3D polylines, polyface meshes, 3D faces and the
// volume prisms between two surfaces over one triangle.
#include "EntMake.h"

#include "EntMakeFmt.h"

#include <algorithm>

namespace plovit {

using namespace lspfmt;

namespace {

QString Head(const QString& type, int32_t colour, const QString& layer) {
  QString s = QStringLiteral("(entmake '(") + Pair(0, Quoted(type));
  if (!layer.isEmpty()) s += Pair(8, LspQuoteUnlessList(layer));
  if (colour != kLspColorByLayer) s += Pair(62, IntStr(colour));
  return s;
}
QString Vertex(double x, double y, double z, int flags) {
  return QStringLiteral("(entmake '((0 . \"VERTEX\")") + Point(10, x, y, z, 9) +
         Pair(70, IntStr(flags)) + QStringLiteral("))");
}
const QString kClose = QStringLiteral("))");

}  // namespace

// ---------------------------------------------------------------- 3D polylines

QString LspEntmakePolylineHeader(bool AClosed, double AWidth, int32_t ACadCul,
                                 const QString& ALayName) {
  const QString w = F(AWidth, 8);
  return Head(QStringLiteral("POLYLINE"), ACadCul, ALayName) + Pair(66, QStringLiteral("1")) +
         Pair(70, AClosed ? QStringLiteral("9") : QStringLiteral("8")) + Pair(40, w) +
         Pair(41, w) + kClose;
}

QString LspEntmakeVertex3D(double x, double y, double z) { return Vertex(x, y, z, 32); }

QString LspEntmakeSeqEnd(const QString& Suffix) {
  return QStringLiteral("(entmake '((0 . \"SEQEND\")))") + Suffix;
}

QString LspEntmakeSeqEndB(const QString& Suffix) { return LspEntmakeSeqEnd(Suffix); }

// ---------------------------------------------------------------- polyface meshes, 3D faces

QString LspEntmakePolyfaceHeader(int32_t VxCount, int32_t FaceCount, int32_t ACadCul,
                                 const QString& ALayName, const QString& Suffix) {
  return Head(QStringLiteral("POLYLINE"), ACadCul, ALayName) + Pair(66, QStringLiteral("1")) +
         Pair(70, QStringLiteral("64")) + Pair(71, IntStr(VxCount)) +
         Pair(72, IntStr(FaceCount)) + kClose + Suffix;
}

QString LspEntmakePolyfaceVertex(double x, double y, double z, const QString& Suffix) {
  return Vertex(x, y, z, 192) + Suffix;
}

QString LspEntmakePolyfaceFace(int32_t i1, int32_t i2, int32_t i3, int32_t i4, int32_t ACadCul,
                               const QString& Suffix) {
  return Head(QStringLiteral("VERTEX"), ACadCul, {}) + QStringLiteral("(10 0.0 0.0 0.0)") +
         Pair(70, QStringLiteral("128")) + Pair(71, IntStr(i1)) + Pair(72, IntStr(i2)) +
         Pair(73, IntStr(i3)) + Pair(74, IntStr(i4)) + kClose + Suffix;
}

QString LspEntmake3DFace(double x1, double y1, double z1, double x2, double y2, double z2,
                         double x3, double y3, double z3, double x4, double y4, double z4,
                         int32_t ACadCul, const QString& ALayName, const QString& Suffix) {
  return Head(QStringLiteral("3DFACE"), ACadCul, ALayName) + Point(10, x1, y1, z1, 9) +
         Point(11, x2, y2, z2, 9) + Point(12, x3, y3, z3, 9) + Point(13, x4, y4, z4, 9) + kClose +
         Suffix;
}

QString LspEntmake3DFaceHidden(double x1, double y1, double z1, double x2, double y2,
                               double z2, double x3, double y3, double z3, int32_t ACadCul,
                               const QString& ALayName, const QString& Suffix) {
  return Head(QStringLiteral("3DFACE"), ACadCul, ALayName) + Point(10, x1, y1, z1, 9) +
         Point(11, x2, y2, z2, 9) + Point(12, x3, y3, z3, 9) + Point(13, x1, y1, z1, 9) +
         Pair(70, QStringLiteral("8")) + kClose + Suffix;
}

// ---------------------------------------------------------------- volume prisms

QString LspInitPosNegSelSets() { return QStringLiteral("(SETQ QSETP (ssadd) QSETN (ssadd))"); }

QString LspAddLastToSelSet(bool Positive) {
  return Positive ? QStringLiteral("(SSADD (ENTLAST) QSETP)")
                  : QStringLiteral("(SSADD (ENTLAST) QSETN)");
}

QString LspDefMKPRM3DS(bool WithDirection, bool WithThreePoints) {
  QString s = QStringLiteral("(defun MKPRM3DS (X1 Y1 Z1 X2 Y2 Z2 X3 Y3 Z3 XM YM ZJ ZS / E1 E2)");
  if (WithDirection) {
    s += QStringLiteral(
        "(COMMAND\"._EXTRUDE\" (ENTLAST) \"\" \"_D\" (LIST XM YM ZJ) (LIST XM YM (+ ZS 10.0)))");
  } else {
    // Along a helper line, erased afterwards unless the extrusion took it.
    s += QStringLiteral(
        "(setq E1 (ENTLAST))"
        "(entmake (list (cons 0 \"LINE\") (cons 10 (LIST XM YM ZJ)) (cons 11 (LIST XM YM (+ ZS 10.0)))))"
        "(setq E2 (ENTLAST))"
        "(COMMAND\"._EXTRUDE\" E1 \"\" \"_P\" E2)"
        "(if (entget E2) (entdel E2))");
  }
  s += QStringLiteral("(COMMAND\"._SLICE\" (ENTLAST) \"\" ");
  if (WithThreePoints) s += QStringLiteral("\"_3\" ");
  s += QStringLiteral(
      "(LIST X1 Y1 Z1) (LIST X2 Y2 Z2) (LIST X3 Y3 Z3) (LIST XM YM (- ZJ 10.0)))"
      "(princ))");
  return s;
}

QString LspEntmakeMeshVertex(double x, double y, double z) { return Vertex(x, y, z, 64); }

QString LspVolumePrism(bool Solid, double X1, double Y1, double Zup1, double Zlow1, double X2,
                       double Y2, double Zup2, double Zlow2, double X3, double Y3, double Zup3,
                       double Zlow3, int32_t ACadCul, const QString& ALayName,
                       const QString& Suffix) {
  return Solid ? LspVolumePrismSolid(X1, Y1, Zup1, Zlow1, X2, Y2, Zup2, Zlow2, X3, Y3, Zup3,
                                     Zlow3, ACadCul, ALayName, Suffix)
               : LspVolumePrismMesh(X1, Y1, Zup1, Zlow1, X2, Y2, Zup2, Zlow2, X3, Y3, Zup3,
                                    Zlow3, ACadCul, ALayName, Suffix);
}

QString LspVolumePrismMesh(double X1, double Y1, double Zup1, double Zlow1, double X2, double Y2,
                           double Zup2, double Zlow2, double X3, double Y3, double Zup3,
                           double Zlow3, int32_t ACadCul, const QString& ALayName,
                           const QString& Suffix) {
  // Two rows of six vertices: the three vertical sides and the upper triangle.
  QString s = Head(QStringLiteral("POLYLINE"), ACadCul, ALayName) +
              QStringLiteral("(66 . 1)(70 . 16)(71 . 2)(72 . 6)(-3 (\"PLOVIT\" (1070 . 1)))") +
              kClose;
  const struct {
    double x, y, z;
  } v[12] = {{X3, Y3, Zlow3}, {X3, Y3, Zup3}, {X2, Y2, Zup2}, {X2, Y2, Zlow2},
             {X2, Y2, Zlow2}, {X2, Y2, Zup2}, {X1, Y1, Zlow1}, {X1, Y1, Zup1},
             {X1, Y1, Zup1},  {X1, Y1, Zlow1}, {X3, Y3, Zlow3}, {X3, Y3, Zup3}};
  for (const auto& p : v) s += LspEntmakeMeshVertex(p.x, p.y, p.z);
  return s + LspEntmakeSeqEnd(Suffix);
}

QString LspVolumePrismSolid(double X1, double Y1, double Zup1, double Zlow1, double X2,
                            double Y2, double Zup2, double Zlow2, double X3, double Y3,
                            double Zup3, double Zlow3, int32_t ACadCul, const QString& ALayName,
                            const QString& Suffix) {
  QString s = LspEntmakePolylineHeader(true, 0, ACadCul, ALayName) +
              LspEntmakeVertex3D(X1, Y1, Zlow1) + LspEntmakeVertex3D(X2, Y2, Zlow2) +
              LspEntmakeVertex3D(X3, Y3, Zlow3) + LspEntmakeSeqEndB({}) + QStringLiteral("\r\n");
  const double xm = (X1 + X2 + X3) / 3, ym = (Y1 + Y2 + Y3) / 3;
  const double zj = std::min({Zlow1, Zlow2, Zlow3}), zs = std::max({Zup1, Zup2, Zup3});
  const double args[] = {X1, Y1, Zup1, X2, Y2, Zup2, X3, Y3, Zup3, xm, ym, zj, zs};
  s += QStringLiteral("(MKPRM3DS");
  for (double a : args) s += u' ' + F(a, 9);
  return s + u')' + Suffix;
}

}  // namespace plovit
