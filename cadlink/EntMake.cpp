// EntMake: the builders of the 2D entity expressions (lines, circles,
// lightweight polylines, texts, block insertions and anonymous blocks).
#include "EntMake.h"

#include "EntMakeFmt.h"
#include "FctMat.h"
#include "FctStr.h"

#include <cmath>
#include <vector>

namespace plovit {

using namespace lspfmt;

namespace {

// Group 8, then the linetype rows 6 and 48 (when Linetype is given), as
// LINE, CIRCLE and the LWPOLYLINE head write them.
void AddLayer(QString& s, const QString& layer) {
  if (!layer.isEmpty()) s += Pair(8, LspQuoteUnlessList(layer));
}
void AddLinetype(QString& s, const QString& linetype, double scale) {
  if (linetype.isEmpty()) return;
  s += Pair(6, Quoted(linetype));
  if (scale > 0 && scale != 1) s += Pair(48, F(scale, 8));
}
void AddColor(QString& s, int32_t colour) {
  if (colour != kLspColorByLayer) s += Pair(62, IntStr(colour));
}
QString Open(const QString& varName) {
  return varName.isEmpty() ? QStringLiteral("(entmake '(")
                           : QStringLiteral("(setq ") + varName + QStringLiteral(" '(");
}

// Cut positions that keep every escape whole: a backslash with the character
// it escapes, the line break \r\n, and a surrogate pair. A piece that ended in
// the middle of one would end its LISP string early or lose the break.
std::vector<bool> TokenStarts(const QString& t) {
  std::vector<bool> starts(t.size() + 1, false);
  qsizetype i = 0;
  while (i < t.size()) {
    starts[i] = true;
    qsizetype len = 1;
    if (t.at(i) == u'\\') {
      if (t.mid(i, 4) == QLatin1String("\\r\\n")) {
        len = 4;
      } else if (i + 1 < t.size()) {
        len = 2;
        // An octal escape (a control character) is up to three digits long.
        while (len < 4 && i + len < t.size() && t.at(i + 1) >= u'0' && t.at(i + 1) <= u'7' &&
               t.at(i + len) >= u'0' && t.at(i + len) <= u'7')
          ++len;
      }
    } else if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
      len = 2;
    }
    i += len;
  }
  starts[t.size()] = true;
  return starts;
}

}  // namespace

// ---------------------------------------------------------------- small texts

QString LspPointList(double x, double y) {
  return QStringLiteral("(list ") + RealToStrGen0(x) + u' ' + RealToStrGen0(y) + u')';
}

QString LspPointList2D(double x, double y, int n) {
  return QStringLiteral("(list ") + F(x, n) + u' ' + F(y, n) + u')';
}

QString LspPointList3D(double x, double y, double z, int n) {
  return QStringLiteral("(list ") + F(x, n) + u' ' + F(y, n) + u' ' + F(z, n) + u')';
}

QString LspSetColor(int32_t colour) {
  return QStringLiteral("(SETVAR \"CECOLOR\" \"") + IntStr(colour) + QStringLiteral("\")");
}

QString LspSetAngleConstants() {
  return QStringLiteral(
      "(setq U2pi (* 2.0 pi) Upi1_2 (/ pi 2.0) Upi3_2 (* 3.0 Upi1_2) Upi1_4 (/ pi 4.0) "
      "Upi3_4 (* 3.0 Upi1_4) Upi5_4 (* 5.0 Upi1_4) Upi7_4 (* 7.0 Upi1_4))");
}

QString LspQuoteUnlessList(const QString& text) {
  // A name in parentheses is a name too: inside a quoted group list it would
  // never be evaluated, and as code it could do anything.
  return LispString(text);
}

QString LspPrefixCloseParens(const QString& Suffix) { return QStringLiteral("))") + Suffix; }

// ---------------------------------------------------------------- entities

QString LspEntmakeLine(double Ax1, double Ay1, double Az1, double Ax2, double Ay2, double Az2,
                       int32_t ACadCul, const QString& ALayName, const QString& ALinType,
                       double LTscale, const QString& Suffix, int n) {
  QString s = Open({}) + Pair(0, QStringLiteral("\"LINE\""));
  AddLayer(s, ALayName);
  AddLinetype(s, ALinType, LTscale);
  AddColor(s, ACadCul);
  s += Point(10, Ax1, Ay1, Az1, n);
  s += Point(11, Ax2, Ay2, Az2, n);
  return s + QStringLiteral("))") + Suffix;
}

QString LspEntmakeCircle(double Ax, double Ay, double Az, double ARz, int32_t ACadCul,
                         const QString& ALayName, const QString& ALinType, double LTscale,
                         const QString& Suffix) {
  if (!(ARz > 0)) return {};
  QString s = Open({}) + Pair(0, QStringLiteral("\"CIRCLE\""));
  AddLayer(s, ALayName);
  AddLinetype(s, ALinType, LTscale);
  AddColor(s, ACadCul);
  s += Point(10, Ax, Ay, Az, 9);
  s += Pair(40, F(ARz, 8));
  return s + QStringLiteral("))") + Suffix;
}

