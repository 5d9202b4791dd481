// The radiated-point calculation of a measurement job: every station
// oriented on its backsights, the readings corrected for collimation and
// index error, the slope distances reduced for earth curvature and
// refraction (k = 0.13) and to the projection plane, the points radiated,
// points measured by direction only from two stations intersected, missing
// station and backsight points computed from other stations, and points
// determined more than once averaged and checked against the tolerances.
// A deviation is out of tolerance when it exceeds half the tolerance.
#include "Mas.h"

#include "FctStr.h"
#include "UtilAng.h"

#include <cmath>

namespace plovit::survey {

namespace {


double NormRad(double a) {
  a = std::fmod(a, 2 * kMasPi);
  if (a < 0) a += 2 * kMasPi;
  return a >= 2 * kMasPi ? 0 : a;
}

// The grid azimuth from (n0, e0) to (n1, e1), grads in [0, 400).
double AzimuthGrad(double n0, double e0, double n1, double e1) {
  return NormGrad(std::atan2(e1 - e0, n1 - n0) * 200 / kMasPi);
}

QString Fix(double x, int decimals) { return RealToStrFix(x, decimals).trimmed(); }

// A signed deviation moved towards 0 by half the tolerance.
// By how much a deviation exceeds half its tolerance: an amount, whichever
// side of the mean the deviation lies on.
double Excess(double dev, double tol) { return std::abs(dev) - tol / 2; }

}  // namespace

// The steps of the calculation over one job (the job's private parts).
class TMasCalc {
 public:
  explicit TMasCalc(TMas& m) : M(m), O(m.FOptCalcRad) {}

  // Face reduction: the readings of either face brought to face left.
  void ReduceFaces(double hz, double v, double& hz2, double& v2) const {
    double k = 0;
    if (std::abs(O.ColHz) >= 1e-8) {
      const double s = std::sin(NormRad(v * kMasPi / 200));
      if (std::abs(s) >= 1e-10) k = O.ColHz / s;
    }
    if (v >= 0 && v < 200) {
      hz2 = NormGrad(hz + k);
      v2 = NormGrad(v + O.IdxVt);
    } else {
      hz2 = NormGrad(hz + k + 200);
      v2 = NormGrad(400 - (v + O.IdxVt));
    }
  }

  // A point radiated from a station point with orientation om.
  recrad RadPoint(const recnez& st, double hs, double om, const recmas& m) const {
    double hz2, v2;
    ReduceFaces(m.hz, m.vt, hz2, v2);
    const double t = NormRad((om + hz2) * kMasPi / 200), z = NormRad(v2 * kMasPi / 200);
    const double s = m.di;
    double d, dh;
    if (O.RedCK) {
      const double y = s * std::sin(z);
      dh = s * std::cos(z) + 6.8e-8 * y * y;
      d = s * std::sin(z + 6.5e-7 * y) - 1.57e-7 * dh * y;
    } else {
      d = s * std::sin(z);
      dh = s * std::cos(z);
    }
    if (O.DstStad) {
      d *= std::sin(z);
      dh *= std::sin(z);
    }
    d *= O.FactSc;
    recrad r;
    r.dp = m.pm;
    r.n = st.n + d * std::cos(t);
    r.e = st.e + d * std::sin(t);
    r.z = O.CalcZ ? st.z + dh + hs - m.hr : 0;
    r.cod = m.cod.trimmed();
    r.utl = true;
    return r;
  }

  // The point of a name: a known point, else (with tryToFind) one computed
  // from other stations' measurements.
  bool PointOf(int id, const QString& name, bool tryToFind, recnez& p, bool& tolError) {
    if (id < 0) id = M.FindPnt(name);
    if (id >= 0) {
      p = M.Fpnts[size_t(id)];
      return true;
    }
    if (!tryToFind) return false;
    M.ResolvePntIdx();
    return FindPntFromMas(name, p, tolError);
  }

  bool GetOmed(int idxSt, int idxPt, bool puneErr, bool tryToFind, double& omed) {
    omed = 0;
    if (!M.ValidStn(idxSt) || idxPt < 0 || idxPt >= M.CountPnts() || M.Fstns[size_t(idxSt)].Viz.empty()) return false;
    const bool keep = M.FPuneErr;
    M.FPuneErr = keep && puneErr;
    const bool ok = Orient(idxSt, idxPt, tryToFind, omed);
    M.FPuneErr = keep;
    return ok;
  }

