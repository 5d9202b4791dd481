// The readers of the model view file ("VIEWFILE") and the volume view file
// ("VOLVIEW"). Damaged numbers read as their kind's default; a count never
// asks for more than the lines left in the file can hold.
#include <QFileInfo>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>

#include "ApplyExtrusion.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisLay.h"
#include "GLmodel.h"
#include "Poly.h"

namespace plovit::viewer3d {

namespace {
constexpr double kM3DPi = 3.14159265358979323846;
const QStringList& M3DCodes() {
  static const QStringList c = {"TEX", "PGM", "SRF", "PFM", "SLD", "TRC", "PLY", "SPL", "LIN",
                                "XLN", "RAY", "CRC", "ARC", "ELP", "TXT", "IMG", "PNT", "3DF"};
  return c;
}

struct TM3DLines {
  const QStringList& L;
  qsizetype Pos = 0;
  bool AtEnd() const { return Pos >= L.size(); }
  qsizetype Left() const { return L.size() - Pos; }
  QString Next() { return Pos < L.size() ? L[Pos++] : QString(); }
  double Real() { return StrToRealDefRange(Next(), -1.6e306, 1.6e306, 0); }
  int Count() { return StrToIntDefRange(Next(), 0, 2147483647, 0); }
  bool Flag() { return Next() == QLatin1String("1"); }
  int ColorIdx() { return StrToIntDefRange(Next(), 1, 255, 7); }
  TExtrusion Extr() {
    const double x = Real(), y = Real(), z = Real();
    return TExtrusion(x, y, z);
  }
  TPointDbl Pt() {
    const double x = Real(), y = Real(), z = Real();
    return {x, y, z};
  }
  void Skip(qsizetype n = 1) { Pos = std::min<qsizetype>(L.size(), Pos + n); }
};

TByteColor M3DColor(int idx) { return ColorToByteColor(CadColorToRGB(idx)); }

void M3DTransform(const TExtrusion& e, TPointDbl& p) { e.Transform(p.X, p.Y, p.Z); }

// The plan affine map of the attached image (identity until a "TEX" sets it).
struct TAtachMap {
  bool Identity = true;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x3 = 0, y3 = 0, D = 1;
  void Map(double X, double Y, float& s, float& t) const {
    if (Identity) {
      s = float(X), t = float(Y);
      return;
    }
    s = float(((x3 * y0 - x0 * y3) + (y3 - y0) * X + (x0 - x3) * Y) / D);
    t = float(((x0 * y1 - x1 * y0) + (y0 - y1) * X + (x1 - x0) * Y) / D);
  }
};

void FaceMaterial(TMaterial& m, TColor all, bool testInv) {
  m.HasFaceColor = true;
  m.UseModelColor = true;
  m.ChangeEnvColors(clBlack);
  m.HasTexture = false;
  m.TestBgrInvCol = testInv;
  m.AllColor = all;
}

void SetTexCoords(T3DObject& o, const TAtachMap& map) {
  o.TexVerts.resize(size_t(o.VertexCount));
  for (int i = 0; i < o.VertexCount; ++i) map.Map(o.Verts[size_t(i)].X, o.Verts[size_t(i)].Y, o.TexVerts[size_t(i)].X, o.TexVerts[size_t(i)].Y);
  o.TexVertexCount = o.VertexCount;
}

// Extrudes a line object by a thickness into a wall of quadrilaterals.
void ExtrudeLine(T3DObject& o, double th, TByteColor c) {
  if (std::fabs(th) <= 1e-8 || o.IdxVertex < 2) return;
  const int n = o.IdxVertex;
  for (int k = 0; k < n; ++k) {
    const TVector3D v = o.Verts[size_t(k)];
    o.AddVertex(v.X, v.Y, float(v.Z + th));
  }
  for (int k = 0; k + 1 < n; ++k) o.AddFace4(k, k + n, k + 1 + n, k + 1, c);
  o.FixLengthVerts();
  o.FixLengthFaces4();
  o.ShapeMode = smQuads;
  o.PurgeVerts();
  o.RenderMode = rmFaces;
  o.RenderSide = rfFrontAndBack;
}

void TransformAll(T3DObject& o, const TExtrusion& e) {
  for (int i = 0; i < o.VertexCount && size_t(i) < o.Verts.size(); ++i) e.Transform(o.Verts[size_t(i)].X, o.Verts[size_t(i)].Y, o.Verts[size_t(i)].Z);
}

void FinishLine(T3DObject& o, const TExtrusion& e, double th, TByteColor c) {
  o.FixLengthVerts();
  ExtrudeLine(o, th, c);
  TransformAll(o, e);
  o.SetMinMaxVerts();
  o.AdjustNormals();
}

bool WithinLines(const TM3DLines& in, int64_t values, int linesPerValue) {
  return values * linesPerValue <= int64_t(in.Left());
}
}  // namespace

bool T3DModel::LoadFromM3DFile(const QString& fileName, TViewStatusApi* view, bool useNamePolyBrk,
                               bool& hasAtachImg) {
  hasAtachImg = false;
  bool exists = false;
  const QStringList lines = ReadViewerTextLines(fileName, exists);
  if (!exists) return false;
  return LoadFromM3DLines(lines, view, useNamePolyBrk, hasAtachImg);
}

bool T3DModel::LoadFromM3DLines(const QStringList& lines, TViewStatusApi* view, bool useNamePolyBrk,
                                bool& hasAtachImg) {
  hasAtachImg = false;
  DroppedFacesM3D = 0;
  CutShort = false;
  auto text = [&](const QString& t, bool repaint) {
    if (!view) return;
    view->SetViewText(t);
    if (repaint) view->RepaintView();
  };
  if (!lines.isEmpty() && lines[0] != QLatin1String("VIEWFILE")) return false;
  TM3DLines in{lines, 1};
  TAtachMap map;
  QString atachFile;
  std::map<QString, int> counters;
  T3DObject* points = nullptr;
  T3DObject* faces3d = nullptr;
  TVertexGrid faces3dGrid;  // every vertex of faces3d goes through it
  int colorIdx = 7;
  TByteColor color = M3DColor(7);
  // Arcs and circles are cut into chords of area 0.01: a file of huge ones
  // would ask for thousands of millions of points. Beyond this many, every
  // further arc gets the fewest chords its kind allows.
  int64_t chordBudget = 20000000;
  auto chords = [&](double wanted, int least) {
    const double cap = double(std::min<int64_t>(100000, std::max<int64_t>(least, chordBudget)));
    const int n = wanted >= 0 ? int(std::min(wanted, cap)) : 0;
    chordBudget -= std::max(n, least);
    return n;
  };
  const size_t firstNew = Objects.size();
  auto loadImage = [&](T3DObject& o, const QString& file, bool& result) {
    if (Textures && !Textures->HasTextureFile(file)) text(Texts.SModelTexture + " (" + QFileInfo(file).fileName() + ")", true);
    result = o.Material.LoadFromFile(Textures, file, true);
    if (result) {
      o.Material.UseModelColor = false;
      o.Material.ChangeEnvColors(clSilver);
      o.Material.TexGeneration = tgCoordinates;
    }
  };
  auto facesText = [&](int n) { text(Texts.SModelFaces + " (" + QString::number(n) + " - 3D Faces)", false); };
  auto readColor = [&]() {
    colorIdx = in.ColorIdx();
    color = M3DColor(colorIdx);
  };
  try {
    while (!in.AtEnd()) {
      const QString code = in.Next();
      const int ci = int(M3DCodes().indexOf(code));
      if (ci < 0) continue;
      if (view) {
        view->SetUseQuickText(true);
        view->SetViewText(Texts.SModelReading);
      }
      T3DObject* o = nullptr;
      auto newObj = [&](const char* name, TShapeMode sm, TRenderMode rm, TRenderSide rs) {
        o = AddObject();
        o->ObjectName = QString::fromLatin1(name) + QString::number(++counters[code]);
        o->ShapeMode = sm;
        o->RenderMode = rm;
        o->RenderSide = rs;
      };
      bool usesAtach = false;
      if (code == "TEX") {
        QString f = in.Next();
        if (!f.isEmpty()) f = QFileInfo(QDir::current(), f).absoluteFilePath();
        in.Skip();
        const TExtrusion e = in.Extr();
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
          double z = 0;
          x[k] = in.Real(), y[k] = in.Real();
          in.Skip();
          e.Transform(x[k], y[k], z);
        }
        hasAtachImg = !f.isEmpty() && QFileInfo(f).isFile();
        if (hasAtachImg) {
          atachFile = f;
          const double D = y[0] * (x[3] - x[1]) + y[1] * (x[0] - x[3]) + y[3] * (x[1] - x[0]);
          map = std::fabs(D) < 1e-10 ? TAtachMap{} : TAtachMap{false, x[0], y[0], x[1], y[1], x[3], y[3], D};
        }
        continue;
      }
      if (code == "PGM") {
        newObj("PolygonMesh", smQuads, rmFaces, rfFrontAndBack);
        readColor();
        const bool cm = in.Flag(), cn = in.Flag();
        const int M = in.Count(), N = in.Count();
        in.Skip();
        const TExtrusion e = in.Extr();
        const int64_t mn = int64_t(M) * N;
        if (M > 0 && N > 0 && WithinLines(in, mn, 3)) {
          o->Verts.resize(size_t(mn));
          for (int64_t k = 0; k < mn; ++k) {
            TPointDbl p = in.Pt();
            M3DTransform(e, p);
            o->Verts[size_t(k)] = {float(p.X), float(p.Y), float(p.Z)};
          }
          o->VertexCount = o->IdxVertex = int(mn);
          const int M2 = cm ? M + 1 : M, N2 = cn ? N + 1 : N;
          auto V = [&](int i, int j) { return N * (i - 1) + j - 1; };
          for (int i = 1; i <= M2 - 1; ++i)
            for (int j = 1; j <= N2 - 1; ++j) {
              const int i2 = i == M ? 1 : i + 1, j2 = j == N ? 1 : j + 1;
              o->AddFace4(V(i2, j2), V(i, j2), V(i, j), V(i2, j), color);
            }
          o->FixLengthFaces4();
          if (o->FaceCount > 300) text(Texts.SModelPurging, false);
          o->PurgeVerts();
          if (o->FaceCount > 300) facesText(o->FaceCount);
          o->AdjustNormals();
          if (hasAtachImg) {
            SetTexCoords(*o, map);
            usesAtach = true;
          }
        } else if (M > 0 && N > 0) {
          in.Skip(in.Left());  // the file ends inside the mesh
        }
        in.Skip();
        o->SetMinMaxVerts();
      } else if (code == "SRF") {
        newObj("Surface", smSurface, rmFaces, rfFrontAndBack);
        readColor();
        const bool cu = in.Flag(), cv = in.Flag();
        const int M = in.Count(), N = in.Count();
        int dg = StrToIntDefRange(in.Next(), 0, 10, 3);
        const TExtrusion e = in.Extr();
        const int64_t mn = int64_t(M) * N;
        if (M > 0 && N > 0 && WithinLines(in, mn, 3)) {
          std::vector<TVector3D> grid(static_cast<size_t>(mn));
          for (auto& g : grid) {
            TPointDbl p = in.Pt();
            M3DTransform(e, p);
            g = {float(p.X), float(p.Y), float(p.Z)};
          }
          const int dU = cu ? std::min(dg, M) : 0, dV = cv ? std::min(dg, N) : 0;
          const int M2 = M + dU, N2 = N + dV;
          auto row = [&](int i) {
            for (int j = 0; j < N2; ++j) {
              const TVector3D& v = grid[size_t(i) * size_t(N) + size_t(j % N)];
              o->AddVertex(v.X, v.Y, v.Z);
            }
          };
          for (int i = 0; i < M2; ++i) row(i % M);
          o->FixLengthVerts();
          o->SplDgr = dg;
          auto knots = [&](int cnt, bool closed, std::vector<float>& k) {
            const int nk = cnt + dg + 1;
            k.resize(size_t(nk));
            for (int i = 0; i < nk; ++i) {
              if (closed)
                k[size_t(i)] = float(double(i) / cnt + dg);
              else if (i <= dg)
                k[size_t(i)] = 0;
              else if (i >= nk - dg - 1)
                k[size_t(i)] = 1;
              else
                k[size_t(i)] = float(double(i - dg) / (cnt - dg));
            }
          };
          knots(M2, cu, o->UKnots);
          knots(N2, cv, o->VKnots);
          o->UKnotCount = int(o->UKnots.size());
          o->VKnotCount = int(o->VKnots.size());
          if (hasAtachImg) {
            SetTexCoords(*o, map);
            usesAtach = true;
          }
          in.Skip();
        } else {
          in.Skip(M > 0 && N > 0 ? in.Left() : 1);
        }
        o->SetMinMaxVerts();
      } else if (code == "PFM") {
        newObj("PolyFaceMesh", smTriangles, rmFaces, rfFront);
        int nv = in.Count();
        const int nf = in.Count();
        if (nf == 0) nv = 0;
        const bool merge = in.Flag();
        const TExtrusion e = in.Extr();
        if (nv > 0 && nf > 0 && WithinLines(in, int64_t(nv) * 3 + int64_t(nf) * 5, 1)) {
          for (int k = 0; k < nv; ++k) {
            TPointDbl p = in.Pt();
            M3DTransform(e, p);
            o->AddVertex(float(p.X), float(p.Y), float(p.Z));
          }
          o->FixLengthVerts();
          in.Skip();
          for (int f = 0; f < nf; ++f) {
            int v[4];
            for (int& x : v) x = std::abs(StrToIntDefRange(in.Next(), -nv, nv, 0));
            readColor();
            int a = v[0], b = v[1], c = v[2], d = v[3];
            if (d == 0) d = c;
            if (a == d) d = c;
            // A number 0 points at no vertex: the face is left out.
            if (a == 0 || b == 0 || c == 0 || d == 0) {
              ++DroppedFacesM3D;
              continue;
            }
            o->AddFace3(d - 1, b - 1, a - 1, color);
            if (c != d) o->AddFace3(b - 1, d - 1, c - 1, color);
          }
          o->FixLengthFaces3();
          in.Skip();
          if (merge) {
            if (o->FaceCount > 300) text(Texts.SModelPurging, false);
            o->PurgeVerts();
          }
          if (o->FaceCount > 300) facesText(o->FaceCount);
          o->AdjustNormals();
          if (hasAtachImg) {
            SetTexCoords(*o, map);
            usesAtach = true;
          }
        } else if (nv > 0 && nf > 0) {
          in.Skip(in.Left());
        }
        o->SetMinMaxVerts();
      } else if (code == "SLD" || code == "TRC") {
        newObj(code == "SLD" ? "Solid" : "Trace", smQuads, rmFaces, rfFrontAndBack);
        readColor();
        const double th = in.Real();
        const TExtrusion e = in.Extr();
        TPointDbl c[4];
        for (auto& p : c) p = in.Pt();
        for (auto& p : c) o->AddVertex(float(p.X), float(p.Y), float(p.Z));
        if (std::fabs(th) <= 1e-8) {
          o->AddFace4(0, 2, 3, 1, color);
        } else {
          for (auto& p : c) o->AddVertex(float(p.X), float(p.Y), float(p.Z + th));
          static const int pos[6][4] = {{0, 1, 3, 2}, {1, 0, 4, 5}, {3, 1, 5, 7}, {2, 3, 7, 6}, {0, 2, 6, 4}, {4, 6, 7, 5}};
          static const int neg[6][4] = {{4, 5, 7, 6}, {5, 4, 0, 1}, {7, 5, 1, 3}, {6, 7, 3, 2}, {4, 6, 2, 0}, {0, 2, 3, 1}};
          for (auto& q : th > 0 ? pos : neg) o->AddFace4(q[0], q[1], q[2], q[3], color);
        }
        o->FixLengthVerts();
        o->FixLengthFaces4();
        o->PurgeVerts();
        TransformAll(*o, e);
        o->SetMinMaxVerts();
        o->AdjustNormals();
      } else if (code == "PLY") {
        newObj(useNamePolyBrk ? "BreakLines" : "Polyline", smLines, rmLines, rfFront);
        readColor();
        const double th = in.Real();
        TPoly poly;
        poly.MaxArcChords = int(std::clamp<int64_t>(chordBudget, 3, 100000));
        poly.Closed = in.Flag();
        const TExtrusion e = in.Extr();
        while (!in.AtEnd()) {
          const QString xs = in.Next();
          if (xs == QLatin1String("END")) break;
          const double x = StrToRealDefRange(xs, -1.6e306, 1.6e306, 0);
          const double y = in.Real(), z = in.Real(), w1 = in.Real(), w2 = in.Real(), b = in.Real();
          poly.AddVtx(x, y, z, w1, w2, b);
        }
        poly.Expand();
        chordBudget -= poly.CountPtm();
        const bool thick = std::fabs(th) > 1e-8;
        if (poly.CountPtm() >= 2) {
          if (!poly.HasWidth()) {
            for (const TPolyExp& p : poly.LPtm) o->AddVertex(float(p.X), float(p.Y), float(p.Z));
            FinishLine(*o, e, th, color);
          } else {
            o->ShapeMode = smQuads;
            o->RenderMode = rmFaces;
            o->RenderSide = rfFrontAndBack;
            TVertexGrid grid;
            for (size_t j = 0; j + 1 < poly.LPtm.size(); ++j) {
              auto fv = [&](const TPointDbl& p, double dz) {
                return o->AddFindVertex(float(p.X), float(p.Y), float(p.Z + dz), grid);
              };
              const int a = fv(poly.Lst1[j], 0), b = fv(poly.Lst2[j], 0), c = fv(poly.Ldr2[j], 0), d = fv(poly.Ldr1[j], 0);
              if (!thick) {
                if (poly.Lisl[j])
                  o->AddFace2(a, b, color);
                else
                  o->AddFace4(c, d, a, b, color);
              } else {
                const int E = fv(poly.Lst1[j], th), F = fv(poly.Lst2[j], th), G = fv(poly.Ldr2[j], th), H = fv(poly.Ldr1[j], th);
                if (th > 0) {
                  const int q[6][4] = {{a, b, c, d}, {a, d, H, E}, {b, a, E, F}, {c, b, F, G}, {d, c, G, H}, {G, F, E, H}};
                  for (auto& f : q) o->AddFace4(f[0], f[1], f[2], f[3], color);
                } else {
                  const int q[6][4] = {{E, F, G, H}, {E, H, d, a}, {F, E, a, b}, {G, F, b, c}, {H, G, c, d}, {c, b, a, d}};
                  for (auto& f : q) o->AddFace4(f[0], f[1], f[2], f[3], color);
                }
              }
            }
            o->FixLengthVerts();
            o->FixLengthFaces2();
            o->FixLengthFaces4();
            TransformAll(*o, e);
            o->SetMinMaxVerts();
            o->AdjustNormals();
          }
        }
      } else if (code == "SPL") {
        newObj("Spline", smSplines, rmLines, rfFront);
        readColor();
        o->SplDgr = StrToIntDefRange(in.Next(), 0, 10, 3);
        const int nk = in.Count(), np = in.Count();
        in.Extr();
        if (nk > 0 && np > 0 && WithinLines(in, int64_t(nk) + 3 * int64_t(np), 1)) {
          for (int k = 0; k < nk; ++k) o->Knots.push_back(float(StrToRealDefRange(in.Next().trimmed(), -1.6e306, 1.6e306, 0)));
          o->KnotCount = nk;
          for (int k = 0; k < np; ++k) {
            const TPointDbl p = in.Pt();
            o->AddVertex(float(p.X), float(p.Y), float(p.Z));
          }
          o->FixLengthVerts();
        } else if (nk > 0 && np > 0) {
          in.Skip(in.Left());
        }
        in.Skip();
        o->SetMinMaxVerts();
      } else if (code == "LIN") {
        newObj("Line", smLines, rmLines, rfFront);
        readColor();
        const double th = in.Real();
        const TExtrusion e = in.Extr();
        const TPointDbl a = in.Pt(), b = in.Pt();
        o->AddVertex(float(a.X), float(a.Y), float(a.Z));
        o->AddVertex(float(b.X), float(b.Y), float(b.Z));
        FinishLine(*o, e, th, color);
      } else if (code == "XLN" || code == "RAY") {
        newObj(code == "XLN" ? "Xline" : "Ray", smLines, rmLines, rfFront);
        readColor();
        const TExtrusion e = in.Extr();
        TPointDbl b = in.Pt();
        const TPointDbl d = in.Pt();
        const double L = std::hypot(d.X, d.Y), A = std::atan2(d.Y, d.X);
        const double H = L == 0 ? 0 : 1700000 * d.Z / L;
        const double far = 1700000;
        if (code == "XLN") o->AddVertex(float(b.X + far * std::cos(A + kM3DPi)), float(b.Y + far * std::sin(A + kM3DPi)), float(b.Z - H));
        o->AddVertex(float(b.X), float(b.Y), float(b.Z));
        o->AddVertex(float(b.X + far * std::cos(A)), float(b.Y + far * std::sin(A)), float(b.Z + H));
        o->FixLengthVerts();
        TransformAll(*o, e);
        o->AdjustNormals();
        TPointDbl b2{b.X + d.X, b.Y + d.Y, b.Z + d.Z};
        M3DTransform(e, b);
        M3DTransform(e, b2);
        o->MinVector = {float(std::min(b.X, b2.X)), float(std::min(b.Y, b2.Y)), float(std::min(b.Z, b2.Z))};
        o->MaxVector = {float(std::max(b.X, b2.X)), float(std::max(b.Y, b2.Y)), float(std::max(b.Z, b2.Z))};
        o->MidVector = SubVect(o->MaxVector, o->MinVector);
        o->LastZmin = o->MinVector.Z;
      } else if (code == "CRC" || code == "ARC" || code == "ELP") {
        newObj(code == "CRC" ? "Circle" : code == "ARC" ? "Arc" : "Ellipse", smLines, rmLines, rfFront);
        readColor();
        const double th = in.Real();
        const TExtrusion e = in.Extr();
        const TPointDbl c = in.Pt();
        double r = in.Real(), b = r, rot = 0, s = 0, en = 2 * kM3DPi;
        if (code == "ELP") {
          b = in.Real();
          rot = in.Real();
        }
        if (code != "CRC") {
          s = in.Real();
          en = in.Real();
        }
        if (r > 0 && b > 0) {
          const double step = SegmentAngleFromArea(std::max(r, b), 0.01, 1.5 * kM3DPi / 180);
          double sweep = std::fmod(en - 1e-10 - s, 2 * kM3DPi);
          if (sweep < 0) sweep += 2 * kM3DPi;
          const int least = std::fabs(sweep) > 1e-7 ? (code == "ARC" ? 3 : 120) : 1;
          int n = chords(std::round(sweep / step), least);
          n = std::max(n, least);
          if (n < 1) n = 1;
          const double h = sweep / n;
          for (int k = 0; k <= n; ++k) {
            const double t = s + k * h;
            if (code == "ELP") {
              const double q = r * b / std::sqrt(b * b * std::cos(t) * std::cos(t) + r * r * std::sin(t) * std::sin(t));
              o->AddVertex(float(c.X + q * std::cos(rot + t)), float(c.Y + q * std::sin(rot + t)), float(c.Z));
            } else {
              o->AddVertex(float(c.X + r * std::cos(t)), float(c.Y + r * std::sin(t)), float(c.Z));
            }
          }
        }
        if (o->IdxVertex == 1) o->IdxVertex = 0;
        FinishLine(*o, e, th, color);
      } else if (code == "TXT") {
        newObj("Text", smTexts, rmFaces, rfFrontAndBack);
        readColor();
        TText& t = o->Text;
        t.ByteColor = color;
        o->Material.AllColor = CadColorToRGB(colorIdx);
        const double th = in.Real();
        t.SetThickness(th);
        t.FontName = in.Next().trimmed().toUpper();
        // The file part of a name written on either system.
        const QString ff = in.Next().trimmed();
        t.FontFile = ff.mid(std::max(ff.lastIndexOf(u'/'), ff.lastIndexOf(u'\\')) + 1).toUpper();
        const double ex = in.Real(), ey = in.Real(), ez = in.Real();
        const TExtrusion e(ex, ey, ez);
        t.TextStr = in.Next();
        const TPointDbl p = in.Pt();
        in.Skip();
        t.Height = in.Real();
        t.LngTxt = in.Real();
        const double rot = in.Real();
        t.FlagMirror = StrToIntDefRange(in.Next(), 0, 6, 0);
        const double deg = 180 / kM3DPi;
        if (e.HasExtrusion()) {
          t.RotationX = e.GetRotX() * deg;
          t.RotationY = e.GetRotY() * deg;
          t.RotationZ = (rot + e.GetRotZ()) * deg;
          if (ez < -1e-13 && t.FlagMirror == 2) {
            t.FlagMirror = 0;
            t.DirBackZ = -1;
          }
        } else {
          t.RotationX = t.RotationY = 0;
          t.RotationZ = rot * deg;
        }
        t.AddFont(Fonts);
        const double hgt = t.Height, len = t.LngTxt;
        const TPointDbl q{p.X + hgt * std::cos(rot + kM3DPi / 2), p.Y + hgt * std::sin(rot + kM3DPi / 2), p.Z};
        const TPointDbl rr{q.X + len * std::cos(rot), q.Y + len * std::sin(rot), p.Z};
        const TPointDbl ss{rr.X + hgt * std::cos(rot - kM3DPi / 2), rr.Y + hgt * std::sin(rot - kM3DPi / 2), p.Z};
        for (const TPointDbl& v : {p, q, rr, ss}) {
          o->AddVertex(float(v.X), float(v.Y), float(v.Z));
          o->AddVertex(float(v.X), float(v.Y), float(v.Z + th));
        }
        o->FixLengthVerts();
        o->SetMinMaxVerts();
        const TVector3D mid{(o->MinVector.X + o->MaxVector.X) / 2, (o->MinVector.Y + o->MaxVector.Y) / 2,
                            (o->MinVector.Z + o->MaxVector.Z) / 2};
        o->AddVertex(mid.X, mid.Y, mid.Z);
        o->FixLengthVerts();
        TransformAll(*o, e);
        o->SetMinMaxVerts();
      } else if (code == "IMG") {
        newObj("Image", smQuads, rmLines, rfFrontAndBack);
        QString f = in.Next();
        if (!f.isEmpty()) f = QFileInfo(QDir::current(), f).absoluteFilePath();
        readColor();
        const TExtrusion e = in.Extr();
        TPointDbl c[4];
        for (auto& p : c) p = in.Pt();
        const bool exists = !f.isEmpty() && QFileInfo(f).isFile();
        const double cr = (c[1].X - c[0].X) * (c[3].Y - c[0].Y) - (c[1].Y - c[0].Y) * (c[3].X - c[0].X);
        static const float tc[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
          M3DTransform(e, c[k]);
          if (exists)
            o->AddVertex(float(c[k].X), float(c[k].Y), float(c[k].Z), tc[k][0], tc[k][1]);
          else
            o->AddVertex(float(c[k].X), float(c[k].Y), float(c[k].Z));
        }
        if (cr >= 0)
          o->AddFace4(0, 1, 2, 3, color);
        else
          o->AddFace4(0, 3, 2, 1, color);
        o->FixLengthVerts();
        o->FixLengthFaces4();
        o->SetMinMaxVerts();
        o->AdjustNormals();
        if (exists) o->RenderMode = rmFaces;
        FaceMaterial(o->Material, CadColorToRGB(colorIdx), true);
        if (exists) {
          bool ok = false;
          loadImage(*o, f, ok);
        }
        continue;
      } else if (code == "PNT") {
        if (!points) {
          points = AddObject();
          points->ObjectName = QStringLiteral("Points");
        }
        readColor();
        const TExtrusion e = in.Extr();
        TPointDbl p = in.Pt();
        M3DTransform(e, p);
        points->AddVertex(float(p.X), float(p.Y), float(p.Z), color);
        continue;
      } else if (code == "3DF") {
        if (!faces3d) {
          faces3d = AddObject();
          faces3dGrid = TVertexGrid();
          faces3d->ObjectName = QStringLiteral("3DFaces");
        }
        readColor();
        const TExtrusion e = in.Extr();
        int id[4];
        for (int& k : id) {
          TPointDbl p = in.Pt();
          M3DTransform(e, p);
          k = faces3d->AddFindVertex(float(p.X), float(p.Y), float(p.Z), faces3dGrid);
        }
        const int a = id[0], b = id[1], c = id[2], d = id[3];
        if (a == d || c == d) {
          faces3d->AddFace3(c, b, a, color);
        } else {
          faces3d->AddFace3(d, b, a, color);
          faces3d->AddFace3(b, d, c, color);
        }
        continue;
      }
      // The records "PGM" to "TXT": face colours in the record's colour.
      TMaterial& m = o->Material;
      FaceMaterial(m, CadColorToRGB(colorIdx), colorIdx == 7 || code == "PGM" || code == "SRF" || code == "PFM");
      if (usesAtach) {
        bool ok = false;
        loadImage(*o, atachFile, ok);
        hasAtachImg = ok;
      }
    }
  } catch (const std::bad_alloc&) {
    if (KeepAfterOutOfMemory()) {
      if (Objects.size() > firstNew) Objects.pop_back();
    } else {
      Clear();
    }
    points = faces3d = nullptr;
  }
  if (points && FindObjectIdx(QStringLiteral("Points")) >= 0) {
    points->ShapeMode = smPoints;
    points->RenderMode = rmPoints;
    points->RenderSide = rfFront;
    points->FixLengthPoints();
    points->SetMinMaxVerts();
    FaceMaterial(points->Material, CadColorToRGB(colorIdx), true);
  }
  if (faces3d && FindObjectIdx(QStringLiteral("3DFaces")) >= 0) {
    faces3d->ShapeMode = smTriangles;
    faces3d->RenderMode = rmFaces;
    faces3d->RenderSide = rfFrontAndBack;
    faces3d->FixLengthVerts();
    faces3d->FixLengthFaces3();
    faces3d->SetMinMaxVerts();
    if (faces3d->FaceCount > 300) facesText(faces3d->FaceCount);
    faces3d->AdjustNormals();
    FaceMaterial(faces3d->Material, CadColorToRGB(colorIdx), true);
    if (hasAtachImg && faces3d->VertexCount > 0) {
      bool ok = false;
      loadImage(*faces3d, atachFile, ok);
      SetTexCoords(*faces3d, map);
    }
  }
  text(Texts.SModelFonts, true);
  CreateTextFonts();
  if (!Objects.empty()) text(Texts.SModelLoaded, true);
  SetMoveAndScaleParam();
  MoveAndScaleAll();
  return true;
}