QString LspEntMakeLwPolyline(int32_t VxCount, int32_t ACadCul, bool ForceWriteCul,
                             double AGenWidth, double AZpoly, bool AClosed,
                             const QString& ALayName, const QString& ALinType, double ALTscale,
                             bool ALTgen, const QString& VarLstName) {
  if (!(AGenWidth >= 0)) return {};
  QString s = Open(VarLstName) + Pair(0, QStringLiteral("\"LWPOLYLINE\"")) +
              Pair(100, QStringLiteral("\"AcDbEntity\""));
  AddLayer(s, ALayName);
  AddLinetype(s, ALinType, ALTscale);
  int32_t flags = AClosed ? 1 : 0;
  if (!ALinType.isEmpty() && ALTgen) flags += 128;
  if (ForceWriteCul || ACadCul != kLspColorByLayer) s += Pair(62, IntStr(ACadCul));
  s += Pair(100, QStringLiteral("\"AcDbPolyline\""));
  s += Pair(90, IntStr(VxCount));
  s += Pair(70, IntStr(flags));
  s += Pair(43, F(AGenWidth, 8));
  s += Pair(38, F(AZpoly, 8));
  return s;
}

QString LspLwPolylineVertex(double x, double y, double bulge, double StartWidth,
                            double EndWidth, int n) {
  return QStringLiteral("(10 ") + F(x, n) + u' ' + F(y, n) + QStringLiteral(" 0.0)") +
         Pair(40, F(StartWidth, 8)) + Pair(41, F(EndWidth, 8)) + Pair(42, F(bulge, 8));
}

QString LspEntmakeText(double Ax, double Ay, double Az, double AHtxt, double AWtxt,
                       double AUtxt, double abcA, double abcC, double otmDescent,
                       int32_t AAlignH, int32_t AAlignV, int32_t ACadCul, const QString& ATxt,
                       const QString& AFontName, const QString& ALayName,
                       const QString& AuxFct, bool IsShxFont, const QString& VarLstName) {
  if (!(AHtxt > 0) || !(AWtxt > 0) || ATxt.isEmpty()) return {};
  constexpr double kPi = 3.14159265358979323846;
  double x = Ax, y = Ay;
  auto move = [&](double dir, double dist) {
    x += dist * std::cos(dir);
    y += dist * std::sin(dir);
  };
  if (AAlignH == 0) {
    move(AUtxt + kPi, abcA);
  } else if (AAlignH == 2 && !IsShxFont) {
    // The figure 1 of the ROMANS/ROMAND styles stands far from its cell's edge.
    const bool romanOne = ATxt.endsWith(u'1') && (AFontName.contains(QLatin1String("ROMANS")) ||
                                                  AFontName.contains(QLatin1String("ROMAND")));
    move(AUtxt, romanOne ? abcC / 4 : abcC);
  }
  if (AAlignV == 1) move(AUtxt - kPi / 2, otmDescent);

  QString s = Open(VarLstName) + Pair(0, QStringLiteral("\"TEXT\""));
  AddLayer(s, ALayName);
  AddColor(s, ACadCul);
  s += Point(10, x, y, Az, 9);
  s += Pair(40, F(AHtxt, 9));
  s += Pair(1, LispString(ATxt));
  s += Pair(50, F(AUtxt, 15));
  s += Pair(41, F(AWtxt, 9));
  s += Pair(7, Quoted(AFontName));
  s += Pair(72, IntStr(AAlignH));
  s += Point(11, x, y, Az, 9);
  s += Pair(73, IntStr(AAlignV));
  return s + QStringLiteral("))") + AuxFct;
}