  bool Orient(int idxSt, int idxPt, bool tryToFind, double& omed) {
    const recnez stPt = M.Fpnts[size_t(idxPt)];
    const QString stName = M.Fstns[size_t(idxSt)].ST;
    const int n = int(M.Fstns[size_t(idxSt)].Viz.size());
    bool quad[4] = {false, false, false, false};
    for (int i = 0; i < n; ++i) {
      recviz& b = M.Fstns[size_t(idxSt)].Viz[size_t(i)];
      const QString pair = stName + QStringLiteral("-") + b.pv;
      if (b.pv == stName) {
        M.AddErrMsg(905, -1, idxSt, i, -1, pair);
        return false;
      }
      recnez p;
      bool tolError = false;
      const QString pv = b.pv;
      const int pid = b.id;
      if (!PointOf(pid, pv, tryToFind, p, tolError)) {
        M.AddErrMsg(906, -1, idxSt, i, -1, pair);
        return false;
      }
      recviz& b2 = M.Fstns[size_t(idxSt)].Viz[size_t(i)];  // the point search may grow no arrays, but be safe
      if (std::abs(p.n - stPt.n) <= kMasSame && std::abs(p.e - stPt.e) <= kMasSame) {
        M.AddErrMsg(907, -1, idxSt, i, -1, pair);
        return false;
      }
      double hz2, v2;
      ReduceFaces(b2.hz, b2.vt, hz2, v2);
      b2.o = NormGrad(AzimuthGrad(stPt.n, stPt.e, p.n, p.e) + 400 - hz2);
      quad[std::clamp(int(b2.o / 100), 0, 3)] = true;
    }
    const auto& viz = M.Fstns[size_t(idxSt)].Viz;
    double shift = 0;
    if (quad[0] && quad[3] && !quad[2]) shift = 100;
    else if (quad[0] && quad[2] && quad[3] && !quad[1]) shift = -100;
    double sum = 0;
    for (const recviz& b : viz) sum += NormGrad(b.o + shift);
    omed = NormGrad((n > 1 ? sum / n : sum) - shift);
    bool ok = true;
    if (n >= 2)
      for (int i = 0; i < n; ++i) {
        double dev = NormGrad(viz[size_t(i)].o - omed);
        if (dev > 200) dev -= 400;
        if (std::abs(dev) > O.TolHz / 2) {
          M.AddErrMsg(908, -1, idxSt, i, -1, stName + QStringLiteral("-") + viz[size_t(i)].pv,
                      Fix(Excess(dev, O.TolHz), 4) + QStringLiteral("g"));
          ok = false;
        }
      }
    return ok;
  }

  // A point needed as a station or backsight, from the measurements of other
  // oriented stations; several determinations are averaged and each checked.
  bool FindPntFromMas(const QString& name, recnez& out, bool& tolError) {
    std::vector<recrad> dets;
    for (int s = 0; s < M.CountStns(); ++s) {
      recstn& st = M.Fstns[size_t(s)];
      if (st.id < 0) continue;
      for (int j = 0; j < int(st.Mas.size()); ++j) {
        recmas& m = M.Fstns[size_t(s)].Mas[size_t(j)];
        if (m.pm != name || m.IsCalc || !(m.di > 0)) continue;
        double om;
        if (!GetOmed(s, M.Fstns[size_t(s)].id, false, false, om)) continue;
        recstn& st2 = M.Fstns[size_t(s)];
        recmas& m2 = st2.Mas[size_t(j)];
        m2.IsCalc = true;
        const recnez stPt = M.Fpnts[size_t(st2.id)];
        if (O.CalcZ) {
          if (stPt.z == 0) M.AddErrMsg(919, st2.id, s, -1, -1, st2.ST);
          if (st2.hs == 0) M.AddErrMsg(920, -1, s, -1, -1, st2.ST);
          M.AddErrMsg(923, -1, s, -1, j, name);
        }
        if (m2.hz == 0) M.AddErrMsg(924, -1, s, -1, j, st2.ST + QStringLiteral("-") + name);
        recrad r = RadPoint(stPt, st2.hs, om, m2);
        r.idstn = s, r.idmas = j;
        dets.push_back(r);
      }
    }
    if (dets.empty()) return false;
    recrad mean = dets.back();
    if (dets.size() > 1) {
      mean.n = mean.e = mean.z = 0;
      mean.cod.clear();
      for (const recrad& d : dets) {
        mean.n += d.n, mean.e += d.e, mean.z += d.z;
        if (!d.cod.isEmpty()) mean.cod = d.cod;
      }
      mean.n /= double(dets.size()), mean.e /= double(dets.size()), mean.z /= double(dets.size());
      if (CheckRepeated(dets, mean, 909, 910)) {
        tolError = true;
        return false;
      }
    }
    out = recnez{name, mean.n, mean.e, mean.z, mean.cod};
    return true;
  }

