// TProjAll: the projection dispatcher. One object per conversion step; it
// builds the one projection family object that the parameter record's kind
// selects, forwards every forward (geodetic to grid) and inverse (grid to
// geodetic) conversion to it and reports errors through one flag.
//
// HOW A PROJECTION FAMILY PLUGS IN
// --------------------------------
// 1. Put the family in coordlib/ProjFam<Name>.h and coordlib/ProjFam<Name>.cpp
//    (for example ProjFamMercator.h/.cpp). <Name> must be a C++ identifier.
//    More than one class may live in one family file.
// 2. The family class is a plain class (no base class, no virtual functions)
//    of this shape:
//
//      class TProjMercator {
//       public:
//        // variant arguments first, then the ellipsoid and the record; sets
//        // HasError when the parameters admit no projection.
//        TProjMercator(int NoStandParalel, bool IsPseudoMercator, bool IsVariantC,
//                      double ElpA, double ElpF, const TElemProj& ElemProj,
//                      bool& HasError);
//        // outputs preset to +infinity; HasError set when the point fails.
//        void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError);
//        void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError);
//        void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
//                        double& LmaxParal_15d, double& LmaxMerid_15d);
//        void SetOnlyLocal(bool v);   // only when the family has OnlyLocal
//        // optional: points 0..n-1 at once, each as the guarded CalcPLtoNE
//        // gives it; false (nothing written) where the set-up has no such way
//        bool CalcPLtoNEMany(int n, const double* Phi, const double* Lam,
//                            double* Xn, double* Ye, bool* HasError) const;
//      };
//
//    Height-carrying families (topocentric, vertical perspective) instead
//    declare CalcPLtoNE(Phi, Lam, He, Xn, Ye, Z, HasError) and
//    CalcNEtoPL(Xn, Ye, Z, Phi, Lam, He, HasError); a family without an error
//    argument declares CalcPLtoNE(Phi, Lam, Xn, Ye) and CalcNEtoPL(Xn, Ye,
//    Phi, Lam). TProjAdapter below detects the shape at compile time.
//    The family derives from TProjFamilyRecord (ProjFamRecord.h), the one
//    record of the ellipsoid, origin and false origin. Its conversions do
//    not test the set-up error, the inputs or the finiteness of the results:
//    the dispatcher clears HasError before every call, presets Z = He
//    (forward) and He = Z (inverse), and runs every conversion through
//    ProjGuardedForward / ProjGuardedInverse below; a family's own probes
//    (map size) call the same guard. OnlyLocal goes only to the kinds that
//    take it.
// 3. The family's .cpp registers its kinds with one function defined by the
//    macro COORDIX_PROJ_FAMILY(ProjFam<Name>) (the file stem exactly):
//
//      COORDIX_PROJ_FAMILY(ProjFamMercator) {
//        reg.Add(PJmerc1sp, [](TProjections, double a, double f, const TElemProj& ep,
//                              bool& err) {
//          return MakeProj<TProjMercator>(err, 1, false, false, a, f, ep);
//        });
//        ...
//      }
//
//    MakeProj<T>(HasError, args...) constructs T(args..., HasError) inside
//    an adapter. The build (coordlib/CMakeLists.txt) scans coordlib/ProjFam*.cpp
//    and generates the call of every Register<stem> function, so nothing else
//    needs to be edited. A kind that no family registered gives the set-up
//    error (HasError true after construction) and every conversion fails.
#pragma once

#include <cmath>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "ProjConst.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

// The uniform face of a family object inside the dispatcher.
class TProjObject {
 public:
  virtual ~TProjObject() = default;
  virtual void CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye,
                          double& Z, bool& HasError) = 0;
  virtual void CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam,
                          double& He, bool& HasError) = 0;
  virtual void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                          double& LmaxParal_15d, double& LmaxMerid_15d) = 0;
  virtual void SetOnlyLocal(bool) {}
  // Points 0..n-1 at once, each exactly as CalcPLtoNE gives it (z[i] starts
  // as he[i], err[i] its error flag); the family's own conversion is called
  // without a virtual call a point.
  virtual void CalcPLtoNEMany(int n, const double* phi, const double* lam, const double* he,
                              double* xn, double* ye, double* z, bool* err) = 0;
};

