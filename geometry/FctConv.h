// Angles and coordinates as text and back, and the parsers of the text lines
// of point files. Numbers always use "." as decimal separator, whatever the
// user's locale. Angles are in degrees.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "UMconst.h"

#include <QChar>
#include <QString>

namespace plovit {

struct TAngleConvParams {
  int NrZecSec = 6;
  int NrZecGrd = 12;  // always NrZecSec + 6
  bool UseNSEW = true;
  QChar ChGrd = QChar(0x00B0);
  QChar ChMin = QChar(u'\'');
  QChar ChSec = QChar(u'"');
};

class TAngleConv {
 public:
  TAngleConv() = default;

  bool ClearZeros() const { return FClearZeros; }
  void SetClearZeros(bool v) { FClearZeros = v; }
  bool WriteGrdDec() const { return FWriteGrdDec; }
  void SetWriteGrdDec(bool v) { FWriteGrdDec = v; }
  const TAngleConvParams& AngleConvParams() const { return P; }
  void SetAngleConvParams(const TAngleConvParams& p);
  int NrZecGrd() const { return P.NrZecGrd; }
  int NrZecSec() const { return P.NrZecSec; }
  void SetNrZecSec(int v);
  bool UseNSEW() const { return P.UseNSEW; }
  void SetUseNSEW(bool v) { P.UseNSEW = v; }
  QChar ChGrd() const { return P.ChGrd; }
  QChar ChMin() const { return P.ChMin; }
  QChar ChSec() const { return P.ChSec; }
  // The zero character restores the default degree and minute signs, and
  // means "no second sign".
  void SetChGrd(QChar c) { P.ChGrd = c.isNull() ? QChar(0x00B0) : c; }
  void SetChMin(QChar c) { P.ChMin = c.isNull() ? QChar(u'\'') : c; }
  void SetChSec(QChar c) { P.ChSec = c; }

  QString GetFixedValue(double angle, bool isLatitude) const;
  QString GetValue(double angle, bool isLatitude) const;
  QString GetValueDMS(double angle, bool isLatitude, bool usePlusMinus) const;
  // The angle in a text; er is 0 on success (then non-zero and 0 returned).
  double GetValue(const QString& strAngle, bool isLatitude, int& er) const;

 private:
  TAngleConvParams P;
  bool FClearZeros = true;
  bool FWriteGrdDec = false;
};

struct TCoordConvParams {
  int NrZecXYZ = 4;
  int NrZecHe = 3;
  int NrZecNEH = 6;
};

class TCoordConv {
 public:
  bool ClearZeros() const { return FClearZeros; }
  void SetClearZeros(bool v) { FClearZeros = v; }
  TCoordType CoordType() const { return FCoordType; }
  void SetCoordType(TCoordType t) { FCoordType = t; }
  const TCoordConvParams& CoordConvParams() const { return FCoordConvParams; }
  void SetCoordConvParams(const TCoordConvParams& p) { FCoordConvParams = p; }
  int NrZec() const;
  void SetNrZec(int v);

  QString GetFixedValue(double coord) const;
  QString GetValue(double coord) const;
  // The number in the text when within +-1.6e306, else 0.
  double GetValue(const QString& strCoord) const;

