// (qqlf ss): the 3DFACEs, polyface meshes and polygon meshes of the set into
// the terrain model; (qqgm), (qqgz): its lowest and highest level.
#include "TerrainLisp.h"

#include "EntityAccess.h"
#include "TerrainModel.h"

#include <cmath>
#include <vector>

namespace plovit::plugin {

namespace {

// The most levels one qqpf draws.
constexpr long kTerrainMaxLevels = 100000;

struct TerrainMesh {
  EntName name;
  int kind = 0;
  int flags = 0;
  int m = 0, n = 0;  // polygon meshes: rows and columns
};

// The break key, polled every interval-th step: the meter ended and the model emptied.
bool TerrainBroken(Host& host) {
  if (!UserBreakPoll(host)) return false;
  ProgressEnd(host);
  Terrain().Clear();
  return true;
}

// A polyface mesh: vertices (flags 192), then faces (flags 128); a face naming
// a vertex outside this mesh is skipped. False when broken off.
bool TerrainLoadPolyface(Host& host, const TerrainMesh& mesh) {
  TerrainModel& t = Terrain();
  const int32_t base = t.VertexCount();
  for (int walk = 0; walk < 2; ++walk) {
    CurEntOpen(mesh.name, false);
    while (CurEntNext() && CurEntIsType(u"VERTEX")) {
      ProgressStep(host);
      if (TerrainBroken(host)) return false;
      const int flags = CurEntShort(70) & 0xFFFF;
      if (walk == 0 && flags == 192) {
        const Vec3 p = CurEntPointWcs(10);
        t.AddVertex(p.x, p.y, p.z);
      } else if (walk == 1 && flags == 128) {
        const int32_t count = t.VertexCount() - base;
        auto at = [](int code) {
          const int v = CurEntShort(code);
          return v < 0 ? -v : v;
        };
        const int a = at(71), b = at(72), c = at(73), g74 = CurEntShort(74);
        const int d = g74 != 0 && at(74) != a ? at(74) : c;
        // vertex numbers are 1-based; 0 names none
        if (a < 1 || b < 1 || c < 1 || d < 1 || a > count || b > count || c > count || d > count) continue;
        t.AddFace(base + a - 1, base + b - 1, base + c - 1, base + d - 1);
      }
    }
    CurEntRelease();
  }
  return true;
}

// A polygon mesh of M rows of N vertices (kind 7: the smoothed surface points
// only); closed in M or N, the last row or column joins the first. A mesh whose
// vertex count is not M x N gives no faces. False when broken off.
bool TerrainLoadGrid(Host& host, const TerrainMesh& mesh) {
  TerrainModel& t = Terrain();
  const int32_t base = t.VertexCount();
  CurEntOpen(mesh.name, false);
  while (CurEntNext() && CurEntIsType(u"VERTEX")) {
    if (TerrainBroken(host)) return false;
    if (mesh.kind == 7 && (CurEntShort(70) & 0xFFFF) != 72) continue;
    ProgressStep(host);
    const Vec3 p = CurEntPointWcs(10);
    t.AddVertex(p.x, p.y, p.z);
  }
  CurEntRelease();
  const int m = mesh.m, n = mesh.n;
  if (t.VertexCount() - base != m * n) return true;
  const int mRows = IsClosedFlag(mesh.flags) ? m + 1 : m;
  const int nCols = IsMeshClosedNFlag(mesh.flags) ? n + 1 : n;
  auto index = [&](int i, int j) { return base + n * (i - 1) + j - 1; };
  for (int i = 1; i <= mRows - 1; ++i) {
    ProgressStep(host);
    if (TerrainBroken(host)) return false;
    const int i2 = i == m ? 1 : i + 1;
    for (int j = 1; j <= nCols - 1; ++j) {
      const int j2 = j == n ? 1 : j + 1;
      t.AddFace(index(i, j), index(i, j2), index(i2, j2), index(i2, j));
    }
  }
  return true;
}

}  // namespace

int QqLf(Host& host, ArgReader& a) {
  host.RetNil();
  int64_t ss[2];
  if (!a.Name(cadhost::kRtPickSet, ss)) return cadhost::kRtError;
  int32_t count = 0;
  if (host.SSLength(ss, count) != cadhost::kRtNorm || count < 1) return cadhost::kRtError;
  Module().breakCount = 0;
  SetBreakInterval(100);
  SetEntityFilter(u"");
  // first pass: the meshes to read and the step estimate
  std::vector<TerrainMesh> meshes;
  long estimate = 0;
  for (int32_t i = 0; i < count; ++i) {
    TerrainMesh mesh;
    if (host.SSName(ss, i, mesh.name.id) != cadhost::kRtNorm) continue;
    CurEntOpen(mesh.name, true);
    if (CurEntIsType(u"3DFACE")) {
      ++estimate;
    } else if (CurEntIsType(u"POLYLINE")) {
      mesh.flags = CurEntShort(70) & 0xFFFF;
      mesh.kind = PolylineKind(mesh.flags);
      if (mesh.kind == 6) {
        const int v = CurEntShort(71) & 0xFFFF, f = CurEntShort(72) & 0xFFFF;
        if (v != 0 && f != 0) {
          estimate += 2L * (v + f);
          meshes.push_back(mesh);
        }
      } else if ((mesh.kind == 5 || mesh.kind == 7) && !CurEntXDataFlag()) {
        mesh.m = CurEntShort(mesh.kind == 5 ? 71 : 73) & 0xFFFF;
        mesh.n = CurEntShort(mesh.kind == 5 ? 72 : 74) & 0xFFFF;
        if (mesh.m != 0 && mesh.n != 0) {
          estimate += static_cast<long>(mesh.m) * (mesh.n + 1) - (IsClosedFlag(mesh.flags) ? 0 : 1);
          meshes.push_back(mesh);
        }
      }
    }
    CurEntRelease();
  }
  TerrainModel& t = Terrain();
  t.Reset();
  ProgressStart(host, u"", static_cast<int>(std::min<long>(estimate, 0x7FFFFFFF)), 1);
  // second pass: the 3D faces
  for (int32_t i = 0; i < count; ++i) {
    EntName e;
    if (TerrainBroken(host)) return cadhost::kRtError;
    if (host.SSName(ss, i, e.id) != cadhost::kRtNorm) continue;
    CurEntOpen(e, false);
    if (CurEntIsType(u"3DFACE")) {
      ProgressStep(host);
      const int32_t n = t.VertexCount();
      for (int code = 10; code <= 13; ++code) {
        const Vec3 p = CurEntPointWcs(code);
        t.AddVertex(p.x, p.y, p.z);
      }
      t.AddFace(n, n + 1, n + 2, n + 3);
    }
    CurEntRelease();
  }
  // third pass: the meshes
  for (const TerrainMesh& mesh : meshes) {
    const bool done = mesh.kind == 6 ? TerrainLoadPolyface(host, mesh) : TerrainLoadGrid(host, mesh);
    if (!done) return cadhost::kRtError;
  }
  ProgressEnd(host);
  if (t.VertexCount() == 0 || t.FaceCount() == 0) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

namespace {

// The 20 arguments of qqpf in order; false at the first of another type.
bool TerrainReadSettings(ArgReader& a, LevelLineSettings& s) {
  auto integer = [&](int& out) {
    int16_t v = 0;
    if (!a.Int(v)) return false;
    out = v;
    return true;
  };
  return a.NilOrT(s.labelIndex) && a.Text(s.textStyle) && a.Real(s.widthFactor) && a.Real(s.textHeight) &&
         a.Real(s.labelDistance) && a.Real(s.indexWidth) && a.Real(s.intermediateWidth) && a.Real(s.step) &&
         a.Real(s.origin) && integer(s.indexInterval) && a.NilOrT(s.smooth) && a.NilOrT(s.atLevel) &&
         integer(s.indexColour) && integer(s.intermediateColour) && integer(s.decimals) && integer(s.degree) &&
         integer(s.samples) && integer(s.parametrisation) && a.NilOrT(s.endLabels) && integer(s.turnAtBoundary);
}

}  // namespace

int QqPf(Host& host, ArgReader& a) {
  host.RetNil();
  TerrainModel& t = Terrain();
  LevelLineSettings& s = t.settings;
  if (!TerrainReadSettings(a, s)) return cadhost::kRtError;
  s.Validate();
  if (t.VertexCount() == 0 || t.FaceCount() == 0 || t.maxLevel - t.minLevel < 1e-7) return cadhost::kRtError;
  // a step that is not above 0 divides by nothing; a run of too many levels is refused
  long first = 0, last = 0;
  if (!TerrainModel::LevelIndexRange(t.minLevel, t.maxLevel, s.origin, s.step, first, last))
    return cadhost::kRtError;
  if (last - first + 1 < 1 || last - first + 1 > kTerrainMaxLevels) return cadhost::kRtError;
  t.viewTwist = GetVarReal(u"VIEWTWIST");
  Module().breakCount = 0;
  SetBreakInterval(5);
  BlockBegin();
  ProgressStart(host, u"", static_cast<int>(last - first + 1), 1);
  bool broken = false;
  for (long k = first; k <= last; ++k) {
    ProgressStep(host);
    const bool index = s.indexInterval > 0 && k % s.indexInterval == 0;
    t.lineColour = index ? s.indexColour : s.intermediateColour;
    t.lineWidth = index ? s.indexWidth : s.intermediateWidth;
    t.labelled = index && s.labelIndex;
    t.TraceLevel(static_cast<double>(k) * s.step + s.origin);
    if (!t.DrawLevelLines()) host.Alert(u"Plovit message:\nERROR - impossible to draw entityes. Retry ...");
    if (UserBreakPoll(host)) {
      broken = true;
      break;
    }
  }
  ProgressEnd(host);
  t.Clear();
  // the block is ended and inserted also after a break, so no later entity
  // lands in an open definition
  BlockEndInsert();
  if (broken) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

int QqGm(Host& host, ArgReader&) {
  host.RetReal(Terrain().minLevel);
  return cadhost::kRtNorm;
}

int QqGz(Host& host, ArgReader&) {
  host.RetReal(Terrain().maxLevel);
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