  // The determinations of one point against their mean: a message for each
  // one out of the plan or height tolerance, and from the first of them on
  // every determination goes to the rejected list. True when any was out.
  bool CheckRepeated(const std::vector<recrad>& dets, const recrad& mean, int planMsg, int heightMsg) {
    int first = -1;
    for (int i = 0; i < int(dets.size()); ++i) {
      const recrad& d = dets[size_t(i)];
      bool out = false;
      const double dist = std::hypot(d.n - mean.n, d.e - mean.e);
      if (dist > O.TolNE / 2) {
        M.AddErrMsg(planMsg, -1, d.idstn, -1, d.idmas, d.dp, Fix(dist - O.TolNE / 2, M.FNrZecDist + 1));
        out = true;
      }
      const double dz = d.z - mean.z;
      if (O.CalcZ && std::abs(dz) > O.TolZ / 2) {
        M.AddErrMsg(heightMsg, -1, d.idstn, -1, d.idmas, d.dp, Fix(Excess(dz, O.TolZ), M.FNrZecCota + 1));
        out = true;
      }
      if (out && first < 0) first = i;
    }
    if (first < 0) return false;
    for (int i = first; i < int(dets.size()); ++i) M.AddRadErr(dets[size_t(i)]);
    return true;
  }

  // Two directions of one point from stations a and b (measurements ma, mb).
  int Intersect(int a, int ma, int b, int mb, recrad& ra, recrad& rb) {
    const recstn& sa = M.Fstns[size_t(a)];
    const recstn& sb = M.Fstns[size_t(b)];
    const recnez pa = M.Fpnts[size_t(sa.id)], pb = M.Fpnts[size_t(sb.id)];
    if (!(std::hypot(pb.n - pa.n, pb.e - pa.e) > 0)) return 915;
    const recmas& mA = sa.Mas[size_t(ma)];
    const recmas& mB = sb.Mas[size_t(mb)];
    double hzA, vA, hzB, vB;
    ReduceFaces(mA.hz, mA.vt, hzA, vA);
    ReduceFaces(mB.hz, mB.vt, hzB, vB);
    const double tA = NormRad((sa.om + hzA) * kMasPi / 200), tB = NormRad((sb.om + hzB) * kMasPi / 200);
    // A + u * dA = B + v * dB, the directions 100 units long.
    const double dAn = 100 * std::cos(tA), dAe = 100 * std::sin(tA);
    const double dBn = 100 * std::cos(tB), dBe = 100 * std::sin(tB);
    const double det = dAn * (-dBe) - dAe * (-dBn);
    if (std::abs(det) <= 1e-20) return 916;
    const double rn = pb.n - pa.n, re = pb.e - pa.e;
    const double u = (rn * (-dBe) - re * (-dBn)) / det;
    const double xn = pa.n + u * dAn, xe = pa.e + u * dAe;
    auto ahead = [&](const recnez& p, double t) {
      double diff = std::abs(NormRad(std::atan2(xe - p.e, xn - p.n)) - t);
      diff = std::min(diff, 2 * kMasPi - diff);
      return diff <= 1e-6;
    };
    if (!ahead(pa, tA) || !ahead(pb, tB)) return 917;
    const QString ca = mA.cod.trimmed(), cb = mB.cod.trimmed();
    QString ka = ca, kb = cb;
    if (ca != cb) {
      if (ca.isEmpty()) ka = cb;
      else if (cb.isEmpty()) kb = ca;
      else ka = kb = ca + QStringLiteral("-") + cb;
    }
    auto height = [&](const recnez& p, const recstn& st, const recmas& m, double v2) {
      if (!O.CalcZ) return 0.0;
      const double dist = std::hypot(xn - p.n, xe - p.e);
      const double z = NormRad(v2 * kMasPi / 200);
      double dh;
      if (std::abs(std::cos(kMasPi / 2 - z)) <= 1e-10) dh = z == 0 ? dist : -dist;
      else dh = dist * std::cos(z) / std::sin(z);
      if (O.RedCK) {
        const double y = std::sqrt(dh * dh + dist * dist) * std::sin(z);
        dh += 6.8e-8 * y * y;
      }
      return p.z + dh + st.hs - m.hr;
    };
    ra = recrad{mA.pm, xn, xe, height(pa, sa, mA, vA), ka, a, ma, true};
    rb = recrad{mA.pm, xn, xe, height(pb, sb, mB, vB), kb, b, mb, true};
    return 0;
  }

