// The projection vocabulary of the coordinate library: the projection kinds
// and their list (keys, EPSG method codes, names, attributes), the projection
// groups, the hemisphere type, the prime meridians, the named ellipsoids, and
// the projection parameter record TElemProj with its coefficient sets, their
// text form, defaults, comparison and the conversion from the older layout.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace coordix {

// The projection kinds, ordinals 0..115 in the order of ProjList.
enum TProjections : std::uint8_t {
  PJaea,
  PJaeqd,
  PJaeqdguam,
  PJaeqdmod,
  PJalsk,
  PJbipc,
  PJbonne,
  PJbonnes,
  PJcass,
  PJcasshyp,
  PJcc,
  PJcea,
  PJtcea,
  PJocea,
  PJcollg,
  PJeck1,
  PJeck2,
  PJeck3,
  PJeck4,
  PJeck5,
  PJeck6,
  PJeqc,
  PJeqdc,
  PJeuler,
  PJfahey,
  PJfouc,
  PJfouc_s,
  PJgall,
  PJgnom,
  PJgs48,
  PJgs50,
  PJhatano,
  PJimw_p,
  PJkav5,
  PJkav7,
  PJkrovak,
  PJkrovaki,
  PJlabrd,
  PJlaea,
  PJlcc1sp,
  PJlcc2sp,
  PJlcc1spw,
  PJlcc2spb,
  PJlcnc,
  PJlee_os,
  PJloxim,
  PJmbt_s,
  PJmbt_fps,
  PJmbtfpp,
  PJmbtfpq,
  PJmbtfps,
  PJmerc1sp,
  PJmerc2sp,
  PJmercpse,
  PJmil_os,
  PJmill,
  PJmoll,
  PJmurd1,
  PJmurd2,
  PJmurd3,
  PJnell,
  PJnell_h,
  PJnzmg,
  PJomerc,
  PJhotomerc,
  PJortho,
  PJpconic,
  PJups,
  PJpsb,
  PJpsc,
  PJpsepc,
  PJpoly,
  PJputp1,
  PJputp2,
  PJputp3,
  PJputp3p,
  PJputp4,
  PJputp4p,
  PJputp5,
  PJputp5p,
  PJputp6,
  PJputp6p,
  PJqua_aut,
  PJsinu,
  PJsomerc,
  PJsterea,
  PJstere,
  PJtopoc,
  PJtissot,
  PJtmerc,
  Pjtmerczg,
  PJtmercso,
  PJutm,
  PJvandg,
  PJvertp,
  PJvertpo,
  PJvitk1,
  PJwag1,
  PJwag2,
  PJwag3,
  PJwag4,
  PJwag5,
  PJwag6,
  PJweren,
  PJwink1,
  PJwink2,
  PJkrovakM,
  PJkrovakMi,
  PJmerc2spC,
  PJtungrid,
  PJlcc2spm,
  PJcolurb,
  PJeqearth,
  PJlcc1spb,
  PJlocortho,
  PJaeqdkar
};
inline constexpr int kProjCount = 116;

// The hemisphere of a latitude.
enum TEmisfera : std::uint8_t { teSud, teNord, tePolSud, tePolNord, teEcuator };

// The prime meridians of PrimMeridList.
enum TPrimMerid : std::uint8_t {
  pmGreenwich,
  pmLisbon,
  pmParis,
  pmBogota,
  pmMadrid,
  pmRome,
  pmBern,
  pmJakarta,
  pmFerro,
  pmBrussels,
  pmStockholm,
  pmAthens,
  pmOslo,
  pmParisRGS
};
inline constexpr int kPrimMeridCount = 14;

// The 26 length units of the plane coordinates (same order as the program's
// unit table).
enum TPlainUnits : std::uint8_t {
  puKilometer, puMeter, puDeciMeter, puCentiMeter, puMilliMeter,
  puIntlNauticalMile, puIntlInch, puIntlFoot, puIntlYard, puIntlStatuteMile,
  puIntlFathom, puIntlChain, puIntlLink, puUSSurvInch, puUSSurvFoot,
  puUSSurvYard, puUSSurvChain, puUSSurvStatuteMile, puIndianYard,
  puIndianFoot, puIndianChain, puSurvLink, puClarkeFoot, puClarkeYard,
  puClarkeLink, puClarkeChain
};

struct TProjListItem {
  const char* Key;             // persisted key, compared case-sensitively
  std::uint32_t EpsgCodes[4];  // EPSG method codes, 0 where none
  std::uint8_t EllipsoidUse;   // 0 sphere only, 1 ellipsoid only, 2 both
  std::uint8_t Property;       // 1 equal-area, 2 conformal, 3, 4, 5
  std::uint8_t Invertible;     // 1 when the kind has an inverse
  std::uint8_t Group;          // index into ProjGroupNames
  const char* Name;            // display name (UTF-8)
};
extern const TProjListItem ProjList[kProjCount];