// Calls the family's own conversion, whatever shape it declares.
template <class T>
void ProjFamilyForward(T& obj, double Phi, double Lam, double He, double& Xn, double& Ye,
                       double& Z, bool& HasError) {
  if constexpr (requires(T t, double d, double& o, bool& e) {
                  t.CalcPLtoNE(d, d, d, o, o, o, e);
                }) {
    obj.CalcPLtoNE(Phi, Lam, He, Xn, Ye, Z, HasError);
  } else if constexpr (requires(T t, double d, double& o, bool& e) {
                         t.CalcPLtoNE(d, d, o, o, e);
                       }) {
    obj.CalcPLtoNE(Phi, Lam, Xn, Ye, HasError);
  } else {
    obj.CalcPLtoNE(Phi, Lam, Xn, Ye);
  }
}

template <class T>
void ProjFamilyInverse(T& obj, double Xn, double Ye, double Z, double& Phi, double& Lam,
                       double& He, bool& HasError) {
  if constexpr (requires(T t, double d, double& o, bool& e) {
                  t.CalcNEtoPL(d, d, d, o, o, o, e);
                }) {
    obj.CalcNEtoPL(Xn, Ye, Z, Phi, Lam, He, HasError);
  } else if constexpr (requires(T t, double d, double& o, bool& e) {
                         t.CalcNEtoPL(d, d, o, o, e);
                       }) {
    obj.CalcNEtoPL(Xn, Ye, Phi, Lam, HasError);
  } else {
    obj.CalcNEtoPL(Xn, Ye, Phi, Lam);
  }
}

// The one guard around every conversion of a family: the outputs start at
// +infinity; a family whose set-up failed, or a point with a coordinate that
// is not a finite number, fails before the family is asked; a result that is
// not finite fails the point and leaves the outputs at +infinity. HasError
// is only ever set here; the caller clears it. A family may still report a
// failed point with its last value (for example a series that did not
// converge): that value is kept.
template <class T>
void ProjGuardedForward(T& obj, double Phi, double Lam, double He, double& Xn, double& Ye,
                        double& Z, bool& HasError) {
  Xn = Ye = kInf;
  // A sum is finite only when both terms are (or when it overflows, beyond
  // any coordinate): one test for the pair.
  if (obj.HasIniError() || !std::isfinite(Phi + Lam)) {
    HasError = true;
    return;
  }
  ProjFamilyForward(obj, Phi, Lam, He, Xn, Ye, Z, HasError);
  if (!std::isfinite(Xn + Ye)) {
    HasError = true;
    Xn = Ye = kInf;
  }
}

template <class T>
void ProjGuardedInverse(T& obj, double Xn, double Ye, double Z, double& Phi, double& Lam,
                        double& He, bool& HasError) {
  Phi = Lam = kInf;
  if (obj.HasIniError() || !std::isfinite(Xn + Ye)) {
    HasError = true;
    return;
  }
  ProjFamilyInverse(obj, Xn, Ye, Z, Phi, Lam, He, HasError);
  if (!std::isfinite(Phi + Lam)) {
    HasError = true;
    Phi = Lam = kInf;
  }
}

// The same for a plane family's own probes (map size, iterations).
template <class T>
void ProjGuardedForward(T& obj, double Phi, double Lam, double& Xn, double& Ye,
                        bool& HasError) {
  double z = 0;
  ProjGuardedForward(obj, Phi, Lam, 0.0, Xn, Ye, z, HasError);
}
template <class T>
void ProjGuardedInverse(T& obj, double Xn, double Ye, double& Phi, double& Lam,
                        bool& HasError) {
  double h = 0;
  ProjGuardedInverse(obj, Xn, Ye, 0.0, Phi, Lam, h, HasError);
}