 private:
  TCoordConvParams FCoordConvParams;
  bool FClearZeros = true;
  TCoordType FCoordType = ctXYZ;
};

// The converters shared by the program (defaults as above).
TAngleConv& SharedAngleConv();
TCoordConv& SharedCoordConv();

bool IsNameChar(QChar c);
bool IsNumberChar(QChar c);
bool IsAngleSepChar(QChar c);
bool IsPlainNumberText(const QString& s);
// Strict "." number: optional sign, digits, optional fraction and exponent.
bool StrToFloatDot(const QString& s, double& v);

// The degree-minute-second writer of the program (every other one calls it).
// The seconds get `decimals` decimals (at least 0) in the program's number
// format; with clearZeros their trailing zeros go while more than minDecimals
// remain (one decimal always stays). Seconds below 10 get a leading zero and a
// rounding up to 60 seconds carries into the minutes and degrees. The sign is
// "-" before the degrees (usePlusMinus) or chPos / chNeg after the seconds; a
// null sign character is left out. Empty for a value that is not finite.
QString FormatDMSText(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec, QChar chPos,
                      QChar chNeg, int decimals, bool clearZeros, int minDecimals);
// Seconds with exactly `decimals` decimals.
QString FormatDMSFix(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec,
                     QChar chPos, QChar chNeg, int decimals);
// Seconds with 9 decimals, cleared of trailing zeros down to minDecimals.
QString FormatDMS(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec,
                  QChar chPos, QChar chNeg, int minDecimals, bool clearZeros);
// Degrees from a text of decimal degrees or degrees-minutes-seconds, with an
// optional hemisphere letter before or after; er 0 on success, else 1 and def.
double AngleFromText(const QString& text, double def, int& er);

bool ParseFreePointLine(const QString& line, QString& name, double& x, double& y, double& z,
                        QString& code, bool recordInfoLine);
// The same as ParseFreePointLine (for the readers of exchange files and CAD
// answers).
bool ParseFreePointLineOut(const QString& line, QString& name, double& x, double& y, double& z,
                           QString& code, bool recordInfoLine);
bool ParsePointLine(const QString& line, QChar sep, QString& name, double& x, double& y,
                    double& z, QString& code, bool recordInfoLine);
// Delimited lines of four fields: name, two numbers, code.
bool ParsePointLine4(const QString& line, QChar sep, QString& name, double& x, double& y,
                     QString& code, bool recordInfoLine);
// Delimited lines of a name and two numbers.
bool ParsePointLineSimple(const QString& line, QChar sep, QString& name, double& x, double& y);
// A point given as separate texts (trimmed): a name, numbers within +-1.6e306
// (the third only when required; 0 when empty), a code. swap: the second
// text goes to v1 and the first to v2.
bool ParsePointTexts(const QString& name, const QString& t1, const QString& t2, const QString& t3,
                     const QString& code, bool swap, bool thirdRequired, QString& outName,
                     double& v1, double& v2, double& v3, QString& outCode);
bool ParsePointTexts(const QString& name, const QString& t1, const QString& t2, const QString& code,
                     bool swap, QString& outName, double& v1, double& v2, QString& outCode);
// The same with a latitude and a longitude read as angles (within +-90 and
// +-180 degrees) and a height.
bool ParseGeoPointTexts(const QString& name, const QString& latText, const QString& lonText,
                        const QString& hText, const QString& code, bool swap, QString& outName,
                        double& phi, double& lam, double& h, QString& outCode);
// Geographic lines: the two angles read by AngleFromText; swap: longitude first.
// A line whose angles read but lie outside their domain (latitude beyond
// +-90, longitude beyond +-360 degrees, a height beyond +-1.6e306) is no point:
// false, with refusal (when given) saying which value is out of its domain.
// Without geoDomain (lists that may also hold plane coordinates, such as the
// Google Earth entities the CAD sends) only non-finite values are refused.
bool ParseGeoPointLine(const QString& line, QChar sep, QString& name, double& phi, double& lam,
                       double& h, QString& code, bool swap, bool recordInfoLine,
                       QString* refusal = nullptr, bool geoDomain = true);
bool ParseFreeGeoPointLine(const QString& line, QString& name, double& phi, double& lam, double& h,
                           QString& code, bool swap, bool recordInfoLine,
                           QString* refusal = nullptr);
// Empty when the latitude, longitude and height are within their domain,
// else what is out of it (the writers of geographic files refuse such points).
QString GeoDomainError(double phi, double lam, double h);
bool ParseFourNumbers(const QString& text, double& a, double& b, double& c, double& d);

}  // namespace plovit