struct TGrupProjItem {
  const char* Name;
};
extern const TGrupProjItem ProjGroupNames[7];

struct TPrimMeridItem {
  std::int32_t EpsgCode;
  const char* Name;
  double Longitude;  // degrees east of Greenwich
};
extern const TPrimMeridItem PrimMeridList[kPrimMeridCount];

struct TEllipsoidItem {
  const char* Key;
  std::uint32_t EpsgCode;  // 0 where none
  double SemiMajorAxis;    // metres
  double InvFlattening;    // 0 for a sphere
  const char* Description;
};
inline constexpr int kEllipsoidCount = 98;
inline constexpr int kEllipsoidGRS80 = 60;
inline constexpr int kEllipsoidClrk80IGN = 27;
extern const TEllipsoidItem EllipsoidList[kEllipsoidCount];

// 7 x 4 coefficients: [k][j] multiplies the k-th power of the first variable
// and, by column, the power 2j (first output) or 2j + 1 (second output) of
// the second variable.
using TMatrCoef = std::array<std::array<double, 4>, 7>;
using TVectKrovakCoef = std::array<double, 10>;

struct TMatrCoefConst {
  QString NameCoefPLtoNE;
  QString NameCoefNEtoPL;
  TMatrCoef Ma_CoefPLtoNE{};  // forward, northing
  TMatrCoef Mb_CoefPLtoNE{};  // forward, easting
  TMatrCoef MA_CoefNEtoPL{};  // inverse, latitude
  TMatrCoef MB_CoefNEtoPL{};  // inverse, longitude
};

struct TVectCoefKrovakMod {
  QString NameCoefKrovakMod;
  TVectKrovakCoef Ve_CoefKrovakMod{};
};

// The two default coefficient sets (polynomial Stereo 70 and the modified
// Krovak correction).
const TMatrCoefConst& DefaultMatrCoefConst();
const TVectCoefKrovakMod& DefaultVectCoefKrovakMod();

// The projection parameters of one conversion step. Angles in decimal
// degrees, lengths in the plane unit of the step.
struct TElemProj {
  TProjections Tproj = PJaea;
  QString Nproj;
  double Porigin = 0;       // latitude of natural origin
  double Lorigin = 0;       // longitude of natural origin
  double P1spOrAzim = 0;    // first standard parallel / azimuth
  double P2spOrAngSkw = 0;  // second standard parallel / skew angle
  double KoFact = 0;        // scale factor at the natural origin
  double EFals = 0;         // false easting
  double NFals = 0;         // false northing
  double ElipHo = 0;        // ellipsoidal height of the origin
  double ElipHv = 0;        // height of the viewing point
  double Nweight = 0;
  QString UTMzone;
  bool UseCoefConst = false;
  TMatrCoefConst MatrCoefConst;
  TVectCoefKrovakMod VectCoefKrovak;
  double Xo = 0;
  double Yo = 0;
  double Ho = 0;
  TPlainUnits plainUM = puMeter;

  // A polar stereographic variant C step of the older layout kept the
  // latitude of the standard parallel in Porigin; move it where it belongs.
  void SetParamsOldProj();
};

// Persisted key names of the 25 stored fields, in field order.
inline constexpr int kElemProjKeyCount = 25;
extern const char* const ElemProjKeys[kElemProjKeyCount];

TProjections ProjectionFromKey(const QString& key);
TPrimMerid PrimeMeridianFromName(const QString& name);
bool ProjIsInvertible(TProjections kind);
bool ProjUsesHeight(TProjections kind);
bool IsTopocentricProj(TProjections kind);
QString ProjKey(TProjections kind);
QString ProjName(TProjections kind);

bool SameWithinTol(double a, double b, double tol);
bool SameMatrCoef(const TMatrCoef& a, const TMatrCoef& b, double tol);
bool SameMatrCoefConst(const TMatrCoefConst& a, const TMatrCoefConst& b, double tol);
bool SameVectCoefKrovakMod(const TVectCoefKrovakMod& a, const TVectCoefKrovakMod& b,
                           double tol);
bool SameElemProj(const TElemProj& a, const TElemProj& b, double tol);

// Coefficient texts: values separated by ";" in row order; missing values
// become 0, values that are not numbers become 0.
void ParseMatrCoef(const QString& text, TMatrCoef& m);
void MatrCoefFromText(const QString& text, const TMatrCoef& def, TMatrCoef& m);
void ParseVectKrovakCoef(const QString& text, TVectKrovakCoef& v);
void VectKrovakCoefFromText(const QString& text, const TVectKrovakCoef& def,
                            TVectKrovakCoef& v);

}  // namespace coordix
