// Building a terrain model (command M3D): the points, breaklines and limit
// of a build request triangulated with the breaklines as edges, the limit's
// sides cut into the mesh, optional colour bands by height (the band lines
// forced in as edges so that no face crosses one), the faces inside the
// limit kept and written out (ModelOutput.h).
#pragma once

#include <QByteArray>

#include <array>

#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "Mesh.h"
#include "ModelOutput.h"
#include "TerrainRun.h"

namespace plovit::terrain {

class TTerrainRequest;

// The colour bands of a palette over a height range: L colours give L + 1
// intervals of equal height; the two lowest both take the first colour.
struct TLevelColors {
  QByteArray palette;  // one CAD colour number per byte
  int32_t modelColor = 256;
  double zmin = 0, zmax = 0;
  int32_t nrInterv = 1;
  double deltaZ = 0;

  void SetLevelIntervals();
  int32_t LevelColor(double z) const;
};

class TModelBuild {
 public:
  TModelBuild(TTerrainRequest& request, const CfgM3DRec& cfg, const TModelJobHooks& hooks);

  // The whole command; failures go through ReportTerrainError, a failed
  // save leaves error 129 in the run.
  void MakeM3D();
  // Shared with joining and changing: every breakline segment twice, then
  // only theirs marked constrained. False on a mesh error (reported) or a stop.
  bool InsertBreaklines(TMesh& mesh);
  // The limit's sides, the closing side first, heights from the surface.
  // False on a stop or a failure (reported: 148 for a model, 143 for trimming).
  bool InsertLimitEdges(TMesh& mesh, bool forModel);
  // The mesh on the request's extent widened by half its size on each side.
  void InitializeWidened(TMesh& mesh) const;

  TMesh FMesh3;
  TModelOutput Output;
  TLevelColors Levels;
  CfgM3DRec Cfg;
  // Set once the output was written (tests look at what was drawn).
  bool Written = false;
  // The colour bands of the triangulated mesh (step 2 of 3 of the build),
  // from the triangle list the triangulation handed out (loaded here when
  // none is): the band lines traced into the triangles (or, where they
  // pass a hair off a corner, cut in as edges), leaving the final triangle
  // list loaded; false on an error (reported) or a stop.
  bool ColourLevels();
  // The plan length of the band lines, per band line (from the lowest).
  std::vector<double> LevelLengths;

 protected:
  bool ReportMeshError(const TMesh& mesh);
  bool InsideLimit(const TTriangle3D& tri) const;
  // Centroid and corners inside the polygon, border included.
  static bool TriangleInside(const TPoly2D& poly, const TTriangle3D& tri);
  // The pieces of the band lines across the triangles of the list that
  // they cross (strictly between their lowest and highest corner), band
  // line after band line (from the lowest), each in the list's order; their
  // plan lengths are summed into LevelLengths. met: the crossings found, a
  // piece that comes to a point among them (it is not kept).
  TFaceCuts LevelCuts(int nTri, int nLevels, size_t& met);

  TTerrainRequest& R;
  TModelJobHooks H;
};

// The valid triangles of the mesh's list: ghost triangles alone (points on
// one line) are no model.
int CountValid(const TMesh& mesh);

}  // namespace plovit::terrain