  bool Run() {
    M.ClearErrMsgs();
    M.ClearRads();
    M.ClearRadErrs();
    if (M.Fpnts.empty() && M.Fstns.empty()) return true;
    if (M.Fpnts.empty()) {
      M.AddErrMsg(900, 0, -1, -1, -1);
      return false;
    }
    if (M.Fstns.empty()) {
      M.AddErrMsg(901, -1, 0, -1, -1);
      return false;
    }
    for (int i = 1; i < M.CountPnts(); ++i)
      for (int j = 0; j < i; ++j)
        if (M.Fpnts[size_t(i)].dp == M.Fpnts[size_t(j)].dp) {
          M.AddErrMsg(902, i, -1, -1, -1, M.Fpnts[size_t(i)].dp);
          return false;
        }
    M.ResetCalcFlags();
    M.ResolvePntIdx();
    if (O.AddPtSt)
      for (const recnez& p : M.Fpnts) M.AddRad(TMas::NezToRad(p));
    const int start = O.AddPtSt ? M.CountPnts() : 0;
    added = 0;
    const bool ok = Steps();
    M.DropLastPnts(added);
    M.ResolvePntIdx();
    if (!ok) return false;
    if (!Average(start)) return false;
    int used = 0;
    for (int i = start; i < M.CountRads(); ++i)
      if (M.Frads[size_t(i)].utl) ++used;
    M.FNrCalcRad = used;
    return true;
  }

