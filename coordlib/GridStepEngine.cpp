// The grid step of the model calculator over the grid files of the library:
// a grid operation opens its file through TGeoGridFile, which detects the
// format and applies the shifts forward or inverse.
#include "CalcModel.h"
#include "GeoGridFile.h"

namespace coordix {

static_assert(int(gsH) == int(geogrid::gsH) && int(gsNE) == int(geogrid::gsNE) &&
              int(gsPL) == int(geogrid::gsPL) && int(gsNEH) == int(geogrid::gsNEH) &&
              int(gsPLh) == int(geogrid::gsPLh) && int(gsXYZ) == int(geogrid::gsXYZ));
static_assert(int(imBilinear) == int(geogrid::imBilinear) &&
              int(imBicubicSpline) == int(geogrid::imBicubicSpline) &&
              int(imBiquadratic) == int(geogrid::imBiquadratic) &&
              int(imNone) == int(geogrid::imNone));

namespace {

class TGeoGridStep : public TGridStepEngine {
 public:
  TGeoGridStep(TGridStructure gs, TInterpolMeth im, const QString& path)
      : FGrid(static_cast<geogrid::TGridStructure>(gs), static_cast<geogrid::TInterpolMeth>(im)) {
    FGrid.InitGridFile(path);
  }
  // The calculator adds the message base itself: hand it the grid's own code.
  int MsgErr() const override { return FGrid.Code(); }
  QString MsgTxt() const override { return FGrid.MsgTxt(); }
  void doInterpolation(double X, double Y, double Z, double dEpoch, double FactScaleToUM,
                       int Sign, double& Xo, double& Yo, double& Zo) override {
    FGrid.doInterpolation(X, Y, Z, dEpoch, FactScaleToUM, Sign, Xo, Yo, Zo);
  }
  int doInterpolationMany(int m, const double* X, const double* Y, const double* Z, double dEpoch,
                          double FactScaleToUM, int Sign, double* Xo, double* Yo,
                          double* Zo) override {
    return FGrid.doInterpolationMany(m, X, Y, Z, dEpoch, FactScaleToUM, Sign, Xo, Yo, Zo);
  }
  bool ClearPointError() override {
    FGrid.ClearPointError();
    return true;
  }

 private:
  geogrid::TGeoGridFile FGrid;
};

}  // namespace

int TGridStepEngine::doInterpolationMany(int m, const double* X, const double* Y, const double* Z,
                                         double dEpoch, double FactScaleToUM, int Sign,
                                         double* Xo, double* Yo, double* Zo) {
  for (int j = 0; j < m; ++j) {
    Xo[j] = X[j], Yo[j] = Y[j], Zo[j] = Z[j];
    doInterpolation(X[j], Y[j], Z[j], dEpoch, FactScaleToUM, Sign, Xo[j], Yo[j], Zo[j]);
    if (MsgErr() > 0) return j;
  }
  return m;
}

std::unique_ptr<TGridStepEngine> MakeGeoGridStep(TGridStructure GridType, TInterpolMeth InterpolMeth,
                                                 const QString& Path) {
  return std::make_unique<TGeoGridStep>(GridType, InterpolMeth, Path);
}

}  // namespace coordix