QString LspEntmakeMText(double Ax, double Ay, double Az, double AHtxt, double AWtxt,
                        double ALtxt, double AUtxt, bool AJustified, int32_t AAlign,
                        int32_t ACadCul, const QString& ATxt, const QString& AFontName,
                        const QString& ALayName, const QString& Suffix) {
  if (!(AHtxt > 0) || !(ALtxt > 0) || ATxt.isEmpty()) return {};
  QString c = ATxt;
  c.replace(u'"', u'\'');
  // The contents keep their MTEXT codes but can never end their string; a
  // line break given as the characters CR LF becomes the paragraph code too.
  c = LispEscapeKeepCodes(c);
  if (!SameReal(AWtxt, 1, 1e-8))
    c = QStringLiteral("\\\\W") + FormatRealFix(AWtxt, 1, 2) + u';' + c;
  if (AJustified) c = QStringLiteral("\\\\pxqj;") + c;
  const QString lineBreak = QStringLiteral("\\r\\n"), paragraph = QStringLiteral("\\\\P");

  if (c.size() < kLspMTextPiece) {
    c.replace(lineBreak, paragraph);
    QString s = Open({}) + Pair(0, QStringLiteral("\"MTEXT\"")) +
                Pair(100, QStringLiteral("\"AcDbEntity\""));
    AddLayer(s, ALayName);
    AddColor(s, ACadCul);
    s += Pair(100, QStringLiteral("\"AcDbMText\""));
    s += Point(10, Ax, Ay, Az, 9);
    s += Pair(40, F(AHtxt, 9));
    s += Pair(1, u'"' + c + u'"');
    s += Pair(50, F(AUtxt, 15));
    s += Pair(41, F(ALtxt, 9));
    s += Pair(7, Quoted(AFontName));
    s += Pair(71, IntStr(AAlign));
    return s + QStringLiteral("))") + Suffix;
  }

  // Long contents: LISP strings are assembled from pieces.
  const std::vector<bool> starts = TokenStarts(c);
  QString lines, cat = QStringLiteral("(setq Txt (strcat");
  int k = 0;
  for (qsizetype pos = 0; pos < c.size();) {
    qsizetype end = std::min<qsizetype>(pos + kLspMTextPiece, c.size());
    while (end > pos + 1 && !starts[end]) --end;
    ++k;
    QString piece = c.mid(pos, end - pos);
    piece.replace(lineBreak, paragraph);
    lines += QStringLiteral("(setq S_") + IntStr(k) + QStringLiteral(" \"") + piece +
             QStringLiteral("\")\r\n");
    cat += QStringLiteral(" S_") + IntStr(k);
    pos = end;
  }
  lines += cat + QStringLiteral("))\r\n");
  QString s = QStringLiteral("(entmake (list (cons 0 \"MTEXT\")(cons 100 \"AcDbEntity\")");
  if (!ALayName.isEmpty()) s += QStringLiteral("(cons 8 ") + LspQuoteUnlessList(ALayName) + u')';
  if (ACadCul != kLspColorByLayer) s += QStringLiteral("(cons 62 ") + IntStr(ACadCul) + u')';
  s += QStringLiteral("(cons 100 \"AcDbMText\")(cons 10 ") + LspPointList3D(Ax, Ay, Az, 9) + u')';
  s += QStringLiteral("(cons 40 ") + F(AHtxt, 9) + QStringLiteral(")(cons 1 Txt)");
  s += QStringLiteral("(cons 50 ") + F(AUtxt, 15) + u')';
  s += QStringLiteral("(cons 41 ") + F(ALtxt, 9) + u')';
  s += QStringLiteral("(cons 7 ") + Quoted(AFontName) + u')';
  s += QStringLiteral("(cons 71 ") + IntStr(AAlign) + u')';
  return lines + s + QStringLiteral("))") + Suffix;
}

QString LspEntmakeInsert(double Ax, double Ay, double Az, double ASc, double ARot,
                         const QString& ALayName, const QString& ABlkName,
                         const QString& Suffix) {
  if (!(ASc > 0)) return {};
  QString s = Open({}) + Pair(0, QStringLiteral("\"INSERT\""));
  AddLayer(s, ALayName);
  s += Pair(2, Quoted(ABlkName));
  s += Point(10, Ax, Ay, Az, 9);
  const QString sc = F(ASc, 9);
  s += Pair(41, sc) + Pair(42, sc) + Pair(43, sc);
  s += Pair(50, F(ARot, 9));
  return s + QStringLiteral("))") + Suffix;
}

// ---------------------------------------------------------------- anonymous blocks

QString LspEntmakeAnonBlockBegin(double Ax, double Ay, double Az) {
  return QStringLiteral("(entmake '((0 . \"BLOCK\")(2 . \"*U\")(8 . \"0\")") +
         Point(10, Ax, Ay, Az, 9) + QStringLiteral("(70 . 1)))");
}

QString LspEntmakeEndBlock() { return QStringLiteral("(setq BlkName (entmake '((0 . \"ENDBLK\"))))"); }

namespace {
QString InsertBlockWithPoint(const QString& layer, const QString& point, int32_t id, bool xdata) {
  QString s = QStringLiteral("(if BlkName (entmake (list(cons 0 \"INSERT\")(cons 2 BlkName)");
  if (!layer.isEmpty()) s += QStringLiteral("(cons 8 ") + LispString(layer) + u')';
  s += QStringLiteral("(cons 10 ") + point + u')';
  if (xdata)
    s += QStringLiteral("(cons -3 (list (list \"PLOVIT\" (cons 1070 ") + IntStr(id) +
         QStringLiteral("))))");
  return s + QStringLiteral(")))");
}
}  // namespace

QString LspInsertBlockWithXData(double Ax, double Ay, double Az, const QString& ALayName,
                                int32_t IdXdata, bool AddXdata, const QString& VarPtName) {
  const QString point = VarPtName.isEmpty() ? LspPointList3D(Ax, Ay, Az, 9) : VarPtName;
  return InsertBlockWithPoint(ALayName, point, IdXdata, AddXdata);
}

QString LspInsertBlockAtViewCenter(const QString& ALayName, int32_t IdXdata, bool AddXdata) {
  return InsertBlockWithPoint(
      ALayName,
      QStringLiteral("(list (car (getvar \"VIEWCTR\")) (cadr (getvar \"VIEWCTR\")) 0.0)"),
      IdXdata, AddXdata);
}

}  // namespace plovit