 private:
  // Steps 6 to 9: missing points, orientation, intersections, radiation.
  bool Steps() {
    // Missing station and backsight points, pass after pass.
    for (bool grew = true; grew;) {
      grew = false;
      for (int s = 0; s < M.CountStns(); ++s) {
        QStringList names{M.Fstns[size_t(s)].ST};
        for (const recviz& v : M.Fstns[size_t(s)].Viz) names << v.pv;
        for (const QString& name : names) {
          if (name.isEmpty() || M.FindPnt(name) >= 0) continue;
          recnez p;
          bool tolError = false;
          if (FindPntFromMas(name, p, tolError)) {
            M.Fpnts.push_back(p);
            ++added;
            M.AddRad(TMas::NezToRad(p));
            M.ResolvePntIdx();
            grew = true;
          } else if (tolError) {
            return false;
          }
        }
      }
    }
    // Orientation.
    for (int s = 0; s < M.CountStns(); ++s) {
      recstn& st = M.Fstns[size_t(s)];
      const bool viz = !st.Viz.empty(), mas = !st.Mas.empty();
      if ((viz || mas) && st.id < 0) {
        M.AddErrMsg(903, -1, s, -1, -1, st.ST);
        return false;
      }
      if (mas && !viz) {
        M.AddErrMsg(904, -1, s, -1, -1, st.ST);
        return false;
      }
      if (!mas) {
        M.AddErrMsg(926, -1, s, -1, -1, st.ST);
        continue;
      }
      double om;
      if (!GetOmed(s, st.id, true, false, om)) return false;
      M.Fstns[size_t(s)].om = om;
    }
    // Directions only: intersections of the directions of one name.
    std::vector<recint> dirs;
    for (int s = 0; s < M.CountStns(); ++s) {
      const recstn& st = M.Fstns[size_t(s)];
      if (st.Viz.empty() || st.Mas.empty()) continue;
      for (int j = 0; j < int(st.Mas.size()); ++j) {
        const recmas& m = st.Mas[size_t(j)];
        if (std::abs(m.di) > kMasSame || m.pm.isEmpty() || m.IsCalc) continue;
        if (m.hz == 0) M.AddErrMsg(924, -1, s, -1, j, st.ST + QStringLiteral("-") + m.pm);
        if (m.pm == st.ST) M.AddErrMsg(925, -1, s, -1, j, m.pm);
        dirs.push_back(recint{s, j, false});
      }
    }
    auto nameOf = [&](const recint& d) { return M.Fstns[size_t(d.idst)].Mas[size_t(d.idms)].pm; };
    if (dirs.size() == 1) {
      M.AddErrMsg(913, -1, dirs[0].idst, -1, dirs[0].idms, nameOf(dirs[0]));
      return false;
    }
    for (size_t i = 0; i < dirs.size(); ++i) {
      if (dirs[i].utl) continue;
      std::vector<recint> group;
      for (size_t j = i; j < dirs.size(); ++j)
        if (!dirs[j].utl && nameOf(dirs[j]) == nameOf(dirs[i])) {
          dirs[j].utl = true;
          group.push_back(dirs[j]);
        }
      if (group.size() == 1) {
        M.AddErrMsg(913, -1, group[0].idst, -1, group[0].idms, nameOf(group[0]));
        return false;
      }
      const size_t pairs = group.size() >= 3 ? group.size() : group.size() - 1;
      for (size_t k = 0; k < pairs; ++k) {
        const recint& a = group[k];
        const recint& b = group[(k + 1) % group.size()];
        const QString name = nameOf(a);
        if (a.idst == b.idst) {
          M.AddErrMsg(914, -1, a.idst, -1, a.idms, name);
          M.AddErrMsg(914, -1, b.idst, -1, b.idms, name);
          return false;
        }
        recrad ra, rb;
        const int r = Intersect(a.idst, a.idms, b.idst, b.idms, ra, rb);
        if (r != 0) {
          M.AddErrMsg(r, -1, a.idst, -1, a.idms, name);
          M.AddErrMsg(r, -1, b.idst, -1, b.idms, name);
          return false;
        }
        M.AddRad(ra);
        M.AddRad(rb);
      }
      for (const recint& d : group) M.Fstns[size_t(d.idst)].Mas[size_t(d.idms)].IsCalc = true;
    }
    // Radiation.
    double a = kOpenBound, b = 0;
    int prev = -1;
    for (int s = 0; s < M.CountStns(); ++s) {
      recstn& st = M.Fstns[size_t(s)];
      if (st.Viz.empty() || st.Mas.empty()) continue;
      const recnez stPt = M.Fpnts[size_t(st.id)];
      if (O.CalcZ) {
        if (stPt.z == 0) M.AddErrMsg(919, st.id, s, -1, -1, st.ST);
        if (st.hs == 0) M.AddErrMsg(920, -1, s, -1, -1, st.ST);
        if (prev >= 0 && st.hs > 0 && st.ST != M.Fstns[size_t(prev)].ST &&
            std::abs(st.hs - M.Fstns[size_t(prev)].hs) <= kMasSame)
          M.AddErrMsg(921, -1, s, -1, -1, st.ST);
      }
      for (int j = 0; j < int(st.Mas.size()); ++j) {
        recmas& m = st.Mas[size_t(j)];
        if (m.pm.isEmpty()) {
          M.AddErrMsg(928, -1, s, -1, j, st.ST);
          continue;
        }
        if (!(m.di > 0) || m.IsCalc) continue;
        if (m.hz == 0) M.AddErrMsg(924, -1, s, -1, j, st.ST + QStringLiteral("-") + m.pm);
        if (m.pm == st.ST) M.AddErrMsg(925, -1, s, -1, j, m.pm);
        if (j == 0 && O.CalcZ && b > a && std::abs(m.hr - b) <= kMasSame) M.AddErrMsg(922, -1, s, -1, j, st.ST);
        recrad r = RadPoint(stPt, st.hs, st.om, m);
        r.idstn = s, r.idmas = j;
        m.IsCalc = true;
        M.AddRad(r);
      }
      if (O.CalcZ && !st.Mas.empty()) {
        a = st.Mas.back().hr;
        for (const recmas& m : st.Mas)
          if (m.hr >= 1) {
            a = m.hr;
            break;
          }
        b = st.Mas.back().hr;
      }
      prev = s;
    }
    return true;
  }

