// GeometryLsp: LISP lines of TPoly2D, TPoly3D and TCircle.
#include "GeometryLsp.h"

#include "EntMake.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Geometry.h"

#include <QStringList>

namespace plovit {

QString LspTextOf(const TPoly2D& Poly, const QString& AuxFct) {
  if (Poly.Count() < 2) return {};
  // A negative width gives no head; the vertices alone would be a broken line.
  QString s = LspEntMakeLwPolyline(Poly.Count(), Poly.Color(), true, Poly.GenWidth(),
                                   Poly.CotaPoly(), Poly.Closed(), Poly.NmLay(), {}, 1, false, {});
  if (s.isEmpty()) return {};
  for (int i = 0; i < Poly.Count(); ++i) {
    const TPt2DRec p = Poly.GetPoint(i);
    s += LspLwPolylineVertex(p.X, p.Y, p.Bul, 0, 0, 8);
  }
  return s + LspPrefixCloseParens(AuxFct);
}

QString LspTextOf(const TPoly3D& Poly, const QString& AuxFct) {
  if (Poly.Count() < 2) return {};
  QString s = LspEntmakePolylineHeader(Poly.Closed(), 0, Poly.Color(), Poly.NmLay());
  for (int i = 0; i < Poly.Count(); ++i) {
    const TPt3DRec p = Poly.GetPoint(i);
    s += LspEntmakeVertex3D(p.X, p.Y, p.Z);
  }
  return s + LspEntmakeSeqEndB(AuxFct);
}

QString LspTextOf(const TCircle& Circle, const QString& AuxFct) {
  return LspEntmakeCircle(Circle.XC(), Circle.YC(), Circle.ZC(), Circle.Radius(), Circle.Color(),
                          Circle.NmLay(), {}, 1, AuxFct);
}

namespace {
// The file is in the ANSI code page: every other character of an entity's
// line is written as the \\U+XXXX escape that the CAD reads back.
QString LspFileLine(const QString& line) { return EscapeNonAscii(line); }

bool AppendLine(const QString& line, const QString& fileName, bool useAppend) {
  if (line.isEmpty()) return true;
  QStringList lines;
  // A script that exists but cannot be read is left as it is, not replaced.
  if (useAppend && IsFilePresent(fileName) && !LoadListFromFile(fileName, &lines)) return false;
  lines.append(LspFileLine(line));
  return SaveListToFile(lines, fileName, etANSI);
}
}  // namespace

bool WriteLspTextsToFile(const QStringList& Texts, const QString& FileName) {
  QStringList lines;
  lines.reserve(Texts.size());
  for (const QString& t : Texts)
    if (!t.isEmpty()) lines.append(LspFileLine(t));
  return SaveListToFile(lines, FileName, etANSI);
}

bool WriteToLspFile(const TPoly2D& Poly, const QString& FileName, const QString& AuxFct,
                    bool UseAppend) {
  const QString line = LspTextOf(Poly, AuxFct);
  // A polyline with its vertices but no line for them (a negative width):
  // nothing was written, which is not a success.
  if (line.isEmpty() && Poly.Count() >= 2) return false;
  return AppendLine(line, FileName, UseAppend);
}

bool WriteToLspFile(const TPoly3D& Poly, const QString& FileName, const QString& AuxFct,
                    bool UseAppend) {
  return AppendLine(LspTextOf(Poly, AuxFct), FileName, UseAppend);
}

bool WriteToLspFile(const TCircle& Circle, const QString& FileName, const QString& AuxFct,
                    bool UseAppend) {
  return AppendLine(LspTextOf(Circle, AuxFct), FileName, UseAppend);
}

}  // namespace plovit