bool T3DModel::LoadFromVolFile(const QString& fileName, TViewStatusApi* view) {
  bool exists = false;
  const QStringList lines = ReadViewerTextLines(fileName, exists);
  if (!exists) return false;
  return LoadFromVolLines(lines, view);
}

bool T3DModel::LoadFromVolLines(const QStringList& lines, TViewStatusApi* view) {
  CutShort = false;
  if (lines.isEmpty()) {
    SetMoveAndScaleParam();
    MoveAndScaleAll();
    return false;
  }
  if (lines[0] != QLatin1String("VOLVIEW")) return false;
  TM3DLines in{lines, 1};
  Volume.VolCase = in.Count();
  Volume.VolPrismsPlus = in.Count();
  Volume.VolPrismsMinus = in.Count();
  for (double& v : Volume.VolResults) v = in.Real();
  bool result = false;
  auto block = [&](int P, const char* name, const char* suffix, TByteColor col, TColor all) {
    if (P <= 0) return;
    // Twelve lines a prism: a count the file cannot hold is cut to what it holds.
    const int64_t fit = int64_t(in.Left()) / 12;
    const int n = int(std::min<int64_t>(P, fit));
    T3DObject* o = AddObject();
    o->ObjectName = QString::fromLatin1(name);
    o->ShapeMode = smTriangles;
    if (view) view->SetViewText(Texts.SVolumeReading + " (" + suffix + ")");
    o->Verts.reserve(size_t(n) * 6);
    for (int p = 0; p < n; ++p)
      for (int e = 0; e < 3; ++e) {
        const double x = in.Real(), y = in.Real(), z1 = in.Real(), z2 = in.Real();
        o->AddVertex(float(x), float(y), float(z1));
        o->AddVertex(float(x), float(y), float(z2));
      }
    if (n < P) in.Skip(in.Left());
    o->FixLengthVerts();
    for (int p = 0; p < n; ++p) {
      const int k = 6 * p;
      o->AddFace3(k, k + 2, k + 4, col);
      o->AddFace3(k + 1, k + 3, k + 5, col);
    }
    o->FixLengthFaces3();
    if (view) view->SetViewText(Texts.SModelFaces + " (" + QString::number(o->FaceCount) + " - 3D Faces)");
    o->AdjustNormals();
    for (int p = 0; p < n; ++p) {
      const int k = 6 * p;
      const int s[6][3] = {{k, k + 1, k + 3}, {k + 3, k + 2, k}, {k + 2, k + 3, k + 4}, {k + 5, k + 4, k + 3}, {k, k + 4, k + 5}, {k + 5, k + 1, k}};
      for (auto& f : s) o->AddFace3(f[0], f[1], f[2], col);
    }
    o->FixLengthFaces3();
    o->SetMinMaxVerts();
    FaceMaterial(o->Material, all, false);
    o->RenderMode = rmFaces;
    o->RenderSide = rfFrontAndBack;
    result = true;
  };
  try {
    block(Volume.VolPrismsPlus, "VOL+", "+", {255, 0, 0}, BytesToColor(255, 0, 0));
    in.Skip();
    block(Volume.VolPrismsMinus, "VOL-", "-", {0, 0, 255}, BytesToColor(0, 0, 255));
    in.Skip();
  } catch (const std::bad_alloc&) {
    const bool keep = KeepAfterOutOfMemory();
    if (keep && !Objects.empty())
      Objects.pop_back();
    else if (!keep)
      Clear();
  }
  SetMoveAndScaleParam();
  MoveAndScaleAll();
  return result;
}

}  // namespace plovit::viewer3d