  // Step 11: every name determined more than once averaged, or the whole
  // result refused when a determination is out of tolerance.
  bool Average(int start) {
    auto& rads = M.Frads;
    for (int i = start; i < int(rads.size()); ++i) {
      if (!rads[size_t(i)].utl) continue;
      std::vector<int> idx{i};
      for (int j = i + 1; j < int(rads.size()); ++j)
        if (rads[size_t(j)].utl && rads[size_t(j)].dp == rads[size_t(i)].dp) idx.push_back(j);
      if (idx.size() == 1) continue;
      recrad mean = rads[size_t(i)];
      mean.n = mean.e = mean.z = 0;
      QString code = rads[size_t(i)].cod;
      std::vector<recrad> dets;
      for (int k : idx) {
        const recrad& d = rads[size_t(k)];
        mean.n += d.n, mean.e += d.e, mean.z += d.z;
        if (k != i && !d.cod.isEmpty() && d.cod != rads[size_t(i)].cod) code += QStringLiteral("-") + d.cod;
        dets.push_back(d);
      }
      if (code.startsWith(QLatin1Char('-'))) code.remove(0, 1);
      const double n = double(idx.size());
      mean.n /= n, mean.e /= n, mean.z /= n;
      if (CheckRepeated(dets, mean, 911, 912)) {
        M.ClearRads();
        return false;
      }
      for (size_t k = 1; k < idx.size(); ++k) rads[size_t(idx[k])].utl = false;
      rads[size_t(i)].n = mean.n, rads[size_t(i)].e = mean.e, rads[size_t(i)].z = mean.z;
      rads[size_t(i)].cod = code;
    }
    return true;
  }

  TMas& M;
  const OptCalcRadRec& O;
  int added = 0;
};

bool TMas::CalcRad() { return TMasCalc(*this).Run(); }

bool TMas::GetOmed(int IdxSt, int IdxPt, bool PuneErr, bool TryToFind, double& Omed) {
  return TMasCalc(*this).GetOmed(IdxSt, IdxPt, PuneErr, TryToFind, Omed);
}

bool TMas::GetOmedForGrid(int IdxSt, double& Omed) {
  std::vector<recatt> why;
  return GetOmedForGrid(IdxSt, Omed, why);
}

bool TMas::GetOmedForGrid(int IdxSt, double& Omed, std::vector<recatt>& why) {
  Omed = 0;
  why.clear();
  if (!ValidStn(IdxSt)) return false;
  const bool keep = FPuneErr;
  const size_t before = FErrMsg.size();
  // The messages of this lookup are the caller's, not the job's.
  FPuneErr = true;
  ResetCalcFlags();
  ResolvePntIdx();
  TMasCalc calc(*this);
  int id = FindPnt(Fstns[size_t(IdxSt)].ST);
  int added = 0;
  if (id < 0) {
    recnez p;
    bool tolError = false;
    if (calc.FindPntFromMas(Fstns[size_t(IdxSt)].ST, p, tolError)) {
      Fpnts.push_back(p);
      added = 1;
      id = CountPnts() - 1;
    }
  }
  if (id < 0) AddErrMsg(903, -1, IdxSt, -1, -1, Fstns[size_t(IdxSt)].ST);
  const bool ok = id >= 0 && calc.GetOmed(IdxSt, id, true, true, Omed);
  DropLastPnts(added);
  ResetCalcFlags();
  FPuneErr = keep;
  if (!ok) why.assign(FErrMsg.begin() + std::ptrdiff_t(before), FErrMsg.end());
  FErrMsg.resize(before);
  return ok;
}

}  // namespace plovit::survey
