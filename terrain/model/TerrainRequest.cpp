#include "TerrainRequest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FctMat.h"
#include "FctStr.h"
#include "TerrainRun.h"

namespace plovit::terrain {

namespace {

constexpr double kRealMax = 1.6e306;
constexpr double kTwoPi = 2 * M_PI;
constexpr int kMinChords = 120;
constexpr int64_t kMaxModelPoints = std::numeric_limits<int32_t>::max();
// The chords one record may become (arcs, circles, ellipses, bulged sides).
constexpr double kMaxArcChords = 1e6;

// The chords the bulged sides of a polyline become (as the polylines'
// ExpandFromBulge steps them).
template <class Poly>
double BulgeChords(const Poly& poly, bool closed) {
  double total = 0;
  const int n = poly.Count();
  for (int i = 0; i < n; ++i) {
    if (i + 1 == n && !closed) break;
    const auto p = poly.GetPoint(i), q = poly.GetPoint((i + 1) % n);
    const double b = std::fabs(p.Bul);
    if (!(b > 1e-10)) continue;
    const double theta = 4 * std::atan(b);
    const double chord = std::hypot(q.X - p.X, q.Y - p.Y);
    const double r = chord / (2 * std::sin(theta / 2));
    if (!(r > 0) || !std::isfinite(r)) continue;
    const double t = SegmentAngleFromArea(r, 0.001, M_PI / 120);
    total += t > 0 ? theta / t : kMaxArcChords + 1;
    if (!(total <= kMaxArcChords)) return total;
  }
  return total;
}

const char* const kHeaders[] = {"MAKEFILE", "VOLFILE", "TRIMFILE", "JOINFILE", "CHANGEFILE"};

// The angles of the chords' ends along an arc of radius r from start to end
// (radians); the sweep is brought into [0, 2π). full: a whole circle, always
// at least 120 chords; otherwise 120 at least unless the sweep is nil.
std::vector<double> ArcAngles(double r, double start, double end, bool full) {
  const double step0 = SegmentAngleFromArea(r, 0.001, M_PI / 120);
  double sweep = std::fmod(end - 1e-10 - start, kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  double n = std::round(step0 > 0 && std::isfinite(step0) ? sweep / step0 : 0);
  if (n < kMinChords && (full || std::fabs(sweep) > 1e-7)) n = kMinChords;
  std::vector<double> angles;
  // A radius out of measure would ask for an endless row of chords.
  if (!(n <= kMaxArcChords)) return angles;
  const int64_t count = int64_t(n);
  if (count <= 0) {
    angles.push_back(start);
    return angles;
  }
  const double step = sweep / double(count);
  angles.reserve(size_t(count) + 1);
  for (int64_t k = 0; k <= count; ++k) angles.push_back(start + double(k) * step);
  return angles;
}

double EllipseRadius(double a, double b, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  return a * b / std::sqrt(b * b * c * c + a * a * s * s);
}

}  // namespace

QString RequestHeaderOfMode(int mode) {
  return mode >= 1 && mode <= 5 ? QLatin1String(kHeaders[mode - 1]) : QString();
}

int ModeOfRequestHeader(const QString& line) {
  for (int i = 0; i < 5; ++i)
    if (line == QLatin1String(kHeaders[i])) return i + 1;
  return 0;
}

TTerrainRequest::TTerrainRequest() { Clear(); }

void TTerrainRequest::Clear() {
  Mode = 0;
  FMsus.ClearModel();
  FMjos.ClearModel();
  FPtLst.Clear();
  FLstLnBrk.Clear();
  FPlCnt.Clear();
  FPlCnt.SetClosed(true);
  FPtrim = TPoint2D(0, 0);
  FZplan = 0;
  FCazCalculVol = 1;
  FIdxTriSusMin = FIdxTriJosMin = 0;
  FXmin = FYmin = FZmin = kRealMax;
  FXmax = FYmax = FZmax = -kRealMax;
  SkippedFaces = 0;
  FailNo = 0;
  FailText.clear();
  Stopped = false;
}

// ---------------------------------------------------------------- lines and values

QString TTerrainRequest::NextRequestLine() {
  if (!FLines || FNextLst >= FLines->size()) {
    if (FLines) FNextLst = FLines->size() + 1;
    return {};
  }
  return FLines->at(qsizetype(FNextLst++));
}

bool TTerrainRequest::Stop() {
  if (StopRequested && StopRequested()) {
    Stopped = true;
    return true;
  }
  return false;
}

bool TTerrainRequest::Fail(int nrMsg, const QString& text) {
  if (FailNo == 0 && !Stopped) {
    FailNo = nrMsg;
    FailText = text;
  }
  return false;
}

QString TTerrainRequest::Where() const { return QStringLiteral("line %1").arg(FNextLst); }

bool TTerrainRequest::Need(int64_t n, const char* kind) {
  if (Remaining() >= n) return true;
  return Fail(kMsgRecordCut, QLatin1String(kind) + QStringLiteral(", ") + Where());
}

int32_t TTerrainRequest::ReadColour() { return StrToIntDefRange(NextRequestLine(), 1, 255, 7); }

int64_t TTerrainRequest::ReadCount() {
  int64_t v = 0;
  if (!TryStrToInt64(NextRequestLine(), v) || v < 0 || v > std::numeric_limits<int32_t>::max()) return 0;
  return v;
}

double TTerrainRequest::ReadReal() { return StrToRealDefRange(NextRequestLine(), -kRealMax, kRealMax, 0); }

bool TTerrainRequest::ReadFlag() { return NextRequestLine() == QLatin1String("1"); }

TExtrusion TTerrainRequest::ReadExtrusion() {
  const double x = ReadReal(), y = ReadReal(), z = ReadReal();
  return TExtrusion(x, y, z);
}

// ---------------------------------------------------------------- extent

void TTerrainRequest::UpdateExtentXY(double X, double Y) {
  FXmin = std::min(FXmin, X);
  FXmax = std::max(FXmax, X);
  FYmin = std::min(FYmin, Y);
  FYmax = std::max(FYmax, Y);
}

void TTerrainRequest::UpdateExtentZ(double Z) {
  FZmin = std::min(FZmin, Z);
  FZmax = std::max(FZmax, Z);
}

void TTerrainRequest::UpdateExtentXYZ(double X, double Y, double Z) {
  UpdateExtentXY(X, Y);
  UpdateExtentZ(Z);
}

void TTerrainRequest::UpdateExtentRect(const TPt2DRec& p1, const TPt2DRec& p2) {
  UpdateExtentXY(p1.X, p1.Y);
  UpdateExtentXY(p2.X, p2.Y);
}

void TTerrainRequest::UpdateExtentBox(const TPt3DRec& p1, const TPt3DRec& p2) {
  UpdateExtentXYZ(p1.X, p1.Y, p1.Z);
  UpdateExtentXYZ(p2.X, p2.Y, p2.Z);
}

// ---------------------------------------------------------------- limit records

void TTerrainRequest::AddLimitRing(TPoly2D& ring) {
  if (ring.Count() == 0) return;
  ring.SetMinMax(true);
  UpdateExtentRect(ring.Pmin(), ring.Pmax());
  for (int i = 0; i < ring.Count(); ++i) FPlCnt.AddPoint(ring.GetPoint(i));
}

bool TTerrainRequest::ReadLimitPolyline() {
  if (!Need(6, "PLY")) return false;
  TPoly2D ring;
  ring.SetClosed(true);
  ring.SetColor(ReadColour());
  NextRequestLine();  // thickness
  NextRequestLine();  // closed flag: a limit is always closed
  const TExtrusion ext = ReadExtrusion();
  for (;;) {
    if (Stop()) return false;
    if (UsedUp()) return Fail(kMsgRecordCut, QStringLiteral("PLY, ") + Where());
    const QString first = NextRequestLine();
    if (first == QLatin1String("END")) break;
    if (!Need(5, "PLY")) return false;
    const double x = StrToRealDefRange(first, -kRealMax, kRealMax, 0);
    const double y = ReadReal();
    NextRequestLine();  // Z
    NextRequestLine();  // start width
    NextRequestLine();  // end width
    ring.AddPoint(x, y, ReadReal());
  }
  FPlCnt.SetColor(ring.Color());
  if (!(BulgeChords(ring, true) <= kMaxArcChords)) return Fail(kMsgArcTooLarge, QStringLiteral("PLY, ") + Where());
  ring.ExpandFromBulge();
  ring.ApplyExtrusion(ext);
  AddLimitRing(ring);
  return true;
}

bool TTerrainRequest::ReadLimitCircle() {
  if (!Need(9, "CRC")) return false;
  ReadColour();
  NextRequestLine();
  const TExtrusion ext = ReadExtrusion();
  const double cx = ReadReal(), cy = ReadReal();
  ReadReal();
  const double r = ReadReal();
  if (!(r > 0)) return true;
  TPoly2D ring;
  ring.SetClosed(true);
  std::vector<double> a = ArcAngles(r, 0, kTwoPi, true);
  if (a.empty()) return Fail(kMsgArcTooLarge, QStringLiteral("CRC, ") + Where());
  a.pop_back();  // no repeated end vertex
  for (double t : a) ring.AddPoint(cx + r * std::cos(t), cy + r * std::sin(t));
  ring.PurgeVx();
  ring.ApplyExtrusion(ext);
  AddLimitRing(ring);
  return true;
}

bool TTerrainRequest::ReadLimitEllipse() {
  if (!Need(13, "ELP")) return false;
  ReadColour();
  NextRequestLine();
  const TExtrusion ext = ReadExtrusion();
  const double cx = ReadReal(), cy = ReadReal();
  ReadReal();
  const double a = ReadReal(), b = ReadReal(), rot = ReadReal(), start = ReadReal(), end = ReadReal();
  if (!(a > 0 && b > 0)) return true;
  TPoly2D ring;
  ring.SetClosed(true);
  const std::vector<double> angles = ArcAngles(std::max(a, b), start, end, false);
  if (angles.empty()) return Fail(kMsgArcTooLarge, QStringLiteral("ELP, ") + Where());
  for (double t : angles) {
    const double d = EllipseRadius(a, b, t);
    ring.AddPoint(cx + d * std::cos(rot + t), cy + d * std::sin(rot + t));
  }
  ring.PurgeVx();
  ring.ApplyExtrusion(ext);
  AddLimitRing(ring);
  return true;
}

// ---------------------------------------------------------------- points and breaklines

bool TTerrainRequest::ReadPointRecord() {
  if (!Need(7, "PNT")) return false;
  ReadColour();
  const TExtrusion ext = ReadExtrusion();
  double x = ReadReal(), y = ReadReal(), z = ReadReal();
  ext.Transform(x, y, z);
  UpdateExtentXYZ(x, y, z);
  FPtLst.AddPoint(x, y, z);
  return true;
}

void TTerrainRequest::AddPolylineSides(TPoly3D& poly, int32_t colour) {
  if (poly.Count() == 0) return;
  poly.SetMinMax();
  UpdateExtentBox(poly.Pmin(), poly.Pmax());
  for (int i = 0; i + 1 < poly.Count(); ++i) {
    const TPt3DRec p = poly.GetPoint(i), q = poly.GetPoint(i + 1);
    FLstLnBrk.AddLine(p.X, p.Y, p.Z, q.X, q.Y, q.Z, colour);
  }
}

bool TTerrainRequest::ReadBreakPolyline() {
  if (!Need(6, "PLY")) return false;
  TPoly3D poly;
  const int32_t colour = ReadColour();
  poly.SetColor(colour);
  NextRequestLine();
  poly.SetClosed(ReadFlag());
  const TExtrusion ext = ReadExtrusion();
  for (;;) {
    if (Stop()) return false;
    if (UsedUp()) return Fail(kMsgRecordCut, QStringLiteral("PLY, ") + Where());
    const QString first = NextRequestLine();
    if (first == QLatin1String("END")) break;
    if (!Need(5, "PLY")) return false;
    const double x = StrToRealDefRange(first, -kRealMax, kRealMax, 0);
    const double y = ReadReal(), z = ReadReal();
    NextRequestLine();
    NextRequestLine();
    poly.AddPoint(x, y, z, ReadReal());
  }
  if (!(BulgeChords(poly, poly.Closed()) <= kMaxArcChords)) return Fail(kMsgArcTooLarge, QStringLiteral("PLY, ") + Where());
  poly.ExpandFromBulge();
  if (poly.Closed()) poly.ExpandClosed();
  poly.ApplyExtrusion(ext);
  AddPolylineSides(poly, colour);
  return true;
}

bool TTerrainRequest::ReadBreakLine() {
  if (!Need(11, "LIN")) return false;
  const int32_t colour = ReadColour();
  NextRequestLine();
  const TExtrusion ext = ReadExtrusion();
  double x1 = ReadReal(), y1 = ReadReal(), z1 = ReadReal();
  double x2 = ReadReal(), y2 = ReadReal(), z2 = ReadReal();
  ext.Transform(x1, y1, z1);
  ext.Transform(x2, y2, z2);
  UpdateExtentXYZ(x1, y1, z1);
  UpdateExtentXYZ(x2, y2, z2);
  FLstLnBrk.AddLine(x1, y1, z1, x2, y2, z2, colour);
  return true;
}

bool TTerrainRequest::ReadBreakArc(bool isArc) {
  if (!Need(isArc ? 11 : 9, isArc ? "ARC" : "CRC")) return false;
  const int32_t colour = ReadColour();
  NextRequestLine();
  const TExtrusion ext = ReadExtrusion();
  const double cx = ReadReal(), cy = ReadReal(), cz = ReadReal();
  const double r = ReadReal();
  double start = 0, end = kTwoPi;
  if (isArc) {
    start = ReadReal();
    end = ReadReal();
  }
  if (!(r > 0)) return true;
  const std::vector<double> angles = ArcAngles(r, start, end, !isArc);
  if (angles.empty()) return Fail(kMsgArcTooLarge, QLatin1String(isArc ? "ARC, " : "CRC, ") + Where());
  TPoly3D poly;
  for (double t : angles) poly.AddPoint(cx + r * std::cos(t), cy + r * std::sin(t), cz);
  poly.ApplyExtrusion(ext);
  AddPolylineSides(poly, colour);
  return true;
}

bool TTerrainRequest::ReadBreakEllipse() {
  if (!Need(13, "ELP")) return false;
  const int32_t colour = ReadColour();
  NextRequestLine();
  const TExtrusion ext = ReadExtrusion();
  const double cx = ReadReal(), cy = ReadReal(), cz = ReadReal();
  const double a = ReadReal(), b = ReadReal(), rot = ReadReal(), start = ReadReal(), end = ReadReal();
  if (!(a > 0 && b > 0)) return true;
  const std::vector<double> angles = ArcAngles(std::max(a, b), start, end, false);
  if (angles.empty()) return Fail(kMsgArcTooLarge, QStringLiteral("ELP, ") + Where());
  TPoly3D poly;
  for (double t : angles) {
    const double d = EllipseRadius(a, b, t);
    poly.AddPoint(cx + d * std::cos(rot + t), cy + d * std::sin(rot + t), cz);
  }
  poly.ApplyExtrusion(ext);
  AddPolylineSides(poly, colour);
  return true;
}

bool TTerrainRequest::Read3DFaceCorners(int32_t& colour, TPt3DRec c[4]) {
  colour = ReadColour();
  const TExtrusion ext = ReadExtrusion();
  for (int k = 0; k < 4; ++k) {
    c[k].X = ReadReal();
    c[k].Y = ReadReal();
    c[k].Z = ReadReal();
    ext.Transform(c[k].X, c[k].Y, c[k].Z);
  }
  return !SamePoint2D(c[3].X, c[3].Y, c[0].X, c[0].Y, 1e-8) && !SamePoint2D(c[3].X, c[3].Y, c[2].X, c[2].Y, 1e-8);
}

bool TTerrainRequest::Read3DFaceBreaklines() {
  if (!Need(16, "3DF")) return false;
  int32_t colour = 7;
  TPt3DRec c[4];
  const bool four = Read3DFaceCorners(colour, c);
  TPoly3D poly;
  const int order3[] = {0, 1, 2, 0};
  const int order4[] = {1, 3, 0, 1, 2, 3};
  if (four)
    for (int k : order4) poly.AddPoint(c[k].X, c[k].Y, c[k].Z);
  else
    for (int k : order3) poly.AddPoint(c[k].X, c[k].Y, c[k].Z);
  AddPolylineSides(poly, colour);
  return true;
}

void TTerrainRequest::AddMeshEdgesAsBreaklines(const TModel3D& model) {
  for (int i = 0; i < model.CountTri(); ++i)
    for (int j = 0; j < 3; ++j) {
      const Point3Drec& p = model.PtTri(i, j);
      const Point3Drec& q = model.PtTri(i, (j + 1) % 3);
      FLstLnBrk.AddLine(p.X, p.Y, p.Z, q.X, q.Y, q.Z, model.TriCul(i));
    }
}

// ---------------------------------------------------------------- model records

bool TTerrainRequest::Read3DFaceToModel(TModel3D& model, int64_t& offset) {
  if (!Need(16, "3DF")) return false;
  int32_t colour = 7;
  TPt3DRec c[4];
  const bool four = Read3DFaceCorners(colour, c);
  const int n = four ? 4 : 3;
  if (model.IndexPts() + int64_t(n) > kMaxModelPoints) return Fail(kMsgCountTooLarge, QStringLiteral("3DF, ") + Where());
  for (int k = 0; k < n; ++k) {
    UpdateExtentXYZ(c[k].X, c[k].Y, c[k].Z);
    model.AddPts(c[k].X, c[k].Y, c[k].Z);
  }
  const int32_t o = int32_t(offset);
  if (four) {
    model.AddTri(o + 3, o + 1, o + 0, colour);
    model.AddTri(o + 1, o + 3, o + 2, colour);
  } else {
    model.AddTri(o + 2, o + 1, o + 0, colour);
  }
  offset += n;
  return true;
}

bool TTerrainRequest::ReadPolygonMesh(TModel3D& model, int64_t& offset, const char* kind) {
  if (!Need(9, kind)) return false;
  const int32_t colour = ReadColour();
  model.SetCulGen(colour);
  const bool closedM = ReadFlag(), closedN = ReadFlag();
  const int64_t m = ReadCount(), n = ReadCount();
  NextRequestLine();  // degree of a spline surface
  const TExtrusion ext = ReadExtrusion();
  if (m <= 0 || n <= 0)
    return Fail(kMsgMeshEmpty, QStringLiteral("%1 %2 × %3, ").arg(QLatin1String(kind)).arg(m).arg(n) + Where());
  // Both below 2^31: the product fits 64 bits.
  const int64_t count = m * n;
  if (count > Remaining() / 3 || model.IndexPts() + count > kMaxModelPoints)
    return Fail(kMsgCountTooLarge, QStringLiteral("%1 %2 × %3, ").arg(QLatin1String(kind)).arg(m).arg(n) + Where());
  const int64_t m2 = closedM ? m + 1 : m, n2 = closedN ? n + 1 : n;
  if (BeforeAllocate) BeforeAllocate(count);
  model.GrowLengthPts(count);
  model.GrowLengthTri((m2 - 1) * (n2 - 1) * 2);
  for (int64_t k = 0; k < count; ++k) {
    if ((k & 1023) == 0 && Stop()) return false;
    double x = ReadReal(), y = ReadReal(), z = ReadReal();
    ext.Transform(x, y, z);
    UpdateExtentXYZ(x, y, z);
    model.AddPts(x, y, z);
  }
  auto index = [&](int64_t i, int64_t j) { return int32_t((i - 1) * n + j - 1 + offset); };
  for (int64_t i = 1; i <= m2 - 1; ++i) {
    if (Stop()) return false;
    const int64_t i2 = i == m ? 1 : i + 1;
    for (int64_t j = 1; j <= n2 - 1; ++j) {
      const int64_t j2 = j == n ? 1 : j + 1;
      const int32_t a = index(i, j), b = index(i, j2), c = index(i2, j2), d = index(i2, j);
      model.AddTri(d, b, a, colour);
      model.AddTri(b, d, c, colour);
    }
  }
  NextRequestLine();  // closing line
  offset += count;
  return true;
}

bool TTerrainRequest::ReadPolyfaceMesh(TModel3D& model, int64_t& offset) {
  if (!Need(6, "PFM")) return false;
  int64_t nPts = ReadCount();
  const int64_t nFaces = ReadCount();
  if (nFaces == 0) nPts = 0;
  NextRequestLine();  // merge flag
  const TExtrusion ext = ReadExtrusion();
  if (nPts <= 0 || nFaces <= 0)
    return Fail(kMsgMeshEmpty, QStringLiteral("PFM %1 / %2, ").arg(nPts).arg(nFaces) + Where());
  if (nPts > (Remaining() - 1) / 3 || nFaces > (Remaining() - 1 - nPts * 3) / 5 ||
      model.IndexPts() + nPts > kMaxModelPoints)
    return Fail(kMsgCountTooLarge, QStringLiteral("PFM %1 / %2, ").arg(nPts).arg(nFaces) + Where());
  if (BeforeAllocate) BeforeAllocate(nPts + nFaces);
  model.GrowLengthPts(nPts);
  model.GrowLengthTri(nFaces * 2);
  for (int64_t k = 0; k < nPts; ++k) {
    if (Stop()) return false;
    double x = ReadReal(), y = ReadReal(), z = ReadReal();
    ext.Transform(x, y, z);
    UpdateExtentXYZ(x, y, z);
    model.AddPts(x, y, z);
  }
  NextRequestLine();  // separating line
  // 0 for a text that is no number (as an index of 0), -1 for an index
  // beyond this record's points.
  auto faceIndex = [&]() -> int64_t {
    int64_t v = 0;
    if (!TryStrToInt64(NextRequestLine(), v)) return 0;
    if (v < -nPts || v > nPts) return -1;
    return v < 0 ? -v : v;
  };
  for (int64_t f = 0; f < nFaces; ++f) {
    if (Stop()) return false;
    const int64_t i1 = faceIndex(), i2 = faceIndex(), i3 = faceIndex();
    int64_t i4 = faceIndex();
    const int32_t colour = ReadColour();
    // A face with an index that addresses no point of this record (any of
    // the first three, or a fourth beyond its points) is left out, counted
    // for the warning, rather than read elsewhere or read in half.
    if (i1 <= 0 || i2 <= 0 || i3 <= 0 || i4 < 0) {
      ++SkippedFaces;
      continue;
    }
    if (i4 == 0 || i4 == i1) i4 = i3;
    auto at = [&](int64_t i) { return int32_t(i - 1 + offset); };
    model.AddTri(at(i4), at(i2), at(i1), colour);
    if (i3 != i4) model.AddTri(at(i2), at(i4), at(i3), colour);
  }
  NextRequestLine();  // closing line
  offset += nPts;
  return true;
}

bool TTerrainRequest::ReadModelBlock(TModel3D& model, const char* endWord, bool srfBlock) {
  // The running offset starts at the points the model already holds, so a
  // second block into the same model indexes its own points.
  int64_t offset = model.IndexPts();
  for (;;) {
    if (Stop()) return false;
    const QString kind = NextRequestLine();
    bool ok = true;
    if (kind == QLatin1String("PGM") || (srfBlock && kind == QLatin1String("SRF")))
      ok = ReadPolygonMesh(model, offset, srfBlock && kind == QLatin1String("SRF") ? "SRF" : "PGM");
    else if (kind == QLatin1String("PFM"))
      ok = ReadPolyfaceMesh(model, offset);
    else if (kind == QLatin1String("3DF"))
      ok = Read3DFaceToModel(model, offset);
    if (!ok) return false;
    if (kind == QLatin1String(endWord) || UsedUp()) return true;
  }
}

// ---------------------------------------------------------------- the request

bool TTerrainRequest::ReadLines(const QStringList& lines, int expectedMode) {
  Clear();
  FLines = &lines;
  FNextLst = 0;
  struct TDetach {
    const QStringList*& p;
    ~TDetach() { p = nullptr; }
  } detach{FLines};

  if (lines.isEmpty()) return Fail(kMsgExchEmpty, {});
  const QString header = NextRequestLine();
  Mode = ModeOfRequestHeader(header);
  if (Mode == 0 || (expectedMode != 0 && Mode != expectedMode)) {
    const QString want = expectedMode ? RequestHeaderOfMode(expectedMode) : QStringLiteral("MAKEFILE … CHANGEFILE");
    return Fail(kMsgWrongHeader, want + QStringLiteral(" / ") + header.left(40));
  }
  if (Mode == tmVolumes) {
    FCazCalculVol = StrToIntDefRange(NextRequestLine(), 1, 3, 1);
    FZplan = ReadReal();
  } else if (Mode == tmTrim) {
    const double x = ReadReal();
    FPtrim = TPoint2D(x, ReadReal());
  }

  while (!UsedUp()) {
    QString line = NextRequestLine();
    if (Stop()) return false;
    if (line == QLatin1String("ENT_LIM")) {
      const QString kind = NextRequestLine();
      bool known = true, ok = true;
      if (kind == QLatin1String("PLY"))
        ok = ReadLimitPolyline();
      else if (kind == QLatin1String("CRC"))
        ok = ReadLimitCircle();
      else if (kind == QLatin1String("ELP"))
        ok = ReadLimitEllipse();
      else
        known = false;
      if (!ok) return false;
      line = known ? NextRequestLine() : kind;
    }
    if (line == QLatin1String("ENT_BRK")) {
      for (;;) {
        if (Stop()) return false;
        const QString kind = NextRequestLine();
        bool ok = true;
        if (kind == QLatin1String("PGM") || kind == QLatin1String("PFM")) {
          TModel3D mesh;
          int64_t offset = 0;
          ok = kind == QLatin1String("PGM") ? ReadPolygonMesh(mesh, offset, "PGM") : ReadPolyfaceMesh(mesh, offset);
          if (ok) {
            mesh.FixLength();
            AddMeshEdgesAsBreaklines(mesh);
          }
        } else if (kind == QLatin1String("PLY")) {
          ok = ReadBreakPolyline();
        } else if (kind == QLatin1String("LIN")) {
          ok = ReadBreakLine();
        } else if (kind == QLatin1String("CRC")) {
          ok = ReadBreakArc(false);
        } else if (kind == QLatin1String("ARC")) {
          ok = ReadBreakArc(true);
        } else if (kind == QLatin1String("ELP")) {
          ok = ReadBreakEllipse();
        } else if (kind == QLatin1String("3DF")) {
          ok = Read3DFaceBreaklines();
        }
        if (!ok) return false;
        if (kind == QLatin1String("END_BRK") || UsedUp()) break;
      }
    }
    if (line == QLatin1String("ENT_PNT")) {
      for (;;) {
        if (Stop()) return false;
        const QString l = NextRequestLine();
        if (l == QLatin1String("PNT") && !ReadPointRecord()) return false;
        if (l == QLatin1String("END_PNT") || UsedUp()) break;
      }
    }
    if (line == QLatin1String("ENT_M3D") && !ReadModelBlock(FMsus, "END_M3D", false)) return false;
    if (line == QLatin1String("SRF_UP") && !ReadModelBlock(FMsus, "END_SRF", true)) return false;
    if (line == QLatin1String("SRF_DOWN") && !ReadModelBlock(FMjos, "END_SRF", true)) return false;
  }

  FMsus.FixLength();
  FMjos.FixLength();
  FLstLnBrk.IntersecWithSelfAndSplitLines();
  if (FPlCnt.Count() >= 3 && FPlCnt.Area() >= 1e-8) {
    for (int i = 0; i < FPlCnt.Count(); ++i) UpdateExtentXY(FPlCnt.GetPoint(i).X, FPlCnt.GetPoint(i).Y);
  } else {
    FPlCnt.Clear();
  }
  if (!CheckMode()) return false;
  if (Mode >= tmVolumes) {
    FIdxTriSusMin = FMsus.FindNearTri(FXmin, FYmin);
    FIdxTriJosMin = FMjos.FindNearTri(FXmin, FYmin);
  }
  if (Mode >= tmTrim) {
    FMsus.FindMultiColor();
    FMjos.FindMultiColor();
  }
  return true;
}

bool TTerrainRequest::CheckMode() {
  auto full = [](const TModel3D& m) { return m.CountPts() > 0 && m.CountTri() > 0; };
  switch (Mode) {
    case tmBuild:
      if (FLstLnBrk.Count() == 0 && FPtLst.Count() == 0) return Fail(kMsgNeedBuild, {});
      return true;
    case tmVolumes:
      if (!full(FMsus)) return Fail(kMsgNeedVolumes, {});
      if (FCazCalculVol == 1) {
        if (!full(FMjos)) return Fail(kMsgNeedVolumes2, {});
      } else {
        FMjos.SetCountTri(-1);
      }
      return true;
    case tmTrim:
      if (FPlCnt.Count() < 3 || !full(FMsus)) return Fail(kMsgNeedTrim, {});
      FMjos.SetCountTri(-1);
      return true;
    case tmJoin:
      if (!full(FMsus) || !full(FMjos)) return Fail(kMsgNeedJoin, {});
      return true;
    case tmChange:
      if (FLstLnBrk.Count() == 0 || !full(FMsus)) return Fail(kMsgNeedChange, {});
      FMjos.SetCountTri(-1);
      return true;
    default:
      return Fail(kMsgWrongHeader, {});
  }
}

}  // namespace plovit::terrain
