// Cut and fill volumes (command VOL) between two triangulated surfaces
// (case 1) or between a surface and a horizontal plane (cases 2 and 3; case
// 3 names the part below the plane first).
//
// Both surfaces are overlaid in one planar arrangement before anything is
// triangulated: the sides of both surfaces, the lines where they cross
// (or where the surface meets the plane) and the limit's sides are split
// at every crossing of two of them, each crossing computed once, so that
// the upper mesh (FMesh1, heights of the upper surface) and the lower mesh
// (FMesh2, heights of the lower surface) hold the same vertices at the
// same coordinates. The pairs of triangles whose crossing line is sought,
// and the pairs of segments, come from uniform grids, visited in the order
// a loop over all pairs would take.
//
// Each triangle of the upper mesh inside both outlines (and the limit)
// adds a prism to the part it lies in: above the other surface (first
// part), below it (second part), or both when it lies on it within 1e-10.
// A triangle left with corners on both sides is split along the line where
// the two surfaces cross, each piece adding its prism to its part, so no
// area falls out of both parts; the parts' plan areas are checked against
// the common area at the end.
//
// Workers share the work without changing a result: each mesh takes the
// same operations in the same order a single pass gives it, what several
// workers find is put together in the order of one loop, and the sums run
// over the triangles in the mesh's order.
#pragma once

#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

#include "ModelRework.h"

namespace plovit::terrain {

// The sides of a model numbered over the whole model: side k (0 to 2) of
// triangle t is 3 t + k. A model may hold more triangles than a third of
// the 32-bit range, so the numbers are 64-bit.
inline int64_t TriangleSideNumber(int32_t t, int k) { return 3 * int64_t(t) + k; }
inline int32_t TriangleOfSide(int64_t s) { return int32_t(s / 3); }
inline int SideInTriangle(int64_t s) { return int(s % 3); }

// The options of the VOL command that shape its answer.
struct TVolumeOptions {
  bool drawInCad = false;       // the prism script into "Entities.lsp"
  bool drawSolids = false;      // prisms as solids (MKPRM3DS), else polygon meshes
  bool groupSelSets = false;    // every prism into QSETP or QSETN
  bool extrudeByDirection = false;
  bool sliceBy3Points = true;
};

// One prism: at each corner the plan point and the upper and lower heights.
struct TVolumePrism {
  std::array<double, 3> x{}, y{}, top{}, bottom{};
};

// The totals of one part; its prisms only when the answer or the script
// holds them.
struct TVolumePart {
  int32_t count = 0;
  double volume = 0, planArea = 0, topArea = 0, bottomArea = 0;
  std::vector<TVolumePrism> prisms;
};

class TVolumeCalc : public TModelRework {
 public:
  using TModelRework::TModelRework;

  // The whole computation and its answer; failures go through
  // ReportTerrainError, a refused confirmation or an empty outline ends it
  // with the viewer flag cleared and nothing written.
  void CalcVol(const TVolumeOptions& options);

  TVolumePart Part1, Part2;
  // The plan area of the triangles counted (inside both outlines and the
  // limit), and of those counted in both parts.
  double CommonArea = 0, BothArea = 0;
  // Set when the answer was written.
  bool Answered = false;

  // The twelve lines of the answer's header; with ends each part closed by
  // "END", with prisms its prisms before it (twelve lines each).
  QStringList AnswerLines(bool withEnds, bool withPrisms) const;
  // The prism script's lines.
  QStringList ScriptLines(const TVolumeOptions& options) const;

 private:
  struct TSeg {
    double x1, y1, x2, y2;
  };
  struct TXY {
    double x, y;
  };
  // One surface's mesh as the workers took it through: the model triangles
  // begun, the overlay's pieces begun, the first limit side or vertex that
  // failed (-1: none).
  struct TMeshRun {
    const TModel3D* model = nullptr;
    TMesh* mesh = nullptr;
    int edgesDone = 0;
    int limitFail = -1;
    int64_t heightFail = -1;
    int64_t piecesDone = 0;
  };
  // The common area straight from both surfaces' triangles when they allow
  // it: false when they do not (nothing done), else done tells whether it
  // ran to its end (not stopped).
  bool DirectOverlay(bool& done);
  bool BuildMeshes();
  // The longer steps' runs: their state and phases.
  struct TSegmentsRun;
  struct TSplitRun;
  struct TDirectRun;
  // The segments, for a worker (no progress; ends early when cancelled).
  void CollectSegments(std::vector<TSeg>& segs, const std::atomic<bool>& cancel) const;
  void SplitSegments(const std::vector<TSeg>& segs, std::vector<TXY>& verts,
                     std::vector<std::pair<int32_t, int32_t>>& pieces, const std::atomic<bool>& cancel) const;
  int LimitSideNotHeld(TMesh& mesh) const;
  void FillMesh(TMeshRun& run, const std::vector<TXY>& verts, const std::vector<std::pair<int32_t, int32_t>>& pieces,
                const std::atomic<bool>& cancel);
  // Waits for a worker, passing a stop of the job on to it as cancel.
  void Await(std::future<void>& work, std::atomic<bool>& cancel) const;
  // n steps of the job's progress; false once it is stopped.
  bool Steps(int64_t n) const;
  bool SurfaceHeight(TMesh& mesh, double x, double y, double& z);
  bool FilterAndMatch(std::vector<int32_t>& idZet);
  void Classify(const std::vector<int32_t>& idZet);
  void AddPiece(int part, const double (&x)[3], const double (&y)[3], const double (&z)[3],
                const double (&w)[3]);
  bool WriteAnswer(const TVolumeOptions& options);

  int Case = 1;
  bool HasLimit = false;
  // The prisms are kept when the answer or the script will hold them.
  bool KeepPrisms = true;
  double Zplan = 0;
};

}  // namespace plovit::terrain