template <class T>
class TProjAdapter final : public TProjObject {
 public:
  template <class... Args>
  explicit TProjAdapter(Args&&... args) : obj_(std::forward<Args>(args)...) {}

  T& Object() { return obj_; }

  void CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye, double& Z,
                  bool& HasError) override {
    ProjGuardedForward(obj_, Phi, Lam, He, Xn, Ye, Z, HasError);
  }
  void CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam, double& He,
                  bool& HasError) override {
    ProjGuardedInverse(obj_, Xn, Ye, Z, Phi, Lam, He, HasError);
  }
  void CalcPLtoNEMany(int n, const double* phi, const double* lam, const double* he, double* xn,
                      double* ye, double* z, bool* err) override {
    // A plane family with a block way of its own (guard included) uses it
    // where its set-up allows.
    if constexpr (requires(const T t, const double* c, double* o, bool* e) {
                    { t.CalcPLtoNEMany(n, c, c, o, o, e) } -> std::same_as<bool>;
                  }) {
      if (obj_.CalcPLtoNEMany(n, phi, lam, xn, ye, err)) {
        for (int i = 0; i < n; ++i) z[i] = he[i];
        return;
      }
    }
    for (int i = 0; i < n; ++i) {
      bool e = false;
      z[i] = he[i];
      ProjGuardedForward(obj_, phi[i], lam[i], he[i], xn[i], ye[i], z[i], e);
      err[i] = e;
    }
  }
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) override {
    obj_.GetMapSize(Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
  }
  void SetOnlyLocal(bool v) override {
    if constexpr (requires(T t) { t.SetOnlyLocal(true); }) obj_.SetOnlyLocal(v);
  }

 private:
  T obj_;
};

// Builds family T from (args..., HasError) inside an adapter.
template <class T, class... Args>
std::unique_ptr<TProjObject> MakeProj(bool& HasError, Args&&... args) {
  return std::make_unique<TProjAdapter<T>>(std::forward<Args>(args)..., HasError);
}

using TProjFactory = std::unique_ptr<TProjObject> (*)(TProjections Kind, double ElpA,
                                                      double ElpF, const TElemProj& ElemProj,
                                                      bool& HasError);

// The table of kind -> factory that the family files fill.
class TProjFamilyRegistry {
 public:
  void Add(TProjections Kind, TProjFactory Factory) {
    if (Kind < kProjCount) factories_[Kind] = Factory;
  }
  TProjFactory Get(TProjections Kind) const {
    return Kind < kProjCount ? factories_[Kind] : nullptr;
  }

 private:
  TProjFactory factories_[kProjCount] = {};
};

// The registry with every family of the build (filled once, on first use).
const TProjFamilyRegistry& ProjFamilies();

#define COORDIX_PROJ_FAMILY(Stem) \
  void Register##Stem(::coordix::TProjFamilyRegistry& reg)

class TProjAll {
 public:
  TProjAll(double ElpA, double ElpF, const TElemProj& ElemProj);
  ~TProjAll();
  TProjAll(const TProjAll&) = delete;
  TProjAll& operator=(const TProjAll&) = delete;

  bool HasError() const { return FHasError; }
  TProjections Kind() const { return FTproj; }
  // True when a family object was built for the kind.
  bool HasFamily() const { return family_ != nullptr; }

  void CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye, double& Z);
  void CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam, double& He);
  // Points 0..n-1 as CalcPLtoNE gives them one by one, each point's error in
  // err[i] (HasError then holds the last point's).
  void CalcPLtoNEMany(int n, const double* phi, const double* lam, const double* he, double* xn,
                      double* ye, double* z, bool* err);
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d, double& LMerid_1d);
  void SetOnlyLocal(bool v);

  // The family object, for callers that need the family itself (tests).
  TProjObject* Family() { return family_.get(); }

 private:
  bool FHasError = false;
  TProjections FTproj;
  double FPpol = 0;
  double FLpol = 0;
  std::unique_ptr<TProjObject> family_;
};

}  // namespace coordix
