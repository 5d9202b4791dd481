// Ellipsoid routines: the semi-minor axis and the sphere tests, the first
// eccentricity, the radii of curvature, the constants of the conformal sphere
// and the conversions between geodetic and geocentric coordinates.
// An ellipsoid travels as its semi-major axis a and its inverse flattening F.
#pragma once

namespace coordix {

// abs(A - B) < 0.001: the semi-axes describe a sphere.
bool IsSphereAxes(double A, double B);
// abs(F) < 1e-10 or F > 1e16: the inverse flattening describes a sphere.
bool IsSphereInvFlat(double F);
double SemiMinorAxis(double A, double F);
void SemiMinorAxis(double A, double F, double& B);
// The routine every projection set-up calls first.
void SemiMinorAndSphere(double A, double F, double& B, bool& IsSphere);

// The routines below return false on an invalid operation (their outputs are
// then not usable).
bool FirstEccentricity(double A, double B, double& E);
bool ConformalSphereConsts(double A, double B, double SinP0, double CosP0, double& E,
                           double& N, double& R);
bool RadiiOfCurvature(double A, double E, double SinPhi, double& M, double& Nu);
bool PrimeVerticalRadius(double A, double E, double SinPhi, double& Nu);

// Degrees in and out; LonOffset is the prime meridian's longitude east of
// Greenwich, added to Lon before the conversion and removed after the reverse.
void GeodeticToGeocentric(double A, double F, double LonOffset, double Lat, double Lon,
                          double H, double& X, double& Y, double& Z);
void GeocentricToGeodetic(double A, double F, double LonOffset, double X, double Y,
                          double Z, double& Lat, double& Lon, double& H);

}  // namespace coordix
